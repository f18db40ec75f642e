// Tests of the vectors and matrices: normalisation, inverses with their tolerances, axis-angle and Euler angles.
#include "uDrw_Matrix2.h"
#include "uDrw_Matrix3.h"
#include "uDrw_Vector2.h"
#include "uDrw_Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks uDrw's vector and matrix types: unit vectors and products, 2x2 and 3x3 inverses against a
// tolerance, axis-angle conversion and Euler angles in six orders. Two helpers compare matrices
// and vectors entry by entry within a tolerance. A double-precision product of single-axis
// rotations serves as the reference for every FromEulerAngles order. A table pairing each order's
// From and To member functions lets one loop round-trip all six orders. The gimbal-lock cases
// reuse that table by index to check what each order reports at a middle angle of +-pi/2 and
// whether those angles rebuild the matrix.
void ExpectNear(const uDrw_Matrix3& kA, const uDrw_Matrix3& kB, float fTol, const char* pcWhat)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(kA[r][c], kB[r][c], fTol) << pcWhat << " entry " << r << c;
}

// Compares component by component, because float normalisation and products leave rounding error
// in the last bits.
void ExpectNear(const uDrw_Vector3& kA, const uDrw_Vector3& kB, float fTol, const char* pcWhat)
{
    EXPECT_NEAR(kA.x, kB.x, fTol) << pcWhat;
    EXPECT_NEAR(kA.y, kB.y, fTol) << pcWhat;
    EXPECT_NEAR(kA.z, kB.z, fTol) << pcWhat;
}

// Rotations about one axis in double precision, as an independent reference.
struct M3d
{
    // Indexed as m[row][column], the same way uDrw_Matrix3's [r][c] is read in the comparisons.
    double m[3][3];
};
// Plain row-by-column product; r{} zeroes every entry first, since the inner loop only adds to it.
M3d Mul(const M3d& a, const M3d& b)
{
    M3d r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}
