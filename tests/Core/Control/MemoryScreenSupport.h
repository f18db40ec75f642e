// Test helpers: the software graphics wrapper over a memory ARGB32 frame that the test reads pixel by
// pixel, and a fixture adding FreeType with DejaVu Sans registered and a root object of the frame's size.
#ifndef MEMORYSCREENSUPPORT_H
#define MEMORYSCREENSUPPORT_H

#include "../FontFiles.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// DejaVu Sans at 16 pixels.
const FontResource_t ceDejaVuSans = static_cast<FontResource_t>(1);

class CMemoryWrap : public CGfxWrapuDrw
{
public:
    explicit CMemoryWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
};

// A frame of iWidth x iHeight words of the background colour, the frame-buffer environment over
// it and the wrapper (registered while it lives), with the whole frame invalidated and clipped.
class CMemoryScreen
{
public:
    CMemoryScreen(int iWidth, int iHeight, uB_UInt uiBackground)
        : m_akFrame(static_cast<size_t>(iWidth) * iHeight, uiBackground), m_iWidth(iWidth), m_iHeight(iHeight)
    {
        m_apkBuffer[0] = m_akFrame.data();
        m_pkEnv.reset(new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, iWidth, iHeight, 1,
                                  m_apkBuffer, false));
        m_pkGfx.reset(new CMemoryWrap(m_pkEnv.get()));
        m_pkGfx->CreateScreen();
        m_pkGfx->SetInvalidatedRect(0, 0, iWidth, iHeight);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, iWidth, iHeight));
    }
    ~CMemoryScreen()
    {
        m_pkGfx.reset();
        m_pkEnv.reset();
    }
    uB_UInt At(int x, int y) const { return m_akFrame[static_cast<size_t>(y) * m_iWidth + x]; }
    // Fills the frame with the colour and invalidates and clips it as a whole, ready for a full redraw.
    void Clear(uB_UInt uiColour)
    {
        std::fill(m_akFrame.begin(), m_akFrame.end(), uiColour);
        m_pkGfx->SetInvalidatedRect(0, 0, m_iWidth, m_iHeight);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, m_iWidth, m_iHeight));
    }

    std::vector<uB_UInt> m_akFrame;
    std::unique_ptr<CMemoryWrap> m_pkGfx;

private:
    int m_iWidth;
    int m_iHeight;
    void* m_apkBuffer[1];
    std::unique_ptr<CGfxEnv> m_pkEnv;
};

// Whether every channel of the two colours (alpha included) differs by iTolerance at the most.
inline bool ChannelsWithin(uB_UInt uiA, uB_UInt uiB, int iTolerance)
{
    for (int s = 0; s < 32; s += 8)
        if (std::abs(static_cast<int>((uiA >> s) & 0xFF) - static_cast<int>((uiB >> s) & 0xFF)) > iTolerance)
            return false;
    return true;
}

// The frame, filled with the background, is invalidated and clipped as a whole.
class CMemoryScreenFixture : public ::testing::Test
{
protected:
    CMemoryScreenFixture(int iWidth, int iHeight, uB_UInt uiBackground)
        : m_iWidth(iWidth), m_iHeight(iHeight), m_uiBackground(uiBackground)
    {
    }
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_pkScreen.reset(new CMemoryScreen(m_iWidth, m_iHeight, m_uiBackground));
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcDejaVuSans), ceDejaVuSans, 16, CFntWrap::FNT_NORMAL, false);
        m_pkRoot.reset(new CTestRoot(m_iWidth, m_iHeight));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        CFntWrap::DeleteInstance();
        m_pkScreen.reset();
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
    }

    const int m_iWidth;
    const int m_iHeight;
    const uB_UInt m_uiBackground;
    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

#endif
