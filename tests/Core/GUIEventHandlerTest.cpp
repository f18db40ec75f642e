// Tests of the event handler: scripted event tables for clicks, drags, long clicks, keys and modal dialogs, and the focus change rules.
#include "GUIGestureEvent.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "TraceCapture.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Expected log lines, compared in order with EXPECT_EQ, so the order in which the handler calls
// the callbacks is part of each expectation.
typedef std::vector<std::string> Lines;

// One pass of the main loop: the time, the event (null: a pass without input) and the callbacks
// expected during it, and optionally the pressed object afterwards.
struct Step
{
    // Written to the fake timer before the event is handled, so rules that depend on time, such as
    // the double-click window and the long-click delay, see this value as the current time.
    uB_UInt uiTime;
    // A factory rather than an event, so each Run builds a fresh event and owns it through a
    // unique_ptr. An empty function makes the step a pass with a null event, which is how idle
    // time is driven, for example to make a long click fire.
    std::function<CGUIEvent*()> kEvent;
    // Only callbacks named in m_akKeep appear here, and only those logged during this one step.
    Lines akExpected;
    // Compared through NameOf, so "" matches a null pressed object.
    const char* pcPressed;  // nullptr: not checked; "" none
};

// A step without input, for example Pass(1000, {"A.LongClick(20,20)"}, "A") expects the long click
// to fire on an idle pass at time 1000 while A stays pressed.
Step Pass(uB_UInt t, Lines ak = {}, const char* pcPressed = nullptr) { return {t, nullptr, ak, pcPressed}; }
// The lambda captures by value, so the step table can be copied freely and the event is built only
// when Run calls the factory. Every argument other than type, position, modifiers and delta is
// fixed by this helper.
Step Mouse(EventType_t eType, uB_UInt t, int x, int y, Lines ak, const char* pcPressed = nullptr)
{
    return {t, [=]() -> CGUIEvent* { return new CGUIMouseEvent(eType, x, y, false, false, 0, 0.0f); }, ak, pcPressed};
}
// Down, Up, Move, RDown and RUp differ from Mouse only in the event type they pass.
Step Down(uB_UInt t, int x, int y, Lines ak, const char* p = nullptr) { return Mouse(ET_LBUTTONDOWN, t, x, y, ak, p); }
Step Up(uB_UInt t, int x, int y, Lines ak, const char* p = nullptr) { return Mouse(ET_LBUTTONUP, t, x, y, ak, p); }
Step Move(uB_UInt t, int x, int y, Lines ak, const char* p = nullptr) { return Mouse(ET_MOUSEMOVE, t, x, y, ak, p); }
Step RDown(uB_UInt t, int x, int y, Lines ak, const char* p = nullptr) { return Mouse(ET_RBUTTONDOWN, t, x, y, ak, p); }
Step RUp(uB_UInt t, int x, int y, Lines ak, const char* p = nullptr) { return Mouse(ET_RBUTTONUP, t, x, y, ak, p); }
// Keyboard steps pass zero for the character and the modifiers, so only the type and the key
// identifier vary between them.
Step Key(EventType_t eType, uB_UInt t, GUIKeyIdentifier_t eKey, Lines ak, const char* p = nullptr)
{
    return {t, [=]() -> CGUIEvent* { return new CGUIKeyboardEvent(eType, 0, eKey, 0); }, ak, p};
}
Step KeyDown(uB_UInt t, GUIKeyIdentifier_t e, Lines ak, const char* p = nullptr) { return Key(ET_KEYDOWN, t, e, ak, p); }
Step KeyUp(uB_UInt t, GUIKeyIdentifier_t e, Lines ak, const char* p = nullptr) { return Key(ET_KEYUP, t, e, ak, p); }
// The only pointer helper that sets modifiers and a wheel delta; the pressed object is never
// checked on these steps.
Step Wheel(uB_UInt t, int x, int y, float vDelta, uB_UInt uiMods, Lines ak)
{
    return {t, [=]() -> CGUIEvent* { return new CGUIMouseEvent(ET_MOUSEWHEEL, x, y, false, false, uiMods, vDelta); },
            ak, nullptr};
}
// Gesture steps carry a position and a span only; the pressed object is never checked.
Step Scale(uB_UInt t, int x, int y, float vSpan, Lines ak)
{
    return {t, [=]() -> CGUIEvent* { return new CGUIGestureEvent(ET_SCALE, x, y, vSpan, 0.0f, 0.0f, 0); }, ak, nullptr};
}

// The tree of every script, on a 400 x 300 root:
//   A (10, 10) 100 x 50, ID 2        B (200, 10) 100 x 50, ID 3
//   G (0, 100) 200 x 100, ID 4, with C (10, 10) 50 x 50, ID 5 (absolute 10, 110)
//   H (200, 100) 200 x 100, ID 6, with D (10, 10) 50 x 50, ID 7 (absolute 210, 110)
class GUIEventHandlerTest : public CTreeFixture
{
public:
    // The scripts' setups reach the tree and the handler from outside.
    using CTreeFixture::Handler;

protected:
    // Builds the tree drawn above on top of the base fixture's root. The first argument is the
    // name that starts each log line, and the last is the ID that
    // HandleModalEventsAnswersTheButton later looks up with ID(2), ID(3) and ID(7).
    void SetUp() override
    {
        CTreeFixture::SetUp();
        // The focus tests set this to true together with keeping GetFocus and LoseFocus; all other
        // tests run with it false.
        m_kLog.m_bFocus = false;
        A = Probe("A", &Root(), 10, 10, 100, 50, 2);
        B = Probe("B", &Root(), 200, 10, 100, 50, 3);
        G = Group("G", &Root(), 0, 100, 200, 100, 4);
        C = Probe("C", G, 10, 10, 50, 50, 5);
        H = Group("H", &Root(), 200, 100, 200, 100, 6);
        D = Probe("D", H, 10, 10, 50, 50, 7);
        Refresh();
        // The callbacks that Kept passes on. Others, such as MouseMove, UserEvent and the focus
        // callbacks, are dropped unless a test adds them, which keeps the scripted tables short.
        m_akKeep = {"Click", "DoubleClick", "LongClick", "ButtonDown", "ButtonUp", "Drag", "DragEnd",
                    "KeyDown", "KeyUp",  "Char",        "Decrease",  "Increase",   "Scroll",   "Scale"};
    }

