// CGUIResourceManager: the resource tables, request counting, registration, queries, release and dynamic IDs.
#include "GUIResourceManager.h"

#include "GUIBackgroundImageLoader.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIGeneralResourceManager.h"
#include "GUIObject.h"
#include "GUIImageCache.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "SndWrap.h"
#include "uB_File.h"

#include <new>

namespace
{
// Short alias so the entry types can be named in the helpers below without the class prefix.
typedef CGUIResourceManager R;

// Framework members below each kind's dummy: the index of an ID is the ID plus this number.
const uB_UInt cuiFrameworkImages = static_cast<uB_UInt>(-(IMG_START_TAG + 1));
// Fonts use the same rule as images: for a hypothetical FNT_START_TAG of -5 the count is 4, so ID
// -4 maps to index 0 and the dummy ID 0 maps to index 4.
const uB_UInt cuiFrameworkFonts = static_cast<uB_UInt>(-(FNT_START_TAG + 1));
// Sounds use the same offset rule, so every kind's dummy ID 0 sits at the index equal to its
// framework count.
const uB_UInt cuiFrameworkSounds = static_cast<uB_UInt>(-(SND_START_TAG + 1));
// General resources use the same offset rule. Colours have no such constant: their IDs index the
// colour table directly.
const uB_UInt cuiFrameworkGeneral = static_cast<uB_UInt>(-(RES_START_TAG + 1));

// What differs between the kinds in numbers and messages, indexed by R's kind.
struct KindInfo_t
{
    // Added to an ID to get its table index, so the negative framework IDs land on indices 0 and
    // up.
    uB_UInt uiFramework;
    // FindDynamic starts its scan at this index, and IsDynamic and Free compare against it.
    uB_UInt uiStatic;  // the table size constant: dynamic indices lie at or above it
    // The request method's name, written after "CGUIResourceManager::" in the request log lines.
    const char* pcRequest;
    // The free method's name, used the same way in the free's invalid-ID error.
    const char* pcFree;
    const char* pcQueryName;   // in the out-of-range errors of the queries
    const char* pcFreeName;    // in the invalid-ID error of the free
    // True only for images and fonts, whose invalid-ID error includes the number; sounds and
    // general resources log without it.
    uB_Bool bRequestNumber;    // whether the invalid-ID error of the request names the ID
    const char* pcDynamic;     // the dynamic registration and its kind's words
    const char* pcDynamicName;
};

// Rows are read as ckaKinds[eKind], so their order must follow the kind enumeration used by
// DeInitTable, Request, Free and the dynamic helpers.
const KindInfo_t ckaKinds[] = {
    {cuiFrameworkImages, cuiNOFImageResources, "RequestImageResource", "FreeImageResource", "image", "image", true,
     "RegisterDynamicImage", "image"},
    {cuiFrameworkFonts, cuiNOFFontResources, "RequestFontResource", "FreeFontResource", "font", "font", true,
     "RegisterDynamicFont", "font"},
    {cuiFrameworkSounds, cuiNOFSoundResources, "RequestSoundResource", "FreeSoundResource", "sound", "sound", false,
     "RegisterDynamicSound", "sound"},
    {cuiFrameworkGeneral, cuiNOFGeneralResources, "RequestGeneralResource", "FreeGeneralResource", "resource",
     "general resource", false, "RegisterDynamicGeneralResource", "general resource"},
};

// Turns an ID or count into text for the log messages.
uB_String Num(uB_Int iValue)
{
    return uB_String(iValue);
}

// The path member of each entry kind.
uB_String*& PathOf(R::ImageEntry_t& rk) { return rk.pkPath; }
// A font keeps its font name where the other kinds keep their file path, so the generic code
// treats the name as the path.
uB_String*& PathOf(R::FontEntry_t& rk) { return rk.pkFontName; }
uB_String*& PathOf(R::SoundEntry_t& rk) { return rk.pkPath; }
uB_String*& PathOf(R::GeneralResourceEntry_t& rk) { return rk.pkResourceFilePath; }
// The const form casts constness away only to reuse the overloads above; it returns the stored
// pointer and changes nothing.
template <class E>
const uB_String* PathOf(const E& rk)
{
    return PathOf(const_cast<E&>(rk));
}

// A null pointer and an empty string both count as "no file", so a slot whose path was set to ""
// loads nothing.
uB_Bool HasPath(const uB_String* pk)
{
    return pk != nullptr && !pk->IsEmpty();
}

// Text for log lines only: a missing path prints as NULL, while an empty path prints as empty
// quotes.
uB_String PathText(const uB_String* pk)
{
    return pk != nullptr ? *pk : uB_String("NULL");
}

// The shared form frees the owned path string of images, sounds and general resources.
template <class E>
void DropPath(E& rk)
{
    // Followed by the null assignment, so later deletes, HasPath and the queries all see "no path"
    // instead of a dangling pointer.
    delete PathOf(rk);
    PathOf(rk) = nullptr;
}
// The font form also resets size and style, so a reused slot does not carry the old font's
// settings into the writer or a later registration.
void DropPath(R::FontEntry_t& rk)
{
    delete rk.pkFontName;
    rk.pkFontName = nullptr;
    rk.uiFontSize = 0;
    rk.eFontStyle = CFntWrap::FNT_NORMAL;
}

// Switching keep off also makes an image entry non-permanent.
template <class E>
void DropKeptPath(E& rk)
{
    DropPath(rk);
}
// A dynamic image whose path is dropped by KeepDynamicImages(false) also loses its permanent flag;
// other kinds keep theirs.
void DropKeptPath(R::ImageEntry_t& rk)
{
    DropPath(rk);
    rk.bPermanent = false;
}

// Fresh entries: fonts are permanent, so that freeing an unregistered font unloads nothing.
template <class E>
void MakeFresh(E& rk)
{
    DropPath(rk);
    rk.iRequestCount = 0;
    rk.bPermanent = false;
}
void MakeFresh(R::FontEntry_t& rk)
{
    DropPath(rk);
    rk.iRequestCount = 0;
    rk.bPermanent = true;
}

// Gives the entry its own copy of kPath, replacing any earlier path.
template <class E>
void SetPath(E& rk, const uB_String& kPath)
{
    // The copy is made before the old string is deleted, so kPath may refer to the entry's own
    // path; if the allocation throws, the entry keeps its old path.
    uB_String* pkNew = new uB_String(kPath);
    delete PathOf(rk);
    PathOf(rk) = pkNew;
}

// Entries other than fonts match on their path alone.
template <class E>
uB_Bool SameFont(const E&, uB_UInt, CFntWrap::GUIFont_t)
{
    return true;
}
// A font also needs the same size and style, so one file registered at sizes 12 and 16 gets two
// dynamic IDs.
uB_Bool SameFont(const R::FontEntry_t& rk, uB_UInt uiSize, CFntWrap::GUIFont_t eStyle)
{
    return rk.uiFontSize == uiSize && rk.eFontStyle == eStyle;
}

// Shorthand for the component manager singleton that owns the wrappers and this manager.
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

// Font calls go through the graphics wrapper, so fonts need both a graphics wrapper and a font
// wrapper to be present.
uB_Bool HasFontWrappers()
{
    return Manager().HasGfxWrap() && Manager().HasFntWrap();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------------------------

CGUIResourceManager::CGUIResourceManager()
    : m_pkBackgroundLoader(nullptr),
      m_bPreLoadPermanentData(false),
      m_bKeepDynamicImages(false),
      m_bOverwriteDynamicImages(false),
      m_bDynamicImagesMustExist(false),
      m_bKeepDynamicSounds(false),
      m_bOverwriteDynamicSounds(false),
      m_bDynamicSoundsMustExist(false),
      m_bKeepDynamicFonts(false),
      m_bOverwriteDynamicFonts(false),
      m_bDynamicFontsMustExist(false),
      m_bKeepDynamicGeneralResources(false),
      m_bOverwriteDynamicGeneralResources(false),
      m_bDynamicGeneralResourcesMustExist(false),
      m_bPredictResourceFileExtension(false),
      m_bAddResourceFilePrefix(false)
{
    // Init sizes the four entry tables and the colour table to their static constants. It throws
    // CGUIException if the allocation fails, and that exception leaves the constructor.
    Init();
}

CGUIResourceManager::~CGUIResourceManager()
{
    // A destructor must not throw, and DeInit calls wrappers and the general resource manager, any
    // of which may report an error.
    try
    {
        DeInit();
    }
    catch (...)
    {
        // Shut-down goes on whatever a wrapper reports.
    }
}

// Creates the manager only once: a second call keeps the instance that is already registered.
void CGUIResourceManager::CreateInstance()
{
    CGUIComponentManager& rkManager = Manager();
    if (!rkManager.HasResourceManager())
        rkManager.SetResourceManager(new CGUIResourceManager());
}

// The component manager owns the instance, so deletion goes through it. Its destructor then runs
// DeInit.
void CGUIResourceManager::DeleteInstance()
{
    Manager().DeleteResourceManager();
}

// Empties a table and gives it uiQuantity fresh entries. Calling it with 0 just frees everything.
template <class E>
void CGUIResourceManager::ResetTable(uB_TArray<E>& rkTable, uB_UInt uiQuantity)
{
    // Entries own their path strings through raw pointers, so each one is freed before the table
    // shrinks.
    for (uB_UInt i = 0; i < rkTable.GetQuantity(); ++i)
        DropPath(rkTable[i]);
    rkTable.SetQuantity(0, false);
    // Going through zero, with MakeFresh applied to every entry afterwards, leaves no old count,
    // path or flag, whatever the resize itself keeps.
    rkTable.SetQuantity(uiQuantity, false);
    for (uB_UInt i = 0; i < rkTable.GetQuantity(); ++i)
        MakeFresh(rkTable[i]);
}

// Brings every switch back to off and every table back to its static size. It is run by the
// constructor before any registration.
void CGUIResourceManager::Init()
{
    m_bPreLoadPermanentData = false;
    m_kImagesFilename = uB_String();
    m_kSoundsFilename = uB_String();
    m_kFontsFilename = uB_String();
    m_kGeneralResourcesFilename = uB_String();
    m_bKeepDynamicImages = m_bOverwriteDynamicImages = m_bDynamicImagesMustExist = false;
    m_bKeepDynamicSounds = m_bOverwriteDynamicSounds = m_bDynamicSoundsMustExist = false;
    m_bKeepDynamicFonts = m_bOverwriteDynamicFonts = m_bDynamicFontsMustExist = false;
    m_bKeepDynamicGeneralResources = m_bOverwriteDynamicGeneralResources = m_bDynamicGeneralResourcesMustExist = false;
    m_bPredictResourceFileExtension = false;
    m_bAddResourceFilePrefix = false;
    try
    {
        // The order only matters for which table is already reset if an allocation fails part-way.
        ResetTable(m_kaImageTable, cuiNOFImageResources);
        ResetTable(m_kaFontTable, cuiNOFFontResources);
        ResetTable(m_kaSoundTable, cuiNOFSoundResources);
        ResetTable(m_kaGeneralResTable, cuiNOFGeneralResources);
        // Colours are plain values with no owned strings, so a plain resize is enough.
        m_kaColorTable.SetQuantity(0, false);
        m_kaColorTable.SetQuantity(cuiNOFColorResources, false);
    }
    catch (const std::bad_alloc&)
    {
        // Only an allocation failure is turned into this log line and a CGUIException; other
        // exceptions pass through unchanged.
        GUI_LOG_ERROR(
            uB_String("CGUIResourceManager: Could not initialize image, sound, font and general resource entry buffers.\n"));
        throw CGUIException();
    }
}

// Unloads whatever a table may still hold, logs every entry that was requested and never freed,
// then resets each entry.
template <class E>
void CGUIResourceManager::DeInitTable(uB_TArray<E>& rkTable, Kind_t eKind)
{
    const KindInfo_t& rkKind = ckaKinds[eKind];
    // By index, re-read after every wrapper call.
    for (uB_UInt i = 0; i < rkTable.GetQuantity(); ++i)
    {
        // For example, with a framework count of 3, index 0 gives ID -3 and index 3 gives the
        // dummy ID 0.
        const uB_Int iID = static_cast<uB_Int>(i - rkKind.uiFramework);
        // Only these can still hold loaded content. Registration loads just for a request or a
        // permanent preload, and the last free of a non-permanent entry unloads it.
        if (rkTable[i].bPermanent || rkTable[i].iRequestCount != 0)
            Unload(eKind, iID);
        // The unload may reach observers that shrink the table. If index i is gone, the rest of
        // the table is gone too.
        if (i >= rkTable.GetQuantity())
            break;
        // The reference is taken only after the unload, since a resize during it may move the
        // entries.
        E& rkEntry = rkTable[i];
        // A non-zero count means more requests than frees. This is reported at debug level only
        // and the entry is reset anyway.
        if (rkEntry.iRequestCount != 0)
        {
            const uB_String kHead = uB_String("CGUIResourceManager::DeInit: ");
            const uB_String kPath = PathText(PathOf(rkEntry));
            const uB_String kTail = uB_String(" is not 0. Forgot to free the resource?\n");
            switch (eKind)
            {
            case KIND_IMAGE:
                GUI_LOG_DEBUG(kHead + "RequestCount for non-permanent image with ID " + Num(iID) + " (path = '" +
                              kPath + "')" + " should be 0 but is " + Num(rkEntry.iRequestCount) +
                              ". Forgot to free the resource?\n");
                break;
            case KIND_FONT:
                GUI_LOG_DEBUG(kHead + "RequestCount for non-permanent font with ID " + Num(iID) + " ('" + kPath + "')" +
                              kTail);
                break;
            case KIND_SOUND:
                GUI_LOG_DEBUG(kHead + "RequestCount for non-permanent sound with ID " + Num(iID) + " (path = '" +
                              kPath + "')" + kTail);
                break;
            case KIND_GENERAL:
                GUI_LOG_DEBUG(kHead + "Request count for non-permanent general resource with ID " + Num(iID) +
                              " (path = '" + kPath + "')" + kTail);
                break;
            }
        }
        // Frees the path and zeroes the count. Font entries become permanent again, as MakeFresh
        // always sets them.
        MakeFresh(rkEntry);
    }
}

// The order matters: loader first, then the four kinds' content, then the general resource
// manager, and only then the emptied tables.
void CGUIResourceManager::DeInit()
{
    // The worker ends first: nothing loads while the tables are emptied.
    delete m_pkBackgroundLoader;
    m_pkBackgroundLoader = nullptr;
    // These IDs would otherwise be unloaded again by a later PrefetchNow.
    m_aeReleasedPreloadedImages.RemoveAll();
    DeInitTable(m_kaImageTable, KIND_IMAGE);
    DeInitTable(m_kaFontTable, KIND_FONT);
    DeInitTable(m_kaSoundTable, KIND_SOUND);
    DeInitTable(m_kaGeneralResTable, KIND_GENERAL);
    // Deleted only after the general table's unloads above, which still call into it.
    CGUIGeneralResourceManager::DeleteInstance();
    // Emptied down to zero entries, so IsValid and the queries refuse every ID until Init runs
    // again.
    ResetTable(m_kaImageTable, 0);
    ResetTable(m_kaFontTable, 0);
    ResetTable(m_kaSoundTable, 0);
    ResetTable(m_kaGeneralResTable, 0);
    m_kaColorTable.SetQuantity(0, false);
}

// ---------------------------------------------------------------------------------------------
// Wrappers
// ---------------------------------------------------------------------------------------------

uB_UInt CGUIResourceManager::Slots(Kind_t eKind) const
{
    // The wrapper's slot count bounds every valid ID. A missing wrapper gives 0, so IsValid then
    // refuses all IDs of that kind.
    CGUIComponentManager& rkManager = Manager();
    switch (eKind)
    {
    case KIND_IMAGE:
        return rkManager.HasGfxWrap() ? rkManager.GetGfxWrap().GetNOFImages() : 0u;
    case KIND_FONT:
        return HasFontWrappers() ? rkManager.GetGfxWrap().GetNOFFonts() : 0u;
    case KIND_SOUND:
        return rkManager.HasSndWrap() ? rkManager.GetSndWrap().GetNOFSounds() : 0u;
    case KIND_GENERAL:
        // A service made on first use, not a wrapper that the platform registers.
        return rkManager.GetGeneralResourceManager().GetNOFResources();
    }
    return 0u;
}

template <class E>
uB_Bool CGUIResourceManager::IsValid(const uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID, uB_UInt& ruiIndex) const
{
    // Unsigned: an ID below the framework's lowest member lands far above every table. The
    // table is tested first, so that an emptied registry asks no wrapper.
    ruiIndex = static_cast<uB_UInt>(iID) + ckaKinds[eKind].uiFramework;
    // An ID is valid only if both the table and the wrapper have its index. With a framework count
    // of 3, ID -2 gives index 1, while ID -5 wraps to near the top of the unsigned range and is
    // refused.
    return ruiIndex < rkTable.GetQuantity() && ruiIndex < Slots(eKind);
}

// Unloads one ID's content from the wrapper or manager of its kind. It does nothing when that
// wrapper is missing.
void CGUIResourceManager::Unload(Kind_t eKind, uB_Int iID)
{
    CGUIComponentManager& rkManager = Manager();
    // Used only by the sound and general-resource bounds checks. Images and fonts pass the ID on
    // without one.
    const uB_UInt uiIndex = static_cast<uB_UInt>(iID) + ckaKinds[eKind].uiFramework;
    switch (eKind)
    {
    case KIND_IMAGE:
        if (rkManager.HasGfxWrap())
            rkManager.GetGfxWrap().UnloadImgLocked(static_cast<ImageResource_t>(iID));
        break;
    case KIND_FONT:
        if (HasFontWrappers())
            rkManager.GetGfxWrap().UnloadFont(static_cast<FontResource_t>(iID));
        break;
    case KIND_SOUND:
        // The slot is checked against the sound wrapper's own count, because DeInitTable walks the
        // whole table, which may be longer.
        if (rkManager.HasSndWrap() && uiIndex < rkManager.GetSndWrap().GetNOFSounds())
            rkManager.GetSndWrap().UnloadSnd(static_cast<SoundResource_t>(iID));
        break;
    case KIND_GENERAL:
        // Without a manager no content is held.
        if (rkManager.HasGeneralResourceManager() &&
            uiIndex < rkManager.GetGeneralResourceManager().GetNOFResources())
            rkManager.GetGeneralResourceManager().UnloadResource(static_cast<GeneralResource_t>(iID));
        break;
    }
}

// Loads the file registered for an ID. Exceptions from the image, font and sound paths reach the
// caller of Request or the registration.
void CGUIResourceManager::LoadRegistered(Kind_t eKind, uB_Int iID, const uB_String& kPath)
{
    CGUIComponentManager& rkManager = Manager();
    switch (eKind)
    {
    case KIND_IMAGE:
        // With an image cache the cache does the load and its bookkeeping; without one the
        // graphics wrapper loads the file directly.
        if (CGUIImageCache* pkCache = CGUIImageCache::GetInstance())
            pkCache->LoadImg(kPath, static_cast<ImageResource_t>(iID));
        else
            rkManager.GetGfxWrap().LoadImg(kPath, static_cast<ImageResource_t>(iID));
        break;
    case KIND_FONT:
        // The font wrapper is given only the ID, not kPath.
        rkManager.GetGfxWrap().LoadFont(static_cast<FontResource_t>(iID));
        break;
    case KIND_SOUND:
        rkManager.GetSndWrap().LoadSnd(kPath, static_cast<SoundResource_t>(iID), 0);
        break;
    case KIND_GENERAL:
        // Only general resources swallow a load failure; the other kinds let wrapper exceptions
        // through.
        try
        {
            rkManager.GetGeneralResourceManager().LoadResource(kPath, static_cast<GeneralResource_t>(iID));
        }
        catch (const CGUIException&)
        {
            // Logged by the manager; the request counts all the same.
        }
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Requests
// ---------------------------------------------------------------------------------------------

void CGUIResourceManager::LoadOnFirstRequest(Kind_t eKind, uB_Int iID, uB_UInt uiIndex)
{
    // Stays empty for fonts, which load by ID and have no missing-path check.
    uB_String kPath;
    uB_Bool bPermanent = false;
    switch (eKind)
    {
    case KIND_IMAGE:
        // A null path and an empty one both become an empty kPath, which is handled as "no file"
        // below.
        kPath = HasPath(m_kaImageTable[uiIndex].pkPath) ? *m_kaImageTable[uiIndex].pkPath : uB_String();
        bPermanent = m_kaImageTable[uiIndex].bPermanent;
        break;
    case KIND_FONT:
        bPermanent = m_kaFontTable[uiIndex].bPermanent;
        break;
    case KIND_SOUND:
        kPath = HasPath(m_kaSoundTable[uiIndex].pkPath) ? *m_kaSoundTable[uiIndex].pkPath : uB_String();
        bPermanent = m_kaSoundTable[uiIndex].bPermanent;
        break;
    case KIND_GENERAL:
        kPath = HasPath(m_kaGeneralResTable[uiIndex].pkResourceFilePath) ? *m_kaGeneralResTable[uiIndex].pkResourceFilePath
                                                                         : uB_String();
        bPermanent = m_kaGeneralResTable[uiIndex].bPermanent;
        break;
    }
    // A permanent entry was loaded when it was registered while preloading was on.
    const uB_Bool bPreloaded = bPermanent && m_bPreLoadPermanentData;
    // A font loads on its first request unless it was preloaded at registration. Fonts never log a
    // missing name.
    if (eKind == KIND_FONT)
    {
        if (!bPreloaded)
            LoadRegistered(eKind, iID, kPath);
        return;
    }
    if (!kPath.IsEmpty())
    {
        // The cache holds a preloaded image in its free list: the request moves it to the used list.
        if (bPreloaded && (eKind != KIND_IMAGE || CGUIImageCache::GetInstance() == nullptr))
            return;
        // For sounds and general resources the slot is emptied before loading. Images go straight
        // to LoadRegistered.
        if (eKind != KIND_IMAGE)
            Unload(eKind, iID);
        LoadRegistered(eKind, iID, kPath);
        return;
    }
    // Dynamic entries may be requested before their path is set.
    if (uiIndex >= ckaKinds[eKind].uiStatic || (bPreloaded && eKind != KIND_IMAGE))
        return;
    // Produces, for example, "CGUIResourceManager::RequestSoundResource".
    const uB_String kHead = uB_String("CGUIResourceManager::") + ckaKinds[eKind].pcRequest;
    switch (eKind)
    {
    case KIND_IMAGE:
        GUI_LOG_ERROR(kHead + ": No path is set for image ID " + Num(iID) + ".\n" + kHead + ": Could not load image.\n");
        break;
    case KIND_SOUND:
        GUI_LOG_ERROR(kHead + ": No path is set for sound ID " + Num(iID) + ". Could not load sound.\n");
        break;
    // Fonts have returned above, so this branch serves general resources only.
    default:
        GUI_LOG_ERROR(kHead + ": No path is set for resource ID " + Num(iID) + ". Could not load resource.\n");
        break;
    }
}

// The shared body of the four Request methods: it counts holders and loads on the count's step
// from 0 to 1.
template <class E>
void CGUIResourceManager::Request(uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID)
{
    // ID 0 is each kind's dummy. Requests for it are ignored without a log line.
    if (iID == 0)
        return;
    uB_UInt uiIndex = 0;
    const KindInfo_t& rkKind = ckaKinds[eKind];
    // An invalid ID is logged and not counted, so a later free of it is logged as invalid too.
    if (!IsValid(rkTable, eKind, iID, uiIndex))
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceManager::") + rkKind.pcRequest + ": Invalid " + rkKind.pcQueryName +
                      " ID" + (rkKind.bRequestNumber ? uB_String(" ") + Num(iID) : uB_String()) + ".\n");
        return;
    }
    // The load happens only on the first holder. For example, three requests load once and leave a
    // count of 3. If the load throws, the count is not raised.
    if (rkTable[uiIndex].iRequestCount == 0)
        LoadOnFirstRequest(eKind, iID, uiIndex);
    // Counted also when nothing could be loaded; observers told by the load may have resized
    // the table.
    if (uiIndex < rkTable.GetQuantity())
        ++rkTable[uiIndex].iRequestCount;
}

// The shared body of the four Free methods: it drops one holder and unloads at zero.
template <class E>
void CGUIResourceManager::Free(uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID)
{
    if (iID == 0)
        return;
    uB_UInt uiIndex = 0;
    const KindInfo_t& rkKind = ckaKinds[eKind];
    if (!IsValid(rkTable, eKind, iID, uiIndex))
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceManager::") + rkKind.pcFree + ": Invalid " + rkKind.pcFreeName + " ID " +
                      Num(iID) + ".\n");
        return;
    }
    E& rkEntry = rkTable[uiIndex];
    // The count never goes below 0.
    if (rkEntry.iRequestCount > 0)
        --rkEntry.iRequestCount;
    // A free at count 0 goes on and unloads again.
    if (rkEntry.iRequestCount != 0)
        return;
    // Read before the unload, which may resize the table and leave rkEntry dangling.
    const uB_Bool bPermanent = rkEntry.bPermanent;
    // Images go through UnloadImage, which leaves permanent images loaded (marked free in the
    // cache) and drops dynamic paths itself. The other kinds keep permanent content loaded.
    if (eKind == KIND_IMAGE)
        UnloadImage(static_cast<ImageResource_t>(iID));
    else if (!bPermanent)
        Unload(eKind, iID);
    // A dynamic entry becomes free for reuse; a permanent image loses its path too, other
    // permanent entries keep theirs.
    uB_Bool bKeep = false;
    switch (eKind)
    {
    case KIND_IMAGE:
        bKeep = m_bKeepDynamicImages;
        break;
    case KIND_FONT:
        bKeep = m_bKeepDynamicFonts || bPermanent;
        break;
    case KIND_SOUND:
        bKeep = m_bKeepDynamicSounds || bPermanent;
        break;
    case KIND_GENERAL:
        bKeep = m_bKeepDynamicGeneralResources || bPermanent;
        break;
    }
    // For example, a non-permanent dynamic sound freed from 1 to 0 with keep off loses its path,
    // so FindDynamic can hand its slot out again. The length check guards against a resize during
    // the unload.
    if (uiIndex >= rkKind.uiStatic && !bKeep && uiIndex < rkTable.GetQuantity())
        DropPath(rkTable[uiIndex]);
}

