// uDrw_Primitive: typed buffers, transforms, projection and buffer sharing of one primitive.
#include "uDrw_Primitive.h"

#include "uB_Platform.h"
#include "uDrw_PixelTypes.h"

#include <cmath>
#include <cstring>

namespace
{
// Unlock and ResizeCoordBuffer clear these bits of m_uiState before setting a single state; other
// bits, such as the index type, survive those calls.
const uB_Flag cuiStateBits = 0x1F;
// AddBuffer replaces exactly these bits of m_uiState when it makes a BT_INDEX buffer, so only one
// index type stays recorded.
const uB_Flag cuiIndexTypeBits = uDrw_Primitive::IBLT_TRILIST | uDrw_Primitive::IBLT_LINELIST |
                                 uDrw_Primitive::IBLT_STRIPE | uDrw_Primitive::IBLT_FAN;

// Bytes per attribute record for the listed flag combinations: colour alone gives 4 and COLOR |
// UV1 gives 12. Any combination not listed gives 0, and AddBuffer refuses a type whose pitch is 0.
uB_UByte AttribPitch(uB_Flag uiLayout)
{
    const uB_Flag f = uiLayout & (uDrw_Primitive::ALF_COLOR | uDrw_Primitive::ALF_UV1 | uDrw_Primitive::ALF_UV2 |
                                  uDrw_Primitive::ALF_RL);
    switch (f)
    {
    case uDrw_Primitive::ALF_COLOR:
    case uDrw_Primitive::ALF_RL:
        return 4;
    case uDrw_Primitive::ALF_UV1:
    case uDrw_Primitive::ALF_COLOR | uDrw_Primitive::ALF_RL:
        return 8;
    case uDrw_Primitive::ALF_COLOR | uDrw_Primitive::ALF_UV1:
        return 12;
    case uDrw_Primitive::ALF_UV1 | uDrw_Primitive::ALF_UV2:
    case uDrw_Primitive::ALF_COLOR | uDrw_Primitive::ALF_UV1 | uDrw_Primitive::ALF_UV2:
        return 20;
    default:
        return 0;
    }
}

// For a layout with neither CLF_XY nor CLF_XYZ the pitch is 0, and the constructor then gets no
// coordinate buffer.
uB_UByte CoordPitch(uB_Flag uiLayout)
{
    switch (uiLayout & uDrw_Primitive::CLF_XYZ)
    {
    case uDrw_Primitive::CLF_XY:
        return sizeof(uDrw_Coord2D);
    case uDrw_Primitive::CLF_XYZ:
        return sizeof(uDrw_Coord3D);
    default:
        return 0;
    }
}

// The product is taken in size_t, as in the vertex stride of the polygon tools.
inline const uB_Value* ValuesAt(const uB_UByte* pubBase, uB_UInt i, uB_UInt uiPitch)
{
    return reinterpret_cast<const uB_Value*>(pubBase + static_cast<size_t>(i) * uiPitch);
}
}  // namespace

