// Tests of run-length images: the well-formedness check, and magnified (stretched) blits of RLE8 and RLE16 sources against a plain reference.
#include "ScaledBlitTestSupport.h"

#include "uDrw_PrecompiledImageInfo.h"
#include "uDrw_RLECompressedBlits.h"

#include <gtest/gtest.h>

using namespace scaledblit;

namespace
{
// A precompiled image built in memory: header, palette, then the run stream. Runs of three or
// more equal indices become repeat runs, the rest literal runs; runs cross row ends.
std::vector<uB_UByte> MakeImage(int iBits, int W, int H, const std::vector<uB_UInt>& kPalette,
                                const std::vector<int>& kIndices, bool bEndToken = true, size_t tMaxRun = 255)
{
    std::vector<uB_UInt> kUnits;
    size_t i = 0;
    while (i < kIndices.size())
    {
        size_t n = 1;
        while (i + n < kIndices.size() && kIndices[i + n] == kIndices[i] && n < tMaxRun)
            ++n;
        if (n >= 3)
        {
            kUnits.push_back(static_cast<uB_UInt>(n));
            kUnits.push_back(static_cast<uB_UInt>(kIndices[i]));
            i += n;
            continue;
        }
        size_t m = 0;
        while (i + m < kIndices.size() && m < tMaxRun &&
               !(i + m + 2 < kIndices.size() && kIndices[i + m] == kIndices[i + m + 1] &&
                 kIndices[i + m] == kIndices[i + m + 2]))
            ++m;
        if (m == 0)
            m = 1;
        kUnits.push_back(0);
        kUnits.push_back(static_cast<uB_UInt>(m));
        for (size_t k = 0; k < m; ++k)
            kUnits.push_back(static_cast<uB_UInt>(kIndices[i + k]));
        i += m;
    }
    if (bEndToken)
    {
        kUnits.push_back(0);
        kUnits.push_back(0);
    }
    const size_t tUnit = iBits / 8;
    const size_t tStream = 40 + 4 * kPalette.size() + 1;  // an odd offset: 16-bit units unaligned
    std::vector<uB_UByte> kData(tStream + kUnits.size() * tUnit);
    uDrw_PrecompiledImageInfo kInfo = {};
    std::memcpy(&kInfo, "uDrw_RLE", 8);
    kInfo.ubRLEBits = static_cast<uB_UByte>(iBits);
    kInfo.uiWidth = W;
    kInfo.uiHeight = H;
    kInfo.uiPaletteColorCount = static_cast<uB_UInt>(kPalette.size());
    kInfo.uiStartIndexOfColorIndices = static_cast<uB_UInt>(tStream);
    std::memcpy(kData.data(), &kInfo, 40);
    std::memcpy(kData.data() + 40, kPalette.data(), 4 * kPalette.size());
    for (size_t u = 0; u < kUnits.size(); ++u)
    {
        const uB_UShort us = static_cast<uB_UShort>(kUnits[u]);
        std::memcpy(kData.data() + tStream + u * tUnit, &us, tUnit);  // little-endian: the low byte first
    }
    return kData;
}

// A run-length source surface over an image the test owns; counts its locks.
class RLEBitmap : public TestBitmap
{
public:
    RLEBitmap(std::vector<uB_UByte>& rkImage, uB_UInt uiType)
        : TestBitmap(reinterpret_cast<uDrw_PrecompiledImageInfo*>(rkImage.data())->uiWidth,
                     reinterpret_cast<uDrw_PrecompiledImageInfo*>(rkImage.data())->uiHeight, uiType)
    {
        m_pkData = rkImage.data();
        m_uiPitch = 4 * m_uiWidth;
    }
    void* Lock() override
    {
        ++m_iLocks;
        return m_pkData;
    }
    void Unlock(uB_UInt, uB_UInt, uB_UInt, uB_UInt) override { ++m_iUnlocks; }
    int m_iLocks = 0, m_iUnlocks = 0;
};

const std::vector<uB_UInt> kPalette = {0xFF102030u, 0x00FFFFFFu, 0x80FF0000u, 0xFF00FF00u, 0xC00000FFu, 0xFFFFFFFFu};

std::vector<int> Indices(int W, int H)
{
    std::vector<int> k(static_cast<size_t>(W) * H);
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = (i % 7 < 3) ? 3 : static_cast<int>((i * 5 + i / 3) % kPalette.size());
    return k;
}

// The reference of the magnified blit: every destination pixel of the magnified rectangle that
// lies in the clip rectangle takes the palette entry of its source pixel.
void RefMagnified(std::vector<uB_UInt>& rkDst, int iDstW, const int aiClip[4], int W, const std::vector<int>& kIdx,
                  int SW, int SH, int SX, int SY, int DX, int DY, int mx, int my, int a, bool bBlend)
{
    for (int y = DY; y < DY + my * SH; ++y)
        for (int x = DX; x < DX + mx * SW; ++x)
        {
            if (x < aiClip[0] || x > aiClip[2] || y < aiClip[1] || y > aiClip[3])
                continue;
            const uB_UInt e = kPalette[kIdx[static_cast<size_t>(SY + (y - DY) / my) * W + SX + (x - DX) / mx]];
            const uB_UInt c = e | 0xFF000000u;
            const int p = static_cast<int>(e >> 24);
            const int w = a != 255 ? Mul255(p, a) : p;
            uB_UInt& d = rkDst[static_cast<size_t>(y) * iDstW + x];
            if (w == 0)
                continue;
            if (w == 255)
                d = c;
            else if (a == 255 && !bBlend)
                d = RefMixLinearSrcAlpha(d, c, 255);
            else
                d = RefMixLinear(d, c, w);
        }
}

TEST(PrecompiledImage, WellFormedImagesAreAccepted)
{
    const int W = 9, H = 5;
    for (int iBits : {8, 16})
    {
        std::vector<uB_UByte> kImage = MakeImage(iBits, W, H, kPalette, Indices(W, H));
        EXPECT_TRUE(uDrw_PrecompiledImageInfo::IsWellFormed(kImage.data(), kImage.size())) << iBits;
        // An end token before the last pixel is allowed; the rest stays undrawn.
        std::vector<int> kShort = Indices(W, H);
        kShort.resize(10);
        kImage = MakeImage(iBits, W, H, kPalette, kShort);
        EXPECT_TRUE(uDrw_PrecompiledImageInfo::IsWellFormed(kImage.data(), kImage.size()));
        // Covering every pixel makes the end token unnecessary.
        kImage = MakeImage(iBits, W, H, kPalette, Indices(W, H), false);
        EXPECT_TRUE(uDrw_PrecompiledImageInfo::IsWellFormed(kImage.data(), kImage.size()));
    }
}

TEST(PrecompiledImage, BadImagesAreRefused)
{
    const int W = 9, H = 5;
    for (int iBits : {8, 16})
    {
        const std::vector<uB_UByte> kGood = MakeImage(iBits, W, H, kPalette, Indices(W, H));
        auto Refused = [](std::vector<uB_UByte> k) {
            return !uDrw_PrecompiledImageInfo::IsWellFormed(k.data(), k.size());
        };
        std::vector<uB_UByte> k = kGood;
        k[7] = 'X';  // the eighth byte of the magic
        EXPECT_TRUE(Refused(k));
        k = kGood;
        k[8] = 24;  // unit width
        EXPECT_TRUE(Refused(k));
        k = kGood;
        k.resize(k.size() - 3 * (iBits / 8));  // the stream cut before its last pixels
        EXPECT_TRUE(Refused(k));
        k = kGood;
        reinterpret_cast<uDrw_PrecompiledImageInfo*>(k.data())->uiPaletteColorCount = 3;  // indices beyond it
        EXPECT_TRUE(Refused(k));
        k = kGood;
        reinterpret_cast<uDrw_PrecompiledImageInfo*>(k.data())->uiPaletteColorCount = 0x40000000u;
        EXPECT_TRUE(Refused(k));
        k = kGood;
        reinterpret_cast<uDrw_PrecompiledImageInfo*>(k.data())->uiStartIndexOfColorIndices = 0xFFFFFFF0u;
        EXPECT_TRUE(Refused(k));
        k = kGood;
        reinterpret_cast<uDrw_PrecompiledImageInfo*>(k.data())->uiWidth = 40000;
        EXPECT_TRUE(Refused(k));
        k = MakeImage(iBits, W, H, kPalette, Indices(W, H), false);
        k.resize(k.size() - iBits / 8);  // no end token and one index short
        EXPECT_TRUE(Refused(k));
        EXPECT_FALSE(uDrw_PrecompiledImageInfo::IsWellFormed(kGood.data(), 43));
        EXPECT_FALSE(uDrw_PrecompiledImageInfo::IsWellFormed(nullptr, 100));
    }
}

struct MagCase
{
    int SW, SH, SX, SY, DW, DH, DX, DY;
    int aiClip[4];
};

TEST(RLEStretchBlit, MagnifiesByWholeFactorsLikeTheReference)
{
    const int W = 11, H = 7, iDstW = 48, iDstH = 40;
    const std::vector<int> kIdx = Indices(W, H);
    const MagCase akCases[] = {
        {11, 7, 0, 0, 11, 7, 2, 3, {0, 0, 47, 39}},     // 1 x 1
        {4, 3, 2, 1, 10, 7, 5, 5, {0, 0, 47, 39}},      // 2.5 x 2.33: drawn at 2 x 2
        {5, 4, 3, 2, 15, 8, -2, 6, {0, 0, 47, 39}},     // 3 x 2, two pixels left of the clip
        {6, 5, 1, 1, 18, 15, 10, 10, {12, 13, 22, 20}}, // cut blocks on every side
        {6, 5, 1, 1, 18, 15, 10, 10, {11, 11, 11, 11}}, // one pixel inside the first block
        {3, 3, 8, 4, 30, 30, -5, -7, {0, 0, 47, 39}},   // 10 x 10 from outside the top left
        {11, 7, 0, 0, 40, 20, 20, 30, {0, 0, 47, 39}},  // past the right and bottom edges
    };
    for (int iBits : {8, 16})
    {
        std::vector<uB_UByte> kImage = MakeImage(iBits, W, H, kPalette, kIdx);
        for (const MagCase& c : akCases)
            for (int a : {255, 128})
            {
                RLEBitmap kSrc(kImage, iBits == 8 ? uDrw::BM_RGB32RLE8 : uDrw::BM_RGB32RLE16);
                GuardedSurface kDst(iDstW, iDstH, 0x1234u);
                kDst.S().SetCliprect(c.aiClip[0], c.aiClip[1], c.aiClip[2], c.aiClip[3]);
                std::vector<uB_UInt> kExpected = kDst.Copy();
                RefMagnified(kExpected, iDstW, c.aiClip, W, kIdx, c.SW, c.SH, c.SX, c.SY, c.DX, c.DY, c.DW / c.SW,
                             c.DH / c.SH, a, false);
                kDst.S().StretchBlit(&kSrc, c.SW, c.SH, c.SX, c.SY, c.DW, c.DH, c.DX, c.DY,
                                     uDrw_Bitmap::BLIT_BILINEAR | uDrw_Bitmap::BLIT_COLORKEY,
                                     static_cast<uB_UByte>(a), 0x102030);
                ASSERT_EQ(kExpected, kDst.Copy()) << iBits << " " << c.DW << "x" << c.DH << " at " << c.DX << ","
                                                  << c.DY << " alpha " << a;
                ASSERT_TRUE(kDst.GuardsIntact());
                EXPECT_EQ(1, kSrc.m_iLocks);
                EXPECT_EQ(1, kSrc.m_iUnlocks);
            }
    }
}

TEST(RLEStretchBlit, ExampleValues)
{
    const std::vector<uB_UInt> kPal = {0x00123456u, 0x80FF0000u, 0xFF00FF00u};
    std::vector<uB_UByte> kImage = MakeImage(8, 3, 1, kPal, {0, 1, 2});
    RLEBitmap kSrc(kImage, uDrw::BM_RGB32RLE8);
    GuardedSurface kDst(3, 1, 1);
    kDst.Fill(0xFFFFFFFFu);
    kDst.S().StretchBlit(&kSrc, 3, 1, 0, 0, 3, 1, 0, 0, 0, 255, 0);
    EXPECT_EQ(0xFFFFFFFFu, kDst.At(0, 0));  // palette alpha 0: left as it is
    // Palette alpha 128 at full global alpha: written almost opaque (colour weight 127/128).
    EXPECT_EQ(Argb(255, 255, 255 + FloorDiv(-255 * 127, 128), 255 + FloorDiv(-255 * 127, 128)), kDst.At(1, 0));
    EXPECT_EQ(0xFF00FF00u, kDst.At(2, 0));
    // The alpha form blends by the palette alpha: about half.
    kDst.Fill(0xFFFFFFFFu);
    uDrw_RLECompressedBlits::BlitAlpha_ARGB32RLE8(&kSrc, &kDst.S(), 3, 1, 0, 0, 0, 0, 255);
    EXPECT_EQ(RefMixLinear(0xFFFFFFFFu, 0xFFFF0000u, 128), kDst.At(1, 0));
    // At global alpha 128 an opaque entry is blended with 128 (x) 255 = 128.
    kDst.Fill(0xFFFFFFFFu);
    kDst.S().StretchBlit(&kSrc, 3, 1, 0, 0, 3, 1, 0, 0, 0, 128, 0);
    EXPECT_EQ(RefMixLinear(0xFFFFFFFFu, 0xFF00FF00u, 128), kDst.At(2, 0));
}

TEST(RLEStretchBlit, DrawsNothingWhenRefused)
{
    const int W = 6, H = 4;
    std::vector<uB_UByte> kImage = MakeImage(16, W, H, kPalette, Indices(W, H));
    RLEBitmap kSrc(kImage, uDrw::BM_RGB32RLE16);
    GuardedSurface kDst(32, 32, 5);
    const std::vector<uB_UInt> kBefore = kDst.Copy();
    kDst.S().StretchBlit(&kSrc, 6, 4, 0, 0, 5, 8, 0, 0, 0, 255, 0);   // narrower: magnification 0
    kDst.S().StretchBlit(&kSrc, 0, 4, 0, 0, 12, 8, 0, 0, 0, 255, 0);  // zero source width
    kDst.S().StretchBlit(&kSrc, 6, 0, 0, 0, 12, 8, 0, 0, 0, 255, 0);  // zero source height
    kDst.S().StretchBlit(&kSrc, 6, 4, 1, 0, 12, 8, 0, 0, 0, 255, 0);  // past the image's right edge
    kDst.S().StretchBlit(&kSrc, 6, 4, 0, 0, 12, 8, 40, 0, 0, 255, 0); // right of the clip rectangle
    EXPECT_EQ(kBefore, kDst.Copy());
}

TEST(RLEStretchBlit, AnEarlyEndLeavesTheRestUndrawn)
{
    const int W = 4, H = 3;
    std::vector<int> kIdx(W * H, 3);
    kIdx.resize(6);  // the stream ends halfway through row 1
    std::vector<uB_UByte> kImage = MakeImage(8, W, H, kPalette, kIdx);
    RLEBitmap kSrc(kImage, uDrw::BM_RGB32RLE8);
    GuardedSurface kDst(8, 6, 1);
    kDst.Fill(0xFF000000u);
    kDst.S().StretchBlit(&kSrc, W, H, 0, 0, 8, 6, 0, 0, 0, 255, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const int i = (y / 2) * W + x / 2;
            EXPECT_EQ(i < 6 ? kPalette[3] : 0xFF000000u, kDst.At(x, y)) << x << "," << y;
        }
}
}  // namespace
