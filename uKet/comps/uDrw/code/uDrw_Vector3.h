// uDrw_Vector3: 3-D single-precision vector, and the 12-byte vertex record uDrw_Coord3D.
#ifndef UDRW_VECTOR3_H
#define UDRW_VECTOR3_H

#include "uB_Types.h"

// One vertex in a coordinate buffer.
struct uDrw_Coord3D
{
    uB_Value x;
    uB_Value y;
    uB_Value z;
};

class uDrw_Vector3
{
public:
    // Components start at zero so that nothing reads undefined values.
    constexpr uDrw_Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr uDrw_Vector3(uB_Value fX, uB_Value fY, uB_Value fZ) : x(fX), y(fY), z(fZ) {}
    // Reads afCoordinate[0] to [2], so the pointer must reach at least three values.
    explicit uDrw_Vector3(const uB_Value* afCoordinate) : x(afCoordinate[0]), y(afCoordinate[1]), z(afCoordinate[2]) {}
    uDrw_Vector3(const uDrw_Vector3& rkVector) = default;
    uDrw_Vector3& operator=(const uDrw_Vector3& rkVector) = default;

    // Index 0 gives x, 1 gives y, and any other index gives z, so an out-of-range index never
    // reads past the vector.
    uB_Value& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    const uB_Value& operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Gives a pointer to x, so the vector can be passed where an array of values is expected. This
    // is the reverse of the pointer constructor.
    operator uB_Value*() { return &x; }
    operator const uB_Value*() const { return &x; }

    // Compares the components exactly, without any tolerance.
    bool operator==(const uDrw_Vector3& rkV) const { return x == rkV.x && y == rkV.y && z == rkV.z; }
    bool operator!=(const uDrw_Vector3& rkV) const { return !(*this == rkV); }

    uDrw_Vector3 operator+(const uDrw_Vector3& rkV) const { return uDrw_Vector3(x + rkV.x, y + rkV.y, z + rkV.z); }
    uDrw_Vector3 operator-(const uDrw_Vector3& rkV) const { return uDrw_Vector3(x - rkV.x, y - rkV.y, z - rkV.z); }
    // Multiplies component by component; for the scalar products use Dot or Cross.
    uDrw_Vector3 operator*(const uDrw_Vector3& rkV) const { return uDrw_Vector3(x * rkV.x, y * rkV.y, z * rkV.z); }
    // A zero component in rkV divides by zero under the float rules.
    uDrw_Vector3 operator/(const uDrw_Vector3& rkV) const { return uDrw_Vector3(x / rkV.x, y / rkV.y, z / rkV.z); }
    uDrw_Vector3 operator*(uB_Value fScalar) const { return uDrw_Vector3(x * fScalar, y * fScalar, z * fScalar); }
    uDrw_Vector3 operator/(uB_Value fScalar) const { return uDrw_Vector3(x / fScalar, y / fScalar, z / fScalar); }
    uDrw_Vector3 operator-() const { return uDrw_Vector3(-x, -y, -z); }

    uDrw_Vector3& operator+=(const uDrw_Vector3& rkV) { x += rkV.x; y += rkV.y; z += rkV.z; return *this; }
    uDrw_Vector3& operator-=(const uDrw_Vector3& rkV) { x -= rkV.x; y -= rkV.y; z -= rkV.z; return *this; }
    uDrw_Vector3& operator*=(const uDrw_Vector3& rkV) { x *= rkV.x; y *= rkV.y; z *= rkV.z; return *this; }
    uDrw_Vector3& operator/=(const uDrw_Vector3& rkV) { x /= rkV.x; y /= rkV.y; z /= rkV.z; return *this; }
    uDrw_Vector3& operator*=(uB_Value fScalar) { x *= fScalar; y *= fScalar; z *= fScalar; return *this; }
    uDrw_Vector3& operator/=(uB_Value fScalar) { x /= fScalar; y /= fScalar; z /= fScalar; return *this; }

    uB_Value Length() const;
    // Avoids the square root that Length takes, for comparing lengths.
    uB_Value SquaredLength() const { return x * x + y * y + z * z; }
    uB_Value Dot(const uDrw_Vector3& rkV) const { return x * rkV.x + y * rkV.y + z * rkV.z; }
    uDrw_Vector3 Cross(const uDrw_Vector3& rkV) const
    {
        // UNIT_X.Cross(UNIT_Y) gives (0*0 - 0*1, 0*0 - 1*0, 1*1 - 0*0) = (0, 0, 1), which is
        // UNIT_Z. Swapping the operands negates the result.
        return uDrw_Vector3(y * rkV.z - z * rkV.y, z * rkV.x - x * rkV.z, x * rkV.y - y * rkV.x);
    }
    // Cross(rkV) made unit length; UNIT_X for parallel vectors.
    uDrw_Vector3 UnitCross(const uDrw_Vector3& rkV) const { return Cross(rkV).Unitize(1e-6f); }
    // A unit-length copy; UNIT_X when the vector is not longer than vTolerance.
    uDrw_Vector3 Unitize(uB_Value vTolerance) const;

    // Does nothing, because the constants already hold their values from constant initialisation.
    static void InitGlobals();

    static const uDrw_Vector3 ZERO;
    static const uDrw_Vector3 UNIT_X;
    static const uDrw_Vector3 UNIT_Y;
    static const uDrw_Vector3 UNIT_Z;

    uB_Value x;
    uB_Value y;
    uB_Value z;
};

// Puts the scalar on the left by forwarding to the member operator, so 2 * v equals v * 2.
inline uDrw_Vector3 operator*(uB_Value fScalar, const uDrw_Vector3& rkV) { return rkV * fScalar; }

#endif
