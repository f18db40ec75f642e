// CGUIClipboard: the local copy without a display; with one, the owner thread for putting and the reading state machine for getting.
#include <algorithm>
#include "GUIClipboard.h"

#include "ClipboardThread.h"
#include "ClipboardX11.h"
#include "GUIComponentManager.h"
#include "uB_Platform.h"

#include <X11/Xatom.h>
#include <algorithm>

#include <poll.h>
#include <vector>

void CGUIClipboard::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasClipboard())
        rkManager.SetClipboard(new CGUIClipboard());
}

void CGUIClipboard::DeleteInstance() { CGUIComponentManager::GetInstance().DeleteClipboard(); }

CGUIClipboard::CGUIClipboard() : m_pkDisplay(nullptr), m_kWindow(0), m_pkSetX11ClipboardThread(nullptr)
{
    Display* pkDisplay = CClipboardX11::OpenDisplay();
    if (pkDisplay == nullptr)
        return;
    m_pkDisplay = pkDisplay;
    m_kWindow = XCreateSimpleWindow(pkDisplay, DefaultRootWindow(pkDisplay), 0, 0, 1, 1, 0, 0, 0);
    // Incremental transfers arrive as property changes on the hidden window.
    XSelectInput(pkDisplay, m_kWindow, PropertyChangeMask);
    CClipboardThread* pkThread = new CClipboardThread();
    if (!pkThread->IsUsable())
    {
        // Without a way to stop it, no owner thread is started: the clipboard stays local.
        delete pkThread;
        pkThread = nullptr;
    }
    m_pkSetX11ClipboardThread = pkThread;
}

CGUIClipboard::~CGUIClipboard()
{
    StopOwner();
    delete m_pkSetX11ClipboardThread;
    m_pkSetX11ClipboardThread = nullptr;
    if (m_pkDisplay != nullptr)
    {
        XDestroyWindow(m_pkDisplay, m_kWindow);
        CClipboardX11::CloseDisplay(m_pkDisplay);
        m_pkDisplay = nullptr;
    }
}

void CGUIClipboard::StopOwner()
{
    if (m_pkSetX11ClipboardThread == nullptr)
        return;
    m_pkSetX11ClipboardThread->InitShutdown();
    m_pkSetX11ClipboardThread->Wake();
    m_pkSetX11ClipboardThread->WaitForShutdown();
}

void CGUIClipboard::PutString(const uB_String& kText)
{
    if (m_pkSetX11ClipboardThread == nullptr)
    {
        m_kClipboardString = kText;
        return;
    }
    // One owner at a time: the former one is stopped and joined before its text changes.
    StopOwner();
    m_pkSetX11ClipboardThread->SetClipboardString(kText);
    m_pkSetX11ClipboardThread->ArmStartSignal();
    if (m_pkSetX11ClipboardThread->Start(nullptr) == 0)
        m_pkSetX11ClipboardThread->WaitUntilOwner(cuiOwnerStartTimeoutMs);
}

void CGUIClipboard::ClearClipboard() { PutString(uB_String()); }

namespace
{
// Reads a whole property of format 8 into the buffer and deletes it; false when it has another
// format or would take the buffer beyond its limit.
enum Read_t
{
    READ_OK,
    READ_OTHER_FORMAT,
    READ_TOO_LONG
};

Read_t TakeProperty(Display* pkDisplay, Window kWindow, Atom kProperty, std::vector<unsigned char>& rkBuffer,
                    size_t uLimit, Atom* pkType, unsigned long* pulBytes)
{
    Atom kType = None;
    int iFormat = 0;
    unsigned long ulItems = 0, ulAfter = 0;
    unsigned char* pub = nullptr;
    // The size first, so that the whole property is read at once (or refused before).
    XGetWindowProperty(pkDisplay, kWindow, kProperty, 0, 0, False, AnyPropertyType, &kType, &iFormat, &ulItems,
                       &ulAfter, &pub);
    if (pub != nullptr)
        XFree(pub);
    *pkType = kType;
    *pulBytes = ulAfter;
    if (iFormat != 8 || kType == None)
        return READ_OTHER_FORMAT;
    if (ulAfter > uLimit - rkBuffer.size())
        return READ_TOO_LONG;
    pub = nullptr;
    XGetWindowProperty(pkDisplay, kWindow, kProperty, 0, long((ulAfter + 3) / 4), True, AnyPropertyType, &kType,
                       &iFormat, &ulItems, &ulAfter, &pub);
    if (pub != nullptr)
    {
        rkBuffer.insert(rkBuffer.end(), pub, pub + ulItems);
        XFree(pub);
    }
    return READ_OK;
}
}  // namespace