// Each pitch is set before its AddBuffer because AddBuffer sizes the buffer from the pitch and
// refuses a pitch of 0.
uDrw_Primitive::uDrw_Primitive(uDrw_Screen* pkScreen, uB_Flag uiLayout, uB_UShort usSize)
    : m_uiLayout(0),
      m_pkScreen(pkScreen),
      m_uiState(SF_EMPTY),
      m_uiLockflags(LF_READWRITE),
      m_uiLockcount(0),
      m_usBasesize(usSize),
      m_usCoordBuffersize(usSize),
      m_pkShareSource(nullptr)
{
    for (uB_UInt i = 0; i < BT_QUANTITY; ++i)
    {
        m_apubBuffer[i] = nullptr;
        m_aubPitch[i] = 0;
        m_auiCount[i] = 0;
        m_abShared[i] = false;
        m_atBytes[i] = 0;
    }
    m_aubPitch[BT_COORD] = CoordPitch(uiLayout);
    // A failed coordinate buffer records a capacity of 0, and OwnTransformed later starts from
    // that capacity.
    if (!AddBuffer(BT_COORD, usSize, 0))
        m_usCoordBuffersize = 0;
    m_aubPitch[BT_ATTRIB] = AttribPitch(uiLayout);
    // With no attribute flags AttribPitch is 0, so this returns false without allocating, and the
    // failure is not recorded.
    AddBuffer(BT_ATTRIB, usSize, 0);
    if (uiLayout & NLF_NORMAL)
    {
        m_aubPitch[BT_NORMAL] = sizeof(uDrw_Coord3D);
        AddBuffer(BT_NORMAL, usSize, 0);
    }
    m_uiLayout = uiLayout;
    // The remaining types only get their pitches here; their buffers are made later through
    // AddBuffer.
    m_aubPitch[BT_INDEX] = sizeof(uB_UShort);
    m_aubPitch[BT_INDEXATTRIB] = sizeof(uDrw_Color);
    m_aubPitch[BT_TRANSFORMED] = sizeof(uDrw_Coord3D);
    m_aubPitch[BT_NORMAL] = sizeof(uDrw_Coord3D);
    m_aubPitch[BT_INDEXNORMAL] = sizeof(uDrw_Coord3D);
}

// The order is: leave the source's list, free only owned buffers (borrowed ones belong to the
// source), then make every borrower forget its pointers into the memory just freed.
uDrw_Primitive::~uDrw_Primitive()
{
    if (m_pkShareSource != nullptr)
        m_pkShareSource->m_kShareTargets.Remove(this);
    m_pkShareSource = nullptr;
    for (uB_UInt i = 0; i < BT_QUANTITY; ++i)
    {
        if (!m_abShared[i])
            uB_Free(m_apubBuffer[i]);
        m_apubBuffer[i] = nullptr;
    }
    // Every borrower forgets what it borrowed; DropShares also takes it off this list.
    uDrw_Primitive* pkTarget = nullptr;
    while (m_kShareTargets.GetFirst(pkTarget))
    {
        m_kShareTargets.Remove(pkTarget);
        pkTarget->DropShares(this);
    }
}

// After a transform, callers get the transformed 3-D coordinates and their pitch; before one, they
// get the raw coordinates.
void* uDrw_Primitive::GetCoord(uB_UInt& ruiPitch)
{
    const uB_UInt uiType = (m_uiState & SF_TRANSFORMED) ? BT_TRANSFORMED : BT_COORD;
    ruiPitch = m_aubPitch[uiType];
    return m_apubBuffer[uiType];
}

// A borrowed buffer is only forgotten, never freed. An owned buffer is first taken away from every
// borrower of that type and then freed. m_auiCount is left unchanged in both cases.
void uDrw_Primitive::LetGo(uB_UInt uiType)
{
    if (m_abShared[uiType])
    {
        m_apubBuffer[uiType] = nullptr;
        m_abShared[uiType] = false;
        // The link to the source stays while any other type is still borrowed.
        for (uB_UInt i = 0; i < BT_QUANTITY; ++i)
        {
            if (m_abShared[i])
                return;
        }
        // Nothing borrowed any more: the source need not tell this primitive anything.
        if (m_pkShareSource != nullptr)
            m_pkShareSource->m_kShareTargets.Remove(this);
        m_pkShareSource = nullptr;
        return;
    }
    if (m_apubBuffer[uiType] == nullptr)
        return;
    // A borrower must not keep pointing at memory that is about to go.
    uDrw_Primitive* pkTarget = nullptr;
    for (uB_Bool b = m_kShareTargets.GetFirst(pkTarget); b; b = m_kShareTargets.GetNext(pkTarget))
    {
        if (pkTarget->m_abShared[uiType])
            pkTarget->LetGo(uiType);
    }
    uB_Free(m_apubBuffer[uiType]);
    m_apubBuffer[uiType] = nullptr;
    m_atBytes[uiType] = 0;
}

