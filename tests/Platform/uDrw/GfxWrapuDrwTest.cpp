// Tests of the graphics wrapper's back end on the graphics library: creation, screens per layer, clip, refresh and merge, settings, shapes, the image table and the blits.
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIObject.h"
#include "GUIResourceFileHandler.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "GfxWrapuDrwTestSupport.h"
#include "PngFile.h"
#include "../../Core/PackedResourceSupport.h"
#include "../../uDrw/RLEImageBuilder.h"
#include "TraceCapture.h"

#include "uDrw.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_Screen.h"
#include "uPic_Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>


// ---------------------------------------------------------------------------------------------
// Creation

TEST(GfxWrapuDrwCreate, CreateInstanceNeedsAnEnvironmentAndRegistersOnce)
{
    // Collects the trace text for the whole test; each Count below must match one complete
    // message, and a count of exactly 1 shows that the message appeared once and not again.
    CTraceCapture kTrace;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Precondition: no wrapper may be left registered by an earlier test. CreateInstance refuses a
    // second wrapper, as checked further down, so a leftover one would make every step here fail.
    ASSERT_FALSE(rkManager.HasGfxWrap());
    // A null environment is refused before anything is registered, and the trace names the reason
    // for the refusal.
    EXPECT_FALSE(CGfxWrapuDrw::CreateInstance(nullptr));
    EXPECT_EQ(kTrace.Count("no valid GfxEnv.\n"), 1u);
    EXPECT_FALSE(rkManager.HasGfxWrap());

    // A 32 x 16 frame of ARGB words handed to the environment as its single buffer. It must
    // outlive the wrapper, because the screen draws straight into this memory.
    std::vector<uint32_t> kFrame(32 * 16);
    void* apBuffer[1] = {kFrame.data()};
    CTestEnv kEnv(32, 16, E::ARGB_8888, 1, apBuffer);
    ASSERT_TRUE(CGfxWrapuDrw::CreateInstance(&kEnv));
    ASSERT_TRUE(rkManager.HasGfxWrap());
    CGfxWrapuDrw* pkWrap = dynamic_cast<CGfxWrapuDrw*>(&rkManager.GetGfxWrap());
    ASSERT_NE(pkWrap, nullptr);
    EXPECT_EQ(pkWrap->GetWrapperName(), uB_String("uDrw"));
    // An ARGB_8888 environment yields a BGRA_8888 screen format, while an RGB_565 environment
    // keeps its own format, as the next test shows.
    EXPECT_EQ(pkWrap->GetScreenFormat(), E::BGRA_8888);
    // Bilinear filtering is the default blit flag. The spy strings further down show it as flags
    // 262144, which is 0x40000, the value SetFilteredBlit(true) produces.
    EXPECT_EQ(pkWrap->GetBlitFlags(), static_cast<uB_Flag>(uDrw_Bitmap::BLIT_BILINEAR));
    EXPECT_FALSE(pkWrap->GetSubpixelEnabled());
    EXPECT_EQ(pkWrap->GetPhysicalScreenWidth(), 32u);
    EXPECT_EQ(pkWrap->GetPhysicalScreenHeight(), 16u);
    EXPECT_EQ(kTrace.Count("CGfxWrapuDrw::Init OK!\n"), 1u);

    // The refusal leaves the first wrapper in place; the check compares it by address with the one
    // already registered.
    EXPECT_FALSE(CGfxWrapuDrw::CreateInstance(&kEnv)) << "a second wrapper is refused";
    EXPECT_EQ(&rkManager.GetGfxWrap(), pkWrap);
    // DeleteInstance unregisters the wrapper and destroys it; the destructor's trace message
    // confirms the destruction.
    CGfxWrap::DeleteInstance();
    EXPECT_FALSE(rkManager.HasGfxWrap());
    EXPECT_EQ(kTrace.Count("~CGfxWrapuDrw called.\n"), 1u);
}

TEST(GfxWrapuDrwCreate, ScreenFormatFollowsTheEnvironmentsDepth)
{
    // No frame buffers are supplied here, because only the constructor runs and it fixes the
    // screen format without making a screen.
    CTestEnv kEnv16(32, 16, E::RGB_565, 1, nullptr);
    CTestEnv kEnv32(32, 16, E::ARGB_8888, 1, nullptr);
    {
        // Each wrapper is scoped so it is destroyed before the next one is constructed.
        CGfxWrapuDrw kWrap(&kEnv16);
        EXPECT_EQ(kWrap.GetScreenFormat(), E::RGB_565);
    }
    {
        CGfxWrapuDrw kWrap(&kEnv32);
        EXPECT_EQ(kWrap.GetScreenFormat(), E::BGRA_8888);
    }
}

namespace
{
// A library object that refuses to start.
class uDrwRefusing : public uDrw
{
protected:
    // Leaving m_bIsInitialized false makes the library's start fail, which is the condition the
    // wrapper's Init reports in the trace below.
    void InitInstance() override { m_bIsInitialized = false; }
};
// The factory handed to uDrw::SetInstanceFactory, so that the next library instance created is the
// refusing one.
uDrw* MakeRefusing()
{
    return new uDrwRefusing;
}
}  // namespace

TEST(GfxWrapuDrwCreate, AFailedLibraryStartThrowsAndLeavesNoWrapperRegistered)
{
    CTraceCapture kTrace;
    CTestEnv kEnv(32, 16, E::ARGB_8888, 1, nullptr);
    // The library reference count is taken before the attempt so the test can show that a failed
    // start gives back every reference it took.
    const uB_UInt uiRefs = uDrw::GetRefCount();
    uDrw::SetInstanceFactory(&MakeRefusing);
    EXPECT_THROW(CGfxWrapuDrw::CreateInstance(&kEnv), CGUIException);
    // The factory is reset straight after the throw and before any expectation, so later tests get
    // the normal library even when a check here fails.
    uDrw::SetInstanceFactory(nullptr);
    EXPECT_EQ(kTrace.Count("CGfxWrapuDrw::Init: Could not initialize uDrw library.\n"), 1u);
    // Unlike the layer failures in the next test, a failed library start leaves no wrapper
    // registered.
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasGfxWrap());
    EXPECT_EQ(uDrw::GetRefCount(), uiRefs);
}

// Each case is an environment whose layers the back end cannot serve; creation throws with the
// message given, no screen is left half-made, and the wrapper stays registered.
TEST(GfxWrapuDrwCreate, LayersItCannotServeAreRefused)
{
    // One environment the back end must refuse: the main layer's format, whether it carries a
    // frame buffer, an optional extra layer, and the exact trace message expected.
    struct Case_t
    {
        const char* pcName;
        E::ImageType_t eMainFormat;
        bool bFrameBuffer;
        LayerConfiguration_t kExtra;
        bool bAddExtra;
        const char* pcMessage;
    };
    const Case_t akCases[] = {
        {"ARGB_4444 layer", E::ARGB_8888, true, Layer(3, 16, 8, E::ARGB_4444), true,
         "CGfxWrapuDrw::CreateScreen: Could not create screen.\n"},
        {"RGB_888 layer of 3-byte pixels", E::ARGB_8888, true, Layer(3, 16, 8, E::RGB_888), true,
         "CGfxWrapuDrw::CreateScreen: Could not create screen.\n"},
        {"layer of width 0", E::ARGB_8888, true, Layer(3, 0, 8), true, "pixels refused.\n"},
        {"layer too wide", E::ARGB_8888, true, Layer(3, 40000, 8), true, "pixels refused.\n"},
        {"layer too high", E::ARGB_8888, true, Layer(3, 8, 40000), true, "pixels refused.\n"},
        {"layer of too many bytes", E::ARGB_8888, true, Layer(3, 32000, 32000), true, "pixels refused.\n"},
        {"RGB_888 main layer", E::RGB_888, true, Layer(3, 16, 8), false,
         "CGfxWrapuDrwwin::CreateScreen: Could not create uDrw screen.\n"},
        {"no frame buffers", E::ARGB_8888, false, Layer(3, 16, 8), false,
         "Neither uDrw_DEFAULT_BITMAP_TYPE is defined nor CreateScreen() is implemented. Screen cannot be created.\n"},
    };
    // Each case builds its own frame and environment, so no state carries over from one case to
    // the next.
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        CTraceCapture kTrace;
        const uB_UInt uiRefs = uDrw::GetRefCount();
        std::vector<uint32_t> kFrame(32 * 16);
        void* apBuffer[1] = {kFrame.data()};
        // Without frame buffers the environment gets a null buffer array. The last case relies on
        // this to reach the message about the default bitmap type.
        CTestEnv kEnv(32, 16, c.eMainFormat, 1, c.bFrameBuffer ? apBuffer : nullptr);
        if (c.bAddExtra)
        {
            ASSERT_TRUE(kEnv.AddLayer(c.kExtra));
        }
        EXPECT_THROW(CGfxWrapuDrw::CreateInstance(&kEnv), CGUIException);
        EXPECT_EQ(kTrace.Count(c.pcMessage), 1u);
        // Here the wrapper stays registered after the throw, so it must be found, checked and
        // deleted by hand at the end of each case.
        ASSERT_TRUE(CGUIComponentManager::GetInstance().HasGfxWrap());
        CGfxWrapuDrw& rkWrap = dynamic_cast<CGfxWrapuDrw&>(CGUIComponentManager::GetInstance().GetGfxWrap());
        if (c.bAddExtra)
        {
            // The refused extra layer is screen configuration 1. Its screen pointer stays null
            // instead of pointing at a half-made screen.
            EXPECT_EQ(rkWrap.GetScreenConfig(1)->pkScreen, nullptr);
        }
        CGfxWrap::DeleteInstance();
        // Deleting the wrapper must give back every library reference the failed creation took, so
        // the count returns to its earlier value.
        EXPECT_EQ(uDrw::GetRefCount(), uiRefs);
    }
}

TEST(GfxWrapuDrwCreate, BufferCountsNeverExceedTheBuffersSupplied)
{
    // The main layer asks for two buffers, but the environment's array holds one pointer (on
    // the heap, so that a read past it is caught).
    std::vector<uint32_t> kFrame(32 * 16), kSecond(32 * 16);
    // Both buffers exist so the environment's constructor can be told the main layer has two; the
    // reported array is swapped for a shorter one below.
    void* apBuffers[2] = {kFrame.data(), kSecond.data()};
    CTestEnv kEnv(32, 16, E::ARGB_8888, 2, apBuffers);
    // The one-element heap array replaces the two pointers the environment reports. A read of a
    // second pointer would then run past the allocation, which memory checkers report.
    std::unique_ptr<void*[]> pkOne(new void*[1]);
    pkOne[0] = kFrame.data();
    kEnv.m_uiReportedBuffers = 1;
    kEnv.m_ppkReportedBuffers = pkOne.get();
    // A layer whose configuration claims more buffers than a layer holds.
    ASSERT_TRUE(kEnv.AddLayer(Layer(5, 8, 8, E::ARGB_8888, 2)));
    // The count is overridden after AddLayer, so the layer's configuration claims seven buffers
    // while the layer holds two.
    kEnv.Layer(1).m_uiNumBuffers = 7;

    // CTestWrap constructs without a screen; CreateScreen is called explicitly so the screen
    // configurations can be read afterwards.
    CTestWrap kWrap(&kEnv);
    kWrap.CreateScreen();
    // Worked: the main layer asked for 2 buffers but only 1 pointer was reported, giving 1; the
    // extra layer claimed 7 but holds 2, giving 2. Each count is the smaller of the claim and the
    // supply.
    EXPECT_EQ(kWrap.GetScreenConfig(0)->uiScreenCount, 1u);
    EXPECT_EQ(kWrap.GetScreenConfig(0)->pkScreen->GetBufferCount(), 1u);
    EXPECT_EQ(kWrap.GetScreenConfig(1)->uiScreenCount, 2u);
    EXPECT_EQ(kWrap.GetScreenConfig(1)->pkScreen->GetBufferCount(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Screens, render target and clip

TEST_F(GfxWrapuDrwTest, MainScreenIsTheLockedRenderTargetOverTheFrameBuffer)
{
    // The fixture's environment has only its main layer, so the wrapper makes exactly one screen.
    ASSERT_EQ(m_pkWrap->GetNumberOfScreens(), 1u);
    uDrw_Screen* pkScreen = m_pkWrap->GetScreen();
    ASSERT_NE(pkScreen, nullptr);
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), pkScreen);
    // The screen's bitmap stays locked between refreshes, so drawing can go straight into the
    // memory without locking first.
    EXPECT_TRUE(pkScreen->GetActiveBitmap()->m_bLocked);
    EXPECT_EQ(pkScreen->GetActiveBitmap()->m_pkData, m_kFrame.data()) << "drawn straight into the caller's buffer";
    EXPECT_EQ(pkScreen->GetActiveBitmap()->GetBufferType(), uDrw::BBT_RAM);
    EXPECT_EQ(pkScreen->GetWidth(), W);
    EXPECT_EQ(pkScreen->RenderState.GetUInt(RS::COLOR1), 0xFFFFFFFFu);
    EXPECT_EQ(pkScreen->RenderState.GetInt(RS::OPTIMIZED_BLIT), 1);
    EXPECT_EQ(pkScreen->GetAspect(), float(W) / float(H)) << "the 2-D view of the virtual screen";
}

TEST_F(GfxWrapuDrwTest, TargetLayerFollowsTheEnvironmentsActiveLayer)
{
    // The fixture's wrapper is dropped before the environment gains a layer, because screens are
    // made from the layer list when the wrapper is built.
    m_pkWrap.reset();
    ASSERT_TRUE(m_kEnv.AddLayer(Layer(7, 16, 8, E::ARGB_8888, 2)));
    Build();
    ASSERT_EQ(m_pkWrap->GetNumberOfScreens(), 2u);
    uDrw_Screen* pkMain = m_pkWrap->GetScreenConfig(0)->pkScreen;
    uDrw_Screen* pkLayer = m_pkWrap->GetScreenConfig(1)->pkScreen;
    EXPECT_EQ(m_pkWrap->GetScreenConfig(1)->uiID, 7u);
    EXPECT_EQ(pkLayer->GetActiveBitmap()->GetBufferType(), uDrw::BBT_UDRW) << "a layer without buffers gets its own";

    // Activating layer 7 in the environment is enough on its own to move the wrapper's render
    // target to that layer's screen.
    EXPECT_TRUE(m_kEnv.SetActiveLayerID(7, false));
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), pkLayer);
    // SetTargetLayer takes a layer ID; no layer has ID 99, so the call is ignored.
    m_pkWrap->SetTargetLayer(99);
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), pkLayer) << "an unknown layer changes nothing";
    m_pkWrap->SetTargetLayer(0);
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), pkMain);
}

