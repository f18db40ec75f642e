// CGUILayoutHelper: absolute positions, alignment, distribution, grids, stacks and wrapping lists.
#include "Layouter/GUILayoutHelper.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "GUISaturate.h"
#include "GUITrace.h"

#include <cfloat>
#include <cstdio>
#include <utility>
#include <vector>

namespace
{
// One axis of an object's geometry, so that every horizontal operation serves the vertical one
// as well. The setters are the objects' virtual ones.
struct Axis_t
{
    // The relative position and size getters of the axis; pfnSetPos and pfnSetSize are the
    // matching setters.
    uB_Value (CGUIObject::*pfnPos)() const;
    uB_Value (CGUIObject::*pfnSize)() const;
    void (CGUIObject::*pfnSetPos)(const uB_Value&);
    void (CGUIObject::*pfnSetSize)(const uB_Value&);
    // These point to CGUILayoutHelper's static helpers, which sum relative positions up the parent
    // chain.
    uB_Value (*pfnAbsPos)(const CGUIObject*);
    void (*pfnMoveToAbsPos)(CGUIObject*, const uB_Value&);

    uB_Value Pos(const CGUIObject* pk) const { return (pk->*pfnPos)(); }
    uB_Value Size(const CGUIObject* pk) const { return (pk->*pfnSize)(); }
    void SetPos(CGUIObject* pk, uB_Value v) const { (pk->*pfnSetPos)(v); }
    void SetSize(CGUIObject* pk, uB_Value v) const { (pk->*pfnSetSize)(v); }
    uB_Value AbsPos(const CGUIObject* pk) const { return pfnAbsPos(pk); }
    void MoveToAbsPos(CGUIObject* pk, uB_Value v) const { pfnMoveToAbsPos(pk, v); }
};

// The X axis uses relative X and width; kYAxis below uses relative Y and height.
const Axis_t kXAxis = {&CGUIObject::GetRelXPos,           &CGUIObject::GetWidth,
                       &CGUIObject::SetRelXPos,           &CGUIObject::SetWidth,
                       &CGUILayoutHelper::GetCurrentAbsXPos, &CGUILayoutHelper::MoveToCurrentAbsXPos};
const Axis_t kYAxis = {&CGUIObject::GetRelYPos,           &CGUIObject::GetHeight,
                       &CGUIObject::SetRelYPos,           &CGUIObject::SetHeight,
                       &CGUILayoutHelper::GetCurrentAbsYPos, &CGUILayoutHelper::MoveToCurrentAbsYPos};

typedef uB_TIterator<CGUIObject*> ChildIter_t;

// The value plus 0.5, truncated towards zero: the rounding of scaled geometry.
uB_Value RoundScaled(uB_Value vScaled)
{
    // Halves round up for non-negative values (3.4 gives 3, 3.5 gives 4), but truncation pulls
    // negatives towards zero (-1.7 gives -1, -0.6 gives 0).
    return static_cast<uB_Value>(GUITruncToInt64(static_cast<double>(vScaled + 0.5f)));
}

// Stacks the visible children from the low edge of the axis; returns the extent they need.
uB_Value StackFromLowEdge(const CGUICompositeObject* pkParent, const Axis_t& rkAxis, uB_Value vStart,
                          uB_Value vExtent, uB_Value vGap, uB_Bool bReverse)
{
    // vPos is where the next child starts; vExtent starts from the border amount passed in.
    // Example: start 5, extent 10, gap 4, sizes 20 and 30: the children go to 5 and 29, and the
    // result is 10+20+4+30 = 64.
    uB_Value vPos = vStart;
    uB_Bool bFirst = true;
    const ObjectPtrList& rkChildren = pkParent->GetChildObjectsList();
    // With bReverse the walk starts at GetEnd and steps backwards, so the list's order is stacked
    // the other way round.
    for (ChildIter_t k = bReverse ? rkChildren.GetEnd() : rkChildren.GetBegin(); k.IsValid();
         bReverse ? --k : ++k)
    {
        CGUIObject* pkChild = *k;
        // An invisible child keeps its position and adds neither its size nor a gap.
        if (pkChild->IsInvisible())
            continue;
        const uB_Value vSize = rkAxis.Size(pkChild);
        rkAxis.SetPos(pkChild, vPos);
        vPos += vSize + vGap;
        vExtent += vSize;
        // A gap is counted only between two visible children, never before the first.
        if (!bFirst)
            vExtent += vGap;
        bFirst = false;
    }
    return vExtent;
}

// There are three cases: from the low edge; from the high edge with the composite's size kept; and
// from the high edge with the composite shrunk or grown to fit.
void Reposition(CGUICompositeObject* pkParent, const Axis_t& rkAxis, uB_Bool bFromHighEdge, uB_Value vBorder,
                uB_Value vGap, uB_Value vExtent, uB_Bool bResizeParent)
{
    if (!bFromHighEdge)
    {
        vExtent = StackFromLowEdge(pkParent, rkAxis, vBorder, vExtent, vGap, false);
        if (bResizeParent)
            rkAxis.SetSize(pkParent, vExtent);
        return;
    }
    if (!bResizeParent)
    {
        // The first child stands at the high edge.
        uB_Value vPos = rkAxis.Size(pkParent) - vBorder;
        for (ChildIter_t k = pkParent->GetChildObjectsList().GetBegin(); k.IsValid(); ++k)
        {
            CGUIObject* pkChild = *k;
            if (pkChild->IsInvisible())
                continue;
            vPos -= rkAxis.Size(pkChild);
            rkAxis.SetPos(pkChild, vPos);
            vPos -= vGap;
        }
        return;
    }
    // The same order on screen, built from the low edge; then the composite keeps its high edge.
    vExtent = StackFromLowEdge(pkParent, rkAxis, vBorder, vExtent, vGap, true);
    // The old position plus the old size minus the new extent keeps the far edge: position 50,
    // size 100 and extent 64 give 86, so the edge stays at 150.
    rkAxis.SetPos(pkParent, rkAxis.Pos(pkParent) + rkAxis.Size(pkParent) - vExtent);
    rkAxis.SetSize(pkParent, vExtent);
}

// The wrapping list along rkMain (the axis items follow each other on), wrapping across rkCross.
void ArrangeList(CGUICompositeObject* pkParent, const Axis_t& rkMain, const Axis_t& rkCross, uB_Value vMainStart,
                 uB_Value vMainEnd, uB_Value vLargestCross, uB_Bool bUnify, const CGUIRect& kArea)
{
    // The callers only call this with at least one child. The first child is put at the area's
    // corner whether or not it is visible.
    const ObjectPtrList& rkChildren = pkParent->GetChildObjectsList();
    ChildIter_t kIter = rkChildren.GetBegin();
    CGUIObject* pkFirst = *kIter;
    pkFirst->SetRelXPos(kArea.GetX1());
    pkFirst->SetRelYPos(kArea.GetY1());

    // The first visible child is the reference for the first item that wraps.
    ChildIter_t kFirstVisible = rkChildren.GetBegin();
    while (kFirstVisible.IsValid() && (*kFirstVisible)->IsInvisible())
        ++kFirstVisible;
    // The item of the previous column (row) that stands level with the next item.
    ChildIter_t kRef = kFirstVisible;
    // AdvanceRef steps to the next visible child. Once past the end it stays invalid.
    const auto AdvanceRef = [&kRef]() {
        if (!kRef.IsValid())
            return;
        ++kRef;
        while (kRef.IsValid() && (*kRef)->IsInvisible())
            ++kRef;
    };
    // This is the far cross-axis edge of the reference item, or 0 once the reference has run out.
    const auto RefFarEdge = [&kRef, &rkCross]() {
        return kRef.IsValid() ? rkCross.Pos(*kRef) + rkCross.Size(*kRef) : 0.0f;
    };

    // These hold the last visible item placed: its cross position and the far main-axis edge where
    // the next item would start.
    uB_Value vCross = 0.0f;
    uB_Value vMainEdge = 0.0f;
    uB_Bool bWrapped = false;
    // Each pass places the item after kIter, using the values of the last visible item before it.
    for (; kIter.IsValid(); ++kIter)
    {
        const CGUIObject* pkPlaced = *kIter;
        // Invisible items leave the running values unchanged, so the next visible item follows the
        // last visible one.
        if (!pkPlaced->IsInvisible())
        {
            vCross = rkCross.Pos(pkPlaced);
            vMainEdge = rkMain.Pos(pkPlaced) + rkMain.Size(pkPlaced);
        }
        ChildIter_t kNext = kIter;
        ++kNext;
        if (!kNext.IsValid())
            break;
        CGUIObject* pkItem = *kNext;
        if (pkItem->IsInvisible())
        {
            pkItem->SetRelXPos(kArea.GetX1());
            pkItem->SetRelYPos(kArea.GetY1());
            continue;
        }
        // The item wraps when it would pass vMainEnd. Example: area x 0..100 with items 40 wide:
        // the first goes to 0, the second to 40 (edge 80), and the third (80+40 > 100) goes back
        // to x 0 on a new row.
        if (vMainEdge + rkMain.Size(pkItem) > vMainEnd)
        {
            rkMain.SetPos(pkItem, vMainStart);
            vMainEdge = vMainStart;
            // With unified sizes each new row is one largest item further on. Otherwise the item
            // goes past the far edge of the reference. The reference starts at the first visible
            // item at the first wrap and advances one visible item for each item placed after it.
            rkCross.SetPos(pkItem, bUnify ? vCross + vLargestCross : RefFarEdge());
            if (!bWrapped)
            {
                kRef = kFirstVisible;
                bWrapped = true;
            }
            AdvanceRef();
        }
        else
        {
            rkMain.SetPos(pkItem, vMainEdge);
            // Before any wrap, or with unified sizes, the item shares the cross position of the
            // item before it.
            if (!bWrapped || bUnify)
                rkCross.SetPos(pkItem, vCross);
            else
                rkCross.SetPos(pkItem, RefFarEdge());
            if (bWrapped)
                AdvanceRef();
        }
    }
}

void Spread(const CGUICompositeObject* pkParent, const Axis_t& rkAxis, uB_Value vSpace)
{
    // Fewer than two children leaves nothing to space out.
    if (pkParent == nullptr || pkParent->GetNumberOfChildren() < 2)
        return;
    std::vector<CGUIObject*> apkObjects;
    std::vector<uB_Value> avKeys;
    for (ChildIter_t k = pkParent->GetChildObjectsList().GetBegin(); k.IsValid(); ++k)
    {
        apkObjects.push_back(*k);
        // The keys are absolute positions; keys and objects are swapped together, so they stay
        // paired.
        avKeys.push_back(rkAxis.AbsPos(*k));
    }
    // Shell sort on the positions before the call; strict comparison keeps equal ones in order.
    const size_t n = apkObjects.size();
    // The gaps halve from n/2 down to 1. Each inner pass walks back from i in steps of tGap.
    for (size_t tGap = n / 2; tGap > 0; tGap /= 2)
        for (size_t i = tGap; i < n; ++i)
            for (size_t j = i - tGap;; j -= tGap)
            {
                if (avKeys[j] > avKeys[j + tGap])
                {
                    std::swap(avKeys[j], avKeys[j + tGap]);
                    std::swap(apkObjects[j], apkObjects[j + tGap]);
                }
                // j is unsigned, so the loop stops before j -= tGap could wrap below zero.
                if (j < tGap)
                    break;
            }
    // The lowest object stays put. Each next one starts vSpace after the previous one's end:
    // positions 10 (width 20) and 50 with space 4 move the second to 34.
    uB_Value vPos = rkAxis.AbsPos(apkObjects[0]);
    for (CGUIObject* pkObject : apkObjects)
    {
        rkAxis.MoveToAbsPos(pkObject, vPos);
        // The end is read from the position after the move, so the next object follows where the
        // setter actually left this one.
        vPos = rkAxis.AbsPos(pkObject) + rkAxis.Size(pkObject) + vSpace;
    }
}

// The extremes of one axis among the objects; at equal values the later object wins.
struct Extremes_t
{
    // The start values let the first object with finite geometry set all four fields.
    CGUIObject* pkLow = nullptr;
    CGUIObject* pkHigh = nullptr;
    uB_Value vLow = FLT_MAX;
    uB_Value vHigh = -FLT_MAX;

