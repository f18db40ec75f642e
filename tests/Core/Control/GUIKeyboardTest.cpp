// The button keyboard: groups of buttons built from both layout versions, switching groups by click, typing through real events, appearance, HandleKey and stream records.
#include "../ResourceIds.h"
#include "Behaviour/GUIKeyboardBehaviour.h"
#include "Control/GUIBaseInputField.h"
#include "Control/GUIButton.h"
#include "Control/GUIEditableText.h"
#include "Control/GUIKeyboard.h"
#include "Control/GUIOnscreenKeyboard.h"
#include "EditTestSupport.h"
#include "GUIControlClassID.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceFileHandler.h"
#include "KeyboardTestSupport.h"
#include "Layouter/GUILayouterPercentage.h"
#include "ValueBarTestSupport.h"

#include <cmath>
#include <stdexcept>

namespace
{

// Capitals: (0.8) A SPACE BACK abc / (1.0) ENTER 123; small: a ABC; numbers: 1 SYM; symbols: ! abc.
const Groups_t& VersionOne()
{
    // Four groups. The first has two rows: one 0.8 of the keyboard wide and one full width.
    static const Groups_t s_k = {
        {{0.8f, {"A", "SPACE", "BACK", "abc"}}, {1.0f, {"ENTER", "123"}}},
        {{1.0f, {"a", "ABC"}}},
        {{1.0f, {"1", "SYM"}}},
        {{1.0f, {"!", "abc"}}},
    };
    return s_k;
}

// Lower case (1, 2 and 1 of the width), a page of type 5, upper case.
KbdLayout* VersionTwo()
{
    // The caller owns the returned layout. The keys of the first page have weights 1, 2 and 1.
    KbdLayout* pk = new KbdLayout();
    AddPage(*pk, KbdLayout::PT_LOWERCASE, {{K("x", 'x'), K("y", 'y', 2), K("z", 'z')}});
    AddPage(*pk, static_cast<KbdLayout::KeyboardPageType_t>(5), {{K("q", 'q')}});
    AddPage(*pk, KbdLayout::PT_UPPERCASE, {{K("X", 'X')}});
    return pk;
}

class GUIKeyboardTest : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        m_pkField = new CGUIBaseInputField(&Root(), 20, 40, 100, 30, uB_String(""), CGUIEdit::AC_ALL, ID(9));
        m_pkKbd = new CGUIKeyboard(&Root(), 0, 200, 400, 100, NO_HANDLE, ID(20));
        std::unique_ptr<KbdLayout> pkTwo(VersionTwo());
        // Each layout is saved as both XML and binary. one.xml is then registered as Res(1) and
        // two.bin as Res(2) for SetLayout.
        m_kDir.Save("one.xml", LayoutFile(true, [](CGUIStreamWriter& w) { WriteGroups(w, VersionOne()); }));
        m_kDir.Save("one.bin", LayoutFile(false, [](CGUIStreamWriter& w) { WriteGroups(w, VersionOne()); }));
        m_kDir.Save("two.xml", LayoutFile(true, *pkTwo));
        m_kDir.Save("two.bin", LayoutFile(false, *pkTwo));
        Resources().RegisterGeneralResource(m_kDir.Path("one.xml"), Res(1), false);
        Resources().RegisterGeneralResource(m_kDir.Path("two.bin"), Res(2), false);
    }
    void TearDown() override
    {
        CValueBarFixture::TearDown();
        CGUIComponentManager::GetInstance().DeleteGeneralResourceManager();
    }
    static CGUICompositeObject* Group(CGUIKeyboard& rk, int iID)
    {
        // Groups have negative IDs from -4 to -1 and are looked up without searching deeper. The
        // result is null when the ID is missing or the object is not a composite.
        return dynamic_cast<CGUICompositeObject*>(rk.GetObjectByID(static_cast<ObjectHandle_t>(iID), false));
    }
    CGUIButton* Key(int iGroup, uB_UInt uiIndex) const
    {
        CGUICompositeObject* pk = Group(*m_pkKbd, iGroup);
        // Returns null for a missing group or an index past its children.
        return pk != nullptr && uiIndex < pk->GetNumberOfChildren() ? dynamic_cast<CGUIButton*>(pk->GetChild(uiIndex))
                                                                   : nullptr;
    }
    static std::string Label(const CGUIButton* pk) { return Utf8(*pk->GetLabel()->GetText()); }
    // x, y, width and height of each button of the group, in pixels.
    std::vector<std::vector<float>> Geometry(int iGroup)
    {
        Refresh();
        std::vector<std::vector<float>> ak;
        CGUICompositeObject* pk = Group(*m_pkKbd, iGroup);
        for (uB_UInt i = 0; pk != nullptr && i < pk->GetNumberOfChildren(); ++i)
        {
            const CGUIObject* pkChild = pk->GetChild(i);
            // To a hundredth: fractions such as 0.1 are not exact in floats.
            const auto R = [](float v) { return std::round(v * 100.0f) / 100.0f; };
            ak.push_back({R(pkChild->GetRelXPos()), R(pkChild->GetRelYPos()), R(pkChild->GetWidth()),
                          R(pkChild->GetHeight())});
        }
        return ak;
    }
    std::vector<bool> Visible()
    {
        std::vector<bool> ab;
        // Reports the groups in the order -4 to -1; a missing group counts as hidden.
        for (int i = -4; i <= -1; ++i)
            ab.push_back(Group(*m_pkKbd, i) != nullptr && !Group(*m_pkKbd, i)->IsInvisible());
        return ab;
    }
    void StartEditing()
    {
        Refresh();
        ClickAt(60, 55);
        ASSERT_EQ(Handler().GetFocussedObject(), m_pkField->GetEdit());
    }
    // A click on the middle of the button, as the main loop would see it; queued commands run.
    void Press(const CGUIButton* pk)
    {
        Refresh();
        const CGUIRect k = pk->GetAbsRect();
        // The click goes to the button's centre; the command queue is then processed three times.
        ClickAt(static_cast<int>(k.GetX1() + k.GetWidth() / 2), static_cast<int>(k.GetY1() + k.GetHeight() / 2));
        for (int i = 0; i < 3; ++i)
            Commands().Process();
    }
    // The field is not in password mode, so GetPassword returns the typed text.
    std::string Typed() const { return Utf8(m_pkField->GetPassword()); }

    CLayoutDir m_kDir;
    CGUIBaseInputField* m_pkField = nullptr;
    CGUIKeyboard* m_pkKbd = nullptr;
};

