// The keyboard layout model: key rectangles, editing, both file versions read and version 2 written, and damaged files refused.
#include "GUIStreamingException.h"
#include "KeyboardTestSupport.h"
#include "ValueBarTestSupport.h"

#include <chrono>

namespace
{
class GUIOnscreenKeyboardLayoutTest : public CValueBarFixture
{
protected:
    // Reads a layout file (no stream header) with the reader of the format into the layout.
    static void ReadFile(bool bXml, const std::string& kBytes, KbdLayout& rk)
    {
        // kSource owns the bytes for the whole read and is destroyed on leaving, so the reader has
        // to let go of its file first on both the normal and the failing path.
        CMemorySource kSource(kBytes);
        std::unique_ptr<CGUIStreamReader> pkReader(bXml ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderXML())
                                                        : static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary()));
        pkReader->SetStreamingFile(kSource.File());
        try
        {
            // No reader is passed; the test relies on the layout reading through the reader whose
            // streaming file was just set.
            rk.ReadFromStream();
        }
        catch (...)
        {
            // Detaching before the rethrow keeps the reader from holding the file of a source
            // about to be destroyed; the exception then reaches the test unchanged.
            pkReader->ResetStreamingFile();
            throw;
        }
        pkReader->ResetStreamingFile();
    }
    // Gives the left edge of the first key and then the right edge of every key, n + 1 values for
    // n keys and none for an empty line; e.g. weights 2, 1, 1 over 400 give 0, 200, 300, 400.
    static std::vector<float> KeyEdges(const KbdLayout::KeyboardLine_t& rkLine)
    {
        std::vector<float> av;
        for (uB_UInt i = 0; i < rkLine.pkKeys.GetQuantity(); ++i)
        {
            if (i == 0)
                av.push_back(rkLine.pkKeys[i]->kRect.GetX1());
            av.push_back(rkLine.pkKeys[i]->kRect.GetX2());
        }
        return av;
    }
};

TEST_F(GUIOnscreenKeyboardLayoutTest, KeysShareTheirLineByWeight)
{
    // One line's key weights, the width shared out among them, and the edges KeyEdges should
    // return.
    struct Case_t
    {
        std::vector<int> aiWeights;
        float fWidth;
        std::vector<float> afEdges;
    };
    // Each edge is the running weight sum over the line total times the width: 128 and 127 make
    // 255, so the first key ends at 128 / 255 x 510 = 256.
    const Case_t akCases[] = {
        {{2, 1, 1}, 400, {0, 200, 300, 400}},
        {{1, 2, 1}, 400, {0, 100, 300, 400}},
        {{200, 55}, 255, {0, 200, 255}},
        {{128, 127}, 510, {0, 256, 510}},
        // Made in code a line may pass 255; the sum is not cut to a byte.
        {{200, 100}, 300, {0, 200, 300}},
        // No weight at all: the keys get no width, and nothing is divided by zero.
        {{0, 0}, 400, {0, 0, 0}},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.aiWeights.size());
        KbdLayout k;
        std::vector<KeyText_t> akKeys;
        for (int w : c.aiWeights)
            akKeys.push_back(K("k", 65, static_cast<uB_UByte>(w)));
        // A second line with one key makes two lines, so the height of 100 is split into 50 each,
        // as the Y checks expect.
        AddPage(k, KbdLayout::PT_LOWERCASE, {akKeys, {K("x", 66)}});
        k.CalcKeyRects(c.fWidth, 100);
        const KbdLayout::KeyboardLine_t& rkLine = *k.GetPage(0u)->pkLines[0];
        EXPECT_EQ(KeyEdges(rkLine), c.afEdges);
        EXPECT_EQ(rkLine.kRect.GetX1(), 0);
        EXPECT_EQ(rkLine.kRect.GetX2(), c.fWidth);
        EXPECT_EQ(rkLine.pkKeys[0]->kRect.GetY1(), 0);
        EXPECT_EQ(rkLine.pkKeys[0]->kRect.GetY2(), 50) << "two lines share the height";
        EXPECT_EQ(k.GetPage(0u)->pkLines[1]->pkKeys[0]->kRect.GetY1(), 50);
    }
}

