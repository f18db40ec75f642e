// CGUIRichText: fonts and their requests, the markup parser, the layout into lines, printing, copies and the stream format.
#include "Control/GUIRichText.h"

#include "FntWrap.h"
#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITextTypeID.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "StringOperations.h"
#include "uB_Printf.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

// This tag names the object in the stream. It also opens the comment-tag group around the style
// fonts and tag words, and cpcGroupEndTag is the same name with "/" in front, which closes the
// group.
const uB_Char* const CGUIRichText::XMLTAG_RICHTEXT = "GUIRichText";

namespace
{
// This version is written. Reading accepts any version from cuiMinStreamVersion up to it.
const uB_UInt cuiStreamVersion = 3;
const uB_UInt cuiMinStreamVersion = 0;
const uB_Char* const cpcGroupEndTag = "/GUIRichText";

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }

// ---- plain UTF-16 scanning: an empty needle is never found, so no tag string can stall a loop ----

std::u16string Units(const uB_String& k)
{
    // Copies GetLength() UTF-16 units of the string's internal buffer into a std::u16string, which
    // all the scanning below works on.
    return std::u16string(reinterpret_cast<const char16_t*>(k.GetInternalUTF16()), k.GetLength());
}

uB_String Text(const std::u16string& s, size_t tPos = 0, size_t tCount = std::u16string::npos)
{
    // Positions past the end and zero counts give an empty uB_String. A count that runs over the
    // end is clipped: for size 5, tPos 3 and tCount npos, two units are taken.
    if (tPos >= s.size())
        return uB_String();
    tCount = std::min(tCount, s.size() - tPos);
    if (tCount == 0)
        return uB_String();
    return uB_String(reinterpret_cast<const uB_UTF16*>(s.data() + tPos), static_cast<uB_UInt>(tCount));
}

size_t FindIn(const std::u16string& s, const std::u16string& kNeedle, size_t tFrom = 0)
{
    if (kNeedle.empty())
        return std::u16string::npos;
    return s.find(kNeedle, tFrom);
}

bool StartsWith(const std::u16string& s, size_t tPos, const std::u16string& kPrefix)
{
    // compare checks only the kPrefix.size() units starting at tPos, so the rest of s after the
    // prefix does not matter.
    return !kPrefix.empty() && s.compare(tPos, kPrefix.size(), kPrefix) == 0;
}

// The first uiChars UTF-16 units of k, or all of k if it is shorter.
uB_String Head(const uB_String& k, uB_UInt uiChars) { return Text(Units(k), 0, uiChars); }

// The single space whose measured width becomes m_vSpaceWidth.
const uB_String& Blank() { return CGUIText::ms_ckSingleSpace; }

// The ordered list's sign of an item.
uB_String OrderedSign(uB_UInt uiItem) { return uB_String(uiItem) + ". "; }
}  // namespace

// The tag words in stream order, with their stream tags and defaults.
const CGUIRichText::TagWord_t CGUIRichText::ms_akTagWords[ms_cuiTagWords] = {
    {&CGUIRichText::m_kTagBold, "TagBold", "b"},
    {&CGUIRichText::m_kTagItalic, "TagItalic", "i"},
    {&CGUIRichText::m_kTagUnderlined, "TagUnderlined", "u"},
    {&CGUIRichText::m_kTagColor, "TagColor", "color"},
    {&CGUIRichText::m_kTagNoBreak, "TagNoBreak", "nobr"},
    {&CGUIRichText::m_kTagLineBreak, "TagLineBreak", "br"},
    {&CGUIRichText::m_kTagOrderedList, "TagOrderedList", "ol"},
    {&CGUIRichText::m_kTagUnorderedList, "TagUnorderedList", "ul"},
    {&CGUIRichText::m_kTagListItem, "TagListItem", "li"},
    {&CGUIRichText::m_kTagOpening, "TagOpening", "<"},
    {&CGUIRichText::m_kTagClosing, "TagClosing", ">"},
    {&CGUIRichText::m_kTagFinished, "TagFinished", "/"},
};

// ---------------------------------------------------------------------------------------------
// Construction, copies, destruction

CGUIRichText::CGUIRichText(const CGUIObject* pkParentObject, const uB_String& kText, const uB_Value& vXPos,
                           const uB_Value& vYPos, const uB_Bool& bSingleLine)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, bSingleLine)
{
    // Init runs only after the CGUIText base is fully built, because ParseTextToRich uses its
    // font, text and colours.
    Init();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkParentObject, const uB_String* pkText, const uB_Value& vXPos,
                           const uB_Value& vYPos, const uB_Bool& bSingleLine)
    : CGUIText(pkParentObject, pkText, vXPos, vYPos, bSingleLine)
{
    Init();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const uB_Value& vXPos,
                           const uB_Value& vYPos, const uB_Bool& bSingleLine)
    : CGUIText(pkParentObject, eTextID, vXPos, vYPos, bSingleLine)
{
    Init();
}

// The base is copy-constructed, and then operator= copies the rich fields and takes this copy's
// own font requests.
CGUIRichText::CGUIRichText(const CGUIRichText& kOther) : CGUIText(kOther) { *this = kOther; }

CGUIRichText& CGUIRichText::operator=(const CGUIRichText& kOther)
{
    // Self-assignment returns at once and leaves everything unchanged.
    if (this == &kOther)
        return *this;
    CGUIText::operator=(kOther);
    // Each entry of ms_akTagWords points to one tag-word member, so copy, Init and both stream
    // methods go over the same twelve words in the same order.
    for (const TagWord_t& k : ms_akTagWords)
        this->*k.pkMember = kOther.*k.pkMember;
    m_bPreformatText = kOther.m_bPreformatText;
    m_vSpaceWidth = kOther.m_vSpaceWidth;
    m_vUnorderedListSignWidth = kOther.m_vUnorderedListSignWidth;
    m_vListIndentation = kOther.m_vListIndentation;
    m_kUnorderedListSign = kOther.m_kUnorderedListSign;
    // SetRichFonts gives back this object's style font requests and takes its own requests on the
    // other object's fonts. It then parses again with the tag words just copied. Each object
    // therefore holds and frees its requests by itself.
    SetRichFonts(kOther.GetFont(), kOther.m_eFontBold, kOther.m_eFontItalic, kOther.m_eFontBoldItalic);
    return *this;
}

// The heap copy is made through the copy constructor, so it holds its own style font requests.
CGUIText* CGUIRichText::Clone() const { return new CGUIRichText(*this); }

