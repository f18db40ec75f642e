// uPic_Tga: the decoder of uncompressed TGA files (true colour, grey and colour-mapped).
#ifndef UPIC_TGA_H
#define UPIC_TGA_H

#include "uPic_Decoder.h"

// The 18-byte header; the 16-bit fields are read little-endian from their byte offsets.
struct TGAHEADER
{
    uB_UByte IdLength;
    uB_UByte CmapType;
    uB_UByte ImageType;
    uB_UShort CmapIndex;
    uB_UShort CmapLength;
    uB_UByte CmapEntrySize;
    uB_UShort X_Origin;
    uB_UShort Y_Origin;
    uB_UShort ImageWidth;
    uB_UShort ImageHeight;
    uB_UByte PixelDepth;
    uB_UByte ImagDesc;
};

class uPic_Tga : public uPic_Decoder
{
public:
    uPic_Tga() : m_bCompressed(false) {}

    // Accepts type 2 at 24 or 32 bits, type 3 (grey) at 8 bits and type 1 (colour-mapped) at
    // 8 bits with 15-, 16-, 24- or 32-bit map entries, when every byte they need is in the
    // file. The run-length types and every other variant are refused.
    uB_Bool Init(uB_File* pkFile) override;
    uB_UInt GetWidth() override;
    uB_UInt GetHeight() override;
    uB_UInt GetColorBits() override;
    uB_Bool Load(uDrw_Bitmap* pkBitmap) override;
    uPic::DecoderType GetDecoderType() override { return uPic::DECODERTYPE_TGA; }

    uB_Bool m_bCompressed;

private:
    uB_Bool Load_Uncompressed(uDrw_Bitmap* pkBitmap);
};

#endif
