// CGUIResourceManager::CGUIBackgroundImageLoader: the prefetch queue, the passes and the worker thread.
#include "GUIBackgroundImageLoader.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_Platform.h"

typedef CGUIResourceManager::CGUIBackgroundImageLoader Loader_t;

namespace
{
// Default pause in milliseconds between two images, given to the worker at construction; SetDelay
// changes it later.
const uB_UInt cuiDefaultPrefetchDelay = 50;
}  // namespace

Loader_t::CGUIBackgroundImageLoaderThread::CGUIBackgroundImageLoaderThread(CGUIBackgroundImageLoader* pkLoader,
                                                                          uB_UInt uiStackSize, uB_UInt uiDelay)
    : CGUIThread(uiStackSize), m_pkBackgroundLoader(pkLoader), m_uiDelay(uiDelay)
{
}

Loader_t::CGUIBackgroundImageLoaderThread::~CGUIBackgroundImageLoaderThread()
{
    // The loader has stopped and joined the thread; this only makes sure of it.
    InitShutdown();
    WaitForShutdown();
}

void Loader_t::CGUIBackgroundImageLoaderThread::Execute(void*)
{
    uB_Bool bAnyImage = false;
    uB_Bool bTook = false;
    while (IsRunning())
    {
        GUI_LOG_DEBUG(uB_String("CGUIBackgroundImageLoaderThread is idling... \n"));
        // Blocks until a pass is granted or the last round lets the worker go on. False means the
        // loader is stopping, so the thread ends.
        if (!m_pkBackgroundLoader->AwaitWork(bAnyImage, bTook))
            return;
        // The item starts with an empty path, so a round that finds nothing queued loads nothing.
        PrefetchImage_t kItem = {DUMMY_IMAGE, uB_String()};
        bTook = m_pkBackgroundLoader->TakeNext(kItem);
        // After an empty queue the worker takes the next image queued without waiting for a pass.
        bAnyImage = !bTook;
        if (!kItem.m_kPath.IsEmpty())
        {
            GUI_LOG_DEBUG(uB_String("BackgroundImageLoaderThread: Preparing to prefetch file '") + kItem.m_kPath +
                          "' for ImageID " + uB_String(static_cast<uB_Int>(kItem.m_eID)) + " ...\n");
            CGUIResourceManager::LoadPrefetched(kItem.m_kPath, kItem.m_eID);
            // Clears the image TakeNext marked as in use.
            m_pkBackgroundLoader->LoadDone();
        }
        // A sleep of 0 ms would still cost the timer's slack on every image.
        const uB_UInt uiDelay = m_uiDelay.load();
        if (uiDelay != 0)
            uB_Wait(uiDelay, false);
    }
}

Loader_t::CGUIBackgroundImageLoader()
    : m_bPass(false),
      m_bAnyImage(false),
      m_bAsleep(false),
      m_bStop(false),
      m_pBackgroundImageLoaderThread(nullptr),
      m_eUsedImage(DUMMY_IMAGE)
{
    GUI_LOG_DEBUG(uB_String("Creating CGUIBackgroundImageLoader. \n"));
    m_kImageLoaderThreadSema.Create("BackgroundImageLoaderSema");
    // The worker's semaphore starts without an entry.
    m_kImageLoaderThreadSema.Enter(uB_Semaphore::cuiInfinite);
    m_kPrefetchImageListSema.Create("PrefetchImageListSema");
    GUI_LOG_DEBUG(uB_String("Creating BackgroundImageLoaderThread. \n"));
    m_pBackgroundImageLoaderThread =
        new CGUIBackgroundImageLoaderThread(this, cuiDefaultImageLoaderThreadStackSize, cuiDefaultPrefetchDelay);
    // The thread starts inside the constructor, so both semaphores must exist before this line.
    m_pBackgroundImageLoaderThread->Start(nullptr);
    m_pBackgroundImageLoaderThread->SetPriority(GUITHREAD_PRIORITY_ABOVE_IDLE);
}

