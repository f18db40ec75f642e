// Tests of the auto-repeat behaviour: scripted presses through the event handler with the timer stepped on a set clock, destruction during repetition, copies and the stream record.
#include "Behaviour/GUIAutoRepeatBehaviour.h"
#include "BehaviourRecordSupport.h"
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUISingleCmdBehaviour.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIMouseEvent.h"
#include "GUIStreamingException.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Names;

// A pointer event of the script, at a time counted from the press.
struct PointerStep
{
    uB_UInt uiTime;
    EventType_t eType;
    int iX;
    int iY;
};

// "time:(x,y)" for each click in [uiFrom, uiTo] every uiStep ms at the object's centre.
Names CentreClicks(uB_UInt uiFrom, uB_UInt uiTo, uB_UInt uiStep)
{
    Names ak;
    for (uB_UInt t = uiFrom; t <= uiTo; t += uiStep)
        ak.push_back(std::to_string(t) + ":(35,35)");
    return ak;
}
Names Join(Names ak, const Names& akMore)
{
    ak.insert(ak.end(), akMore.begin(), akMore.end());
    return ak;
}

class GUIAutoRepeatBehaviourTest : public CCmdBehaviourFixture
{
protected:
    // P at (10, 10), 50 x 50: its centre, where repeated clicks land, is (35, 35).
    CProbe* Button() { return Probe("P", &Root(), 10, 10, 50, 50, 5); }

    // Runs the main loop in 10 ms passes up to uiEnd: each pass hands the script's event of that
    // time (or none) to the event handler, then runs the timer. Returns the clicks P saw as
    // "time:(x,y)", the time counted from the start of the script.
    Names Run(const std::vector<PointerStep>& akScript, uB_UInt uiEnd)
    {
        m_uiBase += 100000;  // far from the previous run: no double click, no held timings
        m_kLog.Take();
        Names akClicks;
        size_t uiNext = 0;
        for (uB_UInt t = 0; t <= uiEnd; t += 10)
        {
            m_pkTimer->m_uiNow = m_uiBase + t;
            if (uiNext < akScript.size() && akScript[uiNext].uiTime == t)
            {
                const PointerStep& k = akScript[uiNext++];
                const bool bHeld = k.eType != ET_LBUTTONUP;
                CGUIMouseEvent kEvent(k.eType, k.iX, k.iY, bHeld, false, 0, 0.0f);
                Handler().HandleEvent(&kEvent);
            }
            else
            {
                Handler().HandleEvent(nullptr);
            }
            m_pkTimer->Process();
            for (const std::string& kLine : m_kLog.Take())
                if (kLine.compare(0, 8, "P.Click(") == 0)
                    akClicks.push_back(std::to_string(t) + ":" + kLine.substr(7));
        }
        return akClicks;
    }

    uB_UInt m_uiBase = 0;
};

// A press and a release at (20, 20), inside P.
std::vector<PointerStep> Hold(uB_UInt uiRelease)
{
    return {{0, ET_LBUTTONDOWN, 20, 20}, {uiRelease, ET_LBUTTONUP, 20, 20}};
}

// Presses of the object through the event handler, with the timer stepped along: which clicks
// the object sees and when.
TEST_F(GUIAutoRepeatBehaviourTest, HeldPressesRepeatTheClick)
{
    const struct
    {
        const char* pcName;
        std::function<CGUIAutoRepeatBehaviour*()> kMake;
        std::vector<PointerStep> akScript;
        uB_UInt uiEnd;
        Names akClicks;
    } akCases[] = {
        // The repetition begins after 1000 ms, one click every 100 ms; the release's click is swallowed.
        {"defaults held 1.35 s", [] { return new CGUIAutoRepeatBehaviour(); }, Hold(1350), 1800,
         CentreClicks(1100, 1300, 100)},
        // Released during the delay: the release's own click only, and no repetition afterwards.
        {"defaults released at 0.5 s", [] { return new CGUIAutoRepeatBehaviour(); }, Hold(500), 1800,
         {"500:(20,20)"}},
        {"own delay and interval", [] { return new CGUIAutoRepeatBehaviour(false, 300, 40); }, Hold(470), 800,
         CentreClicks(340, 460, 40)},
        // The phase begins with the first tick more than 500 ms after the repetition began (1000).
        {"further phase",
         [] {
             CGUIAutoRepeatBehaviour* pk = new CGUIAutoRepeatBehaviour();
             pk->AddAdditionalPhase(500, 20);
             return pk;
         },
         Hold(1690), 2000, Join(CentreClicks(1100, 1600, 100), CentreClicks(1620, 1680, 20))},
        // The second phase counts from the first phase's beginning (1600), not from the repetition's.
        {"two phases",
         [] {
             CGUIAutoRepeatBehaviour* pk = new CGUIAutoRepeatBehaviour();
             pk->AddAdditionalPhase(500, 20);
             pk->AddAdditionalPhase(100, 50);
             return pk;
         },
         Hold(1800), 2000, Join(CentreClicks(1100, 1600, 100), Join(CentreClicks(1620, 1720, 20), {"1770:(35,35)"}))},
        // Both phases are due at 1620, but only one phase is entered per tick.
        {"one phase per tick",
         [] {
             CGUIAutoRepeatBehaviour* pk = new CGUIAutoRepeatBehaviour();
             pk->AddAdditionalPhase(500, 20);
             pk->AddAdditionalPhase(0, 50);
             return pk;
         },
         Hold(1700), 2000, Join(CentreClicks(1100, 1600, 100), {"1620:(35,35)", "1670:(35,35)"})},
        // Dragged off the object: its behaviour sees only the drag end, which stops the repetition.
        {"drag end stops",
         [] { return new CGUIAutoRepeatBehaviour(); },
         {{0, ET_LBUTTONDOWN, 20, 20}, {1250, ET_MOUSEMOVE, 200, 200}, {1300, ET_LBUTTONUP, 200, 200}}, 1800,
         CentreClicks(1100, 1200, 100)},
        // In long-click mode the event handler's long click (after 1000 ms) starts the repetition at
        // once; the initial delay plays no part.
        {"long click held", [] { return new CGUIAutoRepeatBehaviour(true, 300, 100); }, Hold(1250), 1800,
         CentreClicks(1100, 1200, 100)},
        {"long click mode, short press", [] { return new CGUIAutoRepeatBehaviour(true, 300, 100); }, Hold(300), 1800,
         {}},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CProbe* P = Button();
        CGUIAutoRepeatBehaviour* pkRepeat = k.kMake();
        P->SetBehaviour(pkRepeat);
        Refresh();
        EXPECT_EQ(Run(k.akScript, k.uiEnd), k.akClicks);
        EXPECT_EQ(pkRepeat->GetState(), CGUIAutoRepeatBehaviour::ARS_IDLE);
        EXPECT_FALSE(m_pkTimer->IsAnimating(pkRepeat)) << "the timer entry outlived the press";
        delete P;
    }
}

