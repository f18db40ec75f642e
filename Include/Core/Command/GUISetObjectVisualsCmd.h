// CGUISetObjectVisualsCmd: gives one object a new position, size and alpha, at once or animated.
#ifndef GUISETOBJECTVISUALSCMD_H
#define GUISETOBJECTVISUALSCMD_H

#include "Command/GUICommand.h"
#include "GUIEasing.h"
#include "GUIObjectHandles.h"

// Each group (position, size, alpha) applies only when it is active. An animated group starts a
// new animation from the object's current value, which the animation handler deletes when it has
// finished; the command keeps no pointer to it. An unknown target is no error.
class CGUISetObjectVisualsCmd : public CGUICommand
{
public:
    static constexpr uB_UInt SETOBJECTVISUALS_CMD_CLASS_VERSION = 1;
    // The step time of the animations the command starts.
    static constexpr uB_UInt ANIMATION_STEP_TIME = 25;

    CGUISetObjectVisualsCmd();
    CGUISetObjectVisualsCmd(ObjectHandle_t eTargetObject, uB_Bool bChangePosition, uB_Value vTargetX, uB_Value vTargetY,
                            uB_Bool bAnimatePosition, uB_UInt uiPositionDuration,
                            CGUIEasing::EasingType_t ePositionEasing, uB_Bool bChangeSize, uB_Value vTargetWidth,
                            uB_Value vTargetHeight, uB_Bool bAnimateSize, uB_UInt uiSizeDuration,
                            CGUIEasing::EasingType_t eSizeEasing, uB_Bool bChangeAlpha, uB_UByte ubTargetAlpha,
                            uB_Bool bAnimateAlpha, uB_UInt uiAlphaDuration, CGUIEasing::EasingType_t eAlphaEasing);
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // The fields in the order of the record, for comparisons.
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    uB_Bool GetChangePosition() const { return m_bChangePosition; }
    uB_Value GetTargetX() const { return m_vTargetX; }
    uB_Value GetTargetY() const { return m_vTargetY; }
    uB_Bool GetAnimatePosition() const { return m_bAnimatePosition; }
    uB_UInt GetPositionDuration() const { return m_uiPositionDuration; }
    CGUIEasing::EasingType_t GetPositionEasing() const { return m_ePositionEasing; }
    uB_Bool GetChangeSize() const { return m_bChangeSize; }
    uB_Value GetTargetWidth() const { return m_vTargetWidth; }
    uB_Value GetTargetHeight() const { return m_vTargetHeight; }
    uB_Bool GetAnimateSize() const { return m_bAnimateSize; }
    uB_UInt GetSizeDuration() const { return m_uiSizeDuration; }
    CGUIEasing::EasingType_t GetSizeEasing() const { return m_eSizeEasing; }
    uB_Bool GetChangeAlpha() const { return m_bChangeAlpha; }
    uB_UByte GetTargetAlpha() const { return m_ubTargetAlpha; }
    uB_Bool GetAnimateAlpha() const { return m_bAnimateAlpha; }
    uB_UInt GetAlphaDuration() const { return m_uiAlphaDuration; }
    CGUIEasing::EasingType_t GetAlphaEasing() const { return m_eAlphaEasing; }

private:
    ObjectHandle_t m_eTargetObject;
    uB_Bool m_bChangePosition;
    uB_Value m_vTargetX;
    uB_Value m_vTargetY;
    uB_Bool m_bAnimatePosition;
    uB_UInt m_uiPositionDuration;
    CGUIEasing::EasingType_t m_ePositionEasing;
    uB_Bool m_bChangeSize;
    uB_Value m_vTargetWidth;
    uB_Value m_vTargetHeight;
    uB_Bool m_bAnimateSize;
    uB_UInt m_uiSizeDuration;
    CGUIEasing::EasingType_t m_eSizeEasing;
    uB_Bool m_bChangeAlpha;
    uB_UByte m_ubTargetAlpha;
    uB_Bool m_bAnimateAlpha;
    uB_UInt m_uiAlphaDuration;
    CGUIEasing::EasingType_t m_eAlphaEasing;
};

#endif
