// Cut and damaged files of every format: refused or decoded within their bitmaps, never a crash or leak.
#include "ImageFiles.h"

#include "uB_Platform.h"
#include "uPic_Bitmap.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

namespace
{
struct Sample
{
    const char* acName;
    Bytes kFile;
};

std::vector<Sample> Samples()
{
    std::vector<Sample> k;
    Rng kRng(4242);
    Bytes kRgb;
    for (int i = 0; i < 24 * 17 * 3; ++i)
        kRgb.push_back(static_cast<uint8_t>(i * 7 + (kRng.Byte() & 31)));
    k.push_back({"jpeg colour", WriteJpeg(24, 17, 3, kRgb)});
    k.push_back({"jpeg grey", WriteJpeg(24, 17, 1, Bytes(kRgb.begin(), kRgb.begin() + 24 * 17))});
    PngSpec kPng;
    kPng.iWidth = 9;
    kPng.iHeight = 6;
    kPng.iColorType = PNG_COLOR_TYPE_PALETTE;
    kPng.iBitDepth = 8;
    for (int i = 0; i < 8 * 3; ++i)
        kPng.kPalette.push_back(kRng.Byte());
    kPng.kPaletteAlpha = {0, 128, 255};
    for (int i = 0; i < 54; ++i)
        kPng.kRows.push_back(static_cast<uint8_t>(kRng.Next() % 8));
    k.push_back({"png palette", WritePng(kPng)});
    kPng.bInterlace = true;
    k.push_back({"png palette interlaced", WritePng(kPng)});
    BmpSpec kBmp;
    kBmp.iWidth = 7;
    kBmp.iHeight = -5;
    kBmp.iBits = 8;
    kBmp.uiTotalColors = 16;
    for (int i = 0; i < 16; ++i)
        kBmp.kPalette.push_back(kRng.Next() & 0xFFFFFF);
    for (int i = 0; i < 35; ++i)
        kBmp.kIndices.push_back(static_cast<uint8_t>(kRng.Next() % 16));
    kBmp.uiInfoSize = 108;
    k.push_back({"bmp 8-bit", MakeBmp(kBmp)});
    BmpSpec kBmp24;
    kBmp24.iWidth = 5;
    kBmp24.iHeight = 3;
    kBmp24.kColors.assign(15, 0x204060);
    k.push_back({"bmp 24-bit", MakeBmp(kBmp24)});
    TgaSpec kTga;
    kTga.iWidth = 6;
    kTga.iHeight = 4;
    kTga.iType = 1;
    kTga.iDepth = 8;
    kTga.iCmapEntrySize = 24;
    kTga.iIdLength = 3;
    kTga.kMap = {0x112233, 0x445566, 0x778899};
    kTga.kIndices.assign(24, 1);
    k.push_back({"tga mapped", MakeTga(kTga)});
    k.push_back({"raw", MakeRaw(4, 3, 0x4000003, 0x1000000, Bytes(4 * 3 * 5, 0x5A))});
    k.push_back({"raw grey", MakeRaw(4, 3, 0x1000002, 0x1000000, Bytes(4 * 3 * 2, 0x5A))});
    k.push_back({"blu", MakeBlu(4, 3, true, Bytes(4 * 3 * 3, 0x5A))});
    return k;
}

// One load in each of the loader's forms; whatever comes back must be a sane bitmap.
void LoadAll(LoaderScope& rkScope, Bytes& rkData, bool bRom)
{
    std::unique_ptr<uB_MemoryFile> pkFile = bRom ? std::unique_ptr<uB_MemoryFile>(OpenRom(rkData)) : OpenMem(rkData);
    const size_t tBlocks = uB_GetNumAllocs();
    {
        uPic_Bitmap kImg;
        if (uPic::Load_Img(pkFile.get(), rkScope.Screen(), &kImg, uDrw::BM_RGB565, uDrw::BM_ALPHA8, 0, 0, 0))
        {
            ASSERT_NE(kImg.GetBitmap(), nullptr);
            const uB_UInt uiMaxSide = uDrw::cuiMaxBitmapSide;
            EXPECT_LE(kImg.GetWidth(), uiMaxSide);
            EXPECT_LE(kImg.GetHeight(), uiMaxSide);
            // Touch every pixel, so that a bitmap over too little memory shows under the sanitizer.
            ReadRaw(kImg.GetBitmap());
            if (kImg.GetAlpha() != nullptr)
            {
                ReadRaw(kImg.GetAlpha());
                // One alpha value for each colour pixel, whatever the file claimed.
                EXPECT_EQ(kImg.GetAlpha()->GetWidth(), kImg.GetWidth());
                EXPECT_EQ(kImg.GetAlpha()->GetHeight(), kImg.GetHeight());
            }
        }
        else
        {
            EXPECT_EQ(kImg.GetBitmap(), nullptr);
        }
        uDrw_Bitmap* pkBitmap = uPic::Load_Img(pkFile.get(), rkScope.Screen(), uDrw::BM_ARGB32, 7, 5, 0);
        if (pkBitmap != nullptr)
            pkBitmap->Release();
        uB_UInt uiW, uiH, uiBits;
        uB_Bool bAlpha;
        uPic::GetImageInfo(pkFile.get(), uiW, uiH, uiBits, bAlpha);
    }
    EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
}
}  // namespace

