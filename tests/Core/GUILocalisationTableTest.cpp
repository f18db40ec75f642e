// The text table behind the localisation handler: setting texts, dynamic texts, fragments, resizing, writing language files.
#include "GUIException.h"
#include "GUILocalisationTable.h"
#include "LocalisationTestSupport.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
typedef CLocalisationFixture LocalisationTable;

// This maps null to a visible marker, so an unset text can be compared as a string and still be
// told apart from an empty one.
std::u16string U(const uB_String* pk) { return pk == nullptr ? u"<null>" : UTF16Of(*pk); }

TEST_F(LocalisationTable, SetTextTurnsBackslashNIntoALineBreakAndKeepsAnEqualText)
{
    CGUILocalisationTable kTable;
    // The source is: one, backslash-n, two, backslash-n, backslash, backslash-n. Each backslash-n
    // pair becomes a line break. A backslash before the pair is kept as is, giving "one", LF,
    // "two", LF, backslash, LF.
    kTable.SetText(T(4), "one\\ntwo\\n\\\\n");
    EXPECT_EQ(U(kTable.GetText(T(4))), u"one\ntwo\n\\\n");
    kTable.SetText(T(5), "same");
    const uB_String* pkStored = kTable.GetText(T(5));
    kTable.SetText(T(5), "same");
    // Setting an equal text keeps the stored object, so its address stays the same.
    EXPECT_EQ(kTable.GetText(T(5)), pkStored) << "an equal text is not replaced";
    kTable.SetText(T(5), "other");
    EXPECT_EQ(U(kTable.GetText(T(5))), u"other");
    EXPECT_EQ(kTable.GetText(T(6)), nullptr) << "the table gives null where the handler gives the dummy";
}

// Each operation that takes an ID refuses an invalid one with its own line; the table stays.
TEST_F(LocalisationTable, InvalidIDsAreRefusedWithTheirMessages)
{
    struct Case
    {
        const char* pcMessage;
        std::function<void(CGUILocalisationTable&, TextResource_t)> fCall;
    };
    // Each operation is paired with the exact error text it logs for an invalid ID. The ID and a
    // full stop follow that text.
    const std::vector<Case> akCases = {
        {"CGUILocalisationTable::SetText: Invalid text ID ",
         [](CGUILocalisationTable& rk, TextResource_t e) { rk.SetText(e, "x"); }},
        {"CGUILocalisationTable::FreeDynamicText: Invalid text ID ",
         [](CGUILocalisationTable& rk, TextResource_t e) { rk.FreeDynamicText(e); }},
        {"CGUILocalisationTable::RegisterTextFragments: Invalid text ID ",
         [](CGUILocalisationTable& rk, TextResource_t e) { rk.RegisterTextFragments(e, 2); }},
        {"CGUILocalisationTable::SetTextFragment: Invalid text ID ",
         [](CGUILocalisationTable& rk, TextResource_t e) { rk.SetTextFragment(e, 0, "x"); }},
        {"CGUILocalisationTable::UnregisterTextFragment: Invalid text ID ",
         [](CGUILocalisationTable& rk, TextResource_t e) { rk.UnregisterTextFragments(e); }},
    };
    for (const Case& rk : akCases)
    {
        // 31 is one past the default size, and the other two lie at the ends of the int range.
        for (int iID : {31, -1, 2147483647})
        {
            SCOPED_TRACE(std::string(rk.pcMessage) + std::to_string(iID));
            CGUILocalisationTable kTable;
            CTraceCapture kTrace;
            EXPECT_THROW(rk.fCall(kTable, T(iID)), CGUIException);
            EXPECT_EQ(kTrace.Count(std::string("ERROR: ") + rk.pcMessage + std::to_string(iID) + ".\n"), 1u);
            // A refused ID leaves the table at its default size of 31.
            EXPECT_EQ(kTable.GetNOFLocalisationTexts(), 31u);
        }
    }
}

