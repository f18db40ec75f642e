// CGUIPoint: a point in uB_Value pixel coordinates.
#ifndef GUIPOINT_H
#define GUIPOINT_H

#include "uB_Types.h"

class CGUIPoint
{
public:
    CGUIPoint() : m_vX(0.0f), m_vY(0.0f) {}
    CGUIPoint(const uB_Value& vX, const uB_Value& vY) : m_vX(vX), m_vY(vY) {}
    CGUIPoint(const CGUIPoint& kOther) = default;
    CGUIPoint& operator=(const CGUIPoint& kOther) = default;

    uB_Value GetX() const { return m_vX; }
    uB_Value GetY() const { return m_vY; }
    void SetX(const uB_Value& vX) { m_vX = vX; }
    void SetY(const uB_Value& vY) { m_vY = vY; }

    // Negates this point itself and returns it.
    CGUIPoint& operator-();

    uB_Bool operator==(const CGUIPoint& kOther) const { return m_vX == kOther.m_vX && m_vY == kOther.m_vY; }
    uB_Bool operator!=(const CGUIPoint& kOther) const { return !(*this == kOther); }

    // The floats "X" and "Y" through the active reader or writer; no version field.
    void ReadFromStream();
    void WriteToStream() const;

private:
    uB_Value m_vX;
    uB_Value m_vY;
};

#endif
