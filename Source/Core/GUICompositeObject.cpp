// CGUICompositeObject: child lists, deletion of children, drawing and hit testing of a subtree.
#include "GUICompositeObject.h"

#include "GfxWrap.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "uB_TSafeIterator.h"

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

void CGUICompositeObject::InitComposite()
{
    m_bCyclicFocus = false;
    // A composite is not focussable unless told so; it has no children yet to pass this on to.
    CGUIObject::SetFocussable(false);
    SetXMLTag(uB_String("GUICompositeObject"));
}

CGUICompositeObject::~CGUICompositeObject()
{
    RemoveAllChildren();
}

uB_Bool CGUICompositeObject::IsCompositeObject() const
{
    return true;
}

uB_Bool CGUICompositeObject::AddObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr || pkObject == this)
    {
        GUI_LOG_WARNING(uB_String("CGUICompositeObject::AddObject: Trying to add NULL-pointer, or the object into "
                                  "itself. Ignored.\n"));
        return false;
    }
    if (m_kChildObjectsList.Contains(pkObject) || pkObject == m_pkParentObject)
    {
        RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        return false;
    }
    m_kChildObjectsList.AddAtEnd(pkObject);
    m_kDrawOrderList.AddAtEnd(pkObject);
    pkObject->SetParentInternal(this);
    pkObject->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    return true;
}

void CGUICompositeObject::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr || !m_kChildObjectsList.Remove(pkObject))
        return;
    m_kDrawOrderList.Remove(pkObject);
    pkObject->SetParentInternal(nullptr);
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
    m_kChildObjectsList.RemoveAll();
    m_kDrawOrderList.RemoveAll();
}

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
        CGUIObject* pkFound = pkChild->GetObjectByID(eID, bOnlyVisible);
        if (pkFound != nullptr)
            return pkFound;
    }
    return nullptr;
}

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

void CGUICompositeObject::HandleDraw(const CGUIRect& kClipRect)
{
    if (m_bIsInvisible)
        return;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kLocalClip = GetAbsRect();
    kLocalClip.InterSect(kClipRect);
    if (!kLocalClip.IsComprehensive() || !kLocalClip.Overlaps(rkGfx.GetInvalidatedRect()))
        return;
    rkGfx.SetCliprect(kLocalClip);
    const uB_UByte ubSavedAlpha = rkGfx.GetGlobalAlpha();
    rkGfx.UpdateGlobalAlpha(m_ubAlpha);
    if (m_bDrawSnapshot)
    {
        // The snapshot holds the children already.
        DoDrawSnapshot();
    }
    else
    {
        DoDraw();
        uB_TSafeIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBeginSafe();
        while (kIter.IsValid() || kIter.IsNextValid())
        {
            if (kIter.IsValid())
                (*kIter)->HandleDraw(kLocalClip);
            ++kIter;
        }
        rkGfx.SetCliprect(kLocalClip);
        DoPostDraw();
    }
    rkGfx.SetGlobalAlpha(ubSavedAlpha);
}

uB_Bool CGUICompositeObject::DoPostDraw()
{
    return false;
}

CGUIObject* CGUICompositeObject::FindObject(const uB_Value& vX, const uB_Value& vY)
{
    const CGUIRect kAbsRect = GetAbsRect();
    if (!kAbsRect.IsInside(vX, vY))
        return nullptr;
    // Top-most first: the back of the draw-order list.
    for (uB_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetEnd(); kIter.IsValid(); --kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsInvisible())
            continue;
        CGUIObject* pkFound = pkChild->FindObject(vX, vY);
        if (pkFound != nullptr)
            return pkFound;
    }
    if (m_bIsInvisible || m_bClickThrough)
        return nullptr;
    return this;
}

uB_Bool CGUICompositeObject::FocusAny()
{
    if (RequestFocus())
        return true;
    uB_Bool bResult = false;
    uB_TSafeIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
        {
            bResult = (*kIter)->FocusAny();
            if (bResult)
                return true;
        }
        ++kIter;
    }
    return bResult;
}

uB_Bool CGUICompositeObject::FourWayNext(FourWayFocus_t eFocusDirection)
{
    CGUIObject::FourWayNext(eFocusDirection);
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->FourWayNext(eFocusDirection))
            return true;
    }
    return false;
}
