// CGUIBaseTextField: label ownership, background drawing, resizing, values, copies and the stream format.
#include "Control/GUIBaseTextField.h"

#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

// Tag that Init and the default constructor set as the object's XML tag. WriteToStream writes it
// as the opening comment tag between the label and the colour, and ReadFromStream expects it there
// from version 4 on.
const uB_Char* const CGUIBaseTextField::XMLTAG_BASETEXTFIELD = "GUIBaseTextField";
// Field name of the background colour in the stream. Version 5 reads it with ReadColor; earlier
// versions read it as a hex number through SetBackgroundColor.
const uB_Char* const CGUIBaseTextField::XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR = "BackgroundColor";

namespace
{
// WriteToStream always writes this version. ReadStreamingHeader is given it as the newest layout
// ReadFromStream understands.
const uB_UInt cuiStreamVersion = 5;
// Oldest layout ReadFromStream understands. Version 2 has its own field order and is handled in a
// separate branch.
const uB_UInt cuiMinStreamVersion = 2;
// Closing comment tag written after the colour. It is only read back from version 4 on.
const uB_Char* const cpcGroupEndTag = "/GUIBaseTextField";
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copies, destruction

CGUIBaseTextField::CGUIBaseTextField() : CGUIObject(), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    // Every constructor registers the colour slot before anything else, because SetBackgroundColor
    // and CopyAttributes both write to INDEX_BACKGROUNDCOLOR. The default constructor creates no
    // label, so m_pkText stays null until ReadFromStream, SetLabel or SetText supplies one. Each
    // user of m_pkText checks for null.
    AddColorProperty(INDEX_BACKGROUNDCOLOR, false, 0, DUMMY_PROPERTY);
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

// The label is built by Init from the plain string. bMultiLine reaches CGUIText negated, so
// CGUIText receives true for a single-line field.
CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                     const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kText,
                                     const uB_Bool& bMultiLine, const uB_UInt& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    AddColorProperty(INDEX_BACKGROUNDCOLOR, false, 0, DUMMY_PROPERTY);
    // Init runs before SetBackgroundColor, so the label already exists when the colour is set.
    Init(kText, bMultiLine);
    SetBackgroundColor(uiBackgroundColor);
}

// Same as the string form, except that the label takes its text from a resource ID.
CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                     const uB_Value& vWidth, const uB_Value& vHeight, const TextResource_t& eTextID,
                                     const uB_Bool& bMultiLine, const uB_UInt& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    AddColorProperty(INDEX_BACKGROUNDCOLOR, false, 0, DUMMY_PROPERTY);
    Init(eTextID, bMultiLine);
    SetBackgroundColor(uiBackgroundColor);
}

// The rectangle's forms are the same fields by corner and size.
CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                                     const uB_Bool& bMultiLine, const uB_UInt& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText,
                        bMultiLine, uiBackgroundColor, eID)
{
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                     const TextResource_t& eTextID, const uB_Bool& bMultiLine,
                                     const uB_UInt& uiBackgroundColor, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID,
                        bMultiLine, uiBackgroundColor, eID)
{
}

// The base copy takes the geometry. The label is never shared: m_pkText starts null, so
// CopyAttributes clones the source label and this field owns its own CGUIText.
CGUIBaseTextField::CGUIBaseTextField(const CGUIBaseTextField& kSource)
    : CGUIObject(kSource), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    AddColorProperty(INDEX_BACKGROUNDCOLOR, false, 0, DUMMY_PROPERTY);
    CopyAttributes(kSource);
}

CGUIBaseTextField& CGUIBaseTextField::operator=(const CGUIBaseTextField& kSource)
{
    // Returns early on self-assignment, so neither the base nor the label is copied onto itself.
    if (this == &kSource)
        return *this;
    CGUIObject::operator=(kSource);
    CopyAttributes(kSource);
    return *this;
}

// The field owns its label, so destruction deletes it through DeInit.
CGUIBaseTextField::~CGUIBaseTextField() { DeInit(); }

