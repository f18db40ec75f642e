// Tests of the command behaviours on events: every callback's event type, real events through the event handler, the data pool, copies and command lifetimes.
#include "../ResourceIds.h"
#include "Behaviour/GUIConditionalBehaviour.h"
#include "Behaviour/GUIMultiCmdBehaviour.h"
#include "Behaviour/GUISingleCmdBehaviour.h"
#include "Behaviour/GUIToggleBehaviour.h"
#include "CmdBehaviourTestSupport.h"
#include "DataPoolEntry.h"
#include "GUIGestureEvent.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Names;

// The name of each event type's command in the tests: slot i of a full multi behaviour.
const char* const apcTypeNames[] = {
    "click",      "long click", "double click", "button down", "button up", "focus previous", "focus next",
    "decrease",   "increase",   "drag",         "mouse enter", "mouse leave", "mouse move",   "wheel up",
    "wheel down", "user event", "key down",     "key up",      "char",        "get focus",    "lose focus",
    "drag end",   "on create",  "on delete",    "on show",     "on hide",     "scale",        "on data pool"};
static_assert(sizeof(apcTypeNames) / sizeof(apcTypeNames[0]) == BT_DUMMY, "one name per event type");

// A multi behaviour with a command in every one of its 28 slots, named after the slot's type.
CGUIMultiCmdBehaviour* FullMulti()
{
    CGUIMultiCmdBehaviour* pk = new CGUIMultiCmdBehaviour();
    for (int i = 0; i < BT_DUMMY; ++i)
        pk->SetCmdForBehaviour(Named(apcTypeNames[i]), static_cast<BehaviourType_t>(i));
    return pk;
}


// One callback called on a behaviour, with the event type it must raise (BT_DUMMY: none).
struct CallbackCase
{
    const char* pcCallback;
    BehaviourType_t eRaised;
    std::function<uB_Bool(CGUICmdBehaviour&)> kCall;  // the callback's result; false for those without one
};