    // Turns the handler's pressed, focussed or highlighted object into the name used in
    // expectations. Null gives "", which is why "" in a step means no pressed object; the root
    // gives "root" and any other type "?".
    std::string NameOf(const CGUIObject* pk)
    {
        if (pk == nullptr)
            return "";
        if (const CProbe* p = dynamic_cast<const CProbe*>(pk))
            return p->Name();
        if (const CProbeComposite* p = dynamic_cast<const CProbeComposite*>(pk))
            return p->Name();
        return pk == &Root() ? "root" : "?";
    }

    // The log lines of the kept callbacks.
    Lines Kept()
    {
        // Log lines have the form Name.Callback(args) or Name.Callback. The callback name is the
        // text between the first dot and the first parenthesis, or the end of the line when there
        // is none.
        Lines ak;
        for (const std::string& s : m_kLog.Take())
        {
            // For "A.Drag(40,0,60,20)", tDot is 1 and tParen is 6, so substr(2, 4) gives "Drag".
            // For "A.Decrease" there is no parenthesis, so the length is 10 - 1 - 1 = 8 and the
            // result is "Decrease".
            const size_t tDot = s.find('.');
            const size_t tParen = s.find('(');
            const std::string kCallback = s.substr(tDot + 1, (tParen == std::string::npos ? s.size() : tParen) - tDot - 1);
            if (m_akKeep.count(kCallback))
                ak.push_back(s);
        }
        return ak;
    }

    // Plays a table of steps against the handler one step at a time, checking the kept callbacks
    // after every step and the pressed object where the step asks for it.
    void Run(const std::vector<Step>& akSteps)
    {
        // Discards whatever the script's setup logged, for example the GetFocus of the
        // RequestFocus in ScriptedKeys, so that step 1 sees only its own callbacks.
        m_kLog.Take();
        for (size_t i = 0; i < akSteps.size(); ++i)
        {
            // Steps are numbered from 1 in failure messages.
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& k = akSteps[i];
            m_pkTimer->m_uiNow = k.uiTime;
            // The handler receives a raw pointer and the event is freed at the end of the
            // iteration; for a pass the handler receives null.
            std::unique_ptr<CGUIEvent> pkEvent(k.kEvent ? k.kEvent() : nullptr);
            Handler().HandleEvent(pkEvent.get());
            // Kept drains the log, so each comparison covers this step alone and does not
            // accumulate across steps.
            EXPECT_EQ(Kept(), k.akExpected);
            // A null pcPressed skips the check; "" expects no pressed object, since NameOf maps
            // null to "".
            if (k.pcPressed != nullptr)
            {
                EXPECT_EQ(NameOf(Handler().GetPressedObject()), k.pcPressed);
            }
        }
    }

public:
    // Public so that the setup lambdas, which receive the fixture by reference, can reach the
    // probes. Tests that destroy a probe set its pointer to nullptr.
    CProbe *A, *B, *C, *D;
    CProbeComposite *G, *H;

protected:
    // Names of the callbacks that Kept passes through; tests replace or extend this set before
    // running.
    std::set<std::string> m_akKeep;
};

// A named scenario: the setup runs on a fresh handler, and then Run plays the steps.
struct Script
{
    const char* pcName;
    std::function<void(GUIEventHandlerTest&)> kSetup;
    std::vector<Step> akSteps;
};

// The expectation for steps in which no kept callback may be called.
const Lines None;

