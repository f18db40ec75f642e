// uPic_BLU: BLU header checks and the attach of its RGB565 and alpha planes.
#include "uPic_BLU.h"

#include "uB_File.h"
#include "uDrw.h"

// Shared by every uPic_BLU instance: Init fills it, and GetWidth, GetHeight and the attach read
// it, so the attach uses the header of whichever file was last passed to Init.
uPic_BLUImageInfoHeader g_CurrentBLUImageInfo;

namespace
{
const uB_UInt cuiBluMagic = 0x554C42u;  // "BLU", the fourth byte masked off
}

uB_Bool uPic_BLU::Init(uB_File* pkFile)
{
    // Cleared before the read, so a failed read leaves no magic behind and a later attach returns
    // false.
    g_CurrentBLUImageInfo.uiBLU_ = 0;
    m_pkFile = pkFile;
    uB_UByte aubHead[20];
    if (!ReadAt(pkFile, 0, aubHead, sizeof(aubHead)))
        return false;
    g_CurrentBLUImageInfo.uiBLU_ = ReadLE32(aubHead);
    g_CurrentBLUImageInfo.uiWidth = ReadLE32(aubHead + 4);
    g_CurrentBLUImageInfo.uiHeight = ReadLE32(aubHead + 8);
    g_CurrentBLUImageInfo.uiNumberOfBytes = ReadLE32(aubHead + 12);
    g_CurrentBLUImageInfo.uiHasAlpha = ReadLE32(aubHead + 16);
    // The product is taken in 64 bits so it cannot wrap; for example a 100 x 50 image must declare
    // 10000 colour bytes.
    const uPic_BLUImageInfoHeader& rkInfo = g_CurrentBLUImageInfo;
    // The colour plane's length locates the alpha plane; it must agree with the size.
    return (rkInfo.uiBLU_ & 0xFFFFFFu) == cuiBluMagic && IsValidSize(rkInfo.uiWidth, rkInfo.uiHeight) &&
           rkInfo.uiNumberOfBytes == static_cast<unsigned long long>(rkInfo.uiWidth) * rkInfo.uiHeight * 2;
}

uB_UInt uPic_BLU::GetWidth() { return g_CurrentBLUImageInfo.uiWidth; }

uB_UInt uPic_BLU::GetHeight() { return g_CurrentBLUImageInfo.uiHeight; }

uB_Bool uPic_BLU::Load(uDrw_Bitmap*) { return false; }

uB_Bool uPic_BLU::AttachColorsAndAlphaMaskToBitmap(uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap)
{
    const uPic_BLUImageInfoHeader& rkInfo = g_CurrentBLUImageInfo;
    if (pkScreen == nullptr || pkImgBitmap == nullptr || (rkInfo.uiBLU_ & 0xFFFFFFu) != cuiBluMagic)
        return false;
    PlaneLayout tLayout;
    tLayout.uiColorType = uDrw::BM_RGB565;
    // An alpha type of 0 asks AttachPlanes for no alpha plane.
    tLayout.uiAlphaType = rkInfo.uiHasAlpha != 0 ? static_cast<uB_UInt>(uDrw::BM_ALPHA8) : 0;
    tLayout.uiWidth = rkInfo.uiWidth;
    tLayout.uiHeight = rkInfo.uiHeight;
    tLayout.ullColorBytes = rkInfo.uiNumberOfBytes;
    // One byte per pixel, so 100 x 50 gives 5000 alpha bytes.
    tLayout.ullAlphaBytes = static_cast<unsigned long long>(rkInfo.uiWidth) * rkInfo.uiHeight;
    tLayout.uiColorPixelBytes = 2;
    tLayout.uiAlphaPixelBytes = 1;
    tLayout.bLum8 = false;
    return AttachPlanes(m_pkFile, pkScreen, pkImgBitmap, tLayout);
}
