// Tests of the bitmap's view: default view, both SetView forms, projection, back-projection and frustum.
#include "uDrwTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// Only the diagonal of the default prescale matrix is non-zero, so a projection just scales x, y
// and z independently before the divide by w.
TEST(View, DefaultViewOf640x480)
{
    TestBitmap kBitmap(640, 480);
    EXPECT_EQ(kBitmap.GetViewNear(), 2.0f) << "near 1 is raised to 2";
    EXPECT_EQ(kBitmap.GetViewFar(), 5000.0f);
    EXPECT_EQ(kBitmap.GetViewFOV(), 90.0f);
    EXPECT_EQ(kBitmap.GetAspect(), 1.0f);
    EXPECT_EQ(kBitmap.GetViewCenter(), uDrw_Vector2(320, 240));
    EXPECT_EQ(kBitmap.GetViewScaling(), uDrw_Vector2(1, 1));
    EXPECT_EQ(kBitmap.GetViewOffset(), uDrw_Vector2(0, 0));
    const uDrw_Matrix3& kP = kBitmap.GetPrescaleMatrix();
    // P00 = 320 / (tan 45 deg * 2) = 160, P11 = 240 / 2 = 120, P22 = 1 / near.
    EXPECT_FLOAT_EQ(kP[0][0], 160.0f);
    // The near distance 2 sits in the divisor of P00 and P11 and in P22 = 1 / near, so it cancels
    // in (P00 / w) * x. The screen position therefore depends only on x / z, the half size and the
    // field of view.
    EXPECT_FLOAT_EQ(kP[1][1], 120.0f);
    EXPECT_EQ(kP[2][2], 0.5f);
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            if (r != c)
            {
                EXPECT_EQ(kP[r][c], 0.0f) << r << c;
            }
        }
    }
}

// With a 0x0 size the half extents are 0, so the centre is (0, 0) and P00 becomes 0 rather than
// undefined. Near and far still get their defaults.
TEST(View, EmptyBitmapHasDefinedView)
{
    TestBitmap kBitmap(0, 0);
    EXPECT_EQ(kBitmap.GetViewNear(), 2.0f);
    EXPECT_EQ(kBitmap.GetViewFar(), 5000.0f);
    EXPECT_EQ(kBitmap.GetViewCenter(), uDrw_Vector2(0, 0));
    EXPECT_EQ(kBitmap.GetPrescaleMatrix()[0][0], 0.0f);
}

TEST(View, ProjectPointCases)
{
    struct Case
    {
        const char* pcName;
        uDrw_Vector3 kPos;
        bool bResult;
        uDrw_Vector2 kExpected;
        // fRHW is 1 / w, where w = z * P22. For (2, 0, 4), w = 2 and fRHW = 0.5; the screen x is
        // 160 / 2 * 2 + 320 = 480.
        float fRHW;
    };
    // w = z * P22, screen = (P00 / w) * x + centre: a point at 45 degrees (x = z) meets the
    // edge of the 90-degree view.
    const Case akCases[] = {
        {"centre on the near plane", uDrw_Vector3(0, 0, 2), true, uDrw_Vector2(320, 240), 1.0f},
        {"right of centre", uDrw_Vector3(2, 0, 4), true, uDrw_Vector2(480, 240), 0.5f},
        {"45 degrees to the right reaches the edge", uDrw_Vector3(3, 0, 3), true, uDrw_Vector2(640, 240),
         1.0f / 1.5f},
        {"below centre", uDrw_Vector3(0, 4, 8), true, uDrw_Vector2(320, 360), 0.25f},
        {"on the far plane", uDrw_Vector3(0, 0, 5000), true, uDrw_Vector2(320, 240), 1.0f / 2500},
        {"before the near plane", uDrw_Vector3(0, 0, 1.5f), false, uDrw_Vector2(-7, -7), 1.0f},
        {"beyond the far plane", uDrw_Vector3(0, 0, 6000), false, uDrw_Vector2(-7, -7), 0.0f},
    };
    TestBitmap kBitmap(640, 480);
    for (const Case& k : akCases)
    {
        // The -7 sentinel shows that a rejected point leaves kOut untouched. fRHW starts at -1, so
        // each expected value proves that ProjectPoint wrote it, even on rejection.
        uDrw_Vector2 kOut(-7, -7);
        uB_Value fRHW = -1;
        EXPECT_EQ(kBitmap.ProjectPoint(k.kPos, kOut, &fRHW), k.bResult) << k.pcName;
        EXPECT_FLOAT_EQ(kOut.x, k.kExpected.x) << k.pcName;
        EXPECT_FLOAT_EQ(kOut.y, k.kExpected.y) << k.pcName;
        EXPECT_FLOAT_EQ(fRHW, k.fRHW) << k.pcName;
        // The reciprocal depth is optional.
        EXPECT_EQ(kBitmap.ProjectPoint(k.kPos, kOut), k.bResult) << k.pcName;
    }
}

