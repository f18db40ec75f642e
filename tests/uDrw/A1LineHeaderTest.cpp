// The 1-bit line drawer instantiated here from the headers alone reads a pattern colour by its low byte, as the surface's own instance does.
#include "LinePatternFixture.h"

#include "uDrw_BitmapA1.h"
#include "uDrw_Linedraw.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
typedef uDrw_Linedraw<uDrw_PixelA1, uDrw_OffsetA1, uDrw_PixelA1_Access, false> Lines;

const int W = 32, H = 9;

// A W x H 1-bit surface of the screen, all bits bSet.
class BitSurface
{
public:
    BitSurface(uDrw_Screen* pkScreen, bool bSet)
        : m_aub(static_cast<size_t>(W / 8 * H), bSet ? 0xFF : 0x00),
          m_kBmp(pkScreen, W, H, uDrw::BBT_RAM, m_aub.data())
    {
    }
    uDrw_BitmapA1& B() { return m_kBmp; }
    int Bit(int x, int y) const { return (m_aub[static_cast<size_t>(y * W / 8 + x / 8)] >> (7 - x % 8)) & 1; }
    std::vector<int> Row(int y) const
    {
        std::vector<int> k;
        for (int x = 0; x < W; ++x)
            k.push_back(Bit(x, y));
        return k;
    }

private:
    std::vector<uB_UByte> m_aub;
    uDrw_BitmapA1 m_kBmp;
};

class A1LineFromHeaders : public LinePatternFixture
{
};
}  // namespace

// Pattern colours alternate between 0xFF0000FF and 0xFF000000: the first sets bits, the second,
// non-zero only in its alpha byte, clears them. A wide pattern line drawn over a clear and over
// a set surface gives the same bits on its middle row, in alternating set and cleared runs; the
// surface's DrawLine, which runs the library's instance, gives the same bits everywhere.
TEST_F(A1LineFromHeaders, PatternBitComesFromTheLowByte)
{
    for (int i = 0; i < 256; ++i)
    {
        m_pkPattern->aclColors[i] = (i / 16) % 2 == 0 ? 0xFF0000FFu : 0xFF000000u;
        m_pkPattern->aclColors2[255 - i] = m_pkPattern->aclColors[i];
    }
    const uDrw_Vector2 kStart(1.0f, 4.0f), kEnd(31.0f, 4.0f);
    const uB_Flag ulFlags = uDrw_LF_PATTERN;
    BitSurface kClear(m_pkScreen, false), kSet(m_pkScreen, true), kLibrary(m_pkScreen, false);
    Lines::DrawLine(&kClear.B(), kStart, kEnd, 0xFFFFFFFFu, ulFlags, 3, 3);
    Lines::DrawLine(&kSet.B(), kStart, kEnd, 0xFFFFFFFFu, ulFlags, 3, 3);
    kLibrary.B().DrawLine(kStart, kEnd, 0xFFFFFFFFu, ulFlags, 3, 3);

    const std::vector<int> kBits = kClear.Row(4);
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(kLibrary.Row(y), kClear.Row(y)) << "row " << y;
    // Inside the line, away from its ends, the pattern alone decides each bit.
    const std::vector<int> kOverSet = kSet.Row(4);
    EXPECT_EQ(std::vector<int>(kBits.begin() + 2, kBits.end() - 2),
              std::vector<int>(kOverSet.begin() + 2, kOverSet.end() - 2));
    int iRuns = 0, iSetRuns = 0;
    for (int x = 2; x < W - 2; ++x)
        if (kBits[static_cast<size_t>(x)] != kBits[static_cast<size_t>(x - 1)] || x == 2)
        {
            ++iRuns;
            iSetRuns += kBits[static_cast<size_t>(x)];
        }
    EXPECT_GE(iSetRuns, 2);
    EXPECT_GE(iRuns - iSetRuns, 2);
}
