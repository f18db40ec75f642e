// uDrw_Primitive: geometry drawn by the primitive pipeline, its typed buffers and the global scratch buffers.
#ifndef UDRW_PRIMITIVE_H
#define UDRW_PRIMITIVE_H

#include "uB_TList.h"
#include "uB_Types.h"
#include "uDrw_Matrix2.h"
#include "uDrw_Matrix3.h"
#include "uDrw_Vector2.h"
#include "uDrw_Vector3.h"

class uDrw_Screen;

class uDrw_Primitive
{
public:
    enum Vertex_Layout_Fragments
    {
        CLF_XY = 1,
        CLF_Z = 2,
        CLF_XYZ = 3,
        ALF_COLOR = 4,
        NLF_NORMAL = 8,
        ALF_UV1 = 16,
        ALF_UV2 = 32,
        ALF_RL = 64
    };
    enum Buffer_Types
    {
        BT_COORD = 0,
        BT_ATTRIB = 1,
        BT_NORMAL = 2,
        BT_TRANSFORMED = 3,
        BT_INDEX = 4,
        BT_INDEXATTRIB = 5,
        BT_INDEXNORMAL = 6,
        BT_QUANTITY = 7
    };
    enum Transform_Flags
    {
        TF_NO_TRANSLATION = 1,
        TF_TRANSLATION_ONLY = 2,
        TF_SCALE_ONLY = 4,
        // Bit 8 together with the translation-only bit.
        TF_ASSIGN_DEPTH = 10
    };
    enum Lock_Flags
    {
        LF_READWRITE = 0,
        LF_READONLY = 1,
        LF_WRITEONLY = 2
    };
    enum State_Flags
    {
        SF_EMPTY = 0,
        SF_FILLED = 1,
        SF_LOCKED = 2,
        SF_TRANSFORMED2D = 4,
        SF_TRANSFORMED3D = 8,
        SF_TRANSFORMED = 12,
        SF_PROJECTED = 16,
        SF_QUANTITY = 32
    };
    enum Index_Layout_Types
    {
        IBLT_TRILIST = 32,
        IBLT_LINELIST = 64,
        IBLT_STRIPE = 128,
        IBLT_FAN = 256,
        IBLT_QUANTITY = 512
    };
    enum IndexAttrib_Layout_Fragments
    {
        IALF_COLOR = 512
    };

    // A layout without CLF_XY/CLF_XYZ or without a known attribute combination simply has no
    // coordinate or attribute buffer. Whether the buffers could be had shows in CheckBuffer.
    uDrw_Primitive(uDrw_Screen* pkScreen, uB_Flag uiLayout, uB_UShort usSize);
    virtual ~uDrw_Primitive();
    // The coordinates to draw: the transformed buffer once a transform filled it, else the
    // coordinate buffer; null when that buffer is missing.
    virtual void* GetCoord(uB_UInt& ruiPitch);

    // (Re)allocates buffer uiType for usSize elements; the old contents are lost and the new ones
    // are not cleared. A buffer borrowed from another primitive is given back, never freed.
    // False for a buffer the layout has no pitch for, for an unknown type, or when the memory
    // cannot be had (the buffer is then missing).
    uB_Bool AddBuffer(uB_UInt uiType, uB_UShort usSize, uB_Flag uiLayout);
    // Whether buffer uiType exists with a count of at least max(usSize, 1) and, for a non-zero
    // uiLayout, the layout (BT_ATTRIB) or state word (others) has one of its bits; a transformed
    // buffer counts only after a transform filled it.
    uB_Bool CheckBuffer(uB_UInt uiType, uB_UShort usSize, uB_Flag uiLayout) const;
    uB_UShort GetCount(uB_UInt uiType) const { return uiType < BT_QUANTITY ? m_auiCount[uiType] : 0; }
    uB_UByte GetPitch(uB_UInt uiType) const { return uiType < BT_QUANTITY ? m_aubPitch[uiType] : 0; }
    uB_UShort GetBasesize() const { return m_usBasesize; }
    uB_Flag GetState() const { return m_uiState; }
    uB_Flag GetLayout() const { return m_uiLayout; }
    uDrw_Screen* GetScreen() const { return m_pkScreen; }
    uDrw_Primitive* GetShareSource() const { return m_pkShareSource; }
    uB_Bool IsShared(uB_UInt uiType) const { return uiType < BT_QUANTITY && m_abShared[uiType]; }
    uB_Bool IsCoord3d() const;
    // The buffer's address; for BT_ATTRIB with a non-zero eLayout the address of that fragment in
    // the first element, null for a fragment the layout lacks.
    void* GetBuffer(uB_UInt uiType, uB_Flag eLayout) const;
    // Elements of the buffer's own pitch that really fit in its memory (the owner's memory for a
    // borrowed buffer); readers never go beyond this, whatever count or base size say.
    uB_UInt GetReadableCount(uB_UInt uiType) const;