// The public entry points differ only in the table and kind they pass; the enum ID converts to the
// int that the shared code takes.
void CGUIResourceManager::RequestImageResource(const ImageResource_t& eID)
{
    Request(m_kaImageTable, KIND_IMAGE, eID);
}

void CGUIResourceManager::RequestFontResource(const FontResource_t& eID)
{
    Request(m_kaFontTable, KIND_FONT, eID);
}

void CGUIResourceManager::RequestSoundResource(const SoundResource_t& eID)
{
    Request(m_kaSoundTable, KIND_SOUND, eID);
}

void CGUIResourceManager::RequestGeneralResource(const GeneralResource_t& eID)
{
    Request(m_kaGeneralResTable, KIND_GENERAL, eID);
}

// Each free should balance one request. A free at count 0 is not refused: it unloads again.
void CGUIResourceManager::FreeImageResource(const ImageResource_t& eID)
{
    Free(m_kaImageTable, KIND_IMAGE, eID);
}

void CGUIResourceManager::FreeFontResource(const FontResource_t& eID)
{
    Free(m_kaFontTable, KIND_FONT, eID);
}

void CGUIResourceManager::FreeSoundResource(const SoundResource_t& eID)
{
    Free(m_kaSoundTable, KIND_SOUND, eID);
}

