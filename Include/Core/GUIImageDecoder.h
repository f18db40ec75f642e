// CGUIImageDecoder: the base of pluggable image decoders, with the colour converter they write pixels through.
#ifndef GUIIMAGEDECODER_H
#define GUIIMAGEDECODER_H

#include "GUICommonEnums.h"
#include "GUIImageData.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class uB_File;

// A decoder rewinds the file first (the loader hands it on unrewound), returns false for a file
// that is not in its format or a wanted type it cannot produce, and on success fills the image
// data with pixels it allocated with array new (MT_MANAGED_INTERNAL).
class CGUIImageDecoder
{
public:
    struct SupportedImageTypes_t
    {
        CGUICommonEnums::ImageType_t eImageType;
        uB_Bool bSupported;
    };

    static const uB_UInt cuiNofImageTypes = 19;

    CGUIImageDecoder();
    virtual ~CGUIImageDecoder();

    virtual uB_Bool LoadImg(CGUIImageData& kImageData, uB_File* pkFile) = 0;

    // Whether the decoder produces the type (false for a value outside the table).
    uB_Bool IsSupported(CGUICommonEnums::ImageType_t eImageType) const;

    const uB_TListDoubleLinked<uB_String>& GetSupportedFileExtensions() const { return m_kSupportedFileExtensions; }

    // Writes one colour uiCount times from pubData[uiDataIndex] on, converted to the output format,
    // and moves uiDataIndex past it. An ARGB_8888 output pixel is one native 0xAARRGGBB word; the
    // byte formats write their channels in the order of their name; 16-bit formats low byte
    // first. An output the converter cannot produce is logged and skipped by ubAdvance per pixel.
    static void WriteConvertedColor(const uB_UInt& uiInputColor, const CGUICommonEnums::ImageType_t& eInputFormat,
                                    const CGUICommonEnums::ImageType_t& eOutputFormat, uB_UByte* pubData,
                                    uB_UInt& uiDataIndex, const uB_UByte& ubAdvance, const uB_UInt& uiCount);

    // Writes uiCount 0xAARRGGBB colours into an output row, byte for byte as WriteConvertedColor
    // writes each of them from ARGB_8888; chosen once per image, so that no pixel pays for the
    // choice of format.
    typedef void (*RowWriter_t)(const uB_UInt* puiColors, uB_UInt uiCount, uB_UByte* pubOut);
    // The row writer of an output format; null for a format the converter cannot write.
    static RowWriter_t GetRowWriter(CGUICommonEnums::ImageType_t eOutputFormat);

protected:
    SupportedImageTypes_t m_kSupportedImageTypes[cuiNofImageTypes];
    uB_TListDoubleLinked<uB_String> m_kSupportedFileExtensions;

    // Marks a type as one the decoder produces (false for a value outside the table).
    uB_Bool SetSupported(CGUICommonEnums::ImageType_t eImageType, uB_Bool bSupported = true);
};

#endif
