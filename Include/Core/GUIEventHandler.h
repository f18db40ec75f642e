// CGUIEventHandler: the interaction state of the GUI (focussed, highlighted, pressed and dragged object).
#ifndef GUIEVENTHANDLER_H
#define GUIEVENTHANDLER_H

#include "uB_Types.h"

class CGUIObject;

// So far only the state that GUI objects read and change, and forgetting an object that is
// destroyed. Turning input events into callbacks, focus callbacks and modal dialogs are still
// to come: every object counts as lying within the modal dialog. Main thread only.
class CGUIEventHandler
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    virtual ~CGUIEventHandler();

    CGUIObject* GetFocussedObject() const { return m_pkFocussedObject; }
    CGUIObject* GetFormerlyFocussedObject() const { return m_pkFormerlyFocussedObject; }
    CGUIObject* GetHighlightedObject() const { return m_pkHighlightedObject; }
    CGUIObject* GetPressedObject() const { return m_pkPressedObject; }
    CGUIObject* GetDraggedObject() const { return m_pkDraggedObject; }

    // Drops the focus.
    void FocusLost();
    // False for null; true for any other object while there are no modal dialogs.
    uB_Bool IsWithinModalDialogIfAny(const CGUIObject* pkObject) const;

    void SetFocussedObject(CGUIObject* pkObject);
    void SetHighlightedObject(CGUIObject* pkObject);
    void SetPressedObject(CGUIObject* pkObject, uB_Bool bOverwriteOriginal);
    void SetDraggedObject(CGUIObject* pkObject);

    // Forgets the object wherever it is held.
    void NotifyOfDestruction(CGUIObject* pkObject);

private:
    CGUIEventHandler();
    CGUIEventHandler(const CGUIEventHandler&);
    CGUIEventHandler& operator=(const CGUIEventHandler&);

    CGUIObject* m_pkFocussedObject;
    CGUIObject* m_pkFormerlyFocussedObject;
    CGUIObject* m_pkHighlightedObject;
    CGUIObject* m_pkPressedObject;
    CGUIObject* m_pkOriginallyPressedObject;
    CGUIObject* m_pkDraggedObject;
};

#endif
