// CGUIRadialSlider: pointer angles from the end angle, the level in whole percent, the handle at the filled part's end, and the stream record.
#include "Control/GUIRadialSlider.h"

#include "GUIAngularHelpers_p.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUIEventHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
// The name serves as this control's XML tag and opens its part of the stream record; the same name
// after a "/" closes that part.
const uB_Char* const cpcRadialSliderTag = "GUIRadialSlider";
// Written into the header, and given to ReadStreamingHeader as both of its version arguments when
// reading.
const uB_UInt cuiRadialSliderClassVersion = 1;
}  // namespace

// SetDefaults must come before Init, because Init's SetValue ends in CalculateHandle, which reads
// m_bSelfUpdate, m_vKnobWidth and m_kHandle1.
CGUIRadialSlider::CGUIRadialSlider() : CGUIRadialBar()
{
    SetDefaults();
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                   const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    SetDefaults();
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, kRect, eID)
{
    SetDefaults();
    Init();
}

// Init is not run here, so the range, value and XML tag are whatever the CGUIRadialBar copy
// constructor gives. CopyAttributes then takes the knob image and the drag state from kOther.
CGUIRadialSlider::CGUIRadialSlider(const CGUIRadialSlider& kOther) : CGUIRadialBar(kOther)
{
    SetDefaults();
    CopyAttributes(kOther);
}

CGUIRadialSlider& CGUIRadialSlider::operator=(const CGUIRadialSlider& kOther)
{
    // Self-assignment returns early, before CopyAttributes would replace the knob image with
    // itself.
    if (this == &kOther)
        return *this;
    CGUIAbstractBar::operator=(kOther);
    CopyAttributes(kOther);
    return *this;
}

CGUIRadialSlider::~CGUIRadialSlider() { DeInit(); }

// Only sets fields and neither frees nor requests an image, so the knob starts as DUMMY_IMAGE with
// zero size until CalculateImageSizes runs.
void CGUIRadialSlider::SetDefaults()
{
    m_eImageKnob = DUMMY_IMAGE;
    m_bDoubleEnded = false;
    m_vKnobWidth = 0.0f;
    m_vKnobHeight = 0.0f;
    m_kHandle1 = CGUIRect();
    m_kHandle2 = CGUIRect();
    m_bSelfUpdate = false;
    m_eMovingHandle = MP_NONE;
    m_vCurrentAngle = 0.0f;
    m_vCurrentAngle2 = 0.0f;
    m_vCurrentDrawAngle = 0.0f;
    m_vCurrentDrawAngle2 = 0.0f;
}

// The level runs over 0..100 and starts at 0, and the slider never takes focus.
void CGUIRadialSlider::Init()
{
    SetFocussable(false);
    m_kRange.SetRange(0, 100);
    CheckForValueChange();
    SetValue(CGUIValue(0));
    SetXMLTag(cpcRadialSliderTag);
}

// ReplaceImage switches the knob to DUMMY_IMAGE, so DrawFilled draws no knob until a new image is
// set.
void CGUIRadialSlider::DeInit() { GUIControlHelpers::ReplaceImage(m_eImageKnob, DUMMY_IMAGE); }

// The knob image goes through ReplaceImage rather than a plain copy. Every other field, including
// m_eMovingHandle and all four angles, is copied as it stands.
void CGUIRadialSlider::CopyAttributes(const CGUIRadialSlider& kSource)
{
    CopyGeometry(kSource);
    GUIControlHelpers::ReplaceImage(m_eImageKnob, kSource.m_eImageKnob);
    m_bDoubleEnded = kSource.m_bDoubleEnded;
    m_vKnobWidth = kSource.m_vKnobWidth;
    m_vKnobHeight = kSource.m_vKnobHeight;
    m_kHandle1 = kSource.m_kHandle1;
    m_kHandle2 = kSource.m_kHandle2;
    m_bSelfUpdate = kSource.m_bSelfUpdate;
    m_eMovingHandle = kSource.m_eMovingHandle;
    m_vCurrentAngle = kSource.m_vCurrentAngle;
    m_vCurrentAngle2 = kSource.m_vCurrentAngle2;
    m_vCurrentDrawAngle = kSource.m_vCurrentDrawAngle;
    m_vCurrentDrawAngle2 = kSource.m_vCurrentDrawAngle2;
}

// The value reaches the range as an int, and the handle is then placed from the new level. Always
// returns true.
uB_Bool CGUIRadialSlider::SetValue(const CGUIValue& rkValue)
{
    m_kRange.SetValue(rkValue.ToInt());
    CheckForValueChange();
    CalculateHandle();
    return true;
}

