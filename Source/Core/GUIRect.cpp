// CGUIRect: overlap, union, intersection, moves, normalising and the rectangle's stream form.
#include "GUIRect.h"

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

// All corners are 0 and the flag is cleared without calling ComputeFlag, so every query that tests
// the flag passes this rectangle over.
CGUIRect::CGUIRect() : m_bComprehensive(false), m_vX1(0.0f), m_vY1(0.0f), m_vX2(0.0f), m_vY2(0.0f) {}

// Corners are stored as given, not swapped; ComputeFlag then sets the flag that Overlaps, Union,
// InterSect and IsInside test.
CGUIRect::CGUIRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2)
    : m_bComprehensive(false), m_vX1(vX1), m_vY1(vY1), m_vX2(vX2), m_vY2(vY2)
{
    ComputeFlag();
}

CGUIRect::CGUIRect(const CGUIPoint& kTopLeft, const CGUIPoint& kBottomRight)
    : CGUIRect(kTopLeft.GetX(), kTopLeft.GetY(), kBottomRight.GetX(), kBottomRight.GetY())
{
}

// A negative width or height puts the second corner before the first; Normalise swaps such corners
// only for a flagged rectangle.
CGUIRect::CGUIRect(const CGUIPoint& kOriginPt, const uB_Value& vWidth, const uB_Value& vHeight)
    : CGUIRect(kOriginPt.GetX(), kOriginPt.GetY(), kOriginPt.GetX() + vWidth, kOriginPt.GetY() + vHeight)
{
}

CGUIRect& CGUIRect::Assign(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2)
{
    m_vX1 = vX1;
    m_vY1 = vY1;
    m_vX2 = vX2;
    m_vY2 = vY2;
    ComputeFlag();
    return *this;
}

CGUIRect& CGUIRect::Assign(const CGUIPoint& kTopLeft, const CGUIPoint& kBottomRight)
{
    return Assign(kTopLeft.GetX(), kTopLeft.GetY(), kBottomRight.GetX(), kBottomRight.GetY());
}

CGUIRect& CGUIRect::Assign(const CGUIPoint& kOriginPt, const uB_Value& vWidth, const uB_Value& vHeight)
{
    return Assign(kOriginPt.GetX(), kOriginPt.GetY(), kOriginPt.GetX() + vWidth, kOriginPt.GetY() + vHeight);
}

CGUIPoint CGUIRect::GetCenter() const
{
    // Half the extent is added to the first corner: (10,20)-(30,60) gives (20,40).
    return CGUIPoint((m_vX2 - m_vX1) * 0.5f + m_vX1, (m_vY2 - m_vY1) * 0.5f + m_vY1);
}

CGUIRect CGUIRect::GetOriginRect() const { return CGUIRect(0.0f, 0.0f, GetWidth(), GetHeight()); }

uB_Bool CGUIRect::Overlaps(const CGUIRect& kRect) const
{
    // A rectangle without the flag overlaps nothing, not even itself.
    if (!m_bComprehensive || !kRect.m_bComprehensive)
        return false;
    // Rectangles whose edges only touch do not overlap: for x ranges 0..10 and 10..20, 10 >= 10
    // ends the test with false.
    if ((kRect.m_vX1 > m_vX1 && kRect.m_vX1 >= m_vX2) || (m_vX1 >= kRect.m_vX2 && m_vX2 > kRect.m_vX2))
        return false;
    if ((kRect.m_vY1 > m_vY1 && kRect.m_vY1 >= m_vY2) || (m_vY1 >= kRect.m_vY2 && m_vY2 > kRect.m_vY2))
        return false;
    return true;
}

CGUIRect& CGUIRect::Union(const CGUIRect& kRect)
{
    if (!kRect.m_bComprehensive)
        return *this;
    // An unflagged rectangle takes the other one whole, flag included, instead of growing around
    // its own stale corners.
    if (!m_bComprehensive)
    {
        *this = kRect;
        return *this;
    }
    // Both are flagged, so the result is their bounding box: (0,0,10,10) with (5,5,20,8) gives
    // (0,0,20,10).
    if (kRect.m_vX1 < m_vX1)
        m_vX1 = kRect.m_vX1;
    if (kRect.m_vY1 < m_vY1)
        m_vY1 = kRect.m_vY1;
    if (kRect.m_vX2 > m_vX2)
        m_vX2 = kRect.m_vX2;
    if (kRect.m_vY2 > m_vY2)
        m_vY2 = kRect.m_vY2;
    return *this;
}

CGUIRect& CGUIRect::InterSect(const CGUIRect& kRect)
{
    if (!m_bComprehensive)
        return *this;
    // Intersecting with an unflagged rectangle clears the flag but keeps the corners.
    if (!kRect.m_bComprehensive)
    {
        m_bComprehensive = false;
        return *this;
    }
    if (kRect.m_vX1 > m_vX1)
        m_vX1 = kRect.m_vX1;
    if (kRect.m_vY1 > m_vY1)
        m_vY1 = kRect.m_vY1;
    if (kRect.m_vX2 < m_vX2)
        m_vX2 = kRect.m_vX2;
    if (kRect.m_vY2 < m_vY2)
        m_vY2 = kRect.m_vY2;
    // Disjoint inputs leave crossed corners, such as x1 20 and x2 10 for x ranges 0..10 and
    // 20..30; ComputeFlag re-derives the flag from whatever corners remain.
    ComputeFlag();
    return *this;
}

