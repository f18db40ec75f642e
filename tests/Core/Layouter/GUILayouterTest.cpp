// Tests of the layouters driven through real object trees: anchors, alignment, percentages, group layouters and ownership.
#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "LayoutTestSupport.h"
#include "Layouter/GUIGroupLayouter.h"
#include "Layouter/GUILayoutHelper.h"
#include "Layouter/GUILayouterAlignToParent.h"
#include "Layouter/GUILayouterAnchor.h"
#include "Layouter/GUILayouterGrid.h"
#include "Layouter/GUILayouterList.h"
#include "Layouter/GUILayouterPercentage.h"
#include "Layouter/GUILayouterReposition.h"
#include "Streaming/StreamTestSupport.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Short alias for the helper class whose enum values the list and reposition layouters take.
typedef CGUILayoutHelper LH;

// Gives the shared layout fixture this file's test name; TEST_F needs a class name.
typedef CLayoutFixture GUILayouterTest;

// Compared character for character, including the space before the newline.
const std::string kGroupError = "A GUIGroupLayouter may only be associated to a composite object. \n";

// ---- anchor ----

// The parent starts at 100 x 100; the object at (10, 10) with 40 x 70 (distances 50 and 20).
TEST_F(GUILayouterTest, AnchorsFollowTheParentsSize)
{
    struct Case
    {
        const char* pcName;
        bool bTop, bBottom, bLeft, bRight;
        float vNewW, vNewH;
        float x, y, w, h;
    };
    // Right distance 100 - 50 = 50 and bottom 100 - 80 = 20. Top and bottom: 200 - 10 - 20 = 170
    // high. Bottom only: y 150 - 20 - 70 = 60. Left and right: 300 - 10 - 50 = 240 wide. Right
    // only: x 150 - 50 - 40 = 60. No anchors: centre 0.3 * 200 = 60 and 0.45 * 400 = 180, so x 40
    // and y 145. All four at 50 x 90 gives width 50 - 10 - 50 = -10, which is kept.
    const Case akCases[] = {
        {"top and bottom stretch", true, true, true, false, 100, 200, 10, 10, 40, 170},
        {"bottom only moves along", false, true, true, false, 100, 150, 10, 60, 40, 70},
        {"top only stays", true, false, true, false, 100, 400, 10, 10, 40, 70},
        {"left and right stretch", true, false, true, true, 300, 100, 10, 10, 240, 70},
        {"right only moves along", true, false, false, true, 150, 100, 60, 10, 40, 70},
        // Centre (30, 45) keeps its fractions 0.3 and 0.45.
        {"no anchor keeps the centre's fraction", false, false, false, false, 200, 400, 40, 145, 40, 70},
        {"all four", true, true, true, true, 50, 90, 10, 10, -10, 60},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // The parent's own position in the root has no effect on the child's relative geometry.
        CGUICompositeObject* pkParent = Comp(&Root(), 5, 5, 100, 100);
        CGUIObject* pk = Obj(pkParent, 10, 10, 40, 70);
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pk);
        pkAnchor->SetAnchors(k.bTop, k.bBottom, k.bLeft, k.bRight);
        EXPECT_EQ(pk->GetLayouter(), pkAnchor);
        pkParent->SetWidth(k.vNewW);
        pkParent->SetHeight(k.vNewH);
        ExpectGeometry(pk, k.x, k.y, k.w, k.h);
        // Each case starts from an empty root, and the parent goes with the removal.
        Root().RemoveAllChildren();
    }
}

TEST_F(GUILayouterTest, AnchorCentreAt25MovesTo100)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* pk = Obj(pkParent, 0, 15, 10, 20);
    // With no SetAnchors call the object keeps its centre's fraction: 25 / 100 = 0.25, so 0.25 *
    // 400 = 100, and the height stays 20.
    new CGUILayouterAnchor(pk);
    pkParent->SetHeight(400);
    EXPECT_FLOAT_EQ(pk->GetRelYPosCenter(), 100.0f);
    EXPECT_FLOAT_EQ(pk->GetHeight(), 20.0f);
}

