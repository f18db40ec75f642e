// Test helper: the software graphics wrapper over a memory ARGB32 frame that a test reads pixel by pixel.
#ifndef MEMORYSCREENSUPPORT_H
#define MEMORYSCREENSUPPORT_H

#include "GUICommonEnums.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"

#include <algorithm>
#include <memory>
#include <vector>

class CMemoryWrap : public CGfxWrapuDrw
{
public:
    explicit CMemoryWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
};

// A frame of iWidth x iHeight words in the background colour, the wrapper drawing into it
// (registered while this lives), the whole frame invalidated and clipped to.
class CMemoryScreen
{
public:
    CMemoryScreen(int iWidth, int iHeight, uB_UInt uiBackground)
        : m_iWidth(iWidth), m_uiBackground(uiBackground), m_akFrame(static_cast<size_t>(iWidth) * iHeight, uiBackground)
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

    void Clear() { std::fill(m_akFrame.begin(), m_akFrame.end(), m_uiBackground); }
    uB_UInt At(int x, int y) const { return m_akFrame[static_cast<size_t>(y) * m_iWidth + x]; }
    std::vector<uB_UInt>& Frame() { return m_akFrame; }
    CMemoryWrap& Gfx() { return *m_pkGfx; }

private:
    int m_iWidth;
    uB_UInt m_uiBackground;
    std::vector<uB_UInt> m_akFrame;
    void* m_apkBuffer[1];
    std::unique_ptr<CGfxEnv> m_pkEnv;
    std::unique_ptr<CMemoryWrap> m_pkGfx;
};

#endif
