// CGUIBaseMessageBox: building and finding the parts, closing, dragging the panel, and the stream record.
#include "Control/GUIBaseMessageBox.h"

#include "Control/GUIBaseButton.h"
#include "Control/GUIBaseTextField.h"
#include "Control/GUIGeometryObject.h"
#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const uB_Char* const cpcMessageBoxTag = "GUIBaseMessageBox";
const uB_UInt cuiMessageBoxClassVersion = 2;
const uB_UInt cuiDimmingColor = 0x66222222;
const uB_UInt cuiPanelColor = 0xFFFFFFFF;
const uB_UInt cuiTextColor = 0xFF000000;
// cvButtonSpace is the strip kept free at the bottom of the panel: it sets both the top of the OK
// button and the height of the text field above it.
const uB_Value cvButtonWidth = 100.0f;
const uB_Value cvButtonHeight = 30.0f;
const uB_Value cvButtonSpace = 40.0f;
}  // namespace

CGUIBaseMessageBox::CGUIBaseMessageBox() : CGUICompositeObject()
{
    // Every part pointer must be null before Init runs; here the box is a 100 by 100 non-modal one
    // whose real contents come from ReadFromStream.
    ClearParts();
    RequestFocus();
    Init(0.0f, 0.0f, 100.0f, 100.0f, false);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kText,
                                       const uB_Bool& bModal, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // The order matters: reset the parts, build them in Init, then set the text. SetText needs the
    // text field that Init creates and does nothing while that pointer is still null.
    ClearParts();
    Init(vX, vY, vWidth, vHeight, bModal);
    SetText(kText);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const TextResource_t& eTextID,
                                       const uB_Bool& bModal, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    ClearParts();
    Init(vX, vY, vWidth, vHeight, bModal);
    SetText(eTextID);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                                       const uB_Bool& bModal, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    ClearParts();
    // The rectangle form passes the rect's top-left corner and size, so it builds the same parts
    // as the coordinate form.
    Init(kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bModal);
    SetText(kText);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const TextResource_t& eTextID, const uB_Bool& bModal,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    ClearParts();
    Init(kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bModal);
    SetText(eTextID);
}

void CGUIBaseMessageBox::ClearParts()
{
    // Only resets the pointers and deletes none of the part objects. m_pkContainer falls back to
    // the box itself, which is where the parts sit when the box is not modal.
    m_pkBackground = nullptr;
    m_pkContainer = this;
    m_pkMessageBoxText = nullptr;
    m_pkOKButton = nullptr;
    m_bModal = false;
    m_vDragPosX = 0.0f;
    m_vDragPosY = 0.0f;
}

void CGUIBaseMessageBox::Init(uB_Value vX, uB_Value vY, uB_Value vWidth, uB_Value vHeight, const uB_Bool& bModal)
{
    SetXMLTag(cpcMessageBoxTag);
    m_bModal = bModal;
    m_pkContainer = this;
    CGUICompositeObject* pkParent = GetParent();
    // A modal box is resized to cover its whole parent and lays a translucent dimming rectangle
    // over it. The visible panel then goes in a child composite at the requested place, so every
    // later part is built inside that panel.
    if (bModal && pkParent != nullptr)
    {
        SetRelXPos(0.0f);
        SetRelYPos(0.0f);
        SetWidth(pkParent->GetWidth());
        SetHeight(pkParent->GetHeight());
        new CGUIGeometryObject(this, 0.0f, 0.0f, GetWidth(), GetHeight(), cuiDimmingColor,
                               CGUIGeometryObject::PS_RECTANGLE, 0.0f, true, NO_HANDLE);
        m_pkContainer = new CGUICompositeObject(this, vX, vY, vWidth, vHeight, NO_HANDLE);
    }
    // Without a modal parent the box keeps its own place, and the parts lie at its origin.
    m_pkBackground = new CGUIGeometryObject(m_pkContainer, 0.0f, 0.0f, m_pkContainer->GetWidth(),
                                            m_pkContainer->GetHeight(), cuiPanelColor,
                                            CGUIGeometryObject::PS_RECTANGLE, 1.0f, true, NO_HANDLE);
    // The button is centred along the bottom. For a 300 by 200 panel it goes at x (300-100)*0.5 =
    // 100 and y 200-40 = 160. The text field above it takes the top 160.
    m_pkOKButton = new CGUIBaseButton(m_pkContainer, (vWidth - cvButtonWidth) * 0.5f, vHeight - cvButtonSpace,
                                      cvButtonWidth, cvButtonHeight, uB_String("OK"), CGUICommandPtr(), NO_HANDLE);
    m_pkMessageBoxText = new CGUIBaseTextField(m_pkContainer, 0.0f, 0.0f, vWidth, vHeight - cvButtonSpace,
                                               uB_String(), true, 0, NO_HANDLE);
    // The label may be absent, so its colour and centring are set only when GetLabel returns one.
    if (CGUIText* pkText = m_pkMessageBoxText->GetLabel())
    {
        pkText->SetTextColor(cuiTextColor, cuiTextColor, cuiTextColor, cuiTextColor);
        pkText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    }
    if (pkParent != nullptr)
        pkParent->DrawOnTop(this);
    // The box keeps the focus it takes (see ClaimFocus) and gives it back when it closes.
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // The focus is read before RequestFocus below, which would otherwise make the box itself the
    // focussed object. The box and its own parts are never recorded, so Close never hands focus
    // back to something it has just deleted.
    if (pkFocussed != nullptr && pkFocussed != this && !pkFocussed->IsDescendantOf(this))
        m_kFocusBefore = pkFocussed;
    SetFocussable(true);
    RequestFocus();
}

