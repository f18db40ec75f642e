// The base check box and the image check box: layouts, the vector icon, real clicks and their notifications, the ten images and every stream version.
#include "SelectionTestSupport.h"

#include "Control/GUIBaseCheckBox.h"
#include "Control/GUICheckBox.h"
#include "Control/GUIText.h"
#include "GUIStreamingException.h"

#include <functional>

namespace
{
// Short alias, used only to reach the layout enumerators of the base check box in the case tables.
typedef CGUIBaseCheckBox CB;

// Extends the selection fixture with two helpers. One resets the input state between the cases of
// a table, and the other keeps only the icon part of a draw log.
class GUICheckBoxTest : public CSelectionFixture
{
protected:
    // The other button takes the focus away; the pointer goes to an empty spot.
    CGUIBaseButton* m_pkOther = nullptr;
    // Called before each table case so that no pressed, highlighted or focussed state carries over
    // from the previous case. The button-up comes first, so a press left by an earlier case is
    // released away from the boxes. The move then ends any highlight, and the focus request ends
    // any focus.
    void Neutral()
    {
        // The button is created only on the first call; later calls reuse the same button with ID
        // 60.
        if (m_pkOther == nullptr)
            m_pkOther = new CGUIBaseButton(&Root(), 300, 200, 50, 50, uB_String(), CGUICommandPtr(), ID(60));
        Mouse(ET_LBUTTONUP, 390, 290);
        Mouse(ET_MOUSEMOVE, 390, 290);
        // A failed assertion here returns only from this helper, and the calling case goes on
        // running.
        ASSERT_TRUE(m_pkOther->RequestFocus());
    }
    // What is drawn before the label.
    static std::vector<std::string> Icon(std::vector<std::string> ak)
    {
        // Works on its own copy of the log and cuts it at the first command that sets the label's
        // colour. If no such command appears, the whole log comes back unchanged.
        for (size_t i = 0; i < ak.size(); ++i)
            if (ak[i] == "color 00000000")  // the label's colour: the text starts here
            {
                ak.resize(i);
                break;
            }
        return ak;
    }
};

// Each layout is checked twice: first with no label and then with a label whose relative rectangle
// is (2, 3, 42, 13). The expected numbers show how the icon is placed. The autoscale layouts use a
// square of side 20 in both the 100×20 and the 20×50 box. The centred layouts keep the stored
// 16×16 size and centre it vertically: (30 − 16) / 2 = 7. The label then starts or ends 5 past the
// icon: 16 + 5 = 21, and 84 − 5 = 79.
TEST_F(GUICheckBoxTest, IconAndLabelRectanglesOfTheSixLayouts)
{
    // kStoredIcon is set before the calculation and kIcon is the expected result. The label edges
    // are the expected horizontal extent of the label rectangle.
    struct Case
    {
        const char* pcName;
        CB::CheckBoxLayout_t eLayout;
        float w, h;
        CGUIRect kStoredIcon;
        CGUIRect kIcon;
        float vLabelLeft, vLabelRight;  // negative: the label's own
    };
    const Case akCases[] = {
        {"left autoscale", CB::ICON_LEFT_AUTOSCALE, 100, 20, CGUIRect(0, 0, 0, 0), CGUIRect(0, 0, 20, 20), 25, 100},
        {"right autoscale", CB::ICON_RIGHT_AUTOSCALE, 100, 20, CGUIRect(0, 0, 0, 0), CGUIRect(80, 0, 100, 20), 0, 75},
        {"left autoscale, higher than wide", CB::ICON_LEFT_AUTOSCALE, 20, 50, CGUIRect(5, 5, 9, 9),
         CGUIRect(0, 0, 20, 20), 25, 20},
        {"left centred", CB::ICON_LEFT_CENTERED, 100, 30, CGUIRect(40, 2, 56, 18), CGUIRect(0, 7, 16, 23), 21, 100},
        {"right centred", CB::ICON_RIGHT_CENTERED, 100, 30, CGUIRect(0, 0, 16, 16), CGUIRect(84, 7, 100, 23), 0, 79},
        {"fill", CB::ICON_FILL_OBJECT, 100, 20, CGUIRect(3, 3, 5, 5), CGUIRect(0, 0, 100, 20), -1, -1},
        {"manual", CB::MANUAL_LAYOUT, 100, 20, CGUIRect(3, 4, 13, 14), CGUIRect(3, 4, 13, 14), -1, -1},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Each case builds a fresh box, so no layout or stored rectangle leaks from one case to
        // the next.
        CGUIBaseCheckBox kBox(&Root(), 10, 10, k.w, k.h, false, ID(5));
        kBox.SetCheckBoxLayout(k.eLayout);
        kBox.SetIconRect(k.kStoredIcon);
        // With no label, the label rectangle is empty whatever icon rectangle is passed in.
        EXPECT_EQ(kBox.CalculateLabelRect(k.kIcon), CGUIRect(0, 0, 0, 0)) << "no label";
        const CGUIRect kIcon = kBox.CalculateIconRect();
        EXPECT_EQ(RectText(kIcon), RectText(k.kIcon));
        // Calculating the icon rectangle also stores it. In every layout except manual, this
        // replaces the stored rectangle with the computed one.
        EXPECT_EQ(RectText(kBox.GetIconRect()), RectText(k.kIcon)) << "stored";

        kBox.SetLabel(uB_String("Go"));
        CGUIText* pkLabel = kBox.GetLabel();
        pkLabel->SetRelRect(CGUIRect(2, 3, 42, 13));
        const CGUIRect kLabel = kBox.CalculateLabelRect(kIcon);
        // Only the horizontal edges depend on the layout; the label keeps its own top 3 and bottom
        // 13.
        EXPECT_EQ(kLabel.GetY1(), 3) << "top and bottom are the label's own";
        EXPECT_EQ(kLabel.GetY2(), 13);
        // A negative expected edge stands for the label's own x values, 2 and 42, which fill and
        // manual leave untouched.
        EXPECT_EQ(kLabel.GetX1(), k.vLabelLeft < 0 ? 2 : k.vLabelLeft);
        EXPECT_EQ(kLabel.GetX2(), k.vLabelRight < 0 ? 42 : k.vLabelRight);
    }
}

TEST_F(GUICheckBoxTest, TheVectorIconAndItsCheckMark)
{
    // The line width set here shows up in the draw log as "width 3" before the check mark is
    // drawn.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH, 3);
    // The box is created selected with the default layout, so its icon is the 20×20 square at its
    // left edge, in absolute coordinates.
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(&Root(), 20, 10, 100, 20, true, ID(5));
    // Icon (20, 10, 40, 30); inner (22, 12, 38, 28); the mark in (24, 14, 36, 26): P (24, 20),
    // Q (27, 26), R (36, 14), the shadow 2 lower.
    const std::vector<std::string> akSelected = {
        "color FF101010", "fill 20,10,40,30", "color FF373737", "fill 22,12,38,28", "width 3",
        "color FF101010", "line 24,22,27,28", "line 27,28,36,16", "color FF303030", "line 24,20,27,26",
        "line 27,26,36,14"};
    // The selected icon draws the frame, the inner fill, the line width, the shadow two pixels
    // lower, and then the mark.
    EXPECT_EQ(Draw(*pkBox), akSelected);
    pkBox->SetSelected(false);
    // A box that is not selected draws only the frame and the inner fill: the first four commands
    // and no lines.
    EXPECT_EQ(Draw(*pkBox), std::vector<std::string>(akSelected.begin(), akSelected.begin() + 4));

    // Each state case gives the action that enters the state and the colour command expected
    // first, which is the frame's colour.
    struct Case
    {
        const char* pcState;
        std::function<void()> kEnter;
        const char* pcFrame;
    };
    // In this table, pressed has its own frame colour, highlighted and focussed share one, and
    // grayed out looks like normal.
    const Case akStates[] = {
        {"normal", [] {}, "color FF101010"},
        {"pressed", [&] { Mouse(ET_LBUTTONDOWN, 25, 15); }, "color FF202020"},
        {"highlighted", [&] { Mouse(ET_MOUSEMOVE, 25, 15); }, "color FF303030"},
        {"focussed", [&] { ASSERT_TRUE(pkBox->RequestFocus()); }, "color FF303030"},
        {"grayed out", [&] { pkBox->SetGrayedOut(true); }, "color FF101010"},
    };
    for (const Case& k : akStates)
    {
        SCOPED_TRACE(k.pcState);
        // Graying out stays set until it is cleared, so both the neutral reset and the un-graying
        // run before each entry action.
        Neutral();
        pkBox->SetGrayedOut(false);
        k.kEnter();
        // Only the first drawn command is compared, because the frame colour is the only part that
        // depends on the state.
        EXPECT_EQ(Draw(*pkBox).at(0), k.pcFrame);
    }
}

TEST_F(GUICheckBoxTest, ARealClickTogglesNotifiesOnceAndGoesOnToTheParent)
{
    CProbeLog kProbes;
    // The probe parent logs the calls it receives, so the test can see whether the click is passed
    // on to it.
    TProbe<CGUICompositeObject>* pkParent =
        new TProbe<CGUICompositeObject>(kProbes, "parent", &Root(), 0, 0, 300, 200, ID(2));
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(pkParent, 20, 10, 100, 20, false, ID(5));
    pkBox->SetCommand(Named("tick"));
    CLoggingObserver kSelection(m_akLog, "selection");
    CLoggingObserver kValues(m_akLog, "values");
    pkBox->AddSelectionObserver(&kSelection);
    pkBox->AddValueObserver(&kValues);
    Refresh();
    // Clears the probe log so that only calls caused by the click below are examined.
    kProbes.Take();

    // (30, 15) lies inside the box, which spans 20..120 by 10..30, and inside its icon.
    ClickAt(30, 15);
    EXPECT_TRUE(pkBox->IsSelected());
    // Each observer hears the change once: selection observers first, then value observers, each
    // with source ID 5.
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"selection value true from 5", "values value true from 5"}));
    // The command is heard only when the queue is run, once per click.
    EXPECT_EQ(RunQueued(), std::vector<std::string>({"tick"}));
    const std::vector<std::string> akParent = kProbes.Take();
    // The parent also receives the click at the same coordinates, so the box does not consume it.
    EXPECT_NE(std::find(akParent.begin(), akParent.end(), "parent.Click(30,15)"), akParent.end())
        << "the click is not taken";

    ClickAt(30, 15);
    EXPECT_FALSE(pkBox->IsSelected());
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"selection value false from 5", "values value false from 5"}));
    // The observers are locals while the box lives on under the root, so they are removed before
    // they go out of scope.
    pkBox->RemoveSelectionObserver(&kSelection);
    pkBox->RemoveValueObserver(&kValues);
}

