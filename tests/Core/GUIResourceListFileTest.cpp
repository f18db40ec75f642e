// Resource list files: hand-made lists in XML and byte by byte in the binary layouts, lists written
// by the registry and read back, file names from the two switches, refused counts, lists from a
// packed resource file, and dialog files written from an object tree and loaded again.
#include "FileTestSupport.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"
#include "GfxTestDoubles.h"
#include "PackedResourceSupport.h"
#include "PeakMemory.h"
#include "RecordingSndWrap.h"
#include "Streaming/StreamRoundTrip.h"
#include "TreeDescription.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef CGUIResourceManager R;

// The test's names for the five lists.
enum Kind
{
    // The enumerators index ckaKinds and ckaAll, so their order must stay the order of the rows in
    // ckaKinds.
    IMG,
    FNT,
    SND,
    RES,
    COL
};

// The tags and numbers of each list as the file format defines them, kept apart from the code
// under test so that a wrong tag in either shows.
struct KindInfo
{
    // The readable name, used only in failure messages and in the expected text of some trace
    // lines.
    const char* pcName;
    // Put before the list name when the prefix switch is on; colours have none, so a colour list
    // name is turned into a file name by the suffix alone.
    const char* pcPrefix;
    // The outer tag of the list; the written-list tests also name their files "out-" or "empty-"
    // followed by it.
    const char* pcRoot;
    // The tags of the first ID and the count; the bounds test also expects them in the "Invalid
    // <tag>" trace line.
    const char* pcFirst;
    const char* pcCount;
    const char* pcItem;
    // Null for colours: HandList never reads it for COL, which write a hex Value field in place of
    // a path.
    const char* pcPath;
    // The comment of each item is this word followed by its ID, as in "ImageID 3" or "ColorID 1".
    const char* pcCommentWord;
    // How many IDs lie below zero: the lowest ID is the negative of this, so a table index is ID
    // plus this number. For images, ID -77 is index 0, and a list whose first ID is 200 and which
    // holds 2 items needs 200 + 2 + 77 = 279 slots.
    int iFramework;
    // The names of the reader and the writer as they appear in trace lines, and the words the
    // writer uses in "Could not write <what> file".
    const char* pcReader;
    const char* pcWriter;
    const char* pcWriteWhat;
};

// Indexed by Kind; each row must match the tags that the registry's readers and writers use for
// that list.
const KindInfo ckaKinds[] = {
    {"images", "images_", "Images", "IDofFirstImage", "ImageCount", "Image", "ImagePath", "ImageID ", 77,
     "RegisterImageResourcesFromFile", "WriteImageResourcesToFile", "image resources"},
    {"fonts", "fonts_", "Fonts", "IDofFirstFont", "FontCount", "Font", "FontPath", "FontID ", 2,
     "RegisterFontResourcesFromFile", "WriteFontResourcesToFile", "font resources"},
    {"sounds", "sounds_", "Sounds", "IDofFirstSound", "SoundCount", "Sound", "SoundPath", "SoundID ", 0,
     "RegisterSoundResourcesFromFile", "WriteSoundResourcesToFile", "sound resources"},
    {"general resources", "other_resources_", "GeneralResources", "IDofFirstResource", "ResourceCount", "Resource",
     "ResourcePath", "ResourceID ", 4, "RegisterGeneralResourcesFromFile", "WriteGeneralResourcesToFile", "general resources"},
    {"colours", "", "Colors", "IDofFirstColor", "ColorCount", "Color", nullptr, "ColorID ", 0,
     "RegisterColorResourcesFromFile", "WriteColorResourcesToFile", "color resources"},
};

// One listed entry of a hand-made list.
struct Item
{
    std::string kPath;
    bool bPermanent = false;
    int iSize = 0;
    int iStyle = 0;
    uint32_t uiValue = 0;  // colours
    // Clearing it leaves the Comment field out of the item, so a reader that expects the comment
    // runs into the closing tag or past the end of the bytes instead.
    bool bComment = true;
};

// Non-font items carry size and style 0 and value 0; each helper sets a comment.
Item PathItem(const std::string& kPath, bool bPermanent = false) { return Item{kPath, bPermanent, 0, 0, 0, true}; }
Item FontItem(const std::string& kPath, int iSize, int iStyle, bool bPermanent = false)
{
    return Item{kPath, bPermanent, iSize, iStyle, 0, true};
}
// A colour has no path, and it has no permanent flag in the file.
Item ColorItem(uint32_t uiValue) { return Item{"", false, 0, 0, uiValue, true}; }

// A stream file as text or bytes, field by field: XML as the format writes it, binary items
// padded as the alignment wants (tags write nothing there).
class CHandFile
{
public:
    // The alignment's low two bits select the pad unit: 0 gives 1 byte, 1 gives 2, 2 gives 4 and 3
    // gives 8.
    explicit CHandFile(const StreamFormat& kFormat) : m_kFormat(kFormat), m_uiUnit(1u << (kFormat.eAlignment & 3)) {}

    // Binary files have no tags, so opening and closing tags only add text in XML.
    CHandFile& Tag(const std::string& kTag)
    {
        if (Xml())
            m_k += "<" + kTag + ">\n";
        return *this;
    }
    // The header word is big-endian and unpadded: byte order, alignment, version.
    CHandFile& Header(int iVersion)
    {
        if (Xml())
            return Field("FileVersion", std::to_string(iVersion));
        m_k += static_cast<char>(m_kFormat.eEndianess);
        m_k += static_cast<char>(m_kFormat.eAlignment);
        m_k += static_cast<char>((iVersion >> 8) & 0xFF);
        m_k += static_cast<char>(iVersion & 0xFF);
        return *this;
    }
    // A negative value goes out in two's complement, so -1 becomes the four bytes FF FF FF FF
    // whatever the byte order.
    CHandFile& Int(const std::string& kTag, int32_t i)
    {
        return Xml() ? Field(kTag, std::to_string(i)) : Word(static_cast<uint32_t>(i));
    }
    // In binary form a flag takes a whole word holding 1 or 0.
    CHandFile& Bool(const std::string& kTag, bool b) { return Xml() ? Field(kTag, b ? "true" : "false") : Word(b ? 1 : 0); }
    // XML shows "0x" followed by eight upper-case hex digits, so 7 is written as 0x00000007; the
    // 16-byte buffer holds those ten characters and the terminating zero.
    CHandFile& Hex(const std::string& kTag, uint32_t ui)
    {
        char ac[16];
        std::snprintf(ac, sizeof(ac), "0x%08X", ui);
        return Xml() ? Field(kTag, ac) : Word(ui);
    }
    // In binary form the string is written with its terminating zero and padded to a whole number
    // of units. The padding depends on the field's own size, not on its offset in the file:
    // "a.png" with 4-byte units takes 6 bytes plus 2 zeros.
    CHandFile& String(const std::string& kTag, const std::string& k)
    {
        if (Xml())
            return Field(kTag, k);
        m_k += k;
        m_k += '\0';
        // The outer modulo turns a full unit into 0, so a 3-character string with 4-byte units
        // gets no padding.
        m_k.append((m_uiUnit - (k.size() + 1) % m_uiUnit) % m_uiUnit, '\0');
        return *this;
    }
    const std::string& Bytes() const { return m_k; }

private:
    bool Xml() const { return m_kFormat.eType == FILE_TYPE_XML; }
    CHandFile& Field(const std::string& kTag, const std::string& kValue)
    {
        m_k += "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
        return *this;
    }
    // Only 8-byte units pad here: (8 - 4 % 8) % 8 = 4 zero bytes go before the word, while units
    // of 1, 2 and 4 add nothing.
    CHandFile& Word(uint32_t ui)
    {
        m_k.append((m_uiUnit - 4 % m_uiUnit) % m_uiUnit, '\0');
        for (int i = 0; i < 4; ++i)
        {
            // Little-endian puts the lowest byte first; any other setting writes the highest byte
            // first.
            const int iShift = m_kFormat.eEndianess == FILE_ENDIANESS_LITTLE ? 8 * i : 8 * (3 - i);
            m_k += static_cast<char>((ui >> iShift) & 0xFF);
        }
        return *this;
    }

