// uDrw_Grobi: builders that fill primitives with the outlines of ellipses, arcs, rings, boxes, triangles and cuboid faces.
#ifndef UDRW_GROBI_H
#define UDRW_GROBI_H

#include "uB_Types.h"
#include "uDrw_Vector3.h"

class uDrw_Screen;
class uDrw_Primitive;

// Two opposite corners in pixels, in any order.
struct uDrw_GROBI_RECT
{
    uB_Value x1;
    uB_Value y1;
    uB_Value x2;
    uB_Value y2;
};

// Two opposite corners of a cuboid.
struct uDrw_GROBI_RECT_3D
{
    uDrw_Vector3 vecLeftUpperFrontPoint;
    uDrw_Vector3 vecRightBottomBackPoint;
};

// The faces of a 3-D body; the caller deletes it (and releases every face).
struct uDrw_GROBI_FACE_BUFFER_3D
{
    enum { MAX_FACES = 100 };
    uB_UInt uiNbOfFaces;
    uDrw_Primitive* ppkFace[MAX_FACES];
};

// Every builder either reuses the primitive it is given (resizing its coordinate buffer) or
// creates a new one through the screen; the caller owns the result. Vertex counts must fit the
// primitives' 16-bit fields: a count that does not, zero vertices, or a primitive that cannot be
// made or filled gives null (a refused count leaves a passed primitive untouched).
class uDrw_Grobi
{
public:
    enum ARC_TYPE
    {
        ARC_OPEN = 0,
        ARC_MIDPOINT_CLOSED = 1,  // a pie slice through the centre
        ARC_ENDPOINT_CLOSED = 2   // a chord from the end back to the start
    };

    // Angles in degrees, counter-clockwise as seen on the y-down surface; vRotAngle turns the
    // shape clockwise. usVertices is the number of steps along the arc.
    static uDrw_Primitive* CreateEllipse(uDrw_Screen* pScreen, const uDrw_GROBI_RECT& rsArcRect, uB_Flag fArcType,
                                         uB_UShort usVertices, uB_Value vStartAngle, uB_Value vEndAngle,
                                         uB_Value vRotAngle, uDrw_Primitive* pkExistingPrimitive);
    // One closed outline: the outer arc forwards, the inner arc (half sizes less vRingWidth)
    // backwards, then the first outer point again. fArcType is not used.
    static uDrw_Primitive* CreateRing(uDrw_Screen* pScreen, const uDrw_GROBI_RECT& rsArcRect, uB_Flag fArcType,
                                      uB_UShort usVertices, uB_Value vRingWidth, uB_Value vStartAngle,
                                      uB_Value vEndAngle, uB_Value vRotAngle, uDrw_Primitive* pkExistingPrimitive);
    // Five vertices, the last equal to the first.
    static uDrw_Primitive* CreateBox(uDrw_Screen* pScreen, const uDrw_GROBI_RECT& rsArcRect,
                                     uDrw_Primitive* pkExistingPrimitive);
    // Apex in the middle of the y1 side, base along y2, closed: four vertices.
    static uDrw_Primitive* CreateTriangle(uDrw_Screen* pScreen, const uDrw_GROBI_RECT& rsArcRect,
                                          uDrw_Primitive* pkExistingPrimitive);
    // Six 3-D faces of four vertices; null (nothing left behind) when a face cannot be made.
    static uDrw_GROBI_FACE_BUFFER_3D* CreateCuboid(uDrw_Screen* pScreen, const uDrw_GROBI_RECT_3D& rect3D);

    // Vertex counts of the curved shapes, formed in 32 bits; 0 for zero steps and for counts
    // the primitives' 16-bit fields cannot hold.
    static uB_UInt EllipseVertexCount(uB_Flag fArcType, uB_UShort usVertices, uB_Value vStartAngle, uB_Value vEndAngle);
    static uB_UInt RingVertexCount(uB_UShort usVertices);
};

#endif
