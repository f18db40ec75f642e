// Seeds of the image loader: small images of every variant that each decoder reads, made with
// the loader tests' writers (libpng, libjpeg, and by hand for BMP, TGA, RLE, RAW and BLU).
#include "ImageFiles.h"
#include "../tests/uDrw/RLEImageBuilder.h"
#include "SeedWriter.h"

#include <png.h>

#include <string>

namespace
{
// Builds names such as "rgb8-5x3" from a kind and the two sizes; the caller adds the extension.
std::string Name(const char* pcKind, int iWidth, int iHeight)
{
    return std::string(pcKind) + "-" + std::to_string(iWidth) + "x" + std::to_string(iHeight);
}

void WritePngs(CSeedSink& rkSink)
{
    // One PNG colour type and bit depth per variant, with the samples per pixel that its rows
    // need.
    struct Variant
    {
        const char* pcName;
        int iColorType;
        int iBitDepth;
        int iChannels;
    };
    const Variant akVariants[] = {
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, 1},          {"grey2", PNG_COLOR_TYPE_GRAY, 2, 1},
        {"grey4", PNG_COLOR_TYPE_GRAY, 4, 1},          {"grey8", PNG_COLOR_TYPE_GRAY, 8, 1},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, 1},        {"rgb8", PNG_COLOR_TYPE_RGB, 8, 3},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, 3},          {"pal1", PNG_COLOR_TYPE_PALETTE, 1, 1},
        {"pal2", PNG_COLOR_TYPE_PALETTE, 2, 1},        {"pal4", PNG_COLOR_TYPE_PALETTE, 4, 1},
        {"pal8", PNG_COLOR_TYPE_PALETTE, 8, 1},        {"greyalpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2},
        {"greyalpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 2}, {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, 4},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, 4},
    };
    const int aiSizes[][2] = {{1, 1}, {5, 3}, {16, 16}};
    uint32_t uiSeed = 1;
    for (const Variant& rk : akVariants)
        for (const auto& riSize : aiSizes)
        {
            PngSpec kSpec;
            kSpec.iWidth = riSize[0];
            kSpec.iHeight = riSize[1];
            kSpec.iColorType = rk.iColorType;
            kSpec.iBitDepth = rk.iBitDepth;
            // Rows packed as libpng takes them: sub-byte samples share bytes, 16-bit ones take two.
            const int iRowBits = kSpec.iWidth * rk.iChannels * rk.iBitDepth;
            // Rounded up to whole bytes: 5 pixels of grey1 take 5 bits, one byte; of rgb16, 240
            // bits, 30 bytes.
            const int iRowBytes = (iRowBits + 7) / 8;
            // The rows are drawn as a picture iRowBytes wide with one byte per sample, each image
            // on a fresh seed.
            kSpec.kRows = Picture(iRowBytes, kSpec.iHeight, 1, ++uiSeed);
            if (rk.iColorType == PNG_COLOR_TYPE_PALETTE)
            {
                // The palette reuses the rows' seed and has 2^depth entries of three bytes, e.g.
                // 16 for pal4; only two alpha values, 0 and 200, are given for it.
                kSpec.kPalette = Picture(1 << rk.iBitDepth, 1, 3, uiSeed);
                kSpec.kPaletteAlpha = {0, 200};
            }
            // Grey images alone declare grey 0 as transparent.
            if (rk.iColorType == PNG_COLOR_TYPE_GRAY)
                kSpec.iTransparentGrey = 0;
            // Only the 16-wide images are interlaced; gamma is 0.45455 at width 5, 1.0 at width 1
            // and 0.0 at width 16.
            kSpec.bInterlace = riSize[0] == 16;
            kSpec.dGamma = riSize[0] == 5 ? 0.45455 : (riSize[0] == 1 ? 1.0 : 0.0);
            const Bytes kFile = WritePng(kSpec);
            // An empty result from the writer is skipped rather than added as a seed.
            if (!kFile.empty())
                rkSink.Add(Name(rk.pcName, kSpec.iWidth, kSpec.iHeight) + ".png", kFile);
        }
}

