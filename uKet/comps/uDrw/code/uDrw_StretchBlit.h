// uDrw_StretchBlit: scaled blit loops (nearest and bilinear, keyed, one- and two-colour), written once over the pixel accesses.
#ifndef UDRW_STRETCHBLIT_H
#define UDRW_STRETCHBLIT_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_PixelRows.h"
#include "uDrw_StretchBlitParam.h"

// The clipped walk of one stretched blit, as uDrw_StretchBlitParam::CalcParams computes it.
struct uDrw_StretchSetup
{
    uB_Fixed fxSrcLeft, fxSrcTop, fxSrcRight, fxSrcBottom;
    uB_Fixed fxDstLeft, fxDstTop, fxDstRight, fxDstBottom;
    uB_Fixed fxDx, fxDy;
    uB_Int iWidth, iHeight;
    bool bFiltered;

    // False when nothing is drawn; also for a source, mask or destination without pixels.
    bool Calc(const uDrw_Bitmap* pkSrc, const uDrw_Bitmap* pkAlpha, const uDrw_Bitmap* pkDest, uB_UInt uiSrcWidth,
              uB_UInt uiSrcHeight, uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
              uB_Int iDstY, uB_Flag ulFlags)
    {
        if (pkSrc == nullptr || pkSrc->m_pkData == nullptr || pkDest->m_pkData == nullptr ||
            (pkAlpha != nullptr && pkAlpha->m_pkData == nullptr))
            return false;
        bFiltered = uDrw_StretchBlitParam::IsFiltered(ulFlags, uiSrcWidth, uiSrcHeight);
        return uDrw_StretchBlitParam::CalcParams(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                                 uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, fxSrcLeft, fxSrcTop,
                                                 fxSrcRight, fxSrcBottom, fxDstLeft, fxDstTop, fxDstRight, fxDstBottom,
                                                 fxDx, fxDy, iWidth, iHeight);
    }
};

// Stands in for the mask access of the walk when a blit has no mask.
struct uDrw_StretchNoMask
{
    typedef int Offset;
    static void GetOffset(const uDrw_Bitmap*, uB_Int, uB_Int, Offset& res) { res = 0; }
    static void AddOffset(const uDrw_Bitmap*, Offset, uB_Int, uB_Int, Offset& res) { res = 0; }
};

// Walks the destination rectangle of a stretched blit row by row and hands op, per pixel, the
// source offset at the integer part of the sample position, the mask offset at the same
// position, the destination offset and the two 8-bit fractions of the position. The source and
// the mask move by the change of the integer column (row), never by recomputing an address.
template <class TSrcAccess, class TMaskAccess, class TDstAccess, class TOp>
void uDrw_StretchWalk(const uDrw_StretchSetup& k, const uDrw_Bitmap* pkSrc, const uDrw_Bitmap* pkMask,
                      uDrw_Bitmap* pkDest, TOp op)
{
    typedef typename TSrcAccess::Offset O1;
    typedef typename TMaskAccess::Offset O3;
    typedef typename TDstAccess::Offset O2;
    // Positions are never negative (CalcParams refuses that), so they run unsigned and cannot
    // overflow one step past the last sample.
    uB_UInt sy = static_cast<uB_UInt>(k.fxSrcTop);
    uB_Int oy = static_cast<uB_Int>(sy >> 16);
    const uB_Int iFirstCol = k.fxSrcLeft >> 16;
    O1 kSrcLine;
    O3 kMaskLine;
    O2 kDstLine;
    TSrcAccess::GetOffset(pkSrc, iFirstCol, oy, kSrcLine);
    TMaskAccess::GetOffset(pkMask, iFirstCol, oy, kMaskLine);
    TDstAccess::GetOffset(pkDest, k.fxDstLeft >> 16, k.fxDstTop >> 16, kDstLine);
    const uB_UInt dx = static_cast<uB_UInt>(k.fxDx), dy = static_cast<uB_UInt>(k.fxDy);
    for (uB_Int j = 0; j < k.iHeight; ++j)
    {
        uB_UInt sx = static_cast<uB_UInt>(k.fxSrcLeft);
        uB_Int ox = iFirstCol;
        O1 kSrc = kSrcLine;
        O3 kMask = kMaskLine;
        O2 kDst = kDstLine;
        const uB_UByte fracy = static_cast<uB_UByte>(sy >> 8);
        for (uB_Int i = 0; i < k.iWidth; ++i)
        {
            op(kSrc, kMask, kDst, static_cast<uB_UByte>(sx >> 8), fracy);
            sx += dx;
            const uB_Int iStep = static_cast<uB_Int>(sx >> 16) - ox;
            ox += iStep;
            TSrcAccess::AddOffset(pkSrc, kSrc, iStep, 0, kSrc);
            TMaskAccess::AddOffset(pkMask, kMask, iStep, 0, kMask);
            TDstAccess::IncX(pkDest, kDst);
        }
        sy += dy;
        const uB_Int iStep = static_cast<uB_Int>(sy >> 16) - oy;
        oy += iStep;
        TSrcAccess::AddOffset(pkSrc, kSrcLine, 0, iStep, kSrcLine);
        TMaskAccess::AddOffset(pkMask, kMaskLine, 0, iStep, kMaskLine);
        TDstAccess::IncY(pkDest, kDstLine);
    }
}

