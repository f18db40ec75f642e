// Tests of the standard factory: which class every class ID creates, and null for every other ID.
#include "GUIStandardFactory.h"
#include "Animation/GUIAnimation.h"
#include "Animation/GUIAnimationAttribute.h"
#include "Animation/GUIAnimationBlinking.h"
#include "Animation/GUIAnimationMove.h"
#include "Animation/GUIAnimationMoveInOut.h"
#include "Animation/GUIAnimationSize.h"
#include "Animation/GUIAnimationStdGUIObject.h"
#include "Animation/GUIAnimationTrigger.h"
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
#include "Command/GUICallAPICmd.h"
#include "Command/GUICommand.h"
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
#include "Command/GUITransitionCmd.h"
#include "Control/GUIBaseTextField.h"
#include "Control/GUIBaseButton.h"
#include "Control/GUIBlendButton.h"
#include "Control/GUIButton.h"
#include "Control/GUIAnimatedImage.h"
#include "Control/GUIBaseCheckBox.h"
#include "Control/GUIBaseRadioButton.h"
#include "Control/GUICheckBox.h"
#include "Control/GUIImage.h"
#include "Control/GUIImageStack.h"
#include "Control/GUIRadioButton.h"
#include "Control/GUIRadioButtonGroup.h"
#include "Control/GUIVideo.h"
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
#include "Control/GUIScrollBar.h"
#include "Control/GUIScrollView.h"
#include "Control/GUITouchScrollView.h"
#include "Control/GUIIconButton.h"
#include "Control/GUIPrimitiveButton.h"
#include "Control/GUICalendar.h"
#include "Control/GUICircularSlider.h"
#include "Control/GUIKnob.h"
#include "Control/GUIRadialBar.h"
#include "Control/GUIRadialSlider.h"
#include "Control/GUIGauge.h"
#include "Control/GUIChart.h"
#include "Control/GUIClock.h"
#include "Control/GUIGraph.h"
#include "Control/GUIPlot.h"
#include "Control/GUIText.h"
#include "Control/GUIScrollingText.h"
#include "Control/GUIScrollingTextField.h"
#include "Control/GUIRichText.h"
#include "Control/GUIComboBox.h"
#include "Control/GUIKeyboard.h"
#include "Control/GUIOnscreenKeyboard.h"
#include "Control/GUIEdit.h"
#include "Control/GUIInputField.h"
#include "Control/GUIListItem.h"
#include "Control/GUIEditableText.h"
#include "Control/GUITextField.h"
#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "Layouter/GUILayouter.h"
#include "Layouter/GUILayouterAlignToParent.h"
#include "Layouter/GUILayouterAnchor.h"
#include "Layouter/GUILayouterGrid.h"
#include "Layouter/GUILayouterList.h"
#include "Layouter/GUILayouterPercentage.h"
#include "Layouter/GUILayouterReposition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// The exact class of what a create operation made; "null" for nothing.
template <class T>
std::string ClassOf(T* pk)
{
    // A null result is reported as the string "null" before any ownership is taken, so the refused
    // rows of the table can be written as plain strings next to the class names.
    if (pk == nullptr)
        return "null";
    // The helper takes ownership, so every object a test passes in is deleted here. Each return
    // expression is turned into a std::string before kOwned is destroyed, so the dynamic type is
    // read while the object is still alive.
    std::unique_ptr<T> kOwned(pk);
    // typeid equality matches only the exact dynamic type, so a subclass of CGUICompositeObject or
    // CGUIObject never lands in these two branches. Only these two base classes get readable
    // names; every other class is compared by its raw typeid name.
    if (typeid(*pk) == typeid(CGUICompositeObject))
        return "CGUICompositeObject";
    if (typeid(*pk) == typeid(CGUIObject))
        return "CGUIObject";
    // The table builds its expected strings with typeid(X).name() as well, so both sides use the
    // same implementation-defined encoding and match on any compiler.
    return typeid(*pk).name();
}

// Each TEST_F constructs a new fixture, so every test starts from its own, untouched factory.
class GUIStandardFactoryTest : public testing::Test
{
protected:
    CGUIStandardFactory m_kFactory;
};

