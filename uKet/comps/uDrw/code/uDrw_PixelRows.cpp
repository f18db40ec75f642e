// uDrw_PixelRows: the hot pixel loops once per vector target (Highway compiles this file once for each), and the scalar reference.
#include "uDrw_PixelRows.h"

#include "uDrw_Math.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_SpanOps.h"
#include "uDrw_StretchBlit.h"

#include <cstdint>
#include <type_traits>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "uDrw_PixelRows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

// What every target shares: the per-pixel rules (the reference loops, and the tails of the
// wide ones) and the walk over rows. Guarded, because the file is read once per target.
#ifndef UDRW_PIXELROWS_SHARED
#define UDRW_PIXELROWS_SHARED
namespace uDrwRows
{
typedef uDrw_PixelARGB32_Access ARGB32;
typedef uDrw_PixelA8_Access A8;
typedef uDrw_PixelRGB565_Access RGB565;
typedef uDrw_PixelRGB555_Access RGB555;
typedef uDrw_PixelRGB32_Access RGB32;
typedef uDrw_PixelARGB4444_Access ARGB4444;

template <class T>
inline T* Down(T* p, size_t tPitch)
{
    typedef typename std::conditional<std::is_const<T>::value, const uB_UByte, uB_UByte>::type Byte;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + tPitch);
}

// Rows whose pitch is their width follow each other without a gap and are walked as one.
inline void Merge(uB_Int iWidth, uB_Int& iHeight, size_t& rtCount, bool bGapless)
{
    rtCount = static_cast<size_t>(iWidth);
    if (bGapless && iHeight > 1)
    {
        rtCount *= static_cast<size_t>(iHeight);
        iHeight = 1;
    }
}

inline void Fill32Row(uB_UInt* p, size_t n, uB_UInt c)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = c;
}
// With tpl_bOpaqueDst every pixel is read as opaque (top byte 255) first.
template <bool tpl_bOpaqueDst>
inline void BlendConst32Row(uB_UInt* p, size_t n, uB_UInt c, uB_UByte a)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = uDrwBlit_MixLinearPartial(tpl_bOpaqueDst ? p[i] | 0xFF000000u : p[i], c, a);
}
inline void Fill16Row(uB_UShort* p, size_t n, uB_UShort c)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = c;
}
template <class TAccess>
inline void BlendConst16Row(uB_UShort* p, size_t n, uB_UInt c, uB_UByte a)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = TAccess::PixelFromColorARGB32(uDrwBlit_MixLinearPartial(TAccess::ColorARGB32FromPixel(p[i]), c, a));
}
template <class TAccess>
inline void MixConst16Row(uB_UShort* p, size_t n, uB_UInt c, uB_UByte a)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = TAccess::MixLinear(p[i], static_cast<uB_UShort>(c), a);
}
template <class TAccess>
inline void Coverage16Row(uB_UShort* d, const uB_UByte* cov, size_t n, uB_UInt col, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
    {
        uB_UInt c = cov[i];
        if (g != 255)
            c = uDrw_MulDiv255(c, g);
        d[i] = TAccess::PixelFromColorARGB32(
            uDrwBlit_MixLinear(TAccess::ColorARGB32FromPixel(d[i]), col, static_cast<uB_UByte>(c)));
    }
}
inline void BlendConst8Row(uB_UByte* p, size_t n, uB_UInt c, uB_UByte a)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = A8::PixelFromColorARGB32(uDrwBlit_MixLinearPartial(A8::ColorARGB32FromPixel(p[i]), c, a));
}
// The mix of the ARGB32 access, or of the RGB32 one (the same colour, top byte 0).
template <class TAccess>
inline void MaskBlend32Row(uB_UInt* d, const uB_UInt* s, const uB_UInt* m, size_t n, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
    {
        uB_UInt a = m[i] >> 24;
        if (g != 255)
            a = uDrw_MulDiv255(a, g);
        d[i] = TAccess::MixLinear(d[i], s[i], static_cast<uB_UByte>(a));
    }
}
inline void SrcAlpha32Row(uB_UInt* d, const uB_UInt* s, size_t n, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = ARGB32::MixLinearSrcAlpha(d[i], s[i], g);
}
inline void SrcAlphaConst32Row(uB_UInt* d, size_t n, uB_UInt c, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = ARGB32::MixLinearSrcAlpha(d[i], c, g);
}
// Coverage 0 leaves a pixel as it is, unless tpl_bOpaqueDst reads it as opaque: then it gets
// top byte 255 like every mixed pixel.
template <bool tpl_bOpaqueDst>
inline void Coverage8Row(uB_UInt* d, const uB_UByte* cov, size_t n, uB_UInt col, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
    {
        uB_UInt c = cov[i];
        if (g != 255)
            c = uDrw_MulDiv255(c, g);
        if (tpl_bOpaqueDst)
            d[i] = uDrwBlit_MixLinear(d[i] | 0xFF000000u, col, static_cast<uB_UByte>(c));
        else if (c != 0)
            d[i] = uDrwBlit_MixLinear(d[i], col, static_cast<uB_UByte>(c));
    }
}
inline void BilinearHRow(const uB_UInt* row, const uB_Int* col, const uB_UByte* frac, uB_Int iFrom, uB_Int n,
                         uB_UInt* rb, uB_UInt* ag)
{
    typedef uDrw_SeparableBilinear<ARGB32> Sep;
    for (uB_Int i = iFrom; i < n; ++i)
    {
        const Sep::Half k = Sep::Horizontal(row[col[i]], row[col[i] + 1], frac[i]);
        rb[i] = k.uiRB;
        ag[i] = k.uiAG;
    }
}
inline void BilinearVRow(const uB_UInt* rbT, const uB_UInt* agT, const uB_UInt* rbB, const uB_UInt* agB, uB_Int iFrom,
                         uB_Int n, uB_UByte fy, uB_UInt* out)
{
    typedef uDrw_SeparableBilinear<ARGB32> Sep;
    for (uB_Int i = iFrom; i < n; ++i)
        out[i] = Sep::Vertical(Sep::Half{rbT[i], agT[i]}, Sep::Half{rbB[i], agB[i]}, fy);
}
// The rotated samples of a format whose pixels TAccess reads and mixes.
template <class TAccess, class TPixel>
inline void RotBilinearRow(const TPixel* src, size_t pitch, uB_Int v, uB_Int u, uB_Int av, uB_Int au,
                           const uB_Int* clamp, uB_Int iFrom, uB_Int n, TPixel* out)
{
    const size_t tPitchPx = pitch / sizeof(TPixel);
    v = uDrw_WrapAdd(v, uDrw_WrapMul(iFrom, av));
    u = uDrw_WrapAdd(u, uDrw_WrapMul(iFrom, au));
    for (uB_Int i = iFrom; i < n; ++i, v = uDrw_WrapAdd(v, av), u = uDrw_WrapAdd(u, au))
    {
        const uB_Int vc = v < clamp[0] ? clamp[0] : (v > clamp[1] ? clamp[1] : v);
        const uB_Int uc = u < clamp[2] ? clamp[2] : (u > clamp[3] ? clamp[3] : u);
        const TPixel* p = src + static_cast<size_t>(uc >> 16) * tPitchPx + static_cast<size_t>(vc >> 16);
        out[i] = TAccess::MixBilinear(p[0], p[1], p[tPitchPx], p[tPitchPx + 1], static_cast<uB_UByte>(vc >> 8),
                                      static_cast<uB_UByte>(uc >> 8));
    }
}
inline void Coverage8To8Row(uB_UByte* d, const uB_UByte* cov, size_t n, uB_UInt col, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
    {
        uB_UInt c = cov[i];
        if (g != 255)
            c = uDrw_MulDiv255(c, g);
        d[i] = A8::PixelFromColorARGB32(uDrwBlit_MixLinear(A8::ColorARGB32FromPixel(d[i]), col, static_cast<uB_UByte>(c)));
    }
}
inline void MaskBlend8Row(uB_UByte* d, const uB_UByte* s, const uB_UByte* m, size_t n, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
    {
        uB_UInt a = m[i];
        if (g != 255)
            a = uDrw_MulDiv255(a, g);
        d[i] = A8::MixLinear(d[i], s[i], static_cast<uB_UByte>(a));
    }
}
inline void BilinearH8Row(const uB_UByte* row, const uB_Int* col, const uB_UByte* frac, uB_Int iFrom, uB_Int n,
                          uB_UInt* out)
{
    for (uB_Int i = iFrom; i < n; ++i)
        out[i] = A8::MixLinear(row[col[i]], row[col[i] + 1], frac[i]);
}
inline void BilinearV8Row(const uB_UInt* top, const uB_UInt* bottom, uB_Int iFrom, uB_Int n, uB_UByte fy,
                          uB_UByte* out)
{
    for (uB_Int i = iFrom; i < n; ++i)
        out[i] = A8::MixLinear(static_cast<uB_UByte>(top[i]), static_cast<uB_UByte>(bottom[i]), fy);
}
// The weight over 256 of a filter fraction in a 16-bit format's MixBilinear: RGB565's even one
// ((f + 1) & ~1, 255 giving 256), RGB555's the fraction itself.
template <class TAccess>
inline uB_UInt Weight16(uB_UByte f)
{
    return std::is_same<TAccess, RGB565>::value ? ((f + 1u) & 0x1FEu) : f;
}
// a + floor((b - a) * w / 256) in the 8-bit lanes of 0x00FF00FF (or one value), w in 0..256.
inline uB_UInt LerpLanes8(uB_UInt a, uB_UInt b, uB_UInt w) { return (a * (256 - w) + b * w) >> 8; }
template <class TAccess>
inline void BilinearH16Row(const uB_UShort* row, const uB_Int* col, const uB_UByte* frac, uB_Int iFrom, uB_Int n,
                           uB_UInt* rb, uB_UInt* g)
{
    auto RB = [](uB_UShort p) {
        return (static_cast<uB_UInt>(TAccess::RedFromPixel(p)) << 16) | TAccess::BlueFromPixel(p);
    };
    for (uB_Int i = iFrom; i < n; ++i)
    {
        const uB_UShort p1 = row[col[i]], p2 = row[col[i] + 1];
        const uB_UInt w = Weight16<TAccess>(frac[i]);
        rb[i] = LerpLanes8(RB(p1), RB(p2), w) & 0x00FF00FFu;
        g[i] = LerpLanes8(TAccess::GreenFromPixel(p1), TAccess::GreenFromPixel(p2), w);
    }
}
template <class TAccess>
inline void BilinearV16Row(const uB_UInt* rbT, const uB_UInt* gT, const uB_UInt* rbB, const uB_UInt* gB, uB_Int iFrom,
                           uB_Int n, uB_UByte fy, uB_UShort* out)
{
    const uB_UInt w = Weight16<TAccess>(fy);
    for (uB_Int i = iFrom; i < n; ++i)
    {
        const uB_UInt rb = LerpLanes8(rbT[i], rbB[i], w);
        out[i] = TAccess::PixelFromRGB(static_cast<uB_UByte>(rb >> 16), static_cast<uB_UByte>(LerpLanes8(gT[i], gB[i], w)),
                                       static_cast<uB_UByte>(rb));
    }
}
inline bool AnyTranslucentRow(const uB_UInt* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] < 0xFF000000u)
            return true;
    return false;
}
inline void SrcAlpha4444Row(uB_UShort* d, const uB_UShort* s, size_t n, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = ARGB4444::MixLinearSrcAlpha(d[i], s[i], g);
}
inline void SrcAlphaConst4444Row(uB_UShort* d, size_t n, uB_UInt c, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = ARGB4444::MixLinearSrcAlpha(d[i], static_cast<uB_UShort>(c), g);
}
inline void MaskBlend4444Row(uB_UShort* d, const uB_UInt* s, const uB_UInt* m, size_t n, uB_UByte g)
{
    for (size_t i = 0; i < n; ++i)
    {
        uB_UInt a = m[i] >> 24;
        if (g != 255)
            a = uDrw_MulDiv255(a, g);
        d[i] = ARGB4444::MixLinear(d[i], ARGB4444::PixelFromRGB(ARGB32::RedFromPixel(s[i]), ARGB32::GreenFromPixel(s[i]),
                                                                 ARGB32::BlueFromPixel(s[i])),
                                   static_cast<uB_UByte>(a));
    }
}
inline void BilinearH4444Row(const uB_UShort* row, const uB_Int* col, const uB_UByte* frac, uB_Int iFrom, uB_Int n,
                             uB_UInt* rb, uB_UInt* ag)
{
    for (uB_Int i = iFrom; i < n; ++i)
    {
        const ARGB4444::Half k = ARGB4444::BilinearRow(row[col[i]], row[col[i] + 1], frac[i]);
        rb[i] = k.uiRB;
        ag[i] = k.uiAG;
    }
}
inline void BilinearV4444Row(const uB_UInt* rbT, const uB_UInt* agT, const uB_UInt* rbB, const uB_UInt* agB,
                             uB_Int iFrom, uB_Int n, uB_UByte fy, uB_UShort* out)
{
    for (uB_Int i = iFrom; i < n; ++i)
        out[i] = ARGB4444::BilinearColumn(ARGB4444::Half{rbT[i], agT[i]}, ARGB4444::Half{rbB[i], agB[i]}, fy);
}
inline bool AnyTranslucent4444Row(const uB_UShort* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] < 0xF000u)
            return true;
    return false;
}
// The mask value of an alpha-mask blit: an ARGB32 mask's alpha byte, an A8 mask's byte.
inline uB_UInt MaskAlpha(uB_UInt p) { return p >> 24; }
inline uB_UInt MaskAlpha(uB_UByte b) { return b; }
// The alpha-mask blit of a 32-bit image into a 16-bit format at full global alpha: mask 0 leaves
// the pixel, any other value mixes its colour toward the opaque source colour through ARGB32
// (the colour itself at 255).
template <class TAccess, class TMask>
inline void MaskRGB16Row(uB_UShort* d, const uB_UInt* s, const TMask* m, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        const uB_UInt a = MaskAlpha(m[i]);
        if (a != 0)
            d[i] = TAccess::PixelFromColorARGB32(uDrwBlit_MixLinear(TAccess::ColorARGB32FromPixel(d[i]),
                                                                    s[i] | 0xFF000000u, static_cast<uB_UByte>(a)));
    }
}

