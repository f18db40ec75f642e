// Tests of the key-button behaviour: real clicks on key buttons typing into an edit, the choice of the target, the warnings, copies and the stream record.
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUIKeyboardBehaviour.h"
#include "BehaviourStreamSupport.h"
#include "CmdBehaviourTestSupport.h"
#include "Control/GUIEdit.h"
#include "Control/GUIEditableText.h"
#include "Control/TextTestSupport.h"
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
typedef TProbe<CGUIEdit> CEditProbe;

const std::string kNotEdit = "WARNING: CGUIKeyboard::HandleKey: Target object (ID: ";
const std::string kNoTarget = "WARNING: CGUIKeyboard::HandleKey: No target object found with ID ";

std::string Key(GUIKeyIdentifier_t eKey) { return "KeyDown(" + std::to_string(eKey) + ",0)"; }
std::string Char(uB_UInt uiCode) { return "Char(" + std::to_string(uiCode) + "," + std::to_string(GK_NONE) + ",0)"; }

// A keyboard K with key buttons (not focussable, as on a real keyboard) and, in another dialog,
// the edit Ed (ID 31) that has the focus and a decorator of its own, and a plain object P (33).
class GUIKeyboardBehaviourTest : public CCmdBehaviourFixture
{
protected:
    void SetUp() override
    {
        CCmdBehaviourFixture::SetUp();
        m_kLog.m_bFocus = false;
        K = Group("K", &Root(), 0, 0, 400, 100, 30);
        CProbeComposite* pkForm = Group("Form", &Root(), 0, 150, 400, 100, 40);
        Ed = new CEditProbe(m_kLog, "Ed");
        Ed->SetParent(pkForm);
        Ed->SetID(ID(31));
        new CProbeDecorator(m_kLog, "EdBehaviour", Ed);
        Probe("P", pkForm, 0, 50, 40, 40, 33);
        Refresh();
        EXPECT_TRUE(Ed->RequestFocus());
        m_kLog.Take();
        m_pkTimer->m_uiNow = 10000;
    }

    // A key button at x = 50 * iSlot carrying the behaviour.
    CProbe* KeyButton(int iSlot, CGUIBehaviourDecorator* pkBehaviour)
    {
        CProbe* pk = Probe("Key" + std::to_string(iSlot), K, 50.0f * iSlot, 0, 40, 40, 100 + iSlot);
        pk->SetFocussable(false);
        pk->SetBehaviour(pkBehaviour);
        Refresh();
        return pk;
    }

    // A press at the slot's button and the release at another slot's (the same by default).
    void Press(int iSlot, int iReleaseSlot = -1)
    {
        PressAndRelease(50 * iSlot + 10, 10, 50 * (iReleaseSlot < 0 ? iSlot : iReleaseSlot) + 10, 10);
    }

    // The calls that reached objects other than the keyboard, without the pointer events that
    // the focussed object is offered first as user events.
    Names Delivered()
    {
        Names ak;
        for (const std::string& k : m_kLog.Take())
            if (k.compare(0, 3, "Key") != 0 && k.compare(0, 2, "K.") != 0 && k.find(".UserEvent(") == std::string::npos)
                ak.push_back(k);
        return ak;
    }

    CProbeComposite* K = nullptr;
    CEditProbe* Ed = nullptr;
};

