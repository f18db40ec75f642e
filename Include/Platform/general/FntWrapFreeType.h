// CFntWrapFreeType: the font wrapper that renders and measures text with FreeType 2 and its cache subsystem.
#ifndef FNTWRAPFREETYPE_H
#define FNTWRAPFREETYPE_H

#include "FntWrap.h"
#include "GUIFontResources.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_MODULE_H

#include <vector>

class CGUIImageData;

// Fonts are the resource manager's font resources (path, pixel size, style). Faces are opened on
// demand by FreeType's cache manager through FTCM_RequestCallback; fonts of one file and style
// share one face. Glyphs come from the small-bitmap cache as 8-bit coverage and are drawn one by
// one through the graphics wrapper in its foreground colour; glyphs too large for that cache are
// measured by their outline and rendered from it whenever they are drawn. The current font is
// class-wide state. Main thread only.
class CFntWrapFreeType : public CFntWrap
{
public:
    // Per font table index (font ID + 2).
    struct FreeTypeFontEntry_t
    {
        // The font whose face this font uses (itself or an earlier font of the same file and
        // style); 0 while not resolved.
        FontResource_t eFontID;
        // The space's horizontal advance in this font, -1 while unknown.
        uB_Int iWhitespaceXAdvance;
    };

    // A face ID of the cache manager is a font ID held in a pointer-sized value.
    union FaceID2FontResource
    {
        FTC_FaceID pFaceID;
        FontResource_t eFontID;
    };

    // False when a font wrapper is registered already; else constructs one and registers it.
    // Construction failures log their reason and throw CGUIException.
    static uB_Bool CreateInstance(const uB_UInt& uiCacheSize, const uB_UInt& uiMaxNumFaces,
                                  const uB_UInt& uiMaxNumSizeObjects);

    void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) override;
    void SetFont(const FontResource_t& eFontID) override;
    // The character is Latin-1: a byte from 0x80 on is U+0080 ... U+00FF.
    void GetGlyphMetrics(uB_Char cChar, GlyphMetrics_t& kMetrics) override;
    void RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight) override;
    uB_Int GetAscender() const override { return ms_iAscender; }
    uB_Int GetDescender() const override { return ms_iDescender; }
    uB_Int GetInternalLeading() const override { return ms_iInternalLeading; }
    // Checks that the file opens and resolves the face the font shares; the face itself is
    // opened by the cache manager on first use.
    void LoadFont(const FontResource_t& eFontID) override;
    void UnloadFont(const FontResource_t& eFontID) override;
    // Only grows the table.
    uB_Bool SetNOFFonts(uB_UInt uiNOFFonts) override;
    ~CFntWrapFreeType() override;

    // One walk over the text that draws it (RENDER_TEXT) or only measures it. vWidth is the pen
    // position after the last counted character; the walk stops at the first character whose
    // advance takes the pen beyond vMaxWidth, which is not counted in uiNumChars.
    virtual void RenderTextInternal(const uB_String* pkText, const TextOperation_t& eOperation, const uB_Value& vX,
                                    const uB_Value& vY, uB_Value& vWidth, uB_Value& vHeight, uB_Value vMaxWidth,
                                    uB_UInt& uiNumChars);
    // Hands the glyph image to the graphics wrapper, which tints it with the foreground colour.
    virtual void RenderGlyphToScreen(const uB_Value& vX, const uB_Value& vY, CGUIImageData& kImage);

    // The cache manager's face requester.
    static FT_Error FTCM_RequestCallback(FTC_FaceID pFaceID, FT_Library pkLibrary, FT_Pointer pRequestData,
                                         FT_Face* pkFace);

    // The font whose face the font uses; 0 (with an error) for an ID outside the table.
    FontResource_t GetReferencedFontID(const FontResource_t& eFontID);

