// The BLU, BMP and run-length decoder modules on files built byte by byte, and all three through
// the image loader from disk and from a packed resource file.
#include "DecoderFiles.h"
#include "DecoderTestSupport.h"
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIImageLoader.h"
#include "GUIResourceFileHandler.h"
#include "Kestrilo.h"
#include "Lindqual.h"
#include "PackedResourceSupport.h"
#include "Pandrome.h"
#include "RLEImageBuilder.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Appends the value low byte first, so 0x11223344 becomes 44 33 22 11, the order the decoders read
// 32-bit fields and direct colours in.
void Put32LE(Bytes& k, uint32_t ui)
{
    for (int i = 0; i < 4; ++i)
        k.push_back(static_cast<uint8_t>(ui >> (8 * i)));
}

// Fills tCount pixels from an Rng seeded with uiSeed; when bOpaque is set, the top byte of each is
// forced to 0xFF so no pixel carries alpha.
Pixels RandomPixels(size_t tCount, uint32_t uiSeed, bool bOpaque)
{
    Rng kRng(uiSeed);
    Pixels k(tCount);
    for (uint32_t& c : k)
        c = bOpaque ? (kRng.Next() | 0xFF000000u) : kRng.Next();
    return k;
}

// ---- BMP ----

BmpSpec Bmp(int iWidth, int iHeight, int iBits)
{
    // Only size and depth are set; palette, colours, compression, planes and header sizes keep
    // whatever BmpSpec starts them at.
    BmpSpec k;
    k.iWidth = iWidth;
    k.iHeight = iHeight;
    k.iBits = iBits;
    return k;
}

// A positive height stores rows bottom up and a negative one top down, so both orders must yield
// the same top-row-first buffer.
TEST(Kestrilo, TrueColourRowsComeTopRowFirstInTheWantedOrder)
{
    // Colours of 24-bit files keep no alpha; 32-bit files report alpha but take the filler.
    const int W = 5, H = 3;
    for (int iBits : {24, 32})
        for (int iHeight : {H, -H})
        {
            BmpSpec kSpec = Bmp(W, iHeight, iBits);
            // The random top bytes are not opaque, so a decoder that copied the file's high byte
            // into alpha would not match kOpaque.
            kSpec.kColors = RandomPixels(W * H, 7 + iBits, false);
            Pixels kOpaque = kSpec.kColors;
            for (uint32_t& c : kOpaque)
                c |= 0xFF000000u;
            for (E::ImageType_t eFormat : caeWritable)
            {
                SCOPED_TRACE(std::string(FormatName(eFormat)) + " bits " + std::to_string(iBits) + " height " +
                             std::to_string(iHeight));
                CKestrilo kDecoder;
                CGUIImageData kData;
                kData.SetImageType(eFormat);
                ASSERT_TRUE(Decode(kDecoder, MakeBmp(kSpec), kData));
                EXPECT_EQ(kData.GetWidth(), static_cast<uB_UInt>(W));
                EXPECT_EQ(kData.GetHeight(), static_cast<uB_UInt>(H));
                // Only the 32-bit layout has a fourth byte per pixel, so source alpha is reported
                // just there.
                EXPECT_EQ(kData.HasSourceAlpha(), iBits == 32);
                EXPECT_EQ(Buffer(kData), Expected(kOpaque, eFormat));
            }
        }

    // The byte orders spelt out: red, green, blue for RGB_888; the file's blue, green, red for BGR_888.
    BmpSpec kSpec = Bmp(2, 1, 24);
    // 0x112233 gives red 0x11, green 0x22, blue 0x33; BGR_888 keeps the file's byte order 33 22
    // 11, the other two formats give 11 22 33.
    kSpec.kColors = {0x112233, 0x445566};
    for (auto eFormat : {E::RGB_888, E::IMAGE_FORMAT, E::BGR_888})
    {
        CKestrilo kDecoder;
        CGUIImageData kData;
        kData.SetImageType(eFormat);
        ASSERT_TRUE(Decode(kDecoder, MakeBmp(kSpec), kData));
        const Bytes kWant = eFormat == E::BGR_888 ? Bytes{0x33, 0x22, 0x11, 0x66, 0x55, 0x44}
                                                  : Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
        EXPECT_EQ(Buffer(kData), kWant);
        // IMAGE_FORMAT, meaning no wish of its own, resolves to RGB_888 for a 24-bit file.
        EXPECT_EQ(kData.GetImageType(), eFormat == E::BGR_888 ? E::BGR_888 : E::RGB_888);
    }
}

