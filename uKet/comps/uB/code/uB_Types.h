// Base types of the uB library: fixed names for the widths every layer relies on.
#ifndef UB_TYPES_H
#define UB_TYPES_H

#include <cstddef>

typedef bool uB_Bool;
typedef signed char uB_Byte;
typedef unsigned char uB_UByte;
typedef char uB_Char;
typedef short uB_Short;
typedef unsigned short uB_UShort;
typedef int uB_Int;
typedef unsigned int uB_UInt;
typedef float uB_Float;
typedef uB_Float uB_Value;
typedef uB_Int uB_Fixed;  // 16.16 fixed point, 65536 is 1.0
typedef uB_UInt uB_Flag;
typedef uB_UInt uB_Enum;
typedef unsigned char uB_UTF8;
typedef unsigned short uB_UTF16;
typedef unsigned short uB_WChar;
typedef unsigned long uB_UTF32;  // 64 bits on this target
typedef wchar_t uB_Unicode;

// Both checks run at compile time, so a target with other widths fails to build rather than
// misreading 32-bit data or UTF-16 text.
static_assert(sizeof(uB_Int) == 4 && sizeof(uB_UInt) == 4, "uB_Int must be 32 bits");
static_assert(sizeof(uB_UTF16) == 2, "uB_UTF16 must be 16 bits");

// 64-bit microsecond count kept as two 32-bit halves (value = high * 2^32 + low).
class uB_Time64
{
public:
    uB_Time64() : m_uiHigh(0), m_uiLow(0) {}
    uB_Time64(const uB_Time64& rkOther) = default;
    uB_Time64& operator=(const uB_Time64& rkOther) = default;
    // Explicit, so a bare uB_UInt never silently becomes a time.
    explicit uB_Time64(uB_UInt uiLow) : m_uiHigh(0), m_uiLow(uiLow) {}
    uB_Time64(uB_UInt uiHigh, uB_UInt uiLow) : m_uiHigh(uiHigh), m_uiLow(uiLow) {}

    // A time of uiMs milliseconds.
    static uB_Time64 fromMS(uB_UInt uiMs) { return FromValue(static_cast<unsigned long long>(uiMs) * 1000ULL); }

    void Set(uB_UInt uiHigh, uB_UInt uiLow) { m_uiHigh = uiHigh; m_uiLow = uiLow; }
    // The result is exact only up to 2^53; larger counts are rounded to the nearest representable
    // double.
    double toDouble() const { return m_uiHigh * 4294967296.0 + m_uiLow; }
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    unsigned long long Value() const { return (static_cast<unsigned long long>(m_uiHigh) << 32) | m_uiLow; }

    bool operator==(const uB_Time64& rkOther) const { return m_uiHigh == rkOther.m_uiHigh && m_uiLow == rkOther.m_uiLow; }
    bool operator!=(const uB_Time64& rkOther) const { return !(*this == rkOther); }
    // Both operators work on the full 64-bit value and wrap modulo 2^64: (0,0) - (0,1) gives high
    // 0xFFFFFFFF, low 0xFFFFFFFF.
    uB_Time64 operator+(const uB_Time64& rkOther) const { return FromValue(Value() + rkOther.Value()); }
    uB_Time64 operator-(const uB_Time64& rkOther) const { return FromValue(Value() - rkOther.Value()); }

    uB_UInt m_uiHigh;
    uB_UInt m_uiLow;

private:
    static uB_Time64 FromValue(unsigned long long ullValue)
    {
        // Splits the 64-bit value back into its two halves; the inverse of Value.
        return uB_Time64(static_cast<uB_UInt>(ullValue >> 32), static_cast<uB_UInt>(ullValue & 0xFFFFFFFFULL));
    }
};

#endif
