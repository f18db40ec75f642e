// The wheel: entries from ranges and from the application, geometry, layout, scrolling, real pointer input with flicks and snapping, values and every stream version.
#include "SelectionTestSupport.h"

#include "Control/GUIText.h"
#include "Control/GUIWheel.h"
#include "GUIEasing.h"
#include "GUIStreamingException.h"

#include <functional>

namespace
{
// Opens the settings that only streams set, and the current position.
class CTestWheel : public CGUIWheel
{
public:
    using CGUIWheel::CGUIWheel;
    // Writes the padding settings: minimum digits, fill text, prefix and postfix. They apply to
    // entries made afterwards, by AdaptWheel or AddEntry.
    void Pad(int iDigits, const char* pcFill, const char* pcPrefix, const char* pcPostfix)
    {
        m_iMinDigitNumber = iDigits;
        m_kFillupString = uB_String(pcFill);
        m_kPrefixString = uB_String(pcPrefix);
        m_kPostfixString = uB_String(pcPostfix);
    }
    // The easing used when a bounded wheel rebounds from an end.
    void SetBackEasing(CGUIEasing::EasingType_t eType) { m_eEasingTypeBack = eType; }
    // The protected scroll position along the strip, in the same pixels that
    // PixelToIndexCycleOffset takes.
    uB_Value Position() const { return CurrentPosition(); }
};

// Texts of all nodes in list order, as UTF-8.
std::vector<std::string> Entries(const CGUIWheel& rk)
{
    std::vector<std::string> ak;
    for (uB_TIterator<CGUIWheel::NodeInfo> k = rk.GetNodes().GetBegin(); k.IsValid(); ++k)
        ak.push_back(Utf8((*k).m_sNodeText));
    return ak;
}

const CGUIText& TextOf(const CGUIWheel& rk, uB_UInt uiIndex)
{
    // The node's own text object, the one that is laid out and coloured.
    return *(*rk.GetNodes().GetAt(uiIndex)).m_pkGUIText;
}

// -10 to 10 by 2 with larger values first: 11 entries, with "0" at index 5.
const std::vector<std::string> akDefaultRange = {"10", "8", "6", "4", "2", "0", "-2", "-4", "-6", "-8", "-10"};

class GUIWheelTest : public CSelectionFixture
{
protected:
    // A horizontal wheel of 300 x 40 at (0, 100) with the default range, built.
    CTestWheel* MakeWheel(bool bCyclic = true)
    {
        // Horizontal and 300 wide with entries 100 wide, so three entries fit and the current one
        // spans 100 to 200.
        CTestWheel* pk = new CTestWheel(&Root(), 0, 100, 300, 40, ID(5));
        pk->SetCyclic(bCyclic);
        pk->AdaptWheel();
        Refresh();
        return pk;
    }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    // The clock moves on and the timer calls what is due, as the main loop would.
    void Tick(uB_UInt uiMs)
    {
        m_pkTimer->m_uiNow += uiMs;
        Timer().Process();
    }
    // Runs the animation in 10 ms ticks until it ends; the milliseconds it took.
    uB_UInt RunOut(CGUIWheel& rk)
    {
        uB_UInt ui = 0;
        // Gives up after 10 s of clock; a result of 10000 then shows that the animation did not
        // end.
        while (Timer().IsAnimating(&rk) && ui < 10000)
        {
            Tick(10);
            ui += 10;
        }
        return ui;
    }
    // A press, moves of iStep pixels every uiStepMs, and a release uiReleaseDelay after the last.
    void Drag(int x, int y, int iSteps, int iStepX, int iStepY, uB_UInt uiStepMs, uB_UInt uiReleaseDelay)
    {
        // Moves and release share the clock steps given; steps of 0 ms put the whole drag into one
        // millisecond.
        Mouse(ET_LBUTTONDOWN, x, y);
        for (int i = 1; i <= iSteps; ++i)
        {
            m_pkTimer->m_uiNow += uiStepMs;
            Mouse(ET_MOUSEMOVE, x + i * iStepX, y + i * iStepY);
        }
        m_pkTimer->m_uiNow += uiReleaseDelay;
        Mouse(ET_LBUTTONUP, x + iSteps * iStepX, y + iSteps * iStepY);
    }
};

TEST_F(GUIWheelTest, EntriesFromTheRange)
{
    struct Case
    {
        const char* pcName;
        int iMin, iMax, iStep;
        int iDigits;
        const char* pcFill;
        const char* pcPostfix;
        std::vector<std::string> akEntries;
        int iStoredMin;
    };
    // Positive steps count up from the minimum and negative steps down from the maximum, larger
    // values listed first: 0 to 9 by 4 gives 0, 4, 8, listed 8, 4, 0, while by -4 it gives 9, 5,
    // 1. A minimum above the maximum is lowered to it. Step 0, a span beyond 32 bits or more than
    // 10,000 values leave the single entry "Empty Range".
    const Case akCases[] = {
        {"default", -10, 10, 2, 0, "", "", akDefaultRange, -10},
        {"positive step", 0, 9, 4, 0, "", "", {"8", "4", "0"}, 0},
        {"negative step starts at the maximum", 0, 9, -4, 0, "", "", {"9", "5", "1"}, 0},
        {"minimum above maximum", 5, 1, 1, 0, "", "", {"1"}, 1},
        {"step 0", 0, 9, 0, 0, "", "", {"Empty Range"}, 0},
        {"padded to two digits", 5, 10, 5, 2, "0", "", {"10", "05"}, 5},
        {"postfix only on padded entries (texts before numbers)", 5, 10, 5, 2, "0", "s", {"05s", "10"}, 5},
        {"a short fill repeats", 5, 5, 1, 3, "0", "", {"005"}, 5},
        {"a long fill is cut", 5, 5, 1, 3, "0000", "", {"005"}, 5},
        {"span beyond 32 bits is refused", -2147483647 - 1, 2147483647, 1, 0, "", "", {"Empty Range"},
         -2147483647 - 1},
        {"10,001 values are refused", 0, 10000, 1, 0, "", "", {"Empty Range"}, 0},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTraceCapture kTrace;
        CTestWheel kWheel(&Root(), 0, 100, 300, 40, ID(5));
        kWheel.SetMinValue(k.iMin);
        kWheel.SetMaxValue(k.iMax);
        kWheel.SetStepSize(k.iStep);
        kWheel.Pad(k.iDigits, k.pcFill, "", k.pcPostfix);
        kWheel.AdaptWheel();
        EXPECT_EQ(Entries(kWheel), k.akEntries);
        EXPECT_EQ(kWheel.GetMinValue(), k.iStoredMin);
        // Only a refused range with a non-zero step writes the CreateNodesFromRange trace; step 0
        // gives the placeholder silently.
        EXPECT_EQ(kTrace.Count("CGUIWheel::CreateNodesFromRange"), k.akEntries[0] == "Empty Range" && k.iStep != 0 ? 1u : 0u);
    }
    // 10,000 values are still made.
    CTestWheel kLarge(&Root(), 0, 100, 300, 40, ID(5));
    // 1 to 10000 by 1 is 10,000 values, the largest count accepted.
    kLarge.SetMinValue(1);
    kLarge.SetMaxValue(10000);
    kLarge.SetStepSize(1);
    kLarge.AdaptWheel();
    EXPECT_EQ(kLarge.GetNumberOfEntries(), 10000u);
    EXPECT_EQ(Utf8(kLarge.GetCurrentValue()), "10000") << "no focussed value among them: the first stays";
}

TEST_F(GUIWheelTest, TheFocussedValueIsCurrentAndCentred)
{
    CTestWheel* pk = MakeWheel();
    EXPECT_EQ(Utf8(pk->GetCurrentValue()), "0");
    EXPECT_EQ(pk->GetCurrentIndex(), 5u);
    // Base point 300 / 2 - 100 = 50, plus half an entry: the entry spans 100 .. 200.
    EXPECT_EQ(TextOf(*pk, 5).GetRelXPos(), 100);
    // Only the current entry gets the focussed font.
    EXPECT_EQ(TextOf(*pk, 5).GetFont(), pk->GetFocussedEntryFont());
}

TEST_F(GUIWheelTest, EntriesAddedDeletedAndSearched)
{
    CTestWheel kWheel(&Root(), 0, 100, 300, 40, ID(5));
    // Without a range, the entries come only from AddEntry.
    kWheel.SetUseRange(false);
    CLoggingObserver kValues(m_akLog, "values");
    kWheel.AddValueObserver(&kValues);
    for (const char* pc : {"b", "a", "3", "12"})
        kWheel.AddEntry(uB_String(pc), false);
    EXPECT_EQ(Entries(kWheel), std::vector<std::string>({"12", "3", "a", "b"})) << "each new entry at the front";
    EXPECT_EQ(Utf8(kWheel.GetCurrentValue()), "b") << "the first entry added stays current";

    CGUIWheel kSorted(&Root(), 0, 100, 300, 40, ID(6));
    kSorted.SetUseRange(false);
    for (const char* pc : {"b", "a", "3", "12"})
        kSorted.AddEntry(uB_String(pc), true);
    // Sorted insertion puts texts before numbers, each group descending, and compares numbers by
    // value, so 12 comes before 3.
    EXPECT_EQ(Entries(kSorted), std::vector<std::string>({"b", "a", "12", "3"}));

    TakeLog();
    // Deleting the current entry makes the first one, "12", current, and observers hear it.
    kWheel.DeleteEntry(uB_String("b"));
    EXPECT_EQ(Utf8(kWheel.GetCurrentValue()), "12") << "the first entry replaces a deleted current one";
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 12 from 5"}));
    kWheel.DeleteEntry(uB_String("missing"));
    EXPECT_EQ(TakeLog(), std::vector<std::string>()) << "nothing changed, nothing heard";
    for (const char* pc : {"12", "3", "a"})
        kWheel.DeleteEntry(uB_String(pc));
    // Deleting the last entry leaves the placeholder "Empty Range" as an entry of its own, which
    // becomes current.
    EXPECT_EQ(Entries(kWheel), std::vector<std::string>({"Empty Range"}));
    EXPECT_EQ(Utf8(kWheel.GetCurrentValue()), "Empty Range");
    kWheel.RemoveValueObserver(&kValues);

    kWheel.Pad(2, "0", "", "");
    kWheel.AddEntry(uB_String("07"), false);
    // "07" went in at the front, so the placeholder now sits behind it at 1.
    EXPECT_EQ(kWheel.SearchEntry(uB_String("7")), 0) << "the search text is padded like the range";
    EXPECT_EQ(kWheel.SearchEntry(uB_String("Empty Range")), 1);
    EXPECT_EQ(kWheel.SearchEntry(uB_String("8")), -1);
}

TEST_F(GUIWheelTest, EachEntryOwnsItsTextObject)
{
    CGUIWheel kWheel(&Root(), 0, 100, 300, 40, ID(5));
    CGUIWheel::NodeInfo kNode(&kWheel, uB_String("x"), 0, 0, 100, 20);
    // A copied node makes its own text object with the same wheel and text, so the two nodes don't
    // share one.
    CGUIWheel::NodeInfo kCopy(kNode);
    ASSERT_NE(kCopy.m_pkGUIText, nullptr);
    EXPECT_NE(kCopy.m_pkGUIText, kNode.m_pkGUIText);
    EXPECT_EQ(kCopy.m_pkGUIText->GetContainingObject(), &kWheel);
    EXPECT_EQ(Utf8(*kCopy.m_pkGUIText->GetText()), "x");
    CGUIWheel::NodeInfo kEmpty;
    // Assigning an empty node leaves no text object.
    kCopy = kEmpty;
    EXPECT_EQ(kCopy.m_pkGUIText, nullptr);
}

TEST_F(GUIWheelTest, ValueObserversHearEachChangeOfTheCurrentEntry)
{
    CTestWheel* pk = MakeWheel();
    CLoggingObserver kValues(m_akLog, "values");
    pk->AddValueObserver(&kValues);
    pk->ScrollTo(3u);
    // A second ScrollTo to the same index changes nothing and is not heard, nor is an unknown
    // text.
    pk->ScrollTo(3u);
    pk->ScrollTo(uB_String("-10"));
    pk->ScrollTo(uB_String("unknown"));
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 4 from 5", "values value -10 from 5"}));
    pk->RemoveValueObserver(&kValues);
}

TEST_F(GUIWheelTest, PositionsToIndexCycleAndOffsetAndBack)
{
    // Five entries 20 wide: one cycle is 100.
    CTestWheel kWheel(&Root(), 0, 100, 300, 40, ID(5));
    kWheel.SetMinValue(1);
    kWheel.SetMaxValue(5);
    kWheel.SetStepSize(1);
    kWheel.SetDefaultNodeSize(20, 20);
    kWheel.AdaptWheel();
    ASSERT_EQ(kWheel.GetNumberOfEntries(), 5u);
    struct Case
    {
        float vPixel;
        int iIndex, iCycle;
        float vOffset;
    };
    // Within a cycle the entries run from the last to the first: pixel = cycle * 100 + (4 - index)
    // * 20 + offset. For example 35 = 0 * 100 + (4 - 3) * 20 + 15, and -5 falls in cycle -1 at 95
    // within it, so index 0, offset 15.
    const Case akCases[] = {
        {90, 0, 0, 10}, {-5, 0, -1, 15}, {100, 4, 1, 0}, {0, 4, 0, 0}, {35, 3, 0, 15},
        {-100, 4, -1, 0},  // a whole cycle back lands on the start of that cycle
        {-105, 0, -2, 15},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.vPixel);
        int iIndex = -9, iCycle = -9;
        float vOffset = -9;
        kWheel.PixelToIndexCycleOffset(k.vPixel, iIndex, iCycle, vOffset);
        EXPECT_EQ(iIndex, k.iIndex);
        EXPECT_EQ(iCycle, k.iCycle);
        EXPECT_FLOAT_EQ(vOffset, k.vOffset);
        // Each triple converts back to its own pixel.
        EXPECT_FLOAT_EQ(kWheel.IndexCycleOffsetToPixel(iIndex, iCycle, vOffset), k.vPixel);
    }
}

