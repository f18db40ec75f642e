// CVellicor: the decoder module of JPEG files, through libjpeg.
#ifndef VELLICOR_H
#define VELLICOR_H

#include "GUIImageDecoder.h"

struct jpeg_decompress_struct;
struct VellicorErrorMgr;

class CVellicor : public CGUIImageDecoder
{
public:
    CVellicor();
    ~CVellicor() override;

    // Colour files decode to RGB (RGB_888 for IMAGE_FORMAT), grey ones to one sample for red,
    // green and blue (LUM_8 for IMAGE_FORMAT); alpha is the image data's filler byte. CMYK and
    // YCCK files are refused. Every libjpeg error is logged and refuses the file; a file cut
    // short decodes what it holds.
    uB_Bool LoadImg(CGUIImageData& rkImageData, uB_File* pkFile) override;

private:
    CVellicor(const CVellicor&);
    CVellicor& operator=(const CVellicor&);

    // The decompressor and error manager live as long as the decoder; the library state in them
    // is made afresh by each load and destroyed at its end. The input buffer is this instance's.
    jpeg_decompress_struct* m_psInfo;
    VellicorErrorMgr* m_psJErr;
    uB_UByte* m_pubBuffer;
};

#endif
