// Tests of the clipper: outcodes, segment clips with and without overflow test, polygon clipping and the depth clips.
#include "uDrwTestSupport.h"

#include "uDrw_Clipping.h"
#include "uDrw_PolyScratch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
typedef uDrw_Clipper C;

class ClipperTest : public ::testing::Test
{
protected:
    // The region of a 100 x 50 surface, as the line entry sets it.
    void SetUp() override { C::InitRegionV(0.0f, 0.0f, 99.0f, 49.0f, 0.0001f); }
    LibraryScope m_kLib;
};
}  // namespace

TEST_F(ClipperTest, RegionEdgesAndOutcodes)
{
    EXPECT_FLOAT_EQ(C::m_akRegion[1].x, 99.9999f) << "right edge";
    EXPECT_FLOAT_EQ(C::m_akRegion[0].y, 49.9999f) << "bottom edge";
    EXPECT_EQ(C::m_vXMax, 99.0f) << "the polygon bounds stay as given";
    const struct
    {
        uDrw_Vector2 kP;
        uB_Flag uiFull, uiQuick;
    } akCases[] = {
        {{99.9f, 10.0f}, 0, 0},
        {{100.0f, 10.0f}, 1, 1},
        {{0.0f, 0.0f}, 0, 0},
        {{-1.0f, -1.0f}, 262, 6},
        {{120.0f, 60.0f}, 256 + 1 + 8, 9},
        {{50.0f, -0.5f}, 2, 2},
        {{50.0f, 49.9999f}, 0, 0},
    };
    for (const auto& c : akCases)
    {
        EXPECT_EQ(C::ClassifyPoint(c.kP), c.uiFull) << c.kP.x << "," << c.kP.y;
        EXPECT_EQ(C::QuickClassifyPoint(c.kP), c.uiQuick) << c.kP.x << "," << c.kP.y;
    }
}

// ClipLinePara and ClipLine on one table: points after clipping, result and parameters.
TEST_F(ClipperTest, SegmentClips)
{
    const struct
    {
        const char* pcName;
        uDrw_Vector2 kA, kB;
        uB_Flag uiResult;
        uDrw_Vector2 kA2, kB2;
        uB_Value vTa, vTb;
    } akCases[] = {
        {"inside", {10, 10}, {20, 30}, 1, {10, 10}, {20, 30}, 0.0f, 1.0f},
        {"enters from the left", {-10, 10}, {50, 10}, 3, {0, 10}, {50, 10}, 10.0f / 60.0f, 1.0f},
        {"leaves at the right", {50, 10}, {150, 10}, 3, {50, 10}, {99.9999f, 10}, 0.0f, 49.9999f / 100.0f},
        {"leaves at the bottom", {10, 40}, {10, 60}, 3, {10, 40}, {10, 49.9999f}, 0.0f, 9.9999f / 20.0f},
        {"crosses top and bottom", {10, -10}, {10, 60}, 3, {10, 0}, {10, 49.9999f}, 10.0f / 70.0f, 59.9999f / 70.0f},
        {"runs from the right to the left", {150, 20}, {-50, 20}, 3, {99.9999f, 20}, {0, 20}, 50.0001f / 200.0f,
         0.75f},
        {"above", {10, -5}, {90, -5}, 0, {10, -5}, {90, -5}, 0.0f, 0.0f},
        {"past a corner", {90, -20}, {120, 10}, 0, {90, -20}, {120, 10}, 0.0f, 0.0f},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        uDrw_Vector2 kA = c.kA, kB = c.kB;
        uB_Value vTa = 0.0f, vTb = 0.0f;
        EXPECT_EQ(C::ClipLinePara(kA, kB, vTa, vTb), c.uiResult);
        if (c.uiResult == 0)
            continue;
        EXPECT_NEAR(kA.x, c.kA2.x, 1e-3);
        EXPECT_NEAR(kA.y, c.kA2.y, 1e-3);
        EXPECT_NEAR(kB.x, c.kB2.x, 1e-3);
        EXPECT_NEAR(kB.y, c.kB2.y, 1e-3);
        EXPECT_NEAR(vTa, c.vTa, 1e-5);
        EXPECT_NEAR(vTb, c.vTb, 1e-5);
        EXPECT_EQ(C::IsLineVisible(c.kA, c.kB), true);
        // Without overflow test ClipLine gives the same.
        uDrw_Vector2 kA3 = c.kA, kB3 = c.kB;
        EXPECT_EQ(C::ClipLine(kA3, kB3, false, 0, 0, 0, 0), c.uiResult);
        EXPECT_TRUE(kA3 == kA);
        EXPECT_TRUE(kB3 == kB);
    }
    EXPECT_FALSE(C::IsLineVisible(uDrw_Vector2(10, -5), uDrw_Vector2(90, -5)));
    EXPECT_FALSE(C::IsLineVisible(uDrw_Vector2(90, -20), uDrw_Vector2(120, 10)));
}

