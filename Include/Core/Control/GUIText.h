// CGUIText: the text block that controls hold as their label or content; not an object of the tree.
#ifndef GUITEXT_H
#define GUITEXT_H

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIFontResources.h"
#include "GUIGlobalProperties.h"
#include "GUIRect.h"
#include "GUIStreamableObject.h"
#include "GUITextResources.h"
#include "GUITypes.h"
#include "uB_String.h"
#include "uB_Types.h"

#include <vector>

class CGUIObject;

// One piece of text (an own string or a localised text ID) with font, four state colours,
// alignment, rotation, line spacing and line mode, in a box placed relative to its containing
// object. The layout is lazy: setters mark it out of date, the next measurement or print rebuilds
// the line cache once. The holder owns the text; the text only refers to its containing object.
// Main thread only.
class CGUIText : public CGUIColorPropertyObserver, public CGUIStreamableObject
{
public:
    using CGUIColorPropertyObserver::OnNotification;

    static const uB_Char* const XMLTAG_TEXTTYPEID;

    enum HorAligned_t : uB_Int
    {
        H_LEFT = 0,
        H_CENTERED = 1,
        H_RIGHT = 2,
        H_PROPERTY = 3
    };
    enum VerAligned_t : uB_Int
    {
        V_TOP = 0,
        V_CENTERED = 1,
        V_BOTTOM = 2
    };
    // Which colours of a version 4 stream are global properties.
    enum TextColorTypeFlags_t : uB_Int
    {
        TEXT_COLOR_STANDARD_IS_PROPERTY = 1,
        TEXT_COLOR_HIGHLIGHTED_IS_PROPERTY = 2,
        TEXT_COLOR_GRAYED_OUT_IS_PROPERTY = 4,
        TEXT_COLOR_PRESSED_IS_PROPERTY = 8
    };

    // The colour-table indices of the four states.
    static constexpr uB_UInt INDEX_COLOR_STANDARD = 0;
    static constexpr uB_UInt INDEX_COLOR_HIGHLIGHTED = 1;
    static constexpr uB_UInt INDEX_COLOR_GRAYEDOUT = 2;
    static constexpr uB_UInt INDEX_COLOR_PRESSED = 3;

    // One line of the cache with its measured size.
    struct ExtendedString_t
    {
        uB_String m_kStrText;
        uB_Value m_vWidth;
        uB_Value m_vHeight;
    };

    static const uB_String ms_ckHyphenationMark;
    static const uB_UInt ms_cuiHyphMarkLength;
    static const uB_String ms_ckSingleSpace;
    static const uB_String ms_ckEmptyString;
    static const ExtendedString_t ms_ckEmptyExtendedString;

