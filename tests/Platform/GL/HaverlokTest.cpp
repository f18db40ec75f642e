// The OpenGL font wrapper on Mesa's software renderer: measuring without OpenGL, text read back against the FreeType wrapper on the software back end, the four rotations, the shared vertex array, and the font table.
#include "Control/MemoryScreenSupport.h"
#include "GLTestSupport.h"
#include "GUIException.h"
#include "Haverlok.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const FontResource_t ceFont = static_cast<FontResource_t>(1);
const uint32_t cuiWhite = 0xFFFFFFFFu;

// A text's pixels as coverage (the red channel of white on black), rows from the top.
struct Coverage_t
{
    int iWidth, iHeight;
    std::vector<int> ai;
    // Pixels are stored row by row at index y * iWidth + x. At gives 0 outside the area, so the
    // shifted comparison in the read-back test reads black at the border instead of leaving the
    // vector.
    int At(int x, int y) const
    {
        return x < 0 || y < 0 || x >= iWidth || y >= iHeight ? 0 : ai[static_cast<size_t>(y) * iWidth + x];
    }
};

// Opens up the current font for the refusal of IDs the table does not hold.
class CProbeHaverlok : public CHaverlok
{
public:
    CProbeHaverlok() : CHaverlok(4, 10, 10) {}
    // Writes the protected current-font ID directly, bypassing SetFont, so a test can select an ID
    // the font table does not hold.
    void ForceCurrentFont(FontResource_t e) { m_eCurFont = e; }
};

class HaverlokTest : public GLFontFixture
{
protected:
    // Atlases start with 4 rows.
    void CreateFontWrapper() override
    {
        // No wrapper may be left from an earlier case. GLFontFixture::TearDown removes this one
        // again through CFntWrap::DeleteInstance, and Font() relies on it being a CProbeHaverlok.
        ASSERT_FALSE(CGUIComponentManager::GetInstance().HasFntWrap());
        CGUIComponentManager::GetInstance().SetFntWrap(new CProbeHaverlok());
    }
    void SetUp() override
    {
        GLFontFixture::SetUp();
        // Registration has to come before LoadFont, which looks the ID up in the resource manager;
        // unregistered IDs are only traced, as LoadingAndUnloadingFonts shows.
        RegisterFont(1, cpcGLDejaVuSans, 16);
        Font().LoadFont(ceFont);
        Font().SetFont(ceFont);
        // White text on the black screen makes each pixel's red channel equal to its coverage,
        // which GLCoverage reads.
        m_pkGfx->SetForegroundColor(cuiWhite);
    }
    void TearDown() override
    {
        // Puts back the defaults that some cases change, before the base removes the wrapper and
        // the resource manager.
        Font().SetFontSpacing(0.0f);
        Font().SetRotation(CGUICommonEnums::RO_0);
        GLFontFixture::TearDown();
    }
    static CProbeHaverlok& Font()
    {
        // The reference cast throws std::bad_cast if the installed wrapper is not the
        // CProbeHaverlok from CreateFontWrapper.
        return dynamic_cast<CProbeHaverlok&>(CGUIComponentManager::GetInstance().GetFntWrap());
    }
    Coverage_t GLCoverage() const
    {
        const std::vector<uint32_t> aui = Screen();
        Coverage_t k{ciGLWidth, ciGLHeight, {}};
        for (uint32_t ui : aui)
            k.ai.push_back(static_cast<int>((ui >> 16) & 0xFF));
        return k;
    }
    // The bounding box of the covered pixels.
    static Box_t Covered(const Coverage_t& k, int iThreshold)
    {
        // The box starts inverted, so with no pixel above the threshold x2 stays -1;
        // FontIDsOutsideTheTableAreRefused tests for exactly that.
        Box_t kBox{k.iWidth, k.iHeight, -1, -1};
        for (int y = 0; y < k.iHeight; ++y)
            for (int x = 0; x < k.iWidth; ++x)
                if (k.At(x, y) > iThreshold)
                {
                    kBox.x1 = std::min(kBox.x1, x);
                    kBox.y1 = std::min(kBox.y1, y);
                    kBox.x2 = std::max(kBox.x2, x);
                    kBox.y2 = std::max(kBox.y2, y);
                }
        return kBox;
    }
};

