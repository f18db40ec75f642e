// CGUIBaseRadioButton: group membership, the click that leaves the selection to the group, the ellipse icon and the stream record.
#include "Control/GUIBaseRadioButton.h"

#include "Control/GUIRadioButtonGroup.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIProperties.h"
#include "GfxWrap.h"

namespace
{
const uB_Char* const cpcBaseRadioButtonTag = "GUIBaseRadioButton";
const uB_UInt cuiBaseRadioButtonClassVersion = 1;
}  // namespace

CGUIBaseRadioButton::CGUIBaseRadioButton() : CGUIBaseCheckBox(), m_pkRbGroup(nullptr)
{
    // A default-built button belongs to no group, so Select does nothing until it is given one.
    SetXMLTag(cpcBaseRadioButtonTag);
}

CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const uB_Value& vX, const uB_Value& vY,
                                         const uB_Value& vWidth, const uB_Value& vHeight, uB_Bool bSelected,
                                         const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(nullptr, vX, vY, vWidth, vHeight, bSelected, eID), m_pkRbGroup(pkGroup)
{
    SetXMLTag(cpcBaseRadioButtonTag);
    // The button is built with no parent and handed to the group through AddObject. Select later
    // requires the group to also be its parent.
    if (pkGroup != nullptr)
        pkGroup->AddObject(this);
}

CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, uB_Bool bSelected,
                                         const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(nullptr, kRect, bSelected, eID), m_pkRbGroup(pkGroup)
{
    SetXMLTag(cpcBaseRadioButtonTag);
    if (pkGroup != nullptr)
        pkGroup->AddObject(this);
}

CGUIBaseRadioButton::CGUIBaseRadioButton(const CGUIBaseRadioButton& kOther)
    : CGUIBaseCheckBox(), m_pkRbGroup(nullptr)
{
    SetXMLTag(cpcBaseRadioButtonTag);
    *this = kOther;
}

CGUIBaseRadioButton& CGUIBaseRadioButton::operator=(const CGUIBaseRadioButton& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIObject::operator=(kOther);
    // A copy takes over the selected state but joins no group.
    m_pkRbGroup = nullptr;
    SetSelected(kOther.IsSelected());
    return *this;
}

CGUIBaseRadioButton::~CGUIBaseRadioButton() {}

void CGUIBaseRadioButton::Select()
{
    // The group is asked to change the selection only when this button points to the group and is
    // also its child. The group itself then carries out the selection.
    if (m_pkRbGroup != nullptr && GetParent() == m_pkRbGroup)
        m_pkRbGroup->SetSelectedRadioButton(*this);
}

uB_Bool CGUIBaseRadioButton::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Calls CGUIBaseButton::DoClick directly, passing over CGUIBaseCheckBox's handler, and returns
    // false whatever that call gave.
    CGUIBaseButton::DoClick(vAbsX, vAbsY);
    return false;
}

uB_Bool CGUIBaseRadioButton::DoDraw()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    const CGUIProperties& rkProps = rkManager.GetProperties();

    const CGUIRect kIcon = AbsoluteIconRect();
    // Ring colour: pressed wins; otherwise a highlighted or focussed button keeps the highlight
    // colour; otherwise the default colour.
    GlobalProperty_t eOuter = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    if (IsPressed())
        eOuter = GUI_PROP_DEFAULT_PRESSED_COLOR;
    else if (!IsHighlighted() && !IsFocussed())
        eOuter = GUI_PROP_DEFAULT_COLOR;
    rkGfx.SetForegroundColor(rkProps.GetGlobalColorProperty(eOuter));
    rkGfx.Ellipse(kIcon, true);

    // Insets of 2 and 5 leave a ring and a dot. For a 20 by 20 icon, the dark fill is 16 by 16 and
    // the selected dot is 10 by 10.
    rkGfx.SetForegroundColor(23, 23, 23, 255);
    rkGfx.Ellipse(CGUIRect(kIcon.GetX1() + 2, kIcon.GetY1() + 2, kIcon.GetX2() - 2, kIcon.GetY2() - 2), true);
    if (IsSelected())
    {
        rkGfx.SetForegroundColor(rkProps.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        rkGfx.Ellipse(CGUIRect(kIcon.GetX1() + 5, kIcon.GetY1() + 5, kIcon.GetX2() - 5, kIcon.GetY2() - 5), true);
    }
    // The label is drawn after the icon, through the shared placement logic.
    PlaceAndPrintLabel();
    return true;
}

void CGUIBaseRadioButton::ReadFromStream()
{
    // The radio button adds no fields of its own; its record wraps the check box record.
    ReadStreamingHeader(cuiBaseRadioButtonClassVersion, 0);
    CGUIBaseCheckBox::ReadFromStream();
}

void CGUIBaseRadioButton::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASERADIOBUTTON, cuiBaseRadioButtonClassVersion);
    CGUIBaseCheckBox::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
