// uPic: the decoder table, probing, the load forms and the pipeline through an ARGB32 temporary.
#include "uPic.h"

#include "uB_File.h"
#include "uB_Platform.h"
#include "uDrw.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_PixelA1_Access.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_Screen.h"
#include "uPic_BLU/uPic_BLU.h"
#include "uPic_Bitmap.h"
#include "uPic_Bmp/uPic_Bmp.h"
#include "uPic_Decoder.h"
#include "uPic_Jpeg/uPic_Jpeg.h"
#include "uPic_Png/uPic_Png.h"
#include "uPic_RAW/uPic_RAW.h"
#include "uPic_RLE/uPic_RLE.h"
#include "uPic_Tga/uPic_Tga.h"

#include <new>

uPic_Decoder* uPic::apkDecoders[uPic::DECODERTYPE_QUANTITY] = {};

namespace
{
const uB_Flag cuiBlitNoClip = uDrw_Bitmap::BLIT_NOCLIP;

// Blit_Cpy: rows of equal formats copied as they are, alpha included.
void CopyRows(const uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiBytes)
{
    const uB_UByte* pubSrc = static_cast<const uB_UByte*>(pkSrc->m_pkData);
    uB_UByte* pubDst = static_cast<uB_UByte*>(pkDst->m_pkData);
    for (uB_UInt y = 0; y < uiHeight; ++y)
        uB_Memcpy(pubDst + static_cast<size_t>(y) * pkDst->m_uiPitch,
                  pubSrc + static_cast<size_t>(y) * pkSrc->m_uiPitch, static_cast<size_t>(uiWidth) * uiBytes);
}

// Blit_RGB at global alpha 255 without a key: each pixel stored opaque from its red, green
// and blue, the way the plain blit of every destination format converts a foreign source.
template <class S, class D>
void ConvertRows(const uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight)
{
    for (uB_UInt y = 0; y < uiHeight; ++y)
    {
        typename S::Offset kSrc;
        typename D::Offset kDst;
        S::GetOffset(pkSrc, 0, static_cast<uB_Int>(y), kSrc);
        D::GetOffset(pkDst, 0, static_cast<uB_Int>(y), kDst);
        for (uB_UInt x = 0; x < uiWidth; ++x)
        {
            const typename S::Pixel px = S::GetPixel(kSrc);
            D::PutPixel(kDst, D::PixelFromRGB(S::RedFromPixel(px), S::GreenFromPixel(px), S::BlueFromPixel(px)));
            S::IncX(pkSrc, kSrc);
            D::IncX(pkDst, kDst);
        }
    }
}

template <class S>
bool ConvertInto(const uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight)
{
    switch (pkDst->GetType())
    {
    case uDrw::BM_RGB565:
        ConvertRows<S, uDrw_PixelRGB565_Access>(pkSrc, pkDst, uiWidth, uiHeight);
        return true;
    case uDrw::BM_RGB555:
        ConvertRows<S, uDrw_PixelRGB555_Access>(pkSrc, pkDst, uiWidth, uiHeight);
        return true;
    case uDrw::BM_ALPHA8:
        ConvertRows<S, uDrw_PixelA8_Access>(pkSrc, pkDst, uiWidth, uiHeight);
        return true;
    case uDrw::BM_ALPHA1:
        ConvertRows<S, uDrw_PixelA1_Access>(pkSrc, pkDst, uiWidth, uiHeight);
        return true;
    case uDrw::BM_ARGB32:
        ConvertRows<S, uDrw_PixelARGB32_Access>(pkSrc, pkDst, uiWidth, uiHeight);
        return true;
    case uDrw::BM_RGB32:
        ConvertRows<S, uDrw_PixelRGB32_Access>(pkSrc, pkDst, uiWidth, uiHeight);
        return true;
    default:
        return false;
    }
}

// The plain copy of a temporary (ARGB32 or A8) to the top left of a destination: what the
// destination's Blit does at global alpha 255 without key or clipping, done here over the pixel
// accesses; formats without one here go through the destination's own Blit. The rectangle is
// cut to the destination, so that a smaller one is never written past.
void PlainCopy(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight)
{
    if (uiWidth > pkDst->GetWidth())
        uiWidth = pkDst->GetWidth();
    if (uiHeight > pkDst->GetHeight())
        uiHeight = pkDst->GetHeight();
    if (uiWidth == 0 || uiHeight == 0 || pkSrc->m_pkData == nullptr || pkDst->m_pkData == nullptr)
        return;
    const uB_UInt uiSrcType = pkSrc->GetType();
    const uB_UInt uiDstType = pkDst->GetType();
    if (uiSrcType == uDrw::BM_ARGB32 && (uiDstType == uDrw::BM_ARGB32 || uiDstType == uDrw::BM_RGB32))
    {
        CopyRows(pkSrc, pkDst, uiWidth, uiHeight, 4);
        return;
    }
    if (uiSrcType == uDrw::BM_ALPHA8 && uiDstType == uDrw::BM_ALPHA8)
    {
        CopyRows(pkSrc, pkDst, uiWidth, uiHeight, 1);
        return;
    }
    const bool bDone = uiSrcType == uDrw::BM_ARGB32
                           ? ConvertInto<uDrw_PixelARGB32_Access>(pkSrc, pkDst, uiWidth, uiHeight)
                           : ConvertInto<uDrw_PixelA8_Access>(pkSrc, pkDst, uiWidth, uiHeight);
    if (!bDone)
        pkDst->Blit(pkSrc, uiWidth, uiHeight, 0, 0, 0, 0, cuiBlitNoClip, 255, 0);
}

// Copies a whole temporary into (w, h) of the destination: plainly when the sizes agree,
// else scaled by the destination's stretched blit with the caller's blit flags.
void CopyInto(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight, uB_Flag ulFlags)
{
    if (uiWidth == pkSrc->GetWidth() && uiHeight == pkSrc->GetHeight())
        PlainCopy(pkSrc, pkDst, uiWidth, uiHeight);
    else
        pkDst->StretchBlit(pkSrc, pkSrc->GetWidth(), pkSrc->GetHeight(), 0, 0, uiWidth, uiHeight, 0, 0,
                           (ulFlags & 0xFFFF0000u) | cuiBlitNoClip, 255, 0);
}

// The decoder for a load into new bitmaps: containers are attached, never decoded, so one
// found for a container has nothing to load and is released before any bitmap is made.
uPic_Decoder* FindDecodingDecoder(uB_File* pkFile)
{
    uPic_Decoder* pkDecoder = uPic::FindDecoder(pkFile);
    if (pkDecoder != nullptr && pkDecoder->GetDecoderType() >= uPic::DECODERTYPE_RLE)
    {
        pkDecoder->Release();
        pkDecoder = nullptr;
    }
    return pkDecoder;
}

// An ARGB32 destination of the image's size would receive the temporary's rows unchanged: the
// decoder writes into it directly, locking and unlocking it itself.
bool DecodesInPlace(const uDrw_Bitmap* pkBitmap, uPic_Decoder* pkDecoder)
{
    return pkBitmap != nullptr && pkBitmap->GetType() == uDrw::BM_ARGB32 && pkBitmap->m_pkData != nullptr &&
           pkBitmap->GetWidth() == pkDecoder->GetWidth() && pkBitmap->GetHeight() == pkDecoder->GetHeight();
}

// A bitmap of the library's making with pixel memory, or null.
template <class B>
B* NewTemporary(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight)
{
    B* pkBitmap = new (std::nothrow) B(pkScreen, uiWidth, uiHeight, uDrw::BBT_UDRW);
    if (pkBitmap != nullptr && pkBitmap->m_pkData == nullptr)
    {
        pkBitmap->Release();
        pkBitmap = nullptr;
    }
    return pkBitmap;
}
}  // namespace

