// uDrw_BitmapA8: the 8-bit alpha surface of one byte a pixel, for alpha and coverage masks and grey images.
#ifndef UDRW_BITMAPA8_H
#define UDRW_BITMAPA8_H

#include "uDrw_PixelA8_Access.h"
#include "uDrw_TBitmap.h"

// Rows are packed (pitch = width). A native colour is its low byte (Clear, the debug font,
// lines, dots and polygons); ARGB32 colours become bytes by the grey rule (R + 2G + B) >> 2
// (FillRect: alpha 255, or 0 with BLIT_COPY_ONLY_ALPHA, stores the colour's grey; any other
// alpha mixes each pixel toward the colour through ARGB32 space). ColorToRGB gives the low byte
// in all three channels.
class uDrw_BitmapA8 : public uDrw_TBitmap<uDrw_PixelA8_Access>
{
public:
    // Without pBitmapBuffer the pixel memory comes from the library object (left null when the
    // library is not started, the buffer type is the caller's, or the size is refused). A
    // BBT_UDRW buffer is the library's to free, also one the caller handed in. Either side
    // beyond uDrw::cuiMaxBitmapSide is refused: the surface then has no pixels.
    uDrw_BitmapA8(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                  void* pBitmapBuffer = nullptr);
};

#endif
