// Tests of the bitmap-plane base: 2-D placement, resizing, plane distance, corner texture coordinates and the base's refusals.
#include "GUIBitmapPlane.h"
#include "GUIObject.h"
#include "GfxTestDoubles.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The base with its protected operations open to the tests.
class CPlainPlane : public CGUIBitmapPlane
{
public:
    // Passes 1 as the base's first argument. The parent is taken by reference, and the fixture
    // declares its object before its plane so the parent is built first.
    CPlainPlane(const CGUIObject& rkParent, uB_Value vWidth, uB_Value vHeight)
        : CGUIBitmapPlane(1, rkParent, vWidth, vHeight)
    {
    }
    using CGUIBitmapPlane::DrawToBitmap;
    using CGUIBitmapPlane::DrawToScreen;
    using CGUIBitmapPlane::FinishDrawToBitmap;
    using CGUIBitmapPlane::GetCenterOfProjectionAbsX;
    using CGUIBitmapPlane::GetCenterOfProjectionAbsY;
    using CGUIBitmapPlane::SetTexUsed;
    // Reads the base's stored UV array rather than the getters, which differ once SetTexUsed has
    // scaled it. The corner order follows the test below: 0–1 top-left, 2–3 bottom-left, 4–5
    // bottom-right, 6–7 top-right.
    float StoredUV(int i) const { return m_avUVValues[static_cast<uB_UInt>(i)]; }
};

class GUIBitmapPlaneTest : public ::testing::Test
{
protected:
    // The parent is 200 by 100 at the origin and the plane 100 by 50, half the parent each way.
    // These sizes feed every expected position below.
    GUIBitmapPlaneTest() : m_kObject(nullptr, CGUIRect(0, 0, 200, 100), NO_HANDLE), m_kPlane(m_kObject, 100, 50) {}

    // Declared before the object and the plane so the capture and the wrapper exist while the
    // plane is built. The wrapper's m_uiPhysWidth is the screen width the plane distance is
    // computed from.
    CTraceCapture m_kTrace;
    CCallRecordingGfxWrap m_kWrap;
    CGUIObject m_kObject;
    CPlainPlane m_kPlane;
};
}  // namespace

TEST_F(GUIBitmapPlaneTest, PlacementIn2DIsRelativeToTheParentsCorner)
{
    m_kPlane.SetPos2D(0, 0);
    // The 3-D position is the plane's centre measured from the parent's centre: 0 + 100/2 − 200/2
    // = −50 and 0 + 50/2 − 100/2 = −25.
    EXPECT_EQ(m_kPlane.GetXPos(), -50.0f);
    EXPECT_EQ(m_kPlane.GetYPos(), -25.0f);
    EXPECT_EQ(m_kPlane.GetXPos2D(), 0.0f);
    EXPECT_EQ(m_kPlane.GetYPos2D(), 0.0f);
    // With the default 800-pixel screen, z equals the 2-D plane distance 400/tan(25°) ≈ 857.8.
    EXPECT_NEAR(m_kPlane.GetZPos(), 857.8f, 0.05f);

    m_kPlane.SetPos3D(1, 2, 3);
    // Back the other way: 200/2 + 1 − 100/2 = 51. z is set directly, replacing the 857.8.
    EXPECT_EQ(m_kPlane.GetXPos2D(), 51.0f);
    EXPECT_EQ(m_kPlane.GetZPos(), 3.0f);
}

TEST_F(GUIBitmapPlaneTest, ResizingKeepsTheCornerOrTheCentre)
{
    m_kPlane.SetPos2D(0, 0);
    m_kPlane.SetWidth(120, false);
    EXPECT_EQ(m_kPlane.GetXPos2D(), 0.0f) << "the top-left corner stays";
    EXPECT_EQ(m_kPlane.GetWidth(), 120.0f);

    m_kPlane.SetPos2D(0, 0);
    // Back to 100 wide at the corner first, so the centred growth starts from x = −50.
    m_kPlane.SetWidth(100, false);
    m_kPlane.SetWidth(120, true);
    EXPECT_EQ(m_kPlane.GetXPos(), -50.0f) << "the centre stays";
    // The centre offset −50 is kept, so the corner moves to 200/2 − 50 − 120/2 = −10.
    EXPECT_EQ(m_kPlane.GetXPos2D(), -10.0f);

    m_kPlane.SetPos2D(0, 0);
    m_kPlane.SetHeight(70, false);
    EXPECT_EQ(m_kPlane.GetYPos2D(), 0.0f);
    m_kPlane.SetHeight(90, true);
    // After the corner-kept 70, the centre offset is 0 + 35 − 50 = −15; growing to 90 about it
    // gives 50 − 15 − 45 = −10.
    EXPECT_EQ(m_kPlane.GetYPos2D(), -10.0f);
}