// The rectangle walks, each over a row loop of the reference or of a target.
template <void (*Row)(uB_UInt*, size_t, uB_UInt)>
void Fill32Rect(uB_UInt* d, size_t dp, uB_Int w, uB_Int h, uB_UInt c)
{
    size_t n;
    Merge(w, h, n, dp == static_cast<size_t>(w) * 4);
    for (uB_Int y = 0; y < h; ++y, d = Down(d, dp))
        Row(d, n, c);
}
template <class T, void (*Row)(T*, size_t, uB_UInt, uB_UByte)>
void BlendConstRect(T* d, size_t dp, uB_Int w, uB_Int h, uB_UInt c, uB_UByte a)
{
    size_t n;
    Merge(w, h, n, dp == static_cast<size_t>(w) * sizeof(T));
    for (uB_Int y = 0; y < h; ++y, d = Down(d, dp))
        Row(d, n, c, a);
}
// An image of TSrc under a mask of TMask into pixels T through the row loop Row (d, s, m, n, and
// the global alpha for the loops that take one): the walk of every alpha-mask loop.
template <class T, class TSrc, class TMask, auto Row, class... TAlpha>
void MaskRect(T* d, size_t dp, const TSrc* s, size_t sp, const TMask* m, size_t mp, uB_Int w, uB_Int h, TAlpha... g)
{
    size_t n;
    const size_t tRow = static_cast<size_t>(w);
    Merge(w, h, n, dp == tRow * sizeof(T) && sp == tRow * sizeof(TSrc) && mp == tRow * sizeof(TMask));
    for (uB_Int y = 0; y < h; ++y, d = Down(d, dp), s = Down(s, sp), m = Down(m, mp))
        Row(d, s, m, n, g...);
}
template <class T, void (*Row)(T*, const T*, size_t, uB_UByte)>
void SrcAlphaRect(T* d, size_t dp, const T* s, size_t sp, uB_Int w, uB_Int h, uB_UByte g)
{
    size_t n;
    const size_t tRow = static_cast<size_t>(w) * sizeof(T);
    Merge(w, h, n, dp == tRow && sp == tRow);
    for (uB_Int y = 0; y < h; ++y, d = Down(d, dp), s = Down(s, sp))
        Row(d, s, n, g);
}
template <void (*Row)(uB_UShort*, size_t, uB_UShort)>
void Fill16Rect(uB_UShort* d, size_t dp, uB_Int w, uB_Int h, uB_UShort c)
{
    size_t n;
    Merge(w, h, n, dp == static_cast<size_t>(w) * 2);
    for (uB_Int y = 0; y < h; ++y, d = Down(d, dp))
        Row(d, n, c);
}
template <class T, void (*Row)(T*, const uB_UByte*, size_t, uB_UInt, uB_UByte)>
void Coverage8Rect(T* d, size_t dp, const uB_UByte* cov, size_t cp, uB_Int w, uB_Int h, uB_UInt col, uB_UByte g)
{
    size_t n;
    Merge(w, h, n, dp == static_cast<size_t>(w) * sizeof(T) && cp == static_cast<size_t>(w));
    for (uB_Int y = 0; y < h; ++y, d = Down(d, dp), cov = Down(cov, cp))
        Row(d, cov, n, col, g);
}
template <void (*Row)(uB_UByte*, const uB_UByte*, size_t, uB_UInt, uB_UByte)>
void Coverage8To8Rect(uB_UByte* d, size_t dp, const uB_UByte* cov, size_t cp, uB_Int w, uB_Int h, uB_UInt col,
                      uB_UByte g)
{
    size_t n;
    Merge(w, h, n, dp == static_cast<size_t>(w) && cp == static_cast<size_t>(w));
    for (uB_Int y = 0; y < h; ++y, d = Down(d, dp), cov = Down(cov, cp))
        Row(d, cov, n, col, g);
}
template <class T, bool (*Row)(const T*, size_t)>
bool AnyTranslucentRect(const T* s, size_t sp, uB_Int w, uB_Int h)
{
    size_t n;
    Merge(w, h, n, sp == static_cast<size_t>(w) * sizeof(T));
    for (uB_Int y = 0; y < h; ++y, s = Down(s, sp))
        if (Row(s, n))
            return true;
    return false;
}
// The alpha-mask blits into the 16-bit formats of a set.
template <auto Mask565, auto MaskA8565, auto MaskA8555>
uDrw_PixelRowFns WithMaskRGB16(uDrw_PixelRowFns k)
{
    k.pfnMaskRGB565 = &MaskRect<uB_UShort, uB_UInt, uB_UInt, Mask565>;
    k.pfnMaskA8RGB565 = &MaskRect<uB_UShort, uB_UInt, uB_UByte, MaskA8565>;
    k.pfnMaskA8RGB555 = &MaskRect<uB_UShort, uB_UInt, uB_UByte, MaskA8555>;
    return k;
}


// The ARGB4444 loops of a set, over its row loops, and its bilinear passes.
template <auto Any, auto Blend, auto Cov, auto Src, auto SrcConst, auto Mask>
uDrw_PixelRowFns With4444(uDrw_PixelRowFns k, decltype(uDrw_PixelRowFns::pfnBilinearH4444) pfnH,
                          decltype(uDrw_PixelRowFns::pfnBilinearV4444) pfnV)
{
    k.pfnAnyTranslucent4444 = &AnyTranslucentRect<uB_UShort, Any>;
    k.pfnBlendConst4444 = &BlendConstRect<uB_UShort, Blend>;
    k.pfnCoverage4444 = &Coverage8Rect<uB_UShort, Cov>;
    k.pfnSrcAlpha4444 = &SrcAlphaRect<uB_UShort, Src>;
    k.pfnSrcAlphaConst4444 = &BlendConstRect<uB_UShort, SrcConst>;
    k.pfnMaskBlend4444 = &MaskRect<uB_UShort, uB_UInt, uB_UInt, Mask>;
    k.pfnBilinearH4444 = pfnH;
    k.pfnBilinearV4444 = pfnV;
    return k;
}

// The byte passes of a set.
struct BytePasses
{
    decltype(uDrw_PixelRowFns::pfnBilinearH8) pfnH8;
    decltype(uDrw_PixelRowFns::pfnBilinearV8) pfnV8;
};

// The passes of the 16-bit formats' filter in a set.
struct Passes16
{
    decltype(uDrw_PixelRowFns::pfnBilinearH565) pfnH565;
    decltype(uDrw_PixelRowFns::pfnBilinearV565) pfnV565;
    decltype(uDrw_PixelRowFns::pfnBilinearH555) pfnH555;
    decltype(uDrw_PixelRowFns::pfnBilinearV555) pfnV555;
};

// The rotated-sample passes of the 16-bit formats.
struct RotPasses16
{
    decltype(uDrw_PixelRowFns::pfnRotBilinear565) pfn565;
    decltype(uDrw_PixelRowFns::pfnRotBilinear555) pfn555;
};

// A 32-bit coverage slot takes a row loop, walked over the rectangle here, or a set's own rectangle
// loop (the wide sets choose their vectors once per glyph rectangle).
template <auto Cov>
constexpr decltype(uDrw_PixelRowFns::pfnCoverage8) Coverage32RectOf()
{
    if constexpr (std::is_same_v<decltype(Cov), decltype(uDrw_PixelRowFns::pfnCoverage8)>)
        return Cov;
    else
        return &Coverage8Rect<uB_UInt, Cov>;
}

// A set of loops: the rectangle walks over the row loops of one kind, and the passes.
template <auto Fill, auto Blend32, auto Blend8, auto Mask, auto Src, auto SrcConst, auto Cov, auto Any, auto Fill16,
          auto Blend565, auto Blend555, auto Cov565, auto Cov555, auto BlendOpaque32, auto CovOpaque32, auto MaskRGB32,
          auto Cov8, auto Mask8, auto Mix565, auto Mix555>
