// CGUIAnimationStdGUIObject: animates x, y, width, height and alpha of one object together, each switchable.
#ifndef GUIANIMATIONSTDGUIOBJECT_H
#define GUIANIMATIONSTDGUIOBJECT_H

#include "GUIAnimation.h"

// Entry i of the attribute list animates attribute i (x 0, y 1, width 2, height 3, alpha 4). An
// enabled attribute with EASE_NONE is held at its start value; a disabled one is left alone.
class CGUIAnimationStdGUIObject : public CGUIAnimation
{
public:
    static constexpr uB_UInt STDGUIOBJECT_ANIMATION_CLASS_VERSION = 2;
    static constexpr uB_UInt NOF_ATTRIBUTES = 5;
    // The stream tag of each attribute's group.
    static const uB_Char* const XMLTAG_ATTRIBUTES[NOF_ATTRIBUTES];

    // All five enabled, linear, from 0 to 0.
    CGUIAnimationStdGUIObject();
    // All enabled; start and target are the object's current values until the caller sets them.
    CGUIAnimationStdGUIObject(CGUIObject* pkAnimatedObject, const CGUIEasing::EasingType_t& eEasingX,
                              const CGUIEasing::EasingType_t& eEasingY, const CGUIEasing::EasingType_t& eEasingWidth,
                              const CGUIEasing::EasingType_t& eEasingHeight,
                              const CGUIEasing::EasingType_t& eEasingAlpha, const uB_UInt& uiDuration,
                              const uB_UInt& uiStepTime);
    // The same with one easing for all five.
    CGUIAnimationStdGUIObject(CGUIObject* pkAnimatedObject, const CGUIEasing::EasingType_t& eEasing,
                              const uB_UInt& uiDuration, const uB_UInt& uiStepTime);
    ~CGUIAnimationStdGUIObject() override;

    void ApplyAnimation(uB_UInt uiElapsedTime) override;
    // Version 0 and 1 blocks with "NumOfAttr" outside 0 to 5 are refused with CGUIStreamingException.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // The object's five current values; nothing for null.
    void SetStartValues(const CGUIObject* pkObject);
    void SetTargetValues(const CGUIObject* pkObject);

    // Entry uiN of the list; an index of 5 or more reads EASE_NONE or 0 and writes nothing.
    CGUIEasing::EasingType_t GetEasingForNthAttribute(const uB_UInt& uiN) const;
    void SetEasingForNthAttribute(const uB_UInt& uiN, const CGUIEasing::EasingType_t& eEasingType);
    uB_Value GetStartValueForNthAttribute(const uB_UInt& uiN) const;
    void SetStartValueForNthAttribute(const uB_UInt& uiN, const uB_Value& vStart);
    uB_Value GetTargetValueForNthAttribute(const uB_UInt& uiN) const;
    void SetTargetValueForNthAttribute(const uB_UInt& uiN, const uB_Value& vTarget);
    // Ignored, and false, for an index of 5 or more.
    void SetEnabledNthAttribute(const uB_UInt& uiN, const uB_Bool& bEnabled);
    uB_Bool GetEnabledNthAttribute(const uB_UInt& uiN) const;
    // The object's current value of attribute uiN; 0 without object or beyond the fifth.
    uB_Value GetAnimatedObjectNthAttribute(const uB_UInt& uiN) const;
    // Sets attribute uiN of the object and invalidates it; nothing without object or beyond the fifth.
    void SetAnimatedObjectNthAttribute(const uB_UInt& uiN, const uB_Value& vValue);

private:
    CGUIAnimationStdGUIObject(const CGUIAnimationStdGUIObject&);
    CGUIAnimationStdGUIObject& operator=(const CGUIAnimationStdGUIObject&);

    void Init(const CGUIEasing::EasingType_t* peEasings);

    CGUIAnimatedAttribute::AnimatedAttribute_t m_eType[NOF_ATTRIBUTES];
    uB_Bool m_bEnabled[NOF_ATTRIBUTES];
};

#endif
