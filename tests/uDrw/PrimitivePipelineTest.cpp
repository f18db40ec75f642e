// Tests of the primitive pipeline on a bitmap that writes down every line, dot and polygon it is handed.
#include "PrimitiveTestSupport.h"
#include "uDrwTestSupport.h"

#include "uDrw_Lineflags.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_Primitive.h"
#include "uDrw_Screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
typedef uDrw_Primitive P;
typedef uDrw_Bitmap B;
typedef uDrw_RenderState RS;

struct Item
{
    enum Kind
    {
        LINE,
        DOT,
        POLY
    } eKind;
    std::vector<float> kValues;  // line: x0 y0 x1 y1; dot: x y; polygon: the records as floats
    uDrw_Color kColor;
    uB_Flag ulFlags;
    float w0, w1;  // line widths, dot radius in w0
    uB_UInt uiCount, uiPitch;
    float vPatternOffset, vRefLen;  // the pattern states when the item was drawn
};

// Draws nothing: writes down what the pipeline hands on, with the pattern states of that moment.
class RecordingBitmap : public TestBitmap
{
public:
    explicit RecordingBitmap(uDrw_Screen* pkScreen) : TestBitmap(pkScreen->GetWidth(), pkScreen->GetHeight())
    {
        m_pkScreen = pkScreen;
    }
    void DrawLine(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor, uB_Flag ulFlags,
                  uB_Value vStartWidth, uB_Value vEndWidth) override
    {
        Add({Item::LINE, {kStart.x, kStart.y, kEnd.x, kEnd.y}, kColor, ulFlags, vStartWidth, vEndWidth, 2, 0, 0, 0});
    }
    void DrawDot(uB_Value vX, uB_Value vY, uB_Value vRadius, uDrw_Color kColor, uB_Flag uiFlags) override
    {
        Add({Item::DOT, {vX, vY}, kColor, uiFlags, vRadius, 0, 1, 0, 0, 0});
    }
    void RenderPrimitivePoly(void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                             uDrw_Color kColor) override
    {
        Item k{Item::POLY, {}, kColor, ulFlags, 0, 0, uiCount, uiPitch, 0, 0};
        k.kValues.resize(static_cast<size_t>(uiCount) * uiPitch / 4);
        std::memcpy(k.kValues.data(), pvValues, k.kValues.size() * 4);
        Add(k);
    }
    using TestBitmap::DrawLine;
    using TestBitmap::DrawPolygon;
    using uDrw_Bitmap::DrawDot;

    std::vector<Item> m_kItems;

private:
    void Add(Item k)
    {
        k.vPatternOffset = GetState(RS::LINEPATTERNOFFSET).vValue;
        k.vRefLen = GetState(RS::I_LINPATREFLEN).vValue;
        m_kItems.push_back(k);
    }
};

const uDrw_Color kWhite = 0xFFFFFFFF;

class PipelineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_kLib.Get(), nullptr);
        // 640 x 480 with the default view: P00 = 160, P11 = 120, P22 = 0.5, centre (320, 240).
        m_pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 640, 480, 1, 0);
        ASSERT_NE(m_pkScreen, nullptr);
        m_pkBitmap = new RecordingBitmap(m_pkScreen);
        // The default view, set as a back end sets it: the base depth follows it.
        m_pkBitmap->SetView(1.0f, uDrw_Vector2(1, 1), uDrw_Vector2(0, 0), 1.0f, 5000.0f, 90.0f);
        ASSERT_EQ(States().GetValue(RS::BASEDEPTH), 160.0f);
        States().Set(RS::COLOR1, kWhite);
        States().Set(RS::LINEWIDTH, 2.0f);
        States().Set(RS::POINTSIZE, 3.0f);
    }
    void TearDown() override
    {
        delete m_pkBitmap;
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }
    RS& States() { return m_pkScreen->RenderState; }
    std::vector<Item>& Items() { return m_pkBitmap->m_kItems; }

    // A primitive of the screen with its coordinates written.
    P* Make(uB_Flag uiLayout, std::initializer_list<std::initializer_list<float>> kVertices)
    {
        P* pk = m_pkScreen->CreatePrimitive(uiLayout, static_cast<uB_UShort>(kVertices.size()), 0);
        EXPECT_NE(pk, nullptr);
        m_kOwned.emplace_back(pk);
        if (pk != nullptr)
            WriteVertices(*pk, kVertices);
        return pk;
    }
    static void SetIndices(P* pk, uB_Flag uiType, uB_UShort usElements, std::initializer_list<uB_UShort> kIdx)
    {
        ASSERT_TRUE(pk->AddBuffer(P::BT_INDEX, usElements, uiType));
        std::vector<uB_UShort> k(kIdx);
        std::memcpy(pk->GetBuffer(P::BT_INDEX, 0), k.data(), k.size() * 2);
    }
    static void ExpectLine(const Item& k, float x0, float y0, float x1, float y1)
    {
        ASSERT_EQ(k.eKind, Item::LINE);
        EXPECT_FLOAT_EQ(k.kValues[0], x0);
        EXPECT_FLOAT_EQ(k.kValues[1], y0);
        EXPECT_FLOAT_EQ(k.kValues[2], x1);
        EXPECT_FLOAT_EQ(k.kValues[3], y1);
    }

    LibraryScope m_kLib;
    uDrw_Screen* m_pkScreen = nullptr;
    RecordingBitmap* m_pkBitmap = nullptr;

