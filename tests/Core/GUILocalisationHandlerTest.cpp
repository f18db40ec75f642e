// The localisation handler: creation through the component manager, language files from disk and memory, observers.
#include "GUIException.h"
#include "GUILocalisationTable.h"
#include "LocalisationTestSupport.h"
#include "PackedResourceSupport.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef CLocalisationFixture LocalisationHandler;

// The first call to GetLocalisationHandler creates the handler, and later calls return that same
// object. Its table starts with cuiNOFTextResources entries, 31 here, so valid IDs run from
// DUMMY_TEXT up to T(30).
TEST_F(LocalisationHandler, FirstUseMakesATableOfTheApplicationsTextsWithAnEmptyDummy)
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    EXPECT_FALSE(rk.HasLocalisationHandler());
    CGUILocalisationHandler& rkHandler = rk.GetLocalisationHandler();
    EXPECT_EQ(&rk.GetLocalisationHandler(), &rkHandler);
    // The handler's size matches the application's text count before any language file has been
    // loaded.
    EXPECT_EQ(rkHandler.GetNOFLocalisationTexts(), 31u);
    EXPECT_EQ(cuiNOFTextResources, 31u);
    EXPECT_TRUE(rkHandler.IsValidID(DUMMY_TEXT));
    EXPECT_TRUE(rkHandler.IsValidID(T(30)));
    EXPECT_FALSE(rkHandler.IsValidID(T(31)));
    EXPECT_FALSE(rkHandler.IsValidID(T(-1)));
    EXPECT_FALSE(rkHandler.IsValidID(TARVELO_INTERNAL_TEXT));
    // DUMMY_TEXT is valid and holds an empty text. No language file name is recorded until a load
    // succeeds.
    EXPECT_TRUE(rkHandler.GetText(DUMMY_TEXT)->IsEmpty());
    EXPECT_TRUE(rkHandler.GetLocalisationFilename().IsEmpty());
}

TEST_F(LocalisationHandler, InvalidOrUnsetIDsGiveTheEmptyDummyText)
{
    const uB_String* pkDummy = &CGUILocalisationTable::GetDummyText();
    EXPECT_TRUE(pkDummy->IsEmpty());
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    // ID 5 is in range but was never set, so the handler gives the dummy for it just as it does
    // for out-of-range IDs.
    for (int i : {-1, -2147483647 - 1, 31, 1000, 2147483647, 5 /* valid but not set */})
    {
        SCOPED_TRACE(i);
        // These are pointer comparisons: the handler returns the shared dummy object itself, not a
        // copy of it.
        EXPECT_EQ(Handler().GetText(T(i)), pkDummy);
    }
}

TEST_F(LocalisationHandler, TheExampleFileGivesThreeTextsWithALineBreakInTheThird)
{
    // The file holds three lines after the mark: "Hello", an empty line, and the escaped text
    // "A\\nB".
    WriteLanguage("English.lng", kBOM + "Hello\n\nA\\nB\n");
    CCountingObserver kObserver;
    Handler().AddObserver(&kObserver);
    Handler().LoadLocalisationFile("English");
    // One successful load notifies each observer exactly once.
    EXPECT_EQ(kObserver.m_uiCount, 1u);
    EXPECT_EQ(Text(1), u"Hello");
    EXPECT_EQ(Text(2), u"");
    EXPECT_EQ(Text(3), u"A\nB");
    // An empty line stores an empty text of its own. Only an unset ID maps to the shared dummy.
    EXPECT_EQ(Handler().GetText(T(2)) == &CGUILocalisationTable::GetDummyText(), false)
        << "an empty line is a set, empty text";
    EXPECT_EQ(ToStdString(Handler().GetLocalisationFilename()), "English");

    CGUILocalisationTable kTable;
    // The table reads the name exactly as given, so it needs the extension. The handler's load was
    // given "English" without the extension.
    kTable.LoadLocalisationFile("English.lng");
    EXPECT_EQ(kTable.GetNOFReadTextResources(), 3u);
}

