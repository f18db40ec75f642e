// Tests of primitives: buffer layouts, index buffers, state, transforms, projection, reference lengths and sharing.
#include "PrimitiveTestSupport.h"
#include "uDrwTestSupport.h"

#include "uDrw_Primitive.h"
#include "uDrw_Screen.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Short alias, so the case tables can write flags and buffer types as P::CLF_XY, P::BT_COORD and
// so on.
typedef uDrw_Primitive P;

// Reads a float stored at a byte offset inside a buffer. memcpy avoids an unaligned or type-punned
// load, so offsets such as 4 or 12 into packed attribute elements read portably. It copies exactly
// 4 bytes, so it relies on a 4-byte float.
float FloatAt(const void* pv, uB_UInt uiByteOffset)
{
    float f;
    std::memcpy(&f, static_cast<const uB_UByte*>(pv) + uiByteOffset, 4);
    return f;
}
}  // namespace

TEST(Primitive, BufferLayoutsByVertexLayout)
{
    // One row per layout: the pitch each buffer must report, and where each attribute fragment
    // starts inside an attribute element.
    struct Case
    {
        uB_Flag uiLayout;
        // Element sizes in bytes. A pitch of 0 means the primitive has no buffer of that kind, so
        // its readable count must be 0 too.
        uB_UByte ubCoordPitch, ubAttribPitch;
        bool bNormals;
        // Byte offsets of the fragments in an attribute element, -1 where GetBuffer gives null.
        int iColor, iUV1, iUV2, iRL;
    };
    // Attribute pitches add up from the fragment sizes: colour 4, UV1 8, UV2 8 and reference
    // length 4. For example, colour+UV1+UV2 gives 4+8+8 = 20, with UV1 at 4 and UV2 at 12. XYZ
    // coordinates take 12 bytes, XY take 8.
    const Case akCases[] = {
        {P::CLF_XY | P::ALF_COLOR, 8, 4, false, 0, -1, -1, -1},
        {P::CLF_XYZ | P::ALF_COLOR | P::ALF_UV1 | P::ALF_UV2, 12, 20, false, 0, 4, 12, -1},
        {P::CLF_XY | P::ALF_UV1 | P::ALF_UV2, 8, 20, false, -1, 0, 8, -1},
        {P::CLF_XY | P::ALF_COLOR | P::ALF_UV1, 8, 12, false, 0, 4, -1, -1},
        {P::CLF_XY | P::ALF_COLOR | P::ALF_RL, 8, 8, false, 0, -1, -1, 4},
        {P::CLF_XY | P::ALF_RL, 8, 4, false, -1, -1, -1, 0},
        {P::CLF_XY | P::ALF_UV1, 8, 8, false, -1, 0, -1, -1},
        {P::CLF_XYZ | P::NLF_NORMAL, 12, 0, true, -1, -1, -1, -1},
        // Combinations without a layout of their own have no attribute buffer at all.
        {P::CLF_XY | P::ALF_UV2, 8, 0, false, -1, -1, -1, -1},
        {P::CLF_XY | P::ALF_UV1 | P::ALF_RL, 8, 0, false, -1, -1, -1, -1},
        {P::CLF_Z | P::ALF_COLOR, 0, 4, false, 0, -1, -1, -1},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.uiLayout);
        // Every case uses four vertices, so each existing buffer must report a readable count and
        // a base size of 4.
        P kPrim(nullptr, c.uiLayout, 4);
        EXPECT_EQ(kPrim.GetPitch(P::BT_COORD), c.ubCoordPitch);
        // Asking for four coordinate elements succeeds only where a coordinate buffer exists. The
        // Z-only layout has pitch 0 and so has none.
        EXPECT_EQ(kPrim.CheckBuffer(P::BT_COORD, 4, 0), c.ubCoordPitch != 0);
        EXPECT_EQ(kPrim.GetReadableCount(P::BT_COORD), c.ubCoordPitch != 0 ? 4u : 0u);
        EXPECT_EQ(kPrim.GetPitch(P::BT_ATTRIB), c.ubAttribPitch);
        EXPECT_EQ(kPrim.GetReadableCount(P::BT_ATTRIB), c.ubAttribPitch != 0 ? 4u : 0u);
        // Only the layout carrying NLF_NORMAL has a normal buffer.
        EXPECT_EQ(kPrim.GetBuffer(P::BT_NORMAL, 0) != nullptr, c.bNormals);
        EXPECT_EQ(kPrim.GetBasesize(), 4);
        // Base of the attribute element. Each fragment pointer is compared against this base plus
        // its expected offset, or against null.
        const uB_UByte* pubAttrib = static_cast<const uB_UByte*>(kPrim.GetBuffer(P::BT_ATTRIB, 0));
        const uB_Flag auiFrag[] = {P::ALF_COLOR, P::ALF_UV1, P::ALF_UV2, P::ALF_RL};
        const int aiOffset[] = {c.iColor, c.iUV1, c.iUV2, c.iRL};
        // Each fragment is asked for on its own. A fragment missing from the layout, or any
        // fragment when there is no attribute buffer, must come back null.
        for (int f = 0; f < 4; ++f)
        {
            const void* pv = kPrim.GetBuffer(P::BT_ATTRIB, auiFrag[f]);
            if (aiOffset[f] < 0)
                EXPECT_EQ(pv, nullptr) << auiFrag[f];
            else
                EXPECT_EQ(pv, pubAttrib + aiOffset[f]) << auiFrag[f];
        }
        // CheckBuffer with a fragment flag succeeds exactly where the colour fragment was found
        // above.
        EXPECT_EQ(kPrim.CheckBuffer(P::BT_ATTRIB, 0, P::ALF_COLOR), c.iColor >= 0);
    }
    // A new primitive has no index buffer yet and draws nothing transformed.
    P kPrim(nullptr, P::CLF_XY, 3);
    // The index pitch is known before any index buffer exists: 2 bytes, one 16-bit index per
    // element with no list type.
    EXPECT_EQ(kPrim.GetPitch(P::BT_INDEX), 2);
    EXPECT_FALSE(kPrim.CheckBuffer(P::BT_INDEX, 0, 0));
    EXPECT_FALSE(kPrim.CheckBuffer(P::BT_TRANSFORMED, 0, 0));
    EXPECT_FALSE(kPrim.AddBuffer(P::BT_ATTRIB, 3, 0)) << "the layout has no attributes";
    // BT_QUANTITY is refused as a buffer to add.
    EXPECT_FALSE(kPrim.AddBuffer(P::BT_QUANTITY, 3, 0));
    // CheckBuffer fails when asked for more elements than the three the primitive was built with,
    // and succeeds at exactly three.
    EXPECT_FALSE(kPrim.CheckBuffer(P::BT_COORD, 4, 0));
    EXPECT_TRUE(kPrim.CheckBuffer(P::BT_COORD, 3, 0));
}

