// CGUIImageCacheReplacementGreedy: its place for a new image and the image it gives up.
#include "GUIImageCacheReplacementGreedy.h"

#include "GUIComponentManager.h"
#include "GUIImageCacheReplacementManager.h"
#include "GUITrace.h"

CGUIImageCacheReplacementGreedy::~CGUIImageCacheReplacementGreedy()
{
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheReplacementGreedy::~CGUIImageCacheReplacementGreedy called.\n"));
}

uB_Bool CGUIImageCacheReplacementGreedy::Add(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    return m_pCacheManager->AddSortedBySize(eImageID, uiSize);
}

ImageResource_t CGUIImageCacheReplacementGreedy::Remove()
{
    return m_pCacheManager->RemoveFromEnd();
}

