// The loader around the decoders: table and probe order, load forms, destination formats, scaling,
// unstretched loads, the alpha split and the ordered dither.
#include "ImageFiles.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uPic_Bitmap.h"
#include "uPic_Decoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

namespace
{
// A translucent 13 x 7 RGBA image and its pixels.
Bytes TranslucentPng(Pixels& rkPixels, int iWidth = 13, int iHeight = 7)
{
    Rng kRng(1234);
    PngSpec s;
    s.iWidth = iWidth;
    s.iHeight = iHeight;
    s.iColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    rkPixels.clear();
    for (int i = 0; i < iWidth * iHeight; ++i)
    {
        const uint32_t c = kRng.Next();
        rkPixels.push_back(c);
        s.kRows.insert(s.kRows.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                       static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 24)});
    }
    return WritePng(s);
}

Bytes OpaqueBmp(Pixels& rkPixels, int iWidth, int iHeight)
{
    Rng kRng(77);
    BmpSpec s;
    s.iWidth = iWidth;
    s.iHeight = iHeight;
    rkPixels.clear();
    for (int i = 0; i < iWidth * iHeight; ++i)
    {
        s.kColors.push_back(kRng.Next() & 0xFFFFFF);
        rkPixels.push_back(s.kColors.back() | 0xFF000000u);
    }
    return MakeBmp(s);
}

// A file that is both a BMP and a TGA by their header tests: the BMP's unused size field holds
// a TGA image type 2, its pixel offset the TGA width, its header size the TGA height and depth.
Bytes BmpThatIsAlsoTga()
{
    BmpSpec s;
    s.iWidth = 1;
    s.iHeight = 1;
    s.kColors = {0x00ABCDEF};
    Bytes k = MakeBmp(s);
    const uint32_t uiOffBits = 0x00010036;  // TGA width 1 in bytes 12 and 13
    const uint32_t uiInfoSize = 0x00180028;  // TGA height 40, depth 24
    Bytes kOut(uiOffBits + 4, 0);
    std::copy(k.begin(), k.begin() + 54, kOut.begin());
    kOut[2] = 2;  // TGA image type
    kOut[3] = kOut[4] = kOut[5] = 0;
    kOut[6] = 0;  // no TGA colour map entries
    for (int i = 0; i < 4; ++i)
    {
        kOut[10 + static_cast<size_t>(i)] = static_cast<uint8_t>(uiOffBits >> (8 * i));
        kOut[14 + static_cast<size_t>(i)] = static_cast<uint8_t>(uiInfoSize >> (8 * i));
    }
    kOut[uiOffBits] = 0xEF;
    kOut[uiOffBits + 1] = 0xCD;
    kOut[uiOffBits + 2] = 0xAB;
    return kOut;
}

// The ordered dither written out from its rule, alpha kept.
uint32_t Dithered(uint32_t px, int x, int y)
{
    static const int aiOffsets[4] = {4, -1, -4, 1};
    const int d = aiOffsets[(y & 1) * 2 + (x & 1)];
    uint32_t uiOut = px & 0xFF000000u;
    for (int iShift : {16, 8, 0})
    {
        int c = ((static_cast<int>(px >> iShift) & 0xFF) + d) & ~7;
        c = c < 0 ? 0 : (c > 255 ? 255 : c);
        uiOut |= static_cast<uint32_t>(c) << iShift;
    }
    return uiOut;
}
}  // namespace