uDrw_PixelRowFns RowSet(decltype(uDrw_PixelRowFns::pfnBilinearH) pfnH, decltype(uDrw_PixelRowFns::pfnBilinearV) pfnV,
                        decltype(uDrw_PixelRowFns::pfnRotBilinear) pfnRot, RotPasses16 kRot16, BytePasses kBytes,
                        Passes16 k16, const char* pszName)
{
    return uDrw_PixelRowFns{&Fill32Rect<Fill>,
                            &BlendConstRect<uB_UInt, Blend32>,
                            &BlendConstRect<uB_UByte, Blend8>,
                            &MaskRect<uB_UInt, uB_UInt, uB_UInt, Mask>,
                            &SrcAlphaRect<uB_UInt, Src>,
                            &BlendConstRect<uB_UInt, SrcConst>,
                            Coverage32RectOf<Cov>(),
                            pfnH,
                            pfnV,
                            pfnRot,
                            kRot16.pfn565,
                            kRot16.pfn555,
                            &AnyTranslucentRect<uB_UInt, Any>,
                            &Fill16Rect<Fill16>,
                            &BlendConstRect<uB_UShort, Blend565>,
                            &BlendConstRect<uB_UShort, Blend555>,
                            &Coverage8Rect<uB_UShort, Cov565>,
                            &Coverage8Rect<uB_UShort, Cov555>,
                            &BlendConstRect<uB_UInt, BlendOpaque32>,
                            Coverage32RectOf<CovOpaque32>(),
                            &MaskRect<uB_UInt, uB_UInt, uB_UInt, MaskRGB32>,
                            &Coverage8To8Rect<Cov8>,
                            &MaskRect<uB_UByte, uB_UByte, uB_UByte, Mask8>,
                            kBytes.pfnH8,
                            kBytes.pfnV8,
                            k16.pfnH565,
                            k16.pfnV565,
                            k16.pfnH555,
                            k16.pfnV555,
                            &BlendConstRect<uB_UShort, Mix565>,
                            &BlendConstRect<uB_UShort, Mix555>,
                            pszName};
}
}  // namespace uDrwRows
#endif

