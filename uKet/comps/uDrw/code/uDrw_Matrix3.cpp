// uDrw_Matrix3: products, inverse, axis-angle and Euler-angle forms of the 3x3 matrix.
#include "uDrw_Matrix3.h"

#include <cmath>

const uB_Value uDrw_Matrix3::EPSILON = 1e-6f;
// Constant-initialised, so the constants hold their values even before the library starts.
const uDrw_Matrix3 uDrw_Matrix3::ZERO(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
const uDrw_Matrix3 uDrw_Matrix3::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);

namespace
{
// Float approximations of pi and pi/2, the bounds against which the acos and asin results below
// are tested.
const uB_Value cfPi = 3.1415927f;
const uB_Value cfHalfPi = 1.5707964f;

// asin and acos of a value that rounding may have pushed just outside [-1, 1].
uB_Value ClampUnit(uB_Value f) { return f > 1.0f ? 1.0f : (f < -1.0f ? -1.0f : f); }

// Rotation about the x axis for column vectors: x is kept, and a positive t turns y toward z. RotY
// and RotZ follow the same convention, which is why RotY has +s in row 0 and turns z toward x.
uDrw_Matrix3 RotX(uB_Value t)
{
    const uB_Value c = std::cos(t), s = std::sin(t);
    return uDrw_Matrix3(1.0f, 0.0f, 0.0f, 0.0f, c, -s, 0.0f, s, c);
}

uDrw_Matrix3 RotY(uB_Value t)
{
    const uB_Value c = std::cos(t), s = std::sin(t);
    return uDrw_Matrix3(c, 0.0f, s, 0.0f, 1.0f, 0.0f, -s, 0.0f, c);
}

uDrw_Matrix3 RotZ(uB_Value t)
{
    const uB_Value c = std::cos(t), s = std::sin(t);
    return uDrw_Matrix3(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

// The shared decision of every Euler decomposition: the regular case while the middle angle
// lies strictly inside (-pi/2, pi/2), else the locked case with the last angle 0.
uB_Bool Decompose(uB_Value fSinP, uB_Value fYy, uB_Value fYx, uB_Value fRy, uB_Value fRx, uB_Value fLy, uB_Value fLx,
                  uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle)
{
    // asin of the clamped sine lies in [-pi/2, pi/2], so only a pitch that reaches one of the
    // cfHalfPi bounds takes a locked branch.
    rfPAngle = std::asin(ClampUnit(fSinP));
    if (rfPAngle < cfHalfPi)
    {
        if (rfPAngle > -cfHalfPi)
        {
            // With the pitch's cosine positive, each atan2 pair is a sine and cosine of the yaw or
            // roll scaled by that cosine, and the scale cancels.
            rfYAngle = std::atan2(fYy, fYx);
            rfRAngle = std::atan2(fRy, fRx);
            return true;
        }
        // At pitch -pi/2 the remaining entries give roll minus yaw, so with the roll fixed at 0
        // the yaw is the negated angle. For XYZ these entries are m[1][0] and m[1][1], the sine
        // and cosine of (roll - yaw).
        rfRAngle = 0.0f;
        rfYAngle = 0.0f - std::atan2(fLy, fLx);
        return false;
    }
    // At pitch +pi/2 the same entries give yaw plus roll, so the whole angle goes to the yaw.
    rfRAngle = 0.0f;
    rfYAngle = std::atan2(fLy, fLx);
    return false;
}
}  // namespace

void uDrw_Matrix3::InitGlobals()
{
    // The constants are constant-initialised; nothing is left to fill at start-up.
}

uDrw_Matrix3::uDrw_Matrix3(const uB_Value aafEntry[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_aafEntry[r][c] = aafEntry[r][c];
}

// The three vectors become columns, so the matrix maps (1, 0, 0) to rkCol0, (0, 1, 0) to rkCol1
// and (0, 0, 1) to rkCol2.
uDrw_Matrix3::uDrw_Matrix3(const uDrw_Vector3& rkCol0, const uDrw_Vector3& rkCol1, const uDrw_Vector3& rkCol2)
    : uDrw_Matrix3(rkCol0.x, rkCol1.x, rkCol2.x, rkCol0.y, rkCol1.y, rkCol2.y, rkCol0.z, rkCol1.z, rkCol2.z)
{
}

// The 2x2 block fills the upper-left corner and z is left unchanged, so a 2D rotation becomes a
// rotation about the z axis.
uDrw_Matrix3::uDrw_Matrix3(const uDrw_Matrix2& rkM)
    : uDrw_Matrix3(rkM.m_aafEntry[0][0], rkM.m_aafEntry[0][1], 0.0f, rkM.m_aafEntry[1][0], rkM.m_aafEntry[1][1], 0.0f,
                   0.0f, 0.0f, 1.0f)
{
}

bool uDrw_Matrix3::operator==(const uDrw_Matrix3& rkM) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_aafEntry[r][c] != rkM.m_aafEntry[r][c])
                return false;
    return true;
}

uDrw_Matrix3 uDrw_Matrix3::operator+(const uDrw_Matrix3& rkM) const
{
    uDrw_Matrix3 kSum;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kSum.m_aafEntry[r][c] = m_aafEntry[r][c] + rkM.m_aafEntry[r][c];
    return kSum;
}

uDrw_Matrix3 uDrw_Matrix3::operator-(const uDrw_Matrix3& rkM) const
{
    uDrw_Matrix3 kDiff;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kDiff.m_aafEntry[r][c] = m_aafEntry[r][c] - rkM.m_aafEntry[r][c];
    return kDiff;
}

// Entry (r, c) is row r dotted with column c of rkM; on column vectors, rkM acts first.
uDrw_Matrix3 uDrw_Matrix3::operator*(const uDrw_Matrix3& rkM) const
{
    uDrw_Matrix3 kProd;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kProd.m_aafEntry[r][c] = m_aafEntry[r][0] * rkM.m_aafEntry[0][c] + m_aafEntry[r][1] * rkM.m_aafEntry[1][c] +
                                     m_aafEntry[r][2] * rkM.m_aafEntry[2][c];
    return kProd;
}

uDrw_Matrix3 uDrw_Matrix3::operator*(uB_Value fScalar) const
{
    uDrw_Matrix3 kProd;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kProd.m_aafEntry[r][c] = m_aafEntry[r][c] * fScalar;
    return kProd;
}

uDrw_Matrix3 uDrw_Matrix3::operator-() const
{
    uDrw_Matrix3 kNeg;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kNeg.m_aafEntry[r][c] = -m_aafEntry[r][c];
    return kNeg;
}

uDrw_Vector3 uDrw_Matrix3::operator*(const uDrw_Vector3& rkV) const
{
    uDrw_Vector3 kProd;
    for (int r = 0; r < 3; ++r)
        kProd[r] = m_aafEntry[r][0] * rkV.x + m_aafEntry[r][1] * rkV.y + m_aafEntry[r][2] * rkV.z;
    return kProd;
}

uDrw_Matrix3 uDrw_Matrix3::Transpose() const
{
    uDrw_Matrix3 kT;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kT.m_aafEntry[r][c] = m_aafEntry[c][r];
    return kT;
}

uB_Bool uDrw_Matrix3::Inverse(uDrw_Matrix3& rkInverse, uB_Value fTolerance) const
{
    const uB_Value(&m)[3][3] = m_aafEntry;
    uB_Value(&i)[3][3] = rkInverse.m_aafEntry;
    // The adjugate goes into the output first; a singular matrix leaves it there unscaled.
    i[0][0] = m[2][2] * m[1][1] - m[2][1] * m[1][2];
    i[0][1] = m[2][1] * m[0][2] - m[2][2] * m[0][1];
    i[0][2] = m[1][2] * m[0][1] - m[1][1] * m[0][2];
    i[1][0] = m[2][0] * m[1][2] - m[2][2] * m[1][0];
    i[1][1] = m[2][2] * m[0][0] - m[2][0] * m[0][2];
    i[1][2] = m[1][0] * m[0][2] - m[1][2] * m[0][0];
    i[2][0] = m[2][1] * m[1][0] - m[2][0] * m[1][1];
    i[2][1] = m[2][0] * m[0][1] - m[2][1] * m[0][0];
    i[2][2] = m[1][1] * m[0][0] - m[1][0] * m[0][1];
    // This is a Laplace expansion along row 0: i[0][0], i[1][0] and i[2][0] are the cofactors of
    // m[0][0], m[0][1] and m[0][2], so the determinant needs no extra products.
    const uB_Value fDet = (i[1][0] * m[0][1] + i[0][0] * m[0][0]) + i[2][0] * m[0][2];
    // The test is strict: the output is scaled into the inverse only when |det| exceeds
    // fTolerance.
    if (fTolerance >= std::fabs(fDet))
        return false;
    const uB_Value fInvDet = 1.0f / fDet;
    // For diag(2, 4, 5) the adjugate is diag(20, 10, 8) and the determinant is 40, giving
    // diag(0.5, 0.25, 0.2).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            i[r][c] *= fInvDet;
    return true;
}

uDrw_Matrix3 uDrw_Matrix3::Inverse(uB_Value fTolerance) const
{
    uDrw_Matrix3 kInverse = ZERO;
    Inverse(kInverse, fTolerance);
    return kInverse;
}

void uDrw_Matrix3::ToAxisAngle(uDrw_Vector3& rkAxis, uB_Value& rfAngle) const
{
    const uB_Value(&m)[3][3] = m_aafEntry;
    // The trace of a rotation is 1 + 2cos(angle), so acos gives the angle in [0, pi]. A 90-degree
    // turn about z has trace 1, which yields pi/2.
    rfAngle = std::acos(ClampUnit(((m[1][1] + m[0][0]) + m[2][2] - 1.0f) * 0.5f));
    // A zero angle, or a NaN from a non-finite matrix, has no defined axis, so the x axis is
    // returned.
    if (!(rfAngle > 0.0f))
    {
        rkAxis = uDrw_Vector3(1.0f, 0.0f, 0.0f);
        return;
    }
    if (rfAngle < cfPi)
    {
        // Between 0 and pi, the antisymmetric part equals 2 sin(angle) times the axis, so
        // unitizing it recovers the axis.
        rkAxis = uDrw_Vector3(m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]).Unitize(1e-6f);
        return;
    }
    // A half turn: the antisymmetric part vanishes, so read the axis from the largest diagonal entry.
    enum { X_CASE, Y_CASE, Z_CASE } eCase;
    // At a half turn the matrix is 2*a*a^T - I, so each diagonal entry is twice a squared axis
    // component minus 1. The largest entry gives the largest component, which keeps the divisor
    // below away from zero.
    if (m[0][0] >= m[1][1])
        eCase = m[0][0] >= m[2][2] ? X_CASE : Z_CASE;
    else
        eCase = m[1][1] >= m[2][2] ? Y_CASE : Z_CASE;
    if (eCase == X_CASE)
    {
        // With a unit axis, m[0][0] - m[1][1] - m[2][2] + 1 equals 4x^2, and m[0][1] = 2xy then
        // gives y by dividing by 2x. For a half turn about x, diag(1, -1, -1) gives x = 1 and y =
        // z = 0.
        rkAxis.x = 0.5f * std::sqrt(m[0][0] - m[1][1] - m[2][2] + 1.0f);
        const uB_Value fHalfInv = 0.5f / rkAxis.x;
        rkAxis.y = fHalfInv * m[0][1];
        rkAxis.z = fHalfInv * m[0][2];
    }
    else if (eCase == Y_CASE)
    {
        rkAxis.y = 0.5f * std::sqrt(m[1][1] - m[0][0] - m[2][2] + 1.0f);
        const uB_Value fHalfInv = 0.5f / rkAxis.y;
        rkAxis.x = fHalfInv * m[0][1];
        rkAxis.z = fHalfInv * m[1][2];
    }
    else
    {
        rkAxis.z = 0.5f * std::sqrt(m[2][2] - m[0][0] - m[1][1] + 1.0f);
        const uB_Value fHalfInv = 0.5f / rkAxis.z;
        rkAxis.x = fHalfInv * m[0][2];
        rkAxis.y = fHalfInv * m[1][2];
    }
}

