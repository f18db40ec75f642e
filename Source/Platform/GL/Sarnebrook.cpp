// CSarnebrook: opening the face at the font's size, the atlas metrics and first texture, and rendering glyphs into the atlas.
#include "Sarnebrook.h"
#include "FreeTypeEnv.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceManager.h"
#include "GUITrace.h"
#include "GfxWrapGL.h"

#include <new>

namespace
{
// 26.6 fixed point rounded up to whole pixels.
uB_Int CeilPixels(FT_Long l)
{
    // A value of 130 becomes (130 + 63) >> 6 = 3; negative values round towards positive infinity
    // too.
    return static_cast<uB_Int>((l + 63) >> 6);
}

// The smallest power of two not below n; 0 for 0.
unsigned long long PowerOfTwo(unsigned long long n)
{
    // 200 gives 256, 256 stays 256, and 1 gives 1.
    if (n == 0)
        return 0;
    unsigned long long ull = 1;
    while (ull < n)
        ull <<= 1;
    return ull;
}

CGfxWrapGL* Wrap()
{
    return CGfxWrapGL::Registered();
}
}  // namespace

CSarnebrook::CSarnebrook(const FontResource_t& reFontID, const uB_UInt& uiNumberOfRows, FT_Library const& rkFTLib)
    : CTollivar(reFontID, uiNumberOfRows), m_pkFace(nullptr)
{
    // Init can throw; it releases the face and texture itself first, because this destructor does
    // not run then.
    Init(reFontID, rkFTLib);
}

CSarnebrook::~CSarnebrook()
{
    Release();
}

// Can run more than once, since each handle is cleared after it is let go.
void CSarnebrook::Release()
{
    if (m_pkFace != nullptr)
        FT_Done_Face(m_pkFace);
    m_pkFace = nullptr;
    if (m_uiTextureID != 0)
        DeleteTexture(m_uiTextureID);
    m_uiTextureID = 0;
}