    // Kept as a copy, so the CHandFile does not depend on the caller's StreamFormat staying alive.
    StreamFormat m_kFormat;
    uint32_t m_uiUnit;
    std::string m_k;
};

// A list of the kind as the format lays it out; fewer items than the count make a short file.
std::string HandList(const StreamFormat& kFormat, Kind eKind, int iVersion, int iFirst, int iCount,
                     const std::vector<Item>& akItems)
{
    // The comment IDs count up from iFirst, one per item, whatever the count field claims.
    const KindInfo& rk = ckaKinds[eKind];
    CHandFile kFile(kFormat);
    kFile.Tag(rk.pcRoot).Header(iVersion).Int(rk.pcFirst, iFirst).Int(rk.pcCount, iCount);
    int iID = iFirst;
    for (const Item& rkItem : akItems)
    {
        kFile.Tag(rk.pcItem);
        if (eKind == COL)
            kFile.Hex("Value", rkItem.uiValue);
        else
            kFile.String(rk.pcPath, rkItem.kPath);
        if (eKind == FNT)
            kFile.Int("FontSize", rkItem.iSize).Int("FontStyle", rkItem.iStyle);
        if (eKind != COL)
            kFile.Bool("Permanent", rkItem.bPermanent);
        if (rkItem.bComment)
            kFile.String("Comment", rk.pcCommentWord + std::to_string(iID));
        kFile.Tag(std::string("/") + rk.pcItem);
        ++iID;
    }
    // The root is closed only when as many items as the count claims were given; with fewer items
    // the bytes end after the last item, which makes a short file.
    if (static_cast<int>(akItems.size()) == iCount)
        kFile.Tag(std::string("/") + rk.pcRoot);
    return kFile.Bytes();
}

// A graphics wrapper whose image slots grow on request unless told to refuse like the base.
class CGrowingGfx : public CCallRecordingGfxWrap
{
public:
    // When false, growth is left to the base wrapper, so the wrapper keeps its count while the
    // registry's table may still grow.
    bool m_bGrows = true;
    // As another part of the framework would grow it.
    void GrowElsewhere(uB_UInt ui) { SetNOFImages(ui); }

protected:
    uB_Bool SetNOFImagesImpl(uB_UInt ui) override
    {
        if (!m_bGrows)
            return CGfxWrap::SetNOFImagesImpl(ui);
        // The slot count is recorded and the call reports success for any requested number.
        m_uiNOFImages = ui;
        return true;
    }
};

class CGrowingFnt : public CRecordingFntWrap
{
public:
    // Accepts every requested font count and records it, so font lists can grow the wrapper to any
    // size.
    uB_Bool SetNOFFonts(uB_UInt ui) override
    {
        SetNOFFontsField(ui);
        return true;
    }
};

// std::system returns the shell's exit status; xmllint gives 0 only when it parsed the file, and
// any failure, including a missing xmllint, makes this false.
bool XmlWellFormed(const std::string& kPath)
{
    return std::system(("xmllint --noout '" + kPath + "' 2>/dev/null").c_str()) == 0;
}

// gtest parameter names accept only letters, digits and underscores, so spaces and hyphens in the
// format names become underscores.
std::string FormatTestName(const testing::TestParamInfo<StreamFormat>& k)
{
    std::string s = FormatName(k.param);
    for (char& c : s)
        if (c == ' ' || c == '-')
            c = '_';
    return s;
}

