// CGUIComboBoxHeader: the layout of input field and drop button, the pass-throughs and the header's stream record.
#include "Control/GUIComboBoxHeader.h"

#include "Control/GUIEditableText.h"
#include "GUIControlClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// XML tag that both the default constructor and Init set, so every header carries it whichever
// constructor made it.
const uB_Char* const cpcHeaderTag = "GUIComboBoxHeader";
// Class version written by WriteToStream and passed to ReadStreamingHeader together with the
// minimum below.
const uB_UInt cuiHeaderClassVersion = 2;
const uB_UInt cuiHeaderMinClassVersion = 2;

// Assigns the source's child to the held one, copies it when none is held, deletes the held one
// when the source has none.
template <typename Child_t>
void CopyChild(CGUICompositeObject* pkHeader, Child_t*& rpkHeld, const Child_t* pkSource)
{
    // With no child in the source, the held child is deleted. The held pointer is cleared first,
    // so it never points at a deleted object.
    if (pkSource == nullptr)
    {
        Child_t* pkOld = rpkHeld;
        rpkHeld = nullptr;
        delete pkOld;
        return;
    }
    // An existing child is kept and takes the source's state by assignment; only when none is held
    // is a new one copy-constructed.
    if (rpkHeld != nullptr)
        *rpkHeld = *pkSource;
    else
        rpkHeld = new Child_t(*pkSource);
    // The parent is set in both branches, so the copied child belongs to this header and not to
    // the source.
    rpkHeld->SetParent(pkHeader);
}
}  // namespace

// Creates no input field or button, unlike the other constructors, which call Init.
CGUIComboBoxHeader::CGUIComboBoxHeader() : CGUICompositeObject()
{
    SetXMLTag(cpcHeaderTag);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& rkText,
                                       const uB_Value& vButtonWidth, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // Init sizes the children from GetWidth and GetHeight, so it must run after the base
    // constructor has set the rectangle.
    Init(vButtonWidth, rkText);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const uB_String& rkText, const uB_Value& vButtonWidth,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init(vButtonWidth, rkText);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(const CGUIComboBoxHeader& kSource) : CGUICompositeObject(kSource)
{
    // The base copy runs first; CopyAttributes then copies or rebuilds the two held children.
    CopyAttributes(kSource);
}

CGUIComboBoxHeader& CGUIComboBoxHeader::operator=(const CGUIComboBoxHeader& kSource)
{
    // Guards self-assignment, where CopyAttributes would assign each child to itself.
    if (this != &kSource)
        CopyAttributes(kSource);
    return *this;
}

CGUIComboBoxHeader::~CGUIComboBoxHeader()
{
    DeInit();
}

void CGUIComboBoxHeader::Init(const uB_Value& vButtonWidth, const uB_String& rkText)
{
    // The input field fills the width left of the button and the button sits right after it. For
    // example, a header 200 wide with a button width of 30 gives a field at 0 that is 170 wide and
    // a button at 170 that is 30 wide, both at full height.
    m_pEdit = new CGUIInputField(this, 0, 0, GetWidth() - vButtonWidth, GetHeight(), rkText, CGUIEdit::AC_ALL,
                                 NO_HANDLE);
    m_pButton = new CGUIButton(this, m_pEdit->GetRelXPos() + m_pEdit->GetWidth(), 0, vButtonWidth, GetHeight(),
                               uB_String(), CGUICommandPtr(), NO_HANDLE);
    SetXMLTag(cpcHeaderTag);
}

void CGUIComboBoxHeader::CopyAttributes(const CGUIComboBoxHeader& kSource)
{
    // Each child is copied by its own type, so the copy or assignment matches what the source
    // holds.
    CopyChild(this, m_pEdit, static_cast<const CGUIInputField*>(kSource.m_pEdit));
    CopyChild(this, m_pButton, static_cast<const CGUIButton*>(kSource.m_pButton));
}

void CGUIComboBoxHeader::RemoveObject(CGUIObject* pkObject)
{
    // When a held child is removed, its pointer is cleared so that the pass-throughs skip it. The
    // base class then does the actual removal.
    if (pkObject != nullptr && pkObject == m_pEdit)
        m_pEdit = nullptr;
    if (pkObject != nullptr && pkObject == m_pButton)
        m_pButton = nullptr;
    CGUICompositeObject::RemoveObject(pkObject);
}

void CGUIComboBoxHeader::SetText(const uB_String& rkTextString)
{
    if (m_pEdit != nullptr)
        m_pEdit->SetText(rkTextString);
}

uB_String CGUIComboBoxHeader::GetText() const
{
    const CGUIEditableText* pkText = GetLabel();
    // Returns an empty string when there is no label or the label has no text.
    return pkText != nullptr && pkText->GetText() != nullptr ? *pkText->GetText() : uB_String();
}

void CGUIComboBoxHeader::SetButtonWidth(const uB_Value& vWidth)
{
    // Needs both children; otherwise nothing changes.
    if (m_pEdit == nullptr || m_pButton == nullptr)
        return;
    m_pEdit->SetWidth(GetWidth() - vWidth);
    m_pButton->SetWidth(vWidth);
    // The button stays flush with the right edge. A header 200 wide with a width of 40 gives a
    // field 160 wide and a button at 160.
    m_pButton->SetRelXPos(GetWidth() - vWidth);
    InvalidateArea();
}

void CGUIComboBoxHeader::SetEditable(const uB_Bool& bEditable)
{
    if (m_pEdit == nullptr)
        return;
    // This calls CGUIObject's SetFocussable directly rather than the input field's own version.
    // Turning editing off also makes the first child, if it is a CGUIEdit, unfocusable; turning it
    // on does not restore that child's flag.
    m_pEdit->CGUIObject::SetFocussable(bEditable);
    CGUIEdit* pkEdit = m_pEdit->GetNumberOfChildren() > 0 ? dynamic_cast<CGUIEdit*>(m_pEdit->GetChild(0)) : nullptr;
    if (!bEditable && pkEdit != nullptr && pkEdit->GetFocussableFlag())
        pkEdit->SetFocussable(false);
    InvalidateArea();
}

void CGUIComboBoxHeader::SetInputFieldImages(const ImageResource_t& eStandard, const ImageResource_t& eHighlighted,
                                             const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut)
{
    if (m_pEdit != nullptr)
        m_pEdit->SetImages(eStandard, eHighlighted, eFocussed, eGrayedOut);
}

void CGUIComboBoxHeader::SetButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                                         const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                                         const ImageResource_t& eBtnFocused)
{
    if (m_pButton != nullptr)
        m_pButton->SetImages(eBtnStandard, eBtnPressed, eBtnHighlighted, eBtnGrayedOut, eBtnFocused);
}

