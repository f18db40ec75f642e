// Tests of the 1-bit surface: bit addressing and the byte-wise span and row writers against bit-by-bit references, buffer and colours, fills, the blits of every source and mask type, and self-overlapping copies.
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA1.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_DebugFont.h"
#include "uDrw_Screen.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Short name for the 1-bit pixel access functions (GetOffset, AddOffset, IncX, IncY, PutPixel,
// PutSpan, CopyRow) that the first three tests call directly, without going through a surface's
// blits.
typedef uDrw_PixelA1_Access A1;
// Flag for the colour-keyed blits below; the key is passed as the last Blit argument, and the
// cases show which source pixels it skips.
const uB_Flag KEY = uDrw_Bitmap::BLIT_COLORKEY;

// A 1-bit surface over a caller's buffer with guard bytes on both sides.
class BitSurface
{
public:
    // The buffer holds ciGuard guard bytes at each end around (uiW + 7) / 8 bytes per row; a width
    // of 9 takes 2 bytes per row. Every byte first gets ubFill, so the padding bits past the width
    // hold it too. The bitmap is built over the byte after the leading guard.
    BitSurface(uB_UInt uiW, uB_UInt uiH, uB_UByte ubFill = 0, uDrw_Screen* pkScreen = nullptr)
        : m_aub(ciGuard * 2 + ((uiW + 7) / 8) * uiH, ubFill),
          m_kBmp(pkScreen, uiW, uiH, uDrw::BBT_RAM, m_aub.data() + ciGuard)
    {
        // Overwrites the first and last ciGuard bytes with 0xA5 after the fill, so GuardsKept can
        // detect any write that runs past the pixel rows in either direction.
        for (int i = 0; i < ciGuard; ++i)
            m_aub[i] = m_aub[m_aub.size() - 1 - i] = 0xA5;
    }
    uDrw_BitmapA1& Bmp() { return m_kBmp; }
    // Pixels run from the top bit down: x = 0 is 0x80 of byte 0, and x = 9 is byte 1 shifted right
    // by 6.
    int Bit(int x, int y) const { return (Row(y)[x >> 3] >> (7 - (x & 7))) & 1; }
    void SetBit(int x, int y, int v)
    {
        uB_UByte& b = Row(y)[x >> 3];
        // Sets or clears only the bit under the mask 0x80 >> (x & 7) and leaves the other seven
        // pixels of the byte as they were.
        b = static_cast<uB_UByte>(v ? (b | (0x80 >> (x & 7))) : (b & ~(0x80 >> (x & 7))));
    }
    // True only while all ciGuard bytes at both ends still hold 0xA5.
    bool GuardsKept() const
    {
        for (int i = 0; i < ciGuard; ++i)
            if (m_aub[i] != 0xA5 || m_aub[m_aub.size() - 1 - i] != 0xA5)
                return false;
        return true;
    }
    // Every pixel inside the width, row after row, as 0 or 1.
    std::vector<int> Bits() const
    {
        // Padding bits past m_uiWidth are left out, so tests that compare Bits() do not depend on
        // how a writer treats the unused end of a row.
        std::vector<int> a;
        for (uB_UInt y = 0; y < m_kBmp.m_uiHeight; ++y)
            for (uB_UInt x = 0; x < m_kBmp.m_uiWidth; ++x)
                a.push_back(Bit(static_cast<int>(x), static_cast<int>(y)));
        return a;
    }
    // The whole vector, guards included, so the first pixel byte is at index ciGuard (8).
    std::vector<uB_UByte>& Bytes() { return m_aub; }

private:
    static const int ciGuard = 8;
    // Steps by the bitmap's pitch, which the layout test expects to be (w + 7) / 8 bytes, the same
    // row size the constructor allocates. The const_cast lets the const Bit and the writing SetBit
    // share this address calculation.
    uB_UByte* Row(int y) const
    {
        return const_cast<uB_UByte*>(m_aub.data()) + ciGuard + static_cast<size_t>(y) * m_kBmp.m_uiPitch;
    }
    // Must stay declared before m_kBmp: members are built in declaration order, and the bitmap's
    // constructor is given m_aub.data().
    std::vector<uB_UByte> m_aub;
    uDrw_BitmapA1 m_kBmp;
};

class BitmapA1Test : public testing::Test
{
protected:
    // Held for the duration of each fixture test; its Get() supplies the library that creates the
    // screen in the buffer and factory test.
    LibraryScope m_kLib;
};

// Random bytes of a given length, seeded.
std::vector<uB_UByte> Noise(size_t n, unsigned uiSeed)
{
    // A fixed seed makes each case's bytes repeat from run to run; only the low byte of each
    // 32-bit draw is kept.
    std::mt19937 rng(uiSeed);
    std::vector<uB_UByte> a(n);
    for (uB_UByte& b : a)
        b = static_cast<uB_UByte>(rng());
    return a;
}
// The same top-bit-first order as BitSurface::Bit, over a flat buffer indexed in bits: bit 10 is
// 0x20 of byte 1.
int BitOf(const std::vector<uB_UByte>& a, size_t i) { return (a[i >> 3] >> (7 - (i & 7))) & 1; }
void SetBitOf(std::vector<uB_UByte>& a, size_t i, int v)
{
    a[i >> 3] = static_cast<uB_UByte>(v ? (a[i >> 3] | (0x80 >> (i & 7))) : (a[i >> 3] & ~(0x80 >> (i & 7))));
}
// Builds the byte and mask pair that the access functions take for bit i; bit 10 gives byte 1 with
// mask 0x20.
uDrw_OffsetA1 At(std::vector<uB_UByte>& a, size_t i)
{
    return uDrw_OffsetA1{a.data() + (i >> 3), static_cast<uB_UByte>(0x80 >> (i & 7))};
}
}  // namespace

