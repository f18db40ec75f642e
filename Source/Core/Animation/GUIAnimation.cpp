// CGUIAnimation: registration, the start/step/stop/pause lifecycle on the timer, observers, attributes and the base stream block.
#include "GUIAnimation.h"

#include "GUI.h"
#include "GUIAnimationHandler.h"
#include "GUIAnimationObserver.h"
#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "uB_TSafeIterator.h"

namespace
{
// Version 2 added Duration to the stream; reading an older block leaves m_uiDuration at its
// constructed value.
const uB_UInt cuiAnimationClassVersion = 2;
}

const uB_Char* const CGUIAnimation::XMLTAG_ANIMATIONCLASSID = "AnimationClassID";
const uB_Char* const CGUIAnimation::XMLTAG_ANIMATIONID = "AnimationID";
const uB_Char* const CGUIAnimation::XMLTAG_ANIMATIONSTARTTAG = "GUIAnimation";
const uB_Char* const CGUIAnimation::XMLTAG_ANIMATIONENDTAG = "/GUIAnimation";

CGUIAnimation::CGUIAnimation()
    : CGUIAnimatable(), CGUIStreamableObject(), m_pkAnimatedAttributes(nullptr), m_uiID(0), m_uiDuration(0),
      m_uiStepTime(0), m_uiStartTime(0), m_uiExpiredTime(0), m_eAnimatedObject(NO_HANDLE),
      m_pkAnimatedObject(nullptr), m_bDeletedAfterFinish(false), m_bPaused(false)
{
    Init();
}

CGUIAnimation::CGUIAnimation(CGUIObject* pAnimatedObject, uB_UInt uiDuration, uB_UInt uiStepTime,
                             uB_Bool bDeletedAfterFinish)
    : CGUIAnimatable(), CGUIStreamableObject(), m_pkAnimatedAttributes(nullptr), m_uiID(0),
      m_uiDuration(uiDuration), m_uiStepTime(uiStepTime), m_uiStartTime(0), m_uiExpiredTime(0),
      m_eAnimatedObject(NO_HANDLE), m_pkAnimatedObject(pAnimatedObject), m_bDeletedAfterFinish(bDeletedAfterFinish),
      m_bPaused(false)
{
    Init();
}

// Both constructors register the new animation with the handler here, so the handler knows the
// animation from construction on.
void CGUIAnimation::Init()
{
    CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimation(this);
    m_kAnimationObserver.RemoveAll();
    SetXMLTag(XMLTAG_ANIMATIONSTARTTAG);
}

CGUIAnimation::~CGUIAnimation()
{
    try
    {
        // A type's overrides are gone by now: both notices go through this class's operations.
        CGUIAnimation::StopAnimation();
        CGUIAnimation::OnStatusChanged(ANIMATION_DELETED);
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        // At shut-down the handler deletes its animations itself; no new handler is made for the notice.
        if (rkManager.HasAnimationHandler())
            rkManager.GetAnimationHandler().NotifyOfDestruction(this);
    }
    catch (...)
    {
        // A destructor lets nothing out; the attributes below are freed all the same.
    }
    // This object owns the attribute list, which exists only once AddAnimatedAttribute has been
    // called.
    delete m_pkAnimatedAttributes;
}

// Gives null for NO_HANDLE or while no CGUI instance exists; otherwise asks the GUI for the object
// by ID.
CGUIObject* CGUIAnimation::FindObject(ObjectHandle_t eID)
{
    if (eID == NO_HANDLE || !CGUI::IsCreated())
        return nullptr;
    return CGUI::GetInstance().GetObjectByID(eID, false);
}

// The object is looked up again only when no pointer is held or the held object's ID no longer
// matches m_eAnimatedObject. With NO_HANDLE, a pointer given to the constructor is kept as it is.
void CGUIAnimation::UpdateAnimatedObjectPointer()
{
    if (m_eAnimatedObject == NO_HANDLE)
        return;
    if (m_pkAnimatedObject == nullptr || m_pkAnimatedObject->GetID() != m_eAnimatedObject)
        m_pkAnimatedObject = FindObject(m_eAnimatedObject);
}

