// CGUIStandardFactory: one creation table per kind of class, indexed by the class ID.
#include "GUIStandardFactory.h"

#include "Control/GUIBaseTextField.h"
#include "Control/GUIBaseButton.h"
#include "Control/GUIBlendButton.h"
#include "Control/GUIButton.h"
#include "Control/GUIBaseCheckBox.h"
#include "Control/GUIBaseSlider.h"
#include "Control/GUICircularSlider.h"
#include "Control/GUIKnob.h"
#include "Control/GUIRadialBar.h"
#include "Control/GUIRadialSlider.h"
#include "Control/GUIGauge.h"
#include "Control/GUIProgressBar.h"
#include "Control/GUIRangeSlider.h"
#include "Control/GUISegmentBar.h"
#include "Control/GUISlider.h"
#include "Control/GUICheckBox.h"
#include "Control/GUIBaseRadioButton.h"
#include "Control/GUIRadioButton.h"
#include "Control/GUIRadioButtonGroup.h"
#include "Control/GUIImage.h"
#include "Control/GUIComboBox.h"
#include "Control/GUIComboBoxHeader.h"
#include "Control/GUIInputField.h"
#include "Control/GUIKeyboard.h"
#include "Control/GUIOnscreenKeyboard.h"
#include "Control/GUIListBox.h"
#include "Control/GUIListItem.h"
#include "Control/GUIAnimatedImage.h"
#include "Control/GUIImageStack.h"
#include "Control/GUIPageContainer.h"
#include "Control/GUIScrollBar.h"
#include "Control/GUIScrollView.h"
#include "Control/GUITouchScrollView.h"
#include "Control/GUIVideo.h"
#include "Control/GUIIconButton.h"
#include "Control/GUIPrimitiveButton.h"
#include "Control/GUIGeometryObject.h"
#include "Control/GUIShape.h"
#include "Control/GUIScrollingText.h"
#include "Control/GUIScrollingTextField.h"
#include "Control/GUIRichText.h"
#include "Control/GUICalendar.h"
#include "Control/GUICarousel.h"
#include "Control/GUICenterFocusContainer.h"
#include "Control/GUIChart.h"
#include "Control/GUIGraph.h"
#include "Control/GUIPlot.h"
#include "Control/GUIClock.h"
#include "Control/GUIText.h"
#include "Control/GUIEdit.h"
#include "Control/GUIEditableText.h"
#include "Control/GUITextField.h"
#include "Control/GUIWheel.h"
#include "Control/GUIWheelContainer.h"
#include "Control/GUIBaseMessageBox.h"
#include "Control/GUIExpandingComposite.h"
#include "Control/GUIFragmentContainer.h"
#include "Control/GUIGroupContainer.h"
#include "Control/GUILayerContainer.h"
#include "Control/GUIRepositionCompositeObject.h"
#include "Control/GUISplitContainer.h"
#include "Control/GUITabContainer.h"
#include "Command/GUITransitionCmd.h"
#include "Behaviour/GUIAutoRepeatBehaviour.h"
#include "Behaviour/GUICompositeBehaviour.h"
#include "Behaviour/GUIConditionalBehaviour.h"
#include "Behaviour/GUIHotkeysBehaviour.h"
#include "Behaviour/GUIKeyboardBehaviour.h"
#include "Behaviour/GUIMultiCmdBehaviour.h"
#include "Behaviour/GUIObjectStateBehaviour.h"
#include "Behaviour/GUIObjectVisualsBehaviour.h"
#include "Behaviour/GUIMultitouchBehaviour.h"
#include "Behaviour/GUISingleCmdBehaviour.h"
#include "Behaviour/GUITabSwitchBehaviour.h"
#include "Behaviour/GUIToggleBehaviour.h"
#include "Animation/GUIAnimationAttribute.h"
#include "Animation/GUIAnimationBlinking.h"
#include "Animation/GUIAnimationMove.h"
#include "Animation/GUIAnimationMoveInOut.h"
#include "Animation/GUIAnimationSize.h"
#include "Animation/GUIAnimationStdGUIObject.h"
#include "Animation/GUIAnimationTrigger.h"
#include "Command/GUICallAPICmd.h"
#include "Command/GUIDelayCmd.h"
#include "Command/GUILoadAnimationsCmd.h"
#include "Command/GUILoadDialogCmd.h"
#include "Command/GUIPlaybackSoundCmd.h"
#include "Command/GUIQuitCmd.h"
#include "Command/GUISetDataPoolCmd.h"
#include "Command/GUISetObjectStateCmd.h"
#include "Command/GUISetObjectVisualsCmd.h"
#include "Command/GUIStartAnimationChainCmd.h"
#include "Command/GUIStopAnimationChainCmd.h"
#include "Command/GUISwitchResourceSetsCmd.h"
#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "Layouter/GUILayouterAlignToParent.h"
#include "Layouter/GUILayouterAnchor.h"
#include "Layouter/GUILayouterGrid.h"
#include "Layouter/GUILayouterList.h"
#include "Layouter/GUILayouterPercentage.h"
#include "Layouter/GUILayouterReposition.h"

