// uDrw_BitmapRGB32: the 32-bit surface of 0xTTRRGGBB pixels whose top byte is stored but is no colour.
#ifndef UDRW_BITMAPRGB32_H
#define UDRW_BITMAPRGB32_H

#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_TBitmap.h"

// Rows are packed (pitch = 4 x width). Clear and the opaque fill store all 32 bits; a translucent
// fill reads the destination as opaque, so it leaves top byte 255. ColorFromRGB and
// ColorFromARGB give top byte 0. RGB565 and ARGB4444 images are drawn by the instances of the
// ARGB32 destination on this memory, which write their alpha into the top byte.
class uDrw_BitmapRGB32 : public uDrw_TBitmap<uDrw_PixelRGB32_Access>
{
public:
    uDrw_BitmapRGB32(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                     void* pBitmapBuffer = nullptr);
};

#endif