HWY_BEFORE_NAMESPACE();
namespace uDrwRows
{
namespace HWY_NAMESPACE
{
#if HWY_TARGET == HWY_SCALAR
// One lane cannot be split into 16-bit halves; without a vector target the callers keep
// their own loops.
const uDrw_PixelRowFns* Table() { return nullptr; }
#else
namespace hn = hwy::HWY_NAMESPACE;

typedef hn::ScalableTag<uint32_t> D32;
typedef hn::Repartition<uint16_t, D32> D16;
typedef hn::Rebind<uint8_t, D32> D8Q;
typedef hn::RebindToSigned<D32> DI32;
typedef hn::Vec<D32> V32;

// Per 32-bit lane the products of the two 16-bit halves: a channel pair in the lanes of
// 0x00FF00FF times a weight in both halves, or one 8-bit value times another (upper half 0).
// The helpers take any vector of 32-bit lanes: the full one, or four lanes for short runs.
template <class V>
HWY_INLINE V Mul16(V a, V b)
{
    const hn::DFromV<V> d;
    const hn::Repartition<uint16_t, hn::DFromV<V>> d16;
    return hn::BitCast(d, hn::Mul(hn::BitCast(d16, a), hn::BitCast(d16, b)));
}
// The same value in both 16-bit halves of each lane.
template <class V>
HWY_INLINE V Both(V w)
{
    return hn::Or(w, hn::ShiftLeft<16>(w));
}
// Each 16-bit half shifted right by k.
template <int k, class V>
HWY_INLINE V Shr16(V v)
{
    const hn::DFromV<V> d;
    const hn::Repartition<uint16_t, hn::DFromV<V>> d16;
    return hn::BitCast(d, hn::ShiftRight<k>(hn::BitCast(d16, v)));
}
// a (x) b = (a*b + ((a*b) >> 8) + 1) >> 8 per lane, a and b in 0..255.
template <class V>
HWY_INLINE V MulDiv255(V a, V b)
{
    const hn::DFromV<V> d;
    const V x = Mul16(a, b);
    return hn::ShiftRight<8>(hn::Add(hn::Add(x, hn::ShiftRight<8>(x)), hn::Set(d, 1u)));
}
// The alpha of a mix by the weight a over the pixel c1: a + (255 - a) (x) A1.
template <class V>
HWY_INLINE V OverAlpha(V a, V c1)
{
    const hn::DFromV<V> d;
    return hn::Add(a, MulDiv255(hn::Sub(hn::Set(d, 255u), a), hn::ShiftRight<24>(c1)));
}
// Red, green and blue of c1 + floor((c2 - c1) * w / 128) for a 7-bit weight w per lane, as
// (c1 * (128 - w) + c2 * w) >> 7 in 16-bit halves (at most 32640 each); alpha 0.
template <class V>
HWY_INLINE V MixColor7(V c1, V c2, V w)
{
    const hn::DFromV<V> d;
    const V kMask = hn::Set(d, 0x00FF00FFu);
    const V kW = Both(w);
    const V kNW = Both(hn::Sub(hn::Set(d, 128u), w));
    const V kRB = Shr16<7>(hn::Add(Mul16(hn::And(c1, kMask), kNW), Mul16(hn::And(c2, kMask), kW)));
    const V kAG = Shr16<7>(hn::Add(Mul16(hn::And(hn::ShiftRight<8>(c1), kMask), kNW),
                                     Mul16(hn::And(hn::ShiftRight<8>(c2), kMask), kW)));
    return hn::Or(kRB, hn::ShiftLeft<8>(hn::And(kAG, hn::Set(d, 0xFFu))));
}
// uDrwBlit_MixLinearPartial with a weight a per lane (0..254): colour (c1 * (256 - a) + c2 * a)
// >> 8, which stays below 65281 in each 16-bit half; alpha a + (255 - a) (x) A1, where
// (255 - a) * A1 is A1 * (256 - a) - A1, the upper half of the alpha/green product.
template <class V>
HWY_INLINE V MixPartial(V c1, V kRB2a, V kG2a, V a)
{
    const hn::DFromV<V> d;
    const V kMask = hn::Set(d, 0x00FF00FFu);
    const V kNA = Both(hn::Sub(hn::Set(d, 256u), a));
    const V kRB = hn::And(hn::ShiftRight<8>(hn::Add(Mul16(hn::And(c1, kMask), kNA), kRB2a)), kMask);
    const V kProdAG = Mul16(hn::And(hn::ShiftRight<8>(c1), kMask), kNA);
    // The lower half's sum stays below 65536, so bits 8-15 hold its quotient by 256.
    const V kG = hn::And(hn::Add(kProdAG, kG2a), hn::Set(d, 0xFF00u));
    const V x = hn::Sub(hn::ShiftRight<16>(kProdAG), hn::ShiftRight<24>(c1));
    const V kA = hn::Add(a, hn::ShiftRight<8>(hn::Add(hn::Add(x, hn::ShiftRight<8>(x)), hn::Set(d, 1u))));
    return hn::Or(hn::ShiftLeft<24>(kA), hn::Or(kRB, kG));
}

void Fill32Row(uB_UInt* p, size_t n, uB_UInt c)
{
    const D32 d;
    const size_t N = hn::Lanes(d);
    const V32 v = hn::Set(d, c);
    size_t i = 0;
    // Single pixels up to a vector boundary, so that no store straddles two cache lines.
    while (i < n && (reinterpret_cast<uintptr_t>(p + i) & (N * sizeof(uB_UInt) - 1)) != 0)
        p[i++] = c;
    for (; i + 4 * N <= n; i += 4 * N)
    {
        hn::Store(v, d, p + i);
        hn::Store(v, d, p + i + N);
        hn::Store(v, d, p + i + 2 * N);
        hn::Store(v, d, p + i + 3 * N);
    }
    for (; i + N <= n; i += N)
        hn::Store(v, d, p + i);
    uDrwRows::Fill32Row(p + i, n - i, c);
}

template <bool tpl_bOpaqueDst>
void BlendConst32Row(uB_UInt* p, size_t n, uB_UInt c, uB_UByte ubAlpha)
{
    const D32 d;
    const size_t N = hn::Lanes(d);
    const V32 a = hn::Set(d, ubAlpha);
    const V32 kRB2a = hn::Set(d, (c & 0x00FF00FFu) * ubAlpha);
    const V32 kG2a = hn::Set(d, ((c >> 8) & 0xFFu) * ubAlpha);
    const V32 kTop = hn::Set(d, tpl_bOpaqueDst ? 0xFF000000u : 0u);
    size_t i = 0;
    for (; i + N <= n; i += N)
        hn::StoreU(MixPartial(hn::Or(hn::LoadU(d, p + i), kTop), kRB2a, kG2a, a), d, p + i);
    uDrwRows::BlendConst32Row<tpl_bOpaqueDst>(p + i, n - i, c, ubAlpha);
}

// The 16-bit formats' pixels, one to a lane of 16 or of 32 bits (the upper half 0): the channels
// as the format's access widens them to 8 bits, and the packing of 8-bit channels by truncation.
// Unpack reads as ColorARGB32FromPixel: RGB565 widens by repeating the top bits, and a grey
// pixel (red equal to blue, green agreeing in its top five bits) reads as green in all three;
// RGB555 reads each field times 8 and leaves bit 15 out; ARGB4444 reads each nibble times 17,
// as opaque, and packs with alpha 0xF.
typedef hn::Vec<D16> V16;
struct Lanes565
{
    typedef RGB565 Access;
    // The fields widened, as the access's own mixes (MixLinear, MixBilinear) read them.
    template <class V>
    static HWY_INLINE void Widen(V v, V& r, V& g, V& b)
    {
        const hn::DFromV<V> d;
        const V r5 = hn::ShiftRight<11>(v);
        const V g6 = hn::And(hn::ShiftRight<5>(v), hn::Set(d, 63));
        const V b5 = hn::And(v, hn::Set(d, 31));
        r = hn::Or(hn::ShiftLeft<3>(r5), hn::ShiftRight<2>(r5));
        g = hn::Or(hn::ShiftLeft<2>(g6), hn::ShiftRight<4>(g6));
        b = hn::Or(hn::ShiftLeft<3>(b5), hn::ShiftRight<2>(b5));
    }
    template <class V>
    static HWY_INLINE void Unpack(V v, V& r, V& g, V& b)
    {
        const hn::DFromV<V> d;
        V r8, b8;
        Widen(v, r8, g, b8);
        const auto kGrey = hn::And(hn::Eq(r8, b8), hn::Eq(hn::And(hn::Xor(r8, g), hn::Set(d, 0xF8)), hn::Zero(d)));
        r = hn::IfThenElse(kGrey, g, r8);
        b = hn::IfThenElse(kGrey, g, b8);
    }
    template <class V>
    static HWY_INLINE V Pack(V r, V g, V b)
    {
        const hn::DFromV<V> d;
        return hn::Or(hn::Or(hn::ShiftLeft<8>(hn::And(r, hn::Set(d, 0xF8))), hn::ShiftLeft<3>(hn::And(g, hn::Set(d, 0xFC)))),
                      hn::ShiftRight<3>(b));
    }
};
struct Lanes555
{
    typedef RGB555 Access;
    template <class V>
    static HWY_INLINE void Unpack(V v, V& r, V& g, V& b)
    {
        const V k = hn::Set(hn::DFromV<V>(), 0xF8);
        r = hn::And(hn::ShiftRight<7>(v), k);
        g = hn::And(hn::ShiftRight<2>(v), k);
        b = hn::And(hn::ShiftLeft<3>(v), k);
    }
    template <class V>
    static HWY_INLINE void Widen(V v, V& r, V& g, V& b)
    {
        Unpack(v, r, g, b);
    }
    template <class V>
    static HWY_INLINE V Pack(V r, V g, V b)
    {
        const V k = hn::Set(hn::DFromV<V>(), 0xF8);
        return hn::Or(hn::Or(hn::ShiftLeft<7>(hn::And(r, k)), hn::ShiftLeft<2>(hn::And(g, k))), hn::ShiftRight<3>(b));
    }
};
// The nibble at bit iShift widened to 8 bits (times 17).
template <int iShift, class V>
HWY_INLINE V Nibble(V p)
{
    const hn::DFromV<V> d;
    return hn::Mul(hn::And(hn::ShiftRight<iShift>(p), hn::Set(d, 15)), hn::Set(d, 17));
}
struct Lanes4444
{
    typedef ARGB4444 Access;
    template <class V>
    static HWY_INLINE void Unpack(V v, V& r, V& g, V& b)
    {
        r = Nibble<8>(v);
        g = Nibble<4>(v);
        b = Nibble<0>(v);
    }
    // The high nibbles under the alpha bits kTop.
    template <class V>
    static HWY_INLINE V Pack(V r, V g, V b, V kTop)
    {
        const V k = hn::Set(hn::DFromV<V>(), 0xF0);
        return hn::Or(hn::Or(kTop, hn::ShiftLeft<4>(hn::And(r, k))), hn::Or(hn::And(g, k), hn::ShiftRight<4>(b)));
    }
    template <class V>
    static HWY_INLINE V Pack(V r, V g, V b)
    {
        return Pack(r, g, b, hn::Set(hn::DFromV<V>(), 0xF000));
    }
};
// The 16-bit formats' own mixes (MixLinear toward a pixel, MixBilinear): the channels widened
// without RGB565's grey rule, weighed by the format's weight of a fraction over 256 (RGB565
// the even one, RGB555 the fraction itself).
template <class TLanes>
struct Own16 : TLanes
{
    template <class V>
    static HWY_INLINE void Unpack(V v, V& r, V& g, V& b)
    {
        TLanes::Widen(v, r, g, b);
    }
    static uB_UInt Weight(uB_UByte f) { return uDrwRows::Weight16<typename TLanes::Access>(f); }
    template <class V>
    static HWY_INLINE V Weight(V f)
    {
        const hn::DFromV<V> d;
        if (std::is_same<typename TLanes::Access, RGB565>::value)
            return hn::And(hn::Add(f, hn::Set(d, 1)), hn::Set(d, 0x1FE));
        return f;
    }
};
typedef Own16<Lanes565> Own565;
typedef Own16<Lanes555> Own555;

// The 8-bit mix of a channel x toward c by w / 256, nw = 256 - w and cw = c * w given, per
// 16-bit lane or 16-bit half of a 32-bit lane: (x * nw + cw) >> 8, which is
// x + floor((c - x) * w / 256), at most 65280 before the shift.
template <class V>
HWY_INLINE V Mix8(V x, V nw, V cw)
{
    return Shr16<8>(hn::Add(Mul16(x, nw), cw));
}
// The same with the weight w (0..256) per lane.
template <class V>
HWY_INLINE V Lerp8(V x, V c, V w)
{
    return Mix8(x, hn::Sub(hn::Set(hn::DFromV<V>(), 256), w), Mul16(c, w));
}
// A weight over 256 from an 8-bit one: 255 -> 256 (which gives the colour mixed toward itself),
// any other as it is.
template <class V>
HWY_INLINE V FullWeight(V a)
{
    return hn::Add(a, hn::ShiftRight<8>(hn::Add(a, hn::Set(hn::DFromV<V>(), 1))));
}
// 16-bit pixels one to a 32-bit lane of d: loaded widened, stored narrowed back.
template <class D>
HWY_INLINE hn::Vec<D> Load16(D d, const uB_UShort* p)
{
    return hn::PromoteTo(d, hn::LoadU(hn::Rebind<uint16_t, D>(), p));
}
template <class D>
HWY_INLINE void Store16(D, hn::Vec<D> v, uB_UShort* p)
{
    const hn::Rebind<uint16_t, D> d16;
    hn::StoreU(hn::DemoteTo(d16, hn::BitCast(hn::RebindToSigned<D>(), v)), d16, p);
}
// Pixels of a row from i on in the widest vectors that fit, then in vectors of eight and of four
// lanes (small images are short rows): vectors(d, i) takes whole vectors of d from i on as long
// as they fit and returns where it stopped. Returns where the last stopped; the rest is for the
// reference rule.
template <class TVectors>
HWY_INLINE size_t InVectors(TVectors vectors)
{
    const size_t i = vectors(D32(), 0);
    return vectors(hn::CappedTag<uint32_t, 4>(), vectors(hn::CappedTag<uint32_t, 8>(), i));
}

void Fill16Row(uB_UShort* p, size_t n, uB_UShort c)
{
    const D16 d;
    const size_t N = hn::Lanes(d);
    const V16 v = hn::Set(d, c);
    size_t i = 0;
    for (; i + 4 * N <= n; i += 4 * N)
    {
        hn::StoreU(v, d, p + i);
        hn::StoreU(v, d, p + i + N);
        hn::StoreU(v, d, p + i + 2 * N);
        hn::StoreU(v, d, p + i + 3 * N);
    }
    for (; i + N <= n; i += N)
        hn::StoreU(v, d, p + i);
    uDrwRows::Fill16Row(p + i, n - i, c);
}

// Per channel x of each pixel the mix toward the colour by w / 256 (Mix8), cw a channel of the
// colour times the weight, nw = 256 - w, then packed; whole vectors only, returns how many
// pixels it took.
template <class TLanes>
size_t MixLanes16(uB_UShort* p, size_t n, uB_UInt nw, uB_UInt rw, uB_UInt gw, uB_UInt bw)
{
    const D16 d;
    const size_t N = hn::Lanes(d);
    const V16 kNW = hn::Set(d, static_cast<uint16_t>(nw));
    const V16 kR = hn::Set(d, static_cast<uint16_t>(rw));
    const V16 kG = hn::Set(d, static_cast<uint16_t>(gw));
    const V16 kB = hn::Set(d, static_cast<uint16_t>(bw));
    size_t i = 0;
    for (; i + N <= n; i += N)
    {
        V16 r, g, b;
        TLanes::Unpack(hn::LoadU(d, p + i), r, g, b);
        hn::StoreU(TLanes::Pack(Mix8(r, kNW, kR), Mix8(g, kNW, kG), Mix8(b, kNW, kB)), d, p + i);
    }
    return i;
}

// Each pixel as its ARGB32 colour mixed toward c by a / 256.
template <class TLanes>
void BlendConst16Row(uB_UShort* p, size_t n, uB_UInt c, uB_UByte ubAlpha)
{
    const uB_UInt a = ubAlpha;
    const size_t i = MixLanes16<TLanes>(p, n, 256 - a, ((c >> 16) & 0xFF) * a, ((c >> 8) & 0xFF) * a, (c & 0xFF) * a);
    uDrwRows::BlendConst16Row<typename TLanes::Access>(p + i, n - i, c, ubAlpha);
}

// Each pixel mixed toward the pixel c by the access's own rule for ubAlpha.
template <class TLanes>
void MixConst16Row(uB_UShort* p, size_t n, uB_UInt c, uB_UByte ubAlpha)
{
    typedef typename TLanes::Access TAccess;
    const uB_UInt w = TLanes::Weight(ubAlpha);
    const uB_UShort px = static_cast<uB_UShort>(c);
    const size_t i = MixLanes16<TLanes>(p, n, 256 - w, TAccess::RedFromPixel(px) * w, TAccess::GreenFromPixel(px) * w,
                                        TAccess::BlueFromPixel(px) * w);
    uDrwRows::MixConst16Row<TAccess>(p + i, n - i, c, ubAlpha);
}

// The same with a weight per lane from the coverage bytes; full weight stores the colour itself.
template <class TLanes>
void Coverage16Row(uB_UShort* p, const uB_UByte* pc, size_t n, uB_UInt col, uB_UByte ubAlpha)
{
    typedef typename TLanes::Access TAccess;
    const D16 d;
    const hn::Rebind<uint8_t, D16> d8;
    const size_t N = hn::Lanes(d);
    const V16 g = hn::Set(d, ubAlpha);
    const V16 k255 = hn::Set(d, 255), k256 = hn::Set(d, 256);
    const V16 kColR = hn::Set(d, static_cast<uint16_t>((col >> 16) & 0xFF));
    const V16 kColG = hn::Set(d, static_cast<uint16_t>((col >> 8) & 0xFF));
    const V16 kColB = hn::Set(d, static_cast<uint16_t>(col & 0xFF));
    const V16 kCol = hn::Set(d, static_cast<uint16_t>(TAccess::PixelFromColorARGB32(col)));
    size_t i = 0;
    for (; i + N <= n; i += N)
    {
        V16 a = hn::PromoteTo(d, hn::LoadU(d8, pc + i));
        if (ubAlpha != 255)
            a = MulDiv255(a, g);
        const V16 kNA = hn::Sub(k256, a);
        V16 r, gr, b;
        TLanes::Unpack(hn::LoadU(d, p + i), r, gr, b);
        const V16 kMix = TLanes::Pack(Mix8(r, kNA, hn::Mul(kColR, a)), Mix8(gr, kNA, hn::Mul(kColG, a)),
                                      Mix8(b, kNA, hn::Mul(kColB, a)));
        hn::StoreU(hn::IfThenElse(hn::Eq(a, k255), kCol, kMix), d, p + i);
    }
    uDrwRows::Coverage16Row<TAccess>(p + i, pc + i, n - i, col, ubAlpha);
}

// Per byte v, the grey v mixed toward the colour: (v * (256 - a) + c * a) >> 8 for red, green
// and blue (each below 65281 in a 16-bit lane), then (r + 2g + b) >> 2.
void BlendConst8Row(uB_UByte* p, size_t n, uB_UInt c, uB_UByte ubAlpha)
{
    const hn::ScalableTag<uint16_t> d16;
    const hn::Rebind<uint8_t, decltype(d16)> d8;
    const hn::Rebind<int16_t, decltype(d16)> di16;
    const size_t N = hn::Lanes(d16);
    const uB_UInt a = ubAlpha;
    const auto kNA = hn::Set(d16, static_cast<uint16_t>(256 - a));
    const auto kR = hn::Set(d16, static_cast<uint16_t>(((c >> 16) & 0xFF) * a));
    const auto kG = hn::Set(d16, static_cast<uint16_t>(((c >> 8) & 0xFF) * a));
    const auto kB = hn::Set(d16, static_cast<uint16_t>((c & 0xFF) * a));
    size_t i = 0;
    for (; i + N <= n; i += N)
    {
        const auto v = hn::Mul(hn::PromoteTo(d16, hn::LoadU(d8, p + i)), kNA);
        const auto r = hn::ShiftRight<8>(hn::Add(v, kR));
        const auto g = hn::ShiftRight<8>(hn::Add(v, kG));
        const auto b = hn::ShiftRight<8>(hn::Add(v, kB));
        const auto grey = hn::ShiftRight<2>(hn::Add(hn::Add(r, b), hn::Add(g, g)));
        hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di16, grey)), d8, p + i);
    }
    uDrwRows::BlendConst8Row(p + i, n - i, c, ubAlpha);
}

// MixLinear: colour by the 7-bit weight a >> 1, alpha a + (255 - a) (x) A1.
template <class TAccess>
void MaskBlend32Row(uB_UInt* pd, const uB_UInt* ps, const uB_UInt* pm, size_t n, uB_UByte ubAlpha)
{
    constexpr bool bAlpha = std::is_same<TAccess, ARGB32>::value;
    const size_t i = InVectors([&](auto d, size_t i) {
        typedef hn::Vec<decltype(d)> V;
        const V g = hn::Set(d, ubAlpha);
        for (const size_t N = hn::Lanes(d); i + N <= n; i += N)
        {
            const V vd = hn::LoadU(d, pd + i);
            V a = hn::ShiftRight<24>(hn::LoadU(d, pm + i));
            if (ubAlpha != 255)
                a = MulDiv255(a, g);
            const V kColour = MixColor7(vd, hn::LoadU(d, ps + i), hn::ShiftRight<1>(a));
            hn::StoreU(bAlpha ? hn::Or(hn::ShiftLeft<24>(OverAlpha(a, vd)), kColour) : kColour, d, pd + i);
        }
        return i;
    });
    uDrwRows::MaskBlend32Row<TAccess>(pd + i, ps + i, pm + i, n - i, ubAlpha);
}