void uPic::Init()
{
    if (apkDecoders[0] != nullptr)
        return;
    for (uB_UInt i = 0; i < DECODERTYPE_QUANTITY; ++i)
        apkDecoders[i] = nullptr;
    apkDecoders[DECODERTYPE_JPEG] = new (std::nothrow) uPic_Jpeg();
    apkDecoders[DECODERTYPE_PNG] = new (std::nothrow) uPic_Png();
    apkDecoders[DECODERTYPE_BMP] = new (std::nothrow) uPic_Bmp();
    apkDecoders[DECODERTYPE_TGA] = new (std::nothrow) uPic_Tga();
    apkDecoders[DECODERTYPE_RLE] = new (std::nothrow) uPic_RLE();
    apkDecoders[DECODERTYPE_RAW] = new (std::nothrow) uPic_RAW();
    apkDecoders[DECODERTYPE_BLU] = new (std::nothrow) uPic_BLU();
}

void uPic::Exit()
{
    for (uB_UInt i = 0; i < DECODERTYPE_QUANTITY; ++i)
    {
        delete apkDecoders[i];
        apkDecoders[i] = nullptr;
    }
}

uPic_Decoder* uPic::FindDecoder(uB_File* pkFile)
{
    if (pkFile == nullptr)
        return nullptr;
    for (uB_UInt i = 0; i < DECODERTYPE_QUANTITY; ++i)
    {
        uPic_Decoder* pkDecoder = apkDecoders[i];
        if (pkDecoder == nullptr)
            continue;
        pkFile->Reset();
        if (pkDecoder->Init(pkFile))
            return pkDecoder;
    }
    return nullptr;
}

