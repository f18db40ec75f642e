// CGUIResourceManager: the registry of images, fonts, sounds, general resources and colours by ID, with request counting and dynamic IDs.
#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

#include "FntWrap.h"
#include "GUIColorResources.h"
#include "GUIFontResources.h"
#include "GUIGeneralResources.h"
#include "GUIImageResources.h"
#include "GUISoundResources.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUIObject;
class uB_File;

// Per ID the registry keeps the file path, how many holders currently request the resource and
// whether it is permanent. The first request loads through the kind's wrapper (graphics wrapper
// for images and fonts, sound wrapper, general resource manager), the last free unloads unless
// the entry is permanent. A table index is the ID plus the kind's number of framework members
// (images 77, fonts 2, general resources 4, others 0), taken as unsigned; an ID is valid when its
// index lies below both the wrapper's slot count and the table's quantity. A kind whose wrapper
// is not registered has no slots. Indices at or above the kind's table size constant belong to
// dynamic IDs, handed out at run time in steps of ten. Colours are plain values without counting.
// Main thread only (the background loader never touches the tables); nothing here throws except
// construction and the file writers.
class CGUIResourceManager
{
public:
    struct ImageEntry_t
    {
        uB_String* pkPath;  // owned; null when no path is set
        uB_Int iRequestCount;
        uB_Bool bPermanent;
    };
    struct FontEntry_t
    {
        uB_String* pkFontName;  // owned; null when no path is set
        uB_UInt uiFontSize;
        CFntWrap::GUIFont_t eFontStyle;
        uB_Int iRequestCount;
        uB_Bool bPermanent;
    };
    struct SoundEntry_t
    {
        uB_String* pkPath;
        uB_Int iRequestCount;
        uB_Bool bPermanent;
    };
    struct GeneralResourceEntry_t
    {
        uB_String* pkResourceFilePath;
        uB_Int iRequestCount;
        uB_Bool bPermanent;
    };

    static void CreateInstance();
    static void DeleteInstance();

    // Runs DeInit; never throws.
    virtual ~CGUIResourceManager();

    // Unloads what is still loaded or requested (logging what was never freed), deletes the
    // general resource manager and empties every table.
    void DeInit();

    // ---- registration: a bad ID is ignored silently ----
    // A new path for a requested entry unloads the old file and loads the new one at once; the
    // request count stays.
    void RegisterImageResource(const uB_String& kPath, const ImageResource_t& eID, uB_Bool bPermanent);
    // An image from memory (the graphics wrapper's buffer layout and image type); loaded at once,
    // its path reads "MEMORY".
    void RegisterImageResource(void* pkMemory, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiImageType,
                               const ImageResource_t& eID, uB_Bool bPermanent);
    void RegisterFontResource(const uB_String& kPath, const FontResource_t& eID, uB_UInt uiSize,
                              const CFntWrap::GUIFont_t& eStyle, uB_Bool bPermanent);
    void RegisterSoundResource(const uB_String& kPath, const SoundResource_t& eID, uB_Bool bPermanent);
    void RegisterGeneralResource(const uB_String& kPath, const GeneralResource_t& eID, uB_Bool bPermanent);
    void RegisterColorResource(uB_UInt uiColor, const ColorResource_t& eID);
    void SetGlobalColor(const ColorResource_t& eID, uB_UInt uiColor) { RegisterColorResource(uiColor, eID); }
    // New pixels of a memory image.
    void RefreshImageResource(const ImageResource_t& eID, void* pkMemory);

    // ---- requests: one free per request ----
    void RequestImageResource(const ImageResource_t& eID);
    void RequestFontResource(const FontResource_t& eID);
    void RequestSoundResource(const SoundResource_t& eID);
    void RequestGeneralResource(const GeneralResource_t& eID);
    // A free at count 0 unloads again; the count never goes below 0.
    void FreeImageResource(const ImageResource_t& eID);
    void FreeFontResource(const FontResource_t& eID);
    void FreeSoundResource(const SoundResource_t& eID);
    void FreeGeneralResource(const GeneralResource_t& eID);
    // The unloading step of FreeImageResource: a permanent image stays loaded.
    void UnloadImage(const ImageResource_t& eID);

