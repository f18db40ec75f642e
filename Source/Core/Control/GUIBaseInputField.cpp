// CGUIBaseInputField: editing start and end, validation, keys, border widths, the plain frame and the stream record.
#include "Control/GUIBaseInputField.h"

#include "Control/GUIEditableText.h"
#include "DataPoolConnector.h"
#include "GUIClipboard.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIFactoryManager.h"
#include "GUIProperties.h"
#include "GUIControlHelpers_p.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "Utils/ArabicUTFConverter.h"

namespace
{
const uB_Char* const cpcBaseInputFieldTag = "GUIBaseInputField";
// ReadStreamingHeader is given 2 as the current version and 0 as the lowest. Version 2 records
// have the composite part before the command; older ones have it after.
const uB_UInt cuiBaseInputFieldClassVersion = 2;
const uB_UInt cuiBaseInputFieldMinClassVersion = 0;
// Between the frame and the edit of a new field.
const uB_Value cvDefaultBorder = 2.0f;

// The component manager supplies the event handler, clipboard, command handler, factory and
// drawing used below.
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}
}  // namespace

CGUIBaseInputField::CGUIBaseInputField() : CGUICompositeObject()
{
    // No edit is made here; the other constructors make one through Init.
    SetFocussable(true);
    SetXMLTag(cpcBaseInputFieldTag);
}

CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& rkText,
                                       CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(rkText, eAcceptedChars);
}

CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& rkText,
                                       CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init(rkText, eAcceptedChars);
}

CGUIBaseInputField::CGUIBaseInputField(const CGUIBaseInputField& kOther) : CGUICompositeObject(kOther)
{
    CopyAttributes(kOther);
}

CGUIBaseInputField& CGUIBaseInputField::operator=(const CGUIBaseInputField& kOther)
{
    if (this == &kOther)
        return *this;
    CGUICompositeObject::operator=(kOther);
    // The command is not taken over from the source.
    m_pkActionCmd = CGUICommandPtr();
    CopyAttributes(kOther);
    return *this;
}

CGUIBaseInputField::~CGUIBaseInputField()
{
    // The edit goes with the children.
    m_pkEdit = nullptr;
    // The validator is owned by the field.
    delete m_pkValidator;
    m_pkValidator = nullptr;
    m_pkActionCmd = CGUICommandPtr();
}

void CGUIBaseInputField::Init(const uB_String& rkString, CGUIEdit::AcceptedChars_t eAcceptedChars)
{
    SetFocussable(true);
    m_pkActionCmd = CGUICommandPtr();
    // The edit is a child inset by the default border on each side: a 100 by 30 field gets an edit
    // at 2,2 that is 96 by 26.
    m_pkEdit = new CGUIEdit(this, cvDefaultBorder, cvDefaultBorder, GetWidth() - 2 * cvDefaultBorder,
                            GetHeight() - 2 * cvDefaultBorder, rkString, eAcceptedChars, NO_HANDLE);
    // Until editing starts, the edit neither takes focus nor takes clicks, so both reach the
    // field.
    MakeEditIdle();
    SetXMLTag(cpcBaseInputFieldTag);
}

void CGUIBaseInputField::CopyAttributes(const CGUIBaseInputField& kSource)
{
    if (m_pkEdit != nullptr)
    {
        CGUIEdit* pkOld = m_pkEdit;
        // The pointer is cleared before the delete, so m_pkEdit never holds the freed edit.
        m_pkEdit = nullptr;
        delete pkOld;
    }
    if (kSource.m_pkEdit == nullptr)
        return;
    // The copied edit is re-parented here and made idle. The border widths are read from the
    // source's edit and applied against this field's size.
    CGUIEdit* pkEdit = new CGUIEdit(*kSource.m_pkEdit);
    pkEdit->SetParent(this);
    m_pkEdit = pkEdit;
    MakeEditIdle();
    SetBorderWidths(kSource.GetBorderWidthLeft(), kSource.GetBorderWidthRight(), kSource.GetBorderWidthTop(),
                    kSource.GetBorderWidthBottom());
}

