// CGUIHotkeysBehaviour: keys that click objects inside a composite object and queue commands.
#ifndef GUIHOTKEYSBEHAVIOUR_H
#define GUIHOTKEYSBEHAVIOUR_H

#include "Command/GUICommand.h"
#include "GUIBehaviourDecorator.h"
#include "GUIDeleteNotification.h"
#include "uB_TListDoubleLinked.h"

extern const uB_Char* HOTKEY_BHVR_XMLTAG;

// Attached to a composite object such as a dialog; sees the keys that nothing inside handled.
// A click of a mapping may destroy the dialog and with it this behaviour: the walk then ends
// with that mapping.
class CGUIHotkeysBehaviour : public CGUIBehaviourDecorator, private CGUIDeleteNotification
{
public:
    static const uB_Char* const XMLTAG_KEY_ID;
    static constexpr uB_UInt HOTKEYS_BEHAVIOUR_CLASS_VERSION = 3;

    struct HotKeyMap_t
    {
        GUIKeyIdentifier_t m_eKeyID;
        uB_UInt m_uiModifiers;
        uB_Bool m_bCheckForModifiers;  // false: any modifiers match
        ObjectHandle_t m_eMappedObjID;
        uB_Bool m_bAbstractObj;  // true: the object itself is called, clickable or not
        CGUICommandPtr m_pkCommand;
        uB_Bool m_bActivated;  // a disabled matching mapping ends the handling unhandled
    };

    enum CallSlot
    {
        CS_KEYDOWN = 0,
        CS_KEYUP = 1
    };

    explicit CGUIHotkeysBehaviour(uB_Bool bMarkAlwaysAsHandled);
    CGUIHotkeysBehaviour(const CGUIHotkeysBehaviour& kSource);
    CGUIHotkeysBehaviour& operator=(const CGUIHotkeysBehaviour& kSource);
    ~CGUIHotkeysBehaviour() override;

    // Appended; duplicates are not looked for.
    void AddHotKeyMap(GUIKeyIdentifier_t eKeyIdentifier, uB_UInt uiModifiers, uB_Bool bCheckForModifiers,
                      ObjectHandle_t eMappedObjID, uB_Bool bAbstractObj, CGUICommandPtr pkCommand,
                      uB_Bool bActivated);
    // The first mapping of the key.
    void SetModifiers(GUIKeyIdentifier_t eKeyContent, uB_UInt uiModifiers, uB_Bool bCheckForModifiers);
    // The first mapping that matches key and modifiers.
    void SetActivated(GUIKeyIdentifier_t eKeyContent, uB_UInt uiModifiers, uB_Bool bActivated);
    void SetMarkAlwaysAsHandled(uB_Bool bMarkAlwaysAsHandled) { m_bMarkAlwaysAsHandled = bMarkAlwaysAsHandled; }
    // Key and modifiers of the first mapping of the object; false leaves them unchanged.
    uB_Bool GetHotKey(GUIKeyIdentifier_t& reKeyIdentifier, uB_UInt& ruiModifiers, ObjectHandle_t eMappedObjID) const;

    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool HandleHotKeyContent(GUIKeyIdentifier_t eKeyContent, uB_UInt uiModifiers, CallSlot eSlot);

    // Replaces the mappings by copies of the source's (sharing their commands).
    void CopyAttributes(const CGUIHotkeysBehaviour& kSource);
    CGUIBehaviourDecorator* Clone() const override;

    // Appends the mappings read, each with a null command.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    static uB_Bool Matches(const HotKeyMap_t& kMap, GUIKeyIdentifier_t eKey, uB_UInt uiModifiers);

    uB_TListDoubleLinked<HotKeyMap_t> m_kHotKeyMapList;
    uB_Bool m_bMarkAlwaysAsHandled;
};

#endif
