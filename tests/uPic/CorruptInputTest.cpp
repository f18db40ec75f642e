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
            uint64_t ullSum = 0;
            for (uint32_t v : ReadRaw(kImg.GetBitmap()))
                ullSum += v;
            if (kImg.GetAlpha() != nullptr)
                for (uint32_t v : ReadRaw(kImg.GetAlpha()))
                    ullSum += v;
            EXPECT_GE(ullSum, 0u);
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