uPic_Decoder* uPic::CheckDecoder(uB_File* pkFile, DecoderType CheckThisDecoderType)
{
    if (pkFile == nullptr || static_cast<uB_UInt>(CheckThisDecoderType) >= DECODERTYPE_QUANTITY)
        return nullptr;
    uPic_Decoder* pkDecoder = apkDecoders[CheckThisDecoderType];
    if (pkDecoder == nullptr)
        return nullptr;
    pkFile->Reset();
    return pkDecoder->Init(pkFile) ? pkDecoder : nullptr;
}

uB_Bool uPic::GetImageInfo(uB_File* pkFile, uB_UInt& uiWidth, uB_UInt& uiHeight, uB_UInt& uiColorBits,
                           uB_Bool& bHasAlpha)
{
    uPic_Decoder* pkDecoder = FindDecoder(pkFile);
    if (pkDecoder == nullptr)
        return false;
    uiWidth = pkDecoder->GetWidth();
    uiHeight = pkDecoder->GetHeight();
    uiColorBits = pkDecoder->GetColorBits();
    bHasAlpha = pkDecoder->HasAlpha();
    pkDecoder->Release();
    return true;
}

uB_Bool uPic::AttachContainer(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, DecoderType eType)
{
    uPic_Decoder* pkDecoder = CheckDecoder(pkFile, eType);
    return pkDecoder != nullptr && pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImg);
}

uB_Bool uPic::Load_Img(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, uB_UInt eBitmapFormat,
                       uB_UInt eAlphaFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_Flag ulFlags)
{
    if (pkImg == nullptr)
        return false;
    if (AttachContainer(pkFile, pkScreen, pkImg, DECODERTYPE_RLE) ||
        AttachContainer(pkFile, pkScreen, pkImg, DECODERTYPE_RAW) ||
        AttachContainer(pkFile, pkScreen, pkImg, DECODERTYPE_BLU))
        return true;
    uDrw_Bitmap* pkBitmap = nullptr;
    uDrw_Bitmap* pkAlpha = nullptr;
    uDrw_Bitmap** ppkAlpha = eAlphaFormat == uDrw::BM_ALPHA8 ? &pkAlpha : nullptr;
    const uB_Bool bResult =
        Load_ImgExt(pkFile, pkScreen, &pkBitmap, ppkAlpha, eBitmapFormat, eAlphaFormat, uiWidth, uiHeight, ulFlags);
    pkImg->m_pkBitmap = pkBitmap;
    pkImg->m_pkAlpha = pkAlpha;
    return bResult;
}

