// CGUICheckBox: the image check box, a base check box that draws its icon from ten images.
#ifndef GUICHECKBOX_H
#define GUICHECKBOX_H

#include "Control/GUIBaseCheckBox.h"
#include "Control/GUISelectionImages.h"

// One image per selection and state, stretched as a nine-patch over the icon rectangle. Main
// thread only.
class CGUICheckBox : public CGUIBaseCheckBox
{
public:
    CGUICheckBox();
    CGUICheckBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                 const uB_Value& vHeight, uB_Bool bSelected, const ObjectHandle_t& eID);
    CGUICheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, uB_Bool bSelected, const ObjectHandle_t& eID);
    // Takes the images; the borders stay 0.
    CGUICheckBox(const CGUICheckBox& kOther);
    // Takes the images; the borders are not copied.
    CGUICheckBox& operator=(const CGUICheckBox& kOther);
    ~CGUICheckBox() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;

    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    void SetStandardImages();
    CGUINinePatch& GetNinePatch() { return m_kImages.GetNinePatch(); }
    const CGUISelectionImages& GetImages() const { return m_kImages; }
    // The image the icon shows now.
    ImageResource_t GetCurrentImage() const { return m_kImages.Choose(*this, IsSelected()); }

private:
    void Init();

    CGUISelectionImages m_kImages;
};

#endif