TEST_F(GUIWheelTest, LayoutOfCyclicAndBoundedWheels)
{
    CTestWheel* pk = MakeWheel();
    // 300 / 100 = 3 entries fit.
    EXPECT_EQ(pk->GetNumberOfVisibleNodes(), 3u);
    // Centred (offset 50 > 0): 3 / 2 = 1 entry before the current one plus one more.
    struct Case
    {
        uB_UInt uiIndex;
        float vX;
    };
    // Entries after the current one run on to the last, 10 at 600, then wrap to 0 at 700; only
    // entry 3 lies before entry 4.
    for (const Case& k : std::vector<Case>{{3, -100}, {4, 0}, {5, 100}, {6, 200}, {10, 600}, {0, 700}, {2, 900}})
    {
        SCOPED_TRACE(k.uiIndex);
        EXPECT_EQ(TextOf(*pk, k.uiIndex).GetRelXPos(), k.vX);
    }
    // Without a scroll offset only one entry lies before.
    pk->ScrollTo(5u);
    pk->SetCurrentScrollPosForCurrentDirection(0);
    pk->AdjustNodesRelativePositions();
    EXPECT_EQ(TextOf(*pk, 4).GetRelXPos(), -50);
    EXPECT_EQ(TextOf(*pk, 3).GetRelXPos(), 950) << "placed after the last entry";

    CTestWheel* pkBounded = MakeWheel(false);
    pkBounded->SetCurrentScrollPosForCurrentDirection(50);
    pkBounded->AdjustNodesRelativePositions();
    // The first entry at 50 - 5 * 100 + 50.
    EXPECT_EQ(TextOf(*pkBounded, 0).GetRelXPos(), -400);
    // A bounded wheel doesn't wrap: entry 10 is 10 * 100 after entry 0, at 600.
    EXPECT_EQ(TextOf(*pkBounded, 10).GetRelXPos(), 600);

    pkBounded->SetHeight(100);
    pkBounded->SetDirection(CGUICommonEnums::OR_VERTICAL);
    // 100 / 20 = 5 entries fit vertically.
    EXPECT_EQ(pkBounded->GetNumberOfVisibleNodes(), 5u);
    // Base 100 / 2 - 20 = 30; the centred current entry at 40.
    EXPECT_EQ(TextOf(*pkBounded, 5).GetRelYPos(), 40);
    EXPECT_EQ(TextOf(*pkBounded, 6).GetRelYPos(), 60);
}

