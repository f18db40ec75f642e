// Radio buttons and their group: the ellipse icon, clicks that only the group turns into a selection, values, illegal children, the ten images and the stream records.
#include "SelectionTestSupport.h"

#include "Control/GUIBaseRadioButton.h"
#include "Control/GUIRadioButton.h"
#include "Control/GUIRadioButtonGroup.h"
#include "GUIException.h"
#include "GUIStreamingException.h"

#include <algorithm>
#include <functional>

namespace
{
// Exercises radio buttons inside a radio button group through the selection fixture, which builds
// a probe parent, a group and three base buttons whose observers all write into one shared log.
// Each test drives mouse input, values or streams, then compares the selection string, the log and
// the drawn commands. A click should change the selection only through the group, and the group
// keeps the click, so the parent never hears it. The illegal-child trace text is shared by the
// adoption test and by the stream test that reads a plain object into a group.
const char* const cpcIllegalChild =
    "DEBUG: CGUIRadioButtonGroup::AddObject: You may only add CGUIBaseRadioButtons (and derived classes) to a "
    "CGUIRadioButtonGroup. AddObject was canceled.\n";

// A probe parent (ID 2) at the origin holding the group (ID 3) at (10, 10), 300 x 100, with three
// base radio buttons 80 x 20 at (10, 10), (10, 40) and (10, 70) inside it (IDs 11 to 13); the
// first is selected. Every button's and the group's notifications go to the log.
class GUIRadioButtonTest : public CSelectionFixture
{
protected:
    void SetUp() override
    {
        CSelectionFixture::SetUp();
        // The parent is a probe, so its click notifications land in m_kProbes; ParentHeardClick
        // reads them from there.
        m_pkParent = new TProbe<CGUICompositeObject>(m_kProbes, "parent", &Root(), 0, 0, 400, 300, ID(2));
        m_pkGroup = new CGUIRadioButtonGroup(m_pkParent, 10, 10, 300, 100, ID(3));
        for (int i = 0; i < 3; ++i)
        {
            // Buttons sit 30 apart at y 10, 40 and 70 inside the group at (10, 10), so in root
            // coordinates they cover x 20 to 100 and y 20 to 40, 50 to 70 and 80 to 100; only
            // index 0 starts selected.
            m_apkButtons[i] = new CGUIBaseRadioButton(m_pkGroup, 10, 10 + 30 * i, 80, 20, i == 0, ID(11 + i));
            // Each observer's name prefixes its log lines, giving entries such as "b12 value true
            // from 12".
            m_apkObservers[i].reset(new CLoggingObserver(m_akLog, "b" + std::to_string(11 + i)));
            m_apkButtons[i]->AddSelectionObserver(m_apkObservers[i].get());
        }
        m_pkGroupObserver.reset(new CLoggingObserver(m_akLog, "group"));
        // The group observer is registered for both selection and value notifications, so one
        // change can log both "group object 3" and "group value N from 3".
        m_pkGroup->AddSelectionObserver(m_pkGroupObserver.get());
        m_pkGroup->AddValueObserver(m_pkGroupObserver.get());
        Refresh();
        // Discards the probe entries produced while building, so ParentHeardClick reports only
        // what a test itself causes.
        m_kProbes.Take();
    }
    void TearDown() override
    {
        // Detaches every observer before the fixture's teardown, so no control keeps a pointer to
        // an observer owned by this fixture.
        m_pkGroup->RemoveSelectionObserver(m_pkGroupObserver.get());
        m_pkGroup->RemoveValueObserver(m_pkGroupObserver.get());
        for (int i = 0; i < 3; ++i)
            m_apkButtons[i]->RemoveSelectionObserver(m_apkObservers[i].get());
        CSelectionFixture::TearDown();
    }
    // The selection as "100", "010" and so on.
    std::string Selection() const
    {
        // One character per button, in index order 0 to 2 (IDs 11 to 13).
        std::string k;
        for (CGUIBaseRadioButton* pk : m_apkButtons)
            k += pk->IsSelected() ? "1" : "0";
        return k;
    }
    // Whether the parent heard a click since the last call.
    bool ParentHeardClick()
    {
        // Take empties the probe log, so each call sees only the entries since the previous call
        // or since SetUp.
        const std::vector<std::string> ak = m_kProbes.Take();
        return std::any_of(ak.begin(), ak.end(), [](const std::string& k) { return k.find("parent.Click") == 0; });
    }