// A step time of 0 means the handler's default. Once resolved, the value stays, so later starts
// keep it.
void CGUIAnimation::ResolveStepTime()
{
    if (m_uiStepTime == 0)
        m_uiStepTime = CGUIComponentManager::GetInstance().GetAnimationHandler().GetDefaultStepTime();
}

// A running animation ignores this call; restarting needs StopAnimation first. An m_uiID of 0
// marks an animation that cannot run, and Stop, Pause and Continue refuse it too.
void CGUIAnimation::StartAnimation()
{
    if (IsAnimating())
        return;
    if (m_uiID == 0)
    {
        GUI_LOG_WARNING(uB_String("CGUIAnimation::Start: This Animation has not been added to the AnimationHandler and "
                                  "therefore cannot be started!\n                      Add the Animation with "
                                  "GETANIMATIONHDL.AddAnimation().\n"));
        return;
    }
    UpdateAnimatedObjectPointer();
    InitAttributes();
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Timing starts only after the object and attributes are set up, so setup time is not counted
    // as elapsed.
    m_uiStartTime = rkTimer.GetTime();
    m_uiExpiredTime = 0;
    m_bPaused = false;
    ResolveStepTime();
    rkTimer.AddAnimationCallback(m_uiStepTime, this);
    OnStatusChanged(ANIMATION_RUNNING);
}

// Each timer step applies the elapsed time, and the step that reaches the duration is the last.
// Started at 1000 with duration 500: at 1499 the check 1500 > 1499 holds and 499 is applied; at
// 1520 it fails, 520 is applied and the animation stops, so the final value may pass the duration.
void CGUIAnimation::DoAnimate(const uB_Value&)
{
    const uB_UInt uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    // Decided before the step, which may take time of its own.
    const uB_Bool bFinished = !(m_uiStartTime + m_uiDuration > uiNow);
    ApplyAnimation(uiNow - m_uiStartTime);
    if (!bFinished)
        return;
    StopAnimation();
    // An observer may delete the animation on this notice: nothing of it is read afterwards.
    const uB_Bool bDelete = m_bDeletedAfterFinish;
    OnStatusChanged(ANIMATION_FINISHED);
    if (bDelete)
        CGUIComponentManager::GetInstance().GetAnimationHandler().RemoveAnimation(this);
}

// Ends the timer callback and tells the observers; the start time and m_bPaused are left as they
// are.
void CGUIAnimation::StopAnimation()
{
    if (!IsAnimating() || m_uiID == 0)
        return;
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    OnStatusChanged(ANIMATION_STOPPED);
}

// Stores the elapsed time so ContinueAnimation can resume from it: started at 1000 and paused at
// 1300, it stores 300.
void CGUIAnimation::PauseAnimation()
{
    if (!IsAnimating() || m_bPaused || m_uiID == 0)
        return;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    m_uiExpiredTime = rkTimer.GetTime() - m_uiStartTime;
    m_bPaused = true;
    rkTimer.RemoveAnimationCallback(this);
    OnStatusChanged(ANIMATION_PAUSED);
}

void CGUIAnimation::ContinueAnimation()
{
    if (IsAnimating() || !m_bPaused || m_uiID == 0)
        return;
    // Unlike StartAnimation, this looks the object up only when no pointer is held; a held object
    // whose ID changed is kept.
    if (m_pkAnimatedObject == nullptr)
        m_pkAnimatedObject = FindObject(m_eAnimatedObject);
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Back-dating the start keeps elapsed time continuous: resumed at 5000 with 300 stored, the
    // start becomes 4700, so the next step sees 300 plus the time since resuming.
    m_uiStartTime = rkTimer.GetTime() - m_uiExpiredTime;
    m_uiExpiredTime = 0;
    m_bPaused = false;
    ResolveStepTime();
    rkTimer.AddAnimationCallback(m_uiStepTime, this);
    OnStatusChanged(ANIMATION_RUNNING);
}

// StartAnimation runs this hook before taking the start time; the base class has no attributes to
// prepare.
void CGUIAnimation::InitAttributes() {}

void CGUIAnimation::OnStatusChanged(AnimationStatus_t eStatus) { TellObservers(eStatus); }

