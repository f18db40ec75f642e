// Tests of the shape builders: vertex tables of ellipses, arcs, rings, boxes, triangles and cuboid faces, reuse of a passed primitive, and refused counts.
#include "uDrwTestSupport.h"

#include "uDrw_Grobi.h"
#include "uDrw_Primitive.h"
#include "uDrw_Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
typedef uDrw_Grobi G;
typedef uDrw_Primitive P;

// One vertex of a CLF_XY coordinate buffer, read as two floats so Vertices can copy the buffer
// entry by entry.
struct Pt
{
    float x, y;
};

// A screen that can make no primitives, or only the first few.
class CStingyScreen : public uDrw_Screen
{
public:
    CStingyScreen(uDrw* pkLib, int iAllowed) : uDrw_Screen(pkLib, uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 16, 16), m_iAllowed(iAllowed) {}
    // Hands out primitives while the allowance lasts and returns null after that, so builders can
    // be driven to fail midway; the base screen makes the allowed ones.
    uDrw_Primitive* CreatePrimitive(uB_Flag uiLayout, uB_UShort usSize, uB_Flag uiFlags) override
    {
        // The decrement comes after the test. With an allowance of 3 the calls see 3, 2 and 1 and
        // succeed, and the fourth sees 0 and gets null. An allowance of 0 refuses from the first
        // call.
        if (m_iAllowed-- <= 0)
            return nullptr;
        return uDrw_Screen::CreatePrimitive(uiLayout, usSize, uiFlags);
    }

private:
    int m_iAllowed;
};

class GrobiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the bodies use m_pkScreen
        // without checking it.
        ASSERT_NE(m_kLib.Get(), nullptr);
        m_pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 32, 32, 1, 0);
        ASSERT_NE(m_pkScreen, nullptr);
    }
    // Releases each kept primitive, then the screen they were made on.
    void TearDown() override
    {
        for (uDrw_Primitive* pk : m_kMade)
            pk->Release();
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }
    // Keeps the primitive for release at the end of the test.
    uDrw_Primitive* Keep(uDrw_Primitive* pk)
    {
        // Null results are not recorded, so a refused build can pass through Keep and be checked
        // afterwards. A reused primitive returned a second time is not kept again, because keeping
        // it twice would release it twice.
        if (pk != nullptr)
            m_kMade.push_back(pk);
        return pk;
    }
    // The vertices the primitive will draw.
    static std::vector<Pt> Vertices(uDrw_Primitive* pk)
    {
        std::vector<Pt> k;
        // Reads the first coordinate buffer as float pairs and takes GetBasesize vertices from it.
        // A primitive without that buffer yields an empty table, which the size assertions then
        // catch.
        const Pt* p = static_cast<const Pt*>(pk->GetBuffer(P::BT_COORD, 0));
        for (uB_UInt i = 0; p != nullptr && i < pk->GetBasesize(); ++i)
            k.push_back(p[i]);
        return k;
    }

    LibraryScope m_kLib;
    uDrw_Screen* m_pkScreen = nullptr;
    std::vector<uDrw_Primitive*> m_kMade;
};

// Rectangle (60, 10)-(20, 40) in the "wrong" order: a = 20, b = 15, centre (40, 25).
const uDrw_GROBI_RECT ckRect = {60.0f, 10.0f, 20.0f, 40.0f};
// Derived from ckRect: a = |60 - 20| / 2, b = |40 - 10| / 2, centre ((60 + 20) / 2, (10 + 40) /
// 2).
const float cfA = 20.0f, cfB = 15.0f, cfX = 40.0f, cfY = 25.0f;
// Absolute tolerance per coordinate for computed points; tables compared against each other use
// EXPECT_EQ instead.
const float cfEps = 1e-3f;

::testing::AssertionResult At(const Pt& p, float fX, float fY)
{
    if (std::fabs(p.x - fX) <= cfEps && std::fabs(p.y - fY) <= cfEps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not (" << fX << ", " << fY << ")";
}

// Where the parameter t (degrees) lies on the unrotated ellipse of half sizes a and b.
Pt OnEllipse(float a, float b, float fDeg)
{
    // Converts degrees to radians in double before the float products. y is subtracted because
    // positive t goes up on the y-down surface, so for ckRect t = 90 gives (40, 25 - 15) = (40,
    // 10).
    const double t = fDeg * 3.14159265358979 / 180.0;
    return Pt{cfX + a * float(std::cos(t)), cfY - b * float(std::sin(t))};
}
}  // namespace

