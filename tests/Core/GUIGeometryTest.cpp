// Tests of rectangles, points and ranges: edges, empty rectangles, the operations, range steps and bases, and their stream forms.
#include "GUIPoint.h"
#include "GUIRange.h"
#include "GUIRect.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Expected rectangle: the four coordinates and the expected IsComprehensive flag.
struct R
{
    float x1, y1, x2, y2;
    bool bFlag;
};

// Coordinates are compared exactly, with no float tolerance; pcWhat names the failing case.
void ExpectRect(const CGUIRect& k, const R& r, const char* pcWhat)
{
    EXPECT_EQ(k.GetX1(), r.x1) << pcWhat;
    EXPECT_EQ(k.GetY1(), r.y1) << pcWhat;
    EXPECT_EQ(k.GetX2(), r.x2) << pcWhat;
    EXPECT_EQ(k.GetY2(), r.y2) << pcWhat;
    EXPECT_EQ(k.IsComprehensive(), r.bFlag) << pcWhat;
}

// A default rectangle: all coordinates 0 and the flag cleared.
CGUIRect Empty() { return CGUIRect(); }

TEST(GUIRect, FlagFromCoordinates)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float x1, y1, x2, y2;
        bool bFlag;
    } akCases[] = {
        {0, 0, 10, 10, true}, {5, 5, 5, 10, false}, {5, 5, 10, 5, false}, {10, 10, 0, 0, false},
        {0, 0, fNaN, 10, false}, {-3, -3, -1, -2, true},
    };
    for (const auto& k : akCases)
    {
        EXPECT_EQ(CGUIRect(k.x1, k.y1, k.x2, k.y2).IsComprehensive(), k.bFlag);
        CGUIRect kAssigned(0, 0, 1, 1);
        kAssigned.Assign(k.x1, k.y1, k.x2, k.y2);
        EXPECT_EQ(kAssigned.IsComprehensive(), k.bFlag);
    }
    ExpectRect(CGUIRect(), {0, 0, 0, 0, false}, "default");
    // Point and size: x2 is 1 plus 3 and y2 is 2 plus 4.
    ExpectRect(CGUIRect(CGUIPoint(1, 2), 3, 4), {1, 2, 4, 6, true}, "point and size");
    ExpectRect(CGUIRect(CGUIPoint(1, 2), CGUIPoint(3, 4)), {1, 2, 3, 4, true}, "two points");
    // Setters and moves leave the flag as it is.
    CGUIRect k(0, 0, 10, 10);
    // x2 now lies left of x1, yet the flag set by the constructor stays true.
    k.SetX2(-5);
    EXPECT_TRUE(k.IsComprehensive());
    k.SetComprehensive(false);
    // SetWidth places x2 at x1 plus 20, and the cleared flag stays cleared.
    k.SetWidth(20);
    EXPECT_FALSE(k.IsComprehensive());
    EXPECT_EQ(k.GetX2(), 20);
}

TEST(GUIRect, Accessors)
{
    const CGUIRect k(2, 4, 12, 8);
    EXPECT_EQ(k.GetWidth(), 10);
    EXPECT_EQ(k.GetHeight(), 4);
    // Width 12 - 2 = 10, height 8 - 4 = 4, centre (2 + 5, 4 + 2) = (7, 6).
    EXPECT_EQ(k.GetCenter(), CGUIPoint(7, 6));
    EXPECT_EQ(k.GetTopLeft(), CGUIPoint(2, 4));
    EXPECT_EQ(k.GetBottomRight(), CGUIPoint(12, 8));
    ExpectRect(k.GetOriginRect(), {0, 0, 10, 4, true}, "origin");
    CGUIRect kSized(2, 4, 12, 8);
    kSized.SetHeight(1);
    // SetHeight moves only y2, to y1 plus 1: 4 + 1 = 5.
    EXPECT_EQ(kSized.GetY2(), 5);
}