    CProbeLog m_kProbes;
    TProbe<CGUICompositeObject>* m_pkParent = nullptr;
    CGUIRadioButtonGroup* m_pkGroup = nullptr;
    // Indexed 0 to 2 for IDs 11 to 13; Selection and the observer names follow this order.
    CGUIBaseRadioButton* m_apkButtons[3] = {};
    std::unique_ptr<CLoggingObserver> m_apkObservers[3];
    std::unique_ptr<CLoggingObserver> m_pkGroupObserver;
};

TEST_F(GUIRadioButtonTest, TheEllipseIconByState)
{
    CGUIBaseRadioButton* pkButton = m_apkButtons[0];
    // Icon (20, 20, 40, 40): outer ring, dark inset 2, the selection dot inset 5.
    EXPECT_EQ(Draw(*pkButton), std::vector<std::string>({"color FF101010", "ellipse 20,20,40,40", "color FF171717",
                                                         "ellipse 22,22,38,38", "color FF303030",
                                                         "ellipse 25,25,35,35"}));
    // An unselected button draws only the two colour and ellipse pairs of the ring and the inset.
    EXPECT_EQ(Draw(*m_apkButtons[1]).size(), 4u) << "no dot when not selected";
    struct Case
    {
        const char* pcState;
        std::function<void()> kEnter;
        const char* pcOuter;
    };
    // Each case checks only the first command, the outer ring colour; grayed out gives the same
    // colour as the plain state.
    const Case akCases[] = {
        {"pressed", [&] { Mouse(ET_LBUTTONDOWN, 25, 25); }, "color FF202020"},
        {"focussed", [&] { ASSERT_TRUE(pkButton->RequestFocus()); }, "color FF303030"},
        {"highlighted", [&] { Mouse(ET_MOUSEMOVE, 25, 25); }, "color FF303030"},
        {"grayed out", [&] { pkButton->SetGrayedOut(true); }, "color FF101010"},
    };
    // A second focusable button, away from the radio button, so each case can start with focus
    // taken off the radio button.
    CGUIBaseButton* pkOther = new CGUIBaseButton(&Root(), 300, 200, 50, 50, uB_String(), CGUICommandPtr(), ID(60));
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcState);
        // Releases and moves the pointer at (390, 290), which is outside both buttons, then moves
        // focus to pkOther and clears the gray state, so only the state entered by k.kEnter shows
        // in the drawing.
        Mouse(ET_LBUTTONUP, 390, 290);
        Mouse(ET_MOUSEMOVE, 390, 290);
        ASSERT_TRUE(pkOther->RequestFocus());
        pkButton->SetGrayedOut(false);
        k.kEnter();
        EXPECT_EQ(Draw(*pkButton).at(0), k.pcOuter);
    }
}

TEST_F(GUIRadioButtonTest, AClickSelectsExclusivelyThroughTheGroupAndIsTaken)
{
    // The command shows that the button still runs its own command although the group decides the
    // selection.
    m_apkButtons[1]->SetCommand(Named("second"));
    // (25, 55) lies on the second button, which spans y 50 to 70 in root coordinates.
    ClickAt(25, 55);
    EXPECT_EQ(Selection(), "010");
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"b11 value false from 11", "b12 value true from 12",
                                                   "group object 3", "group value 1 from 3"}))
        << "the old one first, the group's observers once, the values the index";
    EXPECT_EQ(RunQueued(), std::vector<std::string>({"second"})) << "the button's command runs all the same";
    EXPECT_FALSE(ParentHeardClick()) << "the group takes the click";
    EXPECT_EQ(m_pkGroup->GetSelectedRadioButton(), m_apkButtons[1]);

    struct Case
    {
        const char* pcName;
        int x, y;
    };
    // (200, 60) is inside the group (x 10 to 310) but right of every button (x 20 to 100); neither
    // click may change or log anything.
    const Case akNothing[] = {{"the selected one again", 25, 55}, {"the group's background", 200, 60}};
    for (const Case& k : akNothing)
    {
        SCOPED_TRACE(k.pcName);
        ClickAt(k.x, k.y);
        EXPECT_EQ(Selection(), "010");
        EXPECT_TRUE(TakeLog().empty());
        EXPECT_FALSE(ParentHeardClick()) << "taken all the same";
    }
}

