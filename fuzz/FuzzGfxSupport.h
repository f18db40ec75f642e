// A graphics wrapper over a small frame buffer, made once and kept for the whole run as the
// application keeps its own: readers that create images or controls need one.
#ifndef FUZZGFXSUPPORT_H
#define FUZZGFXSUPPORT_H

#include "FntWrapFreeType.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"

#include <memory>
#include <vector>

// True on the first call, when the wrapper has just been made; later calls keep the first size.
inline bool MakeFrameBufferGfx(int iWidth = 16, int iHeight = 16)
{
    static CGfxEnv* s_pkEnv = nullptr;
    if (s_pkEnv != nullptr)
        return false;
    static uB_UInt* s_puiFrame = new uB_UInt[static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight)]();
    static void* s_apkBuffer[1] = {s_puiFrame};
    s_pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, iWidth, iHeight, 1, s_apkBuffer, false);
    CGfxWrapuDrw::CreateInstance(s_pkEnv);
    return true;
}

// A memory frame of one colour with the software graphics wrapper over it and the FreeType font
// wrapper, for targets that measure and draw text; made once and kept.
class CFuzzTextScreen
{
public:
    CFuzzTextScreen(int iWidth, int iHeight, uB_UInt uiBackground)
        : m_akFrame(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight), uiBackground),
          m_iWidth(iWidth),
          m_iHeight(iHeight)
    {
        m_apkBuffer[0] = m_akFrame.data();
        m_pkEnv.reset(new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, iWidth, iHeight, 1, m_apkBuffer,
                                  false));
        m_pkGfx.reset(new CScreenWrap(m_pkEnv.get()));
        m_pkGfx->CreateScreen();
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
    }
    // The whole frame invalidated and clipped, as a redraw of it has it.
    void Clip()
    {
        m_pkGfx->SetInvalidatedRect(0, 0, m_iWidth, m_iHeight);
        m_pkGfx->SetCliprect(CGUIRect(0, 0, m_iWidth, m_iHeight));
    }

private:
    class CScreenWrap : public CGfxWrapuDrw
    {
    public:
        explicit CScreenWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
        using CGfxWrap::SetInvalidatedRect;
    };
    std::vector<uB_UInt> m_akFrame;
    int m_iWidth;
    int m_iHeight;
    void* m_apkBuffer[1];
    std::unique_ptr<CGfxEnv> m_pkEnv;
    std::unique_ptr<CScreenWrap> m_pkGfx;
};

#endif
