// uDrw_SpanRender: the span and pixel writers of the line drawer, plain, anti-aliased and filtered, along either axis.
#ifndef UDRW_SPANRENDER_H
#define UDRW_SPANRENDER_H

#include "uDrw_Bitmap.h"
#include "uDrw_LineTables.h"
#include "uDrw_Math.h"
#include "uDrw_PixelA1_Access.h"
#include "uDrw_Vector2.h"
#include "uDrw_WideFill.h"

// All positions are 16.16. A V renderer serves x-major lines: it takes the major coordinate x
// and writes along y (IncY); an H renderer serves y-major lines and writes along x (IncX). The
// writers only address what the caller hands them: the unclipped forms trust the position,
// the clipped ones test every pixel. Coordinates are handled as unsigned 32-bit values where
// they are stepped, so that a wrap is no signed overflow.
namespace uDrw_SpanMath
{
// The pixel row or column holding v.
inline uB_Int Row(uB_Fixed v) { return v >> 16; }
inline uB_UInt Frac8(uB_Fixed v) { return (static_cast<uB_UInt>(v) >> 8) & 255u; }
inline uB_UInt Frac5(uB_Fixed v) { return (static_cast<uB_UInt>(v) >> 11) & 31u; }
inline uB_Fixed Add(uB_Fixed a, uB_Fixed b) { return uDrw_WrapAdd(a, b); }
inline uB_Fixed Sub(uB_Fixed a, uB_Fixed b)
{
    return static_cast<uB_Fixed>(static_cast<uB_UInt>(a) - static_cast<uB_UInt>(b));
}
// Coverage of a pixel at distance d inside a line end.
inline uB_UInt Cov(uB_Fixed d) { return d >= 65536 ? 255u : Frac8(d); }
// Coverage at distance d inside the start end and e inside the far end.
inline uB_UInt Cov2(uB_Fixed d, uB_Fixed e) { return d < 65536 ? Frac8(d) : Cov(e); }
inline uB_UInt Min(uB_UInt a, uB_UInt b) { return a < b ? a : b; }
// Distance of the first pixel of a span from fxDist at y1: single-precision product truncated.
inline uB_Fixed FirstDist(uB_Fixed fxDist, uB_Fixed y1, uB_Fixed fxClip, uB_Fixed fxDistInc)
{
    const uB_Value v = static_cast<uB_Value>(static_cast<uB_Int>(static_cast<uB_UInt>(y1) & 0xFFFFu) + fxClip) *
                       (static_cast<uB_Value>(fxDistInc) * (1.0f / 65536.0f));
    return Sub(fxDist, uDrw_TruncToInt(v));
}
}  // namespace uDrw_SpanMath

// The pixel of a line pattern's colour: ColorToPixel, unless a format reads pattern colours in
// its own way.
template <class A1>
struct uDrw_PatternPixel
{
    static typename A1::Pixel Of(uDrw_Color kColor) { return A1::ColorToPixel(kColor); }
};
// A pattern colour sets a bit by its low byte, as the 8-bit alpha surface stores that byte; a
// solid colour sets it when any bit is set. Declared here, so that every instance of the line
// drawer for the 1-bit format reads patterns alike, wherever it is instantiated.
template <>
struct uDrw_PatternPixel<uDrw_PixelA1_Access>
{
    static uDrw_PixelA1 Of(uDrw_Color kColor) { return (kColor & 0xFFu) != 0 ? 1 : 0; }
};

// Where the two-edge span writers take each pixel's colour from: one colour for the whole
// span, or the line pattern, whose coordinate starts from the first pixel's distance d0 along
// the line and moves on by fxTexInc per pixel.
template <class P1, class A1>
struct uDrw_SpanSource
{
    struct Solid
    {
        P1 px;
        P1 Next() const { return px; }
    };
    struct Pattern
    {
        const uDrw_Color* acl;
        uB_UInt t;
        uB_UInt inc;
        P1 Next()
        {
            const P1 p = uDrw_PatternPixel<A1>::Of(acl[(t >> 8) & 255u]);
            t += inc;
            return p;
        }
    };
    static Solid Make(uDrw_Color kColor, uB_Fixed) { return Solid{A1::ColorToPixel(kColor)}; }
    template <class PatternStyle>
    static Pattern Make(const PatternStyle* pkStyle, uB_Fixed d0)
    {
        const uB_Value v = static_cast<uB_Value>(d0) * (static_cast<uB_Value>(pkStyle->fxTexMul) * (1.0f / 65536.0f));
        return Pattern{pkStyle->aclColors, static_cast<uB_UInt>(uDrw_TruncToInt(v)) + static_cast<uB_UInt>(pkStyle->fxTex),
                       static_cast<uB_UInt>(pkStyle->fxTexInc)};
    }
};