TEST_F(GUIRadioButtonTest, ARadioButtonNeverTogglesItself)
{
    // Built without a parent and then added to the root, so this button belongs to no group.
    CGUIBaseRadioButton* pkLoose = new CGUIBaseRadioButton(nullptr, 10, 200, 80, 20, false, ID(20));
    Root().AddObject(pkLoose);
    pkLoose->SetCommand(Named("loose"));
    Refresh();
    // Clicking a groupless button runs its command but leaves it unselected.
    ClickAt(15, 205);
    EXPECT_FALSE(pkLoose->IsSelected());
    EXPECT_EQ(RunQueued(), std::vector<std::string>({"loose"}));
    pkLoose->Select();
    EXPECT_FALSE(pkLoose->IsSelected()) << "no group";
    // SetValue sets the selection directly, with no group involved, unlike Select.
    pkLoose->SetValue(CGUIValue(true));
    EXPECT_TRUE(pkLoose->IsSelected());

    // Inside the group, Select clears the old selection, so "100" becomes "001".
    m_apkButtons[2]->Select();
    EXPECT_EQ(Selection(), "001");
}

TEST_F(GUIRadioButtonTest, OnlyTheGroupsOwnRadioButtonIsSelectedWhateverIsPressed)
{
    // The click of another group's button never reaches this group; here the group is asked
    // directly while that button, a plain object or nothing is the pressed object.
    CGUIRadioButtonGroup* pkOtherGroup = new CGUIRadioButtonGroup(&Root(), 10, 150, 300, 40, ID(4));
    CGUIBaseRadioButton* pkForeign = new CGUIBaseRadioButton(pkOtherGroup, 0, 0, 80, 20, false, ID(21));
    CGUIObject* pkPlain = new CGUIObject(&Root(), 320, 150, 20, 20, ID(22));
    Refresh();
    struct Case
    {
        const char* pcName;
        std::function<void()> kPress;
    };
    const Case akCases[] = {
        {"nothing pressed", [] {}},
        {"a plain object", [&] { Mouse(ET_LBUTTONDOWN, 325, 155); }},
        {"another group's button", [&] { Mouse(ET_LBUTTONDOWN, 15, 155); }},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        k.kPress();
        // DoClick is expected to report the click as taken yet select nothing, whatever object is
        // pressed at the time.
        EXPECT_TRUE(m_pkGroup->DoClick(20, 20));
        // Releases the press away from every object, so the next case starts with nothing pressed.
        Mouse(ET_LBUTTONUP, 390, 290);
        EXPECT_EQ(Selection(), "100");
        EXPECT_FALSE(pkForeign->IsSelected());
        EXPECT_TRUE(TakeLog().empty());
    }
    (void)pkPlain;
}

