// CGUIRange: an integer value between a minimum and a maximum, on a step grid, with a level measured from the minimum.
#ifndef GUIRANGE_H
#define GUIRANGE_H

#include "GUIStreamableObject.h"
#include "uB_Types.h"

// After every setter: minimum <= value <= maximum. Differences of the limits are taken in 64
// bits, so the full 32-bit range works.
class CGUIRange : public CGUIStreamableObject
{
public:
    enum Base_t
    {
        BASE_AT_MINIMUM = 0,
        BASE_AT_MAXIMUM = 1
    };

    CGUIRange();
    CGUIRange(const CGUIRange& kOther);
    CGUIRange& operator=(const CGUIRange& kOther);
    ~CGUIRange() override;

    // Clamped to the limits and rounded onto the step grid.
    void SetValue(uB_Int iNewValue);
    uB_Int GetValue() const { return m_iValue; }
    // The smaller argument becomes the minimum; the value is clamped, not rounded.
    void SetRange(uB_Int iMinValue, uB_Int iMaxValue);
    void SetMinValue(uB_Int iMinValue) { SetRange(iMinValue, m_iMaxValue); }
    void SetMaxValue(uB_Int iMaxValue) { SetRange(m_iMinValue, iMaxValue); }
    uB_Int GetMinValue() const { return m_iMinValue; }
    uB_Int GetMaxValue() const { return m_iMaxValue; }
    // 0 and 1 both mean every integer.
    void SetStepSize(uB_UInt uiIntValues);
    uB_UInt GetStepSize() const { return m_uiStepSize; }
    void SetStepSizeLevelPercentage(uB_UInt uiPercentage);
    void SetStepSizeLevel(uB_Value vPercent);
    // The value at the level counted from the base end.
    void SetLevelPercentage(uB_UInt uiPercentage);
    void SetLevel(uB_Value vPercent);
    // Always measured from the minimum, 0.0 to 1.0.
    uB_Value GetLevel() const { return m_vPercentValue; }
    // The level in percent, rounded to the nearest integer.
    uB_UInt GetLevelPercentage() const;
    // One step up or down; false and no change when the step would leave the range.
    uB_Bool Increase();
    uB_Bool Decrease();
    // A new base mirrors the value within the range; the level stays.
    void SetBase(Base_t eBase);
    Base_t GetBase() const { return m_eBase; }
    void SetMaximumLevelIsAlwaysValid(uB_Bool bValid) { m_bMaximumLevelIsAlwaysValid = bValid; }
    uB_Bool GetMaximumLevelIsAlwaysValid() const { return m_bMaximumLevelIsAlwaysValid; }

    // Every member but the XML tag.
    void CopyAttributes(const CGUIRange& kOther);

    void ReadFromStream() override;
    // Never with group tag or class ID, whatever the argument.
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    // Down toward the minimum onto the grid that starts there; the limits themselves stay when
    // they are always valid.
    void RoundToNextStep(uB_Int& iRangeValue) const;
    void CalcLevel();

    uB_Value m_vPercentValue;
    uB_Int m_iValue;
    uB_UInt m_uiStepSize;
    uB_Int m_iMaxValue;
    uB_Int m_iMinValue;
    Base_t m_eBase;
    uB_Bool m_bMaximumLevelIsAlwaysValid;
};

#endif
