// CGUIImage: one image resource shown centred, stretched as a nine-patch or tiled over the control.
#ifndef GUIIMAGE_H
#define GUIIMAGE_H

#include "GUIImageResources.h"
#include "GUINinePatch.h"
#include "GUIObject.h"

// Holds one request on the image it shows. Not focussable, never highlighted. Main thread only.
class CGUIImage : public CGUIObject
{
public:
    enum BlitType_t : uB_Int
    {
        IBT_CENTER = 0,
        IBT_STRETCH = 1,
        IBT_TILED = 2
    };

    CGUIImage();
    CGUIImage(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const ImageResource_t& eImage, const uB_Bool& bStretch, const ObjectHandle_t& eID);
    CGUIImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eImage,
              const uB_Bool& bStretch, const ObjectHandle_t& eID);
    // Sized to the image.
    CGUIImage(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const ImageResource_t& eImage,
              const ObjectHandle_t& eID);
    // The image and the blit type are taken; the borders are not.
    CGUIImage(const CGUIImage& kOther);
    CGUIImage& operator=(const CGUIImage& kOther);
    ~CGUIImage() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    uB_Bool IsHighlightable() const override;

    // Nothing for the image shown already; no invalidation (the caller invalidates).
    void SetImage(const ImageResource_t& eImage, const uB_Bool& bResize);
    ImageResource_t GetImageID() const { return m_eImage; }
    void SetBlitType(const BlitType_t& eBlitType) { m_eBlitType = eBlitType; }
    BlitType_t GetBlitType() const { return m_eBlitType; }
    void SetStretchBlit(uB_Bool bStretch) { m_eBlitType = bStretch ? IBT_STRETCH : IBT_CENTER; }
    uB_Bool GetStretchBlit() const { return m_eBlitType == IBT_STRETCH; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

protected:
    void Init(const ImageResource_t& eImage, const uB_Bool& bStretch);
    // Frees the image; DUMMY_IMAGE takes its place at once, so that a later free does nothing.
    void ReleaseImage();

    ImageResource_t m_eImage;
    CGUINinePatch m_kNinePatch;
    BlitType_t m_eBlitType;
};

#endif
