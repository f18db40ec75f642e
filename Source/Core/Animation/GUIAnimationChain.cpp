// CGUIAnimationChain: the parallel schedule by offsets, the chained cursor, waits that survive a pause, and the chain block of the animations file.
#include "GUIAnimationChain.h"

#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "GUITrace.h"

namespace
{
// Every timing in the chain goes through the component manager's timer: the current time, the
// waits and their cancellation.
CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

// Calls rkAction with each entry's animation; entries may vanish or appear during the walk.
template <class Action>
void ForEachAnimation(CGUIAnimationChain::AnimationList_t& rkList, Action kAction)
{
    // The IsNextValid check keeps the walk going when the action removes the current entry; an
    // invalid position is stepped over without calling the action.
    uB_TSafeIterator<CGUIAnimationChain::AnimationInfo_t> kIter = rkList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
            kAction((*kIter).m_pkAnimation);
        ++kIter;
    }
}
}  // namespace

CGUIAnimationChain::CGUIAnimationChain()
    : m_eChainType(CHAINED_ANIMATION), m_uiStartTime(0), m_uiExpiredTime(0), m_uiOffsetSave(0),
      m_uiOffsetRemaining(0), m_uiCurrentStartOffset(0), m_bCyclic(false), m_uiID(0), m_bLastAnimationOfChain(false),
      m_bPaused(false)
{
    Init();
}

CGUIAnimationChain::CGUIAnimationChain(AnimationChain_t eType, uB_Bool bCyclic)
    : m_eChainType(eType), m_uiStartTime(0), m_uiExpiredTime(0), m_uiOffsetSave(0), m_uiOffsetRemaining(0),
      m_uiCurrentStartOffset(0), m_bCyclic(bCyclic), m_uiID(0), m_bLastAnimationOfChain(false), m_bPaused(false)
{
    Init();
}

// Both constructors call this, so every chain is registered with the animation handler from the
// start.
void CGUIAnimationChain::Init()
{
    CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimationChain(this);
    SetXMLTag("GUIAnimationChain");
}

CGUIAnimationChain::~CGUIAnimationChain()
{
    try
    {
        // The entries go first, so that the stop and delete notices of the animations below move
        // the chain nowhere (a started successor would only apply its start values on the way).
        uB_TListDoubleLinked<CGUIAnimation*> kAnimations;
        // The pointers are copied because the list is emptied before the handler removes the
        // animations.
        for (uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin(); kIter.IsValid(); ++kIter)
            kAnimations.AddAtEnd((*kIter).m_pkAnimation);
        RemoveAllAnimations();
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (rkManager.HasAnimationHandler())
        {
            CGUIAnimationHandler& rkHandler = rkManager.GetAnimationHandler();
            // An animation held twice is deleted once: the second removal finds nothing.
            for (uB_TIterator<CGUIAnimation*> kIter = kAnimations.GetBegin(); kIter.IsValid(); ++kIter)
                rkHandler.RemoveAnimation(*kIter);
            rkHandler.NotifyOfDestruction(this);
        }
    }
    catch (...)
    {
        // A destructor lets nothing out.
    }
}

uB_UInt CGUIAnimationChain::Now() const { return Timer().GetTime(); }

// The chain counts as waiting while the timer holds a callback for it; DoAnimate removes that
// callback when it fires.
uB_Bool CGUIAnimationChain::IsWaiting() const { return Timer().IsAnimating(this); }

// Cancels any earlier wait first, so at most one callback is pending; the start and length kept
// here let PauseAnimation compute the rest and ScheduleAddedWhileWaiting find the cycle start.
void CGUIAnimationChain::WaitFor(uB_UInt uiInterval)
{
    CGUITimer& rkTimer = Timer();
    rkTimer.RemoveAnimationCallback(this);
    m_uiOffsetSave = rkTimer.GetTime();
    m_uiOffsetRemaining = uiInterval;
    rkTimer.AddAnimationCallback(uiInterval, this);
}

void CGUIAnimationChain::RemoveEntriesOf(AnimationList_t& rkList, CGUIAnimation* pkAnimation)
{
    // Remove takes one entry per call, so the loop repeats until none is left and an animation
    // added twice loses every entry.
    while (rkList.Remove(AnimationInfo_t(pkAnimation, 0)))
    {
    }
}

