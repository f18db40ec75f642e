// CGUIGauge: the needle's angle and tip, the needle-only invalidation, the simulated swing, both needles and the stream record of every version.
#include "Control/GUIGauge.h"

#include "GUIAngularHelpers_p.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
const uB_Char* const cpcGaugeTag = "GUIGauge";
// Written as version 4; the reader accepts every version from 0.
const uB_UInt cuiGaugeClassVersion = 4;
const uB_UInt cuiDefaultNeedleColor = 0xFFFF0000u;
const uB_UInt cuiDefaultShadowColor = 0x88222222u;
// Milliseconds between simulation ticks.
const uB_UInt cuiSimulationInterval = 20;
// Radius in pixels of the hub drawn at the centre when the needle is a line.
const uB_Value cvHubRadius = 5.0f;

// One start for every simulating gauge of the program, so that they swing in step.
struct SimulationStart_t
{
    // Set by the first simulation tick and never reset, so gauges that start later join the same
    // phase.
    bool bSet = false;
    uB_UInt uiTime = 0;
};
SimulationStart_t g_kSimulationStart;
}  // namespace

// By default the range runs from 0 to 100 and the angles from 0 to 180.
CGUIGauge::CGUIGauge() : CGUIAbstractBar() { Init(0, 100, 0.0f, 180.0f, DUMMY_IMAGE); }

CGUIGauge::CGUIGauge(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, uB_Int iMin, uB_Int iMax, uB_Value vMinAngle, uB_Value vMaxAngle,
                     ImageResource_t eGaugeImage, ImageResource_t eNeedleImage, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(iMin, iMax, vMinAngle, vMaxAngle, eGaugeImage);
    SetNeedleImage(eNeedleImage);
}

// A line needle: its tip is computed right away from the given length.
CGUIGauge::CGUIGauge(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, uB_Int iMin, uB_Int iMax, uB_Value vMinAngle, uB_Value vMaxAngle,
                     ImageResource_t eGaugeImage, const uB_Value& vNeedleLength, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(iMin, iMax, vMinAngle, vMaxAngle, eGaugeImage);
    m_vNeedleLength = vNeedleLength;
    CalculateEndpoint();
}

CGUIGauge::~CGUIGauge()
{
    // Both images are replaced through the same helper that set them.
    SetNeedleImage(DUMMY_IMAGE);
    SetGaugeImage(DUMMY_IMAGE);
}

void CGUIGauge::Init(uB_Int iMin, uB_Int iMax, uB_Value vMinAngle, uB_Value vMaxAngle, ImageResource_t eGaugeImage)
{
    SetXMLTag(cpcGaugeTag);
    // Both image members are defined before SetGaugeImage, so ReplaceImage sees a known old value.
    m_eNeedleImage = DUMMY_IMAGE;
    m_eGaugeImage = DUMMY_IMAGE;
    SetGaugeImage(eGaugeImage);
    m_vNeedleLength = 50.0f;
    m_vNeedleWidth = 3.0f;
    m_vEndX = 0.0f;
    m_vEndY = 0.0f;
    AddColorProperty(INDEX_COLOR_NEEDLE, false, cuiDefaultNeedleColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SHADOW, false, cuiDefaultShadowColor, DUMMY_PROPERTY);
    m_bSimulate = false;
    m_vMinAngle = vMinAngle;
    m_vMaxAngle = vMaxAngle;
    // The range is set before the value so that UpdateNeedleAngle maps the value into it.
    m_vAngle = vMinAngle;
    m_kRange.SetRange(iMin, iMax);
    CheckForValueChange();
    SetValue(CGUIValue(iMin));
    UpdateNeedleAngle();
}

void CGUIGauge::SetMinAngle(uB_Value vAngle)
{
    if (vAngle == m_vMinAngle)
        return;
    m_vMinAngle = vAngle;
    UpdateNeedleAngle();
    InvalidateArea();
}