TEST_F(GUICheckBoxTest, SetValueAndSetSelectedNotifyAsOrdered)
{
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(&Root(), 20, 10, 100, 20, false, ID(5));
    CLoggingObserver kSelection(m_akLog, "selection");
    CLoggingObserver kValues(m_akLog, "values");
    pkBox->AddSelectionObserver(&kSelection);
    pkBox->AddValueObserver(&kValues);
    struct Case
    {
        const char* pcName;
        std::function<uB_Bool()> kCall;
        bool bSelectedAfter;
        std::vector<std::string> akHeard;
    };
    // The cases run in order on one box, so each one starts from the state the previous case left.
    // SetValue(true) on a box that is not selected is heard three times. The selection change
    // triggers one selection notice and one value notice, and the value call adds a second value
    // notice carrying the value as given. A value equal to the current state gives only that last
    // notice, still with its own value, for example 1.
    const Case akCases[] = {
        {"SetValue to true", [&] { return pkBox->SetValue(CGUIValue(true)); }, true,
         {"selection value true from 5", "values value true from 5", "values value true from 5"}},
        {"SetValue with the same state", [&] { return pkBox->SetValue(CGUIValue(1)); }, true,
         {"values value 1 from 5"}},
        {"SetSelected with the same state", [&] { pkBox->SetSelected(true); return true; }, true, {}},
        {"SetValue of 0", [&] { return pkBox->SetValue(CGUIValue(0)); }, false,
         {"selection value false from 5", "values value false from 5", "values value 0 from 5"}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Reading the counter before the call resets it, so the comparison below counts only this
        // case's invalidations.
        Invalidated();
        // SetValue reports success even when the state does not change; the SetSelected case
        // returns true itself.
        EXPECT_TRUE(k.kCall());
        EXPECT_EQ(pkBox->IsSelected(), k.bSelectedAfter);
        EXPECT_EQ(TakeLog(), k.akHeard);
        EXPECT_EQ(Invalidated() > 0, k.akHeard.size() > 1) << "invalidated only when the selection changed";
    }
    pkBox->RemoveSelectionObserver(&kSelection);
    pkBox->RemoveValueObserver(&kValues);
}

TEST_F(GUICheckBoxTest, CopiesTakeLayoutAndSelectionButNoCommandOrObservers)
{
    CGUIBaseCheckBox kBox(&Root(), 20, 10, 100, 20, true, ID(5));
    kBox.SetLabel(uB_String("Go"));
    kBox.SetCommand(Named("tick"));
    kBox.SetCheckBoxLayout(CB::ICON_RIGHT_CENTERED);
    kBox.SetIconRect(CGUIRect(1, 2, 17, 18));
    CLoggingObserver kSelection(m_akLog, "selection");
    kBox.AddSelectionObserver(&kSelection);

    // The copy takes the selection, layout, icon rectangle and label. It takes neither the command
    // nor the observers.
    CGUIBaseCheckBox kCopy(kBox);
    EXPECT_TRUE(kCopy.IsSelected());
    EXPECT_EQ(kCopy.GetCheckBoxLayout(), CB::ICON_RIGHT_CENTERED);
    EXPECT_EQ(kCopy.GetIconRect(), CGUIRect(1, 2, 17, 18));
    ASSERT_NE(kCopy.GetLabel(), nullptr);
    EXPECT_FALSE(kCopy.GetCommand());
    kCopy.SetSelected(false);
    EXPECT_TRUE(TakeLog().empty()) << "the copy has no selection observers";

    // A default-constructed box has no label. Assignment copies the selection and layout but
    // leaves the label null.
    CGUIBaseCheckBox kTarget;
    kTarget = kBox;
    EXPECT_TRUE(kTarget.IsSelected());
    EXPECT_EQ(kTarget.GetCheckBoxLayout(), CB::ICON_RIGHT_CENTERED);
    EXPECT_EQ(kTarget.GetLabel(), nullptr) << "assignment leaves the button part";
    kBox.RemoveSelectionObserver(&kSelection);
}

// ---- image check box ----

// Images 1 to 10: selected focussed, highlighted, pressed, normal, grayed out; then the same not selected.
void SetTenImages(CGUICheckBox& rkBox)
{
    // Uses the same slot order as the comment above: the selected images 1 to 5, then the
    // not-selected images 6 to 10.
    rkBox.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5), Img(6), Img(7), Img(8), Img(9), Img(10));
}