TEST(GUIRect, OverlapsAndIsInside)
{
    const struct
    {
        CGUIRect a, b;
        bool bOverlap;
    } akCases[] = {
        {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10), false},  // touching edge
        {CGUIRect(0, 0, 10, 10), CGUIRect(9.5f, 0, 20, 10), true},
        {CGUIRect(0, 0, 10, 10), CGUIRect(0, 10, 10, 20), false},
        {CGUIRect(0, 0, 10, 10), CGUIRect(-5, -5, 0, 0), false},
        {CGUIRect(0, 0, 10, 10), CGUIRect(2, 2, 3, 3), true},   // inside
        {CGUIRect(2, 2, 3, 3), CGUIRect(0, 0, 10, 10), true},   // around
        {CGUIRect(0, 0, 10, 10), CGUIRect(-5, 2, 15, 3), true}, // crossing
        {CGUIRect(5, 5, 5, 10), CGUIRect(0, 0, 10, 10), false}, // no area
        {CGUIRect(0, 0, 10, 10), Empty(), false},
    };
    for (const auto& k : akCases)
        EXPECT_EQ(k.a.Overlaps(k.b), k.bOverlap);

    const CGUIRect kRect(0, 0, 10, 10);
    const struct
    {
        float x, y;
        bool bInside;
    } akPoints[] = {{0, 0, true}, {9.99f, 9.99f, true}, {10, 5, false}, {5, 10, false}, {-0.01f, 5, false}};
    for (const auto& p : akPoints)
    {
        EXPECT_EQ(kRect.IsInside(p.x, p.y), p.bInside);
        EXPECT_EQ(kRect.IsInside(CGUIPoint(p.x, p.y)), p.bInside);
    }
    EXPECT_FALSE(CGUIRect(5, 5, 5, 10).IsInside(5, 7));
    CGUIRect kFlagless(0, 0, 10, 10);
    kFlagless.SetComprehensive(false);
    // With its flag cleared, a rectangle holds no point even though its coordinates enclose (5,
    // 5).
    EXPECT_FALSE(kFlagless.IsInside(5, 5));
    EXPECT_TRUE(kRect.IsInside(CGUIRect(0, 0, 10, 10)));
    EXPECT_FALSE(kRect.IsInside(CGUIRect(0, 0, 11, 10)));
}

TEST(GUIRect, UnionAndInterSect)
{
    const struct
    {
        const char* pcName;
        CGUIRect a, b;
        // The operation returns a reference, so each case can check that the result is the
        // rectangle it was applied to.
        std::function<CGUIRect&(CGUIRect&, const CGUIRect&)> kOp;
        R kResult;
    } akCases[] = {
        {"union empty with rect", Empty(), CGUIRect(1, 2, 3, 4), [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.Union(b); },
         {1, 2, 3, 4, true}},
        {"union rect with empty", CGUIRect(1, 2, 3, 4), Empty(), [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.Union(b); },
         {1, 2, 3, 4, true}},
        {"union grows outwards", CGUIRect(0, 0, 10, 10), CGUIRect(-5, 5, 20, 8),
         [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.Union(b); }, {-5, 0, 20, 10, true}},
        {"union ignores a flagless rect", CGUIRect(0, 0, 10, 10), CGUIRect(5, 5, 5, 50),
         [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.Union(b); }, {0, 0, 10, 10, true}},
        {"intersect touching", CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10),
         [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.InterSect(b); }, {10, 0, 10, 10, false}},
        {"intersect inner edges", CGUIRect(0, 0, 10, 10), CGUIRect(5, -5, 20, 7),
         [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.InterSect(b); }, {5, 0, 10, 7, true}},
        {"intersect with empty keeps coordinates", CGUIRect(0, 0, 10, 10), Empty(),
         [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.InterSect(b); }, {0, 0, 10, 10, false}},
        {"empty stays unchanged", Empty(), CGUIRect(0, 0, 10, 10),
         [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.InterSect(b); }, {0, 0, 0, 0, false}},
        {"disjoint keeps computed edges", CGUIRect(0, 0, 10, 10), CGUIRect(20, 20, 30, 30),
         [](CGUIRect& a, const CGUIRect& b) -> CGUIRect& { return a.InterSect(b); }, {20, 20, 10, 10, false}},
    };
    for (const auto& k : akCases)
    {
        CGUIRect a = k.a;
        CGUIRect& rkResult = k.kOp(a, k.b);
        EXPECT_EQ(&rkResult, &a) << k.pcName;
        ExpectRect(a, k.kResult, k.pcName);
    }
}

