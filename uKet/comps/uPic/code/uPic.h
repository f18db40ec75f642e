// uPic: the image loader: decoder table, probing by content and the load pipeline into uDrw bitmaps.
#ifndef UPIC_H
#define UPIC_H

#include "uB_Types.h"

class uB_File;
class uDrw_Bitmap;
class uDrw_Screen;
class uPic_Bitmap;
class uPic_Decoder;

class uPic
{
public:
    // Index into the decoder table and the probe order.
    enum DecoderType
    {
        DECODERTYPE_JPEG = 0,
        DECODERTYPE_PNG = 1,
        DECODERTYPE_BMP = 2,
        DECODERTYPE_TGA = 3,
        DECODERTYPE_RLE = 4,
        DECODERTYPE_RAW = 5,
        DECODERTYPE_BLU = 6,
        DECODERTYPE_QUANTITY = 7,
        DECODERTYPE_UNKNWON = 7
    };

    // Bits 0 to 15 of the load flags are the loader's; bits 16 to 31 go to the stretched blit.
    enum LoadImage_Flags
    {
        DITHER_ORDERED15 = 1,
        LOAD_UNSTRETCHED = 2
    };

    // Creates the decoders once; a second call changes nothing.
    static void Init();
    static void Exit();

    // The first decoder, in table order, that accepts the file; its owner calls Release.
    static uPic_Decoder* FindDecoder(uB_File* pkFile);
    static uPic_Decoder* CheckDecoder(uB_File* pkFile, DecoderType CheckThisDecoderType);
    // Outputs untouched when no decoder reads the file.
    static uB_Bool GetImageInfo(uB_File* pkFile, uB_UInt& uiWidth, uB_UInt& uiHeight, uB_UInt& uiColorBits,
                                uB_Bool& bHasAlpha);

    // Attaches a container file or decodes into a colour and, with eAlphaFormat BM_ALPHA8, an
    // alpha bitmap. A width or height of 0 means the image's own.
    static uB_Bool Load_Img(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, uB_UInt eBitmapFormat,
                            uB_UInt eAlphaFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_Flag ulFlags);
    // One new colour bitmap, no alpha bitmap; null on failure.
    static uDrw_Bitmap* Load_Img(uB_File* pkFile, uDrw_Screen* pkScreen, uB_UInt eFormat, uB_UInt uiWidth,
                                 uB_UInt uiHeight, uB_Flag ulFlags);
    // Creates the bitmaps asked for (a null pointer asks for none) and loads into them; the alpha
    // bitmap is dropped again when the decoded image turns out opaque.
    static uB_Bool Load_ImgExt(uB_File* pkFile, uDrw_Screen* pkScreen, uDrw_Bitmap** ppkBitmap,
                               uDrw_Bitmap** ppkAlpha, uB_UInt eBitmapFormat, uB_UInt eAlphaFormat, uB_UInt uiWidth,
                               uB_UInt uiHeight, uB_Flag ulFlags);
    // The pipeline into existing bitmaps. A decoder passed in is left to the caller; without one
    // the file is probed and the decoder found is released here.
    static uB_Bool Load_ImgExt(uB_File* pkFile, uDrw_Screen* pkScreen, uDrw_Bitmap* pkBitmap, uDrw_Bitmap* pkAlpha,
                               uB_Flag ulFlags, uPic_Decoder* pkDecoder);
    // Bitmaps over a container file's own data, in the file's size and format; the size and
    // flags are not used.
    static uB_Bool Load_ImgRLE(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, uB_UInt uiWidth,
                               uB_UInt uiHeight, uB_Flag ulFlags);
    static uB_Bool Load_ImgRAW(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, uB_UInt uiWidth,
                               uB_UInt uiHeight, uB_Flag ulFlags);
    static uB_Bool Load_ImgBLU(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, uB_UInt uiWidth,
                               uB_UInt uiHeight, uB_Flag ulFlags);
    // 2x2 ordered dither to 5 bits a channel of a bitmap with 32-bit pixels; alpha is kept.
    // Bitmaps of other pixel sizes are left alone. ulFlags is not used.
    static void Dither_Img(uDrw_Bitmap* pkBitmap, uB_Flag ulFlags);

    static uPic_Decoder* apkDecoders[DECODERTYPE_QUANTITY];

private:
    static uB_Bool AttachContainer(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, DecoderType eType);
    static uB_Bool RunPipeline(uDrw_Screen* pkScreen, uDrw_Bitmap* pkBitmap, uDrw_Bitmap* pkAlpha, uB_Flag ulFlags,
                               uPic_Decoder* pkDecoder);
};

#endif
