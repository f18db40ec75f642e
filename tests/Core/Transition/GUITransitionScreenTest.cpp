// Transitions on the real graphics back end: an 800 x 480 ARGB32 memory screen, snapshots in real bitmap planes, frames redrawn as the main loop does.
#include "../HexText.h"
#include "Command/GUITransitionCmd.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GfxWrap.h"
#include "MemoryScreenSupport.h"
#include "Transition/GUITransitionBlend.h"
#include "Transition/GUITransitionDissolve.h"
#include "Transition/GUITransitionRotation.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
const uB_UInt cuiGrey = 0xFF404040u;
const uB_UInt cuiRed = 0xFFFF0000u;
const uB_UInt cuiBlue = 0xFF0000FFu;

// A dialog that is one opaque colour.
class CSolid : public CGUIObject
{
public:
    CSolid(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iID, uB_UInt uiColor)
        : CGUIObject(pkParent, x, y, w, h, ID(iID)), m_uiColor(uiColor)
    {
    }
    uB_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetAbsRect());
        return true;
    }

private:
    uB_UInt m_uiColor;
};

// Channel c of the word, 0 blue to 2 red.
int Channel(uB_UInt uiPixel, int c) { return static_cast<int>((uiPixel >> (8 * c)) & 0xFFu); }

// a over b with alpha ubAlpha, per channel.
uB_UInt Over(uB_UInt uiTop, uB_UInt uiBelow, int iAlpha)
{
    uB_UInt ui = 0xFF000000u;
    for (int c = 0; c < 3; ++c)
        ui |= static_cast<uB_UInt>((Channel(uiTop, c) * iAlpha + Channel(uiBelow, c) * (255 - iAlpha)) / 255) << (8 * c);
    return ui;
}

// A grey background over the whole screen, a red source dialog and a blue destination dialog,
// both 800 x 480 unless a test moves them; a clock the test moves.
class GUITransitionScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkTimer = new CFakeClockTimer();
        m_pkScreen.reset(new CMemoryScreen(800, 480, 0xFF000000u));
        m_pkRoot.reset(new CTestRoot(800, 480));
        new CSolid(m_pkRoot.get(), 0, 0, 800, 480, 9, cuiGrey);
        m_pkSource = new CSolid(m_pkRoot.get(), 0, 0, 800, 480, 10, cuiRed);
        m_pkDest = new CSolid(m_pkRoot.get(), 0, 0, 800, 480, 11, cuiBlue);
        m_pkDest->SetInvisible(true);
        Frame();
        m_pkScreen->m_pkGfx->InvalidateRect(0, 0, 800, 480);
        Frame();
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        m_pkScreen.reset();
        CGUIEventHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteTimer();
    }
    // The main loop's redraw of the invalidated areas.
    void Frame() { m_pkScreen->m_pkGfx->RedrawGUI(); }
    // One pass: the clock moves, the timer steps, the invalidated areas are redrawn.
    void Pass(uB_UInt uiMs)
    {
        m_pkTimer->m_uiNow += uiMs;
        CGUIComponentManager::GetInstance().GetTimer().Process();
        Frame();
    }
    static bool Near(uB_UInt uiActual, uB_UInt uiExpected, int iTolerance)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(Channel(uiActual, c) - Channel(uiExpected, c)) > iTolerance)
                return false;
        return true;
    }
    // Every 16th pixel of the screen holds the colour.
    void ExpectEverywhere(uB_UInt uiColor)
    {
        int iWrong = 0;
        for (int y = 0; y < 480; y += 16)
            for (int x = 0; x < 800; x += 16)
                iWrong += Near(m_pkScreen->At(x, y), uiColor, 0) ? 0 : 1;
        EXPECT_EQ(iWrong, 0) << "pixels not " << Hex(uiColor);
    }

    CFakeClockTimer* m_pkTimer = nullptr;
    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
    CSolid* m_pkSource = nullptr;
    CSolid* m_pkDest = nullptr;
};

// Halfway through a linear cross-fade both planes have alpha 127: the destination over the
// source over the background; at the end the destination alone.
TEST_F(GUITransitionScreenTest, BlendHalfwayShowsTheMix)
{
    ExpectEverywhere(cuiRed);
    m_pkDest->SetInvisible(false);
    CGUITransitionBlend* pkBlend = new CGUITransitionBlend(1000, CGUITransitionBlend::BLEND_ONLY, CGUIEasing::EASE_LINEAR, true);
    ASSERT_TRUE(pkBlend->StartTransition(m_pkSource, m_pkDest, true));
    Pass(496);
    Pass(4);  // 500 ms: progress 0.5
    const uB_UInt uiMix = Over(cuiBlue, Over(cuiRed, cuiGrey, 127), 127);
    for (int y : {0, 100, 479})
        for (int x : {0, 400, 799})
            EXPECT_TRUE(Near(m_pkScreen->At(x, y), uiMix, 3)) << x << "," << y << ": " << Hex(m_pkScreen->At(x, y))
                                                              << " instead of " << Hex(uiMix);
    Pass(500);
    EXPECT_EQ(m_pkRoot->GetObjectByID(ID(10), false), nullptr);
    ExpectEverywhere(cuiBlue);
}

