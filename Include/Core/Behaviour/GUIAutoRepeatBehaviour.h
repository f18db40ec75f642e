// CGUIAutoRepeatBehaviour: repeats an object's click while it is held down.
#ifndef GUIAUTOREPEATBEHAVIOUR_H
#define GUIAUTOREPEATBEHAVIOUR_H

#include "GUIAnimatable.h"
#include "GUIBehaviourDecorator.h"
#include "uB_TArray.h"

// After the initial delay (or the event handler's long click) the object is clicked at the
// interval of the first phase; each further phase begins its own start time after the phase
// before it and clicks at its own interval. The click that follows the release of a repetition
// is swallowed, so that a hold gives only the repeated clicks.
class CGUIAutoRepeatBehaviour : public CGUIBehaviourDecorator, public CGUIAnimatable
{
public:
    static constexpr uB_UInt AUTOREPEAT_BEHAVIOUR_CLASS_VERSION = 2;

    enum AutoRepeatState_t
    {
        ARS_IDLE = 0,
        ARS_DELAY = 1,
        ARS_REPEAT = 2
    };

    CGUIAutoRepeatBehaviour();
    CGUIAutoRepeatBehaviour(const uB_Bool& bUseLongClick, const uB_UInt& uiInitialDelay, const uB_UInt& uiInterval);
    // The timer entry goes with the CGUIAnimatable base.
    ~CGUIAutoRepeatBehaviour() override;

    void AddAdditionalPhase(const uB_UInt& uiStartTime, const uB_UInt& uiInterval);
    uB_UInt GetNumberOfAdditionalPhases() const { return m_uiNumAdditionalPhases; }
    uB_Bool GetUseLongClick() const { return m_bUseLongClick; }
    uB_UInt GetInitialDelay() const { return m_uiInitialDelay; }
    uB_UInt GetInterval() const { return m_uiInterval; }
    AutoRepeatState_t GetState() const { return m_eState; }

    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoLongClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // The timer's call: ends the delay, or enters a due phase and clicks the object.
    void DoAnimate(const uB_Value& vTimes) override;

    // The same settings and phases, idle and attached to nothing.
    CGUIBehaviourDecorator* Clone() const override;

    // A negative phase count is refused as bad data; nothing changes unless the whole record
    // was read. Reading makes the behaviour idle but leaves a timer entry in place.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUIAutoRepeatBehaviour(const CGUIAutoRepeatBehaviour&);
    CGUIAutoRepeatBehaviour& operator=(const CGUIAutoRepeatBehaviour&);

    void EnterRepeatPhase(uB_UInt uiInterval);
    // Button up and drag end alike.
    void StopRepeating();

    uB_Bool m_bUseLongClick;
    uB_UInt m_uiInitialDelay;
    uB_UInt m_uiInterval;
    AutoRepeatState_t m_eState;
    uB_UInt m_uiNumAdditionalPhases;
    uB_UInt m_uiCurrentPhase;
    uB_UInt m_uiLastPhaseStart;
    uB_TArray<uB_UInt> m_aStartTimes;
    uB_TArray<uB_UInt> m_aIntervals;
    uB_Bool m_bIgnoreNextClick;
};

#endif
