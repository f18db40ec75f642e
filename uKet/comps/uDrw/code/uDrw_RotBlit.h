// uDrw_RotBlit: rotated and scaled blit loops (scan between the outline edges, five variants), written once over the pixel accesses.
#ifndef UDRW_ROTBLIT_H
#define UDRW_ROTBLIT_H

#include "uDrw_Bitmap.h"
#include "uDrw_Math.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_PixelRows.h"
#include "uDrw_RotBlitParam.h"
#include "uDrw_StretchBlit.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// The geometry arguments of a rotated blit, as the surface operations take them.
struct uDrw_RotBlitGeometry
{
    uB_UInt uiWidth, uiHeight, uiSrcX, uiSrcY;
    uB_Value vDstX, vDstY, vAngle;
    uB_Flag ulFlags;
    uB_Value vStretchX, vStretchY, vRotPosX, vRotPosY;

    // Whether samples are filtered: the flag, and a rectangle of at least 2 x 2 that has a
    // neighbourhood to filter.
    bool IsFiltered() const
    {
        return (ulFlags & uDrw_Bitmap::BLIT_BILINEAR) != 0 && uiWidth > 1 && uiHeight > 1;
    }
    // Whether the rectangle lies inside a bitmap that has pixels.
    bool FitsIn(const uDrw_Bitmap* pkBitmap) const
    {
        return pkBitmap != nullptr && pkBitmap->m_pkData != nullptr &&
               static_cast<uint64_t>(uiSrcX) + uiWidth <= pkBitmap->m_uiWidth &&
               static_cast<uint64_t>(uiSrcY) + uiHeight <= pkBitmap->m_uiHeight;
    }
};

// The filtered sample of a source: its access's Blend4. An RGB32 image mixes its top bytes like
// ARGB32 does, so that filtered rows hand on the same top byte that nearest rows copy (the RGB32
// mix itself leaves it 0; red, green and blue come out the same).
template <class TSrcAccess>
struct uDrw_RotFilteredSample
{
    static typename TSrcAccess::Pixel Get(const uDrw_Bitmap* pkSrc, typename TSrcAccess::Offset kOffset,
                                          uB_UByte ubFracV, uB_UByte ubFracU)
    {
        return TSrcAccess::Blend4(pkSrc, kOffset, ubFracV, ubFracU);
    }
};
template <>
struct uDrw_RotFilteredSample<uDrw_PixelRGB32_Access>
{
    static uDrw_PixelRGB32 Get(const uDrw_Bitmap* pkSrc, uDrw_OffsetRGB32 kOffset, uB_UByte ubFracV, uB_UByte ubFracU)
    {
        return uDrw_PixelARGB32_Access::Blend4(pkSrc, kOffset, ubFracV, ubFracU);
    }
};

// The sample of source access TSrcAccess at (v, u) (v the column, u the row coordinate, 16.16):
// the pixel under it, or filtered its 2x2 neighbourhood by the 8-bit fractions.
template <class TSrcAccess, bool tpl_bFiltered>
typename TSrcAccess::Pixel uDrw_RotSample(const uDrw_Bitmap* pkSrc, uB_Fixed v, uB_Fixed u)
{
    typename TSrcAccess::Offset kOffset;
    TSrcAccess::GetOffset(pkSrc, v >> 16, u >> 16, kOffset);
    if (tpl_bFiltered)
        return uDrw_RotFilteredSample<TSrcAccess>::Get(pkSrc, kOffset, static_cast<uB_UByte>(v >> 8),
                                                       static_cast<uB_UByte>(u >> 8));
    return TSrcAccess::GetPixel(kOffset);
}

// Whether a pixel operation of the scan writes the plain filtered sample of its source, as the
// wide loops of its destination format compute it (uDrw_RotWideRows), stored at global alpha 255
// and by BlendPixelSrcAlpha below. Such an operation says so with cbWideBilinear and has pkSrc
// and ubAlpha.
template <class TOp, class = void>
struct uDrw_RotWideBilinear
{
    static const bool cbAvailable = false;
};
template <class TOp>
struct uDrw_RotWideBilinear<TOp, typename std::enable_if<TOp::cbWideBilinear>::type>
{
    static const bool cbAvailable = true;
};