TEST_F(ClipperTest, OverflowMarginAndWideningHoldForOneCallOnly)
{
    const struct
    {
        const char* pcName;
        uB_Value vMargin;
        uDrw_Vector2 kA, kB;
        uB_Value vGrow;
        uB_Flag uiResult;
    } akCases[] = {
        {"starts within the margin", 5.0f, {2, 10}, {50, 10}, 0.0f, 9},
        {"clear of the margin", 5.0f, {6, 10}, {50, 10}, 0.0f, 1},
        {"outside, inside the widened region", 3.0f, {-1.5f, 10}, {50, 10}, 2.0f, 9},
        {"outside the widened region too", 3.0f, {-3, 10}, {50, 10}, 2.0f, 8 | 3},
        {"past the bottom margin", 1.0f, {10, 10}, {10, 49.5f}, 1.0f, 9},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        C::SetOverFlowMargin(c.vMargin);
        uDrw_Vector2 kA = c.kA, kB = c.kB;
        EXPECT_EQ(C::ClipLine(kA, kB, true, -c.vGrow, -c.vGrow, c.vGrow, c.vGrow), c.uiResult);
        EXPECT_FLOAT_EQ(C::m_akRegion[2].x, 0.0f) << "the region is restored";
        EXPECT_FLOAT_EQ(C::m_akRegion[1].x, 99.9999f);
        EXPECT_FLOAT_EQ(C::m_akRegion[0].y, 49.9999f);
        if (c.uiResult & C::CF_CLIPPED)
        {
            EXPECT_FLOAT_EQ(kA.x, -c.vGrow) << "clipped to the widened edge";
        }
    }
}

// ---- polygons ----

namespace
{
// A plain clip of the same four passes, written for clarity, to hold ClipPolygon against.
std::vector<uDrw_Coord2D> PlainClip(std::vector<uDrw_Coord2D> a, float xmin, float ymin, float xmax, float ymax)
{
    auto Pass = [](const std::vector<uDrw_Coord2D>& in, bool bX, bool bMin, float e) {
        std::vector<uDrw_Coord2D> out;
        if (in.empty())
            return out;
        auto In = [&](const uDrw_Coord2D& p) { return bMin ? (bX ? p.x : p.y) >= e : (bX ? p.x : p.y) <= e; };
        uDrw_Coord2D s = in.back();
        for (const uDrw_Coord2D& p : in)
        {
            if (In(s) != In(p))
            {
                if (bX)
                    out.push_back({e, s.y + (p.y - s.y) * ((e - s.x) / (p.x - s.x))});
                else
                    out.push_back({s.x + ((e - s.y) / (p.y - s.y)) * (p.x - s.x), e});
            }
            if (In(p))
                out.push_back(p);
            s = p;
        }
        return out;
    };
    a = Pass(a, false, true, ymin);
    a = Pass(a, false, false, ymax);
    a = Pass(a, true, true, xmin);
    a = Pass(a, true, false, xmax);
    for (uDrw_Coord2D& p : a)
    {
        p.x = std::fmin(std::fmax(p.x, xmin), xmax);
        p.y = std::fmin(std::fmax(p.y, ymin), ymax);
    }
    return a;
}
}  // namespace