// The field never takes focus. The new label sits at offset 0,0 inside the field, and AdoptLabel
// deletes any label already held before storing the new one.
void CGUIBaseTextField::Init(const uB_String& kText, const uB_Bool& bMultiLine)
{
    SetFocussable(false);
    AdoptLabel(new CGUIText(this, kText, 0, 0, !bMultiLine));
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

void CGUIBaseTextField::Init(const TextResource_t& eTextID, const uB_Bool& bMultiLine)
{
    SetFocussable(false);
    AdoptLabel(new CGUIText(this, eTextID, 0, 0, !bMultiLine));
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

// m_pkText is nulled after the delete, so a second DeInit, or one with no label, deletes nothing
// because delete on nullptr does nothing.
void CGUIBaseTextField::DeInit()
{
    delete m_pkText;
    m_pkText = nullptr;
}

// A source without a label leaves this field without one too. If this field already holds a label,
// it is overwritten in place and keeps its address. Otherwise the source label is cloned.
// SetContainingObject(this) then ties the label to this field whichever branch produced it.
void CGUIBaseTextField::CopyAttributes(const CGUIBaseTextField& kSource)
{
    // A copy never follows the source's property: it keeps the colour the source shows now.
    SetColorProperty(INDEX_BACKGROUNDCOLOR, kSource.GetBackgroundColor());
    if (kSource.m_pkText == nullptr)
    {
        DeInit();
        return;
    }
    if (m_pkText != nullptr)
    {
        *m_pkText = *kSource.m_pkText;
    }
    else
    {
        m_pkText = kSource.m_pkText->Clone();
        // A null Clone is treated as an allocation failure: it is logged and CGUIException is
        // thrown. m_pkText is null at that point, so the field is left without a label.
        if (m_pkText == nullptr)
        {
            GUI_LOG_ERROR("CGUIBaseTextField::CopyAttributes: Allocation error.\n");
            throw CGUIException();
        }
    }
    m_pkText->SetContainingObject(this);
}

// ---------------------------------------------------------------------------------------------
// Background and label

uB_UInt CGUIBaseTextField::GetBackgroundColor() const { return GetColorValue(INDEX_BACKGROUNDCOLOR); }

// Stores a fixed colour in the slot. GetBackgroundColor reads back whatever GetColorValue returns
// for that slot.
void CGUIBaseTextField::SetBackgroundColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_BACKGROUNDCOLOR, uiColor);
}

// Links the slot to a global property instead of a fixed value.
void CGUIBaseTextField::SetBackgroundColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_BACKGROUNDCOLOR, eProperty);
}

// Both SetLabel overloads use this. With a label present, it invalidates the area the old text
// covers so that region is redrawn, and returns true. With no label, it returns false and the
// caller creates one.
uB_Bool CGUIBaseTextField::BeginLabelChange()
{
    if (m_pkText != nullptr)
    {
        m_pkText->InvalidateArea();
        return true;
    }
    GUI_LOG_DEBUG("CGUIBaseTextField::SetLabel: Created new label with default attributes.\n");
    return false;
}

void CGUIBaseTextField::SetLabel(const TextResource_t& eTextID)
{
    // An out-of-range ID is only logged; the label is still set to it.
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
        GUI_LOG_ERROR("CGUIBaseTextField::SetLabel: The given text ID is out of range.\n");
    // A label created here is single-line, because its last argument is true, the same value Init
    // passes when bMultiLine is false.
    if (BeginLabelChange())
        m_pkText->SetTextID(eTextID);
    else
        AdoptLabel(new CGUIText(this, eTextID, 0, 0, true));
    // Invalidating again after the change covers the new text's extent. Together with the
    // invalidation in BeginLabelChange, both the old and the new areas are redrawn.
    m_pkText->InvalidateArea();
}

void CGUIBaseTextField::SetLabel(const uB_String& kText)
{
    if (BeginLabelChange())
        m_pkText->SetTextString(kText);
    else
        AdoptLabel(new CGUIText(this, kText, 0, 0, true));
    m_pkText->InvalidateArea();
}

// Takes ownership of pkText and deletes the previous label first. Passing null leaves the field
// without a label. The caller must not pass the label already held; SetText checks for that.
void CGUIBaseTextField::AdoptLabel(CGUIText* pkText)
{
    delete m_pkText;
    m_pkText = pkText;
    if (m_pkText != nullptr)
        m_pkText->SetContainingObject(this);
}

