// CPandrome: the decoder module of run-length images, the graphics library's ("uDrw_RLE") and the
// hardware one ("KORU_RLE").
#ifndef PANDROME_H
#define PANDROME_H

#include "GUIImageDecoder.h"

class CPandrome : public CGUIImageDecoder
{
public:
    CPandrome();
    ~CPandrome() override;

    // Reads the 8-byte magic and hands over to the reader of that format. IMAGE_FORMAT becomes
    // ARGB_8888.
    uB_Bool LoadImg(CGUIImageData& rkImageData, uB_File* pkFile) override;
    // The two readers expect the file right behind the magic.
    uB_Bool LoadImg_uDrw(CGUIImageData& rkImageData, uB_File* pkFile);
    uB_Bool LoadImg_KORU(CGUIImageData& rkImageData, uB_File* pkFile);
};

#endif