TEST(Primitive, IndexBuffersByType)
{
    struct Case
    {
        uB_Flag uiType;
        uB_UByte ubPitch;
        uB_UInt uiIndices;  // 16-bit indices the buffer holds for 5 elements
    };
    // The pitch is 2 bytes per index in an element. A triangle-list element holds 3 indices (6
    // bytes, 15 indices for 5 elements) and a line-list element holds 2 (4 bytes, 10). Fan and
    // stripe keep one index per element but hold 2 extra, 7 for 5. Type 0 is a plain list of 5.
    const Case akCases[] = {{P::IBLT_FAN, 2, 7},      {P::IBLT_STRIPE, 2, 7}, {P::IBLT_TRILIST, 6, 15},
                            {P::IBLT_LINELIST, 4, 10}, {0, 2, 5}};
    const uB_Flag auiAll[] = {P::IBLT_TRILIST, P::IBLT_LINELIST, P::IBLT_STRIPE, P::IBLT_FAN};
    // One primitive serves all cases, so each AddBuffer replaces the previous index buffer and its
    // type.
    P kPrim(nullptr, P::CLF_XY, 8);
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.uiType);
        ASSERT_TRUE(kPrim.AddBuffer(P::BT_INDEX, 5, c.uiType));
        EXPECT_EQ(kPrim.GetCount(P::BT_INDEX), 5);
        EXPECT_EQ(kPrim.GetPitch(P::BT_INDEX), c.ubPitch);
        // The comparison is in bytes: readable elements times pitch against indices times 2. For
        // example, 5 × 6 = 15 × 2 for a triangle list, and 7 × 2 for a fan.
        EXPECT_EQ(kPrim.GetReadableCount(P::BT_INDEX) * c.ubPitch, c.uiIndices * 2);
        // Only the latest index type is in the state word.
        for (uB_Flag uiType : auiAll)
        {
            // Both the state word and a typed CheckBuffer must report the current type, and none
            // of the types left over from earlier cases.
            EXPECT_EQ((kPrim.GetState() & uiType) != 0, uiType == c.uiType) << uiType;
            EXPECT_EQ(kPrim.CheckBuffer(P::BT_INDEX, 0, uiType), uiType == c.uiType) << uiType;
        }
        // The count check uses the requested 5, not the larger readable count of a fan or stripe.
        EXPECT_TRUE(kPrim.CheckBuffer(P::BT_INDEX, 5, 0));
        EXPECT_FALSE(kPrim.CheckBuffer(P::BT_INDEX, 6, 0));
    }
    EXPECT_FALSE(kPrim.CheckBuffer(P::BT_INDEXATTRIB, 0, P::IALF_COLOR));
    // Adding an index-attribute buffer sets IALF_COLOR in the state word, so the colour check that
    // failed before now succeeds.
    ASSERT_TRUE(kPrim.AddBuffer(P::BT_INDEXATTRIB, 5, 0));
    EXPECT_TRUE(kPrim.GetState() & P::IALF_COLOR);
    EXPECT_TRUE(kPrim.CheckBuffer(P::BT_INDEXATTRIB, 0, P::IALF_COLOR));
    EXPECT_EQ(kPrim.GetReadableCount(P::BT_INDEXATTRIB), 5u);
}

