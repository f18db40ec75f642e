// uDrw_BitmapRGB565: the 16-bit surface of 5-6-5 red, green and blue pixels.
#ifndef UDRW_BITMAPRGB565_H
#define UDRW_BITMAPRGB565_H

#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_TBitmap.h"

// Rows are packed (pitch = 2 x width). A native colour is the pixel in its low 16 bits (Clear,
// the debug font, colour keys of RGB565 sources); FillRect, BlitColor and Blit2Color take
// 0xAARRGGBB colours. ColorFromARGB drops the alpha; ColorToRGB widens each field by repeating
// its top bits (0x8410 reads 132, 130, 132). Besides the formats the ARGB32 surface draws, the
// blits take ARGB4444 images and masks.
class uDrw_BitmapRGB565 : public uDrw_TBitmap<uDrw_PixelRGB565_Access>
{
public:
    uDrw_BitmapRGB565(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                      void* pBitmapBuffer = nullptr);
};

#endif