private:
    struct Releaser
    {
        void operator()(P* pk) const
        {
            if (pk != nullptr)
                pk->Release();
        }
    };
    std::vector<std::unique_ptr<P, Releaser>> m_kOwned;
};
}  // namespace

TEST_F(PipelineTest, OpenAndClosedPolylines)
{
    P* pk = Make(P::CLF_XY, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_LINES | B::PRIM_ANTIALIAS | B::PRIM_NOCLIP | uDrw_LF_WIDE_T);
    ASSERT_EQ(Items().size(), 3u);
    ExpectLine(Items()[0], 0, 0, 10, 0);
    ExpectLine(Items()[1], 10, 0, 10, 10);
    ExpectLine(Items()[2], 10, 10, 0, 10);
    for (const Item& k : Items())
    {
        EXPECT_EQ(k.kColor, kWhite);
        EXPECT_EQ(k.ulFlags, static_cast<uB_Flag>(uDrw_LF_ANTIALIAS | uDrw_LF_WIDE_T)) << "no-clip is not passed on";
        EXPECT_EQ(k.w0, 2.0f);
        EXPECT_EQ(k.w1, 2.0f);
    }
    Items().clear();
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_LINES | B::PRIM_CLOSED);
    ASSERT_EQ(Items().size(), 4u);
    ExpectLine(Items()[0], 0, 10, 0, 0);
    ExpectLine(Items()[3], 10, 10, 0, 10);

    // Fewer than two vertices: nothing, open or closed (the second vertex does not exist).
    P* pkOne = Make(P::CLF_XY, {{5, 5}});
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkOne, B::PRIM_LINES);
    m_pkBitmap->DrawPrimitive(pkOne, B::PRIM_LINES | B::PRIM_CLOSED);
    EXPECT_TRUE(Items().empty());
    // Neither lines, points nor filled: nothing.
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_CLOSED);
    EXPECT_TRUE(Items().empty());
}

TEST_F(PipelineTest, RoundFlagsOfPolylineSegments)
{
    const uB_Flag S = uDrw_LF_ROUND_START, E = uDrw_LF_ROUND_END;
    struct Case
    {
        uB_Flag ulFlags;
        bool bPattern;
        std::vector<uB_Flag> kExpected;  // per segment, in drawing order
    };
    const Case akCases[] = {
        {B::PRIM_ROUND_START | B::PRIM_ROUND_END, false, {S, E}},
        {B::PRIM_ROUND_START | B::PRIM_ROUND_END | B::PRIM_ROUND_CONNECT, false, {S | E, E}},
        {B::PRIM_ROUND_CONNECT, false, {E, 0}},
        {B::PRIM_ROUND_END, false, {0, E}},
        {B::PRIM_CLOSED | B::PRIM_ROUND_CONNECT, false, {E, E, E}},
        {B::PRIM_CLOSED | B::PRIM_ROUND_START, false, {S, 0, 0}},
        // The pattern drops the round flags and is passed on itself.
        {B::PRIM_ROUND_START | B::PRIM_ROUND_END | B::PRIM_ROUND_CONNECT, true, {uDrw_LF_PATTERN, uDrw_LF_PATTERN}},
    };
    P* pk = Make(P::CLF_XY, {{0, 0}, {10, 0}, {10, 10}});
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(testing::Message() << c.ulFlags << " pattern " << c.bPattern);
        States().Set(RS::LINEPATTERNENABLE, c.bPattern);
        Items().clear();
        m_pkBitmap->DrawPrimitive(pk, B::PRIM_LINES | c.ulFlags);
        ASSERT_EQ(Items().size(), c.kExpected.size());
        for (size_t i = 0; i < c.kExpected.size(); ++i)
            EXPECT_EQ(Items()[i].ulFlags, c.kExpected[i]) << i;
    }
}