    void Take(CGUIObject* pk, const Axis_t& rkAxis)
    {
        const uB_Value vPos = rkAxis.AbsPos(pk);
        // With <= and >=, the later of two equal objects replaces the earlier.
        if (vPos <= vLow)
        {
            vLow = vPos;
            pkLow = pk;
        }
        const uB_Value vEnd = vPos + rkAxis.Size(pk);
        if (vEnd >= vHigh)
        {
            vHigh = vEnd;
            pkHigh = pk;
        }
    }
};

// Centres are spaced evenly from the lowest object's centre to the highest one's. Example: low at
// 0 with size 10 (centre 5), high ending at 100 with size 20 (centre 90), and three objects: the
// step is 85/2 = 42.5, giving centres 5, 47.5 and 90.
void Distribute(CGUILayoutHelper::ObjectList& rkObjects, const Axis_t& rkAxis, const Extremes_t& rkExtremes)
{
    uB_Value vCentre = rkExtremes.vLow + 0.5f * rkAxis.Size(rkExtremes.pkLow);
    const uB_Value vStep = (rkExtremes.vHigh - 0.5f * rkAxis.Size(rkExtremes.pkHigh) - vCentre) /
                           static_cast<uB_Value>(rkObjects.GetQuantity() - 1);
    // Centres are handed out in list order, not in order of position.
    for (ChildIter_t k = rkObjects.GetBegin(); k.IsValid(); ++k)
    {
        CGUIObject* pk = *k;
        const uB_Value vSize = rkAxis.Size(pk);
        // The relative position shifts by the gap between the current absolute start and the
        // target start, which is the centre minus half the size.
        rkAxis.SetPos(pk, rkAxis.Pos(pk) - (rkAxis.AbsPos(pk) - (vCentre - 0.5f * vSize)));
        vCentre += vStep;
    }
}
}  // namespace