void CGUIBaseMessageBox::Close()
{
    // The box is gone before the focus goes back: while it lives it claims the focus.
    CSafeGUIObjectPtr kFocusBefore(m_kFocusBefore);
    // kFocusBefore is a local copy taken before the delete, because the member is gone afterwards.
    // Nothing belonging to the box may be used after this line.
    delete this;
    if (kFocusBefore.get() != nullptr)
        kFocusBefore->RequestFocus();
}

void CGUIBaseMessageBox::SetText(const uB_String& kText)
{
    // Until Init has built the text field, both SetText forms do nothing.
    if (m_pkMessageBoxText != nullptr)
        m_pkMessageBoxText->SetLabel(kText);
}

void CGUIBaseMessageBox::SetText(const TextResource_t& eTextID)
{
    if (m_pkMessageBoxText != nullptr)
        m_pkMessageBoxText->SetLabel(eTextID);
}

uB_String CGUIBaseMessageBox::GetText() const
{
    const CGUIText* pkText = m_pkMessageBoxText != nullptr ? m_pkMessageBoxText->GetLabel() : nullptr;
    // Gives an empty string when there is no field, no label, or a label without text.
    return pkText != nullptr && pkText->GetText() != nullptr ? *pkText->GetText() : uB_String();
}

void CGUIBaseMessageBox::SetTextColor(uB_UInt uiColor)
{
    CGUIText* pkText = m_pkMessageBoxText != nullptr ? m_pkMessageBoxText->GetLabel() : nullptr;
    if (pkText == nullptr)
        return;
    pkText->SetTextColor(uiColor, uiColor, uiColor, uiColor);
    // InvalidateArea makes the field redraw with the new colour. The font setters below do the
    // same.
    m_pkMessageBoxText->InvalidateArea();
}

uB_UInt CGUIBaseMessageBox::GetTextColor() const
{
    const CGUIText* pkText = m_pkMessageBoxText != nullptr ? m_pkMessageBoxText->GetLabel() : nullptr;
    // The getters report 0 or DUMMY_FONT when the part they read is missing.
    return pkText != nullptr ? pkText->GetTextColorStandard() : 0;
}

void CGUIBaseMessageBox::SetTextFont(FontResource_t eFont)
{
    CGUIText* pkText = m_pkMessageBoxText != nullptr ? m_pkMessageBoxText->GetLabel() : nullptr;
    if (pkText == nullptr)
        return;
    pkText->SetFont(eFont);
    m_pkMessageBoxText->InvalidateArea();
}

FontResource_t CGUIBaseMessageBox::GetTextFont() const
{
    const CGUIText* pkText = m_pkMessageBoxText != nullptr ? m_pkMessageBoxText->GetLabel() : nullptr;
    return pkText != nullptr ? pkText->GetFont() : DUMMY_FONT;
}

void CGUIBaseMessageBox::SetButtonFont(FontResource_t eFont)
{
    CGUIText* pkLabel = m_pkOKButton != nullptr ? m_pkOKButton->GetLabel() : nullptr;
    if (pkLabel == nullptr)
        return;
    pkLabel->SetFont(eFont);
    m_pkOKButton->InvalidateArea();
}

FontResource_t CGUIBaseMessageBox::GetButtonFont() const
{
    const CGUIText* pkLabel = m_pkOKButton != nullptr ? m_pkOKButton->GetLabel() : nullptr;
    return pkLabel != nullptr ? pkLabel->GetFont() : DUMMY_FONT;
}

void CGUIBaseMessageBox::SetBackgroundColor(uB_UInt uiColor)
{
    if (m_pkBackground != nullptr)
        m_pkBackground->SetColor(uiColor);
}

uB_UInt CGUIBaseMessageBox::GetBackgroundColor() const
{
    return m_pkBackground != nullptr ? m_pkBackground->GetColor() : 0;
}