// Inside a composite behaviour the auto-repeat swallows the release's click, so a command
// behaviour behind it never sees it; its repeated clicks reach the command behaviour.
TEST_F(GUIAutoRepeatBehaviourTest, SwallowedClickDoesNotReachLaterMembers)
{
    for (uB_UInt uiRelease : {500u, 1250u})
    {
        SCOPED_TRACE(uiRelease);
        CProbe* P = Button();
        CGUICompositeBehaviour* pk = new CGUICompositeBehaviour();
        pk->AddBehaviour(new CGUIAutoRepeatBehaviour(), false);
        CGUISingleCmdBehaviour* pkCmd = new CGUISingleCmdBehaviour();
        pkCmd->SetCmdForBehaviour(Named("clicked"), BT_CLICK);
        pk->AddBehaviour(pkCmd, false);
        P->SetBehaviour(pk);
        Refresh();
        Run(Hold(uiRelease), 1500);
        // Released during the delay: the one click; after two repeated clicks: those two only.
        EXPECT_EQ(RunQueued(), uiRelease == 500 ? Names({"clicked"}) : Names({"clicked", "clicked"}));
        delete P;
    }
}

// Destroying the behaviour while it repeats removes its timer entry; an object that deletes
// itself in a repeated click takes the behaviour with it during the timer's call.
TEST_F(GUIAutoRepeatBehaviourTest, DestructionDuringRepetition)
{
    {
        CProbe* P = Button();
        CGUIAutoRepeatBehaviour* pkRepeat = new CGUIAutoRepeatBehaviour();
        P->SetBehaviour(pkRepeat);
        Refresh();
        Run({{0, ET_LBUTTONDOWN, 20, 20}}, 1150);
        ASSERT_TRUE(m_pkTimer->IsAnimating(pkRepeat));
        P->SetBehaviour(nullptr);  // deletes the decorator
        EXPECT_FALSE(m_pkTimer->IsAnimating(pkRepeat));
        // No more repeated clicks; the release's click now reaches the object untouched.
        EXPECT_EQ(Run({{0, ET_LBUTTONUP, 20, 20}}, 500), Names({"0:(20,20)"}));
        delete P;
    }
    {
        CProbe* P = Button();
        CGUIAutoRepeatBehaviour* pkRepeat = new CGUIAutoRepeatBehaviour();
        P->SetBehaviour(pkRepeat);
        Refresh();
        bool bDeleted = false;
        P->OnCall("Click", [&] {
            bDeleted = true;
            delete P;
        });
        EXPECT_EQ(Run({{0, ET_LBUTTONDOWN, 20, 20}}, 1500), Names({"1100:(35,35)"}));
        EXPECT_TRUE(bDeleted);
        EXPECT_FALSE(m_pkTimer->IsAnimating(pkRepeat));
    }
}


