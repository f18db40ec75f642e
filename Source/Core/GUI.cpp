// CGUI: the one root object, the main loop, shut-down, the software cursor, FocusAny, four-way
// focus navigation, dialog loading and the library information.
#include "GUI.h"

#include "GUICommandHandler.h"
#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIConnectionHandler.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIFakeMouseCursor.h"
#include "GUIFileSysWrap.h"
#include "GUIInputMedia.h"
#include "GUIProfiler.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <memory>

// Keeps the single root object and drives the framework. Each RunOnce pass waits for one input
// event, then runs event handling, the cursor, commands, timers, data pool notifications,
// connections, redraw and prefetching, and sets how long the next pass may wait. The running and
// quit-request flags are static atomics, so Quit and RequestQuitFromSignal can be called while Run
// loops. Construction registers the instance and starts the data pool; destruction clears commands
// and children first, then shuts each service down in turn. Four-way focus navigation follows
// configured neighbour chains before a geometric search whose best candidate is kept in the
// distance fields.
CGUI* CGUI::ms_pkInstance = nullptr;
std::atomic<bool> CGUI::ms_bRunning(false);
std::atomic<bool> CGUI::ms_bQuitRequested(false);
// The wait handed to GetEvent at the start of the next pass: 0 while a pass runs, then what is
// left of the idle time after the pass's duration.
uB_UInt CGUI::ms_uiIdleTime = 0;
// Other threads and a signal handler read or write these flags: they must never take a lock.
static_assert(std::atomic<bool>::is_always_lock_free, "the running flag must be lock-free");

namespace
{
// Placed unshifted in GetVersion's low bits, so it must stay below 65536 not to overlap the minor
// number.
const uB_UInt TARVELO_VERSION_REV = 7182;

#if defined(__x86_64__)
const char* const cpcArchitecture = "X64";
#else
const char* const cpcArchitecture = "unknown";
#endif
#if defined(__linux__)
const char* const cpcOperatingSystem = "Linux";
#else
const char* const cpcOperatingSystem = "No OS";
#endif
#if defined(__GNUC__) && !defined(__clang__)
const char* const cpcCompiler = "GCC";
#else
const char* const cpcCompiler = "unknown";
#endif

// A format outside the three cases gives the unknown line.
const char* StringFormatLine(eStringFormat_t eFormat)
{
    switch (eFormat)
    {
    case eUTF8:
        return "uB String format UTF8   (UB_STRING_FORMAT_UTF8)\n";
    case eUTF16:
        return "uB String format UTF16  (UB_STRING_FORMAT_UTF16)\n";
    case eASCII:
        return "uB String format ASCII  (UB_STRING_FORMAT_ASCII)\n";
    }
    return "uB String format unknown \n";
}
}  // namespace

CGUI& CGUI::GetInstance()
{
    // Logs and throws rather than returning null, both before construction and after destruction.
    if (ms_pkInstance == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUI::GetInstance: No root object exists.\n"));
        throw CGUIException();
    }
    return *ms_pkInstance;
}

CGUI::CGUI(const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight,
           const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID),
      m_uiDistance(0xFFFFFFFFu),
      m_kObjectToFocus(nullptr),
      m_uiMinDistance(0),
      m_pkMouseCursor(nullptr)
{
    Init();
}

CGUI::CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID),
      m_uiDistance(0xFFFFFFFFu),
      m_kObjectToFocus(nullptr),
      m_uiMinDistance(0),
      m_pkMouseCursor(nullptr)
{
    Init();
}

void CGUI::Init()
{
    // The check comes before any static state is reset, so a refused second root leaves the first
    // one's state untouched.
    if (ms_pkInstance != nullptr)
    {
        GUI_LOG_ERROR(uB_String("Trying to create a second instance of CGUI!\n"));
        throw CGUIException();
    }
    m_pkMouseCursor = nullptr;
    ms_pkFocusTerminatingObj = nullptr;
    ms_pkFirstRequestedObj = nullptr;
    ms_bRunning.store(false);
    CGUIText::SetHyphenString(uB_String("-"));
    CGUIText::SetEllipsisString(uB_String("..."));
    CGUIDataPool::Init();
    // Registered last, so GetInstance keeps throwing until the data pool has been started.
    ms_pkInstance = this;
}

