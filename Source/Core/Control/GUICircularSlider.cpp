// CGUICircularSlider: pointer angles, angle and value in both directions, the knob on its circle, the images and the stream record.
#include "Control/GUICircularSlider.h"

#include "GUIAngularHelpers_p.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUIEventHandler.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
const uB_Char* const cpcCircularSliderTag = "GUICircularSlider";
const uB_UInt cuiCircularSliderClassVersion = 1;
// The oldest version passed to ReadStreamingHeader; this class has only ever written version 1.
const uB_UInt cuiCircularSliderMinClassVersion = 1;
}  // namespace

CGUICircularSlider::CGUICircularSlider() : CGUIAbstractBar()
{
    // Defaults: radius 80, an arc from 0 to 360 degrees, and value 0 in 0 to 10 with step 1, based
    // at the minimum.
    Init(80.0f, 0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
}

CGUICircularSlider::CGUICircularSlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const uB_Value& vRadius,
                                       const uB_Value& vStartAngle, const uB_Value& vEndAngle, const uB_Int& iValue,
                                       const uB_Int& iMin, const uB_Int& iMax, const uB_UInt& uiStepSize,
                                       const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(vRadius, vStartAngle, vEndAngle, iValue, iMin, iMax, uiStepSize, eBase);
}

// Hands all five images back through SetImages with DUMMY_IMAGE.
CGUICircularSlider::~CGUICircularSlider() { DeInit(); }

void CGUICircularSlider::Init(const uB_Value& vRadius, const uB_Value& vStartAngle, const uB_Value& vEndAngle,
                              const uB_Int& iValue, const uB_Int& iMin, const uB_Int& iMax,
                              const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase)
{
    SetXMLTag(cpcCircularSliderTag);
    m_kKnobRect = CGUIRect();
    // All image members hold DUMMY_IMAGE before any SetImages call here, because SetImages
    // replaces whatever they hold.
    m_eCSldBG = DUMMY_IMAGE;
    m_eCSldKnobNormal = DUMMY_IMAGE;
    m_eCSldKnobHighlighted = DUMMY_IMAGE;
    m_eCSldKnobPressed = DUMMY_IMAGE;
    m_eCSldKnobGrayedOut = DUMMY_IMAGE;
    // SetImages measures the knob against the minimum.
    m_vMinimumKnobSize = 10.0f;
    // The angle starts at the start angle until UpdateAngle below derives it from the value.
    m_vAngle = vStartAngle;
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    if (rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
        SetStandardImages();
    // This overwrites the size that the standard images' knob height just gave. The global knob
    // size property then decides, but never below the minimum of 10.
    m_vKnobSize = 10.0f;
    m_bSmoothControl = false;
    m_vRadius = vRadius;
    m_vStartAngle = vStartAngle;
    m_vEndAngle = vEndAngle;
    SetKnobSize(static_cast<uB_Value>(rkProperties.GetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE)));
    // Range, base and step size are set before the value, so the value is taken within the new
    // range.
    SetRange(iMin, iMax);
    SetBase(eBase);
    SetStepSize(uiStepSize);
    m_kRange.SetValue(iValue);
    CheckForValueChange();
    // The value leads here: the angle follows from it, then the knob is placed on its circle.
    UpdateAngle();
    CalculateKnobRect();
}

void CGUICircularSlider::DeInit()
{
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

void CGUICircularSlider::SetImages(const ImageResource_t& eSldBG, const ImageResource_t& eSldKnobNormal,
                                   const ImageResource_t& eSldKnobHighlighted,
                                   const ImageResource_t& eSldKnobPressed, const ImageResource_t& eSldKnobGrayedOut)
{
    // The knob size then follows the normal knob image's height, raised to the minimum if smaller.
    GUIControlHelpers::ReplaceImage(m_eCSldBG, eSldBG);
    GUIControlHelpers::ReplaceImage(m_eCSldKnobNormal, eSldKnobNormal);
    GUIControlHelpers::ReplaceImage(m_eCSldKnobHighlighted, eSldKnobHighlighted);
    GUIControlHelpers::ReplaceImage(m_eCSldKnobPressed, eSldKnobPressed);
    GUIControlHelpers::ReplaceImage(m_eCSldKnobGrayedOut, eSldKnobGrayedOut);
    SetKnobSize(static_cast<uB_Value>(GUIControlHelpers::ImageHeight(m_eCSldKnobNormal)));
}

void CGUICircularSlider::GetImages(ImageResource_t& eSldBG, ImageResource_t& eSldKnobNormal,
                                   ImageResource_t& eSldKnobHighlighted, ImageResource_t& eSldKnobPressed,
                                   ImageResource_t& eSldKnobGrayedOut) const
{
    eSldBG = m_eCSldBG;
    eSldKnobNormal = m_eCSldKnobNormal;
    eSldKnobHighlighted = m_eCSldKnobHighlighted;
    eSldKnobPressed = m_eCSldKnobPressed;
    eSldKnobGrayedOut = m_eCSldKnobGrayedOut;
}

void CGUICircularSlider::SetStandardImages()
{
    SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED,
              IMG_STDCTRL_SLD_KNOB_PRESSED, DUMMY_IMAGE);
}