// Returns the image token of the first nine-patch command, which is the text between "nine " and
// the next space. For example, "nine 4 20,10,40,30 …" gives "4". If no space follows, the rest of
// the command is returned, and "none" is returned when no nine-patch is drawn.
std::string NineImage(const std::vector<std::string>& ak)
{
    for (const std::string& k : ak)
        if (k.compare(0, 5, "nine ") == 0)
            return k.substr(5, k.find(' ', 5) - 5);
    return "none";
}

TEST_F(GUICheckBoxTest, TheImageFollowsSelectionAndStatesWithFocusBeforeGrayedOut)
{
    CGUICheckBox* pkBox = new CGUICheckBox(&Root(), 20, 10, 100, 20, true, ID(5));
    SetTenImages(*pkBox);
    // These borders appear in the nine-patch command as "borders 1,2,3,4".
    pkBox->GetNinePatch().Assign(1, 2, 3, 4);
    pkBox->SetAlpha(100);
    // Image 4 is the selected normal image. It is drawn in the icon rectangle, not across the
    // whole 100×20 object.
    EXPECT_EQ(Draw(*pkBox), std::vector<std::string>({"nine 4 20,10,40,30 borders 1,2,3,4 a255"}))
        << "the icon rectangle, alpha 255 whatever the object's";
    struct Case
    {
        const char* pcState;
        std::function<void()> kEnter;
        const char* pcSelected;
        const char* pcNotSelected;
    };
    // The expected images follow the slot order of the ten images. Where states overlap, pressed
    // and highlighted show over focussed, and focussed shows over grayed out.
    const Case akCases[] = {
        {"normal", [] {}, "4", "9"},
        {"pressed and focussed", [&] { Mouse(ET_LBUTTONDOWN, 25, 15); }, "3", "8"},
        {"highlighted and focussed", [&] { ASSERT_TRUE(pkBox->RequestFocus()); Mouse(ET_MOUSEMOVE, 25, 15); }, "2",
         "7"},
        // Graying out drops the focus, so the handler is given the focus afterwards.
        {"focussed and grayed out",
         [&] {
             pkBox->SetGrayedOut(true);
             Handler().SetFocussedObject(pkBox);
             ASSERT_TRUE(pkBox->IsFocussed());
         },
         "1", "6"},
        {"grayed out", [&] { pkBox->SetGrayedOut(true); }, "5", "10"},
    };
    // Each state is checked both selected and not selected, six images apart.
    for (const Case& k : akCases)
        for (bool bSelected : {true, false})
        {
            SCOPED_TRACE(std::string(k.pcState) + (bSelected ? ", selected" : ", not selected"));
            Neutral();
            pkBox->SetGrayedOut(false);
            // The selection is set before the state is entered, so the entry action sees the
            // intended selection.
            pkBox->SetSelected(bSelected);
            k.kEnter();
            EXPECT_EQ(NineImage(Draw(*pkBox)), bSelected ? k.pcSelected : k.pcNotSelected);
        }
}