// The table lists every control ID the factory builds plus a sample of refused IDs. Plain
// framework IDs expect a bare CGUIObject, and GUI_COMPOSITEOBJECT expects a bare
// CGUICompositeObject, not a subclass.
TEST_F(GUIStandardFactoryTest, ControlsByTheClassIDTable)
{
    const struct
    {
        // The ID is held as uB_Int, not as the enum, so that rows such as -88 or the lowest 32-bit
        // int can sit beside enum members. It is cast to ControlClassID_t only at the call.
        uB_Int iID;
        // Either a literal class name for the two base classes, the typeid name of the expected
        // class, or "null" when CreateControl must refuse the ID.
        const char* pcClass;
    } akCases[] = {
        {GUI_UNUSED16, "CGUIObject"},           // the lowest framework member
        {GUI_UNUSED1, "CGUIObject"},
        {GUI_EDITABLE_TEXT_CONTAINER, "CGUIObject"},
        {GUI_MULTILINEEDIT, "CGUIObject"},
        {GUI_MENUITEM, "CGUIObject"},
        {GUI_MENUITEMSEPARATOR, "CGUIObject"},
        {GUI_MENU, "CGUIObject"},
        {GUI_MENU_BAR, "CGUIObject"},
        {GUI_TABLEVIEW, "CGUIObject"},
        {GUI_OBJECT, "CGUIObject"},
        {GUI_COMPOSITEOBJECT, "CGUICompositeObject"},
        {GUI_BASETEXTFIELD, typeid(CGUIBaseTextField).name()},
        {GUI_TEXTFIELD, typeid(CGUITextField).name()},
        {GUI_SCROLLING_TEXTFIELD, typeid(CGUIScrollingTextField).name()},
        {GUI_BASEBUTTON, typeid(CGUIBaseButton).name()},
        {GUI_BUTTON, typeid(CGUIButton).name()},
        {GUI_ICONBUTTON, typeid(CGUIIconButton).name()},
        {GUI_BLENDBUTTON, typeid(CGUIBlendButton).name()},
        {GUI_PRIMITIVE_BUTTON, typeid(CGUIPrimitiveButton).name()},
        {GUI_CLOCK, typeid(CGUIClock).name()},
        {GUI_CALENDAR, typeid(CGUICalendar).name()},
        {GUI_BASECHECKBOX, typeid(CGUIBaseCheckBox).name()},
        {GUI_CHECKBOX, typeid(CGUICheckBox).name()},
        {GUI_BASERADIOBUTTON, typeid(CGUIBaseRadioButton).name()},
        {GUI_RADIOBUTTON, typeid(CGUIRadioButton).name()},
        {GUI_RADIOBUTTONGROUP, typeid(CGUIRadioButtonGroup).name()},
        {GUI_IMAGE, typeid(CGUIImage).name()},
        {GUI_ANIMATEDIMAGE, typeid(CGUIAnimatedImage).name()},
        {GUI_IMAGE_STACK, typeid(CGUIImageStack).name()},
        {GUI_VIDEO, typeid(CGUIVideo).name()},
        {GUI_WHEEL, typeid(CGUIWheel).name()},
        {GUI_WHEELCONTAINER, typeid(CGUIWheelContainer).name()},
        {GUI_REPOSITION_COMPOSITE_OBJECT, typeid(CGUIRepositionCompositeObject).name()},
        {GUI_GROUPCONTAINER, typeid(CGUIGroupContainer).name()},
        {GUI_FRAGMENTCONTAINER, typeid(CGUIFragmentContainer).name()},
        {GUI_EXPANDINGCOMPOSITE, typeid(CGUIExpandingComposite).name()},
        {GUI_LAYERCONTAINER, typeid(CGUILayerContainer).name()},
        {GUI_SPLITCONTAINER, typeid(CGUISplitContainer).name()},
        {GUI_TABCONTAINER, typeid(CGUITabContainer).name()},
        {GUI_TABITEM, typeid(CGUITabItem).name()},
        {GUI_TABCLIENTAREA, typeid(CGUITabClientArea).name()},
        {GUI_BASEMESSAGEBOX, typeid(CGUIBaseMessageBox).name()},
        {GUI_SCROLLBAR, typeid(CGUIScrollBar).name()},
        {GUI_SCROLLVIEW, typeid(CGUIScrollView).name()},
        {GUI_TOUCHSCROLLVIEW, typeid(CGUITouchScrollView).name()},
        {GUI_CIRCULARSLIDER, typeid(CGUICircularSlider).name()},
        {GUI_KNOB, typeid(CGUIKnob).name()},
        {GUI_RADIALPROGRESSBAR, typeid(CGUIRadialProgressBar).name()},
        {GUI_RADIALSLIDER, typeid(CGUIRadialSlider).name()},
        {GUI_GAUGE, typeid(CGUIGauge).name()},
        {GUI_EDIT, typeid(CGUIEdit).name()},
        {GUI_CHART, typeid(CGUIChart).name()},
        {GUI_GRAPH, typeid(CGUIGraph).name()},
        {GUI_PLOT, typeid(CGUIPlot).name()},
        {GUI_BASEINPUTFIELD, typeid(CGUIBaseInputField).name()},
        {GUI_INPUTFIELD, typeid(CGUIInputField).name()},
        {GUI_LISTITEM, typeid(CGUIListItem).name()},
        {GUI_LISTBOX, typeid(CGUIListBox).name()},
        {GUI_COMBOBOXHEADER, typeid(CGUIComboBoxHeader).name()},
        {GUI_COMBOBOX, typeid(CGUIComboBox).name()},
        {GUI_KEYBOARD, typeid(CGUIKeyboard).name()},
        {GUI_ONSCREEN_KEYBOARD, typeid(CGUIOnscreenKeyboard).name()},
        {CTRL_START_TAG, "null"},               // one below the lowest member
        {DUMMY_CONTROL, "null"},
        {1, "null"},                            // an application's ID
        {TARVELO_INTERNAL_CONTROL, "null"},
        {-88, "null"},
        {-2147483647 - 1, "null"},
    };
    // Rows are independent: a mismatch in one row is reported and the loop goes on, because EXPECT
    // is used rather than ASSERT.
    for (const auto& k : akCases)
    {
        // Without the trace a failure inside the loop would not show which ID produced it.
        SCOPED_TRACE(k.iID);
        // EXPECT_EQ compares a std::string with a const char*, so the characters are compared, not
        // the pointers. ClassOf deletes the created object.
        EXPECT_EQ(ClassOf(m_kFactory.CreateControl(static_cast<ControlClassID_t>(k.iID))), k.pcClass);
    }
}

