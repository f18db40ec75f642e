// CGUIAnimatedImage: an image control that steps through a list of frames on the timer.
#ifndef GUIANIMATEDIMAGE_H
#define GUIANIMATEDIMAGE_H

#include "Control/GUIImage.h"
#include "uB_TArray.h"

// Forwards once or repeatedly, or back and forth; the frame shown can also be set by index (for
// example from the data pool). Holds one request per frame besides the image control's own on
// the frame shown. Main thread only.
class CGUIAnimatedImage : public CGUIImage
{
public:
    CGUIAnimatedImage();
    CGUIAnimatedImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Bool& bStretch,
                      uB_UInt uiFrameDelay, const ObjectHandle_t& eID);
    CGUIAnimatedImage(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                      const uB_Value& vHeight, const uB_Bool& bStretch, uB_UInt uiFrameDelay,
                      const ObjectHandle_t& eID);
    ~CGUIAnimatedImage() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Nothing while the image shown is DUMMY_IMAGE.
    uB_Bool DoDraw() override;
    // The frame at the value's index (modulo the frame count); true.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUIImage::SetValue;
    void DoAnimate(const uB_Value& vTimes) override;
    // Registers at the frame delay; a delay of 0 never registers.
    void StartAnimation() override;
    void StopAnimation() override;

    void SetImages(uB_TArray<ImageResource_t>& aImages);
    // DUMMY_IMAGE beyond the end.
    ImageResource_t GetImage(const uB_UInt& uiIndex) const;
    uB_UInt GetNumberOfImages() const { return m_aImageIDs.GetQuantity(); }
    uB_UInt GetIndexOfVisibleImage() const { return m_uiVisibleImageIndex; }
    void SetAnimationIndex(const uB_UInt& uiIndex);
    // Always restarts: a delay above 0 starts the animation.
    void SetFrameDelay(const uB_UInt& uiFrameDelay);
    uB_UInt GetFrameDelay() const { return m_uiFrameDelay; }
    void SetAutoStart(const uB_Bool& bAutoStart) { m_bAutoStart = bAutoStart; }
    uB_Bool GetAutoStart() const { return m_bAutoStart; }
    void SetRepeat(const uB_Bool& bRepeat) { m_bRepeat = bRepeat; }
    uB_Bool GetRepeat() const { return m_bRepeat; }
    // Switching it off also turns the direction forwards.
    void SetToggle(const uB_Bool& bToggle);
    uB_Bool GetToggle() const { return m_bToggle; }

private:
    CGUIAnimatedImage(const CGUIAnimatedImage&);
    CGUIAnimatedImage& operator=(const CGUIAnimatedImage&);
    void InitDefaults(uB_UInt uiFrameDelay);

    uB_TArray<ImageResource_t> m_aImageIDs;
    uB_Bool m_bRepeat;
    uB_Bool m_bAutoStart;
    uB_UInt m_uiFrameDelay;
    uB_UInt m_uiVisibleImageIndex;
    uB_Bool m_bToggle;
    uB_Bool m_bForward;
};

#endif