// Gives back the style font requests if HoldStyleFonts took them.
CGUIRichText::~CGUIRichText() { ReleaseStyleFonts(); }

void CGUIRichText::Init()
{
    // Style fonts start as the dummy font, for which HoldStyleFonts requests nothing.
    m_eFontBold = DUMMY_FONT;
    m_eFontItalic = DUMMY_FONT;
    m_eFontBoldItalic = DUMMY_FONT;
    // Each tag word gets its default from the table. For example, "<b>" opens bold and "</b>"
    // closes it.
    for (const TagWord_t& k : ms_akTagWords)
        this->*k.pkMember = uB_String(k.pcDefault);
    m_bPreformatText = true;
    m_vSpaceWidth = 0;
    m_vUnorderedListSignWidth = 0;
    m_vListIndentation = 5.0f;
    m_kUnorderedListSign = uB_String("* ");
    // The parse returns early while every font is the dummy font or the graphics and font wrappers
    // are missing.
    ParseTextToRich();
    SetXMLTag(XMLTAG_RICHTEXT);
}

// ---------------------------------------------------------------------------------------------
// Fonts, content and colours

void CGUIRichText::HoldStyleFonts()
{
    // The flag makes requests and releases alternate, so each font request is given back exactly
    // once.
    if (m_bStyleFontsHeld)
        return;
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    // The dummy font has nothing to load and is never counted, as for the text's own font.
    for (FontResource_t e : {m_eFontBold, m_eFontItalic, m_eFontBoldItalic})
        if (e != DUMMY_FONT)
            rkResources.RequestFontResource(e);
    m_bStyleFontsHeld = true;
}

void CGUIRichText::ReleaseStyleFonts()
{
    if (!m_bStyleFontsHeld)
        return;
    // The flag is cleared before the fonts are freed, which keeps a second call from freeing them
    // again.
    m_bStyleFontsHeld = false;
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    for (FontResource_t e : {m_eFontBold, m_eFontItalic, m_eFontBoldItalic})
        if (e != DUMMY_FONT)
            rkResources.FreeFontResource(e);
}

void CGUIRichText::SetRichFonts(const FontResource_t& eNormal, const FontResource_t& eBold,
                                const FontResource_t& eItalic, const FontResource_t& eBoldItalic)
{
    // The old ids must be released before the members are overwritten, because ReleaseStyleFonts
    // frees whatever ids the members hold at that moment.
    ReleaseStyleFonts();
    CGUIText::SetFont(eNormal);
    m_eFontBold = eBold != DUMMY_FONT ? eBold : eNormal;
    m_eFontItalic = eItalic != DUMMY_FONT ? eItalic : eNormal;
    m_eFontBoldItalic = eBoldItalic != DUMMY_FONT ? eBoldItalic : eNormal;
    HoldStyleFonts();
    // The fragments store font ids, so they are built again with the new fonts.
    ParseTextToRich();
}

// One font serves all four styles, so bold and italic tags change only the style bits, not the
// font.
void CGUIRichText::SetFont(const FontResource_t& eFont) { SetRichFonts(eFont, eFont, eFont, eFont); }

void CGUIRichText::SetTextString(const uB_String& kText)
{
    CGUIText::SetTextString(kText);
    // New text is preformatted again: line feeds become blanks and runs of blanks collapse.
    m_bPreformatText = true;
    ParseTextToRich();
}

void CGUIRichText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    m_bPreformatText = true;
    ParseTextToRich();
}

void CGUIRichText::SetTextColor(const uB_UInt& uiStandard, const uB_UInt& uiHighlighted, const uB_UInt& uiGrayedOut,
                                const uB_UInt& uiPressed)
{
    CGUIText::SetTextColor(uiStandard, uiHighlighted, uiGrayedOut, uiPressed);
    // Each fragment copies its colours at parse time, so a colour change requires a new parse.
    ParseTextToRich();
}

void CGUIRichText::SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                                const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    CGUIText::SetTextColor(eStandard, eHighlighted, eGrayedOut, ePressed);
    // Runs without a colour tag take the property colours, as with plain colours.
    ParseTextToRich();
}

void CGUIRichText::OnNotification()
{
    // Only a real change in the four text colours triggers a new parse and a new layout. Other
    // notifications keep the fragments as they are.
    uB_UInt auiBefore[4];
    GetTextColor(auiBefore[0], auiBefore[1], auiBefore[2], auiBefore[3]);
    CGUIText::OnNotification();
    uB_UInt auiAfter[4];
    GetTextColor(auiAfter[0], auiAfter[1], auiAfter[2], auiAfter[3]);
    if (!std::equal(auiBefore, auiBefore + 4, auiAfter))
    {
        ParseTextToRich();
        MarkLayout();
    }
}

void CGUIRichText::GetRequiredOrgTextSpace(uB_Value& vWidth, uB_Value& vHeight)
{
    const uB_String* pkText = GetText();
    // Without text or wrappers, the values measured last time are returned unchanged.
    if (pkText != nullptr && Manager().HasGfxWrap() && Manager().HasFntWrap())
    {
        uB_String kText = *pkText;
        // The marks are taken out into a scratch list: positions in the markup are not those of the fragments.
        std::vector<uB_UInt> kSaved;
        kSaved.swap(m_kHyphens);
        CollectHyphenationMarks(kText, 0);
        // The fragment marks go back into place, and the scratch marks from the raw string are
        // dropped along with kSaved.
        m_kHyphens.swap(kSaved);
        SetFontOnWrappers();
        // The whole raw string, tags included, is measured after SetFontOnWrappers.
        Manager().GetGfxWrap().RequiredSpace(&kText, m_vRequiredOrgTextWidth, m_vRequiredOrgTextHeight);
    }
    vWidth = m_vRequiredOrgTextWidth;
    vHeight = m_vRequiredOrgTextHeight;
}

uB_UInt CGUIRichText::GetNumberOfLines()
{
    // AdaptText lays the text out again only if it is marked for layout. m_kLineWidths then has
    // one entry per line.
    AdaptText();
    return static_cast<uB_UInt>(m_kLineWidths.size());
}

// ---------------------------------------------------------------------------------------------
// Parsing