// Addressing along one axis: the pixel of major coordinate iMaj and minor row iMin, and the
// step to the next minor row.
template <class A1, bool bVertical>
struct uDrw_SpanAxis
{
    typedef typename A1::Offset Offset;
    static Offset At(const uDrw_Bitmap* pBitmap, uB_Int iMaj, uB_Int iMin)
    {
        Offset o;
        if (bVertical)
            A1::GetOffset(pBitmap, iMaj, iMin, o);
        else
            A1::GetOffset(pBitmap, iMin, iMaj, o);
        return o;
    }
    static void Step(const uDrw_Bitmap* pBitmap, Offset& o)
    {
        if (bVertical)
            A1::IncY(pBitmap, o);
        else
            A1::IncX(pBitmap, o);
    }
    static uB_Value GetMajFromVector(const uDrw_Vector2& rkVector) { return bVertical ? rkVector.x : rkVector.y; }
    static uB_Value GetMinFromVector(const uDrw_Vector2& rkVector) { return bVertical ? rkVector.y : rkVector.x; }

    // Blends pxColor into the rows r .. r + n - 1 across major position x with the n weights
    // aubWeight, each row only within [row(min_Minor), row(max_Minor)] and all of them only when
    // row(x) lies within [row(min_Major), row(max_Major)].
    template <class P1, int n>
    static void BlendRowsClipped(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Int r, const uB_UByte (&aubWeight)[n],
                                 P1 pxColor, uB_Fixed max_Minor, uB_Fixed min_Minor, uB_Fixed max_Major,
                                 uB_Fixed min_Major)
    {
        const uB_Int iMaj = x >> 16;
        if (iMaj < (min_Major >> 16) || iMaj > (max_Major >> 16))
            return;
        const uB_Int iFirst = r > (min_Minor >> 16) ? r : (min_Minor >> 16);
        const uB_Int iLast = r + n - 1 < (max_Minor >> 16) ? r + n - 1 : (max_Minor >> 16);
        if (iFirst > iLast)
            return;
        Offset o = At(pBitmap, iMaj, iFirst);
        for (uB_Int i = iFirst; i <= iLast; ++i, Step(pBitmap, o))
            A1::BlendPixelSrcAlpha(o, pxColor, aubWeight[i - r]);
    }
};

// Hard-edged pixels and spans.
template <class P1, class P2, class Style, class A1, bool bVertical>
class uDrw_SpanRenderPlain : public uDrw_SpanAxis<A1, bVertical>
{
public:
    typedef uDrw_SpanAxis<A1, bVertical> Axis;
    static constexpr bool bAntiAliased = false;