TEST_F(GUILayouterTest, AnchorFactorStaysWhenParentSizeOrCentreIsZero)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 200, 100);
    CGUIObject* pk = Obj(pkParent, 40, 15, 20, 10);  // centre (50, 20): factors 0.25, 0.2
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pk);
    EXPECT_FLOAT_EQ(pkAnchor->GetXFactor(), 0.25f);
    EXPECT_FLOAT_EQ(pkAnchor->GetYFactor(), 0.2f);
    // A parent of no width puts the centre at 0; neither step changes the factor.
    pkParent->SetWidth(0);
    EXPECT_FLOAT_EQ(pk->GetRelXPosCenter(), 0.0f);
    EXPECT_FLOAT_EQ(pkAnchor->GetXFactor(), 0.25f);
    pkParent->SetWidth(400);
    EXPECT_FLOAT_EQ(pk->GetRelXPosCenter(), 100.0f);
    // The object's centre put exactly at 0 keeps the factor as well.
    pk->SetRelYPos(-5);
    EXPECT_FLOAT_EQ(pkAnchor->GetYFactor(), 0.2f);
    pkParent->SetHeight(50);
    EXPECT_FLOAT_EQ(pk->GetRelYPosCenter(), 10.0f);
}

TEST_F(GUILayouterTest, MovingTheParentLeavesAnchoredChildrenAlone)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* a = Obj(pkParent, 10, 20, 30, 40);
    CGUIObject* b = Obj(pkParent, 10, 20, 30, 40);
    (new CGUILayouterAnchor(a))->SetAnchors(false, true, false, true);
    new CGUILayouterAnchor(b);
    pkParent->SetRelXPos(77);
    pkParent->SetRelYPos(-33);
    // Only position changes are reported; the parent's size is unchanged, so neither anchored nor
    // unanchored children move.
    pkParent->RefreshLayout(CGUILayouter::CHANGED_RELXPOS);
    pkParent->RefreshLayout(CGUILayouter::CHANGED_RELYPOS);
    ExpectGeometry(a, 10, 20, 30, 40);
    ExpectGeometry(b, 10, 20, 30, 40);
}

// A top-anchored object is not moved when the parent grows, so its bottom distance grows
// unrecorded; setting the bottom anchor must record the distance as it is now.
TEST_F(GUILayouterTest, SetAnchorsRecordsNewlySetFarEdges)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* pk = Obj(pkParent, 10, 10, 20, 20);
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pk);
    pkAnchor->SetAnchors(CGUILayouterAnchor::ANCHOR_TOP | CGUILayouterAnchor::ANCHOR_LEFT);
    // Recorded from the current place: 100 - 10 - 20 = 70.
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceBottom(), 70.0f);
    // Only the parent grows: nothing reaches the layouter's record.
    pkAnchor->SetAssociatedObject(pk);  // the same object: changes nothing
    pkParent->SetWidth(200);
    pkParent->SetHeight(200);
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceBottom(), 70.0f);
    pkAnchor->SetAnchors(true, true, true, true);
    // Recorded again as things are now: 200 - 10 - 20 = 170 for both far edges.
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceBottom(), 170.0f);
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceRight(), 170.0f);
    EXPECT_EQ(pkAnchor->GetAnchors(), 15);
    EXPECT_TRUE(pkAnchor->IsAnchorSet(CGUILayouterAnchor::ANCHOR_RIGHT));
    pkParent->SetHeight(300);
    // Height 300 - 10 - 170 = 120, with the top edge kept at 10.
    ExpectGeometry(pk, 10, 10, 20, 120);

    // An anchor that was set already is not recorded again.
    CGUICompositeObject* pkOther = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* pkStale = Obj(pkOther, 10, 10, 20, 20);
    CGUILayouterAnchor* pkBottom = new CGUILayouterAnchor(pkStale);
    pkBottom->SetAnchors(CGUILayouterAnchor::ANCHOR_BOTTOM);
    // The cast picks the mask overload, and 0 clears every anchor.
    pkBottom->SetAnchors(static_cast<uB_UByte>(0));
    pkOther->SetHeight(200);  // not anchored now: the centre's fraction moves it to y 30
    // The unanchored object sits at y 30 with height 20, which leaves 200 - 30 - 20 = 150.
    EXPECT_FLOAT_EQ(pkBottom->GetDistanceBottom(), 150.0f);
    pkBottom->SetAnchors(CGUILayouterAnchor::ANCHOR_BOTTOM);
    EXPECT_FLOAT_EQ(pkBottom->GetDistanceBottom(), 150.0f);
}

