// uPic_RLE: the header check and the attach of precompiled run-length images.
#include "uPic_RLE.h"

#include "uB_File.h"
#include "uB_Platform.h"
#include "uDrw.h"
#include "uDrw_Bitmap.h"
#include "uDrw_Screen.h"
#include "uPic_Bitmap.h"

#include <cstdint>
#include <cstring>

uDrw_PrecompiledImageInfo g_CurrentPrecompiledImageInfo;

namespace
{
const char cacMagic[8] = {'u', 'D', 'r', 'w', '_', 'R', 'L', 'E'};
}  // namespace

uB_Bool uPic_RLE::Init(uB_File* pkFile)
{
    std::memset(&g_CurrentPrecompiledImageInfo, 0, sizeof(g_CurrentPrecompiledImageInfo));
    m_pkFile = pkFile;
    uB_UByte aubHead[sizeof(uDrw_PrecompiledImageInfo)];
    if (!ReadAt(pkFile, 0, aubHead, sizeof(aubHead)))
        return false;
    std::memcpy(&g_CurrentPrecompiledImageInfo, aubHead, sizeof(aubHead));
    return std::memcmp(aubHead, cacMagic, sizeof(cacMagic)) == 0;
}

uB_UInt uPic_RLE::GetWidth() { return g_CurrentPrecompiledImageInfo.uiWidth; }

uB_UInt uPic_RLE::GetHeight() { return g_CurrentPrecompiledImageInfo.uiHeight; }

uB_UInt uPic_RLE::GetColorBits()
{
    const uDrw_PrecompiledImageInfo& rkInfo = g_CurrentPrecompiledImageInfo;
    return static_cast<uB_UInt>(rkInfo.ubColorBitsA) + rkInfo.ubColorBitsR + rkInfo.ubColorBitsG + rkInfo.ubColorBitsB;
}

uB_Bool uPic_RLE::Load(uDrw_Bitmap*) { return true; }

uB_Bool uPic_RLE::AttachColorsAndAlphaMaskToBitmap(uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap)
{
    if (pkScreen == nullptr || pkImgBitmap == nullptr || m_pkFile == nullptr ||
        std::memcmp(&g_CurrentPrecompiledImageInfo, cacMagic, sizeof(cacMagic)) != 0)
        return false;
    uB_UInt uiType = 0;
    if (g_CurrentPrecompiledImageInfo.ubRLEBits == 8)
        uiType = uDrw::BM_RGB32RLE8;
    else if (g_CurrentPrecompiledImageInfo.ubRLEBits == 16)
        uiType = uDrw::BM_RGB32RLE16;
    else
        return false;

    const uB_UInt uiSize = m_pkFile->GetFilesize();
    if (uiSize < sizeof(uDrw_PrecompiledImageInfo))
        return false;
    // The header and palette are read in place as 32-bit words: constant memory is used as it
    // is only when it is aligned for them.
    void* pvData = m_pkFile->GetConstantData();
    uB_UByte ubBBT = uDrw::BBT_ROM;
    if (pvData == nullptr || reinterpret_cast<uintptr_t>(pvData) % alignof(uDrw_PrecompiledImageInfo) != 0)
    {
        ubBBT = uDrw::BBT_UDRW;
        pvData = uB_Malloc(uiSize);
        if (pvData == nullptr)
            return false;
        // A short read would leave bytes that were never written: refused.
        if (!ReadAt(m_pkFile, 0, static_cast<uB_UByte*>(pvData), uiSize))
        {
            uB_Free(pvData);
            return false;
        }
    }
    // The blits trust the image: every offset, run and index is checked here, over the bytes
    // that the surface will really hold.
    const uDrw_PrecompiledImageInfo* pkInfo = static_cast<const uDrw_PrecompiledImageInfo*>(pvData);
    uDrw_Bitmap* pkBitmap = nullptr;
    if (uDrw_PrecompiledImageInfo::IsWellFormed(pvData, uiSize) &&
        pkInfo->ubRLEBits == g_CurrentPrecompiledImageInfo.ubRLEBits)
        pkBitmap = pkScreen->CreateBitmap(uiType, pkInfo->uiWidth, pkInfo->uiHeight, ubBBT, pvData);
    if (pkBitmap == nullptr)
    {
        if (ubBBT == uDrw::BBT_UDRW)
            uB_Free(pvData);
        return false;
    }
    pkImgBitmap->m_pkBitmap = pkBitmap;
    return true;
}
