// Tests of the graphics wrapper: invalidation and the redraw of a frame, drawing and image operations, text forwarding.
#include "GUI.h"
#include "GUINinePatch.h"
#include "GfxTestDoubles.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Short name for the wrapper's refresh kinds in the expectations.
typedef CGfxWrap W;

class GfxWrapTest : public ::testing::Test
{
protected:
    // Invalidates through the coordinate overload; the test on merging uses the rectangle overload
    // instead.
    void Invalidate(float x1, float y1, float x2, float y2) { m_kWrap.InvalidateRect(x1, y1, x2, y2); }
    std::vector<std::string> List() const { return ListText(m_kWrap.GetInvalidatedRectList()); }
    // Frames are compared from the first hook on.
    void Frame()
    {
        // Both logs are cleared first so each frame is compared alone, from its first hook on.
        m_kWrap.m_akCalls.clear();
        m_kWrap.m_aeRefresh.clear();
        m_kWrap.RedrawGUI();
    }

    CTraceCapture m_kTrace;
    CCallRecordingGfxWrap m_kWrap;
};
}  // namespace

// The wrapper registers itself on construction; a second wrapper takes its place.
TEST_F(GfxWrapTest, ConstructionRegistersAndDestructionUnregisters)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    EXPECT_EQ(&rkManager.GetGfxWrap(), &m_kWrap);
    {
        CCallRecordingGfxWrap kSecond;
        EXPECT_EQ(&rkManager.GetGfxWrap(), &kSecond) << "the latest wrapper replaces the earlier one";
    }
    // Destroying the second wrapper leaves no wrapper registered; the earlier one is not restored.
    EXPECT_FALSE(rkManager.HasGfxWrap());
    rkManager.SetGfxWrap(new CCallRecordingGfxWrap());
    // DeleteInstance deletes the registered wrapper and unregisters it.
    CGfxWrap::DeleteInstance();
    EXPECT_FALSE(rkManager.HasGfxWrap());
    // m_kWrap is registered again so the rest of the test and its destructor find it.
    rkManager.SetGfxWrap(&m_kWrap);

    EXPECT_EQ(m_kWrap.GetWrapperName(), uB_String("UNDEF"));
    EXPECT_EQ(m_kWrap.GetNOFImages(), cuiNOFImageResources);
    EXPECT_TRUE(m_kWrap.GetOptimizedBlit());
    EXPECT_TRUE(m_kWrap.GetFilteredBlit());
    EXPECT_EQ(m_kWrap.GetScreenHorizontalPPI(), 72u);
    // SetLineWidth returns the previous width: 1 at first, then 2.
    EXPECT_EQ(m_kWrap.SetLineWidth(2.0f), 1.0f);
    EXPECT_EQ(m_kWrap.SetLineWidth(3.0f), 2.0f);
    EXPECT_FALSE(m_kWrap.GetInvalidatedRect().IsComprehensive());
    EXPECT_NE(m_kWrap.GetWorkingMemory(100), nullptr);
    m_kWrap.ReleaseWorkingMemory();
}

// Each case invalidates its rectangles in turn and expects the list after the last one.
TEST_F(GfxWrapTest, MergeRuleKeepsTheListDisjoint)
{
    // Rescan: 5,20,25,40 merges with 20,0,30,30 into 5,0,30,40, which then overlaps the first
    // entry and gives 0,0,30,40. Merged goes to the end: 5,5,8,12 joins 0,0,10,10 into 0,0,10,12,
    // placed after 50,50,60,60. Touching rectangles share only the line at x 10. Zero width and
    // inverted corners count as empty.
    const struct
    {
        const char* pcName;
        std::vector<CGUIRect> akRects;
        std::vector<std::string> akExpected;
    } akCases[] = {
        {"apart", {CGUIRect(0, 0, 10, 10), CGUIRect(20, 20, 30, 30)}, {"0,0,10,10", "20,20,30,30"}},
        {"a bridge swallows both",
         {CGUIRect(0, 0, 10, 10), CGUIRect(20, 20, 30, 30), CGUIRect(5, 5, 25, 25)},
         {"0,0,30,30"}},
        {"rescan from the front",
         {CGUIRect(0, 0, 10, 10), CGUIRect(20, 0, 30, 30), CGUIRect(5, 20, 25, 40)},
         {"0,0,30,40"}},
        {"touching edges do not merge", {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10)}, {"0,0,10,10", "10,0,20,10"}},
        {"merged goes to the end",
         {CGUIRect(0, 0, 10, 10), CGUIRect(50, 50, 60, 60), CGUIRect(5, 5, 8, 12)},
         {"50,50,60,60", "0,0,10,12"}},
        {"empty rectangles are ignored", {CGUIRect(5, 5, 5, 10), CGUIRect(9, 9, 1, 1)}, {}},
        {"inside an entry", {CGUIRect(0, 0, 100, 100), CGUIRect(10, 10, 20, 20)}, {"0,0,100,100"}},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Each case starts from an empty list.
        m_kWrap.ResetInvalidation();
        for (const CGUIRect& k : c.akRects)
            m_kWrap.InvalidateRect(k);
        EXPECT_EQ(List(), c.akExpected);
    }
}