TEST(PixelA1Access, LayoutAndAddressing)
{
    std::vector<uB_UByte> aub(8, 0);
    // Pitch by width, and pixel 8 of a 9-wide surface.
    for (const auto& k : std::vector<std::pair<uB_UInt, uB_UInt>>{{1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}})
    {
        // The pitch is the width rounded up to whole bytes: 9 pixels give 2 bytes and 17 give 3.
        uDrw_BitmapA1 kBmp(nullptr, k.first, 2, uDrw::BBT_RAM, aub.data());
        EXPECT_EQ(k.second, kBmp.GetPitch()) << k.first;
    }
    uDrw_BitmapA1 kBmp(nullptr, 9, 2, uDrw::BBT_RAM, aub.data());
    uDrw_OffsetA1 o{};
    // With a pitch of 2, row 1 starts at byte 2, and x = 8 is the top bit of the next byte, byte
    // 3.
    A1::GetOffset(&kBmp, 8, 1, o);
    EXPECT_EQ(aub.data() + 3, o.pixelbyte);
    EXPECT_EQ(0x80, o.pixelmask);
    // The mask carries into the next byte: 0x02 moved by 3 is 0x40 of the next byte.
    uDrw_OffsetA1 kFrom{aub.data(), 0x02}, r{};
    // Mask 0x02 is bit 6 of its byte; three more pixels make bit 9, which is mask 0x40 of byte 1.
    A1::AddOffset(&kBmp, kFrom, 3, 0, r);
    EXPECT_EQ(aub.data() + 1, r.pixelbyte);
    EXPECT_EQ(0x40, r.pixelmask);
    // AddOffset is as many IncX and IncY steps, both ways.
    for (int iStart = 0; iStart < 8; ++iStart)
        for (int dx = -iStart; dx < 20; ++dx)
        {
            uDrw_OffsetA1 kBase{aub.data() + 1, static_cast<uB_UByte>(0x80 >> iStart)}, kStep = kBase, kAdd{};
            // dx starts at -iStart so a negative step never leaves byte 1. Those offsets are built
            // directly, because stepping left with IncX is not possible.
            if (dx >= 0)
                for (int i = 0; i < dx; ++i)
                    A1::IncX(&kBmp, kStep);
            else
                kStep = uDrw_OffsetA1{aub.data() + 1, static_cast<uB_UByte>(0x80 >> (iStart + dx))};
            A1::IncY(&kBmp, kStep);
            // AddOffset with dy 1 must land where the IncX steps followed by one IncY landed, in
            // both the byte and the mask.
            A1::AddOffset(&kBmp, kBase, dx, 1, kAdd);
            EXPECT_EQ(kStep.pixelbyte, kAdd.pixelbyte) << iStart << " " << dx;
            EXPECT_EQ(kStep.pixelmask, kAdd.pixelmask) << iStart << " " << dx;
        }
    // Nothing is written through the offset of a negative coordinate.
    for (const auto& xy : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {-9, -3}})
    {
        // For each negative coordinate pair, a single pixel and then a 12-pixel span are written
        // through the returned offset; the check below requires all 8 bytes to still be 0.
        A1::GetOffset(&kBmp, xy.first, xy.second, o);
        A1::PutPixel(o, 1);
        uDrw_OffsetA1 kSpan = o;
        A1::PutSpan(kSpan, 1, 12);
    }
    EXPECT_EQ(std::vector<uB_UByte>(8, 0), aub);
}

// PutSpan writes whole bytes inside a run: the same bits and end offset as PutPixel and IncX
// one at a time, for every start bit, counts -1 to 40 and both values, nothing past the run.
TEST(PixelA1Access, PutSpanMatchesBitByBit)
{
    // IncX takes a bitmap but is only stepping offsets into the noise buffers here, so an 8 x 1
    // bitmap without pixel memory is enough.
    uDrw_BitmapA1 kDummy(nullptr, 8, 1, uDrw::BBT_RAM, nullptr);
    // Starts 8 to 23 bits in cover every bit phase over two bytes. Counts -1 and 0 must write
    // nothing. The longest run ends at bit 63 of the 80, so byte 0 and the trailing bytes stay as
    // neighbours that must keep their noise.
    for (int iStart = 0; iStart < 16; ++iStart)
        for (int iCount = -1; iCount <= 40; ++iCount)
            for (uDrw_PixelA1 px : {0, 1})
            {
                // a and b start as identical noise: a takes the span, b the pixel-by-pixel writes.
                std::vector<uB_UByte> a = Noise(10, static_cast<unsigned>(iStart * 100 + iCount + 1)), b = a;
                uDrw_OffsetA1 oa = At(a, static_cast<size_t>(iStart) + 8), ob = At(b, static_cast<size_t>(iStart) + 8);
                A1::PutSpan(oa, px, iCount);
                for (int i = 0; i < iCount; ++i, A1::IncX(&kDummy, ob))
                    A1::PutPixel(ob, px);
                ASSERT_EQ(b, a) << iStart << " " << iCount << " " << int(px);
                // Equal end offsets mean PutSpan also leaves the offset just past the run, as the
                // IncX steps do.
                EXPECT_EQ(ob.pixelbyte - b.data(), oa.pixelbyte - a.data());
                EXPECT_EQ(ob.pixelmask, oa.pixelmask);
            }
}

