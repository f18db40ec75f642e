// CGUIAutoRepeatBehaviour: the press-and-hold state machine, its timer callback and the stream record.
#include "Behaviour/GUIAutoRepeatBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "GUITrace.h"

#include <vector>

namespace
{
// Field names of the stream record; ReadFromStream and WriteToStream use the same ones, and
// Interval names both the base interval and each phase's interval.
const uB_Char* const cpcXMLTag = "GUIAutoRepeatBehaviour";
const uB_Char* const cpcUseLongClick = "UseLongClick";
const uB_Char* const cpcInitialDelay = "InitialDelay";
const uB_Char* const cpcInterval = "Interval";
const uB_Char* const cpcRepeatPhases = "RepeatPhases";
const uB_Char* const cpcStartTime = "StartTime";

// All callbacks are added to and removed from this one timer of the component manager.
CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
}  // namespace

// No long click, initial delay 1000, interval 100, in the units of the timer's GetTime.
CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour() : CGUIAutoRepeatBehaviour(false, 1000, 100) {}

CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour(const uB_Bool& bUseLongClick, const uB_UInt& uiInitialDelay,
                                                 const uB_UInt& uiInterval)
    : CGUIBehaviourDecorator(nullptr),
      m_bUseLongClick(bUseLongClick),
      m_uiInitialDelay(uiInitialDelay),
      m_uiInterval(uiInterval),
      m_eState(ARS_IDLE),
      m_uiNumAdditionalPhases(0),
      m_uiCurrentPhase(0),
      m_uiLastPhaseStart(0),
      m_bIgnoreNextClick(false)
{
    SetXMLTag(cpcXMLTag);
}

CGUIAutoRepeatBehaviour::~CGUIAutoRepeatBehaviour() {}

// The two arrays stay parallel: element i of each describes phase i, phases are entered in the
// order added, and the count gives the length of both.
void CGUIAutoRepeatBehaviour::AddAdditionalPhase(const uB_UInt& uiStartTime, const uB_UInt& uiInterval)
{
    m_aStartTimes.AddElement(uiStartTime, true);
    m_aIntervals.AddElement(uiInterval, true);
    ++m_uiNumAdditionalPhases;
}

// The old callback is removed first so only one stays registered, now with the new interval; the
// phase start taken afterwards is what DoAnimate adds the next phase's start time to.
void CGUIAutoRepeatBehaviour::EnterRepeatPhase(uB_UInt uiInterval)
{
    CGUITimer& rkTimer = Timer();
    rkTimer.RemoveAnimationCallback(this);
    m_eState = ARS_REPEAT;
    rkTimer.AddAnimationCallback(uiInterval, this);
    m_uiLastPhaseStart = rkTimer.GetTime();
}

void CGUIAutoRepeatBehaviour::StopRepeating()
{
    // A release without a press changes nothing, and a release still in the delay state sets no
    // flag, so the normal click of a short press goes through.
    if (m_eState == ARS_IDLE)
        return;
    // The event handler's click after a repetition would be one click too many.
    if (m_eState == ARS_REPEAT)
        m_bIgnoreNextClick = true;
    Timer().RemoveAnimationCallback(this);
    m_eState = ARS_IDLE;
    m_uiCurrentPhase = 0;
}

// With long click on, no timer is armed here and repetition starts only from DoLongClick; both
// paths return false, so a composite goes on to its next member.
uB_Bool CGUIAutoRepeatBehaviour::DoButtonDown(const uB_Value&, const uB_Value&)
{
    if (m_bUseLongClick)
    {
        // Until the long click comes, the press is a short one whose click is not wanted.
        m_bIgnoreNextClick = true;
        return false;
    }
    m_eState = ARS_DELAY;
    Timer().AddAnimationCallback(m_uiInitialDelay, this);
    m_bIgnoreNextClick = false;
    return false;
}

// Skips the initial delay and goes straight to the repeat state at the base interval; without long
// click on, the long click is ignored.
uB_Bool CGUIAutoRepeatBehaviour::DoLongClick(const uB_Value&, const uB_Value&)
{
    if (m_bUseLongClick)
    {
        m_bIgnoreNextClick = false;
        EnterRepeatPhase(m_uiInterval);
    }
    return false;
}

uB_Bool CGUIAutoRepeatBehaviour::DoButtonUp(const uB_Value&, const uB_Value&)
{
    StopRepeating();
    return false;
}

uB_Bool CGUIAutoRepeatBehaviour::DoDragEnd(const uB_Value&, const uB_Value&)
{
    StopRepeating();
    return false;
}

// Swallows only the one flagged click: true makes a composite stop before its later members, and
// the flag is cleared so the next click passes.
uB_Bool CGUIAutoRepeatBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    if (!m_bIgnoreNextClick)
        return false;
    m_bIgnoreNextClick = false;
    return true;
}

