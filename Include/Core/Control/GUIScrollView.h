// CGUIScrollView: a container that shows part of a larger scrolled container through a clipper and moves it with two scroll bars, the wheel and focus changes.
#ifndef GUISCROLLVIEW_H
#define GUISCROLLVIEW_H

#include "GUICompositeObject.h"
#include "GUIRect.h"

class CGUIScrollBar;

// Children: the clipper (child 0, holding the scrolled container as its first child), the
// horizontal bar (child 1) and the vertical bar (child 2). Objects added to a finished view go
// into the scrolled container. The bars' ranges are the container's overflow beyond the clipper,
// so the container's relative position is minus the bars' values. The part pointers do not own:
// the composite owns its children. Main thread only; the scrolling animation runs from the
// framework timer.
class CGUIScrollView : public CGUICompositeObject
{
public:
    // Any streamed number is a value of the type; one beyond these leaves a bar as it is.
    enum ScrollBarPolicy : uB_Int
    {
        AUTOMATIC = 0,
        ALWAYS_VISIBLE = 1,
        NEVER_VISIBLE = 2
    };

    // No parts: the stream supplies them.
    CGUIScrollView();
    CGUIScrollView(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIScrollView(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // The copy has its own fresh parts and the source's settings, not its content.
    CGUIScrollView(const CGUIScrollView& rkSource);
    // Settings only; the children stay.
    CGUIScrollView& operator=(const CGUIScrollView& rkSource);
    ~CGUIScrollView() override;

    // Stored only: they take effect at the next AdjustScrollBars.
    virtual void SetVerticalScrollbarPolicy(ScrollBarPolicy ePolicy) { m_eVerticalScrollBarPolicy = ePolicy; }
    virtual void SetHorizontalScrollbarPolicy(ScrollBarPolicy ePolicy) { m_eHorizontalScrollBarPolicy = ePolicy; }
    ScrollBarPolicy GetVerticalScrollbarPolicy() const { return m_eVerticalScrollBarPolicy; }
    ScrollBarPolicy GetHorizontalScrollbarPolicy() const { return m_eHorizontalScrollBarPolicy; }
    // Keeps clipper, container and bars in step with sizes, content, bar sides and focus.
    virtual void AdjustScrollBars();
    virtual void ScrollToFocussedObject();
    // Scrolls the object into the clipper less the viewport borders: in one jump with inertia 1,
    // else 1/inertia of the distance per animation step.
    virtual void ScrollToObject(CGUIObject* pkObject);
    // Below 1 refused with a warning.
    virtual void SetScrollingInertia(uB_Value vInertia);
    uB_Value GetScrollingInertia() const { return m_vScrollingInertia; }
    // Each negative border refused with a warning; the other is still taken.
    virtual void SetScrollingViewport(uB_Value vX, uB_Value vY);
    uB_Value GetViewportXBorder() const { return m_vViewportXBorder; }
    uB_Value GetViewportYBorder() const { return m_vViewportYBorder; }
    // One step of the scrolling animation: towards the focussed object.
    void DoAnimate(const uB_Value& vTimes) override;
    // The clipper's first child when it is a composite object.
    virtual CGUICompositeObject* GetContainer() const;
    virtual CGUICompositeObject* GetClipper() const { return m_pkClipper; }
    CGUIScrollBar* GetVerticalScrollbar() const { return m_pkVerScrollBar; }
    CGUIScrollBar* GetHorizontalScrollbar() const { return m_pkHorScrollBar; }
    virtual void SaveScrollPosition();
    // -1 (nothing saved) gives the minimum.
    virtual void RestoreScrollPosition();
    uB_Int GetSavedHorizontalScrollPosition() const { return m_iHorScrollPos; }
    uB_Int GetSavedVerticalScrollPosition() const { return m_iVerScrollPos; }
    // A change re-adjusts.
    virtual void SetVerticalScrollBarAtRight(uB_Bool bIsAtRight);
    virtual void SetHorizontalScrollBarAtBottom(uB_Bool bIsAtBottom);
    // False without that bar.
    virtual uB_Bool IsVerticalScrollBarAtRight() const;
    virtual uB_Bool IsHorizontalScrollBarAtBottom() const;
    // A callback every 25 ms unless one runs already.
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();
    virtual void AdjustClipperSize();
    virtual void AdjustContainerSize();

    void SetAutoAdjustScrollViewLayout(uB_Bool b) { m_bAutoAdjustScrollViewLayout = b; }
    uB_Bool GetAutoAdjustScrollViewLayout() const { return m_bAutoAdjustScrollViewLayout; }
    void SetAutoAdjustContainerSize(uB_Bool b) { m_bAutoAdjustContainerSize = b; }
    uB_Bool GetAutoAdjustContainerSize() const { return m_bAutoAdjustContainerSize; }

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void GetFocus() override;
    // The wheel moves the vertical bar, with the modifier the horizontal one; always taken.
    uB_Bool DoScroll(const uB_Value& vAbsX, const uB_Value& vAbsY, const uB_Value& vDelta,
                     const uB_Bool& bModifierActive) override;
    // An unchanged size does nothing; a new one re-adjusts.
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    // Into the scrolled container once the parts exist.
    uB_Bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;

protected:
    // iValue moved by dDelta truncated toward zero, saturated at the ends of the integer range, so
    // that no speed, step or position of any size reaches an undefined conversion.
    static uB_Int OffsetValue(uB_Int iValue, double dDelta);

    void Init();
    void ClearParts();
    void SetPartTags();
    // Shows or hides the bar by its policy; true when its visibility changed.
    uB_Bool ApplyPolicy(CGUIScrollBar* pkBar, ScrollBarPolicy ePolicy, uB_Bool bVertical);

    CGUICompositeObject* m_pkClipper;
    CGUIScrollBar* m_pkHorScrollBar;
    CGUIScrollBar* m_pkVerScrollBar;
    ScrollBarPolicy m_eVerticalScrollBarPolicy;
    ScrollBarPolicy m_eHorizontalScrollBarPolicy;
    uB_Value m_vScrollingInertia;
    uB_Value m_vViewportXBorder;
    uB_Value m_vViewportYBorder;
    uB_Int m_iHorScrollPos;
    uB_Int m_iVerScrollPos;
    uB_Bool m_bIsVerticalScrollBarAtRight;
    uB_Bool m_bIsHorizontalScrollBarAtBottom;
    uB_Bool m_bAutoAdjustScrollViewLayout;
    uB_Bool m_bAutoAdjustContainerSize;
};

#endif
