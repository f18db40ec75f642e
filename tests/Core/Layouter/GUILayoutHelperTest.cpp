// Tests of the layout helper on real object trees: alignment, scaling, distribution, grids, stacks, wrapping lists and spreading.
#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "LayoutTestSupport.h"
#include "Layouter/GUILayoutHelper.h"
#include "Layouter/GUILayouterAlignToParent.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Short alias; each test below reaches the helper's static functions and enums through LH.
typedef CGUILayoutHelper LH;

// Derives from CLayoutFixture and adds only List. The numbers passed to Comp, Obj and
// ExpectGeometry below read as x, y, width and height relative to the parent.
class GUILayoutHelperTest : public CLayoutFixture
{
protected:
    // Copies the pointers into a helper object list in the order given. DistributeObjects assigns
    // its slots by this order, so callers choose the order on purpose.
    static LH::ObjectList List(std::initializer_list<CGUIObject*> k)
    {
        LH::ObjectList kList;
        for (CGUIObject* pk : k)
            kList.AddAtEnd(pk);
        return kList;
    }
};

TEST_F(GUILayoutHelperTest, AbsolutePositionsComeFromTheCurrentGeometry)
{
    CGUICompositeObject* pkOuter = Comp(&Root(), 10, 20, 200, 200);
    CGUICompositeObject* pkInner = Comp(pkOuter, 5, 7, 100, 100);
    CGUIObject* pk = Obj(pkInner, 1, 2, 30, 40);
    // The visible copy is not refreshed: only the current values count.
    pkOuter->SetRelXPos(50);
    // The absolute position sums the relative positions up the chain. After the outer composite
    // moves to x 50, x is 50 + 5 + 1 = 56 and y is 20 + 7 + 2 = 29.
    EXPECT_FLOAT_EQ(LH::GetCurrentAbsXPos(pk), 56.0f);
    EXPECT_FLOAT_EQ(LH::GetCurrentAbsYPos(pk), 29.0f);
    // CGUIRect holds left, top, right and bottom, so right is 56 + 30 = 86 and bottom is 29 + 40 =
    // 69.
    EXPECT_EQ(LH::GetCurrentAbsRect(pk), CGUIRect(56, 29, 86, 69));
    // A null object yields 0 rather than failing.
    EXPECT_FLOAT_EQ(LH::GetCurrentAbsXPos(nullptr), 0.0f);

    // Moving to an absolute position subtracts the ancestors' offsets: 100 - (50 + 5) = 45 and -10
    // - (20 + 7) = -37, which ExpectGeometry checks as the new relative position.
    LH::MoveToCurrentAbsXPos(pk, 100);
    LH::MoveToCurrentAbsYPos(pk, -10);
    EXPECT_FLOAT_EQ(LH::GetCurrentAbsXPos(pk), 100.0f);
    EXPECT_FLOAT_EQ(LH::GetCurrentAbsYPos(pk), -10.0f);
    ExpectGeometry(pk, 45, -37, 30, 40);
    LH::MoveToCurrentAbsXPos(nullptr, 5);  // ignored
}

// The reference stands at absolute (50, 60) with 100 x 80; the object is 30 x 20 and starts at
// absolute (7, 9) in a parent that stands elsewhere in each round.
TEST_F(GUILayoutHelperTest, AlignObjectToAReference)
{
    // Expected absolute top-left of the object after aligning it to the reference.
    struct Case
    {
        LH::LayoutAlignment_t eAlignment;
        float vAbsX, vAbsY;
    };
    // Right is 50 + 100 - 30 = 120 and bottom is 60 + 80 - 20 = 120. Centred gives 50 + (100 - 30)
    // / 2 = 85 and 60 + (80 - 20) / 2 = 90. The two distribute values act like centring against a
    // single reference, and the out-of-range values 8 and -1 leave the object at (7, 9).
    const Case akCases[] = {
        {LH::LAYOUT_ALIGN_LEFT, 50, 9},
        {LH::LAYOUT_ALIGN_RIGHT, 120, 9},
        {LH::LAYOUT_ALIGN_TOP, 7, 60},
        {LH::LAYOUT_ALIGN_BOTTOM, 7, 120},
        {LH::LAYOUT_ALIGN_HORIZONTAL_CENTERED, 85, 9},
        {LH::LAYOUT_ALIGN_VERTICAL_CENTERED, 7, 90},
        {LH::LAYOUT_DISTRIBUTE_HORIZONTALLY, 85, 9},
        {LH::LAYOUT_DISTRIBUTE_VERTICALLY, 7, 90},
        {static_cast<LH::LayoutAlignment_t>(8), 7, 9},
        {static_cast<LH::LayoutAlignment_t>(-1), 7, 9},
    };
    // A parent at 0, at a positive x and at a negative x checks that the helper converts the
    // absolute target back into the object's own parent space.
    const float avParentX[] = {0, 33, -250};
    for (const Case& k : akCases)
        for (float vParentX : avParentX)
        {
            SCOPED_TRACE(std::to_string(k.eAlignment) + " parent at " + std::to_string(vParentX));
            // A fresh tree each round; the reference lies at (20 + 30, 10 + 50) = (50, 60)
            // absolute.
            CGUICompositeObject* pkRefParent = Comp(&Root(), 20, 10, 300, 300);
            CGUIObject* pkRef = Obj(pkRefParent, 30, 50, 100, 80);
            CGUICompositeObject* pkParent = Comp(&Root(), vParentX, 4, 50, 50);
            // 7 - vParentX puts the object at absolute x 7 whatever the parent's x; y is 4 + 5 =
            // 9.
            CGUIObject* pk = Obj(pkParent, 7 - vParentX, 5, 30, 20);
            LH::AlignObject(pk, k.eAlignment, pkRef);
            EXPECT_FLOAT_EQ(LH::GetCurrentAbsXPos(pk), k.vAbsX);
            EXPECT_FLOAT_EQ(LH::GetCurrentAbsYPos(pk), k.vAbsY);
            // Aligning only moves the object; its width stays 30.
            EXPECT_FLOAT_EQ(pk->GetWidth(), 30.0f);
            // Clears the tree so the next round's objects are the only children of the root.
            Root().RemoveAllChildren();
        }
}

