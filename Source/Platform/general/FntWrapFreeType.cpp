// CFntWrapFreeType: construction of FreeType and its caches, shared faces, font metrics, and the one walk that draws or measures a text.
#include "FntWrapFreeType.h"

#include "FreeTypeEnv.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIImageData.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "uB_File.h"

#include <cstring>
#include <new>

#include FT_GLYPH_H

// The state of the current font is static and shared by every instance: the small-bitmap cache
// handle, the scaler of the selected font, its size object, whether it loaded, its charmap index
// and its pixel metrics.
FTC_SBitCache CFntWrapFreeType::ms_kFTGlyphBitmapCache = nullptr;
// The fields are face ID, width, height, pixel flag, and x and y resolution. A pixel flag of 1
// makes width and height pixel sizes, as ResetCurrentFont and SetFont also set them.
FTC_ScalerRec CFntWrapFreeType::ms_kCurFTFontAttributes = {nullptr, 0, 0, 1, 0, 0};
FT_Size CFntWrapFreeType::ms_kCurFTFont = nullptr;
uB_Bool CFntWrapFreeType::ms_bCurFontLoaded = false;
uB_UInt CFntWrapFreeType::ms_uiIndexOfUnicodeCharmap = 0;
uB_Int CFntWrapFreeType::ms_iAscender = 0;
uB_Int CFntWrapFreeType::ms_iDescender = 0;
uB_Int CFntWrapFreeType::ms_iInternalLeading = 0;
// Counts the UTF-16 conversions in RenderTextInternal so that only every thousandth one is logged.
uB_UInt CFntWrapFreeType::ms_uiConversionCount = 0;