namespace
{
// Generic creator for any class with a default constructor. Instantiating it once per class gives
// each table entry its own plain function pointer that fits ControlCreateCallback. Several control
// IDs below map to NewObject<CGUIObject>, so those IDs produce a bare base object, not null.
template <class T>
CGUIObject* NewObject()
{
    // Each call allocates a fresh object and the factory keeps no pointer to it, so ownership
    // passes to whoever called the Create method.
    return new T();
}

// No containing object and the dummy text: the stream fills in the rest, the holder sets itself.
CGUIText* CreateStandardText() { return new CGUIText(nullptr, DUMMY_TEXT, 0, 0, true); }
// Same arguments as the standard text; only the constructed class differs. The pointer is returned
// as the CGUIText base so it fits TextCreateCallback.
CGUIText* CreateScrollingText() { return new CGUIScrollingText(nullptr, DUMMY_TEXT, 0, 0, true); }
CGUIText* CreateRichText() { return new CGUIRichText(nullptr, DUMMY_TEXT, 0, 0, true); }
// Unlike the three creators above, this constructor takes one more argument, starts from an empty
// uB_String rather than DUMMY_TEXT, and passes false as its last flag.
CGUIText* CreateEditableText() { return new CGUIEditableText(nullptr, uB_String(), 0, 0, 0, false); }

// One entry per framework ID, from the lowest (index 0) up to -1. Null where the class is not
// built yet: the ID is then unknown to this factory, like an application's ID.
const ControlCreateCallback apkControls[] = {
    NewObject<CGUIObject>,  // -86 GUI_UNUSED16
    NewObject<CGUIObject>,  // -85 GUI_UNUSED15
    NewObject<CGUIObject>,  // -84 GUI_UNUSED14
    NewObject<CGUIObject>,  // -83 GUI_UNUSED13
    NewObject<CGUIObject>,  // -82 GUI_UNUSED12
    NewObject<CGUIObject>,  // -81 GUI_UNUSED11
    NewObject<CGUIObject>,  // -80 GUI_UNUSED10
    NewObject<CGUIObject>,  // -79 GUI_UNUSED9
    NewObject<CGUIObject>,  // -78 GUI_UNUSED8
    NewObject<CGUIObject>,  // -77 GUI_UNUSED7
    NewObject<CGUIObject>,  // -76 GUI_UNUSED6
    NewObject<CGUIObject>,  // -75 GUI_UNUSED5
    NewObject<CGUIObject>,  // -74 GUI_UNUSED4
    NewObject<CGUIObject>,  // -73 GUI_UNUSED3
    NewObject<CGUIObject>,  // -72 GUI_UNUSED2
    NewObject<CGUIObject>,  // -71 GUI_UNUSED1
    NewObject<CGUIOnscreenKeyboard>,  // -70 GUI_ONSCREEN_KEYBOARD
    NewObject<CGUIRadialSlider>,  // -69 GUI_RADIALSLIDER
    NewObject<CGUIRadialProgressBar>,  // -68 GUI_RADIALPROGRESSBAR
    NewObject<CGUITabClientArea>,  // -67 GUI_TABCLIENTAREA
    NewObject<CGUIGraph>,  // -66 GUI_GRAPH
    NewObject<CGUILayerContainer>,  // -65 GUI_LAYERCONTAINER
    NewObject<CGUIVideo>,  // -64 GUI_VIDEO
    NewObject<CGUIPageContainer>,  // -63 GUI_PAGECONTAINER
    NewObject<CGUIWheelContainer>,  // -62 GUI_WHEELCONTAINER
    NewObject<CGUIGroupContainer>,  // -61 GUI_GROUPCONTAINER
    NewObject<CGUIRangeSlider>,  // -60 GUI_RANGESLIDER
    NewObject<CGUIClock>,  // -59 GUI_CLOCK
    NewObject<CGUICalendar>,  // -58 GUI_CALENDAR
    NewObject<CGUISegmentBar>,  // -57 GUI_SEGMENTBAR
    NewObject<CGUIKnob>,  // -56 GUI_KNOB
    NewObject<CGUIFragmentContainer>,  // -55 GUI_FRAGMENTCONTAINER
    NewObject<CGUIChart>,  // -54 GUI_CHART
    NewObject<CGUITabItem>,  // -53 GUI_TABITEM
    NewObject<CGUISplitContainer>,  // -52 GUI_SPLITCONTAINER
    NewObject<CGUITabContainer>,  // -51 GUI_TABCONTAINER
    NewObject<CGUIPrimitiveButton>,  // -50 GUI_PRIMITIVE_BUTTON
    NewObject<CGUIWheel>,  // -49 GUI_WHEEL
    NewObject<CGUITouchScrollView>,  // -48 GUI_TOUCHSCROLLVIEW
    NewObject<CGUIScrollingTextField>,  // -47 GUI_SCROLLING_TEXTFIELD
    NewObject<CGUIImageStack>,  // -46 GUI_IMAGE_STACK
    NewObject<CGUIObject>,  // -45 GUI_EDITABLE_TEXT_CONTAINER
    NewObject<CGUIObject>,  // -44 GUI_MULTILINEEDIT
    NewObject<CGUITextField>,  // -43 GUI_TEXTFIELD
    NewObject<CGUICarousel>,  // -42 GUI_CAROUSEL
    NewObject<CGUIAnimatedImage>,  // -41 GUI_ANIMATEDIMAGE
    NewObject<CGUIInputField>,  // -40 GUI_INPUTFIELD
    NewObject<CGUIObject>,  // -39 GUI_MENUITEM
    NewObject<CGUIObject>,  // -38 GUI_MENUITEMSEPARATOR
    NewObject<CGUIObject>,  // -37 GUI_MENU
    NewObject<CGUIObject>,  // -36 GUI_MENU_BAR
    NewObject<CGUIListBox>,  // -35 GUI_LISTBOX
    NewObject<CGUIListItem>,  // -34 GUI_LISTITEM
    NewObject<CGUIComboBoxHeader>,  // -33 GUI_COMBOBOXHEADER
    NewObject<CGUIComboBox>,  // -32 GUI_COMBOBOX
    NewObject<CGUIObject>,  // -31 GUI_TABLEVIEW
    NewObject<CGUICenterFocusContainer>,  // -30 GUI_CENTERFOCUSCONTAINER
    NewObject<CGUIScrollView>,  // -29 GUI_SCROLLVIEW
    NewObject<CGUIEdit>,  // -28 GUI_EDIT
    NewObject<CGUIBlendButton>,  // -27 GUI_BLENDBUTTON
    NewObject<CGUIExpandingComposite>,  // -26 GUI_EXPANDINGCOMPOSITE
    NewObject<CGUICheckBox>,  // -25 GUI_CHECKBOX
    NewObject<CGUIRadioButtonGroup>,  // -24 GUI_RADIOBUTTONGROUP
    NewObject<CGUIShape>,  // -23 GUI_SHAPE
    NewObject<CGUIObject>,  // -22 GUI_OBJECT
    NewObject<CGUICompositeObject>,  // -21 GUI_COMPOSITEOBJECT
    NewObject<CGUIButton>,  // -20 GUI_BUTTON
    NewObject<CGUIBaseButton>,  // -19 GUI_BASEBUTTON
    NewObject<CGUIImage>,  // -18 GUI_IMAGE
    NewObject<CGUIBaseSlider>,  // -17 GUI_BASESLIDER
    NewObject<CGUISlider>,  // -16 GUI_SLIDER
    NewObject<CGUIBaseRadioButton>,  // -15 GUI_BASERADIOBUTTON
    NewObject<CGUIRadioButton>,  // -14 GUI_RADIOBUTTON
    NewObject<CGUIBaseTextField>,  // -13 GUI_BASETEXTFIELD
    NewObject<CGUIGauge>,  // -12 GUI_GAUGE
    NewObject<CGUIGeometryObject>,  // -11 GUI_GEOMETRYOBJECT
    NewObject<CGUIBaseCheckBox>,  // -10 GUI_BASECHECKBOX
    NewObject<CGUIPlot>,  // -9 GUI_PLOT
    NewObject<CGUIBaseInputField>,  // -8 GUI_BASEINPUTFIELD
    NewObject<CGUIBaseMessageBox>,  // -7 GUI_BASEMESSAGEBOX
    NewObject<CGUICircularSlider>,  // -6 GUI_CIRCULARSLIDER
    NewObject<CGUIKeyboard>,  // -5 GUI_KEYBOARD
    NewObject<CGUIScrollBar>,  // -4 GUI_SCROLLBAR
    NewObject<CGUIRepositionCompositeObject>,  // -3 GUI_REPOSITION_COMPOSITE_OBJECT
    NewObject<CGUIIconButton>,  // -2 GUI_ICONBUTTON
    NewObject<CGUIProgressBar>,  // -1 GUI_PROGRESSBAR
};
// N entries cover IDs -N..-1, so this holds only when CTRL_START_TAG is exactly one below the
// lowest ID: 86 entries require CTRL_START_TAG == -87. It checks the count only, so swapping two
// lines still compiles but creates the wrong class for both IDs.
static_assert(sizeof(apkControls) / sizeof(apkControls[0]) == -(CTRL_START_TAG + 1), "one entry per control ID");

// Layouters are created without an object; the object that reads one associates itself.
CGUILayouter* NewPercentage()
{
    // Each layouter creator returns the derived object through the CGUILayouter base so all six
    // fit LayouterCreateCallback. List and Grid take no constructor arguments; the others get
    // nullptr for their object.
    return new CGUILayouterPercentage(nullptr, -1.0f, -1.0f, -1.0f, -1.0f);
}
CGUILayouter* NewAlignToParent()
{
    return new CGUILayouterAlignToParent(nullptr);
}
CGUILayouter* NewList()
{
    return new CGUILayouterList();
}
CGUILayouter* NewGrid()
{
    return new CGUILayouterGrid();
}
CGUILayouter* NewReposition()
{
    return new CGUILayouterReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0.0f, false);
}
CGUILayouter* NewAnchor()
{
    return new CGUILayouterAnchor(nullptr);
}