TEST_F(GUILayoutHelperTest, AlignObjectToItsParentTakesOnlyTheSixAlignments)
{
    struct Case
    {
        LH::LayoutAlignment_t eAlignment;
        float x, y;  // relative to the 200 x 100 parent
    };
    // Right is 200 - 30 = 170 and bottom is 100 - 20 = 80. Centred gives (200 - 30) / 2 = 85 and
    // (100 - 20) / 2 = 40. Both distribute values leave the object at (7, 5).
    const Case akCases[] = {
        {LH::LAYOUT_ALIGN_LEFT, 0, 5},
        {LH::LAYOUT_ALIGN_RIGHT, 170, 5},
        {LH::LAYOUT_ALIGN_TOP, 7, 0},
        {LH::LAYOUT_ALIGN_BOTTOM, 7, 80},
        {LH::LAYOUT_ALIGN_HORIZONTAL_CENTERED, 85, 5},
        {LH::LAYOUT_ALIGN_VERTICAL_CENTERED, 7, 40},
        {LH::LAYOUT_DISTRIBUTE_HORIZONTALLY, 7, 5},
        {LH::LAYOUT_DISTRIBUTE_VERTICALLY, 7, 5},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.eAlignment);
        // The parent's own offset (60, 30) does not enter, because the results are relative to the
        // parent.
        CGUICompositeObject* pkParent = Comp(&Root(), 60, 30, 200, 100);
        CGUIObject* pk = Obj(pkParent, 7, 5, 30, 20);
        LH::AlignObject(pk, k.eAlignment);
        ExpectGeometry(pk, k.x, k.y, 30, 20);
        Root().RemoveAllChildren();
    }
    // Without a parent there is nothing to align to, so the 10 x 10 rectangle from (3, 4) to (13,
    // 14) stays put. A null object is ignored as well.
    CGUIObject kOrphan;
    kOrphan.SetRelRect(CGUIRect(3, 4, 13, 14));
    LH::AlignObject(&kOrphan, LH::LAYOUT_ALIGN_RIGHT);
    ExpectGeometry(&kOrphan, 3, 4, 10, 10);
    LH::AlignObject(nullptr, LH::LAYOUT_ALIGN_RIGHT);
}

TEST_F(GUILayoutHelperTest, ListFormsActOnEveryObjectAndIgnoreANullReference)
{
    // Reference at (100, 100), 50 x 60. All three objects are siblings under the root, so the
    // relative and absolute frames match.
    CGUIObject* pkRef = Obj(&Root(), 100, 100, 50, 60);
    CGUIObject* a = Obj(&Root(), 0, 0, 10, 20);
    CGUIObject* b = Obj(&Root(), 5, 5, 30, 40);
    LH::ObjectList kList = List({a, b});

    // With a null reference, none of the four list operations changes either object.
    LH::AlignObjects(kList, LH::LAYOUT_ALIGN_LEFT, nullptr);
    LH::ResizeObjects(kList, nullptr);
    LH::AdaptWidth(kList, nullptr);
    LH::AdaptHeight(kList, nullptr);
    ExpectGeometry(a, 0, 0, 10, 20);
    ExpectGeometry(b, 5, 5, 30, 40);

    // AdaptWidth copies only the reference's width of 50; heights and positions stay.
    LH::AdaptWidth(kList, pkRef);
    ExpectGeometry(a, 0, 0, 50, 20);
    ExpectGeometry(b, 5, 5, 50, 40);
    LH::AdaptHeight(kList, pkRef);
    ExpectGeometry(a, 0, 0, 50, 60);
    // Bottom alignment gives 100 + 60 - 60 = 100 for both objects, since both are 60 high after
    // AdaptHeight.
    LH::AlignObjects(kList, LH::LAYOUT_ALIGN_BOTTOM, pkRef);
    EXPECT_FLOAT_EQ(a->GetRelYPos(), 100.0f);
    EXPECT_FLOAT_EQ(b->GetRelYPos(), 100.0f);

    CGUIObject* c = Obj(&Root(), 0, 0, 1, 2);
    // ResizeObject takes both the reference's width and height but keeps the position.
    LH::ResizeObject(c, pkRef);
    ExpectGeometry(c, 0, 0, 50, 60);
    LH::ObjectList kEmpty;
    // An empty list with a real reference simply does nothing.
    LH::ResizeObjects(kEmpty, pkRef);
}