    CGUIText(const CGUIObject* pkParentObject, const uB_String& kText, const uB_Value& vXPos, const uB_Value& vYPos,
             const uB_Bool& bSingleLine);
    // pkText must not be null.
    CGUIText(const CGUIObject* pkParentObject, const uB_String* pkText, const uB_Value& vXPos, const uB_Value& vYPos,
             const uB_Bool& bSingleLine);
    CGUIText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const uB_Value& vXPos,
             const uB_Value& vYPos, const uB_Bool& bSingleLine);
    CGUIText(const CGUIText& kOther);
    CGUIText& operator=(const CGUIText& kOther);
    ~CGUIText() override;

    // Language change, bound colour or alignment property: re-reads the colours and an ID text,
    // marks the layout and invalidates the containing object.
    void OnNotification() override;

    // ---- virtual operations, in slot order ----
    virtual uB_Value GetTextHeight() const;
    virtual uB_Value GetTextWidth() const;
    virtual void GetRequiredTextSpace(uB_Value& vWidth, uB_Value& vHeight);
    virtual void GetRequiredOrgTextSpace(uB_Value& vWidth, uB_Value& vHeight);
    virtual uB_Value GetRequiredTextHeightForWidth(uB_Value vWidth);
    virtual void PrintText();
    virtual void SetFont(const FontResource_t& eFont);
    virtual void SetTextColor(const uB_UInt& uiStandard, const uB_UInt& uiHighlighted, const uB_UInt& uiGrayedOut,
                              const uB_UInt& uiPressed);
    virtual void SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                              const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed);
    virtual void SetTextID(const TextResource_t& eTextID);
    virtual void SetTextString(const uB_String& kText);
    virtual void SetTextWidth(const uB_Value& vWidth);
    virtual void SetTextHeight(const uB_Value& vHeight);
    virtual void SetTextSingleLine(const uB_Bool& bSingleLine);
    virtual void SetRelXPos(const uB_Value& vXPos);
    virtual uB_Value GetRelXPos() const;
    virtual void SetRelYPos(const uB_Value& vYPos);
    virtual uB_Value GetRelYPos() const;
    // A new CGUIText copied from this one; the caller owns it.
    virtual CGUIText* Clone() const;
    virtual void SetLineSpacing(uB_Value vLineSpacing);
    virtual uB_Value GetLineSpacing() const;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Rebuilds the line cache when the layout is out of date.
    virtual void AdaptText();
    virtual uB_Value GetHorStartAbsXPos();
    virtual uB_Value GetVerStartAbsYPos();
    virtual uB_Value GetPrintLineAbsXPos(const uB_Value& vWidth, const uB_Value& vHeight);
    virtual uB_Value GetPrintLineAbsYPos(const uB_Value& vWidth, const uB_Value& vHeight);
    virtual uB_Value GetPrintLineAbsXPos(uB_UInt uiLine);
    virtual uB_Value GetPrintLineAbsYPos(uB_UInt uiLine);
    virtual uB_Value GetPrintLineAbsXPos();
    virtual uB_Value GetPrintLineAbsYPos();

protected:
    virtual void FitString(ExtendedString_t& kLine, const uB_String& kText, uB_String& kRest, uB_UInt& uiIndex);
    // Sets font, spacing, rotation and the foreground colour of the holder's state.
    virtual void PreparePrint();
    // Takes the marks out of kText and records their positions plus uiOffset.
    virtual void CollectHyphenationMarks(uB_String& kText, uB_UInt uiOffset);
    // Breaks the cached paragraphs into lines.
    virtual void CreateStringList();
    virtual ExtendedString_t FitStringWithEllipsis(const uB_String& kText, uB_Bool bForce);

