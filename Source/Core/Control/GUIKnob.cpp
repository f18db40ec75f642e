// CGUIKnob: pointing and axis-wise turning, the value and draw angles, the indicator line, both looks and the stream record.
#include "Control/GUIKnob.h"

#include "GUIAngularHelpers_p.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
// Tag that opens and closes the knob's part of a stream record.
const uB_Char* const cpcKnobTag = "GUIKnob";
// Records are always written as version 2. Reading accepts 1 and 2; version 1 has no single knob
// image and none of the drawing colors and sizes.
const uB_UInt cuiKnobClassVersion = 2;
const uB_UInt cuiKnobMinClassVersion = 1;
const uB_UInt cuiDefaultKnobColor = 0xFF888888u;
const uB_UInt cuiDefaultLineColor = 0xFFFF0000u;

// Constructors and streams take angles within one turn of the top.
uB_Value NormaliseStart(uB_Value vAngle) { return vAngle < -180.0f ? vAngle + 360.0f : vAngle; }
// Each angle is moved by one turn only when it lies beyond a half turn: an end angle of 270
// becomes -90, and a start angle of -200 becomes 160.
uB_Value NormaliseEnd(uB_Value vAngle) { return vAngle > 180.0f ? vAngle - 360.0f : vAngle; }
}  // namespace

// Default arguments: angles 0 and 360, range 0 to 10, step 1, value 0, base at the minimum.
CGUIKnob::CGUIKnob() : CGUIAbstractBar() { Init(0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM); }

CGUIKnob::CGUIKnob(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const uB_Value& vStartAngle, const uB_Value& vEndAngle,
                   const uB_Int& iValue, const uB_Int& iMin, const uB_Int& iMax, const uB_UInt& uiStepSize,
                   const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(vStartAngle, vEndAngle, iValue, iMin, iMax, uiStepSize, eBase);
}

// Gives back both image resources through SetImages.
CGUIKnob::~CGUIKnob() { DeInit(); }

void CGUIKnob::Init(const uB_Value& vStartAngle, const uB_Value& vEndAngle, const uB_Int& iValue,
                    const uB_Int& iMin, const uB_Int& iMax, const uB_UInt& uiStepSize,
                    const CGUIRange::Base_t& eBase)
{
    SetXMLTag(cpcKnobTag);
    // The bar's own range setting: the knob's would move angles not yet set.
    CGUIAbstractBar::SetRange(iMin, iMax);
    SetBase(eBase);
    SetStepSize(uiStepSize);
    m_eDragOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_bAxisControl = false;
    m_bSmoothControl = false;
    m_eImageBG = DUMMY_IMAGE;
    m_eImageKnob = DUMMY_IMAGE;
    m_iImageWidth = 0;
    m_iImageHeight = 0;
    // With the global standard-images property set, the knob starts with the stock background and
    // handle images instead of the drawn circle.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
        SetStandardImages();
    m_vStartAngle = NormaliseStart(vStartAngle);
    m_vEndAngle = NormaliseEnd(vEndAngle);
    m_uiKnobColor = cuiDefaultKnobColor;
    m_vKnobRadius = 50.0f;
    m_uiLineColor = cuiDefaultLineColor;
    m_vLineWidth = 3.0f;
    m_vLineLength = 15.0f;
    // Both angles get a defined start before SetValue, whose MoveToValue then sets them to the
    // value's angle.
    m_vDrawAngle = m_vStartAngle;
    m_vSmoothAngle = m_vStartAngle;
    SetValue(CGUIValue(iValue));
    // Registers both colors as properties; the color setters and ReadFromStream go through these
    // indices.
    AddColorProperty(INDEX_KNOBCOLOR, false, m_uiKnobColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
}

void CGUIKnob::DeInit() { SetImages(DUMMY_IMAGE, DUMMY_IMAGE); }

void CGUIKnob::SetImages(const ImageResource_t& eImageBG, const ImageResource_t& eImageKnob)
{
    // Each held image is replaced by the new one. The knob image's size is then kept as the source
    // rectangle DoDraw blits from.
    GUIControlHelpers::ReplaceImage(m_eImageBG, eImageBG);
    GUIControlHelpers::ReplaceImage(m_eImageKnob, eImageKnob);
    m_iImageWidth = static_cast<uB_Int>(GUIControlHelpers::ImageWidth(m_eImageKnob));
    m_iImageHeight = static_cast<uB_Int>(GUIControlHelpers::ImageHeight(m_eImageKnob));
}

void CGUIKnob::GetImages(ImageResource_t& eImageBG, ImageResource_t& eImageKnob) const
{
    eImageBG = m_eImageBG;
    eImageKnob = m_eImageKnob;
}

void CGUIKnob::SetStandardImages() { SetImages(IMG_STDCTRL_KNOB_BG, IMG_STDCTRL_KNOB_HANDLE); }

void CGUIKnob::SetKnobColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_KNOBCOLOR, uiColor);
    InvalidateArea();
}

