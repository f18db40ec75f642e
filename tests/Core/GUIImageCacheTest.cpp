// Tests of the image cache on the software graphics wrapper with PNG files: budget, lists and policies, access notification, settings file and the registry's cache branches.
#include "GUIException.h"
#include "GUIImageCacheImpl.h"
#include "GUIImageCacheReplacementManagerImpl.h"
#include "GUIImageCacheReplacementPolicy.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReaderXML.h"
#include "ImageCacheTestSupport.h"

#include <algorithm>
#include <functional>
#include <fstream>
#include <list>

namespace
{
// Budgets and sizes in these tests are bytes. The helpers take KB counts and multiply by this, so
// Use(1, 30) expects the wrapper to report 30720 bytes, and a budget of 100 * KB is 102400.
const uB_UInt KB = 1024;

// Builds on CImageCacheFixture, whose Cache, Register, Png, Img, Loaded, Reg and U8 helpers and
// whose m_pkGfx, m_kTrace, m_kDir, m_iFiles and m_kFrame members the tests use. The helpers added
// here create the cache, fill either list, measure the order in which images are given up, and
// write settings files.
class GUIImageCacheTest : public CImageCacheFixture
{
protected:
    // The downcast is unchecked. It relies on the instance made by CreateInstance being a
    // CGUIImageCacheImpl, which the debug line checked in the first test names. GetFreeListSize
    // and GetUsedListSize are reached only through it.
    CGUIImageCacheImpl& Impl() { return static_cast<CGUIImageCacheImpl&>(Cache()); }
    // A second CreateInstance keeps the existing cache, so every test that creates more than once
    // calls DeleteInstance first.
    void Create(uB_UInt uiBudget, ReplacementPolicyType_t eUsed, ReplacementPolicyType_t eFree)
    {
        CGUIImageCache::CreateInstance(uiBudget, eUsed, eFree);
        // ASSERT_NE returns only from this helper. A caller goes on after a failed creation, but
        // the recorded failure still fails the test.
        ASSERT_NE(CGUIImageCache::GetInstance(), nullptr);
    }
    // Loads a registered file of that size through the cache into the used list.
    void Use(int iID, unsigned uiKB)
    {
        // Register writes a PNG of the given size and returns its path. The same ID can be
        // registered again after DeleteInstance, as the looping tests do.
        const std::string kPath = Register(iID, uiKB);
        ASSERT_TRUE(Cache().LoadImg(U8(kPath), Img(iID)));
        // The check ties the later budget arithmetic to the decoded size. For Use(4, 40) the
        // wrapper must hold 40960 bytes, otherwise the expected usages such as 80 * KB would not
        // add up.
        ASSERT_EQ(m_pkGfx->GetImageSizeLocked(Img(iID)), uiKB * KB);
    }
    // Preloads into the free list.
    void Keep(int iID, unsigned uiKB)
    {
        const std::string kPath = Register(iID, uiKB);
        ASSERT_TRUE(Cache().PreloadImg(U8(kPath), Img(iID)));
    }
    // Frees one byte at a time and returns the IDs in the order in which they were unloaded.
    std::vector<int> UnloadOrder(const std::vector<int>& rkIDs)
    {
        // Each round asks the cache for just one byte, so it gives up as little as its policies
        // allow. After each round, every ID that has become unloaded since the last round is
        // appended.
        std::vector<int> aiOrder;
        // The loop ends once every ID has been seen or once FreeSpace reports failure. In the
        // second case the shorter vector returned makes the caller's comparison fail.
        while (aiOrder.size() < rkIDs.size() && Cache().FreeSpace(1))
        {
            for (int iID : rkIDs)
            {
                // The find keeps an ID from being appended again in a later round. If one call
                // freed two images at once, they would be recorded in the order of rkIDs.
                if (!Loaded(iID) && std::find(aiOrder.begin(), aiOrder.end(), iID) == aiOrder.end())
                    aiOrder.push_back(iID);
            }
        }
        return aiOrder;
    }
    std::string WriteSettings(const std::string& kName, const std::string& kEntries, int iCount, int iVersion = 1)
    {
        const std::string kPath = m_kDir.File(kName);
        // The temporary stream is flushed and closed at the end of this full expression, so the
        // file is complete before its path is returned. iCount is written as given, whatever the
        // number of entries; the "c3" case relies on this to claim three entries for one.
        std::ofstream(kPath) << "<CacheConfig>\n<FileVersion>" << iVersion << "</FileVersion>\n<Entries>" << iCount
                             << "</Entries>\n"
                             << kEntries << "</CacheConfig>\n";
        return kPath;
    }
    static std::string Entry(const std::string& kResolution, long long llSize, int iFree, int iUsed)
    {
        // The policy numbers are written free first, then used. The settings test reads 2 and 3
        // this way into a FIFO free policy and an LRU used policy.
        return "<ImageCacheConfig>\n<Resolution>" + kResolution + "</Resolution>\n<CacheSize>" +
               std::to_string(llSize) + "</CacheSize>\n<ReplacementFree>" + std::to_string(iFree) +
               "</ReplacementFree>\n<ReplacementUsed>" + std::to_string(iUsed) +
               "</ReplacementUsed>\n</ImageCacheConfig>\n";
    }
};

TEST_F(GUIImageCacheTest, CreateInstanceTakesTheUsedPolicyFirstAndRefusesUnknownTypes)
{
    struct Case
    {
        int iUsed, iFree;
        bool bCreated;
    };
    // Only the first two pairs are accepted. Putting the bad value once in the used position and
    // once in the free position shows that both arguments are checked.
    const Case akCases[] = {{IC_REPLACEMENT_POLICY_LRU, IC_REPLACEMENT_POLICY_FIFO, true},
                            {IC_REPLACEMENT_POLICY_DUMMY, IC_REPLACEMENT_POLICY_GREEDY, true},
                            {4, IC_REPLACEMENT_POLICY_FIFO, false},
                            {IC_REPLACEMENT_POLICY_LRU, -1, false}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.iUsed) + "/" + std::to_string(k.iFree));
        // The cache is deleted and the trace cleared before each case, so the counts of one below
        // come from this case's call alone.
        CGUIImageCache::DeleteInstance();
        m_kTrace.Clear();
        CGUIImageCache::CreateInstance(1000000, static_cast<ReplacementPolicyType_t>(k.iUsed),
                                       static_cast<ReplacementPolicyType_t>(k.iFree));
        ASSERT_EQ(CGUIImageCache::GetInstance() != nullptr, k.bCreated);
        if (!k.bCreated)
        {
            EXPECT_EQ(m_kTrace.Count("ERROR: "), 1u);
            EXPECT_EQ(m_kTrace.Count("Invalid replacement policy type"), 1u);
            continue;
        }
        EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIImageCacheImpl instantiated.\n"), 1u);
        EXPECT_EQ(Cache().GetUsedReplacementPolicy()->GetPolicyType(), k.iUsed);
        EXPECT_EQ(Cache().GetFreeReplacementPolicy()->GetPolicyType(), k.iFree);
        EXPECT_EQ(Cache().GetCacheSizeLimit(), 1000000u);
        // A second call keeps the cache there is.
        CGUIImageCache* pkFirst = CGUIImageCache::GetInstance();
        // A budget of 5 and FIFO policies would show if this call replaced the instance. The
        // unchanged pointer and limit show that it is ignored.
        CGUIImageCache::CreateInstance(5, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
        EXPECT_EQ(CGUIImageCache::GetInstance(), pkFirst);
        EXPECT_EQ(Cache().GetCacheSizeLimit(), 1000000u);
    }
}