void CGUIBaseTextField::SetText(CGUIText* pkText)
{
    // Deleting the held label to store it again would leave a freed pointer behind.
    if (pkText == m_pkText)
        return;
    // The old label's area is invalidated before it is deleted, and the new label's area after it
    // is stored, so both regions are redrawn.
    if (m_pkText != nullptr)
        m_pkText->InvalidateArea();
    AdoptLabel(pkText);
    if (m_pkText != nullptr)
        m_pkText->InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Geometry, value and drawing

void CGUIBaseTextField::SetWidth(const uB_Value& vNewWidth)
{
    // The difference is taken before the base changes the width, and the label gets the same
    // delta. Example: width 100 → 80 gives vDiff = 20, so a label width of 60 becomes 40.
    const uB_Value vDiff = GetWidth() - vNewWidth;
    CGUIObject::SetWidth(vNewWidth);
    if (m_pkText != nullptr)
        m_pkText->SetTextWidth(m_pkText->GetTextWidth() - vDiff);
}

void CGUIBaseTextField::SetHeight(const uB_Value& vNewHeight)
{
    // Same delta rule as SetWidth, applied to the label's text height.
    const uB_Value vDiff = GetHeight() - vNewHeight;
    CGUIObject::SetHeight(vNewHeight);
    if (m_pkText != nullptr)
        m_pkText->SetTextHeight(m_pkText->GetTextHeight() - vDiff);
}

// The label shows the value's string form, and the whole field is invalidated. The base stores the
// value whether or not a label exists. The method always returns true.
uB_Bool CGUIBaseTextField::SetValue(const CGUIValue& rkValue)
{
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextString(rkValue.ToString());
        InvalidateArea();
    }
    CGUIObject::SetValue(rkValue);
    return true;
}

uB_Bool CGUIBaseTextField::DoDraw()
{
    const uB_UInt uiColor = GetBackgroundColor();
    // Only a colour with some opacity costs a fill.
    if (uiColor > 0x00FFFFFFu)
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(uiColor);
        rkGfx.FilledRect(GetAbsRect());
    }
    // The label is printed after the fill, so its text lies on top of the background.
    if (m_pkText != nullptr)
        m_pkText->PrintText();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Streams

void CGUIBaseTextField::ReadFromStream()
{
    // The current label is deleted before anything is read. If the header read throws, the field
    // is left without a label.
    DeInit();
    // The returned version picks one of the field orders below.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The label is held as soon as it exists, so that a stream failing later leaks nothing.
    const auto ReadLabel = [this]() {
        AdoptLabel(CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream());
    };
    // Version 2 order: label, hex colour, then the base fields. Every later version reads the base
    // fields first.
    if (uiVersion == 2)
    {
        ReadLabel();
        SetBackgroundColor(rkReader.ReadHex(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR));
        CGUIObject::ReadFromStream();
        return;
    }
    // Versions 3 and up read the base fields, then the label. Version 3 has no comment tags;
    // version 4 adds the tags around the colour.
    CGUIObject::ReadFromStream();
    ReadLabel();
    if (uiVersion >= 4)
        rkReader.DeleteCommentTag(XMLTAG_BASETEXTFIELD);
    // From version 5 the colour is read as a colour property, the form WriteToStream stores with
    // GetColorProperty.
    if (uiVersion >= 5)
        SetColorProperty(INDEX_BACKGROUNDCOLOR, rkReader.ReadColor(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR));
    else
        SetBackgroundColor(rkReader.ReadHex(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR));
    if (uiVersion >= 4)
        rkReader.DeleteCommentTag(cpcGroupEndTag);
}

// Writes the version 5 layout: header, base fields, label, opening tag, colour property, closing
// tag, footer. The base receives false, so it writes no class ID of its own.
void CGUIBaseTextField::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASETEXTFIELD, cuiStreamVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteTextToFile(m_pkText);
    rkWriter.WriteCommentTag(XMLTAG_BASETEXTFIELD);
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUNDCOLOR), XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR);
    rkWriter.WriteCommentTag(cpcGroupEndTag);
    WriteStreamingFooter(bWriteClassID);
}
