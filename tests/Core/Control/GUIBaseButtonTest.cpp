// The plain push button: labels, events through the event handler, copies, the capsule drawing and the stream record.
#include "ButtonTestSupport.h"

#include "Control/GUIBaseButton.h"
#include "GUIException.h"
#include "GUIStreamingException.h"
#include "GUIValue.h"
#include "StreamRoundTrip.h"

#include <algorithm>
#include <functional>
#include <new>

namespace
{
// Empty subclass that gives the button tests their own suite name. Root(), Invalidated(), Draw(),
// Click(), RunQueued() and the trace and log helpers used below all come from CButtonFixture.
class GUIBaseButtonTest : public CButtonFixture
{
};

// Counts the value notifications an object sends.
class CValueObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // Stores each value as UTF-8 text in arrival order and remembers the sender; the two trailing
    // unsigned arguments are ignored. The using-declaration above keeps the base class's other
    // OnNotification overloads visible instead of hiding them behind this override.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, uB_UInt, uB_UInt) override
    {
        m_akValues.push_back(Utf8(kValue.ToString()));
        m_pkLast = pkObject;
    }
    // Never cleared. The SetValue test shares one observer between two buttons, so this vector
    // gathers the values from both in turn.
    std::vector<std::string> m_akValues;
    const CGUIObject* m_pkLast = nullptr;
};

// A label whose copy cannot be allocated.
class CUncopyableText : public CGUIText
{
public:
    using CGUIText::CGUIText;
    // Throws on every copy, which drives the button's copy constructor and assignment into their
    // allocation-failure branch.
    CGUIText* Clone() const override { throw std::bad_alloc(); }
};

// Count() below matches this text exactly. It must therefore keep the button's wording character
// for character, including "text ID" here and "text-ID" in the SetLabel message.
const char* const cpcCtorInvalid = "ERROR: CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n";
const char* const cpcSetLabelInvalid = "ERROR: CGUIBaseButton::SetLabel: The given text-ID is out of range.\n";

TEST_F(GUIBaseButtonTest, ConstructorsCentreALabelBothWaysOrMakeNone)
{
    struct Case
    {
        const char* pcName;
        // Builds the button under the parent it is given, so every constructor overload goes
        // through the same checks in the loop.
        std::function<CGUIBaseButton*(CGUICompositeObject*)> kMake;
        const char* pcLabel;  // null: no label
        // True when the label is expected to come from the fixture's text table (Txt(3) gives
        // "Go", Txt(4) gives "Stop") rather than from a literal string.
        bool bTextID;
        // Only the out-of-range ID case expects the constructor's error trace.
        bool bLogsInvalid;
    };
    typedef CGUICompositeObject* P;
    // The same box as the integer overloads: x 20, y 10, width 100, height 40 gives right 120 and
    // bottom 50.
    const CGUIRect kRect(20, 10, 120, 50);
    // Three inputs produce no label: an empty string, DUMMY_TEXT and Txt(9999). Only the last of
    // these also logs.
    const Case akCases[] = {
        {"text", [](P p) { return new CGUIBaseButton(p, 20, 10, 100, 40, uB_String("OK"), CGUICommandPtr(), ID(5)); },
         "OK", false, false},
        {"text, rectangle",
         [&](P p) { return new CGUIBaseButton(p, kRect, uB_String("OK"), CGUICommandPtr(), ID(5)); }, "OK", false,
         false},
        {"empty text", [](P p) { return new CGUIBaseButton(p, 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5)); },
         nullptr, false, false},
        {"valid ID", [](P p) { return new CGUIBaseButton(p, 20, 10, 100, 40, Txt(3), CGUICommandPtr(), ID(5)); }, "Go",
         true, false},
        {"valid ID, rectangle", [&](P p) { return new CGUIBaseButton(p, kRect, Txt(4), CGUICommandPtr(), ID(5)); },
         "Stop", true, false},
        {"DUMMY_TEXT", [](P p) { return new CGUIBaseButton(p, 20, 10, 100, 40, DUMMY_TEXT, CGUICommandPtr(), ID(5)); },
         nullptr, false, false},
        {"invalid ID", [](P p) { return new CGUIBaseButton(p, 20, 10, 100, 40, Txt(9999), CGUICommandPtr(), ID(5)); },
         nullptr, false, true},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Created before the button, so it captures only what this case's constructor logs.
        CTraceCapture kTrace;
        // Deletes each case's button when its iteration ends.
        std::unique_ptr<CGUIBaseButton> pkButton(k.kMake(&Root()));
        EXPECT_EQ(kTrace.Count(cpcCtorInvalid), k.bLogsInvalid ? 1u : 0u);
        EXPECT_EQ(Utf8(pkButton->GetXMLTag()), "GUIBaseButton");
        EXPECT_FALSE(pkButton->GetCommand());
        CGUIText* pkLabel = pkButton->GetLabel();
        if (k.pcLabel == nullptr)
        {
            EXPECT_EQ(pkLabel, nullptr);
            // Without a label none of the remaining checks apply.
            continue;
        }
        ASSERT_NE(pkLabel, nullptr);
        EXPECT_EQ(Utf8(*pkLabel->GetText()), k.pcLabel);
        EXPECT_EQ(pkLabel->IsTextID(), k.bTextID);
        EXPECT_EQ(pkLabel->GetContainingObject(), pkButton.get());
        // Labels made by a constructor are centred both ways and single-line, unlike the
        // left-and-top label that SetLabel creates.
        EXPECT_EQ(pkLabel->GetHorAlign(), CGUIText::H_CENTERED);
        EXPECT_EQ(pkLabel->GetVerAlign(), CGUIText::V_CENTERED);
        EXPECT_TRUE(pkLabel->IsTextSingleLine());
    }
}