TEST_F(GUIImageCacheTest, LoadingFreesFromTheFreeListFirst)
{
    Create(100 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
    Use(1, 30);
    Use(2, 30);
    Keep(3, 20);
    // Usage counts both lists: 30 + 30 KB in use plus 20 KB preloaded gives 80 KB.
    ASSERT_EQ(Cache().GetCurrentMemoryUsage(), 80 * KB);
    ASSERT_EQ(Impl().GetFreeListSize(), 20 * KB);

    // 80 + 40 = 120 KB exceeds the 100 KB budget by 20 KB. The free list holds exactly that in
    // image 3, so only image 3 goes and the used images all stay.
    Use(4, 40);
    EXPECT_FALSE(Loaded(3));
    EXPECT_TRUE(Loaded(1) && Loaded(2) && Loaded(4));
    EXPECT_EQ(Impl().GetFreeListSize(), 0u);
    // After the load, the used list fills the budget to the byte.
    EXPECT_EQ(Impl().GetUsedListSize(), 100 * KB);
    EXPECT_EQ(m_kTrace.Count("CGUIImageCacheImpl::UnloadImage: removed ImageID 3 and freed 20KB.\n"), 1u);
}

TEST_F(GUIImageCacheTest, LoadingThenGivesUpTheEndOfTheUsedList)
{
    Create(100 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
    // With three 40 KB images, the third load needs 20 KB. Under FIFO the image loaded first is
    // the one given up.
    Use(1, 40);
    Use(2, 40);
    Use(3, 40);
    // The oldest goes, and only it: 40 KB cover the 20 KB missing.
    EXPECT_FALSE(Loaded(1));
    EXPECT_TRUE(Loaded(2) && Loaded(3));
    EXPECT_EQ(Cache().GetCurrentMemoryUsage(), 80 * KB);
}

TEST_F(GUIImageCacheTest, LoadingThatCannotMakeRoomWarnsAndLeavesTheImageUnloaded)
{
    // With DUMMY policies on both lists nothing can be given up, so the third 40 KB image, which
    // needs 20 KB, has no room.
    Create(100 * KB, IC_REPLACEMENT_POLICY_DUMMY, IC_REPLACEMENT_POLICY_DUMMY);
    Use(1, 40);
    Use(2, 40);
    const std::string kPath = Register(3, 40);
    EXPECT_FALSE(Cache().LoadImg(U8(kPath), Img(3)));
    EXPECT_FALSE(Loaded(3));
    EXPECT_TRUE(Loaded(1) && Loaded(2));
    EXPECT_EQ(Cache().GetCurrentMemoryUsage(), 80 * KB);
    EXPECT_EQ(m_kTrace.Count("WARNING: CGUIImageCacheImpl::LoadImg: Unable to free enough space (40KB) for image 3: " +
                             kPath + " - image is not loaded.\n"),
              1u);
    // The UnloadImage line confirms that the attempt to make room was made and that it removed
    // nothing.
    EXPECT_EQ(m_kTrace.Count("CGUIImageCacheImpl::UnloadImage: Could not remove any image!\n"), 1u);
}

// An image the wrapper holds outside the cache (loaded by the application, or being drawn while
// the prefetch thread asks for it) is not the cache's to unload when it cannot take it.
TEST_F(GUIImageCacheTest, AFullCacheLeavesAnImageLoadedWithoutIt)
{
    const struct
    {
        const char* pcCall;
        std::function<uB_Bool(const uB_String&, ImageResource_t)> fnLoad;
    } akCases[] = {
        {"PreloadImg", [](const uB_String& k, ImageResource_t e) { return Cache().PreloadImg(k, e); }},
        {"LoadImg", [](const uB_String& k, ImageResource_t e) { return Cache().LoadImg(k, e); }},
    };
    // An image loaded directly stays loaded after its case, since the cache never held it. Each
    // case therefore takes a fresh ID, so the direct load starts from an unloaded image.
    int iID = 3;
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcCall);
        CGUIImageCache::DeleteInstance();
        Create(100 * KB, IC_REPLACEMENT_POLICY_DUMMY, IC_REPLACEMENT_POLICY_DUMMY);
        Use(1, 40);
        Use(2, 40);
        // The file is not registered, and the wrapper loads it without the cache, so the cache has
        // no entry for it.
        const std::string kPath = Png(40);
        m_pkGfx->LoadImg(U8(kPath), Img(iID));
        ASSERT_TRUE(Loaded(iID));
        EXPECT_FALSE(rkCase.fnLoad(U8(kPath), Img(iID)));
        EXPECT_TRUE(Loaded(iID));
        // Usage stays 80 KB: the directly loaded 40 KB are not counted, and the refused call adds
        // nothing.
        EXPECT_EQ(Cache().GetCurrentMemoryUsage(), 80 * KB);
        ++iID;
    }
}

