// CLindqual: the decoder module of BLU files (RGB565 pixels with an optional alpha plane).
#ifndef LINDQUAL_H
#define LINDQUAL_H

#include "GUIImageDecoder.h"

class CLindqual : public CGUIImageDecoder
{
public:
    CLindqual();
    ~CLindqual() override;

    // Reads "BLU", a free byte, width, height, the colour plane's byte count (width x height x 2)
    // and the alpha flag, all little-endian; then the RGB565 plane and, with the flag, one alpha
    // byte a pixel. IMAGE_FORMAT becomes RGBA_8888.
    uB_Bool LoadImg(CGUIImageData& rkImageData, uB_File* pkFile) override;
};

#endif