// Overwrites the pointer, so the old buffer must already be let go. Zero bytes succeeds without
// allocating, which leaves the pointer null after LetGo. On failure the count drops to 0, so
// CheckBuffer rejects the type.
uB_Bool uDrw_Primitive::Allocate(uB_UInt uiType, size_t tBytes)
{
    m_atBytes[uiType] = 0;
    if (tBytes == 0)
        return true;
    m_apubBuffer[uiType] = static_cast<uB_UByte*>(uB_Malloc(tBytes));
    if (m_apubBuffer[uiType] == nullptr)
    {
        m_auiCount[uiType] = 0;
        return false;
    }
    m_atBytes[uiType] = tBytes;
    return true;
}

// The index state and pitch are settled first, then the count is recorded, the old buffer is let
// go and a new one is allocated. usSize 0 leaves no buffer but still returns true.
uB_Bool uDrw_Primitive::AddBuffer(uB_UInt uiType, uB_UShort usSize, uB_Flag uiLayout)
{
    if (uiType >= BT_QUANTITY || m_aubPitch[uiType] == 0)
        return false;
    size_t tElements = usSize;
    if (uiType == BT_INDEX)
    {
        // One index type at a time: a stale type bit would make the pipeline read the new
        // buffer with the old type's larger step.
        m_uiState = (m_uiState & ~cuiIndexTypeBits) | (uiLayout & cuiIndexTypeBits);
        // A triangle list stores three indices per element, so usSize 10 takes 10 * 6 = 60 bytes.
        // A strip or fan with usSize 10 gets 12 single indices, 24 bytes.
        if (uiLayout & IBLT_TRILIST)
            m_aubPitch[BT_INDEX] = 3 * sizeof(uB_UShort);
        else if (uiLayout & IBLT_LINELIST)
            m_aubPitch[BT_INDEX] = 2 * sizeof(uB_UShort);
        else if (uiLayout & (IBLT_STRIPE | IBLT_FAN))
        {
            m_aubPitch[BT_INDEX] = sizeof(uB_UShort);
            tElements += 2;
        }
        else
            m_aubPitch[BT_INDEX] = sizeof(uB_UShort);
    }
    else if (uiType == BT_INDEXATTRIB)
        m_uiState |= IALF_COLOR;
    m_auiCount[uiType] = usSize;
    LetGo(uiType);
    return Allocate(uiType, tElements * m_aubPitch[uiType]);
}

// usSize 0 with layout 0 only checks that the buffer exists. BT_TRANSFORMED counts only while the
// state is transformed, attribute flags are matched against m_uiLayout, and other types are
// matched against state bits such as the index type or IALF_COLOR.
uB_Bool uDrw_Primitive::CheckBuffer(uB_UInt uiType, uB_UShort usSize, uB_Flag uiLayout) const
{
    if (uiType >= BT_QUANTITY || m_apubBuffer[uiType] == nullptr || m_auiCount[uiType] == 0 ||
        m_auiCount[uiType] < usSize)
        return false;
    if (uiType == BT_TRANSFORMED)
        return (m_uiState & SF_TRANSFORMED) != 0;
    if (uiLayout == 0)
        return true;
    if (uiType == BT_ATTRIB)
        return (m_uiLayout & uiLayout) != 0;
    return (m_uiState & uiLayout) != 0;
}

// After a transform the kind of transform decides; before one, the coordinate layout does.
uB_Bool uDrw_Primitive::IsCoord3d() const
{
    if (m_uiState & SF_TRANSFORMED)
        return (m_uiState & SF_TRANSFORMED3D) != 0;
    return (m_uiLayout & CLF_Z) != 0;
}

