// CHaverlok: the FreeType font wrapper for the OpenGL back end: one glyph atlas per loaded font, a string drawn as one batch of textured triangles.
#ifndef HAVERLOK_H
#define HAVERLOK_H

#include "FntWrapFreeType.h"
#include "Tollivar.h"
#include "uB_TArray.h"

// Keeps the FreeType wrapper's font bookkeeping and text entry points; measuring and drawing go
// through the atlas of the current font (table slot: font ID + 2). A string is one upload into
// the wrapper's vertex buffer and one draw call: six vertices (x, y, u, v) per glyph, in a vertex
// array shared by all calls that only grows. Needs the registered graphics wrapper to be a
// CGfxWrapGL; single drawing thread (the context's).
class CHaverlok : public CFntWrapFreeType
{
public:
    // Floats per vertex and per glyph.
    static constexpr uB_UInt cuiFloatsPerVertex = 4;
    static constexpr uB_UInt cuiFloatsPerGlyph = 24;
    // Glyphs the shared vertex array holds from the start.
    static constexpr uB_UInt cuiInitialGlyphs = 100;

    // False when a font wrapper is registered already; else constructs one and registers it.
    static uB_Bool CreateInstance(const uB_UInt& uiCacheSize, const uB_UInt& uiMaxNumFaces,
                                  const uB_UInt& uiMaxNumSizeObjects);
    // uiCacheSize is also the row count every atlas starts with (0: the atlas chooses).
    CHaverlok(const uB_UInt& uiCacheSize, const uB_UInt& uiMaxNumFaces, const uB_UInt& uiMaxNumSizeObjects);
    ~CHaverlok() override;

    // The character is Latin-1: a byte from 0x80 on is U+0080 ... U+00FF.
    void GetGlyphMetrics(uB_Char cChar, GlyphMetrics_t& kMetrics) override;
    uB_Int GetAscender() const override;
    uB_Int GetDescender() const override;
    uB_Int GetInternalLeading() const override;
    void LoadFont(const FontResource_t& eFontID) override;
    void UnloadFont(const FontResource_t& eFontID) override;
    // Only grows the atlas table, as the base its own.
    uB_Bool SetNOFFonts(uB_UInt uiNOFFonts) override;
    void RenderTextInternal(const uB_String* pkText, const TextOperation_t& eOperation, const uB_Value& vX1,
                            const uB_Value& vY1, uB_Value& vWidth, uB_Value& vHeight, uB_Value vWidthMax,
                            uB_UInt& uiNumFittingChars) override;
    // Glyphs are drawn by the batch, not one by one.
    void RenderGlyphToScreen(const uB_Value&, const uB_Value&, CGUIImageData&) override {}

    // Writes one glyph's two triangles at uiArrayIndex, placed for the current rotation.
    void AddGlyph(uB_TArray<float>& avVertices, const uB_UInt& uiArrayIndex, const uB_Value& vX, const uB_Value& vY,
                  const uB_Int& iWidth, const uB_Int& iHeight, const uB_Value& vULeft, const uB_Value& vURight,
                  const uB_Value& vVTop, const uB_Value& vVBottom);

    // The font's atlas; null when it is not loaded or the ID lies outside the table.
    CTollivar* GetAtlas(const FontResource_t& eFontID) const;
    static const uB_TArray<float>& GetVertexArray() { return ms_avVertices; }

protected:
    // Slot of the font; false (with an error line naming the caller) outside the table.
    uB_Bool SlotOf(const FontResource_t& eFontID, uB_UInt& ruiSlot, const char* pcCaller) const;
    // The current font's atlas for a metric getter: null, with the getter's DEBUG line unless
    // the font is DUMMY_FONT.
    CTollivar* MetricAtlas(const char* pcGetter) const;

    uB_TArray<CTollivar*> m_apGLFontAtlas;

    static uB_TArray<float> ms_avVertices;
    static uB_UInt ms_uiConversionCount;

private:
    CHaverlok(const CHaverlok&);
    CHaverlok& operator=(const CHaverlok&);
};

#endif