TEST_F(GUILayouterTest, AnchorWithoutObjectOrParentDoesNothing)
{
    CGUILayouterAnchor kLoose(nullptr);
    kLoose.SetAnchors(true, true, true, true);
    // No object: the layout changes nothing, not even the recorded distance.
    kLoose.DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_FLOAT_EQ(kLoose.GetDistanceBottom(), 0.0f);

    CGUIObject* pkOrphan = new CGUIObject();
    // The rect holds corners, so (1, 2)-(11, 22) is a 10 x 20 object at (1, 2).
    pkOrphan->SetRelRect(CGUIRect(1, 2, 11, 22));
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkOrphan);
    pkAnchor->SetAnchors(true, true, true, true);
    pkAnchor->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_FLOAT_EQ(pkAnchor->GetDistanceRight(), 0.0f);
    ExpectGeometry(pkOrphan, 1, 2, 10, 20);
    // Getting a parent lays it out with what it recorded (nothing yet: distances 0).
    Root().AddObject(pkOrphan);
    // Distances of 0 on every side stretch it to the root's far edges: 400 - 1 = 399 and 300 - 2 =
    // 298.
    ExpectGeometry(pkOrphan, 1, 2, 399, 298);
}

// ---- align to parent ----

TEST_F(GUILayouterTest, AlignToParentCorrectsAtOnce)
{
    struct Case
    {
        HorizontalAlignment_t eH;
        VerticalAlignment_t eV;
        float x, y;  // in a 200 x 100 parent, object 30 x 20
    };
    // Centre: (200 - 30) / 2 = 85 and (100 - 20) / 2 = 40. Right and bottom: 200 - 30 = 170 and
    // 100 - 20 = 80. NONE, and the out-of-range values 0 and 9, leave the set position (33, 44).
    const Case akCases[] = {
        {ALIGN_H_LEFT, ALIGN_V_TOP, 0, 0},
        {ALIGN_H_CENTER, ALIGN_V_CENTER, 85, 40},
        {ALIGN_H_RIGHT, ALIGN_V_BOTTOM, 170, 80},
        {ALIGN_H_NONE, ALIGN_V_NONE, 33, 44},
        {static_cast<HorizontalAlignment_t>(0), static_cast<VerticalAlignment_t>(9), 33, 44},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.eH) + "/" + std::to_string(k.eV));
        CGUICompositeObject* pkParent = Comp(&Root(), 50, 50, 200, 100);
        CGUIObject* pk = Obj(pkParent, 7, 8, 30, 20);
        CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(pk);
        EXPECT_EQ(pkAlign->GetHorizontalAlignment(), ALIGN_H_NONE);
        pkAlign->SetAlignment(k.eH, k.eV);
        ExpectGeometry(pk, 7, 8, 30, 20);  // storing only
        // Setting the position is what runs the layouter; the aligned axes are then placed at
        // once.
        pk->SetRelXPos(33);
        pk->SetRelYPos(44);
        ExpectGeometry(pk, k.x, k.y, 30, 20);
        // Any later x snaps back as well.
        pk->SetRelXPos(-500);
        pk->SetRelYPos(1e6f);
        // Checked only when horizontal alignment applies; with NONE or 0 the new x of -500 stands.
        if (k.eH != ALIGN_H_NONE && k.eH != 0)
            ExpectGeometry(pk, k.x, k.y, 30, 20);
        Root().RemoveAllChildren();
    }
}