// After a removal the cursor may sit on a vanished position; stepping once puts it on the
// following entry so the chain can still start it.
void CGUIAnimationChain::SettleCursor()
{
    if (!m_kNextChainedAnimation.IsValid() && m_kNextChainedAnimation.IsNextValid())
        ++m_kNextChainedAnimation;
}

uB_Bool CGUIAnimationChain::IsAnimating() const
{
    // A chain is busy while it waits between offsets or groups, even if no member runs at that
    // moment.
    return IsWaiting() || AnyAnimation([](const CGUIAnimation* pk) { return pk->IsAnimating(); });
}

uB_Bool CGUIAnimationChain::IsPaused() const
{
    return m_bPaused || AnyAnimation([](const CGUIAnimation* pk) { return pk->IsPaused(); });
}

template <class Predicate>
uB_Bool CGUIAnimationChain::AnyAnimation(Predicate kPredicate) const
{
    for (uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if (kPredicate((*kIter).m_pkAnimation))
            return true;
    }
    return false;
}

uB_UInt CGUIAnimationChain::GetDuration() const
{
    // The schedule ends at the latest offset plus duration, added in 64 bits and clamped to
    // 0xFFFFFFFF; offsets 0 and 300 with durations 500 and 100 give 500.
    unsigned long long ullLongest = 0;
    for (uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const unsigned long long ullEnd =
            static_cast<unsigned long long>((*kIter).m_uiOffset) + (*kIter).m_pkAnimation->GetDuration();
        if (ullEnd > ullLongest)
            ullLongest = ullEnd;
    }
    return ullLongest > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uB_UInt>(ullLongest);
}

uB_UInt CGUIAnimationChain::GetLongestDuration(const AnimationList_t& rkList) const
{
    // Offsets are ignored here: only the members' own durations count, as needed for the run-out
    // of the group just started.
    uB_UInt uiLongest = 0;
    for (uB_TIterator<AnimationInfo_t> kIter = rkList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_pkAnimation->GetDuration() > uiLongest)
            uiLongest = (*kIter).m_pkAnimation->GetDuration();
    }
    return uiLongest;
}

const CGUIAnimation* CGUIAnimationChain::GetAnimation(uB_UInt uiID) const
{
    // Returns the first entry whose animation has this ID, or nullptr when none does.
    for (uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_pkAnimation->GetID() == uiID)
            return (*kIter).m_pkAnimation;
    }
    return nullptr;
}

void CGUIAnimationChain::AddAnimation(CGUIAnimation* pkAnimation, uB_UInt uiTimeOffset)
{
    if (pkAnimation == nullptr)
        return;
    const AnimationInfo_t kEntry(pkAnimation, uiTimeOffset);
    // A chained entry is appended and the cursor rewinds to the first entry.
    if (m_eChainType == CHAINED_ANIMATION)
    {
        m_kAnimationList.AddAtEnd(kEntry);
        m_kNextChainedAnimation = m_kAnimationList.GetBeginSafe();
    }
    else if (m_eChainType == PARALLEL_ANIMATION)
    {
        // Parallel entries stay sorted by offset; a new one goes after those with an equal offset,
        // so adding 100 to offsets 0, 100, 300 places it before 300.
        uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin();
        while (kIter.IsValid() && !((*kIter).m_uiOffset > uiTimeOffset))
            ++kIter;
        if (kIter.IsValid())
            m_kAnimationList.AddBefore(kEntry, kIter);
        else
            m_kAnimationList.AddAtEnd(kEntry);

        // A waiting chain fits the new entry into its running schedule; an idle, unpaused one
        // gathers the group after its current offset as the next to start.
        if (IsWaiting())
        {
            ScheduleAddedWhileWaiting(pkAnimation, uiTimeOffset);
        }
        else if (!m_bPaused)
        {
            uB_UInt uiNext = 0;
            if (GetNextAnimationStartOffset(uiNext))
                GetNextAnimationsForOffset(uiNext);
        }
    }
    // Registered for every chain type, so OnStatusChanged hears when this animation stops,
    // finishes or is deleted.
    pkAnimation->AddAnimationObserver(this);
}