TEST_F(GUIBitmapPlaneTest, SizeCorrectedByTheParentsChangeOfSize)
{
    EXPECT_EQ(m_kPlane.GetWidthCorrected(), 100.0f);
    m_kObject.SetWidth(400);
    m_kObject.SetHeight(50);
    // The corrected size scales by the parent's change since the size was set: 100 × 400/200 = 200
    // and 50 × 50/100 = 25.
    EXPECT_EQ(m_kPlane.GetWidthCorrected(), 200.0f);
    EXPECT_EQ(m_kPlane.GetHeightCorrected(), 25.0f);
    m_kPlane.SetWidth(100, true);
    EXPECT_EQ(m_kPlane.GetWidthCorrected(), 100.0f) << "setting the size records the parent's size anew";

    // A default-constructed parent has no size, and the corrected sizes read 0 rather than the 10
    // that was set.
    CGUIObject kEmpty;
    CPlainPlane kPlane(kEmpty, 10, 10);
    EXPECT_EQ(kPlane.GetWidthCorrected(), 0.0f);
    EXPECT_EQ(kPlane.GetHeightCorrected(), 0.0f);
}

TEST_F(GUIBitmapPlaneTest, PlaneDistanceFollowsScreenWidthAndFieldOfView)
{
    // Distance is half the screen width over the tangent of 25°, which is half the field of view,
    // as the 90° case below gives 400/tan(45°) = 400.
    EXPECT_NEAR(m_kPlane.Get2DPlaneDistance(), 400.0f / std::tan(25.0f * 3.14159265f / 180.0f), 0.05f);
    m_kWrap.m_uiPhysWidth = 1600;
    // 1600/2 over the same tangent doubles the distance to about 1715.6. Nothing cached from the
    // 800-pixel width is used.
    EXPECT_NEAR(m_kPlane.Get2DPlaneDistance(), 2.0f * 857.8f, 0.1f) << "a new screen size computes anew";
    m_kWrap.m_uiPhysWidth = 800;
    m_kPlane.SetFOV(0.0f);
    // With a field of view of 0, the expected distance is 400/tan(1°), about 22916, not a division
    // by tan 0.
    EXPECT_NEAR(m_kPlane.Get2DPlaneDistance(), 400.0f / std::tan(1.0f * 3.14159265f / 180.0f), 1.0f)
        << "a field of view of 0 uses 1 degree, and the change is seen at once";
    m_kPlane.SetFOV(90.0f);
    EXPECT_NEAR(m_kPlane.Get2DPlaneDistance(), 400.0f, 0.05f);
    EXPECT_EQ(m_kPlane.GetFOV(), 90.0f);
}