TEST_F(GfxWrapuDrwTest, ClipRectangleBecomesTheLibrarysInclusiveClip)
{
    // Each case holds a clip, the rendering offset set before it, the library clip expected as
    // inclusive left, top, right, bottom, and the number of pixels a full-screen fill then sets.
    const struct
    {
        CGUIRect kClip;
        float vOffsetX, vOffsetY;
        const char* pcExpected;
        size_t uiPixels;  // drawn by a fill of the whole screen
    } akCases[] = {
        {CGUIRect(10.7f, 5.2f, 20.9f, 15.0f), 0, 0, "10,5,19,14", 100},
        {CGUIRect(-20, 0, -5, 10), 0, 0, "0,0,0,0", 0},
        {CGUIRect(50, 40, 100, 100), 0, 0, "50,40,63,47", 14 * 8},
        {CGUIRect(10, 10, 20, 20), 5, -3, "15,7,24,16", 100},
        {CGUIRect(10, 10, 10.5f, 20), 0, 0, "0,0,0,0", 0},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcExpected);
        // The offset is set before SetCliprect because the clip is shifted when it is set. Worked,
        // fourth case: (10,10,20,20) shifted by (5,-3) gives 15,7 to 25,17, which is inclusive
        // 15,7,24,16.
        m_pkWrap->SetRenderingOffset(c.vOffsetX, c.vOffsetY);
        m_pkWrap->SetCliprect(c.kClip);
        // Worked, first case: each edge truncates to 10,5,20,15, and the exclusive right and
        // bottom lose one, giving 10,5,19,14, a 10 x 10 area of 100 pixels.
        EXPECT_EQ(LibClip(), c.pcExpected);

        // A clip without area draws nothing, not even the one pixel that (0, 0, 0, 0) holds.
        m_kFrame.assign(W * H, cuiBackground);
        // The offset goes back to zero so the fill's rectangle covers the screen itself and only
        // the clip limits the count.
        m_pkWrap->SetRenderingOffset(0, 0);
        m_pkWrap->SetForegroundColor(0xFFFF0000u);
        m_pkWrap->FilledRect(CGUIRect(0, 0, W, H));
        // Third case: the clip is cut to the screen, columns 50..63 and rows 40..47, so 14 x 8
        // pixels. Last case: 10 to 10.5 truncates to zero width, so no pixel is set.
        EXPECT_EQ(static_cast<size_t>(std::count(m_kFrame.begin(), m_kFrame.end(), 0xFFFF0000u)), c.uiPixels);
    }
}

TEST_F(GfxWrapuDrwTest, ClipIsNarrowedToTheInvalidatedRectangle)
{
    // Worked: clip (5,5,40,40) inside the invalidated (0,0,20,10) leaves 5,5 to 20,10, inclusive
    // 5,5,19,9. Two rectangles that do not meet give the empty form 0,0,0,0.
    m_pkWrap->SetInvalidatedRect(0, 0, 20, 10);
    m_pkWrap->SetCliprect(CGUIRect(5, 5, 40, 40));
    EXPECT_EQ(LibClip(), "5,5,19,9");
    m_pkWrap->SetInvalidatedRect(30, 30, 40, 40);
    m_pkWrap->SetCliprect(CGUIRect(0, 0, 10, 10));
    EXPECT_EQ(LibClip(), "0,0,0,0");
}

TEST_F(GfxWrapuDrwTest, VirtualScreenIsThePlaneWhileItIsTheTarget)
{
    // The plane is 30 x 20, so its virtual size differs from the screen's and the switch can be
    // seen.
    CGUIObject kObject(nullptr, CGUIRect(0, 0, 30, 20), NO_HANDLE);
    const GUIBitmapPlaneID_t uiPlane = m_pkWrap->CreateBitmapPlane(kObject, 30, 20);
    // While the plane is the target, the virtual screen takes the plane's size and the physical
    // screen keeps the display's size.
    ASSERT_TRUE(m_pkWrap->DrawToBitmap(uiPlane));
    EXPECT_EQ(m_pkWrap->GetVirtualScreenWidth(), 30u);
    EXPECT_EQ(m_pkWrap->GetVirtualScreenHeight(), 20u);
    EXPECT_EQ(m_pkWrap->GetPhysicalScreenWidth(), W);
    // The render bitmap is pointed at the spy first, showing that DrawToScreen returns to the
    // first screen whatever the target had become, not only by undoing DrawToBitmap.
    m_pkWrap->SetRenderBitmap(&m_kSpy);
    ASSERT_TRUE(m_pkWrap->DrawToScreen());
    EXPECT_EQ(m_pkWrap->GetVirtualScreenWidth(), W);
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), m_pkWrap->GetScreen()) << "back to the first screen";
    // The screen's aspect is restored as well, since drawing into the plane gave the target the
    // parent's aspect.
    EXPECT_EQ(m_pkWrap->GetScreen()->GetAspect(), float(W) / float(H));
    // The wrapper owns the plane under its ID, so the plane is deleted through the wrapper.
    m_pkWrap->DeleteBitmapPlane(uiPlane);
}

// ---------------------------------------------------------------------------------------------
// Refresh and layer merge

TEST_F(GfxWrapuDrwTest, OnlyTheCompletingRefreshKindsPresent)
{
    // Each refresh kind is paired with whether it completes a frame and so hands the buffer to the
    // environment.
    const struct
    {
        CGfxWrap::RefreshCall_t eKind;
        bool bPresents;
    } akCases[] = {
        {CGfxWrap::SINGLE_REFRESH, true},          {CGfxWrap::FIRST_REFRESH_OF_FRAME, false},
        {CGfxWrap::INTERMEDIATE_REFRESH, false},   {CGfxWrap::LAST_REFRESH_OF_FRAME, true},
        {CGfxWrap::FORCED_REFRESH, false},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.eKind);
        // The environment's counters are reset on each pass, so every case sees at most its own
        // single present.
        m_kEnv.m_iEndOfRefresh = 0;
        m_kEnv.m_akUpdates.clear();
        EXPECT_EQ(m_pkWrap->Refresh(c.eKind), c.bPresents);
        EXPECT_EQ(m_kEnv.m_iEndOfRefresh, c.bPresents ? 1 : 0);
        EXPECT_EQ(m_kEnv.m_akUpdates.size(), c.bPresents ? 1u : 0u);
    }
    // With nothing invalidated, even a completing refresh presents nothing. The cases above depend
    // on the fixture having left some area invalid.
    m_pkWrap->ResetInvalidation();
    m_kEnv.m_iEndOfRefresh = 0;
    EXPECT_FALSE(m_pkWrap->Refresh(CGfxWrap::SINGLE_REFRESH)) << "nothing invalidated";
    EXPECT_EQ(m_kEnv.m_iEndOfRefresh, 0);
}

TEST_F(GfxWrapuDrwTest, RefreshHandsTheBuffersOverAndRelocks)
{
    // Two rectangles are invalidated separately; the environment is told of each one in turn, not
    // of their union.
    m_pkWrap->InvalidateRect(1, 2, 3, 4);
    m_pkWrap->InvalidateRect(10, 10, 20, 20);
    // A tiny clip set before the refresh shows that the refresh resets the clip afterwards.
    m_pkWrap->SetCliprect(CGUIRect(5, 5, 6, 6));
    ASSERT_TRUE(m_pkWrap->Refresh(CGfxWrap::LAST_REFRESH_OF_FRAME));
    ASSERT_EQ(m_kEnv.m_akUpdates.size(), 1u);
    EXPECT_EQ(m_kEnv.m_akUpdates[0].uiID, 0u);
    EXPECT_EQ(m_kEnv.m_akUpdates[0].pkRender, m_kFrame.data());
    EXPECT_EQ(m_kEnv.m_akUpdates[0].pkDisplay, m_kFrame.data()) << "one buffer is rendered and shown";
    EXPECT_EQ(m_kEnv.m_akUpdates[0].uiWidth, W);
    EXPECT_EQ(m_kEnv.GetRenderBuffer(0), m_kFrame.data());
    // The rectangles reach the environment in the order they were invalidated and with their exact
    // bounds.
    EXPECT_EQ(m_kEnv.m_akRefreshed, (std::vector<std::string>{"1,2,3,4", "10,10,20,20"}));
    EXPECT_EQ(LibClip(), "0,0,63,47") << "the clip is reset to the screen within the invalidated rectangle";
    // After the hand-over the buffer is locked again, so drawing can go on without an explicit
    // lock.
    EXPECT_TRUE(m_pkWrap->GetScreen()->GetActiveBitmap()->m_bLocked);
}

// The screen learns whether it holds translucent pixels from the area drawn since the last
// refresh (the clips of the frame and the one the screen kept), not from the whole buffer,
// as long as it was opaque; translucent content is looked at whole.
TEST_F(GfxWrapuDrwTest, RefreshLooksForTranslucentPixelsWhereTheFrameDrew)
{
    // The active bitmap is taken once; with a single frame buffer the same object stays active
    // across all the refreshes.
    uDrw_Bitmap* pkScreen = m_pkWrap->GetScreen()->GetActiveBitmap();
    // One frame: invalidate and clip to kArea, fill kFill, present, then report the screen's
    // translucency flag as the refresh left it.
    const auto Frame = [&](const CGUIRect& kArea, uint32_t uiColor, const CGUIRect& kFill) {
        m_pkWrap->SetInvalidatedRect(kArea);
        m_pkWrap->SetCliprect(kArea);
        m_pkWrap->SetForegroundColor(uiColor);
        m_pkWrap->FilledRect(kFill);
        EXPECT_TRUE(m_pkWrap->Refresh(CGfxWrap::SINGLE_REFRESH));
        return pkScreen->HasAlpha();
    };
    const CGUIRect kButton(40, 30, 50, 40), kOther(10, 10, 20, 20);
    // A full-screen opaque fill makes the screen known to be opaque.
    EXPECT_FALSE(Frame(CGUIRect(0, 0, W, H), 0xFF204060u, CGUIRect(0, 0, W, H))) << "an opaque screen";
    EXPECT_FALSE(Frame(kButton, 0xFF00FF00u, kButton));
    // A translucent pixel behind the back end's back, far from what the next frame draws.
    m_kFrame[0] = 0x00000000u;
    EXPECT_FALSE(Frame(kButton, 0xFFFF0000u, kButton)) << "only the drawn area is looked at";
    // Alpha 0 writes the colour with alpha 0 into 12..13, so the area this frame drew now holds
    // translucent pixels.
    EXPECT_TRUE(Frame(kOther, 0x00000000u, CGUIRect(12, 12, 14, 14))) << "alpha 0 clears to translucent";
    // Once the screen is translucent, the next scan covers the whole buffer, so the pixel written
    // at (0,0) keeps the flag set even though kButton was painted opaque.
    EXPECT_TRUE(Frame(kButton, 0xFF0000FFu, kButton)) << "translucent content is scanned whole";
    // This fill covers (0,0) and kOther's translucent pixels, so the whole-buffer scan now finds
    // none and the flag clears.
    EXPECT_FALSE(Frame(CGUIRect(0, 0, 20, 20), 0xFF0000FFu, CGUIRect(0, 0, 20, 20)))
        << "painted opaque again, the whole scan finds nothing";
    EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
}