TEST_F(GUILayouterTest, AlignToParentFollowsSizeChanges)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 200, 100);
    CGUIObject* pk = Obj(pkParent, 7, 8, 30, 20);
    CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(pk);
    pkAlign->SetAlignment(ALIGN_H_RIGHT, ALIGN_V_CENTER);
    EXPECT_FALSE(pkAlign->IsDependentOnParentSize());
    // The layouter still runs even though it reports no dependence on the parent's size: x 300 -
    // 30 = 270.
    pkParent->SetWidth(300);  // the composite refreshes every child's layouter
    pk->SetHeight(40);        // the own size changes the centred position
    // Centred vertically: (100 - 40) / 2 = 30.
    ExpectGeometry(pk, 270, 30, 30, 40);
    pk->SetWidth(100);
    // Right-aligned: 300 - 100 = 200.
    EXPECT_FLOAT_EQ(pk->GetRelXPos(), 200.0f);
}

// ---- percentage ----

TEST_F(GUILayouterTest, PercentageOfTheParentsSize)
{
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* pcName;
        float vX, vY, vW, vH;
        float x, y, w, h;
    };
    // Parent 300 x 200; object at (7, 8) with 30 x 20.
    const Case akCases[] = {
        {"width half", -1, -1, 0.5f, -1, 7, 8, 150, 20},
        {"all four", 0.1f, 0.25f, 0.5f, 1.0f, 30, 50, 150, 200},
        {"NaN counts as negative", vNaN, 0, vNaN, 0.1f, 7, 0, 30, 20},
        {"zero is a value", 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
        CGUIObject* pk = Obj(pkParent, 7, 8, 30, 20);
        CGUILayouterPercentage* pkLayouter = new CGUILayouterPercentage(pk, k.vX, k.vY, k.vW, k.vH);
        EXPECT_TRUE(pkLayouter->IsDependentOnParentSize());
        pkParent->SetWidth(300);
        pkParent->SetHeight(200);
        ExpectGeometry(pk, k.x, k.y, k.w, k.h);
        Root().RemoveAllChildren();
    }
}

TEST_F(GUILayouterTest, PercentageInvalidatesAfterEveryRun)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* pk = Obj(pkParent, 7, 8, 30, 20);
    CGUILayouterPercentage* pkLayouter = new CGUILayouterPercentage(pk, -1, -1, -1, -1);
    // Draws once so that the invalidation reset starts from a clean list.
    Refresh();
    m_pkGfx->ResetInvalidation();
    pkLayouter->DoLayout(CGUILayouter::CHANGED_RELXPOS);
    ASSERT_FALSE(m_pkGfx->GetInvalidatedRectList().IsEmpty());
    // Even a run that moves nothing invalidates the object's rect, given in corners: (7, 8) to 7 +
    // 30, 8 + 20.
    EXPECT_EQ(*m_pkGfx->GetInvalidatedRectList().GetBegin(), CGUIRect(7, 8, 37, 28));

    pkLayouter->SetLayoutParameters(0.5f, -1, -1, -1);
    EXPECT_FLOAT_EQ(pk->GetRelXPos(), 7.0f);  // storing only
    EXPECT_FLOAT_EQ(pkLayouter->GetXPosPercentage(), 0.5f);
    pkParent->SetWidth(40);
    // The stored fraction applies on the next resize: 0.5 * 40 = 20.
    EXPECT_FLOAT_EQ(pk->GetRelXPos(), 20.0f);
}

// ---- group layouters ----