void CGUIBaseInputField::MakeEditIdle()
{
    m_pkEdit->SetFocussable(false);
    m_pkEdit->SetClickThrough(true);
}

void CGUIBaseInputField::RemoveObject(CGUIObject* pkObject)
{
    // This keeps m_pkEdit from pointing at an edit that is no longer a child.
    if (pkObject != nullptr && pkObject == m_pkEdit)
        m_pkEdit = nullptr;
    CGUICompositeObject::RemoveObject(pkObject);
}

// ---------------------------------------------------------------------------------------------
// What goes through the edit

CGUIEditableText* CGUIBaseInputField::GetLabel() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetLabel() : nullptr;
}

void CGUIBaseInputField::SetLabel(CGUIEditableText* pkText)
{
    if (m_pkEdit != nullptr)
        m_pkEdit->SetLabel(pkText);
}

uB_String CGUIBaseInputField::GetText() const
{
    const CGUIEditableText* pkText = GetLabel();
    if (pkText == nullptr || pkText->GetText() == nullptr)
        return uB_String();
    // Bidi text passes through ArabicUTFConverter before it is returned; a missing label or text
    // gives an empty string.
    if (pkText->IsBidi())
        return ArabicUTFConverter::GetInternTextData(*pkText->GetText(), true);
    return *pkText->GetText();
}

void CGUIBaseInputField::SetText(const uB_String& rkTextString)
{
    // Only text that differs from what GetText returns is set.
    if (m_pkEdit != nullptr && rkTextString != GetText())
        m_pkEdit->SetTextString(rkTextString);
}

uB_String CGUIBaseInputField::GetPassword() const
{
    const CGUIEditableText* pkText = GetLabel();
    return pkText != nullptr ? pkText->GetPassword() : uB_String();
}

void CGUIBaseInputField::SetPasswordMode(uB_String& kPwdStr)
{
    CGUIEditableText* pkText = GetLabel();
    if (pkText == nullptr)
        return;
    pkText->SetPasswordCharacter(kPwdStr);
    // An empty string switches password mode off; any other string turns it on with that
    // character.
    pkText->SetPasswordMode(kPwdStr.GetLength() != 0);
    InvalidateArea();
}

void CGUIBaseInputField::SetSelectedTextColor(uB_UInt uiColor)
{
    if (GetLabel() != nullptr)
        GetLabel()->SetSelectionColor(uiColor);
}

uB_UInt CGUIBaseInputField::GetSelectedTextColor() const
{
    return GetLabel() != nullptr ? GetLabel()->GetSelectionColor() : 0u;
}

void CGUIBaseInputField::SetMaxLength(uB_Int iMaxLength)
{
    if (m_pkEdit != nullptr)
        m_pkEdit->SetMaxLength(iMaxLength);
}

uB_Int CGUIBaseInputField::GetMaxLength() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetMaxLength() : 0;
}

void CGUIBaseInputField::SetAcceptedChars(CGUIEdit::AcceptedChars_t eAcceptedChars)
{
    if (m_pkEdit != nullptr)
        m_pkEdit->SetAcceptedChars(eAcceptedChars);
}

CGUIEdit::AcceptedChars_t CGUIBaseInputField::GetAcceptedChars() const
{
    // Without an edit, no characters are accepted.
    return m_pkEdit != nullptr ? m_pkEdit->GetAcceptedChars() : CGUIEdit::AC_NONE;
}

void CGUIBaseInputField::AddTextChangedObserver(CGUIObserver* pkObserver)
{
    if (m_pkEdit != nullptr)
        m_pkEdit->AddTextChangedObserver(pkObserver);
}

void CGUIBaseInputField::RemoveTextChangedObserver(CGUIObserver* pkObserver)
{
    if (m_pkEdit != nullptr)
        m_pkEdit->RemoveTextChangedObserver(pkObserver);
}

