// Tests of CGUIBiDiHelper and the resolver: display order, levels, limits, the switch, and the
// conformance rows of Unicode's BidiTest.txt that use the classes the resolver knows.
#include "GUIBiDiHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
typedef CGUIBiDiHelper C;

// Letters used below: Arabic alef, beh, jeem, dal, heh, waw; Arabic-Indic one to three.
const char16_t A1 = 0x0627, A2 = 0x0628, A3 = 0x062C, A4 = 0x062F, A5 = 0x0647, A6 = 0x0648;
const char16_t N1 = 0x0661, N2 = 0x0662, N3 = 0x0663;

// Restores the global switch after each test.
class BiDi : public ::testing::Test
{
protected:
    void SetUp() override { m_bWasActive = CGUIBiDiHelper::IsActive(); }
    void TearDown() override { CGUIBiDiHelper::SetActive(m_bWasActive); }

    bool m_bWasActive = false;
};

// Runs the resolver over a copy with room for the terminator; rcch receives its result.
std::u16string Resolve(const std::u16string& kText, int* piProcessed = nullptr)
{
    std::vector<unsigned short> kBuffer(kText.begin(), kText.end());
    kBuffer.push_back(0xBEEF);  // must become the terminator
    const int iProcessed = BidiResolve(kBuffer.data(), static_cast<int>(kText.size()));
    EXPECT_EQ(kBuffer[kText.size() < 1024 ? kText.size() : 1024], 0);
    if (piProcessed != nullptr)
        *piProcessed = iProcessed;
    return std::u16string(kBuffer.begin(), kBuffer.begin() + static_cast<long>(kText.size()));
}

uB_String BiDiString(const std::u16string& k)
{
    return k.empty() ? uB_String() : uB_String(reinterpret_cast<const uB_UTF16*>(k.c_str()), static_cast<uB_UInt>(k.size()));
}

std::vector<int> Levels(const std::u16string& kText)
{
    std::vector<int> kLevels(kText.size() + 1, -7);
    GetEmbeddingLevels(BiDiString(kText), kLevels.data());
    EXPECT_EQ(kLevels.back(), -7) << "wrote past the text";
    kLevels.pop_back();
    return kLevels;
}

std::string Hex(const std::u16string& k)
{
    std::ostringstream kOut;
    for (char16_t c : k)
        kOut << std::hex << static_cast<unsigned>(c) << ' ';
    return kOut.str();
}
}  // namespace

TEST_F(BiDi, DisplayOrder)
{
    struct Case { bool bActive; std::u16string kText; std::u16string kShown; };
    const Case akCases[] = {
        // Left-to-right text stays as it is while the switch is off.
        {false, u"abc 123 def, 4.5%", u"abc 123 def, 4.5%"},
        // With the switch on, words keep their order but trailing blanks go to the front.
        {true, u"ab cd", u"ab cd"},
        {true, u"ab ", u" ab"},
        // Arabic-Indic digits keep their order inside the reversed Arabic run.
        {false, {A1, A2, A3, u' ', N1, N2, N3}, {N1, N2, N3, u' ', A3, A2, A1}},
        // European digits after an Arabic letter count as Arabic numbers.
        {false, {A1, u' ', u'1', u'2'}, {u'1', u'2', u' ', A1}},
        // Mixed runs in a left-to-right paragraph, then the same forced right-to-left.
        {false, {u'a', u'b', u' ', A1, A2, u' ', u'1', u'2'}, {u'a', u'b', u' ', u'1', u'2', u' ', A2, A1}},
        {true, {u'a', u'b', u' ', A1, A2, u' ', u'1', u'2'}, {u'1', u'2', u' ', A2, A1, u' ', u'a', u'b'}},
        // Hebrew is classified as a Latin letter.
        {false, u"\u05D0\u05D1\u05D2", u"\u05D0\u05D1\u05D2"},
        // Parentheses and angle brackets mirror at odd levels; square brackets do not.
        {false, {A1, u'(', A2, u')', u'[', A3, u']'}, {u']', A3, u'[', u'(', A2, u')', A1}},
        {false, {A1, u'<', A2, u'>'}, {u'<', A2, u'>', A1}},
        {false, u"a(b)<c>", u"a(b)<c>"},
        // A European number between terminators and separators after a Latin letter.
        {false, {A1, u' ', u'a', u' ', u'$', u'1', u'0', u'.', u'5'}, {u'a', u' ', u'$', u'1', u'0', u'.', u'5', u' ', A1}},
        // A tab resets the level of the blanks before it, and takes the paragraph level itself.
        {true, u"ab \tcd", u"cd\t ab"},
        {false, {u'b', A1, u' ', u'\t', A2}, {u'b', A1, u' ', u'\t', A2}},
        {false, {u'b', A1, u' ', u'!', A2}, {u'b', A2, u'!', u' ', A1}},
    };
    for (const Case& k : akCases)
    {
        CGUIBiDiHelper::SetActive(k.bActive);
        int iProcessed = -1;
        EXPECT_EQ(Hex(Resolve(k.kText, &iProcessed)), Hex(k.kShown)) << Hex(k.kText) << " active " << k.bActive;
        EXPECT_EQ(iProcessed, static_cast<int>(k.kText.size()));
    }
}

