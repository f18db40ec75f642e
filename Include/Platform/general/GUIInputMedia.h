// CGUIInputMedia: the abstract source of input events and the queue that guards the GUI against floods.
#ifndef GUIINPUTMEDIA_H
#define GUIINPUTMEDIA_H

#include "GUIEvent.h"
#include "uB_Semaphore.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

// A back end turns platform input into events and hands each to AddEvent; the main loop takes
// at most one per pass with GetEvent. Events handed in belong to the media until GetEvent hands
// them out; the caller of GetEvent deletes them. Exactly one media is registered in the
// component manager; a back end's CreateInstance registers it, DeleteInstance destroys it.
class CGUIInputMedia
{
public:
    enum Rotation_t
    {
        ROTATION_0 = 0,
        ROTATION_90 = 1,
        ROTATION_180 = 2,
        ROTATION_270 = 3
    };

    enum AcquisitionType_t
    {
        Polling = 0,   // GetEvent calls PollEvent before it looks into the queue
        Callback = 1   // the back end adds events by itself, possibly from its own thread
    };

    static void DeleteInstance();

    // Waits at most uiIdleTime ms for an event, polling every sleep interval; null when none
    // came or StopIdle ended the wait. The caller owns the event.
    CGUIEvent* GetEvent(const uB_UInt& uiIdleTime);
    // Takes ownership; null is ignored.
    void AddEvent(CGUIEvent* pkEvent);

    virtual void PollEvent();
    // Any thread may call it: it only sets a flag that the waiting main thread reads.
    virtual void StopIdle();
    // 0 stands for the graphics wrapper's physical screen width (x) or height (y).
    virtual void SetSize(const uB_Int& iSizeX, const uB_Int& iSizeY);
    virtual void GetSize(uB_Int& riSizeX, uB_Int& riSizeY) const;
    virtual void SetOffset(const uB_Int& iOffsetX, const uB_Int& iOffsetY);
    virtual void GetOffset(uB_Int& riOffsetX, uB_Int& riOffsetY) const;
    virtual void SetMultipleTouches(const uB_Bool& bMultipleTouches);
    virtual uB_Bool GetMulitpleTouches() const;
    virtual ~CGUIInputMedia();

    void SetRotation(const Rotation_t& eRotation) { m_eRotation = eRotation; }
    Rotation_t GetRotation() const { return m_eRotation; }
    void SetDebugMode(const uB_Bool& bDebugMode) { m_bDebugMode = bDebugMode; }
    uB_Bool GetDebugMode() const { return m_bDebugMode; }

    // 0 is refused with an error; the interval stays.
    void SetSleepInterval(const uB_UInt& uiInterval);
    uB_UInt GetSleepInterval() const { return m_uiSleepInterval; }

    void SetMaxEventThreshold(const uB_UInt& uiThreshold) { m_uiMaxEventThreshold = uiThreshold; }
    uB_UInt GetMaxEventThreshold() const { return m_uiMaxEventThreshold; }
    void SetMinEventThreshold(const uB_UInt& uiThreshold) { m_uiMinEventThreshold = uiThreshold; }
    uB_UInt GetMinEventThreshold() const { return m_uiMinEventThreshold; }

    // The idle time handed to the last GetEvent.
    uB_UInt GetIdleTime() const { return m_uiIdleTime; }
    // Whether the queue takes only mouse moves at the moment.
    uB_Bool IsOverloaded() const { return m_bIgnoreEvents; }
    // Events waiting in the queue (unqueued mode: 1 while an event is held).
    uB_UInt GetNumberOfQueuedEvents();

protected:
    CGUIInputMedia(const uB_Bool& bQueuedEvents, const AcquisitionType_t& eType);

    // The next event or null; moves the queue out of its overloaded state when it has drained.
    CGUIEvent* RetrieveEvent();

    uB_UInt m_uiIdleTime;
    uB_Bool m_bStopIdle;  // read and written with atomic builtins: StopIdle may come from any thread
    Rotation_t m_eRotation;
    uB_Bool m_bDebugMode;
    uB_Int m_iSizeX;
    uB_Int m_iSizeY;
    uB_Int m_iOffsetX;
    uB_Int m_iOffsetY;
    uB_UInt m_uiSleepInterval;
    uB_Bool m_bMultipleTouches;
    uB_Bool m_bQueuedEvents;
    uB_Semaphore m_kEventListSemaphore;
    uB_TListDoubleLinked<CGUIEvent*> m_kEventList;
    uB_UInt m_uiMaxEventThreshold;
    uB_UInt m_uiMinEventThreshold;
    CGUIEvent* m_pkLastEvent;
    uB_Bool m_bIgnoreEvents;
    AcquisitionType_t m_eType;

    // Polls the media it wraps and takes that media's events.
    friend class CGUIPlaybackInput;

private:
    CGUIInputMedia(const CGUIInputMedia&);
    CGUIInputMedia& operator=(const CGUIInputMedia&);

    // A semaphore that could not be created is not entered; the queue then goes unguarded.
    uB_Bool EnterQueue();
    void LeaveQueue(uB_Bool bEntered);
    uB_Bool IsStopIdleSet() const;
};

#endif
