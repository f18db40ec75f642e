// uDrw_BitmapA1: the 1-bit surface of monochrome masks, a pixel a bit, most significant bit first.
#ifndef UDRW_BITMAPA1_H
#define UDRW_BITMAPA1_H

#include "uDrw_PixelA1_Access.h"
#include "uDrw_TBitmap.h"

// Colours are mixed in ARGB32 and read back as a bit; a weight of 0 leaves a pixel, so a fill
// at alpha 0 (without BLIT_COPY_ONLY_ALPHA) draws nothing, while any alpha from 1 to 254 mixes
// into an opaque result and sets the pixel.
template <>
struct uDrw_WideFill<uDrw_PixelA1_Access>
{
    static bool Opaque(const uDrw_Bitmap*, uDrw_OffsetA1, uB_Int, uB_UInt, uDrw_PixelA1) { return false; }
    static bool Blend(const uDrw_Bitmap*, uDrw_OffsetA1, uB_Int, uB_UInt, uDrw_ColorARGB32, uB_UByte ubAlpha)
    {
        return ubAlpha == 0;
    }
};

// A colour through a 1-bit mask: a pixel whose weight (mask bit as 0 or 255, below full global
// alpha scaled by it) is 0 stays; weight 255 writes the colour's bit, and the weights between
// mix the colour over the pixel's opaque black or white in ARGB32.
template <>
struct uDrw_ColorRow<uDrw_PixelA1_Access, uDrw_PixelA1_Access>
{
    static void Run(const uDrw_Bitmap* pkSource, const uDrw_Bitmap* pkDest, uDrw_OffsetA1 kSrc, uDrw_OffsetA1 kDst,
                    uB_UInt uiCount, uDrw_ColorARGB32 cCol, uB_UByte ubAlpha)
    {
        typedef uDrw_PixelA1_Access A1;
        for (uB_UInt x = 0; x < uiCount; ++x, A1::IncX(pkSource, kSrc), A1::IncX(pkDest, kDst))
        {
            uB_UInt c = A1::AlphaFromPixel(A1::GetPixel(kSrc));
            if (ubAlpha != 255)
                c = uDrw_MulDiv255(c, ubAlpha);
            if (c == 0)
                continue;
            const uDrw_ColorARGB32 clDst = A1::ColorARGB32FromPixel(A1::GetPixel(kDst));
            A1::PutPixel(kDst, A1::PixelFromColorARGB32(uDrwBlit_MixLinear(clDst, cCol, static_cast<uB_UByte>(c))));
        }
    }
};

// Rows are (width + 7) / 8 bytes; the bits past the width are padding, which only Clear writes.
// Blits take RGB32 sources (set where r + 2g + b is at least 512) and 1-bit ones; masks must be
// 1-bit. Weighted writes (global alpha below 255, anti-aliased edges, stretched and filtered
// blends) leave the pixels, so stretched blits and the rotated alpha, colour and two-colour
// blits draw nothing.
class uDrw_BitmapA1 : public uDrw_TBitmap<uDrw_PixelA1_Access>
{
public:
    // Without pBitmapBuffer the pixel memory comes from the library object, sized from the
    // rounded width; ownership as for every surface (a BBT_UDRW buffer is the library's to free).
    uDrw_BitmapA1(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                  void* pBitmapBuffer = nullptr);

    // Every byte, padding included: all bits set for any colour other than 0, else cleared.
    void Clear(uDrw_Color uiColor) override;
};

#endif
