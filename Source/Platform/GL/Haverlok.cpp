// CHaverlok: font loading into atlases, the metric getters, and text measured and drawn as one batch of textured triangles.
#include "Haverlok.h"
#include "FreeTypeEnv.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceManager.h"
#include "GUITrace.h"
#include "GfxWrapGL.h"
#include "Sarnebrook.h"

#include <algorithm>
#include <new>

// Vertex scratch array shared by every CHaverlok. RenderTextInternal only ever grows it, to at
// least cuiInitialGlyphs glyphs of cuiFloatsPerGlyph floats each, and rewrites it from index 0 for
// each drawn string.
uB_TArray<float> CHaverlok::ms_avVertices;
// Counts texts converted to UTF-16 across all calls; the conversion notice is logged on the 1st,
// 1001st, 2001st conversion and so on.
uB_UInt CHaverlok::ms_uiConversionCount = 0;

namespace
{
// The framework's font IDs below 0: FNT_KEYBOARD is slot 0.
const uB_Int ciFrameworkFonts = 2;

// May yield null; every caller in this file checks before use.
CGfxWrapGL* Wrap()
{
    return CGfxWrapGL::Registered();
}

uB_String IDText(const FontResource_t& eFontID)
{
    return uB_String(static_cast<uB_Int>(eFontID));
}

// Puts the GL state back however the drawing of a string ends: the pushed matrix popped and
// blending off, also when an atlas throws.
class CDrawState
{
public:
    // A null wrapper marks a measuring run, for which nothing was pushed and nothing is restored.
    explicit CDrawState(CGfxWrapGL* pkWrap) : m_pkWrap(pkWrap) {}
    ~CDrawState()
    {
        if (m_pkWrap == nullptr)
            return;
        m_pkWrap->SetMatrixMode(CGfxWrapGL::MT_MODELVIEW);
        m_pkWrap->PopMatrix();
        glDisable(GL_BLEND);
    }

private:
    // Declared and left undefined so no copy can pop the same matrix twice.
    CDrawState(const CDrawState&);
    CDrawState& operator=(const CDrawState&);
    CGfxWrapGL* m_pkWrap;
};

// The converted copy of a text that is not stored as UTF-16, freed however the walk ends.
class CConvertedText
{
public:
    CConvertedText() : m_pusUnits(nullptr) {}
    // delete[] of a null pointer does nothing, so a text that was already UTF-16 leaves nothing to
    // free here.
    ~CConvertedText() { delete[] m_pusUnits; }
    uB_UTF16* m_pusUnits;

private:
    CConvertedText(const CConvertedText&);
    CConvertedText& operator=(const CConvertedText&);
};
}  // namespace

// Registers at most one font wrapper: if the component manager already has one, nothing is created
// and false comes back.
uB_Bool CHaverlok::CreateInstance(const uB_UInt& uiCacheSize, const uB_UInt& uiMaxNumFaces,
                                  const uB_UInt& uiMaxNumSizeObjects)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasFntWrap())
        return false;
    rkManager.SetFntWrap(new CHaverlok(uiCacheSize, uiMaxNumFaces, uiMaxNumSizeObjects));
    return true;
}

CHaverlok::CHaverlok(const uB_UInt& uiCacheSize, const uB_UInt& uiMaxNumFaces, const uB_UInt& uiMaxNumSizeObjects)
    : CFntWrapFreeType(uiCacheSize, uiMaxNumFaces, uiMaxNumSizeObjects)
{
    // One atlas pointer per font slot, all null until LoadFont fills them.
    m_apGLFontAtlas.SetQuantity(m_uiNOFFonts, false);
    for (uB_UInt i = 0; i < m_apGLFontAtlas.GetQuantity(); ++i)
        m_apGLFontAtlas[i] = nullptr;
    m_bUseCache = true;
}

