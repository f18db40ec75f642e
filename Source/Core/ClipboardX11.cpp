// CClipboardX11: display connections with an error handler of our own, and the atoms interned once.
#include "ClipboardX11.h"

#include "uB_Platform.h"

#include <X11/Xmu/Atoms.h>

#include <cstring>
#include <mutex>

namespace
{
std::mutex s_kMutex;
// Our connections: their errors are ours to ignore; other connections keep the handler they had.
const int ciMaxDisplays = 16;
Display* s_apkDisplays[ciMaxDisplays] = {};
XErrorHandler s_pfnPrevious = nullptr;
bool s_bInstalled = false;

int OnXError(Display* pkDisplay, XErrorEvent* pkEvent)
{
    XErrorHandler pfnPrevious = nullptr;
    {
        std::lock_guard<std::mutex> kLock(s_kMutex);
        for (Display* pk : s_apkDisplays)
            if (pk == pkDisplay)
                return 0;
        pfnPrevious = s_pfnPrevious;
    }
    return pfnPrevious != nullptr ? pfnPrevious(pkDisplay, pkEvent) : 0;
}
}  // namespace

Display* CClipboardX11::OpenDisplay()
{
    Display* pkDisplay = XOpenDisplay(nullptr);
    if (pkDisplay == nullptr)
    {
        uB_PlatformStringOut("Error: Can't connect to X server.\n");
        return nullptr;
    }
    std::lock_guard<std::mutex> kLock(s_kMutex);
    for (Display*& rpk : s_apkDisplays)
        if (rpk == nullptr)
        {
            rpk = pkDisplay;
            break;
        }
    if (!s_bInstalled)
    {
        s_pfnPrevious = XSetErrorHandler(OnXError);
        s_bInstalled = true;
    }
    return pkDisplay;
}

void CClipboardX11::CloseDisplay(Display* pkDisplay)
{
    if (pkDisplay == nullptr)
        return;
    XCloseDisplay(pkDisplay);
    std::lock_guard<std::mutex> kLock(s_kMutex);
    for (Display*& rpk : s_apkDisplays)
        if (rpk == pkDisplay)
            rpk = nullptr;
}

CClipboardX11::Atoms_t CClipboardX11::InternAtoms(Display* pkDisplay)
{
    Atoms_t k;
    // Xmu keeps its atoms per Display address: a connection that reuses the address of a closed
    // one after the server was reset (its last client gone) would get a stale atom. The name
    // tells.
    k.kClipboard = XA_CLIPBOARD(pkDisplay);
    char* pcName = XGetAtomName(pkDisplay, k.kClipboard);
    if (pcName == nullptr || std::strcmp(pcName, "CLIPBOARD") != 0)
        k.kClipboard = XInternAtom(pkDisplay, "CLIPBOARD", False);
    if (pcName != nullptr)
        XFree(pcName);
    k.kTargets = XInternAtom(pkDisplay, "TARGETS", False);
    k.kIncr = XInternAtom(pkDisplay, "INCR", False);
    k.kUTF8String = XInternAtom(pkDisplay, "UTF8_STRING", False);
    k.kXClipOut = XInternAtom(pkDisplay, "XCLIP_OUT", False);
    return k;
}

size_t CClipboardX11::GetChunkSize(Display* pkDisplay)
{
    static size_t s_uChunkSize = 0;
    std::lock_guard<std::mutex> kLock(s_kMutex);
    if (s_uChunkSize == 0)
    {
        const long lExtended = XExtendedMaxRequestSize(pkDisplay);
        const long l = lExtended != 0 ? lExtended / 4 : XMaxRequestSize(pkDisplay) / 4;
        s_uChunkSize = l > 0 ? size_t(l) : 1;
    }
    return s_uChunkSize;
}