protected:
    CFntWrapFreeType(const uB_UInt& uiCacheSize, const uB_UInt& uiMaxNumFaces, const uB_UInt& uiMaxNumSizeObjects);

    // Resolves the face the font uses: an earlier font of the same file and style, skipping
    // eExcludeID, or the font itself (false). eFontID becomes the referenced ID.
    uB_Bool FindFontIDWithSameFont(FontResource_t& eFontID, const FontResource_t& eExcludeID);
    // Looks the scaler's size up in the cache manager and derives the pixel metrics and the
    // charmap index from it.
    uB_Bool LookupFont(FTC_ScalerRec_& kScaler, FT_Size& pSize, uB_Int& iDescender, uB_Int& iAscender,
                       uB_Int& iInternalLeading, uB_UInt& uiCharmapIndex);

    static FTC_FaceID FaceIDOf(FontResource_t eFontID);
    static FontResource_t FontIDOf(FTC_FaceID pFaceID);

    uB_UInt m_uiCacheSize;
    uB_UInt m_uiMaxNumFaces;
    uB_UInt m_uiMaxNumSizeObjects;
    FT_Library m_pkFreeTypeLibrary;
    uB_Bool m_bUseCache;
    FTC_Manager m_pkFTCManager;
    FTC_CMapCache m_pkFTMapChache;
    // Outlines of the glyphs: to measure a glyph before the small-bitmap cache renders it, and to
    // measure and render the glyphs too large for that cache.
    FTC_ImageCache m_pkFTImageCache;
    uB_TArray<FreeTypeFontEntry_t> m_kReferencedFonts;
    FT_Memory m_hFreetypeMemoryManager;
    // Where a glyph comes from: not known yet, the small-bitmap cache, or its outline.
    enum GlyphSource_t
    {
        GS_UNKNOWN = 0,
        GS_SMALL_BITMAP = 1,
        GS_OUTLINE = 2
    };
    // One glyph bitmap as the small-bitmap cache or FreeType's renderer gives it.
    struct GlyphBitmap_t
    {
        const uB_UByte* pubBuffer;
        uB_UInt uiWidth;
        uB_UInt uiHeight;
        uB_Int iPitch;
        uB_Int iPixelMode;
        uB_Int iLeft;
        uB_Int iTop;
    };
    // A character's glyph from the small-bitmap cache, kept by the memo of its face and size: a
    // text measured or drawn again looks up neither the glyph index nor the bitmap of a character
    // seen before. The coverage is a copy (the cache may drop its own at any lookup), gray rows
    // packed without a gap.
    struct KnownGlyph_t
    {
        uB_UTF16 usChar;
        uB_Bool bKnown;
        FT_UInt uiGlyph;
        uB_Int iAdvance;
        // The bitmap's buffer is aubCoverage's, set where it is drawn.
        GlyphBitmap_t kBitmap;
        std::vector<uB_UByte> aubCoverage;
    };
    // The kerning of a glyph pair in whole pixels, as the walk adds it; uiLeft 0 marks a free
    // slot (a pair with glyph 0 is never kerned).
    struct KnownKerning_t
    {
        FT_UInt uiLeft;
        FT_UInt uiRight;
        uB_Int iPixels;
    };
    static const uB_UInt cuiKnownGlyphs = 256;
    static const uB_UInt cuiKnownKernings = 512;
    // Per face and size, the source found for each glyph, two bits each: text measured and drawn
    // again and again skips the outline check. A few sizes are kept so that texts in alternating
    // fonts do not start over each time. Beside it the characters' glyphs and the pairs' kerning
    // seen last, each in a slot of its own by its character or pair: a slot that another takes
    // is only looked up again.
    struct FitMemo_t
    {
        FTC_FaceID pFaceID;
        FT_UInt uiWidth;
        FT_UInt uiHeight;
        std::vector<uB_UByte> aubSources;
        // The size object the glyphs were found with: when the cache manager made the size anew
        // (it may have dropped the face), they are looked up again.
        FT_Size pkSize;
        std::vector<KnownGlyph_t> akGlyphs;
        std::vector<KnownKerning_t> akKernings;

        void ForgetGlyphs()
        {
            pkSize = nullptr;
            akGlyphs.clear();
            akKernings.clear();
        }
        KnownGlyph_t* Glyph(uB_UTF16 usChar)
        {
            if (akGlyphs.empty())
                return nullptr;
            KnownGlyph_t& rk = akGlyphs[usChar % cuiKnownGlyphs];
            return rk.bKnown && rk.usChar == usChar ? &rk : nullptr;
        }
        KnownKerning_t* Kerning(FT_UInt uiLeft, FT_UInt uiRight)
        {
            if (akKernings.empty())
                return nullptr;
            KnownKerning_t& rk = akKernings[(uiLeft * 31u + uiRight) % cuiKnownKernings];
            return rk.uiLeft == uiLeft && rk.uiRight == uiRight ? &rk : nullptr;
        }

        GlyphSource_t Known(FT_UInt uiGlyph) const
        {
            const size_t tByte = uiGlyph / 4;
            if (tByte >= aubSources.size())
                return GS_UNKNOWN;
            return static_cast<GlyphSource_t>((aubSources[tByte] >> ((uiGlyph % 4) * 2)) & 3u);
        }
        void Remember(FT_UInt uiGlyph, GlyphSource_t eSource)
        {
            const size_t tByte = uiGlyph / 4;
            const uB_UInt uiShift = (uiGlyph % 4) * 2;
            if (tByte < aubSources.size())
                aubSources[tByte] = static_cast<uB_UByte>((aubSources[tByte] & ~(3u << uiShift)) |
                                                          (static_cast<uB_UInt>(eSource) << uiShift));
        }
    };
    static const uB_UInt cuiFitMemos = 4;
    FitMemo_t m_akFitMemo[cuiFitMemos];
    uB_UInt m_uiNextFitMemo;

    static FTC_SBitCache ms_kFTGlyphBitmapCache;
    static FTC_ScalerRec ms_kCurFTFontAttributes;
    static FT_Size ms_kCurFTFont;
    static uB_Bool ms_bCurFontLoaded;
    static uB_UInt ms_uiIndexOfUnicodeCharmap;
    static uB_Int ms_iAscender;
    static uB_Int ms_iDescender;
    static uB_Int ms_iInternalLeading;

