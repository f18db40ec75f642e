// CGUIEditableText: the width list, editing, word wrap, right-to-left layout, drawing, hit test and stream record.
#include "Control/GUIEditableText.h"

#include "ArabicUTFConverter.h"
#include "GUIBiDiHelper.h"
#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITextTypeID.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <algorithm>
#include <limits>

namespace
{
// Adds a cursor, a selection and password masking to CGUIText, all kept as indices into
// m_kAccumulatedWidth, the width of the text before each cursor position within its line. A single
// line has one entry per character plus a leading 0; with word wrap each line in
// m_kListStringsExtended adds its length plus one, so a character offset is the index minus the
// line number. Insert and RemoveString patch text and list in place and re-wrap lines; Remeasure
// and FillLines rebuild both after font, mode or right-to-left changes. Drawing and hit tests
// first call AdaptText, which recomputes the required size only when m_bAdaptText is set.
const uB_UInt cuiStreamVersion = 5;
// Oldest stream version ReadFromStream accepts; its layout changes at versions 3 and 5.
const uB_UInt cuiMinStreamVersion = 2;
const uB_Char* const cpcTag = "GUIEditableText";
// Stands for no limit: the width of a single line while its widths are computed, and the height
// while lines are wrapped.
const uB_Value cvUnbounded = std::numeric_limits<uB_Value>::max();
const uB_UTF16 cwcSpace = ' ';
const uB_UTF16 cwcLineFeed = '\n';

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }

// A text made by a factory before the screen exists measures nothing: its widths are 0.
uB_Bool CanMeasure() { return Manager().HasGfxWrap() && Manager().HasFntWrap(); }

// SubString(0, 0) means the whole text; these mean none.
uB_String Head(const uB_String& kText, uB_UInt uiChars)
{
    // The count is clamped to the length: Head("abc", 5) gives "abc" and Head("abc", 0) gives "".
    return uiChars == 0 ? uB_String() : kText.SubString(0, std::min(uiChars, kText.GetLength()));
}
uB_String Tail(const uB_String& kText, uB_UInt uiFrom)
{
    // A start at or past the end gives "".
    return uiFrom >= kText.GetLength() ? uB_String() : kText.SubString(uiFrom);
}
uB_String Middle(const uB_String& kText, uB_UInt uiFrom, uB_UInt uiTo)
{
    // Characters from uiFrom up to but not including uiTo: Middle("hello", 1, 3) gives "el", and a
    // reversed range gives "".
    return uiTo <= uiFrom ? uB_String() : Head(Tail(kText, uiFrom), uiTo - uiFrom);
}
// No bounds test: callers pass an index below the length.
uB_UTF16 Unit(const uB_String& kText, uB_UInt uiIndex) { return kText.GetInternalUTF16()[uiIndex]; }

uB_Bool HasLineFeed(const uB_String& kText) { return kText.Find(uB_String("\n")) != uB_String::npos; }

// Line feeds have no entry of their own in the width list: they become blanks.
uB_String WithoutLineFeeds(const uB_String& kText)
{
    // Each line feed becomes exactly one blank, so the length and every index into the text stay
    // the same.
    if (!HasLineFeed(kText))
        return kText;
    uB_String kOut;
    const uB_UInt uiLength = kText.GetLength();
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        const uB_UTF16 wc = Unit(kText, i);
        kOut += wc == cwcLineFeed ? cwcSpace : wc;
    }
    return kOut;
}

// Index of the first blank, or with bLast of the last; only the ASCII blank counts, and npos means
// none.
uB_UInt FindSpace(const uB_String& kText, uB_Bool bLast)
{
    const uB_UInt uiLength = kText.GetLength();
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        const uB_UInt k = bLast ? uiLength - 1 - i : i;
        if (Unit(kText, k) == cwcSpace)
            return k;
    }
    return uB_String::npos;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copies, destruction

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const uB_String& kText, const uB_Value& vXPos,
                                   const uB_Value& vYPos, const uB_Value& vTextWidth, uB_Bool bWordWrap)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, !bWordWrap)
{
    // The base takes a single-line flag, the inverse of bWordWrap; Init then builds the width
    // list.
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const uB_String* pkText, const uB_Value& vXPos,
                                   const uB_Value& vYPos, const uB_Value& vTextWidth, uB_Bool bWordWrap)
    : CGUIText(pkParentObject, pkText, vXPos, vYPos, !bWordWrap)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const TextResource_t& eTextID,
                                   const uB_Value& vXPos, const uB_Value& vYPos, const uB_Value& vTextWidth,
                                   uB_Bool bWordWrap)
    : CGUIText(pkParentObject, eTextID, vXPos, vYPos, !bWordWrap)
{
    Init(vTextWidth);
}

// Init is not run here, so the selection colour property and the password buffer that
// CopyAttributes writes into are created first.
CGUIEditableText::CGUIEditableText(const CGUIEditableText& rkSource) : CGUIText(rkSource)
{
    AddColorProperty(INDEX_COLOR_SELECTION, false, 0, DUMMY_PROPERTY);
    m_pkPassword = new uB_String();
    CopyAttributes(rkSource);
}

CGUIEditableText& CGUIEditableText::operator=(const CGUIEditableText& rkSource)
{
    if (this == &rkSource)
        return *this;
    // The base part stores the source's shown text as it is; the lists are copied below.
    m_bStoreOnly = true;
    CGUIText::operator=(rkSource);
    m_bStoreOnly = false;
    CopyAttributes(rkSource);
    return *this;
}

// Polymorphic copy through the copy constructor.
CGUIText* CGUIEditableText::Clone() const { return new CGUIEditableText(*this); }

CGUIEditableText::~CGUIEditableText()
{
    // The password buffer is allocated in Init or the copy constructor and owned here.
    delete m_pkPassword;
    m_pkPassword = nullptr;
}

// Order matters: line feeds are replaced and the text shaped before anything is measured,
// AdaptText runs once with m_bAdaptText set, and Remeasure builds the width list before the cursor
// and selection are set to 0.
void CGUIEditableText::Init(const uB_Value& vTextWidth)
{
    m_pkPassword = new uB_String();
    m_eRotation = CGUICommonEnums::RO_0;
    ReplaceLineFeedsInText();
    // The base constructor stores a string as it is: shaping and the direction come from the setter.
    if (!IsTextID() && m_pkText != nullptr && CGUIBiDiHelper::IsActive())
        StoreText(uB_String(*m_pkText));
    m_bAdaptText = true;
    if (m_bSingleLine)
    {
        // A single line may grow without limit and is one line high.
        m_vTextWidth = cvUnbounded;
        AdaptText();
        m_vTextHeight = m_vLineHeight;
    }
    else
    {
        // A wrapped text keeps the given width and may grow downwards without limit.
        m_vTextWidth = vTextWidth;
        m_vTextHeight = cvUnbounded;
        AdaptText();
    }
    AddColorProperty(INDEX_COLOR_SELECTION, false,
                     Manager().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR),
                     DUMMY_PROPERTY);
    m_vCursorWidth = 1.0f;
    m_bPasswordMode = false;
    m_bUseEllipsis = false;
    // Remeasure also sets m_bAdaptText again, so the next draw or hit test recomputes the required
    // size.
    Remeasure();
    m_kIndexOfWidthList.m_uiCursorIndex = 0;
    ResetSelection();
    m_bCursorVisible = false;
    m_kPwdChar = uB_String("*");
    SetXMLTag(cpcTag);
}

// Copies the width list and lines verbatim, then the cursor and selection through the checking
// setters; the zeroing before gives those setters a defined start.
void CGUIEditableText::CopyAttributes(const CGUIEditableText& rkSource)
{
    if (this == &rkSource)
        return;
    m_kAccumulatedWidth = rkSource.m_kAccumulatedWidth;
    m_kListStringsExtended = rkSource.m_kListStringsExtended;
    m_kIndexOfWidthList.m_uiCursorIndex = 0;
    m_kSelStartIndexOfWidthList.m_uiCursorIndex = 0;
    m_kSelEndIndexOfWidthList.m_uiCursorIndex = 0;
    // SetIndexOfWidthList collapses the selection, so the selection must be set after it.
    SetIndexOfWidthList(rkSource.GetCursorIndex());
    SetSelection(rkSource.GetSelStartIndex(), rkSource.GetSelEndIndex());
    m_kPwdChar = rkSource.m_kPwdChar;
    if (rkSource.m_pkPassword != nullptr)
        *m_pkPassword = *rkSource.m_pkPassword;
    m_bCursorVisible = rkSource.m_bCursorVisible;
    m_bPasswordMode = rkSource.m_bPasswordMode;
    SetColorProperty(INDEX_COLOR_SELECTION, rkSource.GetSelectionColor());
    m_vCursorWidth = rkSource.m_vCursorWidth;
    m_vLineHeight = rkSource.m_vLineHeight;
    // No size recomputation is queued by the copy.
    m_bAdaptText = false;
}

// ---------------------------------------------------------------------------------------------
// Helpers

