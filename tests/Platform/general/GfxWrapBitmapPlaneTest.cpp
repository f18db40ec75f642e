// Tests of the graphics wrapper's bitmap-plane table and the switch of the render target between screen and planes.
#include "GUIObject.h"
#include "GfxTestDoubles.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets a fresh wrapper that creates recording planes, and one 200 x 100 object to be
// their parent.
class GfxWrapPlaneTest : public ::testing::Test
{
protected:
    // The object has no parent and no handle; it only serves as the owner whose planes can be
    // looked up and deleted.
    GfxWrapPlaneTest() : m_kObject(nullptr, CGUIRect(0, 0, 200, 100), NO_HANDLE)
    {
        m_kWrap.m_bRecordingPlanes = true;
    }

    // Reads the wrapper's current clip rectangle and returns it in the text form used by the
    // expectations.
    std::string Clip() const
    {
        CGUIRect k;
        m_kWrap.GetCliprect(k);
        return AreaText(k);
    }
    std::string Invalidated() const { return AreaText(m_kWrap.GetInvalidatedRect()); }

    // Declared first, so it is built before the wrapper and destroyed after it, and sees
    // everything the wrapper traces.
    CTraceCapture m_kTrace;
    CCallRecordingGfxWrap m_kWrap;
    CGUIObject m_kObject;
};
}  // namespace

// IDs 1 to 3 are handed out in turn; after plane 2 is deleted the next plane gets 2 again, and
// only then 4.
TEST_F(GfxWrapPlaneTest, IDsStartAt1AndTheLowestFreeIsReused)
{
    EXPECT_EQ(m_kWrap.CreateBitmapPlane(m_kObject, 10, 10), 1u);
    EXPECT_EQ(m_kWrap.CreateBitmapPlane(m_kObject, 20, 10), 2u);
    EXPECT_EQ(m_kWrap.CreateBitmapPlane(m_kObject, 30, 10), 3u);
    m_kWrap.DeleteBitmapPlane(2);
    EXPECT_EQ(m_kWrap.m_akPlaneLog, std::vector<std::string>{"~plane2"});
    EXPECT_EQ(m_kWrap.CreateBitmapPlane(m_kObject, 40, 10), 2u);
    EXPECT_EQ(m_kWrap.GetBitmapPlane(2).GetWidth(), 40.0f);
    EXPECT_EQ(m_kWrap.GetBitmapPlane(2).GetID(), 2u);
    EXPECT_EQ(m_kWrap.CreateBitmapPlane(m_kObject, 50, 10), 4u);

    m_kWrap.m_akPlaneLog.clear();
    // ID 0 is the dummy and 5 is past the four planes in the table, so neither call deletes
    // anything.
    m_kWrap.DeleteBitmapPlane(0);
    m_kWrap.DeleteBitmapPlane(5);
    EXPECT_TRUE(m_kWrap.m_akPlaneLog.empty()) << "IDs outside 1 ... count are ignored";
}

TEST_F(GfxWrapPlaneTest, NewPlaneLiesAtTheParentsTopLeftCorner)
{
    const GUIBitmapPlaneID_t uiID = m_kWrap.CreateBitmapPlane(m_kObject, 100, 50);
    CGUIBitmapPlane& rkPlane = m_kWrap.GetBitmapPlane(uiID);
    EXPECT_EQ(rkPlane.GetXPos2D(), 0.0f);
    EXPECT_EQ(rkPlane.GetYPos2D(), 0.0f);
    EXPECT_EQ(rkPlane.GetXPos(), -50.0f);
    // Only the sign of Z is checked, since the exact distance depends on the projection.
    EXPECT_GT(rkPlane.GetZPos(), 0.0f) << "at the pixel-exact distance";
    EXPECT_EQ(&rkPlane.GetParentGUIObject(), &m_kObject);
}

// Plane 7 does not exist: one error is traced and the dummy plane, ID 0 of size 1 x 1, is
// returned.
TEST_F(GfxWrapPlaneTest, MissingPlanesGiveTheOneDummyPlane)
{
    CGUIBitmapPlane& rkDummy = m_kWrap.GetBitmapPlane(7);
    EXPECT_EQ(m_kTrace.Count("ERROR: "), 1u);
    EXPECT_EQ(m_kTrace.Count("CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does not exist\n"), 1u);
    EXPECT_EQ(rkDummy.GetID(), 0u);
    EXPECT_EQ(rkDummy.GetWidth(), 1.0f);
    EXPECT_EQ(rkDummy.GetHeight(), 1.0f);
    // Asking for ID 0 by name returns the same dummy object and only warns, while the missing ID
    // traced an error.
    EXPECT_EQ(&m_kWrap.GetBitmapPlane(0), &rkDummy) << "made once";
    EXPECT_EQ(m_kTrace.Count("WARNING: CGfxWrap::GetBitmapPlane: You accessed the dummy bitmap-plane, was this really "
                             "intended?\n"),
              1u);
    m_kWrap.CreateBitmapPlane(m_kObject, 10, 10);
    m_kWrap.DeleteBitmapPlane(1);
    // A deleted ID falls back to the dummy as well.
    EXPECT_EQ(&m_kWrap.GetBitmapPlane(1), &rkDummy) << "a deleted plane";
}