void CGUIResourceManager::FreeGeneralResource(const GeneralResource_t& eID)
{
    Free(m_kaGeneralResTable, KIND_GENERAL, eID);
}

// Unloads one image, respecting the permanent flag, and forgets a dynamic image's path unless
// dynamic images are kept.
void CGUIResourceManager::UnloadImage(const ImageResource_t& eID)
{
    // Converted through the signed value first, so negative framework IDs wrap the same way as in
    // IsValid.
    const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eID)) + cuiFrameworkImages;
    // Only the table bound is checked here, not the wrapper's slot count.
    if (uiIndex >= m_kaImageTable.GetQuantity())
        return;
    // A permanent image is never unloaded here. Without a cache this branch does nothing at all.
    if (m_kaImageTable[uiIndex].bPermanent)
    {
        // Stays loaded; the cache may give it up when room is needed.
        if (CGUIImageCache* pkCache = CGUIImageCache::GetInstance())
            pkCache->MarkAsFree(eID);
        return;
    }
    // A non-permanent image is unloaded through the cache when one exists, or else straight from
    // the wrapper.
    UnloadImageSlot(eID);
    if (uiIndex >= cuiNOFImageResources && !m_bKeepDynamicImages)
        DropPath(m_kaImageTable[uiIndex]);
}

// Removes an image from the cache when one exists, or else from the graphics wrapper.
void CGUIResourceManager::UnloadImageSlot(const ImageResource_t& eID)
{
    if (CGUIImageCache* pkCache = CGUIImageCache::GetInstance())
        pkCache->UnloadSpecificImage(eID);
    else
        Unload(KIND_IMAGE, eID);
}

// ---------------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------------

template <class E>
void CGUIResourceManager::RegisterPath(uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID, const uB_String& kPath,
                                       uB_Bool bPermanent)
{
    uB_UInt uiIndex = 0;
    // Unlike a request, an ID of 0 or an invalid ID is ignored here without a log line.
    if (iID == 0 || !IsValid(rkTable, eKind, iID, uiIndex))
        return;
    SetPath(rkTable[uiIndex], kPath);
    // The new path and flag are stored before the unload, so a load triggered below uses the new
    // file.
    rkTable[uiIndex].bPermanent = bPermanent;
    // Any old content is unloaded, even when the path is unchanged, so the file is read again.
    if (eKind == KIND_IMAGE)
        UnloadImageSlot(static_cast<ImageResource_t>(iID));
    else
        Unload(eKind, iID);
    // An empty image path leaves the slot cleared and unloaded. Sounds and general resources
    // continue with the empty path.
    if (eKind == KIND_IMAGE && kPath.IsEmpty())
        return;
    // The count is kept: holders of the old file now hold the new one.
    if (uiIndex >= rkTable.GetQuantity() ||
        !(rkTable[uiIndex].iRequestCount >= 1 || (bPermanent && m_bPreLoadPermanentData)))
        return;
    CGUIImageCache* pkCache = CGUIImageCache::GetInstance();
    // Every kind other than images, and images without a cache, load directly.
    if (eKind != KIND_IMAGE || pkCache == nullptr)
    {
        LoadRegistered(eKind, iID, kPath);
        return;
    }
    // With a cache, even a requested image goes through PreloadImg. A failure turns preloading off
    // for every later registration of every kind.
    if (!pkCache->PreloadImg(kPath, static_cast<ImageResource_t>(iID)))
    {
        m_bPreLoadPermanentData = false;
        GUI_LOG_DEBUG(uB_String("CGUIResourceManager::RegisterImageResource: Cache full, preloading stopped.\n"));
    }
}

