// CGUIResourceManager::CGUIBackgroundImageLoader: the prefetch queue, the gate and the worker thread.
#include "GUIBackgroundImageLoader.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_Platform.h"

typedef CGUIResourceManager::CGUIBackgroundImageLoader Loader_t;

namespace
{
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
    while (IsRunning())
    {
        GUI_LOG_DEBUG(uB_String("CGUIBackgroundImageLoaderThread is idling... \n"));
        m_pkBackgroundLoader->PassGate();
        uB_Bool bTook = false;
        do
        {
            PrefetchImage_t kItem = {DUMMY_IMAGE, uB_String()};
            bTook = m_pkBackgroundLoader->TakeNext(kItem);
            if (!kItem.m_kPath.IsEmpty())
            {
                GUI_LOG_DEBUG(uB_String("BackgroundImageLoaderThread: Preparing to prefetch file '") + kItem.m_kPath +
                              "' for ImageID " + uB_String(static_cast<uB_Int>(kItem.m_eID)) + " ...\n");
                CGUIResourceManager::LoadPrefetched(kItem.m_kPath, kItem.m_eID);
                m_pkBackgroundLoader->LoadDone();
            }
            uB_Wait(m_uiDelay.load(), false);
            // After an empty queue the worker polls without the gate until something comes.
        } while (!bTook && IsRunning());
    }
}

Loader_t::CGUIBackgroundImageLoader() : m_pBackgroundImageLoaderThread(nullptr), m_eUsedImage(DUMMY_IMAGE)
{
    GUI_LOG_DEBUG(uB_String("Creating CGUIBackgroundImageLoader. \n"));
    m_kImageLoaderThreadSema.Create("BackgroundImageLoaderSema");
    // The gate starts closed.
    m_kImageLoaderThreadSema.Enter(uB_Semaphore::cuiInfinite);
    m_kPrefetchImageListSema.Create("PrefetchImageListSema");
    GUI_LOG_DEBUG(uB_String("Creating BackgroundImageLoaderThread. \n"));
    m_pBackgroundImageLoaderThread =
        new CGUIBackgroundImageLoaderThread(this, cuiDefaultImageLoaderThreadStackSize, cuiDefaultPrefetchDelay);
    m_pBackgroundImageLoaderThread->Start(nullptr);
    m_pBackgroundImageLoaderThread->SetPriority(GUITHREAD_PRIORITY_ABOVE_IDLE);
}

Loader_t::~CGUIBackgroundImageLoader()
{
    m_pBackgroundImageLoaderThread->InitShutdown();
    // A worker waiting at the gate passes and then sees the cleared flag.
    m_kImageLoaderThreadSema.Leave();
    m_pBackgroundImageLoaderThread->WaitForShutdown();
    delete m_pBackgroundImageLoaderThread;
    m_pBackgroundImageLoaderThread = nullptr;
    m_kaPrefetchImageList.RemoveAll();
}

uB_Bool Loader_t::AddImageToPrefetchList(const ImageResource_t& eID, const uB_String& kPath)
{
    uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
    m_kaPrefetchImageList.AddUniqueAtEnd(PrefetchImage_t{eID, kPath});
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

void Loader_t::OpenGateIfQueued()
{
    if (GetNofImages() == 0)
        return;
    m_kImageLoaderThreadSema.Leave();
    uB_Wait(1, false);
    m_kImageLoaderThreadSema.Enter(uB_Semaphore::cuiInfinite);
}

Loader_t::CQueueLock::CQueueLock(CGUIBackgroundImageLoader& rkLoader) : m_kHold(rkLoader.m_kPrefetchImageListSema) {}

void Loader_t::PassGate()
{
    m_kImageLoaderThreadSema.Enter(uB_Semaphore::cuiInfinite);
    m_kImageLoaderThreadSema.Leave();
}

uB_Bool Loader_t::TakeNext(PrefetchImage_t& rkItem)
{
    uB_SemaphoreLock kHold(m_kPrefetchImageListSema);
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
