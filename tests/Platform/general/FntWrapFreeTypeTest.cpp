// Tests of the FreeType font back end: creation and its failures, shared faces, metrics, measuring, drawing, rotation, fake styles and bad font files.
#include "ArabicUTFConverter.h"
#include "FreeTypeTestSupport.h"
#include "GUIException.h"
#include "TrueTypeWriter.h"
#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sys/stat.h>

namespace
{
typedef CFntWrapFreeType F;

// Reads what the wrapper keeps class-wide about the current font.
class CFreeTypeProbe : public CFntWrapFreeType
{
public:
    static uB_UInt CharmapIndex() { return ms_uiIndexOfUnicodeCharmap; }
    static uB_Bool Loaded() { return ms_bCurFontLoaded; }

private:
    CFreeTypeProbe();
};

class FntWrapFreeTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIResourceManager::DeleteInstance();
        ASSERT_TRUE(F::CreateInstance(0x100000, 10, 10));
        m_pkFont = static_cast<F*>(&CGUIComponentManager::GetInstance().GetFntWrap());
    }
    void TearDown() override
    {
        CFntWrap::DeleteInstance();
        CFreeTypeEnv::SetFakeBoldAndItalic(false);
        CFreeTypeEnv::SetDisableKerning(false);
        CGUIResourceManager::DeleteInstance();
    }

    // Width and height of a text in the current font.
    std::pair<float, float> Size(const uB_String& kText)
    {
        uB_Value vWidth = -1.0f;
        uB_Value vHeight = -1.0f;
        m_pkFont->RequiredSpace(&kText, vWidth, vHeight);
        return std::make_pair(vWidth, vHeight);
    }
    float Width(const char* pcText) { return Size(uB_String(pcText)).first; }

    std::vector<GlyphBlit_t> Draw(const uB_String& kText, float vX = 100.0f, float vY = 200.0f)
    {
        m_kGfx.m_akGlyphs.clear();
        m_pkFont->Text(vX, vY, &kText);
        return m_kGfx.m_akGlyphs;
    }

    CTraceCapture m_kTrace;
    CGlyphRecordingGfxWrap m_kGfx;
    F* m_pkFont = nullptr;
};
}  // namespace

TEST(FntWrapFreeTypeCreation, RegistersOnceAndKeepsFreeTypeMemoryInTheCountingAllocator)
{
    CTraceCounter kTrace;
    kTrace.Watch("DEBUG: CFntWrapFreeType:Init OK!\n");
    kTrace.Watch("DEBUG: CFntWrapFreeType::~CFntWrapFreeType\n");
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager::DeleteInstance();
    CGlyphRecordingGfxWrap kGfx;
    ASSERT_FALSE(rkManager.HasFntWrap());
    const uB_String kText("The quick brown fox jumps over the lazy dog");
    // A first round makes what the fonts reach on first use (resource file handler, file
    // system, trace, the registered font) before counting. Fonts can be registered only while
    // a font wrapper gives the resource manager its slots.
    ASSERT_TRUE(F::CreateInstance(0x100000, 10, 10));
    RegisterFont(1, cpcDejaVuSans, 16);
    rkManager.GetFntWrap().SetFont(static_cast<FontResource_t>(1));
    rkManager.GetFntWrap().Text(0, 0, &kText);
    CFntWrap::DeleteInstance();
    std::vector<GlyphBlit_t>().swap(kGfx.m_akGlyphs);
    kTrace.Clear();
    const size_t tUsed = uB_GetUsedMemory();
    const size_t tBlocks = uB_GetNumAllocs();

    ASSERT_TRUE(F::CreateInstance(0x100000, 10, 10));
    EXPECT_EQ(kTrace.Count("DEBUG: CFntWrapFreeType:Init OK!\n"), 1u);
    CFntWrap& rkFont = rkManager.GetFntWrap();
    EXPECT_NE(dynamic_cast<F*>(&rkFont), nullptr);
    EXPECT_GT(uB_GetNumAllocs(), tBlocks + 10) << "library, modules and caches come from uB_Malloc";
    EXPECT_FALSE(F::CreateInstance(0x100000, 10, 10)) << "a font wrapper is registered already";
    EXPECT_EQ(&rkManager.GetFntWrap(), &rkFont);

    rkFont.SetFont(static_cast<FontResource_t>(1));
    const size_t tBeforeText = uB_GetUsedMemory();
    rkFont.Text(0, 0, &kText);
    EXPECT_GT(uB_GetUsedMemory(), tBeforeText) << "face, size and glyphs are cached in counted memory";
    EXPECT_EQ(kGfx.m_akGlyphs.size(), 35u);
    std::vector<GlyphBlit_t>().swap(kGfx.m_akGlyphs);  // the recording's own blocks

    CFntWrap::DeleteInstance();
    EXPECT_FALSE(rkManager.HasFntWrap());
    EXPECT_EQ(kTrace.Count("DEBUG: CFntWrapFreeType::~CFntWrapFreeType\n"), 1u);
    EXPECT_EQ(uB_GetUsedMemory(), tUsed) << "everything FreeType held is given back";
    EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
    CGUIResourceManager::DeleteInstance();
}

// Every allocation FreeType makes during construction is made to fail in turn: each failure
// names its step, throws, registers nothing and leaks nothing.
TEST(FntWrapFreeTypeCreation, EachConstructionFailureIsLoggedAndThrown)
{
    const std::vector<std::string> akMessages = {
        "CFntWrapFreeType::CFntWrapFreeType: Error while initialization!\n",
        "CFntWrapFreeType::CFntWrapFreeType: Error while initialization of cache manager!\n",
        "CFntWrapFreeType::CFntWrapFreeType: Error while initialization of charmap cache!\n",
        "CFntWrapFreeType::CFntWrapFreeType: Error while initialization of image cache!\n",
        "CFntWrapFreeType::CFntWrapFreeType: Error while initialization of small bitmap cache!\n"};
    CTraceCounter kTrace;
    for (const std::string& k : akMessages)
        kTrace.Watch("ERROR: " + k);
    kTrace.Watch("FntWrapFreeType.cpp(");
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // One failure first, so that what the trace makes on its first error is there before counting.
    CFreeTypeEnv::SetAllocationLimit(0);
    EXPECT_THROW(F::CreateInstance(0x100000, 10, 10), CGUIException);
    CFreeTypeEnv::SetAllocationLimit(0xFFFFFFFFu);
    std::set<std::string> kSeen;
    uB_UInt uiLimit = 0;
    for (; uiLimit < 2000; ++uiLimit)
    {
        const size_t tUsed = uB_GetUsedMemory();
        kTrace.Clear();
        CFreeTypeEnv::SetAllocationLimit(uiLimit);
        bool bThrown = false;
        try
        {
            F::CreateInstance(0x100000, 10, 10);
        }
        catch (const CGUIException&)
        {
            bThrown = true;
        }
        CFreeTypeEnv::SetAllocationLimit(0xFFFFFFFFu);
        if (!bThrown)
            break;
        const size_t tUsedAfter = uB_GetUsedMemory();
        SCOPED_TRACE(uiLimit);
        EXPECT_FALSE(rkManager.HasFntWrap());
        EXPECT_EQ(tUsedAfter, tUsed) << "nothing of a failed construction is kept";
        size_t tLines = 0;
        for (const std::string& k : akMessages)
            if (kTrace.Count("ERROR: " + k) == 1u)
            {
                kSeen.insert(k);
                ++tLines;
            }
        EXPECT_EQ(tLines, 1u);
        EXPECT_EQ(kTrace.Count("FntWrapFreeType.cpp("), 1u) << "with source position";
    }
    EXPECT_LT(uiLimit, 2000u);
    EXPECT_TRUE(rkManager.HasFntWrap());
    CFntWrap::DeleteInstance();
    EXPECT_EQ(kSeen.size(), akMessages.size());
}