// Example: an object at 10 inside a parent at 20 inside a root at 5 gives 35; the root's own
// position counts as well.
uB_Value CGUILayoutHelper::GetCurrentAbsXPos(const CGUIObject* pkObject)
{
    uB_Value vX = 0.0f;
    for (const CGUIObject* pk = pkObject; pk != nullptr; pk = pk->GetParent())
        vX += pk->GetRelXPos();
    return vX;
}

uB_Value CGUILayoutHelper::GetCurrentAbsYPos(const CGUIObject* pkObject)
{
    uB_Value vY = 0.0f;
    for (const CGUIObject* pk = pkObject; pk != nullptr; pk = pk->GetParent())
        vY += pk->GetRelYPos();
    return vY;
}

CGUIRect CGUILayoutHelper::GetCurrentAbsRect(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return CGUIRect();
    return CGUIRect(CGUIPoint(GetCurrentAbsXPos(pkObject), GetCurrentAbsYPos(pkObject)), pkObject->GetWidth(),
                    pkObject->GetHeight());
}

// The object moves by the difference between target and current absolute X: relative 10, absolute
// 35 and target 50 give relative 25.
void CGUILayoutHelper::MoveToCurrentAbsXPos(CGUIObject* pkObject, const uB_Value& vAbsXPos)
{
    if (pkObject != nullptr)
        pkObject->SetRelXPos(pkObject->GetRelXPos() - GetCurrentAbsXPos(pkObject) + vAbsXPos);
}

