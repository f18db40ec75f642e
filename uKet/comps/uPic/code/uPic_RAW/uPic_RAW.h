// uPic_RAW: the RAW container: bitmaps attached over planes already in a pixel format of the library.
#ifndef UPIC_RAW_H
#define UPIC_RAW_H

#include "uPic_Decoder.h"

// The 20-byte header, five little-endian words.
struct uPic_RAWImageInfoHeader
{
    uB_UInt uiRAW_;  // "RAW "
    uB_UInt uiWidth;
    uB_UInt uiHeight;
    uB_UInt eColorType;  // uPic_Bitmap::ImageType_t of the colour plane
    uB_UInt eAlphaType;  // of the alpha plane; a code without a bitmap type means none
};

class uPic_RAW : public uPic_Decoder
{
public:
    // Accepts the magic with a size of 1 to 32767 pixels a side.
    uB_Bool Init(uB_File* pkFile) override;
    uB_UInt GetWidth() override;
    uB_UInt GetHeight() override;
    // 8 times the colour layout's bytes per pixel.
    uB_UInt GetColorBits() override;
    // A container is attached, never decoded: there is nothing to load.
    uB_Bool Load(uDrw_Bitmap* pkBitmap) override;
    uPic::DecoderType GetDecoderType() override { return uPic::DECODERTYPE_RAW; }
    uB_Bool AttachColorsAndAlphaMaskToBitmap(uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap) override;

    // The bitmap type a layout code gives, 0 for none.
    static uB_UInt BitmapTypeFromImageType(uB_UInt eImageType);
};

#endif