void CGUIGauge::SetMaxAngle(uB_Value vAngle)
{
    if (vAngle == m_vMaxAngle)
        return;
    m_vMaxAngle = vAngle;
    UpdateNeedleAngle();
    InvalidateArea();
}

void CGUIGauge::SetNeedleLength(uB_Value vLength)
{
    // Moves the gauge up and left by the growth. Going from 50 to 70 shifts it 20 left and 20 up.
    const uB_Value vGrowth = vLength - m_vNeedleLength;
    SetRelXPos(GetRelXPos() - vGrowth);
    SetRelYPos(GetRelYPos() - vGrowth);
    m_vNeedleLength = vLength;
    CalculateEndpoint();
}

void CGUIGauge::SetNeedleWidth(uB_Value vWidth)
{
    m_vNeedleWidth = vWidth;
    CalculateEndpoint();
}

void CGUIGauge::SetNeedleImage(ImageResource_t eImageID) { GUIControlHelpers::ReplaceImage(m_eNeedleImage, eImageID); }

void CGUIGauge::SetGaugeImage(ImageResource_t eImageID) { GUIControlHelpers::ReplaceImage(m_eGaugeImage, eImageID); }

void CGUIGauge::SetSimulate(uB_Bool bSimulate)
{
    // Returns on an unchanged value so the timer never gets a second registration.
    if (bSimulate == m_bSimulate)
        return;
    m_bSimulate = bSimulate;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    if (m_bSimulate)
        rkTimer.AddAnimationCallback(cuiSimulationInterval, this);
    else
        rkTimer.RemoveAnimationCallback(this);
}

uB_Bool CGUIGauge::OnValueChange()
{
    // Invalidates the needle area before and after the angle changes, so both the old and the new
    // needle get redrawn.
    SmartInvalidation();
    UpdateNeedleAngle();
    SmartInvalidation();
    return true;
}

void CGUIGauge::DoAnimate(const uB_Value& vTimes)
{
    if (!m_bSimulate)
    {
        CGUIAbstractBar::DoAnimate(vTimes);
        return;
    }
    const uB_UInt uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    if (!g_kSimulationStart.bSet)
    {
        g_kSimulationStart.bSet = true;
        g_kSimulationStart.uiTime = uiNow;
    }
    // Unsigned subtraction keeps the difference right even if the timer value wraps.
    const uB_UInt uiElapsed = uiNow - g_kSimulationStart.uiTime;
    // The span plus one, in 64 bits: the full integer range neither overflows nor leaves the
    // conversion's range.
    const double dSpan = static_cast<double>(GUIAngularHelpers::RangeSpan(m_kRange) + 1);
    const long long llSwing = GUITruncToInt64(std::fabs(dSpan * std::cos(static_cast<double>(uiElapsed) / 5000.0)));
    SetValue(CGUIValue(GUITruncToInt(static_cast<double>(llSwing + m_kRange.GetMinValue()))));
}

// A zero span keeps the previous angle. Range 0..100 over 0..180 degrees with value 25 gives 45
// degrees, or 135 when the base is at the maximum. The offset is taken in 64 bits so that value
// minus minimum cannot overflow.
void CGUIGauge::UpdateNeedleAngle()
{
    const long long llSpan = GUIAngularHelpers::RangeSpan(m_kRange);
    if (llSpan == 0)
        return;
    const double dOffset = static_cast<double>(static_cast<long long>(m_kRange.GetValue()) - m_kRange.GetMinValue());
    const uB_Value vPart = static_cast<uB_Value>(dOffset / static_cast<double>(llSpan) *
                                                 static_cast<double>(m_vMaxAngle - m_vMinAngle));
    m_vAngle = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_vMaxAngle - vPart : m_vMinAngle + vPart;
    CalculateEndpoint();
}

// Stores the tip's offset from the centre. Drawing subtracts it, so 0 degrees puts the tip left of
// the centre and 90 degrees puts it one length toward smaller y.
void CGUIGauge::CalculateEndpoint()
{
    const uB_Value vT = m_vAngle * GUIAngularHelpers::cvDegreesToRadians;
    m_vEndX = m_vNeedleLength * std::cos(vT);
    m_vEndY = m_vNeedleLength * std::sin(vT);
}

