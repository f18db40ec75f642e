// CGUIGestureEvent: one step of a multi-touch gesture (a pinch) with its anchor and span.
#ifndef GUIGESTUREEVENT_H
#define GUIGESTUREEVENT_H

#include "GUIEvent.h"

class CGUIGestureEvent : public CGUIEvent
{
public:
    CGUIGestureEvent(EventType_t const& eType, uB_Int const& iX, uB_Int const& iY, uB_Value const& vSpan,
                     uB_Value const& vSpanX, uB_Value const& vSpanY, uB_UInt const& uiModifiers)
        : CGUIEvent(eType, uiModifiers), m_iX(iX), m_iY(iY), m_vSpan(vSpan), m_vSpanX(vSpanX), m_vSpanY(vSpanY)
    {
    }
    ~CGUIGestureEvent() override;

    // Where the first finger went down.
    uB_Int GetX() const { return m_iX; }
    uB_Int GetY() const { return m_iY; }
    // For ET_SCALE the change of the finger span since the last scale event; positive when spreading.
    uB_Value GetSpan() const { return m_vSpan; }
    uB_Value GetSpanX() const { return m_vSpanX; }
    uB_Value GetSpanY() const { return m_vSpanY; }

protected:
    CGUIGestureEvent() : CGUIEvent(), m_iX(0), m_iY(0), m_vSpan(0.0f), m_vSpanX(0.0f), m_vSpanY(0.0f) {}

    uB_Int m_iX;
    uB_Int m_iY;
    uB_Value m_vSpan;
    uB_Value m_vSpanX;
    uB_Value m_vSpanY;
};

#endif