// A row copy between any two bit positions, 0 to 70 bits, against a bit-by-bit copy; within one
// buffer the row is read whole before it is written, whichever way the two overlap.
TEST(PixelA1Access, CopyRowMatchesBitByBit)
{
    for (int sb = 0; sb < 8; ++sb)
        for (int db = 0; db < 8; ++db)
            for (int n = 0; n <= 70; ++n)
            {
                // 12 bytes hold 96 bits; sb + 70 reaches bit 77 at most.
                const std::vector<uB_UByte> kSrc = Noise(12, static_cast<unsigned>(sb * 1000 + db * 100 + n));
                // The destination run starts at bit 8 + db, so byte 0 must keep its noise. kRef
                // takes the bits one at a time, and kSrcCopy is what CopyRow reads, so the check
                // after the copy proves the source is left unchanged.
                std::vector<uB_UByte> kDst = Noise(14, static_cast<unsigned>(n + 7)), kRef = kDst, kSrcCopy = kSrc;
                for (int i = 0; i < n; ++i)
                    SetBitOf(kRef, static_cast<size_t>(8 + db + i), BitOf(kSrc, static_cast<size_t>(sb + i)));
                A1::CopyRow(At(kSrcCopy, static_cast<size_t>(sb)), At(kDst, static_cast<size_t>(8 + db)),
                            static_cast<uB_UInt>(n));
                ASSERT_EQ(kRef, kDst) << sb << " " << db << " " << n;
                EXPECT_EQ(kSrc, kSrcCopy);
            }
    // Copies within one 16-byte buffer from bit 40 to 40 + iShift. With shifts up to 17 and runs
    // up to 64 bits, every access stays between bit 23 and bit 120. kRef is built from the
    // unmodified bytes, so a copy that read bits it had already overwritten would differ.
    for (int iShift = -17; iShift <= 17; ++iShift)
        for (int n : {1, 7, 8, 9, 30, 64})
        {
            std::vector<uB_UByte> a = Noise(16, static_cast<unsigned>(iShift + 40)), kRef = a;
            const size_t tFrom = 40, tTo = static_cast<size_t>(40 + iShift);
            for (int i = 0; i < n; ++i)
                SetBitOf(kRef, tTo + static_cast<size_t>(i), BitOf(a, tFrom + static_cast<size_t>(i)));
            A1::CopyRow(At(a, tFrom), At(a, tTo), static_cast<uB_UInt>(n));
            EXPECT_EQ(kRef, a) << iShift << " " << n;
        }
}

TEST_F(BitmapA1Test, BufferSizeOwnershipAndScreenFactory)
{
    std::vector<uB_UByte> aub(8, 0x33);
    // The baseline for the memory checks; each Release below must bring the count back to it.
    const size_t tBefore = uB_GetUsedMemory();
    // The library buffer holds whole bytes per row: 9 x 3 pixels take 2 x 3 bytes.
    uDrw_BitmapA1* pkBmp = new uDrw_BitmapA1(nullptr, 9, 3, uDrw::BBT_UDRW);
    ASSERT_NE(nullptr, pkBmp->m_pkData);
    EXPECT_EQ(static_cast<uB_UInt>(uDrw::BM_ALPHA1), pkBmp->GetType());
    EXPECT_GE(uB_GetUsedMemory() - tBefore, 6u);
    // Clear(1) sets every bit, so byte 5, the second byte of the last row, which also holds
    // padding, becomes 0xFF.
    pkBmp->Clear(1);
    EXPECT_EQ(0xFF, static_cast<uB_UByte*>(pkBmp->m_pkData)[5]);
    pkBmp->Release();
    EXPECT_EQ(tBefore, uB_GetUsedMemory());

    // A handed-in library buffer is freed with the surface; a caller's stays.
    pkBmp = new uDrw_BitmapA1(nullptr, 8, 8, uDrw::BBT_UDRW, uB_Malloc(8));
    pkBmp->Release();
    EXPECT_EQ(tBefore, uB_GetUsedMemory());
    // With BBT_RAM the caller's buffer is neither freed nor written: aub keeps 0x33.
    pkBmp = new uDrw_BitmapA1(nullptr, 8, 8, uDrw::BBT_RAM, aub.data());
    pkBmp->Release();
    EXPECT_EQ(0x33, aub[7]);
    EXPECT_EQ(tBefore, uB_GetUsedMemory());

    uDrw_Screen* pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(nullptr, pkScreen);
    uDrw_Bitmap* pk = pkScreen->CreateBitmap(uDrw::BM_ALPHA1, 17, 2, uDrw::BBT_UDRW, nullptr);
    ASSERT_NE(nullptr, pk);
    EXPECT_EQ(static_cast<uB_UInt>(uDrw::BM_ALPHA1), pk->GetType());
    // Created through the screen factory, 17 pixels wide still gives a pitch of 3 bytes.
    EXPECT_EQ(3u, pk->GetPitch());
    pk->Release();
    // A caller's buffer type without a buffer, or a side beyond the limit, gives no surface.
    EXPECT_EQ(nullptr, pkScreen->CreateBitmap(uDrw::BM_ALPHA1, 8, 8, uDrw::BBT_RAM, nullptr));
    // 32768 is refused while 32767 is accepted; (32767 + 7) / 8 gives the pitch of 4096.
    EXPECT_EQ(nullptr, pkScreen->CreateBitmap(uDrw::BM_ALPHA1, 32768, 1, uDrw::BBT_UDRW, nullptr));
    pk = pkScreen->CreateBitmap(uDrw::BM_ALPHA1, 32767, 1, uDrw::BBT_UDRW, nullptr);
    ASSERT_NE(nullptr, pk);
    EXPECT_EQ(4096u, pk->GetPitch());
    pk->Release();
    pkScreen->Release();
}