    static void RenderPixel(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y, Style kStyle)
    {
        A1::PutPixel(Axis::At(pBitmap, x >> 16, y >> 16), A1::ColorToPixel(kStyle));
    }
    static void RenderPixel(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y, Style kStyle, uB_Fixed max_Minor,
                            uB_Fixed min_Minor, uB_Fixed max_Major, uB_Fixed min_Major)
    {
        const uB_Int iMaj = x >> 16, iMin = y >> 16;
        if (iMaj < (min_Major >> 16) || iMaj > (max_Major >> 16) || iMin < (min_Minor >> 16) ||
            iMin > (max_Minor >> 16))
            return;
        RenderPixel(pBitmap, x, y, kStyle);
    }
    static void RenderSpan(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, Style kStyle)
    {
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 < r1)
            return;
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        const P1 px = A1::ColorToPixel(kStyle);
        if (!bVertical)
        {
            A1::PutSpan(o, px, r2 - r1 + 1);
            return;
        }
        for (uB_Int r = r1; r <= r2; ++r, Axis::Step(pBitmap, o))
            A1::PutPixel(o, px);
    }
    static void RenderSpanEdge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                               uB_Fixed fxDistInc, Style kStyle)
    {
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 < r1)
            return;
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        const P1 px = A1::ColorToPixel(kStyle);
        uB_Fixed d = uDrw_SpanMath::FirstDist(fxDist, y1, 0, fxDistInc);
        for (uB_Int r = r1; r <= r2; ++r, Axis::Step(pBitmap, o), d = uDrw_SpanMath::Add(d, fxDistInc))
            if (d > 0)
                A1::PutPixel(o, px);
    }
    static void RenderSpan2Edge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                                uB_Fixed fxDistInc, uB_Fixed fxDist2, uB_Fixed fxClip, Style kStyle)
    {
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 < r1)
            return;
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        uB_Fixed d = uDrw_SpanMath::FirstDist(fxDist, y1, fxClip, fxDistInc);
        auto src = uDrw_SpanSource<P1, A1>::Make(kStyle, d);
        for (uB_Int r = r1; r <= r2; ++r, Axis::Step(pBitmap, o), d = uDrw_SpanMath::Add(d, fxDistInc))
        {
            const P1 px = src.Next();
            if (d > 0 && d <= fxDist2)
                A1::PutPixel(o, px);
        }
    }
    // The same span with each pixel in its pattern colour; kStyle is the line's pattern style.
    static void RenderSpanPattern2Edge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                                       uB_Fixed fxDistInc, uB_Fixed fxDist2, uB_Fixed fxClip, Style kStyle)
    {
        RenderSpan2Edge(pBitmap, x, y1, y2, fxDist, fxDistInc, fxDist2, fxClip, kStyle);
    }
    // Every pixel of the span blended with one weight; for H renderers x is the row and the
    // span runs from x1 to x2 along it.
    static void RenderSpanAlpha(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, Style kStyle,
                                uB_UByte ubAlpha)
    {
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 < r1)
            return;
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        const P1 px = A1::ColorToPixel(kStyle);
        // Along a row, a format with wide loops takes the whole span at once.
        if (!bVertical && uDrw_WideSrcAlphaSpan<A1>::Run(o, r2 - r1 + 1, px, ubAlpha))
            return;
        for (uB_Int r = r1; r <= r2; ++r, Axis::Step(pBitmap, o))
            A1::BlendPixelSrcAlpha(o, px, ubAlpha);
    }
    // RenderSpanAlpha of the same span in iRows rows from row x on (H renderers): a format with
    // wide loops takes them as one rectangle, so that the rows of a translucent rectangle cost
    // one call.
    static void RenderSpansAlpha(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Int iRows, uB_Fixed y1, uB_Fixed y2,
                                 Style kStyle, uB_UByte ubAlpha)
    {
        static_assert(!bVertical, "rows of spans are horizontal");
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 < r1)
            return;
        if (uDrw_WideSrcAlphaSpan<A1>::Run(Axis::At(pBitmap, x >> 16, r1), pBitmap->m_uiPitch, r2 - r1 + 1, iRows,
                                           A1::ColorToPixel(kStyle), ubAlpha))
            return;
        for (uB_Int i = 0; i < iRows; ++i)
            RenderSpanAlpha(pBitmap, x + i * 65536, y1, y2, kStyle, ubAlpha);
    }
};

// Two pixels across a line, and spans whose end pixels are weighted by their coverage.
template <class P1, class P2, class Style, class A1, bool bVertical>
class uDrw_SpanRenderAA : public uDrw_SpanAxis<A1, bVertical>
{
public:
    typedef uDrw_SpanAxis<A1, bVertical> Axis;
    static constexpr bool bAntiAliased = true;

