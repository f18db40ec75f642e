// CGUIBaseSlider: track and knob geometry, pointer-to-value mapping, the three click modes, the vector look and the stream record.
#include "Control/GUIBaseSlider.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIProperties.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "Utils/GUITrace.h"

#include <cmath>

namespace
{
const uB_Char* const cpcBaseSliderTag = "GUIBaseSlider";
const uB_UInt cuiBaseSliderClassVersion = 5;
const uB_Value cvTickHalfLength = 5.0f;

uB_Value RoundHalfUp(uB_Value v)
{
    // Adds 0.5, then truncates, so 12.5 gives 13 and 12.4 gives 12.
    return static_cast<uB_Value>(GUITruncToInt(static_cast<double>(v) + 0.5));
}
}  // namespace

// m_eStyle is set in the initializer list because SetKnobSize in Init reads it to decide which
// knob side gets the minimum size.
CGUIBaseSlider::CGUIBaseSlider() : CGUIAbstractBar(), m_eStyle(CGUICommonEnums::OR_HORIZONTAL)
{
    Init(0, 0, 0, 0, CGUIRange::BASE_AT_MINIMUM);
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const uB_Int& iValue,
                               const uB_Int& iMin, const uB_Int& iMax, const uB_UInt& uiStepSize,
                               const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eStyle,
                               const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), m_eStyle(eStyle)
{
    Init(iValue, iMin, iMax, uiStepSize, eBase);
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Int& iValue,
                               const uB_Int& iMin, const uB_Int& iMax, const uB_UInt& uiStepSize,
                               const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eStyle,
                               const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), m_eStyle(eStyle)
{
    Init(iValue, iMin, iMax, uiStepSize, eBase);
}

CGUIBaseSlider::CGUIBaseSlider(const CGUIBaseSlider& kOther)
    : CGUIAbstractBar(kOther), m_bStartOnKnob(false), m_kKnobAbsRect()
{
    CopySliderAttributes(kOther);
}

CGUIBaseSlider& CGUIBaseSlider::operator=(const CGUIBaseSlider& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIAbstractBar::operator=(kOther);
    CopySliderAttributes(kOther);
    return *this;
}

CGUIBaseSlider::~CGUIBaseSlider() {}

void CGUIBaseSlider::CopySliderAttributes(const CGUIBaseSlider& kOther)
{
    m_vKnobSizeHorizontal = kOther.m_vKnobSizeHorizontal;
    m_vKnobSizeVertical = kOther.m_vKnobSizeVertical;
    m_vSliderMaxPos = kOther.m_vSliderMaxPos;
    m_vSliderMinPos = kOther.m_vSliderMinPos;
    m_vSliderTrackDistance = kOther.m_vSliderTrackDistance;
    m_vDiffKnobMouse = kOther.m_vDiffKnobMouse;
    m_eStyle = kOther.m_eStyle;
    m_kRelDraggingPoint = kOther.m_kRelDraggingPoint;
    m_bDraggingMode = kOther.m_bDraggingMode;
    m_vMinimumKnobSize = kOther.m_vMinimumKnobSize;
    m_eSliderMode = kOther.m_eSliderMode;
    m_iScrollDistance = kOther.m_iScrollDistance;
}

void CGUIBaseSlider::Init(uB_Int iValue, uB_Int iMin, uB_Int iMax, uB_UInt uiStepSize, CGUIRange::Base_t eBase)
{
    SetXMLTag(cpcBaseSliderTag);
    // The track fields are zeroed and m_vMinimumKnobSize is set before SetKnobSize, which applies
    // the minimum and calls SetSliderTrackDistance with the current distance. Base, range and step
    // size are set before the value is set.
    m_vSliderTrackDistance = 0.0f;
    m_vSliderMaxPos = 0.0f;
    m_vSliderMinPos = 0.0f;
    m_vDiffKnobMouse = 0.0f;
    m_vKnobSizeHorizontal = 0.0f;
    m_vKnobSizeVertical = 0.0f;
    m_vMinimumKnobSize = 10.0f;
    m_kRelDraggingPoint = CGUIPoint(0.0f, 0.0f);
    m_kKnobAbsRect = CGUIRect();
    SetKnobSize(static_cast<uB_Value>(
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE)));
    m_bDraggingMode = false;
    m_bStartOnKnob = false;
    m_eSliderMode = SM_JUMPTOCLICK;
    m_iScrollDistance = 40;
    SetBase(eBase);
    SetRange(iMin, iMax);
    SetStepSize(uiStepSize);
    SetValue(CGUIValue(iValue));
}

