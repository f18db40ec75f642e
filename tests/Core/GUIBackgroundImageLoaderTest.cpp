// Tests of the background image loader: the prefetch queue, the gate opened by PrefetchNow, releasing prefetched images and ending the worker, on the software graphics wrapper with PNG files.
#include "GUIBackgroundImageLoader.h"
#include "GUIImageCacheImpl.h"
#include "GUIImageCacheReplacementManager.h"
#include "ImageCacheTestSupport.h"

#include <algorithm>
#include <random>

namespace
{
typedef CGUIResourceManager::CGUIBackgroundImageLoader Loader_t;
typedef std::chrono::steady_clock Clock_t;

long long MsSince(Clock_t::time_point kStart)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock_t::now() - kStart).count();
}

class GUIBackgroundImageLoaderTest : public CImageCacheFixture
{
protected:
    Loader_t& Loader() { return *Reg().GetBackgroundLoader(); }
    ImageResource_t Loading()
    {
        Loader_t::CQueueLock kLock(Loader());
        return Loader().GetUsedImage();
    }
    // Main-loop passes until the condition holds.
    bool PrefetchUntil(const std::function<bool()>& rkCondition)
    {
        return WaitFor([&]() {
            Reg().PrefetchNow();
            return rkCondition();
        });
    }
    // Nothing queued and nothing being loaded; the queue's lock orders the worker's last load
    // before whatever the test looks at next.
    bool Settled() { return Reg().GetNofImagesInPrefetchList() == 0 && Loading() == DUMMY_IMAGE; }
};

TEST_F(GUIBackgroundImageLoaderTest, PrefetchNowReturnsAtOnceWithoutLoaderAndDoesNotSleepOnAnEmptyQueue)
{
    // A pass that slept would take at least a millisecond: 2000 passes at least two seconds.
    Clock_t::time_point kStart = Clock_t::now();
    for (int i = 0; i < 2000; ++i)
        Reg().PrefetchNow();
    EXPECT_LT(MsSince(kStart), 1000);
    EXPECT_EQ(Reg().GetBackgroundLoader(), nullptr);

    // The count creates the loader and starts its worker, which comes to the gate.
    EXPECT_EQ(Reg().GetNofImagesInPrefetchList(), 0u);
    ASSERT_NE(Reg().GetBackgroundLoader(), nullptr);
    EXPECT_EQ(m_kTrace.Count("DEBUG: Creating CGUIBackgroundImageLoader. \n"), 1u);
    EXPECT_EQ(m_kTrace.Count("DEBUG: Creating BackgroundImageLoaderThread. \n"), 1u);
    EXPECT_EQ(Loader().GetDelay(), 50u);

    kStart = Clock_t::now();
    for (int i = 0; i < 2000; ++i)
        Reg().PrefetchNow();
    EXPECT_LT(MsSince(kStart), 1000);

    // The worker runs: a queued image comes in through the gate.
    Register(1, 1);
    Reg().AddToPrefetchQueue(Img(1));
    EXPECT_TRUE(PrefetchUntil([&]() { return Loaded(1); }));
}

TEST_F(GUIBackgroundImageLoaderTest, AnImageIsQueuedOnceAndAnewAfterTheWorkerTookIt)
{
    // The default pause keeps the worker from passing the gate twice in one opening, after which
    // it would take a new item at once.
    Register(1, 2);
    Reg().AddToPrefetchQueue(Img(1));
    Reg().AddToPrefetchQueue(Img(1));
    EXPECT_EQ(Reg().GetNofImagesInPrefetchList(), 1u);
    EXPECT_FALSE(Loaded(1));
    EXPECT_TRUE(PrefetchUntil([&]() { return Loaded(1) && Reg().GetNofImagesInPrefetchList() == 0; }));
    Reg().AddToPrefetchQueue(Img(1));
    EXPECT_EQ(Reg().GetNofImagesInPrefetchList(), 1u);
    // The worker loads nothing twice: the image is there already.
    EXPECT_TRUE(PrefetchUntil([&]() { return Reg().GetNofImagesInPrefetchList() == 0; }));
    EXPECT_TRUE(Loaded(1));
    EXPECT_EQ(Reg().GetImageRequestCount(Img(1)), 0);
}

