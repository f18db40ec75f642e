// Tests of the composite behaviour: dispatch order and its end, destruction during a dispatch, changes of the member list, ownership and the stream record.
#include "BehaviourRecordSupport.h"
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUISingleCmdBehaviour.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIMouseEvent.h"
#include "GUIStreamReaderXML.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Names;

// A member that logs each call with its name, returns a set result and may run an action first.
class CRecMember : public CGUIBehaviourDecorator
{
public:
    CRecMember(Names& rkLog, int& riLive, const std::string& kName, bool bResult = false)
        : CGUIBehaviourDecorator(nullptr), m_rkLog(rkLog), m_riLive(riLive), m_kName(kName), m_bResult(bResult)
    {
        ++m_riLive;
    }
    ~CRecMember() override { --m_riLive; }

    CGUIBehaviourDecorator* Clone() const override { return new CRecMember(m_rkLog, m_riLive, m_kName + "'", m_bResult); }
    using CGUIBehaviourDecorator::GetAssociatedObject;

    uB_Bool DoClick(const uB_Value& x, const uB_Value& y) override { return Log(At("Click", x, y)); }
    uB_Bool DoLongClick(const uB_Value& x, const uB_Value& y) override { return Log(At("LongClick", x, y)); }
    uB_Bool DoDoubleClick(const uB_Value& x, const uB_Value& y) override { return Log(At("DoubleClick", x, y)); }
    uB_Bool DoButtonDown(const uB_Value& x, const uB_Value& y) override { return Log(At("ButtonDown", x, y)); }
    uB_Bool DoButtonUp(const uB_Value& x, const uB_Value& y) override { return Log(At("ButtonUp", x, y)); }
    uB_Bool DoDrag(const uB_Value& dx, const uB_Value& dy, const uB_Value& x, const uB_Value& y) override
    {
        return Log("Drag(" + Num(dx) + "," + Num(dy) + "," + Num(x) + "," + Num(y) + ")");
    }
    uB_Bool DoDragEnd(const uB_Value& x, const uB_Value& y) override { return Log(At("DragEnd", x, y)); }
    uB_Bool DoMouseEnter(const uB_Value& x, const uB_Value& y) override { return Log(At("MouseEnter", x, y)); }
    uB_Bool DoMouseLeave(const uB_Value& x, const uB_Value& y) override { return Log(At("MouseLeave", x, y)); }
    uB_Bool DoMouseMove(const uB_Value& x, const uB_Value& y) override { return Log(At("MouseMove", x, y)); }
    uB_Bool Decrease() override { return Log("Decrease"); }
    uB_Bool Increase() override { return Log("Increase"); }
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const uB_UInt& uiMod) override
    {
        return Log("KeyDown(" + std::to_string(eKey) + "," + std::to_string(uiMod) + ")");
    }
    uB_Bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const uB_UInt& uiMod) override
    {
        return Log("KeyUp(" + std::to_string(eKey) + "," + std::to_string(uiMod) + ")");
    }
    uB_Bool DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKey, const uB_UInt& uiMod) override
    {
        return Log("Char(" + std::to_string(uiKey) + "," + std::to_string(eKey) + "," + std::to_string(uiMod) + ")");
    }
    uB_Bool DoScroll(const uB_Value& x, const uB_Value& y, const uB_Value& d, const uB_Bool& b) override
    {
        return Log("Scroll(" + Num(x) + "," + Num(y) + "," + Num(d) + "," + std::to_string(b) + ")");
    }
    uB_Bool DoUserEvent(CGUIEvent* pEvent) override { return Log("User(" + Ptr(pEvent) + ")"); }
    uB_Bool FocusPrevious(CGUIObject* pRef, const uB_Bool& bDone) override
    {
        return Log("FocusPrevious(" + Ptr(pRef) + "," + std::to_string(bDone) + ")");
    }
    uB_Bool FocusNext(CGUIObject* pRef, const uB_Bool& bDone) override
    {
        return Log("FocusNext(" + Ptr(pRef) + "," + std::to_string(bDone) + ")");
    }
    uB_Bool DoScale(const uB_Value& v) override { return Log("Scale(" + Num(v) + ")"); }
    void GetFocus() override { Log("GetFocus"); }
    void LoseFocus() override { Log("LoseFocus"); }
    void OnCreate() override { Log("OnCreate", false); }
    void OnDelete() override { Log("OnDelete", false); }
    void OnShow() override { Log("OnShow", false); }
    void OnHide() override { Log("OnHide", false); }
    void OnDataPool(const DataPoolResource_t& eID) override { Log("OnDataPool(" + std::to_string(eID) + ")", false); }

    std::string m_kOnly;  // when set, only calls starting with it return the result
    std::function<void()> m_kAction;  // runs on events (not on notices) before the result is returned

    // The pointer as logged, so that a member handed another object than the caller's shows it.
    static std::string Ptr(const void* pk)
    {
        return pk == nullptr ? "null" : std::to_string(reinterpret_cast<std::uintptr_t>(pk));
    }

