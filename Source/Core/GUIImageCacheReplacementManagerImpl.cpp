// CGUIImageCacheReplacementManagerImpl: the list of images with the sum of their sizes.
#include "GUIImageCacheReplacementManagerImpl.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIImageCache.h"
#include "GUITrace.h"

// Starts empty with a size sum of 0; the member and node tables grow only when an ID is first
// added.
CGUIImageCacheReplacementManagerImpl::CGUIImageCacheReplacementManagerImpl()
    : m_pCacheList(new uB_TListDoubleLinked<ImageCacheItem_t>()), m_uiListSize(0)
{
}

// Entries hold only IDs, so deleting the list frees no images.
CGUIImageCacheReplacementManagerImpl::~CGUIImageCacheReplacementManagerImpl()
{
    GUI_LOG_DEBUG(uB_String(
        "CGUIImageCacheReplacementManagerImpl::~CGUIImageCacheReplacementManagerImpl called.\n"));
    delete m_pCacheList;
}

namespace
{
// Framework images below DUMMY_IMAGE: the table index of an ID is the ID plus this number.
const uB_UInt cuiFrameworkImages = static_cast<uB_UInt>(-(IMG_START_TAG + 1));

// The lowest framework ID, IMG_START_TAG + 1, maps to index 0.
uB_UInt IndexOf(const ImageResource_t& eImageID)
{
    return static_cast<uB_UInt>(static_cast<uB_Int>(eImageID)) + cuiFrameworkImages;
}
}  // namespace

// An ID outside the table is not a member.
uB_Bool CGUIImageCacheReplacementManagerImpl::IsMember(const ImageResource_t& eImageID) const
{
    const uB_UInt uiIndex = IndexOf(eImageID);
    return uiIndex < m_auiMembers.GetQuantity() && m_auiMembers[uiIndex] != 0;
}

// Keeps a count for each ID, so an ID added twice needs two removals; removing one that was never
// added does nothing. Index 10 on an empty table grows both tables to 74 entries.
void CGUIImageCacheReplacementManagerImpl::SetMember(const ImageResource_t& eImageID, uB_Bool bMember)
{
    const uB_UInt uiIndex = IndexOf(eImageID);
    if (uiIndex >= m_auiMembers.GetQuantity())
    {
        if (!bMember)
            return;
        // Grows in steps, as the registry hands out dynamic IDs; new entries count 0.
        const uB_UInt uiOld = m_auiMembers.GetQuantity();
        m_auiMembers.SetQuantity(uiIndex + 64, true);
        m_akNodes.SetQuantity(uiIndex + 64, true);
        for (uB_UInt i = uiOld; i < m_auiMembers.GetQuantity(); ++i)
        {
            m_auiMembers[i] = 0;
            m_akNodes[i] = uB_TIterator<ImageCacheItem_t>();
        }
    }
    if (bMember)
        ++m_auiMembers[uiIndex];
    else if (m_auiMembers[uiIndex] != 0)
        --m_auiMembers[uiIndex];
    // Any change of the count leaves the node to be found again: a second entry has its own node,
    // and after one of two entries left, which one stayed is not known here.
    m_akNodes[uiIndex] = uB_TIterator<ImageCacheItem_t>();
}

// Caches the node only when exactly one entry of the ID exists, since with several entries a
// single node would be ambiguous.
void CGUIImageCacheReplacementManagerImpl::Remember(const ImageResource_t& eImageID,
                                                    const uB_TIterator<ImageCacheItem_t>& rkNode)
{
    const uB_UInt uiIndex = IndexOf(eImageID);
    if (uiIndex < m_auiMembers.GetQuantity() && m_auiMembers[uiIndex] == 1)
        m_akNodes[uiIndex] = rkNode;
}

// Uses the cached node when it is valid, otherwise searches the list and caches what it finds.
uB_TIterator<ImageCacheItem_t> CGUIImageCacheReplacementManagerImpl::Locate(const ImageResource_t& eImageID)
{
    const uB_UInt uiIndex = IndexOf(eImageID);
    if (uiIndex < m_akNodes.GetQuantity() && m_akNodes[uiIndex].IsValid())
        return m_akNodes[uiIndex];
    const uB_TIterator<ImageCacheItem_t> kNode = m_pCacheList->GetFind(ImageCacheItem_t{eImageID});
    Remember(eImageID, kNode);
    return kNode;
}