void CGUIBaseInputField::PasteText(const uB_String& rkText)
{
    if (m_pkEdit == nullptr)
        return;
    // Clipboard text comes from other programs: only what could have been typed goes in.
    uB_String kAllowed;
    const uB_UTF16* pkUnits = rkText.GetInternalUTF16();
    // The text is checked one UTF-16 unit at a time. Units below 32 are dropped, so a, tab, b
    // pastes as ab.
    for (uB_UInt i = 0; i < rkText.GetLength(); ++i)
    {
        const uB_UInt uiChar = pkUnits[i];
        if (uiChar >= 32 && m_pkEdit->IsCharAllowed(uiChar))
            kAllowed += rkText.SubString(i, 1);
    }
    // The filtered text goes in through the edit's InsertTextString.
    m_pkEdit->InsertTextString(kAllowed);
}

// ---------------------------------------------------------------------------------------------
// Border widths

void CGUIBaseInputField::SetBorderWidths(const uB_Value& vLeftBorder, const uB_Value& vRightBorder,
                                         const uB_Value& vTopBorder, const uB_Value& vBottomBorder)
{
    if (m_pkEdit == nullptr)
        return;
    // The borders are not stored: the edit's position and size stand for them. A 100-wide field
    // with left 3 and right 5 gets an edit at x 3 that is 92 wide.
    m_pkEdit->SetRelXPos(vLeftBorder);
    m_pkEdit->SetRelYPos(vTopBorder);
    m_pkEdit->SetWidth(GetWidth() - (vLeftBorder + vRightBorder));
    m_pkEdit->SetHeight(GetHeight() - (vTopBorder + vBottomBorder));
}

void CGUIBaseInputField::SetBorderWidth(const uB_Value& vBorderWidth)
{
    SetBorderWidths(vBorderWidth, vBorderWidth, vBorderWidth, vBorderWidth);
}

uB_Value CGUIBaseInputField::GetBorderWidthLeft() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetRelXPos() : 0.0f;
}

uB_Value CGUIBaseInputField::GetBorderWidthRight() const
{
    // The right border is what is left of the width: 100 - (3 + 92) = 5.
    return m_pkEdit != nullptr ? GetWidth() - (m_pkEdit->GetRelXPos() + m_pkEdit->GetWidth()) : 0.0f;
}

uB_Value CGUIBaseInputField::GetBorderWidthTop() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetRelYPos() : 0.0f;
}

uB_Value CGUIBaseInputField::GetBorderWidthBottom() const
{
    return m_pkEdit != nullptr ? GetHeight() - (m_pkEdit->GetRelYPos() + m_pkEdit->GetHeight()) : 0.0f;
}

void CGUIBaseInputField::GetBorderWidths(uB_Value& vLeft, uB_Value& vRight, uB_Value& vTop, uB_Value& vBottom) const
{
    vLeft = GetBorderWidthLeft();
    vRight = GetBorderWidthRight();
    vTop = GetBorderWidthTop();
    vBottom = GetBorderWidthBottom();
}

void CGUIBaseInputField::SetWidth(const uB_Value& vWidth)
{
    // The edit is resized before the field, while the border getters still see the old width. For
    // example, 100 wide with borders 2 and 2, set to 120, gives a 116 edit. Resizing the field
    // first would read the right border as 120 - (2 + 96) = 22 and leave the edit at 96.
    if (m_pkEdit != nullptr)
        m_pkEdit->SetWidth(vWidth - (GetBorderWidthLeft() + GetBorderWidthRight()));
    CGUIObject::SetWidth(vWidth);
}

void CGUIBaseInputField::SetHeight(const uB_Value& vHeight)
{
    // Same order as SetWidth, for the top and bottom borders.
    if (m_pkEdit != nullptr)
        m_pkEdit->SetHeight(vHeight - (GetBorderWidthTop() + GetBorderWidthBottom()));
    CGUIObject::SetHeight(vHeight);
}

// ---------------------------------------------------------------------------------------------
// Editing

void CGUIBaseInputField::SetValidator(CGUIValidator* pValidator)
{
    // The field owns the validator. Passing the one it already holds is ignored; anything else
    // deletes the old one, and null removes it.
    if (pValidator == m_pkValidator)
        return;
    delete m_pkValidator;
    m_pkValidator = pValidator;
}

