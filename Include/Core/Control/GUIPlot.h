// CGUIPlot: the recent samples of up to ten data sources, scrolling from right to left on a timer.
#ifndef GUIPLOT_H
#define GUIPLOT_H

#include "GUIColorPropertyObserver.h"
#include "GUIFontResources.h"
#include "GUIGlobalProperties.h"
#include "GUIObject.h"
#include "uB_Types.h"

#include <vector>

// Each source has a ring buffer; AddData writes the open sample and each timer tick (or Refresh
// in manual mode) closes it and opens the next. Main thread only, the tick included.
class CGUIPlot : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    using CGUIObject::SetValue;
    using CGUIColorPropertyObserver::OnNotification;

    static constexpr uB_UInt INDEX_AXISCOLOR = 0;
    static constexpr uB_UInt INDEX_LINECOLOR = 10;
    static constexpr uB_UByte MAX_NUMBER_OF_DECIMALS = 7;
    static constexpr uB_UInt MAX_DATA_SOURCES = 10;
    // A stream may ask for no more samples per source than this.
    static constexpr uB_UInt MAX_STREAMED_BUFFER_SIZE = 65536;

    CGUIPlot();
    CGUIPlot(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
             const uB_Value& vHeight, const ObjectHandle_t& eID);
    // A copy takes the settings, with its own zeroed buffers, colour slots, font request and timer entry.
    CGUIPlot(const CGUIPlot& rkOther);
    CGUIPlot& operator=(const CGUIPlot& rkOther);
    ~CGUIPlot() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    void DoAnimate(const uB_Value& vTimes) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool IsHighlightable() const override { return false; }
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;

    // Above 10 is ignored; a new number replaces every buffer by zeros.
    void SetNumberOfDataSources(const uB_UInt& uiNumber);
    uB_UInt GetNumberOfDataSources() const { return m_uiNumberOfDataSources; }
    // 0 becomes 1; a new size replaces every buffer by zeros.
    void SetBufferSize(const uB_UInt& uiSize);
    uB_UInt GetBufferSize() const { return m_uiBufferSize; }
    void AddData(const uB_UInt& uiDataIndex, const uB_Float& fValue);
    void SetRefresh(const uB_Bool& bAutomaticRefresh, const uB_UInt& uiRefreshInterval);
    void GetRefresh(uB_Bool& bAutomatic, uB_UInt& uiInterval) const;
    void Refresh();
    void SetRetainValues(const uB_Bool& b) { m_bRetainValues = b; }
    uB_Bool GetRetainValues() const { return m_bRetainValues; }
    void SetScaling(const uB_Value& vScalingX, const uB_Value& vScalingY);
    void GetScaling(uB_Value& vX, uB_Value& vY) const;
    void SetPadding(const uB_Value& vPaddingX, const uB_Value& vPaddingY);
    void GetPadding(uB_Value& vX, uB_Value& vY) const;
    void SetOffset(const uB_Value& v) { m_vOffset = v; }
    uB_Value GetOffset() const { return m_vOffset; }
    // 0 (a loop step) is ignored.
    void SetLabelSpacingY(const uB_UInt& uiSpacing);
    uB_UInt GetLabelSpacingY() const { return m_uiLabelSpacingY; }
    void SetFontID(const FontResource_t& eFont);
    FontResource_t GetFontID() const { return m_eFontID; }
    void SetAxisColor(const uB_UInt& uiColor);
    void SetAxisColor(const GlobalProperty_t& eProperty);
    uB_UInt GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    void SetAxisLineWidth(const uB_Value& v) { m_vAxisLineWidth = v; }
    uB_Value GetAxisLineWidth() const { return m_vAxisLineWidth; }
    // An index of 10 or more is ignored with a log line.
    void SetLineColor(const uB_UInt& uiIndex, const uB_UInt& uiColor);
    void SetLineColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty);
    uB_UInt GetLineColor(const uB_UInt& uiIndex) const { return GetColorValue(INDEX_LINECOLOR + uiIndex); }
    uB_UInt GetNumberLineColors() const { return m_uiNumberLineColors; }
    void SetLineWidth(const uB_Value& v);
    uB_Value GetLineWidth() const { return m_vDrawLineWidth; }
    void SetInteractive(const uB_Bool& b) { m_bInteractive = b; }
    uB_Bool GetInteractive() const { return m_bInteractive; }

    uB_UInt GetReadLength() const { return m_uiReadLength; }
    uB_UInt GetReadIndex() const { return m_uiReadIndex; }
    uB_UInt GetWriteIndex() const { return m_uiWriteIndex; }
    uB_UByte GetDecimals() const { return m_ubDecimals; }
    // The sample at a buffer position; 0 outside.
    uB_Float GetSample(uB_UInt uiSource, uB_UInt uiPosition) const;

protected:
    void Init();
    void DeInit();
    void CopyFrom(const CGUIPlot& rkOther);
    void UpdateWindow();
    void CalcDecimals();
    void DrawAxis();
    void DrawData(const uB_UInt& uiDataIndex);
    // Every source gets a zeroed buffer of the buffer size; positions are brought inside it.
    void ResetBuffers();

    std::vector<std::vector<float> > m_kData;
    uB_UInt m_uiBufferSize;
    uB_UInt m_uiReadLength;
    uB_UInt m_uiReadIndex;
    uB_UInt m_uiWriteIndex;
    uB_Bool m_bAutomaticRefresh;
    uB_UInt m_uiRefreshInterval;
    uB_Bool m_bRetainValues;
    uB_Value m_vScalingX;
    uB_Value m_vScalingY;
    uB_Value m_vOffset;
    uB_Value m_vPaddingX;
    uB_Value m_vPaddingY;
    uB_UInt m_uiLabelSpacingY;
    FontResource_t m_eFontID;
    uB_UInt m_uiAxisColor;
    uB_Value m_vAxisLineWidth;
    uB_UInt m_uiLineColor;
    uB_Value m_vDrawLineWidth;
    uB_UInt m_uiNumberOfDataSources;
    uB_UInt m_uiNumberLineColors;
    uB_Bool m_bInteractive;
    uB_Bool m_bFloatForAxis;
    uB_UByte m_ubDecimals;

private:
    void SetDefaults();
};

#endif
