// JPEG and PNG decoding through the loader, checked against plain libjpeg and libpng decodes.
#include "ImageFiles.h"

#include "uPic_Bitmap.h"
#include "uPic_Decoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

namespace
{

// Loads through the form the system uses; the bitmaps stay in rkImg.
bool LoadImg(LoaderScope& rkScope, Bytes& rkFile, uPic_Bitmap& rkImg, uB_UInt eColor = uDrw::BM_ARGB32,
             uB_UInt eAlpha = uDrw::BM_ALPHA8)
{
    // The unique_ptr closes the memory file when this returns, which is after Load_Img has
    // finished reading it; the file data must stay alive only that long.
    auto pkFile = OpenMem(rkFile);
    return uPic::Load_Img(pkFile.get(), rkScope.Screen(), &rkImg, eColor, eAlpha, 0, 0, 0);
}

// Packs samples of bit depth below 8, most significant first, rows padded to whole bytes.
Bytes PackBits(const Bytes& rkSamples, int iWidth, int iHeight, int iBits)
{
    // Worked example: 13 samples at 4 bits fill six bytes, and a seventh byte holds the last
    // sample in its high nibble, so each row is 7 bytes. At 1 bit, 13 samples give one full byte
    // and a second byte holding 5 samples, so each row is 2 bytes.
    Bytes k;
    for (int y = 0; y < iHeight; ++y)
    {
        // iShift is the bit position of the next sample in ub. It starts at the top of the byte,
        // so the first pixel is the most significant.
        int iShift = 8 - iBits;
        uint8_t ub = 0;
        for (int x = 0; x < iWidth; ++x)
        {
            // Each sample must fit in iBits; a larger value would spill into the bits of the
            // previous sample.
            ub = static_cast<uint8_t>(ub | (rkSamples[static_cast<size_t>(y * iWidth + x)] << iShift));
            iShift -= iBits;
            // A negative shift means the byte is full. It is written out, and the next sample
            // starts a fresh byte.
            if (iShift < 0)
            {
                k.push_back(ub);
                ub = 0;
                iShift = 8 - iBits;
            }
        }
        // A byte left partly filled at the end of a row is written with its low bits zero. This
        // keeps each row starting on a byte boundary, as packed PNG rows require.
        if (iShift != 8 - iBits)
            k.push_back(ub);
    }
    return k;
}

// Each component must be below 256; a larger value would overlap the next field of the 0xAARRGGBB
// word.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// kExpected holds the words the loader must produce, rows top first. bTranslucent is true when any
// pixel's alpha is below 0xFF.
struct PngCase
{
    std::string kName;
    PngSpec kSpec;
    Pixels kExpected;
    bool bTranslucent;
};

// A width of 13 ends rows in the middle of a byte at 4 and 1 bit. Every case draws from the one
// Rng seeded with 99 in a fixed order, so the data is the same on every run. The tests rely on the
// order of the cases: index 0 is "rgb8" and index 3 is "rgba8 translucent".
std::vector<PngCase> PngCases()
{
    const int w = 13, h = 7, n = w * h;
    std::vector<PngCase> k;
    Rng kRng(99);
    // Add gives every case the same 13 x 7 size and derives bTranslucent from the expected alpha
    // bytes.
    auto Add = [&](const std::string& rkName, PngSpec kSpec, Pixels kExpected) {
        kSpec.iWidth = w;
        kSpec.iHeight = h;
        bool bTranslucent = false;
        for (uint32_t c : kExpected)
            bTranslucent = bTranslucent || (c >> 24) != 0xFF;
        k.push_back({rkName, kSpec, kExpected, bTranslucent});
    };
    {
        PngSpec s;
        s.iColorType = PNG_COLOR_TYPE_RGB;
        Pixels e;
        for (int i = 0; i < n; ++i)
        {
            const uint8_t r = kRng.Byte(), g = kRng.Byte(), b = kRng.Byte();
            s.kRows.insert(s.kRows.end(), {r, g, b});
            e.push_back(Argb(255, r, g, b));
        }
        Add("rgb8", s, e);
        // The same pixels and expectation are used again: a gAMA chunk must not change the words
        // the loader produces.
        s.dGamma = 1.0 / 2.2;
        Add("rgb8 gAMA 1/2.2", s, e);
        // s is reused, so the gamma is reset before the interlaced case; otherwise that case would
        // also carry gAMA.
        s.dGamma = 0.0;
        s.bInterlace = true;
        Add("rgb8 interlaced", s, e);
    }
    {
        PngSpec s;
        s.iColorType = PNG_COLOR_TYPE_RGB_ALPHA;
        Pixels e;
        for (int i = 0; i < n; ++i)
        {
            const uint8_t r = kRng.Byte(), g = kRng.Byte(), b = kRng.Byte();
            // The first pixel is fully transparent and the second fully opaque, so both ends of
            // the alpha range appear.
            const uint8_t a = i == 0 ? 0 : (i == 1 ? 255 : kRng.Byte());
            s.kRows.insert(s.kRows.end(), {r, g, b, a});
            e.push_back(Argb(a, r, g, b));
        }
        Add("rgba8 translucent", s, e);
    }
    {
        // Palette with tRNS for the first 10 of 16 entries, at 8 and at 4 bits an index.
        PngSpec s;
        s.iColorType = PNG_COLOR_TYPE_PALETTE;
        Pixels kTable;
        for (int i = 0; i < 16; ++i)
        {
            const uint8_t r = kRng.Byte(), g = kRng.Byte(), b = kRng.Byte();
            // Entries 0 to 9 get alphas 0, 25, up to 225 through tRNS. Entries 10 to 15 have no
            // tRNS value and are expected to be opaque (255).
            const uint8_t a = i < 10 ? static_cast<uint8_t>(i * 25) : 255;
            s.kPalette.insert(s.kPalette.end(), {r, g, b});
            if (i < 10)
                s.kPaletteAlpha.push_back(a);
            kTable.push_back(Argb(a, r, g, b));
        }
        Bytes kIndices;
        Pixels e;
        for (int i = 0; i < n; ++i)
        {
            // Indices stay in 0 to 15, so the same indices also fit the 4-bit packing below.
            kIndices.push_back(static_cast<uint8_t>(kRng.Next() % 16));
            e.push_back(kTable[kIndices.back()]);
        }
        s.kRows = kIndices;
        Add("palette8 tRNS", s, e);
        // The same indices and expected words are used again; only the bit depth and the row
        // packing change.
        s.iBitDepth = 4;
        s.kRows = PackBits(kIndices, w, h, 4);
        Add("palette4 tRNS", s, e);
    }
    {
        PngSpec s;
        s.iColorType = PNG_COLOR_TYPE_GRAY;
        Pixels e;
        for (int i = 0; i < n; ++i)
        {
            // Every ninth pixel is set to 7 so the tRNS grey value below has pixels to match.
            // Random bytes that happen to be 7 are caught too, because the loop at 297 checks the
            // expected value itself.
            const uint8_t v = static_cast<uint8_t>(i % 9 == 0 ? 7 : kRng.Byte());
            s.kRows.push_back(v);
            e.push_back(Argb(255, v, v, v));
        }
        Add("grey8", s, e);
        s.iTransparentGrey = 7;
        for (int i = 0; i < n; ++i)
            if ((e[static_cast<size_t>(i)] & 0xFF) == 7)
                e[static_cast<size_t>(i)] = Argb(0, 7, 7, 7);
        Add("grey8 tRNS", s, e);
    }
    {
        PngSpec s;
        s.iColorType = PNG_COLOR_TYPE_GRAY;
        s.iBitDepth = 1;
        Bytes kBits;
        Pixels e;
        for (int i = 0; i < n; ++i)
        {
            kBits.push_back(static_cast<uint8_t>(kRng.Next() & 1));
            // A 1 bit becomes opaque white and a 0 bit opaque black.
            e.push_back(kBits.back() ? 0xFFFFFFFFu : 0xFF000000u);
        }
        s.kRows = PackBits(kBits, w, h, 1);
        Add("grey1", s, e);
    }
    {
        PngSpec s;
        s.iColorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        Pixels e;
        for (int i = 0; i < n; ++i)
        {
            const uint8_t v = kRng.Byte(), a = kRng.Byte();
            s.kRows.insert(s.kRows.end(), {v, a});
            e.push_back(Argb(a, v, v, v));
        }
        Add("grey+alpha8", s, e);
    }
    for (int iColorType : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA})
    {
        // 16-bit samples keep their high byte.
        PngSpec s;
        s.iColorType = iColorType;
        s.iBitDepth = 16;
        Pixels e;
        const int iChannels = iColorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
        for (int i = 0; i < n; ++i)
        {
            // auiHigh[3] stays 255 for RGB, which has no alpha sample, so those pixels are
            // expected to be opaque.
            uint32_t auiHigh[4] = {0, 0, 0, 255};
            for (int c = 0; c < iChannels; ++c)
            {
                auiHigh[c] = kRng.Byte();
                s.kRows.push_back(static_cast<uint8_t>(auiHigh[c]));
                // The random low byte of each 16-bit sample is written to the file but left out of
                // the expected word.
                s.kRows.push_back(kRng.Byte());
            }
            e.push_back(Argb(auiHigh[3], auiHigh[0], auiHigh[1], auiHigh[2]));
        }
        Add(iChannels == 3 ? "rgb16" : "rgba16", s, e);
    }
    return k;
}
}  // namespace