uB_String Units(const char16_t* pc)
{
    // Lets a test build strings from characters outside plain ASCII, such as the block glyphs, as
    // UTF-16 units.
    return uB_String(reinterpret_cast<const uB_UTF16*>(pc));
}

// FreeType's own measure of a text: advances, rounded-up kerning and one spacing per character.
float ReferenceWidth(const std::u16string& kText, int iSize, float fSpacing, bool bKerning)
{
    // Has its own FreeType library and face, apart from the wrapper, so the reference does not
    // share glyph state with the code under test.
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    FT_Init_FreeType(&pkLibrary);
    FT_New_Face(pkLibrary, cpcGLDejaVuSans, 0, &pkFace);
    // iSize * 64 in 26.6 units at 72 dpi gives iSize pixels per em, the size the fixture
    // registers.
    FT_Set_Char_Size(pkFace, 0, iSize * 64, 72, 72);
    float f = 0.0f;
    FT_UInt uiPrevious = 0;
    for (char16_t c : kText)
    {
        const FT_UInt uiIndex = FT_Get_Char_Index(pkFace, c);
        if (bKerning)
        {
            FT_Vector kDelta = {0, 0};
            FT_Get_Kerning(pkFace, uiPrevious, uiIndex, FT_KERNING_DEFAULT, &kDelta);
            // Adding 63 and shifting by 6 rounds the 26.6 kerning up to whole pixels. For example,
            // -70 becomes -7 >> 6 = -1, and -128 becomes -65 >> 6 = -2.
            f += static_cast<float>((kDelta.x + 63) >> 6);
        }
        uiPrevious = uiIndex;
        FT_Load_Glyph(pkFace, uiIndex, FT_LOAD_NO_BITMAP);
        // The advance is cut down to whole pixels, and the spacing is added once for every
        // character, the last one included.
        f += static_cast<float>(pkFace->glyph->advance.x >> 6) + fSpacing;
    }
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
    return f;
}
}  // namespace

TEST_F(HaverlokTest, RequiredSpaceIsAdvancesKerningAndSpacingsWithoutOpenGL)
{
    const uB_String kText("AVATo");
    const std::u16string kUnits = u"AVATo";
    Font().SetFontSpacing(1.5f);
    uB_Value vFirst = 0.0f, vFirstHeight = 0.0f;
    // The first measure renders the glyphs into the atlas; later ones only read its table.
    Font().RequiredSpace(&kText, vFirst, vFirstHeight);
    // State that measuring must leave alone.
    GLuint uiTexture = 0;
    // A bound texture and enabled blending are set up first. The loop then checks that
    // RequiredSpace leaves both untouched and raises no GL error.
    glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glEnable(GL_BLEND);
    const CTollivar* pkAtlas = Font().GetAtlas(ceFont);
    ASSERT_NE(pkAtlas, nullptr);
    for (bool bKerning : {true, false})
    {
        SCOPED_TRACE(bKerning);
        // Kerning is a global switch of CFreeTypeEnv; GLFontFixture::TearDown turns it back on.
        CFreeTypeEnv::SetDisableKerning(!bKerning);
        uB_Value vWidth = 0.0f, vHeight = 0.0f;
        Font().RequiredSpace(&kText, vWidth, vHeight);
        EXPECT_FLOAT_EQ(vWidth, ReferenceWidth(kUnits, 16, 1.5f, bKerning));
        // The height does not depend on the text: it is always the atlas's ascender minus its
        // descender.
        EXPECT_FLOAT_EQ(vHeight, static_cast<float>(pkAtlas->GetAscender() - pkAtlas->GetDescender()));
        GLint iBound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &iBound);
        EXPECT_EQ(static_cast<GLuint>(iBound), uiTexture);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // DejaVu Sans kerns "AV": the two measures differ.
    EXPECT_NE(ReferenceWidth(kUnits, 16, 0.0f, true), ReferenceWidth(kUnits, 16, 0.0f, false));
    glDisable(GL_BLEND);
    glDeleteTextures(1, &uiTexture);
}

