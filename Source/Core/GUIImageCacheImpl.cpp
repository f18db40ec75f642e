// CGUIImageCacheImpl: loading and preloading within the budget, moving images between the lists, access notification and the settings file.
#include "GUIImageCacheImpl.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIImageCacheReplacementManagerImpl.h"
#include "GUIImageCacheReplacementPolicy.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "uB_File.h"

namespace
{
// Framework images below DUMMY_IMAGE: the table index of an ID is the ID plus this number.
const uB_UInt cuiFrameworkImages = static_cast<uB_UInt>(-(IMG_START_TAG + 1));

// Turns an ID into its integer text for log lines.
uB_String Num(const ImageResource_t& eImageID)
{
    return uB_String(static_cast<uB_Int>(eImageID));
}

// Each policy gets a list manager of its own; the callers treat a null policy as possible.
CGUIImageCacheReplacementPolicy* NewPolicy(ReplacementPolicyType_t eType)
{
    return CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(eType,
                                                                          new CGUIImageCacheReplacementManagerImpl());
}

const char* const cpcSettings = "CGUIImageCacheImpl::ReadCacheSettingsFromFile: ";
}  // namespace

// Starting with DUMMY_IMAGE as the last accessed image means the first real notification is never
// skipped as a repeat. A policy that comes back null leaves its list pointer null.
CGUIImageCacheImpl::CGUIImageCacheImpl(uB_UInt uiSize, ReplacementPolicyType_t eUsed, ReplacementPolicyType_t eFree)
    : CGUIImageCache(uiSize), m_eLastAccessedImage(DUMMY_IMAGE)
{
    m_pUsedReplacementPolicy = NewPolicy(eUsed);
    m_pFreeReplacementPolicy = NewPolicy(eFree);
    if (m_pUsedReplacementPolicy != nullptr)
        m_pUsedListManager = m_pUsedReplacementPolicy->GetImageCacheReplacementManager();
    if (m_pFreeReplacementPolicy != nullptr)
        m_pFreeListManager = m_pFreeReplacementPolicy->GetImageCacheReplacementManager();
}

// Holds the lock for the whole teardown. Lowering the limit to 0 evicts everything through
// FreeSpace, unless the limit already was 0. A CGUIException from a list whose size sum would drop
// below zero is swallowed, so the leftovers can still be reported and the policies deleted.
CGUIImageCacheImpl::~CGUIImageCacheImpl()
{
    CLock kLock(*this);
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::~CGUIImageCacheImpl called.\n"));
    try
    {
        SetCacheSizeLimit(0);
    }
    catch (const CGUIException&)
    {
        // A list that lost count: what is left is reported below.
    }
    const struct
    {
        CGUIImageCacheReplacementManager* pList;
        const char* pcName;
    } akLists[] = {{m_pUsedListManager, "Used"}, {m_pFreeListManager, "Free"}};
    for (const auto& rkList : akLists)
    {
        // A list is reported when either its size sum or its entries are left over, since the two
        // are kept separately and can disagree.
        if (rkList.pList != nullptr && (rkList.pList->GetSize() != 0 || !rkList.pList->IsEmpty()))
            GUI_LOG_WARNING(uB_String("CGUIImageCacheImpl::~CGUIImageCacheImpl: ") + rkList.pcName +
                            " list still contains " + uB_String(rkList.pList->GetQuantity()) + " items (" +
                            uB_String(rkList.pList->GetSize() / 1024) + "KB)!\n");
    }
    DropPolicies();
}

// Looked up afresh on each call rather than stored.
CGfxWrap& CGUIImageCacheImpl::Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// Deletes both policies and clears all four pointers; the list pointers came from the policies and
// are only cleared here, not deleted.
void CGUIImageCacheImpl::DropPolicies()
{
    delete m_pFreeReplacementPolicy;
    delete m_pUsedReplacementPolicy;
    m_pFreeReplacementPolicy = m_pUsedReplacementPolicy = nullptr;
    m_pFreeListManager = m_pUsedListManager = nullptr;
}

uB_UInt CGUIImageCacheImpl::GetFreeListSize()
{
    CLock kLock(*this);
    return m_pFreeListManager != nullptr ? m_pFreeListManager->GetSize() : 0u;
}