uB_String CGUIClipboard::GetString() const
{
    if (m_pkDisplay == nullptr)
        return m_kClipboardString;
    Display* pkDisplay = m_pkDisplay;
    const Window kWindow = m_kWindow;
    const CClipboardX11::Atoms_t kAtoms = CClipboardX11::InternAtoms(pkDisplay);
    const CClipboardX11::Atoms_t& rkAtoms = kAtoms;

    // Whatever a former, abandoned read left behind is dropped first.
    XSync(pkDisplay, False);
    while (XPending(pkDisplay) > 0)
    {
        XEvent kStale;
        XNextEvent(pkDisplay, &kStale);
    }
    XDeleteProperty(pkDisplay, kWindow, rkAtoms.kXClipOut);

    enum
    {
        NONE,
        SENT,
        INCR
    } eState = NONE;
    std::vector<unsigned char> kBuffer;
    bool bDone = false;
    bool bFirst = true;
    // Monotonic microseconds. Each answer of the owner moves the deadline on, so a long transfer
    // that keeps coming is not cut off on a slow machine; the total stays bounded.
    const unsigned long long ullStart = uB_GetTicks64().Value();
    const unsigned long long ullLast = ullStart + cuiReadTotalMs * 1000ull;
    unsigned long long ullDeadline = ullStart + cuiReadTimeoutMs * 1000ull;
    while (!bDone)
    {
        XEvent kEvent = XEvent();
        bool bEvent = false;
        if (!bFirst)
        {
            // Wait for the next event, but never past the deadline.
            while (XPending(pkDisplay) == 0)
            {
                const unsigned long long ullNow = uB_GetTicks64().Value();
                if (ullNow >= ullDeadline)
                    return uB_String();
                pollfd kWait = {ConnectionNumber(pkDisplay), POLLIN, 0};
                poll(&kWait, 1, int((ullDeadline - ullNow + 999) / 1000));
            }
            XNextEvent(pkDisplay, &kEvent);
            bEvent = true;
            if ((kEvent.type == SelectionNotify || kEvent.type == PropertyNotify) && ullDeadline < ullLast)
                ullDeadline = std::min(ullLast, uB_GetTicks64().Value() + cuiReadTimeoutMs * 1000ull);
        }
        bFirst = false;
        switch (eState)
        {
        case NONE:
            kBuffer.clear();
            XConvertSelection(pkDisplay, rkAtoms.kClipboard, XA_STRING, rkAtoms.kXClipOut, kWindow, CurrentTime);
            XFlush(pkDisplay);
            eState = SENT;
            break;
        case SENT:
            if (!bEvent || kEvent.type != SelectionNotify || kEvent.xselection.requestor != kWindow)
                break;
            if (kEvent.xselection.target == rkAtoms.kUTF8String && kEvent.xselection.property == None)
            {
                // Asked anew from the start.
                eState = NONE;
                bFirst = true;
                break;
            }
            if (kEvent.xselection.property == None)
            {
                bDone = true;
                break;
            }
            {
                Atom kType = None;
                unsigned long ulBytes = 0;
                const Read_t eRead =
                    TakeProperty(pkDisplay, kWindow, rkAtoms.kXClipOut, kBuffer, cuiMaxReadBytes, &kType, &ulBytes);
                if (kType == rkAtoms.kIncr)
                {
                    kBuffer.clear();
                    XDeleteProperty(pkDisplay, kWindow, rkAtoms.kXClipOut);
                    XFlush(pkDisplay);
                    eState = INCR;
                    break;
                }
                if (eRead != READ_OK)
                {
                    XDeleteProperty(pkDisplay, kWindow, rkAtoms.kXClipOut);
                    XFlush(pkDisplay);
                    kBuffer.clear();
                }
                bDone = true;
            }
            break;
        case INCR:
            if (!bEvent || kEvent.type != PropertyNotify || kEvent.xproperty.window != kWindow ||
                kEvent.xproperty.atom != rkAtoms.kXClipOut || kEvent.xproperty.state != PropertyNewValue)
                break;
            {
                Atom kType = None;
                unsigned long ulBytes = 0;
                const size_t uBefore = kBuffer.size();
                const Read_t eRead =
                    TakeProperty(pkDisplay, kWindow, rkAtoms.kXClipOut, kBuffer, cuiMaxReadBytes, &kType, &ulBytes);
                if (eRead == READ_TOO_LONG)
                {
                    // Past the limit the text is given up like an owner that does not answer.
                    XDeleteProperty(pkDisplay, kWindow, rkAtoms.kXClipOut);
                    XFlush(pkDisplay);
                    return uB_String();
                }
                if (eRead == READ_OTHER_FORMAT)
                {
                    XDeleteProperty(pkDisplay, kWindow, rkAtoms.kXClipOut);
                    XFlush(pkDisplay);
                    break;
                }
                XFlush(pkDisplay);
                if (kBuffer.size() == uBefore)
                    bDone = true;
            }
            break;
        }
    }
    if (kBuffer.empty())
        return uB_String();
    kBuffer.push_back(0);
    return uB_String(reinterpret_cast<const uB_Char*>(kBuffer.data()), 0, eUTF8);
}