// Each case fixes the vertex count the arc type yields. A full turn or zero sweep gives steps + 1,
// an endpoint-closed part arc steps + 2, a midpoint-closed part arc steps + 3, and an open arc
// steps + 1. For example, the 32-step quarter pie is 1 centre + 33 arc points + 1 centre = 35.
TEST_F(GrobiTest, EllipseVertexTablesByArcType)
{
    const struct
    {
        const char* pcName;
        uB_Flag fType;
        uB_UShort usSteps;
        float fStart, fEnd;
        uB_UInt uiCount;
        bool bCentreFirst;  // pie: centre, arc, centre
        bool bChord;        // the last vertex repeats the first arc point
    } akCases[] = {
        {"full turn, endpoint-closed: no chord", G::ARC_ENDPOINT_CLOSED, 64, 0, 360, 65, false, false},
        {"full turn, midpoint-closed: no centre", G::ARC_MIDPOINT_CLOSED, 64, 0, 360, 65, false, false},
        {"quarter pie", G::ARC_MIDPOINT_CLOSED, 32, 0, 90, 35, true, false},
        {"chord 30 to 120", G::ARC_ENDPOINT_CLOSED, 16, 30, 120, 18, false, true},
        {"open arc", G::ARC_OPEN, 10, 45, 135, 11, false, false},
        {"two full turns are closed too", G::ARC_ENDPOINT_CLOSED, 8, -360, 360, 9, false, false},
        {"zero sweep", G::ARC_MIDPOINT_CLOSED, 4, 50, 50, 5, false, false},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        uDrw_Primitive* pk = Keep(G::CreateEllipse(m_pkScreen, ckRect, c.fType, c.usSteps, c.fStart, c.fEnd, 0, nullptr));
        ASSERT_NE(pk, nullptr);
        // Planar builders produce XY coordinates, which Vertices relies on when it reads the
        // buffer as Pt.
        EXPECT_EQ(pk->GetLayout(), uB_Flag(P::CLF_XY));
        EXPECT_EQ(pk->GetState() & 31u, uB_Flag(P::SF_FILLED)) << "unlocked and filled";
        const std::vector<Pt> v = Vertices(pk);
        ASSERT_EQ(v.size(), c.uiCount);
        // In a pie the arc follows the leading centre vertex, so arc point n sits at index n + 1.
        const size_t tFirstArc = c.bCentreFirst ? 1 : 0;
        for (uB_UInt n = 0; n <= c.usSteps; ++n)
        {
            // Arc point n lies at start + sweep * n / steps. In the chord case, n = 8 gives 30 +
            // 90 * 8 / 16 = 75 degrees.
            const Pt k = OnEllipse(cfA, cfB, c.fStart + (c.fEnd - c.fStart) * n / c.usSteps);
            EXPECT_TRUE(At(v[tFirstArc + n], k.x, k.y));
        }
        if (c.bCentreFirst)
        {
            EXPECT_TRUE(At(v.front(), cfX, cfY));
            EXPECT_TRUE(At(v.back(), cfX, cfY));
        }
        // The closing vertex is compared exactly, so it has to be bit-identical to the first arc
        // point, not merely close.
        if (c.bChord)
        {
            EXPECT_EQ(v.back().x, v.front().x);
            EXPECT_EQ(v.back().y, v.front().y);
        }
    }
}

// Spot checks against plain values. In the 64-step full turn, index 16 is a quarter of 360
// degrees. In the 32-step pie, index 33 is the last arc point, just before the closing centre.
TEST_F(GrobiTest, EllipsePointsOfTheEdgeCases)
{
    uDrw_Primitive* pk = Keep(G::CreateEllipse(m_pkScreen, ckRect, G::ARC_ENDPOINT_CLOSED, 64, 0, 360, 0, nullptr));
    ASSERT_NE(pk, nullptr);
    std::vector<Pt> v = Vertices(pk);
    ASSERT_EQ(v.size(), 65u);
    EXPECT_TRUE(At(v[0], cfX + cfA, cfY));
    EXPECT_TRUE(At(v[16], cfX, cfY - cfB)) << "t = 90 degrees is up on the y-down surface";

    pk = Keep(G::CreateEllipse(m_pkScreen, ckRect, G::ARC_MIDPOINT_CLOSED, 32, 0, 90, 0, nullptr));
    v = Vertices(pk);
    ASSERT_EQ(v.size(), 35u);
    EXPECT_TRUE(At(v[1], cfX + cfA, cfY));
    EXPECT_TRUE(At(v[33], cfX, cfY - cfB));
}

