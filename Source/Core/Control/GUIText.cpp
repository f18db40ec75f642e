// CGUIText: content, settings, colours, copies and the stream format of the text block.
#include "Control/GUIText.h"

#include "ArabicUTFConverter.h"
#include "FntWrap.h"
#include "GUIBiDiHelper.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITextTypeID.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "StringOperations.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "GUILocalisationHandler.h"
#include "GUITextResources.h"

// Holds one block of text drawn inside a parent object, taken from an own string or from a
// localised text ID, and lays it out lazily: setters request a layout that the next size, position
// or print call runs. Layout splits the text at line feeds, records hyphenation marks by position,
// and wraps each paragraph by words, marks or hard cuts. A cut block ends with an ellipsis. XPos
// and YPos place the block or a line for rotation and alignment, and PrintText draws the cached
// lines inside the clip. The text holds one font request and observes localisation and its
// alignment property.
const uB_Char* const CGUIText::XMLTAG_TEXTTYPEID = "TextTypeID";

// A backslash followed by a hyphen marks where a word may be broken; a backslash right before it
// escapes the mark, which then stays in the text.
const uB_String CGUIText::ms_ckHyphenationMark("\\-");
// Must equal the mark's length in characters; ContainsHyphenationMarks and StripMarks step over
// marks by this count.
const uB_UInt CGUIText::ms_cuiHyphMarkLength = 2;
const uB_String CGUIText::ms_ckSingleSpace(" ");
const uB_String CGUIText::ms_ckEmptyString("");
// Fields are a line's text, width and height: here an empty text of zero size.
const CGUIText::ExtendedString_t CGUIText::ms_ckEmptyExtendedString = {uB_String(), 0, 0};

// Strings appended at a hyphen break and at a cut end; their widths are measured on each use.
uB_String CGUIText::ms_kHyphen;
uB_String CGUIText::ms_kEllipsis;

namespace
{
// Records of versions 2 to 7 are read; ReadFromStream branches on the version for the colour
// format, line spacing, auto size and rotation.
const uB_UInt cuiStreamVersion = 7;
const uB_UInt cuiMinStreamVersion = 2;

// Indexed by colour slot, so the order must match the slot numbering from INDEX_COLOR_STANDARD to
// INDEX_COLOR_PRESSED, and the reader and writer both depend on it.
const uB_Char* const apcColorTags[] = {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut",
                                       "TextColorPressed"};
// Flag bits of version 4 records, in the same slot order: a set bit means the colour was stored as
// a property ID, a clear one as a hex value.
const uB_Int aiColorFlags[] = {CGUIText::TEXT_COLOR_STANDARD_IS_PROPERTY, CGUIText::TEXT_COLOR_HIGHLIGHTED_IS_PROPERTY,
                               CGUIText::TEXT_COLOR_GRAYED_OUT_IS_PROPERTY, CGUIText::TEXT_COLOR_PRESSED_IS_PROPERTY};

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
CGUILocalisationHandler& Localisation() { return Manager().GetLocalisationHandler(); }
CGUIProperties& Properties() { return Manager().GetProperties(); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copies, destruction

CGUIText::CGUIText(const CGUIObject* pkParentObject, const uB_String& kText, const uB_Value& vXPos,
                   const uB_Value& vYPos, const uB_Bool& bSingleLine)
{
    // Init runs first, setting up colours, font and box before the string is stored.
    Init(pkParentObject, vXPos, vYPos, bSingleLine);
    m_pkText = new uB_String(kText);
}

CGUIText::CGUIText(const CGUIObject* pkParentObject, const uB_String* pkText, const uB_Value& vXPos,
                   const uB_Value& vYPos, const uB_Bool& bSingleLine)
{
    Init(pkParentObject, vXPos, vYPos, bSingleLine);
    // A null pointer is a caller's fault; an empty text is the harmless reading of it.
    m_pkText = pkText != nullptr ? new uB_String(*pkText) : new uB_String();
}

CGUIText::CGUIText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const uB_Value& vXPos,
                   const uB_Value& vYPos, const uB_Bool& bSingleLine)
{
    Init(pkParentObject, vXPos, vYPos, bSingleLine);
    TextResource_t eID = eTextID;
    // An ID the handler rejects is logged and replaced by DUMMY_TEXT, which PrintText skips.
    if (!Localisation().IsValidID(eID))
    {
        GUI_LOG_ERROR(uB_String("CGUIText::CGUIText: The text ID ") + uB_String(static_cast<uB_Int>(eID)) +
                      " is out of range. Using DUMMY_TEXT instead.\n");
        eID = DUMMY_TEXT;
    }
    m_eTextID = eID;
    // One registration per ID text; the destructor removes it.
    ObserveLocalisation();
}

CGUIText::CGUIText(const CGUIText& kOther) : CGUIColorPropertyObserver(), CGUIStreamableObject(kOther)
{
    // A copy starts with its own four colour entries and the default alignment property, which
    // operator= then fills from the source.
    for (uB_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
        AddColorProperty(i, false, 0, DUMMY_PROPERTY);
    m_eTextAlignmentProperty = GUI_PROP_DEFAULT_TEXT_ALIGNMENT;
    // The copy enters the source's mode first: an ID text starts with the observer already
    // registered, so that SetTextID in operator= does not register again. An own-string text
    // starts with an empty string, which SetTextString overwrites.
    if (kOther.IsTextID())
    {
        m_eTextID = DUMMY_TEXT;
        ObserveLocalisation();
    }
    else
    {
        m_pkText = new uB_String();
    }
    *this = kOther;
}

CGUIText& CGUIText::operator=(const CGUIText& kOther)
{
    if (this == &kOther)
        return *this;
    // The copy has no parent, so PrintText and InvalidateArea do nothing for it.
    m_pkParentObject = nullptr;
    for (uB_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        SetColorProperty(i, 0u);
        SetColorProperty(i, kOther.GetColorProperty(i));
    }
    m_vLineHeight = kOther.m_vLineHeight;
    m_vTextHeight = kOther.m_vTextHeight;
    m_vTextWidth = kOther.m_vTextWidth;
    m_bSingleLine = kOther.m_bSingleLine;
    m_vLineSpacing = kOther.m_vLineSpacing;
    m_vRequiredOrgTextWidth = kOther.m_vRequiredOrgTextWidth;
    m_vRequiredOrgTextHeight = kOther.m_vRequiredOrgTextHeight;
    m_bTextIsBiDi = kOther.m_bTextIsBiDi;
    m_vRelXPos = kOther.m_vRelXPos;
    m_vRelYPos = kOther.m_vRelYPos;
    // The alignment property is observed only in H_PROPERTY mode; the copy follows its source.
    StopObservingAlignment();
    m_eTextAlignmentProperty = kOther.m_eTextAlignmentProperty;
    m_eVerAligned = kOther.m_eVerAligned;
    SetAlignedHorizontal(kOther.m_eHorAligned);
    m_vXAdjustment = kOther.m_vXAdjustment;
    m_vYAdjustment = kOther.m_vYAdjustment;
    m_bUseEllipsis = kOther.m_bUseEllipsis;
    // The old font request is given back before the font changes, so each text holds at most one
    // request, for its current font.
    ReleaseFont();
    m_eFont = kOther.m_eFont;
    HoldFont();
    m_fFontSpacing = kOther.m_fFontSpacing;
    m_bTextCut = kOther.m_bTextCut;
    m_vRequiredTextWidth = kOther.m_vRequiredTextWidth;
    m_vRequiredTextHeight = kOther.m_vRequiredTextHeight;
    m_bAutoSize = kOther.m_bAutoSize;
    m_eRotation = kOther.m_eRotation;
    m_kXMLTag = kOther.m_kXMLTag;
    // The source's special clip rect is not copied; the copy clips to its own text box.
    m_kSpecificClipRect = CGUIRect();
    if (kOther.IsTextID())
    {
        SetTextID(kOther.m_eTextID);
    }
    else
    {
        // A single-line own string has lost its marks to the layout: the copy takes them back,
        // so that it breaks and writes as its source.
        uB_String kText;
        kOther.RestoreHyphenationMarks(kText);
        SetTextString(kText);
    }
    // The line cache is not copied: the next layout rebuilds it.
    m_kListStringsExtended.clear();
    // Forces the next size or print call to lay the copy out with its own settings.
    m_bAdaptText = true;
    return *this;
}

CGUIText* CGUIText::Clone() const { return new CGUIText(*this); }

CGUIText::~CGUIText()
{
    // An ID text is registered with the localisation handler and leaves it here.
    if (IsTextID())
        StopObservingLocalisation();
    delete m_pkText;
    m_pkText = nullptr;
    m_pkParentObject = nullptr;
    m_kListStringsExtended.clear();
    ReleaseFont();
}

// Shared by the constructors: takes the global default font, colour and font spacing. With a
// parent, the box is what is left of the parent from the text's position: a 200 by 40 parent with
// the text at (10, 5) gives a 190 by 35 box. Without a parent no font is requested here.
void CGUIText::Init(const CGUIObject* pkParentObject, const uB_Value& vXPos, const uB_Value& vYPos,
                    const uB_Bool& bSingleLine)
{
    SetXMLTag("StandardText");
    m_pkParentObject = pkParentObject;
    CGUIProperties& rkProperties = Properties();
    m_eFont = static_cast<FontResource_t>(rkProperties.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT));
    for (uB_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
        AddColorProperty(i, false, 0, DUMMY_PROPERTY);
    m_eTextAlignmentProperty = GUI_PROP_DEFAULT_TEXT_ALIGNMENT;
    const uB_UInt uiColor = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR);
    SetTextColor(uiColor, uiColor, uiColor, uiColor);
    m_fFontSpacing = rkProperties.GetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING);
    m_bSingleLine = bSingleLine;
    m_vRelXPos = vXPos;
    m_vRelYPos = vYPos;
    if (pkParentObject != nullptr)
    {
        m_vTextWidth = pkParentObject->GetWidth() - vXPos;
        m_vTextHeight = pkParentObject->GetHeight() - vYPos;
        HoldFont();
    }
}