TEST_F(GUIWheelTest, ColoursAndFontsReachTheirEntries)
{
    CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
    CTestWheel* pk = MakeWheel();
    // A global property, not a colour: the entries keep its ID and follow later changes to it.
    pk->SetEntriesColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
    pk->SetFocussedEntryColor(0xFF00FF00u);
    pk->AdjustNodesRelativePositions();
    GlobalProperty_t ae[4];
    // Each of a plain entry's four text colours holds the property ID.
    TextOf(*pk, 4).GetTextColor(ae[0], ae[1], ae[2], ae[3]);
    for (GlobalProperty_t e : ae)
        EXPECT_EQ(e, GUI_PROP_DEFAULT_PRESSED_COLOR);
    uB_UInt aui[4];
    // The focussed entry holds the literal colour in all four.
    TextOf(*pk, 5).GetTextColor(aui[0], aui[1], aui[2], aui[3]);
    for (uB_UInt ui : aui)
        EXPECT_EQ(ui, 0xFF00FF00u);
    EXPECT_EQ(pk->GetEntriesColor(), cuiPressedColor);

    // A new global value reaches the wheel and the entry's text without another layout.
    rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFF123456u);
    EXPECT_EQ(pk->GetEntriesColor(), 0xFF123456u);
    EXPECT_EQ(TextOf(*pk, 4).GetTextColorStandard(), 0xFF123456u);
}