// The filler set on the data replaces every alpha byte: 0x80405060 comes out as 0x40405060,
// whatever the file holds in its high byte.
TEST(Kestrilo, ThirtyTwoBitAlphaIsTheFillerByte)
{
    BmpSpec kSpec = Bmp(2, 2, 32);
    kSpec.kColors = {0x00102030, 0x80405060, 0xFF708090, 0x12A0B0C0};
    CKestrilo kDecoder;
    CGUIImageData kData;
    kData.SetImageType(E::ARGB_8888);
    kData.SetFiller(0x40);
    ASSERT_TRUE(Decode(kDecoder, MakeBmp(kSpec), kData));
    EXPECT_TRUE(kData.HasSourceAlpha());
    EXPECT_EQ(Buffer(kData), Expected({0x40102030, 0x40405060, 0x40708090, 0x40A0B0C0}, E::ARGB_8888));

    // Without a format of its own wanted, a 32-bit file is RGBA_8888.
    CGUIImageData kOwn;
    kOwn.SetImageType(E::IMAGE_FORMAT);
    ASSERT_TRUE(Decode(kDecoder, MakeBmp(kSpec), kOwn));
    EXPECT_EQ(kOwn.GetImageType(), E::RGBA_8888);
}

// Width 33 at 1 bit needs 5 bytes and 3 of filler; width 8 at 4 bits fills exactly 4 bytes and
// needs none; width 5 at 8 bits is 5 bytes and 3 of filler.
TEST(Kestrilo, PalettedRowsAtOneFourAndEightBits)
{
    // Widths whose rows end inside a byte and need filler to four bytes: width 3 at 4 bits is 2
    // bytes and 2 of filler, width 10 at 1 bit 2 and 2. The writer's filler bytes are 0xA5, which
    // read as pixels would give wrong colours.
    struct Case
    {
        int iBits, iWidth, iHeight;
    };
    for (const Case& rk : {Case{1, 10, 3}, Case{4, 3, 4}, Case{4, 8, 2}, Case{8, 5, 3}, Case{1, 33, 2}})
    {
        SCOPED_TRACE("bits " + std::to_string(rk.iBits) + " width " + std::to_string(rk.iWidth));
        BmpSpec kSpec = Bmp(rk.iWidth, rk.iHeight, rk.iBits);
        // One palette entry for each value the depth can index: 2 at 1 bit, 16 at 4 bits, 256 at 8
        // bits.
        const uint32_t uiEntries = 1u << rk.iBits;
        Rng kRng(rk.iWidth * 31 + rk.iBits);
        for (uint32_t i = 0; i < uiEntries; ++i)
            kSpec.kPalette.push_back(kRng.Next() & 0xFFFFFFu);
        Pixels kWant;
        for (int i = 0; i < rk.iWidth * rk.iHeight; ++i)
        {
            // The index is taken modulo the palette size, so every index here is inside the
            // palette.
            kSpec.kIndices.push_back(static_cast<uint8_t>(kRng.Next() % uiEntries));
            kWant.push_back(0xFF000000u | kSpec.kPalette[kSpec.kIndices.back()]);
        }
        for (E::ImageType_t eFormat : {E::RGBA_8888, E::RGB_565, E::IMAGE_FORMAT})
        {
            CKestrilo kDecoder;
            CGUIImageData kData;
            kData.SetImageType(eFormat);
            ASSERT_TRUE(Decode(kDecoder, MakeBmp(kSpec), kData));
            // For paletted files IMAGE_FORMAT resolves to RGBA_8888, while an explicit format is
            // kept.
            EXPECT_EQ(kData.GetImageType(), eFormat == E::IMAGE_FORMAT ? E::RGBA_8888 : eFormat);
            EXPECT_EQ(Buffer(kData), Expected(kWant, kData.GetImageType()));
            EXPECT_FALSE(kData.HasSourceAlpha());
        }
    }
}

