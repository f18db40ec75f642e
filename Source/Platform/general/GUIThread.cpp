// CGUIThread, platform-neutral half: construction, destruction and the thread's entry point.
#include "GUIThread.h"

#include "GUITrace.h"

#include <cxxabi.h>

CGUIThread::CGUIThread(const uB_UInt& uiStackSize)
    : m_uiStackSize(uiStackSize),
      m_pThreadId(nullptr),
      m_pArg(nullptr),
      m_bRunning(false),
      m_pHandle(nullptr),
      m_bShutdownFinishedFlag(false),
      m_bJoinable(false),
      m_bThreadEnded(false)
{
    if (uiStackSize == 0)
        GUI_LOG_WARNING("CGUIThread::CGUIThread: Trying to create a thread with stack size of 0. This may lead to "
                        "unexpected behaviour on some systems.\n");
    Init();
}

CGUIThread::~CGUIThread()
{
    if (m_bRunning.load())
    {
        GUI_LOG_WARNING(uB_String("CGUIThread::Destructor: Thread with ID ") + ThreadIdText() +
                        " is still running, calling Terminate() now.\n");
        Terminate();
    }
    else
    {
        // An ended thread that nobody joined still holds its stack: reclaim it quietly.
        Join();
    }
    m_bRunning.store(false);
    DeInit();
}

uB_String CGUIThread::ThreadIdText() const
{
    return uB_String(static_cast<const void*>(m_pThreadId));
}

void* CGUIThread::EntryPoint(void* pThis)
{
    if (pThis == nullptr)
    {
        GUI_LOG_ERROR("CGUIThread::EntryPoint: pThis is a null-pointer!\n");
        return nullptr;
    }
    CGUIThread* pkThread = static_cast<CGUIThread*>(pThis);
    GUI_LOG_DEBUG(uB_String("CGUIThread::EntryPoint: Thread with ID ") + CurrentThreadIdText() + " has started.\n");
    try
    {
        pkThread->Run();
    }
    catch (abi::__forced_unwind&)
    {
        throw;  // the thread is being ended by the system: let the unwinding finish
    }
    catch (...)
    {
        // An exception must not leave a thread (that ends the process); report it and end the thread.
        GUI_LOG_ERROR(uB_String("CGUIThread::EntryPoint: Thread with ID ") + CurrentThreadIdText() +
                      " ended by an exception.\n");
    }
    pkThread->m_bRunning.store(false);
    pkThread->m_bThreadEnded.store(true);
    return nullptr;
}

void CGUIThread::Run()
{
    Setup();
    Execute(m_pArg);
    Cleanup();
    m_bShutdownFinishedFlag.store(true);
}
