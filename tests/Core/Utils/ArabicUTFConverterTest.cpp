// Tests of ArabicUTFConverter: contextual forms, lam-alef ligatures, transparent marks, the way
// back to logical text, and the tables against Unicode's own data files.
#include "ArabicUTFConverter.h"
#include "GUIBiDiHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Base letters used below.
const char16_t HAMZA = 0x0621, ALEF_MADDA = 0x0622, ALEF_HAMZA = 0x0623, ALEF = 0x0627, BEH = 0x0628,
               DAL = 0x062F, TATWEEL = 0x0640, LAM = 0x0644, YEH = 0x064A;
const char16_t FATHA = 0x064E, SHADDA = 0x0651;

uB_String ArabicString(const std::u16string& k)
{
    return k.empty() ? uB_String() : uB_String(reinterpret_cast<const uB_UTF16*>(k.c_str()), static_cast<uB_UInt>(k.size()));
}

std::u16string ArabicUnits(const uB_String& k)
{
    return std::u16string(reinterpret_cast<const char16_t*>(k.GetInternalUTF16()), k.GetLength());
}

std::string HexUnits(const std::u16string& k)
{
    std::ostringstream kOut;
    for (char16_t c : k)
        kOut << std::hex << static_cast<unsigned>(c) << ' ';
    return kOut.str();
}

// Shapes in logical order; checks that exactly the result and its terminator are written.
std::u16string Shape(const std::u16string& kText, bool& rbConverted, uB_UInt uiLength = 0xFFFFFFFFu)
{
    std::vector<uB_UTF16> kOut(kText.size() + 3, 0xBEEF);
    const uB_UInt uiGiven = uiLength == 0xFFFFFFFFu ? static_cast<uB_UInt>(kText.size()) : uiLength;
    const uB_UInt uiCount = ArabicUTFConverter::ShapeArabic(reinterpret_cast<const uB_UTF16*>(kText.c_str()),
                                                            uiGiven, kOut.data(), rbConverted);
    EXPECT_LE(uiCount, kText.size());
    EXPECT_EQ(kOut[uiCount], 0);
    EXPECT_EQ(kOut[uiCount + 1], 0xBEEF);
    return std::u16string(kOut.begin(), kOut.begin() + uiCount);
}

class Arabic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bWasActive = CGUIBiDiHelper::IsActive();
        CGUIBiDiHelper::SetActive(false);
    }
    void TearDown() override { CGUIBiDiHelper::SetActive(m_bWasActive); }

    bool m_bWasActive = false;
};
}  // namespace

TEST_F(Arabic, ContextualForms)
{
    struct Case { std::u16string kText; std::u16string kShaped; };
    const Case akCases[] = {
        {{BEH}, {0xFE8F}},
        {{BEH, BEH, BEH}, {0xFE91, 0xFE92, 0xFE90}},
        {{YEH, YEH, YEH}, {0xFEF3, 0xFEF4, 0xFEF2}},
        // Alef joins only backwards: a beh after it starts afresh.
        {{BEH, ALEF}, {0xFE91, 0xFE8E}},
        {{ALEF, BEH}, {0xFE8D, 0xFE8F}},
        {{ALEF, BEH, BEH}, {0xFE8D, 0xFE91, 0xFE90}},
        // A letter without a medial form between two joiners takes its final form.
        {{BEH, DAL, BEH}, {0xFE91, 0xFEAA, 0xFE8F}},
        // Hamza joins neither way.
        {{BEH, HAMZA, BEH}, {0xFE8F, 0xFE80, 0xFE8F}},
        // Tatweel joins both ways and stays itself.
        {{BEH, TATWEEL, BEH}, {0xFE91, TATWEEL, 0xFE90}},
        // Marks are skipped when looking for neighbours.
        {{BEH, SHADDA, BEH}, {0xFE91, SHADDA, 0xFE90}},
        {{BEH, SHADDA, FATHA, BEH, SHADDA}, {0xFE91, SHADDA, FATHA, 0xFE90, SHADDA}},
        // Non-Arabic units break joining and pass unchanged.
        {{BEH, u' ', BEH, u'x'}, {0xFE8F, u' ', 0xFE8F, u'x'}},
        // Presentation forms are reshaped by their base letter.
        {{0xFE8F, 0xFE8F}, {0xFE91, 0xFE90}},
        // Lam-alef ligatures: isolated, and final after a joining letter.
        {{LAM, ALEF}, {0xFEFB}},
        {{BEH, LAM, ALEF}, {0xFE91, 0xFEFC}},
        {{LAM, ALEF_MADDA}, {0xFEF5}},
        {{LAM, ALEF_HAMZA, BEH}, {0xFEF7, 0xFE8F}},
        {{LAM, 0x0625}, {0xFEF9}},
        // Only base alefs ligate; lam before another letter shapes as usual.
        {{LAM, 0xFE8D}, {0xFEDF, 0xFE8E}},
        {{LAM, BEH}, {0xFEDF, 0xFE90}},
        // Marks between lam and alef stay; the alef is written once, inside the ligature.
        {{LAM, FATHA, ALEF}, {0xFEFB, FATHA}},
        {{BEH, LAM, SHADDA, FATHA, ALEF, BEH}, {0xFE91, 0xFEFC, SHADDA, FATHA, 0xFE8F}},
        // A ligature in the input is reshaped by its neighbours.
        {{BEH, 0xFEFB}, {0xFE91, 0xFEFC}},
        {{0xFEFC}, {0xFEFB}},
        {{0xFEFB, BEH}, {0xFEFB, 0xFE8F}},
    };
    for (const Case& k : akCases)
    {
        bool bConverted = false;
        EXPECT_EQ(HexUnits(Shape(k.kText, bConverted)), HexUnits(k.kShaped)) << HexUnits(k.kText);
        EXPECT_TRUE(bConverted) << HexUnits(k.kText);
    }
}

