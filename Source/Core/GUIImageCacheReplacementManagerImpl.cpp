// CGUIImageCacheReplacementManagerImpl: the list of images with the sum of their sizes.
#include "GUIImageCacheReplacementManagerImpl.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIImageCache.h"
#include "GUITrace.h"

CGUIImageCacheReplacementManagerImpl::CGUIImageCacheReplacementManagerImpl()
    : m_pCacheList(new uB_TListDoubleLinked<ImageCacheItem_t>()), m_uiListSize(0)
{
}

CGUIImageCacheReplacementManagerImpl::~CGUIImageCacheReplacementManagerImpl()
{
    GUI_LOG_DEBUG(uB_String(
        "CGUIImageCacheReplacementManagerImpl::~CGUIImageCacheReplacementManagerImpl called.\n"));
    delete m_pCacheList;
}

uB_UInt CGUIImageCacheReplacementManagerImpl::SizeOf(const ImageResource_t& eImageID)
{
    CGUIImageCache* pkCache = CGUIImageCache::GetInstance();
    return pkCache != nullptr ? pkCache->GetImageSize(eImageID) : 0u;
}

uB_Bool CGUIImageCacheReplacementManagerImpl::AddAtFront(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    if (eImageID == DUMMY_IMAGE || uiSize == 0)
        return false;
    m_uiListSize += uiSize;
    m_pCacheList->Add(ImageCacheItem_t{eImageID});
    return true;
}

uB_Bool CGUIImageCacheReplacementManagerImpl::AddSortedBySize(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    if (eImageID == DUMMY_IMAGE || uiSize == 0)
        return false;
    m_uiListSize += uiSize;
    const ImageCacheItem_t kItem = {eImageID};
    if (m_pCacheList->IsEmpty())
    {
        m_pCacheList->Add(kItem);
        return true;
    }
    uB_TIterator<ImageCacheItem_t> kAt = m_pCacheList->GetEnd();
    if (uiSize > SizeOf((*kAt).m_eImageID))
    {
        m_pCacheList->AddAtEnd(kItem);
        return true;
    }
    kAt = m_pCacheList->GetBegin();
    // Before the first image at least as large: an equal size goes before its twin.
    while (kAt.IsValid() && SizeOf((*kAt).m_eImageID) < uiSize)
        ++kAt;
    m_pCacheList->AddBefore(kItem, kAt);
    return true;
}

uB_Bool CGUIImageCacheReplacementManagerImpl::BringToFront(const ImageResource_t& eImageID)
{
    const ImageCacheItem_t kItem = {eImageID};
    uB_TIterator<ImageCacheItem_t> kAt = m_pCacheList->GetFind(kItem);
    if (!kAt.IsValid() || kAt == m_pCacheList->GetBegin())
        return false;
    m_pCacheList->Remove(kItem);
    m_pCacheList->Add(kItem);
    return true;
}

uB_Bool CGUIImageCacheReplacementManagerImpl::Contains(const ImageResource_t& eImageID)
{
    return m_pCacheList->Contains(ImageCacheItem_t{eImageID});
}

void CGUIImageCacheReplacementManagerImpl::TakeOffSize(uB_UInt uiSize, const char* pcCaller)
{
    if (m_uiListSize < uiSize)
    {
        GUI_LOG_ERROR(uB_String("CGUIImageCacheReplacementManagerImpl::") + pcCaller + ": Size error!");
        throw CGUIException();
    }
    m_uiListSize -= uiSize;
}

uB_Bool CGUIImageCacheReplacementManagerImpl::Remove(const ImageResource_t& eImageID)
{
    const ImageCacheItem_t kItem = {eImageID};
    // An image that is not in the list has no size in it to take off.
    if (!m_pCacheList->Contains(kItem))
        return false;
    TakeOffSize(SizeOf(eImageID), "Remove");
    return m_pCacheList->Remove(kItem);
}

ImageResource_t CGUIImageCacheReplacementManagerImpl::RemoveFromEnd()
{
    ImageCacheItem_t kItem = {DUMMY_IMAGE};
    if (!m_pCacheList->RemoveEnd(kItem))
        return DUMMY_IMAGE;
    TakeOffSize(SizeOf(kItem.m_eImageID), "RemoveFromEnd");
    return kItem.m_eImageID;
}