TEST(CorruptInput, CutFilesAreRefusedOrDecodedInBounds)
{
    LoaderScope kScope;
    for (const Sample& rkSample : Samples())
    {
        SCOPED_TRACE(rkSample.acName);
        ASSERT_FALSE(rkSample.kFile.empty());
        {
            // The whole file loads.
            Bytes kWhole = rkSample.kFile;
            auto pkFile = OpenMem(kWhole);
            uPic_Bitmap kImg;
            EXPECT_TRUE(
                uPic::Load_Img(pkFile.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0));
            LoadAll(kScope, kWhole, false);
            LoadAll(kScope, kWhole, true);
        }
        const size_t tSize = rkSample.kFile.size();
        for (size_t tLength = 1; tLength < tSize; tLength += (tLength < 80 ? 1 : 7))
        {
            SCOPED_TRACE("cut to " + std::to_string(tLength));
            Bytes kCut(rkSample.kFile.begin(), rkSample.kFile.begin() + static_cast<long>(tLength));
            LoadAll(kScope, kCut, (tLength & 1) != 0);
        }
    }
}

TEST(CorruptInput, DamagedBytesAreRefusedOrDecodedInBounds)
{
    LoaderScope kScope;
    Rng kRng(777);
    for (const Sample& rkSample : Samples())
    {
        SCOPED_TRACE(rkSample.acName);
        const size_t tSize = rkSample.kFile.size();
        for (int iRound = 0; iRound < 300; ++iRound)
        {
            Bytes kDamaged = rkSample.kFile;
            // Mostly the headers, where sizes, offsets and counts live.
            const int iHits = 1 + static_cast<int>(kRng.Next() % 4);
            for (int i = 0; i < iHits; ++i)
            {
                const size_t tSpan = (kRng.Next() & 3) != 0 && tSize > 64 ? 64 : tSize;
                const size_t tAt = kRng.Next() % tSpan;
                const uint32_t uiKind = kRng.Next() % 3;
                const uint8_t ubFlipped = static_cast<uint8_t>(kDamaged[tAt] ^ 0x80);
                kDamaged[tAt] = uiKind == 0 ? kRng.Byte() : (uiKind == 1 ? 0xFF : ubFlipped);
            }
            SCOPED_TRACE("round " + std::to_string(iRound));
            LoadAll(kScope, kDamaged, (iRound & 1) != 0);
        }
    }
}