TEST_F(GUILayouterTest, GroupLayouterOnAPlainObjectLogsAndNeverArranges)
{
    CTraceCapture kTrace;
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* pkPlain = Obj(pkParent, 10, 10, 30, 30);
    // Associating a group layouter with a non-composite object logs the error once.
    pkPlain->SetLayouter(new CGUILayouterGrid());
    EXPECT_EQ(kTrace.Count(kGroupError), 1u);
    EXPECT_TRUE(Logged(kTrace, "ERROR: " + kGroupError)) << "with the error prefix";

    kTrace.Clear();
    CGUIObject* pkOther = Obj(pkParent, 10, 10, 30, 30);
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid();
    // Taking over is turned on before the association, so the object is later fitted to its parent
    // even though it is never arranged.
    pkGrid->SetTakeOverParentLayout(true);
    pkGrid->SetAssociatedObject(pkOther);
    // Once here and once more when the object calls back.
    EXPECT_EQ(kTrace.Count(kGroupError), 2u);
    EXPECT_EQ(pkOther->GetLayouter(), pkGrid);

    // The association stands, but a non-composite is never arranged (only fitted).
    pkParent->SetWidth(300);
    ExpectGeometry(pkPlain, 10, 10, 30, 30);
    // Fitted to the parent's new size of 300 x 100; pkPlain does not take over, so it stays where
    // it was.
    ExpectGeometry(pkOther, 0, 0, 300, 100);
}

TEST_F(GUILayouterTest, GroupLayouterTakingOverTheParentLayout)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 400, 300);
    CGUICompositeObject* pkGroup = Comp(pkParent, 30, 40, 100, 100);
    CGUIObject* a = Obj(pkGroup, 0, 0, 20, 20);
    CGUIObject* b = Obj(pkGroup, 0, 0, 20, 20);
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid(pkGroup, 1, 2, false, true);
    EXPECT_TRUE(pkGrid->IsDependentOnParentSize());
    // The constructor fitted and arranged once.
    ExpectGeometry(pkGroup, 0, 0, 400, 300);
    // One row and two columns in 400 x 300: cells of 200 x 300, so b is at 200 + (200 - 20) / 2 =
    // 290 and (300 - 20) / 2 = 140.
    ExpectGeometry(b, 290, 140, 20, 20);

    pkParent->SetWidth(800);
    pkParent->SetHeight(480);
    ExpectGeometry(pkGroup, 0, 0, 800, 480);
    // Cells become 400 x 480: a at (400 - 20) / 2 = 190 and (480 - 20) / 2 = 230; b is one cell
    // further at 590.
    ExpectGeometry(a, 190, 230, 20, 20);
    ExpectGeometry(b, 590, 230, 20, 20);
}

TEST_F(GUILayouterTest, LayoutActionRules)
{
    CGUILayouterList kLoose;
    EXPECT_FALSE(kLoose.LayoutAction()) << "no object";

    CGUICompositeObject* pkGroup = Comp(&Root(), 5, 6, 70, 80);
    CGUILayouterList* pkList = new CGUILayouterList(pkGroup, LH::LIST_ALIGN_VERTICAL, false);
    // Without take-over the layouter arranges, but it leaves the group's own geometry alone.
    EXPECT_TRUE(pkList->LayoutAction());
    ExpectGeometry(pkGroup, 5, 6, 70, 80);

    pkList->SetTakeOverParentLayout(true);
    EXPECT_TRUE(pkList->LayoutAction());
    // Taking over fits the group to the root at (0, 0), 400 x 300.
    ExpectGeometry(pkGroup, 0, 0, 400, 300);

    Root().RemoveObject(pkGroup);
    EXPECT_FALSE(pkList->LayoutAction()) << "no parent to take over";
    // Removed from the root, the group is no longer owned there, so the test deletes it itself.
    delete pkGroup;
}

