// CGUIRichText: a text whose string carries a small markup of styles, colours, breaks and lists, laid out and printed as fragments.
#ifndef GUIRICHTEXT_H
#define GUIRICHTEXT_H

#include "Control/GUIText.h"
#include "FntWrap.h"

#include <vector>

// The string is parsed into fragments (runs of one font, colour set, style and list position)
// whenever content, fonts or colours change; the fragments are laid out into lines lazily, like
// every text. Markup comes from files: what is not a complete tag stays text, and no markup stalls
// the parser. Besides the request on its own font the text holds one request on each of its three
// style fonts. Main thread only.
class CGUIRichText : public CGUIText
{
public:
    static const uB_Char* const XMLTAG_RICHTEXT;

    enum ListType_t : uB_Int
    {
        LT_ORDERED = 0,
        LT_UNORDERED = 1,
        LT_NONE = 2
    };

    // One run of text.
    class CRichTextFragment
    {
    public:
        FontResource_t m_eFontID = DUMMY_FONT;
        uB_String m_kText;
        uB_UInt m_uiColorStandard = 0xFF000000u;
        uB_UInt m_uiColorHighlighted = 0xFF000000u;
        uB_UInt m_uiColorGrayedOut = 0xFF000000u;
        uB_UInt m_uiColorPressed = 0xFF000000u;
        uB_Value m_vWidth = 0;
        uB_Value m_vHeight = 0;
        uB_UInt m_uiLine = 0;
        // A set of CFntWrap::GUIFont_t bits.
        uB_UInt m_eFontStyle = CFntWrap::FNT_NORMAL;
        uB_Bool m_bLineBreakAllowed = true;
        uB_UInt m_uiForcedLineBreaks = 0;
        uB_UInt m_uiPartOfListItem = 0;
        ListType_t m_eListType = LT_NONE;
    };
    typedef std::vector<CRichTextFragment> RichTextFragmentList;

    CGUIRichText(const CGUIObject* pkParentObject, const uB_String& kText, const uB_Value& vXPos,
                 const uB_Value& vYPos, const uB_Bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkParentObject, const uB_String* pkText, const uB_Value& vXPos,
                 const uB_Value& vYPos, const uB_Bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const uB_Value& vXPos,
                 const uB_Value& vYPos, const uB_Bool& bSingleLine);
    CGUIRichText(const CGUIRichText& kOther);
    // Copies the tags and settings and parses the copied text: the copy shows the same fragments.
    CGUIRichText& operator=(const CGUIRichText& kOther);
    ~CGUIRichText() override;

    using CGUIText::SetTextString;
    void OnNotification() override;
    void GetRequiredOrgTextSpace(uB_Value& vWidth, uB_Value& vHeight) override;
    void PrintText() override;
    void SetFont(const FontResource_t& eFont) override;
    void SetTextColor(const uB_UInt& uiStandard, const uB_UInt& uiHighlighted, const uB_UInt& uiGrayedOut,
                      const uB_UInt& uiPressed) override;
    void SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                      const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed) override;
    void SetTextID(const TextResource_t& eTextID) override;
    void SetTextString(const uB_String& kText) override;
    CGUIText* Clone() const override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void AdaptText() override;
    // The lines of the last layout.
    uB_UInt GetNumberOfLines() override;

    // Styles without a font of their own (DUMMY_FONT) use the normal font.
    virtual void SetRichFonts(const FontResource_t& eNormal, const FontResource_t& eBold,
                              const FontResource_t& eItalic, const FontResource_t& eBoldItalic);

    FontResource_t GetFontBold() const { return m_eFontBold; }
    FontResource_t GetFontItalic() const { return m_eFontItalic; }
    FontResource_t GetFontBoldItalic() const { return m_eFontBoldItalic; }
    // The fragments as parsed, and as the last layout placed them.
    const RichTextFragmentList& GetParsedFragments() const { return m_kOriginalRichTextFragments; }
    const RichTextFragmentList& GetLaidOutFragments() const { return m_kRichTextFragments; }
    const std::vector<float>& GetLineWidths() const { return m_kLineWidths; }

protected:
    void PreparePrintForFragment(const CRichTextFragment& kFragment);
    uB_Value GetListSignSpace(ListType_t eType, uB_UInt uiItem);
    void ParseTextToRich();
    void PreformatText();
    void AddTextFragment(CRichTextFragment& kTemplate, const uB_String& kSegment);

    uB_Bool RemoveLeadingSpace(CRichTextFragment& kFragment);
    void AddEmptyLine(uB_Value& vRemainingHeight, uB_Bool& bFull, uB_UInt& uiLine, uB_Value& vRemainingWidth);
    void FitFragmentWithEllipsis(CRichTextFragment& kFragment, uB_Value vWidth);
    // uiOffset: the place of the fragment's first character among the characters of all fragments.
    void SplitFragment(CRichTextFragment& kFragment, CRichTextFragment& kRest, uB_Value vWidth, uB_UInt uiOffset);

    RichTextFragmentList m_kRichTextFragments;
    RichTextFragmentList m_kOriginalRichTextFragments;
    std::vector<float> m_kLineWidths;
    FontResource_t m_eFontBold = DUMMY_FONT;
    FontResource_t m_eFontItalic = DUMMY_FONT;
    FontResource_t m_eFontBoldItalic = DUMMY_FONT;
    uB_String m_kTagBold;
    uB_String m_kTagItalic;
    uB_String m_kTagUnderlined;
    uB_String m_kTagColor;
    uB_String m_kTagNoBreak;
    uB_String m_kTagLineBreak;
    uB_String m_kTagUnorderedList;
    uB_String m_kTagOrderedList;
    uB_String m_kTagListItem;
    uB_String m_kTagOpening;
    uB_String m_kTagClosing;
    uB_String m_kTagFinished;
    uB_Bool m_bPreformatText = true;
    uB_Value m_vSpaceWidth = 0;
    uB_Value m_vUnorderedListSignWidth = 0;
    uB_Value m_vListIndentation = 5.0f;
    uB_String m_kUnorderedListSign;

private:
    // A tag word: its member, its stream tag and its default.
    struct TagWord_t
    {
        uB_String CGUIRichText::*pkMember;
        const uB_Char* pcStreamTag;
        const uB_Char* pcDefault;
    };
    static constexpr uB_UInt ms_cuiTagWords = 12;
    static const TagWord_t ms_akTagWords[ms_cuiTagWords];

    void Init();
    void HoldStyleFonts();
    void ReleaseStyleFonts();
    uB_Value MeasureInFont(const CRichTextFragment& kFragment, const uB_String& kText, uB_Value& vHeight);

    uB_Bool m_bStyleFontsHeld = false;
};

#endif