TEST_F(GUIOnscreenKeyboardLayoutTest, ASizeOfZeroKeepsTheStoredOneAndPagesLearnTheirIndex)
{
    KbdLayout k;
    AddPage(k, KbdLayout::PT_LOWERCASE, {{K("a", 97), K("b", 98)}});
    AddPage(k, KbdLayout::PT_NUMBERS, {{K("1", 49)}, {K("2", 50)}});
    k.CalcKeyRects(300, 90);
    // A zero width and height keep the stored 300 x 90 rather than shrinking the keys.
    k.CalcKeyRects(0, 0);
    EXPECT_EQ(k.GetWidth(), 300);
    EXPECT_EQ(k.GetHeight(), 90);
    EXPECT_EQ(k.GetPage(1u)->ubIndex, 1);
    // Page 0 has one line of two equal keys, so the second spans the right half and the full 90.
    EXPECT_EQ(k.GetPage(0u)->pkLines[0]->pkKeys[1]->kRect, CGUIRect(150, 0, 300, 90));
    // Only the height changes: the width stays 300 and page 1's two lines become 30 each.
    k.CalcKeyRects(0, 60);
    EXPECT_EQ(k.GetPage(1u)->pkLines[1]->pkKeys[0]->kRect, CGUIRect(0, 30, 300, 60));
    // There are two pages only, so index 2 gives null.
    EXPECT_EQ(k.GetPage(2u), nullptr);
}

TEST_F(GUIOnscreenKeyboardLayoutTest, FindPageTakesTheFirstOfItsType)
{
    KbdLayout k;
    AddPage(k, KbdLayout::PT_LOWERCASE, {});
    AddPage(k, KbdLayout::PT_NUMBERS, {});
    AddPage(k, KbdLayout::PT_NUMBERS, {});
    // 9 is no page index, so the checks can tell whether FindPage wrote ub.
    uB_UByte ub = 9;
    // Pages 1 and 2 are both of numbers; the lower index is reported.
    EXPECT_TRUE(k.FindPage(KbdLayout::PT_NUMBERS, ub));
    EXPECT_EQ(ub, 1);
    ub = 9;
    EXPECT_FALSE(k.FindPage(KbdLayout::PT_SYMBOLS, ub));
    EXPECT_EQ(ub, 9) << "the index is left alone";
}

TEST_F(GUIOnscreenKeyboardLayoutTest, AddedRecordsHaveTheirDefaultsAndDeletingClosesTheGap)
{
    KbdLayout k;
    KbdLayout::KeyboardPage_t* pkPage = k.AddPage();
    // A fresh page is of unknown type, shown by Describe as P0.
    EXPECT_EQ(pkPage->eType, KbdLayout::PT_UNKNOWN);
    KbdLayout::KeyboardLine_t* pkLine = k.AddLine(pkPage);
    // A new line's total weight starts at 1, and adding keys does not raise it: the descriptions
    // below keep 1 with two keys.
    EXPECT_EQ(pkLine->uiTotalWidth, 1u);
    KbdLayout::KeyboardKey_t* pkA = k.AddKey(pkLine);
    // The added key has an empty label, code 0, weight 1 and type 1.
    EXPECT_EQ(Describe(k), "P0{(1: /0/1/1)}");
    KbdLayout::KeyboardKey_t* pkB = k.AddKey(pkLine);
    pkB->kString = uB_String("b");
    // The first sub key gives pkA a set of one row, shown as [1 s/0/1].
    KbdLayout::KeyboardKey_t* pkSub = k.AddSubKey(pkA);
    pkSub->kString = uB_String("s");
    // GetPage finds the owning page from a sub key as well as from a line.
    EXPECT_EQ(k.GetPage(pkSub), pkPage);
    EXPECT_EQ(k.GetPage(pkLine), pkPage);
    EXPECT_EQ(Describe(k), "P0{(1: /0/1/1[1 s/0/1] b/0/1/1)}");
    // Stores 200 x 40, the size at which the deletions below lay the keys out again.
    k.CalcKeyRects(200, 40);

    // pkB is a key of the line with no set of its own, so it is refused and nothing changes.
    EXPECT_FALSE(k.DeleteSubKey(pkB)) << "a key is no sub key";
    EXPECT_TRUE(k.DeleteSubKey(pkSub));
    EXPECT_EQ(pkA->pkSubChars, nullptr) << "the only sub key takes its set with it";
    EXPECT_TRUE(k.DeleteKey(pkA));
    EXPECT_EQ(Describe(k), "P0{(1: b/0/1/1)}");
    EXPECT_EQ(pkLine->pkKeys[0]->kRect, CGUIRect(0, 0, 200, 40)) << "rectangles follow at the stored size";
    EXPECT_FALSE(k.DeleteKey(nullptr));
    // A second page is added before the first is deleted, so the deletion has a page to move down
    // and renumber.
    KbdLayout::KeyboardPage_t* pkSecond = k.AddPage();
    EXPECT_TRUE(k.DeleteLine(pkLine));
    // The line is no longer in the layout, so the same pointer is refused.
    EXPECT_FALSE(k.DeleteLine(pkLine));
    EXPECT_TRUE(k.DeletePage(pkPage));
    EXPECT_EQ(k.GetPage(0u), pkSecond);
    EXPECT_EQ(k.GetPage(0u)->ubIndex, 0);
    EXPECT_FALSE(k.DeletePage(pkPage));
}