// A name without any "." gets ".lng"; any dot, one in a directory name too, keeps the name.
TEST_F(LocalisationHandler, OnlyANameWithoutADotGetsTheExtension)
{
    struct Case
    {
        std::string kGiven;
        std::string kOnDisk;
    };
    // "lang.d" has a dot only in its directory part. "plain" has no dot at all.
    std::filesystem::create_directories(Path("lang.d"));
    std::filesystem::create_directories(Path("plain"));
    for (const Case& rk : std::vector<Case>{{"English", "English.lng"},
                                            {"English.txt", "English.txt"},
                                            {"lang.d/English", "lang.d/English"},
                                            {"plain/German", "plain/German.lng"}})
    {
        SCOPED_TRACE(rk.kGiven);
        // Each file holds its own on-disk name as text 1, so text 1 shows which file was actually
        // opened.
        WriteLanguage(rk.kOnDisk, kBOM + rk.kOnDisk + "\n");
        Handler().LoadLocalisationFile(uB_String(rk.kGiven.c_str()));
        EXPECT_EQ(ToStdString(*Handler().GetText(T(1))), rk.kOnDisk);
        // The recorded filename is the name passed in, not the name with the extension appended.
        EXPECT_EQ(ToStdString(Handler().GetLocalisationFilename()), rk.kGiven) << "kept as given";
    }
    // The plain name with the extension appended is not there: nothing else is tried.
    EXPECT_THROW(Handler().LoadLocalisationFile("lang"), CGUIException);
}

// A file without the UTF-8 mark is still read from its first byte, so "First" becomes text 1 and
// nothing is skipped.
TEST_F(LocalisationHandler, WithoutAByteOrderMarkAWarningAndTheFirstLineIsStillText1)
{
    CTraceCapture kTrace;
    WriteLanguage("NoMark.lng", "First\nSecond\n");
    Handler().LoadLocalisationFile("NoMark");
    EXPECT_EQ(kTrace.Count("WARNING: CGUILocalisationTable::LoadLocalisationFile: Language file does not contain a "
                           "UTF-8 byte-order mark.\n"),
              1u);
    EXPECT_EQ(Text(1), u"First");
    EXPECT_EQ(Text(2), u"Second");

    // The capture is cleared so the count below sees only what the load with a mark writes.
    kTrace.Clear();
    WriteLanguage("Mark.lng", kBOM + "First\n");
    Handler().LoadLocalisationFile("Mark");
    EXPECT_EQ(kTrace.Count("byte-order mark"), 0u);
}

// Line ends: LF and CR LF mixed give the same texts, a CR alone stays in its text, the last line
// may lack its end.
TEST_F(LocalisationHandler, LineEnds)
{
    struct Case
    {
        const char* pcName;
        std::string kBody;
        std::vector<std::u16string> akTexts;
        // This is the number of lines the table reports as read. A trailing line end does not
        // start an extra line.
        uB_UInt uiRead;
    };
    // A CR counts as part of a line end only when an LF directly follows it. In "a\rb\r\nc\r\r\n"
    // the first CR stays inside text 1. In "c\r\r\n" only the last CR LF pair is the line end, so
    // text 2 is "c\r".
    const std::vector<Case> akCases = {
        {"lf", "one\ntwo\nthree\n", {u"one", u"two", u"three"}, 3},
        {"crlf", "one\r\ntwo\r\nthree\r\n", {u"one", u"two", u"three"}, 3},
        {"mixed", "one\r\ntwo\nthree\r\n", {u"one", u"two", u"three"}, 3},
        {"lone cr kept", "a\rb\r\nc\r\r\n", {u"a\rb", u"c\r"}, 2},
        {"no end on last line", "one\r\ntwo", {u"one", u"two"}, 2},
        {"last line ends in cr", "one\ntwo\r", {u"one", u"two\r"}, 2},
        {"empty lines", "\n\r\n\n", {u"", u"", u""}, 3},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        WriteLanguage("Lines.lng", kBOM + rk.kBody);
        CGUILocalisationTable kTable;
        kTable.LoadLocalisationFile("Lines.lng");
        EXPECT_EQ(kTable.GetNOFReadTextResources(), rk.uiRead);
        for (size_t i = 0; i < rk.akTexts.size(); ++i)
        {
            const uB_String* pk = kTable.GetText(T(static_cast<int>(i) + 1));
            ASSERT_NE(pk, nullptr) << "text " << i + 1;
            EXPECT_EQ(UTF16Of(*pk), rk.akTexts[i]) << "text " << i + 1;
        }
        // The ID just past the last line read is unset, so the table gives null for it.
        EXPECT_EQ(kTable.GetText(T(static_cast<int>(rk.akTexts.size()) + 1)), nullptr) << "no text behind the last line";
    }
}

