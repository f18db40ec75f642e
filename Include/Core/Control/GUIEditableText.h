// CGUIEditableText: the text of an edit control, with cursor, selection, password mask and the width list.
#ifndef GUIEDITABLETEXT_H
#define GUIEDITABLETEXT_H

#include "Control/GUIText.h"

#include <vector>

// A text that keeps, for every cursor position, the horizontal offset of the cursor, so that
// cursor placement, selection drawing and hit tests never measure text. Single-line texts keep
// length + 1 entries; multi-line (word-wrapped) texts length + 1 entries per line, the lines
// living in the base class's line cache. Every edit brings the list up to date incrementally.
// Right-to-left texts measure each position from the right edge and record their left-to-right
// runs. Line feeds never enter the text: they become blanks. Main thread only.
class CGUIEditableText : public CGUIText
{
public:
    using WidthList = std::vector<uB_Value>;

    // An index into the width list; kept inside the list by every operation.
    struct CursorIndex_t
    {
        uB_UInt m_uiCursorIndex = 0;
        uB_UInt GetCursorIndex() const { return m_uiCursorIndex; }
    };

    // A cursor position in lines.
    struct CursorPos_t
    {
        uB_UInt m_uiCharIndex = 0;
        uB_UInt m_uiLineIndex = 0;
    };

    struct LeftEmbedding
    {
        uB_UInt m_uiStartLtR;
        uB_UInt m_uiEndLtR;
    };
    struct RightEmbedding
    {
        uB_UInt m_uiStartRtL;
        uB_UInt m_uiEndRtL;
    };
    // The left-to-right runs of a right-to-left text; a field (s, e) holds the positions s < k <= e.
    struct BidiTurningPoint_t
    {
        std::vector<uB_UInt> fromRtLIndex;
        std::vector<uB_UInt> fromLtRIndex;
        std::vector<LeftEmbedding> leftEmbeddingLevels;
        std::vector<RightEmbedding> rightEmbeddingLevels;
    };

    static constexpr uB_UInt INDEX_COLOR_SELECTION = 4;
    static constexpr uB_UInt ms_uiInvalidPivot = 4294967295u;

