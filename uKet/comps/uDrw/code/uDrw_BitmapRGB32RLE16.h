// uDrw_BitmapRGB32RLE16: the source surface over a precompiled image with 16-bit run units.
#ifndef UDRW_BITMAPRGB32RLE16_H
#define UDRW_BITMAPRGB32RLE16_H

#include "uDrw_BitmapRLE.h"

class uDrw_BitmapRGB32RLE16 : public uDrw_BitmapRLE
{
public:
    uDrw_BitmapRGB32RLE16(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                          void* pBitmapBuffer = nullptr)
        : uDrw_BitmapRLE(pkScreen, uDrw::BM_RGB32RLE16, uiWidth, uiHeight, ubBBT, pBitmapBuffer)
    {
    }
};

#endif
