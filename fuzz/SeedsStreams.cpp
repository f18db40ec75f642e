// Seeds of the stream readers: dialogs and animations files written by the project's XML writer
// and binary writer, one class or a small mix per file, so that every reader has a valid start.
#include "SeedWriter.h"

#include "Animation/GUIAnimation.h"
#include "Animation/GUIAnimationChain.h"
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUIConditionalBehaviour.h"
#include "Behaviour/GUIMultiCmdBehaviour.h"
#include "Behaviour/GUISingleCmdBehaviour.h"
#include "Behaviour/GUIToggleBehaviour.h"
#include "Command/GUICommand.h"
#include "Control/GUIBaseButton.h"
#include "Control/GUICarousel.h"
#include "Control/GUICenterFocusContainer.h"
#include "Control/GUIPageContainer.h"
#include "Control/GUIBaseMessageBox.h"
#include "Control/GUIExpandingComposite.h"
#include "Control/GUIGroupContainer.h"
#include "Control/GUIRepositionCompositeObject.h"
#include "Control/GUISplitContainer.h"
#include "Control/GUITabContainer.h"
#include "Control/GUIScrollBar.h"
#include "Control/GUITouchScrollView.h"
#include "Control/GUIBaseTextField.h"
#include "Control/GUIRichText.h"
#include "Control/GUIScrollingText.h"
#include "Control/GUIScrollingTextField.h"
#include "Control/GUITextField.h"
#include "Control/GUIEdit.h"
#include "Control/GUIComboBox.h"
#include "Control/GUIComboBoxHeader.h"
#include "Control/GUIInputField.h"
#include "Control/GUIListBox.h"
#include "Control/GUIListItem.h"
#include "Control/GUIEditableText.h"
#include "Control/GUIText.h"
#include "DialogRunSupport.h"
#include "GUIAnimationHandler.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIStandardFactory.h"
#include "GUIStreamWriterXML.h"
#include "GUIValue.h"
#include "Harrowvane.h"
#include "Layouter/GUILayouter.h"
#include "uB_MemoryFile.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// One binary encoding: its byte order, its alignment and the suffix put into seed names.
struct Layout
{
    FileEndianess_t eEndianess;
    FileAlignment_t eAlignment;
    const char* pcName;
};

// Every byte order and alignment of the binary format; the seeds take them in turn.
const Layout akLayouts[] = {
    {FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT, "be8"},       {FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_32BIT, "le32"},
    {FILE_ENDIANESS_BIG, FILE_ALIGNMENT_16BIT, "be16"},     {FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_8BIT, "le8"},
    {FILE_ENDIANESS_BIG, FILE_ALIGNMENT_64BIT, "be64"},     {FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_16BIT, "le16"},
    {FILE_ENDIANESS_BIG, FILE_ALIGNMENT_32BIT, "be32"},     {FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_64BIT, "le64"},
};

// What the writer writes through the body into memory.
SeedBytes WriteWith(CGUIStreamWriter& rkWriter, const std::function<void(CGUIStreamWriter&)>& kBody)
{
    // A 1 MiB buffer, larger than the other seed files use, for whole dialog trees.
    std::vector<uB_UByte> aubBuffer(1 << 20);
    uB_MemoryFile kFile(aubBuffer.data(), static_cast<uB_UInt>(aubBuffer.size()),
                        uB_File::FS_READACCESS | uB_File::FS_WRITEACCESS);
    rkWriter.SetStreamingFile(&kFile);
    kBody(rkWriter);
    rkWriter.SetStreamingFile(nullptr);
    // Only the bytes before the file position become the seed.
    return SeedBytes(aubBuffer.begin(), aubBuffer.begin() + kFile.GetPosition());
}

// A new XML writer per seed, so no state carries over between seeds.
SeedBytes WriteXML(const std::function<void(CGUIStreamWriter&)>& kBody)
{
    CGUIStreamWriterXML kWriter;
    return WriteWith(kWriter, kBody);
}

// The byte order and alignment must be set before WriteWith attaches the file.
SeedBytes WriteBinary(const Layout& rkLayout, const std::function<void(CGUIStreamWriter&)>& kBody)
{
    CHarrowvane kWriter;
    kWriter.SetFileEndianess(rkLayout.eEndianess);
    kWriter.SetFileAlignment(rkLayout.eAlignment);
    return WriteWith(kWriter, kBody);
}