Loader_t::~CGUIBackgroundImageLoader()
{
    // Shutdown is requested first. Then m_bStop is set under the queue lock and a sleeping worker
    // is woken, so AwaitWork returns false before the join.
    m_pBackgroundImageLoaderThread->InitShutdown();
    {
        uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
        m_bStop = true;
        WakeLocked();
    }
    m_pBackgroundImageLoaderThread->WaitForShutdown();
    delete m_pBackgroundImageLoaderThread;
    m_pBackgroundImageLoaderThread = nullptr;
    m_kaPrefetchImageList.RemoveAll();
}

// Called with the queue lock held. The semaphore is left only for a worker marked asleep, and the
// flag is cleared, so each sleep gets at most one entry.
void Loader_t::WakeLocked()
{
    if (!m_bAsleep)
        return;
    m_bAsleep = false;
    m_kImageLoaderThreadSema.Leave();
}

uB_Bool Loader_t::AddImageToPrefetchList(const ImageResource_t& eID, const uB_String& kPath)
{
    uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
    // AddUniqueAtEnd keeps the same ID and path from being queued twice. The worker is woken at
    // once only if it fell asleep on an empty queue; otherwise the image waits for the next pass.
    m_kaPrefetchImageList.AddUniqueAtEnd(PrefetchImage_t{eID, kPath});
    if (m_bAnyImage)
        WakeLocked();
    return true;
}

uB_Bool Loader_t::RemoveImageFromPrefetchList(const ImageResource_t& eID, const uB_String& kPath)
{
    uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
    return m_kaPrefetchImageList.Remove(PrefetchImage_t{eID, kPath});
}

void Loader_t::SetDelay(uB_UInt uiDelay)
{
    m_pBackgroundImageLoaderThread->SetDelay(uiDelay);
}

uB_UInt Loader_t::GetDelay() const
{
    return m_pBackgroundImageLoaderThread->GetDelay();
}

uB_UInt Loader_t::GetNofImages()
{
    uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
    return m_kaPrefetchImageList.GetQuantity();
}

// A pass is granted only when something is queued, so an empty queue never wakes the worker.
void Loader_t::GrantPassIfQueued()
{
    uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
    if (m_kaPrefetchImageList.IsEmpty())
        return;
    m_bPass = true;
    WakeLocked();
}

// Holds the queue lock for the object's lifetime.
Loader_t::CQueueLock::CQueueLock(CGUIBackgroundImageLoader& rkLoader) : m_kHold(rkLoader.m_kPrefetchImageListSema) {}

// bAnyImage means the queue was empty last round, and bGoOn means an image was taken. Either lets
// the worker go on while entries remain; otherwise it needs a pass. After taking one of three
// images, bGoOn keeps it working without a pass.
uB_Bool Loader_t::AwaitWork(uB_Bool bAnyImage, uB_Bool bGoOn)
{
    for (;;)
    {
        {
            uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
            if (m_bStop)
                return false;
            if (m_bPass || ((bAnyImage || bGoOn) && !m_kaPrefetchImageList.IsEmpty()))
            {
                m_bPass = false;
                m_bAnyImage = false;
                return true;
            }
            m_bAnyImage = bAnyImage;
            // m_bAsleep is set under the lock before the wait, so a waker that sees it leaves the
            // semaphore once.
            m_bAsleep = true;
            // What is queued after the queue ran dry waits for the next pass.
            bGoOn = false;
        }
        // An entry given between the unlock and here is kept for this wait.
        m_kImageLoaderThreadSema.Enter(uB_Semaphore::cuiInfinite);
    }
}

uB_Bool Loader_t::TakeNext(PrefetchImage_t& rkItem)
{
    uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
    // An image with a path is recorded as in use until LoadDone clears the record under the same
    // lock.
    if (!m_kaPrefetchImageList.RemoveFront(rkItem))
        return false;
    if (!rkItem.m_kPath.IsEmpty())
        m_eUsedImage = rkItem.m_eID;
    return true;
}

void Loader_t::LoadDone()
{
    uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
    m_eUsedImage = DUMMY_IMAGE;
}