// One rectangle: the hooks run in this order and the only refresh is kind 0, the single refresh.
TEST_F(GfxWrapTest, OneRectangleIsASingleRefresh)
{
    Invalidate(1, 2, 3, 4);
    Frame();
    EXPECT_EQ(m_kWrap.m_akCalls, (std::vector<std::string>{"StartRedrawGUI", "ClearInvalidRect 1,2,3,4", "Draw 1,2,3,4",
                                                           "Refresh 0", "EndRedrawGUI"}));
    EXPECT_TRUE(List().empty());
    EXPECT_FALSE(m_kWrap.GetInvalidatedRect().IsComprehensive()) << "reset after the frame";
    // A frame with something drawn counts once.
    EXPECT_EQ(m_kWrap.RedrawCounter(), 1u);
}

// Three rectangles give first, intermediate and last refreshes, drawn in list order; two
// rectangles have no intermediate one.
TEST_F(GfxWrapTest, ThreeRectanglesAreFirstIntermediateLastInListOrder)
{
    Invalidate(0, 0, 10, 10);
    Invalidate(20, 0, 30, 10);
    Invalidate(40, 0, 50, 10);
    Frame();
    EXPECT_EQ(m_kWrap.m_aeRefresh,
              (std::vector<W::RefreshCall_t>{W::FIRST_REFRESH_OF_FRAME, W::INTERMEDIATE_REFRESH, W::LAST_REFRESH_OF_FRAME}));
    EXPECT_EQ(m_kWrap.Calls("Draw"), (std::vector<std::string>{"Draw 0,0,10,10", "Draw 20,0,30,10", "Draw 40,0,50,10"}));

    Invalidate(0, 0, 10, 10);
    Invalidate(20, 0, 30, 10);
    Frame();
    EXPECT_EQ(m_kWrap.m_aeRefresh, (std::vector<W::RefreshCall_t>{W::FIRST_REFRESH_OF_FRAME, W::LAST_REFRESH_OF_FRAME}));
}

// With nothing invalidated no rectangle is cleared, drawn or refreshed, and the counter stays
// unchanged.
TEST_F(GfxWrapTest, EmptyFramesCallOnlyTheStartAndEndHooks)
{
    Frame();
    EXPECT_EQ(m_kWrap.m_akCalls, (std::vector<std::string>{"StartRedrawGUI", "EndRedrawGUI"}));
    Frame();
    EXPECT_EQ(m_kWrap.m_akCalls, (std::vector<std::string>{"StartRedrawGUI", "EndRedrawGUI"}));
    EXPECT_EQ(m_kWrap.RedrawCounter(), 0u) << "empty frames are not counted";
}

// ForceRefresh gives one refresh of kind 4, logged before even StartRedrawGUI; the request is used
// up by that frame.
TEST_F(GfxWrapTest, ForceRefreshGivesOneForcedRefreshEvenWithoutInvalidation)
{
    m_kWrap.ForceRefresh();
    Frame();
    EXPECT_EQ(m_kWrap.m_aeRefresh, std::vector<W::RefreshCall_t>{W::FORCED_REFRESH});
    EXPECT_EQ(m_kWrap.m_akCalls.front(), "Refresh 4") << "before the other hooks";
    Frame();
    EXPECT_TRUE(m_kWrap.m_aeRefresh.empty());
}