// The lambda keeps a reference to rkRoot, so the root must outlive the call that runs it. The
// writer passed in is used only for the Dialog tags and the version 1 header around
// rkRoot.WriteToStream(true).
std::function<void(CGUIStreamWriter&)> DialogBody(CGUIObject& rkRoot)
{
    return [&rkRoot](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("Dialog");
        rkWriter.WriteStreamingFileHeader(1);
        rkRoot.WriteToStream(true);
        rkWriter.WriteCommentTag("/Dialog");
    };
}

// A single factory, created on first use and shared by every builder and probe below.
CGUIStandardFactory& Factory()
{
    static CGUIStandardFactory s_kFactory;
    return s_kFactory;
}

// Wraps the factory's new command in a CGUICommandPtr.
CGUICommandPtr Command(uB_Int iID) { return CGUICommandPtr(Factory().CreateCommand(static_cast<CommandClassID_t>(iID))); }

// A plain object with the behaviour, under the parent.
void ObjectWithBehaviour(CGUICompositeObject* pkParent, ObjectHandle_t eID, CGUIBehaviourDecorator* pkBehaviour)
{
    // The object joins pkParent through its constructor, at 1, 2 with size 10 × 10, and then
    // receives the behaviour.
    CGUIObject* pkObject = new CGUIObject(pkParent, 1, 2, 10, 10, eID);
    pkObject->SetBehaviour(pkBehaviour);
}

ObjectHandle_t ID(int i) { return static_cast<ObjectHandle_t>(i); }

// The dialog targets draw into their small screen with fonts 1 and 2: the control fills most of
// it, and a label, where the control has one, is set in font 1.
void OnScreen(CGUIObject& rkControl)
{
    // The screen and fonts are made first, and the control is then sized to the screen less 8 in
    // each direction, starting at 2, 2.
    DialogRun::MakeScreenAndFonts();
    rkControl.SetRelXPos(2);
    rkControl.SetRelYPos(2);
    rkControl.SetWidth(DialogRun::ciScreenWidth - 8);
    rkControl.SetHeight(DialogRun::ciScreenHeight - 8);
    CGUIText* pkLabel = nullptr;
    // The branches are tried in this order. A control that is both a text field and a button only
    // gets the text-field label.
    if (CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(&rkControl))
    {
        pkField->SetLabel(uB_String("Ag Wy 01"));
        pkLabel = pkField->GetLabel();
    }
    else if (CGUIBaseButton* pkButton = dynamic_cast<CGUIBaseButton*>(&rkControl))
    {
        pkButton->SetLabel(uB_String("Ag Wy 01"));
        pkLabel = pkButton->GetLabel();
    }
    else if (CGUIEdit* pkEdit = dynamic_cast<CGUIEdit*>(&rkControl))
    {
        pkEdit->SetTextString(uB_String("Ag Wy 01"));
        // The edit gets its text set and then a selection on its label.
        pkEdit->GetLabel()->SetSelection(1, 4);
        pkLabel = pkEdit->GetLabel();
    }
    // Font 1 is set only when one of the three branches produced a label.
    if (pkLabel != nullptr)
        pkLabel->SetFont(static_cast<FontResource_t>(1));
}

// The dialogs, each built fresh for each writer: a name and a builder of its root.
typedef std::function<CGUIObject*()> DialogBuilder;