TEST(Primitive, LockUnlockAndStateWord)
{
    P kPrim(nullptr, P::CLF_XY, 4);
    // A fresh primitive starts in state SF_EMPTY.
    EXPECT_EQ(kPrim.GetState(), P::SF_EMPTY);
    // Lock returns the start of the locked buffer, the same pointer GetBuffer gives.
    EXPECT_EQ(kPrim.Lock(P::BT_COORD, P::LF_READONLY), kPrim.GetBuffer(P::BT_COORD, 0));
    EXPECT_EQ(kPrim.GetState(), P::SF_EMPTY) << "a read-only lock changes nothing";
    kPrim.Unlock(P::BT_COORD);
    EXPECT_EQ(kPrim.GetState(), P::SF_EMPTY);
    // A writable lock sets SF_LOCKED, and Unlock turns it into SF_FILLED. Lock and unlock in that
    // order are what mark the coordinates as filled.
    kPrim.Lock(P::BT_COORD, P::LF_READWRITE);
    EXPECT_EQ(kPrim.GetState(), P::SF_LOCKED);
    kPrim.Unlock(P::BT_COORD);
    EXPECT_EQ(kPrim.GetState(), P::SF_FILLED);
    EXPECT_FALSE(kPrim.IsCoord3d());
    // GetCoord returns whichever buffer holds the coordinates to draw, with its pitch: 8 bytes
    // here for untransformed XY.
    uB_UInt uiPitch = 0;
    EXPECT_EQ(kPrim.GetCoord(uiPitch), kPrim.GetBuffer(P::BT_COORD, 0));
    EXPECT_EQ(uiPitch, 8u);

    // Unlocking a written transformed buffer marks both transforms: the primitive reads as 3-D.
    ASSERT_TRUE(kPrim.AddBuffer(P::BT_TRANSFORMED, 4, 0));
    EXPECT_FALSE(kPrim.CheckBuffer(P::BT_TRANSFORMED, 0, 0)) << "not filled by a transform yet";
    // A write-only lock and unlock of the transformed buffer is enough to mark it filled; no
    // transform is called.
    kPrim.Lock(P::BT_TRANSFORMED, P::LF_WRITEONLY);
    kPrim.Unlock(P::BT_TRANSFORMED);
    EXPECT_EQ(kPrim.GetState() & 0x1F, static_cast<uB_Flag>(P::SF_TRANSFORMED));
    EXPECT_TRUE(kPrim.CheckBuffer(P::BT_TRANSFORMED, 0, 0));
    EXPECT_TRUE(kPrim.IsCoord3d());
    // Once transformed, GetCoord switches to the transformed buffer, whose 12-byte pitch holds x,
    // y and z.
    EXPECT_EQ(kPrim.GetCoord(uiPitch), kPrim.GetBuffer(P::BT_TRANSFORMED, 0));
    EXPECT_EQ(uiPitch, 12u);
}

TEST(Primitive, Transform2dByFlag)
{
    // Taken row by row, vertex (1, 2) gives x = 2·1 + 3·2 + 10 = 18 and y = 4·1 + 5·2 + 20 = 34.
    // TF_SCALE_ONLY uses just the diagonal: 2·1 + 10 = 12 and 5·2 + 20 = 30. TF_TRANSLATION_ONLY
    // gives (11, 22), also when combined with TF_SCALE_ONLY.
    const uDrw_Matrix2 kM(2, 3, 4, 5);
    const uDrw_Vector2 kT(10, 20);
    struct Case
    {
        uB_Flag uiFlags;
        float x, y;
    };
    // Vertex (1, 2).
    const Case akCases[] = {{0, 18, 34},
                            {P::TF_NO_TRANSLATION, 18, 34},
                            {P::TF_TRANSLATION_ONLY, 11, 22},
                            {P::TF_SCALE_ONLY, 12, 30},
                            {P::TF_TRANSLATION_ONLY | P::TF_SCALE_ONLY, 11, 22}};
    // XY and XYZ sources must give the same x and y, so the z of 7 in the XYZ vertices must not
    // reach the output.
    for (uB_Flag uiLayout : {static_cast<uB_Flag>(P::CLF_XY), static_cast<uB_Flag>(P::CLF_XYZ)})
    {
        P kPrim(nullptr, uiLayout, 2);
        WriteVertices(kPrim, {{0, 0, 7}, {1, 2, 7}});
        for (const Case& c : akCases)
        {
            SCOPED_TRACE(testing::Message() << uiLayout << " " << c.uiFlags);
            // Prefilled with 99, so any component the transform leaves alone shows up.
            uDrw_Coord3D akDst[2] = {{99, 99, 99}, {99, 99, 99}};
            kPrim.Transform2d(kM, kT, akDst, c.uiFlags);
            EXPECT_EQ(akDst[1].x, c.x);
            EXPECT_EQ(akDst[1].y, c.y);
            EXPECT_EQ(akDst[1].z, 99) << "z is not written";
        }
    }
    // Into the own buffer: the primitive becomes a transformed 2-D one.
    P kPrim(nullptr, P::CLF_XY, 2);
    WriteVertices(kPrim, {{0, 0}, {1, 2}});
    uDrw_Coord3D kDummy = {0, 0, 5};
    // Projecting one dummy vertex sets SF_PROJECTED, so the next step can show that a 2-D
    // transform into the own buffer replaces that flag.
    kPrim.Project3d(uDrw_Matrix3::IDENTITY, uDrw_Vector2(0, 0), 1, 10, &kDummy, &kDummy, 1, 0);
    ASSERT_TRUE(kPrim.GetState() & P::SF_PROJECTED);
    // With no destination, the result goes to the primitive's own transformed buffer, created here
    // for its two vertices.
    kPrim.Transform2d(kM, kT, 0);
    EXPECT_EQ(kPrim.GetState() & 0x1F, static_cast<uB_Flag>(P::SF_FILLED | P::SF_TRANSFORMED2D));
    EXPECT_TRUE(kPrim.CheckBuffer(P::BT_TRANSFORMED, 2, 0));
    EXPECT_FALSE(kPrim.IsCoord3d());
    const uDrw_Coord3D* pk = static_cast<const uDrw_Coord3D*>(kPrim.GetBuffer(P::BT_TRANSFORMED, 0));
    EXPECT_EQ(pk[1].x, 18);
    EXPECT_EQ(pk[1].y, 34);
    // Vertex (0, 0) keeps only the translation, so x becomes 10.
    EXPECT_EQ(pk[0].x, 10);
}