void CSarnebrook::Init(const FontResource_t& reFontID, FT_Library pkFTLib)
{
    // On failure no texture is made and the face stays null, so AddGlyph later returns only fresh
    // records.
    if (CFreeTypeEnv::LoadRequestedFont(reFontID, &m_pkFace, &pkFTLib) != 0 || m_pkFace == nullptr)
    {
        m_pkFace = nullptr;
        m_iAscender = m_iDescender = m_iInternalLeading = m_iFontHeight = 0;
        return;
    }
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // With fake bold and italic off, the font's registered style follows the face's own style
    // flags.
    if (!CFreeTypeEnv::GetFakeBoldAndItalic())
    {
        uB_UInt uiStyle = CFntWrap::FNT_NORMAL;
        if ((m_pkFace->style_flags & FT_STYLE_FLAG_ITALIC) != 0)
            uiStyle |= CFntWrap::FNT_ITALIC;
        if ((m_pkFace->style_flags & FT_STYLE_FLAG_BOLD) != 0)
            uiStyle |= CFntWrap::FNT_BOLD;
        rkResources.SetFontStyle(reFontID, static_cast<CFntWrap::GUIFont_t>(uiStyle));
    }
    // Points at 72 dots per inch: the em square measures that many pixels.
    const FT_F26Dot6 lSize = static_cast<FT_F26Dot6>(rkResources.GetFontSize(reFontID)) * 64;
    // A size of 12 points becomes 768 in 26.6 units, so the em square is 12 pixels.
    FT_Set_Char_Size(m_pkFace, 0, lSize, 72, 72);

    const FT_Fixed lScale = m_pkFace->size->metrics.y_scale;
    // Design units are scaled to pixels and rounded up. Internal leading is the line extent minus
    // the em height.
    m_iDescender = CeilPixels(FT_MulFix(m_pkFace->descender, lScale));
    m_iAscender = CeilPixels(FT_MulFix(m_pkFace->ascender, lScale));
    m_iInternalLeading = m_iAscender - m_iDescender - CeilPixels(FT_MulFix(m_pkFace->units_per_EM, lScale));
    m_iFontWidth = CeilPixels(FT_MulFix(m_pkFace->bbox.xMax - m_pkFace->bbox.xMin, lScale));
    m_iFontHeight = CeilPixels(FT_MulFix(m_pkFace->bbox.yMax - m_pkFace->bbox.yMin, lScale));
    // A degenerate bounding box is clamped to 0 so the texture sizes below cannot come from
    // negative numbers.
    if (m_iFontWidth < 0)
        m_iFontWidth = 0;
    if (m_iFontHeight < 0)
        m_iFontHeight = 0;

    if (m_uiTotalNumberOfRows == 0)
    {
        m_uiTotalNumberOfRows = cuiAutomaticRows;
        GUI_LOG_DEBUG(uB_String("CSarnebrook::Init: No row count given for font ") +
                      uB_String(static_cast<uB_Int>(reFontID)) + ", starting with " + uB_String(cuiAutomaticRows) +
                      " rows.\n");
    }
    // In 64 bits: a huge bounding box must not wrap into a small texture.
    const unsigned long long ullWidth = PowerOfTwo(8ull * static_cast<unsigned long long>(m_iFontWidth));
    // Rows times font height: 16 rows of 20 pixels give 320, rounded up to 512.
    const unsigned long long ullHeight =
        PowerOfTwo(static_cast<unsigned long long>(m_uiTotalNumberOfRows) * static_cast<unsigned long long>(m_iFontHeight));
    const CGfxWrapGL* pkWrap = Wrap();
    // Without a registered wrapper the limit is 0, so any font needing a nonzero texture is
    // refused.
    const unsigned long long ullMax = pkWrap == nullptr ? 0ull : pkWrap->GetMaxTextureSize();
    if (ullWidth > ullMax || ullHeight > ullMax)
    {
        GUI_LOG_ERROR(uB_String("CSarnebrook::Init: Font ") + uB_String(static_cast<uB_Int>(reFontID)) +
                      " needs a texture beyond the largest of " + uB_String(static_cast<uB_UInt>(ullMax)) +
                      " texels a side; not loaded.\n");
        Release();
        m_iAscender = m_iDescender = m_iInternalLeading = m_iFontHeight = m_iFontWidth = 0;
        return;
    }
    m_uiTextureWidth = static_cast<uB_UInt>(ullWidth);
    m_uiRemainingSpace = m_uiTextureWidth;
    m_uiTextureID = CreateTexture(static_cast<uB_Int>(ullWidth), static_cast<uB_Int>(ullHeight), 0);
    // A failed texture creation records height 0, so the first placed glyph makes MakeRoomFor try
    // to grow it.
    m_uiTextureHeight = m_uiTextureID != 0 ? static_cast<uB_UInt>(ullHeight) : 0u;

    // When the scaled ascender rounds to 0, the size metrics, truncated to whole pixels, stand in
    // for it and for the descender.
    if (m_iAscender == 0)
    {
        m_iAscender = static_cast<uB_Int>(m_pkFace->size->metrics.ascender >> 6);
        m_iDescender = static_cast<uB_Int>(m_pkFace->size->metrics.descender >> 6);
    }

    // Without a Unicode charmap, the face's first charmap is used instead.
    if (FT_Select_Charmap(m_pkFace, FT_ENCODING_UNICODE) != 0)
    {
        if (m_pkFace->num_charmaps <= 0 || m_pkFace->charmaps == nullptr)
        {
            GUI_LOG_ERROR(uB_String("CSarnebrook::Init: No charmap found!\n"));
            // The destructor does not run after a throw from here: the face and texture go now.
            Release();
            throw CGUIException();
        }
        FT_Set_Charmap(m_pkFace, m_pkFace->charmaps[0]);
    }
}