// Offsets follow the record layout of AttribPitch: UV1 or RL start after a 4-byte colour when one
// is present, and UV2 sits at 12 with colour or at 8 without. eLayout must name exactly one flag
// present in the layout; otherwise the result is null.
void* uDrw_Primitive::GetBuffer(uB_UInt uiType, uB_Flag eLayout) const
{
    if (uiType >= BT_QUANTITY || m_apubBuffer[uiType] == nullptr)
        return nullptr;
    if (uiType != BT_ATTRIB || eLayout == 0)
        return m_apubBuffer[uiType];
    const bool bColor = (m_uiLayout & ALF_COLOR) != 0;
    switch (eLayout & m_uiLayout)
    {
    case ALF_COLOR:
        return m_apubBuffer[uiType];
    case ALF_UV1:
    case ALF_RL:
        return m_apubBuffer[uiType] + (bColor ? 4 : 0);
    case ALF_UV2:
        return m_apubBuffer[uiType] + (bColor ? 12 : 8);
    default:
        return nullptr;
    }
}

// The count comes from the bytes actually allocated, not from m_auiCount, and a borrowed buffer
// uses the source's byte size. For example, 100 bytes at pitch 12 gives 8.
uB_UInt uDrw_Primitive::GetReadableCount(uB_UInt uiType) const
{
    if (uiType >= BT_QUANTITY || m_apubBuffer[uiType] == nullptr || m_aubPitch[uiType] == 0)
        return 0;
    size_t tBytes = m_atBytes[uiType];
    if (m_abShared[uiType])
        tBytes = m_pkShareSource != nullptr ? m_pkShareSource->m_atBytes[uiType] : 0;
    return static_cast<uB_UInt>(tBytes / m_aubPitch[uiType]);
}

// One flags word serves all types and nested locks, so the latest Lock decides what Unlock does.
void* uDrw_Primitive::Lock(uB_UInt uiType, uB_Flag uiFlag)
{
    ++m_uiLockcount;
    m_uiLockflags = uiFlag;
    if (uiFlag != LF_READONLY && uiType == BT_COORD)
        m_uiState |= SF_LOCKED;
    return GetBuffer(uiType, 0);
}

// A writable unlock of the coordinates resets the state to SF_FILLED, dropping the transform and
// projection bits; a writable unlock of the transformed buffer sets SF_TRANSFORMED.
void uDrw_Primitive::Unlock(uB_UInt uiType)
{
    if (m_uiLockflags != LF_READONLY)
    {
        if (uiType == BT_COORD)
            m_uiState = (m_uiState & ~cuiStateBits) | SF_FILLED;
        else if (uiType == BT_TRANSFORMED)
            m_uiState = (m_uiState & ~cuiStateBits) | SF_TRANSFORMED;
    }
    if (m_uiLockcount > 0)
        --m_uiLockcount;
}

// The base size is limited to what the coordinate buffer really holds: a base of 50 with 40
// readable records gives 40.
uB_UInt uDrw_Primitive::TransformCount() const
{
    const uB_UInt uiReadable = GetReadableCount(BT_COORD);
    return m_usBasesize < uiReadable ? m_usBasesize : uiReadable;
}

// Only x and y of each destination are written, and z keeps what pDst held. TF_TRANSLATION_ONLY
// wins over TF_SCALE_ONLY, and scaling uses only the matrix diagonal.
void uDrw_Primitive::Transform2d(const uDrw_Matrix2& kRotation, const uDrw_Vector2& kTranslation, uDrw_Coord3D* pDst,
                                 uB_Flag uiFlags)
{
    if (pDst == nullptr)
        return;
    const uB_UByte* pubSrc = m_apubBuffer[BT_COORD];
    const uB_UInt uiPitch = m_aubPitch[BT_COORD];
    const uB_UInt n = TransformCount();
    const uB_Value(&m)[2][2] = kRotation.m_aafEntry;
    for (uB_UInt i = 0; i < n; ++i)
    {
        const uB_Value* v = ValuesAt(pubSrc, i, uiPitch);
        const uB_Value x = v[0], y = v[1];
        if (uiFlags & TF_TRANSLATION_ONLY)
        {
            pDst[i].x = x + kTranslation.x;
            pDst[i].y = y + kTranslation.y;
        }
        else if (uiFlags & TF_SCALE_ONLY)
        {
            pDst[i].x = m[0][0] * x + kTranslation.x;
            pDst[i].y = m[1][1] * y + kTranslation.y;
        }
        else
        {
            pDst[i].x = m[0][0] * x + m[0][1] * y + kTranslation.x;
            pDst[i].y = m[1][0] * x + m[1][1] * y + kTranslation.y;
        }
    }
}

