// CGUIPlaybackInput: pass-through, recording and timed playback of the wrapped media's events.
#include "GUIPlaybackInput.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIGestureEvent.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUIResourceFileHandler.h"
#include "GUISaturate.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <cmath>

// The media that was installed before the wrapper. It supplies the real events, and a non-null
// value marks that an instance exists.
CGUIInputMedia* CGUIPlaybackInput::ms_pkControlledInputMedia = nullptr;

namespace
{
// Record layout, as little-endian 32-bit words: time, type, then key content and key identifier
// for keys, 16 bytes in all. Mouse-like records hold X and Y plus one byte each for the left and
// right button, 18 bytes.
const uB_UInt cuiKeyRecordSize = 16;
const uB_UInt cuiMouseRecordSize = 18;

// Decides both the record size and whether an event is stored as a key record or a mouse record.
bool IsKeyboardKind(uB_UInt uiType)
{
    return uiType == ET_KEYDOWN || uiType == ET_KEYUP || uiType == ET_CHAR || uiType == ET_HOTKEYDOWN ||
           uiType == ET_HOTKEYUP;
}

// Little-endian: 0x01020304 is stored as 04 03 02 01, and Get32 reverses it.
void Put32(uB_UByte* pub, uB_UInt uiValue)
{
    pub[0] = static_cast<uB_UByte>(uiValue);
    pub[1] = static_cast<uB_UByte>(uiValue >> 8);
    pub[2] = static_cast<uB_UByte>(uiValue >> 16);
    pub[3] = static_cast<uB_UByte>(uiValue >> 24);
}

uB_UInt Get32(const uB_UByte* pub)
{
    return static_cast<uB_UInt>(pub[0]) | (static_cast<uB_UInt>(pub[1]) << 8) | (static_cast<uB_UInt>(pub[2]) << 16) |
           (static_cast<uB_UInt>(pub[3]) << 24);
}

// "M:S" of a time in ms, the seconds without a leading zero.
uB_String Runtime(uB_UInt uiMs)
{
    // For example, 125000 ms gives "2:5".
    const uB_UInt uiSeconds = uiMs / 1000;
    return uB_String(uiSeconds / 60) + ":" + uB_String(uiSeconds % 60);
}

// A copy that keeps only what a record keeps, plus modifiers and wheel delta.
CGUIEvent* CopyEvent(const CGUIEvent* pkEvent)
{
    // Returns a new event owned by the caller. Every non-key kind becomes a CGUIMouseEvent, which
    // the casts in WriteRecordedEvents rely on.
    const EventType_t eType = pkEvent->GetType();
    const uB_UInt uiModifiers = pkEvent->GetModifiers();
    if (IsKeyboardKind(eType))
    {
        const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
        // A key-kind event of another class is kept with content 0 and GK_NONE.
        return new CGUIKeyboardEvent(eType, pkKey != nullptr ? pkKey->GetKeyContent() : 0,
                                     pkKey != nullptr ? pkKey->GetKeyIdentifier() : GK_NONE, uiModifiers);
    }
    if (const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent))
        return new CGUIMouseEvent(eType, pkMouse->GetX(), pkMouse->GetY(), pkMouse->IsLeftButtonPressed(),
                                  pkMouse->IsRightButtonPressed(), uiModifiers, pkMouse->GetWheelDelta());
    // A gesture keeps its position only.
    if (const CGUIGestureEvent* pkGesture = dynamic_cast<const CGUIGestureEvent*>(pkEvent))
        return new CGUIMouseEvent(eType, pkGesture->GetX(), pkGesture->GetY(), false, false, uiModifiers, 0.0f);
    // Any other event keeps only its type and modifiers, at position 0,0.
    return new CGUIMouseEvent(eType, 0, 0, false, false, uiModifiers, 0.0f);
}
}  // namespace

// Milliseconds from the manager's timer, the clock for both recording and playback times.
uB_UInt CGUIPlaybackInput::Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUIPlaybackInput::CreateInstance(uB_Bool bAutomaticMode, const uB_String& kEventRecordFilename)
{
    // The static pointer allows one wrapper at a time. A second call logs an error and does
    // nothing.
    if (ms_pkControlledInputMedia != nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIPlaybackInput::CreateInstance: only one instance allowed.\n"));
        return;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasInputMedia())
    {
        GUI_LOG_ERROR(uB_String("CGUIPlaybackInput::CreateInstance: CGUIPlaybackInput requires an existing InputMedia "
                                "to work!Please instantiate your InputMedia and then create an instance of "
                                "GUIPlaybackInput.\n"));
        throw CGUIException();
    }
    // The wrapper takes the place of the current media in the manager and keeps that media to
    // forward to.
    ms_pkControlledInputMedia = &rkManager.GetInputMedia();
    try
    {
        rkManager.SetInputMedia(new CGUIPlaybackInput(bAutomaticMode, kEventRecordFilename));
    }
    catch (...)
    {
        // If construction throws, the manager gets its original media back before the exception
        // goes on.
        rkManager.SetInputMedia(ms_pkControlledInputMedia);
        ms_pkControlledInputMedia = nullptr;
        throw;
    }
}