TEST(GUIRect, MovesExpandAndNormalise)
{
    CGUIRect k(1, 2, 3, 4);
    // Moves add to the current position, so the next move starts from (11, 22).
    ExpectRect(k.Move(CGUIPoint(10, 20)), {11, 22, 13, 24, true}, "move by point");
    ExpectRect(k.Move(-1, -2), {10, 20, 12, 22, true}, "move by values");
    // MoveTo places the top left corner and keeps the 2 by 2 size.
    ExpectRect(k.MoveTo(0.5f, 0), {0.5f, 0, 2.5f, 2, true}, "move to");
    CGUIRect kFlagless(0, 0, 5, 5);
    kFlagless.SetComprehensive(false);
    ExpectRect(kFlagless.Move(1, 1), {1, 1, 6, 6, false}, "move keeps the flag");

    const struct
    {
        float vDif;
        CGUIRect::ExpandDirection_t e;
        R kResult;
    } akExpand[] = {
        {2, CGUIRect::EXPAND_HORIZONTAL, {-2, 0, 12, 10, true}},
        {2, CGUIRect::EXPAND_VERTICAL, {0, -2, 10, 12, true}},
        {2, CGUIRect::EXPAND_ALL, {-2, -2, 12, 12, true}},
        {-5, CGUIRect::EXPAND_ALL, {5, 5, 5, 5, false}},
        {-6, CGUIRect::EXPAND_HORIZONTAL, {6, 0, 4, 10, false}},
    };
    for (const auto& e : akExpand)
    {
        CGUIRect kGrow(0, 0, 10, 10);
        ExpectRect(kGrow.Expand(e.vDif, e.e), e.kResult, "expand");
    }
    // Growing back does not set the flag again.
    CGUIRect kShrunk(0, 0, 10, 10);
    kShrunk.Expand(-6, CGUIRect::EXPAND_ALL);
    ExpectRect(kShrunk.Expand(6, CGUIRect::EXPAND_ALL), {0, 0, 10, 10, false}, "regrown");

    CGUIRect kReversed(10, 10, 0, 0);
    kReversed.Normalise();
    // Without the flag Normalise leaves the reversed corners as they are.
    ExpectRect(kReversed, {10, 10, 0, 0, false}, "normalise needs the flag");
    kReversed.SetComprehensive(true);
    kReversed.Normalise();
    ExpectRect(kReversed, {0, 0, 10, 10, true}, "normalised");
    CGUIRect kLine(0, 10, 10, 0);
    kLine.SetComprehensive(true);
    kLine.Normalise();
    ExpectRect(kLine, {0, 0, 10, 10, true}, "one axis");
    CGUIRect kFlat(0, 5, 10, 5);
    kFlat.SetComprehensive(true);
    kFlat.Normalise();
    // After ordering, y1 equals y2, so the rectangle has no area and the flag is cleared.
    ExpectRect(kFlat, {0, 5, 10, 5, false}, "no area after ordering");
}

TEST(GUIRect, EqualityInterpolationAndRelativePositions)
{
    EXPECT_EQ(CGUIRect(0, 0, 1, 1), CGUIRect(0, 0, 1, 1));
    EXPECT_NE(CGUIRect(0, 0, 1, 1), CGUIRect(0, 0, 1, 2));
    EXPECT_EQ(CGUIRect(5, 5, 5, 9), CGUIRect()) << "all empty rectangles are equal";
    // Each coordinate moves halfway: x1 (0 + 10) / 2 = 5, y1 (0 + 20) / 2 = 10, x2 (10 + 30) / 2 =
    // 20, y2 (10 + 40) / 2 = 25.
    ExpectRect(CGUIRect::Interpolate(CGUIRect(0, 0, 10, 10), CGUIRect(10, 20, 30, 40), 0.5f), {5, 10, 20, 25, true},
               "halfway");
    const CGUIRect kLeft(0, 0, 10, 10);
    const CGUIRect kRight(10, 0, 20, 10);
    // Rectangles that only share the edge at x 10 already count as right of and left of each
    // other.
    EXPECT_TRUE(kRight.IsRightOf(kLeft));
    EXPECT_TRUE(kLeft.IsLeftOf(kRight));
    EXPECT_FALSE(kLeft.IsRightOf(kRight));
    EXPECT_TRUE(CGUIRect(0, 10, 5, 20).IsBottomOf(kLeft));
    EXPECT_TRUE(kLeft.IsTopOf(CGUIRect(0, 10, 5, 20)));
}