// Every framework ID whose class is built gives a fresh object not attached to anything; every
// other one gives null (so that the next factory is asked).
TEST_F(GUIStandardFactoryTest, EveryControlIDGivesAFreshObjectOrNull)
{
    // Counts how many IDs in the range yield an object, so that a newly built or newly refused ID
    // changes the total checked below.
    int iCreated = 0;
    // The walk starts at CTRL_START_TAG, which the table marks as one below the lowest framework
    // member, and stops at 0. It therefore reaches every framework control ID, including any that
    // the table does not list.
    for (uB_Int iID = CTRL_START_TAG; iID <= 0; ++iID)
    {
        SCOPED_TRACE(iID);
        // The object is owned for this iteration only and deleted before the next ID is tried.
        std::unique_ptr<CGUIObject> pk(m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        // A refused ID is not a failure here; the table test checks which IDs must be refused.
        if (pk == nullptr)
            continue;
        ++iCreated;
        // A fresh control has no parent and no handle yet: the factory only constructs it and
        // attaches it to nothing.
        EXPECT_EQ(pk->GetParent(), nullptr);
        EXPECT_EQ(pk->GetID(), NO_HANDLE);
        // A second call for the same ID must give a different object, which rules out a factory
        // that hands out a cached or shared instance.
        std::unique_ptr<CGUIObject> pkSecond(m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        EXPECT_NE(pkSecond.get(), pk.get());
    }
    // The total must equal this sum. The text after << is printed only when the count differs. If
    // the set of built IDs changes, the sum has to be updated with it.
    EXPECT_EQ(iCreated, 16 + 7 + 2 + 3 + 5 + 2 + 2 + 5 + 4 + 5 + 3 + 2 + 3 + 5 + 1 + 10 + 3 + 6 + 2)
        << "the unused IDs, the seven plain-object IDs, object and composite, the three text fields, the five buttons, geometry object and shape, clock and calendar, the check boxes, radio buttons and group, the image controls and the video, the sliders and bars, the carousel, page and centre-focus containers, the wheel and the wheel container, the scroll bar, the scroll view and the touch scroll view, the angular value controls, the edit, the repositioning, group, fragment, expanding, layer and split containers, the tab container with its item and client area, the message box, the chart, graph and plot, the two input fields, list item and list box, combo box header and combo box, the button and the on-screen keyboard";
}

// The six layouters, each without an object and with the class-ID table's arguments.
TEST_F(GUIStandardFactoryTest, LayoutersByTheClassIDTable)
{
    // LH shortens access to the layout-helper constants that the list and reposition layouters use
    // as base points.
    typedef CGUILayoutHelper LH;
    // One owner is reused for all six layouters; each reset deletes the previous one before taking
    // the next.
    std::unique_ptr<CGUILayouter> pk(m_kFactory.CreateLayouter(LAYOUTER_PERCENTAGE));
    // dynamic_cast checks the concrete class. ASSERT_NE stops the test on a wrong class, because
    // the getters below would otherwise be called through a null pointer.
    const CGUILayouterPercentage* pkPercentage = dynamic_cast<const CGUILayouterPercentage*>(pk.get());
    ASSERT_NE(pkPercentage, nullptr);
    // -1 in all four percentages is the value the factory-built layouter starts with. It is
    // compared exactly because no arithmetic is involved.
    EXPECT_EQ(pkPercentage->GetXPosPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetYPosPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetWidthPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetHeightPercentage(), -1.0f);

    pk.reset(m_kFactory.CreateLayouter(LAYOUTER_ALIGN_TO_PARENT));
    const CGUILayouterAlignToParent* pkAlign = dynamic_cast<const CGUILayouterAlignToParent*>(pk.get());
    ASSERT_NE(pkAlign, nullptr);
    // Both alignments start at NONE, so a new align-to-parent layouter does not move its object
    // until it is configured.
    EXPECT_EQ(pkAlign->GetHorizontalAlignment(), ALIGN_H_NONE);
    EXPECT_EQ(pkAlign->GetVerticalAlignment(), ALIGN_V_NONE);

    pk.reset(m_kFactory.CreateLayouter(LAYOUTER_LIST));
    const CGUILayouterList* pkList = dynamic_cast<const CGUILayouterList*>(pk.get());
    ASSERT_NE(pkList, nullptr);
    // GetBasePoint returns an unsigned value, so the helper's enum constant is cast to uB_UInt for
    // a like-typed comparison.
    EXPECT_EQ(pkList->GetBasePoint(), static_cast<uB_UInt>(LH::LIST_ALIGN_HORIZONTAL));
    EXPECT_FALSE(pkList->GetTakeOverParentLayout());

    pk.reset(m_kFactory.CreateLayouter(LAYOUTER_GRID));
    const CGUILayouterGrid* pkGrid = dynamic_cast<const CGUILayouterGrid*>(pk.get());
    ASSERT_NE(pkGrid, nullptr);
    // The grid starts at cell (0, 0) and does not force equal cell sizes.
    EXPECT_EQ(pkGrid->GetRow(), 0u);
    EXPECT_EQ(pkGrid->GetColumn(), 0u);
    EXPECT_FALSE(pkGrid->GetMakeSameSize());
    EXPECT_FALSE(pkGrid->GetTakeOverParentLayout());

    pk.reset(m_kFactory.CreateLayouter(LAYOUTER_REPOSITION));
    const CGUILayouterReposition* pkReposition = dynamic_cast<const CGUILayouterReposition*>(pk.get());
    ASSERT_NE(pkReposition, nullptr);
    // The reposition layouter starts with an invalid base point, no gap and no border, but with
    // resizing switched on. Resizing is the only flag among these checks that starts true.
    EXPECT_EQ(pkReposition->GetBasePoint(), LH::REPOSITION_ALIGN_INVALID);
    EXPECT_EQ(pkReposition->GetGap(), 0.0f);
    EXPECT_EQ(pkReposition->GetBorder(), 0.0f);
    EXPECT_TRUE(pkReposition->GetResizeObject());
    EXPECT_FALSE(pkReposition->GetTakeOverParentLayout());

    pk.reset(m_kFactory.CreateLayouter(LAYOUTER_ANCHOR));
    const CGUILayouterAnchor* pkAnchor = dynamic_cast<const CGUILayouterAnchor*>(pk.get());
    ASSERT_NE(pkAnchor, nullptr);
    // A new anchor layouter carries no anchors at all.
    EXPECT_EQ(pkAnchor->GetAnchors(), 0);

    // The loop assumes the six layouter IDs are contiguous from PERCENTAGE to ANCHOR. Every value
    // in between must create a layouter, because pk is dereferenced without a null check.
    for (uB_Int iID = LAYOUTER_PERCENTAGE; iID <= LAYOUTER_ANCHOR; ++iID)
    {
        SCOPED_TRACE(iID);
        pk.reset(m_kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)));
        // No layouter is associated with an object when it leaves the factory.
        EXPECT_EQ(pk->GetAssociatedObject(), nullptr);
        // As with controls, repeated calls must yield distinct layouters.
        std::unique_ptr<CGUILayouter> pkSecond(m_kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)));
        EXPECT_NE(pkSecond.get(), pk.get());
    }
    // Refused IDs: the start tag, the dummy ID, a positive application ID, the internal ID, a
    // negative value and the lowest 32-bit int. They are passed through uB_Int and cast back so
    // that one list can hold enum and raw values.
    for (uB_Int iID : {LAYOUTER_START_TAG, DUMMY_LAYOUTER, static_cast<LayouterClassID_t>(1), TARVELO_INTERNAL_LAYOUTER,
                       static_cast<LayouterClassID_t>(-8), static_cast<LayouterClassID_t>(-2147483647 - 1)})
    {
        SCOPED_TRACE(iID);
        // The result is null here, so nothing has to be deleted.
        EXPECT_EQ(m_kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)), nullptr);
    }
}