TEST_F(GrobiTest, AngleOrderDoesNotMatter)
{
    // Swapping start and end must give the same table bit for bit for every arc type, with a
    // 15-degree rotation applied. For rings only x is compared.
    for (uB_Flag fType : {G::ARC_OPEN, G::ARC_MIDPOINT_CLOSED, G::ARC_ENDPOINT_CLOSED})
    {
        SCOPED_TRACE(fType);
        const std::vector<Pt> a = Vertices(Keep(G::CreateEllipse(m_pkScreen, ckRect, fType, 12, 30, 120, 15, nullptr)));
        const std::vector<Pt> b = Vertices(Keep(G::CreateEllipse(m_pkScreen, ckRect, fType, 12, 120, 30, 15, nullptr)));
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_EQ(a[i].x, b[i].x) << i;
            EXPECT_EQ(a[i].y, b[i].y) << i;
        }
        const std::vector<Pt> r = Vertices(Keep(G::CreateRing(m_pkScreen, ckRect, fType, 12, 4, 120, 30, 15, nullptr)));
        const std::vector<Pt> s = Vertices(Keep(G::CreateRing(m_pkScreen, ckRect, fType, 12, 4, 30, 120, 15, nullptr)));
        ASSERT_EQ(r.size(), s.size());
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_EQ(r[i].x, s[i].x) << i;
    }
}

// The rotation turns clockwise on the surface: 90 degrees take (a, 0) to (0, a) from the centre,
// and every point keeps its distance pattern of the unrotated shape.
TEST_F(GrobiTest, RotationTurnsClockwiseOnTheSurface)
{
    // With a 90-degree rotation the arc start (60, 25), 20 right of the centre, ends 20 below it
    // at (40, 45), and the point (40, 10) ends at (55, 25).
    const std::vector<Pt> r = Vertices(Keep(G::CreateEllipse(m_pkScreen, ckRect, G::ARC_OPEN, 8, 0, 90, 90, nullptr)));
    ASSERT_EQ(r.size(), 9u);
    EXPECT_TRUE(At(r[0], cfX, cfY + cfA));
    EXPECT_TRUE(At(r[8], cfX + cfB, cfY)) << "the top point (0, -b) turns to the right";
    const std::vector<Pt> q = Vertices(Keep(G::CreateEllipse(m_pkScreen, ckRect, G::ARC_OPEN, 8, 0, 90, 30, nullptr)));
    // c and s are the cosine and sine of 30 degrees. Each expected point applies the turn (dx, dy)
    // -> (dx c - dy s, dx s + dy c) to the unrotated offset from the centre.
    const float c = std::cos(30 * 3.14159265f / 180), s = std::sin(30 * 3.14159265f / 180);
    for (uB_UInt n = 0; n <= 8; ++n)
    {
        const Pt k = OnEllipse(cfA, cfB, 90.0f * n / 8);
        const float dx = k.x - cfX, dy = k.y - cfY;
        EXPECT_TRUE(At(q[n], cfX + dx * c - dy * s, cfY + dx * s + dy * c)) << n;
    }
}