TEST_F(GUILayoutHelperTest, ResizeChildrenRoundsAndLeavesLayoutedChildrenAlone)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* pkPlain = Obj(pkParent, 3, 2, 5, 7);
    CGUIObject* pkLaidOut = Obj(pkParent, 3, 2, 5, 7);
    // An object that has its own layouter is skipped by ResizeChildren.
    pkLaidOut->SetLayouter(new CGUILayouterAlignToParent(nullptr));
    CGUICompositeObject* pkSub = Comp(pkParent, 10, 10, 20, 20);
    CGUIObject* pkSubChild = Obj(pkSub, 1, 1, 3, 3);
    CGUICompositeObject* pkSubWithLayouter = Comp(pkParent, 40, 40, 20, 20);
    // A composite with a layouter is neither scaled nor descended into, so its child keeps (1, 1,
    // 3, 3).
    pkSubWithLayouter->SetLayouter(new CGUILayouterAlignToParent(nullptr));
    CGUIObject* pkUntouched = Obj(pkSubWithLayouter, 1, 1, 3, 3);

    // Scales x and widths by 1.5 and y and heights by 2, adding 0.5 before truncation.
    LH::ResizeChildren(pkParent, 1.5f, 2.0f);
    // 4.5 + 0.5 and 7.5 + 0.5 truncated.
    ExpectGeometry(pkPlain, 5, 4, 8, 14);
    ExpectGeometry(pkLaidOut, 3, 2, 5, 7);
    // A composite without a layouter is scaled (10 * 1.5, 10 * 2, and so on), and so are its
    // children. The sub child's x becomes 1.5 + 0.5, giving 2, and its width becomes 4.5 + 0.5,
    // giving 5.
    ExpectGeometry(pkSub, 15, 20, 30, 40);
    ExpectGeometry(pkSubChild, 2, 2, 5, 6);
    ExpectGeometry(pkSubWithLayouter, 40, 40, 20, 20);
    ExpectGeometry(pkUntouched, 1, 1, 3, 3);
    // A null parent is ignored.
    LH::ResizeChildren(nullptr, 2, 2);
}

TEST_F(GUILayoutHelperTest, ResizeChildrenTruncatesTowardsZero)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* pk = Obj(pkParent, -3, 1e30f, 5, 1);
    LH::ResizeChildren(pkParent, 1.5f, 1e20f);
    // -4.5 + 0.5 is -4; a value beyond any integer saturates instead of being undefined.
    EXPECT_FLOAT_EQ(pk->GetRelXPos(), -4.0f);
    // The expected value is the largest signed 64-bit integer as a float; y was 1e30 scaled by
    // 1e20.
    EXPECT_FLOAT_EQ(pk->GetRelYPos(), 9223372036854775807.0f);
}

TEST_F(GUILayoutHelperTest, AlignChildren)
{
    struct Case
    {
        LH::LayoutAlignment_t eAlignment;
        float x, y;
    };
    // Composite 200 x 100, child 30 x 20 at (7, 5), distance 4.
    const Case akCases[] = {
        {LH::LAYOUT_ALIGN_LEFT, 4, 5},
        {LH::LAYOUT_ALIGN_RIGHT, 166, 5},
        {LH::LAYOUT_ALIGN_TOP, 7, 4},
        {LH::LAYOUT_ALIGN_BOTTOM, 7, 76},
        {LH::LAYOUT_ALIGN_HORIZONTAL_CENTERED, 85, 5},
        {LH::LAYOUT_ALIGN_VERTICAL_CENTERED, 7, 40},
        {LH::LAYOUT_DISTRIBUTE_HORIZONTALLY, 7, 5},
        {static_cast<LH::LayoutAlignment_t>(-2), 7, 5},
    };
    // The side alignments keep distance 4 from the edge: right is 200 - 30 - 4 = 166 and bottom is
    // 100 - 20 - 4 = 76. Centring ignores the distance (85, 40), and both the distribute value and
    // -2 leave the children at (7, 5).
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.eAlignment);
        CGUICompositeObject* pkParent = Comp(&Root(), 60, 30, 200, 100);
        CGUIObject* a = Obj(pkParent, 7, 5, 30, 20);
        CGUIObject* b = Obj(pkParent, 7, 5, 30, 20);
        // Both children are given the same target, so they land on the same spot.
        LH::AlignChildren(pkParent, k.eAlignment, 4);
        ExpectGeometry(a, k.x, k.y, 30, 20);
        ExpectGeometry(b, k.x, k.y, 30, 20);
        Root().RemoveAllChildren();
    }
}