// Formats whose bilinear mix (MixBilinear) is a vertical mix of two horizontal ones may say so
// here: the horizontal mixes of a source row depend only on the row, the column and its
// fraction, so a stretched blit computes them once per source row and reuses them for every
// destination row that samples between it and the next one.
template <class TSrcAccess>
struct uDrw_SeparableBilinear
{
    static const bool cbAvailable = false;
};
template <>
struct uDrw_SeparableBilinear<uDrw_PixelARGB32_Access>
{
    static const bool cbAvailable = true;
    // Red and blue, and alpha and green, in the lanes of 0x00FF00FF.
    struct Half
    {
        uB_UInt uiRB, uiAG;
    };
    // p1 + floor((p2 - p1) * w / 128) per channel with w = fx >> 1, as MixBilinear mixes a row.
    static Half Horizontal(uDrw_PixelARGB32 p1, uDrw_PixelARGB32 p2, uB_UByte ubFracX)
    {
        const uB_UInt w = static_cast<uB_UInt>(ubFracX) >> 1;
        return Half{Lerp7(p1 & 0x00FF00FFu, p2 & 0x00FF00FFu, w),
                    Lerp7((p1 >> 8) & 0x00FF00FFu, (p2 >> 8) & 0x00FF00FFu, w)};
    }
    // The two rows mixed by w = fy >> 1: the same pixel as MixBilinear of the four.
    static uDrw_PixelARGB32 Vertical(const Half& kTop, const Half& kBottom, uB_UByte ubFracY)
    {
        const uB_UInt w = static_cast<uB_UInt>(ubFracY) >> 1;
        return (Lerp7(kTop.uiAG, kBottom.uiAG, w) << 8) | Lerp7(kTop.uiRB, kBottom.uiRB, w);
    }
    // Horizontal for iCount samples of one source row (pixel piCol[i] and its right neighbour,
    // fraction pubFrac[i]), the halves apart in puiRB and puiAG.
    static void HorizontalRow(const uDrw_PixelARGB32* puiRow, const uB_Int* piCol, const uB_UByte* pubFrac,
                              uB_Int iCount, uB_UInt* puiRB, uB_UInt* puiAG)
    {
        const uDrw_PixelRowFns* pkWide = Wide(iCount);
        if (pkWide != nullptr)
        {
            pkWide->pfnBilinearH(puiRow, piCol, pubFrac, iCount, puiRB, puiAG);
            return;
        }
        for (uB_Int i = 0; i < iCount; ++i)
        {
            const Half k = Horizontal(puiRow[piCol[i]], puiRow[piCol[i] + 1], pubFrac[i]);
            puiRB[i] = k.uiRB;
            puiAG[i] = k.uiAG;
        }
    }
    // Vertical for iCount samples of two rows of halves.
    static void VerticalRow(const uB_UInt* puiRBTop, const uB_UInt* puiAGTop, const uB_UInt* puiRBBottom,
                            const uB_UInt* puiAGBottom, uB_Int iCount, uB_UByte ubFracY, uDrw_PixelARGB32* puiOut)
    {
        const uDrw_PixelRowFns* pkWide = Wide(iCount);
        if (pkWide != nullptr)
        {
            pkWide->pfnBilinearV(puiRBTop, puiAGTop, puiRBBottom, puiAGBottom, iCount, ubFracY, puiOut);
            return;
        }
        for (uB_Int i = 0; i < iCount; ++i)
            puiOut[i] = Vertical(Half{puiRBTop[i], puiAGTop[i]}, Half{puiRBBottom[i], puiAGBottom[i]}, ubFracY);
    }

private:
    // Two 8-bit lanes: a + floor((b - a) * w / 128) == (a * (128 - w) + b * w) >> 7, which
    // stays below 32641 per lane.
    static uB_UInt Lerp7(uB_UInt a, uB_UInt b, uB_UInt w) { return ((a * (128 - w) + b * w) >> 7) & 0x00FF00FFu; }
    static const uDrw_PixelRowFns* Wide(uB_Int iCount)
    {
        return iCount >= uDrw_PixelRows::ciMinWidth ? uDrw_PixelRows::Wide() : nullptr;
    }
};

