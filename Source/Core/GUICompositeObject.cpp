// CGUICompositeObject: child lists, drawing order, subtree flags, mirroring and rotation, focus steps and streaming of children.
#include "GUICompositeObject.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingControlException.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "uB_TSafeIterator.h"

#include <cmath>

// Comment tags written around the child block; ReadFromStream expects them in the same places.
const uB_Char* const CGUICompositeObject::XMLTAG_CHILDREN = "Children";
const uB_Char* const CGUICompositeObject::XMLTAG_ENDCHILDREN = "/Children";

namespace
{
// Tag of the child count that sits between the two child-block tags.
const uB_Char* const cpcChildCountTag = "ChildCount";
}

// Every constructor except the copy constructor runs the base constructor first and then
// InitComposite, so each new composite starts as not focussable and without cyclic focus.
CGUICompositeObject::CGUICompositeObject() : CGUIObject()
{
    InitComposite();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID)
{
    InitComposite();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                         const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    InitComposite();
}

// Starts empty and then copies through operator=, which copies no children, so the copy never has
// any children. InitComposite is not run, so the XML tag and focus flags come from the source
// through the base assignment.
CGUICompositeObject::CGUICompositeObject(const CGUICompositeObject& kSource) : CGUIObject(), m_bCyclicFocus(false)
{
    *this = kSource;
}

// Copies the base state and the cyclic-focus flag only. The target's own children are deleted and
// none of the source's are copied, so the target ends up childless.
CGUICompositeObject& CGUICompositeObject::operator=(const CGUICompositeObject& kSource)
{
    if (&kSource == this)
        return *this;
    // Deletes the current children rather than only detaching them, since the composite owns them.
    RemoveAllChildren();
    CGUIObject::operator=(kSource);
    m_bCyclicFocus = kSource.m_bCyclicFocus;
    return *this;
}

void CGUICompositeObject::InitComposite()
{
    m_bCyclicFocus = false;
    // A composite is not focussable unless told so; it has no children yet to pass this on to.
    SetFocussable(false, false);
    SetXMLTag(uB_String("GUICompositeObject"));
}

CGUICompositeObject::~CGUICompositeObject()
{
    // The composite owns its children: destroying it deletes the whole subtree.
    RemoveAllChildren();
}

uB_Bool CGUICompositeObject::IsCompositeObject() const
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// Children

uB_Bool CGUICompositeObject::AddObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr || pkObject == this)
    {
        GUI_LOG_WARNING(uB_String("CGUICompositeObject::AddObject: Trying to add NULL-pointer, or the object into "
                                  "itself. Ignored.\n"));
        return false;
    }
    // A child that is already in the list, or the composite's own parent, is rejected. The layout
    // is still refreshed, and the caller gets false.
    if (m_kChildObjectsList.Contains(pkObject) || pkObject == m_pkParentObject)
    {
        RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        return false;
    }
    // Appended to both lists, so a new child is drawn last, on top of its siblings, and is found
    // first by FindObject.
    m_kChildObjectsList.AddAtEnd(pkObject);
    m_kDrawOrderList.AddAtEnd(pkObject);
    pkObject->SetParentInternal(this);
    pkObject->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    // The child lays itself out first, then the composite's own layouter and every child's
    // layouter run again for all edges.
    RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    return true;
}

// Does nothing for an object that is not a direct child. The object is not deleted; after this the
// caller is responsible for it. No layout refresh is made.
void CGUICompositeObject::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr || !m_kChildObjectsList.Remove(pkObject))
        return;
    m_kDrawOrderList.Remove(pkObject);
    pkObject->SetParentInternal(nullptr);
}

// The index may equal the current count, which appends. Goes through AddObject, so the same
// refusals apply. An object that is already a child is moved: with children [A,B,C],
// InsertChildAt(1, C) gives [A,C,B]. With InsertChildAt(3, A) the check passes, the list without A
// is [B,C], and A is appended, giving [B,C,A].
uB_Bool CGUICompositeObject::InsertChildAt(uB_UInt cuiIndex, CGUIObject* pkChild)
{
    if (pkChild == nullptr || cuiIndex > m_kChildObjectsList.GetQuantity())
        return false;
    AddObject(pkChild);
    // AddObject also returns false for an existing child, so success is judged by the parent link
    // rather than by its result.
    if (pkChild->GetParent() != this)
        return false;
    // The index counts the list without the child itself.
    m_kChildObjectsList.Remove(pkChild);
    m_kDrawOrderList.Remove(pkChild);
    if (cuiIndex < m_kChildObjectsList.GetQuantity())
    {
        uB_TIterator<CGUIObject*> kChildAt = m_kChildObjectsList.GetAt(cuiIndex);
        m_kChildObjectsList.AddBefore(pkChild, kChildAt);
    }
    else
    {
        m_kChildObjectsList.AddAtEnd(pkChild);
    }
    // The same index is used in the draw order list, so the child's drawing position follows the
    // index, not its old drawing position.
    if (cuiIndex < m_kDrawOrderList.GetQuantity())
    {
        uB_TIterator<CGUIObject*> kDrawAt = m_kDrawOrderList.GetAt(cuiIndex);
        m_kDrawOrderList.AddBefore(pkChild, kDrawAt);
    }
    else
    {
        m_kDrawOrderList.AddAtEnd(pkChild);
    }
    return true;
}