TEST_F(GUIEventHandlerTest, ScriptedPointerEvents)
{
    // Scripts that need no handler settings use this no-op setup.
    const auto kNoSetup = [](GUIEventHandlerTest&) {};
    // Worked cases in the table: drag deltas are taken from the previous position, so after a
    // press at (20,20) a move to (70,20) reports 50, and a move back to (20,20) reports -50. The
    // drag threshold is 40 pixels along either axis: 39 still clicks and 40 drags. With a first
    // release at 50, a second release at 349 gives a double click and one at 350 gives a plain
    // click. DragEnd still reaches a disabled parent, and a parent after a child whose Click
    // returned true, while ButtonDown, ButtonUp and Click do not.
    const std::vector<Script> akScripts = {
        {"click",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}, "A"),
          Up(100, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"}, "")}},
        {"double click within the double-click time",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Up(50, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"}),
          Down(200, 21, 20, {"A.ButtonDown(21,20)"}),
          Up(349, 21, 20, {"A.ButtonUp(21,20)", "A.DoubleClick(21,20)", "A.Click(21,20)", "A.DragEnd(21,20)"})}},
        {"a second click at the double-click time is a click",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Up(50, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"}),
          Down(200, 20, 20, {"A.ButtonDown(20,20)"}),
          Up(350, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"})}},
        {"a third quick click is another double click",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Up(50, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"}),
          Down(100, 20, 20, {"A.ButtonDown(20,20)"}),
          Up(150, 20, 20, {"A.ButtonUp(20,20)", "A.DoubleClick(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"}),
          Down(200, 20, 20, {"A.ButtonDown(20,20)"}),
          Up(250, 20, 20, {"A.ButtonUp(20,20)", "A.DoubleClick(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"})}},
        {"a double click needs the same object",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Up(50, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"}),
          Down(100, 220, 20, {"B.ButtonDown(220,20)"}),
          Up(150, 220, 20, {"B.ButtonUp(220,20)", "B.Click(220,20)", "B.DragEnd(220,20)"})}},
        {"39 pixels still click",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Move(10, 59, 20, {"A.Drag(39,0,59,20)"}),
          Up(20, 59, 20, {"A.ButtonUp(59,20)", "A.Click(59,20)", "A.DragEnd(59,20)"})}},
        {"40 pixels across are a drag",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Move(10, 60, 20, {"A.Drag(40,0,60,20)"}),
          Up(20, 60, 20, {"A.ButtonUp(60,20)", "A.DragEnd(60,20)"})}},
        {"40 pixels down are a drag",
         kNoSetup,
         {Down(0, 20, 15, {"A.ButtonDown(20,15)"}), Move(10, 20, 55, {"A.Drag(0,40,20,55)"}),
          Up(20, 20, 55, {"A.ButtonUp(20,55)", "A.DragEnd(20,55)"})}},
        {"moving back below the threshold stays a drag",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Move(10, 70, 20, {"A.Drag(50,0,70,20)"}),
          Move(20, 20, 20, {"A.Drag(-50,0,20,20)"}), Up(30, 20, 20, {"A.ButtonUp(20,20)", "A.DragEnd(20,20)"})}},
        {"legacy: a drag still clicks",
         [](GUIEventHandlerTest& t) { t.Handler().SetLegacyBehaviour(true); },
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Move(10, 60, 20, {"A.Drag(40,0,60,20)"}),
          Up(20, 60, 20, {"A.ButtonUp(60,20)", "A.Click(60,20)", "A.DragEnd(60,20)"})}},
        {"long click after the long-click time",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Pass(999), Pass(1000, {"A.LongClick(20,20)"}, "A"), Pass(2500),
          Up(2600, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"})}},
        {"no long click after moving 40 pixels",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Move(10, 60, 20, {"A.Drag(40,0,60,20)"}), Pass(1000), Pass(1500),
          Up(2000, 60, 20, {"A.ButtonUp(60,20)", "A.DragEnd(60,20)"})}},
        {"pressed look follows the pointer; release outside does not click",
         [](GUIEventHandlerTest& t) { t.Handler().SetDragThreshold(1000); },
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}, "A"), Move(10, 150, 20, {"A.Drag(130,0,150,20)"}, ""),
          Move(20, 30, 20, {"A.Drag(-120,0,30,20)"}, "A"), Move(30, 150, 20, {"A.Drag(120,0,150,20)"}, ""),
          Up(40, 150, 20, {"A.DragEnd(150,20)"}, "")}},
        {"returning before the release clicks",
         [](GUIEventHandlerTest& t) { t.Handler().SetDragThreshold(1000); },
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}, "A"), Move(10, 150, 20, {"A.Drag(130,0,150,20)"}, ""),
          Move(20, 30, 20, {"A.Drag(-120,0,30,20)"}, "A"),
          Up(30, 30, 20, {"A.ButtonUp(30,20)", "A.Click(30,20)", "A.DragEnd(30,20)"}, "")}},
        {"legacy: the pressed object is clicked wherever the button is released",
         [](GUIEventHandlerTest& t) {
             // In legacy mode the pressed object stays A even with the pointer over B, unlike the
             // non-legacy scripts above where it becomes "" outside A, and the release at (250,20)
             // still clicks A.
             t.Handler().SetLegacyBehaviour(true);
             // A threshold of 1000 keeps the 230-pixel move a plain move, so the script checks the
             // release-outside rule and not the drag rule.
             t.Handler().SetDragThreshold(1000);
         },
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}, "A"), Move(10, 250, 20, {"A.Drag(230,0,250,20)"}, "A"),
          Up(20, 250, 20, {"A.ButtonUp(250,20)", "A.Click(250,20)", "A.DragEnd(250,20)"}, "")}},
        {"right button acts like the left",
         kNoSetup,
         {RDown(0, 20, 20, {"A.ButtonDown(20,20)"}, "A"),
          RUp(50, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"}, "")}},
        {"a second button down without release is discarded",
         kNoSetup,
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}), Down(10, 220, 20, None, "A"),
          Up(20, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"})}},
        {"callbacks go up to clickable parents",
         kNoSetup,
         {Down(0, 20, 120, {"C.ButtonDown(20,120)", "G.ButtonDown(20,120)"}),
          Up(10, 20, 120,
             {"C.ButtonUp(20,120)", "G.ButtonUp(20,120)", "C.Click(20,120)", "G.Click(20,120)", "C.DragEnd(20,120)",
              "G.DragEnd(20,120)"})}},
        {"a taken callback goes no further",
         [](GUIEventHandlerTest& t) { t.C->Returns("Click", true); },
         {Down(0, 20, 120, {"C.ButtonDown(20,120)", "G.ButtonDown(20,120)"}),
          Up(10, 20, 120,
             {"C.ButtonUp(20,120)", "G.ButtonUp(20,120)", "C.Click(20,120)", "C.DragEnd(20,120)", "G.DragEnd(20,120)"})}},
        {"a disabled parent is skipped by filtered chains only",
         [](GUIEventHandlerTest& t) { t.G->SetDisabled(true); },
         {Down(0, 20, 120, {"C.ButtonDown(20,120)"}),
          Up(10, 20, 120, {"C.ButtonUp(20,120)", "C.Click(20,120)", "C.DragEnd(20,120)", "G.DragEnd(20,120)"})}},
        {"modal dialog: outside nobody is reached",
         [](GUIEventHandlerTest& t) { t.Handler().SetModalDialog(t.G); },
         {Down(0, 20, 20, None, ""), Up(10, 20, 20, None, ""), Wheel(20, 20, 20, 1.0f, 0, None),
          Down(30, 20, 120, {"C.ButtonDown(20,120)", "G.ButtonDown(20,120)"}, "C"),
          Up(40, 20, 120,
             {"C.ButtonUp(20,120)", "G.ButtonUp(20,120)", "C.Click(20,120)", "G.Click(20,120)", "C.DragEnd(20,120)",
              "G.DragEnd(20,120)"}),
          Wheel(50, 20, 120, 1.0f, 0, {"C.Scroll(20,120,1,-)", "G.Scroll(20,120,1,-)"})}},
        {"modal dialog: exception composites stay usable",
         [](GUIEventHandlerTest& t) {
             // With G as the dialog, A outside it gets nothing, as the last two steps expect.
             t.Handler().SetModalDialog(t.G);
             // H is not the dialog, yet D inside H receives every callback, up to H itself.
             t.Handler().AddModalDialogException(t.H);
         },
         {Down(0, 220, 120, {"D.ButtonDown(220,120)", "H.ButtonDown(220,120)"}),
          Up(10, 220, 120,
             {"D.ButtonUp(220,120)", "H.ButtonUp(220,120)", "D.Click(220,120)", "H.Click(220,120)", "D.DragEnd(220,120)",
              "H.DragEnd(220,120)"}),
          Down(20, 20, 20, None), Up(30, 20, 20, None)}},
        {"modal dialog released: all usable again",
         [](GUIEventHandlerTest& t) {
             // Setting and then releasing the same dialog must leave no restriction, so A is
             // reachable again.
             t.Handler().SetModalDialog(t.G);
             t.Handler().ReleaseModalDialog(t.G);
         },
         {Down(0, 20, 20, {"A.ButtonDown(20,20)"}),
          Up(10, 20, 20, {"A.ButtonUp(20,20)", "A.Click(20,20)", "A.DragEnd(20,20)"})}},
        {"gestures ignore modal dialogs",
         [](GUIEventHandlerTest& t) { t.Handler().SetModalDialog(t.G); },
         {Scale(0, 20, 20, 1.5f, {"A.Scale(1.5)"}), Scale(0, 500, 20, 1.5f, None)}},
        {"wheel: modifier active only for the exact combination",
         kNoSetup,
         {Wheel(0, 20, 20, 2.0f, CGUIEvent::GKM_SHIFT, {"A.Scroll(20,20,2,mod)"}),
          Wheel(10, 20, 20, -1.0f, CGUIEvent::GKM_SHIFT | CGUIEvent::GKM_CONTROL, {"A.Scroll(20,20,-1,-)"}),
          Wheel(20, 20, 20, 1.0f, 0, {"A.Scroll(20,20,1,-)"})}},
        {"disabled event handling ignores events",
         [](GUIEventHandlerTest& t) { t.Handler().SetDisableEventHandling(true); },
         {Down(0, 20, 20, None, ""), Up(10, 20, 20, None, ""), KeyDown(20, GK_ACTION, None, "")}},
    };
    // The tree is shared by every script, so settings made on objects in one setup have to be
    // undone before the next script starts.
    for (const Script& k : akScripts)
    {
        // Failures report the script name together with the step number from Run.
        SCOPED_TRACE(k.pcName);
        // A fresh handler for each script; the tree stays.
        CGUIEventHandler::DeleteInstance();
        // The setup runs after the previous handler is deleted, so its settings go to the handler
        // used by the following Run, and handler settings such as legacy mode, the threshold and
        // modal dialogs never carry over to the next script.
        k.kSetup(*this);
        Run(k.akSteps);
        // Undo what the setups change on the tree.
        C->Returns("Click", false);
        // Returns and SetDisabled change the tree rather than the handler, which is why the
        // handler reset above does not undo them.
        G->SetDisabled(false);
    }
}

TEST_F(GUIEventHandlerTest, ScriptedKeys)
{
    // Key events are first offered as UserEvent. The expected lines show argument 0 for a key down
    // and 1 for a key up, and a true return ends the chain before KeyDown.
    m_akKeep.insert("UserEvent");
    // For a key down the order is UserEvent, then KeyDown, then Click(-1,-1); a key click carries
    // no pointer position. Returning true from KeyDown stops both the click and the press. After
    // Return the pressed object stays A until its own key up, or until any later key down.
    const std::vector<Script> akScripts = {
        {"Return clicks on key down, key up releases",
         [](GUIEventHandlerTest&) {},
         {KeyDown(0, GK_ACTION, {"A.UserEvent(0)", "A.KeyDown(1,0)", "A.Click(-1,-1)"}, "A"),
          KeyUp(10, GK_ACTION, {"A.UserEvent(1)", "A.KeyUp(1,0)"}, "")}},
        {"Space clicks too",
         [](GUIEventHandlerTest&) {},
         {KeyDown(0, GK_SPACE, {"A.UserEvent(0)", "A.KeyDown(56,0)", "A.Click(-1,-1)"}, "A"),
          KeyUp(10, GK_SPACE, {"A.UserEvent(1)", "A.KeyUp(56,0)"}, "")}},
        {"a taken key does not click",
         [](GUIEventHandlerTest& t) { t.A->Returns("KeyDown", true); },
         {KeyDown(0, GK_ACTION, {"A.UserEvent(0)", "A.KeyDown(1,0)"}, "")}},
        {"a taken user event goes no further",
         [](GUIEventHandlerTest& t) { t.A->Returns("UserEvent", true); },
         {KeyDown(0, GK_ACTION, {"A.UserEvent(0)"}, "")}},
        {"Page Down decreases, Page Up increases",
         [](GUIEventHandlerTest&) {},
         {KeyDown(0, GK_PAGEDOWN, {"A.UserEvent(0)", "A.KeyDown(6,0)", "A.Decrease"}),
          KeyDown(10, GK_PAGEUP, {"A.UserEvent(0)", "A.KeyDown(7,0)", "A.Increase"})}},
        {"Escape presses without a click",
         [](GUIEventHandlerTest&) {},
         {KeyDown(0, GK_ESCAPE, {"A.UserEvent(0)", "A.KeyDown(8,0)"}, "A"),
          KeyUp(10, GK_ESCAPE, {"A.UserEvent(1)", "A.KeyUp(8,0)"}, "")}},
        {"any later key releases the pressed object",
         [](GUIEventHandlerTest&) {},
         {KeyDown(0, GK_ACTION, {"A.UserEvent(0)", "A.KeyDown(1,0)", "A.Click(-1,-1)"}, "A"),
          KeyDown(10, GK_A, {"A.UserEvent(0)", "A.KeyDown(20,0)"}, ""),
          KeyUp(20, GK_A, {"A.UserEvent(1)", "A.KeyUp(20,0)"}, "")}},
        {"a key up of another key keeps the pressed look",
         [](GUIEventHandlerTest&) {},
         {KeyDown(0, GK_ACTION, {"A.UserEvent(0)", "A.KeyDown(1,0)", "A.Click(-1,-1)"}, "A"),
          KeyUp(10, GK_A, {"A.UserEvent(1)", "A.KeyUp(20,0)"}, "A")}},
        {"arrow keys move the focus by four-way focus",
         [](GUIEventHandlerTest&) {},
         {KeyDown(0, GK_RIGHT, {"A.UserEvent(0)", "A.KeyDown(5,0)"}),
          KeyDown(10, GK_LEFT, {"B.UserEvent(0)", "B.KeyDown(4,0)"}),
          KeyDown(20, GK_DOWN, {"A.UserEvent(0)", "A.KeyDown(2,0)"})}},
    };
    for (const Script& k : akScripts)
    {
        SCOPED_TRACE(k.pcName);
        // As in the pointer scripts, every script gets a new handler.
        CGUIEventHandler::DeleteInstance();
        // Key events go to the focussed object, so every script starts with the focus on A, at the
        // top left of the tree.
        A->RequestFocus();
        k.kSetup(*this);
        Run(k.akSteps);
        // Undo the return values that the setups set on A, so that later scripts see the default
        // false.
        A->Returns("KeyDown", false);
        A->Returns("UserEvent", false);
    }
    // Checks the focus left by the last script: right moved it from A to B, left back to A, and
    // down from A at (10,10) to C at absolute (10,110).
    EXPECT_EQ(NameOf(Handler().GetFocussedObject()), "C") << "down from A: C is below it";
}

TEST_F(GUIEventHandlerTest, MouseFlagsAndPositions)
{
    m_pkTimer->m_uiNow = 0;
    // The right button down is handled with the fake timer at 0.
    std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_RBUTTONDOWN, 20, 20, false, true, 0, 0.0f));
    Handler().HandleEvent(pkDown.get());
    EXPECT_TRUE(Handler().IsRightMouseButtonPressed());
    EXPECT_FALSE(Handler().IsLeftMouseButtonPressed());
    uB_Int iX = 0, iY = 0;
    // The drag start is the press position.
    Handler().GetDragStart(iX, iY);
    EXPECT_EQ(iX, 20);
    EXPECT_EQ(iY, 20);
    // The current event is only set while HandleEvent runs, so it is null once the call has
    // returned.
    EXPECT_EQ(Handler().GetCurrentEvent(), nullptr) << "only set while the event is handled";
    std::unique_ptr<CGUIEvent> pkUp(new CGUIMouseEvent(ET_RBUTTONUP, 25, 20, false, false, 0, 0.0f));
    Handler().HandleEvent(pkUp.get());
    EXPECT_FALSE(Handler().IsRightMouseButtonPressed());
    // After the release the drag start reads (-1,-1), which means no drag is under way.
    Handler().GetDragStart(iX, iY);
    EXPECT_EQ(iX, -1);
    EXPECT_EQ(iY, -1);

    std::unique_ptr<CGUIEvent> pkKey(new CGUIKeyboardEvent(ET_KEYDOWN, 0, GK_B, 0));
    // Button events came earlier, yet after this key event MouseWasUsed is false; the move that
    // follows makes it true.
    Handler().HandleEvent(pkKey.get());
    EXPECT_FALSE(Handler().MouseWasUsed());
    std::unique_ptr<CGUIEvent> pkMove(new CGUIMouseEvent(ET_MOUSEMOVE, 30, 40, false, false, 0, 0.0f));
    Handler().HandleEvent(pkMove.get());
    EXPECT_TRUE(Handler().MouseWasUsed());
    uB_UInt uiX = 0, uiY = 0;
    // The last pointer position is reported through unsigned outputs.
    Handler().GetLastMousePos(uiX, uiY);
    EXPECT_EQ(uiX, 30u);
    EXPECT_EQ(uiY, 40u);
}

