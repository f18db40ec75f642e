// Tests of the object-state behaviour: real clicks setting and inverting the states of plain and composite targets, missing targets, copies and the stream record with its older version.
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUIObjectStateBehaviour.h"
#include "BehaviourStreamSupport.h"
#include "CmdBehaviourTestSupport.h"
#include "GUIStreamingException.h"
#include "Streaming/StreamRoundTrip.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Names;

// Probes whose four state flags read and write as one string, "FIGD" with '1' for set:
// focussable, invisible, greyed out, disabled.
template <class Base>
class TStateProbe : public Base
{
public:
    using Base::Base;
    std::string States() const
    {
        std::string k;
        for (bool b : {this->m_bIsFocussable, this->m_bIsInvisible, this->m_bIsGrayedOut, this->m_bIsDisabled})
            k += b ? '1' : '0';
        return k;
    }
    void SetStates(const std::string& k)
    {
        this->m_bIsFocussable = k[0] == '1';
        this->m_bIsInvisible = k[1] == '1';
        this->m_bIsGrayedOut = k[2] == '1';
        this->m_bIsDisabled = k[3] == '1';
    }
};
typedef TStateProbe<CProbe> CStateProbe;
typedef TStateProbe<CProbeComposite> CStateGroup;

// The button B (ID 50) at (10, 10) carries the behaviour; the plain target T (60) and the
// composite target G (70) with its children c1 (71), the composite S (72) and S's child s1 (73)
// lie beside it.
class GUIObjectStateBehaviourTest : public CCmdBehaviourFixture
{
protected:
    void SetUp() override
    {
        CCmdBehaviourFixture::SetUp();
        m_kLog.m_bFocus = false;
        B = Probe("B", &Root(), 0, 0, 40, 40, 50);
        T = new CStateProbe(m_kLog, "T", &Root(), 100.0f, 0.0f, 40.0f, 40.0f, ID(60));
        G = new CStateGroup(m_kLog, "G", &Root(), 0.0f, 100.0f, 300.0f, 100.0f, ID(70));
        c1 = new CStateProbe(m_kLog, "c1", G, 0.0f, 0.0f, 40.0f, 40.0f, ID(71));
        S = new CStateGroup(m_kLog, "S", G, 50.0f, 0.0f, 100.0f, 50.0f, ID(72));
        s1 = new CStateProbe(m_kLog, "s1", S, 0.0f, 0.0f, 40.0f, 40.0f, ID(73));
        Refresh();
        m_pkTimer->m_uiNow = 10000;
    }

    // Attaches the behaviour to B and clicks B; the behaviour must let the click travel on.
    void ClickB(CGUIBehaviourDecorator* pkBehaviour = nullptr)
    {
        if (pkBehaviour != nullptr)
            B->SetBehaviour(pkBehaviour);
        m_kLog.Take();
        ClickAt(10, 10);
        const Names ak = m_kLog.Take();
        EXPECT_NE(std::find(ak.begin(), ak.end(), "B.Click(10,10)"), ak.end()) << "the click did not reach B";
    }
    Names Tree() const { return {G->States(), c1->States(), S->States(), s1->States()}; }
    void SetTree(const Names& ak)
    {
        G->SetStates(ak[0]);
        c1->SetStates(ak[1]);
        S->SetStates(ak[2]);
        s1->SetStates(ak[3]);
    }

    CProbe* B = nullptr;
    CStateProbe* T = nullptr;
    CStateGroup* G = nullptr;
    CStateProbe* c1 = nullptr;
    CStateGroup* S = nullptr;
    CStateProbe* s1 = nullptr;
};