TEST(JpegDecoder, GreyAndColourMatchAPlainLibjpegDecode)
{
    LoaderScope kScope;
    struct Size
    {
        int w, h;
    };
    // Sizes of 37x23, 1x1 and 130x3 are not multiples of 8, so they exercise partly filled blocks
    // at the right and bottom edges.
    for (int iComponents : {1, 3})
        for (Size kSize : {Size{37, 23}, Size{1, 1}, Size{16, 8}, Size{130, 3}})
        {
            SCOPED_TRACE(std::to_string(iComponents) + " components " + std::to_string(kSize.w) + "x" +
                         std::to_string(kSize.h));
            Bytes kFile = WriteJpeg(kSize.w, kSize.h, iComponents, Picture(kSize.w, kSize.h, iComponents, 5));
            int iW = 0, iH = 0;
            Pixels kPlain;
            ASSERT_TRUE(DecodeJpegPlain(kFile, iW, iH, kPlain));

            uPic_Bitmap kImg;
            ASSERT_TRUE(LoadImg(kScope, kFile, kImg));
            ASSERT_EQ(kImg.GetType(), static_cast<uB_UInt>(uDrw::BM_ARGB32));
            EXPECT_EQ(kImg.GetAlpha(), nullptr);
            EXPECT_FALSE(kImg.HasAlpha());
            // The loader must match libjpeg's own decode exactly, word for word.
            EXPECT_EQ(ReadRaw(kImg.GetBitmap()), kPlain);

            auto pkFile = OpenMem(kFile);
            uB_UInt uiW = 0, uiH = 0, uiBits = 0;
            // bAlpha starts true, so the check at 384 shows that GetImageInfo wrote false into it.
            // uiBits is expected to equal the component count.
            uB_Bool bAlpha = true;
            ASSERT_TRUE(uPic::GetImageInfo(pkFile.get(), uiW, uiH, uiBits, bAlpha));
            EXPECT_EQ(uiW, static_cast<uB_UInt>(kSize.w));
            EXPECT_EQ(uiH, static_cast<uB_UInt>(kSize.h));
            EXPECT_EQ(uiBits, static_cast<uB_UInt>(iComponents));
            EXPECT_FALSE(bAlpha);
        }
}

