// uDrw_RLECompressedBlits: draws rectangles of precompiled run-length images, clipped and magnified, without expanding them.
#ifndef UDRW_RLECOMPRESSEDBLITS_H
#define UDRW_RLECOMPRESSEDBLITS_H

#include "uDrw_Bitmap.h"
#include "uDrw_DrawDispatch.h"
#include "uDrw_PrecompiledImageInfo.h"

#include <cstdint>
#include <cstring>

enum RLECurDecompresstoken
{
    RLECURDECOMPRESSTOKEN_GETNEXT = 0,  // between runs
    RLECURDECOMPRESSTOKEN_ABS = 1,      // in a literal run
    RLECURDECOMPRESSTOKEN_RLE = 2,      // in a repeat run
    RLECURDECOMPRESSTOKEN_END = 3       // the end token was read
};

// A cursor in the run stream of units TUnit (one byte in RLE8, one 16-bit word in RLE16). Within
// a run it points at the run's data (the index of a repeat run, the first index of a literal
// run); between runs at the next token. The units are read by copy, since a 16-bit stream need
// not be aligned in the file.
template <class TUnit>
struct uDrw_RLECurDecompressInfo
{
    const uB_UByte* pubyCurRLEDataByte;
    RLECurDecompresstoken eCurrentToken;
    uB_UInt CurrentTokenDataposition;  // pixels of the current run already consumed
    uB_UInt CurrentTokenDatacount;     // pixels in the current run

    explicit uDrw_RLECurDecompressInfo(const uDrw_PrecompiledImageInfo* pkInfo)
        : pubyCurRLEDataByte(pkInfo->GetRLEDataBytes()),
          eCurrentToken(RLECURDECOMPRESSTOKEN_GETNEXT),
          CurrentTokenDataposition(0),
          CurrentTokenDatacount(0)
    {
    }
    // Unit i from the cursor on.
    uB_UInt Unit(uB_UInt i) const
    {
        TUnit unit;
        std::memcpy(&unit, pubyCurRLEDataByte + static_cast<size_t>(i) * sizeof(TUnit), sizeof(TUnit));
        return unit;
    }
};
typedef uDrw_RLECurDecompressInfo<uB_UByte> RLE8CurDecompressInfo;
typedef uDrw_RLECurDecompressInfo<uB_UShort> RLE16CurDecompressInfo;

// The images are trusted here: uDrw_PrecompiledImageInfo::IsWellFormed checks those from outside.
class uDrw_RLECompressedBlits
{
public:
    // Advances the cursor by uiCount pixels without drawing; stops at the end token.
    template <class TUnit>
    static void SkipPixels(uB_UInt uiCount, uDrw_RLECurDecompressInfo<TUnit>& rkCursor)
    {
        while (uiCount > 0)
        {
            if (!EnterRun(rkCursor))
                return;
            const uB_UInt uiLeft = rkCursor.CurrentTokenDatacount - rkCursor.CurrentTokenDataposition;
            if (uiCount < uiLeft)
            {
                rkCursor.CurrentTokenDataposition += uiCount;
                return;
            }
            uiCount -= uiLeft;
            LeaveRun(rkCursor);
        }
    }

    // The destination pixel of a palette entry: PixelFromRGB of its red, green and blue, so a
    // format that keeps a top byte (ARGB32: 255, RGB32: 0) sets it as its PixelFromRGB does.
    template <class TDstAccess>
    static typename TDstAccess::Pixel PixelOf(uDrw_ColorARGB32 e)
    {
        return TDstAccess::PixelFromRGB(static_cast<uB_UByte>(e >> 16), static_cast<uB_UByte>(e >> 8),
                                        static_cast<uB_UByte>(e));
    }

    // The weight of a palette entry of alpha p at global alpha g: p, or p (x) g (rounded
    // product) with tpl_bApplyGlobalAlpha. 0 leaves the destination, 255 stores the colour.
    template <bool tpl_bApplyGlobalAlpha>
    static uB_UByte Weight(uB_UByte ubPixelAlpha, uB_UByte ubGlobalAlpha)
    {
        return tpl_bApplyGlobalAlpha ? static_cast<uB_UByte>(uDrw_MulDiv255(ubPixelAlpha, ubGlobalAlpha))
                                     : ubPixelAlpha;
    }
    // One destination pixel for a weight a other than 0: a = 255 stores the colour, anything
    // between blends, by BlendPixel with a, or in the plain blit at full global alpha by
    // BlendPixelSrcAlpha with g (so the palette alpha only masks there).
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class TDstAccess>
    static void Put(typename TDstAccess::Offset kPos, typename TDstAccess::Pixel px, uB_UByte a, uB_UByte g)
    {
        if (a == 255)
            TDstAccess::PutPixel(kPos, px);
        else if (!tpl_bApplyGlobalAlpha && !tpl_bBlendPixels)
            TDstAccess::BlendPixelSrcAlpha(kPos, px, g);
        else
            TDstAccess::BlendPixel(kPos, px, a);
    }