void CGUIRichText::PreformatText()
{
    // Works on m_pkText after CreateLocalTextCopy and does nothing while that is still null.
    CreateLocalTextCopy();
    if (m_pkText == nullptr)
        return;
    std::u16string s = Units(*m_pkText);
    std::u16string kOut;
    kOut.reserve(s.size());
    // Line feeds are blanks; a run of blanks is one.
    for (char16_t c : s)
    {
        if (c == u'\n')
            c = u' ';
        if (c == u' ' && !kOut.empty() && kOut.back() == u' ')
            continue;
        kOut.push_back(c);
    }
    // The collapse leaves at most one blank at each end, so one erase per end is enough. For
    // example, "\n a  b \n" becomes " a b " and then "a b".
    if (!kOut.empty() && kOut.front() == u' ')
        kOut.erase(0, 1);
    if (!kOut.empty() && kOut.back() == u' ')
        kOut.pop_back();
    *m_pkText = Text(kOut);
}

void CGUIRichText::AddTextFragment(CRichTextFragment& kTemplate, const uB_String& kSegment)
{
    // The template brings the style. Here it gets its text and measured size, and a copy of it is
    // stored as an original fragment.
    kTemplate.m_kText = kSegment;
    PreparePrintForFragment(kTemplate);
    Manager().GetGfxWrap().RequiredSpace(&kTemplate.m_kText, kTemplate.m_vWidth, kTemplate.m_vHeight);
    m_kOriginalRichTextFragments.push_back(kTemplate);
}

namespace
{
// The open tags, newest last. What the parse needs of them (how many open tags of each style, the
// colour that shows) is kept up to date on every push and removal, so that a segment costs the
// same however many tags are open, and a closing tag finds its entry at once.
class CTagStack
{
public:
    // The first six values also index the six-word array, so their order must match it. KIND_OTHER
    // counts list, item and unknown tags.
    enum Kind_t
    {
        KIND_BOLD,
        KIND_ITALIC,
        KIND_COLOR,
        KIND_UNDERLINED,
        KIND_NOBREAK,
        KIND_LINEBREAK,
        KIND_OTHER,
        KIND_COUNT
    };
    // The words in the order they are tried: bold, italic, colour (contained), underlined,
    // no-break, line break.
    explicit CTagStack(const std::u16string (&akWords)[6]) : m_akWords(akWords) {}

    // Every opening tag gets an entry, unknown ones too, so that its closing tag can find it.
    void Push(const std::u16string& kTag)
    {
        Entry_t kEntry;
        kEntry.eKind = Classify(kTag);
        if (kEntry.eKind == KIND_COLOR)
        {
            // The value after as many characters as the colour word has, read as hexadecimal.
            char* pcValue = Text(kTag, m_akWords[KIND_COLOR].size()).ToASCII_Alloc();
            // A tag whose value does not scan as hexadecimal counts as colour but has no readable
            // colour and changes nothing. For example, with the word "color", "color FF0000" reads
            // as 0xFF0000.
            unsigned int uiValue = 0;
            kEntry.bColor = pcValue != nullptr && uB_sscanf(pcValue, "%x", &uiValue) == 1;
            kEntry.uiColor = uiValue;
            delete[] pcValue;
        }
        // Entries are never erased, so a stored index stays valid. A removed entry only leaves the
        // counts, its tag's place list and the colour set.
        const size_t tPos = m_akEntries.size();
        m_akEntries.push_back(kEntry);
        // Places are keyed by the whole tag text, so a closing tag must repeat it exactly. "<color
        // FF0000>" closes only with "</color FF0000>".
        m_akPlaces[kTag].push_back(tPos);
        ++m_auiCount[kEntry.eKind];
        if (kEntry.bColor)
            m_kColors.insert(tPos);
        ++m_tOpen;
    }
    // Removes the newest entry equal to kTag; false when there is none.
    bool Remove(const std::u16string& kTag)
    {
        const auto it = m_akPlaces.find(kTag);
        if (it == m_akPlaces.end() || it->second.empty())
            return false;
        // The newest place for that text is taken. Other tags opened later stay open, and nesting
        // is not checked.
        const size_t tPos = it->second.back();
        it->second.pop_back();
        const Entry_t& rkEntry = m_akEntries[tPos];
        --m_auiCount[rkEntry.eKind];
        if (rkEntry.bColor)
            m_kColors.erase(tPos);
        --m_tOpen;
        return true;
    }
    // Counts open tags, not stored entries, since removed entries remain in the vector.
    bool Empty() const { return m_tOpen == 0; }
    size_t Count(Kind_t eKind) const { return m_auiCount[eKind]; }
    // Entries apply newest first and the last one wins: the oldest readable colour shows.
    bool Color(uB_UInt& ruiColor) const
    {
        if (m_kColors.empty())
            return false;
        // std::set keeps indices in ascending order, so begin() is the oldest open readable
        // colour. For example, after colour A and then colour B, A shows.
        ruiColor = m_akEntries[*m_kColors.begin()].uiColor;
        return true;
    }

private:
    struct Entry_t
    {
        Kind_t eKind = KIND_OTHER;
        bool bColor = false;
        uB_UInt uiColor = 0;
    };
    // Bold and italic match exactly. A tag counts as colour if it merely contains the colour word,
    // and that test comes before the underlined, no-break and line-break words.
    Kind_t Classify(const std::u16string& kTag) const
    {
        if (kTag == m_akWords[KIND_BOLD])
            return KIND_BOLD;
        if (kTag == m_akWords[KIND_ITALIC])
            return KIND_ITALIC;
        if (FindIn(kTag, m_akWords[KIND_COLOR]) != std::u16string::npos)
            return KIND_COLOR;
        for (Kind_t e : {KIND_UNDERLINED, KIND_NOBREAK, KIND_LINEBREAK})
            if (kTag == m_akWords[e])
                return e;
        return KIND_OTHER;
    }

    // This refers to the caller's array, so the stack must not outlive it. ParseTextToRich builds
    // the array before the stack, in the same scope.
    const std::u16string (&m_akWords)[6];
    std::vector<Entry_t> m_akEntries;
    // For each tag text, the indices of its open entries, oldest first.
    std::map<std::u16string, std::vector<size_t>> m_akPlaces;
    // Indices of open entries that carry a readable colour.
    std::set<size_t> m_kColors;
    size_t m_auiCount[KIND_COUNT] = {};
    size_t m_tOpen = 0;
};
}  // namespace

