// CGUIScrollingText: a text that runs through its box on the framework timer when it does not fit or when its condition says.
#ifndef GUISCROLLINGTEXT_H
#define GUISCROLLINGTEXT_H

#include "Control/GUIText.h"
#include "GUIAnimatable.h"

// While it scrolls the text object is given its full size along the scroll direction and the
// visible box (size and home position) is kept aside; the size and position operations then show
// the visible box, so a holder never sees the full size. Printing clips to the visible box.
// Main thread only.
class CGUIScrollingText : public CGUIText, public CGUIAnimatable
{
public:
    static const uB_Char* const XMLTAG_SCROLLINGTEXT;

    enum ScrollingCondition_t : uB_Int
    {
        SCROLL_ALWAYS = 0,
        SCROLL_FOCUSED = 1,
        SCROLL_CUT_TEXT_ALWAYS = 2,
        SCROLL_CUT_TEXT_FOCUSED = 3,
        SCROLL_MANUALLY = 4
    };

    CGUIScrollingText(const CGUIObject* pkParentObject, const uB_String& kText, const uB_Value& vXPos,
                      const uB_Value& vYPos, const uB_Bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkParentObject, const uB_String* pkText, const uB_Value& vXPos,
                      const uB_Value& vYPos, const uB_Bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const uB_Value& vXPos,
                      const uB_Value& vYPos, const uB_Bool& bSingleLine);
    // No containing object, DUMMY_TEXT, single line.
    CGUIScrollingText();
    // A plain text becomes a manual scrolling text with its content and settings, turned to RO_0.
    explicit CGUIScrollingText(const CGUIText& kText);
    // The settings of the source; a scrolling source gives its visible box. Rotation RO_0.
    CGUIScrollingText(const CGUIScrollingText& kOther);
    ~CGUIScrollingText() override;

    uB_Value GetTextHeight() const override;
    uB_Value GetTextWidth() const override;
    void PrintText() override;
    void SetTextWidth(const uB_Value& vWidth) override;
    void SetTextHeight(const uB_Value& vHeight) override;
    void SetRelXPos(const uB_Value& vXPos) override;
    uB_Value GetRelXPos() const override;
    void SetRelYPos(const uB_Value& vYPos) override;
    uB_Value GetRelYPos() const override;
    CGUIText* Clone() const override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void AdaptText() override;
    // One step along the scroll direction; the argument is not used.
    void DoAnimate(const uB_Value& vTimes) override;

    void SetAnimationMode(ScrollingCondition_t eCondition);
    ScrollingCondition_t GetAnimationMode() const { return m_eScrollingCondition; }
    // Manual mode only; any other condition ignores the call (with a debug line).
    void SetAnimationActive(uB_Bool bActive);
    // While scrolling the text stops, turns and starts again in the new direction.
    void SetScrollVertical(uB_Bool bVertical);
    uB_Bool GetScrollVertical() const { return m_bScrollVertical; }
    void SetAnimationInterval(uB_UInt uiInterval);
    uB_UInt GetAnimationInterval() const { return m_uiAnimationInterval; }
    void SetAnimationStepSize(uB_Int iStepSize) { m_iAnimationStepSize = iStepSize; }
    uB_Int GetAnimationStepSize() const { return m_iAnimationStepSize; }
    uB_Bool IsScrollingTextCut() const { return m_bIsTextCut; }
    // The visible box and home position back in the text object.
    void ResetTextPosition();

protected:
    void PreparePrint() override;
    void CheckScrollingCondition();
    void UpdateIsTextCut();
    void SetAnimationActiveInternal(uB_Bool bActive);

    uB_Value m_vNonAnimatedTextSize = 0;
    uB_Value m_vNonAnimatedTextPos = 0;
    ScrollingCondition_t m_eScrollingCondition = SCROLL_MANUALLY;
    uB_Bool m_bScrollVertical = false;
    uB_UInt m_uiAnimationInterval = 30;
    uB_Int m_iAnimationStepSize = 1;
    uB_Bool m_bIsTextCut = false;
    uB_Bool m_bTextAttributesUpdated = false;

private:
    void Init();
    uB_Bool IsScrolling() const;
    // Whether the overridden size and position operations show the visible box along this axis.
    uB_Bool ShowsVisibleBox(uB_Bool bVertical) const;
    // The height all lines need at the text's own width, measured on the text's own box.
    uB_Value OwnRequiredHeight(uB_Value vWidth);

    // Set while the text measures itself on its own box: the overrides pass straight through.
    uB_Bool m_bOwnBox = false;
};

#endif