// The wide filtered samples a destination format takes, and how a run of them is written.
// ARGB32: the ARGB32 mix of 32-bit sources, stored, or over the destination by its own alpha.
template <class TDstAccess>
struct uDrw_RotWideRows;
template <>
struct uDrw_RotWideRows<uDrw_PixelARGB32_Access>
{
    typedef uB_UInt Sample;
    static void Samples(const uDrw_PixelRowFns& k, const uDrw_Bitmap* pkSrc, uB_Fixed v, uB_Fixed u, uB_Fixed av,
                        uB_Fixed au, const uB_Fixed* piClamp, uB_Int n, Sample* pOut)
    {
        k.pfnRotBilinear(static_cast<const uB_UInt*>(pkSrc->m_pkData), pkSrc->m_uiPitch, v, u, av, au, piClamp, n, pOut);
    }
    template <bool tpl_bOpaque>
    static void Write(const uDrw_PixelRowFns& k, uB_UInt* pDst, Sample* pSamples, uB_Int n, uB_UByte ubAlpha)
    {
        if (tpl_bOpaque)
            std::memcpy(pDst, pSamples, static_cast<size_t>(n) * sizeof(Sample));
        else
            k.pfnSrcAlpha32(pDst, 0, pSamples, 0, n, 1, ubAlpha);
    }
};
// RGB32: the same samples, whose colour is the RGB32 mix's, with the top byte cleared; below
// global alpha 255 mixed by it alone (each sample its own mask of alpha 255).
template <>
struct uDrw_RotWideRows<uDrw_PixelRGB32_Access>
{
    typedef uB_UInt Sample;
    static void Samples(const uDrw_PixelRowFns& k, const uDrw_Bitmap* pkSrc, uB_Fixed v, uB_Fixed u, uB_Fixed av,
                        uB_Fixed au, const uB_Fixed* piClamp, uB_Int n, Sample* pOut)
    {
        uDrw_RotWideRows<uDrw_PixelARGB32_Access>::Samples(k, pkSrc, v, u, av, au, piClamp, n, pOut);
    }
    template <bool tpl_bOpaque>
    static void Write(const uDrw_PixelRowFns& k, uB_UInt* pDst, Sample* pSamples, uB_Int n, uB_UByte ubAlpha)
    {
        if (tpl_bOpaque)
        {
            for (uB_Int i = 0; i < n; ++i)
                pDst[i] = pSamples[i] & 0x00FFFFFFu;
            return;
        }
        for (uB_Int i = 0; i < n; ++i)
            pSamples[i] |= 0xFF000000u;
        k.pfnMaskBlendRGB32(pDst, 0, pSamples, 0, pSamples, 0, n, 1, ubAlpha);
    }
};
// The 16-bit formats: their own mix of their own pixels, stored, or mixed by the global alpha.
// tpl_pmSamples is the set's member with the format's samples.
template <class TAccess, auto tpl_pmSamples>
struct uDrw_RotWideRows16
{
    typedef uB_UShort Sample;
    static void Samples(const uDrw_PixelRowFns& k, const uDrw_Bitmap* pkSrc, uB_Fixed v, uB_Fixed u, uB_Fixed av,
                        uB_Fixed au, const uB_Fixed* piClamp, uB_Int n, Sample* pOut)
    {
        (k.*tpl_pmSamples)(static_cast<const uB_UShort*>(pkSrc->m_pkData), pkSrc->m_uiPitch, v, u, av, au, piClamp, n,
                            pOut);
    }
    template <bool tpl_bOpaque>
    static void Write(const uDrw_PixelRowFns&, uB_UShort* pDst, Sample* pSamples, uB_Int n, uB_UByte ubAlpha)
    {
        if (tpl_bOpaque)
            std::memcpy(pDst, pSamples, static_cast<size_t>(n) * sizeof(Sample));
        else
            for (uB_Int i = 0; i < n; ++i)
                TAccess::BlendPixelSrcAlpha(pDst + i, pSamples[i], ubAlpha);
    }
};
template <>
struct uDrw_RotWideRows<uDrw_PixelRGB565_Access>
    : uDrw_RotWideRows16<uDrw_PixelRGB565_Access, &uDrw_PixelRowFns::pfnRotBilinear565>
{
};
template <>
struct uDrw_RotWideRows<uDrw_PixelRGB555_Access>
    : uDrw_RotWideRows16<uDrw_PixelRGB555_Access, &uDrw_PixelRowFns::pfnRotBilinear555>
{
};