// The handle's left edge scales with the width (see CalculateHandle), so a resize re-places it.
void CGUIRadialSlider::SetWidth(const uB_Value& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    CalculateHandle();
}

void CGUIRadialSlider::SetHeight(const uB_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    CalculateHandle();
}

// Turns an absolute point into degrees counted anticlockwise from m_vEndAngle around the control's
// centre. The y axis is flipped so that up is positive, and a negative result is raised by one
// turn. Example: a 100x100 control at (0,0) with m_vEndAngle 90; the point (50,0) gives
// atan2(50,0)=90, so 0, and the point (100,50) gives 0-90=-90, so 270.
uB_Value CGUIRadialSlider::GetAngle(const uB_Value& vAbsX, const uB_Value& vAbsY) const
{
    const uB_Value vDX = vAbsX - GetAbsXPos() - 0.5f * GetWidth();
    const uB_Value vDY = 0.5f * GetHeight() - (vAbsY - GetAbsYPos());
    uB_Value vAngle = std::atan2(vDY, vDX) * 180.0f / GUIAngularHelpers::cvPi - m_vEndAngle;
    if (vAngle < 0.0f)
        vAngle += 360.0f;
    return vAngle;
}

// An angle in the gap past m_vTotalAngle snaps to the nearer end, split at the middle of the gap.
// With a span of 270 that middle is 315, so 300 becomes 270 and 330 becomes 0. m_bSelfUpdate is
// raised while the range changes, so CalculateHandle returns at once if it is reached. With an
// angle of 67.5 out of 270, the level set is 1 - 0.25 = 0.75.
void CGUIRadialSlider::CalculateValues()
{
    if (m_vCurrentAngle > m_vTotalAngle)
        m_vCurrentAngle = m_vCurrentAngle > m_vTotalAngle + (360.0f - m_vTotalAngle) * 0.5f ? 0.0f : m_vTotalAngle;
    m_bSelfUpdate = true;
    if (m_vTotalAngle == 0.0f)
    {
        // A span without extent has no proportion: the level is 0.
        m_kRange.SetValue(m_kRange.GetMinValue());
    }
    else
    {
        // The handle lands under the pointer from either base: the level that the drawing counts
        // from the start (or, with the base at the maximum, from the end) is set through the
        // range, which counts its argument from the base's end.
        m_kRange.SetLevel(1.0f - m_vCurrentAngle / m_vTotalAngle);
    }
    CheckForValueChange();
    m_bSelfUpdate = false;
}

// The knob's size comes from its image. Both handle rectangles keep their top-left corner and take
// that size.
void CGUIRadialSlider::CalculateImageSizes()
{
    m_vKnobWidth = static_cast<uB_Value>(GUIControlHelpers::ImageWidth(m_eImageKnob));
    m_vKnobHeight = static_cast<uB_Value>(GUIControlHelpers::ImageHeight(m_eImageKnob));
    m_kHandle1 = CGUIRect(m_kHandle1.GetX1(), m_kHandle1.GetY1(), m_kHandle1.GetX1() + m_vKnobWidth,
                          m_kHandle1.GetY1() + m_vKnobHeight);
    m_kHandle2 = CGUIRect(m_kHandle2.GetX1(), m_kHandle2.GetY1(), m_kHandle2.GetX1() + m_vKnobWidth,
                          m_kHandle2.GetY1() + m_vKnobHeight);
    InvalidateArea();
}

// Skipped while CalculateValues is updating from the pointer. Otherwise the left edge is the level
// times the free width: width 200, knob 20 and level 0.5 give 90..110. The top is kept.
void CGUIRadialSlider::CalculateHandle()
{
    if (m_bSelfUpdate)
        return;
    const uB_Value vLeft = m_kRange.GetLevel() * (GetWidth() - m_vKnobWidth);
    m_kHandle1 = CGUIRect(vLeft, m_kHandle1.GetY1(), vLeft + m_vKnobWidth, m_kHandle1.GetY1() + m_vKnobHeight);
    InvalidateArea();
}