void CGUICompositeObject::RemoveAllChildren()
{
    // Each child's destructor takes it out of both lists; the safe iterator steps over the gap.
    uB_TSafeIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
        {
            CGUIObject* pkChild = *kIter;
            delete pkChild;
        }
        ++kIter;
    }
    // Both lists are emptied afterwards in any case, so the composite is childless even if a
    // destructor left its entry behind.
    m_kChildObjectsList.RemoveAll();
    m_kDrawOrderList.RemoveAll();
}

// Out-of-range indices give null instead of an invalid iterator.
CGUIObject* CGUICompositeObject::GetChild(uB_UInt uiIndex) const
{
    if (uiIndex >= m_kChildObjectsList.GetQuantity())
        return nullptr;
    uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetAt(uiIndex);
    return kIter.IsValid() ? *kIter : nullptr;
}

// Counts only direct children in child order, not in draw order; an object that is not a direct
// child gives -1.
uB_Int CGUICompositeObject::GetIndexOfChild(const CGUIObject* pkChild) const
{
    uB_Int iIndex = 0;
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter, ++iIndex)
    {
        if (*kIter == pkChild)
            return iIndex;
    }
    return -1;
}

// An object counts as its own ancestor. Nested composites are searched depth first through the
// whole subtree.
uB_Bool CGUICompositeObject::IsAncestorOf(const CGUIObject* pkObject) const
{
    if (pkObject == this)
        return true;
    if (pkObject == nullptr)
        return false;
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUIObject* pkChild = *kIter;
        if (pkChild == pkObject)
            return true;
        if (pkChild->IsCompositeObject() && static_cast<const CGUICompositeObject*>(pkChild)->IsAncestorOf(pkObject))
            return true;
    }
    return false;
}

// NO_HANDLE is never found. The composite checks itself first, then each child in child order,
// depth first. With bOnlyVisible set, an invisible child hides its whole subtree.
CGUIObject* CGUICompositeObject::GetObjectByID(const ObjectHandle_t& eID, const uB_Bool& bOnlyVisible)
{
    if (eID == NO_HANDLE)
        return nullptr;
    if (m_eID == eID && (!bOnlyVisible || !m_bIsInvisible))
        return this;
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (bOnlyVisible && pkChild->IsInvisible())
            continue;
        CGUIObject* pkFound = pkChild->IsCompositeObject()
                                  ? static_cast<CGUICompositeObject*>(pkChild)->GetObjectByID(eID, bOnlyVisible)
                                  : pkChild->CGUIObject::GetObjectByID(eID, bOnlyVisible);
        if (pkFound != nullptr)
            return pkFound;
    }
    return nullptr;
}

CGUIObject* CGUICompositeObject::GetAndCheckObjectByID(ObjectHandle_t eObjID, const uB_String& kObjectName)
{
    // Searches invisible objects too, and turns a miss into a logged error and a CGUIException, so
    // the caller never receives null.
    CGUIObject* pkObject = GetObjectByID(eObjID, false);
    if (pkObject == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUICompositeObject::GetAndCheckObjectByID: The pointer of the object with ID ") +
                      uB_String(static_cast<uB_Int>(eObjID)) + " (" + kObjectName + ") is NULL.\n");
        throw CGUIException();
    }
    return pkObject;
}

