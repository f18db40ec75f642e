// CGUITransitionPush: slides source and destination together, the destination pushing the source out.
#ifndef GUITRANSITIONPUSH_H
#define GUITRANSITIONPUSH_H

#include "Transition/GUITransitionBase.h"

// The distance is the source's size, or the root's without a source; the destination's other
// coordinate is not touched. The source is put back to its place at the end, before the base
// hides or deletes it.
class CGUITransitionPush : public CGUITransitionBase
{
public:
    enum PushMode_t
    {
        FROM_LEFT = 0,
        FROM_RIGHT = 1,
        FROM_TOP = 2,
        FROM_BOTTOM = 3
    };

    CGUITransitionPush(const uB_UInt& uiTransitionTime, const PushMode_t& eMode,
                       const CGUIEasing::EasingType_t& eEasingType, const uB_Bool& bAutoDelete);

    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(uB_Value vProgress) override;

    PushMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }

private:
    PushMode_t m_eMode;
    uB_Value m_vSrcPosX;
    uB_Value m_vSrcPosY;
    CGUIEasing::EasingType_t m_eEasingType;
};

#endif