// Three objects A, B, C with centres at 0, 10 and 100 (widths 10, 20, 40).
TEST_F(GUILayoutHelperTest, DistributeObjectsSpacesCentresInListOrder)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 50, 0, 300, 300);
    CGUIObject* a = Obj(pkParent, -5, 0, 10, 10);
    CGUIObject* b = Obj(pkParent, 0, 40, 20, 10);
    CGUIObject* c = Obj(pkParent, 80, 200, 40, 10);
    LH::ObjectList kList = List({a, b, c});
    // Horizontal only: the leftmost centre 0 and the rightmost centre 100 stay, the middle slot
    // gets 50, and y is untouched (b stays at 40).
    LH::DistributeObjects(kList, true, false);
    EXPECT_FLOAT_EQ(a->GetRelXPosCenter(), 0.0f);
    EXPECT_FLOAT_EQ(b->GetRelXPosCenter(), 50.0f);
    EXPECT_FLOAT_EQ(c->GetRelXPosCenter(), 100.0f);
    EXPECT_FLOAT_EQ(b->GetRelYPos(), 40.0f);

    // The list order, not the position, gives the slots.
    LH::ObjectList kOther = List({b, a, c});
    // The first object in the list takes the leftmost centre, so b moves to 0 although a stood
    // further left.
    LH::DistributeObjects(kOther, true, true);
    EXPECT_FLOAT_EQ(b->GetRelXPosCenter(), 0.0f);
    EXPECT_FLOAT_EQ(a->GetRelXPosCenter(), 50.0f);
    EXPECT_FLOAT_EQ(c->GetRelXPosCenter(), 100.0f);
    // Vertically: top centre 5 (a), bottom centre 205 (c).
    EXPECT_FLOAT_EQ(b->GetRelYPosCenter(), 5.0f);
    EXPECT_FLOAT_EQ(a->GetRelYPosCenter(), 105.0f);
    EXPECT_FLOAT_EQ(c->GetRelYPosCenter(), 205.0f);
}

TEST_F(GUILayoutHelperTest, DistributeObjectsEdgeCases)
{
    // One object spanning the others: nothing moves, not even vertically.
    CGUIObject* pkWide = Obj(&Root(), 0, 0, 300, 10);
    CGUIObject* b = Obj(&Root(), 20, 50, 10, 10);
    CGUIObject* c = Obj(&Root(), 40, 200, 10, 10);
    LH::ObjectList kList = List({b, pkWide, c});
    // pkWide holds both the leftmost left edge 0 and the rightmost right edge 300, and with that
    // the call leaves every object where it was.
    LH::DistributeObjects(kList, true, true);
    ExpectGeometry(pkWide, 0, 0, 300, 10);
    ExpectGeometry(b, 20, 50, 10, 10);
    ExpectGeometry(c, 40, 200, 10, 10);

    // Fewer than three objects: nothing.
    LH::ObjectList kTwo = List({b, c});
    LH::DistributeObjects(kTwo, true, true);
    ExpectGeometry(c, 40, 200, 10, 10);

    // All left of and above the origin: the rightmost and bottommost are still found.
    CGUIObject* d = Obj(&Root(), -400, -400, 10, 10);
    CGUIObject* e = Obj(&Root(), -390, -380, 10, 10);
    CGUIObject* f = Obj(&Root(), -200, -100, 10, 10);
    LH::ObjectList kNegative = List({d, e, f});
    // Horizontally, d's centre -395 and f's centre -195 are the ends, so e's centre goes to -295
    // and its x to -300. Vertically, the ends are -395 and -95, so e's centre goes to -245 and its
    // y to -250.
    LH::DistributeObjects(kNegative, true, true);
    EXPECT_FLOAT_EQ(d->GetRelXPos(), -400.0f);
    EXPECT_FLOAT_EQ(e->GetRelXPos(), -300.0f);
    EXPECT_FLOAT_EQ(f->GetRelXPos(), -200.0f);
    EXPECT_FLOAT_EQ(e->GetRelYPos(), -250.0f);
}

TEST_F(GUILayoutHelperTest, AlignToGridWithMoreChildrenThanCells)
{
    // Captures trace output so the warning text can be compared exactly.
    CTraceCapture kTrace;
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 300, 100);
    std::vector<CGUIObject*> apk;
    for (int i = 0; i < 5; ++i)
        apk.push_back(Obj(pkParent, 17, 13, 20, 10));
    // 0 rows and 3 columns: the warning counts 3 cells, so five children overflow.
    LH::AlignToGrid(pkParent, 0, 3, false);
    EXPECT_EQ(kTrace.Lines(),
              (std::vector<std::string>{"WARNING: CGUILayoutHelper::AlignChildrenToGrid: The number 5 of child objects "
                                        "in this object is greater than the number 3 of the grids.\n"}));
    // One row of three cells, 100 x 100 each.
    ExpectGeometry(apk[0], 40, 45, 20, 10);
    // Each child is centred in its cell: x is 100 * column + (100 - 20) / 2, and y is (100 - 10) /
    // 2 = 45.
    ExpectGeometry(apk[1], 140, 45, 20, 10);
    ExpectGeometry(apk[2], 240, 45, 20, 10);
    // Children beyond the cell count go to (0, 0), with their size kept.
    ExpectGeometry(apk[3], 0, 0, 20, 10);
    ExpectGeometry(apk[4], 0, 0, 20, 10);
}

