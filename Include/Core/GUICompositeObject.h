// CGUICompositeObject: a GUI object that owns child objects, drawn and hit in draw order.
#ifndef GUICOMPOSITEOBJECT_H
#define GUICOMPOSITEOBJECT_H

#include "GUIObject.h"
#include "uB_TListDoubleLinked.h"

typedef uB_TListDoubleLinked<CGUIObject*> ObjectPtrList;

// So far the tree operations that GUI objects rely on: adding and removing children, deleting
// them, refreshing the visible geometry, drawing, hit testing, looking up IDs and the composite
// part of four-way focus and FocusAny. Focus traversal, the two-argument state setters, drawing
// order operations, layout of children, mirroring, rotation and streaming are still to come.
class CGUICompositeObject : public CGUIObject
{
public:
    CGUICompositeObject();
    CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUICompositeObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                        const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID);
    // Deletes all children first.
    ~CGUICompositeObject() override;

    CGUIObject* FindObject(const uB_Value& vX, const uB_Value& vY) override;
    uB_Bool FocusAny() override;
    uB_Bool IsCompositeObject() const override;
    void HandleDraw(const CGUIRect& kClipRect) override;

    // Appends the object to both lists (last in focus order, top-most in drawing) and takes it
    // from its previous parent. False for null, the composite itself, a child and the own parent.
    virtual uB_Bool AddObject(CGUIObject* pkObject);
    // Takes a child out of both lists without deleting it; other objects are ignored.
    virtual void RemoveObject(CGUIObject* pkObject);
    // Decorations above the children; nothing here.
    virtual uB_Bool DoPostDraw();

    void RemoveAllChildren();
    CGUIObject* GetObjectByID(const ObjectHandle_t& eID, const uB_Bool& bOnlyVisible);
    // Refreshes the composite, then each child (a composite with its subtree).
    void UpdateInvalidation();

    // Focus traversal wraps around inside this composite instead of leaving it.
    void SetCyclicFocus(const uB_Bool& bCyclicFocus) { m_bCyclicFocus = bCyclicFocus; }
    uB_Bool CanBeCyclicFocussed() const { return m_bCyclicFocus; }

    uB_UInt GetNumberOfChildren() const { return m_kChildObjectsList.GetQuantity(); }
    const ObjectPtrList& GetChildObjectsList() const { return m_kChildObjectsList; }
    const ObjectPtrList& GetDrawOrderList() const { return m_kDrawOrderList; }

protected:
    uB_Bool FourWayNext(FourWayFocus_t eFocusDirection) override;

    ObjectPtrList m_kChildObjectsList;
    ObjectPtrList m_kDrawOrderList;
    uB_Bool m_bCyclicFocus;

private:
    CGUICompositeObject(const CGUICompositeObject&);
    CGUICompositeObject& operator=(const CGUICompositeObject&);

    void InitComposite();
};

#endif