void CGUILayoutHelper::MoveToCurrentAbsYPos(CGUIObject* pkObject, const uB_Value& vAbsYPos)
{
    if (pkObject != nullptr)
        pkObject->SetRelYPos(pkObject->GetRelYPos() - GetCurrentAbsYPos(pkObject) + vAbsYPos);
}

// Only the axis the alignment names changes. Both Move calls still run, and the other axis is
// moved to where it already was. The two distribute values are handled as centring on the
// reference.
void CGUILayoutHelper::AlignObject(CGUIObject* pkAlignedObj, LayoutAlignment_t eAlignment, const CGUIObject* pkRefObj)
{
    if (pkAlignedObj == nullptr || pkRefObj == nullptr)
        return;
    uB_Value vX = GetCurrentAbsXPos(pkAlignedObj);
    uB_Value vY = GetCurrentAbsYPos(pkAlignedObj);
    const uB_Value vRefX = GetCurrentAbsXPos(pkRefObj);
    const uB_Value vRefY = GetCurrentAbsYPos(pkRefObj);
    const uB_Value vRefW = pkRefObj->GetWidth();
    const uB_Value vRefH = pkRefObj->GetHeight();
    switch (eAlignment)
    {
        case LAYOUT_ALIGN_LEFT:
            vX = vRefX;
            break;
        case LAYOUT_ALIGN_RIGHT:
            // The reference's right edge minus the object's own width lines up both right edges.
            vX = vRefX + vRefW - pkAlignedObj->GetWidth();
            break;
        case LAYOUT_ALIGN_TOP:
            vY = vRefY;
            break;
        case LAYOUT_ALIGN_BOTTOM:
            vY = vRefY + vRefH - pkAlignedObj->GetHeight();
            break;
        case LAYOUT_ALIGN_HORIZONTAL_CENTERED:
        case LAYOUT_DISTRIBUTE_HORIZONTALLY:
            vX = (vRefW - pkAlignedObj->GetWidth()) * 0.5f + vRefX;
            break;
        case LAYOUT_ALIGN_VERTICAL_CENTERED:
        case LAYOUT_DISTRIBUTE_VERTICALLY:
            vY = (vRefH - pkAlignedObj->GetHeight()) * 0.5f + vRefY;
            break;
        default:
            break;
    }
    MoveToCurrentAbsXPos(pkAlignedObj, vX);
    MoveToCurrentAbsYPos(pkAlignedObj, vY);
}

