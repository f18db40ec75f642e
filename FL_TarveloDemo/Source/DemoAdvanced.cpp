/*
 * Drives the advanced demo dialog: a calendar and a clock that echo their values into text fields,
 * a knob and a circular slider kept in step, and a gauge and a wheel kept in step. Observers do
 * the linking: each is attached to its controls and either writes the value into a text field,
 * passes it to the partner control, or both. Init finds the controls and makes an observer only
 * when every control it needs is present, and DeInit deletes the observers; Init calls DeInit
 * first, so running it again replaces the observers. HandleCallAPI toggles the knob's axis control
 * or runs a GaugeAnimation that moves the gauge linearly to a target value.
 */
#include "DemoAdvanced.h"

#include "Control/GUIText.h"
#include "GUIEasing.h"
#include "GUIValue.h"
#include "DemoSettings.h"

namespace
{
// Takes each byte as one character, so it suits only single-byte text.
uB_String Latin1(const char* pc) { return uB_String(pc); }
// Decodes multi-byte UTF-8, needed for the Cyrillic tables.
uB_String UTF8(const char* pc)
{
    uB_String k;
    k.FromUTF8(reinterpret_cast<const uB_UTF8*>(pc));
    return k;
}

// A missing field or a field without a label is skipped without an error.
void ShowValue(CGUIBaseTextField* pkField, const CGUIValue& kValue)
{
    if (pkField == nullptr || pkField->GetLabel() == nullptr)
        return;
    pkField->GetLabel()->SetTextString(kValue.ToString());
    pkField->InvalidateArea();
}
}  // namespace

// Day tables begin with Sunday at index 0; all three hold seven entries to match the loop in
// SetLanguage.
const uB_String DemoAdvanced::WeekDays_German[7] = {Latin1("So"), Latin1("Mo"), Latin1("Di"), Latin1("Mi"),
                                                    Latin1("Do"), Latin1("Fr"), Latin1("Sa")};
const uB_String DemoAdvanced::WeekDays_Russian[7] = {UTF8("ВС"), UTF8("ПО"), UTF8("ВТ"), UTF8("СР"),
                                                     UTF8("ЧТ"), UTF8("ПТ"), UTF8("СБ")};
const uB_String DemoAdvanced::WeekDays_English[7] = {Latin1("Su"), Latin1("Mo"), Latin1("Tu"), Latin1("We"),
                                                     Latin1("Th"), Latin1("Fr"), Latin1("Sa")};
// Single-byte text: the a-umlaut is the byte 0xE4.
const uB_String DemoAdvanced::Months_German[12] = {
    Latin1("Januar"), Latin1("Februar"), Latin1("M\xE4rz"),     Latin1("April"),   Latin1("Mai"),      Latin1("Juni"),
    Latin1("Juli"),   Latin1("August"),  Latin1("September"), Latin1("Oktober"), Latin1("November"), Latin1("Dezember")};
const uB_String DemoAdvanced::Months_Russian[12] = {
    UTF8("Январь"), UTF8("Февраль"), UTF8("Март"),     UTF8("Апрель"),  UTF8("Май"),    UTF8("Июнь"),
    UTF8("Июль"),   UTF8("Август"),  UTF8("Сентябрь"), UTF8("Октябрь"), UTF8("Ноябрь"), UTF8("Декабрь")};
// Month tables use index 0 for January and hold twelve entries each.
const uB_String DemoAdvanced::Months_English[12] = {
    Latin1("January"), Latin1("February"), Latin1("March"),     Latin1("April"),   Latin1("May"),      Latin1("June"),
    Latin1("July"),    Latin1("August"),   Latin1("September"), Latin1("October"), Latin1("November"), Latin1("December")};

void CalendarObserver::OnNotification(const CGUIValue& kObservedValue, const CGUIObject*, uB_UInt, uB_UInt)
{
    ShowValue(m_pkTargetObject, kObservedValue);
}

KnobObserver::KnobObserver(CGUIBaseTextField* pkTarget, CGUIKnob* pkKnob, CGUICircularSlider* pkSlider)
{
    m_pkTargetObject = pkTarget;
    m_pkKnob = pkKnob;
    m_pkCircularSlider = pkSlider;
}

// One observer serves both the knob and the circular slider, and pkUpdatedObject tells which one
// reported.
void KnobObserver::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt,
                                  uB_UInt)
{
    CGUIKnob* pkKnob = m_pkKnob;
    CGUICircularSlider* pkSlider = m_pkCircularSlider;
    if (m_pkTargetObject.get() == nullptr || pkKnob == nullptr || pkSlider == nullptr)
        return;
    // The value goes to the other control as an integer; a report from any other object only
    // updates the text field.
    if (pkUpdatedObject == pkKnob)
        SetPartnerValue(pkSlider, this, CGUIValue(kObservedValue.ToInt()));
    else if (pkUpdatedObject == pkSlider)
        SetPartnerValue(pkKnob, this, CGUIValue(kObservedValue.ToInt()));
    // The text shows the value as it was reported, not the integer handed to the partner.
    ShowValue(m_pkTargetObject, kObservedValue);
}

