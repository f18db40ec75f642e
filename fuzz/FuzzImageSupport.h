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

// Reads every byte that the bitmap claims to hold, so that a bitmap over too little memory
// shows under the address sanitizer.
inline unsigned TouchPixels(const uDrw_Bitmap* pkBitmap)
{
    if (pkBitmap == nullptr || pkBitmap->m_pkData == nullptr)
        return 0;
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