TEST(View, SetViewForms)
{
    TestBitmap kBitmap(640, 480);
    // A 320x240 window on a 640x480 bitmap gives scaling 640 / 320 = 2, so P00 = 160 * 2 = 320.
    // The four-number form also sets far to 1000 and resets near and FOV.
    kBitmap.SetView(0, 0, 320, 240);
    EXPECT_EQ(kBitmap.GetViewScaling(), uDrw_Vector2(2, 2));
    EXPECT_EQ(kBitmap.GetViewOffset(), uDrw_Vector2(0, 0));
    EXPECT_EQ(kBitmap.GetViewNear(), 2.0f);
    EXPECT_EQ(kBitmap.GetViewFar(), 1000.0f);
    EXPECT_EQ(kBitmap.GetViewFOV(), 90.0f);
    EXPECT_FLOAT_EQ(kBitmap.GetPrescaleMatrix()[0][0], 320.0f);

    // A window not at the origin shifts the centre by scale * -min.
    kBitmap.SetView(10, 20, 330, 260);
    // Traced example: the window is still 320 wide, so scale 2 and offset 2 * (-10, -20) = (-20,
    // -40). The centre is then (320 - 20, 240 - 40).
    EXPECT_EQ(kBitmap.GetViewOffset(), uDrw_Vector2(-20, -40));
    EXPECT_EQ(kBitmap.GetViewCenter(), uDrw_Vector2(300, 200));

    // Arguments are aspect 2, scaling (1.5, 0.5), offset (10, -20), near 0.5, far 300 and FOV 60.
    // The centre is (320 + 10, 240 - 20), and the aspect multiplies only the vertical scaling in
    // P11.
    kBitmap.SetView(2.0f, uDrw_Vector2(1.5f, 0.5f), uDrw_Vector2(10, -20), 0.5f, 300.0f, 60.0f);
    EXPECT_EQ(kBitmap.GetViewNear(), 2.0f) << "near 0.5 is raised to 2";
    EXPECT_EQ(kBitmap.GetAspect(), 2.0f);
    EXPECT_EQ(kBitmap.GetViewFar(), 300.0f);
    EXPECT_EQ(kBitmap.GetViewFOV(), 60.0f);
    EXPECT_EQ(kBitmap.GetViewCenter(), uDrw_Vector2(330, 220));
    // 0.017453292 converts degrees to radians. The half angle 30 is used, and the factor 2 is the
    // near distance after raising.
    const float fH = std::tan(30.0f * 0.017453292f) * 2.0f;
    EXPECT_FLOAT_EQ(kBitmap.GetPrescaleMatrix()[0][0], 320.0f * (1.0f / fH) * 1.5f);
    EXPECT_FLOAT_EQ(kBitmap.GetPrescaleMatrix()[1][1], 240.0f * (1.0f / fH) * (0.5f * 2.0f));
    EXPECT_EQ(kBitmap.GetPrescaleMatrix()[2][2], 0.5f);

    kBitmap.SetView(1.0f, uDrw_Vector2(1, 1), uDrw_Vector2(0, 0), 8.0f, 100.0f, 90.0f);
    EXPECT_EQ(kBitmap.GetViewNear(), 8.0f) << "a near distance above 2 is kept";
    EXPECT_EQ(kBitmap.GetPrescaleMatrix()[2][2], 0.125f);
}

TEST(View, BackprojectionInvertsProjection)
{
    TestBitmap kBitmap(640, 480);
    uDrw_Vector3 kStart, kEnd;
    // The screen centre backprojects to the optical axis, from z = near to z = far.
    kBitmap.BackprojectPoint(uDrw_Vector2(320, 240), kStart, kEnd);
    EXPECT_EQ(kStart, uDrw_Vector3(0, 0, 2));
    EXPECT_EQ(kEnd, uDrw_Vector3(0, 0, 5000));

    // The second point lies exactly on the near plane and the third close to far, so the check
    // covers both ends of the depth range.
    const uDrw_Vector3 akPoints[] = {uDrw_Vector3(10, -20, 100), uDrw_Vector3(-3, 4, 2), uDrw_Vector3(50, 60, 4000)};
    for (const uDrw_Vector3& kPoint : akPoints)
    {
        uDrw_Vector2 kScreen;
        ASSERT_TRUE(kBitmap.ProjectPoint(kPoint, kScreen));
        kBitmap.BackprojectPoint(kScreen, kStart, kEnd);
        // Both ends lie on the ray from the eye through the point.
        EXPECT_NEAR(kStart.x / kStart.z, kPoint.x / kPoint.z, 1e-5f);
        EXPECT_NEAR(kStart.y / kStart.z, kPoint.y / kPoint.z, 1e-5f);
        EXPECT_NEAR(kEnd.x / kEnd.z, kPoint.x / kPoint.z, 1e-5f);
        EXPECT_NEAR(kEnd.y / kEnd.z, kPoint.y / kPoint.z, 1e-5f);
        EXPECT_EQ(kStart.z, 2.0f);
        EXPECT_EQ(kEnd.z, 5000.0f);
    }
}

