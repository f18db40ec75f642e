// WritePNG: writes a picture that a painter gives pixel by pixel (0xAARRGGBB) as an RGBA PNG.
// Shared by the data-set generator and the tests' screen reader.
#ifndef PNGWRITER_H
#define PNGWRITER_H

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The painter is called once per pixel with column x and row y and returns that pixel as
// 0xAARRGGBB.
typedef std::function<uint32_t(int, int)> Painter;

inline bool WritePNG(const std::string& kPath, int iWidth, int iHeight, const Painter& kPaint)
{
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
        return false;
    png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = png_create_info_struct(pkPng);
    // libpng reports errors by jumping back here, so any failure frees both structs, closes the
    // file and returns false.
    if (setjmp(png_jmpbuf(pkPng)))
    {
        png_destroy_write_struct(&pkPng, &pkInfo);
        std::fclose(pkFile);
        return false;
    }
    png_init_io(pkPng, pkFile);
    png_set_IHDR(pkPng, pkInfo, static_cast<png_uint_32>(iWidth), static_cast<png_uint_32>(iHeight), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(pkPng, 9);
    png_write_info(pkPng, pkInfo);
    // One row buffer of four bytes per pixel, refilled for each row before it is written.
    std::vector<png_byte> kRow(static_cast<size_t>(iWidth) * 4);
    for (int y = 0; y < iHeight; ++y)
    {
        for (int x = 0; x < iWidth; ++x)
        {
            const uint32_t uiARGB = kPaint(x, y);
            // Reorders ARGB into the PNG's R, G, B, A bytes: 0x80FF2010 becomes FF 20 10 80.
            kRow[static_cast<size_t>(x) * 4 + 0] = static_cast<png_byte>(uiARGB >> 16);
            kRow[static_cast<size_t>(x) * 4 + 1] = static_cast<png_byte>(uiARGB >> 8);
            kRow[static_cast<size_t>(x) * 4 + 2] = static_cast<png_byte>(uiARGB);
            kRow[static_cast<size_t>(x) * 4 + 3] = static_cast<png_byte>(uiARGB >> 24);
        }
        png_write_row(pkPng, kRow.data());
    }
    png_write_end(pkPng, pkInfo);
    png_destroy_write_struct(&pkPng, &pkInfo);
    // The result depends on whether closing the file succeeds, which also covers flushing the
    // buffered data.
    return std::fclose(pkFile) == 0;
}

#endif
