// Saturating float-to-integer truncation: the framework's one way of turning floats into integers.
#ifndef GUISATURATE_H
#define GUISATURATE_H

#include "uB_Types.h"

// v truncated toward zero; NaN gives 0 and values beyond the range give its nearest end, so
// that no conversion is undefined.
inline long long GUITruncToInt64(double v)
{
    if (!(v == v))
        return 0;
    // 2^63 is exact in double precision; every double below it truncates into range.
    if (v >= 9223372036854775808.0)
        return 9223372036854775807LL;
    if (v <= -9223372036854775808.0)
        return -9223372036854775807LL - 1;
    return static_cast<long long>(v);
}

inline uB_Int GUITruncToInt(double v)
{
    const long long ll = GUITruncToInt64(v);
    if (ll > 2147483647LL)
        return 2147483647;
    if (ll < -2147483648LL)
        return -2147483647 - 1;
    return static_cast<uB_Int>(ll);
}

// v truncated into an unsigned size: NaN and negatives give 0, values beyond the range its top.
inline uB_UInt GUITruncToSize(double v)
{
    const long long ll = GUITruncToInt64(v);
    if (ll <= 0)
        return 0;
    return ll > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uB_UInt>(ll);
}

// An integer brought into a byte: out of range it becomes the nearest end.
inline uB_UByte GUIClampToUByte(uB_Int i)
{
    return static_cast<uB_UByte>(i < 0 ? 0 : (i > 255 ? 255 : i));
}

#endif
