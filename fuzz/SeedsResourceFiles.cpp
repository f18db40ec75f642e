// Seeds of the resource files: the properties file, the five resource lists and the data-pool
// file, each in XML and in binary layouts, written field by field through the project's stream
// writers; language files; and input recordings.
#include "GUIEvent.h"
#include "GUIStreamWriterXML.h"
#include "GUIValue.h"
#include "Harrowvane.h"
#include "SeedWriter.h"
#include "uB_MemoryFile.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
// One output encoding: a file-name suffix, XML or binary, and the byte order and padding used only
// for binary.
struct Format
{
    const char* pcName;
    FileType_t eType;
    FileEndianess_t eEndianess;
    FileAlignment_t eAlignment;
};

// XML and the binary layouts that differ in the reader: both byte orders, no and wide padding.
const Format ckaFormats[] = {{"xml", FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID},
                             {"big8.bin", FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT},
                             {"little32.bin", FILE_TYPE_BINARY, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_32BIT},
                             {"big64.bin", FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_64BIT}};

// What kWrite writes with the format's writer, which is the active writer meanwhile (values
// write themselves through the active one).
SeedBytes Stream(const Format& rkFormat, const std::function<void(CGUIStreamWriter&)>& kWrite)
{
    // A 64 KiB zeroed buffer. The seed is only the written prefix of it.
    std::vector<char> acData(1 << 16, 0);
    uB_MemoryFile kFile(acData.data(), static_cast<uB_UInt>(acData.size()),
                        uB_File::FS_READACCESS | uB_File::FS_WRITEACCESS);
    std::unique_ptr<CGUIStreamWriter> pkWriter;
    if (rkFormat.eType == FILE_TYPE_XML)
    {
        pkWriter.reset(new CGUIStreamWriterXML());
    }
    else
    {
        // The byte order and alignment are applied to binary writers only. The XML row's INVALID
        // values are never passed on.
        pkWriter.reset(new CHarrowvane());
        pkWriter->SetFileEndianess(rkFormat.eEndianess);
        pkWriter->SetFileAlignment(rkFormat.eAlignment);
    }
    pkWriter->SetStreamingFile(&kFile);
    kWrite(*pkWriter);
    // The file is detached before the seed is cut, so the writer is left holding no pointer to
    // this local file.
    pkWriter->SetStreamingFile(nullptr);
    return SeedBytes(acData.begin(), acData.begin() + kFile.GetPosition());
}

// Adds four seeds per body, named kName plus each format's suffix. For example, "static" gives
// static.xml, static.big8.bin, static.little32.bin and static.big64.bin.
void AddInEachFormat(CSeedSink& rkSink, const std::string& kName,
                     const std::function<void(CGUIStreamWriter&)>& kWrite)
{
    for (const Format& rkFormat : ckaFormats)
        rkSink.Add(kName + "." + rkFormat.pcName, Stream(rkFormat, kWrite));
}

// One value of every kind the files hold.
std::vector<CGUIValue> SampleValues()
{
    // The hex and fixed kinds are made by converting after construction. The short is built from
    // an explicit short so that it keeps that kind.
    CGUIValue kHex(0xFF102030u);
    kHex.ConvertTo(CGUIValue::UB_HEX);
    CGUIValue kFixed(1.5);
    kFixed.ConvertTo(CGUIValue::UB_FIXED);
    CGUIValue kShort(static_cast<short>(-7));
    // Eight values in this order: int, double, a UTF-8 string holding the XML-special characters
    // <, & and > plus non-ASCII bytes, hex, bool, fixed, short and unsigned. DataPool indexes into
    // them by position modulo 8.
    return {CGUIValue(3), CGUIValue(-0.25), CGUIValue(uB_String("text <&> \xc3\xa9", 0, eUTF8), CGUIValue::UB_STRING), kHex,
            CGUIValue(true), kFixed, kShort, CGUIValue(42u)};
}

// ---- properties ----