// A8's MixBilinear mixes both rows along x first, then along y, all by 8-bit fractions over 256:
// one value a sample in the first half, none in the second.
template <>
struct uDrw_SeparableBilinear<uDrw_PixelA8_Access>
{
    static const bool cbAvailable = true;
    static void HorizontalRow(const uDrw_PixelA8* pubRow, const uB_Int* piCol, const uB_UByte* pubFrac, uB_Int iCount,
                              uB_UInt* puiOut, uB_UInt*)
    {
        uDrw_PixelRows::Best().pfnBilinearH8(pubRow, piCol, pubFrac, iCount, puiOut);
    }
    static void VerticalRow(const uB_UInt* puiTop, const uB_UInt*, const uB_UInt* puiBottom, const uB_UInt*,
                            uB_Int iCount, uB_UByte ubFracY, uDrw_PixelA8* pubOut)
    {
        uDrw_PixelRows::Best().pfnBilinearV8(puiTop, puiBottom, iCount, ubFracY, pubOut);
    }
};

// RGB32 mixes red, green and blue as ARGB32 does, by 7-bit weights; its mix leaves the top byte 0.
template <>
struct uDrw_SeparableBilinear<uDrw_PixelRGB32_Access> : uDrw_SeparableBilinear<uDrw_PixelARGB32_Access>
{
    static void VerticalRow(const uB_UInt* puiRBTop, const uB_UInt* puiAGTop, const uB_UInt* puiRBBottom,
                            const uB_UInt* puiAGBottom, uB_Int iCount, uB_UByte ubFracY, uDrw_PixelRGB32* puiOut)
    {
        uDrw_SeparableBilinear<uDrw_PixelARGB32_Access>::VerticalRow(puiRBTop, puiAGTop, puiRBBottom, puiAGBottom,
                                                                     iCount, ubFracY, puiOut);
        for (uB_Int i = 0; i < iCount; ++i)
            puiOut[i] &= 0x00FFFFFFu;
    }
};

// RGB565 and RGB555 mix their channels at 8 bits, unpacked between the two passes (FilterRGB8):
// the passes of uDrw_PixelRows for the format, red/blue and green halves apart.
template <void (*uDrw_PixelRowFns::*tpl_pfnH)(const uB_UShort*, const uB_Int*, const uB_UByte*, uB_Int,
                                                    uB_UInt*, uB_UInt*),
          void (*uDrw_PixelRowFns::*tpl_pfnV)(const uB_UInt*, const uB_UInt*, const uB_UInt*, const uB_UInt*,
                                                    uB_Int, uB_UByte, uB_UShort*)>
struct uDrw_SeparableBilinear16
{
    static const bool cbAvailable = true;
    static void HorizontalRow(const uB_UShort* pusRow, const uB_Int* piCol, const uB_UByte* pubFrac, uB_Int iCount,
                              uB_UInt* puiRB, uB_UInt* puiG)
    {
        (uDrw_PixelRows::Best().*tpl_pfnH)(pusRow, piCol, pubFrac, iCount, puiRB, puiG);
    }
    static void VerticalRow(const uB_UInt* puiRBTop, const uB_UInt* puiGTop, const uB_UInt* puiRBBottom,
                            const uB_UInt* puiGBottom, uB_Int iCount, uB_UByte ubFracY, uB_UShort* pusOut)
    {
        (uDrw_PixelRows::Best().*tpl_pfnV)(puiRBTop, puiGTop, puiRBBottom, puiGBottom, iCount, ubFracY, pusOut);
    }
};
template <>
struct uDrw_SeparableBilinear<uDrw_PixelRGB565_Access>
    : uDrw_SeparableBilinear16<&uDrw_PixelRowFns::pfnBilinearH565, &uDrw_PixelRowFns::pfnBilinearV565>
{
};
template <>
struct uDrw_SeparableBilinear<uDrw_PixelRGB555_Access>
    : uDrw_SeparableBilinear16<&uDrw_PixelRowFns::pfnBilinearH555, &uDrw_PixelRowFns::pfnBilinearV555>
{
};
// ARGB4444's MixBilinear narrows red and blue between its passes; its halves keep that.
template <>
struct uDrw_SeparableBilinear<uDrw_PixelARGB4444_Access>
    : uDrw_SeparableBilinear16<&uDrw_PixelRowFns::pfnBilinearH4444, &uDrw_PixelRowFns::pfnBilinearV4444>
{
};