TEST_F(HaverlokTest, WidthMaxBelowTheFirstAdvanceFitsNothing)
{
    const uB_String kText("Wave");
    // W's whole-pixel advance sets the limits. The reported width reaches one character past the
    // fitting ones. With one pixel less nothing fits, yet the width is still W's advance. At
    // exactly the advance one character fits, and the width is that of "Wa" with kerning.
    const float fAdvance = ReferenceWidth(u"W", 16, 0.0f, false);
    struct Case_t
    {
        float fMax;
        uB_UInt uiFitting;
        float fWidth;
    } akCases[] = {
        {fAdvance - 1.0f, 0, fAdvance},
        {fAdvance, 1, ReferenceWidth(u"Wa", 16, 0.0f, true)},
        {1000.0f, 4, ReferenceWidth(u"Wave", 16, 0.0f, true)},
    };
    for (const Case_t& k : akCases)
    {
        SCOPED_TRACE(k.fMax);
        uB_Value vWidth = 0.0f, vHeight = 0.0f;
        // Starts at 99, so a call that never writes the count cannot pass as 0 or 1.
        uB_UInt uiFitting = 99;
        Font().RenderTextInternal(&kText, CFntWrap::GET_REQUIRED_SPACE, 0.0f, 0.0f, vWidth, vHeight, k.fMax, uiFitting);
        EXPECT_EQ(uiFitting, k.uiFitting);
        EXPECT_FLOAT_EQ(vWidth, k.fWidth);
    }
}

TEST_F(HaverlokTest, TextReadsBackWhereTheFreeTypeWrapperOnTheSoftwareBackEndDrawsIt)
{
    const uB_String kText("Hamburgefonts AVA 0123");
    const float fX = 20.0f, fY = 90.0f;
    // The software back end first, on its own memory screen with the FreeType wrapper.
    m_pkGfx.reset();
    CFntWrap::DeleteInstance();
    Coverage_t kSoftware{ciGLWidth, ciGLHeight, {}};
    {
        CMemoryScreen kScreen(ciGLWidth, ciGLHeight, 0xFF000000u);
        // ceFont is still registered, because only the font wrapper was deleted and the resource
        // manager from SetUp lives on.
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        CGfxWrap& rkGfx = *kScreen.m_pkGfx;
        rkGfx.SetFont(ceFont);
        rkGfx.SetForegroundColor(cuiWhite);
        rkGfx.Text(fX, fY, &kText);
        for (int y = 0; y < ciGLHeight; ++y)
            for (int x = 0; x < ciGLWidth; ++x)
                kSoftware.ai.push_back(static_cast<int>((kScreen.At(x, y) >> 16) & 0xFF));
        // The FreeType wrapper must be gone before CreateFontWrapper below, whose ASSERT_FALSE
        // wants no wrapper installed.
        CFntWrap::DeleteInstance();
    }
    // Rebuilds the GL side in the same order as SetUp.
    m_pkGfx.reset(new CTestGfxWrapGL(CGLWindow::Env()));
    ResetScreen(0xFF000000u);
    CreateFontWrapper();
    Font().LoadFont(ceFont);
    Font().SetFont(ceFont);
    m_pkGfx->SetForegroundColor(cuiWhite);
    Font().Text(fX, fY, &kText);
    const Coverage_t kGL = GLCoverage();

    // A threshold of 64 ignores faint anti-aliased fringes. Both bounding boxes must agree within
    // one pixel.
    const Box_t kA = Covered(kSoftware, 64), kB = Covered(kGL, 64);
    ASSERT_GE(kA.x2, 0);
    EXPECT_NEAR(kA.x1, kB.x1, 1);
    EXPECT_NEAR(kA.x2, kB.x2, 1);
    EXPECT_NEAR(kA.y1, kB.y1, 1);
    EXPECT_NEAR(kA.y2, kB.y2, 1);
    // The best of the shifts within a pixel: coverage agrees pixel by pixel within a tolerance.
    long long llBest = -1;
    int iBestMax = 0;
    long long llTotal = 0;
    for (int v : kSoftware.ai)
        llTotal += v;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            long long ll = 0;
            int iMax = 0;
            for (int y = 0; y < ciGLHeight; ++y)
                for (int x = 0; x < ciGLWidth; ++x)
                {
                    const int d = std::abs(kSoftware.At(x, y) - kGL.At(x + dx, y + dy));
                    ll += d;
                    iMax = std::max(iMax, d);
                }
            if (llBest < 0 || ll < llBest)
            {
                llBest = ll;
                iBestMax = iMax;
            }
        }
    // The sum times 50 must be under the total software coverage, so it stays under 2 %. A total
    // of 100000 allows a sum of at most 1999.
    EXPECT_LT(llBest * 50, llTotal) << "more than 2 % of the coverage differs";
    EXPECT_LE(iBestMax, 8);
}