// ---------------------------------------------------------------------------------------------
// Font requests and observation

void CGUIText::HoldFont()
{
    // The dummy font has nothing to load and is never counted.
    if (m_bFontRequested || m_eFont == DUMMY_FONT)
        return;
    Manager().GetResourceManager().RequestFontResource(m_eFont);
    m_bFontRequested = true;
}

void CGUIText::ReleaseFont()
{
    if (!m_bFontRequested)
        return;
    // The flag is cleared first. FreeFontResource is given the current font, so callers release
    // before they change m_eFont.
    m_bFontRequested = false;
    Manager().GetResourceManager().FreeFontResource(m_eFont);
}

// Not guarded: each call adds the text again, so it is called only where a text enters ID mode.
void CGUIText::ObserveLocalisation() { Localisation().AddObserver(this); }

void CGUIText::StopObservingLocalisation()
{
    // At shut-down the handler may be gone already; it told its observers nothing then.
    if (Manager().HasLocalisationHandler())
        Localisation().RemoveObserver(this);
}

void CGUIText::ObserveAlignment()
{
    if (m_bObservingAlignment || m_eTextAlignmentProperty == DUMMY_PROPERTY)
        return;
    // Registers for the alignment property; its changes reach OnNotification, which requests a
    // layout.
    Properties().AddObserver(m_eTextAlignmentProperty, this);
    m_bObservingAlignment = true;
}

void CGUIText::StopObservingAlignment()
{
    if (!m_bObservingAlignment)
        return;
    // The flag is cleared even when the registration is kept for a colour entry below.
    m_bObservingAlignment = false;
    // A colour entry bound to the same property still needs its notifications.
    for (uB_UInt i = 0; i < GetNOFColorProperties(); ++i)
    {
        const ColorValue_t kValue = GetColorProperty(i);
        if (kValue.eType == CT_PROPERTY && kValue.iProperty == m_eTextAlignmentProperty)
            return;
    }
    Properties().RemoveObserver(m_eTextAlignmentProperty, this);
}

void CGUIText::OnNotification()
{
    CGUIColorPropertyObserver::OnNotification();
    if (IsTextID())
    {
        // Drops a stale local copy and reads (and shapes) the text of the current language.
        const TextResource_t eID = m_eTextID;
        // SetTextID with an unchanged ID changes nothing before its BiDi step, so the detour
        // through DUMMY_TEXT forces the second call to drop the copy and request a layout.
        SetTextID(DUMMY_TEXT);
        SetTextID(eID);
    }
    if (m_eTextAlignmentProperty != DUMMY_PROPERTY)
        MarkLayout();
    // The parent is held as const; it is cast only to request a redraw of its area.
    if (m_pkParentObject != nullptr)
        const_cast<CGUIObject*>(m_pkParentObject)->InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Content

const uB_String* CGUIText::GetText() const
{
    // Without a local copy the handler's string is returned, which may be null. m_pkText serves
    // own strings and the local copies of ID texts.
    if (IsTextID() && !m_bTextIDLocalCopy)
        return Localisation().GetText(m_eTextID);
    return m_pkText;
}

// TEXT_START_TAG in m_eTextID means an own string; any other value, DUMMY_TEXT included, means ID
// mode.
uB_Bool CGUIText::IsTextID() const { return m_eTextID != TEXT_START_TAG; }

void CGUIText::SetTextString(const uB_String* pkText)
{
    // A null pointer leaves the text unchanged.
    if (pkText != nullptr)
        SetTextString(*pkText);
}

void CGUIText::SetTextString(const uB_String& kText)
{
    // The caller may pass this text's own string.
    const uB_String kNew(kText);
    if (IsTextID())
    {
        // Leaving ID mode: the local-copy flag is cleared, and m_pkText, which may hold that copy,
        // is overwritten below.
        m_eTextID = TEXT_START_TAG;
        m_bTextIDLocalCopy = false;
        StopObservingLocalisation();
    }
    // Recorded marks belong to the text that is replaced.
    DiscardHyphens();
    uB_String kStored(kNew);
    // With BiDi active the stored string is the shaped one. m_bTextIsBiDi is set when shaping
    // changed the text or CGUIBiDiHelper::IsBiDi reports the source.
    if (CGUIBiDiHelper::IsActive())
    {
        uB_Bool bConverted = false;
        kStored = ArabicUTFConverter::ConvertArabic(kNew, bConverted);
        m_bTextIsBiDi = bConverted || CGUIBiDiHelper::IsBiDi(kNew);
    }
    if (m_pkText != nullptr)
        *m_pkText = kStored;
    else
        m_pkText = new uB_String(kStored);
    MarkLayout();
}

void CGUIText::SetTextID(const TextResource_t& eTextID)
{
    TextResource_t eID = eTextID;
    CGUILocalisationHandler& rkHandler = Localisation();
    if (!rkHandler.IsValidID(eID))
    {
        GUI_LOG_WARNING(uB_String("CGUIText::SetTextID: Text ID ") + uB_String(static_cast<uB_Int>(eID)) +
                        " is not a valid ID. \n");
        // An invalid ID is only logged and kept. TEXT_START_TAG is the exception: it would mean an
        // own string, so it becomes DUMMY_TEXT.
        if (eID == TEXT_START_TAG)
            eID = DUMMY_TEXT;
    }
    // Coming from an own string, the string is freed because the text now comes from the handler,
    // and localisation is observed.
    if (!IsTextID())
    {
        delete m_pkText;
        m_pkText = nullptr;
        m_bTextIDLocalCopy = false;
        m_eTextID = eID;
        ObserveLocalisation();
        DiscardHyphens();
        MarkLayout();
    }
    else if (eID != m_eTextID)
    {
        if (m_bTextIDLocalCopy)
        {
            delete m_pkText;
            m_pkText = nullptr;
        }
        m_bTextIDLocalCopy = false;
        m_eTextID = eID;
        DiscardHyphens();
        MarkLayout();
    }
    // BiDi text is shaped into a local copy, which GetText returns instead of the handler's
    // string. A text not found to be BiDi keeps its current source.
    if (m_eTextID != DUMMY_TEXT && CGUIBiDiHelper::IsActive())
    {
        const uB_String* pkLocalised = rkHandler.GetText(m_eTextID);
        const uB_String kSource = pkLocalised != nullptr ? *pkLocalised : uB_String();
        uB_Bool bConverted = false;
        const uB_String kShaped = ArabicUTFConverter::ConvertArabic(kSource, bConverted);
        m_bTextIsBiDi = bConverted || CGUIBiDiHelper::IsBiDi(kSource);
        if (m_bTextIsBiDi)
        {
            delete m_pkText;
            m_pkText = new uB_String(kShaped);
            m_bTextIDLocalCopy = true;
            MarkLayout();
        }
    }
}

// Gives an ID text its own copy of the current localised string, which AdaptText may strip of
// marks. A null answer gives an empty copy, and the copy is made before the old string is deleted.
void CGUIText::CreateLocalTextCopy()
{
    if (!IsTextID() || m_bTextIDLocalCopy)
        return;
    const uB_String* pkLocalised = Localisation().GetText(m_eTextID);
    uB_String* pkCopy = new uB_String(pkLocalised != nullptr ? *pkLocalised : uB_String());
    delete m_pkText;
    m_pkText = pkCopy;
    m_bTextIDLocalCopy = true;
}

// ---------------------------------------------------------------------------------------------
// Geometry and settings

uB_Value CGUIText::GetTextHeight() const { return m_vTextHeight; }

uB_Value CGUIText::GetTextWidth() const { return m_vTextWidth; }

void CGUIText::SetRelXPos(const uB_Value& vXPos) { m_vRelXPos = vXPos; }

uB_Value CGUIText::GetRelXPos() const { return m_vRelXPos; }

void CGUIText::SetRelYPos(const uB_Value& vYPos) { m_vRelYPos = vYPos; }

uB_Value CGUIText::GetRelYPos() const { return m_vRelYPos; }

void CGUIText::SetTextWidth(const uB_Value& vWidth)
{
    // With auto size and a parent the argument is ignored: the width is what the parent leaves
    // right of the text's x position, and a layout is requested every time.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        MarkLayout();
    }
    else if (vWidth != m_vTextWidth)
    {
        m_vTextWidth = vWidth;
        MarkLayout();
    }
}