// Each texel is white with the glyph's coverage as alpha, so the drawn colour comes from mixing
// with the current colour. Output rows are packed four bytes per pixel with no padding.
void CSarnebrook::ToTexels(const FT_Bitmap& rkBitmap, uB_UByte* pubTexels)
{
    const uB_Int iPitch = rkBitmap.pitch;
    const uB_UInt uiWidth = rkBitmap.width, uiHeight = rkBitmap.rows;
    for (uB_UInt y = 0; y < uiHeight; ++y)
    {
        // Rows lie a pitch apart, which may be more than the width; upwards flow when negative.
        const uB_UByte* pubRow = iPitch >= 0 ? rkBitmap.buffer + static_cast<size_t>(y) * static_cast<size_t>(iPitch)
                                             : rkBitmap.buffer + static_cast<size_t>(uiHeight - 1 - y) *
                                                                     static_cast<size_t>(-static_cast<long long>(iPitch));
        uB_UByte* pubOut = pubTexels + 4ull * y * uiWidth;
        for (uB_UInt x = 0; x < uiWidth; ++x)
        {
            pubOut[4 * x] = 255;
            pubOut[4 * x + 1] = 255;
            pubOut[4 * x + 2] = 255;
            pubOut[4 * x + 3] = pubRow[x];
        }
    }
}

// Returns true at once when row uiBottom already lies inside the texture.
uB_Bool CSarnebrook::MakeRoomFor(uB_UInt uiBottom)
{
    if (uiBottom < m_uiTextureHeight)
        return true;
    // Grows by at least one font height, rounded up to a power of two: with height 256 and font
    // height 20, PowerOfTwo(276) gives 512.
    unsigned long long ullHeight = PowerOfTwo(static_cast<unsigned long long>(m_iFontHeight) + m_uiTextureHeight);
    // A glyph taller than a font height may need more than one step.
    while (ullHeight <= uiBottom)
        ullHeight = ullHeight == 0 ? 1 : ullHeight * 2;
    const uB_UInt uiMax = MaxTextureSize();
    if (ullHeight > uiMax)
    {
        GUI_LOG_ERROR(uB_String("CSarnebrook::AddChar: The texture of font ") +
                      uB_String(static_cast<uB_Int>(m_eFontID)) + " cannot grow beyond " + uB_String(uiMax) +
                      " rows; the glyph is not placed.\n");
        return false;
    }
    const uB_UInt uiTexture =
        CreateTexture(static_cast<uB_Int>(m_uiTextureWidth), static_cast<uB_Int>(ullHeight), m_uiTextureID);
    // A failed creation keeps the old texture ID and height.
    if (uiTexture == 0)
        return false;
    m_uiTextureID = uiTexture;
    m_uiTextureHeight = static_cast<uB_UInt>(ullHeight);
    return true;
}