TEST_F(GUIBackgroundImageLoaderTest, AQueuedImageTakenOffTheQueueIsNeverLoaded)
{
    Register(1, 2);
    Register(2, 2);
    Reg().SetPrefetchDelay(0);
    Reg().AddToPrefetchQueue(Img(1));
    Reg().AddToPrefetchQueue(Img(2));
    EXPECT_TRUE(Reg().RemoveFromPrefetchQueue(Img(1)));
    EXPECT_FALSE(Reg().RemoveFromPrefetchQueue(Img(1)));
    EXPECT_EQ(Reg().GetNofImagesInPrefetchList(), 1u);
    EXPECT_TRUE(PrefetchUntil([&]() { return Loaded(2); }));
    for (int i = 0; i < 20; ++i)
        Reg().PrefetchNow();
    EXPECT_FALSE(Loaded(1));
}

TEST_F(GUIBackgroundImageLoaderTest, APrefetchedImageNobodyRequestedIsUnloadedAtTheNextPass)
{
    // With and without a cache: with one the worker preloads into the free list.
    for (bool bCache : {false, true})
    {
        SCOPED_TRACE(bCache ? "cache" : "no cache");
        CGUIResourceManager::DeleteInstance();
        CGUIImageCache::DeleteInstance();
        if (bCache)
            CGUIImageCache::CreateInstance(1000000, IC_REPLACEMENT_POLICY_LRU, IC_REPLACEMENT_POLICY_FIFO);
        Register(1, 2);
        Register(2, 2);
        Reg().SetPrefetchDelay(0);
        Reg().AddToPrefetchQueue(Img(1));
        Reg().AddToPrefetchQueue(Img(2));
        ASSERT_TRUE(PrefetchUntil([&]() { return Loaded(1) && Loaded(2) && Settled(); }));
        if (bCache)
        {
            EXPECT_TRUE(Cache().GetFreeListManager()->Contains(Img(1)));
        }

        // A control requests image 2: it stays.
        Reg().RequestImageResource(Img(2));
        EXPECT_FALSE(Reg().RemoveFromPrefetchQueue(Img(1)));
        EXPECT_FALSE(Reg().RemoveFromPrefetchQueue(Img(2)));
        EXPECT_TRUE(Loaded(1));
        Reg().PrefetchNow();
        EXPECT_FALSE(Loaded(1));
        EXPECT_TRUE(Loaded(2));
        if (bCache)
        {
            EXPECT_FALSE(Cache().GetFreeListManager()->Contains(Img(1)));
            EXPECT_TRUE(Cache().GetUsedListManager()->Contains(Img(2)));
        }
        Reg().FreeImageResource(Img(2));
    }
}

TEST_F(GUIBackgroundImageLoaderTest, AnImageReleasedWhileTheWorkerLoadsItIsUnloadedAfterTheLoad)
{
    Register(1, 2);
    Reg().SetPrefetchDelay(0);
    // Holding the wrapper's image lock stops the worker inside its load.
    m_pkGfx->HoldImageLock();
    Reg().AddToPrefetchQueue(Img(1));
    const bool bLoading = PrefetchUntil([&]() { return Loading() == Img(1); });
    // Neither call waits for the image lock while the worker loads that very image.
    EXPECT_FALSE(Reg().RemoveFromPrefetchQueue(Img(1)));
    Reg().PrefetchNow();
    m_pkGfx->ReleaseImageLock();
    ASSERT_TRUE(bLoading);
    ASSERT_TRUE(WaitFor([&]() { return Loading() == DUMMY_IMAGE; }));
    EXPECT_TRUE(Loaded(1));
    Reg().PrefetchNow();
    EXPECT_FALSE(Loaded(1));
}

// Main-loop passes while images wait in the queue must not stall the main thread.
TEST_F(GUIBackgroundImageLoaderTest, PassesWithImagesQueuedReturnAtOnce)
{
    Register(1, 2);
    Register(2, 2);
    Reg().SetPrefetchDelay(0);
    // The worker stuck inside the load of image 1, with image 2 still queued.
    m_pkGfx->HoldImageLock();
    Reg().AddToPrefetchQueue(Img(1));
    Reg().AddToPrefetchQueue(Img(2));
    const bool bLoading = PrefetchUntil([&]() { return Loading() == Img(1); });
    const Clock_t::time_point kStart = Clock_t::now();
    for (int i = 0; i < 1000; ++i)
        Reg().PrefetchNow();
    const long long llMs = MsSince(kStart);
    m_pkGfx->ReleaseImageLock();
    ASSERT_TRUE(bLoading);
    EXPECT_LT(llMs, 500);
    EXPECT_TRUE(PrefetchUntil([&]() { return Loaded(2) && Settled(); }));
}

