// CGUITransitionBase: timing, input blocking and bookkeeping shared by every dialog transition.
#ifndef GUITRANSITIONBASE_H
#define GUITRANSITIONBASE_H

#include "GUICompositeObject.h"
#include "GUIEasing.h"
#include "GUIObject.h"
#include "uB_Types.h"

// A transition moves, fades, dissolves or turns a source object away and a destination object in
// over its time, stepped by the framework timer. It is never part of the object tree and draws
// nothing itself. While it runs the event handler ignores user input, and its objects are listed
// so that no object takes part in two transitions at once. At its end the source is deleted or
// hidden and, with auto-delete, the transition deletes itself. Main thread only.
class CGUITransitionBase : public CGUIObject
{
public:
    CGUITransitionBase(uB_UInt uiTransitionTime, uB_Bool bAutoDelete);
    // A transition destroyed while it runs gives input back and frees its objects for others.
    ~CGUITransitionBase() override;

    // One timer step: vTimes intervals have passed since the previous one.
    void DoAnimate(const uB_Value& vTimes) override;
    virtual void InitTransition() = 0;
    virtual void EndTransition() = 0;
    // 0 at the start, 1 at the end.
    virtual void UpdateTransition(uB_Value vProgress) = 0;

    // Either object may be null. False, logged and nothing changed when one of them already
    // takes part in a running transition; the transition then stays its caller's, even with
    // auto-delete.
    uB_Bool StartTransition(CGUIObject* pkSource, CGUIObject* pkDest, uB_Bool bDeleteSrc);
    // Refused with a log line while the transition runs.
    void SetTransitionTime(uB_UInt uiTransitionTime);
    uB_UInt GetTransitionTime() const { return m_uiTransitionTime; }
    uB_Bool IsActive() const { return m_bTransitionActive; }

    uB_UInt GetFrameRate() const { return m_uiFrameRate; }
    // The timer interval in ms: 1000 / frame rate, and never 0, so that time always advances.
    uB_UInt GetTimerInterval() const;
    uB_Value GetElapsed() const { return m_vElapsed; }
    CGUIObject* GetSource() const { return m_pkSource; }
    CGUIObject* GetDestination() const { return m_pkDest; }
    CGUICompositeObject* GetTransitionParent() const { return m_pkParent; }
    // Whether the object is the source or destination of a running transition.
    static uB_Bool IsInTransition(const CGUIObject* pkObject);

protected:
    // E(t; b, c, d) of the easing, except that a change of no duration is complete at once (the
    // curves themselves answer b), so that a transition of time 0 still reaches its end state.
    static uB_Value Ease(CGUIEasing::EasingType_t eEasingType, uB_Value t, uB_Value b, uB_Value c, uB_Value d);
    // The root object's width and height, 0 without a root.
    static uB_Value RootWidth();
    static uB_Value RootHeight();
    // Frame rates below 1 are taken as 1.
    void SetFrameRate(uB_UInt uiFrameRate);

    CGUICompositeObject* m_pkParent;
    CGUIObject* m_pkSource;
    CGUIObject* m_pkDest;
    uB_UInt m_uiFrameRate;
    uB_Value m_vElapsed;
    uB_UInt m_uiTransitionTime;
    uB_Bool m_bDeleteSrc;
    uB_Bool m_bAutoDelete;
    uB_Bool m_bTransitionActive;

    static ObjectPtrList ms_kUsedTransObjList;

private:
    CGUITransitionBase(const CGUITransitionBase&);
    CGUITransitionBase& operator=(const CGUITransitionBase&);

    // Takes source and destination out of the list of objects in transition.
    void ReleaseObjects();
};

#endif