TEST_F(GUILayoutHelperTest, AlignToGridRowByRowAndSameSize)
{
    CTraceCapture kTrace;
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 200, 90);
    std::vector<CGUIObject*> apk;
    for (int i = 0; i < 4; ++i)
        apk.push_back(Obj(pkParent, 17, 13, 20, 10));
    // 3 rows by 2 columns give six cells of 200 / 2 = 100 by 90 / 3 = 30. With bSameSize each
    // child takes the cell size, and a row is filled before the next one starts.
    LH::AlignToGrid(pkParent, 3, 2, true);
    EXPECT_TRUE(kTrace.Lines().empty());
    ExpectGeometry(apk[0], 0, 0, 100, 30);
    ExpectGeometry(apk[1], 100, 0, 100, 30);
    ExpectGeometry(apk[2], 0, 30, 100, 30);
    ExpectGeometry(apk[3], 100, 30, 100, 30);
    // A null parent and a childless composite both return without effect.
    LH::AlignToGrid(nullptr, 1, 1, true);
    LH::AlignToGrid(Comp(&Root(), 0, 0, 10, 10), 1, 1, true);
}

// Rows and columns come from streams: 65536 x 65536 cells wrap to 0 in 32 bits, which would
// warn and pile every child at (0, 0).
TEST_F(GUILayoutHelperTest, AlignToGridCellCountDoesNotWrap)
{
    CTraceCapture kTrace;
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 65536, 65536);
    CGUIObject* a = Obj(pkParent, 17, 13, 0.5f, 0.5f);
    CGUIObject* b = Obj(pkParent, 17, 13, 0.5f, 0.5f);
    // Cells are 65536 / 65536 = 1 wide and high. A 0.5 child centred in its cell lands at 0.25,
    // and b in the next column lands at 1.25.
    LH::AlignToGrid(pkParent, 65536, 65536, false);
    // No warning means the two children were compared with 65536 x 65536 cells, not with a wrapped
    // 0.
    EXPECT_EQ(kTrace.Count("AlignChildrenToGrid"), 0u);
    ExpectGeometry(a, 0.25f, 0.25f, 0.5f, 0.5f);
    ExpectGeometry(b, 1.25f, 0.25f, 0.5f, 0.5f);

    // 0x80000000 x 2 wraps to 0 as well.
    CGUICompositeObject* pkOther = Comp(&Root(), 0, 0, 10, 10);
    for (int i = 0; i < 3; ++i)
        Obj(pkOther, 0, 0, 1, 1);
    // Three children against 2^31 x 2 cells: no warning appears, because the product is kept
    // without wrapping.
    LH::AlignToGrid(pkOther, 0x80000000u, 2, false);
    EXPECT_EQ(kTrace.Count("AlignChildrenToGrid"), 0u);
}

// Composite at x 100, 200 wide; children 20 and 30 wide with an invisible 50 between them.
TEST_F(GUILayoutHelperTest, RepositionChildren)
{
    struct Case
    {
        const char* pcName;
        LH::RepositionAlignment_t eBase;
        bool bResize, bDouble;
        float vFirst, vSecond;      // x (or y) of the two visible children
        // Position and size of the parent along the stacking axis after the call.
        float vParentPos, vParentSize;
    };
    // Border 10 and gap 5 are passed below. For left, a sits at 10 and b at 10 + 20 + 5 = 35;
    // resizing gives 65 (border at the start only) or 75 with bDouble (border at both ends). For
    // right, a sits at 200 - 10 - 20 = 170 and b at 170 - 5 - 30 = 135. Resized to 75, the parent
    // moves to 300 - 75 = 225 so its right edge stays.
    const Case akCases[] = {
        {"left", LH::REPOSITION_ALIGN_LEFT, false, true, 10, 35, 100, 200},
        {"left resized, double border", LH::REPOSITION_ALIGN_LEFT, true, true, 10, 35, 100, 75},
        {"left resized", LH::REPOSITION_ALIGN_LEFT, true, false, 10, 35, 100, 65},
        {"right", LH::REPOSITION_ALIGN_RIGHT, false, true, 170, 135, 100, 200},
        {"right resized keeps the right edge", LH::REPOSITION_ALIGN_RIGHT, true, true, 45, 10, 225, 75},
        {"top", LH::REPOSITION_ALIGN_TOP, false, false, 10, 35, 100, 200},
        {"top resized", LH::REPOSITION_ALIGN_TOP, true, false, 10, 35, 100, 65},
        {"bottom", LH::REPOSITION_ALIGN_BOTTOM, false, false, 170, 135, 100, 200},
        {"bottom resized", LH::REPOSITION_ALIGN_BOTTOM, true, false, 45, 10, 235, 65},
        {"invalid", LH::REPOSITION_ALIGN_INVALID, true, false, 1, 2, 100, 200},
    };
    // Bottom resized without a double border gives height 65 and y 300 - 65 = 235, which keeps the
    // bottom edge. b sits 10 from the top and a at 10 + 30 + 5 = 45, ending flush at 65. The
    // invalid base leaves children and parent untouched despite bResize.
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        const bool bVertical = k.eBase == LH::REPOSITION_ALIGN_TOP || k.eBase == LH::REPOSITION_ALIGN_BOTTOM;
        CGUICompositeObject* pkParent = Comp(&Root(), 100, 100, 200, 200);
        // Along the stacking axis a is 20 long and b is 30; their starting offsets 1 and 2 are
        // overwritten.
        CGUIObject* a = bVertical ? Obj(pkParent, 0, 1, 10, 20) : Obj(pkParent, 1, 0, 20, 10);
        CGUIObject* pkHidden = Obj(pkParent, 3, 3, 50, 50);
        // The invisible child takes no slot, adds nothing to the size, and keeps (3, 3, 50, 50).
        pkHidden->SetInvisible(true);
        CGUIObject* b = bVertical ? Obj(pkParent, 0, 2, 10, 30) : Obj(pkParent, 2, 0, 30, 10);
        LH::RepositionChildren(pkParent, 10, 5, k.eBase, k.bResize, k.bDouble);
        if (bVertical)
        {
            EXPECT_FLOAT_EQ(a->GetRelYPos(), k.vFirst);
            EXPECT_FLOAT_EQ(b->GetRelYPos(), k.vSecond);
            EXPECT_FLOAT_EQ(pkParent->GetRelYPos(), k.vParentPos);
            EXPECT_FLOAT_EQ(pkParent->GetHeight(), k.vParentSize);
            EXPECT_FLOAT_EQ(pkParent->GetWidth(), 200.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(a->GetRelXPos(), k.vFirst);
            EXPECT_FLOAT_EQ(b->GetRelXPos(), k.vSecond);
            EXPECT_FLOAT_EQ(pkParent->GetRelXPos(), k.vParentPos);
            EXPECT_FLOAT_EQ(pkParent->GetWidth(), k.vParentSize);
            EXPECT_FLOAT_EQ(pkParent->GetHeight(), 200.0f);
        }
        ExpectGeometry(pkHidden, 3, 3, 50, 50);
        Root().RemoveAllChildren();
    }
}