// DUMMY_IMAGE and zero-sized images never enter, so they are never counted or evicted.
uB_Bool CGUIImageCacheReplacementManagerImpl::Admit(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    if (eImageID == DUMMY_IMAGE || uiSize == 0)
        return false;
    SetMember(eImageID, true);
    m_uiListSize += uiSize;
    return true;
}

// Sizes are not stored per entry: removal takes off what the cache reports now, and 0 while no
// cache instance exists.
uB_UInt CGUIImageCacheReplacementManagerImpl::SizeOf(const ImageResource_t& eImageID)
{
    CGUIImageCache* pkCache = CGUIImageCache::GetInstance();
    return pkCache != nullptr ? pkCache->GetImageSize(eImageID) : 0u;
}

// Add inserts at the head, which is why the begin node is cached.
uB_Bool CGUIImageCacheReplacementManagerImpl::AddAtFront(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    if (!Admit(eImageID, uiSize))
        return false;
    m_pCacheList->Add(ImageCacheItem_t{eImageID});
    Remember(eImageID, m_pCacheList->GetBegin());
    return true;
}

// Keeps the list ascending by size from front to end, so RemoveFromEnd gives up the largest image.
// With sizes 100 and 300 listed, 500 is appended directly, while 200 walks past 100 and goes
// before 300.
uB_Bool CGUIImageCacheReplacementManagerImpl::AddSortedBySize(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    if (!Admit(eImageID, uiSize))
        return false;
    const ImageCacheItem_t kItem = {eImageID};
    if (m_pCacheList->IsEmpty())
    {
        m_pCacheList->Add(kItem);
        Remember(eImageID, m_pCacheList->GetBegin());
        return true;
    }
    uB_TIterator<ImageCacheItem_t> kAt = m_pCacheList->GetEnd();
    if (uiSize > SizeOf((*kAt).m_eImageID))
    {
        m_pCacheList->AddAtEnd(kItem);
        Remember(eImageID, m_pCacheList->GetEnd());
        return true;
    }
    kAt = m_pCacheList->GetBegin();
    // Before the first image at least as large: an equal size goes before its twin.
    while (kAt.IsValid() && SizeOf((*kAt).m_eImageID) < uiSize)
        ++kAt;
    m_pCacheList->AddBefore(kItem, kAt);
    // Steps back from the image it was inserted before onto the new node.
    if (kAt.IsValid())
        --kAt;
    else
        kAt = m_pCacheList->GetBegin();
    Remember(eImageID, kAt);
    return true;
}

uB_Bool CGUIImageCacheReplacementManagerImpl::BringToFront(const ImageResource_t& eImageID)
{
    const ImageCacheItem_t kItem = {eImageID};
    // A member already at the head is left in place and reported as false, like a non-member.
    if (!IsMember(eImageID) || (*m_pCacheList->GetBegin()).m_eImageID == eImageID)
        return false;
    m_pCacheList->RemoveAt(Locate(eImageID));
    m_pCacheList->Add(kItem);
    Remember(eImageID, m_pCacheList->GetBegin());
    return true;
}

uB_Bool CGUIImageCacheReplacementManagerImpl::Contains(const ImageResource_t& eImageID)
{
    return IsMember(eImageID);
}

// Throws instead of letting the unsigned sum wrap below zero; the cache destructor catches this.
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
    // An image that is not in the list has no size in it to take off.
    if (!IsMember(eImageID))
        return false;
    // The size comes off first, so a throw leaves the entry listed. The node is located before
    // SetMember, which would clear the cached node.
    TakeOffSize(SizeOf(eImageID), "Remove");
    const uB_TIterator<ImageCacheItem_t> kNode = Locate(eImageID);
    SetMember(eImageID, false);
    return m_pCacheList->RemoveAt(kNode);
}

// An empty list yields DUMMY_IMAGE, which UnloadImage reads as nothing to give up. Membership is
// cleared before the size comes off, so a throw here leaves the entry already removed.
ImageResource_t CGUIImageCacheReplacementManagerImpl::RemoveFromEnd()
{
    ImageCacheItem_t kItem = {DUMMY_IMAGE};
    if (!m_pCacheList->RemoveEnd(kItem))
        return DUMMY_IMAGE;
    SetMember(kItem.m_eImageID, false);
    TakeOffSize(SizeOf(kItem.m_eImageID), "RemoveFromEnd");
    return kItem.m_eImageID;
}