// One full block glyph and one upper half block: the quad table places them, and the texture
// turns with them (the half block's covered half shows the glyph's top).
TEST_F(HaverlokTest, RotatedTextIsPlacedAsTheQuadTableSays)
{
    // U+2588 is the full block and U+2580 the upper half block.
    const uB_String kBlock = Units(u"\u2588"), kHalf = Units(u"\u2580");
    CTollivar* pkAtlas = Font().GetAtlas(ceFont);
    ASSERT_NE(pkAtlas, nullptr);
    const CTollivar::FontAtlasRecord_t k = pkAtlas->GetChar(0x2588);
    // A is the atlas ascender; L, T, W and H come from the full block's atlas record. For RO_0 the
    // quad rises from T - H - A to T - A above the baseline side.
    const int A = pkAtlas->GetAscender(), L = k.m_iGlyphXPos, T = k.m_iGlyphYPos, W = k.m_iGlyphWidth,
              H = k.m_iGlyphHeight;
    const int iX = 160, iY = 120;
    struct Case_t
    {
        CGUICommonEnums::Rotation_t eRotation;
        int qx, qy, qw, qh;     // the quad, y upwards from the text's top edge
        const char* pcCovered;  // the half block's covered half of that quad on the screen
    } akCases[] = {
        {CGUICommonEnums::RO_0, L, T - H - A, W, H, "top"},
        {CGUICommonEnums::RO_90, -(A - T) - H, -W, H, W, "right"},
        {CGUICommonEnums::RO_180, -(W + L), A - T, W, H, "bottom"},
        {CGUICommonEnums::RO_270, A - T, 0, H, W, "left"},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(static_cast<int>(c.eRotation));
        Font().SetRotation(c.eRotation);
        ResetScreen(0xFF000000u);
        Font().Text(static_cast<float>(iX), static_cast<float>(iY), &kBlock);
        // On the screen: x from the text's x, rows down from the text's y.
        const Box_t kExpected{iX + c.qx, iY - (c.qy + c.qh), iX + c.qx + c.qw - 1, iY - c.qy - 1};
        const Box_t kBox = Covered(GLCoverage(), 128);
        EXPECT_NEAR(kBox.x1, kExpected.x1, 1);
        EXPECT_NEAR(kBox.y1, kExpected.y1, 1);
        EXPECT_NEAR(kBox.x2, kExpected.x2, 1);
        EXPECT_NEAR(kBox.y2, kExpected.y2, 1);

        ResetScreen(0xFF000000u);
        Font().Text(static_cast<float>(iX), static_cast<float>(iY), &kHalf);
        const Coverage_t kCov = GLCoverage();
        // Samples 2 pixels on each side of the box centre along the axis of the covered half. The
        // covered side must exceed 200 and the other side stay under 50. For top and bottom x
        // stays at xm; for left and right y stays at ym.
        const int xm = (kExpected.x1 + kExpected.x2) / 2, ym = (kExpected.y1 + kExpected.y2) / 2;
        const std::string kSide = c.pcCovered;
        const int xa = kSide == "right" ? xm + 2 : (kSide == "left" ? xm - 2 : xm);
        const int xb = kSide == "right" ? xm - 2 : (kSide == "left" ? xm + 2 : xm);
        const int ya = kSide == "top" ? ym - 2 : (kSide == "bottom" ? ym + 2 : ym);
        const int yb = kSide == "top" ? ym + 2 : (kSide == "bottom" ? ym - 2 : ym);
        EXPECT_GT(kCov.At(xa, ya), 200) << kSide;
        EXPECT_LT(kCov.At(xb, yb), 50) << kSide;
    }
}