TEST(GUIRect, StreamForm)
{
    CMemorySink kSink;
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kSink.File());
        CGUIRect(1.5f, 2, 11.5f, 7).WriteToStream();
        CGUIPoint(-3, 4.25f).WriteToStream();
    }
    // Width 11.5 - 1.5 = 10 and height 7 - 2 = 5 are written in place of the second corner; the
    // point writes only X and Y.
    EXPECT_EQ(kSink.Bytes(), "<ClassVersion>1</ClassVersion>\n<X>1.500000</X>\n<Y>2.000000</Y>\n"
                             "<Width>10.000000</Width>\n<Height>5.000000</Height>\n"
                             "<X>-3.000000</X>\n<Y>4.250000</Y>\n");
    CMemorySource kSource(kSink.Bytes());
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    CGUIRect kRect;
    kRect.ReadFromStream();
    // Reading adds the width and height back: x2 = 1.5 + 10 = 11.5 and y2 = 2 + 5 = 7.
    ExpectRect(kRect, {1.5f, 2, 11.5f, 7, true}, "read");
    CGUIPoint kPoint;
    kPoint.ReadFromStream();
    EXPECT_EQ(kPoint, CGUIPoint(-3, 4.25f));
}

TEST(GUIRect, StreamVersions)
{
    const struct
    {
        const char* pcVersion;
        bool bAccepted;
    } akCases[] = {{"1", true}, {"0", true}, {"-4", true}, {"2", false}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcVersion);
        CTraceCapture kTrace;
        CMemorySource kSource(std::string("<ClassVersion>") + k.pcVersion +
                              "</ClassVersion>\n<X>1</X><Y>1</Y><Width>0</Width><Height>3</Height>");
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kSource.File());
        CGUIRect kRect(0, 0, 1, 1);
        if (k.bAccepted)
        {
            kRect.ReadFromStream();
            // Width 0 gives x2 = x1 = 1 and height 3 gives y2 = 4, and the zero width clears the
            // flag.
            ExpectRect(kRect, {1, 1, 1, 4, false}, "zero width has no area");
            continue;
        }
        EXPECT_THROW(kRect.ReadFromStream(), CGUIStreamingException);
        EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIRect::ReadFromStream: Incompatible class version! Current version is 1, "
                                   "read version is 2.\n"));
        // A refused version throws before any coordinate is read, so the rectangle keeps its old
        // values.
        ExpectRect(kRect, {0, 0, 1, 1, true}, "unchanged");
    }
}

TEST(GUIPoint, UnaryMinusChangesThePointItself)
{
    CGUIPoint k(3, -4);
    // Unary minus negates the point in place and returns that same point, not a copy.
    CGUIPoint& rk = -k;
    EXPECT_EQ(&rk, &k);
    EXPECT_EQ(k, CGUIPoint(-3, 4));
}

// One step of a range scenario and what must hold after it.
struct RangeStep
{
    const char* pcName;
    // Brings a fresh range into the state to be checked; the value and level expected afterwards
    // follow.
    std::function<void(CGUIRange&)> kSetup;
    int iValue;
    float fLevel;
};