// The count here is the header's colour count, which can differ from the number of entries written
// after the header.
TEST(Kestrilo, PaletteCountsAndIndicesPastThePalette)
{
    // Count 0 at 8 bits: all 256 entries. Count 4: indices 4 and up are opaque black. A count far
    // beyond what 8 bits index is capped, so only 256 entries must be in the file.
    struct Case
    {
        const char* pcName;
        uint32_t uiCount;
        size_t tWritten;
    };
    for (const Case& rk : {Case{"count 0", 0, 256}, Case{"count 4", 4, 4}, Case{"count 2^32-1", 0xFFFFFFFFu, 256}})
    {
        SCOPED_TRACE(rk.pcName);
        BmpSpec kSpec = Bmp(4, 1, 8);
        kSpec.uiTotalColors = rk.uiCount;
        for (size_t i = 0; i < rk.tWritten; ++i)
            kSpec.kPalette.push_back(static_cast<uint32_t>(0x010203u * (i + 1)) & 0xFFFFFFu);
        // Indices 0 and 3 fall inside a four-entry palette, while 4 and 255 fall past it,
        // straddling the count-4 boundary.
        kSpec.kIndices = {0, 3, 4, 255};
        // Expected colour for index i: the written entry made opaque if one exists, else opaque
        // black; with count 4, indices 4 and 255 both give 0xFF000000.
        auto Entry = [&](size_t i) { return i < rk.tWritten ? 0xFF000000u | kSpec.kPalette[i] : 0xFF000000u; };
        CKestrilo kDecoder;
        CGUIImageData kData;
        kData.SetImageType(E::ARGB_8888);
        ASSERT_TRUE(Decode(kDecoder, MakeBmp(kSpec), kData));
        EXPECT_EQ(Buffer(kData), Expected({Entry(0), Entry(3), Entry(4), Entry(255)}, E::ARGB_8888));
    }
}

// The palette follows the info header, whose size differs across these cases, so the decoder must
// step over the size the header states rather than a fixed 40.
TEST(Kestrilo, PaletteFollowsLargerInfoHeaders)
{
    for (uint32_t uiInfo : {40u, 108u, 124u})
    {
        SCOPED_TRACE(uiInfo);
        BmpSpec kSpec = Bmp(2, 1, 8);
        kSpec.uiInfoSize = uiInfo;
        kSpec.uiTotalColors = 2;
        kSpec.kPalette = {0x0000FF, 0x00FF00};
        kSpec.kIndices = {1, 0};
        CKestrilo kDecoder;
        CGUIImageData kData;
        kData.SetImageType(E::ARGB_8888);
        ASSERT_TRUE(Decode(kDecoder, MakeBmp(kSpec), kData));
        EXPECT_EQ(Buffer(kData), Expected({0xFF00FF00u, 0xFF0000FFu}, E::ARGB_8888));
    }
}

// Both faults are logged, in this order, rather than stopping at the first; the size is still
// taken from the header, but no pixel buffer is made.
TEST(Kestrilo, CompressedFileWithTwoPlanesLogsBothAndKeepsItsSize)
{
    CTraceCapture kTrace;
    BmpSpec kSpec = Bmp(3, 2, 24);
    kSpec.kColors.assign(6, 0x123456);
    kSpec.uiCompression = 1;
    kSpec.usPlanes = 2;
    CKestrilo kDecoder;
    CGUIImageData kData;
    EXPECT_FALSE(Decode(kDecoder, MakeBmp(kSpec), kData));
    const std::vector<std::string> akLines = kTrace.Lines();
    ASSERT_EQ(akLines.size(), 2u);
    EXPECT_NE(akLines[0].find("ERROR: CKestrilo::LoadImg: Compressed BMP are not supported.\n"), std::string::npos);
    EXPECT_NE(akLines[1].find("ERROR: CKestrilo::LoadImg: Number of planes != 1.\n"), std::string::npos);
    EXPECT_EQ(kData.GetWidth(), 3u);
    EXPECT_EQ(kData.GetHeight(), 2u);
    EXPECT_EQ(kData.GetData(), nullptr);
}

