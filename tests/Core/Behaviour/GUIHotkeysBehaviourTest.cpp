// Tests of the hot-key behaviour: one scripted table of mappings and key events, the error paths, copies and the stream record.
#include "Behaviour/GUIHotkeysBehaviour.h"
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUISingleCmdBehaviour.h"
#include "BehaviourStreamSupport.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIKeyboardEvent.h"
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

// Prefix of the missing-object error text; the scripted test counts trace lines that contain it.
const std::string kMissingObject = "CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID ";

// The arguments of one AddHotKeyMap call, in the order the call takes them; iObject is turned into
// a handle with ID() when the mapping is added.
struct Mapping
{
    GUIKeyIdentifier_t eKey;
    uB_UInt uiModifiers;
    bool bCheck;
    int iObject;  // 11 clickable probe X, 12 probe Y, 13 greyed-out probe G, 14 button B with a command behaviour
    bool bAbstract;
    std::string kCommand;  // "" for none
    bool bActivated;
};

// One key event: bDown picks DoKeyDown, otherwise DoKeyUp, both called directly on D's behaviour.
struct KeyEvent
{
    bool bDown;
    GUIKeyIdentifier_t eKey;
    uB_UInt uiModifiers;
};

// One scripted case. Calls and commands are collected across all of its events, so the
// expectations hold for the whole sequence rather than for each event.
struct HotKeyCase
{
    const char* pcName;
    std::vector<Mapping> akMappings;
    bool bMarkAlwaysAsHandled;
    std::vector<KeyEvent> akEvents;
    Names akCalls;       // logged by the probes, all events together
    Names akCommands;    // queued, all events together
    // One result per event, in event order.
    std::vector<bool> abResults;
    size_t uiErrors;     // missing-object errors logged
};

class GUIHotkeysBehaviourTest : public CCmdBehaviourFixture
{
protected:
    // Builds the dialog D (ID 10) with four 50-wide probes side by side: X (11), Y (12), the
    // greyed-out G (13) and B (14). B's single-command behaviour queues "button" on a click.
    // Running the queue and taking the log at the end drains whatever set-up produced, so every
    // test starts with an empty log and an empty command queue.
    void SetUp() override
    {
        CCmdBehaviourFixture::SetUp();
        D = Group("D", &Root(), 0, 0, 300, 200, 10);
        Probe("X", D, 0, 0, 50, 50, 11);
        Probe("Y", D, 60, 0, 50, 50, 12);
        Probe("G", D, 120, 0, 50, 50, 13)->SetGrayedOut(true);
        CGUIObject* B = Probe("B", D, 180, 0, 50, 50, 14);
        CGUISingleCmdBehaviour* pkCmd = new CGUISingleCmdBehaviour();
        pkCmd->SetCmdForBehaviour(Named("button"), BT_CLICK);
        B->SetBehaviour(pkCmd);
        Refresh();
        RunQueued();
        m_kLog.Take();
    }

    CProbeComposite* D = nullptr;
};