TEST_F(GUIWheelTest, AnEmptyWheelLogsAndIgnoresInput)
{
    CTraceCapture kTrace;
    CTestWheel* pk = MakeWheel();
    // Unlike deleting entries one by one, DeleteAllEntries leaves no placeholder: zero entries and
    // an empty current value.
    pk->DeleteAllEntries();
    pk->AdjustNodesRelativePositions();
    // Laying out without a current entry writes this trace once.
    EXPECT_EQ(kTrace.Count("CGUIWheel::AdjustNodesRelativePositionsCyclic() No valid current entry!"), 1u);
    m_pkTimer->m_uiNow = 1000;
    // A drag, a tap and an animated scroll on the empty wheel start nothing.
    Drag(150, 120, 4, 30, 0, 20, 0);
    ClickAt(250, 120);
    pk->ScrollToAnimated(0u);
    EXPECT_FALSE(Timer().IsAnimating(pk));
    EXPECT_EQ(pk->GetNumberOfEntries(), 0u);
    EXPECT_EQ(Utf8(pk->GetCurrentValue()), "");
}

TEST_F(GUIWheelTest, ScrollToJumpsAndCentres)
{
    CTestWheel* pk = MakeWheel();
    // Moves the strip off centre by setting the scroll position to 12.
    pk->SetCurrentScrollPosForCurrentDirection(12);
    pk->ScrollTo(uB_String("unknown"));
    EXPECT_EQ(pk->GetCurrentIndex(), 5u) << "an unknown text only re-centres";
    // Centring sets the scroll position back to 50, the base point.
    EXPECT_EQ(pk->GetCurrentScrollPosForCurrentDirection(), 50);
    pk->ScrollTo(8u);
    EXPECT_EQ(Utf8(pk->GetCurrentValue()), "-6");
    // The wheel has 11 entries, 0 to 10, so 11 and 12 are ignored.
    pk->ScrollTo(11u);
    EXPECT_EQ(pk->GetCurrentIndex(), 8u) << "the index N selects nothing";
    pk->ScrollTo(12u);
    EXPECT_EQ(pk->GetCurrentIndex(), 8u);
}

TEST_F(GUIWheelTest, AnimatedScrollsTakeTheShortWayAndLandExactly)
{
    CTestWheel* pk = new CTestWheel(&Root(), 0, 100, 300, 40, ID(5));
    pk->SetMinValue(0);
    pk->SetMaxValue(9);
    pk->SetStepSize(1);
    pk->AdaptWheel();
    // 0 to 9 by 1 gives "9" to "0"; entry 1, "8", is current.
    pk->ScrollTo(1u);
    m_pkTimer->m_uiNow = 1000;
    CLoggingObserver kValues(m_akLog, "values");
    pk->AddValueObserver(&kValues);
    // Entry 9 is two places back across entry 0 but eight forward, so the animation goes back.
    pk->ScrollToAnimated(9u);
    EXPECT_TRUE(Timer().IsAnimating(pk));
    const float vStart = pk->Position();
    // Steps come every 50 ms of clock.
    Tick(49);
    EXPECT_EQ(pk->Position(), vStart) << "no step before 50 ms";
    Tick(1);
    EXPECT_GT(pk->Position(), vStart) << "backwards over entry 0 means larger positions";
    RunOut(*pk);
    EXPECT_EQ(m_pkTimer->m_uiNow, 1000u + 1550u) << "the first 50 ms step after 1500 ms ends it";
    EXPECT_EQ(pk->GetCurrentIndex(), 9u);
    EXPECT_EQ(pk->GetCurrentScrollPosForCurrentDirection(), 50) << "exactly centred";
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 9 from 5", "values value 0 from 5"}))
        << "entries 0 (\"9\") and 9 (\"0\"), each heard once";
    pk->RemoveValueObserver(&kValues);

    pk->ScrollToAnimated(uB_String("nothing"));
    RunOut(*pk);
    EXPECT_EQ(pk->GetCurrentIndex(), 0u) << "an unknown text goes to entry 0";
}