void CGUIText::SetTextHeight(const uB_Value& vHeight)
{
    // Same rule as for the width, using the parent's height and the y position.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
        MarkLayout();
    }
    else if (vHeight != m_vTextHeight)
    {
        m_vTextHeight = vHeight;
        // A single line does not depend on the height of its box.
        if (!m_bSingleLine)
            MarkLayout();
    }
}

void CGUIText::SetRelRect(const CGUIRect& kRect)
{
    // Positions are set before sizes, because an auto-sized width and height are derived from the
    // new position.
    if (kRect.GetX1() != GetRelXPos())
        SetRelXPos(kRect.GetX1());
    if (kRect.GetY1() != GetRelYPos())
        SetRelYPos(kRect.GetY1());
    if (kRect.GetWidth() != GetTextWidth())
        SetTextWidth(kRect.GetWidth());
    if (kRect.GetHeight() != GetTextHeight())
        SetTextHeight(kRect.GetHeight());
}

void CGUIText::SetAutoSize(const uB_Bool& bAutoSize)
{
    if (bAutoSize == m_bAutoSize)
        return;
    m_bAutoSize = bAutoSize;
    MarkLayout();
}

void CGUIText::SetFont(const FontResource_t& eFont)
{
    const FontResource_t eNew = eFont;
    // Release, change, request, in this order, keeps the text's requests with the resource manager
    // balanced.
    if (eNew == m_eFont)
        return;
    ReleaseFont();
    m_eFont = eNew;
    HoldFont();
    MarkLayout();
}

uB_UInt CGUIText::GetFontSize() const { return Manager().GetResourceManager().GetFontSize(m_eFont); }

void CGUIText::SetFontSpacing(const uB_Float& fSpacing)
{
    if (fSpacing == m_fFontSpacing)
        return;
    m_fFontSpacing = fSpacing;
    MarkLayout();
}

void CGUIText::SetLineSpacing(uB_Value vLineSpacing)
{
    if (vLineSpacing == m_vLineSpacing)
        return;
    m_vLineSpacing = vLineSpacing;
    MarkLayout();
}

uB_Value CGUIText::GetLineSpacing() const { return m_vLineSpacing; }

void CGUIText::SetTextSingleLine(const uB_Bool& bSingleLine)
{
    if (bSingleLine == m_bSingleLine)
        return;
    m_bSingleLine = bSingleLine;
    // Going to multiple lines drops an ID text's local copy, which single-line layout may have
    // stripped of its marks; GetText then reads from the handler again.
    if (!bSingleLine && m_bTextIDLocalCopy)
    {
        // The text follows the localised text again.
        delete m_pkText;
        m_pkText = nullptr;
        m_bTextIDLocalCopy = false;
    }
    MarkLayout();
}

void CGUIText::SetRotation(CGUICommonEnums::Rotation_t eRotation)
{
    if (eRotation == m_eRotation)
        return;
    m_eRotation = eRotation;
    MarkLayout();
}

void CGUIText::SetAligned(const VerAligned_t& eVer, const HorAligned_t& eHor)
{
    SetAlignedHorizontal(eHor);
    SetAlignedVertical(eVer);
}

void CGUIText::SetAlignedHorizontal(const HorAligned_t& eHor)
{
    m_eHorAligned = eHor;
    // Only H_PROPERTY follows the alignment property; any other value stops observing it.
    if (eHor == H_PROPERTY)
        ObserveAlignment();
    else
        StopObservingAlignment();
}

void CGUIText::SetTextAlignmentProperty(const GlobalProperty_t& eProperty)
{
    // Setting a property also switches the text to H_PROPERTY, so the new property is observed at
    // once.
    if (eProperty == m_eTextAlignmentProperty)
        return;
    StopObservingAlignment();
    m_eTextAlignmentProperty = eProperty;
    SetAlignedHorizontal(H_PROPERTY);
}

void CGUIText::SetAdjustment(const uB_Value& vX, const uB_Value& vY)
{
    // The adjustment is added after Place rounds the position, so no layout is needed.
    m_vXAdjustment = vX;
    m_vYAdjustment = vY;
}

void CGUIText::GetAdjustment(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vXAdjustment;
    vY = m_vYAdjustment;
}

// ---------------------------------------------------------------------------------------------
// Colours

void CGUIText::SetTextColor(const uB_UInt& uiStandard, const uB_UInt& uiHighlighted, const uB_UInt& uiGrayedOut,
                            const uB_UInt& uiPressed)
{
    SetTextColorStandard(uiStandard);
    SetTextColorHighlighted(uiHighlighted);
    SetTextColorGrayedOut(uiGrayedOut);
    SetTextColorPressed(uiPressed);
}

void CGUIText::SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                            const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    SetTextColorStandard(eStandard);
    SetTextColorHighlighted(eHighlighted);
    SetTextColorGrayedOut(eGrayedOut);
    SetTextColorPressed(ePressed);
}

void CGUIText::GetTextColor(uB_UInt& uiStandard, uB_UInt& uiHighlighted, uB_UInt& uiGrayedOut,
                            uB_UInt& uiPressed) const
{
    uiStandard = GetTextColorStandard();
    uiHighlighted = GetTextColorHighlighted();
    uiGrayedOut = GetTextColorGrayedOut();
    uiPressed = GetTextColorPressed();
}

void CGUIText::GetTextColor(GlobalProperty_t& eStandard, GlobalProperty_t& eHighlighted, GlobalProperty_t& eGrayedOut,
                            GlobalProperty_t& ePressed) const
{
    // Returns each entry's iProperty field, whatever type the entry has.
    eStandard = static_cast<GlobalProperty_t>(GetColorProperty(INDEX_COLOR_STANDARD).iProperty);
    eHighlighted = static_cast<GlobalProperty_t>(GetColorProperty(INDEX_COLOR_HIGHLIGHTED).iProperty);
    eGrayedOut = static_cast<GlobalProperty_t>(GetColorProperty(INDEX_COLOR_GRAYEDOUT).iProperty);
    ePressed = static_cast<GlobalProperty_t>(GetColorProperty(INDEX_COLOR_PRESSED).iProperty);
}