void CGUICompositeObject::InvalidateChildren()
{
    // Only direct children are invalidated here; the composite's own area is left as it is.
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
        (*kIter)->InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Drawing order

uB_Bool CGUICompositeObject::MoveInDrawOrder(CGUIObject* pkObject, uB_Bool bToBack)
{
    if (pkObject == nullptr || m_kDrawOrderList.IsEmpty())
        return false;
    // The end of the draw order list is drawn last, so it is on top: bToBack true moves the child
    // to the end, which is why BringToFront passes true. Returns false when the child is already
    // at that edge or is not in the list.
    uB_TIterator<CGUIObject*> kEdge = bToBack ? m_kDrawOrderList.GetEnd() : m_kDrawOrderList.GetBegin();
    if (*kEdge == pkObject || !m_kDrawOrderList.Remove(pkObject))
        return false;
    if (bToBack)
        m_kDrawOrderList.AddAtEnd(pkObject);
    else
        m_kDrawOrderList.Add(pkObject);
    // Only the moved child's area is invalidated, since only its overlap with its siblings
    // changes.
    pkObject->InvalidateArea();
    return true;
}

uB_Bool CGUICompositeObject::BringToFront(CGUIObject* pkObject)
{
    return MoveInDrawOrder(pkObject, true);
}

void CGUICompositeObject::DrawOnTop(CGUIObject* pkObject)
{
    // Without children there is nothing to move; callers do not rely on any report.
    MoveInDrawOrder(pkObject, true);
}

uB_Bool CGUICompositeObject::SendToBack(CGUIObject* pkObject)
{
    return MoveInDrawOrder(pkObject, false);
}

// Swaps the child with the next entry in draw order, one step towards the top; the topmost child
// cannot go higher and gives false.
uB_Bool CGUICompositeObject::RaiseOneLevel(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return false;
    uB_TIterator<CGUIObject*> kAt = m_kDrawOrderList.GetFind(pkObject);
    if (!kAt.IsValid())
        return false;
    uB_TIterator<CGUIObject*> kAbove = kAt;
    ++kAbove;
    if (!kAbove.IsValid())
        return false;
    return m_kDrawOrderList.Swap(kAt, kAbove);
}

// Swaps the child with the previous entry in draw order; the bottom child gives false.
uB_Bool CGUICompositeObject::LowerOneLevel(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return false;
    uB_TIterator<CGUIObject*> kAt = m_kDrawOrderList.GetFind(pkObject);
    if (!kAt.IsValid())
        return false;
    uB_TIterator<CGUIObject*> kBelow = kAt;
    --kBelow;
    if (!kBelow.IsValid())
        return false;
    return m_kDrawOrderList.Swap(kAt, kBelow);
}

// Both objects must be direct children, or pDrawOnTopOf may be the composite itself, which puts
// pkObject first in draw order, directly above the composite's own drawing. Otherwise pkObject is
// put directly after pDrawOnTopOf. Nothing is invalidated here.
void CGUICompositeObject::DrawOnTopOf(CGUIObject* pkObject, CGUIObject* pDrawOnTopOf)
{
    if (pkObject == nullptr || pkObject == pDrawOnTopOf || !m_kChildObjectsList.Contains(pkObject))
        return;
    if (pDrawOnTopOf != this && (pDrawOnTopOf == nullptr || !m_kChildObjectsList.Contains(pDrawOnTopOf)))
        return;
    m_kDrawOrderList.Remove(pkObject);
    if (pDrawOnTopOf == this)
    {
        m_kDrawOrderList.Add(pkObject);
        return;
    }
    uB_TIterator<CGUIObject*> kBelow = m_kDrawOrderList.GetFind(pDrawOnTopOf);
    m_kDrawOrderList.AddAfter(pkObject, kBelow);
}

// ---------------------------------------------------------------------------------------------
// State flags

void CGUICompositeObject::SetGrayedOut(const uB_Bool& bGrayOut)
{
    // These one-argument forms change only this object; the two-argument forms further down also
    // walk the subtree.
    CGUIObject::SetGrayedOut(bGrayOut);
}

void CGUICompositeObject::SetInvisible(const uB_Bool& bInvisible)
{
    CGUIObject::SetInvisible(bInvisible);
}

void CGUICompositeObject::SetDisabled(const uB_Bool& bDisabled)
{
    CGUIObject::SetDisabled(bDisabled);
}

void CGUICompositeObject::SetFocussable(const uB_Bool& bFocussable)
{
    CGUIObject::SetFocussable(bFocussable);
}

// Sets one state on every child: a composite child with its subtree, through pfnSetSubtree,
// any other child through pfnSet. Losing the state may make a child lose the focus, whose
// callbacks may change the tree: the walk uses a safe iterator.
void CGUICompositeObject::SetChildrenState(void (CGUIObject::*pfnSet)(const uB_Bool&),
                                           void (CGUICompositeObject::*pfnSetSubtree)(const uB_Bool&, const uB_Bool&),
                                           const uB_Bool& bChildren)
{
    uB_TSafeIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBeginSafe();
    for (; kIter.IsValid() || kIter.IsNextValid(); ++kIter)
    {
        if (!kIter.IsValid())
            continue;
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
            (static_cast<CGUICompositeObject*>(pkChild)->*pfnSetSubtree)(bChildren, bChildren);
        else
            (pkChild->*pfnSet)(bChildren);
    }
}

// Children are set before the composite itself. Example: SetDisabled(false, true) disables every
// descendant and leaves the composite enabled.
void CGUICompositeObject::SetDisabled(const uB_Bool& bDisabled, const uB_Bool& bChildrenDisabled)
{
    SetChildrenState(&CGUIObject::SetDisabled, &CGUICompositeObject::SetDisabled, bChildrenDisabled);
    CGUIObject::SetDisabled(bDisabled);
}

void CGUICompositeObject::SetInvisible(const uB_Bool& bInvisible, const uB_Bool& bChildrenInvisible)
{
    SetChildrenState(&CGUIObject::SetInvisible, &CGUICompositeObject::SetInvisible, bChildrenInvisible);
    CGUIObject::SetInvisible(bInvisible);
}

void CGUICompositeObject::SetGrayedOut(const uB_Bool& bGrayedOut, const uB_Bool& bChildrenGrayedOut)
{
    SetChildrenState(&CGUIObject::SetGrayedOut, &CGUICompositeObject::SetGrayedOut, bChildrenGrayedOut);
    CGUIObject::SetGrayedOut(bGrayedOut);
}

void CGUICompositeObject::SetFocussable(const uB_Bool& bFocussable, const uB_Bool& bChildrenFocussable)
{
    SetChildrenState(&CGUIObject::SetFocussable, &CGUICompositeObject::SetFocussable, bChildrenFocussable);
    CGUIObject::SetFocussable(bFocussable);
}

// Sets only this composite's flag; its children keep theirs.
void CGUICompositeObject::SetClickThrough(const uB_Bool& bClickThrough)
{
    m_bClickThrough = bClickThrough;
}

// Children are set before the composite itself. Nested composites pass bChildrenClickThrough on to
// their own subtree, and plain children are set through the base setter directly.
void CGUICompositeObject::SetClickThrough(const uB_Bool& bClickThrough, const uB_Bool& bChildrenClickThrough)
{
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
            static_cast<CGUICompositeObject*>(pkChild)->SetClickThrough(bChildrenClickThrough, bChildrenClickThrough);
        else
            pkChild->CGUIObject::SetClickThrough(bChildrenClickThrough);
    }
    m_bClickThrough = bClickThrough;
}

