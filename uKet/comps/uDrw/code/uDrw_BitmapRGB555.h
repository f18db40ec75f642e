// uDrw_BitmapRGB555: the 16-bit surface of 5-5-5 red, green and blue pixels whose bit 15 is no channel.
#ifndef UDRW_BITMAPRGB555_H
#define UDRW_BITMAPRGB555_H

#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_TBitmap.h"

// Rows are packed (pitch = 2 x width). A native colour is the pixel in its low 16 bits, bit 15
// included (Clear, the debug font, keys of RGB555 sources); FillRect, BlitColor and Blit2Color
// take 0xAARRGGBB colours. The blits draw only RGB555, RGB32, A8 and A5_2 images (BlitColor
// also ARGB32 coverage); nothing from run-length, RGB565, ARGB4444 or A1 sources.
class uDrw_BitmapRGB555 : public uDrw_TBitmap<uDrw_PixelRGB555_Access>
{
public:
    uDrw_BitmapRGB555(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                      void* pBitmapBuffer = nullptr);

    // Each 5-bit field widened by repeating its top bits, c << 3 | c >> 2, so 31 reads 255
    // (the access reads c << 3); bit 15 and the upper half are ignored.
    uB_Bool ColorToRGB(uDrw_Color uiColor, uB_UByte& rubR, uB_UByte& rubG, uB_UByte& rubB) override;
};

#endif
