// Tests of the SDL2 graphics environment on SDL's offscreen video driver: window, frame buffer, presentation, and a frame drawn through the back end.
#include "GUIComponentManager.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "SDLOffscreen.h"
#include "TraceCapture.h"
#include "uDrw_Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
typedef CGUICommonEnums E;

class GfxEnvSDL2Test : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UseOffscreenSDL(); }
    void TearDown() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (rkManager.HasGfxWrap())
            rkManager.DeleteGfxWrap();
        if (rkManager.HasGfxEnv())
            rkManager.DeleteGfxEnv();
    }

    // What the renderer shows, as 0xAARRGGBB words.
    static std::vector<uint32_t> ReadBack(CGfxEnvSDL2& rkEnv, int iWidth, int iHeight)
    {
        std::vector<uint32_t> k(static_cast<size_t>(iWidth) * iHeight, 0);
        // Passing a null rectangle reads the whole target, and a pitch of width * 4 means tightly
        // packed rows of 32-bit ARGB8888 words.
        EXPECT_EQ(SDL_RenderReadPixels(rkEnv.GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, k.data(), iWidth * 4), 0)
            << SDL_GetError();
        return k;
    }

    CTraceCapture m_kTrace;
};

// Opens the refresh for a frame drawn by hand.
class CFrameWrap : public CGfxWrapuDrw
{
public:
    // The wrap is tied to the environment passed in; the using lines let tests mark the dirty
    // rectangle and call Refresh themselves.
    explicit CFrameWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
    using CGfxWrapuDrw::Refresh;
};
}  // namespace

TEST_F(GfxEnvSDL2Test, CreateInstanceRegistersOneEnvironmentWithOneBuffer)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(rkManager.HasGfxEnv());
    ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, 320, 200, 3, true));
    CGfxEnv* pkFirst = &rkManager.GetGfxEnv();
    // A second CreateInstance fails while one environment is registered, whatever its size.
    EXPECT_FALSE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, 100, 100, 1, false));
    EXPECT_EQ(&rkManager.GetGfxEnv(), pkFirst) << "the first environment is kept";

    CGfxEnvSDL2& rkEnv = dynamic_cast<CGfxEnvSDL2&>(*pkFirst);
    // One buffer is created even though three were asked for.
    EXPECT_EQ(rkEnv.GetBufferCount(), 1u) << "whatever count was asked for";
    EXPECT_EQ(rkEnv.GetName(), uB_String("SDL2"));
    EXPECT_TRUE(rkEnv.IsCreated());
    EXPECT_EQ(rkEnv.GetWidth(), 320u);
    EXPECT_EQ(rkEnv.GetHeight(), 200u);
    EXPECT_EQ(rkEnv.GetBPP(), 32);
    EXPECT_NE(rkEnv.GetWindowFlags() & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_EQ(rkEnv.GetWindowFlags() & (SDL_WINDOW_OPENGL | SDL_WINDOW_VULKAN), 0u);
    ASSERT_NE(rkEnv.GetFramebufferSurface(), nullptr);
    ASSERT_NE(rkEnv.GetRenderer(), nullptr);
    void** ppkBuffers = rkEnv.GetFrameBuffers();
    ASSERT_NE(ppkBuffers, nullptr);
    EXPECT_EQ(ppkBuffers[0], rkEnv.GetFramebufferSurface()->pixels);
    // The pitch is exactly width * 4 (1280), so rows have no padding and a pixel's index is y *
    // width + x.
    EXPECT_EQ(rkEnv.GetFramebufferSurface()->pitch, 320 * 4);
    EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(rkEnv.GetWindowHandle())), "");
    EXPECT_TRUE(rkEnv.SwapBuffers());

    LayerConfiguration_t kMain;
    ASSERT_TRUE(rkEnv.GetLayerConfig(0, kMain));
    EXPECT_TRUE(kMain.m_bMainLayer);
    EXPECT_EQ(kMain.m_uiNumBuffers, 1u);
    // The layer records one buffer but no pointer to it.
    EXPECT_EQ(kMain.m_pkBuffers[0], nullptr) << "the frame buffer comes through GetFrameBuffers";
}

TEST_F(GfxEnvSDL2Test, WindowFollowsCaptionAndSize)
{
    // Built directly, not through CreateInstance, so it is destroyed at the end of the test, not
    // by TearDown.
    CGfxEnvSDL2 kEnv(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, 160, 120, false);
    ASSERT_TRUE(kEnv.IsCreated());
    SDL_Window* pkWindow = static_cast<SDL_Window*>(kEnv.GetWindowHandle());
    EXPECT_STREQ(SDL_GetWindowTitle(pkWindow), "");
    kEnv.SetWindowCaption(uB_String("Footlight"));
    EXPECT_STREQ(SDL_GetWindowTitle(pkWindow), "Footlight");
    kEnv.SetScreenSize(200, 100);
    EXPECT_EQ(kEnv.GetWidth(), 200u);
    EXPECT_EQ(kEnv.GetHeight(), 100u);
    // The base class's stored width follows SetScreenSize too.
    EXPECT_EQ(kEnv.CGfxEnv::GetWidth(), 200u);
}