TEST_F(GUILayoutHelperTest, RepositionChildrenInvalidatesTheOldAndTheNewArea)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 100, 100, 200, 50);
    Obj(pkParent, 0, 0, 20, 10);
    Refresh();
    // Refresh first, then empty the invalidation list, so only the call's own invalidations are
    // inspected.
    m_pkGfx->ResetInvalidation();
    // With border and gap 0, resizing shrinks the parent to its one child's width of 20.
    LH::RepositionChildren(pkParent, 0, 0, LH::REPOSITION_ALIGN_LEFT, true, false);
    EXPECT_FLOAT_EQ(pkParent->GetWidth(), 20.0f);
    // Both invalidations cover the visible area, which follows at the next refresh.
    ASSERT_FALSE(m_pkGfx->GetInvalidatedRectList().IsEmpty());
    // The first rectangle is the parent's former absolute area, 100..300 by 100..150.
    EXPECT_EQ(*m_pkGfx->GetInvalidatedRectList().GetBegin(), CGUIRect(100, 100, 300, 150));
    CGUICompositeObject* pkEmpty = Comp(&Root(), 0, 0, 10, 10);
    // Without children the width stays 10, even though borders of 5 were asked for.
    LH::RepositionChildren(pkEmpty, 5, 5, LH::REPOSITION_ALIGN_LEFT, true, true);
    EXPECT_FLOAT_EQ(pkEmpty->GetWidth(), 10.0f);
}

TEST_F(GUILayoutHelperTest, UseBoundingRectangleOfChildren)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 100, 50, 200, 200);
    CGUIObject* a = Obj(pkParent, 10, 10, 20, 20);
    CGUIObject* b = Obj(pkParent, 50, 40, 10, 10);
    CGUIObject* pkFlat = Obj(pkParent, 500, 500, 0, 30);  // no area: takes no part, moves along
    // The children span x 10..60 and y 10..50. The parent therefore moves by (10, 10) and becomes
    // 50 x 40, while each child shifts back by (10, 10) to keep its absolute place (b stays at 100
    // + 50 = 150).
    LH::UseBoundingRectangleOfChildren(pkParent);
    ExpectGeometry(pkParent, 110, 60, 50, 40);
    ExpectGeometry(a, 0, 0, 20, 20);
    ExpectGeometry(b, 40, 30, 10, 10);
    ExpectGeometry(pkFlat, 490, 490, 0, 30);
    EXPECT_FLOAT_EQ(LH::GetCurrentAbsXPos(b), 150.0f);

    CGUICompositeObject* pkNone = Comp(&Root(), 30, 40, 200, 200);
    Obj(pkNone, 10, 10, 0, 10);
    // With no child of any area, the parent shrinks to 0 x 0 but keeps its position.
    LH::UseBoundingRectangleOfChildren(pkNone);
    ExpectGeometry(pkNone, 30, 40, 0, 0);
    LH::UseBoundingRectangleOfChildren(nullptr);
}

