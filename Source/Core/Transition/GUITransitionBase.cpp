// CGUITransitionBase: start, timer steps and end of a transition, and the list of objects in transition.
#include "Transition/GUITransitionBase.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUITimer.h"
#include "GUITrace.h"

// One list shared by every transition holds the objects currently in use, so that StartTransition
// can refuse an object that is already part of another transition.
ObjectPtrList CGUITransitionBase::ms_kUsedTransObjList;

namespace
{
// At 60 frames per second, GetTimerInterval returns 1000/60 = 16 ms.
const uB_UInt cuiDefaultFrameRate = 60;
}

// A new transition is inactive; nothing happens until StartTransition registers it with the timer.
CGUITransitionBase::CGUITransitionBase(uB_UInt uiTransitionTime, uB_Bool bAutoDelete)
    : CGUIObject(),
      m_pkParent(nullptr),
      m_pkSource(nullptr),
      m_pkDest(nullptr),
      m_uiFrameRate(cuiDefaultFrameRate),
      m_vElapsed(0.0f),
      m_uiTransitionTime(uiTransitionTime),
      m_bDeleteSrc(false),
      m_bAutoDelete(bAutoDelete),
      m_bTransitionActive(false)
{
}

CGUITransitionBase::~CGUITransitionBase()
{
    // Only an active transition needs cleanup here; DoAnimate clears the flag before any
    // auto-delete, so the normal end never repeats this cleanup.
    if (!m_bTransitionActive)
        return;
    // Never ended: input would otherwise stay off and the objects blocked for good. The timer
    // entry goes with the animatable base.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    CGUIComponentManager::GetInstance().GetEventHandler().SetDisableEventHandling(false);
    ReleaseObjects();
}

uB_UInt CGUITransitionBase::GetTimerInterval() const
{
    // Both ends are guarded: a rate of 0 counts as 1 (1000 ms), and a rate above 1000, for example
    // 2000, would give 0 and becomes 1 ms.
    const uB_UInt uiRate = m_uiFrameRate != 0 ? m_uiFrameRate : 1;
    const uB_UInt uiInterval = 1000 / uiRate;
    return uiInterval != 0 ? uiInterval : 1;
}

// The new rate has no effect on a running transition, because the interval is handed to the timer
// in StartTransition.
void CGUITransitionBase::SetFrameRate(uB_UInt uiFrameRate) { m_uiFrameRate = uiFrameRate != 0 ? uiFrameRate : 1; }

uB_Bool CGUITransitionBase::IsInTransition(const CGUIObject* pkObject)
{
    // Null is never counted as in transition, which lets a transition run with no source or no
    // destination.
    return pkObject != nullptr && ms_kUsedTransObjList.Contains(const_cast<CGUIObject*>(pkObject));
}

uB_Bool CGUITransitionBase::StartTransition(CGUIObject* pkSource, CGUIObject* pkDest, uB_Bool bDeleteSrc)
{
    // Both objects are checked before either is added, so a refused start leaves the shared list
    // untouched.
    if (IsInTransition(pkSource))
    {
        GUI_LOG_ERROR(" Transition source is already part of a transition. Transition is aborted \n");
        return false;
    }
    if (IsInTransition(pkDest))
    {
        GUI_LOG_ERROR(" Transition destination is already part of a transition. Transition is aborted \n");
        return false;
    }
    if (pkSource != nullptr)
        ms_kUsedTransObjList.Add(pkSource);
    if (pkDest != nullptr)
        ms_kUsedTransObjList.Add(pkDest);

    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Removing any earlier callback first keeps a restart from registering this transition with
    // the timer twice.
    rkTimer.RemoveAnimationCallback(this);

    m_pkSource = pkSource;
    m_pkDest = pkDest;
    // The parent comes from the source; without a source the GUI root is used if it exists, and
    // otherwise the parent is null.
    if (pkSource != nullptr)
        m_pkParent = pkSource->GetParent();
    else
        m_pkParent = CGUI::IsCreated() ? &CGUI::GetInstance() : nullptr;

    m_vElapsed = 0.0f;
    m_bDeleteSrc = bDeleteSrc;
    m_bTransitionActive = true;
    // Event handling stays off for the whole GUI until the transition ends or is destroyed while
    // active.
    CGUIComponentManager::GetInstance().GetEventHandler().SetDisableEventHandling(true);
    InitTransition();
    rkTimer.AddAnimationCallback(GetTimerInterval(), this);
    return true;
}

