// Tests of the rotated blits: the set-up for every orientation, right angles against plain blits, any angle against exact geometry, every variant and the refusals.
#include "ScaledBlitTestSupport.h"

#include "uDrw_RotBlitParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace scaledblit;

namespace
{
const uB_Flag KEY = uDrw_Bitmap::BLIT_COLORKEY;
const uB_Flag BIL = uDrw_Bitmap::BLIT_BILINEAR;
const float cvPi = 3.14159265358979f;

struct CalcResult
{
    bool bOk;
    uDrw_RotBlitEdgeLeft akL[3];
    uDrw_RotBlitEdgeRight akR[3];
    uB_Int iL, iR, iEy;
    uB_Fixed au, av;
};

CalcResult Calc(const uDrw_Bitmap& kDst, uB_UInt W, uB_UInt H, uB_UInt SX, uB_UInt SY, float vDstX, float vDstY,
                float vAngle, uB_Flag ulFlags, float vStretchX = 1, float vStretchY = 1, float vRotX = 0,
                float vRotY = 0)
{
    CalcResult r = {};
    r.bOk = uDrw_RotBlitParam::RotBlitCalc(&kDst, W, H, SX, SY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY,
                                           vRotX, vRotY, r.akL, r.akR, r.iL, r.iR, r.iEy, r.au, r.av);
    return r;
}

TEST(RotBlitCalc, AngleZeroExample)
{
    TestBitmap kDst(64, 64);
    const CalcResult r = Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0);
    ASSERT_TRUE(r.bOk);
    ASSERT_EQ(1, r.iL);
    ASSERT_EQ(1, r.iR);
    EXPECT_EQ(20, r.akL[0].y1);
    EXPECT_EQ(20, r.akR[0].y1);
    EXPECT_EQ(0, r.akL[0].dx);
    EXPECT_EQ(0, r.akR[0].dx);
    EXPECT_EQ(10 << 16, r.akL[0].sx);
    EXPECT_EQ(14 << 16, r.akR[0].sx);
    EXPECT_EQ(23, r.iEy);
    EXPECT_EQ(0x10000, r.av);
    EXPECT_EQ(0, r.au);
    EXPECT_EQ(0, r.akL[0].v);
    EXPECT_EQ(0xFFFF, r.akL[0].u);
    EXPECT_EQ(0x10000, r.akL[0].du);
    EXPECT_EQ(0, r.akL[0].dv);
}

TEST(RotBlitCalc, BilinearShrinksTheSteps)
{
    TestBitmap kDst(64, 64);
    const CalcResult r = Calc(kDst, 4, 3, 0, 0, 10, 20, 0, BIL);
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(49152, r.av);
    EXPECT_EQ(43689, r.akL[0].u);
    EXPECT_EQ(43690, r.akL[0].du);
    // Rows 20 to 22 sample rows 0.67, 1.33 and just under 2: no neighbourhood reaches past row 2.
    EXPECT_LT(r.akL[0].u + 2 * r.akL[0].du, 2 << 16);
}

TEST(RotBlitCalc, QuarterTurnExample)
{
    TestBitmap kDst(64, 64);
    const CalcResult r = Calc(kDst, 4, 3, 0, 0, 10, 20, cvPi / 2, 0);
    ASSERT_TRUE(r.bOk);
    ASSERT_EQ(1, r.iL);
    EXPECT_EQ(7 << 16, r.akL[0].sx);
    EXPECT_EQ(0xFFFF, r.akL[0].v);
    EXPECT_EQ(0x2FFFF, r.akL[0].u);
    EXPECT_EQ(0x10000, r.akL[0].dv);
    EXPECT_EQ(0, r.akL[0].du);
    EXPECT_EQ(-0x10000, r.au);
    EXPECT_EQ(0, r.av);
    EXPECT_EQ(24, r.iEy);
}

TEST(RotBlitCalc, ScaleLimitAndVerticalClip)
{
    TestBitmap kDst(64, 64);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0, 0.01f, 1).bOk);
    EXPECT_TRUE(Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0, 0.0101f, 1).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0, 1, 0.01f).bOk);
    // Entirely above the clip rectangle.
    kDst.SetCliprect(0, 30, 63, 63);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0).bOk);
    // Starting above it: the edges begin on the first clip row, advanced by the skipped rows.
    kDst.SetCliprect(0, 21, 63, 63);
    CalcResult r = Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0);
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(21, r.akL[0].y1);
    EXPECT_EQ(21, r.akR[0].y1);
    EXPECT_EQ(0xFFFF + 0x10000, r.akL[0].u);
    // A tilted edge moves its x with the skipped rows as well.
    const CalcResult kFull = Calc(TestBitmap(64, 64), 8, 8, 0, 0, 30, 20, 0.3f, 0);
    r = Calc(kDst, 8, 8, 0, 0, 30, 20, 0.3f, 0);
    ASSERT_TRUE(r.bOk && kFull.bOk);
    EXPECT_EQ(kFull.akL[0].sx + kFull.akL[0].dx, r.akL[0].sx);
    EXPECT_EQ(kFull.akL[0].u + kFull.akL[0].du, r.akL[0].u);
    // The bottom corner's row is the end row, clamped to the clip rectangle.
    kDst.SetCliprect(0, 0, 63, 21);
    r = Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0);
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(22, r.iEy);
}

// Every orientation: the chains start at the top corner and end at the bottom one, the left
// chain lies left of the right one, and the left edges carry the source coordinates of their
// corners.
TEST(RotBlitCalc, EveryOrientation)
{
    struct Orientation
    {
        float vAngle;
        // Corners: 0 top left, 1 top right, 2 bottom left, 3 bottom right of the source rectangle.
        int iTop, iBottom, iLeftMid, iRightMid;
        int iLeftStart;  // where the first left edge starts: a flat top edge is dropped
        int iEdges;
    };
    const Orientation akCases[] = {
        {0.0f, 0, 3, -1, -1, 0, 1},        // case 0
        {cvPi / 6, 0, 3, 2, 1, 0, 2},      // case 2
        {-cvPi / 6, 1, 2, 0, 3, 1, 2},     // case 4
        {cvPi, 2, 1, -1, -1, 3, 1},        // case 9
        {5 * cvPi / 6, 2, 1, 3, 0, 2, 2},  // case 11
        {-5 * cvPi / 6, 3, 0, 1, 2, 3, 2}, // case 13
    };
    TestBitmap kDst(256, 256);
    const int W = 40, H = 20, SX = 3, SY = 5;
    const double dDstX = 100.3, dDstY = 100.4, dRot = 0.5;
    for (const Orientation& o : akCases)
    {
        const CalcResult r = Calc(kDst, W, H, SX, SY, static_cast<float>(dDstX), static_cast<float>(dDstY), o.vAngle,
                                  0, 1, 1, static_cast<float>(dRot), static_cast<float>(dRot));
        ASSERT_TRUE(r.bOk) << o.vAngle;
        ASSERT_EQ(o.iEdges, r.iL) << o.vAngle;
        ASSERT_EQ(o.iEdges, r.iR) << o.vAngle;
        const double c = std::cos(static_cast<double>(o.vAngle)), s = std::sin(static_cast<double>(o.vAngle));
        double adX[4], adY[4];
        for (int i = 0; i < 4; ++i)
        {
            const double u = ((i & 1) - dRot) * W, v = ((i >> 1) - dRot) * H;
            adX[i] = dDstX + u * c - v * s;
            adY[i] = dDstY + u * s + v * c;
        }
        EXPECT_EQ(static_cast<int>(std::floor(adY[o.iBottom])), r.iEy) << o.vAngle;
        EXPECT_EQ(static_cast<int>(std::floor(adY[o.iTop])), r.akL[0].y1) << o.vAngle;
        EXPECT_EQ(r.akL[0].y1, r.akR[0].y1) << o.vAngle;
        const int iStart = o.iLeftStart;
        EXPECT_NEAR(adX[iStart], r.akL[0].sx / 65536.0, std::abs(r.akL[0].dx / 65536.0) + 0.01) << o.vAngle;
        const double dTopV = (SX + ((iStart & 1) ? W : 0)) * 65536.0, dTopU = (SY + ((iStart & 2) ? H : 0)) * 65536.0;
        EXPECT_NEAR(dTopV, r.akL[0].v, std::abs(r.akL[0].dv) + 2.0) << o.vAngle;
        EXPECT_NEAR(dTopU, r.akL[0].u, std::abs(r.akL[0].du) + 2.0) << o.vAngle;
        if (o.iEdges == 2)
        {
            EXPECT_EQ(static_cast<int>(std::floor(adY[o.iLeftMid])), r.akL[1].y1) << o.vAngle;
            EXPECT_EQ(static_cast<int>(std::floor(adY[o.iRightMid])), r.akR[1].y1) << o.vAngle;
            EXPECT_LT(adX[o.iLeftMid], adX[o.iRightMid]);
        }
        // Half way down, the left edge lies left of the right one.
        const int iMid = (r.akL[0].y1 + r.iEy) / 2;
        auto EdgeX = [&](const auto* pkEdges, int n, int y) {
            int k = 0;
            while (k + 1 < n && pkEdges[k + 1].y1 <= y)
                ++k;
            return (pkEdges[k].sx + (y - pkEdges[k].y1) * pkEdges[k].dx) / 65536.0;
        };
        EXPECT_LT(EdgeX(r.akL, r.iL, iMid), EdgeX(r.akR, r.iR, iMid)) << o.vAngle;
    }
}

TEST(RotBlitCalc, RefusesWhatDoesNotFit)
{
    TestBitmap kDst(64, 64);
    const float vInf = std::numeric_limits<float>::infinity(), vNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Calc(kDst, 0, 3, 0, 0, 10, 20, 0, 0).bOk);     // width 0 at angle 0
    EXPECT_FALSE(Calc(kDst, 4, 0, 0, 0, 10, 20, 0, BIL).bOk);   // height 0, filtered: no division
    EXPECT_FALSE(Calc(kDst, 0, 3, 0, 0, 10, 20, 0, BIL).bOk);
    EXPECT_FALSE(Calc(kDst, 40000, 3, 0, 0, 10, 20, 0, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 32765, 0, 10, 20, 0, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 40000.0f, 20, 0, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, -1e9f, 0, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, vNaN, 20, 0, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, vNaN, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, vInf, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0, vInf, 1).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0, vNaN, 1).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0, 1, 1, vInf, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 4, 3, 0, 0, 10, 20, 0, 0, 1, 1, 1e6f, 0).bOk);
    EXPECT_FALSE(Calc(kDst, 100, 3, 0, 0, 10, 20, 0, 0, 400, 1).bOk);  // 40000 pixels wide
    EXPECT_TRUE(Calc(kDst, 100, 3, 0, 0, 10, 20, 0, 0, 300, 1).bOk);
}

