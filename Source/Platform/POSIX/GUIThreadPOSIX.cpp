// CGUIThread, POSIX half: start, stop and join, and the scheduling priority on pthreads.
#include "GUIThread.h"

#include "GUITrace.h"

#include <cerrno>
#include <cstdint>
#include <pthread.h>
#include <sched.h>

namespace
{
// The callers ask for small stacks (16 KiB for the image loader), too little for decoders and
// formatted output; a request the system accepts is raised to this size.
const uB_UInt cuiMinimumThreadStackSize = 256 * 1024;

pthread_t ToPThread(void* pThreadId)
{
    return static_cast<pthread_t>(reinterpret_cast<uintptr_t>(pThreadId));
}

void* FromPThread(pthread_t kThread)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(kThread));
}
}  // namespace

uB_Int CGUIThread::Start(void* pArg)
{
    if (m_bRunning.load())
        return 1;
    // A former run may still be finishing (stopped by InitShutdown): never run two threads on one object.
    Join();
    m_pArg = pArg;

    pthread_attr_t kAttr;
    int iResult = pthread_attr_init(&kAttr);
    if (iResult != 0)
    {
        GUI_LOG_ERROR("CGUIThreadPOSIX::Start: Error while initializing the attributes!\n");
        return iResult;
    }
    GUI_LOG_DEBUG("CGUIThreadPOSIX::Start: Attributes have been initialized.\n");

    uB_UInt uiStackSize = m_uiStackSize;
    if (pthread_attr_setstacksize(&kAttr, uiStackSize) != 0)
    {
        // Below the system's minimum: the thread runs with the default stack size.
        GUI_LOG_ERROR("CGUIThreadPOSIX::Start: Error while setting the new stacksize to the attributes!\n");
    }
    else
    {
        if (uiStackSize < cuiMinimumThreadStackSize && pthread_attr_setstacksize(&kAttr, cuiMinimumThreadStackSize) == 0)
            uiStackSize = cuiMinimumThreadStackSize;
        GUI_LOG_DEBUG(uB_String("CGUIThreadPOSIX::Start: New stacksize (") + uB_String(uiStackSize) +
                      ") has been set to the attributes.\n");
    }

    m_bShutdownFinishedFlag.store(false);
    m_bThreadEnded.store(false);
    m_bRunning.store(true);
    pthread_t kThread;
    iResult = pthread_create(&kThread, &kAttr, &CGUIThread::EntryPoint, this);
    if (iResult != 0)
    {
        m_bRunning.store(false);
        GUI_LOG_ERROR("CGUIThreadPOSIX::Start: Error while creation of the new thread!\n");
    }
    else
    {
        m_pThreadId = FromPThread(kThread);
        m_bJoinable = true;
        GUI_LOG_DEBUG(uB_String("CGUIThreadPOSIX::Start: Thread with ID-Nr: ") + ThreadIdText() +
                      " has been created.\n");
    }

    if (pthread_attr_destroy(&kAttr) != 0)
        GUI_LOG_ERROR("CGUIThreadPOSIX::Start: Error while destroying the attributes!\n");
    else
        GUI_LOG_DEBUG("CGUIThreadPOSIX::Start: Attributes have been destroyed.\n");
    return iResult;
}

uB_String CGUIThread::CurrentThreadIdText()
{
    return uB_String(static_cast<const void*>(FromPThread(pthread_self())));
}

uB_Bool CGUIThread::IsOwnThread() const
{
    return m_bJoinable && pthread_equal(pthread_self(), ToPThread(m_pThreadId)) != 0;
}

uB_Bool CGUIThread::Join()
{
    if (!m_bJoinable || IsOwnThread())
        return false;
    const int iResult = pthread_join(ToPThread(m_pThreadId), nullptr);
    m_bJoinable = false;
    return iResult == 0;
}