TEST_F(GUICheckBoxTest, SetImagesFreesAndRequestsAllTenAndCopiesTakeThem)
{
    {
        CGUICheckBox kBox(&Root(), 20, 10, 100, 20, false, ID(5));
        SetTenImages(kBox);
        // Setting the ten images requests each of them once.
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(Requests(i), 1) << i;
        CTraceCapture kTrace;
        // Setting the same ten images again releases the old ones before requesting the new ones,
        // so each count stays at 1 rather than 2.
        SetTenImages(kBox);
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(Requests(i), 1) << "unchanged after freeing and requesting again: " << i;
        // Images 1 and 10 are released down to 0. Image 11 now fills two slots and is requested
        // once for each, giving 2.
        kBox.SetImages(Img(11), Img(2), Img(3), Img(4), Img(5), Img(6), Img(7), Img(8), Img(9), Img(11));
        EXPECT_EQ(Requests(1), 0);
        EXPECT_EQ(Requests(10), 0);
        EXPECT_EQ(Requests(11), 2);

        kBox.GetNinePatch().Assign(6, 6, 6, 6);
        // The copy requests each of its slots again, so image 11 goes from 2 to 4. The nine-patch
        // borders stay at their default.
        CGUICheckBox kCopy(kBox);
        EXPECT_EQ(Requests(11), 4);
        EXPECT_EQ(kCopy.GetNinePatch().GetTop(), 0u) << "the borders are not copied";
        CGUICheckBox kTarget;
        kTarget.GetNinePatch().Assign(2, 2, 2, 2);
        // Assignment requests the images again, giving 6, but keeps the target's own borders of 2.
        kTarget = kBox;
        EXPECT_EQ(Requests(11), 6);
        EXPECT_EQ(kTarget.GetImages().m_eSelectedFocussed, Img(11));
        EXPECT_EQ(kTarget.GetNinePatch().GetTop(), 2u);
    }
    // Once all three boxes are destroyed, every request they made has been released.
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}