// With enforced flipping each frame also draws the rectangles the previous frame drew for itself,
// after its own.
TEST_F(GfxWrapTest, EnforcedFlippingDrawsARectangleInTwoFramesOnly)
{
    m_kWrap.SetDoubleBufferingEnforcesFlipping(true);
    EXPECT_TRUE(m_kWrap.GetDoubleBufferingEnforcesFlipping());
    Invalidate(0, 0, 10, 10);
    Frame();
    EXPECT_EQ(m_kWrap.Calls("Draw"), std::vector<std::string>{"Draw 0,0,10,10"});
    Invalidate(50, 50, 60, 60);
    Frame();
    EXPECT_EQ(m_kWrap.Calls("Draw"), (std::vector<std::string>{"Draw 50,50,60,60", "Draw 0,0,10,10"}))
        << "the frame's own rectangle, then the one of the frame before";
    // The third frame has nothing of its own, so it repeats only 50,50,60,60; a repeated rectangle
    // is not carried into a further frame.
    Frame();
    EXPECT_EQ(m_kWrap.Calls("Draw"), std::vector<std::string>{"Draw 50,50,60,60"})
        << "only the previous frame's own rectangle is repeated";
    Frame();
    EXPECT_TRUE(m_kWrap.Calls("Draw").empty());
}

// The counter runs from 0 to 999: a drawn frame at 999 brings it back to 0.
TEST_F(GfxWrapTest, RedrawCounterWrapsAfter999)
{
    m_kWrap.SetRedrawCounter(999);
    Invalidate(0, 0, 1, 1);
    Frame();
    EXPECT_EQ(m_kWrap.RedrawCounter(), 0u);
}

// Global alpha set before the frame is back at 255 when drawing starts, so the factor seen while
// drawing is 1.
TEST_F(GfxWrapTest, EveryFrameStartsAtFullGlobalAlpha)
{
    m_kWrap.SetGlobalAlpha(10);
    float vFactorWhileDrawing = 0.0f;
    m_kWrap.m_kOnDraw = [&](const CGUIRect&) { vFactorWhileDrawing = m_kWrap.GetGlobalAlphaFactor(); };
    Invalidate(0, 0, 1, 1);
    Frame();
    EXPECT_EQ(m_kWrap.GetGlobalAlpha(), 255);
    EXPECT_EQ(vFactorWhileDrawing, 1.0f);
}

// While drawing, the invalidated rectangle is the one being drawn, and a larger clip is cut down
// to it.
TEST_F(GfxWrapTest, DrawingRunsWithTheRectangleAsInvalidatedAndClipLimit)
{
    std::vector<std::string> akSeen;
    m_kWrap.m_kOnDraw = [&](const CGUIRect&) {
        akSeen.push_back(AreaText(m_kWrap.GetInvalidatedRect()));
        m_kWrap.SetCliprect(CGUIRect(0, 0, 1000, 1000));
        CGUIRect kClip;
        m_kWrap.GetCliprect(kClip);
        akSeen.push_back(AreaText(kClip));
    };
    Invalidate(10, 10, 20, 20);
    Frame();
    EXPECT_EQ(akSeen, (std::vector<std::string>{"10,10,20,20", "10,10,20,20"}));
    // Outside a frame the reset clip is empty, so it is not comprehensive.
    m_kWrap.ResetCliprect();
    CGUIRect kClip;
    m_kWrap.GetCliprect(kClip);
    EXPECT_FALSE(kClip.IsComprehensive());
}

// The exception leaves RedrawGUI, but the redraw flag is cleared and the frame's rectangles are
// dropped.
TEST_F(GfxWrapTest, ExceptionWhileDrawingDoesNotBlockLaterFrames)
{
    m_kWrap.m_kOnDraw = [](const CGUIRect&) { throw std::runtime_error("draw failed"); };
    Invalidate(0, 0, 10, 10);
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_FALSE(m_kWrap.IsCurrentlyRedrawing());
    EXPECT_TRUE(List().empty()) << "the failed frame's rectangles are dropped";
    EXPECT_FALSE(m_kWrap.GetInvalidatedRect().IsComprehensive());

    m_kWrap.m_kOnDraw = nullptr;
    Invalidate(5, 5, 6, 6);
    EXPECT_EQ(List(), std::vector<std::string>{"5,5,6,6"}) << "invalidation is accepted again";
    Frame();
    EXPECT_EQ(m_kWrap.Calls("Draw"), std::vector<std::string>{"Draw 5,5,6,6"});
}