GaugeObserver::GaugeObserver(CGUIGauge* pkGauge, CGUIWheel* pkWheel)
{
    m_pkGauge = pkGauge;
    m_pkWheel = pkWheel;
}

// Like the knob observer, but with no text field to update.
void GaugeObserver::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt,
                                   uB_UInt)
{
    CGUIGauge* pkGauge = m_pkGauge;
    CGUIWheel* pkWheel = m_pkWheel;
    if (pkGauge == nullptr || pkWheel == nullptr)
        return;
    if (pkUpdatedObject == pkGauge)
        SetPartnerValue(pkWheel, this, CGUIValue(kObservedValue.ToInt()));
    else if (pkUpdatedObject == pkWheel)
        SetPartnerValue(pkGauge, this, CGUIValue(kObservedValue.ToInt()));
}

// The start value is captured here, at construction, so a later animation starts from wherever the
// gauge then stands; with no gauge it is 0.
GaugeAnimation::GaugeAnimation(CGUIGauge* pkGauge, uB_Int iTargetValue)
    : CGUIAnimation(pkGauge, DURATION, STEP_TIME, false),
      m_iStartValue(pkGauge != nullptr ? pkGauge->GetRange().GetValue() : 0), m_iTargetValue(iTargetValue)
{
    m_pkGauge = pkGauge;
}

GaugeAnimation::~GaugeAnimation() { m_pkGauge = nullptr; }

// Linear easing from the start value by the change over DURATION. Example: start 100, target 300,
// half of DURATION elapsed gives 200. The result is cast to an integer before it is set.
void GaugeAnimation::ApplyAnimation(uB_UInt uiElapsedTime)
{
    CGUIGauge* pkGauge = m_pkGauge;
    if (pkGauge == nullptr)
        return;
    CGUIEasing kEasing;
    const uB_Value vValue =
        kEasing.Ease(CGUIEasing::EASE_LINEAR, static_cast<uB_Value>(uiElapsedTime), static_cast<uB_Value>(m_iStartValue),
                     static_cast<uB_Value>(m_iTargetValue - m_iStartValue), static_cast<uB_Value>(DURATION));
    pkGauge->SetValue(CGUIValue(static_cast<uB_Int>(vValue)));
}

DemoAdvanced::DemoAdvanced()
    : m_pkCalendarObserver(nullptr), m_pkClockObserver(nullptr), m_pkKnobObserver(nullptr),
      m_pkGaugeObserver(nullptr), m_pkGaugeAnimation(nullptr)
{
}

DemoAdvanced::~DemoAdvanced()
{
    // Observers go first, while the controls they are attached to are still referenced.
    DeInit();
    // The animation is the controller's: stopped before it goes, so that the timer forgets it.
    if (m_pkGaugeAnimation != nullptr)
        m_pkGaugeAnimation->StopAnimation();
    DeleteAndNull(m_pkGaugeAnimation);
}

