// CGUIRadialBar: a value shown as a circular bar of rings or pie segments, the base of the radial progress bar and the radial slider.
#ifndef GUIRADIALBAR_H
#define GUIRADIALBAR_H

#include "Control/GUIAbstractBar.h"
#include "GUIColorPropertyObserver.h"
#include "GUIGlobalProperties.h"

// Angles in degrees as the graphics wrapper takes them: 0 to the right, counter-clockwise
// positive. The unfilled part spans start to end; the filled part covers the range's level of it,
// from the start (base at the minimum) or the end (base at the maximum). Setters do not redraw.
// It has no class ID of its own. Main thread only.
class CGUIRadialBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    using CGUIColorPropertyObserver::OnNotification;

    static constexpr uB_UInt INDEX_UNFILLEDCOLOR = 0;
    static constexpr uB_UInt INDEX_FILLEDCOLOR = 1;

    CGUIRadialBar();
    CGUIRadialBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                  const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIRadialBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIRadialBar(const CGUIRadialBar& kOther);
    // The object part and the bar's attributes; the range stays.
    CGUIRadialBar& operator=(const CGUIRadialBar& kOther);
    ~CGUIRadialBar() override;

    void SetUnfilledColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_UNFILLEDCOLOR, uiColor); }
    void SetUnfilledColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_UNFILLEDCOLOR, eProperty); }
    uB_UInt GetUnfilledColor() const { return GetColorValue(INDEX_UNFILLEDCOLOR); }
    void SetFilledColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_FILLEDCOLOR, uiColor); }
    void SetFilledColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_FILLEDCOLOR, eProperty); }
    uB_UInt GetFilledColor() const { return GetColorValue(INDEX_FILLEDCOLOR); }
    // Pie segments reaching the centre instead of rings of the bar width.
    void SetUseArcs(const uB_Bool& bUseArcs) { m_bUseArcs = bUseArcs; }
    uB_Bool GetUseArcs() const { return m_bUseArcs; }
    // Kept and reported; the drawing does not use it.
    void SetCenterFilled(const uB_Bool& bFilled) { m_bCenterFilled = bFilled; }
    uB_Bool IsCenterFilled() const { return m_bCenterFilled; }
    void SetBarWidth(const uB_Value& vWidth) { m_vBarWidth = vWidth; }
    uB_Value GetBarWidth() const { return m_vBarWidth; }
    void SetStartAngle(const uB_Value& vAngle);
    void SetEndAngle(const uB_Value& vAngle);
    uB_Value GetStartAngle() const { return m_vStartAngle; }
    uB_Value GetEndAngle() const { return m_vEndAngle; }
    uB_Value GetTotalAngle() const { return m_vTotalAngle; }

    // The unfilled part, then the filled part over it.
    uB_Bool DoDraw() override;
    virtual void DrawUnfilled();
    virtual void DrawFilled();

    // The bar's part of its subclasses' records: never a class ID and no footer.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    // Colour slots (fixed or bound), flags, bar width and angles.
    void CopyAttributes(const CGUIRadialBar& kSource);
    // Flags, bar width and angles: what an assignment of a subclass copies.
    void CopyGeometry(const CGUIRadialBar& kSource);
    // The part of the span that the level covers, and the angle it starts from and ends at.
    void FilledAngles(uB_Value& rvFrom, uB_Value& rvTo) const;
    // A ring of the bar width or a pie segment over the absolute rectangle.
    void DrawBand(const uB_Value& vFrom, const uB_Value& vTo);

    uB_Bool m_bUseArcs;
    uB_Bool m_bCenterFilled;
    uB_Value m_vBarWidth;
    uB_Value m_vStartAngle;
    uB_Value m_vEndAngle;
    uB_Value m_vTotalAngle;

private:
    void SetDefaults();
    void Init();
};

// The display-only radial bar: range 0..100, not focussable, stepped by Increase and Decrease.
class CGUIRadialProgressBar : public CGUIRadialBar
{
public:
    CGUIRadialProgressBar();
    CGUIRadialProgressBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                          const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIRadialProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIRadialProgressBar(const CGUIRadialProgressBar& kOther);
    // Value, range and geometry; the target keeps its colours.
    CGUIRadialProgressBar& operator=(const CGUIRadialProgressBar& kOther);
    ~CGUIRadialProgressBar() override;

    // One step up or down; true even when the range keeps the value.
    uB_Bool Increase() override;
    uB_Bool Decrease() override;
    uB_Bool IsHighlightable() const override { return false; }
    void DeInit() {}

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    uB_Bool IncrementValue(uB_Bool bInc);

private:
    void Init();
};

#endif