void CGUILayoutHelper::AlignObject(CGUIObject* pkAlignedObj, LayoutAlignment_t eAlignment)
{
    if (pkAlignedObj == nullptr || pkAlignedObj->GetParent() == nullptr)
        return;
    // Values greater than LAYOUT_ALIGN_VERTICAL_CENTERED are refused before the reference call.
    if (static_cast<uB_UInt>(eAlignment) > LAYOUT_ALIGN_VERTICAL_CENTERED)
        return;
    AlignObject(pkAlignedObj, eAlignment, pkAlignedObj->GetParent());
}

void CGUILayoutHelper::AlignObjects(ObjectList& pkAlignedObjs, LayoutAlignment_t eAlignment,
                                    const CGUIObject* pkRefObj)
{
    // Null entries in the list are skipped by the single-object overload.
    if (pkRefObj == nullptr)
        return;
    for (ChildIter_t k = pkAlignedObjs.GetBegin(); k.IsValid(); ++k)
        AlignObject(*k, eAlignment, pkRefObj);
}

void CGUILayoutHelper::ResizeObject(CGUIObject* pkObj, const CGUIObject* pkRefObj)
{
    if (pkObj == nullptr || pkRefObj == nullptr)
        return;
    // Only the size is copied; the position is left unchanged.
    pkObj->SetWidth(pkRefObj->GetWidth());
    pkObj->SetHeight(pkRefObj->GetHeight());
}

void CGUILayoutHelper::ResizeObjects(ObjectList& pkObjs, const CGUIObject* pkRefObj)
{
    if (pkRefObj == nullptr)
        return;
    for (ChildIter_t k = pkObjs.GetBegin(); k.IsValid(); ++k)
        ResizeObject(*k, pkRefObj);
}

void CGUILayoutHelper::AdaptWidth(CGUIObject* pkObj, const CGUIObject* pkRefObj)
{
    if (pkObj != nullptr && pkRefObj != nullptr)
        pkObj->SetWidth(pkRefObj->GetWidth());
}

void CGUILayoutHelper::AdaptWidth(ObjectList& pkObjs, const CGUIObject* pkRefObj)
{
    if (pkRefObj == nullptr)
        return;
    for (ChildIter_t k = pkObjs.GetBegin(); k.IsValid(); ++k)
        AdaptWidth(*k, pkRefObj);
}

void CGUILayoutHelper::AdaptHeight(CGUIObject* pkObj, CGUIObject* pkRefObj)
{
    if (pkObj != nullptr && pkRefObj != nullptr)
        pkObj->SetHeight(pkRefObj->GetHeight());
}

void CGUILayoutHelper::AdaptHeight(ObjectList& pkObjs, CGUIObject* pkRefObj)
{
    if (pkRefObj == nullptr)
        return;
    for (ChildIter_t k = pkObjs.GetBegin(); k.IsValid(); ++k)
        AdaptHeight(*k, pkRefObj);
}

