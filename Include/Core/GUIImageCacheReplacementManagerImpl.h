// CGUIImageCacheReplacementManagerImpl: one list of the image cache, with the sum of its image sizes.
#ifndef GUIIMAGECACHEREPLACEMENTMANAGERIMPL_H
#define GUIIMAGECACHEREPLACEMENTMANAGERIMPL_H

#include "GUIImageCacheReplacementManager.h"
#include "uB_TArray.h"
#include "uB_TListDoubleLinked.h"

struct ImageCacheItem_t
{
    ImageResource_t m_eImageID;
    bool operator==(const ImageCacheItem_t& rkOther) const { return m_eImageID == rkOther.m_eImageID; }
};

// Sizes of images already in the list come from the cache singleton (the graphics wrapper's size
// of the loaded image), so the list works only under the singleton cache. The front is the newest
// (or, sorted, the smallest) image; the end the one given up first.
class CGUIImageCacheReplacementManagerImpl : public CGUIImageCacheReplacementManager
{
public:
    CGUIImageCacheReplacementManagerImpl();
    ~CGUIImageCacheReplacementManagerImpl() override;

    // False for ID 0 or size 0. Nothing checks for an image that is in the list already.
    uB_Bool AddAtFront(const ImageResource_t& eImageID, uB_UInt uiSize) override;
    // Ascending size from the front; an image goes before the first one at least as large.
    uB_Bool AddSortedBySize(const ImageResource_t& eImageID, uB_UInt uiSize) override;
    // False when the image is not in the list or at its front already.
    uB_Bool BringToFront(const ImageResource_t& eImageID) override;
    uB_Bool Contains(const ImageResource_t& eImageID) override;
    uB_UInt GetSize() override { return m_uiListSize; }
    uB_UInt GetQuantity() override { return m_pCacheList->GetQuantity(); }
    uB_Bool IsEmpty() override { return m_pCacheList->IsEmpty(); }
    // A list size below the image's size logs "Size error!" and throws CGUIException.
    uB_Bool Remove(const ImageResource_t& eImageID) override;
    ImageResource_t RemoveFromEnd() override;

private:
    CGUIImageCacheReplacementManagerImpl(const CGUIImageCacheReplacementManagerImpl&);
    CGUIImageCacheReplacementManagerImpl& operator=(const CGUIImageCacheReplacementManagerImpl&);
    static uB_UInt SizeOf(const ImageResource_t& eImageID);
    void TakeOffSize(uB_UInt uiSize, const char* pcCaller);
    // Membership by table index, so that the test on every image access does not walk the list.
    uB_Bool IsMember(const ImageResource_t& eImageID) const;
    void SetMember(const ImageResource_t& eImageID, uB_Bool bMember);
    // Counts the item in before it is linked in.
    uB_Bool Admit(const ImageResource_t& eImageID, uB_UInt uiSize);
    // The list node of a member, first from the front: from the node table when the image is in the
    // list once, so that a hit does not walk the list; a search otherwise.
    uB_TIterator<ImageCacheItem_t> Locate(const ImageResource_t& eImageID);
    // Notes the node of an image that is in the list once; an image in it twice has no single node.
    void Remember(const ImageResource_t& eImageID, const uB_TIterator<ImageCacheItem_t>& rkNode);

    uB_TListDoubleLinked<ImageCacheItem_t>* m_pCacheList;
    uB_UInt m_uiListSize;
    // How often each table index is in the list (the list does not refuse a second entry).
    uB_TArray<uB_UInt> m_auiMembers;
    // The node of each table index that is in the list once; invalid when unknown.
    uB_TArray<uB_TIterator<ImageCacheItem_t>> m_akNodes;
};

#endif