// ---------------------------------------------------------------------------------------------
// Geometry and layout

namespace
{
// A NaN over a NaN is no change: the layout that computed it would only compute it again, and
// again, without end.
bool SameSize(uB_Value vNew, uB_Value vOld) { return vNew == vOld || (std::isnan(vNew) && std::isnan(vOld)); }
}  // namespace

// An unchanged width, including NaN replacing NaN, returns before the base setter and the layout
// run; any real change refreshes the layout for the width only.
void CGUICompositeObject::SetWidth(const uB_Value& vX)
{
    if (SameSize(vX, m_vWidth))
        return;
    CGUIObject::SetWidth(vX);
    RefreshLayout(CGUILayouter::CHANGED_WIDTH);
}

void CGUICompositeObject::SetHeight(const uB_Value& vY)
{
    if (SameSize(vY, m_vHeight))
        return;
    CGUIObject::SetHeight(vY);
    RefreshLayout(CGUILayouter::CHANGED_HEIGHT);
}

// The composite's own layouter runs only when it does not depend on the parent's size. After it,
// every direct child's layouter runs with the same moved edges.
void CGUICompositeObject::RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
        m_pkLayouter->DoLayout(eMovedEdges);
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUILayouter* pkLayouter = (*kIter)->GetLayouter();
        if (pkLayouter != nullptr)
            pkLayouter->DoLayout(eMovedEdges);
    }
}

// The composite updates first, then every descendant: nested composites recurse, and plain
// children use the base update.
void CGUICompositeObject::UpdateInvalidation()
{
    CGUIObject::UpdateInvalidation();
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
            static_cast<CGUICompositeObject*>(pkChild)->UpdateInvalidation();
        else
            pkChild->CGUIObject::UpdateInvalidation();
    }
}