namespace
{
// Compared with the error of the size lookup in LookupFont to choose the log message.
const FT_Error ciFTErrOutOfMemory = 0x40;
const FT_Error ciFTErrUnknownFileFormat = 2;
// The largest finite float: no width limit.
const uB_Value cvNoMaxWidth = 3.4028235e38f;

// A 26.6 value rounded up to whole pixels: (value + 63) / 64, rounded toward minus infinity.
uB_Int CeilPixels(FT_Pos lValue)
{
    const FT_Pos lShifted = lValue + 63;
    // Example: 65 gives 128 / 64 = 2. For -65 the shifted value is -2, giving -((2 + 63) / 64) =
    // -1.
    const FT_Pos lPixels = lShifted >= 0 ? lShifted / 64 : -((-lShifted + 63) / 64);
    return static_cast<uB_Int>(lPixels);
}

uB_String FontIDText(FontResource_t eFontID)
{
    return uB_String(static_cast<uB_Int>(eFontID));
}

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

// A 26.6 value rounded to whole pixels, halves up.
long long RoundPixels(FT_Pos lValue)
{
    const long long llShifted = static_cast<long long>(lValue) + 32;
    // Example: 96 (1.5 px) gives 2, -96 (-1.5 px) gives -1, and -97 gives -2.
    return llShifted >= 0 ? llShifted / 64 : -((-llShifted + 63) / 64);
}

// Glyph bitmaps rendered outside the small-bitmap cache: no side beyond what any image may have.
const long long cllMaxGlyphSide = 32767;
// Example: a glyph of 1024 x 1024 pixels passes, one of 1025 x 1024 does not.
const long long cllMaxGlyphPixels = 1024LL * 1024LL;

// The small-bitmap cache marks a glyph too large for it with width 255, no rows and no pixels,
// and loads (renders) it again on every lookup.
uB_Bool IsTooLargeMark(const FTC_SBit pkSBit)
{
    return pkSBit->buffer == nullptr && pkSBit->width == 255 && pkSBit->height == 0;
}

// The size of the bitmap a glyph too large for the small-bitmap cache is drawn with; false for one
// that cannot be drawn.
uB_Bool LargeGlyphSize(FT_Glyph pkGlyph, uB_UInt& uiWidth, uB_UInt& uiHeight)
{
    long long llWidth = 0;
    long long llHeight = 0;
    if (pkGlyph->format == FT_GLYPH_FORMAT_BITMAP)
    {
        const FT_BitmapGlyph pkBitmap = reinterpret_cast<FT_BitmapGlyph>(pkGlyph);
        llWidth = pkBitmap->bitmap.width;
        llHeight = pkBitmap->bitmap.rows;
    }
    else if (pkGlyph->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        // The renderer's bitmap covers the outline's control box in whole pixels.
        FT_BBox kBox;
        FT_Glyph_Get_CBox(pkGlyph, FT_GLYPH_BBOX_PIXELS, &kBox);
        llWidth = static_cast<long long>(kBox.xMax) - kBox.xMin;
        llHeight = static_cast<long long>(kBox.yMax) - kBox.yMin;
    }
    else
    {
        // Glyphs of any other format have no size to draw with.
        return false;
    }
    // What no image may exceed, and no more than 1024 x 1024 pixels: letters of text as tall as a
    // large screen still fit, and a font from outside cannot make each glyph cost more than a
    // megabyte and its rendering whenever it is drawn.
    if (llWidth < 0 || llHeight < 0 || llWidth > cllMaxGlyphSide || llHeight > cllMaxGlyphSide ||
        llWidth * llHeight > cllMaxGlyphPixels)
        return false;
    uiWidth = static_cast<uB_UInt>(llWidth);
    uiHeight = static_cast<uB_UInt>(llHeight);
    return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and destruction
// ---------------------------------------------------------------------------------------------

uB_Bool CFntWrapFreeType::CreateInstance(const uB_UInt& uiCacheSize, const uB_UInt& uiMaxNumFaces,
                                         const uB_UInt& uiMaxNumSizeObjects)
{
    // Only one wrapper may be registered, so the result is false when one exists. A constructor
    // that throws leaves none registered.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasFntWrap())
        return false;
    rkManager.SetFntWrap(new CFntWrapFreeType(uiCacheSize, uiMaxNumFaces, uiMaxNumSizeObjects));
    return true;
}

CFntWrapFreeType::CFntWrapFreeType(const uB_UInt& uiCacheSize, const uB_UInt& uiMaxNumFaces,
                                   const uB_UInt& uiMaxNumSizeObjects)
    : CFntWrap(),
      m_uiCacheSize(uiCacheSize),
      m_uiMaxNumFaces(uiMaxNumFaces),
      m_uiMaxNumSizeObjects(uiMaxNumSizeObjects),
      m_pkFreeTypeLibrary(nullptr),
      m_bUseCache(false),
      m_pkFTCManager(nullptr),
      m_pkFTMapChache(nullptr),
      m_pkFTImageCache(nullptr),
      m_hFreetypeMemoryManager(nullptr),
      m_akFitMemo(),
      m_uiNextFitMemo(0)
{
    // The table first: nothing of FreeType exists yet if its allocation throws.
    m_kReferencedFonts.SetQuantity(m_uiNOFFonts, false);
    // Every slot starts unresolved; -1 marks a space advance not yet known.
    for (uB_UInt i = 0; i < m_kReferencedFonts.GetQuantity(); ++i)
    {
        m_kReferencedFonts[i].eFontID = DUMMY_FONT;
        m_kReferencedFonts[i].iWhitespaceXAdvance = -1;
    }

    // With nothrow, a failed allocation reaches the same error path as a failing FT_New_Library.
    m_hFreetypeMemoryManager = new (std::nothrow) FT_MemoryRec_();
    if (m_hFreetypeMemoryManager != nullptr)
    {
        m_hFreetypeMemoryManager->user = nullptr;
        // Every allocation FreeType makes goes through CFreeTypeEnv's functions.
        m_hFreetypeMemoryManager->alloc = &CFreeTypeEnv::FreeType_AllocFunc;
        m_hFreetypeMemoryManager->free = &CFreeTypeEnv::FreeType_FreeFunc;
        m_hFreetypeMemoryManager->realloc = &CFreeTypeEnv::FreeType_ReAllocFunc;
    }
    // Each failure from here on releases whatever exists so far through ReleaseFreeType, which
    // skips null handles, and then throws.
    if (m_hFreetypeMemoryManager == nullptr || FT_New_Library(m_hFreetypeMemoryManager, &m_pkFreeTypeLibrary) != 0)
    {
        m_pkFreeTypeLibrary = nullptr;
        GUI_LOG_ERROR(uB_String("CFntWrapFreeType::CFntWrapFreeType: Error while initialization!\n"));
        ReleaseFreeType();
        throw CGUIException();
    }
    // A library made by FT_New_Library has no modules. Without the default ones, no font format
    // could be opened.
    FT_Add_Default_Modules(m_pkFreeTypeLibrary);

    // The manager opens faces on demand through FTCM_RequestCallback. It keeps at most the given
    // numbers of faces and size objects, and the given number of cache bytes.
    if (FTC_Manager_New(m_pkFreeTypeLibrary, m_uiMaxNumFaces, m_uiMaxNumSizeObjects, m_uiCacheSize,
                        &CFntWrapFreeType::FTCM_RequestCallback, nullptr, &m_pkFTCManager) != 0)
    {
        m_pkFTCManager = nullptr;
        GUI_LOG_ERROR(uB_String("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of cache manager!\n"));
        ReleaseFreeType();
        throw CGUIException();
    }
    if (FTC_CMapCache_New(m_pkFTCManager, &m_pkFTMapChache) != 0)
    {
        m_pkFTMapChache = nullptr;
        GUI_LOG_ERROR(uB_String("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of charmap cache!\n"));
        ReleaseFreeType();
        throw CGUIException();
    }
    if (FTC_ImageCache_New(m_pkFTCManager, &m_pkFTImageCache) != 0)
    {
        m_pkFTImageCache = nullptr;
        GUI_LOG_ERROR(uB_String("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of image cache!\n"));
        ReleaseFreeType();
        throw CGUIException();
    }
    // This handle is static, shared with every other instance.
    if (FTC_SBitCache_New(m_pkFTCManager, &ms_kFTGlyphBitmapCache) != 0)
    {
        ms_kFTGlyphBitmapCache = nullptr;
        GUI_LOG_ERROR(
            uB_String("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of small bitmap cache!\n"));
        ReleaseFreeType();
        throw CGUIException();
    }

    // No font is selected until SetFont is called.
    ResetCurrentFont();
    GUI_LOG_DEBUG(uB_String("CFntWrapFreeType:Init OK!\n"));
}

CFntWrapFreeType::~CFntWrapFreeType()
{
    GUI_LOG_DEBUG(uB_String("CFntWrapFreeType::~CFntWrapFreeType\n"));
    ReleaseFreeType();
}

void CFntWrapFreeType::ReleaseFreeType()
{
    // The manager owns the caches and the faces; closing a face closes its file.
    if (m_pkFTCManager != nullptr)
        FTC_Manager_Done(m_pkFTCManager);
    // Clearing every handle means a second call, such as the destructor's, frees nothing twice.
    m_pkFTCManager = nullptr;
    m_pkFTMapChache = nullptr;
    m_pkFTImageCache = nullptr;
    // The memos hold face IDs and size objects that ended with the manager.
    ForgetFits(nullptr);
    ms_kFTGlyphBitmapCache = nullptr;
    ResetCurrentFont();
    // The library is released after the manager, which uses it.
    if (m_pkFreeTypeLibrary != nullptr)
        FT_Done_Library(m_pkFreeTypeLibrary);
    m_pkFreeTypeLibrary = nullptr;
    delete m_hFreetypeMemoryManager;
    m_hFreetypeMemoryManager = nullptr;
    // With an empty table, Entry returns null for every ID.
    m_kReferencedFonts.SetQuantity(0, false);
}

void CFntWrapFreeType::ResetCurrentFont()
{
    // With a null face ID, LookupFont, GetGlyphMetrics and RenderTextInternal return without work.
    ms_kCurFTFontAttributes.face_id = nullptr;
    ms_kCurFTFontAttributes.width = 0;
    ms_kCurFTFontAttributes.height = 0;
    ms_kCurFTFontAttributes.pixel = 1;
    ms_kCurFTFontAttributes.x_res = 0;
    ms_kCurFTFontAttributes.y_res = 0;
    ms_kCurFTFont = nullptr;
    ms_bCurFontLoaded = false;
    ms_uiIndexOfUnicodeCharmap = 0;
    ms_iAscender = 0;
    ms_iDescender = 0;
    ms_iInternalLeading = 0;
}

FT_Error CFntWrapFreeType::FTCM_RequestCallback(FTC_FaceID pFaceID, FT_Library pkLibrary, FT_Pointer,
                                                FT_Face* pkFace)
{
    // The font ID is recovered from the face ID, and CFreeTypeEnv opens the face for that font.
    return CFreeTypeEnv::LoadRequestedFont(FontIDOf(pFaceID), pkFace, &pkLibrary);
}

FTC_FaceID CFntWrapFreeType::FaceIDOf(FontResource_t eFontID)
{
    FaceID2FontResource kID;
    // The cache manager tells faces apart by this pointer. Clearing it first makes one font ID
    // give the same face ID on every call.
    kID.pFaceID = nullptr;  // the ID fills only part of the pointer
    kID.eFontID = eFontID;
    return kID.pFaceID;
}

FontResource_t CFntWrapFreeType::FontIDOf(FTC_FaceID pFaceID)
{
    FaceID2FontResource kID;
    // The inverse of FaceIDOf: the font ID is read back from the same union.
    kID.pFaceID = pFaceID;
    return kID.eFontID;
}

// ---------------------------------------------------------------------------------------------
// Fonts and faces
// ---------------------------------------------------------------------------------------------

CFntWrapFreeType::FreeTypeFontEntry_t* CFntWrapFreeType::Entry(const FontResource_t& eFontID)
{
    // Unsigned, so that IDs below the framework's lowest land above the table too.
    const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eFontID)) + 2u;
    // The table is checked as well, since ReleaseFreeType empties it. Example: ID -2 is slot 0,
    // and ID -3 wraps to the largest unsigned value and is refused.
    if (uiIndex >= m_uiNOFFonts || uiIndex >= m_kReferencedFonts.GetQuantity())
        return nullptr;
    return &m_kReferencedFonts[uiIndex];
}

