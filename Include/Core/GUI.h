// CGUI: the root object of the GUI, the composite without parent whose rectangle is the screen.
#ifndef GUI_H
#define GUI_H

#include "GUICompositeObject.h"
#include "uB_TListDoubleLinked.h"

#include <atomic>

// So far the one-instance rule, the destruction hook for the application, FocusAny and the
// four-way focus navigation. The main loop, the services it drives, dialog loading, the
// software cursor and the library information are still to come. Main thread only.
class CGUI : public CGUICompositeObject
{
public:
    static CGUI& GetInstance() { return *ms_pkInstance; }
    static uB_Bool IsCreated() { return ms_pkInstance != nullptr; }

    // Deletes the children and clears the instance.
    ~CGUI() override;

    // The composite's FocusAny; when nothing took the focus, the focus is dropped.
    uB_Bool FocusAny() override;

    // Configured neighbours first, then the nearest focussable object in the direction's sector.
    void FourWayFocusNext(CGUIObject::FourWayFocus_t eFocusDirection);

    // Hooks for the application's root; nothing here. Every object but the root calls the first
    // from its destructor.
    virtual void NotifyOfDestruction(const CGUIObject* pDestroyedObject);
    virtual void DoCallAPI(const uB_String& kAPI, const uB_String& kParam);

    // True while a main loop runs; other threads read it (the data pool wakes the loop with it).
    static std::atomic<bool> ms_bRunning;

protected:
    // A second root logs an error and throws CGUIException.
    CGUI(const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth, const uB_Value& vHeight,
         const ObjectHandle_t& eID);
    CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID);

private:
    friend class CGUIObject;

    CGUI(const CGUI&);
    CGUI& operator=(const CGUI&);

    void Init();
    ObjectHandle_t GetNeighborID(const CGUIObject* pkObject, FourWayFocus_t eDirection) const;

    // The four-way search, written here and by the objects' leaf steps.
    uB_UInt m_uiDistance;  // squared distance of the candidate; 0xFFFFFFFF: none yet
    CGUIObject* m_kObjectToFocus;  // not owned
    uB_UInt m_uiMinDistance;
    uB_TListDoubleLinked<CGUIObject*> m_pSameDistanceObjects;  // candidates that refused the focus

    static CGUI* ms_pkInstance;
};

#endif
