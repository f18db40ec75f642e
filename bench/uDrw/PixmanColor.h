// PixmanColor: a 0xAARRGGBB colour as the premultiplied 16-bit channels pixman's solid fills take.
#ifndef BENCH_UDRW_PIXMANCOLOR_H
#define BENCH_UDRW_PIXMANCOLOR_H

#include "uB_Types.h"

#include <pixman.h>

#include <cstdint>

inline pixman_color_t PixmanColor(uB_UInt uiColor)
{
    const uint32_t a = uiColor >> 24;
    auto Premul = [a](uint32_t c) { return static_cast<uint16_t>((c * a + 127) / 255 * 257); };
    pixman_color_t kColor;
    kColor.alpha = static_cast<uint16_t>(a * 257);
    kColor.red = Premul((uiColor >> 16) & 0xFF);
    kColor.green = Premul((uiColor >> 8) & 0xFF);
    kColor.blue = Premul(uiColor & 0xFF);
    return kColor;
}

#endif
