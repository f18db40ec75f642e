// CGUIClock: timekeeping, publishing, hand geometry, drawing and the stream format of the analogue clock.
#include "Control/GUIClock.h"

#include "GUIControlHelpers_p.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "uB_String.h"

#include <cmath>

namespace
{
// ReadStreamingHeader accepts versions 1 and 2, WriteToStream writes version 2, and ReadColorSlot
// reads the colour slots by the version found.
const uB_UInt cuiStreamVersion = 2;
const uB_UInt cuiMinStreamVersion = 1;
// The interval given to AddAnimationCallback in SetAutoStart and ReadFromStream.
const uB_UInt cuiTickInterval = 1000;
// 24 * 3600. SetTimeInSeconds reduces any count modulo this, so the time wraps at midnight.
const uB_UInt cuiSecondsPerDay = 86400;
// This is pi / 180. CalculateEndpoint uses it to turn needle angles in degrees into radians for
// cos and sin.
const uB_Value cvDegreesToRadians = 0.017453292f;

const uB_UInt cuiDefaultHandColor = 0xFFFF0000u;
const uB_UInt cuiDefaultShadowColor = 0xFF000000u;

// Shorthand for the component manager singleton, which supplies the properties, the timer and the
// graphics wrapper.
CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }

// Reads "h:m:s" (decimal digits, hours below 24, minutes and seconds below 60) as seconds since
// midnight; false for any other text.
uB_Bool ParseTimeText(const uB_String& kText, uB_UInt& ruiSeconds)
{
    // Each part may have one or two digits. For example "7:05:30" gives the parts 7, 5 and 30,
    // which is 25530 seconds.
    const uB_UInt uiLength = kText.GetLength();
    const uB_UInt auiLimits[] = {24, 60, 60};
    uB_UInt auiParts[] = {0, 0, 0};
    // uiPart indexes the part being filled (0 hours, 1 minutes, 2 seconds), and uiDigits counts
    // the digits seen in it so far.
    uB_UInt uiPart = 0;
    uB_UInt uiDigits = 0;
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        const uB_UShort usChar = kText.GetInternalUTF16()[i];
        if (usChar == ':')
        {
            // A colon with no digits before it (":5:6", "1::6") fails, and so does a third colon.
            if (uiDigits == 0 || uiPart == 2)
                return false;
            ++uiPart;
            uiDigits = 0;
            continue;
        }
        // Any non-digit fails, and so does a third digit in one part. With at most two digits, a
        // part stays below 100 before the range check.
        if (usChar < '0' || usChar > '9' || uiDigits == 2)
            return false;
        auiParts[uiPart] = auiParts[uiPart] * 10 + (usChar - '0');
        ++uiDigits;
    }
    // The text needs exactly two colons and a non-empty last part, so "1:2", "1:2:" and empty text
    // all fail.
    if (uiPart != 2 || uiDigits == 0)
        return false;
    // The range check runs after parsing, so "24:00:00" and "12:60:00" fail here.
    for (uB_UInt i = 0; i < 3; ++i)
        if (auiParts[i] >= auiLimits[i])
            return false;
    // Example: "23:59:59" gives 82800 + 3540 + 59 = 86399, the largest value this can return.
    ruiSeconds = 3600 * auiParts[0] + 60 * auiParts[1] + auiParts[2];
    return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CGUIClock::CGUIClock() : CGUIObject()
{
    // The default time is 0:00:00, with the default colour on all three hands. The trailing
    // numbers are the needle lengths (hour, minute, second) and then the widths, in Init's
    // parameter order.
    Init(0, 0, 0, cuiDefaultHandColor, cuiDefaultHandColor, cuiDefaultHandColor, 50, 140, 140, 6, 3, 1);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(0, 0, 0, cuiDefaultHandColor, cuiDefaultHandColor, cuiDefaultHandColor, 50, 140, 140, 6, 3, 1);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const uB_UByte& ubHours, const uB_UByte& ubMinutes,
                     const uB_UByte& ubSeconds, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(ubHours, ubMinutes, ubSeconds, cuiDefaultHandColor, cuiDefaultHandColor, cuiDefaultHandColor, 50, 140, 140,
         6, 3, 1);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const uB_UByte& ubHours, const uB_UByte& ubMinutes,
                     const uB_UByte& ubSeconds, const uB_UInt& uiHourHandleColor, const uB_UInt& uiMinuteHandleColor,
                     const uB_UInt& uiSecondHandleColor, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(ubHours, ubMinutes, ubSeconds, uiHourHandleColor, uiMinuteHandleColor, uiSecondHandleColor, 50, 140, 140, 6,
         3, 1);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const uB_UByte& ubHours, const uB_UByte& ubMinutes,
                     const uB_UByte& ubSeconds, const uB_UInt& uiHourHandleColor, const uB_UInt& uiMinuteHandleColor,
                     const uB_UInt& uiSecondHandleColor, const uB_Value& vHourNeedleLength,
                     const uB_Value& vMinuteNeedleLength, const uB_Value& vSecondNeedleLength,
                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(ubHours, ubMinutes, ubSeconds, uiHourHandleColor, uiMinuteHandleColor, uiSecondHandleColor,
         vHourNeedleLength, vMinuteNeedleLength, vSecondNeedleLength, 6, 3, 1);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const uB_UByte& ubHours, const uB_UByte& ubMinutes,
                     const uB_UByte& ubSeconds, const uB_UInt& uiHourHandleColor, const uB_UInt& uiMinuteHandleColor,
                     const uB_UInt& uiSecondHandleColor, const uB_Value& vHourNeedleLength,
                     const uB_Value& vMinuteNeedleLength, const uB_Value& vSecondNeedleLength,
                     const uB_Value& vHourNeedleWidth, const uB_Value& vMinuteNeedleWidth,
                     const uB_Value& vSecondNeedleWidth, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(ubHours, ubMinutes, ubSeconds, uiHourHandleColor, uiMinuteHandleColor, uiSecondHandleColor,
         vHourNeedleLength, vMinuteNeedleLength, vSecondNeedleLength, vHourNeedleWidth, vMinuteNeedleWidth,
         vSecondNeedleWidth);
}

