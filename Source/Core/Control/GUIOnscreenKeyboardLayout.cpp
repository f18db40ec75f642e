// CGUIOnscreenKeyboardLayout: reading both layout versions, writing version 2, key rectangles and editing.
#include "Control/GUIOnscreenKeyboardLayout.h"

#include "GUIKeyboardLayoutFile_p.h"
#include "GUIStreamWriter.h"

using NKeyboardLayoutFile::CGrowingList;
using NKeyboardLayoutFile::Key_t;

namespace
{
// Layout_t is a short alias for the layout class, used throughout the helpers and the reading sink
// below.
typedef CGUIOnscreenKeyboardLayout Layout_t;

// More sub keys than this take a second popup row.
const uB_UInt cuiSubKeysPerRow = 5;

// Deletes every pointed-to element and then empties the array. The record destructors rely on this
// to free their children, and Clear uses it for the pages.
template <class T>
void DeleteAll(uB_TArray<T*>& rk)
{
    for (uB_UInt ui = 0; ui < rk.GetQuantity(); ++ui)
        delete rk[ui];
    rk.SetQuantity(0, false);
}

// Deletes objects that were read but never attached to a layout record, then clears the list so
// nothing is deleted twice.
template <class T>
void DeletePending(CGrowingList<T*>& rk)
{
    for (uB_UInt ui = 0; ui < rk.GetCount(); ++ui)
        delete rk[ui];
    rk.Clear();
}

// Removes the entry at uiIndex and closes the gap.
template <class T>
void RemoveAt(uB_TArray<T*>& rk, uB_UInt uiIndex)
{
    // The element is deleted before the later entries shift down one slot. For index 1 of [a, b,
    // c], b is deleted, c moves to slot 1 and the quantity drops to 2.
    delete rk[uiIndex];
    for (uB_UInt ui = uiIndex + 1; ui < rk.GetQuantity(); ++ui)
        rk[ui - 1] = rk[ui];
    rk.SetQuantity(rk.GetQuantity() - 1, true);
}

// Returns the pointer it stored, so callers can add a new record and keep it in one expression.
// The array owns the record from then on.
template <class T>
T* Append(uB_TArray<T*>& rk, T* pk)
{
    rk.AddElement(pk, true);
    return pk;
}

// Compares pointers, not contents, and returns -1 when the pointer is absent. Callers test for a
// negative result before using it as an index.
template <class T>
uB_Int IndexOf(const uB_TArray<T*>& rk, const T* pk)
{
    for (uB_UInt ui = 0; ui < rk.GetQuantity(); ++ui)
        if (rk[ui] == pk)
            return static_cast<uB_Int>(ui);
    return -1;
}

// A label left empty in the file shows the character of the key's code.
uB_String LabelOf(const Key_t& rkKey)
{
    if (rkKey.kString.GetLength() != 0)
        return rkKey.kString;
    // With an empty string, the key's code is truncated to one UTF-16 unit and shown as a
    // one-character label.
    const uB_UTF16 wc = static_cast<uB_UTF16>(rkKey.uiCode);
    return uB_String(&wc, 1);
}

// Version-1 labels with a meaning of their own.
struct GroupLabel_t
{
    // pcChar is the text matched in a version-1 row. eType, uiCode and the label describe the key
    // built for that text.
    const uB_Char* pcChar;
    Layout_t::KeyboardKeyType_t eType;
    uB_UInt uiCode;
    uB_UTF16 wcLabel;  // 0: the label is the string itself
    // Used in preference to wcLabel when set. With both empty, the matched text itself becomes the
    // label, as for the page-switch entries.
    const uB_Char* pcLabel;
};
const GroupLabel_t akGroupLabels[] = {
    {"abc", Layout_t::KT_PAGE_LOWERCASE, 0, 0, nullptr},
    {"ABC", Layout_t::KT_PAGE_UPPERCASE, 0, 0, nullptr},
    {"123", Layout_t::KT_PAGE_NUMBERS, 0, 0, nullptr},
    {"SYM", Layout_t::KT_PAGE_SYMBOLS, 0, 0, nullptr},
    {"SPACE", Layout_t::KT_SPECIAL_KEY, 32, 0, "Space"},
    {"ENTER", Layout_t::KT_SPECIAL_KEY, 13, 0x23CE, nullptr},
    {"BACK", Layout_t::KT_SPECIAL_KEY, 8, 0x232B, nullptr},
};

// Builds one version-1 key from its cell text. A cell equal to a table entry takes that entry's
// key type, code and label. Any other text becomes a printable key labelled with the text. Every
// key built here has weight 1 and no sub keys.
Layout_t::KeyboardKey_t* GroupKey(const uB_String& kChar)
{
    for (const GroupLabel_t& rk : akGroupLabels)
    {
        if (kChar != uB_String(rk.pcChar))
            continue;
        uB_String kLabel = kChar;
        if (rk.pcLabel != nullptr)
            kLabel = uB_String(rk.pcLabel);
        else if (rk.wcLabel != 0)
            kLabel = uB_String(&rk.wcLabel, 1);
        return new Layout_t::KeyboardKey_t(rk.eType, kLabel, rk.uiCode, 1, nullptr);
    }
    // A plain cell's code is its first UTF-16 unit. A cell of several characters keeps them all in
    // its label but gets only the first as its code, and an empty cell gets code 0.
    const uB_UInt uiCode = kChar.GetLength() != 0 ? kChar.GetInternalUTF16()[0] : 0;
    return new Layout_t::KeyboardKey_t(Layout_t::KT_PRINTABLE_KEY, kChar, uiCode, 1, nullptr);
}

// Builds the layout as the file is read. Lines, keys and sub keys wait in growing lists until
// their container is complete; whatever still waits when reading stops is deleted here.
class CLayoutSink : public NKeyboardLayoutFile::CSink
{
public:
    // Pages are appended straight to the layout's array, so each page belongs to the layout as
    // soon as it begins. Only lines, keys and sub keys wait in this sink.
    CLayoutSink(uB_TArray<Layout_t::KeyboardPage_t*>& rkPages) : m_rkPages(rkPages), m_pkPage(nullptr) {}
    // Frees items that were begun but never attached to their container, for instance when reading
    // stops between a BeginLine and its EndLine. Sub keys go first, then keys, then lines.
    ~CLayoutSink() override
    {
        DeletePending(m_kSubKeys);
        DeletePending(m_kKeys);
        DeletePending(m_kLines);
    }

