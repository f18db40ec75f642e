// CGUIImageCache: keeps the images that the graphics wrapper has loaded within a memory budget, in a used and a free list.
#ifndef GUIIMAGECACHE_H
#define GUIIMAGECACHE_H

#include "GUIImageResources.h"
#include "uB_Semaphore.h"
#include "uB_String.h"
#include "uB_Types.h"

#include <atomic>
#include <thread>

// A fixed underlying type: a value read from a file or handed in outside 0 to 3 is refused, not undefined.
enum ReplacementPolicyType_t : uB_Int
{
    IC_REPLACEMENT_POLICY_DUMMY = 0,
    IC_REPLACEMENT_POLICY_GREEDY = 1,
    IC_REPLACEMENT_POLICY_FIFO = 2,
    IC_REPLACEMENT_POLICY_LRU = 3
};

class CGUIImageCacheReplacementPolicy;
class CGUIImageCacheReplacementManager;

// The cache is optional: it exists only after CreateInstance. Every image it knows lies in at most
// one list: the used list while it is requested, the free list while it is loaded but unrequested.
// Two threads call it (the main thread and the background image loader), so every operation holds
// the cache's lock, which the same thread may take again; the graphics wrapper's semaphore is
// always taken after it, never before.
class CGUIImageCache
{
public:
    // Nothing when a cache exists. Note the order: the used list's policy first. A policy type
    // outside 0 to 3 is refused with an error, and then no cache is made.
    static void CreateInstance(uB_UInt uiSize, ReplacementPolicyType_t eUsed, ReplacementPolicyType_t eFree);
    static CGUIImageCache* GetInstance() { return ms_pInstance.load(); }
    static void DeleteInstance();
    // The graphics wrapper's report of a blit or size query; nothing without a cache.
    static void NotifyImageAccess(const ImageResource_t& eImageID);

    virtual uB_Bool ReadCacheSettingsFromFile(const uB_String& kPath) = 0;
    virtual uB_UInt GetCurrentMemoryUsage() = 0;
    virtual uB_UInt GetImageSize(const ImageResource_t& eImageID) = 0;
    // The list's images move to the new policy, whose list replaces the old one; the old policy is
    // deleted with its list. A null policy is refused with an error.
    virtual void SetFreeReplacementPolicy(CGUIImageCacheReplacementPolicy* pPolicy);
    virtual void SetUsedReplacementPolicy(CGUIImageCacheReplacementPolicy* pPolicy);
    virtual uB_Bool FreeSpace(uB_UInt uiSpaceToFree) = 0;
    virtual uB_Bool LoadImg(const uB_String& kPath, const ImageResource_t& eImageID) = 0;
    virtual uB_Bool PreloadImg(const uB_String& kPath, const ImageResource_t& eImageID) = 0;
    virtual void MarkAsUsed(const ImageResource_t& eImageID) = 0;
    virtual void MarkAsFree(const ImageResource_t& eImageID) = 0;
    virtual uB_Bool UnloadSpecificImage(const ImageResource_t& eImageID) = 0;
    virtual void CopyCacheContents(CGUIImageCacheReplacementPolicy* pOldPolicy,
                                   CGUIImageCacheReplacementPolicy* pNewPolicy) = 0;
    virtual void NotifyImageAccessInternal(const ImageResource_t& eImageID) = 0;
    virtual ~CGUIImageCache();

    // A lower budget than the usage first frees the difference; when that fails the budget stays
    // and the result is false.
    uB_Bool SetCacheSizeLimit(uB_UInt uiCacheSizeLimit);
    uB_UInt GetCacheSizeLimit();
    // Appended with "_" to the resolution that the settings file is searched for.
    void SetReadResolutionAppendix(const uB_String& kAppendix);

    CGUIImageCacheReplacementPolicy* GetFreeReplacementPolicy() const { return m_pFreeReplacementPolicy; }
    CGUIImageCacheReplacementPolicy* GetUsedReplacementPolicy() const { return m_pUsedReplacementPolicy; }
    CGUIImageCacheReplacementManager* GetFreeListManager() const { return m_pFreeListManager; }
    CGUIImageCacheReplacementManager* GetUsedListManager() const { return m_pUsedListManager; }

protected:
    explicit CGUIImageCache(uB_UInt uiCacheSizeLimit);

    // Holds the cache's lock for one scope; the thread that holds it may take it again.
    class CLock
    {
    public:
        explicit CLock(CGUIImageCache& rkCache);
        ~CLock();

    private:
        CLock(const CLock&);
        CLock& operator=(const CLock&);
        CGUIImageCache& m_rkCache;
    };

    uB_UInt m_uiCacheSizeLimit;
    uB_String m_kAppendString;
    CGUIImageCacheReplacementPolicy* m_pFreeReplacementPolicy;
    CGUIImageCacheReplacementPolicy* m_pUsedReplacementPolicy;
    CGUIImageCacheReplacementManager* m_pFreeListManager;
    CGUIImageCacheReplacementManager* m_pUsedListManager;

    static std::atomic<CGUIImageCache*> ms_pInstance;

private:
    CGUIImageCache(const CGUIImageCache&);
    CGUIImageCache& operator=(const CGUIImageCache&);
    void SetPolicy(CGUIImageCacheReplacementPolicy*& rpPolicy, CGUIImageCacheReplacementManager*& rpList,
                   CGUIImageCacheReplacementPolicy* pPolicy, const char* pcCaller);

    uB_Semaphore m_kLock;
    std::atomic<std::thread::id> m_kLockOwner;
    uB_UInt m_uiLockDepth;  // touched only by the owner
};

#endif