std::vector<CallbackCase> CallbackCases()
{
    return {
        {"DoClick", BT_CLICK, [](CGUICmdBehaviour& b) { return b.DoClick(1, 2); }},
        {"DoLongClick", BT_LONG_CLICK, [](CGUICmdBehaviour& b) { return b.DoLongClick(1, 2); }},
        {"DoDoubleClick", BT_DOUBLE_CLICK, [](CGUICmdBehaviour& b) { return b.DoDoubleClick(1, 2); }},
        {"DoButtonDown", BT_BUTTON_DOWN, [](CGUICmdBehaviour& b) { return b.DoButtonDown(1, 2); }},
        {"DoButtonUp", BT_BUTTON_UP, [](CGUICmdBehaviour& b) { return b.DoButtonUp(1, 2); }},
        {"FocusPrevious", BT_FOCUS_PREVIOUS, [](CGUICmdBehaviour& b) { return b.FocusPrevious(nullptr, true); }},
        {"FocusNext", BT_FOCUS_NEXT, [](CGUICmdBehaviour& b) { return b.FocusNext(nullptr, false); }},
        {"Decrease", BT_DECREASE, [](CGUICmdBehaviour& b) { return b.Decrease(); }},
        {"Increase", BT_INCREASE, [](CGUICmdBehaviour& b) { return b.Increase(); }},
        {"DoDrag", BT_DRAG, [](CGUICmdBehaviour& b) { return b.DoDrag(5, -5, 1, 2); }},
        {"DoMouseEnter", BT_MOUSE_ENTER, [](CGUICmdBehaviour& b) { return b.DoMouseEnter(1, 2); }},
        {"DoMouseLeave", BT_MOUSE_LEAVE, [](CGUICmdBehaviour& b) { return b.DoMouseLeave(1, 2); }},
        {"DoMouseMove", BT_DUMMY, [](CGUICmdBehaviour& b) { return b.DoMouseMove(1, 2); }},
        {"DoScroll -0.5", BT_WHEEL_UP, [](CGUICmdBehaviour& b) { return b.DoScroll(1, 2, -0.5f, false); }},
        {"DoScroll 0", BT_WHEEL_DOWN, [](CGUICmdBehaviour& b) { return b.DoScroll(1, 2, 0.0f, true); }},
        {"DoScroll 3", BT_WHEEL_DOWN, [](CGUICmdBehaviour& b) { return b.DoScroll(1, 2, 3.0f, false); }},
        {"DoUserEvent", BT_DUMMY,
         [](CGUICmdBehaviour& b) {
             CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, GK_A, 0);
             return b.DoUserEvent(&kEvent);
         }},
        {"DoKeyDown", BT_KEY_DOWN, [](CGUICmdBehaviour& b) { return b.DoKeyDown(GK_A, 0); }},
        {"DoKeyUp", BT_KEY_UP, [](CGUICmdBehaviour& b) { return b.DoKeyUp(GK_A, 0); }},
        {"DoChar", BT_CHAR, [](CGUICmdBehaviour& b) { return b.DoChar('a', GK_A, 0); }},
        {"GetFocus", BT_GETFOCUS, [](CGUICmdBehaviour& b) { return b.GetFocus(), false; }},
        {"LoseFocus", BT_LOSEFOCUS, [](CGUICmdBehaviour& b) { return b.LoseFocus(), false; }},
        {"DoDragEnd", BT_DRAGEND, [](CGUICmdBehaviour& b) { return b.DoDragEnd(1, 2); }},
        {"OnCreate", BT_ONCREATE, [](CGUICmdBehaviour& b) { return b.OnCreate(), false; }},
        {"OnDelete", BT_ONDELETE, [](CGUICmdBehaviour& b) { return b.OnDelete(), false; }},
        {"OnShow", BT_ONSHOW, [](CGUICmdBehaviour& b) { return b.OnShow(), false; }},
        {"OnHide", BT_ONHIDE, [](CGUICmdBehaviour& b) { return b.OnHide(), false; }},
        {"DoScale", BT_SCALE, [](CGUICmdBehaviour& b) { return b.DoScale(2.0f); }},
        {"OnDataPool", BT_ONDATAPOOL, [](CGUICmdBehaviour& b) { return b.OnDataPool(DP(2)), false; }},
    };
}

Names Expected(BehaviourType_t eType)
{
    return eType == BT_DUMMY ? Names() : Names{apcTypeNames[eType]};
}

typedef CCmdBehaviourFixture GUICmdBehaviourTest;

// Each callback raises its own event type and returns false. The multi behaviour holds a command
// for every type (mouse move and user event included), a single behaviour one for the case's
// type, and an unconfigured single behaviour none.
TEST_F(GUICmdBehaviourTest, EveryCallbackRaisesItsEventTypeAndTakesNoEvent)
{
    std::unique_ptr<CGUIMultiCmdBehaviour> pkMulti(FullMulti());
    std::unique_ptr<CGUISingleCmdBehaviour> pkUnconfigured(new CGUISingleCmdBehaviour());
    for (const CallbackCase& k : CallbackCases())
    {
        SCOPED_TRACE(k.pcCallback);
        EXPECT_FALSE(k.kCall(*pkMulti));
        EXPECT_EQ(RunQueued(), Expected(k.eRaised)) << "multi";

        CGUISingleCmdBehaviour kSingle;
        kSingle.SetCmdForBehaviour(Named("single"), k.eRaised);
        EXPECT_FALSE(k.kCall(kSingle));
        EXPECT_EQ(RunQueued(), k.eRaised == BT_DUMMY ? Names() : Names{"single"}) << "single for its type";
        // A single behaviour for another type stays quiet.
        kSingle.SetCmdForBehaviour(Named("other"), k.eRaised == BT_CLICK ? BT_SCALE : BT_CLICK);
        k.kCall(kSingle);
        EXPECT_EQ(RunQueued(), Names()) << "single for another type";

        EXPECT_FALSE(k.kCall(*pkUnconfigured));
        EXPECT_EQ(RunQueued(), Names()) << "unconfigured single";
    }
}