// A ring of s steps has 2 * (s + 1) + 1 vertices: s + 1 on the outer arc, s + 1 on the inner arc
// (both half sizes reduced by the width), and a closing copy of the first vertex. So 32 steps give
// 67.
TEST_F(GrobiTest, RingIsOuterArcForwardInnerArcBackward)
{
    const float fWidth = 5.0f;
    uDrw_Primitive* pk = Keep(G::CreateRing(m_pkScreen, ckRect, G::ARC_MIDPOINT_CLOSED, 32, fWidth, 10, 100, 0, nullptr));
    ASSERT_NE(pk, nullptr);
    const std::vector<Pt> v = Vertices(pk);
    ASSERT_EQ(v.size(), 67u);
    for (uB_UInt n = 0; n <= 32; ++n)
    {
        const Pt kOut = OnEllipse(cfA, cfB, 10.0f + 90.0f * n / 32);
        EXPECT_TRUE(At(v[n], kOut.x, kOut.y));
        // The inner arc runs backward, so index 33 sits at 100 degrees beside the outer arc's last
        // point, and index 65 sits at 10 degrees.
        const Pt kIn = OnEllipse(cfA - fWidth, cfB - fWidth, 100.0f - 90.0f * n / 32);
        EXPECT_TRUE(At(v[33 + n], kIn.x, kIn.y));
    }
    EXPECT_EQ(v[66].x, v[0].x);
    EXPECT_EQ(v[66].y, v[0].y);

    // Wider than a half size: the inner arc mirrors through the centre.
    const std::vector<Pt> w = Vertices(Keep(G::CreateRing(m_pkScreen, ckRect, 0, 4, 30, 0, 90, 0, nullptr)));
    EXPECT_TRUE(At(w[5], cfX, cfY - (cfB - 30))) << "inner arc starts at the end angle";
}

TEST_F(GrobiTest, BoxAndTriangleTables)
{
    // For corners (2, 3) and (12, 9), the box walks the four corners and repeats the first. The
    // triangle's apex x is the top edge's midpoint, (2 + 12) / 2 = 7.
    const uDrw_GROBI_RECT r = {2.0f, 3.0f, 12.0f, 9.0f};
    const std::vector<Pt> b = Vertices(Keep(G::CreateBox(m_pkScreen, r, nullptr)));
    const std::vector<Pt> kBox = {{2, 3}, {12, 3}, {12, 9}, {2, 9}, {2, 3}};
    ASSERT_EQ(b.size(), kBox.size());
    for (size_t i = 0; i < b.size(); ++i)
        EXPECT_TRUE(At(b[i], kBox[i].x, kBox[i].y));
    const std::vector<Pt> t = Vertices(Keep(G::CreateTriangle(m_pkScreen, r, nullptr)));
    const std::vector<Pt> kTri = {{7, 3}, {12, 9}, {2, 9}, {7, 3}};
    ASSERT_EQ(t.size(), kTri.size());
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_TRUE(At(t[i], kTri[i].x, kTri[i].y));
}

// A passed primitive is reused: its coordinate buffer is kept when large enough and only the
// vertex count changes; a larger count grows it.
TEST_F(GrobiTest, APassedPrimitiveIsReused)
{
    // The 64-step full ellipse gives a 65-vertex buffer, large enough for the box (5) and the
    // 8-step pie (11) that follow, so both must keep its address.
    uDrw_Primitive* pk = Keep(G::CreateEllipse(m_pkScreen, ckRect, G::ARC_ENDPOINT_CLOSED, 64, 0, 360, 0, nullptr));
    ASSERT_NE(pk, nullptr);
    const void* pvBuffer = pk->GetBuffer(P::BT_COORD, 0);
    // The returned pointer is the passed one and is not kept again, so TearDown releases it once.
    EXPECT_EQ(G::CreateBox(m_pkScreen, ckRect, pk), pk);
    EXPECT_EQ(pk->GetBasesize(), 5u);
    EXPECT_EQ(pk->GetCount(P::BT_COORD), 5u);
    EXPECT_EQ(pk->GetBuffer(P::BT_COORD, 0), pvBuffer) << "a large enough buffer stays";
    EXPECT_EQ(G::CreateEllipse(m_pkScreen, ckRect, G::ARC_MIDPOINT_CLOSED, 8, 0, 90, 0, pk), pk);
    EXPECT_EQ(Vertices(pk).size(), 11u);
    EXPECT_EQ(pk->GetBuffer(P::BT_COORD, 0), pvBuffer);
    // A 100-step ring needs 2 * 101 + 1 = 203 vertices, more than the 65 the buffer held; after
    // this the buffer address is not checked.
    EXPECT_EQ(G::CreateRing(m_pkScreen, ckRect, 0, 100, 3, 0, 90, 0, pk), pk);
    const std::vector<Pt> v = Vertices(pk);
    ASSERT_EQ(v.size(), 203u);
    const Pt k = OnEllipse(cfA - 3, cfB - 3, 45.0f);
    // The outer arc takes indices 0 to 100, so the backward inner arc starts at 101 at 90 degrees
    // and reaches 45 degrees 50 steps later.
    EXPECT_TRUE(At(v[101 + 50], k.x, k.y)) << "the grown buffer holds the whole ring";
    // Rebuilding into the primitive leaves its state unlocked and filled, the same as a new one.
    EXPECT_EQ(pk->GetState() & 31u, uB_Flag(P::SF_FILLED));
}

