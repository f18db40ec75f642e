// uPic_RAW: RAW header checks, the layout-code table and the attach of its planes.
#include "uPic_RAW.h"

#include "uB_File.h"
#include "uDrw.h"
#include "uPic_Bitmap.h"

// The header of the last Init, shared by the getters and the attach;
// AttachColorsAndAlphaMaskToBitmap works only while its magic field matches.
uPic_RAWImageInfoHeader g_CurrentRAWImageInfo;

namespace
{
const uB_UInt cuiRawMagic = 0x20574152u;  // "RAW "

// Bytes of one surface pixel: 1 for BM_ALPHA8, 2 for the two 16-bit types, and 4 for every other
// type.
uB_UInt BytesPerPixel(uB_UInt uiBitmapType)
{
    switch (uiBitmapType)
    {
    case uDrw::BM_ALPHA8:
        return 1;
    case uDrw::BM_RGB565:
    case uDrw::BM_ARGB4444:
        return 2;
    default:
        return 4;
    }
}
}  // namespace

// LUM_8 and RGB_565 both give BM_RGB565; the attach tells them apart by its bLum8 flag.
uB_UInt uPic_RAW::BitmapTypeFromImageType(uB_UInt eImageType)
{
    switch (eImageType)
    {
    case uPic_Bitmap::ALPHA_8:
        return uDrw::BM_ALPHA8;
    case uPic_Bitmap::LUM_8:
    case uPic_Bitmap::RGB_565:
        return uDrw::BM_RGB565;
    case uPic_Bitmap::BGRA_4444:
        return uDrw::BM_ARGB4444;
    case uPic_Bitmap::BGRA_8888:
        return uDrw::BM_ARGB32;
    case uPic_Bitmap::RGB_8888:
        return uDrw::BM_RGB32;
    default:
        return 0;
    }
}

uB_Bool uPic_RAW::Init(uB_File* pkFile)
{
    // Cleared before the read, so a failed or short read leaves no earlier magic for the attach to
    // accept.
    g_CurrentRAWImageInfo.uiRAW_ = 0;
    m_pkFile = pkFile;
    uB_UByte aubHead[20];
    if (!ReadAt(pkFile, 0, aubHead, sizeof(aubHead)))
        return false;
    g_CurrentRAWImageInfo.uiRAW_ = ReadLE32(aubHead);
    g_CurrentRAWImageInfo.uiWidth = ReadLE32(aubHead + 4);
    g_CurrentRAWImageInfo.uiHeight = ReadLE32(aubHead + 8);
    g_CurrentRAWImageInfo.eColorType = ReadLE32(aubHead + 12);
    g_CurrentRAWImageInfo.eAlphaType = ReadLE32(aubHead + 16);
    // The fields are stored even when this gives false, but the attach checks only the magic.
    return g_CurrentRAWImageInfo.uiRAW_ == cuiRawMagic &&
           IsValidSize(g_CurrentRAWImageInfo.uiWidth, g_CurrentRAWImageInfo.uiHeight);
}

uB_UInt uPic_RAW::GetWidth() { return g_CurrentRAWImageInfo.uiWidth; }

uB_UInt uPic_RAW::GetHeight() { return g_CurrentRAWImageInfo.uiHeight; }

uB_UInt uPic_RAW::GetColorBits()
{
    // Byte 15 of the file, the colour code's top byte, as a signed byte.
    const int iBytes = static_cast<signed char>(g_CurrentRAWImageInfo.eColorType >> 24);
    // For example, a top byte of 2 gives 16 bits.
    return static_cast<uB_UInt>(8 * iBytes);
}

uB_Bool uPic_RAW::Load(uDrw_Bitmap*) { return false; }

uB_Bool uPic_RAW::AttachColorsAndAlphaMaskToBitmap(uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap)
{
    // Refuses unless the last Init read the magic.
    if (pkScreen == nullptr || pkImgBitmap == nullptr || g_CurrentRAWImageInfo.uiRAW_ != cuiRawMagic)
        return false;
    const uPic_RAWImageInfoHeader& rkInfo = g_CurrentRAWImageInfo;
    PlaneLayout tLayout;
    tLayout.uiColorType = BitmapTypeFromImageType(rkInfo.eColorType);
    // A colour code without a surface type means the whole image is refused.
    if (tLayout.uiColorType == 0)
        return false;
    tLayout.bLum8 = rkInfo.eColorType == uPic_Bitmap::LUM_8;
    // A grey alpha code would need the same widening; it is taken as no alpha plane.
    tLayout.uiAlphaType =
        rkInfo.eAlphaType == uPic_Bitmap::LUM_8 ? 0 : BitmapTypeFromImageType(rkInfo.eAlphaType);
    // The alpha code maps the same way, so a code with no surface type leaves uiAlphaType at 0,
    // meaning there is no alpha plane.
    tLayout.uiWidth = rkInfo.uiWidth;
    tLayout.uiHeight = rkInfo.uiHeight;
    // Computed in 64 bits; for example, 100 by 50 gives 5000 pixels.
    const unsigned long long ullPixels = static_cast<unsigned long long>(rkInfo.uiWidth) * rkInfo.uiHeight;
    // The file's bytes per pixel of the colour plane are the code's top byte.
    tLayout.ullColorBytes = ullPixels * (rkInfo.eColorType >> 24);
    tLayout.uiColorPixelBytes = BytesPerPixel(tLayout.uiColorType);
    // With no alpha plane, 1 byte per pixel is still used for the alpha size.
    tLayout.uiAlphaPixelBytes = tLayout.uiAlphaType != 0 ? BytesPerPixel(tLayout.uiAlphaType) : 1;
    tLayout.ullAlphaBytes = ullPixels * tLayout.uiAlphaPixelBytes;
    // Uses the file kept by the last Init.
    return AttachPlanes(m_pkFile, pkScreen, pkImgBitmap, tLayout);
}
