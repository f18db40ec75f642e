// CGUIImageCacheReplacementGreedy: gives the largest image up first.
#ifndef GUIIMAGECACHEREPLACEMENTGREEDY_H
#define GUIIMAGECACHEREPLACEMENTGREEDY_H

#include "GUIImageCacheReplacementPolicy.h"

// Policy of type 1 (IC_REPLACEMENT_POLICY_GREEDY); here the byte size handed to Add is what ranks
// the images. The constructor passes the list manager to the base. The cache builds this policy
// for type 1 and deletes it with its list when the policy is replaced.
class CGUIImageCacheReplacementGreedy : public CGUIImageCacheReplacementPolicy
{
public:
    explicit CGUIImageCacheReplacementGreedy(CGUIImageCacheReplacementManager* pManager)
        : CGUIImageCacheReplacementPolicy(pManager)
    {
    }
    ~CGUIImageCacheReplacementGreedy() override;
    uB_Bool Add(const ImageResource_t& eImageID, uB_UInt uiSize) override;
    ImageResource_t Remove() override;
    ReplacementPolicyType_t GetPolicyType() override { return IC_REPLACEMENT_POLICY_GREEDY; }
};

#endif
