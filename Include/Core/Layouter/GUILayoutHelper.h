// CGUILayoutHelper: static operations that position, size and arrange GUI objects and the children of composites.
#ifndef GUILAYOUTHELPER_H
#define GUILAYOUTHELPER_H

#include "GUIRect.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUIObject;
class CGUICompositeObject;

// Everything works on the current (not the visible) geometry, so a move shows here before the
// next redraw, and changes it only through the objects' virtual setters, so that their own
// layouters and sizing react. Null objects and empty lists are ignored. Main thread only.
class CGUILayoutHelper
{
public:
    enum LayoutAlignment_t : uB_Int
    {
        LAYOUT_ALIGN_LEFT = 0,
        LAYOUT_ALIGN_RIGHT = 1,
        LAYOUT_ALIGN_TOP = 2,
        LAYOUT_ALIGN_BOTTOM = 3,
        LAYOUT_ALIGN_HORIZONTAL_CENTERED = 4,
        LAYOUT_ALIGN_VERTICAL_CENTERED = 5,
        LAYOUT_DISTRIBUTE_HORIZONTALLY = 6,
        LAYOUT_DISTRIBUTE_VERTICALLY = 7
    };
    enum LayoutFlip_t : uB_Int
    {
        LAYOUT_FLIP_HORIZONTAL = 0,
        LAYOUT_FLIP_VERTICAL = 1
    };
    enum LayoutRotate_t : uB_Int
    {
        LAYOUT_ROTATE_RIGHT = 0,
        LAYOUT_ROTATE_LEFT = 1
    };
    enum ListAlignment_t : uB_Int
    {
        LIST_ALIGN_HORIZONTAL = 0,
        LIST_ALIGN_VERTICAL = 1,
        LIST_ALIGN_INVALID = 2
    };
    enum RepositionAlignment_t : uB_Int
    {
        REPOSITION_ALIGN_TOP = 0,
        REPOSITION_ALIGN_BOTTOM = 1,
        REPOSITION_ALIGN_LEFT = 2,
        REPOSITION_ALIGN_RIGHT = 3,
        REPOSITION_ALIGN_INVALID = 4
    };

    typedef uB_TListDoubleLinked<CGUIObject*> ObjectList;

    // The sum of the relative positions of the object and all its ancestors; 0 for null.
    static uB_Value GetCurrentAbsXPos(const CGUIObject* pkObject);
    static uB_Value GetCurrentAbsYPos(const CGUIObject* pkObject);
    // That point with the object's current width and height.
    static CGUIRect GetCurrentAbsRect(const CGUIObject* pkObject);
    // Moves the object so that its current absolute x (y) becomes the value.
    static void MoveToCurrentAbsXPos(CGUIObject* pkObject, const uB_Value& vAbsXPos);
    static void MoveToCurrentAbsYPos(CGUIObject* pkObject, const uB_Value& vAbsYPos);

    // Aligns an edge or the centre to the reference's; the distribute values centre.
    static void AlignObject(CGUIObject* pkAlignedObj, LayoutAlignment_t eAlignment, const CGUIObject* pkRefObj);
    // The same against the parent, for the six alignments only.
    static void AlignObject(CGUIObject* pkAlignedObj, LayoutAlignment_t eAlignment);
    static void AlignObjects(ObjectList& pkAlignedObjs, LayoutAlignment_t eAlignment, const CGUIObject* pkRefObj);
    static void ResizeObject(CGUIObject* pkObj, const CGUIObject* pkRefObj);
    static void ResizeObjects(ObjectList& pkObjs, const CGUIObject* pkRefObj);
    static void AdaptWidth(CGUIObject* pkObj, const CGUIObject* pkRefObj);
    static void AdaptWidth(ObjectList& pkObjs, const CGUIObject* pkRefObj);
    static void AdaptHeight(CGUIObject* pkObj, CGUIObject* pkRefObj);
    static void AdaptHeight(ObjectList& pkObjs, CGUIObject* pkRefObj);

    // Fits the composite around its children (those with an area) without moving them on screen.
    static void UseBoundingRectangleOfChildren(CGUICompositeObject* pkParent);
    // Only composites flip and rotate.
    static void FlipObject(CGUIObject* pkFlipObj, const LayoutFlip_t& eFlip);
    static void RotateObject(CGUIObject* pkRotateObj, const LayoutRotate_t& eRotate);
    // Scales the children's positions and sizes, rounded to whole numbers, into composites that
    // have no layouter; a child with a layouter is left to it.
    static void ResizeChildren(CGUICompositeObject* pkParent, const uB_Value& vWidthScale,
                               const uB_Value& vHeightScale);
    // Aligns every child within the composite, vRelDistance from the chosen edge.
    static void AlignChildren(const CGUICompositeObject* pkParent, LayoutAlignment_t eAlignment,
                              const uB_Value& vRelDistance);
    // Spaces at least three objects' centres evenly between the outermost ones, in list order.
    static void DistributeObjects(ObjectList& pkObjs, uB_Bool bHorizontal, uB_Bool bVertical);
    // Centres the children in grid cells row by row; 0 rows or columns count as 1.
    static void AlignToGrid(const CGUICompositeObject* pkParentObj, uB_UInt uiRow, uB_UInt uiColumn,
                            uB_Bool bMakeSameSize);
    // Stacks the visible children from one edge, optionally resizing the composite to them.
    static void RepositionChildren(CGUICompositeObject* pkParent, const uB_Value& vBorder, const uB_Value& vGap,
                                   const RepositionAlignment_t& eBasePoint, const uB_Bool& bResizeParent,
                                   const uB_Bool& bDoubleBorder);
    // A list that wraps into further columns (vertical) or rows (horizontal) inside the area.
    static void AdjustListArrangement(CGUICompositeObject* pkParent, const CGUIRect& kAvailableArea,
                                      const uB_Bool& bUnifyItemSize, const ListAlignment_t& eBasePoint);
    // Lines the children up left to right (top to bottom) in the order of their current x (y),
    // vSpace apart, starting where the first of them stands.
    static void SpreadHorizontally(const CGUICompositeObject* pkParent, const uB_Value& vSpace);
    static void SpreadVertically(const CGUICompositeObject* pkParent, const uB_Value& vSpace);

private:
    CGUILayoutHelper();
};

#endif
