// CGUIImageCacheReplacementLru: its place for a new image and the image it gives up.
#include "GUIImageCacheReplacementLru.h"

#include "GUIComponentManager.h"
#include "GUIImageCacheReplacementManager.h"
#include "GUITrace.h"

CGUIImageCacheReplacementLru::~CGUIImageCacheReplacementLru()
{
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheReplacementLru::~CGUIImageCacheReplacementLru called.\n"));
}

uB_Bool CGUIImageCacheReplacementLru::Add(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    return m_pCacheManager->AddAtFront(eImageID, uiSize);
}

// Because Bump moves each accessed image to the front, the end holds the least recently used
// image.
ImageResource_t CGUIImageCacheReplacementLru::Remove()
{
    return m_pCacheManager->RemoveFromEnd();
}

// False when the image is not listed or is already first.
uB_Bool CGUIImageCacheReplacementLru::Bump(const ImageResource_t& eImageID)
{
    return m_pCacheManager->BringToFront(eImageID);
}