// rbVertical mirrors the x positions about a vertical axis. Example: a parent 100 wide and a child
// at x 10 with width 20 gives new x = 100 - 30 = 70. A composite without a parent keeps its own
// position and mirrors only its children.
void CGUICompositeObject::Flip(const uB_Bool& rbVertical)
{
    // The current geometry is mirrored; the old area is invalidated now, the new one at the next redraw.
    if (m_pkParentObject != nullptr)
    {
        if (rbVertical)
            SetRelXPos(m_pkParentObject->GetWidth() - (m_vXPosRel + m_vWidth));
        else
            SetRelYPos(m_pkParentObject->GetHeight() - (m_vYPosRel + m_vHeight));
        InvalidateArea();
    }
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            // A nested composite mirrors itself against this composite, which is its parent, and
            // then its own children.
            static_cast<CGUICompositeObject*>(pkChild)->Flip(rbVertical);
            continue;
        }
        if (rbVertical)
            pkChild->SetRelXPos(m_vWidth - (pkChild->GetRelXPos() + pkChild->GetWidth()));
        else
            pkChild->SetRelYPos(m_vHeight - (pkChild->GetRelYPos() + pkChild->GetHeight()));
        pkChild->InvalidateArea();
    }
}

// 180 degrees is done as two mirrorings. Any angle other than 90, 180 or 270 is ignored. rbFirst
// marks the outermost call, which swaps its size but keeps its position.
void CGUICompositeObject::Rotate(const uB_UInt& ruiDegrees, const uB_Bool& rbFirst)
{
    if (ruiDegrees == 180)
    {
        Flip(false);
        Flip(true);
        return;
    }
    if (ruiDegrees != 90 && ruiDegrees != 270)
        return;

    const uB_Value vX1 = m_vXPosRel;
    const uB_Value vY1 = m_vYPosRel;
    const uB_Value vX2 = m_vXPosRel + m_vWidth;
    const uB_Value vY2 = m_vYPosRel + m_vHeight;
    // Width and height swap. For a composite this goes through SetWidth and SetHeight, so the
    // layout runs for each change.
    SetWidth(vY2 - vY1);
    SetHeight(vX2 - vX1);
    // The parent was rotated first, so its size is already the swapped one.
    if (m_pkParentObject != nullptr && !rbFirst)
    {
        if (ruiDegrees == 90)
        {
            // Example for 90 degrees: with the parent now 50 wide and the old rect x1 10, y1 20,
            // x2 40, y2 30, the new x is 50 - 30 = 20 and the new y is 10.
            SetRelXPos(m_pkParentObject->GetWidth() - vY2);
            SetRelYPos(vX1);
        }
        else
        {
            SetRelXPos(vY1);
            SetRelYPos(m_pkParentObject->GetHeight() - vX2);
        }
    }
    InvalidateArea();

    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->Rotate(ruiDegrees, false);
            continue;
        }
        const uB_Value vCX1 = pkChild->GetRelXPos();
        const uB_Value vCY1 = pkChild->GetRelYPos();
        const uB_Value vCX2 = vCX1 + pkChild->GetWidth();
        const uB_Value vCY2 = vCY1 + pkChild->GetHeight();
        pkChild->SetWidth(vCY2 - vCY1);
        pkChild->SetHeight(vCX2 - vCX1);
        if (ruiDegrees == 90)
        {
            // Uses this composite's already swapped width. Example: width 50, child at 0,5 with
            // size 20 by 10 gives size 10 by 20 at x = 50 - 15 = 35, y = 0.
            pkChild->SetRelXPos(m_vWidth - vCY2);
            pkChild->SetRelYPos(vCX1);
        }
        else
        {
            pkChild->SetRelXPos(vCY1);
            pkChild->SetRelYPos(m_vHeight - vCX2);
        }
        pkChild->InvalidateArea();
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing and hit testing

void CGUICompositeObject::HandleDraw(const CGUIRect& kClipRect)
{
    CGUIRect kLocalClip;
    uB_UByte ubSavedAlpha = 0;
    CGfxWrap* pkGfx = BeginHandleDraw(kClipRect, kLocalClip, ubSavedAlpha);
    // Without a graphics wrapper nothing is drawn and the global alpha is not touched here.
    if (pkGfx == nullptr)
        return;
    if (m_bDrawSnapshot)
    {
        // The snapshot holds the children already.
        DoDrawSnapshot();
    }
    else
    {
        // The composite's own drawing goes first, under its children. Children follow in draw
        // order, so later entries cover earlier ones.
        DoDraw();
        uB_TSafeIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBeginSafe();
        for (; kIter.IsValid() || kIter.IsNextValid(); ++kIter)
        {
            if (kIter.IsValid())
                (*kIter)->HandleDraw(kLocalClip);
        }
        // Children leave their own clip rect set, so it is reset before DoPostDraw draws over
        // them.
        pkGfx->SetCliprect(kLocalClip);
        DoPostDraw();
    }
    // The saved global alpha is restored on both the snapshot path and the normal path.
    pkGfx->SetGlobalAlpha(ubSavedAlpha);
}

