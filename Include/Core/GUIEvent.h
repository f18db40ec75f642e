// CGUIEvent: the base of the input events, with the event types and the framework's key codes.
#ifndef GUIEVENT_H
#define GUIEVENT_H

#include "uB_Types.h"

enum EventType_t : uB_UInt
{
    ET_KEYDOWN = 0,
    ET_KEYUP = 1,
    ET_CHAR = 2,
    DEPRECATED_ET_MOUSEDRAG = 3,
    ET_MOUSEMOVE = 4,
    ET_MOUSEWHEEL = 5,
    ET_LBUTTONUP = 6,
    ET_LBUTTONDOWN = 7,
    DEPRECATED_ET_LBUTTONDBLCLK = 8,
    ET_RBUTTONUP = 9,
    ET_RBUTTONDOWN = 10,
    DEPRECATED_ET_LBUTTONLONGCLICK = 11,
    ET_HOTKEYDOWN = 12,
    ET_HOTKEYUP = 13,
    ET_SCALE = 14,
    TARVELO_INTERNAL_ET = 2147483647
};

// Platform-independent key codes; input media map their own keys onto them. The values run
// without gaps, so tables may be indexed by them.
enum GUIKeyIdentifier_t : uB_UInt
{
    GK_NONE = 0,
    GK_ACTION,
    GK_DOWN,
    GK_UP,
    GK_LEFT,
    GK_RIGHT,
    GK_PAGEDOWN,
    GK_PAGEUP,
    GK_ESCAPE,
    GK_INSERT,
    GK_DELETE,
    GK_BACKSPACE,
    GK_TAB,
    GK_HOME,
    GK_END,
    GK_SELECT_ALL,
    GK_COPY,
    GK_PASTE,
    GK_CUT,
    GK_INTERMIT,
    GK_A,
    GK_B,
    GK_C,
    GK_D,
    GK_E,
    GK_F,
    GK_G,
    GK_H,
    GK_I,
    GK_J,
    GK_K,
    GK_L,
    GK_M,
    GK_N,
    GK_O,
    GK_P,
    GK_Q,
    GK_R,
    GK_S,
    GK_T,
    GK_U,
    GK_V,
    GK_W,
    GK_X,
    GK_Y,
    GK_Z,
    GK_0,
    GK_1,
    GK_2,
    GK_3,
    GK_4,
    GK_5,
    GK_6,
    GK_7,
    GK_8,
    GK_9,
    GK_SPACE,
    GK_EXCLAIM,
    GK_QUOTEDBL,
    GK_HASH,
    GK_DOLLAR,
    GK_PERCENT,
    GK_AMPERSAND,
    GK_QUOTE,
    GK_LEFTPAREN,
    GK_RIGHTPAREN,
    GK_ASTERISK,
    GK_PLUS,
    GK_COMMA,
    GK_MINUS,
    GK_PERIOD,
    GK_SLASH,
    GK_NUMPAD0,
    GK_NUMPAD1,
    GK_NUMPAD2,
    GK_NUMPAD3,
    GK_NUMPAD4,
    GK_NUMPAD5,
    GK_NUMPAD6,
    GK_NUMPAD7,
    GK_NUMPAD8,
    GK_NUMPAD9,
    GK_MULTIPLY,
    GK_ADD,
    GK_SEPARATOR,
    GK_SUBTRACT,
    GK_DECIMAL,
    GK_DIVIDE,
    GK_F1,
    GK_F2,
    GK_F3,
    GK_F4,
    GK_F5,
    GK_F6,
    GK_F7,
    GK_F8,
    GK_F9,
    GK_F10,
    TARVELO_INTERNAL_GK = 2147483647
};

// A plain value holder created on the heap by an input media; whoever holds it deletes it
// through this base. Readers reach the derived fields by a type-tested downcast.
class CGUIEvent
{
public:
    enum EventSource_t
    {
        ES_NONE = 0,
        ES_KEYBOARD = 1,
        ES_MOUSE = 2
    };

    // Bits, combined by OR.
    enum Modifier_t
    {
        GKM_NONE = 0,
        GKM_SHIFT = 1,
        GKM_CONTROL = 2,
        GKM_ALT = 4,
        GKM_META = 8
    };

    CGUIEvent(EventType_t const& eType, uB_UInt const& uiModifiers) : m_eType(eType), m_uiModifiers(uiModifiers) {}
    virtual ~CGUIEvent();

    EventType_t GetType() const { return m_eType; }
    uB_UInt GetModifiers() const { return m_uiModifiers; }
    // Derived from the type; not stored.
    EventSource_t GetEventSource() const;

protected:
    // For events that are filled field by field (the playback reader).
    CGUIEvent() : m_eType(ET_KEYDOWN), m_uiModifiers(GKM_NONE) {}

    EventType_t m_eType;
    uB_UInt m_uiModifiers;
};

#endif
