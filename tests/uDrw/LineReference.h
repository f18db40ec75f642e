// Plain reference of the thin-line stepping and the pixel weights of the line renderers, for the line tests.
#ifndef UDRW_LINEREFERENCE_H
#define UDRW_LINEREFERENCE_H

#include "BlitReference.h"

#include "uDrw_Lineflags.h"
#include "uDrw_TPixelAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace LineRef
{
// Entry i of the line filter: 255 / e^(x^2) at x = i/32, in single precision.
inline int Filter(int i)
{
    const float x = static_cast<float>(i) * 0.03125f;
    return static_cast<int>(255.0f / std::exp(x * x));
}

// Writes into 32-bit ARGB pixels: stores and the source-alpha blend.
struct Argb
{
    static void Put(uint32_t& p, uint32_t c) { p = c; }
    static void Blend(uint32_t& p, uint32_t c, int a) { p = BlitRef::MixLinearSrcAlpha(p, c, a); }
};
// Writes into bytes held in 32-bit cells: the colour's low byte, blends by the weight alone.
struct A8
{
    static void Put(uint32_t& p, uint32_t c) { p = c & 0xFF; }
    static void Blend(uint32_t& p, uint32_t c, int a) { p = (p * (256 - a) + (c & 0xFF) * a) >> 8; }
};

// Writes into bits held in 32-bit cells: any colour other than 0 sets, 0 clears; a weighted
// write leaves the bit.
struct A1
{
    static void Put(uint32_t& p, uint32_t c) { p = c != 0 ? 1u : 0u; }
    static void Blend(uint32_t&, uint32_t, int) {}
};

// Writes into the pixels of an RGB surface of type tpl_uiType (RGB565, RGB555, RGB32) held in
// 32-bit cells: a store keeps the colour's low 16 bits on the 16-bit formats and all of it on
// RGB32; a weighted pixel mixes by the format's own rule.
template <uB_UInt tpl_uiType>
struct Rgb
{
    static uint32_t Px(uint32_t c) { return tpl_uiType == uDrw::BM_RGB32 ? c : c & 0xFFFFu; }
    static void Put(uint32_t& p, uint32_t c) { p = Px(c); }
    static void Blend(uint32_t& p, uint32_t c, int a) { p = BlitRef::DstMix(tpl_uiType, p, Px(c), a); }
};

// Calls fn once per RGB surface type, as a std::integral_constant of it, each under a trace of
// its name.
template <class TFn>
void ForEachRgbType(TFn fn)
{
    {
        SCOPED_TRACE("RGB565");
        fn(std::integral_constant<uB_UInt, uDrw::BM_RGB565>());
    }
    {
        SCOPED_TRACE("RGB555");
        fn(std::integral_constant<uB_UInt, uDrw::BM_RGB555>());
    }
    {
        SCOPED_TRACE("RGB32");
        fn(std::integral_constant<uB_UInt, uDrw::BM_RGB32>());
    }
}

// A pixel access over 32-bit cells that writes by the rules of policy W (Argb, A8, Rgb<...>):
// the line and dot templates instantiated over it draw, into a 32-bit surface's memory, the
// image a surface whose pixels follow W should show, with the same stepping and weights.
template <class W>
struct Access : uDrw_TPixelAccess<Access<W>, uint32_t>
{
    typedef uint32_t* Offset;
    static uint32_t ColorToPixel(uDrw_Color c) { return c; }
    static void PutPixel(Offset o, uint32_t c) { W::Put(*o, c); }
    static void PutSpan(Offset& o, uint32_t c, uB_Int iCount)
    {
        for (uB_Int i = 0; i < iCount; ++i)
            W::Put(*o++, c);
    }
    static void BlendPixel(Offset o, uint32_t c, uB_UByte a) { W::Blend(*o, c, a); }
    static void BlendPixelSrcAlpha(Offset o, uint32_t c, uB_UByte a) { W::Blend(*o, c, a); }
};

struct Image
{
    int w, h;
    std::vector<uint32_t> px;
    // The clip rectangle, inclusive: a write the unclipped loop makes outside it is counted.
    int cx0, cy0, cx1, cy1;
    int iOutside = 0;
};

// Pixel p (row after row) of a 1-bit buffer w pixels wide, as 0 or 1.
inline uint32_t BitAt(const uint8_t* pub, int w, int p)
{
    return (pub[(p / w) * ((w + 7) / 8) + (p % w) / 8] >> (7 - (p % w) % 8)) & 1u;
}
// Seeded bits in a 1-bit buffer of the image's size, and the same bits in the image.
inline void SeedBits(uint8_t* pub, Image& img)
{
    for (int i = 0; i < ((img.w + 7) / 8) * img.h; ++i)
        pub[i] = static_cast<uint8_t>(i * 37);
    for (int p = 0; p < img.w * img.h; ++p)
        img.px[static_cast<size_t>(p)] = BitAt(pub, img.w, p);
}

// Fills the surface and the reference image alike with hashed pixels of the format's width
// (uiMask), the guard band outside img's clip rectangle included, and clips the surface to it.
inline void Seed(BlitRef::GuardedSurface& rkSurface, Image& img, uint32_t uiMask, int iShift)
{
    rkSurface.S().SetCliprect(img.cx0, img.cy0, img.cx1, img.cy1);
    for (int i = 0; i < img.w * img.h; ++i)
    {
        img.px[i] = static_cast<uint32_t>(i * 2654435761u >> iShift) & uiMask;
        rkSurface.Set(i % img.w, i / img.w, img.px[i]);
    }
}

// Pixel (iMaj, iMin) of a line of the given axis with weight a (-1: store).
template <class W>
void Write(Image& img, bool bXMajor, long long iMaj, long long iMin, uint32_t c, int a)
{
    const long long x = bXMajor ? iMaj : iMin, y = bXMajor ? iMin : iMaj;
    if (x < img.cx0 || x > img.cx1 || y < img.cy0 || y > img.cy1 || x >= img.w || y >= img.h)
    {
        ++img.iOutside;
        return;
    }
    uint32_t& p = img.px[static_cast<size_t>(y) * img.w + static_cast<size_t>(x)];
    if (a < 0)
        W::Put(p, c);
    else
        W::Blend(p, c, a);
}

inline long long Fix(float v) { return static_cast<long long>(static_cast<int32_t>(v * 65536.0f)); }

// The thin line between points already clipped, (xmax, ymax, xmin, ymin) the region and uiCode
// the clipper's result, as the thin-line rules step and weight it.
template <class W>
void ThinLine(Image& img, float x1, float y1, float x2, float y2, uint32_t c, uint32_t flags, float xmax, float ymax,
              float xmin, float ymin, uint32_t uiCode)
{
    float dx = x2 - x1, dy = y2 - y1;
    if ((static_cast<int>(dx) & static_cast<int>(dy)) == 0)
    {
        if (dx == 0.0f)
            xmax += 0.5f;
        else
            ymax += 0.5f;
    }
    const bool bX = std::fabs(dx) > std::fabs(dy);
    float sx = x1, sy = y1;
    if ((bX ? dx : dy) < 0.0f)
    {
        dx = -dx;
        dy = -dy;
        sx = x2;
        sy = y2;
    }
    const float dmaj = bX ? dx : dy, dmin = bX ? dy : dx;
    const float slope = dmaj > 0.001f ? dmin / dmaj : 0.0f;
    const long long S = Fix(bX ? sx : sy), Smin = Fix(bX ? sy : sx), Inc = Fix(slope), D = Fix(dmaj);
    const long long MaxMaj = Fix(bX ? xmax : ymax), MaxMin = Fix(bX ? ymax : xmax);
    const long long MinMaj = Fix(bX ? xmin : ymin), MinMin = Fix(bX ? ymin : xmin);
    // The nearest pixel centre, an exact half rounding down.
    long long maj = (S + 0x7FFF) / 65536 * 65536;
    if (S + 0x7FFF < 0 && (S + 0x7FFF) % 65536 != 0)
        maj -= 65536;
    long long min = Smin + (Inc >> 8) * ((maj - S) >> 8);
    if (!(flags & uDrw_LF_ANTIALIAS))
        min += 0x8000;
    if (flags & uDrw_LF_HQ_AA)
    {
        min -= 95027;
        if (min < MinMin)
            uiCode |= 4;
    }
    const bool bClipped = (uiCode & 0xE) != 0;
    long long limit = S + D + (bClipped ? 0x8000 : 0);
    if (limit > MaxMaj)
        limit = MaxMaj;
    const int q = (flags & uDrw_LF_HQ_AA) ? 2 : ((flags & uDrw_LF_ANTIALIAS) ? 1 : 0);
    for (; maj <= limit; maj += 65536, min += Inc)
    {
        const long long iMaj = maj >> 16, r = min >> 16;
        const int f8 = static_cast<int>((min >> 8) & 255), f5 = static_cast<int>((min >> 11) & 31);
        int aiWeight[4] = {-1, -1, -1, -1};
        int n = 1;
        if (q == 1)
        {
            aiWeight[0] = 255 - f8;
            aiWeight[1] = f8;
            n = 2;
        }
        else if (q == 2)
        {
            aiWeight[0] = Filter(32 + f5);
            aiWeight[1] = Filter(f5);
            aiWeight[2] = Filter(32 - f5);
            aiWeight[3] = Filter(64 - f5);
            n = 4;
        }
        for (int k = 0; k < n; ++k)
        {
            if (bClipped && (iMaj < (MinMaj >> 16) || iMaj > (MaxMaj >> 16) || r + k < (MinMin >> 16) ||
                             r + k > (MaxMin >> 16)))
                continue;
            Write<W>(img, bX, iMaj, r + k, c, aiWeight[k]);
        }
    }
}
}  // namespace LineRef

#endif
