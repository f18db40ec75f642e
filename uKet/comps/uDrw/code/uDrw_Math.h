// Saturating float-to-integer conversions: the one place where the library truncates floats.
#ifndef UDRW_MATH_H
#define UDRW_MATH_H

#include "uB_Types.h"

// v truncated toward zero; NaN gives 0 and values beyond the 32-bit range give the nearest
// end of it, so that no conversion is undefined.
inline uB_Int uDrw_TruncToInt(uB_Value v)
{
    if (!(v == v))
        return 0;
    // 2^31 is exact in single precision; every float below it truncates into range.
    if (v >= 2147483648.0f)
        return 2147483647;
    if (v <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<uB_Int>(v);
}

// 16.16 fixed point: the value times 65536 in single precision, truncated toward zero.
inline uB_Fixed uDrw_ValueToFixed(uB_Value v) { return uDrw_TruncToInt(v * 65536.0f); }

// 32-bit two's-complement sum and product, wrapping as the fixed-point steppers expect instead
// of overflowing.
inline uB_Fixed uDrw_WrapAdd(uB_Fixed a, uB_Fixed b)
{
    return static_cast<uB_Fixed>(static_cast<uB_UInt>(a) + static_cast<uB_UInt>(b));
}
inline uB_Fixed uDrw_WrapMul(uB_Int a, uB_Fixed b)
{
    return static_cast<uB_Fixed>(static_cast<uB_UInt>(a) * static_cast<uB_UInt>(b));
}

#endif
