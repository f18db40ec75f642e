// CGUIAbstractBar: range operations with their change reports, stepping, the animated walk and the bar's stream part.
#include "Control/GUIAbstractBar.h"

#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"

namespace
{
// This tag serves both as the object's XML tag and as the comment tag that encloses the bar's own
// fields in version 4 records.
const uB_Char* const cpcAbstractBarTag = "GUIAbstractBar";
// ReadFromStream accepts versions 1 to 4, and WriteToStream always writes version 4.
const uB_UInt cuiAbstractBarClassVersion = 4;
const uB_UInt cuiAbstractBarMinClassVersion = 1;
// The walk's tick; the bar's own interval setting is the progress bar's activity timer.
const uB_UInt cuiWalkInterval = 30;

// Saturates a 64-bit value into the int range. For example, 2147483650 becomes 2147483647 instead
// of wrapping around.
uB_Int ClampToInt(long long ll)
{
    if (ll > 2147483647LL)
        return 2147483647;
    // The minimum is written as -2147483647 - 1, which yields the int minimum without a literal
    // that would overflow.
    if (ll < -2147483648LL)
        return -2147483647 - 1;
    return static_cast<uB_Int>(ll);
}
}  // namespace

CGUIAbstractBar::CGUIAbstractBar() : CGUIObject() { Init(); }

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                 const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID)
{
    Init();
}

// The copy takes the other bar's attributes directly and does not call Init.
CGUIAbstractBar::CGUIAbstractBar(const CGUIAbstractBar& kOther) : CGUIObject(kOther) { CopyAttributes(kOther); }

CGUIAbstractBar& CGUIAbstractBar::operator=(const CGUIAbstractBar& kOther)
{
    // A guard against self-assignment, so the object is not copied onto itself.
    if (this == &kOther)
        return *this;
    CGUIObject::operator=(kOther);
    CopyAttributes(kOther);
    return *this;
}

CGUIAbstractBar::~CGUIAbstractBar() {}

void CGUIAbstractBar::Init()
{
    // The last reported value starts equal to the range's value, so the first change check fires
    // only on a real change.
    m_iOldValue = m_kRange.GetValue();
    m_uiAnimationSpeed = 1;
    m_uiAnimationInterval = 30;
    m_iTargetValue = 0;
    SetXMLTag(cpcAbstractBarTag);
}

void CGUIAbstractBar::CopyAttributes(const CGUIAbstractBar& kOther)
{
    m_kRange.CopyAttributes(kOther.m_kRange);
    // The last reported value is taken from the other bar's current value, so the copy does not
    // report a change on its next check.
    m_iOldValue = kOther.m_kRange.GetValue();
    m_uiAnimationSpeed = kOther.m_uiAnimationSpeed;
    m_uiAnimationInterval = kOther.m_uiAnimationInterval;
    m_iTargetValue = kOther.m_iTargetValue;
}

// Every setter funnels through here. Nothing happens unless the range's value differs from the
// last one reported. Otherwise the hook runs first, observers then get the new value, and the area
// is invalidated only if the hook returned false. Finally the new value is remembered.
void CGUIAbstractBar::CheckForValueChange()
{
    if (m_iOldValue == m_kRange.GetValue())
        return;
    const uB_Bool bHandled = OnValueChange();
    NotifyValueObservers(CGUIValue(m_kRange.GetValue()), 0, 0);
    if (!bHandled)
        InvalidateArea();
    m_iOldValue = m_kRange.GetValue();
}

// The default hook reports the change as not handled, so the base class invalidates the area
// itself.
uB_Bool CGUIAbstractBar::OnValueChange()
{
    return false;
}

uB_Bool CGUIAbstractBar::SetValue(const CGUIValue& kValue)
{
    // The value is converted with ToInt, and the range may adjust it. The method returns true in
    // every case.
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    return true;
}

void CGUIAbstractBar::SetLevel(uB_Value vLevel)
{
    m_kRange.SetLevel(vLevel);
    CheckForValueChange();
}

void CGUIAbstractBar::SetLevelPercentage(uB_UInt uiPercentage)
{
    m_kRange.SetLevelPercentage(uiPercentage);
    CheckForValueChange();
}

void CGUIAbstractBar::SetMinValue(uB_Int iMinValue)
{
    // Only the minimum changes and the current maximum is kept. If narrowing the range moves the
    // value, the change is reported.
    m_kRange.SetRange(iMinValue, m_kRange.GetMaxValue());
    CheckForValueChange();
}

void CGUIAbstractBar::SetMaxValue(uB_Int iMaxValue)
{
    m_kRange.SetRange(m_kRange.GetMinValue(), iMaxValue);
    CheckForValueChange();
}