    // ---- queries: valid below the table's quantity; otherwise an error and the result given ----
    uB_String GetImagePath(const ImageResource_t& eID) const;           // ""
    uB_String GetFontPath(const FontResource_t& eID) const;             // ""
    uB_String GetSoundPath(const SoundResource_t& eID) const;           // ""
    uB_String GetGeneralResourcePath(const GeneralResource_t& eID) const;  // ""
    uB_UInt GetFontSize(const FontResource_t& eID) const;               // 0; 0 without a path too
    CFntWrap::GUIFont_t GetFontStyle(const FontResource_t& eID) const;  // 0; 0 without a path too
    // Stores the style without reloading the font.
    void SetFontStyle(const FontResource_t& eID, const CFntWrap::GUIFont_t& eStyle);
    uB_UInt GetColorValue(const ColorResource_t& eID) const;  // 0
    uB_Bool IsImagePermanent(const ImageResource_t& eID) const;  // false
    uB_Bool IsFontPermanent(const FontResource_t& eID) const;
    uB_Bool IsSoundPermanent(const SoundResource_t& eID) const;
    uB_Bool IsGeneralResourcePermanent(const GeneralResource_t& eID) const;
    uB_Int GetImageRequestCount(const ImageResource_t& eID) const;  // -1
    uB_Int GetFontRequestCount(const FontResource_t& eID) const;
    uB_Int GetSoundRequestCount(const SoundResource_t& eID) const;
    uB_Int GetGeneralResourceRequestCount(const GeneralResource_t& eID) const;
    // Entries of the font table (the font back end compares paths across it).
    uB_UInt GetFontTableSize() const { return m_kaFontTable.GetQuantity(); }

    // While on, registering a permanent entry loads it at once and its first request loads nothing
    // (with an image cache: the registration preloads into the cache's free list, and a refused
    // preload switches preloading off).
    void EnablePreloading(uB_Bool bEnable) { m_bPreLoadPermanentData = bEnable; }
    uB_Bool IsPreloadingEnabled() const { return m_bPreLoadPermanentData; }

    // ---- dynamic IDs: the dummy ID on failure ----
    ImageResource_t RegisterDynamicImage(const uB_String& kPath, uB_Bool bPermanent);
    ImageResource_t RegisterDynamicImage(void* pkMemory, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiImageType,
                                         uB_Bool bPermanent);
    FontResource_t RegisterDynamicFont(const uB_String& kPath, uB_UInt uiSize, const CFntWrap::GUIFont_t& eStyle,
                                       uB_Bool bPermanent);
    SoundResource_t RegisterDynamicSound(const uB_String& kPath, uB_Bool bPermanent);
    GeneralResource_t RegisterDynamicGeneralResource(const uB_String& kPath, uB_Bool bPermanent);
    // A free colour entry (value 0) or a new one; a colour of value 0 leaves its entry free.
    ColorResource_t RegisterDynamicColor(uB_UInt uiColor);
    uB_Bool IsDynamicImage(const ImageResource_t& eID) const;
    uB_Bool IsDynamicFont(const FontResource_t& eID) const;
    uB_Bool IsDynamicSound(const SoundResource_t& eID) const;
    uB_Bool IsDynamicGeneralResource(const GeneralResource_t& eID) const;
    // Keep: the last free of a dynamic ID leaves its path, so the ID is not handed out again.
    // Switching it off drops the paths of every unrequested dynamic entry.
    void KeepDynamicImages(uB_Bool bKeep);
    void KeepDynamicSounds(uB_Bool bKeep);
    void KeepDynamicFonts(uB_Bool bKeep);
    void KeepDynamicGeneralResources(uB_Bool bKeep);
    // Overwrite: registering a path that a dynamic entry holds gives that entry's ID back.
    void OverwriteDynamicImages(uB_Bool b) { m_bOverwriteDynamicImages = b; }
    void OverwriteDynamicSounds(uB_Bool b) { m_bOverwriteDynamicSounds = b; }
    void OverwriteDynamicFonts(uB_Bool b) { m_bOverwriteDynamicFonts = b; }
    void OverwriteDynamicGeneralResources(uB_Bool b) { m_bOverwriteDynamicGeneralResources = b; }
    // Must exist: a registration whose file cannot be opened fails.
    void DynamicImagesMustExist(uB_Bool b) { m_bDynamicImagesMustExist = b; }
    void DynamicSoundsMustExist(uB_Bool b) { m_bDynamicSoundsMustExist = b; }
    void DynamicFontsMustExist(uB_Bool b) { m_bDynamicFontsMustExist = b; }
    void DynamicGeneralResourcesMustExist(uB_Bool b) { m_bDynamicGeneralResourcesMustExist = b; }

    // ---- prefetch: the first of the four calls below creates the background loader and its thread ----
    // Queues the image with its registered path.
    void AddToPrefetchQueue(const ImageResource_t& eID);
    // True when the image was still queued and is now off the queue. An image the worker has
    // loaded (or is loading) that nobody requests is unloaded by a later PrefetchNow.
    uB_Bool RemoveFromPrefetchQueue(const ImageResource_t& eID);
    // The worker's pause in milliseconds after each round (50 at the start).
    void SetPrefetchDelay(uB_UInt uiDelay);
    uB_UInt GetNofImagesInPrefetchList();
    // Once per main-loop pass: lets the worker take one queued image and unloads the released
    // prefetched images; returns at once without a loader. Virtual so that the main loop's
    // order can be watched.
    virtual void PrefetchNow();
    class CGUIBackgroundImageLoader;
    // Null until a prefetch call needs it.
    CGUIBackgroundImageLoader* GetBackgroundLoader() const { return m_pkBackgroundLoader; }