TEST_F(BitmapA1Test, ColoursClearAndDebugGlyph)
{
    BitSurface s(12, 3);
    uDrw_BitmapA1& b = s.Bmp();
    struct RGB
    {
        uB_UByte r, g, b;
        uDrw_Color c;
    };
    // The cases fit the threshold r + 2g + b > 511 used later in this file: 128, 128, 128 sums to
    // 512 and sets the bit, 127, 128, 128 sums to 511 and does not, and 255, 0, 255 sums to 510.
    for (const RGB& k : std::vector<RGB>{{128, 128, 128, 1}, {127, 128, 128, 0}, {255, 0, 255, 0}, {255, 255, 255, 1}})
        EXPECT_EQ(k.c, b.ColorFromRGB(k.r, k.g, k.b)) << int(k.r) << "," << int(k.g) << "," << int(k.b);
    // Any nonzero colour, whatever its alpha byte, reads back as white and 0 as black. The
    // starting 7s prove that all three outputs are written.
    for (uDrw_Color c : {0u, 1u, 0xFF000000u, 0x80u})
    {
        uB_UByte r = 7, g = 7, bl = 7;
        EXPECT_TRUE(b.ColorToRGB(c, r, g, bl));
        const uB_UByte e = c != 0 ? 255 : 0;
        EXPECT_EQ(std::vector<int>({e, e, e}), std::vector<int>({r, g, bl})) << c;
    }
    // Clear writes every byte, the padding bits of each row included.
    b.Clear(0xFF000000u);
    // Indices 8 to 13 are the pixel bytes after the 8 guard bytes: a pitch of 2 times 3 rows.
    for (size_t i = 8; i < 8 + 6; ++i)
        EXPECT_EQ(0xFF, s.Bytes()[i]) << i;
    b.Clear(0);
    for (size_t i = 8; i < 8 + 6; ++i)
        EXPECT_EQ(0x00, s.Bytes()[i]) << i;
    EXPECT_TRUE(s.GuardsKept());

    // A glyph past the clip maximum is not drawn, but its width is returned.
    DebugFont_Init();
    BitSurface t(32, 16);
    void* pv = nullptr;
    long lW = 0, lH = 0;
    ASSERT_TRUE(DebugFont_GetChar('H', &pv, lW, lH));
    t.Bmp().SetCliprect(0, 0, 10, 15);
    EXPECT_EQ(lW, t.Bmp().DebugFontChar('H', static_cast<uB_UInt>(11 - lW), 0, 1));
    EXPECT_EQ(std::vector<int>(32 * 16, 0), t.Bits());
    t.Bmp().SetCliprect(0, 0, 31, 15);
    // Drawn at (3, 1) in an opaque colour: each nonzero glyph byte, stored lW to a row, must
    // appear as a set bit at (3 + x, 1 + y).
    EXPECT_EQ(lW, t.Bmp().DebugFontChar('H', 3, 1, 0xFF000000u));
    const uB_UByte* pub = static_cast<const uB_UByte*>(pv);
    for (long y = 0; y < lH; ++y)
        for (long x = 0; x < lW; ++x)
            EXPECT_EQ(pub[y * lW + x] != 0 ? 1 : 0, t.Bit(static_cast<int>(3 + x), static_cast<int>(1 + y)));
}

TEST_F(BitmapA1Test, FillRectByAlpha)
{
    const uB_Flag CPY = uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA;
    struct Case
    {
        const char* pcName;
        uB_UByte ubBack;
        uDrw_ColorARGB32 cl;
        uB_Flag ulFlags;
        int iInside;  // -1: the background stays
    };
    for (const Case& k : std::vector<Case>{
             {"opaque black sets: its alpha byte counts", 0x00, 0xFF000000u, 0, 1},
             {"opaque white sets", 0x00, 0xFFFFFFFFu, 0, 1},
             {"alpha 128 sets: the mix is opaque", 0x00, 0x80000000u, 0, 1},
             {"alpha 1 sets", 0x00, 0x01000000u, 0, 1},
             {"alpha 0 copied: colour 0 clears", 0xFF, 0x00000000u, CPY, 0},
             {"alpha 0 copied: another colour sets", 0x00, 0x00000001u, CPY, 1},
             {"alpha 0 without the copy flag draws nothing over set pixels", 0xFF, 0x00000000u, 0, -1},
             {"alpha 0 without the copy flag draws nothing over clear pixels", 0x00, 0x00FFFFFFu, 0, -1},
         })
    {
        // The background byte fills every byte, so every pixel starts as 0 or 1 according to
        // ubBack.
        BitSurface s(20, 6, k.ubBack);
        // Width 9 and height 3 at (5, 2): the expected rectangle covers x 5 to 13 and y 2 to 4.
        s.Bmp().FillRect(9, 3, 5, 2, k.cl, k.ulFlags);
        const int iBack = k.ubBack != 0 ? 1 : 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 20; ++x)
            {
                const bool bIn = x >= 5 && x < 14 && y >= 2 && y < 5;
                // Cases with iInside -1 expect the background inside the rectangle as well as
                // outside it.
                EXPECT_EQ(bIn && k.iInside >= 0 ? k.iInside : iBack, s.Bit(x, y)) << k.pcName << " at " << x << "," << y;
            }
        EXPECT_TRUE(s.GuardsKept()) << k.pcName;
    }
}