TEST_F(GUICheckBoxTest, StandardImagesFollowTheGlobalPropertyAndDummiesDrawOnlyTheLabel)
{
    // With standard images switched on, a default-constructed box takes the standard check-box
    // images and requests them. The request is released when the box leaves the scope.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    {
        CGUICheckBox kBox;
        EXPECT_EQ(kBox.GetImages().m_eSelectedFocussed, IMG_STDCTRL_CHECKBOX_SELECTED_FOCUSSED);
        EXPECT_EQ(kBox.GetImages().m_eNotSelectedGrayedOut, IMG_STDCTRL_CHECKBOX_NOTSELECTED_GRAYEDOUT);
        EXPECT_EQ(kBox.GetImages().m_eSelectedNormal, IMG_STDCTRL_CHECKBOX_SELECTED_NORMAL);
        EXPECT_EQ(kBox.GetNinePatch().GetTop(), 0u);
        EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_CHECKBOX_SELECTED_PRESSED), 1);
    }
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_CHECKBOX_SELECTED_PRESSED), 0);
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    CGUICheckBox* pkBox = new CGUICheckBox(&Root(), 20, 10, 100, 20, true, ID(5));
    // With the property off, the slots hold the dummy image.
    EXPECT_EQ(pkBox->GetImages().m_eSelectedNormal, DUMMY_IMAGE);
    pkBox->SetLabel(uB_String("Go"));
    // Clears the font log so that only text printed by the draw below is counted.
    m_pkFnt->m_akPrinted.clear();
    // The dummy image draws no nine-patch, so the label is the only thing drawn.
    EXPECT_EQ(NineImage(Draw(*pkBox)), "none");
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u) << "only the label";
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].text, "Go");
}

