// BMP and TGA decoding: depths, row orders, padding, header versions, colour maps and refused variants.
#include "ImageFiles.h"

#include "uPic_Bitmap.h"
#include "uPic_Decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Widens a 5-bit channel to 8 bits by repeating its top three bits in the low bits, so 31 gives
// 255, 0 gives 0 and 16 gives 132.
uint32_t Widen5(uint32_t c) { return (c << 3) | (c >> 2); }

// Decodes an in-memory file as ARGB32 with an 8-bit alpha format offered, and reports success
// through rbOk.
Pixels Decode(LoaderScope& rkScope, Bytes& rkFile, bool& rbOk)
{
    auto pkFile = OpenMem(rkFile);
    uPic_Bitmap kImg;
    rbOk = uPic::Load_Img(pkFile.get(), rkScope.Screen(), &kImg, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, 0, 0, 0);
    // Neither format reports alpha: no alpha bitmap, whatever the 32-bit files' fourth bytes say.
    EXPECT_EQ(kImg.GetAlpha(), nullptr);
    // A failed load returns an empty pixel list, so a comparison against real pixels fails as well
    // as the bOk check.
    return rbOk ? ReadRaw(kImg.GetBitmap()) : Pixels();
}

// A BMP of random content and the pixels it must give.
BmpSpec RandomBmp(int iBits, int iWidth, int iHeight, Pixels& rkExpected, uint32_t uiSeed)
{
    // The seed fixes the content, so each call with the same seed gives the same file and
    // expectation.
    Rng kRng(uiSeed);
    BmpSpec s;
    s.iBits = iBits;
    s.iWidth = iWidth;
    s.iHeight = iHeight;
    // A negative height marks a top-down file, so the pixel count uses its magnitude.
    const int n = iWidth * (iHeight < 0 ? -iHeight : iHeight);
    rkExpected.clear();
    if (iBits == 8)
    {
        // Palette entries are masked to 24 bits, and the expected pixels add an opaque alpha byte.
        for (int i = 0; i < 20; ++i)
            s.kPalette.push_back(kRng.Next() & 0xFFFFFF);
        // Declaring exactly 20 used colours makes the decoder read a 20-entry table rather than
        // 256.
        s.uiTotalColors = 20;
        for (int i = 0; i < n; ++i)
        {
            s.kIndices.push_back(static_cast<uint8_t>(kRng.Next() % 20));
            rkExpected.push_back(0xFF000000u | s.kPalette[s.kIndices.back()]);
        }
    }
    else if (iBits == 16)
        for (int i = 0; i < n; ++i)
        {
            // Each 16-bit word is 5-5-5 with red in bits 10 to 14, green in 5 to 9 and blue in 0
            // to 4. The random top bit must not matter, so 0x7FFF gives 0xFFFFFFFF.
            const uint16_t v = static_cast<uint16_t>(kRng.Next());
            s.kWords.push_back(v);
            rkExpected.push_back(0xFF000000u | (Widen5((v >> 10) & 31) << 16) | (Widen5((v >> 5) & 31) << 8) |
                                 Widen5(v & 31));
        }
    else
        for (int i = 0; i < n; ++i)
        {
            // The fourth byte of a 32-bit pixel is random and must not show.
            s.kColors.push_back(kRng.Next());
            rkExpected.push_back(s.kColors.back() | 0xFF000000u);
        }
    return s;
}