TEST_F(Arabic, ShapingStopsAtLengthAndTerminator)
{
    bool bConverted = false;
    // The neighbour behind the given length does not count.
    EXPECT_EQ(HexUnits(Shape({BEH, BEH}, bConverted, 1)), HexUnits({0xFE8F}));
    EXPECT_EQ(HexUnits(Shape({BEH, 0, BEH}, bConverted)), HexUnits({0xFE8F}));
    EXPECT_EQ(HexUnits(Shape({LAM, ALEF}, bConverted, 1)), HexUnits({0xFEDD}));  // lam alone, isolated
    // bConverted is only ever set.
    bConverted = true;
    EXPECT_EQ(HexUnits(Shape(u"abc", bConverted)), HexUnits(u"abc"));
    EXPECT_TRUE(bConverted);
    bConverted = false;
    EXPECT_EQ(HexUnits(Shape(u"abc", bConverted)), HexUnits(u"abc"));
    EXPECT_FALSE(bConverted);
}

TEST_F(Arabic, ConvertArabicShapesAndReorders)
{
    struct Case { bool bActive; std::u16string kText; std::u16string kShown; bool bConverted; };
    const Case akCases[] = {
        {false, {BEH, BEH, BEH}, {0xFE90, 0xFE92, 0xFE91}, true},
        {false, {BEH, LAM, ALEF}, {0xFEFC, 0xFE91}, true},
        {false, {BEH, u' ', u'1', u'2'}, {u'1', u'2', u' ', 0xFE8F}, true},
        // Latin text comes back as it is, not reordered even with the switch on.
        {false, u"plain text", u"plain text", false},
        {true, u"ab ", u"ab ", false},
        {true, {u'a', u'b', u' ', BEH, BEH}, {0xFE90, 0xFE91, u' ', u'a', u'b'}, true},
        {false, u"", u"", false},
    };
    for (const Case& k : akCases)
    {
        CGUIBiDiHelper::SetActive(k.bActive);
        bool bConverted = !k.bConverted;
        EXPECT_EQ(HexUnits(ArabicUnits(ArabicUTFConverter::ConvertArabic(ArabicString(k.kText), bConverted))), HexUnits(k.kShown)) << HexUnits(k.kText);
        EXPECT_EQ(bConverted, k.bConverted) << HexUnits(k.kText);
    }
}

TEST_F(Arabic, ConvertArabicKeepsTextBeyondTheResolverLimit)
{
    // Two behs and 1498 Latin letters: the first 1024 units are reordered, the rest is kept.
    std::u16string kText = {BEH, BEH};
    kText += std::u16string(1498, u'x');
    bool bConverted = false;
    const std::u16string kShown = ArabicUnits(ArabicUTFConverter::ConvertArabic(ArabicString(kText), bConverted));
    EXPECT_TRUE(bConverted);
    ASSERT_EQ(kShown.size(), 1500u);
    EXPECT_EQ(kShown.substr(0, 1022), std::u16string(1022, u'x'));
    EXPECT_EQ(kShown[1022], 0xFE90);
    EXPECT_EQ(kShown[1023], 0xFE91);
    EXPECT_EQ(kShown.substr(1024), std::u16string(476, u'x'));
}

