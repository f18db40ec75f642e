// The wheel on the real back ends: a PNG nine-patch background through the software graphics wrapper into a memory ARGB32 screen, entries in DejaVu Sans through FreeType, the current one in its own font and colour.
#include "Control/GUIWheel.h"
#include "MemoryScreenSupport.h"
#include "PngFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The memory screen is 300 x 60 pixels, room for three wheel entries of 100 across.
const int ciWidth = 300;
const int ciHeight = 60;
// Opaque black, cleared into the frame before each draw.
const uB_UInt cuiScreen = 0xFF000000u;
const ImageResource_t ceImage = static_cast<ImageResource_t>(4);
const FontResource_t ceLarge = static_cast<FontResource_t>(2);
// Three distinct opaque colours, one per region of the nine-patch, so a probe shows which part of
// the image reached a pixel.
const uint32_t cuiCorner = 0xFF808000u;
const uint32_t cuiEdge = 0xFF404040u;
const uint32_t cuiCentre = 0xFF202020u;

// 12 x 12: 4 x 4 corners, edges and centre in their own colours.
std::vector<uint32_t> PatchPixels()
{
    // Every pixel starts as edge. One in both the outer 4 rows and the outer 4 columns becomes
    // corner, and one in neither becomes centre: (2, 2) is corner, (5, 2) stays edge and (5, 5) is
    // centre.
    std::vector<uint32_t> ak(12 * 12, cuiEdge);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const bool bX = x < 4 || x >= 8, bY = y < 4 || y >= 8;
            if (bX && bY)
                ak[static_cast<size_t>(y * 12 + x)] = cuiCorner;
            else if (!bX && !bY)
                ak[static_cast<size_t>(y * 12 + x)] = cuiCentre;
        }
    return ak;
}

// Sets the background that only streams set otherwise.
class CBackgroundWheel : public CGUIWheel
{
public:
    using CGUIWheel::CGUIWheel;
    void SetBackground(ImageResource_t eImage, const CGUINinePatch& kPatch)
    {
        // Writes the protected fields directly and requests the image from the resource manager.
        m_eBGImage = eImage;
        m_kNinePatch = kPatch;
        CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(eImage);
    }
};

class GUIWheelPixelTest : public CMemoryScreenFixture
{
protected:
    GUIWheelPixelTest() : CMemoryScreenFixture(ciWidth, ciHeight, cuiScreen) {}
    void SetUp() override
    {
        CMemoryScreenFixture::SetUp();
        const std::string kPath = m_kDir.File("patch.png");
        // The patch is written as a 12 x 12 PNG in the fixture's temporary directory and
        // registered below under ceImage.
        ASSERT_TRUE(WritePngFile(kPath, 12, 12, PatchPixels(), true));
        CGUIResourceManager& rk = CGUIComponentManager::GetInstance().GetResourceManager();
        rk.RegisterImageResource(uB_String(kPath.c_str()), ceImage, false);
        // ceLarge is DejaVu Sans at size 28 and is given only to the focussed entry.
        rk.RegisterFontResource(uB_String(cpcDejaVuSans), ceLarge, 28, CFntWrap::FNT_NORMAL, false);
    }
    void DrawFrame()
    {
        // With the frame cleared first, every pixel that differs from the screen colour was drawn
        // in this frame.
        std::fill(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end(), cuiScreen);
        m_pkRoot->UpdateInvalidation();
        const CGUIRect kAll(0, 0, ciWidth, ciHeight);
        // The whole screen is invalidated and clipped to, so the root draws everything.
        m_pkScreen->m_pkGfx->SetInvalidatedRect(0, 0, ciWidth, ciHeight);
        m_pkScreen->m_pkGfx->SetCliprect(kAll);
        m_pkRoot->HandleDraw(kAll);
    }
    // The frame is row-major: pixel (x, y) is at y * 300 + x.
    uint32_t At(int x, int y) const { return m_pkScreen->m_akFrame[static_cast<size_t>(y * ciWidth + x)]; }
    // Pixels in the cell that the predicate takes, and the rows that hold any of them.
    template <class P>
    std::pair<int, int> Count(int x1, int x2, P kTake) const
    {
        // Rows counts rows with at least one pixel taken, a measure of how tall the glyphs in the
        // cell are.
        int iPixels = 0, iRows = 0;
        for (int y = 0; y < ciHeight; ++y)
        {
            int iRow = 0;
            for (int x = x1; x < x2; ++x)
                iRow += kTake(At(x, y)) ? 1 : 0;
            iPixels += iRow;
            iRows += iRow > 0 ? 1 : 0;
        }
        return std::make_pair(iPixels, iRows);
    }

