// uDrw_Matrix2: 2x2 single-precision matrix, row-major, acting on column vectors.
#ifndef UDRW_MATRIX2_H
#define UDRW_MATRIX2_H

#include "uDrw_Vector2.h"

class uDrw_Matrix2
{
public:
    // Entries are left unset, as for a plain array.
    uDrw_Matrix2() = default;
    constexpr uDrw_Matrix2(uB_Value fM00, uB_Value fM01, uB_Value fM10, uB_Value fM11)
        : m_aafEntry{{fM00, fM01}, {fM10, fM11}}
    {
    }
    explicit uDrw_Matrix2(const uB_Value aafEntry[2][2]);
    uDrw_Matrix2(const uDrw_Matrix2& rkM) = default;
    uDrw_Matrix2& operator=(const uDrw_Matrix2& rkM) = default;

    uB_Value* operator[](int iRow) { return m_aafEntry[iRow]; }
    const uB_Value* operator[](int iRow) const { return m_aafEntry[iRow]; }
    operator uB_Value*() { return &m_aafEntry[0][0]; }
    operator const uB_Value*() const { return &m_aafEntry[0][0]; }
    uDrw_Vector2 GetColumn(int iCol) const { return uDrw_Vector2(m_aafEntry[0][iCol], m_aafEntry[1][iCol]); }

    bool operator==(const uDrw_Matrix2& rkM) const;
    bool operator!=(const uDrw_Matrix2& rkM) const { return !(*this == rkM); }
    uDrw_Matrix2 operator+(const uDrw_Matrix2& rkM) const;
    uDrw_Matrix2 operator-(const uDrw_Matrix2& rkM) const;
    uDrw_Matrix2 operator*(const uDrw_Matrix2& rkM) const;
    uDrw_Matrix2 operator*(uB_Value fScalar) const;
    uDrw_Matrix2 operator-() const;
    uDrw_Vector2 operator*(const uDrw_Vector2& rkV) const;

    uDrw_Matrix2 Transpose() const;
    // False, with rkInverse untouched, when |det| is not above fTolerance.
    uB_Bool Inverse(uDrw_Matrix2& rkInverse, uB_Value fTolerance) const;
    // The zero matrix for a singular matrix.
    uDrw_Matrix2 Inverse(uB_Value fTolerance) const;

    // Rotation angle in radians.
    void ToAngle(uB_Value& rfAngle) const;
    void FromAngle(uB_Value fAngle);

    static void InitGlobals();

    static const uB_Value EPSILON;
    static const uDrw_Matrix2 ZERO;
    static const uDrw_Matrix2 IDENTITY;

    uB_Value m_aafEntry[2][2];
};

inline uDrw_Matrix2 operator*(uB_Value fScalar, const uDrw_Matrix2& rkM) { return rkM * fScalar; }

#endif