CHaverlok::~CHaverlok()
{
    // Deletes every atlas still loaded; empty slots are null, and deleting null does nothing.
    for (uB_UInt i = 0; i < m_apGLFontAtlas.GetQuantity(); ++i)
    {
        delete m_apGLFontAtlas[i];
        m_apGLFontAtlas[i] = nullptr;
    }
    m_apGLFontAtlas.SetQuantity(0, false);
}

uB_Bool CHaverlok::SlotOf(const FontResource_t& eFontID, uB_UInt& ruiSlot, const char* pcCaller) const
{
    // Widened to long long so that a negative ID plus the offset stays negative instead of
    // wrapping, and is rejected. The caller's name goes into the log line.
    const long long llSlot = static_cast<long long>(eFontID) + ciFrameworkFonts;
    if (llSlot >= 0 && llSlot < static_cast<long long>(m_apGLFontAtlas.GetQuantity()))
    {
        ruiSlot = static_cast<uB_UInt>(llSlot);
        return true;
    }
    GUI_LOG_ERROR(uB_String("CHaverlok::") + uB_String(pcCaller) + ": Font ID " + IDText(eFontID) +
                  " lies outside the font table.\n");
    return false;
}

CTollivar* CHaverlok::GetAtlas(const FontResource_t& eFontID) const
{
    // Same mapping as SlotOf, but out-of-range IDs give null without logging; null also means the
    // slot holds no atlas.
    const long long llSlot = static_cast<long long>(eFontID) + ciFrameworkFonts;
    if (llSlot < 0 || llSlot >= static_cast<long long>(m_apGLFontAtlas.GetQuantity()))
        return nullptr;
    return m_apGLFontAtlas[static_cast<uB_UInt>(llSlot)];
}

void CHaverlok::LoadFont(const FontResource_t& eFontID)
{
    const FontResource_t eID = eFontID;
    uB_UInt uiSlot = 0;
    if (!SlotOf(eID, uiSlot, "LoadFont"))
        return;
    // The path is only checked for being registered; the atlas itself opens the font through
    // CFreeTypeEnv.
    const uB_String kPath = CGUIComponentManager::GetInstance().GetResourceManager().GetFontPath(eID);
    if (kPath.IsEmpty())
    {
        GUI_LOG_ERROR(uB_String("CHaverlok::LoadFont: Could not load font. No font registered for ID ") + IDText(eID) +
                      "\n");
        return;
    }
    // Loading an already loaded font keeps the existing atlas. The cache size is handed on as the
    // atlas's row count, where 0 makes the atlas choose its own.
    if (m_apGLFontAtlas[uiSlot] == nullptr)
        m_apGLFontAtlas[uiSlot] = new CSarnebrook(eID, m_uiCacheSize, m_pkFreeTypeLibrary);
}

void CHaverlok::UnloadFont(const FontResource_t& eFontID)
{
    const FontResource_t eID = eFontID;
    uB_UInt uiSlot = 0;
    if (!SlotOf(eID, uiSlot, "UnloadFont"))
        return;
    if (m_apGLFontAtlas[uiSlot] != nullptr)
    {
        delete m_apGLFontAtlas[uiSlot];
        m_apGLFontAtlas[uiSlot] = nullptr;
        GUI_LOG_DEBUG(uB_String("CHaverlok::UnloadFont: Font ") + IDText(eID) + " '" +
                      CGUIComponentManager::GetInstance().GetResourceManager().GetFontPath(eID) + "' unloaded.\n");
    }
    // The base class unloads its side whether or not an atlas existed in the slot.
    CFntWrapFreeType::UnloadFont(eID);
}

uB_Bool CHaverlok::SetNOFFonts(uB_UInt uiNOFFonts)
{
    // The base count is always updated, but the atlas table only grows: an equal or smaller count
    // returns false and keeps every loaded atlas.
    CFntWrapFreeType::SetNOFFonts(uiNOFFonts);
    const uB_UInt uiOld = m_apGLFontAtlas.GetQuantity();
    if (uiNOFFonts <= uiOld)
        return false;
    m_apGLFontAtlas.SetQuantity(uiNOFFonts, true);
    // Only the slots added from uiOld upwards are set to null.
    for (uB_UInt i = uiOld; i < uiNOFFonts; ++i)
        m_apGLFontAtlas[i] = nullptr;
    return true;
}