// ---- streams ----

TEST_F(GUICheckBoxTest, CheckBoxesAreWrittenAndReadBackThroughTheFactoryInEveryFormat)
{
    // Two differently configured sources are used. The base box has a label, a command, the
    // right-centred layout and a stored icon rectangle. The image box has ten images, borders and
    // the fill layout.
    CGUIBaseCheckBox* pkBase = new CGUIBaseCheckBox(&Root(), 20, 10, 100, 20, true, ID(5));
    pkBase->SetLabel(uB_String("Go"));
    pkBase->SetCommand(Named("tick"));
    pkBase->SetCheckBoxLayout(CB::ICON_RIGHT_CENTERED);
    pkBase->SetIconRect(CGUIRect(0, 0, 12, 12));
    CGUICheckBox* pkImages = new CGUICheckBox(&Root(), 20, 40, 100, 30, false, ID(6));
    SetTenImages(*pkImages);
    pkImages->GetNinePatch().Assign(1, 2, 3, 4);
    pkImages->SetCheckBoxLayout(CB::ICON_FILL_OBJECT);
    for (CGUIBaseCheckBox* pkSource : {pkBase, static_cast<CGUIBaseCheckBox*>(pkImages)})
    {
        // The reference drawing is taken once from the source and compared with every copy read
        // back.
        const std::vector<std::string> akDrawn = Draw(*pkSource);
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " " + Utf8(pkSource->GetXMLTag()));
            // The record is written and read back as a new object through the factory. The typeid
            // check below confirms that the factory made the same class.
            std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
            CGUIBaseCheckBox* pkCopy = dynamic_cast<CGUIBaseCheckBox*>(pkRead.get());
            ASSERT_NE(pkCopy, nullptr);
            EXPECT_EQ(typeid(*pkCopy), typeid(*pkSource));
            EXPECT_EQ(pkCopy->IsSelected(), pkSource->IsSelected());
            EXPECT_EQ(pkCopy->GetCheckBoxLayout(), pkSource->GetCheckBoxLayout());
            EXPECT_EQ(NameOf(pkCopy->GetCommand()), NameOf(pkSource->GetCommand()));
            if (pkSource == pkImages)
            {
                // Image 7 is requested once by the source and once by the copy read back, and the
                // nine-patch borders survive the stream.
                EXPECT_EQ(Requests(7), 2);
                EXPECT_EQ(static_cast<CGUICheckBox*>(pkCopy)->GetNinePatch().GetRight(), 4u);
            }
            // The copy is placed under the root before it is drawn, so it draws like the source.
            // release() hands it over so the unique_ptr does not delete it as well as the delete
            // below.
            Root().AddObject(pkRead.release());
            EXPECT_EQ(Draw(*pkCopy), akDrawn);
            delete pkCopy;
        }
    }
    // After every copy is deleted, only the source's request for image 7 remains.
    EXPECT_EQ(Requests(7), 1);
}

TEST_F(GUICheckBoxTest, ReadingSetsTheSelectionWithoutNotifying)
{
    CGUIBaseCheckBox kSource(&Root(), 20, 10, 100, 20, true, ID(5));
    CGUIBaseCheckBox kTarget(&Root(), 20, 40, 100, 20, false, ID(6));
    CLoggingObserver kSelection(m_akLog, "selection");
    CLoggingObserver kValues(m_akLog, "values");
    kTarget.AddSelectionObserver(&kSelection);
    kTarget.AddValueObserver(&kValues);
    // Reading into an existing box sets its selection without notifying either kind of observer.
    RoundTrip(Xml(), kSource, kTarget);
    EXPECT_TRUE(kTarget.IsSelected());
    EXPECT_TRUE(TakeLog().empty());
    kTarget.RemoveSelectionObserver(&kSelection);
    kTarget.RemoveValueObserver(&kValues);
}