TEST_F(Arabic, BackToLogicalText)
{
    struct Case { std::u16string kShown; bool bGlobal; std::u16string kLogical; };
    const Case akCases[] = {
        {{0xFEFB}, true, {LAM, ALEF}},
        {{0xFEFC, 0xFE91}, true, {BEH, LAM, ALEF}},
        {{0xFEF6}, true, {LAM, ALEF_MADDA}},
        // Without base codes the pair keeps display forms: lam initial for the isolated ligature,
        // medial for the final one, alef final in both.
        {{0xFEFB}, false, {0xFEDF, 0xFE8E}},
        {{0xFEFC}, false, {0xFEE0, 0xFE8E}},
        {{0xFE90, 0xFE92, 0xFE91}, true, {BEH, BEH, BEH}},
        {{0xFE90, 0xFE92, 0xFE91}, false, {0xFE91, 0xFE92, 0xFE90}},
        {u"abc", true, u"abc"},
        {u"", true, u""},
    };
    for (const Case& k : akCases)
    {
        EXPECT_EQ(HexUnits(ArabicUnits(ArabicUTFConverter::GetInternTextData(ArabicString(k.kShown), k.bGlobal))), HexUnits(k.kLogical))
            << HexUnits(k.kShown) << " global " << k.bGlobal;
    }
}

TEST_F(Arabic, ExpansionOfLigatures)
{
    std::vector<uB_UTF16> kOut(8, 0xBEEF);
    const std::u16string kIn = {u'a', 0xFEF8, 0xFE91};
    const uB_UInt uiCount = ArabicUTFConverter::GetTextContextualForm(reinterpret_cast<const uB_UTF16*>(kIn.c_str()),
                                                                     3, kOut.data(), true);
    ASSERT_EQ(uiCount, 4u);
    EXPECT_EQ(HexUnits(std::u16string(kOut.begin(), kOut.begin() + 4)), HexUnits({u'a', ALEF_HAMZA, LAM, BEH}));
    EXPECT_EQ(kOut[4], 0);
    EXPECT_EQ(kOut[5], 0xBEEF);

    uB_UInt uiLength = 0;
    const uB_String kText = ArabicString({BEH, 0xFEFB, u'z'});
    EXPECT_EQ(ArabicUTFConverter::GetTextInUTF16(kText, uiLength), kText.GetInternalUTF16());
    EXPECT_EQ(uiLength, 4u);
    ArabicUTFConverter::GetTextInUTF16(ArabicString({0xFEF5, 0xFEFC}), uiLength);
    EXPECT_EQ(uiLength, 4u);
    ArabicUTFConverter::GetTextInUTF16(uB_String(), uiLength);
    EXPECT_EQ(uiLength, 0u);
}

TEST_F(Arabic, Lookups)
{
    EXPECT_EQ(ArabicUTFConverter::GetCode(0xFE91), BEH);
    EXPECT_EQ(ArabicUTFConverter::GetCode(BEH), BEH);
    EXPECT_EQ(ArabicUTFConverter::GetCode(0xFEFB), 0);
    EXPECT_EQ(ArabicUTFConverter::GetCode(0x063B), 0);
    // 0 marks missing forms in the table; it must never match one.
    EXPECT_FALSE(ArabicUTFConverter::CharacterMapContains(0));
    EXPECT_FALSE(ArabicUTFConverter::IsArabicChar(0));
    EXPECT_FALSE(ArabicUTFConverter::CombiCharacterMapContains(0));
    EXPECT_EQ(ArabicUTFConverter::GetCode(0), 0);
    EXPECT_TRUE(ArabicUTFConverter::IsArabicChar(TATWEEL));
    EXPECT_FALSE(ArabicUTFConverter::IsArabicChar(0x0660));

    const CharRep_t kBeh = ArabicUTFConverter::GetCharRep(0xFE92);
    EXPECT_EQ(kBeh.code, BEH);
    EXPECT_EQ(kBeh.mInitial, 0xFE91);
    const CharRep_t kNone = ArabicUTFConverter::GetCharRep(u'a');
    EXPECT_EQ(kNone.code | kNone.mIsolated | kNone.mInitial | kNone.mMedial | kNone.mFinal, 0);

    const uB_UTF16* pwcPair = ArabicUTFConverter::GetCombCode(0xFEFC);
    ASSERT_NE(pwcPair, nullptr);
    EXPECT_EQ(pwcPair[0], LAM);
    EXPECT_EQ(pwcPair[1], ALEF);
    EXPECT_EQ(ArabicUTFConverter::GetCombCode(LAM), nullptr);
    EXPECT_EQ(ArabicUTFConverter::GetcombCharRep(0xFEF7).mFinal, 0xFEF8);
    EXPECT_EQ(ArabicUTFConverter::GetcombCharRep(BEH).mIsolated, 0);
    // Lam and alef are compared by base letter here.
    EXPECT_EQ(ArabicUTFConverter::GetCombCharRep(0xFEDF, 0xFE8E).mIsolated, 0xFEFB);
    EXPECT_EQ(ArabicUTFConverter::GetCombCharRep(BEH, ALEF).mIsolated, 0);

    const std::set<char16_t> kMarks = {0x0610, 0x0612, 0x0615, 0x064B, 0x0651, 0x0658, 0x0670, 0x06D6,
                                       0x06DC, 0x06DF, 0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06ED};
    for (char16_t c : kMarks)
        EXPECT_TRUE(ArabicUTFConverter::IsTransparent(c)) << std::hex << c;
    for (char16_t c : {0x0611, 0x0616, 0x064A, 0x0659, 0x06DD, 0x06E5, 0x06E9, 0x06EE, 0x0000})
        EXPECT_FALSE(ArabicUTFConverter::IsTransparent(c)) << std::hex << c;
}