    // Writes uiWidth x usHeight destination pixels from kDstLine in one colour (a magnified
    // source pixel, or the pixels of a repeat run) and returns the offset uiWidth pixels to
    // its right. BlendColor is the palette entry (its alpha byte unused), ubPixelAlpha its
    // alpha; the rule is chosen once for the block.
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class TDstAccess>
    static typename TDstAccess::Offset WriteBlock(uDrw_Bitmap* pkDest, typename TDstAccess::Offset kDstLine,
                                                  uDrw_ColorARGB32 BlendColor, uB_UByte ubPixelAlpha,
                                                  uB_UByte ubGlobalAlpha, uB_UInt uiWidth, uB_UShort usHeight)
    {
        typedef typename TDstAccess::Offset O;
        const uB_UByte a = Weight<tpl_bApplyGlobalAlpha>(ubPixelAlpha, ubGlobalAlpha);
        O kNext;
        TDstAccess::AddOffset(pkDest, kDstLine, static_cast<uB_Int>(uiWidth), 0, kNext);
        if (a == 0)
            return kNext;
        const typename TDstAccess::Pixel px = PixelOf<TDstAccess>(BlendColor);
        O kRow = kDstLine;
        for (uB_UShort y = 0; y < usHeight; ++y)
        {
            O kPos = kRow;
            if (a == 255)
                TDstAccess::PutSpan(kPos, px, static_cast<uB_Int>(uiWidth));
            else
                for (uB_UInt x = 0; x < uiWidth; ++x)
                {
                    Put<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TDstAccess>(kPos, px, a, ubGlobalAlpha);
                    TDstAccess::IncX(pkDest, kPos);
                }
            TDstAccess::IncY(pkDest, kRow);
        }
        return kNext;
    }

    // Writes one source pixel as a block of usXMag x usYMag destination pixels from kDstLine and
    // returns the offset usXMag pixels to its right (see WriteBlock).
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class TDstAccess>
    static typename TDstAccess::Offset WritePixel(uDrw_Bitmap* pkDest, typename TDstAccess::Offset kDstLine,
                                                  uDrw_ColorARGB32 BlendColor, uB_UByte ubPixelAlpha,
                                                  uB_UByte ubGlobalAlpha, uB_UShort usXMag, uB_UShort usYMag)
    {
        return WriteBlock<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TDstAccess>(pkDest, kDstLine, BlendColor,
                                                                                ubPixelAlpha, ubGlobalAlpha, usXMag,
                                                                                usYMag);
    }

