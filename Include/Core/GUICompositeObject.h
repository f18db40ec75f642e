// CGUICompositeObject: a GUI object that owns child objects, drawn and hit in draw order.
#ifndef GUICOMPOSITEOBJECT_H
#define GUICOMPOSITEOBJECT_H

#include "GUIObject.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"

typedef uB_TListDoubleLinked<CGUIObject*> ObjectPtrList;

// Two lists of the same children: the child list gives the order of focus traversal, streaming
// and recursive operations; the draw-order list runs from bottom (front, drawn first) to top
// (back, drawn last and hit first). An object is in both lists exactly when its parent is this
// composite. The composite owns its children. Main thread only.
class CGUICompositeObject : public CGUIObject
{
public:
    static const uB_Char* const XMLTAG_CHILDREN;
    static const uB_Char* const XMLTAG_ENDCHILDREN;

    CGUICompositeObject();
    CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUICompositeObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                        const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID);
    // Empty lists, then the assignment: the source's children are not copied.
    CGUICompositeObject(const CGUICompositeObject& kSource);
    // Deletes the own children, assigns the object part and copies the cyclic-focus flag.
    CGUICompositeObject& operator=(const CGUICompositeObject& kSource);
    // Deletes all children first.
    ~CGUICompositeObject() override;

    // Deletes the children, then reads the object part and the children in turn. A child whose
    // reading fails ends the reading of children: the error is thrown on as a
    // CGUIStreamingControlException that carries this composite with what was read so far.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_Bool FocusPrevious(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone) override;
    uB_Bool FocusNext(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone) override;

    // A change refreshes the children's layout.
    void SetWidth(const uB_Value& vX) override;
    void SetHeight(const uB_Value& vY) override;
    // The top-most visible child under the point, else the composite itself unless it is
    // invisible or click-through; nothing outside the composite's own area.
    CGUIObject* FindObject(const uB_Value& vX, const uB_Value& vY) override;
    // The composite itself if it takes the focus, else the first child that takes it.
    uB_Bool FocusAny() override;
    // The own layouter (unless it depends on the parent's size), then each child's layouter.
    void RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const override;
    // The one-argument setters change the composite only, not its children.
    void SetGrayedOut(const uB_Bool& bGrayOut) override;
    void SetInvisible(const uB_Bool& bInvisible) override;
    void SetDisabled(const uB_Bool& bDisabled) override;
    void SetFocussable(const uB_Bool& bFocussable) override;
    uB_Bool IsCompositeObject() const override;
    // Draws the composite, then its children bottom to top clipped to its area, then DoPostDraw.
    void HandleDraw(const CGUIRect& kClipRect) override;
    // The traversal descends: into the first (last) child, or the composite itself without children.
    uB_Bool FocusNextDown() override;
    uB_Bool FocusPreviousDown() override;

    // Appends the object to both lists (last in focus order, top-most in drawing) and takes it
    // from its previous parent. False for null, the composite itself, a child and the own parent.
    virtual uB_Bool AddObject(CGUIObject* pkObject);
    // Takes a child out of both lists without deleting it; other objects are ignored.
    virtual void RemoveObject(CGUIObject* pkObject);
    // Decorations above the children; nothing here.
    virtual uB_Bool DoPostDraw();
    // The children's value goes to the whole subtree, the own value to the composite (last).
    virtual void SetDisabled(const uB_Bool& bDisabled, const uB_Bool& bChildrenDisabled);
    virtual void SetInvisible(const uB_Bool& bInvisible, const uB_Bool& bChildrenInvisible);
    virtual void SetGrayedOut(const uB_Bool& bGrayedOut, const uB_Bool& bChildrenGrayedOut);
    virtual void SetFocussable(const uB_Bool& bFocussable, const uB_Bool& bChildrenFocussable);
    // Only the composite's own flag: its children still take the pointer.
    virtual void SetClickThrough(const uB_Bool& bClickThrough);
    virtual void SetClickThrough(const uB_Bool& bClickThrough, const uB_Bool& bChildrenClickThrough);

    // Adds the child and moves it before the child at cuiIndex in both lists (at the end when
    // cuiIndex is not below the number of other children). False for null, an index above the
    // number of children, or an object that could not be adopted.
    uB_Bool InsertChildAt(uB_UInt cuiIndex, CGUIObject* pkChild);
    void RemoveAllChildren();
    CGUIObject* GetChild(uB_UInt uiIndex) const;
    // -1 when it is not a child.
    uB_Int GetIndexOfChild(const CGUIObject* pkChild) const;
    uB_UInt GetNumberOfChildren() const { return m_kChildObjectsList.GetQuantity(); }
    const ObjectPtrList& GetChildObjectsList() const { return m_kChildObjectsList; }
    const ObjectPtrList& GetDrawOrderList() const { return m_kDrawOrderList; }
    // True for the composite itself and anything in its subtree.
    uB_Bool IsAncestorOf(const CGUIObject* pkObject) const;
    // Depth first in child-list order; with bOnlyVisible invisible subtrees are skipped.
    CGUIObject* GetObjectByID(const ObjectHandle_t& eID, const uB_Bool& bOnlyVisible);
    // GetObjectByID over the whole subtree; not found is logged and thrown as CGUIException.
    CGUIObject* GetAndCheckObjectByID(ObjectHandle_t eObjID, const uB_String& kObjectName);
    // Each direct child's area.
    void InvalidateChildren();

    // Drawing order; the child list is not touched. Moving to the top or bottom invalidates.
    uB_Bool BringToFront(CGUIObject* pkObject);
    void DrawOnTop(CGUIObject* pkObject);
    uB_Bool SendToBack(CGUIObject* pkObject);
    uB_Bool RaiseOneLevel(CGUIObject* pkObject);
    uB_Bool LowerOneLevel(CGUIObject* pkObject);
    // Puts a child right above pDrawOnTopOf (a child), or at the bottom for the composite itself.
    void DrawOnTopOf(CGUIObject* pkObject, CGUIObject* pDrawOnTopOf);

    void SetCyclicFocus(const uB_Bool& bCyclicFocus) { m_bCyclicFocus = bCyclicFocus; }
    uB_Bool CanBeCyclicFocussed() const { return m_bCyclicFocus; }

    // The composite first, then each child with its subtree: parents are refreshed before children.
    void UpdateInvalidation();
    // Mirrors the subtree: rbVertical false mirrors y positions, true x positions.
    void Flip(const uB_Bool& rbVertical);
    // 90 a quarter turn clockwise, 270 counter-clockwise, 180 both mirrors; other values nothing.
    // The object the call starts on (rbFirst) keeps its position and only swaps its size.
    void Rotate(const uB_UInt& ruiDegrees, const uB_Bool& rbFirst);