// Editing codes arrive as key-downs, every other code as a character, at the edit itself (not at
// its decorator); the button's own click still happens.
TEST_F(GUIKeyboardBehaviourTest, KeyCodesReachTheFocussedEdit)
{
    const struct
    {
        uB_UInt uiCode;
        std::string kCall;
    } akCases[] = {
        {8, Key(GK_BACKSPACE)}, {13, Key(GK_ACTION)},   {127, Key(GK_DELETE)}, {0x2190, Key(GK_LEFT)},
        {0x2192, Key(GK_RIGHT)}, {65, Char(65)},        {9, Char(9)},          {0x2191, Char(0x2191)},
        {0x20AC, Char(0x20AC)},  {0x1F600, Char(0x1F600)},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.uiCode);
        CTraceCapture kTrace;
        CProbe* pkButton = KeyButton(1, new CGUIKeyboardBehaviour(k.uiCode, NO_HANDLE));
        Press(1);
        const Names akAll = m_kLog.Take();
        EXPECT_NE(std::find(akAll.begin(), akAll.end(), "Key1.Click(60,10)"), akAll.end()) << "the click was taken";
        Names akDelivered;
        for (const std::string& kLine : akAll)
            if (kLine.compare(0, 2, "Ed") == 0 && kLine.find(".UserEvent(") == std::string::npos)
                akDelivered.push_back(kLine);
        EXPECT_EQ(akDelivered, Names({"Ed." + k.kCall}));
        EXPECT_TRUE(kTrace.Lines().empty());
        delete pkButton;
    }
}

// Key buttons type into a real edit: characters at the cursor, the editing codes as its keys.
TEST_F(GUIKeyboardBehaviourTest, KeysTypeIntoARealEdit)
{
    CFixedFntWrap kFont;
    CGUIEdit* pkEdit = new CGUIEdit(Ed->GetParent(), 100, 0, 200, 30, uB_String(), CGUIEdit::AC_ALL, ID(32));
    Refresh();
    ASSERT_TRUE(pkEdit->RequestFocus());
    const uB_UInt auiCodes[] = {'a', 'b', 8, 0x2190, 0x0416, 127, 0x2192};
    for (int i = 0; i < 7; ++i)
        KeyButton(i + 1, new CGUIKeyboardBehaviour(auiCodes[i], NO_HANDLE));
    const struct
    {
        int iSlot;
        const char* pcText;
        uB_UInt uiCursor;
    } akSteps[] = {{1, "a", 1}, {2, "ab", 2}, {2, "abb", 3}, {3, "ab", 2}, {4, "ab", 1},
                   {5, "a\xD0\x96" "b", 2}, {4, "a\xD0\x96" "b", 1}, {6, "ab", 1}, {7, "ab", 2}};
    for (const auto& k : akSteps)
    {
        Press(k.iSlot);
        EXPECT_EQ(Utf8(*pkEdit->GetLabel()->GetText()), k.pcText) << "slot " << k.iSlot;
        EXPECT_EQ(pkEdit->GetLabel()->GetCursorIndex(), k.uiCursor) << "slot " << k.iSlot;
    }
}

// Pressing one key and releasing over another types the second key once and the first not at all.
TEST_F(GUIKeyboardBehaviourTest, ReleasingOverAnotherKeyTypesThatKey)
{
    KeyButton(1, new CGUIKeyboardBehaviour('a', NO_HANDLE));
    KeyButton(2, new CGUIKeyboardBehaviour('b', NO_HANDLE));
    Press(1, 2);
    EXPECT_EQ(Delivered(), Names({"Ed." + Char('b')}));
    Press(2, 1);
    EXPECT_EQ(Delivered(), Names({"Ed." + Char('a')}));
    Press(2);
    EXPECT_EQ(Delivered(), Names({"Ed." + Char('b')}));
}