TEST_F(GUIKeyboardTest, VersionOneBuildsCentredRowsOfButtonsThatType)
{
    for (const char* pcFile : {"one.xml", "one.bin"})
    {
        SCOPED_TRACE(pcFile);
        ASSERT_TRUE(m_pkKbd->LoadLayout(m_kDir.Path(pcFile)));
        EXPECT_EQ(m_pkKbd->GetNumberOfChildren(), 4u);
        EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, false}));
        // Row width 0.8 with four keys: 0.2 each from 0.1; two rows of half the height.
        const std::vector<std::vector<float>> akExpected = {
            {40, 0, 80, 50}, {120, 0, 80, 50}, {200, 0, 80, 50}, {280, 0, 80, 50}, {0, 50, 200, 50}, {200, 50, 200, 50}};
        EXPECT_EQ(Geometry(-4), akExpected);
        EXPECT_EQ(Label(Key(-4, 0)), "A");
        // SPACE, BACK and ENTER are shown as symbols rather than as their names.
        EXPECT_EQ(Label(Key(-4, 1)), "\xE2\x90\xA3");
        EXPECT_EQ(Label(Key(-4, 2)), "\xE2\x8C\xAB");
        EXPECT_EQ(Label(Key(-4, 4)), "\xE2\x8F\x8E");
        // The buttons are not focussable, so pressing them leaves the focus in the edit.
        EXPECT_FALSE(Key(-4, 0)->GetFocussableFlag());
        const CGUIKeyboardBehaviour* pkSpace = dynamic_cast<CGUIKeyboardBehaviour*>(Key(-4, 1)->GetBehaviour());
        ASSERT_NE(pkSpace, nullptr);
        EXPECT_EQ(pkSpace->GetKeyCode(), 32u);
        EXPECT_EQ(Key(-4, 3)->GetBehaviour(), nullptr) << "a set-switch key types nothing";
    }
}

