// CGUIResourceManager::CGUIBackgroundImageLoader: the prefetch queue and the worker thread that loads queued images ahead of use.
#ifndef GUIBACKGROUNDIMAGELOADER_H
#define GUIBACKGROUNDIMAGELOADER_H

#include "GUIResourceManager.h"
#include "GUIThread.h"
#include "uB_Semaphore.h"
#include "uB_TListDoubleLinked.h"

#include <atomic>

const uB_UInt cuiDefaultImageLoaderThreadStackSize = 16384;

// Each main-loop pass (PrefetchNow) with images queued grants the worker a pass, with which it takes
// the queued images one after the other, a delay after each, until the queue is empty; a worker that
// found the queue empty on a pass takes the next image queued without one.
// The worker sleeps on a semaphore until it has something to do and is woken by whoever gives it
// that, so that nothing waits on a timer. The queue, its length, the image being loaded and the
// worker's wishes are read and written only under the queue's lock; the worker takes an item and
// marks it as loading in one step.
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

    // Builds the queue and the semaphores and starts the worker.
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
    // Grants the worker a pass when images are queued; returns at once.
    void GrantPassIfQueued();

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
    // True while the worker, having found the queue empty on a pass, sleeps until any image is
    // queued; only under a CQueueLock.
    uB_Bool WaitsForAnyImage() const { return m_bAnyImage; }

private:
    CGUIBackgroundImageLoader(const CGUIBackgroundImageLoader&);
    CGUIBackgroundImageLoader& operator=(const CGUIBackgroundImageLoader&);

    // The worker's side: waits for a pass (after an empty queue for any queued image; after an
    // image taken, not while more are queued) and returns false when the loader stops; the oldest
    // item (false for an empty queue, with an empty item); the end of its load.
    uB_Bool AwaitWork(uB_Bool bAnyImage, uB_Bool bGoOn);
    // Gives the sleeping worker its entry; under the queue's lock.
    void WakeLocked();
    uB_Bool TakeNext(PrefetchImage_t& rkItem);
    void LoadDone();

    uB_TListDoubleLinked<PrefetchImage_t> m_kaPrefetchImageList;
    uB_Semaphore m_kPrefetchImageListSema;
    // The worker sleeps here; one entry is given per sleep, by whoever clears m_bAsleep.
    uB_Semaphore m_kImageLoaderThreadSema;
    uB_Bool m_bPass;       // a pass granted and not yet taken
    uB_Bool m_bAnyImage;   // the worker waits for any queued image, not for a pass
    uB_Bool m_bAsleep;     // the worker is (about to be) in the semaphore
    uB_Bool m_bStop;
    CGUIBackgroundImageLoaderThread* m_pBackgroundImageLoaderThread;
    ImageResource_t m_eUsedImage;
};

#endif