void CGUIPlaybackInput::DeleteInstance()
{
    if (ms_pkControlledInputMedia == nullptr)
        return;
    // Has the manager delete its current media, this wrapper. The wrapper's destructor hands the
    // wrapped media back and has it deleted as well.
    CGUIInputMedia::DeleteInstance();
    CGUIComponentManager::GetInstance().SetInputMedia(nullptr);
    ms_pkControlledInputMedia = nullptr;
}

// Queued and Polling, so the base GetEvent calls PollEvent on every pass and events reach the GUI
// through the queue.
CGUIPlaybackInput::CGUIPlaybackInput(uB_Bool bAutomaticMode, const uB_String& kEventRecordFilename)
    : CGUIInputMedia(true, Polling),
      m_bIsRecording(false),
      m_bIsPlaying(false),
      m_bLoopPlayback(false),
      m_bStopPlaybackOnUserInput(true),
      m_bIgnoreUserInput(false),
      m_kEventRecordList(),
      m_uiStartTime(Now()),
      m_kEventRecordFilename(kEventRecordFilename),
      m_vPlaybackSpeed(1.0f)
{
    // Automatic mode plays the recording file when it can be read, and records a new one
    // otherwise.
    if (bAutomaticMode)
    {
        StartPlayback(false, false);
        if (!m_bIsPlaying)
            StartRecording();
    }
}

CGUIPlaybackInput::~CGUIPlaybackInput()
{
    // Frees the recorded events, which the records own.
    ClearList();
    if (ms_pkControlledInputMedia != nullptr)
    {
        // Puts the wrapped media back into the manager, so that the manager deletes it.
        CGUIComponentManager::GetInstance().SetInputMedia(ms_pkControlledInputMedia);
        CGUIInputMedia::DeleteInstance();
    }
    ms_pkControlledInputMedia = nullptr;
}

void CGUIPlaybackInput::ClearList()
{
    RecordedEvent kRecord;
    while (m_kEventRecordList.RemoveFront(kRecord))
        delete kRecord.pkEvent;
}

// ---- forwarded to the wrapped media ----

void CGUIPlaybackInput::StopIdle()
{
    // The main loop waits in this media's GetEvent: without its own flag a command or a data-pool
    // notification queued meanwhile would wait out the whole idle time.
    CGUIInputMedia::StopIdle();
    if (ms_pkControlledInputMedia != nullptr)
        ms_pkControlledInputMedia->StopIdle();
}

// Size, offset and touch settings live in the wrapped media. Without one, the getters leave their
// outputs untouched.
void CGUIPlaybackInput::SetSize(const uB_Int& iSizeX, const uB_Int& iSizeY)
{
    if (ms_pkControlledInputMedia != nullptr)
        ms_pkControlledInputMedia->SetSize(iSizeX, iSizeY);
}

void CGUIPlaybackInput::GetSize(uB_Int& riSizeX, uB_Int& riSizeY) const
{
    if (ms_pkControlledInputMedia != nullptr)
        ms_pkControlledInputMedia->GetSize(riSizeX, riSizeY);
}

void CGUIPlaybackInput::SetOffset(const uB_Int& iOffsetX, const uB_Int& iOffsetY)
{
    if (ms_pkControlledInputMedia != nullptr)
        ms_pkControlledInputMedia->SetOffset(iOffsetX, iOffsetY);
}

void CGUIPlaybackInput::GetOffset(uB_Int& riOffsetX, uB_Int& riOffsetY) const
{
    if (ms_pkControlledInputMedia != nullptr)
        ms_pkControlledInputMedia->GetOffset(riOffsetX, riOffsetY);
}

uB_Bool CGUIPlaybackInput::GetMulitpleTouches() const
{
    // False when no media is wrapped.
    return ms_pkControlledInputMedia != nullptr && ms_pkControlledInputMedia->GetMulitpleTouches();
}