// The behaviours of the table exist; every other behaviour ID is still unknown to the factory.
TEST_F(GUIStandardFactoryTest, BehavioursByTheClassIDTable)
{
    // Each row carries both the expected class and the XML tag that the created behaviour reports.
    const struct
    {
        uB_Int iID;
        const char* pcClass;
        // The XML tag is checked separately because it is a string the behaviour returns,
        // independent of its C++ class name.
        const char* pcTag;
    } akCases[] = {
        {BEHAVIOUR_MULTI_CMD, typeid(CGUIMultiCmdBehaviour).name(), "GUIMultiCmdBehaviour"},
        {BEHAVIOUR_SINGLE_CMD, typeid(CGUISingleCmdBehaviour).name(), "GUISingleCmdBehaviour"},
        {BEHAVIOUR_CONDITIONAL, typeid(CGUIConditionalBehaviour).name(), "GUIConditionalBehaviour"},
        {BEHAVIOUR_TOGGLE, typeid(CGUIToggleBehaviour).name(), "GUIToggleBehaviour"},
        {BEHAVIOUR_COMPOSITE, typeid(CGUICompositeBehaviour).name(), "GUICompositeBehaviour"},
        {BEHAVIOUR_HOTKEY, typeid(CGUIHotkeysBehaviour).name(), "GUIHotkeysBehaviour"},
        {BEHAVIOUR_KEYBOARD, typeid(CGUIKeyboardBehaviour).name(), "GUIKeyboardBehaviour"},
        {BEHAVIOUR_OBJECT_STATE, typeid(CGUIObjectStateBehaviour).name(), "GUIObjectStateBehaviour"},
        {BEHAVIOUR_OBJECT_VISUALS, typeid(CGUIObjectVisualsBehaviour).name(), "GUIObjectVisualsBehaviour"},
        {BEHAVIOUR_AUTOREPEAT, typeid(CGUIAutoRepeatBehaviour).name(), "GUIAutoRepeatBehaviour"},
        {BEHAVIOUR_MULTITOUCH, typeid(CGUIMultitouchBehaviour).name(), "GUIMultitouchBehaviour"},
        {BEHAVIOUR_TABSWITCH, typeid(CGUITabSwitchBehaviour).name(), "GUITabSwitchBehaviour"},
    };
    // The twelve rows must all be built; the walk further down proves that no other behaviour ID
    // is.
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.iID);
        std::unique_ptr<CGUIBehaviourDecorator> pk(m_kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(k.iID)));
        // ASSERT_NE ends the test at the first missing behaviour, because typeid(*pk) on the next
        // line needs a non-null pointer.
        ASSERT_NE(pk, nullptr);
        // EXPECT_STREQ compares the characters of the two typeid names, not their addresses.
        EXPECT_STREQ(typeid(*pk).name(), k.pcClass);
        EXPECT_EQ(pk->GetXMLTag(), uB_String(k.pcTag));
    }
    // The three values outside the framework range are checked first: the lowest and highest
    // 32-bit ints and the application ID 1.
    std::vector<uB_Int> aiUnknown = {-2147483647 - 1, 1, 2147483647};
    // Every ID from BEHAVIOUR_START_TAG up to 0 that is not in the table joins the unknown list. A
    // behaviour added to the factory but not to the table therefore fails this test.
    for (uB_Int iID = BEHAVIOUR_START_TAG; iID <= 0; ++iID)
        if (std::none_of(std::begin(akCases), std::end(akCases), [&](const auto& k) { return k.iID == iID; }))
            aiUnknown.push_back(iID);
    for (uB_Int iID : aiUnknown)
    {
        SCOPED_TRACE(iID);
        // Null is expected for every unknown ID; nothing is allocated that would need freeing.
        EXPECT_EQ(m_kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)), nullptr);
    }
}