TEST_F(GUIImageCacheTest, AnImageFitsUpToTheLastByteOfTheBudget)
{
    // Usage plus size equal to the budget fits; one byte less budget needs room.
    const struct
    {
        uB_UInt uiBudget;
        bool bFirstStays;
    } akCases[] = {{100 * KB, true}, {100 * KB - 1, false}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.uiBudget);
        CGUIImageCache::DeleteInstance();
        Create(k.uiBudget, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
        Use(1, 60);
        Use(2, 40);
        EXPECT_EQ(Loaded(1), k.bFirstStays);
        EXPECT_TRUE(Loaded(2));
    }
    // An image larger than the whole budget gives nothing else up.
    CGUIImageCache::DeleteInstance();
    Create(50 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
    Use(1, 30);
    const std::string kPath = Register(2, 60);
    // 60 KB exceed the 50 KB budget even on an empty cache. The load fails without unloading image
    // 1, since freeing could not help.
    EXPECT_FALSE(Cache().LoadImg(U8(kPath), Img(2)));
    EXPECT_TRUE(Loaded(1));
    EXPECT_FALSE(Loaded(2));
}

TEST_F(GUIImageCacheTest, GreedyGivesUpTheLargestFirstAndPutsAnEqualSizeBeforeItsTwin)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_GREEDY);
    Keep(1, 10);
    Keep(2, 30);
    Keep(3, 20);
    Keep(4, 20);
    // Sizes of 10, 30, 20 and 20 KB come out as 2, 3, 4, 1. The 30 KB image goes first, then the
    // two 20 KB images with image 3, kept earlier, ahead of image 4, and the 10 KB image goes
    // last.
    EXPECT_EQ(UnloadOrder({1, 2, 3, 4}), (std::vector<int>{2, 3, 4, 1}));
}