// One span of the scan: the first pixel at (v, u), then the sub-pixel step, then iCount - 1
// pixels one step (av, au) apart. Positions are clamped to [vMin, vMax] x [uMin, uMax] before
// each read.
template <class TDstAccess, bool tpl_bFiltered, bool tpl_bOpaque, class TOp>
void uDrw_RotSpan(const uDrw_Bitmap* pkDst, typename TDstAccess::Offset kOffset, uB_Int iCount, uB_Fixed v, uB_Fixed u,
                  uB_Fixed vSub, uB_Fixed uSub, uB_Fixed av, uB_Fixed au, uB_Fixed vMin, uB_Fixed vMax, uB_Fixed uMin,
                  uB_Fixed uMax, const TOp& op)
{
    auto Clamp = [](uB_Fixed x, uB_Fixed lo, uB_Fixed hi) { return x < lo ? lo : (x > hi ? hi : x); };
    op.template Pixel<tpl_bFiltered, tpl_bOpaque>(kOffset, Clamp(v, vMin, vMax), Clamp(u, uMin, uMax));
    v = uDrw_WrapAdd(v, vSub);
    u = uDrw_WrapAdd(u, uSub);
    if constexpr (tpl_bFiltered && uDrw_RotWideBilinear<TOp>::cbAvailable)
    {
        const uDrw_PixelRowFns* pkWide = uDrw_PixelRows::Wide();
        if (pkWide != nullptr && iCount > uDrw_PixelRows::ciMinWidth)
        {
            enum
            {
                CHUNK = 128
            };
            typedef uDrw_RotWideRows<TDstAccess> Rows;
            typename Rows::Sample aSamples[CHUNK];
            const uB_Fixed aiClamp[4] = {vMin, vMax, uMin, uMax};
            for (uB_Int x = 1; x < iCount; x += CHUNK)
            {
                const uB_Int n = iCount - x < CHUNK ? iCount - x : static_cast<uB_Int>(CHUNK);
                Rows::Samples(*pkWide, op.pkSrc, v, u, av, au, aiClamp, n, aSamples);
                Rows::template Write<tpl_bOpaque>(*pkWide, kOffset + x, aSamples, n, op.ubAlpha);
                v = uDrw_WrapAdd(v, uDrw_WrapMul(n, av));
                u = uDrw_WrapAdd(u, uDrw_WrapMul(n, au));
            }
            return;
        }
    }
    for (uB_Int x = 1; x < iCount; ++x)
    {
        TDstAccess::IncX(pkDst, kOffset);
        op.template Pixel<tpl_bFiltered, tpl_bOpaque>(kOffset, Clamp(v, vMin, vMax), Clamp(u, uMin, uMax));
        v = uDrw_WrapAdd(v, av);
        u = uDrw_WrapAdd(u, au);
    }
}

