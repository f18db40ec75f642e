// CGUIAnimationHandler: the service that owns the animations of GUI objects.
#ifndef GUIANIMATIONHANDLER_H
#define GUIANIMATIONHANDLER_H

#include "uB_Types.h"

class CGUIObject;

// So far only the creation pattern and the destruction hook that every GUI object calls; the
// animations and chains themselves are still to come, so the hook has nothing to stop.
class CGUIAnimationHandler
{
public:
    enum DeletionPolicy_t
    {
        DP_STOP = 0,
        DP_REMOVE = 1
    };

    static void CreateInstance();
    static void DeleteInstance();

    virtual ~CGUIAnimationHandler();

    // Stops (DP_STOP) or removes (DP_REMOVE) the animations of the object being destroyed.
    void NotifyOfDestruction(CGUIObject* pkObject);

    void SetDeletionPolicy(DeletionPolicy_t eDeletionPolicy) { m_eDeletionPolicy = eDeletionPolicy; }
    DeletionPolicy_t GetDeletionPolicy() const { return m_eDeletionPolicy; }

private:
    CGUIAnimationHandler();
    CGUIAnimationHandler(const CGUIAnimationHandler&);
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&);

    DeletionPolicy_t m_eDeletionPolicy;
};

#endif