void CGUIResourceManager::RegisterImageResource(const uB_String& kPath, const ImageResource_t& eID, uB_Bool bPermanent)
{
    RegisterPath(m_kaImageTable, KIND_IMAGE, eID, kPath, bPermanent);
}

// Registers pixel data that is already in memory instead of a file.
void CGUIResourceManager::RegisterImageResource(void* pkMemory, uB_UInt uiWidth, uB_UInt uiHeight,
                                                uB_UInt uiImageType, const ImageResource_t& eID, uB_Bool bPermanent)
{
    uB_UInt uiIndex = 0;
    // Dummy and invalid IDs are ignored without a log line.
    if (eID == DUMMY_IMAGE || !IsValid(m_kaImageTable, KIND_IMAGE, eID, uiIndex))
        return;
    // "MEMORY" marks the slot as holding a memory image, which RegisterDynamicImage(void*, ...)
    // may take back later.
    SetPath(m_kaImageTable[uiIndex], uB_String("MEMORY"));
    m_kaImageTable[uiIndex].bPermanent = bPermanent;
    UnloadImageSlot(eID);
    // Loaded at once, whatever the count or preload switch, and straight into the graphics wrapper
    // rather than the cache. IsValid has already needed a graphics wrapper slot.
    Manager().GetGfxWrap().LoadImg(pkMemory, uiWidth, uiHeight, uiImageType, eID);
}

void CGUIResourceManager::RegisterFontResource(const uB_String& kPath, const FontResource_t& eID, uB_UInt uiSize,
                                               const CFntWrap::GUIFont_t& eStyle, uB_Bool bPermanent)
{
    // Copies: the caller may pass references into this very entry.
    const FontResource_t eFontID = eID;
    const CFntWrap::GUIFont_t eFontStyle = eStyle;
    uB_UInt uiIndex = 0;
    if (eFontID == DUMMY_FONT || !IsValid(m_kaFontTable, KIND_FONT, eFontID, uiIndex))
        return;
    // The old font is unloaded only if one was registered, that is, if a name was set.
    if (m_kaFontTable[uiIndex].pkFontName != nullptr)
        Unload(KIND_FONT, eFontID);
    // The reference is taken after the unload, since a resize during it may move the entries.
    FontEntry_t& rkEntry = m_kaFontTable[uiIndex];
    SetPath(rkEntry, kPath);
    rkEntry.uiFontSize = uiSize;
    rkEntry.eFontStyle = eFontStyle;
    rkEntry.bPermanent = bPermanent;
    // The same load rule as RegisterPath: current holders or a permanent preload.
    if (rkEntry.iRequestCount >= 1 || (bPermanent && m_bPreLoadPermanentData))
        LoadRegistered(KIND_FONT, eFontID, kPath);
}

void CGUIResourceManager::RegisterSoundResource(const uB_String& kPath, const SoundResource_t& eID, uB_Bool bPermanent)
{
    RegisterPath(m_kaSoundTable, KIND_SOUND, eID, kPath, bPermanent);
}

void CGUIResourceManager::RegisterGeneralResource(const uB_String& kPath, const GeneralResource_t& eID,
                                                  uB_Bool bPermanent)
{
    RegisterPath(m_kaGeneralResTable, KIND_GENERAL, eID, kPath, bPermanent);
}

// Colour IDs are table indices with no framework offset. Out-of-range IDs and the dummy are
// ignored silently.
void CGUIResourceManager::RegisterColorResource(uB_UInt uiColor, const ColorResource_t& eID)
{
    if (eID != DUMMY_COLOR && static_cast<uB_UInt>(static_cast<uB_Int>(eID)) < m_kaColorTable.GetQuantity())
        m_kaColorTable[static_cast<uB_UInt>(static_cast<uB_Int>(eID))] = uiColor;
}

// Hands new pixel data for a registered image to the graphics wrapper. Invalid IDs do nothing.
void CGUIResourceManager::RefreshImageResource(const ImageResource_t& eID, void* pkMemory)
{
    uB_UInt uiIndex = 0;
    if (eID != DUMMY_IMAGE && IsValid(m_kaImageTable, KIND_IMAGE, eID, uiIndex))
        Manager().GetGfxWrap().RefreshImage(eID, pkMemory);
}

// ---------------------------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------------------------

template <class E>
E* CGUIResourceManager::QueryEntry(const uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID, const char* pcQuery) const
{
    // Only the table bound is checked, so queries work even without a wrapper.
    const uB_UInt uiIndex = static_cast<uB_UInt>(iID) + ckaKinds[eKind].uiFramework;
    if (uiIndex < rkTable.GetQuantity())
        return &rkTable[uiIndex];
    // The log line names the query, for example "GetFontSize: font ID 7 is out of range."
    GUI_LOG_ERROR(uB_String("CGUIResourceManager::") + pcQuery + ": " + ckaKinds[eKind].pcQueryName + " ID " +
                  Num(iID) + " is out of range.\n");
    return nullptr;
}

// An out-of-range ID, a missing path and an empty path all give an empty string.
uB_String CGUIResourceManager::GetImagePath(const ImageResource_t& eID) const
{
    const ImageEntry_t* pk = QueryEntry(m_kaImageTable, KIND_IMAGE, eID, "GetImagePath");
    return pk != nullptr && pk->pkPath != nullptr ? *pk->pkPath : uB_String();
}

uB_String CGUIResourceManager::GetFontPath(const FontResource_t& eID) const
{
    const FontEntry_t* pk = QueryEntry(m_kaFontTable, KIND_FONT, eID, "GetFontPath");
    return pk != nullptr && pk->pkFontName != nullptr ? *pk->pkFontName : uB_String();
}

uB_String CGUIResourceManager::GetSoundPath(const SoundResource_t& eID) const
{
    const SoundEntry_t* pk = QueryEntry(m_kaSoundTable, KIND_SOUND, eID, "GetSoundPath");
    return pk != nullptr && pk->pkPath != nullptr ? *pk->pkPath : uB_String();
}

uB_String CGUIResourceManager::GetGeneralResourcePath(const GeneralResource_t& eID) const
{
    const GeneralResourceEntry_t* pk = QueryEntry(m_kaGeneralResTable, KIND_GENERAL, eID, "GetGeneralResourcePath");
    return pk != nullptr && pk->pkResourceFilePath != nullptr ? *pk->pkResourceFilePath : uB_String();
}

// Without a registered name the result is 0, whatever size field the entry holds.
uB_UInt CGUIResourceManager::GetFontSize(const FontResource_t& eID) const
{
    const FontEntry_t* pk = QueryEntry(m_kaFontTable, KIND_FONT, eID, "GetFontSize");
    return pk != nullptr && pk->pkFontName != nullptr ? pk->uiFontSize : 0u;
}

CFntWrap::GUIFont_t CGUIResourceManager::GetFontStyle(const FontResource_t& eID) const
{
    const FontEntry_t* pk = QueryEntry(m_kaFontTable, KIND_FONT, eID, "GetFontStyle");
    return pk != nullptr && pk->pkFontName != nullptr ? pk->eFontStyle : CFntWrap::FNT_NORMAL;
}

// Changes only the stored style. A font that is already loaded is not reloaded here.
void CGUIResourceManager::SetFontStyle(const FontResource_t& eID, const CFntWrap::GUIFont_t& eStyle)
{
    FontEntry_t* pk = QueryEntry(m_kaFontTable, KIND_FONT, eID, "SetFontStyle");
    if (pk != nullptr)
        pk->eFontStyle = eStyle;
}

uB_UInt CGUIResourceManager::GetColorValue(const ColorResource_t& eID) const
{
    // Colour IDs index the table directly. An out-of-range ID logs and gives 0, the same value as
    // an unset colour.
    const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eID));
    if (uiIndex < m_kaColorTable.GetQuantity())
        return m_kaColorTable[uiIndex];
    GUI_LOG_ERROR(uB_String("CGUIResourceManager::GetColorValue: resource ID ") + Num(eID) + " is out of range.\n");
    return 0u;
}

uB_Bool CGUIResourceManager::IsImagePermanent(const ImageResource_t& eID) const
{
    const ImageEntry_t* pk = QueryEntry(m_kaImageTable, KIND_IMAGE, eID, "IsImagePermanent");
    return pk != nullptr && pk->bPermanent;
}

// A fresh or cleared font slot reports true, since MakeFresh marks font entries permanent.
uB_Bool CGUIResourceManager::IsFontPermanent(const FontResource_t& eID) const
{
    const FontEntry_t* pk = QueryEntry(m_kaFontTable, KIND_FONT, eID, "IsFontPermanent");
    return pk != nullptr && pk->bPermanent;
}

uB_Bool CGUIResourceManager::IsSoundPermanent(const SoundResource_t& eID) const
{
    const SoundEntry_t* pk = QueryEntry(m_kaSoundTable, KIND_SOUND, eID, "IsSoundPermanent");
    return pk != nullptr && pk->bPermanent;
}

uB_Bool CGUIResourceManager::IsGeneralResourcePermanent(const GeneralResource_t& eID) const
{
    const GeneralResourceEntry_t* pk =
        QueryEntry(m_kaGeneralResTable, KIND_GENERAL, eID, "IsGeneralResourcePermanent");
    return pk != nullptr && pk->bPermanent;
}

uB_Int CGUIResourceManager::GetImageRequestCount(const ImageResource_t& eID) const
{
    const ImageEntry_t* pk = QueryEntry(m_kaImageTable, KIND_IMAGE, eID, "GetImageRequestCount");
    // -1 tells an out-of-range ID apart from an entry with no holders.
    return pk != nullptr ? pk->iRequestCount : -1;
}

