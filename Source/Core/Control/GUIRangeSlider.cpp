// CGUIRangeSlider: handle placement from the values and back, presses, drags and clicks, the image look and the stream record.
#include "Control/GUIRangeSlider.h"

#include "GUIComponentManager.h"
#include "GUIControlHelpers_p.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
// The name serves as this control's XML tag and brackets its part of the stream record.
const uB_Char* const cpcRangeSliderTag = "GUIRangeSlider";
const uB_UInt cuiRangeSliderClassVersion = 1;

// Returns vLow for anything below it, vHigh for anything above it, and v otherwise: Clamp(5, 10,
// 200) gives 10.
uB_Value Clamp(uB_Value v, uB_Value vLow, uB_Value vHigh)
{
    if (v < vLow)
        return vLow;
    return v > vHigh ? vHigh : v;
}
}  // namespace

CGUIRangeSlider::CGUIRangeSlider() : CGUIAbstractBar() { Init(); }

CGUIRangeSlider::CGUIRangeSlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                 const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

// All three images are given back when the slider is destroyed.
CGUIRangeSlider::~CGUIRangeSlider() { FreeImages(); }

void CGUIRangeSlider::Init()
{
    m_eOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_eBackground = DUMMY_IMAGE;
    m_eRange = DUMMY_IMAGE;
    m_eHandle = DUMMY_IMAGE;
    m_vHandleWidth = m_vHandleHeight = 0.0f;
    m_vRangeWidth = m_vRangeHeight = 0.0f;
    m_vBackgroundWidth = m_vBackgroundHeight = 0.0f;
    m_vBackgroundPosX = m_vBackgroundPosY = 0.0f;
    m_kRangeRect = CGUIRect();
    m_bSelfUpdate = false;
    m_vMarginX = m_vMarginY = 0.0f;
    // The range defaults go through the qualified CGUIAbstractBar setters, so this class's
    // overrides do not run ShareRange and CalculateHandle before m_kRange2 and the handles below
    // are set up.
    CGUIAbstractBar::SetLevel(0.0f);
    CGUIAbstractBar::SetMinValue(0);
    CGUIAbstractBar::SetMaxValue(100);
    CGUIAbstractBar::SetStepSize(1);
    m_eMovingHandle = MP_NONE;
    // The second value starts with the same range settings as the first.
    m_kRange2.CopyAttributes(m_kRange);
    // These are 1x1 placeholders until CalculateImageSizes gives the handles their image size.
    m_kHandle1 = CGUIRect(0, 0, 1, 1);
    m_kHandle2 = CGUIRect(0, 0, 1, 1);
    SetXMLTag(cpcRangeSliderTag);
}

// m_kRange2 mirrors the base, range, step size and maximum-level flag of m_kRange but keeps its
// own value. The base is set only when it differs. Each range setter below calls this after the
// base setter, and the handles are then re-placed.
void CGUIRangeSlider::ShareRange()
{
    if (m_kRange2.GetBase() != m_kRange.GetBase())
        m_kRange2.SetBase(m_kRange.GetBase());
    m_kRange2.SetRange(m_kRange.GetMinValue(), m_kRange.GetMaxValue());
    m_kRange2.SetStepSize(m_kRange.GetStepSize());
    m_kRange2.SetMaximumLevelIsAlwaysValid(m_kRange.GetMaximumLevelIsAlwaysValid());
    CalculateHandle();
}

void CGUIRangeSlider::SetRange(uB_Int iMinValue, uB_Int iMaxValue)
{
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
    ShareRange();
}

void CGUIRangeSlider::SetMinValue(uB_Int iMinValue)
{
    CGUIAbstractBar::SetMinValue(iMinValue);
    ShareRange();
}

void CGUIRangeSlider::SetMaxValue(uB_Int iMaxValue)
{
    CGUIAbstractBar::SetMaxValue(iMaxValue);
    ShareRange();
}

void CGUIRangeSlider::SetStepSize(uB_UInt uiStepSize)
{
    CGUIAbstractBar::SetStepSize(uiStepSize);
    ShareRange();
}