TEST(ImageLoader, TableLivesBetweenInitAndExit)
{
    uDrw::Init();
    Pixels kPixels;
    Bytes kFile = TranslucentPng(kPixels);
    auto pkFile = OpenMem(kFile);
    // Before Init nothing is found and the outputs stay as they were.
    EXPECT_EQ(uPic::FindDecoder(pkFile.get()), nullptr);
    uDrw_Bitmap* const pkSentinel = reinterpret_cast<uDrw_Bitmap*>(0x10);
    uDrw_Bitmap* pkBitmap = pkSentinel;
    uDrw_Bitmap* pkAlpha = pkSentinel;
    TestScreen* pkScreen = new TestScreen(uDrw::ms_pkUDRW);
    EXPECT_FALSE(uPic::Load_ImgExt(pkFile.get(), pkScreen, &pkBitmap, &pkAlpha, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0,
                                   0, 0));
    EXPECT_EQ(pkBitmap, pkSentinel);
    EXPECT_EQ(pkAlpha, pkSentinel);

    uPic::Init();
    uPic_Decoder* apkFirst[uPic::DECODERTYPE_QUANTITY];
    for (int i = 0; i < uPic::DECODERTYPE_QUANTITY; ++i)
        apkFirst[i] = uPic::apkDecoders[i];
    uPic::Init();
    for (int i = 0; i < uPic::DECODERTYPE_QUANTITY; ++i)
        EXPECT_EQ(uPic::apkDecoders[i], apkFirst[i]);
    for (int i : {uPic::DECODERTYPE_JPEG, uPic::DECODERTYPE_PNG, uPic::DECODERTYPE_BMP, uPic::DECODERTYPE_TGA,
                  uPic::DECODERTYPE_RLE, uPic::DECODERTYPE_RAW, uPic::DECODERTYPE_BLU})
    {
        ASSERT_NE(uPic::apkDecoders[i], nullptr);
        EXPECT_EQ(uPic::apkDecoders[i]->GetDecoderType(), i);
    }
    EXPECT_EQ(uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_QUANTITY), nullptr);
    ASSERT_TRUE(uPic::Load_ImgExt(pkFile.get(), pkScreen, &pkBitmap, &pkAlpha, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0,
                                  0));
    pkBitmap->Release();
    pkAlpha->Release();

    uPic::Exit();
    for (int i = 0; i < uPic::DECODERTYPE_QUANTITY; ++i)
        EXPECT_EQ(uPic::apkDecoders[i], nullptr);
    EXPECT_EQ(uPic::FindDecoder(pkFile.get()), nullptr);
    pkScreen->Release();
    uDrw::Exit();
}

TEST(ImageLoader, ProbeOrderDecidesBetweenDecodersThatBothAccept)
{
    LoaderScope kScope;
    Bytes kFile = BmpThatIsAlsoTga();
    auto pkFile = OpenMem(kFile);
    EXPECT_NE(uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_TGA), nullptr);
    uPic_Decoder* pkDecoder = uPic::FindDecoder(pkFile.get());
    ASSERT_NE(pkDecoder, nullptr);
    EXPECT_EQ(pkDecoder->GetDecoderType(), uPic::DECODERTYPE_BMP);
    pkDecoder->Release();
    uPic_Bitmap kImg;
    ASSERT_TRUE(uPic::Load_Img(pkFile.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0));
    EXPECT_EQ(kImg.GetWidth(), 1u);
    EXPECT_EQ(kImg.GetHeight(), 1u);
    EXPECT_EQ(RawPixel(kImg.GetBitmap(), 0, 0), 0xFFABCDEFu);
}