TEST_F(FntWrapFreeTypeTest, FontsOfOneFileAndStyleShareOneFace)
{
    std::vector<uB_UByte> aubFont = ReadWholeFile(cpcDejaVuSans);
    ASSERT_TRUE(Files().AddMemoryResource(uB_String("ft/copy.ttf"), static_cast<uB_UInt>(aubFont.size()),
                                          aubFont.data()));
    RegisterFont(1, cpcDejaVuSans, 16);
    RegisterFont(2, cpcDejaVuSans, 32);
    RegisterFont(3, cpcDejaVuSans, 16, CFntWrap::FNT_BOLD);
    RegisterFont(4, "ft/copy.ttf", 16);
    RegisterFont(5, cpcDejaVuSans, 24);
    RegisterFont(6, cpcDejaVuSans, 20, CFntWrap::FNT_BOLD);
    for (int iID = 1; iID <= 6; ++iID)
        m_pkFont->LoadFont(static_cast<FontResource_t>(iID));
    // A bold font passes over the normal fonts of its file to the bold face.
    const int aiExpected[] = {1, 1, 3, 4, 1, 3};
    for (int iID = 1; iID <= 6; ++iID)
        EXPECT_EQ(m_pkFont->GetReferencedFontID(static_cast<FontResource_t>(iID)), aiExpected[iID - 1]) << iID;

    // Sizes differ, the face does not: the file is opened once for fonts 1, 2 and 5.
    const uB_String kText("Shared");
    std::vector<float> avWidths;
    for (int iID : {1, 2, 5, 3, 4})
    {
        m_pkFont->SetFont(static_cast<FontResource_t>(iID));
        avWidths.push_back(Size(kText).first);
    }
    EXPECT_LT(avWidths[0], avWidths[2]);
    EXPECT_LT(avWidths[2], avWidths[1]);
    EXPECT_EQ(avWidths[0], avWidths[4]) << "the same file from memory measures the same";
    EXPECT_EQ(m_kTrace.Count("Opening File '" + std::string(cpcDejaVuSans) + "'"), 2u) << "normal and bold face";
    EXPECT_EQ(m_kTrace.Count("Opening File 'ft/copy.ttf'"), 1u);

    // Unloading the owner releases the fonts that used its face; they resolve again when set.
    m_pkFont->UnloadFont(static_cast<FontResource_t>(1));
    for (int iID : {1, 2, 5})
        EXPECT_EQ(m_pkFont->GetReferencedFontID(static_cast<FontResource_t>(iID)), DUMMY_FONT) << iID;
    EXPECT_EQ(m_pkFont->GetReferencedFontID(static_cast<FontResource_t>(3)), 3);
    m_pkFont->SetFont(static_cast<FontResource_t>(2));
    EXPECT_EQ(m_pkFont->GetReferencedFontID(static_cast<FontResource_t>(2)), 2) << "the first used becomes the owner";
    EXPECT_EQ(Size(kText).first, avWidths[1]);
    Files().RemoveMemoryResource(uB_String("ft/copy.ttf"));
}

TEST_F(FntWrapFreeTypeTest, FontIDsAndTableLimits)
{
    const std::string kInvalid = "ERROR: CFntWrapFreeType::GetReferencedFontID: The font id ";
    EXPECT_EQ(m_pkFont->GetReferencedFontID(static_cast<FontResource_t>(-3)), DUMMY_FONT);
    EXPECT_EQ(m_pkFont->GetReferencedFontID(static_cast<FontResource_t>(10)), DUMMY_FONT);
    EXPECT_EQ(m_kTrace.Count(kInvalid + "-3 is invalid. Returning DUMMY_FONT. \n"), 1u);
    EXPECT_EQ(m_kTrace.Count(kInvalid + "10 is invalid. Returning DUMMY_FONT. \n"), 1u);

    // A font that was never registered cannot be resolved; setting it is allowed but loads nothing.
    m_pkFont->SetFont(static_cast<FontResource_t>(7));
    EXPECT_EQ(m_kTrace.Count("ERROR: CFntWrapFreeType::FindFontIDWithSameFont: The font for ID 7 was not registered. \n"),
              1u);
    EXPECT_EQ(m_kTrace.Count("WARNING: CFntWrapFreeType::SetFont: font 7 not loaded.\n"), 1u);
    EXPECT_EQ(Size(uB_String("abc")), std::make_pair(0.0f, 0.0f));
    EXPECT_THROW(m_pkFont->SetFont(static_cast<FontResource_t>(10)), CGUIException);

    // The table only grows, keeping what it holds.
    RegisterFont(1, cpcDejaVuSans, 16);
    m_pkFont->LoadFont(static_cast<FontResource_t>(1));
    EXPECT_FALSE(m_pkFont->SetNOFFonts(cuiNOFFontResources));
    EXPECT_FALSE(m_pkFont->SetNOFFonts(3));
    EXPECT_EQ(m_pkFont->GetNOFFonts(), cuiNOFFontResources);
    EXPECT_TRUE(m_pkFont->SetNOFFonts(cuiNOFFontResources + 5));
    EXPECT_EQ(m_pkFont->GetNOFFonts(), cuiNOFFontResources + 5);
    EXPECT_EQ(m_kTrace.Count("DEBUG: CFntWrapFreeType::SetNOFFonts:Resizing m_aReferencedFontIDs to 17\n"), 1u);
    EXPECT_EQ(m_pkFont->GetReferencedFontID(static_cast<FontResource_t>(1)), 1);
    // The resource manager's table has not grown with it: a dynamic font grows both by ten more.
    RegisterFont(12, cpcDejaVuSans, 20);
    EXPECT_TRUE(Resources().GetFontPath(static_cast<FontResource_t>(12)).IsEmpty());
    const FontResource_t eNew =
        Resources().RegisterDynamicFont(uB_String(cpcDejaVuSans), 20, CFntWrap::FNT_NORMAL, false);
    EXPECT_EQ(eNew, 15);
    EXPECT_EQ(m_pkFont->GetNOFFonts(), cuiNOFFontResources + 15);
    m_pkFont->SetFont(eNew);
    EXPECT_EQ(m_pkFont->GetReferencedFontID(eNew), 1) << "a new entry shares too";
    EXPECT_GT(Size(uB_String("abc")).first, 0.0f);
}