// The loop also goes on while a next entry exists, so removing the current observer does not end
// the walk early.
void CGUIAnimation::TellObservers(AnimationStatus_t eStatus)
{
    // An observer may leave the list, or have others leave it, while it is told.
    uB_TSafeIterator<CGUIAnimationObserver*> kIter = m_kAnimationObserver.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
            (*kIter)->OnStatusChanged(eStatus, this);
        ++kIter;
    }
}

// Replaces every observer with this one, whereas AddAnimationObserver ignores one that is already
// listed.
void CGUIAnimation::SetAnimationObserver(CGUIAnimationObserver* pkObserver)
{
    m_kAnimationObserver.RemoveAll();
    m_kAnimationObserver.AddAtEnd(pkObserver);
}

void CGUIAnimation::AddAnimationObserver(CGUIAnimationObserver* pkObserver) { m_kAnimationObserver.AddUnique(pkObserver); }

void CGUIAnimation::RemoveAnimationObserver(CGUIAnimationObserver* pkObserver)
{
    // Removes every occurrence, looping until Remove finds none.
    while (m_kAnimationObserver.Remove(pkObserver))
    {
    }
}

void CGUIAnimation::AddAnimatedAttribute(CGUIAnimatedAttribute kAnimatedAttribute)
{
    if (m_pkAnimatedAttributes == nullptr)
        m_pkAnimatedAttributes = new uB_TListDoubleLinked<CGUIAnimatedAttribute>();
    m_pkAnimatedAttributes->AddAtEnd(kAnimatedAttribute);
}

void CGUIAnimation::RemoveAnimatedAttributes()
{
    if (m_pkAnimatedAttributes != nullptr)
        m_pkAnimatedAttributes->RemoveAll();
}

CGUIAnimatedAttribute& CGUIAnimation::GetAnimatedAttribute(const uB_UInt& uiAttributeIndex) const
{
    // Out of range (or without a list) the iterator's dereference throws.
    uB_TIterator<CGUIAnimatedAttribute> kIter;
    if (m_pkAnimatedAttributes != nullptr)
        kIter = m_pkAnimatedAttributes->GetAt(uiAttributeIndex);
    return *kIter;
}

// Reads the fields in the order WriteToStream writes them, so any change must be made to both.
void CGUIAnimation::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiVersion = ReadStreamingHeader(cuiAnimationClassVersion, 0);
    rkReader.DeleteCommentTag(XMLTAG_ANIMATIONSTARTTAG);
    m_uiID = static_cast<uB_UInt>(rkReader.ReadInt(XMLTAG_ANIMATIONID));
    m_uiStepTime = static_cast<uB_UInt>(rkReader.ReadInt("StepTime"));
    if (uiVersion >= 2)
        m_uiDuration = static_cast<uB_UInt>(rkReader.ReadInt("Duration"));
    m_eAnimatedObject = rkReader.ReadObjectID("AnimatedObject");
    // If the GUI is not created yet, the pointer stays null; StartAnimation looks it up again
    // through UpdateAnimatedObjectPointer.
    if (m_eAnimatedObject != NO_HANDLE)
        m_pkAnimatedObject = FindObject(m_eAnimatedObject);
    m_bDeletedAfterFinish = rkReader.ReadBool("DeleteAfterFinish");
    rkReader.DeleteCommentTag(XMLTAG_ANIMATIONENDTAG);
}

void CGUIAnimation::WriteToStream(uB_Bool)
{
    // The type writes its own header; the base block carries its own version in every case.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The version written is always 2, so Duration is always written, and ReadFromStream's version
    // check reads it back.
    rkWriter.WriteInt(static_cast<uB_Int>(cuiAnimationClassVersion), XMLTAG_CLASSVERSION);
    rkWriter.WriteCommentTag(XMLTAG_ANIMATIONSTARTTAG);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiID), XMLTAG_ANIMATIONID);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiStepTime), "StepTime");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiDuration), "Duration");
    rkWriter.WriteObjectID(m_eAnimatedObject, "AnimatedObject");
    rkWriter.WriteBool(m_bDeletedAfterFinish, "DeleteAfterFinish");
    rkWriter.WriteCommentTag(XMLTAG_ANIMATIONENDTAG);
}
