// Shared pieces of the image loader's fuzz targets: the graphics library and the loader started
// once with a screen of the back end's own format, and a walk over every byte of a result.
#ifndef FUZZIMAGESUPPORT_H
#define FUZZIMAGESUPPORT_H

#include "uDrw.h"
#include "uDrw_Bitmap.h"
#include "uDrw_Screen.h"
#include "uPic.h"
#include "uPic_Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// The library, the decoders and one ARGB32 screen live for the whole run, as in the program.
inline uDrw_Screen* FuzzScreen()
{
    static uDrw_Screen* s_pkScreen = []() {
        uDrw::Init();
        uPic::Init();
        return new uDrw_Screen(uDrw::ms_pkUDRW, uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 0, 4, 4, 1);
    }();
    return s_pkScreen;
}

// A run-length image holds no rows: it is drawn instead, into a small ARGB32 surface, plain,
// with its palette alpha and magnified 2 x 2, at its top left and at its bottom right, so that
// the blits walk the whole stream. Sums what was drawn.
inline unsigned DrawRunLength(uDrw_Bitmap* pkImage)
{
    static uint32_t s_auiPixels[8 * 8];
    static uDrw_Bitmap* s_pkTarget = FuzzScreen()->CreateBitmap(uDrw::BM_ARGB32, 8, 8, uDrw::BBT_RAM, s_auiPixels);
    const uB_UInt w = pkImage->GetWidth(), h = pkImage->GetHeight();
    const uB_Int iRight = 8 - static_cast<uB_Int>(w), iBottom = 8 - static_cast<uB_Int>(h);
    for (uB_UByte ubAlpha : {uB_UByte(255), uB_UByte(100)})
    {
        s_pkTarget->Blit(pkImage, w, h, 0, 0, 0, 0, 0, ubAlpha, 0);
        s_pkTarget->Blit(pkImage, w, h, 0, 0, iRight, iBottom, 0, ubAlpha, 0);
        s_pkTarget->BlitAlpha(pkImage, nullptr, w, h, 0, 0, iRight, iBottom, 0, ubAlpha);
        s_pkTarget->StretchBlit(pkImage, w, h, 0, 0, 2 * w, 2 * h, 2 * iRight, 2 * iBottom, 0, ubAlpha, 0);
        s_pkTarget->StretchBlitAlpha(pkImage, nullptr, w, h, 0, 0, 2 * w, 2 * h, -1, -1, 0, ubAlpha);
    }
    unsigned uiSum = 0;
    for (uint32_t p : s_auiPixels)
        uiSum += p;
    return uiSum;
}

// Reads every byte that the bitmap claims to hold, so that a bitmap over too little memory
// shows under the address sanitizer.
inline unsigned TouchPixels(uDrw_Bitmap* pkBitmap)
{
    if (pkBitmap == nullptr || pkBitmap->m_pkData == nullptr)
        return 0;
    if (pkBitmap->GetType() == uDrw::BM_RGB32RLE8 || pkBitmap->GetType() == uDrw::BM_RGB32RLE16)
        return DrawRunLength(pkBitmap);
    const uint8_t* pubData = static_cast<const uint8_t*>(pkBitmap->m_pkData);
    const size_t tRowBytes = pkBitmap->GetPitch();
    unsigned uiSum = 0;
    for (uB_UInt y = 0; y < pkBitmap->GetHeight(); ++y)
        for (size_t x = 0; x < tRowBytes; ++x)
            uiSum += pubData[static_cast<size_t>(y) * tRowBytes + x];
    return uiSum;
}

inline void TouchImage(const uPic_Bitmap& rkImage)
{
    volatile unsigned uiSink = TouchPixels(rkImage.GetBitmap()) + TouchPixels(rkImage.GetAlpha());
    (void)uiSink;
}

#endif