TEST_F(GUIBaseButtonTest, SetLabelCreatesWithDefaultAlignmentAndInvalidatesOnlyOnChange)
{
    CGUIBaseButton kButton(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
    // Reading Invalidated() here discards the count left by construction. The checks below rely on
    // each read covering only what happened since the previous read.
    Invalidated();
    kButton.SetLabel(uB_String("Hi"));
    ASSERT_NE(kButton.GetLabel(), nullptr);
    // A label that SetLabel creates keeps the text's default alignment of left and top; the
    // centring seen after construction is not applied.
    EXPECT_EQ(kButton.GetLabel()->GetHorAlign(), CGUIText::H_LEFT);
    EXPECT_EQ(kButton.GetLabel()->GetVerAlign(), CGUIText::V_TOP);
    EXPECT_EQ(kButton.GetLabel()->GetContainingObject(), &kButton);
    EXPECT_GT(Invalidated(), 0u);

    // Kept so later checks can prove the same CGUIText object is reused rather than replaced.
    CGUIText* pkLabel = kButton.GetLabel();
    kButton.SetLabel(uB_String("Hi"));
    EXPECT_EQ(Invalidated(), 0u) << "an equal text changes nothing";
    kButton.SetLabel(uB_String("Ho"));
    EXPECT_EQ(kButton.GetLabel(), pkLabel) << "the label is changed, not replaced";
    EXPECT_EQ(Utf8(*pkLabel->GetText()), "Ho");
    EXPECT_GT(Invalidated(), 0u);

    // Switches the existing label from a literal string to a text ID; Txt(4) resolves to "Stop".
    kButton.SetLabel(Txt(4));
    EXPECT_EQ(Utf8(*pkLabel->GetText()), "Stop");
    EXPECT_GT(Invalidated(), 0u);
    kButton.SetLabel(Txt(4));
    EXPECT_EQ(Invalidated(), 0u) << "an equal ID changes nothing";

    CTraceCapture kTrace;
    kButton.SetLabel(Txt(9999));
    EXPECT_EQ(kTrace.Count(cpcSetLabelInvalid), 1u);
    // The out-of-range ID is logged once, yet it is still stored in the label and still
    // invalidates.
    EXPECT_EQ(pkLabel->GetTextID(), Txt(9999)) << "applied all the same";
    EXPECT_GT(Invalidated(), 0u);

    // Without a label, an ID makes one with the default alignment too.
    CGUIBaseButton kOther(&Root(), 20, 60, 100, 40, uB_String(), CGUICommandPtr(), ID(6));
    // With no label present, a text ID creates one, just as a string does.
    kOther.SetLabel(Txt(3));
    ASSERT_NE(kOther.GetLabel(), nullptr);
    EXPECT_EQ(Utf8(*kOther.GetLabel()->GetText()), "Go");
    EXPECT_EQ(kOther.GetLabel()->GetHorAlign(), CGUIText::H_LEFT);
}

TEST_F(GUIBaseButtonTest, SetTextWithTheLabelHeldDoesNothingAndOtherwiseTakesOver)
{
    CGUIBaseButton kButton(&Root(), 20, 10, 100, 40, uB_String("Go"), CGUICommandPtr(), ID(5));
    CGUIText* pkLabel = kButton.GetLabel();
    // Passing the label the button already holds must leave it alive and in place. If it were
    // released first, the next line would read freed memory.
    kButton.SetText(pkLabel);
    ASSERT_EQ(kButton.GetLabel(), pkLabel);
    EXPECT_EQ(Utf8(*kButton.GetLabel()->GetText()), "Go") << "the label must still be alive";

    // Made with no containing object; SetText sets the containing object to the button.
    CGUIText* pkNew = new CGUIText(nullptr, uB_String("New"), 0, 0, true);
    kButton.SetText(pkNew);
    EXPECT_EQ(kButton.GetLabel(), pkNew);
    EXPECT_EQ(pkNew->GetContainingObject(), &kButton);
    // A null text removes the label entirely.
    kButton.SetText(nullptr);
    EXPECT_EQ(kButton.GetLabel(), nullptr);
}

TEST_F(GUIBaseButtonTest, ResizingChangesTheLabelBoxByTheSameAmount)
{
    CGUIBaseButton kButton(&Root(), 20, 10, 100, 40, uB_String("Go"), CGUICommandPtr(), ID(5));
    CGUIText* pkLabel = kButton.GetLabel();
    // Label box 80 x 30 inside a 100 x 40 button.
    pkLabel->SetTextWidth(80);
    pkLabel->SetTextHeight(30);
    // Width 100 to 110 adds 10 to the label (80 to 90); height 40 to 25 removes 15 (30 to 15).
    kButton.SetWidth(110);
    kButton.SetHeight(25);
    EXPECT_EQ(kButton.GetWidth(), 110);
    EXPECT_EQ(pkLabel->GetTextWidth(), 90);
    EXPECT_EQ(pkLabel->GetTextHeight(), 15);
    // A difference of zero leaves the label's width at 90.
    kButton.SetWidth(110);
    EXPECT_EQ(pkLabel->GetTextWidth(), 90) << "an unchanged width moves nothing";

    // Resizing must also work when there is no label to adjust.
    CGUIBaseButton kBare(&Root(), 20, 60, 100, 40, uB_String(), CGUICommandPtr(), ID(6));
    kBare.SetWidth(50);
    EXPECT_EQ(kBare.GetWidth(), 50);
}

TEST_F(GUIBaseButtonTest, SetValueShowsTheValueAndNotifiesWithOrWithoutLabel)
{
    CValueObserver kObserver;
    CGUIBaseButton kLabelled(&Root(), 20, 10, 100, 40, uB_String("Go"), CGUICommandPtr(), ID(5));
    kLabelled.AddValueObserver(&kObserver);
    Invalidated();
    // The integer 42 is shown as the label text "42", repaints the button and reaches the observer
    // together with the sender.
    EXPECT_TRUE(kLabelled.SetValue(CGUIValue(static_cast<uB_Int>(42))));
    EXPECT_EQ(Utf8(*kLabelled.GetLabel()->GetText()), "42");
    EXPECT_GT(Invalidated(), 0u);
    EXPECT_EQ(kObserver.m_akValues, std::vector<std::string>({"42"}));
    EXPECT_EQ(kObserver.m_pkLast, &kLabelled);
    // Detached before kObserver is reused on the second button.
    kLabelled.RemoveValueObserver(&kObserver);

    CGUIBaseButton kBare(&Root(), 20, 60, 100, 40, uB_String(), CGUICommandPtr(), ID(6));
    kBare.AddValueObserver(&kObserver);
    // SetValue does not create a label on a bare button, but the observer is still notified, so
    // the list grows to "42", "x".
    EXPECT_TRUE(kBare.SetValue(CGUIValue("x")));
    EXPECT_EQ(kBare.GetLabel(), nullptr);
    EXPECT_EQ(kObserver.m_akValues, std::vector<std::string>({"42", "x"}));
    kBare.RemoveValueObserver(&kObserver);
}

TEST_F(GUIBaseButtonTest, AClickQueuesTheCommandOnceAndReachesTheParent)
{
    // The probe group logs the clicks it receives, so the test can see whether the button lets a
    // click through to its parent.
    CProbeComposite* pkPanel = Group("panel", &Root(), 10, 10, 300, 200, 2);
    CGUIBaseButton* pkButton =
        new CGUIBaseButton(pkPanel, 10, 10, 100, 40, uB_String("Go"), Named("go"), ID(5));
    CGUIBaseButton* pkBare = new CGUIBaseButton(pkPanel, 10, 100, 100, 40, uB_String(), CGUICommandPtr(), ID(6));
    Refresh();
    // Discards the log entries produced while building and refreshing, so only the clicks below
    // are inspected.
    m_kLog.Take();

    // (40,30) lies on the commanded button and (40,120) on the bare one.
    Click(40, 30);
    // RunQueued() runs the queued commands and returns their names; exactly one "go" means one
    // queue entry per click.
    EXPECT_EQ(RunQueued(), std::vector<std::string>({"go"})) << "queued once per click";
    std::vector<std::string> akPanel = m_kLog.Take();
    EXPECT_NE(std::find(akPanel.begin(), akPanel.end(), "panel.Click(40,30)"), akPanel.end())
        << "the click is not taken, so the parent sees it";
    // Queueing does not take the command away from the button.
    EXPECT_EQ(NameOf(pkButton->GetCommand()), "go") << "the button keeps its reference";

    Click(40, 120);
    // A button without a command queues nothing, but the click still reaches the panel.
    EXPECT_TRUE(RunQueued().empty());
    akPanel = m_kLog.Take();
    EXPECT_NE(std::find(akPanel.begin(), akPanel.end(), "panel.Click(40,120)"), akPanel.end());
    (void)pkBare;
}

TEST_F(GUIBaseButtonTest, PressAndReleaseInvalidateAndReturnOnTheFocussedButtonClicks)
{
    CGUIBaseButton* pkButton = new CGUIBaseButton(&Root(), 20, 10, 100, 40, uB_String("Go"), Named("go"), ID(5));
    Refresh();
    Invalidated();
    // (30,20) lies inside the button's box of 20..120 by 10..50. Pressing marks the button pressed
    // and repaints it; releasing repaints it again and queues the command.
    Mouse(ET_LBUTTONDOWN, 30, 20);
    EXPECT_TRUE(pkButton->IsPressed());
    EXPECT_GT(Invalidated(), 0u);
    Mouse(ET_LBUTTONUP, 30, 20);
    EXPECT_GT(Invalidated(), 0u);
    EXPECT_EQ(RunQueued(), std::vector<std::string>({"go"}));

    // Accepts either a button that already has the focus after the press or one that can take it
    // now.
    ASSERT_TRUE(pkButton->IsFocussed() || pkButton->RequestFocus());
    // A key press and release of GK_ACTION on the focussed button queues the command once, just
    // like a pointer click.
    Key(ET_KEYDOWN, GK_ACTION);
    Key(ET_KEYUP, GK_ACTION);
    EXPECT_EQ(RunQueued(), std::vector<std::string>({"go"}));
}

TEST_F(GUIBaseButtonTest, CopiesDropTheCommandAndCloneOrAssignTheLabel)
{
    CGUIBaseButton kSource(&Root(), 20, 10, 100, 40, uB_String("Go"), Named("go"), ID(5));
    // The copy gets its own clone of the label, held by the copy, but no command. The source keeps
    // its command.
    CGUIBaseButton kCopy(kSource);
    EXPECT_FALSE(kCopy.GetCommand());
    ASSERT_NE(kCopy.GetLabel(), nullptr);
    EXPECT_NE(kCopy.GetLabel(), kSource.GetLabel());
    EXPECT_EQ(Utf8(*kCopy.GetLabel()->GetText()), "Go");
    EXPECT_EQ(kCopy.GetLabel()->GetContainingObject(), &kCopy);
    EXPECT_TRUE(kSource.GetCommand()) << "the source keeps its command";

    CGUIBaseButton kTarget(&Root(), 20, 60, 100, 40, uB_String("Old"), Named("old"), ID(6));
    CGUIText* pkTargetLabel = kTarget.GetLabel();
    // Assignment writes into the target's existing label object instead of replacing it, and it
    // clears the target's command.
    kTarget = kSource;
    EXPECT_FALSE(kTarget.GetCommand());
    EXPECT_EQ(kTarget.GetLabel(), pkTargetLabel) << "an existing label is assigned to";
    EXPECT_EQ(Utf8(*kTarget.GetLabel()->GetText()), "Go");
    EXPECT_EQ(kTarget.GetLabel()->GetContainingObject(), &kTarget);

    CGUIBaseButton kBare(&Root(), 20, 110, 100, 40, uB_String(), CGUICommandPtr(), ID(7));
    // Assigning from a button without a label removes the target's label.
    kTarget = kBare;
    EXPECT_EQ(kTarget.GetLabel(), nullptr);
    // Assigning a labelled button into a bare one creates a label that the bare button holds.
    kBare = kSource;
    ASSERT_NE(kBare.GetLabel(), nullptr);
    EXPECT_EQ(kBare.GetLabel()->GetContainingObject(), &kBare);
}

TEST_F(GUIBaseButtonTest, ALabelThatCannotBeClonedIsLoggedAndThrown)
{
    CGUIBaseButton kSource(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
    // The uncopyable label becomes the source's label, so any copy has to clone it.
    kSource.SetText(new CUncopyableText(nullptr, uB_String("Go"), 0, 0, true));
    CTraceCapture kTrace;
    // The bad_alloc from Clone() is logged once as an allocation error and surfaces as a
    // CGUIException from both the copy constructor and assignment.
    EXPECT_THROW({ CGUIBaseButton kCopy(kSource); }, CGUIException);
    EXPECT_EQ(kTrace.Count("ERROR: CGUIBaseButton::CopyAttributes: Allocation error.\n"), 1u);
    CGUIBaseButton kTarget(&Root(), 20, 60, 100, 40, uB_String(), CGUICommandPtr(), ID(6));
    EXPECT_THROW(kTarget = kSource, CGUIException);
    // After the failed assignment the target still has no label.
    EXPECT_EQ(kTarget.GetLabel(), nullptr);
}

// x 20, y 10, right 120, bottom 50: radius 20.
std::vector<std::string> Capsule(const std::string& kColor)
{
    // The radius is half the height, 40 / 2 = 20. The middle is filled from x + r = 40 to right -
    // r = 100. Each end is clipped to its own 20-wide strip and filled with a 40-wide ellipse,
    // 20..60 on the left and 80..120 on the right. The last entry restores the clip to the
    // fixture's full 400 x 300 screen.
    return {"color " + kColor,       "fill 40,10,100,50",       "clip 20,10,40,50", "ellipse 20,10,60,50",
            "clip 100,10,120,50",    "ellipse 80,10,120,50",    "clip 0,0,400,300"};
}

TEST_F(GUIBaseButtonTest, TheCapsuleColoursFollowTheStateAndOnlyPressedDrawsTheInnerCapsule)
{
    CGUIBaseButton* pkButton = new CGUIBaseButton(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
    // Lies at 200..300 by 200..240, out of the pointer's way. It exists to take the focus away
    // from pkButton.
    CGUIBaseButton* pkOther = new CGUIBaseButton(&Root(), 200, 200, 100, 40, uB_String(), CGUICommandPtr(), ID(6));
    Refresh();
    // The pressed inner capsule is inset by 2 on every side: 22,12 to 118,48. Its height is 36, so
    // the radius is 18, which gives a middle of 40..100 and ends of 22..58 and 82..118.
    const std::vector<std::string> akInner = {"color " + Hex(cuiHighlightColor), "fill 40,12,100,48",
                                              "clip 22,12,40,48",                "ellipse 22,12,58,48",
                                              "clip 100,12,118,48",              "ellipse 82,12,118,48",
                                              "clip 0,0,400,300"};
    struct Case
    {
        const char* pcState;
        std::function<void()> kEnter;
        uB_UInt uiColor;
        bool bInner;
    };
    // The cases run in order and each builds on the state the previous one left. Pointer positions
    // at (250,250) lie outside both buttons.
    const Case akCases[] = {
        {"normal", [] {}, cuiDefaultColor, false},
        {"highlighted", [&] { Mouse(ET_MOUSEMOVE, 30, 20); }, cuiHighlightColor, false},
        {"focussed", [&] { Mouse(ET_MOUSEMOVE, 250, 250); ASSERT_TRUE(pkButton->RequestFocus()); }, cuiHighlightColor, false},
        {"pressed", [&] { Mouse(ET_LBUTTONDOWN, 30, 20); }, cuiPressedColor, true},
        {"grayed out", [&] { Mouse(ET_LBUTTONUP, 250, 250); Mouse(ET_MOUSEMOVE, 250, 250);
                             // Release away, move away and hand the focus to pkOther, so that
                             // graying out is the only state left; it is drawn in the default
                             // colour.
                             ASSERT_TRUE(pkOther->RequestFocus()); pkButton->SetGrayedOut(true); }, cuiDefaultColor, false},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcState);
        k.kEnter();
        std::vector<std::string> akExpected = Capsule(Hex(k.uiColor));
        if (k.bInner)
            akExpected.insert(akExpected.end(), akInner.begin(), akInner.end());
        EXPECT_EQ(Draw(*pkButton), akExpected);
    }
}

TEST_F(GUIBaseButtonTest, TheEndsAreClippedWithinTheRememberedClipAndTheLabelComesLast)
{
    CGUIBaseButton* pkButton = new CGUIBaseButton(&Root(), 20, 10, 100, 40, uB_String("Go"), CGUICommandPtr(), ID(5));
    // The remembered clip is 30..110 by 0..300 instead of the full screen.
    m_pkDraw->SetCliprect(CGUIRect(30, 0, 110, 300));
    const std::vector<std::string> ak = Draw(*pkButton);
    ASSERT_GE(ak.size(), 7u);
    // Left end strip 20..40 intersected with 30..110 gives 30..40; vertically, 10..50 lies wholly
    // inside 0..300.
    EXPECT_EQ(ak[2], "clip 30,10,40,50");
    // Right end strip 100..120 intersected with 30..110 gives 100..110.
    EXPECT_EQ(ak[4], "clip 100,10,110,50");
    // The clip set before drawing is restored, not the full screen.
    EXPECT_EQ(ak[6], "clip 30,0,110,300");
    // The label text goes through the font, not the shape log, and is printed exactly once.
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].text, "Go");
}