TEST_F(LocalisationTable, DynamicTextsTakeTheFirstFreeIDAboveTheApplicationsTexts)
{
    CGUILocalisationTable kTable;
    // Dynamic IDs start at the application's count, 31. Adding one there makes the table grow by
    // ten to 41.
    const TextResource_t eFirst = kTable.AddDynamicText("dyn\\n");
    EXPECT_EQ(eFirst, T(31));
    EXPECT_EQ(kTable.GetNOFLocalisationTexts(), 41u);
    // Unlike SetText, AddDynamicText stores its text without turning backslash-n into a line
    // break.
    EXPECT_EQ(U(kTable.GetText(eFirst)), u"dyn\\n") << "stored unchanged";
    EXPECT_EQ(kTable.AddDynamicText("b"), T(32));
    kTable.FreeDynamicText(eFirst);
    EXPECT_EQ(kTable.GetText(eFirst), nullptr);
    // The lowest free dynamic ID is reused before a new one is taken.
    EXPECT_EQ(kTable.AddDynamicText("again"), eFirst) << "a freed ID comes back";
    for (int i = 33; i <= 40; ++i)
        EXPECT_EQ(kTable.AddDynamicText("fill"), T(i));
    EXPECT_EQ(kTable.GetNOFLocalisationTexts(), 41u);
    // IDs 31 to 40 fill the 41 entries. ID 41 needs 42, so the table grows to 51.
    EXPECT_EQ(kTable.AddDynamicText("next"), T(41));
    EXPECT_EQ(kTable.GetNOFLocalisationTexts(), 51u);

    // Unset application texts are not handed out.
    EXPECT_EQ(kTable.GetText(T(7)), nullptr);
    CGUILocalisationTable kSmall;
    kSmall.SetNOFLocalisationTexts(3);
    // The table holds 3 entries, but the first dynamic ID is still 31. It needs 32 entries, so the
    // size grows 13, 23, 33.
    EXPECT_EQ(kSmall.AddDynamicText("x"), T(31)) << "dynamic IDs start at the application's count";
    EXPECT_EQ(kSmall.GetNOFLocalisationTexts(), 33u);
}

TEST_F(LocalisationTable, ResizingDropsOrAddsUnsetTexts)
{
    CGUILocalisationTable kTable;
    kTable.SetText(T(5), "five");
    kTable.SetText(T(20), "twenty");
    kTable.RegisterTextFragments(T(20), 2);
    kTable.SetTextFragment(T(20), 1, "frag");
    ASSERT_NE(kTable.GetText(T(20)), nullptr);
    // Shrinking to 10 drops ID 20 together with its text and fragments, while ID 5 survives.
    EXPECT_TRUE(kTable.SetNOFLocalisationTexts(10));
    EXPECT_EQ(kTable.GetNOFLocalisationTexts(), 10u);
    EXPECT_FALSE(kTable.IsValidID(T(20)));
    EXPECT_EQ(U(kTable.GetText(T(5))), u"five");
    EXPECT_TRUE(kTable.SetNOFLocalisationTexts(25));
    EXPECT_EQ(kTable.GetText(T(20)), nullptr) << "a dropped ID comes back unset";
    // ... and without fragments: registering them anew is no repeat, and only the new one fills in.
    CTraceCapture kTrace;
    kTable.RegisterTextFragments(T(20), 1);
    // After the drop, registering fragments for ID 20 is a first registration, so no "already
    // registered" line is logged.
    EXPECT_EQ(kTrace.Count("already registered"), 0u);
    kTable.SetText(T(20), "{1}{2}");
    kTable.SetTextFragment(T(20), 0, "a");
    EXPECT_EQ(U(kTable.GetText(T(20))), u"a{2}");
    // Only one fragment is registered now, so index 1 is out of range and throws.
    EXPECT_THROW(kTable.SetTextFragment(T(20), 1, "b"), CGUIException);
    // Deleting the table removes every entry, including the dummy at ID 0.
    kTable.DeleteLocalisationTable();
    EXPECT_EQ(kTable.GetNOFLocalisationTexts(), 0u);
    EXPECT_FALSE(kTable.IsValidID(DUMMY_TEXT));
}