private:
    static std::string At(const char* pcCall, const uB_Value& x, const uB_Value& y)
    {
        return std::string(pcCall) + "(" + Num(x) + "," + Num(y) + ")";
    }
    bool Log(const std::string& kCall, bool bAct = true)
    {
        m_rkLog.push_back(m_kName + "." + kCall);
        // The action may destroy this member.
        const bool bResult = m_bResult && (m_kOnly.empty() || kCall.compare(0, m_kOnly.size(), m_kOnly) == 0);
        if (bAct && m_kAction)
        {
            std::function<void()> kAction = m_kAction;
            kAction();
        }
        return bResult;
    }

    Names& m_rkLog;
    int& m_riLive;
    std::string m_kName;
    bool m_bResult;
};

class GUICompositeBehaviourTest : public CCmdBehaviourFixture
{
protected:
    void TearDown() override
    {
        CCmdBehaviourFixture::TearDown();
        EXPECT_EQ(m_iLive, 0) << "a member was leaked or destroyed twice";
    }

    CRecMember* Member(const std::string& kName, bool bResult = false)
    {
        return new CRecMember(m_akCalls, m_iLive, kName, bResult);
    }
    // A composite with members of the given names; a name ending in '!' returns true.
    CGUICompositeBehaviour* Composite(const Names& akMembers, CGUIObject* pkObject = nullptr)
    {
        CGUICompositeBehaviour* pk = new CGUICompositeBehaviour(pkObject);
        for (const std::string& k : akMembers)
            pk->AddBehaviour(Member(k, !k.empty() && k.back() == '!'), false);
        return pk;
    }
    Names Calls()
    {
        Names ak;
        ak.swap(m_akCalls);
        return ak;
    }
    Names m_akCalls;
    int m_iLive = 0;
};

