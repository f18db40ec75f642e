// CGUIImageCacheReplacementPolicy: the policy base and the policy of a type.
#include "GUIImageCacheReplacementPolicy.h"

#include "GUIComponentManager.h"
#include "GUIImageCacheReplacementDummy.h"
#include "GUIImageCacheReplacementFifo.h"
#include "GUIImageCacheReplacementGreedy.h"
#include "GUIImageCacheReplacementLru.h"
#include "GUIImageCacheReplacementManager.h"
#include "GUITrace.h"

// The base policy ignores the resource and always reports false.
uB_Bool CGUIImageCacheReplacementPolicy::Bump(const ImageResource_t&)
{
    return false;
}

// The policy owns the manager handed to it at creation and frees it along with itself.
CGUIImageCacheReplacementPolicy::~CGUIImageCacheReplacementPolicy()
{
    delete m_pCacheManager;
}

// Takes ownership of pManager in every case: on success the new policy holds it, otherwise it is
// deleted and nullptr is returned.
CGUIImageCacheReplacementPolicy* CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(
    const ReplacementPolicyType_t& eType, CGUIImageCacheReplacementManager* pManager)
{
    // A null manager skips the switch and falls through to the error path, where deleting it does
    // nothing.
    if (pManager != nullptr)
    {
        switch (eType)
        {
        case IC_REPLACEMENT_POLICY_DUMMY:
            return new CGUIImageCacheReplacementDummy(pManager);
        case IC_REPLACEMENT_POLICY_GREEDY:
            return new CGUIImageCacheReplacementGreedy(pManager);
        case IC_REPLACEMENT_POLICY_FIFO:
            return new CGUIImageCacheReplacementFifo(pManager);
        case IC_REPLACEMENT_POLICY_LRU:
            return new CGUIImageCacheReplacementLru(pManager);
        }
    }
    // No list may be left without a policy: the list goes too.
    GUI_LOG_ERROR(uB_String("CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType: Invalid replacement "
                            "policy type ") +
                  uB_String(static_cast<uB_Int>(eType)) + ".\n");
    delete pManager;
    // Callers must check for nullptr and must not touch pManager again.
    return nullptr;
}