TEST_F(PipelineTest, IndexedTrianglesAndLines)
{
    P* pk = Make(P::CLF_XY, {{0, 0}, {10, 0}, {0, 10}, {10, 10}});
    SetIndices(pk, P::IBLT_TRILIST, 2, {0, 1, 2, 1, 3, 2});
    ASSERT_TRUE(pk->AddBuffer(P::BT_INDEXATTRIB, 2, 0));
    const uDrw_Color akColors[2] = {0xFF112233, 0xFF445566};
    std::memcpy(pk->GetBuffer(P::BT_INDEXATTRIB, 0), akColors, sizeof(akColors));

    m_pkBitmap->DrawPrimitive(pk, B::PRIM_FILLED | B::PRIM_ANTIALIAS | B::PRIM_HINT_CW);
    ASSERT_EQ(Items().size(), 2u);
    const float afTri[2][6] = {{0, 0, 10, 0, 0, 10}, {10, 0, 10, 10, 0, 10}};
    for (int i = 0; i < 2; ++i)
    {
        const Item& k = Items()[i];
        ASSERT_EQ(k.eKind, Item::POLY);
        EXPECT_EQ(k.uiCount, 3u);
        EXPECT_EQ(k.uiPitch, 8u);
        EXPECT_EQ(k.kColor, akColors[i]);
        EXPECT_EQ(k.ulFlags, static_cast<uB_Flag>(POLY_USE_RENDERSTATE | POLY_ANTIALIAS | POLY_HINT_CW));
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(k.kValues[j], afTri[i][j]) << i << " " << j;
    }

    // As lines: three edges per triangle, starting with the closing one.
    Items().clear();
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_LINES | B::PRIM_ROUND_START);
    ASSERT_EQ(Items().size(), 6u);
    ExpectLine(Items()[0], 0, 10, 0, 0);
    ExpectLine(Items()[1], 0, 0, 10, 0);
    ExpectLine(Items()[2], 10, 0, 0, 10);
    ExpectLine(Items()[3], 0, 10, 10, 0);
    EXPECT_EQ(Items()[0].ulFlags, static_cast<uB_Flag>(uDrw_LF_ROUND_START));
    EXPECT_EQ(Items()[5].kColor, akColors[1]);

    // A fan of 2: (0,1,2) and (0,2,3); a strip of 2: (0,1,2) and (1,2,3).
    P* pkFan = Make(P::CLF_XY, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    SetIndices(pkFan, P::IBLT_FAN, 2, {0, 1, 2, 3});
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkFan, B::PRIM_FILLED);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[1].kValues, (std::vector<float>{0, 0, 10, 10, 0, 10}));
    SetIndices(pkFan, P::IBLT_STRIPE, 2, {0, 1, 2, 3});
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkFan, B::PRIM_FILLED);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[1].kValues, (std::vector<float>{10, 0, 10, 10, 0, 10}));

    // A line list draws its lines, but filled it draws nothing.
    SetIndices(pkFan, P::IBLT_LINELIST, 2, {0, 2, 1, 3});
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkFan, B::PRIM_FILLED);
    EXPECT_TRUE(Items().empty());
    m_pkBitmap->DrawPrimitive(pkFan, B::PRIM_LINES);
    ASSERT_EQ(Items().size(), 2u);
    ExpectLine(Items()[1], 10, 0, 0, 10);
}

