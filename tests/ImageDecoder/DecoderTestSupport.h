// Test helpers of the decoder modules: decoding bytes through a decoder from a memory file, and
// the reference of what a colour becomes in a format (the loader's per-pixel converter).
#ifndef DECODERTESTSUPPORT_H
#define DECODERTESTSUPPORT_H

#include "GUIImageData.h"
#include "GUIImageDecoder.h"
#include "ImageFiles.h"
#include "uB_MemoryFile.h"
#include "uB_ROMFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

typedef CGUICommonEnums E;

// Every format the converter writes; IMAGE_FORMAT and the rest are refused before allocating.
const E::ImageType_t caeWritable[] = {E::RGB_888,   E::BGR_888,   E::ARGB_8888, E::ABGR_8888, E::RGBA_8888,
                                      E::RGB_8888,  E::BGRA_8888, E::ALPHA_8,   E::LUM_8,     E::RGB_565,
                                      E::BGR_565,   E::ABGR_4444, E::BGRA_4444};
const E::ImageType_t caeUnwritable[] = {E::ALPHA_4, E::LUM_4, E::RGB_565_A8, E::ARGB_4444, E::RGBA_4444};

inline const char* FormatName(E::ImageType_t e)
{
    switch (e)
    {
    case E::IMAGE_FORMAT: return "IMAGE_FORMAT";
    case E::ALPHA_8: return "ALPHA_8";
    case E::ALPHA_4: return "ALPHA_4";
    case E::LUM_8: return "LUM_8";
    case E::LUM_4: return "LUM_4";
    case E::RGB_565: return "RGB_565";
    case E::BGR_565: return "BGR_565";
    case E::ABGR_4444: return "ABGR_4444";
    case E::BGRA_4444: return "BGRA_4444";
    case E::RGB_565_A8: return "RGB_565_A8";
    case E::ARGB_4444: return "ARGB_4444";
    case E::RGBA_4444: return "RGBA_4444";
    case E::RGB_888: return "RGB_888";
    case E::BGR_888: return "BGR_888";
    case E::ARGB_8888: return "ARGB_8888";
    case E::ABGR_8888: return "ABGR_8888";
    case E::RGBA_8888: return "RGBA_8888";
    case E::BGRA_8888: return "BGRA_8888";
    case E::RGB_8888: return "RGB_8888";
    }
    return "?";
}

// Decodes the bytes from a copying memory file, or from one that lends its memory (as packed
// resource files do).
inline bool Decode(CGUIImageDecoder& rkDecoder, Bytes kFile, CGUIImageData& rkData, bool bInPlace = false)
{
    if (bInPlace)
        return rkDecoder.LoadImg(rkData, OpenRom(kFile).get());
    return rkDecoder.LoadImg(rkData, OpenMem(kFile).get());
}

// The bytes of the image data's buffer.
inline Bytes Buffer(const CGUIImageData& rkData)
{
    if (rkData.GetData() == nullptr)
        return Bytes();
    return Bytes(rkData.GetData(), rkData.GetData() + rkData.GetImageSize());
}

// What the pixels should be in the format: each 0xAARRGGBB colour through the per-pixel converter.
inline Bytes Expected(const Pixels& rkPixels, E::ImageType_t eFormat)
{
    const uB_UByte ubSize = static_cast<uB_UByte>(static_cast<uB_UInt>(eFormat) >> 24);
    Bytes k(rkPixels.size() * ubSize);
    uB_UInt uiIndex = 0;
    for (uint32_t c : rkPixels)
        CGUIImageDecoder::WriteConvertedColor(c, E::ARGB_8888, eFormat, k.data(), uiIndex, ubSize, 1);
    return k;
}

#endif
