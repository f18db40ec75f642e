// Tests of the five transition types on the recording graphics wrapper: alphas, geometry, tiles, visibility and plane angles per step.
#include "GUIEasing.h"
#include "GfxWrap.h"
#include "TransitionTestSupport.h"
#include "Transition/GUITransitionBlend.h"
#include "Transition/GUITransitionDissolve.h"
#include "Transition/GUITransitionEnterLeave.h"
#include "Transition/GUITransitionPush.h"
#include "Transition/GUITransitionRotation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace
{
// Short aliases for the four transition classes with mode enums, so the case tables below stay one
// line per row.
typedef CGUITransitionBlend Blend;
typedef CGUITransitionEnterLeave EnterLeave;
typedef CGUITransitionPush Push;
typedef CGUITransitionRotation Rotation;
// With linear easing the eased progress equals the raw progress, so each expected value below
// follows directly from the progress it is paired with.
const CGUIEasing::EasingType_t eLinear = CGUIEasing::EASE_LINEAR;

// Formats relative position and size as "x,y WxH" (for example "50,40 200x100"), so a whole
// rectangle is compared with one string assertion.
std::string Geometry(const CGUIObject* pk)
{
    return Num(pk->GetRelXPos()) + "," + Num(pk->GetRelYPos()) + " " + Num(pk->GetWidth()) + "x" + Num(pk->GetHeight());
}

// Walks the list from its start and returns the zero-based position of the pointer, or -1 if it is
// not in the list; the draw-order check compares two such positions.
int IndexIn(const ObjectPtrList& rkList, const CGUIObject* pk)
{
    int i = 0;
    for (uB_TIterator<CGUIObject*> kIt = rkList.GetBegin(); kIt.IsValid(); ++kIt, ++i)
        if (*kIt == pk)
            return i;
    return -1;
}

class GUITransitionTypesTest : public CTransitionFixture
{
protected:
    // The source sits at (50, 40) with size 200 x 100 and the destination at (10, 20) with size
    // 100 x 60, both under the 400 x 300 root; Refresh makes that geometry current before any
    // transition reads it.
    void SetUp() override
    {
        CTransitionFixture::SetUp();
        m_pkSource = Probe("source", &Root(), 50, 40, 200, 100, 10);
        m_pkDest = Probe("dest", &Root(), 10, 20, 100, 60, 11);
        Refresh();
    }
    void TearDown() override
    {
        // Running transitions switch event handling off, so a flag still set here means some test
        // did not drive its transition to the end.
        EXPECT_FALSE(InputOff()) << "a transition was left running";
        CTransitionFixture::TearDown();
    }
    // The top-left alpha last given to the object's plane; -1 without a plane or value.
    static int PlaneAlpha(CGUIObject* pk)
    {
        // An ID of 0 means the object has no plane, so the plane is read only when one exists; the
        // cast relies on the recording graphics wrapper creating recording planes.
        if (pk->GetBitmapID() == 0)
            return -1;
        return static_cast<CRecordingPlane&>(pk->GetBitmapPlane()).m_iAlpha;
    }
    // Drives the transition directly with 1000 ms steps until it reports itself inactive,
    // bypassing the timer; the fixture argument is not used and is cast to void to silence the
    // warning.
    static void Finish(CGUITransitionBase& rk, CTransitionFixture& rkFixture)
    {
        while (rk.IsActive())
            rk.DoAnimate(1000.0f);
        (void)rkFixture;
    }
    CProbe* m_pkSource = nullptr;
    CProbe* m_pkDest = nullptr;
};

// ---- blend ----

// The alpha of source and destination after each progress, linear, 1000 ms: read from the planes
// with snapshots, from the objects in the simple modes. The source starts at its own alpha 255.
TEST_F(GUITransitionTypesTest, BlendAlphasAlongTheProgress)
{
    // Example for BLEND_ONLY at 0.25: the destination gets 255 x 0.25 = 63.75, truncated to 63,
    // and the source 255 - 63.75 = 191.25, truncated to 191.
    const struct
    {
        Blend::BlendMode_t eMode;
        bool bPlanes;
        std::vector<std::pair<float, std::pair<int, int>>> akSteps;  // progress -> (source, destination)
    } akCases[] = {
        {Blend::BLEND_ONLY, true, {{0.25f, {191, 63}}, {0.5f, {127, 127}}, {1.0f, {0, 255}}}},
        {Blend::BLEND_FADE, true, {{0.25f, {127, 0}}, {0.75f, {127, 127}}, {1.0f, {127, 255}}}},
        {Blend::BLEND_ONLY_SIMPLE, false, {{0.25f, {191, 63}}, {0.5f, {127, 127}}, {1.0f, {0, 255}}}},
        {Blend::BLEND_FADE_SIMPLE, false, {{0.25f, {127, 0}}, {0.49f, {5, 0}}, {0.75f, {5, 127}}, {1.0f, {5, 255}}}},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.eMode);
        // Both alphas are reset for each case because the simple modes leave the source at its
        // last value.
        m_pkSource->SetAlpha(255);
        m_pkDest->SetAlpha(255);
        Blend kBlend(1000, k.eMode, eLinear, false);
        ASSERT_TRUE(kBlend.StartTransition(m_pkSource, m_pkDest, false));
        // The plane modes start with the source's plane at 255 and the destination's at 0, and
        // both objects draw their snapshots instead of themselves.
        if (k.bPlanes)
        {
            EXPECT_EQ(PlaneAlpha(m_pkSource), 255);
            EXPECT_EQ(PlaneAlpha(m_pkDest), 0);
            EXPECT_TRUE(m_pkSource->IsDrawingSnapshot());
            EXPECT_TRUE(m_pkDest->IsDrawingSnapshot());
        }
        else
        {
            // The simple modes create no plane and hide the destination by setting its own alpha
            // to 0.
            EXPECT_EQ(m_pkSource->GetBitmapID(), 0u) << "no snapshot in the simple modes";
            EXPECT_EQ(m_pkDest->GetBitmapID(), 0u);
            EXPECT_EQ(m_pkDest->GetAlpha(), 0);
        }
        for (const auto& kStep : k.akSteps)
        {
            SCOPED_TRACE(kStep.first);
            kBlend.UpdateTransition(kStep.first);
            if (k.bPlanes)
            {
                EXPECT_EQ(PlaneAlpha(m_pkSource), kStep.second.first);
                EXPECT_EQ(PlaneAlpha(m_pkDest), kStep.second.second);
                // In the plane modes only the plane's alpha moves, so the object keeps its 255 and
                // needs no restoring afterwards.
                EXPECT_EQ(m_pkSource->GetAlpha(), 255) << "the object's own alpha is not touched";
            }
            else
            {
                EXPECT_EQ(m_pkSource->GetAlpha(), kStep.second.first);
                EXPECT_EQ(m_pkDest->GetAlpha(), kStep.second.second);
            }
        }
        // Whatever the mode, the end stops snapshot drawing and deletes both planes.
        Finish(kBlend, *this);
        EXPECT_FALSE(m_pkSource->IsDrawingSnapshot());
        EXPECT_FALSE(m_pkDest->IsDrawingSnapshot());
        EXPECT_EQ(m_pkSource->GetBitmapID(), 0u) << "the plane is deleted";
        EXPECT_EQ(m_pkDest->GetBitmapID(), 0u);
        if (!k.bPlanes)
        {
            // The simple modes leave the source at the alpha of the last step, while the
            // destination is set back to 255.
            EXPECT_EQ(m_pkSource->GetAlpha(), k.akSteps.back().second.first) << "the simple modes do not restore";
            EXPECT_EQ(m_pkDest->GetAlpha(), 255);
        }
        // The source is shown again so the next case starts from a visible source.
        m_pkSource->SetInvisible(false);
    }
}