void CGUIKnob::SetKnobColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_KNOBCOLOR, eProperty);
    InvalidateArea();
}

void CGUIKnob::SetLineColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_LINECOLOR, uiColor);
    InvalidateArea();
}

void CGUIKnob::SetLineColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_LINECOLOR, eProperty);
    InvalidateArea();
}

// An unchanged radius returns early, so no redraw is requested.
void CGUIKnob::SetKnobRadius(const uB_Value& vRadius)
{
    if (vRadius == m_vKnobRadius)
        return;
    m_vKnobRadius = vRadius;
    InvalidateArea();
}

void CGUIKnob::SetLineWidth(const uB_Value& vWidth)
{
    if (vWidth == m_vLineWidth)
        return;
    m_vLineWidth = vWidth;
    InvalidateArea();
}

void CGUIKnob::SetLineLength(const uB_Value& vLength)
{
    if (vLength == m_vLineLength)
        return;
    m_vLineLength = vLength;
    InvalidateArea();
}

// The held smooth angle is clamped into the new span and the value is derived from it, so the
// value moves rather than the pointer. Unlike construction and streaming, the angle is not
// normalised here.
void CGUIKnob::SetStartAngle(const uB_Value& vAngle)
{
    m_vStartAngle = vAngle;
    UpdateValue();
}

void CGUIKnob::SetEndAngle(const uB_Value& vAngle)
{
    m_vEndAngle = vAngle;
    UpdateValue();
}

// Places the pointer for the range's current value. Example with base at the minimum: start -135,
// end 135, level 0.5 gives -135 + 270 * 0.5 = 0, straight up.
void CGUIKnob::MoveToValue()
{
    if (m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM)
    {
        // Counted from the end, as pointing places it: one value, one angle, whichever way it came.
        m_vDrawAngle = GUIAngularHelpers::ValueToAngle(m_kRange, m_vStartAngle, m_vEndAngle);
    }
    else
        m_vDrawAngle = m_vStartAngle + (m_vEndAngle - m_vStartAngle) * m_kRange.GetLevel();
    // The smooth angle is reset as well, so a following axis drag continues from the value's
    // angle.
    m_vSmoothAngle = m_vDrawAngle;
    CalculateLinePoints();
}

// Always reports success. The range takes the integer form of the value, CheckForValueChange
// reports any change, and then the pointer follows.
uB_Bool CGUIKnob::SetValue(const CGUIValue& rkValue)
{
    m_kRange.SetValue(rkValue.ToInt());
    CheckForValueChange();
    MoveToValue();
    return true;
}

// Unlike the bar's own range setting, this also moves the pointer to the value's angle within the
// new range.
void CGUIKnob::SetRange(const uB_Int& iMin, const uB_Int& iMax)
{
    m_kRange.SetRange(iMin, iMax);
    CheckForValueChange();
    MoveToValue();
}

// The angle of an absolute screen point around the knob, as the shared angular helpers compute it.
uB_Value CGUIKnob::GetAngle(const uB_Value& vAbsX, const uB_Value& vAbsY) const
{
    return GUIAngularHelpers::PointerAngle(*this, vAbsX, vAbsY);
}

uB_Int CGUIKnob::GetSliderValue(const uB_Value& vAngle) const
{
    return GUIAngularHelpers::AngleToValue(m_kRange, vAngle, m_vStartAngle, m_vEndAngle);
}