uB_Value CGUIEditableText::Measure(const uB_String& kText) const
{
    // Without a screen every width is 0, so lists built then hold only zeros.
    uB_Value vWidth = 0;
    uB_Value vHeight = 0;
    if (CanMeasure())
        Manager().GetGfxWrap().RequiredSpace(&kText, vWidth, vHeight);
    return vWidth;
}

uB_Value CGUIEditableText::Entry(uB_UInt uiIndex) const
{
    // An index past the list yields 0 rather than reading outside it.
    return uiIndex < Entries() ? m_kAccumulatedWidth[uiIndex] : 0.0f;
}

uB_UInt CGUIEditableText::LineLength(uB_UInt uiLine) const
{
    // A single line has no line strings, so this is 0 there.
    return uiLine < LineCount() ? m_kListStringsExtended[uiLine].m_kStrText.GetLength() : 0;
}

uB_UInt CGUIEditableText::LineFirstIndex(uB_UInt uiLine) const
{
    uB_UInt uiIndex = 0;
    for (uB_UInt k = 0; k < uiLine && k < LineCount(); ++k)
        uiIndex += LineLength(k) + 1;
    return uiIndex;
}

uB_Value CGUIEditableText::LineLastEntry(uB_UInt uiLine) const
{
    // The entry at the end of the line, that is the width of the whole line.
    return Entry(LineFirstIndex(uiLine) + LineLength(uiLine));
}

uB_String CGUIEditableText::WorkingText() const
{
    const uB_String* pkText = GetText();
    const uB_String kText = pkText != nullptr ? *pkText : uB_String();
    // Right-to-left text goes through ArabicUTFConverter::GetInternTextData first; line strings
    // and character offsets refer to this form, not to the stored string.
    return m_bTextIsBiDi ? ArabicUTFConverter::GetInternTextData(kText, false) : kText;
}

void CGUIEditableText::StoreText(const uB_String& kText)
{
    // Calls the base setter directly, so neither the width list nor the password buffer changes.
    CGUIText::SetTextString(kText);
}

void CGUIEditableText::ReplaceLineFeedsInText()
{
    const uB_String* pkText = GetText();
    if (pkText == nullptr || !HasLineFeed(*pkText))
        return;
    // An ID text keeps its ID and gets a copy that may differ from the localised text.
    CreateLocalTextCopy();
    if (m_pkText != nullptr)
        *m_pkText = WithoutLineFeeds(*m_pkText);
}

void CGUIEditableText::ClearText()
{
    // One entry at 0: the single cursor position of an empty text.
    m_kAccumulatedWidth.assign(1, 0.0f);
    m_kListStringsExtended.clear();
    // A wrapped text keeps one empty line, so line arithmetic always finds a line.
    if (IsMultiLine())
        m_kListStringsExtended.push_back(ExtendedString_t{uB_String(), m_vTextWidth, m_vLineHeight});
    StoreText(uB_String());
    ResetTurningPoints();
    m_kIndexOfWidthList.m_uiCursorIndex = 0;
    ResetSelection();
    if (m_bPasswordMode)
        *m_pkPassword = uB_String();
    if (IsMultiLine())
    {
        FinishLines();
    }
    else
    {
        // An empty line is only as wide as the cursor, or as the parent when that is wider.
        m_vTextWidth = m_vCursorWidth;
        EnsureMinimumTextWidth();
    }
}

void CGUIEditableText::UpdateLineHeight()
{
    if (!CanMeasure())
        return;
    // The font height is measured from a single blank; without a screen the old values stay.
    SetFontOnWrappers();
    uB_Value vWidth = 0;
    uB_Value vHeight = 0;
    const uB_String kSpace(" ");
    Manager().GetGfxWrap().RequiredSpace(&kSpace, vWidth, vHeight);
    m_vRequiredOrgTextHeight = vHeight;
    // m_vRequiredOrgTextHeight keeps the bare font height, m_vLineHeight adds the line spacing
    // factor.
    m_vLineHeight = m_vLineSpacing * vHeight;
}

void CGUIEditableText::Remeasure()
{
    // Saved because both rebuild paths reset the cursor to 0.
    const uB_UInt uiCursor = GetCursorIndex();
    const uB_UInt uiSelStart = GetSelStartIndex();
    const uB_UInt uiSelEnd = GetSelEndIndex();
    UpdateLineHeight();
    ResetTurningPoints();
    if (IsMultiLine())
    {
        // A wrapped text is wrapped and measured anew from its working form.
        FillLines(WorkingText());
    }
    else
    {
        m_kListStringsExtended.clear();
        m_kAccumulatedWidth.assign(1, 0.0f);
        m_kIndexOfWidthList.m_uiCursorIndex = 0;
        const uB_String* pkText = GetText();
        if (pkText != nullptr && !pkText->IsEmpty())
        {
            m_vTextWidth = cvUnbounded;
            // Computing from index 0 grows the one-entry list to one entry per character plus one.
            ComputeWidths(*pkText, 0);
        }
        else
        {
            m_vTextWidth = m_vCursorWidth;
            EnsureMinimumTextWidth();
        }
    }
    // What pointed into the old list points into the new one.
    const uB_UInt uiLast = Entries() - 1;
    m_kIndexOfWidthList.m_uiCursorIndex = std::min(uiCursor, uiLast);
    m_kSelStartIndexOfWidthList.m_uiCursorIndex = std::min(uiSelStart, uiLast);
    m_kSelEndIndexOfWidthList.m_uiCursorIndex = std::min(uiSelEnd, uiLast);
    m_bAdaptText = true;
}

// Recomputes the required size once after each Remeasure or mode change; later calls return at
// once until m_bAdaptText is set again.
void CGUIEditableText::AdaptText()
{
    if (!m_bAdaptText)
        return;
    m_bAdaptText = false;
    m_bTextCut = false;
    UpdateLineHeight();
    const uB_Value vFontHeight = m_vRequiredOrgTextHeight;
    if (IsMultiLine())
    {
        FinishLines();
        m_vRequiredTextWidth = 0;
        for (const ExtendedString_t& rkLine : m_kListStringsExtended)
            m_vRequiredTextWidth = std::max(m_vRequiredTextWidth, rkLine.m_vWidth);
        const uB_UInt uiLines = LineCount();
        // The first line counts with the bare font height, each further one with the line height:
        // 3 lines, font 10 and line height 12 give 10 + 2 × 12 = 34.
        m_vRequiredTextHeight =
            uiLines < 2 ? vFontHeight : vFontHeight + static_cast<uB_Value>(uiLines - 1) * m_vLineHeight;
    }
    else
    {
        // The last entry is the width of the whole line.
        m_vRequiredTextWidth = Entries() != 0 ? m_kAccumulatedWidth.back() : 0.0f;
        m_vRequiredOrgTextWidth = m_vRequiredTextWidth;
        m_vRequiredTextHeight = vFontHeight;
    }
}

void CGUIEditableText::FinishLines()
{
    // One walk over the lines: each line's last entry follows from the first index of the line.
    uB_UInt uiFirst = 0;
    for (uB_UInt k = 0; k < LineCount(); ++k)
    {
        uiFirst += LineLength(k);
        m_kListStringsExtended[k].m_vWidth = Entry(uiFirst);
        m_kListStringsExtended[k].m_vHeight = m_vLineHeight;
        ++uiFirst;
    }
    // One line height per line.
    m_vTextHeight = static_cast<uB_Value>(LineCount()) * m_vLineHeight;
}

void CGUIEditableText::EnsureMinimumTextWidth()
{
    // The text never ends narrower than its parent object, so the area right of a short text still
    // belongs to it.
    if (m_pkParentObject != nullptr && m_pkParentObject->GetWidth() > m_vTextWidth)
        m_vTextWidth = m_pkParentObject->GetWidth();
}

// ---------------------------------------------------------------------------------------------
// Text, font and mode

uB_String CGUIEditableText::GetPassword() const
{
    // In password mode the clear text kept in m_pkPassword is returned, since the stored text then
    // holds only mask characters.
    if (m_bPasswordMode)
        return *m_pkPassword;
    const uB_String* pkText = GetText();
    return pkText != nullptr ? *pkText : uB_String();
}

void CGUIEditableText::SetTextString(const uB_String& rkTextString)
{
    const uB_String kNew = WithoutLineFeeds(rkTextString);
    if (m_bStoreOnly)
    {
        StoreText(kNew);
        return;
    }
    // Unchanged text is kept, except that an ID text in clear mode is always replaced so it
    // becomes an own string.
    if (GetPassword() == kNew && (m_bPasswordMode || !IsTextID()))
        return;
    // Clearing and then inserting rebuilds the lists and the password buffer and leaves the cursor
    // at the end.
    ClearText();
    Insert(kNew);
}