// DeInit frees the four images and, when a timer exists, removes this clock's animation callback.
CGUIClock::~CGUIClock() { DeInit(); }

void CGUIClock::Init(const uB_UByte& ubHours, const uB_UByte& ubMinutes, const uB_UByte& ubSeconds,
                     const uB_UInt& uiHourHandleColor, const uB_UInt& uiMinuteHandleColor,
                     const uB_UInt& uiSecondHandleColor, const uB_Value& vHourNeedleLength,
                     const uB_Value& vMinuteNeedleLength, const uB_Value& vSecondNeedleLength,
                     const uB_Value& vHourNeedleWidth, const uB_Value& vMinuteNeedleWidth,
                     const uB_Value& vSecondNeedleWidth)
{
    SetXMLTag("GUIClock");
    // The image fields get DUMMY_IMAGE before SetStandardImages runs, because SetImages replaces
    // whatever ID each field already holds.
    m_eImageBackground = DUMMY_IMAGE;
    m_eImageHourHandle = DUMMY_IMAGE;
    m_eImageMinuteHandle = DUMMY_IMAGE;
    m_eImageSecondHandle = DUMMY_IMAGE;
    if (Manager().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
        SetStandardImages();
    // Inputs are reduced into range (ubHours 25 becomes 1, ubMinutes 75 becomes 15). The start
    // fields keep these values for the stream, while m_ubHour and its siblings move with the
    // clock.
    m_ubHour = m_ubStartHours = static_cast<uB_UByte>(ubHours % 24);
    m_ubMinute = m_ubStartMinutes = static_cast<uB_UByte>(ubMinutes % 60);
    m_ubSecond = m_ubStartSeconds = static_cast<uB_UByte>(ubSeconds % 60);
    // m_vExactSeconds must match the whole-second fields, because DoAnimate adds elapsed time to
    // it and feeds the sum back in as the new time.
    m_vExactSeconds = static_cast<uB_Value>(GetTimeInSeconds());
    // DoDraw recomputes the angles from the time, and m_vEndX and m_vEndY are scratch results of
    // CalculateEndpoint, so zero here only gives them defined values.
    m_vHourAngle = 0;
    m_vMinuteAngle = 0;
    m_vSecondAngle = 0;
    m_vEndX = 0;
    m_vEndY = 0;
    m_bShowSecondHandle = true;
    // The four colour slots are used by index in WriteToStream and ReadFromStream. DoDraw reads
    // them through the needle and shadow colour getters.
    AddColorProperty(INDEX_COLOR_HOUR, false, uiHourHandleColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_MINUTE, false, uiMinuteHandleColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SECOND, false, uiSecondHandleColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SHADOW, false, cuiDefaultShadowColor, DUMMY_PROPERTY);
    m_bShowShadows = false;
    m_vHourNeedleLength = vHourNeedleLength;
    m_vMinuteNeedleLength = vMinuteNeedleLength;
    m_vSecondNeedleLength = vSecondNeedleLength;
    m_vHourNeedleWidth = vHourNeedleWidth;
    m_vMinuteNeedleWidth = vMinuteNeedleWidth;
    m_vSecondNeedleWidth = vSecondNeedleWidth;
    // No timer callback is registered here. SetAutoStart or ReadFromStream adds one.
    m_bAutoStart = false;
}

void CGUIClock::DeInit()
{
    // Each ID goes back to DUMMY_IMAGE as it is freed, so a second DeInit frees nothing twice.
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    if (Manager().HasTimer())
        Manager().GetTimer().RemoveAnimationCallback(this);
}

// ---------------------------------------------------------------------------------------------
// Images and appearance

void CGUIClock::SetImages(const ImageResource_t& eImageBG, const ImageResource_t& eImageHour,
                          const ImageResource_t& eImageMinute, const ImageResource_t& eImageSecond)
{
    // Passing DUMMY_IMAGE for a slot leaves it empty. DrawNeedle then draws a line for that hand,
    // and DoDraw skips the background.
    GUIControlHelpers::ReplaceImage(m_eImageBackground, eImageBG);
    GUIControlHelpers::ReplaceImage(m_eImageHourHandle, eImageHour);
    GUIControlHelpers::ReplaceImage(m_eImageMinuteHandle, eImageMinute);
    GUIControlHelpers::ReplaceImage(m_eImageSecondHandle, eImageSecond);
}

void CGUIClock::GetImages(ImageResource_t& eImageBG, ImageResource_t& eImageHour, ImageResource_t& eImageMinute,
                          ImageResource_t& eImageSecond) const
{
    eImageBG = m_eImageBackground;
    eImageHour = m_eImageHourHandle;
    eImageMinute = m_eImageMinuteHandle;
    eImageSecond = m_eImageSecondHandle;
}

void CGUIClock::SetStandardImages() { SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE); }