void CGUIAnimationChain::ScheduleAddedWhileWaiting(CGUIAnimation* pkAnimation, uB_UInt uiTimeOffset)
{
    // While waiting, this is the offset of the group the wait leads to; in the run-out it is the
    // offset of the group that started last.
    const uB_UInt uiPending = m_uiCurrentStartOffset;
    if (!m_bLastAnimationOfChain)
    {
        if (uiTimeOffset == uiPending)
        {
            // Joins the group that the chain waits for.
            m_kNextParallelAnimations.AddUniqueAtEnd(AnimationInfo_t(pkAnimation, uiTimeOffset));
            return;
        }
        if (uiTimeOffset > uiPending)
            return;  // its turn comes after the pending group
    }
    // The timer time of offset 0 in the running cycle: the pending group starts when the wait
    // ends; in the run-out of the last group, that group started when the wait began.
    const uB_UInt uiCycleStart = m_bLastAnimationOfChain ? m_uiOffsetSave - uiPending
                                                          : m_uiOffsetSave + m_uiOffsetRemaining - uiPending;
    const uB_UInt uiNow = Now();
    // Unsigned wrap-around turned signed gives a negative delay once the time has passed: waiting
    // for offset 300, begun at 1000 with 200 left, the cycle began at 900, so offset 100 gives -50
    // at time 1050 and starts at once, but 50 at time 950.
    const uB_Int iDelay = static_cast<uB_Int>(uiCycleStart + uiTimeOffset - uiNow);
    if (m_bLastAnimationOfChain && uiTimeOffset > uiPending)
    {
        // A group after the last one: the chain waits for it instead of running out.
        m_bLastAnimationOfChain = false;
        GetNextAnimationsForOffset(uiTimeOffset);
        m_uiCurrentStartOffset = uiTimeOffset;
        WaitFor(iDelay > 0 ? static_cast<uB_UInt>(iDelay) : 0);
    }
    else if (iDelay <= 0)
    {
        // Its time in this cycle has passed: it starts at once, the wait goes on unchanged.
        pkAnimation->StopAnimation();
        // Stopping first makes an already running member restart from its start values.
        pkAnimation->StartAnimation();
    }
    else
    {
        // A group before the pending one: the chain waits for the new group first; the pending
        // group follows at its own offset, since no other offset lies between the two.
        GetNextAnimationsForOffset(uiTimeOffset);
        m_uiCurrentStartOffset = uiTimeOffset;
        WaitFor(static_cast<uB_UInt>(iDelay));
    }
}

void CGUIAnimationChain::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    // Removal is refused while the chain waits or any member runs, so a running schedule never
    // loses an entry through this call.
    if (pkAnimation == nullptr || IsAnimating())
        return;
    const AnimationInfo_t kEntry(pkAnimation, 0);
    m_kAnimationList.Remove(kEntry);
    m_kNextParallelAnimations.Remove(kEntry);
    SettleCursor();
}

void CGUIAnimationChain::RemoveAllAnimations()
{
    m_kAnimationList.RemoveAll();
    m_kNextParallelAnimations.RemoveAll();
    // The pending wait is cancelled too, since no group is left for it to start.
    Timer().RemoveAnimationCallback(this);
}

uB_Bool CGUIAnimationChain::GetNextAnimationStartOffset(uB_UInt& ruiNextStartOffset) const
{
    // Parallel entries are sorted, so the first offset above the current one is the next; offsets
    // 0, 200, 500 from 200 give 500.
    for (uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_uiOffset > m_uiCurrentStartOffset)
        {
            ruiNextStartOffset = (*kIter).m_uiOffset;
            return true;
        }
    }
    // Without cycling nothing follows the last offset.
    if (!m_bCyclic)
        return false;
    // A single entry comes back at its own offset in each cycle.
    if (m_kAnimationList.GetQuantity() == 1)
    {
        ruiNextStartOffset = m_uiCurrentStartOffset;
        return true;
    }
    // Otherwise the schedule wraps to the smallest earlier offset: offsets 0, 200, 500 from 500
    // give 0.
    for (uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_uiOffset < m_uiCurrentStartOffset)
        {
            ruiNextStartOffset = (*kIter).m_uiOffset;
            return true;
        }
    }
    return false;
}