CTollivar* CHaverlok::MetricAtlas(const char* pcGetter) const
{
    uB_UInt uiSlot = 0;
    if (!SlotOf(m_eCurFont, uiSlot, pcGetter))
        return nullptr;
    CTollivar* pkAtlas = m_apGLFontAtlas[uiSlot];
    // The dummy font has no atlas by design, so only real fonts are reported as not loaded.
    if (pkAtlas == nullptr && m_eCurFont != DUMMY_FONT)
        GUI_LOG_DEBUG(uB_String("CHaverlok::") + uB_String(pcGetter) + ": Font not loaded. Font ID:" +
                      IDText(m_eCurFont) + "\n");
    return pkAtlas;
}

uB_Int CHaverlok::GetAscender() const
{
    const CTollivar* pkAtlas = MetricAtlas("GetAscender");
    // Each metric getter gives 0 when the current font has no atlas.
    return pkAtlas == nullptr ? 0 : pkAtlas->GetAscender();
}

uB_Int CHaverlok::GetDescender() const
{
    const CTollivar* pkAtlas = MetricAtlas("GetDescender");
    return pkAtlas == nullptr ? 0 : pkAtlas->GetDescender();
}

uB_Int CHaverlok::GetInternalLeading() const
{
    const CTollivar* pkAtlas = MetricAtlas("GetInternalLeading");
    return pkAtlas == nullptr ? 0 : pkAtlas->GetInternalLeading();
}

void CHaverlok::GetGlyphMetrics(uB_Char cChar, GlyphMetrics_t& kMetrics)
{
    // Every early return leaves kMetrics as the caller filled it.
    if (m_eCurFont == DUMMY_FONT)
        return;
    uB_UInt uiSlot = 0;
    if (!SlotOf(m_eCurFont, uiSlot, "GetGlyphMetrics"))
        return;
    CTollivar* pkAtlas = m_apGLFontAtlas[uiSlot];
    if (pkAtlas == nullptr || pkAtlas->GetFace() == nullptr)
        return;
    // Latin-1, zero-extended.
    const CTollivar::FontAtlasRecord_t k = pkAtlas->GetChar(static_cast<uB_UByte>(cChar));
    kMetrics.vWidth = static_cast<uB_Value>(k.m_iGlyphWidth);
    kMetrics.vHeight = static_cast<uB_Value>(k.m_iGlyphHeight);
}