public:
    // ---- content ----
    // The localised text for an ID without a local copy, else the own string (may be null).
    const uB_String* GetText() const;
    uB_Bool IsTextID() const;
    TextResource_t GetTextID() const { return m_eTextID; }
    // Null does nothing.
    void SetTextString(const uB_String* pkText);
    uB_Bool IsBidi() const { return m_bTextIsBiDi; }

    // ---- containing object and geometry ----
    void SetContainingObject(const CGUIObject* pkParentObject) { m_pkParentObject = pkParentObject; }
    const CGUIObject* GetContainingObject() const { return m_pkParentObject; }
    void SetRelRect(const CGUIRect& kRect);
    void SetAutoSize(const uB_Bool& bAutoSize);
    uB_Bool GetAutoSize() const { return m_bAutoSize; }

    // ---- appearance ----
    FontResource_t GetFont() const { return m_eFont; }
    uB_UInt GetFontSize() const;
    void SetFontSpacing(const uB_Float& fSpacing);
    uB_Float GetFontSpacing() const { return m_fFontSpacing; }
    uB_Bool IsTextSingleLine() const { return m_bSingleLine; }
    void SetRotation(CGUICommonEnums::Rotation_t eRotation);
    CGUICommonEnums::Rotation_t GetRotation() const { return m_eRotation; }
    void SetAligned(const VerAligned_t& eVer, const HorAligned_t& eHor);
    void SetAlignedHorizontal(const HorAligned_t& eHor);
    void SetAlignedVertical(const VerAligned_t& eVer) { m_eVerAligned = eVer; }
    HorAligned_t GetHorAlign() const { return m_eHorAligned; }
    VerAligned_t GetVerAlign() const { return m_eVerAligned; }
    void SetTextAlignmentProperty(const GlobalProperty_t& eProperty);
    GlobalProperty_t GetTextAlignmentProperty() const { return m_eTextAlignmentProperty; }
    void SetAdjustment(const uB_Value& vX, const uB_Value& vY);
    void GetAdjustment(uB_Value& vX, uB_Value& vY) const;
    void SetSpecificClipRect(const CGUIRect& kRect) { m_kSpecificClipRect = kRect; }
    const CGUIRect& GetSpecificClipRect() const { return m_kSpecificClipRect; }
    uB_Bool GetUseEllipsis() const { return m_bUseEllipsis; }
    static void SetEllipsisString(const uB_String& kEllipsis) { ms_kEllipsis = kEllipsis; }
    static const uB_String& GetEllipsisString() { return ms_kEllipsis; }
    static void SetHyphenString(const uB_String& kHyphen) { ms_kHyphen = kHyphen; }
    static const uB_String& GetHyphenString() { return ms_kHyphen; }

    // ---- colours ----
    void SetTextColorStandard(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_STANDARD, uiColor); }
    void SetTextColorHighlighted(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_HIGHLIGHTED, uiColor); }
    void SetTextColorGrayedOut(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_GRAYEDOUT, uiColor); }
    void SetTextColorPressed(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_PRESSED, uiColor); }
    void SetTextColorStandard(const GlobalProperty_t& eProp) { SetColorProperty(INDEX_COLOR_STANDARD, eProp); }
    void SetTextColorHighlighted(const GlobalProperty_t& eProp) { SetColorProperty(INDEX_COLOR_HIGHLIGHTED, eProp); }
    void SetTextColorGrayedOut(const GlobalProperty_t& eProp) { SetColorProperty(INDEX_COLOR_GRAYEDOUT, eProp); }
    void SetTextColorPressed(const GlobalProperty_t& eProp) { SetColorProperty(INDEX_COLOR_PRESSED, eProp); }
    uB_UInt GetTextColorStandard() const { return GetColorValue(INDEX_COLOR_STANDARD); }
    uB_UInt GetTextColorHighlighted() const { return GetColorValue(INDEX_COLOR_HIGHLIGHTED); }
    uB_UInt GetTextColorGrayedOut() const { return GetColorValue(INDEX_COLOR_GRAYEDOUT); }
    uB_UInt GetTextColorPressed() const { return GetColorValue(INDEX_COLOR_PRESSED); }
    void GetTextColor(uB_UInt& uiStandard, uB_UInt& uiHighlighted, uB_UInt& uiGrayedOut, uB_UInt& uiPressed) const;
    // The value field of each entry: the property of a bound entry, the colour of a plain one.
    void GetTextColor(GlobalProperty_t& eStandard, GlobalProperty_t& eHighlighted, GlobalProperty_t& eGrayedOut,
                      GlobalProperty_t& ePressed) const;

    // ---- layout, drawing and queries ----
    void FitHeightToContainedText();
    // Virtual: a text that lays itself out counts its own lines.
    virtual uB_UInt GetNumberOfLines();
    uB_Bool IsTextCut();
    uB_Value GetRequiredTextWidth() const { return m_vRequiredTextWidth; }
    void SetRequiredTextWidth(const uB_Value& v) { m_vRequiredTextWidth = v; }
    uB_Value GetRequiredTextHeight() const { return m_vRequiredTextHeight; }
    void SetRequiredTextHeight(const uB_Value& v) { m_vRequiredTextHeight = v; }
    void SetTextCut(const uB_Bool& b) { m_bTextCut = b; }
    // The screen area of the text, grown by 4 and cut to the containing object.
    void InvalidateArea();
    uB_Value GetLineHeight() const { return m_vLineHeight; }
    // The laid-out lines (empty for a single line that fits whole).
    const std::vector<ExtendedString_t>& GetLines() const { return m_kListStringsExtended; }

    uB_Bool ContainsHyphenationMarks(const uB_String& kText) const;
    // Appends the current text with the recorded marks put back.
    void RestoreHyphenationMarks(uB_String& kOut) const;