void WriteJpegs(CSeedSink& rkSink)
{
    struct Variant
    {
        const char* pcName;
        int iComponents;
        bool bProgressive;
        bool bArithmetic;
        bool bFullChroma;
        int iRestartRows;
    };
    // Variants cover grey and colour, 4:2:0 and full chroma, progressive and arithmetic coding,
    // and restart markers every row.
    const Variant akVariants[] = {
        {"grey", 1, false, false, false, 0},     {"colour420", 3, false, false, false, 0},
        {"colour444", 3, false, false, true, 0}, {"progressive", 3, true, false, false, 0},
        {"progressive-grey", 1, true, false, false, 0}, {"arithmetic", 3, false, true, false, 0},
        {"restart", 3, false, false, false, 1},
    };
    // 13 x 9 is no multiple of 8 in either direction, and 1 x 1 is smaller than one 8 x 8 block.
    const int aiSizes[][2] = {{1, 1}, {8, 8}, {13, 9}, {16, 16}};
    uint32_t uiSeed = 100;
    for (const Variant& rk : akVariants)
        for (const auto& riSize : aiSizes)
        {
            JpegOptions kOptions;
            kOptions.iQuality = 75;
            kOptions.bProgressive = rk.bProgressive;
            kOptions.bArithmetic = rk.bArithmetic;
            kOptions.bFullChroma = rk.bFullChroma;
            kOptions.iRestartRows = rk.iRestartRows;
            // Pixels come from a picture with as many bytes per pixel as the image has components,
            // each image on the next seed.
            const Bytes kFile = WriteJpeg(riSize[0], riSize[1], rk.iComponents,
                                          Picture(riSize[0], riSize[1], rk.iComponents, ++uiSeed), kOptions);
            if (!kFile.empty())
                rkSink.Add(Name(rk.pcName, riSize[0], riSize[1]) + ".jpg", kFile);
        }
}

void WriteBmps(CSeedSink& rkSink)
{
    // The negative height is passed on as it stands; the pixel count below uses its magnitude, so
    // 5 x -4 gives 20 pixels.
    const int aiSizes[][2] = {{1, 1}, {3, 2}, {5, -4}, {16, 16}};
    // A single generator from a fixed seed runs across all depths and sizes.
    Rng kRng(7);
    for (int iBits : {8, 16, 24, 32})
        for (const auto& riSize : aiSizes)
        {
            BmpSpec kSpec;
            kSpec.iWidth = riSize[0];
            kSpec.iHeight = riSize[1];
            kSpec.iBits = iBits;
            const size_t tPixels = static_cast<size_t>(riSize[0]) * static_cast<size_t>(riSize[1] < 0 ? -riSize[1] : riSize[1]);
            // Eight-bit images take palette indices, 16-bit ones 16-bit words and 24- and 32-bit
            // ones 32-bit colour values.
            if (iBits == 8)
            {
                // A short colour table on some, the full one on others; an extended header on one.
                const uint32_t uiColors = riSize[0] == 3 ? 0 : 12;
                kSpec.uiTotalColors = uiColors;
                // A total count of 0 goes with a table of all 256 entries, any other count with a
                // table of exactly that many.
                for (uint32_t i = 0; i < (uiColors == 0 ? 256u : uiColors); ++i)
                    kSpec.kPalette.push_back(kRng.Next() & 0xFFFFFF);
                // Indices are drawn from 0 to 15, whatever the table size.
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kIndices.push_back(static_cast<uint8_t>(kRng.Next() % 16));
                // Width 5 gets a 108-byte info header, the rest 40 bytes.
                kSpec.uiInfoSize = riSize[0] == 5 ? 108 : 40;
            }
            else if (iBits == 16)
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kWords.push_back(static_cast<uint16_t>(kRng.Next()));
            else
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kColors.push_back(kRng.Next());
            rkSink.Add(Name(("bits" + std::to_string(iBits)).c_str(), riSize[0], riSize[1]) + ".bmp", MakeBmp(kSpec));
        }
}