TEST_F(BiDi, OnlyTheFirstParagraphIsReordered)
{
    CGUIBiDiHelper::SetActive(false);
    const std::u16string kParagraphs = {A1, A2, A3, u'\n', A4, A5, A6};
    int iProcessed = 0;
    EXPECT_EQ(Hex(Resolve(kParagraphs, &iProcessed)), Hex({u'\n', A3, A2, A1, A4, A5, A6}));
    EXPECT_EQ(iProcessed, 4);

    // Carriage return and the information separators end a paragraph too.
    for (const char16_t cSeparator : {u'\r', u'\x0C', u'\x1C', u'\x1D', u'\x1E'})
    {
        const std::u16string kText = {A1, A2, cSeparator, A4, A5};
        EXPECT_EQ(Hex(Resolve(kText, &iProcessed)), Hex({cSeparator, A2, A1, A4, A5}));
        EXPECT_EQ(iProcessed, 3);
    }
}

TEST_F(BiDi, LineSeparatorSplitsTheParagraphIntoLines)
{
    CGUIBiDiHelper::SetActive(false);
    int iProcessed = 0;
    const std::u16string kTwoLines = {A1, A2, A3, u'\x15', A4, A5, A6};
    EXPECT_EQ(Hex(Resolve(kTwoLines, &iProcessed)), Hex({u'\x15', A3, A2, A1, A6, A5, A4}));
    EXPECT_EQ(iProcessed, 7);
    // Without the separator the whole paragraph is one line.
    const std::u16string kOneLine = {A1, A2, A3, u'!', A4, A5, A6};
    EXPECT_EQ(Hex(Resolve(kOneLine)), Hex({A6, A5, A4, u'!', A3, A2, A1}));
}

TEST_F(BiDi, ResolvesAtMost1024Units)
{
    CGUIBiDiHelper::SetActive(false);
    std::vector<unsigned short> kBuffer(1501, 0);
    for (int i = 0; i < 1500; ++i)
        kBuffer[static_cast<size_t>(i)] = static_cast<unsigned short>(i < 1100 ? A1 + (i % 3) : u'x');
    const std::vector<unsigned short> kBefore = kBuffer;
    EXPECT_EQ(BidiResolve(kBuffer.data(), 1500), 1024);
    EXPECT_EQ(kBuffer[1024], 0);
    // The first 1024 units are the reversed Arabic run; everything behind the limit is untouched.
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(kBuffer[static_cast<size_t>(i)], kBefore[static_cast<size_t>(1023 - i)]) << i;
    for (int i = 1025; i <= 1500; ++i)
        ASSERT_EQ(kBuffer[static_cast<size_t>(i)], kBefore[static_cast<size_t>(i)]) << i;
}

TEST_F(BiDi, EmptyAndNegativeLengths)
{
    unsigned short aus[2] = {u'a', u'b'};
    EXPECT_EQ(BidiResolve(aus, 0), 0);
    EXPECT_EQ(aus[0], 0);
    aus[0] = u'a';
    EXPECT_EQ(BidiResolve(aus, -5), 0);
    EXPECT_EQ(aus[0], 0);
    EXPECT_EQ(aus[1], u'b');
    EXPECT_EQ(BidiResolve(nullptr, 3), 0);
}

TEST_F(BiDi, EmbeddingLevels)
{
    struct Case { bool bActive; std::u16string kText; std::vector<int> kLevels; };
    const Case akCases[] = {
        {false, {A1, A2, A3}, {1, 1, 1}},
        {false, u"abc", {0, 0, 0}},
        // The switch does not force the paragraph level here.
        {true, u"abc", {0, 0, 0}},
        {false, {u'a', u'b', u' ', A1, A2, u' ', u'1', u'2'}, {0, 0, 0, 1, 1, 1, 2, 2}},
        {false, {A1, u' ', N1, N2}, {1, 1, 2, 2}},
        // Units behind the paragraph separator are not resolved.
        {false, {A1, A2, u'\n', A3, u'a'}, {1, 1, 1, 0, 0}},
        // No whitespace rule here: blanks before a tab keep their resolved level.
        {false, {u'b', A1, u' ', u'\t', A2}, {0, 1, 1, 1, 1}},
    };
    for (const Case& k : akCases)
    {
        CGUIBiDiHelper::SetActive(k.bActive);
        EXPECT_EQ(Levels(k.kText), k.kLevels) << Hex(k.kText);
    }

    // A longer text: exactly 1024 levels are written.
    CGUIBiDiHelper::SetActive(false);
    const std::u16string kLong(1300, A2);
    std::vector<int> kLevels(1300, -7);
    GetEmbeddingLevels(BiDiString(kLong), kLevels.data());
    EXPECT_EQ(std::count(kLevels.begin(), kLevels.begin() + 1024, 1), 1024);
    EXPECT_EQ(std::count(kLevels.begin() + 1024, kLevels.end(), -7), 1300 - 1024);
}