class CListFixture : public testing::TestWithParam<StreamFormat>
{
protected:
    // Singletons left over from an earlier test are deleted first. The registry is created last,
    // after the wrappers, the reader and writer, and the path prefix that places every list name
    // inside the temporary directory.
    void SetUp() override
    {
        R::DeleteInstance();
        CGUIGeneralResourceManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        m_pkGfx.reset(new CGrowingGfx());
        m_pkFnt.reset(new CGrowingFnt());
        m_pkSnd.reset(new CRecordingSndWrap(true));
        m_pkReader = MakeStreamReader(GetParam());
        m_pkWriter = MakeStreamWriter(GetParam());
        // With this prefix a list name such as "list" resolves to a file in m_kDir.
        Files().SetResourcePathPrefix(Str(m_kDir.Path() + "/"));
        R::CreateInstance();
    }
    // The open-file check runs before anything is torn down. The registry is deleted before the
    // wrappers it was working with.
    void TearDown() override
    {
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), 0u) << "every list file opened was closed";
        R::DeleteInstance();
        CGUIGeneralResourceManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        m_pkReader.reset();
        m_pkWriter.reset();
        m_pkSnd.reset();
        // Cleared before the font wrapper is freed on the next line, so the component manager is
        // not left holding a freed wrapper.
        CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
        m_pkFnt.reset();
        m_pkGfx.reset();
    }

    static CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
    static R& Reg() { return Manager().GetResourceManager(); }
    static CGUIResourceFileHandler& Files() { return Manager().GetResourceFileHandler(); }
    bool Xml() const { return GetParam().eType == FILE_TYPE_XML; }

    // Passes on the registry reader's result for the kind; the final false is reached only for a
    // value outside the enum.
    static bool Read(Kind eKind, const std::string& kName)
    {
        const uB_String k = Str(kName);
        switch (eKind)
        {
        case IMG:
            return Reg().RegisterImageResourcesFromFile(k);
        case FNT:
            return Reg().RegisterFontResourcesFromFile(k);
        case SND:
            return Reg().RegisterSoundResourcesFromFile(k);
        case RES:
            return Reg().RegisterGeneralResourcesFromFile(k);
        case COL:
            return Reg().RegisterColorResourcesFromFile(k);
        }
        return false;
    }
    // The writers return nothing, so their failures show only as trace lines and thrown
    // CGUIException.
    static void Write(Kind eKind, const std::string& kPath)
    {
        const uB_String k = Str(kPath);
        switch (eKind)
        {
        case IMG:
            Reg().WriteImageResourcesToFile(k);
            break;
        case FNT:
            Reg().WriteFontResourcesToFile(k);
            break;
        case SND:
            Reg().WriteSoundResourcesToFile(k);
            break;
        case RES:
            Reg().WriteGeneralResourcesToFile(k);
            break;
        case COL:
            Reg().WriteColorResourcesToFile(k);
            break;
        }
    }
    void Put(const std::string& kName, const std::string& kBytes) { WriteFile(m_kDir / kName, kBytes); }
    // Version 1 unless a test asks for another; the colour reader refuses every other version.
    std::string List(Kind eKind, int iFirst, int iCount, const std::vector<Item>& akItems, int iVersion = 1)
    {
        return HandList(GetParam(), eKind, iVersion, iFirst, iCount, akItems);
    }

    // What the registry holds for the ID: the path (colours: the value) and the permanent flag.
    static std::string Entry(Kind eKind, int iID)
    {
        R& rk = Reg();
        switch (eKind)
        {
        case IMG:
            return Utf8(rk.GetImagePath(static_cast<ImageResource_t>(iID))) +
                   (rk.IsImagePermanent(static_cast<ImageResource_t>(iID)) ? "!" : "");
        case FNT:
        {
            const FontResource_t e = static_cast<FontResource_t>(iID);
            return Utf8(rk.GetFontPath(e)) + "@" + std::to_string(rk.GetFontSize(e)) + "/" +
                   std::to_string(rk.GetFontStyle(e)) + (rk.IsFontPermanent(e) ? "!" : "");
        }
        case SND:
            return Utf8(rk.GetSoundPath(static_cast<SoundResource_t>(iID))) +
                   (rk.IsSoundPermanent(static_cast<SoundResource_t>(iID)) ? "!" : "");
        case RES:
            return Utf8(rk.GetGeneralResourcePath(static_cast<GeneralResource_t>(iID))) +
                   (rk.IsGeneralResourcePermanent(static_cast<GeneralResource_t>(iID)) ? "!" : "");
        case COL:
            return std::to_string(rk.GetColorValue(static_cast<ColorResource_t>(iID)));
        }
        return "";
    }
    // Registers a path (colours: a value) under the ID.
    static void Set(Kind eKind, int iID, const std::string& kPath, bool bPermanent = false, int iSize = 10,
                    int iStyle = 0)
    {
        R& rk = Reg();
        switch (eKind)
        {
        case IMG:
            rk.RegisterImageResource(Str(kPath), static_cast<ImageResource_t>(iID), bPermanent);
            break;
        case FNT:
            rk.RegisterFontResource(Str(kPath), static_cast<FontResource_t>(iID), static_cast<uB_UInt>(iSize),
                                    static_cast<CFntWrap::GUIFont_t>(iStyle), bPermanent);
            break;
        case SND:
            rk.RegisterSoundResource(Str(kPath), static_cast<SoundResource_t>(iID), bPermanent);
            break;
        case RES:
            rk.RegisterGeneralResource(Str(kPath), static_cast<GeneralResource_t>(iID), bPermanent);
            break;
        case COL:
            // The colour value is parsed from the path text as an unsigned decimal, so "4"
            // registers the value 4; text that is not a number makes std::stoul throw.
            rk.RegisterColorResource(static_cast<uB_UInt>(std::stoul(kPath)), static_cast<ColorResource_t>(iID));
            break;
        }
    }
    // The wrapper's slot count of the kind.
    uB_UInt Slots(Kind eKind)
    {
        switch (eKind)
        {
        case IMG:
            return m_pkGfx->GetNOFImages();
        case FNT:
            return m_pkFnt->GetNOFFonts();
        case SND:
            return m_pkSnd->GetNOFSounds();
        case RES:
            return Manager().GetGeneralResourceManager().GetNOFResources();
        case COL:
            break;
        }
        return 0;
    }
    // Whether the table holds the ID: a query beyond the table logs its out-of-range error.
    bool InTable(Kind eKind, int iID)
    {
        // Uses a capture of its own, so the out-of-range line is counted from this one query only.
        CTraceCapture kTrace;
        Entry(eKind, iID);
        return kTrace.Count("out of range") == 0;
    }

    CTempDir m_kDir;
    // Collects the trace for the whole test; tests clear it before each step whose lines they
    // count.
    CTraceCapture m_kTrace;
    std::unique_ptr<CGrowingGfx> m_pkGfx;
    std::unique_ptr<CGrowingFnt> m_pkFnt;
    std::unique_ptr<CRecordingSndWrap> m_pkSnd;
    std::unique_ptr<CGUIStreamReader> m_pkReader;
    std::unique_ptr<CGUIStreamWriter> m_pkWriter;
};

// Every kind in the order of the enum, for tests that cover all five lists.
const Kind ckaAll[] = {IMG, FNT, SND, RES, COL};
}  // namespace

// ---- reading hand-made lists ----

TEST_P(CListFixture, ListedIDsGetTheirEntriesAndOthersStay)
{
    struct Case
    {
        Kind eKind;
        std::vector<Item> akItems;
        std::vector<std::string> akExpected;  // IDs 1 to 3
        int iOther;                           // an ID the list does not name
    };
    // Sounds are left out here because the demo has only the dummy sound and needs growth. The ID
    // not named by the list is 4, except for general resources, which use the framework ID -1.
    const std::vector<Case> akCases = {
        {IMG, {PathItem("a.png"), PathItem("b.png", true), PathItem("")}, {"a.png", "b.png!", ""}, 4},
        {FNT, {FontItem("a.ttf", 12, 0), FontItem("b.ttf", 20, 5, true), FontItem("c.ttf", 8, 2)},
         {"a.ttf@12/0", "b.ttf@20/5!", "c.ttf@8/2"}, 4},
        {RES, {PathItem("a.kbd"), PathItem("b.kbd", true), PathItem("c.kbd")}, {"a.kbd", "b.kbd!", "c.kbd"}, -1},
        {COL, {ColorItem(0xFF102030u), ColorItem(0x80000001u), ColorItem(7)},
         {std::to_string(0xFF102030u), std::to_string(0x80000001u), "7"}, 4},
    };
    // The demo has the dummy colour only: dynamic colours make room for ID 4.
    Reg().RegisterDynamicColor(1u);
    // Each case gives the unnamed ID a known entry first: path "4" with size 9, or colour value 4.
    for (const Case& rk : akCases)
    {
        const char* pcName = ckaKinds[rk.eKind].pcName;
        Set(rk.eKind, rk.iOther, "4", false, 9);
        const std::string kOther = Entry(rk.eKind, rk.iOther);
        // The check after reading means something only if the unnamed ID differs from the dummy
        // entry at ID 0.
        ASSERT_NE(kOther, Entry(rk.eKind, 0)) << pcName;
        Put("list", List(rk.eKind, 1, 3, rk.akItems));
        m_kTrace.Clear();
        EXPECT_TRUE(Read(rk.eKind, "list")) << pcName;
        EXPECT_EQ(m_kTrace.Count("ERROR"), 0u) << pcName;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Entry(rk.eKind, i + 1), rk.akExpected[i]) << pcName << " ID " << i + 1;
        EXPECT_EQ(Entry(rk.eKind, rk.iOther), kOther) << pcName;
    }
    // Sounds: the demo has only the dummy sound, so the list grows the wrapper first.
    Put("sounds", List(SND, 1, 2, {PathItem("a.wav", true), PathItem("b.wav")}));
    EXPECT_TRUE(Read(SND, "sounds"));
    // Sounds have no framework IDs, so the dummy at 0 plus IDs 1 and 2 make 3 slots.
    EXPECT_EQ(Slots(SND), 3u);
    EXPECT_EQ(Entry(SND, 1), "a.wav!");
    EXPECT_EQ(Entry(SND, 2), "b.wav");
}