    void* Lock(uB_UInt uiType, uB_Flag uiFlag);
    void Unlock(uB_UInt uiType);

    // Into the primitive's own transformed buffer, which is made when missing or too small.
    void Transform2d(const uDrw_Matrix2& kRotation, const uDrw_Vector2& kTranslation, uB_Flag uiFlags);
    void Transform3d(const uDrw_Matrix3& kRotation, const uDrw_Vector3& kTranslation, uB_Flag uiFlags);
    // Into a caller's buffer of at least GetBasesize() records. Transform2d writes x and y only.
    void Transform2d(const uDrw_Matrix2& kRotation, const uDrw_Vector2& kTranslation, uDrw_Coord3D* pDst,
                     uB_Flag uiFlags);
    void Transform3d(const uDrw_Matrix3& kRotation, const uDrw_Vector3& kTranslation, uDrw_Coord3D* pDest,
                     uB_Flag uiFlags);
    // Perspective projection of uiCount records (pSrc and pDest may be the same); a vertex outside
    // [vNear, vFar] only gets z = 0. A null pDest writes into the projected scratch buffer.
    void Project3d(const uDrw_Matrix3& kScale, const uDrw_Vector2& kCenter, uB_Value vNear, uB_Value vFar,
                   const uDrw_Coord3D* pSrc, uDrw_Coord3D* pDest, uB_UInt uiCount, uB_Flag uiFlags);

    // Face normals of a 3-D triangle list; always false (a fan or strip only gets the buffer).
    uB_Bool AddFaceNormals();
    // Closed-polygon edge lengths into the reference-length fragment of a 2-D primitive.
    void FillRefLengths();
    // Sets the vertex count, growing (never shrinking) the coordinate buffer; the attribute and
    // normal buffers keep their size. False when the layout has no coordinates or memory fails.
    uB_Bool ResizeCoordBuffer(uB_UShort usSize);

    // Borrows pkSource's own buffer of uiType in place of (and freeing) this one's. One source at
    // a time: borrowing from another drops the earlier shares. Refused for a null or borrowed
    // source buffer and for this primitive itself.
    void ShareBufferFrom(uDrw_Primitive* pkSource, uB_UInt uiType);
    // Forgets every borrowed buffer and leaves the source's list.
    void DropShares(uDrw_Primitive* pkSource);

    void Release();

    static void InitGlobals();
    static uDrw_Coord3D* GetSharedCoords(uB_UInt& ruiPitch);
    static uDrw_Coord3D* GetSharedProjected(uB_UInt& ruiPitch);
    // Grow-only: a buffer smaller than usSize elements is replaced by a new one of exactly
    // usSize (the contents are lost). False when that allocation fails; the buffer is then
    // null with capacity 0.
    static uB_Bool ResizeGlobalCoordBuffer(uB_UShort usSize);
    static uB_Bool ResizeGlobalProjectedBuffer(uB_UShort usSize);
    static void RemoveGlobalBuffer();

private:
    uDrw_Primitive(const uDrw_Primitive&);
    uDrw_Primitive& operator=(const uDrw_Primitive&);

    // Lets go of buffer uiType: a borrowed one is only forgotten, an own one is taken from every
    // borrower and freed.
    void LetGo(uB_UInt uiType);
    // Allocates uiBytes for buffer uiType (already let go); false and a missing buffer on failure.
    uB_Bool Allocate(uB_UInt uiType, size_t tBytes);
    // Vertices of the coordinate buffer that can be read (count of the transforms).
    uB_UInt TransformCount() const;

    uB_Flag m_uiLayout;
    uDrw_Screen* m_pkScreen;
    uB_Flag m_uiState;
    uB_Flag m_uiLockflags;
    uB_UInt m_uiLockcount;
    uB_UByte* m_apubBuffer[BT_QUANTITY];
    uB_UByte m_aubPitch[BT_QUANTITY];
    uB_UShort m_auiCount[BT_QUANTITY];
    uB_Bool m_abShared[BT_QUANTITY];
    uB_UShort m_usBasesize;
    uB_UShort m_usCoordBuffersize;
    uDrw_Primitive* m_pkShareSource;
    uB_TList<uDrw_Primitive*> m_kShareTargets;
    // Bytes allocated for each own buffer (0 for a missing or borrowed one).
    size_t m_atBytes[BT_QUANTITY];

    static uDrw_Coord3D* ms_pkSharedCoords;
    static uB_UShort ms_usSharedCoordsSize;
    static uDrw_Coord3D* ms_pkSharedProjected;
    static uB_UShort ms_usSharedProjectedSize;
};

#endif