// Offsets follow the BMP layout: 0 the "BM" tag, 10 the pixel data offset, 14 the info header
// size, 18 width, 22 height, 28 bits per pixel.
TEST(Kestrilo, HostileHeadersAreRefusedWithALine)
{
    // Each case spoils one field of a good 8-bit file and is refused with one error line and no
    // pixels; a file without "BM" is not a BMP and is refused silently.
    struct Case
    {
        const char* pcName;
        size_t tAt;  // byte to overwrite, or the size to cut the file to when bCut
        uint32_t uiValue;
        int iBytes;
        bool bCut;
        size_t tLines;
    };
    const Case akCases[] = {
        {"not BM", 0, 'X', 1, false, 0},
        {"headers cut", 30, 0, 0, true, 1},
        {"width 0", 18, 0, 4, false, 1},
        {"negative width", 18, 0xFFFFFFF0u, 4, false, 1},
        {"width 32768", 18, 32768, 4, false, 1},
        {"height 0", 22, 0, 4, false, 1},
        {"height -32768", 22, 0xFFFF8000u, 4, false, 1},
        {"w x h past 32 bits", 18, 0x10000, 4, false, 1},
        {"16 bits", 28, 16, 2, false, 1},
        {"2 bits", 28, 2, 2, false, 1},
        {"info header of 12", 14, 12, 4, false, 1},
        {"info header past the file", 14, 0x7FFFFFF0u, 4, false, 1},
        {"rows past the file", 10, 0x7FFFFFF0u, 4, false, 1},
        {"last row cut", 0, 0, 0, true, 1},
        {"palette cut", 60, 0, 0, true, 1},
    };
    // A 3 x 2 8-bit file with a full 256-entry palette: each 3-byte row is padded to 4 bytes, and
    // the palette begins at byte 54, after the 14-byte file header and the 40-byte info header.
    BmpSpec kSpec = Bmp(3, 2, 8);
    kSpec.kPalette.assign(256, 0x808080);
    kSpec.kIndices = {1, 2, 3, 4, 5, 6};
    const Bytes kGood = MakeBmp(kSpec);
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        Bytes kFile = kGood;
        if (rk.bCut)
            kFile.resize(rk.tAt == 0 ? kFile.size() - 5 : rk.tAt);
        // The value is written little-endian over iBytes bytes; cut cases have iBytes 0, so only
        // the resize applies to them.
        for (int i = 0; i < rk.iBytes; ++i)
            kFile[rk.tAt + i] = static_cast<uint8_t>(rk.uiValue >> (8 * i));
        CTraceCapture kTrace;
        CKestrilo kDecoder;
        CGUIImageData kData;
        EXPECT_FALSE(Decode(kDecoder, kFile, kData));
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_EQ(kTrace.Lines().size(), rk.tLines);
    }
}

// ---- BLU ----

Bytes BluPlanes(const std::vector<uint16_t>& kColors, const Bytes& kAlpha)
{
    // The colour plane is 16-bit little-endian, so 0xF800 is stored 00 F8; the alpha plane bytes
    // follow unchanged.
    Bytes k;
    for (uint16_t us : kColors)
        k.push_back(static_cast<uint8_t>(us)), k.push_back(static_cast<uint8_t>(us >> 8));
    k.insert(k.end(), kAlpha.begin(), kAlpha.end());
    return k;
}

// 0xFFFF expands by shifts alone to F8 FC F8: the low bits are not refilled; without an alpha
// plane the pixel is 0xFF opaque.
TEST(Lindqual, WhiteBecomesF8FCF8AndOpaqueWithoutAnAlphaPlane)
{
    CLindqual kDecoder;
    CGUIImageData kData;
    kData.SetImageType(E::IMAGE_FORMAT);
    ASSERT_TRUE(Decode(kDecoder, MakeBlu(1, 1, false, BluPlanes({0xFFFF}, {})), kData));
    EXPECT_EQ(kData.GetImageType(), E::RGBA_8888);
    EXPECT_FALSE(kData.HasSourceAlpha());
    EXPECT_EQ(Buffer(kData), (Bytes{0xF8, 0xFC, 0xF8, 0xFF}));
}

TEST(Lindqual, EveryWritableFormatGoesThroughTheConverterWithAlpha)
{
    // RGB565 expanded by plain shifts, alpha from the plane. Formats without an alpha byte drop
    // it: the plane never lands on colour bytes.
    const int W = 4, H = 3;
    Rng kRng(5);
    std::vector<uint16_t> kColors;
    Bytes kAlpha;
    Pixels kWant;
    for (int i = 0; i < W * H; ++i)
    {
        const uint16_t v = static_cast<uint16_t>(kRng.Next());
        kColors.push_back(v);
        kAlpha.push_back(kRng.Byte());
        // Red is (v >> 8) & 0xF8, green (v >> 3) & 0xFC and blue (v << 3) & 0xF8; for v = 0xF800
        // that is 0xF8, 0, 0.
        kWant.push_back((static_cast<uint32_t>(kAlpha.back()) << 24) | (((v >> 8) & 0xF8u) << 16) |
                        (((v >> 3) & 0xFCu) << 8) | ((v << 3) & 0xF8u));
    }
    // Each format runs twice, once with Decode's in-place flag set, and both must give the same
    // buffer.
    for (bool bInPlace : {false, true})
        for (E::ImageType_t eFormat : caeWritable)
        {
            SCOPED_TRACE(std::string(FormatName(eFormat)) + (bInPlace ? " in place" : ""));
            CLindqual kDecoder;
            CGUIImageData kData;
            kData.SetImageType(eFormat);
            ASSERT_TRUE(Decode(kDecoder, MakeBlu(W, H, true, BluPlanes(kColors, kAlpha)), kData, bInPlace));
            EXPECT_TRUE(kData.HasSourceAlpha());
            EXPECT_EQ(Buffer(kData), Expected(kWant, eFormat));
        }
}

