// Tests of the polygon shape: relative points, the screen transform, drawing calls, redraw rules and its stream record.
#include "Control/GUIShape.h"
#include "DrawRecordingSupport.h"
#include "GUIProperties.h"
#include "GUIStreamingException.h"
#include "Streaming/StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Calls;

class GUIShapeTest : public CDrawnControlFixture
{
protected:
    // Builds the shape on the root in the given box and adds the points in order before settling.
    CGUIShape* Make(float x, float y, float w, float h, std::initializer_list<CGUIPoint> akPoints)
    {
        CGUIShape* pk = new CGUIShape(m_pkRoot.get(), x, y, w, h, ID(8));
        for (const CGUIPoint& k : akPoints)
            pk->AddPoint(k);
        Settle();
        return pk;
    }
    // Copies the shape's screen array (pointer and count) into a vector, so it can be compared
    // with expected points.
    static std::vector<CGUIPoint> ScreenPoints(const CGUIShape& rk)
    {
        return std::vector<CGUIPoint>(rk.GetDrawPoints(), rk.GetDrawPoints() + rk.GetDrawCount());
    }
};

// The sizes are asserted first so the loop never indexes past the shorter vector. The 1e-3
// tolerance absorbs float error from rotation.
void ExpectNear(const std::vector<CGUIPoint>& akActual, const std::vector<CGUIPoint>& akExpected)
{
    ASSERT_EQ(akActual.size(), akExpected.size());
    for (size_t i = 0; i < akActual.size(); ++i)
    {
        EXPECT_NEAR(akActual[i].GetX(), akExpected[i].GetX(), 1e-3) << "point " << i;
        EXPECT_NEAR(akActual[i].GetY(), akExpected[i].GetY(), 1e-3) << "point " << i;
    }
}

TEST_F(GUIShapeTest, ScreenPointsFollowRelativeStepsAndTheTransform)
{
    struct Case_t
    {
        const char* pcName;
        bool bRelative;
        bool bTransform;
        CGUIPoint kScale;
        float vRotation;
        CGUIPoint kTranslate;
        std::vector<CGUIPoint> akPoints;
        // The object is 40 x 20 at (5, 7), so the centre is (20, 10). Rotating by 90 maps an
        // offset (dx, dy) to (-dy, dx), for example (30, 10) to (20, 20).
        std::vector<CGUIPoint> akExpected;  // relative to the object
    };
    // The object is 40 x 20 at (5, 7): hw = 20, hh = 10.
    const Case_t akCases[] = {
        {"absolute", false, false, {1, 1}, 0, {0, 0}, {{0, 0}, {10, 0}, {0, 10}}, {{0, 0}, {10, 0}, {0, 10}}},
        {"relative steps accumulate", true, false, {1, 1}, 0, {0, 0}, {{0, 0}, {10, 0}, {0, 10}},
         {{0, 0}, {10, 0}, {10, 10}}},
        {"relative: the first point is absolute", true, false, {1, 1}, 0, {0, 0}, {{3, 4}, {1, 1}, {-2, 0}},
         {{3, 4}, {4, 5}, {2, 5}}},
        {"transform off ignores its settings", false, false, {2, 3}, 90, {5, 5}, {{30, 10}}, {{30, 10}}},
        {"rotation 90 about the centre", false, true, {1, 1}, 90, {0, 0}, {{30, 10}, {20, 0}},
         {{20, 20}, {30, 10}}},
        {"scale about the origin", false, true, {2, 0.5f}, 0, {0, 0}, {{10, 10}, {0, 0}}, {{20, 5}, {0, 0}}},
        {"scale, then rotate, then translate", false, true, {2, 1}, 90, {3, 4}, {{15, 10}}, {{23, 24}}},
        {"relative points are the transform's input", true, true, {1, 1}, 180, {0, 0}, {{20, 10}, {10, 0}, {0, 5}},
         {{20, 10}, {10, 10}, {10, 5}}},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<CGUIShape> pk(Make(5, 7, 40, 20, {}));
        pk->SetRelative(c.bRelative);
        pk->SetTransformActive(c.bTransform);
        pk->SetScale(c.kScale);
        pk->SetRotation(c.vRotation);
        pk->SetTranslate(c.kTranslate);
        for (const CGUIPoint& k : c.akPoints)
            pk->AddPoint(k);
        // There is one screen point for each point added.
        EXPECT_EQ(pk->GetDrawCount(), c.akPoints.size());
        std::vector<CGUIPoint> akExpected;
        for (const CGUIPoint& k : c.akExpected)
            akExpected.push_back(CGUIPoint(k.GetX() + 5, k.GetY() + 7));
        ExpectNear(ScreenPoints(*pk), akExpected);
    }
}