private:
    CFntWrapFreeType(const CFntWrapFreeType&);
    CFntWrapFreeType& operator=(const CFntWrapFreeType&);

    // Entry of a font, null outside the table.
    FreeTypeFontEntry_t* Entry(const FontResource_t& eFontID);
    // Frees what the constructor built so far, before it throws.
    void ReleaseFreeType();
    // Forgets the current font: scaler, size object, metrics and charmap.
    static void ResetCurrentFont();
    // GS_OUTLINE for a glyph too large for the small-bitmap cache at the type's size: the cache
    // would render its whole bitmap before it finds that out, on every lookup. pkMemo is the
    // type's memo (MemoOf) or null.
    GlyphSource_t SourceOf(FTC_ImageTypeRec& kType, FitMemo_t* pkMemo, FT_UInt uiGlyph);
    GlyphSource_t MeasureSource(FTC_ImageTypeRec& kType, FT_UInt uiGlyph);
    // The memo of the type's face and size, made when there is none; null for a face whose glyphs
    // cannot be counted.
    FitMemo_t* MemoOf(const FTC_ImageTypeRec& kType);
    // Forgets what was found for the face (all faces: null), before its ID can name another.
    void ForgetFits(FTC_FaceID pFaceID);
    // The glyph from the image cache, valid until the next cache lookup; null (with the FreeType
    // error) when it cannot be loaded.
    FT_Glyph OutlineGlyph(FTC_ImageTypeRec& kType, FT_UInt uiGlyph, FT_Error& iError);
    // Draws a glyph too large for the small-bitmap cache, rendered from its outline; one whose
    // bitmap would go beyond the size any image may have is left out.
    void DrawLargeGlyph(FT_Glyph pkGlyph, const uB_Value& vX, const uB_Value& vY, uB_Value vPenX,
                        CGUIImageData& kImage, uB_Bool bFakeBold);
    // Keeps the character's glyph from the small-bitmap cache in the memo, when its bitmap is one
    // that DrawGlyph draws (8-bit coverage or one bit per pixel).
    void RememberGlyph(FitMemo_t& rkMemo, uB_UTF16 usChar, FT_UInt uiGlyph, const FTC_SBit pkSBit);
    // The kerning of the pair in whole pixels, from the memo when it knows it.
    uB_Int KerningOf(FitMemo_t* pkMemo, FT_Face pkFace, FT_UInt uiLeft, FT_UInt uiRight);
    // Draws one glyph bitmap at pen position vPenX, turned by the rotation.
    void DrawGlyph(const GlyphBitmap_t& kBitmap, const uB_Value& vX, const uB_Value& vY, uB_Value vPenX,
                   CGUIImageData& kImage, uB_Bool bFakeBold);

    // UTF-16 conversions of texts that are not stored as UTF-16, for the every-1000th note.
    static uB_UInt ms_uiConversionCount;
};

#endif