void DemoAdvanced::Init(const uB_UInt& uiTime)
{
    DeInit();
    // Without the dialog nothing is wired, and every later call sees null controls and does
    // nothing.
    m_pkDialog = FindDialog(DLG_ADVANCED);
    CGUICompositeObject* pkDialog = m_pkDialog;
    if (pkDialog == nullptr)
        return;

    m_pkCalendar = FindControl<CGUICalendar>(pkDialog, OBJ_CALENDAR);
    m_pkCalendarTextField = FindControl<CGUIBaseTextField>(pkDialog, OBJ_CALENDAR_TEXT);
    if (m_pkCalendar.get() != nullptr && m_pkCalendarTextField.get() != nullptr)
    {
        m_pkCalendarObserver = new CalendarObserver(m_pkCalendarTextField);
        // Attached before the date is set, so the text field can follow the first value.
        AttachTo(m_pkCalendar, m_pkCalendarObserver);
        m_pkCalendar->SetDate(17, 4, 2021);
    }

    m_pkClock = FindControl<CGUIClock>(pkDialog, OBJ_CLOCK);
    m_pkClockTextField = FindControl<CGUIBaseTextField>(pkDialog, OBJ_CLOCK_TEXT);
    if (m_pkClock.get() != nullptr && m_pkClockTextField.get() != nullptr)
    {
        m_pkClockObserver = new ClockObserver(m_pkClockTextField);
        AttachTo(m_pkClock, m_pkClockObserver);
        m_pkClock->SetTimeInSeconds(uiTime);
    }

    m_pkKnob = FindControl<CGUIKnob>(pkDialog, OBJ_KNOB);
    m_pkCircularSlider = FindControl<CGUICircularSlider>(pkDialog, OBJ_CIRC_SLIDER);
    m_pkKnobTextField = FindControl<CGUIBaseTextField>(pkDialog, OBJ_CIRC_TEXT);
    if (m_pkKnob.get() != nullptr && m_pkCircularSlider.get() != nullptr && m_pkKnobTextField.get() != nullptr)
    {
        // Attached to both controls, so a change on either side reaches the same observer.
        m_pkKnobObserver = new KnobObserver(m_pkKnobTextField, m_pkKnob, m_pkCircularSlider);
        AttachTo(m_pkKnob, m_pkKnobObserver);
        AttachTo(m_pkCircularSlider, m_pkKnobObserver);
        // Set after attaching, so the slider and the text field can follow the knob's starting
        // value.
        m_pkKnob->SetValue(CGUIValue(-5));
    }

    m_pkMainGauge = FindControl<CGUIGauge>(pkDialog, GAUGE_ANIMATED);
    m_pkWheelControl = FindControl<CGUIWheel>(pkDialog, VERTICAL_WHEEL);
    if (m_pkMainGauge.get() != nullptr && m_pkWheelControl.get() != nullptr)
    {
        m_pkGaugeObserver = new GaugeObserver(m_pkMainGauge, m_pkWheelControl);
        AttachTo(m_pkMainGauge, m_pkGaugeObserver);
        AttachTo(m_pkWheelControl, m_pkGaugeObserver);
        if (m_pkKnob.get() != nullptr)
            m_pkKnob->SetValue(CGUIValue(-5));
    }
}

void DemoAdvanced::DeInit()
{
    DeleteAndNull(m_pkCalendarObserver);
    DeleteAndNull(m_pkClockObserver);
    DeleteAndNull(m_pkKnobObserver);
    DeleteAndNull(m_pkGaugeObserver);
}

// Any language other than German or Russian falls back to English.
void DemoAdvanced::SetLanguage(const uB_Int& iActiveLanguage)
{
    CGUICalendar* pkCalendar = m_pkCalendar;
    if (pkCalendar == nullptr)
        return;
    const uB_String* pkDays = WeekDays_English;
    const uB_String* pkMonths = Months_English;
    if (iActiveLanguage == DemoSettings::GERMAN)
    {
        pkDays = WeekDays_German;
        pkMonths = Months_German;
    }
    else if (iActiveLanguage == DemoSettings::RUSSIAN)
    {
        pkDays = WeekDays_Russian;
        pkMonths = Months_Russian;
    }
    // The loop bounds match the table sizes, seven days and twelve months.
    for (uB_UByte i = 0; i < 7; ++i)
        pkCalendar->SetDayText(i, pkDays[i]);
    for (uB_UByte i = 0; i < 12; ++i)
        pkCalendar->SetMonthText(i, pkMonths[i]);
}

uB_UInt DemoAdvanced::GetTime() const
{
    CGUIClock* pkClock = m_pkClock;
    // Without a clock the time reads as 0.
    return pkClock != nullptr ? pkClock->GetTimeInSeconds() : 0;
}

void DemoAdvanced::HandleCallAPI(const uB_String& kAPI, uB_String)
{
    if (kAPI == uB_String("ToggleKnob"))
    {
        CGUIKnob* pkKnob = m_pkKnob;
        if (pkKnob != nullptr)
            pkKnob->SetAxisControl(!pkKnob->GetAxisControl());
        return;
    }
    // LowWheel keeps the target at 0; any unknown name returns before the running animation is
    // touched.
    uB_Int iTarget = 0;
    if (kAPI == uB_String("HighWheel"))
        iTarget = 300;
    else if (kAPI == uB_String("MiddleWheel"))
        iTarget = 150;
    else if (kAPI != uB_String("LowWheel"))
        return;
    // The running animation is stopped and deleted before the new one is made, so at most one is
    // ever driving the gauge.
    if (m_pkGaugeAnimation != nullptr)
        m_pkGaugeAnimation->StopAnimation();
    DeleteAndNull(m_pkGaugeAnimation);
    // A null gauge is allowed here: the animation then starts from 0 and ApplyAnimation does
    // nothing.
    m_pkGaugeAnimation = new GaugeAnimation(m_pkMainGauge, iTarget);
    m_pkGaugeAnimation->StartAnimation();
}
