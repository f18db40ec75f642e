// CGUIClock: an analogue clock with image or line hands that keeps and publishes its own time of day.
#ifndef GUICLOCK_H
#define GUICLOCK_H

#include "GUIColorPropertyObserver.h"
#include "GUIGlobalProperties.h"
#include "GUIImageResources.h"
#include "GUIObject.h"
#include "uB_Types.h"

// Only a reference to CGUIValue appears here, in SetValue, so a forward declaration is enough and
// the header need not include the value's definition.
class CGUIValue;

// The clock never reads the system clock: the application, a stream or its own 1000 ms timer
// sets the time. Angles are in degrees, 0 at twelve o'clock, growing clockwise on the screen.
// Main thread only.
class CGUIClock : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    using CGUIObject::SetValue;
    using CGUIColorPropertyObserver::OnNotification;

    // These indices select the colour slots of the colour property observer, so each needle and
    // the shadow keep their own colour. The paired setters below take either a fixed colour value
    // or a global property, and the getters read the slot back through GetColorValue.
    static constexpr uB_UInt INDEX_COLOR_HOUR = 0;
    static constexpr uB_UInt INDEX_COLOR_MINUTE = 1;
    static constexpr uB_UInt INDEX_COLOR_SECOND = 2;
    static constexpr uB_UInt INDEX_COLOR_SHADOW = 3;

    // Builds a clock with no parent, size or ID; the other constructors are for placing one inside
    // a composite.
    CGUIClock();
    // Each overload after this one adds one more group of arguments: first the start time, then
    // the three hand colours, then the needle lengths and finally the needle widths.
    CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const uB_UByte& ubHours, const uB_UByte& ubMinutes, const uB_UByte& ubSeconds,
              const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const uB_UByte& ubHours, const uB_UByte& ubMinutes, const uB_UByte& ubSeconds,
              const uB_UInt& uiHourHandleColor, const uB_UInt& uiMinuteHandleColor,
              const uB_UInt& uiSecondHandleColor, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const uB_UByte& ubHours, const uB_UByte& ubMinutes, const uB_UByte& ubSeconds,
              const uB_UInt& uiHourHandleColor, const uB_UInt& uiMinuteHandleColor,
              const uB_UInt& uiSecondHandleColor, const uB_Value& vHourNeedleLength,
              const uB_Value& vMinuteNeedleLength, const uB_Value& vSecondNeedleLength, const ObjectHandle_t& eID);
    // The only overload that takes every setting; its time, colour, length and width arguments
    // match Init's parameter list one for one.
    CGUIClock(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const uB_UByte& ubHours, const uB_UByte& ubMinutes, const uB_UByte& ubSeconds,
              const uB_UInt& uiHourHandleColor, const uB_UInt& uiMinuteHandleColor,
              const uB_UInt& uiSecondHandleColor, const uB_Value& vHourNeedleLength,
              const uB_Value& vMinuteNeedleLength, const uB_Value& vSecondNeedleLength,
              const uB_Value& vHourNeedleWidth, const uB_Value& vMinuteNeedleWidth,
              const uB_Value& vSecondNeedleWidth, const ObjectHandle_t& eID);
    ~CGUIClock() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    // Always false, so the clock never takes the highlighted state.
    uB_Bool IsHighlightable() const override { return false; }
    // Sets the time from seconds since midnight (a fraction is dropped) and publishes it as
    // "hh:mm:ss". A text of that form, as the data pool hands the published time back, is read
    // as the time it names.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    // The timer's call: vTimes intervals of one second have passed.
    void DoAnimate(const uB_Value& vTimes) override;

    // A background image plus one image per hand; DrawNeedle takes both an image and line settings
    // for each hand, so a hand has a width, length and colour as well as its image.
    void SetImages(const ImageResource_t& eImageBG, const ImageResource_t& eImageHour,
                   const ImageResource_t& eImageMinute, const ImageResource_t& eImageSecond);
    void GetImages(ImageResource_t& eImageBG, ImageResource_t& eImageHour, ImageResource_t& eImageMinute,
                   ImageResource_t& eImageSecond) const;
    // The clock has no standard images of its own: every image becomes DUMMY_IMAGE.
    void SetStandardImages();

    // The colour setters and getters are thin inline wrappers over the observer's slot storage, so
    // they keep no state in the clock itself.
    void SetHourNeedleColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_HOUR, uiColor); }
    void SetHourNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_HOUR, eProperty); }
    uB_UInt GetHourNeedleColor() const { return GetColorValue(INDEX_COLOR_HOUR); }
    void SetMinuteNeedleColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_MINUTE, uiColor); }
    void SetMinuteNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_MINUTE, eProperty); }
    uB_UInt GetMinuteNeedleColor() const { return GetColorValue(INDEX_COLOR_MINUTE); }
    void SetSecondNeedleColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_SECOND, uiColor); }
    void SetSecondNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SECOND, eProperty); }
    uB_UInt GetSecondNeedleColor() const { return GetColorValue(INDEX_COLOR_SECOND); }
    void SetShadowColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_SHADOW, uiColor); }
    void SetShadowColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SHADOW, eProperty); }
    uB_UInt GetShadowColor() const { return GetColorValue(INDEX_COLOR_SHADOW); }

    void SetHourNeedleLength(const uB_Value& vLength);
    void SetMinuteNeedleLength(const uB_Value& vLength);
    void SetSecondNeedleLength(const uB_Value& vLength);
    void SetHourNeedleWidth(const uB_Value& vWidth);
    void SetMinuteNeedleWidth(const uB_Value& vWidth);
    void SetSecondNeedleWidth(const uB_Value& vWidth);
    uB_Value GetHourNeedleLength() const { return m_vHourNeedleLength; }
    uB_Value GetMinuteNeedleLength() const { return m_vMinuteNeedleLength; }
    uB_Value GetSecondNeedleLength() const { return m_vSecondNeedleLength; }
    uB_Value GetHourNeedleWidth() const { return m_vHourNeedleWidth; }
    uB_Value GetMinuteNeedleWidth() const { return m_vMinuteNeedleWidth; }
    uB_Value GetSecondNeedleWidth() const { return m_vSecondNeedleWidth; }

    // Overloaded by name: with an argument it sets the flag, without one it reads it.
    void ShowShadows(const uB_Bool& bShow);
    uB_Bool ShowShadows() const { return m_bShowShadows; }
    void ShowSecondHandle(const uB_Bool& bShow);
    uB_Bool ShowSecondHandle() const { return m_bShowSecondHandle; }

    // With true the clock advances once per second from the framework timer.
    void SetAutoStart(const uB_Bool& bAutoStart);
    uB_Bool GetAutoStart() const { return m_bAutoStart; }

    // Sets the three time parts separately; SetTime and SetTimeInSeconds set the whole time at
    // once.
    void SetHour(const uB_UByte& ubHour);
    void SetMinute(const uB_UByte& ubMinute);
    void SetSecond(const uB_UByte& ubSecond);
    void SetTime(const uB_UByte& ubHours, const uB_UByte& ubMinutes, const uB_UByte& ubSeconds);
    // Seconds since midnight, the same measure SetValue takes. By SetValue's rule, a value of
    // 3723.9 drops its fraction and publishes "01:02:03".
    void SetTimeInSeconds(const uB_UInt& uiTimeInSeconds);
    uB_UInt GetTimeInSeconds() const;
    void GetTime(uB_UByte& ubHours, uB_UByte& ubMinutes, uB_UByte& ubSeconds) const;
    uB_UByte GetHour() const { return m_ubHour; }
    uB_UByte GetMinute() const { return m_ubMinute; }
    uB_UByte GetSecond() const { return m_ubSecond; }

    // The angles follow the class's convention, so a hand pointing at three o'clock reads 90 and
    // one at six reads 180. They are stored fields, read back directly, and change only when
    // RecalculateAngles runs.
    uB_Value GetHourAngle() const { return m_vHourAngle; }
    uB_Value GetMinuteAngle() const { return m_vMinuteAngle; }
    uB_Value GetSecondAngle() const { return m_vSecondAngle; }
    void RecalculateAngles();

