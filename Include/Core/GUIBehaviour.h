// CGUIBehaviour: the interface of the event callbacks, each with a default that takes nothing.
#ifndef GUIBEHAVIOUR_H
#define GUIBEHAVIOUR_H

#include "GUIEvent.h"
#include "GUIStreamableObject.h"
#include "GUITypes.h"
#include "uB_Types.h"

class CGUIObject;

// A uB_Bool callback returns true when it took the event, which then goes no further (the event
// handler offers it to an object's decorator, then the object, then its parents). Coordinates
// are absolute screen coordinates.
class CGUIBehaviour : public CGUIStreamableObject
{
public:
    static const uB_Char* const XMLTAG_BEHAVIOURCLASSID;
    static const uB_Char* const XMLTAG_BEHAVIOURCOUNT;

    CGUIBehaviour() {}
    CGUIBehaviour(const CGUIBehaviour& kOther) : CGUIStreamableObject(kOther) {}
    CGUIBehaviour& operator=(const CGUIBehaviour& kOther)
    {
        CGUIStreamableObject::operator=(kOther);
        return *this;
    }
    ~CGUIBehaviour() override;

    virtual uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY);
    virtual uB_Bool DoLongClick(const uB_Value& vAbsX, const uB_Value& vAbsY);
    virtual uB_Bool DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY);
    virtual uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY);
    virtual uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY);
    virtual uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                           const uB_Value& vAbsY);
    virtual uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY);
    virtual uB_Bool DoMouseEnter(const uB_Value& vAbsX, const uB_Value& vAbsY);
    virtual uB_Bool DoMouseLeave(const uB_Value& vAbsX, const uB_Value& vAbsY);
    virtual uB_Bool DoMouseMove(const uB_Value& vAbsX, const uB_Value& vAbsY);
    // Whether the focus was placed.
    virtual uB_Bool FocusPrevious(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone);
    virtual uB_Bool FocusNext(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone);
    virtual void GetFocus();
    virtual void LoseFocus();
    // Value steps of sliders and the like (page keys).
    virtual uB_Bool Decrease();
    virtual uB_Bool Increase();
    virtual uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers);
    virtual uB_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers);
    virtual uB_Bool DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers);
    virtual uB_Bool DoScroll(const uB_Value& vAbsX, const uB_Value& vAbsY, const uB_Value& vDelta,
                             const uB_Bool& bModifierActive);
    virtual uB_Bool DoUserEvent(CGUIEvent* pEvent);
    virtual uB_Bool DoScale(const uB_Value& vScale);
    virtual void OnCreate();
    virtual void OnDelete();
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnDataPool(const DataPoolResource_t& eID);
};

#endif
