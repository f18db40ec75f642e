// CGUIImageCacheReplacementPolicy: the order in which one list of the image cache gives its images up.
#ifndef GUIIMAGECACHEREPLACEMENTPOLICY_H
#define GUIIMAGECACHEREPLACEMENTPOLICY_H

#include "GUIImageCache.h"

class CGUIImageCacheReplacementPolicy
{
public:
    // Adds the image to the list in the policy's place for it.
    virtual uB_Bool Add(const ImageResource_t& eImageID, uB_UInt uiSize) = 0;
    // Takes the next image to give up out of the list; 0 when there is none.
    virtual ImageResource_t Remove() = 0;
    // An access to an image in the list; the base does nothing and returns false.
    virtual uB_Bool Bump(const ImageResource_t& eImageID);
    virtual ReplacementPolicyType_t GetPolicyType() = 0;
    // Deletes the list.
    virtual ~CGUIImageCacheReplacementPolicy();

    CGUIImageCacheReplacementManager* GetImageCacheReplacementManager() const { return m_pCacheManager; }

    // The policy of the type on the list, which it then owns; null (with an error, and the list
    // deleted) for a type outside 0 to 3 or a null list.
    static CGUIImageCacheReplacementPolicy* CreateReplacementPolicyForType(const ReplacementPolicyType_t& eType,
                                                                           CGUIImageCacheReplacementManager* pManager);
    static uB_Bool IsValidType(uB_Int iType) { return iType >= IC_REPLACEMENT_POLICY_DUMMY && iType <= IC_REPLACEMENT_POLICY_LRU; }

protected:
    explicit CGUIImageCacheReplacementPolicy(CGUIImageCacheReplacementManager* pManager) : m_pCacheManager(pManager) {}

    CGUIImageCacheReplacementManager* m_pCacheManager;

private:
    CGUIImageCacheReplacementPolicy(const CGUIImageCacheReplacementPolicy&);
    CGUIImageCacheReplacementPolicy& operator=(const CGUIImageCacheReplacementPolicy&);
};

#endif
