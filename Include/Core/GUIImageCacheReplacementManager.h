// CGUIImageCacheReplacementManager: the interface of one list of the image cache.
#ifndef GUIIMAGECACHEREPLACEMENTMANAGER_H
#define GUIIMAGECACHEREPLACEMENTMANAGER_H

#include "GUIImageResources.h"
#include "uB_Types.h"

class CGUIImageCacheReplacementManager
{
public:
    virtual uB_Bool AddAtFront(const ImageResource_t& eImageID, uB_UInt uiSize) = 0;
    virtual uB_Bool AddSortedBySize(const ImageResource_t& eImageID, uB_UInt uiSize) = 0;
    virtual uB_Bool BringToFront(const ImageResource_t& eImageID) = 0;
    virtual uB_Bool Contains(const ImageResource_t& eImageID) = 0;
    // The sum of the sizes of the images in the list, in bytes.
    virtual uB_UInt GetSize() = 0;
    virtual uB_UInt GetQuantity() = 0;
    virtual uB_Bool IsEmpty() = 0;
    virtual uB_Bool Remove(const ImageResource_t& eImageID) = 0;
    // The last image, taken out of the list; 0 for an empty list.
    virtual ImageResource_t RemoveFromEnd() = 0;
    virtual ~CGUIImageCacheReplacementManager() {}
};

#endif
