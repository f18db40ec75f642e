// CGUIResourceManager::CGUIBackgroundImageLoader: the prefetch queue and the worker thread that loads queued images ahead of use.
#ifndef GUIBACKGROUNDIMAGELOADER_H
#define GUIBACKGROUNDIMAGELOADER_H

#include "GUIResourceManager.h"
#include "GUIThread.h"
#include "uB_Semaphore.h"
#include "uB_TListDoubleLinked.h"

#include <atomic>

const uB_UInt cuiDefaultImageLoaderThreadStackSize = 16384;

// The main thread holds the gate except for the moment in which PrefetchNow opens it; the worker
// passes the gate before each round and so loads at most one image per opening while images keep
// coming. The queue, its length and the image being loaded are read and written only under the
// queue's lock; the worker takes an item and marks it as loading in one step.
class CGUIResourceManager::CGUIBackgroundImageLoader
{
public:
    struct PrefetchImage_t
    {
        ImageResource_t m_eID;
        uB_String m_kPath;
        bool operator==(const PrefetchImage_t& rkOther) const
        {
            return m_eID == rkOther.m_eID && m_kPath == rkOther.m_kPath;
        }
    };

    class CGUIBackgroundImageLoaderThread : public CGUIThread
    {
    public:
        CGUIBackgroundImageLoaderThread(CGUIBackgroundImageLoader* pkLoader, uB_UInt uiStackSize, uB_UInt uiDelay);
        ~CGUIBackgroundImageLoaderThread() override;
        void SetDelay(uB_UInt uiDelay) { m_uiDelay.store(uiDelay); }
        uB_UInt GetDelay() const { return m_uiDelay.load(); }

    protected:
        void Execute(void* pArg) override;

    private:
        CGUIBackgroundImageLoader* m_pkBackgroundLoader;
        std::atomic<uB_UInt> m_uiDelay;
    };

    // Builds the queue and the semaphores with the gate closed and starts the worker.
    CGUIBackgroundImageLoader();
    // Stops the worker (it ends after at most one load and one delay) and empties the queue.
    ~CGUIBackgroundImageLoader();

    // Appends unless an equal item is queued; true in both cases.
    uB_Bool AddImageToPrefetchList(const ImageResource_t& eID, const uB_String& kPath);
    // Removes the first equal item; true when one was removed.
    uB_Bool RemoveImageFromPrefetchList(const ImageResource_t& eID, const uB_String& kPath);
    void SetDelay(uB_UInt uiDelay);
    uB_UInt GetDelay() const;
    uB_UInt GetNofImages();
    // Opens the gate for one millisecond when images are queued.
    void OpenGateIfQueued();

    // Holds the queue's lock for one scope, so that a test of the image being loaded and what the
    // main thread does on it are one step for the worker.
    class CQueueLock
    {
    public:
        explicit CQueueLock(CGUIBackgroundImageLoader& rkLoader);

    private:
        uB_SemaphoreLock m_kHold;
    };
    // The image the worker is loading, DUMMY_IMAGE for none; only under a CQueueLock.
    ImageResource_t GetUsedImage() const { return m_eUsedImage; }

private:
    CGUIBackgroundImageLoader(const CGUIBackgroundImageLoader&);
    CGUIBackgroundImageLoader& operator=(const CGUIBackgroundImageLoader&);

    // The worker's side: through the gate, the oldest item (false for an empty queue, with an
    // empty item), and the end of its load.
    void PassGate();
    uB_Bool TakeNext(PrefetchImage_t& rkItem);
    void LoadDone();

    uB_TListDoubleLinked<PrefetchImage_t> m_kaPrefetchImageList;
    uB_Semaphore m_kPrefetchImageListSema;
    uB_Semaphore m_kImageLoaderThreadSema;
    CGUIBackgroundImageLoaderThread* m_pBackgroundImageLoaderThread;
    ImageResource_t m_eUsedImage;
};

#endif
