// CTollivar: the OpenGL glyph atlas of one font: a texture of glyphs with a sorted table of where each glyph lies.
#ifndef TOLLIVAR_H
#define TOLLIVAR_H

#include "GUIFontResources.h"
#include "uB_TArray.h"
#include "uB_Types.h"

#include <ft2build.h>
#include FT_FREETYPE_H

// Glyphs are added on first use (AddGlyph, by the derived atlas) and found by binary search over
// the records in use, kept sorted by code lazily (before a search). The texture only grows in
// height. Textures go through the registered OpenGL graphics wrapper; all operations run on its
// context's thread.
class CTollivar
{
public:
    // One glyph. A fresh record has code 0xFFFF and all else 0.
    struct FontAtlasRecord_t
    {
        uB_UInt m_uiUnicode;
        uB_Int m_iGlyphXPos;    // left bearing from the pen position
        uB_Int m_iGlyphYPos;    // top above the baseline
        uB_Int m_iGlyphWidth;
        uB_Int m_iGlyphHeight;
        uB_UInt m_uiXAdvance;   // whole pixels
        uB_UInt m_uiXPos;       // column of the first texel
        uB_UInt m_uiYPos;       // row of the top bitmap row
    };
    static constexpr uB_UInt cuiFreeCode = 0xFFFF;
    // The table grows by this many records.
    static constexpr uB_UInt cuiGrowth = 16;

    CTollivar(const FontResource_t& reFontID, const uB_UInt& uiNumberOfRows);
    virtual ~CTollivar();

    // The font face; null when the font did not load.
    virtual FT_Face GetFace() const = 0;
    // Renders the glyph into the atlas and returns its record.
    virtual FontAtlasRecord_t AddGlyph(const uB_UInt& uiUnicode) = 0;

    // The glyph's record, rendered into the atlas on first use.
    FontAtlasRecord_t GetChar(const uB_UInt& uiUnicode);
    // Index of the glyph's record, or -1.
    uB_Int FindChar(const uB_UInt& uiUnicode);
    // Stores a record; the index it was stored at (before the next sort), -1 when the table
    // cannot grow.
    uB_Int InsertGlyphInformation(const uB_UInt& uiUnicode, const uB_UInt& uiXAdvance, const uB_Int& iGlyphXPos,
                                  const uB_Int& iGlyphYPos, const uB_Int& iGlyphWidth, const uB_Int& iGlyphHeight,
                                  const uB_UInt& uiXPos, const uB_UInt& uiYPos);
    // A new texture of the size, with the old texture's texels copied over (and the old one
    // deleted) when uiLastTextureID is not 0; 0 on failure, also for a size beyond what the
    // context takes. The caller stores it and the new size.
    uB_UInt CreateTexture(const uB_Int& iTextureWidth, const uB_Int& iTextureHeight, const uB_UInt& uiLastTextureID);
    void DeleteTexture(const uB_UInt& uiTextureID);

    FontResource_t GetFontID() const { return m_eFontID; }
    uB_Int GetHeight() const { return m_iFontHeight; }
    uB_Int GetFontWidth() const { return m_iFontWidth; }
    uB_Int GetAscender() const { return m_iAscender; }
    uB_Int GetDescender() const { return m_iDescender; }
    uB_Int GetInternalLeading() const { return m_iInternalLeading; }
    uB_UInt GetTextureID() const { return m_uiTextureID; }
    uB_UInt GetTextureWidth() const { return m_uiTextureWidth; }
    uB_UInt GetTextureHeight() const { return m_uiTextureHeight; }
    uB_UInt GetNumberOfCachedGlyphs() const { return m_uiNumberOfCachedGlyphs; }
    uB_UInt GetTableSize() const { return m_asGlyphCache.GetQuantity(); }
    uB_UInt GetCurrentFillRow() const { return m_uiCurrentFillRow; }
    uB_UInt GetRemainingSpace() const { return m_uiRemainingSpace; }

    static FontAtlasRecord_t FreshRecord();

protected:
    // Orders the records in use by code, if a record was added since the last sort.
    void Sort();
    // Grows the table to uiSize fresh records, keeping the old ones when asked; false when it
    // cannot.
    uB_Bool GrowTable(uB_UInt uiSize, uB_Bool bKeep);
    // The largest texture side the context takes; 0 without an OpenGL wrapper.
    static uB_UInt MaxTextureSize();

    FontResource_t m_eFontID;
    uB_Int m_iAscender;
    uB_Int m_iDescender;
    uB_Int m_iInternalLeading;
    uB_Int m_iFontWidth;
    uB_Int m_iFontHeight;
    uB_UInt m_uiTotalNumberOfRows;
    uB_UInt m_uiCurrentFillRow;
    uB_UInt m_uiRemainingSpace;
    uB_UInt m_uiTextureID;
    uB_UInt m_uiTextureWidth;
    uB_UInt m_uiTextureHeight;
    uB_TArray<FontAtlasRecord_t> m_asGlyphCache;
    uB_UInt m_uiNumberOfCachedGlyphs;
    uB_Bool m_bArrayNeedsSorting;

private:
    CTollivar(const CTollivar&);
    CTollivar& operator=(const CTollivar&);
};

#endif