void CGUIEditableText::SetTextID(const TextResource_t& eTextID)
{
    // The base sets the ID first; while only storing, the lists are left for the caller to
    // rebuild.
    CGUIText::SetTextID(eTextID);
    if (m_bStoreOnly)
        return;
    if (m_bPasswordMode)
    {
        // A password never stays a shared localised text: it becomes the masked own string.
        const uB_String kLocalised = GetText() != nullptr ? *GetText() : uB_String();
        ClearText();
        Insert(WithoutLineFeeds(kLocalised));
        return;
    }
    // The localised string may hold line feeds; once they are blanks the lists are rebuilt from
    // scratch.
    ReplaceLineFeedsInText();
    Remeasure();
}

// Single line means no word wrap; the current width becomes the wrap width.
void CGUIEditableText::SetTextSingleLine(const uB_Bool& bSingleLine) { SetWordWrap(!bSingleLine, m_vTextWidth); }

void CGUIEditableText::SetFont(const FontResource_t& eFontID)
{
    // Setting the same font again changes nothing, so the cursor stays.
    if (eFontID == m_eFont)
        return;
    CGUIText::SetFont(eFontID);
    // The cursor goes to 0 and the selection collapses before the lists are rebuilt for the new
    // font.
    SetIndexOfWidthList(0);
    Remeasure();
}

void CGUIEditableText::SetWordWrap(uB_Bool bWordWrap, const uB_Value& vWidth)
{
    // Nothing happens when the mode does not change.
    if (m_bSingleLine == !bWordWrap)
        return;
    m_bSingleLine = !bWordWrap;
    m_bAdaptText = true;
    // In both directions the cursor goes to 0 and the selection collapses.
    SetIndexOfWidthList(0);
    if (bWordWrap)
    {
        m_vTextWidth = vWidth;
        m_vTextHeight = cvUnbounded;
        if (m_bTextIsBiDi)
        {
            // Right-to-left text is rebuilt from scratch rather than converted.
            Remeasure();
            return;
        }
        // The single line's entries are the one line's entries.
        m_kListStringsExtended.assign(1, ExtendedString_t{WorkingText(), vWidth, m_vLineHeight});
        // A line wider than the wrap width is re-wrapped from the first line on.
        if (LineLastEntry(0) > m_vTextWidth)
            AdjustWidths(0);
        FinishLines();
        return;
    }
    if (m_bTextIsBiDi)
    {
        m_kListStringsExtended.clear();
        m_vTextHeight = m_vLineHeight;
        Remeasure();
        return;
    }
    while (LineCount() > 1)
        MergeLineIntoPrevious(1);
    m_kListStringsExtended.clear();
    // The full width plus room for the cursor after the last character.
    m_vTextWidth = m_kAccumulatedWidth.back() + m_vCursorWidth;
    m_vTextHeight = m_vLineHeight;
    EnsureMinimumTextWidth();
}

// ---------------------------------------------------------------------------------------------
// Position arithmetic

CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPositionFromIndex(uB_UInt uiIndexOfWidthList) const
{
    // An index outside the list gives a default CursorPos_t.
    CursorPos_t kPos;
    if (uiIndexOfWidthList >= Entries())
        return kPos;
    if (m_bSingleLine || LineCount() == 0)
    {
        // On a single line the index is the character position.
        kPos.m_uiCharIndex = uiIndexOfWidthList;
        return kPos;
    }
    uB_UInt uiFirst = 0;
    for (uB_UInt k = 0; k < LineCount(); ++k)
    {
        const uB_UInt uiLength = LineLength(k);
        if (uiIndexOfWidthList <= uiFirst + uiLength || k + 1 == LineCount())
        {
            kPos.m_uiLineIndex = k;
            kPos.m_uiCharIndex = uiIndexOfWidthList - uiFirst;
            return kPos;
        }
        uiFirst += uiLength + 1;
    }
    return kPos;
}

uB_UInt CGUIEditableText::LinePosToIndexOfWidthList(const CursorPos_t& kPos) const
{
    const uB_UInt uiLast = Entries() - 1;
    if (m_bSingleLine || LineCount() == 0)
        return std::min(kPos.m_uiCharIndex, uiLast);
    if (kPos.m_uiLineIndex >= LineCount())
        return std::min(kPos.m_uiLineIndex, uiLast);
    return LineFirstIndex(kPos.m_uiLineIndex) + std::min(kPos.m_uiCharIndex, LineLength(kPos.m_uiLineIndex));
}

