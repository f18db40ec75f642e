// Eased values and attribute access shared by the animation types.
#include "GUIAnimationValues.h"

#include "GUIObject.h"
#include "GUISaturate.h"

namespace GUIAnimationValues
{
// The easing gets the start value and the change to the target rather than the target itself, with
// both times converted to values; for start 10 and target 50 it receives 10 and a change of 40.
uB_Value Eased(const CGUIAnimatedAttribute& rkAttribute, uB_UInt uiElapsedTime, uB_UInt uiDuration)
{
    CGUIEasing kEasing;
    const uB_Value vStart = rkAttribute.GetStartValue();
    return kEasing(rkAttribute.GetEasingType(), static_cast<uB_Value>(uiElapsedTime), vStart,
                   rkAttribute.GetTargetValue() - vStart, static_cast<uB_Value>(uiDuration));
}

void Set(CGUIObject& rkObject, CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute, uB_Value vValue)
{
    switch (eAttribute)
    {
    case CGUIAnimatedAttribute::ATTR_XPOS:
        rkObject.SetRelXPos(vValue);
        break;
    case CGUIAnimatedAttribute::ATTR_YPOS:
        rkObject.SetRelYPos(vValue);
        break;
    case CGUIAnimatedAttribute::ATTR_WIDTH:
        rkObject.SetWidth(vValue);
        break;
    case CGUIAnimatedAttribute::ATTR_HEIGHT:
        rkObject.SetHeight(vValue);
        break;
    case CGUIAnimatedAttribute::ATTR_ALPHA:
        // Truncates and keeps the low 8 bits, so 255.9 sets 255, 256 wraps to 0 and 300 to 44.
        rkObject.SetAlpha(static_cast<uB_UByte>(static_cast<uB_UInt>(GUITruncToInt(vValue)) & 0xFFu));
        break;
    default:
        break;
    }
}

uB_Value Get(const CGUIObject& rkObject, CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute)
{
    switch (eAttribute)
    {
    case CGUIAnimatedAttribute::ATTR_XPOS:
        return rkObject.GetRelXPos();
    case CGUIAnimatedAttribute::ATTR_YPOS:
        return rkObject.GetRelYPos();
    case CGUIAnimatedAttribute::ATTR_WIDTH:
        return rkObject.GetWidth();
    case CGUIAnimatedAttribute::ATTR_HEIGHT:
        return rkObject.GetHeight();
    case CGUIAnimatedAttribute::ATTR_ALPHA:
        // Alpha reads back as the stored byte, so a value of 300 passed to Set reads back here as
        // 44.
        return static_cast<uB_Value>(rkObject.GetAlpha());
    default:
        // A zero here cannot be told apart from a real zero position or size.
        return 0.0f;
    }
}
}  // namespace GUIAnimationValues