TEST_F(HaverlokTest, SpaceAdvancesWithoutTrianglesAndLongTextGrowsTheSharedArray)
{
    const uB_String kSpaced("| |");
    Font().Text(10.0f, 50.0f, &kSpaced);
    // Even this short text leaves the shared array with at least 2400 entries.
    EXPECT_GE(CHaverlok::GetVertexArray().GetQuantity(), 2400u);
    // The space draws nothing between the bars: its advance plus the bar's is the gap.
    const Coverage_t kCov = GLCoverage();
    const Box_t kBox = Covered(kCov, 64);
    const float fBarAdvance = ReferenceWidth(u"|", 16, 0.0f, false);
    const float fSpace = ReferenceWidth(u" ", 16, 0.0f, false);
    // The space adds no quad. The covered span from the first bar to the second must still match
    // the bar's advance plus the space's advance, within 2 pixels.
    EXPECT_NEAR(kBox.x2 - kBox.x1, fBarAdvance + fSpace, 2.0f);
    int iCovered = 0;
    // Staying 3 pixels in from both edges skips the bars, so the middle row between them must be
    // wholly black.
    for (int x = kBox.x1 + 3; x < kBox.x2 - 3; ++x)
        iCovered += kCov.At(x, (kBox.y1 + kBox.y2) / 2) > 0 ? 1 : 0;
    EXPECT_EQ(iCovered, 0);

    std::string kLong(150, 'x');
    const uB_String kText(kLong.c_str());
    Font().Text(0.0f, 100.0f, &kText);
    // 150 characters grow the array to exactly 3600 entries, and the shorter text afterwards
    // leaves that size in place.
    EXPECT_EQ(CHaverlok::GetVertexArray().GetQuantity(), 3600u);
    // Shorter texts reuse it.
    Font().Text(0.0f, 100.0f, &kSpaced);
    EXPECT_EQ(CHaverlok::GetVertexArray().GetQuantity(), 3600u);
}

TEST_F(HaverlokTest, FontTableGrowsOnlyAndKeepsItsAtlases)
{
    CTollivar* pkAtlas = Font().GetAtlas(ceFont);
    ASSERT_NE(pkAtlas, nullptr);
    const uB_UInt uiFonts = Font().GetNOFFonts();
    // Shrinking is refused and changes neither the count nor the atlas. Growing by 4 keeps the
    // existing atlas, and the new slots start without one.
    EXPECT_FALSE(Font().SetNOFFonts(uiFonts - 3));
    EXPECT_EQ(Font().GetAtlas(ceFont), pkAtlas);
    EXPECT_EQ(Font().GetNOFFonts(), uiFonts);
    EXPECT_TRUE(Font().SetNOFFonts(uiFonts + 4));
    EXPECT_EQ(Font().GetAtlas(ceFont), pkAtlas);
    EXPECT_EQ(Font().GetAtlas(static_cast<FontResource_t>(uiFonts + 1)), nullptr);
    // One font wrapper only.
    EXPECT_FALSE(CHaverlok::CreateInstance(4, 10, 10));
    // A loaded font is not loaded again.
    Font().LoadFont(ceFont);
    EXPECT_EQ(Font().GetAtlas(ceFont), pkAtlas);
}