// Every result-carrying callback reaches the members in order as the same callback with the same
// arguments (each argument distinct, so a swap or a neighbour's callback shows), stops at the
// first member that takes the event and answers with the last member's result; without members
// nothing takes it.
TEST_F(GUICompositeBehaviourTest, DispatchRunsInOrderUntilTheFirstTrue)
{
    CGUIEvent kEvent(ET_KEYDOWN, 0);
    CGUIObject kRef;
    const std::string kEventPtr = CRecMember::Ptr(&kEvent);
    const std::string kRefPtr = CRecMember::Ptr(&kRef);
    const auto Key = [](GUIKeyIdentifier_t e) { return std::to_string(e); };
    const struct
    {
        const char* pcCall;
        std::function<uB_Bool(CGUIBehaviour&)> kCall;
        std::string kLogged;
    } akCalls[] = {
        {"click", [](CGUIBehaviour& b) { return b.DoClick(3, 4); }, "Click(3,4)"},
        {"long click", [](CGUIBehaviour& b) { return b.DoLongClick(5, 6); }, "LongClick(5,6)"},
        {"double click", [](CGUIBehaviour& b) { return b.DoDoubleClick(7, 8); }, "DoubleClick(7,8)"},
        {"button down", [](CGUIBehaviour& b) { return b.DoButtonDown(9, 10); }, "ButtonDown(9,10)"},
        {"button up", [](CGUIBehaviour& b) { return b.DoButtonUp(11, 12); }, "ButtonUp(11,12)"},
        {"drag", [](CGUIBehaviour& b) { return b.DoDrag(-1, 2.5f, 30, 40); }, "Drag(-1,2.5,30,40)"},
        {"drag end", [](CGUIBehaviour& b) { return b.DoDragEnd(13, 14); }, "DragEnd(13,14)"},
        {"mouse enter", [](CGUIBehaviour& b) { return b.DoMouseEnter(15, 16); }, "MouseEnter(15,16)"},
        {"mouse leave", [](CGUIBehaviour& b) { return b.DoMouseLeave(17, 18); }, "MouseLeave(17,18)"},
        {"mouse move", [](CGUIBehaviour& b) { return b.DoMouseMove(19, 20); }, "MouseMove(19,20)"},
        {"focus previous", [&](CGUIBehaviour& b) { return b.FocusPrevious(&kRef, false); },
         "FocusPrevious(" + kRefPtr + ",0)"},
        {"focus previous, subtree done", [](CGUIBehaviour& b) { return b.FocusPrevious(nullptr, true); },
         "FocusPrevious(null,1)"},
        {"focus next", [&](CGUIBehaviour& b) { return b.FocusNext(&kRef, true); }, "FocusNext(" + kRefPtr + ",1)"},
        {"focus next, subtree open", [](CGUIBehaviour& b) { return b.FocusNext(nullptr, false); },
         "FocusNext(null,0)"},
        {"decrease", [](CGUIBehaviour& b) { return b.Decrease(); }, "Decrease"},
        {"increase", [](CGUIBehaviour& b) { return b.Increase(); }, "Increase"},
        {"key down", [](CGUIBehaviour& b) { return b.DoKeyDown(GK_A, 5); }, "KeyDown(" + Key(GK_A) + ",5)"},
        {"key up", [](CGUIBehaviour& b) { return b.DoKeyUp(GK_B, 6); }, "KeyUp(" + Key(GK_B) + ",6)"},
        {"char", [](CGUIBehaviour& b) { return b.DoChar(0x263A, GK_C, 7); }, "Char(9786," + Key(GK_C) + ",7)"},
        {"scroll", [](CGUIBehaviour& b) { return b.DoScroll(1, 2, 0.5f, true); }, "Scroll(1,2,0.5,1)"},
        {"scroll, no modifier", [](CGUIBehaviour& b) { return b.DoScroll(3, 4, -2, false); }, "Scroll(3,4,-2,0)"},
        {"user", [&](CGUIBehaviour& b) { return b.DoUserEvent(&kEvent); }, "User(" + kEventPtr + ")"},
        {"scale", [](CGUIBehaviour& b) { return b.DoScale(1.5f); }, "Scale(1.5)"},
    };
    const struct
    {
        Names akMembers;
        bool bResult;
        size_t uiCalled;  // how many members from the front see the event
    } akCases[] = {
        {{}, false, 0},
        {{"a", "b"}, false, 2},
        {{"a!", "b"}, true, 1},
        {{"a", "b!", "c", "d!"}, true, 2},
    };
    for (const auto& kCall : akCalls)
        for (const auto& kCase : akCases)
        {
            SCOPED_TRACE(std::string(kCall.pcCall) + " to " + std::to_string(kCase.akMembers.size()) + " members");
            std::unique_ptr<CGUICompositeBehaviour> pk(Composite(kCase.akMembers));
            EXPECT_EQ(kCall.kCall(*pk), kCase.bResult);
            Names akExpected;
            for (size_t i = 0; i < kCase.uiCalled; ++i)
                akExpected.push_back(kCase.akMembers[i] + "." + kCall.kLogged);
            EXPECT_EQ(Calls(), akExpected);
        }
}

