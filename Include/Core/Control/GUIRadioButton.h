// CGUIRadioButton: the image radio button, drawn from ten images like the image check box.
#ifndef GUIRADIOBUTTON_H
#define GUIRADIOBUTTON_H

#include "Control/GUIBaseRadioButton.h"
#include "Control/GUISelectionImages.h"

// Main thread only.
class CGUIRadioButton : public CGUIBaseRadioButton
{
public:
    // No standard images, whatever the global property says: the stream brings the images.
    CGUIRadioButton();
    CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                    const uB_Value& vHeight, uB_Bool bSelected, const ObjectHandle_t& eID);
    CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, uB_Bool bSelected,
                    const ObjectHandle_t& eID);
    CGUIRadioButton(const CGUIRadioButton& kOther);
    CGUIRadioButton& operator=(const CGUIRadioButton& kOther);
    ~CGUIRadioButton() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;

    // Ten images: the focussed, highlighted, pressed, normal and grayed-out looks, once for the
    // selected button and once for the unselected one.
    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    void SetStandardImages();
    // Returns a reference into the image set, so a caller's changes act on the nine-patch this
    // button itself holds.
    CGUINinePatch& GetNinePatch() { return m_kImages.GetNinePatch(); }
    const CGUISelectionImages& GetImages() const { return m_kImages; }
    // The choice is made again on every call from the button itself and IsSelected(), so it
    // follows a change of selection or state at once.
    ImageResource_t GetCurrentImage() const { return m_kImages.Choose(*this, IsSelected()); }

private:
    // The ten images and their nine-patch; the image getters above all read from this one member.
    CGUISelectionImages m_kImages;
};

#endif