// The scan loop of every rotated blit. It sets up the outline with RotBlitCalc and walks the
// destination rows between the left and right edges, clipped to pkDst's clip rectangle; per
// pixel it calls op.template Pixel<tpl_bFiltered, tpl_bOpaque>(kOffset, v, u) with the
// destination offset and the source position. The first pixel of a span is always drawn, then
// the source position takes the sub-pixel step to the next pixel centre.
//
// The source rectangle must lie inside pkSrc and pkMask (when given), else nothing is drawn;
// every source position is clamped to the rectangle (with filtering: so that the 2x2
// neighbourhood stays inside), so that no truncation drift or overflow of the steppers reads
// outside it.
template <class TDstAccess, class TOp>
void uDrw_RotBlitScan(uDrw_Bitmap* pkDst, const uDrw_Bitmap* pkSrc, const uDrw_Bitmap* pkMask,
                      const uDrw_RotBlitGeometry& g, uB_UByte ubAlpha, const TOp& op)
{
    if (pkDst->m_pkData == nullptr || !g.FitsIn(pkSrc) || (pkMask != nullptr && !g.FitsIn(pkMask)))
        return;
    uDrw_RotBlitEdgeLeft aEdgesLeft[3];
    uDrw_RotBlitEdgeRight aEdgesRight[3];
    uB_Int iEdgeCntLeft = 0, iEdgeCntRight = 0, iEy = 0;
    uB_Fixed au = 0, av = 0;
    if (!uDrw_RotBlitParam::RotBlitCalc(pkDst, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, g.vAngle,
                                        g.ulFlags, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, aEdgesLeft,
                                        aEdgesRight, iEdgeCntLeft, iEdgeCntRight, iEy, au, av))
        return;
    const bool bFiltered = g.IsFiltered();
    const bool bOpaque = ubAlpha == 255;
    const uB_UInt uiInset = bFiltered ? 1 : 0;
    const uB_Fixed vMin = static_cast<uB_Fixed>(g.uiSrcX << 16);
    const uB_Fixed uMin = static_cast<uB_Fixed>(g.uiSrcY << 16);
    const uB_Fixed vMax = static_cast<uB_Fixed>(((g.uiSrcX + g.uiWidth - 1 - uiInset) << 16) | 0xFFFF);
    const uB_Fixed uMax = static_cast<uB_Fixed>(((g.uiSrcY + g.uiHeight - 1 - uiInset) << 16) | 0xFFFF);

    const uB_Int iClipLeft = static_cast<uB_Int>(pkDst->GetClipMinX());
    const uB_Int iClipRight = static_cast<uB_Int>(pkDst->GetClipMaxX()) + 1;
    uB_Int iLeftIndex = 0, iRightIndex = 0;
    uB_Fixed lx = 0, dlx = 0, lv = 0, dlv = 0, lu = 0, dlu = 0, rx = 0, drx = 0;
    for (uB_Int iY = aEdgesRight[0].y1; iY < iEy; ++iY)
    {
        if (iRightIndex < iEdgeCntRight && aEdgesRight[iRightIndex].y1 == iY)
        {
            drx = aEdgesRight[iRightIndex].dx;
            rx = aEdgesRight[iRightIndex].sx;
            ++iRightIndex;
        }
        if (iLeftIndex < iEdgeCntLeft && aEdgesLeft[iLeftIndex].y1 == iY)
        {
            const uDrw_RotBlitEdgeLeft& e = aEdgesLeft[iLeftIndex];
            dlx = e.dx;
            lx = e.sx;
            lu = e.u;
            dlu = e.du;
            lv = e.v;
            dlv = e.dv;
            ++iLeftIndex;
        }
        uB_Int iRight = rx >> 16, iLeft = lx >> 16;
        if (iClipRight > iLeft && iClipLeft < iRight)
        {
            uB_Fixed u = lu, v = lv;
            if (iClipLeft > iLeft)
            {
                const uB_Int d = iClipLeft - iLeft;
                u = uDrw_WrapAdd(lu, uDrw_WrapMul(d, au));
                v = uDrw_WrapAdd(lv, uDrw_WrapMul(d, av));
                iLeft = iClipLeft;
            }
            if (iClipRight < iRight)
                iRight = iClipRight;
            typename TDstAccess::Offset kOffset;
            TDstAccess::GetOffset(pkDst, iLeft, iY, kOffset);
            // From the edge to the next pixel boundary: one float step per span.
            const uB_Fixed F = 0x10000 - (lx & 0xFFFF);
            const float vF = static_cast<float>(F) * (1.0f / 65536.0f);
            const uB_Fixed uSub = uDrw_TruncToInt(static_cast<float>(au) * vF);
            const uB_Fixed vSub = uDrw_TruncToInt(vF * static_cast<float>(av));
            const uB_Int iCount = iRight - iLeft;
            if (bFiltered)
            {
                if (bOpaque)
                    uDrw_RotSpan<TDstAccess, true, true>(pkDst, kOffset, iCount, v, u, vSub, uSub, av, au, vMin, vMax,
                                                         uMin, uMax, op);
                else
                    uDrw_RotSpan<TDstAccess, true, false>(pkDst, kOffset, iCount, v, u, vSub, uSub, av, au, vMin,
                                                          vMax, uMin, uMax, op);
            }
            else if (bOpaque)
                uDrw_RotSpan<TDstAccess, false, true>(pkDst, kOffset, iCount, v, u, vSub, uSub, av, au, vMin, vMax,
                                                      uMin, uMax, op);
            else
                uDrw_RotSpan<TDstAccess, false, false>(pkDst, kOffset, iCount, v, u, vSub, uSub, av, au, vMin, vMax,
                                                       uMin, uMax, op);
        }
        rx = uDrw_WrapAdd(rx, drx);
        lx = uDrw_WrapAdd(lx, dlx);
        lu = uDrw_WrapAdd(lu, dlu);
        lv = uDrw_WrapAdd(lv, dlv);
    }
}

