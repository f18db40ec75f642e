// uPic_Png: the PNG decoder of the image loader, reading through libpng from a uB_File.
#ifndef UPIC_PNG_H
#define UPIC_PNG_H

#include "uPic_Decoder.h"

#include <png.h>

class uPic_Png : public uPic_Decoder
{
public:
    uPic_Png();
    ~uPic_Png() override;

    // Reads up to the image data and sets the transformations that give 0xAARRGGBB words.
    uB_Bool Init(uB_File* pkFile) override;
    void Release() override;
    uB_UInt GetWidth() override { return m_uiWidth; }
    uB_UInt GetHeight() override { return m_uiHeight; }
    uB_UInt GetColorBits() override { return m_uiColorBits; }
    // True after Init; after Load, whether some pixel is translucent.
    uB_Bool HasAlpha() override { return m_bHasAlpha; }
    // A libpng error (corrupt or truncated data) releases everything and gives false.
    uB_Bool Load(uDrw_Bitmap* pkBitmap) override;
    uPic::DecoderType GetDecoderType() override { return uPic::DECODERTYPE_PNG; }

    static void SetGamma(double dGamma) { m_dScreenGamma = dGamma; }

    uB_Bool m_bHasAlpha;
    uB_UInt m_uiWidth;
    uB_UInt m_uiHeight;
    uB_UInt m_uiColorBits;
    // Of the file of the last Init: bounds what its image and libpng's buffers can need.
    uB_UInt m_uiFileSize;
    png_structp png_ptr;
    png_infop info_ptr;

    static double m_dScreenGamma;

private:
    uB_Bool ReadHeader();
    uB_Bool ReadRows(png_bytepp ppRows);

    uPic_Png(const uPic_Png&);
    uPic_Png& operator=(const uPic_Png&);
};

#endif