void CGUIRangeSlider::SetBase(CGUIRange::Base_t eBase)
{
    CGUIAbstractBar::SetBase(eBase);
    ShareRange();
}

// Each held image is freed and reset to DUMMY_IMAGE, so the fields never name an image that has
// already been given back.
void CGUIRangeSlider::FreeImages()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (ImageResource_t* peHeld : {&m_eBackground, &m_eHandle, &m_eRange})
    {
        rkResources.FreeImageResource(*peHeld);
        *peHeld = DUMMY_IMAGE;
    }
}

// The two arrays pair background, handle and range in the same order. An unchanged image is
// skipped, so a kept image is not freed and requested again; a new one replaces the old. The sizes
// are recomputed either way.
void CGUIRangeSlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHandle,
                                const ImageResource_t& eRange)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const ImageResource_t aeNew[] = {eBackground, eHandle, eRange};
    ImageResource_t* apeHeld[] = {&m_eBackground, &m_eHandle, &m_eRange};
    for (size_t i = 0; i < 3; ++i)
    {
        if (*apeHeld[i] == aeNew[i])
            continue;
        rkResources.FreeImageResource(*apeHeld[i]);
        *apeHeld[i] = aeNew[i];
        rkResources.RequestImageResource(aeNew[i]);
    }
    CalculateImageSizes();
}

void CGUIRangeSlider::GetImages(ImageResource_t& eBackground, ImageResource_t& eHandle, ImageResource_t& eRange) const
{
    eBackground = m_eBackground;
    eHandle = m_eHandle;
    eRange = m_eRange;
}

// An unchanged orientation returns before the handles are re-laid.
void CGUIRangeSlider::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    if (eOrientation == m_eOrientation)
        return;
    m_eOrientation = eOrientation;
    CalculateHandle();
}

void CGUIRangeSlider::SetMargin(const uB_Value& vX, const uB_Value& vY)
{
    // The negated test also refuses NaN, and a refused pair leaves both margins as they were.
    if (!(vX >= 0.0f) || !(vY >= 0.0f))
        return;
    m_vMarginX = vX;
    m_vMarginY = vY;
    CalculateHandle();
}

void CGUIRangeSlider::GetMargin(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vMarginX;
    vY = m_vMarginY;
}

// The track length depends on the size, so a resize re-places both handles.
void CGUIRangeSlider::SetWidth(const uB_Value& vWidth)
{
    CGUIAbstractBar::SetWidth(vWidth);
    CalculateHandle();
}

void CGUIRangeSlider::SetHeight(const uB_Value& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    CalculateHandle();
}

// Sets the first value. The handles are re-placed unless CalculateValues is running.
uB_Bool CGUIRangeSlider::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    CalculateHandle();
    return true;
}

// Sets the second value without CheckForValueChange. In this file the second value's observers
// (index 1) are notified only from CalculateValues.
uB_Bool CGUIRangeSlider::SetValue2(const CGUIValue& kValue)
{
    m_kRange2.SetValue(kValue.ToInt());
    CalculateHandle();
    return true;
}

uB_Bool CGUIRangeSlider::IsHighlightable() const
{
    return false;
}

// Both handles keep their top-left corner and take the handle image's size. The background size
// along the track is overwritten in each DoDraw.
void CGUIRangeSlider::CalculateImageSizes()
{
    using GUIControlHelpers::ImageHeight;
    using GUIControlHelpers::ImageWidth;
    m_vBackgroundWidth = static_cast<uB_Value>(ImageWidth(m_eBackground));
    m_vBackgroundHeight = static_cast<uB_Value>(ImageHeight(m_eBackground));
    m_vHandleWidth = static_cast<uB_Value>(ImageWidth(m_eHandle));
    m_vHandleHeight = static_cast<uB_Value>(ImageHeight(m_eHandle));
    m_vRangeWidth = static_cast<uB_Value>(ImageWidth(m_eRange));
    m_vRangeHeight = static_cast<uB_Value>(ImageHeight(m_eRange));
    for (CGUIRect* pkHandle : {&m_kHandle1, &m_kHandle2})
        *pkHandle = CGUIRect(pkHandle->GetTopLeft(), m_vHandleWidth, m_vHandleHeight);
    InvalidateArea();
}

