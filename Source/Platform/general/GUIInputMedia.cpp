// CGUIInputMedia: the wait for input, the event queue with its overload rule, and the device settings.
#include "GUIInputMedia.h"

#include "GUIComponentManager.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "uB_Platform.h"

// Queued media keep every event in m_kEventList, guarded by a semaphore. Unqueued media hold only
// the newest event in m_pkLastEvent. The thresholds 10 and 5 set the overload rule shared by
// AddEvent and RetrieveEvent.
CGUIInputMedia::CGUIInputMedia(const uB_Bool& bQueuedEvents, const AcquisitionType_t& eType)
    : m_uiIdleTime(0),
      m_bStopIdle(false),
      m_eRotation(ROTATION_0),
      m_bDebugMode(false),
      m_iSizeX(0),
      m_iSizeY(0),
      m_iOffsetX(0),
      m_iOffsetY(0),
      m_uiSleepInterval(10),
      m_bMultipleTouches(false),
      m_bQueuedEvents(bQueuedEvents),
      m_uiMaxEventThreshold(10),
      m_uiMinEventThreshold(5),
      m_pkLastEvent(nullptr),
      m_bIgnoreEvents(false),
      m_eType(eType)
{
    // Only queued media need the lock. A failed creation is only logged, and construction goes on.
    if (m_bQueuedEvents)
    {
        if (m_kEventListSemaphore.Create("EventSemaphore"))
            GUI_LOG_DEBUG("CGUIInputMedia: Semaphore created\n");
        else
            GUI_LOG_DEBUG("CGUIInputMedia: Semaphore creation failed\n");
    }
}

CGUIInputMedia::~CGUIInputMedia()
{
    // Events still waiting belong to the media.
    CGUIEvent* pkEvent = nullptr;
    while (m_kEventList.RemoveFront(pkEvent))
        delete pkEvent;
    // In unqueued mode, a held event that was never taken is freed here.
    delete m_pkLastEvent;
    m_pkLastEvent = nullptr;
}