uDrw_Bitmap* uPic::Load_Img(uB_File* pkFile, uDrw_Screen* pkScreen, uB_UInt eFormat, uB_UInt uiWidth,
                            uB_UInt uiHeight, uB_Flag ulFlags)
{
    if (pkScreen == nullptr)
        return nullptr;
    uPic_Decoder* pkDecoder = FindDecodingDecoder(pkFile);
    if (pkDecoder == nullptr)
        return nullptr;
    if (uiWidth == 0)
        uiWidth = pkDecoder->GetWidth();
    if (uiHeight == 0)
        uiHeight = pkDecoder->GetHeight();
    uDrw_Bitmap* pkBitmap = pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, uDrw::BBT_UDRW, nullptr);
    if (pkBitmap == nullptr)
    {
        pkDecoder->Release();
        return nullptr;
    }
    // A bitmap decoded into in place is locked by the decoder; locking it here as well would
    // only scan its pixels once more on unlocking.
    const bool bLock = !DecodesInPlace(pkBitmap, pkDecoder);
    if (bLock)
        pkBitmap->Lock();
    const uB_Bool bResult = RunPipeline(pkScreen, pkBitmap, nullptr, ulFlags, pkDecoder);
    if (bLock)
        pkBitmap->Unlock(0, 0, 0, 0);
    if (!bResult)
    {
        pkBitmap->Release();
        pkDecoder->Release();
        return nullptr;
    }
    pkDecoder->Release();
    return pkBitmap;
}

uB_Bool uPic::Load_ImgExt(uB_File* pkFile, uDrw_Screen* pkScreen, uDrw_Bitmap** ppkBitmap, uDrw_Bitmap** ppkAlpha,
                          uB_UInt eBitmapFormat, uB_UInt eAlphaFormat, uB_UInt uiWidth, uB_UInt uiHeight,
                          uB_Flag ulFlags)
{
    if (ppkBitmap == nullptr && ppkAlpha == nullptr)
        return false;
    uPic_Decoder* pkDecoder = FindDecodingDecoder(pkFile);
    if (pkDecoder == nullptr)
        return false;
    if (uiWidth == 0)
        uiWidth = pkDecoder->GetWidth();
    if (uiHeight == 0)
        uiHeight = pkDecoder->GetHeight();

    uDrw_Bitmap* pkBitmap = nullptr;
    uDrw_Bitmap* pkAlpha = nullptr;
    bool bCreated = pkScreen != nullptr;
    if (bCreated && ppkBitmap != nullptr)
    {
        pkBitmap = pkScreen->CreateBitmap(eBitmapFormat, uiWidth, uiHeight, uDrw::BBT_UDRW, nullptr);
        bCreated = pkBitmap != nullptr;
    }
    // Without alpha in the image no alpha bitmap is made, even when one was asked for alone.
    const bool bWantAlpha = bCreated && ppkAlpha != nullptr && pkDecoder->HasAlpha();
    if (bWantAlpha)
    {
        pkAlpha = pkScreen->CreateBitmap(eAlphaFormat, uiWidth, uiHeight, uDrw::BBT_UDRW, nullptr);
        bCreated = pkAlpha != nullptr;
    }
    // The pipeline needs at least one bitmap to fill.
    if (!bCreated || (pkBitmap == nullptr && pkAlpha == nullptr))
    {
        if (pkBitmap != nullptr)
            pkBitmap->Release();
        if (pkAlpha != nullptr)
            pkAlpha->Release();
        if (ppkBitmap != nullptr)
            *ppkBitmap = nullptr;
        if (ppkAlpha != nullptr)
            *ppkAlpha = nullptr;
        pkDecoder->Release();
        return false;
    }

    // As in Load_Img: a colour bitmap decoded into in place is locked by the decoder alone.
    const bool bLockColor = pkBitmap != nullptr && !DecodesInPlace(pkBitmap, pkDecoder);
    if (bLockColor)
        pkBitmap->Lock();
    if (pkAlpha != nullptr)
        pkAlpha->Lock();
    if (!RunPipeline(pkScreen, pkBitmap, pkAlpha, ulFlags, pkDecoder))
    {
        if (pkBitmap != nullptr)
        {
            if (bLockColor)
                pkBitmap->Unlock(0, 0, 0, 0);
            pkBitmap->Release();
        }
        if (pkAlpha != nullptr)
        {
            pkAlpha->Unlock(0, 0, 0, 0);
            pkAlpha->Release();
        }
        if (ppkBitmap != nullptr)
            *ppkBitmap = nullptr;
        if (ppkAlpha != nullptr)
            *ppkAlpha = nullptr;
        pkDecoder->Release();
        return false;
    }
    // An image that decoded fully opaque needs no alpha bitmap.
    if (pkAlpha != nullptr && !pkDecoder->HasAlpha())
    {
        pkAlpha->Unlock(0, 0, 0, 0);
        pkAlpha->Release();
        pkAlpha = nullptr;
    }
    pkDecoder->Release();
    if (bLockColor)
        pkBitmap->Unlock(0, 0, 0, 0);
    if (pkAlpha != nullptr)
        pkAlpha->Unlock(0, 0, 0, 0);
    if (ppkBitmap != nullptr)
        *ppkBitmap = pkBitmap;
    if (ppkAlpha != nullptr)
        *ppkAlpha = pkAlpha;
    return true;
}

