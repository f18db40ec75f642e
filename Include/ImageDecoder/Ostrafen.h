// COstrafen: the decoder module of WebP files (lossy, lossless, with or without alpha), through libwebp.
#ifndef OSTRAFEN_H
#define OSTRAFEN_H

#include "GUIImageDecoder.h"

class COstrafen : public CGUIImageDecoder
{
public:
    COstrafen();
    ~COstrafen() override;

    // Decodes straight into the formats libwebp writes in the system's byte order and through a
    // conversion pass into ALPHA_8, RGB_565, BGR_565, the 4444 formats and ABGR_8888; IMAGE_FORMAT
    // becomes ARGB_8888. Other formats are logged and refused. A file in memory (a packed
    // resource file) is decoded from its own bytes.
    uB_Bool LoadImg(CGUIImageData& rkImageData, uB_File* pkFile) override;
};

#endif
