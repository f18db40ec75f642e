// Writers of the files only the decoder modules read (the hardware run-length image), for the
// tests and the fuzz seeds.
#ifndef DECODERFILES_H
#define DECODERFILES_H

#include <cstdint>
#include <vector>

// Header (magic, a free byte, colour mode, alpha flag, a free byte, width, height, palette
// count), the palette entries given, then the packets as they are.
inline std::vector<uint8_t> MakeKoru(uint8_t ubMode, uint8_t ubAlpha, uint32_t uiWidth, uint32_t uiHeight,
                                     const std::vector<uint32_t>& kPalette, uint32_t uiCount,
                                     const std::vector<uint8_t>& kPackets)
{
    std::vector<uint8_t> k = {'K', 'O', 'R', 'U', '_', 'R', 'L', 'E', 0, ubMode, ubAlpha, 0};
    auto Put = [&k](uint32_t ui) {
        for (int i = 0; i < 4; ++i)
            k.push_back(static_cast<uint8_t>(ui >> (8 * i)));
    };
    Put(uiWidth);
    Put(uiHeight);
    Put(uiCount);
    for (uint32_t c : kPalette)
        Put(c);
    k.insert(k.end(), kPackets.begin(), kPackets.end());
    return k;
}

#endif