// Set mode sets all four states whatever they were; toggle mode inverts only the chosen ones,
// again on each click (focussable by what IsFocussable says, which counts the other states too).
TEST_F(GUIObjectStateBehaviourTest, SetAndToggleAPlainTarget)
{
    const struct
    {
        const char* pcName;
        bool bToggle;
        const char* pcFlags;  // FIGD
        const char* pcBefore;
        const char* pcAfterFirst;
        const char* pcAfterSecond;
    } akCases[] = {
        {"set all false", false, "0000", "1111", "0000", "0000"},
        {"set mixed", false, "1010", "0101", "1010", "1010"},
        {"toggle invisible", true, "0100", "1010", "1110", "1010"},
        {"toggle greyed out and disabled", true, "0011", "1010", "1001", "1010"},
        {"toggle all", true, "1111", "1000", "0111", "1000"},
        {"toggle nothing", true, "0000", "0110", "0110", "0110"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        T->SetStates(k.pcBefore);
        const std::string kFlags = k.pcFlags;
        ClickB(new CGUIObjectStateBehaviour(ID(60), k.bToggle, kFlags[0] == '1', kFlags[1] == '1', kFlags[2] == '1',
                                            kFlags[3] == '1'));
        EXPECT_EQ(T->States(), k.pcAfterFirst);
        ClickB();
        EXPECT_EQ(T->States(), k.pcAfterSecond);
    }
}

// The whole subtree of a composite target takes the composite's new state, in toggle mode too,
// where the value is the inverse of the composite's own state; other states stay.
TEST_F(GUIObjectStateBehaviourTest, ACompositeTargetsChildrenFollowIt)
{
    const Names akMixed = {"1000", "0110", "1101", "0011"};
    SetTree(akMixed);
    ClickB(new CGUIObjectStateBehaviour(ID(70), true, false, true, false, false));
    EXPECT_EQ(Tree(), Names({"1100", "0110", "1101", "0111"}));
    ClickB();
    EXPECT_EQ(Tree(), Names({"1000", "0010", "1001", "0011"}));

    SetTree(akMixed);
    ClickB(new CGUIObjectStateBehaviour(ID(70), false, true, false, true, false));
    EXPECT_EQ(Tree(), Names({"1010", "1010", "1010", "1010"}));

    // A child as the target changes alone.
    SetTree(akMixed);
    ClickB(new CGUIObjectStateBehaviour(ID(72), false, false, false, false, false));
    EXPECT_EQ(Tree(), Names({"1000", "0110", "0000", "0000"}));
}

// No target, an unknown one, or the clicked button itself (which then greys itself out).
TEST_F(GUIObjectStateBehaviourTest, TargetsThatAreMissingOrTheButtonItself)
{
    T->SetStates("1010");
    const Names akTree = Tree();
    CTraceCapture kTrace;
    for (int iID : {0, 99})
    {
        SCOPED_TRACE(iID);
        ClickB(new CGUIObjectStateBehaviour(ID(iID), false, false, true, false, true));
        EXPECT_EQ(T->States(), "1010");
        EXPECT_EQ(Tree(), akTree);
    }
    EXPECT_TRUE(kTrace.Lines().empty());

    ClickB(new CGUIObjectStateBehaviour(ID(50), false, true, false, true, false));
    EXPECT_TRUE(B->IsGrayedOut());
    EXPECT_FALSE(B->IsClickable());
}

// Copies (as a copied composite behaviour makes them) keep target, mode and flags.
TEST_F(GUIObjectStateBehaviourTest, CopiesKeepTheSettings)
{
    CGUICompositeBehaviour kComposite;
    kComposite.AddBehaviour(new CGUIObjectStateBehaviour(ID(60), true, false, true, false, true), false);
    kComposite.AddBehaviour(new CGUIObjectStateBehaviour(ID(71), false, false, false, true, false), false);
    T->SetStates("1000");
    ClickB(kComposite.Clone());
    EXPECT_EQ(T->States(), "1101");
    EXPECT_EQ(c1->States(), "0010");
}


// The record round-trips in every format through the factory; a version-1 record names the
// focus flag "Foccusable", has no mode and leaves the mode as it was; version 3 is refused.
TEST_F(GUIObjectStateBehaviourTest, StreamRecord)
{
    CGUIObjectStateBehaviour kState(ID(60), true, true, false, true, false);
    EXPECT_EQ(WriteXmlWithClassID(kState),
              "<GUIObjectStateBehaviour>\n" + Field("BehaviourClassID", "-5") + Field("ClassVersion", "2") +
                  Field("ObjectID", "60") + Field("Toggle", "true") + Field("Focussable", "true") +
                  Field("Invisible", "false") + Field("GrayedOut", "true") + Field("Disabled", "false") +
                  "</GUIObjectStateBehaviour>\n");
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIObjectStateBehaviour* pkRead = RoundTripBehaviour<CGUIObjectStateBehaviour>(kFormat, kState);
        ASSERT_NE(pkRead, nullptr);
        T->SetStates("1000");
        ClickB(pkRead);
        EXPECT_EQ(T->States(), "0010");
    }

    const struct
    {
        const char* pcName;
        bool bToggleBefore;
        const char* pcAfter;
    } akOld[] = {
        {"made by the factory: set mode", false, "1000"},
        {"in toggle mode before: stays so", true, "1110"},
    };
    const std::string kOldBody = Field("ClassVersion", "1") + Field("ObjectID", "60") + Field("Foccusable", "true") +
                                 Field("Invisible", "false") + Field("GrayedOut", "false") + Field("Disabled", "false");
    for (const auto& k : akOld)
    {
        SCOPED_TRACE(k.pcName);
        CGUIObjectStateBehaviour* pkOld = new CGUIObjectStateBehaviour(NO_HANDLE, k.bToggleBefore, false, false, false, false);
        ReadXmlBody(kOldBody, [&] { pkOld->ReadFromStream(); });
        T->SetStates("0110");
        ClickB(pkOld);
        EXPECT_EQ(T->States(), k.pcAfter);
    }

    CGUIObjectStateBehaviour kNewer(ID(60), false, false, false, false, false);
    EXPECT_THROW(ReadXmlBody(Field("ClassVersion", "3") + kOldBody.substr(Field("ClassVersion", "1").size()), [&] { kNewer.ReadFromStream(); }), CGUIStreamingException);
}
}  // namespace