    // Decodes uiCount pixels from the cursor and writes them from destination pixel (iX, iY) to
    // the right as blocks usXMag wide and usYMag high; stops at the end token. A repeat run is
    // one block of its whole width; a literal run at 1 x 1 is written pixel by pixel in place.
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class TUnit, class TDstAccess>
    static void WritePixels(uB_UInt uiCount, uDrw_RLECurDecompressInfo<TUnit>& rkCursor,
                            const uDrw_PrecompiledImageInfo* pkInfo, uDrw_Bitmap* pkDest, uB_Int iX, uB_Int iY,
                            uB_UByte ubAlpha, uB_UShort usXMag, uB_UShort usYMag)
    {
        typename TDstAccess::Offset kDst;
        TDstAccess::GetOffset(pkDest, iX, iY, kDst);
        const uDrw_ColorARGB32* pkPalette = pkInfo->acolColorPalette;
        while (uiCount > 0)
        {
            if (!EnterRun(rkCursor))
                return;
            const uB_UInt uiLeft = rkCursor.CurrentTokenDatacount - rkCursor.CurrentTokenDataposition;
            const uB_UInt uiTake = uiCount < uiLeft ? uiCount : uiLeft;
            if (rkCursor.eCurrentToken == RLECURDECOMPRESSTOKEN_RLE)
            {
                // A repeat run looks its colour up once.
                const uDrw_ColorARGB32 e = pkPalette[rkCursor.Unit(0)];
                kDst = WriteBlock<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TDstAccess>(
                    pkDest, kDst, e, static_cast<uB_UByte>(e >> 24), ubAlpha, uiTake * usXMag, usYMag);
            }
            else if (usXMag == 1 && usYMag == 1)
            {
                for (uB_UInt i = 0; i < uiTake; ++i)
                {
                    const uDrw_ColorARGB32 e = pkPalette[rkCursor.Unit(rkCursor.CurrentTokenDataposition + i)];
                    const uB_UByte a = Weight<tpl_bApplyGlobalAlpha>(static_cast<uB_UByte>(e >> 24), ubAlpha);
                    if (a != 0)
                        Put<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TDstAccess>(
                            kDst, PixelOf<TDstAccess>(e), a, ubAlpha);
                    TDstAccess::IncX(pkDest, kDst);
                }
            }
            else
            {
                for (uB_UInt i = 0; i < uiTake; ++i)
                {
                    const uDrw_ColorARGB32 e = pkPalette[rkCursor.Unit(rkCursor.CurrentTokenDataposition + i)];
                    kDst = WritePixel<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TDstAccess>(
                        pkDest, kDst, e, static_cast<uB_UByte>(e >> 24), ubAlpha, usXMag, usYMag);
                }
            }
            rkCursor.CurrentTokenDataposition += uiTake;
            uiCount -= uiTake;
            if (rkCursor.CurrentTokenDataposition == rkCursor.CurrentTokenDatacount)
                LeaveRun(rkCursor);
        }
    }

    // Draws the rectangle (uiSrcX, uiSrcY, uiWidth x uiHeight) of the image pkInfo with every
    // source pixel magnified to usXMag x usYMag destination pixels from (iDstX, iDstY), clipped
    // to the destination's clip rectangle. Blocks cut by the clip rectangle are drawn narrower
    // (lower). A source rectangle that leaves the image, or a magnification of 0, draws nothing.
    template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class TUnit, class TDstAccess>
    static void Blit_ARGB32RLE(const uDrw_PrecompiledImageInfo* pkInfo, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                               uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY,
                               uB_UByte ubAlpha, uB_UShort usXMag, uB_UShort usYMag)
    {
        if (pkInfo == nullptr || pkDest->m_pkData == nullptr || usXMag == 0 || usYMag == 0 || uiWidth == 0 ||
            uiHeight == 0)
            return;
        const int64_t W = pkInfo->uiWidth, H = pkInfo->uiHeight;
        if (static_cast<int64_t>(uiSrcX) + uiWidth > W || static_cast<int64_t>(uiSrcY) + uiHeight > H)
            return;
        Axis kX, kY;
        if (!ClipAxis(uiSrcX, uiWidth, iDstX, usXMag, pkDest->m_uiClipMinX, pkDest->m_uiClipMaxX, kX) ||
            !ClipAxis(uiSrcY, uiHeight, iDstY, usYMag, pkDest->m_uiClipMinY, pkDest->m_uiClipMaxY, kY))
            return;

        uDrw_RLECurDecompressInfo<TUnit> kCursor(pkInfo);
        SkipPixels(static_cast<uB_UInt>(kX.iSrc + W * kY.iSrc), kCursor);
        const uB_UInt uiRowSkip = static_cast<uB_UInt>(W - kX.iCount);
        uB_Int iY = static_cast<uB_Int>(kY.iDst);
        for (int64_t r = 0; r < kY.iCount; ++r)
        {
            uB_UShort usRowHeight = usYMag;
            if (r == 0 && kY.iFirst != 0)
                usRowHeight = static_cast<uB_UShort>(kY.iFirst);
            else if (r == kY.iCount - 1 && kY.iLast != 0)
                usRowHeight = static_cast<uB_UShort>(kY.iLast);
            uB_Int iX = static_cast<uB_Int>(kX.iDst);
            if (kX.iFirst != 0)
            {
                WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TUnit, TDstAccess>(
                    1, kCursor, pkInfo, pkDest, iX, iY, ubAlpha, static_cast<uB_UShort>(kX.iFirst), usRowHeight);
                iX += static_cast<uB_Int>(kX.iFirst);
            }
            if (kX.iFull != 0)
            {
                WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TUnit, TDstAccess>(
                    static_cast<uB_UInt>(kX.iFull), kCursor, pkInfo, pkDest, iX, iY, ubAlpha, usXMag, usRowHeight);
                iX += static_cast<uB_Int>(kX.iFull * usXMag);
            }
            if (kX.iLast != 0)
                WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, TUnit, TDstAccess>(
                    1, kCursor, pkInfo, pkDest, iX, iY, ubAlpha, static_cast<uB_UShort>(kX.iLast), usRowHeight);
            // To the same column of the next source row; nothing is read past the last row.
            if (r + 1 < kY.iCount)
                SkipPixels(uiRowSkip, kCursor);
            iY += usRowHeight;
        }
    }