namespace
{
// A destructor lets nothing out: a failing step is logged and the next one still runs.
template <class Step>
void ShutDownStep(const char* pcStep, Step kStep)
{
    try
    {
        kStep();
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUI::~CGUI: Caught an exception during ") + pcStep + ".\n");
    }
}
}  // namespace

CGUI::~CGUI()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The queued commands go before the tree: they may refer to its objects.
    ShutDownStep("command handler shut-down", [&rkManager] { rkManager.GetCommandHandler().DeInit(); });
    // Children are deleted while the services shut down below are still running.
    ShutDownStep("deleting the children", [this] { RemoveAllChildren(); });
    DisableMouseCursor();
    // Cleared only when this object is the registered root.
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
    ShutDownStep("graphics wrapper shut-down", [&rkManager] { rkManager.GetGfxWrap().DeInit(); });
    ShutDownStep("resource manager shut-down", [&rkManager] { rkManager.GetResourceManager().DeInit(); });
    ShutDownStep("resource file handler shut-down", [&rkManager] { rkManager.GetResourceFileHandler().DeInit(); });
    ShutDownStep("file system shut-down", [] { CGUIFileSysWrap::GetInstance().DeInit(); });
    ShutDownStep("connection handler shut-down", [] { CGUIConnectionHandler::DeleteInstance(); });
    ShutDownStep("data pool shut-down", [] { CGUIDataPool::DeInit(); });
    // Runs last, after every step that reached a service through rkManager.
    ShutDownStep("service shut-down", [&rkManager] { rkManager.DeleteInstances(); });
}

uB_Bool CGUI::FocusAny()
{
    const uB_Bool bResult = CGUICompositeObject::FocusAny();
    // When no object takes the focus, the event handler is told the focus is lost.
    if (!bResult)
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    return bResult;
}

uB_Bool CGUI::Run()
{
    ms_bRunning.store(true);
    // Loops until a pass ends with the flag false, so Run returns false after Quit.
    while (ms_bRunning.load())
        RunOnce();
    return ms_bRunning.load();
}

uB_Bool CGUI::RunOnce()
{
    // A Quit called before the pass is overridden here; only a quit during the pass, or one served
    // just below, stops Run.
    ms_bRunning.store(true);
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.GetProfiler().BeginLoop();
    // The pass owns its event, also when it ends by an exception.
    std::unique_ptr<CGUIEvent> pkEvent(rkManager.GetInputMedia().GetEvent(ms_uiIdleTime));
    // A quit asked for by a signal handler is served here, on the main thread.
    if (ms_bQuitRequested.exchange(false))
        RequestQuit();

    // Processing is timed from after the wait for input, and uiStart marks the same point for the
    // idle computation.
    rkManager.GetProfiler().BeginProcess();
    // Stays 0 if the pass leaves by an exception, so the next pass does not wait.
    ms_uiIdleTime = 0;
    const uB_UInt uiStart = rkManager.GetTimer().GetTime();

    try
    {
        rkManager.GetEventHandler().HandleEvent(pkEvent.get());
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUI::RunOnce: Caught an exception during event handling.\n"));
    }
    if (m_pkMouseCursor != nullptr)
        m_pkMouseCursor->Update();
    // Unlike the steps around it, command processing has no try block: its exception leaves
    // RunOnce, and pkEvent still frees the event.
    rkManager.GetCommandHandler().Process();
    try
    {
        rkManager.GetTimer().Process();
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUI::RunOnce: Caught an exception during timer processing.\n"));
    }
    try
    {
        CGUIDataPool::ProcessNotifications();
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUI::RunOnce: Caught an exception during DataPool processing.\n"));
    }
    try
    {
        rkManager.GetConnectionHandler().ProcessConnections();
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUI::RunOnce: Caught an exception during Connection processing.\n"));
    }
    try
    {
        rkManager.GetGfxWrap().RedrawGUI();
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUI::RunOnce: An error occurred while redrawing the GUI.\n"));
    }
    rkManager.GetResourceManager().PrefetchNow();

    const uB_UInt uiIdle = GetIdleTime();
    // Unsigned: a clock that wrapped during the pass still gives the pass's duration.
    const uB_UInt uiDuration = rkManager.GetTimer().GetTime() - uiStart;
    // The next wait is the idle time minus this pass's duration, floored at 0; idle 40 with a pass
    // of 15 gives 25, with a pass of 50 gives 0.
    ms_uiIdleTime = (uiIdle >= uiDuration) ? uiIdle - uiDuration : 0;
    rkManager.GetProfiler().EndLoop();
    return ms_bRunning.load();
}