// With CLF_Z all three components are transformed. 2-D sources take z from the translation, or
// from the third matrix row in the full case. TF_ASSIGN_DEPTH must be wholly set, and it then
// writes z alone.
void uDrw_Primitive::Transform3d(const uDrw_Matrix3& kRotation, const uDrw_Vector3& kTranslation,
                                 uDrw_Coord3D* pDest, uB_Flag uiFlags)
{
    if (pDest == nullptr)
        return;
    const uB_UByte* pubSrc = m_apubBuffer[BT_COORD];
    const uB_UInt uiPitch = m_aubPitch[BT_COORD];
    const uB_UInt n = TransformCount();
    const uB_Value(&m)[3][3] = kRotation.m_aafEntry;
    const uDrw_Vector3& t = kTranslation;
    if (m_uiLayout & CLF_Z)
    {
        for (uB_UInt i = 0; i < n; ++i)
        {
            const uB_Value* v = ValuesAt(pubSrc, i, uiPitch);
            const uB_Value x = v[0], y = v[1], z = v[2];
            if (uiFlags & TF_TRANSLATION_ONLY)
                pDest[i] = {x + t.x, y + t.y, z + t.z};
            else if (uiFlags & TF_SCALE_ONLY)
                pDest[i] = {m[0][0] * x + t.x, m[1][1] * y + t.y, m[2][2] * z + t.z};
            else
                pDest[i] = {m[0][0] * x + m[0][1] * y + m[0][2] * z + t.x,
                            m[1][0] * x + m[1][1] * y + m[1][2] * z + t.y,
                            m[2][0] * x + m[2][1] * y + m[2][2] * z + t.z};
        }
        return;
    }
    for (uB_UInt i = 0; i < n; ++i)
    {
        const uB_Value* v = ValuesAt(pubSrc, i, uiPitch);
        const uB_Value x = v[0], y = v[1];
        if ((uiFlags & TF_ASSIGN_DEPTH) == TF_ASSIGN_DEPTH)
            pDest[i].z = t.z;
        else if (uiFlags & TF_TRANSLATION_ONLY)
            pDest[i] = {x + t.x, y + t.y, t.z};
        else if (uiFlags & TF_SCALE_ONLY)
            pDest[i] = {m[0][0] * x + t.x, m[1][1] * y + t.y, t.z};
        else
            pDest[i] = {m[0][0] * x + m[0][1] * y + t.x, m[1][0] * x + m[1][1] * y + t.y, m[2][0] * x + m[2][1] * y + t.z};
    }
}

// The own transformed buffer, made when it is missing, not filled by a transform, or too small
// for the vertices; null when it cannot be had.
static uDrw_Coord3D* OwnTransformed(uDrw_Primitive& rkPrim, uB_UShort usCapacity, uB_UInt uiNeeded)
{
    if (!rkPrim.CheckBuffer(uDrw_Primitive::BT_TRANSFORMED, 0, 0) &&
        !rkPrim.AddBuffer(uDrw_Primitive::BT_TRANSFORMED, usCapacity, 0))
        return nullptr;
    // The capacity may be smaller than the vertex count (0 after a failed coordinate buffer), so
    // the size is checked again. uiNeeded comes from TransformCount and is at most the 16-bit base
    // size, so the cast keeps it.
    if (rkPrim.GetReadableCount(uDrw_Primitive::BT_TRANSFORMED) < uiNeeded &&
        !rkPrim.AddBuffer(uDrw_Primitive::BT_TRANSFORMED, static_cast<uB_UShort>(uiNeeded), 0))
        return nullptr;
    return static_cast<uDrw_Coord3D*>(rkPrim.GetBuffer(uDrw_Primitive::BT_TRANSFORMED, 0));
}

