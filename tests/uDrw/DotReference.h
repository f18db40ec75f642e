// Plain reference of the dots: the splat of small dots and, for large ones, the inside measure of every pixel from its closed form.
#ifndef UDRW_DOTREFERENCE_H
#define UDRW_DOTREFERENCE_H

#include "LineReference.h"

#include "uDrw_LineTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace DotRef
{
inline long long T(float v) { return static_cast<long long>(static_cast<int32_t>(v)); }

// Pixel (x, y) with weight a (-1: store, 255 and bFull: the format's full weight).
template <class W, bool bMustBlend>
void Put(LineRef::Image& img, long long x, long long y, uint32_t c, int a, bool bFull)
{
    if (x < img.cx0 || x > img.cx1 || y < img.cy0 || y > img.cy1)
        return;
    uint32_t& p = img.px[static_cast<size_t>(y) * img.w + static_cast<size_t>(x)];
    if (a < 0 || (bFull && !bMustBlend))
        W::Put(p, c);
    else
        W::Blend(p, c, a);
}

// The dot as the rules give it: the inside measure of each pixel from its closed form, each
// row walked from the clip rectangle's left edge with the run of its first full pixel.
template <class W, bool bMustBlend>
void Dot(LineRef::Image& img, float cx, float cy, float r, uint32_t c, uint32_t flags)
{
    if (r <= 1.0f)
    {
        const long long ix = T(cx), iy = T(cy);
        if (ix < img.cx0 || iy < img.cy0 || ix > img.cx1 || iy > img.cy1)
            return;
        if (!(flags & uDrw_LF_ANTIALIAS))
            return Put<W, bMustBlend>(img, ix, iy, c, -1, false);
        const int fx = static_cast<int>((T(cx * 65536.0f) >> 8) & 255), fy = static_cast<int>((T(cy * 65536.0f) >> 8) & 255);
        const uB_UByte* g = g_uDrw_ubGammaRamp;
        if (fx && fy)
        {
            Put<W, bMustBlend>(img, ix, iy, c, g[((255 - fx) * (255 - fy)) >> 8], false);
            if (ix + 1 >= img.cx1)
                return;
            Put<W, bMustBlend>(img, ix + 1, iy, c, g[(fx * (255 - fy)) >> 8], false);
            if (iy + 1 >= img.cy1)
                return;
            Put<W, bMustBlend>(img, ix + 1, iy + 1, c, g[(fx * fy) >> 8], false);
            Put<W, bMustBlend>(img, ix, iy + 1, c, g[((255 - fx) * fy) >> 8], false);
        }
        else if (fy)
        {
            Put<W, bMustBlend>(img, ix, iy, c, g[255 - fy], false);
            if (iy + 1 < img.cy1)
                Put<W, bMustBlend>(img, ix, iy + 1, c, g[fy], false);
        }
        else if (fx)
        {
            Put<W, bMustBlend>(img, ix, iy, c, g[255 - fx], false);
            if (ix + 1 < img.cx1)
                Put<W, bMustBlend>(img, ix + 1, iy, c, g[fx], false);
        }
        else
            Put<W, bMustBlend>(img, ix, iy, c, 255, true);
        return;
    }
    bool bHQ = (flags & uDrw_LF_HQ_AA) != 0;
    const bool bAA = (flags & uDrw_LF_ANTIALIAS) != 0;
    float R;
    if (bHQ)
    {
        bHQ = r >= 6.0f;
        R = bHQ ? r + 0.5f : r + 0.25f;
    }
    else if (!bAA)
        R = std::fmax(r + 0.5f, 1.5f);
    else
        R = r + 0.25f;
    const long long n = 2 * static_cast<long long>(std::ceil(R)) + 1;
    const float left = cx - R, top = cy - R;
    const long long x0 = T(left), y0 = T(top);
    const float fxo = (left - static_cast<float>(T(left))) * 0.5f, fyo = (top - static_cast<float>(T(top))) * 0.5f;
    const float k = -1.0f / (R + R);
    long long X0 = 2 * T(65536.0f * (2.0f * k * fxo * fxo - fxo)) - T(65536.0f * R) / 2;
    long long Y0 = 2 * T(65536.0f * (2.0f * k * fyo * fyo - fyo));
    long long DX0 = T(65536.0f * ((1.0f - 4.0f * fxo) * k + 1.0f)), DY0 = T(65536.0f * ((1.0f - 4.0f * fyo) * k + 1.0f));
    long long DD = 2 * T(65536.0f * k);
    if (bAA && bHQ)
        X0 >>= 1, DX0 >>= 1, Y0 >>= 1, DY0 >>= 1, DD >>= 1;
    const long long full = bAA ? 65536 : 32769;
    // A box cut on the right ends its runs as much earlier.
    const long long wr = std::min<long long>(n, img.cx1 - x0 + 1);
    for (long long j = 0; j < n; ++j)
    {
        const long long Yj = Y0 + j * DY0 + (j * (j - 1) / 2) * DD;
        bool bRun = false;
        long long runEnd = -1;
        for (long long i = 0; i < n; ++i)
        {
            // Columns left of the clip rectangle are never walked: a row's run starts at its
            // first full pixel inside.
            if (x0 + i < img.cx0)
                continue;
            const long long D = X0 + i * DX0 + (i * (i - 1) / 2) * DD + Yj;
            // Within the run of the first full pixel, every pixel is full without a test.
            const bool bInRun = i < runEnd;
            if (bInRun || D >= full)
            {
                if (!bRun)
                {
                    bRun = true;
                    const long long L = wr - 2 * i - 3;
                    if (L > 1)
                        runEnd = i + L;
                }
                Put<W, bMustBlend>(img, x0 + i, y0 + j, c, bAA ? 255 : -1, bAA);
            }
            else if (bAA && D > 0)
                Put<W, bMustBlend>(img, x0 + i, y0 + j, c, static_cast<int>((D >> 8) & 255), false);
        }
    }
}
}  // namespace DotRef

#endif