// The snapshot: the plane is made the target, cleared to colour 0, and the source's plane takes
// the source's own alpha; the simple modes leave the source alone at the start.
TEST_F(GUITransitionTypesTest, BlendSnapshotsStartFromTheObjectsOwnAlpha)
{
    m_pkSource->SetAlpha(200);
    // The log is cleared so that only the calls made by this start are checked.
    m_pkGfx->m_akLog.clear();
    Blend kBlend(1000, Blend::BLEND_ONLY, eLinear, false);
    kBlend.StartTransition(m_pkSource, m_pkDest, false);
    // Plane IDs are turned into text to build the expected log lines.
    const std::string kSource = std::to_string(m_pkSource->GetBitmapID());
    const std::string kDest = std::to_string(m_pkDest->GetBitmapID());
    std::vector<std::string> akPlaneCalls;
    // Drawing and screen entries are skipped; what remains must be, for each plane in turn, make
    // target, clear to 0, then set its alpha: the source's own 200 and the destination's 0.
    for (const std::string& s : m_pkGfx->m_akLog)
        if (s.find("drawn") == std::string::npos && s.find("screen") == std::string::npos)
            akPlaneCalls.push_back(s);
    EXPECT_EQ(akPlaneCalls, (std::vector<std::string>{
                                "plane " + kSource + " is target", "plane " + kSource + " cleared 0,0,0,0",
                                "plane " + kSource + " alpha 200,200,200,200", "plane " + kDest + " is target",
                                "plane " + kDest + " cleared 0,0,0,0", "plane " + kDest + " alpha 0,0,0,0"}));
    Finish(kBlend, *this);

    // The finished blend left the source hidden, so it is shown again; the destination's alpha is
    // reset for the second run.
    m_pkSource->SetInvisible(false);
    m_pkDest->SetAlpha(255);
    Blend kSimple(1000, Blend::BLEND_FADE_SIMPLE, eLinear, false);
    kSimple.StartTransition(m_pkSource, m_pkDest, false);
    // The simple mode keeps the source's 200 at the start and only sets the destination to 0.
    EXPECT_EQ(m_pkSource->GetAlpha(), 200);
    EXPECT_EQ(m_pkDest->GetAlpha(), 0);
    Finish(kSimple, *this);
}