// Texts in several scripts, characters beyond U+FFFF included, decode to exactly the UTF-16
// that the C library's converter makes of the same bytes.
TEST_F(LocalisationHandler, UTF8DecodesAsIconvDoes)
{
    const std::vector<std::string> akLines = {
        "plain ASCII",
        "Gr\xC3\xBC\xC3\x9F" "e \xC3\xA9t\xC3\xA9",                      // two-byte
        "\xE4\xB8\xAD\xE6\x96\x87 \xD0\x9F\xD1\x80\xD0\xB8 \xD8\xB9",  // three- and two-byte
        "\xF0\x9F\x98\x80 smile \xF0\x9D\x84\x9E clef",                 // U+1F600, U+1D11E
        "\xF4\x8F\xBF\xBF\xF0\x90\x80\x80",                             // U+10FFFF, U+10000
        "\xEF\xBF\xBD\xEF\xBB\xBF inner BOM stays",                      // U+FFFD, U+FEFF
    };
    // The file starts with the mark, and every line ends in CR LF.
    std::string kFile = kBOM;
    for (const std::string& k : akLines)
        kFile += k + "\r\n";
    WriteLanguage("Scripts.lng", kFile);
    Handler().LoadLocalisationFile("Scripts");
    for (size_t i = 0; i < akLines.size(); ++i)
    {
        SCOPED_TRACE(i + 1);
        // Each line's UTF-16 is compared with what iconv makes of the same bytes. This covers
        // two-, three- and four-byte sequences.
        EXPECT_EQ(Text(static_cast<int>(i) + 1), IconvUTF16(akLines[i]));
    }
    EXPECT_EQ(Text(4).size(), 2u + 7u + 2u + 5u) << "each supplementary character is a surrogate pair";
}

// Malformed bytes are outside input: each bad sequence becomes U+FFFD and the file says so once.
TEST_F(LocalisationHandler, MalformedUTF8BecomesReplacementCharacters)
{
    CTraceCapture kTrace;
    // The bad sequences are: a lone 0xFF, a lead byte cut off by the line end, an encoded
    // surrogate (ED A0 80), a four-byte sequence missing its last byte, and the overlong C0 AF.
    // The last line "ok" shows that decoding recovers afterwards.
    WriteLanguage("Bad.lng", kBOM + "a\xFF" "b\n" "\xC3\n" "\xED\xA0\x80x\n" "\xF0\x9F\x98\n" "\xC0\xAF\n" "ok\n");
    Handler().LoadLocalisationFile("Bad");
    EXPECT_EQ(Text(1), u"a\uFFFDb");
    EXPECT_EQ(Text(2), u"\uFFFD") << "truncated at the line end";
    EXPECT_EQ(Text(3), u"\uFFFD\uFFFD\uFFFDx") << "an encoded surrogate is refused byte by byte";
    EXPECT_EQ(Text(4), u"\uFFFD") << "a truncated four-byte sequence is one character";
    EXPECT_EQ(Text(5), u"\uFFFD\uFFFD") << "overlong";
    EXPECT_EQ(Text(6), u"ok");
    // The warning is logged once for the whole file, not once per bad sequence.
    EXPECT_EQ(kTrace.Count("invalid UTF-8"), 1u);
}

