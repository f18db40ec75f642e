// Tests of run-length images: the well-formedness check, the RLE surfaces, and plain, alpha and magnified blits of RLE8 and RLE16 sources into every destination format against a plain reference and the expanded image.
#include "ScaledBlitTestSupport.h"

#include "BlitReference.h"

#include "uDrw_BitmapRGB32RLE16.h"
#include "uDrw_BitmapRGB32RLE8.h"
#include "uDrw_PrecompiledImageInfo.h"
#include "uDrw_RLECompressedBlits.h"
#include "RLEImageBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace scaledblit;
using rleimage::MakeImage;

namespace
{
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
    uDrw_RLECompressedBlits::BlitAlpha_ARGB32RLE8<uDrw_PixelARGB32_Access>(&kSrc, &kDst.S(), 3, 1, 0, 0, 0, 0, 255);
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

// A real RLE surface of either unit width over an image the test owns.
std::unique_ptr<uDrw_Bitmap> RLESurface(int iBits, std::vector<uB_UByte>& rkImage, uB_UByte ubBBT = uDrw::BBT_RAM)
{
    if (iBits == 8)
        return std::unique_ptr<uDrw_Bitmap>(new uDrw_BitmapRGB32RLE8(nullptr, 1, 1, ubBBT, rkImage.data()));
    return std::unique_ptr<uDrw_Bitmap>(new uDrw_BitmapRGB32RLE16(nullptr, 1, 1, ubBBT, rkImage.data()));
}

// The image as ARGB32 pixels: each index's palette entry; pixels after an early end stay 0.
std::vector<uB_UInt> Expand(const std::vector<uB_UInt>& kPal, const std::vector<int>& kIdx, int W, int H)
{
    std::vector<uB_UInt> k(static_cast<size_t>(W) * H, 0);
    for (size_t i = 0; i < kIdx.size() && i < k.size(); ++i)
        k[i] = kPal[static_cast<size_t>(kIdx[i])];
    return k;
}

TEST(RLESurface, TakesTheHeaderAndLeavesItsDataAlone)
{
    const std::vector<uB_UInt> kOpaque = {0xFF112233u, 0xFF445566u};
    for (int iBits : {8, 16})
        for (bool bTranslucent : {false, true})
        {
            std::vector<uB_UInt> kPal = kOpaque;
            if (bTranslucent)
                kPal.push_back(0x80FFFFFFu);
            std::vector<uB_UByte> kImage = MakeImage(iBits, 7, 3, kPal, std::vector<int>(21, 1));
            const std::vector<uB_UByte> kBefore = kImage;
            std::unique_ptr<uDrw_Bitmap> pkSurface = RLESurface(iBits, kImage);
            SCOPED_TRACE(std::to_string(iBits) + (bTranslucent ? " translucent" : " opaque"));
            EXPECT_EQ(iBits == 8 ? uDrw::BM_RGB32RLE8 : uDrw::BM_RGB32RLE16, pkSurface->GetType());
            EXPECT_EQ(7u, pkSurface->GetWidth());  // the header's, not the 1 x 1 passed
            EXPECT_EQ(3u, pkSurface->GetHeight());
            EXPECT_EQ(28u, pkSurface->GetPitch());
            EXPECT_EQ(static_cast<void*>(kImage.data()), pkSurface->Lock());
            pkSurface->Unlock(0, 0, 0, 0);
            EXPECT_EQ(bTranslucent, static_cast<bool>(pkSurface->HasAlpha()));
            EXPECT_EQ(0x00123456u, pkSurface->ColorFromRGB(0x12, 0x34, 0x56));
            uB_UByte r = 0, g = 0, b = 0;
            EXPECT_TRUE(pkSurface->ColorToRGB(0xFFABCDEFu, r, g, b));
            EXPECT_EQ(0xAB, r);
            EXPECT_EQ(0xCD, g);
            EXPECT_EQ(0xEF, b);
            // Drawing into it does nothing, also with a source of its own kind.
            std::vector<uB_UByte> kOther = MakeImage(iBits, 7, 3, kOpaque, std::vector<int>(21, 0));
            std::unique_ptr<uDrw_Bitmap> pkOther = RLESurface(iBits, kOther);
            pkSurface->Clear(0xFFFFFFFFu);
            pkSurface->FillRect(7, 3, 0, 0, 0xFFFFFFFFu, 0);
            pkSurface->DrawLine(uDrw_Vector2(0, 0), uDrw_Vector2(6, 2), 0xFFFFFFFFu, 0, 1, 1);
            pkSurface->Blit(pkOther.get(), 7, 3, 0, 0, 0, 0, 0, 255, 0);
            pkSurface->BlitAlpha(pkOther.get(), nullptr, 7, 3, 0, 0, 0, 0, 0, 255);
            pkSurface->StretchBlit(pkOther.get(), 7, 3, 0, 0, 7, 3, 0, 0, 0, 255, 0);
            EXPECT_EQ(kBefore, kImage);
        }
    // Without an image: no alpha to report.
    uDrw_BitmapRGB32RLE8 kEmpty(nullptr, 4, 4, uDrw::BBT_RAM, nullptr);
    EXPECT_FALSE(kEmpty.HasAlpha());
    EXPECT_EQ(nullptr, kEmpty.Lock());
}

// The stream 4, 7, 0, 2, 1, 2, 0, 0 of a 3 x 2 image, written unit by unit: rows 7, 7, 7 and 7, 1, 2.
TEST(RLEBlit, ExampleStreamGivesItsRows)
{
    for (int iBits : {8, 16})
    {
        const size_t tUnit = static_cast<size_t>(iBits / 8);
        std::vector<uB_UInt> kPal(8);
        for (size_t i = 0; i < kPal.size(); ++i)
            kPal[i] = 0xFF000000u | static_cast<uB_UInt>(0x111111u * i);
        std::vector<uB_UByte> kImage = MakeImage(iBits, 3, 2, kPal, {}, false, 255, 0);
        const uB_UInt auiUnits[] = {4, 7, 0, 2, 1, 2, 0, 0};
        for (uB_UInt u : auiUnits)
        {
            kImage.push_back(static_cast<uB_UByte>(u));
            if (tUnit == 2)
                kImage.push_back(static_cast<uB_UByte>(u >> 8));
        }
        ASSERT_TRUE(uDrw_PrecompiledImageInfo::IsWellFormed(kImage.data(), kImage.size()));
        std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(iBits, kImage);
        GuardedSurface kDst(3, 2, 9);
        kDst.S().Blit(pkSrc.get(), 3, 2, 0, 0, 0, 0, 0, 255, 0);
        const std::vector<uB_UInt> kExpected = {kPal[7], kPal[7], kPal[7], kPal[7], kPal[1], kPal[2]};
        EXPECT_EQ(kExpected, kDst.Copy()) << iBits;
        EXPECT_TRUE(kDst.GuardsIntact());
    }
}

// One pixel through the ARGB32 surface's Blit or BlitAlpha of a run-length source.
TEST(RLEBlit, WriteRules)
{
    const int iHalf = 255 + FloorDiv(-255 * 127, 128);  // d + floor((c - d) * 127 / 128), c 0, d 255
    struct Case
    {
        const char* acName;
        bool bAlphaBlit;
        uB_UByte ubGlobal;
        uB_UInt uiEntry, uiDst, uiExpected;
    } akCases[] = {
        {"plain, palette alpha 0 leaves the pixel", false, 255, 0x00123456u, 0xFF808080u, 0xFF808080u},
        {"plain, palette alpha 128 writes almost opaque", false, 255, 0x80FF0000u, 0xFFFFFFFFu,
         Argb(255, 255, iHalf, iHalf)},
        {"plain, opaque entry stored", false, 255, 0xFF00FF00u, 0x12345678u, 0xFF00FF00u},
        {"alpha, palette alpha 128 over white blends to half", true, 255, 0x80FF0000u, 0xFFFFFFFFu,
         RefMixLinear(0xFFFFFFFFu, 0xFFFF0000u, 128)},
        {"alpha, palette alpha 0 leaves the pixel", true, 255, 0x00123456u, 0xFF808080u, 0xFF808080u},
        {"plain at global 128 blends an opaque entry by 128", false, 128, 0xFF00FF00u, 0xFFFFFFFFu,
         RefMixLinear(0xFFFFFFFFu, 0xFF00FF00u, 128)},
        {"alpha at global 128 blends an opaque entry by 128", true, 128, 0xFF00FF00u, 0xFFFFFFFFu,
         RefMixLinear(0xFFFFFFFFu, 0xFF00FF00u, 128)},
        {"plain at global 128, palette alpha 128: weight 64", false, 128, 0x80FF0000u, 0xFF0000FFu,
         RefMixLinear(0xFF0000FFu, 0xFFFF0000u, Mul255(128, 128))},
        {"global alpha 0 draws nothing", false, 0, 0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu},
    };
    for (const Case& c : akCases)
        for (int iBits : {8, 16})
        {
            SCOPED_TRACE(std::string(c.acName) + ", RLE" + std::to_string(iBits));
            std::vector<uB_UByte> kImage = MakeImage(iBits, 1, 1, {c.uiEntry}, {0});
            std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(iBits, kImage);
            GuardedSurface kDst(1, 1, 3);
            kDst.Fill(c.uiDst);
            if (c.bAlphaBlit)
                kDst.S().BlitAlpha(pkSrc.get(), nullptr, 1, 1, 0, 0, 0, 0, 0, c.ubGlobal);
            else
                kDst.S().Blit(pkSrc.get(), 1, 1, 0, 0, 0, 0, 0, c.ubGlobal, 0);
            EXPECT_EQ(c.uiExpected, kDst.At(0, 0));
            EXPECT_TRUE(kDst.GuardsIntact());
        }
}

// Rectangles against the reference of RefMagnified at 1 x 1: a rectangle ending inside a repeat
// run continues from there on the next row; the end token leaves the rest undrawn; the colour
// key and a mask change nothing, nor does BLIT_NOCLIP where the clip rectangle is the whole
// destination: a rectangle past the image is cut to it all the same.
TEST(RLEBlit, RectanglesFollowTheStream)
{
    const int W = 7, H = 4, iDstW = 12, iDstH = 9;
    // Row 0 ends in a repeat run of index 3 that covers columns 4..6 and row 1's 0..2.
    std::vector<int> kIdx = {0, 1, 2, 5, 3, 3, 3, 3, 3, 3, 4, 0, 1, 2, 5, 5, 5, 5, 5, 5, 5, 1, 2, 4, 0, 1, 2, 3};
    struct Rect
    {
        const char* acName;
        int SX, SY, SW, SH, DX, DY;
        int aiClip[4];
        size_t tStreamEnd;  // pixels before the end token
    } akRects[] = {
        {"whole image", 0, 0, W, H, 1, 2, {0, 0, 11, 8}, 28},
        {"rectangle ending inside the repeat run", 1, 0, 5, 3, 0, 0, {0, 0, 11, 8}, 28},
        {"starting inside it", 5, 0, 2, 2, 3, 3, {0, 0, 11, 8}, 28},
        {"clipped on all sides", 0, 0, W, H, -2, -1, {1, 1, 3, 1}, 28},
        {"past the image: clipped to it", 4, 2, 9, 9, 8, 6, {0, 0, 11, 8}, 28},
        {"the stream ends in row 1", 0, 0, W, H, 2, 2, {0, 0, 11, 8}, 10},
        {"the stream ends before the rectangle", 2, 2, 3, 2, 0, 0, {0, 0, 11, 8}, 12},
    };
    for (const Rect& r : akRects)
        for (int iBits : {8, 16})
            for (bool bAlphaBlit : {false, true})
                for (int a : {255, 77})
                    for (uB_Flag ulFlags : {uB_Flag(uDrw_Bitmap::BLIT_COLORKEY),
                                            uB_Flag(uDrw_Bitmap::BLIT_COLORKEY | uDrw_Bitmap::BLIT_NOCLIP)})
                    {
                        const bool bWholeClip =
                            r.aiClip[0] == 0 && r.aiClip[1] == 0 && r.aiClip[2] == iDstW - 1 && r.aiClip[3] == iDstH - 1;
                        if ((ulFlags & uDrw_Bitmap::BLIT_NOCLIP) != 0 && !bWholeClip)
                            continue;
                        SCOPED_TRACE(std::string(r.acName) + ", RLE" + std::to_string(iBits) +
                                     (bAlphaBlit ? " alpha blit" : " blit") + " at " + std::to_string(a) + ", flags " +
                                     std::to_string(ulFlags));
                        std::vector<int> kStream(kIdx.begin(), kIdx.begin() + static_cast<long>(r.tStreamEnd));
                        std::vector<uB_UByte> kImage = MakeImage(iBits, W, H, kPalette, kStream);
                        std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(iBits, kImage);
                        uDrw_BitmapRGB32RLE8 kMask(nullptr, 1, 1, uDrw::BBT_RAM, kImage.data());  // ignored
                        GuardedSurface kDst(iDstW, iDstH, 0x77u);
                        kDst.S().SetCliprect(r.aiClip[0], r.aiClip[1], r.aiClip[2], r.aiClip[3]);
                        // The reference draws only what the stream holds: the other pixels reach
                        // past its index list as index -1, which it skips.
                        std::vector<uB_UInt> kExpected = kDst.Copy();
                        const int SW = std::min(r.SW, W - r.SX), SH = std::min(r.SH, H - r.SY);
                        for (int y = 0; y < SH; ++y)
                            for (int x = 0; x < SW; ++x)
                            {
                                const int dx = r.DX + x, dy = r.DY + y;
                                const size_t i = static_cast<size_t>(r.SY + y) * W + r.SX + x;
                                if (dx < r.aiClip[0] || dx > r.aiClip[2] || dy < r.aiClip[1] || dy > r.aiClip[3] ||
                                    i >= r.tStreamEnd)
                                    continue;
                                std::vector<uB_UInt> kOne = {kExpected[static_cast<size_t>(dy) * iDstW + dx]};
                                const int aiAll[4] = {0, 0, 0, 0};
                                RefMagnified(kOne, 1, aiAll, 1, {kIdx[i]}, 1, 1, 0, 0, 0, 0, 1, 1, a, bAlphaBlit);
                                kExpected[static_cast<size_t>(dy) * iDstW + dx] = kOne[0];
                            }
                        if (bAlphaBlit)
                            kDst.S().BlitAlpha(pkSrc.get(), &kMask, r.SW, r.SH, r.SX, r.SY, r.DX, r.DY, ulFlags,
                                               static_cast<uB_UByte>(a));
                        else
                            kDst.S().Blit(pkSrc.get(), r.SW, r.SH, r.SX, r.SY, r.DX, r.DY, ulFlags,
                                          static_cast<uB_UByte>(a), kPalette[3]);
                        ASSERT_EQ(kExpected, kDst.Copy());
                        ASSERT_TRUE(kDst.GuardsIntact());
                    }
}

// The run-length blits against the ARGB32 surface's own blits of the expanded image, over a sweep
// of rectangles, clip rectangles and global alphas: an opaque palette's Blit equals Blit, and the
// alpha blit equals BlitAlpha with the image as its own mask over an opaque destination.
TEST(RLEBlit, MatchesTheExpandedImage)
{
    const int W = 23, H = 11, iDstW = 40, iDstH = 24;
    const std::vector<uB_UInt> kOpaque = {0xFF102030u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    // The mask blit blends at every weight, also 0 and 255, where the run-length one skips or
    // stores: the two agree for weights strictly between, which these alphas keep at every
    // global alpha of the sweep.
    const std::vector<uB_UInt> kTranslucent = {0xC0102030u, 0x30FFFFFFu, 0x80FF0000u, 0xFE0000FFu, 0x4C80C0E0u};
    struct Sweep
    {
        int SX, SY, SW, SH, DX, DY;
    };
    std::vector<Sweep> kRects;
    for (int sx : {0, 1, 9})
        for (int sy : {0, 4})
            for (int sw : {1, 5, 23})
                for (int dx : {-3, 0, 17, 33})
                    kRects.push_back({sx, sy, sw, 4 + sx % 3, dx, dx / 2 + 3});
    const int aaiClips[][4] = {{0, 0, iDstW - 1, iDstH - 1}, {2, 3, 20, 15}, {18, 0, 18, 23}};
    for (bool bAlphaBlit : {false, true})
    {
        const std::vector<uB_UInt>& kPal = bAlphaBlit ? kTranslucent : kOpaque;
        std::vector<int> kIdx(static_cast<size_t>(W) * H);
        for (size_t i = 0; i < kIdx.size(); ++i)
            kIdx[i] = (i % 11 < 5) ? static_cast<int>(i / 11 % kPal.size())
                                   : static_cast<int>((i * 7 + i / 5) % kPal.size());
        std::vector<uB_UInt> kPixels = Expand(kPal, kIdx, W, H);
        uDrw_BitmapARGB32 kExpanded(nullptr, W, H, uDrw::BBT_RAM, kPixels.data());
        for (int iBits : {8, 16})
        {
            std::vector<uB_UByte> kImage = MakeImage(iBits, W, H, kPal, kIdx);
            std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(iBits, kImage);
            for (const Sweep& r : kRects)
                for (const int* piClip : aaiClips)
                    for (int a : bAlphaBlit ? std::vector<int>{255, 254, 128} : std::vector<int>{255, 254, 128, 1})
                    {
                        GuardedSurface kRLE(iDstW, iDstH, 0x99u), kRef(iDstW, iDstH, 0x99u);
                        if (bAlphaBlit)
                        {
                            for (size_t i = 0; i < static_cast<size_t>(iDstW) * iDstH; ++i)
                                kRLE.Pixels()[i] = kRef.Pixels()[i] = kRLE.Pixels()[i] | 0xFF000000u;
                        }
                        for (GuardedSurface* pk : {&kRLE, &kRef})
                            pk->S().SetCliprect(piClip[0], piClip[1], piClip[2], piClip[3]);
                        if (bAlphaBlit)
                        {
                            kRLE.S().BlitAlpha(pkSrc.get(), nullptr, r.SW, r.SH, r.SX, r.SY, r.DX, r.DY, 0,
                                               static_cast<uB_UByte>(a));
                            kRef.S().BlitAlpha(&kExpanded, nullptr, r.SW, r.SH, r.SX, r.SY, r.DX, r.DY, 0,
                                               static_cast<uB_UByte>(a));
                        }
                        else
                        {
                            kRLE.S().Blit(pkSrc.get(), r.SW, r.SH, r.SX, r.SY, r.DX, r.DY, 0,
                                          static_cast<uB_UByte>(a), 0);
                            kRef.S().Blit(&kExpanded, r.SW, r.SH, r.SX, r.SY, r.DX, r.DY, 0,
                                          static_cast<uB_UByte>(a), 0);
                        }
                        ASSERT_EQ(kRef.Copy(), kRLE.Copy())
                            << (bAlphaBlit ? "alpha blit" : "blit") << " RLE" << iBits << " rect " << r.SX << ","
                            << r.SY << " " << r.SW << "x" << r.SH << " at " << r.DX << "," << r.DY << " clip "
                            << piClip[0] << "," << piClip[1] << "-" << piClip[2] << "," << piClip[3] << " alpha "
                            << a;
                        ASSERT_TRUE(kRLE.GuardsIntact());
                    }
        }
    }
}

// A scaled alpha blit of a run-length source blends by its palette alpha like the magnified
// reference; a mask of any kind is ignored.
TEST(RLEStretchBlit, AlphaFormBlendsByThePalette)
{
    const int W = 11, H = 7, iDstW = 48, iDstH = 40;
    const std::vector<int> kIdx = Indices(W, H);
    const MagCase akCases[] = {
        {11, 7, 0, 0, 22, 14, 2, 3, {0, 0, 47, 39}},
        {5, 4, 3, 2, 15, 8, -2, 6, {0, 0, 47, 39}},
        {6, 5, 1, 1, 18, 15, 10, 10, {12, 13, 22, 20}},
    };
    for (int iBits : {8, 16})
    {
        std::vector<uB_UByte> kImage = MakeImage(iBits, W, H, kPalette, kIdx);
        std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(iBits, kImage);
        SourceSurface kA8(W, H, uDrw::BM_ALPHA8, 1);
        for (const MagCase& c : akCases)
            for (int a : {255, 128})
                for (uDrw_Bitmap* pkMask : {static_cast<uDrw_Bitmap*>(nullptr), static_cast<uDrw_Bitmap*>(&kA8)})
                {
                    GuardedSurface kDst(iDstW, iDstH, 0x4321u);
                    kDst.S().SetCliprect(c.aiClip[0], c.aiClip[1], c.aiClip[2], c.aiClip[3]);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    RefMagnified(kExpected, iDstW, c.aiClip, W, kIdx, c.SW, c.SH, c.SX, c.SY, c.DX, c.DY, c.DW / c.SW,
                                 c.DH / c.SH, a, true);
                    kDst.S().StretchBlitAlpha(pkSrc.get(), pkMask, c.SW, c.SH, c.SX, c.SY, c.DW, c.DH, c.DX, c.DY, 0,
                                              static_cast<uB_UByte>(a));
                    ASSERT_EQ(kExpected, kDst.Copy()) << iBits << " " << c.DW << "x" << c.DH << " alpha " << a
                                                      << (pkMask != nullptr ? " with a mask" : "");
                    ASSERT_TRUE(kDst.GuardsIntact());
                }
    }
}
}  // namespace

namespace
{
// The rule of one palette entry over the pixel d of the RGB565 or RGB32 destination: its weight
// p, or p (x) g below full global alpha; 0 skips, 255 stores PixelFromRGB of the entry, any other
// weight mixes by the format's MixLinear (the plain blit at full global alpha by 255 itself).
uB_UInt RefRLEPixel(uB_UInt uiDst, uB_UInt d, uB_UInt e, int g, bool bAlphaBlit)
{
    const int p = static_cast<int>(e >> 24);
    const int a = g != 255 ? Mul255(p, g) : p;
    const uB_UInt c = BlitRef::DstFromRGB(uiDst, BlitRef::Ch(e, 16), BlitRef::Ch(e, 8), BlitRef::Ch(e, 0));
    if (a == 0)
        return d;
    if (a == 255)
        return c;
    return BlitRef::DstMix(uiDst, d, c, g == 255 && !bAlphaBlit ? 255 : a);
}
}  // namespace

// Blit and BlitAlpha of run-length sources into RGB565 and RGB32 over rectangles, clip
// rectangles, global alphas and a stream that ends in row 2, against the per-pixel rule; RGB555
// draws nothing from them.
TEST(RLEBlit, IntoTheRGBFormats)
{
    const int W = 9, H = 5, iDstW = 16, iDstH = 9;
    const std::vector<uB_UInt> kPal = {0xFF123456u, 0x00FFFFFFu, 0x80FF0000u, 0x01FFFFFFu, 0xFE20E040u, 0x02C0C0C0u};
    std::vector<int> kIdx(static_cast<size_t>(W) * H);
    for (size_t i = 0; i < kIdx.size(); ++i)
        kIdx[i] = (i % 7 < 3) ? 4 : static_cast<int>((i * 5 + i / 4) % kPal.size());
    struct Rect
    {
        int SX, SY, SW, SH, DX, DY;
        int aiClip[4];
        size_t tStreamEnd;  // pixels before the end token
    } akRects[] = {
        {0, 0, W, H, 2, 1, {0, 0, 15, 8}, kIdx.size()},
        {3, 1, 5, 3, -2, 4, {1, 2, 12, 8}, kIdx.size()},
        {0, 0, W, H, 4, 3, {0, 0, 15, 8}, 2 * W + 4},  // the end token in row 2
    };
    for (uB_UInt uiDst : {uDrw::BM_RGB565, uDrw::BM_RGB32, uDrw::BM_RGB555})
        for (int iBits : {8, 16})
            for (const Rect& r : akRects)
            {
                std::vector<int> kStream(kIdx.begin(), kIdx.begin() + static_cast<long>(r.tStreamEnd));
                std::vector<uB_UByte> kImage = MakeImage(iBits, W, H, kPal, kStream);
                std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(iBits, kImage);
                for (bool bAlphaBlit : {false, true})
                    for (int g : {255, 200, 128, 1, 0})
                    {
                        SCOPED_TRACE("destination " + std::to_string(uiDst) + ", RLE" + std::to_string(iBits) +
                                     (bAlphaBlit ? " alpha blit" : " blit") + " at " + std::to_string(g));
                        BlitRef::GuardedSurface kDst(uiDst, iDstW, iDstH);
                        BlitRef::Rng kRng(static_cast<uint32_t>(g * 7 + iBits + uiDst));
                        for (int y = 0; y < iDstH; ++y)
                            for (int x = 0; x < iDstW; ++x)
                                kDst.Set(x, y, kRng.Next());
                        kDst.S().SetCliprect(r.aiClip[0], r.aiClip[1], r.aiClip[2], r.aiClip[3]);
                        std::vector<uint32_t> kExpected = kDst.Pixels();
                        for (int y = 0; y < r.SH && uiDst != uDrw::BM_RGB555; ++y)
                            for (int x = 0; x < r.SW; ++x)
                            {
                                const int dx = r.DX + x, dy = r.DY + y;
                                const size_t i = static_cast<size_t>(r.SY + y) * W + r.SX + x;
                                if (dx < r.aiClip[0] || dx > r.aiClip[2] || dy < r.aiClip[1] || dy > r.aiClip[3] ||
                                    i >= r.tStreamEnd)
                                    continue;
                                uint32_t& d = kExpected[static_cast<size_t>(dy) * iDstW + dx];
                                d = RefRLEPixel(uiDst, d, kPal[static_cast<size_t>(kIdx[i])], g, bAlphaBlit);
                            }
                        if (bAlphaBlit)
                            kDst.S().BlitAlpha(pkSrc.get(), nullptr, r.SW, r.SH, r.SX, r.SY, r.DX, r.DY, 0,
                                               static_cast<uB_UByte>(g));
                        else
                            kDst.S().Blit(pkSrc.get(), r.SW, r.SH, r.SX, r.SY, r.DX, r.DY, uDrw_Bitmap::BLIT_COLORKEY,
                                          static_cast<uB_UByte>(g), kPal[0]);
                        ASSERT_EQ(kExpected, kDst.Pixels());
                        ASSERT_TRUE(kDst.GuardsIntact());
                    }
            }
}

// The rules' values, a column per format: RGB565, RGB32.
TEST(RLEBlit, RGBFormatExamples)
{
    struct Case
    {
        const char* acName;
        bool bAlphaBlit;
        uB_UByte ubGlobal;
        uB_UInt uiEntry;
        uB_UInt auiWant[2];
    } akCases[] = {
        {"opaque 0x123456", false, 255, 0xFF123456u, {0x11AAu, 0x00123456u}},
        {"alpha 128 by Blit: exact on RGB565, 127/128 on RGB32", false, 255, 0x80FF0000u, {0xF800u, 0x00FD0000u}},
        {"alpha 128 by BlitAlpha: weight 128", true, 255, 0x80FF0000u, {0x7800u, 0x007F0000u}},
        {"alpha 0 is never written", true, 200, 0x00FFFFFFu, {0x0000u, 0xFF000000u}},
        {"alpha 1 at global 128 writes nothing", false, 128, 0x01FFFFFFu, {0x0000u, 0xFF000000u}},
        {"opaque at global 254 mixes, top byte 0", false, 254, 0xFFFFFFFFu, {0xFFFFu, 0x00FDFDFDu}},
    };
    const uB_UInt auiDst[2] = {uDrw::BM_RGB565, uDrw::BM_RGB32};
    for (const Case& c : akCases)
        for (int f = 0; f < 2; ++f)
            for (int iBits : {8, 16})
            {
                std::vector<uB_UByte> kImage = MakeImage(iBits, 1, 1, {c.uiEntry}, {0});
                std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(iBits, kImage);
                BlitRef::GuardedSurface kDst(auiDst[f], 1, 1);
                kDst.Set(0, 0, auiDst[f] == uDrw::BM_RGB32 ? 0xFF000000u : 0u);
                if (c.bAlphaBlit)
                    kDst.S().BlitAlpha(pkSrc.get(), nullptr, 1, 1, 0, 0, 0, 0, 0, c.ubGlobal);
                else
                    kDst.S().Blit(pkSrc.get(), 1, 1, 0, 0, 0, 0, 0, c.ubGlobal, 0);
                EXPECT_EQ(c.auiWant[f], kDst.Get(0, 0)) << c.acName << " on " << auiDst[f] << ", RLE" << iBits;
            }
}

// The magnified entry over the RGB565 access: a 4 x 3 image at 3 x 2 placed at (10, 20) covers
// x 10 to 21 and y 20 to 25; with the clip from x 11 its first block is 2 wide.
TEST(RLEBlit, MagnifiedIntoRGB565)
{
    std::vector<int> kIdx(12);
    for (size_t i = 0; i < kIdx.size(); ++i)
        kIdx[i] = static_cast<int>(i % 3);
    const std::vector<uB_UInt> kPal = {0xFFF80000u, 0xFF00FC00u, 0xFF0000F8u};
    const uB_UInt auiPixel[3] = {0xF800u, 0x07E0u, 0x001Fu};
    for (int iClipX : {0, 11})
    {
        std::vector<uB_UByte> kImage = MakeImage(8, 4, 3, kPal, kIdx);
        std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(8, kImage);
        BlitRef::GuardedSurface kDst(uDrw::BM_RGB565, 24, 28);
        kDst.S().Clear(0);
        kDst.S().SetCliprect(static_cast<uB_UInt>(iClipX), 0, 23, 27);
        uDrw_RLECompressedBlits::BlitMag_ARGB32RLE8<uDrw_PixelRGB565_Access>(pkSrc.get(), &kDst.S(), 4, 3, 0, 0, 10, 20,
                                                                             255, 3, 2);
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 24; ++x)
            {
                const bool bIn = x >= std::max(10, iClipX) && x <= 21 && y >= 20 && y <= 25;
                const uB_UInt uiWant = bIn ? auiPixel[kIdx[static_cast<size_t>((y - 20) / 2 * 4 + (x - 10) / 3)]] : 0u;
                ASSERT_EQ(uiWant, kDst.Get(x, y)) << "clip from " << iClipX << " at " << x << "," << y;
            }
        EXPECT_TRUE(kDst.GuardsIntact());
    }
}

