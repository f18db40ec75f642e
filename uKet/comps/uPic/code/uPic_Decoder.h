// uPic_Decoder: the interface of the image loader's decoders, with the checks they share.
#ifndef UPIC_DECODER_H
#define UPIC_DECODER_H

#include "uB_Types.h"
#include "uDrw_Base.h"
#include "uPic.h"

class uB_File;
class uDrw_Bitmap;
class uDrw_Screen;
class uPic_Bitmap;

class uPic_Decoder : public uDrw_Base
{
public:
    uPic_Decoder() : m_pkFile(nullptr) {}
    ~uPic_Decoder() override {}

    // Examines the file from its first byte and answers whether this decoder reads it.
    virtual uB_Bool Init(uB_File* pkFile) = 0;
    // Frees what Init and Load took from a decoding library.
    virtual void Release() {}
    virtual uB_UInt GetWidth() = 0;
    virtual uB_UInt GetHeight() = 0;
    // A colour-depth figure whose meaning each decoder defines.
    virtual uB_UInt GetColorBits() = 0;
    // Whether the decoded image carries alpha to split off; may change during Load.
    virtual uB_Bool HasAlpha() { return false; }
    // Decodes into a locked-here ARGB32 bitmap, pixel (0, 0) at the top left. Only the part that
    // both the image and the bitmap cover is written.
    virtual uB_Bool Load(uDrw_Bitmap* pkBitmap) = 0;
    virtual uPic::DecoderType GetDecoderType() = 0;
    // Container formats create their bitmaps over the file's data; the others do nothing.
    virtual uB_Bool AttachColorsAndAlphaMaskToBitmap(uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap);

    // The file of the last Init; not owned.
    uB_File* m_pkFile;

    // Image sides from outside input must lie in 1 .. uDrw::cuiMaxBitmapSide.
    static uB_Bool IsValidSize(long long llWidth, long long llHeight);

protected:
    static uB_UInt ReadLE16(const uB_UByte* pubData)
    {
        return static_cast<uB_UInt>(pubData[0]) | (static_cast<uB_UInt>(pubData[1]) << 8);
    }
    static uB_UInt ReadLE32(const uB_UByte* pubData)
    {
        return static_cast<uB_UInt>(pubData[0]) | (static_cast<uB_UInt>(pubData[1]) << 8) |
               (static_cast<uB_UInt>(pubData[2]) << 16) | (static_cast<uB_UInt>(pubData[3]) << 24);
    }
    // Exactly uiCount bytes from the absolute offset, or false.
    static uB_Bool ReadAt(uB_File* pkFile, unsigned long long ullOffset, uB_UByte* pubData, uB_UInt uiCount);
    // Locks an ARGB32 bitmap with pixels and returns its data; null (and nothing locked) for any
    // other bitmap, so that no decoder writes 32-bit words into a smaller pixel format.
    static uB_UByte* LockTarget(uDrw_Bitmap* pkBitmap);

    // The planes of a container file (RAW, BLU): a 20-byte header, then the colour plane, then
    // the optional alpha plane, each packed top row first.
    struct PlaneLayout
    {
        uB_UInt uiColorType;  // bitmap type of the colour plane
        uB_UInt uiAlphaType;  // bitmap type of the alpha plane; 0 for none
        uB_UInt uiWidth;
        uB_UInt uiHeight;
        unsigned long long ullColorBytes;  // bytes of each plane in the file
        unsigned long long ullAlphaBytes;
        uB_UInt uiColorPixelBytes;  // in the bitmap, for the alignment of data used in place
        uB_UInt uiAlphaPixelBytes;
        uB_Bool bLum8;  // a grey colour plane to be widened to RGB565
    };
    // Creates the bitmaps over the file's own memory when it has one, else over buffers of
    // their own. False, with nothing stored, when the file is shorter than its planes, a
    // buffer cannot be had or the colour bitmap cannot be created; an alpha bitmap that cannot
    // be created is left out.
    static uB_Bool AttachPlanes(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap,
                                const PlaneLayout& rkLayout);
};

#endif