// ---- polling ----

void CGUIPlaybackInput::PollEvent()
{
    // One poll takes at most one event from the wrapped media. Recording stores a copy, and the
    // original still goes on to the GUI.
    CGUIEvent* pkEvent = nullptr;
    if (ms_pkControlledInputMedia != nullptr)
    {
        ms_pkControlledInputMedia->PollEvent();
        pkEvent = ms_pkControlledInputMedia->RetrieveEvent();
    }
    if (m_bIsRecording && pkEvent != nullptr)
        RecordEvent(pkEvent);
    if (m_bIsPlaying)
    {
        // A recorded event replaces user input when input is ignored or none came. The user event
        // is then freed.
        if (m_bIgnoreUserInput || pkEvent == nullptr)
        {
            delete pkEvent;
            pkEvent = GetRecordedEvent();
        }
        else if (m_bStopPlaybackOnUserInput && Now() - m_uiStartTime > 1000u)
        {
            // The user's event still reaches the GUI.
            StopPlayback();
        }
    }
    // A null event is ignored by AddEvent.
    AddEvent(pkEvent);
}

// ---- recording ----

void CGUIPlaybackInput::StartRecording()
{
    // Recording and playback exclude each other.
    if (m_bIsRecording || m_bIsPlaying)
        return;
    GUI_LOG_DEBUG(uB_String("CGUIPlaybackInput: RECORDING STARTED \n"));
    m_bIsRecording = true;
    // Record times count from here, and old records are dropped.
    m_uiStartTime = Now();
    ClearList();
}

void CGUIPlaybackInput::StopRecording(uB_Bool bKeyboardUsed)
{
    GUI_LOG_DEBUG(uB_String("CGUIPlaybackInput: RECORDING STOPPED \n"));
    m_bIsRecording = false;
    // The file is written on every stop, even when nothing was recorded.
    WriteRecordedEvents(bKeyboardUsed);
}

void CGUIPlaybackInput::RecordEvent(const CGUIEvent* pkEvent)
{
    RecordedEvent kRecord;
    // Time relative to the start of recording, in ms.
    kRecord.uiTime = Now() - m_uiStartTime;
    kRecord.pkEvent = CopyEvent(pkEvent);
    m_kEventRecordList.AddAtEnd(kRecord);
}

void CGUIPlaybackInput::WriteRecordedEvents(uB_Bool bKeyboardUsed)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Written under the resource path prefix. ReadRecordedEvents opens the bare name through the
    // resource handler.
    const uB_String kPath = rkManager.GetResourceFileHandler().GetResourcePathPrefix() + m_kEventRecordFilename;
    uB_File* pkFile = rkManager.GetFileSystem().OpenPlatformFile(kPath, uB_File::FS_WRITEACCESS);
    // If no file opens, the records stay in memory and nothing is written.
    if (pkFile == nullptr)
        return;
    if (!pkFile->IsOpen())
    {
        delete pkFile;
        return;
    }
    const uB_UInt uiCount = m_kEventRecordList.GetQuantity();
    uB_UInt uiIndex = 0;
    uB_UInt uiLastTime = 0;
    for (uB_TIterator<RecordedEvent> it = m_kEventRecordList.GetBegin(); it.IsValid(); ++it, ++uiIndex)
    {
        // With bKeyboardUsed, the first and last records are left out. With 5 records, only
        // indices 1 to 3 are written.
        if (bKeyboardUsed && (uiIndex == 0 || uiIndex + 1 == uiCount))
            continue;
        const RecordedEvent& rkRecord = *it;
        const CGUIEvent* pkEvent = rkRecord.pkEvent;
        uB_UByte aubRecord[cuiMouseRecordSize];
        Put32(aubRecord, rkRecord.uiTime);
        Put32(aubRecord + 4, static_cast<uB_UInt>(pkEvent->GetType()));
        uB_UInt uiSize = cuiKeyRecordSize;
        if (IsKeyboardKind(pkEvent->GetType()))
        {
            // The static casts hold because CopyEvent builds a keyboard event for every key kind
            // and a mouse event for every other kind.
            const CGUIKeyboardEvent* pkKey = static_cast<const CGUIKeyboardEvent*>(pkEvent);
            Put32(aubRecord + 8, pkKey->GetKeyContent());
            Put32(aubRecord + 12, static_cast<uB_UInt>(pkKey->GetKeyIdentifier()));
        }
        else
        {
            const CGUIMouseEvent* pkMouse = static_cast<const CGUIMouseEvent*>(pkEvent);
            // Coordinates are stored as their 32-bit pattern, so negative values come back on
            // reading.
            Put32(aubRecord + 8, static_cast<uB_UInt>(pkMouse->GetX()));
            Put32(aubRecord + 12, static_cast<uB_UInt>(pkMouse->GetY()));
            aubRecord[16] = pkMouse->IsLeftButtonPressed() ? 1 : 0;
            aubRecord[17] = pkMouse->IsRightButtonPressed() ? 1 : 0;
            uiSize = cuiMouseRecordSize;
        }
        pkFile->Write8(aubRecord, uiSize);
        // The time of the last written record gives the runtime shown in the log.
        uiLastTime = rkRecord.uiTime;
    }
    delete pkFile;
    GUI_LOG_DEBUG(uB_String("Input events successfully recorded in File EventRecord.dat. Runtime: ") +
                  Runtime(uiLastTime) + "\n");
}