// Scripted input through the real event handler: the behaviour of C queues the command of each
// callback, and C and its parent G still receive the callback.
class GUICmdBehaviourEventsTest : public CCmdBehaviourFixture
{
protected:
    void SetUp() override
    {
        CCmdBehaviourFixture::SetUp();
        G = Group("G", &Root(), 0, 100, 200, 100, 4);
        C = Probe("C", G, 10, 10, 50, 50, 5);  // absolute (10, 110) to (60, 160)
        B = Probe("B", &Root(), 200, 10, 100, 50, 3);
        C->SetBehaviour(FullMulti());
        Refresh();
        Handler().SetFocussedObject(C);
        RunQueued();
        m_kLog.Take();
    }

    void Send(uB_UInt uiTime, CGUIEvent* pkEvent)
    {
        std::unique_ptr<CGUIEvent> kOwned(pkEvent);
        m_pkTimer->m_uiNow = uiTime;
        Handler().HandleEvent(pkEvent);
    }
    static CGUIEvent* Mouse(EventType_t eType, int x, int y, float vDelta = 0.0f)
    {
        return new CGUIMouseEvent(eType, x, y, false, false, 0, vDelta);
    }
    static CGUIEvent* Key(EventType_t eType, GUIKeyIdentifier_t eKey)
    {
        return new CGUIKeyboardEvent(eType, eType == ET_CHAR ? 'a' : 0, eKey, 0);
    }

    // How often the probe logged the callback, with or without arguments.
    size_t Count(const std::vector<std::string>& akLog, const std::string& kCallback)
    {
        size_t t = 0;
        for (const std::string& s : akLog)
            t += s == kCallback || s.compare(0, kCallback.size() + 1, kCallback + "(") == 0;
        return t;
    }

    CProbeComposite* G = nullptr;
    CProbe* C = nullptr;
    CProbe* B = nullptr;
};

