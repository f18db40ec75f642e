// Test helper: the software graphics wrapper over a test frame buffer with the registry, PNG files of given sizes and access to the wrapper's image lock.
#ifndef IMAGECACHETESTSUPPORT_H
#define IMAGECACHETESTSUPPORT_H

#include "ResourceIds.h"
#include "GUIComponentManager.h"
#include "GUIImageCache.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "PngFile.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The software back end with its protected image operations and its image semaphore open.
class CCacheProbeGfx : public CGfxWrapuDrw
{
public:
    explicit CCacheProbeGfx(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) { CreateScreen(); }
    using CGfxWrap::GetImageSizeLocked;
    using CGfxWrap::ImageExistsLocked;
    using CGfxWrap::LoadImg;
    // Holding the semaphore stops every image load of another thread in its tracks.
    void HoldImageLock() { m_kGfxWrapSemaphore.Enter(uB_Semaphore::cuiInfinite); }
    void ReleaseImageLock() { m_kGfxWrapSemaphore.Leave(); }
};

inline uB_String U8(const std::string& k)
{
    return uB_String(k.c_str(), 0, eUTF8);
}

// Polls the condition every millisecond for at most iMs milliseconds.
inline bool WaitFor(const std::function<bool()>& rkCondition, int iMs = 2000)
{
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMs);
    while (!rkCondition())
    {
        if (std::chrono::steady_clock::now() > kEnd)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An 800 x 480 screen, the registry, no cache at the start; PNG files whose loaded images take
// whole kilobytes (16 pixels wide, 16 rows per kilobyte, 4 bytes per opaque pixel).
class CImageCacheFixture : public ::testing::Test
{
protected:
    static constexpr uB_UInt W = 800;
    static constexpr uB_UInt H = 480;

    CImageCacheFixture()
        : m_kFrame(W * H, 0u),
          m_apBuffer{m_kFrame.data()},
          m_kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, W, H, 1, m_apBuffer, false)
    {
    }

    void SetUp() override
    {
        CGUIImageCache::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_pkGfx.reset(new CCacheProbeGfx(&m_kEnv));
    }
    void TearDown() override
    {
        CGUIResourceManager::DeleteInstance();
        CGUIImageCache::DeleteInstance();
        m_pkGfx.reset();
    }

    static CGUIResourceManager& Reg() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    static CGUIImageCache& Cache() { return *CGUIImageCache::GetInstance(); }

    // A new file each call; the colour tells the files apart.
    std::string Png(unsigned uiKB, uint32_t uiColor = 0xFF204060u)
    {
        const std::string kPath = m_kDir.File("img" + std::to_string(m_iFiles++) + ".png");
        EXPECT_TRUE(WritePngFile(kPath, 16, static_cast<int>(16 * uiKB), std::vector<uint32_t>(16 * 16 * uiKB, uiColor),
                                 false));
        return kPath;
    }
    // Registers a new file of that size under the ID (not permanent unless asked).
    std::string Register(int iID, unsigned uiKB, bool bPermanent = false)
    {
        const std::string kPath = Png(uiKB);
        Reg().RegisterImageResource(U8(kPath), Img(iID), bPermanent);
        return kPath;
    }
    bool Loaded(int iID) { return m_pkGfx->ImageExistsLocked(Img(iID)); }

    CTraceCapture m_kTrace;
    CTempDir m_kDir;
    int m_iFiles = 0;
    std::vector<uint32_t> m_kFrame;
    void* m_apBuffer[1];
    CGfxEnv m_kEnv;
    std::unique_ptr<CCacheProbeGfx> m_pkGfx;
};

#endif