TEST(Lindqual, RefusalsSetNothing)
{
    struct Case
    {
        const char* pcName;
        Bytes kFile;
        size_t tLines;
    };
    Bytes kCount = MakeBlu(2, 2, false, BluPlanes({1, 2, 3, 4}, {}));
    kCount[12] = 6;  // byte count 6 for 2 x 2 pixels
    Bytes kHuge = MakeBlu(0x10000, 0x10000, false, {});  // w x h x 2 wraps to 0 in 32 bits
    // Three alpha bytes for four pixels, one short of a full plane.
    Bytes kShort = MakeBlu(2, 2, true, BluPlanes({1, 2, 3, 4}, {9, 9, 9}));
    Bytes kMagic = MakeBlu(1, 1, false, BluPlanes({1}, {}));
    // The second tag byte is spoilt, so the file is not taken as BLU and no line is logged.
    kMagic[1] = 'X';
    const Case akCases[] = {
        {"wrong magic", kMagic, 0},
        {"byte count", kCount, 0},
        {"w x h past 32 bits", kHuge, 0},
        {"width 0", MakeBlu(0, 5, false, {}), 1},
        {"side 32768", MakeBlu(32768, 1, false, BluPlanes(std::vector<uint16_t>(32768), {})), 1},
        {"alpha plane cut", kShort, 1},
        {"header cut", Bytes{'B', 'L', 'U', 0, 1, 0}, 0},
        {"empty", Bytes{}, 0},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        CTraceCapture kTrace;
        CLindqual kDecoder;
        CGUIImageData kData;
        EXPECT_FALSE(Decode(kDecoder, rk.kFile, kData));
        // Unlike a refused BMP, which keeps its header size, a refused BLU leaves even width and
        // height untouched.
        EXPECT_EQ(kData.GetWidth(), 0u);
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_EQ(kTrace.Lines().size(), rk.tLines);
    }
}

// ---- Unwritable formats, all three decoders ----

TEST(BitmapDecoders, FormatsTheConverterCannotWriteAreRefusedOnceBeforeAllocating)
{
    // Each decoder gets a file it can read, so only the destination format causes the refusal.
    BmpSpec kSpec = Bmp(8, 8, 24);
    kSpec.kColors.assign(64, 0x102030);
    const Bytes kBmp = MakeBmp(kSpec);
    const Bytes kBlu = MakeBlu(8, 8, false, BluPlanes(std::vector<uint16_t>(64, 7), {}));
    // 8-bit run units, an 8 x 8 image of one opaque green colour.
    const Bytes kRle = rleimage::MakeImageFromPixels(8, 8, 8, Pixels(64, 0xFF00FF00u));
    CKestrilo kBmpDecoder;
    CLindqual kBluDecoder;
    CPandrome kRleDecoder;
    const std::pair<CGUIImageDecoder*, const Bytes*> akDecoders[] = {
        {&kBmpDecoder, &kBmp}, {&kBluDecoder, &kBlu}, {&kRleDecoder, &kRle}};
    for (const auto& rkDecoder : akDecoders)
        for (E::ImageType_t eFormat : caeUnwritable)
        {
            SCOPED_TRACE(FormatName(eFormat));
            CTraceCapture kTrace;
            CGUIImageData kData;
            kData.SetImageType(eFormat);
            EXPECT_FALSE(Decode(*rkDecoder.first, *rkDecoder.second, kData));
            EXPECT_EQ(kData.GetData(), nullptr);
            // The format check comes before any allocation, and the message appears exactly once
            // with no other line.
            EXPECT_EQ(kTrace.Count("unsupported destination-format.\n"), 1u);
            EXPECT_EQ(kTrace.Lines().size(), 1u);
        }
}