// Right-handed rotations by t radians; any letter other than 'X' or 'Y' gives Z. Rot('Z', pi/2) is
// {{0,-1,0},{1,0,0},{0,0,1}}, the same matrix as kQuarterZ below.
M3d Rot(char cAxis, double t)
{
    const double c = std::cos(t), s = std::sin(t);
    if (cAxis == 'X')
        return M3d{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    if (cAxis == 'Y')
        return M3d{{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    return M3d{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// Pointer-to-member types matching the six From and To methods, so that one table can drive every
// order.
typedef void (uDrw_Matrix3::*FromEuler)(uB_Value, uB_Value, uB_Value);
typedef uB_Bool (uDrw_Matrix3::*ToEuler)(uB_Value&, uB_Value&, uB_Value&) const;
struct EulerOrder
{
    const char* pcOrder;
    FromEuler pfnFrom;
    ToEuler pfnTo;
};
// The position in this array is the iOrder of the gimbal-lock cases, 0 for XYZ through 5 for ZYX,
// so reordering it breaks them.
const EulerOrder akOrders[] = {
    {"XYZ", &uDrw_Matrix3::FromEulerAnglesXYZ, &uDrw_Matrix3::ToEulerAnglesXYZ},
    {"XZY", &uDrw_Matrix3::FromEulerAnglesXZY, &uDrw_Matrix3::ToEulerAnglesXZY},
    {"YXZ", &uDrw_Matrix3::FromEulerAnglesYXZ, &uDrw_Matrix3::ToEulerAnglesYXZ},
    {"YZX", &uDrw_Matrix3::FromEulerAnglesYZX, &uDrw_Matrix3::ToEulerAnglesYZX},
    {"ZXY", &uDrw_Matrix3::FromEulerAnglesZXY, &uDrw_Matrix3::ToEulerAnglesZXY},
    {"ZYX", &uDrw_Matrix3::FromEulerAnglesZYX, &uDrw_Matrix3::ToEulerAnglesZYX},
};
}  // namespace

TEST(Vector, UnitizeAndProducts)
{
    const uDrw_Vector2 kZero(0.0f, 0.0f);
    // A zero vector, or one not longer than the tolerance, unitizes to the x axis instead of
    // dividing by zero.
    EXPECT_EQ(kZero.Unitize(1e-6f), uDrw_Vector2(1.0f, 0.0f));
    EXPECT_EQ(kZero, uDrw_Vector2(0.0f, 0.0f)) << "the source is unchanged";
    EXPECT_EQ(uDrw_Vector2(1e-7f, 0.0f).Unitize(1e-6f), uDrw_Vector2(1.0f, 0.0f)) << "not longer than the tolerance";
    // Length 5, so the result is (-3/5, 4/5).
    const uDrw_Vector2 kUnit = uDrw_Vector2(-3.0f, 4.0f).Unitize(1e-6f);
    EXPECT_FLOAT_EQ(kUnit.x, -0.6f);
    EXPECT_FLOAT_EQ(kUnit.y, 0.8f);
    EXPECT_EQ(uDrw_Vector3(0, 0, 0).Unitize(1e-6f), uDrw_Vector3(1, 0, 0));
    ExpectNear(uDrw_Vector3(0, 3, 4).Unitize(1e-6f), uDrw_Vector3(0, 0.6f, 0.8f), 1e-7f, "3-D unitize");

    EXPECT_FLOAT_EQ(uDrw_Vector2(3, 4).Length(), 5.0f);
    EXPECT_FLOAT_EQ(uDrw_Vector2(3, 4).SquaredLength(), 25.0f);
    EXPECT_FLOAT_EQ(uDrw_Vector2(1, 2).Dot(uDrw_Vector2(3, 4)), 11.0f);
    // The 2-D cross product is a scalar: 1*4 - 2*3 = -2.
    EXPECT_FLOAT_EQ(uDrw_Vector2(1, 2).Cross(uDrw_Vector2(3, 4)), -2.0f);
    const uDrw_Vector2 kPerp = uDrw_Vector2(3, 4).Orthogonal();
    EXPECT_FLOAT_EQ(kPerp.Dot(uDrw_Vector2(3, 4)), 0.0f);
    EXPECT_FLOAT_EQ(kPerp.Length(), 5.0f);

    EXPECT_EQ(uDrw_Vector3(1, 0, 0).Cross(uDrw_Vector3(0, 1, 0)), uDrw_Vector3(0, 0, 1));
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_EQ(uDrw_Vector3(1, 2, 3).Cross(uDrw_Vector3(4, 5, 6)), uDrw_Vector3(-3, 6, -3));
    // Parallel inputs give a zero cross product, which UnitCross turns into the x axis, as Unitize
    // does. The next case gives (10, 0, 0), which normalises to the same x axis.
    EXPECT_EQ(uDrw_Vector3(1, 2, 3).UnitCross(uDrw_Vector3(2, 4, 6)), uDrw_Vector3(1, 0, 0)) << "parallel";
    EXPECT_EQ(uDrw_Vector3(0, 2, 0).UnitCross(uDrw_Vector3(0, 0, 5)), uDrw_Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(uDrw_Vector3(1, 2, 3).Dot(uDrw_Vector3(4, 5, 6)), 32.0f);

    uDrw_Vector3 kV(1, 2, 3);
    kV += uDrw_Vector3(1, 1, 1);
    kV *= 2.0f;
    EXPECT_EQ(kV, uDrw_Vector3(4, 6, 8));
    EXPECT_EQ(-kV / 2.0f, uDrw_Vector3(-2, -3, -4));
    EXPECT_EQ(kV[2], 8.0f);
    // The vector converts to a pointer to its components, and index 1 is y.
    const uB_Value* pfComponents = kV;
    EXPECT_EQ(pfComponents[1], 6.0f);
}

TEST(Matrix2, InverseWithTolerance)
{
    // Determinant 1e-7 is not above EPSILON: false, the output untouched, the zero matrix.
    const uDrw_Matrix2 kNearSingular(1e-7f, 0.0f, 0.0f, 1.0f);
    // Filled with 9s so that an output left untouched can be told apart from one that was written.
    uDrw_Matrix2 kOut(9, 9, 9, 9);
    EXPECT_FALSE(kNearSingular.Inverse(kOut, uDrw_Matrix2::EPSILON));
    EXPECT_EQ(kOut, uDrw_Matrix2(9, 9, 9, 9));
    EXPECT_EQ(kNearSingular.Inverse(uDrw_Matrix2::EPSILON), uDrw_Matrix2::ZERO);
    // A determinant exactly at the tolerance is refused too.
    EXPECT_FALSE(uDrw_Matrix2(0.5f, 0, 0, 0.5f).Inverse(kOut, 0.25f));

    // The determinant is 2*1 - 1*1 = 1, so the inverse equals the adjugate and the product is
    // exactly the identity.
    const uDrw_Matrix2 kM(2, 1, 1, 1);
    ASSERT_TRUE(kM.Inverse(kOut, uDrw_Matrix2::EPSILON));
    EXPECT_EQ(kOut, uDrw_Matrix2(1, -1, -1, 2));
    EXPECT_EQ(kM * kOut, uDrw_Matrix2::IDENTITY);
}

TEST(Matrix2, ProductsAndAngle)
{
    const uDrw_Matrix2 kA(1, 2, 3, 4), kB(5, 6, 7, 8);
    // Row 0 times the columns of kB gives 1*5 + 2*7 = 19 and 1*6 + 2*8 = 22.
    EXPECT_EQ(kA * kB, uDrw_Matrix2(19, 22, 43, 50));
    EXPECT_EQ(kA * uDrw_Vector2(1, 1), uDrw_Vector2(3, 7)) << "rows times a column vector";
    EXPECT_EQ(kA.Transpose(), uDrw_Matrix2(1, 3, 2, 4));
    EXPECT_EQ(kA.GetColumn(1), uDrw_Vector2(2, 4));
    EXPECT_EQ(kA + kB, uDrw_Matrix2(6, 8, 10, 12));
    EXPECT_EQ(kB - kA, uDrw_Matrix2(4, 4, 4, 4));
    EXPECT_EQ(-kA, uDrw_Matrix2(-1, -2, -3, -4));
    EXPECT_EQ(kA * 2.0f, uDrw_Matrix2(2, 4, 6, 8));
    EXPECT_EQ(kA[1][0], 3.0f);

    uDrw_Matrix2 kR;
    // FromAngle builds [[cos, -sin], [sin, cos]], and ToAngle reads the same angle back.
    kR.FromAngle(0.5f);
    EXPECT_FLOAT_EQ(kR[0][1], -std::sin(0.5f));
    EXPECT_FLOAT_EQ(kR[1][0], std::sin(0.5f));
    uB_Value fAngle = 0;
    kR.ToAngle(fAngle);
    EXPECT_FLOAT_EQ(fAngle, 0.5f);
}

TEST(Matrix3, InverseAndAdjugate)
{
    // Singular: false, and the output holds the unscaled adjugate.
    const uDrw_Matrix3 kSingular(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // The adjugate of the singular matrix, for example the top-left entry 5*9 - 6*8 = -3. Its
    // determinant is 0, so no scaling takes place.
    const uDrw_Matrix3 kAdjugate(-3, 6, -3, 6, -12, 6, -3, 6, -3);
    uDrw_Matrix3 kOut = uDrw_Matrix3::IDENTITY;
    EXPECT_FALSE(kSingular.Inverse(kOut, uDrw_Matrix3::EPSILON));
    EXPECT_EQ(kOut, kAdjugate);
    EXPECT_EQ(kSingular.Inverse(uDrw_Matrix3::EPSILON), kAdjugate) << "unlike the 2x2 form, not the zero matrix";

    // The determinant is 2*(3*4 - 0*1) + 1*(1*1 - 3*0) = 24 + 1 = 25.
    const uDrw_Matrix3 kM(2, 0, 1, 1, 3, 0, 0, 1, 4);
    ASSERT_TRUE(kM.Inverse(kOut, uDrw_Matrix3::EPSILON));
    ExpectNear(kM * kOut, uDrw_Matrix3::IDENTITY, 1e-6f, "M * M^-1");
    ExpectNear(kOut * kM, uDrw_Matrix3::IDENTITY, 1e-6f, "M^-1 * M");
    // The same matrix with a tolerance above its determinant (25) is refused.
    EXPECT_FALSE(kM.Inverse(kOut, 25.0f));
}

TEST(Matrix3, ProductsAndConstruction)
{
    const uDrw_Matrix3 kA(1, 2, 3, 4, 5, 6, 7, 8, 10);
    // Row sums with weights (1, 0, -1): (1-3, 4-6, 7-10).
    EXPECT_EQ(kA * uDrw_Vector3(1, 0, -1), uDrw_Vector3(-2, -2, -3));
    EXPECT_EQ(kA * uDrw_Matrix3::IDENTITY, kA);
    EXPECT_EQ(kA.Transpose(), uDrw_Matrix3(1, 4, 7, 2, 5, 8, 3, 6, 10));
    EXPECT_EQ(kA.GetRow(1), uDrw_Vector3(4, 5, 6));
    EXPECT_EQ(kA.GetColumn(2), uDrw_Vector3(3, 6, 10));
    EXPECT_EQ(uDrw_Matrix3(kA.GetColumn(0), kA.GetColumn(1), kA.GetColumn(2)), kA) << "vectors are columns";
    EXPECT_EQ(uDrw_Matrix3(uDrw_Matrix2(1, 2, 3, 4)), uDrw_Matrix3(1, 2, 0, 3, 4, 0, 0, 0, 1));
    // Row 2 times column 2: 7*3 + 8*6 + 10*10 = 169.
    EXPECT_EQ((kA * kA)[2][2], 7 * 3 + 8 * 6 + 10 * 10.0f);
}

TEST(Matrix3, AxisAngle)
{
    uDrw_Vector3 kAxis;
    uB_Value fAngle = -1;
    // The identity has no defined axis; the result is angle 0 with the x axis, and fAngle is reset
    // from -1.
    uDrw_Matrix3::IDENTITY.ToAxisAngle(kAxis, fAngle);
    EXPECT_EQ(fAngle, 0.0f);
    EXPECT_EQ(kAxis, uDrw_Vector3(1, 0, 0));

    const uDrw_Matrix3 kQuarterZ(0, -1, 0, 1, 0, 0, 0, 0, 1);
    kQuarterZ.ToAxisAngle(kAxis, fAngle);
    EXPECT_FLOAT_EQ(fAngle, 1.5707964f);
    EXPECT_EQ(kAxis, uDrw_Vector3(0, 0, 1));

    // Half turn about (0.6, 0.8, 0): diagonal -0.28, 0.28, -1.
    const uDrw_Matrix3 kHalf(-0.28f, 0.96f, 0, 0.96f, 0.28f, 0, 0, 0, -1);
    kHalf.ToAxisAngle(kAxis, fAngle);
    EXPECT_FLOAT_EQ(fAngle, 3.1415927f);
    ExpectNear(kAxis, uDrw_Vector3(0.6f, 0.8f, 0), 1e-6f, "half-turn axis");

    // Half turns about each main axis take each branch of the largest diagonal entry.
    const uDrw_Vector3 akMain[] = {uDrw_Vector3(1, 0, 0), uDrw_Vector3(0, 1, 0), uDrw_Vector3(0, 0, 1)};
    for (const uDrw_Vector3& kMain : akMain)
    {
        const uDrw_Matrix3 kTurn(2 * kMain.x * kMain.x - 1, 0, 0, 0, 2 * kMain.y * kMain.y - 1, 0, 0, 0,
                                 2 * kMain.z * kMain.z - 1);
        kTurn.ToAxisAngle(kAxis, fAngle);
        EXPECT_FLOAT_EQ(fAngle, 3.1415927f);
        EXPECT_EQ(kAxis, kMain);
    }

    // Round trip through FromAxisAngle; the axis is used unnormalised there.
    uDrw_Matrix3 kR;
    // The axis (1/3, 2/3, 2/3) has length 1, so the round trip can expect the same axis.
    kR.FromAxisAngle(uDrw_Vector3(1.0f / 3, 2.0f / 3, 2.0f / 3), 1.0f);
    kR.ToAxisAngle(kAxis, fAngle);
    EXPECT_NEAR(fAngle, 1.0f, 1e-5f);
    ExpectNear(kAxis, uDrw_Vector3(1.0f / 3, 2.0f / 3, 2.0f / 3), 1e-5f, "axis round trip");
    // Unnormalised axis (0, 0, 2) at a half turn: m22 = z^2 t + c = 4 * 2 - 1 = 7.
    kR.FromAxisAngle(uDrw_Vector3(0, 0, 2), 3.1415927f);
    EXPECT_NEAR(kR[2][2], 7.0f, 1e-6f);
    EXPECT_NEAR(kR[0][0], -1.0f, 1e-6f);

    // A trace pushed past 3 by rounding reads as angle 0, not NaN.
    const uDrw_Matrix3 kOver(1.0000001f, 0, 0, 0, 1.0000001f, 0, 0, 0, 1.0000001f);
    kOver.ToAxisAngle(kAxis, fAngle);
    EXPECT_EQ(fAngle, 0.0f);
}

TEST(Matrix3, EulerAnglesAllOrders)
{
    // Angles kept well away from +-pi/2, so each decomposition is unique and can be compared with
    // the inputs.
    const uB_Value fY = 0.3f, fP = -0.4f, fR = 1.1f;
    for (const EulerOrder& k : akOrders)
    {
        uDrw_Matrix3 kM;
        (kM.*k.pfnFrom)(fY, fP, fR);
        // R_A(y) * R_B(p) * R_C(r) for the order ABC.
        const M3d kRef = Mul(Rot(k.pcOrder[0], fY), Mul(Rot(k.pcOrder[1], fP), Rot(k.pcOrder[2], fR)));
        // Each entry must match the double-precision reference within 1e-6.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(kM[r][c], kRef.m[r][c], 1e-6) << k.pcOrder << " entry " << r << c;

        // Away from the lock, the decomposition reports true and recovers all three angles within
        // 1e-5.
        uB_Value fY2 = 0, fP2 = 0, fR2 = 0;
        EXPECT_TRUE((kM.*k.pfnTo)(fY2, fP2, fR2)) << k.pcOrder;
        EXPECT_NEAR(fY2, fY, 1e-5f) << k.pcOrder;
        EXPECT_NEAR(fP2, fP, 1e-5f) << k.pcOrder;
        EXPECT_NEAR(fR2, fR, 1e-5f) << k.pcOrder;
    }
}

TEST(Matrix3, EulerAnglesGimbalLock)
{
    // At a middle angle of +-pi/2 the decomposition reports false, sets the last angle to 0
    // and takes the first from the locked column of the table. Built from (y, +-pi/2, r), that
    // first angle is the value below. For XYZ, YZX, ZXY and ZYX at +pi/2 it rebuilds the same
    // matrix; the table's forms for XZY and YXZ (both signs) and ZYX at -pi/2 do not.
    const float y = 0.7f, r = 0.2f, fPi = 3.14159265f;
    struct Case
    {
        int iOrder;
        float fMiddle;
        float fExpectedY;
        bool bRebuilds;
    };
    // Each iOrder indexes akOrders. For XYZ at +pi/2 with y = 0.7 and r = 0.2, the first angle
    // comes out as 0.9.
    const Case akCases[] = {
        {0, 1.5707964f, y + r, true},  {0, -1.5707964f, y - r, true},        // XYZ
        {1, 1.5707964f, r - y, false}, {1, -1.5707964f, -(y + r), false},    // XZY
        {2, 1.5707964f, r - y, false}, {2, -1.5707964f, -(y + r), false},    // YXZ
        {3, 1.5707964f, y + r, true},  {3, -1.5707964f, y - r, true},        // YZX
        {4, 1.5707964f, y + r, true},  {4, -1.5707964f, y - r, true},        // ZXY
        {5, 1.5707964f, y - r, true},  {5, -1.5707964f, y + r - fPi, false}, // ZYX
    };
    for (const Case& k : akCases)
    {
        const EulerOrder& kOrder = akOrders[k.iOrder];
        uDrw_Matrix3 kM;
        (kM.*kOrder.pfnFrom)(y, k.fMiddle, r);
        // fR starts at 9 so the test can see it being set to 0.
        uB_Value fY = 0, fP = 0, fR = 9;
        EXPECT_FALSE((kM.*kOrder.pfnTo)(fY, fP, fR)) << kOrder.pcOrder << " " << k.fMiddle;
        EXPECT_EQ(fR, 0.0f) << kOrder.pcOrder;
        EXPECT_FLOAT_EQ(fP, k.fMiddle) << kOrder.pcOrder;
        EXPECT_NEAR(fY, k.fExpectedY, 1e-5f) << kOrder.pcOrder << " " << k.fMiddle;
        // In the rebuilding cases, the angles (fY, fP, 0) recreate the original matrix, because at
        // the lock only the combined first angle matters.
        if (k.bRebuilds)
        {
            uDrw_Matrix3 kRebuilt;
            (kRebuilt.*kOrder.pfnFrom)(fY, fP, 0.0f);
            ExpectNear(kRebuilt, kM, 1e-5f, kOrder.pcOrder);
        }
    }

    // Rounding past 1 in the sine entry reads as the lock, not as NaN.
    uDrw_Matrix3 kM(0, 0, 1.0000001f, 0, 1, 0, -1, 0, 0);
    uB_Value fY = 0, fP = 0, fR = 0;
    // In XYZ order, entry [0][2] holds the sine of the middle angle (row 0 of R_X is (1, 0, 0),
    // and R_Y*R_Z has sin p there), so 1.0000001 stands for a sine just past 1.
    EXPECT_FALSE(kM.ToEulerAnglesXYZ(fY, fP, fR));
    EXPECT_FLOAT_EQ(fP, 1.5707964f);
    EXPECT_FALSE(std::isnan(fY));
}