uB_UInt CGUIImageCacheImpl::GetUsedListSize()
{
    CLock kLock(*this);
    return m_pUsedListManager != nullptr ? m_pUsedListManager->GetSize() : 0u;
}

// Re-enters the lock through both getters; this sum is what Fits and SetCacheSizeLimit compare
// against the budget.
uB_UInt CGUIImageCacheImpl::GetCurrentMemoryUsage()
{
    CLock kLock(*this);
    return GetFreeListSize() + GetUsedListSize();
}

// No size is stored: each call asks the wrapper, so an image is measured again at every move or
// removal.
uB_UInt CGUIImageCacheImpl::GetImageSize(const ImageResource_t& eImageID)
{
    return Gfx().GetImageSizeLocked(eImageID);
}

// Limit 1000 and usage 800: an image of 200 fits exactly, one of 201 does not.
uB_Bool CGUIImageCacheImpl::Fits(uB_UInt uiSize)
{
    // In 64 bits: "budget - usage" would wrap once the usage is above the budget.
    return static_cast<unsigned long long>(GetCurrentMemoryUsage()) + uiSize <= m_uiCacheSizeLimit;
}

// Marking it as last accessed makes the NotifyImageAccess that follows a draw of this image return
// at once.
void CGUIImageCacheImpl::AddToUsedList(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    m_eLastAccessedImage = eImageID;
    m_pUsedReplacementPolicy->Add(eImageID, uiSize);
}

// An image already on the used list returns true at once, and a free-list hit is promoted without
// reloading. Otherwise the image is loaded first and only then measured, since its size comes from
// the wrapper.
uB_Bool CGUIImageCacheImpl::LoadImg(const uB_String& kPath, const ImageResource_t& eImageID)
{
    CLock kLock(*this);
    if (!HasLists())
        return false;
    if (m_pUsedListManager->Contains(eImageID))
        return true;
    if (m_pFreeListManager->Contains(eImageID))
    {
        MarkAsUsed(eImageID);
        return true;
    }
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::LoadImg: loading image ") + Num(eImageID) + ": " + kPath + "...\n");
    CGfxWrap& rkGfx = Gfx();
    // An image the wrapper already holds was loaded without the cache (and may be drawn right
    // now): the cache gives back only what it loaded itself.
    const uB_Bool bLoadedHere = !rkGfx.ImageExistsLocked(eImageID);
    rkGfx.LoadImg(kPath, eImageID);
    const uB_UInt uiSize = GetImageSize(eImageID);
    if (!Fits(uiSize))
    {
        // Limit 1000, usage 900 and an image of 300 mean 200 must go. The new image is in no list
        // yet, so eviction cannot pick it; victims come from the free list first, then from the
        // used list.
        const unsigned long long ullMissing =
            static_cast<unsigned long long>(GetCurrentMemoryUsage()) + uiSize - m_uiCacheSizeLimit;
        // An image larger than the whole budget never fits: nothing is given up for it.
        if (uiSize > m_uiCacheSizeLimit || !FreeSpace(static_cast<uB_UInt>(ullMissing)))
        {
            GUI_LOG_WARNING(uB_String("CGUIImageCacheImpl::LoadImg: Unable to free enough space (") +
                            uB_String(uiSize / 1024) + "KB) for image " + Num(eImageID) + ": " + kPath +
                            " - image is not loaded.\n");
            if (bLoadedHere)
                rkGfx.UnloadImgLocked(eImageID);
            return false;
        }
    }
    AddToUsedList(eImageID, uiSize);
    return true;
}

// Preloading never evicts. An image already held by either list returns true unchanged, and a new
// one enters the free list only if it fits in what is left of the budget.
uB_Bool CGUIImageCacheImpl::PreloadImg(const uB_String& kPath, const ImageResource_t& eImageID)
{
    CLock kLock(*this);
    if (!HasLists())
        return false;
    if (m_pUsedListManager->Contains(eImageID) || m_pFreeListManager->Contains(eImageID))
        return true;
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::PreloadImg: loading image ") + Num(eImageID) + ": " + kPath +
                  "...\n");
    CGfxWrap& rkGfx = Gfx();
    const uB_Bool bLoadedHere = !rkGfx.ImageExistsLocked(eImageID);
    rkGfx.LoadImg(kPath, eImageID);
    const uB_UInt uiSize = GetImageSize(eImageID);
    if (Fits(uiSize))
    {
        m_pFreeReplacementPolicy->Add(eImageID, uiSize);
        return true;
    }
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::PreloadImg: cache is full - image ") + Num(eImageID) + ": " + kPath +
                  " will be unloaded.\n");
    if (bLoadedHere)
        rkGfx.UnloadImgLocked(eImageID);
    return false;
}