    CTempDir m_kDir;
};

// Pixels are ARGB32: bits 16 to 23 red, 8 to 15 green, 0 to 7 blue. Green wants much green and
// little red; White wants all three channels above 160.
bool Green(uint32_t ui) { return ((ui >> 8) & 0xFF) > 160 && ((ui >> 16) & 0xFF) < 100; }
bool White(uint32_t ui) { return ((ui >> 16) & 0xFF) > 160 && ((ui >> 8) & 0xFF) > 160 && (ui & 0xFF) > 160; }

TEST_F(GUIWheelPixelTest, BackgroundThenEveryEntryTheCurrentOneInItsOwnFontAndColour)
{
    // Entries "2" .. "-2", 100 x 60 each; "0" is current and centred (100 .. 200), "1" and "-1" beside it.
    CBackgroundWheel* pk = new CBackgroundWheel(m_pkRoot.get(), 0, 0, ciWidth, ciHeight, ID(5));
    pk->SetMinValue(-2);
    pk->SetMaxValue(2);
    pk->SetStepSize(1);
    pk->SetDefaultNodeSize(100, 60);
    // Borders of 4 on every side match the 4 px corners of the 12 x 12 image.
    pk->SetBackground(ceImage, CGUINinePatch(4, 4, 4, 4));
    pk->SetEntriesColor(0xFFFFFFFFu);
    pk->SetFocussedEntryColor(0xFF00FF00u);
    pk->SetEntriesFont(ceDejaVuSans);
    pk->SetFocussedEntryFont(ceLarge);
    ASSERT_EQ(pk->GetCurrentValue(), uB_String("0"));
    DrawFrame();

    // The 4 x 4 corners keep their size at (0, 0) to (3, 3) and at (299, 59); the edges stretch
    // along the top and the left side; the centre fills the rest.
    const struct
    {
        int x, y;
        uint32_t ui;
    } akProbes[] = {{0, 0, cuiCorner}, {3, 3, cuiCorner}, {299, 59, cuiCorner}, {4, 0, cuiEdge},
                    {150, 0, cuiEdge}, {0, 30, cuiEdge},  {10, 10, cuiCentre},  {290, 50, cuiCentre}};
    for (const auto& p : akProbes)
        EXPECT_EQ(At(p.x, p.y), p.ui) << p.x << "," << p.y;

    // The focussed entry's cell, x 100 to 199, holds green and no white.
    const std::pair<int, int> kCurrentGreen = Count(100, 200, Green);
    EXPECT_GT(kCurrentGreen.first, 20) << "the current entry in its colour";
    EXPECT_EQ(Count(100, 200, White).first, 0);
    for (int x : {0, 200})
    {
        SCOPED_TRACE(x);
        const std::pair<int, int> kWhite = Count(x, x + 100, White);
        EXPECT_GT(kWhite.first, 10) << "the other entries in theirs";
        EXPECT_EQ(Count(x, x + 100, Green).first, 0);
        // More rows hold green than white, which holds only if the focussed font draws taller
        // glyphs than the entries' font.
        EXPECT_GT(kCurrentGreen.second, kWhite.second) << "the current entry's font is the larger";
    }
}

}  // namespace
