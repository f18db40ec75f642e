// CGUIScrollingText: the scrolling conditions, the timer steps, the visible box and the stream format.
#include "Control/GUIScrollingText.h"

#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITextTypeID.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

// The tag of this text's stream record; ReadFromStream skips it as a comment tag and
// cpcGroupEndTag closes the group.
const uB_Char* const CGUIScrollingText::XMLTAG_SCROLLINGTEXT = "GUIScrollingText";

namespace
{
// Version 2 writes the CGUIText base first and wraps the fields in comment tags; versions 0 and 1
// put the fields before the base.
const uB_UInt cuiStreamVersion = 2;
const uB_UInt cuiMinStreamVersion = 0;
const uB_Char* const cpcGroupEndTag = "/GUIScrollingText";

// Scrolling means being registered on this shared timer; IsScrolling asks it, and every start or
// stop adds or removes the callback here.
CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

// The box and position a scope restores: the text's own values while it measures itself.
class COwnBox
{
public:
    // The flag is set for the scope and restored to its previous value on exit, so nested use
    // keeps the outer state. While it is set, ShowsVisibleBox is false and the overridden getters
    // give the full scrolled box.
    explicit COwnBox(uB_Bool& rbFlag) : m_rbFlag(rbFlag), m_bOld(rbFlag) { m_rbFlag = true; }
    ~COwnBox() { m_rbFlag = m_bOld; }

private:
    uB_Bool& m_rbFlag;
    uB_Bool m_bOld;
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkParentObject, const uB_String& kText, const uB_Value& vXPos,
                                     const uB_Value& vYPos, const uB_Bool& bSingleLine)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, bSingleLine)
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkParentObject, const uB_String* pkText, const uB_Value& vXPos,
                                     const uB_Value& vYPos, const uB_Bool& bSingleLine)
    : CGUIText(pkParentObject, pkText, vXPos, vYPos, bSingleLine)
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkParentObject, const TextResource_t& eTextID,
                                     const uB_Value& vXPos, const uB_Value& vYPos, const uB_Bool& bSingleLine)
    : CGUIText(pkParentObject, eTextID, vXPos, vYPos, bSingleLine)
{
    Init();
}

// The default delegates with DUMMY_TEXT at 0,0 as single-line text.
CGUIScrollingText::CGUIScrollingText() : CGUIScrollingText(nullptr, DUMMY_TEXT, 0, 0, true) {}

CGUIScrollingText::CGUIScrollingText(const CGUIText& kText) : CGUIText(kText), CGUIAnimatable()
{
    Init();
    // A text converted from a plain CGUIText is set to SCROLL_MANUALLY, so it only scrolls when
    // SetAnimationActive turns it on.
    SetAnimationMode(SCROLL_MANUALLY);
}

CGUIScrollingText::CGUIScrollingText(const CGUIScrollingText& kOther)
    : CGUIText(kOther),
      CGUIAnimatable(),
      m_eScrollingCondition(kOther.m_eScrollingCondition),
      m_bScrollVertical(kOther.m_bScrollVertical),
      m_uiAnimationInterval(kOther.m_uiAnimationInterval),
      m_iAnimationStepSize(kOther.m_iAnimationStepSize),
      m_bIsTextCut(kOther.m_bIsTextCut),
      m_bTextAttributesUpdated(kOther.m_bTextAttributesUpdated)
{
    // The copy does not scroll: it starts idle in the box its source shows.
    if (kOther.m_vNonAnimatedTextSize != 0)
    {
        // A running source's CGUIText holds the enlarged scrolled box at a moving position, so its
        // saved visible size and position are put back here. A saved size of 0 means the source
        // was idle.
        if (m_bScrollVertical)
        {
            CGUIText::SetTextHeight(kOther.m_vNonAnimatedTextSize);
            m_vRelYPos = kOther.m_vNonAnimatedTextPos;
        }
        else
        {
            CGUIText::SetTextWidth(kOther.m_vNonAnimatedTextSize);
            m_vRelXPos = kOther.m_vNonAnimatedTextPos;
        }
    }
    Init();
}