FontResource_t CFntWrapFreeType::GetReferencedFontID(const FontResource_t& eFontID)
{
    const FreeTypeFontEntry_t* pkEntry = Entry(eFontID);
    // An unresolved valid slot also yields DUMMY_FONT, but without a log.
    if (pkEntry != nullptr)
        return pkEntry->eFontID;
    GUI_LOG_ERROR(uB_String("CFntWrapFreeType::GetReferencedFontID: The font id ") + FontIDText(eFontID) +
                  " is invalid. Returning DUMMY_FONT. \n");
    return DUMMY_FONT;
}

uB_Bool CFntWrapFreeType::FindFontIDWithSameFont(FontResource_t& eFontID, const FontResource_t& eExcludeID)
{
    // True when the slot is resolved already (possibly to itself) or now shares another font's
    // face. False when the font is not registered, or when it gets a face of its own and its slot
    // then refers to itself.
    const FontResource_t eOwnID = eFontID;
    const FontResource_t eAlready = GetReferencedFontID(eOwnID);
    if (eAlready != DUMMY_FONT)
    {
        eFontID = eAlready;
        return true;
    }

    CGUIResourceManager& rkResources = Resources();
    const uB_String kPath = rkResources.GetFontPath(eOwnID);
    if (kPath.IsEmpty())
    {
        GUI_LOG_ERROR(uB_String("CFntWrapFreeType::FindFontIDWithSameFont: The font for ID ") + FontIDText(eOwnID) +
                      " was not registered. \n");
        return false;
    }

    const uB_UInt uiOwnIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eOwnID)) + 2u;
    const uB_UInt uiExcludeIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eExcludeID)) + 2u;
    // Fonts beyond the resource manager's table have no path to compare.
    const uB_UInt uiEnd =
        m_uiNOFFonts < rkResources.GetFontTableSize() ? m_uiNOFFonts : rkResources.GetFontTableSize();
    FontResource_t eResult = eOwnID;
    uB_Bool bShared = false;
    const CFntWrap::GUIFont_t eOwnStyle = rkResources.GetFontStyle(eOwnID);
    for (uB_UInt i = 0; i < uiEnd && !bShared; ++i)
    {
        if (i == uiExcludeIndex || i == uiOwnIndex)
            continue;
        // Slot i holds font ID i - 2.
        const FontResource_t eOther = static_cast<FontResource_t>(static_cast<uB_Int>(i) - 2);
        if (!(rkResources.GetFontPath(eOther) == kPath))
            continue;
        // Fonts of the same file in another style, or not resolved yet, are passed over, so
        // that every style of a file finds the face of its own style.
        const FontResource_t eOtherRef = m_kReferencedFonts[i].eFontID;
        // The excluded ID is passed over both as a slot and as a face to share.
        if (eOtherRef != DUMMY_FONT && eOtherRef != eExcludeID && rkResources.GetFontStyle(eOtherRef) == eOwnStyle)
        {
            eResult = eOtherRef;
            bShared = true;
        }
    }

    eFontID = eResult;
    FreeTypeFontEntry_t* pkEntry = Entry(eOwnID);
    // The slot is written even when nothing is shared, so the next call returns early with the
    // answer.
    if (pkEntry != nullptr)
        pkEntry->eFontID = eResult;
    return bShared;
}

void CFntWrapFreeType::LoadFont(const FontResource_t& eFontID)
{
    const FontResource_t eID = eFontID;
    const uB_String kPath = Resources().GetFontPath(eID);
    if (kPath.IsEmpty())
        return;
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The file is opened only to learn that it can be read. The face is opened later by the cache
    // manager through FTCM_RequestCallback.
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_OFF);
    if (pkFile == nullptr)
    {
        GUI_LOG_WARNING(uB_String("CFreeTypeEnv::LoadRequestedFont: Could not load font with id ") + FontIDText(eID) +
                        "\n");
        return;
    }
    rkFiles.Close(pkFile);
    FontResource_t eResolved = eID;
    // Only the resolution written into the slot matters here; the returned flag is not used.
    FindFontIDWithSameFont(eResolved, DUMMY_FONT);
}

void CFntWrapFreeType::UnloadFont(const FontResource_t& eFontID)
{
    const FontResource_t eID = eFontID;
    // DUMMY_FONT has nothing to unload.
    if (eID == DUMMY_FONT)
        return;
    FreeTypeFontEntry_t* pkEntry = Entry(eID);
    // Fonts only ever share the face of a font that resolved to itself, so a font that does not
    // hold its own face is used by none, and the walk over every slot is spared: unloading all
    // of a table that a resource list grew to tens of thousands of fonts stays linear.
    if (pkEntry != nullptr && pkEntry->eFontID == eID)
    {
        // Fonts that used this face resolve theirs anew; their space advance came from it.
        for (uB_UInt i = 0; i < m_kReferencedFonts.GetQuantity(); ++i)
        {
            if (m_kReferencedFonts[i].eFontID == eID)
            {
                m_kReferencedFonts[i].eFontID = DUMMY_FONT;
                m_kReferencedFonts[i].iWhitespaceXAdvance = -1;
            }
        }
    }
    // A slot that shared another font's face is cleared as well, while that face and its other
    // users stay as they are.
    if (pkEntry != nullptr)
    {
        pkEntry->eFontID = DUMMY_FONT;
        pkEntry->iWhitespaceXAdvance = -1;
    }
    const FTC_FaceID pFaceID = FaceIDOf(eID);
    if (m_pkFTCManager != nullptr)
        FTC_Manager_RemoveFaceID(m_pkFTCManager, pFaceID);
    // Memos of that face would otherwise keep its glyphs and kernings.
    ForgetFits(pFaceID);
    // The current font is dropped when it used this face or is this ID, so that no later drawing
    // uses the removed face.
    if (pFaceID == ms_kCurFTFontAttributes.face_id || eID == m_eCurFont)
    {
        m_eCurFont = DUMMY_FONT;
        ResetCurrentFont();
    }
}

uB_Bool CFntWrapFreeType::SetNOFFonts(uB_UInt uiNOFFonts)
{
    GUI_LOG_DEBUG(uB_String("CFntWrapFreeType::SetNOFFonts:Resizing m_aReferencedFontIDs to ") +
                  uB_String(uiNOFFonts) + "\n");
    // The table only grows: a count not above the present one is refused.
    if (uiNOFFonts <= m_uiNOFFonts)
        return false;
    const uB_UInt uiOld = m_kReferencedFonts.GetQuantity();
    m_kReferencedFonts.SetQuantity(uiNOFFonts, true);
    // Only the slots past the old size are initialized.
    for (uB_UInt i = uiOld; i < uiNOFFonts; ++i)
    {
        m_kReferencedFonts[i].eFontID = DUMMY_FONT;
        m_kReferencedFonts[i].iWhitespaceXAdvance = -1;
    }
    m_uiNOFFonts = uiNOFFonts;
    return true;
}