// Takes the victim from the free policy, and from the used policy only when the free one yields
// DUMMY_IMAGE, as a Dummy policy always does. Returns 0 when neither gives one up, which FreeSpace
// reads as failure.
uB_UInt CGUIImageCacheImpl::UnloadImage()
{
    ImageResource_t eImageID = m_pFreeReplacementPolicy->Remove();
    if (eImageID == DUMMY_IMAGE)
        eImageID = m_pUsedReplacementPolicy->Remove();
    if (eImageID == DUMMY_IMAGE)
    {
        GUI_LOG_WARNING(uB_String("CGUIImageCacheImpl::UnloadImage: Could not remove any image!\n"));
        return 0;
    }
    // Measured while the wrapper still holds the image.
    const uB_UInt uiSize = GetImageSize(eImageID);
    Gfx().UnloadImgLocked(eImageID);
    // Clearing it lets a later access to this ID take the full path instead of being skipped as a
    // repeat.
    if (m_eLastAccessedImage == eImageID)
        m_eLastAccessedImage = DUMMY_IMAGE;
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::UnloadImage: removed ImageID ") + Num(eImageID) + " and freed " +
                  uB_String(uiSize / 1024) + "KB.\n");
    return uiSize;
}

// Evicts until at least the requested amount is freed, summing in 64 bits: a request of 200 with
// victims of 150 and 100 frees 250 and succeeds. A request of 0 evicts nothing. On failure the
// images already evicted stay unloaded.
uB_Bool CGUIImageCacheImpl::FreeSpace(uB_UInt uiSpaceToFree)
{
    CLock kLock(*this);
    if (!HasLists())
        return false;
    unsigned long long ullFreed = 0;
    while (ullFreed < uiSpaceToFree)
    {
        const uB_UInt uiSize = UnloadImage();
        if (uiSize == 0)
            return false;
        ullFreed += uiSize;
    }
    return true;
}

// Only images on the free list move. No budget check is made, since the total usage is unchanged
// apart from the new size measurement.
void CGUIImageCacheImpl::MarkAsUsed(const ImageResource_t& eImageID)
{
    CLock kLock(*this);
    if (!HasLists() || !m_pFreeListManager->Contains(eImageID))
        return;
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::MarkAsUsed: moving image ") + Num(eImageID) + " to used list\n");
    m_pFreeListManager->Remove(eImageID);
    AddToUsedList(eImageID, GetImageSize(eImageID));
}

// Clearing the last accessed image makes its next access reach the free-list warning in
// NotifyImageAccess instead of being skipped as a repeat.
void CGUIImageCacheImpl::MarkAsFree(const ImageResource_t& eImageID)
{
    CLock kLock(*this);
    if (!HasLists() || !m_pUsedListManager->Contains(eImageID))
        return;
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::MarkAsFree: moving image ") + Num(eImageID) + " to free list\n");
    m_pUsedListManager->Remove(eImageID);
    if (m_eLastAccessedImage == eImageID)
        m_eLastAccessedImage = DUMMY_IMAGE;
    m_pFreeReplacementPolicy->Add(eImageID, GetImageSize(eImageID));
}

// The wrapper unloads the image even when neither list holds it; the result only says whether a
// list held it.
uB_Bool CGUIImageCacheImpl::UnloadSpecificImage(const ImageResource_t& eImageID)
{
    CLock kLock(*this);
    if (!HasLists())
        return false;
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::UnloadSpecificImage: unloading image ") + Num(eImageID) + "...\n");
    uB_Bool bListed = false;
    if (m_pUsedListManager->Contains(eImageID))
        bListed = m_pUsedListManager->Remove(eImageID);
    else if (m_pFreeListManager->Contains(eImageID))
        bListed = m_pFreeListManager->Remove(eImageID);
    if (m_eLastAccessedImage == eImageID)
        m_eLastAccessedImage = DUMMY_IMAGE;
    Gfx().UnloadImgLocked(eImageID);
    return bListed;
}