// This is Rodrigues' formula. The axis is used as given, so the result is a rotation only for a
// unit axis. For example, axis (0, 0, 1) with pi/2 gives [[0, -1, 0], [1, 0, 0], [0, 0, 1]].
void uDrw_Matrix3::FromAxisAngle(const uDrw_Vector3& rkAxis, uB_Value fRadians)
{
    const uB_Value c = std::cos(fRadians);
    const uB_Value s = std::sin(fRadians);
    const uB_Value t = 1.0f - c;
    const uB_Value x = rkAxis.x, y = rkAxis.y, z = rkAxis.z;
    m_aafEntry[0][0] = x * x * t + c;
    m_aafEntry[0][1] = x * y * t - z * s;
    m_aafEntry[0][2] = x * z * t + y * s;
    m_aafEntry[1][0] = z * s + x * y * t;
    m_aafEntry[1][1] = y * y * t + c;
    m_aafEntry[1][2] = y * z * t - x * s;
    m_aafEntry[2][0] = x * z * t - y * s;
    m_aafEntry[2][1] = x * s + y * z * t;
    m_aafEntry[2][2] = z * z * t + c;
}

uB_Bool uDrw_Matrix3::ToEulerAnglesXYZ(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const
{
    const uB_Value(&m)[3][3] = m_aafEntry;
    // For X(yaw)*Y(pitch)*Z(roll), m[0][2] is sin(pitch). The pair (-m[1][2], m[2][2]) is
    // cos(pitch) times the sine and cosine of the yaw, and (-m[0][1], m[0][0]) is the same for the
    // roll. FromEulerAnglesXYZ(0.3, 0.2, 0.1) reads back as about (0.3, 0.2, 0.1).
    return Decompose(m[0][2], -m[1][2], m[2][2], -m[0][1], m[0][0], m[1][0], m[1][1], rfYAngle, rfPAngle, rfRAngle);
}

uB_Bool uDrw_Matrix3::ToEulerAnglesXZY(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const
{
    const uB_Value(&m)[3][3] = m_aafEntry;
    // Each order passes its own entries. For X*Z*Y, m[0][1] is -sin(pitch), hence the negation.
    return Decompose(-m[0][1], m[2][1], m[1][1], m[0][2], m[0][0], -m[2][0], m[2][2], rfYAngle, rfPAngle, rfRAngle);
}

uB_Bool uDrw_Matrix3::ToEulerAnglesYXZ(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const
{
    const uB_Value(&m)[3][3] = m_aafEntry;
    return Decompose(-m[1][2], m[0][2], m[2][2], m[1][0], m[1][1], -m[0][1], m[0][0], rfYAngle, rfPAngle, rfRAngle);
}

uB_Bool uDrw_Matrix3::ToEulerAnglesYZX(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const
{
    const uB_Value(&m)[3][3] = m_aafEntry;
    return Decompose(m[1][0], -m[2][0], m[0][0], -m[1][2], m[1][1], m[2][1], m[2][2], rfYAngle, rfPAngle, rfRAngle);
}

uB_Bool uDrw_Matrix3::ToEulerAnglesZXY(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const
{
    const uB_Value(&m)[3][3] = m_aafEntry;
    return Decompose(m[2][1], -m[0][1], m[1][1], -m[2][0], m[2][2], m[0][2], m[0][0], rfYAngle, rfPAngle, rfRAngle);
}

uB_Bool uDrw_Matrix3::ToEulerAnglesZYX(uB_Value& rfYAngle, uB_Value& rfPAngle, uB_Value& rfRAngle) const
{
    const uB_Value(&m)[3][3] = m_aafEntry;
    return Decompose(-m[2][0], m[1][0], m[0][0], m[2][1], m[2][2], -m[0][1], m[0][2], rfYAngle, rfPAngle, rfRAngle);
}

// The matrix is X(yaw)*Y(pitch)*Z(roll), so on a column vector the roll turns first and the yaw
// last. ToEulerAnglesXYZ recovers the angles when the pitch is strictly inside (-pi/2, pi/2) and
// the other two lie within atan2's range.
void uDrw_Matrix3::FromEulerAnglesXYZ(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle)
{
    *this = RotX(fYAngle) * (RotY(fPAngle) * RotZ(fRAngle));
}

void uDrw_Matrix3::FromEulerAnglesXZY(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle)
{
    *this = RotX(fYAngle) * (RotZ(fPAngle) * RotY(fRAngle));
}

void uDrw_Matrix3::FromEulerAnglesYXZ(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle)
{
    *this = RotY(fYAngle) * (RotX(fPAngle) * RotZ(fRAngle));
}

void uDrw_Matrix3::FromEulerAnglesYZX(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle)
{
    *this = RotY(fYAngle) * (RotZ(fPAngle) * RotX(fRAngle));
}

void uDrw_Matrix3::FromEulerAnglesZXY(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle)
{
    *this = RotZ(fYAngle) * (RotX(fPAngle) * RotY(fRAngle));
}

// This is the counterpart of ToEulerAnglesZYX, whose -m[2][0] is sin(pitch) for
// Z(yaw)*Y(pitch)*X(roll).
void uDrw_Matrix3::FromEulerAnglesZYX(uB_Value fYAngle, uB_Value fPAngle, uB_Value fRAngle)
{
    *this = RotZ(fYAngle) * (RotY(fPAngle) * RotX(fRAngle));
}
