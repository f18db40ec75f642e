// A graphics wrapper over a small frame buffer, made once and kept for the whole run as the
// application keeps its own: readers that create images or controls need one.
#ifndef FUZZGFXSUPPORT_H
#define FUZZGFXSUPPORT_H

#include "GfxEnv.h"
#include "GfxWrapuDrw.h"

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

#endif