// Rectangles invalidated while drawing wait for the next frame: 100,100,110,110 and
// 105,105,120,120 merge into 100,100,120,120, and the zero-width 0,0,0,5 is dropped.
TEST_F(GfxWrapTest, InvalidationWhileDrawingIsDrawnInTheNextFrame)
{
    int iFrame = 0;
    m_kWrap.m_kOnDraw = [&](const CGUIRect&) {
        if (iFrame == 0)
        {
            m_kWrap.InvalidateRect(100, 100, 110, 110);
            m_kWrap.InvalidateRect(105, 105, 120, 120);
            m_kWrap.InvalidateRect(0, 0, 0, 5);
        }
    };
    Invalidate(0, 0, 10, 10);
    Frame();
    EXPECT_EQ(m_kWrap.Calls("Draw"), std::vector<std::string>{"Draw 0,0,10,10"}) << "not in the frame being drawn";
    EXPECT_EQ(List(), std::vector<std::string>{"100,100,120,120"}) << "kept, merged, empty ones dropped";
    iFrame = 1;
    Frame();
    EXPECT_EQ(m_kWrap.Calls("Draw"), std::vector<std::string>{"Draw 100,100,120,120"});

    // Also when the frame fails.
    iFrame = 0;
    // Rectangles invalidated before the throw survive the failed frame.
    m_kWrap.m_kOnDraw = [&](const CGUIRect&) {
        m_kWrap.InvalidateRect(1, 1, 2, 2);
        throw std::runtime_error("draw failed");
    };
    Invalidate(0, 0, 10, 10);
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_EQ(List(), std::vector<std::string>{"1,1,2,2"});
}

TEST_F(GfxWrapTest, RootObjectDrawsItsTreeIntoEachRectangle)
{
    // Logs its absolute rectangle each time it is drawn.
    class CRecordingObject : public CGUIObject
    {
    public:
        CRecordingObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, std::vector<std::string>& rkLog)
            : CGUIObject(pkParent, kRect, NO_HANDLE), m_rkLog(rkLog)
        {
        }
        uB_Bool DoDraw() override
        {
            m_rkLog.push_back("child at " + AreaText(GetAbsRect()));
            return true;
        }
        std::vector<std::string>& m_rkLog;
    };
    // A root covering the 800 x 480 screen.
    class CTestRoot : public CGUI
    {
    public:
        CTestRoot() : CGUI(0.0f, 0.0f, 800.0f, 480.0f, NO_HANDLE) {}
    };
    std::vector<std::string> akDrawn;
    {
        CTestRoot kRoot;
        new CRecordingObject(&kRoot, CGUIRect(100, 100, 150, 150), akDrawn);
        // The wrapper now also runs the base drawing, which draws the root's tree.
        m_kWrap.m_bDrawRoot = true;
        // Whatever the new child invalidated is drawn first.
        Frame();
        // Two frames are run before clearing the log, so later frames show only the test's own
        // rectangles.
        Frame();
        akDrawn.clear();
        Invalidate(0, 0, 50, 50);
        Frame();
        // 0,0,50,50 misses the child at 100,100,150,150, while 120,120,130,130 lies inside it.
        EXPECT_TRUE(akDrawn.empty()) << "the child lies outside the rectangle";
        Invalidate(120, 120, 130, 130);
        Frame();
        EXPECT_EQ(akDrawn, std::vector<std::string>{"child at 100,100,150,150"});
    }
    m_kWrap.m_bDrawRoot = false;
}

TEST_F(GfxWrapTest, DebugOutputOfClipAndInvalidatedRectangles)
{
    // Before EnableDebugOutput these calls trace nothing.
    m_kWrap.SetInvalidatedRect(0.0f, 0.0f, 100.0f, 100.0f);
    m_kWrap.SetCliprect(CGUIRect(10.9f, 20.0f, 30.0f, 40.0f));
    EXPECT_EQ(m_kTrace.Count("CGfxWrap::"), 0u) << "silent by default";
    m_kWrap.EnableDebugOutput();
    m_kWrap.SetInvalidatedRect(1.5f, 2.0f, 3.7f, 4.0f);
    // Debug output truncates values: 1.5 prints as 1 and 3.7 as 3.
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGfxWrap::SetInvalidatedRect: vX1: 1, vY1: 2, vX2: 3, vY2: 4.\n"), 1u);
    m_kWrap.SetInvalidatedRect(0.0f, 0.0f, 100.0f, 100.0f);
    m_kWrap.SetCliprect(CGUIRect(10.9f, 20.0f, 30.0f, 40.0f));
    // The clip is printed with 10.9 truncated to 10.
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGfxWrap::SetCliprect: Clp 10 20 30 40 comprehensive.\n"), 1u);
    m_kWrap.SetCliprect(CGUIRect(200.0f, 200.0f, 300.0f, 300.0f));
    // The clip is cut by the invalidated 0,0,100,100: x1 = max(200, 0) = 200 and x2 = min(300,
    // 100) = 100, so the corners are inverted and it is non-comprehensive.
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGfxWrap::SetCliprect: Clp 200 200 100 100 non-comprehensive.\n"), 1u);
    m_kWrap.DisableDebugOutput();
}