// Focus changes and the object's notices reach every member, even one that would take an event.
TEST_F(GUICompositeBehaviourTest, NoticesReachEveryMember)
{
    std::unique_ptr<CGUICompositeBehaviour> pk(Composite({"a!", "b!"}));
    const struct
    {
        std::function<void(CGUIBehaviour&)> kCall;
        std::string kLogged;
    } akCases[] = {
        {[](CGUIBehaviour& b) { b.GetFocus(); }, "GetFocus"},
        {[](CGUIBehaviour& b) { b.LoseFocus(); }, "LoseFocus"},
        {[](CGUIBehaviour& b) { b.OnCreate(); }, "OnCreate"},
        {[](CGUIBehaviour& b) { b.OnDelete(); }, "OnDelete"},
        {[](CGUIBehaviour& b) { b.OnShow(); }, "OnShow"},
        {[](CGUIBehaviour& b) { b.OnHide(); }, "OnHide"},
        {[](CGUIBehaviour& b) { b.OnDataPool(static_cast<DataPoolResource_t>(7)); }, "OnDataPool(7)"},
    };
    for (const auto& k : akCases)
    {
        k.kCall(*pk);
        EXPECT_EQ(Calls(), Names({"a!." + k.kLogged, "b!." + k.kLogged}));
    }
}

// Through the real event handler: a command behaviour that does not take the click lets the next
// member see it; a member that takes it hides it from the command behaviour behind it.
TEST_F(GUICompositeBehaviourTest, RealClicksReachMembersUntilOneTakesThem)
{
    for (bool bSwallow : {false, true})
    {
        SCOPED_TRACE(bSwallow ? "swallowed first" : "command first");
        CProbe* P = Probe("P", &Root(), 10, 10, 50, 50, 5);
        CGUICompositeBehaviour* pk = new CGUICompositeBehaviour();
        CGUISingleCmdBehaviour* pkCmd = new CGUISingleCmdBehaviour();
        pkCmd->SetCmdForBehaviour(Named("clicked"), BT_CLICK);
        if (bSwallow)
        {
            CRecMember* pkTake = Member("take!", true);
            pkTake->m_kOnly = "Click";
            pk->AddBehaviour(pkTake, false);
        }
        pk->AddBehaviour(pkCmd, false);
        pk->AddBehaviour(Member("after"), false);
        P->SetBehaviour(pk);
        Refresh();
        m_pkTimer->m_uiNow += 5000;  // no double click with the round before
        for (EventType_t e : {ET_LBUTTONDOWN, ET_LBUTTONUP})
        {
            CGUIMouseEvent kEvent(e, 20, 20, false, false, 0, 0.0f);
            Handler().HandleEvent(&kEvent);
        }
        const Names akAll = Calls();
        const Names akClicks = [&] {
            Names ak;
            for (const std::string& k : akAll)
                if (k.find(".Click(") != std::string::npos)
                    ak.push_back(k);
            return ak;
        }();
        EXPECT_EQ(akClicks, bSwallow ? Names({"take!.Click(20,20)"}) : Names({"after.Click(20,20)"}));
        EXPECT_EQ(RunQueued(), bSwallow ? Names() : Names({"clicked"}));
        delete P;
    }
}

// A member that deletes the composite's object ends the dispatch with its own result; the
// members behind it are not called and the composite is not touched again (the sanitizer run
// sees any access).
TEST_F(GUICompositeBehaviourTest, DestroyingTheCompositeEndsTheDispatch)
{
    for (bool bResult : {false, true})
    {
        CGUIObject* pkObject = new CGUIObject();
        CGUICompositeBehaviour* pk = Composite({"a"}, pkObject);
        CRecMember* pkKiller = Member("kill", bResult);
        pkKiller->m_kAction = [&] { delete pkObject; };
        pk->AddBehaviour(pkKiller, false);
        pk->AddBehaviour(Member("late!"), false);
        EXPECT_EQ(pk->DoClick(1, 1), bResult);
        // The object's destructor still tells every member that it goes.
        EXPECT_EQ(Calls(), Names({"a.Click(1,1)", "kill.Click(1,1)", "a.OnDelete", "kill.OnDelete", "late!.OnDelete"}));
        EXPECT_EQ(m_iLive, 0);
    }
    CGUIObject* pkObject = new CGUIObject();
    CGUICompositeBehaviour* pk = Composite({}, pkObject);
    CRecMember* pkKiller = Member("kill");
    pkKiller->m_kAction = [&] { delete pkObject; };
    pk->AddBehaviour(pkKiller, false);
    pk->AddBehaviour(Member("late"), false);
    pk->GetFocus();
    EXPECT_EQ(Calls(), Names({"kill.GetFocus", "kill.OnDelete", "late.OnDelete"}));
}