TEST_F(GUILayouterTest, GroupLayoutersArrangeWhenTheirCompositeIsResized)
{
    CGUICompositeObject* pkGrid = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* g1 = Obj(pkGrid, 0, 0, 10, 10);
    CGUIObject* g2 = Obj(pkGrid, 0, 0, 10, 10);
    new CGUILayouterGrid(pkGrid, 2, 1, true, false);
    // Two rows and one column, same size: each child fills a 100 x 50 cell.
    ExpectGeometry(g2, 0, 50, 100, 50);
    pkGrid->SetHeight(60);
    ExpectGeometry(g1, 0, 0, 100, 30);
    ExpectGeometry(g2, 0, 30, 100, 30);

    CGUICompositeObject* pkList = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* l1 = Obj(pkList, 0, 0, 30, 40);
    CGUIObject* l2 = Obj(pkList, 0, 0, 30, 40);
    CGUIObject* l3 = Obj(pkList, 0, 0, 30, 40);
    CGUILayouterList* pkListLayouter = new CGUILayouterList(pkList, LH::LIST_ALIGN_VERTICAL, false);
    EXPECT_EQ(pkListLayouter->GetBasePoint(), 1u);
    // Only two 40-high children fit into 100, so the third starts a second column at x 30.
    ExpectGeometry(l3, 30, 0, 30, 40);
    // At 120 high all three fit into one column: y 0, 40 and 80.
    pkList->SetHeight(120);
    ExpectGeometry(l1, 0, 0, 30, 40);
    ExpectGeometry(l2, 0, 40, 30, 40);
    ExpectGeometry(l3, 0, 80, 30, 40);

    CGUICompositeObject* pkStack = Comp(&Root(), 100, 0, 300, 50);
    CGUIObject* s1 = Obj(pkStack, 0, 0, 30, 40);
    CGUIObject* s2 = Obj(pkStack, 0, 0, 20, 40);
    CGUILayouterReposition* pkReposition =
        new CGUILayouterReposition(pkStack, LH::REPOSITION_ALIGN_RIGHT, 4, false);
    // Resizing the composite with a double border of 0 keeps its right edge.
    EXPECT_TRUE(pkReposition->GetResizeObject());
    EXPECT_FLOAT_EQ(pkReposition->GetGap(), 4.0f);
    // Resizing sets the width to 30 + 4 + 20 = 54 and keeps the right edge at 400, so x = 400 - 54
    // = 346; from the right, the first child sits at 54 - 30 = 24.
    ExpectGeometry(pkStack, 346, 0, 54, 50);
    ExpectGeometry(s1, 24, 0, 30, 40);
    ExpectGeometry(s2, 0, 0, 20, 40);
    pkReposition->SetBorder(3);
    pkReposition->SetResizeObject(false);
    pkReposition->SetBasePoint(LH::REPOSITION_ALIGN_LEFT);
    pkStack->SetHeight(60);
    ExpectGeometry(s1, 3, 0, 30, 40);
    // Aligned left with a border of 3: s1 at 3 and s2 at 3 + 30 + 4 = 37; with resizing off, the
    // width stays 54.
    ExpectGeometry(s2, 37, 0, 20, 40);
    EXPECT_FLOAT_EQ(pkStack->GetWidth(), 54.0f);
}

TEST_F(GUILayouterTest, DependenceOnTheParentsSizeAndGroupFlag)
{
    struct Case
    {
        const char* pcName;
        std::function<CGUILayouter*()> kMake;
        bool bDependent, bGroup;
    };
    const Case akCases[] = {
        {"anchor", [] { return new CGUILayouterAnchor(nullptr); }, true, false},
        {"percentage", [] { return new CGUILayouterPercentage(nullptr, -1, -1, -1, -1); }, true, false},
        {"align", [] { return new CGUILayouterAlignToParent(nullptr); }, false, false},
        {"grid", [] { return new CGUILayouterGrid(); }, false, true},
        {"grid taking over", [] { return new CGUILayouterGrid(nullptr, 1, 1, false, true); }, true, true},
        {"list", [] { return new CGUILayouterList(); }, false, true},
        {"list taking over", [] { return new CGUILayouterList(nullptr, LH::LIST_ALIGN_VERTICAL, true); }, true,
         true},
        {"reposition", [] { return new CGUILayouterReposition(nullptr, LH::REPOSITION_ALIGN_INVALID, 0, false); },
         false, true},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        std::unique_ptr<CGUILayouter> pk(k.kMake());
        EXPECT_EQ(pk->IsDependentOnParentSize(), k.bDependent);
        EXPECT_EQ(pk->IsGroupLayouter(), k.bGroup);
        // Every layouter here is created without an object.
        EXPECT_EQ(pk->GetAssociatedObject(), nullptr);
    }
}

