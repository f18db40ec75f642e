// CGUIObject: the base of every visible GUI element: geometry, state, invalidation, drawing, hit testing, focus and streaming.
#ifndef GUIOBJECT_H
#define GUIOBJECT_H

#include "GUIAnimatable.h"
#include "GUIBehaviour.h"
#include "GUIBitmapPlane.h"
#include "GUIObjectHandles.h"
#include "GUIRect.h"
#include "GUITypes.h"
#include "Layouter/GUILayouter.h"
#include "uB_String.h"
#include "uB_Types.h"

class CGUICompositeObject;
class CGUIBehaviourDecorator;
class CGUIObserver;
class CGUIValue;
class CDataPoolConnector;
class CDataPoolEntry;
class CGfxWrap;

// Two copies of the geometry: the setters change the current one; drawing, hit testing and
// invalidation use the visible one, which UpdateInvalidation refreshes before each redraw. Code
// that moves or resizes an object calls InvalidateArea first; the new area follows at the next
// redraw. Main thread only.
class CGUIObject : public CGUIBehaviour, public CGUIAnimatable
{
public:
    enum FourWayFocus_t
    {
        FOCUS_LEFT = 0,
        FOCUS_RIGHT = 1,
        FOCUS_UP = 2,
        FOCUS_DOWN = 3
    };

    static const uB_Char* const XMLTAG_CONTROLCLASSID;
    static const uB_Char* const XMLTAG_UUID;
    static const uB_Char* const XMLTAG_OVERRIDDENNEIGHBORS;
    static const uB_Char* const XMLTAG_XPOS;
    static const uB_Char* const XMLTAG_YPOS;
    static const uB_Char* const XMLTAG_WIDTH;
    static const uB_Char* const XMLTAG_HEIGHT;
    static const uB_Char* const XMLTAG_OBJECTID;
    static const uB_Char* const XMLTAG_FOCUSSABLE;
    static const uB_Char* const XMLTAG_INVISIBLE;
    static const uB_Char* const XMLTAG_GRAYEDOUT;
    static const uB_Char* const XMLTAG_DISABLED;
    static const uB_Char* const XMLTAG_CLICKTHROUGH;
    static const uB_Char* const XMLTAG_ALPHA;

    // No parent, an empty rectangle, no ID; nothing is invalidated.
    CGUIObject();
    // With a parent the object is added to it at once; its area is invalidated.
    CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
               const uB_Value& vHeight, const ObjectHandle_t& eID);
    // The source's parent, geometry, ID, neighbours, flags, alpha and tag; no behaviour, layouter,
    // data-pool connector or snapshot, and an all-zero UUID.
    CGUIObject(const CGUIObject& kSource);
    CGUIObject& operator=(const CGUIObject& kSource);
    // Tells the behaviour, the event handler, the root, safe pointers, timer and animation
    // handler, leaves the parent, and deletes layouter, bitmap planes and data-pool connector.
    ~CGUIObject() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_Bool FocusPrevious(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone) override;
    uB_Bool FocusNext(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone) override;

    // Current geometry. The setters ignore an unchanged value and tell an attached layouter; they
    // neither invalidate nor change the visible geometry.
    virtual void SetRelXPos(const uB_Value& vX);
    virtual void SetRelYPos(const uB_Value& vY);
    virtual void SetWidth(const uB_Value& vX);
    virtual void SetHeight(const uB_Value& vY);
    // Nothing if unchanged or if pkParent's parent is this object; null leaves the parent.
    virtual void SetParent(CGUICompositeObject* pkParent);
    // This object when the point lies in its visible area (left and top edges inside); null when
    // it is invisible, click-through or has no area.
    virtual CGUIObject* FindObject(const uB_Value& vX, const uB_Value& vY);
    virtual uB_Bool FocusAny();
    // Draws the object's own appearance with absolute visible coordinates; false: nothing drawn.
    virtual uB_Bool DoDraw();
    // Draws the snapshot plane instead of DoDraw.
    virtual uB_Bool DoDrawSnapshot();
    // Whether the focussed object keeps the focus; asks the parent.
    virtual uB_Bool ClaimFocus();
    virtual void RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const;
    virtual void SetGrayedOut(const uB_Bool& bGrayOut);
    virtual void SetInvisible(const uB_Bool& bInvisible);
    virtual void SetDisabled(const uB_Bool& bDisabled);
    virtual void SetFocussable(const uB_Bool& bFocussable);
    // Not grayed out, invisible or disabled; ancestors are not looked at.
    virtual uB_Bool IsHighlightable() const;
    virtual uB_Bool IsCompositeObject() const;
    // Renders the object into its own plane, cleared to uiBackColor (0xAARRGGBB) first.
    virtual void CreateSnapshot(uB_UInt uiBackColor);
    virtual void EnableSnapshotDrawing();
    virtual void DisableSnapshotDrawing(uB_Bool bDeleteSnapshot);
    // Forwards the value to the observers of the data-pool connector; false.
    virtual uB_Bool SetValue(const CGUIValue& rkValue);
    // An observed data-pool entry changed.
    virtual uB_Bool SetValue(CDataPoolEntry& rkValue);