// The walk of uDrw_StretchWalk for filtered samples of a separable format: op gets the
// destination offset and the sample itself. The destination is done in strips of columns;
// per strip the two source rows around the sample are kept mixed horizontally, so that an
// enlargement mixes each source row once per strip instead of once per destination row.
template <class TSrcAccess, class TDstAccess, class TOp>
void uDrw_StretchWalkSeparable(const uDrw_StretchSetup& k, const uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, TOp op)
{
    typedef uDrw_SeparableBilinear<TSrcAccess> Separable;
    typedef typename TSrcAccess::Pixel P1;
    typedef typename TSrcAccess::Offset O1;
    typedef typename TDstAccess::Offset O2;
    enum
    {
        STRIP = 128
    };
    uB_Int aiCol[STRIP];
    uB_UByte aubFracX[STRIP];
    // The two mixed rows, red/blue and alpha/green halves apart, and one finished row.
    uB_UInt aauiRB[2][STRIP], aauiAG[2][STRIP];
    P1 apxOut[STRIP];
    uB_Int aiRowOf[2];
    const uB_UInt dx = static_cast<uB_UInt>(k.fxDx), dy = static_cast<uB_UInt>(k.fxDy);
    for (uB_Int i0 = 0; i0 < k.iWidth; i0 += STRIP)
    {
        const uB_Int n = k.iWidth - i0 < STRIP ? k.iWidth - i0 : static_cast<uB_Int>(STRIP);
        uB_UInt sx = static_cast<uB_UInt>(k.fxSrcLeft) + static_cast<uB_UInt>(i0) * dx;
        for (uB_Int i = 0; i < n; ++i, sx += dx)
        {
            aiCol[i] = static_cast<uB_Int>(sx >> 16);
            aubFracX[i] = static_cast<uB_UByte>(sx >> 8);
        }
        auto Fill = [&](int iSlot, uB_Int iRow) {
            O1 kRow;
            TSrcAccess::GetOffset(pkSrc, 0, iRow, kRow);
            Separable::HorizontalRow(kRow, aiCol, aubFracX, n, aauiRB[iSlot], aauiAG[iSlot]);
            aiRowOf[iSlot] = iRow;
        };
        aiRowOf[0] = aiRowOf[1] = -1;
        O2 kDstLine;
        TDstAccess::GetOffset(pkDest, (k.fxDstLeft >> 16) + i0, k.fxDstTop >> 16, kDstLine);
        uB_UInt sy = static_cast<uB_UInt>(k.fxSrcTop);
        for (uB_Int j = 0; j < k.iHeight; ++j, sy += dy)
        {
            const uB_Int r = static_cast<uB_Int>(sy >> 16);
            int iTop = aiRowOf[0] == r ? 0 : (aiRowOf[1] == r ? 1 : -1);
            int iBottom = aiRowOf[0] == r + 1 ? 0 : (aiRowOf[1] == r + 1 ? 1 : -1);
            if (iTop < 0)
            {
                iTop = iBottom == 0 ? 1 : 0;
                Fill(iTop, r);
            }
            if (iBottom < 0)
            {
                iBottom = 1 - iTop;
                Fill(iBottom, r + 1);
            }
            Separable::VerticalRow(aauiRB[iTop], aauiAG[iTop], aauiRB[iBottom], aauiAG[iBottom], n,
                                   static_cast<uB_UByte>(sy >> 8), apxOut);
            O2 kDst = kDstLine;
            for (uB_Int i = 0; i < n; ++i)
            {
                op(kDst, apxOut[i]);
                TDstAccess::IncX(pkDest, kDst);
            }
            TDstAccess::IncY(pkDest, kDstLine);
        }
    }
}

// Whether an own-format stretch stores its keyed filtered samples at full global alpha. Formats
// blend them by BlendPixelSrcAlpha even then (a colour format by 255, one step short of the
// sample); an 8-bit alpha surface stores them as its unkeyed filtered rows do.
template <class TDstAccess>
struct uDrw_KeyedFilteredStore
{
    static const bool cbStore = false;
};
template <>
struct uDrw_KeyedFilteredStore<uDrw_PixelA8_Access>
{
    static const bool cbStore = true;
};

// The alpha that a filtered sample hands on. An RGB32 image draws opaque in nearest rows, and
// its top byte is no alpha (its own bilinear mix leaves it 0), so its filtered samples count
// as opaque as well.
template <class TSrcAccess>
struct uDrw_FilteredSampleAlpha
{
    static uB_UByte Get(typename TSrcAccess::Pixel px) { return TSrcAccess::AlphaFromPixel(px); }
};
template <>
struct uDrw_FilteredSampleAlpha<uDrw_PixelRGB32_Access>
{
    static uB_UByte Get(uDrw_PixelRGB32) { return 255; }
};

// Whether a destination keeps the alpha a filtered sample carries. RGB32's top byte is no
// alpha: the pixels its stretched blits compute leave it 0.
template <class TDstAccess>
struct uDrw_StretchKeepsSampleAlpha
{
    static const bool cbKeep = true;
};
template <>
struct uDrw_StretchKeepsSampleAlpha<uDrw_PixelRGB32_Access>
{
    static const bool cbKeep = false;
};