TEST_F(GUIWheelTest, FlicksRunOnThenSnap)
{
    // Current "0" (index 5) centred at position 550; a drag of 200 to the right brings "4" (index 3) to 750.
    struct Case
    {
        const char* pcName;
        uB_UInt uiReleaseDelay;
        std::string kFinal;
    };
    const Case akCases[] = {
        // 2000 px/s: on by 562.5 to 1312.5, index 8 of the next cycle.
        {"released with the last step", 0, "-6"},
        // 200 px in 199 ms: on by 282.7 to 1032.7.
        {"released 99 ms later", 99, "10"},
        {"released 100 ms later snaps in place", 100, "4"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTestWheel* pk = MakeWheel();
        m_pkTimer->m_uiNow = 10000;
        // Four 50 px moves 25 ms apart, 200 px in 100 ms, then the release after the case's delay.
        Drag(100, 120, 4, 50, 0, 25, k.uiReleaseDelay);
        ASSERT_TRUE(Timer().IsAnimating(pk));
        const uB_UInt uiStart = m_pkTimer->m_uiNow;
        // 550 + 200, where the drag leaves the strip.
        const float vFrom = 750;
        Tick(500);
        CGUIEasing kEasing;
        // The target puts the final entry at offset 50, centred; "-6" lies in the next cycle.
        const float vTarget = pk->IndexCycleOffsetToPixel(static_cast<int>(pk->SearchEntry(uB_String(k.kFinal.c_str()))),
                                                          k.kFinal == "-6" ? 1 : 0, 50);
        // For "-6" the reported position has wrapped back by one cycle, 11 * 100 = 1100, within
        // 500 ms; the expected value eases from 750 to the target over 1500 ms.
        EXPECT_NEAR(pk->Position() + (k.kFinal == "-6" ? 1100 : 0),
                    kEasing(CGUIEasing::EASE_OUT_EXPO, 500, vFrom, vTarget - vFrom, 1500), 0.01)
            << "the normal easing over 1500 ms";
        Tick(1000);
        EXPECT_TRUE(Timer().IsAnimating(pk));
        // 1500 ms have passed; the next 50 ms step ends the animation at 1550.
        Tick(50);
        EXPECT_FALSE(Timer().IsAnimating(pk));
        EXPECT_EQ(m_pkTimer->m_uiNow - uiStart, 1550u);
        EXPECT_EQ(Utf8(pk->GetCurrentValue()), k.kFinal);
        EXPECT_EQ(pk->GetCurrentScrollPosForCurrentDirection(), 50);
        delete pk;
    }
}

TEST_F(GUIWheelTest, AReleaseInThePressMillisecondIsNoFlick)
{
    CTestWheel* pk = MakeWheel();
    m_pkTimer->m_uiNow = 10000;
    // One 60 px move and the release in the press millisecond: no time passes, so no speed is
    // taken and the wheel only snaps.
    Drag(100, 120, 1, 60, 0, 0, 0);
    RunOut(*pk);
    // 550 + 60 = 610: index 4 ("2") at offset 10, snapped in place.
    EXPECT_EQ(Utf8(pk->GetCurrentValue()), "2");
}

TEST_F(GUIWheelTest, ABoundedWheelReboundsFromItsEnds)
{
    struct Case
    {
        const char* pcName;
        int iStartIndex;
        int iStepX;
        uB_UInt uiStepMs;
        uB_UInt uiFinal;
    };
    // A drag of 200 px from either end leaves the wheel 200 px inside; the flick runs on by
    // 0.28125 of its speed. One cycle is 1100 px.
    const Case akCases[] = {
        // 200 px in 20 ms: on by 2812.5, two cycles past the end.
        {"far beyond the first entry", 10, 50, 5, 0},
        {"far beyond the last entry", 0, -50, 5, 10},
        // 200 px in 40 ms: on by 1406.25, to 1656.25 (cycle 1) and to -556.25 (cycle -1).
        {"one cycle beyond the first entry", 10, 50, 10, 0},
        {"one cycle beyond the last entry", 0, -50, 10, 10},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTestWheel* pk = MakeWheel(false);
        pk->SetBackEasing(CGUIEasing::EASE_OUT_BACK);  // overshoots, so that the strip passes the end
        pk->ScrollTo(static_cast<uB_UInt>(k.iStartIndex));
        m_pkTimer->m_uiNow = 10000;
        Drag(150, 120, 4, k.iStepX, 0, k.uiStepMs, 0);
        ASSERT_TRUE(Timer().IsAnimating(pk));
        bool bBeyond = false;
        uB_UInt uiTime = 0;
        // Watches every 10 ms step, for 2 s at most, for the strip passing an end.
        while (Timer().IsAnimating(pk) && uiTime < 2000)
        {
            const uB_UInt uiBefore = pk->GetCurrentIndex();
            Tick(10);
            uiTime += 10;
            // Beyond an end the additional space is one entry, 100 px, signed by the drag's
            // direction, and the current entry does not change within the step.
            if (pk->GetAdditionalSpace() != 0)
            {
                bBeyond = true;
                EXPECT_EQ(pk->GetAdditionalSpace(), k.iStepX > 0 ? 100 : -100);
                EXPECT_EQ(pk->GetCurrentIndex(), uiBefore) << "the current entry stays beyond the end";
                // The first entry's place: base 50, less 100 for each entry before the current
                // one, plus the additional space and the scroll position.
                const float vFirst = 50 - 100.0f * static_cast<float>(pk->GetCurrentIndex()) +
                                     pk->GetAdditionalSpace() + pk->GetCurrentScrollPosForCurrentDirection();
                EXPECT_EQ(TextOf(*pk, 0).GetRelXPos(), vFirst) << "all entries shifted by one entry";
            }
        }
        EXPECT_TRUE(bBeyond);
        EXPECT_EQ(uiTime, 800u) << "the back duration, 750 ms, ends at the next 50 ms step";
        // Drags to the right end at entry 0 and drags to the left at entry 10, however far the
        // flick ran past the end.
        EXPECT_EQ(pk->GetCurrentIndex(), k.uiFinal);
        EXPECT_EQ(pk->GetCurrentScrollPosForCurrentDirection(), 50) << "centred";
        EXPECT_EQ(pk->GetAdditionalSpace(), 0);
        delete pk;
    }
}

TEST_F(GUIWheelTest, APressStopsAnAnimationAndATapCentresTheTappedEntry)
{
    CTestWheel* pk = MakeWheel();
    m_pkTimer->m_uiNow = 10000;
    pk->ScrollToAnimated(0u);
    Tick(100);
    const float vAt = pk->Position();
    // The press at x 250 stops the animation where it is.
    Mouse(ET_LBUTTONDOWN, 250, 120);
    EXPECT_FALSE(Timer().IsAnimating(pk));
    Tick(100);
    EXPECT_EQ(pk->Position(), vAt) << "stopped where it was";
    Mouse(ET_LBUTTONUP, 250, 120);
    // A release without a move is a tap and starts an animation.
    ASSERT_TRUE(Timer().IsAnimating(pk));
    const uB_UInt uiTapped = [&] {
        int i, c;
        float o;
        // The tapped pixel is the strip position plus the centre 150 minus the tap at 250, so 100
        // px along the strip.
        pk->PixelToIndexCycleOffset(vAt + 150 - 250, i, c, o);
        return static_cast<uB_UInt>(i);
    }();
    RunOut(*pk);
    EXPECT_EQ(pk->GetCurrentIndex(), uiTapped);
    EXPECT_EQ(pk->GetCurrentScrollPosForCurrentDirection(), 50);

    // From rest, a tap one entry right of the centre brings the next entry.
    m_pkTimer->m_uiNow += 5000;
    ClickAt(250, 120);
    RunOut(*pk);
    // From rest, 100 px right of the centre is the next entry; % 11 wraps past the last.
    EXPECT_EQ(pk->GetCurrentIndex(), (uiTapped + 1) % 11);
}

// Return and Space click the focussed wheel without a pointer position: it taps no entry and the
// current entry stays; a tap of the pointer still brings the entry under it.
TEST_F(GUIWheelTest, ReturnAndSpaceKeepTheCurrentEntry)
{
    CTestWheel* pk = MakeWheel();
    pk->SetFocussable(true);
    // Keys reach only the focussed wheel.
    ASSERT_TRUE(pk->RequestFocus());
    m_pkTimer->m_uiNow = 10000;
    const uB_UInt uiCurrent = pk->GetCurrentIndex();
    for (GUIKeyIdentifier_t eKey : {GK_ACTION, GK_SPACE})
    {
        Key(ET_KEYDOWN, eKey);
        Key(ET_KEYUP, eKey);
        RunOut(*pk);
        EXPECT_EQ(pk->GetCurrentIndex(), uiCurrent) << "key " << eKey;
    }
    ClickAt(250, 120);
    RunOut(*pk);
    EXPECT_EQ(pk->GetCurrentIndex(), (uiCurrent + 1) % 11) << "a tap right of the centre";
}

TEST_F(GUIWheelTest, SetValueIsIgnoredWhileDraggedAndAnimatedWhenAsked)
{
    CTestWheel* pk = MakeWheel();
    m_pkTimer->m_uiNow = 10000;
    // A press at the centre makes the wheel the dragged object.
    Mouse(ET_LBUTTONDOWN, 150, 120);
    ASSERT_EQ(Handler().GetDraggedObject(), pk);
    // The value is a range value, not an index: 8 picks entry "8". While dragged it returns true
    // and is ignored.
    EXPECT_TRUE(pk->SetValue(CGUIValue(8)));
    EXPECT_EQ(Utf8(pk->GetCurrentValue()), "0");
    Mouse(ET_LBUTTONUP, 150, 120);
    RunOut(*pk);

    EXPECT_TRUE(pk->SetValue(CGUIValue(8)));
    EXPECT_EQ(Utf8(pk->GetCurrentValue()), "8") << "at once";

    // With animated update, SetValue starts an animation and the current value changes only as it
    // runs.
    pk->SetAnimatedUpdate(true);
    EXPECT_TRUE(pk->SetValue(CGUIValue(-4)));
    EXPECT_EQ(Utf8(pk->GetCurrentValue()), "8");
    EXPECT_TRUE(Timer().IsAnimating(pk));
    RunOut(*pk);
    EXPECT_EQ(Utf8(pk->GetCurrentValue()), "-4");
}

// ---------------------------------------------------------------------------------------------
// Streams

TEST_F(GUIWheelTest, RoundTripsThroughTheFactoryInEveryFormat)
{
    // Fonts 1 to 4 are registered so the streamed font IDs refer to known resources.
    for (int i = 1; i <= 4; ++i)
        Resources().RegisterFontResource(uB_String(("f" + std::to_string(i) + ".ttf").c_str()),
                                         static_cast<FontResource_t>(i), 12, CFntWrap::FNT_NORMAL, false);
    CTestWheel kWheel(nullptr, 0, 100, 300, 40, ID(5));
    kWheel.SetMinValue(1);
    kWheel.SetMaxValue(9);
    kWheel.SetStepSize(2);
    // Two digits filled with "0", prefix "<" and postfix ">": 1 to 9 by 2 reads back as "<09>" to
    // "<01>".
    kWheel.Pad(2, "0", "<", ">");
    kWheel.SetCyclic(false);
    kWheel.SetAnimatedUpdate(true);
    kWheel.SetEntriesFont(static_cast<FontResource_t>(2));
    kWheel.SetFocussedEntryFont(static_cast<FontResource_t>(3));
    kWheel.SetEntriesColor(GUI_PROP_DEFAULT_COLOR);
    kWheel.SetFocussedEntryColor(0xFF112233u);
    kWheel.SetDefaultNodeSize(50, 30);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kWheel);
        CGUIWheel* pk = dynamic_cast<CGUIWheel*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(Entries(*pk), std::vector<std::string>({"<09>", "<07>", "<05>", "<03>", "<01>"}));
        EXPECT_FALSE(pk->IsCyclic());
        EXPECT_TRUE(pk->GetAnimatedUpdate());
        EXPECT_EQ(pk->GetEntriesFont(), static_cast<FontResource_t>(2));
        EXPECT_EQ(pk->GetFocussedEntryFont(), static_cast<FontResource_t>(3));
        // The entries' colour stays a property reference and is not turned into its value.
        EXPECT_EQ(pk->GetColorProperty(CGUIWheel::INDEX_COLOR_ENTRY).eType, CT_PROPERTY);
        EXPECT_EQ(pk->GetFocussedEntryColor(), 0xFF112233u);
        // Horizontal, so the entry width 50 is the size in the current direction.
        EXPECT_EQ(pk->GetDefaultNodeSizeCurrentDirection(), 50);
        EXPECT_EQ(pk->GetWidth(), 300);
    }
}