// Gives how far a handle's leading edge can travel: the extent along the axis minus the handle's
// size, so width 220 and handle 20 give 200. Any orientation but vertical counts as horizontal
// here.
uB_Value CGUIRangeSlider::TrackLength() const
{
    return m_eOrientation == CGUICommonEnums::OR_VERTICAL ? GetHeight() - m_vHandleHeight : GetWidth() - m_vHandleWidth;
}

void CGUIRangeSlider::CalculateHandle()
{
    if (m_bSelfUpdate)
        return;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL || m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        const long long llMin = m_kRange.GetMinValue();
        const double dSpan = static_cast<double>(static_cast<long long>(m_kRange.GetMaxValue()) - llMin);
        const double dLength = TrackLength();
        uB_Value vPos1 = 0.0f;
        uB_Value vPos2 = 0.0f;
        if (dSpan > 0.0 && dLength > 0.0)
        {
            vPos1 = static_cast<uB_Value>((m_kRange.GetValue() - llMin) * dLength / dSpan);
            vPos2 = static_cast<uB_Value>((m_kRange2.GetValue() - llMin) * dLength / dSpan);
        }
        if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
        {
            const uB_Value vTop = 0.5f * (GetHeight() - m_vHandleHeight);
            m_kHandle1.MoveTo(vPos1, vTop);
            m_kHandle2.MoveTo(vPos2, vTop);
        }
        else
        {
            const uB_Value vLeft = 0.5f * (GetWidth() - m_vHandleWidth);
            m_kHandle1.MoveTo(vLeft, vPos1);
            m_kHandle2.MoveTo(vLeft, vPos2);
        }
    }
    InvalidateArea();
}

// Works as the inverse of CalculateHandle: position times span over track length, truncated, plus
// the minimum. Position 50 on a 200 track over 0..100 gives 25. A track of zero, negative or NaN
// length gives the minimum.
uB_Int CGUIRangeSlider::ValueAt(uB_Value vPosition) const
{
    const long long llMin = m_kRange.GetMinValue();
    const double dSpan = static_cast<double>(static_cast<long long>(m_kRange.GetMaxValue()) - llMin);
    const double dLength = TrackLength();
    if (!(dLength > 0.0))
        return static_cast<uB_Int>(llMin);
    return GUITruncToInt(static_cast<double>(llMin) + GUITruncToInt64(vPosition * dSpan / dLength));
}

// The smaller handle value always becomes the first value and the larger the second, so handles
// that cross swap value roles but keep their rectangles. m_bSelfUpdate stops SetValue's
// CalculateHandle from snapping the dragged handles back to positions rounded from the values.
// With an orientation other than horizontal or vertical, both values become 0.
void CGUIRangeSlider::CalculateValues()
{
    uB_Int iValue1 = 0;
    uB_Int iValue2 = 0;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        iValue1 = ValueAt(m_kHandle1.GetX1());
        iValue2 = ValueAt(m_kHandle2.GetX1());
    }
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        iValue1 = ValueAt(m_kHandle1.GetY1());
        iValue2 = ValueAt(m_kHandle2.GetY1());
    }
    m_bSelfUpdate = true;
    SetValue(CGUIValue(iValue1 < iValue2 ? iValue1 : iValue2));
    m_kRange2.SetValue(iValue1 < iValue2 ? iValue2 : iValue1);
    m_bSelfUpdate = false;
    NotifyValueObservers(CGUIValue(m_kRange2.GetValue()), 1, 0);
}