uB_Int CGUIResourceManager::GetFontRequestCount(const FontResource_t& eID) const
{
    const FontEntry_t* pk = QueryEntry(m_kaFontTable, KIND_FONT, eID, "GetFontRequestCount");
    return pk != nullptr ? pk->iRequestCount : -1;
}

uB_Int CGUIResourceManager::GetSoundRequestCount(const SoundResource_t& eID) const
{
    const SoundEntry_t* pk = QueryEntry(m_kaSoundTable, KIND_SOUND, eID, "GetSoundRequestCount");
    return pk != nullptr ? pk->iRequestCount : -1;
}

uB_Int CGUIResourceManager::GetGeneralResourceRequestCount(const GeneralResource_t& eID) const
{
    const GeneralResourceEntry_t* pk =
        QueryEntry(m_kaGeneralResTable, KIND_GENERAL, eID, "GetGeneralResourceRequestCount");
    return pk != nullptr ? pk->iRequestCount : -1;
}

// ---------------------------------------------------------------------------------------------
// Dynamic IDs
// ---------------------------------------------------------------------------------------------

template <class E>
uB_Int CGUIResourceManager::FindDynamic(const uB_TArray<E>& rkTable, Kind_t eKind, const uB_String* pkPath,
                                        uB_Bool bMemory, uB_UInt uiSize, CFntWrap::GUIFont_t eStyle) const
{
    const uB_UInt uiSlots = Slots(eKind);
    // Only slots present in both the table and the wrapper are scanned.
    const uB_UInt uiEnd = uiSlots < rkTable.GetQuantity() ? uiSlots : rkTable.GetQuantity();
    const uB_String kMemory("MEMORY");
    // Static entries are never handed out: the scan starts at the first dynamic index.
    for (uB_UInt i = ckaKinds[eKind].uiStatic; i < uiEnd; ++i)
    {
        const E& rkEntry = rkTable[i];
        const uB_String* pkEntryPath = PathOf(rkEntry);
        // With a path, the first entry with an equal path (and, for fonts, equal size and style)
        // matches, even while it is requested.
        if (pkPath != nullptr)
        {
            if (pkEntryPath != nullptr && *pkEntryPath == *pkPath && SameFont(rkEntry, uiSize, eStyle))
                return static_cast<uB_Int>(i);
        }
        else if (rkEntry.iRequestCount == 0 && (pkEntryPath == nullptr || (bMemory && *pkEntryPath == kMemory)))
        {
            return static_cast<uB_Int>(i);
        }
    }
    return -1;
}

// Asks the kind's wrapper or manager for a new slot count. Without the wrapper, or on refusal, it
// returns false.
uB_Bool CGUIResourceManager::SetSlots(Kind_t eKind, uB_UInt uiSlots)
{
    CGUIComponentManager& rkManager = Manager();
    switch (eKind)
    {
    case KIND_IMAGE:
        return rkManager.HasGfxWrap() && rkManager.GetGfxWrap().SetNOFImages(uiSlots);
    case KIND_FONT:
        return HasFontWrappers() && rkManager.GetGfxWrap().SetNOFFonts(uiSlots);
    case KIND_SOUND:
        return rkManager.HasSndWrap() && rkManager.GetSndWrap().SetNOFSounds(uiSlots);
    case KIND_GENERAL:
        return rkManager.GetGeneralResourceManager().SetNOFResources(uiSlots);
    }
    return false;
}

template <class E>
void CGUIResourceManager::GrowTable(uB_TArray<E>& rkTable, uB_UInt uiQuantity)
{
    const uB_UInt uiOld = rkTable.GetQuantity();
    // Tables only grow here; a smaller quantity leaves them unchanged.
    if (uiOld >= uiQuantity)
        return;
    // Entries hold only plain values and pointers: the byte copy of the resize moves them.
    rkTable.SetQuantity(uiQuantity, true);
    for (uB_UInt i = uiOld; i < uiQuantity; ++i)
        MakeFresh(rkTable[i]);
}

// Adds ten slots to the kind and returns the ID of the first new one, or 0 (the dummy) on failure.
template <class E>
uB_Int CGUIResourceManager::GrowDynamic(uB_TArray<E>& rkTable, Kind_t eKind)
{
    CGUIComponentManager& rkManager = Manager();
    // Without its wrapper a kind has no slots to grow.
    const uB_Bool bHasWrapper = eKind == KIND_IMAGE   ? rkManager.HasGfxWrap()
                                : eKind == KIND_FONT  ? HasFontWrappers()
                                : eKind == KIND_SOUND ? rkManager.HasSndWrap()
                                                      : true;
    const uB_UInt uiOld = bHasWrapper ? Slots(eKind) : 0u;
    // The limit keeps uiOld + 10 within the signed range, so the returned ID cannot wrap.
    if (!bHasWrapper || uiOld > 0x7FFFFFFFu - 10u)
        return 0;
    // For example, 50 slots and a framework count of 3 become 60 slots, and the result is ID 47 at
    // index 50. The other nine new slots are left fresh for later FindDynamic calls.
    const uB_UInt uiNew = uiOld + 10u;
    if (!SetSlots(eKind, uiNew))
        return 0;
    // The table follows the wrapper, so IsValid accepts the new IDs.
    GrowTable(rkTable, uiNew);
    return static_cast<uB_Int>(uiOld - ckaKinds[eKind].uiFramework);
}

// Picks the ID for a dynamic registration: an equal entry when overwriting, else a free slot, else
// ten new slots. It returns 0 when none can be had.
template <class E>
uB_Int CGUIResourceManager::DynamicID(uB_TArray<E>& rkTable, Kind_t eKind, const uB_String& kPath, uB_UInt uiSize,
                                      CFntWrap::GUIFont_t eStyle)
{
    const KindInfo_t& rkKind = ckaKinds[eKind];
    uB_Bool bMustExist = false;
    uB_Bool bOverwrite = false;
    switch (eKind)
    {
    case KIND_IMAGE:
        bMustExist = m_bDynamicImagesMustExist;
        bOverwrite = m_bOverwriteDynamicImages;
        break;
    case KIND_FONT:
        bMustExist = m_bDynamicFontsMustExist;
        bOverwrite = m_bOverwriteDynamicFonts;
        break;
    case KIND_SOUND:
        bMustExist = m_bDynamicSoundsMustExist;
        bOverwrite = m_bOverwriteDynamicSounds;
        break;
    case KIND_GENERAL:
        bMustExist = m_bDynamicGeneralResourcesMustExist;
        bOverwrite = m_bOverwriteDynamicGeneralResources;
        break;
    }
    if (bMustExist)
    {
        // The file is opened only to test that it exists, and it is closed whatever the result.
        CGUIResourceFileHandler& rkFiles = Manager().GetResourceFileHandler();
        uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
        const uB_Bool bFound = pkFile != nullptr && pkFile->GetError() == uB_File::ERR_NONE;
        if (pkFile != nullptr)
            rkFiles.Close(pkFile);
        if (!bFound)
        {
            GUI_LOG_ERROR(uB_String("CGUIResourceManager::") + rkKind.pcDynamic + ": file for dynamic " +
                          rkKind.pcDynamicName + " not found, but file must exist.\n");
            return 0;
        }
    }
    // When overwriting, the same file keeps getting the same ID, even while it is requested.
    uB_Int iIndex = bOverwrite ? FindDynamic(rkTable, eKind, &kPath, false, uiSize, eStyle) : -1;
    if (iIndex < 0)
        iIndex = FindDynamic(rkTable, eKind, nullptr, false, uiSize, eStyle);
    // Converts the found index back to an ID.
    if (iIndex >= 0)
        return iIndex - static_cast<uB_Int>(rkKind.uiFramework);
    return GrowDynamic(rkTable, eKind);
}

// Registration goes through RegisterImageResource, so a new slot with no holders loads only if it
// is permanent and preloading is on.
ImageResource_t CGUIResourceManager::RegisterDynamicImage(const uB_String& kPath, uB_Bool bPermanent)
{
    const ImageResource_t eID =
        static_cast<ImageResource_t>(DynamicID(m_kaImageTable, KIND_IMAGE, kPath, 0, CFntWrap::FNT_NORMAL));
    // ID 0 means no slot could be found or grown; nothing is registered and the caller gets the
    // dummy.
    if (eID != DUMMY_IMAGE)
        RegisterImageResource(kPath, eID, bPermanent);
    return eID;
}

ImageResource_t CGUIResourceManager::RegisterDynamicImage(void* pkMemory, uB_UInt uiWidth, uB_UInt uiHeight,
                                                          uB_UInt uiImageType, uB_Bool bPermanent)
{
    // Memory images never match by path; they take back slots of earlier memory images.
    const uB_Int iIndex = FindDynamic(m_kaImageTable, KIND_IMAGE, nullptr, true, 0, CFntWrap::FNT_NORMAL);
    const ImageResource_t eID =
        static_cast<ImageResource_t>(iIndex >= 0 ? iIndex - static_cast<uB_Int>(cuiFrameworkImages)
                                                 : GrowDynamic(m_kaImageTable, KIND_IMAGE));
    if (eID != DUMMY_IMAGE)
        RegisterImageResource(pkMemory, uiWidth, uiHeight, uiImageType, eID, bPermanent);
    return eID;
}

// The font size and style take part in the overwrite match as well as in the registration.
FontResource_t CGUIResourceManager::RegisterDynamicFont(const uB_String& kPath, uB_UInt uiSize,
                                                        const CFntWrap::GUIFont_t& eStyle, uB_Bool bPermanent)
{
    const FontResource_t eID = static_cast<FontResource_t>(DynamicID(m_kaFontTable, KIND_FONT, kPath, uiSize, eStyle));
    if (eID != DUMMY_FONT)
        RegisterFontResource(kPath, eID, uiSize, eStyle, bPermanent);
    return eID;
}

SoundResource_t CGUIResourceManager::RegisterDynamicSound(const uB_String& kPath, uB_Bool bPermanent)
{
    const SoundResource_t eID =
        static_cast<SoundResource_t>(DynamicID(m_kaSoundTable, KIND_SOUND, kPath, 0, CFntWrap::FNT_NORMAL));
    if (eID != DUMMY_SOUND)
        RegisterSoundResource(kPath, eID, bPermanent);
    return eID;
}

