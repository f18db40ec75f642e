// CTollivar: the glyph table (lazily sorted, searched by halves) and the atlas texture with its growth.
#include "Tollivar.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "GfxWrapGL.h"

#include <new>

namespace
{
CGfxWrapGL* Wrap()
{
    return CGfxWrapGL::Registered();
}
}  // namespace

// Starts with no texture, an empty glyph table and nothing to sort; the row count is only stored
// here.
CTollivar::CTollivar(const FontResource_t& reFontID, const uB_UInt& uiNumberOfRows)
    : m_eFontID(reFontID),
      m_iAscender(0),
      m_iDescender(0),
      m_iInternalLeading(0),
      m_iFontWidth(0),
      m_iFontHeight(0),
      m_uiTotalNumberOfRows(uiNumberOfRows),
      m_uiCurrentFillRow(0),
      m_uiRemainingSpace(0),
      m_uiTextureID(0),
      m_uiTextureWidth(0),
      m_uiTextureHeight(0),
      m_uiNumberOfCachedGlyphs(0),
      m_bArrayNeedsSorting(false)
{
}

// Releases the atlas texture through DeleteTexture, which does nothing when no graphics wrapper is
// registered.
CTollivar::~CTollivar()
{
    if (m_uiTextureID != 0)
        DeleteTexture(m_uiTextureID);
    m_uiTextureID = 0;
}

// A record that holds no glyph yet: its code is cuiFreeCode and every other field is zero.
// GrowTable fills new records with it.
CTollivar::FontAtlasRecord_t CTollivar::FreshRecord()
{
    FontAtlasRecord_t k = {cuiFreeCode, 0, 0, 0, 0, 0, 0, 0};
    return k;
}

// Returns 0 when no wrapper is registered, so CreateTexture then refuses any side above zero.
uB_UInt CTollivar::MaxTextureSize()
{
    const CGfxWrapGL* pkWrap = Wrap();
    return pkWrap == nullptr ? 0u : pkWrap->GetMaxTextureSize();
}

// Grows the table to uiSize records and never shrinks it; a size not above the current one
// succeeds with no change. With bKeep the existing records stay and only the new ones are reset;
// otherwise every record is reset. An allocation failure is logged and returns false, and the
// count of records in use is left as it was.
uB_Bool CTollivar::GrowTable(uB_UInt uiSize, uB_Bool bKeep)
{
    const uB_UInt uiOld = m_asGlyphCache.GetQuantity();
    if (uiSize <= uiOld)
        return true;
    try
    {
        m_asGlyphCache.SetQuantity(uiSize, bKeep);
        for (uB_UInt i = bKeep ? uiOld : 0; i < uiSize; ++i)
            m_asGlyphCache[i] = FreshRecord();
    }
    catch (const std::bad_alloc&)
    {
        GUI_LOG_ERROR(uB_String("CTollivar: Glyph table cannot grow to ") + uB_String(uiSize) + " records.\n");
        return false;
    }
    return true;
}

// Sorts only the first m_uiNumberOfCachedGlyphs records by code, and only when an insertion has
// marked the table. Example: with codes 65, 70, 66, at i = 2 the 66 shifts 70 up one place and
// lands at index 1, giving 65, 66, 70.
void CTollivar::Sort()
{
    if (!m_bArrayNeedsSorting)
        return;
    // Insertion at the sorted place, stable like the neighbour swaps it replaces: records come
    // one at a time at the end, so each costs one walk down from there.
    for (uB_UInt i = 1; i < m_uiNumberOfCachedGlyphs; ++i)
    {
        const FontAtlasRecord_t kRecord = m_asGlyphCache[i];
        uB_UInt j = i;
        while (j > 0 && m_asGlyphCache[j - 1].m_uiUnicode > kRecord.m_uiUnicode)
        {
            m_asGlyphCache[j] = m_asGlyphCache[j - 1];
            --j;
        }
        m_asGlyphCache[j] = kRecord;
    }
    // Cleared last, so FindChar skips the pass until the next InsertGlyphInformation.
    m_bArrayNeedsSorting = false;
}

// Binary search over the sorted records in use; returns the index or -1. Sorting comes first
// because insertions append at the end. Example with codes 65, 66, 70 and a search for 70: the
// middle index 1 holds 66, so low becomes 2; the middle index 2 then holds 70, and 2 is returned.
// With no records in use, high starts at -1 and the loop never runs.
uB_Int CTollivar::FindChar(const uB_UInt& uiUnicode)
{
    Sort();
    // Only the records in use: a free record's code must not answer for a glyph.
    uB_Int iLow = 0, iHigh = static_cast<uB_Int>(m_uiNumberOfCachedGlyphs) - 1;
    while (iLow <= iHigh)
    {
        // Written as low plus half the distance so that the sum cannot overflow for large indices.
        const uB_Int iMiddle = iLow + (iHigh - iLow) / 2;
        const uB_UInt uiCode = m_asGlyphCache[static_cast<uB_UInt>(iMiddle)].m_uiUnicode;
        if (uiCode == uiUnicode)
            return iMiddle;
        if (uiCode < uiUnicode)
            iLow = iMiddle + 1;
        else
            iHigh = iMiddle - 1;
    }
    return -1;
}

// Returns a copy of the cached record; on a miss it hands the code to AddGlyph and returns
// AddGlyph's result.
CTollivar::FontAtlasRecord_t CTollivar::GetChar(const uB_UInt& uiUnicode)
{
    const uB_Int iIndex = FindChar(uiUnicode);
    if (iIndex >= 0)
        return m_asGlyphCache[static_cast<uB_UInt>(iIndex)];
    return AddGlyph(uiUnicode);
}

