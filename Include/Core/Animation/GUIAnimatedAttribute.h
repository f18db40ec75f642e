// CGUIAnimatedAttribute: one animated value of an animation: which attribute, its easing curve, start and target.
#ifndef GUIANIMATEDATTRIBUTE_H
#define GUIANIMATEDATTRIBUTE_H

#include "GUIEasing.h"
#include "uB_Types.h"

// A value type: animations keep their attributes by copy.
class CGUIAnimatedAttribute
{
public:
    // ATTR_FIRST shares 0 with ATTR_XPOS, and ATTR_COUNT (5) lies one past ALPHA, so a loop from
    // ATTR_FIRST while below ATTR_COUNT visits x, y, width, height and alpha; ATTR_NONE (-1) falls
    // outside that range.
    enum AnimatedAttribute_t : uB_Int
    {
        ATTR_NONE = -1,
        ATTR_FIRST = 0,
        ATTR_XPOS = 0,
        ATTR_YPOS = 1,
        ATTR_WIDTH = 2,
        ATTR_HEIGHT = 3,
        ATTR_ALPHA = 4,
        ATTR_COUNT = 5
    };

    // Default state: ATTR_NONE with EASE_NONE, start and target 0, which names no attribute to
    // animate.
    CGUIAnimatedAttribute()
        : m_eAttributeType(ATTR_NONE), m_eEasingType(CGUIEasing::EASE_NONE), m_vStartValue(0.0f), m_vTargetValue(0.0f)
    {
    }
    // The values are taken as given, with no check of the attribute type or of start against
    // target.
    CGUIAnimatedAttribute(const AnimatedAttribute_t& eAttributeType, const CGUIEasing::EasingType_t& eEasingType,
                          const uB_Value& vStartValue, const uB_Value& vTargetValue)
        : m_eAttributeType(eAttributeType), m_eEasingType(eEasingType), m_vStartValue(vStartValue),
          m_vTargetValue(vTargetValue)
    {
    }

    AnimatedAttribute_t GetAttributeType() const { return m_eAttributeType; }
    void SetEasingType(const CGUIEasing::EasingType_t& eEasingType) { m_eEasingType = eEasingType; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    void SetStartValue(const uB_Value& vStartValue) { m_vStartValue = vStartValue; }
    uB_Value GetStartValue() const { return m_vStartValue; }
    void SetTargetValue(const uB_Value& vTargetValue) { m_vTargetValue = vTargetValue; }
    uB_Value GetTargetValue() const { return m_vTargetValue; }

private:
    // Set only by the constructors; no setter exists, so changing it means assigning a whole new
    // attribute.
    AnimatedAttribute_t m_eAttributeType;
    CGUIEasing::EasingType_t m_eEasingType;
    uB_Value m_vStartValue;
    uB_Value m_vTargetValue;
};

#endif