void CFntWrapFreeType::SetFont(const FontResource_t& eFontID)
{
    // A copy: the caller may pass a reference to the current font itself.
    const FontResource_t eID = eFontID;
    const FreeTypeFontEntry_t* pkEntry = Entry(eID);
    // A font that is current and resolved is left as it is, so selecting it again costs no lookup.
    if (eID == m_eCurFont && pkEntry != nullptr && pkEntry->eFontID != DUMMY_FONT)
        return;
    // An ID outside the table is left to the base, which refuses it.
    if (eID != DUMMY_FONT && pkEntry != nullptr && pkEntry->eFontID == DUMMY_FONT)
    {
        FontResource_t eResolved = eID;
        FindFontIDWithSameFont(eResolved, DUMMY_FONT);
    }
    // The base checks the ID and throws for an invalid one, before any of the scaler is changed.
    CFntWrap::SetFont(eID);
    // With m_bUseCache set, no scaler is looked up here.
    if (m_eCurFont == DUMMY_FONT || m_bUseCache)
        return;

    // The pixel size is the registered font's own, while the face comes from the font it resolved
    // to. Fonts of one file and style therefore share a face in the cache.
    const uB_UInt uiSize = Resources().GetFontSize(eID);
    ms_kCurFTFontAttributes.face_id = FaceIDOf(GetReferencedFontID(eID));
    ms_kCurFTFontAttributes.width = uiSize;
    ms_kCurFTFontAttributes.height = uiSize;
    ms_kCurFTFontAttributes.pixel = 1;
    ms_kCurFTFontAttributes.x_res = 0;
    ms_kCurFTFontAttributes.y_res = 0;
    // LookupFont fills the static size object, metrics and charmap index. On failure
    // ms_bCurFontLoaded stays false, and later drawing and measuring return nothing.
    if (!LookupFont(ms_kCurFTFontAttributes, ms_kCurFTFont, ms_iDescender, ms_iAscender, ms_iInternalLeading,
                    ms_uiIndexOfUnicodeCharmap))
        GUI_LOG_WARNING(uB_String("CFntWrapFreeType::SetFont: font ") + FontIDText(eID) + " not loaded.\n");
}