// Every pixel names its own column and row.
void Number(SourceSurface& rkSrc)
{
    for (uB_UInt y = 0; y < rkSrc.m_uiHeight; ++y)
        for (uB_UInt x = 0; x < rkSrc.m_uiWidth; ++x)
            rkSrc.Set(x, y, 0xFF000000u | (x << 12) | y);
}

TEST(RotBlit, AngleZeroCopiesPixelForPixel)
{
    SourceSurface kSrc(4, 3, uDrw::BM_ARGB32, 4);
    Number(kSrc);
    GuardedSurface kDst(32, 32, 7);
    std::vector<uB_UInt> kExpected = kDst.Copy();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            kExpected[(20 + y) * 32 + 10 + x] = kSrc.Get(x, y);
    kDst.S().RotBlit(&kSrc, 4, 3, 0, 0, 10, 20, 0, 0, 1, 1, 0, 0, 255, 0);
    EXPECT_EQ(kExpected, kDst.Copy());
    EXPECT_TRUE(kDst.GuardsIntact());
    // A clip rectangle from column 12 on keeps columns 12 and 13 with source columns 2 and 3.
    GuardedSurface kClipped(32, 32, 7);
    kClipped.S().SetCliprect(12, 0, 31, 31);
    std::vector<uB_UInt> kExpectedClipped = kClipped.Copy();
    for (int y = 0; y < 3; ++y)
        for (int x = 2; x < 4; ++x)
            kExpectedClipped[(20 + y) * 32 + 10 + x] = kSrc.Get(x, y);
    kClipped.S().RotBlit(&kSrc, 4, 3, 0, 0, 10, 20, 0, 0, 1, 1, 0, 0, 255, 0);
    EXPECT_EQ(kExpectedClipped, kClipped.Copy());
}

// The W x H rectangle at (1, 1) of kSrc turned by k quarter turns into rkTurned, and where a
// quarter-turned blit to (iX, iY) puts the turned image's top-left corner.
void Turn(const SourceSurface& kSrc, uB_UInt W, uB_UInt H, int k, SourceSurface& rkTurned)
{
    for (uB_UInt j = 0; j < rkTurned.m_uiHeight; ++j)
        for (uB_UInt i = 0; i < rkTurned.m_uiWidth; ++i)
        {
            uB_UInt c = 0, r = 0;
            switch (k)
            {
            case 0: c = i, r = j; break;
            case 1: c = j, r = H - 1 - i; break;
            case 2: c = W - 1 - i, r = H - 1 - j; break;
            default: c = W - 1 - j, r = i; break;
            }
            rkTurned.Set(i, j, kSrc.Get(1 + c, 1 + r));
        }
}
void TurnedCorner(uB_UInt W, uB_UInt H, int k, int iX, int iY, int& riLeft, int& riTop)
{
    const int aiLeft[4] = {iX, iX - static_cast<int>(H), iX - static_cast<int>(W), iX};
    const int aiTop[4] = {iY, iY, iY - static_cast<int>(H), iY - static_cast<int>(W)};
    riLeft = aiLeft[k];
    riTop = aiTop[k];
}

// Right angles turn the image pixel for pixel: the same as a plain blit of the image turned
// in advance.
TEST(RotBlit, RightAnglesMatchPlainBlitsOfTurnedImages)
{
    const uB_UInt W = 7, H = 5;
    SourceSurface kSrc(W + 2, H + 2, uDrw::BM_ARGB32, 4);
    Number(kSrc);
    const int iX = 20, iY = 20;
    for (int k = 0; k < 4; ++k)
    {
        // The turned W x H rectangle from (1, 1), and where its top-left corner lands.
        const bool bSide = (k & 1) != 0;
        const uB_UInt TW = bSide ? H : W, TH = bSide ? W : H;
        SourceSurface kTurned(TW, TH, uDrw::BM_ARGB32, 4);
        Turn(kSrc, W, H, k, kTurned);
        int iLeft, iTop;
        TurnedCorner(W, H, k, iX, iY, iLeft, iTop);
        GuardedSurface kRot(48, 48, 3), kPlain(48, 48, 3);
        kRot.S().RotBlit(&kSrc, W, H, 1, 1, iX, iY, k * cvPi / 2, 0, 1, 1, 0, 0, 255, 0);
        kPlain.S().Blit(&kTurned, TW, TH, 0, 0, iLeft, iTop, 0, 255, 0);
        EXPECT_EQ(kPlain.Copy(), kRot.Copy()) << "quarter turns: " << k;
        EXPECT_TRUE(kRot.GuardsIntact());
    }
}

// The exact inverse mapping of a rotated blit of a W x H rectangle with the pivot (0.4, 0.6):
// the source position of a destination pixel's centre in rectangle pixels (u across, v down),
// and whether it lies well inside or well outside the rectangle.
struct ExactMapping
{
    double dX, dY, dAngle, dScaleX, dScaleY;
    int W, H;
    void At(int x, int y, double& u, double& v, bool& rbInside, bool& rbOutside) const
    {
        const double c = std::cos(dAngle), s = std::sin(dAngle);
        const double dx = x + 0.5 - dX, dy = y + 0.5 - dY;
        u = (dx * c + dy * s) / dScaleX + 0.4 * W;
        v = (-dx * s + dy * c) / dScaleY + 0.6 * H;
        const double dMargin = 1.6 / std::min(dScaleX, dScaleY);
        rbInside = u > dMargin && v > dMargin && u < W - dMargin && v < H - dMargin;
        rbOutside = u < -dMargin || v < -dMargin || u > W + dMargin || v > H + dMargin;
    }
};

// At any angle and scale, every drawn pixel shows a source pixel within a pixel of the exact
// inverse mapping of its centre; pixels well inside the exact outline are drawn, pixels well
// outside it are not.
TEST(RotBlit, AnyAngleFollowsTheExactGeometry)
{
    const int W = 23, H = 17, SX = 2, SY = 3;
    SourceSurface kSrc(W + 4, H + 4, uDrw::BM_ARGB32, 4);
    Number(kSrc);
    const uB_UInt cuiUntouched = 0x00ABCDEFu;
    for (float vAngle : {0.5236f, 2.391f, -1.239f, 4.0f, -2.9f})
        for (float vScale : {1.0f, 1.7f, 0.6f})
        {
            GuardedSurface kDst(96, 96, 1);
            kDst.Fill(cuiUntouched);
            const float vDX = 47.3f, vDY = 45.8f, vSY = vScale * 1.25f;
            kDst.S().RotBlit(&kSrc, W, H, SX, SY, vDX, vDY, vAngle, 0, vScale, vSY, 0.4f, 0.6f, 255, 0);
            const ExactMapping kMap = {vDX, vDY, vAngle, vScale, vSY, W, H};
            int iDrawn = 0;
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 96; ++x)
                {
                    double u, v;
                    bool bInside, bOutside;
                    kMap.At(x, y, u, v, bInside, bOutside);
                    const uB_UInt p = kDst.At(x, y);
                    if (p == cuiUntouched)
                    {
                        EXPECT_FALSE(bInside) << x << "," << y << " angle " << vAngle << " scale " << vScale;
                        continue;
                    }
                    ++iDrawn;
                    EXPECT_FALSE(bOutside) << x << "," << y << " angle " << vAngle << " scale " << vScale;
                    const int iCol = static_cast<int>((p >> 12) & 0xFFF) - SX, iRow = static_cast<int>(p & 0xFFF) - SY;
                    EXPECT_TRUE(iCol >= 0 && iCol < W && iRow >= 0 && iRow < H);
                    EXPECT_NEAR(u, iCol + 0.5, 0.5 + 1.0 / vScale) << x << "," << y << " angle " << vAngle;
                    EXPECT_NEAR(v, iRow + 0.5, 0.5 + 1.0 / vSY) << x << "," << y << " angle " << vAngle;
                }
            EXPECT_GT(iDrawn, W * H * vScale * vSY * 0.8);
            EXPECT_TRUE(kDst.GuardsIntact());
        }
}

// Whatever the angle, scale or filter, no sample leaves the source rectangle: a rectangle of
// green inside a poisoned frame draws green only.
TEST(RotBlit, SamplesNeverLeaveTheSourceRectangle)
{
    SourceSurface kSrc(14, 12, uDrw::BM_ARGB32, 4);
    for (uB_UInt y = 0; y < 12; ++y)
        for (uB_UInt x = 0; x < 14; ++x)
            kSrc.Set(x, y, (x >= 2 && x < 11 && y >= 3 && y < 10) ? 0xFF00FF00u : 0xFFFF00FFu);
    // The same rectangle at the bitmap's own corner: reads outside would leave the allocation.
    SourceSurface kEdge(9, 7, uDrw::BM_ARGB32, 4);
    for (uB_UInt y = 0; y < 7; ++y)
        for (uB_UInt x = 0; x < 9; ++x)
            kEdge.Set(x, y, 0xFF00FF00u);
    for (int iDeg = 0; iDeg < 360; iDeg += 7)
        for (float vScale : {0.37f, 1.0f, 2.6f, 0.0101f})
            for (uB_Flag ulFlags : {uB_Flag(0), BIL})
            {
                GuardedSurface kDst(64, 64, 1);
                kDst.Fill(0xFF000000u);
                const float vAngle = iDeg * cvPi / 180;
                kDst.S().RotBlit(&kSrc, 9, 7, 2, 3, 31.7f, 30.2f, vAngle, ulFlags, vScale, vScale * 1.3f, 0.5f, 0.5f,
                                 255, 0);
                kDst.S().RotBlit(&kEdge, 9, 7, 0, 0, 31.7f, 30.2f, vAngle + 0.1f, ulFlags, vScale, vScale, 0.2f, 0.9f,
                                 255, 0);
                for (uB_UInt p : kDst.Copy())
                    ASSERT_TRUE(p == 0xFF000000u || p == 0xFF00FF00u)
                        << std::hex << p << std::dec << " angle " << iDeg << " scale " << vScale << " flags "
                        << ulFlags;
                ASSERT_TRUE(kDst.GuardsIntact());
            }
    // Within a few 1/65536 of a right angle an edge is almost flat: where it still crosses a
    // row boundary, its slope and source steps are huge and the truncated steps drift out.
    for (int iQuarter = 0; iQuarter < 4; ++iQuarter)
        for (float vOffset : {-1.5f, -0.5f, 0.5f, 1.5f})
            for (float vY : {20.0f, 20.0000458f, 20.9998932f})
                for (uB_Flag ulFlags : {uB_Flag(0), BIL})
                {
                    GuardedSurface kDst(64, 64, 1);
                    kDst.Fill(0xFF000000u);
                    kDst.S().RotBlit(&kSrc, 9, 7, 2, 3, 30.3f, vY, iQuarter * 1.5707964f + vOffset / 65536.0f, ulFlags,
                                     1, 1, 0, 0, 255, 0);
                    for (uB_UInt p : kDst.Copy())
                        ASSERT_TRUE(p == 0xFF000000u || p == 0xFF00FF00u)
                            << std::hex << p << std::dec << " quarter " << iQuarter << " offset " << vOffset << " y "
                            << vY;
                }
}