// ---- Run-length ----

TEST(Pandrome, LibraryRunLengthImagesDecodeAsTheirStreamDefines)
{
    // Literal and repeat runs, runs across row ends, 8- and 16-bit units (the 16-bit stream at an
    // odd offset), alpha in the palette or not.
    const int W = 9, H = 7;
    for (int iBits : {8, 16})
        for (bool bOpaque : {true, false})
        {
            SCOPED_TRACE("bits " + std::to_string(iBits) + (bOpaque ? " opaque" : " alpha"));
            Rng kRng(iBits + bOpaque);
            Pixels kPixels;
            const Pixels kColors = RandomPixels(5, 3 + iBits, bOpaque);
            for (int i = 0; i < W * H; ++i)
                kPixels.push_back(kColors[(kRng.Next() % 7) < 4 ? i / 10 % 5 : kRng.Next() % 5]);
            const Bytes kFile = rleimage::MakeImageFromPixels(iBits, W, H, kPixels);
            for (E::ImageType_t eFormat : {E::IMAGE_FORMAT, E::RGBA_8888, E::RGB_565, E::LUM_8})
            {
                CPandrome kDecoder;
                CGUIImageData kData;
                kData.SetImageType(eFormat);
                ASSERT_TRUE(Decode(kDecoder, kFile, kData));
                // For run-length files IMAGE_FORMAT resolves to ARGB_8888, unlike the BMP and BLU
                // decoders.
                EXPECT_EQ(kData.GetImageType(), eFormat == E::IMAGE_FORMAT ? E::ARGB_8888 : eFormat);
                EXPECT_EQ(kData.HasSourceAlpha(), !bOpaque) << "alpha exactly when the palette is not all opaque";
                EXPECT_EQ(Buffer(kData), Expected(kPixels, kData.GetImageType()));
            }
        }
}

TEST(Pandrome, LibraryRunLengthEndTokenLeavesTheRestClearAndLongRunsAreCut)
{
    // Indices 1, 1, 1, 0 then the end token; the image is 3 x 2.
    Bytes kFile = rleimage::MakeImage(8, 3, 2, {0xFF0000FFu, 0xFFFF0000u}, {1, 1, 1, 0});
    CPandrome kDecoder;
    CGUIImageData kData;
    kData.SetImageType(E::ARGB_8888);
    ASSERT_TRUE(Decode(kDecoder, kFile, kData));
    // Palette entry 1 is 0xFFFF0000, so indices 1, 1, 1, 0 give three reds then one blue; the two
    // pixels after the end token stay 0.
    EXPECT_EQ(Buffer(kData), Expected({0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0, 0}, E::ARGB_8888));

    // One repeat run of 200 over a 3 x 2 image: six pixels and no further.
    Bytes kLong = rleimage::MakeImage(8, 3, 2, {0xFF123456u}, std::vector<int>(200, 0), false);
    CGUIImageData kCut;
    kCut.SetImageType(E::ARGB_8888);
    // The same decoder object decodes a second file; a run of 200 over 6 pixels is cut at 6 and
    // the decode still succeeds.
    ASSERT_TRUE(Decode(kDecoder, kLong, kCut));
    EXPECT_EQ(Buffer(kCut), Expected(Pixels(6, 0xFF123456u), E::ARGB_8888));
}

TEST(Pandrome, LibraryRunLengthRefusals)
{
    struct Case
    {
        const char* pcName;
        size_t tAt;
        uint32_t uiValue;
        int iBytes;
        size_t tLines;
    };
    // Run bits sit at byte 8, colour bits at 13, width at 16, height at 20, palette count at 24
    // and stream size at 36; bad bit depths are refused silently, the rest with one line.
    const Case akCases[] = {
        {"run bits 12", 8, 12, 1, 0},
        {"colour bits 5", 13, 5, 1, 0},
        {"width 0", 16, 0, 4, 1},
        {"width 40000", 16, 40000, 4, 1},
        {"palette past the file", 24, 0x40000000u, 4, 1},
        {"stream past the file", 36, 0x7FFFFFFFu, 4, 1},
        {"index past the palette", 24, 1, 4, 1},
        {"32767 x 32767 from a few bytes", 16, 32767, 4, 1},
    };
    const Bytes kGood = rleimage::MakeImage(8, 4, 1, {0xFF000001u, 0xFF000002u}, {0, 1, 0, 1});
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        Bytes kFile = kGood;
        for (int i = 0; i < rk.iBytes; ++i)
            kFile[rk.tAt + i] = static_cast<uint8_t>(rk.uiValue >> (8 * i));
        // The huge case also sets the height at bytes 20 and 21 to 0x7FFF, claiming 32767 x 32767
        // pixels from a file of a few bytes.
        if (rk.tAt == 16 && rk.uiValue == 32767)
            kFile[20] = 0xFF, kFile[21] = 0x7F;
        CTraceCapture kTrace;
        CPandrome kDecoder;
        CGUIImageData kData;
        EXPECT_FALSE(Decode(kDecoder, kFile, kData));
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_EQ(kTrace.Lines().size(), rk.tLines);
    }
}

