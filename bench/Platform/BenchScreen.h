// Benchmark helpers: the software graphics back end over an 800 x 480 ARGB32 frame buffer of the benchmark's own, without SDL, and the text the font benchmarks draw.
#ifndef BENCHSCREEN_H
#define BENCHSCREEN_H

#include "GfxEnv.h"
#include "GfxWrapuDrw.h"

#include <string>
#include <vector>

// A phrase with letters, digits and punctuation repeated to tChars characters.
inline std::string PhraseText(size_t tChars)
{
    const std::string kPhrase = "The quick brown fox jumps over the lazy dog, 0123456789! ";
    std::string k;
    while (k.size() < tChars)
        k += kPhrase;
    k.resize(tChars);
    return k;
}

const int ciScreenWidth = 800;
const int ciScreenHeight = 480;
const uB_UInt cuiBackground = 0xFF000000u;

// The software back end over an 800 x 480 ARGB32 frame buffer of the benchmark's own, without
// SDL: the glyphs take the same blit as on a device.
class CBenchWrap : public CGfxWrapuDrw
{
public:
    explicit CBenchWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
};

struct ScreenSetup
{
    // Without bBlend the clip holds no pixel: the glyphs reach the wrapper, which drops them, so
    // only the cost of the font path is left.
    explicit ScreenSetup(bool bBlend)
        : akFrame(static_cast<size_t>(ciScreenWidth) * ciScreenHeight, cuiBackground), apkBuffer{akFrame.data()},
          kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, ciScreenWidth, ciScreenHeight, 1, apkBuffer,
               false),
          kGfx(&kEnv)
    {
        kGfx.CreateScreen();
        kGfx.SetInvalidatedRect(0, 0, ciScreenWidth, ciScreenHeight);
        kGfx.SetCliprect(bBlend ? CGUIRect(0, 0, ciScreenWidth, ciScreenHeight) : CGUIRect(0, 0, 0, 0));
        kGfx.SetForegroundColor(0xFFFFFFFFu);
    }
    size_t Painted() const
    {
        size_t t = 0;
        for (uB_UInt ui : akFrame)
            t += ui != cuiBackground ? 1 : 0;
        return t;
    }

    std::vector<uB_UInt> akFrame;
    void* apkBuffer[1];
    CGfxEnv kEnv;
    CBenchWrap kGfx;
};

#endif