CGUIScrollingText::~CGUIScrollingText()
{
    // The callback is removed first, so the timer cannot call a destroyed text.
    if (IsScrolling())
        Timer().RemoveAnimationCallback(this);
}

void CGUIScrollingText::Init()
{
    SetXMLTag(XMLTAG_SCROLLINGTEXT);
    // Init runs in every constructor, and ReadFromStream also resets rotation to RO_0 after
    // reading.
    SetRotation(CGUICommonEnums::RO_0);
}

CGUIText* CGUIScrollingText::Clone() const { return new CGUIScrollingText(*this); }

// ---------------------------------------------------------------------------------------------
// The visible box

uB_Bool CGUIScrollingText::IsScrolling() const
{
    // This is false without a timer, so the getters also work while the manager has none.
    return CGUIComponentManager::GetInstance().HasTimer() && Timer().IsAnimating(this);
}

uB_Bool CGUIScrollingText::ShowsVisibleBox(uB_Bool bVertical) const
{
    // While the text scrolls along an axis, its CGUIText box holds the full moving text on that
    // axis, and the overrides report the saved visible box instead. For example, a horizontal
    // scroll with a visible width of 100 and a text width of 340 makes GetTextWidth return 100.
    // The other axis passes through.
    return !m_bOwnBox && m_bScrollVertical == bVertical && IsScrolling();
}

uB_Value CGUIScrollingText::GetTextWidth() const
{
    return ShowsVisibleBox(false) ? m_vNonAnimatedTextSize : CGUIText::GetTextWidth();
}

uB_Value CGUIScrollingText::GetTextHeight() const
{
    return ShowsVisibleBox(true) ? m_vNonAnimatedTextSize : CGUIText::GetTextHeight();
}

uB_Value CGUIScrollingText::GetRelXPos() const
{
    return ShowsVisibleBox(false) ? m_vNonAnimatedTextPos : CGUIText::GetRelXPos();
}

uB_Value CGUIScrollingText::GetRelYPos() const
{
    return ShowsVisibleBox(true) ? m_vNonAnimatedTextPos : CGUIText::GetRelYPos();
}

void CGUIScrollingText::SetRelXPos(const uB_Value& vXPos)
{
    // While the text scrolls, a new position moves the saved visible box, and ResetTextPosition
    // applies it when scrolling stops.
    if (ShowsVisibleBox(false))
        m_vNonAnimatedTextPos = vXPos;
    else
        CGUIText::SetRelXPos(vXPos);
}

void CGUIScrollingText::SetRelYPos(const uB_Value& vYPos)
{
    if (ShowsVisibleBox(true))
        m_vNonAnimatedTextPos = vYPos;
    else
        CGUIText::SetRelYPos(vYPos);
}

void CGUIScrollingText::SetTextWidth(const uB_Value& vWidth)
{
    if (!ShowsVisibleBox(false))
    {
        CGUIText::SetTextWidth(vWidth);
    }
    else if (vWidth != m_vNonAnimatedTextSize)
    {
        m_vNonAnimatedTextSize = vWidth;
        m_bTextAttributesUpdated = true;
    }
}

void CGUIScrollingText::SetTextHeight(const uB_Value& vHeight)
{
    if (!ShowsVisibleBox(true))
    {
        CGUIText::SetTextHeight(vHeight);
    }
    else if (vHeight != m_vNonAnimatedTextSize)
    {
        m_vNonAnimatedTextSize = vHeight;
        m_bTextAttributesUpdated = true;
    }
}

uB_Value CGUIScrollingText::OwnRequiredHeight(uB_Value vWidth)
{
    COwnBox kOwn(m_bOwnBox);
    return GetRequiredTextHeightForWidth(vWidth);
}