TEST_F(GUIEventHandlerTest, DuplicateButtonDownIsWarnedAbout)
{
    CTraceCapture kCapture;
    std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_LBUTTONDOWN, 20, 20, true, false, 0, 0.0f));
    // The same button-down event is handled twice with no release in between; the second is
    // discarded and the warning must be logged exactly once.
    Handler().HandleEvent(pkDown.get());
    Handler().HandleEvent(pkDown.get());
    EXPECT_EQ(kCapture.Count("WARNING: CGUIEventHandler: Detected consecutive ET_LBUTTONDOWN events. Discarding. \n"),
              1u);
}

TEST_F(GUIEventHandlerTest, IdleTimeWaitsForTheLongClick)
{
    // With no button held the handler reports 1000.
    EXPECT_EQ(Handler().GetIdleTime(), 1000u) << "no button held";
    m_pkTimer->m_uiNow = 5000;
    std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_LBUTTONDOWN, 20, 20, true, false, 0, 0.0f));
    Handler().HandleEvent(pkDown.get());
    m_pkTimer->m_uiNow = 5400;
    // Press at 5000, now 5400: the long click is due at 5000 + 1000 = 6000, so 600 remain.
    EXPECT_EQ(Handler().GetIdleTime(), 600u);
    m_pkTimer->m_uiNow = 6200;
    // At 6200 the long click is 200 ms overdue, and the result is clamped to 0 rather than going
    // negative.
    EXPECT_EQ(Handler().GetIdleTime(), 0u) << "due already";
    Handler().HandleEvent(nullptr);  // the long click fires
    // Once the long click has fired, the idle time goes back to the value reported with no button
    // held.
    EXPECT_EQ(Handler().GetIdleTime(), 1000u);
    Handler().SetLongClickTime(300);
    EXPECT_EQ(Handler().GetLongClickTime(), 300u);
}