TEST_F(GUIImageCacheTest, LruMovesAnAccessedImageToTheFront)
{
    // Blits report the access; FIFO keeps the order of loading.
    const struct
    {
        ReplacementPolicyType_t eUsed;
        int iFirstOut;
    } akCases[] = {{IC_REPLACEMENT_POLICY_LRU, 2}, {IC_REPLACEMENT_POLICY_FIFO, 1}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.eUsed);
        CGUIImageCache::DeleteInstance();
        Create(1000 * KB, k.eUsed, IC_REPLACEMENT_POLICY_FIFO);
        Use(1, 10);
        Use(2, 10);
        Use(3, 10);
        // The blit reports an access to image 1. Under LRU this moves it ahead of 2 and 3, so
        // image 2 becomes the first given up; under FIFO, image 1 is still first.
        m_pkGfx->BlitImg(Img(1), 0, 0);
        EXPECT_EQ(UnloadOrder({1, 2, 3}).front(), k.iFirstOut);
    }
}

TEST_F(GUIImageCacheTest, TheSameImageAccessedTwiceInARowIsHandledOnce)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_LRU, IC_REPLACEMENT_POLICY_FIFO);
    Use(1, 10);
    Keep(2, 10);
    // Image 2 was only preloaded, never requested, so it sits on the free list with a request
    // count of 0.
    const std::string kWarning = "Access to image on free list (ID: 2, request count: 0).\n";
    m_pkGfx->BlitImg(Img(2), 0, 0);
    // A blit and then a size query of the same image are two accesses in a row, and they produce
    // one warning between them.
    m_pkGfx->GetImgWidth(Img(2));
    EXPECT_EQ(m_kTrace.Count(kWarning), 1u);
    m_pkGfx->BlitImg(Img(1), 0, 0);
    // The blit of image 1 in between makes this query of image 2 a new access, which gives the
    // second warning.
    m_pkGfx->GetImgHeight(Img(2));
    EXPECT_EQ(m_kTrace.Count(kWarning), 2u);
}

TEST_F(GUIImageCacheTest, SetCacheSizeLimitFreesTheDifferenceOrKeepsTheBudget)
{
    const struct
    {
        ReplacementPolicyType_t ePolicy;
        uB_UInt uiLimit;
        bool bResult;
        uB_UInt uiLimitAfter;
        bool bFirstStays;
    } akCases[] = {
        {IC_REPLACEMENT_POLICY_FIFO, 200 * KB, true, 200 * KB, true},
        {IC_REPLACEMENT_POLICY_FIFO, 80 * KB, true, 80 * KB, true},
        {IC_REPLACEMENT_POLICY_FIFO, 50 * KB, true, 50 * KB, false},
        {IC_REPLACEMENT_POLICY_DUMMY, 50 * KB, false, 100 * KB, true},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.ePolicy) + " " + std::to_string(k.uiLimit));
        CGUIImageCache::DeleteInstance();
        Create(100 * KB, k.ePolicy, k.ePolicy);
        Use(1, 40);
        Use(2, 40);
        EXPECT_EQ(Cache().SetCacheSizeLimit(k.uiLimit), k.bResult);
        EXPECT_EQ(Cache().GetCacheSizeLimit(), k.uiLimitAfter);
        EXPECT_EQ(Loaded(1), k.bFirstStays);
        EXPECT_TRUE(Loaded(2));
    }
}