// A two-buffer main layer: after a refresh the new render buffer starts from the frame shown,
// unless the environment copies by itself.
TEST_F(GfxWrapuDrwTest, NewRenderBufferStartsFromTheShownFrameWhenTheDisplayCannotCopy)
{
    // Two passes: in the first the display cannot copy the shown frame into the next render
    // buffer, in the second it can.
    for (bool bSupportsCopy : {false, true})
    {
        SCOPED_TRACE(bSupportsCopy);
        // The fixture's wrapper is dropped because this test uses its own environment with two
        // buffers that can be told apart: kFirst black, kSecond blue.
        m_pkWrap.reset();
        std::vector<uint32_t> kFirst(W * H, 0xFF000000u), kSecond(W * H, 0xFF0000FFu);
        void* apBuffers[2] = {kFirst.data(), kSecond.data()};
        CTestEnv kEnv(W, H, E::ARGB_8888, 2, apBuffers);
        kEnv.SetSupportsCopy(bSupportsCopy);
        // This wrapper points at the local environment, so it must be reset before kEnv goes out
        // of scope; the loop does this at its end.
        m_pkWrap.reset(new CTestWrap(&kEnv));
        m_pkWrap->CreateScreen();
        // The invalidated rectangle and the clip both span the screen, so the fill is not clipped
        // away.
        m_pkWrap->SetInvalidatedRect(0, 0, W, H);
        m_pkWrap->SetCliprect(CGUIRect(0, 0, W, H));
        m_pkWrap->SetForegroundColor(0xFF00FF00u);
        m_pkWrap->FilledRect(CGUIRect(4, 4, 8, 8));
        // Before the refresh the first buffer is the render buffer, so the fill lands there.
        ASSERT_EQ(kFirst[5 * W + 5], 0xFF00FF00u);

        ASSERT_TRUE(m_pkWrap->Refresh(CGfxWrap::SINGLE_REFRESH));
        ASSERT_EQ(kEnv.m_akUpdates.size(), 1u);
        EXPECT_EQ(kEnv.m_akUpdates[0].pkRender, kSecond.data());
        EXPECT_EQ(kEnv.m_akUpdates[0].pkDisplay, kFirst.data());
        EXPECT_EQ(m_pkWrap->GetScreen()->GetActiveBitmap()->m_pkData, kSecond.data());
        // Without copy support the back end copies the whole shown frame into the new render
        // buffer, so the two vectors become equal; with support, kSecond keeps its blue.
        EXPECT_EQ(kSecond == kFirst, !bSupportsCopy);
        EXPECT_EQ(kSecond[0], bSupportsCopy ? 0xFF0000FFu : 0xFF000000u);
        m_pkWrap.reset();
    }
    // Rebuilds the fixture's wrapper over the fixture's own environment for the fixture's
    // teardown.
    Build();
}

TEST_F(GfxWrapuDrwTest, MergeBlendsAVisibleModifiedLayerAtItsPlace)
{
    // Dropped before the layer is added, since screens are made at build time.
    m_pkWrap.reset();
    ASSERT_TRUE(m_kEnv.AddLayer(Layer(7, 10, 10)));
    Build();
    uDrw_Bitmap* pkLayer = m_pkWrap->GetScreenConfig(1)->pkScreen->GetActiveBitmap();
    // Each layer pixel carries its coordinates: x in the green byte, y in the blue byte. A merged
    // pixel thus shows which layer pixel it came from.
    for (uB_UInt y = 0; y < 10; ++y)
        for (uB_UInt x = 0; x < 10; ++x)
            static_cast<uint32_t*>(pkLayer->m_pkData)[y * pkLayer->GetPitch() / 4 + x] = 0xFF000000u | (x << 8) | y;
    LayerConfiguration_t& rkLayer = m_kEnv.Layer(1);
    // Placed at (-5,-5), the 10 x 10 layer shows only its lower-right 5 x 5 quarter on the screen,
    // at 0..4.
    rkLayer.m_iXPos = -5;
    rkLayer.m_iYPos = -5;
    m_pkWrap->InvalidateRect(0, 0, W, H);  // the frame draws the whole screen anew

    const struct
    {
        const char* pcName;
        bool bVisible, bModified;
        uB_UInt uiIndex;
        bool bMerged;
    } akCases[] = {
        {"not modified", true, false, 1, false},
        {"not visible", true, false, 1, false},
        {"the main layer itself", true, true, 0, false},
        {"visible and modified", true, true, 1, true},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_kFrame.assign(W * H, cuiBackground);
        rkLayer.m_bVisible = c.bVisible;
        rkLayer.m_bModified = c.bModified;
        // MergeLayer takes a screen index, not a layer ID. Index 0 is the main layer, which is
        // never merged onto itself.
        m_pkWrap->MergeLayer(c.uiIndex);
        if (!c.bMerged)
        {
            EXPECT_EQ(Pixel(0, 0), cuiBackground);
            continue;
        }
        // The clip becomes the layer's area on the screen: -5..4 cut to the screen gives inclusive
        // 0,0,4,4.
        EXPECT_EQ(LibClip(), "0,0,4,4");
        EXPECT_EQ(Pixel(0, 0), 0xFF000505u) << "the layer's pixel (5, 5) lands at (0, 0)";
        EXPECT_EQ(Pixel(4, 4), 0xFF000909u);
        EXPECT_EQ(Pixel(5, 5), cuiBackground);
        EXPECT_EQ(Pixel(5, 0), cuiBackground);
    }

    // Only over what the frame drew anew: elsewhere the screen still holds the layer merged
    // before, which a translucent layer must not cover once more.
    m_kFrame.assign(W * H, cuiBackground);
    // Invalidation is reset so only the two rectangles below count as drawn anew.
    m_pkWrap->ResetInvalidation();
    m_pkWrap->InvalidateRect(2, 3, 4, 40);
    m_pkWrap->InvalidateRect(30, 30, 40, 40);
    m_pkWrap->MergeLayer(1);
    // Worked: screen (2,3) is layer pixel (7,8), giving green 07 and blue 08. Screen (4,4) lies
    // outside the first rectangle's columns 2..3, so it keeps the background although the layer
    // covers it.
    EXPECT_EQ(Pixel(2, 3), 0xFF000708u);
    EXPECT_EQ(Pixel(3, 4), 0xFF000809u);
    EXPECT_EQ(Pixel(1, 3), cuiBackground);
    EXPECT_EQ(Pixel(2, 2), cuiBackground);
    EXPECT_EQ(Pixel(4, 4), cuiBackground);
    // The full invalidated area and rectangle are restored for the refresh passes below.
    m_pkWrap->ResetInvalidation();
    m_pkWrap->InvalidateRect(0, 0, W, H);
    m_pkWrap->SetInvalidatedRect(CGUIRect(0, 0, W, H));

    // Through the refresh, only when the environment wants a manual merge.
    for (bool bManual : {false, true})
    {
        m_kFrame.assign(W * H, cuiBackground);
        // The refresh merges layers itself only when the environment asks for a manual merge.
        m_kEnv.SetManualMerge(bManual);
        ASSERT_TRUE(m_pkWrap->Refresh(CGfxWrap::SINGLE_REFRESH));
        EXPECT_EQ(Pixel(0, 0), bManual ? 0xFF000505u : cuiBackground);
    }

    // A translucent pixel merged outside what the frame drew still makes the screen translucent.
    uDrw_Bitmap* pkMain = m_pkWrap->GetScreen()->GetActiveBitmap();
    m_kFrame.assign(W * H, cuiBackground);
    m_kEnv.SetManualMerge(false);
    // This frame draws only (40,30,50,40), far from the layer's corner, so the refresh finds the
    // screen opaque.
    m_pkWrap->SetInvalidatedRect(CGUIRect(40, 30, 50, 40));
    ASSERT_TRUE(m_pkWrap->Refresh(CGfxWrap::SINGLE_REFRESH));
    ASSERT_FALSE(pkMain->HasAlpha());
    // The layer's pixel (5,5) lands on screen (0,0), outside the invalidated area of this frame.
    static_cast<uint32_t*>(pkLayer->m_pkData)[5 * pkLayer->GetPitch() / 4 + 5] = 0x80000505u;
    m_kEnv.SetManualMerge(true);
    ASSERT_TRUE(m_pkWrap->Refresh(CGfxWrap::SINGLE_REFRESH));
    EXPECT_EQ(Pixel(0, 0), 0x80000505u);
    // The merged area is included in the translucency scan even though the frame itself drew
    // elsewhere.
    EXPECT_TRUE(pkMain->HasAlpha());
}

// ---------------------------------------------------------------------------------------------
// Settings

TEST_F(GfxWrapuDrwTest, SettingsReachEveryLayerScreen)
{
    // Dropped before the layer is added, so the rebuilt wrapper has two screens to receive the
    // settings.
    m_pkWrap.reset();
    ASSERT_TRUE(m_kEnv.AddLayer(Layer(7, 16, 8)));
    Build();
    // The colour's alpha of 0x80 also becomes the render state's ALPHA and turns ALPHAENABLE on,
    // on each of the two screens.
    m_pkWrap->SetForegroundColor(0x80112233u);
    EXPECT_EQ(m_pkWrap->GetForegroundColor(), 0x80112233u);
    m_pkWrap->SetLineWidth(3.0f);
    // SetLineWidth returns the width it replaces, here the 3.0 set just before.
    EXPECT_EQ(m_pkWrap->SetLineWidth(2.5f), 3.0f);
    m_pkWrap->SetOptimizedBlit(false);
    for (uB_UInt i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const RS& rkState = m_pkWrap->GetScreenConfig(i)->pkScreen->RenderState;
        EXPECT_EQ(rkState.GetUInt(RS::COLOR1), 0x80112233u);
        EXPECT_EQ(rkState.GetInt(RS::ALPHA), 0x80);
        EXPECT_TRUE(rkState.GetBool(RS::ALPHAENABLE));
        EXPECT_EQ(rkState.GetValue(RS::LINEWIDTH), 2.5f);
        EXPECT_EQ(rkState.GetInt(RS::OPTIMIZED_BLIT), 0);
    }
    // An opaque colour turns the alpha blending off again.
    m_pkWrap->SetForegroundColor(0xFF112233u);
    EXPECT_FALSE(m_pkWrap->GetScreen()->RenderState.GetBool(RS::ALPHAENABLE));
    m_pkWrap->SetOptimizedBlit(true);
    EXPECT_EQ(m_pkWrap->GetScreen()->RenderState.GetInt(RS::OPTIMIZED_BLIT), 1);
}

TEST_F(GfxWrapuDrwTest, FilteredBlitSetsExactlyTheBilinearFlag)
{
    // Another bit is set first to show that SetFilteredBlit replaces the flags instead of adding
    // to them.
    m_pkWrap->SetBlitFlags(0x1);
    m_pkWrap->SetFilteredBlit(true);
    EXPECT_EQ(m_pkWrap->GetBlitFlags(), 0x40000u);
    EXPECT_TRUE(m_pkWrap->GetFilteredBlit());
    // Turning filtering off clears everything, bit 0x1 included, so the flags become 0.
    m_pkWrap->SetBlitFlags(0x40001);
    m_pkWrap->SetFilteredBlit(false);
    EXPECT_EQ(m_pkWrap->GetBlitFlags(), 0u);
    EXPECT_FALSE(m_pkWrap->GetFilteredBlit());
}

