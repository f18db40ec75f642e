// uPic_RLE: the precompiled run-length image: its file attached, never decoded, to an RLE8 or RLE16 surface.
#ifndef UPIC_RLE_H
#define UPIC_RLE_H

#include "uDrw_PrecompiledImageInfo.h"
#include "uPic_Decoder.h"

// The header of the last Init, shared by every use of the decoder.
extern uDrw_PrecompiledImageInfo g_CurrentPrecompiledImageInfo;

class uPic_RLE : public uPic_Decoder
{
public:
    // Accepts a file whose first 44 bytes can be read and start with the eight magic bytes.
    uB_Bool Init(uB_File* pkFile) override;
    uB_UInt GetWidth() override;
    uB_UInt GetHeight() override;
    // The sum of the header's four channel widths.
    uB_UInt GetColorBits() override;
    // The image is drawn from its run stream: there is nothing to load.
    uB_Bool Load(uDrw_Bitmap* pkBitmap) override;
    uPic::DecoderType GetDecoderType() override { return uPic::DECODERTYPE_RLE; }
    // Creates the surface over the file's bytes: in place (BBT_ROM) when the file hands out
    // aligned constant memory, else over a copy the surface owns (BBT_UDRW). The whole image is
    // checked first; false, with nothing stored, for a unit width other than 8 or 16, a file
    // that is not a complete and consistent image, a short read, a failed allocation or a
    // surface that cannot be made.
    uB_Bool AttachColorsAndAlphaMaskToBitmap(uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap) override;
};

#endif