// The earlier transform and projection bits are replaced by the 2-D transform bit, since any
// projection came from older coordinates.
void uDrw_Primitive::Transform2d(const uDrw_Matrix2& kRotation, const uDrw_Vector2& kTranslation, uB_Flag uiFlags)
{
    uDrw_Coord3D* pDst = OwnTransformed(*this, m_usCoordBuffersize, TransformCount());
    if (pDst == nullptr)
        return;
    Transform2d(kRotation, kTranslation, pDst, uiFlags);
    m_uiState = (m_uiState & ~(SF_TRANSFORMED | SF_PROJECTED)) | SF_TRANSFORMED2D;
}

void uDrw_Primitive::Transform3d(const uDrw_Matrix3& kRotation, const uDrw_Vector3& kTranslation, uB_Flag uiFlags)
{
    uDrw_Coord3D* pDst = OwnTransformed(*this, m_usCoordBuffersize, TransformCount());
    if (pDst == nullptr)
        return;
    Transform3d(kRotation, kTranslation, pDst, uiFlags);
    m_uiState = (m_uiState & ~(SF_TRANSFORMED | SF_PROJECTED)) | SF_TRANSFORMED3D;
}

// A point with z in [vNear, vFar] is divided by w = z * p[2][2], scaled by the diagonal and offset
// by the centre, and z stores 1 / w. For example, x 5, z 10, p[2][2] 1, p[0][0] 100 and centre x
// 160 give x 210 and z 0.1. Points outside the range get z 0 and keep their old x and y.
void uDrw_Primitive::Project3d(const uDrw_Matrix3& kScale, const uDrw_Vector2& kCenter, uB_Value vNear,
                               uB_Value vFar, const uDrw_Coord3D* pSrc, uDrw_Coord3D* pDest, uB_UInt uiCount,
                               uB_Flag uiFlags)
{
    (void)uiFlags;
    if (pSrc == nullptr)
        return;
    // Without a destination, the shared projected buffer is resized and filled instead; it holds
    // at most 65535 points.
    if (pDest == nullptr)
    {
        if (uiCount > 0xFFFF || !ResizeGlobalProjectedBuffer(static_cast<uB_UShort>(uiCount)))
            return;
        pDest = ms_pkSharedProjected;
    }
    const uB_Value(&p)[3][3] = kScale.m_aafEntry;
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        const uDrw_Coord3D v = pSrc[i];
        if (vNear <= v.z && v.z <= vFar)
        {
            const uB_Value w = v.z * p[2][2];
            pDest[i].x = (v.x / w) * p[0][0] + kCenter.x;
            pDest[i].y = (v.y / w) * p[1][1] + kCenter.y;
            pDest[i].z = 1.0f / w;
        }
        else
            pDest[i].z = 0.0f;
    }
    m_uiState |= SF_PROJECTED;
}