namespace
{
// PNG chunk CRC, as libpng checks it on critical chunks.
uint32_t Crc32(const uint8_t* pubData, size_t tSize)
{
    uint32_t uiCrc = 0xFFFFFFFFu;
    for (size_t i = 0; i < tSize; ++i)
    {
        uiCrc ^= pubData[i];
        for (int k = 0; k < 8; ++k)
            uiCrc = (uiCrc >> 1) ^ (0xEDB88320u & (0u - (uiCrc & 1u)));
    }
    return ~uiCrc;
}

void PutBE32(Bytes& rkData, size_t tAt, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        rkData[tAt + static_cast<size_t>(i)] = static_cast<uint8_t>(uiValue >> (24 - 8 * i));
}

PngSpec FlatPng(int iWidth, int iHeight, int iColorType, int iBitDepth, int iChannels)
{
    PngSpec kSpec;
    kSpec.iWidth = iWidth;
    kSpec.iHeight = iHeight;
    kSpec.iColorType = iColorType;
    kSpec.iBitDepth = iBitDepth;
    kSpec.kRows.assign(static_cast<size_t>((iWidth * iChannels * iBitDepth + 7) / 8) * static_cast<size_t>(iHeight), 0);
    return kSpec;
}

// A valid PNG whose header then claims another size, its CRC mended so that libpng reads on.
Bytes PngClaiming(PngSpec kSpec, uint32_t uiWidth, uint32_t uiHeight)
{
    Bytes k = WritePng(kSpec);
    PutBE32(k, 16, uiWidth);
    PutBE32(k, 20, uiHeight);
    PutBE32(k, 29, Crc32(k.data() + 12, 17));
    return k;
}

// A valid PNG with a text chunk after the header whose length runs far past the file's end.
Bytes PngWithLongText()
{
    Bytes k = WritePng(FlatPng(2, 2, PNG_COLOR_TYPE_GRAY, 8, 1));
    const uint8_t aubChunk[] = {0x72, 0x00, 0x00, 0x00, 't', 'E', 'X', 't', 'k', 'e', 'y', 0, 'v'};
    k.insert(k.begin() + 33, aubChunk, aubChunk + sizeof(aubChunk));
    return k;
}

// A valid JPEG whose frame header then claims another size.
Bytes JpegClaiming(int iComponents, const JpegOptions& rkOptions, uint16_t usWidth, uint16_t usHeight)
{
    Bytes k = WriteJpeg(8, 8, iComponents, Bytes(static_cast<size_t>(64 * iComponents), 90), rkOptions);
    for (size_t i = 2; i + 9 < k.size(); ++i)
    {
        // Start of frame: baseline, progressive or arithmetic; height, then width, big-endian.
        if (k[i] == 0xFF && (k[i + 1] == 0xC0 || k[i + 1] == 0xC2 || k[i + 1] == 0xC9))
        {
            k[i + 5] = static_cast<uint8_t>(usHeight >> 8);
            k[i + 6] = static_cast<uint8_t>(usHeight);
            k[i + 7] = static_cast<uint8_t>(usWidth >> 8);
            k[i + 8] = static_cast<uint8_t>(usWidth);
            return k;
        }
    }
    return Bytes();
}

JpegOptions Coding(bool bProgressive, bool bArithmetic)
{
    JpegOptions kOptions;
    kOptions.bProgressive = bProgressive;
    kOptions.bArithmetic = bArithmetic;
    return kOptions;
}

// Loads through the form the system uses and reports the largest block allocated meanwhile.
bool LoadMeasured(LoaderScope& rkScope, Bytes& rkFile, size_t& rtLargest)
{
    auto pkFile = OpenMem(rkFile);
    uB_ClearUsedMemoryLargestBlock();
    uPic_Bitmap kImg;
    const bool bLoaded =
        uPic::Load_Img(pkFile.get(), rkScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0);
    rtLargest = uB_GetUsedMemoryLargestBlock();
    return bLoaded;
}
}  // namespace

// Sizes and lengths that the file's bytes cannot hold are refused before anything of that size
// is allocated: the header of a tiny file would otherwise cost hundreds of megabytes.
TEST(CorruptInput, ClaimsBeyondWhatTheDataHoldsAllocateNothingLarge)
{
    LoaderScope kScope;
    const struct
    {
        const char* pcName;
        Bytes kFile;
    } akCases[] = {
        {"png text chunk longer than the file", PngWithLongText()},
        {"png 1-bit grey claiming 8000 x 8000", PngClaiming(FlatPng(1, 1, PNG_COLOR_TYPE_GRAY, 1, 1), 8000, 8000)},
        {"png rgba claiming 4000 x 3000", PngClaiming(FlatPng(2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, 4), 4000, 3000)},
        {"jpeg baseline claiming 4000 x 4000", JpegClaiming(1, Coding(false, false), 4000, 4000)},
        {"jpeg progressive claiming 6000 x 3000", JpegClaiming(3, Coding(true, false), 6000, 3000)},
        {"jpeg arithmetic claiming 4160 x 12816", JpegClaiming(3, Coding(false, true), 4160, 12816)},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        ASSERT_FALSE(rkCase.kFile.empty());
        Bytes kFile = rkCase.kFile;
        size_t tLargest = 0;
        EXPECT_FALSE(LoadMeasured(kScope, kFile, tLargest));
        EXPECT_LT(tLargest, size_t(4) << 20);
        auto pkFile = OpenMem(kFile);
        uB_UInt uiW = 0, uiH = 0, uiBits = 0;
        uB_Bool bAlpha = false;
        EXPECT_FALSE(uPic::GetImageInfo(pkFile.get(), uiW, uiH, uiBits, bAlpha));
    }
}