TEST(JpegDecoder, CmykIsRefusedInInit)
{
    LoaderScope kScope;
    Bytes kFile = WriteJpeg(16, 16, 4, Picture(16, 16, 4, 3));
    ASSERT_FALSE(kFile.empty());
    auto pkFile = OpenMem(kFile);
    // CheckDecoder refuses a 4-component file outright, and the load then leaves both bitmaps
    // null.
    EXPECT_EQ(uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_JPEG), nullptr);
    uPic_Bitmap kImg;
    EXPECT_FALSE(LoadImg(kScope, kFile, kImg));
    EXPECT_EQ(kImg.GetBitmap(), nullptr);
    EXPECT_EQ(kImg.GetAlpha(), nullptr);
}

TEST(JpegDecoder, FileCutInItsImageDataStillLoads)
{
    LoaderScope kScope;
    const int w = 64, h = 48;
    Bytes kFull = WriteJpeg(w, h, 3, Picture(w, h, 3, 11));
    int iW = 0, iH = 0;
    Pixels kFullPixels;
    ASSERT_TRUE(DecodeJpegPlain(kFull, iW, iH, kFullPixels));

    // The file is cut at 60 percent of its size; a 10000-byte file, for example, keeps its first
    // 6000 bytes.
    Bytes kCut(kFull.begin(), kFull.begin() + static_cast<long>(kFull.size() * 6 / 10));
    Pixels kCutPixels;
    ASSERT_TRUE(DecodeJpegPlain(kCut, iW, iH, kCutPixels));
    uPic_Bitmap kImg;
    ASSERT_TRUE(LoadImg(kScope, kCut, kImg));
    const Pixels kLoaded = ReadRaw(kImg.GetBitmap());
    // The rows after the cut are what libjpeg makes once the inserted end marker ends the data.
    EXPECT_EQ(kLoaded, kCutPixels);
    // The first block row lies wholly before the cut.
    EXPECT_TRUE(std::equal(kLoaded.begin(), kLoaded.begin() + 8 * w, kFullPixels.begin()));
}