// The index type is found first. A normal buffer sized to the index count is made if missing, and
// the normals are computed only for triangle lists over packed 3-D coordinates.
uB_Bool uDrw_Primitive::AddFaceNormals()
{
    uB_Flag uiIndexType = 0;
    if (CheckBuffer(BT_INDEX, 0, IBLT_TRILIST))
        uiIndexType = IBLT_TRILIST;
    else if (CheckBuffer(BT_INDEX, 0, IBLT_FAN))
        uiIndexType = IBLT_FAN;
    else if (CheckBuffer(BT_INDEX, 0, IBLT_STRIPE))
        uiIndexType = IBLT_STRIPE;
    else
        return false;
    if (!IsCoord3d())
        return false;
    if (!CheckBuffer(BT_INDEXNORMAL, 0, 0) && !AddBuffer(BT_INDEXNORMAL, m_auiCount[BT_INDEX], 0))
        return false;
    if (uiIndexType != IBLT_TRILIST || m_aubPitch[BT_COORD] != sizeof(uDrw_Coord3D))
        return false;
    const uB_UShort* pusIndex = reinterpret_cast<const uB_UShort*>(m_apubBuffer[BT_INDEX]);
    uDrw_Coord3D* pkNormals = reinterpret_cast<uDrw_Coord3D*>(m_apubBuffer[BT_INDEXNORMAL]);
    const uDrw_Coord3D* pkCoords = reinterpret_cast<const uDrw_Coord3D*>(m_apubBuffer[BT_COORD]);
    const uB_UInt uiVertices = GetReadableCount(BT_COORD);
    uB_UInt n = m_auiCount[BT_INDEX];
    if (n > GetReadableCount(BT_INDEX))
        n = GetReadableCount(BT_INDEX);
    if (n > GetReadableCount(BT_INDEXNORMAL))
        n = GetReadableCount(BT_INDEXNORMAL);
    // The count is limited to the readable index records and normal slots. A triangle with an
    // index beyond the vertices keeps its old normal entry.
    for (uB_UInt k = 0; k < n; ++k)
    {
        const uB_UShort* p = pusIndex + 3 * k;
        if (p[0] >= uiVertices || p[1] >= uiVertices || p[2] >= uiVertices)
            continue;
        const uDrw_Vector3 v0(&pkCoords[p[0]].x), v1(&pkCoords[p[1]].x), v2(&pkCoords[p[2]].x);
        // The unit normal of (v1 - v0) x (v2 - v0), so its direction follows the winding of the
        // three indices.
        const uDrw_Vector3 kN = (v1 - v0).UnitCross(v2 - v0);
        pkNormals[k] = {kN.x, kN.y, kN.z};
    }
    return false;
}

// Each RL entry gets the length of the closed outline's edge from vertex i to the next, with the
// last edge wrapping to vertex 0. For example, (0, 0) to (3, 4) gives 5.
void uDrw_Primitive::FillRefLengths()
{
    if (IsCoord3d() || m_apubBuffer[BT_COORD] == nullptr || !(m_uiLayout & ALF_RL) || m_usBasesize == 0)
        return;
    uB_UByte* pubRL = static_cast<uB_UByte*>(GetBuffer(BT_ATTRIB, ALF_RL));
    if (pubRL == nullptr)
        return;
    const uB_UInt n = TransformCount();
    // The attribute buffer does not grow with the coordinates: write only what it holds.
    uB_UInt uiWritable = GetReadableCount(BT_ATTRIB);
    if (uiWritable > m_auiCount[BT_ATTRIB])
        uiWritable = m_auiCount[BT_ATTRIB];
    const uB_UInt uiPitch = m_aubPitch[BT_COORD], uiAttribPitch = m_aubPitch[BT_ATTRIB];
    for (uB_UInt i = 0; i < n && i < uiWritable; ++i)
    {
        const uB_Value* a = ValuesAt(m_apubBuffer[BT_COORD], i, uiPitch);
        const uB_Value* b = ValuesAt(m_apubBuffer[BT_COORD], i + 1 < n ? i + 1 : 0, uiPitch);
        const uB_Value dx = b[0] - a[0], dy = b[1] - a[1];
        const uB_Value vLength = std::sqrt(dx * dx + dy * dy);
        std::memcpy(pubRL + static_cast<size_t>(i) * uiAttribPitch, &vLength, sizeof(vLength));
    }
}