// Builds m_kOriginalRichTextFragments from the markup, one fragment per stretch of text between
// tags, each with the font, style bits, colours, break rules and list state in force for it.
void CGUIRichText::ParseTextToRich()
{
    // With no font at all, it returns before anything is cleared, so the earlier fragments and
    // marks stay.
    if (GetFont() == DUMMY_FONT && m_eFontBold == DUMMY_FONT && m_eFontItalic == DUMMY_FONT &&
        m_eFontBoldItalic == DUMMY_FONT)
        return;
    // Nothing to measure with before the platform is set up.
    if (!Manager().HasGfxWrap() || !Manager().HasFntWrap())
        return;
    if (m_bPreformatText)
        PreformatText();
    m_vLineHeight = 0;
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    SetFontOnWrappers();
    uB_Value vHeight = 0;
    // The widths of the space and of the unordered sign are measured once per parse, and the
    // heights are not used. RemoveLeadingSpace and GetListSignSpace use these widths.
    rkGfx.RequiredSpace(&Blank(), m_vSpaceWidth, vHeight);
    rkGfx.RequiredSpace(&m_kUnorderedListSign, m_vUnorderedListSignWidth, vHeight);

    // The mark positions always describe the text parsed now.
    m_kHyphens.clear();
    // Counts the characters of all fragments emitted so far. Hyphenation marks are therefore
    // places in the fragments' joined text, which is the same count AdaptText passes to
    // SplitFragment.
    uB_UInt uiMarkOffset = 0;
    m_kOriginalRichTextFragments.clear();
    // The lines must be built again from the new fragments.
    MarkLayout();

    const uB_String* pkText = GetText();
    const std::u16string kText = pkText != nullptr ? Units(*pkText) : std::u16string();
    const std::u16string kOpening = Units(m_kTagOpening);
    const std::u16string kClosing = Units(m_kTagClosing);
    const std::u16string kFinished = Units(m_kTagFinished);
    const std::u16string kLineBreak = Units(m_kTagLineBreak);
    const std::u16string kOrdered = Units(m_kTagOrderedList);
    const std::u16string kUnordered = Units(m_kTagUnorderedList);
    const std::u16string kItem = Units(m_kTagListItem);
    // The order must match CTagStack::Kind_t: bold, italic, colour, underlined, no-break, line
    // break.
    const std::u16string akWords[6] = {Units(m_kTagBold),       Units(m_kTagItalic),   Units(m_kTagColor),
                                       Units(m_kTagUnderlined), Units(m_kTagNoBreak), kLineBreak};
    CTagStack kStack(akWords);
    ListType_t eListType = LT_NONE;
    // Counts list items since the last list closed, so the first item is number 1.
    uB_UInt uiCounter = 0;
    uB_UInt auiColors[4];
    // Fragments with no colour tag take the text's colours.
    GetTextColor(auiColors[0], auiColors[1], auiColors[2], auiColors[3]);

    // Marks are collected at the current offset before the offset grows by the segment's length.
    // Swapping the two steps would shift every mark.
    const auto Emit = [&](CRichTextFragment& kTemplate, uB_String kSegment) {
        CollectHyphenationMarks(kSegment, uiMarkOffset);
        uiMarkOffset += kSegment.GetLength();
        AddTextFragment(kTemplate, kSegment);
    };

    // The text is read from tPos on; nothing is cut off the string itself.
    size_t tPos = 0;
    const size_t tEnd = kText.size();
    while (tPos < tEnd)
    {
        // A fresh template each round starts with the text's font and colours and the list state
        // from before this round's tags.
        CRichTextFragment kTemplate;
        kTemplate.m_uiColorStandard = auiColors[0];
        kTemplate.m_uiColorHighlighted = auiColors[1];
        kTemplate.m_uiColorGrayedOut = auiColors[2];
        kTemplate.m_uiColorPressed = auiColors[3];
        kTemplate.m_eFontID = GetFont();
        kTemplate.m_uiPartOfListItem = uiCounter;
        kTemplate.m_eListType = eListType;

        const size_t tOpen = FindIn(kText, kOpening, tPos);
        // With no further opening string, the rest is one last fragment.
        if (tOpen == std::u16string::npos)
        {
            Emit(kTemplate, Text(kText, tPos));
            break;
        }
        // This branch runs only while no tag is open. With open tags, the text is taken up to the
        // next opening string further down.
        if (tOpen > tPos)
        {
            Emit(kTemplate, Text(kText, tPos, tOpen - tPos));
            tPos = tOpen;
            continue;
        }
        // Tags, as long as the text goes on with a complete one. An opening string that no
        // closing string follows is plain text, kept with all behind it.
        uB_Bool bUnclosed = false;
        while (StartsWith(kText, tPos, kOpening))
        {
            const size_t tStart = tPos + kOpening.size();
            const size_t tClose = FindIn(kText, kClosing, tStart);
            if (tClose == std::u16string::npos)
            {
                bUnclosed = true;
                break;
            }
            const std::u16string kTag = kText.substr(tStart, tClose - tStart);
            tPos = tClose + kClosing.size();
            // Any tag containing the finished word closes. Its name is the tag without its first
            // character, so "</b>" gives the tag "/b" and the name "b".
            if (FindIn(kTag, kFinished) != std::u16string::npos)
            {
                const std::u16string kName = kTag.substr(1);
                if (!kStack.Remove(kName))
                {
                    GUI_LOG_ERROR(uB_String("CGUIRichText::ParseTextToRich: Closing tag /") + Text(kName) +
                                  " found. But it wasn't opened before!\n");
                }
                else if (kName == kOrdered || kName == kUnordered)
                {
                    kStack.Push(kLineBreak);
                    eListType = LT_NONE;
                    uiCounter = 0;
                }
                continue;
            }
            // List and item tags are pushed too, so that their closing tags find an entry.
            kStack.Push(kTag);
            if (kTag == kOrdered)
            {
                eListType = LT_ORDERED;
            }
            else if (kTag == kUnordered)
            {
                eListType = LT_UNORDERED;
            }
            else if (kTag == kItem)
            {
                // An item starts a new line unless nothing has been emitted yet, so text that
                // begins with an item has no empty first line.
                if (!m_kOriginalRichTextFragments.empty())
                    kStack.Push(kLineBreak);
                ++uiCounter;
            }
        }
        // Tags with nothing open leave no styled text. The plain text after them is emitted in the
        // next round.
        if (kStack.Empty() && !bUnclosed)
            continue;

        uB_Bool bSign = false;
        // The stack can be empty only with an unclosed opening string, and then the defaults stay.
        if (!kStack.Empty())
        {
            const bool bBold = kStack.Count(CTagStack::KIND_BOLD) > 0;
            const bool bItalic = kStack.Count(CTagStack::KIND_ITALIC) > 0;
            // The oldest style entry applies last: it sees every newer one.
            if (bBold && bItalic)
                kTemplate.m_eFontID = m_eFontBoldItalic;
            else if (bBold)
                kTemplate.m_eFontID = m_eFontBold;
            else if (bItalic)
                kTemplate.m_eFontID = m_eFontItalic;
            // The style bits come from the open counts, so nested equal tags act once and a style
            // ends only when its last tag closes.
            kTemplate.m_eFontStyle |= (bBold ? CFntWrap::FNT_BOLD : 0u) | (bItalic ? CFntWrap::FNT_ITALIC : 0u) |
                                      (kStack.Count(CTagStack::KIND_UNDERLINED) > 0 ? CFntWrap::FNT_UNDERLINED : 0u);
            uB_UInt uiColor = 0;
            if (kStack.Color(uiColor))
            {
                kTemplate.m_uiColorStandard = uiColor;
                kTemplate.m_uiColorHighlighted = uiColor;
                kTemplate.m_uiColorGrayedOut = uiColor;
                kTemplate.m_uiColorPressed = uiColor;
            }
            if (kStack.Count(CTagStack::KIND_NOBREAK) > 0)
                kTemplate.m_bLineBreakAllowed = false;
            // Each open line-break entry becomes one forced break before this fragment. For
            // example, "<br><br>x" gives 2.
            kTemplate.m_uiForcedLineBreaks = static_cast<uB_UInt>(kStack.Count(CTagStack::KIND_LINEBREAK));
            // The first segment after an item tag has a template number older than the counter and
            // gets the sign. Later segments of the same item do not.
            bSign = kTemplate.m_uiPartOfListItem != uiCounter && eListType != LT_NONE;
            kTemplate.m_uiPartOfListItem = uiCounter;
            kTemplate.m_eListType = eListType;
        }

        // After an unclosed opening string, the rest of the text is one segment.
        const size_t tNext = bUnclosed ? std::u16string::npos : FindIn(kText, kOpening, tPos);
        const size_t tSegmentEnd = tNext == std::u16string::npos ? tEnd : tNext;
        uB_String kSegment = Text(kText, tPos, tSegmentEnd - tPos);
        tPos = tSegmentEnd;
        // A line break acts on the next segment only.
        for (uB_UInt i = 0; i < kTemplate.m_uiForcedLineBreaks; ++i)
            kStack.Remove(kLineBreak);
        if (bSign)
        {
            if (kTemplate.m_eListType == LT_UNORDERED)
                kSegment = m_kUnorderedListSign + kSegment;
            else if (kTemplate.m_eListType == LT_ORDERED)
                kSegment = OrderedSign(kTemplate.m_uiPartOfListItem) + kSegment;
        }
        // Empty segments are emitted too, so forced breaks with no text behind them still make
        // lines.
        Emit(kTemplate, kSegment);
    }
}