void CGUIGauge::SmartInvalidation()
{
    // For an image needle, the box is the bounds of the W×H image rotated about the visible
    // centre. A 10×100 image at 90 degrees gives half extents of 50 and 5.
    const uB_Value vCX = GetAbsXPos() + 0.5f * m_vWidthVisible;
    const uB_Value vCY = GetAbsYPos() + 0.5f * m_vHeightVisible;
    CGUIRect kRect;
    if (m_eNeedleImage != DUMMY_IMAGE)
    {
        const uB_Value vW = static_cast<uB_Value>(GUIControlHelpers::ImageWidth(m_eNeedleImage));
        const uB_Value vH = static_cast<uB_Value>(GUIControlHelpers::ImageHeight(m_eNeedleImage));
        const uB_Value vT = m_vAngle * GUIAngularHelpers::cvDegreesToRadians;
        const uB_Value vC = std::fabs(std::cos(vT));
        const uB_Value vS = std::fabs(std::sin(vT));
        const uB_Value vHX = (vW * vC + vH * vS) * 0.5f;
        const uB_Value vHY = (vW * vS + vH * vC) * 0.5f;
        kRect = CGUIRect(vCX - vHX, vCY - vHY, vCX + vHX, vCY + vHY);
    }
    else
    {
        // Spanned by the centre and the tip (a level or upright needle spans no area yet); the
        // shadow lies a needle width lower and the line is that wide.
        const uB_Value vTipX = vCX - m_vEndX;
        const uB_Value vTipY = vCY - m_vEndY;
        // The box grows by one width to the left and top, and by two widths to the right and
        // bottom to cover the shadow.
        kRect = CGUIRect(std::fmin(vCX, vTipX) - m_vNeedleWidth, std::fmin(vCY, vTipY) - m_vNeedleWidth,
                         std::fmax(vCX, vTipX) + 2.0f * m_vNeedleWidth, std::fmax(vCY, vTipY) + 2.0f * m_vNeedleWidth);
    }
    InvalidateArea(kRect);
}

uB_Bool CGUIGauge::DoDraw()
{
    DrawGauge();
    DrawNeedle();
    return true;
}

void CGUIGauge::DrawGauge()
{
    // The gauge image is stretched over the whole control.
    if (m_eGaugeImage != DUMMY_IMAGE)
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(m_eGaugeImage, GetAbsRect(), true, 255);
}

void CGUIGauge::DrawNeedle()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_eNeedleImage != DUMMY_IMAGE)
    {
        const uB_UInt uiW = rkGfx.GetImgWidth(m_eNeedleImage);
        const uB_UInt uiH = rkGfx.GetImgHeight(m_eNeedleImage);
        const uB_Value vW = static_cast<uB_Value>(uiW);
        const uB_Value vH = static_cast<uB_Value>(uiH);
        // Centred in the visible area and rotated by the angle around the image's own centre.
        rkGfx.BlitImgExt(m_eNeedleImage, 0, 0, uiW, uiH, GetAbsXPos() + (m_vWidthVisible - vW) / 2,
                         GetAbsYPos() + (m_vHeightVisible - vH) / 2, vW, vH, 255, m_vAngle, 0.5f, 0.5f);
        return;
    }
    const uB_Value vCX = GetAbsXPosCenter();
    const uB_Value vCY = GetAbsYPosCenter();
    // Shadow first, then hub, then needle, so each one covers the one before.
    rkGfx.SetForegroundColor(GetShadowColor());
    rkGfx.SetLineWidth(m_vNeedleWidth);
    rkGfx.Line(CGUIRect(vCX, vCY + m_vNeedleWidth, vCX - m_vEndX, vCY - m_vEndY + m_vNeedleWidth));
    rkGfx.SetForegroundColor(238, 238, 238, 254);
    rkGfx.Ellipse(CGUIRect(vCX - cvHubRadius, vCY - cvHubRadius, vCX + cvHubRadius, vCY + cvHubRadius), true);
    rkGfx.SetForegroundColor(GetNeedleColor());
    rkGfx.SetLineWidth(m_vNeedleWidth);
    rkGfx.Line(CGUIRect(vCX, vCY, vCX - m_vEndX, vCY - m_vEndY));
}