// ---- playback ----

void CGUIPlaybackInput::StartPlayback(uB_Bool bLoop, uB_Bool bIgnoreUserInput)
{
    if (m_bIsRecording || m_bIsPlaying)
        return;
    GUI_LOG_DEBUG(uB_String("CGUIPlaybackInput: PLAYBACK STARTED \n"));
    // Playing is set only if the file was read. The start time anchors the first record.
    m_bIsPlaying = ReadRecordedEvents();
    m_bLoopPlayback = bLoop;
    m_bIgnoreUserInput = bIgnoreUserInput;
    m_uiStartTime = Now();
}

void CGUIPlaybackInput::StopPlayback()
{
    GUI_LOG_DEBUG(uB_String("CGUIPlaybackInput: PLAYBACK STOPPED \n"));
    m_bIsPlaying = false;
}

void CGUIPlaybackInput::SetPlaybackSpeed(uB_Value vSpeed)
{
    // The speed scales every record time in ScaledTime, so it stays fixed while playing.
    if (m_bIsPlaying)
    {
        GUI_LOG_ERROR(uB_String("CGUIPlaybackInput::SetPlaybackSpeed: can't change speed during playback.\n"));
        return;
    }
    // A speed that is not a positive finite number would stop or reverse the timeline.
    if (!(vSpeed > 0.0f) || !std::isfinite(vSpeed))
        return;
    m_vPlaybackSpeed = vSpeed;
}

uB_UInt CGUIPlaybackInput::ScaledTime(uB_UInt uiTime) const
{
    // In double precision every recorded millisecond is exact. A time past the 32-bit clock
    // comes at its last millisecond, so that it is due once and the playback can end.
    const uB_UInt uiScaled = GUITruncToSize(static_cast<double>(uiTime) / static_cast<double>(m_vPlaybackSpeed));
    return uiScaled < 0xFFFFFFFFu ? uiScaled : 0xFFFFFFFEu;
}

CGUIEvent* CGUIPlaybackInput::GetRecordedEvent()
{
    if (!m_bIsPlaying)
        return nullptr;
    const uB_UInt uiNow = Now();
    // Unsigned, as the timer counts: right across a wrap of the clock and for times of 2^31 ms
    // and more.
    const uB_UInt uiElapsed = uiNow - m_uiStartTime;
    CGUIEvent* pkEvent = nullptr;
    RecordedEvent kFirst;
    if (m_kEventRecordList.GetFirst(kFirst))
    {
        const uB_UInt uiScaled = ScaledTime(kFirst.uiTime);
        // At most one event per call becomes due, and only once its scaled time has strictly
        // passed.
        if (uiScaled < uiElapsed)
        {
            // Re-anchored, so that a late event delays the later ones instead of letting them catch up.
            m_uiStartTime = uiNow - uiScaled;
            m_kEventRecordList.RemoveFront(kFirst);
            pkEvent = kFirst.pkEvent;
        }
    }
    // Checked on every call, even when no event was due.
    if (m_kEventRecordList.IsEmpty())
    {
        // A loop whose file cannot be read again (or holds nothing) ends instead of re-reading
        // it on every poll.
        if (m_bLoopPlayback && ReadRecordedEvents() && !m_kEventRecordList.IsEmpty())
            m_uiStartTime = Now();
        else
            StopPlayback();
    }
    return pkEvent;
}

uB_Int CGUIPlaybackInput::GetTimeUntilNextEvent()
{
    RecordedEvent kFirst;
    // Returns 0 when nothing is left, and a negative value when the next event is overdue.
    if (!m_kEventRecordList.GetFirst(kFirst))
        return 0;
    // Exact in double precision; beyond the signed range the answer saturates.
    return GUITruncToInt(static_cast<double>(ScaledTime(kFirst.uiTime)) - static_cast<double>(Now() - m_uiStartTime));
}