// DejaVu Sans: 2048 units per em, ascender 1901, descender -483. At 16 px the scale is 1/128 of
// a unit in 26.6: ascender 950.5 -> 951 (14.86 px, up to 15), descender -241.5 -> -242 (-3.78 px,
// up to -3), em 1024 (16 px), internal leading 15 + 3 - 16 = 2. At 32 px one unit is one 26.6
// step: ascender 1901 (29.7 -> 30), descender -483 (-7.55 -> -7), em 32, leading 30 + 7 - 32 = 5.
TEST_F(FntWrapFreeTypeTest, MetricsAreRoundedUpFrom26Dot6)
{
    RegisterFont(1, cpcDejaVuSans, 16);
    RegisterFont(2, cpcDejaVuSans, 32);
    const struct
    {
        int iID;
        int iAscender, iDescender, iLeading;
    } akCases[] = {{1, 15, -3, 2}, {2, 30, -7, 5}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.iID);
        m_pkFont->SetFont(static_cast<FontResource_t>(c.iID));
        EXPECT_EQ(m_pkFont->GetAscender(), c.iAscender);
        EXPECT_EQ(m_pkFont->GetDescender(), c.iDescender);
        EXPECT_EQ(m_pkFont->GetInternalLeading(), c.iLeading);
        EXPECT_EQ(Size(uB_String("x")).second, static_cast<float>(c.iAscender - c.iDescender));
    }
    // Switching to no font keeps the metrics but measures nothing.
    m_pkFont->SetFont(DUMMY_FONT);
    EXPECT_EQ(Size(uB_String("x")), std::make_pair(0.0f, 0.0f));
}

TEST_F(FntWrapFreeTypeTest, RequiredSpaceSpacingAndKerning)
{
    RegisterFont(1, cpcDejaVuSans, 32);
    EXPECT_EQ(Size(uB_String("abc")), std::make_pair(0.0f, 0.0f)) << "no font set";
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    EXPECT_EQ(Size(uB_String("")), std::make_pair(0.0f, 0.0f));
    uB_Value vW = -1.0f;
    uB_Value vH = -1.0f;
    m_pkFont->RequiredSpace(nullptr, vW, vH);
    EXPECT_EQ(std::make_pair(vW, vH), std::make_pair(0.0f, 0.0f));

    // "i", "l" and "t" form no kerning pair: the width is the sum of the advances.
    const float vI = Width("i");
    const float vL = Width("l");
    const float vT = Width("t");
    EXPECT_GT(vI, 0.0f);
    EXPECT_EQ(Width("ilt"), vI + vL + vT);
    m_pkFont->SetFontSpacing(2.0f);
    EXPECT_EQ(Width("ilt"), vI + vL + vT + 6.0f) << "spacing after each character, the last included";

    // A width limit stops the walk at the first character that goes beyond it; that character
    // is not counted, but its advance is in the width.
    const uB_String kIlt("ilt");
    uB_Value vWidth = 0.0f;
    uB_Value vHeight = 0.0f;
    uB_UInt uiCount = 0;
    m_pkFont->RenderTextInternal(&kIlt, CFntWrap::GET_REQUIRED_SPACE, 0, 0, vWidth, vHeight, vI + 2 + vL + 1, uiCount);
    EXPECT_EQ(uiCount, 2u) << "i and l fit with their spacing, t does not";
    EXPECT_EQ(vWidth, vI + 2 + vL + 2 + vT);
    m_pkFont->RenderTextInternal(&kIlt, CFntWrap::GET_REQUIRED_SPACE, 0, 0, vWidth, vHeight, 1e9f, uiCount);
    EXPECT_EQ(uiCount, 3u);
    m_pkFont->SetFontSpacing(0.0f);

    // Spaces measure from the cached advance as from the glyph.
    const float vSpace = Width(" ");
    EXPECT_GT(vSpace, 0.0f);
    EXPECT_EQ(Width("i i"), 2 * vI + vSpace);
    EXPECT_EQ(Width("i  i"), 2 * vI + 2 * vSpace);

    // "AV" and "To" are kerned pairs of the face: closer together unless kerning is off.
    const float vA = Width("A");
    const float vV = Width("V");
    EXPECT_LT(Width("AV"), vA + vV);
    EXPECT_LT(Width("To"), Width("T") + Width("o"));
    CFreeTypeEnv::SetDisableKerning(true);
    EXPECT_EQ(Width("AV"), vA + vV);
    EXPECT_EQ(Width("To"), Width("T") + Width("o"));
}

TEST_F(FntWrapFreeTypeTest, FittingNumCharsMeasuresWithTheFont)
{
    RegisterFont(1, cpcDejaVuSansMono, 16);
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    const float vChar = Width("a");
    ASSERT_GT(vChar, 0.0f);
    EXPECT_EQ(Width("aaaaaaaaaa"), 10 * vChar) << "monospaced";
    const uB_String kText("aaaaaaaaaa");
    const struct
    {
        float vMax;
        bool bStartAtEnd;
        uB_UInt uiExpected;
    } akCases[] = {{3.5f, false, 3}, {3.5f, true, 7}, {10.0f, false, 10}, {10.0f, true, 0}, {0.5f, false, 0},
                   {0.5f, true, 10}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.vMax);
        uB_UInt uiNum = 99;
        m_pkFont->FittingNumChars(&kText, c.vMax * vChar, uiNum, c.bStartAtEnd);
        EXPECT_EQ(uiNum, c.uiExpected);
    }
}

// Against counting by hand: every prefix and every tail measured on its own, for every width limit
// from nothing to the whole text, so that each boundary between two counts is met.
TEST_F(FntWrapFreeTypeTest, FittingNumCharsFindsTheMostCharactersThatFit)
{
    RegisterFont(1, cpcDejaVuSans, 16);
    RegisterFont(2, cpcDejaVuSansMono, 16);
    RegisterFont(3, cpcDejaVuSans, 32);
    const struct
    {
        int iFont;
        float vSpacing;
        std::u16string kText;
    } akCases[] = {
        {1, 0.0f, u"The quick brown fox jumps over the lazy dog."},
        {2, 0.0f, u"0123456789"},
        // Glyphs from a thin "i" to a wide "W" and an em dash, accents, kerned pairs.
        {1, 0.0f, u"iWl.mM|W\u2014\u00C4ij WAVE To\u00DF\u00E9 ,,Wi"},
        {3, 1.5f, u"AVATAR iiii MMMM Tj"},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(ToStdString(U16(c.kText)));
        m_pkFont->SetFont(static_cast<FontResource_t>(c.iFont));
        m_pkFont->SetFontSpacing(c.vSpacing);
        const size_t n = c.kText.size();
        std::vector<float> avPrefix(n + 1);
        std::vector<float> avTail(n + 1);
        for (size_t k = 0; k <= n; ++k)
        {
            avPrefix[k] = Size(U16(c.kText.substr(0, k))).first;
            avTail[k] = Size(U16(c.kText.substr(k))).first;
        }
        for (size_t k = 1; k <= n; ++k)
        {
            ASSERT_LT(avPrefix[k - 1], avPrefix[k]) << "every character widens the text";
            ASSERT_GT(avTail[k - 1], avTail[k]);
        }
        const uB_String kText = U16(c.kText);
        for (int iMax = 0; iMax <= static_cast<int>(avPrefix[n]); ++iMax)
        {
            SCOPED_TRACE(iMax);
            const float vMax = static_cast<float>(iMax);
            size_t tLeading = 0;
            while (tLeading < n && avPrefix[tLeading + 1] <= vMax)
                ++tLeading;
            size_t tTailStart = n;
            while (tTailStart > 0 && avTail[tTailStart - 1] <= vMax)
                --tTailStart;
            uB_UInt uiLeading = 12345;
            uB_UInt uiTailStart = 12345;
            m_pkFont->FittingNumChars(&kText, vMax, uiLeading, false);
            m_pkFont->FittingNumChars(&kText, vMax, uiTailStart, true);
            ASSERT_EQ(uiLeading, tLeading);
            ASSERT_EQ(uiTailStart, tTailStart);
        }
    }
}

