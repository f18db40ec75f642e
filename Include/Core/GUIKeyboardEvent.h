// CGUIKeyboardEvent: a key pressed or released, or a character typed.
#ifndef GUIKEYBOARDEVENT_H
#define GUIKEYBOARDEVENT_H

#include "GUIEvent.h"

class CGUIKeyboardEvent : public CGUIEvent
{
public:
    CGUIKeyboardEvent(EventType_t const& eType, uB_UInt const& uiKey, GUIKeyIdentifier_t const& eKeyIdentifier,
                      uB_UInt const& uiModifiers)
        : CGUIEvent(eType, uiModifiers), m_uiKey(uiKey), m_eKeyIdentifier(eKeyIdentifier)
    {
    }
    ~CGUIKeyboardEvent() override;

    // For ET_CHAR the typed character as one UTF-16 unit.
    uB_UInt GetKeyContent() const { return m_uiKey; }
    GUIKeyIdentifier_t GetKeyIdentifier() const { return m_eKeyIdentifier; }

protected:
    CGUIKeyboardEvent() : CGUIEvent(), m_uiKey(0), m_eKeyIdentifier(GK_NONE) {}

    uB_UInt m_uiKey;
    GUIKeyIdentifier_t m_eKeyIdentifier;
};

#endif