// Puts a 32-bit little-endian value into a file at an offset.
void Poke32(Bytes& rk, size_t tAt, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        rk[tAt + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
// Writes only the low 16 bits of v, low byte first.
void Poke16(Bytes& rk, size_t tAt, uint32_t v)
{
    rk[tAt] = static_cast<uint8_t>(v);
    rk[tAt + 1] = static_cast<uint8_t>(v >> 8);
}

// The TGA file order of an image given top row first: bottom-up unless bit 5, right to left with bit 4.
template <class T>
std::vector<T> FileOrder(const std::vector<T>& rkTopFirst, int iWidth, int iHeight, uint8_t ubDescriptor)
{
    std::vector<T> k;
    for (int i = 0; i < iHeight; ++i)
        for (int x = 0; x < iWidth; ++x)
        {
            // Without bit 5 the file starts at the bottom row. With w 5, h 3 and descriptor 0,
            // file row 0 takes top-first entries 10 to 14.
            const int y = (ubDescriptor & 0x20) ? i : iHeight - 1 - i;
            // With bit 4 each row is stored from its last column back to its first.
            const int c = (ubDescriptor & 0x10) ? iWidth - 1 - x : x;
            k.push_back(rkTopFirst[static_cast<size_t>(y * iWidth + c)]);
        }
    return k;
}
}  // namespace

TEST(BmpDecoder, DepthsRowOrdersPaddingAndHeaderVersions)
{
    LoaderScope kScope;
    // 96 combinations. Widths 1, 3, 4 and 5 give different row paddings, for example 24-bit width
    // 1 pads 3 bytes to 4 while width 4 needs none.
    for (int iBits : {8, 16, 24, 32})
        for (int iWidth : {1, 3, 4, 5})
            for (bool bTopDown : {false, true})
                for (uint32_t uiInfo : {40u, 108u, 124u})
                {
                    SCOPED_TRACE(std::to_string(iBits) + " bits, width " + std::to_string(iWidth) +
                                 (bTopDown ? " top-down" : " bottom-up") + ", header " + std::to_string(uiInfo));
                    Pixels kExpected;
                    // The seed differs per depth and width, and height -3 asks for a top-down file
                    // with the same three rows.
                    BmpSpec s = RandomBmp(iBits, iWidth, bTopDown ? -3 : 3, kExpected, 17u * iBits + iWidth);
                    // 40, 108 and 124 are the three usual Windows info-header sizes, so pixel data
                    // starts at different offsets.
                    s.uiInfoSize = uiInfo;
                    Bytes kFile = MakeBmp(s);
                    bool bOk = false;
                    EXPECT_EQ(Decode(kScope, kFile, bOk), kExpected);
                    EXPECT_TRUE(bOk);

                    auto pkFile = OpenMem(kFile);
                    uB_UInt uiW = 0, uiH = 0, uiBits = 0;
                    // bAlpha starts true so the check proves GetImageInfo writes false.
                    uB_Bool bAlpha = true;
                    ASSERT_TRUE(uPic::GetImageInfo(pkFile.get(), uiW, uiH, uiBits, bAlpha));
                    EXPECT_EQ(uiW, static_cast<uB_UInt>(iWidth));
                    // A top-down file still reports its height as 3, not -3.
                    EXPECT_EQ(uiH, 3u);
                    EXPECT_EQ(uiBits, static_cast<uB_UInt>(iBits));
                    EXPECT_FALSE(bAlpha);
                }
}

TEST(BmpDecoder, ColourTableCountsAndEdgeWords)
{
    LoaderScope kScope;
    // A colour count of 0 means 256 entries; indices past a count of 2 read opaque black.
    BmpSpec kAll;
    kAll.iBits = 8;
    kAll.iWidth = 4;
    kAll.iHeight = 1;
    // A grey ramp, so index 128 must read 0xFF808080.
    for (uint32_t i = 0; i < 256; ++i)
        kAll.kPalette.push_back(i * 0x010101u);
    kAll.kIndices = {0, 1, 128, 255};
    BmpSpec kTwo = kAll;
    // Only two entries are written, matching the declared count.
    kTwo.uiTotalColors = 2;
    kTwo.kPalette = {0x112233, 0x445566};
    kTwo.kIndices = {0, 1, 2, 255};
    // 16 bits: the top bit is ignored.
    BmpSpec kWords;
    kWords.iBits = 16;
    kWords.iWidth = 2;
    kWords.iHeight = 1;
    // 0x7FFF has every 5-bit field at 31 and reads white, while 0x8000 has only the top bit set
    // and reads black.
    kWords.kWords = {0x7FFF, 0x8000};
    struct Case
    {
        const char* acName;
        BmpSpec kSpec;
        Pixels kExpected;
    } akCases[] = {
        {"count 0 reads 256", kAll, {0xFF000000u, 0xFF010101u, 0xFF808080u, 0xFFFFFFFFu}},
        {"count 2", kTwo, {0xFF112233u, 0xFF445566u, 0xFF000000u, 0xFF000000u}},
        {"16-bit edges", kWords, {0xFFFFFFFFu, 0xFF000000u}},
    };
    for (Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.acName);
        Bytes kFile = MakeBmp(rkCase.kSpec);
        bool bOk = false;
        EXPECT_EQ(Decode(kScope, kFile, bOk), rkCase.kExpected);
    }
}

