// uDrw_PixelRGB32_Access: static pixel access of 32-bit 0xTTRRGGBB surfaces whose top byte is no colour channel.
#ifndef UDRW_PIXELRGB32_ACCESS_H
#define UDRW_PIXELRGB32_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelRows.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_TPixelAccess.h"

// The top byte is stored but means nothing to this format: copies carry it, every mix returns
// it as 0, and AlphaFromPixel hands it to formats with alpha that read an RGB32 image.
// Mixes use the 7-bit weight a >> 1 over 128, so a = 255 moves a pixel 127/128 of the way.
// Addressing over 4 bytes a pixel, stores, MixAdditive, Blend4, ColorKeyTest4 and the mixes at
// an offset come from uDrw_TPixelAccess: GetPixel reads all 32 bits, and a colour key with a
// top byte never matches, since PixelToColor clears it.
class uDrw_PixelRGB32_Access : public uDrw_TPixelAccess<uDrw_PixelRGB32_Access, uDrw_PixelRGB32>
{
public:
    static uDrw_PixelRGB32 ColorToPixel(uDrw_Color kColor) { return kColor; }
    // The alpha lands in the top byte, where formats with alpha look for it.
    static uDrw_PixelRGB32 ColorAndAlphaToPixel(uDrw_Color kColor, uB_UByte ubAlpha)
    {
        return (kColor & 0x00FFFFFFu) | (static_cast<uB_UInt>(ubAlpha) << 24);
    }
    // Colour keys compare red, green and blue only.
    static uDrw_Color PixelToColor(uDrw_PixelRGB32 pxPixel) { return pxPixel & 0x00FFFFFFu; }
    static uDrw_Color PixelToColorAndAlpha(uDrw_PixelRGB32 pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = AlphaFromPixel(pxPixel);
        return pxPixel & 0x00FFFFFFu;
    }
    // Top byte 0, so MixAdditive leaves it 0 too.
    static uDrw_PixelRGB32 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return (static_cast<uB_UInt>(ubR) << 16) | (static_cast<uB_UInt>(ubG) << 8) | ubB;
    }
    // Same layout: the colour is stored as it is.
    static uDrw_PixelRGB32 PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32) { return colARGB32; }
    // The pixel as an opaque colour, whatever its top byte.
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelRGB32 pxPixel) { return pxPixel | 0xFF000000u; }
    static uB_UByte RedFromPixel(uDrw_PixelRGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 16); }
    static uB_UByte GreenFromPixel(uDrw_PixelRGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 8); }
    static uB_UByte BlueFromPixel(uDrw_PixelRGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel); }
    // The top byte, unchanged.
    static uB_UByte AlphaFromPixel(uDrw_PixelRGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 24); }
    static uB_UInt RedBlueFromPixel(uDrw_PixelRGB32 pxPixel) { return pxPixel & 0x00FF00FFu; }
    // Top byte 0.
    static uDrw_PixelRGB32 PixelFromParts(uB_UInt pxRB, uB_UByte ubG)
    {
        return (pxRB & 0x00FF00FFu) | (static_cast<uB_UInt>(ubG) << 8);
    }
    // Texel (uiX, uiY) of a gapless texture 2^uiN pixels wide; a column or row above 20000
    // reads column 0 of the row.
    static void TextureOffset(uDrw_OffsetRGB32 kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, uDrw_OffsetRGB32& res)
    {
        uDrw_TPixelAccess::TextureOffset(kBase, uiX > 20000 || uiY > 20000 ? 0 : uiX, uiY, uiN, res);
    }
    // Long runs (polygon interiors, the middle of lines) through the wide fill.
    static void PutSpan(uDrw_OffsetRGB32& kOffset, uDrw_PixelRGB32 pxColor, uB_Int iCount)
    {
        uDrw_PutRun(kOffset, pxColor, iCount, &uDrw_PixelRowFns::pfnFill32);
    }

    // c1 + floor((c2 - c1) * w / 128) per channel with w = a >> 1; top byte 0.
    static uDrw_PixelRGB32 MixLinear(uDrw_PixelRGB32 pxColor1, uDrw_PixelRGB32 pxColor2, uB_UByte ubAlpha)
    {
        return MixRGB7(pxColor1, pxColor2, static_cast<uB_UInt>(ubAlpha) >> 1);
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right: MixLinear
    // along x on both rows, then along y; top byte 0.
    static uDrw_PixelRGB32 MixBilinear(uDrw_PixelRGB32 pxPixel1, uDrw_PixelRGB32 pxPixel2, uDrw_PixelRGB32 pxPixel3,
                                       uDrw_PixelRGB32 pxPixel4, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        const uB_UInt wx = static_cast<uB_UInt>(ubAlphaX) >> 1;
        return MixRGB7(MixRGB7(pxPixel1, pxPixel2, wx), MixRGB7(pxPixel3, pxPixel4, wx),
                       static_cast<uB_UInt>(ubAlphaY) >> 1);
    }
};

#endif
