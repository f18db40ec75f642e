// uDrw_Matrix2: products, inverse and rotation angle of the 2x2 matrix.
#include "uDrw_Matrix2.h"

#include <cmath>

const uB_Value uDrw_Matrix2::EPSILON = 1e-6f;
// Constant-initialised, so the constants hold their values even before the library starts.
const uDrw_Matrix2 uDrw_Matrix2::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
const uDrw_Matrix2 uDrw_Matrix2::IDENTITY(1.0f, 0.0f, 0.0f, 1.0f);

void uDrw_Matrix2::InitGlobals()
{
    // The constants are constant-initialised; nothing is left to fill at start-up.
}

// Entry [r][c] of the argument becomes row r, column c, so the array is read in the same row-major
// order as the four-value constructor.
uDrw_Matrix2::uDrw_Matrix2(const uB_Value aafEntry[2][2])
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            m_aafEntry[r][c] = aafEntry[r][c];
}

bool uDrw_Matrix2::operator==(const uDrw_Matrix2& rkM) const
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            if (m_aafEntry[r][c] != rkM.m_aafEntry[r][c])
                return false;
    return true;
}

uDrw_Matrix2 uDrw_Matrix2::operator+(const uDrw_Matrix2& rkM) const
{
    uDrw_Matrix2 kSum;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            kSum.m_aafEntry[r][c] = m_aafEntry[r][c] + rkM.m_aafEntry[r][c];
    return kSum;
}

uDrw_Matrix2 uDrw_Matrix2::operator-(const uDrw_Matrix2& rkM) const
{
    uDrw_Matrix2 kDiff;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            kDiff.m_aafEntry[r][c] = m_aafEntry[r][c] - rkM.m_aafEntry[r][c];
    return kDiff;
}

// Entry (r, c) is row r of this matrix dotted with column c of rkM. Acting on a column vector, rkM
// is applied first, so (A * B) * v equals A * (B * v).
uDrw_Matrix2 uDrw_Matrix2::operator*(const uDrw_Matrix2& rkM) const
{
    uDrw_Matrix2 kProd;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            kProd.m_aafEntry[r][c] = m_aafEntry[r][0] * rkM.m_aafEntry[0][c] + m_aafEntry[r][1] * rkM.m_aafEntry[1][c];
    return kProd;
}

uDrw_Matrix2 uDrw_Matrix2::operator*(uB_Value fScalar) const
{
    uDrw_Matrix2 kProd;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            kProd.m_aafEntry[r][c] = m_aafEntry[r][c] * fScalar;
    return kProd;
}

uDrw_Matrix2 uDrw_Matrix2::operator-() const
{
    uDrw_Matrix2 kNeg;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            kNeg.m_aafEntry[r][c] = -m_aafEntry[r][c];
    return kNeg;
}

// Each result component is a row dotted with rkV; for FromAngle(pi/2) the matrix is [[0, -1], [1,
// 0]] and maps (1, 0) to (0, 1).
uDrw_Vector2 uDrw_Matrix2::operator*(const uDrw_Vector2& rkV) const
{
    return uDrw_Vector2(m_aafEntry[0][0] * rkV.x + m_aafEntry[0][1] * rkV.y,
                        m_aafEntry[1][0] * rkV.x + m_aafEntry[1][1] * rkV.y);
}

uDrw_Matrix2 uDrw_Matrix2::Transpose() const
{
    return uDrw_Matrix2(m_aafEntry[0][0], m_aafEntry[1][0], m_aafEntry[0][1], m_aafEntry[1][1]);
}

uB_Bool uDrw_Matrix2::Inverse(uDrw_Matrix2& rkInverse, uB_Value fTolerance) const
{
    // For [[2, 1], [1, 1]] the determinant is 2*1 - 1*1 = 1, and the inverse written below is [[1,
    // -1], [-1, 2]].
    const uB_Value fDet = m_aafEntry[1][1] * m_aafEntry[0][0] - m_aafEntry[1][0] * m_aafEntry[0][1];
    // The test is strict: a tolerance of 0 rejects only an exact zero determinant, and on
    // rejection rkInverse keeps whatever it held.
    if (fTolerance >= std::fabs(fDet))
        return false;
    const uB_Value fInvDet = 1.0f / fDet;
    rkInverse.m_aafEntry[0][0] = m_aafEntry[1][1] * fInvDet;
    rkInverse.m_aafEntry[0][1] = -m_aafEntry[0][1] * fInvDet;
    rkInverse.m_aafEntry[1][0] = -m_aafEntry[1][0] * fInvDet;
    rkInverse.m_aafEntry[1][1] = fInvDet * m_aafEntry[0][0];
    return true;
}

uDrw_Matrix2 uDrw_Matrix2::Inverse(uB_Value fTolerance) const
{
    // Starting from ZERO is what yields the zero matrix when the other overload declines to write.
    uDrw_Matrix2 kInverse = ZERO;
    Inverse(kInverse, fTolerance);
    return kInverse;
}

// The first column holds the cosine and sine of a rotation, so atan2 returns the angle wrapped
// into its own range; FromAngle(3*pi/2) reads back as about -pi/2.
void uDrw_Matrix2::ToAngle(uB_Value& rfAngle) const { rfAngle = std::atan2(m_aafEntry[1][0], m_aafEntry[0][0]); }

// The columns are the images of the x and y axes, so a positive angle turns x toward y.
void uDrw_Matrix2::FromAngle(uB_Value fAngle)
{
    const uB_Value fCos = std::cos(fAngle);
    const uB_Value fSin = std::sin(fAngle);
    m_aafEntry[0][0] = fCos;
    m_aafEntry[0][1] = -fSin;
    m_aafEntry[1][0] = fSin;
    m_aafEntry[1][1] = fCos;
}