std::vector<HotKeyCase> HotKeyCases()
{
    // Shift and Control combined, used to show that a checked modifier set needs an exact match
    // while an unchecked one accepts extra modifiers.
    const uB_UInt uiShiftCtrl = CGUIEvent::GKM_SHIFT | CGUIEvent::GKM_CONTROL;
    const uB_UInt uiShift = CGUIEvent::GKM_SHIFT;
    const uB_UInt uiAlt = CGUIEvent::GKM_ALT;
    // With bMarkAlwaysAsHandled false, the cases expect true where the matching mapping carries a
    // command. For example, "checked Shift misses Shift+Control" gives false for Shift|Control,
    // then true for plain Shift, with X clicked and "x" queued. With it true, a key that no active
    // mapping matches still gives false.
    return {
        {"on then off: clicks the first, then not handled", {{GK_A, 0, false, 11, false, "", true}, {GK_A, 0, false, 12, false, "", false}},
         true, {{true, GK_A, 0}}, {"X.Click(-1,-1)"}, {}, {false}, 0},
        {"off then on: nothing", {{GK_A, 0, false, 11, false, "", false}, {GK_A, 0, false, 12, false, "", true}},
         true, {{true, GK_A, 0}}, {}, {}, {false}, 0},
        {"checked Shift misses Shift+Control", {{GK_A, uiShift, true, 11, false, "x", true}},
         false, {{true, GK_A, uiShiftCtrl}, {true, GK_A, uiShift}}, {"X.Click(-1,-1)"}, {"x"}, {false, true}, 0},
        {"unchecked Shift matches all", {{GK_A, uiShift, false, 11, false, "", true}},
         true, {{true, GK_A, uiShiftCtrl}, {true, GK_A, 0}}, {"X.Click(-1,-1)", "X.Click(-1,-1)"}, {}, {true, true}, 0},
        {"other key: nothing", {{GK_A, 0, false, 11, false, "x", true}},
         true, {{true, GK_B, 0}}, {}, {}, {false}, 0},
        {"command with missing object: down and up", {{GK_A, 0, false, 99, false, "cmd", true}},
         false, {{true, GK_A, 0}, {false, GK_A, 0}}, {}, {"cmd", "cmd"}, {true, true}, 0},
        {"missing object without command", {{GK_A, 0, false, 99, false, "", true}, {GK_A, 0, false, 11, false, "", true}},
         true, {{true, GK_A, 0}}, {"X.Click(-1,-1)"}, {}, {true}, 1},
        {"greyed out: no call, unhandled", {{GK_A, 0, false, 13, false, "", true}},
         false, {{true, GK_A, 0}}, {}, {}, {false}, 0},
        {"greyed out: handled when marked", {{GK_A, 0, false, 13, false, "", true}},
         true, {{true, GK_A, 0}}, {}, {}, {true}, 0},
        {"greyed out but abstract: called", {{GK_A, 0, false, 13, true, "", true}},
         false, {{true, GK_A, 0}}, {"G.Click(-1,-1)"}, {}, {false}, 0},
        {"button behaviour gets the click", {{GK_A, 0, false, 14, false, "", true}},
         false, {{true, GK_A, 0}}, {}, {"button"}, {false}, 0},
        {"key up calls DoKeyUp", {{GK_A, 0, false, 11, false, "", true}},
         false, {{false, GK_A, uiAlt}}, {"X.KeyUp(" + std::to_string(GK_A) + ",4)"}, {}, {false}, 0},
        {"later mapping overwrites the result", {{GK_A, 0, false, 11, false, "", true}, {GK_A, 0, false, 12, false, "", true}},
         false, {{true, GK_A, 0}}, {"X.Click(-1,-1)", "Y.Click(-1,-1)"}, {}, {false}, 0},
    };
}

TEST_F(GUIHotkeysBehaviourTest, ScriptedMappingsAndKeys)
{
    for (const HotKeyCase& k : HotKeyCases())
    {
        // A fresh behaviour per case, so the mappings of one case never leak into the next.
        SCOPED_TRACE(k.pcName);
        CTraceCapture kTrace;
        CGUIHotkeysBehaviour* pkHot = new CGUIHotkeysBehaviour(k.bMarkAlwaysAsHandled);
        for (const Mapping& m : k.akMappings)
            pkHot->AddHotKeyMap(m.eKey, m.uiModifiers, m.bCheck, ID(m.iObject), m.bAbstract,
                                m.kCommand.empty() ? CGUICommandPtr() : Named(m.kCommand), m.bActivated);
        // The hot keys only work once attached, because the mapped IDs are looked up inside the
        // associated object.
        D->SetBehaviour(pkHot);
        std::vector<bool> abResults;
        Names akCommands;
        for (const KeyEvent& e : k.akEvents)
        {
            abResults.push_back(e.bDown ? D->GetBehaviour()->DoKeyDown(e.eKey, e.uiModifiers)
                                        : D->GetBehaviour()->DoKeyUp(e.eKey, e.uiModifiers));
            // The queue is run after each event, so the commands of every event are gathered in
            // the order the events happen.
            for (const std::string& kRun : RunQueued())
                akCommands.push_back(kRun);
        }
        EXPECT_EQ(m_kLog.Take(), k.akCalls);
        EXPECT_EQ(akCommands, k.akCommands);
        EXPECT_EQ(abResults, k.abResults);
        // Both counts must equal the expected number, so any error logged in a case can only be
        // the missing-object one.
        EXPECT_EQ(kTrace.Count(kMissingObject), k.uiErrors);
        EXPECT_EQ(kTrace.Count("ERROR"), k.uiErrors);
        // Detaching leaves D without hot keys before the next case attaches its own behaviour.
        D->SetBehaviour(nullptr);
    }
}