// Returns builders rather than trees. Each call of a builder makes a new root, so every writer
// gets its own copy.
std::vector<std::pair<std::string, DialogBuilder>> Dialogs()
{
    std::vector<std::pair<std::string, DialogBuilder>> akDialogs;

    // Each control class once, as the child of a composite next to a plain object.
    std::vector<std::string> akSeen;
    // Control class IDs are negative and run up to -1. The seed name uses the negated ID, so -3
    // gives "control3".
    for (uB_Int iID = CTRL_START_TAG + 1; iID < 0; ++iID)
    {
        // The probe only identifies the class. It is deleted at the end of each pass, and IDs for
        // which the factory returns null are skipped.
        std::unique_ptr<CGUIObject> pkProbe(Factory().CreateControl(static_cast<ControlClassID_t>(iID)));
        if (pkProbe == nullptr)
            continue;
        const CGUIObject& rkProbe = *pkProbe;
        // Taking typeid through a reference to a polymorphic object gives the dynamic class. IDs
        // that build the same class are therefore kept only once, for the first ID met.
        const std::string kClass = typeid(rkProbe).name();
        bool bSeen = false;
        for (const std::string& k : akSeen)
            bSeen = bSeen || k == kClass;
        if (bSeen)
            continue;
        akSeen.push_back(kClass);
        // The builder captures iID by value because the loop variable changes after this point.
        akDialogs.emplace_back("control" + std::to_string(-iID), [iID]() {
            // The root is 200 × 100 with ID 1, the control has ID 2 and the plain sibling has ID
            // 3.
            CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
            CGUIObject* pkControl = Factory().CreateControl(static_cast<ControlClassID_t>(iID));
            pkControl->SetID(ID(2));
            OnScreen(*pkControl);
            // The control is placed with OnScreen before it joins the root.
            pkRoot->AddObject(pkControl);
            new CGUIObject(pkRoot, 5, 5, 20, 20, ID(3));
            return pkRoot;
        });
    }

    // The containers that move their children, with children to arrange, swipe and centre.
    akDialogs.emplace_back("moving_containers", []() {
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        CGUICarousel* pkCarousel = new CGUICarousel(pkRoot, 0, 0, 100, 50, ID(2));
        // Tilt, flow mode and four flow entries are set before the children exist.
        pkCarousel->SetTiltAngle(45);
        pkCarousel->EnableFlowMode(true);
        pkCarousel->SetNumberOfFlowModeEntries(4);
        CGUIPageContainer* pkPages = new CGUIPageContainer(pkRoot, 100, 0, 100, 50, ID(3));
        pkPages->SetIndicatorSize(6, 6);
        CGUICenterFocusContainer* pkCentre = new CGUICenterFocusContainer(pkRoot, 0, 50, 200, 50, 100, 75, ID(4));
        // Each container gets three children, with IDs 10–12, 20–22 and 30–32. The centred ones
        // sit at x 0, 30 and 60.
        for (int i = 0; i < 3; ++i)
        {
            new CGUIObject(pkCarousel, 0, 0, 20, 10, ID(10 + i));
            new CGUIObject(pkPages, 0, 0, 10, 10, ID(20 + i));
            new CGUIObject(pkCentre, 30 * i, 10, 20, 20, ID(30 + i));
        }
        // The carousel jumps to its second child and the page container scrolls to 1, so neither
        // is left at its start.
        pkCarousel->JumpToObject(pkCarousel->GetChild(1));
        pkPages->ScrollTo(1);
        return pkRoot;
    });

    // The containers that arrange their children, each with content: pages and their buttons,
    // two panes, a collapsible section, a stack and a framed group, and a modal message box.
    akDialogs.emplace_back("layout_containers", []() {
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        CGUITabContainer* pkTabs = new CGUITabContainer(pkRoot, 0, 0, 100, 50, ID(2));
        pkTabs->SetButtonAutoSize(true);
        for (int i = 0; i < 3; ++i)
            pkTabs->AddObject(new CGUITabItem(0, 0, 10, 10, uB_String("Tab"), ID(10 + i)));
        CGUISplitContainer* pkSplit = new CGUISplitContainer(pkRoot, 100, 0, 100, 50, ID(3));
        // Two composites give the split container its two panes.
        new CGUICompositeObject(pkSplit, 0, 0, 10, 10, ID(20));
        new CGUICompositeObject(pkSplit, 0, 0, 10, 10, ID(21));
        CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(pkRoot, 0, 50, 60, 50, uB_String("Head"), ID(4));
        new CGUIObject(pkSection, 0, 0, 20, 10, ID(30));
        CGUIRepositionCompositeObject* pkStack = new CGUIRepositionCompositeObject(
            pkRoot, 60, 50, 40, 50, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 2, ID(5));
        new CGUIObject(pkStack, 0, 0, 20, 10, ID(40));
        new CGUIObject(pkStack, 0, 0, 20, 10, ID(41));
        CGUIGroupContainer* pkGroup = new CGUIGroupContainer(pkRoot, 100, 50, 100, 50, ID(6));
        pkGroup->SetLabel(uB_String("Group"));
        new CGUIObject(pkGroup, 5, 5, 20, 10, ID(50));
        // The message box has ID 7 and lies over the other containers inside the root.
        new CGUIBaseMessageBox(pkRoot, 20, 10, 160, 80, uB_String("Note"), true, ID(7));
        return pkRoot;
    });

    // The scroll views with content, scrolled, beside a lone scroll bar.
    akDialogs.emplace_back("scroll_views", []() {
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        CGUIScrollView* pkView = new CGUIScrollView(pkRoot, 0, 0, 100, 50, ID(2));
        CGUITouchScrollView* pkTouch = new CGUITouchScrollView(pkRoot, 100, 0, 100, 50, ID(3));
        // The touch view gets a vertical destination of 25, kinetic scrolling and a bounce factor
        // of 0.5 before it has content.
        pkTouch->SetDestination(CGUICommonEnums::AA_VERTICAL, 25);
        pkTouch->SetKineticScrolling(true, false);
        pkTouch->SetBounceBackFactor(0.5f);
        for (int i = 0; i < 3; ++i)
        {
            // The children are made without a parent and added. Stacked at y 0, 40 and 80 they are
            // 120 high, taller than the 50-high views.
            pkView->AddObject(new CGUIObject(nullptr, 0, 40 * i, 150, 40, ID(10 + i)));
            pkTouch->AddObject(new CGUIObject(nullptr, 0, 40 * i, 100, 40, ID(20 + i)));
        }
        // Scrolls the plain view to 30 through its vertical bar.
        pkView->GetVerticalScrollbar()->SetValue(CGUIValue(30));
        // The content is 300 wide, wider than the 200-wide root, and is the target of the
        // horizontal bar.
        CGUIObject* pkContent = new CGUIObject(pkRoot, 0, 50, 300, 50, ID(4));
        CGUIScrollBar* pkBar = new CGUIScrollBar(pkRoot, pkContent, 1, CGUIRange::BASE_AT_MINIMUM,
                                                 CGUICommonEnums::OR_HORIZONTAL, ID(5));
        // Sets the bar's range to 200.
        pkBar->RecalculateScrollingRange(200);
        return pkRoot;
    });

    // Both input fields with their edits, one with images, a command and other borders.
    akDialogs.emplace_back("input_fields", []() {
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        // The base field accepts all characters. The second field takes digits only and adds
        // images, borders and a quit command.
        new CGUIBaseInputField(pkRoot, 0, 0, 100, 30, uB_String("plain"), CGUIEdit::AC_ALL, ID(2));
        CGUIInputField* pkField = new CGUIInputField(pkRoot, 0, 40, 150, 30, uB_String("42"), CGUIEdit::AC_DIGITS, ID(3));
        pkField->SetImages(IMG_STDCTRL_INPUTFIELD_STANDARD, IMG_STDCTRL_INPUTFIELD_HIGHLIGHTED,
                           IMG_STDCTRL_INPUTFIELD_FOCUSSED, IMG_STDCTRL_INPUTFIELD_GRAYEDOUT);
        pkField->SetBorderWidths(5, 10, 3, 4);
        pkField->SetActionCommand(Command(CMD_QUIT));
        CGUIComboBoxHeader* pkHeader = new CGUIComboBoxHeader(pkRoot, 0, 70, 200, 30, uB_String("head"), 40, ID(4));
        // The combo box header is made not editable.
        pkHeader->SetEditable(false);
        return pkRoot;
    });

    // A list box in rows with items of two sizes, one selected and with icons, beside one in columns.
    akDialogs.emplace_back("list_boxes", []() {
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        // One box extends vertically and one horizontally, with their third arguments set to true
        // and false.
        CGUIListBox* pkRows = new CGUIListBox(pkRoot, 0, 0, 100, 60, CGUIListBox::VER_EXT, true, ID(2));
        CGUIListBox* pkColumns = new CGUIListBox(pkRoot, 100, 0, 100, 60, CGUIListBox::HOR_EXT, false, ID(3));
        pkRows->SetUnifyItemSize(false);
        for (int i = 0; i < 4; ++i)
        {
            // The row items alternate between widths 30 and 40, which SetUnifyItemSize(false)
            // allows.
            new CGUIListItem(pkRows, 0, 0, 30 + 10 * (i % 2), 20, uB_String("row"), false, 2, 2, DUMMY_IMAGE, ID(10 + i));
            new CGUIListItem(pkColumns, 0, 0, 50, 20, uB_String("column"), false, 0, 0, DUMMY_IMAGE, ID(20 + i));
        }
        // Item 1 is both selected and given icon images.
        pkRows->GetItem(1)->SetSelected(true);
        pkRows->GetItem(1)->SetIconImages(IMG_STDCTRL_INPUTFIELD_STANDARD, IMG_STDCTRL_INPUTFIELD_FOCUSSED);
        CGUIComboBox* pkCombo = new CGUIComboBox(pkRoot, 0, 60, 200, 30, 30, ID(4));
        pkCombo->AddItem(uB_String("first"), true);
        pkCombo->AddItem(uB_String("second"), true);
        pkCombo->SetFrameBorderWidth(2);
        pkCombo->SetSelection(1);
        // The combo box gets two items, a 2-pixel frame, a selection of 1 and a quit command.
        pkCombo->SetCommand(Command(CMD_QUIT));
        return pkRoot;
    });

    // Every behaviour class on a plain object.
    akDialogs.emplace_back("behaviours", []() {
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        // The object ID 10 - iID is distinct for each negative behaviour ID. For example, -1 gives
        // 11 and -2 gives 12.
        for (uB_Int iID = BEHAVIOUR_START_TAG + 1; iID < 0; ++iID)
            ObjectWithBehaviour(pkRoot, ID(10 - iID), Factory().CreateBehaviour(static_cast<BehaviourClassID_t>(iID)));
        return pkRoot;
    });

    // Every command class behind a click, and the behaviours that hold more than one command.
    akDialogs.emplace_back("commands", []() {
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        // Command IDs are negative too. Objects get ID 20 - iID, so -1 gives 21.
        for (uB_Int iID = COMMAND_START_TAG + 1; iID < 0; ++iID)
        {
            CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
            // Each command is fired by a click.
            pkSingle->SetCmdForBehaviour(Command(iID), BT_CLICK);
            ObjectWithBehaviour(pkRoot, ID(20 - iID), pkSingle);
        }
        return pkRoot;
    });
    akDialogs.emplace_back("multicommand", []() {
        // A multi-command behaviour with three triggers, a toggle with its true and false
        // commands, a conditional behaviour, and a composite holding a single-command behaviour
        // plus an autorepeat one. These are on objects 2 to 5.
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
        pkMulti->SetCmdForBehaviour(Command(CMD_QUIT), BT_CLICK);
        pkMulti->SetCmdForBehaviour(Command(CMD_LOAD_DIALOG), BT_LONG_CLICK);
        pkMulti->SetCmdForBehaviour(Command(CMD_DELAY), BT_KEY_DOWN);
        ObjectWithBehaviour(pkRoot, ID(2), pkMulti);
        CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
        pkToggle->SetTrueCommand(Command(CMD_SETOBJECTSTATE));
        pkToggle->SetFalseCommand(Command(CMD_SETOBJECTVISUALS));
        ObjectWithBehaviour(pkRoot, ID(3), pkToggle);
        CGUIConditionalBehaviour* pkConditional = new CGUIConditionalBehaviour();
        pkConditional->SetCommand(Command(CMD_SETDATAPOOL));
        ObjectWithBehaviour(pkRoot, ID(4), pkConditional);
        CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
        CGUISingleCmdBehaviour* pkInner = new CGUISingleCmdBehaviour();
        pkInner->SetCmdForBehaviour(Command(CMD_DIALOG_TRANSITION), BT_CLICK);
        pkComposite->AddBehaviour(pkInner, false);
        pkComposite->AddBehaviour(Factory().CreateBehaviour(BEHAVIOUR_AUTOREPEAT), false);
        ObjectWithBehaviour(pkRoot, ID(5), pkComposite);
        return pkRoot;
    });

    // Every layouter class on a composite with two children, and on the children.
    for (uB_Int iID = LAYOUTER_START_TAG + 1; iID < 0; ++iID)
    {
        akDialogs.emplace_back("layouter" + std::to_string(-iID), [iID]() {
            CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
            CGUICompositeObject* pkGroup = new CGUICompositeObject(pkRoot, 10, 10, 100, 50, ID(2));
            // The group and each child get separate CreateLayouter calls, so none of them shares a
            // layouter object.
            pkGroup->SetLayouter(Factory().CreateLayouter(static_cast<LayouterClassID_t>(iID)));
            for (int i = 0; i < 2; ++i)
            {
                CGUIObject* pkChild = new CGUIObject(pkGroup, 5, 5, 20, 20, ID(3 + i));
                pkChild->SetLayouter(Factory().CreateLayouter(static_cast<LayouterClassID_t>(iID)));
            }
            return pkRoot;
        });
    }

    // A text field for each kind of label text, and the scrolling text field.
    akDialogs.emplace_back("text_kinds", []() {
        // The fonts must exist before fonts 1 and 2 are assigned below.
        DialogRun::MakeScreenAndFonts();
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 64, 48, ID(1));
        CGUITextField* pkScrolling = new CGUITextField(pkRoot, 0, 0, 64, 12, uB_String("x"), false, DUMMY_IMAGE, ID(2));
        // The scrolling label is too long for the 64-wide field, and SCROLL_CUT_TEXT_ALWAYS makes
        // it scroll.
        CGUIScrollingText* pkScrollingLabel =
            new CGUIScrollingText(pkScrolling, uB_String("a scrolling label that does not fit"), 0, 0, true);
        pkScrollingLabel->SetFont(static_cast<FontResource_t>(1));
        pkScrollingLabel->SetAnimationMode(CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS);
        pkScrolling->SetText(pkScrollingLabel);
        // This field's fourth argument is true, where the scrolling one passes false.
        CGUITextField* pkRich = new CGUITextField(pkRoot, 0, 12, 64, 24, uB_String("x"), true, DUMMY_IMAGE, ID(3));
        CGUIRichText* pkRichLabel = new CGUIRichText(
            pkRich, uB_String("a <b>bold</b> <i>it</i> <u>u</u><br><color 0xFF00FF00>c</color 0xFF00FF00>"
                              "<ul><li>one</li><li>two</li></ul>"),
            0, 0, false);
        // Fonts 1 and 2 are set for the first two rich styles, and DUMMY_FONT for the last two.
        pkRichLabel->SetRichFonts(static_cast<FontResource_t>(1), static_cast<FontResource_t>(2), DUMMY_FONT,
                                  DUMMY_FONT);
        pkRich->SetText(pkRichLabel);
        // The text area is matched to the 64 × 24 field.
        pkRichLabel->SetTextWidth(64);
        pkRichLabel->SetTextHeight(24);
        CGUIScrollingTextField* pkField = new CGUIScrollingTextField(
            pkRoot, 0, 36, 64, 12, uB_String("a field whose label scrolls"), false, true, false, 30, 1, DUMMY_IMAGE, ID(4));
        // The scrolling text field's label is set in font 1.
        pkField->GetLabel()->SetFont(static_cast<FontResource_t>(1));
        return pkRoot;
    });

    // Composites three deep.
    akDialogs.emplace_back("nested", []() {
        CGUICompositeObject* pkRoot = new CGUICompositeObject(nullptr, 0, 0, 200, 100, ID(1));
        CGUICompositeObject* pkParent = pkRoot;
        // Each level adds a plain object (IDs 10 to 12) and then a composite (IDs 20 to 22) that
        // becomes the next parent. Composite 22 is left empty.
        for (int i = 0; i < 3; ++i)
        {
            new CGUIObject(pkParent, 1, 1, 5, 5, ID(10 + i));
            pkParent = new CGUICompositeObject(pkParent, 2, 2, 50, 50, ID(20 + i));
        }
        return pkRoot;
    });
    return akDialogs;
}