GeneralResource_t CGUIResourceManager::RegisterDynamicGeneralResource(const uB_String& kPath, uB_Bool bPermanent)
{
    const GeneralResource_t eID =
        static_cast<GeneralResource_t>(DynamicID(m_kaGeneralResTable, KIND_GENERAL, kPath, 0, CFntWrap::FNT_NORMAL));
    if (eID != DUMMY_RESOURCE)
        RegisterGeneralResource(kPath, eID, bPermanent);
    return eID;
}

// Dynamic colours use slots from cuiNOFColorResources up, with a value of 0 meaning "free".
ColorResource_t CGUIResourceManager::RegisterDynamicColor(uB_UInt uiColor)
{
    const uB_UInt uiQuantity = m_kaColorTable.GetQuantity();
    uB_UInt uiIndex = cuiNOFColorResources;
    // A dynamic colour registered with the value 0 looks free, so a later call may take its slot
    // again.
    while (uiIndex < uiQuantity && m_kaColorTable[uiIndex] != 0u)
        ++uiIndex;
    if (uiIndex >= uiQuantity)
    {
        // New values start at 0.
        m_kaColorTable.SetQuantity(uiQuantity + 10u, true);
        // The first new slot. For example, a full table of 30 grows to 40 and the result is ID 30.
        uiIndex = uiQuantity;
    }
    const ColorResource_t eID = static_cast<ColorResource_t>(uiIndex);
    RegisterColorResource(uiColor, eID);
    return eID;
}

uB_Bool CGUIResourceManager::IsDynamic(Kind_t eKind, uB_Int iID) const
{
    // With a framework count of 3 and a static count of 20, ID 17 (index 20) is the first dynamic
    // ID. Only the wrapper's slot count is checked, not the table.
    const uB_UInt uiIndex = static_cast<uB_UInt>(iID) + ckaKinds[eKind].uiFramework;
    return uiIndex >= ckaKinds[eKind].uiStatic && uiIndex < Slots(eKind);
}

uB_Bool CGUIResourceManager::IsDynamicImage(const ImageResource_t& eID) const
{
    return IsDynamic(KIND_IMAGE, eID);
}

uB_Bool CGUIResourceManager::IsDynamicFont(const FontResource_t& eID) const
{
    return IsDynamic(KIND_FONT, eID);
}

uB_Bool CGUIResourceManager::IsDynamicSound(const SoundResource_t& eID) const
{
    return IsDynamic(KIND_SOUND, eID);
}

uB_Bool CGUIResourceManager::IsDynamicGeneralResource(const GeneralResource_t& eID) const
{
    return IsDynamic(KIND_GENERAL, eID);
}

// Changes a keep switch. Switching it off forgets the paths of dynamic entries that no one holds
// right away.
template <class E>
void CGUIResourceManager::SetKeep(uB_Bool& rbKeep, uB_Bool bKeep, uB_TArray<E>& rkTable, Kind_t eKind)
{
    // Setting the same value does nothing, so no paths are dropped a second time.
    if (bKeep == rbKeep)
        return;
    rbKeep = bKeep;
    // Switching keep on only affects later frees; paths dropped earlier stay gone.
    if (bKeep)
        return;
    const uB_UInt uiSlots = Slots(eKind);
    const uB_UInt uiEnd = uiSlots < rkTable.GetQuantity() ? uiSlots : rkTable.GetQuantity();
    // Entries still requested keep their paths until their last free.
    for (uB_UInt i = ckaKinds[eKind].uiStatic; i < uiEnd; ++i)
    {
        if (rkTable[i].iRequestCount == 0)
            DropKeptPath(rkTable[i]);
    }
}

void CGUIResourceManager::KeepDynamicImages(uB_Bool bKeep)
{
    SetKeep(m_bKeepDynamicImages, bKeep, m_kaImageTable, KIND_IMAGE);
}

void CGUIResourceManager::KeepDynamicSounds(uB_Bool bKeep)
{
    SetKeep(m_bKeepDynamicSounds, bKeep, m_kaSoundTable, KIND_SOUND);
}

void CGUIResourceManager::KeepDynamicFonts(uB_Bool bKeep)
{
    SetKeep(m_bKeepDynamicFonts, bKeep, m_kaFontTable, KIND_FONT);
}

void CGUIResourceManager::KeepDynamicGeneralResources(uB_Bool bKeep)
{
    SetKeep(m_bKeepDynamicGeneralResources, bKeep, m_kaGeneralResTable, KIND_GENERAL);
}

// ---------------------------------------------------------------------------------------------
// Resource list files
// ---------------------------------------------------------------------------------------------

namespace
{
// What differs between the list files, indexed by R's list kind.
struct ListInfo_t
{
    // Also used by RefuseListValue and the not-found lines.
    const char* pcRead;    // the reader's name in its log lines
    const char* pcWrite;   // the writer's name in its log lines
    const char* pcPrefix;  // in front of the file name when the prefix switch is on; null: never
    // The root tag; pcRootEnd closes it.
    const char* pcRoot;
    // The tag of the first item's ID; items follow it at consecutive IDs.
    const char* pcFirstID;
    const char* pcCount;
    // The tag of each item; pcItemEnd closes it.
    const char* pcItem;
    const char* pcPath;  // null: a colour value instead
    // Written in front of the ID in each item's Comment field, for example "ImageID 5".
    const char* pcCommentID;
    const char* pcItemEnd;
    const char* pcRootEnd;
    // 0 for colours, whose IDs are already indices.
    uB_UInt uiFramework;
    const char* pcLineEnd;          // of the opening and not-found lines
    const char* pcStreamingLine;    // followed by the exception's report
    // Logged for any exception other than a streaming exception.
    const char* pcOtherLine;
    const char* pcWriteWhat;        // "Could not write <what> file"
};

// Rows are read as ckaLists[eList]. GrowForList and WriteResourceList cast List_t to Kind_t, so
// the first four rows must keep the kind order.
const ListInfo_t ckaLists[] = {
    {"RegisterImageResourcesFromFile", "WriteImageResourcesToFile", "images_", "Images", "IDofFirstImage", "ImageCount",
     "Image", "ImagePath", "ImageID ", "/Image", "/Images", cuiFrameworkImages, "'.\n", "Caught a streaming exception.",
     "Error while reading images from file.\n", "image resources"},
    {"RegisterFontResourcesFromFile", "WriteFontResourcesToFile", "fonts_", "Fonts", "IDofFirstFont", "FontCount",
     "Font", "FontPath", "FontID ", "/Font", "/Fonts", cuiFrameworkFonts, "'\n", "Caught a streaming exception.",
     "Could not read font resources.\n", "font resources"},
    {"RegisterSoundResourcesFromFile", "WriteSoundResourcesToFile", "sounds_", "Sounds", "IDofFirstSound", "SoundCount",
     "Sound", "SoundPath", "SoundID ", "/Sound", "/Sounds", cuiFrameworkSounds, "'.\n", "Caught a streaming exception.",
     "Could not read sound resources.\n", "sound resources"},
    {"RegisterGeneralResourcesFromFile", "WriteGeneralResourcesToFile", "other_resources_", "GeneralResources",
     "IDofFirstResource", "ResourceCount", "Resource", "ResourcePath", "ResourceID ", "/Resource", "/GeneralResources",
     cuiFrameworkGeneral, "'.\n", "Caught a streaming exception. ", "Could not read general resources.\n",
     "general resources"},
    {"RegisterColorResourcesFromFile", "WriteColorResourcesToFile", nullptr, "Colors", "IDofFirstColor", "ColorCount",
     "Color", nullptr, "ColorID ", "/Color", "/Colors", 0u, "'.\n", "Caught a streaming exception.",
     "Could not read color resources.\n", "color resources"},
};

// Written into every list and dialog header. When reading, only colour lists check it.
const uB_Int ciListFileVersion = 1;
// Counts from a list file beyond this many table entries are refused before anything grows.
const long long cllMaxListEntries = 65536;

// The room for the item at uiIndex: twice the room so far or twice what the item needs, at most
// the end that the list claims. A list whose first ID lies far beyond the table grows it once.
uB_UInt GrownRoom(uB_UInt uiRoom, uB_UInt uiIndex, uB_UInt uiEnd)
{
    // Computed in 64 bits so doubling cannot wrap. For example, room 0 at index 5 with end 100
    // needs 6 and gives 12; room 12 at index 12 gives 26; with an end of 20 it gives 20.
    const unsigned long long ullNeeded = uiIndex + 1ull > uiRoom ? uiIndex + 1ull : uiRoom;
    return 2ull * ullNeeded < uiEnd ? static_cast<uB_UInt>(2ull * ullNeeded) : uiEnd;
}

uB_String ListHead(const char* pcOperation)
{
    return uB_String("CGUIResourceManager::") + pcOperation;
}

// A streaming exception, so that the reader's streaming-exception line reports the file and line.
void RefuseListValue(const ListInfo_t& rkList, const char* pcTag, long long llValue)
{
    GUI_LOG_ERROR(ListHead(rkList.pcRead) + ": Invalid " + pcTag + " " + uB_String(static_cast<uB_Int>(llValue)) +
                  ".\n");
    // Thrown with the reader's current line. ReadResourceList adds the file name, so the whole
    // list stops; items registered before it stay registered.
    throw CGUIStreamingException(uB_String(), CGUIStreamReader::GetInstance().GetCurLine(), uB_String(pcTag),
                                 uB_String());
}

}  // namespace

// Makes room for list indices below uiEnd in both the table and the wrapper slots.
void CGUIResourceManager::GrowForList(List_t eList, uB_UInt uiEnd)
{
    // Colours have no wrapper: only the table grows, and new entries are set to 0.
    if (eList == LIST_COLORS)
    {
        const uB_UInt uiOld = m_kaColorTable.GetQuantity();
        if (uiOld < uiEnd)
        {
            m_kaColorTable.SetQuantity(uiEnd, true);
            for (uB_UInt i = uiOld; i < uiEnd; ++i)
                m_kaColorTable[i] = 0u;
        }
        return;
    }
    // The table also when only the wrapper is large enough already (a registry made again after
    // the wrapper grew): otherwise the listed entries beyond the table would be lost.
    const Kind_t eKind = static_cast<Kind_t>(eList);
    switch (eKind)
    {
    case KIND_IMAGE:
        GrowTable(m_kaImageTable, uiEnd);
        break;
    case KIND_FONT:
        GrowTable(m_kaFontTable, uiEnd);
        break;
    case KIND_SOUND:
        GrowTable(m_kaSoundTable, uiEnd);
        break;
    case KIND_GENERAL:
        GrowTable(m_kaGeneralResTable, uiEnd);
        break;
    }
    // A refusal leaves the table grown: registrations at or above the slot count are ignored.
    if (Slots(eKind) < uiEnd)
        SetSlots(eKind, uiEnd);
}

