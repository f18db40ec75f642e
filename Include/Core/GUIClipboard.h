// CGUIClipboard: the text clipboard, shared with other X11 programs through the CLIPBOARD selection.
#ifndef GUICLIPBOARD_H
#define GUICLIPBOARD_H

#include "uB_String.h"
#include "uB_Types.h"

struct _XDisplay;
class CClipboardThread;

// Without an X display (decided once, when it is made) the clipboard keeps a local copy. With
// one, PutString starts an owner thread that serves the text to other clients; one owner thread
// runs at a time, and a new PutString or the destructor stops and joins it first. Main thread
// only.
class CGUIClipboard
{
public:
    // The service pattern: registers a new clipboard unless one is registered.
    static void CreateInstance();
    static void DeleteInstance();

    void PutString(const uB_String& kText);
    // Waits at most cuiReadTimeoutMs for each answer of the owner and cuiReadTotalMs in all, and
    // takes at most cuiMaxReadBytes; past any, or when the owner gives nothing usable, the result
    // is empty.
    uB_String GetString() const;
    void ClearClipboard();

    virtual ~CGUIClipboard();

    static const uB_UInt cuiReadTimeoutMs = 2000;
    static const uB_UInt cuiReadTotalMs = 30000;
    static const uB_UInt cuiMaxReadBytes = 16u * 1024 * 1024;
    // How long PutString waits at most for the new owner to hold the selection.
    static const uB_UInt cuiOwnerStartTimeoutMs = 2000;

protected:
    CGUIClipboard();

private:
    CGUIClipboard(const CGUIClipboard&);
    CGUIClipboard& operator=(const CGUIClipboard&);

    // Asks the running owner thread to end, wakes it and joins it.
    void StopOwner();

    uB_String m_kClipboardString;
    _XDisplay* m_pkDisplay;
    unsigned long m_kWindow;
    CClipboardThread* m_pkSetX11ClipboardThread;
};

#endif