// Turned by 45 degrees about the y axis the dialog is drawn narrower, the background beside it.
TEST_F(GUITransitionScreenTest, RotationDrawsTheTurnedPlaneNarrower)
{
    m_pkSource->SetRelRect(CGUIRect(200, 120, 600, 360));
    m_pkDest->SetRelRect(CGUIRect(200, 120, 600, 360));
    m_pkScreen->m_pkGfx->InvalidateRect(0, 0, 800, 480);
    Frame();
    int iRedBefore = 0;
    for (int x = 0; x < 800; ++x)
        iRedBefore += m_pkScreen->At(x, 240) == cuiRed ? 1 : 0;
    EXPECT_EQ(iRedBefore, 400);

    CGUITransitionRotation* pkRotation =
        new CGUITransitionRotation(1000, CGUITransitionRotation::Y_AXIS_CW, CGUIEasing::EASE_LINEAR, true);
    ASSERT_TRUE(pkRotation->StartTransition(m_pkSource, m_pkDest, true));
    Pass(250);  // 45 degrees
    int iRed = 0, iFirst = 800, iLast = -1;
    for (int x = 0; x < 800; ++x)
    {
        // The textured fill may lose a little of the colour.
        if (!Near(m_pkScreen->At(x, 240), cuiRed, 3))
            continue;
        ++iRed;
        iFirst = std::min(iFirst, x);
        iLast = std::max(iLast, x);
    }
    EXPECT_GT(iRed, 200);
    EXPECT_LT(iRed, 360) << "about 400 x cos 45, in perspective";
    EXPECT_EQ(iLast - iFirst + 1, iRed) << "one connected run";
    EXPECT_GT(iFirst, 200);
    EXPECT_LT(iLast, 599);
    EXPECT_EQ(m_pkScreen->At(201, 240), cuiGrey);
    EXPECT_EQ(m_pkScreen->At(598, 240), cuiGrey);
    Pass(1000);
    for (int x : {201, 400, 598})
        EXPECT_EQ(m_pkScreen->At(x, 240), cuiBlue) << x;
    EXPECT_EQ(m_pkScreen->At(100, 240), cuiGrey);
}

// The dissolve redraws only the tiles it invalidated; the rest keeps the source's pixels.
TEST_F(GUITransitionScreenTest, DissolveKeepsTheSourceWhereNothingWasInvalidated)
{
    // Beneath the source, so that the screen still shows the source when the dissolve starts.
    m_pkRoot->DrawOnTopOf(m_pkSource, m_pkDest);
    m_pkDest->SetInvisible(false);
    Frame();
    ExpectEverywhere(cuiRed);
    CGUITransitionDissolve* pkDissolve = new CGUITransitionDissolve(1000, true);
    ASSERT_TRUE(pkDissolve->StartTransition(m_pkSource, m_pkDest, true));
    Pass(47);
    ExpectEverywhere(cuiRed);
    Pass(47);
    // Tiles of 80 x 48: [1][0] and [0][1] show the destination, all others the source.
    EXPECT_EQ(m_pkScreen->At(80, 0), cuiBlue);
    EXPECT_EQ(m_pkScreen->At(159, 47), cuiBlue);
    EXPECT_EQ(m_pkScreen->At(0, 48), cuiBlue);
    EXPECT_EQ(m_pkScreen->At(0, 0), cuiRed);
    EXPECT_EQ(m_pkScreen->At(79, 47), cuiRed);
    EXPECT_EQ(m_pkScreen->At(160, 0), cuiRed);
    EXPECT_EQ(m_pkScreen->At(80, 48), cuiRed);
    EXPECT_EQ(m_pkScreen->At(799, 479), cuiRed);
    Pass(47);
    EXPECT_EQ(m_pkScreen->At(0, 0), cuiBlue);
    EXPECT_EQ(m_pkScreen->At(240, 0), cuiRed);
    for (int i = 0; i < 30 && CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkDissolve); ++i)
        Pass(47);
    EXPECT_EQ(m_pkRoot->GetObjectByID(ID(10), false), nullptr);
    ExpectEverywhere(cuiBlue);
}
}  // namespace
