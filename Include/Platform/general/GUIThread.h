// CGUIThread: the framework's one thread type; a subclass puts its work into Execute.
#ifndef GUITHREAD_H
#define GUITHREAD_H

#include "uB_String.h"
#include "uB_Types.h"

#include <atomic>

// Scheduling levels, mapped onto the range of the thread's scheduling policy.
enum ThreadPriority_t
{
    GUITHREAD_PRIORITY_IDLE = 0,
    GUITHREAD_PRIORITY_ABOVE_IDLE = 1,
    GUITHREAD_PRIORITY_BELOW_LOW = 2,
    GUITHREAD_PRIORITY_LOW = 3,
    GUITHREAD_PRIORITY_ABOVE_LOW = 4,
    GUITHREAD_PRIORITY_BELOW_NORM = 5,
    GUITHREAD_PRIORITY_NORM = 6,
    GUITHREAD_PRIORITY_ABOVE_NORM = 7,
    GUITHREAD_PRIORITY_BELOW_HIGH = 8,
    GUITHREAD_PRIORITY_HIGH = 9,
    GUITHREAD_PRIORITY_ABOVE_HIGH = 10,
    GUITHREAD_PRIORITY_BELOW_CRITICAL = 11,
    GUITHREAD_PRIORITY_CRITICAL = 12,
    GUITHREAD_PRIORITY_ABOVE_CRITICAL = 13,
    GUITHREAD_PRIORITY_BELOW_REALTIME = 14,
    GUITHREAD_PRIORITY_REALTIME = 15,
    GUITHREAD_PRIORITY_NOT_SET = 16
};

// Lifetime rule: the object must outlive its thread. An owner ends the thread cooperatively
// (InitShutdown, wake it if it waits, WaitForShutdown) before it deletes the object, best in the
// subclass's destructor, while the subclass's members still exist. Threads are never cancelled:
// Terminate and the destructor only ask the thread to stop and then join it.
class CGUIThread
{
public:
    virtual ~CGUIThread();

    // 0 on success; 1 without any effect when the thread runs; else the failed POSIX call's code.
    uB_Int Start(void* pArg);
    // Asks the thread to stop and waits until it has ended.
    void Terminate();
    // Joins the thread (waits without limit).
    void WaitForShutdown();
    void SetPriority(const ThreadPriority_t& eThreadPriority);
    // GUITHREAD_PRIORITY_NOT_SET when the scheduling parameters cannot be read.
    ThreadPriority_t GetPriority();

    void* GetArg() const { return m_pArg; }
    void SetArg(void* pArg) { m_pArg = pArg; }
    // Execute loops while this holds.
    uB_Bool IsRunning() const { return m_bRunning.load(); }
    uB_Bool IsShutdownCompleted() const { return m_bShutdownFinishedFlag.load(); }
    void* GetThreadId() const { return m_pThreadId; }
    // Cooperative stop: Execute's loop ends at its next check of IsRunning.
    void InitShutdown() { m_bRunning.store(false); }

protected:
    // A size of 0 is accepted with a warning.
    explicit CGUIThread(const uB_UInt& uiStackSize);

    virtual void Setup() {}
    virtual void Execute(void* pArg) = 0;
    virtual void Cleanup() {}

    uB_UInt m_uiStackSize;
    void* m_pThreadId;
    void* m_pArg;
    // Written by the starting thread, the thread itself and whoever stops it.
    std::atomic<uB_Bool> m_bRunning;
    void* m_pHandle;
    std::atomic<uB_Bool> m_bShutdownFinishedFlag;

private:
    CGUIThread(const CGUIThread&);
    CGUIThread& operator=(const CGUIThread&);

    static void* EntryPoint(void* pThis);
    void Run();
    void Init() {}
    void DeInit() {}
    // Waits for the thread if it was started and not yet joined; false when there was none to join.
    uB_Bool Join();
    uB_Bool IsOwnThread() const;
    uB_String ThreadIdText() const;
    // The calling thread's ID as text; the started thread cannot read m_pThreadId safely yet.
    static uB_String CurrentThreadIdText();

    // A started thread that has not been joined yet: its resources are reclaimed only by a join.
    uB_Bool m_bJoinable;
    // Set by the thread when its entry point is about to return.
    std::atomic<uB_Bool> m_bThreadEnded;
};

#endif
