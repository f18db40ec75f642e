// The clock and the calendar on the real back ends: the software graphics wrapper over a memory ARGB32 screen, DejaVu Sans through FreeType, and hand images read from PNG files.
#include "Control/GUICalendar.h"
#include "Control/GUIClock.h"

#include "MemoryScreenSupport.h"
#include "PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
const ImageResource_t ceHand = static_cast<ImageResource_t>(1);
const uB_UInt cuiBackground = 0xFF000000u;

// The ink of a rectangle of the screen: its bounding box and whether every ink pixel passes a test.
struct Ink_t
{
    int iCount = 0;
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
    float CentreX() const { return 0.5f * static_cast<float>(x1 + x2 + 1); }
};

// A black screen of 400 x 300.
class GUIClockCalendarRenderTest : public CMemoryScreenFixture
{
protected:
    GUIClockCalendarRenderTest() : CMemoryScreenFixture(400, 300, cuiBackground) {}
    CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    // The frame keeps its buffer, which the screen draws into.
    void Clear() { std::fill(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end(), cuiBackground); }
    uB_UInt At(int x, int y) const { return m_pkScreen->At(x, y); }
    template <class Pred>
    Ink_t InkIn(int x1, int y1, int x2, int y2, Pred kAccept, int& riRejected) const
    {
        Ink_t k;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
            {
                const uB_UInt p = At(x, y);
                if (p == cuiBackground)
                    continue;
                if (!kAccept(p))
                    ++riRejected;
                ++k.iCount;
                k.x1 = std::min(k.x1, x);
                k.y1 = std::min(k.y1, y);
                k.x2 = std::max(k.x2, x);
                k.y2 = std::max(k.y2, y);
            }
        return k;
    }
};

// The channel at the shift (16 red, 8 green, 0 blue) is nearly full, the others nearly empty.
template <int iShift>
bool Mostly(uB_UInt p)
{
    for (int i : {0, 8, 16})
    {
        const uB_UInt c = (p >> i) & 0xFFu;
        if (i == iShift ? c < 0xF0u : c > 0x0Fu)
            return false;
    }
    return true;
}

bool OnlyGreen(uB_UInt p) { return (p & 0x00FF00FFu) == 0 && (p & 0x0000FF00u) != 0; }
bool OnlyRed(uB_UInt p) { return (p & 0x0000FFFFu) == 0 && (p & 0x00FF0000u) != 0; }
bool OnlyBlue(uB_UInt p) { return (p & 0x00FFFF00u) == 0 && (p & 0x000000FFu) != 0; }

// January 2019 with Monday first: 31 December in column 0, the 1st in column 1, cells of 40 x 30
// from y = 70; every number centred in its cell in the colour of its month.
TEST_F(GUIClockCalendarRenderTest, DayNumbersAreMeasuredAndCentredInTheirCells)
{
    CGUICalendar* pk = new CGUICalendar(m_pkRoot.get(), 20, 10, 280, 240, ID(5));
    m_pkRoot->UpdateInvalidation();
    pk->SetHeadlineFont(ceDejaVuSans);
    pk->SetFont(ceDejaVuSans);
    pk->SetInactiveFont(ceDejaVuSans);
    pk->SetHeadlineColor(0xFF0000FFu);
    pk->SetFontColor(0xFF00FF00u);
    pk->SetInactiveFontColor(0xFFFF0000u);
    ASSERT_TRUE(pk->DoDraw());

    // The month ends on a Thursday, so the fifth row ends with 1 to 3 February and no sixth row follows.
    for (int iCell = 0; iCell < 42; ++iCell)
    {
        const int iDay = iCell;  // the 1st lies in cell 1
        const bool bThisMonth = iDay >= 1 && iDay <= 31;
        const int x = 20 + 40 * (iCell % 7);
        const int y = 70 + 30 * (iCell / 7);
        SCOPED_TRACE("cell " + std::to_string(iCell));
        int iRejected = 0;
        const Ink_t k = InkIn(x, y, x + 40, y + 30, bThisMonth ? OnlyGreen : OnlyRed, iRejected);
        if (iCell >= 35)
        {
            EXPECT_EQ(k.iCount, 0);
            continue;
        }
        ASSERT_GT(k.iCount, 0);
        EXPECT_EQ(iRejected, 0) << "a pixel of the other month's colour";
        // The ink is the digits' glyphs; the measured box is the text's advance, so allow a pixel.
        EXPECT_NEAR(k.CentreX(), x + 20.0f, 1.5f);
        EXPECT_GT(k.y1, y) << "the number stays inside its cell";
        EXPECT_LT(k.y2, y + 29);
    }
    // The weekday row and the headline in the headline colour, the headline centred over the calendar.
    int iRejected = 0;
    const Ink_t kHeadline = InkIn(20, 10, 300, 40, OnlyBlue, iRejected);
    ASSERT_GT(kHeadline.iCount, 0);
    EXPECT_NEAR(kHeadline.CentreX(), 160.0f, 1.5f);
    const Ink_t kMonday = InkIn(20, 40, 60, 70, OnlyBlue, iRejected);
    ASSERT_GT(kMonday.iCount, 0);
    EXPECT_NEAR(kMonday.CentreX(), 40.0f, 1.5f);
    EXPECT_EQ(iRejected, 0);
    EXPECT_EQ(Resources().GetFontRequestCount(ceDejaVuSans), 3);
    delete pk;
    EXPECT_EQ(Resources().GetFontRequestCount(ceDejaVuSans), 0);
}