// A grabbed handle centres on the pointer along the axis, clamped half a handle from each end.
// With width 220 and handle 20, a pointer at 5 gives centre 10 and left edge 0, and one at 215
// gives left edge 200. MP_MIDDLE shifts both handles by the delta along the axis, but only if
// every edge stays strictly inside 0..extent; otherwise nothing moves.
void CGUIRangeSlider::MoveHandle(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vRelX,
                                 const uB_Value& vRelY)
{
    const bool bVertical = m_eOrientation == CGUICommonEnums::OR_VERTICAL;
    if (!bVertical && m_eOrientation != CGUICommonEnums::OR_HORIZONTAL)
        return;
    const uB_Value vHalf = 0.5f * (bVertical ? m_vHandleHeight : m_vHandleWidth);
    const uB_Value vExtent = bVertical ? GetHeight() : GetWidth();
    const uB_Value vPos = Clamp(bVertical ? vRelY : vRelX, vHalf, vExtent - vHalf);
    CGUIRect* pkHandle = m_eMovingHandle == MP_HANDLE1 ? &m_kHandle1 : (m_eMovingHandle == MP_HANDLE2 ? &m_kHandle2 : nullptr);
    if (pkHandle != nullptr)
    {
        if (bVertical)
            pkHandle->MoveTo(pkHandle->GetX1(), vPos - vHalf);
        else
            pkHandle->MoveTo(vPos - vHalf, pkHandle->GetY1());
        return;
    }
    if (m_eMovingHandle != MP_MIDDLE)
        return;
    CGUIRect kMoved1(m_kHandle1);
    CGUIRect kMoved2(m_kHandle2);
    kMoved1.Move(bVertical ? 0.0f : vDeltaX, bVertical ? vDeltaY : 0.0f);
    kMoved2.Move(bVertical ? 0.0f : vDeltaX, bVertical ? vDeltaY : 0.0f);
    const bool bInside = bVertical ? kMoved1.GetY1() > 0 && kMoved2.GetY1() > 0 && kMoved1.GetY2() < vExtent &&
                                         kMoved2.GetY2() < vExtent
                                   : kMoved1.GetX1() > 0 && kMoved2.GetX1() > 0 && kMoved1.GetX2() < vExtent &&
                                         kMoved2.GetX2() < vExtent;
    if (!bInside)
        return;
    m_kHandle1 = kMoved1;
    m_kHandle2 = kMoved2;
}

// Coordinates are made relative to the control. The band is m_kRangeRect from the last DoDraw,
// stretched across the full cross axis. Handle 1 wins over handle 2, and either handle wins over
// the band. A miss clears the grab and returns false. A hit recomputes the values from the
// rectangles as they stand, before any move.
uB_Bool CGUIRangeSlider::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    const uB_Value vX = vAbsX - GetCurrentAbsXPos();
    const uB_Value vY = vAbsY - GetCurrentAbsYPos();
    CGUIRect kBand(m_kRangeRect);
    if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        kBand.SetX1(0);
        kBand.SetX2(GetWidth());
    }
    else
    {
        kBand.SetY1(0);
        kBand.SetY2(GetHeight());
    }
    if (m_kHandle1.IsInside(vX, vY))
        m_eMovingHandle = MP_HANDLE1;
    else if (m_kHandle2.IsInside(vX, vY))
        m_eMovingHandle = MP_HANDLE2;
    else if (CGUIRect(kBand.GetX1(), kBand.GetY1(), kBand.GetX2(), kBand.GetY2()).IsInside(vX, vY))
        m_eMovingHandle = MP_MIDDLE;
    else
    {
        m_eMovingHandle = MP_NONE;
        return false;
    }
    CalculateValues();
    InvalidateArea();
    return true;
}

