// CGUISelectionImages: the ten icon images of the image check box and the image radio button, with their nine-patch borders.
#ifndef GUISELECTIONIMAGES_H
#define GUISELECTIONIMAGES_H

#include "GUIImageResources.h"
#include "GUINinePatch.h"

class CGUIObject;
class CGUIRect;

// One request is held on each of the ten images while it is held.
class CGUISelectionImages
{
public:
    // Index of each image in the arrays that the stream readers and writers pass.
    enum Slot_t
    {
        SEL_NORMAL = 0,
        SEL_HIGHLIGHTED,
        SEL_PRESSED,
        SEL_GRAYEDOUT,
        SEL_FOCUSSED,
        NOTSEL_NORMAL,
        NOTSEL_HIGHLIGHTED,
        NOTSEL_PRESSED,
        NOTSEL_GRAYEDOUT,
        NOTSEL_FOCUSSED,
        SLOT_COUNT
    };

    CGUISelectionImages();
    ~CGUISelectionImages();

    // Frees all ten, takes the new IDs, then requests all ten: unchanged IDs are freed and
    // requested again, so their counts end where they were.
    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    void SetImages(const CGUISelectionImages& kOther);
    // Frees every image; each becomes DUMMY_IMAGE at once, so that a later free does nothing.
    void FreeAll();
    // Takes the ten IDs (in Slot_t order) without freeing anything and requests them.
    void TakeAndRequest(const ImageResource_t aeImages[SLOT_COUNT]);
    ImageResource_t Get(Slot_t eSlot) const;

    // By selection, then the first state that applies: pressed, highlighted, focussed, grayed out, normal.
    ImageResource_t Choose(const CGUIObject& rkObject, uB_Bool bSelected) const;
    // The chosen image as a nine-patch into the absolute rectangle, alpha 255.
    void Draw(const CGUIObject& rkObject, uB_Bool bSelected, const CGUIRect& kAbsRect) const;

    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

    ImageResource_t m_eSelectedNormal;
    ImageResource_t m_eSelectedHighlighted;
    ImageResource_t m_eSelectedPressed;
    ImageResource_t m_eSelectedGrayedOut;
    ImageResource_t m_eSelectedFocussed;
    ImageResource_t m_eNotSelectedNormal;
    ImageResource_t m_eNotSelectedHighlighted;
    ImageResource_t m_eNotSelectedPressed;
    ImageResource_t m_eNotSelectedGrayedOut;
    ImageResource_t m_eNotSelectedFocussed;
    CGUINinePatch m_kNinePatch;

private:
    CGUISelectionImages(const CGUISelectionImages&);
    CGUISelectionImages& operator=(const CGUISelectionImages&);
    ImageResource_t* Slot(uB_UInt uiSlot);
};

#endif