// Font, spacing and rotation are always set. Colour is set only with a parent, and pressed wins
// over highlighted or focused, which win over grayed out.
void CGUIRichText::PreparePrintForFragment(const CRichTextFragment& kFragment)
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    rkGfx.SetFont(kFragment.m_eFontID);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    Manager().GetFntWrap().SetRotation(m_eRotation);
    if (m_pkParentObject == nullptr)
        return;
    uB_UInt uiColor = kFragment.m_uiColorStandard;
    if (m_pkParentObject->IsPressed())
        uiColor = kFragment.m_uiColorPressed;
    else if (m_pkParentObject->IsHighlighted() || m_pkParentObject->IsFocussed())
        uiColor = kFragment.m_uiColorHighlighted;
    else if (m_pkParentObject->IsGrayedOut())
        uiColor = kFragment.m_uiColorGrayedOut;
    rkGfx.SetForegroundColor(uiColor);
}

// The unordered sign has one cached width. An ordered sign is measured for each item in the text's
// own font, because "9. " and "10. " differ in width. The graphics font stays changed afterwards.
uB_Value CGUIRichText::GetListSignSpace(ListType_t eType, uB_UInt uiItem)
{
    if (eType == LT_UNORDERED)
        return m_vUnorderedListSignWidth;
    if (eType != LT_ORDERED)
        return 0;
    SetFontOnWrappers();
    const uB_String kSign = OrderedSign(uiItem);
    uB_Value vWidth = 0;
    uB_Value vHeight = 0;
    Manager().GetGfxWrap().RequiredSpace(&kSign, vWidth, vHeight);
    return vWidth;
}

// ---------------------------------------------------------------------------------------------
// Layout

uB_Value CGUIRichText::MeasureInFont(const CRichTextFragment& kFragment, const uB_String& kText, uB_Value& vHeight)
{
    // The fragment's font must be set before RequiredSpace, because the measurement uses the
    // current font.
    PreparePrintForFragment(kFragment);
    uB_Value vWidth = 0;
    vHeight = 0;
    Manager().GetGfxWrap().RequiredSpace(&kText, vWidth, vHeight);
    return vWidth;
}

// The width drops by the measured space width instead of being measured again. true tells the
// caller to move its character offset on by one.
uB_Bool CGUIRichText::RemoveLeadingSpace(CRichTextFragment& kFragment)
{
    const std::u16string s = Units(kFragment.m_kText);
    if (s.empty() || s[0] != u' ')
        return false;
    kFragment.m_kText = Text(s, 1);
    kFragment.m_vWidth -= m_vSpaceWidth;
    return true;
}

// If the height left cannot hold one more line, only bFull is set. Otherwise a new line starts
// with the full width, and one line height comes off the height left.
void CGUIRichText::AddEmptyLine(uB_Value& vRemainingHeight, uB_Bool& bFull, uB_UInt& uiLine,
                                uB_Value& vRemainingWidth)
{
    if (m_vLineHeight > vRemainingHeight)
    {
        bFull = true;
        return;
    }
    ++uiLine;
    m_kLineWidths.resize(uiLine + 1, 0.0f);
    m_kLineWidths[uiLine] = 0.0f;
    vRemainingWidth = LineBudget();
    vRemainingHeight -= m_vLineHeight;
}

// The number of characters that fit is counted in the width minus the ellipsis width, then the
// ellipsis is appended and the result measured again. For example, room 50 with an ellipsis of 10
// keeps what fits in 40.
void CGUIRichText::FitFragmentWithEllipsis(CRichTextFragment& kFragment, uB_Value vWidth)
{
    if (kFragment.m_kText.IsEmpty() || vWidth >= kFragment.m_vWidth)
        return;
    m_bTextCut = true;
    uB_Value vHeight = 0;
    const uB_Value vEllipsis = MeasureInFont(kFragment, ms_kEllipsis, vHeight);
    uB_UInt uiFit = 0;
    Manager().GetGfxWrap().FittingNumChars(&kFragment.m_kText, vWidth - vEllipsis, uiFit, false);
    kFragment.m_kText = Head(kFragment.m_kText, uiFit) + ms_kEllipsis;
    Manager().GetGfxWrap().RequiredSpace(&kFragment.m_kText, kFragment.m_vWidth, kFragment.m_vHeight);
}