uB_Bool CGUICompositeObject::DoPostDraw()
{
    // By default nothing is drawn over the children.
    return false;
}

CGUIObject* CGUICompositeObject::FindObject(const uB_Value& vX, const uB_Value& vY)
{
    // Children that stick out of the composite's area are never hit there.
    const CGUIRect kAbsRect = GetAbsRect();
    // An area that fails IsComprehensive, or a point outside the area, gives null at once.
    if (!kAbsRect.IsComprehensive() || !kAbsRect.IsInside(vX, vY))
        return nullptr;
    // Walks backwards through the draw order, so the topmost child that contains the point wins,
    // matching what is seen on screen. Invisible children are skipped together with their
    // subtrees.
    for (uB_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetEnd(); kIter.IsValid(); --kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsInvisible())
            continue;
        CGUIObject* pkFound = pkChild->FindObject(vX, vY);
        if (pkFound != nullptr)
            return pkFound;
    }
    // When no child is hit, the composite itself is the result unless it is invisible or
    // click-through. A click-through composite still lets its children be hit.
    if (m_bIsInvisible || m_bClickThrough)
        return nullptr;
    return this;
}

// ---------------------------------------------------------------------------------------------
// Focus

uB_Bool CGUICompositeObject::FocusAny()
{
    // Tries the composite itself first, then each child in child order, depth first, and stops at
    // the first one that takes the focus.
    if (RequestFocus())
        return true;
    uB_Bool bResult = false;
    uB_TSafeIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBeginSafe();
    for (; kIter.IsValid() || kIter.IsNextValid(); ++kIter)
    {
        if (!kIter.IsValid())
            continue;
        bResult = (*kIter)->FocusAny();
        if (bResult)
            return true;
    }
    return bResult;
}

uB_Bool CGUICompositeObject::FourWayNext(FourWayFocus_t eFocusDirection)
{
    // Each child is then asked in child order; the first one that takes the step ends the search
    // with true.
    CGUIObject::FourWayNext(eFocusDirection);
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->FourWayNext(eFocusDirection))
            return true;
    }
    return false;
}

uB_Bool CGUICompositeObject::FocusNext(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone)
{
    return CompositeFocusStep(pRefObj, bSubTreeOfRefObjDone, true);
}

uB_Bool CGUICompositeObject::FocusPrevious(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone)
{
    return CompositeFocusStep(pRefObj, bSubTreeOfRefObjDone, false);
}

uB_Bool CGUICompositeObject::FocusNextDown()
{
    return CompositeFocusStepDown(true);
}

uB_Bool CGUICompositeObject::FocusPreviousDown()
{
    return CompositeFocusStepDown(false);
}

uB_Bool CGUICompositeObject::PassToParent(uB_Bool bNext)
{
    // The parent continues after this composite, whose subtree counts as done; every caller has
    // already checked that a parent exists.
    return bNext ? m_pkParentObject->FocusNext(this, true) : m_pkParentObject->FocusPrevious(this, true);
}

uB_Bool CGUICompositeObject::CheckAndOffer(const uB_Char* pcCaller)
{
    if (!PassesCycleCheck())
        return false;
    return OfferFocus(pcCaller);
}

uB_Bool CGUICompositeObject::CompositeFocusStepDown(uB_Bool bNext)
{
    // A composite without children behaves like a plain object. Otherwise the first child is
    // entered for a forward step and the last child for a backward step.
    if (m_kChildObjectsList.IsEmpty())
        return bNext ? CGUIObject::FocusNextDown() : CGUIObject::FocusPreviousDown();
    // A composite with children never takes the focus on the way down.
    uB_TIterator<CGUIObject*> kIter = bNext ? m_kChildObjectsList.GetBegin() : m_kChildObjectsList.GetEnd();
    CGUIObject* pkChild = kIter.IsValid() ? *kIter : nullptr;
    if (pkChild == nullptr)
    {
        GUI_LOG_DEBUG(uB_String(bNext ? "CGUICompositeObject::FocusNextDown: Internal error, iterator invalid.\n"
                                      : "CGUICompositeObject::FocusPreviousDown: Internal error, iterator invalid.\n"));
        return false;
    }
    return bNext ? pkChild->FocusNextDown() : pkChild->FocusPreviousDown();
}