// MixLinearSrcAlpha: e = A2 (x) g, A = e + (255 - e) (x) A1, colour weight (A == 255 ? e : g) >> 1.
template <class V>
HWY_INLINE V MixSrcAlpha(V vd, V vs, V e, V g)
{
    const hn::DFromV<V> d;
    const V kA = OverAlpha(e, vd);
    const V w = hn::ShiftRight<1>(hn::IfThenElse(hn::Eq(kA, hn::Set(d, 255u)), e, g));
    return hn::Or(hn::ShiftLeft<24>(kA), MixColor7(vd, vs, w));
}

void SrcAlpha32Row(uB_UInt* pd, const uB_UInt* ps, size_t n, uB_UByte ubAlpha)
{
    const size_t i = InVectors([&](auto d, size_t i) {
        typedef hn::Vec<decltype(d)> V;
        const V g = hn::Set(d, ubAlpha);
        for (const size_t N = hn::Lanes(d); i + N <= n; i += N)
        {
            const V vs = hn::LoadU(d, ps + i);
            hn::StoreU(MixSrcAlpha(hn::LoadU(d, pd + i), vs, MulDiv255(hn::ShiftRight<24>(vs), g), g), d, pd + i);
        }
        return i;
    });
    uDrwRows::SrcAlpha32Row(pd + i, ps + i, n - i, ubAlpha);
}

// The same with one source colour: its weight e is worked out once for the row, and so are the
// colour's products with the two weights a pixel can take, w1 = e >> 1 where the result is
// opaque and w2 = g >> 1 elsewhere; per pixel only the destination is multiplied.
struct SrcAlphaConstMix
{
    SrcAlphaConstMix(uB_UInt c, uB_UByte ubAlpha)
    {
        const D32 d;
        const uB_UInt e = uDrw_MulDiv255(c >> 24, ubAlpha), w1 = e >> 1, w2 = static_cast<uB_UInt>(ubAlpha) >> 1;
        kE = hn::Set(d, e);
        kNE = hn::Set(d, 255 - e);
        kNW1 = hn::Set(d, (128 - w1) * 0x10001u);
        kNW2 = hn::Set(d, (128 - w2) * 0x10001u);
        kRB1 = hn::Set(d, (c & 0x00FF00FFu) * w1);
        kRB2 = hn::Set(d, (c & 0x00FF00FFu) * w2);
        kG1 = hn::Set(d, ((c >> 8) & 0xFFu) * w1);
        kG2 = hn::Set(d, ((c >> 8) & 0xFFu) * w2);
    }
    HWY_INLINE V32 Mix(V32 vd) const
    {
        const D32 d;
        const V32 kTop = hn::Set(d, 0xFF000000u);
        // Over opaque pixels the result is opaque: e + (255 - e) (x) 255 is 255.
        if (hn::AllTrue(d, hn::Eq(hn::And(vd, kTop), kTop)))
        {
            const V32 kRB = Shr16<7>(hn::Add(Mul16(hn::And(vd, hn::Set(d, 0x00FF00FFu)), kNW1), kRB1));
            const V32 kG = Shr16<7>(hn::Add(Mul16(hn::And(hn::ShiftRight<8>(vd), hn::Set(d, 0xFFu)), kNW1), kG1));
            return hn::Or(kTop, hn::Or(kRB, hn::ShiftLeft<8>(kG)));
        }
        const V32 kA = hn::Add(kE, MulDiv255(kNE, hn::ShiftRight<24>(vd)));
        const auto kOpaque = hn::Eq(kA, hn::Set(d, 255u));
        const V32 kNW = hn::IfThenElse(kOpaque, kNW1, kNW2);
        // Per 16-bit half (d * (128 - w) + c * w) >> 7, at most 32640 before the shift.
        const V32 kRB = Shr16<7>(hn::Add(Mul16(hn::And(vd, hn::Set(d, 0x00FF00FFu)), kNW), hn::IfThenElse(kOpaque, kRB1, kRB2)));
        const V32 kG = Shr16<7>(hn::Add(Mul16(hn::And(hn::ShiftRight<8>(vd), hn::Set(d, 0xFFu)), kNW), hn::IfThenElse(kOpaque, kG1, kG2)));
        return hn::Or(hn::ShiftLeft<24>(kA), hn::Or(kRB, hn::ShiftLeft<8>(kG)));
    }
    V32 kE, kNE, kNW1, kNW2, kRB1, kRB2, kG1, kG2;
};
void SrcAlphaConst32Row(uB_UInt* pd, size_t n, uB_UInt c, uB_UByte ubAlpha)
{
    const D32 d;
    const size_t N = hn::Lanes(d);
    const SrcAlphaConstMix k(c, ubAlpha);
    size_t i = 0;
    for (; i + 2 * N <= n; i += 2 * N)
    {
        hn::StoreU(k.Mix(hn::LoadU(d, pd + i)), d, pd + i);
        hn::StoreU(k.Mix(hn::LoadU(d, pd + i + N)), d, pd + i + N);
    }
    for (; i + N <= n; i += N)
        hn::StoreU(k.Mix(hn::LoadU(d, pd + i)), d, pd + i);
    uDrwRows::SrcAlphaConst32Row(pd + i, n - i, c, ubAlpha);
}

// uDrwBlit_MixLinear by the coverage: the colour itself at 255, the partial mix below (the
// identity at 0, so runs without coverage are left as they are), in vectors of D. The
// constants are set once per rectangle.
template <bool tpl_bOpaqueDst, class D>
struct Coverage8Mix
{
    typedef hn::Vec<D> V;
    Coverage8Mix(uB_UInt col, uB_UByte ubAlpha)
        : g(hn::Set(D(), ubAlpha)), kCol(hn::Set(D(), col)), kColRB(hn::Set(D(), col & 0x00FF00FFu)),
          kColG(hn::Set(D(), (col >> 8) & 0xFFu)), bAlpha(ubAlpha != 255)
    {
    }
    // Whether the coverage a leaves every pixel as it is.
    HWY_INLINE bool None(V a) const { return !tpl_bOpaqueDst && hn::AllTrue(D(), hn::Eq(a, hn::Zero(D()))); }
    // The coverage a under the global alpha.
    HWY_INLINE V Weight(V a) const { return bAlpha ? MulDiv255(a, g) : a; }
    // The pixels kDst mixed by the weights w.
    HWY_INLINE V MixBy(V w, V kDst) const
    {
        const D d;
        const V kMix = MixPartial(tpl_bOpaqueDst ? hn::Or(kDst, hn::Set(d, 0xFF000000u)) : kDst,
                                  Mul16(kColRB, Both(w)), Mul16(kColG, w), w);
        return hn::IfThenElse(hn::Eq(w, hn::Set(d, 255u)), kCol, kMix);
    }
    // Pixels i on in whole vectors, as long as they fit; returns where it stopped.
    HWY_INLINE size_t Vectors(uB_UInt* pd, const uB_UByte* pc, size_t i, size_t n) const
    {
        const D d;
        const hn::Rebind<uint8_t, D> d8;
        const size_t N = hn::Lanes(d);
        for (; i + N <= n; i += N)
        {
            const V a = hn::PromoteTo(d, hn::LoadU(d8, pc + i));
            if (None(a))
                continue;
            const V w = Weight(a);
            hn::StoreU(hn::AllTrue(d, hn::Eq(w, hn::Set(d, 255u))) ? kCol : MixBy(w, hn::LoadU(d, pd + i)), d, pd + i);
        }
        return i;
    }
    // A row of at least one vector: whole vectors from its start, and the last vector's worth
    // ending at its end, overlapping them. That one is mixed from the pixels as they were before
    // the others were stored, and stored last: the pixels both hold get the same value twice.
    HWY_INLINE void Span(uB_UInt* pd, const uB_UByte* pc, size_t n) const
    {
        const D d;
        const size_t N = hn::Lanes(d);
        const size_t j = n - N;
        if (j % N == 0)
        {
            Vectors(pd, pc, 0, n);
            return;
        }
        const V a = hn::PromoteTo(d, hn::LoadU(hn::Rebind<uint8_t, D>(), pc + j));
        const bool bLast = !None(a);
        const V kLast = bLast ? MixBy(Weight(a), hn::LoadU(d, pd + j)) : a;
        Vectors(pd, pc, 0, n);
        if (bLast)
            hn::StoreU(kLast, d, pd + j);
    }
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    // Fewer pixels than a vector holds: the lanes past them are neither read nor written.
    HWY_INLINE void Part(uB_UInt* pd, const uB_UByte* pc, size_t n) const
    {
        const D d;
        const hn::Rebind<uint8_t, D> d8;
        const V a = hn::PromoteTo(d, hn::MaskedLoad(hn::FirstN(d8, n), d8, pc));
        if (!None(a))
            hn::BlendedStore(MixBy(Weight(a), hn::MaskedLoad(hn::FirstN(d, n), d, pd)), hn::FirstN(d, n), d, pd);
    }
#endif
    V g, kCol, kColRB, kColG;
    bool bAlpha;
};

// h rows of n pixels, each row in vectors of D: the vectors are chosen once for the rectangle,
// whose rows all have one width (glyphs are many short rows).
template <bool tpl_bOpaqueDst, class D>
HWY_INLINE void Coverage8Rows(D, uB_UInt* pd, size_t dp, const uB_UByte* pc, size_t cp, size_t n, uB_Int h,
                              uB_UInt col, uB_UByte ubAlpha)
{
    const Coverage8Mix<tpl_bOpaqueDst, D> k(col, ubAlpha);
    for (uB_Int y = 0; y < h; ++y, pd = uDrwRows::Down(pd, dp), pc = uDrwRows::Down(pc, cp))
    {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
        const size_t i = k.Vectors(pd, pc, 0, n);
        if (i < n)
            k.Part(pd + i, pc + i, n - i);
#else
        k.Span(pd, pc, n);
#endif
    }
}
// The widest vectors that fit the rows, narrower ones for short rows, a scalar loop only below
// four pixels (where masked vectors are missing): no per-pixel tail.
template <bool tpl_bOpaqueDst>
void Coverage8Rect(uB_UInt* pd, size_t dp, const uB_UByte* pc, size_t cp, uB_Int w, uB_Int h, uB_UInt col,
                   uB_UByte ubAlpha)
{
    size_t n;
    uDrwRows::Merge(w, h, n, dp == static_cast<size_t>(w) * 4 && cp == static_cast<size_t>(w));
    const hn::CappedTag<uint32_t, 8> d8;
    const hn::CappedTag<uint32_t, 4> d4;
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    if (n > hn::Lanes(d8))
        Coverage8Rows<tpl_bOpaqueDst>(D32(), pd, dp, pc, cp, n, h, col, ubAlpha);
    else
        Coverage8Rows<tpl_bOpaqueDst>(d8, pd, dp, pc, cp, n, h, col, ubAlpha);
#else
    if (n >= hn::Lanes(D32()))
        Coverage8Rows<tpl_bOpaqueDst>(D32(), pd, dp, pc, cp, n, h, col, ubAlpha);
    else if (hn::Lanes(d8) > 4 && n >= hn::Lanes(d8))
        Coverage8Rows<tpl_bOpaqueDst>(d8, pd, dp, pc, cp, n, h, col, ubAlpha);
    else if (n >= 4)
        Coverage8Rows<tpl_bOpaqueDst>(d4, pd, dp, pc, cp, n, h, col, ubAlpha);
    else
        for (uB_Int y = 0; y < h; ++y, pd = uDrwRows::Down(pd, dp), pc = uDrwRows::Down(pc, cp))
            uDrwRows::Coverage8Row<tpl_bOpaqueDst>(pd, pc, n, col, ubAlpha);
#endif
}