TEST_F(GUIShapeTest, FewerThanThreePointsDrawNoOutline)
{
    struct Case_t
    {
        std::vector<CGUIPoint> akPoints;
        bool bFilled;
        Calls akExpected;
    };
    // Draw order is fill colour and filled polygon first, then border colour and width, then the
    // outline. One or two points still fill when filled but never outline. No points draws
    // nothing. Point (1, 1) at object (10, 20) becomes 11,21.
    const Case_t akCases[] = {
        {{}, false, {}},
        {{}, true, {}},
        {{{1, 1}}, false, {"color FF000000", "width 1"}},
        {{{1, 1}}, true, {"color FFFFFFFF", "Polygon(11,21,filled)", "color FF000000", "width 1"}},
        {{{1, 1}, {5, 1}}, true, {"color FFFFFFFF", "Polygon(11,21 15,21,filled)", "color FF000000", "width 1"}},
        {{{1, 1}, {5, 1}, {5, 5}}, false, {"color FF000000", "width 1", "Polygon(11,21 15,21 15,25,outline)"}},
        {{{1, 1}, {5, 1}, {5, 5}},
         true,
         {"color FFFFFFFF", "Polygon(11,21 15,21 15,25,filled)", "color FF000000", "width 1",
          "Polygon(11,21 15,21 15,25,outline)"}},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.akPoints.size()) + (c.bFilled ? " filled" : " outlined"));
        std::unique_ptr<CGUIShape> pk(Make(10, 20, 50, 50, {}));
        for (const CGUIPoint& k : c.akPoints)
            pk->AddPoint(k);
        pk->SetFilled(c.bFilled);
        EXPECT_EQ(Drawn(*pk), c.akExpected);
    }
}