// Writes one quad as two triangles: 6 vertices of x, y, u, v, which is 24 floats from uiArrayIndex
// on.
void CHaverlok::AddGlyph(uB_TArray<float>& avVertices, const uB_UInt& uiArrayIndex, const uB_Value& vX,
                         const uB_Value& vY, const uB_Int& iWidth, const uB_Int& iHeight, const uB_Value& vULeft,
                         const uB_Value& vURight, const uB_Value& vVTop, const uB_Value& vVBottom)
{
    // Added in 64 bits so that an index near the top of the range cannot wrap past the check; a
    // quad that does not fit is dropped silently.
    if (static_cast<unsigned long long>(uiArrayIndex) + cuiFloatsPerGlyph > avVertices.GetQuantity())
        return;
    // Each vertex picks x1 or x2, y1 or y2, the left or right u and the bottom or top v: the
    // unturned pattern and the quarter-turned one; a half turn swaps both corners of each.
    enum Pick_t
    {
        X1 = 0, X2 = 1, Y1 = 0, Y2 = 1, UL = 0, UR = 1, VB = 0, VT = 1
    };
    static const uB_UByte s_aaubPattern[2][6][4] = {
        {{X1, Y2, UL, VB}, {X2, Y2, UR, VB}, {X1, Y1, UL, VT}, {X2, Y2, UR, VB}, {X1, Y1, UL, VT}, {X2, Y1, UR, VT}},
        {{X2, Y2, UL, VB}, {X2, Y1, UR, VB}, {X1, Y2, UL, VT}, {X2, Y1, UR, VB}, {X1, Y2, UL, VT}, {X1, Y1, UR, VT}}};
    // For vX 10 and width 8, afX is {10, 18}, and the pattern indices pick 10 or 18.
    float afX[2] = {vX, vX + static_cast<float>(iWidth)};
    float afY[2] = {vY, vY + static_cast<float>(iHeight)};
    const float afU[2] = {vULeft, vURight}, afV[2] = {vVBottom, vVTop};
    uB_UInt uiPattern = 0;
    switch (m_eRotation)
    {
    case CGUICommonEnums::RO_0:
        break;
    case CGUICommonEnums::RO_90:
        uiPattern = 1;
        break;
    case CGUICommonEnums::RO_180:
        // A half turn swaps the extremes, so with the example afX becomes {18, 10} and every
        // corner moves to the opposite one.
        std::swap(afX[0], afX[1]);
        std::swap(afY[0], afY[1]);
        break;
    case CGUICommonEnums::RO_270:
        uiPattern = 1;
        std::swap(afX[0], afX[1]);
        std::swap(afY[0], afY[1]);
        break;
    // Any other rotation value writes no floats at all.
    default:
        return;
    }
    float* pf = avVertices.GetArray() + uiArrayIndex;
    // Vertices are written in the order the pattern lists them, so each triangle keeps its
    // winding.
    for (const uB_UByte* pub : s_aaubPattern[uiPattern])
    {
        *pf++ = afX[pub[0]];
        *pf++ = afY[pub[1]];
        *pf++ = afU[pub[2]];
        *pf++ = afV[pub[3]];
    }
}