TEST_F(GUIEventHandlerTest, EnterLeaveAndHighlight)
{
    m_akKeep = {"MouseEnter", "MouseLeave", "MouseMove"};
    // MouseEnter comes before MouseMove. Entering C also enters its parent G, after C, and leaving
    // B happens before anything new is entered.
    Run({Move(0, 20, 20, {"A.MouseEnter(20,20)", "A.MouseMove(20,20)"}),
         Move(10, 25, 20, {"A.MouseMove(25,20)"}),
         Move(20, 220, 20, {"A.MouseLeave(220,20)", "B.MouseEnter(220,20)", "B.MouseMove(220,20)"}),
         Move(30, 20, 120,
              {"B.MouseLeave(20,120)", "C.MouseEnter(20,120)", "G.MouseEnter(20,120)", "C.MouseMove(20,120)",
               "G.MouseMove(20,120)"})});
    EXPECT_EQ(NameOf(Handler().GetHighlightedObject()), "C");
    EXPECT_EQ(NameOf(Handler().GetObjectUnderMousePointer()), "C");

    // Outside the modal dialog: enter and leave still come, moves and highlight do not.
    Handler().SetModalDialog(H);
    // While H is the modal dialog, leaving C and G and entering A are still reported, but A gets
    // no MouseMove and nothing becomes highlighted.
    Run({Move(40, 20, 20, {"C.MouseLeave(20,20)", "G.MouseLeave(20,20)", "A.MouseEnter(20,20)"})});
    EXPECT_EQ(Handler().GetHighlightedObject(), nullptr);
    // Released so that the highlighting check below runs without a dialog.
    Handler().ReleaseModalDialog(H);

    Handler().SetHighlightingDisabled(true);
    // With highlighting disabled, the callbacks are the same as usual, but the highlighted object
    // stays null.
    Run({Move(50, 220, 20, {"A.MouseLeave(220,20)", "B.MouseEnter(220,20)", "B.MouseMove(220,20)"})});
    EXPECT_EQ(Handler().GetHighlightedObject(), nullptr);
}