// A wheel record of the version as older writers left it: vertical, range 1 to 4, focussed value "3".
void WriteWheelRecord(CGUIStreamWriter& rkWriter, int iVersion, CGUIObject& kObject, int iDigits = 2,
                      float vEntryWidth = 80)
{
    // Version gates: 1 adds the wheel fields, 2 the padding, 3 an inner comment tag; 4 renames the
    // direction field to Orientation; 5 adds the nine-patch; 6 writes colours as colour values
    // instead of hex; 7 adds AnimatedUpdate.
    rkWriter.WriteCommentTag("GUIWheel");
    rkWriter.WriteInt(GUI_WHEEL, "ControlClassID");
    rkWriter.WriteInt(iVersion, "ClassVersion");
    kObject.WriteToStream(false);
    if (iVersion >= 3)
        rkWriter.WriteCommentTag("GUIWheel");
    if (iVersion >= 1)
    {
        rkWriter.WriteImageID(Img(2), "BackgroundImageID");
        if (iVersion >= 5)
            CGUINinePatch(1, 2, 3, 4).WriteToStream();
        rkWriter.WriteUInt(1, iVersion <= 3 ? "WheelDirection" : "Orientation");
        rkWriter.WriteInt(CGUIEasing::EASE_LINEAR, "EasingType");
        rkWriter.WriteInt(0, "EasingDuration");
        if (iVersion >= 7)
            rkWriter.WriteBool(true, "AnimatedUpdate");
        rkWriter.WriteFontID(static_cast<FontResource_t>(1), "EntriesFontID");
        ColorValue_t kColor;
        kColor.uiColor = 0xFFAA0000u;
        if (iVersion >= 6)
            rkWriter.WriteColor(kColor, "EntriesFontColor");
        else
            rkWriter.WriteHex(0xFFAA0000u, "EntriesFontColor");
        rkWriter.WriteFontID(static_cast<FontResource_t>(4), "FocussedEntryFontID");
        if (iVersion >= 6)
            rkWriter.WriteColor(kColor, "FocussedEntryFontColor");
        else
            rkWriter.WriteHex(0xFFAA0000u, "FocussedEntryFontColor");
        rkWriter.WriteFloat(vEntryWidth, "EntryWidth");
        // Height 0, which the reader replaces with 1.
        rkWriter.WriteFloat(0, "EntryHeight");
        // The focussed value "3" is an entry only while the entries are unpadded.
        rkWriter.WriteString(uB_String("3"), "FocussedValue");
        rkWriter.WriteBool(true, "Cyclic");
        rkWriter.WriteBool(true, "UseRange");
        rkWriter.WriteInt(1, "MinValue");
        rkWriter.WriteInt(4, "MaxValue");
        rkWriter.WriteInt(1, "StepSize");
        if (iVersion >= 2)
        {
            rkWriter.WriteInt(iDigits, "MinimalNumberOfDigits");
            rkWriter.WriteString(uB_String("0"), "FillUpString");
            rkWriter.WriteString(uB_String(""), "PrefixString");
            rkWriter.WriteString(uB_String(""), "PostfixString");
            rkWriter.WriteBool(false, "FillUpFromBeginOfText");
        }
    }
    if (iVersion >= 3)
        rkWriter.WriteCommentTag("/GUIWheel");
    rkWriter.WriteCommentTag("/GUIWheel");
}