TEST_F(GUICmdBehaviourEventsTest, RealEventsQueueTheirCommandAndStillReachTheObjectAndItsParent)
{
    struct Step
    {
        const char* pcName;
        std::function<void()> kSend;
        Names akCallbacks;  // each logged by C and then by G
        Names akCommands;   // run by the command pass after the event
    };
    const std::vector<Step> akSteps = {
        {"pointer onto C", [&] { Send(0, Mouse(ET_MOUSEMOVE, 20, 120)); }, {"MouseEnter", "MouseMove"}, {"mouse enter"}},
        {"pointer within C", [&] { Send(10, Mouse(ET_MOUSEMOVE, 25, 125)); }, {"MouseMove"}, {}},
        {"press", [&] { Send(20, Mouse(ET_LBUTTONDOWN, 25, 125)); }, {"ButtonDown"}, {"button down"}},
        {"long press", [&] { Send(2000, nullptr); }, {"LongClick"}, {"long click"}},
        {"release", [&] { Send(2010, Mouse(ET_LBUTTONUP, 25, 125)); }, {"ButtonUp", "Click", "DragEnd"},
         {"button up", "click", "drag end"}},
        {"second click in time",
         [&] {
             Send(2100, Mouse(ET_LBUTTONDOWN, 25, 125));
             Send(2150, Mouse(ET_LBUTTONUP, 25, 125));
         },
         {"ButtonDown", "ButtonUp", "DoubleClick", "Click", "DragEnd"},
         {"button down", "button up", "double click", "click", "drag end"}},
        {"drag",
         [&] {
             Send(5000, Mouse(ET_LBUTTONDOWN, 20, 115));
             Send(5010, Mouse(ET_MOUSEMOVE, 20, 155));
         },
         {"ButtonDown", "Drag"},
         {"button down", "drag"}},
        {"drag released", [&] { Send(5020, Mouse(ET_LBUTTONUP, 20, 155)); }, {"ButtonUp", "DragEnd"},
         {"button up", "drag end"}},
        {"wheel up", [&] { Send(6000, Mouse(ET_MOUSEWHEEL, 20, 120, -0.5f)); }, {"Scroll"}, {"wheel up"}},
        {"wheel at 0", [&] { Send(6010, Mouse(ET_MOUSEWHEEL, 20, 120, 0.0f)); }, {"Scroll"}, {"wheel down"}},
        {"pinch", [&] { Send(6020, new CGUIGestureEvent(ET_SCALE, 20, 120, 1.5f, 0.0f, 0.0f, 0)); }, {"Scale"},
         {"scale"}},
        {"key down", [&] { Send(7000, Key(ET_KEYDOWN, GK_A)); }, {"KeyDown"}, {"key down"}},
        {"key up", [&] { Send(7010, Key(ET_KEYUP, GK_A)); }, {"KeyUp"}, {"key up"}},
        {"character", [&] { Send(7020, Key(ET_CHAR, GK_A)); }, {"Char"}, {"char"}},
        {"page down", [&] { Send(7030, Key(ET_KEYDOWN, GK_PAGEDOWN)); }, {"KeyDown", "Decrease"}, {"key down", "decrease"}},
        {"page up", [&] { Send(7040, Key(ET_KEYDOWN, GK_PAGEUP)); }, {"KeyDown", "Increase"}, {"key down", "increase"}},
        {"pointer onto B", [&] { Send(8000, Mouse(ET_MOUSEMOVE, 220, 20)); }, {"MouseLeave"}, {"mouse leave"}},
    };
    for (const Step& k : akSteps)
    {
        SCOPED_TRACE(k.pcName);
        k.kSend();
        const std::vector<std::string> akLog = m_kLog.Take();
        for (const std::string& kCallback : k.akCallbacks)
        {
            EXPECT_EQ(Count(akLog, "C." + kCallback), 1u) << kCallback;
            EXPECT_EQ(Count(akLog, "G." + kCallback), 1u) << kCallback;
        }
        // Every event is offered to the focussed chain as a user event first: it runs nothing.
        EXPECT_EQ(RunQueued(), k.akCommands);
    }
}

// The object's own notifications: focus, visibility, data pool and deletion.
TEST_F(GUICmdBehaviourEventsTest, ObjectNotificationsQueueTheirCommands)
{
    Handler().SetFocussedObject(B);
    EXPECT_EQ(RunQueued(), Names{"lose focus"});
    Handler().SetFocussedObject(C);
    EXPECT_EQ(RunQueued(), Names{"get focus"});

    // Hiding the focussed object takes the focus away first.
    C->SetInvisible(true);
    EXPECT_EQ(RunQueued(), (Names{"lose focus", "on hide"}));
    C->SetInvisible(false);
    EXPECT_EQ(RunQueued(), Names{"on show"});

    CGUIDataPool::Register(DP(1), C);  // the object takes the entry's value at once
    EXPECT_EQ(RunQueued(), Names{"on data pool"});
    CGUIDataPool::Set(DP(1), CGUIValue(7));
    EXPECT_EQ(RunQueued(), Names()) << "nothing before the data pool delivers";
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(RunQueued(), Names{"on data pool"});
    CGUIDataPool::Unregister(C);

    delete C;
    C = nullptr;
    EXPECT_EQ(RunQueued(), Names{"on delete"});
}