// kFragment becomes the part that goes on this line, and kRest gets the remaining text with its
// width found by subtraction. The caller passes kRest as a copy so it keeps the style.
void CGUIRichText::SplitFragment(CRichTextFragment& kFragment, CRichTextFragment& kRest, uB_Value vWidth,
                                 uB_UInt uiOffset)
{
    if (kFragment.m_kText.IsEmpty() || vWidth >= kFragment.m_vWidth)
        return;
    // A copy is kept because kFragment is overwritten at the end, and kKept's font is used to
    // measure the line part.
    const CRichTextFragment kKept = kFragment;
    const std::u16string s = Units(kFragment.m_kText);
    const size_t tLength = s.size();
    PreparePrintForFragment(kFragment);
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    uB_UInt uiFit = 0;
    rkGfx.FittingNumChars(&kFragment.m_kText, vWidth, uiFit, false);
    const size_t n = std::min<size_t>(uiFit, tLength);
    const std::u16string kHead = s.substr(0, n);

    size_t tLinePart = std::u16string::npos;
    // A break after the last blank of what fits (not one at the very start).
    const size_t tBlank = kHead.empty() ? std::u16string::npos : kHead.rfind(u' ');
    if (tBlank != std::u16string::npos && tBlank >= 1)
        tLinePart = tBlank + 1;
    else if (s.find(u' ') == n && n < tLength)
        tLinePart = n + 1;

    // With no usable blank, hyphenation marks decide the break.
    if (tLinePart == std::u16string::npos)
    {
        // Marks inside the fragment, as places among all fragments' characters.
        const uint64_t ullEnd = static_cast<uint64_t>(uiOffset) + tLength;
        size_t tP = 0;
        size_t tQ = 0;
        // The loop stops at the first mark past the fragment, which relies on the marks being in
        // ascending order. For offset 10, length 8, n 5 and marks 12, 14, 16, the first mark
        // inside gives tQ 2 and the last fitting mark gives tP 4.
        for (const uB_UInt uiMark : m_kHyphens)
        {
            if (uiMark > ullEnd)
                break;
            if (uiMark <= uiOffset)
                continue;
            if (tQ == 0)
                tQ = uiMark - uiOffset;
            if (uiMark - uiOffset <= n)
                tP = uiMark - uiOffset;
        }
        if (tP > 0)
        {
            tLinePart = tP;
        }
        else
        {
            // The indentation the fragment would have at the start of a fresh line of its list.
            const uB_Value vIndent = kFragment.m_eListType != LT_NONE
                                         ? m_vListIndentation +
                                               GetListSignSpace(kFragment.m_eListType, kFragment.m_uiPartOfListItem)
                                         : 0;
            const uB_Value vFresh = LineBudget() - vIndent;
            // A fragment that already begins a line never moves on whole: that would repeat for ever.
            uB_Bool bMove = false;
            // Moving helps only if a fresh line offers more room than what is left now.
            if (vWidth < vFresh)
            {
                uB_Value vHeight = 0;
                const size_t tWord = s.find(u' ');
                const uB_Value vWord =
                    MeasureInFont(kFragment, Text(s, 0, tWord == std::u16string::npos ? tLength : tWord), vHeight);
                // The whole fragment moves if it fits on a fresh line, if its first word does, or
                // failing both if its first hyphen piece does.
                bMove = vFresh > kFragment.m_vWidth || vFresh > vWord;
                if (!bMove && tQ > 0 && tQ <= tLength)
                    bMove = vFresh > MeasureInFont(kFragment, Text(s, 0, tQ), vHeight);
            }
            if (bMove)
                tLinePart = 0;
            else
                // A hard cut; on a fresh line at least one character, so that every line takes some.
                tLinePart = (n == 0 && vWidth >= vFresh) ? std::min<size_t>(1, tLength) : n;
        }
    }
    uB_Value vHeight = 0;
    // A line part of 0 is empty. AdaptText keeps no empty fragment, so all the text moves to the
    // next line as the rest.
    const uB_String kLine = Text(s, 0, tLinePart);
    const uB_Value vLineWidth = MeasureInFont(kKept, kLine, vHeight);
    kRest.m_kText = Text(s, tLinePart);
    kRest.m_vWidth = kKept.m_vWidth - vLineWidth;
    kFragment = kKept;
    kFragment.m_kText = kLine;
    kFragment.m_vWidth = vLineWidth;
    kFragment.m_vHeight = vHeight;
}