// The thirteen built-in commands, each a fresh default command; every other command ID gives null.
TEST_F(GUIStandardFactoryTest, CommandsByTheClassIDTable)
{
    // Twelve commands are checked through the table; the transition command, the thirteenth,
    // follows separately because its own defaults are checked.
    const struct
    {
        uB_Int iID;
        const char* pcClass;
        const char* pcTag;
    } akCases[] = {
        {CMD_QUIT, typeid(CGUIQuitCmd).name(), "GUIQuitCommand"},
        {CMD_LOAD_DIALOG, typeid(CGUILoadDialogCmd).name(), "GUILoadDialogCommand"},
        {CMD_PLAYBACK_SOUND, typeid(CGUIPlaybackSoundCmd).name(), "GUIPlaybackSoundCommand"},
        {CMD_SETOBJECTSTATE, typeid(CGUISetObjectStateCmd).name(), "GUISetObjectStateCmd"},
        {CMD_LOAD_ANIMATIONS, typeid(CGUILoadAnimationsCmd).name(), "GUILoadAnimationsCommand"},
        {CMD_START_ANIMATIONCHAIN, typeid(CGUIStartAnimationChainCmd).name(), "GUIStartAnimationChainCmd"},
        {CMD_SWITCH_RESOURCESETS, typeid(CGUISwitchResourceSetsCmd).name(), "GUISwitchResourceSetsCmd"},
        {CMD_SETOBJECTVISUALS, typeid(CGUISetObjectVisualsCmd).name(), "GUISetObjectVisualsCmd"},
        {CMD_DELAY, typeid(CGUIDelayCmd).name(), "GUIDelayCmd"},
        {CMD_CALLAPI, typeid(CGUICallAPICmd).name(), "GUICallAPICmd"},
        {CMD_STOP_ANIMATIONCHAIN, typeid(CGUIStopAnimationChainCmd).name(), "GUIStopAnimationChainCmd"},
        {CMD_SETDATAPOOL, typeid(CGUISetDataPoolCmd).name(), "GUISetDataPoolCmd"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.iID);
        // The command is held in a CGUICommandPtr, and identity is compared through RawPtr further
        // down.
        CGUICommandPtr pk(m_kFactory.CreateCommand(static_cast<CommandClassID_t>(k.iID)));
        // ASSERT_TRUE relies on the pointer's boolean test and stops before typeid(*pk) could see
        // a null.
        ASSERT_TRUE(pk);
        EXPECT_STREQ(typeid(*pk).name(), k.pcClass);
        EXPECT_EQ(pk->GetXMLTag(), uB_String(k.pcTag));
        // Served first, at once, finished after one execution; the delay has no delay by default.
        EXPECT_EQ(pk->GetPriority(), 0u);
        EXPECT_EQ(pk->GetTimeUntilNextExecution(), 0u);
        EXPECT_TRUE(pk->IsFinished());
        // A second command of the same ID must be a different object.
        CGUICommandPtr pkSecond(m_kFactory.CreateCommand(static_cast<CommandClassID_t>(k.iID)));
        EXPECT_NE(pkSecond.RawPtr(), pk.RawPtr());
    }
    // The transition command is held in a std::unique_ptr, so it is deleted at the end of the
    // test.
    std::unique_ptr<CGUICommand> pkTransition(m_kFactory.CreateCommand(CMD_DIALOG_TRANSITION));
    const CGUITransitionCmd* pkDefault = dynamic_cast<const CGUITransitionCmd*>(pkTransition.get());
    ASSERT_NE(pkDefault, nullptr);
    // A new transition only blends and uses linear easing until it is configured.
    EXPECT_EQ(pkDefault->GetTransitionType(), CGUITransitionCmd::BLEND_ONLY);
    EXPECT_EQ(pkDefault->GetEasing(), CGUIEasing::EASE_LINEAR);
    EXPECT_EQ(pkDefault->GetXMLTag(), uB_String("GUITransitionCmd"));
    // The enum constants are cast to uB_Int because a braced list needs one element type to mix
    // them with raw numbers. Every value here must be refused.
    for (uB_Int iID : {static_cast<uB_Int>(COMMAND_START_TAG),
                       static_cast<uB_Int>(DUMMY_COMMAND), 1, 10002, 2147483647, -2147483647 - 1})
    {
        SCOPED_TRACE(iID);
        EXPECT_EQ(m_kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)), nullptr);
    }
}