TEST_F(GrobiTest, CuboidHasSixFilledFaces)
{
    uDrw_GROBI_RECT_3D r;
    r.vecLeftUpperFrontPoint = uDrw_Vector3(-1, -2, 3);
    r.vecRightBottomBackPoint = uDrw_Vector3(4, 5, 6);
    // The cuboid comes back as a face buffer of separate XYZ primitives. The test releases each
    // face and deletes the buffer itself.
    uDrw_GROBI_FACE_BUFFER_3D* pkBody = G::CreateCuboid(m_pkScreen, r);
    ASSERT_NE(pkBody, nullptr);
    ASSERT_EQ(pkBody->uiNbOfFaces, 6u);
    // Expected faces in order lie on the planes z = 3, z = 6, x = 4, x = -1, y = -2 and y = 5,
    // each given as four corners.
    const float akFace[6][4][3] = {
        {{-1, -2, 3}, {4, -2, 3}, {4, 5, 3}, {-1, 5, 3}},   {{-1, -2, 6}, {4, -2, 6}, {4, 5, 6}, {-1, 5, 6}},
        {{4, -2, 3}, {4, -2, 6}, {4, 5, 6}, {4, 5, 3}},     {{-1, -2, 3}, {-1, -2, 6}, {-1, 5, 6}, {-1, 5, 3}},
        {{-1, -2, 3}, {4, -2, 3}, {4, -2, 6}, {-1, -2, 6}}, {{-1, 5, 3}, {4, 5, 3}, {4, 5, 6}, {-1, 5, 6}},
    };
    for (uB_UInt f = 0; f < 6; ++f)
    {
        SCOPED_TRACE(f);
        uDrw_Primitive* pk = pkBody->ppkFace[f];
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetLayout(), uB_Flag(P::CLF_XYZ));
        EXPECT_EQ(pk->GetBasesize(), 4u);
        EXPECT_EQ(pk->GetState() & 31u, uB_Flag(P::SF_FILLED));
        const uDrw_Coord3D* p = static_cast<const uDrw_Coord3D*>(pk->GetBuffer(P::BT_COORD, 0));
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_EQ(p[v].x, akFace[f][v][0]) << v;
            EXPECT_EQ(p[v].y, akFace[f][v][1]) << v;
            EXPECT_EQ(p[v].z, akFace[f][v][2]) << v;
        }
        pk->Release();
    }
    // Slots after the six faces stay null up to MAX_FACES.
    for (uB_UInt f = 6; f < uDrw_GROBI_FACE_BUFFER_3D::MAX_FACES; ++f)
        EXPECT_EQ(pkBody->ppkFace[f], nullptr);
    delete pkBody;
}