void CGUIComboBoxHeader::SetInputFieldBorderWidths(const uB_Value& vLeftBorder, const uB_Value& vRightBorder,
                                                   const uB_Value& vTopBorder, const uB_Value& vBottomBorder)
{
    if (m_pEdit != nullptr)
        m_pEdit->SetBorderWidths(vLeftBorder, vRightBorder, vTopBorder, vBottomBorder);
}

void CGUIComboBoxHeader::SetLabel(CGUIEditableText* pkText)
{
    if (m_pEdit != nullptr)
        m_pEdit->SetLabel(pkText);
}

CGUIEditableText* CGUIComboBoxHeader::GetLabel() const
{
    return m_pEdit != nullptr ? m_pEdit->GetLabel() : nullptr;
}

void CGUIComboBoxHeader::SetSelectedTextColor(uB_UInt uiCol)
{
    if (m_pEdit != nullptr)
        m_pEdit->SetSelectedTextColor(uiCol);
}

uB_UInt CGUIComboBoxHeader::GetSelectedTextColor() const
{
    // Returns 0 when no input field is held.
    return m_pEdit != nullptr ? m_pEdit->GetSelectedTextColor() : 0u;
}

void CGUIComboBoxHeader::AddInputStartedObserver(CGUIObserver* pObserver)
{
    if (m_pEdit != nullptr)
        m_pEdit->AddInputStartedObserver(pObserver);
}

void CGUIComboBoxHeader::RemoveInputStartedObserver(CGUIObserver* pObserver)
{
    if (m_pEdit != nullptr)
        m_pEdit->RemoveInputStartedObserver(pObserver);
}

void CGUIComboBoxHeader::AddInputFinishedObserver(CGUIObserver* pObserver)
{
    if (m_pEdit != nullptr)
        m_pEdit->AddInputFinishedObserver(pObserver);
}

void CGUIComboBoxHeader::RemoveInputFinishedObserver(CGUIObserver* pObserver)
{
    if (m_pEdit != nullptr)
        m_pEdit->RemoveInputFinishedObserver(pObserver);
}

void CGUIComboBoxHeader::SetValidator(CGUIValidator* pValidator)
{
    if (m_pEdit != nullptr)
        m_pEdit->SetValidator(pValidator);
}

void CGUIComboBoxHeader::SetWidth(const uB_Value& vWidth)
{
    if (m_pEdit != nullptr && m_pButton != nullptr)
    {
        // The button keeps its width. Resizing to 250 with a 30-wide button gives a field 220 wide
        // and moves the button to 220.
        const uB_Value vButton = m_pButton->GetWidth();
        m_pEdit->SetWidth(vWidth - vButton);
        m_pButton->SetRelXPos(vWidth - vButton);
    }
    CGUICompositeObject::SetWidth(vWidth);
}

void CGUIComboBoxHeader::SetHeight(const uB_Value& vHeight)
{
    // Both children take the full height, as in Init.
    if (m_pEdit != nullptr)
        m_pEdit->SetHeight(vHeight);
    if (m_pButton != nullptr)
        m_pButton->SetHeight(vHeight);
    CGUICompositeObject::SetHeight(vHeight);
}

void CGUIComboBoxHeader::WriteToStream(uB_Bool bWriteClassID)
{
    // The class ID and version go into this header's record. The base writes its part, including
    // the children, without its own class ID.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_COMBOBOXHEADER, cuiHeaderClassVersion);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIComboBoxHeader::ReadFromStream()
{
    ReadStreamingHeader(cuiHeaderClassVersion, cuiHeaderMinClassVersion);
    // The held pointers are cleared before the base read rebuilds the children. They are then
    // rebound by position: child 0 as the input field and child 1 as the button. A missing child,
    // or one of another type, leaves the pointer null, and the pass-throughs skip it.
    m_pEdit = nullptr;
    m_pButton = nullptr;
    CGUICompositeObject::ReadFromStream();
    m_pEdit = GetNumberOfChildren() > 0 ? dynamic_cast<CGUIInputField*>(GetChild(0)) : nullptr;
    m_pButton = GetNumberOfChildren() > 1 ? dynamic_cast<CGUIButton*>(GetChild(1)) : nullptr;
}