void Properties(CGUIStreamWriter& rk, int iFirst, const std::vector<CGUIValue>& akValues)
{
    rk.WriteCommentTag("Properties");
    // Properties files carry header version 2. The resource lists below carry version 1.
    rk.WriteStreamingFileHeader(2);
    rk.WriteInt(iFirst, "IDofFirstProp");
    // The count is written ahead of the entries and must equal the number of GlobalProp blocks
    // that follow.
    rk.WriteInt(static_cast<uB_Int>(akValues.size()), "PropertyCount");
    int iID = iFirst;
    for (const CGUIValue& kValue : akValues)
    {
        rk.WriteCommentTag("GlobalProp");
        // Each value writes itself through WriteToStream. rk is used here only for the tags and
        // the comment around it.
        CGUIValue(kValue).WriteToStream(false);
        // The comment numbers the entries from iFirst upward. For example, a first ID of -18 gives
        // "PropID -18" through "PropID -11" for the eight samples.
        rk.WriteString(uB_String("PropID ") + uB_String(iID++), "Comment");
        rk.WriteCommentTag("/GlobalProp");
    }
    rk.WriteCommentTag("/Properties");
}

void WriteProperties(CSeedSink& rkSink)
{
    const std::vector<CGUIValue> akValues = SampleValues();
    // IDs -18 to -11.
    AddInEachFormat(rkSink, "static", [&](CGUIStreamWriter& rk) { Properties(rk, -18, akValues); });
    // IDs past the static ones become dynamic properties.
    AddInEachFormat(rkSink, "dynamic", [&](CGUIStreamWriter& rk) { Properties(rk, 18, akValues); });
    // An empty list: the count is 0 and no GlobalProp tags are written.
    AddInEachFormat(rkSink, "empty", [](CGUIStreamWriter& rk) { Properties(rk, -18, {}); });
}

// ---- resource lists ----

struct ListKind
{
    // The file's suffix name.
    const char* pcName;
    // The names of the enclosing tag and of the two header integers.
    const char* pcRoot;
    const char* pcFirst;
    const char* pcCount;
    // The tag around each entry.
    const char* pcItem;
    const char* pcPath;  // null: a colour value
    // The first ID used for the framework seeds.
    int iFirst;
};

// The five list kinds and the first IDs each starts from. Colours alone write a hex value instead
// of a path.
const ListKind ckaLists[] = {
    {"images", "Images", "IDofFirstImage", "ImageCount", "Image", "ImagePath", -77},
    {"fonts", "Fonts", "IDofFirstFont", "FontCount", "Font", "FontPath", -2},
    {"sounds", "Sounds", "IDofFirstSound", "SoundCount", "Sound", "SoundPath", 0},
    {"general", "GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", "ResourcePath", -4},
    {"colours", "Colors", "IDofFirstColor", "ColorCount", "Color", nullptr, 0},
};

void List(CGUIStreamWriter& rk, const ListKind& rkKind, int iFirst, int iCount)
{
    // The paths cycle every four entries and include an empty path and a nested one.
    static const char* const apcPaths[] = {"images/a.png", "", "dir/sub/b.ttf", "c.wav"};
    rk.WriteCommentTag(rkKind.pcRoot);
    rk.WriteStreamingFileHeader(1);
    rk.WriteInt(iFirst, rkKind.pcFirst);
    rk.WriteInt(iCount, rkKind.pcCount);
    for (int i = 0; i < iCount; ++i)
    {
        rk.WriteCommentTag(rkKind.pcItem);
        if (rkKind.pcPath == nullptr)
        {
            // Each colour steps by 0x10203. For example, i = 0 gives 0xFF000000, i = 1 gives
            // 0xFF010203 and i = 3 gives 0xFF030609.
            rk.WriteHex(0xFF000000u + static_cast<uB_UInt>(i) * 0x10203u, "Value");
        }
        else
        {
            rk.WriteString(uB_String(apcPaths[i % 4]), rkKind.pcPath);
            // Only fonts add a size (12 + i) and a style that alternates between 0 and 4.
            if (std::string(rkKind.pcItem) == "Font")
            {
                rk.WriteInt(12 + i, "FontSize");
                rk.WriteInt(i % 2 == 0 ? 0 : 4, "FontStyle");
            }
            // Only the entry at index 2 of each run of three is permanent. With four or three
            // entries that is exactly one entry.
            rk.WriteBool(i % 3 == 2, "Permanent");
        }
        // For example, the images list starting at -77 gives "ImageID -77", "ImageID -76" and so
        // on.
        rk.WriteString(uB_String(rkKind.pcItem) + "ID " + uB_String(iFirst + i), "Comment");
        // The closing tag is "/" plus the entry tag, matching the open tag above.
        rk.WriteCommentTag((std::string("/") + rkKind.pcItem).c_str());
    }
    rk.WriteCommentTag((std::string("/") + rkKind.pcRoot).c_str());
}