TEST(RotBlit, RefusedRequestsDrawNothing)
{
    SourceSurface kSrc(8, 8, uDrw::BM_ARGB32, 4);
    Seed(kSrc, fARGB32, 0, 9);
    SourceSurface kSmallAlpha(7, 8, uDrw::BM_ALPHA8, 1);
    GuardedSurface kDst(32, 32, 5);
    const std::vector<uB_UInt> kBefore = kDst.Copy();
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    kDst.S().RotBlit(&kSrc, 9, 8, 0, 0, 10, 10, 0.3f, 0, 1, 1, 0, 0, 255, 0);  // wider than the bitmap
    kDst.S().RotBlit(&kSrc, 8, 8, 1, 0, 10, 10, 0.3f, BIL, 1, 1, 0, 0, 255, 0);  // reaches past its right edge
    kDst.S().RotBlit(&kSrc, 0, 8, 0, 0, 10, 10, 0, 0, 1, 1, 0, 0, 255, 0);
    kDst.S().RotBlit(&kSrc, 8, 8, 0, 0, 10, 10, vNaN, BIL, 1, 1, 0, 0, 255, 0);
    kDst.S().RotBlit(&kSrc, 8, 8, 0, 0, 1e20f, 10, 0.2f, 0, 1, 1, 0, 0, 255, 0);
    kDst.S().RotBlitAlpha(&kSrc, &kSmallAlpha, 8, 8, 0, 0, 10, 10, 0.2f, 0, 1, 1, 0, 0, 255);  // alpha too small
    EXPECT_EQ(kBefore, kDst.Copy());
}

// The surface's choice of instance by source type, for the types that draw nothing.
TEST(RotBlit, UnlistedSourcesDrawNothing)
{
    GuardedSurface kDst(16, 16, 5);
    const std::vector<uB_UInt> kBefore = kDst.Copy();
    for (uB_UInt uiType : {uDrw::BM_RGB565, uDrw::BM_ARGB4444, uDrw::BM_RGB32RLE8, uDrw::BM_RGB32RLE16,
                           uDrw::BM_RGB555, uDrw::BM_ALPHA1})
    {
        SourceSurface kSrc(4, 4, uiType, 2);
        kDst.S().RotBlit(&kSrc, 4, 4, 0, 0, 5, 5, 0.5f, 0, 1, 1, 0, 0, 255, 0);
        kDst.S().RotBlitColor(&kSrc, 4, 4, 0, 0, 5, 5, 0xFFFFFFFFu, 0.5f, 0, 1, 1, 0, 0, 255);
    }
    SourceSurface kRGB(4, 4, uDrw::BM_RGB32, 4);
    for (uB_UInt i = 0; i < 16; ++i)
        kRGB.Set(i % 4, i / 4, 0xFF060606u);  // opaque, and inside as two-colour codes
    kDst.S().RotBlitColor(&kRGB, 4, 4, 0, 0, 5, 5, 0xFFFFFFFFu, 0.5f, 0, 1, 1, 0, 0, 255);
    kDst.S().RotBlit2Color(&kRGB, 4, 4, 0, 0, 5, 5, 0xFFFFFFFFu, 0xFF00FF00u, 0.5f, 0, 1, 1, 0, 0, 255);
    // Alpha sources: any type but ARGB32, A8 and A5_2 draws nothing; so does RGB32 without one.
    SourceSurface kA8(4, 4, uDrw::BM_ALPHA8, 1);
    for (uB_UInt uiType : {uDrw::BM_RGB32, uDrw::BM_RGB565, uDrw::BM_ARGB4444, uDrw::BM_RGB32RLE8})
    {
        SourceSurface kAlpha(4, 4, uiType, 4);
        kDst.S().RotBlitAlpha(&kA8, &kAlpha, 4, 4, 0, 0, 5, 5, 0.5f, 0, 1, 1, 0, 0, 255);
    }
    for (uB_UInt uiType : {uDrw::BM_RGB32RLE16, uDrw::BM_RGB555, uDrw::BM_ALPHA1, uDrw::BM_ARGB4444})
    {
        SourceSurface kColour(4, 4, uiType, 2);
        kDst.S().RotBlitAlpha(&kColour, &kA8, 4, 4, 0, 0, 5, 5, 0.5f, 0, 1, 1, 0, 0, 255);
    }
    kDst.S().RotBlitAlpha(&kRGB, nullptr, 4, 4, 0, 0, 5, 5, 0.5f, 0, 1, 1, 0, 0, 255);
    EXPECT_EQ(kBefore, kDst.Copy());
}

// The variants through the surface at angle 0 and a non-unit scale, where the scan's sample
// positions follow from the set-up alone: row j samples the left edge's u + j du, column k the
// left edge's v, then v + the sub-pixel step + (k - 1) av.
class RotVariantTest : public ::testing::Test
{
protected:
    static constexpr int W = 32, H = 24;
    static constexpr float cvDX = 3, cvDY = 2, cvScaleX = 1.7f, cvScaleY = 1.3f;
    static constexpr uB_UInt SX = 1, SY = 1, RW = 9, RH = 7;

    // Runs the reference pixel function over the span of every row.
    template <class TSurface>
    void Reference(std::vector<uB_UInt>& rkExpected, TSurface& rkDst, uB_Flag ulFlags,
                   const std::function<void(uB_UInt&, int, int, int, int)>& fn)
    {
        ASSERT_TRUE(ForEachRotSample(rkDst.S(), RotGeometry{SX, SY, RW, RH, cvDX, cvDY, cvScaleX, cvScaleY}, ulFlags,
                                     [&](int x, int y, int c, int r, int fv, int fu) {
                                         fn(rkExpected[static_cast<size_t>(y) * W + x], c, r, fv, fu);
                                     }));
    }
    static uB_UInt Write(uB_UInt d, uB_UInt p, int a) { return a == 255 ? p : RefMixLinearSrcAlpha(d, p, a); }
};

TEST_F(RotVariantTest, RotBlitOfEverySource)
{
    for (const Format& f : {fRGB32, fARGB32, fA8, fA5_2})
        for (uB_Flag ulFlags : {uB_Flag(0), BIL, KEY, uB_Flag(KEY | BIL)})
            for (int a : {255, 128})
            {
                uB_UInt uiKey;
                const std::unique_ptr<SourceSurface> pkSrc = KeyedSource(f, RW + 2, RH + 2, 0x600Du + f.uiType, uiKey);
                SourceSurface& kSrc = *pkSrc;
                const SourceModel m = {kSrc, f};
                GuardedSurface kDst(W, H, 0x42u);
                std::vector<uB_UInt> kExpected = kDst.Copy();
                const bool bFiltered = (ulFlags & BIL) != 0;
                // Only RGB32 sources know the key.
                const bool bKeyed = (ulFlags & KEY) != 0 && f.uiType == uDrw::BM_RGB32;
                Reference(kExpected, kDst, ulFlags, [&](uB_UInt& d, int c, int r, int fv, int fu) {
                    const uB_UInt s = bFiltered ? m.Filtered(c, r, fv, fu, false) : m.Nearest(c, r);
                    if (!bKeyed)
                        d = Write(d, s, a);
                    else if ((s & 0x00FFFFFFu) != uiKey)
                        d = Write(d, s & 0x00FFFFFFu, a);
                });
                kDst.S().RotBlit(&kSrc, RW, RH, SX, SY, cvDX, cvDY, 0, ulFlags, cvScaleX, cvScaleY, 0, 0,
                                 static_cast<uB_UByte>(a), uiKey);
                ASSERT_EQ(kExpected, kDst.Copy()) << f.acName << " flags " << ulFlags << " alpha " << a;
                ASSERT_TRUE(kDst.GuardsIntact());
            }
}

TEST_F(RotVariantTest, RotBlitColorAndTwoColors)
{
    const uB_UInt uiColor = 0x90FF8000u, c1 = 0xFF1020F0u, c2 = 0xC0E0D010u;
    for (uB_Flag ulFlags : {uB_Flag(0), BIL})
        for (int a : {255, 77})
        {
            for (const Format& f : {fARGB32, fA8, fA5_2})
            {
                SourceSurface kSrc(RW + 2, RH + 2, f.uiType, f.uiBytes);
                Seed(kSrc, f, 0, 0xC01u + f.uiType);
                const SourceModel m = {kSrc, f};
                GuardedSurface kDst(W, H, 0x24u);
                std::vector<uB_UInt> kExpected = kDst.Copy();
                Reference(kExpected, kDst, ulFlags, [&](uB_UInt& d, int c, int r, int fv, int fu) {
                    const int cov = Ch((ulFlags & BIL) != 0 ? m.Filtered(c, r, fv, fu) : m.Nearest(c, r), 24);
                    const int w = a == 255 ? cov : Mul255(cov, a);
                    if (w != 0)
                        d = RefMixLinear(d, uiColor, w);
                });
                kDst.S().RotBlitColor(&kSrc, RW, RH, SX, SY, cvDX, cvDY, uiColor, 0, ulFlags, cvScaleX, cvScaleY, 0,
                                      0, static_cast<uB_UByte>(a));
                ASSERT_EQ(kExpected, kDst.Copy()) << f.acName << " flags " << ulFlags << " alpha " << a;
            }
            SourceSurface kSrc(RW + 2, RH + 2, uDrw::BM_ALPHA5_2, 1);
            Seed(kSrc, fA5_2, 1, 0xABCu);
            GuardedSurface kDst(W, H, 0x25u);
            std::vector<uB_UInt> kExpected = kDst.Copy();
            Reference(kExpected, kDst, ulFlags, [&](uB_UInt& d, int c, int r, int fv, int fu) {
                Ref2Color(d, kSrc, c, r, fv, fu, (ulFlags & BIL) != 0, c1, c2, a);
            });
            kDst.S().RotBlit2Color(&kSrc, RW, RH, SX, SY, cvDX, cvDY, c1, c2, 0, ulFlags, cvScaleX, cvScaleY, 0, 0,
                                   static_cast<uB_UByte>(a));
            ASSERT_EQ(kExpected, kDst.Copy()) << "two colours, flags " << ulFlags << " alpha " << a;
            ASSERT_TRUE(kDst.GuardsIntact());
        }
}