// Reads one item and registers it at the ID its position gives; the file carries no per-item ID.
void CGUIResourceManager::ReadResourceListItem(List_t eList, const uB_String& kFileName, uB_UInt uiIndex)
{
    const ListInfo_t& rkList = ckaLists[eList];
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // For example, with a framework count of 3, index 5 gives ID 2.
    const uB_Int iID = static_cast<uB_Int>(uiIndex - rkList.uiFramework);
    rkReader.DeleteCommentTag(rkList.pcItem);
    if (eList == LIST_COLORS)
    {
        // A colour item is its hex value and a comment; its registration happens before the
        // closing tag is read.
        const uB_UInt uiValue = rkReader.ReadHex("Value");
        RegisterColorResource(uiValue, static_cast<ColorResource_t>(iID));
        rkReader.ReadString("Comment");
        rkReader.DeleteCommentTag(rkList.pcItemEnd);
        return;
    }
    // The stored path is the platform form of what the file holds.
    const uB_String kPath = CGUIFileSysWrap::GetInstance().MakePlatformPath(rkReader.ReadString(rkList.pcPath));
    if (eList == LIST_FONTS)
    {
        const uB_Int iSize = rkReader.ReadInt("FontSize");
        // A negative size ends the whole list through a streaming exception.
        if (iSize < 0)
            RefuseListValue(rkList, "FontSize", iSize);
        const uB_UInt uiSize = static_cast<uB_UInt>(iSize);
        const CFntWrap::GUIFont_t eStyle = static_cast<CFntWrap::GUIFont_t>(rkReader.ReadInt("FontStyle"));
        const uB_Bool bPermanent = rkReader.ReadBool("Permanent");
        rkReader.ReadString("Comment");
        rkReader.DeleteCommentTag(rkList.pcItemEnd);
        // A font counts only once its closing tag is read.
        const FontResource_t eID = static_cast<FontResource_t>(iID);
        // An empty name with the dummy ID is skipped. Any other ID is warned about and still
        // registered, with an empty name.
        if (kPath.IsEmpty())
        {
            if (eID == DUMMY_FONT)
                return;
            GUI_LOG_WARNING(ListHead(rkList.pcRead) + " " + kFileName + ": Could not register font " + Num(iID) +
                            ". Uninitialized font path.\n");
        }
        RegisterFontResource(kPath, eID, uiSize, eStyle, bPermanent);
        return;
    }
    // Unlike fonts, these kinds are registered before their comment and closing tag are read, so
    // an item cut short after Permanent still counts.
    const uB_Bool bPermanent = rkReader.ReadBool("Permanent");
    switch (eList)
    {
    case LIST_IMAGES:
        RegisterImageResource(kPath, static_cast<ImageResource_t>(iID), bPermanent);
        break;
    case LIST_SOUNDS:
        RegisterSoundResource(kPath, static_cast<SoundResource_t>(iID), bPermanent);
        break;
    default:
        RegisterGeneralResource(kPath, static_cast<GeneralResource_t>(iID), bPermanent);
        break;
    }
    rkReader.ReadString("Comment");
    rkReader.DeleteCommentTag(rkList.pcItemEnd);
}

void CGUIResourceManager::ReadResourceListContent(List_t eList, const uB_String& kFileName)
{
    const ListInfo_t& rkList = ckaLists[eList];
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Opening root tag, then the header, whose version is returned.
    rkReader.DeleteCommentTag(rkList.pcRoot);
    const uB_Int iVersion = rkReader.ReadStreamingFileHeader();
    // Only colour lists refuse a different version.
    if (eList == LIST_COLORS && iVersion != ciListFileVersion)
    {
        GUI_LOG_ERROR(ListHead(rkList.pcRead) + ": Invalid file version " + Num(iVersion) + ".\n");
        throw CGUIException();
    }
    // The first ID becomes an index in 64 bits, so a huge or negative value cannot wrap. For
    // example, a first ID of -3 with a framework count of 3 gives index 0.
    const long long llFirst = static_cast<long long>(rkReader.ReadInt(rkList.pcFirstID)) + rkList.uiFramework;
    const long long llCount = rkReader.ReadInt(rkList.pcCount);
    // The first index must lie in [0, 65536).
    if (llFirst < 0 || llFirst >= cllMaxListEntries)
        RefuseListValue(rkList, rkList.pcFirstID, llFirst - rkList.uiFramework);
    // The count must not be negative, and the end must stay at or below 65536.
    if (llCount < 0 || llFirst + llCount > cllMaxListEntries)
        RefuseListValue(rkList, rkList.pcCount, llCount);
    const uB_UInt uiFirst = static_cast<uB_UInt>(llFirst);
    const uB_UInt uiEnd = static_cast<uB_UInt>(llFirst + llCount);
    // The count is only a claim: the table and the slots grow with the items really read,
    // doubling up to the end so that a long list copies them a few times only. What is large
    // enough already stays as it is.
    uB_UInt uiHeld = 0;
    for (uB_UInt i = uiFirst; i < uiEnd; ++i)
    {
        // Room grows only when the next item would not fit.
        if (i >= uiHeld)
        {
            uiHeld = GrownRoom(uiHeld, i, uiEnd);
            GrowForList(eList, uiHeld);
        }
        ReadResourceListItem(eList, kFileName, i);
    }
    rkReader.DeleteCommentTag(rkList.pcRootEnd);
    // A whole list without items still reaches up to its first ID.
    if (uiEnd > uiHeld)
        GrowForList(eList, uiEnd);
}

// Reads one list file and registers its items. It returns false, with a log line, if the file
// cannot be opened or any read fails.
uB_Bool CGUIResourceManager::ReadResourceList(List_t eList, const uB_String& kName)
{
    const ListInfo_t& rkList = ckaLists[eList];
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The suffix goes on first, the prefix in front of the whole name.
    uB_String kFileName = kName;
    if (m_bPredictResourceFileExtension)
        kFileName += rkReader.GetFileSuffix();
    // For example, name "main" with both switches on becomes "images_" + "main" + the reader's
    // suffix. Colour lists never get a prefix.
    if (m_bAddResourceFilePrefix && rkList.pcPrefix != nullptr)
        kFileName = uB_String(rkList.pcPrefix) + kFileName;
    const uB_String kHead = ListHead(rkList.pcRead);
    GUI_LOG_DEBUG(kHead + ": Opening file '" + kFileName + rkList.pcLineEnd);

    CGUIResourceFileHandler& rkFiles = Manager().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kFileName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        GUI_LOG_ERROR(kHead + ": Could not load file '" + kFileName + rkList.pcLineEnd);
        return false;
    }
    uB_Bool bRead = false;
    // The reader is bound to this file for the reads, then reset and the file closed on every path
    // once it was opened.
    rkReader.SetStreamingFile(pkFile);
    try
    {
        ReadResourceListContent(eList, kFileName);
        bRead = true;
    }
    catch (CGUIStreamingException& rkException)
    {
        // The exception learns the file name so that its report shows where reading stopped.
        rkException.SetStreamingFilePath(kFileName);
        GUI_LOG_ERROR(kHead + ": " + rkList.pcStreamingLine + rkException.Report() + "\n");
    }
    catch (...)
    {
        GUI_LOG_ERROR(kHead + ": " + rkList.pcOtherLine);
    }
    rkReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
    if (!bRead)
        return false;
    // Only after a full read, and it stores the plain name without suffix or prefix. Colour lists
    // remember no name.
    switch (eList)
    {
    case LIST_IMAGES:
        m_kImagesFilename = kName;
        break;
    case LIST_FONTS:
        m_kFontsFilename = kName;
        break;
    case LIST_SOUNDS:
        m_kSoundsFilename = kName;
        break;
    case LIST_GENERAL:
        m_kGeneralResourcesFilename = kName;
        break;
    case LIST_COLORS:
        break;
    }
    return true;
}

uB_Bool CGUIResourceManager::RegisterImageResourcesFromFile(const uB_String& kName)
{
    return ReadResourceList(LIST_IMAGES, kName);
}

uB_Bool CGUIResourceManager::RegisterFontResourcesFromFile(const uB_String& kName)
{
    return ReadResourceList(LIST_FONTS, kName);
}

uB_Bool CGUIResourceManager::RegisterSoundResourcesFromFile(const uB_String& kName)
{
    return ReadResourceList(LIST_SOUNDS, kName);
}

uB_Bool CGUIResourceManager::RegisterGeneralResourcesFromFile(const uB_String& kName)
{
    return ReadResourceList(LIST_GENERAL, kName);
}

uB_Bool CGUIResourceManager::RegisterColorResourcesFromFile(const uB_String& kName)
{
    return ReadResourceList(LIST_COLORS, kName);
}