// An easing that overshoots 255 wraps through the low 8 bits instead of saturating.
TEST_F(GUITransitionTypesTest, BlendSimpleAlphaWrapsOnOvershoot)
{
    CGUIEasing kEasing;
    float vProgress = -1.0f, vEased = 0.0f;
    // Samples the back easing once per millisecond of a 1000 ms run from 0 by 255 and stops at the
    // first value in [256, 300); the loop condition ends as soon as a progress has been found.
    for (int i = 1; i < 1000 && vProgress < 0.0f; ++i)
    {
        const float v = kEasing(CGUIEasing::EASE_OUT_BACK, static_cast<float>(i), 0.0f, 255.0f, 1000.0f);
        if (v >= 256.0f && v < 300.0f)
        {
            vProgress = i / 1000.0f;
            vEased = v;
        }
    }
    ASSERT_GT(vProgress, 0.0f) << "the back easing overshoots";
    Blend kBlend(1000, Blend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_OUT_BACK, false);
    kBlend.StartTransition(m_pkSource, m_pkDest, false);
    kBlend.UpdateTransition(vProgress);
    // Example: an eased 270.4 truncates to 270 and keeps only its low 8 bits, giving 270 - 256 =
    // 14; the upper bound of 300 is what keeps every such result below 44.
    EXPECT_EQ(m_pkDest->GetAlpha(), static_cast<int>(vEased) - 256);
    EXPECT_LT(m_pkDest->GetAlpha(), 44);
    Finish(kBlend, *this);
}

// Shrink and zoom scale about the centre; the destination grows from nothing; the alphas stay;
// the end puts both rectangles back.
TEST_F(GUITransitionTypesTest, BlendShrinkAndZoomScaleAboutTheCentre)
{
    // Source centre is (150, 90): at 0.5 shrink gives 100 x 50 at (150 - 50, 90 - 25) = (100, 65),
    // and zoom gives 300 x 150 at (0, 15); at 1.0 zoom reaches 400 x 200 at (-50, -10). The
    // destination grows about its centre (60, 50), so at 0.5 it is 50 x 30 at (35, 35).
    const struct
    {
        Blend::BlendMode_t eMode;
        float vProgress;
        const char* pcSource;
        const char* pcDest;
    } akCases[] = {
        {Blend::BLEND_AND_SHRINK, 0.5f, "100,65 100x50", "35,35 50x30"},
        {Blend::BLEND_AND_SHRINK, 1.0f, "150,90 0x0", "10,20 100x60"},
        {Blend::BLEND_AND_ZOOM, 0.5f, "0,15 300x150", "35,35 50x30"},
        {Blend::BLEND_AND_ZOOM, 1.0f, "-50,-10 400x200", "10,20 100x60"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.eMode) + " at " + Num(k.vProgress));
        Blend kBlend(1000, k.eMode, eLinear, false);
        kBlend.StartTransition(m_pkSource, m_pkDest, false);
        kBlend.UpdateTransition(k.vProgress);
        EXPECT_EQ(Geometry(m_pkSource), k.pcSource);
        EXPECT_EQ(Geometry(m_pkDest), k.pcDest);
        // Scaling does not move the plane alphas: the destination stays at 0 until the end.
        EXPECT_EQ(PlaneAlpha(m_pkSource), 255);
        EXPECT_EQ(PlaneAlpha(m_pkDest), 0) << "hidden until the end";
        Finish(kBlend, *this);
        // The end puts both rectangles back to the values from SetUp.
        EXPECT_EQ(Geometry(m_pkSource), "50,40 200x100");
        EXPECT_EQ(Geometry(m_pkDest), "10,20 100x60");
        EXPECT_FALSE(m_pkDest->IsDrawingSnapshot());
        m_pkSource->SetInvisible(false);
    }
}