// Setting a command for BT_DUMMY or any type beyond the slots changes no slot; a null command
// empties one.
TEST_F(GUICmdBehaviourTest, MultiSlotsBeyondTheEventTypesAreIgnored)
{
    std::unique_ptr<CGUIMultiCmdBehaviour> pk(FullMulti());
    for (int iType : {static_cast<int>(BT_DUMMY), 29, 1000, -1, -2147483647 - 1})
        pk->SetCmdForBehaviour(Named("stray"), static_cast<BehaviourType_t>(iType));
    for (const CallbackCase& k : CallbackCases())
    {
        SCOPED_TRACE(k.pcCallback);
        k.kCall(*pk);
        EXPECT_EQ(RunQueued(), Expected(k.eRaised));
    }
    pk->ExecuteCommand(BT_DUMMY);
    pk->ExecuteCommand(static_cast<BehaviourType_t>(-1));
    EXPECT_EQ(RunQueued(), Names());

    pk->SetCmdForBehaviour(CGUICommandPtr(), BT_CLICK);
    pk->DoClick(0, 0);
    pk->DoScale(1);
    EXPECT_EQ(RunQueued(), Names{"scale"});
}

TEST_F(GUICmdBehaviourTest, SingleSetCmdForBehaviourReplacesTypeAndCommand)
{
    CGUISingleCmdBehaviour kSingle;
    kSingle.SetCmdForBehaviour(Named("first"), BT_CLICK);
    kSingle.SetCmdForBehaviour(Named("second"), BT_KEY_UP);
    EXPECT_EQ(CTestCmd::Live().load(), m_iLiveBefore + 1) << "the replaced command is released";
    kSingle.DoClick(0, 0);
    kSingle.DoKeyUp(GK_A, 0);
    EXPECT_EQ(RunQueued(), Names{"second"});
    kSingle.SetCmdForBehaviour(CGUICommandPtr(), BT_KEY_UP);
    kSingle.DoKeyUp(GK_A, 0);
    EXPECT_EQ(RunQueued(), Names());
}

// Clicks in a row on toggles of every configuration; other events neither run nor switch.
TEST_F(GUICmdBehaviourTest, ToggleAlternatesOnClicks)
{
    const struct
    {
        const char* pcName;
        bool bInitial;
        bool bTrue;
        bool bFalse;
        Names akRuns;  // of six clicks, in order
    } akCases[] = {
        {"both commands", false, true, true, {"true", "false", "true", "false", "true", "false"}},
        {"both, initially true", true, true, true, {"false", "true", "false", "true", "false", "true"}},
        {"only a false command", false, false, true, {"false", "false", "false"}},
        {"only a true command", false, true, false, {"true", "true", "true"}},
        {"only a false command, initially true", true, false, true, {"false", "false", "false"}},
        {"no command", false, false, false, {}},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIToggleBehaviour kToggle;
        kToggle.SetInitialState(k.bInitial);
        EXPECT_EQ(kToggle.GetInitialState(), k.bInitial);
        if (k.bTrue)
            kToggle.SetTrueCommand(Named("true"));
        if (k.bFalse)
            kToggle.SetFalseCommand(Named("false"));
        Names akRuns;
        for (int i = 0; i < 6; ++i)
        {
            // Events other than clicks between the clicks change nothing.
            kToggle.DoDoubleClick(0, 0);
            kToggle.DoButtonUp(0, 0);
            kToggle.OnDataPool(DP(1));
            EXPECT_EQ(RunQueued(), Names());
            EXPECT_FALSE(kToggle.DoClick(0, 0));
            const Names akPass = RunQueued();
            akRuns.insert(akRuns.end(), akPass.begin(), akPass.end());
        }
        EXPECT_EQ(akRuns, k.akRuns);
    }

    // Setting the initial state resets the current state.
    CGUIToggleBehaviour kToggle;
    kToggle.SetTrueCommand(Named("true"));
    kToggle.SetFalseCommand(Named("false"));
    kToggle.DoClick(0, 0);
    kToggle.SetInitialState(false);
    kToggle.DoClick(0, 0);
    EXPECT_EQ(RunQueued(), (Names{"true", "true"}));
    EXPECT_EQ(NameOf(kToggle.GetTrueCommand()), "true");
    EXPECT_EQ(NameOf(kToggle.GetFalseCommand()), "false");
}