// Order matters here: clamp the angle, derive the value from it, report a change, then place the
// pointer and redraw.
void CGUIKnob::UpdateValue()
{
    // Accumulated axis drags never wind up beyond the span, so turning back acts at once.
    m_vSmoothAngle = GUIAngularHelpers::ClampAngle(m_vSmoothAngle, m_vStartAngle, m_vEndAngle);
    m_kRange.SetValue(GetSliderValue(m_vSmoothAngle));
    CheckForValueChange();
    AdjustDrawAngle();
    InvalidateArea();
}

// With smooth control the pointer follows the drag angle exactly; without it, it snaps to the
// angle of the stepped value. Either way it is clamped into the span before the line is
// recomputed.
void CGUIKnob::AdjustDrawAngle()
{
    if (m_bSmoothControl)
        m_vDrawAngle = m_vSmoothAngle;
    else
        m_vDrawAngle = GUIAngularHelpers::ValueToAngle(m_kRange, m_vStartAngle, m_vEndAngle);
    m_vDrawAngle = GUIAngularHelpers::ClampAngle(m_vDrawAngle, m_vStartAngle, m_vEndAngle);
    CalculateLinePoints();
    InvalidateArea();
}

// Gives the line's ends as offsets from the centre: the outer end on the rim, the inner end
// LineLength nearer the centre. With draw angle 0, t is 90 degrees, cos 0 and sin 1, so a radius
// of 50 gives the offset (0, 50). DoDraw subtracts it, which puts the end 50 above the centre when
// y grows downward.
void CGUIKnob::CalculateLinePoints()
{
    const uB_Value vT = (90.0f + m_vDrawAngle) * GUIAngularHelpers::cvDegreesToRadians;
    const uB_Value vCos = std::cos(vT);
    const uB_Value vSin = std::sin(vT);
    const uB_Value vInner = m_vKnobRadius - m_vLineLength;
    m_vLineStartX = m_vKnobRadius * vCos;
    m_vLineStartY = m_vKnobRadius * vSin;
    m_vLineEndX = vInner * vCos;
    m_vLineEndY = vInner * vSin;
}

uB_Bool CGUIKnob::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                         const uB_Value& vAbsY)
{
    // Records that the press moved, which DoDragEnd uses to tell a drag from a click.
    m_bDragged = true;
    // In pointer mode the angle jumps to the point under the pointer; in axis mode the pixel delta
    // along the chosen axis is added as degrees, one pixel per degree.
    if (!m_bAxisControl)
        m_vSmoothAngle = GetAngle(vAbsX, vAbsY);
    else if (m_eDragOrientation == CGUICommonEnums::OR_VERTICAL)
        m_vSmoothAngle -= vDeltaY;  // dragging up turns clockwise
    else
        m_vSmoothAngle += vDeltaX;
    UpdateValue();
    return true;
}

uB_Bool CGUIKnob::DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // The event handler ends every press on the knob with a drag end; without a drag in between
    // the press was a click, which does not turn the knob.
    if (!m_bAxisControl && m_bDragged)
        m_vSmoothAngle = GetAngle(vAbsX, vAbsY);
    // Cleared before UpdateValue so the next press starts out as a click.
    m_bDragged = false;
    // Runs even after a click, so without smooth control the pointer settles on the stepped
    // value's angle.
    UpdateValue();
    return true;
}

uB_Bool CGUIKnob::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kRect = GetAbsRect();
    // The background is stretched over the whole rect. A knob image is drawn rotated by the draw
    // angle about its centre (0.5, 0.5), and the drawn circle and line are then skipped.
    rkGfx.BlitImgExt(m_eImageBG, kRect, true, 255);
    if (m_eImageKnob != DUMMY_IMAGE)
    {
        rkGfx.BlitImgExt(m_eImageKnob, 0, 0, static_cast<uB_UInt>(m_iImageWidth), static_cast<uB_UInt>(m_iImageHeight),
                         kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), 255, m_vDrawAngle, 0.5f,
                         0.5f);
        return true;
    }
    // Without a knob image: a filled circle of KnobRadius around the centre, then the indicator
    // line from the precomputed offsets, subtracted as CalculateLinePoints expects.
    const uB_Value vCX = GetAbsXPosCenter();
    const uB_Value vCY = GetAbsYPosCenter();
    rkGfx.SetForegroundColor(GetKnobColor());
    rkGfx.Ellipse(CGUIRect(vCX - m_vKnobRadius, vCY - m_vKnobRadius, vCX + m_vKnobRadius, vCY + m_vKnobRadius), true);
    rkGfx.SetLineWidth(m_vLineWidth);
    rkGfx.SetForegroundColor(GetLineColor());
    rkGfx.Line(CGUIRect(vCX - m_vLineStartX, vCY - m_vLineStartY, vCX - m_vLineEndX, vCY - m_vLineEndY));
    return true;
}