TEST_F(GUIKeyboardTest, ClicksTypeAndSwitchKeysShowTheirGroupAndHideTheirOwn)
{
    ASSERT_TRUE(m_pkKbd->LoadLayout(m_kDir.Path("one.xml")));
    StartEditing();
    Press(Key(-4, 0));
    Press(Key(-4, 1));
    Press(Key(-4, 0));
    Press(Key(-4, 2));
    // A, space, A and back-space leave "A ", because BACK removes the second A.
    EXPECT_EQ(Typed(), "A ");
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkField->GetEdit()) << "the keys never take the focus";
    Press(Key(-4, 3));
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, false})) << "abc";
    Press(Key(-3, 1));
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, false})) << "ABC";
    // Key 5 of the first group is "123", which shows group -2, whose second key "SYM" shows group
    // -1.
    Press(Key(-4, 5));
    Press(Key(-2, 1));
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, true})) << "123, then SYM";
    Press(Key(-1, 0));
    EXPECT_EQ(Typed(), "A !");
}

TEST_F(GUIKeyboardTest, VersionTwoSharesRowsByWeightAndDropsOtherPageTypes)
{
    ASSERT_TRUE(m_pkKbd->LoadLayout(m_kDir.Path("two.xml")));
    // One row shares the full width by weight: 1 + 2 + 1 = 4 parts of 400 gives 100, 200 and 100,
    // each the full 100 high.
    EXPECT_EQ(Geometry(-4), (std::vector<std::vector<float>>{{0, 0, 100, 100}, {100, 0, 200, 100}, {300, 0, 100, 100}}));
    EXPECT_EQ(Geometry(-3), (std::vector<std::vector<float>>{{0, 0, 400, 100}}));
    // Uppercase goes to group -3. The page of type 5 builds nothing, so -2 and -1 stay empty.
    EXPECT_EQ(Geometry(-2).size(), 0u) << "the page of type 5 is read and dropped";
    EXPECT_EQ(Geometry(-1).size(), 0u);
}

TEST_F(GUIKeyboardTest, BadLayoutsAreReportedAndKeepOrShowWhatWasBuilt)
{
    ASSERT_TRUE(m_pkKbd->LoadLayout(m_kDir.Path("one.xml")));
    CTraceCapture kTrace;
    // An unknown version leaves the keyboard as it is.
    CMemorySource kThree(LayoutFile(true, [](CGUIStreamWriter& w) { WriteGroups(w, VersionOne(), 3); }));
    // Version 3 is refused with an error trace, and the six buttons and the visibility from the
    // earlier load stay as they were.
    EXPECT_FALSE(m_pkKbd->LoadLayout(kThree.File(), uB_String("xml")));
    EXPECT_EQ(kTrace.Count("ERROR: CGUIKeyboard::LoadLayout: Please select valid keyboard-layout.\n"), 1u);
    EXPECT_EQ(Geometry(-4).size(), 6u);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, false}));

    // A row whose weights pass 255 stops the reading; the rows before it stay, all groups shown.
    CMemorySource kHeavy(LayoutFile(false, [](CGUIStreamWriter& w) {
        w.WriteCommentTag("KeyboardLayout");
        w.WriteUInt(2, "Version");
        w.WriteUInt(1, "Pages");
        w.WriteCommentTag("Page");
        w.WriteUInt(2, "Type");
        w.WriteUInt(2, "Rows");
        w.WriteCommentTag("Row");
        w.WriteUInt(1, "NumKeys");
        WriteKey(w, 1, "k", 'k', 1);
        w.WriteCommentTag("/Row");
        w.WriteCommentTag("Row");
        w.WriteUInt(2, "NumKeys");
        // The weights 255 + 1 of the second row pass 255 and throw while reading. The first row,
        // one key on a page declared with two rows, stays at the full width and half the height.
        WriteKey(w, 1, "a", 'a', 255);
        WriteKey(w, 1, "b", 'b', 1);
        w.WriteCommentTag("/Row");
    }));
    EXPECT_FALSE(m_pkKbd->LoadLayout(kHeavy.File(), uB_String("bin")));
    EXPECT_EQ(kTrace.Count("ERROR: CGUIKeyboard::LoadLayout: Caught a streaming exception."), 1u);
    EXPECT_EQ(Geometry(-3), (std::vector<std::vector<float>>{{0, 0, 400, 50}}));
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, true}));

    // Capital letters in the suffix choose the binary reader, which cannot read XML.
    kTrace.Clear();
    m_kDir.Save("one.XML", LayoutFile(true, [](CGUIStreamWriter& w) { WriteGroups(w, VersionOne()); }));
    EXPECT_FALSE(m_pkKbd->LoadLayout(m_kDir.Path("one.XML")));
    EXPECT_EQ(kTrace.Count("ERROR: CGUIKeyboard::LoadLayout:"), 1u);
    EXPECT_FALSE(m_pkKbd->LoadLayout(m_kDir.Path("missing.xml")));
    // Neither the misread file nor the missing one leaves a file open.
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles(), 0u);
}