    // The entries of the surfaces, over the destination access TDstAccess: each locks the
    // source (whose Lock gives the image's header), draws with tpl_bApplyGlobalAlpha when ubAlpha
    // is below 255 and unlocks it with (0, 0, 0, 0). The forms without Mag draw at 1 x 1 and
    // expect a rectangle already clipped; the Alpha forms blend by the palette alpha.
    template <class TDstAccess>
    static void Blit_ARGB32RLE8(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                                uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha)
    {
        LockedBlit<false, uB_UByte, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                ubAlpha, 1, 1);
    }
    template <class TDstAccess>
    static void Blit_ARGB32RLE16(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                                 uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha)
    {
        LockedBlit<false, uB_UShort, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                 ubAlpha, 1, 1);
    }
    template <class TDstAccess>
    static void BlitAlpha_ARGB32RLE8(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                                     uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha)
    {
        LockedBlit<true, uB_UByte, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                               ubAlpha, 1, 1);
    }
    template <class TDstAccess>
    static void BlitAlpha_ARGB32RLE16(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                                      uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha)
    {
        LockedBlit<true, uB_UShort, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                ubAlpha, 1, 1);
    }
    template <class TDstAccess>
    static void BlitMag_ARGB32RLE8(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                                   uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha,
                                   uB_UShort usXMag, uB_UShort usYMag)
    {
        LockedBlit<false, uB_UByte, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                ubAlpha, usXMag, usYMag);
    }
    template <class TDstAccess>
    static void BlitMag_ARGB32RLE16(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                                    uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha,
                                    uB_UShort usXMag, uB_UShort usYMag)
    {
        LockedBlit<false, uB_UShort, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                 ubAlpha, usXMag, usYMag);
    }
    template <class TDstAccess>
    static void BlitMagAlpha_ARGB32RLE8(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                                        uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha,
                                        uB_UShort usXMag, uB_UShort usYMag)
    {
        LockedBlit<true, uB_UByte, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                               ubAlpha, usXMag, usYMag);
    }
    template <class TDstAccess>
    static void BlitMagAlpha_ARGB32RLE16(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                         uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY,
                                         uB_UByte ubAlpha, uB_UShort usXMag, uB_UShort usYMag)
    {
        LockedBlit<true, uB_UShort, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                ubAlpha, usXMag, usYMag);
    }

    // Dispatch-table entries of a destination TDstAccess for a run-length source of unit TUnit
    // (uB_UByte: RLE8, uB_UShort: RLE16). Blit and BlitAlpha are clipped by ClipBlit (to the
    // image, and unless BLIT_NOCLIP to the clip rectangle), then drawn at 1 x 1; Blit writes
    // without the palette alpha's blend (it only masks), BlitAlpha blends by it. None uses a
    // colour key or the alpha bitmap: the palette carries the alpha. StretchBlit and
    // StretchBlitAlpha draw at the whole-number magnifications (destination size / source size,
    // truncated, low 16 bits); a source of width or height 0 draws nothing, and flags play no
    // part.
    template <class TUnit, class TDstAccess>
    static void BlitEntry(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight,
                          uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags,
                          uB_UByte ubAlpha, uDrw_Color)
    {
        Clipped<false, TUnit, TDstAccess>(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                          ubAlpha);
    }
    template <class TUnit, class TDstAccess>
    static void BlitAlphaEntry(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap*, uB_UInt uiWidth,
                               uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY,
                               uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        Clipped<true, TUnit, TDstAccess>(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                         ubAlpha);
    }
    template <class TUnit, class TDstAccess>
    static void StretchBlitEntry(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                 uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                 uB_Int iDstY, uB_Flag, uB_UByte ubAlpha, uDrw_Color)
    {
        Stretched<false, TUnit, TDstAccess>(pkDest, pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                            uiDstHeight, iDstX, iDstY, ubAlpha);
    }
    template <class TUnit, class TDstAccess>
    static void StretchBlitAlphaEntry(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap*, uB_UInt uiSrcWidth,
                                      uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth,
                                      uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag, uB_UByte ubAlpha)
    {
        Stretched<true, TUnit, TDstAccess>(pkDest, pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                           uiDstHeight, iDstX, iDstY, ubAlpha);
    }

    // The run-length entries of a destination's table: Blit, and BlitAlpha with a mask of any
    // type, which is not read (the palette carries the alpha).
    template <class TDstAccess>
    static constexpr void SetEntries(uDrw_DrawDispatch& rkTable)
    {
        rkTable.apfnBlit[uDrw::BM_RGB32RLE8] = &BlitEntry<uB_UByte, TDstAccess>;
        rkTable.apfnBlit[uDrw::BM_RGB32RLE16] = &BlitEntry<uB_UShort, TDstAccess>;
        for (uB_UInt uiMask = 0; uiMask < uDrw_DrawDispatch::NOF_TYPES; ++uiMask)
        {
            rkTable.aapfnBlitAlpha[uDrw::BM_RGB32RLE8][uiMask] = &BlitAlphaEntry<uB_UByte, TDstAccess>;
            rkTable.aapfnBlitAlpha[uDrw::BM_RGB32RLE16][uiMask] = &BlitAlphaEntry<uB_UShort, TDstAccess>;
        }
    }
    // The stretched entries: magnified by whole factors (the key ignored), and with a mask of
    // any type, which is not read.
    template <class TDstAccess>
    static constexpr void SetStretchEntries(uDrw_DrawDispatch& rkTable)
    {
        rkTable.apfnStretchBlit[uDrw::BM_RGB32RLE8] = &StretchBlitEntry<uB_UByte, TDstAccess>;
        rkTable.apfnStretchBlit[uDrw::BM_RGB32RLE16] = &StretchBlitEntry<uB_UShort, TDstAccess>;
        for (uB_UInt uiMask = 0; uiMask < uDrw_DrawDispatch::NOF_TYPES; ++uiMask)
        {
            rkTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32RLE8][uiMask] = &StretchBlitAlphaEntry<uB_UByte, TDstAccess>;
            rkTable.aapfnStretchBlitAlpha[uDrw::BM_RGB32RLE16][uiMask] = &StretchBlitAlphaEntry<uB_UShort, TDstAccess>;
        }
    }