TEST_F(BiDi, EmbeddingDirection)
{
    EXPECT_EQ(EmbeddingDirection(0), C::L);
    EXPECT_EQ(EmbeddingDirection(1), C::R);
    EXPECT_EQ(EmbeddingDirection(2), C::L);
    EXPECT_EQ(EmbeddingDirection(3), C::R);
}

TEST_F(BiDi, IsBiDiNeedsTheSwitchAndARightToLeftUnit)
{
    struct Case { std::u16string kText; bool bBiDi; };
    const Case akCases[] = {
        {u"", false},
        {u"plain text 123", false},
        {u"\u0627", true},
        {u"ab\u05D0", true},
        {u"\u0590", true},
        {u"\u05FE", true},
        {u"\u05FF", false},
        {u"\u06FE", true},
        {u"\u06FF", false},
        {u"\uFE80", true},
        {u"\uFEF3", true},
        {u"\uFEF4", false},
        {u"\u058F", false},
    };
    for (const Case& k : akCases)
    {
        CGUIBiDiHelper::SetActive(true);
        EXPECT_EQ(CGUIBiDiHelper::IsBiDi(BiDiString(k.kText)), k.bBiDi) << Hex(k.kText);
        CGUIBiDiHelper::SetActive(false);
        EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(BiDiString(k.kText))) << Hex(k.kText);
    }
    CGUIBiDiHelper::SetActive(true);
    EXPECT_TRUE(CGUIBiDiHelper::IsActive());
}

namespace
{
// One of each mirrored pair, so that display text can be compared with its source as a multiset.
char16_t Unmirrored(char16_t c) { return c == u')' ? u'(' : (c == u'>' ? u'<' : c); }

// Reordering by rule: from the highest level down to the lowest odd level, reverse every maximal
// sequence at that level or higher.
std::u16string ReferenceReorder(std::u16string kText, const std::vector<int>& kLevels)
{
    const int iHigh = *std::max_element(kLevels.begin(), kLevels.end());
    int iLowOdd = *std::min_element(kLevels.begin(), kLevels.end());
    if (iLowOdd % 2 == 0)
        ++iLowOdd;
    std::vector<size_t> kOrder(kText.size());
    for (size_t i = 0; i < kOrder.size(); ++i)
        kOrder[i] = i;
    for (int iLevel = iHigh; iLevel >= iLowOdd; --iLevel)
    {
        size_t i = 0;
        while (i < kOrder.size())
        {
            if (kLevels[kOrder[i]] < iLevel)
            {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < kOrder.size() && kLevels[kOrder[j]] >= iLevel)
                ++j;
            std::reverse(kOrder.begin() + static_cast<long>(i), kOrder.begin() + static_cast<long>(j));
            i = j;
        }
    }
    std::u16string kShown;
    for (size_t i : kOrder)
        kShown += kText[i];
    return kShown;
}
}  // namespace

TEST_F(BiDi, ReorderingIsAPermutationAndFollowsTheLevels)
{
    // Every class the classification yields, except the paragraph separator.
    const std::u16string kAlphabet = u"abZ09#$+-,.:/ \t_!()<>[\u0080\u0627\u0628\u0644\u0661\u0662\u066A\uFEFB\u05D0|";
    // The same without blanks, separators and mirrored characters: there the display order is
    // exactly the levels' order.
    const std::u16string kPlain = u"abZ09#$+-,.:/![\u0080\u0627\u0628\u0644\u0661\u0662\u066A\uFEFB\u05D0|";
    std::mt19937 kRandom(20240611);
    for (int iRound = 0; iRound < 3000; ++iRound)
    {
        const bool bActive = (iRound % 2) == 1;
        const bool bPlain = (iRound % 4) < 2;
        const std::u16string& kFrom = bPlain ? kPlain : kAlphabet;
        std::u16string kText(1 + kRandom() % 40, u' ');
        for (char16_t& c : kText)
            c = kFrom[kRandom() % kFrom.size()];

        CGUIBiDiHelper::SetActive(bActive);
        const std::u16string kShown = Resolve(kText);
        std::u16string kSortedIn, kSortedOut;
        for (char16_t c : kText)
            kSortedIn += Unmirrored(c);
        for (char16_t c : kShown)
            kSortedOut += Unmirrored(c);
        std::sort(kSortedIn.begin(), kSortedIn.end());
        std::sort(kSortedOut.begin(), kSortedOut.end());
        ASSERT_EQ(kSortedOut, kSortedIn) << Hex(kText);

        if (bPlain && !bActive)
        {
            ASSERT_EQ(Hex(kShown), Hex(ReferenceReorder(kText, Levels(kText)))) << Hex(kText);
        }
    }
}