uB_Bool uPic::Load_ImgExt(uB_File* pkFile, uDrw_Screen* pkScreen, uDrw_Bitmap* pkBitmap, uDrw_Bitmap* pkAlpha,
                          uB_Flag ulFlags, uPic_Decoder* pkDecoder)
{
    if (pkBitmap == nullptr && pkAlpha == nullptr)
        return false;
    const bool bOwnDecoder = pkDecoder == nullptr;
    if (bOwnDecoder)
        pkDecoder = FindDecodingDecoder(pkFile);
    if (pkDecoder == nullptr)
        return false;
    const uB_Bool bResult = RunPipeline(pkScreen, pkBitmap, pkAlpha, ulFlags, pkDecoder);
    if (bOwnDecoder)
        pkDecoder->Release();
    return bResult;
}

uB_Bool uPic::RunPipeline(uDrw_Screen* pkScreen, uDrw_Bitmap* pkBitmap, uDrw_Bitmap* pkAlpha, uB_Flag ulFlags,
                          uPic_Decoder* pkDecoder)
{
    uDrw_Bitmap* pkTarget = pkBitmap != nullptr ? pkBitmap : pkAlpha;
    if (pkTarget == nullptr)
        return false;
    const uB_UInt uiImageWidth = pkDecoder->GetWidth();
    const uB_UInt uiImageHeight = pkDecoder->GetHeight();
    if (!uPic_Decoder::IsValidSize(uiImageWidth, uiImageHeight))
        return false;
    const bool bUnstretched = (ulFlags & LOAD_UNSTRETCHED) != 0;
    const uB_UInt uiTempWidth = bUnstretched ? pkTarget->GetWidth() : uiImageWidth;
    const uB_UInt uiTempHeight = bUnstretched ? pkTarget->GetHeight() : uiImageHeight;
    const bool bDirect = DecodesInPlace(pkBitmap, pkDecoder);
    uDrw_Bitmap* pkTemp = pkBitmap;
    if (!bDirect)
    {
        pkTemp = NewTemporary<uDrw_BitmapARGB32>(pkScreen, uiTempWidth, uiTempHeight);
        if (pkTemp == nullptr)
            return false;
        // An unstretched image smaller than its destination leaves the rest transparent black.
        if (uiTempWidth != uiImageWidth || uiTempHeight != uiImageHeight)
            pkTemp->Clear(0);
    }
    if (!pkDecoder->Load(pkTemp))
    {
        if (!bDirect)
            pkTemp->Release();
        return false;
    }
    if ((ulFlags & DITHER_ORDERED15) != 0)
        Dither_Img(pkTemp, ulFlags);

    const uB_UInt uiWidth = pkTarget->GetWidth();
    const uB_UInt uiHeight = pkTarget->GetHeight();
    const uB_UInt uiTempPitch = pkTemp->GetPitch();
    uB_UByte* pubTemp = static_cast<uB_UByte*>(pkTemp->m_pkData);
    if (pkAlpha != nullptr && pkDecoder->HasAlpha())
    {
        // The alpha plane takes the colour temporary's size, so the split never reads past it.
        uDrw_BitmapA8* pkAlphaTemp = NewTemporary<uDrw_BitmapA8>(pkScreen, pkTemp->GetWidth(), pkTemp->GetHeight());
        if (pkAlphaTemp == nullptr)
        {
            if (!bDirect)
                pkTemp->Release();
            return false;
        }
        // The colour temporary is read in place: it is the library's own ARGB32 memory (or a
        // destination the decoder has just unlocked), so no lock is needed to reach it.
        uB_UByte* pubAlpha = static_cast<uB_UByte*>(pkAlphaTemp->Lock());
        for (uB_UInt y = 0; y < pkTemp->GetHeight(); ++y)
        {
            const uB_UInt* puiRow = reinterpret_cast<const uB_UInt*>(pubTemp + static_cast<size_t>(y) * uiTempPitch);
            uB_UByte* pubOut = pubAlpha + static_cast<size_t>(y) * pkAlphaTemp->GetPitch();
            for (uB_UInt x = 0; x < pkTemp->GetWidth(); ++x)
                pubOut[x] = static_cast<uB_UByte>(puiRow[x] >> 24);
        }
        CopyInto(pkAlphaTemp, pkAlpha, uiWidth, uiHeight, ulFlags);
        pkAlphaTemp->Unlock(0, 0, 0, 0);
        pkAlphaTemp->Release();
    }
    else if (pkDecoder->HasAlpha() && pkBitmap != nullptr && pkBitmap->GetType() != uDrw::BM_ARGB32)
    {
        for (uB_UInt y = 0; y < pkTemp->GetHeight(); ++y)
        {
            uB_UInt* puiRow = reinterpret_cast<uB_UInt*>(pubTemp + static_cast<size_t>(y) * uiTempPitch);
            for (uB_UInt x = 0; x < pkTemp->GetWidth(); ++x)
                puiRow[x] &= 0x00FFFFFFu;
        }
    }
    if (!bDirect)
    {
        if (pkBitmap != nullptr)
            CopyInto(pkTemp, pkBitmap, uiWidth, uiHeight, ulFlags);
        pkTemp->Release();
    }
    return true;
}

