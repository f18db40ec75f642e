// The abstract bar: step grid and limits, change reports to observers, the data pool and the screen, page keys, the animated walk and the stream part.
#include "ValueBarTestSupport.h"

#include "Control/GUIAbstractBar.h"
#include "Control/GUIRangeSlider.h"
#include "Control/GUISegmentBar.h"
#include "Control/GUISlider.h"

namespace
{
// Logs each change and, when asked, claims to have invalidated what it needs.
class CProbeBar : public CGUIAbstractBar
{
public:
    CProbeBar(CGUICompositeObject* pkParent, std::vector<std::string>& rkLog, bool bHandles)
        : CGUIAbstractBar(pkParent, 20, 20, 100, 20, ID(7)), m_rkLog(rkLog), m_bHandles(bHandles)
    {
    }
    uB_Bool OnValueChange() override
    {
        m_rkLog.push_back("change to " + std::to_string(m_kRange.GetValue()));
        return m_bHandles;
    }

private:
    std::vector<std::string>& m_rkLog;
    bool m_bHandles;
};

class GUIAbstractBarTest : public CValueBarFixture
{
};

// Range 0 to 10 with step 3 puts the grid at 0, 3, 6 and 9. A value is clamped to the limits and
// then rounded down onto the grid, so 25 becomes 9 and 10 becomes 9. With extremes valid, the
// maximum 10 is kept as set, but 8 inside the range still rounds to 6.
TEST_F(GUIAbstractBarTest, ValuesStayOnTheStepGridWithinTheLimits)
{
    struct Case
    {
        const char* pcName;
        bool bExtremes;
        int iSet;
        int iExpected;
    };
    const Case akCases[] = {
        {"on the grid", false, 6, 6},      {"between steps rounds down", false, 8, 6},
        {"the maximum off the grid", false, 10, 9}, {"above the maximum", false, 25, 9},
        {"below the minimum", false, -4, 0},     {"the maximum kept when extremes are valid", true, 10, 10},
        {"inside still rounded with extremes valid", true, 8, 6},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // A fresh bar for each case, so no range, step or flag is carried over from the case
        // before.
        CGUIAbstractBar kBar(&Root(), 0, 0, 100, 20, ID(7));
        kBar.SetRange(0, 10);
        kBar.SetStepSize(3);
        kBar.SetMaximumLevelIsAlwaysValid(k.bExtremes);
        // SetValue returns true in every case, also when the value it keeps differs from the one
        // passed.
        EXPECT_TRUE(kBar.SetValue(CGUIValue(k.iSet)));
        EXPECT_EQ(kBar.GetRange().GetValue(), k.iExpected);
    }
}

TEST_F(GUIAbstractBarTest, StepsThatWouldLeaveTheRangeAreRefusedAndNeverReportedTaken)
{
    CGUIAbstractBar kBar(&Root(), 0, 0, 100, 20, ID(7));
    kBar.SetRange(0, 10);
    kBar.SetStepSize(3);
    kBar.SetValue(CGUIValue(6));
    // Increase and Decrease return false each time here: whether the value moves (6 to 9, then 9
    // to 6) or stays (9 plus 3 = 12 lies past 10).
    EXPECT_FALSE(kBar.Increase());
    EXPECT_EQ(kBar.GetRange().GetValue(), 9);
    EXPECT_FALSE(kBar.Increase());
    EXPECT_EQ(kBar.GetRange().GetValue(), 9) << "12 lies beyond the maximum";
    EXPECT_FALSE(kBar.Decrease());
    EXPECT_EQ(kBar.GetRange().GetValue(), 6);
}

TEST_F(GUIAbstractBarTest, AChangeIsReportedOnceToTheBarTheObserversAndTheScreen)
{
    CLoggingObserver kValues(m_akLog, "values");
    struct Case
    {
        const char* pcName;
        bool bHandles;
        bool bInvalidates;
    };
    // The two cases differ only in what OnValueChange returns. The expected invalidation is the
    // opposite of that return value.
    for (const Case& k : {Case{"whole-object invalidation", false, true}, Case{"the bar redraws itself", true, false}})
    {
        SCOPED_TRACE(k.pcName);
        CProbeBar* pkBar = new CProbeBar(&Root(), m_akLog, k.bHandles);
        pkBar->SetRange(0, 10);
        pkBar->AddValueObserver(&kValues);
        // Clears the rectangles and log entries left from building the bar and setting its range,
        // so the checks below see only what SetValue causes.
        Invalidated();
        TakeLog();

        pkBar->SetValue(CGUIValue(4));
        // The bar's own OnValueChange is logged before the observer; "from 7" is the ID given in
        // the CProbeBar constructor.
        EXPECT_EQ(TakeLog(), std::vector<std::string>({"change to 4", "values value 4 from 7"}));
        EXPECT_EQ(Invalidated() > 0, k.bInvalidates);

        // Setting the same value and the same range again must log nothing and invalidate nothing.
        pkBar->SetValue(CGUIValue(4));
        pkBar->SetRange(0, 10);
        EXPECT_EQ(TakeLog(), std::vector<std::string>()) << "nothing changed";
        EXPECT_EQ(Invalidated(), 0u);

        // Lowering the maximum to 3 clamps the current 4 to 3. That is reported at once through
        // both paths, with no SetValue call.
        pkBar->SetMaxValue(3);
        EXPECT_EQ(TakeLog(), std::vector<std::string>({"change to 3", "values value 3 from 7"}))
            << "a value the range moved is reported at once";
        // The observer lives outside the loop, so it is detached before the bar it listens to is
        // deleted.
        pkBar->RemoveValueObserver(&kValues);
        delete pkBar;
    }
}

TEST_F(GUIAbstractBarTest, ACopyHasNoPendingChange)
{
    CGUIAbstractBar kSource(&Root(), 0, 0, 100, 20, ID(7));
    kSource.SetRange(0, 50);
    kSource.SetValue(CGUIValue(20));
    kSource.SetAnimationSpeed(4);
    kSource.SetAnimationInterval(70);
    // The copy keeps the range, value and animation settings of its source. Setting the value it
    // already holds logs nothing, so no change is left pending to be reported.
    CGUIAbstractBar kCopy(kSource);
    CLoggingObserver kValues(m_akLog, "values");
    kCopy.AddValueObserver(&kValues);
    kCopy.SetValue(CGUIValue(20));
    EXPECT_EQ(TakeLog(), std::vector<std::string>());
    EXPECT_EQ(kCopy.GetRange().GetMaxValue(), 50);
    EXPECT_EQ(kCopy.GetAnimationSpeed(), 4u);
    EXPECT_EQ(kCopy.GetAnimationInterval(), 70u);

    CGUIAbstractBar kAssigned(&Root(), 0, 0, 100, 20, ID(8));
    kAssigned = kSource;
    // Observed only after the assignment: an object's assignment lets go of its value connector.
    kAssigned.AddValueObserver(&kValues);
    kAssigned.SetValue(CGUIValue(20));
    EXPECT_EQ(TakeLog(), std::vector<std::string>());
    // kValues is destroyed before kCopy, so both bars drop their pointer to it here.
    kCopy.RemoveValueObserver(&kValues);
    kAssigned.RemoveValueObserver(&kValues);
}

TEST_F(GUIAbstractBarTest, TheBoundEntryHearsTheValueAndSetsItBack)
{
    CGUIAbstractBar* pkBar = new CGUIAbstractBar(&Root(), 0, 0, 100, 20, ID(7));
    pkBar->SetRange(0, 100);
    CGUIDataPool::Register(DP(1), pkBar);
    // Flushes the registration before the checks. Otherwise its queued notification would mix with
    // the ones below.
    CGUIDataPool::ProcessNotifications();

    pkBar->SetValue(CGUIValue(42));
    // Bar to pool takes effect at once. Pool to bar below takes effect only after
    // ProcessNotifications.
    EXPECT_EQ(PoolInt(1), 42);
    CGUIDataPool::Set(DP(1), CGUIValue(17));
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(pkBar->GetRange().GetValue(), 17);
}

TEST_F(GUIAbstractBarTest, PageKeysStepTheFocussedBarAndReachItsParent)
{
    CProbeLog kProbes;
    TProbe<CGUICompositeObject>* pkParent =
        new TProbe<CGUICompositeObject>(kProbes, "parent", &Root(), 0, 0, 300, 200, ID(2));
    CGUIAbstractBar* pkBar = new CGUIAbstractBar(pkParent, 10, 10, 100, 20, ID(7));
    pkBar->SetRange(0, 100);
    pkBar->SetStepSize(5);
    ASSERT_TRUE(pkBar->RequestFocus());
    // Discards what focussing logged, so only the key handling is counted.
    kProbes.Take();

    Key(ET_KEYDOWN, GK_PAGEUP);
    Key(ET_KEYDOWN, GK_PAGEUP);
    // Step 5 from 0: two page-ups give 10, and one page-down gives 5.
    EXPECT_EQ(pkBar->GetRange().GetValue(), 10);
    Key(ET_KEYDOWN, GK_PAGEDOWN);
    EXPECT_EQ(pkBar->GetRange().GetValue(), 5);
    const std::vector<std::string> akParent = kProbes.Take();
    // Every page key also reaches the parent as an Increase or Decrease call, once per key press.
    EXPECT_EQ(std::count(akParent.begin(), akParent.end(), "parent.Increase"), 2);
    EXPECT_EQ(std::count(akParent.begin(), akParent.end(), "parent.Decrease"), 1);
    // The probe logs into kProbes while the focussed bar goes: delete it before the log does.
    delete pkParent;
}

TEST_F(GUIAbstractBarTest, TheAnimatedWalkStepsEvery30MillisecondsAndLandsOnTheTarget)
{
    struct Case
    {
        const char* pcName;
        unsigned uiSpeed;
        unsigned uiStep;
        int iTarget;
        std::vector<int> aiWalk;
    };
    const Case akCases[] = {
        {"speed larger than the step", 5, 1, 14, {5, 10, 14}},
        {"step larger than the speed; the last tick finds the target reached", 1, 5, 20, {5, 10, 15, 20, 20}},
        {"downwards", 3, 1, -7, {-3, -6, -7}},
        {"a target off the grid is rounded first", 1, 5, 13, {5, 10, 10}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIAbstractBar kBar(&Root(), 0, 0, 100, 20, ID(7));
        kBar.SetRange(-10, 100);
        kBar.SetStepSize(k.uiStep);
        kBar.SetValue(CGUIValue(0));
        kBar.SetAnimationSpeed(k.uiSpeed);
        kBar.SetAnimationInterval(500);  // not the walk's tick
        kBar.AnimateToValue(k.iTarget);
        std::vector<int> aiWalk;
        // At most 10 ticks, so an animation that never stops ends the loop instead of hanging the
        // test.
        for (int i = 0; i < 10 && kBar.IsAnimating(); ++i)
        {
            // 29 ms must leave the value unchanged, and the 30th ms must move it. This pins the
            // tick to 30 ms regardless of the 500 ms interval set above.
            Tick(29);
            EXPECT_EQ(kBar.GetRange().GetValue(), aiWalk.empty() ? 0 : aiWalk.back()) << "not yet due";
            Tick(1);
            aiWalk.push_back(kBar.GetRange().GetValue());
        }
        EXPECT_EQ(aiWalk, k.aiWalk);
        EXPECT_FALSE(kBar.IsAnimating());
    }
}

TEST_F(GUIAbstractBarTest, RetargetingKeepsOneTimerEntryAndWalksToTheNewTarget)
{
    CGUIAbstractBar kBar(&Root(), 0, 0, 100, 20, ID(7));
    kBar.SetRange(0, 100);
    kBar.SetAnimationSpeed(10);
    kBar.AnimateToValue(80);
    Tick(30);
    // Retargeting 30 ms in. If a new timer entry were added, the next step would come 30 ms after
    // this call, not 30 ms after the last step.
    kBar.AnimateToValue(25);
    Tick(15);
    EXPECT_EQ(kBar.GetRange().GetValue(), 10) << "a new registration would have restarted the countdown";
    Tick(15);
    // The next tick at 60 ms moves another 10 to 20. At 90 ms the remaining 5 is less than the
    // speed, so the walk lands on 25 and stops.
    EXPECT_EQ(kBar.GetRange().GetValue(), 20);
    Tick(30);
    EXPECT_EQ(kBar.GetRange().GetValue(), 25);
    EXPECT_FALSE(kBar.IsAnimating());
}

TEST_F(GUIAbstractBarTest, WalkingNearTheIntegerLimitsNeitherOverflowsNorWraps)
{
    CGUIAbstractBar kBar(&Root(), 0, 0, 100, 20, ID(7));
    // The full 32-bit range, with the value at its lowest end.
    kBar.SetRange(-2147483647 - 1, 2147483647);
    kBar.SetValue(CGUIValue(-2147483647 - 1));
    // The distance of 2^32 - 1 taken in 32 bits would be -1: one jump to the target.
    kBar.SetAnimationSpeed(1000000000u);
    kBar.AnimateToValue(2147483647);
    Tick(30);
    EXPECT_EQ(kBar.GetRange().GetValue(), -2147483647 - 1 + 1000000000);
    kBar.SetValue(CGUIValue(2147483647));
    // The speed 3000000000 exceeds the largest int. The first step gives 2147483647 - 3000000000 =
    // -852516353. The rest, 1294967295, is smaller than the speed, so the second tick lands on the
    // minimum.
    kBar.SetAnimationSpeed(3000000000u);
    kBar.AnimateToValue(-2147483647 - 1);
    Tick(30);
    EXPECT_EQ(kBar.GetRange().GetValue(), 2147483647 - 3000000000LL) << "one step down";
    Tick(30);
    EXPECT_EQ(kBar.GetRange().GetValue(), -2147483647 - 1) << "the rest is less than a step";
    EXPECT_FALSE(kBar.IsAnimating());
}

TEST_F(GUIAbstractBarTest, TheStreamPartRoundTripsWithoutClassID)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIAbstractBar kSource(&Root(), 11, 12, 130, 14, ID(7));
        kSource.SetBase(CGUIRange::BASE_AT_MAXIMUM);
        kSource.SetRange(-20, 80);
        kSource.SetStepSize(4);
        kSource.SetMaximumLevelIsAlwaysValid(true);
        // 80 is the maximum, and it is kept because extremes are flagged valid.
        kSource.SetValue(CGUIValue(80));
        kSource.SetAnimationSpeed(6);
        kSource.SetAnimationInterval(45);
        CGUIAbstractBar kTarget;
        CLoggingObserver kValues(m_akLog, "values");
        // The observer is attached before reading, so the TakeLog check below also shows that
        // reading itself reported no change.
        kTarget.AddValueObserver(&kValues);
        RoundTrip(kFormat, kSource, kTarget);
        const CGUIRange& rk = kTarget.GetRange();
        EXPECT_EQ(rk.GetBase(), CGUIRange::BASE_AT_MAXIMUM);
        EXPECT_EQ(rk.GetMinValue(), -20);
        EXPECT_EQ(rk.GetMaxValue(), 80);
        EXPECT_EQ(rk.GetStepSize(), 4u);
        EXPECT_TRUE(rk.GetMaximumLevelIsAlwaysValid());
        EXPECT_EQ(rk.GetValue(), 80);
        EXPECT_EQ(kTarget.GetAnimationSpeed(), 6u);
        EXPECT_EQ(kTarget.GetAnimationInterval(), 45u);
        // The rectangle holds corners: 11 + 130 = 141 and 12 + 14 = 26.
        EXPECT_EQ(kTarget.GetRelRect(), CGUIRect(11, 12, 141, 26));
        EXPECT_EQ(kTarget.GetID(), ID(7));
        kTarget.SetValue(CGUIValue(80));
        EXPECT_EQ(TakeLog(), std::vector<std::string>()) << "reading leaves no pending change";
        kTarget.RemoveValueObserver(&kValues);
    }
    CGUIAbstractBar kBar;
    // A default bar written with true, the same flag passed for the nested range in the old-record
    // test below.
    const std::string kXml = StreamOut(Xml(), [&](CGUIStreamWriter&) { kBar.WriteToStream(true); });
    EXPECT_EQ(kXml.find("ControlClassID"), std::string::npos) << "the bar has no class ID of its own";
}

