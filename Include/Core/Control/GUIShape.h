// CGUIShape: a passive control that draws a closed polygon through points in its own coordinates.
#ifndef GUISHAPE_H
#define GUISHAPE_H

#include "GUIColorPropertyObserver.h"
#include "GUIObject.h"
#include "GUIPoint.h"
#include "GUITypes.h"
#include "uB_TArray.h"
#include "uB_Types.h"

class CGUICompositeObject;

// The points are kept as given (optionally as steps from point to point) and, in a second array,
// in screen coordinates: scaled about the object's origin, rotated about its centre and moved
// when the transform is on. The screen array is rebuilt before every redraw, so the plain
// setters neither redraw nor rebuild. Main thread only.
class CGUIShape : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    using CGUIColorPropertyObserver::OnNotification;

    static constexpr uB_UInt INDEX_BORDERCOLOR = 0;
    static constexpr uB_UInt INDEX_COLOR = 1;

    CGUIShape(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIShape();
    ~CGUIShape() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;

    // Neither invalidates the area.
    void ClearPoints();
    void AddPoint(CGUIPoint kPoint);
    // Rebuilds the screen points; with bSizeChanged the screen array is made anew for the
    // current number of points first.
    void UpdatePoints(const uB_Bool& bSizeChanged);

    // The colour setters invalidate the area.
    void SetColor(const uB_UInt& uiColor);
    void SetColor(const GlobalProperty_t& eColor);
    uB_UInt GetColor() const { return GetColorValue(INDEX_COLOR); }
    void SetBorderColor(const uB_UInt& uiBorderColor);
    void SetBorderColor(const GlobalProperty_t& eBorderColor);
    uB_UInt GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }

    // Plain stores: the change shows at the next redraw.
    void SetLineWidth(const uB_Value& vLineWidth) { m_vLineWidth = vLineWidth; }
    uB_Value GetLineWidth() const { return m_vLineWidth; }
    void SetRelative(const uB_Bool& bRelative) { m_bRelative = bRelative; }
    uB_Bool GetRelative() const { return m_bRelative; }
    void SetFilled(const uB_Bool& bFilled) { m_bFilled = bFilled; }
    uB_Bool GetFilled() const { return m_bFilled; }
    void SetScale(const CGUIPoint& kScale) { m_kScale = kScale; }
    const CGUIPoint& GetScale() const { return m_kScale; }
    void SetTransformActive(const uB_Bool& bTransformActive) { m_bTransformActive = bTransformActive; }
    uB_Bool GetTransformActive() const { return m_bTransformActive; }
    void SetRotation(const uB_Value& vRotation) { m_vRotation = vRotation; }
    uB_Value GetRotation() const { return m_vRotation; }
    void SetTranslate(const CGUIPoint& kTranslate) { m_kTranslate = kTranslate; }
    const CGUIPoint& GetTranslate() const { return m_kTranslate; }

    // The points as given, and the screen points as last built (null when there are none).
    const uB_TArray<CGUIPoint>& GetPoints() const { return m_kPoints; }
    const CGUIPoint* GetDrawPoints() const { return m_pkDrawPoints; }
    uB_UInt GetDrawCount() const { return m_uiDrawCount; }

protected:
    // The stream tag and both colour slots (fixed black border, white fill); the focus setting stays.
    void Init();
    // Empties the points and releases the screen array.
    void DeInit();

private:
    // Two owners of one screen array would free it twice.
    CGUIShape(const CGUIShape&);
    CGUIShape& operator=(const CGUIShape&);

    // A colour slot set to a fixed colour or a property, always followed by an invalidation.
    template <class T>
    void SetSlot(uB_UInt uiIndex, const T& tColor)
    {
        SetColorProperty(uiIndex, tColor);
        InvalidateArea();
    }

    uB_Value m_vLineWidth = 1.0f;
    uB_Bool m_bRelative = false;
    uB_TArray<CGUIPoint> m_kPoints;
    uB_Bool m_bFilled = false;
    uB_Bool m_bTransformActive = false;
    CGUIPoint m_kScale = CGUIPoint(1.0f, 1.0f);
    uB_Value m_vRotation = 0.0f;
    CGUIPoint m_kTranslate;
    uB_UInt m_uiDrawCount = 0;
    CGUIPoint* m_pkDrawPoints = nullptr;
};

#endif