TEST_F(LocalisationHandler, ALongerFileGrowsTheTableInStepsOfTenAndAShorterOneLeavesLaterTexts)
{
    // Text 0 is the dummy, so a file of k lines needs k + 1 entries. The table grows from 31 in
    // steps of ten until that fits.
    struct Case
    {
        int iLines;
        uB_UInt uiSize;
    };
    // Line k needs k + 1 texts.
    for (const Case& rk : std::vector<Case>{{29, 31}, {30, 31}, {31, 41}, {40, 41}, {41, 51}, {75, 81}})
    {
        SCOPED_TRACE(rk.iLines);
        CGUILocalisationTable kTable;
        std::string kFile = kBOM;
        for (int i = 1; i <= rk.iLines; ++i)
            kFile += "line " + std::to_string(i) + "\n";
        WriteLanguage("Long.lng", kFile);
        kTable.LoadLocalisationFile("Long.lng");
        // For 31 lines, 32 entries are needed, so the table grows to 41. For 75 lines, 76 are
        // needed, so it goes 41, 51, 61, 71, 81.
        EXPECT_EQ(kTable.GetNOFLocalisationTexts(), rk.uiSize);
        EXPECT_EQ(kTable.GetNOFReadTextResources(), static_cast<uB_UInt>(rk.iLines));
        EXPECT_EQ(ToStdString(*kTable.GetText(T(rk.iLines))), "line " + std::to_string(rk.iLines));
        EXPECT_EQ(kTable.GetText(T(rk.iLines + 1)), nullptr);
    }

    WriteLanguage("Five.lng", kBOM + "1\n2\n3\n4\n5\n");
    WriteLanguage("Two.lng", kBOM + "one\ntwo\n");
    Handler().LoadLocalisationFile("Five");
    // Loading a two-line file over a five-line one replaces only texts 1 and 2. Texts 3 to 5 keep
    // the earlier file's values.
    Handler().LoadLocalisationFile("Two");
    EXPECT_EQ(Text(1), u"one");
    EXPECT_EQ(Text(2), u"two");
    EXPECT_EQ(Text(3), u"3");
    EXPECT_EQ(Text(5), u"5");
}

TEST_F(LocalisationHandler, AMissingFileEmptiesTheTableNotifiesAndThrows)
{
    WriteLanguage("English.lng", kBOM + "Hello\n");
    Handler().LoadLocalisationFile("English");
    CCountingObserver kObserver;
    Handler().AddObserver(&kObserver);
    CTraceCapture kTrace;
    // This is the directory prefix that the error line puts before the attempted file name.
    std::string kDir = Path("");

    // The attempted name is "Klingon" with ".lng" appended. The file does not exist, so the load
    // throws.
    EXPECT_THROW(Handler().LoadLocalisationFile("Klingon"), CGUIException);
    // The failed load still notifies observers once, because it has emptied the table.
    EXPECT_EQ(kObserver.m_uiCount, 1u);
    EXPECT_EQ(kTrace.Count("ERROR: CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '" +
                           kDir + "Klingon.lng'.\n"),
              1u);
    // The table now has no entries at all, so even ID 0 is invalid. Every fetch through the
    // handler then gives the dummy.
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), 0u);
    for (int i : {0, 1, 30, -1, 2147483647})
    {
        EXPECT_FALSE(Handler().IsValidID(T(i)));
        EXPECT_EQ(Handler().GetText(T(i)), &CGUILocalisationTable::GetDummyText());
    }
    EXPECT_EQ(ToStdString(Handler().GetLocalisationFilename()), "English") << "the failed name is not kept";

    // A later language fills the table again.
    Handler().LoadLocalisationFile("English");
    EXPECT_EQ(Text(1), u"Hello");
    // From an empty table, one line needs 2 entries, and growing in steps of ten from 0 gives 10.
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), 10u);
}