TEST_F(FntWrapFreeTypeTest, GlyphsAreDrawnAsAlphaImagesAtTheirBearings)
{
    RegisterFont(1, cpcDejaVuSans, 16);
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    const std::vector<GlyphBlit_t> akGlyphs = Draw(uB_String("H H"));
    ASSERT_EQ(akGlyphs.size(), 2u) << "a space has no pixels to draw";
    for (const GlyphBlit_t& k : akGlyphs)
    {
        EXPECT_EQ(k.eType, CGUICommonEnums::ALPHA_8);
        EXPECT_EQ(k.eMemory, CGUIImageData::MT_MANAGED_EXTERNAL);
        EXPECT_GT(k.uiWidth, 5u);
        EXPECT_GT(k.uiHeight, 5u);
        EXPECT_EQ(k.aubPixels, akGlyphs[0].aubPixels);
    }
    // The "H" stands on the baseline: its top is the ascender above it, its left bearing positive.
    EXPECT_GT(akGlyphs[0].vX, 100.0f);
    EXPECT_LT(akGlyphs[0].vX, 103.0f);
    EXPECT_EQ(akGlyphs[0].vY + static_cast<float>(akGlyphs[0].uiHeight), 200.0f + m_pkFont->GetAscender());
    EXPECT_EQ(akGlyphs[1].vY, akGlyphs[0].vY);
    EXPECT_EQ(akGlyphs[1].vX - akGlyphs[0].vX, Width("H "));

    // Through the graphics wrapper the rendering offset moves the text.
    m_kGfx.SetRenderingOffset(10.0f, 20.0f);
    m_kGfx.m_akGlyphs.clear();
    const uB_String kText("H");
    m_kGfx.Text(100.0f, 200.0f, &kText);
    ASSERT_EQ(m_kGfx.m_akGlyphs.size(), 1u);
    EXPECT_EQ(m_kGfx.m_akGlyphs[0].vX, akGlyphs[0].vX + 10.0f);
    EXPECT_EQ(m_kGfx.m_akGlyphs[0].vY, akGlyphs[0].vY + 20.0f);

    // Unloading the current font leaves no font: nothing is drawn any more.
    m_pkFont->UnloadFont(static_cast<FontResource_t>(1));
    EXPECT_TRUE(Draw(uB_String("H")).empty());
    EXPECT_EQ(m_pkFont->GetAscender(), 0);
}

// Reference turns of a w x h coverage bitmap, as the rotation table gives them.
static std::vector<uB_UByte> Turn(const std::vector<uB_UByte>& aub, uB_UInt w, uB_UInt h, int iRotation)
{
    std::vector<uB_UByte> aubOut(aub.size());
    for (uB_UInt j = 0; j < h; ++j)
        for (uB_UInt k = 0; k < w; ++k)
        {
            const uB_UByte ub = aub[j * w + k];
            if (iRotation == 1)
                aubOut[k * h + (h - 1 - j)] = ub;
            else if (iRotation == 2)
                aubOut[(h - 1 - j) * w + (w - 1 - k)] = ub;
            else
                aubOut[(w - 1 - k) * h + j] = ub;
        }
    return aubOut;
}