void CGUIRichText::AdaptText()
{
    // Runs only while m_bAdaptText is set. The flag is cleared first, so a call during the layout
    // does not start it again.
    if (!m_bAdaptText)
        return;
    m_bAdaptText = false;
    m_bTextCut = false;
    m_vRequiredTextWidth = 0;
    m_kRichTextFragments.clear();
    m_kLineWidths.clear();
    // With auto size, the text box is the parent's size minus the text's relative position.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
    }
    // Every line gets the height of the tallest original fragment times the line spacing. For
    // example, heights 12 and 16 with spacing 1.25 give 20.
    uB_Value vLH = 0;
    for (const CRichTextFragment& k : m_kOriginalRichTextFragments)
        vLH = std::max(vLH, k.m_vHeight);
    vLH *= m_vLineSpacing;
    m_vLineHeight = vLH;

    // vA is a full line's width, vW is what is left on the current line, and vH is the height left
    // below the first line.
    const uB_Value vA = LineBudget();
    uB_Value vW = vA;
    uB_Value vH = StackBudget() - vLH;
    uB_UInt uiLine = 0;
    m_kLineWidths.assign(1, 0.0f);
    uB_Bool bFull = false;
    uB_Bool bDropBlank = false;
    const uB_UInt cuiNone = static_cast<uB_UInt>(-1);
    // The line whose list indentation has already come off vW, so each line pays it once.
    uB_UInt uiIndentedLine = cuiNone;
    uB_UInt uiLastItem = cuiNone;

    // The fragment in hand and its place among all fragments' characters; a split-off rest is
    // the next one in hand.
    uB_UInt uiOffset = 0;
    size_t tNext = 0;
    CRichTextFragment kF;
    uB_Bool bPending = false;
    for (;;)
    {
        // A split-off rest is handled before the next original fragment.
        if (!bPending)
        {
            if (tNext == m_kOriginalRichTextFragments.size())
                break;
            kF = m_kOriginalRichTextFragments[tNext++];
        }
        bPending = false;
        // The fragment's first character among all fragments' characters. After a split, uiOffset
        // is corrected below.
        const uB_UInt uiStart = uiOffset;
        uiOffset += kF.m_kText.GetLength();

        for (uB_UInt i = 0; i < kF.m_uiForcedLineBreaks && !bFull; ++i)
            AddEmptyLine(vH, bFull, uiLine, vW);
        // Once full, every later fragment is dropped and the text counts as cut.
        if (bFull)
        {
            m_bTextCut = true;
            continue;
        }
        kF.m_uiLine = uiLine;
        uB_UInt uiSplitOffset = uiStart;
        // A blank at the start of a line or after a trailing blank is dropped. The offset moves
        // past it so that split positions still match the marks.
        if (vW == vA || bDropBlank)
        {
            if (RemoveLeadingSpace(kF))
                ++uiSplitOffset;
            bDropBlank = false;
        }
        if (kF.m_kText.IsEmpty())
            continue;
        if (uiLine != uiIndentedLine)
        {
            // The first line of an item loses only the indentation, because its sign is part of
            // the text. Its further lines also lose the sign width, so they line up behind the
            // sign.
            if (kF.m_eListType == LT_ORDERED || kF.m_eListType == LT_UNORDERED)
            {
                if (kF.m_uiPartOfListItem != uiLastItem)
                {
                    uiLastItem = kF.m_uiPartOfListItem;
                    vW -= m_vListIndentation;
                }
                else
                {
                    vW -= m_vListIndentation + GetListSignSpace(kF.m_eListType, kF.m_uiPartOfListItem);
                }
            }
            uiIndentedLine = uiLine;
        }
        // The line width so far includes the indentation, since vA minus vW counts everything
        // already taken.
        m_kLineWidths[uiLine] = vA - vW;

        CRichTextFragment kR;
        if (kF.m_vWidth > vW)
        {
            // On a single line, or with no height for another line, the fragment is cut with an
            // ellipsis and the layout is full.
            if (m_bSingleLine || vLH > vH)
            {
                FitFragmentWithEllipsis(kF, vW);
                bFull = true;
            }
            else if (kF.m_bLineBreakAllowed)
            {
                // The rest starts as a copy so it keeps the style. Its forced breaks are already
                // done, so they are set to zero before it becomes pending.
                kR = kF;
                SplitFragment(kF, kR, vW, uiSplitOffset);
                AddEmptyLine(vH, bFull, uiLine, vW);
                kR.m_uiLine = uiLine;
                kR.m_uiForcedLineBreaks = 0;
                bPending = true;
                // The rest begins after any dropped blank and the line part. If AddEmptyLine found
                // no room, the pending rest is dropped in the next round.
                uiOffset = uiSplitOffset + kF.m_kText.GetLength();
            }
            else
            {
                // A fragment that must not break moves whole to a new line, which it takes up from
                // the start.
                ++uiLine;
                kF.m_uiLine = uiLine;
                RemoveLeadingSpace(kF);
                m_kLineWidths.resize(uiLine + 1, 0.0f);
                vW = vA - kF.m_vWidth;
                vH -= vLH;
                // A fragment wider than a full line is cut with an ellipsis, and the next fragment
                // starts on a line of its own.
                if (kF.m_vWidth > vA)
                {
                    FitFragmentWithEllipsis(kF, vA);
                    AddEmptyLine(vH, bFull, uiLine, vW);
                }
            }
        }
        else
        {
            vW -= kF.m_vWidth;
        }
        m_kLineWidths[kF.m_uiLine] += kF.m_vWidth;
        // The widest line gives the required text width.
        m_vRequiredTextWidth = std::max(m_vRequiredTextWidth, m_kLineWidths[kF.m_uiLine]);
        const std::u16string s = Units(kF.m_kText);
        // A trailing blank drops the leading blank of what follows, so no doubled blank spans two
        // fragments.
        if (!s.empty() && s.back() == u' ')
            bDropBlank = true;
        if (!kF.m_kText.IsEmpty())
            m_kRichTextFragments.push_back(kF);
        if (bPending)
            kF = kR;
    }
    // The required height is the line count times the one line height.
    m_vRequiredTextHeight = static_cast<uB_Value>(m_kLineWidths.size()) * vLH;
}

// ---------------------------------------------------------------------------------------------
// Printing