TEST_F(RotVariantTest, RotBlitAlphaOfEveryPair)
{
    struct Pair
    {
        Format kColour;
        const Format* pkAlpha;  // null: the colour source is its own
    };
    const Pair akPairs[] = {
        {fRGB32, &fARGB32}, {fRGB32, &fA8},     {fRGB32, &fA5_2},  {fARGB32, nullptr}, {fARGB32, &fARGB32},
        {fARGB32, &fA8},    {fARGB32, &fA5_2},  {fA8, nullptr},    {fA8, &fARGB32},    {fA8, &fA8},
        {fA8, &fA5_2},      {fRGB565, &fARGB32}, {fRGB565, &fA8},  {fRGB565, &fA5_2},  {fA5_2, nullptr},
        {fA5_2, &fARGB32},  {fA5_2, &fA8},      {fA5_2, &fA5_2},
    };
    for (const Pair& p : akPairs)
        for (uB_Flag ulFlags : {uB_Flag(0), BIL})
            for (int a : {255, 128})
            {
                SourceSurface kSrc(RW + 2, RH + 2, p.kColour.uiType, p.kColour.uiBytes);
                Seed(kSrc, p.kColour, 0, 0x7001u + p.kColour.uiType);
                std::unique_ptr<SourceSurface> pkAlpha;
                if (p.pkAlpha != nullptr)
                {
                    pkAlpha.reset(new SourceSurface(RW + 2, RH + 2, p.pkAlpha->uiType, p.pkAlpha->uiBytes));
                    Seed(*pkAlpha, *p.pkAlpha, 0, 0x9003u + p.pkAlpha->uiType);
                }
                const SourceModel mc = {kSrc, p.kColour};
                const SourceModel ma = {pkAlpha ? *pkAlpha : kSrc, p.pkAlpha ? *p.pkAlpha : p.kColour};
                GuardedSurface kDst(W, H, 0x31u);
                std::vector<uB_UInt> kExpected = kDst.Copy();
                const bool bFiltered = (ulFlags & BIL) != 0;
                Reference(kExpected, kDst, ulFlags, [&](uB_UInt& d, int c, int r, int fv, int fu) {
                    const uB_UInt s = bFiltered ? mc.Filtered(c, r, fv, fu, false) : mc.Nearest(c, r);
                    const int m = Ch(bFiltered ? ma.Filtered(c, r, fv, fu) : ma.Nearest(c, r), 24);
                    d = RefMixLinear(d, s, a == 255 ? m : Mul255(m, a));
                });
                kDst.S().RotBlitAlpha(&kSrc, pkAlpha.get(), RW, RH, SX, SY, cvDX, cvDY, 0, ulFlags, cvScaleX,
                                      cvScaleY, 0, 0, static_cast<uB_UByte>(a));
                ASSERT_EQ(kExpected, kDst.Copy()) << p.kColour.acName << " with "
                                                  << (p.pkAlpha ? p.pkAlpha->acName : "itself") << " flags " << ulFlags
                                                  << " alpha " << a;
                ASSERT_TRUE(kDst.GuardsIntact());
            }
}

TEST(RotBlit, ExampleValues)
{
    // RGB32 with the key pure magenta: keyed pixels stay, the others are written with their
    // top byte cleared; an ARGB32 source ignores the key.
    SourceSurface kRGB(2, 1, uDrw::BM_RGB32, 4);
    kRGB.Set(0, 0, 0xFFFF00FFu);
    kRGB.Set(1, 0, 0xFF204060u);
    GuardedSurface kDst(4, 2, 1);
    kDst.Fill(0xFF000000u);
    kDst.S().RotBlit(&kRGB, 2, 1, 0, 0, 0, 0, 0, KEY, 1, 1, 0, 0, 255, 0x00FF00FFu);
    EXPECT_EQ(0xFF000000u, kDst.At(0, 0));
    EXPECT_EQ(0x00204060u, kDst.At(1, 0));
    SourceSurface kARGB(2, 1, uDrw::BM_ARGB32, 4);
    kARGB.Set(0, 0, 0xFFFF00FFu);
    kDst.S().RotBlit(&kARGB, 2, 1, 0, 0, 0, 0, 0, KEY, 1, 1, 0, 0, 255, 0x00FF00FFu);
    EXPECT_EQ(0xFFFF00FFu, kDst.At(0, 0));

    // RotBlitColor from an 8-bit mask: 0 leaves the pixel, 255 and 128 blend with those
    // weights; at global alpha 128 a mask of 255 weighs 128.
    SourceSurface kMask(3, 1, uDrw::BM_ALPHA8, 1);
    kMask.Set(0, 0, 0);
    kMask.Set(1, 0, 255);
    kMask.Set(2, 0, 128);
    kDst.Fill(0xFF000000u);
    kDst.S().RotBlitColor(&kMask, 3, 1, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0, 1, 1, 0, 0, 255);
    EXPECT_EQ(0xFF000000u, kDst.At(0, 0));
    EXPECT_EQ(RefMixLinear(0xFF000000u, 0xFFFFFFFFu, 255), kDst.At(1, 0));
    EXPECT_EQ(RefMixLinear(0xFF000000u, 0xFFFFFFFFu, 128), kDst.At(2, 0));
    kDst.Fill(0xFF000000u);
    kDst.S().RotBlitColor(&kMask, 3, 1, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0, 1, 1, 0, 0, 128);
    EXPECT_EQ(RefMixLinear(0xFF000000u, 0xFFFFFFFFu, 128), kDst.At(1, 0));

    // RotBlit2Color: mode 6 blends the inside colour with 255; bytes 0 and 1 leave the pixel.
    SourceSurface kTwo(3, 1, uDrw::BM_ALPHA5_2, 1);
    kTwo.Set(0, 0, 0x06);
    kTwo.Set(1, 0, 0x00);
    kTwo.Set(2, 0, 0x01);
    kDst.Fill(0xFF000000u);
    kDst.S().RotBlit2Color(&kTwo, 3, 1, 0, 0, 0, 0, 0xFF00FF00u, 0xFFFFFFFFu, 0, 0, 1, 1, 0, 0, 255);
    EXPECT_EQ(0xFFFDFDFDu, kDst.At(0, 0));
    EXPECT_EQ(0xFF000000u, kDst.At(1, 0));
    EXPECT_EQ(0xFF000000u, kDst.At(2, 0));

    // RotBlitAlpha: an ARGB32 source without an alpha source is weighted by its own alpha.
    kARGB.Set(0, 0, 0x00FFFFFFu);
    kARGB.Set(1, 0, 0xFFFFFFFFu);
    kDst.Fill(0xFF000000u);
    kDst.S().RotBlitAlpha(&kARGB, nullptr, 2, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255);
    EXPECT_EQ(0xFF000000u, kDst.At(0, 0));
    EXPECT_EQ(RefMixLinear(0xFF000000u, 0xFFFFFFFFu, 255), kDst.At(1, 0));
    // An RGB32 source with an 8-bit alpha source of 0 and 255, at global alpha 128.
    SourceSurface kAlpha(2, 1, uDrw::BM_ALPHA8, 1);
    kAlpha.Set(0, 0, 0);
    kAlpha.Set(1, 0, 255);
    kRGB.Set(1, 0, 0x00FFFFFFu);
    kDst.Fill(0xFF000000u);
    kDst.S().RotBlitAlpha(&kRGB, &kAlpha, 2, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 128);
    EXPECT_EQ(0xFF000000u, kDst.At(0, 0));
    EXPECT_EQ(RefMixLinear(0xFF000000u, 0xFFFFFFFFu, 128), kDst.At(1, 0));
}

TEST(RotBlit, FilteredTwoColorNeighbourhoods)
{
    // Ink only in the bottom-right byte of a neighbourhood still draws; all 0 or 1 draws nothing.
    SourceSurface kSrc(3, 3, uDrw::BM_ALPHA5_2, 1);
    for (uB_UInt i = 0; i < 9; ++i)
        kSrc.Set(i % 3, i / 3, i % 2);
    GuardedSurface kDst(16, 16, 1);
    kDst.Fill(0xFF000000u);
    kDst.S().RotBlit2Color(&kSrc, 3, 3, 0, 0, 0, 0, 0xFF00FF00u, 0xFFFFFFFFu, 0, BIL, 4, 4, 0, 0, 255);
    for (uB_UInt v : kDst.Copy())
        EXPECT_EQ(0xFF000000u, v);
    kSrc.Set(1, 1, 0x06);
    kDst.S().RotBlit2Color(&kSrc, 3, 3, 0, 0, 0, 0, 0xFF00FF00u, 0xFFFFFFFFu, 0, BIL, 4, 4, 0, 0, 255);
    EXPECT_NE(0xFF000000u, kDst.At(3, 3));
}

// The formats without alpha as destinations.

enum RotOp
{
    ROT,
    ROT_KEY,
    ROT_ALPHA,
    ROT_COLOR,
    ROT_2COLOR
};
const uB_UInt NO_MAP = uDrw::BM_QUANTITY;  // the alpha blit without an alpha source