// P1, O1, A1 describe the source, P2, O2, A2 the destination. "Writing" a pixel p means PutPixel
// at global alpha 255 and BlendPixelSrcAlpha by the global alpha below it.
template <class P1, class O1, class A1, class P2, class O2, class A2>
class uDrw_RotBlit
{
public:
    // Source pixels written unchanged (source and destination share one layout).
    static void RotBlit_Int(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                            uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                            uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                            uB_UByte ubAlpha)
    {
        const uDrw_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                        vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY};
        uDrw_RotBlitScan<A2>(pkDst, pkSrc, nullptr, g, ubAlpha, OpInt{pkSrc, ubAlpha});
    }

    // As RotBlit_Int, skipping samples whose colour (PixelToColor) equals the key and writing
    // that colour, not the sample. Filtered samples are compared after mixing, so edges that mix
    // the key with other colours are drawn.
    static void RotBlit_Int_CK(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight,
                               uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle,
                               uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                               uB_Value vRotPosY, uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        const uDrw_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                        vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY};
        uDrw_RotBlitScan<A2>(pkDst, pkSrc, nullptr, g, ubAlpha, OpIntCK{pkSrc, ubAlpha, cColorKey});
    }

    // Source pixels converted through their red, green, blue and alpha.
    static void RotBlit_RGB(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                            uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                            uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                            uB_UByte ubAlpha)
    {
        const uDrw_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                        vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY};
        uDrw_RotBlitScan<A2>(pkDst, pkSrc, nullptr, g, ubAlpha, OpRGB{pkSrc, ubAlpha});
    }

    // The colour cCol (as a destination pixel) weighted by the source's alpha m, or by m (x)
    // ubAlpha below global alpha 255; a weight of 0 leaves the pixel.
    static void RotBlit_IntCol(uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight,
                               uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol,
                               uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY,
                               uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
    {
        const uDrw_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                        vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY};
        uDrw_RotBlitScan<A2>(pkDst, pkAlpha, nullptr, g, ubAlpha, OpIntCol{pkAlpha, ubAlpha, static_cast<P2>(cCol)});
    }

    // Two colours decoded from the raw A5_2 bytes of the source: cCol1 the outline, cCol2 the
    // inside, both as destination pixels; the global alpha scales the weight by (w * g) >> 8.
    static void RotBlit_Int2Col(uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight,
                                uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                                uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Value vAngle, uB_Flag ulFlags,
                                uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                                uB_UByte ubAlpha)
    {
        const uDrw_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                        vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY};
        uDrw_RotBlitScan<A2>(pkDst, pkAlpha, nullptr, g, ubAlpha,
                             OpInt2Col{pkAlpha, ubAlpha, static_cast<P2>(cCol1), static_cast<P2>(cCol2)});
    }

    // The A5_2 decoding is the stretched blits' own.
    static void decodePixel(uB_UByte ubAlphas[4], P2 mixedColors[4], uB_UByte c[4], O1 kOffset,
                            const uDrw_Bitmap* pkAlpha, P2 pPixelOutline, P2 pPixelInside, uB_UByte& flag)
    {
        Decoder::decodePixel(ubAlphas, mixedColors, c, kOffset, pkAlpha, pPixelOutline, pPixelInside, flag);
    }
    static void decodePixelSimple(O1 kTexOffset, O2 kOffset, P2 pxColorOutline, P2 pxColorInside)
    {
        Decoder::decodePixelSimple(kTexOffset, kOffset, pxColorOutline, pxColorInside);
    }
    static void decodePixelSimpleUBAlpha(O1 kTexOffset, O2 kOffset, P2 pxColorOutline, P2 pxColorInside,
                                         uB_UByte ubAlpha)
    {
        Decoder::decodePixelSimpleUBAlpha(kTexOffset, kOffset, pxColorOutline, pxColorInside, ubAlpha);
    }

    // PutPixel at full global alpha, BlendPixelSrcAlpha below it.
    template <bool tpl_bOpaque>
    static void Write(O2 d, P2 p, uB_UByte ubAlpha)
    {
        if (tpl_bOpaque)
            A2::PutPixel(d, p);
        else
            A2::BlendPixelSrcAlpha(d, p, ubAlpha);
    }

