// CGUIImageCacheReplacementFifo: its place for a new image and the image it gives up.
#include "GUIImageCacheReplacementFifo.h"

#include "GUIComponentManager.h"
#include "GUIImageCacheReplacementManager.h"
#include "GUITrace.h"

CGUIImageCacheReplacementFifo::~CGUIImageCacheReplacementFifo()
{
    GUI_LOG_DEBUG(uB_String("CGUIImageCacheReplacementFifo::~CGUIImageCacheReplacementFifo called.\n"));
}

uB_Bool CGUIImageCacheReplacementFifo::Add(const ImageResource_t& eImageID, uB_UInt uiSize)
{
    return m_pCacheManager->AddAtFront(eImageID, uiSize);
}

ImageResource_t CGUIImageCacheReplacementFifo::Remove()
{
    return m_pCacheManager->RemoveFromEnd();
}

