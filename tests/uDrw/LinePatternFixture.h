// A test fixture of a screen whose render state holds a line pattern that shows, in each pixel, the index of its pattern colour.
#ifndef UDRW_LINEPATTERNFIXTURE_H
#define UDRW_LINEPATTERNFIXTURE_H

#include "uDrwTestSupport.h"

#include "uDrw_Pattern.h"
#include "uDrw_Screen.h"
#include "uDrw_Texture.h"

#include <gtest/gtest.h>

#include <vector>

// Pattern colour i is 0xFF0000ii; the reversed table (for lines drawn from their far end)
// follows it. Surfaces made with m_pkScreen read its render state.
class LinePatternFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
        ASSERT_NE(m_pkScreen, nullptr);
        m_pkPattern = new uDrw_Pattern(nullptr, 0, nullptr);
        for (int i = 0; i < 256; ++i)
        {
            m_pkPattern->aclColors[i] = 0xFF000000u | static_cast<uB_UInt>(i);
            m_pkPattern->aclColors2[255 - i] = m_pkPattern->aclColors[i];
        }
        States().Set(uDrw_RenderState::LINEPATTERN, static_cast<void*>(m_pkPattern));
    }
    void TearDown() override
    {
        for (uDrw_Texture* pk : m_kTextures)
            pk->Release();
        m_pkPattern->Release();
        m_pkScreen->Release();
    }
    uDrw_RenderState& States() { return m_pkScreen->RenderState; }

    LibraryScope m_kLib;
    uDrw_Screen* m_pkScreen = nullptr;
    uDrw_Pattern* m_pkPattern = nullptr;
    // Textures a test made; released with the screen.
    std::vector<uDrw_Texture*> m_kTextures;
};

#endif