void CGUICircularSlider::SetKnobSize(const uB_Value& vKnobSize)
{
    // With the minimum of 10, a size of 6 becomes 10 and a size of 24 stays 24.
    m_vKnobSize = vKnobSize > m_vMinimumKnobSize ? vKnobSize : m_vMinimumKnobSize;
}

void CGUICircularSlider::SetStartAngle(const uB_Value& vAngle)
{
    // Changing the arc keeps the current angle: UpdateValue clamps it into the new span and
    // derives the value from it, not the other way round.
    m_vStartAngle = vAngle;
    UpdateValue();
}

void CGUICircularSlider::SetEndAngle(const uB_Value& vAngle)
{
    m_vEndAngle = vAngle;
    UpdateValue();
}

void CGUICircularSlider::SetRadius(const uB_Value& vRadius)
{
    // The radius moves neither angle nor value, but UpdateValue places the knob again at the new
    // distance.
    m_vRadius = vRadius;
    UpdateValue();
}

uB_Bool CGUICircularSlider::SetValue(const CGUIValue& rkValue)
{
    // The value leads: the range takes it, then the angle and the knob follow.
    m_kRange.SetValue(rkValue.ToInt());
    CheckForValueChange();
    UpdateAngle();
    CalculateKnobRect();
    return true;
}

uB_Value CGUICircularSlider::GetAngle(const uB_Value& vAbsX, const uB_Value& vAbsY) const
{
    return GUIAngularHelpers::PointerAngle(*this, vAbsX, vAbsY);
}

uB_Int CGUICircularSlider::GetSliderValue(const uB_Value& vAngle) const
{
    return GUIAngularHelpers::AngleToValue(m_kRange, vAngle, m_vStartAngle, m_vEndAngle);
}

// The angle leads here: it is clamped into the arc, the value is derived from it, and the knob is
// placed and redrawn.
void CGUICircularSlider::UpdateValue()
{
    m_vAngle = GUIAngularHelpers::ClampAngle(m_vAngle, m_vStartAngle, m_vEndAngle);
    m_kRange.SetValue(GetSliderValue(m_vAngle));
    CheckForValueChange();
    CalculateKnobRect();
    InvalidateArea();
}

void CGUICircularSlider::UpdateAngle()
{
    m_vAngle = GUIAngularHelpers::ValueToAngle(m_kRange, m_vStartAngle, m_vEndAngle);
    InvalidateArea();
}

// Without smooth control the angle snaps back to the one for the stepped value, so the knob moves
// in steps. With smooth control, the angle from the pointer is kept. The unused parameter is
// ignored.
void CGUICircularSlider::CalculateKnobRect(const uB_Int&)
{
    if (!m_bSmoothControl)
        UpdateAngle();
    // Subtracting 90 degrees puts angle 0 at (w/2, h/2 − r) and angle 90 at (w/2 + r, h/2). For
    // example, a 200 × 200 control with radius 80, angle 90 and knob size 10 gives centre (180,
    // 100) and knob rectangle (175, 95, 185, 105), relative to the control.
    const uB_Value vT = (m_vAngle - 90.0f) * GUIAngularHelpers::cvDegreesToRadians;
    const uB_Value vCX = m_vRadius * std::cos(vT) + 0.5f * GetWidth();
    const uB_Value vCY = m_vRadius * std::sin(vT) + 0.5f * GetHeight();
    const uB_Value vLeft = vCX - 0.5f * m_vKnobSize;
    const uB_Value vTop = vCY - 0.5f * m_vKnobSize;
    m_kKnobRect = CGUIRect(vLeft, vTop, vLeft + m_vKnobSize, vTop + m_vKnobSize);
    InvalidateArea();
}

uB_Bool CGUICircularSlider::PointAt(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // The pointer's angle becomes the leading angle; the value follows from it. This always
    // reports success.
    m_vAngle = GetAngle(vAbsX, vAbsY);
    UpdateValue();
    return true;
}

uB_Bool CGUICircularSlider::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return PointAt(vAbsX, vAbsY);
}

