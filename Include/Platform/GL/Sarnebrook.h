// CSarnebrook: the glyph atlas that FreeType fills: a face at the font's registered size, rendered glyph by glyph into the atlas texture.
#ifndef SARNEBROOK_H
#define SARNEBROOK_H

#include "Tollivar.h"

// The first texture is 8 font widths by the row count's font heights, each rounded up to a power
// of two; a row count of 0 starts with cuiAutomaticRows rows. Glyphs are grey-scale coverage,
// stored as white texels with the coverage as alpha, one free texel on each side. Monochrome
// fonts are refused glyph by glyph. A font whose first texture is beyond what the context takes
// does not load (no face).
class CSarnebrook : public CTollivar
{
public:
    static constexpr uB_UInt cuiAutomaticRows = 2;

    // Throws CGUIException (with the atlas released) for a face without any character map.
    CSarnebrook(const FontResource_t& reFontID, const uB_UInt& uiNumberOfRows, FT_Library const& rkFTLib);
    ~CSarnebrook() override;

    FT_Face GetFace() const override { return m_pkFace; }
    // Throws CGUIException when FreeType cannot load the glyph.
    FontAtlasRecord_t AddGlyph(const uB_UInt& uiUnicode) override;

    void Init(const FontResource_t& reFontID, FT_Library pkFTLib);

    // A grey-scale bitmap as texels: white with the coverage as alpha, rows packed top-down; the
    // destination holds 4 x width x rows bytes.
    static void ToTexels(const FT_Bitmap& rkBitmap, uB_UByte* pubTexels);

protected:
    // Frees the face and the texture.
    void Release();
    // Grows the texture until the row range fits; false (logged) when it cannot.
    uB_Bool MakeRoomFor(uB_UInt uiBottom);

    FT_Face m_pkFace;

private:
    CSarnebrook(const CSarnebrook&);
    CSarnebrook& operator=(const CSarnebrook&);
};

#endif