Bytes Koru(uint8_t ubMode, uint8_t ubAlpha, uint32_t uiWidth, uint32_t uiHeight, const Pixels& kPalette,
           uint32_t uiCount, const Bytes& kPackets)
{
    // Forwards every argument to MakeKoru unchanged.
    return MakeKoru(ubMode, ubAlpha, uiWidth, uiHeight, kPalette, uiCount, kPackets);
}

TEST(Pandrome, HardwareRunLengthPackets)
{
    // Entry 1 carries alpha 0x80; source alpha still follows the header's alpha byte, as the first
    // case shows with bAlpha false.
    const Pixels kPalette = {0xFF0000FFu, 0x80FF0000u, 0xFF00FF00u};
    struct Case
    {
        const char* pcName;
        Bytes kFile;
        Pixels kWant;
        bool bAlpha;
    };
    // 0x81 is a run of two pixels of the direct colour 0x11223344, then 0x00 is a literal of one
    // pixel, 0x55667788.
    Bytes kDirect = {0x81};
    Put32LE(kDirect, 0x11223344u);
    kDirect.push_back(0x00);
    Put32LE(kDirect, 0x55667788u);
    // 0xFF is a run of 128 over a 2 x 2 image, so only four pixels are written; in the last case,
    // two pixels of entry 0 come from 0x81, 0.
    const Case akCases[] = {
        // 0x85: one colour, six pixels; 0x02: three colours follow.
        {"run of 6 then literal of 3", Koru(8, 0, 9, 1, kPalette, 3, {0x85, 1, 0x02, 0, 2, 1}),
         {0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0xFF0000FFu, 0xFF00FF00u,
          0x80FF0000u},
         false},
        // Direct colours begin at 24 even with a count in the header.
        {"direct colours", Koru(32, 1, 3, 1, {}, 5, kDirect), {0x11223344u, 0x11223344u, 0x55667788u}, true},
        // A run past the end is cut; what no packet reaches stays 0.
        {"run cut at the end", Koru(8, 1, 2, 2, kPalette, 3, {0xFF, 2}), Pixels(4, 0xFF00FF00u), true},
        {"missing packets stay 0", Koru(8, 0, 3, 2, kPalette, 3, {0x81, 0, 0x00}),
         {0xFF0000FFu, 0xFF0000FFu, 0, 0, 0, 0}, false},
    };
    for (const Case& rk : akCases)
        for (E::ImageType_t eFormat : {E::IMAGE_FORMAT, E::BGRA_8888})
        {
            SCOPED_TRACE(std::string(rk.pcName) + " " + FormatName(eFormat));
            CPandrome kDecoder;
            CGUIImageData kData;
            kData.SetImageType(eFormat);
            ASSERT_TRUE(Decode(kDecoder, rk.kFile, kData));
            EXPECT_EQ(kData.GetImageType(), eFormat == E::IMAGE_FORMAT ? E::ARGB_8888 : eFormat);
            EXPECT_EQ(kData.HasSourceAlpha(), rk.bAlpha);
            // The last case's 0x00 literal has no colour: the pixel stays 0.
            EXPECT_EQ(Buffer(kData), Expected(rk.kWant, kData.GetImageType()));
        }
}