uB_Bool CGUICircularSlider::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A click without a place (a key's) points nowhere: the value stays.
    return IsClickWithoutPosition(vAbsX, vAbsY) || PointAt(vAbsX, vAbsY);
}

// The drag deltas are ignored; only the absolute pointer position counts.
uB_Bool CGUICircularSlider::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return PointAt(vAbsX, vAbsY);
}

uB_Bool CGUICircularSlider::DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return PointAt(vAbsX, vAbsY);
}

uB_Bool CGUICircularSlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.BlitImgExt(m_eCSldBG, GetAbsRect(), true, 255);
    ImageResource_t eKnob = m_eCSldKnobNormal;
    // Pressed wins over highlighted or focussed, which win over grayed out; otherwise the normal
    // knob is used.
    if (IsPressed())
        eKnob = m_eCSldKnobPressed;
    else if (IsHighlighted() || IsFocussed())
        eKnob = m_eCSldKnobHighlighted;
    else if (IsGrayedOut())
        eKnob = m_eCSldKnobGrayedOut;
    CGUIRect kKnob = m_kKnobRect;
    // The knob rectangle is kept relative to the control, so it is moved by the absolute position
    // before blitting.
    kKnob.Move(GetAbsXPos(), GetAbsYPos());
    rkGfx.BlitImgExt(eKnob, kKnob, false, 255);
    return true;
}

void CGUICircularSlider::ReadFromStream()
{
    // What was held goes first, and the IDs read are requested only once the record is whole, so
    // that a record that breaks off leaves nothing requested.
    DeInit();
    ReadStreamingHeader(cuiCircularSliderClassVersion, cuiCircularSliderMinClassVersion);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcCircularSliderTag);
    m_bSmoothControl = rkReader.ReadBool("SmoothControl");
    const ImageResource_t eBG = rkReader.ReadImageID("ImageIDBackground");
    const ImageResource_t eNormal = rkReader.ReadImageID("ImageIDKnobNormal");
    const ImageResource_t eHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
    const ImageResource_t ePressed = rkReader.ReadImageID("ImageIDKnobPressed");
    const ImageResource_t eGrayedOut = rkReader.ReadImageID("ImageIDKnobGrayedOut");
    m_vRadius = rkReader.ReadFloat("CircleRadius");
    m_vStartAngle = rkReader.ReadFloat("StartAngle");
    m_vEndAngle = rkReader.ReadFloat("EndAngle");
    rkReader.DeleteCommentTag(uB_String("/") + cpcCircularSliderTag);
    // A start above the end is taken as running through 0. For example, 300 to 60 becomes −60 to
    // 60, and that shifted start is what WriteToStream later writes.
    if (m_vStartAngle > m_vEndAngle)
        m_vStartAngle -= 360.0f;
    GUIControlHelpers::ReplaceImage(m_eCSldBG, eBG);
    GUIControlHelpers::ReplaceImage(m_eCSldKnobNormal, eNormal);
    GUIControlHelpers::ReplaceImage(m_eCSldKnobHighlighted, eHighlighted);
    GUIControlHelpers::ReplaceImage(m_eCSldKnobPressed, ePressed);
    GUIControlHelpers::ReplaceImage(m_eCSldKnobGrayedOut, eGrayedOut);
    // The width, taken as it is: the minimum knob size applies only to SetKnobSize.
    m_vKnobSize = static_cast<uB_Value>(GUIControlHelpers::ImageWidth(m_eCSldKnobNormal));
    // The value read by the base record leads: the angle is derived from it, then the knob is
    // placed.
    UpdateAngle();
    CalculateKnobRect();
}

void CGUICircularSlider::WriteToStream(uB_Bool bWriteClassID)
{
    // This always writes version 1, the only version ReadFromStream accepts.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CIRCULARSLIDER, cuiCircularSliderClassVersion);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcCircularSliderTag);
    rkWriter.WriteBool(m_bSmoothControl, "SmoothControl");
    rkWriter.WriteImageID(m_eCSldBG, "ImageIDBackground");
    rkWriter.WriteImageID(m_eCSldKnobNormal, "ImageIDKnobNormal");
    rkWriter.WriteImageID(m_eCSldKnobHighlighted, "ImageIDKnobHighlighted");
    rkWriter.WriteImageID(m_eCSldKnobPressed, "ImageIDKnobPressed");
    rkWriter.WriteImageID(m_eCSldKnobGrayedOut, "ImageIDKnobGrayedOut");
    rkWriter.WriteFloat(m_vRadius, "CircleRadius");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteCommentTag(uB_String("/") + cpcCircularSliderTag);
    WriteStreamingFooter(bWriteClassID);
}
