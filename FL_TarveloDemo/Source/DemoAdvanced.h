// DemoAdvanced: the Advanced screen: calendar, clock, knob with circular slider, gauge with wheel.
#ifndef DEMOADVANCED_H
#define DEMOADVANCED_H

#include "Animation/GUIAnimation.h"
#include "Control/GUIBaseTextField.h"
#include "Control/GUICalendar.h"
#include "Control/GUICircularSlider.h"
#include "Control/GUIClock.h"
#include "Control/GUIGauge.h"
#include "Control/GUIKnob.h"
#include "Control/GUIWheel.h"
#include "DemoBase.h"

// Writes the observed value's text into a text field (calendar and clock).
class CalendarObserver : public CGUIObserver
{
public:
    // The target is held in a DemoPtr, so if the text field is deleted with its dialog the
    // observer reads null instead of a dangling pointer.
    explicit CalendarObserver(CGUIBaseTextField* pkTarget) { m_pkTargetObject = pkTarget; }
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

private:
    DemoPtr<CGUIBaseTextField> m_pkTargetObject;
};

// Adds nothing to CalendarObserver; it only gives the clock's observer a type of its own.
class ClockObserver : public CalendarObserver
{
public:
    explicit ClockObserver(CGUIBaseTextField* pkTarget) : CalendarObserver(pkTarget) {}
};

// Couples knob and circular slider both ways and shows the value.
class KnobObserver : public CGUIObserver
{
public:
    // Holds the text field, knob and slider in DemoPtr fields, so any of them deleted with the
    // dialog reads back as null.
    KnobObserver(CGUIBaseTextField* pkTarget, CGUIKnob* pkKnob, CGUICircularSlider* pkSlider);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

private:
    DemoPtr<CGUIBaseTextField> m_pkTargetObject;
    DemoPtr<CGUIKnob> m_pkKnob;
    DemoPtr<CGUICircularSlider> m_pkCircularSlider;
};

// Couples gauge and wheel both ways.
class GaugeObserver : public CGUIObserver
{
public:
    // Same arrangement as KnobObserver, for the gauge and the wheel and without a text field.
    GaugeObserver(CGUIGauge* pkGauge, CGUIWheel* pkWheel);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

private:
    DemoPtr<CGUIGauge> m_pkGauge;
    DemoPtr<CGUIWheel> m_pkWheel;
};

// Moves the gauge linearly from its value to the target in 2000 ms, a step every 100 ms.
class GaugeAnimation : public CGUIAnimation
{
public:
    // Together with STEP_TIME this gives 2000 / 100 = 20 steps for each run of the animation.
    static constexpr uB_UInt DURATION = 2000;
    static constexpr uB_UInt STEP_TIME = 100;

    GaugeAnimation(CGUIGauge* pkGauge, uB_Int iTargetValue);
    ~GaugeAnimation() override;
    void ApplyAnimation(uB_UInt uiElapsedTime) override;
    uB_Int GetStartValue() const { return m_iStartValue; }
    uB_Int GetTargetValue() const { return m_iTargetValue; }

private:
    DemoPtr<CGUIGauge> m_pkGauge;
    // The two ends of the move, readable through GetStartValue and GetTargetValue.
    uB_Int m_iStartValue;
    uB_Int m_iTargetValue;
};

class DemoAdvanced : public DemoBase
{
public:
    DemoAdvanced();
    ~DemoAdvanced() override;
    // The screen is set up through Init(uiTime).
    void Init() override {}
    void DeInit() override;
    void HandleCallAPI(const uB_String& kAPI, uB_String kParam) override;
    // The real set-up entry point; it takes a time value, which the base class's argument-less
    // Init cannot.
    virtual void Init(const uB_UInt& uiTime);

    void SetLanguage(const uB_Int& iActiveLanguage);
    uB_UInt GetTime() const;
    GaugeAnimation* GetGaugeAnimation() const { return m_pkGaugeAnimation; }

    // One name per weekday (7) and per month (12) for each of the three languages.
    static const uB_String WeekDays_German[7];
    static const uB_String WeekDays_Russian[7];
    static const uB_String WeekDays_English[7];
    static const uB_String Months_German[12];
    static const uB_String Months_Russian[12];
    static const uB_String Months_English[12];

private:
    DemoPtr<CGUICalendar> m_pkCalendar;
    DemoPtr<CGUIBaseTextField> m_pkCalendarTextField;
    // Unlike the controls, the observers are plain pointers: per DemoBase, helpers belong to the
    // controller while controls belong to the object tree.
    CalendarObserver* m_pkCalendarObserver;
    DemoPtr<CGUIClock> m_pkClock;
    DemoPtr<CGUIBaseTextField> m_pkClockTextField;
    ClockObserver* m_pkClockObserver;
    DemoPtr<CGUIKnob> m_pkKnob;
    DemoPtr<CGUICircularSlider> m_pkCircularSlider;
    DemoPtr<CGUIBaseTextField> m_pkKnobTextField;
    KnobObserver* m_pkKnobObserver;
    DemoPtr<CGUIGauge> m_pkMainGauge;
    DemoPtr<CGUIWheel> m_pkWheelControl;
    GaugeObserver* m_pkGaugeObserver;
    GaugeAnimation* m_pkGaugeAnimation;  // owned; the one last started
};

#endif