CTollivar::FontAtlasRecord_t CSarnebrook::AddGlyph(const uB_UInt& uiUnicode)
{
    // A font that failed to open yields empty records and never touches FreeType.
    if (m_pkFace == nullptr)
        return FreshRecord();
    // Load failures throw; the caller of GetChar sees the exception.
    if (FT_Load_Char(m_pkFace, uiUnicode, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
    {
        GUI_LOG_ERROR(uB_String("CSarnebrook::AddChar: FT_Load_Char failed!\n"));
        throw CGUIException();
    }
    const FT_GlyphSlot pkSlot = m_pkFace->glyph;
    const FT_Bitmap& rkBitmap = pkSlot->bitmap;
    if (rkBitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        GUI_LOG_ERROR(uB_String("CSarnebrook::AddChar: Error while getting image! Monochrome fonts are not supported. "
                                "Choose a 256-color greyscale font instead. \n"));
        return FreshRecord();
    }
    // The advance is truncated to whole pixels, while kerning is rounded up.
    const uB_UInt uiAdvance = static_cast<uB_UInt>(pkSlot->advance.x >> 6);
    const uB_UInt uiWidth = rkBitmap.width, uiHeight = rkBitmap.rows;
    uB_Int iWidth = static_cast<uB_Int>(uiWidth), iHeight = static_cast<uB_Int>(uiHeight);
    uB_UInt uiColumn = 1, uiRow = 0;
    if (uiWidth != 0 && uiHeight != 0)
    {
        uB_Bool bPlaced = false;
        // One free texel on each side; a glyph wider than a whole row is never placed.
        if (static_cast<unsigned long long>(uiWidth) + 2 <= m_uiTextureWidth)
        {
            // A glyph that does not fit the rest of the row starts a new row one font height
            // lower, at full width.
            if (m_uiRemainingSpace < uiWidth + 2)
            {
                ++m_uiCurrentFillRow;
                m_uiRemainingSpace = m_uiTextureWidth;
            }
            // Skips what the row already used plus one border texel: in a 256 wide texture with
            // 200 left, the glyph starts at column 57.
            uiColumn = m_uiTextureWidth - m_uiRemainingSpace + 1;
            const unsigned long long ullRow =
                static_cast<unsigned long long>(m_iFontHeight) * m_uiCurrentFillRow;
            // The bottom edge must fit in 32 bits before the texture is asked to grow to contain
            // it.
            if (ullRow + uiHeight <= 0xFFFFFFFFull && MakeRoomFor(static_cast<uB_UInt>(ullRow + uiHeight)))
            {
                uiRow = static_cast<uB_UInt>(ullRow);
                bPlaced = true;
            }
        }
        else
        {
            GUI_LOG_ERROR(uB_String("CSarnebrook::AddChar: Glyph of character code ") + uB_String(uiUnicode) +
                          " is wider than the texture of font " + uB_String(static_cast<uB_Int>(m_eFontID)) +
                          "; not placed.\n");
        }
        // Both sides now lie within the texture, so the copy's size holds in 64 bits.
        uB_UByte* pubTexels =
            bPlaced ? new (std::nothrow) uB_UByte[static_cast<size_t>(4ull * uiWidth * uiHeight)] : nullptr;
        if (pubTexels != nullptr)
        {
            ToTexels(rkBitmap, pubTexels);
            CGfxWrapGL* pkWrap = Wrap();
            if (pkWrap != nullptr)
                pkWrap->BindTexture(GL_TEXTURE_2D, m_uiTextureID);
            glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(uiColumn), static_cast<GLint>(uiRow),
                            static_cast<GLsizei>(uiWidth), static_cast<GLsizei>(uiHeight), GL_RGBA, GL_UNSIGNED_BYTE,
                            pubTexels);
            delete[] pubTexels;
            // The glyph's width and its two border texels leave the row.
            m_uiRemainingSpace -= uiWidth + 2;
        }
        else
        {
            // Not in the texture: the glyph keeps its advance and draws nothing.
            iWidth = iHeight = 0;
            uiColumn = 1;
            uiRow = 0;
        }
    }
    else if (uiUnicode != 32)
    {
        GUI_LOG_DEBUG(uB_String("CSarnebrook::AddChar: character bitmap has a width or height of 0 (character code ") +
                      uB_String(uiUnicode) + ").\n");
    }
    const uB_Int iIndex = InsertGlyphInformation(uiUnicode, uiAdvance, pkSlot->bitmap_left, pkSlot->bitmap_top, iWidth,
                                                 iHeight, uiColumn, uiRow);
    // When the glyph could not be stored, a record built here is returned instead, uncached.
    if (iIndex < 0)
    {
        FontAtlasRecord_t k = {uiUnicode, pkSlot->bitmap_left, pkSlot->bitmap_top, iWidth, iHeight, uiAdvance,
                               uiColumn, uiRow};
        return k;
    }
    return m_asGlyphCache[static_cast<uB_UInt>(iIndex)];
}