// The conditional behaviour on an object tied to data-pool entry 1, delivered by the real data
// pool: the configured entry is compared whenever the object is notified.
class GUIConditionalBehaviourTest : public CCmdBehaviourFixture
{
protected:
    void SetUp() override
    {
        CCmdBehaviourFixture::SetUp();
        m_pkObject = Probe("O", &Root(), 10, 10, 50, 50, 2);
        m_pkBehaviour = new CGUIConditionalBehaviour();
        m_pkBehaviour->SetCommand(Named("fired"));
        m_pkObject->SetBehaviour(m_pkBehaviour);
        CGUIDataPool::Register(DP(1), m_pkObject);
        RunQueued();
    }
    // Sets entry 1 (which notifies the object) and runs the command pass.
    Names Notify(const CGUIValue& kValue)
    {
        CGUIDataPool::Set(DP(1), kValue);
        CGUIDataPool::ProcessNotifications();
        return RunQueued();
    }

    CProbe* m_pkObject = nullptr;
    CGUIConditionalBehaviour* m_pkBehaviour = nullptr;
};

TEST_F(GUIConditionalBehaviourTest, OperationsCompareTheDataPoolValueWithTheStoredOne)
{
    typedef CGUIConditionalBehaviour CB;
    const struct
    {
        CB::Operation_t eOperation;
        bool abFires[3];  // for the data-pool values 4, 5 and 6 against the stored 5
    } akCases[] = {
        {CB::OP_LESS, {true, false, false}},         {CB::OP_LESS_EQUAL, {true, true, false}},
        {CB::OP_EQUAL, {false, true, false}},        {CB::OP_NOT_EQUAL, {true, false, true}},
        {CB::OP_GREATER_EQUAL, {false, true, true}}, {CB::OP_GREATER, {false, false, true}},
        {static_cast<CB::Operation_t>(6), {false, false, false}},
        {static_cast<CB::Operation_t>(-1), {false, false, false}},
    };
    m_pkBehaviour->SetDataPoolID(DP(1));
    m_pkBehaviour->SetValue(CGUIValue(5));
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.eOperation);
        m_pkBehaviour->SetOperation(k.eOperation);
        EXPECT_EQ(m_pkBehaviour->GetOperation(), k.eOperation);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Notify(CGUIValue(4 + i)), k.abFires[i] ? Names{"fired"} : Names()) << "value " << 4 + i;
    }
}