// ---------------------------------------------------------------------------------------------
// Shapes

TEST_F(GfxWrapuDrwTest, FilledRectFillsTruncatedAreasAndClearsWithAlphaZero)
{
    // Each case holds a rectangle, a colour and the integer area x, y, width, height expected to
    // hold that colour.
    const struct
    {
        const char* pcName;
        CGUIRect kRect;
        uint32_t uiColor;
        int iX, iY, iW, iH;  // the area expected to hold the colour
    } akCases[] = {
        {"opaque, truncated", CGUIRect(2.7f, 3.2f, 10.9f, 6.0f), 0xFFFF0000u, 2, 3, 8, 2},
        {"inverted: nothing", CGUIRect(10, 10, 5, 20), 0xFFFF0000u, 0, 0, 0, 0},
        {"alpha 0 clears instead of blending", CGUIRect(1, 1, 4, 3), 0x00FF0000u, 1, 1, 3, 2},
        {"beyond the screen", CGUIRect(60, 44, 100, 100), 0xFF00FF00u, 60, 44, 4, 4},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_kFrame.assign(W * H, cuiBackground);
        m_pkWrap->SetForegroundColor(c.uiColor);
        // Worked, first case: left and top truncate to 2,3 and the size 8.2 x 2.8 truncates to 8 x
        // 2, so columns 2..9 and rows 3..4. The clip, by contrast, truncates each edge.
        m_pkWrap->FilledRect(c.kRect);
        // The whole screen is scanned, so any stray pixel outside the area fails.
        for (uB_UInt y = 0; y < H; ++y)
            for (uB_UInt x = 0; x < W; ++x)
            {
                const bool bInside = int(x) >= c.iX && int(x) < c.iX + c.iW && int(y) >= c.iY && int(y) < c.iY + c.iH;
                ASSERT_EQ(Pixel(x, y), bInside ? c.uiColor : cuiBackground) << x << "," << y;
            }
    }
}

// A translucent rectangle and a filled polygon of the same colour blend alike, with the alpha
// applied once: white at 128 over black gives 127, not 63, whatever opacity the render state held.
TEST_F(GfxWrapuDrwTest, TranslucentFilledRectAndFilledPolygonDrawOnTheScreen)
{
    // The expected colour is white blended once at 128 over black.
    const uint32_t cuiBlack = 0xFF000000u, cuiHalfWhite = 0x80FFFFFFu, cuiWant = 0xFF7F7F7Fu;
    RS& kState = m_pkWrap->GetScreen()->RenderState;
    const struct
    {
        const char* pcName;
        bool bLeftOpacity;
    } akCases[] = {{"plain", false}, {"a plane's opacity left in the render state", true}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_kFrame.assign(W * H, cuiBlack);
        m_pkWrap->SetForegroundColor(cuiHalfWhite);
        if (c.bLeftOpacity)
        {
            // The leftover opacity stands for what a plane's drawing leaves in the render state;
            // the fill must neither use it nor change it.
            kState.Set(RS::ALPHA, static_cast<uB_Int>(40));
            kState.Set(RS::ALPHAENABLE, true);
        }
        m_pkWrap->FilledRect(CGUIRect(2, 3, 12, 9));
        for (uB_UInt y = 0; y < H; ++y)
            for (uB_UInt x = 0; x < W; ++x)
            {
                const bool bInside = x >= 2 && x < 12 && y >= 3 && y < 9;
                ASSERT_EQ(Pixel(x, y), bInside ? cuiWant : cuiBlack) << x << "," << y;
            }
        if (c.bLeftOpacity)
        {
            EXPECT_EQ(kState.GetInt(RS::ALPHA), 40) << "the render state is left as it was";
        }
    }

    // The filled polygon is anti-aliased: its interior is the same blend, its border weaker.
    m_kFrame.assign(W * H, cuiBlack);
    m_pkWrap->SetForegroundColor(cuiHalfWhite);
    // A square from (20,10) to (50,40), large enough to have a solid interior.
    CGUIPoint akQuad[4] = {CGUIPoint(20, 10), CGUIPoint(50, 10), CGUIPoint(50, 40), CGUIPoint(20, 40)};
    m_pkWrap->Polygon(akQuad, 4, true);
    EXPECT_EQ(Pixel(35, 25), cuiWant);
    // (21,11) lies one pixel in from the corner and already holds the full interior blend.
    EXPECT_EQ(Pixel(21, 11), cuiWant);
    EXPECT_EQ(Pixel(19, 25), cuiBlack);
    EXPECT_EQ(Pixel(35, 41), cuiBlack);
    EXPECT_EQ(Pixel(60, 25), cuiBlack);
}

TEST_F(GfxWrapuDrwTest, RectIsFourLinesThroughTheInnerPixels)
{
    // UseSpy routes drawing to the recording bitmap; each spy test sets the screen as the render
    // target again at its end.
    UseSpy();
    // The global alpha scales the colour channels of lines, not their alpha.
    m_pkWrap->SetGlobalAlpha(128);
    m_pkWrap->SetForegroundColor(200, 100, 50, 255);
    m_kSpy.Reset();
    // A 10 x 5 rectangle: its lines run through columns 0 and 9 and rows 0 and 4, the innermost
    // pixels of the exclusive edges.
    m_pkWrap->Rect(CGUIRect(0, 0, 10, 5));
    // 200 x 128/255 = 100.39, 100 x ... = 50.19, 50 x ... = 25.09; alpha 255 x factor = 128.
    EXPECT_EQ(m_kSpy.Calls(), (std::vector<std::string>{
                                  "DrawLine 0,0 9,0 colour 80643219 flags 65536 width 1,0",
                                  "DrawLine 9,0 9,4 colour 80643219 flags 65536 width 1,0",
                                  "DrawLine 9,4 0,4 colour 80643219 flags 65536 width 1,0",
                                  "DrawLine 0,4 0,0 colour 80643219 flags 65536 width 1,0",
                              }));
    // The screen becomes the render target again so the spy is not used after this test.
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// Thin lines, rectangle and polygon outlines at the default width reach the screen's pixels.
TEST_F(GfxWrapuDrwTest, LinesRectsAndPolygonOutlinesDrawOnTheScreen)
{
    const uint32_t cuiGreen = 0xFF00FF00u;
    m_pkWrap->SetForegroundColor(cuiGreen);
    // kOn marks every pixel expected in the colour; all others must keep the background.
    std::vector<bool> kOn(W * H, false);
    auto Set = [&kOn](uB_UInt x, uB_UInt y) { kOn[y * W + x] = true; };

    m_pkWrap->Rect(CGUIRect(0, 0, 10, 5));
    for (uB_UInt x = 0; x <= 9; ++x)
    {
        Set(x, 0);
        Set(x, 4);
    }
    for (uB_UInt y = 0; y <= 4; ++y)
    {
        Set(0, y);
        Set(9, y);
    }
    // The line's end point is drawn too, so columns 2 to 30.
    m_pkWrap->Line(CGUIRect(2, 20, 30, 20));
    for (uB_UInt x = 2; x <= 30; ++x)
        Set(x, 20);
    CGUIPoint akTriangle[3] = {CGUIPoint(10, 30), CGUIPoint(30, 30), CGUIPoint(20, 40)};
    m_pkWrap->Polygon(akTriangle, 3, false);
    // For i from 0 to 10: the top edge in two halves (10..20 and 20..30) and the two diagonals
    // (30,30) to (20,40) and (20,40) to (10,30).
    for (uB_UInt i = 0; i <= 10; ++i)
    {
        Set(10 + i, 30);
        Set(20 + i, 30);
        Set(30 - i, 30 + i);
        Set(20 - i, 40 - i);
    }
    for (uB_UInt y = 0; y < H; ++y)
        for (uB_UInt x = 0; x < W; ++x)
        {
            if (kOn[y * W + x])
                EXPECT_TRUE(Near(Pixel(x, y), cuiGreen)) << x << "," << y << " " << std::hex << Pixel(x, y);
            else
                EXPECT_EQ(Pixel(x, y), cuiBackground) << x << "," << y;
        }
}

// Wide outlines and the filled disc on the screen's pixels: each shape at widths 2 to 10 sets
// exactly the pixels that the library's own line and dot calls set for the segments the shape
// stands for (the full width along the whole segment, anti-aliased; round start caps on polygon
// edges), so a wrong end point, width or flag passed on shows.
TEST_F(GfxWrapuDrwTest, WideOutlinesAndDiscsDrawOnTheScreen)
{
    const uDrw_Color cuiColor = 0xFF30C0F0u;
    const uB_Flag cuiLine = uDrw_Bitmap::LINE_ANTIALIAS;
    const uB_Flag cuiEdge = uDrw_Bitmap::LINE_ANTIALIAS | uDrw_Bitmap::LINE_ROUND_START;
    typedef uDrw_Vector2 V;
    const struct
    {
        const char* pcName;
        std::function<void(CTestWrap&)> fnDraw;
        std::function<void(uDrw_Bitmap&, uB_Value)> fnExpected;
    } akShapes[] = {
        {"line", [](CTestWrap& w) { w.Line(CGUIRect(3, 20, 50, 31)); },
         [&](uDrw_Bitmap& r, uB_Value w) { r.DrawLine(V(3, 20), V(50, 31), cuiColor, cuiLine, w, 0); }},
        // The rectangle's right and bottom edges lie on its last column and row.
        {"rectangle", [](CTestWrap& w) { w.Rect(CGUIRect(6, 5, 40, 30)); },
         [&](uDrw_Bitmap& r, uB_Value w) {
             // The right edge lies at 39, one less than the rectangle's right of 40, and the
             // bottom at 29.
             r.DrawLine(V(6, 5), V(39, 5), cuiColor, cuiLine, w, 0);
             r.DrawLine(V(39, 5), V(39, 29), cuiColor, cuiLine, w, 0);
             r.DrawLine(V(39, 29), V(6, 29), cuiColor, cuiLine, w, 0);
             r.DrawLine(V(6, 29), V(6, 5), cuiColor, cuiLine, w, 0);
         }},
        {"polygon outline",
         [](CTestWrap& w) {
             CGUIPoint akPoints[3] = {CGUIPoint(10, 12), CGUIPoint(50, 18), CGUIPoint(22, 40)};
             w.Polygon(akPoints, 3, false);
         },
         [&](uDrw_Bitmap& r, uB_Value w) {
             // Polygon edges carry round start caps, and the third edge returns to the first
             // point.
             r.DrawLine(V(10, 12), V(50, 18), cuiColor, cuiEdge, w, 0);
             r.DrawLine(V(50, 18), V(22, 40), cuiColor, cuiEdge, w, 0);
             r.DrawLine(V(22, 40), V(10, 12), cuiColor, cuiEdge, w, 0);
         }},
        {"filled circle", [](CTestWrap& w) { w.Ellipse(CGUIRect(0, 0, 20, 20.5f), true); },
         [&](uDrw_Bitmap& r, uB_Value) { r.DrawDot(10, 10.25f, 10, cuiColor, uDrw_Bitmap::DOT_ANTIALIAS | 1u); }},
    };
    // The colour is set once; only the width changes from pass to pass.
    m_pkWrap->SetForegroundColor(cuiColor);
    for (const auto& k : akShapes)
        for (uB_Value w = 2; w <= 10; w += 1)
        {
            SCOPED_TRACE(std::string(k.pcName) + " width " + std::to_string(w));
            m_pkWrap->SetLineWidth(w);
            std::fill(m_kFrame.begin(), m_kFrame.end(), cuiBackground);
            k.fnDraw(*m_pkWrap);

            // A reference bitmap whose memory the library owns, filled with the background and
            // drawn with the library's own calls, then compared whole with the frame.
            uDrw_BitmapARGB32 kRef(nullptr, W, H, uDrw::BBT_UDRW);
            std::fill(static_cast<uint32_t*>(kRef.m_pkData), static_cast<uint32_t*>(kRef.m_pkData) + W * H,
                      cuiBackground);
            k.fnExpected(kRef, w);
            const uint32_t* pRef = static_cast<const uint32_t*>(kRef.m_pkData);
            EXPECT_TRUE(std::equal(m_kFrame.begin(), m_kFrame.end(), pRef));
            // A band of the width: well more pixels than a thin outline would set.
            const auto iSet = std::count_if(m_kFrame.begin(), m_kFrame.end(), [](uint32_t p) { return p != cuiBackground; });
            // More than 60 set pixels at widths 2 and 3, more than 180 from width 4 on. Without
            // this lower bound, both bitmaps staying empty would also pass the equality.
            EXPECT_GT(iSet, 60 * (w > 3 ? 3 : 1));
        }
    // The width goes back to 1 so the tests that follow draw thin lines.
    m_pkWrap->SetLineWidth(1);
}

TEST_F(GfxWrapuDrwTest, PolygonsAndDotsReachTheLibraryAsSpecified)
{
    UseSpy();
    m_pkWrap->SetForegroundColor(0xFF102030u);
    CGUIPoint akPoints[3] = {CGUIPoint(1, 2), CGUIPoint(3, 4), CGUIPoint(5, 6)};

    m_kSpy.Reset();
    m_pkWrap->Polygon(akPoints, 3, false);
    EXPECT_EQ(m_kSpy.Calls(), (std::vector<std::string>{
                                  "DrawLine 1,2 3,4 colour ff102030 flags 65537 width 1,0",
                                  "DrawLine 3,4 5,6 colour ff102030 flags 65537 width 1,0",
                                  "DrawLine 5,6 1,2 colour ff102030 flags 65537 width 1,0",
                              }))
        << "the last edge returns to the first point";

    m_kSpy.Reset();
    m_pkWrap->Polygon(akPoints, 3, true);
    EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{"DrawPolygon 1,2 3,4 5,6 colour ff102030 flags 65536"});

    m_kSpy.Reset();
    // A point count of zero draws nothing at all.
    m_pkWrap->Polygon(akPoints, 0, false);
    EXPECT_TRUE(m_kSpy.Calls().empty());

    m_kSpy.Reset();
    // Worked: the rectangle (0,0,20,20.5) gives the centre (10,10.25) and a radius of 10, half its
    // width.
    m_pkWrap->Ellipse(CGUIRect(0, 0, 20, 20.5f), true);
    EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{"DrawDot 10,10.25 r 10 colour ff102030 flags 65537"});

    m_kSpy.Reset();
    m_pkWrap->SetForegroundColor(0x80102030u);
    // The corners go top-left, top-right, bottom-right, bottom-left from the rectangle (1,2,3,4).
    m_pkWrap->FilledRect(CGUIRect(1, 2, 3, 4));
    EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{"DrawPolygon 1,2 3,2 3,4 1,4 colour ff102030 flags 1"})
        << "a translucent rectangle is a polygon in the opaque colour, its alpha from the render state";
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// Which shapes leave COLOR1 in the scaled colour and which keep it as the colour setting left it.
TEST_F(GfxWrapuDrwTest, TranslucentOutlinesAndArcsDrawInTheScaledColour)
{
    const struct
    {
        const char* pcName;
        std::function<void(CTestWrap&)> fnDraw;
        bool bScaled;
    } akCases[] = {
        {"filled ellipse", [](CTestWrap& w) { w.Ellipse(CGUIRect(0, 0, 20, 30), true); }, false},
        {"ellipse outline", [](CTestWrap& w) { w.Ellipse(CGUIRect(0, 0, 20, 30), false); }, true},
        {"filled arc", [](CTestWrap& w) { w.Arc(CGUIRect(0, 0, 20, 30), 0, 90, 0, true); }, true},
        {"arc outline", [](CTestWrap& w) { w.Arc(CGUIRect(0, 0, 20, 30), 0, 90, 0, false); }, true},
        {"filled ring", [](CTestWrap& w) { w.Ring(CGUIRect(0, 0, 20, 30), 4, 0, 90, 0, true); }, false},
        {"ring outline", [](CTestWrap& w) { w.Ring(CGUIRect(0, 0, 20, 30), 4, 0, 90, 0, false); }, true},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Global alpha is 255 while the colour is set, so the colour is stored unscaled; it then
        // drops to 128, so the shapes scale at draw time.
        m_pkWrap->SetGlobalAlpha(255);
        m_pkWrap->SetForegroundColor(0x80C86432u);
        m_pkWrap->SetGlobalAlpha(128);
        c.fnDraw(*m_pkWrap);
        // Worked: 0xC8, 0x64 and 0x32 times 128/255 give 0x64, 0x32 and 0x19, with the alpha kept
        // at 0x80.
        EXPECT_EQ(m_pkWrap->GetScreen()->RenderState.GetUInt(RS::COLOR1), c.bScaled ? 0x80643219u : 0x80C86432u);
    }
}