TEST_F(GUIEventHandlerTest, ChainOffersTheDecoratorFirst)
{
    // The decorator wraps A and logs as "dA"; in every chain it is offered each callback before A.
    CProbeDecorator* pkDecorator = new CProbeDecorator(m_kLog, "dA", A);
    m_akKeep = {"Click", "ButtonDown"};
    Run({Down(0, 20, 20, {"dA.ButtonDown(20,20)", "A.ButtonDown(20,20)"}),
         Up(10, 20, 20, {"dA.Click(20,20)", "A.Click(20,20)"})});
    pkDecorator->Returns("Click", true);
    // The decorator returns true only for Click, so ButtonDown still reaches both, while A's Click
    // is no longer called.
    Run({Down(100, 20, 20, {"dA.ButtonDown(20,20)", "A.ButtonDown(20,20)"}), Up(110, 20, 20, {"dA.Click(20,20)"})});
}

// An object that destroys itself inside its own callback ends the chain there.
TEST_F(GUIEventHandlerTest, ObjectDeletingItselfInItsCallback)
{
    // C destroys itself from inside its own Click.
    C->OnCall("Click", [this] { delete C; });
    m_akKeep = {"Click", "DragEnd"};
    // Only Click and DragEnd are kept, so the press logs nothing. After the release, neither C nor
    // G gets DragEnd, because the chain ends when C is destroyed.
    Run({Down(0, 20, 120, None), Up(10, 20, 120, {"C.Click(20,120)"}, "")});
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_EQ(Handler().GetDraggedObject(), nullptr);
    // Destroying C removed it from G, its only child.
    EXPECT_EQ(G->GetNumberOfChildren(), 0u);
    // Cleared so that nothing later uses the destroyed probe.
    C = nullptr;
}

TEST_F(GUIEventHandlerTest, ModalDialogTakesTheFocusAndThePress)
{
    CTraceCapture kCapture;
    // A holds the focus and then the press, so the test can check that setting the dialog takes
    // both away.
    A->RequestFocus();
    std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_LBUTTONDOWN, 20, 20, true, false, 0, 0.0f));
    Handler().HandleEvent(pkDown.get());
    ASSERT_EQ(Handler().GetPressedObject(), A);

    // Setting a dialog while A is pressed releases the press with a debug line, moves the focus
    // into the dialog and makes objects outside the dialog unclickable.
    Handler().SetModalDialog(G);
    EXPECT_EQ(Handler().GetCurrentModalDialog(), G);
    EXPECT_TRUE(Handler().IsObjModalDialog(G));
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIEventHandler::SetModalDialog: Forced de-pressing of old object.\n"), 1u);
    // C, the only probe inside G, takes the focus.
    EXPECT_EQ(Handler().GetFocussedObject(), C) << "the dialog's first taker";
    EXPECT_FALSE(A->IsClickable());

    // A second dialog stacks; releasing it makes the first current again.
    Handler().SetModalDialog(H);
    EXPECT_EQ(Handler().GetFocussedObject(), D);
    EXPECT_FALSE(C->IsClickable()) << "only the current dialog counts";
    // Releasing the top dialog makes G current again and gives the focus back to C.
    Handler().ReleaseModalDialog(H);
    EXPECT_EQ(Handler().GetCurrentModalDialog(), G);
    EXPECT_EQ(Handler().GetFocussedObject(), C);
    Handler().ReleaseModalDialog(G);
    EXPECT_EQ(Handler().GetCurrentModalDialog(), nullptr);
    // With no dialog left, the focus stays on C instead of going back to A.
    EXPECT_EQ(Handler().GetFocussedObject(), C) << "with no dialog left the focus stays";

    // Releasing a dialog that is no longer modal only logs a debug line.
    Handler().ReleaseModalDialog(G);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIEventHandler::ReleaseModalDialog: Trying to release a non-modal dialog. The "
                             "dialog that should be released needs to be modal when calling this function.\n"),
              1u);
    // Null is refused with a debug line that points to ReleaseModalDialog.
    Handler().SetModalDialog(nullptr);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIEventHandler::SetModalDialog: If you want to release the modal dialog, use "
                             "CGUIEventHandler::ReleaseModalDialog().\n"),
              1u);

    // A dialog without a taker drops the focus.
    C->SetFocussable(false);
    Handler().SetModalDialog(G);
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
    // Destroying the dialog releases it.
    delete G;
    G = nullptr;
    // C is cleared as well, since it was G's child.
    C = nullptr;
    EXPECT_EQ(Handler().GetCurrentModalDialog(), nullptr);
}

TEST_F(GUIEventHandlerTest, HandleModalEventsAnswersTheButton)
{
    // OK is A (2), Cancel is B (3), the additional button is D (7).
    auto kModal = [this](CGUIEvent* pk) { return Handler().HandleModalEvents(pk, ID(2), ID(3), ID(7)); };
    std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_LBUTTONDOWN, 20, 20, true, false, 0, 0.0f));
    std::unique_ptr<CGUIEvent> pkUp(new CGUIMouseEvent(ET_LBUTTONUP, 20, 20, false, false, 0, 0.0f));
    // A press alone gives NO_HANDLE; the release on A, the OK object, returns A's ID.
    EXPECT_EQ(kModal(pkDown.get()), NO_HANDLE) << "a press alone answers nothing";
    EXPECT_EQ(kModal(pkUp.get()), ID(2));
    // A pass with no event answers nothing.
    EXPECT_EQ(kModal(nullptr), NO_HANDLE);

    // Escape on any of the three answers Cancel.
    A->RequestFocus();
    std::unique_ptr<CGUIEvent> pkEscape(new CGUIKeyboardEvent(ET_KEYDOWN, 0, GK_ESCAPE, 0));
    // Escape on A, the OK object, still answers the Cancel ID.
    EXPECT_EQ(kModal(pkEscape.get()), ID(3));
    std::unique_ptr<CGUIEvent> pkReturn(new CGUIKeyboardEvent(ET_KEYDOWN, 0, GK_ACTION, 0));
    EXPECT_EQ(kModal(pkReturn.get()), ID(2)) << "the next key down released Escape's press; Return presses A";
    // Another object is no answer.
    std::unique_ptr<CGUIEvent> pkDownC(new CGUIMouseEvent(ET_LBUTTONDOWN, 20, 120, true, false, 0, 0.0f));
    std::unique_ptr<CGUIEvent> pkUpC(new CGUIMouseEvent(ET_LBUTTONUP, 20, 120, false, false, 0, 0.0f));
    // Pressing and releasing C, which is none of the three buttons, gives NO_HANDLE.
    kModal(pkDownC.get());
    EXPECT_EQ(kModal(pkUpC.get()), NO_HANDLE);
}