TEST_F(GUICheckBoxTest, OlderBaseCheckBoxRecordsAndRefusedVersions)
{
    // The button supplies the label and command part for versions 2 and 3. The parentless object
    // supplies the plain object part for version 1.
    CGUIBaseButton kButton(&Root(), 20, 10, 100, 20, uB_String("Go"), Named("tick"), ID(5));
    CGUIObject kObject(nullptr, 20, 10, 100, 20, ID(5));
    for (int iVersion : {1, 2, 3})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIBaseCheckBox");
                rkWriter.WriteInt(GUI_BASECHECKBOX, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                // The three record layouts differ. Version 1 holds the selection and then a plain
                // object. Version 2 holds the selection, layout and tagged icon rectangle, then
                // the button. Version 3 holds the button first, then the selection, layout and an
                // untagged rectangle.
                if (iVersion == 1)
                {
                    rkWriter.WriteBool(true, "Selected");
                    kObject.WriteToStream(false);
                }
                else if (iVersion == 2)
                {
                    rkWriter.WriteBool(true, "Selected");
                    rkWriter.WriteInt(CB::ICON_LEFT_CENTERED, "CheckBoxLayout");
                    rkWriter.WriteCommentTag("IconRect");
                    CGUIRect(1, 2, 17, 18).WriteToStream();
                    rkWriter.WriteCommentTag("/IconRect");
                    kButton.WriteToStream(false);
                }
                else
                {
                    kButton.WriteToStream(false);
                    rkWriter.WriteBool(true, "Selected");
                    rkWriter.WriteInt(CB::ICON_LEFT_CENTERED, "CheckBoxLayout");
                    CGUIRect(1, 2, 17, 18).WriteToStream();
                }
                rkWriter.WriteCommentTag("/GUIBaseCheckBox");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIBaseCheckBox* pkBox = dynamic_cast<CGUIBaseCheckBox*>(pkRead.get());
            ASSERT_NE(pkBox, nullptr);
            EXPECT_TRUE(pkBox->IsSelected());
            EXPECT_EQ(pkBox->GetID(), ID(5));
            EXPECT_EQ(pkBox->GetWidth(), 100);
            // A version 1 record has no button part, so there is no label or command, and the
            // layout keeps its default of left autoscale.
            if (iVersion == 1)
            {
                EXPECT_EQ(pkBox->GetLabel(), nullptr) << "no button part";
                EXPECT_FALSE(pkBox->GetCommand());
                EXPECT_EQ(pkBox->GetCheckBoxLayout(), CB::ICON_LEFT_AUTOSCALE) << "kept";
                continue;
            }
            ASSERT_NE(pkBox->GetLabel(), nullptr);
            EXPECT_EQ(Utf8(*pkBox->GetLabel()->GetText()), "Go");
            EXPECT_EQ(NameOf(pkBox->GetCommand()), "tick");
            EXPECT_EQ(pkBox->GetCheckBoxLayout(), CB::ICON_LEFT_CENTERED);
            EXPECT_EQ(pkBox->GetIconRect(), CGUIRect(1, 2, 17, 18));
        }

    // Version numbers outside 1 to 3 make reading throw a streaming exception.
    for (int iVersion : {0, 5})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes =
            Record(Xml(), [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(iVersion, "ClassVersion"); });
        CGUIBaseCheckBox kBox;
        EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { kBox.ReadFromStream(); }),
                     CGUIStreamingException);
    }
}

// The ten image tags in the order of versions 0 and 1, with the image each gets (the image of
// that slot in SetTenImages).
const std::pair<const char*, int> akOldCheckBoxTags[] = {
    {"SelectedImageIDFocussed", 1},    {"SelectedImageIDHighlighted", 2},    {"SelectedImageIDPressed", 3},
    {"SelectedImageIDNormal", 4},      {"SelectedImageIDGrayedOut", 5},      {"NotSelectedImageIDFocussed", 6},
    {"NotSelectedImageIDHighlighted", 7}, {"NotSelectedImageIDPressed", 8}, {"NotSelectedImageIDNormal", 9},
    {"NotSelectedImageIDGrayedOut", 10}};