namespace
{
// A screen whose primitives cannot be had.
class CNoPrimitiveScreen : public uDrw_Screen
{
public:
    // A 16 x 16 ARGB32 screen on the real screen's library; only primitive creation is replaced.
    explicit CNoPrimitiveScreen(uDrw* pkLib) : uDrw_Screen(pkLib, uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 16, 16) {}
    // Returning null exercises the draw calls' path for when no primitive can be had.
    uDrw_Primitive* CreatePrimitive(uB_Flag, uB_UShort, uB_Flag) override { return nullptr; }
};
}  // namespace

// Ellipses, arcs and rings are built by the shape builders and handed to the pipeline with the
// flags, vertex counts and colours below; the primitive is released after the call.
TEST_F(GfxWrapuDrwTest, EllipsesArcsAndRingsReachThePipelineAsSpecified)
{
    UseSpy();
    const struct
    {
        const char* pcName;
        std::function<void(CTestWrap&)> fnDraw;
        const char* pcCall;
    } akCases[] = {
        {"filled ellipse", [](CTestWrap& w) { w.Ellipse(CGUIRect(0, 0, 20, 22), true); },
         "DrawPrimitive 65 vertices flags 10005 colour ff102030 alpha 255 off"},
        {"ellipse outline", [](CTestWrap& w) { w.Ellipse(CGUIRect(0, 0, 20, 20), false); },
         "DrawPrimitive 65 vertices flags 10003 colour ff102030 alpha 255 off"},
        {"filled pie", [](CTestWrap& w) { w.Arc(CGUIRect(0, 0, 20, 30), 0, 90, 0, true); },
         "DrawPrimitive 35 vertices flags 10004 colour ff102030 alpha 255 off"},
        {"pie outline", [](CTestWrap& w) { w.Arc(CGUIRect(0, 0, 20, 30), 10, 350, 45, false); },
         "DrawPrimitive 35 vertices flags 10002 colour ff102030 alpha 255 off"},
        {"full arc has no centre", [](CTestWrap& w) { w.Arc(CGUIRect(0, 0, 20, 30), 0, 360, 0, false); },
         "DrawPrimitive 33 vertices flags 10002 colour ff102030 alpha 255 off"},
        {"filled ring", [](CTestWrap& w) { w.Ring(CGUIRect(0, 0, 20, 30), 4, 0, 90, 0, true); },
         "DrawPrimitive 67 vertices flags 10004 colour ff102030 alpha 255 off"},
        {"ring outline", [](CTestWrap& w) { w.Ring(CGUIRect(0, 0, 20, 30), 4, 0, 90, 0, false); },
         "DrawPrimitive 67 vertices flags 10002 colour ff102030 alpha 255 off"},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_pkWrap->SetForegroundColor(0xFF102030u);
        m_kSpy.Reset();
        c.fnDraw(*m_pkWrap);
        // One pipeline call per shape, in the opaque foreground at alpha 255 with blending off.
        // The expected vertex counts are 65 for the full ellipse, 35 for the quarter pie, 33 for
        // the full arc and 67 for the ring.
        EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{c.pcCall});
    }

    // No primitive to be had: nothing is drawn.
    CNoPrimitiveScreen kStingy(m_pkWrap->GetScreen()->GetOwner());
    // The spy's screen is redirected, so primitive creation for these shapes goes through kStingy.
    m_kSpy.m_pkScreen = &kStingy;
    m_kSpy.Reset();
    m_pkWrap->Ellipse(CGUIRect(0, 0, 20, 22), true);
    m_pkWrap->Arc(CGUIRect(0, 0, 20, 30), 0, 90, 0, false);
    m_pkWrap->Ring(CGUIRect(0, 0, 20, 30), 4, 0, 90, 0, true);
    EXPECT_TRUE(m_kSpy.Calls().empty());
    // The spy's screen is restored before the clip cases, so only the clip can stop those draws.
    m_kSpy.m_pkScreen = m_pkWrap->GetScreen();

    // Nothing is drawn while the clip holds no pixel.
    m_pkWrap->SetInvalidatedRect(30, 30, 40, 40);
    m_pkWrap->SetCliprect(CGUIRect(0, 0, 10, 10));
    m_kSpy.Reset();
    m_pkWrap->Ellipse(CGUIRect(0, 0, 20, 22), true);
    m_pkWrap->Ring(CGUIRect(0, 0, 20, 30), 4, 0, 90, 0, false);
    EXPECT_TRUE(m_kSpy.Calls().empty());
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// A translucent fill applies its alpha once: the pipeline fills the opaque colour with the
// foreground alpha as the render state's opacity (not the colour's alpha and ALPHA together),
// and the render state is as it was afterwards.
TEST_F(GfxWrapuDrwTest, TranslucentFilledShapesFillTheOpaqueColourAtTheForegroundAlpha)
{
    UseSpy();
    RS& kState = m_pkWrap->GetScreen()->RenderState;
    const struct
    {
        const char* pcName;
        std::function<void(CTestWrap&)> fnDraw;
        const char* pcCall;
        uB_UInt uiColor1After;
    } akCases[] = {
        {"filled ellipse", [](CTestWrap& w) { w.Ellipse(CGUIRect(0, 0, 20, 30), true); },
         "DrawPrimitive 65 vertices flags 10005 colour ffc86432 alpha 128 on", 0x80C86432u},
        {"filled arc in the scaled colour", [](CTestWrap& w) { w.Arc(CGUIRect(0, 0, 20, 30), 0, 90, 0, true); },
         "DrawPrimitive 35 vertices flags 10004 colour ff643219 alpha 128 on", 0x80643219u},
        {"filled ring", [](CTestWrap& w) { w.Ring(CGUIRect(0, 0, 20, 30), 4, 0, 90, 0, true); },
         "DrawPrimitive 67 vertices flags 10004 colour ffc86432 alpha 128 on", 0x80C86432u},
        {"outlines keep the colour's own alpha", [](CTestWrap& w) { w.Ellipse(CGUIRect(0, 0, 20, 30), false); },
         "DrawPrimitive 65 vertices flags 10003 colour 80643219 alpha 40 on", 0x80643219u},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_pkWrap->SetGlobalAlpha(255);
        m_pkWrap->SetForegroundColor(0x80C86432u);
        m_pkWrap->SetGlobalAlpha(128);
        // An opacity a plane left behind.
        kState.Set(RS::ALPHA, static_cast<uB_Int>(40));
        kState.Set(RS::ALPHAENABLE, true);
        m_kSpy.Reset();
        c.fnDraw(*m_pkWrap);
        // Worked, filled arc: the scaled 0x643219 made opaque, with 128 as the render opacity. The
        // outline instead draws 0x80643219 under the leftover opacity of 40.
        EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{c.pcCall});
        EXPECT_EQ(kState.GetUInt(RS::COLOR1), c.uiColor1After);
        EXPECT_EQ(kState.GetInt(RS::ALPHA), 40);
        EXPECT_TRUE(kState.GetBool(RS::ALPHAENABLE));
    }

    // Filled ellipses and rings take COLOR1 as the last shape left it; an opaque colour is not
    // scaled, not even for a filled arc.
    m_kSpy.Reset();
    // Three shapes in one recording: the outline leaves COLOR1 scaled, and the filled ring after
    // it takes that colour made opaque, 0xff643219.
    m_pkWrap->Ellipse(CGUIRect(0, 0, 20, 30), false);
    m_pkWrap->Ring(CGUIRect(0, 0, 20, 30), 4, 0, 90, 0, true);
    m_pkWrap->SetGlobalAlpha(255);
    m_pkWrap->SetForegroundColor(0xFF102030u);
    m_pkWrap->SetGlobalAlpha(128);
    // An opaque colour under global alpha 128: the filled arc keeps 0xff102030 and draws at alpha
    // 255 with blending off.
    m_pkWrap->Arc(CGUIRect(0, 0, 20, 30), 0, 90, 0, true);
    EXPECT_EQ(m_kSpy.Calls(), (std::vector<std::string>{
                                  "DrawPrimitive 65 vertices flags 10003 colour 80643219 alpha 40 on",
                                  "DrawPrimitive 67 vertices flags 10004 colour ff643219 alpha 128 on",
                                  "DrawPrimitive 35 vertices flags 10004 colour ff102030 alpha 255 off",
                              }));
    // Global alpha goes back to full, so the next tests start unscaled.
    m_pkWrap->SetGlobalAlpha(255);
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// On the screen's pixels: white at 128 over black fills every filled shape's interior with 127,
// as a filled polygon of the same colour does (applying the alpha twice would give 63).
TEST_F(GfxWrapuDrwTest, TranslucentFilledShapesBlendOnceOnTheScreen)
{
    const uint32_t cuiBlack = 0xFF000000u, cuiWant = 0xFF7F7F7Fu;
    const struct
    {
        const char* pcName;
        std::function<void(CTestWrap&)> fnDraw;
        uB_UInt uiX, uiY;  // a pixel well inside
    } akCases[] = {
        {"ellipse", [](CTestWrap& w) { w.Ellipse(CGUIRect(4, 4, 44, 34), true); }, 24, 19},
        {"pie", [](CTestWrap& w) { w.Arc(CGUIRect(4, 4, 44, 44), 0, 90, 0, true); }, 30, 16},
        {"ring", [](CTestWrap& w) { w.Ring(CGUIRect(4, 4, 44, 44), 8, 0, 360, 0, true); }, 24, 8},
        {"polygon", [](CTestWrap& w) {
             CGUIPoint akQuad[4] = {CGUIPoint(20, 10), CGUIPoint(50, 10), CGUIPoint(50, 40), CGUIPoint(20, 40)};
             w.Polygon(akQuad, 4, true);
         }, 35, 25},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_kFrame.assign(W * H, cuiBlack);
        m_pkWrap->SetForegroundColor(0x80FFFFFFu);
        c.fnDraw(*m_pkWrap);
        EXPECT_EQ(Pixel(c.uiX, c.uiY), cuiWant);
        // (62,46) lies outside every shape, so it must keep the black.
        EXPECT_EQ(Pixel(62, 46), cuiBlack);
    }
    // The ring's hole stays black.
    m_kFrame.assign(W * H, cuiBlack);
    // The ring is 8 thick in a 40-wide box, so its centre (24,24) lies in the hole.
    m_pkWrap->Ring(CGUIRect(4, 4, 44, 44), 8, 0, 360, 0, true);
    EXPECT_EQ(Pixel(24, 24), cuiBlack);
}