// The buffer only grows: an owned buffer already large enough is kept, and only the counts change.
// A new buffer does not carry over the old coordinates.
uB_Bool uDrw_Primitive::ResizeCoordBuffer(uB_UShort usSize)
{
    const uB_UByte ubPitch = m_aubPitch[BT_COORD];
    if (ubPitch == 0)
        return false;
    // A borrowed buffer is never resized or freed here: the primitive takes one of its own.
    if (m_abShared[BT_COORD])
        LetGo(BT_COORD);
    if (m_apubBuffer[BT_COORD] == nullptr || m_usCoordBuffersize < usSize)
    {
        LetGo(BT_COORD);
        if (!Allocate(BT_COORD, static_cast<size_t>(usSize) * ubPitch))
        {
            m_usCoordBuffersize = 0;
            m_auiCount[BT_COORD] = 0;
            m_usBasesize = 0;
            return false;
        }
        m_usCoordBuffersize = usSize;
    }
    m_auiCount[BT_COORD] = usSize;
    m_usBasesize = usSize;
    uB_Bool bResult = true;
    // A borrowed transformed buffer that is too small is dropped rather than replaced. An owned
    // one is reallocated at the new size, and its failure is what this call returns.
    if (m_abShared[BT_TRANSFORMED] && m_auiCount[BT_TRANSFORMED] < usSize)
        LetGo(BT_TRANSFORMED);
    else if (m_apubBuffer[BT_TRANSFORMED] != nullptr && m_auiCount[BT_TRANSFORMED] < usSize)
    {
        LetGo(BT_TRANSFORMED);
        m_auiCount[BT_TRANSFORMED] = usSize;
        bResult = Allocate(BT_TRANSFORMED, static_cast<size_t>(usSize) * m_aubPitch[BT_TRANSFORMED]);
    }
    m_uiState = (m_uiState & ~cuiStateBits) | SF_FILLED;
    return bResult;
}

void uDrw_Primitive::ShareBufferFrom(uDrw_Primitive* pkSource, uB_UInt uiType)
{
    // No chains: a borrowed buffer could vanish with a third primitive that nobody here knows.
    if (pkSource == nullptr || pkSource == this || uiType >= BT_QUANTITY ||
        pkSource->m_apubBuffer[uiType] == nullptr || pkSource->m_abShared[uiType])
        return;
    // A primitive borrows from one source at a time, so switching sources drops every buffer
    // borrowed before.
    if (m_pkShareSource != nullptr && m_pkShareSource != pkSource)
        DropShares(m_pkShareSource);
    // Its own buffer of this type is freed, and taken from its own borrowers, before it points at
    // the source's.
    LetGo(uiType);
    m_apubBuffer[uiType] = pkSource->m_apubBuffer[uiType];
    m_abShared[uiType] = true;
    // Vertex-sized buffers adopt the source's base size, so TransformCount and GetReadableCount
    // agree with the borrowed memory.
    if (uiType == BT_COORD || uiType == BT_ATTRIB || uiType == BT_NORMAL)
        m_usBasesize = pkSource->m_usBasesize;
    m_pkShareSource = pkSource;
    // AddUnique keeps a single list entry per borrower, however many types it borrows.
    pkSource->m_kShareTargets.AddUnique(this);
}

// Forgets every borrowed buffer of any type and leaves the source's list. The base size falls back
// to the primitive's own coordinate count.
void uDrw_Primitive::DropShares(uDrw_Primitive* pkSource)
{
    (void)pkSource;
    if (m_pkShareSource != nullptr)
        m_pkShareSource->m_kShareTargets.Remove(this);
    m_pkShareSource = nullptr;
    for (uB_UInt i = 0; i < BT_QUANTITY; ++i)
    {
        if (!m_abShared[i])
            continue;
        m_apubBuffer[i] = nullptr;
        m_abShared[i] = false;
    }
    m_usBasesize = m_auiCount[BT_COORD];
}

// The object must have come from new; nothing may touch it after this call.
void uDrw_Primitive::Release() { delete this; }