    static void RenderPixel(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y, Style kStyle)
    {
        const uB_UInt f = uDrw_SpanMath::Frac8(y);
        const P1 px = A1::ColorToPixel(kStyle);
        P2 o = Axis::At(pBitmap, x >> 16, y >> 16);
        A1::BlendPixelSrcAlpha(o, px, static_cast<uB_UByte>(255u - f));
        Axis::Step(pBitmap, o);
        A1::BlendPixelSrcAlpha(o, px, static_cast<uB_UByte>(f));
    }
    // Each of the two rows is written only when it lies within [row(min_Minor), row(max_Minor)].
    static void RenderPixel(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y, Style kStyle, uB_Fixed max_Minor,
                            uB_Fixed min_Minor, uB_Fixed max_Major, uB_Fixed min_Major)
    {
        const uB_UInt f = uDrw_SpanMath::Frac8(y);
        const uB_UByte aubWeight[2] = {static_cast<uB_UByte>(255u - f), static_cast<uB_UByte>(f)};
        Axis::BlendRowsClipped(pBitmap, x, y >> 16, aubWeight, A1::ColorToPixel(kStyle), max_Minor, min_Minor,
                               max_Major, min_Major);
    }
    // Row r of a two-edge span from r1 to r2, at distance d from the start end and fxDist2 - d
    // from the far end: blended with its coverage, unless it lies beyond either end.
    static void Blend2Edge(P2 o, P1 px, uB_Int r, uB_Int r1, uB_Int r2, uB_Fixed y1, uB_UInt f2, uB_Fixed d,
                           uB_Fixed fxDist2)
    {
        using namespace uDrw_SpanMath;
        const uB_Fixed e = Sub(fxDist2, d);
        if (d <= 0 || e < 0)
            return;
        uB_UInt a = Cov2(d, e);
        if (r == r1)
            a = uDrw_SpanMath::Min(a, 255u - Frac8(y1));
        else if (r == r2)
            a = uDrw_SpanMath::Min(a, f2);
        A1::BlendPixelSrcAlpha(o, px, static_cast<uB_UByte>(a));
    }

    // Nothing when both ends lie in one row; the inner rows are stored, not blended.
    static void RenderSpan(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, Style kStyle)
    {
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 <= r1)
            return;
        const P1 px = A1::ColorToPixel(kStyle);
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        A1::BlendPixelSrcAlpha(o, px, static_cast<uB_UByte>(255u - uDrw_SpanMath::Frac8(y1)));
        Axis::Step(pBitmap, o);
        for (uB_Int r = r1 + 1; r < r2; ++r, Axis::Step(pBitmap, o))
            A1::PutPixel(o, px);
        A1::BlendPixelSrcAlpha(o, px, static_cast<uB_UByte>(uDrw_SpanMath::Frac8(y2)));
    }
    static void RenderSpanEdge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                               uB_Fixed fxDistInc, Style kStyle)
    {
        using namespace uDrw_SpanMath;
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 <= r1)
            return;
        const P1 px = A1::ColorToPixel(kStyle);
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        uB_Fixed d = FirstDist(fxDist, y1, 0, fxDistInc);
        for (uB_Int r = r1; r <= r2; ++r, Axis::Step(pBitmap, o), d = Add(d, fxDistInc))
        {
            if (d <= 0)
                continue;
            uB_UInt a = Cov(d);
            if (r == r1)
                a = uDrw_SpanMath::Min(a, 255u - Frac8(y1));
            else if (r == r2)
                a = uDrw_SpanMath::Min(a, Frac8(y2));
            A1::BlendPixelSrcAlpha(o, px, static_cast<uB_UByte>(a));
        }
    }
    static void RenderSpan2Edge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                                uB_Fixed fxDistInc, uB_Fixed fxDist2, uB_Fixed fxClip, Style kStyle)
    {
        using namespace uDrw_SpanMath;
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 <= r1)
            return;
        const uB_UInt f2 = Frac8(y2);
        // The last row only when y2 reaches into it.
        const uB_Int iLast = f2 != 0 ? r2 : r2 - 1;
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        uB_Fixed d = FirstDist(fxDist, y1, fxClip, fxDistInc);
        auto src = uDrw_SpanSource<P1, A1>::Make(kStyle, d);
        for (uB_Int r = r1; r <= iLast; ++r, Axis::Step(pBitmap, o), d = Add(d, fxDistInc))
            Blend2Edge(o, src.Next(), r, r1, r2, y1, f2, d, fxDist2);
    }
    static void RenderSpanPattern2Edge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                                       uB_Fixed fxDistInc, uB_Fixed fxDist2, uB_Fixed fxClip, Style kStyle)
    {
        RenderSpan2Edge(pBitmap, x, y1, y2, fxDist, fxDistInc, fxDist2, fxClip, kStyle);
    }
    // Clipped per pixel: the major row within [row(min_Major), row(max_Major)], and the pixel
    // of row r1 + k only when min_Minor <= y1 + k * 65536 < max_Minor (the exact position).
    static void RenderSpan2Edge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                                uB_Fixed fxDistInc, uB_Fixed fxDist2, uB_Fixed fxClip, Style kStyle,
                                uB_Fixed max_Minor, uB_Fixed min_Minor, uB_Fixed max_Major, uB_Fixed min_Major)
    {
        using namespace uDrw_SpanMath;
        (void)fxClip;
        const uB_Int iMaj = x >> 16;
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 <= r1 || iMaj < (min_Major >> 16) || iMaj > (max_Major >> 16))
            return;
        const uB_UInt f2 = Frac8(y2);
        const uB_Int iLast = f2 != 0 ? r2 : r2 - 1;
        uB_Fixed d = FirstDist(fxDist, y1, 0, fxDistInc);
        auto src = uDrw_SpanSource<P1, A1>::Make(kStyle, d);
        // 64-bit positions: y1 + k * 65536 is compared exactly, without wrapping.
        long long llPos = y1;
        bool bHaveOffset = false;
        P2 o{};
        for (uB_Int r = r1; r <= iLast; ++r, d = Add(d, fxDistInc), llPos += 65536)
        {
            const P1 px = src.Next();
            if (bHaveOffset)
                Axis::Step(pBitmap, o);
            if (llPos < min_Minor || llPos >= max_Minor)
                continue;
            if (!bHaveOffset)
            {
                o = Axis::At(pBitmap, iMaj, r);
                bHaveOffset = true;
            }
            Blend2Edge(o, px, r, r1, r2, y1, f2, d, fxDist2);
        }
    }
    static void RenderSpanPattern2Edge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                                       uB_Fixed fxDistInc, uB_Fixed fxDist2, uB_Fixed fxClip, Style kStyle,
                                       uB_Fixed max_Minor, uB_Fixed min_Minor, uB_Fixed max_Major, uB_Fixed min_Major)
    {
        RenderSpan2Edge(pBitmap, x, y1, y2, fxDist, fxDistInc, fxDist2, fxClip, kStyle, max_Minor, min_Minor,
                        max_Major, min_Major);
    }
};

