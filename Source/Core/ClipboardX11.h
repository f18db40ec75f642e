// CClipboardX11: what the clipboard and its owner thread share on X11: atoms, the chunk size, the error handler and the console message.
#ifndef CLIPBOARDX11_H
#define CLIPBOARDX11_H

#include <X11/Xlib.h>

#include <cstddef>

class CClipboardX11
{
public:
    struct Atoms_t
    {
        Atom kClipboard;
        Atom kTargets;
        Atom kIncr;
        Atom kUTF8String;
        Atom kXClipOut;
    };

    // Opens a connection whose protocol errors (a requestor window gone mid-transfer) are
    // ignored instead of ending the process; null after the console message when none opens.
    static Display* OpenDisplay();
    static void CloseDisplay(Display* pkDisplay);
    // Atoms live as long as the server is not reset: each connection interns them when it opens.
    static Atoms_t InternAtoms(Display* pkDisplay);
    // Bytes per piece of an incremental transfer.
    static size_t GetChunkSize(Display* pkDisplay);

private:
    CClipboardX11();
};

#endif