void CGUIBaseSlider::SetWidth(const uB_Value& vWidth)
{
    CGUIAbstractBar::SetWidth(vWidth);
    // Only a change along the slider's own axis recomputes the track ends.
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
        SetSliderTrackDistance(m_vSliderTrackDistance);
}

void CGUIBaseSlider::SetHeight(const uB_Value& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
        SetSliderTrackDistance(m_vSliderTrackDistance);
}

void CGUIBaseSlider::SetSliderTrackDistance(uB_Value vDistance)
{
    const uB_Value vOldMax = m_vSliderMaxPos;
    const uB_Value vOldMin = m_vSliderMinPos;
    const uB_Value vOldDistance = m_vSliderTrackDistance;
    m_vSliderMinPos = vDistance;
    m_vSliderTrackDistance = vDistance;
    // Ends are measured to the knob's leading edge. With width 200, knob 20 and distance 10, min
    // is 10 and max is 170, giving a track of 160.
    m_vSliderMaxPos = m_eStyle == CGUICommonEnums::OR_VERTICAL ? GetHeight() - m_vKnobSizeVertical - vDistance
                                                               : GetWidth() - m_vKnobSizeHorizontal - vDistance;
    // When the widget is too short the ends swap. With width 30, knob 20 and distance 10, max
    // comes out as 0, so min becomes 0 and max becomes 10.
    if (vDistance > m_vSliderMaxPos)
    {
        m_vSliderMinPos = m_vSliderMaxPos;
        m_vSliderMaxPos = vDistance;
    }
    // Redraws only when an end or the distance actually changed.
    if (m_vSliderMaxPos == vOldMax && m_vSliderMinPos == vOldMin && m_vSliderTrackDistance == vOldDistance)
        return;
    InvalidateArea();
}

uB_Value CGUIBaseSlider::GetSliderTrackLength() const
{
    // fabs keeps the length positive even if the ends ever arrive in reverse order, for instance
    // from a stream.
    return std::fabs(m_vSliderMaxPos - m_vSliderMinPos);
}

void CGUIBaseSlider::SetKnobSize(const uB_Value& vSize)
{
    SetKnobSizeHorizontal(vSize);
    SetKnobSizeVertical(vSize);
}

void CGUIBaseSlider::SetKnobSizeHorizontal(const uB_Value& vSize)
{
    m_vKnobSizeHorizontal = vSize;
    // The minimum applies only to the side along the track; the cross-axis size is kept as given.
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL && m_vKnobSizeHorizontal < m_vMinimumKnobSize)
        m_vKnobSizeHorizontal = m_vMinimumKnobSize;
    SetSliderTrackDistance(m_vSliderTrackDistance);
}

void CGUIBaseSlider::SetKnobSizeVertical(const uB_Value& vSize)
{
    m_vKnobSizeVertical = vSize;
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL && m_vKnobSizeVertical < m_vMinimumKnobSize)
        m_vKnobSizeVertical = m_vMinimumKnobSize;
    SetSliderTrackDistance(m_vSliderTrackDistance);
}