// A dispatch of the same composite inside a dispatch (a member clicking its own object again):
// once the inner one returns, the outer one still learns of a later destruction, and a
// destruction inside the inner one ends the outer one too.
TEST_F(GUICompositeBehaviourTest, NestedDispatchKeepsTheOuterWatch)
{
    for (bool bDieInside : {false, true})
    {
        SCOPED_TRACE(bDieInside ? "destroyed in the inner dispatch" : "destroyed after it");
        CGUIObject* pkObject = new CGUIObject();
        CGUICompositeBehaviour* pk = Composite({}, pkObject);
        CRecMember* pkAgain = Member("again");
        CRecMember* pkKiller = Member("kill");
        int iDepth = 0;
        int iKillerCalls = 0;
        pkAgain->m_kAction = [&] {
            if (iDepth++ == 0)
                pk->DoClick(2, 2);
        };
        pkKiller->m_kAction = [&] {
            if (++iKillerCalls == (bDieInside ? 1 : 2))
                delete pkObject;
        };
        pk->AddBehaviour(pkAgain, false);
        pk->AddBehaviour(pkKiller, false);
        pk->AddBehaviour(Member("late"), false);
        EXPECT_FALSE(pk->DoClick(1, 1));
        const Names akInside = {"again.Click(1,1)", "again.Click(2,2)", "kill.Click(2,2)"};
        Names akExpected = akInside;
        if (!bDieInside)
        {
            akExpected.insert(akExpected.end(), {"late.Click(2,2)", "kill.Click(1,1)"});
        }
        akExpected.insert(akExpected.end(), {"again.OnDelete", "kill.OnDelete", "late.OnDelete"});
        EXPECT_EQ(Calls(), akExpected);
        EXPECT_EQ(m_iLive, 0);
    }
}

// Members removed during a call: the walk goes on behind a member that removed itself and never
// calls a later member that was removed.
TEST_F(GUICompositeBehaviourTest, TheWalkSurvivesRemovalsDuringACall)
{
    std::unique_ptr<CGUICompositeBehaviour> pk(Composite({}));
    CRecMember* pkSelf = Member("self");
    CRecMember* pkOther = Member("other");
    CRecMember* pkVictim = Member("victim");
    pkSelf->m_kAction = [&] { pk->RemoveBehaviour(pkSelf); };
    pkOther->m_kAction = [&] { pk->RemoveBehaviour(pkVictim); };
    pk->AddBehaviour(pkSelf, false);
    pk->AddBehaviour(pkOther, false);
    pk->AddBehaviour(pkVictim, false);
    pk->AddBehaviour(Member("last"), false);
    EXPECT_FALSE(pk->DoClick(0, 0));
    EXPECT_EQ(Calls(), Names({"self.Click(0,0)", "other.Click(0,0)", "last.Click(0,0)"}));
    EXPECT_EQ(pk->GetBehaviourList().GetQuantity(), 2u);
    EXPECT_EQ(m_iLive, 2);  // both removed members were destroyed
}