TEST_F(GUIImageCacheTest, ANewGreedyFreePolicyTakesTheImagesInSizeOrder)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
    Keep(1, 10);
    Keep(2, 30);
    Keep(3, 20);
    Cache().SetFreeReplacementPolicy(CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(
        IC_REPLACEMENT_POLICY_GREEDY, new CGUIImageCacheReplacementManagerImpl()));
    // Replacing the policy moves the three preloaded images into the new policy's list, and logs a
    // warning.
    EXPECT_EQ(m_kTrace.Count("WARNING: CGUIImageCacheImpl: Replacement policy changed at runtime!"), 1u);
    EXPECT_EQ(Cache().GetFreeReplacementPolicy()->GetPolicyType(), IC_REPLACEMENT_POLICY_GREEDY);
    // The manager handed to the new policy is the one the cache now reports as its free list, and
    // it already counts the 60 KB of the three images.
    EXPECT_EQ(Cache().GetFreeListManager(), Cache().GetFreeReplacementPolicy()->GetImageCacheReplacementManager());
    EXPECT_EQ(Impl().GetFreeListSize(), 60 * KB);
    // The images come out by size, 30, 20 then 10 KB, where the FIFO policy would have given them
    // up in the order they were kept.
    EXPECT_EQ(UnloadOrder({1, 2, 3}), (std::vector<int>{2, 3, 1}));

    // No list is left without a policy: a null one is refused, an unknown type makes none.
    CGUIImageCacheReplacementPolicy* pkBefore = Cache().GetFreeReplacementPolicy();
    // A null policy is ignored, and the previous one stays in place.
    Cache().SetFreeReplacementPolicy(nullptr);
    EXPECT_EQ(Cache().GetFreeReplacementPolicy(), pkBefore);
    EXPECT_EQ(CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(
                  static_cast<ReplacementPolicyType_t>(9), new CGUIImageCacheReplacementManagerImpl()),
              nullptr);
}

TEST_F(GUIImageCacheTest, ListsCountSizesAndRefuseEmptyEntries)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
    CGUIImageCacheReplacementManagerImpl kList;
    // The dummy image ID and a size of 0 are both refused. Moving an image that is not in the list
    // returns false.
    EXPECT_FALSE(kList.AddAtFront(DUMMY_IMAGE, 10));
    EXPECT_FALSE(kList.AddAtFront(Img(1), 0));
    EXPECT_FALSE(kList.BringToFront(Img(1)));
    EXPECT_TRUE(kList.AddAtFront(Img(2), 10));
    EXPECT_TRUE(kList.AddAtFront(Img(3), 20));
    // Image 3 was added last, so it is already at the front, and moving it reports false.
    EXPECT_FALSE(kList.BringToFront(Img(3)));
    EXPECT_TRUE(kList.BringToFront(Img(2)));
    // The size is the sum of the byte counts given to the adds, 10 + 20. The quantity is the
    // number of entries.
    EXPECT_EQ(kList.GetSize(), 30u);
    EXPECT_EQ(kList.GetQuantity(), 2u);
    EXPECT_FALSE(kList.Remove(Img(5)));
    EXPECT_EQ(kList.GetSize(), 30u);
}