TEST_F(FntWrapFreeTypeTest, RotatedTextTurnsEachGlyphAndItsPosition)
{
    RegisterFont(1, cpcDejaVuSans, 32);
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    const uB_String kText("Fg");
    const std::vector<GlyphBlit_t> akUpright = Draw(kText);
    ASSERT_EQ(akUpright.size(), 2u);
    const float vPen1 = Width("F");  // no kerning between "F" and "g"
    const float avPen[] = {0.0f, vPen1};
    for (int iRotation = 1; iRotation <= 3; ++iRotation)
    {
        SCOPED_TRACE(iRotation);
        m_pkFont->SetRotation(static_cast<CGUICommonEnums::Rotation_t>(iRotation));
        const std::vector<GlyphBlit_t> akTurned = Draw(kText);
        ASSERT_EQ(akTurned.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
        {
            const GlyphBlit_t& u = akUpright[i];
            const GlyphBlit_t& t = akTurned[i];
            const float w = static_cast<float>(u.uiWidth);
            const float h = static_cast<float>(u.uiHeight);
            const float vLeft = u.vX - 100.0f - avPen[i];
            const float vDY = u.vY - 200.0f;
            EXPECT_EQ(t.aubPixels, Turn(u.aubPixels, u.uiWidth, u.uiHeight, iRotation));
            if (iRotation == 2)
            {
                EXPECT_EQ(t.uiWidth, u.uiWidth);
                EXPECT_EQ(t.vX, 100.0f - avPen[i] - (w + vLeft));
                EXPECT_EQ(t.vY, 200.0f - h - vDY);
            }
            else
            {
                EXPECT_EQ(t.uiWidth, u.uiHeight);
                EXPECT_EQ(t.uiHeight, u.uiWidth);
                EXPECT_EQ(t.vX, iRotation == 1 ? 100.0f - vDY - h : 100.0f + vDY);
                EXPECT_EQ(t.vY, iRotation == 1 ? 200.0f + avPen[i] : 200.0f - avPen[i] - w);
            }
        }
    }
    // Without a graphics wrapper there is no working memory to turn a glyph in: nothing is drawn.
    CGUIComponentManager::GetInstance().SetGfxWrap(nullptr);
    EXPECT_TRUE(Draw(kText).empty());
    CGUIComponentManager::GetInstance().SetGfxWrap(&m_kGfx);
}

TEST_F(FntWrapFreeTypeTest, FakeBoldDrawsTwiceAndFakeItalicShears)
{
    RegisterFont(1, cpcDejaVuSans, 32, CFntWrap::FNT_BOLD);
    RegisterFont(2, cpcDejaVuSans, 32, CFntWrap::FNT_ITALIC);
    RegisterFont(3, cpcDejaVuSans, 32);
    const uB_String kText("Il");
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    EXPECT_EQ(Draw(kText).size(), 2u) << "switched off";

    CFreeTypeEnv::SetFakeBoldAndItalic(true);
    const std::vector<GlyphBlit_t> akBold = Draw(kText);
    ASSERT_EQ(akBold.size(), 4u);
    for (size_t i = 0; i < 4; i += 2)
    {
        EXPECT_EQ(akBold[i].vX, akBold[i + 1].vX + 1.0f) << "first one pixel to the right";
        EXPECT_EQ(akBold[i].vY, akBold[i + 1].vY);
        EXPECT_EQ(akBold[i].aubPixels, akBold[i + 1].aubPixels);
    }
    m_pkFont->SetFont(static_cast<FontResource_t>(3));
    const std::vector<GlyphBlit_t> akPlain = Draw(kText);
    ASSERT_EQ(akPlain.size(), 2u) << "a font without the bold style";
    m_pkFont->SetFont(static_cast<FontResource_t>(2));
    const std::vector<GlyphBlit_t> akItalic = Draw(kText);
    ASSERT_EQ(akItalic.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_GT(akItalic[i].uiWidth, akPlain[i].uiWidth + 2u) << "an upright stem leans";
        EXPECT_EQ(akItalic[i].uiHeight, akPlain[i].uiHeight);
    }
}

TEST_F(FntWrapFreeTypeTest, CharactersFromBytesAreLatin1)
{
    RegisterFont(1, cpcDejaVuSans, 32);
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    CFntWrap::GlyphMetrics_t kUnchanged = {-1.0f, -1.0f};
    m_pkFont->SetFont(DUMMY_FONT);
    m_pkFont->GetGlyphMetrics('A', kUnchanged);
    EXPECT_EQ(kUnchanged.vWidth, -1.0f) << "no font: unchanged";
    m_pkFont->SetFont(static_cast<FontResource_t>(1));

    // Each byte against the glyph drawn for the same character of a UTF-16 text.
    for (const char16_t c : {u'A', u'\u00E9', u'\u00DF', u'\u00FF', u'\u00C4'})
    {
        SCOPED_TRACE(static_cast<int>(c));
        const std::vector<GlyphBlit_t> akDrawn = Draw(U16(std::u16string(1, c)));
        ASSERT_EQ(akDrawn.size(), 1u);
        CFntWrap::GlyphMetrics_t kMetrics = {0.0f, 0.0f};
        m_kGfx.GetGlyphMetrics(static_cast<uB_Char>(c), kMetrics);
        EXPECT_EQ(kMetrics.vWidth, static_cast<float>(akDrawn[0].uiWidth));
        EXPECT_EQ(kMetrics.vHeight, static_cast<float>(akDrawn[0].uiHeight));
    }
    // 0xC4 sign-extended would be U+FFC4, which the face does not have: its box is another size.
    const std::vector<GlyphBlit_t> akWrong = Draw(U16(u"\uFFC4"));
    const std::vector<GlyphBlit_t> akRight = Draw(U16(u"\u00C4"));
    ASSERT_EQ(akWrong.size(), 1u);
    EXPECT_NE(akWrong[0].aubPixels, akRight[0].aubPixels);

    // A font path handed over in 8 bits is Latin-1 too: "caf\xE9" names the file "café".
    char acDir[] = "/tmp/ftlatin1XXXXXX";
    ASSERT_NE(mkdtemp(acDir), nullptr);
    const std::string kUtf8Path = std::string(acDir) + "/caf\xC3\xA9.ttf";
    {
        std::vector<uB_UByte> aub = ReadWholeFile(cpcDejaVuSansMono);
        std::FILE* pk = std::fopen(kUtf8Path.c_str(), "wb");
        ASSERT_NE(pk, nullptr);
        std::fwrite(aub.data(), 1, aub.size(), pk);
        std::fclose(pk);
    }
    const std::string kLatin1Path = std::string(acDir) + "/caf\xE9.ttf";
    m_kGfx.ChangeFont(static_cast<FontResource_t>(2), kLatin1Path.c_str(), 16, CFntWrap::FNT_NORMAL);
    m_pkFont->SetFont(static_cast<FontResource_t>(2));
    EXPECT_EQ(Width("i"), Width("m")) << "the monospaced font was found";
    EXPECT_GT(Width("i"), 0.0f);
    std::remove(kUtf8Path.c_str());
    rmdir(acDir);
}

// The presentation forms that shaping produces are real glyphs of an Arabic font, not the box
// drawn for a missing character.
TEST_F(FntWrapFreeTypeTest, ShapedArabicDrawsWithAnArabicFont)
{
    RegisterFont(1, cpcAmiri, 32);
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    const std::vector<GlyphBlit_t> akMissing = Draw(U16(u"\uE000"));
    ASSERT_EQ(akMissing.size(), 1u);
    uB_Bool bConverted = false;
    // "salam" and a lam-alef: initial, medial and final forms and a ligature.
    const uB_String kShaped = ArabicUTFConverter::ConvertArabic(U16(u"\u0633\u0644\u0627\u0645 \u0644\u0627"), bConverted);
    ASSERT_TRUE(bConverted);
    const uB_UTF16* pus = kShaped.GetInternalUTF16();
    uB_UInt uiLetters = 0;
    for (uB_UInt i = 0; i < kShaped.GetLength(); ++i)
    {
        if (pus[i] == 0x20)
            continue;
        ++uiLetters;
        EXPECT_GE(pus[i], 0xFE70u) << "a presentation form";
        const std::vector<GlyphBlit_t> ak = Draw(uB_String(pus + i, 1));
        ASSERT_EQ(ak.size(), 1u) << i;
        EXPECT_NE(ak[0].aubPixels, akMissing[0].aubPixels) << "U+" << std::hex << pus[i];
    }
    EXPECT_EQ(uiLetters, 4u) << "seen, lam-alef, meem, lam-alef";
}

// Broken font files are refused without a crash: nothing is drawn and nothing measured.
TEST_F(FntWrapFreeTypeTest, CorruptAndTruncatedFontFilesAreRefused)
{
    const std::vector<uB_UByte> aubFont = ReadWholeFile(cpcDejaVuSans);
    ASSERT_GT(aubFont.size(), 100000u);
    std::vector<std::vector<uB_UByte>> akFiles;
    for (size_t t : {size_t(4), size_t(12), size_t(200), size_t(5000), aubFont.size() / 2})
        akFiles.push_back(std::vector<uB_UByte>(aubFont.begin(), aubFont.begin() + static_cast<long>(t)));
    std::vector<uB_UByte> aubNoise(20000);
    for (size_t i = 0; i < aubNoise.size(); ++i)
        aubNoise[i] = static_cast<uB_UByte>((i * 2654435761u) >> 11);
    akFiles.push_back(aubNoise);
    // The table directory kept, the tables overwritten.
    std::vector<uB_UByte> aubScrambled = aubFont;
    for (size_t i = 400; i < aubScrambled.size(); i += 7)
        aubScrambled[i] = static_cast<uB_UByte>(aubScrambled[i] ^ 0x5A);
    akFiles.push_back(aubScrambled);

    const uB_String kText("Broken fonts 0123");
    for (size_t i = 0; i < akFiles.size(); ++i)
    {
        SCOPED_TRACE(i);
        const std::string kName = "ft/broken" + std::to_string(i) + ".ttf";
        ASSERT_TRUE(Files().AddMemoryResource(uB_String(kName.c_str()), static_cast<uB_UInt>(akFiles[i].size()),
                                              akFiles[i].data()));
        RegisterFont(3, kName, 16);
        m_pkFont->UnloadFont(static_cast<FontResource_t>(3));
        m_pkFont->LoadFont(static_cast<FontResource_t>(3));
        m_pkFont->SetFont(static_cast<FontResource_t>(3));
        const std::pair<float, float> kSize = Size(kText);
        const std::vector<GlyphBlit_t> akDrawn = Draw(kText);
        CFntWrap::GlyphMetrics_t kMetrics = {0.0f, 0.0f};
        m_pkFont->GetGlyphMetrics('B', kMetrics);
        uB_UInt uiFit = 0;
        m_pkFont->FittingNumChars(&kText, 50.0f, uiFit, false);
        if (i + 1 < akFiles.size())
        {
            EXPECT_FALSE(CFreeTypeProbe::Loaded());
            EXPECT_EQ(kSize, std::make_pair(0.0f, 0.0f));
            EXPECT_TRUE(akDrawn.empty());
        }
        for (const GlyphBlit_t& k : akDrawn)
            EXPECT_EQ(k.aubPixels.size(), static_cast<size_t>(k.uiWidth) * k.uiHeight);
        m_pkFont->UnloadFont(static_cast<FontResource_t>(3));
        Files().RemoveMemoryResource(uB_String(kName.c_str()));
    }
    EXPECT_GE(m_kTrace.Count("ERROR: CFntWrapFreeType::LookupFont: Unknown format for font-file. Maybe bitmap-font?\n"), 1u);
    EXPECT_EQ(Files().GetNumberOfOpenFiles(), 0u) << "every broken file was closed";

    // A good font afterwards works as ever.
    RegisterFont(1, cpcDejaVuSans, 16);
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    EXPECT_GT(Size(kText).first, 0.0f);
}

TEST_F(FntWrapFreeTypeTest, FontRegistryAndChangeFont)
{
    CGUIResourceManager& rkResources = Resources();
    rkResources.RegisterFontResource(uB_String(cpcDejaVuSans), static_cast<FontResource_t>(1), 16, CFntWrap::FNT_BOLD,
                                     true);
    EXPECT_EQ(rkResources.GetFontPath(static_cast<FontResource_t>(1)), uB_String(cpcDejaVuSans));
    EXPECT_EQ(rkResources.GetFontSize(static_cast<FontResource_t>(1)), 16u);
    EXPECT_EQ(rkResources.GetFontStyle(static_cast<FontResource_t>(1)), CFntWrap::FNT_BOLD);
    EXPECT_TRUE(rkResources.IsFontPermanent(static_cast<FontResource_t>(1)));
    EXPECT_TRUE(rkResources.GetFontPath(static_cast<FontResource_t>(2)).IsEmpty());
    EXPECT_EQ(rkResources.GetFontSize(static_cast<FontResource_t>(2)), 0u);

    const int iOut = static_cast<int>(rkResources.GetFontTableSize()) - 2;
    const FontResource_t eOut = static_cast<FontResource_t>(iOut);
    EXPECT_TRUE(rkResources.GetFontPath(eOut).IsEmpty());
    EXPECT_EQ(rkResources.GetFontSize(eOut), 0u);
    EXPECT_EQ(rkResources.GetFontStyle(eOut), CFntWrap::FNT_NORMAL);
    EXPECT_FALSE(rkResources.IsFontPermanent(eOut));
    EXPECT_TRUE(rkResources.IsFontPermanent(static_cast<FontResource_t>(2))) << "fresh font entries are permanent";
    const std::string kID = std::to_string(iOut);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::IsFontPermanent: font ID " + kID + " is out of range.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::GetFontPath: font ID " + kID + " is out of range.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::GetFontSize: font ID " + kID + " is out of range.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::GetFontStyle: font ID " + kID + " is out of range.\n"), 1u);
    m_kTrace.Clear();
    rkResources.RegisterFontResource(uB_String("late.ttf"), eOut, 9, CFntWrap::FNT_NORMAL, false);
    EXPECT_TRUE(m_kTrace.Lines().empty()) << "a registration with a bad ID is ignored silently";
    EXPECT_EQ(rkResources.GetFontSize(eOut), 0u);

    // ChangeFont re-registers file, size and style and keeps the font permanent.
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    const float vBefore = Width("m");
    m_pkFont->ChangeFont(static_cast<FontResource_t>(1), uB_String(cpcDejaVuSansMono), 32, CFntWrap::FNT_NORMAL);
    EXPECT_EQ(rkResources.GetFontPath(static_cast<FontResource_t>(1)), uB_String(cpcDejaVuSansMono));
    EXPECT_EQ(rkResources.GetFontSize(static_cast<FontResource_t>(1)), 32u);
    EXPECT_EQ(rkResources.GetFontStyle(static_cast<FontResource_t>(1)), CFntWrap::FNT_NORMAL);
    EXPECT_TRUE(rkResources.IsFontPermanent(static_cast<FontResource_t>(1)));
    EXPECT_EQ(Width("m"), 0.0f) << "the changed font was the current one: no font is current now";
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    EXPECT_GT(Width("m"), vBefore);
    EXPECT_EQ(Width("i"), Width("m")) << "the monospaced file";
}

// An 8-pixel bitmap font in the font's own encoding: FreeType gives it no Unicode charmap, so the
// face's first charmap is taken, and its character codes are the font's own.
static const char* const cpcFontSpecificBDF =
    "STARTFONT 2.1\n"
    "FONT -test-box-medium-r-normal--8-80-75-75-c-80-fontspecific-0\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 6 8 0 -1\n"
    "STARTPROPERTIES 5\n"
    "PIXEL_SIZE 8\n"
    "FONT_ASCENT 7\n"
    "FONT_DESCENT 1\n"
    "CHARSET_REGISTRY \"FontSpecific\"\n"
    "CHARSET_ENCODING \"0\"\n"
    "ENDPROPERTIES\n"
    "CHARS 2\n"
    "STARTCHAR box\n"
    "ENCODING 200\n"
    "SWIDTH 750 0\n"
    "DWIDTH 6 0\n"
    "BBX 6 8 0 -1\n"
    "BITMAP\nFC\n84\n84\n84\n84\n84\n84\nFC\n"
    "ENDCHAR\n"
    "STARTCHAR bar\n"
    "ENCODING 201\n"
    "SWIDTH 375 0\n"
    "DWIDTH 3 0\n"
    "BBX 1 8 1 -1\n"
    "BITMAP\n80\n80\n80\n80\n80\n80\n80\n80\n"
    "ENDCHAR\n"
    "ENDFONT\n";

TEST_F(FntWrapFreeTypeTest, FaceWithoutUnicodeCharmapUsesItsFirstCharmap)
{
    std::vector<uB_UByte> aubBDF(cpcFontSpecificBDF, cpcFontSpecificBDF + std::strlen(cpcFontSpecificBDF));
    ASSERT_TRUE(Files().AddMemoryResource(uB_String("ft/box.bdf"), static_cast<uB_UInt>(aubBDF.size()), aubBDF.data()));
    RegisterFont(1, "ft/box.bdf", 8);
    RegisterFont(2, cpcDejaVuSans, 16);
    m_pkFont->SetFont(static_cast<FontResource_t>(2));
    const uB_UInt uiUnicodeIndex = CFreeTypeProbe::CharmapIndex();
    EXPECT_GT(uiUnicodeIndex, 0u) << "DejaVu Sans lists other charmaps before its Unicode one";
    EXPECT_NE(Width("A"), 0.0f);

    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    EXPECT_TRUE(CFreeTypeProbe::Loaded());
    EXPECT_EQ(CFreeTypeProbe::CharmapIndex(), 0u);
    EXPECT_EQ(m_kTrace.Count("WARNING: CFntWrapFreeType::SetFont: font 1 not loaded.\n"), 0u);
    // Codes 200 and 201 are the box (advance 6) and the bar (advance 3).
    EXPECT_EQ(Size(U16(u"\u00C8\u00C9")), std::make_pair(9.0f, 8.0f));
    // No design metrics in a bitmap face: ascender and descender come from the size, in pixels.
    EXPECT_EQ(m_pkFont->GetAscender(), 7);
    EXPECT_EQ(m_pkFont->GetDescender(), -1);

    // One-bit glyphs are handed on as full or no coverage.
    const std::vector<GlyphBlit_t> akGlyphs = Draw(U16(u"\u00C8\u00C9"));
    ASSERT_EQ(akGlyphs.size(), 2u);
    EXPECT_EQ(akGlyphs[0].uiWidth, 6u);
    EXPECT_EQ(akGlyphs[0].uiHeight, 8u);
    EXPECT_EQ(akGlyphs[0].vY, 200.0f);
    const std::vector<uB_UByte> aubRow1 = {255, 0, 0, 0, 0, 255};
    EXPECT_EQ(std::vector<uB_UByte>(akGlyphs[0].aubPixels.begin() + 6, akGlyphs[0].aubPixels.begin() + 12), aubRow1);
    EXPECT_EQ(akGlyphs[1].aubPixels, std::vector<uB_UByte>(8, 255));
    EXPECT_EQ(akGlyphs[1].vX, 107.0f) << "pen 6, left bearing 1";
    Files().RemoveMemoryResource(uB_String("ft/box.bdf"));
}

// Memory running out while the cache manager opens the face: the lookup says so, leaves the font
// not loaded, and the next attempt with memory succeeds.
TEST_F(FntWrapFreeTypeTest, OutOfMemoryWhileLookingUpAFontIsReported)
{
    RegisterFont(1, cpcDejaVuSans, 16);
    const uB_String kText("Memory");
    bool bSawOutOfMemory = false;
    for (uB_UInt uiLimit = 0; uiLimit < 500; ++uiLimit)
    {
        m_pkFont->UnloadFont(static_cast<FontResource_t>(1));
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), 0u) << "a dropped face closes its file";
        m_kTrace.Clear();
        CFreeTypeEnv::SetAllocationLimit(uiLimit);
        m_pkFont->SetFont(static_cast<FontResource_t>(1));
        CFreeTypeEnv::SetAllocationLimit(0xFFFFFFFFu);
        if (CFreeTypeProbe::Loaded())
            break;
        SCOPED_TRACE(uiLimit);
        bSawOutOfMemory = bSawOutOfMemory || m_kTrace.Count("ERROR: CFntWrapFreeType::LookupFont: Out of memory.\n") == 1u;
        EXPECT_EQ(m_kTrace.Count("WARNING: CFntWrapFreeType::SetFont: font 1 not loaded.\n"), 1u);
        EXPECT_EQ(Size(kText), std::make_pair(0.0f, 0.0f));
    }
    EXPECT_TRUE(bSawOutOfMemory);
    EXPECT_GT(Size(kText).first, 0.0f);
}

