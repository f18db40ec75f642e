// CGUIImageCacheReplacementDummy: the policy that never gives an image up.
#ifndef GUIIMAGECACHEREPLACEMENTDUMMY_H
#define GUIIMAGECACHEREPLACEMENTDUMMY_H

#include "GUIImageCacheReplacementPolicy.h"

// Policy of type 0 (IC_REPLACEMENT_POLICY_DUMMY), which GetPolicyType reports so the cache can
// tell which policy a list uses. The constructor hands the list manager to the base; Add and
// Remove override the base's operations, and the cache deletes the policy with its list when it is
// replaced.
class CGUIImageCacheReplacementDummy : public CGUIImageCacheReplacementPolicy
{
public:
    explicit CGUIImageCacheReplacementDummy(CGUIImageCacheReplacementManager* pManager)
        : CGUIImageCacheReplacementPolicy(pManager)
    {
    }
    ~CGUIImageCacheReplacementDummy() override;
    uB_Bool Add(const ImageResource_t& eImageID, uB_UInt uiSize) override;
    ImageResource_t Remove() override;
    ReplacementPolicyType_t GetPolicyType() override { return IC_REPLACEMENT_POLICY_DUMMY; }
};

#endif