TEST_F(ClipperTest, PolygonsInsideOutsideAndTooShort)
{
    C::InitRegion(0, 0, 100, 50, 0.0001f);
    uB_UInt n = 99;
    const uDrw_Coord2D akInside[] = {{10, 10}, {40, 10}, {20, 30}};
    const uDrw_Coord2D* pk = C::ClipPolygon(akInside, 3, sizeof(uDrw_Coord2D), n);
    ASSERT_NE(pk, nullptr);
    ASSERT_EQ(n, 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pk[i].x, akInside[i].x);
        EXPECT_EQ(pk[i].y, akInside[i].y);
    }
    const uDrw_Coord2D akOutside[] = {{110, 10}, {140, 10}, {120, 30}};
    n = 99;
    EXPECT_EQ(C::ClipPolygon(akOutside, 3, sizeof(uDrw_Coord2D), n), nullptr);
    n = 99;
    EXPECT_EQ(C::ClipPolygon(akInside, 2, sizeof(uDrw_Coord2D), n), nullptr);
    EXPECT_EQ(n, 0u);
    // A count whose work buffers cannot be had is refused before a vertex is read.
    n = 99;
    EXPECT_EQ(C::ClipPolygon(akInside, 0x40000000u, sizeof(uDrw_Coord2D), n), nullptr);
    EXPECT_EQ(n, 0u);

    // A pitch of 12 skips the third value of each vertex.
    const float afPitch12[] = {-10, 10, 7, 60, 10, 7, 20, 80, 7};
    pk = C::ClipPolygon(afPitch12, 3, 12, n);
    ASSERT_NE(pk, nullptr);
    const std::vector<uDrw_Coord2D> kExpect = PlainClip({{-10, 10}, {60, 10}, {20, 80}}, 0, 0, 100, 50);
    ASSERT_EQ(n, kExpect.size());
    for (uB_UInt i = 0; i < n; ++i)
    {
        EXPECT_EQ(pk[i].x, kExpect[i].x) << i;
        EXPECT_EQ(pk[i].y, kExpect[i].y) << i;
    }
}

// A comb whose teeth reach out of all four sides again and again makes the passes put out more
// vertices than they take in, in the end more than twice the input count; each pass's buffer
// must be sized from its own input.
TEST_F(ClipperTest, CombCrossingEveryEdgeManyTimes)
{
    C::InitRegion(0, 0, 100, 50, 0.0001f);
    // One tooth: down through the top, out at the right, back in at the left and out through the
    // bottom.
    const uDrw_Coord2D akTooth[] = {{8.6f, -113.5f}, {187.9f, 118.5f}, {-8.8f, -11.3f}, {44.8f, 176.2f}};
    for (int iTeeth : {1, 3, 17, 100})
    {
        SCOPED_TRACE(iTeeth);
        // Restart the buffers at their starting size, so the growth is this call's.
        uDrw_ExitPolyDraw();
        uDrw_InitPolyDraw();
        std::vector<uDrw_Coord2D> kComb;
        for (int i = 0; i < iTeeth; ++i)
            for (const uDrw_Coord2D& k : akTooth)
                kComb.push_back({k.x + 0.05f * static_cast<float>(i), k.y});
        uB_UInt n = 0;
        const uDrw_Coord2D* pk = C::ClipPolygon(kComb.data(), static_cast<uB_UInt>(kComb.size()),
                                                sizeof(uDrw_Coord2D), n);
        const std::vector<uDrw_Coord2D> kExpect = PlainClip(kComb, 0, 0, 100, 50);
        ASSERT_GT(kExpect.size(), 2 * kComb.size()) << "the comb must outgrow twice its own count";
        ASSERT_NE(pk, nullptr);
        ASSERT_EQ(n, kExpect.size());
        for (uB_UInt i = 0; i < n; ++i)
        {
            ASSERT_EQ(pk[i].x, kExpect[i].x) << i;
            ASSERT_EQ(pk[i].y, kExpect[i].y) << i;
        }
    }
}

// ---- depth ----