void CGUIInputMedia::DeleteInstance()
{
    GUI_LOG_DEBUG("CGUIInputMedia::DeleteInstance: Input media destruction.\n");
    // The manager owns the instance and does the deleting.
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

uB_Bool CGUIInputMedia::IsStopIdleSet() const
{
    // Read with acquire to pair with the release stores in StopIdle and GetEvent, since the flag
    // may be set from another thread.
    return __atomic_load_n(&m_bStopIdle, __ATOMIC_ACQUIRE);
}

void CGUIInputMedia::StopIdle()
{
    __atomic_store_n(&m_bStopIdle, true, __ATOMIC_RELEASE);
}

// Waits up to uiIdleTime ms for an event and polls on each pass in Polling mode. It returns null
// on timeout or after StopIdle. Example with interval 10 and idle time 25 from t=0: it sleeps at
// 25 and at 15 ms left. At 5 ms left it polls without sleeping until the clock passes 25.
CGUIEvent* CGUIInputMedia::GetEvent(const uB_UInt& uiIdleTime)
{
    m_uiIdleTime = uiIdleTime;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    const uB_UInt uiEnd = rkTimer.GetTime() + uiIdleTime;

    CGUIEvent* pkEvent = nullptr;
    for (;;)
    {
        if (m_eType == Polling)
            PollEvent();
        pkEvent = RetrieveEvent();
        if (pkEvent != nullptr || IsStopIdleSet())
            break;
        const uB_UInt uiNow = rkTimer.GetTime();
        // Signed differences keep the comparisons right when the millisecond clock wraps.
        const uB_Int iLeft = static_cast<uB_Int>(uiEnd - uiNow);
        if (iLeft < 0)
            break;
        // The last stretch of less than one interval is polled without sleeping.
        if (static_cast<long long>(iLeft) > static_cast<long long>(m_uiSleepInterval))
            uB_Wait(m_uiSleepInterval, 0);
        if (iLeft <= 0 || IsStopIdleSet())
            break;
    }
    // The stop request is used up here, so the next wait runs its full time again.
    if (IsStopIdleSet())
        __atomic_store_n(&m_bStopIdle, false, __ATOMIC_RELEASE);
    return pkEvent;
}

uB_Bool CGUIInputMedia::EnterQueue()
{
    // Waits without limit. The result tells LeaveQueue whether there is anything to leave.
    return m_kEventListSemaphore.Enter(uB_Semaphore::cuiInfinite);
}

void CGUIInputMedia::LeaveQueue(uB_Bool bEntered)
{
    if (bEntered)
        m_kEventListSemaphore.Leave();
}

void CGUIInputMedia::AddEvent(CGUIEvent* pkEvent)
{
    if (pkEvent == nullptr)
        return;
    // Unqueued: the newer event replaces and frees the one not yet taken.
    if (!m_bQueuedEvents)
    {
        delete m_pkLastEvent;
        m_pkLastEvent = pkEvent;
        return;
    }

    // The state is decided under the lock, so that a back end adding from its own thread and the
    // main thread taking events agree on it; the lines are logged after the lock is left.
    const uB_Bool bEntered = EnterQueue();
    uB_Bool bDeactivated = false;
    // Overload starts on the add that finds 11 or more events queued. It lasts until RetrieveEvent
    // leaves fewer than 5.
    if (m_kEventList.GetQuantity() > m_uiMaxEventThreshold && !m_bIgnoreEvents)
    {
        m_bIgnoreEvents = true;
        bDeactivated = true;
    }
    if (!m_bIgnoreEvents)
    {
        m_kEventList.AddAtEnd(pkEvent);
        LeaveQueue(bEntered);
        return;
    }
    // While overloaded, every event except a mouse move is freed without being queued.
    if (pkEvent->GetType() != ET_MOUSEMOVE)
    {
        LeaveQueue(bEntered);
        delete pkEvent;
        if (bDeactivated)
            GUI_LOG_DEBUG("CGUIInputMedia::AddEvent: Deactivate Queue for Events.\n");
        return;
    }
    // Only the newest position of a run of mouse moves matters.
    const uB_UInt uiQueued = m_kEventList.GetQuantity();
    uB_UInt uiDropped = 0;
    CGUIEvent* pkLast = nullptr;
    // Trailing mouse moves are freed, and the first other event found is put back. A run of moves
    // thus collapses into the new one, and earlier events keep their order.
    while (m_kEventList.RemoveEnd(pkLast))
    {
        if (pkLast->GetType() != ET_MOUSEMOVE)
        {
            m_kEventList.AddAtEnd(pkLast);
            break;
        }
        delete pkLast;
        ++uiDropped;
    }
    m_kEventList.AddAtEnd(pkEvent);
    LeaveQueue(bEntered);

    if (bDeactivated)
        GUI_LOG_DEBUG("CGUIInputMedia::AddEvent: Deactivate Queue for Events.\n");
    GUI_LOG_DEBUG(uB_String("CGUIInputMedia::AddEvent: Number of Events: ") + uB_String(uiQueued) + ".\n");
    GUI_LOG_DEBUG(uB_String("CGUIInputMedia::AddEvent: dropped ") + uB_String(uiDropped) + " events.\n");
}

// Hands ownership of the event to the caller. Returns null when nothing waits.
CGUIEvent* CGUIInputMedia::RetrieveEvent()
{
    if (!m_bQueuedEvents)
    {
        CGUIEvent* pkHeld = m_pkLastEvent;
        m_pkLastEvent = nullptr;
        return pkHeld;
    }
    const uB_Bool bEntered = EnterQueue();
    CGUIEvent* pkEvent = nullptr;
    m_kEventList.RemoveFront(pkEvent);
    uB_Bool bReactivated = false;
    // Checked after the removal: with 5 queued, the retrieve that leaves 4 ends the overload.
    if (m_kEventList.GetQuantity() < m_uiMinEventThreshold && m_bIgnoreEvents)
    {
        m_bIgnoreEvents = false;
        bReactivated = true;
    }
    LeaveQueue(bEntered);
    if (bReactivated)
        GUI_LOG_DEBUG("CGUIInputMedia::RetrieveEvent: Activate Queue for Events.\n");
    return pkEvent;
}

uB_UInt CGUIInputMedia::GetNumberOfQueuedEvents()
{
    // Unqueued media report 1 while an event is held, else 0.
    if (!m_bQueuedEvents)
        return m_pkLastEvent != nullptr ? 1u : 0u;
    const uB_Bool bEntered = EnterQueue();
    const uB_UInt uiCount = m_kEventList.GetQuantity();
    LeaveQueue(bEntered);
    return uiCount;
}

// The base has no source to poll; polling media override this.
void CGUIInputMedia::PollEvent() {}

void CGUIInputMedia::SetSize(const uB_Int& iSizeX, const uB_Int& iSizeY)
{
    m_iSizeX = iSizeX;
    m_iSizeY = iSizeY;
    // A zero axis takes the physical screen size for that axis. For example, (0, 480) keeps 480
    // and takes the screen width.
    if (iSizeX == 0 || iSizeY == 0)
    {
        CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
        if (iSizeX == 0)
            m_iSizeX = static_cast<uB_Int>(rkGfxWrap.GetPhysicalScreenWidth());
        if (iSizeY == 0)
            m_iSizeY = static_cast<uB_Int>(rkGfxWrap.GetPhysicalScreenHeight());
    }
}

void CGUIInputMedia::GetSize(uB_Int& riSizeX, uB_Int& riSizeY) const
{
    riSizeX = m_iSizeX;
    riSizeY = m_iSizeY;
}

void CGUIInputMedia::SetOffset(const uB_Int& iOffsetX, const uB_Int& iOffsetY)
{
    m_iOffsetX = iOffsetX;
    m_iOffsetY = iOffsetY;
}

void CGUIInputMedia::GetOffset(uB_Int& riOffsetX, uB_Int& riOffsetY) const
{
    riOffsetX = m_iOffsetX;
    riOffsetY = m_iOffsetY;
}

void CGUIInputMedia::SetMultipleTouches(const uB_Bool& bMultipleTouches)
{
    m_bMultipleTouches = bMultipleTouches;
}

uB_Bool CGUIInputMedia::GetMulitpleTouches() const
{
    return m_bMultipleTouches;
}

void CGUIInputMedia::SetSleepInterval(const uB_UInt& uiInterval)
{
    // Zero is logged as an error, and the previous interval stays.
    if (uiInterval == 0)
    {
        GUI_LOG_ERROR("CGUIInputMedia::SetSleepInterval: invalid sleep interval\n");
        return;
    }
    m_uiSleepInterval = uiInterval;
}