TEST(JpegDecoder, EmptyFileFailsAndAPngGoesOnToThePngDecoder)
{
    LoaderScope kScope;
    // The vector holds one byte so that data() gives a real pointer, while the memory file is told
    // its length is 0.
    Bytes kEmpty(1, 0);
    uB_MemoryFile kEmptyFile(kEmpty.data(), 0, uB_File::FS_READACCESS);
    EXPECT_EQ(uPic::CheckDecoder(&kEmptyFile, uPic::DECODERTYPE_JPEG), nullptr);
    // Only the two-byte JPEG start marker, with nothing after it.
    Bytes kTiny = {0xFF, 0xD8};
    auto pkTiny = OpenMem(kTiny);
    EXPECT_EQ(uPic::CheckDecoder(pkTiny.get(), uPic::DECODERTYPE_JPEG), nullptr);

    Bytes kPng = WritePng(PngCases()[0].kSpec);
    auto pkPng = OpenMem(kPng);
    // FindDecoder returns a decoder that the caller must Release.
    uPic_Decoder* pkDecoder = uPic::FindDecoder(pkPng.get());
    ASSERT_NE(pkDecoder, nullptr);
    EXPECT_EQ(pkDecoder->GetDecoderType(), uPic::DECODERTYPE_PNG);
    pkDecoder->Release();
}

TEST(PngDecoder, EveryColourTypeAndDepthGivesTheExpectedWords)
{
    LoaderScope kScope;
    for (const PngCase& rkCase : PngCases())
    {
        SCOPED_TRACE(rkCase.kName);
        Bytes kFile = WritePng(rkCase.kSpec);
        ASSERT_FALSE(kFile.empty());
        // A plain decode agrees with the data written, for the cases that it reads at 8 bits.
        if (rkCase.kSpec.iBitDepth <= 8)
        {
            int iW = 0, iH = 0;
            Pixels kPlain;
            ASSERT_TRUE(DecodePngPlain(kFile, iW, iH, kPlain));
            EXPECT_EQ(kPlain, rkCase.kExpected);
        }
        uPic_Bitmap kImg;
        // BM_ARGB32 as the alpha format creates no separate alpha bitmap (compare the test at
        // 515), so the alpha stays in the colour words.
        ASSERT_TRUE(LoadImg(kScope, kFile, kImg, uDrw::BM_ARGB32, uDrw::BM_ARGB32));
        EXPECT_EQ(ReadRaw(kImg.GetBitmap()), rkCase.kExpected);
        EXPECT_EQ(kImg.GetBitmap()->HasAlpha(), rkCase.bTranslucent);

        auto pkFile = OpenMem(kFile);
        uB_UInt uiW = 0, uiH = 0, uiBits = 0;
        // bAlpha is expected true even for opaque cases, and uiBits is expected to be 8 whatever
        // the file's bit depth, including the 1-, 4- and 16-bit cases.
        uB_Bool bAlpha = false;
        ASSERT_TRUE(uPic::GetImageInfo(pkFile.get(), uiW, uiH, uiBits, bAlpha));
        EXPECT_EQ(uiBits, 8u);
        EXPECT_TRUE(bAlpha);  // known only after decoding
    }
}