private:
    typedef uDrw_StretchBlit<P1, O1, A1, P2, O2, A2> Decoder;

    // The pixel operations of the variants, for uDrw_RotBlitScan.
    struct OpInt
    {
        static const bool cbWideBilinear =
            (std::is_same<A2, uDrw_PixelARGB32_Access>::value &&
             (std::is_same<A1, uDrw_PixelARGB32_Access>::value || std::is_same<A1, uDrw_PixelRGB32_Access>::value)) ||
            (std::is_same<A1, A2>::value &&
             (std::is_same<A2, uDrw_PixelRGB32_Access>::value || std::is_same<A2, uDrw_PixelRGB565_Access>::value ||
              std::is_same<A2, uDrw_PixelRGB555_Access>::value));
        const uDrw_Bitmap* pkSrc;
        uB_UByte ubAlpha;
        template <bool tpl_bFiltered, bool tpl_bOpaque>
        void Pixel(O2 d, uB_Fixed v, uB_Fixed u) const
        {
            P2 s = uDrw_RotSample<A1, tpl_bFiltered>(pkSrc, v, u);
            // The RGB32 surface's filtered pixels are its own mixes, which keep no top byte.
            if constexpr (tpl_bFiltered && std::is_same<A2, uDrw_PixelRGB32_Access>::value)
                s &= 0x00FFFFFFu;
            Write<tpl_bOpaque>(d, s, ubAlpha);
        }
    };
    struct OpIntCK
    {
        const uDrw_Bitmap* pkSrc;
        uB_UByte ubAlpha;
        uDrw_Color cColorKey;
        template <bool tpl_bFiltered, bool tpl_bOpaque>
        void Pixel(O2 d, uB_Fixed v, uB_Fixed u) const
        {
            const uDrw_Color c = A1::PixelToColor(uDrw_RotSample<A1, tpl_bFiltered>(pkSrc, v, u));
            if (c != cColorKey)
                Write<tpl_bOpaque>(d, static_cast<P2>(c), ubAlpha);
        }
    };
    struct OpRGB
    {
        // An ARGB32 pixel read through its channels is itself (RGB32: without its alpha).
        static const bool cbWideBilinear =
            std::is_same<A1, uDrw_PixelARGB32_Access>::value &&
            (std::is_same<A2, uDrw_PixelARGB32_Access>::value || std::is_same<A2, uDrw_PixelRGB32_Access>::value);
        const uDrw_Bitmap* pkSrc;
        uB_UByte ubAlpha;
        template <bool tpl_bFiltered, bool tpl_bOpaque>
        void Pixel(O2 d, uB_Fixed v, uB_Fixed u) const
        {
            const P1 s = uDrw_RotSample<A1, tpl_bFiltered>(pkSrc, v, u);
            const P2 pxColor =
                A2::PixelFromRGB(A1::RedFromPixel(s), A1::GreenFromPixel(s), A1::BlueFromPixel(s));
            // The RGB32 top byte is no alpha: a converted pixel keeps none.
            if constexpr (std::is_same<A2, uDrw_PixelRGB32_Access>::value)
                Write<tpl_bOpaque>(d, pxColor, ubAlpha);
            else
                Write<tpl_bOpaque>(d, A2::ColorAndAlphaToPixel(pxColor, A1::AlphaFromPixel(s)), ubAlpha);
        }
    };
    struct OpIntCol
    {
        const uDrw_Bitmap* pkSrc;
        uB_UByte ubAlpha;
        P2 pPixel;
        template <bool tpl_bFiltered, bool tpl_bOpaque>
        void Pixel(O2 d, uB_Fixed v, uB_Fixed u) const
        {
            const uB_UInt m = A1::AlphaFromPixel(uDrw_RotSample<A1, tpl_bFiltered>(pkSrc, v, u));
            const uB_UByte ubBlend =
                tpl_bOpaque ? static_cast<uB_UByte>(m) : static_cast<uB_UByte>(uDrw_MulDiv255(m, ubAlpha));
            if (ubBlend != 0)
                A2::BlendPixel(d, pPixel, ubBlend);
        }
    };
    struct OpInt2Col
    {
        const uDrw_Bitmap* pkSrc;
        uB_UByte ubAlpha;
        P2 pOutline, pInside;
        template <bool tpl_bFiltered, bool tpl_bOpaque>
        void Pixel(O2 d, uB_Fixed v, uB_Fixed u) const
        {
            O1 kTexOffset;
            A1::GetOffset(pkSrc, v >> 16, u >> 16, kTexOffset);
            if (!tpl_bFiltered)
            {
                if (tpl_bOpaque)
                    decodePixelSimple(kTexOffset, d, pOutline, pInside);
                else
                    decodePixelSimpleUBAlpha(kTexOffset, d, pOutline, pInside, ubAlpha);
                return;
            }
            uB_UByte aubAlphas[4], aubRaw[4], ubFlag;
            P2 apxColors[4];
            decodePixel(aubAlphas, apxColors, aubRaw, kTexOffset, pkSrc, pOutline, pInside, ubFlag);
            if (ubFlag != 2)
                return;
            const uB_UByte ubFracV = static_cast<uB_UByte>(v >> 8), ubFracU = static_cast<uB_UByte>(u >> 8);
            uB_UInt uiWeight =
                A1::MixBilinear(aubAlphas[0], aubAlphas[1], aubAlphas[2], aubAlphas[3], ubFracV, ubFracU);
            if (!tpl_bOpaque)
                uiWeight = (uiWeight * ubAlpha) >> 8;
            A2::BlendPixel(d, A2::MixBilinear(apxColors[0], apxColors[1], apxColors[2], apxColors[3], ubFracV, ubFracU),
                           static_cast<uB_UByte>(uiWeight));
        }
    };
};