uB_Bool CGUIAnimationChain::GetNextAnimationsForOffset(const uB_UInt& uiOffset)
{
    // A pending group for another offset is dropped; one for the same offset is kept, so members
    // added while waiting stay in it.
    uB_TIterator<AnimationInfo_t> kFirst = m_kNextParallelAnimations.GetBegin();
    if (kFirst.IsValid() && (*kFirst).m_uiOffset != uiOffset)
        m_kNextParallelAnimations.RemoveAll();
    uB_Bool bFound = false;
    for (uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_uiOffset == uiOffset)
        {
            bFound = true;
            // AddUniqueAtEnd keeps an entry already gathered from appearing twice.
            m_kNextParallelAnimations.AddUniqueAtEnd(*kIter);
        }
    }
    return bFound;
}

// Stops every member; a parallel chain also cancels its wait and rewinds to its first group, which
// with offsets 150 and 400 is the one at 150, since none lies at 0.
void CGUIAnimationChain::ResetAnimation()
{
    ForEachAnimation(m_kAnimationList, [](CGUIAnimation* pk) { pk->StopAnimation(); });
    if (m_eChainType != PARALLEL_ANIMATION)
        return;
    Timer().RemoveAnimationCallback(this);
    m_uiCurrentStartOffset = 0;
    m_bLastAnimationOfChain = false;
    m_kNextParallelAnimations.RemoveAll();
    if (!GetNextAnimationsForOffset(0))
    {
        uB_UInt uiNext = 0;
        if (GetNextAnimationStartOffset(uiNext))
        {
            m_uiCurrentStartOffset = uiNext;
            GetNextAnimationsForOffset(uiNext);
        }
    }
}

void CGUIAnimationChain::GetNextParallelAnimation()
{
    const uB_UInt uiDefaultStep = CGUIComponentManager::GetInstance().GetAnimationHandler().GetDefaultStepTime();
    uB_UInt uiNext = 0;
    if (GetNextAnimationStartOffset(uiNext))
    {
        GetNextAnimationsForOffset(uiNext);
        // Forward, the gap is the difference of the offsets; on a wrap it is the rest of the
        // schedule: offsets 0, 200, 500 with duration 800 wait 300 from 200, and 300 from 500 back
        // to 0.
        uB_UInt uiInterval = m_uiCurrentStartOffset > uiNext ? GetDuration() - m_uiCurrentStartOffset
                                                             : uiNext - m_uiCurrentStartOffset;
        // A cyclic chain of one entry finds that entry again: it restarts once per cycle, and
        // never in every pass of the main loop.
        if (uiInterval == 0 && m_bCyclic)
            uiInterval = GetDuration() - m_uiCurrentStartOffset;
        // A cyclic schedule of zero length still waits one default step rather than none.
        if (uiInterval == 0 && m_bCyclic)
            uiInterval = uiDefaultStep;
        WaitFor(uiInterval);
        // Set after WaitFor, so that during the wait it names the pending group's offset for
        // ScheduleAddedWhileWaiting.
        m_uiCurrentStartOffset = uiNext;
        return;
    }
    // No next group: the chain waits out the longest member of the group it just started, and
    // DoAnimate then ends or repeats the cycle.
    m_bLastAnimationOfChain = true;
    uB_UInt uiRunOut = GetLongestDuration(m_kNextParallelAnimations);
    if (uiRunOut == 0 && m_bCyclic)
        uiRunOut = uiDefaultStep;
    WaitFor(uiRunOut);
}

