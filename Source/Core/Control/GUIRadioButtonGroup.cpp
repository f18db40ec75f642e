// CGUIRadioButtonGroup: radio-button-only children, exclusive selection by click or value, and the group's stream record.
#include "Control/GUIRadioButtonGroup.h"

#include "Control/GUIBaseRadioButton.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUITrace.h"
#include "GUIValue.h"

namespace
{
// The name serves as the group's XML tag.
const uB_Char* const cpcRadioButtonGroupTag = "GUIRadioButtonGroup";
const uB_UInt cuiRadioButtonGroupClassVersion = 1;
}  // namespace

CGUIRadioButtonGroup::CGUIRadioButtonGroup() : CGUICompositeObject()
{
    SetXMLTag(cpcRadioButtonGroupTag);
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                           const uB_Value& vWidth, const uB_Value& vHeight,
                                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    SetXMLTag(cpcRadioButtonGroupTag);
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    SetXMLTag(cpcRadioButtonGroupTag);
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(const CGUIRadioButtonGroup& kOther) : CGUICompositeObject(kOther)
{
    SetXMLTag(cpcRadioButtonGroupTag);
}

CGUIRadioButtonGroup& CGUIRadioButtonGroup::operator=(const CGUIRadioButtonGroup& kOther)
{
    if (this != &kOther)
        CGUIObject::operator=(kOther);
    return *this;
}

CGUIRadioButtonGroup::~CGUIRadioButtonGroup() {}

uB_Bool CGUIRadioButtonGroup::AddObject(CGUIObject* pkObject)
{
    // Any object that is not a radio button is logged and refused with CGUIIllegalChildException.
    // A radio button gets this group set before the base adds it.
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkObject);
    if (pkButton == nullptr)
    {
        GUI_LOG_DEBUG("CGUIRadioButtonGroup::AddObject: You may only add CGUIBaseRadioButtons (and derived classes) to "
                      "a CGUIRadioButtonGroup. AddObject was canceled.\n");
        throw CGUIIllegalChildException();
    }
    pkButton->SetGroup(this);
    return CGUICompositeObject::AddObject(pkButton);
}

// A null button returns false. A button that arrives selected clears the earlier selection, so the
// newcomer is the one that stays selected. The check against pkButton covers a button that is
// already a child.
uB_Bool CGUIRadioButtonGroup::AddObject(CGUIBaseRadioButton* pkButton)
{
    if (pkButton == nullptr)
        return false;
    pkButton->SetGroup(this);
    if (pkButton->IsSelected())
    {
        CGUIBaseRadioButton* pkSelected = GetSelectedRadioButton();
        if (pkSelected != nullptr && pkSelected != pkButton)
            pkSelected->SetSelected(false);
    }
    return CGUICompositeObject::AddObject(static_cast<CGUIObject*>(pkButton));
}

// Returns the first selected radio-button child in child order, or nullptr. Other children are
// skipped.
CGUIBaseRadioButton* CGUIRadioButtonGroup::GetSelectedRadioButton() const
{
    for (uB_UInt i = 0; i < GetNumberOfChildren(); ++i)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(GetChild(i));
        if (pkButton != nullptr && pkButton->IsSelected())
            return pkButton;
    }
    return nullptr;
}

void CGUIRadioButtonGroup::SetSelectedRadioButton(CGUIBaseRadioButton& rkButton)
{
    // uiIndex counts only the radio-button children ahead of rkButton: with buttons A, B and C,
    // selecting C gives 2.
    uB_UInt uiIndex = 0;
    uB_Bool bChild = false;
    for (uB_UInt i = 0; i < GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = GetChild(i);
        if (pkChild == &rkButton)
        {
            bChild = true;
            break;
        }
        if (dynamic_cast<CGUIBaseRadioButton*>(pkChild) != nullptr)
            ++uiIndex;
    }
    CGUIBaseRadioButton* pkSelected = GetSelectedRadioButton();
    // A button that is not a child, or is already selected, changes nothing and notifies no one.
    if (!bChild || pkSelected == &rkButton)
        return;
    // The old one first, so that observers never see two selected buttons.
    if (pkSelected != nullptr)
        pkSelected->SetSelected(false);
    rkButton.SetSelected(true);
    // Selection observers hear first, then value observers receive the button's index.
    m_kSelectionSubject.NotifyObservers(static_cast<const CGUIObject*>(this));
    NotifyValueObservers(CGUIValue(uiIndex), 0, 0);
}

uB_Bool CGUIRadioButtonGroup::DoClick(const uB_Value&, const uB_Value&)
{
    // Only a radio button that is this group's own child is selected; anything else the event
    // handler might report (the group itself, null, some other object) changes nothing.
    CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkPressed);
    if (pkButton != nullptr && pkButton->GetParent() == this)
        SetSelectedRadioButton(*pkButton);
    // Always true, whether or not the selection changed.
    return true;
}

uB_Bool CGUIRadioButtonGroup::SetValue(const CGUIValue& rkValue)
{
    // The value is read as a child index counted over all children. A negative index, or a child
    // that is not a radio button, selects nothing and returns false.
    const uB_Int iIndex = rkValue.ToInt();
    CGUIBaseRadioButton* pkButton =
        iIndex >= 0 ? dynamic_cast<CGUIBaseRadioButton*>(GetChild(static_cast<uB_UInt>(iIndex))) : nullptr;
    if (pkButton != nullptr)
        SetSelectedRadioButton(*pkButton);
    // Value observers hear rkValue even when nothing was selected. After a change they hear it
    // right after the index that SetSelectedRadioButton sent.
    NotifyValueObservers(rkValue, 0, 0);
    return pkButton != nullptr;
}

void CGUIRadioButtonGroup::ReadFromStream()
{
    // Versions 0 and 1 are read, and the group adds no fields of its own to the composite record.
    ReadStreamingHeader(cuiRadioButtonGroupClassVersion, 0);
    CGUICompositeObject::ReadFromStream();
    // A record may hold several selected buttons: the first one stays.
    CGUIBaseRadioButton* pkFirst = GetSelectedRadioButton();
    for (uB_UInt i = 0; i < GetNumberOfChildren(); ++i)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(GetChild(i));
        if (pkButton != nullptr && pkButton != pkFirst && pkButton->IsSelected())
            pkButton->SetSelected(false);
    }
}

void CGUIRadioButtonGroup::WriteToStream(uB_Bool bWriteClassID)
{
    // Only the group's class ID and the composite record are written; nothing of the group's own
    // follows.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIOBUTTONGROUP, cuiRadioButtonGroupClassVersion);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