// The screen is the target from the start, so switching to it again is refused with a warning.
TEST_F(GfxWrapPlaneTest, DrawToScreenWhileOnTheScreenIsRefused)
{
    EXPECT_FALSE(m_kWrap.DrawToScreen());
    EXPECT_EQ(m_kTrace.Count("WARNING: CGfxWrap::DrawToScreen: You are already drawing to the screen!\n"), 1u);
    // ID 0 is the current target here, so the call succeeds and adds no further warning, as the
    // count of 1 below shows.
    EXPECT_TRUE(m_kWrap.DrawToBitmap(0)) << "the target already in use";
    EXPECT_EQ(m_kTrace.Count("WARNING: "), 1u);
    EXPECT_EQ(m_kWrap.GetUsedBitmapPlaneID(), 0u);
}

// Screen rectangles are set first so the test can check that switching to planes stores them and
// switching back restores them.
TEST_F(GfxWrapPlaneTest, PlaneTargetTakesItsOwnRectanglesAndTheScreensComeBack)
{
    m_kWrap.SetInvalidatedRect(10.0f, 10.0f, 300.0f, 300.0f);
    m_kWrap.SetCliprect(CGUIRect(20, 20, 40, 40));
    const GUIBitmapPlaneID_t uiA = m_kWrap.CreateBitmapPlane(m_kObject, 64, 32);
    const GUIBitmapPlaneID_t uiB = m_kWrap.CreateBitmapPlane(m_kObject, 16, 8);

    EXPECT_TRUE(m_kWrap.DrawToBitmap(uiA));
    EXPECT_EQ(m_kWrap.GetUsedBitmapPlaneID(), uiA);
    // On a plane both the invalidated and the clip rectangle cover the whole plane, here 64 x 32.
    EXPECT_EQ(Invalidated(), "0,0,64,32");
    EXPECT_EQ(Clip(), "0,0,64,32");
    // Switching to the current target again adds nothing to the plane log.
    EXPECT_TRUE(m_kWrap.DrawToBitmap(uiA)) << "already the target";

    // From plane A to plane B, A is finished and B entered with no screen switch between them.
    EXPECT_TRUE(m_kWrap.DrawToBitmap(uiB));
    EXPECT_EQ(Invalidated(), "0,0,16,8");

    EXPECT_TRUE(m_kWrap.DrawToScreen());
    EXPECT_EQ(m_kWrap.GetUsedBitmapPlaneID(), 0u);
    EXPECT_EQ(Invalidated(), "10,10,300,300") << "the screen's, not plane A's";
    EXPECT_EQ(Clip(), "20,20,40,40");
    // ToScreen is reported by plane B, the plane left last.
    EXPECT_EQ(m_kWrap.m_akPlaneLog,
              (std::vector<std::string>{"ToBitmap1", "Finish1", "ToBitmap2", "Finish2", "ToScreen2"}));
}

// A deleted ID resolves to the dummy plane, which is refused as a target; the screen stays the
// target.
TEST_F(GfxWrapPlaneTest, TheDummyPlaneIsNeverATarget)
{
    const GUIBitmapPlaneID_t uiA = m_kWrap.CreateBitmapPlane(m_kObject, 64, 32);
    m_kWrap.DeleteBitmapPlane(uiA);
    EXPECT_FALSE(m_kWrap.DrawToBitmap(uiA));
    EXPECT_EQ(m_kTrace.Count("WARNING: CGfxWrap::Draw2Bitmap: You tried to draw to the dummy bitmap! RenderTarget NOT "
                             "changed.\n"),
              1u);
    EXPECT_EQ(m_kWrap.GetUsedBitmapPlaneID(), 0u);
}