    NKeyboardLayoutFile::Version_t AcceptVersion(uB_Int iVersion) override
    {
        // Version 0 is logged and refused. Version 1 selects the grouped callbacks, and any other
        // value selects the page callbacks.
        if (iVersion == 0)
        {
            GUI_LOG_ERROR("CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid "
                          "keyboard-layout.\n");
            return NKeyboardLayoutFile::VERSION_REFUSED;
        }
        return iVersion == 1 ? NKeyboardLayoutFile::VERSION_GROUPS : NKeyboardLayoutFile::VERSION_PAGES;
    }

    void BeginGroup(uB_UInt uiGroup) override
    {
        // Group numbers index this table: group 0 becomes an uppercase page, 1 lowercase, 2
        // numbers and 3 symbols.
        static const Layout_t::KeyboardPageType_t aeTypes[] = {Layout_t::PT_UPPERCASE, Layout_t::PT_LOWERCASE,
                                                               Layout_t::PT_NUMBERS, Layout_t::PT_SYMBOLS};
        BeginPage(aeTypes[uiGroup], 0);
    }
    // Each version-1 row becomes one line whose keys all weigh 1, so the line's total width is its
    // cell count. For example, a row of three cells gives three keys and a total of 3.
    void GroupRow(uB_UInt, uB_UInt, uB_UInt, uB_Float, const uB_String* akChars, uB_UInt uiCount) override
    {
        BeginLine();
        for (uB_UInt ui = 0; ui < uiCount; ++ui)
            m_kKeys.Add(GroupKey(akChars[ui]));
        EndLine(uiCount);
    }
    void EndGroup() override { EndPage(); }