// ---- ownership ----

// A layouter that counts its InitLayouter calls and reports its deletion.
class CCountingLayouter : public CGUILayouter
{
public:
    // Holds the caller's counter by reference, so the count is still readable after the layouter
    // is deleted.
    CCountingLayouter(int& riDeleted) : m_riDeleted(riDeleted) {}
    ~CCountingLayouter() override { ++m_riDeleted; }
    uB_Bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t) override {}
    // Counts calls so the test can tell whether a repeated association ran initialisation again.
    void InitLayouter(eMovedEdges_t) override { ++m_iInits; }
    int m_iInits = 0;

private:
    int& m_riDeleted;
};

TEST_F(GUILayouterTest, AssociationAndOwnership)
{
    int iDeleted = 0;
    CGUIObject* a = Obj(&Root(), 0, 0, 10, 10);
    CGUIObject* b = Obj(&Root(), 0, 0, 10, 10);
    CCountingLayouter* pk = new CCountingLayouter(iDeleted);
    pk->SetAssociatedObject(a);
    EXPECT_EQ(a->GetLayouter(), pk);
    EXPECT_EQ(pk->GetAssociatedObject(), a);
    const int iInits = pk->m_iInits;
    // Association runs InitLayouter at least once.
    EXPECT_GT(iInits, 0);

    // The object it has: nothing, not even InitLayouter.
    pk->SetAssociatedObject(a);
    a->SetLayouter(pk);
    EXPECT_EQ(pk->m_iInits, iInits);

    // Moving detaches from the first object without deleting.
    pk->SetAssociatedObject(b);
    EXPECT_EQ(a->GetLayouter(), nullptr);
    EXPECT_EQ(b->GetLayouter(), pk);
    // Moving to b clears a's pointer, and the counter shows the layouter was not deleted.
    EXPECT_EQ(iDeleted, 0);

    // A new layouter replaces (and deletes) the old one, from either side.
    CCountingLayouter* pkSecond = new CCountingLayouter(iDeleted);
    pkSecond->SetAssociatedObject(b);
    // b's old layouter (pk) is deleted when pkSecond takes its place.
    EXPECT_EQ(iDeleted, 1);
    EXPECT_EQ(b->GetLayouter(), pkSecond);

    // No object: the attached layouter is deleted.
    pkSecond->SetAssociatedObject(nullptr);
    // Associating with no object deletes the layouter itself and clears b's pointer.
    EXPECT_EQ(iDeleted, 2);
    EXPECT_EQ(b->GetLayouter(), nullptr);

    // Deleting a layouter clears the object's pointer first (no dangling, no double delete).
    CCountingLayouter* pkThird = new CCountingLayouter(iDeleted);
    a->SetLayouter(pkThird);
    delete pkThird;
    EXPECT_EQ(iDeleted, 3);
    // The destructor cleared a's pointer, so a never sees a freed layouter.
    EXPECT_EQ(a->GetLayouter(), nullptr);

    // The object's destruction takes its layouter along, once.
    a->SetLayouter(new CCountingLayouter(iDeleted));
    delete a;
    // Exactly one more deletion: the object deleted its layouter once.
    EXPECT_EQ(iDeleted, 4);

    // A loose layouter associated with nothing stays alive.
    CCountingLayouter kLoose(iDeleted);
    kLoose.SetAssociatedObject(nullptr);
    // A stack layouter with no object is not deleted by being associated with nothing; it dies at
    // the end of the scope.
    EXPECT_EQ(iDeleted, 4);
}
}  // namespace
