// CGUIImageCacheReplacementFifo: gives the oldest image up first.
#ifndef GUIIMAGECACHEREPLACEMENTFIFO_H
#define GUIIMAGECACHEREPLACEMENTFIFO_H

#include "GUIImageCacheReplacementPolicy.h"

// Policy of type 2 (IC_REPLACEMENT_POLICY_FIFO). The constructor passes the list manager it orders
// to the base. Add takes an image with its size and Remove returns the image taken out; unlike the
// LRU policy it does not override Bump, the hook the cache calls on access.
class CGUIImageCacheReplacementFifo : public CGUIImageCacheReplacementPolicy
{
public:
    explicit CGUIImageCacheReplacementFifo(CGUIImageCacheReplacementManager* pManager)
        : CGUIImageCacheReplacementPolicy(pManager)
    {
    }
    ~CGUIImageCacheReplacementFifo() override;
    uB_Bool Add(const ImageResource_t& eImageID, uB_UInt uiSize) override;
    ImageResource_t Remove() override;
    ReplacementPolicyType_t GetPolicyType() override { return IC_REPLACEMENT_POLICY_FIFO; }
};

#endif