uB_Bool uPic::Load_ImgRLE(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, uB_UInt, uB_UInt, uB_Flag)
{
    return pkImg != nullptr && AttachContainer(pkFile, pkScreen, pkImg, DECODERTYPE_RLE);
}

uB_Bool uPic::Load_ImgRAW(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, uB_UInt, uB_UInt, uB_Flag)
{
    return pkImg != nullptr && AttachContainer(pkFile, pkScreen, pkImg, DECODERTYPE_RAW);
}

uB_Bool uPic::Load_ImgBLU(uB_File* pkFile, uDrw_Screen* pkScreen, uPic_Bitmap* pkImg, uB_UInt, uB_UInt, uB_Flag)
{
    return pkImg != nullptr && AttachContainer(pkFile, pkScreen, pkImg, DECODERTYPE_BLU);
}

void uPic::Dither_Img(uDrw_Bitmap* pkBitmap, uB_Flag)
{
    if (pkBitmap == nullptr ||
        (pkBitmap->GetType() != uDrw::BM_ARGB32 && pkBitmap->GetType() != uDrw::BM_RGB32))
        return;
    uB_UByte* pubData = static_cast<uB_UByte*>(pkBitmap->Lock());
    if (pubData == nullptr)
    {
        pkBitmap->Unlock(0, 0, 0, 0);
        return;
    }
    // Offsets by (y & 1) * 2 + (x & 1).
    static const uB_Int aiOffsets[4] = {4, -1, -4, 1};
    const uB_UInt uiWidth = pkBitmap->GetWidth();
    const uB_UInt uiHeight = pkBitmap->GetHeight();
    for (uB_UInt y = 0; y < uiHeight; ++y)
    {
        uB_UInt* puiRow = reinterpret_cast<uB_UInt*>(pubData + static_cast<size_t>(y) * pkBitmap->GetPitch());
        const uB_Int* piRowOffsets = aiOffsets + (y & 1) * 2;
        for (uB_UInt x = 0; x < uiWidth; ++x)
        {
            const uB_UInt px = puiRow[x];
            const uB_Int d = piRowOffsets[x & 1];
            uB_UInt uiOut = px & 0xFF000000u;
            for (uB_UInt uiShift = 0; uiShift <= 16; uiShift += 8)
            {
                // (c + d) with the low three bits cleared, limited to 0 .. 255.
                uB_Int c = (static_cast<uB_Int>((px >> uiShift) & 0xFF) + d) & ~7;
                c = c < 0 ? 0 : (c > 255 ? 255 : c);
                uiOut |= static_cast<uB_UInt>(c) << uiShift;
            }
            puiRow[x] = uiOut;
        }
    }
    pkBitmap->Unlock(0, 0, 0, 0);
}
