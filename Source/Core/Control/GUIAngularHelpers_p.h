// Helpers that the angular value controls share: pointer angles, angle-to-value and value-to-angle mappings in the circular slider's and knob's sense (0 straight up, clockwise), computed so that no conversion overflows.
#ifndef GUIANGULARHELPERS_P_H
#define GUIANGULARHELPERS_P_H

#include "GUIObject.h"
#include "GUIRange.h"
#include "GUISaturate.h"

#include <cmath>

namespace GUIAngularHelpers
{
const uB_Value cvDegreesToRadians = 0.017453292f;
const uB_Value cvPi = 3.1415927f;
// A thousandth of a value unit: far below what a pointer can choose, far above single-precision
// rounding of the angles.
const double cdUnitTolerance = 1e-3;

// The range's span in 64 bits: the full 32-bit range does not overflow.
inline long long RangeSpan(const CGUIRange& kRange)
{
    return static_cast<long long>(kRange.GetMaxValue()) - kRange.GetMinValue();
}

// The direction of an absolute point from the object's centre: 0 straight up, 90 to the right,
// -90 to the left, -180 straight down; always in [-180, 180).
inline uB_Value PointerAngle(const CGUIObject& kObject, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    const uB_Value vDX = vAbsX - (kObject.GetAbsXPos() + 0.5f * kObject.GetWidth());
    const uB_Value vDY = vAbsY - (kObject.GetAbsYPos() + 0.5f * kObject.GetHeight());
    uB_Value vAngle = std::atan2(vDY, vDX) * 180.0f / cvPi + 90.0f;
    if (vAngle >= 180.0f)
        vAngle -= 360.0f;
    return vAngle;
}

// The start angle first, then the end angle: a span given the wrong way round ends at the end.
inline uB_Value ClampAngle(uB_Value vAngle, const uB_Value& vStart, const uB_Value& vEnd)
{
    if (vStart > vAngle)
        vAngle = vStart;
    if (vAngle > vEnd)
        vAngle = vEnd;
    return vAngle;
}

// The value at the angle between start and end (the start is the minimum, or the maximum with
// the base there), not yet clamped or rounded by the range. Equal angles have no proportion:
// every angle then gives the minimum.
inline uB_Int AngleToValue(const CGUIRange& kRange, const uB_Value& vAngle, const uB_Value& vStart,
                           const uB_Value& vEnd)
{
    const long long llSpan = RangeSpan(kRange);
    if (llSpan == 0)
        return 0;
    const uB_Value vAngles = vEnd - vStart;
    if (vAngles == 0.0f)
        return kRange.GetMinValue();
    const uB_Value vFraction = (vAngle - vStart) / vAngles;
    const double dUnits = static_cast<double>(vFraction) * static_cast<double>(llSpan);
    // The angle of a value, in single precision, may fall a hair short of it; truncating that
    // would turn the value into the one below whenever the angle is mapped back.
    long long llValue = GUITruncToInt64(dUnits + (dUnits < 0.0 ? -cdUnitTolerance : cdUnitTolerance)) +
                        kRange.GetMinValue();
    if (kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM)
        llValue = static_cast<long long>(kRange.GetMaxValue()) - llValue + kRange.GetMinValue();
    return GUITruncToInt(static_cast<double>(llValue));
}

// The angle of the range's value: from the start with the base at the minimum, from the end
// with the base at the maximum; 0 for a range without span; clamped to the angles.
inline uB_Value ValueToAngle(const CGUIRange& kRange, const uB_Value& vStart, const uB_Value& vEnd)
{
    const long long llSpan = RangeSpan(kRange);
    uB_Value vAngle = 0.0f;
    if (llSpan != 0)
    {
        const double dOffset = static_cast<double>(static_cast<long long>(kRange.GetValue()) - kRange.GetMinValue());
        const double dPart = static_cast<double>(vEnd - vStart) / static_cast<double>(llSpan) * dOffset;
        vAngle = kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? static_cast<uB_Value>(vEnd - dPart)
                                                                : static_cast<uB_Value>(vStart + dPart);
    }
    return ClampAngle(vAngle, vStart, vEnd);
}
}  // namespace GUIAngularHelpers

#endif
