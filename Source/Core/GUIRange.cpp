// CGUIRange: clamping, step rounding, levels, base mirroring and the range's stream form.
#include "GUIRange.h"

#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Level arguments outside 0..1 (NaN included) are pinned to the nearer end.
uB_Value ClampUnit(uB_Value v)
{
    // The negated test also catches NaN, which fails every comparison, so NaN becomes 0 instead of
    // reaching the level arithmetic.
    if (!(v > 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}
}  // namespace

// Starts as the range 0..1 with value 0, step 1 and level 0, which already agree, so no CalcLevel
// call is needed.
CGUIRange::CGUIRange()
    : m_vPercentValue(0.0f),
      m_iValue(0),
      m_uiStepSize(1),
      m_iMaxValue(1),
      m_iMinValue(0),
      m_eBase(BASE_AT_MINIMUM),
      m_bMaximumLevelIsAlwaysValid(false)
{
    SetXMLTag(uB_String("GUIRange"));
}

CGUIRange::CGUIRange(const CGUIRange& kOther) : CGUIStreamableObject(kOther) { CopyAttributes(kOther); }

// Copies only the range's own fields through CopyAttributes; the streamable base part of this
// object is left as it was.
CGUIRange& CGUIRange::operator=(const CGUIRange& kOther)
{
    CopyAttributes(kOther);
    return *this;
}

CGUIRange::~CGUIRange() {}

// Copies all seven fields as they are, the stored level included, so nothing is clamped, rounded
// or recomputed.
void CGUIRange::CopyAttributes(const CGUIRange& kOther)
{
    m_vPercentValue = kOther.m_vPercentValue;
    m_iValue = kOther.m_iValue;
    m_uiStepSize = kOther.m_uiStepSize;
    m_iMaxValue = kOther.m_iMaxValue;
    m_iMinValue = kOther.m_iMinValue;
    m_eBase = kOther.m_eBase;
    m_bMaximumLevelIsAlwaysValid = kOther.m_bMaximumLevelIsAlwaysValid;
}

// Rounds down onto the step grid counted from the minimum, and the callers only pass values
// already inside the range: with minimum 0 and step 5, 13 becomes 10. A step of 0 or 1 leaves the
// value unchanged.
void CGUIRange::RoundToNextStep(uB_Int& iRangeValue) const
{
    if (m_uiStepSize <= 1)
        return;
    // With the flag set both ends stay reachable even off the grid: in 0..12 with step 5, 12 stays
    // 12 instead of becoming 10.
    if (m_bMaximumLevelIsAlwaysValid && (iRangeValue == m_iMaxValue || iRangeValue == m_iMinValue))
        return;
    // The offset is taken in 64 bits because value minus minimum can exceed 32 bits, as in the
    // range -2147483648..2147483647.
    const long long llOffset = static_cast<long long>(iRangeValue) - m_iMinValue;
    const long long llStep = m_uiStepSize;
    iRangeValue = static_cast<uB_Int>(m_iMinValue + (llOffset / llStep) * llStep);
}

// The level is the value's fraction of the span from the minimum, without regard to the base: in
// 10..20 a value of 15 gives 0.5. An empty span gives 0 instead of dividing by zero.
void CGUIRange::CalcLevel()
{
    if (m_iMaxValue == m_iMinValue)
    {
        m_vPercentValue = 0.0f;
        return;
    }
    const long long llSpan = static_cast<long long>(m_iMaxValue) - m_iMinValue;
    const long long llOffset = static_cast<long long>(m_iValue) - m_iMinValue;
    m_vPercentValue = static_cast<uB_Value>(llOffset) / static_cast<uB_Value>(llSpan);
}

void CGUIRange::SetValue(uB_Int iNewValue)
{
    // The early return skips clamping and rounding, so setting the current value never re-rounds
    // it.
    if (iNewValue == m_iValue)
        return;
    if (iNewValue < m_iMinValue)
        iNewValue = m_iMinValue;
    if (iNewValue > m_iMaxValue)
        iNewValue = m_iMaxValue;
    // Clamping comes first so rounding only sees in-range values: in 0..95 with step 10, 150 is
    // clamped to 95 and rounded to 90, unless the extreme-levels flag keeps 95.
    RoundToNextStep(iNewValue);
    m_iValue = iNewValue;
    CalcLevel();
}

void CGUIRange::SetRange(uB_Int iMinValue, uB_Int iMaxValue)
{
    // Reversed bounds are swapped, so SetRange(10, 0) acts like SetRange(0, 10).
    if (iMaxValue < iMinValue)
    {
        const uB_Int i = iMinValue;
        iMinValue = iMaxValue;
        iMaxValue = i;
    }
    if (iMinValue == m_iMinValue && iMaxValue == m_iMaxValue)
        return;
    m_iMinValue = iMinValue;
    m_iMaxValue = iMaxValue;
    // The value is clamped to the new bounds but not rounded to the step: with step 20 and value
    // 50, narrowing to 0..30 leaves 30.
    if (m_iValue < m_iMinValue)
        m_iValue = m_iMinValue;
    if (m_iValue > m_iMaxValue)
        m_iValue = m_iMaxValue;
    CalcLevel();
}

void CGUIRange::SetStepSize(uB_UInt uiIntValues)
{
    if (uiIntValues == m_uiStepSize)
        return;
    m_uiStepSize = uiIntValues;
    // Rounding a copy before SetValue makes its early-return test compare the rounded value; if
    // that equals the current one, nothing changes.
    uB_Int iValue = m_iValue;
    RoundToNextStep(iValue);
    SetValue(iValue);
}

void CGUIRange::SetStepSizeLevelPercentage(uB_UInt uiPercentage)
{
    // The step is that share of the span, truncated: span 200 at 15 percent gives a step of 30; 0
    // percent gives step 0, which turns rounding off.
    const uB_UInt uiPercent = uiPercentage > 100 ? 100 : uiPercentage;
    const double dSpan = static_cast<double>(static_cast<long long>(m_iMaxValue) - m_iMinValue);
    SetStepSize(static_cast<uB_UInt>(GUITruncToInt64(dSpan / 100.0 * uiPercent)));
}

void CGUIRange::SetStepSizeLevel(uB_Value vPercent)
{
    const double dSpan = static_cast<double>(static_cast<long long>(m_iMaxValue) - m_iMinValue);
    // The same with a fraction: span 200 at 0.25 gives a step of 50.
    SetStepSize(static_cast<uB_UInt>(GUITruncToInt64(dSpan * ClampUnit(vPercent))));
}

void CGUIRange::SetLevelPercentage(uB_UInt uiPercentage)
{
    const uB_UInt uiPercent = uiPercentage > 100 ? 100 : uiPercentage;
    const uB_Float fSpan = static_cast<uB_Float>(static_cast<long long>(m_iMaxValue) - m_iMinValue);
    const uB_Float fPart = fSpan * static_cast<uB_Float>(uiPercent) / 100.0f;
    // With the base at the maximum the level is measured down from it: in 0..200, 25 percent gives
    // 50 at the minimum base and 150 at the maximum base. SetValue then clamps and rounds.
    const uB_Float fValue = m_eBase == BASE_AT_MAXIMUM ? static_cast<uB_Float>(m_iMaxValue) - fPart
                                                       : static_cast<uB_Float>(m_iMinValue) + fPart;
    SetValue(GUITruncToInt(fValue));
}

void CGUIRange::SetLevel(uB_Value vPercent)
{
    // The fraction is cut to whole percent before use, so 0.257 acts as 25 percent.
    SetLevelPercentage(static_cast<uB_UInt>(GUITruncToInt(ClampUnit(vPercent) * 100.0f)));
}

uB_UInt CGUIRange::GetLevelPercentage() const
{
    // Adding 0.5 rounds to the nearest percent: a level of 0.255 reads as 26.
    return static_cast<uB_UInt>(GUITruncToInt(ClampUnit(m_vPercentValue) * 100.0f + 0.5f));
}

uB_Bool CGUIRange::Increase()
{
    // Summed in 64 bits so a value near the 32-bit top plus the step cannot wrap. A step that
    // would pass the maximum is refused, not clamped: in 0..100 at 95 with step 10 the value stays
    // 95 and false is returned.
    const long long llNext = static_cast<long long>(m_iValue) + m_uiStepSize;
    if (llNext > m_iMaxValue)
        return false;
    SetValue(static_cast<uB_Int>(llNext));
    return true;
}

uB_Bool CGUIRange::Decrease()
{
    // Mirror of Increase: a step below the minimum leaves the value as it is and returns false.
    const long long llNext = static_cast<long long>(m_iValue) - m_uiStepSize;
    if (llNext < m_iMinValue)
        return false;
    SetValue(static_cast<uB_Int>(llNext));
    return true;
}

void CGUIRange::SetBase(Base_t eBase)
{
    // Switching base mirrors the value across the range, so in 0..100 a value of 30 becomes 70;
    // asking for the current base changes nothing.
    if (eBase == m_eBase)
        return;
    // Within the range, so the mirrored value fits 32 bits again.
    m_iValue = static_cast<uB_Int>(static_cast<long long>(m_iMaxValue) + m_iMinValue - m_iValue);
    m_eBase = eBase;
}

void CGUIRange::ReadFromStream()
{
    ReadStreamingHeader(1, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Only the two known bases; any other number from a file counts as the minimum.
    SetBase(rkReader.ReadInt("Base") == BASE_AT_MAXIMUM ? BASE_AT_MAXIMUM : BASE_AT_MINIMUM);
    m_bMaximumLevelIsAlwaysValid = rkReader.ReadBool("ExtremeLevelsAreAlwaysValid");
    // Range, then step, then value: SetValue clamps against the read bounds and rounds with the
    // read step, and the flag read just before decides whether an off-grid extreme survives. The
    // base, set first, mirrors the old value, which the read value then replaces.
    const uB_Int iMin = rkReader.ReadInt("MinValue");
    const uB_Int iMax = rkReader.ReadInt("MaxValue");
    SetRange(iMin, iMax);
    SetStepSize(static_cast<uB_UInt>(rkReader.ReadInt("StepSize")));
    SetValue(rkReader.ReadInt("Value"));
}

void CGUIRange::WriteToStream(uB_Bool)
{
    WriteStreamingHeader(false, "", 0, 1);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Fields go out in the order ReadFromStream reads them; the level is not among them.
    rkWriter.WriteInt(static_cast<uB_Int>(m_eBase), "Base");
    rkWriter.WriteBool(m_bMaximumLevelIsAlwaysValid, "ExtremeLevelsAreAlwaysValid");
    rkWriter.WriteInt(m_iMinValue, "MinValue");
    rkWriter.WriteInt(m_iMaxValue, "MaxValue");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiStepSize), "StepSize");
    rkWriter.WriteInt(m_iValue, "Value");
}