// The offset 100,200 is added to every corner, e.g. 1,2 becomes 101,202; other values such as
// angles and the filled flag pass unchanged.
TEST_F(GfxWrapTest, PrimitivesAddTheRenderingOffset)
{
    m_kWrap.SetRenderingOffset(100.0f, 200.0f);
    uB_Value vX = 0.0f, vY = 0.0f;
    m_kWrap.GetRenderingOffset(vX, vY);
    EXPECT_EQ(vX, 100.0f);
    EXPECT_EQ(vY, 200.0f);
    const CGUIRect k(1, 2, 3, 4);
    m_kWrap.Line(k);
    m_kWrap.Rect(k);
    m_kWrap.FilledRect(k);
    m_kWrap.Ellipse(k, true);
    m_kWrap.Arc(k, 10.0f, 20.0f, 30.0f, false);
    m_kWrap.Ring(k, 5.0f, 10.0f, 20.0f, 30.0f, true);
    EXPECT_EQ(m_kWrap.m_akCalls, (std::vector<std::string>{"Line 101 202 103 204", "Rect 101 202 103 204",
                                                           "FilledRect 101 202 103 204", "Ellipse 101 202 103 204 1",
                                                           "Arc 101 202 103 204 10 20 30 0",
                                                           "Ring 101 202 103 204 5 10 20 30 1"}));
}

// With offset 1,2 the points 0,0, 10,0 and 5,8 become the six values 1,2, 11,2, 6,10.
TEST_F(GfxWrapTest, PolygonPassesTwoValuesPerPoint)
{
    m_kWrap.SetRenderingOffset(1.0f, 2.0f);
    CGUIPoint akPoints[3] = {CGUIPoint(0, 0), CGUIPoint(10, 0), CGUIPoint(5, 8)};
    m_kWrap.Polygon(akPoints, 3, true);
    ASSERT_EQ(m_kWrap.m_akPolygons.size(), 1u);
    EXPECT_EQ(m_kWrap.m_akPolygons[0], (std::vector<float>{1, 2, 11, 2, 6, 10}));
    EXPECT_EQ(m_kWrap.m_akCalls.back(), "Polygon 6 filled");
    // A null point array and a count of 0 are not passed to the back end.
    m_kWrap.Polygon(static_cast<CGUIPoint*>(nullptr), 3, true);
    m_kWrap.Polygon(akPoints, 0, true);
    EXPECT_EQ(m_kWrap.m_akPolygons.size(), 1u) << "nothing to draw";
}

// At global alpha 255 the colour is kept as given.
TEST_F(GfxWrapTest, ColourAndAlphaGoThroughTheGlobalAlpha)
{
    m_kWrap.SetForegroundColor(0x80112233u);
    EXPECT_EQ(m_kWrap.GetForegroundColor(), 0x80112233u);
    m_kWrap.UpdateGlobalAlpha(128);
    EXPECT_EQ(m_kWrap.GetGlobalAlpha(), 128);
    // Updates multiply: 255 x 128 / 255 = 128, then 128 x 128 / 255 = 64.25, truncated to 64.
    m_kWrap.UpdateGlobalAlpha(128);
    EXPECT_EQ(m_kWrap.GetGlobalAlpha(), 64) << "128 x 128 / 255, truncated";
    m_kWrap.SetForegroundColor(0xFF102030u);
    // The colour's alpha 255 becomes 255 x 64 / 255 = 64, or 0x40.
    EXPECT_EQ(m_kWrap.GetForegroundColor(), 0x40102030u);
    m_kWrap.SetForegroundColor(1, 2, 3, 200);
    EXPECT_EQ(m_kWrap.GetForegroundColor(), 0x32010203u) << "200 x 64/255 = 50";
    m_kWrap.SetGlobalAlpha(255);
    // At full global alpha the value comes back unchanged.
    EXPECT_EQ(m_kWrap.ApplyGlobalAlpha(77), 77);
}