// A mapped object whose call destroys the dialog carrying the hot keys (a "close" button) ends
// the walk: that mapping's command is still queued, a later matching mapping is not looked at,
// and nothing touches the dialog or the behaviour again (the sanitizer run sees any access).
// The key comes through the event handler from a focussed object inside the dialog; the hot
// keys sit on the dialog alone or inside a composite behaviour whose later member would queue
// "after" if the composite went on.
TEST_F(GUIHotkeysBehaviourTest, AClickThatDestroysTheDialogEndsTheWalk)
{
    // Eight combinations: key direction, whether the hot keys are the dialog's own behaviour or
    // sit inside a composite, and whether the destroying mapping has a command.
    for (bool bDown : {true, false})
        for (bool bInComposite : {false, true})
            for (bool bFirstCommand : {false, true})
            {
                SCOPED_TRACE(std::string(bDown ? "key down" : "key up") + (bInComposite ? ", in a composite" : "") +
                             (bFirstCommand ? ", with a command" : ""));
                // The dialog E is rebuilt in each combination because C's call deletes it.
                CProbeComposite* E = Group("E", &Root(), 0, 210, 300, 80, 20);
                CProbe* C = Probe("C", E, 0, 0, 40, 40, 21);
                Probe("Y", E, 50, 0, 40, 40, 22);
                CProbe* F = Probe("F", E, 100, 0, 40, 40, 23);
                // C's handler for the call that the mapping makes in this direction (Click on key
                // down, KeyUp on key up) deletes the whole dialog, C included.
                C->OnCall(bDown ? "Click" : "KeyUp", [E] { delete E; });
                CGUIHotkeysBehaviour* pkHot = new CGUIHotkeysBehaviour(false);
                // The first mapping targets C. The second mapping (Y, command "second") matches
                // the same key, so "second" or a call on Y would show that the walk went on after
                // the deletion.
                pkHot->AddHotKeyMap(GK_A, 0, false, ID(21), false, bFirstCommand ? Named("first") : CGUICommandPtr(),
                                    true);
                pkHot->AddHotKeyMap(GK_A, 0, false, ID(22), false, Named("second"), true);
                if (bInComposite)
                {
                    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour(E);
                    pkComposite->AddBehaviour(pkHot, false);
                    CGUISingleCmdBehaviour* pkAfter = new CGUISingleCmdBehaviour();
                    // The trigger matches the key direction, so the composite would queue "after"
                    // if it reached this member.
                    pkAfter->SetCmdForBehaviour(Named("after"), bDown ? BT_KEY_DOWN : BT_KEY_UP);
                    pkComposite->AddBehaviour(pkAfter, false);
                }
                else
                {
                    E->SetBehaviour(pkHot);
                }
                Refresh();
                // The focussed F receives the key first (logged as F.KeyDown or F.KeyUp); the
                // event then reaches E's behaviour.
                ASSERT_TRUE(F->RequestFocus());
                m_kLog.Take();
                CGUIKeyboardEvent kEvent(bDown ? ET_KEYDOWN : ET_KEYUP, 0, GK_A, 0);
                Handler().HandleEvent(&kEvent);
                Names akCalls;
                // Only Click and Key calls are kept, so other calls logged while the dialog is
                // torn down do not affect the comparison.
                for (const std::string& k : m_kLog.Take())
                    if (k.find("Click") != std::string::npos || k.find("Key") != std::string::npos)
                        akCalls.push_back(k);
                const std::string kKey = "(" + std::to_string(GK_A) + ",0)";
                EXPECT_EQ(akCalls, Names({std::string("F.Key") + (bDown ? "Down" : "Up") + kKey,
                                          bDown ? "C.Click(-1,-1)" : "C.KeyUp" + kKey}));
                EXPECT_EQ(RunQueued(), bFirstCommand ? Names({"first"}) : Names());
                // ID 20 is E. Both the object and the focus must be gone after the deletion.
                EXPECT_EQ(Root().GetObjectByID(ID(20), false), nullptr);
                EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
            }
}

