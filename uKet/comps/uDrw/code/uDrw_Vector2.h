// uDrw_Vector2: 2-D single-precision vector, and the 8-byte vertex record uDrw_Coord2D.
#ifndef UDRW_VECTOR2_H
#define UDRW_VECTOR2_H

#include "uB_Types.h"

// One vertex in a coordinate buffer: x to the right, y downwards, in pixels.
struct uDrw_Coord2D
{
    uB_Value x;
    uB_Value y;
};

class uDrw_Vector2
{
public:
    // Components start at zero so that nothing reads undefined values.
    constexpr uDrw_Vector2() : x(0.0f), y(0.0f) {}
    constexpr uDrw_Vector2(uB_Value fX, uB_Value fY) : x(fX), y(fY) {}
    explicit uDrw_Vector2(const uB_Value* afCoordinate) : x(afCoordinate[0]), y(afCoordinate[1]) {}
    uDrw_Vector2(const uDrw_Vector2& rkVector) = default;
    uDrw_Vector2& operator=(const uDrw_Vector2& rkVector) = default;

    uB_Value& operator[](int i) { return i == 0 ? x : y; }
    const uB_Value& operator[](int i) const { return i == 0 ? x : y; }
    operator uB_Value*() { return &x; }
    operator const uB_Value*() const { return &x; }

    bool operator==(const uDrw_Vector2& rkV) const { return x == rkV.x && y == rkV.y; }
    bool operator!=(const uDrw_Vector2& rkV) const { return !(*this == rkV); }

    uDrw_Vector2 operator+(const uDrw_Vector2& rkV) const { return uDrw_Vector2(x + rkV.x, y + rkV.y); }
    uDrw_Vector2 operator-(const uDrw_Vector2& rkV) const { return uDrw_Vector2(x - rkV.x, y - rkV.y); }
    uDrw_Vector2 operator*(const uDrw_Vector2& rkV) const { return uDrw_Vector2(x * rkV.x, y * rkV.y); }
    uDrw_Vector2 operator/(const uDrw_Vector2& rkV) const { return uDrw_Vector2(x / rkV.x, y / rkV.y); }
    uDrw_Vector2 operator*(uB_Value fScalar) const { return uDrw_Vector2(x * fScalar, y * fScalar); }
    uDrw_Vector2 operator/(uB_Value fScalar) const { return uDrw_Vector2(x / fScalar, y / fScalar); }
    uDrw_Vector2 operator-() const { return uDrw_Vector2(-x, -y); }

    uDrw_Vector2& operator+=(const uDrw_Vector2& rkV) { x += rkV.x; y += rkV.y; return *this; }
    uDrw_Vector2& operator-=(const uDrw_Vector2& rkV) { x -= rkV.x; y -= rkV.y; return *this; }
    uDrw_Vector2& operator*=(const uDrw_Vector2& rkV) { x *= rkV.x; y *= rkV.y; return *this; }
    uDrw_Vector2& operator/=(const uDrw_Vector2& rkV) { x /= rkV.x; y /= rkV.y; return *this; }
    uDrw_Vector2& operator*=(uB_Value fScalar) { x *= fScalar; y *= fScalar; return *this; }
    uDrw_Vector2& operator/=(uB_Value fScalar) { x /= fScalar; y /= fScalar; return *this; }

    uB_Value Length() const;
    uB_Value SquaredLength() const { return x * x + y * y; }
    uB_Value Dot(const uDrw_Vector2& rkV) const { return x * rkV.x + y * rkV.y; }
    // The z component of the 3-D cross product.
    uB_Value Cross(const uDrw_Vector2& rkV) const { return x * rkV.y - y * rkV.x; }
    // A unit-length copy; UNIT_X when the vector is not longer than vTolerance.
    uDrw_Vector2 Unitize(uB_Value vTolerance) const;
    // The vector turned a quarter turn counter-clockwise (y up), of the same length.
    uDrw_Vector2 Orthogonal() const { return uDrw_Vector2(-y, x); }

    static void InitGlobals();

    static const uDrw_Vector2 ZERO;
    static const uDrw_Vector2 UNIT_X;
    static const uDrw_Vector2 UNIT_Y;

    uB_Value x;
    uB_Value y;
};

inline uDrw_Vector2 operator*(uB_Value fScalar, const uDrw_Vector2& rkV) { return rkV * fScalar; }

#endif