// Which requests each surface draws: by operation, source type and, for the alpha blit, the
// alpha source's type. Everything else leaves the surface as it is.
struct DrawnRow
{
    uB_UInt uiDest;
    RotOp eOp;
    std::vector<uB_UInt> kSources;
    std::vector<uB_UInt> kMaps;  // alpha blit only
};
const uB_UInt T565 = uDrw::BM_RGB565, T32 = uDrw::BM_RGB32, T555 = uDrw::BM_RGB555, TARGB = uDrw::BM_ARGB32,
              T4444 = uDrw::BM_ARGB4444, TA8 = uDrw::BM_ALPHA8, TA52 = uDrw::BM_ALPHA5_2;
const DrawnRow akDrawn[] = {
    {T565, ROT, {T565, T32, TARGB, T4444, TA8, TA52}, {}},
    {T565, ROT_KEY, {T565, TA8, TA52}, {}},
    {T565, ROT_ALPHA, {T565, T32, TA8, TA52}, {TA8, TA52}},
    {T565, ROT_ALPHA, {TARGB}, {NO_MAP, TARGB}},
    {T565, ROT_ALPHA, {T4444}, {NO_MAP, T4444}},
    {T565, ROT_COLOR, {TA8, TA52}, {}},
    {T565, ROT_2COLOR, {TA8, TA52}, {}},
    {T32, ROT, {T32, TARGB, TA8, TA52, T4444}, {}},
    {T32, ROT_KEY, {T32, TARGB, TA8, TA52}, {}},
    {T32, ROT_ALPHA, {T32}, {TA8, TA52, TARGB}},
    {T32, ROT_ALPHA, {TARGB}, {NO_MAP, TA8, TA52, TARGB}},
    {T32, ROT_ALPHA, {TA8, TA52}, {TA8, TA52}},
    {T32, ROT_ALPHA, {T565}, {TA8}},
    {T32, ROT_ALPHA, {T4444}, {NO_MAP, T4444}},
    {T32, ROT_COLOR, {TA8, TA52, TARGB}, {}},
    {T32, ROT_2COLOR, {TA8, TA52}, {}},
    {T555, ROT, {T555, T32, TARGB, TA8, TA52}, {}},
    {T555, ROT_KEY, {T555, TARGB, TA8, TA52}, {}},
    {T555, ROT_ALPHA, {T555, T32, TARGB, TA8, TA52}, {TA8, TA52}},
    {T555, ROT_COLOR, {TA8, TA52, TARGB}, {}},
    {T555, ROT_2COLOR, {TA8, TA52}, {}},
    // ARGB4444: an RGB32 source has no keyed loop into it; masks by their own layout; two
    // colours from A5_2 codes only.
    {T4444, ROT, {T32, TARGB, TA8, TA52}, {}},
    {T4444, ROT_KEY, {TARGB, TA8, TA52}, {}},
    {T4444, ROT_ALPHA, {T32, T565}, {TARGB, TA8, TA52}},
    {T4444, ROT_ALPHA, {TARGB, TA8, TA52}, {NO_MAP, TARGB, TA8, TA52}},
    {T4444, ROT_COLOR, {TARGB, TA8, TA52}, {}},
    {T4444, ROT_2COLOR, {TA52}, {}},
};

bool Listed(uB_UInt uiDest, RotOp eOp, uB_UInt uiSrc, uB_UInt uiMap)
{
    for (const DrawnRow& r : akDrawn)
        if (r.uiDest == uiDest && r.eOp == eOp &&
            std::find(r.kSources.begin(), r.kSources.end(), uiSrc) != r.kSources.end() &&
            (eOp != ROT_ALPHA || std::find(r.kMaps.begin(), r.kMaps.end(), uiMap) != r.kMaps.end()))
            return true;
    return false;
}

// Bytes per pixel of a source type (run-length and 1-bit sources: one, never read).
uB_UInt Bytes(uB_UInt uiType)
{
    return uiType == T32 || uiType == TARGB ? 4 : (uiType == T565 || uiType == T555 || uiType == T4444 ? 2 : 1);
}

// Issues one request at a quarter turn and a scale of 1.5 from sources whose every byte is 0xFE:
// opaque, full coverage, the inside code.
void Request(uDrw_Bitmap& rkDst, RotOp eOp, uB_UInt uiSrc, uB_UInt uiMap, uB_Flag ulFilter)
{
    SourceSurface kSrc(6, 5, uiSrc, Bytes(uiSrc));
    for (uB_UInt y = 0; y < 5; ++y)
        for (uB_UInt x = 0; x < 6; ++x)
            kSrc.Set(x, y, 0xFEFEFEFEu);
    std::unique_ptr<SourceSurface> pkMap;
    if (uiMap != NO_MAP)
    {
        pkMap.reset(new SourceSurface(6, 5, uiMap, Bytes(uiMap)));
        for (uB_UInt y = 0; y < 5; ++y)
            for (uB_UInt x = 0; x < 6; ++x)
                pkMap->Set(x, y, 0xFEFEFEFEu);
    }
    const float vA = 0.7f;
    switch (eOp)
    {
    case ROT:
    case ROT_KEY:
        rkDst.RotBlit(&kSrc, 6, 5, 0, 0, 9, 4, vA, ulFilter | (eOp == ROT_KEY ? KEY : 0), 1.5f, 1.5f, 0, 0, 255, 1);
        break;
    case ROT_ALPHA:
        rkDst.RotBlitAlpha(&kSrc, pkMap.get(), 6, 5, 0, 0, 9, 4, vA, ulFilter, 1.5f, 1.5f, 0, 0, 255);
        break;
    case ROT_COLOR:
        rkDst.RotBlitColor(&kSrc, 6, 5, 0, 0, 9, 4, 0x00FF00FFu, vA, ulFilter, 1.5f, 1.5f, 0, 0, 255);
        break;
    case ROT_2COLOR:
        rkDst.RotBlit2Color(&kSrc, 6, 5, 0, 0, 9, 4, 0x00FF00FFu, 0x00FF00FFu, vA, ulFilter, 1.5f, 1.5f, 0, 0, 255);
        break;
    }
}

TEST(RotBlitInto, EachSurfaceDrawsWhatItsTableLists)
{
    const RotOp aeOps[] = {ROT, ROT_KEY, ROT_ALPHA, ROT_COLOR, ROT_2COLOR};
    for (const Format& f : {akDestFormats[0], akDestFormats[1], akDestFormats[2], fARGB4444})
        for (RotOp eOp : aeOps)
            for (uB_UInt uiSrc = 0; uiSrc < uDrw::BM_QUANTITY; ++uiSrc)
            {
                std::vector<uB_UInt> kMaps = {NO_MAP};
                if (eOp == ROT_ALPHA)
                    for (uB_UInt uiMap = 0; uiMap < uDrw::BM_QUANTITY; ++uiMap)
                        kMaps.push_back(uiMap);
                for (uB_UInt uiMap : kMaps)
                    for (uB_Flag ulFilter : {uB_Flag(0), BIL})
                    {
                        GuardedDest kDst(f, 24, 20, 3);
                        const std::vector<uB_UInt> kBefore = kDst.Copy();
                        Request(kDst.S(), eOp, uiSrc, uiMap, ulFilter);
                        EXPECT_EQ(Listed(f.uiType, eOp, uiSrc, uiMap), kBefore != kDst.Copy())
                            << f.acName << " op " << eOp << " source " << uiSrc << " map " << uiMap << " filter "
                            << ulFilter;
                        EXPECT_TRUE(kDst.GuardsIntact());
                    }
            }
}

// Every drawn request against the reference of the rules, at angle 0 and a non-unit scale, where
// the scan's sample positions follow from the set-up alone.
class RotIntoTest : public RotVariantTest
{
protected:
    // The colour of a sample in the destination's layout: an own-format source's pixel itself
    // (filtered: the format's mix, which keeps no RGB32 top byte), any other source's red, green
    // and blue packed.
    static uB_UInt Colour(const Format& d, const SourceModel& m, int c, int r, int fv, int fu, bool bFiltered)
    {
        if (m.f.uiType == d.uiType)
        {
            if (!bFiltered)
                return m.Raw(c, r);
            return DstBilinear(d, m.Raw(c, r), m.Raw(c + 1, r), m.Raw(c, r + 1), m.Raw(c + 1, r + 1), fv, fu);
        }
        return DstFromArgb(d, bFiltered ? m.Filtered(c, r, fv, fu, false) : m.Nearest(c, r));
    }
    // ARGB4444 images land on RGB32 memory through the ARGB32 rules.
    static bool ThroughARGB32(const Format& d, const Format& f)
    {
        return d.uiType == T32 && f.uiType == T4444;
    }
};

TEST_F(RotIntoTest, RotBlitOfEverySource)
{
    for (const Format& d : akDestFormats)
        for (const Format& f : {fRGB565, fRGB32, fARGB32, fARGB4444, fA8, fA5_2, fRGB555})
            for (uB_Flag ulFlags : {uB_Flag(0), BIL, KEY, uB_Flag(KEY | BIL)})
            {
                const RotOp eOp = (ulFlags & KEY) != 0 ? ROT_KEY : ROT;
                if (!Listed(d.uiType, eOp, f.uiType, NO_MAP))
                    continue;
                for (int a : {255, 128})
                {
                    uB_UInt uiKey;
                    const std::unique_ptr<SourceSurface> pkSrc =
                        KeyedSource(f, RW + 2, RH + 2, 0x600Du + f.uiType, uiKey);
                    SourceSurface& kSrc = *pkSrc;
                    const SourceModel m = {kSrc, f};
                    GuardedDest kDst(d, W, H, 0x42u);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    const bool bFiltered = (ulFlags & BIL) != 0;
                    // Only own-format sources know the key.
                    const bool bKeyed = eOp == ROT_KEY && f.uiType == d.uiType;
                    Reference(kExpected, kDst, ulFlags, [&](uB_UInt& rd, int c, int r, int fv, int fu) {
                        if (ThroughARGB32(d, f))
                        {
                            const uB_UInt s = bFiltered ? m.Filtered(c, r, fv, fu) : m.Nearest(c, r);
                            rd = a == 255 ? s : RefMixLinearSrcAlpha(rd, s, a);
                            return;
                        }
                        uB_UInt s = Colour(d, m, c, r, fv, fu, bFiltered);
                        if (bKeyed)
                        {
                            if (m.KeyOf(s) == uiKey)
                                return;
                            s = m.KeyOf(s);
                        }
                        rd = a == 255 ? s : DstMix(d, rd, s, a);
                    });
                    kDst.S().RotBlit(&kSrc, RW, RH, SX, SY, cvDX, cvDY, 0, ulFlags, cvScaleX, cvScaleY, 0, 0,
                                     static_cast<uB_UByte>(a), uiKey);
                    ASSERT_EQ(kExpected, kDst.Copy()) << d.acName << " from " << f.acName << " flags " << ulFlags
                                                      << " alpha " << a;
                    ASSERT_TRUE(kDst.GuardsIntact());
                }
            }
}