// The composite owns its members: removing one destroys it, copies append clones, assignment
// and Clone replace and duplicate in order, and a member of another composite moves.
TEST_F(GUICompositeBehaviourTest, Ownership)
{
    std::unique_ptr<CGUICompositeBehaviour> pkA(Composite({"a1", "a2"}));
    std::unique_ptr<CGUICompositeBehaviour> pkB(Composite({"b1"}));
    EXPECT_EQ(m_iLive, 3);

    CRecMember kStranger(m_akCalls, m_iLive, "stranger");
    pkA->RemoveBehaviour(&kStranger);
    pkA->RemoveBehaviour(nullptr);
    EXPECT_EQ(pkA->GetBehaviourList().GetQuantity(), 2u);

    pkB->CopyBehaviours(*pkA);
    pkB->DoClick(0, 0);
    EXPECT_EQ(Calls(), Names({"b1.Click(0,0)", "a1'.Click(0,0)", "a2'.Click(0,0)"}));

    pkB->CopyBehaviours(*pkB);  // into itself: each member once more
    EXPECT_EQ(pkB->GetBehaviourList().GetQuantity(), 6u);

    *pkB = *pkA;
    *pkB = *pkB;
    pkB->DoClick(0, 0);
    EXPECT_EQ(Calls(), Names({"a1'.Click(0,0)", "a2'.Click(0,0)"}));

    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkA->Clone());
    ASSERT_TRUE(pkClone->IsCompositeBehaviour());
    EXPECT_EQ(static_cast<CGUICompositeBehaviour&>(*pkClone).GetBehaviourList().GetQuantity(), 2u);
    pkClone->DoClick(0, 0);
    EXPECT_EQ(Calls(), Names({"a1'.Click(0,0)", "a2'.Click(0,0)"}));

    const int iLive = m_iLive;
    CGUIBehaviourDecorator* pkFirst = nullptr;
    ASSERT_TRUE(pkA->GetBehaviourList().GetFirst(pkFirst));
    pkA->RemoveBehaviour(pkFirst);
    EXPECT_EQ(m_iLive, iLive - 1);

    // a2 moves from A to B, alive and only in B.
    CGUIBehaviourDecorator* pkMoved = nullptr;
    ASSERT_TRUE(pkA->GetBehaviourList().GetFirst(pkMoved));
    pkB->AddBehaviour(pkMoved, false);
    EXPECT_EQ(m_iLive, iLive - 1);
    EXPECT_TRUE(pkA->GetBehaviourList().IsEmpty());
    EXPECT_TRUE(pkB->GetBehaviourList().Contains(pkMoved));
    pkA->DoClick(0, 0);
    pkB->DoClick(0, 0);
    EXPECT_EQ(Calls(), Names({"a1'.Click(0,0)", "a2'.Click(0,0)", "a2.Click(0,0)"}));

    pkB->RemoveAllBehaviours();
    EXPECT_EQ(m_iLive, iLive - 4);
}

// A composite cannot become a member of itself or of a composite nested in it.
TEST_F(GUICompositeBehaviourTest, NoCycles)
{
    std::unique_ptr<CGUICompositeBehaviour> pkOuter(Composite({"o"}));
    CGUICompositeBehaviour* pkInner = Composite({"i"});
    pkOuter->AddBehaviour(pkInner, false);
    pkOuter->AddBehaviour(pkOuter.get(), false);
    pkInner->AddBehaviour(pkOuter.get(), false);
    pkInner->AddBehaviour(pkInner, false);
    EXPECT_EQ(pkOuter->GetBehaviourList().GetQuantity(), 2u);
    EXPECT_EQ(pkInner->GetBehaviourList().GetQuantity(), 1u);
    pkOuter->DoClick(0, 0);
    EXPECT_EQ(Calls(), Names({"o.Click(0,0)", "i.Click(0,0)"}));
}

// Members of an inner composite see what the outer one offers and belong to the outer's object.
TEST_F(GUICompositeBehaviourTest, NestedCompositeMembersSeeTheOuterObjectAndEvents)
{
    CGUIObject kObject;
    CGUICompositeBehaviour* pkOuter = Composite({"o"}, &kObject);
    CGUICompositeBehaviour* pkInner = new CGUICompositeBehaviour();
    CRecMember* pkDeep = Member("deep!", true);
    pkInner->AddBehaviour(pkDeep, false);
    pkOuter->AddBehaviour(pkInner, false);
    pkOuter->AddBehaviour(Member("after"), false);
    EXPECT_EQ(pkDeep->GetAssociatedObject(), &kObject);
    EXPECT_TRUE(kObject.GetBehaviour()->DoKeyDown(GK_A, 0));
    const std::string kKey = "KeyDown(" + std::to_string(GK_A) + ",0)";
    EXPECT_EQ(Calls(), Names({"o." + kKey, "deep!." + kKey}));
    kObject.SetBehaviour(nullptr);
    EXPECT_EQ(m_iLive, 0);
}