TEST(ImageLoader, DestinationFormatsGetThePlainCopyOfTheirFormat)
{
    LoaderScope kScope;
    Pixels kTranslucent;
    Bytes kPng = TranslucentPng(kTranslucent);
    Pixels kOpaque;
    Bytes kBmp = OpaqueBmp(kOpaque, 6, 5);
    struct Case
    {
        uB_UInt uiFormat;
        uint32_t (*pfnExpected)(uint32_t uiARGB, bool bImageHasAlpha);
    } akCases[] = {
        {uDrw::BM_ARGB32, [](uint32_t c, bool) { return c; }},
        // An image with alpha reaches an RGB32 destination with its top bytes cleared.
        {uDrw::BM_RGB32, [](uint32_t c, bool bAlpha) { return bAlpha ? c & 0xFFFFFFu : c; }},
        {uDrw::BM_RGB565,
         [](uint32_t c, bool) { return (((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31); }},
        {uDrw::BM_RGB555,
         [](uint32_t c, bool) { return (((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31); }},
        // Grey by (R + 2G + B) / 4.
        {uDrw::BM_ALPHA8,
         [](uint32_t c, bool) { return (((c >> 16) & 0xFF) + 2 * ((c >> 8) & 0xFF) + (c & 0xFF)) >> 2; }},
        // The high nibble of each colour byte, opaque: the plain blit's copy drops the alpha.
        {uDrw::BM_ARGB4444,
         [](uint32_t c, bool) { return 0xF000u | ((c >> 12) & 0xF00u) | ((c >> 8) & 0xF0u) | ((c >> 4) & 0xFu); }},
    };
    for (const Case& rkCase : akCases)
        for (bool bTranslucent : {false, true})
        {
            SCOPED_TRACE("format " + std::to_string(rkCase.uiFormat) + (bTranslucent ? " png" : " bmp"));
            Bytes& rkFile = bTranslucent ? kPng : kBmp;
            const Pixels& rkSource = bTranslucent ? kTranslucent : kOpaque;
            auto pkFile = OpenMem(rkFile);
            uDrw_Bitmap* pkBitmap = uPic::Load_Img(pkFile.get(), kScope.Screen(), rkCase.uiFormat, 0, 0, 0);
            ASSERT_NE(pkBitmap, nullptr);
            EXPECT_EQ(pkBitmap->GetType(), rkCase.uiFormat);
            Pixels kExpected;
            for (uint32_t c : rkSource)
                kExpected.push_back(rkCase.pfnExpected(c, bTranslucent));
            EXPECT_EQ(ReadRaw(pkBitmap), kExpected);
            pkBitmap->Release();
        }
    // A 1-bit destination sets a pixel where r + 2g + b is at least 512.
    for (bool bTranslucent : {false, true})
    {
        auto pkBitFile = OpenMem(bTranslucent ? kPng : kBmp);
        const Pixels& rkSource = bTranslucent ? kTranslucent : kOpaque;
        uDrw_Bitmap* pkBits = uPic::Load_Img(pkBitFile.get(), kScope.Screen(), uDrw::BM_ALPHA1, 0, 0, 0);
        ASSERT_NE(pkBits, nullptr);
        const uB_UByte* pub = static_cast<const uB_UByte*>(pkBits->m_pkData);
        size_t tSet = 0;
        for (uB_UInt i = 0; i < rkSource.size(); ++i)
        {
            const uB_UInt x = i % pkBits->GetWidth(), y = i / pkBits->GetWidth();
            const uint32_t c = rkSource[i];
            const int iWant = ((c >> 16) & 0xFF) + 2 * ((c >> 8) & 0xFF) + (c & 0xFF) > 511 ? 1 : 0;
            EXPECT_EQ(iWant, (pub[y * pkBits->GetPitch() + x / 8] >> (7 - x % 8)) & 1) << bTranslucent << " " << i;
            tSet += static_cast<size_t>(iWant);
        }
        // The images hold pixels on both sides of the threshold.
        EXPECT_GT(tSet, 0u);
        EXPECT_LT(tSet, rkSource.size());
        pkBits->Release();
    }
    // A format that has no surface, or no screen, gives no bitmap.
    auto pkFile = OpenMem(kPng);
    EXPECT_EQ(uPic::Load_Img(pkFile.get(), kScope.Screen(), uDrw::BM_QUANTITY, 0, 0, 0), nullptr);
    EXPECT_EQ(uPic::Load_Img(pkFile.get(), nullptr, uDrw::BM_ARGB32, 0, 0, 0), nullptr);
    EXPECT_FALSE(uPic::Load_Img(pkFile.get(), kScope.Screen(), nullptr, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0));
}

TEST(ImageLoader, AnotherSizeScalesWithTheStretchedBlit)
{
    LoaderScope kScope;
    Pixels kPixels;
    Bytes kFile = OpaqueBmp(kPixels, 4, 3);
    auto pkFile = OpenMem(kFile);
    uPic_Bitmap kImg;
    ASSERT_TRUE(uPic::Load_Img(pkFile.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 8, 6, 0));
    ASSERT_EQ(kImg.GetWidth(), 8u);
    ASSERT_EQ(kImg.GetHeight(), 6u);
    // Twice the size, nearest sampling: every source pixel becomes a 2 x 2 block.
    for (uB_UInt y = 0; y < 6; ++y)
        for (uB_UInt x = 0; x < 8; ++x)
            EXPECT_EQ(RawPixel(kImg.GetBitmap(), x, y), kPixels[(y / 2) * 4 + x / 2]) << x << "," << y;
}

// Scaled loads into the formats without alpha draw through their stretched blits: twice the
// size, nearest sampling, each source pixel a 2 x 2 block of its conversion (RGB32 with top
// byte 0, the 16-bit formats truncated to their fields).
TEST(ImageLoader, ScaledLoadsIntoTheRGBFormats)
{
    LoaderScope kScope;
    Pixels kPixels;
    Bytes kFile = OpaqueBmp(kPixels, 4, 3);
    struct Case
    {
        uB_UInt uiFormat;
        uint32_t (*pfnExpected)(uint32_t uiARGB);
    } akCases[] = {
        {uDrw::BM_RGB32, [](uint32_t c) { return c & 0xFFFFFFu; }},
        {uDrw::BM_RGB565, [](uint32_t c) { return (((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31); }},
        {uDrw::BM_RGB555, [](uint32_t c) { return (((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31); }},
    };
    for (const Case& rkCase : akCases)
    {
        auto pkFile = OpenMem(kFile);
        uDrw_Bitmap* pkBitmap = uPic::Load_Img(pkFile.get(), kScope.Screen(), rkCase.uiFormat, 8, 6, 0);
        ASSERT_NE(pkBitmap, nullptr);
        ASSERT_EQ(pkBitmap->GetWidth(), 8u);
        const Pixels kGot = ReadRaw(pkBitmap);
        for (uB_UInt y = 0; y < 6; ++y)
            for (uB_UInt x = 0; x < 8; ++x)
                EXPECT_EQ(kGot[y * 8 + x], rkCase.pfnExpected(kPixels[(y / 2) * 4 + x / 2]))
                    << "format " << rkCase.uiFormat << " at " << x << "," << y;
        pkBitmap->Release();
    }
}

TEST(ImageLoader, UnstretchedLoadsStayInsideBothBitmaps)
{
    LoaderScope kScope;
    Pixels kPng;
    Bytes kPngFile = TranslucentPng(kPng);  // 13 x 7
    Pixels kBmp;
    Bytes kBmpFile = OpaqueBmp(kBmp, 13, 7);
    Bytes kJpegSamples;
    for (int i = 0; i < 13 * 7 * 3; ++i)
        kJpegSamples.push_back(static_cast<uint8_t>(i * 37));
    Bytes kJpegFile = WriteJpeg(13, 7, 3, kJpegSamples);
    int iJpegW = 0, iJpegH = 0;
    Pixels kJpeg;
    ASSERT_TRUE(DecodeJpegPlain(kJpegFile, iJpegW, iJpegH, kJpeg));
    struct Size
    {
        uB_UInt w, h;
    };
    for (Bytes* pkData : {&kPngFile, &kBmpFile, &kJpegFile})
        for (Size kSize : {Size{5, 4}, Size{20, 10}, Size{20, 3}, Size{13, 7}})
        {
            SCOPED_TRACE(std::to_string(kSize.w) + "x" + std::to_string(kSize.h));
            uDrw_BitmapARGB32 kColor(kScope.Screen(), kSize.w, kSize.h, uDrw::BBT_UDRW);
            uDrw_BitmapA8 kAlpha(kScope.Screen(), kSize.w, kSize.h, uDrw::BBT_UDRW);
            kColor.Clear(0x12345678);
            kAlpha.Clear(0x99);
            auto pkFile = OpenMem(*pkData);
            ASSERT_TRUE(uPic::Load_ImgExt(pkFile.get(), kScope.Screen(), &kColor, &kAlpha, uPic::LOAD_UNSTRETCHED,
                                          nullptr));
            const Pixels& rkSource = pkData == &kPngFile ? kPng : (pkData == &kBmpFile ? kBmp : kJpeg);
            for (uB_UInt y = 0; y < kSize.h; ++y)
                for (uB_UInt x = 0; x < kSize.w; ++x)
                {
                    // The image at the top left, transparent black beyond it.
                    const uint32_t c = x < 13 && y < 7 ? rkSource[y * 13 + x] : 0;
                    ASSERT_EQ(RawPixel(&kColor, x, y), c) << x << "," << y;
                    if (pkData == &kPngFile)
                    {
                        ASSERT_EQ(RawPixel(&kAlpha, x, y), c >> 24) << x << "," << y;
                    }
                }
        }
}

TEST(ImageLoader, ExistingBitmapsOfDifferentSizesAreNotOverrun)
{
    LoaderScope kScope;
    Pixels kPixels;
    Bytes kFile = TranslucentPng(kPixels);  // 13 x 7
    uDrw_BitmapARGB32 kColor(kScope.Screen(), 13, 7, uDrw::BBT_UDRW);
    uDrw_BitmapA8 kAlpha(kScope.Screen(), 4, 2, uDrw::BBT_UDRW);
    auto pkFile = OpenMem(kFile);
    // The alpha bitmap is smaller than the size the colour bitmap sets: only its own part is written.
    ASSERT_TRUE(uPic::Load_ImgExt(pkFile.get(), kScope.Screen(), &kColor, &kAlpha, 0, nullptr));
    EXPECT_EQ(ReadRaw(&kColor), kPixels);
    for (uB_UInt y = 0; y < 2; ++y)
        for (uB_UInt x = 0; x < 4; ++x)
            EXPECT_EQ(RawPixel(&kAlpha, x, y), kPixels[y * 13 + x] >> 24);
    // Only an alpha bitmap: the pipeline fills it alone.
    uDrw_BitmapA8 kOnlyAlpha(kScope.Screen(), 13, 7, uDrw::BBT_UDRW);
    ASSERT_TRUE(uPic::Load_ImgExt(pkFile.get(), kScope.Screen(), nullptr, &kOnlyAlpha, 0, nullptr));
    EXPECT_EQ(RawPixel(&kOnlyAlpha, 12, 6), kPixels[7 * 13 - 1] >> 24);
    EXPECT_FALSE(uPic::Load_ImgExt(pkFile.get(), kScope.Screen(), nullptr, nullptr, 0, nullptr));
    // A decoder passed in is used and left to the caller.
    uPic_Decoder* pkDecoder = uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_PNG);
    ASSERT_NE(pkDecoder, nullptr);
    kColor.Clear(0);
    ASSERT_TRUE(uPic::Load_ImgExt(pkFile.get(), kScope.Screen(), &kColor, nullptr, 0, pkDecoder));
    EXPECT_EQ(ReadRaw(&kColor), kPixels);
    pkDecoder->Release();
}

TEST(ImageLoader, OrderedDitherKeepsAlpha)
{
    LoaderScope kScope;
    uDrw_BitmapARGB32 kBitmap(kScope.Screen(), 2, 2, uDrw::BBT_UDRW);
    kBitmap.Clear(0xFF80FF00u);
    uPic::Dither_Img(&kBitmap, 0);
    // 128 + 4 and 128 + 1 mask to 128, 128 - 1 and 128 - 4 to 120; 255 + 4 clamps to 255,
    // 255 - 1 masks to 248; 0 - 1 clamps to 0.
    EXPECT_EQ(RawPixel(&kBitmap, 0, 0), 0xFF80FF00u);
    EXPECT_EQ(RawPixel(&kBitmap, 1, 1), 0xFF80FF00u);
    EXPECT_EQ(RawPixel(&kBitmap, 1, 0), 0xFF78F800u);
    EXPECT_EQ(RawPixel(&kBitmap, 0, 1), 0xFF78F800u);
    // An 8-bit bitmap is not one of 32-bit pixels and stays as it is.
    uDrw_BitmapA8 kGrey(kScope.Screen(), 3, 3, uDrw::BBT_UDRW);
    kGrey.Clear(0x81);
    uPic::Dither_Img(&kGrey, 0);
    EXPECT_EQ(ReadRaw(&kGrey), Pixels(9, 0x81));

    // Through the loader the alpha plane survives the dither.
    Pixels kPixels;
    Bytes kFile = TranslucentPng(kPixels);
    auto pkFile = OpenMem(kFile);
    uPic_Bitmap kImg;
    ASSERT_TRUE(uPic::Load_Img(pkFile.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0,
                               uPic::DITHER_ORDERED15));
    ASSERT_NE(kImg.GetAlpha(), nullptr);
    for (uB_UInt y = 0; y < 7; ++y)
        for (uB_UInt x = 0; x < 13; ++x)
        {
            const uint32_t c = kPixels[y * 13 + x];
            EXPECT_EQ(RawPixel(kImg.GetBitmap(), x, y), Dithered(c, static_cast<int>(x), static_cast<int>(y)));
            EXPECT_EQ(RawPixel(kImg.GetAlpha(), x, y), c >> 24);
        }
}

TEST(ImageLoader, ImageBitmapReleasesWhatItHoldsOnlyWhenAsked)
{
    LoaderScope kScope;
    Pixels kPixels;
    Bytes kFile = TranslucentPng(kPixels);
    uDrw_Bitmap* pkColor = nullptr;
    {
        uPic_Bitmap kKeep(false);
        EXPECT_EQ(kKeep.GetWidth(), 0u);
        EXPECT_EQ(kKeep.GetType(), 0u);
        EXPECT_FALSE(kKeep.HasAlpha());
        auto pkFile = OpenMem(kFile);
        ASSERT_TRUE(uPic::Load_Img(pkFile.get(), kScope.Screen(), &kKeep, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0));
        EXPECT_TRUE(kKeep.HasAlpha());
        EXPECT_EQ(static_cast<uDrw_Bitmap*>(kKeep), kKeep.GetBitmap());
        pkColor = kKeep.GetBitmap();
        kKeep.GetAlpha()->Release();
    }
    // Still alive: its pixels read as loaded.
    EXPECT_EQ(RawPixel(pkColor, 12, 6), kPixels.back());
    pkColor->Release();
}

// A load at another size writes the alpha plane as well, through the 8-bit alpha surface's
// stretched blit: nearest, each source alpha a 2 x 2 block; bilinear, as that surface filters
// the unscaled plane.
TEST(ImageLoader, ScaledLoadsWriteTheAlphaPlane)
{
    LoaderScope kScope;
    Pixels kPixels;
    Bytes kFile = TranslucentPng(kPixels);  // 13 x 7
    uPic_Bitmap kImg;
    auto pkFile = OpenMem(kFile);
    ASSERT_TRUE(uPic::Load_Img(pkFile.get(), kScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 26, 14, 0));
    ASSERT_NE(kImg.GetAlpha(), nullptr);
    ASSERT_EQ(kImg.GetAlpha()->GetWidth(), 26u);
    for (uB_UInt y = 0; y < 14; ++y)
        for (uB_UInt x = 0; x < 26; ++x)
            ASSERT_EQ(RawPixel(kImg.GetAlpha(), x, y), kPixels[(y / 2) * 13 + x / 2] >> 24) << x << "," << y;

    uPic_Bitmap kPlain, kFiltered;
    auto pkPlainFile = OpenMem(kFile), pkFilteredFile = OpenMem(kFile);
    ASSERT_TRUE(uPic::Load_Img(pkPlainFile.get(), kScope.Screen(), &kPlain, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0));
    ASSERT_TRUE(uPic::Load_Img(pkFilteredFile.get(), kScope.Screen(), &kFiltered, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 30,
                               17, uDrw_Bitmap::BLIT_BILINEAR));
    uDrw_BitmapA8 kWant(kScope.Screen(), 30, 17, uDrw::BBT_UDRW);
    kWant.Clear(0);
    kWant.StretchBlit(kPlain.GetAlpha(), 13, 7, 0, 0, 30, 17, 0, 0, uDrw_Bitmap::BLIT_BILINEAR, 255, 0);
    int iBetween = 0;
    for (uB_UInt y = 0; y < 17; ++y)
        for (uB_UInt x = 0; x < 30; ++x)
        {
            ASSERT_EQ(RawPixel(kFiltered.GetAlpha(), x, y), RawPixel(&kWant, x, y)) << x << "," << y;
            // Filtered values fall between the source alphas, not on them.
            bool bSource = false;
            for (uint32_t c : kPixels)
                bSource = bSource || RawPixel(&kWant, x, y) == (c >> 24);
            iBetween += !bSource;
        }
    EXPECT_GT(iBetween, 100);
}