// Either object may be missing.
TEST_F(GUITransitionTypesTest, BlendWithOneObjectTouchesOnlyThatOne)
{
    // One plane mode, one scaling mode and one simple mode, each run once without a source and
    // once without a destination.
    for (Blend::BlendMode_t eMode : {Blend::BLEND_ONLY, Blend::BLEND_AND_ZOOM, Blend::BLEND_FADE_SIMPLE})
    {
        SCOPED_TRACE(eMode);
        // 100 ms runs are driven through the timer in 16 ms ticks, so the timer path is covered as
        // well as direct updates.
        Blend kNoSource(100, eMode, eLinear, false);
        kNoSource.StartTransition(nullptr, m_pkDest, false);
        TickToEnd(&kNoSource, 16);
        EXPECT_EQ(Geometry(m_pkDest), "10,20 100x60");
        Blend kNoDest(100, eMode, eLinear, false);
        kNoDest.StartTransition(m_pkSource, nullptr, false);
        TickToEnd(&kNoDest, 16);
        // Without a destination the source still ends hidden and at its own geometry.
        EXPECT_TRUE(m_pkSource->IsInvisible());
        EXPECT_EQ(Geometry(m_pkSource), "50,40 200x100");
        m_pkSource->SetInvisible(false);
    }
}

// ---- dissolve ----

// About 21 steps whatever the time; outside 21 ms .. 21000 ms the interval is kept between 1 ms
// and 1000 ms, and every dissolve ends after its time.
TEST_F(GUITransitionTypesTest, DissolveStepsAbout21Times)
{
    // The rows fit a rate of 21000 / time and an interval of 1000 / rate, clamped: 21000 / 2000 =
    // 10 steps of 100 ms; 21000 / 30000 = 0 is raised to 1; 1000 / 2100 = 0 is raised to 1 ms.
    // With 47 ms ticks for 1000 ms, 22 x 47 = 1034 is the first total past the time.
    const struct
    {
        uB_UInt uiTime;
        uB_UInt uiRate;
        uB_UInt uiInterval;
        int iTicks;
    } akCases[] = {
        {1000, 21, 47, 22},    // 21 x 47 = 987 ms, the 22nd step is clamped
        {2000, 10, 100, 20},
        {21000, 1, 1000, 21},
        {30000, 1, 1000, 30},  // the rate would be 0
        {0, 0xFFFFFFFFu, 1, 1},  // infinite rate: ends at once
        {10, 2100, 1, 10},     // 1000 / 2100 would be an interval of 0
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.uiTime);
        CGUITransitionDissolve kDissolve(k.uiTime, false);
        EXPECT_EQ(kDissolve.GetFrameRate(), k.uiRate);
        EXPECT_EQ(kDissolve.GetTimerInterval(), k.uiInterval);
        kDissolve.StartTransition(m_pkSource, m_pkDest, false);
        // Ticks at the transition's own interval, with at most 1000 ticks so a dissolve that does
        // not end fails instead of hanging.
        EXPECT_EQ(TickToEnd(&kDissolve, k.uiInterval, 1000), k.iTicks);
        EXPECT_FALSE(kDissolve.IsActive());
        EXPECT_FALSE(InputOff());
        m_pkSource->SetInvisible(false);
    }
}

// The tiles invalidated by each step, as (column, row), read back from the invalidated
// rectangles (adjacent tiles stay separate rectangles).
class GUITransitionDissolveTilesTest : public GUITransitionTypesTest
{
protected:
    // Maps each invalidated rectangle back to a tile index relative to the destination's absolute
    // top-left; every rectangle must be exactly one tile and lie on the grid. Example: left 70 and
    // tile width 20 turn x 90 into column 1.
    std::set<std::pair<int, int>> Tiles(float vLeft, float vTop, float vTileW, float vTileH)
    {
        std::set<std::pair<int, int>> ak;
        for (uB_TIterator<CGUIRect> kIt = m_pkGfx->GetInvalidatedRectList().GetBegin(); kIt.IsValid(); ++kIt)
        {
            const CGUIRect& r = *kIt;
            EXPECT_FLOAT_EQ(r.GetWidth(), vTileW);
            EXPECT_FLOAT_EQ(r.GetHeight(), vTileH);
            const float vI = (r.GetX1() - vLeft) / vTileW, vJ = (r.GetY1() - vTop) / vTileH;
            EXPECT_FLOAT_EQ(vI, std::round(vI));
            EXPECT_FLOAT_EQ(vJ, std::round(vJ));
            ak.insert({static_cast<int>(std::round(vI)), static_cast<int>(std::round(vJ))});
        }
        return ak;
    }
};

