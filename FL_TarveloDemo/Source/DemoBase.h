// DemoBase: the interface of the demo's screen controllers, and the helpers they share to find
// and hold the controls of their dialogs.
#ifndef DEMOBASE_H
#define DEMOBASE_H

#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUIImageResources.h"
#include "GUIObjectHandles.h"
#include "GUIObserver.h"
#include "SafeGUIObjectPtr.h"
#include "uB_String.h"

// A control of a dialog, held so that a dialog deleted while the controller lives (a transition
// started from a dialog file, without "Clean") leaves the pointer null instead of dangling.
template <class T>
class DemoPtr
{
public:
    DemoPtr() {}
    DemoPtr& operator=(T* pk)
    {
        m_kPtr = pk;
        return *this;
    }
    T* get() const { return static_cast<T*>(m_kPtr.get()); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    DemoPtr(const DemoPtr&);
    DemoPtr& operator=(const DemoPtr&);
    CSafeGUIObjectPtr m_kPtr;
};

// The object with the ID below the container, visible or not, when it is of class T; else null.
template <class T>
T* FindControl(CGUICompositeObject* pkContainer, ObjectHandle_t eID)
{
    if (pkContainer == nullptr || eID == NO_HANDLE)
        return nullptr;
    return dynamic_cast<T*>(pkContainer->GetObjectByID(eID, false));
}

// The dialog with the ID in the root object, when it is a composite object; else null.
CGUICompositeObject* FindDialog(ObjectHandle_t eID);

// Ties an observer to a control's value notifications, or unties it; both accept a null control.
void AttachTo(CGUIObject* pkControl, CGUIObserver* pkObserver);
void DetachFrom(CGUIObject* pkControl, CGUIObserver* pkObserver);
// Sets a partner control's value while the observer is untied from it, so that the partner's
// own notification does not come back to the observer.
void SetPartnerValue(CGUIObject* pkPartner, CGUIObserver* pkObserver, const CGUIValue& kValue);

// The background colour as long as the user has picked none: the skin's own, so that the skin's
// texts stay readable on it. No one can pick it, as the Controls screen's colour is opaque.
const uB_UInt cuiSkinBackgroundColor = 0;

// Shows the background of the container: a demo picture in its OBJ_BACKGROUND_IMAGE (the colour
// object hidden), or the colour in its OBJ_BACKGROUND_GEO (the image hidden, and with bEmptyImage
// emptied too). Either object may be missing. The colour cuiSkinBackgroundColor shows the skin's
// background colour and follows the skin.
void ShowBackground(CGUICompositeObject* pkContainer, ImageResource_t eImage, uB_UInt uiColor, uB_Bool bEmptyImage);

template <class T>
void DeleteAndNull(T*& rpk)
{
    delete rpk;
    rpk = nullptr;
}

// A controller finds its dialog's controls by ID and wires its own helpers to them; the controls
// belong to the object tree, the helpers to the controller. Init may run again on a controller
// that is reused: it starts with DeInit.
class DemoBase
{
public:
    DemoBase() {}
    virtual ~DemoBase() {}
    virtual void Init() = 0;
    virtual void DeInit() = 0;
    virtual void HandleCallAPI(const uB_String&, uB_String) {}

    CGUICompositeObject* GetDialog() const { return m_pkDialog.get(); }

protected:
    DemoPtr<CGUICompositeObject> m_pkDialog;  // not owned; null until Init finds it

private:
    DemoBase(const DemoBase&);
    DemoBase& operator=(const DemoBase&);
};

#endif