TEST_F(RotIntoTest, RotBlitAlphaOfEveryPair)
{
    const Format* apkMaps[] = {nullptr, &fA8, &fA5_2, &fARGB32, &fARGB4444};
    for (const Format& d : akDestFormats)
        for (const Format& f : {fRGB565, fRGB32, fARGB32, fARGB4444, fA8, fA5_2, fRGB555})
            for (const Format* pkMapFormat : apkMaps)
            {
                if (!Listed(d.uiType, ROT_ALPHA, f.uiType, pkMapFormat ? pkMapFormat->uiType : NO_MAP))
                    continue;
                for (uB_Flag ulFlags : {uB_Flag(0), BIL})
                    for (int a : {255, 128})
                    {
                        SourceSurface kSrc(RW + 2, RH + 2, f.uiType, f.uiBytes);
                        Seed(kSrc, f, 0, 0x7001u + f.uiType);
                        std::unique_ptr<SourceSurface> pkMap;
                        if (pkMapFormat != nullptr)
                        {
                            pkMap.reset(new SourceSurface(RW + 2, RH + 2, pkMapFormat->uiType, pkMapFormat->uiBytes));
                            Seed(*pkMap, *pkMapFormat, 0, 0x9003u + pkMapFormat->uiType);
                        }
                        // Maps of one byte a pixel are read as A8 bytes, except by the RGB32 and
                        // ARGB32 images on RGB32, which decode A5_2.
                        Format kMapReading = pkMapFormat ? *pkMapFormat : f;
                        const bool bDecodes = d.uiType == T32 && (f.uiType == T32 || f.uiType == TARGB);
                        if (kMapReading.uiType == TA52 && !bDecodes)
                            kMapReading = fA8;
                        const SourceModel mc = {kSrc, f};
                        const SourceModel ma = {pkMap ? *pkMap : kSrc, kMapReading};
                        GuardedDest kDst(d, W, H, 0x31u);
                        std::vector<uB_UInt> kExpected = kDst.Copy();
                        const bool bFiltered = (ulFlags & BIL) != 0;
                        Reference(kExpected, kDst, ulFlags, [&](uB_UInt& rd, int c, int r, int fv, int fu) {
                            const int m = Ch(bFiltered ? ma.Filtered(c, r, fv, fu) : ma.Nearest(c, r), 24);
                            const int w = a == 255 ? m : Mul255(m, a);
                            if (ThroughARGB32(d, f))
                                rd = RefMixLinear(rd, bFiltered ? mc.Filtered(c, r, fv, fu) : mc.Nearest(c, r), w);
                            else
                                rd = DstMix(d, rd, Colour(d, mc, c, r, fv, fu, bFiltered), w);
                        });
                        kDst.S().RotBlitAlpha(&kSrc, pkMap.get(), RW, RH, SX, SY, cvDX, cvDY, 0, ulFlags, cvScaleX,
                                              cvScaleY, 0, 0, static_cast<uB_UByte>(a));
                        ASSERT_EQ(kExpected, kDst.Copy())
                            << d.acName << ": " << f.acName << " with " << (pkMapFormat ? pkMapFormat->acName : "itself")
                            << " flags " << ulFlags << " alpha " << a;
                        ASSERT_TRUE(kDst.GuardsIntact());
                    }
            }
}

TEST_F(RotIntoTest, RotBlitColorAndTwoColors)
{
    // Only the low 16 bits count on the 16-bit formats, the top byte on none.
    const uB_UInt uiColor = 0x90FF8421u, c1 = 0xFF10F0C3u, c2 = 0xC0E0D010u;
    for (const Format& d : akDestFormats)
    {
        const uB_UInt uiMask = d.uiBytes == 2 ? 0xFFFFu : 0xFFFFFFFFu;
        for (uB_Flag ulFlags : {uB_Flag(0), BIL})
            for (int a : {255, 77})
            {
                for (const Format& f : {fARGB32, fA8, fA5_2})
                {
                    if (!Listed(d.uiType, ROT_COLOR, f.uiType, NO_MAP))
                        continue;
                    SourceSurface kSrc(RW + 2, RH + 2, f.uiType, f.uiBytes);
                    Seed(kSrc, f, 0, 0xC01u + f.uiType);
                    const SourceModel m = {kSrc, f};
                    GuardedDest kDst(d, W, H, 0x24u);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    Reference(kExpected, kDst, ulFlags, [&](uB_UInt& rd, int c, int r, int fv, int fu) {
                        const int cov = Ch((ulFlags & BIL) != 0 ? m.Filtered(c, r, fv, fu) : m.Nearest(c, r), 24);
                        const int w = a == 255 ? cov : Mul255(cov, a);
                        if (w != 0)
                            rd = DstMix(d, rd, uiColor & uiMask, w);
                    });
                    kDst.S().RotBlitColor(&kSrc, RW, RH, SX, SY, cvDX, cvDY, uiColor, 0, ulFlags, cvScaleX, cvScaleY,
                                          0, 0, static_cast<uB_UByte>(a));
                    ASSERT_EQ(kExpected, kDst.Copy()) << d.acName << ": " << f.acName << " flags " << ulFlags
                                                      << " alpha " << a;
                }
                // Code bytes from an A5_2 and an A8 image alike.
                for (const Format& f : {fA5_2, fA8})
                {
                    SourceSurface kSrc(RW + 2, RH + 2, f.uiType, 1);
                    Seed(kSrc, f, 1, 0xABCu);
                    GuardedDest kDst(d, W, H, 0x25u);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    Reference(kExpected, kDst, ulFlags, [&](uB_UInt& rd, int c, int r, int fv, int fu) {
                        DstTwoColor(d, rd, kSrc, c, r, fv, fu, (ulFlags & BIL) != 0, c1 & uiMask, c2 & uiMask, a);
                    });
                    kDst.S().RotBlit2Color(&kSrc, RW, RH, SX, SY, cvDX, cvDY, c1, c2, 0, ulFlags, cvScaleX, cvScaleY,
                                           0, 0, static_cast<uB_UByte>(a));
                    ASSERT_EQ(kExpected, kDst.Copy()) << d.acName << ": two colours from " << f.acName << ", flags "
                                                      << ulFlags << " alpha " << a;
                    ASSERT_TRUE(kDst.GuardsIntact());
                }
            }
    }
}

// Every pixel of an own-format source names its column and row (RGB32 with a top byte, which
// copies carry).
void NumberOwn(SourceSurface& rkSrc, const Format& d)
{
    for (uB_UInt y = 0; y < rkSrc.m_uiHeight; ++y)
        for (uB_UInt x = 0; x < rkSrc.m_uiWidth; ++x)
            rkSrc.Set(x, y, d.uiBytes == 4 ? 0xA5000000u | (x << 12) | y : (x << 8) | y | (d.uiType == T555 ? 0x8000u : 0));
}
void Unnumber(const Format& d, uB_UInt p, int& ric, int& rir)
{
    ric = static_cast<int>(d.uiBytes == 4 ? (p >> 12) & 0xFFF : (p >> 8) & 0x7F);
    rir = static_cast<int>(d.uiBytes == 4 ? p & 0xFFF : p & 0xFF);
}

// Right angles turn the image pixel for pixel, the same as a plain blit of the image turned in
// advance, also inside a clip rectangle; the copy keeps every bit (RGB32's top byte, RGB555's
// bit 15).
TEST(RotBlitInto, RightAnglesMatchPlainBlitsOfTurnedImages)
{
    const uB_UInt W = 7, H = 5;
    const int iX = 20, iY = 20;
    for (const Format& d : akDestFormats)
    {
        SourceSurface kSrc(W + 2, H + 2, d.uiType, d.uiBytes);
        NumberOwn(kSrc, d);
        for (bool bClip : {false, true})
            for (int k = 0; k < 4; ++k)
            {
                const bool bSide = (k & 1) != 0;
                const uB_UInt TW = bSide ? H : W, TH = bSide ? W : H;
                SourceSurface kTurned(TW, TH, d.uiType, d.uiBytes);
                Turn(kSrc, W, H, k, kTurned);
                int iLeft, iTop;
                TurnedCorner(W, H, k, iX, iY, iLeft, iTop);
                GuardedDest kRot(d, 40, 36, 3), kPlain(d, 40, 36, 3);
                if (bClip)
                {
                    kRot.S().SetCliprect(17, 18, 22, 23);
                    kPlain.S().SetCliprect(17, 18, 22, 23);
                }
                kRot.S().RotBlit(&kSrc, W, H, 1, 1, iX, iY, k * cvPi / 2, 0, 1, 1, 0, 0, 255, 0);
                kPlain.S().Blit(&kTurned, TW, TH, 0, 0, iLeft, iTop, 0, 255, 0);
                EXPECT_EQ(kPlain.Copy(), kRot.Copy()) << d.acName << " quarter turns " << k << " clip " << bClip;
                EXPECT_TRUE(kRot.GuardsIntact());
            }
    }
}