// Legal IDs run from the framework's lowest (-77) to one below the table end.
TEST_F(GfxWrapTest, ImageIDsAreCheckedAgainstTheImageTable)
{
    // With N table entries starting at -77, the last legal ID is -77 + N - 1, which is N - 78.
    const int iLast = static_cast<int>(cuiNOFImageResources) - 78;
    m_kWrap.m_kImages[-77] = std::make_pair(4u, 5u);
    m_kWrap.m_kImages[iLast] = std::make_pair(6u, 7u);
    const struct
    {
        int iID;
        unsigned uiWidth;
        bool bIllegal;
    } akCases[] = {{-77, 4, false}, {iLast, 6, false}, {-78, 0, true}, {iLast + 1, 0, true},
                   {-2147483647 - 1, 0, true}, {0, 0, false}, {5, 0, false}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.iID);
        m_kTrace.Clear();
        m_kWrap.m_akBlits.clear();
        const ImageResource_t eID = static_cast<ImageResource_t>(c.iID);
        EXPECT_EQ(m_kWrap.GetImgWidth(eID), c.uiWidth);
        // A blit happens only for a loaded image, i.e. when the width is not 0.
        m_kWrap.BlitImg(eID, 0, 0);
        EXPECT_EQ(m_kWrap.m_akBlits.size(), c.uiWidth != 0 ? 1u : 0u);
        const std::string kID = "Illegal image ID (" + std::to_string(c.iID) + ") supplied.\n";
        EXPECT_EQ(m_kTrace.Count("ERROR: CGfxWrap::GetImgWidth: " + kID), c.bIllegal ? 1u : 0u);
        EXPECT_EQ(m_kTrace.Count("ERROR: CGfxWrap::BlitImgExt: " + kID), c.bIllegal ? 1u : 0u);
        m_kTrace.Clear();
        // Height follows width: non-zero exactly for loaded images.
        EXPECT_EQ(m_kWrap.GetImgHeight(eID) != 0, c.uiWidth != 0);
        EXPECT_EQ(m_kTrace.Count("ERROR: CGfxWrap::GetImgHeight: " + kID), c.bIllegal ? 1u : 0u);
    }
    m_kTrace.Clear();
    m_kWrap.GetImgWidth(static_cast<ImageResource_t>(-78));
    // Error messages include the source file name of the wrapper.
    EXPECT_EQ(m_kTrace.Count("GfxWrap.cpp("), 1u) << "errors carry the source file";
}

// Image 40 x 30, offset 1,2 and global alpha 128 give each destination +1,+2 and each full alpha
// 255 x 128 / 255 = 128.
TEST_F(GfxWrapTest, BlitsLeadIntoTheFullFormWithOffsetAndAlpha)
{
    m_kWrap.m_kImages[3] = std::make_pair(40u, 30u);
    const ImageResource_t eID = static_cast<ImageResource_t>(3);
    m_kWrap.SetRenderingOffset(1.0f, 2.0f);
    m_kWrap.SetGlobalAlpha(128);

    m_kWrap.BlitImg(eID, 10, 20);
    // Without stretching the 100 x 100 size is ignored and the image keeps its own size; with
    // stretching it fills 100 x 100.
    m_kWrap.BlitImgExt(eID, 10, 20, 100, 100, false, 255);
    m_kWrap.BlitImgExt(eID, 10, 20, 100, 100, true, 255);
    // The rectangle 10,20,35,30 is 25 x 10; alpha 100 x 128 / 255 = 50.2 becomes 50.
    m_kWrap.BlitImgExt(eID, CGUIRect(10, 20, 35, 30), false, 100);
    // Source sizes are taken from the differences and truncated: 12.8 - 2.9 = 9.9 gives 9, 9.0 -
    // 3.2 = 5.8 gives 5; corners 2.9 and 3.2 give 2 and 3.
    m_kWrap.BlitImgExt(eID, CGUIRect(2.9f, 3.2f, 12.8f, 9.0f), CGUIRect(5, 6, 55, 66), 255);
    // The full form passes angle and centre through; only the offset and alpha change.
    m_kWrap.BlitImgExt(eID, 1, 2, 3, 4, 5, 6, 7, 8, 255, 45.0f, 0.25f, 0.75f);
    // A width of -5 leaves no area, so no blit is recorded.
    m_kWrap.BlitImgExt(eID, 10, 20, -5, 10, false, 255);
    const std::vector<std::vector<float>> akExpected = {
        // src x, y, w, h; dst x, y, w, h; alpha; angle, centre
        {0, 0, 40, 30, 11, 22, 40, 30, 128, 0, 0.5f, 0.5f},
        {0, 0, 40, 30, 11, 22, 40, 30, 128, 0, 0.5f, 0.5f},
        {0, 0, 40, 30, 11, 22, 100, 100, 128, 0, 0.5f, 0.5f},
        {0, 0, 25, 10, 11, 22, 25, 10, 50, 0, 0.5f, 0.5f},
        {2, 3, 9, 5, 6, 8, 50, 60, 128, 0, 0.5f, 0.5f},
        {1, 2, 3, 4, 6, 8, 7, 8, 128, 45, 0.25f, 0.75f},
    };
    ASSERT_EQ(m_kWrap.m_akBlits.size(), akExpected.size()) << "an area without width draws nothing";
    for (size_t i = 0; i < akExpected.size(); ++i)
    {
        const BlitCall_t& b = m_kWrap.m_akBlits[i];
        const std::vector<float> a = {float(b.uiSrcX), float(b.uiSrcY), float(b.uiSrcW), float(b.uiSrcH), b.vDstX,
                                      b.vDstY,         b.vDstW,         b.vDstH,         float(b.iAlpha), b.vAngle,
                                      b.vCenterX,      b.vCenterY};
        EXPECT_EQ(a, akExpected[i]) << "blit " << i;
        EXPECT_EQ(b.iID, 3);
    }
    // ID 4 has no entry in m_kImages, so nothing is drawn.
    m_kWrap.BlitImg(static_cast<ImageResource_t>(4), 0, 0);
    EXPECT_EQ(m_kWrap.m_akBlits.size(), akExpected.size()) << "an image that is not loaded is not drawn";
}