TEST_F(PipelineTest, ColoursPastTheirBufferTakeColor1AndBadIndicesAreSkipped)
{
    // Per-vertex colours for two vertices; the coordinates grow to four, the colours do not.
    P* pk = m_pkScreen->CreatePrimitive(P::CLF_XY | P::ALF_COLOR, 2, 0);
    ASSERT_NE(pk, nullptr);
    std::unique_ptr<P, void (*)(P*)> kGuard(pk, [](P* p) { p->Release(); });
    ASSERT_TRUE(pk->ResizeCoordBuffer(4));
    const uDrw_Coord2D akV[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    std::memcpy(pk->GetBuffer(P::BT_COORD, 0), akV, sizeof(akV));
    const uDrw_Color akColors[2] = {0xFF0000FF, 0xFF00FF00};
    std::memcpy(pk->GetBuffer(P::BT_ATTRIB, P::ALF_COLOR), akColors, sizeof(akColors));
    SetIndices(pk, P::IBLT_TRILIST, 4, {0, 1, 2, 1, 3, 2, 0, 3, 1, 0, 9, 1});
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_FILLED);
    ASSERT_EQ(Items().size(), 3u) << "the element with vertex 9 is not drawn";
    EXPECT_EQ(Items()[0].kColor, akColors[0]);
    EXPECT_EQ(Items()[1].kColor, akColors[1]);
    EXPECT_EQ(Items()[2].kColor, kWhite) << "element 2 has no colour of its own";

    // Index colours for one element of two.
    P* pkIdx = Make(P::CLF_XY, {{0, 0}, {10, 0}, {0, 10}});
    SetIndices(pkIdx, P::IBLT_TRILIST, 2, {0, 1, 2, 2, 1, 0});
    ASSERT_TRUE(pkIdx->AddBuffer(P::BT_INDEXATTRIB, 1, 0));
    std::memcpy(pkIdx->GetBuffer(P::BT_INDEXATTRIB, 0), &akColors[1], 4);
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkIdx, B::PRIM_LINES);
    ASSERT_EQ(Items().size(), 6u);
    EXPECT_EQ(Items()[2].kColor, akColors[1]);
    EXPECT_EQ(Items()[3].kColor, kWhite);
}

TEST_F(PipelineTest, PointsIgnoreTheIndexBuffer)
{
    P* pk = Make(P::CLF_XY, {{1, 2}, {3, 4}, {5, 6}});
    SetIndices(pk, P::IBLT_LINELIST, 1, {0, 2});
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_POINTS | B::PRIM_ANTIALIAS | B::PRIM_CLOSED | B::PRIM_3DWIDTH);
    ASSERT_EQ(Items().size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        const Item& k = Items()[i];
        ASSERT_EQ(k.eKind, Item::DOT);
        EXPECT_EQ(k.kValues, (std::vector<float>{1.0f + 2 * i, 2.0f + 2 * i}));
        EXPECT_EQ(k.w0, 3.0f) << "the point size; 3-D width means nothing in 2-D";
        EXPECT_EQ(k.ulFlags, static_cast<uB_Flag>(B::DOT_ANTIALIAS));
        EXPECT_EQ(k.kColor, kWhite);
    }
    // In 3-D: per-vertex colours, and only points between the planes.
    P* pk3 = Make(P::CLF_XYZ | P::ALF_COLOR, {{1, 0, 4}, {0, 0, 1}, {0, 1, 2}});
    const uDrw_Color akColors[3] = {1, 2, 3};
    std::memcpy(pk3->GetBuffer(P::BT_ATTRIB, 0), akColors, sizeof(akColors));
    Items().clear();
    m_pkBitmap->DrawPrimitive(pk3, B::PRIM_POINTS | B::PRIM_3DWIDTH);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[0].kValues, (std::vector<float>{400, 240}));
    EXPECT_EQ(Items()[0].kColor, 1u);
    EXPECT_FLOAT_EQ(Items()[0].w0, 160 * 0.5f * 3 * 0.5f);
    EXPECT_EQ(Items()[1].kValues, (std::vector<float>{320, 360}));
    EXPECT_EQ(Items()[1].kColor, 3u);
    EXPECT_FLOAT_EQ(Items()[1].w0, 240.0f) << "on the near plane rhw is 1";
}