// P1, O1, A1 describe the source, P2, O2, A2 the destination. Every operation clips with
// CalcParams first and draws nothing when it refuses.
template <class P1, class O1, class A1, class P2, class O2, class A2>
class uDrw_StretchBlit
{
public:
    // Sources of another format, converted through red, green and blue. Nearest rows draw the
    // colour opaque (PutPixel at global alpha 255, BlendPixel by the global alpha below);
    // filtered rows carry the sample's alpha a: PutPixel of the colour with a at 255, below it
    // BlendPixelSrcAlpha (BlendPixel when keyed, where a then plays no part).
    template <bool tpl_bColorKey>
    static void StretchBlit_RGB(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        uDrw_StretchSetup k;
        if (!k.Calc(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                    iDstY, ulFlags))
            return;
        // Filtered key tests compare the key narrowed to the source pixel type.
        const uDrw_Color cKey4 = static_cast<P1>(cColorKey);
        if (k.bFiltered)
        {
            if (tpl_bColorKey)
            {
                if (ubAlpha == 255)
                    Walk(k, pkSrc, pkDest, [pkSrc, cKey4](O1 s, int, O2 d, uB_UByte fx, uB_UByte fy) {
                        P1 p1, p2, p3, p4;
                        if (A1::ColorKeyTest4(pkSrc, s, cKey4, p1, p2, p3, p4))
                            A2::PutPixel(d, FilteredRGB(A1::MixBilinear(p1, p2, p3, p4, fx, fy)));
                    });
                else
                    Walk(k, pkSrc, pkDest, [pkSrc, cKey4, ubAlpha](O1 s, int, O2 d, uB_UByte fx, uB_UByte fy) {
                        P1 p1, p2, p3, p4;
                        if (A1::ColorKeyTest4(pkSrc, s, cKey4, p1, p2, p3, p4))
                            A2::BlendPixel(d, FilteredRGB(A1::MixBilinear(p1, p2, p3, p4, fx, fy)), ubAlpha);
                    });
            }
            else if (ubAlpha == 255)
                WalkFiltered(k, pkSrc, pkDest, [](O2 d, P1 px) { A2::PutPixel(d, FilteredRGB(px)); });
            else
                WalkFiltered(k, pkSrc, pkDest,
                             [ubAlpha](O2 d, P1 px) { A2::BlendPixelSrcAlpha(d, FilteredRGB(px), ubAlpha); });
        }
        else if (ubAlpha == 255)
            Walk(k, pkSrc, pkDest, [cColorKey](O1 s, int, O2 d, uB_UByte, uB_UByte) {
                const P1 px = A1::GetPixel(s);
                if (!tpl_bColorKey || A1::PixelToColor(px) != cColorKey)
                    A2::PutPixel(d, OpaqueRGB(px));
            });
        else
            Walk(k, pkSrc, pkDest, [cColorKey, ubAlpha](O1 s, int, O2 d, uB_UByte, uB_UByte) {
                const P1 px = A1::GetPixel(s);
                if (!tpl_bColorKey || A1::PixelToColor(px) != cColorKey)
                    A2::BlendPixel(d, OpaqueRGB(px), ubAlpha);
            });
    }
    // The keyed loops with BLIT_COLORKEY, else the unkeyed ones.
    static void StretchBlit_RGB(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        if ((ulFlags & uDrw_Bitmap::BLIT_COLORKEY) != 0)
            StretchBlit_RGB<true>(pkSrc, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                                  iDstY, ulFlags, ubAlpha, cColorKey);
        else
            StretchBlit_RGB<false>(pkSrc, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                                   iDstY, ulFlags, ubAlpha, cColorKey);
    }