// Placeholders "{i}" are filled with fragment i - 1, only at their first occurrence, in the text
// as earlier fragments left it; an unset fragment leaves its placeholder.
TEST_F(LocalisationTable, FragmentsFillTheFirstOccurrenceOfTheirPlaceholder)
{
    struct Case
    {
        const char* pcText;
        std::vector<const char*> apcFragments;  // null: not set
        std::u16string kResult;
    };
    // Fragment i - 1 fills the first "{i}" in the text as the earlier fragments left it. In
    // "{2}{1}", fragment 0 first makes "{2}{2}", and fragment 1 then fills the first "{2}", giving
    // "B{2}". "{10}" does not match "{1}" because the closing brace must follow the digit.
    const std::vector<Case> akCases = {
        {"{1} and {1} with {2}", {"A", "B"}, u"A and {1} with B"},
        {"{1}{2}", {"x", nullptr}, u"x{2}"},
        {"{1}{2}", {nullptr, "y"}, u"{1}y"},
        {"no placeholder", {"A"}, u"no placeholder"},
        {"{2}{1}", {"{2}", "B"}, u"B{2}"},
        {"{10}{1}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, u"ja"},
        {"end {1}", {"\xF0\x9F\x98\x80"}, u"end \U0001F600"},
        {"{1}", {""}, u""},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcText);
        CGUILocalisationTable kTable;
        kTable.SetText(T(3), rk.pcText);
        kTable.RegisterTextFragments(T(3), static_cast<uB_UInt>(rk.apcFragments.size()));
        // With fragments registered but none set, GetText gives the stored text unchanged.
        EXPECT_EQ(U(kTable.GetText(T(3))), IconvUTF16(rk.pcText)) << "no fragment set yet";
        for (size_t i = 0; i < rk.apcFragments.size(); ++i)
            if (rk.apcFragments[i] != nullptr)
                kTable.SetTextFragment(T(3), static_cast<uB_UInt>(i), UTF8Text(rk.apcFragments[i]));
        EXPECT_EQ(U(kTable.GetText(T(3))), rk.kResult);
    }
}

TEST_F(LocalisationTable, FragmentMisuse)
{
    CGUILocalisationTable kTable;
    kTable.SetText(T(2), "{1}");
    CTraceCapture kTrace;

    // Setting a fragment for a text that has no registration throws and logs its own line.
    EXPECT_THROW(kTable.SetTextFragment(T(2), 0, "x"), CGUIException);
    EXPECT_EQ(kTrace.Count("ERROR: CGUILocalisationTable::SetTextFragment: No registered Fragments for 2.\n"), 1u);

    // Unregistering when nothing is registered only logs; it does not throw.
    kTable.UnregisterTextFragments(T(2));
    EXPECT_EQ(kTrace.Count(
                  "ERROR: CGUILocalisationTable::UnregisterTextFragment: No TextFragments registered for text ID 2.\n"),
              1u);

    // A count of 0 creates no registration, so the next SetTextFragment fails as if nothing were
    // registered.
    kTable.RegisterTextFragments(T(2), 0);
    EXPECT_THROW(kTable.SetTextFragment(T(2), 0, "x"), CGUIException) << "a count of 0 registers nothing";

    kTable.RegisterTextFragments(T(2), 2);
    kTable.SetTextFragment(T(2), 0, "one");
    // A second registration only logs. The earlier count of 2 and the fragment already set both
    // stay.
    kTable.RegisterTextFragments(T(2), 5);
    EXPECT_EQ(kTrace.Count(
                  "ERROR: CGUILocalisationTable::RegisterTextFragments: TextFragments already registered for text ID 2.\n"),
              1u);
    EXPECT_EQ(U(kTable.GetText(T(2))), u"one") << "the second registration changed nothing";

    kTrace.Clear();
    EXPECT_THROW(kTable.SetTextFragment(T(2), 2, "x"), CGUIException);
    // Index 2 equals the registered count of 2. The message for it names the text ID rather than
    // the index.
    EXPECT_EQ(kTrace.Count("ERROR: CGUILocalisationTable::SetTextFragment: Invalid text ID 2.\n"), 1u)
        << "an index equal to the count names the text ID";

    kTable.UnregisterTextFragments(T(2));
    // Unregistering discards the fragments, so GetText gives the stored text again.
    EXPECT_EQ(U(kTable.GetText(T(2))), u"{1}") << "without fragments the stored text itself";
    kTable.RegisterTextFragments(T(2), 1);
    EXPECT_EQ(U(kTable.GetText(T(2))), u"{1}") << "registered again, none set";
}