TEST_P(CListFixture, ListBeyondTheSlotsGrowsWrapperAndTableFirst)
{
    for (Kind eKind : ckaAll)
    {
        const char* pcName = ckaKinds[eKind].pcName;
        // Two IDs well beyond the demo's tables.
        const int iFirst = 200;
        // Each kind needs its own item shape: colours take values, fonts take a size and style,
        // and the others take paths.
        const std::vector<Item> akItems = eKind == COL   ? std::vector<Item>{ColorItem(11), ColorItem(12)}
                                          : eKind == FNT ? std::vector<Item>{FontItem("x", 9, 0), FontItem("y", 9, 0)}
                                                         : std::vector<Item>{PathItem("x"), PathItem("y")};
        // Confirms that ID 201 lies outside the table before the read, so a passing lookup
        // afterwards shows that the table grew.
        ASSERT_FALSE(InTable(eKind, iFirst + 1)) << pcName;
        Put("grow", List(eKind, iFirst, 2, akItems));
        EXPECT_TRUE(Read(eKind, "grow")) << pcName;
        if (eKind != COL)
        {
            // Slots cover the framework IDs, ID 0 and IDs up to 201: for images that is 200 + 2 +
            // 77 = 279.
            EXPECT_EQ(Slots(eKind), static_cast<uB_UInt>(iFirst + 2 + ckaKinds[eKind].iFramework)) << pcName;
        }
        EXPECT_EQ(Entry(eKind, iFirst + 1), eKind == COL ? "12" : eKind == FNT ? "y@9/0" : "y") << pcName;
    }
}

TEST_P(CListFixture, RefusedGrowthKeepsTheGrownTableAndIgnoresTheNewIDs)
{
    // The base wrapper refuses growth, so the image slots stay at the demo's count while the list
    // names IDs 120 and 121.
    m_pkGfx->m_bGrows = false;
    Put("grow", List(IMG, 120, 2, {PathItem("x.png"), PathItem("y.png")}));
    EXPECT_TRUE(Read(IMG, "grow"));
    EXPECT_EQ(m_pkGfx->GetNOFImages(), cuiNOFImageResources) << "the wrapper count stays";
    EXPECT_TRUE(InTable(IMG, 121)) << "the table grew all the same";
    EXPECT_EQ(Entry(IMG, 121), "") << "registrations beyond the slots are ignored";
}

TEST_P(CListFixture, ShortListsKeepWhatWasRegisteredBeforeTheFault)
{
    // The image is registered before its comment is read, the font only after its closing tag.
    struct Case
    {
        Kind eKind;
        Item kFirst;
        Item kSecond;
        std::string kSecondExpected;
    };
    // The second item lacks its comment, so the read fails inside that item even though the count
    // matches the items given.
    Item kImage2 = PathItem("b.png");
    kImage2.bComment = false;
    Item kFont2 = FontItem("b.ttf", 14, 0);
    kFont2.bComment = false;
    const std::vector<Case> akCases = {
        {IMG, PathItem("a.png"), kImage2, "b.png"},
        {FNT, FontItem("a.ttf", 12, 0), kFont2, "@0/0!"},  // still the fresh entry
    };
    for (const Case& rk : akCases)
    {
        const KindInfo& rkInfo = ckaKinds[rk.eKind];
        // A complete read first stores "good" as the kept file name, which the failed read must
        // not replace.
        Put("good", List(rk.eKind, 1, 1, {rk.kFirst}));
        ASSERT_TRUE(Read(rk.eKind, "good"));
        Put("short", List(rk.eKind, 1, 2, {rk.kFirst, rk.kSecond}));
        m_kTrace.Clear();
        EXPECT_FALSE(Read(rk.eKind, "short")) << rkInfo.pcName;
        // The reader turns the fault into one error line and a false result instead of letting the
        // exception escape.
        EXPECT_EQ(m_kTrace.Count(std::string("ERROR: ") + "CGUIResourceManager::" + rkInfo.pcReader +
                                 ": Caught a streaming exception."),
                  1u)
            << rkInfo.pcName;
        EXPECT_EQ(Entry(rk.eKind, 2), rk.kSecondExpected) << rkInfo.pcName;
        EXPECT_EQ(rk.eKind == IMG ? Utf8(Reg().GetImagesFilename()) : Utf8(Reg().GetFontsFilename()), "good")
            << rkInfo.pcName << ": the kept name is the last complete read";
    }
}

TEST_P(CListFixture, FontWithoutPathWarnsAndRegistersExceptTheDummy)
{
    // ID 3 holds a real font first, so the check below shows that the empty-path entry replaced
    // it.
    Set(FNT, 3, "old.ttf", false, 10);
    Put("fonts", List(FNT, 3, 1, {FontItem("", 16, 4)}));
    EXPECT_TRUE(Read(FNT, "fonts"));
    EXPECT_EQ(m_kTrace.Count("WARNING: CGUIResourceManager::RegisterFontResourcesFromFile fonts: Could not register "
                             "font 3. Uninitialized font path.\n"),
              1u);
    EXPECT_EQ(Entry(FNT, 3), "@16/4") << "registered with the empty path";

    m_kTrace.Clear();
    // The same empty-path font at ID 0, the dummy font, gives no warning.
    Put("dummy", List(FNT, 0, 1, {FontItem("", 16, 4)}));
    EXPECT_TRUE(Read(FNT, "dummy"));
    EXPECT_EQ(m_kTrace.Count("WARNING"), 0u) << "the dummy font is skipped silently";
}

TEST_P(CListFixture, ColourListOfAnotherVersionIsRefused)
{
    // The count and item are valid; only the version 2 in the header differs.
    Put("colours", List(COL, 1, 1, {ColorItem(0x12345678u)}, 2));
    EXPECT_FALSE(Read(COL, "colours"));
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RegisterColorResourcesFromFile: Invalid file version 2.\n"),
              1u);
    EXPECT_EQ(m_kTrace.Count("CGUIResourceManager::RegisterColorResourcesFromFile: Could not read color resources.\n"),
              1u);
    // Nothing from the refused list is registered, so ID 1 keeps the value 0.
    EXPECT_EQ(Entry(COL, 1), "0");
    // The other lists take any version.
    Put("images", List(IMG, 1, 1, {PathItem("v7.png")}, 7));
    EXPECT_TRUE(Read(IMG, "images"));
    EXPECT_EQ(Entry(IMG, 1), "v7.png");
}

TEST_P(CListFixture, CountsBeyondTheBoundsAreRefusedBeforeAnythingGrows)
{
    struct Case
    {
        const char* pcName;
        // The test turns this index into an ID by subtracting the framework count. For images,
        // index -1 becomes ID -78, one below the lowest framework image.
        int iFirst;  // as an index: first ID + framework
        int iCount;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {"negative count", 1, -1, "Count"},
        {"first index below 0", -1, 1, "First"},
        {"end beyond 65,536 entries", 65000, 537, "Count"},
        {"first beyond the bound", 70000, 0, "First"},
        {"sum beyond 32 bits", 10, 0x7FFFFFFF, "Count"},
    };
    for (Kind eKind : ckaAll)
        for (const Case& rk : akCases)
        {
            const KindInfo& rkInfo = ckaKinds[eKind];
            const std::string kWhat = std::string(rk.pcName) + " in " + rkInfo.pcName;
            // Read before the bad list, so the check after it shows that no slots were added.
            const uB_UInt uiSlots = Slots(eKind);
            const int iFirstID = rk.iFirst - rkInfo.iFramework;
            // No items are given, so every case ends right after the header fields that the reader
            // is expected to refuse.
            Put("bad", List(eKind, iFirstID, rk.iCount, {}));
            m_kTrace.Clear();
            EXPECT_FALSE(Read(eKind, "bad")) << kWhat;
            // Each case names whether the first-ID tag or the count tag appears in the refusal
            // line.
            const std::string kTag = std::string(rk.pcWhat) == "Count" ? rkInfo.pcCount : rkInfo.pcFirst;
            EXPECT_EQ(m_kTrace.Count("CGUIResourceManager::" + std::string(rkInfo.pcReader) + ": Invalid " + kTag), 1u)
                << kWhat;
            EXPECT_EQ(m_kTrace.Count("CGUIResourceManager::" + std::string(rkInfo.pcReader) +
                                     ": Caught a streaming exception."),
                      1u)
                << kWhat;
            EXPECT_EQ(Slots(eKind), uiSlots) << kWhat;
            EXPECT_FALSE(InTable(eKind, 300)) << kWhat << ": nothing grew";
        }
}

