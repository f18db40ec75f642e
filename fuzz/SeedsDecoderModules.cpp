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
// Builds names such as "blu-16x16" from a kind and the two sizes; callers add the extension.
std::string Name(const char* pcKind, int iWidth, int iHeight)
{
    return std::string(pcKind) + "-" + std::to_string(iWidth) + "x" + std::to_string(iHeight);
}

// Width and height of each seed; the negative height goes as it stands into the BMP spec, while
// the other writers use its magnitude, so 10 x -3 becomes 10 x 3 there.
const int caiSizes[][2] = {{1, 1}, {3, 2}, {10, -3}, {16, 16}};

void WriteBmps(CSeedSink& rkSink)
{
    // One generator from a fixed seed runs through all depths and sizes in turn, so each image
    // continues from the generator state the previous one left.
    Rng kRng(71);
    for (int iBits : {1, 4, 8, 24, 32})
        for (const auto& riSize : caiSizes)
        {
            BmpSpec kSpec;
            kSpec.iWidth = riSize[0];
            kSpec.iHeight = riSize[1];
            kSpec.iBits = iBits;
            // Pixel count from the magnitude of the height: 10 x -3 gives 30.
            const size_t tPixels = static_cast<size_t>(riSize[0]) * static_cast<size_t>(riSize[1] < 0 ? -riSize[1] : riSize[1]);
            if (iBits <= 8)
            {
                // Depths of 8 bits and less get a full palette of 2^bits entries, e.g. 16 for 4
                // bits, and indices taken modulo that count, so each stays inside it; the width-3
                // images write a total colour count of 0 instead of the entry count.
                const uint32_t uiEntries = 1u << iBits;
                kSpec.uiTotalColors = riSize[0] == 3 ? 0 : uiEntries;
                for (uint32_t i = 0; i < uiEntries; ++i)
                    kSpec.kPalette.push_back(kRng.Next() & 0xFFFFFF);
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kIndices.push_back(static_cast<uint8_t>(kRng.Next() % uiEntries));
                // Only the width-10 images get a 124-byte info header, the rest 40 bytes.
                kSpec.uiInfoSize = riSize[0] == 10 ? 124 : 40;
            }
            else
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kColors.push_back(kRng.Next());
            // The name keeps the signed height, e.g. "bits4-10x-3.bmp".
            rkSink.Add(Name(("bits" + std::to_string(iBits)).c_str(), riSize[0], riSize[1]) + ".bmp", MakeBmp(kSpec));
        }
}

void WriteBlus(CSeedSink& rkSink)
{
    uint32_t uiSeed = 710;
    for (const auto& riSize : caiSizes)
    {
        const int w = riSize[0], h = riSize[1] < 0 ? -riSize[1] : riSize[1];
        // Each Picture call gets the next seed, so the plain and the alpha image of one size carry
        // different pixels; the alpha variant is two bytes per pixel followed by a plane of one
        // byte per pixel.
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
            // Each packet covers 1 to 6 pixels, cut to what is left, so the packets end exactly at
            // the last pixel.
            const size_t n = std::min<size_t>(kIdx.size() - i, 1 + kRng.Byte() % 6);
            const bool bRun = kRng.Byte() & 1;
            // Header byte: top bit set for a run, low bits holding the count less one; a run of 3
            // gives 0x82, a literal of 2 gives 0x01.
            kIndexed.push_back(static_cast<uint8_t>((bRun ? 0x80 : 0) | (n - 1)));
            // The direct stream takes the same header byte, so both images are built from the same
            // packets.
            kDirect.push_back(kIndexed.back());
            // A run carries one value and a literal n values; the indexed stream writes each index
            // as a byte, the direct one its palette colour as four bytes, lowest first.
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
            // Kinds 0 to 3 cover lossy and lossless, each without and with alpha, taken from bit 0
            // and bit 1.
            const bool bLossless = iKind & 1, bAlpha = iKind & 2;
            Bytes kPixels = kRgba;
            // Without alpha every fourth byte, the alpha of each RGBA pixel, is forced to 255; all
            // four kinds of one size start from the same picture.
            for (size_t i = 3; !bAlpha && i < kPixels.size(); i += 4)
                kPixels[i] = 255;
            uint8_t* pubOut = nullptr;
            // Rows are w*4 bytes apart; lossy encoding uses quality 75.
            const size_t tSize = bLossless ? WebPEncodeLosslessRGBA(kPixels.data(), w, h, w * 4, &pubOut)
                                           : WebPEncodeRGBA(kPixels.data(), w, h, w * 4, 75.0f, &pubOut);
            // A size of 0 means the encoder produced nothing, and that kind is left out.
            if (tSize > 0)
                rkSink.Add(Name(bLossless ? (bAlpha ? "lossless-alpha" : "lossless") : (bAlpha ? "lossy-alpha" : "lossy"),
                                w, h) + ".webp",
                           Bytes(pubOut, pubOut + tSize));
            WebPFree(pubOut);
        }
    }
}

