// The keyboard layout file: the tags of both versions, read with every count, weight and type checked.
#include "GUIKeyboardLayoutFile_p.h"

#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamingException.h"

namespace NKeyboardLayoutFile
{
namespace
{
// The page index is a byte.
const uB_UInt cuiMaxPages = 256;
// A row's weights add up to at most this, so every key's share fits the format.
const uB_UInt cuiMaxWeightSum = 255;
// The highest page type kept as read; ReadType turns any larger type into 0, so a page typed 5
// reaches BeginPage as type 0.
const uB_UInt cuiLastPageType = 4;
// The same bound for keys and sub keys: type 7 is kept, type 8 or above becomes 0.
const uB_UInt cuiLastKeyType = 7;

// Throws with the reader's current line and the tag being read, so the sink gets no further calls
// for this file.
[[noreturn]] void Refuse(const CGUIStreamReader& rkReader, const uB_Char* pcTag)
{
    throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(pcTag), uB_String());
}

// The count is read signed and refused when negative before the conversion, so -1 can never become
// a huge unsigned loop bound.
uB_UInt ReadCount(CGUIStreamReader& rkReader, const uB_Char* pcTag)
{
    const uB_Int iCount = rkReader.ReadInt(pcTag);
    if (iCount < 0)
        Refuse(rkReader, pcTag);
    return static_cast<uB_UInt>(iCount);
}

// A type beyond the enumeration is read as unknown (0).
uB_UInt ReadType(CGUIStreamReader& rkReader, uB_UInt uiLast)
{
    const uB_UInt uiType = rkReader.ReadUInt("Type");
    return uiType <= uiLast ? uiType : 0;
}

// The fields a key and a sub key share.
Key_t ReadKeyHead(CGUIStreamReader& rkReader)
{
    Key_t kKey;
    kKey.uiType = ReadType(rkReader, cuiLastKeyType);
    kKey.kString = rkReader.ReadString("String");
    kKey.uiCode = rkReader.ReadHex("Code");
    // Sub keys keep this weight of 1; only ReadLine overwrites it with the file's weight for a
    // top-level key.
    kKey.ubWeight = 1;
    return kKey;
}

void ReadGroups(CGUIStreamReader& rkReader, CSink& rkSink)
{
    // One list serves every row. Clear keeps its block, so later rows reuse it and it grows only
    // when a row is longer than any before.
    CGrowingList<uB_String> kChars;
    // Version 1 has exactly four groups, numbered 0 to 3, and the file gives no group count.
    for (uB_UInt uiGroup = 0; uiGroup < 4; ++uiGroup)
    {
        rkReader.DeleteCommentTag("Group");
        const uB_UInt uiRowCount = ReadCount(rkReader, "RowCount");
        rkSink.BeginGroup(uiGroup);
        for (uB_UInt uiRow = 0; uiRow < uiRowCount; ++uiRow)
        {
            rkReader.DeleteCommentTag("Row");
            const uB_Float fRowWidth = rkReader.ReadFloat("RowWidth");
            const uB_UInt uiCount = ReadCount(rkReader, "CharCount");
            // Every key weighs 1 here.
            if (uiCount > cuiMaxWeightSum)
                Refuse(rkReader, "CharCount");
            kChars.Clear();
            for (uB_UInt ui = 0; ui < uiCount; ++ui)
                kChars.Add(rkReader.ReadString("Char"));
            rkReader.DeleteCommentTag("/Row");
            // The sink gets a pointer into the list's block, which the next row overwrites, so
            // whatever the sink keeps it must copy.
            rkSink.GroupRow(uiGroup, uiRowCount, uiRow, fRowWidth, kChars.GetItems(), uiCount);
        }
        rkReader.DeleteCommentTag("/Group");
        rkSink.EndGroup();
    }
}

void ReadLine(CGUIStreamReader& rkReader, CSink& rkSink)
{
    rkSink.BeginLine();
    rkReader.DeleteCommentTag("Row");
    const uB_UInt uiKeys = ReadCount(rkReader, "NumKeys");
    // The total is checked after each key, so the key that crosses 255 is the one refused: with
    // weights 200 and 100, the second key fails.
    uB_UInt uiWeightSum = 0;
    for (uB_UInt uiKey = 0; uiKey < uiKeys; ++uiKey)
    {
        rkReader.DeleteCommentTag("Key");
        Key_t kKey = ReadKeyHead(rkReader);
        kKey.ubWeight = rkReader.ReadUByte("Weight");
        uiWeightSum += kKey.ubWeight;
        if (uiWeightSum > cuiMaxWeightSum)
            Refuse(rkReader, "Weight");
        const uB_UInt uiSubKeys = rkReader.ReadUInt("NumSubKeys");
        // BeginKey comes before the sub keys, so each SubKey call up to EndKey belongs to this
        // key.
        rkSink.BeginKey(kKey);
        for (uB_UInt uiSub = 0; uiSub < uiSubKeys; ++uiSub)
        {
            rkReader.DeleteCommentTag("SubKey");
            const Key_t kSubKey = ReadKeyHead(rkReader);
            rkReader.DeleteCommentTag("/SubKey");
            rkSink.SubKey(kSubKey);
        }
        rkReader.DeleteCommentTag("/Key");
        rkSink.EndKey();
    }
    // Keys that share no width between them cannot be laid out.
    if (uiKeys > 0 && uiWeightSum == 0)
        Refuse(rkReader, "Weight");
    rkReader.DeleteCommentTag("/Row");
    rkSink.EndLine(uiWeightSum);
}

void ReadPages(CGUIStreamReader& rkReader, CSink& rkSink)
{
    // Pages is read unsigned, so only the upper bound needs a check, and exactly 256 pages is
    // allowed.
    const uB_UInt uiPages = rkReader.ReadUInt("Pages");
    if (uiPages > cuiMaxPages)
        Refuse(rkReader, "Pages");
    for (uB_UInt uiPage = 0; uiPage < uiPages; ++uiPage)
    {
        rkReader.DeleteCommentTag("Page");
        const uB_UInt uiType = ReadType(rkReader, cuiLastPageType);
        const uB_UInt uiRows = rkReader.ReadUInt("Rows");
        rkSink.BeginPage(uiType, uiRows);
        for (uB_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
            ReadLine(rkReader, rkSink);
        rkReader.DeleteCommentTag("/Page");
        rkSink.EndPage();
    }
}
}  // namespace

void Read(CSink& rkSink)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("KeyboardLayout");
    // The sink picks the form that follows from the version number. A refused version leaves the
    // rest of the file unread, closing tag included.
    const Version_t eVersion = rkSink.AcceptVersion(rkReader.ReadInt("Version"));
    if (eVersion == VERSION_REFUSED)
        return;
    if (eVersion == VERSION_GROUPS)
        ReadGroups(rkReader, rkSink);
    else
        ReadPages(rkReader, rkSink);
    rkReader.DeleteCommentTag("/KeyboardLayout");
}

CGUIStreamReader* CreateReader(const uB_String& kFileExtension)
{
    // Only a suffix equal to "xml" selects the XML reader; any other suffix gets the binary
    // reader.
    if (kFileExtension == uB_String("xml"))
        return new CGUIStreamReaderXML();
    return new CGUIStreamReaderBinary();
}
}  // namespace NKeyboardLayoutFile
