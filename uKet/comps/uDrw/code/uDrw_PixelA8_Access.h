// uDrw_PixelA8_Access: static pixel access of 8-bit alpha surfaces, one byte a pixel read as coverage or grey.
#ifndef UDRW_PIXELA8_ACCESS_H
#define UDRW_PIXELA8_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_TPixelAccess.h"

// A native colour is its low byte. An ARGB32 colour becomes a byte by the grey rule
// (R + 2G + B) >> 2, its alpha unused; a byte reads back as the opaque grey of that value.
// Mixes divide by 256 with full 8-bit weights, so weight 255 stops one step short of a
// brighter target and reaches a darker one. Addressing over one byte a pixel, stores, Blend4
// and the mixes at an offset come from uDrw_TPixelAccess.
class uDrw_PixelA8_Access : public uDrw_TPixelAccess<uDrw_PixelA8_Access, uDrw_PixelA8>
{
public:
    static uDrw_PixelA8 ColorToPixel(uDrw_Color kColor) { return static_cast<uDrw_PixelA8>(kColor); }
    // A byte has no separate alpha: the colour's low byte, as ColorToPixel.
    static uDrw_PixelA8 ColorAndAlphaToPixel(uDrw_Color kColor, uB_UByte) { return ColorToPixel(kColor); }
    static uDrw_Color PixelToColor(uDrw_PixelA8 pxPixel) { return pxPixel; }
    static uDrw_Color PixelToColorAndAlpha(uDrw_PixelA8 pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = pxPixel;
        return pxPixel;
    }
    // The grey rule: green weighs twice.
    static uDrw_PixelA8 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return static_cast<uDrw_PixelA8>((static_cast<uB_UInt>(ubR) + 2u * ubG + ubB) >> 2);
    }
    static uDrw_PixelA8 PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32)
    {
        return PixelFromRGB(static_cast<uB_UByte>(colARGB32 >> 16), static_cast<uB_UByte>(colARGB32 >> 8),
                            static_cast<uB_UByte>(colARGB32));
    }
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelA8 pxPixel)
    {
        return 0xFF000000u | (static_cast<uB_UInt>(pxPixel) * 0x010101u);
    }
    // Drawn as a colour the byte is a grey; as alpha it is itself.
    static uB_UByte RedFromPixel(uDrw_PixelA8 pxPixel) { return pxPixel; }
    static uB_UByte GreenFromPixel(uDrw_PixelA8 pxPixel) { return pxPixel; }
    static uB_UByte BlueFromPixel(uDrw_PixelA8 pxPixel) { return pxPixel; }
    static uB_UByte AlphaFromPixel(uDrw_PixelA8 pxPixel) { return pxPixel; }

    static uDrw_PixelA8 GetRawPixel(uDrw_OffsetA8 kOffset) { return *kOffset; }

    // The sum limited to 255: the one channel alone, not the three greys of the shared form.
    static uDrw_PixelA8 MixAdditive(uDrw_PixelA8 pxColor1, uDrw_PixelA8 pxColor2)
    {
        return SatByte(static_cast<uB_UInt>(pxColor1) + pxColor2);
    }
    // c1 + floor((c2 - c1) * a / 256): from 0 toward 255 at a = 255 it gives 254, from 255
    // toward 0 it gives 0.
    static uDrw_PixelA8 MixLinear(uDrw_PixelA8 pxColor1, uDrw_PixelA8 pxColor2, uB_UByte ubAlpha)
    {
        return static_cast<uDrw_PixelA8>(Lerp8Byte(pxColor1, pxColor2, ubAlpha));
    }
    // MixLinear along x on both rows of the 2x2 block (1 top left, 2 top right, 3 bottom left,
    // 4 bottom right), then along y.
    static uDrw_PixelA8 MixBilinear(uDrw_PixelA8 pxPixel1, uDrw_PixelA8 pxPixel2, uDrw_PixelA8 pxPixel3,
                                    uDrw_PixelA8 pxPixel4, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        return static_cast<uDrw_PixelA8>(
            Lerp8Byte(Lerp8Byte(pxPixel1, pxPixel2, ubAlphaX), Lerp8Byte(pxPixel3, pxPixel4, ubAlphaX), ubAlphaY));
    }

    // The shared test against the key's low byte: false at the first byte equal to it.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetA8 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelA8& pxPixel1, uDrw_PixelA8& pxPixel2, uDrw_PixelA8& pxPixel3,
                              uDrw_PixelA8& pxPixel4)
    {
        return uDrw_TPixelAccess::ColorKeyTest4(pBitmap, kOffset, cColorKey & 0xFFu, pxPixel1, pxPixel2, pxPixel3,
                                                pxPixel4);
    }

    // Blending an ARGB32 colour into a byte goes through ARGB32 space: the byte as an opaque
    // grey, each of red, green and blue moved toward the colour by ubWeight / 256, the result
    // read back by the grey rule. The colour's alpha plays no part.
    static uDrw_PixelA8 MixPixelTowardARGB32(uDrw_PixelA8 pxPixel, uDrw_ColorARGB32 colARGB32, uB_UByte ubWeight)
    {
        return MixColorsARGB32(ColorARGB32FromPixel(pxPixel), colARGB32, ubWeight);
    }
    // Two ARGB32 colours mixed by ubWeight / 256 per colour channel, as a byte by the grey rule.
    static uDrw_PixelA8 MixColorsARGB32(uDrw_ColorARGB32 colARGB32a, uDrw_ColorARGB32 colARGB32b, uB_UByte ubWeight)
    {
        const uB_UInt uiRB = Lerp8(colARGB32a & 0x00FF00FFu, colARGB32b & 0x00FF00FFu, ubWeight);
        const uB_UInt uiG = Lerp8((colARGB32a >> 8) & 0xFFu, (colARGB32b >> 8) & 0xFFu, ubWeight);
        return PixelFromRGB(static_cast<uB_UByte>(uiRB >> 16), static_cast<uB_UByte>(uiG),
                            static_cast<uB_UByte>(uiRB));
    }
};

#endif
