// uDrw_Matrix3: 3x3 single-precision matrix, row-major, acting on column vectors.
#ifndef UDRW_MATRIX3_H
#define UDRW_MATRIX3_H

#include "uDrw_Matrix2.h"
#include "uDrw_Vector3.h"

class uDrw_Matrix3
{
public:
    // Entries are left unset, as for a plain array.
    uDrw_Matrix3() = default;
    constexpr uDrw_Matrix3(uB_Value fM00, uB_Value fM01, uB_Value fM02, uB_Value fM10, uB_Value fM11, uB_Value fM12,
                           uB_Value fM20, uB_Value fM21, uB_Value fM22)
        : m_aafEntry{{fM00, fM01, fM02}, {fM10, fM11, fM12}, {fM20, fM21, fM22}}
    {
    }
    explicit uDrw_Matrix3(const uB_Value aafEntry[3][3]);
    // The three vectors become the columns.
    uDrw_Matrix3(const uDrw_Vector3& rkCol0, const uDrw_Vector3& rkCol1, const uDrw_Vector3& rkCol2);
    // The 2x2 matrix in the upper left, 1 in the lower right, 0 elsewhere.
    explicit uDrw_Matrix3(const uDrw_Matrix2& rkM);
    uDrw_Matrix3(const uDrw_Matrix3& rkM) = default;
    uDrw_Matrix3& operator=(const uDrw_Matrix3& rkM) = default;

    uB_Value* operator[](int iRow) { return m_aafEntry[iRow]; }
    const uB_Value* operator[](int iRow) const { return m_aafEntry[iRow]; }
    operator uB_Value*() { return &m_aafEntry[0][0]; }
    operator const uB_Value*() const { return &m_aafEntry[0][0]; }
    uDrw_Vector3 GetColumn(int iCol) const
    {
        return uDrw_Vector3(m_aafEntry[0][iCol], m_aafEntry[1][iCol], m_aafEntry[2][iCol]);
    }
    uDrw_Vector3 GetRow(int iRow) const
    {
        return uDrw_Vector3(m_aafEntry[iRow][0], m_aafEntry[iRow][1], m_aafEntry[iRow][2]);
    }

    bool operator==(const uDrw_Matrix3& rkM) const;
    bool operator!=(const uDrw_Matrix3& rkM) const { return !(*this == rkM); }
    uDrw_Matrix3 operator+(const uDrw_Matrix3& rkM) const;
    uDrw_Matrix3 operator-(const uDrw_Matrix3& rkM) const;
    uDrw_Matrix3 operator*(const uDrw_Matrix3& rkM) const;
    uDrw_Matrix3 operator*(uB_Value fScalar) const;
    uDrw_Matrix3 operator-() const;
    uDrw_Vector3 operator*(const uDrw_Vector3& rkV) const;

    uDrw_Matrix3 Transpose() const;
    // rkInverse always receives the adjugate; it is scaled by 1/det only when |det| is above
    // fTolerance, and the result tells which.
    uB_Bool Inverse(uDrw_Matrix3& rkInverse, uB_Value fTolerance) const;
    // The adjugate for a singular matrix.
    uDrw_Matrix3 Inverse(uB_Value fTolerance) const;

    void ToAxisAngle(uDrw_Vector3& rkAxis, uB_Value& rfAngle) const;
    // The axis is used as given, not normalised.
    void FromAxisAngle(const uDrw_Vector3& rkAxis, uB_Value fRadians);

    // Decomposition for the axis order in the name; false in the gimbal-locked case, where
    // the last angle is 0.
    uB_Bool ToEulerAnglesXYZ(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const;
    uB_Bool ToEulerAnglesXZY(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const;
    uB_Bool ToEulerAnglesYXZ(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const;
    uB_Bool ToEulerAnglesYZX(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const;
    uB_Bool ToEulerAnglesZXY(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const;
    uB_Bool ToEulerAnglesZYX(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const;
    // R_A(fYAngle) * R_B(fPAngle) * R_C(fRAngle) for the axis order ABC in the name.
    void FromEulerAnglesXYZ(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle);
    void FromEulerAnglesXZY(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle);
    void FromEulerAnglesYXZ(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle);
    void FromEulerAnglesYZX(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle);
    void FromEulerAnglesZXY(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle);
    void FromEulerAnglesZYX(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle);

    static void InitGlobals();

    static const uB_Value EPSILON;
    static const uDrw_Matrix3 ZERO;
    static const uDrw_Matrix3 IDENTITY;

    uB_Value m_aafEntry[3][3];
};

inline uDrw_Matrix3 operator*(uB_Value fScalar, const uDrw_Matrix3& rkM) { return rkM * fScalar; }

#endif