TEST_F(GUITransitionDissolveTilesTest, TilesSpreadFromTheTopLeft)
{
    // In a group, so that the tiles lie at the destination's absolute position.
    CProbeComposite* pkGroup = Group("group", &Root(), 30, 20, 300, 250);
    // The destination is moved into a group at (30, 20) and made 200 x 100, so its 20 x 10 tiles
    // form a 10 x 10 grid starting at absolute (70, 40).
    m_pkDest->SetParent(pkGroup);
    m_pkDest->SetRelXPos(40);
    m_pkDest->SetWidth(200);
    m_pkDest->SetHeight(100);
    Refresh();
    CGUITransitionDissolve kDissolve(1000, false);
    kDissolve.StartTransition(m_pkSource, m_pkDest, false);
    // Starting parks the destination at the largest float x, keeping it out of sight until the
    // first step.
    EXPECT_EQ(m_pkDest->GetRelXPos(), 3.4028235e38f) << "out of sight until the first step";
    Refresh();

    m_pkGfx->ResetInvalidation();
    // The first step swaps the two: the source goes to the far position, the destination returns
    // to x 40, and no tile is invalidated yet.
    kDissolve.UpdateTransition(0.0f);
    EXPECT_EQ(m_pkSource->GetRelXPos(), 3.4028235e38f);
    EXPECT_EQ(m_pkDest->GetRelXPos(), 40.0f);
    EXPECT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 0u) << "the first step invalidates nothing";
    Refresh();

    const float vLeft = 30 + 40, vTop = 20 + 20;
    std::vector<size_t> atCounts;
    // Each call passes the same progress, yet the set of tiles grows, so every call advances the
    // dissolve by one step.
    for (int iStep = 1; iStep <= 19; ++iStep)
    {
        SCOPED_TRACE("step " + std::to_string(iStep));
        m_pkGfx->ResetInvalidation();
        kDissolve.UpdateTransition(0.5f);
        Refresh();
        const std::set<std::pair<int, int>> akTiles = Tiles(vLeft, vTop, 20, 10);
        atCounts.push_back(akTiles.size());
        if (iStep == 1)
        {
            // The front is a diagonal: after step n every tile has column + row at most n, and new
            // tiles join at the front, so the far corner (9, 9) with sum 18 first appears at step
            // 18.
            EXPECT_EQ(akTiles, (std::set<std::pair<int, int>>{{1, 0}, {0, 1}}));
        }
        if (iStep == 2)
        {
            EXPECT_EQ(akTiles, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 1}, {0, 2}}));
        }
        EXPECT_EQ(akTiles.count({9, 9}), iStep >= 18 ? 1u : 0u);
        for (const auto& kTile : akTiles)
            EXPECT_LE(kTile.first + kTile.second, iStep) << "ahead of the front";
    }
    // Steps 18 and 19 invalidate all 100 tiles of the grid.
    EXPECT_EQ(atCounts[17], 100u);
    EXPECT_EQ(atCounts[18], 100u);
    EXPECT_TRUE(kDissolve.IsTileSet(9, 9));

    Finish(kDissolve, *this);
    // The source gets its geometry back and the destination keeps its position relative to the
    // group.
    EXPECT_EQ(Geometry(m_pkSource), "50,40 200x100");
    EXPECT_EQ(Geometry(m_pkDest), "40,20 200x100");
    delete pkGroup;
    // The destination was a child of the deleted group, so the pointer is cleared and the fixture
    // no longer uses it.
    m_pkDest = nullptr;
}

// Without a destination the steps after the first change nothing; the end restores the source.
TEST_F(GUITransitionDissolveTilesTest, WithoutDestinationOnlyTheSourceMoves)
{
    CGUITransitionDissolve kDissolve(1000, false);
    kDissolve.StartTransition(m_pkSource, nullptr, false);
    // The first step still moves the source to the far position; later steps have no destination
    // tiles to invalidate.
    kDissolve.UpdateTransition(0.0f);
    EXPECT_EQ(m_pkSource->GetRelXPos(), 3.4028235e38f);
    m_pkGfx->ResetInvalidation();
    kDissolve.UpdateTransition(0.5f);
    EXPECT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 0u);
    Finish(kDissolve, *this);
    EXPECT_EQ(Geometry(m_pkSource), "50,40 200x100");
    EXPECT_TRUE(m_pkSource->IsInvisible());
}

// ---- enter / leave ----

