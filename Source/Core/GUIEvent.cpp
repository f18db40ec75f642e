// CGUIEvent: the source of an event, derived from its type.
#include "GUIEvent.h"

CGUIEvent::~CGUIEvent() {}

CGUIEvent::EventSource_t CGUIEvent::GetEventSource() const
{
    switch (m_eType)
    {
    case ET_KEYDOWN:
    case ET_KEYUP:
    case ET_CHAR:
    case ET_HOTKEYDOWN:
    case ET_HOTKEYUP:
        return ES_KEYBOARD;
    case ET_MOUSEMOVE:
    case ET_MOUSEWHEEL:
    case ET_LBUTTONUP:
    case ET_LBUTTONDOWN:
    case ET_RBUTTONUP:
    case ET_RBUTTONDOWN:
        return ES_MOUSE;
    default:
        // The deprecated types and ET_SCALE come from no single device.
        return ES_NONE;
    }
}
