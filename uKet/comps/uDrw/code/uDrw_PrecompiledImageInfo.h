// uDrw_PrecompiledImageInfo: the header of a precompiled run-length image (palette and run stream of ARGB32 pixels).
#ifndef UDRW_PRECOMPILEDIMAGEINFO_H
#define UDRW_PRECOMPILEDIMAGEINFO_H

#include "uDrw_PixelTypes.h"

#include <cstddef>

// The first 44 bytes of the file, read in place; the palette runs on past the one entry declared
// here for uiPaletteColorCount entries. The file is little-endian, like every target the library
// reads it on.
struct uDrw_PrecompiledImageInfo
{
    uB_UInt uiuDrw;  // "uDrw"
    uB_UInt ui_RLE;  // "_RLE"
    uB_UByte ubRLEBits;  // unit width of the run stream: 8 or 16
    uB_UByte ubVersion;
    uB_UByte bOpaqueColorsOnly;
    uB_UByte ubReserved;
    uB_UByte ubColorBitsA;
    uB_UByte ubColorBitsR;
    uB_UByte ubColorBitsG;
    uB_UByte ubColorBitsB;
    uB_UInt uiWidth;
    uB_UInt uiHeight;
    uB_UInt uiPaletteColorCount;
    uB_UInt uiReserved1;
    uB_UInt uiReserved2;
    uB_UInt uiStartIndexOfColorIndices;  // byte offset of the run stream from the file's first byte
    uDrw_ColorARGB32 acolColorPalette[1];

    enum
    {
        HEADER_BYTES = 40  // the palette starts here
    };

    // The first unit of the run stream.
    const uB_UByte* GetRLEDataBytes() const
    {
        return reinterpret_cast<const uB_UByte*>(this) + uiStartIndexOfColorIndices;
    }

    // Whether tSize bytes at pvData hold a complete image that the run-length blits can walk
    // without leaving it: the magic, a unit width of 8 or 16, sides of at most 32767 pixels, the
    // palette and the run stream inside the data, and every palette index below the palette's
    // size. Runs may end early (an end token before the last pixel); a stream without an end
    // token must not run past the data. This is the check for images from outside: the blits
    // trust what it has accepted.
    static bool IsWellFormed(const void* pvData, size_t tSize);
};

static_assert(sizeof(uDrw_PrecompiledImageInfo) == 44, "the header is read in place from the file");
static_assert(offsetof(uDrw_PrecompiledImageInfo, acolColorPalette) == uDrw_PrecompiledImageInfo::HEADER_BYTES,
              "the palette follows the header");
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "precompiled run-length images are read in place and are little-endian"
#endif

#endif