    // Sources of the destination's own format, pixels passed on unconverted: stored as they are
    // at global alpha 255, blended by their own alpha (BlendPixelSrcAlpha) below it. The keyed
    // filtered loop blends by the sample's alpha even at 255.
    template <bool tpl_bColorKey>
    static void StretchBlit_Int(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        uDrw_StretchSetup k;
        if (!k.Calc(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                    iDstY, ulFlags))
            return;
        const uDrw_Color cKey4 = static_cast<P1>(cColorKey);
        if (k.bFiltered)
        {
            if (tpl_bColorKey && ubAlpha == 255 && uDrw_KeyedFilteredStore<A2>::cbStore)
                Walk(k, pkSrc, pkDest, [pkSrc, cKey4](O1 s, int, O2 d, uB_UByte fx, uB_UByte fy) {
                    P1 p1, p2, p3, p4;
                    if (A1::ColorKeyTest4(pkSrc, s, cKey4, p1, p2, p3, p4))
                        A2::PutPixel(d, A1::MixBilinear(p1, p2, p3, p4, fx, fy));
                });
            else if (tpl_bColorKey)
                Walk(k, pkSrc, pkDest, [pkSrc, cKey4, ubAlpha](O1 s, int, O2 d, uB_UByte fx, uB_UByte fy) {
                    P1 p1, p2, p3, p4;
                    if (A1::ColorKeyTest4(pkSrc, s, cKey4, p1, p2, p3, p4))
                        A2::BlendPixelSrcAlpha(d, A1::MixBilinear(p1, p2, p3, p4, fx, fy), ubAlpha);
                });
            else if (ubAlpha == 255)
                WalkFiltered(k, pkSrc, pkDest, [](O2 d, P1 px) { A2::PutPixel(d, px); });
            else
                WalkFiltered(k, pkSrc, pkDest, [ubAlpha](O2 d, P1 px) { A2::BlendPixelSrcAlpha(d, px, ubAlpha); });
        }
        else if (ubAlpha == 255)
            Walk(k, pkSrc, pkDest, [cColorKey](O1 s, int, O2 d, uB_UByte, uB_UByte) {
                const P1 px = A1::GetPixel(s);
                if (!tpl_bColorKey || A1::PixelToColor(px) != cColorKey)
                    A2::PutPixel(d, px);
            });
        else
            // Blended rows meet the key narrowed to the pixel type, as the filtered ones do.
            Walk(k, pkSrc, pkDest, [cKey4, ubAlpha](O1 s, int, O2 d, uB_UByte, uB_UByte) {
                const P1 px = A1::GetPixel(s);
                if (!tpl_bColorKey || A1::PixelToColor(px) != cKey4)
                    A2::BlendPixelSrcAlpha(d, px, ubAlpha);
            });
    }
    static void StretchBlit_Int(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        if ((ulFlags & uDrw_Bitmap::BLIT_COLORKEY) != 0)
            StretchBlit_Int<true>(pkSrc, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                                  iDstY, ulFlags, ubAlpha, cColorKey);
        else
            StretchBlit_Int<false>(pkSrc, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                                   iDstY, ulFlags, ubAlpha, cColorKey);
    }

    // The source as coverage m (its alpha) of the one colour cCol, given in the destination's
    // pixel format. Below global alpha 255 the weight is m (x) ubAlpha; at 255 the filtered
    // rows let the colour's own alpha weigh in (BlendPixelSrcAlpha), the nearest ones do not.
    static void StretchBlit_IntCol(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                   uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                   uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        uDrw_StretchSetup k;
        if (!k.Calc(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                    iDstY, ulFlags))
            return;
        const P2 pPixel = static_cast<P2>(cCol);
        if (k.bFiltered)
        {
            if (ubAlpha == 255)
                Walk(k, pkSrc, pkDest, [pkSrc, pPixel](O1 s, int, O2 d, uB_UByte fx, uB_UByte fy) {
                    A2::BlendPixelSrcAlpha(d, pPixel, A1::AlphaFromPixel(A1::Blend4(pkSrc, s, fx, fy)));
                });
            else
                Walk(k, pkSrc, pkDest, [pkSrc, pPixel, ubAlpha](O1 s, int, O2 d, uB_UByte fx, uB_UByte fy) {
                    const uB_UInt m = A1::AlphaFromPixel(A1::Blend4(pkSrc, s, fx, fy));
                    A2::BlendPixel(d, pPixel, static_cast<uB_UByte>(uDrw_MulDiv255(m, ubAlpha)));
                });
        }
        else if (ubAlpha == 255)
            Walk(k, pkSrc, pkDest, [pPixel](O1 s, int, O2 d, uB_UByte, uB_UByte) {
                A2::BlendPixel(d, pPixel, A1::AlphaFromPixel(A1::GetPixel(s)));
            });
        else
            Walk(k, pkSrc, pkDest, [pPixel, ubAlpha](O1 s, int, O2 d, uB_UByte, uB_UByte) {
                const uB_UInt m = A1::AlphaFromPixel(A1::GetPixel(s));
                A2::BlendPixel(d, pPixel, static_cast<uB_UByte>(uDrw_MulDiv255(m, ubAlpha)));
            });
    }