uB_Bool CGUIRangeSlider::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // While a grab is held, clicks are declined with false.
    if (m_eMovingHandle != MP_NONE)
        return false;
    // A click without a place (a key's) moves no handle.
    if (IsClickWithoutPosition(vAbsX, vAbsY))
        return true;
    const bool bVertical = m_eOrientation == CGUICommonEnums::OR_VERTICAL;
    if (bVertical || m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        const uB_Value vHalf = 0.5f * (bVertical ? m_vHandleHeight : m_vHandleWidth);
        const uB_Value vExtent = bVertical ? GetHeight() : GetWidth();
        const uB_Value vPos =
            Clamp(bVertical ? vAbsY - GetCurrentAbsYPos() : vAbsX - GetCurrentAbsXPos(), vHalf, vExtent - vHalf);
        // The handle further up or left counts as first; on a tie, handle 2 does.
        const uB_Bool bOneFirst = bVertical ? m_kHandle1.GetY1() < m_kHandle2.GetY1() : m_kHandle1.GetX1() < m_kHandle2.GetX1();
        CGUIRect& rkFirst = bOneFirst ? m_kHandle1 : m_kHandle2;
        CGUIRect& rkSecond = bOneFirst ? m_kHandle2 : m_kHandle1;
        CGUIRect* pkMoved = nullptr;
        // A position up to the first handle's far edge moves the first handle, and one from the
        // second handle's near edge onward moves the second. With handles at 40..60 and 140..160
        // and handle width 20, a click at 20 moves the first to 10..30, while a click at 100 moves
        // neither. The values are recomputed in every case.
        if (vPos <= (bVertical ? rkFirst.GetY2() : rkFirst.GetX2()))
            pkMoved = &rkFirst;
        else if (vPos >= (bVertical ? rkSecond.GetY1() : rkSecond.GetX1()))
            pkMoved = &rkSecond;
        if (pkMoved != nullptr)
        {
            if (bVertical)
                pkMoved->MoveTo(pkMoved->GetX1(), vPos - vHalf);
            else
                pkMoved->MoveTo(vPos - vHalf, pkMoved->GetY1());
        }
    }
    CalculateValues();
    InvalidateArea();
    return true;
}

uB_Bool CGUIRangeSlider::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                                const uB_Value& vAbsY)
{
    // Without a grab from DoButtonDown, drags are declined.
    if (m_eMovingHandle == MP_NONE)
        return false;
    MoveHandle(vDeltaX, vDeltaY, vAbsX - GetCurrentAbsXPos(), vAbsY - GetCurrentAbsYPos());
    CalculateValues();
    InvalidateArea();
    return true;
}

uB_Bool CGUIRangeSlider::DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (m_eMovingHandle == MP_NONE)
        return false;
    // A zero delta leaves a band drag where it is, while a grabbed handle is set once more to the
    // final point. The grab is cleared last.
    MoveHandle(0.0f, 0.0f, vAbsX - GetCurrentAbsXPos(), vAbsY - GetCurrentAbsYPos());
    CalculateValues();
    InvalidateArea();
    m_eMovingHandle = MP_NONE;
    return true;
}