// Source 200 x 100 at (50, 40); the destination's place at the start, the moving object's place
// halfway and at the end, and who is drawn on top.
TEST_F(GUITransitionTypesTest, EnterLeavePlacesAndSlides)
{
    // The distance is the source's size: entering from the left starts the destination at 50 - 200
    // = -150 and, linearly, passes -50 at 0.5; leaving modes place the destination at the source's
    // (50, 40) and move the source instead.
    const struct
    {
        EnterLeave::EnterLeaveMode_t eMode;
        const char* pcDestStart;
        const char* pcHalf;  // the moving object
        const char* pcEnd;
        bool bDestOnTop;
    } akCases[] = {
        {EnterLeave::ENTER_FROM_LEFT, "-150,40", "-50,40", "50,40", true},
        {EnterLeave::ENTER_FROM_RIGHT, "250,40", "150,40", "50,40", true},
        {EnterLeave::ENTER_FROM_TOP, "50,-60", "50,-10", "50,40", true},
        {EnterLeave::ENTER_FROM_BOTTOM, "50,140", "50,90", "50,40", true},
        {EnterLeave::LEAVE_TO_LEFT, "50,40", "-50,40", "-150,40", false},
        {EnterLeave::LEAVE_TO_RIGHT, "50,40", "150,40", "250,40", false},
        {EnterLeave::LEAVE_TO_TOP, "50,40", "50,-10", "50,-60", false},
        {EnterLeave::LEAVE_TO_BOTTOM, "50,40", "50,90", "50,140", false},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.eMode);
        // The source is put back and shown again because leaving modes move it and every end hides
        // it.
        m_pkSource->SetRelXPos(50);
        m_pkSource->SetRelYPos(40);
        m_pkSource->SetInvisible(false);
        // Relies on the enum listing the four enter modes first, with ENTER_FROM_BOTTOM as the
        // last of them.
        const bool bEnter = k.eMode <= EnterLeave::ENTER_FROM_BOTTOM;
        CGUIObject* pkMoving = bEnter ? static_cast<CGUIObject*>(m_pkDest) : m_pkSource;
        auto Place = [](CGUIObject* pk) { return Num(pk->GetRelXPos()) + "," + Num(pk->GetRelYPos()); };

        EnterLeave kTransition(1000, k.eMode, eLinear, false);
        kTransition.StartTransition(m_pkSource, m_pkDest, false);
        EXPECT_EQ(Place(m_pkDest), k.pcDestStart);
        const ObjectPtrList& rkOrder = Root().GetDrawOrderList();
        const int iSource = IndexIn(rkOrder, m_pkSource), iDest = IndexIn(rkOrder, m_pkDest);
        // Entering puts the destination after the source in the draw order; leaving keeps the
        // source after it.
        EXPECT_EQ(iDest > iSource, k.bDestOnTop);
        kTransition.UpdateTransition(0.5f);
        EXPECT_EQ(Place(pkMoving), k.pcHalf);
        Finish(kTransition, *this);
        EXPECT_EQ(Place(pkMoving), k.pcEnd);
        // Only the position changes: the part after the space, the size, stays 200 x 100.
        EXPECT_EQ(Geometry(m_pkSource).substr(Geometry(m_pkSource).find(' ')), " 200x100");
    }
}

// The issue's own numbers: an 800-wide source at x 0 brings the destination from 800 to 0; the
// source leaving to the bottom ends at y + H with the destination at its place from the start.
TEST_F(GUITransitionTypesTest, EnterLeaveFullWidthDialogs)
{
    // With an 800-wide source at x 0 the entering destination starts at 0 + 800 and ends at 0.
    m_pkSource->SetRelXPos(0);
    m_pkSource->SetWidth(800);
    EnterLeave kEnter(1000, EnterLeave::ENTER_FROM_RIGHT, eLinear, false);
    kEnter.StartTransition(m_pkSource, m_pkDest, false);
    EXPECT_EQ(m_pkDest->GetRelXPos(), 800.0f);
    Finish(kEnter, *this);
    EXPECT_EQ(m_pkDest->GetRelXPos(), 0.0f);

    m_pkSource->SetInvisible(false);
    m_pkSource->SetRelYPos(40);
    EnterLeave kLeave(1000, EnterLeave::LEAVE_TO_BOTTOM, eLinear, false);
    kLeave.StartTransition(m_pkSource, m_pkDest, false);
    // For a leave the destination sits at the source's place (0, 40) from the start and stays
    // there while the source moves.
    EXPECT_EQ(Num(m_pkDest->GetRelXPos()) + "," + Num(m_pkDest->GetRelYPos()), "0,40");
    kLeave.UpdateTransition(0.3f);
    EXPECT_EQ(m_pkDest->GetRelYPos(), 40.0f);
    Finish(kLeave, *this);
    // The source ends one height lower: 40 + 100 = 140.
    EXPECT_EQ(m_pkSource->GetRelYPos(), 140.0f);
}