void CGUIImageCacheImpl::NotifyImageAccessInternal(const ImageResource_t& eImageID)
{
    CLock kLock(*this);
    // Repeated draws of the same image stop here without touching the policies.
    if (!HasLists() || eImageID == m_eLastAccessedImage)
        return;
    m_eLastAccessedImage = eImageID;
    // A hit in the used list needs no path: an image registered at run time loses its path only
    // when it is freed, which takes it out of the used list. Every blit comes here.
    if (m_pUsedListManager->Contains(eImageID))
    {
        m_pUsedReplacementPolicy->Bump(eImageID);
        return;
    }
    CGUIResourceManager& rkRegistry = CGUIComponentManager::GetInstance().GetResourceManager();
    // Framework images map below cuiNOFImageResources; higher indices belong to images registered
    // at run time.
    const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eImageID)) + cuiFrameworkImages;
    const uB_String kPath = rkRegistry.GetImagePath(eImageID);
    // An image registered at run time without a path is none of the cache's business.
    if (uiIndex >= cuiNOFImageResources && kPath.IsEmpty())
        return;
    // A miss loads the image into the used list, which may evict others; a failure is already
    // logged by LoadImg.
    if (!m_pFreeListManager->Contains(eImageID))
    {
        GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl::NotifyImageAccess: Cache Miss. Loading the image.\n"));
        LoadImg(kPath, eImageID);
        return;
    }
    // A free-list hit is reported, not promoted. Because the last accessed ID was just set, the
    // warning appears once per run of accesses to this image.
    GUI_LOG_WARNING(uB_String("CGUIImageCacheImpl::NotifyImageAccess: Warning: Access to image on free list (ID: ") +
                    Num(eImageID) + ", request count: " + uB_String(rkRegistry.GetImageRequestCount(eImageID)) +
                    ").\n");
}

// Drains the old policy in its own eviction order and lets the new one place each image by its own
// rule, measuring sizes again. An old Dummy policy yields DUMMY_IMAGE at once, so nothing moves
// out of it.
void CGUIImageCacheImpl::CopyCacheContents(CGUIImageCacheReplacementPolicy* pOldPolicy,
                                           CGUIImageCacheReplacementPolicy* pNewPolicy)
{
    CLock kLock(*this);
    GUI_LOG_WARNING(uB_String("CGUIImageCacheImpl: Replacement policy changed at runtime!"));
    ImageResource_t eImageID = DUMMY_IMAGE;
    do
    {
        eImageID = pOldPolicy->Remove();
        // The final 0 is offered too; the list refuses it.
        pNewPolicy->Add(eImageID, GetImageSize(eImageID));
    } while (eImageID != DUMMY_IMAGE);
}

// ---------------------------------------------------------------------------------------------
// Settings file

uB_Bool CGUIImageCacheImpl::ReadCacheSettingsFromFile(const uB_String& kPath)
{
    // Only allowed on an empty cache: existing policies are dropped and rebuilt from the file.
    // Failures in ReadSettings propagate as CGUIException and leave the cache without policies;
    // false is returned only for a non-empty cache.
    CLock kLock(*this);
    if (m_pFreeReplacementPolicy != nullptr || m_pUsedReplacementPolicy != nullptr)
    {
        GUI_LOG_DEBUG(uB_String(cpcSettings) + "Settings are already initialized.\n");
        if (GetCurrentMemoryUsage() != 0)
        {
            GUI_LOG_WARNING(uB_String(cpcSettings) + "Tried to re-read settings on non-empty cache!\n");
            return false;
        }
        DropPolicies();
    }
    GUI_LOG_DEBUG(uB_String(cpcSettings) + "Opening file '" + kPath + "'\n");
    // The temporary reader is the active one only for this call: it goes on every exit.
    CGUIStreamReaderXML kReader;
    ReadSettings(kPath);
    return true;
}

