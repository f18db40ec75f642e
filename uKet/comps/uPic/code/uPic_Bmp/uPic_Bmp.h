// uPic_Bmp: the decoder of uncompressed 8-, 16-, 24- and 32-bit BMP files.
#ifndef UPIC_BMP_H
#define UPIC_BMP_H

#include "uPic_Decoder.h"

// The 14-byte file header as it stands in the file.
struct bm_header
{
    uB_UByte acType[2];
    uB_UByte acSize[4];
    uB_UByte acR1[4];
    uB_UByte acOffBits[4];
};

// The information header's fields (the first 40 bytes of any of its versions).
struct bm_info
{
    uB_UInt ulSize;
    uB_Int lWidth;
    uB_Int lHeight;
    uB_UShort usPlanes;
    uB_UShort usBitCount;
    uB_UInt ulCompression;
    uB_UInt ulSizeImage;
    uB_Int lXPPM;
    uB_Int lYPPM;
    uB_UInt ulTotalColors;
    uB_UInt ulImportantColors;
};

class uPic_Bmp : public uPic_Decoder
{
public:
    // Accepts "BM" files without compression, one plane, 8, 16, 24 or 32 bits per pixel, an
    // information header of at least 40 bytes, a valid size and all pixel data in the file.
    uB_Bool Init(uB_File* pkFile) override;
    uB_UInt GetWidth() override;
    uB_UInt GetHeight() override;
    uB_UInt GetColorBits() override;
    uB_Bool Load(uDrw_Bitmap* pkBitmap) override;
    uPic::DecoderType GetDecoderType() override { return uPic::DECODERTYPE_BMP; }
};

#endif
