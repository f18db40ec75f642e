// uPic_Jpeg: the JPEG decoder of the image loader, reading through libjpeg from a uB_File.
#ifndef UPIC_JPEG_H
#define UPIC_JPEG_H

#include "uPic_Decoder.h"
#include "uPic_JpegScanCheck.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's standard error manager followed by the recovery point that its error exit jumps to.
struct my_error_mgr
{
    jpeg_error_mgr pub;
    jmp_buf setjmp_buffer;
};

// The source manager that feeds libjpeg from the decoder's file, one 4096-byte buffer at a time.
struct uPicJpeg_SourceMgr
{
    jpeg_source_mgr pub;
    uB_File* pFile;
    uB_UByte* pubBuffer;
    // True until the first buffer of the file was filled: an empty file is an error, a file
    // that ends later gets an end-of-image marker and decodes what it holds.
    uB_Bool bStartOfFile;
};

class uPic_Jpeg : public uPic_Decoder
{
public:
    enum { INPUT_BUFFER_SIZE = 4096 };

    uPic_Jpeg();
    ~uPic_Jpeg() override;

    // Reads the header; files with other than 1 or 3 colour components, or sides beyond the
    // library's limit, are refused.
    uB_Bool Init(uB_File* pkFile) override;
    void Release() override;
    uB_UInt GetWidth() override { return cinfo.image_width; }
    uB_UInt GetHeight() override { return cinfo.image_height; }
    uB_UInt GetColorBits() override { return static_cast<uB_UInt>(cinfo.num_components); }
    // Decodes the image of the last Init once; a decoding error releases everything and gives false.
    uB_Bool Load(uDrw_Bitmap* pkBitmap) override;
    uPic::DecoderType GetDecoderType() override { return uPic::DECODERTYPE_JPEG; }

    jpeg_decompress_struct cinfo;
    my_error_mgr jerr;
    uPicJpeg_ScanCheck m_tScans;

private:
    // Between Init and the end of Load or Release: the decompressor holds a header.
    uB_Bool m_bHeaderRead;

    uPic_Jpeg(const uPic_Jpeg&);
    uPic_Jpeg& operator=(const uPic_Jpeg&);
};

#endif
