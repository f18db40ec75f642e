// CGUI: the root object of the GUI, the composite without parent whose rectangle is the screen.
#ifndef GUI_H
#define GUI_H

#include "GUIBitmapPlane.h"
#include "GUICompositeObject.h"
#include "GUIImageResources.h"
#include "uB_TListDoubleLinked.h"

#include <atomic>

class CGUIFakeMouseCursor;

// One root per program; an application derives its own. Run repeats RunOnce, one pass of the
// main loop: wait for at most one event, handle it, run commands, timer callbacks, data-pool
// notifications and connections, redraw, prefetch, and compute how long the next pass may wait.
// Everything but the quit entries runs on the main thread.
class CGUI : public CGUICompositeObject
{
public:
    static constexpr uB_Int TARVELO_VERSION_MAJOR = 2;
    static constexpr uB_Int TARVELO_VERSION_MINOR = 6;

    // Without a root this logs an error and throws CGUIException: a null reference would only
    // fail later and far away.
    static CGUI& GetInstance();
    static uB_Bool IsCreated() { return ms_pkInstance != nullptr; }
    static uB_Bool IsRunning() { return ms_bRunning.load(); }

    // Major << 24 | minor << 16 | revision.
    static uB_UInt GetVersion();
    // "major.minor.revision", built on the first call; the same object on every call.
    static const uB_String& GetVersionString();
    // Architecture, operating system and compiler, separated by ", ".
    static uB_String GetPlatformString();
    // Version, platform and build configuration as INFO lines.
    static void PrintLibraryInformation();

    // Deletes the children and the cursor, then shuts the services down; lets no exception out.
    ~CGUI() override;

    // Passes until the running flag is cleared; returns the flag (false once the loop ended).
    uB_Bool Run();
    // One pass; returns the running flag as it stands at the end of the pass. An exception from
    // the cursor, the command handler itself, the prefetch, the idle computation or the profiler
    // leaves the pass (its event deleted, the running flag still set).
    uB_Bool RunOnce();
    // How long the loop may wait for input: 0 while notifications are pending, else the
    // soonest of timer, command handler and event handler (each at most 1000 ms).
    uB_UInt GetIdleTime() const;

    // The only call that is safe in a signal handler: it stores a request that the next pass
    // serves on the main thread with RequestQuit.
    static void RequestQuitFromSignal();

    // Draws the software cursor after the tree; whether it drew.
    uB_Bool DoPostDraw() override;
    // A second call keeps the existing cursor.
    void EnableMouseCursor();
    // The area where the cursor was is not invalidated.
    void DisableMouseCursor();
    // Forgotten while the cursor is disabled.
    void SetCursorImage(const ImageResource_t& eImage);
    // The software cursor, or null while it is disabled.
    CGUIFakeMouseCursor* GetMouseCursor() const { return m_pkMouseCursor; }

    // The composite's FocusAny; when nothing took the focus, the focus is dropped.
    uB_Bool FocusAny() override;

    // Configured neighbours first, then the nearest focussable object in the direction's sector.
    void FourWayFocusNext(CGUIObject::FourWayFocus_t eFocusDirection);

    // Clears the running flag: the loop ends after the pass that is running.
    void Quit();
    // An application's root may react to a request to quit; this one quits.
    virtual void RequestQuit();

    // Hooks for the application's root; nothing here. Every object but the root calls the first
    // from its destructor.
    virtual void NotifyOfDestruction(const CGUIObject* pDestroyedObject);
    virtual void DoCallAPI(const uB_String& kAPI, const uB_String& kParam);

    // Loads a dialog file with a reader of the factory manager's default streaming mode. The
    // result is not yet added to any parent; null (after an error line) when it cannot be loaded.
    // No snapshot is offered: bUseSnapshot is always false afterwards.
    virtual CGUIObject* LoadDialog(const uB_String& kDialogName, uB_Bool& bUseSnapshot,
                                   GUIBitmapPlaneID_t& eBitmapPlaneID);

    // True while a main loop runs; other threads read it (the data pool wakes the loop with it).
    static std::atomic<bool> ms_bRunning;

protected:
    // A second root logs an error and throws CGUIException.
    CGUI(const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight,
         const ObjectHandle_t& eID);
    CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID);

private:
    friend class CGUIObject;

    CGUI(const CGUI&);
    CGUI& operator=(const CGUI&);

    void Init();
    ObjectHandle_t GetNeighborID(const CGUIObject* pkObject, FourWayFocus_t eDirection) const;

    // The four-way search, written here and by the objects' leaf steps.
    uB_UInt m_uiDistance;  // squared distance of the candidate; 0xFFFFFFFF: none yet
    CGUIObject* m_kObjectToFocus;  // not owned
    uB_UInt m_uiMinDistance;
    uB_TListDoubleLinked<CGUIObject*> m_pSameDistanceObjects;  // candidates that refused the focus
    CGUIFakeMouseCursor* m_pkMouseCursor;  // owned; null while disabled

    static CGUI* ms_pkInstance;
    // Belongs to the loop, not to a root: how long the next pass may wait for input.
    static uB_UInt ms_uiIdleTime;
    static std::atomic<bool> ms_bQuitRequested;
};

#endif