// Ordered lowest ID first, like the control table: Create maps LAYOUTER_PERCENTAGE (-6) to index 0
// and LAYOUTER_ANCHOR (-1) to index 5.
const LayouterCreateCallback apkLayouters[] = {
    NewPercentage,     // -6 LAYOUTER_PERCENTAGE
    NewAlignToParent,  // -5 LAYOUTER_ALIGN_TO_PARENT
    NewList,           // -4 LAYOUTER_LIST
    NewGrid,           // -3 LAYOUTER_GRID
    NewReposition,     // -2 LAYOUTER_REPOSITION
    NewAnchor,         // -1 LAYOUTER_ANCHOR
};
// Ties the table size to LAYOUTER_START_TAG, so six entries need the tag to be -7. A further ID of
// -7 would go first in the table, and the tag would then have to become -8.
static_assert(sizeof(apkLayouters) / sizeof(apkLayouters[0]) == -(LAYOUTER_START_TAG + 1), "one entry per ID");

// A separate template because the behaviour table needs pointers returning CGUIBehaviourDecorator*
// rather than CGUIObject*. Only classes built with no arguments can use it.
template <class T>
CGUIBehaviourDecorator* NewBehaviour()
{
    return new T();
}

// Hotkeys and keyboard behaviours are built through constructors that take arguments, so they get
// hand-written creators instead of NewBehaviour.
CGUIBehaviourDecorator* NewHotkeys()
{
    return new CGUIHotkeysBehaviour(false);
}