// ---------------------------------------------------------------------------------------------
// The image table

TEST_F(GfxWrapuDrwTest, ImagesLoadFromFilesAndReportTheirSize)
{
    // Temporary directory for the PNG files the test writes.
    CTempDir kDir;
    std::vector<uint32_t> kOpaque(10 * 10), kTranslucent(10 * 10);
    for (uB_UInt i = 0; i < 100; ++i)
    {
        // Colours that vary by index, so a misplaced pixel shows.
        kOpaque[i] = 0xFF000000u | (i * 0x020301u);
        // Alternating alpha 0x80 and 0xFF gives the second image an alpha plane.
        kTranslucent[i] = (i % 2 ? 0x80000000u : 0xFF000000u) | 0x00336699u;
    }
    const std::string kOpaquePath = kDir.File("opaque.png"), kAlphaPath = kDir.File("alpha.png");
    ASSERT_TRUE(WritePngFile(kOpaquePath, 10, 10, kOpaque, false));
    ASSERT_TRUE(WritePngFile(kAlphaPath, 10, 10, kTranslucent, true));

    m_pkWrap->LoadImg(uB_String(kOpaquePath.c_str()), static_cast<ImageResource_t>(1));
    m_pkWrap->LoadImg(uB_String(kAlphaPath.c_str()), static_cast<ImageResource_t>(2));
    ASSERT_TRUE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(1)));
    ASSERT_TRUE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(2)));
    EXPECT_EQ(m_kTrace.Count("CGfxWrapuDrw::LoadImg: Opening file '" + kOpaquePath + "'...\n"), 1u);
    EXPECT_EQ(m_pkWrap->GetImgWidth(static_cast<ImageResource_t>(1)), 10u);
    EXPECT_EQ(m_pkWrap->GetImgHeight(static_cast<ImageResource_t>(2)), 10u);
    // Worked: 10 x 10 pixels at 4 bytes make 400; the translucent image adds a one-byte-per-pixel
    // alpha plane of 100, giving 500.
    EXPECT_EQ(m_pkWrap->GetImageSize(static_cast<ImageResource_t>(1)), 400u);
    EXPECT_EQ(m_pkWrap->GetImageSize(static_cast<ImageResource_t>(2)), 500u);
    EXPECT_NE(m_pkWrap->GetImage(static_cast<ImageResource_t>(2))->m_pkAlpha, nullptr);

    // The opaque image lands pixel for pixel.
    m_pkWrap->BlitImg(static_cast<ImageResource_t>(1), 3, 4);
    for (uB_UInt y = 0; y < 10; ++y)
        for (uB_UInt x = 0; x < 10; ++x)
            ASSERT_EQ(Pixel(3 + x, 4 + y), kOpaque[y * 10 + x]) << x << "," << y;
    EXPECT_EQ(Pixel(2, 4), cuiBackground);
    EXPECT_EQ(Pixel(13, 4), cuiBackground);

    // Unloading empties the slot, and the size then reads 0.
    m_pkWrap->UnloadImg(static_cast<ImageResource_t>(1));
    EXPECT_FALSE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(1)));
    EXPECT_EQ(m_pkWrap->GetImageSize(static_cast<ImageResource_t>(1)), 0u);

    const std::string kMissing = kDir.File("missing.png");
    // A missing file leaves the slot empty and only traces; nothing is thrown.
    m_pkWrap->LoadImg(uB_String(kMissing.c_str()), static_cast<ImageResource_t>(3));
    EXPECT_FALSE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(3)));
    EXPECT_EQ(m_kTrace.Count("CGfxWrapuDrw::LoadImg: uDrw could not load image '" + kMissing + "'.\n"), 1u);
}

// Image IDs come from resource lists: outside the table they are an error, never a write.
// Run-length images made from a PNG as the loader reads it, loaded from disk (copied into the
// image) and from a packed file held in memory (drawn from the file's own bytes), then drawn:
// translucent palette entries through the alpha path, blended by their alpha.
TEST_F(GfxWrapuDrwTest, RunLengthImagesLoadFromDiskAndPackedFilesAndDraw)
{
    const uB_UInt w = 12, h = 8;
    CTempDir kDir;
    std::vector<uint32_t> kPicture(w * h);
    for (uB_UInt i = 0; i < w * h; ++i)
        kPicture[i] = (i % 5 == 0 ? 0x80000000u : 0xFF000000u) | (((i / 3) % 4) * 0x304050u);
    const std::string kPngPath = kDir.File("picture.png");
    ASSERT_TRUE(WritePngFile(kPngPath, w, h, kPicture, true));
    m_pkWrap->LoadImg(uB_String(kPngPath.c_str()), static_cast<ImageResource_t>(1));
    const uPic_Bitmap* pkPng = m_pkWrap->GetImage(static_cast<ImageResource_t>(1));
    ASSERT_NE(pkPng, nullptr);
    ASSERT_NE(pkPng->m_pkAlpha, nullptr);
    std::vector<uint32_t> kLoaded(w * h);
    // The loader keeps colour and alpha in separate planes. Joining them shows the PNG round-trips
    // exactly, so kLoaded can serve as the run-length source.
    for (uB_UInt i = 0; i < w * h; ++i)
    {
        const uint32_t c = static_cast<const uint32_t*>(pkPng->m_pkBitmap->m_pkData)[i];
        const uint32_t a = static_cast<const uint8_t*>(pkPng->m_pkAlpha->m_pkData)[i];
        kLoaded[i] = (a << 24) | (c & 0x00FFFFFFu);
    }
    ASSERT_EQ(kLoaded, kPicture);

    for (int iBits : {8, 16})
    {
        SCOPED_TRACE("RLE" + std::to_string(iBits));
        // The run-length image bytes come from MakeImageFromPixels for the given bit depth and the
        // loaded pixels.
        const std::vector<uint8_t> kRLE = rleimage::MakeImageFromPixels(iBits, w, h, kLoaded);
        const std::string kPath = kDir.File("picture" + std::to_string(iBits) + ".rle");
        {
            // Scoped so the file is closed, and its bytes written out, before LoadImg reads it.
            std::ofstream kOut(kPath, std::ios::binary);
            kOut.write(reinterpret_cast<const char*>(kRLE.data()), static_cast<std::streamsize>(kRLE.size()));
        }
        const std::string kContent(kRLE.begin(), kRLE.end());
        // The pack puts another file before the image, and the image's path in the pack is the
        // name LoadImg is given for ID 3.
        const Pack kPack = BuildPack(2, 8, {{"img/other.bin", "ABCDEFGH"}, {"img/picture.rle", kContent}});
        // A heap copy gives the range check below a fixed block, and it must outlive image 3,
        // which points into it.
        std::unique_ptr<uint8_t[]> pubPack = HeapCopy(kPack.aubData);
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        // Once registered, the pack's files can be loaded by their paths.
        ASSERT_TRUE(rkFiles.SetResourceData(pubPack.get(), static_cast<uB_UInt>(kPack.aubData.size())));

        m_pkWrap->LoadImg(uB_String(kPath.c_str()), static_cast<ImageResource_t>(2));
        m_pkWrap->LoadImg(uB_String("img/picture.rle"), static_cast<ImageResource_t>(3));
        for (int iID : {2, 3})
        {
            const uPic_Bitmap* pkImage = m_pkWrap->GetImage(static_cast<ImageResource_t>(iID));
            ASSERT_NE(pkImage, nullptr) << iID;
            const uDrw_Bitmap* pkBitmap = pkImage->m_pkBitmap;
            EXPECT_EQ(pkBitmap->GetType(), iBits == 8 ? uDrw::BM_RGB32RLE8 : uDrw::BM_RGB32RLE16);
            EXPECT_EQ(pkBitmap->GetWidth(), w);
            EXPECT_EQ(pkBitmap->GetHeight(), h);
            const uint8_t* pubData = static_cast<const uint8_t*>(pkBitmap->m_pkData);
            // Image 3 draws from the pack's own bytes; image 2 draws from a copy the library owns.
            const bool bInPack = pubData >= pubPack.get() && pubData < pubPack.get() + kPack.aubData.size();
            EXPECT_EQ(bInPack, iID == 3) << "the packed file's image refers into the file's memory";
            EXPECT_EQ(pkBitmap->GetBufferType(), iID == 3 ? uDrw::BBT_ROM : uDrw::BBT_UDRW);

            std::fill(m_kFrame.begin(), m_kFrame.end(), cuiBackground);
            m_pkWrap->BlitImg(static_cast<ImageResource_t>(iID), 5, 6);
            for (uB_UInt y = 0; y < h; ++y)
                for (uB_UInt x = 0; x < w; ++x)
                {
                    const uint32_t c = kLoaded[y * w + x], a = c >> 24;
                    uint32_t uiExpected = c;
                    // Translucent pixels are expected per channel as (s*a + d*(255-a))/255 over
                    // the background, with an opaque result. For example, a = 128 weighs the
                    // source by 128 and the background by 127.
                    if (a != 255)
                    {
                        uiExpected = 0xFF000000u;
                        for (int iShift = 0; iShift < 24; iShift += 8)
                        {
                            const uint32_t s = (c >> iShift) & 0xFF, d = (cuiBackground >> iShift) & 0xFF;
                            uiExpected |= ((s * a + d * (255 - a)) / 255) << iShift;
                        }
                    }
                    // Near allows the rounding differences of the library's blend.
                    ASSERT_TRUE(Near(Pixel(5 + x, 6 + y), uiExpected))
                        << iID << " at " << x << "," << y << ": " << std::hex << Pixel(5 + x, 6 + y) << " not "
                        << uiExpected;
                }
            EXPECT_EQ(Pixel(4, 6), cuiBackground);
            EXPECT_EQ(Pixel(5 + w, 6), cuiBackground);
        }
        // Both images are unloaded before the pack is removed, since image 3 still points into the
        // pack's bytes.
        m_pkWrap->UnloadImg(static_cast<ImageResource_t>(2));
        m_pkWrap->UnloadImg(static_cast<ImageResource_t>(3));
        EXPECT_TRUE(rkFiles.RemoveResourceData(pubPack.get()));
    }
}