// The bounds follow the formats' greatest compression, so images that really compress that far
// still load: flat pictures are the most compressible there are.
TEST(CorruptInput, FlatImagesThatCompressFarStillLoad)
{
    LoaderScope kScope;
    const Bytes kFlatGrey(static_cast<size_t>(2048) * 2048, 128);
    const struct
    {
        const char* pcName;
        Bytes kFile;
        uB_UInt uiSide;
    } akCases[] = {
        {"png 1-bit 4096 x 4096", WritePng(FlatPng(4096, 4096, PNG_COLOR_TYPE_GRAY, 1, 1)), 4096},
        {"png rgba 1024 x 1024", WritePng(FlatPng(1024, 1024, PNG_COLOR_TYPE_RGB_ALPHA, 8, 4)), 1024},
        {"jpeg baseline 2048 x 2048", WriteJpeg(2048, 2048, 1, kFlatGrey, Coding(false, false)), 2048},
        {"jpeg progressive 2048 x 2048", WriteJpeg(2048, 2048, 1, kFlatGrey, Coding(true, false)), 2048},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        Bytes kFile = rkCase.kFile;
        ASSERT_FALSE(kFile.empty());
        auto pkFile = OpenMem(kFile);
        uPic_Bitmap kImg;
        ASSERT_TRUE(uPic::Load_Img(pkFile.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0));
        EXPECT_EQ(kImg.GetWidth(), rkCase.uiSide);
        EXPECT_EQ(kImg.GetHeight(), rkCase.uiSide);
    }
}

namespace
{
Bytes ProgressiveGrey()
{
    Bytes kSamples;
    Rng kRng(99);
    for (int i = 0; i < 32 * 24; ++i)
        kSamples.push_back(static_cast<uint8_t>(i * 3 + (kRng.Byte() & 63)));
    return WriteJpeg(32, 24, 1, kSamples, Coding(true, false));
}

}  // namespace

// libjpeg walks the whole image once for every scan, whatever the scan holds, so scans that
// bring nothing new are refused: a small file of thousands of them would take minutes.
TEST(CorruptInput, ProgressiveScansMustBringWhatTheImageLacks)
{
    LoaderScope kScope;
    ASSERT_GE(JpegScans(ProgressiveGrey()).size(), 3u);
    const struct
    {
        const char* pcName;
        Bytes kFile;
        bool bLoads;
    } akCases[] = {
        {"whole file", ProgressiveGrey(), true},
        {"cut in its last scan", CutInLastScan(ProgressiveGrey()), true},
        {"last scan sent twice", WithLastScanRepeated(ProgressiveGrey(), 1), false},
        {"last scan sent 300 more times", WithLastScanRepeated(ProgressiveGrey(), 300), false},
        {"first scan without its data", WithScanDataRemoved(ProgressiveGrey(), 0), false},
        {"a middle scan without its data", WithScanDataRemoved(ProgressiveGrey(), 2), false},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        Bytes kFile = rkCase.kFile;
        auto pkFile = OpenMem(kFile);
        const size_t tBlocks = uB_GetNumAllocs();
        {
            uPic_Bitmap kImg;
            EXPECT_EQ(uPic::Load_Img(pkFile.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0,
                                     0),
                      rkCase.bLoads);
            EXPECT_EQ(kImg.GetBitmap() != nullptr, rkCase.bLoads);
        }
        EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
    }
}
