// What the wheel and the wheel container share: timer registration, the eased step, saturating conversions and the streamed orientation and easing.
#ifndef GUIWHEELSHARED_P_H
#define GUIWHEELSHARED_P_H

#include "GUIAnimatable.h"
#include "GUICommonEnums.h"
#include "GUIComponentManager.h"
#include "GUIEasing.h"
#include "GUIEventHandler.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUITimer.h"
#include "Utils/GUITrace.h"

namespace WheelShared
{
// Streamed sizes and positions may be anything: conversions to integers saturate (NaN gives 0).
inline uB_UInt ToUInt(uB_Value v)
{
    if (!(v > 0))
        return 0;
    return v >= 4294967296.0f ? 0xFFFFFFFFu : static_cast<uB_UInt>(v);
}
inline uB_Int ToInt(uB_Value v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483648.0f)
        return 0x7FFFFFFF;
    return v < -2147483648.0f ? -0x7FFFFFFF - 1 : static_cast<uB_Int>(v);
}

inline CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

// The start time becomes now; a running animation keeps its registration.
inline void StartAnimation(CGUIAnimatable* pkAnimatable, uB_UInt& ruiStartTime, uB_UInt uiInterval)
{
    CGUITimer& rkTimer = Timer();
    ruiStartTime = rkTimer.GetTime();
    if (!rkTimer.IsAnimating(pkAnimatable))
        rkTimer.AddAnimationCallback(uiInterval, pkAnimatable);
}

inline void StopAnimation(CGUIAnimatable* pkAnimatable)
{
    if (CGUIComponentManager::GetInstance().HasTimer())
        Timer().RemoveAnimationCallback(pkAnimatable);
}

// The position uiElapsed into a move from vFrom to vTo; rbLast when this is the animation's last step.
// The easing curves give their start for a duration of 0: such an animation ends at once at its target.
inline uB_Value EasedStep(CGUIEasing::EasingType_t eType, uB_UInt uiElapsed, uB_Value vFrom, uB_Value vTo,
                          uB_Value vDuration, bool& rbLast)
{
    if (!(vDuration > 0))
    {
        rbLast = true;
        return vTo;
    }
    rbLast = ToUInt(vDuration) < uiElapsed;
    CGUIEasing kEasing;
    return kEasing(eType, static_cast<uB_Value>(uiElapsed), vFrom, vTo - vFrom, vDuration);
}

// The user is dragging the object: values set from elsewhere wait.
inline bool IsDragged(const CGUIObject* pkObject)
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    return rk.HasEventHandler() && rk.GetEventHandler().GetDraggedObject() == pkObject;
}

// An unknown orientation is logged and eFallback taken.
inline CGUICommonEnums::Orientation_t ReadOrientation(const uB_Char* pcTag, CGUICommonEnums::Orientation_t eFallback,
                                                      const uB_Char* pcClass)
{
    const uB_UInt ui = CGUIStreamReader::GetInstance().ReadUInt(pcTag);
    if (ui == CGUICommonEnums::OR_HORIZONTAL || ui == CGUICommonEnums::OR_VERTICAL)
        return static_cast<CGUICommonEnums::Orientation_t>(ui);
    GUI_LOG_WARNING(uB_String(pcClass) + uB_String("::ReadFromStream() unknown orientation ") + uB_String(ui) +
                    uB_String(", the default taken.\n"));
    return eFallback;
}

// An unknown easing is logged and taken as none.
inline CGUIEasing::EasingType_t ReadEasingType(const uB_Char* pcClass)
{
    const uB_Int i = CGUIStreamReader::GetInstance().ReadInt("EasingType");
    if (i >= 0 && i < static_cast<uB_Int>(CGUIEasing::EASE_NUM_OF))
        return static_cast<CGUIEasing::EasingType_t>(i);
    GUI_LOG_WARNING(uB_String(pcClass) + uB_String("::ReadFromStream() unknown easing ") + uB_String(i) +
                    uB_String(", none taken.\n"));
    return CGUIEasing::EASE_NONE;
}
}  // namespace WheelShared

#endif