// Run-length images stretched into RGB565 and RGB32 (plain and masked: the mask is ignored) are
// magnified by whole factors only: the destination size rounded down to a multiple of the source
// size, nothing for a factor of 0 or a source size of 0.
TEST(RLEStretchBlit, WholeFactorsIntoTheRGBFormats)
{
    const int W = 100, H = 50;
    const std::vector<int> kIdx(static_cast<size_t>(W) * H, 0);
    struct Case
    {
        int SW, SH, DW, DH, iWantW, iWantH;
    } akCases[] = {
        {10, 1, 25, 1, 20, 1},        // 2.5: 20 columns, the last 5 left
        {10, 1, 9, 1, 0, 0},          // factor 0
        {100, 50, 250, 75, 200, 50},  // 2 x 1
        {10, 10, 25, 31, 20, 30},     // 2 x 3
        {0, 10, 25, 31, 0, 0},        // no source width
        {10, 0, 25, 31, 0, 0},        // no source height
    };
    for (uB_UInt uiDst : {uDrw::BM_RGB565, uDrw::BM_RGB32})
        for (int iBits : {8, 16})
        {
            std::vector<uB_UByte> kImage = MakeImage(iBits, W, H, {0xFF123456u}, kIdx);
            std::unique_ptr<uDrw_Bitmap> pkSrc = RLESurface(iBits, kImage);
            const uB_UInt uiDrawn = BlitRef::DstFromRGB(uiDst, 0x12, 0x34, 0x56);
            for (const Case& c : akCases)
                for (bool bMasked : {false, true})
                {
                    BlitRef::GuardedSurface kDst(uiDst, 260, 80);
                    kDst.S().Clear(0);
                    if (bMasked)
                        kDst.S().StretchBlitAlpha(pkSrc.get(), pkSrc.get(), c.SW, c.SH, 0, 0, c.DW, c.DH, 0, 0,
                                                  uDrw_Bitmap::BLIT_BILINEAR, 255);
                    else
                        kDst.S().StretchBlit(pkSrc.get(), c.SW, c.SH, 0, 0, c.DW, c.DH, 0, 0,
                                             uDrw_Bitmap::BLIT_BILINEAR, 255, 0);
                    for (int y = 0; y < 80; ++y)
                        for (int x = 0; x < 260; ++x)
                            ASSERT_EQ(x < c.iWantW && y < c.iWantH ? uiDrawn : 0u, kDst.Get(x, y))
                                << c.SW << "x" << c.SH << " -> " << c.DW << "x" << c.DH << " RLE" << iBits
                                << (bMasked ? " masked" : "") << " on " << uiDst << " at " << x << "," << y;
                    ASSERT_TRUE(kDst.GuardsIntact());
                }
        }
}