// Plane A is read while plane B is the target, so the wrapper must switch away and back.
TEST_F(GfxWrapPlaneTest, PlaneDataIsReadWhileThePlaneIsTheTarget)
{
    const GUIBitmapPlaneID_t uiA = m_kWrap.CreateBitmapPlane(m_kObject, 5.9f, 3.0f);
    const GUIBitmapPlaneID_t uiB = m_kWrap.CreateBitmapPlane(m_kObject, 2.0f, 2.0f);
    ASSERT_TRUE(m_kWrap.DrawToBitmap(uiB));
    m_kWrap.m_akPlaneLog.clear();

    uB_TArray<unsigned char>* pkData = m_kWrap.GetBitmapPlaneData(uiA);
    ASSERT_NE(pkData, nullptr);
    // 5.9 is truncated to 5, so 5 x 3 pixels at 4 bytes give 60 bytes.
    EXPECT_EQ(pkData->GetQuantity(), 5u * 3u * 4u) << "width and height truncated, 4 bytes per pixel";
    EXPECT_EQ((*pkData)[0], 0xAB);
    // B is finished, A entered and read, then A finished and B entered again.
    EXPECT_EQ(m_kWrap.m_akPlaneLog, (std::vector<std::string>{"Finish2", "ToBitmap1", "GetData1 size 60", "Finish1",
                                                              "ToBitmap2"}));
    EXPECT_EQ(m_kWrap.GetUsedBitmapPlaneID(), uiB) << "the previous target is restored";
    // The caller owns the returned array.
    delete pkData;
}

// Base planes instead of recording ones: with 2 bytes per pixel a 3 x 2 plane gives 12 bytes, all
// zero.
TEST_F(GfxWrapPlaneTest, PlainPlanesGiveZeroFilledData)
{
    m_kWrap.m_bRecordingPlanes = false;
    const GUIBitmapPlaneID_t uiA = m_kWrap.CreateBitmapPlane(m_kObject, 3.0f, 2.0f);
    m_kWrap.GetBitmapPlane(uiA).SetBytesPerPixel(2);
    uB_TArray<unsigned char>* pkData = m_kWrap.GetBitmapPlaneData(uiA);
    ASSERT_NE(pkData, nullptr);
    ASSERT_EQ(pkData->GetQuantity(), 12u);
    for (uB_UInt i = 0; i < 12; ++i)
        EXPECT_EQ((*pkData)[i], 0);
    EXPECT_EQ(m_kWrap.GetUsedBitmapPlaneID(), 0u);
    delete pkData;
}

// 70000 x 70000 pixels at 4 bytes is about 19.6 billion bytes; null is returned and the error is
// traced instead.
TEST_F(GfxWrapPlaneTest, PlaneDataTooLargeToCountIsRefused)
{
    const GUIBitmapPlaneID_t uiA = m_kWrap.CreateBitmapPlane(m_kObject, 70000.0f, 70000.0f);
    EXPECT_EQ(m_kWrap.GetBitmapPlaneData(uiA), nullptr);
    EXPECT_EQ(m_kTrace.Count("CGfxWrap::GetBitmapPlaneData: Bitmap-plane 1 is too large to be copied.\n"), 1u);
    EXPECT_EQ(m_kWrap.GetUsedBitmapPlaneID(), 0u);
}

// Deleting the planes of one object removes IDs 1 and 3 in ID order and leaves plane 2 of the
// other object.
TEST_F(GfxWrapPlaneTest, PlanesOfAnObjectAndAllPlanesAtDeInit)
{
    CGUIObject kOther(nullptr, CGUIRect(0, 0, 10, 10), NO_HANDLE);
    m_kWrap.CreateBitmapPlane(m_kObject, 1, 1);
    m_kWrap.CreateBitmapPlane(kOther, 1, 1);
    m_kWrap.CreateBitmapPlane(m_kObject, 1, 1);
    m_kWrap.DeleteBitmapPlanes(&m_kObject);
    EXPECT_EQ(m_kWrap.m_akPlaneLog, (std::vector<std::string>{"~plane1", "~plane3"}));
    EXPECT_EQ(m_kWrap.CreateBitmapPlane(m_kObject, 1, 1), 1u);

    // Makes the dummy plane exist, so DeInit has it to delete as well.
    m_kWrap.GetDummyBitmap();
    // Plane 2 is made the target so the test can see that DeInit returns the target to the screen.
    ASSERT_TRUE(m_kWrap.DrawToBitmap(2));
    m_kWrap.m_akPlaneLog.clear();
    m_kWrap.DeInit();
    // Planes go in ID order and the dummy plane last.
    EXPECT_EQ(m_kWrap.m_akPlaneLog, (std::vector<std::string>{"~plane1", "~plane2", "~plane0"}));
    EXPECT_EQ(m_kWrap.GetUsedBitmapPlaneID(), 0u);
}