// A glyph larger than the small-bitmap cache holds is measured by its outline, never through that
// cache, which would render its whole bitmap on every lookup; it is rendered from the outline only
// when drawn, and not at all when its bitmap would go beyond 1024 x 1024 pixels or a side of 32767:
// a font file that comes from outside could otherwise ask for gigabytes and seconds per character.
TEST_F(FntWrapFreeTypeTest, GlyphsTooLargeForTheBitmapCacheAreDrawnFromTheirOutlineWithinABound)
{
    TrueType::Font kFont;
    kFont.iUnitsPerEm = 16;  // one unit is one pixel at 16 pixels, two at 32
    TrueType::Glyph kMissing, kA, kBig, kHuge, kTall;
    kMissing.akContours = {TrueType::Box(1, 0, 9, 12)};
    kMissing.iAdvance = 10;
    kA.akContours = {TrueType::Box(0, 0, 12, 12)};
    kA.iAdvance = 13;
    kBig.akContours = {TrueType::Box(0, 0, 1000, 1000)};
    kBig.iAdvance = 1001;
    kHuge.akContours = {TrueType::Box(0, 0, 3000, 3000)};
    kHuge.iAdvance = 3001;
    kTall.akContours = {TrueType::Box(0, 0, 5, 20000)};
    kTall.iAdvance = 6;
    kFont.akGlyphs = {kMissing, kA, kBig, kHuge, kTall};
    kFont.akMap = {{'A', 1}, {'B', 2}, {'H', 3}, {'T', 4}};
    // First the same glyphs all small, under the same font ID: what was found for that face may
    // not hold for the face that comes next under the ID.
    TrueType::Font kSmallFont = kFont;
    for (size_t i = 2; i < kSmallFont.akGlyphs.size(); ++i)
        kSmallFont.akGlyphs[i] = kA;
    TrueType::Bytes aubSmall = TrueType::Write(kSmallFont);
    ASSERT_TRUE(Files().AddMemoryResource(uB_String("ft/small.ttf"), static_cast<uB_UInt>(aubSmall.size()), aubSmall.data()));
    RegisterFont(1, "ft/small.ttf", 16);
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    ASSERT_TRUE(CFreeTypeProbe::Loaded());
    EXPECT_EQ(Width("AHBTA"), 65.0f);
    m_pkFont->UnloadFont(static_cast<FontResource_t>(1));
    Files().RemoveMemoryResource(uB_String("ft/small.ttf"));

    TrueType::Bytes aubFile = TrueType::Write(kFont);
    ASSERT_TRUE(Files().AddMemoryResource(uB_String("ft/huge.ttf"), static_cast<uB_UInt>(aubFile.size()), aubFile.data()));
    RegisterFont(1, "ft/huge.ttf", 16);
    RegisterFont(2, "ft/huge.ttf", 32);
    const std::string kTooLarge = "DEBUG: CFntWrapFreeType::RenderText: Glyph too large to draw.\n";
    const struct
    {
        int iFont;
        char cGlyph;
        float vAdvance;
        uB_UInt uiWidth, uiHeight;  // 0: not drawn
    } akCases[] = {
        {1, 'A', 13, 12, 12},     {2, 'A', 26, 24, 24},
        {1, 'B', 1001, 1000, 1000},  // just below 1024 x 1024
        {2, 'B', 2002, 0, 0},        {1, 'H', 3001, 0, 0},
        {1, 'T', 6, 5, 20000},     {2, 'T', 12, 0, 0},  // 40000 rows
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::string(1, c.cGlyph) + " in font " + std::to_string(c.iFont));
        m_pkFont->SetFont(static_cast<FontResource_t>(c.iFont));
        ASSERT_TRUE(CFreeTypeProbe::Loaded());
        const float vA = c.iFont == 1 ? 13.0f : 26.0f;
        const std::string kText = std::string("A") + c.cGlyph + "A";

        uB_ClearUsedMemoryLargestBlock();
        EXPECT_EQ(Width(kText.c_str()), 2 * vA + c.vAdvance);
        CFntWrap::GlyphMetrics_t kMetrics = {-1.0f, -1.0f};
        m_pkFont->GetGlyphMetrics(c.cGlyph, kMetrics);
        EXPECT_LT(uB_GetUsedMemoryLargestBlock(), size_t(256 * 1024)) << "measuring rendered a bitmap";

        m_kTrace.Clear();
        const std::vector<GlyphBlit_t> akDrawn = Draw(uB_String(kText.c_str()));
        ASSERT_FALSE(akDrawn.empty());
        EXPECT_EQ(akDrawn.back().vX, 100.0f + vA + c.vAdvance) << "the last A after the glyph's advance";
        if (c.uiWidth == 0)
        {
            EXPECT_EQ(akDrawn.size(), 2u);
            EXPECT_EQ(kMetrics.vWidth, -1.0f) << "no metrics for a glyph that is not drawn";
            EXPECT_EQ(m_kTrace.Count(kTooLarge), 1u);
            EXPECT_LT(uB_GetUsedMemoryLargestBlock(), size_t(256 * 1024)) << "its bitmap was made";
            continue;
        }
        EXPECT_EQ(m_kTrace.Count(kTooLarge), 0u);
        ASSERT_EQ(akDrawn.size(), 3u);
        const GlyphBlit_t& k = akDrawn[1];
        EXPECT_EQ(k.uiWidth, c.uiWidth);
        EXPECT_EQ(k.uiHeight, c.uiHeight);
        EXPECT_EQ(k.vX, 100.0f + vA);
        EXPECT_EQ(k.vY, 200.0f + static_cast<float>(m_pkFont->GetAscender()) - static_cast<float>(c.uiHeight))
            << "standing on the baseline";
        EXPECT_EQ(k.aubPixels, std::vector<uB_UByte>(static_cast<size_t>(c.uiWidth) * c.uiHeight, 255))
            << "a box on whole pixels covers each of them fully";
        EXPECT_EQ(kMetrics.vWidth, static_cast<float>(c.uiWidth));
        EXPECT_EQ(kMetrics.vHeight, static_cast<float>(c.uiHeight));
    }
    m_pkFont->UnloadFont(static_cast<FontResource_t>(1));
    Files().RemoveMemoryResource(uB_String("ft/huge.ttf"));
}