// The parent is fitted to the bounding box of children with positive width and height, and every
// child keeps its place on screen. Example: children at (10,20) 30x40 and (50,5) 10x10 give left
// 10, top 5, right 60, bottom 60. The parent moves by (10,5) and becomes 50x55. If no child
// counts, the parent keeps its position and becomes 0x0.
void CGUILayoutHelper::UseBoundingRectangleOfChildren(CGUICompositeObject* pkParent)
{
    if (pkParent == nullptr)
        return;
    uB_Bool bAny = false;
    uB_Value vLeft = 0.0f, vTop = 0.0f, vRight = 0.0f, vBottom = 0.0f;
    for (ChildIter_t k = pkParent->GetChildObjectsList().GetBegin(); k.IsValid(); ++k)
    {
        const CGUIObject* pk = *k;
        // Also false for NaN: a child without a real area takes no part.
        if (!(pk->GetWidth() > 0.0f && pk->GetHeight() > 0.0f))
            continue;
        const uB_Value vX1 = pk->GetRelXPos(), vY1 = pk->GetRelYPos();
        const uB_Value vX2 = vX1 + pk->GetWidth(), vY2 = vY1 + pk->GetHeight();
        if (!bAny)
        {
            vLeft = vX1;
            vTop = vY1;
            vRight = vX2;
            vBottom = vY2;
            bAny = true;
            continue;
        }
        vLeft = vX1 < vLeft ? vX1 : vLeft;
        vTop = vY1 < vTop ? vY1 : vTop;
        vRight = vX2 > vRight ? vX2 : vRight;
        vBottom = vY2 > vBottom ? vY2 : vBottom;
    }
    pkParent->SetRelXPos(pkParent->GetRelXPos() + vLeft);
    pkParent->SetRelYPos(pkParent->GetRelYPos() + vTop);
    pkParent->SetWidth(vRight - vLeft);
    pkParent->SetHeight(vBottom - vTop);
    // Every child shifts back by the same amount, including those skipped above. The sizes read
    // before the move are set again afterwards.
    for (ChildIter_t k = pkParent->GetChildObjectsList().GetBegin(); k.IsValid(); ++k)
    {
        CGUIObject* pk = *k;
        const uB_Value vW = pk->GetWidth(), vH = pk->GetHeight();
        pk->SetRelXPos(pk->GetRelXPos() - vLeft);
        pk->SetRelYPos(pk->GetRelYPos() - vTop);
        pk->SetWidth(vW);
        pk->SetHeight(vH);
    }
}

void CGUILayoutHelper::FlipObject(CGUIObject* pkFlipObj, const LayoutFlip_t& eFlip)
{
    if (pkFlipObj == nullptr || !pkFlipObj->IsCompositeObject())
        return;
    // The vertical flag is passed only for LAYOUT_FLIP_VERTICAL; every other value gives false.
    static_cast<CGUICompositeObject*>(pkFlipObj)->Flip(eFlip == LAYOUT_FLIP_VERTICAL);
}

void CGUILayoutHelper::RotateObject(CGUIObject* pkRotateObj, const LayoutRotate_t& eRotate)
{
    if (pkRotateObj == nullptr || !pkRotateObj->IsCompositeObject())
        return;
    // Right rotates 90 degrees and left 270; any other value passes 0.
    uB_UInt uiDegrees = 0;
    if (eRotate == LAYOUT_ROTATE_RIGHT)
        uiDegrees = 90;
    else if (eRotate == LAYOUT_ROTATE_LEFT)
        uiDegrees = 270;
    static_cast<CGUICompositeObject*>(pkRotateObj)->Rotate(uiDegrees, true);
}

void CGUILayoutHelper::ResizeChildren(CGUICompositeObject* pkParent, const uB_Value& vWidthScale,
                                      const uB_Value& vHeightScale)
{
    if (pkParent == nullptr)
        return;
    for (uB_UInt i = 0; i < pkParent->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = pkParent->GetChild(i);
        // Example at scale 1.5: x 7 gives 10.5 + 0.5 = 11, and width 5 gives 7.5 + 0.5 = 8.
        const uB_Value vX = RoundScaled(vWidthScale * pkChild->GetRelXPos());
        const uB_Value vY = RoundScaled(vHeightScale * pkChild->GetRelYPos());
        const uB_Value vW = RoundScaled(vWidthScale * pkChild->GetWidth());
        const uB_Value vH = RoundScaled(vHeightScale * pkChild->GetHeight());
        // A child with its own layouter is skipped along with its whole subtree; the values
        // computed for it are dropped.
        if (pkChild->GetLayouter() != nullptr)
            continue;
        if (pkChild->IsCompositeObject())
            ResizeChildren(static_cast<CGUICompositeObject*>(pkChild), vWidthScale, vHeightScale);
        pkChild->SetRelXPos(vX);
        pkChild->SetRelYPos(vY);
        pkChild->SetWidth(vW);
        pkChild->SetHeight(vH);
    }
}