uB_Int CGUIBaseSlider::ValueAtPosition(const uB_Value& vAbsX, const uB_Value& vAbsY) const
{
    // The range is held in 64 bits so the span and sums of two int limits cannot overflow.
    const long long llMin = m_kRange.GetMinValue();
    const long long llMax = m_kRange.GetMaxValue();
    const long long llSpan = llMax - llMin;
    // A range of zero width gives 0, not the minimum.
    if (llSpan == 0)
        return 0;
    const double dTrack = GetSliderTrackLength();
    // Without a track every position is the minimum; dividing by it would give infinite units.
    if (!(dTrack > 0.0))
        return static_cast<uB_Int>(llMin);
    double dOffset = 0.0;
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
        dOffset = static_cast<double>(vAbsX) - GetCurrentAbsXPos() - m_vSliderMinPos - 0.5 * m_vKnobSizeHorizontal;
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
        dOffset = static_cast<double>(vAbsY) - GetCurrentAbsYPos() - m_vSliderMinPos - 0.5 * m_vKnobSizeVertical;
    // Continuing the example, a range of 0 to 100 on a 160 track gives 80*100/160 = 50 units.
    const double dUnits = dOffset * static_cast<double>(llSpan) / dTrack;
    // Floor at the minimum base and ceil at the maximum base, so partial units always round away
    // from the base end.
    long long llUnits = GUITruncToInt64(m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? std::ceil(dUnits)
                                                                                        : std::floor(dUnits));
    // Units beyond the span all end at a limit; bounding them keeps the sum within 64 bits.
    if (llUnits > llSpan)
        llUnits = llSpan;
    if (llUnits < -llSpan)
        llUnits = -llSpan;
    // At the maximum base, units count down from the top, so 50 units on 0 to 100 gives 50 from
    // either end.
    long long llValue = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? llMax - llUnits : llMin + llUnits;
    if (llValue < llMin)
        llValue = llMin;
    if (llValue > llMax)
        llValue = llMax;
    return static_cast<uB_Int>(llValue);
}

void CGUIBaseSlider::SetSliderPos(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    SetValue(CGUIValue(ValueAtPosition(vAbsX, vAbsY)));
    // The pointer point relative to the slider is kept so CalculateKnobRect can follow the pointer
    // while dragging.
    m_kRelDraggingPoint = CGUIPoint(vAbsX - GetCurrentAbsXPos(), vAbsY - GetCurrentAbsYPos());
    InvalidateArea();
}

CGUIRect CGUIBaseSlider::CalculateKnobRect()
{
    uB_Value vLeft = 0.0f;
    uB_Value vTop = 0.0f;
    const uB_Value vLevel = m_kRange.GetLevel();
    // The level is flipped when the range counts from the maximum, so level 0 sits at the far end
    // of the track.
    const uB_Value vAlong = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? 1.0f - vLevel : vLevel;
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        // While dragging, the knob follows the pointer, clamped to the track ends, rather than the
        // stepped value, so it moves smoothly between steps.
        if (m_bDraggingMode)
        {
            vLeft = m_kRelDraggingPoint.GetX() - 0.5f * m_vKnobSizeHorizontal;
            if (vLeft < m_vSliderMinPos)
                vLeft = m_vSliderMinPos;
            if (vLeft > m_vSliderMaxPos)
                vLeft = m_vSliderMaxPos;
        }
        else
            vLeft = m_vSliderMinPos + vAlong * GetSliderTrackLength();
        // Across the track the knob is centred in the widget.
        vTop = 0.5f * GetHeight() - 0.5f * m_vKnobSizeVertical;
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        if (m_bDraggingMode)
        {
            vTop = m_kRelDraggingPoint.GetY() - 0.5f * m_vKnobSizeVertical;
            if (vTop < m_vSliderMinPos)
                vTop = m_vSliderMinPos;
            if (vTop > m_vSliderMaxPos)
                vTop = m_vSliderMaxPos;
        }
        else
            vTop = m_vSliderMinPos + vAlong * GetSliderTrackLength();
        vLeft = 0.5f * GetWidth() - 0.5f * m_vKnobSizeHorizontal;
    }
    // Corners and size are rounded separately. The rect is relative to the slider; DoDraw moves it
    // to absolute coordinates.
    const uB_Value vX = RoundHalfUp(vLeft);
    const uB_Value vY = RoundHalfUp(vTop);
    return CGUIRect(vX, vY, vX + RoundHalfUp(m_vKnobSizeHorizontal), vY + RoundHalfUp(m_vKnobSizeVertical));
}

uB_Bool CGUIBaseSlider::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Unknown orientations mark the press as starting on the knob but report it as unhandled.
    if (m_eStyle != CGUICommonEnums::OR_HORIZONTAL && m_eStyle != CGUICommonEnums::OR_VERTICAL)
    {
        m_bStartOnKnob = true;
        return false;
    }
    // The hit test uses the knob rectangle from the last DoDraw; before any draw it is an empty
    // rectangle.
    if (!m_kKnobAbsRect.IsInside(vAbsX, vAbsY))
        return false;
    m_bStartOnKnob = true;
    // Records how far from the knob centre the press landed, so a drag does not make the knob
    // jump. A press 4 pixels right of centre stores 4, and DoDrag subtracts it.
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
        m_vDiffKnobMouse = vAbsX - m_kKnobAbsRect.GetCenter().GetX();
    else
        m_vDiffKnobMouse = vAbsY - m_kKnobAbsRect.GetCenter().GetY();
    return true;
}