TEST_F(ClipperTest, DepthClipOfSegments)
{
    C::InitRangeV(1.0f, 5000.0f, 0.0001f);
    uDrw_Vector3 a(0, 0, 0.5f), b(19, 19, 10);
    EXPECT_EQ(C::ZClipLine(a, b), 3u);
    EXPECT_FLOAT_EQ(a.z, 1.0001f);
    EXPECT_NEAR(a.x, 19.0f * (0.5001f / 9.5f), 1e-5);
    EXPECT_TRUE(b == uDrw_Vector3(19, 19, 10));

    const struct
    {
        uDrw_Vector3 a, b;
        uB_Flag uiResult;
        uB_Value vStart, vEnd;
    } akCases[] = {
        {{0, 0, 10}, {0, 0, 20}, 1, 0.0f, 0.0f},
        {{0, 0, 0.5f}, {0, 0, 0.8f}, 0, 0.0f, 0.0f},
        {{0, 0, 6000}, {0, 0, 7000}, 0, 0.0f, 0.0f},
        {{0, 0, 10}, {10, 0, 0}, 3, 0.0f, -(1.0001f - 0.0f) / -10.0f},
        {{0, 0, 6000}, {0, 0, 1000}, 3, -(6000.0f - 4999.9999f) / -5000.0f, 0.0f},
        {{0, 0, 1000}, {0, 0, 6000}, 3, 0.0f, (6000.0f - 4999.9999f) / 5000.0f},
    };
    for (const auto& c : akCases)
    {
        uDrw_Vector3 a2 = c.a, b2 = c.b;
        uB_Value vS = 9, vE = 9;
        EXPECT_EQ(C::ZClipLinePara(a2, b2, vS, vE), c.uiResult) << c.a.z << " " << c.b.z;
        if (c.uiResult == 0)
            continue;
        EXPECT_NEAR(vS, c.vStart, 1e-5) << c.a.z << " " << c.b.z;
        EXPECT_NEAR(vE, c.vEnd, 1e-5) << c.a.z << " " << c.b.z;
        EXPECT_GE(a2.z, 1.0001f);
        EXPECT_LE(b2.z, 4999.9999f);
    }
}

TEST_F(ClipperTest, DepthClipOfPolylines)
{
    C::InitRangeV(1.0f, 5000.0f, 0.0001f);
    const uDrw_Vector3 akTriangle[] = {{0, 0, 0.5f}, {10, 0, 10}, {0, 10, 10}};
    uDrw_Vector3 akOut[7];
    uB_UShort us = 3;
    EXPECT_EQ(C::ZClipPolyline(akTriangle, akOut, us, true), 3u);
    ASSERT_EQ(us, 4);
    // The closing edge comes first: its crossing, then the one leaving the hidden vertex.
    EXPECT_FLOAT_EQ(akOut[0].z, 1.0001f);
    EXPECT_NEAR(akOut[0].y, 10.0f - 10.0f * (8.9999f / 9.5f), 1e-4);
    EXPECT_FLOAT_EQ(akOut[1].z, 1.0001f);
    EXPECT_NEAR(akOut[1].x, 10.0f * (0.5001f / 9.5f), 1e-4);
    EXPECT_TRUE(akOut[2] == akTriangle[1]);
    EXPECT_TRUE(akOut[3] == akTriangle[2]);

    // Open: the first vertex is kept when visible and the closing edge is not walked.
    us = 3;
    EXPECT_EQ(C::ZClipPolyline(akTriangle, akOut, us, false), 3u);
    EXPECT_EQ(us, 3);
    const uDrw_Vector3 akVisible[] = {{0, 0, 2}, {1, 0, 3}};
    us = 2;
    EXPECT_EQ(C::ZClipPolyline(akVisible, akOut, us, false), 1u);
    EXPECT_EQ(us, 2);
    // An edge through both planes gives the near crossing first, then the far one.
    const uDrw_Vector3 akThrough[] = {{0, 0, 0}, {0, 0, 10000}};
    us = 2;
    EXPECT_EQ(C::ZClipPolyline(akThrough, akOut, us, false), 3u);
    ASSERT_EQ(us, 2);
    EXPECT_FLOAT_EQ(akOut[0].z, 1.0001f);
    EXPECT_FLOAT_EQ(akOut[1].z, 4999.9999f);
    // On the near plane counts as outside.
    const uDrw_Vector3 akBehind[] = {{0, 0, 1.0001f}, {0, 0, 0.5f}, {1, 1, 0}};
    us = 3;
    EXPECT_EQ(C::ZClipPolyline(akBehind, akOut, us, true), 0u);
    EXPECT_EQ(us, 0);
}