TEST_F(GUIBitmapPlaneTest, CornerCoordinatesKeepTheirMeaningWhenTheUsedTextureChanges)
{
    const float afDefault[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    auto Corners = [&]() {
        return std::vector<float>{m_kPlane.GetTopLeftU(),     m_kPlane.GetTopLeftV(),     m_kPlane.GetBottomLeftU(),
                                  m_kPlane.GetBottomLeftV(),  m_kPlane.GetBottomRightU(), m_kPlane.GetBottomRightV(),
                                  m_kPlane.GetTopRightU(),    m_kPlane.GetTopRightV()};
    };
    EXPECT_EQ(Corners(), std::vector<float>(afDefault, afDefault + 8));
    m_kPlane.SetTexUsed(0.5f, 0.25f);
    // The getters undo the scaling, so the defaults read back unchanged while the stored values
    // are multiplied by 0.5 for u and 0.25 for v.
    EXPECT_EQ(Corners(), std::vector<float>(afDefault, afDefault + 8));
    EXPECT_EQ(m_kPlane.StoredUV(4), 0.5f) << "bottom-right u stored halved";
    EXPECT_EQ(m_kPlane.StoredUV(5), 0.25f);

    m_kPlane.SetTopRightUV(0.5f, 0.5f);
    EXPECT_EQ(m_kPlane.GetTopRightU(), 0.5f);
    EXPECT_EQ(m_kPlane.StoredUV(6), 0.25f);
    // A new corner value is stored scaled too: 0.5 × 0.5 = 0.25 and 0.5 × 0.25 = 0.125.
    EXPECT_EQ(m_kPlane.StoredUV(7), 0.125f);

    m_kPlane.SetTexUsed(0.0f, 1.0f);
    EXPECT_EQ(m_kPlane.GetTopRightU(), 0.0f) << "a used part of 0 reads as 0";
    m_kPlane.SetTexUsed(1.0f, 1.0f);
    // Once the stored u is 0, raising the factor back to 1 leaves it 0.
    EXPECT_EQ(m_kPlane.StoredUV(6), 0.0f) << "nothing is rescaled from a factor of 0";
}

TEST_F(GUIBitmapPlaneTest, BaseCannotDrawButSwitchesTargets)
{
    EXPECT_TRUE(m_kPlane.DrawToBitmap());
    EXPECT_TRUE(m_kPlane.FinishDrawToBitmap());
    EXPECT_TRUE(m_kPlane.DrawToScreen());
    m_kPlane.DoDraw();
    EXPECT_EQ(m_kTrace.Count("ERROR: DoDraw of an CGUIBaseBitmap has been called! This may happen, if the used "
                             "GfxWrapper does not support render2Bitmap\n"),
              1u);
    // The error line is preceded by a source-location line, counted once.
    EXPECT_EQ(m_kTrace.Count("GUIBitmapPlane.cpp("), 1u);
}

TEST_F(GUIBitmapPlaneTest, ZeroSizeIsOnlyWarnedAbout)
{
    CPlainPlane kPlane(m_kObject, 0, 10);
    EXPECT_EQ(m_kTrace.Count("WARNING: CGUIBitmapPlane: Width or Height == 0\n"), 1u);
    // A zero width does not stop construction; the other dimension is kept as given.
    EXPECT_EQ(kPlane.GetHeight(), 10.0f);
}

TEST_F(GUIBitmapPlaneTest, StateAccessors)
{
    EXPECT_EQ(m_kPlane.GetNear(), 1.0f);
    EXPECT_EQ(m_kPlane.GetFar(), 32000.0f);
    EXPECT_FALSE(m_kPlane.IsYFlipped());
    EXPECT_FALSE(m_kPlane.IsDepthTestEnabled());
    m_kPlane.EnableDepthTest();
    EXPECT_TRUE(m_kPlane.IsDepthTestEnabled());
    m_kPlane.RotateX(10);
    m_kPlane.RotateY(20);
    m_kPlane.RotateZ(30);
    EXPECT_EQ(m_kPlane.GetYAngle(), 20.0f);
    m_kPlane.ResetRotation();
    // ResetRotation zeroes all three angles, not just the last one set.
    EXPECT_EQ(m_kPlane.GetXAngle() + m_kPlane.GetYAngle() + m_kPlane.GetZAngle(), 0.0f);
    m_kPlane.SetFormat(CGUICommonEnums::ARGB_8888);
    EXPECT_EQ(m_kPlane.GetFormat(), CGUICommonEnums::ARGB_8888);
}

TEST_F(GUIBitmapPlaneTest, CentreOfProjectionIsTheParentsCentreFromTheScreensCentre)
{
    CGUIObject kObject(nullptr, CGUIRect(100, 40, 300, 140), NO_HANDLE);
    // Called before the plane is built, because the expected values come from the parent's
    // absolute rectangle.
    kObject.UpdateInvalidation();
    CPlainPlane kPlane(kObject, 10, 10);
    // Parent centre minus screen centre: x is 100 + 200/2 − 800/2 = −200, and y is 40 + 100/2 −
    // 480/2 = −150.
    EXPECT_EQ(kPlane.GetCenterOfProjectionAbsX(), 100.0f + 100.0f - 400.0f);
    EXPECT_EQ(kPlane.GetCenterOfProjectionAbsY(), 40.0f + 50.0f - 240.0f);
}