TEST_F(GfxWrapuDrwTest, ImageIDsOutsideTheTableAreRefusedInEveryLoad)
{
    std::vector<uint32_t> kMemory(4, 0xFF00FF00u);
    // Worked: the legal IDs run from -77 to GetNOFImages() - 78, so count - 77 is the first
    // illegal ID above the table; INT_MAX and INT_MIN test the extremes.
    const uB_Int iFirstBeyond = static_cast<uB_Int>(m_pkWrap->GetNOFImages()) - 77;
    for (uB_Int iID : {-78, iFirstBeyond, INT_MAX, INT_MIN})
    {
        SCOPED_TRACE(iID);
        const ImageResource_t eID = static_cast<ImageResource_t>(iID);
        m_kTrace.Clear();
        // The memory loader and the file loader each check the ID, so every illegal ID is traced
        // twice.
        m_pkWrap->LoadImg(kMemory.data(), 2, 2, E::ARGB_8888, eID);
        m_pkWrap->LoadImg(uB_String("/no/such/file.png"), eID);
        EXPECT_EQ(m_kTrace.Count("CGfxWrapuDrw::LoadImg: Illegal image ID (" + std::to_string(iID) + ") supplied.\n"),
                  2u);
        EXPECT_FALSE(m_pkWrap->ImageExists(eID));
        EXPECT_EQ(m_pkWrap->GetImage(eID), nullptr);
    }
    // The ends of the table are legal.
    for (uB_Int iID : {-77, iFirstBeyond - 1})
    {
        // Both ends of the range load, which pins the limits from inside.
        m_pkWrap->LoadImg(kMemory.data(), 2, 2, E::ARGB_8888, static_cast<ImageResource_t>(iID));
        EXPECT_TRUE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(iID))) << iID;
    }
}

TEST_F(GfxWrapuDrwTest, MemoryImagesWorkOnTheCallersMemory)
{
    std::vector<uint32_t> kMemory(6, 0xFF00FF00u);
    // A memory image draws from the caller's memory, so kMemory must outlive image 5.
    m_pkWrap->LoadImg(kMemory.data(), 3, 2, E::ARGB_8888, static_cast<ImageResource_t>(5));
    ASSERT_TRUE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(5)));
    EXPECT_EQ(m_kTrace.Count("CGfxWrapuDrw::LoadImg: Loading memory...\n"), 1u);
    EXPECT_EQ(m_pkWrap->GetImage(static_cast<ImageResource_t>(5))->m_pkBitmap->m_pkData, kMemory.data());
    EXPECT_EQ(m_pkWrap->GetImgWidth(static_cast<ImageResource_t>(5)), 3u);

    const struct
    {
        const char* pcName;
        void* pkMemory;
        uB_UInt uiType;
    } akRefused[] = {
        {"3-byte pixels", kMemory.data(), E::RGB_888},
        {"4-bit pixels", kMemory.data(), E::ARGB_4444},
        {"no memory", nullptr, E::ARGB_8888},
    };
    for (const auto& c : akRefused)
    {
        SCOPED_TRACE(c.pcName);
        m_kTrace.Clear();
        // 3-byte pixels, 4-bit pixels and null memory are all refused with the same trace, and ID
        // 6 stays empty.
        m_pkWrap->LoadImg(c.pkMemory, 3, 2, c.uiType, static_cast<ImageResource_t>(6));
        EXPECT_FALSE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(6)));
        EXPECT_EQ(m_kTrace.Count("CGfxWrapuDrw::LoadImg: uDrw could not load memory.\n"), 1u);
    }
}

TEST_F(GfxWrapuDrwTest, ImageTableGrowsButNeverShrinks)
{
    std::vector<uint32_t> kMemory(4, 0xFF00FF00u);
    // An image is loaded before resizing to show it survives the growth.
    m_pkWrap->LoadImg(kMemory.data(), 2, 2, E::ARGB_8888, static_cast<ImageResource_t>(1));
    const uB_UInt uiCount = m_pkWrap->GetNOFImages();
    // Shrinking the table or keeping its size both return false and change nothing.
    EXPECT_FALSE(m_pkWrap->SetNOFImages(uiCount - 10));
    EXPECT_FALSE(m_pkWrap->SetNOFImages(uiCount));
    EXPECT_EQ(m_pkWrap->GetNOFImages(), uiCount);
    EXPECT_TRUE(m_pkWrap->SetNOFImages(uiCount + 50));
    EXPECT_EQ(m_pkWrap->GetNOFImages(), uiCount + 50);
    EXPECT_TRUE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(1))) << "loaded images are kept";
    // The last ID of the grown table.
    const ImageResource_t eNew = static_cast<ImageResource_t>(static_cast<uB_Int>(uiCount + 50) - 78);
    EXPECT_FALSE(m_pkWrap->ImageExists(eNew));
    m_pkWrap->LoadImg(kMemory.data(), 2, 2, E::ARGB_8888, eNew);
    EXPECT_TRUE(m_pkWrap->ImageExists(eNew));
}

TEST_F(GfxWrapuDrwTest, DeInitEndsTheLibraryOnce)
{
    // An extra library reference, so the check shows DeInit releases only the wrapper's own
    // reference.
    ASSERT_NE(uDrw::Init(), nullptr);  // a user besides the wrapper
    const uB_UInt uiRefs = uDrw::GetRefCount();
    std::vector<uint32_t> kMemory(4, 0xFF00FF00u);
    m_pkWrap->LoadImg(kMemory.data(), 2, 2, E::ARGB_8888, static_cast<ImageResource_t>(1));
    // DeInit releases the screens, the images and one library reference.
    EXPECT_TRUE(m_pkWrap->DeInit());
    EXPECT_EQ(m_pkWrap->GetScreen(), nullptr);
    EXPECT_EQ(m_pkWrap->GetRenderBitmap(), nullptr);
    EXPECT_FALSE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(1)));
    EXPECT_EQ(uDrw::GetRefCount(), uiRefs - 1);
    EXPECT_EQ(m_kTrace.Count("CGfxWrapuDrw::DestroyScreen: Screen released.\n"), 1u);
    // A second DeInit, and then the destructor, must release nothing more.
    m_pkWrap->DeInit();
    m_pkWrap.reset();
    EXPECT_EQ(uDrw::GetRefCount(), uiRefs - 1) << "a second DeInit and the destructor leave the count alone";
    // Drops the reference this test took with Init.
    uDrw::Exit();
    // Rebuilds the fixture's wrapper for its teardown.
    Build();
}

// ---------------------------------------------------------------------------------------------
// Blits