TEST(PngDecoder, TranslucentImageSplitsIntoRgb565AndAlpha8)
{
    LoaderScope kScope;
    const PngCase kCase = PngCases()[3];
    // This assert guards against a change in the order of PngCases.
    ASSERT_EQ(kCase.kName, "rgba8 translucent");
    Bytes kFile = WritePng(kCase.kSpec);
    uPic_Bitmap kImg;
    ASSERT_TRUE(LoadImg(kScope, kFile, kImg, uDrw::BM_RGB565, uDrw::BM_ALPHA8));
    ASSERT_NE(kImg.GetBitmap(), nullptr);
    ASSERT_NE(kImg.GetAlpha(), nullptr);
    EXPECT_EQ(kImg.GetType(), static_cast<uB_UInt>(uDrw::BM_RGB565));
    EXPECT_EQ(kImg.GetAlphaType(), static_cast<uB_UInt>(uDrw::BM_ALPHA8));
    Pixels kColour, kAlpha;
    for (uint32_t c : kCase.kExpected)
    {
        // The top 5, 6 and 5 bits of red, green and blue.
        kColour.push_back((((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31));
        kAlpha.push_back(c >> 24);
    }
    EXPECT_EQ(ReadRaw(kImg.GetBitmap()), kColour);
    EXPECT_EQ(ReadRaw(kImg.GetAlpha()), kAlpha);
}

TEST(PngDecoder, OpaqueImageDropsThePreparedAlphaBitmap)
{
    LoaderScope kScope;
    // RGBA with alpha 255 everywhere: alpha is in the file but not in the pixels.
    PngSpec s;
    s.iWidth = 5;
    s.iHeight = 4;
    s.iColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < 20; ++i)
        s.kRows.insert(s.kRows.end(), {static_cast<uint8_t>(i), 2, 3, 255});
    Bytes kFile = WritePng(s);
    auto pkFile = OpenMem(kFile);
    uDrw_Bitmap* pkBitmap = nullptr;
    // pkAlpha starts non-null so the check at 510 shows that Load_ImgExt wrote null into it.
    uDrw_Bitmap* pkAlpha = reinterpret_cast<uDrw_Bitmap*>(1);
    ASSERT_TRUE(uPic::Load_ImgExt(pkFile.get(), kScope.Screen(), &pkBitmap, &pkAlpha, uDrw::BM_ARGB32,
                                  uDrw::BM_ALPHA8, 0, 0, 0));
    ASSERT_NE(pkBitmap, nullptr);
    EXPECT_EQ(pkAlpha, nullptr);
    // Pixel i has red equal to i, so the last pixel (4, 3), which is i = 19, reads as 0xFF130203.
    EXPECT_EQ(RawPixel(pkBitmap, 4, 3), 0xFF130203u);
    // Load_ImgExt hands over the bitmap, so the test must release it.
    pkBitmap->Release();
}

TEST(PngDecoder, AlphaFormatOtherThanAlpha8MakesNoAlphaBitmap)
{
    LoaderScope kScope;
    const PngCase kCase = PngCases()[3];
    Bytes kFile = WritePng(kCase.kSpec);
    uPic_Bitmap kImg;
    ASSERT_TRUE(LoadImg(kScope, kFile, kImg, uDrw::BM_ARGB32, uDrw::BM_RGB565));
    EXPECT_EQ(kImg.GetAlpha(), nullptr);
    // The ARGB32 colour bitmap keeps the alpha in its pixels.
    EXPECT_EQ(ReadRaw(kImg.GetBitmap()), kCase.kExpected);
    EXPECT_TRUE(kImg.HasAlpha());
}

TEST(PngDecoder, LibpngErrorsGiveFalseAndTheProcessGoesOn)
{
    LoaderScope kScope;
    Bytes kGood = WritePng(PngCases()[0].kSpec);
    // Corrupt data in the image chunk fails its CRC; a file cut in the middle ends too early.
    Bytes kBadCrc = kGood;
    // The last 12 bytes are the IEND chunk and the 4 before them are the IDAT CRC, so the byte 20
    // from the end lies in the IDAT data.
    kBadCrc[kBadCrc.size() - 20] ^= 0x55;
    Bytes kCut(kGood.begin(), kGood.begin() + static_cast<long>(kGood.size() / 2));
    // A header of 40000 pixels wide passes the CRC but exceeds the side limit.
    PngSpec kWide;
    kWide.iWidth = 40000;
    kWide.iHeight = 1;
    kWide.iColorType = PNG_COLOR_TYPE_GRAY;
    kWide.iBitDepth = 1;
    // At 1 bit, 40000 pixels pack into 5000 bytes for the single row.
    kWide.kRows.assign(5000, 0);
    Bytes kTooWide = WritePng(kWide);
    ASSERT_FALSE(kTooWide.empty());
    for (Bytes* pk : {&kBadCrc, &kCut, &kTooWide})
    {
        uPic_Bitmap kImg;
        EXPECT_FALSE(LoadImg(kScope, *pk, kImg));
        EXPECT_EQ(kImg.GetBitmap(), nullptr);
    }
    auto pkFile = OpenMem(kTooWide);
    // The too-wide file is already refused by CheckDecoder, from its header alone.
    EXPECT_EQ(uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_PNG), nullptr);
    // The decoder is whole again afterwards.
    uPic_Bitmap kImg;
    // A good file still loads after the three libpng errors above, so an error leaves no broken
    // state behind.
    EXPECT_TRUE(LoadImg(kScope, kGood, kImg));
}