// The count is only a claim: the tables grow with the entries read, so a list that claims the
// bound and holds two entries costs about what two entries cost.
TEST_P(CListFixture, ShortListClaimingManyEntriesCostsWhatItHolds)
{
    for (Kind eKind : ckaAll)
    {
        const KindInfo& rkInfo = ckaKinds[eKind];
        const Item kItem = eKind == COL ? ColorItem(5) : eKind == FNT ? FontItem("a.ttf", 9, 0) : PathItem("a");
        // IDs 1 and 2 held, the count reaching the bound of 65,536 table entries.
        Put("claims", List(eKind, 1, 65536 - 1 - rkInfo.iFramework, {kItem, kItem}));
        bool bRead = true;
        // The peak is measured around the read alone, so earlier allocations by the fixture do not
        // count.
        const size_t tPeak = PeakBytesDuring([&]() { bRead = Read(eKind, "claims"); });
        EXPECT_FALSE(bRead) << rkInfo.pcName;
        EXPECT_LT(tPeak, 64u * 1024u) << rkInfo.pcName;
        // The same item is listed twice, so equal entries at IDs 1 and 2 show that both were
        // registered before the file ran out.
        EXPECT_EQ(Entry(eKind, 2), Entry(eKind, 1)) << rkInfo.pcName << ": both held entries are registered";
        EXPECT_NE(Entry(eKind, 2), Entry(eKind, 0)) << rkInfo.pcName;
        // ID 1000 is never listed, so a table that grew toward the claimed count would hold it.
        EXPECT_FALSE(InTable(eKind, 1000)) << rkInfo.pcName;
        if (eKind != COL)
        {
            EXPECT_LT(Slots(eKind), 1000u) << rkInfo.pcName;
        }
    }
}

// A font size is a count of pixels: a negative one stops the list like any other bad value,
// with the file and line in the streaming-exception line, and the font is not registered.
TEST_P(CListFixture, NegativeFontSizeIsRefusedWithTheFileAndLine)
{
    for (int iSize : {-1, -12, INT_MIN})
    {
        // IDs 2 and 3 are set before every run, so the checks below show that neither the refused
        // item nor the item after it replaced them.
        Set(FNT, 2, "old.ttf", false, 10);
        Set(FNT, 3, "older.ttf", false, 11);
        Put("fonts", List(FNT, 1, 3, {FontItem("a.ttf", 12, 0), FontItem("b.ttf", iSize, 0), FontItem("c.ttf", 14, 0)}));
        m_kTrace.Clear();
        EXPECT_FALSE(Read(FNT, "fonts")) << iSize;
        EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Invalid FontSize " +
                                 std::to_string(iSize) + ".\n"),
                  1u)
            << iSize;
        // The second item's size stands on line 14 of the XML form: four lines of head, seven per item.
        const std::string kWhere = "Problem encountered while streaming file fonts (Line " + std::string(Xml() ? "14)" : "");
        EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Caught a streaming "
                                 "exception." + kWhere),
                  1u)
            << iSize;
        EXPECT_EQ(Entry(FNT, 1), "a.ttf@12/0") << iSize;
        EXPECT_EQ(Entry(FNT, 2), "old.ttf@10/0") << iSize;
        EXPECT_EQ(Entry(FNT, 3), "older.ttf@11/0") << iSize << ": nothing after the refused item is read";
    }
}

// A font list may place its IDs up to the bound: the registry and the FreeType back end then hold
// that many font slots, and the registry unloads every font entry when it goes. Unloading one font
// must not walk all the slots, or the teardown after one short list takes minutes.
TEST_P(CListFixture, FontSlotsGrownByAListUnloadInLinearTime)
{
    // The recording wrapper is removed from the manager before it is freed, so that the FreeType
    // wrapper created next serves the registry.
    Manager().SetFntWrap(nullptr);
    m_pkFnt.reset();
    // The first argument, 0x10000, is the 65,536-slot bound that the font count is checked against
    // below.
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x10000, 4, 4));
    struct Case
    {
        const char* pcName;
        int iFirst;
        int iCount;
        std::vector<Item> akItems;
        bool bRead;
    };
    const Case akCases[] = {
        {"fonts at the top IDs", 65530, 4,
         {FontItem("a.ttf", 12, 0), FontItem("a.ttf", 12, 0), FontItem("b.ttf", 9, 4), FontItem("", 9, 0)}, true},
        {"a count with nothing behind it", -2, 65536, {}, false},
    };
    for (const Case& rk : akCases)
    {
        // A fresh registry for each case, because the timed deletion below ends the registry of
        // the one before.
        R::CreateInstance();
        Put("many", List(FNT, rk.iFirst, rk.iCount, rk.akItems));
        EXPECT_EQ(Read(FNT, "many"), rk.bRead) << rk.pcName;
        EXPECT_EQ(Manager().GetFntWrap().GetNOFFonts(), 65536u) << rk.pcName;
        const auto kStart = std::chrono::steady_clock::now();
        // Deleting the registry unloads every font entry, which is the step being timed.
        R::DeleteInstance();
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count(), 2.0) << rk.pcName;
    }
    // The FreeType instance is deleted here; the fixture's teardown only deals with the recording
    // wrapper.
    CFntWrap::DeleteInstance();
}

TEST_P(CListFixture, MissingFileKeepsTheOldName)
{
    for (Kind eKind : {IMG, FNT, SND, RES})
    {
        const KindInfo& rk = ckaKinds[eKind];
        // An empty list with count 0 is complete, so reading it stores "old" as the kept name.
        Put("old", List(eKind, 1, 0, {}));
        ASSERT_TRUE(Read(eKind, "old"));
        m_kTrace.Clear();
        EXPECT_FALSE(Read(eKind, "none"));
        // The font lines end without a full stop.
        const std::string kEnd = eKind == FNT ? "'\n" : "'.\n";
        EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::" + std::string(rk.pcReader) + ": Opening file 'none" + kEnd),
                  1u)
            << rk.pcName;
        EXPECT_TRUE(Logged(m_kTrace, "CGUIResourceManager::" + std::string(rk.pcReader) + ": Could not load file 'none" +
                                         kEnd))
            << rk.pcName;
        const uB_String kKept = eKind == IMG   ? Reg().GetImagesFilename()
                                : eKind == FNT ? Reg().GetFontsFilename()
                                : eKind == SND ? Reg().GetSoundsFilename()
                                               : Reg().GetGeneralResourcesFilename();
        EXPECT_EQ(Utf8(kKept), "old") << rk.pcName;
    }
    // Colours have no kept-name getter, so only the failure and its line are checked.
    EXPECT_FALSE(Read(COL, "none"));
    EXPECT_TRUE(Logged(m_kTrace, "CGUIResourceManager::RegisterColorResourcesFromFile: Could not load file 'none'.\n"));
}

// ---- file names ----