// The saved visible size and position are put back into CGUIText and then zeroed. A size of 0
// serves as "nothing saved", so an idle text returns after only repainting. Repainting before and
// after covers both the scrolled area and the restored one.
void CGUIScrollingText::ResetTextPosition()
{
    InvalidateArea();
    if (m_vNonAnimatedTextSize == 0)
    {
        InvalidateArea();
        return;
    }
    if (m_bScrollVertical)
    {
        CGUIText::SetTextHeight(m_vNonAnimatedTextSize);
        m_vRelYPos = m_vNonAnimatedTextPos;
    }
    else
    {
        CGUIText::SetTextWidth(m_vNonAnimatedTextSize);
        m_vRelXPos = m_vNonAnimatedTextPos;
    }
    m_vNonAnimatedTextSize = 0;
    m_vNonAnimatedTextPos = 0;
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Conditions, starting and stopping

void CGUIScrollingText::SetAnimationMode(ScrollingCondition_t eCondition)
{
    if (eCondition == m_eScrollingCondition)
        return;
    m_eScrollingCondition = eCondition;
    // A new condition takes effect at once, starting or stopping the scroll.
    CheckScrollingCondition();
}

void CGUIScrollingText::SetAnimationActive(uB_Bool bActive)
{
    // Only manual mode takes direct start and stop; the other modes are driven by
    // CheckScrollingCondition.
    if (m_eScrollingCondition != SCROLL_MANUALLY)
    {
        GUI_LOG_DEBUG("CGUIScrollingText::SetAnimationActive: Call ignored because scrolling condition was not set to "
                      "SCROLL_MANUALLY.\n");
        return;
    }
    SetAnimationActiveInternal(bActive);
}

void CGUIScrollingText::SetScrollVertical(uB_Bool bVertical)
{
    if (bVertical == m_bScrollVertical)
        return;
    // The box kept aside belongs to the old direction: put it back before turning.
    const uB_Bool bWasScrolling = IsScrolling();
    if (bWasScrolling)
        SetAnimationActiveInternal(false);
    m_bScrollVertical = bVertical;
    if (bWasScrolling)
        SetAnimationActiveInternal(true);
}

void CGUIScrollingText::SetAnimationInterval(uB_UInt uiInterval)
{
    if (uiInterval == m_uiAnimationInterval)
        return;
    m_uiAnimationInterval = uiInterval;
    // A running scroll is re-registered so the timer uses the new interval.
    if (IsScrolling())
    {
        Timer().RemoveAnimationCallback(this);
        Timer().AddAnimationCallback(m_uiAnimationInterval, this);
    }
}

void CGUIScrollingText::CheckScrollingCondition()
{
    // Without a parent there is no focus to test, so the state stays as it is.
    if (m_pkParentObject == nullptr)
        return;
    // The cut state is measured again only after text or size changes, and before the condition
    // reads it.
    if (m_bTextAttributesUpdated)
    {
        UpdateIsTextCut();
        m_bTextAttributesUpdated = false;
    }
    switch (m_eScrollingCondition)
    {
    case SCROLL_ALWAYS:
        SetAnimationActiveInternal(true);
        break;
    case SCROLL_FOCUSED:
        SetAnimationActiveInternal(m_pkParentObject->IsFocussed());
        break;
    case SCROLL_CUT_TEXT_ALWAYS:
        SetAnimationActiveInternal(m_bIsTextCut);
        break;
    case SCROLL_CUT_TEXT_FOCUSED:
        SetAnimationActiveInternal(m_pkParentObject->IsFocussed() && m_bIsTextCut);
        break;
    // SCROLL_MANUALLY falls here and leaves the state to SetAnimationActive.
    default:
        break;
    }
}

// Stopping restores the visible box and unregisters; starting an already running text, or stopping
// an idle one, does nothing.
void CGUIScrollingText::SetAnimationActiveInternal(uB_Bool bActive)
{
    const uB_Bool bScrolling = IsScrolling();
    if (!bActive)
    {
        if (bScrolling)
        {
            ResetTextPosition();
            Timer().RemoveAnimationCallback(this);
        }
        return;
    }
    if (bScrolling)
        return;
    // The visible box is saved through the CGUIText getters, and the base box is then enlarged on
    // the scroll axis to the whole text: the required height when vertical, the original text
    // width when horizontal. Only then is the callback added.
    if (m_bScrollVertical)
    {
        m_vNonAnimatedTextSize = CGUIText::GetTextHeight();
        m_vNonAnimatedTextPos = CGUIText::GetRelYPos();
        CGUIText::SetTextHeight(OwnRequiredHeight(0));
    }
    else
    {
        m_vNonAnimatedTextSize = CGUIText::GetTextWidth();
        m_vNonAnimatedTextPos = CGUIText::GetRelXPos();
        uB_Value vWidth = 0;
        uB_Value vHeight = 0;
        GetRequiredOrgTextSpace(vWidth, vHeight);
        CGUIText::SetTextWidth(vWidth);
    }
    Timer().AddAnimationCallback(m_uiAnimationInterval, this);
}

// An idle text uses CGUIText's cut test. A running one compares its full extent with the saved
// visible size and refits the scrolled box to the current text.
void CGUIScrollingText::UpdateIsTextCut()
{
    if (!IsScrolling())
    {
        m_bIsTextCut = IsTextCut();
        return;
    }
    const uB_Value vVisible = m_vNonAnimatedTextSize;
    if (m_bSingleLine)
    {
        uB_Value vWidth = 0;
        uB_Value vHeight = 0;
        GetRequiredOrgTextSpace(vWidth, vHeight);
        m_bIsTextCut = vWidth > GetTextWidth();
        // A new text or font while it runs: the line it runs along is as long as the new text.
        if (!m_bScrollVertical)
            CGUIText::SetTextWidth(vWidth);
    }
    else if (m_bScrollVertical)
    {
        const uB_Value vHeight = OwnRequiredHeight(0);
        CGUIText::SetTextHeight(vHeight);
        m_bIsTextCut = vHeight > vVisible;
    }
    else
    {
        // The required height is measured at the visible width. If the text is cut, the scrolled
        // width and the visible size are restored; otherwise the base width stays at the visible
        // width.
        const uB_Value vOwnWidth = CGUIText::GetTextWidth();
        const uB_Value vHeight = CGUIText::GetTextHeight();
        CGUIText::SetTextWidth(vVisible);
        m_bIsTextCut = OwnRequiredHeight(vVisible) > vHeight;
        if (m_bIsTextCut)
        {
            CGUIText::SetTextWidth(vOwnWidth);
            m_vNonAnimatedTextSize = vVisible;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Steps, layout and printing

void CGUIScrollingText::DoAnimate(const uB_Value&)
{
    InvalidateArea();
    const uB_Value vS = m_vNonAnimatedTextSize;
    const uB_Value vP = m_vNonAnimatedTextPos;
    uB_Value& rvPos = m_bScrollVertical ? m_vRelYPos : m_vRelXPos;
    uB_Value vNew = rvPos;
    // The position moves back by the step while it stays within S of the saved position P, and
    // otherwise re-enters on the far side. With P = 10, S = 100 and a step of 2, it runs 10, 8,
    // ..., -90, -92, and since -92 + 100 = 8 < 10, the next tick jumps it to 110.
    if (vNew + vS >= vP && vS + vP >= vNew)
        vNew -= static_cast<uB_Value>(m_iAnimationStepSize);
    else
        vNew = m_iAnimationStepSize > 0 ? vP + vS : vP - vS;
    rvPos = vNew;
    InvalidateArea();
    // The focus conditions are checked every tick, so scrolling stops soon after focus leaves.
    if (m_eScrollingCondition == SCROLL_FOCUSED || m_eScrollingCondition == SCROLL_CUT_TEXT_FOCUSED)
        CheckScrollingCondition();
}

void CGUIScrollingText::AdaptText()
{
    // An adapted text may change the cut state, so the next check measures it again.
    if (m_bAdaptText)
        m_bTextAttributesUpdated = true;
    CGUIText::AdaptText();
}

void CGUIScrollingText::PreparePrint()
{
    CGUIText::PreparePrint();
    // The decision is taken on the layout this print shows.
    AdaptText();
    // After the check, only a running text clips its drawing to the visible box.
    CheckScrollingCondition();
    if (m_pkParentObject == nullptr || !IsScrolling())
        return;
    const uB_Value vAbsX = m_pkParentObject->GetAbsXPos();
    const uB_Value vAbsY = m_pkParentObject->GetAbsYPos();
    const uB_Value vS = m_vNonAnimatedTextSize;
    const uB_Value vP = m_vNonAnimatedTextPos;
    CGUIRect kClip;
    // The clip covers the saved visible span on the scroll axis and the text's own span on the
    // other, intersected with the current clip. For example, a parent at x 50 with P = 10 and S =
    // 100 clips a horizontal scroll to x 60..160.
    if (m_bScrollVertical)
    {
        const uB_Value vX = vAbsX + GetRelXPos();
        kClip = CGUIRect(vX, vAbsY + vP, vX + GetTextWidth(), vAbsY + vP + vS);
    }
    else
    {
        const uB_Value vY = vAbsY + GetRelYPos();
        kClip = CGUIRect(vAbsX + vP, vY, vAbsX + vP + vS, vY + GetTextHeight());
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kCurrent;
    rkGfx.GetCliprect(kCurrent);
    kClip.InterSect(kCurrent);
    rkGfx.SetCliprect(kClip);
}

void CGUIScrollingText::PrintText()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kSaved;
    // Whatever clip rect CGUIText::PrintText leaves behind is replaced by the one active on entry.
    rkGfx.GetCliprect(kSaved);
    CGUIText::PrintText();
    rkGfx.SetCliprect(kSaved);
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIScrollingText::WriteToStream(uB_Bool bWriteClassID)
{
    // The stored box is the visible one.
    SetAnimationActiveInternal(false);
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TT_SCROLLING_TEXT, cuiStreamVersion);
    CGUIText::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_SCROLLINGTEXT);
    // The fields are written after the base, between the comment tags, in the same order
    // ReadFields reads them. Writing stops any running scroll until the next
    // CheckScrollingCondition starts it again.
    rkWriter.WriteInt(m_eScrollingCondition, "ScrollingCondition");
    rkWriter.WriteBool(m_bScrollVertical, "ScrollVertical");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiAnimationInterval), "AnimationInterval");
    rkWriter.WriteInt(m_iAnimationStepSize, "AnimationStepSize");
    rkWriter.WriteCommentTag(cpcGroupEndTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIScrollingText::ReadFromStream()
{
    // What is read replaces the box kept aside.
    SetAnimationActiveInternal(false);
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const auto ReadFields = [this, &rkReader]() {
        const uB_Int iCondition = rkReader.ReadInt("ScrollingCondition");
        const uB_Bool bVertical = rkReader.ReadBool("ScrollVertical");
        const uB_Int iInterval = rkReader.ReadInt("AnimationInterval");
        const uB_Int iStep = rkReader.ReadInt("AnimationStepSize");
        // All four fields are read before the check, so the reader has already moved past them
        // when the exception is thrown. The new values are stored without restarting; the next
        // condition check applies them.
        if (iCondition < SCROLL_ALWAYS || iCondition > SCROLL_MANUALLY || iInterval < 0)
        {
            GUI_LOG_ERROR(uB_String("CGUIScrollingText::ReadFromStream: Invalid scrolling condition ") +
                          uB_String(iCondition) + " or interval " + uB_String(iInterval) + ".\n");
            throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String("ScrollingCondition"),
                                         uB_String());
        }
        m_eScrollingCondition = static_cast<ScrollingCondition_t>(iCondition);
        m_bScrollVertical = bVertical;
        m_uiAnimationInterval = static_cast<uB_UInt>(iInterval);
        m_iAnimationStepSize = iStep;
    };
    if (uiVersion < 2)
    {
        ReadFields();
        CGUIText::ReadFromStream();
    }
    else
    {
        CGUIText::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_SCROLLINGTEXT);
        ReadFields();
        rkReader.DeleteCommentTag(cpcGroupEndTag);
    }
    SetRotation(CGUICommonEnums::RO_0);
    // Scrolling was stopped on entry, so this takes the idle path and uses CGUIText's own cut
    // test.
    UpdateIsTextCut();
}
