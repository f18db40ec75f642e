// Tests of the stretched-blit set-up: steps, first samples, rejection and destination clipping, as one table.
#include "uDrwTestSupport.h"

#include "uDrw_StretchBlitParam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace
{
// The filter flag; rows that leave it out expect nearest sampling.
const uB_Flag BILIN = uDrw_Bitmap::BLIT_BILINEAR;
// A row cannot expect INT32_MIN itself, because that value marks a field as unchecked.
const int ANY = INT32_MIN;  // a value the case does not check

// One row of the table: the bitmaps, the clip, the request passed to CalcParams, whether it should
// draw, and the outputs expected when it does.
struct ParamCase
{
    const char* acName;
    int iSrcW, iSrcH;        // source bitmap
    // With a width of 0 the test passes a null mask, so the mask's height is not used.
    int iAlphaW, iAlphaH;    // mask bitmap, 0: none
    // Edges are inclusive: ClippedRightMovesSourceEnd clips at right 7, and its destination
    // starting at 4 keeps four columns, 4 to 7.
    int aiClip[4];           // destination clip rectangle (the destination is 64 x 64)
    // Sizes and positions of the source rectangle, then of the destination rectangle, in whole
    // pixels.
    int SW, SH, SX, SY, DW, DH, DX, DY;
    uB_Flag ulFlags;
    bool bDraw;
    // The steps, first samples and destination starts are 16.16 values (0x8000 is half a pixel);
    // iWidth and iHeight count destination pixels after clipping.
    int dx, dy, src_left, src_top, dst_left, dst_top, iWidth, iHeight, src_right;
};

// Named by its case name, so that test names do not carry the bytes (and pointer) of the case.
void PrintTo(const ParamCase& k, std::ostream* pkOut) { *pkOut << k.acName; }

// Worked clip rows: in ClippedLeftMovesSource the two columns left of x 0 each advance by 0x8000,
// so src_left is 0x10000 and six of the eight columns remain. In DestinationTouchesClipEdge seven
// columns (3 to 9) fall left of the clip, so src_left is 7 * 0x8000 = 0x38000 and one column is
// drawn. LargestDestination shows the step truncating: 0x10000 / 32767 gives 2.
const ParamCase akCases[] = {
    // name, src, alpha, clip, SW SH SX SY DW DH DX DY, flags, draw, dx dy src_left src_top dst_left dst_top w h src_right
    {"NearestDoubles", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 0, 8, 8, 0, 0, 0, true, 0x8000, 0x8000, 0, 0, 0, 0, 8, 8, 0x30000},
    {"NearestSevenToThree", 16, 16, 0, 0, {0, 0, 63, 63}, 7, 7, 0, 0, 3, 3, 0, 0, 0, true, 152917, 152917, 1, 1, 0, 0, 3, 3, ANY},
    {"NearestEqualCopies", 16, 16, 0, 0, {0, 0, 63, 63}, 10, 10, 2, 3, 10, 10, 5, 6, 0, true, 0x10000, 0x10000, 0x20000, 0x30000, 5 << 16, 6 << 16, 10, 10, 11 << 16},
    {"BilinearDoubles", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 0, 8, 8, 0, 0, BILIN, true, 28085, 28085, 0, 0, 0, 0, 8, 8, ANY},
    {"BilinearEqualStepsShort", 16, 16, 0, 0, {0, 0, 63, 63}, 10, 10, 0, 0, 10, 10, 0, 0, BILIN, true, 65535, 65535, 0, 0, 0, 0, 10, 10, ANY},
    {"BilinearHalves", 16, 16, 0, 0, {0, 0, 63, 63}, 8, 8, 0, 0, 4, 4, 0, 0, BILIN, true, 0x20000, 0x20000, 0x8000, 0x8000, 0, 0, 4, 4, ANY},
    {"BilinearThreeToTwo", 16, 16, 0, 0, {0, 0, 63, 63}, 3, 3, 0, 0, 2, 2, 0, 0, BILIN, true, 87380, 87380, 0x5556, 0x5556, 0, 0, 2, 2, ANY},
    {"BilinearOneHighIsNearest", 128, 4, 0, 0, {0, 0, 63, 63}, 100, 1, 0, 0, 300, 1, 0, 0, BILIN, true, 21845, 0x10000, 100, 0, 0, 0, 64, 1, ANY},
    {"BilinearOneWideDestination", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 1, 0, 1, 4, 0, 0, BILIN, true, 0, 65535, 0x10000, 0, 0, 0, 1, 4, ANY},
    {"SourceOneWiderThanBitmap", 16, 16, 0, 0, {0, 0, 63, 63}, 17, 4, 0, 0, 8, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"SourceStartsLeftOfBitmap", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, -1, 0, 8, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"SourceReachesPastBottom", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 13, 8, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"MaskOneNarrower", 16, 16, 7, 16, {0, 0, 63, 63}, 8, 4, 0, 0, 8, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"MaskOneLower", 16, 16, 16, 3, {0, 0, 63, 63}, 8, 4, 0, 0, 8, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"MaskJustLargeEnough", 16, 16, 8, 4, {0, 0, 63, 63}, 8, 4, 0, 0, 8, 8, 0, 0, 0, true, 0x10000, 0x8000, 0, 0, 0, 0, 8, 8, ANY},
    {"DestinationLeftOfClip", 16, 16, 0, 0, {10, 10, 50, 50}, 4, 4, 0, 0, 8, 8, 2, 20, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"DestinationRightOfClip", 16, 16, 0, 0, {10, 10, 50, 50}, 4, 4, 0, 0, 8, 8, 51, 20, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"DestinationAboveClip", 16, 16, 0, 0, {10, 10, 50, 50}, 4, 4, 0, 0, 8, 8, 20, 2, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"DestinationBelowClip", 16, 16, 0, 0, {10, 10, 50, 50}, 4, 4, 0, 0, 8, 8, 20, 51, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"DestinationTouchesClipEdge", 16, 16, 0, 0, {10, 10, 50, 50}, 4, 4, 0, 0, 8, 8, 3, 43, 0, true, 0x8000, 0x8000, 0x38000, 0, 10 << 16, 43 << 16, 1, 8, ANY},
    {"ClippedLeftMovesSource", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 0, 8, 8, -2, 0, 0, true, 0x8000, 0x8000, 0x10000, 0, 0, 0, 6, 8, ANY},
    {"ClippedRightMovesSourceEnd", 16, 16, 0, 0, {0, 0, 7, 63}, 4, 4, 0, 0, 8, 8, 4, 0, 0, true, 0x8000, 0x8000, 0, 0, 4 << 16, 0, 4, 8, 0x10000},
    {"ClippedTopAndBottom", 16, 16, 0, 0, {0, 5, 63, 9}, 4, 4, 0, 0, 8, 8, 0, 3, 0, true, 0x8000, 0x8000, 0, 0x10000, 0, 5 << 16, 8, 5, ANY},
    // Refusals before any division: empty rectangles, and what does not fit 16.16.
    {"ZeroDestinationWidth", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 0, 0, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"ZeroDestinationHeight", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 0, 8, 0, 0, 0, BILIN, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"ZeroSourceWidth", 16, 16, 0, 0, {0, 0, 63, 63}, 0, 4, 0, 0, 8, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"ZeroSourceHeight", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 0, 0, 0, 8, 8, 0, 0, BILIN, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"DestinationWidth32768", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 0, 32768, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"DestinationEndsPast32767", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 0, 40, 8, 32760, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"DestinationFarLeft", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 0, 0, 70000, 8, -69990, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"SourceXBeyond16Bits", 16, 16, 0, 0, {0, 0, 63, 63}, 4, 4, 70000, 0, 8, 8, 0, 0, 0, false, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {"LargestDestination", 16, 16, 0, 0, {0, 0, 63, 63}, 1, 1, 0, 0, 32767, 32767, -100, -100, 0, true, 2, 2, ANY, ANY, 0, 0, 64, 64, ANY},
};

// The fixture has no state; it only supplies GetParam for the table rows.
class CalcParamsTest : public ::testing::TestWithParam<ParamCase>
{
};

TEST_P(CalcParamsTest, MatchesTheTable)
{
    const ParamCase& c = GetParam();
    // Each row gets fresh bitmaps, so one row's clip cannot leak into another.
    TestBitmap kSrc(c.iSrcW, c.iSrcH);
    TestBitmap kAlpha(c.iAlphaW, c.iAlphaH);
    TestBitmap kDest(64, 64);
    kDest.SetCliprect(c.aiClip[0], c.aiClip[1], c.aiClip[2], c.aiClip[3]);
    // Every output starts at 0, so a field that CalcParams leaves unwritten still compares as a
    // defined value.
    uB_Fixed sl = 0, st = 0, sr = 0, sb = 0, dl = 0, dt = 0, dr = 0, db = 0, dx = 0, dy = 0;
    uB_Int w = 0, h = 0;
    // Sizes are converted to unsigned for the call; positions stay signed, so DestinationFarLeft
    // can pass -69990.
    const bool bDraw = uDrw_StretchBlitParam::CalcParams(
        &kSrc, c.iAlphaW != 0 ? &kAlpha : nullptr, &kDest, static_cast<uB_UInt>(c.SW), static_cast<uB_UInt>(c.SH),
        c.SX, c.SY, static_cast<uB_UInt>(c.DW), static_cast<uB_UInt>(c.DH), c.DX, c.DY, c.ulFlags, sl, st, sr, sb, dl,
        dt, dr, db, dx, dy, w, h);
    // ASSERT ends the case here, so outputs are never compared after a wrong accept or refuse
    // decision.
    ASSERT_EQ(c.bDraw, bDraw);
    // A refused request has no defined outputs, which is why refused rows fill them with ANY.
    if (!bDraw)
        return;
    // The expected, actual and name arrays share one order, so index i refers to the same field in
    // all three.
    const int aiExpected[] = {c.dx, c.dy, c.src_left, c.src_top, c.dst_left, c.dst_top, c.iWidth, c.iHeight, c.src_right};
    const int aiActual[] = {dx, dy, sl, st, dl, dt, w, h, sr};
    const char* aacNames[] = {"dx", "dy", "src_left", "src_top", "dst_left", "dst_top", "iWidth", "iHeight", "src_right"};
    for (int i = 0; i < 9; ++i)
    {
        if (aiExpected[i] != ANY)
        {
            // The field name is streamed so that a failure says which of the nine outputs differs.
            EXPECT_EQ(aiExpected[i], aiActual[i]) << aacNames[i];
        }
    }
}

// Google Test requires each generated name to be unique and made only of letters, digits and
// underscores; every acName in the table meets this.
INSTANTIATE_TEST_SUITE_P(Table, CalcParamsTest, ::testing::ValuesIn(akCases),
                         [](const ::testing::TestParamInfo<ParamCase>& info) { return info.param.acName; });

// Over many size pairs, every sample of the clipped walk (and with filtering its right and lower
// neighbour) lies inside the source rectangle.
TEST(CalcParams, SamplesStayInsideTheSourceRectangle)
{
    // The source is 300 pixels wide and high, so even SX 7 plus the largest width 257 stays inside
    // it and the source check never refuses.
    TestBitmap kSrc(300, 300);
    TestBitmap kDest(512, 512);
    // Clip edges are inclusive; they are checked below as 3 << 16 and column 400.
    kDest.SetCliprect(3, 5, 400, 380);
    const int aiSizes[] = {1, 2, 3, 5, 7, 16, 33, 100, 257};
    // uB_Flag(0) gives the braced list a single element type.
    for (uB_Flag ulFlags : {uB_Flag(0), BILIN})
        for (int SW : aiSizes)
            for (int DW : aiSizes)
                for (int iDst : {-40, 0, 17})
                {
                    // The heights vary with the widths. For example, SW 100 gives SH (300 % 257) +
                    // 1 = 44, and SW 257 gives SH 1, which covers a one-pixel-high source.
                    const int SH = (SW * 3) % 257 + 1, DH = (DW * 5) % 300 + 1, SX = 7, SY = 11;
                    // These are left uninitialised because they are read only after CalcParams
                    // accepts the request.
                    uB_Fixed sl, st, sr, sb, dl, dt, dr, db, dx, dy;
                    uB_Int w, h;
                    if (!uDrw_StretchBlitParam::CalcParams(&kSrc, nullptr, &kDest, SW, SH, SX, SY, DW, DH, iDst,
                                                           iDst, ulFlags, sl, st, sr, sb, dl, dt, dr, db, dx, dy, w,
                                                           h))
                        continue;
                    // When filtering is on, each sample also reads the pixel one to the right and
                    // one below, so the last sample must stay one pixel further in.
                    const int iIn = uDrw_StretchBlitParam::IsFiltered(ulFlags, SW, SH) ? 1 : 0;
                    // The walk is computed in 64 bits: up to 397 steps of a step as large as 257
                    // << 16 overflows 32 bits.
                    const int64_t iLastX = (static_cast<int64_t>(sl) + int64_t(w - 1) * dx) >> 16;
                    const int64_t iLastY = (static_cast<int64_t>(st) + int64_t(h - 1) * dy) >> 16;
                    EXPECT_GE(sl >> 16, SX) << SW << " " << DW;
                    EXPECT_LE(iLastX + iIn, SX + SW - 1) << SW << " " << DW << " " << ulFlags;
                    EXPECT_LE(iLastY + iIn, SY + SH - 1) << SH << " " << DH << " " << ulFlags;
                    // The first destination column may not start left of clip column 3.
                    EXPECT_GE(dl, 3 << 16);
                    EXPECT_LE((dl >> 16) + w - 1, 400);
                }
}
}  // namespace