void CHaverlok::RenderTextInternal(const uB_String* pkText, const TextOperation_t& eOperation, const uB_Value& vX1,
                                   const uB_Value& vY1, uB_Value& vWidth, uB_Value& vHeight, uB_Value vWidthMax,
                                   uB_UInt& uiNumFittingChars)
{
    // Outputs are zeroed first, so every early return reports an empty, zero-sized text.
    vWidth = 0.0f;
    vHeight = 0.0f;
    uiNumFittingChars = 0;
    if (pkText == nullptr || m_eCurFont == DUMMY_FONT)
        return;
    uB_UInt uiSlot = 0;
    if (!SlotOf(m_eCurFont, uiSlot, "RenderText"))
        return;
    CTollivar* pkAtlas = m_apGLFontAtlas[uiSlot];
    if (pkAtlas == nullptr || pkAtlas->GetFace() == nullptr)
        return;
    // Only RENDER_TEXT draws; any other operation only measures, with no GL wrapper and no vertex
    // upload.
    const uB_Bool bDraw = eOperation == RENDER_TEXT;
    CGfxWrapGL* pkWrap = bDraw ? Wrap() : nullptr;
    if (bDraw && pkWrap == nullptr)
        return;

    const uB_UInt uiLength = pkText->GetLength();
    if (bDraw)
    {
        // 64 bits: a text of billions of units must not wrap into a small array.
        const unsigned long long ullFloats = static_cast<unsigned long long>(uiLength) * cuiFloatsPerGlyph;
        // A float count above 0xFFFFFFFF cannot be held by the array, so the text is refused.
        if (ullFloats > 0xFFFFFFFFull)
        {
            GUI_LOG_ERROR(uB_String("CHaverlok::RenderText: Text of ") + uB_String(uiLength) +
                          " characters is too long to draw.\n");
            return;
        }
        // At least cuiInitialGlyphs glyphs are reserved, so short texts do not grow the array one
        // step at a time.
        const uB_UInt uiFloats = static_cast<uB_UInt>(ullFloats) > cuiInitialGlyphs * cuiFloatsPerGlyph
                                     ? static_cast<uB_UInt>(ullFloats)
                                     : cuiInitialGlyphs * cuiFloatsPerGlyph;
        if (ms_avVertices.GetQuantity() < uiFloats)
        {
            try
            {
                ms_avVertices.SetQuantity(uiFloats, false);
            }
            catch (const std::bad_alloc&)
            {
                GUI_LOG_ERROR(uB_String("CHaverlok::RenderText: No memory for the vertices of ") + uB_String(uiLength) +
                              " characters.\n");
                return;
            }
        }
    }

    const uB_UTF16* pusUnits = nullptr;
    CConvertedText kConverted;
    // Each UTF-16 unit is later looked up as one character code, so a surrogate pair becomes two
    // lookups.
    if (pkText->GetFormat() == eUTF16)
    {
        pusUnits = pkText->GetInternalUTF16();
    }
    else
    {
        kConverted.m_pusUnits = pkText->ToUTF16_Alloc();
        pusUnits = kConverted.m_pusUnits;
        if (ms_uiConversionCount++ % 1000u == 0)
            GUI_LOG_DEBUG(uB_String("CHaverlok::RenderText: Converting uB_String to UTF16 for FreeType. Define "
                                    "UB_STRING_FORMAT_UTF16 to avoid conversion. \n"));
    }
    // A failed conversion of a non-empty text stops here, before any GL state is changed.
    if (pusUnits == nullptr && uiLength != 0)
        return;

    // GL state is touched only for drawing; a measuring run only walks the glyphs.
    if (bDraw)
    {
        pkWrap->EnableBlending();
        pkWrap->SetClientStates(true, true);
        pkWrap->SetTexturingActive(true);
        pkWrap->SetMixTextureWithColor(true);
        pkWrap->BindBuffer(GL_ARRAY_BUFFER, pkWrap->GetVBO());
        pkWrap->SetMatrixMode(CGfxWrapGL::MT_MODELVIEW);
        pkWrap->PushMatrix();
    }
    // From here on the matrix is popped and blending switched off on every way out.
    CDrawState kState(pkWrap);
    if (bDraw)
        pkWrap->SetTranslation(vX1, static_cast<float>(pkWrap->GetVirtualScreenHeight()) - vY1, 0.0f);

    FT_Face pkFace = pkAtlas->GetFace();
    // Kerning needs both the global switch off and a face that carries kerning data.
    const uB_Bool bKerning = !CFreeTypeEnv::GetDisableKerning() && FT_HAS_KERNING(pkFace);
    const float fAscender = static_cast<float>(pkAtlas->GetAscender());
    uB_Value vX = 0.0f;
    // FreeType glyph index 0 serves as the left neighbour of the first character.
    FT_UInt uiPrevious = 0;
    uB_UInt uiGlyphs = 0;
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        const uB_UInt uiCode = pusUnits[i];
        // GetChar may add the glyph to the atlas, and that can throw; CDrawState still restores
        // the GL state.
        const CTollivar::FontAtlasRecord_t k = pkAtlas->GetChar(uiCode);
        if (bKerning)
        {
            const FT_UInt uiIndex = FT_Get_Char_Index(pkFace, uiCode);
            FT_Vector kDelta = {0, 0};
            const FT_Error iError = FT_Get_Kerning(pkFace, uiPrevious, uiIndex, FT_KERNING_DEFAULT, &kDelta);
            if (iError != 0)
                GUI_LOG_DEBUG(uB_String("CHaverlok::RenderText: Error while get kerning! Error code #") +
                              uB_String(static_cast<uB_Int>(iError)) + ".\n");
            // 26.6 fixed point rounded up: a delta of 100 gives (100 + 63) >> 6 = 2 pixels, and
            // -70 gives -1.
            vX += static_cast<uB_Value>((kDelta.x + 63) >> 6);
            uiPrevious = uiIndex;
        }
        // Empty glyphs, such as a space, only advance the pen and add no quad.
        if (bDraw && k.m_iGlyphWidth != 0 && k.m_iGlyphHeight != 0)
        {
            // The texture may have grown while this glyph was added.
            const float fTW = static_cast<float>(pkAtlas->GetTextureWidth());
            const float fTH = static_cast<float>(pkAtlas->GetTextureHeight());
            const float fL = static_cast<float>(k.m_iGlyphXPos), fT = static_cast<float>(k.m_iGlyphYPos);
            const float fW = static_cast<float>(k.m_iGlyphWidth), fH = static_cast<float>(k.m_iGlyphHeight);
            const float fP = static_cast<float>(k.m_uiXPos), fQ = static_cast<float>(k.m_uiYPos);
            float fQuadX = 0.0f, fQuadY = 0.0f;
            uB_Int iQuadW = k.m_iGlyphWidth, iQuadH = k.m_iGlyphHeight;
            // Positions are relative to the translated origin with y pointing up. Unturned, with
            // left bearing 1, pen 20, top 10, height 12 and ascender 14, the quad starts at x 21,
            // y -16.
            switch (m_eRotation)
            {
            // Quarter turns swap the quad's width and height, and the pen advances along y instead
            // of x.
            case CGUICommonEnums::RO_90:
                fQuadX = -(fAscender - fT) - fH;
                fQuadY = -vX - fW;
                iQuadW = k.m_iGlyphHeight;
                iQuadH = k.m_iGlyphWidth;
                break;
            case CGUICommonEnums::RO_180:
                fQuadX = -vX - (fW + fL);
                fQuadY = fAscender - fT;
                break;
            case CGUICommonEnums::RO_270:
                fQuadX = fAscender - fT;
                fQuadY = vX;
                iQuadW = k.m_iGlyphHeight;
                iQuadH = k.m_iGlyphWidth;
                break;
            default:
                fQuadX = fL + vX;
                fQuadY = fT - fH - fAscender;
                break;
            }
            // Texture coordinates are texel positions over the texture size: a glyph at x 64 and
            // 16 wide in a 256 wide texture spans u 0.25 to 0.3125.
            AddGlyph(ms_avVertices, cuiFloatsPerGlyph * uiGlyphs, fQuadX, fQuadY, iQuadW, iQuadH, fP / fTW,
                     (fP + fW) / fTW, (fQ + fH) / fTH, fQ / fTH);
            ++uiGlyphs;
        }
        // The advance is added before the fit test, so after a break vX, and with it vWidth,
        // includes the character that crossed vWidthMax.
        vX += static_cast<uB_Value>(k.m_uiXAdvance);
        if (vX > vWidthMax)
            break;
        ++uiNumFittingChars;
        // Spacing follows each fitting character, the last one too.
        vX += m_vSpacing;
    }

    // All quads go up in one buffer upload and one draw call: attribute 0 holds the position,
    // attribute 1 the texture coordinate, each vertex cuiFloatsPerVertex floats apart.
    if (bDraw && uiGlyphs != 0)
    {
        CGfxWrapGL::glBufferData_Tarvelo(GL_ARRAY_BUFFER,
                                         static_cast<GLsizeiptr>(uiGlyphs) * cuiFloatsPerGlyph * sizeof(float),
                                         ms_avVertices.GetArray(), GL_DYNAMIC_DRAW);
        CGfxWrapGL::glVertexAttribPointer_Tarvelo(0, 2, GL_FLOAT, GL_FALSE, cuiFloatsPerVertex * sizeof(float),
                                                  reinterpret_cast<const void*>(0));
        CGfxWrapGL::glVertexAttribPointer_Tarvelo(1, 2, GL_FLOAT, GL_FALSE, cuiFloatsPerVertex * sizeof(float),
                                                  reinterpret_cast<const void*>(2 * sizeof(float)));
        // Bound only after the walk, because the atlas may have replaced its texture while glyphs
        // were added.
        pkWrap->BindTexture(GL_TEXTURE_2D, pkAtlas->GetTextureID());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(6 * uiGlyphs));
    }
    vWidth = vX;
    // The height is the font's line extent, whatever characters the text holds.
    vHeight = static_cast<uB_Value>(pkAtlas->GetAscender() - pkAtlas->GetDescender());
}
