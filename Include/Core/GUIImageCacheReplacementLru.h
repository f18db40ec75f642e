// CGUIImageCacheReplacementLru: gives the least recently used image up first.
#ifndef GUIIMAGECACHEREPLACEMENTLRU_H
#define GUIIMAGECACHEREPLACEMENTLRU_H

#include "GUIImageCacheReplacementPolicy.h"

class CGUIImageCacheReplacementLru : public CGUIImageCacheReplacementPolicy
{
public:
    explicit CGUIImageCacheReplacementLru(CGUIImageCacheReplacementManager* pManager)
        : CGUIImageCacheReplacementPolicy(pManager)
    {
    }
    ~CGUIImageCacheReplacementLru() override;
    uB_Bool Add(const ImageResource_t& eImageID, uB_UInt uiSize) override;
    ImageResource_t Remove() override;
    // Moves the accessed image to the front.
    uB_Bool Bump(const ImageResource_t& eImageID) override;
    ReplacementPolicyType_t GetPolicyType() override { return IC_REPLACEMENT_POLICY_LRU; }
};

#endif