// Four pixels across a line and spans with two filtered pixels at each end, weighted by the
// line filter. The two-edge spans are the anti-aliased ones.
template <class P1, class P2, class Style, class A1, bool bVertical>
class uDrw_SpanRenderHQAA : public uDrw_SpanRenderAA<P1, P2, Style, A1, bVertical>
{
public:
    typedef uDrw_SpanAxis<A1, bVertical> Axis;

    // The caller has moved y up by 1.45 pixels; rows r .. r + 3 get F[32 + f], F[f],
    // F[32 - f] and F[64 - f] with f the top five bits of y's fraction.
    static void RenderPixel(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y, Style kStyle)
    {
        const uB_UInt f = uDrw_SpanMath::Frac5(y);
        const P1 px = A1::ColorToPixel(kStyle);
        P2 o = Axis::At(pBitmap, x >> 16, y >> 16);
        A1::BlendPixelSrcAlpha(o, px, g_uDrw_ubFilter[32 + f]);
        Axis::Step(pBitmap, o);
        A1::BlendPixelSrcAlpha(o, px, g_uDrw_ubFilter[f]);
        Axis::Step(pBitmap, o);
        A1::BlendPixelSrcAlpha(o, px, g_uDrw_ubFilter[32 - f]);
        Axis::Step(pBitmap, o);
        A1::BlendPixelSrcAlpha(o, px, g_uDrw_ubFilter[64 - f]);
    }
    // Each of the four rows only within [row(min_Minor), row(max_Minor)].
    static void RenderPixel(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y, Style kStyle, uB_Fixed max_Minor,
                            uB_Fixed min_Minor, uB_Fixed max_Major, uB_Fixed min_Major)
    {
        const uB_UInt f = uDrw_SpanMath::Frac5(y);
        const uB_UByte aubWeight[4] = {g_uDrw_ubFilter[32 + f], g_uDrw_ubFilter[f], g_uDrw_ubFilter[32 - f],
                                       g_uDrw_ubFilter[64 - f]};
        Axis::BlendRowsClipped(pBitmap, x, y >> 16, aubWeight, A1::ColorToPixel(kStyle), max_Minor, min_Minor,
                               max_Major, min_Major);
    }
    // The filtered start reaches one row past r1, the filtered end one row past row(y2).
    static void RenderSpan(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, Style kStyle)
    {
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 < r1)
            return;
        const uB_UInt f = uDrw_SpanMath::Frac5(y1);
        const uB_UInt g = (255u - uDrw_SpanMath::Frac8(y2)) >> 3;
        const P1 px = A1::ColorToPixel(kStyle);
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        A1::BlendPixelSrcAlpha(o, px, g_uDrw_ubFilter[32 + f]);
        if (r2 < r1 + 1)
            return;
        Axis::Step(pBitmap, o);
        A1::BlendPixelSrcAlpha(o, px, g_uDrw_ubFilter[f]);
        if (r2 < r1 + 2)
            return;
        Axis::Step(pBitmap, o);
        for (uB_Int r = r1 + 2; r < r2; ++r, Axis::Step(pBitmap, o))
            A1::PutPixel(o, px);
        A1::BlendPixelSrcAlpha(o, px, g_uDrw_ubFilter[g]);
        Axis::Step(pBitmap, o);
        A1::BlendPixelSrcAlpha(o, px, g_uDrw_ubFilter[g + 32]);
    }
    static void RenderSpanEdge(uDrw_Bitmap* pBitmap, uB_Fixed x, uB_Fixed y1, uB_Fixed y2, uB_Fixed fxDist,
                               uB_Fixed fxDistInc, Style kStyle)
    {
        using namespace uDrw_SpanMath;
        const uB_Int r1 = y1 >> 16, r2 = y2 >> 16;
        if (r2 < r1)
            return;
        const uB_UInt f = Frac5(y1);
        const uB_UInt g = (255u - Frac8(y2)) >> 3;
        const P1 px = A1::ColorToPixel(kStyle);
        // Rows r1 and r1 + 1 always; r2 and r2 + 1 with the filtered end once r2 >= r1 + 2.
        const uB_Int iLast = r2 >= r1 + 2 ? r2 + 1 : r1 + 1;
        P2 o = Axis::At(pBitmap, x >> 16, r1);
        uB_Fixed d = FirstDist(fxDist, y1, 0, fxDistInc);
        for (uB_Int r = r1; r <= iLast; ++r, Axis::Step(pBitmap, o), d = Add(d, fxDistInc))
        {
            if (d <= 0)
                continue;
            uB_UInt a = Cov(d);
            if (r == r1)
                a = uDrw_SpanMath::Min(a, g_uDrw_ubFilter[32 + f]);
            else if (r == r1 + 1)
                a = uDrw_SpanMath::Min(a, g_uDrw_ubFilter[f]);
            else if (r == r2)
                a = uDrw_SpanMath::Min(a, g_uDrw_ubFilter[g]);
            else if (r == r2 + 1)
                a = uDrw_SpanMath::Min(a, g_uDrw_ubFilter[g + 32]);
            A1::BlendPixelSrcAlpha(o, px, static_cast<uB_UByte>(a));
        }
    }
};

template <class P1, class P2, class Style, class A1>
class uDrw_VSpanRender : public uDrw_SpanRenderPlain<P1, P2, Style, A1, true>
{
};
template <class P1, class P2, class Style, class A1>
class uDrw_HSpanRender : public uDrw_SpanRenderPlain<P1, P2, Style, A1, false>
{
};
template <class P1, class P2, class Style, class A1>
class uDrw_VSpanRender_AA : public uDrw_SpanRenderAA<P1, P2, Style, A1, true>
{
};
template <class P1, class P2, class Style, class A1>
class uDrw_HSpanRender_AA : public uDrw_SpanRenderAA<P1, P2, Style, A1, false>
{
};
template <class P1, class P2, class Style, class A1>
class uDrw_VSpanRender_HQAA : public uDrw_SpanRenderHQAA<P1, P2, Style, A1, true>
{
};
template <class P1, class P2, class Style, class A1>
class uDrw_HSpanRender_HQAA : public uDrw_SpanRenderHQAA<P1, P2, Style, A1, false>
{
};

#endif
