// Helpers for controls that hold a list of images: requests, and the "Images" stream group.
#ifndef GUIIMAGELIST_P_H
#define GUIIMAGELIST_P_H

#include "GUIComponentManager.h"
#include "GUIImageResources.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "uB_TArray.h"

namespace GUIImageList
{
// Frees every image and empties the list, so that a later free finds nothing.
inline void FreeAll(uB_TArray<ImageResource_t>& raImages)
{
    uB_TArray<ImageResource_t> aOld;
    aOld.SetQuantity(raImages.GetQuantity(), false);
    for (uB_UInt i = 0; i < raImages.GetQuantity(); ++i)
        aOld[i] = raImages[i];
    raImages.SetQuantity(0, false);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (uB_UInt i = 0; i < aOld.GetQuantity(); ++i)
        rkResources.FreeImageResource(aOld[i]);
}

// Requests every new image, frees every old one, then copies the list.
inline void Replace(uB_TArray<ImageResource_t>& raHeld, const uB_TArray<ImageResource_t>& raNew)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (uB_UInt i = 0; i < raNew.GetQuantity(); ++i)
        rkResources.RequestImageResource(raNew[i]);
    uB_TArray<ImageResource_t> aCopy;
    aCopy.SetQuantity(raNew.GetQuantity(), false);
    for (uB_UInt i = 0; i < raNew.GetQuantity(); ++i)
        aCopy[i] = raNew[i];
    FreeAll(raHeld);
    raHeld.SetQuantity(aCopy.GetQuantity(), false);
    for (uB_UInt i = 0; i < aCopy.GetQuantity(); ++i)
        raHeld[i] = aCopy[i];
}

// "Images", "NumberOfImages", one "ImageID" each, "/Images" into the (empty) list. The count
// comes from outside: a negative one is refused, and the list grows with each ID read, so a
// count larger than the IDs there fails on the first missing tag with every ID read so far
// held (and requested) by the list.
inline void Read(uB_TArray<ImageResource_t>& raImages, const uB_Char* pcCaller)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Images");
    const uB_Int iCount = rkReader.ReadInt("NumberOfImages");
    if (iCount < 0)
    {
        GUI_LOG_ERROR(uB_String(pcCaller) + "::ReadFromStream: Negative number of images " + uB_String(iCount) +
                      ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String("NumberOfImages"), uB_String());
    }
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (uB_Int i = 0; i < iCount; ++i)
    {
        const ImageResource_t eImage = rkReader.ReadImageID("ImageID");
        raImages.AddElement(eImage, true);
        rkResources.RequestImageResource(eImage);
    }
    rkReader.DeleteCommentTag("/Images");
}

inline void Write(const uB_TArray<ImageResource_t>& raImages)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("Images");
    rkWriter.WriteInt(static_cast<uB_Int>(raImages.GetQuantity()), "NumberOfImages");
    for (uB_UInt i = 0; i < raImages.GetQuantity(); ++i)
        rkWriter.WriteImageID(raImages[i], "ImageID");
    rkWriter.WriteCommentTag("/Images");
}
}  // namespace GUIImageList

#endif
