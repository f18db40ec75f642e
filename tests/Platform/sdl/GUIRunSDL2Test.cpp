// The main loop end to end on the real back ends: the software graphics wrapper on the SDL2
// environment (offscreen driver), FreeType with DejaVu Sans for the profiler's text.
#include "FntWrapFreeType.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "LoopTestSupport.h"
#include "SDLOffscreen.h"
#include "uB_Platform.h"

#include <gtest/gtest.h>

namespace
{
const int ciW = 240;
const int ciH = 160;
const uB_UInt cuiObjectColour = 0xFF2050C0u;
const FontResource_t ceFont = static_cast<FontResource_t>(1);

class CRunRoot : public CGUI
{
public:
    CRunRoot() : CGUI(0.0f, 0.0f, static_cast<uB_Value>(ciW), static_cast<uB_Value>(ciH), static_cast<ObjectHandle_t>(1))
    {
    }
};

// A filled rectangle that a timer callback invalidates.
class CFilledObject : public CGUIObject
{
public:
    explicit CFilledObject(CGUICompositeObject* pkParent) : CGUIObject(pkParent, 150.0f, 40.0f, 60.0f, 50.0f, NO_HANDLE) {}
    uB_Bool DoDraw() override
    {
        ++m_iDrawn;
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(cuiObjectColour);
        rkGfx.FilledRect(GetAbsRect());
        return true;
    }
    int m_iDrawn = 0;
};
}  // namespace

TEST(GUIRunSDL2, RunDrawsTheTreeTheProfilerBlockAndTheMemoryBarUntilAScriptedQuit)
{
    UseOffscreenSDL();
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    CGUIProfiler::DeleteInstance();
    rk.DeleteInstances();
    ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, ciW, ciH, 1, false));
    CGfxEnv& rkEnv = rk.GetGfxEnv();
    {
        CGfxWrapuDrw kWrap(&rkEnv);
        kWrap.CreateScreen();
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        rk.GetResourceManager().RegisterFontResource(uB_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                                     ceFont, 12, CFntWrap::FNT_NORMAL, false);
        CScriptedTimer* pkTimer = new CScriptedTimer();  // registers itself
        CScriptedInputMedia kMedia;
        rk.SetInputMedia(&kMedia);
        {
            CRunRoot kRoot;
            CFilledObject* pkObject = new CFilledObject(&kRoot);

            CGUIProfiler& rkProfiler = rk.GetProfiler();
            rkProfiler.SetFont(ceFont);
            rkProfiler.SetUpdateInterval(100);
            rkProfiler.SetActive(true);
            rkProfiler.SetDisplayActive(true);
            rkProfiler.SetCPUProfilingActive(true);
            rkProfiler.SetMemoryProfilingActive(true);
            rkProfiler.SetMemoryUsageBarActive(true);
            uB_ClearUsedMemoryMax();
            const size_t tAvailableBefore = uB_GetAvailableMemory();
            rkProfiler.SetMemoryAvailable(uB_GetUsedMemory() * 4);  // thresholds not set: the used part is red

            // Every wait moves the clock on by 100 ms; the object is invalidated each 100 ms and
            // the fourth call quits.
            kMedia.m_kOnWait = [pkTimer] { pkTimer->m_uiNow += 100; };
            int iCalls = 0;
            CLoggingAnimatable kAnimatable;
            kAnimatable.m_kOnAnimate = [&iCalls, pkObject, &kRoot] {
                pkObject->InvalidateArea();
                if (++iCalls == 4)
                    kRoot.Quit();
            };
            pkTimer->AddAnimationCallback(100, &kAnimatable);
            kRoot.UpdateInvalidation();
            kWrap.InvalidateRect(0, 0, ciW, ciH);

            EXPECT_FALSE(kRoot.Run());
            EXPECT_EQ(iCalls, 4);
            EXPECT_GE(pkObject->m_iDrawn, 4) << "redrawn after each invalidation";

            const uB_UInt* puiFrame = static_cast<const uB_UInt*>(rkEnv.GetFrameBuffers()[0]);
            auto kPixel = [puiFrame](int x, int y) { return puiFrame[y * ciW + x]; };
            EXPECT_EQ(kPixel(180, 60), cuiObjectColour);
            const CGUIRect kBlock = rkProfiler.GetBackRect();
            ASSERT_TRUE(kBlock.IsComprehensive());
            EXPECT_EQ(rkProfiler.GetLineCount(), 5u);
            // The sample line is wider than any shown one: the right edge is background.
            EXPECT_EQ(kPixel(static_cast<int>(kBlock.GetX2()) - 2, static_cast<int>(kBlock.GetY1()) + 2), 0xFF888888u);
            int iTextPixels = 0;
            for (int y = static_cast<int>(kBlock.GetY1()); y < static_cast<int>(kBlock.GetY2()); ++y)
                for (int x = static_cast<int>(kBlock.GetX1()); x < static_cast<int>(kBlock.GetX2()); ++x)
                    iTextPixels += kPixel(x, y) != 0xFF888888u ? 1 : 0;
            EXPECT_GT(iTextPixels, 50) << "the lines are written in black";
            // The bar along the bottom: used in red from the left, grey to the right edge.
            EXPECT_EQ(kPixel(2, ciH - 5), 0xFFFF1111u);
            EXPECT_EQ(kPixel(ciW - 2, ciH - 5), 0xFF888888u);

            pkTimer->RemoveAnimationCallback(&kAnimatable);
            uB_SetAvailableMemory(tAvailableBefore);
            CGUIProfiler::DeleteInstance();
        }
        rk.SetInputMedia(nullptr);
        CFntWrap::DeleteInstance();
    }
    rk.DeleteGfxEnv();
}