// Drawings with every shape, both gradients, groups with transforms, styles and dashes, and the
// elements that are skipped.
void WriteSvgs(CSeedSink& rkSink)
{
    // The opening tag is left open so each drawing appends its own size attributes and content.
    const std::string kHead = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' ";
    rkSink.Add("shapes.svg", kHead + "width='32' height='24'><rect x='1' y='1' width='10' height='8' rx='2' fill='red'/>"
                                     "<circle cx='20' cy='8' r='5' fill='none' stroke='#0f0' stroke-width='2'/>"
                                     "<ellipse cx='8' cy='18' rx='6' ry='3' fill='rgb(10,20,30)' opacity='0.5'/>"
                                     "<line x1='0' y1='23' x2='31' y2='0' stroke='blue' stroke-dasharray='3 1'/>"
                                     "<polyline points='1,1 5,9 9,1' fill='none' stroke='black'/>"
                                     "<polygon points='20,20 28,20 24,14' fill-rule='evenodd'/></svg>");
    rkSink.Add("paths.svg", kHead + "viewBox='0 0 100 50' width='50mm' height='25mm'>"
                                    "<path d='M10 10 h20 v10 H10 z m30 0 c5 0 10 5 10 10 s-5 10 -10 10 q-5 0 -5 -5 t5 -5 "
                                    "a8 4 30 1 0 10 10 A5 5 0 0 1 60 40 L70 45 l5 -5 Z' "
                                    "style='fill:#336699;stroke:currentColor;stroke-linejoin:round;stroke-linecap:square'/></svg>");
    rkSink.Add("gradients.svg",
               kHead + "width='40' height='40'><defs><linearGradient id='a' x1='0' y1='0' x2='1' y2='1' "
                       "spreadMethod='reflect'><stop offset='0.2' stop-color='#f00'/><stop offset='80%' "
                       "stop-color='blue' stop-opacity='0.5'/></linearGradient><radialGradient id='b' xlink:href='#a' "
                       "cx='20' cy='20' r='15' fx='25' fy='18' gradientUnits='userSpaceOnUse' "
                       "gradientTransform='rotate(30 20 20)'/></defs><g transform='matrix(1 0 0.2 1 0 0) scale(0.9)' "
                       "opacity='0.8'><rect width='40' height='20' fill='url(#a)' stroke='url(#b)'/>"
                       "<circle cx='20' cy='30' r='8' fill='url(#b)'/></g></svg>");
    rkSink.Add("skipped.svg", kHead + "width='10' height='10'><text x='1' y='9'>A</text><use xlink:href='#r'/>"
                                      "<image width='4' height='4' xlink:href='a.png'/><clipPath id='c'><rect id='r' "
                                      "width='3' height='3'/></clipPath><rect width='5' height='5' clip-path='url(#c)' "
                                      "mask='url(#m)' filter='url(#f)'/></svg>");
}

// Each registrar adds its writer to the seed program's list at start-up; the target name becomes
// the name of the seed folder.
CSeedRegistrar s_kBmp("fuzz_decoder_bmp", WriteBmps);
CSeedRegistrar s_kBlu("fuzz_decoder_blu", WriteBlus);
CSeedRegistrar s_kRle("fuzz_decoder_rle", WriteRunLengths);
CSeedRegistrar s_kWebp("fuzz_decoder_webp", WriteWebps);
CSeedRegistrar s_kSvg("fuzz_decoder_svg", WriteSvgs);
}  // namespace