// Writes one item as the reader expects it, with the ID in its comment.
void CGUIResourceManager::WriteResourceListItem(List_t eList, uB_UInt uiIndex)
{
    const ListInfo_t& rkList = ckaLists[eList];
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    const uB_Int iID = static_cast<uB_Int>(uiIndex - rkList.uiFramework);
    rkWriter.WriteCommentTag(rkList.pcItem);
    if (eList == LIST_COLORS)
    {
        // A colour beyond the table is written as 0.
        rkWriter.WriteHex(uiIndex < m_kaColorTable.GetQuantity() ? m_kaColorTable[uiIndex] : 0u, "Value");
    }
    else
    {
        // A slot beyond the table (a wrapper grown elsewhere) is written as an empty entry.
        const uB_String* pkPath = nullptr;
        uB_Bool bPermanent = false;
        switch (eList)
        {
        case LIST_IMAGES:
            if (uiIndex < m_kaImageTable.GetQuantity())
            {
                pkPath = m_kaImageTable[uiIndex].pkPath;
                bPermanent = m_kaImageTable[uiIndex].bPermanent;
            }
            break;
        case LIST_FONTS:
            if (uiIndex < m_kaFontTable.GetQuantity())
            {
                pkPath = m_kaFontTable[uiIndex].pkFontName;
                bPermanent = m_kaFontTable[uiIndex].bPermanent;
            }
            break;
        case LIST_SOUNDS:
            if (uiIndex < m_kaSoundTable.GetQuantity())
            {
                pkPath = m_kaSoundTable[uiIndex].pkPath;
                bPermanent = m_kaSoundTable[uiIndex].bPermanent;
            }
            break;
        default:
            if (uiIndex < m_kaGeneralResTable.GetQuantity())
            {
                pkPath = m_kaGeneralResTable[uiIndex].pkResourceFilePath;
                bPermanent = m_kaGeneralResTable[uiIndex].bPermanent;
            }
            break;
        }
        rkWriter.WriteString(pkPath != nullptr ? *pkPath : uB_String(), rkList.pcPath);
        if (eList == LIST_FONTS)
        {
            // Size and style as the queries give them: 0 without a path.
            const FontEntry_t* pkFont = pkPath != nullptr ? &m_kaFontTable[uiIndex] : nullptr;
            rkWriter.WriteInt(pkFont != nullptr ? static_cast<uB_Int>(pkFont->uiFontSize) : 0, "FontSize");
            rkWriter.WriteInt(pkFont != nullptr ? static_cast<uB_Int>(pkFont->eFontStyle) : 0, "FontStyle");
        }
        rkWriter.WriteBool(bPermanent, "Permanent");
    }
    // For example, "SoundID 4" for index 7 with a framework count of 3.
    rkWriter.WriteString(uB_String(rkList.pcCommentID) + Num(iID), "Comment");
    rkWriter.WriteCommentTag(rkList.pcItemEnd);
}

uB_Bool CGUIResourceManager::WriteResourceList(List_t eList, const uB_String& kPath)
{
    const ListInfo_t& rkList = ckaLists[eList];
    const uB_String kHead = ListHead(rkList.pcWrite);
    // Every slot of the kind, registered or not; colours have no wrapper.
    const uB_UInt uiCount = eList == LIST_COLORS ? m_kaColorTable.GetQuantity() : Slots(static_cast<Kind_t>(eList));
    CGUIStreamWriter::WriteStreamFile(
        kPath,
        [&]() {
            CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
            rkWriter.WriteCommentTag(rkList.pcRoot);
            rkWriter.WriteStreamingFileHeader(ciListFileVersion);
            // The ID of index 0. Reading adds the framework count back, so the list is read in
            // again at the same indices.
            rkWriter.WriteInt(-static_cast<uB_Int>(rkList.uiFramework), rkList.pcFirstID);
            rkWriter.WriteInt(static_cast<uB_Int>(uiCount), rkList.pcCount);
            for (uB_UInt i = 0; i < uiCount; ++i)
                WriteResourceListItem(eList, i);
            rkWriter.WriteCommentTag(rkList.pcRootEnd);
        },
        kHead + ": Could not open file '" + kPath + "'.\n",
        kHead + ": Could not write " + rkList.pcWriteWhat + " file '" + kPath + "'.\n");
    // Returns true whenever WriteStreamFile returns. The two messages passed are its texts for a
    // failed open and a failed write.
    return true;
}

uB_Bool CGUIResourceManager::WriteImageResourcesToFile(const uB_String& kPath)
{
    return WriteResourceList(LIST_IMAGES, kPath);
}

uB_Bool CGUIResourceManager::WriteFontResourcesToFile(const uB_String& kPath)
{
    return WriteResourceList(LIST_FONTS, kPath);
}

uB_Bool CGUIResourceManager::WriteSoundResourcesToFile(const uB_String& kPath)
{
    return WriteResourceList(LIST_SOUNDS, kPath);
}

uB_Bool CGUIResourceManager::WriteGeneralResourcesToFile(const uB_String& kPath)
{
    return WriteResourceList(LIST_GENERAL, kPath);
}

uB_Bool CGUIResourceManager::WriteColorResourcesToFile(const uB_String& kPath)
{
    return WriteResourceList(LIST_COLORS, kPath);
}

// ---------------------------------------------------------------------------------------------
// Dialog files
// ---------------------------------------------------------------------------------------------

void CGUIResourceManager::WriteDialogToFile(const uB_String& kPath, CGUIObject* pkDialog)
{
    // A null dialog is logged and no file is created.
    if (pkDialog == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog pointer "
                                "is NULL.\n"));
        return;
    }
    GUI_LOG_DEBUG(uB_String("CGUIResourceManager::WriteDialogToFile: Opening file '") + kPath + "'.\n");
    uB_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath, uB_File::FS_WRITEACCESS);
    // A file object that came back but is not open is deleted too before the throw.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceManager::WriteDialogToFile: Could not open file '") + kPath + "'.\n");
        delete pkFile;
        throw CGUIException();
    }
    // The file is deleted whether writing succeeds or throws, and any exception is passed on.
    try
    {
        WriteDialogToFile(pkFile, pkDialog);
    }
    catch (...)
    {
        delete pkFile;
        throw;
    }
    delete pkFile;
}

// Writes into a file that is already open; the caller keeps ownership and closes it.
void CGUIResourceManager::WriteDialogToFile(uB_File* pkFile, CGUIObject* pkDialog)
{
    try
    {
        CGUIStreamWriter::WriteStreamFile(pkFile, [&]() {
            CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
            rkWriter.WriteCommentTag("Dialog");
            rkWriter.WriteStreamingFileHeader(ciListFileVersion);
            // This overload can be called directly with null, and then it writes an empty Dialog
            // block.
            if (pkDialog != nullptr)
                pkDialog->WriteToStream(true);
            rkWriter.WriteCommentTag("/Dialog");
        });
    }
    catch (...)
    {
        // A partial dialog file would load as a broken dialog: the caller must know.
        GUI_LOG_ERROR(uB_String("CGUIResourceManager::WriteDialogToFile: Could not write dialog to file.\n"));
        // Any failure inside becomes a CGUIException after one log line.
        throw CGUIException();
    }
}

// ---------------------------------------------------------------------------------------------
// Prefetch
// ---------------------------------------------------------------------------------------------

CGUIResourceManager::CGUIBackgroundImageLoader& CGUIResourceManager::BackgroundLoader()
{
    // Created on first use by the prefetch calls. DeInit deletes it, and PrefetchNow does not
    // create it.
    if (m_pkBackgroundLoader == nullptr)
        m_pkBackgroundLoader = new CGUIBackgroundImageLoader();
    return *m_pkBackgroundLoader;
}

void CGUIResourceManager::LoadPrefetched(const uB_String& kPath, const ImageResource_t& eID)
{
    // With a cache the image is only preloaded; without one it is loaded into the graphics
    // wrapper.
    if (CGUIImageCache* pkCache = CGUIImageCache::GetInstance())
        pkCache->PreloadImg(kPath, eID);
    else
        Manager().GetGfxWrap().LoadImg(kPath, eID);
}

void CGUIResourceManager::AddToPrefetchQueue(const ImageResource_t& eID)
{
    // The path is looked up now and passed along with the ID.
    BackgroundLoader().AddImageToPrefetchList(eID, GetImagePath(eID));
}

uB_Bool CGUIResourceManager::RemoveFromPrefetchQueue(const ImageResource_t& eID)
{
    CGUIBackgroundImageLoader& rkLoader = BackgroundLoader();
    // True only while the image was still queued, so it has not been loaded by the worker.
    if (rkLoader.RemoveImageFromPrefetchList(eID, GetImagePath(eID)))
        return true;
    const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eID)) + cuiFrameworkImages;
    // Otherwise false. Only a valid image that no one holds is considered for a later unload.
    if (eID == DUMMY_IMAGE || uiIndex >= Slots(KIND_IMAGE) || uiIndex >= m_kaImageTable.GetQuantity() ||
        m_kaImageTable[uiIndex].iRequestCount != 0)
        return false;
    // The worker's current load first: once it is done the image is loaded, so no window is missed.
    uB_Bool bLoading = false;
    {
        // The lock lives only for this test.
        CGUIBackgroundImageLoader::CQueueLock kLock(rkLoader);
        bLoading = rkLoader.GetUsedImage() == eID;
    }
    // An image being loaded now or already present is remembered, and PrefetchNow unloads it
    // later.
    if (bLoading || Manager().GetGfxWrap().ImageExistsLocked(eID))
        m_aeReleasedPreloadedImages.Add(eID);
    return false;
}

void CGUIResourceManager::SetPrefetchDelay(uB_UInt uiDelay)
{
    BackgroundLoader().SetDelay(uiDelay);
}

uB_UInt CGUIResourceManager::GetNofImagesInPrefetchList()
{
    return BackgroundLoader().GetNofImages();
}

void CGUIResourceManager::PrefetchNow()
{
    // Without a loader nothing was queued or released.
    if (m_pkBackgroundLoader == nullptr)
        return;
    m_pkBackgroundLoader->GrantPassIfQueued();
    if (m_aeReleasedPreloadedImages.IsEmpty())
        return;
    // Front to back; the IDs to look at again in a later pass keep their order.
    uB_TListDoubleLinked<ImageResource_t> kLater;
    ImageResource_t eID = DUMMY_IMAGE;
    // Each pass takes every remembered ID out of the list once.
    while (m_aeReleasedPreloadedImages.RemoveFront(eID))
    {
        const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eID)) + cuiFrameworkImages;
        // IDs outside the table or slots are kept for a later pass, in case the table grows.
        if (eID == DUMMY_IMAGE || uiIndex >= Slots(KIND_IMAGE) || uiIndex >= m_kaImageTable.GetQuantity())
        {
            kLater.AddAtEnd(eID);
            continue;
        }
        // The worker cannot start on this image between the test and the unload.
        CGUIBackgroundImageLoader::CQueueLock kLock(*m_pkBackgroundLoader);
        if (m_pkBackgroundLoader->GetUsedImage() == eID)
            kLater.AddAtEnd(eID);
        else if (Manager().GetGfxWrap().ImageExistsLocked(eID) && m_kaImageTable[uiIndex].iRequestCount == 0)
            UnloadImage(eID);
    }
    // Only the IDs kept for later remain, in their old order.
    m_aeReleasedPreloadedImages = kLater;
}