    // Two colours decoded from the raw bytes of the A5_2 layout: cCol1 the outline, cCol2 the
    // inside, both in the destination's pixel format. The global alpha scales by (x * g) >> 8.
    static void StretchBlit_Int2Col(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                    uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                    uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2, uB_Flag ulFlags,
                                    uB_UByte ubAlpha)
    {
        uDrw_StretchSetup k;
        if (!k.Calc(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                    iDstY, ulFlags))
            return;
        const P2 pOutline = static_cast<P2>(cCol1), pInside = static_cast<P2>(cCol2);
        if (k.bFiltered)
        {
            Walk(k, pkSrc, pkDest, [pkSrc, pOutline, pInside, ubAlpha](O1 s, int, O2 d, uB_UByte fx, uB_UByte fy) {
                uB_UByte aubAlphas[4], aubRaw[4], ubFlag;
                P2 apxColors[4];
                decodePixel(aubAlphas, apxColors, aubRaw, s, pkSrc, pOutline, pInside, ubFlag);
                if (ubFlag == 0)
                    return;
                uB_UInt uiCoverage =
                    A1::MixBilinear(aubAlphas[0], aubAlphas[1], aubAlphas[2], aubAlphas[3], fx, fy);
                if (ubAlpha != 255)
                    uiCoverage = (uiCoverage * ubAlpha) >> 8;
                A2::BlendPixel(d, A2::MixBilinear(apxColors[0], apxColors[1], apxColors[2], apxColors[3], fx, fy),
                               static_cast<uB_UByte>(uiCoverage));
            });
        }
        else if (ubAlpha == 255)
            Walk(k, pkSrc, pkDest, [pOutline, pInside](O1 s, int, O2 d, uB_UByte, uB_UByte) {
                decodePixelSimple(s, d, pOutline, pInside);
            });
        else
            Walk(k, pkSrc, pkDest, [pOutline, pInside, ubAlpha](O1 s, int, O2 d, uB_UByte, uB_UByte) {
                decodePixelSimpleUBAlpha(s, d, pOutline, pInside, ubAlpha);
            });
    }

    // Decodes the 2x2 neighbourhood at kOffset (top left, top right, bottom left, bottom right)
    // into weights and colours: outline edge (mode 4) v and the outline, inside (6) 255 and the
    // inside, inner edge (2) 255 and the two colours mixed by v, outside (0) 0 and 0, where
    // v = b | (b >> 5). flag 0 when no byte has a bit above bit 0 (nothing to draw), else 2.
    static void decodePixel(uB_UByte ubAlphas[4], P2 mixedColors[4], uB_UByte c[4], O1 kOffset,
                            const uDrw_Bitmap* pkAlpha, P2 pPixelOutline, P2 pPixelInside, uB_UByte& flag)
    {
        O1 kRight, kBelow, kBelowRight;
        A1::AddOffset(pkAlpha, kOffset, 1, 0, kRight);
        A1::AddOffset(pkAlpha, kOffset, 0, 1, kBelow);
        A1::AddOffset(pkAlpha, kOffset, 1, 1, kBelowRight);
        c[0] = A1::GetRawPixel(kOffset);
        c[1] = A1::GetRawPixel(kRight);
        c[2] = A1::GetRawPixel(kBelow);
        c[3] = A1::GetRawPixel(kBelowRight);
        if (((c[0] | c[1] | c[2] | c[3]) & 0xFE) == 0)
        {
            flag = 0;
            return;
        }
        for (int i = 0; i < 4; ++i)
        {
            const uB_UByte v = static_cast<uB_UByte>(c[i] | (c[i] >> 5));
            switch (c[i] & 6)
            {
            case 4:
                ubAlphas[i] = v;
                mixedColors[i] = pPixelOutline;
                break;
            case 6:
                ubAlphas[i] = 255;
                mixedColors[i] = pPixelInside;
                break;
            case 2:
                ubAlphas[i] = 255;
                mixedColors[i] = A2::MixLinear(pPixelOutline, pPixelInside, v);
                break;
            default:
                ubAlphas[i] = 0;
                mixedColors[i] = 0;
                break;
            }
        }
        flag = 2;
    }
    // One byte at global alpha below 255: the weights of decodePixelSimple times ubAlpha, >> 8.
    static void decodePixelSimpleUBAlpha(O1 kTexOffset, O2 kDst, P2 pxColorOutline, P2 pxColorInside,
                                         uB_UByte ubAlpha)
    {
        const uB_UByte b = A1::GetRawPixel(kTexOffset);
        if (b <= 1)
            return;
        const uB_UInt v = static_cast<uB_UInt>(b | (b >> 5));
        const uB_UByte ubFull = static_cast<uB_UByte>((255u * ubAlpha) >> 8);
        switch (b & 6)
        {
        case 4:
            A2::BlendPixel(kDst, pxColorOutline, static_cast<uB_UByte>((v * ubAlpha) >> 8));
            break;
        case 6:
            A2::BlendPixel(kDst, pxColorInside, ubFull);
            break;
        case 2:
            A2::BlendPixel(kDst, A2::MixLinear(pxColorOutline, pxColorInside, static_cast<uB_UByte>(v)), ubFull);
            break;
        default:
            break;
        }
    }
    // One byte at full global alpha: outline edge BlendPixel(outline, v), inside
    // BlendPixel(inside, 255), inner edge BlendPixel(MixLinear(outline, inside, v), 255); bytes
    // 0 and 1 and the outside draw nothing.
    static void decodePixelSimple(O1 kTexOffset, O2 kDst, P2 pxColorOutline, P2 pxColorInside)
    {
        const uB_UByte b = A1::GetRawPixel(kTexOffset);
        if (b <= 1)
            return;
        const uB_UByte v = static_cast<uB_UByte>(b | (b >> 5));
        switch (b & 6)
        {
        case 4:
            A2::BlendPixel(kDst, pxColorOutline, v);
            break;
        case 6:
            A2::BlendPixel(kDst, pxColorInside, 255);
            break;
        case 2:
            A2::BlendPixel(kDst, A2::MixLinear(pxColorOutline, pxColorInside, v), 255);
            break;
        default:
            break;
        }
    }

private:
    template <class TOp>
    static void Walk(const uDrw_StretchSetup& k, const uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, TOp op)
    {
        uDrw_StretchWalk<A1, uDrw_StretchNoMask, A2>(k, pkSrc, nullptr, pkDest, op);
    }
    // Filtered samples (Blend4) handed to op(destination offset, sample); separable formats
    // mix each source row once per strip.
    template <class TOp>
    static void WalkFiltered(const uDrw_StretchSetup& k, const uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDest, TOp op)
    {
        if constexpr (uDrw_SeparableBilinear<A1>::cbAvailable)
            uDrw_StretchWalkSeparable<A1, A2>(k, pkSrc, pkDest, op);
        else
            Walk(k, pkSrc, pkDest, [pkSrc, op](O1 s, int, O2 d, uB_UByte fx, uB_UByte fy) {
                op(d, A1::Blend4(pkSrc, s, fx, fy));
            });
    }
    // The source pixel's red, green and blue as an opaque destination pixel.
    static P2 OpaqueRGB(P1 px)
    {
        return A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px));
    }
    // A filtered sample's red, green and blue with its alpha.
    static P2 FilteredRGB(P1 px)
    {
        if constexpr (!uDrw_StretchKeepsSampleAlpha<A2>::cbKeep)
            return OpaqueRGB(px);
        else
            return A2::ColorAndAlphaToPixel(OpaqueRGB(px), uDrw_FilteredSampleAlpha<A1>::Get(px));
    }
};