// Counts are formed in 32 bits: what the 16-bit vertex count cannot hold, and zero steps, give
// null and leave a passed primitive as it was; so does a screen that makes no primitive.
TEST_F(GrobiTest, CountsThatDoNotFitAndMissingPrimitivesAreRefused)
{
    // pkOwn is a 5-vertex box. Each refused build must leave that count alone, and each accepted
    // build into it is undone below by rebuilding the box.
    uDrw_Primitive* pkOwn = Keep(G::CreateBox(m_pkScreen, ckRect, nullptr));
    ASSERT_NE(pkOwn, nullptr);
    const struct
    {
        const char* pcName;
        bool bRing;
        uB_Flag fType;
        uB_UShort usSteps;
        float fEnd;
        uB_UInt uiCount;  // 0: refused
    } akCases[] = {
        {"ellipse of 0 steps", false, G::ARC_ENDPOINT_CLOSED, 0, 360, 0},
        {"ring of 0 steps", true, 0, 0, 90, 0},
        {"full ellipse of 65535 steps needs 65536", false, G::ARC_ENDPOINT_CLOSED, 65535, 360, 0},
        {"full ellipse of 65534 steps", false, G::ARC_ENDPOINT_CLOSED, 65534, 360, 65535},
        {"chord of 65534 steps needs 65536", false, G::ARC_ENDPOINT_CLOSED, 65534, 90, 0},
        {"pie of 65533 steps needs 65536", false, G::ARC_MIDPOINT_CLOSED, 65533, 90, 0},
        {"pie of 65532 steps", false, G::ARC_MIDPOINT_CLOSED, 65532, 90, 65535},
        {"ring of 32767 steps needs 65537", true, 0, 32767, 90, 0},
        {"ring of 40000 steps would wrap to 14467", true, 0, 40000, 90, 0},
        {"ring of 32766 steps", true, 0, 32766, 90, 65535},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // The count helpers must refuse exactly what the builders refuse. A full turn of 65535
        // steps needs 65536 vertices, one past the 16-bit maximum. A ring of 40000 steps needs
        // 80003, which cut to 16 bits would become 14467.
        EXPECT_EQ(c.bRing ? G::RingVertexCount(c.usSteps) : G::EllipseVertexCount(c.fType, c.usSteps, 0, c.fEnd),
                  c.uiCount);
        // Each case runs twice: once building a fresh primitive and once building into pkOwn.
        for (uDrw_Primitive* pkPassed : {static_cast<uDrw_Primitive*>(nullptr), pkOwn})
        {
            uDrw_Primitive* pk = c.bRing ? G::CreateRing(m_pkScreen, ckRect, 0, c.usSteps, 2, 0, c.fEnd, 0, pkPassed)
                                         : G::CreateEllipse(m_pkScreen, ckRect, c.fType, c.usSteps, 0, c.fEnd, 0, pkPassed);
            if (c.uiCount == 0)
            {
                EXPECT_EQ(pk, nullptr);
                EXPECT_EQ(pkOwn->GetBasesize(), 5u) << "the passed primitive is untouched";
                continue;
            }
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->GetBasesize(), c.uiCount);
            // Fresh primitives are released at once. pkOwn is rebuilt as the box so that the next
            // refused case again sees 5 vertices.
            if (pk != pkOwn)
                pk->Release();
            else
                ASSERT_NE(G::CreateBox(m_pkScreen, ckRect, pkOwn), nullptr);
        }
    }

    EXPECT_EQ(G::CreateEllipse(nullptr, ckRect, 0, 8, 0, 90, 0, nullptr), nullptr) << "no screen, no primitive";
    EXPECT_EQ(G::CreateTriangle(nullptr, ckRect, nullptr), nullptr);
    uDrw_GROBI_RECT_3D r3;
    EXPECT_EQ(G::CreateCuboid(nullptr, r3), nullptr);

    // A 3-D primitive cannot take the planar shapes.
    uDrw_Primitive* pk3d = Keep(m_pkScreen->CreatePrimitive(P::CLF_XYZ, 4, 0));
    ASSERT_NE(pk3d, nullptr);
    EXPECT_EQ(G::CreateBox(m_pkScreen, ckRect, pk3d), nullptr);

    // A screen that makes no primitive, or fails on the fourth cuboid face: null and nothing
    // left behind (the leak check sees the three faces made before).
    CStingyScreen kNone(m_kLib.Get(), 0);
    EXPECT_EQ(G::CreateEllipse(&kNone, ckRect, G::ARC_ENDPOINT_CLOSED, 64, 0, 360, 0, nullptr), nullptr);
    EXPECT_EQ(G::CreateRing(&kNone, ckRect, 0, 32, 2, 0, 90, 0, nullptr), nullptr);
    EXPECT_EQ(G::CreateBox(&kNone, ckRect, nullptr), nullptr);
    CStingyScreen kThree(m_kLib.Get(), 3);
    // With an allowance of 3, the first three faces are made and the fourth is refused, so the
    // cuboid builder returns null.
    EXPECT_EQ(G::CreateCuboid(&kThree, r3), nullptr);
}