void CGUIAnimationChain::StartAnimation()
{
    // An empty chain logs a warning and starts nothing.
    if (m_kAnimationList.IsEmpty())
    {
        GUI_LOG_WARNING(uB_String("no animations contained in AnimationChain.\n"));
        return;
    }
    // PauseAnimation and ContinueAnimation measure the elapsed time from this start.
    m_uiStartTime = Now();
    m_uiExpiredTime = 0;
    m_bPaused = false;
    if (m_eChainType == CHAINED_ANIMATION)
    {
        if (!m_kNextChainedAnimation.IsValid())
            return;
        // In a chained schedule an entry's offset is a delay before that entry starts.
        const uB_UInt uiOffset = (*m_kNextChainedAnimation).m_uiOffset;
        if (uiOffset != 0)
            WaitFor(uiOffset);
        else
            StartNextAnimation();
    }
    else if (m_eChainType == PARALLEL_ANIMATION)
    {
        // Rewinds first, so a start always begins with the first group; an offset other than 0 is
        // waited for before it.
        ResetAnimation();
        uB_TIterator<AnimationInfo_t> kFirst = m_kNextParallelAnimations.GetBegin();
        if (kFirst.IsValid() && (*kFirst).m_uiOffset != 0)
            WaitFor((*kFirst).m_uiOffset);
        else
            StartNextAnimation();
    }
    else
    {
        GUI_LOG_ERROR(uB_String("invalid AnimationChain mode!\n"));
    }
}

void CGUIAnimationChain::StartNextAnimation()
{
    if (m_eChainType == CHAINED_ANIMATION)
    {
        if (!m_kNextChainedAnimation.IsValid())
            return;
        // The cursor moves before the start, so the started entry is the one just before it, which
        // OnStatusChanged treats as current, and a notice raised by the start itself finds the
        // cursor already advanced.
        CGUIAnimation* pkAnimation = (*m_kNextChainedAnimation).m_pkAnimation;
        ++m_kNextChainedAnimation;
        pkAnimation->StartAnimation();
    }
    else if (m_eChainType == PARALLEL_ANIMATION)
    {
        // A running member starts again from its start values.
        ForEachAnimation(m_kNextParallelAnimations, [](CGUIAnimation* pk) {
            pk->StopAnimation();
            pk->StartAnimation();
        });
        // The next group is scheduled as soon as this one has started, not when it ends.
        GetNextParallelAnimation();
    }
    else
    {
        GUI_LOG_ERROR(uB_String("invalid AnimationChain mode!\n"));
    }
}

void CGUIAnimationChain::DoAnimate(const uB_Value&)
{
    // Fired by the timer at the end of a wait; the wait's bookkeeping is cleared because it is
    // used up.
    Timer().RemoveAnimationCallback(this);
    m_uiOffsetRemaining = 0;
    m_uiOffsetSave = 0;
    // The end of a run-out rewinds the schedule; only a cyclic chain goes on to start the first
    // group again.
    if (m_bLastAnimationOfChain)
    {
        m_bLastAnimationOfChain = false;
        ResetAnimation();
        if (!m_bCyclic)
            return;
    }
    // Starts the cursor entry of a chained schedule or the pending group of a parallel one.
    StartNextAnimation();
}