TEST_F(PipelineTest, TrianglesClippedAtTheNearPlane)
{
    // Entirely behind the near plane (z = 2): nothing.
    P* pkBehind = Make(P::CLF_XYZ, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1.5f}});
    m_pkBitmap->DrawPrimitive(pkBehind, B::PRIM_FILLED);
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(pkBehind->GetState() & P::SF_PROJECTED);

    // One vertex behind it: a quadrilateral of projected vertices.
    P* pk = Make(P::CLF_XYZ, {{0, 0, 4}, {2, 0, 4}, {0, 2, 0}});
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_FILLED);
    ASSERT_EQ(Items().size(), 1u);
    const Item& k = Items()[0];
    EXPECT_EQ(k.uiCount, 4u);
    EXPECT_EQ(k.uiPitch, 12u);
    EXPECT_EQ(k.ulFlags, static_cast<uB_Flag>(POLY_USE_RENDERSTATE));
    // The cut on the edge into vertex 0, (0, 0, 4) at the centre with 1/w = 0.5, (2, 0, 4), the
    // cut on the edge out of it; both cuts lie on the near plane.
    EXPECT_FLOAT_EQ(k.kValues[3], 320);
    EXPECT_FLOAT_EQ(k.kValues[4], 240);
    EXPECT_FLOAT_EQ(k.kValues[5], 0.5f);
    EXPECT_FLOAT_EQ(k.kValues[6], 480);
    for (int i : {0, 3})
        EXPECT_NEAR(k.kValues[i * 3 + 2], 1.0f, 1e-4) << i;
    EXPECT_NEAR(k.kValues[0], 320, 1e-3);
    EXPECT_NEAR(k.kValues[1], 240 + 0.99995f * 120 / 1.00005f, 1e-2);
    EXPECT_TRUE(pk->GetState() & P::SF_PROJECTED);

    // The same through an index buffer, each triangle on its own.
    SetIndices(pk, P::IBLT_TRILIST, 1, {0, 1, 2});
    Items().clear();
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_FILLED);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0].uiCount, 4u);
    EXPECT_EQ(Items()[0].uiPitch, 12u);
}

TEST_F(PipelineTest, CullingOfIndexedTriangles)
{
    // Projected: (320,240), (400,240), (320,300), (400,300).
    P* pk = Make(P::CLF_XYZ, {{0, 0, 4}, {1, 0, 4}, {0, 1, 4}, {1, 1, 4}});
    struct Case
    {
        uB_Flag uiType;
        std::initializer_list<uB_UShort> kIdx;
        RS::Culling_Modes eCull;
        size_t uiDrawn;
    };
    const Case akCases[] = {
        {P::IBLT_TRILIST, {0, 1, 2}, RS::CULL_CW, 1},
        {P::IBLT_TRILIST, {0, 2, 1}, RS::CULL_CW, 0},
        {P::IBLT_TRILIST, {0, 2, 1}, RS::CULL_CCW, 1},
        {P::IBLT_TRILIST, {0, 1, 2}, RS::CULL_CCW, 0},
        {P::IBLT_TRILIST, {0, 2, 1}, RS::CULL_NONE, 1},
        // The strip's second triangle (1, 2, 3) turns the other way and counts negated.
        {P::IBLT_STRIPE, {0, 1, 2, 3}, RS::CULL_CW, 2},
        {P::IBLT_STRIPE, {0, 1, 2, 3}, RS::CULL_CCW, 0},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(testing::Message() << c.uiType << " cull " << c.eCull);
        SetIndices(pk, c.uiType, c.uiType == P::IBLT_STRIPE ? 2 : 1, c.kIdx);
        States().Set(RS::CULLING, static_cast<uB_Int>(c.eCull));
        Items().clear();
        m_pkBitmap->DrawPrimitive(pk, B::PRIM_FILLED);
        EXPECT_EQ(Items().size(), c.uiDrawn);
    }
    // Without indices the polygon orientation test decides: CULL_CW keeps what it finds
    // counter-clockwise on the surface.
    P* pkPoly = Make(P::CLF_XYZ, {{0, 0, 4}, {1, 0, 4}, {1, 1, 4}});
    P* pkReversed = Make(P::CLF_XYZ, {{0, 0, 4}, {1, 1, 4}, {1, 0, 4}});
    States().Set(RS::CULLING, static_cast<uB_Int>(RS::CULL_CW));
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkPoly, B::PRIM_FILLED);
    m_pkBitmap->DrawPrimitive(pkReversed, B::PRIM_FILLED);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0].kValues[3], 400);
    EXPECT_EQ(Items()[0].kValues[7], 240) << "the reversed triangle";
    States().Set(RS::CULLING, static_cast<uB_Int>(RS::CULL_CCW));
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkPoly, B::PRIM_FILLED);
    m_pkBitmap->DrawPrimitive(pkReversed, B::PRIM_FILLED);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0].kValues[7], 300);
}