namespace
{
// Writes each blit as its source position and size and the destination corners, computed as
// position plus size.
std::vector<std::string> Pieces(const std::vector<BlitCall_t>& akBlits)
{
    std::vector<std::string> a;
    for (const BlitCall_t& b : akBlits)
    {
        std::ostringstream s;
        s << "src " << b.uiSrcX << "," << b.uiSrcY << " " << b.uiSrcW << "x" << b.uiSrcH << " dst " << b.vDstX << ","
          << b.vDstY << "-" << b.vDstX + b.vDstW << "," << b.vDstY + b.vDstH;
        a.push_back(s.str());
    }
    return a;
}
}  // namespace

// The image is 30 x 30; a dimension of the rectangle is split only when it is larger than 30.
TEST_F(GfxWrapTest, NinePatchSplitsOnlyDimensionsLargerThanTheImage)
{
    m_kWrap.m_kImages[1] = std::make_pair(30u, 30u);
    const ImageResource_t eID = static_cast<ImageResource_t>(1);
    const struct
    {
        const char* pcName;
        CGUIRect kRect;
        uB_UInt uiTop, uiBottom, uiLeft, uiRight;
        std::vector<std::string> akPieces;
    } akCases[] = {
        {"height not larger: one row",
         CGUIRect(0, 0, 100, 20),
         10, 10, 10, 10,
         {"src 0,0 10x30 dst 0,0-10,20", "src 20,0 10x30 dst 90,0-100,20", "src 10,0 10x30 dst 10,0-90,20"}},
        {"right border limited by the image",
         CGUIRect(0, 0, 100, 20),
         10, 10, 20, 20,
         {"src 0,0 20x30 dst 0,0-20,20", "src 20,0 10x30 dst 90,0-100,20"}},
        {"all nine pieces",
         CGUIRect(10, 10, 110, 70),
         5, 10, 10, 5,
         {"src 0,0 10x5 dst 10,10-20,15", "src 25,0 5x5 dst 105,10-110,15", "src 10,0 15x5 dst 20,10-105,15",
          "src 0,5 10x15 dst 10,15-20,60", "src 25,5 5x15 dst 105,15-110,60", "src 10,5 15x15 dst 20,15-105,60",
          "src 0,20 10x10 dst 10,60-20,70", "src 25,20 5x10 dst 105,60-110,70",
          "src 10,20 15x10 dst 20,60-105,70"}},
        {"image as large as the rectangle: stretched whole", CGUIRect(0, 0, 30, 10), 10, 10, 10, 10,
         {"src 0,0 30x30 dst 0,0-30,10"}},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_kWrap.m_akBlits.clear();
        m_kWrap.BlitImgNinePatch(eID, c.kRect, c.uiTop, c.uiBottom, c.uiLeft, c.uiRight, 200);
        EXPECT_EQ(Pieces(m_kWrap.m_akBlits), c.akPieces);
        for (const BlitCall_t& b : m_kWrap.m_akBlits)
            EXPECT_EQ(b.iAlpha, 200);
        // The border record passes each width to its own side.
        m_kWrap.m_akBlits.clear();
        // The border record form must give the same pieces as the four separate widths.
        m_kWrap.BlitImgNinePatch(eID, c.kRect, CGUINinePatch(c.uiTop, c.uiBottom, c.uiLeft, c.uiRight), 200);
        EXPECT_EQ(Pieces(m_kWrap.m_akBlits), c.akPieces);
    }
    m_kWrap.m_akBlits.clear();
    // Neither the dummy image nor the unloaded image 2 yields a piece.
    m_kWrap.BlitImgNinePatch(DUMMY_IMAGE, CGUIRect(0, 0, 100, 100), 1, 1, 1, 1, 255);
    m_kWrap.BlitImgNinePatch(static_cast<ImageResource_t>(2), CGUIRect(0, 0, 100, 100), 1, 1, 1, 1, 255);
    EXPECT_TRUE(m_kWrap.m_akBlits.empty()) << "nothing for the dummy image and for an image that is not loaded";
}