// The image hands are the library's own rotated blit of the PNG: the same pixels, byte for byte.
TEST_F(GUIClockCalendarRenderTest, ImageHandsMatchTheRotatedBlitOfTheSamePng)
{
    CTempDir kDir;
    const std::string kPath = kDir.File("hand.png");
    std::vector<uint32_t> akHand;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 8; ++x)
            akHand.push_back(0xFF000000u | (static_cast<uint32_t>(y * 6) << 16) | (static_cast<uint32_t>(x * 30) << 8) |
                             0x40u);
    ASSERT_TRUE(WritePngFile(kPath, 8, 40, akHand, false));
    Resources().RegisterImageResource(uB_String(kPath.c_str()), ceHand, false);

    CGUIClock* pk = new CGUIClock(m_pkRoot.get(), 100, 50, 200, 200, 3, 0, 0, ID(5));
    m_pkRoot->UpdateInvalidation();
    pk->SetImages(DUMMY_IMAGE, ceHand, ceHand, ceHand);
    EXPECT_EQ(Resources().GetImageRequestCount(ceHand), 3);
    ASSERT_EQ(m_pkScreen->m_pkGfx->GetImgWidth(ceHand), 8u);
    const struct
    {
        uB_UByte h, m, s;
        float vHour, vMinute, vSecond;
    } akCases[] = {{3, 0, 0, 90, 0, 0}, {7, 20, 45, 220, 124.5f, 270}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        pk->SetTime(c.h, c.m, c.s);
        Clear();
        ASSERT_TRUE(pk->DoDraw());
        const std::vector<uB_UInt> akClock = m_pkScreen->m_akFrame;
        Clear();
        for (float vAngle : {c.vHour, c.vMinute, c.vSecond})
            m_pkScreen->m_pkGfx->BlitImgExt(ceHand, 0, 0, 8, 40, 196, 130, 8, 40, 255, vAngle + 90.0f, 0.5f, 0.5f);
        EXPECT_EQ(akClock, m_pkScreen->m_akFrame);
        EXPECT_NE(std::count(akClock.begin(), akClock.end(), cuiBackground), static_cast<long>(akClock.size()));
    }
    delete pk;
    EXPECT_EQ(Resources().GetImageRequestCount(ceHand), 0);
}

// Line hands on the real wrapper: at 3:00:00 the hour hand reaches right of the centre, the
// minute hand up, and the shadow lies below each.
TEST_F(GUIClockCalendarRenderTest, LineHandsPointTheirWayOnTheScreen)
{
    CGUIClock* pk = new CGUIClock(m_pkRoot.get(), 100, 50, 200, 200, 3, 0, 0, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF0000u,
                                  60, 80, 90, 5, 3, 1, ID(5));
    m_pkRoot->UpdateInvalidation();
    pk->ShowSecondHandle(false);
    ASSERT_TRUE(pk->DoDraw());
    // Centre (200, 150).
    EXPECT_PRED1(Mostly<8>, At(240, 150)) << "hour hand (green) to the right";
    EXPECT_EQ(At(160, 150), cuiBackground);
    EXPECT_PRED1(Mostly<0>, At(200, 100)) << "minute hand (blue) up";
    EXPECT_EQ(At(200, 200), cuiBackground);
    pk->ShowShadows(true);
    pk->SetShadowColor(0xFFFFFFFFu);
    Clear();
    ASSERT_TRUE(pk->DoDraw());
    EXPECT_PRED1(Mostly<8>, At(240, 150));
    EXPECT_GT(At(240, 155) & 0xFFu, 0xF0u) << "the white shadow a line width lower";
    EXPECT_GT((At(240, 155) >> 16) & 0xFFu, 0xF0u);
    delete pk;
}
}  // namespace
