// CGUIImageStack: browses a list of images one at a time with a zooming cross-fade between them.
#ifndef GUIIMAGESTACK_H
#define GUIIMAGESTACK_H

#include "Control/GUIImage.h"
#include "uB_TArray.h"

// The current image rests at the static scale; the previous one waits behind it, smaller and
// invisible. Page keys and vertical drags of more than half the height start a 20 ms-tick
// transition that lasts the frame delay. Holds one request per image besides the image
// control's own on the current one. Main thread only.
class CGUIImageStack : public CGUIImage
{
public:
    enum AnimationDirection
    {
        AD_NONE = 0,
        AD_IN = 1,
        AD_OUT = 2
    };

    CGUIImageStack();
    CGUIImageStack(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const uB_UInt& uiFrameDelay, const ObjectHandle_t& eID);
    CGUIImageStack(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_UInt& uiFrameDelay,
                   const ObjectHandle_t& eID);
    ~CGUIImageStack() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const uB_UInt& uiModifiers) override;
    // False without images.
    uB_Bool DoDraw() override;
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUIImage::SetValue;
    void DoAnimate(const uB_Value& vTimes) override;
    void StartAnimation() override;
    void StopAnimation() override;

    void SetImages(uB_TArray<ImageResource_t>& aImages);
    ImageResource_t GetImage(const uB_UInt& uiIndex) const;
    uB_UInt GetNumberOfImages() const { return m_aImageIDs.GetQuantity(); }
    uB_UInt GetIndexOfVisibleImage() const { return m_uiVisibleImageIndex; }
    // Shows the image at the index (modulo the count) without a transition.
    void SetAnimationIndex(const uB_UInt& uiIndex);
    void SetFrameDelay(const uB_UInt& uiFrameDelay);
    uB_UInt GetFrameDelay() const { return m_uiFrameDelay; }
    void SetMaximumZoomFactor(uB_Value vScale) { m_vMaxScale = vScale; }
    uB_Value GetMaximumZoomFactor() const { return m_vMaxScale; }
    void SetMinimumZoomFactor(uB_Value vScale) { m_vMinScale = vScale; }
    uB_Value GetMinimumZoomFactor() const { return m_vMinScale; }
    void SetStaticZoomFactor(uB_Value vScale) { m_vStaticScale = vScale; }
    uB_Value GetStaticZoomFactor() const { return m_vStaticScale; }
    // Both need two images and do nothing while a transition runs.
    void ShowNext();
    void ShowPrevious();
    uB_Value GetAnimationPercentage() const { return m_vAnimationPercentage; }
    AnimationDirection GetDirection() const { return m_eDirection; }

private:
    CGUIImageStack(const CGUIImageStack&);
    CGUIImageStack& operator=(const CGUIImageStack&);
    void Init();
    // Ends the transition: the current image shown, the observers told its index.
    void FinishTransition();
    void BlitScaledImage(const ImageResource_t& eImage, uB_Value vScale, uB_Value vYOffset, uB_UByte ubAlpha);

    AnimationDirection m_eDirection;
    uB_Value m_vAnimationPercentage;
    uB_TArray<ImageResource_t> m_aImageIDs;
    uB_UInt m_uiFrameDelay;
    uB_UInt m_uiVisibleImageIndex;
    uB_Value m_vMaxScale;
    uB_Value m_vMinScale;
    uB_Value m_vStaticScale;
    uB_Value m_vDragStartY;
};

#endif