TEST_F(GUIBaseButtonTest, AButtonHigherThanWideOverlapsItsEnds)
{
    // 30 wide and 60 high, so the radius is 30 and exceeds half the width.
    CGUIBaseButton* pkButton = new CGUIBaseButton(&Root(), 20, 10, 30, 60, uB_String(), CGUICommandPtr(), ID(5));
    const std::vector<std::string> ak = Draw(*pkButton);
    ASSERT_EQ(ak.size(), 7u);
    // Middle from x + r = 50 to right - r = 50 - 30 = 20.
    EXPECT_EQ(ak[1], "fill 50,10,20,70") << "the middle's right edge lies left of its left edge";
    EXPECT_EQ(ak[3], "ellipse 20,10,80,70");
    // Right ellipse from right - 2r = 50 - 60 = -10 to 50; the left one spans 20 to 20 + 60 = 80.
    EXPECT_EQ(ak[5], "ellipse -10,10,50,70");
}

// ---- streams ----

class GUIBaseButtonStreamTest : public CButtonFixture
{
};

TEST_F(GUIBaseButtonStreamTest, WrittenAndReadBackThroughTheFactoryInEveryFormat)
{
    CGUIBaseButton kButton(&Root(), 20, 10, 100, 40, uB_String("Go"), Named("go"), ID(5));
    kButton.SetAlpha(200);
    // The original's drawing is the reference that every read-back copy must match.
    const std::vector<std::string> akDrawn = Draw(kButton);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kButton);
        CGUIBaseButton* pkButton = dynamic_cast<CGUIBaseButton*>(pkRead.get());
        ASSERT_NE(pkButton, nullptr);
        EXPECT_EQ(pkButton->GetID(), ID(5));
        EXPECT_EQ(pkButton->GetAlpha(), 200);
        EXPECT_EQ(NameOf(pkButton->GetCommand()), "go");
        ASSERT_NE(pkButton->GetLabel(), nullptr);
        EXPECT_EQ(Utf8(*pkButton->GetLabel()->GetText()), "Go");
        EXPECT_EQ(pkButton->GetLabel()->GetContainingObject(), pkButton);
        // The root takes the read button so it has a parent while drawn; it is deleted explicitly
        // once the checks are done.
        Root().AddObject(pkRead.release());
        EXPECT_EQ(Draw(*pkButton), akDrawn);
        delete pkButton;
    }
    const std::string kXml = WriteXmlWithClassID(kButton);
    EXPECT_NE(kXml.find("GUIBaseButton"), std::string::npos);
    // In the version 2 layout the CGUIObject part is written before the command.
    EXPECT_LT(kXml.find("GUIObject"), kXml.find("GUICommand")) << "version 2: object part first";
}