// Items 30 wide and 40 high in an area 0..100 high: two per column.
TEST_F(GUILayoutHelperTest, VerticalListWrapsIntoColumns)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 300, 100);
    std::vector<CGUIObject*> apk;
    const float avWidth[] = {30, 50, 20, 10, 40};
    for (float vWidth : avWidth)
        apk.push_back(Obj(pkParent, 99, 99, vWidth, 40));
    // The area is x 5..300 and y 0..100. The 40-high items fit twice per column (80 <= 100), since
    // a third would end at 120.
    LH::AdjustListArrangement(pkParent, CGUIRect(5, 0, 300, 100), false, LH::LIST_ALIGN_VERTICAL);
    // Each item of a later column stands right of the item in the same row of the column before.
    ExpectGeometry(apk[0], 5, 0, 30, 40);
    ExpectGeometry(apk[1], 5, 40, 50, 40);
    ExpectGeometry(apk[2], 35, 0, 20, 40);
    ExpectGeometry(apk[3], 55, 40, 10, 40);
    ExpectGeometry(apk[4], 55, 0, 40, 40);

    // Unified: the widest item, 50, sets every width, so the columns start 50 apart at 5, 55 and
    // 105.
    LH::AdjustListArrangement(pkParent, CGUIRect(5, 0, 300, 100), true, LH::LIST_ALIGN_VERTICAL);
    // Unified: every item 50 x 40, columns 50 apart.
    ExpectGeometry(apk[0], 5, 0, 50, 40);
    ExpectGeometry(apk[1], 5, 40, 50, 40);
    ExpectGeometry(apk[2], 55, 0, 50, 40);
    ExpectGeometry(apk[3], 55, 40, 50, 40);
    ExpectGeometry(apk[4], 105, 0, 50, 40);
}

TEST_F(GUILayoutHelperTest, HorizontalListWrapsIntoRowsAndSkipsInvisibleItems)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 300);
    std::vector<CGUIObject*> apk;
    const float avHeight[] = {30, 50, 20, 10, 40};
    for (float vHeight : avHeight)
        apk.push_back(Obj(pkParent, 99, 99, 40, vHeight));
    CGUIObject* pkHidden = Obj(pkParent, 99, 99, 500, 500);
    pkHidden->SetInvisible(true);
    // Inserted at index 2, the hidden child sits between the second and third visible items in
    // child order.
    pkParent->InsertChildAt(2, pkHidden);
    // The area is x 0..100 and y 7..300, so the 40-wide items fit twice per row. Each item of a
    // later row stands below the item in the same column of the row before: apk[2] at 7 + 30 = 37,
    // apk[3] at 7 + 50 = 57, and apk[4] at 37 + 20 = 57.
    LH::AdjustListArrangement(pkParent, CGUIRect(0, 7, 100, 300), false, LH::LIST_ALIGN_HORIZONTAL);
    ExpectGeometry(apk[0], 0, 7, 40, 30);
    ExpectGeometry(apk[1], 40, 7, 40, 50);
    ExpectGeometry(pkHidden, 0, 7, 500, 500);  // to the area's corner, size kept
    ExpectGeometry(apk[2], 0, 37, 40, 20);
    ExpectGeometry(apk[3], 40, 57, 40, 10);
    ExpectGeometry(apk[4], 0, 57, 40, 40);

    // Unified: the tallest visible height, 50, sets every row, so the rows start at 7, 57 and 107.
    LH::AdjustListArrangement(pkParent, CGUIRect(0, 7, 100, 300), true, LH::LIST_ALIGN_HORIZONTAL);
    ExpectGeometry(apk[2], 0, 57, 40, 50);
    ExpectGeometry(apk[4], 0, 107, 40, 50);
    ExpectGeometry(pkHidden, 0, 7, 500, 500);  // unified sizes only for visible items
}

TEST_F(GUILayoutHelperTest, ListWithoutVisibleChildrenOrWithInvalidBasePoint)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 100, 100);
    CGUIObject* pkHidden = Obj(pkParent, 9, 9, 10, 10);
    pkHidden->SetInvisible(true);
    // With only an invisible child, nothing moves or resizes.
    LH::AdjustListArrangement(pkParent, CGUIRect(0, 0, 100, 100), true, LH::LIST_ALIGN_VERTICAL);
    ExpectGeometry(pkHidden, 9, 9, 10, 10);

    CGUIObject* a = Obj(pkParent, 9, 9, 10, 10);
    CGUIObject* b = Obj(pkParent, 9, 9, 20, 30);
    // The sizes become the largest width 20 and the largest height 30 of the two children.
    LH::AdjustListArrangement(pkParent, CGUIRect(0, 0, 100, 100), true, LH::LIST_ALIGN_INVALID);
    // Only the sizes are unified.
    ExpectGeometry(a, 9, 9, 20, 30);
    ExpectGeometry(b, 9, 9, 20, 30);
    // A null parent is ignored.
    LH::AdjustListArrangement(nullptr, CGUIRect(0, 0, 100, 100), true, LH::LIST_ALIGN_VERTICAL);
}