// Per lane (p1 * (128 - w) + p2 * w) >> 7 in the 16-bit halves of the red/blue and the
// alpha/green lanes, w = fx >> 1.
void BilinearH(const uB_UInt* row, const uB_Int* col, const uB_UByte* frac, uB_Int iCount, uB_UInt* rb, uB_UInt* ag)
{
    const D32 d;
    const DI32 di;
    const D8Q d8;
    const uB_Int N = static_cast<uB_Int>(hn::Lanes(d));
    const V32 kMask = hn::Set(d, 0x00FF00FFu);
    const V32 k128 = hn::Set(d, 128u);
    const uint32_t* puiRow = row;
    uB_Int i = 0;
    for (; i + N <= iCount; i += N)
    {
        const auto kIdx = hn::LoadU(di, col + i);
        const V32 p1 = hn::GatherIndex(d, puiRow, kIdx);
        const V32 p2 = hn::GatherIndex(d, puiRow + 1, kIdx);
        const V32 w = hn::ShiftRight<1>(hn::PromoteTo(d, hn::LoadU(d8, frac + i)));
        const V32 kW = Both(w);
        const V32 kNW = Both(hn::Sub(k128, w));
        hn::StoreU(Shr16<7>(hn::Add(Mul16(hn::And(p1, kMask), kNW), Mul16(hn::And(p2, kMask), kW))), d, rb + i);
        hn::StoreU(Shr16<7>(hn::Add(Mul16(hn::And(hn::ShiftRight<8>(p1), kMask), kNW),
                                    Mul16(hn::And(hn::ShiftRight<8>(p2), kMask), kW))),
                   d, ag + i);
    }
    uDrwRows::BilinearHRow(row, col, frac, i, iCount, rb, ag);
}

void BilinearV(const uB_UInt* rbT, const uB_UInt* agT, const uB_UInt* rbB, const uB_UInt* agB, uB_Int iCount,
               uB_UByte ubFracY, uB_UInt* out)
{
    const D32 d;
    const uB_Int N = static_cast<uB_Int>(hn::Lanes(d));
    const uB_UInt w = static_cast<uB_UInt>(ubFracY) >> 1;
    const V32 kW = hn::Set(d, w | (w << 16));
    const V32 kNW = hn::Set(d, (128 - w) | ((128 - w) << 16));
    uB_Int i = 0;
    for (; i + N <= iCount; i += N)
    {
        const V32 kRB = Shr16<7>(hn::Add(Mul16(hn::LoadU(d, rbT + i), kNW), Mul16(hn::LoadU(d, rbB + i), kW)));
        const V32 kAG = Shr16<7>(hn::Add(Mul16(hn::LoadU(d, agT + i), kNW), Mul16(hn::LoadU(d, agB + i), kW)));
        hn::StoreU(hn::Or(hn::ShiftLeft<8>(kAG), kRB), d, out + i);
    }
    uDrwRows::BilinearVRow(rbT, agT, rbB, agB, i, iCount, ubFracY, out);
}

// Per 16-bit half (a * (128 - w) + b * w) >> 7, the weights given in both halves.
HWY_INLINE V32 Lerp7(V32 a, V32 b, V32 kW, V32 kNW) { return Shr16<7>(hn::Add(Mul16(a, kNW), Mul16(b, kW))); }

// Walks a rotated run in lanes: lane i starts i steps on and every round moves all lanes N
// steps, wrapping like the scalar walk; body(i, vc, uc) gets the round's positions clamped to
// clamp. Returns where the whole rounds stopped.
template <class TBody>
HWY_INLINE uB_Int WalkRotLanes(uB_Int v, uB_Int u, uB_Int av, uB_Int au, const uB_Int* clamp, uB_Int n, TBody body)
{
    const DI32 di;
    const uB_Int N = static_cast<uB_Int>(hn::Lanes(di));
    const auto kVMin = hn::Set(di, clamp[0]), kVMax = hn::Set(di, clamp[1]);
    const auto kUMin = hn::Set(di, clamp[2]), kUMax = hn::Set(di, clamp[3]);
    auto vv = hn::Add(hn::Set(di, v), hn::Mul(hn::Iota(di, 0), hn::Set(di, av)));
    auto uu = hn::Add(hn::Set(di, u), hn::Mul(hn::Iota(di, 0), hn::Set(di, au)));
    const auto kStepV = hn::Set(di, uDrw_WrapMul(N, av)), kStepU = hn::Set(di, uDrw_WrapMul(N, au));
    uB_Int i = 0;
    for (; i + N <= n; i += N, vv = hn::Add(vv, kStepV), uu = hn::Add(uu, kStepU))
        body(i, hn::Min(hn::Max(vv, kVMin), kVMax), hn::Min(hn::Max(uu, kUMin), kUMax));
    return i;
}

// MixBilinear of gathered 2x2 blocks: along x on both rows, then along y, red/blue and
// alpha/green in the halves of two lanes.
void RotBilinear(const uB_UInt* src, size_t pitch, uB_Int v, uB_Int u, uB_Int av, uB_Int au, const uB_Int* clamp,
                 uB_Int n, uB_UInt* out)
{
    const D32 d;
    const DI32 di;
    const uB_Int iPitchPx = static_cast<uB_Int>(pitch / 4);
    const V32 kMask = hn::Set(d, 0x00FF00FFu);
    const V32 k7F = hn::Set(d, 0x7Fu);
    const V32 k128 = hn::Set(d, 128u);
    const auto kPitch = hn::Set(di, iPitchPx);
    const uB_Int iDone = WalkRotLanes(v, u, av, au, clamp, n, [&](uB_Int i, hn::Vec<DI32> vc, hn::Vec<DI32> uc) {
        const auto kIdx = hn::Add(hn::Mul(hn::ShiftRight<16>(uc), kPitch), hn::ShiftRight<16>(vc));
        const V32 p1 = hn::GatherIndex(d, src, kIdx);
        const V32 p2 = hn::GatherIndex(d, src + 1, kIdx);
        const V32 p3 = hn::GatherIndex(d, src + iPitchPx, kIdx);
        const V32 p4 = hn::GatherIndex(d, src + iPitchPx + 1, kIdx);
        const V32 wx = hn::And(hn::ShiftRight<9>(hn::BitCast(d, vc)), k7F);
        const V32 wy = hn::And(hn::ShiftRight<9>(hn::BitCast(d, uc)), k7F);
        const V32 kWX = Both(wx), kNWX = Both(hn::Sub(k128, wx));
        const V32 kWY = Both(wy), kNWY = Both(hn::Sub(k128, wy));
        const V32 kRB = Lerp7(Lerp7(hn::And(p1, kMask), hn::And(p2, kMask), kWX, kNWX),
                              Lerp7(hn::And(p3, kMask), hn::And(p4, kMask), kWX, kNWX), kWY, kNWY);
        const V32 kAG = Lerp7(Lerp7(hn::And(hn::ShiftRight<8>(p1), kMask), hn::And(hn::ShiftRight<8>(p2), kMask), kWX, kNWX),
                              Lerp7(hn::And(hn::ShiftRight<8>(p3), kMask), hn::And(hn::ShiftRight<8>(p4), kMask), kWX, kNWX),
                              kWY, kNWY);
        hn::StoreU(hn::Or(hn::ShiftLeft<8>(kAG), kRB), d, out + i);
    });
    uDrwRows::RotBilinearRow<ARGB32>(src, pitch, v, u, av, au, clamp, iDone, n, out);
}

// MixBilinear of gathered 2x2 blocks of 16-bit pixels: one 32-bit load a row gives a pixel and
// its right neighbour (both inside the clamped rectangle); each channel is mixed along x on both
// rows, then along y, and packed; the channels and weights are the format's own (Own16).
template <class TLanes>
void RotBilinear16(const uB_UShort* src, size_t pitch, uB_Int v, uB_Int u, uB_Int av, uB_Int au, const uB_Int* clamp,
                   uB_Int n, uB_UShort* out)
{
    const D32 d;
    const DI32 di;
    const uint32_t* puiBase = reinterpret_cast<const uint32_t*>(src);
    const V32 kLow = hn::Set(d, 0xFFFFu), kByte = hn::Set(d, 0xFFu);
    const auto kPitch = hn::Set(di, static_cast<int32_t>(pitch));
    const uB_Int iDone = WalkRotLanes(v, u, av, au, clamp, n, [&](uB_Int i, hn::Vec<DI32> vc, hn::Vec<DI32> uc) {
        // Byte offsets: row * pitch + column * 2.
        const auto kOffset = hn::Add(hn::Mul(hn::ShiftRight<16>(uc), kPitch), hn::ShiftLeft<1>(hn::ShiftRight<16>(vc)));
        const V32 kTop = hn::GatherOffset(d, puiBase, kOffset);
        const V32 kBottom = hn::GatherOffset(d, puiBase, hn::Add(kOffset, kPitch));
        const V32 wx = TLanes::Weight(hn::And(hn::ShiftRight<8>(hn::BitCast(d, vc)), kByte));
        const V32 wy = TLanes::Weight(hn::And(hn::ShiftRight<8>(hn::BitCast(d, uc)), kByte));
        V32 r1, g1, b1, r2, g2, b2, r3, g3, b3, r4, g4, b4;
        TLanes::Unpack(hn::And(kTop, kLow), r1, g1, b1);
        TLanes::Unpack(hn::ShiftRight<16>(kTop), r2, g2, b2);
        TLanes::Unpack(hn::And(kBottom, kLow), r3, g3, b3);
        TLanes::Unpack(hn::ShiftRight<16>(kBottom), r4, g4, b4);
        const V32 r = Lerp8(Lerp8(r1, r2, wx), Lerp8(r3, r4, wx), wy);
        const V32 g = Lerp8(Lerp8(g1, g2, wx), Lerp8(g3, g4, wx), wy);
        const V32 b = Lerp8(Lerp8(b1, b2, wx), Lerp8(b3, b4, wx), wy);
        Store16(d, TLanes::Pack(r, g, b), out + i);
    });
    uDrwRows::RotBilinearRow<typename TLanes::Access>(src, pitch, v, u, av, au, clamp, iDone, n, out);
}

// 8-bit lanes widened to 16: the A8 loops below work in them.
typedef hn::ScalableTag<uint16_t> D16A;
typedef hn::Rebind<uint8_t, D16A> D8A;
typedef hn::Rebind<int16_t, D16A> DI16A;

HWY_INLINE void StoreBytes(V16 v, uB_UByte* p)
{
    hn::StoreU(hn::DemoteTo(D8A(), hn::BitCast(DI16A(), v)), D8A(), p);
}

