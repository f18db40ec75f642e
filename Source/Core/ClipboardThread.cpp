// CClipboardThread: the selection owner's event loop and its serving state machine (TARGETS, STRING, INCR).
#include "ClipboardThread.h"

#include "ClipboardX11.h"

#include <X11/Xatom.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
// The serving state between events: an incremental transfer goes on across events.
struct Serving_t
{
    // NONE accepts new requests; INCR means a chunked transfer to kRequestor is under way.
    enum State_t
    {
        NONE,
        INCR
    } eState = NONE;
    // Offset of the next chunk in the text; it may run past the end after the last partial chunk.
    size_t uPosition = 0;
    Window kRequestor = 0;
    Atom kProperty = 0;
};

void ServeEvent(Display* pkDisplay, const XEvent& rkEvent, const CClipboardX11::Atoms_t& rkAtoms,
                const unsigned char* pubText, size_t uLength, size_t uChunk, Serving_t& rk)
{
    // New requests are taken only while idle; an incremental transfer has to finish or be ended
    // first.
    if (rk.eState == Serving_t::NONE && rkEvent.type == SelectionRequest)
    {
        const XSelectionRequestEvent& rkRequest = rkEvent.xselectionrequest;
        rk.kRequestor = rkRequest.requestor;
        // Old clients name no property: the target is the property then.
        rk.kProperty = rkRequest.property != None ? rkRequest.property : rkRequest.target;
        rk.uPosition = 0;
        // A TARGETS request is answered with two 32-bit atoms, TARGETS and STRING; every other
        // target gets the text.
        if (rkRequest.target == rkAtoms.kTargets)
        {
            const Atom akTargets[2] = {rkAtoms.kTargets, XA_STRING};
            XChangeProperty(pkDisplay, rk.kRequestor, rk.kProperty, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(akTargets), 2);
        }
        else if (uLength > uChunk)
        {
            // Text longer than one chunk is announced with an empty INCR property. The requestor
            // then deletes the property each time it wants the next chunk.
            XChangeProperty(pkDisplay, rk.kRequestor, rk.kProperty, rkAtoms.kIncr, 32, PropModeReplace, nullptr, 0);
            // Structure events too: a requestor that goes away mid-transfer ends it.
            XSelectInput(pkDisplay, rk.kRequestor, PropertyChangeMask | StructureNotifyMask);
            rk.eState = Serving_t::INCR;
        }
        else
        {
            // Text that fits in one chunk is sent whole as 8-bit STRING data.
            XChangeProperty(pkDisplay, rk.kRequestor, rk.kProperty, XA_STRING, 8, PropModeReplace, pubText,
                            int(uLength));
        }
        // Every request path ends by notifying the requestor with the property that now holds the
        // answer.
        XEvent kNotify = XEvent();
        kNotify.xselection.type = SelectionNotify;
        kNotify.xselection.display = pkDisplay;
        kNotify.xselection.requestor = rkRequest.requestor;
        kNotify.xselection.selection = rkRequest.selection;
        kNotify.xselection.target = rkRequest.target;
        kNotify.xselection.property = rk.kProperty;
        kNotify.xselection.time = rkRequest.time;
        XSendEvent(pkDisplay, rkRequest.requestor, False, 0, &kNotify);
        XFlush(pkDisplay);
        return;
    }
    if (rk.eState == Serving_t::INCR && rkEvent.type == DestroyNotify && rkEvent.xdestroywindow.window == rk.kRequestor)
    {
        rk.eState = Serving_t::NONE;
        return;
    }
    if (rk.eState == Serving_t::INCR && rkEvent.type == PropertyNotify &&
        rkEvent.xproperty.state == PropertyDelete && rkEvent.xproperty.window == rk.kRequestor &&
        rkEvent.xproperty.atom == rk.kProperty)
    {
        // Example: with a length of 250 and a chunk size of 100, the deletions bring pieces of
        // 100, 100 and 50. The next deletion finds 0 bytes left (position 300), and that empty
        // write ends the transfer.
        const size_t uLeft = rk.uPosition < uLength ? uLength - rk.uPosition : 0;
        const size_t uPiece = uLeft < uChunk ? uLeft : uChunk;
        XChangeProperty(pkDisplay, rk.kRequestor, rk.kProperty, XA_STRING, 8, PropModeReplace,
                        uPiece > 0 ? pubText + rk.uPosition : nullptr, int(uPiece));
        XFlush(pkDisplay);
        rk.uPosition += uChunk;
        if (uPiece == 0)
        {
            // Stops receiving the requestor's events once the zero-length end marker is written.
            XSelectInput(pkDisplay, rk.kRequestor, NoEventMask);
            rk.eState = Serving_t::NONE;
        }
    }
}
}  // namespace

