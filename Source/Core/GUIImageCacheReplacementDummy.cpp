// CGUIImageCacheReplacementDummy: its place for a new image and the image it gives up.
#include "GUIImageCacheReplacementDummy.h"

#include "GUIComponentManager.h"
#include "GUIImageCacheReplacementManager.h"
#include "GUITrace.h"

CGUIImageCacheReplacementDummy::~CGUIImageCacheReplacementDummy()
{
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheReplacementDummy::~CGUIImageCacheReplacementDummy called.\n"));
}

// Places each image at the front of the list.
uB_Bool CGUIImageCacheReplacementDummy::Add(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    return m_pCacheManager->AddAtFront(eImageID, uiSize);
}

// Never gives up an image, so UnloadImage then takes victims from the used list, and
// CopyCacheContents moves nothing out of this policy.
ImageResource_t CGUIImageCacheReplacementDummy::Remove()
{
    GUI_LOG_WARNING(uB_String("CGUIImageCacheReplacementDummy: Remove called on dummy replacement policy!\n"));
    return DUMMY_IMAGE;
}