void WriteTgas(CSeedSink& rkSink)
{
    struct Variant
    {
        const char* pcName;
        int iType;
        int iDepth;
        int iEntrySize;
        uint8_t ubDescriptor;
        int iIdLength;
    };
    // Type 1 images are colour-mapped with map entries of 15 to 32 bits, type 2 are true colour
    // and type 3 grey; descriptors and image ID lengths differ between variants.
    const Variant akVariants[] = {
        {"mapped15", 1, 8, 15, 0, 0},   {"mapped16", 1, 8, 16, 0x20, 2}, {"mapped24", 1, 8, 24, 0x10, 0},
        {"mapped32", 1, 8, 32, 0x30, 5}, {"true24", 2, 24, 0, 0, 0},      {"true32", 2, 32, 0, 0x20, 3},
        {"true24-rtl", 2, 24, 0, 0x10, 0}, {"grey", 3, 8, 0, 0x20, 0},
    };
    const int aiSizes[][2] = {{1, 1}, {4, 3}, {16, 16}};
    Rng kRng(9);
    for (const Variant& rk : akVariants)
        for (const auto& riSize : aiSizes)
        {
            TgaSpec kSpec;
            kSpec.iWidth = riSize[0];
            kSpec.iHeight = riSize[1];
            kSpec.iType = rk.iType;
            kSpec.iDepth = rk.iDepth;
            kSpec.iIdLength = rk.iIdLength;
            kSpec.ubDescriptor = rk.ubDescriptor;
            kSpec.iCmapEntrySize = rk.iEntrySize;
            // Only the variant with a two-byte image ID gets a colour map index of 1, the rest 0.
            kSpec.iCmapIndex = rk.iIdLength == 2 ? 1 : 0;
            const size_t tPixels = static_cast<size_t>(riSize[0]) * static_cast<size_t>(riSize[1]);
            // Mapped images get a ten-entry map.
            if (rk.iType == 1)
                for (int i = 0; i < 10; ++i)
                    kSpec.kMap.push_back(kRng.Next());
            // Eight-bit images take one byte per pixel, mapped ones indices 0 to 11 and grey ones
            // any byte; deeper ones take a 32-bit colour per pixel.
            if (rk.iDepth == 8)
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kIndices.push_back(static_cast<uint8_t>(rk.iType == 1 ? kRng.Next() % 12 : kRng.Byte()));
            else
                for (size_t i = 0; i < tPixels; ++i)
                    kSpec.kColors.push_back(kRng.Next());
            rkSink.Add(Name(rk.pcName, riSize[0], riSize[1]) + ".tga", MakeTga(kSpec));
        }
}