TEST_F(GUIConditionalBehaviourTest, WhichValueIsCompared)
{
    typedef CGUIConditionalBehaviour CB;
    // Data-pool ID 0 disables the behaviour, even where the comparison would hold.
    m_pkBehaviour->SetOperation(CB::OP_EQUAL);
    m_pkBehaviour->SetValue(CGUIValue(0));
    EXPECT_EQ(m_pkBehaviour->GetDataPoolID(), DUMMY_DATAPOOLRESOURCE);
    EXPECT_EQ(Notify(CGUIValue(0)), Names());

    // The entry configured is read, not the one that notified the object.
    CGUIDataPool::Set(DP(2), CGUIValue(42));
    m_pkBehaviour->SetDataPoolID(DP(2));
    m_pkBehaviour->SetValue(CGUIValue(42));
    EXPECT_EQ(Notify(CGUIValue(1)), Names{"fired"});

    // The value at the configured indices of the entry's matrix.
    CGUIDataPool::SetQuantity(DP(2), 3, 2, true);
    CGUIDataPool::Set(DP(2), CGUIValue(9), 2, 1);
    m_pkBehaviour->SetIndex(2, 1);
    uB_UInt uiX = 0, uiY = 0;
    m_pkBehaviour->GetIndex(uiX, uiY);
    EXPECT_EQ(uiX, 2u);
    EXPECT_EQ(uiY, 1u);
    m_pkBehaviour->SetValue(CGUIValue(9));
    EXPECT_EQ(Notify(CGUIValue(2)), Names{"fired"});
    m_pkBehaviour->SetIndex(0, 0);
    EXPECT_EQ(Notify(CGUIValue(3)), Names());

    // An unknown entry compares as the default 0.
    m_pkBehaviour->SetDataPoolID(DP(1000));
    m_pkBehaviour->SetValue(CGUIValue(0));
    EXPECT_EQ(Notify(CGUIValue(4)), Names{"fired"});
    m_pkBehaviour->SetValue(CGUIValue(1));
    EXPECT_EQ(Notify(CGUIValue(5)), Names());

    // The data-pool value takes the stored value's type: as texts "10" sorts before "9".
    m_pkBehaviour->SetDataPoolID(DP(1));
    m_pkBehaviour->SetOperation(CB::OP_LESS);
    m_pkBehaviour->SetValue(CGUIValue("9"));
    EXPECT_EQ(m_pkBehaviour->GetValue().GetType(), CGUIValue::UB_STRING);
    EXPECT_EQ(Notify(CGUIValue(10)), Names{"fired"});
    m_pkBehaviour->SetValue(CGUIValue(9));
    EXPECT_EQ(Notify(CGUIValue(11)), Names());

    // Other events run nothing.
    m_pkBehaviour->SetOperation(CB::OP_NOT_EQUAL);
    EXPECT_FALSE(m_pkBehaviour->DoClick(0, 0));
    m_pkBehaviour->OnShow();
    EXPECT_EQ(RunQueued(), Names());
    EXPECT_EQ(NameOf(m_pkBehaviour->GetCommand()), "fired");
}