    // ---- resource list files ----
    // Each reads one kind's list through the active stream reader and the resource file handler:
    // the IDs from the first listed one on get the listed paths (colours: values); other IDs stay.
    // False when the file is missing or cannot be read whole; what was registered before a
    // failure stays. The name is turned into a file name by the two switches below (colours: the
    // suffix switch only) and kept, as passed, after a complete read.
    uB_Bool RegisterImageResourcesFromFile(const uB_String& kName);
    uB_Bool RegisterFontResourcesFromFile(const uB_String& kName);
    uB_Bool RegisterSoundResourcesFromFile(const uB_String& kName);
    uB_Bool RegisterGeneralResourcesFromFile(const uB_String& kName);
    uB_Bool RegisterColorResourcesFromFile(const uB_String& kName);
    // Each writes every entry below the kind's slot count (colours: the table) through the active
    // stream writer to the path as given; true, or CGUIException after the error lines.
    uB_Bool WriteImageResourcesToFile(const uB_String& kPath);
    uB_Bool WriteFontResourcesToFile(const uB_String& kPath);
    uB_Bool WriteSoundResourcesToFile(const uB_String& kPath);
    uB_Bool WriteGeneralResourcesToFile(const uB_String& kPath);
    uB_Bool WriteColorResourcesToFile(const uB_String& kPath);
    // Writes the dialog file of the object tree (nothing for a null dialog); a file that cannot
    // be opened or written throws CGUIException after its error line.
    void WriteDialogToFile(const uB_String& kPath, CGUIObject* pkDialog);
    // The same into an open file, which stays the caller's.
    void WriteDialogToFile(uB_File* pkFile, CGUIObject* pkDialog);
    // The names last read completely, as passed; empty before.
    uB_String GetImagesFilename() const { return m_kImagesFilename; }
    uB_String GetFontsFilename() const { return m_kFontsFilename; }
    uB_String GetSoundsFilename() const { return m_kSoundsFilename; }
    uB_String GetGeneralResourcesFilename() const { return m_kGeneralResourcesFilename; }

    // File names of resource lists are given without extension: the active reader's suffix is appended.
    void SetPredictResourceFileExtension(const uB_Bool& bPredict) { m_bPredictResourceFileExtension = bPredict; }
    uB_Bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    // File names of resource lists get their list's prefix ("properties_" for global properties).
    void SetAddResourceFilePrefix(const uB_Bool& bAdd) { m_bAddResourceFilePrefix = bAdd; }
    uB_Bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }

protected:
    CGUIResourceManager();