TEST_F(HaverlokTest, LoadingAndUnloadingFonts)
{
    CTraceCapture kTrace;
    // ID 3 was never registered, so loading only traces an error and creates no atlas.
    Font().LoadFont(static_cast<FontResource_t>(3));
    EXPECT_EQ(kTrace.Count("ERROR: CHaverlok::LoadFont: Could not load font. No font registered for ID 3\n"), 1u);
    EXPECT_EQ(Font().GetAtlas(static_cast<FontResource_t>(3)), nullptr);

    // Without an atlas: no line of its own, and the base forgets the face it had resolved.
    RegisterFont(2, cpcGLDejaVuSans, 20);
    // Selecting an unloaded ID resolves its face without building an atlas.
    Font().SetFont(static_cast<FontResource_t>(2));
    // Same file and style: it shares font 1's face.
    EXPECT_EQ(Font().GetReferencedFontID(static_cast<FontResource_t>(2)), ceFont);
    kTrace.Clear();
    // Unloading a font that has no atlas writes no UnloadFont line and resets its reference to
    // DUMMY_FONT.
    Font().UnloadFont(static_cast<FontResource_t>(2));
    EXPECT_EQ(kTrace.Count("CHaverlok::UnloadFont"), 0u);
    EXPECT_EQ(Font().GetReferencedFontID(static_cast<FontResource_t>(2)), DUMMY_FONT);

    // Unloading a loaded font drops its atlas and traces the ID and file path once.
    Font().UnloadFont(ceFont);
    EXPECT_EQ(Font().GetAtlas(ceFont), nullptr);
    EXPECT_EQ(kTrace.Count(std::string("DEBUG: CHaverlok::UnloadFont: Font 1 '") + cpcGLDejaVuSans + "' unloaded.\n"), 1u);
}

TEST_F(HaverlokTest, MetricGettersWithoutAnAtlasGiveZeroAndSaySo)
{
    struct Case_t
    {
        const char* pcLine;
        uB_Int (CHaverlok::*pfGetter)() const;
    } akCases[] = {
        {"DEBUG: CHaverlok::GetAscender: Font not loaded. Font ID:", &CHaverlok::GetAscender},
        {"DEBUG: CHaverlok::GetDescender: Font not loaded. Font ID:", &CHaverlok::GetDescender},
        {"DEBUG: CHaverlok::GetInternalLeading: Font not loaded. Font ID:", &CHaverlok::GetInternalLeading},
    };
    const CTollivar* pkAtlas = Font().GetAtlas(ceFont);
    ASSERT_NE(pkAtlas, nullptr);
    // With a loaded font, the wrapper's getters pass on the atlas's values.
    EXPECT_EQ(Font().GetAscender(), pkAtlas->GetAscender());
    EXPECT_EQ(Font().GetDescender(), pkAtlas->GetDescender());
    EXPECT_EQ(Font().GetInternalLeading(), pkAtlas->GetInternalLeading());
    EXPECT_GT(pkAtlas->GetAscender(), 0);
    RegisterFont(2, cpcGLDejaVuSans, 20);
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcLine);
        CTraceCapture kTrace;
        // ID 2 is registered but not loaded, so each getter returns 0 and traces a line ending in
        // the ID.
        Font().SetFont(static_cast<FontResource_t>(2));
        EXPECT_EQ((Font().*c.pfGetter)(), 0);
        EXPECT_EQ(kTrace.Count(std::string(c.pcLine) + "2\n"), 1u);
        Font().SetFont(DUMMY_FONT);
        EXPECT_EQ((Font().*c.pfGetter)(), 0);
        // A fresh capture in each round still counts one "Font not loaded" line, so the DUMMY_FONT
        // call returns 0 without adding a line.
        EXPECT_EQ(kTrace.Count("Font not loaded"), 1u);
    }
}