// Copies carry the settings and share the command objects, attached to nothing; a toggle copy
// starts in its initial state.
TEST_F(GUICmdBehaviourTest, ClonesCarrySettingsAndShareCommands)
{
    CGUICommandPtr pkCommand = Named("shared");

    CGUISingleCmdBehaviour kSingle;
    kSingle.SetCmdForBehaviour(pkCommand, BT_KEY_DOWN);
    std::unique_ptr<CGUIBehaviourDecorator> pkSingle(kSingle.Clone());
    ASSERT_NE(dynamic_cast<CGUISingleCmdBehaviour*>(pkSingle.get()), nullptr);
    EXPECT_EQ(pkSingle->GetXMLTag(), uB_String("GUISingleCmdBehaviour"));
    pkSingle->DoClick(0, 0);
    pkSingle->DoKeyDown(GK_A, 0);
    EXPECT_EQ(RunQueued(), Names{"shared"});

    std::unique_ptr<CGUIMultiCmdBehaviour> pkFull(FullMulti());
    std::unique_ptr<CGUIBehaviourDecorator> pkMulti(pkFull->Clone());
    ASSERT_NE(dynamic_cast<CGUIMultiCmdBehaviour*>(pkMulti.get()), nullptr);
    const int iLive = CTestCmd::Live();
    pkFull.reset();
    EXPECT_EQ(CTestCmd::Live().load(), iLive) << "the copy holds the same command objects";
    for (const CallbackCase& k : CallbackCases())
    {
        SCOPED_TRACE(k.pcCallback);
        k.kCall(static_cast<CGUICmdBehaviour&>(*pkMulti));
        EXPECT_EQ(RunQueued(), Expected(k.eRaised));
    }

    CGUIToggleBehaviour kToggle;
    kToggle.SetInitialState(true);
    kToggle.SetTrueCommand(pkCommand);
    kToggle.SetFalseCommand(Named("off"));
    kToggle.DoClick(0, 0);  // now false
    EXPECT_EQ(RunQueued(), Names{"off"});
    std::unique_ptr<CGUIBehaviourDecorator> pkToggle(kToggle.Clone());
    CGUIToggleBehaviour* pkToggleCopy = dynamic_cast<CGUIToggleBehaviour*>(pkToggle.get());
    ASSERT_NE(pkToggleCopy, nullptr);
    EXPECT_EQ(pkToggle->GetXMLTag(), uB_String("GUIToggleBehaviour"));
    EXPECT_TRUE(pkToggleCopy->GetInitialState());
    EXPECT_EQ(pkToggleCopy->GetTrueCommand().RawPtr(), pkCommand.RawPtr());
    EXPECT_EQ(pkToggleCopy->GetFalseCommand().RawPtr(), kToggle.GetFalseCommand().RawPtr());
    pkToggle->DoClick(0, 0);  // from its initial state true: false
    pkToggle->DoClick(0, 0);
    EXPECT_EQ(RunQueued(), (Names{"off", "shared"}));

    CGUIConditionalBehaviour kConditional;
    kConditional.SetDataPoolID(DP(2));
    kConditional.SetIndex(1, 0);
    kConditional.SetOperation(CGUIConditionalBehaviour::OP_GREATER);
    kConditional.SetValue(CGUIValue(2.5));
    kConditional.SetCommand(pkCommand);
    std::unique_ptr<CGUIBehaviourDecorator> pkConditional(kConditional.Clone());
    CGUIConditionalBehaviour* pkCopy = dynamic_cast<CGUIConditionalBehaviour*>(pkConditional.get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(pkConditional->GetXMLTag(), uB_String("GUIConditionalBehaviour"));
    EXPECT_EQ(pkCopy->GetDataPoolID(), DP(2));
    uB_UInt uiX = 9, uiY = 9;
    pkCopy->GetIndex(uiX, uiY);
    EXPECT_EQ(uiX, 1u);
    EXPECT_EQ(uiY, 0u);
    EXPECT_EQ(pkCopy->GetOperation(), CGUIConditionalBehaviour::OP_GREATER);
    EXPECT_EQ(pkCopy->GetValue().GetType(), CGUIValue::UB_FLOAT);
    EXPECT_FLOAT_EQ(pkCopy->GetValue().ToFloat(), 2.5f);
    EXPECT_EQ(pkCopy->GetCommand().RawPtr(), pkCommand.RawPtr());
    CGUIDataPool::SetQuantity(DP(2), 2, 1, false);
    CGUIDataPool::Set(DP(2), CGUIValue(3), 1, 0);
    pkConditional->OnDataPool(DP(1));
    EXPECT_EQ(RunQueued(), Names{"shared"});
}

// The handler holds its own reference: a queued command outlives the behaviour that queued it.
TEST_F(GUICmdBehaviourTest, QueuedCommandOutlivesTheBehaviour)
{
    CProbe* pkObject = Probe("O", &Root(), 10, 10, 50, 50, 2);
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    pkSingle->SetCmdForBehaviour(Named("survivor"), BT_CLICK);
    pkObject->SetBehaviour(pkSingle);
    const int iLive = CTestCmd::Live();
    pkSingle->DoClick(0, 0);
    pkObject->SetBehaviour(nullptr);  // deletes the behaviour
    delete pkObject;
    EXPECT_EQ(CTestCmd::Live().load(), iLive) << "the queued command is alive";
    EXPECT_EQ(RunQueued(), Names{"survivor"});
    EXPECT_EQ(CTestCmd::Live().load(), iLive - 1) << "and freed once it has run";

    // The same for the toggle, whose commands are both queued before it goes.
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    pkToggle->SetTrueCommand(Named("on"));
    pkToggle->SetFalseCommand(Named("off"));
    pkToggle->DoClick(0, 0);
    pkToggle->DoClick(0, 0);
    delete pkToggle;
    EXPECT_EQ(RunQueued(), (Names{"on", "off"}));
    EXPECT_EQ(CTestCmd::Live().load(), iLive - 1);
}
}  // namespace