// One step of the focus walk. It has three cases: the walk starts here (pRefObj null), it has no
// children, or it continues after the child pRefObj. The composite itself is offered the focus
// only after all its children, in both directions.
uB_Bool CGUICompositeObject::CompositeFocusStep(CGUIObject* pRefObj, uB_Bool bSubTreeOfRefObjDone, uB_Bool bNext)
{
    const uB_Char* pcCaller = bNext ? "CGUICompositeObject::FocusNext" : "CGUICompositeObject::FocusPrevious";
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    const CGUIObject* pkFocussed = rkHandler.GetFocussedObject();
    const uB_Bool bHasChildren = !m_kChildObjectsList.IsEmpty();

    if (pRefObj == nullptr)
    {
        // The walk starts here, on the focussed object.
        ms_pkFirstRequestedObj = nullptr;
        if (pkFocussed == nullptr)
            return CGUI::GetInstance().FocusAny();
        if (pkFocussed != this)
        {
            GUI_LOG_DEBUG(uB_String(pcCaller) + ": Warning, called with default parameters on unfocussed object. This "
                                                "offences against our calling convention.\n");
            return false;
        }
        // Called once at the start of each walk; later steps of the walk compare with
        // ms_pkFocusTerminatingObj.
        FindFocusTerminatingObject();
        if (bHasChildren)
            return CompositeFocusStepDown(bNext);
        // A root without children has nowhere to go. It gives up the focus only if it is not
        // focussable, and returns false.
        if (m_pkParentObject == nullptr)
        {
            if (!IsFocussable())
                rkHandler.FocusLost();
            return false;
        }
        // A stop-focus or cyclic composite without children keeps the focus instead of passing it
        // upwards.
        if (m_bStopFocus || m_bCyclicFocus)
            return false;
        return PassToParent(bNext);
    }

    if (!bHasChildren)
    {
        GUI_LOG_DEBUG(uB_String(pcCaller) + ": Composite object has no children.\n");
        // A terminating composite that stops or cycles keeps the walk inside itself: it returns
        // false if it already holds the focus, and otherwise only it is offered the focus.
        if (this == ms_pkFocusTerminatingObj && (m_bStopFocus || m_bCyclicFocus))
        {
            if (pkFocussed == this)
                return false;
            return CheckAndOffer(pcCaller);
        }
        if (m_pkParentObject == nullptr)
            return false;
        if (pkFocussed == this)
            return PassToParent(bNext);
        if (!PassesCycleCheck())
            return false;
        if (OfferFocus(pcCaller))
            return true;
        return PassToParent(bNext);
    }

    // pRefObj must be a direct child; a deeper descendant or a stranger ends the step with false.
    uB_TIterator<CGUIObject*> kRef = m_kChildObjectsList.GetFind(pRefObj);
    if (!kRef.IsValid())
    {
        GUI_LOG_DEBUG(uB_String(pcCaller) + ": Panic, pRefObj is not a child of current object.\n");
        return false;
    }
    // The reference child's subtree has not been visited yet, so the walk enters it from its first
    // or last end.
    if (!bSubTreeOfRefObjDone)
        return bNext ? pRefObj->FocusNextDown() : pRefObj->FocusPreviousDown();

    uB_TIterator<CGUIObject*> kSibling = kRef;
    if (bNext)
        ++kSibling;
    else
        --kSibling;
    // Example: children [A,B,C] after A's subtree is done, going forward: the sibling is B and the
    // recursion calls B->FocusNextDown(). Going backward from A there is no sibling, so the list
    // is done.
    if (kSibling.IsValid())
        return CompositeFocusStep(*kSibling, false, bNext);

    // The whole child list is done.
    if ((this == ms_pkFocusTerminatingObj && m_bCyclicFocus) || m_pkParentObject == nullptr)
    {
        // Wrap around inside this composite.
        if (pkFocussed == this)
            return CompositeFocusStepDown(bNext);
        if (!PassesCycleCheck())
            return false;
        if (OfferFocus(pcCaller))
            return true;
        return CompositeFocusStepDown(bNext);
    }
    // A stop-focus terminating composite ends the walk here, after one chance to take the focus
    // itself.
    if (this == ms_pkFocusTerminatingObj && m_bStopFocus)
    {
        if (pkFocussed == this)
            return false;
        return CheckAndOffer(pcCaller);
    }
    // In every other case the composite offers itself once and then hands the walk to its parent.
    if (pkFocussed == this)
        return PassToParent(bNext);
    if (!PassesCycleCheck())
        return false;
    if (OfferFocus(pcCaller))
        return true;
    return PassToParent(bNext);
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUICompositeObject::ReadFromStream()
{
    // Existing children are deleted first, so the stream replaces them rather than adding to them.
    RemoveAllChildren();
    ReadStreamingHeader(1, 0);
    CGUIObject::ReadFromStream();

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The order must match WriteToStream: start tag, child count, each child, end tag.
    rkReader.DeleteCommentTag(XMLTAG_CHILDREN);
    // A zero or negative count reads no children.
    const uB_Int iChildCount = rkReader.ReadInt(cpcChildCountTag);

    // The count comes from outside: it never drives the loop past the first failing child. After
    // a failure the reader stands somewhere inside that child, so nothing after it can be read.
    CGUIFactoryManager& rkFactory = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (uB_Int i = 0; i < iChildCount; ++i)
    {
        CGUIObject* pkChild = nullptr;
        try
        {
            // Reads one complete child together with its subtree.
            pkChild = rkFactory.LoadDialogFromStream();
        }
        catch (CGUIStreamingControlException& rkException)
        {
            // Keep the partly read subtree attached and hand the catcher the top. A container that
            // refuses it leaves it to nobody: it goes, and the streaming failure is what is reported.
            CGUIObject* pkPartial = rkException.GetGUIObject();
            if (pkPartial != nullptr)
            {
                try
                {
                    AddObject(pkPartial);
                }
                catch (...)
                {
                    delete pkPartial;
                }
            }
            // Each enclosing composite sets itself in turn while the exception travels up, so the
            // outermost catcher gets the top of the partly read tree.
            rkException.SetGUIObject(this);
            throw;
        }
        catch (CGUIStreamingException& rkException)
        {
            // Other streaming failures are turned into the control exception, keeping file, line
            // and tags, with this composite as the partial tree.
            throw CGUIStreamingControlException(rkException.GetStreamingFilePath(), rkException.GetLineNo(),
                                                rkException.GetExpectedTag(), rkException.GetActualTag(), this);
        }
        catch (...)
        {
            // Child numbers are one-based in the message: a failure at i = 2 with 5 children reads
            // "Could not read child 3 of 5".
            GUI_LOG_ERROR(uB_String("CGUICompositeObject::ReadFromStream: Could not read child ") +
                          uB_String(i + 1) + " of " + uB_String(iChildCount) + "; the remaining children are skipped.\n");
            throw CGUIStreamingControlException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String(), this);
        }
        // A null child is skipped; it still uses up one of the counted children.
        if (pkChild == nullptr)
            continue;
        // A container that refuses the child, by throwing or by returning false, leaves it to
        // nobody: it goes, and a refusal without exception fails the read like a bad element.
        uB_Bool bAdded = false;
        try
        {
            bAdded = AddObject(pkChild);
        }
        catch (...)
        {
            delete pkChild;
            throw;
        }
        // A false result with the parent already set is not a refusal, and the read goes on.
        if (!bAdded && pkChild->GetParent() == nullptr)
        {
            delete pkChild;
            GUI_LOG_ERROR(uB_String("CGUICompositeObject::ReadFromStream: Child ") + uB_String(i + 1) + " of " +
                          uB_String(iChildCount) + " was refused by its container.\n");
            throw CGUIStreamingControlException(rkFactory.GetCurrentFileName(), rkReader.GetCurLine(), uB_String(),
                                                uB_String(), this);
        }
        // The child is told of its creation, and its layouter is set up, only after it is
        // attached.
        pkChild->NotifyOfCreation();
        if (pkChild->GetLayouter() != nullptr)
            pkChild->GetLayouter()->InitLayouter(CGUILayouter::CHANGED_EDGE_ALL);
    }

    // The composite's own layout runs once after all children are in, unless it depends on the
    // parent's size.
    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
        RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    rkReader.DeleteCommentTag(XMLTAG_ENDCHILDREN);
    // The composite is notified last, after all its children.
    NotifyOfCreation();
}

void CGUICompositeObject::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_COMPOSITEOBJECT, 1);
    // The base is written without its class id, so the class id appears only once per object.
    CGUIObject::WriteToStream(false);

    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_CHILDREN);
    // The count is taken from the same list the loop writes, so it matches the number of children
    // written.
    rkWriter.WriteInt(static_cast<uB_Int>(m_kChildObjectsList.GetQuantity()), cpcChildCountTag);
    // Children are written in child order, not draw order. Reading them back through AddObject
    // makes the draw order equal to the child order.
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
        (*kIter)->WriteToStream(true);
    rkWriter.WriteCommentTag(XMLTAG_ENDCHILDREN);
    WriteStreamingFooter(bWriteClassID);
}
