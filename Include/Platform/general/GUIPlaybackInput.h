// CGUIPlaybackInput: wraps the registered input media, records its events to a file and plays
// such a recording back into the GUI.
#ifndef GUIPLAYBACKINPUT_H
#define GUIPLAYBACKINPUT_H

#include "GUIInputMedia.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

// The recording file is a run of records without header: time (ms, 4 bytes), event type (4),
// then for the keyboard kinds key content (4) and key identifier (4), for every other type x (4),
// y (4), left button (1) and right button (1); all little-endian. Modifiers and wheel deltas are
// not kept. Main thread only, but for StopIdle, which any thread may call.
class CGUIPlaybackInput : public CGUIInputMedia
{
public:
    struct RecordedEvent
    {
        uB_UInt uiTime;      // ms from the start of the recording
        CGUIEvent* pkEvent;  // owned by the list
    };

    // Wraps the registered input media and registers itself in its place. A second instance is
    // refused with an error; without a registered media it logs and throws CGUIException.
    static void CreateInstance(uB_Bool bAutomaticMode, const uB_String& kEventRecordFilename);
    // Destroys the playback input and with it the wrapped media; no media is left registered.
    static void DeleteInstance();

    // Re-registers the wrapped media and destroys it.
    ~CGUIPlaybackInput() override;

    void PollEvent() override;
    void StopIdle() override;
    void SetSize(const uB_Int& iSizeX, const uB_Int& iSizeY) override;
    void GetSize(uB_Int& riSizeX, uB_Int& riSizeY) const override;
    void SetOffset(const uB_Int& iOffsetX, const uB_Int& iOffsetY) override;
    void GetOffset(uB_Int& riOffsetX, uB_Int& riOffsetY) const override;
    uB_Bool GetMulitpleTouches() const override;

    // Both do nothing while recording or playing.
    void StartRecording();
    void StartPlayback(uB_Bool bLoop, uB_Bool bIgnoreUserInput);
    // Writes the list to the file, also when no recording ran; bKeyboardUsed leaves out the
    // first and the last event (the key presses that started and stopped the recording).
    void StopRecording(uB_Bool bKeyboardUsed);
    void StopPlayback();
    void StopPlaybackOnUserInput(uB_Bool bStop) { m_bStopPlaybackOnUserInput = bStop; }
    void SetEventRecordFilename(const uB_String& kFilename) { m_kEventRecordFilename = kFilename; }
    // Refused while playing; 0, negative and non-finite speeds are ignored.
    void SetPlaybackSpeed(uB_Value vSpeed);

    uB_Bool IsRecording() const { return m_bIsRecording; }
    uB_Bool IsPlaying() const { return m_bIsPlaying; }
    uB_Value GetPlaybackSpeed() const { return m_vPlaybackSpeed; }

protected:
    CGUIPlaybackInput(uB_Bool bAutomaticMode, const uB_String& kEventRecordFilename);

    void RecordEvent(const CGUIEvent* pkEvent);
    // The next recorded event that is due, or null; the caller owns it.
    CGUIEvent* GetRecordedEvent();
    // ms until the next recorded event is due; 0 for an empty list.
    uB_Int GetTimeUntilNextEvent();
    void WriteRecordedEvents(uB_Bool bKeyboardUsed);
    // Replaces the list with the file's records; false when the file cannot be opened or is
    // refused (an unknown event type or key identifier), leaving the list empty.
    uB_Bool ReadRecordedEvents();

    uB_Bool m_bIsRecording;
    uB_Bool m_bIsPlaying;
    uB_Bool m_bLoopPlayback;
    uB_Bool m_bStopPlaybackOnUserInput;
    uB_Bool m_bIgnoreUserInput;
    uB_TListDoubleLinked<RecordedEvent> m_kEventRecordList;
    uB_UInt m_uiStartTime;
    static CGUIInputMedia* ms_pkControlledInputMedia;
    uB_String m_kEventRecordFilename;
    uB_Value m_vPlaybackSpeed;

private:
    void ClearList();
    static uB_UInt Now();
    // A record's time on the playback timeline at the current speed, in whole ms.
    uB_UInt ScaledTime(uB_UInt uiTime) const;
};

#endif