// The seven animation types, each registered with the animation handler as it is created.
TEST_F(GUIStandardFactoryTest, AnimationsByTheClassIDTable)
{
    // Each row pairs an animation type with its class and the XML tag the animation reports.
    const struct
    {
        uB_Int iID;
        const char* pcClass;
        const char* pcTag;
    } akCases[] = {
        {ANIMATION_MOVE, typeid(CGUIAnimationMove).name(), "GUIAnimationMove"},
        {ANIMATION_SIZE, typeid(CGUIAnimationSize).name(), "GUIAnimationSize"},
        {ANIMATION_MOVE_IN_OUT, typeid(CGUIAnimationMoveInOut).name(), "GUIAnimationMoveInOut"},
        {ANIMATION_BLINKING, typeid(CGUIAnimationBlinking).name(), "GUIAnimationBlinking"},
        {ANIMATION_STDGUIOBJECT, typeid(CGUIAnimationStdGUIObject).name(), "GUIAnimationStdGUIObject"},
        {ANIMATION_ATTRIBUTE, typeid(CGUIAnimationAttribute).name(), "GUIAnimationAttribute"},
        {ANIMATION_TRIGGER, typeid(CGUIAnimationTrigger).name(), "GUIAnimationTrigger"},
    };
    // The handler comes from the component manager, and the test checks through it that creation
    // alone registers each animation.
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.iID);
        std::unique_ptr<CGUIAnimation> pk(m_kFactory.CreateAnimation(static_cast<AnimationType_t>(k.iID)));
        ASSERT_NE(pk, nullptr);
        EXPECT_STREQ(typeid(*pk).name(), k.pcClass);
        EXPECT_EQ(pk->GetXMLTag(), uB_String(k.pcTag));
        // A non-zero ID is the key under which the handler finds the animation.
        EXPECT_NE(pk->GetID(), 0u);
        // The handler returns the very object the factory built, so registration happens inside
        // CreateAnimation and needs no further call.
        EXPECT_EQ(rkHandler.GetAnimation(pk->GetID()), pk.get());
        // A new animation animates no object and is not set to delete itself once it finishes.
        EXPECT_EQ(pk->GetAnimatedObject(), nullptr);
        EXPECT_FALSE(pk->IsDeletedAfterFinish());
    }
    // Refused types: the start tag, the dummy type, the application ID 1 and both 32-bit extremes.
    for (uB_Int iID : {static_cast<uB_Int>(ANIMATION_TYPE_START_TAG), static_cast<uB_Int>(DUMMY_ANIMATION_TYPE), 1,
                       2147483647, -2147483647 - 1})
    {
        SCOPED_TRACE(iID);
        EXPECT_EQ(m_kFactory.CreateAnimation(static_cast<AnimationType_t>(iID)), nullptr);
    }
    // The handler instance obtained above is deleted at the end, so the registrations made here
    // are not carried into later tests.
    CGUIAnimationHandler::DeleteInstance();
}