uB_Bool CGUIBaseSlider::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    m_bStartOnKnob = false;
    // Return or Space on a focussed slider is no place on its track: the value stays.
    if (IsClickWithoutPosition(vAbsX, vAbsY))
        return true;
    switch (m_eSliderMode)
    {
    case SM_JUMPTOCLICK:
        // A click that arrives while m_bDraggingMode is still set returns false and leaves the
        // value unchanged.
        if (m_bDraggingMode)
            return false;
        SetValue(CGUIValue(ValueAtPosition(vAbsX, vAbsY)));
        return true;
    case SM_SCROLLTOCLICK:
    {
        if (m_bDraggingMode)
            return false;
        // In scroll mode a click on the knob changes nothing. Elsewhere the value steps by
        // m_iScrollDistance toward the pointer: from 50 with distance 40, a click below the knob's
        // value gives 10.
        if (m_kKnobAbsRect.IsInside(vAbsX, vAbsY))
            return true;
        const long long llCurrent = m_kRange.GetValue();
        const long long llNext = ValueAtPosition(vAbsX, vAbsY) < llCurrent ? llCurrent - m_iScrollDistance
                                                                          : llCurrent + m_iScrollDistance;
        SetValue(CGUIValue(GUITruncToInt(static_cast<double>(llNext))));
        return true;
    }
    default:
        GUI_LOG_WARNING("invalid state\n");
        return false;
    }
}

uB_Bool CGUIBaseSlider::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    m_bDraggingMode = true;
    // Jump mode drags from any press; scroll mode drags only when the press began on the knob.
    if (m_eSliderMode == SM_JUMPTOCLICK || (m_eSliderMode == SM_SCROLLTOCLICK && m_bStartOnKnob))
    {
        if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
            SetSliderPos(vAbsX - m_vDiffKnobMouse, vAbsY);
        else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
            SetSliderPos(vAbsX, vAbsY - m_vDiffKnobMouse);
        return true;
    }
    return false;
}

uB_Bool CGUIBaseSlider::DoDragEnd(const uB_Value&, const uB_Value&)
{
    // Ending the drag sends the knob back from the pointer position to the position of its stepped
    // value, and InvalidateArea redraws it there.
    if (!m_bDraggingMode)
        return false;
    m_bDraggingMode = false;
    m_bStartOnKnob = false;
    InvalidateArea();
    return true;
}

