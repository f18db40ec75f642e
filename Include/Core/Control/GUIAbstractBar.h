// CGUIAbstractBar: the base of the controls that show or edit one integer value in a range.
#ifndef GUIABSTRACTBAR_H
#define GUIABSTRACTBAR_H

#include "GUIObject.h"
#include "GUIRange.h"

// Every change of the value is reported once: to OnValueChange, to the value observers (indices
// 0, 0) and, unless OnValueChange invalidated what it needed, as a whole-object invalidation.
// Main thread only; the animated walk runs from the framework timer.
class CGUIAbstractBar : public CGUIObject
{
public:
    CGUIAbstractBar();
    CGUIAbstractBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                    const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // A copy starts with no pending change.
    CGUIAbstractBar(const CGUIAbstractBar& kOther);
    CGUIAbstractBar& operator=(const CGUIAbstractBar& kOther);
    ~CGUIAbstractBar() override;

    // The value's integer form, clamped and rounded by the range; true.
    uB_Bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    const CGUIRange& GetRange() const { return m_kRange; }

    void SetLevel(uB_Value vLevel);
    void SetLevelPercentage(uB_UInt uiPercentage);
    void SetMinValue(uB_Int iMinValue);
    void SetMaxValue(uB_Int iMaxValue);
    void SetRange(uB_Int iMinValue, uB_Int iMaxValue);
    void SetStepSizeLevelPercentage(uB_UInt uiPercentage);
    void SetStepSizeLevel(uB_Value vLevel);
    void SetStepSize(uB_UInt uiStepSize);
    void SetBase(CGUIRange::Base_t eBase);
    void SetMaximumLevelIsAlwaysValid(uB_Bool bValid);

    // One step; always false, so that the parents are offered the request as well.
    uB_Bool Increase() override;
    uB_Bool Decrease() override;

    // Called first when the value changed; true when the bar invalidated what it needs redrawn.
    virtual uB_Bool OnValueChange();

    void SetAnimationSpeed(const uB_UInt& uiSpeed) { m_uiAnimationSpeed = uiSpeed; }
    uB_UInt GetAnimationSpeed() const { return m_uiAnimationSpeed; }
    void SetAnimationInterval(const uB_UInt& uiInterval) { m_uiAnimationInterval = uiInterval; }
    uB_UInt GetAnimationInterval() const { return m_uiAnimationInterval; }
    // Walks the value to the target on a 30 ms tick, by the speed or the step size, whichever is
    // larger; a call while walking only moves the target.
    void AnimateToValue(uB_Int iValue);
    uB_Int GetTargetValue() const { return m_iTargetValue; }
    void DoAnimate(const uB_Value& vTimes) override;

    // The bar's part of its subclasses' records; never a class ID of its own.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    // Reports a value that differs from the one last reported.
    void CheckForValueChange();
    void CopyAttributes(const CGUIAbstractBar& kOther);

    CGUIRange m_kRange;
    uB_Int m_iOldValue;
    uB_UInt m_uiAnimationSpeed;
    uB_UInt m_uiAnimationInterval;
    uB_Int m_iTargetValue;

private:
    void Init();
};

#endif