// Versions 2 and 3.
const std::pair<const char*, int> akCurrentCheckBoxTags[] = {
    {"SelectedImageIDNormal", 4},      {"SelectedImageIDHighlighted", 2},    {"SelectedImageIDPressed", 3},
    {"SelectedImageIDGrayedOut", 5},   {"SelectedImageIDFocussed", 1},       {"NotSelectedImageIDNormal", 9},
    {"NotSelectedImageIDHighlighted", 7}, {"NotSelectedImageIDPressed", 8}, {"NotSelectedImageIDGrayedOut", 10},
    {"NotSelectedImageIDFocussed", 6}};

// Versions 0 and 1 write the ten image tags in the old order before the base part. Version 2
// writes the base part first and then the tags in the current order inside a nested tag.
TEST_F(GUICheckBoxTest, OlderImageCheckBoxRecords)
{
    CGUIBaseCheckBox kBase(&Root(), 20, 10, 100, 20, true, ID(5));
    CGUICheckBox kExpected;
    SetTenImages(kExpected);
    for (int iVersion : {0, 1, 2})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUICheckBox");
                rkWriter.WriteInt(GUI_CHECKBOX, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                if (iVersion < 2)
                {
                    for (const auto& k : akOldCheckBoxTags)
                        rkWriter.WriteImageID(Img(k.second), k.first);
                    kBase.WriteToStream(false);
                }
                else
                {
                    kBase.WriteToStream(false);
                    rkWriter.WriteCommentTag("GUICheckBox");
                    for (const auto& k : akCurrentCheckBoxTags)
                        rkWriter.WriteImageID(Img(k.second), k.first);
                    rkWriter.WriteCommentTag("/GUICheckBox");
                }
                rkWriter.WriteCommentTag("/GUICheckBox");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUICheckBox* pkBox = dynamic_cast<CGUICheckBox*>(pkRead.get());
            ASSERT_NE(pkBox, nullptr);
            EXPECT_TRUE(pkBox->IsSelected());
            // Every slot is compared with a box given the ten images directly, so each tag must
            // land in the right slot whatever its position in the record.
            for (int i = 0; i < CGUISelectionImages::SLOT_COUNT; ++i)
            {
                const auto eSlot = static_cast<CGUISelectionImages::Slot_t>(i);
                EXPECT_EQ(pkBox->GetImages().Get(eSlot), kExpected.GetImages().Get(eSlot)) << i;
            }
            // None of these records holds borders, so the nine-patch stays at 0.
            EXPECT_EQ(pkBox->GetNinePatch().GetTop(), 0u);
            // Image 4 is requested once by the expected box and once by the box just read; the box
            // from the previous pass was freed with its pointer.
            EXPECT_EQ(Requests(4), 2);
        }
}

TEST_F(GUICheckBoxTest, AStreamThatFailsMidwayLeavesNoRequestBehind)
{
    CGUIBaseCheckBox kBase(&Root(), 20, 10, 100, 20, true, ID(5));
    // The record has version 3 and a base part, then one valid image tag. It is followed by a tag
    // whose name matches none of the ten image tags, and the record stops there.
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(3, "ClassVersion");
        kBase.WriteToStream(false);
        rkWriter.WriteCommentTag("GUICheckBox");
        rkWriter.WriteImageID(Img(11), "SelectedImageIDNormal");
        rkWriter.WriteImageID(Img(12), "SelectedImageIDPushed");
    });
    {
        CGUICheckBox kBox;
        SetTenImages(kBox);
        EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { kBox.ReadFromStream(); }),
                     CGUIStreamingException);
        // After the failure, the ten images set before reading are released, and so is image 11,
        // which was read before the error.
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(Requests(i), 0) << i;
        // The slots are left holding the dummy image.
        EXPECT_EQ(kBox.GetImages().m_eSelectedFocussed, DUMMY_IMAGE);
    }
    // Destroying the box afterwards leaves every count at 0, so no request was released twice.
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}
}  // namespace