TEST(GUIRange, Rules)
{
    const RangeStep akCases[] = {
        {"defaults", [](CGUIRange&) {}, 0, 0.0f},
        {"step 10 rounds down", [](CGUIRange& r) { r.SetRange(0, 100); r.SetStepSize(10); r.SetValue(37); }, 30, 0.3f},
        {"step 10 max on grid", [](CGUIRange& r) { r.SetRange(0, 100); r.SetStepSize(10); r.SetValue(100); }, 100, 1.0f},
        {"max off grid", [](CGUIRange& r) { r.SetRange(0, 95); r.SetStepSize(10); r.SetValue(95); }, 90, 90.0f / 95.0f},
        {"max always valid",
         [](CGUIRange& r) { r.SetRange(0, 95); r.SetStepSize(10); r.SetMaximumLevelIsAlwaysValid(true); r.SetValue(95); },
         95, 1.0f},
        {"grid starts at the minimum", [](CGUIRange& r) { r.SetRange(3, 50); r.SetStepSize(10); r.SetValue(30); }, 23,
         20.0f / 47.0f},
        {"clamped above", [](CGUIRange& r) { r.SetRange(0, 100); r.SetValue(1000); }, 100, 1.0f},
        {"clamped below", [](CGUIRange& r) { r.SetRange(-10, 10); r.SetValue(-1000); }, -10, 0.0f},
        {"range ordered, value clamped",
         [](CGUIRange& r) { r.SetRange(0, 100); r.SetValue(60); r.SetRange(50, 10); }, 50, 1.0f},
        {"new step size rounds the value",
         [](CGUIRange& r) { r.SetRange(0, 100); r.SetValue(37); r.SetStepSize(25); }, 25, 0.25f},
        {"step 0 means every integer", [](CGUIRange& r) { r.SetRange(0, 100); r.SetStepSize(0); r.SetValue(37); }, 37,
         0.37f},
        {"level at maximum base", [](CGUIRange& r) { r.SetRange(0, 100); r.SetBase(CGUIRange::BASE_AT_MAXIMUM); r.SetLevelPercentage(25); },
         75, 0.75f},
        {"level at minimum base", [](CGUIRange& r) { r.SetRange(0, 200); r.SetLevelPercentage(25); }, 50, 0.25f},
        {"level percentage clamped", [](CGUIRange& r) { r.SetRange(0, 200); r.SetLevelPercentage(400); }, 200, 1.0f},
        {"level from a fraction", [](CGUIRange& r) { r.SetRange(0, 200); r.SetLevel(0.505f); }, 100, 0.5f},
        {"level clamped and NaN", [](CGUIRange& r) { r.SetRange(0, 200); r.SetLevel(7.0f); r.SetLevel(std::nanf("")); },
         0, 0.0f},
        {"base mirrors the value",
         [](CGUIRange& r) { r.SetRange(0, 100); r.SetValue(30); r.SetBase(CGUIRange::BASE_AT_MAXIMUM); }, 70, 0.3f},
        {"same base changes nothing",
         [](CGUIRange& r) { r.SetRange(0, 100); r.SetValue(30); r.SetBase(CGUIRange::BASE_AT_MINIMUM); }, 30, 0.3f},
        {"step size as level percentage",
         [](CGUIRange& r) { r.SetRange(0, 200); r.SetStepSizeLevelPercentage(10); r.SetValue(39); }, 20, 0.1f},
        {"step size as level", [](CGUIRange& r) { r.SetRange(0, 200); r.SetStepSizeLevel(0.25f); r.SetValue(149); }, 100,
         0.5f},
        {"equal limits", [](CGUIRange& r) { r.SetRange(7, 7); r.SetValue(3); }, 7, 0.0f},
        {"whole 32-bit range",
         [](CGUIRange& r) { r.SetRange(-2147483647 - 1, 2147483647); r.SetValue(2147483647); }, 2147483647, 1.0f},
        {"whole range, max base",
         [](CGUIRange& r) { r.SetRange(-2147483647 - 1, 2147483647); r.SetValue(-2147483647 - 1); r.SetBase(CGUIRange::BASE_AT_MAXIMUM); },
         2147483647, 0.0f},
    };
    for (const RangeStep& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIRange kRange;
        k.kSetup(kRange);
        EXPECT_EQ(kRange.GetValue(), k.iValue);
        EXPECT_FLOAT_EQ(kRange.GetLevel(), k.fLevel);
        // Whatever the setup did, the value stays within the limits.
        EXPECT_LE(kRange.GetMinValue(), kRange.GetValue());
        EXPECT_LE(kRange.GetValue(), kRange.GetMaxValue());
    }
}

TEST(GUIRange, IncreaseAndDecrease)
{
    CGUIRange k;
    k.SetRange(0, 95);
    k.SetStepSize(10);
    k.SetMaximumLevelIsAlwaysValid(true);
    k.SetValue(90);
    // Increase is refused when the next step would pass the maximum, even with the maximum always
    // valid, and the value stays at 90.
    EXPECT_FALSE(k.Increase()) << "90 + 10 > 95";
    EXPECT_EQ(k.GetValue(), 90);
    EXPECT_TRUE(k.Decrease());
    EXPECT_EQ(k.GetValue(), 80);
    k.SetValue(0);
    EXPECT_FALSE(k.Decrease());
    EXPECT_EQ(k.GetValue(), 0);

    CGUIRange kEdge;
    kEdge.SetRange(2147483647 - 1, 2147483647);
    kEdge.SetValue(2147483647);
    // At the top of the int range Increase returns false rather than wrapping, and the value stays
    // at the maximum.
    EXPECT_FALSE(kEdge.Increase()) << "no overflow at the top";
    EXPECT_EQ(kEdge.GetValue(), 2147483647);
    EXPECT_EQ(kEdge.GetLevelPercentage(), 100u);
}

