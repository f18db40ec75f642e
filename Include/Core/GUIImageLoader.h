// CGUIImageLoader: the chain of image decoders that a program hands over; loads a file through the first that accepts it.
#ifndef GUIIMAGELOADER_H
#define GUIIMAGELOADER_H

#include "GUIImageData.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUIImageDecoder;

class CGUIImageLoader
{
public:
    // Entries compare by their count of successful loads.
    struct ImageDecoderEntry_t
    {
        CGUIImageDecoder* m_pkImageDecoder;
        uB_UInt m_uiNumCalls;

        bool operator==(const ImageDecoderEntry_t& rkOther) const { return m_uiNumCalls == rkOther.m_uiNumCalls; }
        bool operator<(const ImageDecoderEntry_t& rkOther) const { return m_uiNumCalls < rkOther.m_uiNumCalls; }
        bool operator>(const ImageDecoderEntry_t& rkOther) const { return m_uiNumCalls > rkOther.m_uiNumCalls; }
    };

    // Registers a new loader with the component manager unless it has one.
    static void CreateInstance();
    static void DeleteInstance();

    CGUIImageLoader();
    ~CGUIImageLoader();

    // The loader owns the decoder from now on.
    void AddDecoder(CGUIImageDecoder* pImageDecoder);
    // Decoders are tried in the order they were added until one has loaded something; from then
    // on the one with the most loads goes first. The file's extension plays no part.
    uB_Bool LoadImg(CGUIImageData& pImageData, const uB_String& kFilePath);
    // Adds every decoder's file-name patterns to the front of the caller's list.
    void AddSupportedFileExtensions(uB_TListDoubleLinked<uB_String>& kSupportedExtensions) const;
    // Deletes every decoder.
    void DeInit();

    uB_UInt GetNofDecoders() const { return m_kDecoderList.GetQuantity(); }

private:
    CGUIImageLoader(const CGUIImageLoader&);
    CGUIImageLoader& operator=(const CGUIImageLoader&);

    uB_TListDoubleLinked<ImageDecoderEntry_t> m_kDecoderList;
};

#endif
