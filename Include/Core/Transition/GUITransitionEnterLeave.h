// CGUITransitionEnterLeave: slides the destination in over the source, or the source out from over the destination.
#ifndef GUITRANSITIONENTERLEAVE_H
#define GUITRANSITIONENTERLEAVE_H

#include "Transition/GUITransitionBase.h"

// Only one object moves: entering, the destination comes in from a side and ends on the source's
// place; leaving, the source slides out by its own size and uncovers the destination standing
// at its place. The distance is the source's size, or the root's without a source.
class CGUITransitionEnterLeave : public CGUITransitionBase
{
public:
    enum EnterLeaveMode_t
    {
        ENTER_FROM_LEFT = 0,
        ENTER_FROM_RIGHT = 1,
        ENTER_FROM_TOP = 2,
        ENTER_FROM_BOTTOM = 3,
        LEAVE_TO_LEFT = 4,
        LEAVE_TO_RIGHT = 5,
        LEAVE_TO_TOP = 6,
        LEAVE_TO_BOTTOM = 7
    };

    CGUITransitionEnterLeave(const uB_UInt& uiTransitionTime, const EnterLeaveMode_t& eMode,
                             const CGUIEasing::EasingType_t& eEasingType, const uB_Bool& bAutoDelete);

    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(uB_Value vProgress) override;

    EnterLeaveMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }

private:
    EnterLeaveMode_t m_eMode;
    uB_Value m_vSrcPosX;
    uB_Value m_vSrcPosY;
    CGUIEasing::EasingType_t m_eEasingType;
};

#endif
