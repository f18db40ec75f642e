// uDrw_BitmapRGB32RLE8: the source surface over a precompiled image with 8-bit run units.
#ifndef UDRW_BITMAPRGB32RLE8_H
#define UDRW_BITMAPRGB32RLE8_H

#include "uDrw_BitmapRLE.h"

class uDrw_BitmapRGB32RLE8 : public uDrw_BitmapRLE
{
public:
    uDrw_BitmapRGB32RLE8(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT,
                          void* pBitmapBuffer = nullptr)
        : uDrw_BitmapRLE(pkScreen, uDrw::BM_RGB32RLE8, uiWidth, uiHeight, ubBBT, pBitmapBuffer)
    {
    }
};

#endif