void WriteContainers(CSeedSink& rkSink)
{
    struct Layout
    {
        const char* pcName;
        uint32_t uiColor;
        uint32_t uiAlpha;
        uint32_t uiPlaneBytes;  // colour and alpha bytes per pixel together
    };
    // Each layout pairs a colour format code with an alpha code, 0 where the name has no alpha
    // plane, and the bytes of both per pixel, e.g. 5 for bgra8888 with alpha8.
    const Layout akLayouts[] = {
        {"bgra8888", 0x4000003, 0, 4},       {"bgra8888-alpha8", 0x4000003, 0x1000000, 5},
        {"rgb8888", 0x4000004, 0, 4},        {"rgb565-alpha8", 0x2000000, 0x1000000, 3},
        {"bgra4444", 0x2000003, 0, 2},       {"lum8-alpha8", 0x1000002, 0x1000000, 2},
        {"alpha8", 0x1000000, 0, 1},         {"rgb565-bgra8888", 0x2000000, 0x4000003, 6},
    };
    const int aiSizes[][2] = {{1, 1}, {3, 5}, {16, 16}};
    uint32_t uiSeed = 300;
    // Pixel data is a picture with uiPlaneBytes bytes per pixel, on a fresh seed for each image.
    for (const Layout& rk : akLayouts)
        for (const auto& riSize : aiSizes)
            rkSink.Add(Name(rk.pcName, riSize[0], riSize[1]) + ".raw",
                       MakeRaw(riSize[0], riSize[1], rk.uiColor, rk.uiAlpha,
                               Picture(riSize[0], riSize[1], static_cast<int>(rk.uiPlaneBytes), ++uiSeed)));
    for (const auto& riSize : aiSizes)
    {
        // Plain BLU images take 2 bytes per pixel, those with alpha 3; the alpha ones also pass
        // 'X' to the writer.
        rkSink.Add(Name("blu", riSize[0], riSize[1]) + ".blu",
                   MakeBlu(riSize[0], riSize[1], false, Picture(riSize[0], riSize[1], 2, ++uiSeed)));
        rkSink.Add(Name("blu-alpha", riSize[0], riSize[1]) + ".blu",
                   MakeBlu(riSize[0], riSize[1], true, Picture(riSize[0], riSize[1], 3, ++uiSeed), 'X'));
    }
    // Run-length images: flat areas (repeat runs, some crossing rows) beside noise (literal runs),
    // a translucent palette entry, and an image whose stream ends early.
    for (int iBits : {8, 16})
        for (const auto& riSize : aiSizes)
        {
            const int w = riSize[0], h = riSize[1];
            // Each image gets its own generator, seeded from the running counter.
            Rng kRng(++uiSeed);
            std::vector<uB_UInt> kPalette = {0xFF204060u, 0x80FF0000u, 0x00000000u, 0xFFFFFFFFu, 0xC0102030u};
            std::vector<int> kIdx(static_cast<size_t>(w) * h);
            // Groups of five pixels alternate between index 3 and random indices within the
            // palette: 0-4 flat, 5-9 noise, and so on.
            for (size_t i = 0; i < kIdx.size(); ++i)
                kIdx[i] = (i / 5) % 2 == 0 ? 3 : static_cast<int>(kRng.Byte() % kPalette.size());
            const std::string kName = "rle" + std::to_string(iBits);
            rkSink.Add(Name(kName.c_str(), w, h) + ".rle", rleimage::MakeImage(iBits, w, h, kPalette, kIdx));
            // Halving the indices cuts the stream short: 16 x 16 keeps 128 of 256, 3 x 5 keeps 7
            // of 15, and 1 x 1 keeps none.
            kIdx.resize(kIdx.size() / 2);
            rkSink.Add(Name((kName + "-early-end").c_str(), w, h) + ".rle",
                       rleimage::MakeImage(iBits, w, h, kPalette, kIdx));
        }
}

// The probing loader takes every kind, a few of each.
void WriteAll(CSeedSink& rkSink)
{
    // Runs every writer of this file in turn, PNG, JPEG, BMP, TGA and then the containers, into
    // the one sink.
    WritePngs(rkSink);
    WriteJpegs(rkSink);
    WriteBmps(rkSink);
    WriteTgas(rkSink);
    WriteContainers(rkSink);
}

// Each registrar adds a writer under a target name, which becomes the name of the seed folder.
CSeedRegistrar s_kPng("fuzz_image_png", WritePngs);
CSeedRegistrar s_kJpeg("fuzz_image_jpeg", WriteJpegs);
// The JPEG decoder module's target takes the same JPEG writer as the loader's.
CSeedRegistrar s_kJpegModule("fuzz_decoder_jpeg", WriteJpegs);
CSeedRegistrar s_kBmp("fuzz_image_bmp", WriteBmps);
CSeedRegistrar s_kTga("fuzz_image_tga", WriteTgas);
CSeedRegistrar s_kContainer("fuzz_image_container", WriteContainers);
CSeedRegistrar s_kLoader("fuzz_image_loader", WriteAll);
}  // namespace
