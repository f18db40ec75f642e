// Helpers that the chart, graph and plot share: bounded tick walks, a scoped clip, series colour slots and their stream form.
#ifndef GUICHARTHELPERS_P_H
#define GUICHARTHELPERS_P_H

#include "GUIColorPropertyObserver.h"
#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GfxWrap.h"
#include "Utils/GUITrace.h"
#include "uB_String.h"

#include <cmath>

namespace GUIChartHelpers
{
// Calls kVisit(p) for p = dStart, dStart + dStep, ... up to dEnd (inclusive or not), visiting
// only positions within [dVisibleLow, dVisibleHigh]. The walk ends however the numbers come from
// a stream: a step that is not finite or not positive visits nothing, a step below one pixel is
// widened to a whole multiple of itself (at most one visit per pixel), and a step that no longer
// moves the position ends it.
template <class Visit>
void Walk(double dStart, double dStep, double dEnd, bool bEndInclusive, double dVisibleLow, double dVisibleHigh,
          Visit&& kVisit)
{
    if (!std::isfinite(dStart) || !std::isfinite(dStep) || !(dStep > 0.0) || std::isnan(dEnd))
        return;
    if (dStep < 1.0)
        dStep *= std::ceil(1.0 / dStep);
    const double dHigh = dEnd < dVisibleHigh ? dEnd : dVisibleHigh;
    double dPos = dStart;
    if (dPos < dVisibleLow)
        dPos += std::floor((dVisibleLow - dPos) / dStep) * dStep;
    while (bEndInclusive ? dPos <= dHigh : dPos < dHigh)
    {
        if (dPos >= dVisibleLow)
            kVisit(dPos);
        const double dNext = dPos + dStep;
        if (!(dNext > dPos))
            break;
        dPos = dNext;
    }
}

// Narrows the wrapper's clip rectangle to a rectangle while it lives, then gives the old one back.
class CScopedClip
{
public:
    explicit CScopedClip(const CGUIRect& kRect) : m_rkGfx(CGUIComponentManager::GetInstance().GetGfxWrap())
    {
        m_rkGfx.GetCliprect(m_kOld);
        CGUIRect kClip = kRect;
        kClip.InterSect(m_kOld);
        m_rkGfx.SetCliprect(kClip);
    }
    ~CScopedClip() { m_rkGfx.SetCliprect(m_kOld); }
    CScopedClip(const CScopedClip&) = delete;
    CScopedClip& operator=(const CScopedClip&) = delete;

private:
    CGfxWrap& m_rkGfx;
    CGUIRect m_kOld;
};

// The horizontal (bX) or vertical extent of the wrapper's clip rectangle.
inline void VisibleRange(bool bX, double& dLow, double& dHigh)
{
    CGUIRect kClip;
    CGUIComponentManager::GetInstance().GetGfxWrap().GetCliprect(kClip);
    dLow = bX ? kClip.GetX1() : kClip.GetY1();
    dHigh = bX ? kClip.GetX2() : kClip.GetY2();
}

// Series colours of one family: slot uiBase + i for i below 10. An index beyond the count first
// fills the slots between with opaque black. False, with a log line, for an index of 10 or more
// (it would write into the next family).
inline uB_Bool PrepareSlot(CGUIColorPropertyObserver& rkSlots, uB_UInt uiBase, uB_UInt& ruiCount, uB_UInt uiIndex,
                           const char* pcWho)
{
    if (uiIndex >= 10)
    {
        GUI_LOG_WARNING(uB_String(pcWho) + uB_String(": colour index ") + uB_String(uiIndex) +
                        uB_String(" is not below 10; ignored.\n"));
        return false;
    }
    for (uB_UInt i = ruiCount; i < uiIndex; ++i)
        rkSlots.AddColorProperty(uiBase + i, false, 0xFF000000u, DUMMY_PROPERTY);
    if (uiIndex >= ruiCount)
    {
        rkSlots.AddColorProperty(uiBase + uiIndex, false, 0xFF000000u, DUMMY_PROPERTY);
        ruiCount = uiIndex + 1;
    }
    return true;
}

// Sets series colour uiIndex of the family (a fixed colour or a property binding) as PrepareSlot
// allows; false when the index is refused.
template <class Colour>
uB_Bool SetSeriesColor(CGUIColorPropertyObserver& rkSlots, uB_UInt uiBase, uB_UInt& ruiCount, uB_UInt uiIndex,
                       const Colour& kColour, const char* pcWho)
{
    if (!PrepareSlot(rkSlots, uiBase, ruiCount, uiIndex, pcWho))
        return false;
    rkSlots.SetColorProperty(uiBase + uiIndex, kColour);
    return true;
}

// A colour count from a stream: 0 to 10, else the record is refused.
inline uB_UInt ReadColorCount(const uB_Char* pcTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_Int iCount = rkReader.ReadInt(pcTag);
    if (iCount < 0 || iCount > 10)
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(pcTag), uB_String(iCount));
    return static_cast<uB_UInt>(iCount);
}

// The count, then each colour: the slot is made opaque black, then set from the stream.
inline void ReadColors(CGUIColorPropertyObserver& rkSlots, uB_UInt uiBase, uB_UInt& ruiCount,
                       const uB_Char* pcCountTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ruiCount = ReadColorCount(pcCountTag);
    for (uB_UInt i = 0; i < ruiCount; ++i)
    {
        rkSlots.AddColorProperty(uiBase + i, false, 0xFF000000u, DUMMY_PROPERTY);
        rkSlots.SetColorProperty(uiBase + i, rkReader.ReadColor("Color"));
    }
}

// At most 10 colours are written, whatever the count.
inline void WriteColors(const CGUIColorPropertyObserver& rkSlots, uB_UInt uiBase, uB_UInt uiCount,
                        const uB_Char* pcCountTag)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    const uB_UInt uiWritten = uiCount < 10 ? uiCount : 10;
    rkWriter.WriteInt(static_cast<uB_Int>(uiWritten), pcCountTag);
    for (uB_UInt i = 0; i < uiWritten; ++i)
        rkWriter.WriteColor(rkSlots.GetColorProperty(uiBase + i), "Color");
}

// A spacing or scaling from a stream that serves as a divisor or loop step: 0 is refused.
inline uB_UInt ReadNonZeroUInt(const uB_Char* pcTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt ui = rkReader.ReadUInt(pcTag);
    if (ui == 0)
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(pcTag), uB_String("0"));
    return ui;
}

// Label decimals for a step of uiSpacing pixels at vScaling units per pixel: the fewest (up to 7)
// that print every multiple exactly; bFloat is set when any are needed and never cleared.
inline uB_UByte CalcDecimals(uB_UInt uiSpacing, uB_Value vScaling, uB_Bool& bFloat)
{
    uB_UByte ubDecimals = 0;
    uB_Value vK = 1;
    while (ubDecimals <= 6)
    {
        const uB_Value v = vK * static_cast<uB_Value>(uiSpacing) * vScaling;
        if (v >= 1 && v == std::floor(v))
            break;
        bFloat = true;
        ++ubDecimals;
        vK *= 10;
    }
    return ubDecimals;
}
}  // namespace GUIChartHelpers

#endif