TEST_P(CListFixture, SwitchesTurnTheNameIntoTheFileName)
{
    const std::string kSuffix = Xml() ? ".xml" : ".bin";
    struct Case
    {
        bool bSuffix;
        bool bPrefix;
        const char* pcName;
        const char* pcFile;  // "<p>" is the kind's prefix, "<s>" the reader's suffix
    };
    const Case akCases[] = {
        {false, false, "imgs.xml", "imgs.xml"},
        {true, true, "Skin1", "<p>Skin1<s>"},
        {true, false, "Skin1", "Skin1<s>"},
        {false, true, "Skin1", "<p>Skin1"},
        {true, true, "sub/Skin2", "<p>sub/Skin2<s>"},
    };
    // With the prefix switch on, the prefix goes before the whole name, so "sub/Skin2" is looked
    // up in "images_sub" and the other prefixed directories. Colours have no prefix and use "sub".
    std::filesystem::create_directories(m_kDir / "images_sub");
    std::filesystem::create_directories(m_kDir / "fonts_sub");
    std::filesystem::create_directories(m_kDir / "sounds_sub");
    std::filesystem::create_directories(m_kDir / "other_resources_sub");
    std::filesystem::create_directories(m_kDir / "sub");
    for (Kind eKind : ckaAll)
        for (const Case& rk : akCases)
        {
            const KindInfo& rkInfo = ckaKinds[eKind];
            Reg().SetPredictResourceFileExtension(rk.bSuffix);
            Reg().SetAddResourceFilePrefix(rk.bPrefix);
            std::string kFile = rk.pcFile;
            const size_t tPrefix = kFile.find("<p>");
            if (tPrefix != std::string::npos)
                kFile.replace(tPrefix, 3, eKind == COL ? "" : rkInfo.pcPrefix);
            const size_t tSuffix = kFile.find("<s>");
            if (tSuffix != std::string::npos)
                kFile.replace(tSuffix, 3, kSuffix);
            const std::string kWhat = std::string(rkInfo.pcName) + " " + rk.pcName + " -> " + kFile;
            Put(kFile, List(eKind, 1, 0, {}));
            m_kTrace.Clear();
            EXPECT_TRUE(Read(eKind, rk.pcName)) << kWhat;
            // The opening line names the file actually resolved, which shows how the two switches
            // shaped the name.
            EXPECT_EQ(m_kTrace.Count("Opening file '" + kFile + "'"), 1u) << kWhat;
            const std::string kKept = eKind == IMG   ? Utf8(Reg().GetImagesFilename())
                                      : eKind == FNT ? Utf8(Reg().GetFontsFilename())
                                      : eKind == SND ? Utf8(Reg().GetSoundsFilename())
                                      : eKind == RES ? Utf8(Reg().GetGeneralResourcesFilename())
                                                     : std::string(rk.pcName);
            EXPECT_EQ(kKept, rk.pcName) << kWhat << ": kept as passed";
            // Removed before the next case: for colours, the suffix-only case and the case with
            // both switches both resolve to "Skin1" plus the suffix. A file left behind would let
            // a later case pass even with wrong resolving.
            std::filesystem::remove(m_kDir / kFile);
        }
    // The last case sets both switches, so the getters must report them as set.
    EXPECT_TRUE(Reg().GetPredictResourceFileExtension());
    EXPECT_TRUE(Reg().GetAddResourceFilePrefix());
}

// ---- writing ----

TEST_P(CListFixture, WrittenListsReadBackIntoTheSameRegistry)
{
    // ID -77 is the lowest framework image, so the written list must start there.
    Set(IMG, -77, "first.png", true);
    Set(IMG, 1, "one.png");
    Set(IMG, 96, "last.png", true);
    Set(FNT, -2, "kbd.ttf", true, 18, 4);
    Set(FNT, 9, "nine.ttf", false, 30, 3);
    Set(RES, -4, "de.kbd", true);
    // A path with XML special characters must come back unchanged and still leave the XML well
    // formed.
    Set(RES, 3, "three <&> \"q\".bin");
    // Colours beyond the demo's dummy colour are dynamic ones.
    ASSERT_EQ(Reg().RegisterDynamicColor(0xFF00FF00u), static_cast<ColorResource_t>(1));
    ASSERT_EQ(Reg().RegisterDynamicColor(5u), static_cast<ColorResource_t>(2));
    // Colours have no wrapper count, so the comparison covers a fixed span ten past the constant's
    // count.
    const uB_UInt uiColors = cuiNOFColorResources + 10;
    // One dynamic sound beyond the demo's single dummy slot.
    const SoundResource_t eSound = Reg().RegisterDynamicSound(Str("dyn.wav"), true);
    ASSERT_NE(eSound, DUMMY_SOUND);

    std::map<Kind, std::vector<std::string>> kBefore;
    for (Kind eKind : ckaAll)
    {
        const int iFramework = ckaKinds[eKind].iFramework;
        // Entries are recorded by table index, with index i standing for ID i minus the framework
        // count.
        const int iEnd = eKind == COL ? static_cast<int>(uiColors) : static_cast<int>(Slots(eKind));
        for (int i = 0; i < iEnd; ++i)
            kBefore[eKind].push_back(Entry(eKind, i - iFramework));
        const std::string kPath = m_kDir / (std::string("out-") + ckaKinds[eKind].pcRoot);
        m_kTrace.Clear();
        Write(eKind, kPath);
        EXPECT_EQ(m_kTrace.Count("ERROR"), 0u) << ckaKinds[eKind].pcName;
        if (Xml())
        {
            EXPECT_TRUE(XmlWellFormed(kPath)) << ckaKinds[eKind].pcName;
        }
    }
    if (Xml())
    {
        // The images list starts at the lowest framework image and names every slot.
        const std::string kText = ReadFile(m_kDir / "out-Images");
        // rfind with position 0 matches only at the very start, so this checks that the file
        // begins with this exact head and first item.
        EXPECT_EQ(kText.rfind("<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>-77</IDofFirstImage>\n<ImageCount>" +
                                  std::to_string(cuiNOFImageResources) +
                                  "</ImageCount>\n<Image>\n<ImagePath>first.png</ImagePath>\n<Permanent>true</"
                                  "Permanent>\n<Comment>ImageID -77</Comment>\n</Image>\n",
                              0),
                  0u)
            << kText.substr(0, 300);
        // ID -76 was never set, yet the list still writes it as an empty, non-permanent entry.
        EXPECT_NE(kText.find("<ImagePath></ImagePath>\n<Permanent>false</Permanent>\n<Comment>ImageID -76</Comment>"),
                  std::string::npos);
        EXPECT_NE(ReadFile(m_kDir / "out-Colors").find("<Value>0xFF00FF00</Value>\n<Comment>ColorID 1</Comment>"),
                  std::string::npos);
    }

    // A fresh registry, so every entry compared below comes from the written files alone.
    R::DeleteInstance();
    R::CreateInstance();
    for (Kind eKind : ckaAll)
    {
        const KindInfo& rk = ckaKinds[eKind];
        m_kTrace.Clear();
        EXPECT_TRUE(Read(eKind, std::string("out-") + rk.pcRoot)) << rk.pcName;
        EXPECT_EQ(m_kTrace.Count("ERROR"), 0u) << rk.pcName;
        for (size_t i = 0; i < kBefore[eKind].size(); ++i)
            EXPECT_EQ(Entry(eKind, static_cast<int>(i) - rk.iFramework), kBefore[eKind][i])
                << rk.pcName << " ID " << static_cast<int>(i) - rk.iFramework;
    }
    // The dynamic sound sits beyond the demo's single slot and has to come back with its permanent
    // flag.
    EXPECT_EQ(Entry(SND, eSound), "dyn.wav!");
}