namespace
{
// An RGB32 image of w x h whose pixel (x, y) is fn(x, y).
class RGBImage
{
public:
    // The pixel words are stored row after row, w to a row, and fn is called once per pixel. m_au
    // is declared first so that the bitmap is built over storage that already exists.
    RGBImage(uB_UInt w, uB_UInt h, const std::function<uB_UInt(int, int)>& fn)
        : m_au(w * h), m_kBmp(nullptr, w, h, uDrw::BBT_RAM, m_au.data())
    {
        for (uB_UInt y = 0; y < h; ++y)
            for (uB_UInt x = 0; x < w; ++x)
                m_au[y * w + x] = fn(static_cast<int>(x), static_cast<int>(y));
    }
    uDrw_BitmapRGB32& Bmp() { return m_kBmp; }

private:
    std::vector<uB_UInt> m_au;
    uDrw_BitmapRGB32 m_kBmp;
};

// A 1-bit image whose pixel (x, y) is (x + y) % 3 == 0, of the given size.
void Stripes(BitSurface& s)
{
    // A diagonal pattern: row 0 sets x 0, 3, 6, and so on, and each following row starts one pixel
    // further left.
    for (uB_UInt y = 0; y < s.Bmp().m_uiHeight; ++y)
        for (uB_UInt x = 0; x < s.Bmp().m_uiWidth; ++x)
            s.SetBit(static_cast<int>(x), static_cast<int>(y), (x + y) % 3 == 0);
}
}  // namespace