TEST(BmpDecoder, RefusedVariantsAndShortFiles)
{
    LoaderScope kScope;
    Pixels kExpected;
    // 24-bit, 5 by 4: each row holds 15 pixel bytes padded to 16.
    const Bytes kGood = MakeBmp(RandomBmp(24, 5, 4, kExpected, 3));
    Pixels kIgnored;
    const Bytes kGood8 = MakeBmp(RandomBmp(8, 5, 4, kIgnored, 4));
    struct Case
    {
        const char* acName;
        Bytes kFile;
    };
    std::vector<Case> kCases;
    // Each mutation copies the base file, so the cases stay independent.
    auto Mutate = [&](const char* acName, const Bytes& rkBase, size_t tAt, uint32_t v, int iBytes) {
        Bytes k = rkBase;
        if (iBytes == 4)
            Poke32(k, tAt, v);
        else
            Poke16(k, tAt, v);
        kCases.push_back({acName, k});
    };
    // Turns the signature into "BA".
    Mutate("signature", kGood, 0, 'B' | ('A' << 8), 2);
    Mutate("run-length compression", kGood, 30, 1, 4);
    Mutate("bit fields", kGood, 30, 3, 4);
    Mutate("4 bits", kGood, 28, 4, 2);
    Mutate("1 bit", kGood, 28, 1, 2);
    Mutate("2 planes", kGood, 26, 2, 2);
    Mutate("width 0", kGood, 18, 0, 4);
    Mutate("width 40000", kGood, 18, 40000, 4);
    // -5 stored as an unsigned value.
    Mutate("negative width", kGood, 18, 0xFFFFFFFBu, 4);
    Mutate("height 0", kGood, 22, 0, 4);
    // The most negative 32-bit height cannot be negated into a positive row count.
    Mutate("height -2^31", kGood, 22, 0x80000000u, 4);
    Mutate("height 40000", kGood, 22, 40000, 4);
    Mutate("core header", kGood, 14, 12, 4);
    Mutate("pixel offset past the end", kGood, 10, 0xFFFFFFF0u, 4);
    // An 8-bit file may not declare more than 256 colours.
    Mutate("300 colours", kGood8, 46, 300, 4);
    Mutate("header size that puts the table past the end", kGood8, 14, 0x7FFFFFF0u, 4);
    // Cutting 4 bytes reaches into the last row's pixel bytes, unlike the one-byte cut below,
    // which drops only padding.
    kCases.push_back({"pixel data one byte short", Bytes(kGood.begin(), kGood.end() - 4)});
    // The first 54 bytes hold just the file and info headers, with no pixel data.
    kCases.push_back({"headers only", Bytes(kGood.begin(), kGood.begin() + 54)});
    kCases.push_back({"file header only", Bytes(kGood.begin(), kGood.begin() + 14)});
    for (Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.acName);
        auto pkFile = OpenMem(rkCase.kFile);
        // The format check and the full load must both refuse each case.
        EXPECT_EQ(uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_BMP), nullptr);
        // Starts true so the test sees Decode set it false.
        bool bOk = true;
        Decode(kScope, rkCase.kFile, bOk);
        EXPECT_FALSE(bOk);
    }
    // The last row may lack its padding (3 of 4 bytes short here: 5 pixels of 3 bytes pad by 1).
    Bytes kNoPad(kGood.begin(), kGood.end() - 1);
    bool bOk = false;
    // The image decodes to the same pixels as the complete file.
    EXPECT_EQ(Decode(kScope, kNoPad, bOk), kExpected);
}