TEST_P(CListFixture, SlotsBeyondTheTableAreWrittenAsEmptyEntries)
{
    Set(IMG, 1, "one.png");
    // The wrapper now has five more image slots than the registry's table, which the writer has to
    // cover.
    m_pkGfx->GrowElsewhere(cuiNOFImageResources + 5);
    const std::string kPath = m_kDir / "wide";
    Write(IMG, kPath);
    if (Xml())
    {
        const std::string kText = ReadFile(kPath);
        EXPECT_NE(kText.find("<ImageCount>" + std::to_string(cuiNOFImageResources + 5) + "</ImageCount>"),
                  std::string::npos);
        // The last slot is index cuiNOFImageResources + 4, which is that number minus 77 as an ID.
        EXPECT_NE(kText.find("<ImagePath></ImagePath>\n<Permanent>false</Permanent>\n<Comment>ImageID " +
                             std::to_string(cuiNOFImageResources + 4 - 77) + "</Comment>"),
                  std::string::npos);
    }
    // After DeInit the tables are empty while the wrappers keep their slots.
    Reg().DeInit();
    for (Kind eKind : ckaAll)
    {
        const std::string kEmpty = m_kDir / (std::string("empty-") + ckaKinds[eKind].pcRoot);
        Write(eKind, kEmpty);
        if (Xml())
        {
            EXPECT_TRUE(XmlWellFormed(kEmpty)) << ckaKinds[eKind].pcName;
        }
    }
    R::DeleteInstance();
    R::CreateInstance();
    EXPECT_TRUE(Read(IMG, "wide"));
    EXPECT_EQ(Entry(IMG, 1), "one.png");
    // The slot from beyond the table reads back as an empty entry.
    EXPECT_EQ(Entry(IMG, static_cast<int>(cuiNOFImageResources) + 4 - 77), "");
    // A real font at ID 9 first, so the check shows that the empty entry from the empty list
    // overwrote it.
    Set(FNT, 9, "nine.ttf");
    EXPECT_TRUE(Read(FNT, "empty-Fonts"));
    EXPECT_EQ(Entry(FNT, 9), "@0/0") << "an empty entry overwrites";
}

TEST_P(CListFixture, UnwritableFilesThrowAfterTheirLines)
{
    for (Kind eKind : ckaAll)
    {
        const KindInfo& rk = ckaKinds[eKind];
        // The directory does not exist, so opening fails before anything is written.
        const std::string kPath = m_kDir / "no-such-dir/list";
        m_kTrace.Clear();
        EXPECT_THROW(Write(eKind, kPath), CGUIException) << rk.pcName;
        const std::string kHead = "CGUIResourceManager::" + std::string(rk.pcWriter);
        EXPECT_TRUE(Logged(m_kTrace, kHead + ": Could not open file '" + kPath + "'.\n")) << rk.pcName;
        EXPECT_TRUE(Logged(m_kTrace, kHead + ": Could not write " + rk.pcWriteWhat + " file '" + kPath + "'.\n"))
            << rk.pcName;
        // A device that takes nothing: the failure while writing gives the second line only.
        m_kTrace.Clear();
        // /dev/full can be opened but refuses every write, so the failure comes from writing and
        // the open line is absent.
        EXPECT_THROW(Write(eKind, "/dev/full"), CGUIException) << rk.pcName;
        EXPECT_EQ(m_kTrace.Count("Could not open file"), 0u) << rk.pcName;
        EXPECT_TRUE(Logged(m_kTrace, kHead + ": Could not write " + rk.pcWriteWhat + " file '/dev/full'.\n"))
            << rk.pcName;
    }
    // The writer let go of the file each time: the next list is written normally.
    Write(COL, m_kDir / "after");
    EXPECT_TRUE(Read(COL, "after"));
}

// ---- packed resource files ----

