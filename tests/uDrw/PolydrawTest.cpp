// Tests of the edge records that SetupAAPolygon makes for the anti-aliased fill.
#include "uDrwTestSupport.h"

#include "uDrw_PolyAATables.h"
#include "uDrw_Polydraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The clip limits, handed to SetupAAPolygon with Y first: columns 0 to 63 and rows 0 to 47.
const uB_Int ciMaxX = 63, ciMaxY = 47;

// The records of one set-up, as they hang in the scan list.
struct AASetup
{
    // One record more than there are vertices; SetupAAPolygon writes into this array through
    // data().
    std::vector<uDrw_AAEdgeBucket> kBuckets;
    // Rows 0 to ciMaxY + 1 (49 heads), so a list may start at row 48, one below the clip, as the
    // "first row below the clip" case shows.
    std::vector<uDrw_AAEdgeBucket*> kScan;
    // SetupAAPolygon writes iStart through its reference parameter; -1 is only the value before
    // the call.
    int iStart = -1;
    bool bResult = false;

    explicit AASetup(const std::vector<uDrw_Coord2D>& kPoly)
        : kBuckets(kPoly.size() + 1), kScan(ciMaxY + 2, nullptr)
    {
        // A pitch of sizeof(uDrw_Coord2D) means the vertices are read one after another from
        // kPoly.
        bResult = SetupAAPolygon(ciMaxY, ciMaxX, kBuckets.data(), kPoly.data(), sizeof(uDrw_Coord2D), kScan.data(),
                                 iStart, static_cast<uB_UInt>(kPoly.size()));
    }
    std::vector<const uDrw_AAEdgeBucket*> Records() const
    {
        std::vector<const uDrw_AAEdgeBucket*> k;
        // Walks every row list from its head through next, so each record hung in any row is
        // counted once per appearance.
        for (int r = 0; r < ciMaxY + 2; ++r)
            for (const uDrw_AAEdgeBucket* p = kScan[r]; p != nullptr; p = p->next)
            {
                // Every linked record must lie inside kBuckets; a pointer outside it would fail
                // here before it is counted.
                EXPECT_TRUE(p >= kBuckets.data() && p < kBuckets.data() + kBuckets.size());
                k.push_back(p);
            }
        return k;
    }
};
}  // namespace

TEST(SetupAAPolygon, AcceptsOrRefusesPolygons)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* pcName;
        std::vector<uDrw_Coord2D> kPoly;
        bool bResult;
        size_t uiRecords;
        int iStart;
    } akCases[] = {
        {"triangle", {{10, 10.2f}, {20, 15}, {12, 30}}, true, 3, 10},
        {"repeated vertex", {{10, 10}, {20, 15}, {20, 15}}, false, 2, 10},
        {"vertex left of 0", {{10, 10}, {-0.001f, 15}, {20, 30}}, false, 1, 10},
        {"vertex below the last row", {{10, 10}, {20, 48.5f}, {20, 30}}, false, 1, 10},
        {"NaN vertex", {{10, 10}, {fNaN, 15}, {20, 30}}, false, 1, 10},
        {"NaN in the last vertex", {{10, 10}, {20, 15}, {fNaN, 30}}, false, 0, 32767},
        {"in the last row", {{10, 47.5f}, {20, 48}, {15, 48}}, true, 3, 47},
        {"first row below the clip", {{10, 48}, {20, 48}, {15, 48}}, false, 3, 48},
        {"on the far edges", {{0, 0}, {64, 0}, {64, 48}}, true, 3, 0},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // A fresh set-up for each case, so no case sees records or lists from another.
        const AASetup k(c.kPoly);
        EXPECT_EQ(k.bResult, c.bResult);
        EXPECT_EQ(k.Records().size(), c.uiRecords);
        EXPECT_EQ(k.iStart, c.iStart);
    }
}

TEST(SetupAAPolygon, RecordsOfOneTriangle)
{
    // A vertex at x = ClipMaxX + 1 is pulled in to ClipMaxX + 0.99.
    const AASetup k({{10, 10.2f}, {64, 30.5f}, {10, 30.5f}});
    ASSERT_TRUE(k.bResult);
    const std::vector<const uDrw_AAEdgeBucket*> kRecords = k.Records();
    ASSERT_EQ(kRecords.size(), 3u);
    // 63 + 0.99 as a float, compared exactly with X1 below, so the clamp must give this same
    // float.
    const float fClamped = 63.0f + 0.99f;
    int iClamped = 0;
    for (const uDrw_AAEdgeBucket* p : kRecords)
    {
        if (p->X1 == fClamped)
            ++iClamped;
        EXPECT_LE(p->xsleft, p->xsright);
        EXPECT_LE(p->xsright, 63) << "no column beyond the clip";
    }
    EXPECT_EQ(iClamped, 2) << "both edges ending at the clamped vertex";

    // The first edge, from the last vertex up to the first: vertical at x = 10, from row 10.
    const uDrw_AAEdgeBucket& e = k.kBuckets[0];
    EXPECT_EQ(e.ybot, 30);
    EXPECT_EQ(e.X1, 10.0f);
    EXPECT_EQ(e.edgeflags, 1);
    EXPECT_FLOAT_EQ(e.xslope, 0.0f);
    EXPECT_EQ(e.xsleft, 10);
    EXPECT_EQ(e.xsright, 10);
    EXPECT_EQ(static_cast<uB_UInt>(e.cliptop), g_auiClipmasks[3]);
    EXPECT_EQ(static_cast<uB_UInt>(e.clipbot), g_auiClipmasks[8] ^ 0x3FFFFFFFu);
    // Normal (-dy, dx) / (0.8 len) = (-1.25, 0): steep (oct bit 0), ny >= 0 (bit 1), w = 0.
    EXPECT_EQ(e.nx, -static_cast<int>(1.25 * 67108864));
    EXPECT_EQ(e.ny, 0);
    EXPECT_EQ(e.normalmask, (3 * 16 + 0) * 32);
    // The centre of pixel (10, 10) lies 0.5 px right of the line: dist = 2^26 (1 + 1.25 x -0.5).
    EXPECT_EQ(e.dist, static_cast<int>(67108864 * (1.0 - 0.625)));
    // Both edges out of vertex 0 start in row 10; the record made later heads the list and links
    // to the earlier one.
    EXPECT_EQ(k.kScan[10], &k.kBuckets[1]) << "pushed in front of the first edge of the row";
    EXPECT_EQ(k.kBuckets[1].next, &k.kBuckets[0]);
}

TEST(SetupAAPolygon, EdgeInsideOneRow)
{
    const struct
    {
        std::vector<uDrw_Coord2D> kPoly;
        float fSlope;
        int iLeft, iRight;
    } akCases[] = {
        {{{10, 10.2f}, {20, 10.7f}, {15, 30}}, 1.0f, 10, 20},
        {{{20, 10.2f}, {10, 10.7f}, {15, 30}}, -1.0f, 10, 20},
    };
    for (const auto& c : akCases)
    {
        const AASetup k(c.kPoly);
        ASSERT_TRUE(k.bResult);
        // The edge between the first two vertices.
        const uDrw_AAEdgeBucket& e = k.kBuckets[1];
        EXPECT_EQ(e.edgeflags, 3);
        EXPECT_EQ(e.xipol, 0.0f);
        EXPECT_EQ(e.xslope, c.fSlope);
        EXPECT_EQ(e.xsleft, c.iLeft);
        EXPECT_EQ(e.xsright, c.iRight);
        EXPECT_EQ(e.ybot, 10);
    }
}