uB_Bool CFntWrapFreeType::LookupFont(FTC_ScalerRec_& kScaler, FT_Size& pSize, uB_Int& iDescender, uB_Int& iAscender,
                                     uB_Int& iInternalLeading, uB_UInt& uiCharmapIndex)
{
    if (kScaler.face_id == nullptr || m_pkFTCManager == nullptr)
        return false;
    // Looks up or creates the size object. The face is opened through FTCM_RequestCallback when
    // the manager holds none for this ID.
    const FT_Error iError = FTC_Manager_LookupSize(m_pkFTCManager, &kScaler, &pSize);
    if (iError != 0)
    {
        if (iError == ciFTErrOutOfMemory)
            GUI_LOG_ERROR(uB_String("CFntWrapFreeType::LookupFont: Out of memory.\n"));
        else if (iError == ciFTErrUnknownFileFormat)
            GUI_LOG_ERROR(uB_String("CFntWrapFreeType::LookupFont: Unknown format for font-file. Maybe bitmap-font?\n"));
        else
            GUI_LOG_ERROR(uB_String("CFntWrapFreeType::LookupFont: Could not look up font with ID ") +
                          FontIDText(m_eCurFont) + " in freetype cache. Freetype error " +
                          uB_String(static_cast<uB_Int>(iError)) + ".\n");
        ms_bCurFontLoaded = false;
        return false;
    }

    ms_bCurFontLoaded = true;
    FT_Face pkFace = pSize->face;
    const FT_Fixed lYScale = pSize->metrics.y_scale;
    // Design units are scaled to 26.6 pixels and rounded up. Example: 2048 units per em, ascender
    // 1900 and descender -500 at 16 px give em 16, ascender 15 (from 14.84) and descender -3 (from
    // -3.9), so the internal leading is 15 + 3 - 16 = 2.
    const uB_Int iEm = CeilPixels(FT_MulFix(static_cast<FT_Long>(pkFace->units_per_EM), lYScale));
    uB_Int iDesc = CeilPixels(FT_MulFix(static_cast<FT_Long>(pkFace->descender), lYScale));
    uB_Int iAsc = CeilPixels(FT_MulFix(static_cast<FT_Long>(pkFace->ascender), lYScale));
    // The leading is taken from the design metrics, before the bitmap fallback below.
    iInternalLeading = iAsc - iDesc - iEm;
    if (iAsc == 0)
    {
        // Faces without design metrics (bitmap strikes) carry them in the size only.
        iAsc = static_cast<uB_Int>(pSize->metrics.ascender / 64);
        iDesc = static_cast<uB_Int>(pSize->metrics.descender / 64);
    }
    iAscender = iAsc;
    iDescender = iDesc;

    if (FT_Select_Charmap(pkFace, FT_ENCODING_UNICODE) != 0)
    {
        if (pkFace->num_charmaps <= 0 || pkFace->charmaps == nullptr)
        {
            GUI_LOG_ERROR(uB_String("CFntWrapFreeType::LookupFont: Could not select Unicode Charmap for font with id ") +
                          FontIDText(m_eCurFont) + "\n");
            // Every character would map to the missing glyph: the font counts as not loaded.
            ms_bCurFontLoaded = false;
            return false;
        }
        // Without a Unicode charmap the first charmap is used, and characters are then looked up
        // in its encoding.
        FT_Set_Charmap(pkFace, pkFace->charmaps[0]);
    }
    const FT_Int iIndex = pkFace->charmap != nullptr ? FT_Get_Charmap_Index(pkFace->charmap) : 0;
    // This index is what FTC_CMapCache_Lookup takes; a negative index becomes 0.
    uiCharmapIndex = iIndex > 0 ? static_cast<uB_UInt>(iIndex) : 0u;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Measuring and drawing
// ---------------------------------------------------------------------------------------------

CFntWrapFreeType::FitMemo_t* CFntWrapFreeType::MemoOf(const FTC_ImageTypeRec& kType)
{
    for (FitMemo_t& rkMemo : m_akFitMemo)
    {
        // A memo matches by face and pixel size; one without a source table is unused.
        if (rkMemo.pFaceID == kType.face_id && rkMemo.uiWidth == kType.width && rkMemo.uiHeight == kType.height &&
            !rkMemo.aubSources.empty())
            return &rkMemo;
    }
    // There is no memo without a current size, or when the glyph count lies outside 1 to 65536.
    // Callers then measure every glyph anew.
    if (ms_kCurFTFont == nullptr || ms_kCurFTFont->face == nullptr || ms_kCurFTFont->face->num_glyphs <= 0 ||
        ms_kCurFTFont->face->num_glyphs > 0x10000)
        return nullptr;
    // Slots are reused in turn, so the oldest memo gives way.
    FitMemo_t* pkMemo = &m_akFitMemo[m_uiNextFitMemo];
    m_uiNextFitMemo = (m_uiNextFitMemo + 1) % cuiFitMemos;
    pkMemo->pFaceID = kType.face_id;
    pkMemo->uiWidth = kType.width;
    pkMemo->uiHeight = kType.height;
    // Four glyph sources fit in one byte, all starting cleared: 65536 glyphs take 16384 bytes.
    pkMemo->aubSources.assign((static_cast<size_t>(ms_kCurFTFont->face->num_glyphs) + 3) / 4, 0);
    pkMemo->ForgetGlyphs();
    return pkMemo;
}

void CFntWrapFreeType::RememberGlyph(FitMemo_t& rkMemo, uB_UTF16 usChar, FT_UInt uiGlyph, const FTC_SBit pkSBit)
{
    const uB_UInt uiW = pkSBit->width;
    const uB_UInt uiH = pkSBit->height;
    const uB_Int iPitch = pkSBit->pitch;
    uB_Int iKeptPitch = 0;
    // The coverage is copied so that it stays usable after the small-bitmap cache drops its node.
    // Gray rows keep only the width and mono rows their whole pitch. Other formats and pitches,
    // including negative ones, are not remembered. An empty bitmap, such as a space, is remembered
    // without coverage.
    if (pkSBit->buffer != nullptr && uiW > 0 && uiH > 0)
    {
        if (pkSBit->format == FT_PIXEL_MODE_GRAY && iPitch >= static_cast<uB_Int>(uiW))
            iKeptPitch = static_cast<uB_Int>(uiW);
        else if (pkSBit->format == FT_PIXEL_MODE_MONO && iPitch >= static_cast<uB_Int>((uiW + 7) / 8))
            iKeptPitch = iPitch;
        else
            return;
    }
    if (rkMemo.akGlyphs.empty())
        rkMemo.akGlyphs.resize(cuiKnownGlyphs);
    // There is one entry per character code modulo cuiKnownGlyphs; a character with the same
    // remainder replaces it.
    KnownGlyph_t& rk = rkMemo.akGlyphs[usChar % cuiKnownGlyphs];
    rk.usChar = usChar;
    rk.bKnown = true;
    rk.uiGlyph = uiGlyph;
    rk.iAdvance = pkSBit->xadvance;
    rk.kBitmap = GlyphBitmap_t{nullptr, uiW, uiH, iKeptPitch, pkSBit->format, pkSBit->left, pkSBit->top};
    const size_t tKept = static_cast<size_t>(iKeptPitch);
    rk.aubCoverage.resize(tKept * uiH);
    for (uB_UInt j = 0; j < uiH && tKept > 0; ++j)
        std::memcpy(&rk.aubCoverage[j * tKept], pkSBit->buffer + j * static_cast<size_t>(iPitch), tKept);
}

uB_Int CFntWrapFreeType::KerningOf(FitMemo_t* pkMemo, FT_Face pkFace, FT_UInt uiLeft, FT_UInt uiRight)
{
    if (pkMemo != nullptr)
    {
        // A pair found in the memo costs no FreeType call.
        if (const KnownKerning_t* pk = pkMemo->Kerning(uiLeft, uiRight))
            return pk->iPixels;
    }
    FT_Vector kDelta;
    kDelta.x = 0;
    kDelta.y = 0;
    const FT_Error iError = FT_Get_Kerning(pkFace, uiLeft, uiRight, FT_KERNING_DEFAULT, &kDelta);
    // Rounded up to whole pixels.
    const uB_Int iPixels = CeilPixels(kDelta.x);
    if (iError != 0)
    {
        GUI_LOG_DEBUG(uB_String("CFntWrapFreeType::RenderText: Error while get kerning! Error code #") +
                      uB_String(static_cast<uB_Int>(iError)) + ".\n");
        // A failed query is not remembered, so the pair is asked again next time.
        return iPixels;
    }
    if (pkMemo != nullptr)
    {
        if (pkMemo->akKernings.empty())
            pkMemo->akKernings.assign(cuiKnownKernings, KnownKerning_t{0, 0, 0});
        // Slots are chosen by (left * 31 + right) modulo the table size; a pair landing on a used
        // slot replaces it.
        pkMemo->akKernings[(uiLeft * 31u + uiRight) % cuiKnownKernings] = KnownKerning_t{uiLeft, uiRight, iPixels};
    }
    return iPixels;
}

CFntWrapFreeType::GlyphSource_t CFntWrapFreeType::SourceOf(FTC_ImageTypeRec& kType, FitMemo_t* pkMemo,
                                                            FT_UInt uiGlyph)
{
    // Each glyph's source is measured once per memo; without a memo, every call measures.
    const GlyphSource_t eKnown = pkMemo != nullptr ? pkMemo->Known(uiGlyph) : GS_UNKNOWN;
    if (eKnown != GS_UNKNOWN)
        return eKnown;
    const GlyphSource_t eSource = MeasureSource(kType, uiGlyph);
    if (pkMemo != nullptr)
        pkMemo->Remember(uiGlyph, eSource);
    return eSource;
}

void CFntWrapFreeType::ForgetFits(FTC_FaceID pFaceID)
{
    for (FitMemo_t& rkMemo : m_akFitMemo)
    {
        // A null face ID clears every memo.
        if (pFaceID == nullptr || rkMemo.pFaceID == pFaceID)
        {
            rkMemo.pFaceID = nullptr;
            rkMemo.aubSources.clear();
            rkMemo.ForgetGlyphs();
        }
    }
}

FT_Glyph CFntWrapFreeType::OutlineGlyph(FTC_ImageTypeRec& kType, FT_UInt uiGlyph, FT_Error& iError)
{
    FT_Glyph pkGlyph = nullptr;
    // The type's FT_LOAD_NO_BITMAP yields outlines. The glyph belongs to the image cache and
    // callers never free it.
    iError = m_pkFTImageCache != nullptr ? FTC_ImageCache_Lookup(m_pkFTImageCache, &kType, uiGlyph, &pkGlyph, nullptr)
                                         : static_cast<FT_Error>(FT_Err_Invalid_Cache_Handle);
    if (iError != 0)
        pkGlyph = nullptr;
    else if (pkGlyph == nullptr)
        iError = FT_Err_Invalid_Glyph_Index;
    return pkGlyph;
}

CFntWrapFreeType::GlyphSource_t CFntWrapFreeType::MeasureSource(FTC_ImageTypeRec& kType, FT_UInt uiGlyph)
{
    // A glyph that does not load here does not load in the small-bitmap cache either, which then
    // reports it; bitmap glyphs are there already and cost no rendering.
    FT_Error iError = 0;
    const FT_Glyph pkGlyph = OutlineGlyph(kType, uiGlyph, iError);
    if (pkGlyph == nullptr || pkGlyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return GS_SMALL_BITMAP;
    FT_BBox kBox;
    FT_Glyph_Get_CBox(pkGlyph, FT_GLYPH_BBOX_PIXELS, &kBox);
    // The cache keeps a glyph whose rows (its pitch) and edges and advances each fit a signed
    // byte, and whose height fits a byte. The advance is rounded from 16.16 as the cache rounds it
    // from 26.6.
    const long long llWidth = static_cast<long long>(kBox.xMax) - kBox.xMin;
    const long long llHeight = static_cast<long long>(kBox.yMax) - kBox.yMin;
    const long long llAdvanceX = RoundPixels(pkGlyph->advance.x / 1024);
    const long long llAdvanceY = RoundPixels(pkGlyph->advance.y / 1024);
    // Example: a glyph 40 x 50 px with an advance of 30 stays in the small-bitmap cache, while one
    // 200 px wide is drawn from its outline.
    const bool bFits = llWidth <= 127 && llHeight <= 255 && kBox.xMin >= -128 && kBox.xMin <= 127 &&
                       kBox.yMax >= -128 && kBox.yMax <= 127 && llAdvanceX >= -128 && llAdvanceX <= 127 &&
                       llAdvanceY >= -128 && llAdvanceY <= 127;
    return bFits ? GS_SMALL_BITMAP : GS_OUTLINE;
}

void CFntWrapFreeType::GetGlyphMetrics(uB_Char cChar, GlyphMetrics_t& kMetrics)
{
    // Without a loaded current font and its caches, kMetrics stays unchanged, as it does for every
    // failing lookup below.
    if (m_eCurFont == DUMMY_FONT || !ms_bCurFontLoaded || ms_kCurFTFontAttributes.face_id == nullptr ||
        m_pkFTMapChache == nullptr || ms_kFTGlyphBitmapCache == nullptr)
        return;
    // Latin-1: the byte's value is the character, never a negative one.
    const uB_UTF16 usChar = static_cast<uB_UByte>(cChar);
    const FT_UInt uiGlyph = FTC_CMapCache_Lookup(m_pkFTMapChache, ms_kCurFTFontAttributes.face_id,
                                                 static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap), usChar);
    FTC_ImageTypeRec kType;
    kType.face_id = ms_kCurFTFontAttributes.face_id;
    kType.width = static_cast<FT_UInt>(ms_kCurFTFontAttributes.width);
    kType.height = static_cast<FT_UInt>(ms_kCurFTFontAttributes.height);
    // This is the type RenderTextInternal uses, so both share cached glyphs and memos.
    kType.flags = FT_LOAD_NO_BITMAP;
    FitMemo_t* pkMemo = MemoOf(kType);
    if (SourceOf(kType, pkMemo, uiGlyph) == GS_SMALL_BITMAP)
    {
        FTC_SBit pkSBit = nullptr;
        if (FTC_SBitCache_Lookup(ms_kFTGlyphBitmapCache, &kType, uiGlyph, &pkSBit, nullptr) != 0 || pkSBit == nullptr)
            return;
        if (!IsTooLargeMark(pkSBit))
        {
            kMetrics.vWidth = static_cast<uB_Value>(pkSBit->width);
            kMetrics.vHeight = static_cast<uB_Value>(pkSBit->height);
            return;
        }
        // The glyph is marked as an outline so the small-bitmap cache is not asked again, and its
        // size is taken from the outline below.
        if (pkMemo != nullptr)
            pkMemo->Remember(uiGlyph, GS_OUTLINE);
    }
    FT_Error iError = 0;
    const FT_Glyph pkGlyph = OutlineGlyph(kType, uiGlyph, iError);
    uB_UInt uiWidth = 0;
    uB_UInt uiHeight = 0;
    if (pkGlyph == nullptr || !LargeGlyphSize(pkGlyph, uiWidth, uiHeight))
        return;
    kMetrics.vWidth = static_cast<uB_Value>(uiWidth);
    kMetrics.vHeight = static_cast<uB_Value>(uiHeight);
}

void CFntWrapFreeType::Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText)
{
    uB_Value vWidth = 0.0f;
    uB_Value vHeight = 0.0f;
    uB_UInt uiNumChars = 0;
    // There is no width limit, so every character is drawn unless one fails to load.
    RenderTextInternal(pkText, RENDER_TEXT, vX, vY, vWidth, vHeight, cvNoMaxWidth, uiNumChars);
}

