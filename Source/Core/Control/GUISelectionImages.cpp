// CGUISelectionImages: requests, choice by selection and state, and the nine-patch blit of the icon images.
#include "Control/GUISelectionImages.h"

#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUIResourceManager.h"
#include "GfxWrap.h"

// All ten image fields start as DUMMY_IMAGE, so FreeAll has a defined handle in each slot.
CGUISelectionImages::CGUISelectionImages()
    : m_eSelectedNormal(DUMMY_IMAGE),
      m_eSelectedHighlighted(DUMMY_IMAGE),
      m_eSelectedPressed(DUMMY_IMAGE),
      m_eSelectedGrayedOut(DUMMY_IMAGE),
      m_eSelectedFocussed(DUMMY_IMAGE),
      m_eNotSelectedNormal(DUMMY_IMAGE),
      m_eNotSelectedHighlighted(DUMMY_IMAGE),
      m_eNotSelectedPressed(DUMMY_IMAGE),
      m_eNotSelectedGrayedOut(DUMMY_IMAGE),
      m_eNotSelectedFocussed(DUMMY_IMAGE)
{
}

CGUISelectionImages::~CGUISelectionImages()
{
    // Every slot's request is released.
    FreeAll();
}

ImageResource_t* CGUISelectionImages::Slot(uB_UInt uiSlot)
{
    // Slots run in this order: the selected images normal, highlighted, pressed, grayed out,
    // focussed, then the not-selected images in the same order. uiSlot must be below SLOT_COUNT.
    ImageResource_t* const apeSlots[SLOT_COUNT] = {
        &m_eSelectedNormal,    &m_eSelectedHighlighted,    &m_eSelectedPressed,    &m_eSelectedGrayedOut,
        &m_eSelectedFocussed,  &m_eNotSelectedNormal,      &m_eNotSelectedHighlighted, &m_eNotSelectedPressed,
        &m_eNotSelectedGrayedOut, &m_eNotSelectedFocussed};
    return apeSlots[uiSlot];
}

ImageResource_t CGUISelectionImages::Get(Slot_t eSlot) const
{
    // The const_cast only lets the const Get reuse Slot. The slot is read and never written.
    return *const_cast<CGUISelectionImages*>(this)->Slot(eSlot);
}

void CGUISelectionImages::FreeAll()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (uB_UInt i = 0; i < SLOT_COUNT; ++i)
    {
        ImageResource_t* pe = Slot(i);
        // The slot is set to DUMMY_IMAGE before the old handle is freed, so it never holds a
        // released image.
        const ImageResource_t eOld = *pe;
        *pe = DUMMY_IMAGE;
        rkResources.FreeImageResource(eOld);
    }
}

// Nothing is freed here, so callers run FreeAll first. An image placed in two slots is requested
// twice and later freed twice by FreeAll.
void CGUISelectionImages::TakeAndRequest(const ImageResource_t aeImages[SLOT_COUNT])
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (uB_UInt i = 0; i < SLOT_COUNT; ++i)
    {
        *Slot(i) = aeImages[i];
        rkResources.RequestImageResource(aeImages[i]);
    }
}

void CGUISelectionImages::SetImages(const ImageResource_t& eSelectedFocussed,
                                    const ImageResource_t& eSelectedHighlighted,
                                    const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                                    const ImageResource_t& eSelectedGrayedOut,
                                    const ImageResource_t& eNotSelectedFocussed,
                                    const ImageResource_t& eNotSelectedHighlighted,
                                    const ImageResource_t& eNotSelectedPressed,
                                    const ImageResource_t& eNotSelectedNormal,
                                    const ImageResource_t& eNotSelectedGrayedOut)
{
    // Copies first: the arguments may be references to the very fields freed below.
    const ImageResource_t aeNew[SLOT_COUNT] = {eSelectedNormal,    eSelectedHighlighted,    eSelectedPressed,
                                              eSelectedGrayedOut, eSelectedFocussed,       eNotSelectedNormal,
                                              eNotSelectedHighlighted, eNotSelectedPressed, eNotSelectedGrayedOut,
                                              eNotSelectedFocussed};
    // Images kept across this call are freed and then requested again in the next step.
    FreeAll();
    TakeAndRequest(aeNew);
}

void CGUISelectionImages::SetImages(const CGUISelectionImages& kOther)
{
    // Because the other overload copies its arguments first, kOther may be this object itself.
    SetImages(kOther.m_eSelectedFocussed, kOther.m_eSelectedHighlighted, kOther.m_eSelectedPressed,
              kOther.m_eSelectedNormal, kOther.m_eSelectedGrayedOut, kOther.m_eNotSelectedFocussed,
              kOther.m_eNotSelectedHighlighted, kOther.m_eNotSelectedPressed, kOther.m_eNotSelectedNormal,
              kOther.m_eNotSelectedGrayedOut);
}

ImageResource_t CGUISelectionImages::Choose(const CGUIObject& rkObject, uB_Bool bSelected) const
{
    // The state is chosen as a SEL_ offset and added to this base, so the not-selected images are
    // reached at the same offset from NOTSEL_NORMAL.
    const uB_UInt uiBase = bSelected ? SEL_NORMAL : NOTSEL_NORMAL;
    uB_UInt uiState = SEL_NORMAL;
    // Focus before grayed out, unlike the image button.
    if (rkObject.IsPressed())
        uiState = SEL_PRESSED;
    else if (rkObject.IsHighlighted())
        uiState = SEL_HIGHLIGHTED;
    else if (rkObject.IsFocussed())
        uiState = SEL_FOCUSSED;
    else if (rkObject.IsGrayedOut())
        uiState = SEL_GRAYEDOUT;
    // Priority runs pressed, highlighted, focussed, grayed out. With none of these, the normal
    // image of the chosen half is used.
    return Get(static_cast<Slot_t>(uiBase + uiState));
}

void CGUISelectionImages::Draw(const CGUIObject& rkObject, uB_Bool bSelected, const CGUIRect& kAbsRect) const
{
    // The chosen image is stretched into kAbsRect through m_kNinePatch and drawn fully opaque.
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(Choose(rkObject, bSelected), kAbsRect,
                                                                     m_kNinePatch, 255);
}