// A pass granted while the worker loads is kept for it; when the queue was emptied meanwhile the
// worker finds nothing, and then takes the next image queued without waiting for a pass.
TEST_F(GUIBackgroundImageLoaderTest, WithoutPauseAWorkerThatFoundTheQueueEmptyPollsIt)
{
    Register(1, 1);
    Register(2, 1);
    Register(3, 1);
    Reg().SetPrefetchDelay(0);
    m_pkGfx->HoldImageLock();
    Reg().AddToPrefetchQueue(Img(1));
    const bool bLoading = PrefetchUntil([&]() { return Loading() == Img(1); });
    Reg().AddToPrefetchQueue(Img(2));
    Reg().PrefetchNow();
    EXPECT_TRUE(Reg().RemoveFromPrefetchQueue(Img(2)));
    m_pkGfx->ReleaseImageLock();
    ASSERT_TRUE(bLoading);
    // Back from the load, through the kept pass to the empty queue, and asleep until an image comes.
    ASSERT_TRUE(WaitFor([&]() {
        Loader_t::CQueueLock kLock(Loader());
        return Loader().WaitsForAnyImage();
    }));
    Reg().AddToPrefetchQueue(Img(3));
    EXPECT_TRUE(WaitFor([&]() { return Loaded(3); }, 1000));
    EXPECT_FALSE(Loaded(2));
    // Polling with a pause ends with the registry after at most one pause.
    Reg().AddToPrefetchQueue(Img(90));
    Reg().PrefetchNow();
    Reg().SetPrefetchDelay(200);
    const Clock_t::time_point kStart = Clock_t::now();
    CGUIResourceManager::DeleteInstance();
    EXPECT_LT(MsSince(kStart), 1000);
}