// Per byte d and coverage c: the grey of d moved toward the colour by c / 256 per channel, the
// colour itself at c = 255. Weight 256 there gives the colour exactly: (d * 0 + x * 256) >> 8 = x.
void Coverage8To8Row(uB_UByte* pd, const uB_UByte* pc, size_t n, uB_UInt col, uB_UByte ubAlpha)
{
    const D16A d;
    const size_t N = hn::Lanes(d);
    const V16 g = hn::Set(d, ubAlpha);
    const V16 kR = hn::Set(d, static_cast<uint16_t>((col >> 16) & 0xFF));
    const V16 kG = hn::Set(d, static_cast<uint16_t>((col >> 8) & 0xFF));
    const V16 kB = hn::Set(d, static_cast<uint16_t>(col & 0xFF));
    size_t i = 0;
    for (; i + N <= n; i += N)
    {
        V16 c = hn::PromoteTo(d, hn::LoadU(D8A(), pc + i));
        if (ubAlpha != 255)
            c = MulDiv255(c, g);
        const V16 w = FullWeight(c);
        const V16 v = hn::PromoteTo(d, hn::LoadU(D8A(), pd + i));
        const V16 r = Lerp8(v, kR, w), gr = Lerp8(v, kG, w), b = Lerp8(v, kB, w);
        StoreBytes(hn::ShiftRight<2>(hn::Add(hn::Add(r, b), hn::Add(gr, gr))), pd + i);
    }
    uDrwRows::Coverage8To8Row(pd + i, pc + i, n - i, col, ubAlpha);
}

void MaskBlend8Row(uB_UByte* pd, const uB_UByte* ps, const uB_UByte* pm, size_t n, uB_UByte ubAlpha)
{
    const D16A d;
    const size_t N = hn::Lanes(d);
    const V16 g = hn::Set(d, ubAlpha);
    size_t i = 0;
    for (; i + N <= n; i += N)
    {
        V16 a = hn::PromoteTo(d, hn::LoadU(D8A(), pm + i));
        if (ubAlpha != 255)
            a = MulDiv255(a, g);
        StoreBytes(Lerp8(hn::PromoteTo(d, hn::LoadU(D8A(), pd + i)), hn::PromoteTo(d, hn::LoadU(D8A(), ps + i)), a),
                   pd + i);
    }
    uDrwRows::MaskBlend8Row(pd + i, ps + i, pm + i, n - i, ubAlpha);
}

// Bytes cannot be gathered; the horizontal pass, once per source row, stays a plain loop.
void BilinearH8(const uB_UByte* row, const uB_Int* col, const uB_UByte* frac, uB_Int iCount, uB_UInt* out)
{
    uDrwRows::BilinearH8Row(row, col, frac, 0, iCount, out);
}

// The vertical pass, once per destination pixel: (t * (256 - f) + b * f) >> 8 in 32-bit lanes.
void BilinearV8(const uB_UInt* top, const uB_UInt* bottom, uB_Int iCount, uB_UByte ubFracY, uB_UByte* out)
{
    const D32 d;
    const DI32 di;
    const hn::Rebind<uint8_t, D32> d8;
    const uB_Int N = static_cast<uB_Int>(hn::Lanes(d));
    const V32 kW = hn::Set(d, ubFracY), kNW = hn::Set(d, 256u - ubFracY);
    uB_Int i = 0;
    for (; i + N <= iCount; i += N)
    {
        const V32 v = hn::ShiftRight<8>(hn::Add(hn::Mul(hn::LoadU(d, top + i), kNW), hn::Mul(hn::LoadU(d, bottom + i), kW)));
        hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, v)), d8, out + i);
    }
    uDrwRows::BilinearV8Row(top, bottom, i, iCount, ubFracY, out);
}

// The horizontal pass of the 16-bit filter: 16-bit pixels cannot be gathered, and the pass runs
// once per source row, so it stays a plain loop.
template <class TAccess>
void BilinearH16(const uB_UShort* row, const uB_Int* col, const uB_UByte* frac, uB_Int n, uB_UInt* rb, uB_UInt* g)
{
    uDrwRows::BilinearH16Row<TAccess>(row, col, frac, 0, n, rb, g);
}
// The vertical pass, once per destination pixel: (t * (256 - w) + b * w) >> 8 per 16-bit half
// of the red/blue lanes (at most 65280) and per green lane, then packed by the format's lanes.
template <class TLanes>
void BilinearV16(const uB_UInt* rbT, const uB_UInt* gT, const uB_UInt* rbB, const uB_UInt* gB, uB_Int n,
                 uB_UByte ubFracY, uB_UShort* out)
{
    typedef typename TLanes::Access TAccess;
    const D32 d;
    const V32 kByte = hn::Set(d, 0xFFu);
    const uB_Int N = static_cast<uB_Int>(hn::Lanes(d));
    const uB_UInt w = uDrwRows::Weight16<TAccess>(ubFracY);
    const V32 kW = hn::Set(d, w), kNW = hn::Set(d, 256 - w);
    const V32 kW2 = Both(kW), kNW2 = Both(kNW);
    uB_Int i = 0;
    for (; i + N <= n; i += N)
    {
        const V32 rb = Shr16<8>(hn::Add(Mul16(hn::LoadU(d, rbT + i), kNW2), Mul16(hn::LoadU(d, rbB + i), kW2)));
        const V32 g = hn::ShiftRight<8>(hn::Add(hn::Mul(hn::LoadU(d, gT + i), kNW), hn::Mul(hn::LoadU(d, gB + i), kW)));
        Store16(d, TLanes::Pack(hn::ShiftRight<16>(rb), g, hn::And(rb, kByte)), out + i);
    }
    uDrwRows::BilinearV16Row<TAccess>(rbT, gT, rbB, gB, i, n, ubFracY, out);
}

// An alpha below its full value clears one of the alpha bits kTop of the pixel, so of the AND
// of all whole vectors; true when that happened, else ri is where the vectors ended.
template <class D>
bool AnyBelowTop(D d, const hn::TFromD<D>* p, size_t n, hn::TFromD<D> uiTop, size_t& ri)
{
    const size_t N = hn::Lanes(d);
    const auto kTop = hn::Set(d, uiTop);
    auto acc0 = kTop, acc1 = kTop;
    size_t i = 0;
    for (; i + 2 * N <= n; i += 2 * N)
    {
        acc0 = hn::And(acc0, hn::LoadU(d, p + i));
        acc1 = hn::And(acc1, hn::LoadU(d, p + i + N));
    }
    for (; i + N <= n; i += N)
        acc0 = hn::And(acc0, hn::LoadU(d, p + i));
    ri = i;
    return !hn::AllTrue(d, hn::Eq(hn::And(hn::And(acc0, acc1), kTop), kTop));
}
bool AnyTranslucentRow(const uB_UInt* p, size_t n)
{
    size_t i;
    return AnyBelowTop(D32(), p, n, 0xFF000000u, i) || uDrwRows::AnyTranslucentRow(p + i, n - i);
}

// The 8-bit channels of ARGB4444 pixels, one to a lane, widened.
template <class V>
struct Argb4444Lanes
{
    V a, r, g, b;
    static HWY_INLINE Argb4444Lanes Of(V p)
    {
        Argb4444Lanes k;
        k.a = Nibble<12>(p);
        Lanes4444::Unpack(p, k.r, k.g, k.b);
        return k;
    }
};
// c1 + floor((c2 - c1) * k / 128) per channel, k 7-bit, as (c1 * (128 - k) + c2 * k) >> 7.
template <class V>
HWY_INLINE V Lerp7x32(V c1, V c2, V k)
{
    return hn::ShiftRight<7>(hn::Add(hn::Mul(c1, hn::Sub(hn::Set(hn::DFromV<V>(), 128u), k)), hn::Mul(c2, k)));
}
// The colour of d moved toward c by k, with the 8-bit alpha uiA, narrowed to a pixel.
template <class V>
HWY_INLINE V Mix4444(const Argb4444Lanes<V>& d, const Argb4444Lanes<V>& c, V k, V uiA)
{
    return Lanes4444::Pack(Lerp7x32(d.r, c.r, k), Lerp7x32(d.g, c.g, k), Lerp7x32(d.b, c.b, k),
                           hn::ShiftLeft<8>(hn::And(uiA, hn::Set(hn::DFromV<V>(), 0xF0u))));
}
// MixLinearSrcAlpha: e = As (x) g, A = e + (255 - e) (x) Ad, weight (A == 255 ? e : g) >> 1.
template <class V>
HWY_INLINE V SrcAlpha4444(const Argb4444Lanes<V>& d, const Argb4444Lanes<V>& s, V g)
{
    const hn::DFromV<V> dd;
    const V e = MulDiv255(s.a, g);
    const V o = hn::Add(e, MulDiv255(d.a, hn::Sub(hn::Set(dd, 255u), e)));
    const V k = hn::ShiftRight<1>(hn::IfThenElse(hn::Eq(o, hn::Set(dd, 255u)), e, g));
    return Mix4444(d, s, k, o);
}

void SrcAlpha4444Row(uB_UShort* pd, const uB_UShort* ps, size_t n, uB_UByte ubAlpha)
{
    const size_t i = InVectors([&](auto d, size_t i) {
        typedef hn::Vec<decltype(d)> V;
        const V g = hn::Set(d, ubAlpha);
        for (const size_t N = hn::Lanes(d); i + N <= n; i += N)
        {
            const Argb4444Lanes<V> kd = Argb4444Lanes<V>::Of(Load16(d, pd + i));
            Store16(d, SrcAlpha4444(kd, Argb4444Lanes<V>::Of(Load16(d, ps + i)), g), pd + i);
        }
        return i;
    });
    uDrwRows::SrcAlpha4444Row(pd + i, ps + i, n - i, ubAlpha);
}

void SrcAlphaConst4444Row(uB_UShort* pd, size_t n, uB_UInt c, uB_UByte ubAlpha)
{
    const D32 d;
    const size_t N = hn::Lanes(d);
    const V32 g = hn::Set(d, ubAlpha);
    const Argb4444Lanes<V32> s = Argb4444Lanes<V32>::Of(hn::Set(d, c & 0xFFFFu));
    size_t i = 0;
    for (; i + N <= n; i += N)
        Store16(d, SrcAlpha4444(Argb4444Lanes<V32>::Of(Load16(d, pd + i)), s, g), pd + i);
    uDrwRows::SrcAlphaConst4444Row(pd + i, n - i, c, ubAlpha);
}

// MixLinear toward the source's colour as its high nibbles: weight a >> 1, alpha a + (255 - a) (x) Ad.
void MaskBlend4444Row(uB_UShort* pd, const uB_UInt* ps, const uB_UInt* pm, size_t n, uB_UByte ubAlpha)
{
    const size_t i = InVectors([&](auto d, size_t i) {
        typedef hn::Vec<decltype(d)> V;
        const V g = hn::Set(d, ubAlpha), k255 = hn::Set(d, 255u);
        for (const size_t N = hn::Lanes(d); i + N <= n; i += N)
        {
            V a = hn::ShiftRight<24>(hn::LoadU(d, pm + i));
            if (ubAlpha != 255)
                a = MulDiv255(a, g);
            const V vs = hn::LoadU(d, ps + i);
            const Argb4444Lanes<V> s{a, Nibble<20>(vs), Nibble<12>(vs), Nibble<4>(vs)};
            const Argb4444Lanes<V> kd = Argb4444Lanes<V>::Of(Load16(d, pd + i));
            Store16(d, Mix4444(kd, s, hn::ShiftRight<1>(a), hn::Add(a, MulDiv255(kd.a, hn::Sub(k255, a)))), pd + i);
        }
        return i;
    });
    uDrwRows::MaskBlend4444Row(pd + i, ps + i, pm + i, n - i, ubAlpha);
}