protected:
    uB_Bool FourWayNext(FourWayFocus_t eFocusDirection) override;

    ObjectPtrList m_kChildObjectsList;
    ObjectPtrList m_kDrawOrderList;
    uB_Bool m_bCyclicFocus;

private:
    void InitComposite();
    // The shared bodies of the traversal steps: bNext false mirrors them for the previous object.
    uB_Bool CompositeFocusStep(CGUIObject* pRefObj, uB_Bool bSubTreeOfRefObjDone, uB_Bool bNext);
    uB_Bool CompositeFocusStepDown(uB_Bool bNext);
    // The parent's FocusNext or FocusPrevious with this composite as the finished reference.
    uB_Bool PassToParent(uB_Bool bNext);
    // The cycle check, the logged offer and the result of RequestFocus.
    uB_Bool CheckAndOffer(const uB_Char* pcCaller);
    // Moves the node of pkObject in the draw-order list to the front or back.
    uB_Bool MoveInDrawOrder(CGUIObject* pkObject, uB_Bool bToBack);
    // The children's half of the four two-flag state setters.
    void SetChildrenState(void (CGUIObject::*pfnSet)(const uB_Bool&),
                          void (CGUICompositeObject::*pfnSetSubtree)(const uB_Bool&, const uB_Bool&),
                          const uB_Bool& bChildren);
};

#endif