uB_UInt CGUI::GetIdleTime() const
{
    // Pending notifications mean no waiting; otherwise the smallest of the timer, command and
    // event idle times is taken.
    if (CGUIDataPool::GetNumberOfPendingNotifications() > 0)
        return 0;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    uB_UInt uiIdle = rkManager.GetTimer().GetIdleTime();
    const uB_UInt uiCommands = rkManager.GetCommandHandler().GetIdleTime();
    if (uiCommands < uiIdle)
        uiIdle = uiCommands;
    const uB_UInt uiEvents = rkManager.GetEventHandler().GetIdleTime();
    if (uiEvents < uiIdle)
        uiIdle = uiEvents;
    return uiIdle;
}

void CGUI::RequestQuitFromSignal()
{
    // Only sets the flag; the next RunOnce serves it once GetEvent returns, so the quit waits out
    // the current wait.
    ms_bQuitRequested.store(true);
}

uB_Bool CGUI::DoPostDraw()
{
    if (m_pkMouseCursor != nullptr)
        return m_pkMouseCursor->DoDraw();
    return false;
}

void CGUI::EnableMouseCursor()
{
    // A second call keeps the existing cursor.
    if (m_pkMouseCursor != nullptr)
        return;
    m_pkMouseCursor = new CGUIFakeMouseCursor();
    m_pkMouseCursor->Update();
}

void CGUI::DisableMouseCursor()
{
    // Deleting null does nothing, so disabling twice is harmless.
    delete m_pkMouseCursor;
    m_pkMouseCursor = nullptr;
}

void CGUI::SetCursorImage(const ImageResource_t& eImage)
{
    if (m_pkMouseCursor != nullptr)
        m_pkMouseCursor->SetCursorImage(eImage);
}

void CGUI::Quit()
{
    ms_bRunning.store(false);
}

void CGUI::RequestQuit()
{
    Quit();
}

uB_UInt CGUI::GetVersion()
{
    // Packs major into the top byte, minor into the next and the revision below; major 2, minor 5
    // give top bytes 0x02 and 0x05.
    return (static_cast<uB_UInt>(TARVELO_VERSION_MAJOR) << 24) | (static_cast<uB_UInt>(TARVELO_VERSION_MINOR) << 16) |
           TARVELO_VERSION_REV;
}

const uB_String& CGUI::GetVersionString()
{
    // Built once, on the first call.
    static const uB_String kVersion = uB_String(TARVELO_VERSION_MAJOR) + "." + uB_String(TARVELO_VERSION_MINOR) +
                                      "." + uB_String(static_cast<uB_Int>(TARVELO_VERSION_REV));
    return kVersion;
}

uB_String CGUI::GetPlatformString()
{
    return uB_String(cpcArchitecture) + ", " + cpcOperatingSystem + ", " + cpcCompiler;
}

void CGUI::PrintLibraryInformation()
{
    GUI_LOG_INFO(uB_String("Running Tarvelo rev.") + GetVersionString() + "\n");
    GUI_LOG_INFO(uB_String("Platform: ") + GetPlatformString() + "\n");
    GUI_LOG_INFO(uB_String("This library was built with the following configuration:\n"));
    GUI_LOG_INFO(uB_String("ReadFromStream enabled   (TARVELO_STREAM_GUI)\n"));
    GUI_LOG_INFO(uB_String("WriteToStream enabled    (TARVELO_WRITE_GUI)\n"));
    GUI_LOG_INFO(uB_String("RTTI enabled             (TARVELO_USE_RTTI)\n"));
    GUI_LOG_INFO(uB_String("Animations enabled       (TARVELO_ANIMATION_ACTIVE)\n"));
    GUI_LOG_INFO(uB_String("MJPEG enabled            (TARVELO_MJPEG_ACTIVE)\n"));
    GUI_LOG_INFO(uB_String(StringFormatLine(uB_String().GetFormat())));
    GUI_LOG_INFO(uB_String("\n"));
}