TEST_F(GUIRadioButtonTest, ValuesSelectByIndex)
{
    struct Case
    {
        const char* pcName;
        int iValue;
        bool bResult;
        const char* pcSelection;
        std::vector<std::string> akHeard;
    };
    // The cases run in order on one group, so each starts from the previous selection. A changed
    // selection logs the old button off, the new one on, the group's object and the index twice;
    // an unchanged or out-of-range index logs the index once, and an out-of-range index returns
    // false and keeps the selection.
    const Case akCases[] = {
        {"the third", 2, true, "001",
         {"b11 value false from 11", "b13 value true from 13", "group object 3", "group value 2 from 3",
          "group value 2 from 3"}},
        {"the selected one", 2, true, "001", {"group value 2 from 3"}},
        {"beyond the children", 7, false, "001", {"group value 7 from 3"}},
        {"negative", -1, false, "001", {"group value -1 from 3"}},
        {"the first", 0, true, "100",
         {"b13 value false from 13", "b11 value true from 11", "group object 3", "group value 0 from 3",
          "group value 0 from 3"}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        EXPECT_EQ(m_pkGroup->SetValue(CGUIValue(k.iValue)), k.bResult);
        EXPECT_EQ(Selection(), k.pcSelection);
        EXPECT_EQ(TakeLog(), k.akHeard);
    }
}

TEST_F(GUIRadioButtonTest, OnlyRadioButtonsAreAdopted)
{
    // Both a plain object and a null CGUIObject pointer must be refused with the exception, one
    // trace line and an unchanged count of three children.
    for (CGUIObject* pkObject : {static_cast<CGUIObject*>(new CGUIObject(nullptr, 0, 0, 10, 10, ID(30))),
                                 static_cast<CGUIObject*>(nullptr)})
    {
        SCOPED_TRACE(pkObject == nullptr ? "null" : "plain object");
        // The group refused the plain object, so the test still owns it and frees it here; for
        // null the pointer is empty.
        std::unique_ptr<CGUIObject> kOwned(pkObject);
        CTraceCapture kTrace;
        EXPECT_THROW(m_pkGroup->AddObject(pkObject), CGUIIllegalChildException);
        EXPECT_EQ(kTrace.Count(cpcIllegalChild), 1u);
        EXPECT_EQ(m_pkGroup->GetNumberOfChildren(), 3u);
    }
    // A null pointer typed as a radio button is refused by a false return rather than by the
    // exception.
    EXPECT_FALSE(m_pkGroup->AddObject(static_cast<CGUIBaseRadioButton*>(nullptr)));

    // A selected newcomer deselects the selected child; an unselected one changes nothing.
    CGUIBaseRadioButton* pkNew = new CGUIBaseRadioButton(m_pkGroup, 100, 10, 80, 20, true, ID(14));
    EXPECT_EQ(pkNew->GetGroup(), m_pkGroup);
    EXPECT_EQ(Selection(), "000");
    EXPECT_TRUE(pkNew->IsSelected());
    // Discards the notifications of that change, so the check after the quiet adoption sees only
    // what the adoption logs.
    TakeLog();
    CGUIBaseRadioButton* pkQuiet = new CGUIBaseRadioButton(nullptr, 100, 40, 80, 20, false, ID(15));
    // A radio button passed through the CGUIObject pointer overload is accepted and gets the group
    // set on it.
    EXPECT_TRUE(m_pkGroup->AddObject(static_cast<CGUIObject*>(pkQuiet)));
    EXPECT_EQ(pkQuiet->GetGroup(), m_pkGroup);
    EXPECT_TRUE(pkNew->IsSelected());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GUIRadioButtonTest, CopiesOfARadioButtonHaveNoGroup)
{
    m_apkButtons[0]->SetLabel(uB_String("Go"));
    // The copy keeps the ID and the selection but neither the group nor the label set just before.
    CGUIBaseRadioButton kCopy(*m_apkButtons[0]);
    EXPECT_EQ(kCopy.GetGroup(), nullptr);
    EXPECT_TRUE(kCopy.IsSelected());
    EXPECT_EQ(kCopy.GetLabel(), nullptr) << "only the object part and the selection";
    EXPECT_EQ(kCopy.GetID(), ID(11));
}

// ---- streams ----

TEST_F(GUIRadioButtonTest, GroupsAreWrittenAndReadBackThroughTheFactoryInEveryFormat)
{
    // An image radio button as the fourth child, so the round trip has to rebuild both classes in
    // child order.
    CGUIRadioButton* pkImage = new CGUIRadioButton(m_pkGroup, 100, 10, 80, 20, false, ID(14));
    pkImage->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5), Img(6), Img(7), Img(8), Img(9), Img(10));
    // The read-back left edge is the third argument, 3.
    pkImage->GetNinePatch().Assign(1, 2, 3, 4);
    m_apkButtons[1]->SetLabel(uB_String("Two"));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *m_pkGroup);
        CGUIRadioButtonGroup* pkGroup = dynamic_cast<CGUIRadioButtonGroup*>(pkRead.get());
        ASSERT_NE(pkGroup, nullptr);
        ASSERT_EQ(pkGroup->GetNumberOfChildren(), 4u);
        for (uB_UInt i = 0; i < 4; ++i)
        {
            CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkGroup->GetChild(i));
            ASSERT_NE(pkButton, nullptr);
            EXPECT_EQ(typeid(*pkButton), typeid(*m_pkGroup->GetChild(i)));
            EXPECT_EQ(pkButton->GetGroup(), pkGroup);
            // Only the first child was selected in the source, and the read buttons must point at
            // the read group, not at the source.
            EXPECT_EQ(pkButton->IsSelected(), i == 0);
        }
        CGUIRadioButton* pkReadImage = dynamic_cast<CGUIRadioButton*>(pkGroup->GetChild(3));
        ASSERT_NE(pkReadImage, nullptr);
        EXPECT_EQ(pkReadImage->GetImages().m_eNotSelectedFocussed, Img(6));
        EXPECT_EQ(pkReadImage->GetNinePatch().GetLeft(), 3u);
        // Image 6 is requested twice here, once for the source and once for the copy.
        EXPECT_EQ(Requests(6), 2);
        // The read group goes under the root so its children can be drawn and compared with the
        // source's drawing.
        Root().AddObject(pkRead.release());
        EXPECT_EQ(Draw(*pkGroup->GetChild(1)), Draw(*m_apkButtons[1]));
        EXPECT_EQ(Draw(*pkReadImage), Draw(*pkImage));
        delete pkGroup;
    }
    // After every copy is deleted, only the source's request of image 6 remains.
    EXPECT_EQ(Requests(6), 1);
}