TEST(TgaDecoder, TrueColourGreyAndColourMappedImages)
{
    LoaderScope kScope;
    const int w = 5, h = 3;
    Rng kRng(21);
    Pixels kTruth;
    for (int i = 0; i < w * h; ++i)
        kTruth.push_back(kRng.Next());
    Pixels kOpaque;
    for (uint32_t c : kTruth)
        kOpaque.push_back(c | 0xFF000000u);
    Bytes kGrey;
    Pixels kGreyExpected;
    for (int i = 0; i < w * h; ++i)
    {
        kGrey.push_back(kRng.Byte());
        // Each grey byte is copied into all three colour channels.
        kGreyExpected.push_back(0xFF000000u | kGrey.back() * 0x010101u);
    }
    // A map of 6 entries starting at index 3; indices outside it read opaque black.
    Pixels kMap;
    for (int i = 0; i < 6; ++i)
        kMap.push_back(kRng.Next());
    Bytes kIndices;
    Pixels kMapped24, kMapped16;
    for (int i = 0; i < w * h; ++i)
    {
        // Pixel 0 uses index 1, below the map start of 3, and pixel 1 uses 9, one past the last
        // entry 8. The rest fall inside the map.
        const uint8_t ub = static_cast<uint8_t>(i == 0 ? 1 : (i == 1 ? 9 : 3 + kRng.Next() % 6));
        kIndices.push_back(ub);
        const bool bIn = ub >= 3 && ub < 9;
        const uint32_t c = bIn ? kMap[ub - 3u] : 0;
        kMapped24.push_back(bIn ? (c | 0xFF000000u) : 0xFF000000u);
        // With 16-bit map entries only the top five bits of each channel survive, then they are
        // widened back.
        kMapped16.push_back(bIn ? 0xFF000000u | (Widen5((c >> 19) & 31) << 16) | (Widen5((c >> 11) & 31) << 8) |
                                      Widen5((c >> 3) & 31)
                                : 0xFF000000u);
    }
    struct Case
    {
        const char* acName;
        // iEntry is the map entry size in bits, used only by colour-mapped cases.
        int iType, iDepth, iIdLength, iEntry;
        uint8_t ubDescriptor;
        Pixels kExpected;
    } akCases[] = {
        {"24 bottom-up", 2, 24, 0, 0, 0x00, kOpaque},
        {"24 top-down", 2, 24, 0, 0, 0x20, kOpaque},
        {"32 with alpha bytes, still opaque", 2, 32, 0, 0, 0x08, kOpaque},
        {"24 right to left", 2, 24, 0, 0, 0x10, kOpaque},
        {"24 after a 5-byte ID", 2, 24, 5, 0, 0x20, kOpaque},
        {"grey", 3, 8, 0, 0, 0x00, kGreyExpected},
        {"mapped 24-bit entries", 1, 8, 2, 24, 0x20, kMapped24},
        {"mapped 32-bit entries", 1, 8, 0, 32, 0x00, kMapped24},
        {"mapped 16-bit entries", 1, 8, 0, 16, 0x30, kMapped16},
    };
    for (Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.acName);
        TgaSpec s;
        s.iWidth = w;
        s.iHeight = h;
        s.iType = rkCase.iType;
        s.iDepth = rkCase.iDepth;
        s.iIdLength = rkCase.iIdLength;
        s.ubDescriptor = rkCase.ubDescriptor;
        if (rkCase.iType == 1)
        {
            s.iCmapIndex = 3;
            s.iCmapEntrySize = rkCase.iEntry;
            s.kMap = kMap;
            // Indices are stored in the file order that the descriptor names, so every orientation
            // must give the same top-first result.
            s.kIndices = FileOrder(kIndices, w, h, s.ubDescriptor);
        }
        else if (rkCase.iType == 3)
            s.kIndices = FileOrder(kGrey, w, h, s.ubDescriptor);
        else
            s.kColors = FileOrder(kTruth, w, h, s.ubDescriptor);
        Bytes kFile = MakeTga(s);
        bool bOk = false;
        EXPECT_EQ(Decode(kScope, kFile, bOk), rkCase.kExpected);
        EXPECT_TRUE(bOk);
        auto pkFile = OpenMem(kFile);
        uB_UInt uiW = 0, uiH = 0, uiBits = 0;
        uB_Bool bAlpha = true;
        ASSERT_TRUE(uPic::GetImageInfo(pkFile.get(), uiW, uiH, uiBits, bAlpha));
        // The reported depth is the pixel depth, 8 for mapped and grey images, not the map entry
        // size.
        EXPECT_EQ(uiBits, static_cast<uB_UInt>(rkCase.iDepth));
        EXPECT_FALSE(bAlpha);
    }
}