CClipboardThread::CClipboardThread() : CGUIThread(1000), m_bOwner(false), m_aiWakePipe{-1, -1}
{
    // If either semaphore cannot be created, the pipe stays at -1 and Wake does nothing.
    if (!m_kTextLock.Create("ClipboardTextSemaphore") ||
        !m_kStarted.Create("ClipboardStartSemaphore"))
        return;
    // The non-blocking pipe keeps Wake from ever blocking and lets the drain loop in Execute stop
    // once the pipe is empty.
    if (pipe2(m_aiWakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        m_aiWakePipe[0] = -1;
        m_aiWakePipe[1] = -1;
    }
}

CClipboardThread::~CClipboardThread()
{
    // The owner stops and joins the thread before deleting it; this covers any other way out.
    InitShutdown();
    Wake();
    WaitForShutdown();
    for (int iFile : m_aiWakePipe)
        if (iFile >= 0)
            close(iFile);
}

void CClipboardThread::SetClipboardString(const uB_String& kText)
{
    uB_SemaphoreLock kLock(m_kTextLock);
    m_kStrClipboard = kText;
}

void CClipboardThread::Wake()
{
    if (m_aiWakePipe[1] < 0)
        return;
    const char c = 1;
    // A full pipe already wakes the thread: a failed write loses nothing.
    while (write(m_aiWakePipe[1], &c, 1) < 0 && errno == EINTR)
    {
    }
}

void CClipboardThread::ArmStartSignal()
{
    // Drains any earlier start signal with zero waits, so the next WaitUntilOwner waits for a new
    // SignalStarted.
    while (m_kStarted.Enter(0))
    {
    }
    m_bOwner.store(false);
}

void CClipboardThread::SignalStarted(bool bOwner)
{
    // The flag is stored before the release, so a waiter that wakes reads the value for this
    // start.
    m_bOwner.store(bOwner);
    m_kStarted.Leave();
}

// Returns false on timeout as well as when the thread could not take the selection.
bool CClipboardThread::WaitUntilOwner(uB_UInt uiMs) { return m_kStarted.Enter(uiMs) && m_bOwner.load(); }

void CClipboardThread::Execute(void*)
{
    Display* pkDisplay = CClipboardX11::OpenDisplay();
    if (pkDisplay == nullptr)
    {
        // Signals even on failure, so the waiter does not sit out its full timeout.
        SignalStarted(false);
        return;
    }
    const CClipboardX11::Atoms_t kAtoms = CClipboardX11::InternAtoms(pkDisplay);
    const CClipboardX11::Atoms_t& rkAtoms = kAtoms;
    const size_t uChunk = CClipboardX11::GetChunkSize(pkDisplay);
    const Window kWindow = XCreateSimpleWindow(pkDisplay, DefaultRootWindow(pkDisplay), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(pkDisplay, kWindow, PropertyChangeMask);
    // Claims CLIPBOARD for a 1x1 window and then reads the owner back, because the claim itself
    // reports no success.
    XSetSelectionOwner(pkDisplay, rkAtoms.kClipboard, kWindow, CurrentTime);
    const bool bOwner = XGetSelectionOwner(pkDisplay, rkAtoms.kClipboard) == kWindow;
    SignalStarted(bOwner);

    Serving_t kServing;
    // Without ownership bLost is set from the start, so the loop ends at once.
    bool bLost = !bOwner;
    uB_UTF8* pcText = nullptr;
    // After a SelectionClear the loop still runs until any ongoing incremental transfer has
    // finished.
    while (IsRunning() && !(bLost && kServing.eState == Serving_t::NONE))
    {
        // Xlib may already hold events it has read from the connection, which poll would not
        // report, so pending events are processed before waiting.
        while (XPending(pkDisplay) > 0 && IsRunning())
        {
            XEvent kEvent;
            XNextEvent(pkDisplay, &kEvent);
            {
                // A fresh copy per event: the text may be replaced between two requests.
                uB_SemaphoreLock kLock(m_kTextLock);
                delete[] pcText;
                pcText = m_kStrClipboard.ToUTF8_Alloc();
            }
            size_t uLength = 0;
            // The length runs up to the first zero byte of the UTF-8 copy.
            while (pcText[uLength] != 0)
                ++uLength;
            ServeEvent(pkDisplay, kEvent, rkAtoms, pcText, uLength, uChunk, kServing);
            // Losing the selection only sets the flag; the loop condition decides when to stop.
            if (kEvent.type == SelectionClear && kEvent.xselectionclear.selection == rkAtoms.kClipboard)
                bLost = true;
        }
        if (!IsRunning() || (bLost && kServing.eState == Serving_t::NONE))
            break;
        // A wake pipe of -1 is ignored by poll, so the thread then wakes only for X events.
        pollfd akWait[2] = {{ConnectionNumber(pkDisplay), POLLIN, 0}, {m_aiWakePipe[0], POLLIN, 0}};
        if (poll(akWait, 2, -1) < 0 && errno != EINTR)
            break;
        if (akWait[1].revents != 0)
        {
            char acDrain[64];
            // Empties the pipe so that the next poll blocks again; the non-blocking read ends the
            // loop when no bytes are left.
            while (read(m_aiWakePipe[0], acDrain, sizeof(acDrain)) > 0)
            {
            }
        }
    }
    delete[] pcText;
    XDestroyWindow(pkDisplay, kWindow);
    CClipboardX11::CloseDisplay(pkDisplay);
}