// Builds and writes each dialog in turn. XML seeds get ".xml". Binary seeds take the layouts in
// rotation, so dialog 1 is be8, dialog 2 is le32 and dialog 9 is be8 again.
void WriteDialogs(CSeedSink& rkSink, bool bBinary)
{
    size_t tLayout = 0;
    for (const auto& rkDialog : Dialogs())
    {
        // The unique_ptr keeps the tree alive while DialogBody's reference is used and deletes it
        // after the seed is added.
        std::unique_ptr<CGUIObject> pkRoot(rkDialog.second());
        if (!bBinary)
        {
            rkSink.Add(rkDialog.first + ".xml", WriteXML(DialogBody(*pkRoot)));
            continue;
        }
        // tLayout advances only on the binary path.
        const Layout& rkLayout = akLayouts[tLayout++ % (sizeof(akLayouts) / sizeof(akLayouts[0]))];
        rkSink.Add(rkDialog.first + "-" + rkLayout.pcName + ".bin", WriteBinary(rkLayout, DialogBody(*pkRoot)));
    }
}

void WriteXMLDialogs(CSeedSink& rkSink) { WriteDialogs(rkSink, false); }
void WriteBinaryDialogs(CSeedSink& rkSink) { WriteDialogs(rkSink, true); }

// Animations files: each animation class alone, then all of them with two chains over some.
void WriteAnimations(CSeedSink& rkSink)
{
    // A single handler is reached through the component manager. Each seed writes whatever it
    // holds at the time.
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    // The writer argument is unused. The handler writes its own content.
    const auto kBody = [&rkHandler](CGUIStreamWriter&) { rkHandler.WriteToStream(); };
    size_t tLayout = 0;
    // Writes the handler once as XML and once in the next binary layout. It then clears chains and
    // animations, so the next seed starts from an empty handler.
    const auto kAdd = [&](const std::string& kName) {
        rkSink.Add(kName + ".xml", WriteXML(kBody));
        const Layout& rkLayout = akLayouts[tLayout++ % (sizeof(akLayouts) / sizeof(akLayouts[0]))];
        rkSink.Add(kName + "-" + rkLayout.pcName + ".bin", WriteBinary(rkLayout, kBody));
        rkHandler.RemoveAllAnimationChains();
        rkHandler.RemoveAllAnimations();
    };
    // One seed per animation class, named "animation" plus the negated ID. All of them animate
    // object 5 for 300.
    for (uB_Int iID = ANIMATION_TYPE_START_TAG + 1; iID < 0; ++iID)
    {
        CGUIAnimation* pkAnimation = Factory().CreateAnimation(static_cast<AnimationType_t>(iID));
        pkAnimation->SetAnimatedObjectID(ID(5));
        pkAnimation->SetDuration(300);
        kAdd("animation" + std::to_string(-iID));
    }

    std::vector<CGUIAnimation*> apkAll;
    for (uB_Int iID = ANIMATION_TYPE_START_TAG + 1; iID < 0; ++iID)
    {
        apkAll.push_back(Factory().CreateAnimation(static_cast<AnimationType_t>(iID)));
        // Object IDs 5 - iID give each animation a different target.
        apkAll.back()->SetAnimatedObjectID(ID(5 - iID));
    }
    // A chained chain over the first two animations, with delays 0 and 100, and a parallel chain
    // over the next two, with 0 and 50. Indexes 0 to 3 require at least four animation classes.
    CGUIAnimationChain* pkChained = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    pkChained->AddAnimation(apkAll[0], 0);
    pkChained->AddAnimation(apkAll[1], 100);
    CGUIAnimationChain* pkParallel = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    pkParallel->AddAnimation(apkAll[2], 0);
    pkParallel->AddAnimation(apkAll[3], 50);
    // The combined seed holds every animation and both chains.
    kAdd("all");
}

// The XML and binary dialog targets share the same builders and differ only in writer.
CSeedRegistrar s_kXML("fuzz_dialog_xml", WriteXMLDialogs);
CSeedRegistrar s_kBinary("fuzz_dialog_binary", WriteBinaryDialogs);
CSeedRegistrar s_kAnimations("fuzz_animations", WriteAnimations);
}  // namespace