// A file of 0 or 1 bytes has no "last two bytes": it is read without a seek before its start.
// From memory the resource is exactly as long as its bytes, so a read before or past it is caught
// by the address sanitizer.
TEST_F(LocalisationHandler, FilesOfZeroOrOneByteAndTheMarkAlone)
{
    struct Case
    {
        const char* pcName;
        std::string kBytes;
        uB_UInt uiRead;
        std::u16string kText1;
    };
    const std::vector<Case> akCases = {
        {"empty", "", 1, u""},
        {"one letter", "A", 1, u"A"},
        {"one line feed", "\n", 1, u""},
        {"one carriage return", "\r", 1, u"\r"},
        {"mark alone", kBOM, 1, u""},
        {"mark and line feed", kBOM + "\n", 1, u""},
        {"two bytes of a mark", "\xEF\xBB", 1, u"\uFFFD"},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        for (bool bFromMemory : {false, true})
        {
            // A zero-length memory resource cannot be added, so the empty case is checked from
            // disk only.
            if (bFromMemory && rk.kBytes.empty())
                continue;  // a memory resource of no bytes cannot be opened at all
            SCOPED_TRACE(bFromMemory ? "memory" : "disk");
            // The buffer holds exactly the case's bytes, or one byte for the empty case. For
            // memory, the resource length passed below is the exact byte count, so any read past
            // the data falls outside what was registered.
            std::unique_ptr<uB_UByte[]> kMemory(new uB_UByte[rk.kBytes.size() == 0 ? 1 : rk.kBytes.size()]);
            if (bFromMemory)
            {
                std::copy(rk.kBytes.begin(), rk.kBytes.end(), kMemory.get());
                ASSERT_TRUE(Files().AddMemoryResource("Tiny.lng", static_cast<uB_UInt>(rk.kBytes.size()), kMemory.get()));
            }
            else
            {
                WriteLanguage("Tiny.lng", rk.kBytes);
            }
            CGUILocalisationTable kTable;
            // Text 1 is set first so that the results show the load overwrites it even when the
            // file is empty or holds only the mark.
            kTable.SetText(T(1), "before");
            kTable.LoadLocalisationFile("Tiny.lng");
            // Every case here counts as one line read, including the empty file. A lone CR is kept
            // as text because no LF follows it.
            EXPECT_EQ(kTable.GetNOFReadTextResources(), rk.uiRead);
            ASSERT_NE(kTable.GetText(T(1)), nullptr);
            EXPECT_EQ(UTF16Of(*kTable.GetText(T(1))), rk.kText1);
            // The load closes the file or resource it opened before returning.
            EXPECT_EQ(Files().GetNumberOfOpenFiles(), 0u) << "the file is closed again";
            if (bFromMemory)
                Files().RemoveMemoryResource("Tiny.lng");
            else
                std::filesystem::remove(Path("Tiny.lng"));
        }
    }
}

TEST_F(LocalisationHandler, ALanguageFileInAPackedResourceFile)
{
    const std::string kFrench = kBOM + "Bonjour\r\nCh\xC3\xA2teau \xF0\x9F\x8F\xB0\r\n";
    // A pack on disk, read by the handler below the prefix, with no loose file of that name.
    const Pack kPack = BuildPack(1, 4, {{"French.lng", kFrench}, {"German.lng", kBOM + "Hallo\n"}});
    const std::vector<uint8_t>& aubPack = kPack.aubData;
    WriteFileBytes(Path("texts.pak"), std::string(aubPack.begin(), aubPack.end()));
    // The handler's load finds "French.lng" only inside the pack, since no loose file of that name
    // exists.
    ASSERT_TRUE(Files().SetResourceFile("texts.pak", false));
    Handler().LoadLocalisationFile("French");
    // The pack is unloaded before the texts are checked. This shows the texts were copied into the
    // table during the load.
    Files().UnloadResourceFile();
    EXPECT_EQ(Text(1), u"Bonjour");
    EXPECT_EQ(Text(2), IconvUTF16("Ch\xC3\xA2teau \xF0\x9F\x8F\xB0"));
    EXPECT_EQ(Files().GetNumberOfOpenFiles(), 0u);
}

