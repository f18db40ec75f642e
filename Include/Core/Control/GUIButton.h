// CGUIButton: the image button, a base button that draws one of five state images.
#ifndef GUIBUTTON_H
#define GUIBUTTON_H

#include "Control/GUIBaseButton.h"
#include "GUIImageResources.h"
#include "GUINinePatch.h"
#include "GUIRect.h"

// Every image the button holds is requested while it is held. Images are placed centred,
// stretched as a nine-patch, as a nine-patch in a manual rectangle, or tiled; the label is
// printed over them. Main thread only.
class CGUIButton : public CGUIBaseButton
{
public:
    enum BlitType_t : uB_Int
    {
        BBT_CENTER = 0,
        BBT_MANUAL_LAYOUT = 1,
        BBT_STRETCH = 2,
        BBT_TILED = 3
    };

    CGUIButton();
    CGUIButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
               const uB_Value& vHeight, const uB_String& kText, CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
               CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
               const uB_Value& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
               const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
               CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    // Sized to the normal image; the standard images are not applied.
    CGUIButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, CGUICommandPtr pkCommand,
               const ImageResource_t& eNormal, const ImageResource_t& ePressed, const ImageResource_t& eHighlighted,
               const ImageResource_t& eGrayedOut, const ImageResource_t& eFocused, const ObjectHandle_t& eID);
    CGUIButton(const CGUIButton& kOther);
    // The blit type is not copied.
    CGUIButton& operator=(const CGUIButton& kOther);
    ~CGUIButton() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;

    // Only the IDs that differ are freed and requested; the blit rectangle is reset in any case.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                   const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                   const ImageResource_t& eFocused);
    void GetImages(ImageResource_t& eNormal, ImageResource_t& ePressed, ImageResource_t& eHighlighted,
                   ImageResource_t& eGrayedOut, ImageResource_t& eFocused) const;
    void SetStandardImages();
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    void SetBlitType(const BlitType_t& eBlitType) { m_eBlitType = eBlitType; }
    BlitType_t GetBlitType() const { return m_eBlitType; }
    void SetBlitRect(const CGUIRect& kRect) { m_kBlitRect = kRect; }
    const CGUIRect& GetBlitRect() const { return m_kBlitRect; }

    // The state's image: pressed, highlighted, grayed out, focussed, normal.
    ImageResource_t GetCurrentImage() const;

    // Frees the held image and leaves DUMMY_IMAGE in its place, so that a later free does nothing.
    static void ReleaseImage(ImageResource_t& reImage);
    // Frees the held image unless it is eNew, then takes and requests eNew.
    static void ReplaceImage(ImageResource_t& reImage, const ImageResource_t& eNew);

protected:
    // The first that applies: pressed, highlighted, grayed out, focussed, else normal.
    ImageResource_t ChooseByState(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                                  const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                                  const ImageResource_t& eFocused) const;
    void Init();
    // (0, 0, normal image width, its height); all 0 without a normal image.
    void ResetBlitRect();
    void FreeImages();
    void RequestImages();
    // The top-left corner of an image of the given size centred in the button.
    void CentredImagePos(uB_UInt uiWidth, uB_UInt uiHeight, uB_Value& vX, uB_Value& vY) const;

    ImageResource_t m_eBtnNormal = DUMMY_IMAGE;
    ImageResource_t m_eBtnHighlighted = DUMMY_IMAGE;
    ImageResource_t m_eBtnPressed = DUMMY_IMAGE;
    ImageResource_t m_eBtnGrayedOut = DUMMY_IMAGE;
    ImageResource_t m_eBtnFocused = DUMMY_IMAGE;
    CGUINinePatch m_kNinePatch;
    BlitType_t m_eBlitType = BBT_STRETCH;
    CGUIRect m_kBlitRect;
};

#endif