// A long mixed run of list operations, images entered twice among them, against a plain list of IDs:
// every answer, the count and the order in which the end gives the images up must agree.
TEST_F(GUIImageCacheTest, AListFollowsAPlainModelThroughMovesRemovalsAndSecondEntries)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
    CGUIImageCacheReplacementManagerImpl kList;
    // The model holds IDs from front to end and may hold an ID twice, just as the list may.
    std::list<int> kModel;  // front first
    const auto Has = [&](int iID) { return std::find(kModel.begin(), kModel.end(), iID) != kModel.end(); };
    // A fixed seed makes all 3000 steps the same on every run, so a failing step number can be
    // reproduced. Each draw keeps only the upper bits of the new seed.
    unsigned uiSeed = 12345;
    const auto Next = [&](unsigned uiRange) {
        uiSeed = uiSeed * 1103515245u + 12345u;
        return (uiSeed >> 16) % uiRange;
    };
    for (int iStep = 0; iStep < 3000; ++iStep)
    {
        SCOPED_TRACE(iStep);
        const int iID = 1 + static_cast<int>(Next(12));
        // Of the eight outcomes, one adds at the front, one adds sorted, three move an image to
        // the front, two remove by ID, and one removes from the end.
        switch (Next(8))
        {
        case 0:  // mostly new images; now and then a second entry
            // An ID already present is added again one time in four, which puts a second entry
            // into both the list and the model.
            if (!Has(iID) || Next(4) == 0)
            {
                ASSERT_TRUE(kList.AddAtFront(Img(iID), 10));
                kModel.push_front(iID);
            }
            break;
        case 1:
            // No image here is loaded, so every size in the list counts 0 and a sorted add goes to the end.
            if (!Has(iID) || Next(4) == 0)
            {
                ASSERT_TRUE(kList.AddSortedBySize(Img(iID), 10));
                kModel.push_back(iID);
            }
            break;
        case 2:
        case 3:
        case 4:
        {
            // A move succeeds only if the ID is present and not already first. With two entries,
            // the model moves the one nearer the front, and the list must do the same.
            const bool bMoves = Has(iID) && kModel.front() != iID;
            ASSERT_EQ(kList.BringToFront(Img(iID)), bMoves);
            if (bMoves)
            {
                kModel.erase(std::find(kModel.begin(), kModel.end(), iID));
                kModel.push_front(iID);
            }
            break;
        }
        case 5:
        case 6:
        {
            const bool bIn = Has(iID);
            // Remove must report whether the ID was present. The model then drops the entry
            // nearest the front.
            ASSERT_EQ(kList.Remove(Img(iID)), bIn);
            if (bIn)
                kModel.erase(std::find(kModel.begin(), kModel.end(), iID));
            break;
        }
        default:
            // On an empty list, RemoveFromEnd must return the dummy image.
            ASSERT_EQ(kList.RemoveFromEnd(), kModel.empty() ? DUMMY_IMAGE : Img(kModel.back()));
            if (!kModel.empty())
                kModel.pop_back();
        }
        ASSERT_EQ(kList.GetQuantity(), kModel.size());
        // The count and membership are checked after every step, so a divergence is reported at
        // the step that caused it.
        ASSERT_EQ(kList.Contains(Img(iID)), Has(iID));
    }
    // Draining what is left checks the whole remaining order, from the end.
    for (; !kModel.empty(); kModel.pop_back())
        ASSERT_EQ(kList.RemoveFromEnd(), Img(kModel.back()));
    EXPECT_TRUE(kList.IsEmpty());
}

TEST_F(GUIImageCacheTest, AListThatCountedLessThanAnImageTakesThrowsASizeError)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
    Use(1, 40);
    const struct
    {
        bool bFromEnd;
        const char* pcMessage;
    } akCases[] = {{true, "CGUIImageCacheReplacementManagerImpl::RemoveFromEnd: Size error!"},
                   {false, "CGUIImageCacheReplacementManagerImpl::Remove: Size error!"}};
    for (const auto& k : akCases)
    {
        CGUIImageCacheReplacementManagerImpl kList;
        // Image 1 is loaded at 40 KB, but this list is told it holds 10 KB. Taking the image out
        // subtracts more than the list counted, and this throws.
        ASSERT_TRUE(kList.AddAtFront(Img(1), 10 * KB));
        if (k.bFromEnd)
            EXPECT_THROW(kList.RemoveFromEnd(), CGUIException);
        else
            EXPECT_THROW(kList.Remove(Img(1)), CGUIException);
        // Each case uses a fresh list, and the two messages differ, so each is expected exactly
        // once.
        EXPECT_EQ(m_kTrace.Count(k.pcMessage), 1u);
    }
}

TEST_F(GUIImageCacheTest, SettingsTakeTheLastEntryForTheScreen)
{
    Create(1000, IC_REPLACEMENT_POLICY_DUMMY, IC_REPLACEMENT_POLICY_DUMMY);
    const std::string kPath =
        WriteSettings("cache.xml",
                      Entry("640x480", 1000, 0, 0) + Entry("800x480", 500000, 1, 2) + Entry("800x480_night", 9000, 0, 0) +
                          Entry("800x480", 700000, 2, 3),
                      4);
    EXPECT_TRUE(Cache().ReadCacheSettingsFromFile(U8(kPath)));
    EXPECT_EQ(Cache().GetCacheSizeLimit(), 700000u);
    EXPECT_EQ(Cache().GetFreeReplacementPolicy()->GetPolicyType(), IC_REPLACEMENT_POLICY_FIFO);
    EXPECT_EQ(Cache().GetUsedReplacementPolicy()->GetPolicyType(), IC_REPLACEMENT_POLICY_LRU);
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIImageCacheImpl::ReadCacheSettingsFromFile: cache size limit: 700000, free "
                             "replacement: 2, used replacement: 3\n"),
              1u);

    // With an appendix only the entry that carries it matches.
    Cache().SetReadResolutionAppendix(U8("night"));
    EXPECT_TRUE(Cache().ReadCacheSettingsFromFile(U8(kPath)));
    EXPECT_EQ(Cache().GetCacheSizeLimit(), 9000u);
    // Each of the two successful reads adds one such line.
    EXPECT_EQ(m_kTrace.Count("Settings are already initialized.\n"), 2u);

    // Not on a cache that holds images.
    Use(1, 1);
    EXPECT_FALSE(Cache().ReadCacheSettingsFromFile(U8(kPath)));
    EXPECT_EQ(m_kTrace.Count("WARNING: CGUIImageCacheImpl::ReadCacheSettingsFromFile: Tried to re-read settings on "
                             "non-empty cache!\n"),
              1u);
}