void CGUIAnimationChain::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation)
{
    if (m_eChainType == PARALLEL_ANIMATION)
    {
        // A parallel chain advances by its offsets, not by the ends of its animations.
        if (eStatus != CGUIAnimation::ANIMATION_DELETED)
            return;
        const AnimationInfo_t kEntry(pkAnimation, 0);
        // Whether it belonged to the pending group is taken before the removals erase that fact.
        const uB_Bool bWasPending = m_kNextParallelAnimations.Contains(kEntry);
        RemoveEntriesOf(m_kAnimationList, pkAnimation);
        RemoveEntriesOf(m_kNextParallelAnimations, pkAnimation);
        // Only a chain that waits for that group moves on; an idle or paused one stays put.
        if (bWasPending && m_kNextParallelAnimations.IsEmpty() && IsWaiting() && !m_bLastAnimationOfChain)
            GetNextParallelAnimation();
        return;
    }
    if (m_eChainType != CHAINED_ANIMATION)
        return;

    // The current animation is the one the chain started last: the entry before the cursor.
    uB_Bool bCurrent = false;
    // Computed before any removal below, as deleting an entry changes what lies before the cursor.
    if (m_kNextChainedAnimation.IsValid())
    {
        uB_TSafeIterator<AnimationInfo_t> kPrevious(m_kNextChainedAnimation);
        --kPrevious;
        bCurrent = kPrevious.IsValid() && (*kPrevious).m_pkAnimation == pkAnimation;
    }
    // When the last entry of a cyclic chain finishes, the cursor rewinds and the first entry is
    // started or waited for below, as if it followed the last.
    if (m_bCyclic && eStatus == CGUIAnimation::ANIMATION_FINISHED)
    {
        uB_TIterator<AnimationInfo_t> kLast = m_kAnimationList.GetEnd();
        if (kLast.IsValid() && (*kLast).m_pkAnimation == pkAnimation)
        {
            m_uiStartTime = Now();
            m_kNextChainedAnimation = m_kAnimationList.GetBeginSafe();
            bCurrent = true;
        }
    }
    if (eStatus == CGUIAnimation::ANIMATION_DELETED)
    {
        // A cursor on the deleted entry steps past it first, so it never points at a removed
        // entry.
        if (m_kNextChainedAnimation.IsValid() && (*m_kNextChainedAnimation).m_pkAnimation == pkAnimation)
            ++m_kNextChainedAnimation;
        RemoveEntriesOf(m_kAnimationList, pkAnimation);
        SettleCursor();
    }
    const uB_Bool bEnded = eStatus == CGUIAnimation::ANIMATION_STOPPED || eStatus == CGUIAnimation::ANIMATION_FINISHED ||
                           eStatus == CGUIAnimation::ANIMATION_DELETED;
    // Only the end of the current animation moves the chain on, to the next entry at once or after
    // that entry's offset.
    if (bCurrent && bEnded && m_kNextChainedAnimation.IsValid())
    {
        const uB_UInt uiOffset = (*m_kNextChainedAnimation).m_uiOffset;
        if (uiOffset == 0)
            StartNextAnimation();
        else
            WaitFor(uiOffset);
    }
}

void CGUIAnimationChain::StopAnimation()
{
    // Clears all timing, stops members and the wait, and rewinds the parallel schedule.
    m_uiStartTime = 0;
    m_uiExpiredTime = 0;
    m_uiOffsetSave = 0;
    m_uiOffsetRemaining = 0;
    m_bPaused = false;
    ForEachAnimation(m_kAnimationList, [](CGUIAnimation* pk) { pk->StopAnimation(); });
    Timer().RemoveAnimationCallback(this);
    ResetAnimation();
}

void CGUIAnimationChain::PauseAnimation()
{
    // A chain with ID 0, an idle chain or one already paused is left alone.
    if (m_uiID == 0 || !IsAnimating() || IsPaused())
        return;
    if (IsWaiting())
    {
        // Whatever the wait is for (an offset, the next group, the run-out), its rest is kept.
        const uB_UInt uiNow = Now();
        // Keeps the elapsed time and the rest of the wait: a wait of 500 begun at 1000 and paused
        // at 1300 keeps 200, or 0 if the timer is already past its end.
        m_uiExpiredTime = uiNow - m_uiStartTime;
        m_bPaused = true;
        Timer().RemoveAnimationCallback(this);
        const uB_UInt uiWaited = uiNow - m_uiOffsetSave;
        m_uiOffsetRemaining = uiWaited >= m_uiOffsetRemaining ? 0 : m_uiOffsetRemaining - uiWaited;
        m_uiOffsetSave = 0;
    }
    // Members are paused whether or not the chain was waiting.
    ForEachAnimation(m_kAnimationList, [](CGUIAnimation* pk) { pk->PauseAnimation(); });
}

void CGUIAnimationChain::ContinueAnimation()
{
    if (m_uiID == 0 || !IsPaused())
        return;
    // Only a pause taken during a wait restarts one, with the rest kept; in the example above a
    // wait of 200.
    if (m_bPaused)
    {
        // The start time shifts by the pause's length, so the elapsed time goes on where it
        // stopped.
        m_uiStartTime = Now() - m_uiExpiredTime;
        m_uiExpiredTime = 0;
        m_bPaused = false;
        WaitFor(m_uiOffsetRemaining);
    }
    ForEachAnimation(m_kAnimationList, [](CGUIAnimation* pk) { pk->ContinueAnimation(); });
}