TEST_F(GUIKeyboardTest, ImagesWaitForTheNextRefreshOfTheButtons)
{
    ASSERT_TRUE(m_pkKbd->LoadLayout(m_kDir.Path("one.xml")));
    const auto Images = [](CGUIButton* pk) {
        ImageResource_t a[5];
        pk->GetImages(a[0], a[1], a[2], a[3], a[4]);
        return std::vector<int>(a, a + 5);
    };
    EXPECT_EQ(Images(Key(-3, 0)),
              (std::vector<int>{IMG_STDCTRL_KEYBOARDBTN_STANDARD, IMG_STDCTRL_KEYBOARDBTN_PRESSED,
                                IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED, IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT,
                                IMG_STDCTRL_KEYBOARDBTN_FOCUSED}));
    EXPECT_EQ(Key(-3, 0)->GetNinePatch().GetLeft(), 5u);
    m_pkKbd->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    // New images reach the buttons only at their next refresh, which SetFont causes here.
    EXPECT_EQ(Images(Key(-3, 0))[0], IMG_STDCTRL_KEYBOARDBTN_STANDARD);
    m_pkKbd->SetFont(FNT_DEFAULT);
    // Normal, pressed, highlighted, grayed out, focused.
    EXPECT_EQ(Images(Key(-3, 0)), (std::vector<int>{1, 3, 2, 4, 5}));
    EXPECT_EQ(Key(-1, 1)->GetLabel()->GetFont(), FNT_DEFAULT);
    m_pkKbd->SetColors(GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, GUI_PROP_DEFAULT_COLOR,
                       GUI_PROP_DEFAULT_PRESSED_COLOR);
    const ColorValue_t kPressed = Key(-2, 0)->GetLabel()->GetColorProperty(CGUIText::INDEX_COLOR_PRESSED);
    // A colour given as a property stays a property link on each label, and its resolved value is
    // the property's colour.
    EXPECT_EQ(kPressed.eType, CT_PROPERTY) << "the property link is handed on";
    EXPECT_EQ(Key(-2, 0)->GetLabel()->GetColorValue(CGUIText::INDEX_COLOR_PRESSED), cuiPressedColor);
}

TEST_F(GUIKeyboardTest, HandleKeyUsesTheKeyMappingAndWarns)
{
    CTraceCapture kTrace;
    StartEditing();
    m_pkField->SetText(uB_String("bc"));
    for (int i = 0; i < 3; ++i)
        m_pkKbd->HandleKey(0x2190);
    m_pkKbd->HandleKey(0x2192);
    m_pkKbd->HandleKey(65);
    EXPECT_EQ(Typed(), "bAc") << "left to the start, right, then A";
    m_pkKbd->HandleKey(8);
    EXPECT_EQ(Typed(), "bc");
    m_pkKbd->SetTargetObject(ID(9));
    m_pkKbd->HandleKey(65);
    // A target that exists but is not an edit, and a target ID that does not exist, each give one
    // warning.
    EXPECT_EQ(kTrace.Count("WARNING: CGUIKeyboard::HandleKey: Target object (ID: 9) is not of type CGUIEdit \n"), 1u);
    m_pkKbd->SetTargetObject(ID(77));
    m_pkKbd->HandleKey(65);
    EXPECT_EQ(kTrace.Count("WARNING: CGUIKeyboard::HandleKey: No target object found with ID 77\n"), 1u);
}