// A copy carries delay, interval, mode and phases, and starts idle without a timer entry.
TEST_F(GUIAutoRepeatBehaviourTest, CloneCarriesTheSettingsAndStartsIdle)
{
    CGUIAutoRepeatBehaviour kSource(true, 250, 30);
    kSource.AddAdditionalPhase(400, 10);
    kSource.AddAdditionalPhase(700, 5);
    kSource.DoLongClick(0, 0);
    ASSERT_EQ(kSource.GetState(), CGUIAutoRepeatBehaviour::ARS_REPEAT);
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(kSource.Clone());
    CGUIAutoRepeatBehaviour* pkCopy = dynamic_cast<CGUIAutoRepeatBehaviour*>(pkClone.get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(pkCopy->GetState(), CGUIAutoRepeatBehaviour::ARS_IDLE);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pkCopy));
    EXPECT_EQ(WriteXmlWithClassID(*pkCopy), WriteXmlWithClassID(kSource));
    // The copy's click is not swallowed: it took none of the source's press state.
    EXPECT_FALSE(pkCopy->DoClick(0, 0));
}

// The record's fields and order; written, read through the factory manager and written again in
// every format gives the same bytes.
TEST_F(GUIAutoRepeatBehaviourTest, StreamRecord)
{
    CGUIAutoRepeatBehaviour kSource(true, 250, 30);
    kSource.AddAdditionalPhase(400, 10);
    kSource.AddAdditionalPhase(700, 5);
    EXPECT_EQ(WriteXmlWithClassID(kSource),
              Tag("GUIAutoRepeatBehaviour") + Field("BehaviourClassID", -7) + Field("ClassVersion", 2) +
                  "<UseLongClick>true</UseLongClick>\n" + Field("InitialDelay", 250) + Field("Interval", 30) +
                  Field("RepeatPhases", 2) + Field("StartTime", 400) + Field("Interval", 10) + Field("StartTime", 700) +
                  Field("Interval", 5) + Tag("/GUIAutoRepeatBehaviour"));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteBehaviourToFile(&kSource); });
        std::unique_ptr<CGUIBehaviourDecorator> pkRead;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadBehaviourFromStream()); });
        CGUIAutoRepeatBehaviour* pk = dynamic_cast<CGUIAutoRepeatBehaviour*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetNumberOfAdditionalPhases(), 2u);
        EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteBehaviourToFile(pk); }), kBytes);
    }
}

// Reading replaces the phases and makes the behaviour idle; bad records are refused with the
// behaviour unchanged: a newer version, a negative phase count, more phases than the stream holds.
TEST_F(GUIAutoRepeatBehaviourTest, ReadingAndBadRecords)
{
    const auto Record = [](int iVersion, int iPhases, int iWritten) {
        std::string k = Field("ClassVersion", iVersion) + "<UseLongClick>false</UseLongClick>\n" +
                        Field("InitialDelay", 600) + Field("Interval", 60) + Field("RepeatPhases", iPhases);
        for (int i = 0; i < iWritten; ++i)
            k += Field("StartTime", 100 * (i + 1)) + Field("Interval", 7 + i);
        return k;
    };
    const struct
    {
        const char* pcName;
        int iVersion;
        int iPhases;   // the count written
        int iWritten;  // the phases really there
        const char* pcError;  // null: read
    } akCases[] = {
        {"version 1, one phase", 1, 1, 1, nullptr},
        {"no phases", 2, 0, 0, nullptr},
        {"version 3", 3, 1, 1,
         "ERROR: GUIAutoRepeatBehaviour::ReadFromStream: Incompatible class version! Current version is 2, read version "
         "is 3.\n"},
        {"negative count", 2, -1, 1, "ERROR: GUIAutoRepeatBehaviour::ReadFromStream: Invalid number of repeat phases -1.\n"},
        {"huge negative count", 2, -2147483647 - 1, 0,
         "ERROR: GUIAutoRepeatBehaviour::ReadFromStream: Invalid number of repeat phases -2147483648.\n"},
        // Nothing is sized from the count: the stream ends after the phases really there.
        {"count beyond the stream", 2, 2000000000, 2, ""},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIAutoRepeatBehaviour kTarget(true, 250, 30);
        kTarget.AddAdditionalPhase(400, 10);
        kTarget.AddAdditionalPhase(700, 5);
        kTarget.AddAdditionalPhase(900, 1);
        kTarget.DoLongClick(0, 0);
        const std::string kBefore = WriteXmlWithClassID(kTarget);
        CTraceCapture kTrace;
        const std::string kRecord = Record(k.iVersion, k.iPhases, k.iWritten);
        if (k.pcError == nullptr)
        {
            ReadXmlRecord(kTarget, kRecord);
            EXPECT_EQ(kTarget.GetState(), CGUIAutoRepeatBehaviour::ARS_IDLE);
            EXPECT_EQ(WriteXmlWithClassID(kTarget), Tag("GUIAutoRepeatBehaviour") + Field("BehaviourClassID", -7) +
                                                        Record(2, k.iPhases, k.iWritten) +
                                                        Tag("/GUIAutoRepeatBehaviour"));
        }
        else
        {
            EXPECT_THROW(ReadXmlRecord(kTarget, kRecord), CGUIStreamingException);
            if (*k.pcError != '\0')
            {
                EXPECT_TRUE(Logged(kTrace, k.pcError));
            }
            EXPECT_EQ(WriteXmlWithClassID(kTarget), kBefore);
        }
    }
}
}  // namespace
