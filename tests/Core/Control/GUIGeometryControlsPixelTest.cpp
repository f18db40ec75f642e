// The geometry object and the polygon shape drawn for real by the software graphics wrapper into a memory ARGB32 screen.
#include "Control/GUIGeometryObject.h"
#include "Control/GUIShape.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "MemoryScreenSupport.h"
#include "../TreeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int ciWidth = 200;
const int ciHeight = 160;
const uB_UInt cuiBackground = 0xFF000000u;
const uB_UInt cuiFill = 0xFF0000FFu;
const uB_UInt cuiBorder = 0xFFFF0000u;

struct Spot_t
{
    int x, y;
    uB_UInt uiColor;
};

class GeometryPixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        m_pkScreen.reset(new CMemoryScreen(ciWidth, ciHeight, cuiBackground));
        m_pkRoot.reset(new CTestRoot(ciWidth, ciHeight));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        m_pkScreen.reset();
        CGUIEventHandler::DeleteInstance();
    }
    void Draw(CGUIObject& rkObject)
    {
        std::fill(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end(), cuiBackground);
        m_pkRoot->UpdateInvalidation();
        EXPECT_TRUE(rkObject.DoDraw());
    }
    uB_UInt At(int x, int y) const { return m_pkScreen->At(x, y); }
    // Each spot within 3 per channel of its colour: full coverage of an anti-aliased edge may
    // round a step short of the colour itself.
    void ExpectSpots(std::initializer_list<Spot_t> akSpots) const
    {
        for (const Spot_t& s : akSpots)
        {
            const uB_UInt uiAt = At(s.x, s.y);
            bool bNear = true;
            for (int iShift = 0; iShift < 32; iShift += 8)
            {
                const int iDiff = static_cast<int>((uiAt >> iShift) & 0xFF) - static_cast<int>((s.uiColor >> iShift) & 0xFF);
                bNear = bNear && iDiff >= -3 && iDiff <= 3;
            }
            char ac[64];
            std::snprintf(ac, sizeof(ac), "(%d,%d) is %08X, expected %08X", s.x, s.y, uiAt, s.uiColor);
            EXPECT_TRUE(bNear) << ac;
        }
    }
    // Pixels changed outside the rectangle [x1, x2) x [y1, y2).
    size_t ChangedOutside(int x1, int y1, int x2, int y2) const
    {
        size_t t = 0;
        for (int y = 0; y < ciHeight; ++y)
            for (int x = 0; x < ciWidth; ++x)
                if ((x < x1 || x >= x2 || y < y1 || y >= y2) && At(x, y) != cuiBackground)
                    ++t;
        return t;
    }
    size_t Changed() const { return ChangedOutside(0, 0, 0, 0); }

    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

typedef CGUIGeometryObject G;

TEST_F(GeometryPixelTest, AThickOutlineStaysInsideTheFilledRectangle)
{
    CGUIGeometryObject kRect(m_pkRoot.get(), 20, 30, 60, 40, cuiFill, cuiBorder, G::PS_RECTANGLE, 5, true, ID(2));
    Draw(kRect);
    // The band of 5 is centred 2 pixels inside each edge: columns 20-24, rows 30-34 and so on.
    ExpectSpots({{50, 50, cuiFill},
                 {26, 50, cuiFill},
                 {22, 50, cuiBorder},
                 {21, 50, cuiBorder},
                 {77, 50, cuiBorder},
                 {50, 32, cuiBorder},
                 {50, 67, cuiBorder},
                 {19, 50, cuiBackground},
                 {80, 50, cuiBackground},
                 {50, 29, cuiBackground},
                 {50, 70, cuiBackground}});
    EXPECT_EQ(ChangedOutside(20, 30, 80, 70), 0u);

    kRect.SetThickness(0);
    Draw(kRect);
    ExpectSpots({{20, 50, cuiFill}, {50, 30, cuiFill}, {79, 69, cuiFill}});
    kRect.SetFilled(false);
    Draw(kRect);
    EXPECT_EQ(Changed(), 0u) << "thickness 0 and no fill draws nothing";
}

