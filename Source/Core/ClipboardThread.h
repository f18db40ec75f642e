// CClipboardThread: the thread that owns the CLIPBOARD selection and serves its text to other X clients.
#ifndef CLIPBOARDTHREAD_H
#define CLIPBOARDTHREAD_H

#include "GUIThread.h"
#include "uB_Semaphore.h"
#include "uB_String.h"

#include <atomic>

// Runs on its own display connection. It ends when another client takes the selection (once no
// incremental transfer runs), or when its owner stops it: InitShutdown and then Wake, which
// interrupts its wait for X events even in the middle of a transfer that a requestor never reads.
class CClipboardThread : public CGUIThread
{
public:
    CClipboardThread();
    ~CClipboardThread() override;

    void SetClipboardString(const uB_String& kText);
    // Before Start: the next WaitUntilOwner waits for this run.
    void ArmStartSignal();
    // False when the wake-up pipe could not be made: the thread is then never started.
    bool IsUsable() const { return m_aiWakePipe[0] >= 0; }
    void Wake();
    // Waits until the thread took the selection or gave up, at most uiMs; true when it owns it.
    bool WaitUntilOwner(uB_UInt uiMs);

protected:
    void Execute(void* pArg) override;

private:
    CClipboardThread(const CClipboardThread&);
    CClipboardThread& operator=(const CClipboardThread&);

    void SignalStarted(bool bOwner);

    uB_String m_kStrClipboard;
    uB_Semaphore m_kTextLock;
    // Count 0 while a start is awaited; the thread leaves it once it owns the selection or failed.
    uB_Semaphore m_kStarted;
    std::atomic<bool> m_bOwner;
    int m_aiWakePipe[2];
};

#endif