protected:
    void Init(const CGUIObject* pkParentObject, const uB_Value& vXPos, const uB_Value& vYPos,
              const uB_Bool& bSingleLine);
    // An ID text becomes a local copy that the layout may change.
    void CreateLocalTextCopy();
    // Sets the clip for printing; false when nothing of the text is visible.
    uB_Bool PrepareClipRect();
    // Number of characters before a break at a mark inside kWord; kPiece gets the head and the hyphen.
    uB_UInt FitStringWithHyphen(const uB_String& kPrefix, uB_String& kWord, uB_UInt uiIndex, uB_String& kPiece);
    // Font, spacing and rotation on the wrappers.
    void SetFontOnWrappers() const;
    void MarkLayout() { m_bAdaptText = true; }
    // The extent along a line and the extent across lines, by the rotation.
    uB_Value LineBudget() const;
    uB_Value StackBudget() const;

    static uB_String ms_kHyphen;
    static uB_String ms_kEllipsis;

    uB_Value m_vLineHeight = 0;
    std::vector<ExtendedString_t> m_kListStringsExtended;
    uB_Value m_vTextHeight = 0;
    uB_Value m_vTextWidth = 0;
    uB_Bool m_bSingleLine = true;
    uB_Bool m_bAdaptText = true;
    uB_String* m_pkText = nullptr;
    uB_Value m_vLineSpacing = 1.0f;
    uB_Bool m_bTextIDLocalCopy = false;
    std::vector<uB_UInt> m_kHyphens;
    uB_Value m_vRequiredOrgTextWidth = 0;
    uB_Value m_vRequiredOrgTextHeight = 0;
    uB_Bool m_bTextIsBiDi = false;
    const CGUIObject* m_pkParentObject = nullptr;
    uB_Value m_vRelXPos = 0;
    uB_Value m_vRelYPos = 0;
    GlobalProperty_t m_eTextAlignmentProperty = GUI_PROP_DEFAULT_TEXT_ALIGNMENT;
    HorAligned_t m_eHorAligned = H_LEFT;
    VerAligned_t m_eVerAligned = V_TOP;
    uB_Value m_vXAdjustment = 0;
    uB_Value m_vYAdjustment = 0;
    uB_Bool m_bUseEllipsis = true;
    FontResource_t m_eFont = DUMMY_FONT;
    uB_Float m_fFontSpacing = 0;
    uB_Bool m_bTextCut = false;
    TextResource_t m_eTextID = TEXT_START_TAG;
    CGUICommonEnums::Rotation_t m_eRotation = CGUICommonEnums::RO_0;
    uB_Value m_vRequiredTextWidth = 0;
    uB_Value m_vRequiredTextHeight = 0;
    CGUIRect m_kSpecificClipRect;
    uB_Bool m_bAutoSize = false;

private:
    // The font this text holds a request on; a text holds at most one.
    void HoldFont();
    void ReleaseFont();
    // Marks of a text that is replaced belong to it alone.
    void DiscardHyphens() { m_kHyphens.clear(); }
    void ObserveLocalisation();
    void StopObservingLocalisation();
    // The alignment property, observed in H_PROPERTY mode only.
    void ObserveAlignment();
    void StopObservingAlignment();
    HorAligned_t ResolvedHorAlignment() const;
    // The position tables; bBlock adds the internal-leading correction of V_CENTERED.
    uB_Value XPos(uB_Value vWidth, uB_Value vHeight);
    uB_Value YPos(uB_Value vWidth, uB_Value vHeight, uB_Bool bBlock);
    uB_Value Measure(const uB_String& kText, uB_Value& vHeight) const;
    // Characters of kText that fit into vWidth (BiDi: index of the fitting tail).
    uB_UInt FittingChars(const uB_String& kText, uB_Value vWidth) const;

    uB_Bool m_bFontRequested = false;
    uB_Bool m_bObservingAlignment = false;
};

#endif