private:
    // Sizes every table to its constant with fresh entries and clears every switch; logs and
    // throws CGUIException when the tables cannot be made.
    void Init();
    CGUIResourceManager(const CGUIResourceManager&);
    CGUIResourceManager& operator=(const CGUIResourceManager&);

    enum Kind_t
    {
        KIND_IMAGE,
        KIND_FONT,
        KIND_SOUND,
        KIND_GENERAL
    };
    // The resource list files: the four kinds in their order, then colours.
    enum List_t
    {
        LIST_IMAGES,
        LIST_FONTS,
        LIST_SOUNDS,
        LIST_GENERAL,
        LIST_COLORS
    };

    // The wrapper's slot count; 0 when the kind's wrapper is not registered.
    uB_UInt Slots(Kind_t eKind) const;
    // Valid for requests, frees and registrations: below the table and the slots.
    template <class E>
    uB_Bool IsValid(const uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID, uB_UInt& ruiIndex) const;
    // Valid for queries: below the table; otherwise the "<pcQuery>: <kind> ID <n> is out of range" error.
    template <class E>
    E* QueryEntry(const uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID, const char* pcQuery) const;

    template <class E>
    void Request(uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID);
    template <class E>
    void Free(uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID);
    // What the first request of an entry loads.
    void LoadOnFirstRequest(Kind_t eKind, uB_Int iID, uB_UInt uiIndex);
    void Unload(Kind_t eKind, uB_Int iID);
    // Registration of a path for the kinds other than fonts.
    template <class E>
    void RegisterPath(uB_TArray<E>& rkTable, Kind_t eKind, uB_Int iID, const uB_String& kPath, uB_Bool bPermanent);
    // The load of a registration (request count above 0, or permanent while preloading).
    void LoadRegistered(Kind_t eKind, uB_Int iID, const uB_String& kPath);

    // Lowest free dynamic entry, or with bMatch the lowest that holds the path (fonts: and size
    // and style); -1 when none.
    template <class E>
    uB_Int FindDynamic(const uB_TArray<E>& rkTable, Kind_t eKind, const uB_String* pkPath, uB_Bool bMemory,
                       uB_UInt uiSize, CFntWrap::GUIFont_t eStyle) const;
    // Grows the wrapper and the table by ten; the ID of the first new entry, or the dummy 0.
    template <class E>
    uB_Int GrowDynamic(uB_TArray<E>& rkTable, Kind_t eKind);
    // The must-exist test, the search and the growth of a dynamic registration; the ID to
    // register under or 0.
    template <class E>
    uB_Int DynamicID(uB_TArray<E>& rkTable, Kind_t eKind, const uB_String& kPath, uB_UInt uiSize,
                     CFntWrap::GUIFont_t eStyle);
    // Stores a keep switch; switching it off frees every unrequested dynamic entry.
    template <class E>
    void SetKeep(uB_Bool& rbKeep, uB_Bool bKeep, uB_TArray<E>& rkTable, Kind_t eKind);
    uB_Bool IsDynamic(Kind_t eKind, uB_Int iID) const;
    // Sets the wrapper's slot count; false when the wrapper refuses or is not registered.
    uB_Bool SetSlots(Kind_t eKind, uB_UInt uiSlots);
    // Grows the table to uiQuantity, keeping its entries; the new ones are fresh.
    template <class E>
    void GrowTable(uB_TArray<E>& rkTable, uB_UInt uiQuantity);

    // The list of a kind: reading, the part of it that runs under the catches, and writing.
    uB_Bool ReadResourceList(List_t eList, const uB_String& kName);
    void ReadResourceListContent(List_t eList, const uB_String& kFileName);
    // One listed item at the table index.
    void ReadResourceListItem(List_t eList, const uB_String& kFileName, uB_UInt uiIndex);
    // The table index after the last listed entry; tables and wrappers grown to it.
    void GrowForList(List_t eList, uB_UInt uiEnd);
    uB_Bool WriteResourceList(List_t eList, const uB_String& kPath);
    void WriteResourceListItem(List_t eList, uB_UInt uiIndex);
    // Releases the table's entries (paths) and sizes it to uiQuantity fresh entries.
    template <class E>
    void ResetTable(uB_TArray<E>& rkTable, uB_UInt uiQuantity);
    template <class E>
    void DeInitTable(uB_TArray<E>& rkTable, Kind_t eKind);

    uB_TArray<ImageEntry_t> m_kaImageTable;
    uB_TArray<FontEntry_t> m_kaFontTable;
    uB_TArray<SoundEntry_t> m_kaSoundTable;
    uB_TArray<GeneralResourceEntry_t> m_kaGeneralResTable;
    uB_TArray<uB_UInt> m_kaColorTable;
    // The image slot's unload: through the image cache when one exists.
    void UnloadImageSlot(const ImageResource_t& eID);
    // The creation on first use of the background loader.
    CGUIBackgroundImageLoader& BackgroundLoader();
    // The worker's load: into the image cache's free list when one exists.
    static void LoadPrefetched(const uB_String& kPath, const ImageResource_t& eID);

    CGUIBackgroundImageLoader* m_pkBackgroundLoader;
    // Prefetched images taken off the queue while nobody requested them; main thread only.
    uB_TListDoubleLinked<ImageResource_t> m_aeReleasedPreloadedImages;
    uB_Bool m_bPreLoadPermanentData;
    uB_String m_kImagesFilename;
    uB_Bool m_bKeepDynamicImages;
    uB_Bool m_bOverwriteDynamicImages;
    uB_Bool m_bDynamicImagesMustExist;
    uB_String m_kSoundsFilename;
    uB_Bool m_bKeepDynamicSounds;
    uB_Bool m_bOverwriteDynamicSounds;
    uB_Bool m_bDynamicSoundsMustExist;
    uB_String m_kFontsFilename;
    uB_Bool m_bKeepDynamicFonts;
    uB_Bool m_bOverwriteDynamicFonts;
    uB_Bool m_bDynamicFontsMustExist;
    uB_String m_kGeneralResourcesFilename;
    uB_Bool m_bKeepDynamicGeneralResources;
    uB_Bool m_bOverwriteDynamicGeneralResources;
    uB_Bool m_bDynamicGeneralResourcesMustExist;
    uB_Bool m_bPredictResourceFileExtension;
    uB_Bool m_bAddResourceFilePrefix;
};

#endif