TEST(View, FrustumCorners)
{
    TestBitmap kBitmap(640, 480);
    kBitmap.SetCliprect(0, 0, 639, 479);
    uDrw_Vector3 akCorners[8];
    // The tolerance 1 widens the clip rectangle by one pixel on each side, to x -1..640 and y
    // -1..480.
    kBitmap.GetViewFrustum(akCorners, 1.0f);
    // Near plane 0-3, far plane 4-7; each: top left, top right, bottom right, bottom left,
    // at the clip rectangle widened by the tolerance.
    const float afX[4] = {-1.0f, 640.0f, 640.0f, -1.0f};
    const float afY[4] = {-1.0f, -1.0f, 480.0f, 480.0f};
    for (int i = 0; i < 4; ++i)
    {
        uDrw_Vector3 kStart, kEnd;
        kBitmap.BackprojectPoint(uDrw_Vector2(afX[i], afY[i]), kStart, kEnd);
        EXPECT_EQ(akCorners[i], kStart) << i;
        EXPECT_EQ(akCorners[i + 4], kEnd) << i;
        EXPECT_EQ(akCorners[i].z, 2.0f);
        EXPECT_EQ(akCorners[i + 4].z, 5000.0f);
    }
    // Screen y grows downwards ("below centre" projects to a larger y), so top-right to
    // bottom-right increases y.
    EXPECT_LT(akCorners[0].x, akCorners[1].x);
    EXPECT_LT(akCorners[1].y, akCorners[2].y);
    // Traced example: x = -1 is 321 left of centre, and w = 2 * 0.5 = 1 at the near plane, so x =
    // -321 / P00 = -321 / 160.
    EXPECT_NEAR(akCorners[0].x, -321.0f / 160.0f, 1e-5f);
}

TEST(View, RecalculatePrescaleMatrixResizes)
{
    TestBitmap kBitmap(640, 480);
    kBitmap.SetView(2.0f, uDrw_Vector2(1.5f, 0.5f), uDrw_Vector2(10, -20), 1.0f, 5000.0f, 90.0f);
    kBitmap.SetCliprect(5, 5, 10, 10);
    // Arguments are width 320, height 200, near 1, far 100, then the horizontal and vertical FOVs.
    // The earlier aspect, scaling and offset survive, while the clip rectangle is reset to the
    // whole new size.
    kBitmap.RecalculatePrescaleMatrix(320, 200, 1.0f, 100.0f, 90.0f, 90.0f);
    EXPECT_EQ(kBitmap.GetWidth(), 320u);
    EXPECT_EQ(kBitmap.GetHeight(), 200u);
    EXPECT_EQ(kBitmap.GetClipMinX(), 0u);
    EXPECT_EQ(kBitmap.GetClipMaxX(), 319u);
    EXPECT_EQ(kBitmap.GetClipMaxY(), 199u);
    EXPECT_EQ(kBitmap.GetViewNear(), 2.0f);
    EXPECT_EQ(kBitmap.GetViewFar(), 100.0f);
    // Traced example: the centre is (160 + 10, 100 - 20) from the new half size plus the kept
    // offset (10, -20).
    EXPECT_EQ(kBitmap.GetViewCenter(), uDrw_Vector2(170, 80)) << "the offset is kept";
    EXPECT_EQ(kBitmap.GetAspect(), 2.0f);
    EXPECT_EQ(kBitmap.GetViewScaling(), uDrw_Vector2(1.5f, 0.5f));
    // P00 = 160 / (tan 45 * 2) * 1.5; P11 = 100 / (tan 45 * 2) * (2 * 0.5).
    EXPECT_FLOAT_EQ(kBitmap.GetPrescaleMatrix()[0][0], 120.0f);
    EXPECT_FLOAT_EQ(kBitmap.GetPrescaleMatrix()[1][1], 50.0f);

    // Separate horizontal and vertical fields of view.
    kBitmap.RecalculatePrescaleMatrix(320, 200, 4.0f, 100.0f, 90.0f, 60.0f);
    const float fHy = std::tan(0.5f * 60.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(kBitmap.GetPrescaleMatrix()[1][1], 100.0f * (1.0f / (fHy * 4.0f)) * (2.0f * 0.5f));
    // The reported FOV stays the horizontal angle when the two angles differ.
    EXPECT_EQ(kBitmap.GetViewFOV(), 90.0f);
}