TEST_F(GUIRadioButtonTest, ARecordWithSeveralSelectedButtonsKeepsTheFirst)
{
    // SetSelected goes through each button alone, which gives a state that a group selection would
    // never produce.
    for (CGUIBaseRadioButton* pk : m_apkButtons)
        pk->SetSelected(true);
    // Each SetSelected above went through the button alone; the group does not interfere.
    EXPECT_EQ(Selection(), "111");
    // The XML format and the first binary format.
    for (const StreamFormat& kFormat : {Xml(), BinaryStreamFormats()[0]})
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *m_pkGroup);
        CGUIRadioButtonGroup* pkGroup = dynamic_cast<CGUIRadioButtonGroup*>(pkRead.get());
        ASSERT_NE(pkGroup, nullptr);
        std::string k;
        for (uB_UInt i = 0; i < pkGroup->GetNumberOfChildren(); ++i)
            k += static_cast<CGUIBaseRadioButton*>(pkGroup->GetChild(i))->IsSelected() ? "1" : "0";
        // Reading keeps only the first selected child selected.
        EXPECT_EQ(k, "100");
    }
}

TEST_F(GUIRadioButtonTest, AGroupRecordWithAnotherChildIsRefused)
{
    // The impostor writes the object part of the hand-made group record.
    CGUICompositeObject kImpostor(nullptr, 0, 0, 400, 300, ID(7));
    CGUIRadioButtonGroup kSource(nullptr, 10, 10, 300, 100, ID(3));
    new CGUIBaseRadioButton(&kSource, 10, 10, 80, 20, false, ID(11));
    for (const StreamFormat& kFormat : {Xml(), BinaryStreamFormats()[5]})
    {
        SCOPED_TRACE(FormatName(kFormat));
        // The group's record with a plain object as its second child.
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteInt(1, "ClassVersion");
            rkWriter.WriteInt(1, "ClassVersion");
            kImpostor.CGUIObject::WriteToStream(false);
            rkWriter.WriteCommentTag("Children");
            rkWriter.WriteInt(2, "ChildCount");
            kSource.GetChild(0)->WriteToStream(true);
            CGUIObject(nullptr, 5, 5, 10, 10, ID(8)).WriteToStream(true);
            rkWriter.WriteCommentTag("/Children");
        });
        CTraceCapture kTrace;
        CGUIRadioButtonGroup kGroup;
        try
        {
            // Reading is expected to throw when it reaches the plain object.
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { kGroup.ReadFromStream(); });
            ADD_FAILURE() << "read a plain object into a group";
        }
        catch (const CGUIIllegalChildException&)
        {
        }
        EXPECT_EQ(kTrace.Count(cpcIllegalChild), 1u);
        // The radio button read before the plain object stays in the group.
        EXPECT_EQ(kGroup.GetNumberOfChildren(), 1u) << "the radio button before it stays, the object is not added";
    }
}