uB_Bool CGUIPlaybackInput::ReadRecordedEvents()
{
    // Earlier records are dropped even if the file then fails to open.
    ClearList();
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(m_kEventRecordFilename, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
        return false;
    GUI_LOG_DEBUG(uB_String("Loading recorded input events from ") + m_kEventRecordFilename + " \n");
    pkFile->Reset();

    uB_Bool bRefused = false;
    uB_Bool bHasLast = false;
    uB_UInt uiLastTime = 0;
    while (!pkFile->IsEOF() && pkFile->GetRemainingBytes() > 0)
    {
        uB_UByte aubRecord[cuiMouseRecordSize];
        // The 8-byte header is read first, because the type decides whether 8 or 10 more bytes
        // follow.
        uB_UInt uiRead = pkFile->Read8(aubRecord, 8);
        uB_UInt uiSize = cuiKeyRecordSize;
        if (uiRead == 8)
        {
            const uB_UInt uiType = Get32(aubRecord + 4);
            uiSize = IsKeyboardKind(uiType) ? cuiKeyRecordSize : cuiMouseRecordSize;
            uiRead += pkFile->Read8(aubRecord + 8, uiSize - 8);
        }
        // A header shorter than 8 bytes also ends here, since that is below 16. A cut record ends
        // the reading but keeps the records before it.
        if (uiRead < uiSize)
        {
            GUI_LOG_WARNING(uB_String("CGUIPlaybackInput::ReadRecordedEvents: a record cut short at the end of ") +
                            m_kEventRecordFilename + " (" + uB_String(uiRead) + " bytes) dropped.\n");
            break;
        }
        const uB_UInt uiTime = Get32(aubRecord);
        const uB_UInt uiType = Get32(aubRecord + 4);
        // An out-of-range type or key identifier refuses the whole file: everything read is freed
        // and false is returned.
        if (uiType > static_cast<uB_UInt>(ET_SCALE))
        {
            GUI_LOG_ERROR(uB_String("CGUIPlaybackInput::ReadRecordedEvents: unknown event type ") + uB_String(uiType) +
                          " in " + m_kEventRecordFilename + "; the recording is refused.\n");
            bRefused = true;
            break;
        }
        const EventType_t eType = static_cast<EventType_t>(uiType);
        CGUIEvent* pkEvent = nullptr;
        if (IsKeyboardKind(uiType))
        {
            const uB_UInt uiKeyID = Get32(aubRecord + 12);
            if (uiKeyID > static_cast<uB_UInt>(GK_F10))
            {
                GUI_LOG_ERROR(uB_String("CGUIPlaybackInput::ReadRecordedEvents: unknown key identifier ") +
                              uB_String(uiKeyID) + " in " + m_kEventRecordFilename + "; the recording is refused.\n");
                bRefused = true;
                break;
            }
            pkEvent = new CGUIKeyboardEvent(eType, Get32(aubRecord + 8), static_cast<GUIKeyIdentifier_t>(uiKeyID), 0);
        }
        else
        {
            pkEvent = new CGUIMouseEvent(eType, static_cast<uB_Int>(Get32(aubRecord + 8)),
                                         static_cast<uB_Int>(Get32(aubRecord + 12)), aubRecord[16] != 0,
                                         aubRecord[17] != 0, 0, 0.0f);
        }
        // Order is checked by whole seconds. A record at 2500 after 2999 is kept; one at 1999
        // after 3000 is dropped alone, and reading continues.
        if (bHasLast && uiTime / 1000 < uiLastTime / 1000)
        {
            GUI_LOG_DEBUG(uB_String("Wrong timestamp.\n"));
            delete pkEvent;
            continue;
        }
        RecordedEvent kRecord;
        kRecord.uiTime = uiTime;
        kRecord.pkEvent = pkEvent;
        m_kEventRecordList.AddAtEnd(kRecord);
        uiLastTime = uiTime;
        bHasLast = true;
    }
    rkFiles.Close(pkFile);
    if (bRefused)
    {
        ClearList();
        return false;
    }
    // An empty file still counts as read. GetRecordedEvent then stops playback on its first call.
    GUI_LOG_DEBUG(uB_String("Input events Successfully loaded. Runtime: ") + Runtime(uiLastTime) + "\n");
    return true;
}