TEST_F(PipelineTest, DepthScaledWidths)
{
    P* pk = Make(P::CLF_XYZ, {{0, 0, 4}, {1, 0, 4}, {1, 0, 8}});
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_LINES | B::PRIM_3DWIDTH);
    ASSERT_EQ(Items().size(), 2u);
    // Base depth 160 x P22 0.5 x width 2, times rhw 0.5 at depth 4 and 0.25 at depth 8.
    EXPECT_FLOAT_EQ(Items()[0].w0, 80);
    EXPECT_FLOAT_EQ(Items()[0].w1, 80);
    EXPECT_FLOAT_EQ(Items()[1].w0, 80);
    EXPECT_FLOAT_EQ(Items()[1].w1, 40);
    EXPECT_EQ(Items()[0].ulFlags, static_cast<uB_Flag>(uDrw_LF_RESCALEPATTERN));
    ExpectLine(Items()[1], 400, 240, 360, 240);
    Items().clear();
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_LINES);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[1].w1, 2.0f);
}

TEST_F(PipelineTest, PatternAdvancesOverHiddenSegmentsAndRestoresTheReferenceLength)
{
    States().Set(RS::LINEPATTERNENABLE, true);
    States().Set(RS::I_LINPATREFLEN, 100.0f);
    States().Set(RS::LINEPATTERNOFFSET, 0.0f);
    const float vFactor = States().GetValue(RS::I_LINPATFACTOR);
    ASSERT_EQ(vFactor, 0.03125f);
    // Segment 0-1 hidden, 1-2 cut at its start, 2-3 cut at its end; reference lengths 64, 32, 16.
    P* pk = Make(P::CLF_XYZ | P::ALF_RL, {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 1}});
    const float afRL[4] = {64, 32, 16, 8};
    std::memcpy(pk->GetBuffer(P::BT_ATTRIB, P::ALF_RL), afRL, sizeof(afRL));
    m_pkBitmap->DrawPrimitive(pk, B::PRIM_LINES | B::PRIM_ROUND_START);
    ASSERT_EQ(Items().size(), 2u);
    const float f = (2.0001f - 1.0f) / 2.0f;  // the cut fraction at the near plane
    // Hidden: 64 x 1/32 = 2. Cut start: s = 32/32 = 1, offset 2 + f, reference length (1 - f) x 32.
    EXPECT_NEAR(Items()[0].vPatternOffset, 2.0f + f, 1e-4);
    EXPECT_NEAR(Items()[0].vRefLen, (1 - f) * 32, 1e-3);
    EXPECT_EQ(Items()[0].ulFlags, static_cast<uB_Flag>(uDrw_LF_PATTERN | uDrw_LF_RESCALEPATTERN));
    // Cut end: s = 0.5, no start cut; then the end fraction times s is added after drawing.
    EXPECT_NEAR(Items()[1].vPatternOffset, 2.0f + f, 1e-4);
    EXPECT_NEAR(Items()[1].vRefLen, (1 - f) * 16, 1e-3);
    EXPECT_NEAR(States().GetValue(RS::LINEPATTERNOFFSET), 2.0f + f + f * 0.5f, 1e-4);
    EXPECT_EQ(States().GetValue(RS::I_LINPATREFLEN), 100.0f);

    // Reference lengths for one vertex of three: hidden segments from vertex 1 on advance by the
    // current reference length instead of reading past the attribute buffer.
    P* pkShort = m_pkScreen->CreatePrimitive(P::CLF_XYZ | P::ALF_RL, 1, 0);
    ASSERT_NE(pkShort, nullptr);
    std::unique_ptr<P, void (*)(P*)> kGuard(pkShort, [](P* p) { p->Release(); });
    ASSERT_TRUE(pkShort->ResizeCoordBuffer(3));
    const uDrw_Coord3D akV[3] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 0.5f}};
    std::memcpy(pkShort->GetBuffer(P::BT_COORD, 0), akV, sizeof(akV));
    std::memcpy(pkShort->GetBuffer(P::BT_ATTRIB, P::ALF_RL), afRL, 4);
    States().Set(RS::LINEPATTERNOFFSET, 0.0f);
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkShort, B::PRIM_LINES);
    EXPECT_TRUE(Items().empty());
    EXPECT_FLOAT_EQ(States().GetValue(RS::LINEPATTERNOFFSET), 64 * vFactor + 100 * vFactor);
}

