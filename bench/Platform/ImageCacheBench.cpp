// The image cache and the background image loader on the software back end with PNG files: access notification on hits (LRU, FIFO, greedy; 10, 100 and 1000 images) against the same blits without a cache, a load through the cache against a plain load, and prefetch throughput against synchronous loads.
#include "GUIBackgroundImageLoader.h"
#include "GUIComponentManager.h"
#include "GUIImageCache.h"
#include "GUIResourceManager.h"
#include "GUITrace.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "PngFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
const uB_UInt cuiWidth = 800, cuiHeight = 480;
const int ciIcon = 32;  // icons of 32 x 32 pixels

class CBenchGfx : public CGfxWrapuDrw
{
public:
    explicit CBenchGfx(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) { CreateScreen(); }
    using CGfxWrap::LoadImg;
    using CGfxWrapuDrw::UnloadImg;
};

uB_String U8(const std::string& k)
{
    return uB_String(k.c_str(), 0, eUTF8);
}

// The back end over a frame buffer, the registry, the trace silenced, and PNG files.
class CBenchWorld
{
public:
    CBenchWorld()
        : m_kFrame(cuiWidth * cuiHeight, 0u),
          m_apBuffer{m_kFrame.data()},
          m_kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, cuiWidth, cuiHeight, 1, m_apBuffer, false)
    {
        CGUIComponentManager::GetInstance().GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
        m_pkGfx.reset(new CBenchGfx(&m_kEnv));
        for (int i = 0; i < 4; ++i)
        {
            m_akFiles.push_back(m_kDir.File("icon" + std::to_string(i) + ".png"));
            WritePngFile(m_akFiles.back(), ciIcon, ciIcon,
                         std::vector<uint32_t>(ciIcon * ciIcon, 0xFF000000u | (0x304050u * (i + 1))), false);
        }
    }
    ~CBenchWorld()
    {
        CGUIResourceManager::DeleteInstance();
        CGUIImageCache::DeleteInstance();
        m_pkGfx.reset();
        CGUIComponentManager::GetInstance().GetTrace().SetTraceActive(GUITRACE_ACTIVE);
    }
    CGUIResourceManager& Reg() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    // Registers n images (dynamic IDs, so that 1000 fit), cycling through the files.
    std::vector<ImageResource_t> Register(int n)
    {
        std::vector<ImageResource_t> ae;
        for (int i = 0; i < n; ++i)
            ae.push_back(Reg().RegisterDynamicImage(U8(m_akFiles[i % m_akFiles.size()]), false));
        return ae;
    }
    // Loads every image: through the cache into its used list when there is one.
    void LoadAll(const std::vector<ImageResource_t>& ae)
    {
        CGUIImageCache* pkCache = CGUIImageCache::GetInstance();
        for (ImageResource_t e : ae)
        {
            if (pkCache != nullptr)
                pkCache->LoadImg(Reg().GetImagePath(e), e);
            else
                m_pkGfx->LoadImg(Reg().GetImagePath(e), e);
        }
    }

    std::vector<uint32_t> m_kFrame;
    void* m_apBuffer[1];
    CGfxEnv m_kEnv;
    std::unique_ptr<CBenchGfx> m_pkGfx;
    CTempDir m_kDir;
    std::vector<std::string> m_akFiles;
};

// Blits of n different images in turn, so that no access repeats the one before.
void BlitRoundRobin(benchmark::State& state, int iPolicy)
{
    CBenchWorld kWorld;
    if (iPolicy >= 0)
        CGUIImageCache::CreateInstance(64u << 20, static_cast<ReplacementPolicyType_t>(iPolicy),
                                       IC_REPLACEMENT_POLICY_FIFO);
    const std::vector<ImageResource_t> ae = kWorld.Register(static_cast<int>(state.range(0)));
    kWorld.LoadAll(ae);
    size_t i = 0;
    for (auto _ : state)
    {
        kWorld.m_pkGfx->BlitImg(ae[i], static_cast<uB_Value>(i % 700), static_cast<uB_Value>(i % 400));
        if (++i == ae.size())
            i = 0;
    }
    benchmark::DoNotOptimize(kWorld.m_kFrame.data());
    state.SetItemsProcessed(state.iterations());
}