void WriteResourceLists(CSeedSink& rkSink)
{
    for (const ListKind& rkKind : ckaLists)
    {
        // Each kind yields eight seeds: four framework ones with the kind's own first ID and four
        // entries, and four beyond ones.
        AddInEachFormat(rkSink, std::string(rkKind.pcName) + "-framework",
                        [&](CGUIStreamWriter& rk) { List(rk, rkKind, rkKind.iFirst, 4); });
        // Past the application's IDs: the list grows the wrapper and the table.
        AddInEachFormat(rkSink, std::string(rkKind.pcName) + "-beyond",
                        [&](CGUIStreamWriter& rk) { List(rk, rkKind, 200, 3); });
    }
}

// ---- data pool ----

void DataPool(CGUIStreamWriter& rk, int iVersion, int iFirst, int iCount)
{
    // A fresh copy of the eight samples is made on each call.
    const std::vector<CGUIValue> akValues = SampleValues();
    rk.WriteCommentTag("DataPool");
    rk.WriteStreamingFileHeader(iVersion);
    rk.WriteInt(iFirst, "IDofFirstEntry");
    rk.WriteInt(iCount, "NumberOfEntries");
    for (int i = 0; i < iCount; ++i)
    {
        rk.WriteCommentTag("DataPoolEntry");
        // Observer counts cycle 0, 1, 2. Their IDs are 100 + i + j, so entry 2 lists 102 and 103.
        rk.WriteInt(i % 3, "NumberOfObservers");
        rk.WriteCommentTag("Observers");
        for (int j = 0; j < i % 3; ++j)
            rk.WriteObjectID(static_cast<ObjectHandle_t>(100 + i + j), "ObserverObjectID");
        rk.WriteCommentTag("/Observers");
        // The version decides the value part. Version 1 writes none, version 2 writes one sample
        // per entry (cycling through the eight), and version 3 writes a grid.
        if (iVersion == 2)
        {
            CGUIValue(akValues[static_cast<size_t>(i) % akValues.size()]).WriteToStream(false);
        }
        else if (iVersion == 3)
        {
            // Only entry 1 is a 2 × 3 grid, written from samples 1 to 6 in order. Every other
            // entry is 1 × 1.
            const uB_UInt uiRows = i == 1 ? 2 : 1;
            const uB_UInt uiColumns = i == 1 ? 3 : 1;
            rk.WriteUInt(uiRows, "RowCount");
            rk.WriteUInt(uiColumns, "ColumnCount");
            for (uB_UInt v = 0; v < uiRows * uiColumns; ++v)
                CGUIValue(akValues[(static_cast<size_t>(i) + v) % akValues.size()]).WriteToStream(false);
        }
        rk.WriteCommentTag("/DataPoolEntry");
    }
    rk.WriteCommentTag("/DataPool");
}

void WriteDataPools(CSeedSink& rkSink)
{
    // These are the version 3 seeds from ID 0 and from ID 2. They are followed by a version 2 file
    // and a version 1 file that starts at 1 and so holds no values.
    AddInEachFormat(rkSink, "v3", [](CGUIStreamWriter& rk) { DataPool(rk, 3, 0, 4); });
    AddInEachFormat(rkSink, "v3-from2", [](CGUIStreamWriter& rk) { DataPool(rk, 3, 2, 3); });
    AddInEachFormat(rkSink, "v2", [](CGUIStreamWriter& rk) { DataPool(rk, 2, 0, 3); });
    AddInEachFormat(rkSink, "v1", [](CGUIStreamWriter& rk) { DataPool(rk, 1, 1, 3); });
}

// ---- language files ----