TEST_F(GUIEventHandlerTest, SyntheticClickOnTheCentre)
{
    m_akKeep = {"Click"};
    m_kLog.Take();
    // B is pressed first, so the test can check that a synthetic click on A leaves B's press in
    // place.
    std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_LBUTTONDOWN, 220, 20, true, false, 0, 0.0f));
    Handler().HandleEvent(pkDown.get());
    ASSERT_EQ(Handler().GetPressedObject(), B);
    m_kLog.Take();
    // The click goes to A's centre: A at (10,10), 100 x 50, gives (10 + 50, 10 + 25) = (60,35).
    // The result is false because A's Click returns false by default.
    EXPECT_FALSE(Handler().ExecuteClickHandler(A));
    EXPECT_EQ(Kept(), (Lines{"A.Click(60,35)"}));
    EXPECT_EQ(Handler().GetPressedObject(), B) << "the pressed object is restored";
    A->Returns("Click", true);
    // The result is whatever the clicked object's Click returns.
    EXPECT_TRUE(Handler().ExecuteClickHandler(A));
    A->SetDisabled(true);
    m_kLog.Take();
    // A disabled object is not clickable, so no Click is called and the result is false, as it is
    // for null.
    EXPECT_FALSE(Handler().ExecuteClickHandler(A));
    EXPECT_TRUE(Kept().empty()) << "not clickable: no click";
    EXPECT_FALSE(Handler().ExecuteClickHandler(nullptr));

    // A click that destroys the remembered pressed object leaves no dangling press.
    A->SetDisabled(false);
    // During the synthetic click, A destroys B, the object that is remembered as pressed and
    // restored afterwards.
    A->OnCall("Click", [this] {
        delete B;
        B = nullptr;
    });
    Handler().ExecuteClickHandler(A);
    // The remembered press is dropped instead of being restored to the destroyed B.
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
}

// ----------------------------------------------------------------------------------------------
// Focus changes

TEST_F(GUIEventHandlerTest, FocusChangeCallsLoseThenGetUpTheParents)
{
    // Focus callbacks are logged only in this mode; GetFocus and LoseFocus replace the kept set.
    m_kLog.m_bFocus = true;
    m_akKeep = {"GetFocus", "LoseFocus"};
    m_kLog.Take();
    ASSERT_TRUE(C->RequestFocus());
    // A gain goes from the object up through its parents, C before G.
    EXPECT_EQ(Kept(), (Lines{"C.GetFocus", "G.GetFocus"}));
    ASSERT_TRUE(D->RequestFocus());
    // The old chain loses the focus before the new chain gains it.
    EXPECT_EQ(Kept(), (Lines{"C.LoseFocus", "G.LoseFocus", "D.GetFocus", "H.GetFocus"}));
    EXPECT_EQ(Handler().GetFormerlyFocussedObject(), C);
    // FocusLost sends LoseFocus up the chain of D and leaves nothing focussed.
    Handler().FocusLost();
    EXPECT_EQ(Kept(), (Lines{"D.LoseFocus", "H.LoseFocus"}));
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);

    // The decorator is offered GetFocus before the object it wraps, as in the click chain.
    new CProbeDecorator(m_kLog, "dA", A);
    A->RequestFocus();
    EXPECT_EQ(Kept(), (Lines{"dA.GetFocus", "A.GetFocus"}));
}

// A focus callback that asks for another focus: no recursion; the request is served after the
// running change.
TEST_F(GUIEventHandlerTest, FocusRequestsInsideFocusCallbacks)
{
    m_kLog.m_bFocus = true;
    m_akKeep = {"GetFocus", "LoseFocus"};

    // The setup installs focus hooks; akExpected is the exact order of focus callbacks, and
    // pcFocus is the object focussed at the end, where "" means none.
    struct Case
    {
        const char* pcName;
        std::function<void(GUIEventHandlerTest&)> kSetup;
        Lines akExpected;
        const char* pcFocus;
    };
    // A request made inside a focus callback is queued and served after the running change. In the
    // first case, A gains the focus, then loses it to B. In the second, B's loss completes A's
    // gain before C's request is served.
    const Case akCases[] = {
        {"GetFocus asks for B", [](GUIEventHandlerTest& t) { t.A->OnCall("GetFocus", [&t] { t.B->RequestFocus(); }); },
         {"A.GetFocus", "A.LoseFocus", "B.GetFocus"}, "B"},
        {"LoseFocus asks for C",
         [](GUIEventHandlerTest& t) {
             // B is focussed before the log is drained, so its own GetFocus does not appear in the
             // expected lines.
             t.B->RequestFocus();
             t.B->OnCall("LoseFocus", [&t] { t.C->RequestFocus(); });
         },
         {"B.LoseFocus", "A.GetFocus", "A.LoseFocus", "C.GetFocus", "G.GetFocus"}, "C"},
        {"a chain of requests is served in order",
         [](GUIEventHandlerTest& t) {
             // Two requests from one callback are served in the order they were made: B first,
             // then D.
             t.A->OnCall("GetFocus", [&t] {
                 t.B->RequestFocus();
                 t.D->RequestFocus();
             });
         },
         {"A.GetFocus", "A.LoseFocus", "B.GetFocus", "B.LoseFocus", "D.GetFocus", "H.GetFocus"}, "D"},
        {"a pending object that is destroyed never gets the focus",
         [](GUIEventHandlerTest& t) {
             // B is queued and then destroyed before its turn, so the queue skips it and A keeps
             // the focus.
             t.A->OnCall("GetFocus", [&t] {
                 t.B->RequestFocus();
                 delete t.B;
                 t.B = nullptr;
             });
         },
         {"A.GetFocus"}, "A"},
        {"the object being focussed is destroyed by the former one's LoseFocus",
         [](GUIEventHandlerTest& t) {
             // A, the object about to be focussed, is destroyed during B's LoseFocus, so nothing
             // ends up focussed and no GetFocus is logged.
             t.B->RequestFocus();
             t.B->OnCall("LoseFocus", [&t] {
                 delete t.A;
                 t.A = nullptr;
             });
         },
         {"B.LoseFocus"}, ""},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // The setup runs before the log is drained, so focus callbacks caused by the setup itself
        // are not part of the expectation.
        k.kSetup(*this);
        m_kLog.Take();
        CGUIObject* pkA = A;
        Handler().SetFocussedObject(pkA);
        EXPECT_EQ(Kept(), k.akExpected);
        EXPECT_EQ(NameOf(Handler().GetFocussedObject()), k.pcFocus);
        // Clears the focus so that each case starts with nothing focussed.
        Handler().FocusLost();
        // Rebuild what a case destroyed.
        if (A == nullptr)
            A = Probe("A", &Root(), 10, 10, 100, 50, 2);
        if (B == nullptr)
            B = Probe("B", &Root(), 200, 10, 100, 50, 3);
        Refresh();
        m_kLog.Take();
    }
}