void CGUIAbstractBar::SetRange(uB_Int iMinValue, uB_Int iMaxValue)
{
    m_kRange.SetRange(iMinValue, iMaxValue);
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSizeLevelPercentage(uB_UInt uiPercentage)
{
    m_kRange.SetStepSizeLevelPercentage(uiPercentage);
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSizeLevel(uB_Value vLevel)
{
    m_kRange.SetStepSizeLevel(vLevel);
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSize(uB_UInt uiStepSize)
{
    m_kRange.SetStepSize(uiStepSize);
    CheckForValueChange();
}

void CGUIAbstractBar::SetBase(CGUIRange::Base_t eBase)
{
    m_kRange.SetBase(eBase);
    CheckForValueChange();
}

void CGUIAbstractBar::SetMaximumLevelIsAlwaysValid(uB_Bool bValid)
{
    m_kRange.SetMaximumLevelIsAlwaysValid(bValid);
    CheckForValueChange();
}

// Returns false whether or not the range moved, and reports a change only when it did.
uB_Bool CGUIAbstractBar::Increase()
{
    if (m_kRange.Increase())
        CheckForValueChange();
    return false;
}

uB_Bool CGUIAbstractBar::Decrease()
{
    if (m_kRange.Decrease())
        CheckForValueChange();
    return false;
}

void CGUIAbstractBar::AnimateToValue(uB_Int iValue)
{
    // The range's own clamping and rounding, without touching the value.
    CGUIRange kTarget(m_kRange);
    kTarget.SetValue(iValue);
    // Only the target is stored here. The value itself is moved later, tick by tick, in DoAnimate.
    m_iTargetValue = kTarget.GetValue();
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // The callback is registered only once. Calling again while animating just replaces the
    // target.
    if (!rkTimer.IsAnimating(this))
        rkTimer.AddAnimationCallback(cuiWalkInterval, this);
}

void CGUIAbstractBar::DoAnimate(const uB_Value&)
{
    // Each tick moves by the larger of the animation speed and the step size. For example, with
    // speed 1 and step size 5, going from 10 to a target of 23 passes 15 and 20; the remaining 3
    // is less than 5, so the callback is removed and the value jumps to 23.
    const long long llStep = m_uiAnimationSpeed > m_kRange.GetStepSize() ? m_uiAnimationSpeed : m_kRange.GetStepSize();
    const long long llDistance = static_cast<long long>(m_iTargetValue) - m_iOldValue;
    const long long llAbsDistance = llDistance < 0 ? -llDistance : llDistance;
    if (llAbsDistance < llStep)
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
        SetValue(CGUIValue(m_iTargetValue));
    }
    else
    {
        const long long llNext = llDistance >= 0 ? m_iOldValue + llStep : m_iOldValue - llStep;
        // The 64-bit sum is clamped so that a step near the int limits cannot overflow.
        SetValue(CGUIValue(ClampToInt(llNext)));
    }
    // The area is invalidated on every tick, even when the value-change hook already handled the
    // change.
    InvalidateArea();
}

void CGUIAbstractBar::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiAbstractBarClassVersion, cuiAbstractBarMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The layout depends on the version. From version 3 on, the base object comes before the
    // range; in versions 1 and 2, the range comes first and the base object last.
    if (uiVersion >= 3)
    {
        CGUIObject::ReadFromStream();
        // Only version 4 encloses the bar's fields in comment tags.
        if (uiVersion == 4)
            rkReader.DeleteCommentTag(cpcAbstractBarTag);
        m_kRange.ReadFromStream();
        m_uiAnimationSpeed = static_cast<uB_UInt>(rkReader.ReadInt("AnimationSpeed"));
        m_uiAnimationInterval = static_cast<uB_UInt>(rkReader.ReadInt("AnimationInterval"));
        if (uiVersion == 4)
            rkReader.DeleteCommentTag(uB_String("/") + cpcAbstractBarTag);
    }
    else
    {
        m_kRange.ReadFromStream();
        // Version 1 records have no animation fields, so the speed and interval keep the values
        // set by Init.
        if (uiVersion == 2)
        {
            m_uiAnimationSpeed = static_cast<uB_UInt>(rkReader.ReadInt("AnimationSpeed"));
            m_uiAnimationInterval = static_cast<uB_UInt>(rkReader.ReadInt("AnimationInterval"));
        }
        CGUIObject::ReadFromStream();
    }
    // The last reported value is resynchronised, so loading a record does not trigger a change
    // report.
    m_iOldValue = m_kRange.GetValue();
}

void CGUIAbstractBar::WriteToStream(uB_Bool)
{
    // The argument is ignored. The header never carries a class ID, and the layout is always
    // version 4, with the base object first.
    WriteStreamingHeader(false, XMLTAG_CONTROLCLASSID, 0, cuiAbstractBarClassVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcAbstractBarTag);
    m_kRange.WriteToStream(false);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiAnimationSpeed), "AnimationSpeed");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiAnimationInterval), "AnimationInterval");
    rkWriter.WriteCommentTag(uB_String("/") + cpcAbstractBarTag);
}