void BM_BlitWithoutCache(benchmark::State& state)
{
    BlitRoundRobin(state, -1);
}
void BM_BlitCacheHitLRU(benchmark::State& state)
{
    BlitRoundRobin(state, IC_REPLACEMENT_POLICY_LRU);
}
void BM_BlitCacheHitFIFO(benchmark::State& state)
{
    BlitRoundRobin(state, IC_REPLACEMENT_POLICY_FIFO);
}
void BM_BlitCacheHitGreedy(benchmark::State& state)
{
    BlitRoundRobin(state, IC_REPLACEMENT_POLICY_GREEDY);
}
BENCHMARK(BM_BlitWithoutCache)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_BlitCacheHitLRU)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_BlitCacheHitFIFO)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_BlitCacheHitGreedy)->Arg(10)->Arg(100)->Arg(1000);

// A miss: the PNG is decoded and loaded each time; the unload belongs to both loops.
void BM_LoadPlain(benchmark::State& state)
{
    CBenchWorld kWorld;
    const ImageResource_t e = kWorld.Register(1)[0];
    const uB_String kPath = kWorld.Reg().GetImagePath(e);
    for (auto _ : state)
    {
        kWorld.m_pkGfx->LoadImg(kPath, e);
        kWorld.m_pkGfx->UnloadImg(e);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadPlain);

void BM_LoadThroughCache(benchmark::State& state)
{
    CBenchWorld kWorld;
    CGUIImageCache::CreateInstance(64u << 20, IC_REPLACEMENT_POLICY_LRU, IC_REPLACEMENT_POLICY_FIFO);
    CGUIImageCache& rkCache = *CGUIImageCache::GetInstance();
    const ImageResource_t e = kWorld.Register(1)[0];
    const uB_String kPath = kWorld.Reg().GetImagePath(e);
    for (auto _ : state)
    {
        rkCache.LoadImg(kPath, e);
        rkCache.UnloadSpecificImage(e);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadThroughCache);

const int ciPrefetchImages = 64;

// Synchronous loads of the files that the prefetch benchmark queues.
void BM_LoadSynchronously(benchmark::State& state)
{
    CBenchWorld kWorld;
    const std::vector<ImageResource_t> ae = kWorld.Register(ciPrefetchImages);
    for (auto _ : state)
    {
        kWorld.LoadAll(ae);
        for (ImageResource_t e : ae)
            kWorld.m_pkGfx->UnloadImg(e);
    }
    state.SetItemsProcessed(state.iterations() * ciPrefetchImages);
}
BENCHMARK(BM_LoadSynchronously)->Unit(benchmark::kMillisecond);

// Queues every image, then runs main-loop passes (PrefetchNow) until the worker has loaded all; the
// passes are 50 us apart, as a main loop waits between passes, so that the test of the queue does
// not take the worker's lock from it all the time.
void BM_Prefetch(benchmark::State& state)
{
    CBenchWorld kWorld;
    const std::vector<ImageResource_t> ae = kWorld.Register(ciPrefetchImages);
    CGUIResourceManager& rkReg = kWorld.Reg();
    rkReg.SetPrefetchDelay(0);
    for (auto _ : state)
    {
        for (ImageResource_t e : ae)
            rkReg.AddToPrefetchQueue(e);
        for (;; std::this_thread::sleep_for(std::chrono::microseconds(50)))
        {
            rkReg.PrefetchNow();
            if (rkReg.GetNofImagesInPrefetchList() != 0)
                continue;
            CGUIResourceManager::CGUIBackgroundImageLoader::CQueueLock kLock(*rkReg.GetBackgroundLoader());
            if (rkReg.GetBackgroundLoader()->GetUsedImage() == DUMMY_IMAGE)
                break;
        }
        state.PauseTiming();
        for (ImageResource_t e : ae)
            kWorld.m_pkGfx->UnloadImg(e);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ciPrefetchImages);
}
BENCHMARK(BM_Prefetch)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
