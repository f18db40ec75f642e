// The glyph atlases on Mesa's software renderer: the glyph table, the first texture's size, placement and growth of the texture, and the texels read back against FreeType's own rendering.
#include "GLTestSupport.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "Sarnebrook.h"
#include "TraceCapture.h"
#include "TrueTypeWriter.h"
#include "FreeTypeTestSupport.h"
#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The glyph record type that both the made-up atlas and CSarnebrook return.
typedef CTollivar::FontAtlasRecord_t Record_t;

// A glyph as FreeType renders it on its own.
struct Reference_t
{
    // Advance, bearings and bitmap size in whole pixels, with coverage holding one grey byte per
    // pixel, row by row and without padding.
    int iAdvance, iLeft, iTop, iWidth, iRows;
    std::vector<unsigned char> aubCoverage;
};

class CReferenceFace
{
public:
    // The char size is given in 26.6 fixed point at 72 dpi, so iSize * 64 means iSize pixels per
    // em; for example, 16 becomes 1024. If the face fails to load, m_pkFace stays null and no size
    // is set.
    CReferenceFace(const char* pcPath, int iSize)
    {
        FT_Init_FreeType(&m_pkLibrary);
        if (FT_New_Face(m_pkLibrary, pcPath, 0, &m_pkFace) == 0)
            FT_Set_Char_Size(m_pkFace, 0, iSize * 64, 72, 72);
    }
    ~CReferenceFace()
    {
        if (m_pkFace != nullptr)
            FT_Done_Face(m_pkFace);
        FT_Done_FreeType(m_pkLibrary);
    }
    // Renders to an 8-bit grey bitmap; FT_LOAD_NO_BITMAP skips embedded bitmaps so that the
    // outline rendering is what gets compared. On a load error it returns all zeros and no
    // coverage. Rows are copied pitch bytes apart, dropping any padding.
    Reference_t Glyph(unsigned int uiCode) const
    {
        Reference_t k{0, 0, 0, 0, 0, {}};
        if (FT_Load_Char(m_pkFace, uiCode, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
            return k;
        const FT_GlyphSlot p = m_pkFace->glyph;
        k = Reference_t{static_cast<int>(p->advance.x >> 6), p->bitmap_left, p->bitmap_top,
                        static_cast<int>(p->bitmap.width), static_cast<int>(p->bitmap.rows), {}};
        for (int y = 0; y < k.iRows; ++y)
            for (int x = 0; x < k.iWidth; ++x)
                k.aubCoverage.push_back(p->bitmap.buffer[y * p->bitmap.pitch + x]);
        return k;
    }
    // The bounding box in whole pixels, rounded up.
    int BoxWidth() const { return Ceil(m_pkFace->bbox.xMax - m_pkFace->bbox.xMin); }
    // The height of the bounding box in whole pixels, rounded up the same way as BoxWidth.
    int BoxHeight() const { return Ceil(m_pkFace->bbox.yMax - m_pkFace->bbox.yMin); }

private:
    // FT_MulFix scales font units into 26.6 pixels, and adding 63 before the shift by 6 rounds up;
    // for example, 130 (about 2.03 px) gives (130 + 63) >> 6 = 3.
    int Ceil(FT_Long l) const { return static_cast<int>((FT_MulFix(l, m_pkFace->size->metrics.y_scale) + 63) >> 6); }
    FT_Library m_pkLibrary = nullptr;
    FT_Face m_pkFace = nullptr;
};

// The smallest power of two not below n: 0 and 1 give 1, 256 stays 256, and 300 gives 512.
unsigned int PowerOfTwo(unsigned int n)
{
    unsigned int ui = 1;
    while (ui < n)
        ui <<= 1;
    return ui;
}

// An atlas whose glyphs the test makes up: each code becomes a record of known fields.
class CMadeUpAtlas : public CTollivar
{
public:
    // Font resource 1 with one row; the atlas never uses a face, so GetChar depends only on
    // AddGlyph below.
    CMadeUpAtlas() : CTollivar(static_cast<FontResource_t>(1), 1) {}
    FT_Face GetFace() const override { return nullptr; }
    Record_t AddGlyph(const uB_UInt& uiUnicode) override
    {
        ++m_uiAdded;
        // The seventh argument is the code itself, which the tests read back as m_uiXPos, so every
        // record can be matched to its code after the table is sorted or grown.
        const uB_Int iIndex = InsertGlyphInformation(uiUnicode, uiUnicode % 97, 1, 2, 3, 4, uiUnicode, 6);
        return m_asGlyphCache[static_cast<uB_UInt>(iIndex)];
    }
    using CTollivar::m_asGlyphCache;
    // Counts AddGlyph calls, so a test can show that looking up a cached code adds nothing.
    uB_UInt m_uiAdded = 0;
};

class AtlasTest : public GLFontFixture
{
protected:
    void SetUp() override
    {
        GLFontFixture::SetUp();
        // Resource 1 is DejaVu Sans at 16 px, the font most tests here build their atlas from.
        RegisterFont(1, cpcGLDejaVuSans, 16);
    }
    // Checks the record against FreeType's glyph and the atlas texels around it.
    void ExpectGlyphInTexture(const CSarnebrook& kAtlas, const Record_t& k, const Reference_t& kRef,
                              const std::vector<unsigned char>& aubTexels)
    {
        ASSERT_EQ(k.m_iGlyphWidth, kRef.iWidth);
        ASSERT_EQ(k.m_iGlyphHeight, kRef.iRows);
        EXPECT_EQ(static_cast<int>(k.m_uiXAdvance), kRef.iAdvance);
        EXPECT_EQ(k.m_iGlyphXPos, kRef.iLeft);
        EXPECT_EQ(k.m_iGlyphYPos, kRef.iTop);
        const uB_UInt uiW = kAtlas.GetTextureWidth();
        for (int y = 0; y < kRef.iRows; ++y)
        {
            // Texels are RGBA with four bytes each, so a texel sits at 4 * (row * width + column)
            // and its alpha at + 3.
            const size_t tRow = static_cast<size_t>(k.m_uiYPos + y) * uiW;
            // The free texel on each side.
            ASSERT_EQ(aubTexels[4 * (tRow + k.m_uiXPos - 1) + 3], 0) << "left of " << k.m_uiUnicode;
            ASSERT_EQ(aubTexels[4 * (tRow + k.m_uiXPos + kRef.iWidth) + 3], 0) << "right of " << k.m_uiUnicode;
            for (int x = 0; x < kRef.iWidth; ++x)
            {
                const unsigned char* pub = &aubTexels[4 * (tRow + k.m_uiXPos + x)];
                // The colour bytes are fixed at 255 and the coverage travels in alpha; the check
                // is exact, so the atlas must copy FreeType's grey values unchanged.
                ASSERT_EQ(pub[0], 255);
                ASSERT_EQ(pub[3], kRef.aubCoverage[static_cast<size_t>(y) * kRef.iWidth + x])
                    << "code " << k.m_uiUnicode << " at " << x << ", " << y;
            }
        }
    }
    CFreeTypeLibrary m_kLibrary;
};
}  // namespace

TEST(GlyphTable, GrowsBySixteenAndFindsEveryStoredCode)
{
    CMadeUpAtlas kAtlas;
    EXPECT_EQ(kAtlas.FindChar('A'), -1);
    // Out of order, with the largest code a record can carry among them.
    const uB_UInt auiCodes[] = {90, 65, 0xFFFF, 300, 66, 1, 77, 0xFFFE, 120, 121, 40, 41, 42, 43, 44, 45, 46, 47};
    uB_UInt uiStored = 0;
    for (uB_UInt uiCode : auiCodes)
    {
        SCOPED_TRACE(uiCode);
        const Record_t k = kAtlas.GetChar(uiCode);
        ++uiStored;
        EXPECT_EQ(k.m_uiUnicode, uiCode);
        EXPECT_EQ(k.m_uiXPos, uiCode);
        EXPECT_EQ(kAtlas.GetNumberOfCachedGlyphs(), uiStored);
        // The table starts with 16 records, so the first 16 codes fit and the 17th and 18th grow
        // it to 32.
        EXPECT_EQ(kAtlas.GetTableSize(), uiStored <= 16 ? 16u : 32u);
        // Every code stored so far is found at its own record, none at a free one.
        for (uB_UInt i = 0; i < uiStored; ++i)
        {
            const uB_Int iIndex = kAtlas.FindChar(auiCodes[i]);
            ASSERT_GE(iIndex, 0) << auiCodes[i];
            EXPECT_EQ(kAtlas.m_asGlyphCache[static_cast<uB_UInt>(iIndex)].m_uiUnicode, auiCodes[i]);
            EXPECT_EQ(kAtlas.m_asGlyphCache[static_cast<uB_UInt>(iIndex)].m_uiXPos, auiCodes[i]);
        }
    }
    // Found again, nothing is added.
    for (uB_UInt uiCode : auiCodes)
        EXPECT_EQ(kAtlas.GetChar(uiCode).m_uiUnicode, uiCode);
    // All 18 second lookups hit the cache, so AddGlyph ran once per code.
    EXPECT_EQ(kAtlas.m_uiAdded, uiStored);
    // Code 2 was never stored and must not be found.
    EXPECT_EQ(kAtlas.FindChar(2), -1);
    // Sorted: the used records ascend, the free ones follow.
    for (uB_UInt i = 1; i < uiStored; ++i)
        EXPECT_LT(kAtlas.m_asGlyphCache[i - 1].m_uiUnicode, kAtlas.m_asGlyphCache[i].m_uiUnicode);
}

TEST(GlyphTable, InsertReturnsTheIndexOfTheStoredRecord)
{
    CMadeUpAtlas kAtlas;
    for (uB_UInt i = 0; i < 40; ++i)
    {
        // Since 37 and 101 are coprime, i * 37 mod 101 gives 40 distinct codes in scrambled order:
        // 0, 37, 74, 10, 47 and so on.
        const uB_UInt uiCode = (i * 37) % 101;
        const uB_Int iIndex = kAtlas.InsertGlyphInformation(uiCode, 1, 0, 0, 0, 0, i, 0);
        ASSERT_GE(iIndex, 0);
        ASSERT_LT(static_cast<uB_UInt>(iIndex), kAtlas.GetTableSize());
        EXPECT_EQ(kAtlas.m_asGlyphCache[static_cast<uB_UInt>(iIndex)].m_uiUnicode, uiCode);
        EXPECT_EQ(kAtlas.m_asGlyphCache[static_cast<uB_UInt>(iIndex)].m_uiXPos, i);
    }
    EXPECT_EQ(kAtlas.GetNumberOfCachedGlyphs(), 40u);
    // 40 records need three steps of 16, so the table holds 48.
    EXPECT_EQ(kAtlas.GetTableSize(), 48u);
}

TEST(GlyphTexels, RowsAreTakenAPitchApartInEitherFlow)
{
    // Two rows of three, stored five bytes apart.
    unsigned char aubBuffer[10] = {10, 20, 30, 99, 99, 40, 50, 60, 99, 99};
    FT_Bitmap kBitmap;
    std::memset(&kBitmap, 0, sizeof(kBitmap));
    kBitmap.width = 3;
    kBitmap.rows = 2;
    // A pitch of 5 covers three pixels and two padding bytes (99), which must never appear in the
    // texels.
    kBitmap.pitch = 5;
    kBitmap.buffer = aubBuffer;
    kBitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    struct Case_t
    {
        int iPitch;
        unsigned char aubAlpha[6];
    } akCases[] = {{5, {10, 20, 30, 40, 50, 60}}, {-5, {40, 50, 60, 10, 20, 30}}};
    for (const Case_t& k : akCases)
    {
        kBitmap.pitch = k.iPitch;
        unsigned char aubTexels[24];
        CSarnebrook::ToTexels(kBitmap, aubTexels);
        for (int i = 0; i < 6; ++i)
        {
            // Red and blue must be 255 and the alpha must carry the grey value; green is left
            // unchecked here.
            EXPECT_EQ(aubTexels[4 * i], 255);
            EXPECT_EQ(aubTexels[4 * i + 2], 255);
            EXPECT_EQ(aubTexels[4 * i + 3], k.aubAlpha[i]) << k.iPitch << ": " << i;
        }
    }
}

TEST_F(AtlasTest, FirstTextureIsEightFontWidthsByTheRowsRoundedToPowersOfTwo)
{
    struct Case_t
    {
        uB_UInt uiSize, uiRows, uiExpectedRows;
    } akCases[] = {{16, 4, 4}, {16, 1, 1}, {30, 3, 3}, {16, 0, CSarnebrook::cuiAutomaticRows}};
    for (const Case_t& k : akCases)
    {
        SCOPED_TRACE(testing::Message() << k.uiSize << " px, " << k.uiRows << " rows");
        RegisterFont(2, cpcGLDejaVuSans, k.uiSize);
        CTraceCapture kTrace;
        CSarnebrook kAtlas(static_cast<FontResource_t>(2), k.uiRows, m_kLibrary.Get());
        const CReferenceFace kRef(cpcGLDejaVuSans, static_cast<int>(k.uiSize));
        ASSERT_NE(kAtlas.GetFace(), nullptr);
        EXPECT_EQ(kAtlas.GetFontWidth(), kRef.BoxWidth());
        EXPECT_EQ(kAtlas.GetHeight(), kRef.BoxHeight());
        // Eight box widths rounded up to a power of two; a box 19 px wide, for example, would give
        // 8 * 19 = 152, so 256.
        EXPECT_EQ(kAtlas.GetTextureWidth(), PowerOfTwo(8u * kRef.BoxWidth()));
        EXPECT_EQ(kAtlas.GetTextureHeight(), PowerOfTwo(k.uiExpectedRows * kRef.BoxHeight()));
        EXPECT_NE(kAtlas.GetTextureID(), 0u);
        // A new texture has its whole first row free.
        EXPECT_EQ(kAtlas.GetRemainingSpace(), kAtlas.GetTextureWidth());
        EXPECT_GT(kAtlas.GetAscender(), 0);
        EXPECT_LT(kAtlas.GetDescender(), 0);
        EXPECT_EQ(kTrace.Count("CSarnebrook::Init: No row count given"), k.uiRows == 0 ? 1u : 0u);
    }
}

TEST_F(AtlasTest, GlyphsArePlacedRowByRowWithTheirGreyValuesAsAlpha)
{
    CSarnebrook kAtlas(static_cast<FontResource_t>(1), 1, m_kLibrary.Get());
    const CReferenceFace kRef(cpcGLDejaVuSans, 16);
    const uB_UInt uiFirstHeight = kAtlas.GetTextureHeight();
    const uB_Int iFontHeight = kAtlas.GetHeight();
    std::vector<Record_t> akRecords;
    // The expected placement starts at column 1, leaving column 0 as the left free texel of the
    // first glyph.
    uB_UInt uiRow = 0, uiNextColumn = 1, uiGrowths = 0;
    // Enough glyphs for several rows and a texture growth; Latin-1 letters included.
    std::vector<unsigned int> auiCodes;
    for (unsigned int c = 33; c < 127; ++c)
        auiCodes.push_back(c);
    for (unsigned int c = 0xC0; c < 0x100; ++c)
        auiCodes.push_back(c);
    for (unsigned int c : auiCodes)
    {
        const uB_UInt uiHeightBefore = kAtlas.GetTextureHeight();
        const Record_t k = kAtlas.GetChar(c);
        const Reference_t kGlyph = kRef.Glyph(c);
        ASSERT_EQ(k.m_iGlyphWidth, kGlyph.iWidth) << c;
        // Glyphs without a bitmap take no texture space, so they do not move the expected column.
        if (k.m_iGlyphWidth == 0)
            continue;
        // A glyph fits if its right free texel, at column + width, is still inside the texture;
        // otherwise it starts the next row.
        if (uiNextColumn + kGlyph.iWidth + 1 > kAtlas.GetTextureWidth())
        {
            // Did not fit the rest of the row: the next row, at column 1.
            ++uiRow;
            uiNextColumn = 1;
        }
        EXPECT_EQ(k.m_uiXPos, uiNextColumn) << c;
        // Rows are one font height apart, starting at 0.
        EXPECT_EQ(k.m_uiYPos, uiRow * iFontHeight) << c;
        // Plus 2 leaves one free texel after this glyph and one before the next; a glyph of width
        // 7 at column 1 fills 1 to 7 and the next one starts at 10.
        uiNextColumn += kGlyph.iWidth + 2;
        if (kAtlas.GetTextureHeight() != uiHeightBefore)
        {
            ++uiGrowths;
            // A growth adds one font height and rounds up to a power of two; for example, 64 + 19
            // = 83 becomes 128.
            EXPECT_EQ(kAtlas.GetTextureHeight(), PowerOfTwo(uiHeightBefore + iFontHeight));
        }
        akRecords.push_back(k);
    }
    EXPECT_GE(uiRow, 3u);
    EXPECT_GE(uiGrowths, 2u);
    EXPECT_GT(kAtlas.GetTextureHeight(), uiFirstHeight);
    // Every glyph reads back where its record says, the earlier ones after every growth.
    const std::vector<unsigned char> aubTexels =
        Texels(kAtlas.GetTextureID(), kAtlas.GetTextureWidth(), kAtlas.GetTextureHeight());
    for (const Record_t& k : akRecords)
        ExpectGlyphInTexture(kAtlas, k, kRef.Glyph(k.m_uiUnicode), aubTexels);
}

TEST_F(AtlasTest, GrowthKeepsTheTexelsOfEarlierGlyphs)
{
    CTraceCapture kTrace;
    CSarnebrook kAtlas(static_cast<FontResource_t>(1), 1, m_kLibrary.Get());
    unsigned int c = 'A';
    const uB_UInt uiFirstHeight = kAtlas.GetTextureHeight();
    std::vector<unsigned char> aubBefore;
    Record_t kLast = CTollivar::FreshRecord();
    // Glyphs are added until the first growth, keeping the texels from just before the call that
    // caused it; the limit of 0x250 keeps the loop bounded if no growth happens.
    while (kAtlas.GetTextureHeight() == uiFirstHeight && c < 0x250)
    {
        aubBefore = Texels(kAtlas.GetTextureID(), kAtlas.GetTextureWidth(), kAtlas.GetTextureHeight());
        kLast = kAtlas.GetChar(c++);
    }
    ASSERT_GT(kAtlas.GetTextureHeight(), uiFirstHeight);
    // Exactly one growth happened, so only the last GetChar changed the texture's size.
    EXPECT_EQ(kTrace.Count("DEBUG: CSarnebrook::AddChar: Resizing texture for font: 1 to "), 1u);
    const std::vector<unsigned char> aubAfter =
        Texels(kAtlas.GetTextureID(), kAtlas.GetTextureWidth(), kAtlas.GetTextureHeight());
    ASSERT_GT(aubAfter.size(), aubBefore.size());
    // The old texture's rows lead the new one's, apart from the glyph that made it grow.
    const uB_UInt uiW = kAtlas.GetTextureWidth();
    size_t tDiffer = 0;
    for (uB_UInt y = 0; y < uiFirstHeight; ++y)
        for (uB_UInt x = 0; x < uiW; ++x)
        {
            // The glyph that caused the growth was written in the same call, so its rectangle may
            // differ from the old snapshot and is left out.
            const bool bNew = x >= kLast.m_uiXPos && x < kLast.m_uiXPos + kLast.m_iGlyphWidth && y >= kLast.m_uiYPos &&
                              y < kLast.m_uiYPos + kLast.m_iGlyphHeight;
            const size_t t = 4u * (static_cast<size_t>(y) * uiW + x);
            if (!bNew && std::memcmp(&aubBefore[t], &aubAfter[t], 4) != 0)
                ++tDiffer;
        }
    EXPECT_EQ(tDiffer, 0u);
    // The old snapshot held many 255 bytes, so the comparison covered real glyph texels and not
    // just an empty texture.
    EXPECT_GT(std::count(aubBefore.begin(), aubBefore.end(), 255), 1000);
}

TEST_F(AtlasTest, SeventeenthGlyphGrowsTheTableAndEveryGlyphIsFoundOnce)
{
    CSarnebrook kAtlas(static_cast<FontResource_t>(1), 4, m_kLibrary.Get());
    const char* pcCodes = "QWERTYUIOPASDFGHJ";
    for (int i = 0; i < 17; ++i)
    {
        kAtlas.GetChar(static_cast<unsigned char>(pcCodes[i]));
        // i = 15 is the sixteenth glyph and still fits in 16 records; i = 16 is the seventeenth
        // and makes the table 32.
        EXPECT_EQ(kAtlas.GetTableSize(), i < 16 ? 16u : 32u);
    }
    const uB_UInt uiSpace = kAtlas.GetRemainingSpace();
    for (int i = 0; i < 17; ++i)
    {
        EXPECT_GE(kAtlas.FindChar(static_cast<unsigned char>(pcCodes[i])), 0) << pcCodes[i];
        EXPECT_EQ(kAtlas.GetChar(static_cast<unsigned char>(pcCodes[i])).m_uiUnicode,
                  static_cast<uB_UInt>(static_cast<unsigned char>(pcCodes[i])));
    }
    // Looked up again, nothing was rendered again.
    EXPECT_EQ(kAtlas.GetNumberOfCachedGlyphs(), 17u);
    // Unchanged remaining space shows that the second round placed nothing in the texture.
    EXPECT_EQ(kAtlas.GetRemainingSpace(), uiSpace);
}

TEST_F(AtlasTest, SpaceHasItsAdvanceAndNoBitmapAndNoLogLine)
{
    CTraceCapture kTrace;
    CSarnebrook kAtlas(static_cast<FontResource_t>(1), 4, m_kLibrary.Get());
    kTrace.Clear();
    const Record_t k = kAtlas.GetChar(' ');
    // A reference face built just for this comparison, at the same 16 px as resource 1.
    EXPECT_EQ(static_cast<int>(k.m_uiXAdvance), CReferenceFace(cpcGLDejaVuSans, 16).Glyph(' ').iAdvance);
    EXPECT_GT(k.m_uiXAdvance, 0u);
    EXPECT_EQ(k.m_iGlyphWidth, 0);
    // The space gets position (1, 0), yet the remaining space below shows it used no texture
    // width.
    EXPECT_EQ(k.m_uiXPos, 1u);
    EXPECT_EQ(k.m_uiYPos, 0u);
    EXPECT_EQ(kAtlas.GetRemainingSpace(), kAtlas.GetTextureWidth());
    // The trace was cleared after construction, so only GetChar could have written here.
    EXPECT_TRUE(kTrace.Lines().empty());
    // Another glyph without a bitmap is noted.
    kAtlas.GetChar(0x200B);
    // The message gives the code in decimal: 0x200B is 8203.
    EXPECT_EQ(kTrace.Count("DEBUG: CSarnebrook::AddChar: character bitmap has a width or height of 0 (character code 8203).\n"),
              1u);
}

TEST_F(AtlasTest, MonochromeFontIsRefusedGlyphByGlyph)
{
    // A BDF bitmap font, which FreeType loads as a monochrome face, so its glyphs come without
    // grey levels.
    const std::string kBDF = "STARTFONT 2.1\nFONT -test-box-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
                             "SIZE 8 75 75\nFONTBOUNDINGBOX 6 8 0 -1\nSTARTPROPERTIES 5\nPIXEL_SIZE 8\nFONT_ASCENT 7\n"
                             "FONT_DESCENT 1\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n"
                             "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 750 0\nDWIDTH 6 0\nBBX 6 8 0 -1\n"
                             "BITMAP\nFC\n84\n84\n84\n84\n84\n84\nFC\nENDCHAR\nENDFONT\n";
    std::vector<uB_UByte> aub(kBDF.begin(), kBDF.end());
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The font is served from memory under this name and registered as resource 3 at 8 px.
    ASSERT_TRUE(rkFiles.AddMemoryResource(uB_String("gl/box.bdf"), static_cast<uB_UInt>(aub.size()), aub.data()));
    RegisterFont(3, "gl/box.bdf", 8);
    {
        CTraceCapture kTrace;
        CSarnebrook kAtlas(static_cast<FontResource_t>(3), 2, m_kLibrary.Get());
        ASSERT_NE(kAtlas.GetFace(), nullptr);
        const Record_t k = kAtlas.GetChar('A');
        // The refused glyph comes back as a record with cuiFreeCode and is not cached.
        EXPECT_EQ(k.m_uiUnicode, CTollivar::cuiFreeCode);
        EXPECT_EQ(kAtlas.GetNumberOfCachedGlyphs(), 0u);
        EXPECT_EQ(kTrace.Count("ERROR: CSarnebrook::AddChar: Error while getting image! Monochrome fonts are not "
                               "supported. Choose a 256-color greyscale font instead. \n"),
                  1u);
    }
    // The inner block ends first, so the atlas is destroyed before its font data is removed.
    rkFiles.RemoveMemoryResource(uB_String("gl/box.bdf"));
}

TEST_F(AtlasTest, FaceWithoutCharmapThrowsWithFaceAndTextureReleased)
{
    TrueType::Font kFont;
    kFont.akGlyphs.resize(2);
    kFont.akGlyphs[1].akContours.push_back(TrueType::Box(100, 0, 400, 700));
    kFont.akMap.push_back({'A', 1});
    // TrueType's table directory follows a 12-byte header with 16-byte records whose first four
    // bytes are the tag, which sets the loop's start and step.
    TrueType::Bytes aub = TrueType::Write(kFont);
    // The table directory's "cmap" entry renamed: the face has no character map.
    for (size_t i = 12; i + 4 <= aub.size(); i += 16)
        if (std::memcmp(&aub[i], "cmap", 4) == 0)
            aub[i + 3] = 'q';
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.AddMemoryResource(uB_String("gl/nomap.ttf"), static_cast<uB_UInt>(aub.size()), aub.data()));
    RegisterFont(4, "gl/nomap.ttf", 20);
    // Counts without keeping lines: the memory check sees the atlas's blocks only.
    CTraceCounter kTrace;
    kTrace.Watch("ERROR: CSarnebrook::Init: No charmap found!\n");
    // The memory count before construction; the same count after the throw shows the constructor
    // released everything it had taken.
    const size_t tUsed = uB_GetUsedMemory();
    bool bThrown = false;
    try
    {
        // The constructor must throw CGUIException, so the atlas never comes into being.
        CSarnebrook kAtlas(static_cast<FontResource_t>(4), 2, m_kLibrary.Get());
    }
    catch (const CGUIException&)
    {
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(kTrace.Count("ERROR: CSarnebrook::Init: No charmap found!\n"), 1u);
    EXPECT_EQ(uB_GetUsedMemory(), tUsed);
    rkFiles.RemoveMemoryResource(uB_String("gl/nomap.ttf"));
}

TEST_F(AtlasTest, TextureBeyondTheContextsLargestIsRefused)
{
    // A huge size: eight bounding-box widths pass the largest texture side.
    RegisterFont(5, cpcGLDejaVuSans, 3000);
    {
        CTraceCapture kTrace;
        CSarnebrook kAtlas(static_cast<FontResource_t>(5), 1, m_kLibrary.Get());
        // A refused atlas keeps no face and no texture, and GetChar then returns the free record.
        EXPECT_EQ(kAtlas.GetFace(), nullptr);
        EXPECT_EQ(kAtlas.GetTextureID(), 0u);
        EXPECT_EQ(kTrace.Count("needs a texture beyond the largest of"), 1u);
        EXPECT_EQ(kAtlas.GetChar('A').m_uiUnicode, CTollivar::cuiFreeCode);
    }
    // Growth that would pass it leaves the glyph out of the texture, with its advance.
    RegisterFont(6, cpcGLDejaVuSans, 8);
    CTraceCapture kTrace;
    CSarnebrook kAtlas(static_cast<FontResource_t>(6), 1, m_kLibrary.Get());
    ASSERT_NE(kAtlas.GetFace(), nullptr);
    const uB_UInt uiLimit = kAtlas.GetTextureWidth();
    // The largest texture side is lowered to the current width, so the height may grow up to that
    // width and the growth past it is refused.
    m_pkGfx->m_uiMaxTextureLimit = uiLimit;
    Record_t kRefused = CTollivar::FreshRecord();
    const std::string kRefusal = "ERROR: CSarnebrook::AddChar: The texture of font 6 cannot grow beyond " +
                                 std::to_string(uiLimit) + " rows; the glyph is not placed.\n";
    // Glyphs are added until the refusal line first appears, or the loop gives up at 0x3000.
    for (unsigned int c = 0x21; c < 0x3000 && kTrace.Count(kRefusal) == 0; ++c)
        kRefused = kAtlas.GetChar(c);
    EXPECT_EQ(kTrace.Count(kRefusal), 1u);
    // The height reached the limit exactly and did not pass it.
    EXPECT_EQ(kAtlas.GetTextureHeight(), uiLimit);
    EXPECT_EQ(kRefused.m_iGlyphWidth, 0);
    EXPECT_GT(kRefused.m_uiXAdvance, 0u);
    // The refused glyph is still stored with its advance, so text can step over it.
    EXPECT_EQ(kAtlas.FindChar(kRefused.m_uiUnicode) >= 0, true);
}
