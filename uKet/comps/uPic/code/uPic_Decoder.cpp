// uPic_Decoder: the shared defaults and input checks of the image decoders.
#include "uPic_Decoder.h"

#include "uB_File.h"
#include "uDrw.h"
#include "uB_Platform.h"
#include "uDrw_Bitmap.h"
#include "uDrw_Screen.h"
#include "uPic_Bitmap.h"

#include <cstdint>

// The default attaches nothing and reports false, so only a decoder that overrides it fills the
// image bitmap.
uB_Bool uPic_Decoder::AttachColorsAndAlphaMaskToBitmap(uDrw_Screen*, uPic_Bitmap*) { return false; }

uB_Bool uPic_Decoder::IsValidSize(long long llWidth, long long llHeight)
{
    // Both bounds are inclusive: a side of 0 or a negative side fails, and so does any side above
    // uDrw::cuiMaxBitmapSide.
    return llWidth >= 1 && llHeight >= 1 && llWidth <= uDrw::cuiMaxBitmapSide && llHeight <= uDrw::cuiMaxBitmapSide;
}

uB_Bool uPic_Decoder::ReadAt(uB_File* pkFile, unsigned long long ullOffset, uB_UByte* pubData, uB_UInt uiCount)
{
    // Seek takes a 32-bit offset, so a larger offset is refused here rather than being cut down by
    // the cast.
    if (pkFile == nullptr || ullOffset > 0xFFFFFFFFull)
        return false;
    if (!pkFile->Seek(static_cast<uB_UInt>(ullOffset), 0))
        return false;
    // A short read counts as failure, so callers never work on a half-filled buffer.
    return pkFile->Read8(pubData, uiCount) == uiCount;
}

uB_UByte* uPic_Decoder::LockTarget(uDrw_Bitmap* pkBitmap)
{
    // The type is checked before locking, so a refused bitmap is never left locked.
    if (pkBitmap == nullptr || pkBitmap->GetType() != uDrw::BM_ARGB32)
        return nullptr;
    uB_UByte* pubData = static_cast<uB_UByte*>(pkBitmap->Lock());
    // A failed lock is still paired with an Unlock, leaving the bitmap as it was.
    if (pubData == nullptr)
        pkBitmap->Unlock(0, 0, 0, 0);
    return pubData;
}

namespace
{
// The colour plane starts at byte 20, and the alpha plane follows right after it.
const uB_UInt cuiContainerHeader = 20;

bool IsAligned(const uB_UByte* pubData, uB_UInt uiBytes)
{
    // A pixel size of 0 or 1 always counts as aligned.
    return uiBytes <= 1 || reinterpret_cast<uintptr_t>(pubData) % uiBytes == 0;
}
}  // namespace