TEST_F(GUIKeyboardTest, SetLayoutKeepsStreamedButtonsOnceAndRebuildsForANewLayout)
{
    m_pkKbd->SetLayout(Res(1));
    EXPECT_EQ(m_pkKbd->GetLayout(), Res(1));
    EXPECT_EQ(Geometry(-4).size(), 6u);
    // The layout resource is requested only while it is read, so its count is back to 0.
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(Res(1)), 0) << "released after reading";

    const std::string kBytes = StreamOut(Xml(), [&](CGUIStreamWriter&) { m_pkKbd->WriteToStream(true); });
    std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
    CGUIKeyboard* pk = dynamic_cast<CGUIKeyboard*>(pkRead.get());
    ASSERT_NE(pk, nullptr);
    ASSERT_NE(Group(*pk, -4), nullptr);
    const CGUIObject* pkFirst = Group(*pk, -4)->GetChild(0);
    pk->SetLayout(Res(1));
    // A keyboard read from a stream already has its buttons, so setting the same layout again
    // keeps the very same button objects.
    EXPECT_EQ(Group(*pk, -4)->GetChild(0), pkFirst) << "the same layout keeps the buttons";
    pk->SetLayout(Res(2));
    EXPECT_EQ(pk->GetLayout(), Res(2));
    EXPECT_EQ(Group(*pk, -4)->GetNumberOfChildren(), 3u) << "rebuilt from the other layout";
    // DUMMY_RESOURCE is ignored and the last real layout stays.
    pk->SetLayout(DUMMY_RESOURCE);
    EXPECT_EQ(pk->GetLayout(), Res(2));
}

TEST_F(GUIKeyboardTest, AKeyboardWithItsButtonsStreamsThroughTheFactory)
{
    m_pkKbd->SetLayout(Res(2));
    m_pkKbd->SetColors(0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF0A0B0Cu);
    m_pkKbd->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    m_pkKbd->SetFont(FNT_DEFAULT);
    m_pkKbd->SetTargetObject(ID(9));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter&) { m_pkKbd->WriteToStream(true); });
        std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
        CGUIKeyboard* pk = dynamic_cast<CGUIKeyboard*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // Writing the read keyboard again must give the same bytes in every format.
        EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter&) { pk->WriteToStream(true); }), kBytes);
        EXPECT_EQ(pk->GetTargetObject(), ID(9));
        ASSERT_NE(Group(*pk, -4), nullptr);
        EXPECT_EQ(Group(*pk, -4)->GetNumberOfChildren(), 3u);
    }
}

TEST_F(GUIKeyboardTest, OlderRecordsReadInTheirOrder)
{
    for (int iVersion : {1, 2})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = StreamOut(Xml(), [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIKeyboard");
            w.WriteInt(GUI_KEYBOARD, "ControlClassID");
            w.WriteInt(iVersion, "ClassVersion");
            // Version 1 writes the target before the composite part and version 2 after it;
            // neither has a layout, so no buttons are built.
            if (iVersion == 1)
                w.WriteObjectID(ID(9), "TargetObject");
            CGUICompositeObject(nullptr, 0, 200, 400, 100, ID(33)).WriteToStream(false);
            if (iVersion == 2)
                w.WriteObjectID(ID(9), "TargetObject");
            w.WriteCommentTag("/GUIKeyboard");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        CGUIKeyboard* pk = dynamic_cast<CGUIKeyboard*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetTargetObject(), ID(9));
        EXPECT_EQ(pk->GetID(), ID(33));
        EXPECT_EQ(pk->GetLayout(), DUMMY_RESOURCE);
        EXPECT_EQ(pk->GetNumberOfChildren(), 0u);
    }
}