TEST_F(HaverlokTest, GlyphMetricsTakeTheCharacterAsLatin1)
{
    // 0xC4 as Latin-1 is the same code point in Unicode, so the atlas record for that code is the
    // reference.
    const CTollivar::FontAtlasRecord_t k = Font().GetAtlas(ceFont)->GetChar(0xC4);
    CFntWrap::GlyphMetrics_t kMetrics = {0.0f, 0.0f};
    Font().GetGlyphMetrics(static_cast<uB_Char>(0xC4), kMetrics);
    EXPECT_EQ(kMetrics.vWidth, static_cast<float>(k.m_iGlyphWidth));
    EXPECT_EQ(kMetrics.vHeight, static_cast<float>(k.m_iGlyphHeight));
    // 'A' with diaeresis is taller than 'A'.
    CFntWrap::GlyphMetrics_t kA = {0.0f, 0.0f};
    Font().GetGlyphMetrics('A', kA);
    EXPECT_GT(kMetrics.vHeight, kA.vHeight);
}

TEST_F(HaverlokTest, FontIDsOutsideTheTableAreRefused)
{
    CTraceCapture kTrace;
    // Five past the table's size, so it is outside whatever the table holds.
    const FontResource_t eOutside = static_cast<FontResource_t>(Font().GetNOFFonts() + 5);
    Font().LoadFont(eOutside);
    Font().UnloadFont(eOutside);
    EXPECT_EQ(kTrace.Count("ERROR: CHaverlok::LoadFont: Font ID"), 1u);
    EXPECT_EQ(kTrace.Count("ERROR: CHaverlok::UnloadFont: Font ID"), 1u);
    Font().ForceCurrentFont(eOutside);
    EXPECT_EQ(Font().GetAscender(), 0);
    EXPECT_EQ(Font().GetDescender(), 0);
    EXPECT_EQ(Font().GetInternalLeading(), 0);
    const uB_String kText("Ab");
    Font().Text(10.0f, 50.0f, &kText);
    uB_Value vWidth = 1.0f, vHeight = 1.0f;
    Font().RequiredSpace(&kText, vWidth, vHeight);
    EXPECT_EQ(vWidth, 0.0f);
    EXPECT_EQ(Covered(GLCoverage(), 0).x2, -1);
    // Seven lines: one each for LoadFont, UnloadFont, the three getters, Text and RequiredSpace.
    EXPECT_EQ(kTrace.Count("lies outside the font table.\n"), 7u);
    // Restores a valid font so TearDown's calls run on a font in the table.
    Font().ForceCurrentFont(ceFont);
}

TEST_F(HaverlokTest, GlyphThatCannotLoadLeavesTheStateAsItWas)
{
    const uB_String kText = Units(u"Q\u00DF");
    CTraceCapture kTrace;
    // Blending is turned off first, so the check below shows the failing Text restored it rather
    // than leaving its own setting.
    glDisable(GL_BLEND);
    // FreeType runs out of memory while it renders the new glyph.
    CFreeTypeEnv::SetAllocationLimit(0);
    bool bThrown = false;
    try
    {
        Font().Text(10.0f, 50.0f, &kText);
    }
    catch (const CGUIException&)
    {
        bThrown = true;
    }
    // The limit is lifted straight after the attempt, so the drawing later in this case works
    // again.
    CFreeTypeEnv::SetAllocationLimit(0xFFFFFFFFu);
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(kTrace.Count("ERROR: CSarnebrook::AddChar: FT_Load_Char failed!\n"), 1u);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The text's translation is gone: a rectangle lands at its place.
    ResetScreen(0xFF000000u);
    m_pkGfx->SetForegroundColor(0xFFFF0000u);
    // The rectangle (30, 40)-(50, 60) covers pixels 30 to 49 and 40 to 59. A translation left over
    // from the text at (10, 50) would shift it.
    m_pkGfx->FilledRect(CGUIRect(30.0f, 40.0f, 50.0f, 60.0f));
    const Box_t kBox = Find(0xFFFF0000u, 0);
    EXPECT_EQ(kBox.x1, 30);
    EXPECT_EQ(kBox.y1, 40);
    EXPECT_EQ(kBox.x2, 49);
    EXPECT_EQ(kBox.y2, 59);
}