// Picks the colour slot from the parent's state: pressed first, then highlighted or focussed, then
// grayed out, otherwise standard. It also sets font, spacing and rotation on the wrappers. Without
// a parent nothing is set.
void CGUIText::PreparePrint()
{
    if (m_pkParentObject == nullptr)
        return;
    SetFontOnWrappers();
    uB_UInt uiIndex = INDEX_COLOR_STANDARD;
    if (m_pkParentObject->IsPressed())
        uiIndex = INDEX_COLOR_PRESSED;
    else if (m_pkParentObject->IsHighlighted() || m_pkParentObject->IsFocussed())
        uiIndex = INDEX_COLOR_HIGHLIGHTED;
    else if (m_pkParentObject->IsGrayedOut())
        uiIndex = INDEX_COLOR_GRAYEDOUT;
    Manager().GetGfxWrap().SetForegroundColor(GetColorValue(uiIndex));
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIText::WriteToStream(uB_Bool bWriteClassID)
{
    // This field order is the version 7 format and must match the newest branches of
    // ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TT_STANDARD_TEXT, cuiStreamVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    for (uB_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
        rkWriter.WriteColor(GetColorProperty(i), apcColorTags[i]);
    rkWriter.WriteFontID(m_eFont, "TextFontID");
    rkWriter.WriteFloat(m_fFontSpacing, "TextFontSpacing");
    rkWriter.WriteFloat(m_vLineSpacing, "LineSpacing");
    rkWriter.WriteBool(m_bSingleLine, "SingleLine");
    rkWriter.WriteInt(m_eVerAligned, "VerticalAlignment");
    rkWriter.WriteInt(m_eHorAligned, "HorizontalAlignment");
    rkWriter.WriteFloat(m_vRelXPos, "TextXPos");
    rkWriter.WriteFloat(m_vRelYPos, "TextYPos");
    rkWriter.WriteFloat(m_vTextWidth, "TextWidth");
    rkWriter.WriteFloat(m_vTextHeight, "TextHeight");
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteUInt(m_eRotation, "Rotation");
    // The ID is written in both modes; TEXT_START_TAG tells the reader that a Text field follows.
    rkWriter.WriteTextID(m_eTextID, "TextID");
    if (!IsTextID())
    {
        uB_String kText;
        // An own string is written with its marks put back, so a text that lost them to
        // single-line layout still breaks the same way once read.
        RestoreHyphenationMarks(kText);
        rkWriter.WriteString(kText, "Text");
    }
    WriteStreamingFooter(bWriteClassID);
}

void CGUIText::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The adjustment is not stored and starts at zero after each read.
    m_vXAdjustment = 0;
    m_vYAdjustment = 0;
    // Version 5 and later store each colour as a value or a property binding. Version 4 stores a
    // flag word choosing, per slot, a property ID or a hex value. Older records hold hex values
    // only.
    if (uiVersion >= 5)
    {
        for (uB_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
            SetColorProperty(i, rkReader.ReadColor(apcColorTags[i]));
    }
    else if (uiVersion == 4)
    {
        const uB_Int iFlags = rkReader.ReadInt("ColorPropertyFlags");
        for (uB_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
        {
            if ((iFlags & aiColorFlags[i]) != 0)
                SetColorProperty(i, rkReader.ReadPropertyID(apcColorTags[i]));
            else
                SetColorProperty(i, rkReader.ReadHex(apcColorTags[i]));
        }
    }
    else
    {
        for (uB_UInt i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
            SetColorProperty(i, rkReader.ReadHex(apcColorTags[i]));
    }
    // The font is read now but requested only after the rotation check, so a rotation error thrown
    // below leaves the held font as it was.
    const FontResource_t eFont = rkReader.ReadFontID("TextFontID");
    m_fFontSpacing = rkReader.ReadFloat("TextFontSpacing");
    if (uiVersion >= 4)
        SetLineSpacing(rkReader.ReadFloat("LineSpacing"));
    // Set directly rather than through the setters; one layout is requested at the end.
    m_bSingleLine = rkReader.ReadBool("SingleLine");
    m_eVerAligned = static_cast<VerAligned_t>(rkReader.ReadInt("VerticalAlignment"));
    m_eHorAligned = static_cast<HorAligned_t>(rkReader.ReadInt("HorizontalAlignment"));
    m_vRelXPos = rkReader.ReadFloat("TextXPos");
    m_vRelYPos = rkReader.ReadFloat("TextYPos");
    m_vTextWidth = rkReader.ReadFloat("TextWidth");
    m_vTextHeight = rkReader.ReadFloat("TextHeight");
    // Records before version 6 have no auto size, and records before version 7 no rotation; these
    // default to off and RO_0.
    m_bAutoSize = uiVersion >= 6 ? rkReader.ReadBool("AutoSize") : false;
    m_eRotation = CGUICommonEnums::RO_0;
    if (uiVersion >= 7)
    {
        const uB_UInt uiRotation = rkReader.ReadUInt("Rotation");
        // The font wrapper turns glyphs by this value: nothing else may reach it.
        if (uiRotation > CGUICommonEnums::RO_270)
        {
            GUI_LOG_ERROR(uB_String("CGUIText::ReadFromStream: Invalid rotation ") + uB_String(uiRotation) + ".\n");
            throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String("Rotation"), uB_String());
        }
        m_eRotation = static_cast<CGUICommonEnums::Rotation_t>(uiRotation);
    }
    // One request, on the font read: a second reading gives the first one back.
    ReleaseFont();
    m_eFont = eFont;
    HoldFont();
    const TextResource_t eID = rkReader.ReadTextID("TextID");
    // TEXT_START_TAG means an own string follows. A valid ID switches to ID mode, and any other ID
    // is logged and becomes DUMMY_TEXT, which prints nothing.
    if (eID == TEXT_START_TAG)
    {
        SetTextString(rkReader.ReadString("Text"));
    }
    else if (Localisation().IsValidID(eID))
    {
        SetTextID(eID);
    }
    else
    {
        GUI_LOG_ERROR(uB_String("CGUIText::ReadFromStream: Encountered invalid text ID ") +
                      uB_String(static_cast<uB_Int>(eID)) + ".\n");
        SetTextID(DUMMY_TEXT);
    }
    MarkLayout();
}

// ---------------------------------------------------------------------------------------------
// Hyphenation marks

namespace
{
// SubString(0, 0) means the whole text; these mean none.
uB_String Head(const uB_String& kText, uB_UInt uiChars) { return uiChars == 0 ? uB_String() : kText.SubString(0, uiChars); }
// Everything from uiFrom on; a start of 0 gives the whole text.
uB_String Tail(const uB_String& kText, uB_UInt uiFrom) { return kText.SubString(uiFrom); }

// A mark at the very start always counts; elsewhere, a backslash just before it escapes it.
uB_Bool IsMarkAt(const uB_String& kText, uB_UInt uiHit)
{
    return uiHit == 0 || kText.GetInternalUTF16()[uiHit - 1] != '\\';
}

// Takes the marks out of kText; with pkPositions, records each at its index in the mark-free
// text plus uiOffset. A mark after a backslash is no mark and stays.
void StripMarks(uB_String& kText, std::vector<uB_UInt>* pkPositions, uB_UInt uiOffset)
{
    // For "Ab\-cd\-ef" the mark at 2 goes, giving "Abcd\-ef", then the one at 4, giving "Abcdef"
    // with positions 2 and 4 plus uiOffset. The search restarts at the same index after a removal,
    // so back-to-back marks are all found.
    uB_UInt uiPos = 0;
    for (;;)
    {
        const uB_UInt uiHit = kText.Find(CGUIText::ms_ckHyphenationMark, uiPos);
        if (uiHit == uB_String::npos)
            return;
        if (IsMarkAt(kText, uiHit))
        {
            kText = Head(kText, uiHit) + Tail(kText, uiHit + CGUIText::ms_cuiHyphMarkLength);
            if (pkPositions != nullptr)
                pkPositions->push_back(uiOffset + uiHit);
            uiPos = uiHit;
        }
        else
        {
            // An escaped mark is stepped over by one character and stays in the text.
            uiPos = uiHit + 1;
        }
    }
}
}  // namespace

// Same detection as StripMarks, leaving the text unchanged: true at the first unescaped mark.
uB_Bool CGUIText::ContainsHyphenationMarks(const uB_String& kText) const
{
    uB_UInt uiPos = 0;
    for (;;)
    {
        const uB_UInt uiHit = kText.Find(ms_ckHyphenationMark, uiPos);
        if (uiHit == uB_String::npos)
            return false;
        if (IsMarkAt(kText, uiHit))
            return true;
        uiPos = uiHit + ms_cuiHyphMarkLength;
    }
}

// Appends to m_kHyphens; AdaptText clears the list first whenever the text still carries marks.
void CGUIText::CollectHyphenationMarks(uB_String& kText, uB_UInt uiOffset) { StripMarks(kText, &m_kHyphens, uiOffset); }

// Appends the text to kOut with the recorded marks put back. Positions are used only when the text
// has no marks of its own. "Abcdef" with positions 2 and 4 gives "Ab\-cd\-ef": each step copies up
// to the next position, then adds a mark.
void CGUIText::RestoreHyphenationMarks(uB_String& kOut) const
{
    const uB_String* pkText = GetText();
    const uB_String kText = pkText != nullptr ? *pkText : uB_String();
    if (m_kHyphens.empty() || ContainsHyphenationMarks(kText))
    {
        kOut += kText;
        return;
    }
    uB_String kRest = kText;
    uB_UInt uiPrevious = 0;
    for (const uB_UInt uiPos : m_kHyphens)
    {
        // Positions beyond the text or out of order cannot be put back.
        if (uiPos < uiPrevious || uiPos - uiPrevious > kRest.GetLength())
            break;
        kOut += Head(kRest, uiPos - uiPrevious);
        kOut += ms_ckHyphenationMark;
        kRest = Tail(kRest, uiPos - uiPrevious);
        uiPrevious = uiPos;
    }
    kOut += kRest;
}

// ---------------------------------------------------------------------------------------------
// Measuring

void CGUIText::SetFontOnWrappers() const
{
    // Measuring and drawing use the wrappers' current state, so this must run before any Measure
    // or FittingChars that should use this text's font, spacing and rotation.
    CGUIComponentManager& rkManager = Manager();
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    rkGfx.SetFont(m_eFont);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    rkManager.GetFntWrap().SetRotation(m_eRotation);
}

// Returns the width and passes the height back through vHeight, both for the font last set on the
// graphics wrapper.
uB_Value CGUIText::Measure(const uB_String& kText, uB_Value& vHeight) const
{
    uB_Value vWidth = 0;
    vHeight = 0;
    Manager().GetGfxWrap().RequiredSpace(&kText, vWidth, vHeight);
    return vWidth;
}

// Number of characters of kText that fit in vWidth, as the graphics wrapper counts them for the
// text's direction.
uB_UInt CGUIText::FittingChars(const uB_String& kText, uB_Value vWidth) const
{
    uB_UInt uiChars = 0;
    Manager().GetGfxWrap().FittingNumChars(&kText, vWidth, uiChars, m_bTextIsBiDi);
    return uiChars;
}

uB_Value CGUIText::LineBudget() const
{
    // Text turned by 90 or 270 degrees runs along the box's height, so a line is limited by the
    // height and the stack of lines by the width.
    const uB_Bool bAcross = m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270;
    return bAcross ? m_vTextHeight : m_vTextWidth;
}

uB_Value CGUIText::StackBudget() const
{
    const uB_Bool bAcross = m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270;
    return bAcross ? m_vTextWidth : m_vTextHeight;
}

// ---------------------------------------------------------------------------------------------
// Layout

void CGUIText::AdaptText()
{
    // Lazy: nothing happens until layout has been requested; the flag is cleared first.
    if (!m_bAdaptText)
        return;
    m_bAdaptText = false;
    // Auto size refreshes the box from the parent on every layout.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
    }
    m_bTextCut = false;
    const uB_String* pkText = GetText();
    uB_String kText = pkText != nullptr ? *pkText : uB_String();
    // A text that still has marks collects its positions again from scratch. One without marks
    // keeps the positions recorded earlier, which RestoreHyphenationMarks needs for a single-line
    // string that has lost its marks.
    const uB_Bool bMarks = ContainsHyphenationMarks(kText);
    if (bMarks)
        m_kHyphens.clear();
    SetFontOnWrappers();
    m_kListStringsExtended.clear();
    if (!m_bSingleLine)
    {
        uB_Value vSpaceHeight = 0;
        Measure(ms_ckSingleSpace, vSpaceHeight);
        m_vLineHeight = m_vLineSpacing * vSpaceHeight;
        uB_TListDoubleLinked<uB_String> kParagraphs = StringOperations::TokenizeString(kText, '\n');
        uB_UInt uiOffset = 0;
        uB_String kParagraph;
        // Each paragraph becomes one entry. Its marks are recorded at an offset that counts the
        // mark-free characters of the earlier paragraphs, and CreateStringList then replaces the
        // entries with wrapped lines.
        for (uB_Bool bMore = kParagraphs.GetFirst(kParagraph); bMore; bMore = kParagraphs.GetNext(kParagraph))
        {
            CollectHyphenationMarks(kParagraph, uiOffset);
            uiOffset += kParagraph.GetLength();
            m_kListStringsExtended.push_back(ExtendedString_t{kParagraph, 0, 0});
        }
        CreateStringList();
        m_vRequiredTextWidth = 0;
        for (const ExtendedString_t& rkLine : m_kListStringsExtended)
        {
            if (rkLine.m_vWidth > m_vRequiredTextWidth)
                m_vRequiredTextWidth = rkLine.m_vWidth;
        }
        const size_t tLines = m_kListStringsExtended.size();
        // The first line counts one space high, and each further line one line height: 3 lines, a
        // 16-high space and spacing 1.5 give 16 + 2 × 24 = 64.
        m_vRequiredTextHeight =
            tLines < 2 ? vSpaceHeight : vSpaceHeight + static_cast<uB_Value>(tLines - 1) * m_vLineHeight;
        return;
    }
    // Single-line layout takes the marks out of the stored string itself, so the positions are all
    // that remain of them.
    if (bMarks)
    {
        // An own string loses its marks for good (written back from the positions); a text ID
        // gets a mark-free local copy.
        CreateLocalTextCopy();
        if (m_pkText != nullptr)
        {
            CollectHyphenationMarks(*m_pkText, 0);
            kText = *m_pkText;
        }
    }
    // A single line is measured whole. When the scaled line height is zero, the unscaled height of
    // one space is used.
    m_vRequiredOrgTextWidth = Measure(kText, m_vRequiredOrgTextHeight);
    m_vLineHeight = m_vLineSpacing * m_vRequiredOrgTextHeight;
    if (m_vLineHeight == 0)
        Measure(ms_ckSingleSpace, m_vLineHeight);
    // Too long for the line: one ellipsised line is cached. Otherwise the cache stays empty, and
    // PrintText draws the whole text at the block's start.
    if (m_vRequiredOrgTextWidth > LineBudget())
    {
        const ExtendedString_t kLine = FitStringWithEllipsis(kText, false);
        m_kListStringsExtended.push_back(kLine);
        m_vRequiredTextWidth = kLine.m_vWidth;
        m_vRequiredTextHeight = kLine.m_vHeight;
    }
    else
    {
        m_vRequiredTextWidth = m_vRequiredOrgTextWidth;
        m_vRequiredTextHeight = m_vRequiredOrgTextHeight;
    }
}

void CGUIText::CreateStringList()
{
    uB_Value vBudget = StackBudget();
    const uB_Value vLineHeight = m_vLineHeight;
    // Room for fewer than two lines keeps only the first paragraph, ellipsised if too long; the
    // text counts as cut when more paragraphs existed. A 40-high box with 24-high lines needs 48,
    // so one line results. An empty list here throws CGUIException.
    if (2 * vLineHeight > vBudget)
    {
        if (m_kListStringsExtended.empty())
        {
            GUI_LOG_ERROR(uB_String("CGUIText::CreateStringList: No strings in list.\n"));
            throw CGUIException();
        }
        if (m_kListStringsExtended.size() > 1)
            m_bTextCut = true;
        const ExtendedString_t kLine = FitStringWithEllipsis(m_kListStringsExtended.front().m_kStrText, false);
        m_kListStringsExtended.assign(1, kLine);
        return;
    }
    std::vector<ExtendedString_t> kLines;
    uB_UInt uiCounter = 0;
    const size_t tParagraphs = m_kListStringsExtended.size();
    for (size_t i = 0; i < tParagraphs; ++i)
    {
        const uB_Bool bLast = i + 1 == tParagraphs;
        uB_String kRest = m_kListStringsExtended[i].m_kStrText;
        uB_Bool bTaken = false;
        do
        {
            // The budget is charged before each line, and a line is the last when less than one
            // line height is left. With 100 and lines of 24 the remainders are 76, 52, 28 and 4,
            // so the fourth line gets the ellipsis. The ellipsis is forced when later paragraphs
            // are lost.
            vBudget -= vLineHeight;
            ExtendedString_t kLine = ms_ckEmptyExtendedString;
            uB_String kRemainder;
            if (vBudget < vLineHeight)
                kLine = FitStringWithEllipsis(kRest, !bLast);
            else
                FitString(kLine, kRest, kRemainder, uiCounter);
            // A cut that takes nothing ends the paragraph: no box, however small, loops.
            if (kRest.IsEqual(kRemainder))
                break;
            kRest = kRemainder;
            kLines.push_back(kLine);
            bTaken = true;
        } while (!(vBudget < vLineHeight) && !kRest.IsEmpty());
        // The box is full: paragraphs left over make the text cut. Within the last paragraph,
        // FitStringWithEllipsis flags any cut it makes.
        if (vBudget < vLineHeight)
        {
            if (!bLast)
                m_bTextCut = true;
            break;
        }
        // A paragraph that gave no line (a blank one) stays as an empty line.
        if (!bTaken)
            kLines.push_back(m_kListStringsExtended[i]);
    }
    m_kListStringsExtended.swap(kLines);
}

void CGUIText::FitString(ExtendedString_t& kLine, const uB_String& kText, uB_String& kRest, uB_UInt& uiIndex)
{
    // An empty text gives an empty line and an empty rest, which CreateStringList takes as no
    // progress.
    if (kText.IsEmpty())
    {
        kLine = ms_ckEmptyExtendedString;
        kRest = uB_String();
        return;
    }
    SetFontOnWrappers();
    const uB_Value vBudget = LineBudget();
    const uB_UInt uiLength = kText.GetLength();
    // Measuring a long rest whole for every line would make a paragraph cost the square of its
    // length. A window from the line's side of the text, doubled until it no longer fits, decides
    // the same: what fits of the window is what fits of the text.
    uB_UInt uiWindow = 64;
    uB_UInt uiWindowStart = 0;
    uB_String kWindow;
    uB_Value vHeight = 0;
    uB_Value vWidth = 0;
    for (;;)
    {
        // For a 300-character rest the window grows 64, 128, 256; past half the length it becomes
        // all 300, which is measured whole. Left-to-right text grows the window from the start,
        // BiDi text from the end.
        if (uiWindow >= uiLength)
        {
            vWidth = Measure(kText, vHeight);
            // The whole rest fits, so it becomes the line, and the counter moves past it.
            if (vBudget >= vWidth)
            {
                kLine = ExtendedString_t{kText, vWidth, vHeight};
                kRest = uB_String();
                uiIndex += uiLength;
                return;
            }
            kWindow = kText;
            uiWindowStart = 0;
            break;
        }
        uiWindowStart = m_bTextIsBiDi ? uiLength - uiWindow : 0;
        kWindow = m_bTextIsBiDi ? Tail(kText, uiWindowStart) : Head(kText, uiWindow);
        if (Measure(kWindow, vHeight) > vBudget)
            break;
        uiWindow = uiWindow > uiLength / 2 ? uiLength : 2 * uiWindow;
    }
    // Adding the window's start makes the count refer to the whole text.
    const uB_UInt uiFit = FittingChars(kWindow, vBudget) + uiWindowStart;
    const uB_String kFitting = m_bTextIsBiDi ? Tail(kText, uiFit) : Head(kText, uiFit);
    const uB_UInt uiFitLength = kFitting.GetLength();
    const uB_UInt uiDropped = uiLength - uiFitLength;
    uB_UInt uiWordEnd = uiLength;
    uB_Bool bBroken = false;
    if (!m_bTextIsBiDi)
    {
        // The break comes after the last space within the fitting part, and that space ends the
        // line. uiWordEnd is the end of the word that crosses the edge, or the text end. If "Hello
        // wor" fits in "Hello world again", the line is "Hello ", the rest "world again", and the
        // counter moves on by 6.
        const uB_UInt uiSpace =
            uiFitLength == 0 ? uB_String::npos : kFitting.Find(ms_ckSingleSpace, uiFitLength - 1, true);
        const uB_UInt uiEnd = kText.Find(ms_ckSingleSpace, uiSpace == uB_String::npos ? 0 : uiSpace + 1);
        if (uiEnd != uB_String::npos)
            uiWordEnd = uiEnd;
        // A space only at index 0 gives no word break; the text goes on to the hyphen or hard cut.
        if (uiSpace != uB_String::npos && uiSpace > 0)
        {
            kLine.m_kStrText = Head(kText, uiSpace + 1);
            kRest = Tail(kText, uiSpace + 1);
            // The counter follows the characters taken, so that later marks keep their places.
            uiIndex += uiSpace + 1;
            bBroken = true;
        }
    }
    else
    {
        // BiDi text breaks at the first space within the fitting part; a space only at that part's
        // last character gives no break.
        const uB_UInt uiSpace = kFitting.Find(ms_ckSingleSpace);
        if (uiSpace != uB_String::npos && uiSpace + 1 != uiFitLength)
        {
            // The line keeps the end of the text and starts with the space.
            kLine.m_kStrText = Tail(kText, uiDropped + uiSpace);
            kRest = Head(kText, uiDropped + uiSpace);
            uiIndex += uiLength - (uiDropped + uiSpace);
            bBroken = true;
        }
    }
    if (!bBroken)
    {
        uB_String kPiece;
        uB_UInt uiBreak = 0;
        // No word break: left-to-right text with recorded marks tries the word up to uiWordEnd at
        // its marks; BiDi text skips this.
        if (!m_kHyphens.empty() && !m_bTextIsBiDi)
        {
            uB_String kWord = Head(kText, uiWordEnd);
            uiBreak = FitStringWithHyphen(uB_String(), kWord, uiIndex, kPiece);
        }
        // A break found puts the piece with its hyphen on the line, and the rest starts at the
        // mark's position.
        if (uiBreak > 0)
        {
            kLine.m_kStrText = kPiece;
            kRest = Tail(kText, uiBreak);
            uiIndex += uiBreak;
        }
        else
        {
            // Hard cut after the last character that fits.
            kLine.m_kStrText = kFitting;
            kRest = m_bTextIsBiDi ? Head(kText, uiFit) : Tail(kText, uiFit);
            uiIndex += uiFitLength;
        }
    }
    // The line's size is measured from its final text, hyphen included.
    kLine.m_vWidth = Measure(kLine.m_kStrText, kLine.m_vHeight);
}

uB_UInt CGUIText::FitStringWithHyphen(const uB_String& kPrefix, uB_String& kWord, uB_UInt uiIndex, uB_String& kPiece)
{
    // Returns the prefix length plus the number of word characters placed on the line. Returning
    // just the prefix length means no mark gave a fitting piece, and kPiece is cleared.
    const uB_UInt uiPrefix = kPrefix.GetLength();
    if (m_kHyphens.empty())
        return uiPrefix;
    // Marks are absolute positions, so the word ends at uiIndex plus its length; the sum is taken
    // in 64 bits so that it cannot wrap.
    const uint64_t ullWordEnd = static_cast<uint64_t>(kWord.GetLength()) + uiIndex;
    size_t t = m_kHyphens.size();
    // Marks past the word are skipped; the positions ascend, as StripMarks records them in text
    // order.
    while (t > 0 && m_kHyphens[t - 1] > ullWordEnd)
        --t;
    SetFontOnWrappers();
    // Only a break that leaves something on the line counts.
    for (; t > 0 && m_kHyphens[t - 1] > uiIndex; --t)
    {
        // The rightmost mark is tried first, giving the longest piece. With the counter at 10, the
        // word "Bundesliga" and marks at 13 and 16, "Bundes" plus hyphen is tried before "Bun"
        // plus hyphen, and 6 or 3 is returned.
        kPiece = Head(kWord, m_kHyphens[t - 1] - uiIndex) + ms_kHyphen;
        uB_Value vHeight = 0;
        if (LineBudget() >= Measure(kPrefix + kPiece, vHeight))
            return uiPrefix + kPiece.GetLength() - ms_kHyphen.GetLength();
    }
    kPiece = uB_String();
    return uiPrefix;
}

CGUIText::ExtendedString_t CGUIText::FitStringWithEllipsis(const uB_String& kText, uB_Bool bForce)
{
    if (kText.IsEmpty())
        return ms_ckEmptyExtendedString;
    SetFontOnWrappers();
    const uB_Value vBudget = LineBudget();
    // In single-line mode the width is AdaptText's measure of the whole text, which is this same
    // text; otherwise the text is measured here.
    ExtendedString_t kLine{kText, m_vRequiredOrgTextWidth, m_vRequiredOrgTextHeight};
    if (!m_bSingleLine)
        kLine.m_vWidth = Measure(kText, kLine.m_vHeight);
    // With ellipsis off the text comes back whole even when too long, and the clip hides the
    // overflow. Forcing cuts even a fitting text.
    if (!m_bUseEllipsis || (!bForce && vBudget >= kLine.m_vWidth))
        return kLine;
    m_bTextCut = true;
    uB_Value vHeight = 0;
    // Room is what the ellipsis leaves: a budget of 100 and an ellipsis 12 wide keep the
    // characters that fit in 88. The ellipsis follows them, or comes first for BiDi text.
    const uB_UInt uiFit = FittingChars(kText, vBudget - Measure(ms_kEllipsis, vHeight));
    kLine.m_kStrText = m_bTextIsBiDi ? ms_kEllipsis + Tail(kText, uiFit) : Head(kText, uiFit) + ms_kEllipsis;
    kLine.m_vWidth = Measure(kLine.m_kStrText, kLine.m_vHeight);
    return kLine;
}

// ---------------------------------------------------------------------------------------------
// Sizes

void CGUIText::GetRequiredTextSpace(uB_Value& vWidth, uB_Value& vHeight)
{
    // Runs any pending layout first, so the values match the cached lines.
    AdaptText();
    vWidth = m_vRequiredTextWidth;
    vHeight = m_vRequiredTextHeight;
}

// The unwrapped size of the whole text without its marks, measured now with this text's font
// instead of being taken from the layout.
void CGUIText::GetRequiredOrgTextSpace(uB_Value& vWidth, uB_Value& vHeight)
{
    AdaptText();
    const uB_String* pkText = GetText();
    if (pkText != nullptr)
    {
        uB_String kText = *pkText;
        StripMarks(kText, nullptr, 0);
        SetFontOnWrappers();
        m_vRequiredOrgTextWidth = Measure(kText, m_vRequiredOrgTextHeight);
    }
    vWidth = m_vRequiredOrgTextWidth;
    vHeight = m_vRequiredOrgTextHeight;
}

uB_Value CGUIText::GetRequiredTextHeightForWidth(uB_Value vWidth)
{
    const uB_Value vOldWidth = GetTextWidth();
    const uB_Value vOldHeight = GetTextHeight();
    // Lays the text out at the given width (0 keeps the current one) with no height limit and
    // reads the needed height. Both sizes are then restored, and layout is requested again. With
    // auto size and a parent, SetTextWidth ignores the argument.
    SetTextWidth(vWidth == 0 ? vOldWidth : vWidth);
    SetTextHeight(std::numeric_limits<uB_Value>::max());
    MarkLayout();
    uB_Value vRequiredWidth = 0;
    uB_Value vRequiredHeight = 0;
    GetRequiredTextSpace(vRequiredWidth, vRequiredHeight);
    SetTextWidth(vOldWidth);
    SetTextHeight(vOldHeight);
    MarkLayout();
    return vRequiredHeight;
}

void CGUIText::FitHeightToContainedText()
{
    // The height is lifted first so that no line is cut, and multi-line mode is set before the
    // layout that measures it.
    SetTextHeight(std::numeric_limits<uB_Value>::max());
    SetTextSingleLine(false);
    uB_Value vWidth = 0;
    uB_Value vHeight = 0;
    GetRequiredTextSpace(vWidth, vHeight);
    SetTextHeight(vHeight);
}

uB_UInt CGUIText::GetNumberOfLines()
{
    // A single line reports 1 without layout, even when the cache is empty.
    if (m_bSingleLine)
        return 1;
    AdaptText();
    return static_cast<uB_UInt>(m_kListStringsExtended.size());
}

uB_Bool CGUIText::IsTextCut()
{
    AdaptText();
    return m_bTextCut;
}

// ---------------------------------------------------------------------------------------------
// Positions

CGUIText::HorAligned_t CGUIText::ResolvedHorAlignment() const
{
    // A bound property gives the alignment as a global integer. BiDi text keeps centring and
    // otherwise aligns right, so left becomes right. H_PROPERTY with no property is placed as
    // H_LEFT in XPos.
    if (m_eHorAligned == H_PROPERTY && m_eTextAlignmentProperty != DUMMY_PROPERTY)
        return static_cast<HorAligned_t>(Properties().GetGlobalIntegerProperty(m_eTextAlignmentProperty));
    if (m_bTextIsBiDi)
        return m_eHorAligned == H_CENTERED ? H_CENTERED : H_RIGHT;
    return m_eHorAligned;
}

namespace
{
uB_Value Place(uB_Value vValue, uB_Value vAdjustment, uB_Value vOffset)
{
    // Rounds up the position plus the wrapper's adjustment for this alignment, then adds the
    // text's own adjustment: 10.2 with 0.5 gives 11, and adding 3 gives 14.
    return std::ceil(vValue + vAdjustment) + vOffset;
}
}  // namespace

uB_Value CGUIText::XPos(uB_Value vW, uB_Value vH)
{
    const HorAligned_t eAlign = ResolvedHorAlignment();
    const uB_Value vBX = (m_pkParentObject != nullptr ? m_pkParentObject->GetAbsXPos() : 0) + m_vRelXPos;
    const uB_Value vTW = m_vTextWidth;
    uB_Value v = 0;
    switch (eAlign)
    {
    case H_LEFT:
    case H_PROPERTY:
    {
        // The tables are indexed by rotation, RO_0 to RO_270. Turned text starts at the far edge
        // of its span: RO_90 adds the height and RO_180 the width. Any other rotation gives 0.
        const uB_Value av[] = {vBX, vBX + vH, vBX + vW, vBX};
        v = m_eRotation <= CGUICommonEnums::RO_270 ? av[m_eRotation] : 0;
        break;
    }
    case H_CENTERED:
    {
        // Centred with RO_0, a 200-wide box and a 120-wide text start 40 in from the box's x.
        const uB_Value av[] = {vBX + (vTW - vW) * 0.5f, vBX + vTW - (vTW - vH) * 0.5f, vBX + vTW - (vTW - vW) * 0.5f,
                               vBX + (vTW - vH) * 0.5f};
        v = m_eRotation <= CGUICommonEnums::RO_270 ? av[m_eRotation] : 0;
        break;
    }
    case H_RIGHT:
    {
        // Right-aligned with RO_0, the same sizes start 80 in.
        const uB_Value av[] = {vBX + vTW - vW, vBX + vTW, vBX + vTW, vBX + vTW - vH};
        v = m_eRotation <= CGUICommonEnums::RO_270 ? av[m_eRotation] : 0;
        break;
    }
    default:
        break;
    }
    return Place(v, Manager().GetGfxWrap().GetTextXPosAdjustment(eAlign), m_vXAdjustment);
}

uB_Value CGUIText::YPos(uB_Value vW, uB_Value vH, uB_Bool bBlock)
{
    const uB_Value vBY = (m_pkParentObject != nullptr ? m_pkParentObject->GetAbsYPos() : 0) + m_vRelYPos;
    const uB_Value vTH = m_vTextHeight;
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    uB_Value v = 0;
    const uB_Bool bRotation = m_eRotation <= CGUICommonEnums::RO_270;
    switch (m_eVerAligned)
    {
    case V_TOP:
    {
        const uB_Value av[] = {vBY, vBY, vBY + vH, vBY + vW};
        v = bRotation ? av[m_eRotation] : 0;
        break;
    }
    case V_CENTERED:
    {
        // The block is centred on its glyphs: the internal leading above them does not count.
        uB_Value vIL = 0;
        if (bBlock)
        {
            SetFontOnWrappers();
            vIL = static_cast<uB_Value>(rkGfx.GetInternalLeading());
        }
        // With RO_0, a 40-high box, a 20-high block and a leading of 4 give vBY + (40 - 16) × 0.5
        // - 4 = vBY + 8. Single lines use a leading of 0.
        const uB_Value av[] = {vBY + (vTH - (vH - vIL)) * 0.5f - vIL, vBY + (vTH - vW) * 0.5f,
                               vBY + vTH - ((vTH - (vH - vIL)) * 0.5f - vIL), vBY + (vTH - vW) * 0.5f + vW};
        v = bRotation ? av[m_eRotation] : 0;
        break;
    }
    case V_BOTTOM:
    {
        const uB_Value av[] = {vBY + vTH - vH, vBY + vTH - vW, vBY + vTH, vBY + vTH};
        v = bRotation ? av[m_eRotation] : 0;
        break;
    }
    default:
        break;
    }
    return Place(v, rkGfx.GetTextYPosAdjustment(m_eVerAligned), m_vYAdjustment);
}

uB_Value CGUIText::GetHorStartAbsXPos()
{
    uB_Value vW = 0;
    uB_Value vH = 0;
    GetRequiredTextSpace(vW, vH);
    // An empty block has zero height; the line height is used instead, so empty text still gets a
    // position.
    return XPos(vW, vH == 0 ? m_vLineHeight : vH);
}

uB_Value CGUIText::GetVerStartAbsYPos()
{
    uB_Value vW = 0;
    uB_Value vH = 0;
    GetRequiredTextSpace(vW, vH);
    return YPos(vW, vH == 0 ? m_vLineHeight : vH, true);
}

uB_Value CGUIText::GetPrintLineAbsXPos(const uB_Value& vWidth, const uB_Value& vHeight) { return XPos(vWidth, vHeight); }

uB_Value CGUIText::GetPrintLineAbsYPos(const uB_Value& vWidth, const uB_Value& vHeight)
{
    return YPos(vWidth, vHeight, false);
}

uB_Value CGUIText::GetPrintLineAbsXPos(uB_UInt uiLine)
{
    AdaptText();
    // A line outside the cache, as with a single line that fits, is placed by the whole block's
    // size.
    if (uiLine < m_kListStringsExtended.size())
        return GetPrintLineAbsXPos(m_kListStringsExtended[uiLine].m_vWidth, m_kListStringsExtended[uiLine].m_vHeight);
    return GetPrintLineAbsXPos();
}

uB_Value CGUIText::GetPrintLineAbsYPos(uB_UInt uiLine)
{
    AdaptText();
    if (uiLine < m_kListStringsExtended.size())
        return GetPrintLineAbsYPos(m_kListStringsExtended[uiLine].m_vWidth, m_kListStringsExtended[uiLine].m_vHeight);
    return GetPrintLineAbsYPos();
}

uB_Value CGUIText::GetPrintLineAbsXPos()
{
    uB_Value vW = 0;
    uB_Value vH = 0;
    GetRequiredTextSpace(vW, vH);
    return GetPrintLineAbsXPos(vW, vH);
}

uB_Value CGUIText::GetPrintLineAbsYPos()
{
    uB_Value vW = 0;
    uB_Value vH = 0;
    GetRequiredTextSpace(vW, vH);
    return GetPrintLineAbsYPos(vW, vH);
}

// ---------------------------------------------------------------------------------------------
// Drawing and invalidation

uB_Bool CGUIText::PrepareClipRect()
{
    // Needs a parent; PrintText checks for one. The special clip rect is relative to the parent
    // and is used when it has area; otherwise the text box is the clip.
    const uB_Value vAbsX = m_pkParentObject->GetAbsXPos();
    const uB_Value vAbsY = m_pkParentObject->GetAbsYPos();
    CGUIRect kClip;
    if (m_kSpecificClipRect.GetWidth() > 0 && m_kSpecificClipRect.GetHeight() > 0)
    {
        kClip = m_kSpecificClipRect;
        kClip.Move(vAbsX, vAbsY);
    }
    else
    {
        kClip = CGUIRect(vAbsX + m_vRelXPos, vAbsY + m_vRelYPos, vAbsX + m_vRelXPos + m_vTextWidth,
                         vAbsY + m_vRelYPos + m_vTextHeight);
    }
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    CGUIRect kCurrent;
    rkGfx.GetCliprect(kCurrent);
    // Clipped to the clip already in force. No overlap means nothing to draw, and the clip is then
    // left untouched.
    kClip.InterSect(kCurrent);
    if (!kClip.IsComprehensive())
        return false;
    rkGfx.SetCliprect(kClip);
    return true;
}

void CGUIText::PrintText()
{
    // No parent or DUMMY_TEXT: nothing is drawn.
    if (m_pkParentObject == nullptr || m_eTextID == DUMMY_TEXT)
        return;
    // PreparePrint sets the colour and font state before AdaptText, whose measuring uses the same
    // font.
    PreparePrint();
    AdaptText();
    CGUIComponentManager& rkManager = Manager();
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    CGUIRect kSaved;
    // The clip in force is saved so that it can be restored after drawing.
    rkGfx.GetCliprect(kSaved);
    if (!PrepareClipRect())
        return;
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // An empty cache means a single line that fits, drawn whole at the block's start.
    if (m_kListStringsExtended.empty())
    {
        const uB_String* pkText = GetText();
        if (pkText != nullptr)
            rkGfx.Text(GetHorStartAbsXPos(), GetVerStartAbsYPos(), pkText);
    }
    else
    {
        const uB_Value vLH = m_vLineHeight;
        const uB_UInt uiLines = static_cast<uB_UInt>(m_kListStringsExtended.size());
        // Lines before the clip are skipped, the first one past it ends the loop.
        switch (m_eRotation)
        {
        // RO_0 stacks lines downward from the block's start, RO_90 leftward, RO_180 upward and
        // RO_270 rightward, one line height apart.
        case CGUICommonEnums::RO_0:
        {
            const uB_Value vY0 = GetVerStartAbsYPos();
            for (uB_UInt i = 0; i < uiLines; ++i)
            {
                const uB_Value vY = vY0 + i * vLH;
                if (vY > kClip.GetY2())
                    break;
                if (vY + vLH < kClip.GetY1())
                    continue;
                rkGfx.Text(GetPrintLineAbsXPos(i), vY, &m_kListStringsExtended[i].m_kStrText);
            }
            break;
        }
        case CGUICommonEnums::RO_90:
        {
            const uB_Value vX0 = GetHorStartAbsXPos();
            for (uB_UInt i = 0; i < uiLines; ++i)
            {
                const uB_Value vX = vX0 - i * vLH;
                if (vX < kClip.GetX1())
                    break;
                if (vX - vLH > kClip.GetX2())
                    continue;
                rkGfx.Text(vX, GetPrintLineAbsYPos(i), &m_kListStringsExtended[i].m_kStrText);
            }
            break;
        }
        case CGUICommonEnums::RO_180:
        {
            const uB_Value vY0 = GetVerStartAbsYPos();
            for (uB_UInt i = 0; i < uiLines; ++i)
            {
                const uB_Value vY = vY0 - i * vLH;
                if (vY + vLH < kClip.GetY1())
                    break;
                if (vY - vLH > kClip.GetY2())
                    continue;
                rkGfx.Text(GetPrintLineAbsXPos(i), vY, &m_kListStringsExtended[i].m_kStrText);
            }
            break;
        }
        case CGUICommonEnums::RO_270:
        {
            const uB_Value vX0 = GetHorStartAbsXPos();
            for (uB_UInt i = 0; i < uiLines; ++i)
            {
                const uB_Value vX = vX0 + i * vLH;
                if (vX > kClip.GetX2())
                    break;
                if (vX + vLH < kClip.GetX1())
                    continue;
                rkGfx.Text(vX, GetPrintLineAbsYPos(i), &m_kListStringsExtended[i].m_kStrText);
            }
            break;
        }
        default:
            break;
        }
    }
    // The font wrapper's rotation is reset so that later drawing is not turned.
    rkManager.GetFntWrap().SetRotation(CGUICommonEnums::RO_0);
    rkGfx.SetCliprect(kSaved);
}

void CGUIText::InvalidateArea()
{
    // Nothing to invalidate without a visible parent.
    if (m_pkParentObject == nullptr || m_pkParentObject->IsInvisible())
        return;
    uB_Value vW = 0;
    uB_Value vH = 0;
    GetRequiredTextSpace(vW, vH);
    const uB_Value vX = GetPrintLineAbsXPos();
    const uB_Value vY = GetPrintLineAbsYPos();
    // The block's rect at its print position, grown by 4 on every side and kept within the parent.
    // The parent handles it first; when the parent's call returns false, the graphics wrapper
    // invalidates it.
    CGUIRect kRect(vX, vY, vX + vW, vY + vH);
    kRect.Expand(4, CGUIRect::EXPAND_ALL);
    kRect.InterSect(m_pkParentObject->GetAbsRect());
    if (!m_pkParentObject->CalculateInvalidatedRect(kRect))
        Manager().GetGfxWrap().InvalidateRect(kRect);
}