TEST_F(GUIRadioButtonTest, ImageRadioButtonsTheirStandardImagesAndOlderRecords)
{
    // With standard images switched on, default and factory construction keep DUMMY_IMAGE; only
    // the positioned constructor takes the standard images and requests them, and its destruction
    // returns the count to 0.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    {
        CGUIRadioButton kFactoryMade;
        EXPECT_EQ(kFactoryMade.GetImages().m_eSelectedNormal, DUMMY_IMAGE) << "never the standard images";
        std::unique_ptr<CGUIObject> pkCreated(CGUIStandardFactory().CreateControl(GUI_RADIOBUTTON));
        EXPECT_EQ(static_cast<CGUIRadioButton*>(pkCreated.get())->GetImages().m_eSelectedNormal, DUMMY_IMAGE);
        CGUIRadioButton kBuilt(nullptr, 0, 0, 80, 20, false, ID(20));
        EXPECT_EQ(kBuilt.GetImages().m_eSelectedNormal, IMG_STDCTRL_RB_SELECTED_NORMAL);
        EXPECT_EQ(kBuilt.GetImages().m_eNotSelectedFocussed, IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED);
        EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_RB_SELECTED_NORMAL), 1);
    }
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_RB_SELECTED_NORMAL), 0);
    // The property is global, so it is switched off again before the records below.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);

    // The image in each slot: selected focussed 1, highlighted 2, pressed 3, normal 4, grayed out
    // 5; not selected likewise 6 to 10.
    const std::pair<const char*, int> akOldTags[] = {
        {"IMG_STDCTRL_RB_SELECTED_FOCUSSED", 1},       {"IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED", 2},
        {"IMG_STDCTRL_RB_SELECTED_PRESSED", 3},        {"IMG_STDCTRL_RB_SELECTED_NORMAL", 4},
        {"IMG_STDCTRL_RB_SELECTED_GRAYEDOUT", 5},      {"IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED", 6},
        {"IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED", 7}, {"IMG_STDCTRL_RB_NOTSELECTED_PRESSED", 8},
        {"IMG_STDCTRL_RB_NOTSELECTED_NORMAL", 9},      {"IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT", 10}};
    // The tag names of versions 2 and 3, in their written order, each paired with the slot number
    // it must fill.
    const std::pair<const char*, int> akTags[] = {
        {"SelectedIDNormal", 4},    {"SelectedIDHighlighted", 2},    {"SelectedIDPressed", 3},
        {"SelectedIDGrayedOut", 5}, {"SelectedIDFocussed", 1},       {"NotSelectedIDNormal", 9},
        {"NotSelectedIDHighlighted", 7}, {"NotSelectedIDPressed", 8}, {"NotSelectedIDGrayedOut", 10},
        {"NotSelectedIDFocussed", 6}};
    // A selected base button whose record supplies the base part, so every record read back should
    // be selected.
    CGUIBaseRadioButton kBase(nullptr, 20, 10, 80, 20, true, ID(20));
    for (int iVersion : {0, 1, 2, 3})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIRadioButton");
                rkWriter.WriteInt(GUI_RADIOBUTTON, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                // Versions 0 and 1 write the images with the older tags before the base part;
                // versions 2 and 3 write the base part first, then a nested section with the newer
                // tags, and version 3 adds a nine patch.
                if (iVersion < 2)
                {
                    for (const auto& k : akOldTags)
                        rkWriter.WriteImageID(Img(k.second), k.first);
                    kBase.WriteToStream(false);
                }
                else
                {
                    kBase.WriteToStream(false);
                    rkWriter.WriteCommentTag("GUIRadioButton");
                    for (const auto& k : akTags)
                        rkWriter.WriteImageID(Img(k.second), k.first);
                    if (iVersion == 3)
                        CGUINinePatch(1, 2, 3, 4).WriteToStream();
                    rkWriter.WriteCommentTag("/GUIRadioButton");
                }
                rkWriter.WriteCommentTag("/GUIRadioButton");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIRadioButton* pkButton = dynamic_cast<CGUIRadioButton*>(pkRead.get());
            ASSERT_NE(pkButton, nullptr);
            EXPECT_TRUE(pkButton->IsSelected());
            const CGUISelectionImages& rk = pkButton->GetImages();
            EXPECT_EQ(rk.m_eSelectedFocussed, Img(1));
            EXPECT_EQ(rk.m_eSelectedHighlighted, Img(2));
            EXPECT_EQ(rk.m_eSelectedPressed, Img(3));
            EXPECT_EQ(rk.m_eSelectedNormal, Img(4));
            EXPECT_EQ(rk.m_eSelectedGrayedOut, Img(5));
            EXPECT_EQ(rk.m_eNotSelectedFocussed, Img(6));
            EXPECT_EQ(rk.m_eNotSelectedHighlighted, Img(7));
            EXPECT_EQ(rk.m_eNotSelectedPressed, Img(8));
            EXPECT_EQ(rk.m_eNotSelectedNormal, Img(9));
            EXPECT_EQ(rk.m_eNotSelectedGrayedOut, Img(10));
            // Only version 3 carries a nine patch, so the left edge is 3 there and 0 otherwise.
            EXPECT_EQ(pkButton->GetNinePatch().GetLeft(), iVersion == 3 ? 3u : 0u);
        }

    // Version 4 is beyond the versions read above and must raise a streaming exception.
    for (int iVersion : {4})
    {
        const std::string kBytes =
            Record(Xml(), [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(iVersion, "ClassVersion"); });
        CGUIRadioButton kButton;
        EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { kButton.ReadFromStream(); }),
                     CGUIStreamingException);
    }
}
}  // namespace