TEST(TgaDecoder, RefusedVariantsAndShortFiles)
{
    LoaderScope kScope;
    TgaSpec s;
    s.iWidth = 4;
    s.iHeight = 2;
    // Eight pixels of one colour in the default TgaSpec layout.
    s.kColors.assign(8, 0x123456);
    const Bytes kGood = MakeTga(s);
    struct Case
    {
        const char* acName;
        size_t tAt;
        uint32_t v;
        int iBytes;
    } akCases[] = {
        {"run-length true colour", 2, 10, 1},
        {"run-length colour-mapped", 2, 9, 1},
        {"run-length grey", 2, 11, 1},
        {"type 0", 2, 0, 1},
        {"type 32", 2, 32, 1},
        {"16 bits", 16, 16, 1},
        {"8-bit true colour", 16, 8, 1},
        {"width 0", 12, 0, 2},
        {"height 0", 14, 0, 2},
        {"width 40000", 12, 40000, 2},
        {"257 map entries", 5, 257, 2},
        {"ID past the end", 0, 200, 1},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.acName);
        Bytes kFile = kGood;
        // One-byte cases overwrite a single header byte, and two-byte cases a little-endian word.
        if (rkCase.iBytes == 1)
            kFile[rkCase.tAt] = static_cast<uint8_t>(rkCase.v);
        else
            Poke16(kFile, rkCase.tAt, rkCase.v);
        auto pkFile = OpenMem(kFile);
        EXPECT_EQ(uPic::CheckDecoder(pkFile.get(), uPic::DECODERTYPE_TGA), nullptr);
    }
    // One byte short of the pixel data must already be refused.
    Bytes kShort(kGood.begin(), kGood.end() - 1);
    auto pkShort = OpenMem(kShort);
    EXPECT_EQ(uPic::CheckDecoder(pkShort.get(), uPic::DECODERTYPE_TGA), nullptr);
    // Colour-mapped files need a map and a map entry size that is read.
    TgaSpec kMapped;
    kMapped.iWidth = 2;
    kMapped.iHeight = 1;
    kMapped.iType = 1;
    kMapped.iDepth = 8;
    // An 8-bit map entry size is not one the decoder reads.
    kMapped.iCmapEntrySize = 8;
    kMapped.kMap = {1, 2};
    kMapped.kIndices = {0, 1};
    Bytes kBadEntry = MakeTga(kMapped);
    auto pkBadEntry = OpenMem(kBadEntry);
    EXPECT_EQ(uPic::CheckDecoder(pkBadEntry.get(), uPic::DECODERTYPE_TGA), nullptr);
    kMapped.iCmapEntrySize = 24;
    // With no entries the indices have no map to point into.
    kMapped.kMap.clear();
    Bytes kNoMap = MakeTga(kMapped);
    auto pkNoMap = OpenMem(kNoMap);
    EXPECT_EQ(uPic::CheckDecoder(pkNoMap.get(), uPic::DECODERTYPE_TGA), nullptr);
}