void CGUIBaseInputField::Validate()
{
    if (m_pkValidator == nullptr)
        return;
    uB_String kText = GetText();
    // Valid text is left alone; invalid text is replaced by what MakeValid makes of it.
    if (m_pkValidator->IsValid(kText))
        return;
    m_pkValidator->MakeValid(kText);
    SetText(kText);
}

void CGUIBaseInputField::StartEditing()
{
    // The field is already editing when the edit holds the focus, and then nothing is repeated.
    if (m_pkEdit == nullptr || Manager().GetEventHandler().GetFocussedObject() == m_pkEdit)
        return;
    // The edit is made clickable and focussable, then takes focus with all its text selected, and
    // input-started observers get the text.
    m_pkEdit->SetClickThrough(false);
    m_pkEdit->SetFocussable(true);
    m_pkEdit->RequestFocus();
    if (m_pkEdit->GetLabel() != nullptr)
        m_pkEdit->GetLabel()->SelectAll();
    m_pkEdit->EnsureCursorVisible();
    m_kInputStartedSubject.NotifyObservers(CGUIValue(GetText(), CGUIValue::UB_STRING), this, 0, 0);
}

void CGUIBaseInputField::GetFocus()
{
    CGUICompositeObject::GetFocus();
    // Focus on the field itself is passed on to the edit, which starts editing.
    if (m_pkEdit == nullptr || GetLabel() == nullptr || Manager().GetEventHandler().GetFocussedObject() == m_pkEdit)
        return;
    GetLabel()->SelectAll();
    StartEditing();
    InvalidateArea();
}

void CGUIBaseInputField::LoseFocus()
{
    CGUICompositeObject::LoseFocus();
    // When focus went to the field's own edit, as StartEditing does, editing goes on; any other
    // loss of focus ends it.
    if (m_pkEdit == nullptr || Manager().GetEventHandler().GetFocussedObject() == m_pkEdit)
        return;
    MakeEditIdle();
    if (GetLabel() != nullptr)
        GetLabel()->ResetSelection();
    // Validation runs before the observers, so input-finished and data pool observers get the
    // validated text.
    Validate();
    const uB_String kText = GetText();
    m_kInputFinishedSubject.NotifyObservers(CGUIValue(kText, CGUIValue::UB_STRING), this, 0, 0);
    if (DataPoolConnectorExists())
        GetDataPoolConnector()->NotifyObservers(CGUIValue(kText, CGUIValue::UB_STRING), this, 0, 0);
    InvalidateArea();
}

uB_Bool CGUIBaseInputField::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt&)
{
    switch (eKeyIdentifier)
    {
    case GK_ACTION:
        // Without an action command the key returns false; with one, the command runs and the key
        // returns true.
        if (!m_pkActionCmd)
            return false;
        Manager().GetCommandHandler().Execute(m_pkActionCmd);
        return true;
    case GK_DELETE:
        // Delete returns true whenever an edit exists, and nothing else is done here.
        return m_pkEdit != nullptr;
    case GK_SELECT_ALL:
        if (GetLabel() != nullptr)
            GetLabel()->SelectAll();
        return m_pkEdit != nullptr;
    case GK_COPY:
        if (m_pkEdit == nullptr)
            return false;
        // Copy puts the selected text on the clipboard; cut, below, also deletes it from the edit.
        Manager().GetClipboard().PutString(m_pkEdit->GetSelectedTextString());
        return true;
    case GK_PASTE:
        if (m_pkEdit == nullptr)
            return false;
        // Paste goes through PasteText's filter.
        PasteText(Manager().GetClipboard().GetString());
        return true;
    case GK_CUT:
        if (m_pkEdit == nullptr)
            return false;
        Manager().GetClipboard().PutString(m_pkEdit->DeleteSelectedTextString());
        return true;
    default:
        break;
    }
    // Printable keys start editing and go on, so that the edit types them.
    if (eKeyIdentifier >= GK_A && eKeyIdentifier <= GK_DIVIDE)
        StartEditing();
    return false;
}

uB_Bool CGUIBaseInputField::DoKeyUp(const GUIKeyIdentifier_t&, const uB_UInt&)
{
    // Key releases always return true.
    return true;
}

