// CGUIAnimation: base of every animation: timing, animated object, animated attributes and status observers.
#ifndef GUIANIMATION_H
#define GUIANIMATION_H

#include "GUIAnimatable.h"
#include "GUIAnimatedAttribute.h"
#include "GUIObjectHandles.h"
#include "GUIStreamableObject.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUIObject;
class CGUIAnimationObserver;

// The animation handler owns every animation from its construction on (the constructor registers
// it). The timer steps a running animation; a type supplies ApplyAnimation for an elapsed time.
class CGUIAnimation : public CGUIAnimatable, public CGUIStreamableObject
{
public:
    // Told to the observers, never stored.
    enum AnimationStatus_t
    {
        ANIMATION_RUNNING = 0,
        ANIMATION_PAUSED = 1,
        ANIMATION_STOPPED = 2,
        ANIMATION_FINISHED = 3,
        ANIMATION_DELETED = 4
    };

    static const uB_Char* const XMLTAG_ANIMATIONCLASSID;
    static const uB_Char* const XMLTAG_ANIMATIONID;
    static const uB_Char* const XMLTAG_ANIMATIONSTARTTAG;
    static const uB_Char* const XMLTAG_ANIMATIONENDTAG;

    CGUIAnimation();
    CGUIAnimation(CGUIObject* pAnimatedObject, uB_UInt uiDuration, uB_UInt uiStepTime, uB_Bool bDeletedAfterFinish);
    // Stops (telling ANIMATION_STOPPED), tells ANIMATION_DELETED and leaves the handler's registry.
    ~CGUIAnimation() override;

    void DoAnimate(const uB_Value& vTimes) override;
    void StartAnimation() override;
    void StopAnimation() override;
    virtual void ApplyAnimation(uB_UInt uiElapsedTime) = 0;
    // Called at every start before the first step.
    virtual void InitAttributes();
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Tells every observer in list order.
    virtual void OnStatusChanged(AnimationStatus_t eStatus);

    void PauseAnimation();
    void ContinueAnimation();
    // Also true for an animation paused in the millisecond it started.
    uB_Bool IsPaused() const { return m_bPaused; }

    uB_UInt GetDuration() const { return m_uiDuration; }
    void SetDuration(uB_UInt uiDuration) { m_uiDuration = uiDuration; }
    uB_UInt GetStepTime() const { return m_uiStepTime; }
    uB_UInt GetID() const { return m_uiID; }
    // Unchecked; the handler's SetID checks for collisions.
    void SetID(const uB_UInt& uiID) { m_uiID = uiID; }
    uB_Bool IsDeletedAfterFinish() const { return m_bDeletedAfterFinish; }
    void SetDeletedAfterFinish(uB_Bool bDeletedAfterFinish) { m_bDeletedAfterFinish = bDeletedAfterFinish; }
    CGUIObject* GetAnimatedObject() const { return m_pkAnimatedObject; }
    void SetAnimatedObject(CGUIObject* pkAnimatedObject) { m_pkAnimatedObject = pkAnimatedObject; }
    ObjectHandle_t GetAnimatedObjectID() const { return m_eAnimatedObject; }
    void SetAnimatedObjectID(const ObjectHandle_t& eAnimatedObject) { m_eAnimatedObject = eAnimatedObject; }

    void SetAnimationObserver(CGUIAnimationObserver* pkObserver);
    // At the front of the list, unless it is in the list already.
    void AddAnimationObserver(CGUIAnimationObserver* pkObserver);
    void RemoveAnimationObserver(CGUIAnimationObserver* pkObserver);

    void AddAnimatedAttribute(CGUIAnimatedAttribute kAnimatedAttribute);
    void RemoveAnimatedAttributes();
    // The index must be below the number of attributes.
    CGUIAnimatedAttribute& GetAnimatedAttribute(const uB_UInt& uiAttributeIndex) const;
    // Null until the first attribute is added.
    uB_TListDoubleLinked<CGUIAnimatedAttribute>* GetAnimatedAttributes() const { return m_pkAnimatedAttributes; }

protected:
    // Finds the object by its ID when the pointer is missing or designates an object of another ID.
    void UpdateAnimatedObjectPointer();

private:
    CGUIAnimation(const CGUIAnimation&);
    CGUIAnimation& operator=(const CGUIAnimation&);

    void Init();
    void TellObservers(AnimationStatus_t eStatus);
    // The handler's default for a step time of 0.
    void ResolveStepTime();
    static CGUIObject* FindObject(ObjectHandle_t eID);

    uB_TListDoubleLinked<CGUIAnimatedAttribute>* m_pkAnimatedAttributes;
    uB_UInt m_uiID;
    uB_UInt m_uiDuration;
    uB_UInt m_uiStepTime;
    uB_UInt m_uiStartTime;
    uB_UInt m_uiExpiredTime;
    ObjectHandle_t m_eAnimatedObject;
    CGUIObject* m_pkAnimatedObject;
    uB_TListDoubleLinked<CGUIAnimationObserver*> m_kAnimationObserver;
    uB_Bool m_bDeletedAfterFinish;
    // Set by a pause, so that one in the millisecond of the start (0 ms run) still counts.
    uB_Bool m_bPaused;
};

#endif