void CGUIKnob::ReadFromStream()
{
    // A version 1 record names no knob image: the one held before stays. Both images are given
    // back first and requested again only once the record is whole.
    const ImageResource_t eKeptKnob = m_eImageKnob;
    DeInit();
    const uB_UInt uiVersion = ReadStreamingHeader(cuiKnobClassVersion, cuiKnobMinClassVersion);
    // The bar's part comes first in the record, in the order WriteToStream writes it.
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcKnobTag);
    m_bAxisControl = rkReader.ReadBool("AxisControl");
    m_eDragOrientation = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadInt("Orientation"));
    m_bSmoothControl = rkReader.ReadBool("SmoothControl");
    const ImageResource_t eBG = rkReader.ReadImageID("ImageIDBackground");
    ImageResource_t eKnob = eKeptKnob;
    if (uiVersion == 1)
    {
        // Version 1's four state images are read only to step past them; none is kept.
        for (const uB_Char* pcTag :
             {"ImageIDKnobNormal", "ImageIDKnobHighlighted", "ImageIDKnobPressed", "ImageIDKnobGrayedOut"})
            rkReader.ReadImageID(pcTag);
    }
    else
    {
        eKnob = rkReader.ReadImageID("ImageIDKnob");
        SetColorProperty(INDEX_KNOBCOLOR, rkReader.ReadHex("KnobColor"));
        m_vKnobRadius = rkReader.ReadFloat("KnobRadius");
        SetColorProperty(INDEX_LINECOLOR, rkReader.ReadHex("LineColor"));
        m_vLineWidth = rkReader.ReadFloat("LineWidth");
        m_vLineLength = rkReader.ReadFloat("LineLength");
    }
    // Streamed angles are normalised just like constructor arguments.
    m_vStartAngle = NormaliseStart(rkReader.ReadFloat("StartAngle"));
    m_vEndAngle = NormaliseEnd(rkReader.ReadFloat("EndAngle"));
    rkReader.DeleteCommentTag(uB_String("/") + cpcKnobTag);
    // Images are requested only now, after the whole record has been read.
    SetImages(eBG, eKnob);
    // The value the bar read is set again so the pointer moves into the new span. UpdateValue and
    // AdjustDrawAngle then derive the value from that angle and redraw.
    SetValue(CGUIValue(m_kRange.GetValue()));
    UpdateValue();
    AdjustDrawAngle();
}

void CGUIKnob::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes the newest form, so a record read as version 1 is written back with every
    // drawing field.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_KNOB, cuiKnobClassVersion);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcKnobTag);
    rkWriter.WriteBool(m_bAxisControl, "AxisControl");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eDragOrientation), "Orientation");
    rkWriter.WriteBool(m_bSmoothControl, "SmoothControl");
    rkWriter.WriteImageID(m_eImageBG, "ImageIDBackground");
    rkWriter.WriteImageID(m_eImageKnob, "ImageIDKnob");
    rkWriter.WriteHex(GetKnobColor(), "KnobColor");
    rkWriter.WriteFloat(m_vKnobRadius, "KnobRadius");
    rkWriter.WriteHex(GetLineColor(), "LineColor");
    rkWriter.WriteFloat(m_vLineWidth, "LineWidth");
    rkWriter.WriteFloat(m_vLineLength, "LineLength");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteCommentTag(uB_String("/") + cpcKnobTag);
    WriteStreamingFooter(bWriteClassID);
}
