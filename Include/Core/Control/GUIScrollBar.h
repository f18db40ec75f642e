// CGUIScrollBar: a slider between two arrow buttons that moves another object along one axis.
#ifndef GUISCROLLBAR_H
#define GUISCROLLBAR_H

#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIObserver.h"
#include "GUIRange.h"
#include "Utils/SafeGUIObjectPtr.h"

class CGUISlider;
class CGUIButton;

// Children in this order: the slider, the up/left button, the down/right button (streaming
// relies on it). Every change of the slider's value by d moves the scrolled object by -d pixels
// along the slider's orientation. The bar observes the slider's data-pool connector. The scroll
// speed (pixels per arrow step and per wheel notch) is the slider's animation speed. Main thread
// only; the arrow repeat runs from the framework timer.
class CGUIScrollBar : public CGUICompositeObject, public CGUIObserver
{
public:
    // No parts: the stream supplies them.
    CGUIScrollBar();
    // 20 x 20 at (0, 0), then the parts; a horizontal bar takes its parent's width, a vertical
    // one its parent's height.
    CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject, const uB_UInt& uiStepSize,
                  const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eStyle,
                  const ObjectHandle_t& eID);
    // The parts and the observation belong to one bar.
    CGUIScrollBar(const CGUIScrollBar&) = delete;
    CGUIScrollBar& operator=(const CGUIScrollBar&) = delete;
    ~CGUIScrollBar() override;

    void SetScrolledObject(CGUIObject* pkObject);
    CGUIObject* GetScrolledObject() const { return m_pkScrolledObject.get(); }
    CGUISlider* GetSlider() const { return m_pkSlider; }
    CGUIButton* GetUpLeftButton() const { return m_pkUpLeftButton; }
    CGUIButton* GetDownRightButton() const { return m_pkDownRightButton; }
    ObjectHandle_t GetScrolledObjectID() const { return m_eScrolledObject; }

    // The slider's range; without a slider logged and thrown as CGUIException.
    const CGUIRange& GetRange() const;
    void SetScrollInterval(const uB_UInt& uiInterval) { m_uiScrollInterval = uiInterval; }
    uB_UInt GetScrollInterval() const { return m_uiScrollInterval; }
    // Nothing without a slider; 0 then.
    void SetScrollSpeed(const uB_UInt& uiSpeed);
    uB_UInt GetScrollSpeed() const;
    // Visibility of both buttons; the slider keeps its place until AdaptSliderSize.
    void HideButtons(const uB_Bool& bHide);

    // The slider's range becomes 0 .. the scrolled object's overflow beyond a clipper of the size.
    void RecalculateScrollingRange(uB_Value vClipperSize);
    // The slider between visible buttons, else over the whole bar.
    void AdaptSliderSize();
    // The knob shows the visible share: L x L / (L + range length).
    void AdaptKnobSize();

    // The integer value to the slider, which clamps it; without a slider to the bar's observers.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUICompositeObject::SetValue;
    void RemoveObject(CGUIObject* pkObject) override;

    // An arrow pressed starts the repeat; the press alone does not step.
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // An arrow released on itself steps once more and stops the repeat.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // An arrow dragged off stops the repeat; never taken.
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;

    using CGUIObserver::OnNotification;
    // The slider's value changed: the scrolled object moves by the difference.
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;
    // One repeat step of the held arrow.
    void DoAnimate(const uB_Value& vTimes) override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    void Init();
    void DeInit();
    void CreateChildObjects(const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                            const CGUICommonEnums::Orientation_t& eStyle);
    // The slider's value becomes the last seen value moved one scroll speed down or up, computed
    // signed and clamped by the slider's range.
    void Step(uB_Bool bDownRight);
    void RecordAnchors();
    // The pressed object of the event handler when it is one of the arrows; null otherwise.
    CGUIButton* PressedArrow() const;

    uB_UInt m_uiScrollInterval;
    uB_Bool m_bScrollDownRight;
    uB_Int m_iOldValue;
    CSafeGUIObjectPtr m_pkScrolledObject;
    CGUISlider* m_pkSlider;
    CGUIButton* m_pkUpLeftButton;
    CGUIButton* m_pkDownRightButton;
    ObjectHandle_t m_eScrolledObject;
    uB_Bool m_bAutoStretch;

};

#endif