// Every blit of a small scene into a 24 x 8 destination of stripes: the rectangle (4, 2) on,
// 10 x 4, from (1, 1) of each source. fnExpect gives the destination pixel from the old pixel
// d and the source pixel's position.
TEST_F(BitmapA1Test, BlitsBySourceAndMask)
{
    const uB_UInt W = 24, H = 8;
    // RGB32: grey levels by column around the threshold r + 2g + b = 512.
    RGBImage kRGB(16, 6, [](int x, int y) {
        // Under r + 2g + b > 511: white gives 1020 and sets, 0x808080 gives 512 and sets, 0x80807F
        // gives 511 and does not, 0xFF00FF and 0x7F807F give 510, 0x80FF00 gives 638 and sets, and
        // 0x010203 stays clear. RGBBit lists these results.
        const uB_UInt aui[] = {0xFFFFFF, 0x808080, 0x80807F, 0x000000, 0xFF00FF, 0x7F807F, 0x80FF00, 0x010203};
        return aui[(x + y) % 8];
    });
    auto RGBBit = [](int x, int y) {
        const int ai[] = {1, 1, 0, 0, 0, 0, 1, 0};
        return ai[(x + y) % 8];
    };
    // Column class 3 is the only pure black, the pixel that colour key 0 skips.
    auto IsBlack = [](int x, int y) { return (x + y) % 8 == 3; };
    BitSurface kBits(16, 6), kMask(16, 6);
    Stripes(kBits);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 16; ++x)
            kMask.SetBit(x, y, (x * 7 + y * 3) % 5 < 2);
    // An all-255 A8 bitmap, used both as a source and as a mask that the cases expect to change
    // nothing.
    std::vector<uB_UByte> aubA8(16 * 6, 255);
    uDrw_BitmapA8 kA8(nullptr, 16, 6, uDrw::BBT_RAM, aubA8.data());

    struct Case
    {
        const char* pcName;
        std::function<void(uDrw_BitmapA1&)> fnDraw;
        std::function<int(int d, int sx, int sy)> fnExpect;
    };
    // The expectation for operations that must leave every pixel as it was.
    auto Same = [](int d, int, int) { return d; };
    // Every case shares one geometry: 10 x 4 pixels from source (1, 1) to destination (4, 2). The
    // source is captured by reference, so it must outlive the returned lambda, which it does here.
    const auto Blit = [](uDrw_Bitmap& kSrc, uB_Flag f, uB_UByte a, uDrw_Color key) {
        return [&kSrc, f, a, key](uDrw_BitmapA1& b) { b.Blit(&kSrc, 10, 4, 1, 1, 4, 2, f, a, key); };
    };
    const std::vector<Case> kCases{
        {"RGB32 by the threshold", Blit(kRGB.Bmp(), 0, 255, 0), [&](int, int x, int y) { return RGBBit(x, y); }},
        {"RGB32 key with a top byte skips nothing", Blit(kRGB.Bmp(), KEY, 255, 0xFF000000u),
         [&](int, int x, int y) { return RGBBit(x, y); }},
        {"RGB32 key 0 skips black", Blit(kRGB.Bmp(), KEY, 255, 0),
         [&](int d, int x, int y) { return IsBlack(x, y) ? d : RGBBit(x, y); }},
        {"RGB32 below alpha 255", Blit(kRGB.Bmp(), 0, 254, 0), Same},
        {"1-bit copies bits", Blit(kBits.Bmp(), 0, 255, 0), [&](int, int x, int y) { return kBits.Bit(x, y); }},
        {"1-bit key 0 keeps clear source pixels transparent", Blit(kBits.Bmp(), KEY, 255, 0),
         [&](int d, int x, int y) { return kBits.Bit(x, y) ? 1 : d; }},
        {"1-bit key other than 0 keeps set source pixels transparent", Blit(kBits.Bmp(), KEY, 255, 0x00FFFFFFu),
         [&](int d, int x, int y) { return kBits.Bit(x, y) ? d : 0; }},
        {"1-bit below alpha 255", Blit(kBits.Bmp(), 0, 128, 0), Same},
        {"A8 source draws nothing", Blit(kA8, 0, 255, 0), Same},
        {"RGB32 through a 1-bit mask sets under set bits",
         [&](uDrw_BitmapA1& b) { b.BlitAlpha(&kRGB.Bmp(), &kMask.Bmp(), 10, 4, 1, 1, 4, 2, 0, 255); },
         [&](int d, int x, int y) { return kMask.Bit(x, y) ? 1 : d; }},
        {"RGB32 through a 1-bit mask below alpha 255",
         [&](uDrw_BitmapA1& b) { b.BlitAlpha(&kRGB.Bmp(), &kMask.Bmp(), 10, 4, 1, 1, 4, 2, 0, 254); }, Same},
        {"RGB32 through an A8 mask draws nothing",
         [&](uDrw_BitmapA1& b) { b.BlitAlpha(&kRGB.Bmp(), &kA8, 10, 4, 1, 1, 4, 2, 0, 255); }, Same},
        {"RGB32 without a mask draws nothing",
         [&](uDrw_BitmapA1& b) { b.BlitAlpha(&kRGB.Bmp(), nullptr, 10, 4, 1, 1, 4, 2, 0, 255); }, Same},
        {"colour 0 clears under set mask bits and keeps the others",
         [&](uDrw_BitmapA1& b) { b.BlitColor(&kMask.Bmp(), 10, 4, 1, 1, 4, 2, 0, 0, 255); },
         [&](int d, int x, int y) { return kMask.Bit(x, y) ? 0 : d; }},
        {"colour 0xFF000000 sets under set mask bits",
         [&](uDrw_BitmapA1& b) { b.BlitColor(&kMask.Bmp(), 10, 4, 1, 1, 4, 2, 0xFF000000u, 0, 255); },
         [&](int d, int x, int y) { return kMask.Bit(x, y) ? 1 : d; }},
        {"colour at alpha 128 mixes into set pixels under set mask bits only",
         [&](uDrw_BitmapA1& b) { b.BlitColor(&kMask.Bmp(), 10, 4, 1, 1, 4, 2, 0, 0, 128); },
         [&](int d, int x, int y) { return kMask.Bit(x, y) ? 1 : d; }},
        {"colour through an A8 mask draws nothing",
         [&](uDrw_BitmapA1& b) { b.BlitColor(&kA8, 10, 4, 1, 1, 4, 2, 0xFFFFFFFFu, 0, 255); }, Same},
        {"two colours never change a pixel",
         [&](uDrw_BitmapA1& b) {
             // Neither pass may change a bit: the first at full alpha, the second at alpha 128
             // with the two colours swapped.
             b.Blit2Color(&kMask.Bmp(), 10, 4, 1, 1, 4, 2, 0xFFFFFFFFu, 0, 0, 255);
             b.Blit2Color(&kBits.Bmp(), 10, 4, 1, 1, 4, 2, 0, 0xFFFFFFFFu, 0, 128);
         },
         Same},
        {"stretched blits never change a pixel",
         [&](uDrw_BitmapA1& b) {
             // Each of the stretched forms, over the same 8 x 4 destination area, must leave the
             // whole surface unchanged.
             b.StretchBlit(&kBits.Bmp(), 8, 4, 0, 0, 16, 6, 0, 0, 0, 255, 0);
             b.StretchBlit(&kRGB.Bmp(), 8, 4, 0, 0, 16, 6, 0, 0, 0, 255, 0);
             b.StretchBlitAlpha(&kRGB.Bmp(), &kMask.Bmp(), 8, 4, 0, 0, 16, 6, 0, 0, 0, 255);
             b.StretchBlitColor(&kMask.Bmp(), 8, 4, 0, 0, 16, 6, 0, 0, 0xFFFFFFFFu, 0, 255);
             b.StretchBlit2Color(&kMask.Bmp(), 8, 4, 0, 0, 16, 6, 0, 0, 0xFFFFFFFFu, 0, 0, 255);
         },
         Same},
        {"rotated alpha, colour and two-colour blits never change a pixel",
         [&](uDrw_BitmapA1& b) {
             b.RotBlitAlpha(&kRGB.Bmp(), &kMask.Bmp(), 10, 4, 0, 0, 4, 2, 0, 0, 1, 1, 0, 0, 255);
             b.RotBlitColor(&kMask.Bmp(), 10, 4, 0, 0, 4, 2, 0xFFFFFFFFu, 0, 0, 1, 1, 0, 0, 255);
             b.RotBlit2Color(&kMask.Bmp(), 10, 4, 0, 0, 4, 2, 0xFFFFFFFFu, 0, 0, 0, 1, 1, 0, 0, 255);
             // The rotated blit of a 1-bit source draws nothing, unlike the rotated RGB32 case
             // below it.
             b.RotBlit(&kBits.Bmp(), 10, 4, 1, 1, 4, 2, 0, 0, 1, 1, 0, 0, 255, 0);
         },
         Same},
        {"rotated RGB32 at angle 0 as the plain blit",
         [&](uDrw_BitmapA1& b) { b.RotBlit(&kRGB.Bmp(), 10, 4, 1, 1, 4, 2, 0, 0, 1, 1, 0, 0, 255, 0); },
         [&](int, int x, int y) { return RGBBit(x, y); }},
        {"rotated RGB32 with a key draws nothing",
         [&](uDrw_BitmapA1& b) { b.RotBlit(&kRGB.Bmp(), 10, 4, 1, 1, 4, 2, 0, KEY, 1, 1, 0, 0, 255, 0x123456); }, Same},
        {"rotated RGB32 below alpha 255",
         [&](uDrw_BitmapA1& b) { b.RotBlit(&kRGB.Bmp(), 10, 4, 1, 1, 4, 2, 0, 0, 1, 1, 0, 0, 254, 0); }, Same},
    };
    for (const Case& k : kCases)
    {
        // Each case starts from a fresh striped surface, so no case sees another's writes.
        BitSurface s(W, H);
        Stripes(s);
        const BitSurface& kBefore = s;
        const std::vector<int> aiBefore = kBefore.Bits();
        k.fnDraw(s.Bmp());
        for (int y = 0; y < static_cast<int>(H); ++y)
            for (int x = 0; x < static_cast<int>(W); ++x)
            {
                const int d = aiBefore[static_cast<size_t>(y) * W + x];
                const bool bIn = x >= 4 && x < 14 && y >= 2 && y < 6;
                // Destination (4, 2) maps to source (1, 1), so the source position is (x - 3, y -
                // 1).
                EXPECT_EQ(bIn ? k.fnExpect(d, x - 3, y - 1) : d, s.Bit(x, y)) << k.pcName << " at " << x << "," << y;
            }
        EXPECT_TRUE(s.GuardsKept()) << k.pcName;
    }
}