// A size from the configuration that no frame buffer can have creates nothing; the queries
// answer 0 and a new size is still stored.
TEST_F(GfxEnvSDL2Test, RefusedSizeLeavesAnEnvironmentWithoutWindow)
{
    const struct
    {
        uB_UInt uiWidth, uiHeight;
    } akSizes[] = {{0, 200}, {320, 0}, {40000, 10}, {10, 0x80000000u}};
    for (const auto& c : akSizes)
    {
        SCOPED_TRACE(c.uiWidth);
        m_kTrace.Clear();
        CGfxEnvSDL2 kEnv(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, c.uiWidth, c.uiHeight, false);
        EXPECT_EQ(m_kTrace.Count("CGfxEnvSDL2::CreateScreen: Screen size "), 1u);
        EXPECT_FALSE(kEnv.IsCreated());
        EXPECT_EQ(kEnv.GetFrameBuffers(), nullptr);
        EXPECT_EQ(kEnv.GetXPos(), 0u);
        EXPECT_EQ(kEnv.GetYPos(), 0u);
        EXPECT_EQ(kEnv.GetWidth(), 0u);
        EXPECT_EQ(kEnv.GetHeight(), 0u);
        // Even without a window, the new size is stored in the base class.
        kEnv.SetScreenSize(30, 20);
        EXPECT_EQ(kEnv.CGfxEnv::GetWidth(), 30u);
        kEnv.EndOfRefresh();  // nothing to present, and no crash
    }
}

TEST_F(GfxEnvSDL2Test, OtherSurfaceModesMakeNoFrameBuffer)
{
    CGfxEnvSDL2 kEnv(CGfxEnv::SM_VULKAN, E::ARGB_8888, 64, 32, false);
    // The Vulkan mode asks SDL for a Vulkan window but creates no renderer and no frame buffer,
    // and SwapBuffers still succeeds.
    EXPECT_NE(kEnv.GetWindowFlags() & SDL_WINDOW_VULKAN, 0u);
    EXPECT_EQ(kEnv.GetRenderer(), nullptr);
    EXPECT_EQ(kEnv.GetFramebufferSurface(), nullptr);
    EXPECT_EQ(kEnv.GetFrameBuffers(), nullptr);
    EXPECT_TRUE(kEnv.SwapBuffers());
}

TEST_F(GfxEnvSDL2Test, EndOfRefreshPresentsTheFrameBuffer)
{
    const int iW = 48, iH = 32;
    CGfxEnvSDL2 kEnv(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, iW, iH, false);
    ASSERT_NE(kEnv.GetFrameBuffers(), nullptr);
    uint32_t* puiPixels = static_cast<uint32_t*>(kEnv.GetFrameBuffers()[0]);
    std::vector<uint32_t> kExpected(iW * iH);
    for (int i = 0; i < iW * iH; ++i)
        kExpected[i] = puiPixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203);
    kEnv.EndOfRefresh();
    EXPECT_EQ(ReadBack(kEnv, iW, iH), kExpected);

    // A solid red frame shows red, not blue: the words are 0xAARRGGBB.
    for (int i = 0; i < iW * iH; ++i)
        puiPixels[i] = 0xFFFF0000u;
    kEnv.EndOfRefresh();
    uint8_t aubRGBA[4] = {};
    SDL_Rect kOne = {0, 0, 1, 1};
    // SDL_PIXELFORMAT_RGBA32 is laid out in byte order, so byte 0 is red on any endianness.
    ASSERT_EQ(SDL_RenderReadPixels(kEnv.GetRenderer(), &kOne, SDL_PIXELFORMAT_RGBA32, aubRGBA, 4), 0);
    EXPECT_EQ(aubRGBA[0], 255);
    EXPECT_EQ(aubRGBA[1], 0);
    EXPECT_EQ(aubRGBA[2], 0);
}

// The back end over the SDL environment: what is drawn appears in the window after Refresh.
TEST_F(GfxEnvSDL2Test, BackEndDrawsIntoTheFrameBufferAndRefreshPresents)
{
    const int iW = 64, iH = 40;
    ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, iW, iH, 1, false));
    CGfxEnvSDL2& rkEnv = dynamic_cast<CGfxEnvSDL2&>(CGUIComponentManager::GetInstance().GetGfxEnv());
    CFrameWrap kWrap(&rkEnv);
    kWrap.CreateScreen();
    // The screen's active bitmap is the environment's frame buffer itself, so drawing writes
    // straight into what EndOfRefresh presents.
    EXPECT_EQ(kWrap.GetScreen()->GetActiveBitmap()->m_pkData, rkEnv.GetFrameBuffers()[0]);

    kWrap.InvalidateRect(0, 0, iW, iH);
    // Both the invalidated area and the clip rectangle cover the whole frame, so Refresh takes
    // every pixel and the fills are not clipped.
    kWrap.SetInvalidatedRect(0, 0, iW, iH);
    kWrap.SetCliprect(CGUIRect(0, 0, iW, iH));
    kWrap.SetForegroundColor(0xFF0000FFu);
    kWrap.FilledRect(CGUIRect(0, 0, iW, iH));
    kWrap.SetForegroundColor(0xFFFFFF00u);
    kWrap.FilledRect(CGUIRect(10, 5, 20, 15));
    ASSERT_TRUE(kWrap.Refresh(CGfxWrap::SINGLE_REFRESH));

    const std::vector<uint32_t> kShown = ReadBack(rkEnv, iW, iH);
    for (int y = 0; y < iH; ++y)
        for (int x = 0; x < iW; ++x)
        {
            // CGUIRect(10, 5, 20, 15) is read as corners with exclusive ends, so the yellow block
            // is 10 by 10 pixels.
            const bool bYellow = x >= 10 && x < 20 && y >= 5 && y < 15;
            ASSERT_EQ(kShown[y * iW + x], bYellow ? 0xFFFFFF00u : 0xFF0000FFu) << x << "," << y;
        }
    // Render buffer 0 and the frame buffer are the same memory.
    EXPECT_EQ(rkEnv.GetRenderBuffer(0), rkEnv.GetFrameBuffers()[0]);
}