uB_Bool CGUIBaseMessageBox::DoClick(const uB_Value&, const uB_Value&)
{
    const CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    // Only a press that landed on the OK button closes the box. Every click returns true, whether
    // or not it closed the box.
    if (m_pkOKButton != nullptr && pkPressed == m_pkOKButton)
    {
        // The event handler forgets the box and its button as they go; nothing here touches the
        // box afterwards.
        Close();
        return true;
    }
    return true;
}

uB_Bool CGUIBaseMessageBox::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt&)
{
    // The box holds the focus and the arrows cannot reach its button: Return and Space answer
    // OK, Escape closes the box as the cancel answer of a dialog does.
    const uB_Bool bOK = (eKeyIdentifier == GK_ACTION || eKeyIdentifier == GK_SPACE) && m_pkOKButton != nullptr;
    // Any other key returns false and leaves the box open. Escape closes it even when there is no
    // button.
    if (!bOK && eKeyIdentifier != GK_ESCAPE)
        return false;
    Close();
    return true;
}

uB_Bool CGUIBaseMessageBox::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Stores where inside the panel the pointer took hold. A press at absolute x 250 on a panel at
    // absolute x 200 stores 50.
    m_vDragPosX = vAbsX - m_pkContainer->GetCurrentAbsXPos();
    m_vDragPosY = vAbsY - m_pkContainer->GetCurrentAbsYPos();
    return true;
}

uB_Bool CGUIBaseMessageBox::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    const CGUICompositeObject* pkParent = GetParent();
    if (pkParent == nullptr)
        return false;
    CGUIObject* pkPanel = m_pkContainer;
    // With the parent at absolute 0 and a grab offset of 50, a pointer at 400 gives vX 350. For a
    // 300-wide panel in a 600-wide parent, 300+350 >= 600 clamps vX to 300. The far-edge clamps
    // run after the zero clamps, so a panel wider than its parent ends at a negative position.
    uB_Value vX = vAbsX - pkParent->GetCurrentAbsXPos() - m_vDragPosX;
    uB_Value vY = vAbsY - pkParent->GetCurrentAbsYPos() - m_vDragPosY;
    if (vX < 0.0f)
        vX = 0.0f;
    if (vY < 0.0f)
        vY = 0.0f;
    if (pkPanel->GetWidth() + vX >= pkParent->GetWidth())
        vX = pkParent->GetWidth() - pkPanel->GetWidth();
    if (pkPanel->GetHeight() + vY >= pkParent->GetHeight())
        vY = pkParent->GetHeight() - pkPanel->GetHeight();
    if (vX != pkPanel->GetRelXPos() || vY != pkPanel->GetRelYPos())
    {
        // The area is invalidated both before and after the move, so both the old and the new
        // place are repainted.
        pkPanel->InvalidateArea();
        pkPanel->SetRelXPos(vX);
        pkPanel->SetRelYPos(vY);
        pkPanel->InvalidateArea();
    }
    return true;
}

void CGUIBaseMessageBox::BindParts()
{
    // Restores the part pointers after streaming. The first composite child is taken as the modal
    // panel; otherwise the box itself holds the parts.
    m_pkContainer = this;
    for (uB_UInt i = 0; i < GetNumberOfChildren(); ++i)
        if (GetChild(i)->IsCompositeObject())
        {
            m_pkContainer = static_cast<CGUICompositeObject*>(GetChild(i));
            break;
        }
    // Each pointer is filled only while it is still null, and takes the first child of its type
    // that an earlier check did not claim. The dimming rectangle is a child of the box, not of the
    // panel, so it is never taken as the background. This depends on ClearParts having nulled
    // every pointer first.
    for (uB_UInt i = 0; i < m_pkContainer->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = m_pkContainer->GetChild(i);
        if (m_pkBackground == nullptr)
            if ((m_pkBackground = dynamic_cast<CGUIGeometryObject*>(pkChild)) != nullptr)
                continue;
        if (m_pkOKButton == nullptr)
            if ((m_pkOKButton = dynamic_cast<CGUIBaseButton*>(pkChild)) != nullptr)
                continue;
        if (m_pkMessageBoxText == nullptr)
            m_pkMessageBoxText = dynamic_cast<CGUIBaseTextField*>(pkChild);
    }
}

void CGUIBaseMessageBox::ReadFromStream()
{
    ReadStreamingHeader(cuiMessageBoxClassVersion, cuiMessageBoxClassVersion);
    // The parts built by the constructor go with the old children.
    const uB_Bool bModal = m_bModal;
    ClearParts();
    m_bModal = bModal;
    CGUICompositeObject::ReadFromStream();
    BindParts();
}

void CGUIBaseMessageBox::WriteToStream(uB_Bool bWriteClassID)
{
    // The box writes no fields of its own. Its parts travel as the composite's children, and
    // BindParts finds them again when reading.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASEMESSAGEBOX, cuiMessageBoxClassVersion);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