// Expects a version 1 header, an Entries count, then for each entry Resolution, CacheSize,
// ReplacementFree and ReplacementUsed. The key is the virtual screen size plus the appendix, so
// 800x480 with appendix hd gives 800x480_hd. Every entry's policy types are checked, the last
// matching entry wins, and its size must be positive.
void CGUIImageCacheImpl::ReadSettings(const uB_String& kPath)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // A file object that exists but is not open is still handed back before the throw.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        if (pkFile != nullptr)
            rkFiles.Close(pkFile);
        GUI_LOG_ERROR(uB_String(cpcSettings) + "Could not load file '" + kPath + "'\n");
        throw CGUIException();
    }
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    uB_Bool bRead = false;
    uB_Int iSize = 0;
    uB_Int iFree = 0;
    uB_Int iUsed = 0;
    try
    {
        rkReader.SetStreamingFile(pkFile);
        rkReader.DeleteCommentTag("CacheConfig");
        const uB_Int iVersion = rkReader.ReadStreamingFileHeader();
        if (iVersion != 1)
        {
            GUI_LOG_ERROR(uB_String(cpcSettings) + "Invalid file version " + uB_String(iVersion) + ".\n");
            throw CGUIException();
        }
        const uB_Int iEntries = rkReader.ReadInt("Entries");
        CGfxWrap& rkGfx = Gfx();
        uB_String kResolution =
            uB_String(rkGfx.GetVirtualScreenWidth()) + "x" + uB_String(rkGfx.GetVirtualScreenHeight());
        if (!m_kAppendString.IsEmpty())
            kResolution += uB_String("_") + m_kAppendString;
        GUI_LOG_DEBUG(uB_String(cpcSettings) + "Reading settings for " + kResolution + ".\n");
        // A negative count reads no entry; a count beyond the file ends at its end with an error.
        for (uB_Int i = 0; i < iEntries; ++i)
        {
            rkReader.DeleteCommentTag("ImageCacheConfig");
            const uB_String kEntry = rkReader.ReadString("Resolution");
            const uB_Int iEntrySize = rkReader.ReadInt("CacheSize");
            const uB_Int iEntryFree = rkReader.ReadInt("ReplacementFree");
            const uB_Int iEntryUsed = rkReader.ReadInt("ReplacementUsed");
            rkReader.DeleteCommentTag("/ImageCacheConfig");
            if (!CGUIImageCacheReplacementPolicy::IsValidType(iEntryFree) ||
                !CGUIImageCacheReplacementPolicy::IsValidType(iEntryUsed))
            {
                GUI_LOG_ERROR(uB_String(cpcSettings) + "Invalid replacement policy type in entry " + kEntry + ".\n");
                throw CGUIException();
            }
            if (kEntry == kResolution)
            {
                iSize = iEntrySize;
                iFree = iEntryFree;
                iUsed = iEntryUsed;
                bRead = true;
            }
        }
        rkReader.DeleteCommentTag("/CacheConfig");
        if (!bRead || iSize <= 0)
        {
            GUI_LOG_ERROR(uB_String(cpcSettings) + "Could not read cache settings for " + kResolution + ".\n");
            throw CGUIException();
        }
        GUI_LOG_DEBUG(uB_String(cpcSettings) + "cache size limit: " + uB_String(iSize) +
                      ", free replacement: " + uB_String(iFree) + ", used replacement: " + uB_String(iUsed) + "\n");
        // Set directly without eviction, since the caller has made sure the cache is empty. With
        // the policies dropped, the setters have nothing to copy.
        m_uiCacheSizeLimit = static_cast<uB_UInt>(iSize);
        SetFreeReplacementPolicy(NewPolicy(static_cast<ReplacementPolicyType_t>(iFree)));
        SetUsedReplacementPolicy(NewPolicy(static_cast<ReplacementPolicyType_t>(iUsed)));
    }
    catch (...)
    {
        // Any failure, including the version and policy errors thrown above, is logged once more
        // and rethrown as a plain CGUIException after the reader and file are released.
        rkReader.ResetStreamingFile();
        rkFiles.Close(pkFile);
        GUI_LOG_ERROR(uB_String(cpcSettings) + "Could not read cache settings.\n");
        throw CGUIException();
    }
    rkReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
}