void CGUIRichText::PrintText()
{
    // Nothing is drawn without a parent or for the dummy text id.
    if (m_pkParentObject == nullptr || (IsTextID() && m_eTextID == DUMMY_TEXT))
        return;
    AdaptText();
    if (m_kRichTextFragments.empty())
        return;
    CGUIComponentManager& rkManager = Manager();
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    if (!PrepareClipRect())
        return;
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    SetFontOnWrappers();
    // The leading of the text's own font. The difference for each fragment moves fragments in
    // other fonts onto the same baseline.
    const uB_Int iIL0 = rkGfx.GetInternalLeading();
    const uB_Value vLH = m_vLineHeight;
    const uB_Value vLine0 = m_kLineWidths.empty() ? 0 : m_kLineWidths[0];
    // At 90 and 270 degrees the lines run vertically, so the roles of x and y swap.
    const uB_Bool bAcross = m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270;
    uB_Value vX = 0;
    uB_Value vY = 0;
    if (!bAcross)
    {
        vX = GetPrintLineAbsXPos(vLine0, vLH);
        vY = GetVerStartAbsYPos();
    }
    else
    {
        vX = GetHorStartAbsXPos();
        vY = GetPrintLineAbsYPos(vLine0, vLH);
    }
    const uB_Value vBlockX = vX;
    const uB_Value vBlockY = vY;
    m_vXAdjustment = 0;
    m_vYAdjustment = 0;
    const uB_UInt cuiNone = static_cast<uB_UInt>(-1);
    uB_UInt uiDrawnLine = cuiNone;
    uB_UInt uiLastItem = cuiNone;
    for (const CRichTextFragment& kF : m_kRichTextFragments)
    {
        PreparePrintForFragment(kF);
        m_vXAdjustment = 0;
        m_vYAdjustment = 0;
        const uB_Value vD = static_cast<uB_Value>(kF.m_uiLine + 1) * vLH - kF.m_vHeight +
                            static_cast<uB_Value>(rkGfx.GetInternalLeading() - iIL0);
        uB_Bool bStop = false;
        uB_Bool bSkip = false;
        // Later lines lie further along, so a fragment past the far clip edge ends the drawing,
        // while one wholly before the near edge is only skipped.
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0:
            vY = vBlockY + vD;
            bStop = vY > kClip.GetY2();
            bSkip = vY + vLH < kClip.GetY1();
            break;
        case CGUICommonEnums::RO_180:
            vY = vBlockY - vD;
            bSkip = vY - vLH > kClip.GetY2();
            bStop = vY + vLH < kClip.GetY1();
            break;
        case CGUICommonEnums::RO_90:
            vX = vBlockX - vD;
            bStop = vX < kClip.GetX1();
            bSkip = vX - vLH > kClip.GetX2();
            break;
        default:
            vX = vBlockX + vD;
            bStop = vX > kClip.GetX2();
            bSkip = vX + vLH < kClip.GetX1();
            break;
        }
        if (bStop)
            break;
        if (bSkip)
            continue;
        // The first fragment of each line sets the line's start from that line's width. The list
        // indentation is passed in through the adjustment members only for this call.
        if (kF.m_uiLine != uiDrawnLine)
        {
            uiDrawnLine = kF.m_uiLine;
            uB_Value vAdjust = 0;
            if (kF.m_eListType == LT_ORDERED || kF.m_eListType == LT_UNORDERED)
            {
                if (kF.m_uiPartOfListItem != uiLastItem)
                {
                    vAdjust = m_vListIndentation;
                    uiLastItem = kF.m_uiPartOfListItem;
                }
                else
                {
                    vAdjust = m_vListIndentation + GetListSignSpace(kF.m_eListType, kF.m_uiPartOfListItem);
                }
                // The sign space measures in the text's own font: the fragment's goes back on.
                PreparePrintForFragment(kF);
            }
            const uB_Value vLineWidth = kF.m_uiLine < m_kLineWidths.size() ? m_kLineWidths[kF.m_uiLine] : 0;
            if (!bAcross)
            {
                m_vXAdjustment = vAdjust;
                vX = GetPrintLineAbsXPos(vLineWidth, vLH);
            }
            else
            {
                m_vYAdjustment = vAdjust;
                vY = GetPrintLineAbsYPos(vLineWidth, vLH);
            }
            m_vXAdjustment = 0;
            m_vYAdjustment = 0;
        }
        // Each fragment is drawn at the pen, and the pen then moves along the line by its width in
        // the rotated direction.
        rkGfx.Text(vX, vY, &kF.m_kText);
        const uB_Value vW = kF.m_vWidth;
        const uB_Value vH = kF.m_vHeight;
        // The underline is one pixel wide and runs along the fragment's edge at its height, in the
        // rotated direction.
        if ((kF.m_eFontStyle & CFntWrap::FNT_UNDERLINED) != 0)
        {
            rkGfx.SetLineWidth(1);
            switch (m_eRotation)
            {
            case CGUICommonEnums::RO_0:
                rkGfx.Line(CGUIRect(vX, vY + vH, vX + vW, vY + vH));
                break;
            case CGUICommonEnums::RO_180:
                rkGfx.Line(CGUIRect(vX - vW, vY - vH, vX, vY - vH));
                break;
            case CGUICommonEnums::RO_90:
                rkGfx.Line(CGUIRect(vX - vH, vY, vX - vH, vY + vW));
                break;
            default:
                rkGfx.Line(CGUIRect(vX + vH, vY - vW, vX + vH, vY));
                break;
            }
        }
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_0:
            vX += vW;
            break;
        case CGUICommonEnums::RO_180:
            vX -= vW;
            break;
        case CGUICommonEnums::RO_90:
            vY += vW;
            break;
        default:
            vY -= vW;
            break;
        }
    }
    // The rotation goes back to 0 and the saved clip is restored, so later drawing starts from
    // them.
    rkManager.GetFntWrap().SetRotation(CGUICommonEnums::RO_0);
    rkGfx.SetCliprect(kSaved);
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIRichText::WriteToStream(uB_Bool bWriteClassID)
{
    // The base data comes first, then the group in comment tags: the three style font ids, then
    // the twelve tag words in table order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TT_RICH_TEXT, cuiStreamVersion);
    // false keeps the base text from writing its own type id inside this record.
    CGUIText::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_RICHTEXT);
    rkWriter.WriteFontID(m_eFontBold, "BoldFontID");
    rkWriter.WriteFontID(m_eFontItalic, "ItalicFontID");
    rkWriter.WriteFontID(m_eFontBoldItalic, "Bold-ItalicFontID");
    for (const TagWord_t& k : ms_akTagWords)
        rkWriter.WriteString(this->*k.pkMember, k.pcStreamTag);
    rkWriter.WriteCommentTag(cpcGroupEndTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIRichText::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Both layouts share this reader, so it must read the names in the order WriteToStream writes
    // them.
    const auto ReadFields = [this, &rkReader]() {
        const FontResource_t eBold = rkReader.ReadFontID("BoldFontID");
        const FontResource_t eItalic = rkReader.ReadFontID("ItalicFontID");
        const FontResource_t eBoldItalic = rkReader.ReadFontID("Bold-ItalicFontID");
        // The requests on the fonts held so far are given back before those read are taken.
        ReleaseStyleFonts();
        // Unlike SetRichFonts, a dummy id read here stays dummy, so that style requests nothing.
        m_eFontBold = eBold;
        m_eFontItalic = eItalic;
        m_eFontBoldItalic = eBoldItalic;
        for (const TagWord_t& k : ms_akTagWords)
            this->*k.pkMember = rkReader.ReadString(k.pcStreamTag);
    };
    // Versions 0 and 1 put the group before the base data. Version 2 puts it after, and version 3
    // puts it after inside comment tags.
    if (uiVersion < 2)
    {
        ReadFields();
        CGUIText::ReadFromStream();
    }
    else
    {
        CGUIText::ReadFromStream();
        if (uiVersion >= 3)
            rkReader.DeleteCommentTag(XMLTAG_RICHTEXT);
        ReadFields();
        if (uiVersion >= 3)
            rkReader.DeleteCommentTag(cpcGroupEndTag);
    }
    // The fonts just read are requested, and the text is parsed with the tag words just read.
    HoldStyleFonts();
    ParseTextToRich();
}