CGUIObject* CGUI::LoadDialog(const uB_String& kDialogName, uB_Bool& bUseSnapshot, GUIBitmapPlaneID_t&)
{
    // Always false here, and the plane parameter is not used.
    bUseSnapshot = false;
    // The reader is active while it lives; its destruction takes it off the reader stack again.
    std::unique_ptr<CGUIStreamReader> pkReader;
    CGUIObject* pkDialog = nullptr;
    try
    {
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        // The reader chosen by the default streaming mode stays active for LoadDialogFromFile and
        // is destroyed on return, also after an exception.
        if (rkFactories.GetDefaultStreamingMode() == FILE_TYPE_XML)
            pkReader.reset(new CGUIStreamReaderXML());
        else
            pkReader.reset(new CGUIStreamReaderBinary());
        pkDialog = rkFactories.LoadDialogFromFile(kDialogName);
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("could not load dialog '") + kDialogName + "'.\n");
        // Any exception gives null after the log line.
        pkDialog = nullptr;
    }
    return pkDialog;
}

void CGUI::NotifyOfDestruction(const CGUIObject*) {}

void CGUI::DoCallAPI(const uB_String&, const uB_String&) {}

ObjectHandle_t CGUI::GetNeighborID(const CGUIObject* pkObject, FourWayFocus_t eDirection) const
{
    switch (eDirection)
    {
    case FOCUS_LEFT:
        return pkObject->m_eNeighborLeftID;
    case FOCUS_RIGHT:
        return pkObject->m_eNeighborRightID;
    case FOCUS_UP:
        return pkObject->m_eNeighborTopID;
    case FOCUS_DOWN:
        return pkObject->m_eNeighborBottomID;
    }
    // A direction outside the four cases gives NO_HANDLE.
    return NO_HANDLE;
}

void CGUI::FourWayFocusNext(CGUIObject::FourWayFocus_t eFocusDirection)
{
    // Resets the search: no candidate at the "none found" distance, minimum distance 0 and no
    // refused objects.
    m_uiDistance = 0xFFFFFFFFu;
    m_kObjectToFocus = nullptr;
    m_uiMinDistance = 0;
    m_pSameDistanceObjects.RemoveAll();

    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // Without a focussed object there is nothing to move from.
    if (pkFocussed == nullptr)
        return;

    // Configured neighbours win; invisible ones count. A chain that leads back ends the search.
    CGUIObject* pkNeighbor = GetObjectByID(GetNeighborID(pkFocussed, eFocusDirection), false);
    if (pkNeighbor != nullptr)
    {
        // A chain of refusing neighbours that loops without passing the focussed object would
        // never end: it is at most as long as the tree has objects with IDs.
        ObjectPtrList kVisited;
        while (pkNeighbor != nullptr)
        {
            // The chain ends when a neighbour accepts, reaches the focussed object or repeats one;
            // the last two keep the focus and skip the geometric search, while an ID that finds no
            // object falls through to it.
            if (pkNeighbor->RequestFocus() || pkNeighbor == pkFocussed || kVisited.Contains(pkNeighbor))
                return;
            kVisited.AddAtEnd(pkNeighbor);
            pkNeighbor = GetObjectByID(GetNeighborID(pkNeighbor, eFocusDirection), false);
        }
    }

    // Geometric search, limited to the nearest stop-focus object around the focussed one.
    CGUIObject* pkScope = pkFocussed;
    // Walks up from the focussed object itself; with no stop-focus ancestor the whole tree is
    // searched from this root.
    while (pkScope != nullptr && !pkScope->m_bStopFocus)
        pkScope = pkScope->GetParent();
    const uB_Bool bFound = (pkScope != nullptr) ? pkScope->FourWayNext(eFocusDirection) : FourWayNext(eFocusDirection);
    // A true result ends navigation; otherwise m_kObjectToFocus holds the candidate asked below.
    if (bFound)
        return;

    // Asks the best candidate; on refusal it is remembered and the search is repeated from this
    // root, not pkScope, with the minimum raised to its distance. It ends when one accepts, none
    // is found or FourWayNext returns true.
    for (;;)
    {
        CGUIObject* pkCandidate = m_kObjectToFocus;
        if (pkCandidate == nullptr || pkCandidate->RequestFocus())
            return;
        // Candidates at the refused one's distance stay eligible; the refused ones do not.
        m_pSameDistanceObjects.AddAtEnd(pkCandidate);
        m_kObjectToFocus = nullptr;
        m_uiMinDistance = m_uiDistance;
        m_uiDistance = 0xFFFFFFFFu;
        if (FourWayNext(eFocusDirection))
            return;
    }
}