TEST_F(GUIImageCacheTest, BadSettingsThrowLeaveNoPolicyAndDropTheTemporaryReader)
{
    const std::string kNoEntry =
        "CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not read cache settings for 800x480.\n";
    const std::string kFailed = "CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not read cache settings.\n";
    const struct
    {
        const char* pcName;
        std::string kContent;  // empty: no file
        std::vector<std::string> akLines;
    } akCases[] = {
        {"no entry for the screen", "x", {kNoEntry, kFailed}},
        {"file missing", "", {"Could not load file '"}},
        {"version 2", "v2", {"Invalid file version 2.\n", kFailed}},
        {"policy type 5", "t5", {"Invalid replacement policy type", kFailed}},
        {"size 0", "s0", {kNoEntry, kFailed}},
        {"count beyond the entries", "c3", {kFailed}},
        {"wrong tag", "tag", {kFailed}},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIImageCache::DeleteInstance();
        Create(1000, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
        m_kTrace.Clear();
        // An unused, numbered name gives the missing-file case a path that was never written. The
        // other cases replace the path with a file they write.
        std::string kPath = m_kDir.File(std::string("missing") + std::to_string(m_iFiles++) + ".xml");
        if (k.kContent == "x")
            kPath = WriteSettings("a.xml", Entry("640x480", 1000, 1, 1) + Entry("1024x768", 1000, 1, 1), 2);
        else if (k.kContent == "v2")
            kPath = WriteSettings("b.xml", Entry("800x480", 1000, 1, 1), 1, 2);
        else if (k.kContent == "t5")
            kPath = WriteSettings("c.xml", Entry("800x480", 1000, 5, 1), 1);
        else if (k.kContent == "s0")
            kPath = WriteSettings("d.xml", Entry("800x480", 0, 1, 1), 1);
        else if (k.kContent == "c3")
            kPath = WriteSettings("e.xml", Entry("800x480", 1000, 1, 1), 3);
        else if (k.kContent == "tag")
            kPath = WriteSettings("f.xml", "<ImageCacheConfig>\n<Size>5</Size>\n</ImageCacheConfig>\n", 1);

        // The caller's reader is the active one before and after, whichever way the call ends.
        CGUIStreamReaderXML kMine;
        // Every case must throw, whether the file is missing, has the wrong version, names an
        // unknown policy, gives a size of 0, claims more entries than it holds, or uses a wrong
        // tag.
        EXPECT_THROW(Cache().ReadCacheSettingsFromFile(U8(kPath)), CGUIException);
        EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kMine);
        const std::vector<std::string> akLines = m_kTrace.Lines();
        size_t uiAt = 0;
        for (const std::string& kLine : k.akLines)
        {
            // The search goes on from where the previous expected line was found, so the expected
            // lines must appear in the trace in the listed order.
            while (uiAt < akLines.size() && akLines[uiAt].find(kLine) == std::string::npos)
                ++uiAt;
            EXPECT_LT(uiAt, akLines.size()) << "missing in order: " << kLine;
        }
        // However the read ends, no file opened by the resource handler is left open.
        EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles(), 0u);
        // Without lists every operation does nothing.
        if (k.kContent != "")
        {
            EXPECT_EQ(Cache().GetFreeReplacementPolicy(), nullptr);
            EXPECT_EQ(Cache().GetUsedListManager(), nullptr);
            const std::string kImage = Register(1, 1);
            // With no lists, the load fails and the image stays unloaded.
            EXPECT_FALSE(Cache().LoadImg(U8(kImage), Img(1)));
            EXPECT_FALSE(Loaded(1));
        }
    }
}

// ---- the registry with a cache ----