// Fetching a text with fragments again must not free the copy that an earlier fetch handed out
// while nothing changed: two controls showing the same text each keep a valid pointer.
TEST_F(LocalisationTable, TheFormattedCopyStaysValidUntilTheTextOrAFragmentChanges)
{
    CGUILocalisationTable kTable;
    kTable.SetText(T(1), "Hello {1}");
    kTable.RegisterTextFragments(T(1), 1);
    kTable.SetTextFragment(T(1), 0, "world");

    // Two controls fetch the same text with a fragment set. Both get the same formatted copy.
    const uB_String* pkFirstControl = kTable.GetText(T(1));
    const uB_String* pkSecondControl = kTable.GetText(T(1));
    EXPECT_EQ(U(pkFirstControl), u"Hello world") << "still readable after the second fetch";
    EXPECT_EQ(pkSecondControl, pkFirstControl);
    // Repeated fetches while nothing changes leave the first pointer valid.
    for (int i = 0; i < 3; ++i)
        kTable.GetText(T(1));
    EXPECT_EQ(U(pkFirstControl), u"Hello world");

    kTable.SetTextFragment(T(1), 0, "there");
    // Changing a fragment does not free the old copy by itself. The new result appears only at the
    // next fetch.
    EXPECT_EQ(U(pkFirstControl), u"Hello world") << "the change itself frees nothing";
    const uB_String* pkAfterChange = kTable.GetText(T(1));
    EXPECT_EQ(U(pkAfterChange), u"Hello there");
    EXPECT_EQ(kTable.GetText(T(1)), pkAfterChange);

    // Replacing the text keeps the registered fragments, so "{1}" is filled with "there" again.
    kTable.SetText(T(1), "Bye {1}");
    EXPECT_EQ(U(kTable.GetText(T(1))), u"Bye there");

    // The copies of different IDs are separate.
    kTable.SetText(T(2), "{1}!");
    kTable.RegisterTextFragments(T(2), 1);
    kTable.SetTextFragment(T(2), 0, "two");
    const uB_String* pkTwo = kTable.GetText(T(2));
    const uB_String* pkOne = kTable.GetText(T(1));
    EXPECT_EQ(U(pkTwo), u"two!");
    EXPECT_EQ(U(pkOne), u"Bye there");
}

TEST_F(LocalisationTable, FreeingKeepsFragmentsAndUnsetTextsGiveNull)
{
    CGUILocalisationTable kTable;
    kTable.SetText(T(8), "{1}?");
    kTable.RegisterTextFragments(T(8), 1);
    kTable.SetTextFragment(T(8), 0, "why");
    EXPECT_EQ(U(kTable.GetText(T(8))), u"why?");
    // Freeing an application ID removes its text, but the fragment registration and the fragment
    // values stay.
    kTable.FreeDynamicText(T(8));
    EXPECT_EQ(kTable.GetText(T(8)), nullptr);
    kTable.SetText(T(8), "{1}!");
    EXPECT_EQ(U(kTable.GetText(T(8))), u"why!") << "the fragments stayed";
}

// The written file: the mark, one CR LF line per ID from 1, unset texts empty, line breaks as "\n".
TEST_F(LocalisationTable, WrittenFileHoldsOneLinePerID)
{
    CGUILocalisationTable kTable;
    // Size 5 means IDs 1 to 4 are written, and the unset ID 3 becomes an empty line.
    kTable.SetNOFLocalisationTexts(5);
    kTable.SetText(T(1), "Hello");
    // SetText stores a real line break, and the writer turns it back into backslash-n.
    kTable.SetText(T(2), "two\\nlines");
    kTable.SetText(T(4), UTF8Text("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"));
    const std::string kPath = Path("out.lng");
    EXPECT_TRUE(kTable.WriteLocalisationFile(uB_String(kPath.c_str())));
    EXPECT_EQ(ReadFileBytes(kPath), kBOM + "Hello\r\ntwo\\nlines\r\n\r\n\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\r\n");

    // A surrogate without its partner has no UTF-8 form: it is written as U+FFFD.
    const uB_UTF16 awcLone[] = {'a', 0xD800, 'b', 0xDC00, 0};
    kTable.SetText(T(3), uB_String(awcLone));
    // Shrinking to 4 drops ID 4, so the second file has three lines. Text 3 now holds the two lone
    // surrogates.
    kTable.SetNOFLocalisationTexts(4);
    EXPECT_TRUE(kTable.WriteLocalisationFile(uB_String(kPath.c_str())));
    EXPECT_EQ(ReadFileBytes(kPath), kBOM + "Hello\r\ntwo\\nlines\r\na\xEF\xBF\xBD" "b\xEF\xBF\xBD\r\n");
}

