// CGUIImageCache: the singleton, its lock, the budget and the policy setters.
#include "GUIImageCache.h"

#include "GUIComponentManager.h"
#include "GUIImageCacheImpl.h"
#include "GUIImageCacheReplacementManager.h"
#include "GUIImageCacheReplacementPolicy.h"
#include "GUITrace.h"

// Atomic so NotifyImageAccess can read it without taking the cache lock; only CreateInstance and
// DeleteInstance write it.
std::atomic<CGUIImageCache*> CGUIImageCache::ms_pInstance(nullptr);

// Reentrant: a thread that already owns the semaphore only deepens the count, so locked methods
// can call each other, as SetCacheSizeLimit does through GetCurrentMemoryUsage and FreeSpace. Only
// the outermost entry waits, then records itself as owner at depth 1.
CGUIImageCache::CLock::CLock(CGUIImageCache& rkCache) : m_rkCache(rkCache)
{
    if (m_rkCache.m_kLockOwner.load() == std::this_thread::get_id())
    {
        ++m_rkCache.m_uiLockDepth;
        return;
    }
    m_rkCache.m_kLock.Enter(uB_Semaphore::cuiInfinite);
    m_rkCache.m_kLockOwner.store(std::this_thread::get_id());
    m_rkCache.m_uiLockDepth = 1;
}

// Only the outermost unlock releases the semaphore. The owner is cleared before Leave; in the
// other order, a thread that had just entered could have its own id overwritten with the empty
// one.
CGUIImageCache::CLock::~CLock()
{
    if (--m_rkCache.m_uiLockDepth != 0)
        return;
    m_rkCache.m_kLockOwner.store(std::thread::id());
    m_rkCache.m_kLock.Leave();
}

CGUIImageCache::CGUIImageCache(uB_UInt uiCacheSizeLimit)
    : m_uiCacheSizeLimit(uiCacheSizeLimit),
      m_pFreeReplacementPolicy(nullptr),
      m_pUsedReplacementPolicy(nullptr),
      m_pFreeListManager(nullptr),
      m_pUsedListManager(nullptr),
      m_kLockOwner(std::thread::id()),
      m_uiLockDepth(0)
{
    m_kLock.Create("ImageCacheSema");
}

CGUIImageCache::~CGUIImageCache() {}

// A second call does nothing while an instance exists. Both policy types are checked before
// anything is built; one invalid type is logged and leaves the singleton null.
void CGUIImageCache::CreateInstance(uB_UInt uiSize, ReplacementPolicyType_t eUsed, ReplacementPolicyType_t eFree)
{
    if (ms_pInstance.load() != nullptr)
        return;
    const ReplacementPolicyType_t aeTypes[] = {eUsed, eFree};
    for (const ReplacementPolicyType_t eType : aeTypes)
    {
        if (!CGUIImageCacheReplacementPolicy::IsValidType(eType))
        {
            GUI_LOG_ERROR(uB_String("CGUIImageCache::CreateInstance: Invalid replacement policy type ") +
                          uB_String(static_cast<uB_Int>(eType)) + ", no cache created.\n");
            return;
        }
    }
    ms_pInstance.store(new CGUIImageCacheImpl(uiSize, eUsed, eFree));
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheImpl instantiated.\n"));
}

void CGUIImageCache::DeleteInstance()
{
    // The lists ask the singleton for sizes while the destructor empties them.
    delete ms_pInstance.load();
    ms_pInstance.store(nullptr);
}

// Ignored when no cache exists, so drawing code may call it unconditionally.
void CGUIImageCache::NotifyImageAccess(const ImageResource_t& eImageID)
{
    CGUIImageCache* pkCache = ms_pInstance.load();
    if (pkCache != nullptr)
        pkCache->NotifyImageAccessInternal(eImageID);
}

// Shrinking below current usage evicts first: limit 1000, usage 900 and a new limit of 600 give
// FreeSpace(300). If that fails, false is returned and the old limit stays, though images already
// evicted remain gone. A limit that is not lowered never evicts.
uB_Bool CGUIImageCache::SetCacheSizeLimit(uB_UInt uiCacheSizeLimit)
{
    CLock kLock(*this);
    if (uiCacheSizeLimit < m_uiCacheSizeLimit)
    {
        const uB_UInt uiUsage = GetCurrentMemoryUsage();
        if (uiUsage > uiCacheSizeLimit && !FreeSpace(uiUsage - uiCacheSizeLimit))
            return false;
    }
    m_uiCacheSizeLimit = uiCacheSizeLimit;
    return true;
}

uB_UInt CGUIImageCache::GetCacheSizeLimit()
{
    CLock kLock(*this);
    return m_uiCacheSizeLimit;
}

void CGUIImageCache::SetReadResolutionAppendix(const uB_String& kAppendix)
{
    CLock kLock(*this);
    m_kAppendString = kAppendix;
}

// Shared by both setters through references to the member pair. A null policy is logged and
// ignored. An existing policy's images are drained into the new one before it is deleted, so
// loaded images stay accounted for; setting the first policy copies nothing.
void CGUIImageCache::SetPolicy(CGUIImageCacheReplacementPolicy*& rpPolicy, CGUIImageCacheReplacementManager*& rpList,
                               CGUIImageCacheReplacementPolicy* pPolicy, const char* pcCaller)
{
    if (pPolicy == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIImageCache::") + pcCaller + ": No replacement policy given.\n");
        return;
    }
    CLock kLock(*this);
    if (rpPolicy != nullptr)
    {
        CopyCacheContents(rpPolicy, pPolicy);
        delete rpPolicy;
    }
    // The list always belongs to the policy that works on it.
    rpList = pPolicy->GetImageCacheReplacementManager();
    rpPolicy = pPolicy;
}

void CGUIImageCache::SetFreeReplacementPolicy(CGUIImageCacheReplacementPolicy* pPolicy)
{
    SetPolicy(m_pFreeReplacementPolicy, m_pFreeListManager, pPolicy, "SetFreeReplacementPolicy");
}

void CGUIImageCache::SetUsedReplacementPolicy(CGUIImageCacheReplacementPolicy* pPolicy)
{
    SetPolicy(m_pUsedReplacementPolicy, m_pUsedListManager, pPolicy, "SetUsedReplacementPolicy");
}