void CGUIAutoRepeatBehaviour::DoAnimate(const uB_Value&)
{
    // The tick that ends the delay only switches to the repeat interval and clicks nothing; the
    // first repeated click comes on a later tick.
    if (m_eState == ARS_DELAY)
    {
        EnterRepeatPhase(m_uiInterval);
        return;
    }
    if (m_eState != ARS_REPEAT)
        return;
    // Example: after entering the repeat state at 5000, phase 0 with start time 2000 takes over on
    // the first tick after 7000, and phase 1 then counts from that tick's time; a tick at exactly
    // 7000 does not switch, as the test is strict.
    if (m_uiNumAdditionalPhases != 0 && m_uiCurrentPhase < m_uiNumAdditionalPhases)
    {
        // Each further phase counts its start from the beginning of the phase before it.
        const uB_UInt uiNow = Timer().GetTime();
        if (m_aStartTimes[m_uiCurrentPhase] + m_uiLastPhaseStart < uiNow)
        {
            EnterRepeatPhase(m_aIntervals[m_uiCurrentPhase]);
            ++m_uiCurrentPhase;
        }
    }
    // Last: the click may destroy the object and this behaviour with it.
    CGUIComponentManager::GetInstance().GetEventHandler().ExecuteClickHandler(GetAssociatedObject());
}

CGUIBehaviourDecorator* CGUIAutoRepeatBehaviour::Clone() const
{
    // Copies the settings and phases only; the clone starts idle, with no flag set and no timer
    // callback.
    CGUIAutoRepeatBehaviour* pkClone = new CGUIAutoRepeatBehaviour(m_bUseLongClick, m_uiInitialDelay, m_uiInterval);
    for (uB_UInt i = 0; i < m_uiNumAdditionalPhases; ++i)
        pkClone->AddAdditionalPhase(m_aStartTimes[i], m_aIntervals[i]);
    return pkClone;
}

void CGUIAutoRepeatBehaviour::ReadFromStream()
{
    // Everything is read into locals first, so when the negative count throws, the behaviour keeps
    // its previous settings and phases.
    ReadStreamingHeader(AUTOREPEAT_BEHAVIOUR_CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_Bool bUseLongClick = rkReader.ReadBool(cpcUseLongClick);
    const uB_UInt uiInitialDelay = rkReader.ReadUInt(cpcInitialDelay);
    const uB_UInt uiInterval = rkReader.ReadUInt(cpcInterval);
    const uB_Int iPhases = rkReader.ReadInt(cpcRepeatPhases);
    if (iPhases < 0)
    {
        GUI_LOG_ERROR(m_kXMLTag + "::ReadFromStream: Invalid number of repeat phases " + uB_String(iPhases) + ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(cpcRepeatPhases), uB_String());
    }
    // The phases are collected as they are read: a count larger than the stream ends there,
    // without anything sized from it.
    std::vector<uB_UInt> auiStartTimes;
    std::vector<uB_UInt> auiIntervals;
    for (uB_Int i = 0; i < iPhases; ++i)
    {
        auiStartTimes.push_back(rkReader.ReadUInt(cpcStartTime));
        auiIntervals.push_back(rkReader.ReadUInt(cpcInterval));
    }

    m_bUseLongClick = bUseLongClick;
    m_uiInitialDelay = uiInitialDelay;
    m_uiInterval = uiInterval;
    m_eState = ARS_IDLE;
    m_uiCurrentPhase = 0;
    m_uiNumAdditionalPhases = 0;
    // The arrays are sized to the read count and filled by index; the count is set last to match.
    m_aStartTimes.SetQuantity(static_cast<uB_UInt>(auiStartTimes.size()), false);
    m_aIntervals.SetQuantity(static_cast<uB_UInt>(auiIntervals.size()), false);
    for (size_t i = 0; i < auiStartTimes.size(); ++i)
    {
        m_aStartTimes[static_cast<uB_UInt>(i)] = auiStartTimes[i];
        m_aIntervals[static_cast<uB_UInt>(i)] = auiIntervals[i];
    }
    m_uiNumAdditionalPhases = static_cast<uB_UInt>(auiStartTimes.size());
}

void CGUIAutoRepeatBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    // Writes in the order ReadFromStream reads: long click, delay, interval, count, then one start
    // time and interval pair per phase.
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_AUTOREPEAT, AUTOREPEAT_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bUseLongClick, cpcUseLongClick);
    rkWriter.WriteUInt(m_uiInitialDelay, cpcInitialDelay);
    rkWriter.WriteUInt(m_uiInterval, cpcInterval);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiNumAdditionalPhases), cpcRepeatPhases);
    for (uB_UInt i = 0; i < m_uiNumAdditionalPhases; ++i)
    {
        rkWriter.WriteUInt(m_aStartTimes[i], cpcStartTime);
        rkWriter.WriteUInt(m_aIntervals[i], cpcInterval);
    }
    WriteStreamingFooter(bWriteClassID);
}