// Shaping then going back with base codes gives the logical text again, for texts of letters,
// marks (not right after a lam), blanks and Arabic-Indic digits.
TEST_F(Arabic, RoundTripThroughDisplayText)
{
    std::u16string kLetters;
    for (char16_t c = 0x0621; c <= 0x063A; ++c)
        kLetters += c;
    for (char16_t c = 0x0640; c <= 0x064A; ++c)
        kLetters += c;
    const std::u16string kOthers = {SHADDA, FATHA, 0x0670, u' ', 0x0661, 0x0662};
    std::mt19937 kRandom(7);
    for (int iRound = 0; iRound < 2000; ++iRound)
    {
        std::u16string kText;
        const size_t uiLength = 1 + kRandom() % 30;
        while (kText.size() < uiLength)
        {
            const bool bLetter = kRandom() % 3 != 0 || kText.empty() || kText.back() == LAM;
            kText += bLetter ? kLetters[kRandom() % kLetters.size()] : kOthers[kRandom() % kOthers.size()];
        }
        bool bConverted = false;
        const std::u16string kShown = ArabicUnits(ArabicUTFConverter::ConvertArabic(ArabicString(kText), bConverted));
        ASSERT_TRUE(bConverted);
        // Every letter but tatweel is drawn as a presentation form.
        for (char16_t c : kShown)
            ASSERT_FALSE(c >= 0x0621 && c <= 0x064A && c != TATWEEL) << HexUnits(kText);
        ASSERT_EQ(HexUnits(ArabicUnits(ArabicUTFConverter::GetInternTextData(ArabicString(kShown), true))), HexUnits(kText));
    }
}

namespace
{
std::vector<std::string> Fields(const std::string& kLine)
{
    std::vector<std::string> kOut;
    std::string kField;
    std::istringstream kIn(kLine);
    while (std::getline(kIn, kField, ';'))
        kOut.push_back(kField);
    return kOut;
}

bool InLetterRange(unsigned c) { return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0640 && c <= 0x064A); }
}  // namespace

