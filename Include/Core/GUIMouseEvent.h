// CGUIMouseEvent: a pointer move, button change or wheel turn at a screen position.
#ifndef GUIMOUSEEVENT_H
#define GUIMOUSEEVENT_H

#include "GUIEvent.h"

// Passes the event type and modifier bits to the base and adds a position, the state of the left
// and right buttons, and a wheel delta. No setters exist, so all of these stay as constructed.
class CGUIMouseEvent : public CGUIEvent
{
public:
    CGUIMouseEvent(EventType_t const& eType, uB_Int const& iX, uB_Int const& iY, uB_Bool const& bLeft,
                   uB_Bool const& bRight, uB_UInt const& uiModifiers, uB_Value const& vWheelDelta)
        : CGUIEvent(eType, uiModifiers),
          m_iX(iX),
          m_iY(iY),
          m_bLeftButtonPressed(bLeft),
          m_bRightButtonPressed(bRight),
          m_vWheelDelta(vWheelDelta)
    {
    }
    ~CGUIMouseEvent() override;

    uB_Int GetX() const { return m_iX; }
    uB_Int GetY() const { return m_iY; }
    uB_Bool IsLeftButtonPressed() const { return m_bLeftButtonPressed; }
    uB_Bool IsRightButtonPressed() const { return m_bRightButtonPressed; }
    uB_Value GetWheelDelta() const { return m_vWheelDelta; }

protected:
    // The event has position 0,0, no button pressed and a zero wheel delta. It is protected, so
    // only derived classes can build such an event.
    CGUIMouseEvent()
        : CGUIEvent(), m_iX(0), m_iY(0), m_bLeftButtonPressed(false), m_bRightButtonPressed(false), m_vWheelDelta(0.0f)
    {
    }

    // The coordinates are signed, so they can hold negative positions.
    uB_Int m_iX;
    uB_Int m_iY;
    uB_Bool m_bLeftButtonPressed;
    uB_Bool m_bRightButtonPressed;
    uB_Value m_vWheelDelta;
};

#endif