// At any angle and scale every drawn pixel shows a source pixel within a pixel of the exact
// inverse mapping of its centre, pixels well inside the outline are drawn, pixels well outside
// are not and the clip rectangle holds; filtered, a one-colour image draws its colour only, over
// about as many pixels.
TEST(RotBlitInto, AnyAngleFollowsTheExactGeometry)
{
    const int W = 23, H = 17, SX = 2, SY = 3, D = 64;
    const uB_UInt cuiClipMin = 6, cuiClipMax = 57;
    for (const Format& d : akDestFormats)
    {
        SourceSurface kSrc(W + 4, H + 4, d.uiType, d.uiBytes);
        NumberOwn(kSrc, d);
        SourceSurface kPlain(W + 4, H + 4, d.uiType, d.uiBytes);
        const uB_UInt uiPlain = DstPack(d, 0x40, 0x80, 0xC0);
        for (uB_UInt i = 0; i < kPlain.m_uiWidth * kPlain.m_uiHeight; ++i)
            kPlain.Set(i % kPlain.m_uiWidth, i / kPlain.m_uiWidth, uiPlain);
        const uB_UInt cuiUntouched = d.uiBytes == 4 ? 0x00ABCDEFu : 0x7FFFu;
        for (float vAngle : {0.5236f, 2.391f, -1.239f, 4.0f})
            for (float vScale : {1.0f, 1.7f, 0.6f})
            {
                GuardedDest kDst(d, D, D, 1), kFiltered(d, D, D, 1);
                kDst.Fill(cuiUntouched);
                kFiltered.Fill(cuiUntouched);
                kDst.S().SetCliprect(cuiClipMin, cuiClipMin, cuiClipMax, cuiClipMax);
                kFiltered.S().SetCliprect(cuiClipMin, cuiClipMin, cuiClipMax, cuiClipMax);
                const float vDX = 31.3f, vDY = 30.8f, vSY = vScale * 1.25f;
                kDst.S().RotBlit(&kSrc, W, H, SX, SY, vDX, vDY, vAngle, 0, vScale, vSY, 0.4f, 0.6f, 255, 0);
                kFiltered.S().RotBlit(&kPlain, W, H, SX, SY, vDX, vDY, vAngle, BIL, vScale, vSY, 0.4f, 0.6f, 255, 0);
                const ExactMapping kMap = {vDX, vDY, vAngle, vScale, vSY, W, H};
                int iDrawn = 0, iFiltered = 0;
                for (int y = 0; y < D; ++y)
                    for (int x = 0; x < D; ++x)
                    {
                        const bool bInClip = x >= int(cuiClipMin) && x <= int(cuiClipMax) && y >= int(cuiClipMin) &&
                                             y <= int(cuiClipMax);
                        double u, v;
                        bool bInside, bOutside;
                        kMap.At(x, y, u, v, bInside, bOutside);
                        const uB_UInt pf = kFiltered.Get(x, y);
                        if (pf != cuiUntouched)
                        {
                            ++iFiltered;
                            EXPECT_EQ(uiPlain, pf) << d.acName << " filtered " << x << "," << y;
                            EXPECT_TRUE(bInClip && !bOutside) << d.acName << " filtered " << x << "," << y;
                        }
                        const uB_UInt p = kDst.Get(x, y);
                        if (p == cuiUntouched)
                        {
                            EXPECT_FALSE(bInside && bInClip) << d.acName << " " << x << "," << y << " angle " << vAngle;
                            continue;
                        }
                        ++iDrawn;
                        EXPECT_TRUE(bInClip && !bOutside) << d.acName << " " << x << "," << y << " angle " << vAngle;
                        int iCol, iRow;
                        Unnumber(d, p, iCol, iRow);
                        iCol -= SX, iRow -= SY;
                        EXPECT_TRUE(iCol >= 0 && iCol < W && iRow >= 0 && iRow < H);
                        EXPECT_NEAR(u, iCol + 0.5, 0.5 + 1.0 / vScale) << d.acName << " " << x << "," << y;
                        EXPECT_NEAR(v, iRow + 0.5, 0.5 + 1.0 / vSY) << d.acName << " " << x << "," << y;
                    }
                EXPECT_GT(iDrawn, 0);
                EXPECT_NEAR(iDrawn, iFiltered, iDrawn / 5 + 4) << d.acName << " angle " << vAngle;
                EXPECT_TRUE(kDst.GuardsIntact() && kFiltered.GuardsIntact());
            }
    }
}

// A rectangle reaching past the source or past its alpha source, or empty under the filter, draws
// nothing and reads nothing outside (the sources own exactly their pixels' bytes).
TEST(RotBlitInto, RectanglesPastTheSourcesDrawNothing)
{
    for (const Format& d : akDestFormats)
        for (const DrawnRow& r : akDrawn)
        {
            if (r.uiDest != d.uiType)
                continue;
            for (uB_UInt uiSrc : r.kSources)
                for (uB_UInt uiMap : r.eOp == ROT_ALPHA ? r.kMaps : std::vector<uB_UInt>{NO_MAP})
                    for (uB_Flag ulFilter : {uB_Flag(0), BIL})
                    {
                        SourceSurface kSrc(6, 5, uiSrc, Bytes(uiSrc));
                        // An alpha source one column short of the source.
                        SourceSurface kMap(5, 5, uiMap == NO_MAP ? TA8 : uiMap, Bytes(uiMap == NO_MAP ? TA8 : uiMap));
                        struct Rect
                        {
                            uB_UInt W, H, SX, SY;
                        };
                        const Rect akRects[] = {{6, 5, 1, 0}, {6, 5, 0, 1}, {7, 5, 0, 0}, {2, 2, 5, 4},
                                                {0, 5, 0, 0}, {6, 0, 0, 0}, {5, 4, 0, 0}};
                        for (const Rect& k : akRects)
                        {
                            // The last rectangle serves the alpha blit with a map only.
                            const bool bFitsBoth = k.W == 5 && k.H == 4;
                            if (bFitsBoth && (r.eOp != ROT_ALPHA || uiMap == NO_MAP))
                                continue;
                            GuardedDest kDst(d, 24, 20, 7);
                            const std::vector<uB_UInt> kBefore = kDst.Copy();
                            const uB_Flag ulFlags = ulFilter | (r.eOp == ROT_KEY ? KEY : 0);
                            switch (r.eOp)
                            {
                            case ROT:
                            case ROT_KEY:
                                kDst.S().RotBlit(&kSrc, k.W, k.H, k.SX, k.SY, 9, 4, 0.7f, ulFlags, 1.5f, 1.5f, 0, 0, 255, 1);
                                break;
                            case ROT_ALPHA:
                                if (bFitsBoth)
                                {
                                    // The source alone would fit; the map is one column short of
                                    // a rectangle from column 1.
                                    kDst.S().RotBlitAlpha(&kSrc, &kMap, 5, 4, 1, 0, 9, 4, 0.7f, ulFlags, 1.5f, 1.5f,
                                                          0, 0, 255);
                                    break;
                                }
                                kDst.S().RotBlitAlpha(&kSrc, uiMap == NO_MAP ? nullptr : &kMap, k.W, k.H, k.SX, k.SY, 9,
                                                      4, 0.7f, ulFlags, 1.5f, 1.5f, 0, 0, 255);
                                break;
                            case ROT_COLOR:
                                kDst.S().RotBlitColor(&kSrc, k.W, k.H, k.SX, k.SY, 9, 4, 0xFFFFu, 0.7f, ulFlags, 1.5f,
                                                      1.5f, 0, 0, 255);
                                break;
                            case ROT_2COLOR:
                                kDst.S().RotBlit2Color(&kSrc, k.W, k.H, k.SX, k.SY, 9, 4, 0xFFFFu, 0x1234u, 0.7f,
                                                       ulFlags, 1.5f, 1.5f, 0, 0, 255);
                                break;
                            }
                            EXPECT_EQ(kBefore, kDst.Copy()) << d.acName << " op " << r.eOp << " source " << uiSrc
                                                            << " map " << uiMap << " rect " << k.W << "x" << k.H
                                                            << " at " << k.SX << "," << k.SY;
                        }
                    }
        }
}

// One source pixel of type uiType and value uiValue.
std::unique_ptr<SourceSurface> One(uB_UInt uiType, uB_UInt uiValue)
{
    std::unique_ptr<SourceSurface> pk(new SourceSurface(1, 1, uiType, Bytes(uiType)));
    pk->Set(0, 0, uiValue);
    return pk;
}