TEST_P(CListFixture, ListsReadFromAPackedResourceFile)
{
    // Both switches are on, so a name resolves to the kind's prefix, the name and the format's
    // suffix, all looked up inside the pack.
    Reg().SetPredictResourceFileExtension(true);
    Reg().SetAddResourceFilePrefix(true);
    const std::string kSuffix = Xml() ? ".xml" : ".bin";
    const Pack kPack = BuildPack(2, 8,
                                 {{"readme.txt", "not a list"},
                                  {"images_skins/Night" + kSuffix, List(IMG, 1, 2, {PathItem("n1.png"), PathItem("n2.png", true)})},
                                  {"skins/Night" + kSuffix, List(COL, 2, 1, {ColorItem(0xAABBCCDDu)})}});
    // The copy must stay alive while the file handler uses it, until RemoveResourceData below.
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    ASSERT_TRUE(Files().SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    EXPECT_TRUE(Read(IMG, "skins/Night"));
    EXPECT_EQ(Entry(IMG, 1), "n1.png");
    EXPECT_EQ(Entry(IMG, 2), "n2.png!");
    EXPECT_EQ(Utf8(Reg().GetImagesFilename()), "skins/Night");
    EXPECT_TRUE(Read(COL, "skins/Night"));
    EXPECT_EQ(Entry(COL, 2), std::to_string(0xAABBCCDDu));
    // No "fonts_skins/Night" entry is in the pack, so the font read fails.
    EXPECT_FALSE(Read(FNT, "skins/Night")) << "no font list in the pack";
    EXPECT_TRUE(Files().RemoveResourceData(pubData.get()));
}

// Every test in the fixture runs once for each stream format.
INSTANTIATE_TEST_SUITE_P(Formats, CListFixture, testing::ValuesIn(AllStreamFormats()), FormatTestName);

// ---- dialog files ----

namespace
{
// An object that cannot write itself: it throws halfway through its record.
class CUnwritable : public CGUIObject
{
public:
    // A 1 by 1 object at 0,0 with the given ID.
    CUnwritable(CGUICompositeObject* pkParent, int iID) : CGUIObject(pkParent, 0, 0, 1, 1, ID(iID)) {}
    void WriteToStream(uB_Bool bWriteClassID) override
    {
        // The base record goes out before the throw, so the target holds a partial dialog when the
        // exception leaves.
        CGUIObject::WriteToStream(bWriteClassID);
        throw CGUIException();
    }
    static ObjectHandle_t ID(int i) { return static_cast<ObjectHandle_t>(i); }
};

// Shows whether the writer still holds a file.
template <class Writer>
class TProbeWriter : public Writer
{
public:
    // Exposes the writer's protected file pointer, so a test can see whether a file is still
    // attached after a write.
    uB_File* File() const { return this->m_pkStreamingFile; }
};

class CDialogFixture : public testing::TestWithParam<StreamFormat>
{
protected:
    void SetUp() override
    {
        R::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        // The dialog loads below go through the factory manager, which gets the standard factory
        // here.
        Manager().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Manager().GetResourceFileHandler().SetResourcePathPrefix(Str(m_kDir.Path() + "/"));
        m_pkReader = MakeStreamReader(GetParam());
        // Only the XML writer is wrapped in the probe; for binary formats m_pkProbe stays null and
        // ExpectReleased checks nothing.
        if (GetParam().eType == FILE_TYPE_XML)
        {
            m_pkProbe = new TProbeWriter<CGUIStreamWriterXML>();
            m_pkWriter.reset(m_pkProbe);
        }
        else
        {
            m_pkWriter = MakeStreamWriter(GetParam());
        }
        // A composite with a plain object, an invisible one and a nested composite.
        m_pkTree.reset(new CGUICompositeObject(nullptr, 1, 2, 300, 200, ID(5)));
        new CGUIObject(m_pkTree.get(), 3, 4, 50, 60, ID(6));
        // The x position 7.5 is not a whole number, so the loaded tree shows whether fractional
        // positions survive.
        CGUIObject* pkHidden = new CGUIObject(m_pkTree.get(), 7.5f, 8, 9, 10, ID(7));
        pkHidden->SetInvisible(true);
        CGUICompositeObject* pkInner = new CGUICompositeObject(m_pkTree.get(), 20, 30, 100, 80, ID(8));
        new CGUIObject(pkInner, 1, 1, 10, 10, ID(9));
    }
    void TearDown() override
    {
        // The tree is freed before the writer and the singletons.
        m_pkTree.reset();
        m_pkWriter.reset();
        m_pkReader.reset();
        R::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        Manager().DeleteProperties();
    }
    static CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
    static R& Reg() { return Manager().GetResourceManager(); }
    static ObjectHandle_t ID(int i) { return static_cast<ObjectHandle_t>(i); }
    bool Exists(const std::string& kName) const { return std::filesystem::exists(m_kDir / kName); }
    // The writer lets go of every file it was given (XML only, where the probe sits).
    void ExpectReleased(const std::string& kWhat)
    {
        if (m_pkProbe != nullptr)
        {
            EXPECT_EQ(m_pkProbe->File(), nullptr) << kWhat;
        }
    }

    CTempDir m_kDir;
    CTraceCapture m_kTrace;
    std::unique_ptr<CGUIStreamReader> m_pkReader;
    std::unique_ptr<CGUIStreamWriter> m_pkWriter;
    TProbeWriter<CGUIStreamWriterXML>* m_pkProbe = nullptr;
    std::unique_ptr<CGUICompositeObject> m_pkTree;
};
}  // namespace

TEST_P(CDialogFixture, WrittenDialogLoadsToAnEqualTree)
{
    Reg().WriteDialogToFile(Str(m_kDir / "first"), m_pkTree.get());
    ExpectReleased("after writing");
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::WriteDialogToFile: Opening file '" + (m_kDir / "first") +
                             "'.\n"),
              1u);
    EXPECT_TRUE(Exists("first")) << "the name is used as given";
    if (GetParam().eType == FILE_TYPE_XML)
    {
        EXPECT_TRUE(XmlWellFormed(m_kDir / "first"));
        // The dialog file starts with the Dialog tag and version 1.
        EXPECT_EQ(ReadFile(m_kDir / "first").rfind("<Dialog>\n<FileVersion>1</FileVersion>\n", 0), 0u);
    }

    // Loaded by the plain name, which resolves against the resource path prefix set in SetUp.
    std::unique_ptr<CGUIObject> pkLoaded(Manager().GetFactoryManager().LoadDialogFromFile(Str("first")));
    EXPECT_EQ(DescribeTree(pkLoaded.get()), "comp#5(obj#6,obj#7,comp#8(obj#9))");
    EXPECT_EQ(DescribeTree(pkLoaded.get()), DescribeTree(m_pkTree.get()));
    // Every field: the loaded tree writes the same file again.
    Reg().WriteDialogToFile(Str(m_kDir / "second"), pkLoaded.get());
    // Byte-equal output shows that every written field survived the load, beyond what DescribeTree
    // shows.
    EXPECT_EQ(ReadFile(m_kDir / "second"), ReadFile(m_kDir / "first"));
    ASSERT_TRUE(pkLoaded->IsCompositeObject());
    // Child 1 of the root is obj#7, the invisible one at x 7.5.
    const CGUIObject* pkHidden = static_cast<CGUICompositeObject*>(pkLoaded.get())->GetChild(1);
    EXPECT_TRUE(pkHidden->IsInvisible());
    EXPECT_FLOAT_EQ(pkHidden->GetRelXPos(), 7.5f);

    // Into an open file, which stays the caller's: written from the start and reset.
    CMemorySink kSink;
    Reg().WriteDialogToFile(kSink.File(), m_pkTree.get());
    // The write leaves the caller's file at position 0, so the load can read from the start
    // without seeking.
    EXPECT_EQ(kSink.File()->GetPosition(), 0u);
    std::unique_ptr<CGUIObject> pkFromMemory(Manager().GetFactoryManager().LoadDialogFromFile(kSink.File()));
    EXPECT_EQ(DescribeTree(pkFromMemory.get()), DescribeTree(m_pkTree.get()));
}

TEST_P(CDialogFixture, NullDialogWritesNothing)
{
    Reg().WriteDialogToFile(Str(m_kDir / "none"), nullptr);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog "
                             "pointer is NULL.\n"),
              1u);
    // Neither a file nor an opening line appears: the null check comes before the file is opened.
    EXPECT_FALSE(Exists("none"));
    EXPECT_EQ(m_kTrace.Count("Opening file"), 0u);
}

TEST_P(CDialogFixture, UnwritableDialogsThrow)
{
    const std::string kFailed = "CGUIResourceManager::WriteDialogToFile: Could not write dialog to file.\n";
    // A file that cannot be opened.
    const std::string kMissing = m_kDir / "no-such-dir/dlg";
    // The directory does not exist, so opening throws before any write.
    EXPECT_THROW(Reg().WriteDialogToFile(Str(kMissing), m_pkTree.get()), CGUIException);
    EXPECT_TRUE(Logged(m_kTrace, "CGUIResourceManager::WriteDialogToFile: Could not open file '" + kMissing + "'.\n"));

    // Failures while writing, in both forms.
    new CUnwritable(m_pkTree.get(), 10);
    struct Case
    {
        const char* pcName;
        std::function<void()> fnWrite;
    };
    // 64 bytes is too small for obj#6's record.
    CMemorySink kSmall(64);
    CMemorySink kLarge;
    const std::vector<Case> akCases = {
        {"object that throws, path", [&] { Reg().WriteDialogToFile(Str(m_kDir / "partial"), m_pkTree.get()); }},
        {"object that throws, open file", [&] { Reg().WriteDialogToFile(kLarge.File(), m_pkTree.get()); }},
        {"file too small", [&] { Reg().WriteDialogToFile(kSmall.File(), m_pkTree->GetChild(0)); }},
        {"full device", [&] { Reg().WriteDialogToFile(Str("/dev/full"), m_pkTree->GetChild(0)); }},
        {"no file", [&] { Reg().WriteDialogToFile(static_cast<uB_File*>(nullptr), m_pkTree->GetChild(0)); }},
    };
    for (const Case& rk : akCases)
    {
        m_kTrace.Clear();
        EXPECT_THROW(rk.fnWrite(), CGUIException) << rk.pcName;
        EXPECT_TRUE(Logged(m_kTrace, kFailed)) << rk.pcName;
        // After each failure the probe must find no file left in the writer.
        ExpectReleased(rk.pcName);
    }
    // The writer works on afterwards.
    m_kTrace.Clear();
    // The same writer, after five failures, writes obj#6 without error, and the file loads back as
    // that single object.
    Reg().WriteDialogToFile(Str(m_kDir / "after"), m_pkTree->GetChild(0));
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
    std::unique_ptr<CGUIObject> pkLoaded(Manager().GetFactoryManager().LoadDialogFromFile(Str("after")));
    EXPECT_EQ(DescribeTree(pkLoaded.get()), "obj#6");
}

INSTANTIATE_TEST_SUITE_P(Formats, CDialogFixture, testing::ValuesIn(AllStreamFormats()), FormatTestName);