// A loaded ID is skipped whether the second load comes from a path or from memory; only ID 10 is
// loaded from memory.
TEST_F(GfxWrapTest, LoadingSkipsLoadedImagesAndTheTableIsFixed)
{
    const ImageResource_t eID = static_cast<ImageResource_t>(9);
    m_kWrap.LoadImg(uB_String("a.png"), eID);
    m_kWrap.LoadImg(uB_String("a.png"), eID);
    int aiPixels[4] = {};
    m_kWrap.LoadImg(aiPixels, 2, 2, 0, eID);
    m_kWrap.LoadImg(aiPixels, 2, 2, 0, static_cast<ImageResource_t>(10));
    EXPECT_EQ(m_kWrap.m_akCalls, (std::vector<std::string>{"LoadPath 9", "LoadMemory 10"}));

    // This wrapper's image table has a fixed size, so the request is refused with two warnings and
    // the count is unchanged.
    EXPECT_FALSE(m_kWrap.SetNOFImages(500));
    EXPECT_EQ(m_kTrace.Count("WARNING: CGfxWrap::SetNOFImagesImpl: Total number of images is fix for this "
                             "GfxWrapper. Dynamic images are not supported\n"),
              1u);
    EXPECT_EQ(m_kTrace.Count("WARNING:  Request for a total of 500 images has been ignored. \n"), 1u);
    EXPECT_EQ(m_kWrap.GetNOFImages(), cuiNOFImageResources);
}

TEST_F(GfxWrapTest, TextOperationsForwardToTheFontWrapper)
{
    // Registering the font double routes the wrapper's text calls to it.
    CRecordingFntWrap kFont;
    m_kWrap.SetRenderingOffset(5.0f, 6.0f);
    const uB_String kText("abcd");
    // The rendering offset 5,6 is added to the text position, giving 15,26.
    m_kWrap.Text(10.0f, 20.0f, &kText);
    EXPECT_EQ(kFont.m_akCalls, std::vector<std::string>{"Text 15 26 4"});

    uB_Value vW = 0.0f, vH = 0.0f;
    m_kWrap.RequiredSpace(&kText, vW, vH);
    EXPECT_EQ(vW, 40.0f);
    EXPECT_EQ(vH, 12.0f);
    uB_UInt uiChars = 99;
    // At 10 pixels per character, 25 pixels fit 2 characters.
    m_kWrap.FittingNumChars(&kText, 25.0f, uiChars, false);
    EXPECT_EQ(uiChars, 2u);
    m_kWrap.SetFont(FNT_DEFAULT);
    EXPECT_EQ(kFont.CurrentFont(), FNT_DEFAULT);
    m_kWrap.SetFontSpacing(1.5f);
    EXPECT_EQ(kFont.Spacing(), 1.5f);
    EXPECT_EQ(m_kWrap.GetNOFFonts(), cuiNOFFontResources);
    m_kWrap.LoadFont(static_cast<FontResource_t>(3));
    m_kWrap.UnloadFont(static_cast<FontResource_t>(3));
    // Changing a font unloads it first and then loads it again.
    m_kWrap.ChangeFont(static_cast<FontResource_t>(4), "f.ttf", 12, CFntWrap::FNT_BOLD);
    EXPECT_EQ(kFont.m_akCalls, (std::vector<std::string>{"Text 15 26 4", "Load 3", "Unload 3", "Unload 4", "Load 4"}));
    EXPECT_EQ(m_kWrap.GetAscender(), 0);
}

// No fixture and no root: with root drawing on, a frame still runs with one single refresh.
TEST(GfxWrap, CallsOnTheRealRootNeedNoRootToExist)
{
    ASSERT_FALSE(CGUI::IsCreated());
    CCallRecordingGfxWrap kWrap;
    kWrap.m_bDrawRoot = true;
    kWrap.InvalidateRect(0, 0, 10, 10);
    kWrap.RedrawGUI();
    EXPECT_EQ(kWrap.m_aeRefresh, std::vector<W::RefreshCall_t>{W::SINGLE_REFRESH});
}