void CGUIClock::SetHourNeedleLength(const uB_Value& vLength)
{
    // Needle geometry is read only at draw time, so this setter and the five below it just store
    // the value and invalidate the area for a redraw.
    m_vHourNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetMinuteNeedleLength(const uB_Value& vLength)
{
    m_vMinuteNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetSecondNeedleLength(const uB_Value& vLength)
{
    m_vSecondNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetHourNeedleWidth(const uB_Value& vWidth)
{
    m_vHourNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::SetMinuteNeedleWidth(const uB_Value& vWidth)
{
    m_vMinuteNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::SetSecondNeedleWidth(const uB_Value& vWidth)
{
    m_vSecondNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::ShowShadows(const uB_Bool& bShow)
{
    m_bShowShadows = bShow;
    InvalidateArea();
}

void CGUIClock::ShowSecondHandle(const uB_Bool& bShow)
{
    // Only the drawing of the second hand is hidden. The time still counts in whole seconds.
    m_bShowSecondHandle = bShow;
    InvalidateArea();
}

void CGUIClock::SetAutoStart(const uB_Bool& bAutoStart)
{
    // Any registration is removed before adding, so repeated calls with true leave one
    // registration and false leaves none.
    CGUITimer& rkTimer = Manager().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    m_bAutoStart = bAutoStart;
    if (m_bAutoStart)
        rkTimer.AddAnimationCallback(cuiTickInterval, this);
}

// ---------------------------------------------------------------------------------------------
// Time

void CGUIClock::SetHour(const uB_UByte& ubHour)
{
    // Each time setter rebuilds m_vExactSeconds from the whole-second fields, dropping any
    // fraction that DoAnimate has gathered.
    m_ubHour = static_cast<uB_UByte>(ubHour % 24);
    m_vExactSeconds = static_cast<uB_Value>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetMinute(const uB_UByte& ubMinute)
{
    m_ubMinute = static_cast<uB_UByte>(ubMinute % 60);
    m_vExactSeconds = static_cast<uB_Value>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetSecond(const uB_UByte& ubSecond)
{
    m_ubSecond = static_cast<uB_UByte>(ubSecond % 60);
    m_vExactSeconds = static_cast<uB_Value>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetTime(const uB_UByte& ubHours, const uB_UByte& ubMinutes, const uB_UByte& ubSeconds)
{
    // The three setters each reduce their input modulo 24 or 60, so SetTime(25, 61, 61) shows
    // 1:01:01.
    SetHour(ubHours);
    SetMinute(ubMinutes);
    SetSecond(ubSeconds);
    InvalidateArea();
}

void CGUIClock::SetTimeInSeconds(const uB_UInt& uiTimeInSeconds)
{
    // Example: 90061 seconds wraps to 3661, which gives 1 hour, 1 minute and 1 second.
    const uB_UInt t = uiTimeInSeconds % cuiSecondsPerDay;
    SetTime(static_cast<uB_UByte>(t / 3600), static_cast<uB_UByte>((t / 60) % 60), static_cast<uB_UByte>(t % 60));
}

uB_UInt CGUIClock::GetTimeInSeconds() const
{
    // The result runs from 0 to 86399, since the setters keep hours below 24 and minutes and
    // seconds below 60.
    return 3600u * m_ubHour + 60u * m_ubMinute + m_ubSecond;
}

void CGUIClock::GetTime(uB_UByte& ubHours, uB_UByte& ubMinutes, uB_UByte& ubSeconds) const
{
    ubHours = m_ubHour;
    ubMinutes = m_ubMinute;
    ubSeconds = m_ubSecond;
}

uB_Bool CGUIClock::SetValue(const CGUIValue& rkValue)
{
    uB_UInt uiSeconds = 0;
    // A string in h:m:s form is parsed. Any other value, including a string that fails to parse,
    // goes through ToUInt and is taken as seconds since midnight.
    if (rkValue.GetType() != CGUIValue::UB_STRING || !ParseTimeText(rkValue.ToString(), uiSeconds))
        uiSeconds = rkValue.ToUInt();
    SetTimeInSeconds(uiSeconds);
    // Observers are told only when a data pool connector is attached. They get the reduced time as
    // text: TwoDigits of each field joined with colons, not the value passed in.
    if (m_pkDataPoolConnector != nullptr)
    {
        const uB_String kText = GUIControlHelpers::TwoDigits(m_ubHour) + ":" +
                                GUIControlHelpers::TwoDigits(m_ubMinute) + ":" +
                                GUIControlHelpers::TwoDigits(m_ubSecond);
        NotifyValueObservers(CGUIValue(kText, CGUIValue::UB_STRING), 0, 0);
    }
    // Always reports success, because every value ends up as some time of day.
    return true;
}

void CGUIClock::DoAnimate(const uB_Value& vTimes)
{
    // The running count goes back through SetValue and SetTimeInSeconds, which reduce it modulo
    // 86400, so the clock wraps from 23:59:59 to 0:00:00.
    m_vExactSeconds += vTimes;
    // SetValue truncates to whole seconds, so a late tick loses its fraction.
    SetValue(CGUIValue(static_cast<double>(m_vExactSeconds)));
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CGUIClock::RecalculateAngles()
{
    // Degrees clockwise from twelve: 30 per hour plus 0.5 per minute, 6 per minute plus 0.1 per
    // second, and 6 per second. At 3:30:00 the hour hand is at 105 and the minute hand at 180.
    m_vHourAngle = 30.0f * m_ubHour + 0.5f * m_ubMinute;
    m_vMinuteAngle = 6.0f * m_ubMinute + 0.1f * m_ubSecond;
    m_vSecondAngle = 6.0f * m_ubSecond;
}

void CGUIClock::CalculateEndpoint(uB_Value vAngle, uB_Value vLength)
{
    const uB_Value vRadians = vAngle * cvDegreesToRadians;
    // The end offset is stored in m_vEndX and m_vEndY, which DrawNeedle reads right after this
    // call.
    m_vEndX = vLength * std::cos(vRadians);
    m_vEndY = vLength * std::sin(vRadians);
}

void CGUIClock::DrawNeedle(uB_Value vAngle, uB_Value vWidth, uB_Value vLength, uB_UInt uiColor,
                           uB_UInt uiShadowColor, ImageResource_t eImage)
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    // An image needle is centred in the visible area and rotated, then the method returns early.
    // Length, width, colour and shadow therefore affect only line needles.
    if (eImage != DUMMY_IMAGE)
    {
        const uB_UInt uiW = rkGfx.GetImgWidth(eImage);
        const uB_UInt uiH = rkGfx.GetImgHeight(eImage);
        const uB_Value vW = static_cast<uB_Value>(uiW);
        const uB_Value vH = static_cast<uB_Value>(uiH);
        rkGfx.BlitImgExt(eImage, 0, 0, uiW, uiH, GetAbsXPos() + (m_vWidthVisible - vW) / 2,
                         GetAbsYPos() + (m_vHeightVisible - vH) / 2, vW, vH, 255, vAngle + 90.0f, 0.5f, 0.5f);
        return;
    }
    const uB_Value vCX = GetAbsXPosCenter();
    const uB_Value vCY = GetAbsYPosCenter();
    // With 90 added, the line ends at (cx + L*sin a, cy - L*cos a). So a = 0 points straight up
    // and a = 90 points right, with y growing downward.
    CalculateEndpoint(vAngle + 90.0f, vLength);
    if (m_bShowShadows)
    {
        // The shadow is the same line shifted down by the needle width. It is drawn first, so the
        // needle covers it.
        rkGfx.SetForegroundColor(uiShadowColor);
        rkGfx.SetLineWidth(vWidth);
        rkGfx.Line(CGUIRect(vCX, vCY + vWidth, vCX - m_vEndX, vCY - m_vEndY + vWidth));
    }
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.SetLineWidth(vWidth);
    rkGfx.Line(CGUIRect(vCX, vCY, vCX - m_vEndX, vCY - m_vEndY));
}

uB_Bool CGUIClock::DoDraw()
{
    // Angles come from the current time on every draw, so the time setters only need to
    // invalidate.
    RecalculateAngles();
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    // The background is blitted first, so the needles appear over it.
    if (m_eImageBackground != DUMMY_IMAGE)
        rkGfx.BlitImgExt(m_eImageBackground, GetAbsXPos(), GetAbsYPos(), m_vWidthVisible, m_vHeightVisible, true,
                         255);
    const uB_UInt uiShadow = GetShadowColor();
    // The hands are drawn hour, minute, then second, so each later hand lies over the earlier
    // ones. The second hand is skipped when hidden.
    DrawNeedle(m_vHourAngle, m_vHourNeedleWidth, m_vHourNeedleLength, GetHourNeedleColor(), uiShadow,
               m_eImageHourHandle);
    DrawNeedle(m_vMinuteAngle, m_vMinuteNeedleWidth, m_vMinuteNeedleLength, GetMinuteNeedleColor(), uiShadow,
               m_eImageMinuteHandle);
    if (m_bShowSecondHandle)
        DrawNeedle(m_vSecondAngle, m_vSecondNeedleWidth, m_vSecondNeedleLength, GetSecondNeedleColor(), uiShadow,
                   m_eImageSecondHandle);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIClock::WriteToStream(uB_Bool bWriteClassID)
{
    // ReadFromStream reads these fields by the same tags in the same order, so a change on one
    // side needs the same change on the other.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CLOCK, cuiStreamVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIClock");
    // The start time is written, not the current time, so a reloaded clock begins again at its
    // start time.
    rkWriter.WriteUByte(m_ubStartHours, "StartHours");
    rkWriter.WriteUByte(m_ubStartMinutes, "StartMinutes");
    rkWriter.WriteUByte(m_ubStartSeconds, "StartSeconds");
    rkWriter.WriteImageID(m_eImageBackground, "ImageIDBackground");
    rkWriter.WriteImageID(m_eImageHourHandle, "ImageIDHourHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_HOUR), "HourNeedleColor");
    rkWriter.WriteFloat(m_vHourNeedleLength, "HourNeedleLength");
    rkWriter.WriteFloat(m_vHourNeedleWidth, "HourNeedleWidth");
    rkWriter.WriteImageID(m_eImageMinuteHandle, "ImageIDMinuteHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_MINUTE), "MinuteNeedleColor");
    rkWriter.WriteFloat(m_vMinuteNeedleLength, "MinuteNeedleLength");
    rkWriter.WriteFloat(m_vMinuteNeedleWidth, "MinuteNeedleWidth");
    rkWriter.WriteImageID(m_eImageSecondHandle, "ImageIDSecondHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SECOND), "SecondNeedleColor");
    rkWriter.WriteFloat(m_vSecondNeedleLength, "SecondNeedleLength");
    rkWriter.WriteFloat(m_vSecondNeedleWidth, "SecondNeedleWidth");
    rkWriter.WriteBool(m_bShowSecondHandle, "ShowSecondHandle");
    rkWriter.WriteBool(m_bShowShadows, "Shadows");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteCommentTag("/GUIClock");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIClock::ReadFromStream()
{
    // DeInit first frees the held images and removes any timer callback, so reading into a live
    // clock leaves no stale registration.
    DeInit();
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 1 stored plain hexadecimal colours.
    auto kReadColor = [&](uB_UInt uiIndex, const uB_Char* pcTag) {
        GUIControlHelpers::ReadColorSlot(*this, uiIndex, pcTag, uiVersion, 2);
    };
    rkReader.DeleteCommentTag("GUIClock");
    // Start values are reduced into range as Init does, so a stored 30 hours reads as 6.
    m_ubStartHours = static_cast<uB_UByte>(rkReader.ReadUByte("StartHours") % 24);
    m_ubStartMinutes = static_cast<uB_UByte>(rkReader.ReadUByte("StartMinutes") % 60);
    m_ubStartSeconds = static_cast<uB_UByte>(rkReader.ReadUByte("StartSeconds") % 60);
    // The images are held only once the whole record is read: a record that breaks off holds none.
    const ImageResource_t eBackground = rkReader.ReadImageID("ImageIDBackground");
    const ImageResource_t eHour = rkReader.ReadImageID("ImageIDHourHandle");
    kReadColor(INDEX_COLOR_HOUR, "HourNeedleColor");
    m_vHourNeedleLength = rkReader.ReadFloat("HourNeedleLength");
    m_vHourNeedleWidth = rkReader.ReadFloat("HourNeedleWidth");
    const ImageResource_t eMinute = rkReader.ReadImageID("ImageIDMinuteHandle");
    kReadColor(INDEX_COLOR_MINUTE, "MinuteNeedleColor");
    m_vMinuteNeedleLength = rkReader.ReadFloat("MinuteNeedleLength");
    m_vMinuteNeedleWidth = rkReader.ReadFloat("MinuteNeedleWidth");
    const ImageResource_t eSecond = rkReader.ReadImageID("ImageIDSecondHandle");
    kReadColor(INDEX_COLOR_SECOND, "SecondNeedleColor");
    m_vSecondNeedleLength = rkReader.ReadFloat("SecondNeedleLength");
    m_vSecondNeedleWidth = rkReader.ReadFloat("SecondNeedleWidth");
    m_bShowSecondHandle = rkReader.ReadBool("ShowSecondHandle");
    m_bShowShadows = rkReader.ReadBool("Shadows");
    kReadColor(INDEX_COLOR_SHADOW, "ShadowColor");
    // Auto start is only applied after every field is read, together with the images.
    const uB_Bool bAutoStart = rkReader.ReadBool("AutoStart");
    rkReader.DeleteCommentTag("/GUIClock");

    SetImages(eBackground, eHour, eMinute, eSecond);
    // The running time restarts at the stored start time, and m_vExactSeconds is rebuilt to match
    // it.
    m_ubHour = m_ubStartHours;
    m_ubMinute = m_ubStartMinutes;
    m_ubSecond = m_ubStartSeconds;
    m_vExactSeconds = static_cast<uB_Value>(GetTimeInSeconds());
    m_bAutoStart = bAutoStart;
    // DeInit above has already removed any registration, so this adds the callback once.
    if (m_bAutoStart)
        Manager().GetTimer().AddAnimationCallback(cuiTickInterval, this);
    InvalidateArea();
}