TEST(GUIRange, CopiesEverythingButTheTag)
{
    CGUIRange kA;
    kA.SetRange(-5, 5);
    kA.SetStepSize(2);
    kA.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    kA.SetMaximumLevelIsAlwaysValid(true);
    kA.SetValue(3);
    kA.SetXMLTag(uB_String("Other"));
    CGUIRange kB;
    kB = kA;
    EXPECT_EQ(kB.GetValue(), 3);
    EXPECT_EQ(kB.GetMinValue(), -5);
    EXPECT_EQ(kB.GetStepSize(), 2u);
    EXPECT_EQ(kB.GetBase(), CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_TRUE(kB.GetMaximumLevelIsAlwaysValid());
    EXPECT_EQ(kB.GetLevel(), kA.GetLevel());
    // Assignment copies every setting but the XML tag.
    EXPECT_NE(ToStdString(kB.GetXMLTag()), "Other");
}

TEST(GUIRange, StreamForm)
{
    CGUIRange kRange;
    kRange.SetRange(10, 50);
    kRange.SetStepSize(5);
    kRange.SetValue(25);
    kRange.SetMaximumLevelIsAlwaysValid(true);
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    CMemorySink kSink;
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kSink.File());
        kRange.WriteToStream(true);  // never with class ID
    }
    // The value 25 was mirrored by SetBase to 10 + 50 - 25 = 35, and that is what is written; the
    // flag is written under the tag ExtremeLevelsAreAlwaysValid.
    EXPECT_EQ(kSink.Bytes(), "<ClassVersion>1</ClassVersion>\n<Base>1</Base>\n"
                             "<ExtremeLevelsAreAlwaysValid>true</ExtremeLevelsAreAlwaysValid>\n<MinValue>10</MinValue>\n"
                             "<MaxValue>50</MaxValue>\n<StepSize>5</StepSize>\n<Value>35</Value>\n");
    CMemorySource kSource(kSink.Bytes());
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    CGUIRange kRead;
    kRead.ReadFromStream();
    EXPECT_EQ(kRead.GetValue(), 35);
    EXPECT_EQ(kRead.GetBase(), CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_TRUE(kRead.GetMaximumLevelIsAlwaysValid());
    EXPECT_EQ(kRead.GetMinValue(), 10);
    EXPECT_EQ(kRead.GetMaxValue(), 50);
    EXPECT_EQ(kRead.GetStepSize(), 5u);
}

TEST(GUIRange, StreamedValueIsClampedAndVersionChecked)
{
    CMemorySource kSource("<ClassVersion>1</ClassVersion><Base>0</Base><ExtremeLevelsAreAlwaysValid>false"
                          "</ExtremeLevelsAreAlwaysValid><MinValue>90</MinValue><MaxValue>-10</MaxValue>"
                          "<StepSize>1</StepSize><Value>500</Value>");
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    CGUIRange kRange;
    kRange.ReadFromStream();
    // The streamed limits 90 and -10 are put in order, and the value 500 is clamped to the new
    // maximum 90.
    EXPECT_EQ(kRange.GetMinValue(), -10);
    EXPECT_EQ(kRange.GetMaxValue(), 90);
    EXPECT_EQ(kRange.GetValue(), 90);

    CTraceCapture kTrace;
    CMemorySource kNewer("<ClassVersion>2</ClassVersion>");
    // The same reader is pointed at a new source; a newer class version throws and is logged.
    kReader.SetStreamingFile(kNewer.File());
    EXPECT_THROW(kRange.ReadFromStream(), CGUIStreamingException);
    EXPECT_TRUE(Logged(kTrace, "::ReadFromStream: Incompatible class version! Current version is 1, read version is 2.\n"));
}
}  // namespace
