// Tests of the polygon tools: orientation, point in polygon and extrusion.
#include "uDrw_PolyTypes.h"
#include "uDrw_Polytool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
typedef std::vector<uDrw_Vector2> V2;
const V2 kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
V2 Reversed(V2 k) { return V2(k.rbegin(), k.rend()); }
V2 Star()
{
    // A five-pointed star drawn as one outline: every second point of a pentagon.
    V2 k;
    for (int i = 0; i < 5; ++i)
    {
        const double a = 2.0 * 3.14159265358979 * ((2 * i) % 5) / 5.0;
        k.push_back(uDrw_Vector2(static_cast<float>(50 + 40 * std::sin(a)), static_cast<float>(50 - 40 * std::cos(a))));
    }
    return k;
}
}  // namespace

TEST(Polytool, Orientation)
{
    const struct
    {
        const char* pcName;
        V2 k;
        bool bResult;
    } akCases[] = {
        {"square", kSquare, false},
        {"square reversed", Reversed(kSquare), true},
        {"coordinates in [0, 1) truncate to area 0", {{0.1f, 0.2f}, {0.9f, 0.3f}, {0.5f, 0.95f}}, false},
        {"two points", {{0, 0}, {10, 10}}, false},
        // Saturated to the 32-bit range, the sum wraps negative (64 bits would give false).
        {"large coordinates wrap in 32 bits", {{-3e9f, 0}, {3e9f, 0}, {3e9f, 3e9f}}, true},
    };
    for (const auto& c : akCases)
        EXPECT_EQ(uDrw_Orientation2D_Polygon(static_cast<uB_UInt>(c.k.size()), c.k.data()), c.bResult) << c.pcName;
    // The 3-D form reads x and y alone.
    const std::vector<uDrw_Vector3> k3{{0, 0, 5}, {0, 10, -1}, {10, 10, 7}, {10, 0, 2}};
    EXPECT_TRUE(uDrw_Orientation2D_Polygon(4, k3.data()));
}

TEST(Polytool, PointInPolygon)
{
    const struct
    {
        const char* pcName;
        V2 k;
        uDrw_Vector2 p;
        bool bIn;
        int iWinding;
    } akCases[] = {
        {"square", kSquare, {5, 5}, true, -1},
        {"square reversed", Reversed(kSquare), {5, 5}, true, 1},
        {"outside", kSquare, {15, 5}, false, 0},
        {"star centre", Star(), {50, 50}, true, 2},
        {"star point", Star(), {50, 15}, true, 1},
    };
    for (const auto& c : akCases)
    {
        EXPECT_EQ(uDrw_PointIn2D_Polygon(static_cast<uB_UInt>(c.k.size()), c.k.data(), c.p), c.bIn) << c.pcName;
        EXPECT_EQ(std::abs(uDrw_WindingCount2D_PolygonT<uDrw_Vector2>::WindingCount2D(
                      static_cast<uB_UInt>(c.k.size()), c.k.data(), c.p)),
                  std::abs(c.iWinding))
            << c.pcName;
    }
}

TEST(Polytool, Extrusion)
{
    V2 k = kSquare;
    uDrw_Extrude_Polygon(k.data(), sizeof(uDrw_Vector2), 4, 0);
    EXPECT_NEAR(k[3].x, -1.0f, 1e-5f);
    EXPECT_NEAR(k[3].y, 10.0f, 1e-5f);
    EXPECT_NEAR(k[0].x, -0.70710678f, 1e-5f);
    EXPECT_NEAR(k[0].y, -0.70710678f, 1e-5f);
    // Every vertex moves one unit and ends outside the square.
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(std::hypot(k[i].x - kSquare[i].x, k[i].y - kSquare[i].y), 1.0, 1e-5) << i;
        EXPECT_TRUE(k[i].x < 0 || k[i].x > 10 || k[i].y < 0 || k[i].y > 10) << i;
    }

    // The hints: CCW alone moves as measured here, CW (alone or with CCW) the other way.
    const struct
    {
        uB_Flag ulFlags;
        float fX3;
    } akHints[] = {{POLY_HINT_CCW, -1.0f}, {POLY_HINT_CW, 1.0f}, {POLY_HINT_CW | POLY_HINT_CCW, 1.0f}};
    for (const auto& h : akHints)
    {
        V2 kh = kSquare;
        uDrw_Extrude_Polygon(kh.data(), sizeof(uDrw_Vector2), 4, h.ulFlags);
        EXPECT_NEAR(kh[3].x, h.fX3, 1e-5f) << h.ulFlags;
    }
    // Measured on the reversed square, the vertices still move outwards.
    V2 kr = Reversed(kSquare);
    uDrw_Extrude_Polygon(kr.data(), sizeof(uDrw_Vector2), 4, 0);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(kr[i].x < 0 || kr[i].x > 10 || kr[i].y < 0 || kr[i].y > 10) << i;

    // 12-byte vertices keep their third value; no vertex does nothing.
    std::vector<uDrw_Vector3> k3{{0, 0, 7}, {10, 0, 7}, {10, 10, 7}, {0, 10, 7}};
    uDrw_Extrude_Polygon(k3.data(), 12, 4, 0);
    EXPECT_NEAR(k3[3].x, -1.0f, 1e-5f);
    EXPECT_EQ(k3[3].z, 7.0f);
    uDrw_Extrude_Polygon(k.data(), sizeof(uDrw_Vector2), 0, 0);
    uDrw_Extrude_Polygon(nullptr, sizeof(uDrw_Vector2), 4, 0);
}