protected:
    // Records this object as the four-way candidate of the root when it qualifies; always false.
    virtual uB_Bool FourWayNext(FourWayFocus_t eFocusDirection);
    // False when a plane exists already.
    virtual uB_Bool CreateBitmapPlane();

public:
    // Draws the object clipped to kClipRect with its alpha multiplied into the global alpha.
    virtual void HandleDraw(const CGUIRect& kClipRect);
    // The focus traversal descends into the object.
    virtual uB_Bool FocusNextDown();
    virtual uB_Bool FocusPreviousDown();

    void SetRelRect(const CGUIRect& kRect);
    void SetRelXPosREdge(const uB_Value& vX);
    void SetRelYPosBEdge(const uB_Value& vY);
    void SetRelXPosCenter(const uB_Value& vX);
    void SetRelYPosCenter(const uB_Value& vY);

    uB_Value GetRelXPos() const { return m_vXPosRel; }
    uB_Value GetRelYPos() const { return m_vYPosRel; }
    uB_Value GetWidth() const { return m_vWidth; }
    uB_Value GetHeight() const { return m_vHeight; }
    uB_Value GetRelXPosREdge() const { return m_vXPosRel + m_vWidth; }
    uB_Value GetRelYPosBEdge() const { return m_vYPosRel + m_vHeight; }
    uB_Value GetRelXPosCenter() const { return m_vXPosRel + 0.5f * m_vWidth; }
    uB_Value GetRelYPosCenter() const { return m_vYPosRel + 0.5f * m_vHeight; }
    uB_Value GetHalfWidth() const { return 0.5f * m_vWidth; }
    uB_Value GetHalfHeight() const { return 0.5f * m_vHeight; }
    CGUIRect GetRelRect() const;
    CGUIRect GetOriginRect() const;

    // Visible geometry, as drawn and hit.
    uB_Value GetAbsXPos() const { return m_vXPosAbsParent + m_vXPosRelVisible; }
    uB_Value GetAbsYPos() const { return m_vYPosAbsParent + m_vYPosRelVisible; }
    uB_Value GetAbsXPosREdge() const { return GetAbsXPos() + m_vWidthVisible; }
    uB_Value GetAbsYPosBEdge() const { return GetAbsYPos() + m_vHeightVisible; }
    uB_Value GetAbsXPosCenter() const { return GetAbsXPos() + 0.5f * m_vWidthVisible; }
    uB_Value GetAbsYPosCenter() const { return GetAbsYPos() + 0.5f * m_vHeightVisible; }
    CGUIRect GetAbsRect() const;

    // Current geometry made absolute through the parent chain.
    uB_Value GetCurrentAbsXPos() const;
    uB_Value GetCurrentAbsYPos() const;
    CGUIRect GetCurrentAbsRect() const;
    uB_Value GetCurrentAbsXPosREdge() const { return GetCurrentAbsXPos() + m_vWidth; }
    uB_Value GetCurrentAbsYPosBEdge() const { return GetCurrentAbsYPos() + m_vHeight; }
    uB_Value GetCurrentAbsXPosCenter() const { return GetCurrentAbsXPos() + 0.5f * m_vWidth; }
    uB_Value GetCurrentAbsYPosCenter() const { return GetCurrentAbsYPos() + 0.5f * m_vHeight; }
    // Space between the object and its parent's right (bottom) edge; 0 without a parent.
    uB_Value GetDistanceRight() const;
    uB_Value GetDistanceBottom() const;

    void SetAlpha(uB_UByte ubAlpha);
    uB_UByte GetAlpha() const { return m_ubAlpha; }

    CGUICompositeObject* GetParent() const { return m_pkParentObject; }
    // Called by the composite when it adopts or releases the object.
    void SetParentInternal(CGUICompositeObject* pkParent);
    uB_Bool IsDescendantOf(const CGUIObject* pAncestor) const;
    CGUIObject* GetObjectByID(const ObjectHandle_t& eID, const uB_Bool& bOnlyVisible);

    void SetID(const ObjectHandle_t& eID) { m_eID = eID; }
    ObjectHandle_t GetID() const { return m_eID; }
    void SetNeighborRightID(const ObjectHandle_t& eID) { m_eNeighborRightID = eID; }
    void SetNeighborLeftID(const ObjectHandle_t& eID) { m_eNeighborLeftID = eID; }
    void SetNeighborTopID(const ObjectHandle_t& eID) { m_eNeighborTopID = eID; }
    void SetNeighborBottomID(const ObjectHandle_t& eID) { m_eNeighborBottomID = eID; }
    // In the order right, left, top, bottom, as they are streamed.
    void SetNeighborIDs(const ObjectHandle_t& eRight, const ObjectHandle_t& eLeft, const ObjectHandle_t& eTop,
                        const ObjectHandle_t& eBottom);
    ObjectHandle_t GetNeighborRightID() const { return m_eNeighborRightID; }
    ObjectHandle_t GetNeighborLeftID() const { return m_eNeighborLeftID; }
    ObjectHandle_t GetNeighborTopID() const { return m_eNeighborTopID; }
    ObjectHandle_t GetNeighborBottomID() const { return m_eNeighborBottomID; }

    void SetClickThrough(const uB_Bool& bClickThrough) { m_bClickThrough = bClickThrough; }
    void SetStopFocus(const uB_Bool& bStopFocus) { m_bStopFocus = bStopFocus; }
    uB_Bool IsClickThrough() const { return m_bClickThrough; }
    uB_Bool IsStopFocus() const { return m_bStopFocus; }
    uB_Bool IsGrayedOut() const { return m_bIsGrayedOut; }
    uB_Bool IsInvisible() const { return m_bIsInvisible; }
    uB_Bool IsDisabled() const { return m_bIsDisabled; }
    // Not grayed out, invisible or disabled, no ancestor invisible, and within the modal dialog.
    uB_Bool IsClickable() const;
    uB_Bool IsDragable() const { return IsClickable(); }
    uB_Bool IsFocussable() const;
    // The flag alone, whatever the other states say.
    uB_Bool GetFocussableFlag() const { return m_bIsFocussable; }
    uB_Bool IsFocussed() const;
    uB_Bool IsHighlighted() const;
    uB_Bool IsPressed() const;
    uB_Bool IsDragged() const;

    // Takes the focus unless the object cannot, or the focussed object claims it.
    uB_Bool RequestFocus();

    // Invalidates the visible area, clipped by the ancestors; nothing for an invisible object or
    // one in a tree that is not shown.
    void InvalidateArea();
    // The same for the part of an absolute rectangle that lies within the visible area.
    void InvalidateArea(CGUIRect kAbsRect);
    // Clips rRect by the ancestors; true when nothing is to be invalidated.
    uB_Bool CalculateInvalidatedRect(CGUIRect& rRect) const;
    // Makes the current geometry visible (the parent refreshed first).
    void UpdateInvalidation();

    GUIBitmapPlaneID_t GetBitmapID() const { return m_uiBitmapID; }
    CGUIBitmapPlane& GetBitmapPlane() const;
    void DeleteSnapshot();
    uB_Bool IsDrawingSnapshot() const { return m_bDrawSnapshot; }
    // Draws the object alone into the plane as a top-level object at the offset.
    void RenderToBitmap(uB_UInt uiBitmapID, uB_Value vXOffset, uB_Value vYOffset);

    CDataPoolConnector* GetDataPoolConnector();
    uB_Bool DataPoolConnectorExists() const { return m_pkDataPoolConnector != nullptr; }
    void AddValueObserver(CGUIObserver* pkObserver);
    void RemoveValueObserver(CGUIObserver* pkObserver);
    void NotifyValueObservers(const CGUIValue& kValue, uB_UInt uiX, uB_UInt uiY);

    // The old decorator is detached (and deletes itself unless it moved into a composite behaviour).
    void SetBehaviour(CGUIBehaviourDecorator* pkBehaviour);
    CGUIBehaviourDecorator* GetBehaviour() const { return m_pkBehaviour; }
    // Takes the layouter from its previous object; deletes the old one.
    void SetLayouter(CGUILayouter* pkLayouter);
    CGUILayouter* GetLayouter() const { return m_pkLayouter; }

    void SetUUID(const UUID_t& kUUID) { m_kUUID = kUUID; }
    const UUID_t& GetUUID() const { return m_kUUID; }

    // The data pool connects the entries registered for the object's ID.
    void NotifyOfCreation();