std::unique_ptr<CGUIBehaviourDecorator> Load(const StreamFormat& kFormat, const std::string& kBytes)
{
    std::unique_ptr<CGUIBehaviourDecorator> pk;
    StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
        pk.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadBehaviourFromStream());
    });
    return pk;
}

// A composite with command members and a nested composite written, read through the factory
// manager and written again gives the same bytes and the same members in order, in every format.
TEST_F(GUICompositeBehaviourTest, StreamRoundTripKeepsMembersAndOrder)
{
    CGUICompositeBehaviour kSource;
    const char* apcCommands[] = {"first", "second", "third"};
    for (int i = 0; i < 2; ++i)
    {
        CGUISingleCmdBehaviour* pkCmd = new CGUISingleCmdBehaviour();
        pkCmd->SetCmdForBehaviour(Named(apcCommands[i]), BT_CLICK);
        kSource.AddBehaviour(pkCmd, false);
    }
    CGUICompositeBehaviour* pkInner = new CGUICompositeBehaviour();
    CGUISingleCmdBehaviour* pkCmd = new CGUISingleCmdBehaviour();
    pkCmd->SetCmdForBehaviour(Named(apcCommands[2]), BT_CLICK);
    pkInner->AddBehaviour(pkCmd, false);
    kSource.AddBehaviour(pkInner, false);

    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes =
            StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteBehaviourToFile(&kSource); });
        std::unique_ptr<CGUIBehaviourDecorator> pkRead = Load(kFormat, kBytes);
        ASSERT_NE(pkRead, nullptr);
        ASSERT_TRUE(pkRead->IsCompositeBehaviour());
        EXPECT_EQ(static_cast<CGUICompositeBehaviour&>(*pkRead).GetBehaviourList().GetQuantity(), 3u);
        EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteBehaviourToFile(pkRead.get()); }), kBytes);
        pkRead->DoClick(0, 0);
        EXPECT_EQ(RunQueued(), Names({"first", "second", "third"}));
    }
    const std::string kXml = WriteXmlWithClassID(kSource);
    EXPECT_EQ(kXml.substr(0, kXml.find("<GUISingleCmdBehaviour>")),
              Tag("GUICompositeBehaviour") + Field("BehaviourClassID", -4) + Field("ClassVersion", 2) +
                  Field("NumberOfBehaviours", 3));
}

// Reading replaces every member; a count of 0 or less loads nothing; members the factory
// manager returns as null are dropped.
TEST_F(GUICompositeBehaviourTest, ReadingReplacesMembers)
{
    const std::string kNull = Tag("GUIBehaviour") + Field("BehaviourClassID", 0) + Tag("/GUIBehaviour");
    const std::string kOne = Tag("GUISingleCmdBehaviour") + Field("BehaviourClassID", -2) + Field("ClassVersion", 1) +
                             Field("BehaviourType", BT_CLICK) + Tag("GUICommand") + Field("CommandClassID", 0) +
                             Tag("/GUICommand") + Tag("/GUISingleCmdBehaviour");
    const struct
    {
        const char* pcName;
        std::string kBody;
        uB_UInt uiMembers;
    } akCases[] = {
        {"zero", Field("NumberOfBehaviours", 0), 0},
        {"negative", Field("NumberOfBehaviours", -3), 0},
        {"null members dropped", Field("NumberOfBehaviours", 3) + kNull + kOne + kNull, 1},
        {"version 1", Field("NumberOfBehaviours", 1) + kOne, 1},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        std::unique_ptr<CGUICompositeBehaviour> pk(Composite({"old1", "old2"}));
        const std::string kVersion = std::string(k.pcName) == "version 1" ? "1" : "2";
        const std::string kXml = "<ClassVersion>" + kVersion + "</ClassVersion>\n" + k.kBody;
        CMemorySource kSource(kXml);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kSource.File());
        pk->ReadFromStream();
        kReader.ResetStreamingFile();
        EXPECT_EQ(kXml.substr(kSource.Position()), "\n");
        EXPECT_EQ(pk->GetBehaviourList().GetQuantity(), k.uiMembers);
        EXPECT_EQ(m_iLive, 0);
    }
}
}  // namespace