void CGUITransitionBase::SetTransitionTime(uB_UInt uiTransitionTime)
{
    // While the transition runs, DoAnimate divides by this time, so it cannot be changed until the
    // transition has ended.
    if (m_bTransitionActive)
    {
        GUI_LOG_ERROR(" Cannot change transition time while transition is in progress. \n");
        return;
    }
    m_uiTransitionTime = uiTransitionTime;
}

void CGUITransitionBase::DoAnimate(const uB_Value& vTimes)
{
    if (!m_bTransitionActive)
        return;
    // The same interval that the timer was given, so that every step advances the time.
    const uB_Value vTime = static_cast<uB_Value>(m_uiTransitionTime);
    // vTimes is the number of timer intervals to advance, and any value of 0 or less counts as
    // one. With a time of 500 ms and an interval of 16 ms, one step gives a progress of 16/500 =
    // 0.032; the 32nd step reaches 512, which is clamped to 500 and ends the transition.
    const uB_Value vSteps = vTimes > 0.0f ? vTimes : 1.0f;
    const uB_Value vElapsed = static_cast<uB_Value>(GetTimerInterval()) * vSteps + m_vElapsed;
    m_vElapsed = vElapsed < vTime ? vElapsed : vTime;

    if (m_vElapsed < vTime)
    {
        UpdateTransition(m_vElapsed / vTime);
        return;
    }

    // The callback is removed before EndTransition so that no further step arrives during the
    // clean-up that follows.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // A time of 0 has no 0/0: the end is the end.
    UpdateTransition(1.0f);
    EndTransition();
    CGUIComponentManager::GetInstance().GetEventHandler().SetDisableEventHandling(false);
    ReleaseObjects();
    if (m_bDeleteSrc)
    {
        delete m_pkSource;
        m_pkSource = nullptr;
    }
    else if (m_pkSource != nullptr)
    {
        m_pkSource->SetInvisible(true);
    }
    // The flag is cleared before the auto-delete so that the destructor does not run its own
    // clean-up a second time; nothing uses a member after delete this.
    m_bTransitionActive = false;
    if (m_bAutoDelete)
        delete this;
}

// Removes the source and destination from the shared list, so each can take part in a new
// transition.
void CGUITransitionBase::ReleaseObjects()
{
    if (m_pkSource != nullptr)
        ms_kUsedTransObjList.Remove(m_pkSource);
    if (m_pkDest != nullptr)
        ms_kUsedTransObjList.Remove(m_pkDest);
}

uB_Value CGUITransitionBase::Ease(CGUIEasing::EasingType_t eEasingType, uB_Value t, uB_Value b, uB_Value c,
                                  uB_Value d)
{
    // A duration of 0 or less, or NaN, jumps straight to the end value with no division; for
    // example b=10, c=20, d=0 gives 30.
    if (!(d > 0.0f))
        return b + c;
    CGUIEasing kEasing;
    return kEasing(eEasingType, t, b, c, d);
}

// Both root sizes are 0 when no GUI has been created.
uB_Value CGUITransitionBase::RootWidth() { return CGUI::IsCreated() ? CGUI::GetInstance().GetWidth() : 0.0f; }

uB_Value CGUITransitionBase::RootHeight() { return CGUI::IsCreated() ? CGUI::GetInstance().GetHeight() : 0.0f; }