uB_Bool uPic_Decoder::AttachPlanes(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImgBitmap,
                                   const PlaneLayout& rkLayout)
{
    if (pkFile == nullptr || pkScreen == nullptr || pkImgBitmap == nullptr ||
        !IsValidSize(rkLayout.uiWidth, rkLayout.uiHeight))
        return false;
    const bool bAlpha = rkLayout.uiAlphaType != 0;
    // Alpha bytes count only when an alpha type is set, so a stray ullAlphaBytes cannot affect the
    // size check or the reads.
    const unsigned long long ullAlphaBytes = bAlpha ? rkLayout.ullAlphaBytes : 0;
    const unsigned long long ullColorBytes = rkLayout.ullColorBytes;
    // Both planes must lie in the file, which also keeps every size below 4 GiB.
    if (ullColorBytes == 0 || cuiContainerHeader + ullColorBytes + ullAlphaBytes > pkFile->GetFilesize())
        return false;

    uB_UByte* pubColor = nullptr;
    uB_UByte* pubAlpha = nullptr;
    uB_UByte ubBBT = uDrw::BBT_ROM;
    uB_UByte* pubConst = static_cast<uB_UByte*>(pkFile->GetConstantData());
    // The file's memory is used in place only when it exists, the grey plane needs no widening,
    // and both planes start on their pixel size.
    if (pubConst != nullptr && !rkLayout.bLum8 &&
        IsAligned(pubConst + cuiContainerHeader, rkLayout.uiColorPixelBytes) &&
        IsAligned(pubConst + cuiContainerHeader + ullColorBytes, rkLayout.uiAlphaPixelBytes))
    {
        // In place: the bitmaps refer to the file's memory.
        pubColor = pubConst + cuiContainerHeader;
        pubAlpha = bAlpha ? pubColor + ullColorBytes : nullptr;
    }
    else
    {
        // Each plane in a buffer that its own bitmap owns, so that neither bitmap refers into
        // memory that the other one frees.
        ubBBT = uDrw::BBT_UDRW;
        pubColor = static_cast<uB_UByte*>(uB_Malloc(static_cast<size_t>(ullColorBytes)));
        if (bAlpha)
            pubAlpha = static_cast<uB_UByte*>(uB_Malloc(static_cast<size_t>(ullAlphaBytes)));
        // ReadAt seeks to byte 20 for the colour plane; the alpha read then goes on from where the
        // colour read ended, so the two reads must stay in this order.
        bool bOk = pubColor != nullptr && (!bAlpha || pubAlpha != nullptr) &&
                   ReadAt(pkFile, cuiContainerHeader, pubColor, static_cast<uB_UInt>(ullColorBytes)) &&
                   (!bAlpha || pkFile->Read8(pubAlpha, static_cast<uB_UInt>(ullAlphaBytes)) == ullAlphaBytes);
        // For example, grey 200 gives (25 << 11) | (50 << 5) | 25 = 51200 + 1600 + 25 = 52825.
        if (bOk && rkLayout.bLum8)
        {
            // Grey g becomes the RGB565 word ((g >> 3) << 11) | ((g >> 2) << 5) | (g >> 3).
            const size_t tPixels = static_cast<size_t>(rkLayout.uiWidth) * rkLayout.uiHeight;
            // The widened plane takes two bytes per pixel and replaces the grey buffer, which is
            // freed here.
            uB_UShort* pusWide = static_cast<uB_UShort*>(uB_Malloc(tPixels * 2));
            bOk = pusWide != nullptr;
            if (bOk)
            {
                for (size_t i = 0; i < tPixels; ++i)
                {
                    const uB_UInt g = pubColor[i];
                    pusWide[i] = static_cast<uB_UShort>(((g >> 3) << 11) | ((g >> 2) << 5) | (g >> 3));
                }
            }
            uB_Free(pubColor);
            pubColor = reinterpret_cast<uB_UByte*>(pusWide);
        }
        if (!bOk)
        {
            uB_Free(pubColor);
            uB_Free(pubAlpha);
            return false;
        }
    }

    uDrw_Bitmap* pkColor =
        pkScreen->CreateBitmap(rkLayout.uiColorType, rkLayout.uiWidth, rkLayout.uiHeight, ubBBT, pubColor);
    if (pkColor == nullptr)
    {
        // The buffers are freed only when this function allocated them; in-place data belongs to
        // the file.
        if (ubBBT == uDrw::BBT_UDRW)
        {
            uB_Free(pubColor);
            uB_Free(pubAlpha);
        }
        return false;
    }
    // The colour bitmap is stored before the alpha bitmap is made, so a failed alpha plane still
    // leaves a usable image and true.
    pkImgBitmap->m_pkBitmap = pkColor;
    pkColor->Lock();
    pkColor->Unlock(0, 0, 0, 0);
    if (bAlpha)
    {
        uDrw_Bitmap* pkAlpha =
            pkScreen->CreateBitmap(rkLayout.uiAlphaType, rkLayout.uiWidth, rkLayout.uiHeight, ubBBT, pubAlpha);
        if (pkAlpha != nullptr)
            pkImgBitmap->m_pkAlpha = pkAlpha;
        else if (ubBBT == uDrw::BBT_UDRW)
            uB_Free(pubAlpha);
    }
    return true;
}