private:
    template <bool tpl_bBlendPixels, class TUnit, class TDstAccess>
    static void LockedBlit(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight,
                           uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha,
                           uB_UShort usXMag, uB_UShort usYMag)
    {
        if (pkSource == nullptr)
            return;
        const uDrw_PrecompiledImageInfo* pkInfo = static_cast<const uDrw_PrecompiledImageInfo*>(pkSource->Lock());
        if (ubAlpha != 255)
            Blit_ARGB32RLE<true, tpl_bBlendPixels, TUnit, TDstAccess>(pkInfo, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                                      iDstX, iDstY, ubAlpha, usXMag, usYMag);
        else
            Blit_ARGB32RLE<false, tpl_bBlendPixels, TUnit, TDstAccess>(pkInfo, pkDest, uiWidth, uiHeight, uiSrcX,
                                                                       uiSrcY, iDstX, iDstY, ubAlpha, usXMag, usYMag);
        pkSource->Unlock(0, 0, 0, 0);
    }
    template <bool tpl_bBlendPixels, class TUnit, class TDstAccess>
    static void Stretched(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                          uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                          uB_Int iDstY, uB_UByte ubAlpha)
    {
        if (uiSrcWidth == 0 || uiSrcHeight == 0)
            return;
        const uB_UShort usXMag = static_cast<uB_UShort>((uiDstWidth / uiSrcWidth) & 0xFFFF);
        const uB_UShort usYMag = static_cast<uB_UShort>((uiDstHeight / uiSrcHeight) & 0xFFFF);
        LockedBlit<tpl_bBlendPixels, TUnit, TDstAccess>(pkSource, pkDest, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY,
                                                        iDstX, iDstY, ubAlpha, usXMag, usYMag);
    }
    template <bool tpl_bBlendPixels, class TUnit, class TDstAccess>
    static void Clipped(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                        uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        if (pkSource == nullptr || pkSource->m_pkData == nullptr || pkDest->m_pkData == nullptr)
            return;
        if (!pkDest->ClipBlit(pkSource, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags))
            return;
        LockedBlit<tpl_bBlendPixels, TUnit, TDstAccess>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                                        iDstY, ubAlpha, 1, 1);
    }

    // One axis of the blit after clipping: first source pixel and their count, first destination
    // pixel, the size of a cut first and last block (0: not cut) and the number of whole blocks.
    struct Axis
    {
        int64_t iSrc, iCount, iDst, iFirst, iLast, iFull;
    };
    static bool ClipAxis(int64_t iSrc, int64_t iCount, int64_t iDst, int64_t iMag, int64_t iClipMin, int64_t iClipMax,
                         Axis& r)
    {
        int64_t iEnd = iMag * iCount + iDst - 1;
        if (iEnd < iClipMin || iDst > iClipMax)
            return false;
        r.iSrc = iSrc;
        r.iCount = iCount;
        r.iDst = iDst;
        r.iFirst = 0;
        r.iLast = 0;
        if (iDst < iClipMin)
        {
            const int64_t d = iClipMin - iDst, k = d / iMag;
            r.iSrc += k;
            r.iCount -= k;
            if (d != k * iMag)
                r.iFirst = iMag - (d - k * iMag);
            r.iDst = iClipMin;
        }
        if (iEnd > iClipMax)
        {
            const int64_t e = iEnd - iClipMax, k = e / iMag;
            r.iCount -= k;
            if (r.iFirst != 0 && r.iDst + r.iFirst > iClipMax)
            {
                // The cut first block alone reaches past the clip rectangle.
                r.iFirst = iClipMax - r.iDst + 1;
                r.iCount = 1;
            }
            else if (e != k * iMag)
                r.iLast = iMag - (e - k * iMag);
            iEnd = iClipMax;
        }
        r.iFull = r.iCount - (r.iFirst != 0 ? 1 : 0) - (r.iLast != 0 ? 1 : 0);
        return iEnd >= r.iDst && r.iCount > 0 && r.iFull >= 0;
    }

    // Between runs, reads the next token; false at the end token.
    template <class TUnit>
    static bool EnterRun(uDrw_RLECurDecompressInfo<TUnit>& rkCursor)
    {
        if (rkCursor.eCurrentToken == RLECURDECOMPRESSTOKEN_END)
            return false;
        if (rkCursor.eCurrentToken != RLECURDECOMPRESSTOKEN_GETNEXT)
            return true;
        const uB_UInt n = rkCursor.Unit(0);
        if (n != 0)
        {
            rkCursor.eCurrentToken = RLECURDECOMPRESSTOKEN_RLE;
            rkCursor.CurrentTokenDatacount = n;
            rkCursor.pubyCurRLEDataByte += sizeof(TUnit);
        }
        else
        {
            const uB_UInt m = rkCursor.Unit(1);
            if (m == 0)
            {
                rkCursor.eCurrentToken = RLECURDECOMPRESSTOKEN_END;
                return false;
            }
            rkCursor.eCurrentToken = RLECURDECOMPRESSTOKEN_ABS;
            rkCursor.CurrentTokenDatacount = m;
            rkCursor.pubyCurRLEDataByte += 2 * sizeof(TUnit);
        }
        rkCursor.CurrentTokenDataposition = 0;
        return true;
    }
    // Moves the cursor past the data of the finished run.
    template <class TUnit>
    static void LeaveRun(uDrw_RLECurDecompressInfo<TUnit>& rkCursor)
    {
        const uB_UInt uiUnits =
            rkCursor.eCurrentToken == RLECURDECOMPRESSTOKEN_RLE ? 1 : rkCursor.CurrentTokenDatacount;
        rkCursor.pubyCurRLEDataByte += static_cast<size_t>(uiUnits) * sizeof(TUnit);
        rkCursor.eCurrentToken = RLECURDECOMPRESSTOKEN_GETNEXT;
        rkCursor.CurrentTokenDataposition = 0;
        rkCursor.CurrentTokenDatacount = 0;
    }
};

#endif