// A bitmap font's glyph with more rows than the small-bitmap cache holds is drawn from the face's
// own bitmap, with its advance; the cache only marks it as too large.
TEST_F(FntWrapFreeTypeTest, BitmapGlyphsTooLargeForTheBitmapCacheAreDrawnFromTheFace)
{
    std::string kBDF = "STARTFONT 2.1\n"
                       "FONT -test-tall-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
                       "SIZE 8 75 75\n"
                       "FONTBOUNDINGBOX 6 300 0 -1\n"
                       "STARTPROPERTIES 5\n"
                       "PIXEL_SIZE 8\n"
                       "FONT_ASCENT 7\n"
                       "FONT_DESCENT 1\n"
                       "CHARSET_REGISTRY \"ISO10646\"\n"
                       "CHARSET_ENCODING \"1\"\n"
                       "ENDPROPERTIES\n"
                       "CHARS 2\n"
                       "STARTCHAR A\nENCODING 65\nSWIDTH 750 0\nDWIDTH 6 0\nBBX 6 8 0 -1\n"
                       "BITMAP\nFC\n84\n84\n84\n84\n84\n84\nFC\nENDCHAR\n"
                       "STARTCHAR T\nENCODING 84\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 3 300 0 -1\nBITMAP\n";
    for (int i = 0; i < 300; ++i)
        kBDF += "E0\n";
    kBDF += "ENDCHAR\nENDFONT\n";
    std::vector<uB_UByte> aubBDF(kBDF.begin(), kBDF.end());
    ASSERT_TRUE(Files().AddMemoryResource(uB_String("ft/tall.bdf"), static_cast<uB_UInt>(aubBDF.size()), aubBDF.data()));
    RegisterFont(1, "ft/tall.bdf", 8);
    m_pkFont->SetFont(static_cast<FontResource_t>(1));
    ASSERT_TRUE(CFreeTypeProbe::Loaded());
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        SCOPED_TRACE(iRound);  // the second round knows where the glyph comes from
        EXPECT_EQ(Width("ATA"), 16.0f);
        const std::vector<GlyphBlit_t> akDrawn = Draw(uB_String("ATA"));
        ASSERT_EQ(akDrawn.size(), 3u);
        EXPECT_EQ(akDrawn[1].uiWidth, 3u);
        EXPECT_EQ(akDrawn[1].uiHeight, 300u);
        EXPECT_EQ(akDrawn[1].vX, 106.0f);
        EXPECT_EQ(akDrawn[1].aubPixels, std::vector<uB_UByte>(900, 255));
        EXPECT_EQ(akDrawn[2].vX, 110.0f);
        CFntWrap::GlyphMetrics_t kMetrics = {-1.0f, -1.0f};
        m_pkFont->GetGlyphMetrics('T', kMetrics);
        EXPECT_EQ(kMetrics.vWidth, 3.0f);
        EXPECT_EQ(kMetrics.vHeight, 300.0f);
    }
    m_pkFont->UnloadFont(static_cast<FontResource_t>(1));
    Files().RemoveMemoryResource(uB_String("ft/tall.bdf"));
}