TEST_F(GUIBaseButtonStreamTest, OlderVersionsReadCommandAndLabelBeforeTheObjectPart)
{
    // Supplies only the base CGUIObject part of the hand-written records.
    CGUIBaseButton kModel(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
    CGUIText kLabel(nullptr, uB_String("Old"), 0, 0, true);
    // Versions 0 and 1 are written by hand with the command and label ahead of the object part,
    // and read back through the factory.
    for (int iVersion : {0, 1})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIBaseButton");
                rkWriter.WriteInt(GUI_BASEBUTTON, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                rkWriter.WriteCommandToFile(Named("old"));
                rkWriter.WriteTextToFile(&kLabel);
                kModel.CGUIObject::WriteToStream(false);
                rkWriter.WriteCommentTag("/GUIBaseButton");
            });
            std::unique_ptr<CGUIObject> pkRead;
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadDialogFromStream()); });
            CGUIBaseButton* pkButton = dynamic_cast<CGUIBaseButton*>(pkRead.get());
            ASSERT_NE(pkButton, nullptr);
            EXPECT_EQ(NameOf(pkButton->GetCommand()), "old");
            ASSERT_NE(pkButton->GetLabel(), nullptr);
            EXPECT_EQ(Utf8(*pkButton->GetLabel()->GetText()), "Old");
            EXPECT_EQ(pkButton->GetID(), ID(5));
            // Width 100 comes from the object part, which proves it was read after the command and
            // label.
            EXPECT_EQ(pkButton->GetWidth(), 100);
        }
}