TEST_F(GUIWheelTest, OlderRecordsAndBalancedRequests)
{
    for (int i = 1; i <= 4; ++i)
        Resources().RegisterFontResource(uB_String(("f" + std::to_string(i) + ".ttf").c_str()),
                                         static_cast<FontResource_t>(i), 12, CFntWrap::FNT_NORMAL, false);
    CGUIObject kObject(nullptr, 0, 100, 300, 40, ID(5));
    for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[1]})
        for (int iVersion = 0; iVersion <= 7; ++iVersion)
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) { WriteWheelRecord(rkWriter, iVersion, kObject); });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIWheel* pk = dynamic_cast<CGUIWheel*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            // Version 0 holds no wheel fields: the default range with "0" current.
            if (iVersion == 0)
            {
                EXPECT_EQ(Entries(*pk), akDefaultRange);
                EXPECT_EQ(Utf8(pk->GetCurrentValue()), "0");
                continue;
            }
            const std::vector<std::string> akPadded = {"04", "03", "02", "01"};
            EXPECT_EQ(Entries(*pk), iVersion >= 2 ? akPadded : std::vector<std::string>({"4", "3", "2", "1"}));
            EXPECT_EQ(pk->GetDirection(), CGUICommonEnums::OR_VERTICAL);
            EXPECT_EQ(pk->GetDefaultNodeSizeCurrentDirection(), 1) << "a height of 0 is stored as 1";
            EXPECT_EQ(pk->GetAnimatedUpdate(), iVersion >= 7);
            EXPECT_EQ(pk->GetEntriesColor(), 0xFFAA0000u);
            EXPECT_EQ(pk->GetNinePatch().GetRight(), iVersion >= 5 ? 4u : 0u);
            EXPECT_EQ(Utf8(pk->GetCurrentValue()), iVersion >= 2 ? "04" : "3")
                << "the padded range has no entry \"3\"";

            // Read again into the same wheel: every request is matched by a release.
            const int iBefore1 = Resources().GetFontRequestCount(static_cast<FontResource_t>(1));
            const int iBefore4 = Resources().GetFontRequestCount(static_cast<FontResource_t>(4));
            const int iBeforeImg = Requests(2);
            // Reads the same bytes again into the existing wheel, taking the outer tag and the
            // class ID that the factory read the first time.
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader& rkReader) {
                rkReader.DeleteCommentTag("GUIWheel");
                rkReader.ReadInt("ControlClassID");
                pk->ReadFromStream();
                rkReader.DeleteCommentTag("/GUIWheel");
            });
            EXPECT_EQ(Resources().GetFontRequestCount(static_cast<FontResource_t>(1)), iBefore1);
            EXPECT_EQ(Resources().GetFontRequestCount(static_cast<FontResource_t>(4)), iBefore4);
            EXPECT_EQ(Requests(2), iBeforeImg);

            // A duration of 0 ends an animation at its target on the first step.
            m_pkTimer->m_uiNow = 50000;
            // EasingDuration 0 from the record: the first 50 ms step lands on entry 2.
            pk->ScrollToAnimated(2u);
            Tick(50);
            EXPECT_FALSE(Timer().IsAnimating(pk));
            EXPECT_EQ(pk->GetCurrentIndex(), 2u);
        }
    // Version 8 is beyond the newest the reader accepts, so ReadFromStream throws.
    const std::string kTooNew =
        Record(Xml(), [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(8, "ClassVersion"); });
    CGUIWheel kWheel;
    EXPECT_THROW(StreamIn(Xml(), kTooNew, [&](CGUIStreamReader&) { kWheel.ReadFromStream(); }),
                 CGUIStreamingException);
}