void CGUIGauge::ReadFromStream()
{
    // A record that breaks off leaves the images held as they were, each with its request.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
        rkManager.GetTimer().RemoveAnimationCallback(this);
    // Simulation stops before reading, so SetSimulate below registers afresh when the record asks
    // for it.
    m_bSimulate = false;
    const uB_UInt uiVersion = ReadStreamingHeader(cuiGaugeClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ImageResource_t eGauge = DUMMY_IMAGE;
    ImageResource_t eNeedle = DUMMY_IMAGE;
    uB_Bool bSimulate = false;
    // Records of version 1 or below put the gauge fields before the bar's record and have no tag.
    if (uiVersion <= 1)
    {
        m_vMinAngle = rkReader.ReadFloat("MinAngle");
        m_vMaxAngle = rkReader.ReadFloat("MaxAngle");
        eGauge = rkReader.ReadImageID("GaugeImageID");
        eNeedle = rkReader.ReadImageID("NeedleImageID");
        SetColorProperty(INDEX_COLOR_NEEDLE, rkReader.ReadHex("NeedleColor"));
        m_vNeedleLength = rkReader.ReadFloat("NeedleLength");
        bSimulate = rkReader.ReadBool("Simulate");
        CGUIAbstractBar::ReadFromStream();
    }
    else
    {
        CGUIAbstractBar::ReadFromStream();
        rkReader.DeleteCommentTag(cpcGaugeTag);
        m_vMinAngle = rkReader.ReadFloat("MinAngle");
        m_vMaxAngle = rkReader.ReadFloat("MaxAngle");
        eGauge = rkReader.ReadImageID("GaugeImageID");
        eNeedle = rkReader.ReadImageID("NeedleImageID");
        GUIControlHelpers::ReadColorSlot(*this, INDEX_COLOR_NEEDLE, "NeedleColor", uiVersion, 4);
        // The shadow colour and the needle width exist only from version 3 on, and keep their
        // values otherwise.
        if (uiVersion >= 3)
            GUIControlHelpers::ReadColorSlot(*this, INDEX_COLOR_SHADOW, "ShadowColor", uiVersion, 4);
        m_vNeedleLength = rkReader.ReadFloat("NeedleLength");
        if (uiVersion >= 3)
            m_vNeedleWidth = rkReader.ReadFloat("NeedleWidth");
        bSimulate = rkReader.ReadBool("Simulate");
        rkReader.DeleteCommentTag(uB_String("/") + cpcGaugeTag);
    }
    SetSimulate(bSimulate);
    // The angle is recomputed from the range and the angles that were just read.
    UpdateNeedleAngle();
    SetGaugeImage(eGauge);
    SetNeedleImage(eNeedle);
}

void CGUIGauge::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes the version 4 layout. Its order must match the reader's branch for later
    // versions.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GAUGE, cuiGaugeClassVersion);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcGaugeTag);
    rkWriter.WriteFloat(m_vMinAngle, "MinAngle");
    rkWriter.WriteFloat(m_vMaxAngle, "MaxAngle");
    rkWriter.WriteImageID(m_eGaugeImage, "GaugeImageID");
    rkWriter.WriteImageID(m_eNeedleImage, "NeedleImageID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_NEEDLE), "NeedleColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    rkWriter.WriteFloat(m_vNeedleLength, "NeedleLength");
    rkWriter.WriteFloat(m_vNeedleWidth, "NeedleWidth");
    rkWriter.WriteBool(m_bSimulate, "Simulate");
    rkWriter.WriteCommentTag(uB_String("/") + cpcGaugeTag);
    WriteStreamingFooter(bWriteClassID);
}
