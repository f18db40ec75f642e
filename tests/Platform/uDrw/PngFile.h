// Test helper: writes and reads 0xAARRGGBB pixels as PNG files with libpng's simplified API, in a temporary directory that is removed afterwards or beside a reference.
#ifndef TESTS_PNGFILE_H
#define TESTS_PNGFILE_H

#include "../../Core/TempDir.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

// Rows top first; with bAlpha the file is RGBA, else RGB (alpha dropped).
inline bool WritePngFile(const std::string& kPath, int iWidth, int iHeight, const std::vector<uint32_t>& rkPixels,
                         bool bAlpha)
{
    png_image kImage = {};
    kImage.version = PNG_IMAGE_VERSION;
    kImage.width = static_cast<png_uint_32>(iWidth);
    kImage.height = static_cast<png_uint_32>(iHeight);
    kImage.format = bAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int iChannels = bAlpha ? 4 : 3;
    std::vector<uint8_t> kBytes;
    for (uint32_t p : rkPixels)
    {
        kBytes.push_back(static_cast<uint8_t>(p >> 16));
        kBytes.push_back(static_cast<uint8_t>(p >> 8));
        kBytes.push_back(static_cast<uint8_t>(p));
        if (bAlpha)
            kBytes.push_back(static_cast<uint8_t>(p >> 24));
    }
    return png_image_write_to_file(&kImage, kPath.c_str(), 0, kBytes.data(), iWidth * iChannels, nullptr) != 0;
}

// Reads a PNG as 0xAARRGGBB words, rows top first; false when it cannot be read.
inline bool ReadPngFile(const std::string& kPath, int& riWidth, int& riHeight, std::vector<uint32_t>& rkPixels)
{
    png_image kImage = {};
    kImage.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&kImage, kPath.c_str()) == 0)
        return false;
    kImage.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> kBytes(PNG_IMAGE_SIZE(kImage));
    if (png_image_finish_read(&kImage, nullptr, kBytes.data(), 0, nullptr) == 0)
    {
        png_image_free(&kImage);
        return false;
    }
    riWidth = static_cast<int>(kImage.width);
    riHeight = static_cast<int>(kImage.height);
    rkPixels.resize(static_cast<size_t>(riWidth) * static_cast<size_t>(riHeight));
    for (size_t i = 0; i < rkPixels.size(); ++i)
        rkPixels[i] = (uint32_t(kBytes[4 * i + 3]) << 24) | (uint32_t(kBytes[4 * i]) << 16) |
                      (uint32_t(kBytes[4 * i + 1]) << 8) | kBytes[4 * i + 2];
    return true;
}

#endif