protected:
    // Shared setup for the constructors, receiving every setting except the parent, the geometry
    // and the ID.
    void Init(const uB_UByte& ubHours, const uB_UByte& ubMinutes, const uB_UByte& ubSeconds,
              const uB_UInt& uiHourHandleColor, const uB_UInt& uiMinuteHandleColor,
              const uB_UInt& uiSecondHandleColor, const uB_Value& vHourNeedleLength,
              const uB_Value& vMinuteNeedleLength, const uB_Value& vSecondNeedleLength,
              const uB_Value& vHourNeedleWidth, const uB_Value& vMinuteNeedleWidth,
              const uB_Value& vSecondNeedleWidth);
    // Gives back the four images and stops the timer.
    void DeInit();
    // The tip offset (L cos a, L sin a) of a hand at vAngle degrees of the drawing's sense.
    void CalculateEndpoint(uB_Value vAngle, uB_Value vLength);
    // Draws one hand with the given angle, width, length, colours and image. The shadow colour is
    // passed separately from the hand's own colour.
    void DrawNeedle(uB_Value vAngle, uB_Value vWidth, uB_Value vLength, uB_UInt uiColor, uB_UInt uiShadowColor,
                    ImageResource_t eImage);

    // These four image handles are the resources that DeInit gives back.
    ImageResource_t m_eImageBackground;
    ImageResource_t m_eImageHourHandle;
    ImageResource_t m_eImageMinuteHandle;
    ImageResource_t m_eImageSecondHandle;
    // The current time, which the hour, minute and second getters return directly.
    uB_UByte m_ubHour;
    uB_UByte m_ubMinute;
    uB_UByte m_ubSecond;
    // A second set of time fields, kept apart from the current time.
    uB_UByte m_ubStartHours;
    uB_UByte m_ubStartMinutes;
    uB_UByte m_ubStartSeconds;
    // Stored hand angles, read by the angle getters and refreshed by RecalculateAngles.
    uB_Value m_vHourAngle;
    uB_Value m_vMinuteAngle;
    uB_Value m_vSecondAngle;
    // A uB_Value rather than a byte, so it can hold more than whole seconds.
    uB_Value m_vExactSeconds;
    // CalculateEndpoint returns nothing, and this X/Y pair is the clock's only pair of end point
    // fields.
    uB_Value m_vEndX;
    uB_Value m_vEndY;
    uB_Bool m_bShowShadows;
    // Set by the length and width setters and returned as they are by the matching getters.
    uB_Value m_vHourNeedleLength;
    uB_Value m_vMinuteNeedleLength;
    uB_Value m_vSecondNeedleLength;
    uB_Value m_vHourNeedleWidth;
    uB_Value m_vMinuteNeedleWidth;
    uB_Value m_vSecondNeedleWidth;
    // Read back by ShowSecondHandle() without an argument.
    uB_Bool m_bShowSecondHandle;
    // Set by SetAutoStart; GetAutoStart returns it.
    uB_Bool m_bAutoStart;

private:
    // Declared private, so code outside the class cannot copy or assign a clock.
    CGUIClock(const CGUIClock&);
    CGUIClock& operator=(const CGUIClock&);
};

#endif