void CGUILayoutHelper::AlignChildren(const CGUICompositeObject* pkParent, LayoutAlignment_t eAlignment,
                                     const uB_Value& vRelDistance)
{
    if (pkParent == nullptr || static_cast<uB_UInt>(eAlignment) > LAYOUT_ALIGN_VERTICAL_CENTERED)
        return;
    const uB_Value vW = pkParent->GetWidth();
    const uB_Value vH = pkParent->GetHeight();
    for (ChildIter_t k = pkParent->GetChildObjectsList().GetBegin(); k.IsValid(); ++k)
    {
        CGUIObject* pk = *k;
        switch (eAlignment)
        {
            case LAYOUT_ALIGN_LEFT:
                pk->SetRelXPos(vRelDistance);
                break;
            case LAYOUT_ALIGN_RIGHT:
                // Right alignment measures vRelDistance from the right edge: width 200, distance
                // 10 and child 50 give 140.
                pk->SetRelXPos(vW - vRelDistance - pk->GetWidth());
                break;
            case LAYOUT_ALIGN_TOP:
                pk->SetRelYPos(vRelDistance);
                break;
            case LAYOUT_ALIGN_BOTTOM:
                pk->SetRelYPos(vH - vRelDistance - pk->GetHeight());
                break;
            case LAYOUT_ALIGN_HORIZONTAL_CENTERED:
                pk->SetRelXPos((vW - pk->GetWidth()) * 0.5f);
                break;
            case LAYOUT_ALIGN_VERTICAL_CENTERED:
                pk->SetRelYPos((vH - pk->GetHeight()) * 0.5f);
                break;
            default:
                break;
        }
    }
}

void CGUILayoutHelper::DistributeObjects(ObjectList& pkObjs, uB_Bool bHorizontal, uB_Bool bVertical)
{
    // Fewer than three objects means two extremes and nothing between them; three or more also
    // keeps the step's divisor at least 2.
    if (pkObjs.GetQuantity() < 3)
        return;
    Extremes_t kX, kY;
    for (ChildIter_t k = pkObjs.GetBegin(); k.IsValid(); ++k)
    {
        kX.Take(*k, kXAxis);
        kY.Take(*k, kYAxis);
    }
    // One object spanning all others leaves nothing to distribute, on either axis.
    if ((bHorizontal && kX.pkLow == kX.pkHigh) || (bVertical && kY.pkLow == kY.pkHigh))
        return;
    if (bHorizontal)
        Distribute(pkObjs, kXAxis, kX);
    if (bVertical)
        Distribute(pkObjs, kYAxis, kY);
}

void CGUILayoutHelper::AlignToGrid(const CGUICompositeObject* pkParentObj, uB_UInt uiRow, uB_UInt uiColumn,
                                   uB_Bool bMakeSameSize)
{
    if (pkParentObj == nullptr || pkParentObj->GetNumberOfChildren() == 0)
        return;
    // A count of zero is treated as 1.
    const uB_UInt uiRows = uiRow == 0 ? 1 : uiRow;
    const uB_UInt uiColumns = uiColumn == 0 ? 1 : uiColumn;
    // Both counts may come from a stream: their product is taken in 64 bits, where it cannot wrap.
    const unsigned long long ullCells = static_cast<unsigned long long>(uiRows) * uiColumns;
    const unsigned long long ullChildren = pkParentObj->GetNumberOfChildren();
    // Extra children are only warned about; they are placed further down.
    if (ullChildren > ullCells)
    {
        char acLine[200];
        std::snprintf(acLine, sizeof(acLine),
                      "CGUILayoutHelper::AlignChildrenToGrid: The number %llu of child objects in this object is "
                      "greater than the number %llu of the grids.\n",
                      ullChildren, ullCells);
        GUI_LOG_WARNING(uB_String(acLine));
    }
    const uB_Value vCellWidth = pkParentObj->GetWidth() / static_cast<uB_Value>(uiColumns);
    const uB_Value vCellHeight = pkParentObj->GetHeight() / static_cast<uB_Value>(uiRows);
    unsigned long long ullIndex = 0;
    uB_UInt uiColumnNo = 0;
    uB_Value vCellX = 0.0f, vCellY = 0.0f;
    // Cells fill row by row, left to right. Example: 2 rows and 3 columns in 300x100 give 100x50
    // cells, and the fourth child is centred in the cell at (0,50).
    for (ChildIter_t k = pkParentObj->GetChildObjectsList().GetBegin(); k.IsValid(); ++k, ++ullIndex)
    {
        CGUIObject* pk = *k;
        if (bMakeSameSize)
        {
            pk->SetWidth(vCellWidth);
            pk->SetHeight(vCellHeight);
        }
        // Children beyond the last cell go to 0,0, still resized when bMakeSameSize is set.
        if (ullIndex < ullCells)
        {
            pk->SetRelXPos((vCellWidth - pk->GetWidth()) * 0.5f + vCellX);
            pk->SetRelYPos((vCellHeight - pk->GetHeight()) * 0.5f + vCellY);
        }
        else
        {
            pk->SetRelXPos(0.0f);
            pk->SetRelYPos(0.0f);
        }
        // vCellY keeps growing past the last row, but only children beyond the cells reach those
        // rows, and they go to the origin.
        if (++uiColumnNo < uiColumns)
        {
            vCellX += vCellWidth;
        }
        else
        {
            uiColumnNo = 0;
            vCellX = 0.0f;
            vCellY += vCellHeight;
        }
    }
}