TEST_F(GUIBackgroundImageLoaderTest, DestroyingTheRegistryEndsTheWorkerAtTheGate)
{
    EXPECT_EQ(Reg().GetNofImagesInPrefetchList(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const Clock_t::time_point kStart = Clock_t::now();
    CGUIResourceManager::DeleteInstance();
    // One delay of 50 ms at most, and the join.
    EXPECT_LT(MsSince(kStart), 1000);
}

TEST_F(GUIBackgroundImageLoaderTest, DestroyingTheRegistryEndsTheWorkerAfterItsLoadAndOneDelay)
{
    Register(1, 2);
    Register(2, 2);
    Reg().SetPrefetchDelay(100);
    m_pkGfx->HoldImageLock();
    Reg().AddToPrefetchQueue(Img(1));
    Reg().AddToPrefetchQueue(Img(2));
    const bool bLoading = PrefetchUntil([&]() { return Loading() == Img(1); });
    // The load can finish only once the lock is given back, after the registry has begun to go.
    std::thread kReleaser([&]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_pkGfx->ReleaseImageLock();
    });
    const Clock_t::time_point kStart = Clock_t::now();
    CGUIResourceManager::DeleteInstance();
    const long long llMs = MsSince(kStart);
    kReleaser.join();
    ASSERT_TRUE(bLoading);
    EXPECT_GE(llMs, 100);
    EXPECT_LT(llMs, 1500);
    EXPECT_TRUE(Loaded(1));
    // The worker did not go on to the next queued image.
    EXPECT_FALSE(Loaded(2));
}

TEST_F(GUIBackgroundImageLoaderTest, DestroyingTheRegistryDuringTheDelayLoadsNothingMore)
{
    Register(1, 2);
    Register(2, 2);
    Reg().SetPrefetchDelay(300);
    Reg().AddToPrefetchQueue(Img(1));
    Reg().AddToPrefetchQueue(Img(2));
    ASSERT_TRUE(PrefetchUntil([&]() { return Loaded(1); }));
    const Clock_t::time_point kStart = Clock_t::now();
    CGUIResourceManager::DeleteInstance();
    EXPECT_LT(MsSince(kStart), 1500);
    EXPECT_FALSE(Loaded(2));
}

// Without a cache the worker loads straight into the wrapper's image table while the main thread
// blits from it: each round the image is registered anew with another colour, which drops the
// loaded one, and is blitted without pause until the new picture shows. A blit must never see a
// half-loaded entry (and the thread sanitizer must see no unordered access to the table).
TEST_F(GUIBackgroundImageLoaderTest, BlitsWhileTheWorkerLoadsTheSameImageSeeOnlyWholePictures)
{
    Reg().SetPrefetchDelay(0);
    for (uint32_t uiRound = 0; uiRound < 40; ++uiRound)
    {
        SCOPED_TRACE(uiRound);
        const uint32_t uiColor = 0xFF000000u | (0x010305u * (uiRound + 1));
        Reg().RegisterImageResource(U8(Png(8, uiColor)), Img(1), false);
        ASSERT_FALSE(Loaded(1));
        Reg().AddToPrefetchQueue(Img(1));
        Reg().PrefetchNow();
        m_kFrame[0] = 0;
        bool bShown = false;
        const Clock_t::time_point kStart = Clock_t::now();
        while (!bShown && MsSince(kStart) < 2000)
        {
            m_pkGfx->BlitImg(Img(1), 0, 0);
            // Either nothing (not loaded yet) or the whole new picture, never anything else.
            const uint32_t uiCorner = m_kFrame[0];
            const uint32_t uiLast = m_kFrame[W * (16 * 8 - 1) + 15];
            ASSERT_TRUE(uiCorner == 0 || uiCorner == uiColor) << std::hex << uiCorner;
            bShown = uiCorner == uiColor && uiLast == uiColor;
            if (Reg().GetNofImagesInPrefetchList() != 0)
                Reg().PrefetchNow();
        }
        EXPECT_TRUE(bShown);
        ASSERT_TRUE(PrefetchUntil([&]() { return Settled(); }));
    }
}

// The worker prefetches into the cache while the main thread requests, frees, blits, releases
// and unloads the same images; the lists stay consistent (and the thread sanitizer quiet).
TEST_F(GUIBackgroundImageLoaderTest, WorkerAndMainThreadShareTheCacheConsistently)
{
    const int iImages = 24;
    CGUIImageCache::CreateInstance(40 * 1024, IC_REPLACEMENT_POLICY_LRU, IC_REPLACEMENT_POLICY_GREEDY);
    for (int i = 1; i <= iImages; ++i)
        Register(i, 1 + i % 4, i % 5 == 0);
    Reg().SetPrefetchDelay(0);
    std::mt19937 kRandom(24);
    std::vector<int> aiRequests(iImages + 1, 0);
    for (int iRound = 0; iRound < 400; ++iRound)
    {
        const int iID = 1 + static_cast<int>(kRandom() % iImages);
        switch (kRandom() % 6)
        {
        case 0:
        case 1:
            Reg().AddToPrefetchQueue(Img(iID));
            break;
        case 2:
            Reg().RemoveFromPrefetchQueue(Img(iID));
            break;
        case 3:
            Reg().RequestImageResource(Img(iID));
            ++aiRequests[iID];
            break;
        case 4:
            if (aiRequests[iID] > 0)
            {
                Reg().FreeImageResource(Img(iID));
                --aiRequests[iID];
            }
            break;
        default:
            m_pkGfx->BlitImg(Img(iID), 0, 0);
            break;
        }
        Reg().PrefetchNow();
    }
    ASSERT_TRUE(PrefetchUntil([&]() { return Settled(); }));

    // Every image the cache lists is loaded, counted once, and the usage is the sum of their sizes.
    CGUIImageCacheImpl& rkCache = static_cast<CGUIImageCacheImpl&>(Cache());
    uB_UInt uiSum = 0;
    uB_UInt uiListed = 0;
    for (int i = 1; i <= iImages; ++i)
    {
        const bool bUsed = rkCache.GetUsedListManager()->Contains(Img(i));
        const bool bFree = rkCache.GetFreeListManager()->Contains(Img(i));
        EXPECT_FALSE(bUsed && bFree) << i;
        if (bUsed || bFree)
        {
            EXPECT_TRUE(Loaded(i)) << i;
            ++uiListed;
            uiSum += m_pkGfx->GetImageSizeLocked(Img(i));
        }
    }
    EXPECT_EQ(rkCache.GetCurrentMemoryUsage(), uiSum);
    EXPECT_LE(uiSum, rkCache.GetCacheSizeLimit());
    // No image is listed twice.
    EXPECT_EQ(rkCache.GetUsedListManager()->GetQuantity() + rkCache.GetFreeListManager()->GetQuantity(), uiListed);
    for (int i = 1; i <= iImages; ++i)
        while (aiRequests[i]-- > 0)
            Reg().FreeImageResource(Img(i));
}
}  // namespace
