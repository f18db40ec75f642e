// uDrw_RLECompressedBlits: the run-length blits' entries for the ARGB32 destination: lock, pick the instance, unlock.
#include "uDrw_RLECompressedBlits.h"

#include "uDrw_PixelARGB32_Access.h"

namespace
{
// Every instance below writes through the ARGB32 pixel access, so each entry here serves only an
// ARGB32 destination.
typedef uDrw_PixelARGB32_Access Acc;

// Shared core of every entry: a null source returns without drawing, otherwise the source is
// locked, its locked data is read as precompiled image info, one Blit_ARGB32RLE instance draws it,
// and the source is unlocked. pkDest is passed on unchecked here.
template <bool tpl_bBlendPixels, class TUnit>
void LockedBlit(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha, uB_UShort usXMag, uB_UShort usYMag)
{
    if (pkSource == nullptr)
        return;
    const uDrw_PrecompiledImageInfo* pkInfo = static_cast<const uDrw_PrecompiledImageInfo*>(pkSource->Lock());
    // Only a global alpha of exactly 255 picks the instance whose first flag is false; any other
    // value, 0 included, picks the true one. ubAlpha itself is passed on in both cases.
    if (ubAlpha != 255)
        uDrw_RLECompressedBlits::Blit_ARGB32RLE<true, tpl_bBlendPixels, TUnit, Acc>(
            pkInfo, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usXMag, usYMag);
    else
        uDrw_RLECompressedBlits::Blit_ARGB32RLE<false, tpl_bBlendPixels, TUnit, Acc>(
            pkInfo, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usXMag, usYMag);
    // Reached on every path past the null check, so each Lock is paired with one Unlock.
    pkSource->Unlock(0, 0, 0, 0);
}

// Turns a stretch into a whole-number magnification of the source rectangle. Both factors come
// from the same integer division, so only whole multiples of the source size are expressed.
template <bool tpl_bBlendPixels, class TUnit>
void Stretched(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
               uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_UByte ubAlpha)
{
    // A zero source size would divide by zero below; such a blit draws nothing.
    if (uiSrcWidth == 0 || uiSrcHeight == 0)
        return;
    // The quotient is truncated: 50 / 16 gives 3, and a destination narrower than the source gives
    // 0, which is passed on as is. The mask keeps the low 16 bits, so a quotient of 70000 becomes
    // 4464.
    const uB_UShort usXMag = static_cast<uB_UShort>((uiDstWidth / uiSrcWidth) & 0xFFFF);
    const uB_UShort usYMag = static_cast<uB_UShort>((uiDstHeight / uiSrcHeight) & 0xFFFF);
    // The source size, not the destination size, is the width and height of the blit; note the
    // switch from this function's (dest, source) order to LockedBlit's (source, dest).
    LockedBlit<tpl_bBlendPixels, TUnit>(pkSource, pkDest, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                        ubAlpha, usXMag, usYMag);
}

// The unmagnified blits from the surfaces' dispatch: clipped to the source and the clip rectangle first.
template <bool tpl_bBlendPixels, class TUnit>
void Clipped(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
             uB_UInt uiSrcY, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha)
{
    // Returns without drawing when the source is null or either bitmap has no data; pkDest itself
    // is read here, so it must not be null.
    if (pkSource == nullptr || pkSource->m_pkData == nullptr || pkDest->m_pkData == nullptr)
        return;
    // Without BLIT_NOCLIP, a false result from ClipBlitrect ends the blit before the source is
    // locked; with the flag set the rectangle goes to the blit exactly as the caller gave it.
    if ((ulFlags & uDrw_Bitmap::BLIT_NOCLIP) == 0 &&
        !pkDest->ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
        return;
    // Factors of 1 on both axes give the unmagnified instance.
    LockedBlit<tpl_bBlendPixels, TUnit>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1,
                                        1);
}
}  // namespace

// The plain entries call LockedBlit directly, so unlike the dispatch entries they get neither the
// data checks nor the clipping in Clipped. The suffix picks the run unit: uB_UByte for 8,
// uB_UShort for 16; pixel blending is off.
void uDrw_RLECompressedBlits::Blit_ARGB32RLE8(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                              uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                              uB_Int iDstY, uB_UByte ubAlpha)
{
    LockedBlit<false, uB_UByte>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
}

// Same as the 8-bit entry with uB_UShort runs.
void uDrw_RLECompressedBlits::Blit_ARGB32RLE16(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                               uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                               uB_Int iDstY, uB_UByte ubAlpha)
{
    LockedBlit<false, uB_UShort>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
}

// The Alpha entries differ from the plain ones only in turning pixel blending on; the global alpha
// still chooses the first flag inside LockedBlit.
void uDrw_RLECompressedBlits::BlitAlpha_ARGB32RLE8(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                                   uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                                   uB_Int iDstY, uB_UByte ubAlpha)
{
    LockedBlit<true, uB_UByte>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
}

// Blended, with uB_UShort runs.
void uDrw_RLECompressedBlits::BlitAlpha_ARGB32RLE16(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                                    uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                                    uB_Int iDstY, uB_UByte ubAlpha)
{
    LockedBlit<true, uB_UShort>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
}

// The Mag entries pass the caller's factors through untouched; no check is made here for a factor
// of 0.
void uDrw_RLECompressedBlits::BlitMag_ARGB32RLE8(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                                 uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                                 uB_Int iDstY, uB_UByte ubAlpha, uB_UShort usXMag, uB_UShort usYMag)
{
    LockedBlit<false, uB_UByte>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usXMag,
                                usYMag);
}