void WriteLanguages(CSeedSink& rkSink)
{
    // The UTF-8 byte order mark. All files except lf-no-bom.lng start with it.
    const std::string kBOM = "\xEF\xBB\xBF";
    // CRLF endings, an empty line, a literal backslash followed by n, and two numbered
    // placeholders.
    rkSink.Add("crlf.lng", kBOM + "Hello\r\n\r\nA\\nB\r\nOne {1} two {2}\r\n");
    // No mark, LF endings, and a final line with no terminator.
    rkSink.Add("lf-no-bom.lng", std::string("first\nsecond\nlast line without end"));
    // Multibyte characters of two, three and four bytes, a lone CR inside a line, and a CRLF
    // followed by a bare LF.
    rkSink.Add("mixed.lng", kBOM + "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\nlone\rcarriage\r\n\n");
    std::string kMany = kBOM;
    // 45 lines, from "Text 1" to "Text 45".
    for (int i = 1; i <= 45; ++i)
        kMany += "Text " + std::to_string(i) + "\r\n";
    rkSink.Add("grows.lng", kMany);
}

// ---- input recordings ----

void Put32(SeedBytes& rk, uint32_t ui)
{
    for (int i = 0; i < 4; ++i)
        rk.push_back(static_cast<uint8_t>(ui >> (8 * i)));
}

// Little-endian records: time, type, then key content and identifier, or x, y and two buttons.
void Key(SeedBytes& rk, uint32_t uiTime, uint32_t uiType, uint32_t uiKey, uint32_t uiID)
{
    Put32(rk, uiTime);
    Put32(rk, uiType);
    Put32(rk, uiKey);
    Put32(rk, uiID);
}

// Eighteen bytes per mouse record: four words, then one byte for each button.
void Mouse(SeedBytes& rk, uint32_t uiTime, uint32_t uiType, int32_t x, int32_t y, bool bLeft, bool bRight)
{
    Put32(rk, uiTime);
    Put32(rk, uiType);
    // Negative coordinates are stored as two's complement, so -5 becomes FB FF FF FF.
    Put32(rk, static_cast<uint32_t>(x));
    Put32(rk, static_cast<uint32_t>(y));
    rk.push_back(bLeft ? 1 : 0);
    rk.push_back(bRight ? 1 : 0);
}

void WriteRecordings(CSeedSink& rkSink)
{
    SeedBytes kClicks;
    Mouse(kClicks, 100, ET_MOUSEMOVE, 10, 20, false, false);
    Mouse(kClicks, 150, ET_LBUTTONDOWN, 10, 20, true, false);
    Mouse(kClicks, 260, ET_LBUTTONUP, 10, 20, false, false);
    // A negative x and a y above 65535 sit in the same record, with the right button down.
    Mouse(kClicks, 2500, ET_RBUTTONDOWN, -5, 70000, false, true);
    rkSink.Add("clicks.dat", kClicks);

    SeedBytes kKeys;
    Key(kKeys, 0, ET_KEYDOWN, 'a', GK_NONE);
    // A character event falls between the key's down and up events.
    Key(kKeys, 40, ET_CHAR, 'a', GK_NONE);
    Key(kKeys, 90, ET_KEYUP, 'a', GK_NONE);
    Key(kKeys, 1200, ET_HOTKEYDOWN, 0, GK_F10);
    Key(kKeys, 1300, ET_HOTKEYUP, 0, GK_F10);
    rkSink.Add("keys.dat", kKeys);

    // Keys and mouse mixed, one record whose second goes back (dropped), far apart in time.
    SeedBytes kMixed;
    Mouse(kMixed, 5000, ET_MOUSEMOVE, 1, 1, false, false);
    Key(kMixed, 3999, ET_KEYDOWN, 13, GK_NONE);
    Key(kMixed, 5200, ET_KEYDOWN, 13, GK_NONE);
    // The last record lies 594800 after the one before it.
    Mouse(kMixed, 600000, ET_MOUSEMOVE, 2, 2, false, false);
    rkSink.Add("mixed.dat", kMixed);
}

// Each registrar ties one target name to its seed writer.
CSeedRegistrar s_kProperties("fuzz_properties", WriteProperties);
CSeedRegistrar s_kLists("fuzz_resource_list", WriteResourceLists);
CSeedRegistrar s_kDataPool("fuzz_datapool", WriteDataPools);
CSeedRegistrar s_kLanguage("fuzz_language", WriteLanguages);
CSeedRegistrar s_kRecordings("fuzz_playback", WriteRecordings);
}  // namespace