TEST_F(GUIShapeTest, ColoursAndLineWidthReachTheWrapper)
{
    std::unique_ptr<CGUIShape> pk(Make(0, 0, 50, 50, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    pk->SetColor(0xFF102030u);
    pk->SetBorderColor(0x80405060u);
    pk->SetLineWidth(4);
    pk->SetFilled(true);
    // Fill and border colours go through unchanged, alpha included, and the line width follows the
    // border colour.
    EXPECT_EQ(Drawn(*pk), (Calls{"color FF102030", "Polygon(0,0 10,0 10,10 0,10,filled)", "color 80405060", "width 4",
                                 "Polygon(0,0 10,0 10,10 0,10,outline)"}));
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF0A0B0Cu);
    // Given a property id, the border colour resolves to the current global value of that
    // property.
    pk->SetBorderColor(GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(pk->GetBorderColor(), 0xFF0A0B0Cu);
}

TEST_F(GUIShapeTest, ThePlainSettersNeitherInvalidateNorRebuildColoursInvalidate)
{
    // The transform is off and its settings are plain values, so these setters and the point calls
    // do not invalidate.
    std::unique_ptr<CGUIShape> pk(Make(0, 0, 40, 20, {{30, 10}, {0, 0}, {40, 0}}));
    pk->SetRotation(90);
    pk->SetTransformActive(true);
    pk->SetScale(CGUIPoint(2, 2));
    pk->SetTranslate(CGUIPoint(1, 1));
    pk->SetRelative(true);
    pk->SetFilled(true);
    pk->SetLineWidth(9);
    pk->AddPoint(CGUIPoint(1, 2));
    pk->ClearPoints();
    pk->SetRelative(false);
    pk->SetScale(CGUIPoint(1, 1));
    pk->SetTranslate(CGUIPoint(0, 0));
    // AddPoint rebuilds the screen array using the 90-degree rotation still set: (30, 10) about
    // (20, 10) gives (20, 20).
    pk->AddPoint(CGUIPoint(30, 10));
    EXPECT_EQ(InvalidatedCount(), 0u) << "points and plain setters invalidate nothing";

    // AddPoint rebuilt with the rotation; a later change shows only at the next redraw.
    ExpectNear(ScreenPoints(*pk), {CGUIPoint(20, 20)});
    pk->SetRotation(0);
    ExpectNear(ScreenPoints(*pk), {CGUIPoint(20, 20)});
    // The point count is 1, so a filled shape draws only its filled polygon, and the draw starts
    // with the white fill colour. That draw rebuilds the array without the rotation.
    EXPECT_EQ(Drawn(*pk).front(), "color FFFFFFFF");
    ExpectNear(ScreenPoints(*pk), {CGUIPoint(30, 10)});

    // Each round begins after Settle, so the count checks one colour setter alone, whether it gets
    // a value or a property id.
    for (int i = 0; i < 4; ++i)
    {
        Settle();
        switch (i)
        {
        case 0: pk->SetColor(0xFF000001u); break;
        case 1: pk->SetColor(GUI_PROP_DEFAULT_COLOR); break;
        case 2: pk->SetBorderColor(0xFF000001u); break;
        default: pk->SetBorderColor(GUI_PROP_DEFAULT_COLOR); break;
        }
        EXPECT_EQ(InvalidatedCount(), 1u) << "colour setter " << i;
    }
}

TEST_F(GUIShapeTest, ScreenPointsAreRebuiltBeforeEachDrawFromTheVisiblePosition)
{
    std::unique_ptr<CGUIShape> pk(Make(10, 10, 40, 40, {{0, 0}, {10, 0}, {0, 10}}));
    // The position is moved after the points were added. The next draw still uses the new place,
    // since the array is rebuilt before each draw.
    pk->SetRelXPos(100);
    pk->SetRelYPos(50);
    Settle();
    EXPECT_EQ(Drawn(*pk).back(), "Polygon(100,50 110,50 100,60,outline)");
    pk->SetLineWidth(3);
    pk->SetTransformActive(true);
    // A translate of -100 moves the outline back to x 0. The width 3 reaches the wrapper before
    // the outline.
    pk->SetTranslate(CGUIPoint(-100, 0));
    EXPECT_EQ(Drawn(*pk), (Calls{"color FF000000", "width 3", "Polygon(0,50 10,50 0,60,outline)"}));
}

TEST_F(GUIShapeTest, ClearingReleasesTheScreenArray)
{
    std::unique_ptr<CGUIShape> pk(Make(0, 0, 10, 10, {{0, 0}, {1, 0}, {1, 1}}));
    ASSERT_NE(pk->GetDrawPoints(), nullptr);
    // Clearing frees the screen array, so the pointer becomes null and the count zero.
    pk->ClearPoints();
    EXPECT_EQ(pk->GetDrawPoints(), nullptr);
    EXPECT_EQ(pk->GetDrawCount(), 0u);
    EXPECT_EQ(pk->GetPoints().GetQuantity(), 0u);
    // With no points, even a filled shape makes no calls, not even colour ones.
    pk->SetFilled(true);
    EXPECT_EQ(Drawn(*pk), Calls{});
}

TEST_F(GUIShapeTest, TheFocusSettingIsTheObjectsOwn)
{
    std::unique_ptr<CGUIShape> pk(Make(0, 0, 10, 10, {}));
    CGUIObject kPlain(nullptr, 0, 0, 10, 10, ID(0));
    EXPECT_EQ(pk->IsHighlightable(), kPlain.IsHighlightable());
    pk->SetFocussable(true);
    // Once SetFocussable is set, the shape takes the focus itself.
    EXPECT_TRUE(pk->RequestFocus());
}

// ---------------------------------------------------------------------------------------------
// Stream

CGUIShape* Sample(CGUICompositeObject* pkParent)
{
    // Relative points, a transform and a property-based border colour, so the round trip covers
    // every part of the record.
    CGUIShape* pk = new CGUIShape(pkParent, 12, 14, 80, 60, ID(8));
    for (const CGUIPoint& k : {CGUIPoint(0, 0), CGUIPoint(30, 0), CGUIPoint(0, 20.5f), CGUIPoint(-10, -5)})
        pk->AddPoint(k);
    pk->SetRelative(true);
    pk->SetFilled(true);
    pk->SetLineWidth(2.5f);
    pk->SetTransformActive(true);
    pk->SetScale(CGUIPoint(1.5f, 0.75f));
    pk->SetRotation(33);
    pk->SetTranslate(CGUIPoint(-4, 6));
    pk->SetColor(0xFF00FF00u);
    pk->SetBorderColor(GUI_PROP_DEFAULT_TEXT_COLOR);
    return pk;
}

TEST_F(GUIShapeTest, EveryFormatReadsBackThroughTheFactoryAndDrawsTheSame)
{
    // The property the border colour refers to gets a value, so drawing before and after the round
    // trip resolves the same colour.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR,
                                                                               0xFF445566u);
    std::unique_ptr<CGUIShape> pk(Sample(nullptr));
    const Calls akExpected = Drawn(*pk);
    ASSERT_EQ(akExpected.size(), 5u);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUIShape* pkShape = dynamic_cast<CGUIShape*>(pkRead.get());
        ASSERT_NE(pkShape, nullptr);
        EXPECT_EQ(Drawn(*pkShape), akExpected);
        // After reading, the border colour is still a property reference, not the colour it
        // resolved to.
        EXPECT_EQ(pkShape->GetColorProperty(CGUIShape::INDEX_BORDERCOLOR).eType, CT_PROPERTY);
        EXPECT_EQ(pkShape->GetDrawCount(), 4u);
    }
}