    void BeginPage(uB_UInt uiPageType, uB_UInt) override
    {
        m_pkPage = Append(m_rkPages, new Layout_t::KeyboardPage_t());
        // The page type read from the file is cast to the enum as it stands.
        m_pkPage->eType = static_cast<Layout_t::KeyboardPageType_t>(uiPageType);
    }
    void BeginLine() override { m_kLines.Add(new Layout_t::KeyboardLine_t()); }
    void BeginKey(const Key_t& rkKey) override
    {
        m_kKeys.Add(new Layout_t::KeyboardKey_t(static_cast<Layout_t::KeyboardKeyType_t>(rkKey.uiType),
                                                LabelOf(rkKey), rkKey.uiCode, rkKey.ubWeight, nullptr));
    }
    void SubKey(const Key_t& rkSubKey) override
    {
        m_kSubKeys.Add(new Layout_t::KeyboardKey_t(static_cast<Layout_t::KeyboardKeyType_t>(rkSubKey.uiType),
                                                   LabelOf(rkSubKey), rkSubKey.uiCode, 1, nullptr));
    }
    // Sub keys collected since the last BeginKey belong to the key added last. A key without sub
    // keys keeps a null pkSubChars. Six sub keys exceed cuiSubKeysPerRow and give two popup rows,
    // while five give one.
    void EndKey() override
    {
        if (m_kSubKeys.GetCount() == 0)
            return;
        Layout_t::KeyboardKey_t* pkKey = m_kKeys[m_kKeys.GetCount() - 1];
        pkKey->pkSubChars = new Layout_t::KeyboardSubChars_t();
        pkKey->pkSubChars->uiNumRows = m_kSubKeys.GetCount() > cuiSubKeysPerRow ? 2 : 1;
        m_kSubKeys.MoveTo(pkKey->pkSubChars->pkKeys);
    }
    void EndLine(uB_UInt uiWeightSum) override
    {
        // The line being closed is the last one begun. Its keys move into it, and uiTotalWidth
        // takes the weight sum supplied by the reader rather than one computed here.
        Layout_t::KeyboardLine_t* pkLine = m_kLines[m_kLines.GetCount() - 1];
        pkLine->uiTotalWidth = uiWeightSum;
        m_kKeys.MoveTo(pkLine->pkKeys);
    }
    // All lines waiting since BeginPage go to the page begun last.
    void EndPage() override { m_kLines.MoveTo(m_pkPage->pkLines); }

private:
    uB_TArray<Layout_t::KeyboardPage_t*>& m_rkPages;
    Layout_t::KeyboardPage_t* m_pkPage;
    CGrowingList<Layout_t::KeyboardLine_t*> m_kLines;
    CGrowingList<Layout_t::KeyboardKey_t*> m_kKeys;
    CGrowingList<Layout_t::KeyboardKey_t*> m_kSubKeys;
};

// Writes the fields that keys and sub keys share. Weight is written by the caller, and only for
// main keys.
void WriteKey(CGUIStreamWriter& rkWriter, const Layout_t::KeyboardKey_t& rkKey)
{
    rkWriter.WriteUInt(rkKey.eType, "Type");
    rkWriter.WriteString(rkKey.kString, "String");
    rkWriter.WriteHex(rkKey.uiKeyCode, "Code");
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

CGUIOnscreenKeyboardLayout::KeyboardKey_t::~KeyboardKey_t() { delete pkSubChars; }
// Ownership runs from a page to its lines, from a line to its keys, from a key to its popup and
// from the popup to its sub keys. Deleting a page therefore frees everything beneath it.
CGUIOnscreenKeyboardLayout::KeyboardSubChars_t::~KeyboardSubChars_t() { DeleteAll(pkKeys); }
CGUIOnscreenKeyboardLayout::KeyboardLine_t::~KeyboardLine_t() { DeleteAll(pkKeys); }
CGUIOnscreenKeyboardLayout::KeyboardPage_t::~KeyboardPage_t() { DeleteAll(pkLines); }

// ---------------------------------------------------------------------------------------------
// Layout

CGUIOnscreenKeyboardLayout::CGUIOnscreenKeyboardLayout() : m_vWidth(0), m_vHeight(0) {}

CGUIOnscreenKeyboardLayout::~CGUIOnscreenKeyboardLayout() { Clear(); }

// Deletes every page and, through the record destructors, all lines, keys and sub keys. The stored
// width and height stay as they were.
void CGUIOnscreenKeyboardLayout::Clear() { DeleteAll(m_pkPages); }

// A zero argument keeps the size stored earlier, which is how the delete methods refresh
// rectangles after an edit. Each page gets its position as ubIndex. Its height is split evenly
// among its lines, and each line's width is split among its keys by weight. Example: width 300,
// height 200, four lines, weights 1, 2, 1: each line is 50 high and the keys span 0–75, 75–225 and
// 225–300.
void CGUIOnscreenKeyboardLayout::CalcKeyRects(const uB_Value& vWidth, const uB_Value& vHeight)
{
    if (vWidth != 0)
        m_vWidth = vWidth;
    if (vHeight != 0)
        m_vHeight = vHeight;
    for (uB_UInt uiPage = 0; uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        KeyboardPage_t* pkPage = m_pkPages[uiPage];
        pkPage->ubIndex = static_cast<uB_UByte>(uiPage);
        const uB_UInt uiLines = pkPage->pkLines.GetQuantity();
        // A page without lines still gets its index but has no rectangles to set.
        if (uiLines == 0)
            continue;
        const uB_Value vLineHeight = m_vHeight / static_cast<uB_Value>(uiLines);
        for (uB_UInt uiLine = 0; uiLine < uiLines; ++uiLine)
        {
            KeyboardLine_t* pkLine = pkPage->pkLines[uiLine];
            const uB_Value vY = static_cast<uB_Value>(uiLine) * vLineHeight;
            uB_UInt uiWeightSum = 0;
            for (uB_UInt uiKey = 0; uiKey < pkLine->pkKeys.GetQuantity(); ++uiKey)
                uiWeightSum += pkLine->pkKeys[uiKey]->ubWidth;
            // Keys without any weight between them get no width.
            const uB_Value vUnit = uiWeightSum != 0 ? m_vWidth / static_cast<uB_Value>(uiWeightSum) : 0;
            uB_Value vX = 0;
            for (uB_UInt uiKey = 0; uiKey < pkLine->pkKeys.GetQuantity(); ++uiKey)
            {
                KeyboardKey_t* pkKey = pkLine->pkKeys[uiKey];
                const uB_Value vKeyWidth = static_cast<uB_Value>(pkKey->ubWidth) * vUnit;
                // Rectangles are relative to the layout's origin, running left to right from x 0
                // and top to bottom from y 0.
                pkKey->kRect = CGUIRect(vX, vY, vX + vKeyWidth, vY + vLineHeight);
                vX += vKeyWidth;
            }
            pkLine->kRect = CGUIRect(0, vY, m_vWidth, vY + vLineHeight);
        }
    }
}

CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(const uB_UInt& uiIndex) const
{
    // An out-of-range index gives null.
    return uiIndex < m_pkPages.GetQuantity() ? m_pkPages[uiIndex] : nullptr;
}

CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(KeyboardLine_t* pkLine) const
{
    // Searches each page's lines by pointer. A null line, or one that belongs to no page, gives
    // null.
    for (uB_UInt uiPage = 0; pkLine != nullptr && uiPage < m_pkPages.GetQuantity(); ++uiPage)
        if (IndexOf(m_pkPages[uiPage]->pkLines, pkLine) >= 0)
            return m_pkPages[uiPage];
    return nullptr;
}

// Also matches sub keys inside any key's popup, which is how DeleteSubKey finds the page of a sub
// key. The search visits every key of every page.
CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(KeyboardKey_t* pkKey) const
{
    if (pkKey == nullptr)
        return nullptr;
    for (uB_UInt uiPage = 0; uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        const KeyboardPage_t* pkPage = m_pkPages[uiPage];
        for (uB_UInt uiLine = 0; uiLine < pkPage->pkLines.GetQuantity(); ++uiLine)
        {
            const KeyboardLine_t* pkLine = pkPage->pkLines[uiLine];
            for (uB_UInt uiKey = 0; uiKey < pkLine->pkKeys.GetQuantity(); ++uiKey)
            {
                const KeyboardKey_t* pkCandidate = pkLine->pkKeys[uiKey];
                if (pkCandidate == pkKey ||
                    (pkCandidate->pkSubChars != nullptr && IndexOf(pkCandidate->pkSubChars->pkKeys, pkKey) >= 0))
                    return m_pkPages[uiPage];
            }
        }
    }
    return nullptr;
}

uB_Bool CGUIOnscreenKeyboardLayout::FindPage(const KeyboardPageType_t& eType, uB_UByte& ubIndex) const
{
    // The index is a byte: pages beyond 256 cannot be named.
    for (uB_UInt uiPage = 0; uiPage < m_pkPages.GetQuantity() && uiPage < 256; ++uiPage)
    {
        if (m_pkPages[uiPage]->eType == eType)
        {
            ubIndex = static_cast<uB_UByte>(uiPage);
            return true;
        }
    }
    return false;
}

// New records start empty and without rectangles. The add methods do not call CalcKeyRects.
CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::AddPage()
{
    return Append(m_pkPages, new KeyboardPage_t());
}

CGUIOnscreenKeyboardLayout::KeyboardLine_t* CGUIOnscreenKeyboardLayout::AddLine(KeyboardPage_t* pkPage)
{
    return pkPage != nullptr ? Append(pkPage->pkLines, new KeyboardLine_t()) : nullptr;
}

CGUIOnscreenKeyboardLayout::KeyboardKey_t* CGUIOnscreenKeyboardLayout::AddKey(KeyboardLine_t* pkLine)
{
    // A new key is printable, with an empty label, code 0 and weight 1.
    return pkLine != nullptr ? Append(pkLine->pkKeys, new KeyboardKey_t(KT_PRINTABLE_KEY, uB_String(), 0, 1, nullptr))
                             : nullptr;
}

CGUIOnscreenKeyboardLayout::KeyboardKey_t* CGUIOnscreenKeyboardLayout::AddSubKey(KeyboardKey_t* pkKey)
{
    if (pkKey == nullptr)
        return nullptr;
    // The popup is created on the first sub key. Its row count is not computed here, unlike in
    // EndKey.
    if (pkKey->pkSubChars == nullptr)
        pkKey->pkSubChars = new KeyboardSubChars_t();
    return Append(pkKey->pkSubChars->pkKeys, new KeyboardKey_t(KT_PRINTABLE_KEY, uB_String(), 0, 1, nullptr));
}

uB_Bool CGUIOnscreenKeyboardLayout::DeletePage(KeyboardPage_t* pkPage)
{
    // A null page, or one not in this layout, returns false and changes nothing. Otherwise the
    // page and everything below it is freed, and CalcKeyRects renumbers the pages that remain.
    const uB_Int iIndex = pkPage != nullptr ? IndexOf(m_pkPages, pkPage) : -1;
    if (iIndex < 0)
        return false;
    RemoveAt(m_pkPages, static_cast<uB_UInt>(iIndex));
    CalcKeyRects(0, 0);
    return true;
}

uB_Bool CGUIOnscreenKeyboardLayout::DeleteLine(KeyboardLine_t* pkLine)
{
    KeyboardPage_t* pkPage = GetPage(pkLine);
    if (pkPage == nullptr)
        return false;
    // GetPage found the line in this page, so IndexOf cannot be negative here.
    RemoveAt(pkPage->pkLines, static_cast<uB_UInt>(IndexOf(pkPage->pkLines, pkLine)));
    CalcKeyRects(0, 0);
    return true;
}

// Only keys placed directly on a line are removed. A sub key passed here finds its page but
// matches no line, so the result is false.
uB_Bool CGUIOnscreenKeyboardLayout::DeleteKey(KeyboardKey_t* pkKey)
{
    KeyboardPage_t* pkPage = GetPage(pkKey);
    for (uB_UInt uiLine = 0; pkPage != nullptr && uiLine < pkPage->pkLines.GetQuantity(); ++uiLine)
    {
        KeyboardLine_t* pkLine = pkPage->pkLines[uiLine];
        const uB_Int iIndex = IndexOf(pkLine->pkKeys, pkKey);
        if (iIndex >= 0)
        {
            RemoveAt(pkLine->pkKeys, static_cast<uB_UInt>(iIndex));
            CalcKeyRects(0, 0);
            return true;
        }
    }
    return false;
}

uB_Bool CGUIOnscreenKeyboardLayout::DeleteSubKey(KeyboardKey_t* pkSubKey)
{
    KeyboardPage_t* pkPage = GetPage(pkSubKey);
    for (uB_UInt uiLine = 0; pkPage != nullptr && uiLine < pkPage->pkLines.GetQuantity(); ++uiLine)
    {
        KeyboardLine_t* pkLine = pkPage->pkLines[uiLine];
        for (uB_UInt uiKey = 0; uiKey < pkLine->pkKeys.GetQuantity(); ++uiKey)
        {
            KeyboardKey_t* pkKey = pkLine->pkKeys[uiKey];
            const uB_Int iIndex = pkKey->pkSubChars != nullptr ? IndexOf(pkKey->pkSubChars->pkKeys, pkSubKey) : -1;
            if (iIndex < 0)
                continue;
            // Removing the last sub key deletes the whole popup and leaves pkSubChars null. That
            // is the same state as a key that never had sub keys, so WriteToStream writes
            // NumSubKeys 0 for it.
            if (pkKey->pkSubChars->pkKeys.GetQuantity() == 1)
            {
                delete pkKey->pkSubChars;
                pkKey->pkSubChars = nullptr;
            }
            else
            {
                RemoveAt(pkKey->pkSubChars->pkKeys, static_cast<uB_UInt>(iIndex));
            }
            CalcKeyRects(0, 0);
            return true;
        }
    }
    return false;
}

void CGUIOnscreenKeyboardLayout::ReadFromStream()
{
    // Clears first because the sink appends to m_pkPages. The sink's destructor at the end of this
    // scope frees anything the reader left unattached.
    Clear();
    CLayoutSink kSink(m_pkPages);
    NKeyboardLayoutFile::Read(kSink);
}

// Always writes version 2, whichever version was read, so a version-1 file comes back in page
// form. Per page it writes the type and row count, and per row the keys. Per key it writes type,
// label, code, weight and sub keys. The flag argument is not used.
void CGUIOnscreenKeyboardLayout::WriteToStream(uB_Bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("KeyboardLayout");
    rkWriter.WriteUInt(2, "Version");
    rkWriter.WriteUInt(m_pkPages.GetQuantity(), "Pages");
    for (uB_UInt uiPage = 0; uiPage < m_pkPages.GetQuantity(); ++uiPage)
    {
        const KeyboardPage_t* pkPage = m_pkPages[uiPage];
        rkWriter.WriteCommentTag("Page");
        rkWriter.WriteUInt(pkPage->eType, "Type");
        rkWriter.WriteUInt(pkPage->pkLines.GetQuantity(), "Rows");
        for (uB_UInt uiLine = 0; uiLine < pkPage->pkLines.GetQuantity(); ++uiLine)
        {
            const KeyboardLine_t* pkLine = pkPage->pkLines[uiLine];
            rkWriter.WriteCommentTag("Row");
            rkWriter.WriteUInt(pkLine->pkKeys.GetQuantity(), "NumKeys");
            for (uB_UInt uiKey = 0; uiKey < pkLine->pkKeys.GetQuantity(); ++uiKey)
            {
                const KeyboardKey_t* pkKey = pkLine->pkKeys[uiKey];
                rkWriter.WriteCommentTag("Key");
                WriteKey(rkWriter, *pkKey);
                // Weight follows the shared fields. Sub keys carry no weight in the file, and the
                // reader gives them 1.
                rkWriter.WriteUByte(pkKey->ubWidth, "Weight");
                const uB_UInt uiSubKeys = pkKey->pkSubChars != nullptr ? pkKey->pkSubChars->pkKeys.GetQuantity() : 0;
                rkWriter.WriteUInt(uiSubKeys, "NumSubKeys");
                for (uB_UInt uiSub = 0; uiSub < uiSubKeys; ++uiSub)
                {
                    rkWriter.WriteCommentTag("SubKey");
                    WriteKey(rkWriter, *pkKey->pkSubChars->pkKeys[uiSub]);
                    rkWriter.WriteCommentTag("/SubKey");
                }
                rkWriter.WriteCommentTag("/Key");
            }
            rkWriter.WriteCommentTag("/Row");
        }
        rkWriter.WriteCommentTag("/Page");
    }
    rkWriter.WriteCommentTag("/KeyboardLayout");
}