// The missing-object error names the object and the key; a behaviour without an object or on a
// plain object refuses the key.
TEST_F(GUIHotkeysBehaviourTest, ErrorTexts)
{
    // kLoose is attached to no object, which gives the "associated object does not exist" error
    // and false even with bMarkAlwaysAsHandled set.
    CTraceCapture kTrace;
    CGUIHotkeysBehaviour kLoose(true);
    kLoose.AddHotKeyMap(GK_A, 0, false, ID(11), false, Named("x"), true);
    EXPECT_FALSE(kLoose.DoKeyDown(GK_A, 0));
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object does not exist.\n"));

    CGUIObject* X = D->GetObjectByID(ID(11), false);
    // Attached to the plain probe X instead of a composite, the behaviour refuses the key with the
    // "not a composite object" error.
    CGUIHotkeysBehaviour* pkOnPlain = new CGUIHotkeysBehaviour(true);
    pkOnPlain->AddHotKeyMap(GK_A, 0, false, ID(11), true, Named("x"), true);
    X->SetBehaviour(pkOnPlain);
    EXPECT_FALSE(pkOnPlain->DoKeyDown(GK_A, 0));
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object is not a composite object.\n"));
    X->SetBehaviour(nullptr);

    // ID 77 is not inside D. There is no command, so nothing is queued and nothing is called; the
    // full error text carries the ID and the key number.
    CGUIHotkeysBehaviour* pkHot = new CGUIHotkeysBehaviour(false);
    pkHot->AddHotKeyMap(GK_B, 0, false, ID(77), false, CGUICommandPtr(), true);
    D->SetBehaviour(pkHot);
    EXPECT_FALSE(pkHot->DoKeyDown(GK_B, 0));
    EXPECT_TRUE(Logged(kTrace, "ERROR: " + kMissingObject + "77 for the key content " + std::to_string(GK_B) +
                                   " does not exist in the associated object.\n"));
    EXPECT_TRUE(RunQueued().empty());
    EXPECT_TRUE(m_kLog.Take().empty());
}

// Set-ups by key, look-ups by object, copies and Clone carry every mapping and share commands.
TEST_F(GUIHotkeysBehaviourTest, SettersLookUpsAndCopies)
{
    CGUIHotkeysBehaviour kHot(false);
    kHot.AddHotKeyMap(GK_A, 0, false, ID(11), false, Named("a"), true);
    kHot.AddHotKeyMap(GK_A, 0, true, ID(12), false, CGUICommandPtr(), true);
    // Afterwards the first mapping of A requires exactly Control and the second still has modifier
    // 0.
    kHot.SetModifiers(GK_A, CGUIEvent::GKM_CONTROL, true);  // only the first mapping of A
    // Deactivates the mapping of A whose modifiers are 0, which is now only the second one.
    kHot.SetActivated(GK_A, 0, false);            // now matches the second only
    GUIKeyIdentifier_t eKey = GK_B;
    uB_UInt uiMod = 99;
    // A failed look-up must leave both outputs untouched, which the sentinel values GK_B and 99
    // detect.
    EXPECT_FALSE(kHot.GetHotKey(eKey, uiMod, ID(50)));
    EXPECT_EQ(eKey, GK_B);
    EXPECT_EQ(uiMod, 99u);
    ASSERT_TRUE(kHot.GetHotKey(eKey, uiMod, ID(11)));
    EXPECT_EQ(eKey, GK_A);
    EXPECT_EQ(uiMod, static_cast<uB_UInt>(CGUIEvent::GKM_CONTROL));

    std::unique_ptr<CGUIBehaviourDecorator> pkClone(kHot.Clone());
    CGUIHotkeysBehaviour kAssigned(true);
    kAssigned.AddHotKeyMap(GK_C, 0, false, ID(11), false, CGUICommandPtr(), true);
    // The assignment must replace kAssigned's own GK_C mapping and flag rather than add to them;
    // the GK_C key-down below checks this.
    kAssigned = kHot;
    for (CGUIBehaviourDecorator* pk : {static_cast<CGUIBehaviourDecorator*>(&kHot), pkClone.get(),
                                       static_cast<CGUIBehaviourDecorator*>(&kAssigned)})
    {
        // Each source is copied once more through the copy constructor, so every check runs on a
        // copy of a copy.
        CGUIHotkeysBehaviour* pkCopy = new CGUIHotkeysBehaviour(*static_cast<CGUIHotkeysBehaviour*>(pk));
        D->SetBehaviour(pkCopy);
        EXPECT_FALSE(pkCopy->DoKeyDown(GK_C, 0));
        EXPECT_FALSE(pkCopy->DoKeyDown(GK_A, 0));  // second mapping disabled
        // Only the first mapping is active and needs Control: X is clicked and the command "a",
        // carried over by the copy, is queued.
        EXPECT_TRUE(pkCopy->DoKeyDown(GK_A, CGUIEvent::GKM_CONTROL));
        EXPECT_EQ(RunQueued(), Names({"a"}));
        EXPECT_EQ(m_kLog.Take(), Names({"X.Click(-1,-1)"}));
        D->SetBehaviour(nullptr);
    }
}