// Entries are written as animation ID and offset, not as animations, so the reader looks each ID
// up through the animation handler; the field order must match ReadFromStream.
void CGUIAnimationChain::WriteToStream(uB_Bool)
{
    // Always framed and without a class ID: a chain is always a chain.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("AnimationChain");
    rkWriter.WriteInt(static_cast<uB_Int>(ANIMATION_CHAIN_CLASS_VERSION), XMLTAG_CLASSVERSION);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eChainType), "ChainType");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiID), "AnimationChainID");
    rkWriter.WriteBool(m_bCyclic, "CyclicAnimation");
    rkWriter.WriteInt(static_cast<uB_Int>(m_kAnimationList.GetQuantity()), "NofAnimations");
    for (uB_TIterator<AnimationInfo_t> kIter = m_kAnimationList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        rkWriter.WriteCommentTag("Animation");
        rkWriter.WriteInt(static_cast<uB_Int>((*kIter).m_pkAnimation->GetID()), CGUIAnimation::XMLTAG_ANIMATIONID);
        rkWriter.WriteInt(static_cast<uB_Int>((*kIter).m_uiOffset), "AnimationOffset");
        rkWriter.WriteCommentTag("/Animation");
    }
    rkWriter.WriteCommentTag("/AnimationChain");
}

void CGUIAnimationChain::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("AnimationChain");
    const uB_UInt uiVersion = static_cast<uB_UInt>(rkReader.ReadInt(XMLTAG_CLASSVERSION));
    // A version newer than this code knows is refused with a streaming exception at the reader's
    // current line.
    if (uiVersion > ANIMATION_CHAIN_CLASS_VERSION)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationChain::ReadFromStream: Incompatible class version! Current version is ") +
                      uB_String(ANIMATION_CHAIN_CLASS_VERSION) + ", read version is " + uB_String(uiVersion) + ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    const uB_UInt uiType = static_cast<uB_UInt>(rkReader.ReadInt("ChainType"));
    m_uiID = static_cast<uB_UInt>(rkReader.ReadInt("AnimationChainID"));
    m_uiStartTime = 0;
    // Any type value above CHAINED_ANIMATION falls back to it instead of failing the read.
    if (uiType > static_cast<uB_UInt>(CHAINED_ANIMATION))
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationChain::ReadFromStream: Read invalid chain type. Using CHAINED_ANIMATION as "
                                "default"));
        m_eChainType = CHAINED_ANIMATION;
    }
    else
    {
        m_eChainType = static_cast<AnimationChain_t>(uiType);
    }
    // Records before version 2 have no cyclic flag; the chain keeps its current one.
    if (uiVersion >= 2)
        m_bCyclic = rkReader.ReadBool("CyclicAnimation");
    const uB_Int iCount = rkReader.ReadInt("NofAnimations");
    // A negative count stops the read before the list is cleared.
    if (iCount < 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIAnimationChain::ReadFromStream: Invalid NofAnimations ") + uB_String(iCount) + ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    // Only the main list is cleared here; ResetAnimation at the end rebuilds the pending group of
    // a parallel chain.
    m_kAnimationList.RemoveAll();
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    for (uB_Int i = 0; i < iCount; ++i)
    {
        rkReader.DeleteCommentTag("Animation");
        const uB_UInt uiID = static_cast<uB_UInt>(rkReader.ReadInt(CGUIAnimation::XMLTAG_ANIMATIONID));
        CGUIAnimation* pkAnimation = rkHandler.GetAnimation(uiID);
        const uB_UInt uiOffset = static_cast<uB_UInt>(rkReader.ReadInt("AnimationOffset"));
        // AddAnimation sorts a parallel entry by offset and rewinds a chained cursor, just as for
        // entries added in code.
        AddAnimation(pkAnimation, uiOffset);
        rkReader.DeleteCommentTag("/Animation");
    }
    rkReader.DeleteCommentTag("/AnimationChain");
    // Rewinds the schedule, so the chain starts from its first group.
    ResetAnimation();
}