// Whatever the table holds (scripts, supplementary characters, line breaks, carriage returns,
// unset texts, dynamic texts) reads back from its written file into the same texts.
TEST_F(LocalisationTable, AWrittenFileReadsBackToTheSameTexts)
{
    // Its six lines include an empty one, an escaped break, four-byte UTF-8, a lone CR inside
    // "C\rD", and "end\r" followed by a CR LF.
    WriteLanguage("Source.lng", kBOM + "Hello\n\nA\\nB\n\xF0\x9F\x98\x80 \xE4\xB8\xAD\xE6\x96\x87\nC\rD\nend\r\r\n");
    CGUILocalisationTable kSource;
    kSource.LoadLocalisationFile("Source.lng");
    kSource.SetText(T(9), "after a gap");
    // This takes dynamic ID 31 and grows the source to 41 entries. The written file therefore has
    // 40 lines, IDs 1 to 40.
    const TextResource_t eDynamic = kSource.AddDynamicText(UTF8Text("dynamic \xC3\xBC"));
    ASSERT_TRUE(kSource.WriteLocalisationFile(uB_String(Path("Copy.lng").c_str())));

    CGUILocalisationTable kCopy;
    kCopy.LoadLocalisationFile("Copy.lng");
    EXPECT_EQ(kCopy.GetNOFLocalisationTexts(), kSource.GetNOFLocalisationTexts());
    // Reading 40 lines needs 41 entries, so the copy grows from 31 to the same 41 as the source.
    EXPECT_EQ(kCopy.GetNOFReadTextResources(), kSource.GetNOFLocalisationTexts() - 1);
    for (uB_UInt i = 1; i < kSource.GetNOFLocalisationTexts(); ++i)
    {
        SCOPED_TRACE(i);
        const uB_String* pkSource = kSource.GetText(T(static_cast<int>(i)));
        const uB_String* pkCopy = kCopy.GetText(T(static_cast<int>(i)));
        ASSERT_NE(pkCopy, nullptr);
        // Unset source texts, such as IDs 7, 8 and 10 to 30, read back as empty lines.
        EXPECT_EQ(UTF16Of(*pkCopy), pkSource == nullptr ? u"" : UTF16Of(*pkSource));
    }
    EXPECT_EQ(U(kCopy.GetText(T(4))), IconvUTF16("\xF0\x9F\x98\x80 \xE4\xB8\xAD\xE6\x96\x87"));
    EXPECT_EQ(U(kCopy.GetText(T(3))), u"A\nB");
    // The written "end\r" is followed by CR LF, and on reading only that final pair is taken as
    // the line end.
    EXPECT_EQ(U(kCopy.GetText(T(6))), u"end\r");
    EXPECT_EQ(U(kCopy.GetText(eDynamic)), IconvUTF16("dynamic \xC3\xBC"));
}

TEST_F(LocalisationTable, AFileThatCannotBeCreatedLogsBothLinesAndThrows)
{
    CGUILocalisationTable kTable;
    CTraceCapture kTrace;
    const std::string kPath = Path("no/such/dir/out.lng");
    // The directory does not exist, so opening fails, two error lines are logged, and the write
    // throws instead of returning false.
    EXPECT_THROW(kTable.WriteLocalisationFile(uB_String(kPath.c_str())), CGUIException);
    EXPECT_EQ(kTrace.Count("ERROR: CGUILocalisationTable::WriteLocalisationFile: Could not open file '" + kPath + "'.\n"),
              1u);
    EXPECT_EQ(kTrace.Count("ERROR: CGUILocalisationTable::WriteLocalisationFile: Could not write text resources file '" +
                           kPath + "'.\n"),
              1u);
    EXPECT_FALSE(std::filesystem::exists(kPath));
}