// The record round-trips in every format; commands are not streamed and reading appends.
// Older versions are refused.
TEST_F(GUIHotkeysBehaviourTest, StreamRecord)
{
    CGUIHotkeysBehaviour kHot(true);
    kHot.AddHotKeyMap(GK_A, CGUIEvent::GKM_SHIFT, true, ID(11), false, Named("a"), true);
    kHot.AddHotKeyMap(GK_B, 0, false, ID(12), true, CGUICommandPtr(), false);
    // The expected fields of the first mapping. GKM_SHIFT is written as 1, and the command is
    // absent from the record.
    const std::string kMaps = Field("KeyID", GK_A) + Field("KeyModifiers", 1) + Field("CheckForModifiers", "true") +
                              Field("IsActivated", "true") + Field("MappedObjectID", 11) +
                              Field("ObjectIsAbstract", "false");
    const std::string kXml = WriteXmlWithClassID(kHot);
    // Compares the XML only up to the second KeyID tag, that is, the header and the first mapping.
    EXPECT_EQ(kXml.substr(0, kXml.find("<KeyID>", kXml.find("<KeyID>") + 1)),
              Tag("GUIHotkeysBehaviour") + Field("BehaviourClassID", -3) + Field("ClassVersion", 3) +
                  Field("MarkEventAlwaysHandled", "true") + Field("NumberOfKeyMappings", 2) + kMaps);

    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIHotkeysBehaviour* pkHot = RoundTripBehaviour<CGUIHotkeysBehaviour>(kFormat, kHot);
        ASSERT_NE(pkHot, nullptr);
        D->SetBehaviour(pkHot);
        // The read-back behaviour still matches Shift+A on X (result true), but with no command
        // nothing is queued.
        EXPECT_TRUE(pkHot->DoKeyDown(GK_A, CGUIEvent::GKM_SHIFT));
        EXPECT_TRUE(RunQueued().empty());  // no command came with the record
        EXPECT_EQ(m_kLog.Take(), Names({"X.Click(-1,-1)"}));
        D->SetBehaviour(nullptr);
    }

    // Version 2 is refused with an exception. Version 3 is read, and its mappings are added after
    // kTarget's existing GK_C mapping.
    for (int iVersion : {2, 3})
    {
        SCOPED_TRACE(iVersion);
        CGUIHotkeysBehaviour kTarget(false);
        kTarget.AddHotKeyMap(GK_C, 0, false, ID(11), false, CGUICommandPtr(), true);
        const std::string kBody = Field("ClassVersion", iVersion) + Field("MarkEventAlwaysHandled", "false") +
                                  Field("NumberOfKeyMappings", 1) + kMaps;
        if (iVersion == 2)
            EXPECT_THROW(ReadXmlBody(kBody, [&] { kTarget.ReadFromStream(); }), CGUIStreamingException);
        else
            ReadXmlBody(kBody, [&] { kTarget.ReadFromStream(); });
        GUIKeyIdentifier_t eKey = GK_B;
        uB_UInt uiMod = 0;
        // The look-up by object 11 returns the first mapping for that object, which is the
        // pre-existing GK_C one in both versions.
        EXPECT_TRUE(kTarget.GetHotKey(eKey, uiMod, ID(11)));
        EXPECT_EQ(eKey, GK_C);  // the existing mapping stays first
        D->SetBehaviour(new CGUIHotkeysBehaviour(kTarget));
        D->GetBehaviour()->DoKeyDown(GK_A, CGUIEvent::GKM_SHIFT);
        // Only the version-3 read added the Shift+A mapping, so only that copy clicks X.
        EXPECT_EQ(m_kLog.Take(), iVersion == 3 ? Names({"X.Click(-1,-1)"}) : Names());
        D->SetBehaviour(nullptr);
    }
}
}  // namespace