// The horizontal pass reads 16-bit pixels that cannot be gathered and runs once per source row:
// a plain loop.
void BilinearH4444(const uB_UShort* row, const uB_Int* col, const uB_UByte* frac, uB_Int n, uB_UInt* rb, uB_UInt* ag)
{
    uDrwRows::BilinearH4444Row(row, col, frac, 0, n, rb, ag);
}
// The vertical pass: both halves by the 7-bit weight in 16-bit lanes (at most 32640), packed.
void BilinearV4444(const uB_UInt* rbT, const uB_UInt* agT, const uB_UInt* rbB, const uB_UInt* agB, uB_Int n,
                   uB_UByte ubFracY, uB_UShort* out)
{
    const D32 d;
    const uB_Int N = static_cast<uB_Int>(hn::Lanes(d));
    const uB_UInt w = static_cast<uB_UInt>(ubFracY) >> 1;
    const V32 kW = Both(hn::Set(d, w)), kNW = Both(hn::Set(d, 128u - w)), kLanes = hn::Set(d, 0x00FF00FFu);
    uB_Int i = 0;
    for (; i + N <= n; i += N)
    {
        const V32 rb = hn::And(Shr16<7>(hn::Add(Mul16(hn::LoadU(d, rbT + i), kNW), Mul16(hn::LoadU(d, rbB + i), kW))), kLanes);
        const V32 ag = hn::And(Shr16<7>(hn::Add(Mul16(hn::LoadU(d, agT + i), kNW), Mul16(hn::LoadU(d, agB + i), kW))), kLanes);
        const V32 kTop = hn::ShiftLeft<8>(hn::And(hn::ShiftRight<16>(ag), hn::Set(d, 0xF0u)));
        const V32 kByte = hn::Set(d, 0xFFu);
        Store16(d, Lanes4444::Pack(hn::ShiftRight<16>(rb), hn::And(ag, kByte), hn::And(rb, kByte), kTop), out + i);
    }
    uDrwRows::BilinearV4444Row(rbT, agT, rbB, agB, i, n, ubFracY, out);
}

bool AnyTranslucent4444Row(const uB_UShort* p, size_t n)
{
    size_t i;
    return AnyBelowTop(D16(), p, n, static_cast<uint16_t>(0xF000u), i) || uDrwRows::AnyTranslucent4444Row(p + i, n - i);
}

// The mask values of N pixels, one to a lane.
template <class D>
HWY_INLINE hn::Vec<D> MaskAlphaLanes(D d, const uB_UInt* p)
{
    return hn::ShiftRight<24>(hn::LoadU(d, p));
}
template <class D>
HWY_INLINE hn::Vec<D> MaskAlphaLanes(D d, const uB_UByte* p)
{
    return hn::PromoteTo(d, hn::LoadU(hn::Rebind<uint8_t, D>(), p));
}
// The alpha-mask blit of a 32-bit image into a 16-bit format at full global alpha, in the
// format's lanes: each channel mixed by Mix8 with the weight a, where a = 255 weighs by 256 and
// gives the source's channels themselves, as uDrwBlit_MixLinear does there. Vectors whose mask
// is 0 throughout are left alone, and so is every lane of mask 0 (RGB555 keeps its bit 15).
template <class TLanes, class TMask>
void MaskRGB16Row(uB_UShort* pd, const uB_UInt* ps, const TMask* pm, size_t n)
{
    const size_t i = InVectors([&](auto d, size_t i) {
        typedef hn::Vec<decltype(d)> V;
        const V k256 = hn::Set(d, 256u), kByte = hn::Set(d, 0xFFu);
        for (const size_t N = hn::Lanes(d); i + N <= n; i += N)
        {
            const V a = MaskAlphaLanes(d, pm + i);
            const auto kNone = hn::Eq(a, hn::Zero(d));
            if (hn::AllTrue(d, kNone))
                continue;
            const V kOld = Load16(d, pd + i);
            V r, g, b;
            TLanes::Unpack(kOld, r, g, b);
            const V s = hn::LoadU(d, ps + i);
            const V w = FullWeight(a), nw = hn::Sub(k256, w);
            const V px = TLanes::Pack(Mix8(r, nw, Mul16(hn::And(hn::ShiftRight<16>(s), kByte), w)),
                                      Mix8(g, nw, Mul16(hn::And(hn::ShiftRight<8>(s), kByte), w)),
                                      Mix8(b, nw, Mul16(hn::And(s, kByte), w)));
            Store16(d, hn::IfThenElse(kNone, kOld, px), pd + i);
        }
        return i;
    });
    uDrwRows::MaskRGB16Row<typename TLanes::Access>(pd + i, ps + i, pm + i, n - i);
}

const uDrw_PixelRowFns* Table()
{
    static const uDrw_PixelRowFns kTable = WithMaskRGB16<&MaskRGB16Row<Lanes565, uB_UInt>,
                                                         &MaskRGB16Row<Lanes565, uB_UByte>,
                                                         &MaskRGB16Row<Lanes555, uB_UByte>>(With4444<&AnyTranslucent4444Row, &BlendConst16Row<Lanes4444>,
                                                    &Coverage16Row<Lanes4444>, &SrcAlpha4444Row,
                                                    &SrcAlphaConst4444Row, &MaskBlend4444Row>(
        RowSet<&Fill32Row, &BlendConst32Row<false>, &BlendConst8Row, &MaskBlend32Row<ARGB32>, &SrcAlpha32Row,
               &SrcAlphaConst32Row, &Coverage8Rect<false>, &AnyTranslucentRow, &Fill16Row,
               &BlendConst16Row<Lanes565>, &BlendConst16Row<Lanes555>, &Coverage16Row<Lanes565>,
               &Coverage16Row<Lanes555>, &BlendConst32Row<true>, &Coverage8Rect<true>, &MaskBlend32Row<RGB32>,
               &Coverage8To8Row, &MaskBlend8Row, &MixConst16Row<Own565>, &MixConst16Row<Own555>>(
            &BilinearH, &BilinearV, &RotBilinear, RotPasses16{&RotBilinear16<Own565>, &RotBilinear16<Own555>},
            BytePasses{&BilinearH8, &BilinearV8},
            Passes16{&BilinearH16<RGB565>, &BilinearV16<Lanes565>, &BilinearH16<RGB555>, &BilinearV16<Lanes555>},
            hwy::TargetName(HWY_TARGET)),
        &BilinearH4444, &BilinearV4444));
    return &kTable;
}
#endif
}  // namespace HWY_NAMESPACE
}  // namespace uDrwRows
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace uDrwRows
{
HWY_EXPORT(Table);
const uDrw_PixelRowFns* ChosenTable() { return HWY_DYNAMIC_DISPATCH(Table)(); }

namespace Ref
{
void BilinearH(const uB_UInt* row, const uB_Int* col, const uB_UByte* frac, uB_Int n, uB_UInt* rb, uB_UInt* ag)
{
    BilinearHRow(row, col, frac, 0, n, rb, ag);
}
void BilinearV(const uB_UInt* rbT, const uB_UInt* agT, const uB_UInt* rbB, const uB_UInt* agB, uB_Int n, uB_UByte fy,
               uB_UInt* out)
{
    BilinearVRow(rbT, agT, rbB, agB, 0, n, fy, out);
}
void RotBilinear(const uB_UInt* src, size_t pitch, uB_Int v, uB_Int u, uB_Int av, uB_Int au, const uB_Int* clamp,
                 uB_Int n, uB_UInt* out)
{
    RotBilinearRow<ARGB32>(src, pitch, v, u, av, au, clamp, 0, n, out);
}
template <class TAccess>
void RotBilinear16(const uB_UShort* src, size_t pitch, uB_Int v, uB_Int u, uB_Int av, uB_Int au, const uB_Int* clamp,
                   uB_Int n, uB_UShort* out)
{
    RotBilinearRow<TAccess>(src, pitch, v, u, av, au, clamp, 0, n, out);
}
void BilinearH8(const uB_UByte* row, const uB_Int* col, const uB_UByte* frac, uB_Int n, uB_UInt* out)
{
    BilinearH8Row(row, col, frac, 0, n, out);
}
void BilinearV8(const uB_UInt* top, const uB_UInt* bottom, uB_Int n, uB_UByte fy, uB_UByte* out)
{
    BilinearV8Row(top, bottom, 0, n, fy, out);
}
template <class TAccess>
void BilinearH16(const uB_UShort* row, const uB_Int* col, const uB_UByte* frac, uB_Int n, uB_UInt* rb, uB_UInt* g)
{
    BilinearH16Row<TAccess>(row, col, frac, 0, n, rb, g);
}
template <class TAccess>
void BilinearV16(const uB_UInt* rbT, const uB_UInt* gT, const uB_UInt* rbB, const uB_UInt* gB, uB_Int n, uB_UByte fy,
                 uB_UShort* out)
{
    BilinearV16Row<TAccess>(rbT, gT, rbB, gB, 0, n, fy, out);
}
void BilinearH4444(const uB_UShort* row, const uB_Int* col, const uB_UByte* frac, uB_Int n, uB_UInt* rb, uB_UInt* ag)
{
    BilinearH4444Row(row, col, frac, 0, n, rb, ag);
}
void BilinearV4444(const uB_UInt* rbT, const uB_UInt* agT, const uB_UInt* rbB, const uB_UInt* agB, uB_Int n,
                   uB_UByte fy, uB_UShort* out)
{
    BilinearV4444Row(rbT, agT, rbB, agB, 0, n, fy, out);
}
}  // namespace Ref
}  // namespace uDrwRows

std::atomic<const uDrw_PixelRowFns*> uDrw_PixelRows::ms_pkWide{nullptr};
const uDrw_PixelRowFns uDrw_PixelRows::ms_kNone = {};

const uDrw_PixelRowFns& uDrw_PixelRows::Reference()
{
    using namespace uDrwRows;
    static const uDrw_PixelRowFns kTable = WithMaskRGB16<&MaskRGB16Row<RGB565, uB_UInt>, &MaskRGB16Row<RGB565, uB_UByte>,
                                                         &MaskRGB16Row<RGB555, uB_UByte>>(With4444<&AnyTranslucent4444Row, &BlendConst16Row<ARGB4444>,
                                                    &Coverage16Row<ARGB4444>, &SrcAlpha4444Row, &SrcAlphaConst4444Row,
                                                    &MaskBlend4444Row>(
        RowSet<&Fill32Row, &BlendConst32Row<false>, &BlendConst8Row, &MaskBlend32Row<ARGB32>, &SrcAlpha32Row,
               &SrcAlphaConst32Row, &Coverage8Row<false>, &AnyTranslucentRow, &Fill16Row, &BlendConst16Row<RGB565>,
               &BlendConst16Row<RGB555>, &Coverage16Row<RGB565>, &Coverage16Row<RGB555>, &BlendConst32Row<true>,
               &Coverage8Row<true>, &MaskBlend32Row<RGB32>, &Coverage8To8Row, &MaskBlend8Row, &MixConst16Row<RGB565>,
               &MixConst16Row<RGB555>>(
            &Ref::BilinearH, &Ref::BilinearV, &Ref::RotBilinear,
            RotPasses16{&Ref::RotBilinear16<RGB565>, &Ref::RotBilinear16<RGB555>},
            BytePasses{&Ref::BilinearH8, &Ref::BilinearV8},
            Passes16{&Ref::BilinearH16<RGB565>, &Ref::BilinearV16<RGB565>, &Ref::BilinearH16<RGB555>,
                     &Ref::BilinearV16<RGB555>},
            "reference"),
        &Ref::BilinearH4444, &Ref::BilinearV4444));
    return kTable;
}

const uDrw_PixelRowFns* uDrw_PixelRows::Select()
{
    const uDrw_PixelRowFns* pk = uDrwRows::ChosenTable();
    ms_pkWide.store(pk != nullptr ? pk : &ms_kNone, std::memory_order_relaxed);
    return pk;
}
#endif