TEST_F(GUIWheelTest, ExtremeStreamedSizesAndPaddingAreBounded)
{
    CGUIObject kObject(nullptr, 0, 100, 300, 40, ID(5));
    CTraceCapture kTrace;
    // Binary: its floats keep every bit.
    const StreamFormat kBinary = BinaryStreamFormats()[0];
    const std::string kBytes = Record(kBinary, [&](CGUIStreamWriter& rkWriter) {
        // A billion minimal digits and an entry width of 1e-30.
        WriteWheelRecord(rkWriter, 7, kObject, 1000000000, 1e-30f);
    });
    std::unique_ptr<CGUIObject> pkRead = Load(kBinary, kBytes);
    CGUIWheel* pk = dynamic_cast<CGUIWheel*>(pkRead.get());
    ASSERT_NE(pk, nullptr);
    // The digit count is cut to 64, with a trace.
    EXPECT_EQ(kTrace.Count("MinimalNumberOfDigits 1000000000 limited to 64"), 1u);
    ASSERT_EQ(pk->GetNumberOfEntries(), 4u);
    EXPECT_EQ(pk->GetCurrentValue().GetLength(), 64u) << "padded to the limit";
    // Vertical: 40 / 1 entries of height 1 (the height 0 was replaced); the width 1e-30 is kept.
    EXPECT_EQ(pk->GetNumberOfVisibleNodes(), 40u);
    pk->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    EXPECT_EQ(pk->GetNumberOfVisibleNodes(), 0xFFFFFFFFu) << "300 / 1e-30 saturates";
    int iIndex = -9, iCycle = -9;
    float vOffset = -9;
    // Even 1e38 yields the index of one of the four entries.
    pk->PixelToIndexCycleOffset(1e38f, iIndex, iCycle, vOffset);
    EXPECT_GE(iIndex, 0);
    EXPECT_LT(iIndex, 4);
}

}  // namespace
