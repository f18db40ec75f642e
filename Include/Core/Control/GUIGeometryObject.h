// CGUIGeometryObject: a passive control that draws one primitive shape fitted to its rectangle.
#ifndef GUIGEOMETRYOBJECT_H
#define GUIGEOMETRYOBJECT_H

#include "GUIColorPropertyObserver.h"
#include "GUIObject.h"
#include "GUITypes.h"
#include "uB_Types.h"

class CGUICompositeObject;

// A line, ellipse, rectangle, arc or ring with a fill colour, a border colour and a line width.
// Lines and outlines are inset by half their extra width so that a thick outline stays inside the
// rectangle; the fill always covers the whole rectangle. Never focussable, never highlighted.
// Main thread only.
class CGUIGeometryObject : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    using CGUIColorPropertyObserver::OnNotification;

    // A fixed underlying type: a value read from a stream that names no shape stays defined and is
    // refused when drawn.
    enum PrimitiveShape_t : uB_Int
    {
        PS_LINE1 = 0,
        PS_LINE2 = 1,
        PS_VERTICAL_LINE = 2,
        PS_HORIZONTAL_LINE = 3,
        PS_ELLIPSE = 4,
        PS_RECTANGLE = 5,
        PS_ARC = 6,
        PS_RING = 7
    };

    static constexpr uB_UInt INDEX_BORDERCOLOR = 0;
    static constexpr uB_UInt INDEX_COLOR = 1;

    // Border colour 0xFF000000, fill colour uiColor.
    CGUIGeometryObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const uB_UInt& uiColor, PrimitiveShape_t eShape,
                       const uB_Value& vThickness, const uB_Bool& bFilled, const ObjectHandle_t& eID);
    CGUIGeometryObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const uB_UInt& uiColor, const uB_UInt& uiBorderColor,
                       PrimitiveShape_t eShape, const uB_Value& vThickness, const uB_Bool& bFilled,
                       const ObjectHandle_t& eID);
    // An unfilled rectangle of thickness 1, both colours 0xFF000000: what the factory creates.
    CGUIGeometryObject();
    // The copy has its own colour slots, filled as the source's are (plain or bound), and draws
    // like its source.
    CGUIGeometryObject(const CGUIGeometryObject& kSource);
    CGUIGeometryObject& operator=(const CGUIGeometryObject& kSource);
    ~CGUIGeometryObject() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    uB_Bool IsHighlightable() const override { return false; }

    // The setters of shape, thickness, flag, angles and ring width invalidate only on a change;
    // the colour setters always do.
    void SetShape(PrimitiveShape_t eShape);
    PrimitiveShape_t GetShape() const { return m_eShape; }
    void SetThickness(const uB_Value& vThickness);
    uB_Value GetThickness() const { return m_vThickness; }
    void SetFilled(const uB_Bool& bFilled);
    uB_Bool GetFilled() const { return m_bFilled; }
    void SetStartAngle(const uB_Value& vStartAngle);
    uB_Value GetStartAngle() const { return m_vStartAngle; }
    void SetEndAngle(const uB_Value& vEndAngle);
    uB_Value GetEndAngle() const { return m_vEndAngle; }
    void SetRotationAngle(const uB_Value& vRotationAngle);
    uB_Value GetRotationAngle() const { return m_vRotationAngle; }
    void SetRingWidth(const uB_Value& vRingWidth);
    uB_Value GetRingWidth() const { return m_vRingWidth; }

    void SetColor(const uB_UInt& uiColor);
    void SetColor(const GlobalProperty_t& eColor);
    uB_UInt GetColor() const { return GetColorValue(INDEX_COLOR); }
    void SetBorderColor(const uB_UInt& uiBorderColor);
    void SetBorderColor(const GlobalProperty_t& eBorderColor);
    uB_UInt GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }

    // The inset of lines and outlines, (thickness - 1) / 2.
    uB_Value GetDimensionAdjustment() const { return m_vDimensionAdjustment; }

protected:
    // Not focussable, the stream tag, both colour slots (fixed black border, white fill) and the inset.
    void Init();
    // Shape, fill flag, thickness, angles, ring width and both slots as they are; the inset follows.
    void CopyAttributes(const CGUIGeometryObject& kSource);

private:
    void UpdateDimensionAdjustment() { m_vDimensionAdjustment = (m_vThickness - 1.0f) * 0.5f; }
    // Stores the value and invalidates when it differs.
    template <class T>
    void Change(T& rtField, const T& tValue);
    // A colour slot set to a fixed colour or a property, always followed by an invalidation.
    template <class T>
    void SetSlot(uB_UInt uiIndex, const T& tColor)
    {
        SetColorProperty(uiIndex, tColor);
        InvalidateArea();
    }

    PrimitiveShape_t m_eShape = PS_RECTANGLE;
    uB_Value m_vThickness = 1.0f;
    uB_Bool m_bFilled = false;
    uB_Value m_vStartAngle = 0.0f;
    uB_Value m_vEndAngle = 90.0f;
    uB_Value m_vRotationAngle = 0.0f;
    uB_Value m_vRingWidth = 20.0f;
    uB_Value m_vDimensionAdjustment = 0.0f;
};

#endif