// The rules' examples: each draws one source pixel at angle 0 and scale 1 onto pixel (0, 0) of a
// surface of one pixel value, which the request's result must give.
TEST(RotBlitInto, ExampleValues)
{
    typedef std::function<void(uDrw_Bitmap&)> Draw;
    auto Rot = [](uB_UInt uiType, uB_UInt uiValue, uB_Flag ulFlags, int a, uB_UInt uiKey) -> Draw {
        return [=](uDrw_Bitmap& d) {
            d.RotBlit(One(uiType, uiValue).get(), 1, 1, 0, 0, 0, 0, 0, ulFlags, 1, 1, 0, 0, static_cast<uB_UByte>(a),
                      uiKey);
        };
    };
    auto Alpha = [](uB_UInt uiType, uB_UInt uiValue, int m, int a) -> Draw {
        return [=](uDrw_Bitmap& d) {
            d.RotBlitAlpha(One(uiType, uiValue).get(), One(TA8, m).get(), 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0,
                           static_cast<uB_UByte>(a));
        };
    };
    auto Colour = [](int m, uB_UInt uiColor, int a) -> Draw {
        return [=](uDrw_Bitmap& d) {
            d.RotBlitColor(One(TA8, m).get(), 1, 1, 0, 0, 0, 0, uiColor, 0, 0, 1, 1, 0, 0, static_cast<uB_UByte>(a));
        };
    };
    auto Two = [](int b, uB_UInt c1, uB_UInt c2, int a) -> Draw {
        return [=](uDrw_Bitmap& d) {
            d.RotBlit2Color(One(TA52, b).get(), 1, 1, 0, 0, 0, 0, c1, c2, 0, 0, 1, 1, 0, 0, static_cast<uB_UByte>(a));
        };
    };
    const struct
    {
        const char* pszWhat;
        Format kDest;
        uB_UInt uiBefore;
        Draw fnDraw;
        uB_UInt uiExpected;
    } akExamples[] = {
        // Keys: a pixel equal to the key stays; a key beyond the format's bits matches nothing.
        {"565 key", fRGB565, 0x0000, Rot(T565, 0x1234, KEY, 255, 0x1234), 0x0000},
        {"565 key above 0xFFFF", fRGB565, 0x0000, Rot(T565, 0x1234, KEY, 255, 0x11234), 0x1234},
        {"555 key", fRGB555, 0x0000, Rot(T555, 0x1234, KEY, 255, 0x1234), 0x0000},
        {"555 key above 0xFFFF", fRGB555, 0x0000, Rot(T555, 0x1234, KEY, 255, 0x11234), 0x1234},
        {"RGB32 key, any top byte", fRGB32, 0, Rot(T32, 0x7F123456, KEY, 255, 0x00123456), 0},
        {"RGB32 key with a top byte", fRGB32, 0, Rot(T32, 0x7F123456, KEY, 255, 0xFF123456), 0x00123456},
        // RGB32: nearest copies keep the top byte, filtered and converted pixels have none.
        {"RGB32 copy", fRGB32, 0, Rot(T32, 0x7F123456, 0, 255, 0), 0x7F123456},
        {"RGB32 A8 grey", fRGB32, 0xFF000000, Rot(TA8, 0x80, 0, 255, 0), 0x00808080},
        {"RGB32 ARGB32 colour", fRGB32, 0xFF000000, Rot(TARGB, 0x40A0B0C0, 0, 255, 0), 0x00A0B0C0},
        {"RGB32 ARGB4444 opaque", fRGB32, 0x00123456, Rot(T4444, 0x8F00, 0, 255, 0), 0x88FF0000},
        {"RGB32 ARGB4444 half", fRGB32, 0x00000000, Rot(T4444, 0x8F00, 0, 128, 0), 0x447F0000},
        {"RGB32 white over black by 255", fRGB32, 0xFF000000, Alpha(T32, 0xFFFFFFFF, 255, 255), 0x00FDFDFD},
        {"RGB32 black over white by 255", fRGB32, 0xFFFFFFFF, Alpha(T32, 0xFF000000, 255, 255), 0x00010101},
        {"RGB32 coverage 0 of the colour", fRGB32, 0xFF000000, Colour(0, 0xFFFFFFFF, 255), 0xFF000000},
        {"RGB32 coverage 255 of the colour", fRGB32, 0xFF000000, Colour(255, 0xFFFFFFFF, 255), 0x00FDFDFD},
        // Coverage 255 at global alpha 254: 254 for the alpha and colour blits, 253 for two colours.
        {"RGB32 alpha blit at 254", fRGB32, 0, Alpha(T32, 0xFFFFFF, 255, 254), 0x00FDFDFD},
        {"RGB32 colour blit at 254", fRGB32, 0, Colour(255, 0xFFFFFF, 254), 0x00FDFDFD},
        {"RGB32 two colours at 254", fRGB32, 0, Two(0xFE, 0, 0xFFFFFF, 254), 0x00FBFBFB},
        // RGB555: greys, colours without their alpha, bit 15 copied but never blended.
        {"555 A8 255", fRGB555, 0x0000, Rot(TA8, 255, 0, 255, 0), 0x7FFF},
        {"555 A8 8", fRGB555, 0x0000, Rot(TA8, 8, 0, 255, 0), 0x0421},
        {"555 transparent red", fRGB555, 0x0000, Rot(TARGB, 0x00FF0000, 0, 255, 0), 0x7C00},
        {"555 copy keeps bit 15", fRGB555, 0x0000, Rot(T555, 0xFC00, 0, 255, 0), 0xFC00},
        {"555 blend clears bit 15", fRGB555, 0x8000, Rot(T555, 0xFC00, 0, 254, 0), DstMix(fRGB555, 0, 0x7C00, 254)},
        {"555 alpha 128 of byte 255", fRGB555, 0x0000, Alpha(TA8, 0xF8, 255, 128), DstMix(fRGB555, 0, 0x7FFF, 128)},
        {"555 colour's upper bits", fRGB555, 0x0000, Colour(255, 0xABCD7C00, 255), DstMix(fRGB555, 0, 0x7C00, 255)},
        // RGB565: the even weight reaches the colour.
        {"565 colour blit by 255", fRGB565, 0x0000, Colour(255, 0x1234FFFF, 255), 0xFFFF},
    };
    for (const auto& k : akExamples)
    {
        GuardedDest kDst(k.kDest, 2, 1, 1);
        kDst.Set(0, 0, k.uiBefore);
        k.fnDraw(kDst.S());
        EXPECT_EQ(k.uiExpected, kDst.Get(0, 0)) << k.pszWhat;
    }

    // The scale limit: 0.01 (655 in 16.16) draws nothing, 0.010009765625 (656) draws.
    SourceSurface kBig(200, 200, TA8, 1);
    for (uB_UInt i = 0; i < 200 * 200; ++i)
        kBig.Set(i % 200, i / 200, 255);
    for (const Format& d : akDestFormats)
        for (float vScale : {0.01f, 656.0f / 65536.0f})
        {
            GuardedDest kDst(d, 8, 8, 1);
            kDst.Fill(0);
            kDst.S().RotBlit(&kBig, 200, 200, 0, 0, 2, 2, 0.2f, 0, vScale, vScale, 0, 0, 255, 0);
            EXPECT_EQ(vScale > 0.01f, kDst.Copy() != std::vector<uB_UInt>(64, 0)) << d.acName << " scale " << vScale;
        }
}

// The two-colour codes by nearest pixel, a column per format: RGB565 over black with a red
// outline and a white inside, RGB555 over white with a red outline and a black inside (falling
// channels reach their target), RGB32 over black with a top byte, red and white (weight 255
// moves 127/128 of the way).
TEST(RotBlitInto, TwoColorCodes)
{
    const struct
    {
        int iCode;
        uB_UInt ui565, ui555, ui32;
    } akCodes[] = {
        {0xFE, 0xFFFF, 0x0000, 0x00FDFDFD},  // the inside
        {0xFC, 0xF800, 0x7C00, 0x00FD0000},  // the outline
        {0xFA, 0xFFFF, 0x0000, 0x00FDFBFB},  // the outline mixed all the way to the inside
        {0x12, 0xF882, 0x7000, 0x00FD1010},  // the outline mixed toward the inside by 0x12
        {0x00, 0x0000, 0x7FFF, 0xFF000000},  // nothing
        {0x01, 0x0000, 0x7FFF, 0xFF000000},
        {0xF8, 0x0000, 0x7FFF, 0xFF000000},
    };
    for (const auto& k : akCodes)
        for (const Format& f : {fA5_2, fA8})
        {
            const struct
            {
                Format kDest;
                uB_UInt uiBefore, uiOutline, uiInside, uiExpected;
            } akColumns[] = {{fRGB565, 0x0000, 0xF800, 0xFFFF, k.ui565},
                             {fRGB555, 0x7FFF, 0x7C00, 0x0000, k.ui555},
                             {fRGB32, 0xFF000000, 0x00FF0000, 0x00FFFFFF, k.ui32}};
            for (const auto& c : akColumns)
            {
                GuardedDest kDst(c.kDest, 2, 1, 1);
                kDst.Set(0, 0, c.uiBefore);
                kDst.S().RotBlit2Color(One(f.uiType, k.iCode).get(), 1, 1, 0, 0, 0, 0, c.uiOutline, c.uiInside, 0, 0, 1,
                                       1, 0, 0, 255);
                EXPECT_EQ(c.uiExpected, kDst.Get(0, 0)) << c.kDest.acName << " code " << k.iCode << " from " << f.acName;
            }
        }
    // Filtered RGB555: an inside code with three empty neighbours at the fractions 128 and 128
    // gives the colour 0x1CE7 at weight 63, transparent corners counting as black.
    int w;
    uB_UInt col;
    DstTwoColorDecode(fRGB555, 0xFE, 0, 0x7FFF, w, col);
    EXPECT_EQ(0x1CE7u, DstBilinear(fRGB555, col, 0, 0, 0, 128, 128));
    EXPECT_EQ(63, RefBilinear8(w, 0, 0, 0, 128, 128));
}

// Global alpha 0 leaves every colour as it was, in every operation (RGB32's top byte and
// RGB555's bit 15 may be cleared).
TEST(RotBlitInto, GlobalAlphaZeroKeepsEveryColour)
{
    for (const Format& d : akDestFormats)
        for (const DrawnRow& r : akDrawn)
            if (r.uiDest == d.uiType)
                for (uB_UInt uiSrc : r.kSources)
                {
                    if (d.uiType == T32 && uiSrc == T4444)
                        continue;  // drawn through the ARGB32 rules, whose alpha composes
                    GuardedDest kDst(d, 24, 20, 9);
                    const std::vector<uB_UInt> kBefore = kDst.Copy();
                    SourceSurface kSrc(6, 5, uiSrc, Bytes(uiSrc));
                    Seed(kSrc, Format{uiSrc, Bytes(uiSrc), ""}, 0, 5);
                    SourceSurface kMap(6, 5, TA8, 1);
                    Seed(kMap, fA8, 0, 6);
                    for (uB_Flag ulFilter : {uB_Flag(0), BIL})
                        switch (r.eOp)
                        {
                        case ROT:
                        case ROT_KEY:
                            kDst.S().RotBlit(&kSrc, 6, 5, 0, 0, 9, 4, 0.7f, ulFilter, 1.5f, 1.5f, 0, 0, 0, 1);
                            break;
                        case ROT_ALPHA:
                            kDst.S().RotBlitAlpha(&kSrc, r.kMaps.front() == NO_MAP ? nullptr : &kMap, 6, 5, 0, 0, 9, 4,
                                                  0.7f, ulFilter, 1.5f, 1.5f, 0, 0, 0);
                            break;
                        case ROT_COLOR:
                            kDst.S().RotBlitColor(&kSrc, 6, 5, 0, 0, 9, 4, 0xFFFFFFu, 0.7f, ulFilter, 1.5f, 1.5f, 0, 0, 0);
                            break;
                        case ROT_2COLOR:
                            kDst.S().RotBlit2Color(&kSrc, 6, 5, 0, 0, 9, 4, 0xFFFFFFu, 0x123456u, 0.7f, ulFilter, 1.5f,
                                                   1.5f, 0, 0, 0);
                            break;
                        }
                    const std::vector<uB_UInt> kAfter = kDst.Copy();
                    for (size_t i = 0; i < kAfter.size(); ++i)
                        ASSERT_EQ(DstFromArgb(d, Argb(0, DstCh(d, kBefore[i], 0), DstCh(d, kBefore[i], 1), DstCh(d, kBefore[i], 2))),
                                  DstFromArgb(d, Argb(0, DstCh(d, kAfter[i], 0), DstCh(d, kAfter[i], 1), DstCh(d, kAfter[i], 2))))
                            << d.acName << " op " << r.eOp << " source " << uiSrc << " pixel " << i;
                }
}
}  // namespace