TEST_F(PipelineTest, MatrixForms)
{
    P* pk2 = Make(P::CLF_XY, {{0, 0}, {1, 0}});
    // 2x2: a 2-D primitive is turned and moved, a 3-D one is not drawn.
    m_pkBitmap->DrawPrimitive(pk2, uDrw_Matrix2(0, -1, 1, 0), uDrw_Vector2(5, 7), B::PRIM_LINES);
    ASSERT_EQ(Items().size(), 1u);
    ExpectLine(Items()[0], 5, 7, 5, 8);
    P* pk3 = Make(P::CLF_XYZ, {{0, 0, 4}, {1, 0, 4}});
    Items().clear();
    m_pkBitmap->DrawPrimitive(pk3, uDrw_Matrix2::IDENTITY, uDrw_Vector2(0, 0), B::PRIM_LINES);
    EXPECT_TRUE(Items().empty());
    // 3x3: both kinds in perspective.
    m_pkBitmap->DrawPrimitive(pk2, uDrw_Matrix3::IDENTITY, uDrw_Vector3(0, 0, 4), B::PRIM_LINES);
    m_pkBitmap->DrawPrimitive(pk3, uDrw_Matrix3::IDENTITY, uDrw_Vector3(0, 0, 4), B::PRIM_LINES);
    ASSERT_EQ(Items().size(), 2u);
    ExpectLine(Items()[0], 320, 240, 400, 240);
    ExpectLine(Items()[1], 320, 240, 360, 240);
    // The primitive's own transformed buffer is drawn when a transform filled it.
    pk2->Transform2d(uDrw_Matrix2::IDENTITY, uDrw_Vector2(100, 0), 0);
    Items().clear();
    m_pkBitmap->DrawPrimitive(pk2, B::PRIM_LINES);
    ASSERT_EQ(Items().size(), 1u);
    ExpectLine(Items()[0], 100, 0, 101, 0);
    pk2->Transform3d(uDrw_Matrix3::IDENTITY, uDrw_Vector3(0, 0, 4), 0);
    Items().clear();
    m_pkBitmap->DrawPrimitive(pk2, B::PRIM_LINES);
    ASSERT_EQ(Items().size(), 1u);
    ExpectLine(Items()[0], 320, 240, 400, 240);
}

TEST_F(PipelineTest, VertexCountsBeyondSixteenBitsAreRefused)
{
    // Twice the vertex count is the clipper's worst case; beyond 65535 it must not wrap into a
    // short scratch buffer.
    for (uB_UShort usCount : {static_cast<uB_UShort>(32767), static_cast<uB_UShort>(40000)})
    {
        SCOPED_TRACE(usCount);
        P* pk = m_pkScreen->CreatePrimitive(P::CLF_XYZ, usCount, 0);
        ASSERT_NE(pk, nullptr);
        std::unique_ptr<P, void (*)(P*)> kGuard(pk, [](P* p) { p->Release(); });
        // A zig-zag between before the near and beyond the far plane: every edge but the closing one
    // (both ends even) is cut twice.
        uDrw_Coord3D* pkV = static_cast<uDrw_Coord3D*>(pk->GetBuffer(P::BT_COORD, 0));
        for (uB_UInt i = 0; i < usCount; ++i)
            pkV[i] = {static_cast<float>(i % 7), static_cast<float>(i % 5), (i & 1) ? 1.0f : 6000.0f};
        Items().clear();
        m_pkBitmap->DrawPrimitive(pk, B::PRIM_FILLED);
        if (usCount == 40000)
            EXPECT_TRUE(Items().empty());
        else
        {
            ASSERT_EQ(Items().size(), 1u);
            EXPECT_EQ(Items()[0].uiCount, 2u * (usCount - 1u));
        }
    }
}