TEST_F(GUIImageCacheTest, RegistryFreesAPermanentImageIntoTheFreeList)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_LRU, IC_REPLACEMENT_POLICY_FIFO);
    // The third argument separates the two images: only image 1, registered with true, is kept
    // loaded on the free list after it is freed.
    Register(1, 10, true);
    Register(2, 10, false);
    for (int iID : {1, 2})
        Reg().RequestImageResource(Img(iID));
    EXPECT_TRUE(Cache().GetUsedListManager()->Contains(Img(1)));
    EXPECT_TRUE(Cache().GetUsedListManager()->Contains(Img(2)));
    for (int iID : {1, 2})
        Reg().FreeImageResource(Img(iID));
    EXPECT_TRUE(Cache().GetFreeListManager()->Contains(Img(1)));
    // Freeing moves image 1 to the free list still loaded. Image 2, registered with false, is
    // unloaded instead.
    EXPECT_TRUE(Loaded(1));
    EXPECT_FALSE(Cache().GetFreeListManager()->Contains(Img(2)));
    EXPECT_FALSE(Loaded(2));
    // A new request takes it back into use without loading it again.
    Reg().RequestImageResource(Img(1));
    EXPECT_TRUE(Cache().GetUsedListManager()->Contains(Img(1)));
    // The request takes image 1 from the free list back into use. Usage stays at its 10 KB, so it
    // was not loaded a second time.
    EXPECT_EQ(Cache().GetCurrentMemoryUsage(), 10 * KB);
    Reg().FreeImageResource(Img(1));
}

TEST_F(GUIImageCacheTest, ARefusedPreloadSwitchesPreloadingOff)
{
    Create(100 * KB, IC_REPLACEMENT_POLICY_FIFO, IC_REPLACEMENT_POLICY_FIFO);
    Reg().EnablePreloading(true);
    EXPECT_TRUE(Reg().IsPreloadingEnabled());
    Register(1, 40, true);
    Register(2, 40, true);
    // With preloading on, each registration of a permanent image preloads it onto the free list,
    // bringing usage to 80 KB.
    EXPECT_TRUE(Cache().GetFreeListManager()->Contains(Img(1)) && Cache().GetFreeListManager()->Contains(Img(2)));
    Register(3, 40, true);
    // A third 40 KB image would make 120 KB, so its preload is refused and preloading switches
    // off.
    EXPECT_FALSE(Loaded(3));
    EXPECT_FALSE(Reg().IsPreloadingEnabled());
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::RegisterImageResource: Cache full, preloading stopped.\n"), 1u);
    Register(4, 1, true);
    EXPECT_FALSE(Loaded(4));
    // A 1 KB image would fit in the remaining 20 KB, yet it is not loaded, and the message is not
    // repeated, because preloading stays off.
    EXPECT_EQ(m_kTrace.Count("Cache full, preloading stopped."), 1u);
}

TEST_F(GUIImageCacheTest, ABlitOfAnUnloadedImageLoadsItFromTheRegisteredPath)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_LRU, IC_REPLACEMENT_POLICY_FIFO);
    const std::string kPath = Png(1, 0xFF10E030u);
    Reg().RegisterImageResource(U8(kPath), Img(7), false);
    ASSERT_FALSE(Loaded(7));
    // The blit finds the image unloaded, and the access notice loads it from its registered path
    // into the used list.
    m_pkGfx->BlitImg(Img(7), 5, 6);
    EXPECT_TRUE(Loaded(7));
    EXPECT_TRUE(Cache().GetUsedListManager()->Contains(Img(7)));
    EXPECT_EQ(m_kTrace.Count("CGUIImageCacheImpl::NotifyImageAccess: Cache Miss. Loading the image.\n"), 1u);
    // The frame is indexed by row times W plus column, so (5, 6) is the blit origin and (4, 6)
    // lies just left of it. Masking drops the top byte before the comparison.
    EXPECT_EQ(m_kFrame[6 * W + 5] & 0x00FFFFFFu, 0x10E030u);
    EXPECT_EQ(m_kFrame[6 * W + 4] & 0x00FFFFFFu, 0u);
}

TEST_F(GUIImageCacheTest, DeletingTheCacheUnloadsWhatItHolds)
{
    Create(1000 * KB, IC_REPLACEMENT_POLICY_LRU, IC_REPLACEMENT_POLICY_FIFO);
    Use(1, 10);
    Keep(2, 10);
    // Deleting the cache unloads the images on both lists. No "still contains" line is logged, and
    // each policy's destructor logs once.
    CGUIImageCache::DeleteInstance();
    EXPECT_FALSE(Loaded(1));
    EXPECT_FALSE(Loaded(2));
    EXPECT_EQ(m_kTrace.Count("still contains"), 0u);
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIImageCacheReplacementLru::~CGUIImageCacheReplacementLru called.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIImageCacheReplacementFifo::~CGUIImageCacheReplacementFifo called.\n"), 1u);
}
}  // namespace