TEST_F(LocalisationHandler, ObserversAreToldOfEachLoadAndOfChangesWhenAsked)
{
    WriteLanguage("English.lng", kBOM + "Hello {1}\n");
    CCountingObserver kObserver;
    Handler().AddObserver(&kObserver);

    Handler().LoadLocalisationFile("English");
    EXPECT_EQ(kObserver.m_uiCount, 1u);
    // The last argument decides whether observers are told of the change. A false change is
    // silent.
    Handler().SetText(T(2), "quiet", false);
    EXPECT_EQ(kObserver.m_uiCount, 1u);
    Handler().SetText(T(2), "loud", true);
    EXPECT_EQ(kObserver.m_uiCount, 2u);
    Handler().SetText(T(2), "loud", true);
    EXPECT_EQ(kObserver.m_uiCount, 3u) << "an unchanged text still notifies when asked";
    Handler().RegisterTextFragments(T(1), 1);
    // Setting a fragment follows the same rule as SetText: it notifies only when asked.
    Handler().SetTextFragment(T(1), 0, "you", false);
    EXPECT_EQ(kObserver.m_uiCount, 3u);
    Handler().SetTextFragment(T(1), 0, "world", true);
    EXPECT_EQ(kObserver.m_uiCount, 4u);
    // Fragment 0 replaced the "{1}" placeholder in the loaded text.
    EXPECT_EQ(Text(1), u"Hello world");

    // A failed change notifies nobody.
    EXPECT_THROW(Handler().SetText(T(99), "x", true), CGUIException);
    EXPECT_EQ(kObserver.m_uiCount, 4u);

    Handler().RemoveObserver(&kObserver);
    Handler().LoadLocalisationFile("English");
    // A removed observer is not told of later loads.
    EXPECT_EQ(kObserver.m_uiCount, 4u);
}

// An observer that fetches its text again on each notification, as controls do.
class CTextHolder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // The constructor fetches once, so the text is shown before any notification arrives. The
    // using-declaration keeps the base class's other OnNotification overloads visible next to this
    // override.
    explicit CTextHolder(TextResource_t eID) : m_eID(eID) { OnNotification(); }
    // The handler's GetText never gives null, because unset or invalid IDs give the dummy. That
    // makes the dereference here defined for any ID.
    void OnNotification() override { m_kShown = UTF16Of(*CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eID)); }
    TextResource_t m_eID;
    std::u16string m_kShown;
};

TEST_F(LocalisationHandler, ALanguageChangeReachesTheTextsThatObserve)
{
    WriteLanguage("English.lng", kBOM + "Yes\nNo\n");
    WriteLanguage("German.lng", kBOM + "Ja\nNein\n");
    Handler().LoadLocalisationFile("English");
    CTextHolder kYes(T(1));
    CTextHolder kNo(T(2));
    Handler().AddObserver(&kYes);
    Handler().AddObserver(&kNo);
    EXPECT_EQ(kYes.m_kShown, u"Yes");
    Handler().LoadLocalisationFile("German");
    // One load reaches every observer, and each one fetches its own ID afresh.
    EXPECT_EQ(kYes.m_kShown, u"Ja");
    EXPECT_EQ(kNo.m_kShown, u"Nein");
    EXPECT_THROW(Handler().LoadLocalisationFile("Missing"), CGUIException);
    // The failed load empties the table and notifies before throwing, so each holder now shows the
    // dummy's empty text.
    EXPECT_EQ(kYes.m_kShown, u"") << "told of the emptied table before the exception";
}

TEST_F(LocalisationHandler, AfterDeInitLoadingDoesNothingAndFetchesGiveTheDummy)
{
    WriteLanguage("English.lng", kBOM + "Hello\n");
    Handler().LoadLocalisationFile("English");
    CCountingObserver kObserver;
    Handler().AddObserver(&kObserver);
    // The observer was added before DeInit. The count of 0 below shows that the load after DeInit
    // notified nobody.
    Handler().DeInit();
    Handler().LoadLocalisationFile("English");
    EXPECT_EQ(kObserver.m_uiCount, 0u);
    EXPECT_EQ(Handler().GetText(T(1)), &CGUILocalisationTable::GetDummyText());
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), 0u);
    EXPECT_FALSE(Handler().IsValidID(T(0)));
}
}  // namespace