// Maps a character offset, which counts no line starts, to a line and a position in it.
CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPosByCharIndex(uB_UInt uiCharIndex) const
{
    CursorPos_t kPos;
    const uB_String* pkText = GetText();
    if (m_bSingleLine)
    {
        // On a single line the offset is clamped to the text length.
        if (pkText != nullptr && uiCharIndex != 0)
            kPos.m_uiCharIndex = std::min(uiCharIndex, pkText->GetLength());
        return kPos;
    }
    uB_UInt uiBefore = 0;
    for (uB_UInt k = 0; k < LineCount(); ++k)
    {
        const uB_UInt uiLength = LineLength(k);
        // At a line break the end of the earlier line wins: with "ab" and "cde", offset 2 is (0,
        // 2) and 3 is (1, 1). An offset past the text gives a default position.
        if (uiBefore + uiLength >= uiCharIndex)
        {
            kPos.m_uiLineIndex = k;
            kPos.m_uiCharIndex = uiCharIndex - uiBefore;
            return kPos;
        }
        uiBefore += uiLength;
    }
    return kPos;
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetLastCursorPos() const
{
    // The last entry, the end of the text.
    return GetCursorPositionFromIndex(Entries() - 1);
}

uB_String CGUIEditableText::GetStrOfLine(uB_UInt uiCurrentLine) const
{
    const uB_String* pkText = GetText();
    if (pkText == nullptr)
        return uB_String();
    // A single line has no line strings: the whole text is returned for any line asked.
    if (m_bSingleLine)
        return *pkText;
    return uiCurrentLine < LineCount() ? m_kListStringsExtended[uiCurrentLine].m_kStrText : uB_String();
}

// ---------------------------------------------------------------------------------------------
// Cursor and selection

void CGUIEditableText::SetIndexOfWidthList(uB_UInt uiIndexOfWidthList)
{
    // Clamped to the last entry; this relies on the list holding at least one entry, which
    // ClearText, Remeasure and FillLines all keep. Every cursor move also collapses the selection
    // onto the cursor.
    m_kIndexOfWidthList.m_uiCursorIndex = std::min(uiIndexOfWidthList, Entries() - 1);
    ResetSelection();
}

void CGUIEditableText::SetCursorPosition(uB_UInt uiCursorPosAtLine, uB_UInt uiCurrentLine)
{
    // Without lines the position is the index itself; a line past the end puts the cursor at the
    // end of the text, and a position past a line's end at that line's end.
    if (m_bSingleLine || LineCount() == 0)
    {
        SetIndexOfWidthList(uiCursorPosAtLine);
        return;
    }
    if (uiCurrentLine >= LineCount())
    {
        SetIndexOfWidthList(Entries() - 1);
        return;
    }
    SetIndexOfWidthList(LineFirstIndex(uiCurrentLine) + std::min(uiCursorPosAtLine, LineLength(uiCurrentLine)));
}

void CGUIEditableText::SetSelection(uB_UInt uiStartIndexOfWidthList, uB_UInt uiEndIndexOfWidthList)
{
    // A reversed or out-of-range pair is logged and ignored, keeping the old selection.
    if (uiStartIndexOfWidthList > uiEndIndexOfWidthList || uiEndIndexOfWidthList >= Entries())
    {
        GUI_LOG_DEBUG("CGUIEditableText::SetSelection: Invalid parameters.\n");
        return;
    }
    m_kSelStartIndexOfWidthList.m_uiCursorIndex = uiStartIndexOfWidthList;
    m_kSelEndIndexOfWidthList.m_uiCursorIndex = uiEndIndexOfWidthList;
}

void CGUIEditableText::ResetSelection()
{
    // An empty selection sits at the cursor; HasSelection is then false.
    m_kSelStartIndexOfWidthList = m_kIndexOfWidthList;
    m_kSelEndIndexOfWidthList = m_kIndexOfWidthList;
}

uB_Bool CGUIEditableText::HasSelection() const { return GetSelStartIndex() != GetSelEndIndex(); }

void CGUIEditableText::SelectAll()
{
    // The cursor goes first, since moving it collapses the selection that is set next.
    SetIndexOfWidthList(Entries() - 1);
    SetSelection(0, Entries() - 1);
}

// Moves the cursor to the target and stretches the selection between it and the anchor, the end
// the cursor was not at. With cursor c, selection s..e and target i: c = s = e = 4, i = 7 gives
// 4..7; c = e = 7, s = 4, i = 2 gives 2..4; c = s = 4, e = 7, i = 9 gives 7..9. A target equal to
// the cursor changes nothing.
void CGUIEditableText::ExtendSelection(uB_UInt uiCharIndex, uB_UInt uiLineIndex)
{
    CursorPos_t kPos;
    kPos.m_uiCharIndex = uiCharIndex;
    kPos.m_uiLineIndex = uiLineIndex;
    const uB_UInt i = LinePosToIndexOfWidthList(kPos);
    const uB_UInt c = GetCursorIndex();
    const uB_UInt s = GetSelStartIndex();
    const uB_UInt e = GetSelEndIndex();
    if (i == c)
        return;
    uB_UInt uiStart = s;
    uB_UInt uiEnd = e;
    if (c == e)
    {
        uiStart = std::min(s, i);
        uiEnd = std::max(s, i);
    }
    if (c == s)
    {
        if (i > e)
        {
            uiStart = e;
            uiEnd = i;
        }
        else
        {
            uiStart = i;
            uiEnd = c == e ? std::max(s, i) : e;
        }
    }
    SetIndexOfWidthList(i);
    SetSelection(uiStart, uiEnd);
}

uB_String CGUIEditableText::GetSelectedText() const
{
    const uB_String* pkText = GetText();
    if (pkText == nullptr)
        return uB_String();
    // Right-to-left text goes through GetInternTextData with true here, unlike WorkingText.
    const uB_String kText = m_bTextIsBiDi ? ArabicUTFConverter::GetInternTextData(*pkText, true) : *pkText;
    // Subtracting each end's line number turns width indices into character offsets.
    const uB_UInt uiStart = GetSelStartIndex() - GetSelectionStart().m_uiLineIndex;
    const uB_UInt uiEnd = GetSelEndIndex() - GetSelectionEnd().m_uiLineIndex;
    return Middle(kText, uiStart, uiEnd);
}

// The selection ends are width-list indices, as RemoveString takes them.
void CGUIEditableText::DeleteSelection() { RemoveString(GetSelStartIndex(), GetSelEndIndex()); }

void CGUIEditableText::Delete(uB_UInt uiCursorPosAtStartLine, uB_UInt uiCursorPosAtEndLine, uB_UInt uiStartLine,
                              uB_UInt uiEndLine)
{
    CursorPos_t kStart;
    kStart.m_uiCharIndex = uiCursorPosAtStartLine;
    kStart.m_uiLineIndex = uiStartLine;
    CursorPos_t kEnd;
    kEnd.m_uiCharIndex = uiCursorPosAtEndLine;
    kEnd.m_uiLineIndex = uiEndLine;
    // Both ends are turned from line and position into width-list indices first.
    RemoveString(LinePosToIndexOfWidthList(kStart), LinePosToIndexOfWidthList(kEnd));
}

// ---------------------------------------------------------------------------------------------
// Password mode and appearance

void CGUIEditableText::SetPasswordMode(uB_Bool bPasswordMode)
{
    if (bPasswordMode == m_bPasswordMode)
        return;
    // The text to show again: the shown text when masking starts, the clear text when it ends.
    const uB_String kText = bPasswordMode ? GetPassword() : *m_pkPassword;
    m_bPasswordMode = bPasswordMode;
    // Without a text only the flag changes; the lists stay as they are.
    if (GetText() == nullptr)
        return;
    // ClearText empties the password buffer only in password mode, so it is emptied here as well;
    // Insert then fills it with the clear text and stores the mask when masking starts, or stores
    // the clear text when masking ends.
    ClearText();
    *m_pkPassword = uB_String();
    Insert(kText);
}

void CGUIEditableText::SetPasswordCharacter(uB_String& kPwdStr)
{
    // A longer string is cut to its first character, also in the caller's string; an empty one is
    // kept, and masks then show nothing.
    if (kPwdStr.GetLength() > 1)
    {
        GUI_LOG_WARNING("CGUIEditableText::SetPasswordMode: password obfuscation string is truncated to one character.\n");
        kPwdStr = Head(kPwdStr, 1);
    }
    m_kPwdChar = kPwdStr;
}

void CGUIEditableText::SetCursorVisible(uB_Bool bVisible)
{
    // Only a change redraws, and only the cursor rectangle, once a parent and a screen exist.
    if (bVisible == m_bCursorVisible)
        return;
    m_bCursorVisible = bVisible;
    if (m_pkParentObject != nullptr && Manager().HasGfxWrap())
        Manager().GetGfxWrap().InvalidateRect(GetCursorAbsRect());
}

// ---------------------------------------------------------------------------------------------
// Width list: measuring

void CGUIEditableText::MeasureRun(const uB_String& kRun, uB_UInt uiIndex, uB_UTF16 wcBefore, uB_Bool bHasBefore,
                                  uB_UInt uiLineEnd)
{
    // Each inserted character adds the width of the pair it ends less the width of the character
    // before it alone: its own width with the kerning against its neighbour, so that the entries
    // stay the widths of the prefixes and no error adds up along the text.
    const uB_Value vOld = m_kAccumulatedWidth[uiIndex];
    // Example: entries 0 and 5 for "a", inserting "b" at index 1 with "a" before it; the pair "ab"
    // measures 11 and "a" alone 5, so the new entry is 5 + 6 = 11.
    uB_Value vAcc = vOld;
    const uB_UInt uiLength = kRun.GetLength();
    uB_UInt i = 1;
    // Also bounded by the list, which the caller has already grown by the run's length.
    for (; i <= uiLength && uiIndex + i < Entries(); ++i)
    {
        const uB_Bool bPair = i > 1 || bHasBefore;
        const uB_UTF16 wcPrevious = i > 1 ? Unit(kRun, i - 2) : wcBefore;
        uB_String kPair;
        uB_Value vPrevious = 0.0f;
        if (bPair)
        {
            kPair += wcPrevious;
            uB_String kSingle;
            kSingle += wcPrevious;
            vPrevious = Measure(kSingle);
        }
        kPair += Unit(kRun, i - 1);
        vAcc += Measure(kPair) - vPrevious;
        m_kAccumulatedWidth[uiIndex + i] = vAcc;
    }
    const uB_Value vDelta = vAcc - vOld;
    // The old entries after the run, up to the end of its line, move right by the run's total
    // width.
    for (uB_UInt j = uiIndex + i; j <= uiLineEnd && j < Entries(); ++j)
        m_kAccumulatedWidth[j] += vDelta;
}

// Measures a run that the stored text already holds at the given index into the width list; Insert
// stores the text first.
void CGUIEditableText::ComputeWidths(const uB_String& kAdjustedStr, uB_UInt uiStartIndexOfWidthList)
{
    if (uiStartIndexOfWidthList >= Entries())
        return;
    // A right-to-left single line is rebuilt whole instead.
    if (m_bTextIsBiDi && m_bSingleLine)
    {
        ComputeBidiWidths(kAdjustedStr, uiStartIndexOfWidthList);
        return;
    }
    if (CanMeasure())
        SetFontOnWrappers();
    const uB_UInt uiIndex = uiStartIndexOfWidthList;
    if (m_bSingleLine)
    {
        const uB_String kText = WorkingText();
        const uB_UInt uiWanted = kText.GetLength() + 1;
        // Zero entries are inserted after the index, one per character the list is short of, so
        // the old entries behind the cursor move behind the run.
        if (uiWanted > Entries())
            m_kAccumulatedWidth.insert(m_kAccumulatedWidth.begin() + uiIndex + 1, uiWanted - Entries(), 0.0f);
        // The character before the run is its kerning neighbour, when there is one.
        const uB_Bool bBefore = uiIndex > 0 && uiIndex <= kText.GetLength();
        MeasureRun(kAdjustedStr, uiIndex, bBefore ? Unit(kText, uiIndex - 1) : 0, bBefore, Entries() - 1);
        // The line width plus room for a cursor after the last character.
        m_vTextWidth = m_kAccumulatedWidth.back() + m_vCursorWidth;
        EnsureMinimumTextWidth();
        return;
    }
    if (m_bTextIsBiDi)
    {
        // Shaping changes the neighbours of an edit: a multi-line right-to-left text is wrapped
        // and measured anew from its logical form.
        FillLines(WorkingText());
        return;
    }
    // Unbounded while the lines change; FinishLines sets the height to the line count again.
    m_vTextHeight = cvUnbounded;
    // An empty wrapped text may have no line yet; the run then goes into a new one.
    if (m_kListStringsExtended.empty())
        m_kListStringsExtended.push_back(ExtendedString_t{uB_String(), m_vTextWidth, m_vLineHeight});
    const CursorPos_t kPos = GetCursorPositionFromIndex(uiIndex);
    uB_UInt uiLine = kPos.m_uiLineIndex;
    uB_String& rkLine = m_kListStringsExtended[uiLine].m_kStrText;
    const uB_UInt uiColumn = std::min(kPos.m_uiCharIndex, rkLine.GetLength());
    const uB_Bool bBefore = uiColumn > 0;
    const uB_UTF16 wcBefore = bBefore ? Unit(rkLine, uiColumn - 1) : 0;
    // The line string gets the run too, at the cursor's column.
    rkLine = Head(rkLine, uiColumn) + kAdjustedStr + Tail(rkLine, uiColumn);
    uB_UInt uiWanted = 0;
    // The list must hold each line's length plus one; the shortfall is the run's length.
    for (uB_UInt k = 0; k < LineCount(); ++k)
        uiWanted += LineLength(k) + 1;
    if (uiWanted > Entries())
        m_kAccumulatedWidth.insert(m_kAccumulatedWidth.begin() + uiIndex + 1, uiWanted - Entries(), 0.0f);
    // The run is measured against its neighbour and the rest of its line shifted.
    MeasureRun(kAdjustedStr, uiIndex, wcBefore, bBefore, LineFirstIndex(uiLine) + LineLength(uiLine));
    // A new space may let the line's first word go back up.
    if (kAdjustedStr.Find(uB_String(" ")) != uB_String::npos && uiLine > 0)
    {
        MergeLineIntoPrevious(uiLine);
        --uiLine;
    }
    // A line now wider than the wrap width is re-wrapped from there on.
    if (LineLastEntry(uiLine) > m_vTextWidth)
        AdjustWidths(uiLine);
    FinishLines();
    EnsureMinimumTextWidth();
}

// Wraps kText into lines from scratch and measures every line anew; cursor and selection end at 0.
void CGUIEditableText::FillLines(const uB_String& kText)
{
    const uB_Bool bMeasure = CanMeasure();
    if (bMeasure)
        SetFontOnWrappers();
    m_kListStringsExtended.clear();
    m_kAccumulatedWidth.clear();
    // The fitting works on the logical form; it is left-to-right for it.
    const uB_Bool bBiDi = m_bTextIsBiDi;
    m_bTextIsBiDi = false;
    uB_String kRest = kText;
    uB_UInt uiCounter = 0;
    do
    {
        ExtendedString_t kLine = ms_ckEmptyExtendedString;
        uB_String kRemainder;
        if (bMeasure)
            FitString(kLine, kRest, kRemainder, uiCounter);
        else
            kLine.m_kStrText = kRest;
        // A first character wider than the line still makes a line of its own.
        if (kLine.m_kStrText.IsEmpty() && !kRest.IsEmpty())
        {
            kLine.m_kStrText = Head(kRest, 1);
            kRemainder = Tail(kRest, 1);
        }
        m_kListStringsExtended.push_back(kLine);
        kRest = kRemainder;
    } while (!kRest.IsEmpty());
    m_bTextIsBiDi = bBiDi;
    for (const ExtendedString_t& rkLine : m_kListStringsExtended)
    {
        // Each line starts with a 0 entry followed by the widths of its growing prefixes.
        m_kAccumulatedWidth.push_back(0.0f);
        const uB_UInt uiLength = rkLine.m_kStrText.GetLength();
        for (uB_UInt i = 1; i <= uiLength; ++i)
            m_kAccumulatedWidth.push_back(Measure(Head(rkLine.m_kStrText, i)));
    }
    FinishLines();
    m_kIndexOfWidthList.m_uiCursorIndex = 0;
    ResetSelection();
}

// ---------------------------------------------------------------------------------------------
// Word wrap

uB_UInt CGUIEditableText::AdjustStr(uB_UInt uiLine) const
{
    // Returns how many characters of a line keep their place, the rest going to the next line; a
    // result not below the line's length means no cut.
    const uB_String& rkText = m_kListStringsExtended[uiLine].m_kStrText;
    const uB_UInt uiFirst = LineFirstIndex(uiLine);
    const uB_UInt uiLength = rkText.GetLength();
    // Fits(i) asks whether the first i + 1 characters fit the wrap width.
    const auto Fits = [&](uB_UInt i) { return Entry(uiFirst + i + 1) <= m_vTextWidth; };
    if (uiLength == 0)
        return 0;
    const uB_UInt uiLastSpace = FindSpace(rkText, true);
    if (uiLastSpace == uB_String::npos)
    {
        uB_UInt k = 0;
        while (k < uiLength && Fits(k))
            ++k;
        // At least one character per line, or the re-wrap would make no progress.
        return std::max<uB_UInt>(k, 1);
    }
    const uB_UInt uiFirstSpace = FindSpace(rkText, false);
    // E.g. "ab cd" with room for three characters: prefixes up to "ab " fit up to the last blank
    // at 2, so 3 is returned and "cd" moves down. When the first prefix too wide ends at or before
    // the first blank, the line is cut right there, inside its first word; otherwise after the
    // last blank before it.
    for (uB_UInt i = 1; i <= uiLastSpace; ++i)
    {
        if (Fits(i))
            continue;
        if (i <= uiFirstSpace)
            return i;
        uB_UInt uiSpace = i - 1;
        // Ends because a blank lies at the first blank or later, below i here.
        while (Unit(rkText, uiSpace) != cwcSpace)
            --uiSpace;
        return uiSpace + 1;
    }
    // Everything up to the last blank fits: the word after it moves down; with the blank as last
    // character this equals the length and nothing is cut.
    return uiLastSpace + 1;
}

// Cuts a line after uiCut characters; the rest becomes a new line below. "abcd" with entries 0 5
// 10 15 20 and cut 2 gives "ab" with 0 5 10 and "cd" with 0 5 10.
void CGUIEditableText::SplitLine(uB_UInt uiLine, uB_UInt uiCut)
{
    const uB_UInt uiFirst = LineFirstIndex(uiLine);
    const uB_UInt uiLength = LineLength(uiLine);
    const uB_Value vBase = m_kAccumulatedWidth[uiFirst + uiCut];
    // The rest is rebased to start at 0, then its own start entry is inserted in front of it.
    for (uB_UInt j = uiFirst + uiCut + 1; j <= uiFirst + uiLength; ++j)
        m_kAccumulatedWidth[j] -= vBase;
    m_kAccumulatedWidth.insert(m_kAccumulatedWidth.begin() + uiFirst + uiCut + 1, 0.0f);
    uB_String& rkText = m_kListStringsExtended[uiLine].m_kStrText;
    const ExtendedString_t kRest{Tail(rkText, uiCut), m_vTextWidth, m_vLineHeight};
    rkText = Head(rkText, uiCut);
    m_kListStringsExtended.insert(m_kListStringsExtended.begin() + uiLine + 1, kRest);
}

// Inverse of SplitLine, appending a line to the one above: its 0 start entry is removed and its
// entries offset by the width of the line above, so 0 5 10 | 0 5 10 becomes 0 5 10 15 20. Requires
// uiLine of at least 1.
void CGUIEditableText::MergeLineIntoPrevious(uB_UInt uiLine)
{
    const uB_Value vOffset = LineLastEntry(uiLine - 1);
    const uB_UInt uiFirst = LineFirstIndex(uiLine);
    const uB_UInt uiLength = LineLength(uiLine);
    m_kAccumulatedWidth.erase(m_kAccumulatedWidth.begin() + uiFirst);
    for (uB_UInt j = uiFirst; j < uiFirst + uiLength; ++j)
        m_kAccumulatedWidth[j] += vOffset;
    m_kListStringsExtended[uiLine - 1].m_kStrText += m_kListStringsExtended[uiLine].m_kStrText;
    m_kListStringsExtended.erase(m_kListStringsExtended.begin() + uiLine);
}

void CGUIEditableText::AdjustWidths(uB_UInt uiLine)
{
    // A rest split off the first line is split again while it is too wide; a rest split off a
    // line it was joined with goes on to the next line untested.
    uB_Bool bTestRest = true;
    for (;;)
    {
        // The line fits when the cut is at or past its end: wrapping ends.
        const uB_UInt uiCut = AdjustStr(uiLine);
        if (uiCut >= LineLength(uiLine))
            return;
        // Taken before the split, which adds a line.
        const uB_Bool bNext = uiLine + 1 < LineCount();
        SplitLine(uiLine, uiCut);
        ++uiLine;
        // A rest still too wide is cut again on the next round.
        if (bTestRest && LineLastEntry(uiLine) > m_vTextWidth)
            continue;
        if (!bNext)
            return;
        // The rest goes in front of the next line; if the joined line fits wrapping ends,
        // otherwise it is cut next round with its rest passed on untested.
        MergeLineIntoPrevious(uiLine + 1);
        if (LineLastEntry(uiLine) <= m_vTextWidth)
            return;
        bTestRest = false;
    }
}

void CGUIEditableText::SetCursorByCharIndex(uB_UInt uiCharIndex)
{
    uB_UInt uiBefore = 0;
    uB_UInt uiFirst = 0;
    for (uB_UInt k = 0; k < LineCount(); ++k)
    {
        const uB_UInt uiLength = LineLength(k);
        if (uiBefore + uiLength >= uiCharIndex)
        {
            SetIndexOfWidthList(uiFirst + uiCharIndex - uiBefore);
            return;
        }
        uiBefore += uiLength;
        uiFirst += uiLength + 1;
    }
    SetIndexOfWidthList(Entries() - 1);
}

// ---------------------------------------------------------------------------------------------
// Editing

void CGUIEditableText::Insert(const uB_String& kInsChars)
{
    if (kInsChars.IsEmpty())
        return;
    // Line feeds become blanks here too, so a pasted multi-line string stays one run of the same
    // length.
    const uB_String kInsert = WithoutLineFeeds(kInsChars);
    const uB_UInt c = GetCursorIndex();
    const CursorPos_t kPos = GetCursorPositionFromIndex(c);
    const uB_String kShown = WorkingText();
    // The cursor's character offset in the working text, clamped to it.
    const uB_UInt uiAt = std::min(c - kPos.m_uiLineIndex, kShown.GetLength());
    if (m_bPasswordMode)
    {
        // The clear text takes the same characters at the same offset, clamped to its own length.
        const uB_UInt uiClearAt = std::min(uiAt, m_pkPassword->GetLength());
        *m_pkPassword = Head(*m_pkPassword, uiClearAt) + kInsert + Tail(*m_pkPassword, uiClearAt);
    }
    uB_UInt n = kInsert.GetLength();
    if (m_bTextIsBiDi)
        ArabicUTFConverter::GetTextInUTF16(kInsert, n);
    uB_String kMask;
    // One mask string per inserted character; the stored and measured text is then the mask, not
    // the clear text.
    for (uB_UInt i = 0; m_bPasswordMode && i < n; ++i)
        kMask += m_kPwdChar;
    const uB_String& rkMeasured = m_bPasswordMode ? kMask : kInsert;
    // Stored before measuring, since ComputeWidths reads the new text for the list's size and the
    // run's neighbour.
    StoreText(Head(kShown, uiAt) + rkMeasured + Tail(kShown, uiAt));
    // The cursor advances by the mask's length per character, 0 for an empty mask.
    if (m_bPasswordMode)
        n *= m_kPwdChar.GetLength();
    if (rkMeasured.IsEmpty())
    {
        // An empty mask shows nothing: there is nothing to measure.
        EnsureMinimumTextWidth();
        return;
    }
    ComputeWidths(rkMeasured, c);
    // A single line moves the cursor past the run by index, e.g. "ac" with cursor 1 and "b" gives
    // "abc" with cursor 2; a wrapped text goes by character offset, since wrapping may have moved
    // the run to another line.
    if (m_bSingleLine)
        SetIndexOfWidthList(c + n);
    else
        SetCursorByCharIndex(uiAt + n);
    EnsureMinimumTextWidth();
}

// Removes the characters between two width-list indices, the end excluded, from the text, the
// password buffer and the lists; the cursor ends where the removed part began.
void CGUIEditableText::RemoveString(uB_UInt uiStartIndexOfWidthList, uB_UInt uiEndIndexOfWidthList)
{
    const uB_UInt s = uiStartIndexOfWidthList;
    const uB_UInt e = uiEndIndexOfWidthList;
    // An empty range or a missing text does nothing; a reversed range or one outside the list is
    // logged and ignored below.
    if (GetText() == nullptr || s == e)
        return;
    if (s > e || e >= Entries())
    {
        GUI_LOG_DEBUG("CGUIEditableText::RemoveString: Invalid parameters.\n");
        return;
    }
    const CursorPos_t kStart = GetCursorPositionFromIndex(s);
    const CursorPos_t kEnd = GetCursorPositionFromIndex(e);
    // Width indices become character offsets by subtracting their line numbers.
    const uB_UInt uiFrom = s - kStart.m_uiLineIndex;
    const uB_UInt uiTo = e - kEnd.m_uiLineIndex;
    const uB_String kShown = WorkingText();
    const uB_Bool bWasBiDi = m_bTextIsBiDi;
    StoreText(Head(kShown, uiFrom) + Tail(kShown, uiTo));
    if (m_bPasswordMode)
        *m_pkPassword = Head(*m_pkPassword, uiFrom) + Tail(*m_pkPassword, uiTo);
    // Both widths are read before the list is cut.
    const uB_Value vOldEnd = m_kAccumulatedWidth[e];
    const uB_Value vStart = m_kAccumulatedWidth[s];
    if (m_bSingleLine)
    {
        SetIndexOfWidthList(s);
        m_kAccumulatedWidth.erase(m_kAccumulatedWidth.begin() + s + 1, m_kAccumulatedWidth.begin() + e + 1);
        // Right-to-left text is remeasured whole after the cut.
        if (m_bTextIsBiDi)
        {
            ComputeBidiWidths(uB_String(), s);
        }
        else if (bWasBiDi)
        {
            // The last right-to-left character went: the entries count from the left again.
            Remeasure();
            SetIndexOfWidthList(s);
        }
        else
        {
            // The entries after the cut lose the removed width: "abcd" with 0 5 10 15 20 and range
            // 1..3 keeps 0 5 20, then 20 - (15 - 5) gives 0 5 10 for "ad".
            for (uB_UInt j = s + 1; j < Entries(); ++j)
                m_kAccumulatedWidth[j] -= vOldEnd - vStart;
            m_vTextWidth = m_kAccumulatedWidth.back() + m_vCursorWidth;
            EnsureMinimumTextWidth();
        }
        return;
    }
    if (bWasBiDi || m_bTextIsBiDi)
    {
        // When right-to-left text is or was involved, the lines are rebuilt from scratch.
        FillLines(WorkingText());
        SetCursorByCharIndex(uiFrom);
        return;
    }
    m_vTextHeight = cvUnbounded;
    const uB_UInt uiLine = kStart.m_uiLineIndex;
    // The start line's head and the end line's tail are joined; the lines between and the end line
    // go.
    const uB_String kJoined = Head(m_kListStringsExtended[uiLine].m_kStrText, kStart.m_uiCharIndex) +
                              Tail(m_kListStringsExtended[kEnd.m_uiLineIndex].m_kStrText, kEnd.m_uiCharIndex);
    const uB_UInt uiRight = kJoined.GetLength() - kStart.m_uiCharIndex;
    m_kListStringsExtended.erase(m_kListStringsExtended.begin() + uiLine + 1,
                                 m_kListStringsExtended.begin() + kEnd.m_uiLineIndex + 1);
    m_kListStringsExtended[uiLine].m_kStrText = kJoined;
    m_kAccumulatedWidth.erase(m_kAccumulatedWidth.begin() + s + 1, m_kAccumulatedWidth.begin() + e + 1);
    // Only the part right of the join is rebased by the removed width, the same arithmetic as on a
    // single line.
    for (uB_UInt j = s + 1; j <= s + uiRight; ++j)
        m_kAccumulatedWidth[j] = m_kAccumulatedWidth[j] - vOldEnd + vStart;
    // An emptied line other than the first is removed together with its start entry.
    const uB_Bool bDropLine = kJoined.IsEmpty() && uiLine != 0;
    if (bDropLine)
    {
        m_kAccumulatedWidth.erase(m_kAccumulatedWidth.begin() + s);
        m_kListStringsExtended.erase(m_kListStringsExtended.begin() + uiLine);
    }
    else if (uiLine + 1 < LineCount())
    {
        // Pull up what may fit behind the joined line now.
        do
            MergeLineIntoPrevious(uiLine + 1);
        while (LineLastEntry(uiLine) <= m_vTextWidth && uiLine + 1 < LineCount());
    }
    if (!bDropLine && LineLastEntry(uiLine) > m_vTextWidth)
        AdjustWidths(uiLine);
    FinishLines();
    // The cursor goes to the start of the removed part by character offset.
    SetCursorByCharIndex(uiFrom);
}

// ---------------------------------------------------------------------------------------------
// Right-to-left layout

void CGUIEditableText::ResetTurningPoints()
{
    m_kBidiTurnPoints.fromRtLIndex.clear();
    m_kBidiTurnPoints.fromLtRIndex.clear();
    m_kBidiTurnPoints.leftEmbeddingLevels.clear();
    m_kBidiTurnPoints.rightEmbeddingLevels.clear();
}

namespace
{
// Appends a value not yet in the vector, keeping first-seen order.
void AddUnique(std::vector<uB_UInt>& rk, uB_UInt ui)
{
    if (std::find(rk.begin(), rk.end(), ui) == rk.end())
        rk.push_back(ui);
}
}  // namespace

// Rebuilds the whole single-line list for right-to-left text however late the edit; the start
// index is only checked. Right-to-left units get the width of the prefix through them; each
// left-to-right run is filled from its end and recorded as a LeftEmbedding with its ends as
// turning points.
void CGUIEditableText::ComputeBidiWidths(const uB_String&, uB_UInt uiStartIndexOfWidthList)
{
    if (uiStartIndexOfWidthList >= Entries())
        return;
    if (CanMeasure())
        SetFontOnWrappers();
    const uB_UInt uiCursor = GetCursorIndex();
    const uB_String kText = WorkingText();
    const uB_UInt L = kText.GetLength();
    // Levels exist for the first units only; the rest take the right-to-left paragraph level.
    std::vector<int> aiLevels(std::max<uB_UInt>(L, CGUIBiDiHelper::ciMaxUnits), 1);
    GetEmbeddingLevels(kText, aiLevels.data());
    const auto IsLtR = [&](uB_UInt i) { return EmbeddingDirection(aiLevels[i]) != CGUIBiDiHelper::R; };
    // One entry per unit plus one, as for left-to-right text.
    m_kAccumulatedWidth.resize(L + 1, 0.0f);
    m_kAccumulatedWidth[0] = 0.0f;
    ResetTurningPoints();
    const uB_UInt cuiNone = ms_uiInvalidPivot;
    uB_UInt uiEntry = 0;
    uB_UInt fs = cuiNone;
    uB_UInt fe = cuiNone;
    for (uB_UInt i = 1; i <= L; ++i)
    {
        if (IsLtR(i - 1))
        {
            if (i == 1)
                fs = 0;
            // fs is where the run begins: 0 at the very start, otherwise set at the right-to-left
            // unit before it.
            fe = i;
            while (fe < L && IsLtR(fe))
                ++fe;
            // The run is measured from its end backwards: its positions count from the right.
            for (uB_UInt k = fe; k > fs && k != cuiNone && uiEntry + 1 <= L; --k)
                m_kAccumulatedWidth[++uiEntry] = Measure(Head(kText, k));
            // E.g. a 4-unit text with one right-to-left unit and then a run: entries 2, 3 and 4
            // take the widths of the first 4, 3 and 2 units, and {1, 4} is recorded.
            i = fe;
        }
        else
        {
            if (uiEntry + 1 > L)
                break;
            ++uiEntry;
            const uB_Value vWidth = Measure(Head(kText, i));
            // A zero measurement keeps the entry already there.
            if (vWidth != 0.0f)
                m_kAccumulatedWidth[uiEntry] = vWidth;
            if (i < L && IsLtR(i))
                fs = i;
        }
        if (fs != cuiNone && fe != cuiNone)
        {
            if (fs <= fe)
                m_kBidiTurnPoints.leftEmbeddingLevels.push_back(LeftEmbedding{fs, fe});
            else
                m_kBidiTurnPoints.rightEmbeddingLevels.push_back(RightEmbedding{fe, fs});
            AddUnique(m_kBidiTurnPoints.fromRtLIndex, fs);
            AddUnique(m_kBidiTurnPoints.fromLtRIndex, fe);
            fs = cuiNone;
            fe = cuiNone;
        }
    }
    LeftEmbedding kField{0, 0};
    // A trailing left-to-right run ends at the last position; its first entry is the whole width.
    if (L > 0 && GetLTRpivotField(L, kField))
        m_vTextWidth = Entry(kField.m_uiStartLtR + 1) + m_vCursorWidth;
    else
        m_vTextWidth = m_kAccumulatedWidth.back() + m_vCursorWidth;
    EnsureMinimumTextWidth();
    // The cursor is put back, clamped; the selection collapses onto it.
    SetIndexOfWidthList(uiCursor);
}

// Finds the first recorded left-to-right run with currentIndex in (start, end].
uB_Bool CGUIEditableText::GetLTRpivotField(uB_UInt currentIndex, LeftEmbedding& ltrPivotPair) const
{
    for (const LeftEmbedding& rk : m_kBidiTurnPoints.leftEmbeddingLevels)
    {
        if (rk.m_uiStartLtR < currentIndex && currentIndex <= rk.m_uiEndLtR)
        {
            ltrPivotPair = rk;
            return true;
        }
    }
    return false;
}

uB_Bool CGUIEditableText::IsInLtRField(uB_UInt currentIndex) const
{
    LeftEmbedding kField{0, 0};
    return GetLTRpivotField(currentIndex, kField);
}

// With exactly one turning point it is returned for any index; otherwise the first at or below the
// index in recorded order, or ms_uiInvalidPivot.
uB_UInt CGUIEditableText::GetRtlTurnPnt(uB_UInt currentIndex) const
{
    const std::vector<uB_UInt>& rk = m_kBidiTurnPoints.fromRtLIndex;
    if (rk.size() == 1)
        return rk.front();
    for (const uB_UInt ui : rk)
    {
        if (ui <= currentIndex)
            return ui;
    }
    return ms_uiInvalidPivot;
}

// With one point it is returned; otherwise every second point is examined, and for the last one
// not below the index its successor is taken when that is not below either, else the point itself.
uB_UInt CGUIEditableText::GetLtrTurnPnt(uB_UInt currentIndex) const
{
    const std::vector<uB_UInt>& rk = m_kBidiTurnPoints.fromLtRIndex;
    if (rk.size() == 1)
        return rk.front();
    uB_UInt uiResult = ms_uiInvalidPivot;
    for (size_t t = 0; t < rk.size(); t += 2)
    {
        if (rk[t] < currentIndex)
            continue;
        uiResult = t + 1 < rk.size() && rk[t + 1] >= currentIndex ? rk[t + 1] : rk[t];
    }
    return uiResult;
}

// Absolute x of the text's right end, scroll offset included; right-to-left positions are measured
// leftwards from here.
uB_Value CGUIEditableText::RightEdge() const
{
    const uB_Value vAbsX = m_pkParentObject != nullptr ? m_pkParentObject->GetAbsXPos() : 0.0f;
    return vAbsX + GetRelXPos() + m_vTextWidth;
}

// Gives the screen rectangle of the unit at uiIndex in a right-to-left single line; the result is
// always true.
uB_Bool CGUIEditableText::GetRectOfIndex(uB_UInt uiIndex, CGUIRect& Rect)
{
    uB_UInt a = uiIndex;
    const uB_UInt b = uiIndex + 1;
    LeftEmbedding kField{0, 0};
    if (GetLTRpivotField(a, kField))
        a = kField.m_uiStartLtR - a + kField.m_uiEndLtR + 1;
    const uB_Value vBase = RightEdge();
    const uB_Value cw = m_vCursorWidth;
    uB_Value x1 = 0;
    uB_Value x2 = 0;
    if (GetLTRpivotField(b, kField))
    {
        const uB_UInt s = kField.m_uiStartLtR;
        const uB_UInt bm = s - b + kField.m_uiEndLtR + 1;
        x1 = vBase - Entry(s + 1) + (Entry(a) - (cw + Entry(s)));
        x2 = vBase - Entry(s + 1) + (Entry(bm) - (cw + Entry(s)));
    }
    else
    {
        x1 = vBase - (Entry(b) + cw);
        x2 = vBase - (Entry(a) + cw);
    }
    const uB_Value y1 = GetVerStartAbsYPos();
    // Ordered by min and max, whichever way the edges came out.
    Rect = CGUIRect(std::min(x1, x2), y1, std::max(x1, x2), y1 + m_vLineHeight);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Cursor geometry, drawing and hit test

CGUIRect CGUIEditableText::GetCursorAbsRect()
{
    // AdaptText first, so the line height used below is current.
    AdaptText();
    uB_Value x = 0;
    uB_Value y = 0;
    const uB_UInt uiCursor = GetCursorIndex();
    if (uiCursor < Entries())
    {
        const CursorPos_t kPos = GetCursorPosition();
        y = static_cast<uB_Value>(kPos.m_uiLineIndex) * m_vLineHeight + GetVerStartAbsYPos();
        if (!m_bTextIsBiDi || IsMultiLine())
        {
            uB_Value vLineStart = 0;
            if (m_bSingleLine)
                vLineStart = GetPrintLineAbsXPos();
            else if (kPos.m_uiLineIndex < LineCount())
                vLineStart = GetPrintLineAbsXPos(kPos.m_uiLineIndex);
            // Left-to-right or wrapped text: the line's print start plus the entry.
            x = vLineStart + Entry(uiCursor);
        }
        else
        {
            const uB_Value vBase = RightEdge();
            const uB_Value cw = m_vCursorWidth;
            const uB_UInt c = kPos.m_uiCharIndex;
            LeftEmbedding kField{0, 0};
            if (GetLTRpivotField(c, kField))
            {
                const uB_UInt s = kField.m_uiStartLtR;
                const uB_UInt m = s - c + kField.m_uiEndLtR + 1;
                // The embedding direction is the one GetBestCursorPosition last set, so a click
                // decides on which side of a run the cursor is drawn.
                if (!IsLeftToRightEmbedding())
                    x = vBase - Entry(s + 1) + (Entry(m) - (cw + Entry(s)));
                else
                    x = vBase - (cw + Entry(m));
            }
            else
            {
                x = vBase - (cw + Entry(uiCursor));
            }
        }
    }
    // A cursor outside the list is drawn at 0, 0 in absolute coordinates.
    return CGUIRect(x, y, x + m_vCursorWidth, y + m_vLineHeight);
}

void CGUIEditableText::DrawCursor()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    // The cursor takes the standard text colour.
    rkGfx.SetForegroundColor(GetTextColorStandard());
    rkGfx.FilledRect(GetCursorAbsRect());
}

void CGUIEditableText::DrawSelection()
{
    AdaptText();
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    rkGfx.SetForegroundColor(GetSelectionColor());
    const uB_UInt s = GetSelStartIndex();
    const uB_UInt e = GetSelEndIndex();
    const uB_Value y0 = GetVerStartAbsYPos();
    // A left-to-right single line is one rectangle between the two entries.
    if (m_bSingleLine && !m_bTextIsBiDi)
    {
        const uB_Value vLineStart = GetPrintLineAbsXPos();
        rkGfx.FilledRect(CGUIRect(vLineStart + Entry(s), y0, vLineStart + Entry(e), y0 + m_vLineHeight));
        return;
    }
    if (m_bSingleLine)
    {
        // A right-to-left single line is painted unit by unit, since a selection may span both
        // directions.
        for (uB_UInt i = s; i < e; ++i)
        {
            CGUIRect kRect;
            GetRectOfIndex(i, kRect);
            rkGfx.FilledRect(kRect);
        }
        return;
    }
    uB_UInt uiLine = GetSelectionStart().m_uiLineIndex;
    if (uiLine >= LineCount())
        return;
    uB_UInt uiSegment = s;
    uB_Value y = static_cast<uB_Value>(uiLine) * m_vLineHeight;
    uB_UInt uiFirst = LineFirstIndex(uiLine);
    for (; uiLine < LineCount(); ++uiLine)
    {
        const uB_UInt uiLast = uiFirst + LineLength(uiLine);
        uiFirst = uiLast + 1;
        const uB_Bool bBeyond = e > uiLast;
        const uB_UInt uiSegmentEnd = bBeyond ? uiLast : e;
        const uB_Value vLineStart = GetPrintLineAbsXPos(uiLine);
        rkGfx.FilledRect(CGUIRect(vLineStart + Entry(uiSegment), y0 + y, vLineStart + Entry(uiSegmentEnd),
                                  y0 + y + m_vLineHeight));
        if (!bBeyond)
            return;
        uiSegment = uiLast + 1;
        y += m_vLineHeight;
    }
}

void CGUIEditableText::PrintText()
{
    if (m_pkParentObject == nullptr)
        return;
    // Selection under the text, cursor on top; without a parent nothing is drawn.
    if (HasSelection())
        DrawSelection();
    CGUIText::PrintText();
    if (m_bCursorVisible)
        DrawCursor();
}

// Maps a point relative to the parent to the nearest cursor position; for right-to-left text it
// also sets the embedding direction that GetCursorAbsRect reads.
CGUIEditableText::CursorPos_t CGUIEditableText::GetBestCursorPosition(const uB_Value& vRelXPos,
                                                                      const uB_Value& vRelYPos)
{
    CursorPos_t kResult;
    if (m_pkParentObject == nullptr || Entries() == 0 || (IsMultiLine() && LineCount() == 0) || GetText() == nullptr)
        return kResult;
    AdaptText();
    const uB_Value x = vRelXPos;
    const uB_Value y = vRelYPos;
    const uB_Value vAbsX = m_pkParentObject->GetAbsXPos();
    const uB_Value vTop = GetVerStartAbsYPos() - m_pkParentObject->GetAbsYPos();
    uB_UInt uiLine = 0;
    uB_UInt L = 0;
    uB_UInt f = 0;
    uB_Value vLineStart = 0;
    if (m_bSingleLine)
    {
        L = Entries() - 1;
        vLineStart = GetPrintLineAbsXPos() - vAbsX;
    }
    else
    {
        const uB_UInt uiLines = LineCount();
        const uB_Value h = m_vLineHeight;
        // Below the last line picks the last line, above the first or a zero line height the
        // first, otherwise the line under y.
        if (y >= vTop + static_cast<uB_Value>(uiLines) * h)
            uiLine = uiLines - 1;
        else if (y < vTop || h <= 0)
            uiLine = 0;
        else
            uiLine = std::min(static_cast<uB_UInt>((y - vTop) / h), uiLines - 1);
        L = LineLength(uiLine);
        f = LineFirstIndex(uiLine);
        vLineStart = GetPrintLineAbsXPos(uiLine) - vAbsX;
    }
    kResult.m_uiLineIndex = uiLine;
    const uB_Bool bRtL = m_bTextIsBiDi && m_bSingleLine;
    // rd is the point's distance from the text's right end, used for right-to-left text.
    uB_Value rd = m_vTextWidth - x;
    if (m_vTextWidth > m_pkParentObject->GetWidth())
        rd = m_vTextWidth - (x - vLineStart);
    // Left of a left-to-right line's start: position 0.
    if (!bRtL && x < vLineStart)
        return kResult;
    std::vector<uB_Value> kOrdered(m_kAccumulatedWidth.begin() + f,
                                   m_kAccumulatedWidth.begin() + std::min<uB_UInt>(f + L + 1, Entries()));
    // Sorted because right-to-left runs store their entries in falling order.
    std::sort(kOrdered.begin(), kOrdered.end());
    uB_UInt k = 0;
    uB_Value p = 0.0f;
    for (size_t t = 1; t < kOrdered.size() && k < L; ++t)
    {
        const uB_Value n = kOrdered[t];
        const uB_Value w = n - p;
        if (!bRtL)
        {
            // A position is passed once x lies beyond its half-way mark: entries 0, 5, 10 and x =
            // 7 stop at the second step, since 5 + 2.5 > 7, giving position 1.
            if (vLineStart + p + w * 0.5f > x)
                break;
        }
        else
        {
            if (p + w * 0.5f >= rd)
                break;
            LeftEmbedding kField{0, 0};
            if (GetLTRpivotField(k, kField) && k != kField.m_uiEndLtR && kField.m_uiEndLtR < kOrdered.size() &&
                rd > kOrdered[kField.m_uiStartLtR] && rd < kOrdered[kField.m_uiEndLtR] && p - w * 0.5f >= rd)
                break;
        }
        p = n;
        ++k;
    }
    const uB_UInt r = GetRtlTurnPnt(k);
    const uB_UInt l = GetLtrTurnPnt(k);
    SetEmbeddingDirection(false);
    uB_UInt uiIndex = k;
    // Inside a left-to-right run, or at a turning point the point lies beyond, the position is
    // mapped through the turning points or the direction is switched to left-to-right.
    if (IsInLtRField(k) || (k == r && rd > p))
    {
        if (k == l && rd >= p)
            SetEmbeddingDirection(true);
        else if (r != ms_uiInvalidPivot && l != ms_uiInvalidPivot)
            uiIndex = std::min(r - k + l, L);
    }
    kResult.m_uiCharIndex = uiIndex;
    return kResult;
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIEditableText::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TT_EDITABLE_TEXT, cuiStreamVersion);
    // A typed password never reaches a file: in password mode the text is written empty.
    uB_String kShown;
    const uB_Bool bHide = m_bPasswordMode && m_pkText != nullptr;
    if (bHide)
    {
        kShown = *m_pkText;
        *m_pkText = uB_String();
    }
    CGUIText::WriteToStream(false);
    // The shown text is put back right after the base part is written.
    if (bHide)
        *m_pkText = kShown;
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The own fields follow in the order ReadFromStream reads them.
    rkWriter.WriteCommentTag(cpcTag);
    rkWriter.WriteFloat(m_vCursorWidth, "CursorWidth");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTION), "SelectionColor");
    rkWriter.WriteBool(m_bPasswordMode, "PasswordMode");
    rkWriter.WriteString(m_kPwdChar, "PasswordCharacter");
    rkWriter.WriteCommentTag(uB_String("/") + cpcTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIEditableText::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The text part only stores its text here; the lists are rebuilt once at the end.
    m_bPasswordMode = false;
    *m_pkPassword = uB_String();
    // While the base part reads, the text setters only store; the flag is cleared again even when
    // reading throws.
    const auto ReadBase = [&]() {
        m_bStoreOnly = true;
        try
        {
            CGUIText::ReadFromStream();
        }
        catch (...)
        {
            m_bStoreOnly = false;
            throw;
        }
        m_bStoreOnly = false;
    };
    // From version 3 the base part comes first and the own fields sit inside comment tags; version
    // 2 has the base part after them.
    if (uiVersion >= 3)
        ReadBase();
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(cpcTag);
    const uB_Float fCursorWidth = rkReader.ReadFloat("CursorWidth");
    // Version 5 stores the selection colour as a colour, older versions as a hex value.
    if (uiVersion >= 5)
        SetColorProperty(INDEX_COLOR_SELECTION, rkReader.ReadColor("SelectionColor"));
    else
        SetColorProperty(INDEX_COLOR_SELECTION, rkReader.ReadHex("SelectionColor"));
    const uB_Bool bPasswordMode = rkReader.ReadBool("PasswordMode");
    uB_String kPwdChar = rkReader.ReadString("PasswordCharacter");
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(uB_String("/") + cpcTag);
    else
        ReadBase();
    m_vCursorWidth = fCursorWidth;
    m_eRotation = CGUICommonEnums::RO_0;
    m_bUseEllipsis = false;
    ReplaceLineFeedsInText();
    // The single-line height read with the base part is kept across Remeasure.
    if (m_bSingleLine)
    {
        const uB_Value vHeight = m_vTextHeight;
        Remeasure();
        m_vTextHeight = vHeight;
    }
    else
    {
        Remeasure();
    }
    m_kIndexOfWidthList.m_uiCursorIndex = 0;
    ResetSelection();
    // The character is set before the mode because SetPasswordMode masks the text with it.
    SetPasswordCharacter(kPwdChar);
    SetPasswordMode(bPasswordMode);
}