TEST_F(GUIAbstractBarTest, OlderRecordsPutTheObjectPartLastAndLackLaterFields)
{
    struct Case
    {
        const char* pcName;
        int iVersion;
        unsigned uiSpeed, uiInterval;
    };
    const Case akCases[] = {{"version 3", 3, 6, 45}, {"version 2", 2, 6, 45}, {"version 1", 1, 1, 30}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            // Only versions 1 to 3 are accepted. In version 3 the object part comes first; in
            // versions 1 and 2 it comes after the range and the animation fields.
            rkWriter.WriteUInt(static_cast<uB_UInt>(k.iVersion), "ClassVersion");
            CGUIRange kRange = MakeRange(0, 60, 1, 33);
            if (k.iVersion == 3)
                WriteObjectPart(5, 6, 70, 8, 9);
            kRange.WriteToStream(false);
            // The animation fields exist from version 2 on.
            if (k.iVersion >= 2)
            {
                rkWriter.WriteInt(6, "AnimationSpeed");
                rkWriter.WriteInt(45, "AnimationInterval");
            }
            if (k.iVersion < 3)
                WriteObjectPart(5, 6, 70, 8, 9);
        });
        CGUIAbstractBar kBar;
        StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { kBar.ReadFromStream(); });
        EXPECT_EQ(kBar.GetRange().GetValue(), 33);
        // Version 1 has no animation fields, so the bar keeps speed 1 and interval 30, the values
        // it has without them.
        EXPECT_EQ(kBar.GetAnimationSpeed(), k.uiSpeed);
        EXPECT_EQ(kBar.GetAnimationInterval(), k.uiInterval);
        // Object part 5, 6 with size 70 x 8 gives corners 5, 6, 75, 14.
        EXPECT_EQ(kBar.GetRelRect(), CGUIRect(5, 6, 75, 14));
    }
    // A record with only a version below 1 or above 3 must throw a streaming exception.
    for (int iVersion : {0, 5})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteUInt(static_cast<uB_UInt>(iVersion), "ClassVersion");
        });
        CGUIAbstractBar kBar;
        EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { kBar.ReadFromStream(); }),
                     CGUIStreamingException);
    }
}
}  // namespace