CGUIBehaviourDecorator* NewKeyboard()
{
    return new CGUIKeyboardBehaviour(0, NO_HANDLE);
}

// Twelve entries for IDs -12..-1: BEHAVIOUR_KEYBOARD (-6) lands at index 6 and BEHAVIOUR_MULTI_CMD
// (-1) at index 11.
const BehaviourCreateCallback apkBehaviours[] = {
    NewBehaviour<CGUIMultitouchBehaviour>,       // -12 BEHAVIOUR_MULTITOUCH
    NewBehaviour<CGUIToggleBehaviour>,           // -11 BEHAVIOUR_TOGGLE
    NewBehaviour<CGUIConditionalBehaviour>,      // -10 BEHAVIOUR_CONDITIONAL
    NewBehaviour<CGUIObjectVisualsBehaviour>,    // -9 BEHAVIOUR_OBJECT_VISUALS
    NewBehaviour<CGUITabSwitchBehaviour>,        // -8 BEHAVIOUR_TABSWITCH
    NewBehaviour<CGUIAutoRepeatBehaviour>,       // -7 BEHAVIOUR_AUTOREPEAT
    NewKeyboard,                                 // -6 BEHAVIOUR_KEYBOARD
    NewBehaviour<CGUIObjectStateBehaviour>,      // -5 BEHAVIOUR_OBJECT_STATE
    NewBehaviour<CGUICompositeBehaviour>,        // -4 BEHAVIOUR_COMPOSITE
    NewHotkeys,                                  // -3 BEHAVIOUR_HOTKEY
    NewBehaviour<CGUISingleCmdBehaviour>,        // -2 BEHAVIOUR_SINGLE_CMD
    NewBehaviour<CGUIMultiCmdBehaviour>,         // -1 BEHAVIOUR_MULTI_CMD
};
// Requires BEHAVIOUR_START_TAG == -13 for the twelve entries.
static_assert(sizeof(apkBehaviours) / sizeof(apkBehaviours[0]) == -(BEHAVIOUR_START_TAG + 1), "one entry per ID");