// The handler forwards: its write gives the same bytes as the table's, and it reports the table's size.
TEST_F(LocalisationTable, TheHandlerWritesItsTable)
{
    // Passing false keeps these changes silent. The table's default size of 31 means IDs 1 to 30
    // are written.
    Handler().SetText(T(1), "one", false);
    Handler().SetText(T(30), "thirty", false);
    const std::string kPath = Path("handler.lng");
    EXPECT_TRUE(Handler().WriteLocalisationFile(uB_String(kPath.c_str())));
    std::string kExpected = kBOM + "one\r\n";
    // IDs 2 to 29 are unset and each gives an empty CR LF line.
    for (int i = 2; i < 30; ++i)
        kExpected += "\r\n";
    kExpected += "thirty\r\n";
    EXPECT_EQ(ReadFileBytes(kPath), kExpected);
    EXPECT_TRUE(Handler().SetNOFLocalisationTexts(12));
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), 12u);
    // After shrinking to 12, the first dynamic ID through the handler is still 31.
    EXPECT_EQ(Handler().AddDynamicText("d"), T(31));
    Handler().FreeDynamicText(T(31));
    // Through the handler, a freed dynamic ID gives the dummy, whereas the table itself would give
    // null.
    EXPECT_EQ(Handler().GetText(T(31)), &CGUILocalisationTable::GetDummyText());
    Handler().RegisterTextFragments(T(1), 1);
    Handler().UnregisterTextFragments(T(1));
    EXPECT_EQ(Text(1), u"one");
}

// ReadLine and HandleEOL on a buffer of their own: consumed bytes, zeroed line ends, no line end.
TEST_F(LocalisationTable, ReadLineSplitsInPlace)
{
    // The six bytes hold "a" CR LF, "b" LF, and a final "c" with no line end.
    uB_UByte aubBuffer[] = {'a', '\r', '\n', 'b', '\n', 'c'};
    uB_String kLine("old");
    // The return value counts the line's bytes including its line end: 3 for "a" CR LF. Both
    // line-end bytes are zeroed in place.
    EXPECT_EQ(CGUILocalisationTable::ReadLine(aubBuffer, 6, kLine), 3u);
    EXPECT_EQ(UTF16Of(kLine), u"a");
    EXPECT_EQ(aubBuffer[1], 0);
    EXPECT_EQ(aubBuffer[2], 0);
    EXPECT_EQ(CGUILocalisationTable::ReadLine(aubBuffer + 3, 3, kLine), 2u);
    EXPECT_EQ(UTF16Of(kLine), u"b");
    // A last byte with no line end is consumed, but no line is produced.
    EXPECT_EQ(CGUILocalisationTable::ReadLine(aubBuffer + 5, 1, kLine), 1u);
    EXPECT_EQ(UTF16Of(kLine), u"b") << "without a line end the destination keeps its text";

    uB_UByte aubFirst[] = {'\n', 'x'};
    EXPECT_EQ(CGUILocalisationTable::HandleEOL(aubFirst, 0), CGUILocalisationTable::LINE_END_CR);
    uB_UByte aubCRLF[] = {'x', '\r', '\n'};
    // At index 1 the byte is the CR of a CR LF pair, and no line end is reported there. At index
    // 2, the LF position, the pair is reported as CRLF. The byte before the pair is left
    // untouched.
    EXPECT_EQ(CGUILocalisationTable::HandleEOL(aubCRLF, 1), CGUILocalisationTable::LINE_END_NONE);
    EXPECT_EQ(CGUILocalisationTable::HandleEOL(aubCRLF, 2), CGUILocalisationTable::LINE_END_CRLF);
    EXPECT_EQ(aubCRLF[0], 'x');
}
}  // namespace