void CFntWrapFreeType::RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight)
{
    uB_UInt uiNumChars = 0;
    // Runs the same walk as drawing, only without drawing, so a measured width matches a drawn
    // one.
    RenderTextInternal(pkText, GET_REQUIRED_SPACE, 0.0f, 0.0f, vWidth, vHeight, cvNoMaxWidth, uiNumChars);
}

void CFntWrapFreeType::RenderGlyphToScreen(const uB_Value& vX, const uB_Value& vY, CGUIImageData& kImage)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Nothing is drawn without a graphics wrapper.
    if (rkManager.HasGfxWrap())
        rkManager.GetGfxWrap().BlitImgExtImpl(kImage, vX, vY);
}

void CFntWrapFreeType::DrawLargeGlyph(FT_Glyph pkGlyph, const uB_Value& vX, const uB_Value& vY, uB_Value vPenX,
                                      CGUIImageData& kImage, uB_Bool bFakeBold)
{
    uB_UInt uiWidth = 0;
    uB_UInt uiHeight = 0;
    // Checked before rendering, so no oversized bitmap is ever made.
    if (!LargeGlyphSize(pkGlyph, uiWidth, uiHeight))
    {
        GUI_LOG_DEBUG(uB_String("CFntWrapFreeType::RenderText: Glyph too large to draw.\n"));
        return;
    }
    // The cache's glyph stays the cache's: a copy is rendered, drawn and freed.
    FT_Glyph pkRendered = pkGlyph;
    if (pkGlyph->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        pkRendered = nullptr;
        if (FT_Glyph_Copy(pkGlyph, &pkRendered) != 0)
            return;
        // With destroy set, FT_Glyph_To_Bitmap replaces the copy with its bitmap. On failure,
        // whatever the pointer then holds is freed.
        if (FT_Glyph_To_Bitmap(&pkRendered, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0 ||
            pkRendered->format != FT_GLYPH_FORMAT_BITMAP)
        {
            FT_Done_Glyph(pkRendered);
            return;
        }
    }
    const FT_BitmapGlyph pkBitmap = reinterpret_cast<FT_BitmapGlyph>(pkRendered);
    // The rendered size is checked again: it is what the memory below is sized by.
    if (pkBitmap->bitmap.width <= uiWidth && pkBitmap->bitmap.rows <= uiHeight && pkBitmap->bitmap.buffer != nullptr)
    {
        const GlyphBitmap_t kBitmap = {pkBitmap->bitmap.buffer,
                                       pkBitmap->bitmap.width,
                                       pkBitmap->bitmap.rows,
                                       static_cast<uB_Int>(pkBitmap->bitmap.pitch),
                                       static_cast<uB_Int>(pkBitmap->bitmap.pixel_mode),
                                       static_cast<uB_Int>(pkBitmap->left),
                                       static_cast<uB_Int>(pkBitmap->top)};
        DrawGlyph(kBitmap, vX, vY, vPenX, kImage, bFakeBold);
    }
    // A bitmap glyph is drawn from the cache's own glyph and is not freed.
    if (pkRendered != pkGlyph)
        FT_Done_Glyph(pkRendered);
}

void CFntWrapFreeType::DrawGlyph(const GlyphBitmap_t& kBitmap, const uB_Value& vX, const uB_Value& vY,
                                 uB_Value vPenX, CGUIImageData& kImage, uB_Bool bFakeBold)
{
    const uB_UInt uiW = kBitmap.uiWidth;
    const uB_UInt uiH = kBitmap.uiHeight;
    uB_Int iPitch = kBitmap.iPitch;
    const uB_UByte* pubSrc = kBitmap.pubBuffer;
    if (kBitmap.iPixelMode == FT_PIXEL_MODE_MONO)
    {
        // A bitmap font's glyph: each bit (most significant first) becomes full or no coverage.
        if (iPitch < static_cast<uB_Int>((uiW + 7) / 8))
            return;
        // Expanded into working memory at one byte per pixel; the pitch then equals the width.
        uB_UByte* pubGray = static_cast<uB_UByte*>(GetWorkingMemory(uiW * uiH));
        if (pubGray == nullptr)
            return;
        for (uB_UInt j = 0; j < uiH; ++j)
            for (uB_UInt k = 0; k < uiW; ++k)
                pubGray[j * uiW + k] = (pubSrc[j * iPitch + (k >> 3)] & (0x80u >> (k & 7))) != 0 ? 255 : 0;
        pubSrc = pubGray;
        iPitch = static_cast<uB_Int>(uiW);
    }
    // Only 8-bit coverage rows that hold a whole row each can be handed on.
    else if (kBitmap.iPixelMode != FT_PIXEL_MODE_GRAY || iPitch < static_cast<uB_Int>(uiW))
    {
        return;
    }
    // Records whether working memory already holds the expanded glyph, so that it is released on
    // every exit below.
    const uB_Bool bExpanded = pubSrc != kBitmap.pubBuffer;
    const uB_Value vLeft = static_cast<uB_Value>(kBitmap.iLeft);
    // The rows from the text's top down to the glyph's top: ascender 15 and glyph top 12 put the
    // glyph 3 rows down.
    const uB_Value vDY = static_cast<uB_Value>(ms_iAscender - kBitmap.iTop);
    const uB_Value vW = static_cast<uB_Value>(uiW);
    const uB_Value vH = static_cast<uB_Value>(uiH);
    const CGUICommonEnums::Rotation_t eRotation = m_eRotation;

    uB_UByte* pubTurned = nullptr;
    // Turned (or padded) glyphs are written into the working memory, w x h bytes.
    if (eRotation != CGUICommonEnums::RO_0 || iPitch != static_cast<uB_Int>(uiW))
    {
        pubTurned = static_cast<uB_UByte*>(GetWorkingMemory(uiW * uiH));
        // Without working memory the glyph cannot be turned: it is left out, the pen moves on.
        if (pubTurned == nullptr)
        {
            if (bExpanded)
                ReleaseWorkingMemory();
            return;
        }
    }

    uB_Value vGlyphX = 0.0f;
    uB_Value vGlyphY = 0.0f;
    uB_UInt uiImgW = uiW;
    uB_UInt uiImgH = uiH;
    switch (eRotation)
    {
    case CGUICommonEnums::RO_90:
        // Source row j becomes column uiH - 1 - j, so the image is uiH wide and uiW tall, and the
        // pen runs down the y axis.
        vGlyphX = vX - vDY - vH;
        vGlyphY = vY + vPenX;
        uiImgW = uiH;
        uiImgH = uiW;
        for (uB_UInt j = 0; j < uiH; ++j)
            for (uB_UInt k = 0; k < uiW; ++k)
                pubTurned[k * uiH + (uiH - 1 - j)] = pubSrc[j * iPitch + k];
        break;
    case CGUICommonEnums::RO_180:
        // Rows and columns are both reversed, and the pen runs to the left of vX.
        vGlyphX = vX - vPenX - (vW + vLeft);
        vGlyphY = vY - vH - vDY;
        for (uB_UInt j = 0; j < uiH; ++j)
            for (uB_UInt k = 0; k < uiW; ++k)
                pubTurned[(uiH - 1 - j) * uiW + (uiW - 1 - k)] = pubSrc[j * iPitch + k];
        break;
    case CGUICommonEnums::RO_270:
        // Source row j becomes column j, read from the bottom up, and the pen runs upwards from
        // vY.
        vGlyphX = vX + vDY;
        vGlyphY = vY - vPenX - vW;
        uiImgW = uiH;
        uiImgH = uiW;
        for (uB_UInt j = 0; j < uiH; ++j)
            for (uB_UInt k = 0; k < uiW; ++k)
                pubTurned[(uiW - 1 - k) * uiH + j] = pubSrc[j * iPitch + k];
        break;
    default:
        // Unrotated: a copy is made only to drop the row padding.
        vGlyphX = vX + vPenX + vLeft;
        vGlyphY = vY + vDY;
        if (pubTurned != nullptr)
            for (uB_UInt j = 0; j < uiH; ++j)
                for (uB_UInt k = 0; k < uiW; ++k)
                    pubTurned[j * uiW + k] = pubSrc[j * iPitch + k];
        break;
    }

    // The glyph stays the cache's (or the working memory's): the image data only points to it.
    kImage.SetData(pubTurned != nullptr ? pubTurned : const_cast<uB_UByte*>(pubSrc));
    kImage.SetWidth(uiImgW);
    kImage.SetHeight(uiImgH);
    // Fake bold draws the glyph a second time, one pixel to the right.
    if (bFakeBold)
        RenderGlyphToScreen(vGlyphX + 1.0f, vGlyphY, kImage);
    RenderGlyphToScreen(vGlyphX, vGlyphY, kImage);
    // Cleared so the image never points to memory released below or owned by a cache.
    kImage.SetData(nullptr);
    if (pubTurned != nullptr || bExpanded)
        ReleaseWorkingMemory();
}

void CFntWrapFreeType::RenderTextInternal(const uB_String* pkText, const TextOperation_t& eOperation,
                                          const uB_Value& vX, const uB_Value& vY, uB_Value& vWidth, uB_Value& vHeight,
                                          uB_Value vMaxWidth, uB_UInt& uiNumChars)
{
    vWidth = 0.0f;
    vHeight = 0.0f;
    uiNumChars = 0;
    // On a null or empty text, with no current font, or without caches, width, height and count
    // stay zero.
    if (pkText == nullptr || pkText->IsEmpty() || m_eCurFont == DUMMY_FONT ||
        ms_kCurFTFontAttributes.face_id == nullptr || !ms_bCurFontLoaded || ms_kCurFTFont == nullptr ||
        ms_kCurFTFont->face == nullptr || m_pkFTMapChache == nullptr || ms_kFTGlyphBitmapCache == nullptr)
        return;

    const uB_UTF16* pusUnits = nullptr;
    uB_UTF16* pusConverted = nullptr;
    if (pkText->GetFormat() == eUTF16)
    {
        pusUnits = pkText->GetInternalUTF16();
    }
    else
    {
        pusConverted = pkText->ToUTF16_Alloc();
        pusUnits = pusConverted;
        // The post-increment makes the first conversion log and then each thousandth one.
        if (ms_uiConversionCount++ % 1000u == 0)
            GUI_LOG_DEBUG(uB_String("CFntWrapFreeType::RenderText: Converting uB_String to UTF16 for FreeType. "
                                    "Define UB_STRING_FORMAT_UTF16 to avoid conversion. \n"));
    }
    if (pusUnits == nullptr)
    {
        delete[] pusConverted;
        return;
    }
    const uB_UInt uiLength = pkText->GetLength();

    FT_Face pkFace = ms_kCurFTFont->face;
    // Kerning applies when the face has it and CFreeTypeEnv does not disable it.
    const uB_Bool bKerning = FT_HAS_KERNING(pkFace) && !CFreeTypeEnv::GetDisableKerning();
    const uB_Bool bDraw = eOperation == RENDER_TEXT;
    // Fake bold is used only when drawing, when CFreeTypeEnv enables it and when the current
    // font's style has FNT_BOLD.
    const uB_Bool bFakeBold = bDraw && CFreeTypeEnv::GetFakeBoldAndItalic() &&
                              (Resources().GetFontStyle(m_eCurFont) & FNT_BOLD) != 0;
    // The slot of the current font, where its space advance is kept.
    FreeTypeFontEntry_t* pkEntry = Entry(m_eCurFont);
    const FTC_FaceID pFaceID = ms_kCurFTFontAttributes.face_id;
    const FT_Int iCharmap = static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap);
    FTC_ImageTypeRec kType;
    kType.face_id = pFaceID;
    kType.width = static_cast<FT_UInt>(ms_kCurFTFontAttributes.width);
    kType.height = static_cast<FT_UInt>(ms_kCurFTFontAttributes.height);
    kType.flags = FT_LOAD_NO_BITMAP;
    // One memo for the whole walk: the walk looks up no other face or size.
    FitMemo_t* const pkMemo = MemoOf(kType);
    // The same face and size can return as a new size object, so glyphs kept for the old one are
    // forgotten.
    if (pkMemo != nullptr && pkMemo->pkSize != ms_kCurFTFont)
    {
        pkMemo->ForgetGlyphs();
        pkMemo->pkSize = ms_kCurFTFont;
    }
    CGUIImageData kImage;
    // kImage only points at each glyph's bytes while DrawGlyph blits it.
    kImage.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    kImage.SetImageType(CGUICommonEnums::ALPHA_8);

    uB_Value vPenX = 0.0f;
    FT_UInt uiPrevious = 0;
    uB_Bool bGlyphFailed = false;
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        const uB_UTF16 usChar = pusUnits[i];
        // A character already in the memo skips both the charmap lookup and the bitmap cache.
        const KnownGlyph_t* const pkKnown = pkMemo != nullptr ? pkMemo->Glyph(usChar) : nullptr;
        const FT_UInt uiGlyph =
            pkKnown != nullptr ? pkKnown->uiGlyph : FTC_CMapCache_Lookup(m_pkFTMapChache, pFaceID, iCharmap, usChar);
        // Kerning is applied between the previous counted glyph and this one; glyph 0 on either
        // side gets none.
        if (bKerning && uiPrevious != 0 && uiGlyph != 0)
            vPenX += static_cast<uB_Value>(KerningOf(pkMemo, pkFace, uiPrevious, uiGlyph));

        uB_Int iAdvance = 0;
        // A known space advance for this font is used directly. -1 means none is known yet, and
        // the first space that is measured sets it.
        if (usChar == 0x20 && pkEntry != nullptr && pkEntry->iWhitespaceXAdvance >= 0)
        {
            iAdvance = pkEntry->iWhitespaceXAdvance;
        }
        else if (pkKnown != nullptr)
        {
            iAdvance = pkKnown->iAdvance;
            // Drawn from the memo's own copy of the coverage.
            if (bDraw && !pkKnown->aubCoverage.empty())
            {
                GlyphBitmap_t kBitmap = pkKnown->kBitmap;
                kBitmap.pubBuffer = pkKnown->aubCoverage.data();
                DrawGlyph(kBitmap, vX, vY, vPenX, kImage, bFakeBold);
            }
            if (usChar == 0x20 && pkEntry != nullptr)
                pkEntry->iWhitespaceXAdvance = iAdvance;
        }
        else
        {
            GlyphSource_t eSource = SourceOf(kType, pkMemo, uiGlyph);
            FT_Error iError = 0;
            uB_Bool bLoaded = false;
            if (eSource == GS_SMALL_BITMAP)
            {
                FTC_SBit pkSBit = nullptr;
                iError = FTC_SBitCache_Lookup(ms_kFTGlyphBitmapCache, &kType, uiGlyph, &pkSBit, nullptr);
                // A mark switches the same character to its outline within this pass.
                if (iError == 0 && pkSBit != nullptr && IsTooLargeMark(pkSBit))
                {
                    // Larger than its outline promised: from now on it is rendered from that.
                    if (pkMemo != nullptr)
                        pkMemo->Remember(uiGlyph, GS_OUTLINE);
                    eSource = GS_OUTLINE;
                }
                else if (iError == 0 && pkSBit != nullptr)
                {
                    bLoaded = true;
                    iAdvance = pkSBit->xadvance;
                    if (bDraw && pkSBit->buffer != nullptr && pkSBit->width > 0 && pkSBit->height > 0)
                    {
                        const GlyphBitmap_t kBitmap = {pkSBit->buffer, pkSBit->width, pkSBit->height, pkSBit->pitch,
                                                       pkSBit->format,  pkSBit->left,  pkSBit->top};
                        DrawGlyph(kBitmap, vX, vY, vPenX, kImage, bFakeBold);
                    }
                    if (pkMemo != nullptr)
                        RememberGlyph(*pkMemo, usChar, uiGlyph, pkSBit);
                }
            }
            // Also reached when the small-bitmap cache has just reported the glyph as too large.
            if (eSource == GS_OUTLINE)
            {
                // Measured by its outline; rendered from it only when drawn, and not kept.
                const FT_Glyph pkGlyph = OutlineGlyph(kType, uiGlyph, iError);
                if (pkGlyph != nullptr)
                {
                    bLoaded = true;
                    // The advance goes from 16.16 to 26.6 by dividing by 1024, then is rounded to
                    // pixels.
                    iAdvance = static_cast<uB_Int>(RoundPixels(pkGlyph->advance.x / 1024));
                    if (bDraw)
                        DrawLargeGlyph(pkGlyph, vX, vY, vPenX, kImage, bFakeBold);
                }
            }
            // A glyph that fails ends the walk, and width and height stay zero even if earlier
            // characters were drawn.
            if (!bLoaded)
            {
                GUI_LOG_DEBUG(uB_String("CFntWrapFreeType::RenderText: Error while getting image! Error code #") +
                              uB_String(static_cast<uB_Int>(iError)) + ".\n");
                bGlyphFailed = true;
                break;
            }
            if (usChar == 0x20 && pkEntry != nullptr)
                pkEntry->iWhitespaceXAdvance = iAdvance;
        }

        // The advance that passes vMaxWidth ends the walk. That character stays uncounted, though
        // its advance remains in the pen position and so in vWidth.
        vPenX += static_cast<uB_Value>(iAdvance);
        if (vPenX > vMaxWidth)
            break;
        ++uiNumChars;
        // Spacing follows every counted character, the last included: advances 8 and 8 with
        // spacing 1 give a width of 18.
        vPenX += m_vSpacing;
        uiPrevious = uiGlyph;
    }
    delete[] pusConverted;
    if (bGlyphFailed)
        return;
    // The height is the font's line height from ascender to descender, whatever characters the
    // text holds.
    vHeight = static_cast<uB_Value>(ms_iAscender - ms_iDescender);
    vWidth = vPenX;
}