void CGUILayoutHelper::RepositionChildren(CGUICompositeObject* pkParent, const uB_Value& vBorder,
                                          const uB_Value& vGap, const RepositionAlignment_t& eBasePoint,
                                          const uB_Bool& bResizeParent, const uB_Bool& bDoubleBorder)
{
    if (pkParent == nullptr || pkParent->GetNumberOfChildren() == 0)
        return;
    // The starting extent holds one border, or two when both ends are counted. So a parent resized
    // from the low edge becomes borders plus sizes plus gaps.
    const uB_Value vExtent = bDoubleBorder ? 2.0f * vBorder : vBorder;
    // The old area is invalidated before the move; it is invalidated again afterwards only when
    // the parent's own geometry may have changed.
    pkParent->InvalidateArea();
    switch (eBasePoint)
    {
        case REPOSITION_ALIGN_LEFT:
            Reposition(pkParent, kXAxis, false, vBorder, vGap, vExtent, bResizeParent);
            break;
        case REPOSITION_ALIGN_TOP:
            Reposition(pkParent, kYAxis, false, vBorder, vGap, vExtent, bResizeParent);
            break;
        case REPOSITION_ALIGN_RIGHT:
            Reposition(pkParent, kXAxis, true, vBorder, vGap, vExtent, bResizeParent);
            break;
        case REPOSITION_ALIGN_BOTTOM:
            Reposition(pkParent, kYAxis, true, vBorder, vGap, vExtent, bResizeParent);
            break;
        default:
            break;
    }
    if (bResizeParent)
        pkParent->InvalidateArea();
}

void CGUILayoutHelper::AdjustListArrangement(CGUICompositeObject* pkParent, const CGUIRect& kAvailableArea,
                                             const uB_Bool& bUnifyItemSize, const ListAlignment_t& eBasePoint)
{
    if (pkParent == nullptr || pkParent->GetNumberOfChildren() == 0)
        return;
    // The first visible child sets both maxima, so a negative size can still be the largest.
    uB_Bool bAnyVisible = false;
    uB_Value vLargestW = 0.0f, vLargestH = 0.0f;
    for (ChildIter_t k = pkParent->GetChildObjectsList().GetBegin(); k.IsValid(); ++k)
    {
        const CGUIObject* pk = *k;
        if (pk->IsInvisible())
            continue;
        if (!bAnyVisible || pk->GetWidth() > vLargestW)
            vLargestW = pk->GetWidth();
        if (!bAnyVisible || pk->GetHeight() > vLargestH)
            vLargestH = pk->GetHeight();
        bAnyVisible = true;
    }
    if (!bAnyVisible)
        return;
    // With unified sizes every visible child takes the largest width and height, so rows or
    // columns step evenly.
    if (bUnifyItemSize)
        for (ChildIter_t k = pkParent->GetChildObjectsList().GetBegin(); k.IsValid(); ++k)
            if (!(*k)->IsInvisible())
            {
                (*k)->SetWidth(vLargestW);
                (*k)->SetHeight(vLargestH);
            }
    // A vertical list runs down Y and wraps across X by the largest width; a horizontal list runs
    // along X and steps rows by the largest height. Any other base point does nothing beyond the
    // resizing above.
    if (eBasePoint == LIST_ALIGN_VERTICAL)
        ArrangeList(pkParent, kYAxis, kXAxis, kAvailableArea.GetY1(), kAvailableArea.GetY2(), vLargestW,
                    bUnifyItemSize, kAvailableArea);
    else if (eBasePoint == LIST_ALIGN_HORIZONTAL)
        ArrangeList(pkParent, kXAxis, kYAxis, kAvailableArea.GetX1(), kAvailableArea.GetX2(), vLargestH,
                    bUnifyItemSize, kAvailableArea);
}

void CGUILayoutHelper::SpreadHorizontally(const CGUICompositeObject* pkParent, const uB_Value& vSpace)
{
    Spread(pkParent, kXAxis, vSpace);
}

void CGUILayoutHelper::SpreadVertically(const CGUICompositeObject* pkParent, const uB_Value& vSpace)
{
    Spread(pkParent, kYAxis, vSpace);
}