uB_Bool CGUIRect::IsInside(const uB_Value& vX, const uB_Value& vY) const
{
    // Half-open: for (0,0,10,10) the point (0,0) is inside and (10,5) is not.
    return m_bComprehensive && m_vX1 <= vX && vX < m_vX2 && m_vY1 <= vY && vY < m_vY2;
}

uB_Bool CGUIRect::IsInside(const CGUIPoint& kPoint) const { return IsInside(kPoint.GetX(), kPoint.GetY()); }

uB_Bool CGUIRect::IsInside(const CGUIRect& kRect) const
{
    // Shared edges count as inside, so a flagged rectangle contains itself.
    return m_bComprehensive && kRect.m_bComprehensive && m_vX1 <= kRect.m_vX1 && kRect.m_vX2 <= m_vX2 &&
           m_vY1 <= kRect.m_vY1 && kRect.m_vY2 <= m_vY2;
}

CGUIRect& CGUIRect::Move(const CGUIPoint& kOffsetPt) { return Move(kOffsetPt.GetX(), kOffsetPt.GetY()); }

// Moving keeps width and height, so the flag is left as it is.
CGUIRect& CGUIRect::Move(const uB_Value& vDX, const uB_Value& vDY)
{
    m_vX1 += vDX;
    m_vX2 += vDX;
    m_vY1 += vDY;
    m_vY2 += vDY;
    return *this;
}

CGUIRect& CGUIRect::MoveTo(const uB_Value& vX, const uB_Value& vY)
{
    // Shifts by the distance from the current first corner, so only the position changes.
    const uB_Value vDX = vX - m_vX1;
    const uB_Value vDY = vY - m_vY1;
    return Move(vDX, vDY);
}

CGUIRect& CGUIRect::Expand(const uB_Value& vDif, ExpandDirection_t eDirection)
{
    if (eDirection == EXPAND_HORIZONTAL || eDirection == EXPAND_ALL)
    {
        m_vX1 -= vDif;
        m_vX2 += vDif;
    }
    if (eDirection == EXPAND_VERTICAL || eDirection == EXPAND_ALL)
    {
        m_vY1 -= vDif;
        m_vY2 += vDif;
    }
    // A negative vDif shrinks the rectangle: (0,0,10,10) expanded horizontally by -6 ends at x1 6
    // and x2 4 and loses the flag. Expanding never sets the flag.
    if (!IsNormalised())
        m_bComprehensive = false;
    return *this;
}

// Strict, so a rectangle of zero width or height is not normalised.
uB_Bool CGUIRect::IsNormalised() const { return m_vX1 < m_vX2 && m_vY1 < m_vY2; }

void CGUIRect::Normalise()
{
    // Unflagged rectangles are left as they are, even when their corners are crossed.
    if (IsNormalised() || !m_bComprehensive)
        return;
    if (m_vX2 < m_vX1)
    {
        const uB_Value v = m_vX1;
        m_vX1 = m_vX2;
        m_vX2 = v;
    }
    if (m_vY2 < m_vY1)
    {
        const uB_Value v = m_vY1;
        m_vY1 = m_vY2;
        m_vY2 = v;
    }
    ComputeFlag();
}

CGUIRect CGUIRect::Interpolate(const CGUIRect& kFrom, const CGUIRect& kTo, const uB_Value& vFactor)
{
    // Linear in each corner and not clamped: from (0,0,10,10) to (10,10,30,30) at 0.5 gives
    // (5,5,20,20); factors outside 0..1 extrapolate. The inputs' flags are ignored and the
    // constructor derives a new one.
    return CGUIRect(kFrom.m_vX1 + (kTo.m_vX1 - kFrom.m_vX1) * vFactor,
                    kFrom.m_vY1 + (kTo.m_vY1 - kFrom.m_vY1) * vFactor,
                    kFrom.m_vX2 + (kTo.m_vX2 - kFrom.m_vX2) * vFactor,
                    kFrom.m_vY2 + (kTo.m_vY2 - kFrom.m_vY2) * vFactor);
}

uB_Bool CGUIRect::operator==(const CGUIRect& kOther) const
{
    // Any two unflagged rectangles compare equal, whatever their corners.
    if (m_bComprehensive != kOther.m_bComprehensive)
        return false;
    if (!m_bComprehensive)
        return true;
    return m_vX1 == kOther.m_vX1 && m_vY1 == kOther.m_vY1 && m_vX2 == kOther.m_vX2 && m_vY2 == kOther.m_vY2;
}

void CGUIRect::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_Int iVersion = rkReader.ReadInt("ClassVersion");
    // Versions above 1 are refused with an exception; any lower number is read as version 1.
    if (iVersion > 1)
    {
        GUI_LOG_ERROR(uB_String("CGUIRect::ReadFromStream: Incompatible class version! Current version is ") +
                      uB_String(1u) + ", read version is " + uB_String(iVersion) + ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    const uB_Value vX = rkReader.ReadFloat("X");
    const uB_Value vY = rkReader.ReadFloat("Y");
    const uB_Value vWidth = rkReader.ReadFloat("Width");
    const uB_Value vHeight = rkReader.ReadFloat("Height");
    // The stream holds origin and size; they become the two corners, and Assign derives the flag.
    Assign(vX, vY, vX + vWidth, vY + vHeight);
}

void CGUIRect::WriteToStream() const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Written in the order ReadFromStream reads, with the second corner turned into width and
    // height.
    rkWriter.WriteInt(1, "ClassVersion");
    rkWriter.WriteFloat(m_vX1, "X");
    rkWriter.WriteFloat(m_vY1, "Y");
    rkWriter.WriteFloat(GetWidth(), "Width");
    rkWriter.WriteFloat(GetHeight(), "Height");
}
