// uPic_BLU: the BLU container: an RGB565 plane and an optional 8-bit alpha plane, attached as they are.
#ifndef UPIC_BLU_H
#define UPIC_BLU_H

#include "uPic_Decoder.h"

// The 20-byte header, five little-endian words.
struct uPic_BLUImageInfoHeader
{
    uB_UInt uiBLU_;  // "BLU" in bytes 0 to 2; byte 3 is not examined
    uB_UInt uiWidth;
    uB_UInt uiHeight;
    uB_UInt uiNumberOfBytes;  // of the colour plane: width * height * 2
    uB_UInt uiHasAlpha;
};

class uPic_BLU : public uPic_Decoder
{
public:
    // Accepts the magic with a size of 1 to 32767 pixels a side and a colour plane length
    // that matches it.
    uB_Bool Init(uB_File* pkFile) override;
    uB_UInt GetWidth() override;
    uB_UInt GetHeight() override;
    uB_UInt GetColorBits() override { return 16; }
    // A container is attached, never decoded: there is nothing to load.
    uB_Bool Load(uDrw_Bitmap* pkBitmap) override;
    uPic::DecoderType GetDecoderType() override { return uPic::DECODERTYPE_BLU; }
    uB_Bool AttachColorsAndAlphaMaskToBitmap(uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap) override;
};

#endif