uB_Bool CGUIBaseInputField::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (!IsFocussable() || m_pkEdit == nullptr)
        return false;
    const CGUIRect kEdit = m_pkEdit->GetAbsRect();
    if (kEdit.GetWidth() <= 0 || kEdit.GetHeight() <= 0)
        return false;
    // The hit test is half-open: a click on x2 or y2 is outside. An empty edit rectangle never
    // starts editing.
    if (vAbsX < kEdit.GetX1() || vAbsX >= kEdit.GetX2() || vAbsY < kEdit.GetY1() || vAbsY >= kEdit.GetY2())
        return false;
    StartEditing();
    return true;
}

uB_Bool CGUIBaseInputField::SetValue(const CGUIValue& rkValue)
{
    if (GetLabel() != nullptr)
    {
        // The value's text replaces the label's and the data pool is told; no input observers are
        // notified.
        GetLabel()->SetTextString(rkValue.ToString());
        InvalidateArea();
    }
    if (DataPoolConnectorExists())
        GetDataPoolConnector()->NotifyObservers(rkValue, this, 0, 0);
    return true;
}

uB_Bool CGUIBaseInputField::DoDraw()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const CGUIProperties& rkProps = Manager().GetProperties();
    const GlobalProperty_t eFrame =
        IsHighlighted() || IsFocussed() ? GUI_PROP_DEFAULT_HIGHLIGHT_COLOR : GUI_PROP_DEFAULT_COLOR;
    // The frame is drawn in the highlight colour when highlighted or focussed. The inner area sits
    // one pixel in and is light when grayed out.
    const GlobalProperty_t eInner = IsGrayedOut() ? GUI_PROP_DEFAULT_BG_LIGHT_COLOR : GUI_PROP_DEFAULT_FOREGROUND_COLOR;
    const auto Fill = [&](GlobalProperty_t eColor, const CGUIRect& kRect) {
        GUIControlHelpers::SetScaledForeground(rkGfx, rkProps.GetGlobalColorProperty(eColor));
        rkGfx.FilledRect(kRect);
    };
    const CGUIRect kRect = GetAbsRect();
    Fill(eFrame, kRect);
    Fill(eInner, CGUIRect(kRect.GetX1() + 1, kRect.GetY1() + 1, kRect.GetX2() - 1, kRect.GetY2() - 1));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Streams

void CGUIBaseInputField::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASEINPUTFIELD, cuiBaseInputFieldClassVersion);
    // Composite part, which includes the edit child, then the command: the order the version 2
    // branch reads.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter::GetInstance().WriteCommandToFile(m_pkActionCmd);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIBaseInputField::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiBaseInputFieldClassVersion, cuiBaseInputFieldMinClassVersion);
    // The children go first; the edit pointer must not outlive its child.
    m_pkEdit = nullptr;
    CGUIFactoryManager& rkFactory = Manager().GetFactoryManager();
    // Version 2 has the composite part first; older records have the command first.
    if (uiVersion >= 2)
    {
        CGUICompositeObject::ReadFromStream();
        m_pkActionCmd = rkFactory.LoadCommandFromStream();
    }
    else
    {
        m_pkActionCmd = rkFactory.LoadCommandFromStream();
        CGUICompositeObject::ReadFromStream();
    }
    // The edit is taken as the first child, and only when that child is a CGUIEdit.
    m_pkEdit = GetNumberOfChildren() > 0 ? dynamic_cast<CGUIEdit*>(GetChild(0)) : nullptr;
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->SetClickThrough(true);
        if (DataPoolConnectorExists())
            CGUIDataPool::GetUpdate(GetDataPoolConnector());
    }
    if (m_pkEdit == nullptr)
    {
        // A record without an edit still keeps the command it brought.
        const CGUICommandPtr pkCommand = m_pkActionCmd;
        // Init makes an empty edit accepting all characters and clears the command, hence the
        // saved copy.
        Init(uB_String(), CGUIEdit::AC_ALL);
        m_pkActionCmd = pkCommand;
    }
}
