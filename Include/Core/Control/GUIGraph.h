// CGUIGraph: up to ten application functions sampled as polylines over linear or logarithmic axes with a movable origin.
#ifndef GUIGRAPH_H
#define GUIGRAPH_H

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIFontResources.h"
#include "GUIGlobalProperties.h"
#include "GUIObject.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

// A curve y = f(x) that the application implements. The graph samples it on every redraw and
// never owns it: the application deletes its function objects itself.
class CGUIGraphFunction
{
public:
    virtual uB_Float Calculate(const uB_Float& x) = 0;

protected:
    ~CGUIGraphFunction() = default;
};

// The origin lies at the object's centre moved by the offset (pixels); a scaling is data units per
// pixel. Main thread only.
class CGUIGraph : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    using CGUIObject::SetValue;
    using CGUIColorPropertyObserver::OnNotification;

    static constexpr uB_UInt INDEX_AXISCOLOR = 0;
    static constexpr uB_UInt INDEX_HELPERCOLOR = 1;
    static constexpr uB_UInt INDEX_LINECOLOR = 10;
    static constexpr uB_UByte MAX_NUMBER_OF_DECIMALS = 7;
    static constexpr uB_UInt MAX_FUNCTIONS = 10;

    CGUIGraph();
    CGUIGraph(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const ObjectHandle_t& eID);
    // A copy has its own colour slots and font request and shares the function pointers.
    CGUIGraph(const CGUIGraph& rkOther);
    CGUIGraph& operator=(const CGUIGraph& rkOther);
    ~CGUIGraph() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool IsHighlightable() const override { return false; }

    // An index of 10 or more is ignored with a log line; null removes the curve.
    void SetFunction(const uB_UInt& uiIndex, CGUIGraphFunction* pkFunction);
    CGUIGraphFunction* GetFunction(const uB_UInt& uiIndex) const;

    void SetAxisStyle(const CGUICommonEnums::AxisStyle_t& eX, const CGUICommonEnums::AxisStyle_t& eY);
    void GetAxisStyle(CGUICommonEnums::AxisStyle_t& eX, CGUICommonEnums::AxisStyle_t& eY) const;
    // Per axis, a new scaling above 0 is taken and the offset scaled so the origin keeps its data
    // position; other values are ignored.
    void SetScaling(const uB_Value& vX, const uB_Value& vY);
    void GetScaling(uB_Value& vX, uB_Value& vY) const;
    // Spacings are loop steps and divisors: 0 is ignored with a log line.
    void SetLabelSpacing(const uB_UInt& uiX, const uB_UInt& uiY);
    void GetLabelSpacing(uB_UInt& uiX, uB_UInt& uiY) const;
    void SetValueSpacing(const uB_UInt& uiSpacing);
    uB_UInt GetValueSpacing() const { return m_uiValueSpacingX; }
    void SetLogBase(const uB_UInt& uiX, const uB_UInt& uiY);
    void GetLogBase(uB_UInt& uiX, uB_UInt& uiY) const;
    void SetOffset(const uB_Value& vX, const uB_Value& vY);
    void GetOffset(uB_Value& vX, uB_Value& vY) const;
    void SetFontID(const FontResource_t& eFont);
    FontResource_t GetFontID() const { return m_eFontID; }

    void SetAxisColor(const uB_UInt& uiColor);
    void SetAxisColor(const GlobalProperty_t& eProperty);
    uB_UInt GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    void SetHelperLinesColor(const uB_UInt& uiColor);
    void SetHelperLinesColor(const GlobalProperty_t& eProperty);
    uB_UInt GetHelperLinesColor() const { return GetColorValue(INDEX_HELPERCOLOR); }
    // An index of 10 or more is ignored with a log line.
    void SetLineColor(const uB_UInt& uiIndex, const uB_UInt& uiColor);
    void SetLineColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty);
    uB_UInt GetLineColor(const uB_UInt& uiIndex) const { return GetColorValue(INDEX_LINECOLOR + uiIndex); }
    uB_UInt GetNumberLineColors() const { return m_uiNumberLineColors; }

    void SetAxisLineWidth(const uB_Value& v) { m_vAxisLineWidth = v; }
    uB_Value GetAxisLineWidth() const { return m_vAxisLineWidth; }
    void SetLineWidth(const uB_Value& v);
    uB_Value GetLineWidth() const { return m_vDrawLineWidth; }
    void SetHelperLineWidth(const uB_Value& v);
    uB_Value GetHelperLineWidth() const { return m_vHelpLineWidth; }
    void SetHelperLines(const CGUICommonEnums::AxisAlignment_t& e);
    CGUICommonEnums::AxisAlignment_t GetHelperLines() const { return m_eHelpLines; }
    void SetInteractive(const uB_Bool& b) { m_bInteractive = b; }
    uB_Bool GetInteractive() const { return m_bInteractive; }
    uB_UByte GetDecimalsX() const { return m_ubDecimalsX; }
    uB_UByte GetDecimalsY() const { return m_ubDecimalsY; }

    static uB_Value Lin2Log(const uB_UInt& uiLogFactor, const uB_Value& vValue);
    static uB_Value Log2Lin(const uB_UInt& uiLogFactor, uB_Value vValue);
    void CalcDecimals();

protected:
    void Init();
    void DeInit();
    void CopyFrom(const CGUIGraph& rkOther);
    void DrawAxis();
    void DrawData(const uB_UInt& uiIndex);
    uB_String LabelText(uB_Value vValue, CGUICommonEnums::AxisStyle_t eStyle, uB_Bool bFloat, uB_UByte ubDecimals,
                        uB_UInt uiLogBase) const;

    CGUICommonEnums::AxisStyle_t m_eAxisStyleX;
    uB_Value m_vScalingX;
    uB_UInt m_uiLabelSpacingX;
    uB_UInt m_uiValueSpacingX;
    uB_UInt m_uiLogBaseX;
    uB_Bool m_bFloatForX;
    uB_UByte m_ubDecimalsX;
    CGUICommonEnums::AxisStyle_t m_eAxisStyleY;
    uB_Value m_vScalingY;
    uB_UInt m_uiLabelSpacingY;
    uB_UInt m_uiLogBaseY;
    uB_Bool m_bFloatForY;
    uB_UByte m_ubDecimalsY;
    uB_Value m_vOffsetX;
    uB_Value m_vOffsetY;
    FontResource_t m_eFontID;
    uB_UInt m_uiAxisColor;
    uB_Value m_vAxisLineWidth;
    uB_UInt m_uiLineColor;
    uB_Value m_vDrawLineWidth;
    CGUICommonEnums::AxisAlignment_t m_eHelpLines;
    uB_UInt m_uiHelpLineColor;
    uB_Value m_vHelpLineWidth;
    CGUIGraphFunction* m_apkFunction[MAX_FUNCTIONS];
    uB_UInt m_uiNumberLineColors;
    uB_Bool m_bInteractive;

private:
    void SetDefaults();
};

#endif