TEST_F(GUIKeyboardTest, DamagedFilesLeaveBothKeyboardsWhole)
{
    std::unique_ptr<KbdLayout> pkTwo(VersionTwo());
    // Every sub key, weight and count the format has, in both versions.
    pkTwo->AddSubKey(pkTwo->GetPage(0u)->pkLines[0]->pkKeys[0]);
    // Two sub keys on the first key bring sub keys into the written file.
    pkTwo->AddSubKey(pkTwo->GetPage(0u)->pkLines[0]->pkKeys[0]);
    CGUIOnscreenKeyboard* pkOnscreen = new CGUIOnscreenKeyboard(&Root(), 0, 0, 400, 100, ID(21));
    for (bool bXml : {true, false})
    {
        const std::string akFiles[] = {LayoutFile(bXml, *pkTwo),
                                       LayoutFile(bXml, [](CGUIStreamWriter& w) { WriteGroups(w, VersionOne()); })};
        for (const std::string& kWhole : akFiles)
        {
            // Cut after every byte: each shorter file is refused, the whole one read.
            for (size_t t = 0; t <= kWhole.size(); ++t)
            {
                SCOPED_TRACE(std::string(bXml ? "xml" : "binary") + " cut at " + std::to_string(t));
                const std::string kCut = kWhole.substr(0, t);
                const uB_String kSuffix(bXml ? "xml" : "bin");
                CMemorySource kForButtons(kCut);
                const bool bButtons = m_pkKbd->LoadLayout(kForButtons.File(), kSuffix);
                CMemorySource kForOnscreen(kCut);
                const bool bOnscreen = pkOnscreen->LoadLayout(kForOnscreen.File(), kSuffix);
                // XML may lose its last line end and still be whole.
                const bool bWhole = kWhole.compare(0, kWhole.find_last_not_of('\n') + 1, kCut, 0,
                                                   kWhole.find_last_not_of('\n') + 1) == 0 &&
                                    t > kWhole.find_last_not_of('\n');
                EXPECT_EQ(bButtons, bWhole);
                EXPECT_EQ(bOnscreen, bWhole);
                // The onscreen keyboard holds a layout exactly when its load succeeded, and it
                // must draw in either state.
                EXPECT_EQ(pkOnscreen->GetLayout() != nullptr, bOnscreen);
                pkOnscreen->DoDraw();
                // The layout is deleted and cleared before the next cut, so each load starts
                // without one.
                delete pkOnscreen->GetLayout();
                pkOnscreen->SetLayout(nullptr);
            }
        }
    }
}

// Fails to build the key "!", as a button that cannot be made would.
class CFailingKeyboard : public CGUIKeyboard
{
public:
    using CGUIKeyboard::CGUIKeyboard;

protected:
    // Throws for the key "!", which exists only in the symbols group, so the groups before it are
    // already built when the failure comes.
    CGUIButton* CreateKeyboardButton(const uB_String& kLabel, uB_UInt uiKeyCode, CGUICompositeObject* pkParent) override
    {
        if (kLabel == uB_String("!"))
            throw std::runtime_error("no button");
        return CGUIKeyboard::CreateKeyboardButton(kLabel, uiKeyCode, pkParent);
    }
};

TEST_F(GUIKeyboardTest, AnyFailureWhileBuildingIsLoggedAndTheFrameCleansUp)
{
    CTraceCapture kTrace;
    // An outer reader exists before the load, so the test can check that the current reader
    // reverts to it after the failure.
    CGUIStreamReaderXML kOuter;
    CFailingKeyboard* pk = new CFailingKeyboard(&Root(), 0, 200, 400, 100, NO_HANDLE, ID(22));
    EXPECT_FALSE(pk->LoadLayout(m_kDir.Path("one.xml")));
    EXPECT_EQ(kTrace.Count("ERROR: CGUIKeyboard::LoadLayout: Could not read layout."), 1u);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kOuter) << "the layout's reader is gone";
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles(), 0u);
    EXPECT_EQ(Group(*pk, -3)->GetNumberOfChildren(), 2u) << "the groups before the symbols are built";
    // After the failure the symbols group is left visible, as after the streaming failure above.
    EXPECT_FALSE(Group(*pk, -1)->IsInvisible());
}
}  // namespace