// Appends at the end and marks the table unsorted, so the returned index is valid only until the
// next Sort moves records; -1 means the table could not grow.
uB_Int CTollivar::InsertGlyphInformation(const uB_UInt& uiUnicode, const uB_UInt& uiXAdvance, const uB_Int& iGlyphXPos,
                                         const uB_Int& iGlyphYPos, const uB_Int& iGlyphWidth,
                                         const uB_Int& iGlyphHeight, const uB_UInt& uiXPos, const uB_UInt& uiYPos)
{
    // Grows whenever the records in use fill the table, so that the next index is always inside.
    if (m_uiNumberOfCachedGlyphs >= m_asGlyphCache.GetQuantity())
    {
        // Grows by cuiGrowth records and keeps the present ones.
        if (!GrowTable(m_asGlyphCache.GetQuantity() + cuiGrowth, true))
            return -1;
        Sort();
    }
    const uB_UInt uiIndex = m_uiNumberOfCachedGlyphs;
    FontAtlasRecord_t& rk = m_asGlyphCache[uiIndex];
    rk.m_uiUnicode = uiUnicode;
    rk.m_iGlyphXPos = iGlyphXPos;
    rk.m_iGlyphYPos = iGlyphYPos;
    rk.m_iGlyphWidth = iGlyphWidth;
    rk.m_iGlyphHeight = iGlyphHeight;
    rk.m_uiXAdvance = uiXAdvance;
    rk.m_uiXPos = uiXPos;
    rk.m_uiYPos = uiYPos;
    ++m_uiNumberOfCachedGlyphs;
    m_bArrayNeedsSorting = true;
    return static_cast<uB_Int>(uiIndex);
}

// Makes an RGBA texture of the requested size with nearest filtering and edge clamping. With
// uiLastTextureID 0 it is returned empty; otherwise the old texture's texels are copied in at
// offset 0, 0 and the old texture is deleted. Returns 0 on any failure.
uB_UInt CTollivar::CreateTexture(const uB_Int& iTextureWidth, const uB_Int& iTextureHeight,
                                 const uB_UInt& uiLastTextureID)
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CSarnebrook::AddChar: Failed to generate texture.\n"));
        return 0;
    }
    // Negative sides, and sides above the context's largest, are refused before anything is
    // created.
    const uB_UInt uiMax = MaxTextureSize();
    if (iTextureWidth < 0 || iTextureHeight < 0 || static_cast<uB_UInt>(iTextureWidth) > uiMax ||
        static_cast<uB_UInt>(iTextureHeight) > uiMax)
    {
        GUI_LOG_ERROR(uB_String("CSarnebrook::AddChar: Texture of ") + uB_String(iTextureWidth) + "x" +
                      uB_String(iTextureHeight) + " for font " + uB_String(static_cast<uB_Int>(m_eFontID)) +
                      " is beyond the largest of " + uB_String(uiMax) + ".\n");
        return 0;
    }
    const uB_UInt uiTexture = pkWrap->CreateTexture();
    if (uiTexture == 0)
    {
        GUI_LOG_ERROR(uB_String("CSarnebrook::AddChar: Failed to generate texture.\n"));
        return 0;
    }
    // Null data: the storage is reserved but its contents stay undefined until written.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, iTextureWidth, iTextureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A first texture has nothing to copy.
    if (uiLastTextureID == 0)
        return uiTexture;

    GUI_LOG_DEBUG(uB_String("CSarnebrook::AddChar: Resizing texture for font: ") +
                  uB_String(static_cast<uB_Int>(m_eFontID)) + " to " + uB_String(iTextureWidth) + "x" +
                  uB_String(iTextureHeight) + ".\n");
    // Both sides are at most the context's largest, so the size holds in 64 bits.
    const unsigned long long ullBytes = 4ull * m_uiTextureWidth * m_uiTextureHeight;
    // The copy covers m_uiTextureWidth by m_uiTextureHeight, so these fields must still hold the
    // old texture's size when this runs. Each RGBA texel takes 4 bytes, so 256 by 128 gives 131072
    // bytes. A stored size of zero skips the copy.
    if (ullBytes != 0)
    {
        uB_UByte* pubTexels = new (std::nothrow) uB_UByte[static_cast<size_t>(ullBytes)];
        if (pubTexels == nullptr)
        {
            GUI_LOG_ERROR(uB_String("CSarnebrook::AddChar: No memory to copy the texture.\n"));
            // When the allocation fails, the new texture is dropped and the old one kept, so the
            // caller still has its previous atlas.
            pkWrap->DeleteTexture(uiTexture);
            return 0;
        }
        pkWrap->ReadTextureData(uiLastTextureID, 0, 0, m_uiTextureWidth, m_uiTextureHeight, pubTexels);
        // glTexSubImage2D writes into whatever texture is bound, so the new one is bound before
        // the upload.
        pkWrap->BindTexture(GL_TEXTURE_2D, uiTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(m_uiTextureWidth),
                        static_cast<GLsizei>(m_uiTextureHeight), GL_RGBA, GL_UNSIGNED_BYTE, pubTexels);
        delete[] pubTexels;
    }
    // The old texture is released only after its contents are in the new one.
    DeleteTexture(uiLastTextureID);
    return uiTexture;
}

// Ignores ID 0 and does nothing without a registered wrapper.
void CTollivar::DeleteTexture(const uB_UInt& uiTextureID)
{
    CGfxWrapGL* pkWrap = Wrap();
    if (pkWrap != nullptr && uiTextureID != 0)
        pkWrap->DeleteTexture(uiTextureID);
}