TEST(Primitive, Transform3dByFlagAndCoordinateKind)
{
    // Taken row by row, vertex (1, 2, 3) gives x = 1 + 4 + 9 + 10 = 24, y = 4 + 10 + 18 + 20 = 52
    // and z = 7 + 16 + 27 + 30 = 80.
    const uDrw_Matrix3 kM(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const uDrw_Vector3 kT(10, 20, 30);
    struct Case
    {
        uB_Flag uiLayout, uiFlags;
        uDrw_Coord3D kExpected;  // for vertex (1, 2, 3), or (1, 2) in 2-D
    };
    // An XY vertex acts as z = 0: 1 + 4 + 10 = 15, 4 + 10 + 20 = 34 and 7 + 16 + 30 = 53.
    // TF_SCALE_ONLY keeps just the diagonal: 1·1 + 10, 5·2 + 20, and 9·3 + 30 = 57, or 30 when z =
    // 0. TF_ASSIGN_DEPTH on XYZ expects the pure translation.
    const Case akCases[] = {
        {P::CLF_XYZ, 0, {24, 52, 80}},
        {P::CLF_XYZ, P::TF_NO_TRANSLATION, {24, 52, 80}},
        {P::CLF_XYZ, P::TF_TRANSLATION_ONLY, {11, 22, 33}},
        {P::CLF_XYZ, P::TF_ASSIGN_DEPTH, {11, 22, 33}},
        {P::CLF_XYZ, P::TF_SCALE_ONLY, {11, 30, 57}},
        {P::CLF_XY, 0, {15, 34, 53}},
        {P::CLF_XY, P::TF_TRANSLATION_ONLY, {11, 22, 30}},
        {P::CLF_XY, P::TF_SCALE_ONLY, {11, 30, 30}},
        // Only z is written: x and y keep what the destination held.
        {P::CLF_XY, P::TF_ASSIGN_DEPTH, {99, 99, 30}},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(testing::Message() << c.uiLayout << " " << c.uiFlags);
        P kPrim(nullptr, c.uiLayout, 1);
        WriteVertices(kPrim, {{1, 2, 3}});
        uDrw_Coord3D kDst = {99, 99, 99};
        // Transform3d writes 3-D coordinates through the given pointer even when the primitive is
        // 2-D.
        kPrim.Transform3d(kM, kT, &kDst, c.uiFlags);
        EXPECT_EQ(kDst.x, c.kExpected.x);
        EXPECT_EQ(kDst.y, c.kExpected.y);
        EXPECT_EQ(kDst.z, c.kExpected.z);
    }
    // A 2-D primitive transformed in 3-D into its own buffer reads as 3-D from then on.
    P kPrim(nullptr, P::CLF_XY, 1);
    WriteVertices(kPrim, {{1, 2}});
    // The identity 2-D transform first fills the transformed buffer as 2-D. The 3-D transform into
    // the own buffer then replaces SF_TRANSFORMED2D with SF_TRANSFORMED3D.
    kPrim.Transform2d(uDrw_Matrix2::IDENTITY, uDrw_Vector2(0, 0), 0);
    kPrim.Transform3d(kM, kT, 0);
    EXPECT_EQ(kPrim.GetState() & 0x1F, static_cast<uB_Flag>(P::SF_FILLED | P::SF_TRANSFORMED3D));
    EXPECT_TRUE(kPrim.IsCoord3d());
    const uDrw_Coord3D* pk = static_cast<const uDrw_Coord3D*>(kPrim.GetBuffer(P::BT_TRANSFORMED, 0));
    // z = 7·1 + 8·2 + 30 = 53, with the XY vertex taken as z = 0.
    EXPECT_EQ(pk[0].z, 53);
}

TEST(Primitive, Project3dInsideAndOutsideTheDepthRange)
{
    // Only the diagonal is set: 100 and 50 scale x and y, and 0.5 scales depth. The expectations
    // fit w = 0.5·z, x = 320 + 100·x/w, y = 240 + 50·y/w and z = 1/w.
    uDrw_Matrix3 kP = uDrw_Matrix3::ZERO;
    kP.m_aafEntry[0][0] = 100;
    kP.m_aafEntry[1][1] = 50;
    kP.m_aafEntry[2][2] = 0.5f;
    P kPrim(nullptr, P::CLF_XYZ, 4);
    const uDrw_Coord3D akSrc[4] = {{4, 6, 4}, {4, 6, 1}, {4, 6, 101}, {-2, 2, 2}};
    uDrw_Coord3D akDst[4] = {{7, 8, 9}, {7, 8, 9}, {7, 8, 9}, {7, 8, 9}};
    // The source depth range is 2 to 100. Vertex (4, 6, 4) has w = 2, so x = 320 + 400/2 = 520, y
    // = 240 + 300/2 = 390 and z = 0.5.
    kPrim.Project3d(kP, uDrw_Vector2(320, 240), 2, 100, akSrc, akDst, 4, 0);
    EXPECT_EQ(akDst[0].x, 520);
    EXPECT_EQ(akDst[0].y, 390);
    EXPECT_EQ(akDst[0].z, 0.5f);
    // Before the near and beyond the far plane: z = 0 only.
    for (int i : {1, 2})
    {
        // Source depths 1 and 101 lie outside 2 to 100, so x and y keep the prefilled 7 and 8.
        EXPECT_EQ(akDst[i].x, 7) << i;
        EXPECT_EQ(akDst[i].y, 8) << i;
        EXPECT_EQ(akDst[i].z, 0) << i;
    }
    // On the near plane counts as inside.
    EXPECT_EQ(akDst[3].x, 120);
    EXPECT_EQ(akDst[3].y, 340);
    EXPECT_EQ(akDst[3].z, 1);
    EXPECT_TRUE(kPrim.GetState() & P::SF_PROJECTED);

    // In place, and into the scratch buffer when no destination is given.
    uDrw_Coord3D akInPlace[1] = {{4, 6, 4}};
    // Source and destination may be the same array.
    kPrim.Project3d(kP, uDrw_Vector2(320, 240), 2, 100, akInPlace, akInPlace, 1, 0);
    EXPECT_EQ(akInPlace[0].x, 520);
    LibraryScope kLib;
    // A null destination is made inside a library scope, and its result is read back through
    // GetSharedProjected with a 12-byte pitch.
    kPrim.Project3d(kP, uDrw_Vector2(320, 240), 2, 100, akSrc, nullptr, 1, 0);
    uB_UInt uiPitch = 0;
    const uDrw_Coord3D* pkScratch = P::GetSharedProjected(uiPitch);
    ASSERT_NE(pkScratch, nullptr);
    EXPECT_EQ(uiPitch, 12u);
    EXPECT_EQ(pkScratch[0].y, 390);
}

TEST(Primitive, FillRefLengthsClosesThePolygon)
{
    struct Case
    {
        // Four 2-D vertices per case, with the expected reference length for each vertex.
        std::initializer_list<std::initializer_list<float>> kVertices;
        float afLength[4];
    };
    // Each length is the distance to the next vertex, and the last one wraps to the first. In the
    // third case the edges are 5, then 0 for the repeated point, then 5, then 10 from (6, 8) back
    // to (0, 0).
    const Case akCases[] = {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {10, 10, 10, 10}},
                            {{{0, 0}, {3, 0}, {3, 4}, {0, 4}}, {3, 4, 3, 4}},
                            {{{0, 0}, {3, 4}, {3, 4}, {6, 8}}, {5, 0, 5, 10}}};
    for (const Case& c : akCases)
    {
        // Colour plus reference length gives an 8-byte attribute element, with the length at
        // offset 4.
        P kPrim(nullptr, P::CLF_XY | P::ALF_COLOR | P::ALF_RL, 4);
        WriteVertices(kPrim, c.kVertices);
        kPrim.FillRefLengths();
        // This pointer already sits at the length fragment, so element i is read at i × 8.
        const void* pvRL = kPrim.GetBuffer(P::BT_ATTRIB, P::ALF_RL);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(FloatAt(pvRL, i * 8), c.afLength[i]) << i;
    }
    // Only 2-D primitives with a reference-length fragment get lengths.
    P k3d(nullptr, P::CLF_XYZ | P::ALF_RL, 2);
    WriteVertices(k3d, {{0, 0, 1}, {10, 0, 1}});
    // Zeroes both 4-byte elements first, so a value left untouched reads 0.
    std::memset(k3d.GetBuffer(P::BT_ATTRIB, 0), 0, 8);
    k3d.FillRefLengths();
    EXPECT_EQ(FloatAt(k3d.GetBuffer(P::BT_ATTRIB, P::ALF_RL), 4), 0.0f);

    // Grown coordinates: the attribute buffer keeps its four elements, and only those are written.
    P kGrown(nullptr, P::CLF_XY | P::ALF_RL, 4);
    // Grows the coordinate buffer to 6 without growing the attribute buffer.
    ASSERT_TRUE(kGrown.ResizeCoordBuffer(6));
    WriteVertices(kGrown, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    EXPECT_EQ(kGrown.GetCount(P::BT_ATTRIB), 4);
    kGrown.FillRefLengths();
    // Byte 12 is element 3. It holds 1, the distance from (3, 0) to (4, 0), not 3 back to (0, 0),
    // so the fourth length runs to the fifth vertex.
    EXPECT_EQ(FloatAt(kGrown.GetBuffer(P::BT_ATTRIB, P::ALF_RL), 12), 1.0f);
}

TEST(Primitive, ResizeCoordBufferGrowsButNeverShrinks)
{
    P kPrim(nullptr, P::CLF_XY, 10);
    // An identity transform creates and fills the transformed buffer, so the resizes can show what
    // happens to it.
    kPrim.Transform2d(uDrw_Matrix2::IDENTITY, uDrw_Vector2(0, 0), 0);
    const void* pvBefore = kPrim.GetBuffer(P::BT_COORD, 0);
    // Shrinking keeps the 10-element allocation but cuts the count and the base size to 4.
    ASSERT_TRUE(kPrim.ResizeCoordBuffer(4));
    EXPECT_EQ(kPrim.GetBuffer(P::BT_COORD, 0), pvBefore) << "a smaller size keeps the buffer";
    EXPECT_EQ(kPrim.GetReadableCount(P::BT_COORD), 10u) << "and its capacity";
    EXPECT_EQ(kPrim.GetCount(P::BT_COORD), 4);
    EXPECT_EQ(kPrim.GetBasesize(), 4);
    EXPECT_EQ(kPrim.GetState() & 0x1F, static_cast<uB_Flag>(P::SF_FILLED)) << "the transform is forgotten";
    // Growing past the capacity of 10 reallocates to 12.
    ASSERT_TRUE(kPrim.ResizeCoordBuffer(12));
    EXPECT_EQ(kPrim.GetReadableCount(P::BT_COORD), 12u);
    EXPECT_EQ(kPrim.GetBasesize(), 12);
    EXPECT_EQ(kPrim.GetCount(P::BT_TRANSFORMED), 12) << "the transformed buffer follows a larger size";
    EXPECT_EQ(kPrim.GetReadableCount(P::BT_TRANSFORMED), 12u);
    // A layout with no coordinate fragment has no coordinate buffer to resize.
    P kNoCoords(nullptr, P::ALF_COLOR, 3);
    EXPECT_FALSE(kNoCoords.ResizeCoordBuffer(5));
}

TEST(Primitive, FaceNormalsOfATriangleList)
{
    P kPrim(nullptr, P::CLF_XYZ, 4);
    WriteVertices(kPrim, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    // Two triangle-list elements of three 16-bit indices each, filled below with (0, 1, 2) and (0,
    // 3, 1).
    ASSERT_TRUE(kPrim.AddBuffer(P::BT_INDEX, 2, P::IBLT_TRILIST));
    uB_UShort* pus = static_cast<uB_UShort*>(kPrim.GetBuffer(P::BT_INDEX, 0));
    const uB_UShort ausIdx[] = {0, 1, 2, 0, 3, 1};
    std::memcpy(pus, ausIdx, sizeof(ausIdx));
    EXPECT_FALSE(kPrim.AddFaceNormals()) << "the result is false in every case";
    // One normal per index element.
    ASSERT_TRUE(kPrim.CheckBuffer(P::BT_INDEXNORMAL, 2, 0));
    const uDrw_Coord3D* pkN = static_cast<const uDrw_Coord3D*>(kPrim.GetBuffer(P::BT_INDEXNORMAL, 0));
    // The expectations match (v1 − v0) × (v2 − v0). Edges (1,0,0) and (0,1,0) give (0, 0, 1). For
    // the second triangle, edges (0,0,1) and (1,0,0) give (0, 1, 0).
    EXPECT_EQ(pkN[0].x, 0);
    EXPECT_EQ(pkN[0].y, 0);
    EXPECT_EQ(pkN[0].z, 1);
    EXPECT_EQ(pkN[1].x, 0);
    EXPECT_EQ(pkN[1].y, 1);
    EXPECT_EQ(pkN[1].z, 0);

    // A fan gets its buffer but no normals; a 2-D primitive or one without indices nothing.
    P kFan(nullptr, P::CLF_XYZ, 4);
    // A fan index buffer, left unfilled: AddFaceNormals still adds the normal buffer.
    ASSERT_TRUE(kFan.AddBuffer(P::BT_INDEX, 2, P::IBLT_FAN));
    EXPECT_FALSE(kFan.AddFaceNormals());
    EXPECT_TRUE(kFan.CheckBuffer(P::BT_INDEXNORMAL, 2, 0));
    P k2d(nullptr, P::CLF_XY, 4);
    ASSERT_TRUE(k2d.AddBuffer(P::BT_INDEX, 2, P::IBLT_TRILIST));
    EXPECT_FALSE(k2d.AddFaceNormals());
    EXPECT_FALSE(k2d.CheckBuffer(P::BT_INDEXNORMAL, 0, 0));
    P kNoIndex(nullptr, P::CLF_XYZ, 4);
    EXPECT_FALSE(kNoIndex.AddFaceNormals());
    EXPECT_FALSE(kNoIndex.CheckBuffer(P::BT_INDEXNORMAL, 0, 0));
}

TEST(PrimitiveSharing, BorrowingTakesTheSourcesBufferAndFreesTheOwn)
{
    // A source with 10 vertices lends to a target built with 3.
    P kSource(nullptr, P::CLF_XY | P::ALF_COLOR, 10);
    P* pkTarget = new P(nullptr, P::CLF_XY | P::ALF_COLOR, 3);
    // The first share from this source registers the target with it. The later coordinate share
    // from the same source adds no second registration.
    pkTarget->ShareBufferFrom(&kSource, P::BT_ATTRIB);
    EXPECT_EQ(pkTarget->GetBuffer(P::BT_ATTRIB, 0), kSource.GetBuffer(P::BT_ATTRIB, 0));
    // The allocation count is sampled between the two shares, so the drop of one reflects only the
    // target's freed own coordinate buffer.
    const size_t tAllocs = uB_GetNumAllocs();
    pkTarget->ShareBufferFrom(&kSource, P::BT_COORD);
    EXPECT_EQ(uB_GetNumAllocs(), tAllocs - 1) << "the replaced own buffer is freed, the source listed once";
    EXPECT_EQ(pkTarget->GetBuffer(P::BT_COORD, 0), kSource.GetBuffer(P::BT_COORD, 0));
    EXPECT_TRUE(pkTarget->IsShared(P::BT_COORD));
    EXPECT_EQ(pkTarget->GetShareSource(), &kSource);
    EXPECT_EQ(pkTarget->GetBasesize(), 10) << "the base size is the source's";
    EXPECT_EQ(pkTarget->GetCount(P::BT_COORD), 3) << "the count stays the own";
    EXPECT_EQ(pkTarget->GetReadableCount(P::BT_COORD), 10u);
    delete pkTarget;  // leaves the source's list: the source's destruction must not touch it
    // The source's coordinate buffer must survive the borrower's deletion.
    EXPECT_NE(kSource.GetBuffer(P::BT_COORD, 0), nullptr);
}

TEST(PrimitiveSharing, ABorrowerNeverFreesTheBorrowedBuffer)
{
    // Each way of replacing a borrowed buffer gives it back; the source's memory stays usable
    // (the sanitiser build sees any free of it).
    for (int iWay = 0; iWay < 3; ++iWay)
    {
        SCOPED_TRACE(iWay);
        P kSource(nullptr, P::CLF_XY, 4);
        WriteVertices(kSource, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
        P kTarget(nullptr, P::CLF_XY, 2);
        // A target of 2 borrows the source's 4-element buffer. Each way below must leave it with a
        // buffer of its own instead.
        kTarget.ShareBufferFrom(&kSource, P::BT_COORD);
        // Way 0 adds a new coordinate buffer, way 1 shrinks to 2, and way 2 grows to 8. Each must
        // end with a buffer distinct from the source's.
        if (iWay == 0)
            ASSERT_TRUE(kTarget.AddBuffer(P::BT_COORD, 2, 0));
        else if (iWay == 1)
            ASSERT_TRUE(kTarget.ResizeCoordBuffer(2));
        else
            ASSERT_TRUE(kTarget.ResizeCoordBuffer(8));
        EXPECT_NE(kTarget.GetBuffer(P::BT_COORD, 0), kSource.GetBuffer(P::BT_COORD, 0));
        EXPECT_NE(kTarget.GetBuffer(P::BT_COORD, 0), nullptr);
        EXPECT_FALSE(kTarget.IsShared(P::BT_COORD));
        EXPECT_EQ(kTarget.GetShareSource(), nullptr) << "nothing is borrowed any more";
        // The source's data must still read back: vertex 3 keeps x = 4.
        const uDrw_Coord2D* pk = static_cast<const uDrw_Coord2D*>(kSource.GetBuffer(P::BT_COORD, 0));
        EXPECT_EQ(pk[3].x, 4);
    }
    // A borrowed transformed buffer that is too small for a resize is given back as well.
    P kSource(nullptr, P::CLF_XY, 2);
    // Gives the source a 2-element transformed buffer to lend.
    kSource.Transform2d(uDrw_Matrix2::IDENTITY, uDrw_Vector2(0, 0), 0);
    P kTarget(nullptr, P::CLF_XY, 2);
    kTarget.ShareBufferFrom(&kSource, P::BT_TRANSFORMED);
    // 20 elements exceed the 2 of the borrowed transformed buffer. The target gives it back and
    // holds none, while the source keeps its own.
    ASSERT_TRUE(kTarget.ResizeCoordBuffer(20));
    EXPECT_EQ(kTarget.GetBuffer(P::BT_TRANSFORMED, 0), nullptr);
    EXPECT_NE(kSource.GetBuffer(P::BT_TRANSFORMED, 0), nullptr);
}

TEST(PrimitiveSharing, DroppingAndDestroyingTheSource)
{
    P kTarget(nullptr, P::CLF_XY | P::ALF_COLOR, 3);
    {
        P kSource(nullptr, P::CLF_XY | P::ALF_COLOR, 10);
        // Both buffers come from one source, so destroying it at the end of this block must clear
        // both.
        kTarget.ShareBufferFrom(&kSource, P::BT_COORD);
        kTarget.ShareBufferFrom(&kSource, P::BT_ATTRIB);
        EXPECT_EQ(kTarget.GetBasesize(), 10);
    }
    // Once the source is gone, the borrowed pointers read null rather than pointing into the
    // destroyed source.
    EXPECT_EQ(kTarget.GetBuffer(P::BT_COORD, 0), nullptr);
    EXPECT_EQ(kTarget.GetBuffer(P::BT_ATTRIB, 0), nullptr);
    EXPECT_FALSE(kTarget.IsShared(P::BT_COORD));
    EXPECT_EQ(kTarget.GetShareSource(), nullptr);
    EXPECT_EQ(kTarget.GetBasesize(), 3) << "the own coordinate count";

    P kSource(nullptr, P::CLF_XY, 6);
    P kOther(nullptr, P::CLF_XY, 2);
    kOther.ShareBufferFrom(&kSource, P::BT_COORD);
    // DropShares clears what was borrowed from the named source. The target's own coordinate
    // buffer was freed when it borrowed, so none is left.
    kOther.DropShares(&kSource);
    EXPECT_EQ(kOther.GetBuffer(P::BT_COORD, 0), nullptr);
    EXPECT_EQ(kOther.GetBasesize(), 2);
    EXPECT_EQ(kOther.GetShareSource(), nullptr);
}

TEST(PrimitiveSharing, TheSourceReplacingABufferTakesItFromItsBorrowers)
{
    P kSource(nullptr, P::CLF_XY, 4);
    P kTarget(nullptr, P::CLF_XY, 2);
    kTarget.ShareBufferFrom(&kSource, P::BT_COORD);
    // 100 exceeds the source's 4 elements, so the source's coordinate buffer is replaced and the
    // lent one is taken back from its borrower.
    ASSERT_TRUE(kSource.ResizeCoordBuffer(100));
    EXPECT_EQ(kTarget.GetBuffer(P::BT_COORD, 0), nullptr) << "no pointer into freed memory";
    EXPECT_EQ(kTarget.GetShareSource(), nullptr);
}

TEST(PrimitiveSharing, RefusedShares)
{
    P kA(nullptr, P::CLF_XY, 4), kB(nullptr, P::CLF_XY, 4), kC(nullptr, P::CLF_XY, 4);
    const void* pvOwnC = kC.GetBuffer(P::BT_COORD, 0);
    // kB now borrows from kA, so kB's coordinate buffer is a borrowed one that kC must not take.
    kB.ShareBufferFrom(&kA, P::BT_COORD);
    // A borrowed buffer is not lent on, a primitive does not borrow from itself, and a
    // missing buffer is not borrowed.
    kC.ShareBufferFrom(&kB, P::BT_COORD);
    kC.ShareBufferFrom(&kC, P::BT_COORD);
    kC.ShareBufferFrom(&kA, P::BT_NORMAL);
    kC.ShareBufferFrom(nullptr, P::BT_COORD);
    kC.ShareBufferFrom(&kA, P::BT_QUANTITY);
    // After all the refused attempts, kC still holds its own buffer and borrows nothing.
    EXPECT_EQ(kC.GetBuffer(P::BT_COORD, 0), pvOwnC);
    EXPECT_EQ(kC.GetShareSource(), nullptr);
    // Borrowing from a second source drops the shares of the first.
    P kD(nullptr, P::CLF_XY | P::ALF_COLOR, 4);
    // kB switches to kD as its source. Its coordinate buffer from kA is dropped, and since its own
    // was freed on borrowing, none is left.
    kB.ShareBufferFrom(&kD, P::BT_ATTRIB);
    EXPECT_EQ(kB.GetShareSource(), &kD);
    EXPECT_EQ(kB.GetBuffer(P::BT_COORD, 0), nullptr);
}

TEST(Primitive, ScreenCreatesAndReleases)
{
    LibraryScope kLib;
    // An 8×8 ARGB32 screen to create a primitive through.
    uDrw_Screen* pkScreen = kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    // A primitive created through the screen reports that screen and the requested layout, with
    // its four coordinates already present.
    uDrw_Primitive* pkPrim = pkScreen->CreatePrimitive(P::CLF_XYZ, 4, 0);
    ASSERT_NE(pkPrim, nullptr);
    EXPECT_EQ(pkPrim->GetScreen(), pkScreen);
    EXPECT_EQ(pkPrim->GetLayout(), static_cast<uB_Flag>(P::CLF_XYZ));
    EXPECT_TRUE(pkPrim->CheckBuffer(P::BT_COORD, 4, 0));
    EXPECT_TRUE(pkPrim->IsCoord3d());
    // The primitive is released before its screen.
    pkPrim->Release();
    pkScreen->Release();
}
