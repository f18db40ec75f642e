// Colour, pixel and offset types of every surface format, and the rounded 8-bit product.
#ifndef UDRW_PIXELTYPES_H
#define UDRW_PIXELTYPES_H

#include "uB_Types.h"

// A colour in the destination's own pixel format.
typedef uB_UInt uDrw_Color;
// A colour that is always 0xAARRGGBB with straight alpha.
typedef uB_UInt uDrw_ColorARGB32;

typedef uB_UInt uDrw_PixelRGB32;
typedef uB_UInt* uDrw_OffsetRGB32;
typedef uB_UInt uDrw_PixelARGB32;
typedef uB_UInt* uDrw_OffsetARGB32;
typedef uB_UByte uDrw_PixelA8;
typedef uB_UByte* uDrw_OffsetA8;
typedef uB_UShort uDrw_PixelRGB565;
typedef uB_UShort* uDrw_OffsetRGB565;
typedef uB_UShort uDrw_PixelRGB555;
typedef uB_UShort* uDrw_OffsetRGB555;
typedef uB_UByte uDrw_PixelA5_2;
typedef uB_UByte* uDrw_OffsetA5_2;
typedef uB_UShort uDrw_PixelARGB4444;
typedef uB_UShort* uDrw_OffsetARGB4444;
// A 1-bit pixel as a value: 0 clear, 1 set.
typedef uB_UByte uDrw_PixelA1;
// A 1-bit pixel's address: its byte and its one bit in that byte (0x80 the leftmost pixel).
struct uDrw_OffsetA1
{
    uB_UByte* pixelbyte;
    uB_UByte pixelmask;
};

// a (x) b = a*b/255 rounded, for a and b in 0..255; exact when either factor is 0 or 255.
inline uB_UInt uDrw_MulDiv255(uB_UInt a, uB_UInt b)
{
    const uB_UInt x = a * b;
    return (x + (x >> 8) + 1) >> 8;
}

#endif