// The same pattern again, returning CGUICommand* so entries fit CommandCreateCallback. All
// thirteen command classes are built with no arguments.
template <class T>
CGUICommand* NewCommand()
{
    return new T();
}

// The index is 13 plus the ID: CMD_QUIT (-1) is index 12 and CMD_SETDATAPOOL (-13) is index 0.
const CommandCreateCallback apkCommands[] = {
    NewCommand<CGUISetDataPoolCmd>,          // -13 CMD_SETDATAPOOL
    NewCommand<CGUIStopAnimationChainCmd>,   // -12 CMD_STOP_ANIMATIONCHAIN
    NewCommand<CGUICallAPICmd>,              // -11 CMD_CALLAPI
    NewCommand<CGUIDelayCmd>,                // -10 CMD_DELAY
    NewCommand<CGUISetObjectVisualsCmd>,     // -9 CMD_SETOBJECTVISUALS
    NewCommand<CGUISwitchResourceSetsCmd>,   // -8 CMD_SWITCH_RESOURCESETS
    NewCommand<CGUIStartAnimationChainCmd>,  // -7 CMD_START_ANIMATIONCHAIN
    NewCommand<CGUILoadAnimationsCmd>,       // -6 CMD_LOAD_ANIMATIONS
    NewCommand<CGUISetObjectStateCmd>,       // -5 CMD_SETOBJECTSTATE
    NewCommand<CGUITransitionCmd>,           // -4 CMD_DIALOG_TRANSITION
    NewCommand<CGUIPlaybackSoundCmd>,        // -3 CMD_PLAYBACK_SOUND
    NewCommand<CGUILoadDialogCmd>,           // -2 CMD_LOAD_DIALOG
    NewCommand<CGUIQuitCmd>,                 // -1 CMD_QUIT
};
// Requires COMMAND_START_TAG == -14 for thirteen commands.
static_assert(sizeof(apkCommands) / sizeof(apkCommands[0]) == -(COMMAND_START_TAG + 1), "one entry per ID");

// Naming a function with or without & yields the same pointer. TT_STANDARD_TEXT (-2) resolves to
// index 2, which is CreateStandardText.
const TextCreateCallback apkTexts[] = {
    &CreateRichText,  // -4 TT_RICH_TEXT
    &CreateScrollingText,  // -3 TT_SCROLLING_TEXT
    &CreateStandardText,  // -2 TT_STANDARD_TEXT
    CreateEditableText,  // -1 TT_EDITABLE_TEXT
};
// Requires TT_START_TAG == -5 for four text types.
static_assert(sizeof(apkTexts) / sizeof(apkTexts[0]) == -(TT_START_TAG + 1), "one entry per ID");