TEST_F(GUIShapeTest, WritesItsTagsInOrder)
{
    std::unique_ptr<CGUIShape> pk(new CGUIShape(nullptr, 0, 0, 10, 10, ID(0)));
    pk->AddPoint(CGUIPoint(1, 2));
    const std::string kXML = WriteXmlWithClassID(*pk);
    // The class id and both class version fields come before the shared object part.
    const std::string kHead = "<GUIShape>\n" + Field("ControlClassID", "-23") + Field("ClassVersion", "1") + Field("ClassVersion", "7") + "<GUIObject>\n";
    EXPECT_EQ(kXML.substr(0, kHead.size()), kHead) << kXML;
    // The shape's part follows the object part: border before fill, then the line width, a Points
    // block with Relative and the count before the coordinates, Filled, and a Transform block.
    const std::string kTail = "</GUIObject>\n<GUIShape>\n" + Field("BorderColor", "0xff000000") +
                              Field("FillColor", "0xffffffff") + Field("LineWidth", "1.000000") + "<Points>\n" +
                              Field("Relative", "false") + Field("PointCount", "1") + Field("X", "1.000000") +
                              Field("Y", "2.000000") + "</Points>\n" + Field("Filled", "false") + "<Transform>\n" +
                              Field("Active", "false") + Field("ScaleX", "1.000000") + Field("ScaleY", "1.000000") +
                              Field("Rotation", "0.000000") + Field("TranslateX", "0.000000") +
                              Field("TranslateY", "0.000000") + "</Transform>\n</GUIShape>\n</GUIShape>\n";
    ASSERT_GE(kXML.size(), kTail.size());
    EXPECT_EQ(kXML.substr(kXML.size() - kTail.size()), kTail) << kXML;
}

// A version 1 record in binary with the points given and "PointCount" as stated.
std::string ShapeBinary(int32_t iCount, const std::vector<CGUIPoint>& akPoints, bool bLittle = true,
                        uint32_t uiAlignment = 2)
{
    // The byte order and alignment are set on the builder, so the same fields can be laid out in
    // each combination.
    CBinaryBuilder k(bLittle, uiAlignment);
    // Class id and record version 1, then the object part at (3, 4), 20 x 10.
    ObjectPart(k.Int(GUI_SHAPE).Int(1), 3, 4, 20, 10, 6);
    // The first colour read is the border and the second the fill: the drawn outline is red and
    // the fill is blue.
    k.Int(CT_COLOR).Int(static_cast<int32_t>(0xFFFF0000u)).Int(CT_COLOR).Int(static_cast<int32_t>(0xFF0000FFu));
    // Line width 2, not relative, then the stated count, which may not match the points that
    // follow.
    k.Float(2).Bool(false).Int(iCount);
    for (const CGUIPoint& p : akPoints)
        k.Float(p.GetX()).Float(p.GetY());
    // Filled, then the transform: inactive, scale 1 and 1, rotation 0, translate 0 and 0.
    k.Bool(true).Bool(false).Float(1).Float(1).Float(0).Float(0).Float(0);
    return k.Bytes();
}

TEST_F(GUIShapeTest, BinaryRecordsBuiltByHandLoadThroughTheFactory)
{
    for (const bool bLittle : {false, true})
        for (const uint32_t uiAlignment : {0u, 1u, 3u})
        {
            SCOPED_TRACE(std::string(bLittle ? "little" : "big") + " alignment " + std::to_string(uiAlignment));
            std::unique_ptr<CGUIObject> pk =
                LoadBinary(ShapeBinary(3, {CGUIPoint(0, 0), CGUIPoint(10, 0), CGUIPoint(5, 8)}, bLittle, uiAlignment));
            CGUIShape* pkShape = dynamic_cast<CGUIShape*>(pk.get());
            ASSERT_NE(pkShape, nullptr);
            // Points (0, 0), (10, 0), (5, 8) at object (3, 4) draw at 3,4 13,4 8,12 for every byte
            // order and alignment.
            EXPECT_EQ(Drawn(*pkShape), (Calls{"color FF0000FF", "Polygon(3,4 13,4 8,12,filled)", "color FFFF0000",
                                              "width 2", "Polygon(3,4 13,4 8,12,outline)"}));
        }
}