TEST_F(GUILayoutHelperTest, SpreadFollowsThePositionsBeforeTheCall)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 100, 100, 300, 300);
    // Child-list order c, a, d, b; x order a, b, c, d (b and d start at the same x: list order).
    CGUIObject* c = Obj(pkParent, 90, 0, 10, 10);
    CGUIObject* a = Obj(pkParent, 20, 0, 30, 10);
    CGUIObject* d = Obj(pkParent, 40, 0, 5, 10);
    CGUIObject* b = Obj(pkParent, 40, 0, 20, 10);
    // Sorted by old x (a, d, b, c), the first object keeps its x and each next one starts after
    // the previous one's width plus the gap of 3: 20 + 30 + 3 = 53, 53 + 5 + 3 = 61, and 61 + 20 +
    // 3 = 84. y stays unchanged.
    LH::SpreadHorizontally(pkParent, 3);
    EXPECT_FLOAT_EQ(a->GetRelXPos(), 20.0f);
    EXPECT_FLOAT_EQ(d->GetRelXPos(), 53.0f);
    EXPECT_FLOAT_EQ(b->GetRelXPos(), 61.0f);
    EXPECT_FLOAT_EQ(c->GetRelXPos(), 84.0f);
    EXPECT_FLOAT_EQ(c->GetRelYPos(), 0.0f);

    c->SetRelYPos(-10);
    a->SetRelYPos(50);
    d->SetRelYPos(5);
    b->SetRelYPos(6);
    // Sorted by old y, the order is c (-10), d (5), b (6), a (50). With gap 0 and heights of 10,
    // the new positions are -10, 0, 10 and 20.
    LH::SpreadVertically(pkParent, 0);
    EXPECT_FLOAT_EQ(c->GetRelYPos(), -10.0f);
    EXPECT_FLOAT_EQ(d->GetRelYPos(), 0.0f);
    EXPECT_FLOAT_EQ(b->GetRelYPos(), 10.0f);
    EXPECT_FLOAT_EQ(a->GetRelYPos(), 20.0f);

    CGUICompositeObject* pkOne = Comp(&Root(), 0, 0, 10, 10);
    CGUIObject* pkOnly = Obj(pkOne, 5, 5, 1, 1);
    // A single child, or a null parent, leaves everything as it was.
    LH::SpreadHorizontally(pkOne, 100);
    LH::SpreadHorizontally(nullptr, 100);
    ExpectGeometry(pkOnly, 5, 5, 1, 1);
}

TEST_F(GUILayoutHelperTest, SpreadSortsManyObjects)
{
    CGUICompositeObject* pkParent = Comp(&Root(), 0, 0, 3000, 300);
    std::vector<CGUIObject*> apk;
    // x positions in a scrambled order; widths equal to the index.
    const int aiX[] = {70, 10, 90, 30, 50, 0, 80, 20, 60, 40};
    for (int i = 0; i < 10; ++i)
        apk.push_back(Obj(pkParent, static_cast<float>(aiX[i]), 0, static_cast<float>(i + 1), 10));
    // Gap 1: each object starts at the previous x plus the previous width plus 1.
    LH::SpreadHorizontally(pkParent, 1);
    // Sorted by the old x: indices 5, 1, 7, 3, 9, 4, 8, 0, 6, 2.
    const int aiOrder[] = {5, 1, 7, 3, 9, 4, 8, 0, 6, 2};
    float vExpected = 0;
    for (int i : aiOrder)
    {
        EXPECT_FLOAT_EQ(apk[i]->GetRelXPos(), vExpected) << i;
        vExpected += static_cast<float>(i + 1) + 1;
    }
}

TEST_F(GUILayoutHelperTest, FlipAndRotateOnlyComposites)
{
    // A twin tree shows what the composite's own operations do.
    CGUICompositeObject* pkA = Comp(&Root(), 10, 10, 100, 50);
    CGUIObject* a = Obj(pkA, 5, 7, 20, 10);
    CGUICompositeObject* pkB = Comp(&Root(), 10, 10, 100, 50);
    CGUIObject* b = Obj(pkB, 5, 7, 20, 10);

    // FlipObject vertical must match Flip(true) on the twin, and horizontal must match
    // Flip(false).
    LH::FlipObject(pkA, LH::LAYOUT_FLIP_VERTICAL);
    pkB->Flip(true);
    EXPECT_EQ(a->GetRelRect(), b->GetRelRect());
    LH::FlipObject(pkA, LH::LAYOUT_FLIP_HORIZONTAL);
    pkB->Flip(false);
    EXPECT_EQ(a->GetRelRect(), b->GetRelRect());
    // Rotating right must match Rotate(90, true) and rotating left Rotate(270, true); the
    // composite's own rectangle is compared too.
    LH::RotateObject(pkA, LH::LAYOUT_ROTATE_RIGHT);
    pkB->Rotate(90, true);
    EXPECT_EQ(a->GetRelRect(), b->GetRelRect());
    EXPECT_EQ(pkA->GetRelRect(), pkB->GetRelRect());
    LH::RotateObject(pkA, LH::LAYOUT_ROTATE_LEFT);
    pkB->Rotate(270, true);
    EXPECT_EQ(a->GetRelRect(), b->GetRelRect());
    EXPECT_EQ(pkA->GetRelRect(), pkB->GetRelRect());
    const CGUIRect kBefore = a->GetRelRect();
    // The value 5 is no rotation and changes nothing.
    LH::RotateObject(pkA, static_cast<LH::LayoutRotate_t>(5));
    EXPECT_EQ(a->GetRelRect(), kBefore);

    CGUIObject* pkPlain = Obj(&Root(), 1, 2, 30, 40);
    // A plain object that is not a composite is neither flipped nor rotated.
    LH::FlipObject(pkPlain, LH::LAYOUT_FLIP_VERTICAL);
    LH::RotateObject(pkPlain, LH::LAYOUT_ROTATE_RIGHT);
    ExpectGeometry(pkPlain, 1, 2, 30, 40);
    LH::FlipObject(nullptr, LH::LAYOUT_FLIP_VERTICAL);
}
}  // namespace