// Animations register themselves with the animation handler as they are created.
template <class T>
CGUIAnimation* NewAnimation()
{
    // Returns the object through the CGUIAnimation base so the entries fit
    // AnimationCreateCallback.
    return new T();
}

// Seven entries: ANIMATION_MOVE (-1) is index 6 and ANIMATION_TRIGGER (-7) is index 0.
const AnimationCreateCallback apkAnimations[] = {
    NewAnimation<CGUIAnimationTrigger>,       // -7 ANIMATION_TRIGGER
    NewAnimation<CGUIAnimationAttribute>,     // -6 ANIMATION_ATTRIBUTE
    NewAnimation<CGUIAnimationStdGUIObject>,  // -5 ANIMATION_STDGUIOBJECT
    NewAnimation<CGUIAnimationBlinking>,      // -4 ANIMATION_BLINKING
    NewAnimation<CGUIAnimationMoveInOut>,     // -3 ANIMATION_MOVE_IN_OUT
    NewAnimation<CGUIAnimationSize>,          // -2 ANIMATION_SIZE
    NewAnimation<CGUIAnimationMove>,          // -1 ANIMATION_MOVE
};
// Requires ANIMATION_TYPE_START_TAG == -8.
static_assert(sizeof(apkAnimations) / sizeof(apkAnimations[0]) == -(ANIMATION_TYPE_START_TAG + 1), "one entry per ID");

// The ID compared as unsigned with the lowest member: 0, every positive ID and every ID below
// the lowest member fall below it in one test.
template <class Result, uB_UInt N>
Result* Create(Result* (*const (&apkTable)[N])(), uB_Int iID)
{
    // N and the result type are deduced from the array reference, so one template serves all six
    // tables. 0u - N wraps around to the unsigned form of -N, the lowest valid ID; for the
    // six-entry layouter table that is the unsigned form of -6.
    const uB_UInt uiLowest = 0u - N;
    // IDs from -N to -1 convert to the top N unsigned values, at or above the bound. Against the
    // layouter table, -7 falls just below the unsigned form of -6 and returns null, as do 0 and
    // positive IDs.
    if (static_cast<uB_UInt>(iID) < uiLowest)
        return nullptr;
    // Subtracting the bound gives N plus the ID. For the 86-entry control table, GUI_BUTTON (-20)
    // gives 86 - 20 = index 66, and -1 gives the last index, 85.
    Result* (*pkCreate)() = apkTable[static_cast<uB_UInt>(iID) - uiLowest];
    // A null entry returns null just like an out-of-range ID, so callers cannot tell the two cases
    // apart. Every entry shown is non-null, so here null comes from an ID outside the table.
    return pkCreate != nullptr ? pkCreate() : nullptr;
}
}  // namespace

// Holds no state: the tables are file-scope constants, so every factory instance creates the same
// classes for the same IDs.
CGUIStandardFactory::CGUIStandardFactory() {}

CGUIStandardFactory::~CGUIStandardFactory() {}

// The enum reference is converted to uB_Int for Create. An ID outside -86..-1, such as 0 or any
// positive value, yields null; otherwise the caller receives a new object it owns.
CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eControlID)
{
    return Create(apkControls, eControlID);
}

// Returns null for any ID outside -6..-1.
CGUILayouter* CGUIStandardFactory::CreateLayouter(const LayouterClassID_t& eLayouterID)
{
    return Create(apkLayouters, eLayouterID);
}

// Returns null for any ID outside -12..-1.
CGUIBehaviourDecorator* CGUIStandardFactory::CreateBehaviour(const BehaviourClassID_t& eBehaviourID)
{
    return Create(apkBehaviours, eBehaviourID);
}

// Returns null for any ID outside -13..-1.
CGUICommand* CGUIStandardFactory::CreateCommand(const CommandClassID_t& eCommandID)
{
    return Create(apkCommands, eCommandID);
}

// Returns null for any ID outside -4..-1. TT_EDITABLE_TEXT (-1) comes back as a CGUIEditableText
// through the CGUIText pointer.
CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eTextID) { return Create(apkTexts, eTextID); }

// Returns null for any ID outside -7..-1.
CGUIAnimation* CGUIStandardFactory::CreateAnimation(const AnimationType_t& eAnimationID)
{
    return Create(apkAnimations, eAnimationID);
}
