// CGUIPageContainer: a container whose children are pages of its own size, swiped one at a time with overshoot, bounce and page indicators.
#ifndef GUIPAGECONTAINER_H
#define GUIPAGECONTAINER_H

#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIEasing.h"
#include "GUINinePatch.h"
#include "GUIPoint.h"
#include "GUIRect.h"
#include "GUITypes.h"
#include "uB_TArray.h"

// The page size is the width (horizontal) or height (vertical); page i lies at scroll position
// -(i x size). The current index is the value; observers hear it at the end of every scroll
// animation. Main thread only.
class CGUIPageContainer : public CGUICompositeObject
{
public:
    CGUIPageContainer();
    // Swipe distance 60.
    CGUIPageContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                      const uB_Value& vHeight, const ObjectHandle_t& eID);
    // Settings and state without the pages, the current page and the indicator rectangles; the
    // copy holds its own requests of the images.
    CGUIPageContainer(const CGUIPageContainer& kOther);
    CGUIPageContainer& operator=(const CGUIPageContainer& kOther);
    // Frees the images it holds.
    ~CGUIPageContainer() override;

    void SetDragActive(uB_Bool b) { m_bDragActive = b; }
    uB_Bool GetDragActive() const { return m_bDragActive; }
    // Distance from the press point before drags move the pages.
    void SetDragDistance(uB_Value v) { m_vMinimumDragDistance = v; }
    uB_Value GetDragDistance() const { return m_vMinimumDragDistance; }
    void SetSwipeDistance(uB_Value v) { m_vSwipeDistance = v; }
    uB_Value GetSwipeDistance() const { return m_vSwipeDistance; }
    void SetOverShoot(uB_Value v) { m_vOverShoot = v; }
    uB_Value GetOverShoot() const { return m_vOverShoot; }
    void SetIndicatorsActive(uB_Bool b) { m_bIndicatorsActive = b; }
    uB_Bool GetIndicatorsActive() const { return m_bIndicatorsActive; }
    void SetNormalEasing(CGUIEasing::EasingType_t eType, uB_Value vDuration);
    void GetNormalEasing(CGUIEasing::EasingType_t& reType, uB_Value& rvDuration) const;
    void SetBounceEasing(CGUIEasing::EasingType_t eType, uB_Value vDuration);
    void GetBounceEasing(CGUIEasing::EasingType_t& reType, uB_Value& rvDuration) const;
    void SetDirection(CGUICommonEnums::Orientation_t eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    void SetBGImage(ImageResource_t eImage);
    ImageResource_t GetBGImage() const { return m_eBGImage; }
    void SetIndicatorImages(ImageResource_t eInactive, ImageResource_t eActive);
    void GetIndicatorImages(ImageResource_t& reInactive, ImageResource_t& reActive) const;
    void SetIndicatorAlignment(CGUICommonEnums::Alignment_t eAlignment);
    CGUICommonEnums::Alignment_t GetIndicatorAlignment() const { return m_eIndicatorAlignment; }
    // Not above 0: the active indicator image's size.
    void SetIndicatorSize(uB_Value vWidth, uB_Value vHeight);
    void GetIndicatorSize(uB_Value& rvWidth, uB_Value& rvHeight) const;
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    // Absolute rectangles of the indicators, one per page.
    const uB_TArray<CGUIRect>& GetIndicatorRects() const { return m_kIndicatorRects; }
    uB_Value GetCurrentPosition() const { return m_vCurrentPosition; }
    uB_Value GetTargetPosition() const { return m_vTargetPosition; }

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool DoDraw() override;
    // Scrolls to the page of the value's index unless the container is being dragged; true.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUICompositeObject::SetValue;
    uB_Bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;
    uB_Bool DoPostDraw() override;

    // The pages reach the page at the next timer step.
    virtual void ScrollTo(uB_UInt uiIndex);
    virtual void ScrollToAnimated(uB_UInt uiIndex);
    virtual uB_UInt GetCurrentIndex() const { return m_uiCurrentIndex; }
    void DoAnimate(const uB_Value& vTimes) override;
    virtual void StartScrollingAnimation();
    // Completes a running animation at once and notifies the value observers.
    virtual void StopScrollingAnimation();

protected:
    uB_Value PageSize() const;
    // Without pages or without a page size there is nothing to swipe.
    uB_Bool CanSwipe() const;
    void ArrangeChildren();
    // Index, current page and target of a scroll to that page; false when there is no such page.
    uB_Bool SetTargetPage(uB_UInt uiIndex);
    void UpdateChildPositions(uB_Value vPosition);
    void AdjustPosition(uB_Value vDelta, uB_Value vTotal);
    uB_Value GetValidPosition(uB_Value vPosition, uB_Value vOffset);
    // First indicator's absolute offset, step and size, from the container's present position.
    void IndicatorGeometry(CGUIPoint& rkFirst, CGUIPoint& rkStep, uB_Value& rvWidth, uB_Value& rvHeight) const;
    void CopySettings(const CGUIPageContainer& kOther);
    void ReplaceImage(ImageResource_t& reHeld, ImageResource_t eNew);
    void FreeImages();
    void RequestImages();

    CGUICommonEnums::Orientation_t m_eDirection;
    uB_Bool m_bDragActive;
    uB_Value m_vMinimumDragDistance;
    uB_Value m_vSwipeDistance;
    uB_Value m_vOverShoot;
    ImageResource_t m_eBGImage;
    CGUINinePatch m_kNinePatch;
    CGUICommonEnums::Alignment_t m_eIndicatorAlignment;
    ImageResource_t m_ePageIndicatorInactive;
    ImageResource_t m_ePageIndicatorActive;
    uB_Value m_vIndicatorWidth;
    uB_Value m_vIndicatorHeight;
    uB_Bool m_bIndicatorsActive;
    uB_UInt m_uiDragTimeStamp;
    uB_UInt m_uiDragStarted;
    CGUIPoint m_kDragStart;
    CGUIEasing::EasingType_t m_eCurrentEasingType;
    uB_Value m_vCurrentEasingDuration;
    CGUIEasing::EasingType_t m_eEasingTypeNormal;
    uB_Value m_vEasingDurationNormal;
    CGUIEasing::EasingType_t m_eEasingTypeBounce;
    uB_Value m_vEasingDurationBounce;
    CGUIObject* m_pkCurrentElement;
    uB_UInt m_uiCurrentIndex;
    uB_Value m_vMaxPosition;
    uB_Value m_vCurrentPosition;
    uB_Value m_vTargetPosition;
    uB_TArray<CGUIRect> m_kIndicatorRects;

};

#endif