TEST(PipelineOnASurface, FilledAndOutlinedSquareReachThePixels)
{
    LibraryScope kLib;
    uDrw_Screen* pkScreen = kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 20, 20, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    uDrw_Bitmap* pkTarget = pkScreen->GetActiveBitmap();
    ASSERT_NE(pkTarget, nullptr);
    pkScreen->RenderState.Set(RS::COLOR1, static_cast<uB_UInt>(0xFFFF0000));
    pkScreen->RenderState.Set(RS::LINEWIDTH, 1.0f);
    P* pk = pkScreen->CreatePrimitive(P::CLF_XY, 4, 0);
    ASSERT_NE(pk, nullptr);
    const uDrw_Coord2D akV[4] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    std::memcpy(pk->Lock(P::BT_COORD, P::LF_WRITEONLY), akV, sizeof(akV));
    pk->Unlock(P::BT_COORD);
    auto Pixel = [&](int x, int y) {
        return static_cast<const uB_UInt*>(pkTarget->m_pkData)[y * pkTarget->GetPitch() / 4 + x];
    };
    auto CountRed = [&]() {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                n += Pixel(x, y) == 0xFFFF0000u;
        return n;
    };

    pkTarget->Clear(0);
    pkScreen->DrawPrimitive(pk, B::PRIM_FILLED);
    EXPECT_EQ(CountRed(), 100) << "rows and columns 2 to 11";
    EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(Pixel(12, 12), 0u);

    pkTarget->Clear(0);
    pkScreen->DrawPrimitive(pk, B::PRIM_LINES | B::PRIM_CLOSED);
    EXPECT_EQ(Pixel(7, 2), 0xFFFF0000u);
    EXPECT_EQ(Pixel(2, 7), 0xFFFF0000u);
    EXPECT_EQ(Pixel(7, 7), 0u) << "an outline only";
    pk->Release();
    pkScreen->Release();
}

TEST_F(PipelineTest, RoundFlagsAndIndexedLinesAfterTheDepthClip)
{
    const uB_Flag R = uDrw_LF_RESCALEPATTERN, S = uDrw_LF_ROUND_START, E = uDrw_LF_ROUND_END;
    // The first segment lies behind the near plane: the start cap goes to the first one drawn.
    P* pkOpen = Make(P::CLF_XYZ, {{0, 0, 1}, {0, 0, 1.5f}, {0, 0, 4}, {1, 0, 4}});
    m_pkBitmap->DrawPrimitive(pkOpen, B::PRIM_LINES | B::PRIM_ROUND_START | B::PRIM_ROUND_END);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[0].ulFlags, R | S);
    EXPECT_EQ(Items()[1].ulFlags, R | E);

    // Closed with round joins: a segment cut by the near plane also gets a start cap.
    P* pkClosed = Make(P::CLF_XYZ, {{0, 0, 1}, {0, 0, 4}, {1, 0, 4}});
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkClosed, B::PRIM_LINES | B::PRIM_CLOSED | B::PRIM_ROUND_CONNECT);
    ASSERT_EQ(Items().size(), 3u);
    EXPECT_EQ(Items()[0].ulFlags, R | E | S) << "2 to 0, cut at its end";
    EXPECT_EQ(Items()[1].ulFlags, R | E | S) << "0 to 1, cut at its start";
    EXPECT_EQ(Items()[2].ulFlags, R | E);
    ExpectLine(Items()[2], 320, 240, 400, 240);

    // Indexed lines in 3-D: each clipped on its own, the hidden one dropped, caps on every line.
    SetIndices(pkOpen, P::IBLT_LINELIST, 2, {0, 1, 0, 3});
    Items().clear();
    m_pkBitmap->DrawPrimitive(pkOpen, B::PRIM_LINES | B::PRIM_ROUND_END);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0].ulFlags, E);
    EXPECT_NEAR(Items()[0].kValues[0], 320 + (2.0001f - 1) / 3 * 160 / 1.00005f, 1e-2) << "starts on the near plane";
    EXPECT_FLOAT_EQ(Items()[0].kValues[2], 400);
}