// Only x is used. A grabbed handle centres on the pointer, clamped to half a knob from each side:
// width 200, knob 20 and a pointer at 195 give centre 190 and the span 180..200. MP_MIDDLE shifts
// both handles by vDeltaX only if all four edges stay strictly inside 0..width; otherwise neither
// handle moves.
void CGUIRadialSlider::MoveHandle(const uB_Value& vDeltaX, const uB_Value&, const uB_Value& vAbsX, const uB_Value&)
{
    const uB_Value vHalf = 0.5f * m_vKnobWidth;
    switch (m_eMovingHandle)
    {
    case MP_HANDLE1:
    case MP_HANDLE2:
    {
        CGUIRect& rkHandle = m_eMovingHandle == MP_HANDLE1 ? m_kHandle1 : m_kHandle2;
        uB_Value vCentre = vAbsX - GetAbsXPos();
        if (vCentre > GetWidth() - vHalf)
            vCentre = GetWidth() - vHalf;
        if (vCentre < vHalf)
            vCentre = vHalf;
        rkHandle = CGUIRect(vCentre - vHalf, rkHandle.GetY1(), vCentre + vHalf, rkHandle.GetY2());
        break;
    }
    case MP_MIDDLE:
        if (m_kHandle1.GetX1() + vDeltaX > 0.0f && m_kHandle2.GetX1() + vDeltaX > 0.0f &&
            m_kHandle1.GetX2() + vDeltaX < GetWidth() && m_kHandle2.GetX2() + vDeltaX < GetWidth())
        {
            m_kHandle1.Move(vDeltaX, 0.0f);
            m_kHandle2.Move(vDeltaX, 0.0f);
        }
        break;
    default:
        break;
    }
}

// Shared by press, click, drag and drag end. The pointer's angle becomes the value at once, and
// the result is always true.
uB_Bool CGUIRadialSlider::PointAt(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    m_vCurrentAngle = GetAngle(vAbsX, vAbsY);
    CalculateValues();
    InvalidateArea();
    return true;
}

uB_Bool CGUIRadialSlider::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) { return PointAt(vAbsX, vAbsY); }

uB_Bool CGUIRadialSlider::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A click without a place (a key's) points nowhere: the value stays.
    return IsClickWithoutPosition(vAbsX, vAbsY) || PointAt(vAbsX, vAbsY);
}

// The deltas are ignored. Each drag step re-aims from the absolute point, so the value follows the
// pointer without drift.
uB_Bool CGUIRadialSlider::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return PointAt(vAbsX, vAbsY);
}

uB_Bool CGUIRadialSlider::DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // The last point is applied before the grab is cleared.
    PointAt(vAbsX, vAbsY);
    m_eMovingHandle = MP_NONE;
    return true;
}

// FilledAngles is handed both draw angles before DrawBand uses them. The knob is drawn only when
// an image is set.
void CGUIRadialSlider::DrawFilled()
{
    FilledAngles(m_vCurrentDrawAngle2, m_vCurrentDrawAngle);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetForegroundColor(GetFilledColor());
    DrawBand(m_vCurrentDrawAngle2, m_vCurrentDrawAngle);
    if (m_eImageKnob == DUMMY_IMAGE)
        return;
    // The handle runs along the middle of the ring.
    const uB_Value vRadius = 0.5f * GetWidth() - 0.5f * m_vBarWidth;
    // Example: width 200 and bar width 20 give a radius of 90. At draw angle 0 the knob's centre
    // sits 90 right of the control's centre, and at 90 it sits 90 above. The sine is subtracted
    // because screen y grows downward.
    const uB_Value vT = m_vCurrentDrawAngle * GUIAngularHelpers::cvDegreesToRadians;
    const uB_Value vHX = GetAbsXPos() + 0.5f * GetWidth() + vRadius * std::cos(vT);
    const uB_Value vHY = GetAbsYPos() + 0.5f * GetHeight() - vRadius * std::sin(vT);
    // The knob is centred on that point at its image size.
    rkGfx.BlitImgExt(m_eImageKnob, vHX - 0.5f * m_vKnobWidth, vHY - 0.5f * m_vKnobHeight, m_vKnobWidth, m_vKnobHeight,
                     false, 255);
}

void CGUIRadialSlider::ReadFromStream()
{
    // The handle image is requested only once the record is whole.
    DeInit();
    ReadStreamingHeader(cuiRadialSliderClassVersion, cuiRadialSliderClassVersion);
    CGUIRadialBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcRadialSliderTag);
    const ImageResource_t eKnob = rkReader.ReadImageID("ImageKnob");
    rkReader.DeleteCommentTag(uB_String("/") + cpcRadialSliderTag);
    GUIControlHelpers::ReplaceImage(m_eImageKnob, eKnob);
    // Sizes are computed before CalculateHandle, which needs the knob width.
    CalculateImageSizes();
    CalculateHandle();
}

void CGUIRadialSlider::WriteToStream(uB_Bool bWriteClassID)
{
    // The field order here must match ReadFromStream: the header, then the CGUIRadialBar record
    // without its own class ID, then the knob between this class's tags.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIALSLIDER, cuiRadialSliderClassVersion);
    CGUIRadialBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcRadialSliderTag);
    rkWriter.WriteImageID(m_eImageKnob, "ImageKnob");
    rkWriter.WriteCommentTag(uB_String("/") + cpcRadialSliderTag);
    WriteStreamingFooter(bWriteClassID);
}
