// Seeds of the decoder modules: BMP files of every depth they read, BLU files with and without an
// alpha plane, both kinds of run-length image, made with the tests' writers, and WebP files by
// libwebp's encoder (the JPEG module shares the loader's JPEG seeds).
#include "DecoderFiles.h"
#include "ImageFiles.h"
#include "../tests/uDrw/RLEImageBuilder.h"
#include "SeedWriter.h"

#include <webp/encode.h>

#include <string>

namespace
{
std::string Name(const char* pcKind, int iWidth, int iHeight)
{
    return std::string(pcKind) + "-" + std::to_string(iWidth) + "x" + std::to_string(iHeight);
}

const int caiSizes[][2] = {{1, 1}, {3, 2}, {10, -3}, {16, 16}};

void WriteBmps(CSeedSink& rkSink)
{
    Rng kRng(71);
    for (int iBits : {1, 4, 8, 24, 32})
        for (const auto& riSize : caiSizes)
        {
            BmpSpec kSpec;
            kSpec.iWidth = riSize[0];
            kSpec.iHeight = riSize[1];
            kSpec.iBits = iBits;
            const size_t tPixels = static_cast<size_t>(riSize[0]) * static_cast<size_t>(riSize[1] < 0 ? -riSize[1] : riSize[1]);
            if (iBits <= 8)
            {
                const uint32_t uiEntries = 1u << iBits;
                kSpec.uiTotalColors = riSize[0] == 3 ? 0 : uiEntries;
                for (uint32_t i = 0; i < uiEntries; ++i)
                    kSpec.kPalette.push_back(kRng.Next() & 0xFFFFFF);
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kIndices.push_back(static_cast<uint8_t>(kRng.Next() % uiEntries));
                kSpec.uiInfoSize = riSize[0] == 10 ? 124 : 40;
            }
            else
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kColors.push_back(kRng.Next());
            rkSink.Add(Name(("bits" + std::to_string(iBits)).c_str(), riSize[0], riSize[1]) + ".bmp", MakeBmp(kSpec));
        }
}

void WriteBlus(CSeedSink& rkSink)
{
    uint32_t uiSeed = 710;
    for (const auto& riSize : caiSizes)
    {
        const int w = riSize[0], h = riSize[1] < 0 ? -riSize[1] : riSize[1];
        rkSink.Add(Name("blu", w, h) + ".blu", MakeBlu(w, h, false, Picture(w, h, 2, ++uiSeed)));
        Bytes kPlanes = Picture(w, h, 2, ++uiSeed);
        const Bytes kAlpha = Picture(w, h, 1, ++uiSeed);
        kPlanes.insert(kPlanes.end(), kAlpha.begin(), kAlpha.end());
        rkSink.Add(Name("blu-alpha", w, h) + ".blu", MakeBlu(w, h, true, kPlanes));
    }
}

void WriteRunLengths(CSeedSink& rkSink)
{
    uint32_t uiSeed = 720;
    const std::vector<uB_UInt> kPalette = {0xFF204060u, 0x80FF0000u, 0x00000000u, 0xFFFFFFFFu, 0xC0102030u};
    for (const auto& riSize : caiSizes)
    {
        const int w = riSize[0], h = riSize[1] < 0 ? -riSize[1] : riSize[1];
        Rng kRng(++uiSeed);
        std::vector<int> kIdx(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < kIdx.size(); ++i)
            kIdx[i] = (i / 5) % 2 == 0 ? 3 : static_cast<int>(kRng.Byte() % kPalette.size());
        for (int iBits : {8, 16})
            rkSink.Add(Name(("udrw" + std::to_string(iBits)).c_str(), w, h) + ".rle",
                       rleimage::MakeImage(iBits, w, h, kPalette, kIdx));
        // Hardware images: runs and literals of palette indices, and of direct colours.
        std::vector<uint8_t> kIndexed, kDirect;
        for (size_t i = 0; i < kIdx.size();)
        {
            const size_t n = std::min<size_t>(kIdx.size() - i, 1 + kRng.Byte() % 6);
            const bool bRun = kRng.Byte() & 1;
            kIndexed.push_back(static_cast<uint8_t>((bRun ? 0x80 : 0) | (n - 1)));
            kDirect.push_back(kIndexed.back());
            for (size_t k = 0; k < (bRun ? 1 : n); ++k)
            {
                kIndexed.push_back(static_cast<uint8_t>(kIdx[i + k]));
                for (int b = 0; b < 4; ++b)
                    kDirect.push_back(static_cast<uint8_t>(kPalette[kIdx[i + k]] >> (8 * b)));
            }
            i += n;
        }
        rkSink.Add(Name("koru-palette", w, h) + ".rle", MakeKoru(8, 1, w, h, kPalette, 5, kIndexed));
        rkSink.Add(Name("koru-direct", w, h) + ".rle", MakeKoru(32, 0, w, h, {}, 0, kDirect));
    }
}

void WriteWebps(CSeedSink& rkSink)
{
    uint32_t uiSeed = 730;
    for (const auto& riSize : caiSizes)
    {
        const int w = riSize[0], h = riSize[1] < 0 ? -riSize[1] : riSize[1];
        Bytes kRgba = Picture(w, h, 4, ++uiSeed);
        for (int iKind = 0; iKind < 4; ++iKind)
        {
            const bool bLossless = iKind & 1, bAlpha = iKind & 2;
            Bytes kPixels = kRgba;
            for (size_t i = 3; !bAlpha && i < kPixels.size(); i += 4)
                kPixels[i] = 255;
            uint8_t* pubOut = nullptr;
            const size_t tSize = bLossless ? WebPEncodeLosslessRGBA(kPixels.data(), w, h, w * 4, &pubOut)
                                           : WebPEncodeRGBA(kPixels.data(), w, h, w * 4, 75.0f, &pubOut);
            if (tSize > 0)
                rkSink.Add(Name(bLossless ? (bAlpha ? "lossless-alpha" : "lossless") : (bAlpha ? "lossy-alpha" : "lossy"),
                                w, h) + ".webp",
                           Bytes(pubOut, pubOut + tSize));
            WebPFree(pubOut);
        }
    }
}

CSeedRegistrar s_kBmp("fuzz_decoder_bmp", WriteBmps);
CSeedRegistrar s_kBlu("fuzz_decoder_blu", WriteBlus);
CSeedRegistrar s_kRle("fuzz_decoder_rle", WriteRunLengths);
CSeedRegistrar s_kWebp("fuzz_decoder_webp", WriteWebps);
}  // namespace