TEST_F(GUIOnscreenKeyboardLayoutTest, AWrittenLayoutReadsBackEqualInEveryFormat)
{
    KbdLayout k;
    const std::vector<std::pair<std::string, uB_UInt>> akSix = {{"a", 97}, {"b", 98}, {"c", 99},
                                                                 {"d", 100}, {"e", 101}, {"f", 102}};
    // The first five of the six, so the two keys' sets differ in size and in row count.
    const std::vector<std::pair<std::string, uB_UInt>> akFive(akSix.begin(), akSix.begin() + 5);
    AddPage(k, KbdLayout::PT_LOWERCASE,
            {{K("q", 113, 2, KbdLayout::KT_PRINTABLE_KEY, akSix), K("w", 119, 1, KbdLayout::KT_PRINTABLE_KEY, akFive)},
             {K("\xE2\x8C\xAB", 8, 3, KbdLayout::KT_SPECIAL_KEY), K("123", 0, 1, KbdLayout::KT_PAGE_NUMBERS)}});
    AddPage(k, KbdLayout::PT_NUMBERS, {{K("1", 49)}, {}});
    AddPage(k, KbdLayout::PT_SYMBOLS, {});
    // Sub-key rows are derived on reading: six sub keys take two rows, five one.
    k.GetPage(0u)->pkLines[0]->pkKeys[0]->pkSubChars->uiNumRows = 2;
    k.GetPage(0u)->pkLines[0]->pkKeys[0]->ubWidth = 2;
    // Totals set to the sums the reader derives: 2 + 1 = 3 and 3 + 1 = 4 on page 0, 1 for the
    // single key and 0 for the empty line of page 1.
    k.GetPage(0u)->pkLines[0]->uiTotalWidth = 3;
    k.GetPage(0u)->pkLines[1]->uiTotalWidth = 4;
    k.GetPage(1u)->pkLines[0]->uiTotalWidth = 1;
    k.GetPage(1u)->pkLines[1]->uiTotalWidth = 0;
    const std::string kExpected = Describe(k);
    // Guards the row count set above: q's six sub keys must show two rows in the expected text.
    ASSERT_NE(kExpected.find("[2 a/97"), std::string::npos);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Written with a header in each stream format, then read back the same way.
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter&) { k.WriteToStream(true); });
        KbdLayout kRead;
        // kRead starts with a page of its own, which reading must replace rather than add to.
        AddPage(kRead, KbdLayout::PT_UNKNOWN, {{K("old", 1)}});
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { kRead.ReadFromStream(); });
        EXPECT_EQ(Describe(kRead), kExpected);
    }
}

TEST_F(GUIOnscreenKeyboardLayoutTest, EmptyLabelsShowTheCharacterOfTheirCode)
{
    for (bool bXml : {true, false})
    {
        const std::string kBytes = LayoutFile(bXml, [](CGUIStreamWriter& w) {
            w.WriteCommentTag("KeyboardLayout");
            w.WriteUInt(2, "Version");
            w.WriteUInt(1, "Pages");
            w.WriteCommentTag("Page");
            w.WriteUInt(1, "Type");
            w.WriteUInt(1, "Rows");
            w.WriteCommentTag("Row");
            w.WriteUInt(1, "NumKeys");
            // A printable key with an empty label and code 0xE9 (233); its sub keys are an
            // unlabelled 0xC9 (201) and a labelled x.
            WriteKey(w, 1, "", 0xE9, 1, {{"", 0xC9}, {"x", 0x41}});
            w.WriteCommentTag("/Row");
            w.WriteCommentTag("/Page");
            w.WriteCommentTag("/KeyboardLayout");
        });
        KbdLayout k;
        ReadFile(bXml, kBytes, k);
        // The empty labels become the UTF-8 of codes 233 and 201, x keeps its label, and two sub
        // keys take one row.
        EXPECT_EQ(Describe(k), "P1{(1: \xC3\xA9/233/1/1[1 \xC3\x89/201/1 x/65/1])}") << bXml;
    }
}