protected:
    friend class CGUIBehaviourDecorator;
    friend class CGUICompositeObject;
    friend class CGUI;

    void Init(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);

    UUID_t m_kUUID;
    uB_Value m_vXPosRel;
    uB_Value m_vYPosRel;
    uB_Value m_vWidth;
    uB_Value m_vHeight;
    CGUICompositeObject* m_pkParentObject;
    CGUIBehaviourDecorator* m_pkBehaviour;
    CGUILayouter* m_pkLayouter;
    ObjectHandle_t m_eID;
    ObjectHandle_t m_eNeighborRightID;
    ObjectHandle_t m_eNeighborLeftID;
    ObjectHandle_t m_eNeighborBottomID;
    ObjectHandle_t m_eNeighborTopID;
    uB_Value m_vWidthVisible;
    uB_Value m_vHeightVisible;
    uB_Value m_vXPosRelVisible;
    uB_Value m_vYPosRelVisible;
    uB_Value m_vXPosAbsParent;
    uB_Value m_vYPosAbsParent;
    uB_Bool m_bStopFocus;
    uB_Bool m_bClickThrough;
    uB_Bool m_bIsFocussable;
    uB_Bool m_bIsGrayedOut;
    uB_Bool m_bIsInvisible;
    uB_Bool m_bIsDisabled;
    uB_Bool m_bMarkedForInvalidation;
    uB_Bool m_bDrawSnapshot;
    GUIBitmapPlaneID_t m_uiBitmapID;
    uB_UByte m_ubAlpha;
    CDataPoolConnector* m_pkDataPoolConnector;

    // Focus traversal (main thread only): the first object offered the focus in the current walk,
    // and the nearest cyclic or stop-focus ancestor of the focussed object.
    static const CGUIObject* ms_pkFirstRequestedObj;
    static const CGUIObject* ms_pkFocusTerminatingObj;

    // The run-time class name for the traversal's debug lines.
    uB_String GetClassName() const;
    // The first-requested check of a walk: false when the walk came full circle to this object.
    uB_Bool PassesCycleCheck() const;
    // Logs the offer with the caller's name and asks RequestFocus.
    uB_Bool OfferFocus(const uB_Char* pcCaller);
    // The start of HandleDraw: null when the object is invisible or its part of kClipRect is
    // empty or not invalidated; otherwise that part (rkClip) becomes the clip, the global alpha
    // is saved in rubSavedAlpha and the object's own alpha applied. The caller restores it.
    CGfxWrap* BeginHandleDraw(const CGUIRect& kClipRect, CGUIRect& rkClip, uB_UByte& rubSavedAlpha);
    // The nearest cyclic-focus or stop-focus object from this one up, the top-most excluded.
    void FindFocusTerminatingObject() const;

private:
    // Where this object lies from the focussed one; a right angle around each axis.
    uB_Bool IsInSector(FourWayFocus_t eFocusDirection) const;
    // (dx, dy) from the focussed object's centre to this one's, dy positive upwards.
    void GetFocusOffset(uB_Int& iDX, uB_Int& iDY) const;
    // The shared body of FocusNext and FocusPrevious.
    uB_Bool FocusStep(CGUIObject* pRefObj, uB_Bool bNext);
    uB_Bool FocusStepDown(uB_Bool bNext);
};

#endif