// The letter and ligature tables against the presentation forms that UnicodeData.txt decomposes
// to the letters, and the joining behaviour against the joining types of ArabicShaping.txt.
TEST_F(Arabic, TablesAgreeWithUnicodeData)
{
    std::ifstream kData("/usr/share/unicode/UnicodeData.txt");
    ASSERT_TRUE(kData.good()) << "UnicodeData.txt of the Debian package unicode-data is missing";
    std::map<unsigned, std::map<std::string, unsigned>> kForms;  // letter -> form tag -> code
    std::set<unsigned> kMarks;
    int iLigatures = 0;
    std::string kLine;
    while (std::getline(kData, kLine))
    {
        const std::vector<std::string> kF = Fields(kLine);
        if (kF.size() < 6)
            continue;
        const unsigned uiCode = static_cast<unsigned>(std::stoul(kF[0], nullptr, 16));
        if (kF[2] == "Mn")
            kMarks.insert(uiCode);
        if (uiCode < 0xFE80 || uiCode > 0xFEFC)
            continue;
        std::istringstream kDecomposition(kF[5]);
        std::string kTag, kFirst, kSecond;
        kDecomposition >> kTag >> kFirst >> kSecond;
        const unsigned uiFirst = static_cast<unsigned>(std::stoul(kFirst, nullptr, 16));
        const char16_t wc = static_cast<char16_t>(uiCode);
        if (kSecond.empty())
        {
            kForms[uiFirst][kTag] = uiCode;
            EXPECT_EQ(ArabicUTFConverter::GetCode(wc), uiFirst) << std::hex << uiCode;
            continue;
        }
        // Lam with an alef.
        ++iLigatures;
        const unsigned uiSecond = static_cast<unsigned>(std::stoul(kSecond, nullptr, 16));
        const CombCharRep_t kRow = ArabicUTFConverter::GetcombCharRep(wc);
        EXPECT_EQ(kRow.code[0], uiFirst);
        EXPECT_EQ(kRow.code[1], uiSecond);
        EXPECT_EQ(kTag == "<isolated>" ? kRow.mIsolated : kRow.mFinal, uiCode) << std::hex << uiCode;
        EXPECT_EQ(kTag == "<isolated>" ? ArabicUTFConverter::GetCombCharRep(LAM, static_cast<char16_t>(uiSecond)).mIsolated
                                       : ArabicUTFConverter::GetCombCharRep(LAM, static_cast<char16_t>(uiSecond)).mFinal,
                  uiCode);
    }
    EXPECT_EQ(iLigatures, 8);

    int iLetters = 0;
    for (unsigned c = 0x0600; c <= 0x06FF; ++c)
    {
        const CharRep_t kRep = ArabicUTFConverter::GetCharRep(static_cast<char16_t>(c));
        if (!InLetterRange(c))
        {
            EXPECT_EQ(kRep.code, 0) << std::hex << c;
            continue;
        }
        ++iLetters;
        std::map<std::string, unsigned>& kOf = kForms[c];
        EXPECT_EQ(kRep.code, c);
        EXPECT_EQ(kRep.mIsolated, c == TATWEEL ? TATWEEL : kOf["<isolated>"]) << std::hex << c;
        EXPECT_EQ(kRep.mInitial, kOf["<initial>"]) << std::hex << c;
        EXPECT_EQ(kRep.mMedial, kOf["<medial>"]) << std::hex << c;
        EXPECT_EQ(kRep.mFinal, kOf["<final>"]) << std::hex << c;
    }
    EXPECT_EQ(iLetters, 37);

    for (unsigned c = 0x0600; c <= 0x06FF; ++c)
    {
        if (ArabicUTFConverter::IsTransparent(static_cast<char16_t>(c)))
        {
            EXPECT_EQ(kMarks.count(c), 1u) << std::hex << c << " is not a nonspacing mark";
        }
    }

    // Joining types: D joins both ways, R only to the letter before, ArabicUnits not at all, C (tatweel)
    // both ways. Shaping a letter between two behs shows how it joins.
    std::ifstream kShaping("/usr/share/unicode/ArabicShaping.txt");
    ASSERT_TRUE(kShaping.good());
    int iTyped = 0;
    while (std::getline(kShaping, kLine))
    {
        const std::vector<std::string> kF = Fields(kLine);
        if (kLine.empty() || kLine[0] == '#' || kF.size() < 3)
            continue;
        const unsigned c = static_cast<unsigned>(std::stoul(kF[0], nullptr, 16));
        if (!InLetterRange(c))
            continue;
        ++iTyped;
        std::string kType = kF[2].substr(kF[2].find_first_not_of(' '), 1);
        // Alef maksura is dual-joining today, but Presentation Forms-B, which the shaping draws
        // with, has only its isolated and final forms: it shapes like a right-joining letter.
        if (c == 0x0649 && kType == "D")
            kType = "R";
        bool bConverted = false;
        const std::u16string kShaped = Shape({BEH, static_cast<char16_t>(c), BEH}, bConverted);
        ASSERT_EQ(kShaped.size(), 3u);
        const bool bJoinsBefore = kShaped[0] == 0xFE91;
        const bool bJoinsAfter = kShaped[2] == 0xFE90;
        EXPECT_EQ(bJoinsBefore, kType != "U") << std::hex << c << " type " << kType;
        EXPECT_EQ(bJoinsAfter, kType == "D" || kType == "C") << std::hex << c << " type " << kType;
    }
    EXPECT_EQ(iTyped, 37);
}