TEST_F(GUIEventHandlerTest, DestroyingTheFocussedObjectDropsTheFocusSilently)
{
    CTraceCapture kCapture;
    m_kLog.m_bFocus = true;
    m_akKeep = {"GetFocus", "LoseFocus"};
    ASSERT_TRUE(B->RequestFocus());
    m_kLog.Take();
    // Destroying the focussed object clears the focus without calling LoseFocus and logs a debug
    // line.
    delete B;
    B = nullptr;
    EXPECT_TRUE(Kept().empty()) << "no LoseFocus";
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIEventHandler::NotifyOfDestruction: The focus has been lost.\n"), 1u);
    // The next pass asks the root to focus an object.
    Handler().HandleEvent(nullptr);
    EXPECT_EQ(Handler().GetFocussedObject(), A);
    EXPECT_EQ(Kept(), (Lines{"A.GetFocus"}));
}

TEST_F(GUIEventHandlerTest, EveryPassFocussesSomethingEvenWhileDisabled)
{
    // Even with event handling disabled, a pass still focuses something.
    Handler().SetDisableEventHandling(true);
    EXPECT_TRUE(Handler().GetDisableEventHandling());
    Handler().HandleEvent(nullptr);
    EXPECT_EQ(Handler().GetFocussedObject(), A);
    // Nothing to focus: the root drops the focus.
    Handler().FocusLost();
    for (CGUIObject* pk : {static_cast<CGUIObject*>(A), static_cast<CGUIObject*>(B), static_cast<CGUIObject*>(C),
                           static_cast<CGUIObject*>(D)})
        pk->SetFocussable(false);
    Handler().HandleEvent(nullptr);
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
}

TEST_F(GUIEventHandlerTest, KeysWithoutFocusAreLogged)
{
    CTraceCapture kCapture;
    // With no probe focussable, key down, key up and character events have no receiver, and each
    // type logs its own debug line once.
    for (CGUIObject* pk : {static_cast<CGUIObject*>(A), static_cast<CGUIObject*>(B), static_cast<CGUIObject*>(C),
                           static_cast<CGUIObject*>(D)})
        pk->SetFocussable(false);
    std::unique_ptr<CGUIEvent> pkDown(new CGUIKeyboardEvent(ET_KEYDOWN, 0, GK_ACTION, 0));
    std::unique_ptr<CGUIEvent> pkUp(new CGUIKeyboardEvent(ET_KEYUP, 0, GK_ACTION, 0));
    std::unique_ptr<CGUIEvent> pkChar(new CGUIKeyboardEvent(ET_CHAR, 'x', GK_X, 0));
    Handler().HandleEvent(pkDown.get());
    Handler().HandleEvent(pkUp.get());
    Handler().HandleEvent(pkChar.get());
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIEventHandler::HandleKeyDown: Focussed object is NULL (ET_KEYDOWN).\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIEventHandler::HandleKeyUp: Focussed object is NULL (ET_KEYUP).\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIEventHandler::HandleChar: Focussed object is NULL (ET_CHAR).\n"), 1u);
    std::unique_ptr<CGUIEvent> pkUpOutside(new CGUIMouseEvent(ET_LBUTTONUP, 500, 500, false, false, 0, 0.0f));
    // A release at (500,500), outside the 400 x 300 root, finds no object and logs that instead.
    Handler().HandleEvent(pkUpOutside.get());
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIEventHandler::HandleLButtonUp: ObjectUnderMousePointer is NULL "
                             "(ET_LBUTTONUP).\n"),
              1u);
}

TEST_F(GUIEventHandlerTest, CharactersGoToTheFocussedObject)
{
    m_akKeep = {"Char"};
    // Characters go to the focussed object, so A takes the focus; the log is drained afterwards so
    // that only Char is compared.
    A->RequestFocus();
    m_kLog.Take();
    std::unique_ptr<CGUIEvent> pkChar(new CGUIKeyboardEvent(ET_CHAR, 'x', GK_X, CGUIEvent::GKM_SHIFT));
    // The character event carries the shift modifier, and the expected line is compared exactly as
    // logged.
    Handler().HandleEvent(pkChar.get());
    EXPECT_EQ(Kept(), (Lines{"A.Char(120,43,1)"}));
}

TEST_F(GUIEventHandlerTest, EnablingEventHandlingReleasesThePress)
{
    std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_LBUTTONDOWN, 20, 20, true, false, 0, 0.0f));
    Handler().HandleEvent(pkDown.get());
    ASSERT_EQ(Handler().GetPressedObject(), A);
    // Disabling event handling leaves the press on A.
    Handler().SetDisableEventHandling(true);
    EXPECT_EQ(Handler().GetPressedObject(), A);
    // Enabling event handling again releases the press.
    Handler().SetDisableEventHandling(false);
    EXPECT_EQ(Handler().GetPressedObject(), nullptr);
}
}  // namespace