// Without a source the distance is the root's size (400 x 300); the start place is (0, 0).
TEST_F(GUITransitionTypesTest, EnterWithoutSourceUsesTheRootsSize)
{
    // Without a source the distance is the root's height, 300; the start leaves y at 0, and at
    // 0.25 the position is 300 - 0.25 x 300 = 225.
    EnterLeave kTransition(1000, EnterLeave::ENTER_FROM_BOTTOM, eLinear, false);
    kTransition.StartTransition(nullptr, m_pkDest, false);
    EXPECT_EQ(m_pkDest->GetRelYPos(), 0.0f);
    kTransition.UpdateTransition(0.25f);
    EXPECT_EQ(m_pkDest->GetRelYPos(), 225.0f);
    Finish(kTransition, *this);
    EXPECT_EQ(m_pkDest->GetRelYPos(), 0.0f);
}

// ---- push ----

TEST_F(GUITransitionTypesTest, PushMovesBothTogether)
{
    // At 0.5 both have moved half the source's size: FROM_LEFT takes the source from 50 to 150 and
    // the destination from 50 - 200 = -150 to -50, keeping its own y of 20; vertical modes keep
    // the destination's x of 10.
    const struct
    {
        Push::PushMode_t eMode;
        const char* pcSource;  // halfway
        const char* pcDest;
    } akCases[] = {
        {Push::FROM_LEFT, "150,40", "-50,20"},
        {Push::FROM_RIGHT, "-50,40", "150,20"},
        {Push::FROM_TOP, "50,90", "10,-10"},
        {Push::FROM_BOTTOM, "50,-10", "10,90"},
    };
    auto Place = [](CGUIObject* pk) { return Num(pk->GetRelXPos()) + "," + Num(pk->GetRelYPos()); };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.eMode);
        m_pkSource->SetInvisible(false);
        // The destination's position is reset because each run moves it.
        m_pkDest->SetRelXPos(10);
        m_pkDest->SetRelYPos(20);
        Push kPush(1000, k.eMode, eLinear, false);
        kPush.StartTransition(m_pkSource, m_pkDest, false);
        // The destination is hidden at the start and made visible by every step, even after it was
        // hidden again in between.
        EXPECT_TRUE(m_pkDest->IsInvisible());
        kPush.UpdateTransition(0.5f);
        EXPECT_EQ(Place(m_pkSource), k.pcSource);
        EXPECT_EQ(Place(m_pkDest), k.pcDest);
        EXPECT_FALSE(m_pkDest->IsInvisible());
        m_pkDest->SetInvisible(true);
        kPush.UpdateTransition(0.6f);
        EXPECT_FALSE(m_pkDest->IsInvisible()) << "shown again at every step";
        Finish(kPush, *this);
        // The end moves the source back to (50, 40) and then hides it.
        EXPECT_EQ(Place(m_pkSource), "50,40") << "put back before it is hidden";
        EXPECT_TRUE(m_pkSource->IsInvisible());
    }
}

TEST_F(GUITransitionTypesTest, PushWithoutSourceSlidesByTheRootsSize)
{
    // Without a source the slide distance is the root's height, 300, so at 0.5 the destination is
    // at -300 + 150 = -150 with its x unchanged.
    Push kPush(1000, Push::FROM_TOP, eLinear, false);
    kPush.StartTransition(nullptr, m_pkDest, false);
    kPush.UpdateTransition(0.5f);
    EXPECT_EQ(m_pkDest->GetRelYPos(), -150.0f);
    EXPECT_EQ(m_pkDest->GetRelXPos(), 10.0f);
    Finish(kPush, *this);
    EXPECT_EQ(m_pkDest->GetRelYPos(), 0.0f);
    EXPECT_FALSE(m_pkDest->IsInvisible());
}

// ---- rotation ----