// The entries of a destination format's dispatch table for the stretched blits of one source
// format. They hand the unsigned source position on as the signed one of the templates.
template <class TSrcAccess, class TDstAccess>
struct uDrw_StretchBlitEntry
{
    typedef uDrw_StretchBlit<typename TSrcAccess::Pixel, typename TSrcAccess::Offset, TSrcAccess,
                             typename TDstAccess::Pixel, typename TDstAccess::Offset, TDstAccess>
        Stretch;

    static void StretchBlitOwnFormat(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth,
                                     uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                     uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha,
                                     uDrw_Color cColorKey)
    {
        Stretch::StretchBlit_Int(pkSource, pkDest, uiSrcWidth, uiSrcHeight, static_cast<uB_Int>(uiSrcX),
                                 static_cast<uB_Int>(uiSrcY), uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha,
                                 cColorKey);
    }
    // As StretchBlitOwnFormat, with the key met as ColorToPixel makes it (the low byte of an
    // 8-bit format) on the nearest rows as on the filtered ones.
    static void StretchBlitOwnPixelKey(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth,
                                       uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                       uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                                       uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        StretchBlitOwnFormat(pkDest, pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                             iDstY, ulFlags, ubAlpha, static_cast<uDrw_Color>(TSrcAccess::ColorToPixel(cColorKey)));
    }
    static void StretchBlitOtherFormat(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth,
                                       uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                       uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                                       uB_UByte ubAlpha, uDrw_Color cColorKey)
    {
        Stretch::StretchBlit_RGB(pkSource, pkDest, uiSrcWidth, uiSrcHeight, static_cast<uB_Int>(uiSrcX),
                                 static_cast<uB_Int>(uiSrcY), uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha,
                                 cColorKey);
    }
    static void StretchBlitColor(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                 uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                 uB_Int iDstY, uDrw_ColorARGB32 cCol, uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        Stretch::StretchBlit_IntCol(pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, static_cast<uB_Int>(uiSrcX),
                                    static_cast<uB_Int>(uiSrcY), uiDstWidth, uiDstHeight, iDstX, iDstY, cCol, ulFlags,
                                    ubAlpha);
    }
    // The source's bytes are read in the two-colour layout (instantiate with the A5_2 access).
    static void StretchBlit2Color(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                  uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                                  uB_Int iDstX, uB_Int iDstY, uDrw_ColorARGB32 cCol1, uDrw_ColorARGB32 cCol2,
                                  uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        Stretch::StretchBlit_Int2Col(pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, static_cast<uB_Int>(uiSrcX),
                                     static_cast<uB_Int>(uiSrcY), uiDstWidth, uiDstHeight, iDstX, iDstY, cCol1, cCol2,
                                     ulFlags, ubAlpha);
    }
};

#endif