// Which library blit an image blit becomes, by subpixel placement, size, angle and alpha. The
// image is 20 x 10; the whole of it is blitted with alpha 200 and the centre in the middle.
TEST_F(GfxWrapuDrwTest, ImageBlitChoosesPlainStretchedOrRotatingBlit)
{
    // kOpaque is filled by the helper; kTranslucent is red at half alpha, so image 2 takes the
    // alpha blits.
    std::vector<uint32_t> kOpaque, kTranslucent(20 * 10, 0x80FF0000u);
    LoadOpaqueMemoryImage(static_cast<ImageResource_t>(1), 20, 10, kOpaque, 0xFF00FF00u);
    m_pkWrap->LoadImg(kTranslucent.data(), 20, 10, E::ARGB_8888, static_cast<ImageResource_t>(2));
    UseSpy();
    // A NaN angle compares unequal to 0, and the expectations show that it takes the rotating
    // blit.
    const float vNaN = std::nanf("");
    const struct
    {
        const char* pcName;
        int iID;
        bool bSubpixel;
        float x, y, w, h, vAngle;
        const char* pcExpected;
    } akCases[] = {
        {"plain", 1, false, 10, 3, 20, 10, 0, "Blit 20x10 from 0,0 to 10,3 flags 262144 alpha 200 key 0"},
        {"fraction without subpixel placement", 1, false, 10.5f, 3, 20, 10, 0,
         "Blit 20x10 from 0,0 to 10,3 flags 262144 alpha 200 key 0"},
        {"fraction with subpixel placement", 1, true, 10.5f, 3, 20, 10, 0,
         "RotBlit 20x10 from 0,0 point 20.5,8 angle 0 stretch 1,1 centre 0.5,0.5 flags 262144 alpha 200 key 0"},
        {"fraction of size without subpixel placement", 1, false, 10, 3, 20.2f, 10, 0,
         "Blit 20x10 from 0,0 to 10,3 flags 262144 alpha 200 key 0"},
        {"fraction of size with subpixel placement", 1, true, 10, 3, 20.2f, 10, 0,
         "StretchBlit 20x10 from 0,0 into 21x10 at 10,3 flags 262144 alpha 200 key 0"},
        {"doubled", 1, false, 10, 3, 40, 20, 0,
         "StretchBlit 20x10 from 0,0 into 40x20 at 10,3 flags 262144 alpha 200 key 0"},
        {"turned", 1, false, 10, 3, 20, 10, 90,
         "RotBlit 20x10 from 0,0 point 20,8 angle 1.5708 stretch 1,1 centre 0.5,0.5 flags 262144 alpha 200 key 0"},
        {"NaN angle", 1, false, 10, 3, 20, 10, vNaN,
         "RotBlit 20x10 from 0,0 point 20,8 angle nan stretch 1,1 centre 0.5,0.5 flags 262144 alpha 200 key 0"},
        {"with alpha, plain", 2, false, 10, 3, 20, 10, 0, "BlitAlpha 20x10 from 0,0 to 10,3 flags 262144 alpha 200"},
        {"with alpha, stretched", 2, false, 10, 3, 40, 20, 0,
         "StretchBlitAlpha 20x10 from 0,0 into 40x20 at 10,3 flags 262144 alpha 200"},
        {"with alpha, turned", 2, false, 10, 3, 20, 10, 45,
         "RotBlitAlpha 20x10 from 0,0 point 20,8 angle 0.785398 stretch 1,1 centre 0.5,0.5 flags 262144 alpha 200"},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Subpixel placement is set for each case, since it decides whether fractions are kept.
        m_pkWrap->SetSubpixelEnabled(c.bSubpixel);
        m_kSpy.Reset();
        // Worked, turned case: the point is the destination's turning centre, 10 + 0.5 x 20 = 20
        // and 3 + 0.5 x 10 = 8; 90 degrees reaches the library as 1.5708 radians.
        m_pkWrap->BlitImgExt(static_cast<ImageResource_t>(c.iID), 0, 0, 20, 10, c.x, c.y, c.w, c.h, 200, c.vAngle,
                             0.5f, 0.5f);
        EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{c.pcExpected});
    }
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// A source rectangle reaching past the image keeps its scale, place and turning centre for the
// part that lies inside.
TEST_F(GfxWrapuDrwTest, SourceRectanglesAreCutToTheImage)
{
    std::vector<uint32_t> kOpaque;
    LoadOpaqueMemoryImage(static_cast<ImageResource_t>(1), 20, 10, kOpaque, 0xFF00FF00u);
    UseSpy();
    const struct
    {
        const char* pcName;
        uB_UInt uiSrcX, uiSrcY;
        float w, h, vAngle;
        const char* pcExpected;
    } akCases[] = {
        {"plain", 15, 0, 20, 10, 0, "Blit 5x10 from 15,0 to 4,6 flags 262144 alpha 255 key 0"},
        {"doubled", 15, 6, 40, 20, 0, "StretchBlit 5x4 from 15,6 into 10x8 at 4,6 flags 262144 alpha 255 key 0"},
        {"turned", 10, 0, 40, 10, 30,
         "RotBlit 10x10 from 10,0 point 24,11 angle 0.523599 stretch 2,1 centre 1,0.5 flags 262144 alpha 255 key 0"},
        {"outside", 20, 0, 20, 10, 0, ""},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_kSpy.Reset();
        // Worked, turned case: source 10..30 is cut to 10 columns; the centre at 20 lies at
        // (20-10)/10 = 1 of the cut part; the stretch is 40/20 = 2; the point is 4 + 0.5 x 40 = 24
        // and 6 + 0.5 x 10 = 11.
        m_pkWrap->BlitImgExt(static_cast<ImageResource_t>(1), c.uiSrcX, c.uiSrcY, 20, 10, 4, 6, c.w, c.h, 255, c.vAngle,
                             0.5f, 0.5f);
        // An empty expectation stands for no library call at all.
        EXPECT_EQ(m_kSpy.Calls(), *c.pcExpected ? std::vector<std::string>{c.pcExpected} : std::vector<std::string>{});
    }
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

// The caller's memory holds exactly width x height words; a source offset must not read past
// it (the memory is a heap block of that size, so an overrun is caught).
TEST_F(GfxWrapuDrwTest, MemoryBlitWithASourceOffsetReadsOnlyTheCallersMemory)
{
    // Exactly 16 words on the heap, so any read past them is caught.
    std::unique_ptr<uint32_t[]> pkMemory(new uint32_t[16]);
    for (uint32_t i = 0; i < 16; ++i)
        pkMemory[i] = 0xFF000000u | (i << 16) | (i << 4);
    // Worked: a 4 x 4 source at (2,1) of 4 x 4 memory is cut to 2 x 3; at scale 1 it covers x < 2
    // and y < 3, with pixel (x,y) taken from word (y+1)*4 + x + 2.
    m_pkWrap->BlitMemoryImpl(pkMemory.get(), 2, 1, 4, 4, 0, 0, 4, 4, 255, 0, 0.5f, 0.5f);
    for (uB_UInt y = 0; y < 5; ++y)
        for (uB_UInt x = 0; x < 5; ++x)
        {
            // The memory bitmap counts as translucent, so its pixels go through the alpha blend.
            if (x < 2 && y < 3)
                ASSERT_TRUE(Near(Pixel(x, y), pkMemory[(y + 1) * 4 + x + 2])) << x << "," << y << std::hex << " " << Pixel(x, y) << " " << pkMemory[(y + 1) * 4 + x + 2];
            else
                ASSERT_EQ(Pixel(x, y), cuiBackground) << x << "," << y;
        }

    for (uint32_t i = 0; i < 16; ++i)
        pkMemory[i] = 0xFF123456u;
    m_kFrame.assign(W * H, cuiBackground);
    // An 8 x 8 destination for the 4 x 4 request doubles the scale, so the 2 x 3 part covers 4 x
    // 6.
    m_pkWrap->BlitMemoryImpl(pkMemory.get(), 2, 1, 4, 4, 0, 0, 8, 8, 255, 0, 0.5f, 0.5f);
    for (uB_UInt y = 0; y < 9; ++y)
        for (uB_UInt x = 0; x < 9; ++x)
        {
            if (x < 4 && y < 6)
                ASSERT_TRUE(Near(Pixel(x, y), 0xFF123456u)) << x << "," << y;
            else
                ASSERT_EQ(Pixel(x, y), cuiBackground) << x << "," << y;
        }

    UseSpy();
    m_kSpy.Reset();
    m_pkWrap->SetSubpixelEnabled(true);
    // Worked: the requested centre is source (4,3); within the 2 x 3 part starting at (2,1) that
    // is (1, 2/3). The point is 0.5 + 0.5 x 8 = 4.5 and 0 + 0.5 x 8 = 4.
    m_pkWrap->BlitMemoryImpl(pkMemory.get(), 2, 1, 4, 4, 0.5f, 0, 8, 8, 255, 0, 0.5f, 0.5f);
    EXPECT_EQ(m_kSpy.Calls(),
              std::vector<std::string>{
                  "RotBlitAlpha 2x3 from 2,1 point 4.5,4 angle 0 stretch 2,2 centre 1,0.666667 flags 262144 alpha 255"});
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

TEST_F(GfxWrapuDrwTest, GlyphsPaintTheForegroundColourThroughTheirCoverage)
{
    // Two rows of three: 255,0,0 and 0,255,255.
    const uB_UByte aubCoverage[6] = {255, 0, 0, 0, 255, 255};
    m_pkWrap->SetForegroundColor(0xFF00FF00u);
    // The fractional position truncates to (5,2), which the pixels below confirm.
    m_pkWrap->BlitGlyph(aubCoverage, 3, 2, 5.7f, 2.2f);
    EXPECT_EQ(Pixel(5, 2), 0xFF00FF00u);
    EXPECT_EQ(Pixel(6, 2), cuiBackground);
    EXPECT_EQ(Pixel(7, 2), cuiBackground);
    EXPECT_EQ(Pixel(5, 3), cuiBackground);
    EXPECT_EQ(Pixel(6, 3), 0xFF00FF00u);
    EXPECT_EQ(Pixel(7, 3), 0xFF00FF00u);
    EXPECT_EQ(Pixel(8, 3), cuiBackground);

    UseSpy();
    m_kSpy.Reset();
    m_pkWrap->SetForegroundColor(0x80123456u);
    // -1.5 becomes -1 and 7.9 becomes 7, as the spy shows; the alpha of 128 comes from the colour.
    m_pkWrap->BlitGlyph(aubCoverage, 3, 2, -1.5f, 7.9f);
    EXPECT_EQ(m_kSpy.Calls(), std::vector<std::string>{"BlitColor 3x2 pitch 3 type 5 from 0,0 to -1,7 colour 80123456 "
                                                        "flags 262144 alpha 128"});
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

#if __has_include("GUIImageData.h")
#include "GUIImageData.h"

// The font wrapper hands its glyphs over as image data of 8-bit coverage.
TEST_F(GfxWrapuDrwTest, GlyphImageDataIsBlitThroughItsCoverage)
{
    // A 2 x 2 diagonal of full coverage.
    uB_UByte aubCoverage[4] = {255, 0, 0, 255};
    CGUIImageData kGlyph;
    kGlyph.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    kGlyph.SetImageType(E::ALPHA_8);
    kGlyph.SetWidth(2);
    kGlyph.SetHeight(2);
    kGlyph.SetData(aubCoverage);
    m_pkWrap->SetForegroundColor(0xFFFF00FFu);
    // 10.9 truncates to column 10, as the pixel checks show.
    m_pkWrap->BlitImgExtImpl(kGlyph, 10.9f, 20.0f);
    EXPECT_EQ(Pixel(10, 20), 0xFFFF00FFu);
    EXPECT_EQ(Pixel(11, 20), cuiBackground);
    EXPECT_EQ(Pixel(10, 21), cuiBackground);
    EXPECT_EQ(Pixel(11, 21), 0xFFFF00FFu);
}
#endif

// A 16-bit environment over its own frame buffer gets an RGB565 screen, and the scene's
// fills, glyphs and images reach that buffer as RGB565 pixels. (Translucent rectangles go the
// polygon way, which this format does not draw yet.)
namespace
{
// A back end over a zeroed RGB565 frame of W x H, its screen made, all of it open for drawing.
class GfxWrapuDrw16Bit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen is made over the zeroed RGB565 frame, which the checks read directly.
        m_kWrap.CreateScreen();
        ASSERT_NE(m_kWrap.GetScreen(), nullptr);
        ASSERT_EQ(m_kWrap.GetScreen()->GetActiveBitmap()->GetType(), static_cast<uB_UInt>(uDrw::BM_RGB565));
        EXPECT_EQ(m_kWrap.GetScreen()->GetActiveBitmap()->m_pkData, m_kFrame.data());
        // The clip is narrowed to the invalidated rectangle, so both are set to the whole screen.
        m_kWrap.SetInvalidatedRect(0, 0, W, H);
        m_kWrap.SetCliprect(CGUIRect(0, 0, W, H));
    }
    uint16_t At(uB_UInt x, uB_UInt y) const { return m_kFrame[y * W + x]; }

    // Members initialise in declaration order: the frame, the buffer array pointing into it, the
    // environment reading the array, then the wrapper over the environment. Reordering them would
    // hand an unbuilt object to the next.
    std::vector<uint16_t> m_kFrame = std::vector<uint16_t>(W * H, 0x0000u);
    void* m_apBuffer[1] = {m_kFrame.data()};
    CTestEnv m_kEnv{W, H, E::RGB_565, 1, m_apBuffer};
    CTestWrap m_kWrap{&m_kEnv};
};
}  // namespace

TEST_F(GfxWrapuDrw16Bit, DrawsTheSceneOnAnRGB565Screen)
{
    m_kWrap.SetForegroundColor(0xFFFF0000u);
    m_kWrap.FilledRect(CGUIRect(2, 3, 10, 6));
    // 0x0000FFFF becomes 0x07FF: red 0, green 63, blue 31.
    m_kWrap.SetForegroundColor(0x0000FFFFu);  // alpha 0 writes the colour
    m_kWrap.FilledRect(CGUIRect(20, 3, 30, 6));
    const uB_UByte aubCoverage[6] = {255, 0, 0, 0, 255, 255};
    m_kWrap.SetForegroundColor(0xFF00FF00u);
    m_kWrap.BlitGlyph(aubCoverage, 3, 2, 40, 2);
    std::vector<uint32_t> kImage(4 * 2, 0xFF0000FFu);
    m_kWrap.LoadImg(kImage.data(), 4, 2, E::ARGB_8888, static_cast<ImageResource_t>(1));
    ASSERT_TRUE(m_kWrap.ImageExists(static_cast<ImageResource_t>(1)));
    // The 4 x 2 blue image at (50,10) covers columns 50..53 and rows 10..11.
    m_kWrap.BlitImg(static_cast<ImageResource_t>(1), 50, 10);

    // 0xF800 is full red in five bits; the fill's columns 2..9 stop before 10.
    EXPECT_EQ(At(2, 3), 0xF800u);
    EXPECT_EQ(At(9, 5), 0xF800u);
    EXPECT_EQ(At(10, 5), 0x0000u);
    EXPECT_EQ(At(25, 4), 0x07FFu);
    EXPECT_EQ(At(40, 2), 0x07E0u);
    EXPECT_EQ(At(41, 2), 0x0000u);
    EXPECT_EQ(At(42, 3), 0x07E0u);
    EXPECT_EQ(At(50, 10), 0x001Fu);
    EXPECT_EQ(At(53, 11), 0x001Fu);
    EXPECT_EQ(At(54, 11), 0x0000u);
}

// Lines, translucent rectangles and filled polygons reach an RGB565 screen: an anti-aliased
// line on a pixel row and a polygon interior hold the colour, a rectangle at alpha 128 mixes by
// 128.
TEST_F(GfxWrapuDrw16Bit, LinesRectanglesAndPolygonsOnAnRGB565Screen)
{
    m_kWrap.SetForegroundColor(0x80FF0000u);
    m_kWrap.FilledRect(CGUIRect(10, 20, 20, 24));
    m_kWrap.SetForegroundColor(0xFF00FF00u);
    m_kWrap.Line(CGUIRect(2, 30, 12, 30));
    m_kWrap.SetForegroundColor(0xFF0000FFu);
    CGUIPoint akSquare[4] = {CGUIPoint(40, 20), CGUIPoint(50, 20), CGUIPoint(50, 28), CGUIPoint(40, 28)};
    m_kWrap.Polygon(akSquare, 4, true);

    // Red 255 at weight 128: 127, five bits 15.
    EXPECT_EQ(At(10, 20), 0x7800u);
    EXPECT_EQ(At(19, 23), 0x7800u);
    EXPECT_EQ(At(20, 23), 0x0000u);
    // The interior columns 3..11 of the line from (2,30) to (12,30) must hold the full green.
    for (uB_UInt x = 3; x <= 11; ++x)
        EXPECT_EQ(At(x, 30), 0x07E0u) << x;
    EXPECT_EQ(At(6, 31), 0x0000u);
    EXPECT_EQ(At(45, 24), 0x001Fu);
    EXPECT_EQ(At(45, 30), 0x0000u);
}

// A turned bitmap plane on an RGB565 screen has a texture of the screen's format and is drawn as
// the textured primitive: the middle of the plane shows what was drawn into it.
TEST_F(GfxWrapuDrw16Bit, TurnedBitmapPlaneShowsItsTexture)
{
    // The plane is 20 x 10, the size of its parent at (20,10).
    CGUIObject kObject(nullptr, CGUIRect(20, 10, 40, 20), NO_HANDLE);
    const GUIBitmapPlaneID_t uiID = m_kWrap.CreateBitmapPlane(kObject, 20, 10);
    CGUIBitmapPlane& rk = m_kWrap.GetBitmapPlane(uiID);
    ASSERT_TRUE(m_kWrap.DrawToBitmap(uiID));
    m_kWrap.SetForegroundColor(0xFF00FF00u);
    m_kWrap.FilledRect(CGUIRect(0, 0, 20, 10));
    ASSERT_TRUE(m_kWrap.DrawToScreen());
    // A turn of one degree makes the plane draw as the textured primitive instead of a blit.
    rk.RotateZ(1);
    rk.DoDraw();
    // (30,15) is the centre of the parent's area, so the plane's green shows there.
    EXPECT_EQ(At(30, 15), 0x07E0u);
    EXPECT_EQ(At(2, 2), 0x0000u);
}