// Linear, 1000 ms: the shown object, its plane's angle about the mode's axis, and visibility.
TEST_F(GUITransitionTypesTest, RotationTurnsSourceThenDestination)
{
    // The angle is 180 x progress: 0.49 gives 88.2 for the source; at 0.51 the destination shows
    // 91.8 + 180 = 271.8 clockwise and 180 - 91.8 = 88.2 counter-clockwise.
    const struct
    {
        Rotation::RotationMode_t eMode;
        bool bXAxis;
        float vBefore;  // the source's angle at 0.49
        float vAfter;   // the destination's at 0.51
    } akCases[] = {
        {Rotation::X_AXIS_CW, true, 88.2f, 271.8f},
        {Rotation::X_AXIS_CCW, true, -88.2f, 88.2f},
        {Rotation::Y_AXIS_CW, false, 88.2f, 271.8f},
        {Rotation::Y_AXIS_CCW, false, -88.2f, 88.2f},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.eMode);
        m_pkSource->SetInvisible(false);
        Rotation kRotation(1000, k.eMode, eLinear, false);
        kRotation.StartTransition(m_pkSource, m_pkDest, false);
        EXPECT_TRUE(m_pkSource->IsDrawingSnapshot());
        EXPECT_TRUE(m_pkDest->IsDrawingSnapshot());
        EXPECT_TRUE(m_pkDest->IsInvisible());
        // Angle reads the mode's axis and Other the remaining axis, which must stay at 0.
        auto Angle = [&](CGUIObject* pk) {
            return k.bXAxis ? pk->GetBitmapPlane().GetXAngle() : pk->GetBitmapPlane().GetYAngle();
        };
        auto Other = [&](CGUIObject* pk) {
            return k.bXAxis ? pk->GetBitmapPlane().GetYAngle() : pk->GetBitmapPlane().GetXAngle();
        };

        // Below 90 degrees the source is the rotated, visible object and the destination stays
        // hidden.
        kRotation.UpdateTransition(0.49f);
        EXPECT_EQ(kRotation.GetRotatedObject(), m_pkSource);
        EXPECT_NEAR(Angle(m_pkSource), k.vBefore, 1e-3);
        EXPECT_EQ(Other(m_pkSource), 0.0f);
        EXPECT_FALSE(m_pkSource->IsInvisible());
        EXPECT_TRUE(m_pkDest->IsInvisible());

        // Past 90 degrees the destination takes over and the source is hidden.
        kRotation.UpdateTransition(0.51f);
        EXPECT_EQ(kRotation.GetRotatedObject(), m_pkDest);
        EXPECT_NEAR(Angle(m_pkDest), k.vAfter, 1e-3);
        EXPECT_TRUE(m_pkSource->IsInvisible());
        EXPECT_FALSE(m_pkDest->IsInvisible());

        // An easing that swings back below 90 degrees brings the source back.
        kRotation.UpdateTransition(0.3f);
        EXPECT_EQ(kRotation.GetRotatedObject(), m_pkSource);
        EXPECT_NEAR(Angle(m_pkSource), k.vBefore * 0.3f / 0.49f, 1e-3);
        EXPECT_FALSE(m_pkSource->IsInvisible());
        EXPECT_TRUE(m_pkDest->IsInvisible());

        // The end shows the destination, stops snapshot drawing, deletes both planes and leaves
        // the source hidden.
        Finish(kRotation, *this);
        EXPECT_FALSE(m_pkDest->IsInvisible());
        EXPECT_FALSE(m_pkDest->IsDrawingSnapshot());
        EXPECT_EQ(m_pkDest->GetBitmapID(), 0u);
        EXPECT_EQ(m_pkSource->GetBitmapID(), 0u);
        EXPECT_TRUE(m_pkSource->IsInvisible());
    }
}

// The source alone turns and hides past 90 degrees; a destination alone is shown at the end.
TEST_F(GUITransitionTypesTest, RotationWithOneObjectTouchesOnlyThatOne)
{
    Rotation kNoDest(1000, Rotation::Y_AXIS_CW, eLinear, false);
    kNoDest.StartTransition(m_pkSource, nullptr, false);
    // 0.25 x 180 = 45 degrees; at 0.75 the 135 degrees are past 90, so the source is hidden but
    // remains the rotated object, and 0.25 shows it again.
    kNoDest.UpdateTransition(0.25f);
    EXPECT_NEAR(m_pkSource->GetBitmapPlane().GetYAngle(), 45.0f, 1e-3);
    kNoDest.UpdateTransition(0.75f);
    EXPECT_TRUE(m_pkSource->IsInvisible());
    EXPECT_EQ(kNoDest.GetRotatedObject(), m_pkSource);
    kNoDest.UpdateTransition(0.25f);
    EXPECT_FALSE(m_pkSource->IsInvisible());
    Finish(kNoDest, *this);
    EXPECT_EQ(m_pkSource->GetBitmapID(), 0u);

    Rotation kNoSource(1000, Rotation::Y_AXIS_CW, eLinear, false);
    kNoSource.StartTransition(nullptr, m_pkDest, false);
    // Without a source no step changes the destination; only the end makes it visible.
    kNoSource.UpdateTransition(0.75f);
    EXPECT_TRUE(m_pkDest->IsInvisible()) << "no step without a source";
    Finish(kNoSource, *this);
    EXPECT_FALSE(m_pkDest->IsInvisible());
    EXPECT_EQ(m_pkDest->GetBitmapID(), 0u);
}
}  // namespace