TEST_F(GUIShapeTest, ASameCountStreamKeepsTheScreenArrayAndANewCountReplacesIt)
{
    std::unique_ptr<CGUIShape> pk(new CGUIShape(nullptr, 0, 0, 10, 10, ID(0)));
    for (const CGUIPoint& k : {CGUIPoint(9, 9), CGUIPoint(8, 8), CGUIPoint(7, 7)})
        pk->AddPoint(k);
    // The address is kept so the test can tell whether reading replaced the array or reused it.
    const CGUIPoint* pkArray = pk->GetDrawPoints();
    const std::string kSame = ShapeBinary(3, {CGUIPoint(0, 0), CGUIPoint(10, 0), CGUIPoint(5, 8)});
    StreamIn({FILE_TYPE_BINARY, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_32BIT}, kSame,
             [&](CGUIStreamReader& rk) {
                 EXPECT_EQ(rk.ReadInt("ControlClassID"), GUI_SHAPE);
                 pk->ReadFromStream();
             });
    // With the same count of three, the array is reused and still holds (9, 9). It is filled in
    // only at the next draw.
    EXPECT_EQ(pk->GetDrawPoints(), pkArray) << "kept";
    EXPECT_EQ(pk->GetDrawPoints()[0], CGUIPoint(9, 9)) << "not rebuilt until the redraw";
    EXPECT_EQ(Drawn(*pk).back(), "Polygon(3,4 13,4 8,12,outline)");
    EXPECT_EQ(pk->GetDrawPoints(), pkArray);

    const std::string kMore =
        ShapeBinary(4, {CGUIPoint(0, 0), CGUIPoint(10, 0), CGUIPoint(5, 8), CGUIPoint(1, 1)});
    StreamIn({FILE_TYPE_BINARY, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_32BIT}, kMore,
             [&](CGUIStreamReader& rk) {
                 EXPECT_EQ(rk.ReadInt("ControlClassID"), GUI_SHAPE);
                 pk->ReadFromStream();
             });
    // A count of four replaces the array at once. The fourth point (1, 1) plus (3, 4) gives (4,
    // 5).
    EXPECT_EQ(pk->GetDrawCount(), 4u);
    EXPECT_EQ(pk->GetDrawPoints()[3], CGUIPoint(4, 5)) << "rebuilt at once";
}

TEST_F(GUIShapeTest, ABadPointCountIsRefusedAndLeavesThePointsAsTheyWere)
{
    struct Case_t
    {
        const char* pcName;
        int32_t iCount;
        size_t tPointsPresent;
        const char* pcLogged;
    };
    // Negative counts are logged and refused before anything is read. The last two claim more
    // points than the record holds, so the read runs out after two points.
    const Case_t akCases[] = {
        {"negative", -1, 0, "ERROR: CGUIShape::ReadFromStream: Invalid point count -1.\n"},
        {"most negative", INT32_MIN, 2, "ERROR: CGUIShape::ReadFromStream: Invalid point count -2147483648.\n"},
        {"more than the data holds", 0x7FFFFFFF, 2, nullptr},
        {"one more than the data holds", 3, 2, nullptr},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<CGUIShape> pk(new CGUIShape(nullptr, 0, 0, 10, 10, ID(0)));
        pk->AddPoint(CGUIPoint(1, 1));
        const CGUIPoint* pkArray = pk->GetDrawPoints();
        std::vector<CGUIPoint> akPoints(c.tPointsPresent, CGUIPoint(2, 2));
        // The record breaks off after the points, as a file that promised more would.
        std::string kBytes = ShapeBinary(c.iCount, akPoints);
        // The unlogged cases drop the last 28 bytes, so the record ends after the points instead
        // of carrying on with the fields after them.
        if (c.pcLogged == nullptr)
            kBytes.resize(kBytes.size() - 7 * 4);
        CMemorySource kSource(kBytes);
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kSource.File());
        ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1);
        ASSERT_EQ(kReader.ReadInt("ControlClassID"), GUI_SHAPE);
        CTraceCapture kTrace;
        EXPECT_THROW(pk->ReadFromStream(), CGUIStreamingException);
        // The reader is detached after the throw, before the next case builds its own source.
        kReader.ResetStreamingFile();
        if (c.pcLogged != nullptr)
        {
            EXPECT_TRUE(Logged(kTrace, c.pcLogged));
        }
        // Each failure leaves the single earlier point, its count and the same screen array.
        EXPECT_EQ(pk->GetPoints().GetQuantity(), 1u);
        EXPECT_EQ(pk->GetDrawCount(), 1u);
        EXPECT_EQ(pk->GetDrawPoints(), pkArray);
        EXPECT_EQ(pk->GetPoints()[0], CGUIPoint(1, 1));
    }
}
}  // namespace