// A target ID is looked up anywhere under the root and wins over the focus; an object that is
// no edit is warned about and gets the key all the same; a missing target is warned about with
// the configured ID and gets nothing.
TEST_F(GUIKeyboardBehaviourTest, TargetsAndWarnings)
{
    CGUIObject* P = Root().GetObjectByID(ID(33), false);
    const struct
    {
        const char* pcName;
        int iTarget;
        const char* pcFocus;  // "Ed" or "P"
        Names akDelivered;
        std::string kWarning;  // "" for none
    } akCases[] = {
        {"edit by ID", 31, "P", {"Ed." + Char('x')}, ""},
        {"plain object by ID", 33, "Ed", {"P." + Char('x')}, kNotEdit + "33) is not of type CGUIEdit \n"},
        {"unknown ID", 99, "Ed", {}, kNoTarget + "99\n"},
        {"focussed plain object", 0, "P", {"P." + Char('x')}, kNotEdit + "33) is not of type CGUIEdit \n"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        EXPECT_TRUE((std::string(k.pcFocus) == "P" ? P : static_cast<CGUIObject*>(Ed))->RequestFocus());
        CTraceCapture kTrace;
        CProbe* pkButton = KeyButton(1, new CGUIKeyboardBehaviour('x', ID(k.iTarget)));
        m_kLog.Take();
        Press(1);
        EXPECT_EQ(Delivered(), k.akDelivered);
        EXPECT_EQ(kTrace.Lines(), k.kWarning.empty() ? Names() : Names({k.kWarning}));
        delete pkButton;
    }

    // Events always find a focussed object (the handler focusses one first), so the case without
    // one is a direct call.
    Handler().FocusLost();
    m_kLog.Take();
    CTraceCapture kTrace;
    CGUIKeyboardBehaviour kLoose('x', NO_HANDLE);
    EXPECT_FALSE(kLoose.DoClick(1, 1));
    EXPECT_EQ(kTrace.Lines(), Names({kNoTarget + "0\n"}));
    EXPECT_TRUE(m_kLog.Take().empty());
}

// Copies (as a copied composite behaviour makes them) keep key code and target; the factory's
// behaviour types code 0 into the focussed object.
TEST_F(GUIKeyboardBehaviourTest, CopiesKeepCodeAndTarget)
{
    CGUICompositeBehaviour kComposite;
    kComposite.AddBehaviour(new CGUIKeyboardBehaviour(0x2192, NO_HANDLE), false);
    kComposite.AddBehaviour(new CGUIKeyboardBehaviour('q', ID(33)), false);
    KeyButton(1, kComposite.Clone());
    Press(1);
    EXPECT_EQ(Delivered(), Names({"Ed." + Key(GK_RIGHT), "P." + Char('q')}));

    KeyButton(2, CGUIStandardFactory().CreateBehaviour(BEHAVIOUR_KEYBOARD));
    Press(2);
    EXPECT_EQ(Delivered(), Names({"Ed." + Char(0)}));
}


// The record holds the code only: it round-trips in every format through the factory, the
// target stays as constructed, and a newer version is refused.
TEST_F(GUIKeyboardBehaviourTest, StreamRecord)
{
    CGUIKeyboardBehaviour kKey(0x2190, ID(33));
    EXPECT_EQ(WriteXmlWithClassID(kKey), "<GUIKeyboardBehaviour>\n" + Field("BehaviourClassID", "-6") +
                                             Field("ClassVersion", "1") + Field("KeyCode", "0x00002190") +
                                             "</GUIKeyboardBehaviour>\n");
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUIKeyboardBehaviour* pkRead = RoundTripBehaviour<CGUIKeyboardBehaviour>(kFormat, kKey);
        ASSERT_NE(pkRead, nullptr);
        CProbe* pkButton = KeyButton(1, pkRead);
        Press(1);
        EXPECT_EQ(Delivered(), Names({"Ed." + Key(GK_LEFT)}));  // the focus, not object 33
        delete pkButton;

        CGUIKeyboardBehaviour kTarget(0, ID(31));
        RoundTrip(kFormat, kKey, kTarget);
        EXPECT_EQ(kTarget.GetKeyCode(), 0x2190u);
        EXPECT_EQ(kTarget.GetTargetObject(), ID(31));
    }

    CGUIKeyboardBehaviour kNewer(7, NO_HANDLE);
    EXPECT_THROW(ReadXmlBody(Field("ClassVersion", "2") + Field("KeyCode", "0x00000041"), [&] { kNewer.ReadFromStream(); }), CGUIStreamingException);
    EXPECT_EQ(kNewer.GetKeyCode(), 7u);
}
}  // namespace
