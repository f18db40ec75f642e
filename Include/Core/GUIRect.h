// CGUIRect: an axis-aligned rectangle in uB_Value pixel coordinates that knows whether it covers an area.
#ifndef GUIRECT_H
#define GUIRECT_H

#include "GUIPoint.h"
#include "uB_Types.h"

// Left and top edges are inside, right and bottom edges outside. Every operation that looks at
// the flag treats a rectangle without it as empty, whatever its coordinates. Building or
// assigning from coordinates computes the flag (x1 < x2 and y1 < y2, false for NaN); the single
// setters and the moves leave it alone.
class CGUIRect
{
public:
    enum ExpandDirection_t
    {
        EXPAND_HORIZONTAL = 0,
        EXPAND_VERTICAL = 1,
        EXPAND_ALL = 2
    };

    CGUIRect();
    CGUIRect(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2);
    CGUIRect(const CGUIPoint& kTopLeft, const CGUIPoint& kBottomRight);
    CGUIRect(const CGUIPoint& kOriginPt, const uB_Value& vWidth, const uB_Value& vHeight);
    CGUIRect(const CGUIRect& kOther) = default;
    CGUIRect& operator=(const CGUIRect& kOther) = default;

    CGUIRect& Assign(const uB_Value& vX1, const uB_Value& vY1, const uB_Value& vX2, const uB_Value& vY2);
    CGUIRect& Assign(const CGUIPoint& kTopLeft, const CGUIPoint& kBottomRight);
    CGUIRect& Assign(const CGUIPoint& kOriginPt, const uB_Value& vWidth, const uB_Value& vHeight);

    uB_Value GetX1() const { return m_vX1; }
    uB_Value GetY1() const { return m_vY1; }
    uB_Value GetX2() const { return m_vX2; }
    uB_Value GetY2() const { return m_vY2; }
    void SetX1(const uB_Value& v) { m_vX1 = v; }
    void SetY1(const uB_Value& v) { m_vY1 = v; }
    void SetX2(const uB_Value& v) { m_vX2 = v; }
    void SetY2(const uB_Value& v) { m_vY2 = v; }
    uB_Value GetWidth() const { return m_vX2 - m_vX1; }
    uB_Value GetHeight() const { return m_vY2 - m_vY1; }
    void SetWidth(const uB_Value& vWidth) { m_vX2 = m_vX1 + vWidth; }
    void SetHeight(const uB_Value& vHeight) { m_vY2 = m_vY1 + vHeight; }
    CGUIPoint GetTopLeft() const { return CGUIPoint(m_vX1, m_vY1); }
    CGUIPoint GetBottomRight() const { return CGUIPoint(m_vX2, m_vY2); }
    CGUIPoint GetCenter() const;
    // (0, 0, width, height).
    CGUIRect GetOriginRect() const;

    void SetComprehensive(uB_Bool bComprehensive) { m_bComprehensive = bComprehensive; }
    uB_Bool IsComprehensive() const { return m_bComprehensive; }

    // Touching along an edge is no overlap; an empty rectangle overlaps nothing.
    uB_Bool Overlaps(const CGUIRect& kRect) const;
    // Grows to include kRect; an empty kRect changes nothing, an empty this becomes kRect.
    CGUIRect& Union(const CGUIRect& kRect);
    // Keeps the inner edges; a result without area loses the flag but keeps its coordinates.
    CGUIRect& InterSect(const CGUIRect& kRect);
    uB_Bool IsInside(const uB_Value& vX, const uB_Value& vY) const;
    uB_Bool IsInside(const CGUIPoint& kPoint) const;
    // kRect lies wholly within this rectangle; both must have an area.
    uB_Bool IsInside(const CGUIRect& kRect) const;

    CGUIRect& Move(const CGUIPoint& kOffsetPt);
    CGUIRect& Move(const uB_Value& vDX, const uB_Value& vDY);
    // The top-left corner to (vX, vY), keeping the size.
    CGUIRect& MoveTo(const uB_Value& vX, const uB_Value& vY);
    // Edges outwards by vDif (inwards when negative); a rectangle shrunk to no area loses the
    // flag, and growing never sets it again.
    CGUIRect& Expand(const uB_Value& vDif, ExpandDirection_t eDirection);

    uB_Bool IsNormalised() const;
    // Orders the corners of a rectangle that has the flag and recomputes the flag from them.
    void Normalise();

    // The rectangle at vFactor between kFrom (0) and kTo (1), edge by edge; the flag is computed.
    static CGUIRect Interpolate(const CGUIRect& kFrom, const CGUIRect& kTo, const uB_Value& vFactor);
    // Relative position of whole rectangles, edges touching counting as beside.
    uB_Bool IsRightOf(const CGUIRect& kRect) const { return m_vX1 >= kRect.m_vX2; }
    uB_Bool IsLeftOf(const CGUIRect& kRect) const { return m_vX2 <= kRect.m_vX1; }
    uB_Bool IsTopOf(const CGUIRect& kRect) const { return m_vY2 <= kRect.m_vY1; }
    uB_Bool IsBottomOf(const CGUIRect& kRect) const { return m_vY1 >= kRect.m_vY2; }

    // Same flag and, for rectangles with an area, the same coordinates: all empty rectangles are equal.
    uB_Bool operator==(const CGUIRect& kOther) const;
    uB_Bool operator!=(const CGUIRect& kOther) const { return !(*this == kOther); }

    // "ClassVersion" 1, then the floats "X", "Y", "Width", "Height".
    void ReadFromStream();
    void WriteToStream() const;

private:
    void ComputeFlag() { m_bComprehensive = m_vX1 < m_vX2 && m_vY1 < m_vY2; }

    uB_Bool m_bComprehensive;
    uB_Value m_vX1;
    uB_Value m_vY1;
    uB_Value m_vX2;
    uB_Value m_vY2;
};

#endif
