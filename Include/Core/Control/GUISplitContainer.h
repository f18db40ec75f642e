// CGUISplitContainer: two panes side by side or one above the other, divided by a bar the user drags.
#ifndef GUISPLITCONTAINER_H
#define GUISPLITCONTAINER_H

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIImageResources.h"

// At most two children, the panes; both are sized and placed from the bar's position whenever
// the position, the size or the children change. The bar is drawn over the panes, as an image or
// a filled rectangle, highlighted while the pointer is over it. Main thread only.
class CGUISplitContainer : public CGUICompositeObject, private CGUIColorPropertyObserver
{
public:
    static constexpr uB_UInt INDEX_COLOR = 0;
    static constexpr uB_UInt INDEX_COLORHIGHLIGHTED = 1;

    // Bar at 0 (the stream sets it).
    CGUISplitContainer();
    // Bar centred at half the height.
    CGUISplitContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUISplitContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    ~CGUISplitContainer() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseEnter(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseLeave(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseMove(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Sizes of 20 or less are ignored; the bar keeps its share of the size along its axis.
    void SetWidth(const uB_Value& vX) override;
    void SetHeight(const uB_Value& vY) override;
    // False, adding nothing, when both panes exist.
    uB_Bool AddObject(CGUIObject* pkObject) override;
    // The second pane becomes the first when the first goes.
    void RemoveObject(CGUIObject* pkObject) override;
    uB_Bool DoPostDraw() override;

    // Index 0 puts the object first, 1 second; anything else, null or a third pane is refused.
    uB_Bool AddObject(CGUIObject* pkObject, const uB_UInt& uiIndex);

    void SetHandleSize(const uB_Value& vSize);
    uB_Value GetHandleSize() const { return m_vSplitterSize; }
    void SetHandleOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetHandleOrientation() const { return m_eSplitterOrientation; }
    // Clamped to [half the bar, size minus half the bar].
    void SetHandlePosition(const uB_Value& vPosition);
    // From an absolute pointer position.
    void SetHandlePosition(const uB_Value& vAbsX, const uB_Value& vAbsY);
    uB_Value GetHandlePosition() const { return m_vSplitterPosition; }
    void CenterSplitterHandle();
    void SetHandleImage(const ImageResource_t& eImage, const ImageResource_t& eImageHighlighted);
    void GetHandleImage(ImageResource_t& eImage, ImageResource_t& eImageHighlighted) const;
    void SetHandleColor(const uB_UInt& uiColor, const uB_UInt& uiColorHighlighted);
    void SetHandleColor(const GlobalProperty_t& eColor, const GlobalProperty_t& eColorHighlighted);
    void GetHandleColor(uB_UInt& uiColor, uB_UInt& uiColorHighlighted) const;
    void SetHandleEnlarge(const uB_UInt& uiEnlarge) { m_uiSplitterEnlarge = uiEnlarge; }
    uB_UInt GetHandleEnlarge() const { return m_uiSplitterEnlarge; }
    // On the bar, widened by the enlargement across it.
    uB_Bool IsInsideSplitter(const uB_Value& vAbsX, const uB_Value& vAbsY) const;
    CGUIObject* GetFirstPane() const { return m_pkContainer1; }
    CGUIObject* GetSecondPane() const { return m_pkContainer2; }
    const CGUIRect& GetSplitterRect() const { return m_kSplitterRect; }
    uB_Bool IsHighlighted() const { return m_bInsideHandle; }

private:
    void Init();
    void DeInit();
    void AdjustContainers();
    void OnColorPropertyChange() override;

    CGUICommonEnums::Orientation_t m_eSplitterOrientation;
    uB_Value m_vSplitterPosition;
    uB_Value m_vSplitterSize;
    ImageResource_t m_eSplitterImage;
    ImageResource_t m_eSplitterImageH;
    uB_UInt m_uiSplitterEnlarge;
    CGUIObject* m_pkContainer1;
    CGUIObject* m_pkContainer2;
    CGUIRect m_kSplitterRect;
    uB_Bool m_bInsideHandle;
    uB_Bool m_bDragging;
};

#endif