// The built texts by their type IDs, each fresh and of its class; every other ID gives null.
TEST_F(GUIStandardFactoryTest, TextsByTheTypeIDTable)
{
    // The class, and the text ID it starts with (the editable text starts with an empty string).
    const std::map<uB_Int, std::pair<std::string, TextResource_t>> akBuilt = {
        {TT_STANDARD_TEXT, {typeid(CGUIText).name(), DUMMY_TEXT}},
        {TT_SCROLLING_TEXT, {typeid(CGUIScrollingText).name(), DUMMY_TEXT}},
        {TT_RICH_TEXT, {typeid(CGUIRichText).name(), DUMMY_TEXT}},
        {TT_EDITABLE_TEXT, {typeid(CGUIEditableText).name(), TEXT_START_TAG}},
    };
    // The list holds the three extreme values plus every type ID from TT_START_TAG to 0. Each is
    // then either found in akBuilt or must be refused.
    std::vector<uB_Int> aiIDs = {-2147483647 - 1, 1, 2147483647};
    for (uB_Int iID = TT_START_TAG; iID <= 0; ++iID)
        aiIDs.push_back(iID);
    for (uB_Int iID : aiIDs)
    {
        SCOPED_TRACE(iID);
        std::unique_ptr<CGUIText> pkText(m_kFactory.CreateText(static_cast<TextTypeID_t>(iID)));
        // An ID missing from akBuilt expects null, so a text type the factory builds without a row
        // in akBuilt makes the test fail.
        const auto it = akBuilt.find(iID);
        if (it == akBuilt.end())
        {
            EXPECT_EQ(pkText, nullptr);
            continue;
        }
        ASSERT_NE(pkText, nullptr);
        // Taking a reference makes typeid report the dynamic type of the text, not the static type
        // CGUIText of the pointer.
        const CGUIText& rkText = *pkText;
        EXPECT_EQ(std::string(typeid(rkText).name()), it->second.first);
        // A fresh text belongs to no object yet.
        EXPECT_EQ(pkText->GetContainingObject(), nullptr);
        // Three classes start with DUMMY_TEXT as their text ID. The editable text starts with
        // TEXT_START_TAG instead, as the table comment above states.
        EXPECT_EQ(pkText->GetTextID(), it->second.second);
        // Every built text starts in single-line mode.
        EXPECT_TRUE(pkText->IsTextSingleLine());
    }
}

// Listing controls from the standard factory yields none, and no reference to the fixture's
// factory is held.
TEST_F(GUIStandardFactoryTest, CatalogueStaysEmpty)
{
    ControlVector kControls;
    // GetControls fills the vector passed in, and the vector stays at zero entries.
    m_kFactory.GetControls(kControls);
    EXPECT_EQ(kControls.GetQuantity(), 0u);
    // The reference count stays 0 because the fixture owns the factory directly.
    EXPECT_EQ(m_kFactory.RefCount(), 0);
}
}  // namespace