// Return and Space click the focussed control without a pointer position: the bars that take their
// value from the pointer's place keep it, while a pointer click and the page keys still move it.
TEST_F(GUIAbstractBarTest, ReturnAndSpaceKeepTheValueOfTheBarsThatTakeItFromThePointer)
{
    // Sets the global slider knob size before the sliders are built, so their geometry, and so
    // where the clicks below land, is fixed.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE, 20);
    struct Case
    {
        const char* pcName;
        std::function<CGUIAbstractBar*(CGUICompositeObject*)> kMake;
        int iClickX, iClickY;  // a pointer click there sets another value
    };
    const Case akCases[] = {
        {"slider, jumping to the click",
         [](CGUICompositeObject* p) {
             // The click at 180, 60 lies inside this slider's 10 to 210 by 50 to 70 area, toward
             // its right end.
             return new CGUISlider(p, 10, 50, 200, 20, 40, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                                   CGUICommonEnums::OR_HORIZONTAL, ID(7));
         },
         180, 60},
        {"slider, scrolling towards the click",
         [](CGUICompositeObject* p) {
             CGUISlider* pk = new CGUISlider(p, 10, 50, 200, 20, 40, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                                             CGUICommonEnums::OR_HORIZONTAL, ID(7));
             pk->SetSliderMode(CGUIBaseSlider::SM_SCROLLTOCLICK);
             return pk;
         },
         180, 60},
        {"range slider",
         [](CGUICompositeObject* p) {
             // Images are set so the range slider has drawable parts. The click at 12, 55 is near
             // its left edge, away from the current values 40 and 80.
             CGUIRangeSlider* pk = new CGUIRangeSlider(p, 10, 50, 120, 10, ID(7));
             pk->SetImages(Img(1), Img(2), Img(3));
             pk->SetValue(CGUIValue(40));
             pk->SetValue2(CGUIValue(80));
             return pk;
         },
         12, 55},
        {"segment bar",
         [](CGUICompositeObject* p) {
             CGUISegmentBar* pk = new CGUISegmentBar(p, 10, 50, 110, 20, ID(7));
             pk->SetImages(Img(1), Img(2));
             pk->SetRange(0, 10);
             pk->SetValue(CGUIValue(4));
             return pk;
         },
         115, 60},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIAbstractBar* pkBar = k.kMake(&Root());
        pkBar->SetFocussable(true);
        // Drawn once before the keys and clicks, so the control has been through DoDraw with its
        // geometry refreshed.
        Draw(*pkBar);
        ASSERT_TRUE(pkBar->RequestFocus());
        const int iValue = pkBar->GetRange().GetValue();
        // Both keys are pressed and released with no pointer position. The value must not move.
        for (GUIKeyIdentifier_t eKey : {GK_ACTION, GK_SPACE})
        {
            Key(ET_KEYDOWN, eKey);
            Key(ET_KEYUP, eKey);
            EXPECT_EQ(pkBar->GetRange().GetValue(), iValue) << "key " << eKey;
        }
        Key(ET_KEYDOWN, GK_PAGEUP);
        // Page up moves the value by one step of 1.
        EXPECT_EQ(pkBar->GetRange().GetValue(), iValue + 1) << "page up";
        ClickAt(k.iClickX, k.iClickY);
        // Only checks that a pointer click moves the value away from where page up left it, not to
        // which value.
        EXPECT_NE(pkBar->GetRange().GetValue(), iValue + 1) << "a pointer click";
        delete pkBar;
        // The timer moves on 1000 ms, so the next case's first click is not taken as a double
        // click with this one.
        m_pkTimer->m_uiNow += 1000;
    }
}