namespace
{
// A character of each class the resolver knows, varied by position so that reordering shows.
bool CharOfClass(const std::string& kClass, size_t uiPos, char16_t& rc)
{
    static const std::map<std::string, std::u16string> s_kChars = {
        {"L", u"abcdefghijklmnopqrstuvwxyz"},
        {"AL", u"\u0628\u0629\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632\u0633"},
        {"AN", u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u066A"},
        {"EN", u"0123456789"},
        {"ON", u"!\"&'*;=?@\\^`{}~[]"},
        {"ET", u"#$%+-\u0080"},
        {"CS", u",.:"},
        {"ES", u"/"},
        {"WS", u" "},
        {"S", u"\t\x0B\x1F_"},
        {"B", u"\n\r\x0C\x1C\x1D\x1E"},
    };
    const auto it = s_kChars.find(kClass);
    if (it == s_kChars.end())
        return false;
    rc = it->second[uiPos % it->second.size()];
    return true;
}

std::vector<std::string> Tokens(const std::string& kLine)
{
    std::istringstream kIn(kLine);
    std::vector<std::string> kOut;
    std::string k;
    while (kIn >> k)
        kOut.push_back(k);
    return kOut;
}
}  // namespace

// Each row of the conformance file whose classes all occur in the resolver's classification is
// checked in the display order it gives: automatic level with the switch off, right-to-left with
// the switch on, left-to-right only where the text itself gives level 0 (the resolver cannot force
// 0 otherwise).
TEST_F(BiDi, AgreesWithTheConformanceRowsOfItsClasses)
{
    std::ifstream kFile("/usr/share/unicode/BidiTest.txt");
    ASSERT_TRUE(kFile.good()) << "BidiTest.txt of the Debian package unicode-data is missing";
    std::vector<size_t> kReorder;
    std::string kLine;
    long lChecked = 0;
    long lDisagree = 0;
    std::string kFirstDisagreements;
    while (std::getline(kFile, kLine))
    {
        if (kLine.rfind("@Reorder:", 0) == 0)
        {
            kReorder.clear();
            for (const std::string& k : Tokens(kLine.substr(9)))
                kReorder.push_back(std::stoul(k));
            continue;
        }
        if (kLine.empty() || kLine[0] == '#' || kLine[0] == '@')
            continue;
        const size_t uiSemi = kLine.find(';');
        if (uiSemi == std::string::npos)
            continue;
        const std::vector<std::string> kClasses = Tokens(kLine.substr(0, uiSemi));
        const int iBits = std::stoi(kLine.substr(uiSemi + 1), nullptr, 16);
        std::u16string kText;
        bool bKnown = true;
        for (size_t i = 0; i < kClasses.size() && bKnown; ++i)
        {
            char16_t c = 0;
            bKnown = CharOfClass(kClasses[i], i, c);
            kText += c;
        }
        if (!bKnown || kReorder.size() != kText.size())
            continue;
        std::u16string kExpected;
        for (size_t i : kReorder)
            kExpected += kText[i];

        // The level the text gives by itself: the first of L and AL decides.
        bool bTextRtl = false;
        for (const std::string& k : kClasses)
        {
            if (k == "L" || k == "AL")
            {
                bTextRtl = k == "AL";
                break;
            }
        }
        const struct { int iBit; bool bActive; bool bApplies; } akRuns[] = {
            {1, false, true}, {2, false, !bTextRtl}, {4, true, true}};
        for (const auto& kRun : akRuns)
        {
            if ((iBits & kRun.iBit) == 0 || !kRun.bApplies)
                continue;
            CGUIBiDiHelper::SetActive(kRun.bActive);
            ++lChecked;
            if (Resolve(kText) != kExpected)
            {
                ++lDisagree;
                if (lDisagree <= 20)
                    kFirstDisagreements += kLine + " (run " + std::to_string(kRun.iBit) + ")\n";
            }
        }
    }
    EXPECT_GT(lChecked, 30000);
    EXPECT_EQ(lDisagree, 0) << "rows that disagree (first 20):\n" << kFirstDisagreements;
    std::printf("conformance runs checked: %ld, disagreeing: %ld\n", lChecked, lDisagree);
}