// A blit within one surface copies each row as if read whole first, either way along the row.
TEST_F(BitmapA1Test, BlitWithinOneSurfaceCopiesRows)
{
    for (int iShift : {1, -1, 3, -9})
    {
        BitSurface s(40, 3);
        std::mt19937 rng(static_cast<unsigned>(iShift + 20));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 40; ++x)
                s.SetBit(x, y, rng() & 1);
        const std::vector<int> aiBefore = s.Bits();
        // Copies 20 x 3 pixels from x 10 to x 10 + iShift in the same surface. With a shift of 3,
        // destination x 13 must receive the old bit from x 10, even though the copy overwrites
        // pixels it still has to read.
        s.Bmp().Blit(&s.Bmp(), 20, 3, 10, 0, 10 + iShift, 0, 0, 255, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 40; ++x)
            {
                const int iFrom = x - iShift;
                const bool bIn = x >= 10 + iShift && x < 30 + iShift;
                EXPECT_EQ(aiBefore[y * 40 + (bIn ? iFrom : x)], s.Bit(x, y)) << iShift << " at " << x << "," << y;
            }
    }
}

// Plain copies and RGB32 conversions of widths 1 to 70 between every pair of bit offsets,
// against the per-pixel rule, with guard bytes and untouched neighbours.
TEST_F(BitmapA1Test, BlitSweepAgainstThePixelRule)
{
    BitSurface kBits(80, 2);
    std::mt19937 rng(99);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 80; ++x)
            kBits.SetBit(x, y, rng() & 1);
    // A hashed colour per pixel; the shift by 8 leaves 24 bits, so the top byte is always 0.
    RGBImage kRGB(80, 2, [](int x, int y) { return static_cast<uB_UInt>((x * 37 + y * 101) * 2654435761u) >> 8; });
    auto RGBBit = [](uB_UInt c) { return ((c >> 16) & 0xFF) + 2 * ((c >> 8) & 0xFF) + (c & 0xFF) > 511 ? 1 : 0; };
    for (int iSrcX = 0; iSrcX < 8; ++iSrcX)
        for (int iDstX = 0; iDstX < 8; ++iDstX)
            for (uB_UInt w = 1; w <= 70; ++w)
                for (int iSrc = 0; iSrc < 2; ++iSrc)
                {
                    // 0x5A in every byte gives alternating pairs of set and clear bits, so writes
                    // past either end of a run show up against both values.
                    BitSurface s(80, 4, 0x5A);
                    const std::vector<int> aiBefore = s.Bits();
                    uDrw_Bitmap& kSrc = iSrc == 0 ? static_cast<uDrw_Bitmap&>(kBits.Bmp()) : kRGB.Bmp();
                    // w x 2 pixels from source (iSrcX, 0) to destination (iDstX, 1); rows 0 and 3
                    // and the columns outside the run must keep their old bits.
                    s.Bmp().Blit(&kSrc, w, 2, static_cast<uB_UInt>(iSrcX), 0, iDstX, 1, 0, 255, 0);
                    for (int y = 0; y < 4; ++y)
                        for (int x = 0; x < 80; ++x)
                        {
                            const bool bIn = y >= 1 && y < 3 && x >= iDstX && x < iDstX + static_cast<int>(w);
                            const int sx = x - iDstX + iSrcX, sy = y - 1;
                            // Reads the RGB32 pixels straight from the buffer, 80 words to a row,
                            // as RGBImage stores them.
                            const uB_UInt* pu = static_cast<const uB_UInt*>(kRGB.Bmp().m_pkData);
                            const int e = !bIn ? aiBefore[y * 80 + x]
                                               : (iSrc == 0 ? kBits.Bit(sx, sy) : RGBBit(pu[sy * 80 + sx]));
                            ASSERT_EQ(e, s.Bit(x, y)) << iSrc << " " << iSrcX << "->" << iDstX << " w " << w << " at "
                                                      << x << "," << y;
                        }
                    ASSERT_TRUE(s.GuardsKept());
                }
}