// Every refusal here logs exactly one line and leaves no pixel buffer.
TEST(Pandrome, HardwareRunLengthRefusals)
{
    const Pixels kPalette = {0xFF0000FFu, 0x80FF0000u};
    struct Case
    {
        const char* pcName;
        Bytes kFile;
    };
    const Case akCases[] = {
        {"index past the palette", Koru(8, 0, 2, 1, kPalette, 2, {0x01, 0, 2})},
        {"run index past the palette", Koru(8, 0, 2, 1, kPalette, 2, {0x81, 7})},
        {"palette past the file", Koru(8, 0, 2, 1, kPalette, 0x40000000u, {0x81, 0})},
        {"more pixels than packets can cover", Koru(8, 0, 32767, 32767, kPalette, 2, {0xFF, 0})},
        {"width 0", Koru(8, 0, 0, 1, kPalette, 2, {0x81, 0})},
        {"header cut", Bytes{'K', 'O', 'R', 'U', '_', 'R', 'L', 'E', 0, 8}},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        CTraceCapture kTrace;
        CPandrome kDecoder;
        CGUIImageData kData;
        EXPECT_FALSE(Decode(kDecoder, rk.kFile, kData));
        EXPECT_EQ(kData.GetData(), nullptr);
        EXPECT_EQ(kTrace.Lines().size(), 1u);
    }
}

// ---- Through the loader ----

class BitmapDecodersLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Deleting the singleton first means the loader holds only these three decoders, whatever
        // earlier tests registered.
        CGUIImageLoader::DeleteInstance();
        Loader().AddDecoder(new CKestrilo);
        Loader().AddDecoder(new CLindqual);
        Loader().AddDecoder(new CPandrome);
    }
    // Deleting it again keeps these decoders away from later tests.
    void TearDown() override { CGUIImageLoader::DeleteInstance(); }
    static CGUIImageLoader& Loader() { return CGUIComponentManager::GetInstance().GetImageLoader(); }
    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }
};

TEST_F(BitmapDecodersLoaderTest, EachFileFindsItsDecoderFromDiskAndFromAPackedFile)
{
    // The open file is offered in turn, unrewound: each decoder starts from the file's start.
    const Pixels kPixels = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
    BmpSpec kSpec = Bmp(2, 2, 24);
    kSpec.kColors = kPixels;
    const Bytes kBmp = MakeBmp(kSpec);
    // 0xFFFF, 0, 0xF800 and 0x001F expand to F8FCF8, black, F80000 and 0000F8, the kBluPixels
    // values.
    const Bytes kBlu = MakeBlu(2, 2, false, BluPlanes({0xFFFF, 0, 0xF800, 0x001F}, {}));
    // 16-bit run units, unlike the 8-bit files used by the unwritable-format test.
    const Bytes kRle = rleimage::MakeImageFromPixels(16, 2, 2, kPixels);
    const Pixels kBluPixels = {0xFFF8FCF8u, 0xFF000000u, 0xFFF80000u, 0xFF0000F8u};
    struct Case
    {
        const char* pcName;
        const Bytes* pkFile;
        const Pixels* pkWant;
    };
    const Case akCases[] = {{"a.bmp", &kBmp, &kPixels}, {"b.blu", &kBlu, &kBluPixels}, {"c.rle", &kRle, &kPixels}};

    CTempDir kDir;
    std::vector<PackEntry> akEntries;
    for (const Case& rk : akCases)
    {
        WriteFile(kDir.Path() + "/" + rk.pcName, std::string(rk.pkFile->begin(), rk.pkFile->end()));
        akEntries.push_back({std::string("img/") + rk.pcName, std::string(rk.pkFile->begin(), rk.pkFile->end())});
    }
    const Pack kPack = BuildPack(2, 4, akEntries);
    // The packed data lives in this heap copy, whose pointer is handed to the handler and later
    // passed back to RemoveResourceData.
    std::unique_ptr<uint8_t[]> pubPack = HeapCopy(kPack.aubData);
    ASSERT_TRUE(Files().SetResourceData(pubPack.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    // Two rounds check that a second load of the same files gives the same pixels.
    for (int iRound = 0; iRound < 2; ++iRound)
        for (const Case& rk : akCases)
            for (const std::string& kPath : {kDir.Path() + "/" + rk.pcName, std::string("img/") + rk.pcName})
            {
                SCOPED_TRACE(kPath);
                CGUIImageData kData;
                kData.SetImageType(E::ARGB_8888);
                ASSERT_TRUE(Loader().LoadImg(kData, Str(kPath)));
                EXPECT_EQ(Buffer(kData), Expected(*rk.pkWant, E::ARGB_8888));
            }
    // Removal by the same pointer that was registered must succeed.
    EXPECT_TRUE(Files().RemoveResourceData(pubPack.get()));
}
}  // namespace