uB_Bool CGUIBaseSlider::DoDraw()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    const uB_Value vX = GetCurrentAbsXPos();
    const uB_Value vY = GetCurrentAbsYPos();
    const uB_Value vAlphaFactor = rkGfx.GetGlobalAlphaFactor();
    // The track colour takes the global alpha factor, so a factor of 0.5 gives alpha 127.
    rkGfx.SetForegroundColor(0x2F, 0x2F, 0x2F, static_cast<uB_UByte>(GUIClampToUByte(GUITruncToInt(255.0 * vAlphaFactor))));
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        const uB_Value vCY = vY + 0.5f * GetHeight();
        // The track runs between the knob centres at the two ends, with a 10-pixel tick across
        // each end.
        const uB_Value vX1 = vX + m_vSliderMinPos + 0.5f * m_vKnobSizeHorizontal;
        const uB_Value vX2 = vX + m_vSliderMaxPos + 0.5f * m_vKnobSizeHorizontal;
        rkGfx.Line(CGUIRect(vX1, vCY, vX2, vCY));
        rkGfx.Line(CGUIRect(vX1, vCY - cvTickHalfLength, vX1, vCY + cvTickHalfLength));
        rkGfx.Line(CGUIRect(vX2, vCY - cvTickHalfLength, vX2, vCY + cvTickHalfLength));
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        const uB_Value vCX = vX + 0.5f * GetWidth();
        const uB_Value vY1 = vY + m_vSliderMinPos + 0.5f * m_vKnobSizeVertical;
        const uB_Value vY2 = vY + m_vSliderMaxPos + 0.5f * m_vKnobSizeVertical;
        rkGfx.Line(CGUIRect(vCX, vY1, vCX, vY2));
        rkGfx.Line(CGUIRect(vCX - cvTickHalfLength, vY1, vCX + cvTickHalfLength, vY1));
        rkGfx.Line(CGUIRect(vCX - cvTickHalfLength, vY2, vCX + cvTickHalfLength, vY2));
    }
    else
        return false;

    // Caches the knob's absolute rectangle; DoButtonDown and DoClick hit-test against it.
    m_kKnobAbsRect = CalculateKnobRect();
    m_kKnobAbsRect.Move(vX, vY);
    // The first ellipse keeps the track colour and forms the knob's border.
    rkGfx.Ellipse(m_kKnobAbsRect, true);

    GlobalProperty_t eColor = GUI_PROP_DEFAULT_COLOR;
    if (IsPressed())
        eColor = GUI_PROP_DEFAULT_PRESSED_COLOR;
    else if (IsHighlighted() || IsFocussed())
        eColor = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    const uB_UInt uiColor = rkManager.GetProperties().GetGlobalColorProperty(eColor);
    // The property colour is unpacked with alpha in the top byte, then red, green and blue, and
    // the alpha goes through the global alpha.
    const uB_UByte ubAlpha = rkGfx.ApplyGlobalAlpha(static_cast<uB_UByte>(uiColor >> 24));
    rkGfx.SetForegroundColor(static_cast<uB_UByte>(uiColor >> 16), static_cast<uB_UByte>(uiColor >> 8),
                             static_cast<uB_UByte>(uiColor), ubAlpha);
    // Shrinking by 2 on every side leaves a 2-pixel border of the first ellipse.
    m_kKnobAbsRect.Expand(-2.0f, CGUIRect::EXPAND_ALL);
    rkGfx.Ellipse(m_kKnobAbsRect, true);
    return true;
}

void CGUIBaseSlider::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiBaseSliderClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Records of version 1 or lower keep the slider fields ahead of the bar record and have no
    // comment tags.
    if (uiVersion <= 1)
    {
        m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadInt("SliderOrientation"));
        m_vSliderMinPos = rkReader.ReadFloat("MinPos");
        m_vSliderMaxPos = rkReader.ReadFloat("MaxPos");
        m_vSliderTrackDistance = rkReader.ReadFloat("TrackDistance");
        CGUIAbstractBar::ReadFromStream();
        return;
    }
    CGUIAbstractBar::ReadFromStream();
    // From version 3 the slider fields sit between an opening and a closing comment tag.
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(cpcBaseSliderTag);
    // Version 4 stores the orientation as an unsigned "Orientation" value; earlier records use the
    // signed "SliderOrientation".
    if (uiVersion >= 4)
        m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    else
        m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadInt("SliderOrientation"));
    m_vSliderMinPos = rkReader.ReadFloat("MinPos");
    m_vSliderMaxPos = rkReader.ReadFloat("MaxPos");
    m_vSliderTrackDistance = rkReader.ReadFloat("TrackDistance");
    // Older records lack the mode and scroll distance, so the values from Init stay: jump-to-click
    // and 40.
    if (uiVersion >= 5)
    {
        m_eSliderMode = static_cast<SliderMode_t>(rkReader.ReadUInt("ScrollMode"));
        m_iScrollDistance = rkReader.ReadInt("ScrollDistance");
    }
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(uB_String("/") + cpcBaseSliderTag);
}

void CGUIBaseSlider::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASESLIDER, cuiBaseSliderClassVersion);
    // Writes the version 5 layout only. The order of fields must match the version 5 path of
    // ReadFromStream exactly.
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcBaseSliderTag);
    rkWriter.WriteUInt(static_cast<uB_UInt>(m_eStyle), "Orientation");
    rkWriter.WriteFloat(m_vSliderMinPos, "MinPos");
    rkWriter.WriteFloat(m_vSliderMaxPos, "MaxPos");
    rkWriter.WriteFloat(m_vSliderTrackDistance, "TrackDistance");
    rkWriter.WriteUInt(static_cast<uB_UInt>(m_eSliderMode), "ScrollMode");
    rkWriter.WriteInt(m_iScrollDistance, "ScrollDistance");
    rkWriter.WriteCommentTag(uB_String("/") + cpcBaseSliderTag);
    WriteStreamingFooter(bWriteClassID);
}