TEST_F(GeometryPixelTest, EllipseAndLinesLieWhereTheirCallsSay)
{
    CGUIGeometryObject kShape(m_pkRoot.get(), 20, 30, 60, 40, cuiFill, cuiBorder, G::PS_ELLIPSE, 1, false, ID(2));
    Draw(kShape);
    // The outline passes the middle of the left and right edges, never the corners or the centre.
    EXPECT_NE(At(20, 50), cuiBackground);
    EXPECT_NE(At(79, 50), cuiBackground);
    ExpectSpots({{50, 50, cuiBackground}, {21, 31, cuiBackground}, {78, 68, cuiBackground}});
    EXPECT_EQ(ChangedOutside(19, 29, 81, 71), 0u);

    kShape.SetFilled(true);
    Draw(kShape);
    ExpectSpots({{50, 50, cuiFill}, {21, 31, cuiBackground}});

    kShape.SetShape(G::PS_LINE1);
    kShape.SetThickness(3);
    Draw(kShape);
    // From (21, 31) to (79, 69): its middle is on, the far corners off.
    EXPECT_NE(At(50, 50), cuiBackground);
    ExpectSpots({{78, 31, cuiBackground}, {21, 68, cuiBackground}});
    kShape.SetShape(G::PS_LINE2);
    Draw(kShape);
    EXPECT_NE(At(50, 50), cuiBackground);
    ExpectSpots({{21, 31, cuiBackground}, {78, 68, cuiBackground}});

    kShape.SetShape(G::PS_VERTICAL_LINE);
    kShape.SetThickness(1);
    Draw(kShape);
    // x = 20 + 30 - 0.5 lies between the pixel centres 49 and 50: both half covered, none beyond.
    ExpectSpots({{49, 50, 0xFF00007Eu}, {50, 50, 0xFF00007Eu}, {48, 50, cuiBackground}, {51, 50, cuiBackground}});
    EXPECT_EQ(ChangedOutside(49, 30, 51, 71), 0u);
    kShape.SetShape(G::PS_HORIZONTAL_LINE);
    Draw(kShape);
    ExpectSpots({{50, 49, 0xFF00007Eu}, {50, 50, 0xFF00007Eu}, {50, 48, cuiBackground}, {50, 51, cuiBackground}});
    EXPECT_EQ(ChangedOutside(19, 49, 81, 51), 0u);
}

TEST_F(GeometryPixelTest, PolygonsFillInsideAndOutlineTheirEdges)
{
    CGUIShape kShape(m_pkRoot.get(), 100, 40, 60, 60, ID(3));
    for (const CGUIPoint& k : {CGUIPoint(10, 10), CGUIPoint(50, 10), CGUIPoint(10, 50)})
        kShape.AddPoint(k);
    kShape.SetColor(cuiFill);
    kShape.SetBorderColor(cuiBorder);
    kShape.SetFilled(true);
    Draw(kShape);
    ExpectSpots({{120, 60, cuiFill}, {145, 85, cuiBackground}, {105, 45, cuiBackground}});
    EXPECT_NE(At(130, 50), cuiBackground) << "on the top edge";
    EXPECT_NE(At(130, 50), cuiFill) << "the outline is drawn over the fill";
    EXPECT_EQ(ChangedOutside(108, 48, 153, 93), 0u);

    // Rotated 180 degrees about the object's centre (130, 70): the right angle moves to (150, 90).
    kShape.SetTransformActive(true);
    kShape.SetRotation(180);
    Draw(kShape);
    ExpectSpots({{140, 80, cuiFill}, {120, 60, cuiBackground}});
    EXPECT_EQ(ChangedOutside(107, 47, 152, 92), 0u);

    kShape.SetFilled(false);
    Draw(kShape);
    ExpectSpots({{140, 80, cuiBackground}});
    EXPECT_NE(At(130, 90), cuiBackground) << "on the bottom edge";
}
}  // namespace