// The entries of a destination format's dispatch table for the rotated blits of one source
// format.
template <class TSrcAccess, class TDstAccess>
struct uDrw_RotBlitEntry
{
    typedef uDrw_RotBlit<typename TSrcAccess::Pixel, typename TSrcAccess::Offset, TSrcAccess,
                         typename TDstAccess::Pixel, typename TDstAccess::Offset, TDstAccess>
        Rot;

    // RotBlit_Int_CK with BLIT_COLORKEY, else RotBlit_Int.
    static void RotBlitOwnLayout(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                                 uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle,
                                 uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                                 uB_Value vRotPosY, uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        if ((ulFlags & uDrw_Bitmap::BLIT_COLORKEY) != 0)
            Rot::RotBlit_Int_CK(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha, cColorKey);
        else
            Rot::RotBlit_Int(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                             vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
    }
    // RotBlit_Int whatever the flags: the colour key is not used.
    static void RotBlitOwnLayoutUnkeyed(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                                        uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                                        uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY,
                                        uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha, uDrw_Color)
    {
        Rot::RotBlit_Int(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
                         vStretchY, vRotPosX, vRotPosY, ubAlpha);
    }
    // RotBlit_RGB, and nothing at all with BLIT_COLORKEY: there is no keyed converting loop.
    static void RotBlitConvertedUnlessKeyed(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth,
                                            uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX,
                                            uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                                            uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                                            uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        if ((ulFlags & uDrw_Bitmap::BLIT_COLORKEY) == 0)
            RotBlitConverted(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                             vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha, cColorKey);
    }
    // The colour key is not used.
    static void RotBlitConverted(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                                 uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle,
                                 uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                                 uB_Value vRotPosY, uB_UByte ubAlpha, uDrw_Color)
    {
        Rot::RotBlit_RGB(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                         vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
    }
    static void RotBlitColor(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                             uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol,
                             uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY,
                             uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
    {
        Rot::RotBlit_IntCol(pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle, ulFlags,
                            vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
    }
    // The source's bytes are read in the two-colour layout (instantiate with the A5_2 access).
    static void RotBlit2Color(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth, uB_UInt uiHeight,
                              uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uDrw_ColorARGB32 cCol1,
                              uDrw_ColorARGB32 cCol2, uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX,
                              uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
    {
        Rot::RotBlit_Int2Col(pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2, vAngle,
                             ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
    }
};

#endif