TEST_F(GUIBaseButtonStreamTest, AStreamThatFailsAfterTheLabelWasDeletedLeavesNoLabel)
{
    const StreamFormat kXml = AllStreamFormats()[0];
    CGUIBaseButton kModel(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
    // A version 2 record: object part, then command, then a comment tag where the label's text
    // record should be.
    const std::string kBytes = StreamOut(kXml, [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(2, "ClassVersion");
        kModel.CGUIObject::WriteToStream(false);
        rkWriter.WriteCommandToFile(Named("cmd"));
        rkWriter.WriteCommentTag("NotAText");
    });
    CGUIBaseButton kButton(&Root(), 20, 60, 100, 40, uB_String("Old"), CGUICommandPtr(), ID(6));
    // Reading fails at the bad tag, after the button's existing "Old" label has already been
    // dropped.
    EXPECT_THROW(StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { kButton.ReadFromStream(); }), CGUIStreamingException);
    // The label pointer is null rather than left pointing at the deleted label, so the button can
    // still be used, as the SetLabel below shows.
    EXPECT_EQ(kButton.GetLabel(), nullptr) << "the old label is gone and nothing dangles";
    kButton.SetLabel(uB_String("New"));
    EXPECT_EQ(Utf8(*kButton.GetLabel()->GetText()), "New");
}

TEST_F(GUIBaseButtonStreamTest, AVersionAboveTwoIsRefused)
{
    const StreamFormat kXml = AllStreamFormats()[0];
    // The record holds only a class version of 3.
    const std::string kBytes = StreamOut(kXml, [](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(3, "ClassVersion"); });
    CGUIBaseButton kButton;
    CTraceCapture kTrace;
    EXPECT_THROW(StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { kButton.ReadFromStream(); }), CGUIStreamingException);
    // The version check logs this message once and throws before anything else is read.
    EXPECT_EQ(kTrace.Count("GUIBaseButton::ReadFromStream: Incompatible class version!"), 1u);
}

}  // namespace