TEST_F(GUIOnscreenKeyboardLayoutTest, VersionOneGivesFourPagesWithItsNamedKeys)
{
    // Four version-1 groups; the first holds two rows, the last none.
    const Groups_t akGroups = {
        {{0.8f, {"Q", "SPACE", "ENTER", "BACK"}}, {1.0f, {"abc", "123"}}},
        {{1.0f, {"q", "ABC"}}},
        {{1.0f, {"1", "SYM"}}},
        {},
    };
    // The groups become pages of types 2, 1, 3 and 4 in that order; the named labels SPACE, ENTER
    // and BACK become keys of codes 32, 13 and 8 with type 2 and new labels, and abc, 123, ABC and
    // SYM become code-0 keys of types 5, 6, 4 and 7.
    const std::string kExpected = "P2{(4: Q/81/1/1 Space/32/1/2 \xE2\x8F\x8E/13/1/2 \xE2\x8C\xAB/8/1/2)"
                                  "(2: abc/0/1/5 123/0/1/6)}P1{(2: q/113/1/1 ABC/0/1/4)}P3{(2: 1/49/1/1 SYM/0/1/7)}P4{}";
    for (bool bXml : {true, false})
    {
        SCOPED_TRACE(bXml);
        KbdLayout k;
        ReadFile(bXml, LayoutFile(bXml, [&](CGUIStreamWriter& w) { WriteGroups(w, akGroups); }), k);
        EXPECT_EQ(Describe(k), kExpected);
        // Written again it is a version-2 file of the same four pages.
        const std::string kWritten = LayoutFile(bXml, k);
        KbdLayout kAgain;
        ReadFile(bXml, kWritten, kAgain);
        EXPECT_EQ(Describe(kAgain), kExpected);
        if (bXml)
        {
            // Only the XML text can be searched for the version tag; for binary the check rests on
            // reading it back.
            EXPECT_NE(kWritten.find("<Version>2</Version>"), std::string::npos) << kWritten.substr(0, 200);
        }
    }
}

TEST_F(GUIOnscreenKeyboardLayoutTest, VersionZeroLeavesAnEmptyLayout)
{
    CTraceCapture kTrace;
    KbdLayout k;
    // A page added beforehand shows that the refused file still empties the layout.
    AddPage(k, KbdLayout::PT_LOWERCASE, {{K("a", 97)}});
    // Version 0 is refused with a trace, not an exception: ReadFile returns normally.
    ReadFile(true, LayoutFile(true, [](CGUIStreamWriter& w) {
                 w.WriteCommentTag("KeyboardLayout");
                 w.WriteUInt(0, "Version");
             }),
             k);
    EXPECT_EQ(k.GetNumberOfPages(), 0u);
    EXPECT_EQ(kTrace.Count("ERROR: CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid "
                           "keyboard-layout.\n"),
              1u);
}

// A version-2 file of one page with one row whose keys the test writes.
std::string OneRow(bool bXml, const std::function<void(CGUIStreamWriter&)>& kKeys, uB_UInt uiPages = 1,
                   uB_UInt uiType = 1)
{
    // uiPages may claim more pages than the one written, and the row's key count is left to kKeys.
    return LayoutFile(bXml, [&](CGUIStreamWriter& w) {
        w.WriteCommentTag("KeyboardLayout");
        w.WriteUInt(2, "Version");
        w.WriteUInt(uiPages, "Pages");
        w.WriteCommentTag("Page");
        w.WriteUInt(uiType, "Type");
        w.WriteUInt(1, "Rows");
        w.WriteCommentTag("Row");
        kKeys(w);
        w.WriteCommentTag("/Row");
        w.WriteCommentTag("/Page");
        w.WriteCommentTag("/KeyboardLayout");
    });
}