    CGUIEditableText(const CGUIObject* pkParentObject, const uB_String& kText, const uB_Value& vXPos,
                     const uB_Value& vYPos, const uB_Value& vTextWidth, uB_Bool bWordWrap);
    // pkText must not be null.
    CGUIEditableText(const CGUIObject* pkParentObject, const uB_String* pkText, const uB_Value& vXPos,
                     const uB_Value& vYPos, const uB_Value& vTextWidth, uB_Bool bWordWrap);
    CGUIEditableText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const uB_Value& vXPos,
                     const uB_Value& vYPos, const uB_Value& vTextWidth, uB_Bool bWordWrap);
    CGUIEditableText(const CGUIEditableText& rkSource);
    CGUIEditableText& operator=(const CGUIEditableText& rkSource);
    ~CGUIEditableText() override;

    // ---- overrides of the text ----
    void PrintText() override;
    void SetFont(const FontResource_t& eFontID) override;
    void SetTextString(const uB_String& rkTextString) override;
    using CGUIText::SetTextString;
    // A text ID (also from a language change or a stream) is measured as a string is.
    void SetTextID(const TextResource_t& eTextID) override;
    void SetTextSingleLine(const uB_Bool& bSingleLine) override;
    CGUIText* Clone() const override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // The lines are the width list's: only the sizes the placement needs are brought up to date.
    void AdaptText() override;

    // In password mode the clear text, else the shown text.
    virtual uB_String GetPassword() const;

    // ---- position arithmetic ----
    CursorPos_t GetCursorPositionFromIndex(uB_UInt uiIndexOfWidthList) const;
    uB_UInt LinePosToIndexOfWidthList(const CursorPos_t& kPos) const;
    CursorPos_t GetCursorPosByCharIndex(uB_UInt uiCharIndex) const;
    CursorPos_t GetCursorPosition() const { return GetCursorPositionFromIndex(m_kIndexOfWidthList.GetCursorIndex()); }
    CursorPos_t GetSelectionStart() const
    {
        return GetCursorPositionFromIndex(m_kSelStartIndexOfWidthList.GetCursorIndex());
    }
    CursorPos_t GetSelectionEnd() const { return GetCursorPositionFromIndex(m_kSelEndIndexOfWidthList.GetCursorIndex()); }
    CursorPos_t GetLastCursorPos() const;
    uB_String GetStrOfLine(uB_UInt uiCurrentLine) const;
    uB_UInt GetCursorIndex() const { return m_kIndexOfWidthList.GetCursorIndex(); }
    uB_UInt GetSelStartIndex() const { return m_kSelStartIndexOfWidthList.GetCursorIndex(); }
    uB_UInt GetSelEndIndex() const { return m_kSelEndIndexOfWidthList.GetCursorIndex(); }
    const WidthList& GetWidthList() const { return m_kAccumulatedWidth; }

    // ---- cursor and selection ----
    void SetIndexOfWidthList(uB_UInt uiIndexOfWidthList);
    void SetCursorPosition(uB_UInt uiCursorPosAtLine, uB_UInt uiCurrentLine);
    void SetSelection(uB_UInt uiStartIndexOfWidthList, uB_UInt uiEndIndexOfWidthList);
    void ResetSelection();
    uB_Bool HasSelection() const;
    void SelectAll();
    // Moves the cursor to the position, keeping the selection end it was not on as the anchor.
    void ExtendSelection(uB_UInt uiCharIndex, uB_UInt uiLineIndex);
    uB_String GetSelectedText() const;
    void DeleteSelection();
    void Delete(uB_UInt uiCursorPosAtStartLine, uB_UInt uiCursorPosAtEndLine, uB_UInt uiStartLine, uB_UInt uiEndLine);

    // ---- password mode ----
    void SetPasswordMode(uB_Bool bPasswordMode);
    uB_Bool IsPasswordMode() const { return m_bPasswordMode; }
    // Longer strings are cut to their first character (the caller's string too).
    void SetPasswordCharacter(uB_String& kPwdStr);
    const uB_String& GetPasswordCharacter() const { return m_kPwdChar; }

    // ---- appearance ----
    void SetCursorWidth(uB_Value vWidth) { m_vCursorWidth = vWidth; }
    uB_Value GetCursorWidth() const { return m_vCursorWidth; }
    void SetCursorVisible(uB_Bool bVisible);
    uB_Bool IsCursorVisible() const { return m_bCursorVisible; }
    void ToggleCursor() { SetCursorVisible(!m_bCursorVisible); }
    void SetSelectionColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_SELECTION, uiColor); }
    void SetSelectionColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SELECTION, eProperty); }
    uB_UInt GetSelectionColor() const { return GetColorValue(INDEX_COLOR_SELECTION); }
    void EnsureMinimumTextWidth();

    // ---- editing ----
    // Inserts at the cursor and puts the cursor behind the inserted characters.
    void Insert(const uB_String& kInsChars);
    // Removes the characters between two width-list indices; the cursor goes to the start.
    void RemoveString(uB_UInt uiStartIndexOfWidthList, uB_UInt uiEndIndexOfWidthList);
    void SetWordWrap(uB_Bool bWordWrap, const uB_Value& vWidth);

    // ---- right-to-left layout ----
    void SetEmbeddingDirection(uB_Bool bRightToLeft) { m_bRtLEmbedding = bRightToLeft; }
    uB_Bool IsLeftToRightEmbedding() const { return m_bRtLEmbedding; }
    void ResetTurningPoints();
    const BidiTurningPoint_t& GetTurningPoints() const { return m_kBidiTurnPoints; }
    uB_Bool IsInLtRField(uB_UInt currentIndex) const;
    uB_Bool GetLTRpivotField(uB_UInt currentIndex, LeftEmbedding& ltrPivotPair) const;
    uB_UInt GetRtlTurnPnt(uB_UInt currentIndex) const;
    uB_UInt GetLtrTurnPnt(uB_UInt currentIndex) const;
    uB_Bool GetRectOfIndex(uB_UInt uiIndex, CGUIRect& Rect);

    // ---- geometry, drawing and hit test ----
    CGUIRect GetCursorAbsRect();
    // The position nearest to a pointer position relative to the containing object.
    CursorPos_t GetBestCursorPosition(const uB_Value& vRelXPos, const uB_Value& vRelYPos);
    void DrawSelection();
    void DrawCursor();

