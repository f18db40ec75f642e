// A graphics wrapper over a small frame buffer, made once and kept for the whole run as the
// application keeps its own: readers that create images or controls need one.
#ifndef FUZZGFXSUPPORT_H
#define FUZZGFXSUPPORT_H

#include "GfxEnv.h"
#include "GfxWrapuDrw.h"

// True on the first call, when the wrapper has just been made.
inline bool MakeFrameBufferGfx()
{
    static uB_UInt s_auiFrame[16 * 16];
    static void* s_apkBuffer[1] = {s_auiFrame};
    static CGfxEnv* s_pkEnv = nullptr;
    if (s_pkEnv != nullptr)
        return false;
    s_pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, 16, 16, 1, s_apkBuffer, false);
    CGfxWrapuDrw::CreateInstance(s_pkEnv);
    return true;
}

#endif