uB_Bool CGUIRangeSlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const uB_Value vX = GetCurrentAbsXPos();
    const uB_Value vY = GetCurrentAbsYPos();
    const uB_Value vW = GetWidth();
    const uB_Value vH = GetHeight();
    const bool bVertical = m_eOrientation == CGUICommonEnums::OR_VERTICAL;
    if (bVertical)
    {
        // The background is stretched to the full length of the track and centred across it. This
        // overwrites the size that CalculateImageSizes stored on that axis.
        m_vBackgroundHeight = vH;
        m_vBackgroundPosX = 0.5f * (vW - m_vBackgroundWidth);
        m_vBackgroundPosY = 0.0f;
    }
    else
    {
        m_vBackgroundWidth = vW;
        m_vBackgroundPosX = 0.0f;
        m_vBackgroundPosY = 0.5f * (vH - m_vBackgroundHeight);
    }
    // The margins shift only the background, each by twice its value; the band and the handles
    // ignore them.
    rkGfx.BlitImgExt(m_eBackground, vX + 2 * m_vMarginX + m_vBackgroundPosX, vY + 2 * m_vMarginY + m_vBackgroundPosY,
                     m_vBackgroundWidth, m_vBackgroundHeight, true, 255);

    // The leading handle is the one further up or left; on a tie it is handle 1.
    const CGUIRect& rkFirst =
        (bVertical ? m_kHandle1.GetY1() <= m_kHandle2.GetY1() : m_kHandle1.GetX1() <= m_kHandle2.GetX1()) ? m_kHandle1
                                                                                                          : m_kHandle2;
    const CGUIRect& rkSecond = &rkFirst == &m_kHandle1 ? m_kHandle2 : m_kHandle1;
    // The band runs from the centre of the leading handle to the centre of the trailing one:
    // handles at 40..60 and 140..160 with width 20 give 50..150. It is kept relative to the
    // control for DoButtonDown's hit test and shifted to absolute coordinates only for the blit.
    if (bVertical)
    {
        const uB_Value vLeft = 0.5f * (vW - m_vRangeWidth);
        m_kRangeRect = CGUIRect(vLeft, rkFirst.GetY1() + 0.5f * m_vHandleHeight, vLeft + m_vRangeWidth,
                                rkSecond.GetY2() - 0.5f * m_vHandleHeight);
    }
    else
    {
        const uB_Value vTop = 0.5f * (vH - m_vRangeHeight);
        m_kRangeRect = CGUIRect(rkFirst.GetX1() + 0.5f * m_vHandleWidth, vTop, rkSecond.GetX2() - 0.5f * m_vHandleWidth,
                                vTop + m_vRangeHeight);
    }
    CGUIRect kBand(m_kRangeRect);
    kBand.Move(vX, vY);
    rkGfx.BlitImgExt(m_eRange, kBand, true, 255);
    // The handles are drawn at their image size, handle 2 last and so on top.
    rkGfx.BlitImg(m_eHandle, vX + m_kHandle1.GetX1(), vY + m_kHandle1.GetY1());
    rkGfx.BlitImg(m_eHandle, vX + m_kHandle2.GetX1(), vY + m_kHandle2.GetY1());
    return true;
}

void CGUIRangeSlider::ReadFromStream()
{
    // The images held so far are given back first: each record brings its own.
    FreeImages();
    ReadStreamingHeader(cuiRangeSliderClassVersion, cuiRangeSliderClassVersion);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcRangeSliderTag);
    const ImageResource_t eBackground = rkReader.ReadImageID("BackgroundImage");
    const ImageResource_t eHandle = rkReader.ReadImageID("HandleImage");
    const ImageResource_t eRange = rkReader.ReadImageID("RangeImage");
    // The orientation is taken as read. Only the horizontal and vertical values are acted on by
    // CalculateHandle, MoveHandle, DoClick and CalculateValues.
    m_eOrientation = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    m_vMarginX = rkReader.ReadFloat("MarginX");
    m_vMarginY = rkReader.ReadFloat("MarginY");
    const uB_Int iValue2 = rkReader.ReadInt("Value2");
    rkReader.DeleteCommentTag(uB_String("/") + cpcRangeSliderTag);
    // The second range takes the settings just read into m_kRange before its value is set, so
    // Value2 is stored under the same range.
    m_kRange2.CopyAttributes(m_kRange);
    m_kRange2.SetValue(iValue2);
    // The images are requested and sized only once the record is whole. The handles are placed
    // afterwards, because their positions depend on the handle size.
    SetImages(eBackground, eHandle, eRange);
    CalculateHandle();
}

void CGUIRangeSlider::WriteToStream(uB_Bool bWriteClassID)
{
    // The field order must match ReadFromStream. Value2, taken from m_kRange2, is the only value
    // written here.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RANGESLIDER, cuiRangeSliderClassVersion);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcRangeSliderTag);
    rkWriter.WriteImageID(m_eBackground, "BackgroundImage");
    rkWriter.WriteImageID(m_eHandle, "HandleImage");
    rkWriter.WriteImageID(m_eRange, "RangeImage");
    rkWriter.WriteUInt(static_cast<uB_UInt>(m_eOrientation), "Orientation");
    rkWriter.WriteFloat(m_vMarginX, "MarginX");
    rkWriter.WriteFloat(m_vMarginY, "MarginY");
    rkWriter.WriteInt(m_kRange2.GetValue(), "Value2");
    rkWriter.WriteCommentTag(uB_String("/") + cpcRangeSliderTag);
    WriteStreamingFooter(bWriteClassID);
}
