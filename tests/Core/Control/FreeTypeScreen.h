// Test helper: a memory ARGB32 screen drawn by the software graphics wrapper, FreeType as the font wrapper with DejaVu Sans registered, and a root object over the screen.
#ifndef FREETYPESCREEN_H
#define FREETYPESCREEN_H

#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline constexpr const char* cpcDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr int ciWidth = 400;
inline constexpr int ciHeight = 300;
inline constexpr uB_UInt cuiBackground = 0xFF000000u;
// DejaVu Sans at 16 pixels.
inline constexpr FontResource_t ceFont = static_cast<FontResource_t>(1);

class CMemoryWrap : public CGfxWrapuDrw
{
public:
    explicit CMemoryWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
};

// The whole screen is the redrawn rectangle and the clip; the frame starts black.
class CFreeTypeScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_akFrame.assign(static_cast<size_t>(ciWidth) * ciHeight, cuiBackground);
        m_apkBuffer[0] = m_akFrame.data();
        m_pkEnv.reset(new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, ciWidth, ciHeight, 1,
                                  m_apkBuffer, false));
        m_pkGfx.reset(new CMemoryWrap(m_pkEnv.get()));
        m_pkGfx->CreateScreen();
        m_pkGfx->SetInvalidatedRect(0, 0, ciWidth, ciHeight);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, ciWidth, ciHeight));
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcDejaVuSans), ceFont, 16, CFntWrap::FNT_NORMAL, false);
        m_pkRoot.reset(new CTestRoot(ciWidth, ciHeight));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        CFntWrap::DeleteInstance();
        m_pkGfx.reset();
        m_pkEnv.reset();
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
    }

    std::vector<uB_UInt> m_akFrame;
    void* m_apkBuffer[1];
    std::unique_ptr<CGfxEnv> m_pkEnv;
    std::unique_ptr<CMemoryWrap> m_pkGfx;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

#endif