TEST_F(GUIOnscreenKeyboardLayoutTest, DamagedLayoutsAreRefusedAsStreamErrors)
{
    struct Case_t
    {
        const char* pcName;
        std::function<std::string(bool)> kFile;
        const char* pcRefusedAt;  // the tag the refusal names; null where the file's end stops the reading
    };
    // Every case must end in a CGUIStreamingException; any other exception escapes the loop and
    // fails the test.
    const Case_t akCases[] = {
        {"negative key count", [](bool b) { return OneRow(b, [](CGUIStreamWriter& w) { w.WriteInt(-1, "NumKeys"); }); }, "NumKeys"},
        {"weights above 255",
         [](bool b) {
             return OneRow(b, [](CGUIStreamWriter& w) {
                 w.WriteUInt(2, "NumKeys");
                 // Weights of 200 and 56 sum to 256, past a byte; built in code a sum of 300 is
                 // accepted, but read from a file it is not.
                 WriteKey(w, 1, "a", 97, 200);
                 WriteKey(w, 1, "b", 98, 56);
             });
         },
         "Weight"},
        {"weights adding up to 0",
         [](bool b) {
             return OneRow(b, [](CGUIStreamWriter& w) {
                 w.WriteUInt(2, "NumKeys");
                 // Zero weights, which built in code only give zero-width keys, are refused when
                 // read.
                 WriteKey(w, 1, "a", 97, 0);
                 WriteKey(w, 1, "b", 98, 0);
             });
         },
         "Weight"},
        {"257 pages",
         [](bool b) {
             return LayoutFile(b, [](CGUIStreamWriter& w) {
                 w.WriteCommentTag("KeyboardLayout");
                 w.WriteUInt(2, "Version");
                 // 257 pages are declared and all written, yet the file is refused at the count
                 // itself.
                 w.WriteUInt(257, "Pages");
                 for (int i = 0; i < 257; ++i)
                 {
                     w.WriteCommentTag("Page");
                     w.WriteUInt(1, "Type");
                     w.WriteUInt(0, "Rows");
                     w.WriteCommentTag("/Page");
                 }
                 w.WriteCommentTag("/KeyboardLayout");
             });
         },
         "Pages"},
        {"negative row count",
         [](bool b) {
             return LayoutFile(b, [](CGUIStreamWriter& w) {
                 w.WriteCommentTag("KeyboardLayout");
                 // A version-1 group whose row count is negative.
                 w.WriteUInt(1, "Version");
                 w.WriteCommentTag("Group");
                 w.WriteInt(-3, "RowCount");
             });
         },
         "RowCount"},
        {"version-1 row of 256 keys",
         [](bool b) {
             return LayoutFile(b, [](CGUIStreamWriter& w) {
                 // 256 keys in one version-1 row, refused at their count.
                 WriteGroups(w, FourGroups(std::vector<std::string>(256, "a")));
             });
         },
         "CharCount"},
        {"huge key count ending with the file",
         [](bool b) {
             return OneRow(b, [](CGUIStreamWriter& w) {
                 // The count claims far more keys than the one written, so reading stops at the
                 // file's end and no tag is checked.
                 w.WriteInt(0x7FFFFFFF, "NumKeys");
                 WriteKey(w, 1, "a", 97, 1);
             });
         },
         nullptr},
        {"huge sub-key count ending with the file",
         [](bool b) {
             return OneRow(b, [](CGUIStreamWriter& w) {
                 w.WriteUInt(1, "NumKeys");
                 w.WriteCommentTag("Key");
                 w.WriteUInt(1, "Type");
                 w.WriteString(uB_String("a"), "String");
                 w.WriteHex(97, "Code");
                 w.WriteUByte(1, "Weight");
                 // A sub-key count near the unsigned maximum after a complete key header, with
                 // nothing following.
                 w.WriteUInt(0xFFFFFFF0u, "NumSubKeys");
             });
         },
         nullptr},
    };
    for (const Case_t& c : akCases)
    {
        for (bool bXml : {true, false})
        {
            SCOPED_TRACE(std::string(c.pcName) + (bXml ? " xml" : " binary"));
            KbdLayout k;
            const auto tStart = std::chrono::steady_clock::now();
            try
            {
                ReadFile(bXml, c.kFile(bXml), k);
                // Reaching this line means the damaged file was read without an error.
                ADD_FAILURE() << "read";
            }
            catch (const CGUIStreamingException& e)
            {
                if (c.pcRefusedAt != nullptr)
                {
                    EXPECT_EQ(Utf8(e.GetExpectedTag()), c.pcRefusedAt);
                }
            }
            // Twenty seconds bound each read, so a count that drove work ahead of the data it
            // describes would fail here.
            EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(20)) << "no work by the count";
        }
    }
}

TEST_F(GUIOnscreenKeyboardLayoutTest, TypesOutsideTheirEnumerationsAreReadAsUnknown)
{
    for (bool bXml : {true, false})
    {
        KbdLayout k;
        ReadFile(bXml,
                 OneRow(
                     bXml,
                     [](CGUIStreamWriter& w) {
                         w.WriteUInt(2, "NumKeys");
                         // Key types 8 and the unsigned maximum lie outside the key types, as page
                         // type 5 lies outside the page types.
                         WriteKey(w, 8, "a", 97, 1);
                         WriteKey(w, 0xFFFFFFFFu, "b", 98, 1);
                     },
                     1, 5),
                 k);
        // Both keys and the page read as type 0.
        EXPECT_EQ(Describe(k), "P0{(2: a/97/1/0 b/98/1/0)}") << bXml;
    }
}
}  // namespace