// A surface without pixel memory takes every operation without drawing or failing.
TEST_F(BitmapA1Test, SurfaceWithoutPixelsDrawsNothing)
{
    // BBT_RAM without a buffer leaves m_pkData null, which every call below must tolerate.
    uDrw_BitmapA1 kNone(nullptr, 16, 16, uDrw::BBT_RAM);
    ASSERT_EQ(nullptr, kNone.m_pkData);
    BitSurface kSrc(16, 16, 0xFF);
    kNone.Clear(1);
    kNone.FillRect(8, 8, 0, 0, 0xFFFFFFFFu, 0);
    kNone.Blit(&kSrc.Bmp(), 8, 8, 0, 0, 0, 0, 0, 255, 0);
    kNone.BlitColor(&kSrc.Bmp(), 8, 8, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
    kNone.DrawLine(uDrw_Vector2(1, 1), uDrw_Vector2(10, 12), 1, 0, 3, 3);
    kNone.DrawDot(5, 5, 3, 1, 0);
    const uDrw_Coord2D akTri[] = {{1, 1}, {12, 2}, {5, 12}};
    kNone.DrawPolygon(akTri, 3, 1, 0);
    // Only checks that the returned width is not negative.
    EXPECT_EQ(0, kNone.DebugFontChar('H', 0, 0, 1) < 0);
    // As a source it is refused too.
    BitSurface kDst(16, 16);
    // With the bufferless surface as the source, the destination must stay all 0.
    kDst.Bmp().Blit(&kNone, 8, 8, 0, 0, 0, 0, 0, 255, 0);
    EXPECT_EQ(std::vector<int>(256, 0), kDst.Bits());
}

// Operation x source (and mask) type onto a cleared surface, with sources whose every byte is
// 0xFF: which draw. RGB32 and 1-bit sources blit, only 1-bit bitmaps serve as masks, two-colour
// codes never occur in a bit, and a rotated blit takes RGB32 only.
TEST_F(BitmapA1Test, DispatchTableDrawsExactlyItsSources)
{
    const uB_UInt RGB32 = uDrw::BM_RGB32, A1T = uDrw::BM_ALPHA1, N = uDrw::BM_QUANTITY;
    // One shared buffer of 0xFF bytes with a 64-byte pitch is large enough for 4 x 4 pixels of any
    // type, so every source reads only set bytes.
    std::vector<uB_UByte> aubOnes(64 * 8, 0xFF);
    std::vector<std::unique_ptr<TestBitmap>> kSources;
    for (uB_UInt t = 0; t < N; ++t)
    {
        // A TestBitmap of each type t; its own data and pitch are replaced by the shared buffer's.
        kSources.emplace_back(new TestBitmap(4, 4, t));
        kSources.back()->m_pkData = aubOnes.data();
        kSources.back()->m_uiPitch = 64;
    }
    // Draws onto a cleared 8 x 4 surface and reports whether any bit was set. The guard check
    // comes with every call.
    auto Draws = [](const std::function<void(uDrw_BitmapA1&)>& fn) {
        BitSurface s(8, 4);
        fn(s.Bmp());
        EXPECT_TRUE(s.GuardsKept());
        const std::vector<int> a = s.Bits();
        return std::count(a.begin(), a.end(), 1) != 0;
    };
    for (uB_UInt t = 0; t < N; ++t)
    {
        uDrw_Bitmap* pkSrc = kSources[t].get();
        // Only RGB32, whose all-0xFF white passes the threshold, and 1-bit sources set bits.
        EXPECT_EQ(t == RGB32 || t == A1T, Draws([&](uDrw_BitmapA1& b) { b.Blit(pkSrc, 4, 4, 0, 0, 0, 0, 0, 255, 0); }))
            << "Blit " << t;
        EXPECT_EQ(t == A1T, Draws([&](uDrw_BitmapA1& b) { b.BlitColor(pkSrc, 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255); }))
            << "BlitColor " << t;
        // With both colours all ones, no source type sets a bit.
        EXPECT_FALSE(Draws([&](uDrw_BitmapA1& b) { b.Blit2Color(pkSrc, 4, 4, 0, 0, 0, 0, ~0u, ~0u, 0, 255); }))
            << "Blit2Color " << t;
        EXPECT_EQ(t == RGB32,
                  Draws([&](uDrw_BitmapA1& b) { b.RotBlit(pkSrc, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255, 0); }))
            << "RotBlit " << t;
        // m runs to N inclusive, and m == N stands for no mask.
        for (uB_UInt m = 0; m <= N; ++m)
        {
            uDrw_Bitmap* pkMask = m == N ? nullptr : kSources[m].get();
            EXPECT_EQ(t == RGB32 && m == A1T, Draws([&](uDrw_BitmapA1& b) {
                          b.BlitAlpha(pkSrc, pkMask, 4, 4, 0, 0, 0, 0, 0, 255);
                      }))
                << "BlitAlpha " << t << " mask " << m;
            // The stretched and rotated alpha blits set no bit for any source and mask pair, the
            // null mask included.
            EXPECT_FALSE(Draws([&](uDrw_BitmapA1& b) {
                b.StretchBlitAlpha(pkSrc, pkMask, 4, 4, 0, 0, 8, 4, 0, 0, 0, 255);
                b.RotBlitAlpha(pkSrc, pkMask, 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255);
            })) << "scaled alpha blits " << t << " mask " << m;
        }
    }
}