void CGUIThread::Terminate()
{
    // No cancellation: it would unwind C++ code at an arbitrary point and leave locks held.
    // The thread is asked to stop and then waited for.
    const uB_Bool bAlreadyEnded = !m_bJoinable || m_bThreadEnded.load();
    m_bRunning.store(false);
    if (IsOwnThread())
        return;  // the thread ends when its Execute returns
    if (bAlreadyEnded)
    {
        Join();
        GUI_LOG_WARNING(uB_String("CGUIThreadPOSIX::Terminate: Thread with ID-Nr: ") + ThreadIdText() +
                        " not found, seems already terminated.\n");
        return;
    }
    const int iResult = pthread_join(ToPThread(m_pThreadId), nullptr);
    m_bJoinable = false;
    if (iResult == 0)
        GUI_LOG_WARNING(uB_String("CGUIThreadPOSIX::Terminate: Thread with ID-Nr: ") + ThreadIdText() +
                        " has been terminated.\n");
    else
        GUI_LOG_ERROR(uB_String("CGUIThreadPOSIX::Terminate: Unexpected Error ") + uB_String(static_cast<uB_Int>(iResult)) +
                      " while terminating thread with ID-Nr: " + ThreadIdText() + ".\n");
}

void CGUIThread::WaitForShutdown()
{
    GUI_LOG_DEBUG(uB_String("CGUIThreadPOSIX::WaitForShutdown: Thread-ID: ") + ThreadIdText() + "\n");
    Join();
    GUI_LOG_DEBUG(uB_String("CGUIThreadPOSIX::WaitForShutdown: Thread-ID: ") + ThreadIdText() + " - finished.\n");
}

void CGUIThread::SetPriority(const ThreadPriority_t& eThreadPriority)
{
    if (eThreadPriority == GUITHREAD_PRIORITY_NOT_SET)
        return;
    int iPolicy = 0;
    sched_param kParam;
    // Only a thread that has not been joined has a handle that may be asked.
    if (!m_bJoinable || pthread_getschedparam(ToPThread(m_pThreadId), &iPolicy, &kParam) != 0)
    {
        GUI_LOG_ERROR("CGUIThreadPOSIX::SetPriority: Error while getting sched_param!\n");
        return;
    }
    const int iMin = sched_get_priority_min(iPolicy);
    const int iMax = sched_get_priority_max(iPolicy);
    // The division comes first, as the levels are defined on whole steps of the range.
    kParam.sched_priority = (iMax - iMin) / 15 * static_cast<int>(eThreadPriority) + iMin;
    if (pthread_setschedparam(ToPThread(m_pThreadId), iPolicy, &kParam) == 0)
        GUI_LOG_DEBUG(uB_String("CGUIThreadPOSIX::SetPriority: Priority of thread with ID-Nr: ") + ThreadIdText() +
                      " has been set to " + uB_String(static_cast<uB_Int>(eThreadPriority)) + ".\n");
    else
        GUI_LOG_ERROR("CGUIThreadPOSIX::SetPriority: Error while setting the new priority!\n");
}

ThreadPriority_t CGUIThread::GetPriority()
{
    int iPolicy = 0;
    sched_param kParam;
    if (!m_bJoinable || pthread_getschedparam(ToPThread(m_pThreadId), &iPolicy, &kParam) != 0)
    {
        GUI_LOG_ERROR("CGUIThreadPOSIX::GetPriority: Error while getting the priority!\n");
        return GUITHREAD_PRIORITY_NOT_SET;
    }
    const int iMin = sched_get_priority_min(iPolicy);
    const int iMax = sched_get_priority_max(iPolicy);
    if (iMax == iMin)
        return GUITHREAD_PRIORITY_IDLE;
    int iLevel = (kParam.sched_priority - iMin) * 15 / (iMax - iMin);
    if (iLevel < 0)
        iLevel = 0;
    if (iLevel > 15)
        iLevel = 15;
    return static_cast<ThreadPriority_t>(iLevel);
}