protected:
    // Hyphenation marks are never collected in an editable text.
    void CollectHyphenationMarks(uB_String&, uB_UInt) override {}

    void ComputeWidths(const uB_String& kAdjustedStr, uB_UInt uiStartIndexOfWidthList);
    void ComputeBidiWidths(const uB_String& kAdjustedStr, uB_UInt uiStartIndexOfWidthList);

private:
    void Init(const uB_Value& vTextWidth);
    void CopyAttributes(const CGUIEditableText& rkSource);
    // Empties the lists and measures the current text again; cursor and selection are clamped.
    void Remeasure();
    // Turns line feeds of the own string into blanks (an ID text gets a local copy first).
    void ReplaceLineFeedsInText();
    // Stores the shown text without going through the virtual setter or re-laying out lines.
    void StoreText(const uB_String& kText);
    // The text the widths are measured on: for a right-to-left text its logical form.
    uB_String WorkingText() const;
    uB_Value Measure(const uB_String& kText) const;
    uB_UInt Entries() const { return static_cast<uB_UInt>(m_kAccumulatedWidth.size()); }
    uB_Value Entry(uB_UInt uiIndex) const;
    uB_Bool IsMultiLine() const { return !m_bSingleLine; }
    uB_UInt LineCount() const { return static_cast<uB_UInt>(m_kListStringsExtended.size()); }
    uB_UInt LineLength(uB_UInt uiLine) const;
    // The width-list index of a line's first entry.
    uB_UInt LineFirstIndex(uB_UInt uiLine) const;
    uB_Value LineLastEntry(uB_UInt uiLine) const;
    // Measures kRun, inserted behind the entry uiIndex (wcBefore the character before it, if
    // any), and shifts the entries up to uiLineEnd behind it.
    void MeasureRun(const uB_String& kRun, uB_UInt uiIndex, uB_UTF16 wcBefore, uB_Bool bHasBefore, uB_UInt uiLineEnd);
    // An empty text: one entry 0.0 (and one empty line for a multi-line text), cursor at 0.
    void ClearText();
    void UpdateLineHeight();
    // The right edge of the text on the screen, from which right-to-left entries count.
    uB_Value RightEdge() const;
    // Fills the lists of a multi-line text from scratch.
    void FillLines(const uB_String& kText);
    // Characters of a line that stay on it when it is split.
    uB_UInt AdjustStr(uB_UInt uiLine) const;
    // Splits the line after uiCut characters; the rest becomes the next line.
    void SplitLine(uB_UInt uiLine, uB_UInt uiCut);
    // Appends line uiLine to the line before it.
    void MergeLineIntoPrevious(uB_UInt uiLine);
    // Re-wraps from a line that is too wide, pushing the overflow down.
    void AdjustWidths(uB_UInt uiLine);
    // Cursor on a character index of the text after a re-wrap.
    void SetCursorByCharIndex(uB_UInt uiCharIndex);
    // Sizes of the lines and the text height after a multi-line change.
    void FinishLines();

    BidiTurningPoint_t m_kBidiTurnPoints;
    uB_Bool m_bRtLEmbedding = false;
    WidthList m_kAccumulatedWidth;
    CursorIndex_t m_kIndexOfWidthList;
    CursorIndex_t m_kSelStartIndexOfWidthList;
    CursorIndex_t m_kSelEndIndexOfWidthList;
    uB_Value m_vCursorWidth = 1.0f;
    uB_Bool m_bCursorVisible = false;
    uB_Bool m_bPasswordMode = false;
    uB_String* m_pkPassword = nullptr;
    uB_String m_kPwdChar;
    // While the base part copies or reads, the text is only stored, not measured.
    uB_Bool m_bStoreOnly = false;
};

#endif