// Caller's factors with uB_UShort runs, no pixel blending.
void uDrw_RLECompressedBlits::BlitMag_ARGB32RLE16(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                                  uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                                  uB_Int iDstY, uB_UByte ubAlpha, uB_UShort usXMag, uB_UShort usYMag)
{
    LockedBlit<false, uB_UShort>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usXMag,
                                 usYMag);
}

// Caller's factors with pixel blending on.
void uDrw_RLECompressedBlits::BlitMagAlpha_ARGB32RLE8(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                                      uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                                      uB_Int iDstY, uB_UByte ubAlpha, uB_UShort usXMag,
                                                      uB_UShort usYMag)
{
    LockedBlit<true, uB_UByte>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usXMag,
                               usYMag);
}

// Caller's factors, pixel blending on, uB_UShort runs.
void uDrw_RLECompressedBlits::BlitMagAlpha_ARGB32RLE16(uDrw_Bitmap* pkSource, uDrw_Bitmap* pkDest, uB_UInt uiWidth,
                                                       uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                                       uB_Int iDstY, uB_UByte ubAlpha, uB_UShort usXMag,
                                                       uB_UShort usYMag)
{
    LockedBlit<true, uB_UShort>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usXMag,
                                usYMag);
}

// The flags and color parameters are unnamed and ignored; the stretch is always unblended and
// never clipped.
void uDrw_RLECompressedBlits::StretchBlit_ARGB32RLE8(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiSrcWidth,
                                                     uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                                                     uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX,
                                                     uB_Int iDstY, uB_Flag, uB_UByte ubAlpha, uDrw_Color)
{
    Stretched<false, uB_UByte>(pkDest, pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                               iDstX, iDstY, ubAlpha);
}

// As the 8-bit stretch, with uB_UShort runs.
void uDrw_RLECompressedBlits::StretchBlit_ARGB32RLE16(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource,
                                                      uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                                                      uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                                                      uB_Int iDstX, uB_Int iDstY, uB_Flag, uB_UByte ubAlpha,
                                                      uDrw_Color)
{
    Stretched<false, uB_UShort>(pkDest, pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                iDstX, iDstY, ubAlpha);
}

// Dispatch entry in (dest, source) order: clipped unless BLIT_NOCLIP is set, unblended and
// unmagnified; the color parameter is ignored.
template <class TUnit>
void uDrw_RLECompressedBlits::BlitEntry_ARGB32(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uB_UInt uiWidth,
                                               uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Int iDstX,
                                               uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, uDrw_Color)
{
    Clipped<false, TUnit>(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
}

// The third bitmap parameter is unnamed and never read; only the pixel blending flag differs from
// BlitEntry_ARGB32.
template <class TUnit>
void uDrw_RLECompressedBlits::BlitAlphaEntry_ARGB32(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap*,
                                                    uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY,
                                                    uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha)
{
    Clipped<true, TUnit>(pkDest, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
}

// Blended stretch; the third bitmap and the flags are ignored, so no clipping happens on this
// path.
template <class TUnit>
void uDrw_RLECompressedBlits::StretchBlitAlpha_ARGB32(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap*,
                                                      uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_UInt uiSrcX,
                                                      uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                                                      uB_Int iDstX, uB_Int iDstY, uB_Flag, uB_UByte ubAlpha)
{
    Stretched<true, TUnit>(pkDest, pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                           iDstY, ubAlpha);
}

// Explicit instantiations emit the template members defined in this file for both run unit types,
// so callers in other translation units can link against them; a new unit type needs its own lines
// here.
template void uDrw_RLECompressedBlits::BlitEntry_ARGB32<uB_UByte>(uDrw_Bitmap*, uDrw_Bitmap*, uB_UInt, uB_UInt,
                                                                  uB_UInt, uB_UInt, uB_Int, uB_Int, uB_Flag, uB_UByte,
                                                                  uDrw_Color);
// The uB_UShort instance of the unblended dispatch entry.
template void uDrw_RLECompressedBlits::BlitEntry_ARGB32<uB_UShort>(uDrw_Bitmap*, uDrw_Bitmap*, uB_UInt, uB_UInt,
                                                                   uB_UInt, uB_UInt, uB_Int, uB_Int, uB_Flag,
                                                                   uB_UByte, uDrw_Color);
// Blended dispatch entry for uB_UByte runs.
template void uDrw_RLECompressedBlits::BlitAlphaEntry_ARGB32<uB_UByte>(uDrw_Bitmap*, uDrw_Bitmap*, uDrw_Bitmap*,
                                                                       uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int,
                                                                       uB_Int, uB_Flag, uB_UByte);
// Blended dispatch entry for uB_UShort runs.
template void uDrw_RLECompressedBlits::BlitAlphaEntry_ARGB32<uB_UShort>(uDrw_Bitmap*, uDrw_Bitmap*, uDrw_Bitmap*,
                                                                        uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_Int,
                                                                        uB_Int, uB_Flag, uB_UByte);
// Blended stretch for uB_UByte runs.
template void uDrw_RLECompressedBlits::StretchBlitAlpha_ARGB32<uB_UByte>(uDrw_Bitmap*, uDrw_Bitmap*, uDrw_Bitmap*,
                                                                         uB_UInt, uB_UInt, uB_UInt, uB_UInt, uB_UInt,
                                                                         uB_UInt, uB_Int, uB_Int, uB_Flag, uB_UByte);
// Blended stretch for uB_UShort runs.
template void uDrw_RLECompressedBlits::StretchBlitAlpha_ARGB32<uB_UShort>(uDrw_Bitmap*, uDrw_Bitmap*, uDrw_Bitmap*,
                                                                          uB_UInt, uB_UInt, uB_UInt, uB_UInt,
                                                                          uB_UInt, uB_UInt, uB_Int, uB_Int, uB_Flag,
                                                                          uB_UByte);
