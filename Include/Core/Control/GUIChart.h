// CGUIChart: series of values drawn as points, lines, bars or stacked forms in a pannable, zoomable frame of two axes.
#ifndef GUICHART_H
#define GUICHART_H

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIFontResources.h"
#include "GUIGlobalProperties.h"
#include "GUIImageResources.h"
#include "GUIObject.h"
#include "GUIRect.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

#include <vector>

// Only declared here, because the chart takes a CDataPoolEntry solely by reference in SetValue;
// the file that defines SetValue needs the full type.
class CDataPoolEntry;

// Value j of a series lies at x = j in data coordinates, its value is its y. The focus area is
// the window of data coordinates shown in the chart area (screen pixels); y1 is its lowest value.
// Main thread only.
class CGUIChart : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    using CGUIObject::SetValue;
    using CGUIColorPropertyObserver::OnNotification;

    // Each kind has an explicit value on a uB_Int base, so the numbers do not depend on the order
    // of the enumerators; SetDataRepresentation stores the kind in m_eDataRepresentation and the
    // inline getter returns that field as it is.
    enum DataRepresentation_t : uB_Int
    {
        POINTS = 0,
        POINTS_AND_LINES = 1,
        LINES = 2,
        BARS = 3,
        PIE = 4,  // stored and streamed, draws no data
        RING = 5,  // stored and streamed, draws no data
        STACKED_LINES = 6,
        STACKED_BARS = 7
    };
    // Each axis keeps its own setting, x in m_eXAxisRepresentation and y in
    // m_eYAxisRepresentation, so the two axes can be drawn with different levels of detail.
    enum AxisRepresentation_t : uB_Int
    {
        NONE = 0,
        LINE = 1,
        LINE_AND_SCALING = 2,
        LINE_SCALING_AND_TEXT = 3
    };
    // One stored value of a series, for stacked forms placed on top of the series before it: with
    // series 0 holding 3 and series 1 holding 2 at the same index, series 1 has vOffset 3, and its
    // top lies at 3 + 2 = 5 in data coordinates.
    struct Data_t
    {
        uB_Value vData;
        uB_Value vOffset;  // sum of the values at this index of all series before
        uB_Int iNumberForLabel;  // 1-based position when appended or moved
    };

    // Slots 0 to 4 of the colour observer hold the five single colours; each setter passes its
    // slot to SetSlot, and each getter reads the same slot back through GetColorValue.
    static constexpr uB_UInt INDEX_AXISCOLOR = 0;
    static constexpr uB_UInt INDEX_TEXTCOLOR = 1;
    static constexpr uB_UInt INDEX_SELECTIONCOLOR = 2;
    static constexpr uB_UInt INDEX_HELPERHORCOLOR = 3;
    static constexpr uB_UInt INDEX_HELPERVERCOLOR = 4;
    // The bases for series colours lie ten apart, matching MAX_SERIES_COLORS: point colours use
    // slots 10 to 19, line colours 20 to 29 and bar colours 30 to 39, so the line colour of series
    // 3 lives in slot 23.
    static constexpr uB_UInt INDEX_POINTCOLOR = 10;
    static constexpr uB_UInt INDEX_LINECOLOR = 20;
    static constexpr uB_UInt INDEX_BARCOLOR = 30;
    // Room for the colours of each kind.
    static constexpr uB_UInt MAX_SERIES_COLORS = 10;

    CGUIChart();
    CGUIChart(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIChart(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, uB_Int iScalingXAxis, uB_Int iScalingYAxis, uB_Value vMaxShownNumberY,
              uB_Value vMinShownNumberY, const ObjectHandle_t& eID);
    // The colour, width, size, scaling, y-range and zoom arguments come in the same order as in
    // Init, which takes the same settings without parent, position, size and ID.
    CGUIChart(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, uB_UInt iAxisColor, uB_UInt TextLabelColor, uB_UInt DrawLineColor,
              uB_UInt DrawPointColor, uB_UInt BarColor, uB_Value AxisLineWidth, uB_Value DrawLineWidth,
              uB_Value vScaleLenght, uB_Value vPointSize, uB_UInt uiScalingXAxis, uB_UInt uiScalingYAxis,
              uB_Value vMaxShownNumberY, uB_Value vMinShownNumberY, uB_Value vZoomFactorY, uB_UInt uiZoomFactorX,
              const ObjectHandle_t& eID);
    ~CGUIChart() override;
    // The series, slots and requests belong to one chart.
    CGUIChart(const CGUIChart&) = delete;
    CGUIChart& operator=(const CGUIChart&) = delete;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    // Returns false in every state, because the value is fixed in the inline body.
    uB_Bool IsHighlightable() const override { return false; }
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;

    // Pointer interaction: a press inside the chart area starts a pan, a click selects a value.
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;

    // ---- appearance
    void SetDataRepresentation(const DataRepresentation_t& eRepresentation);
    DataRepresentation_t GetDataRepresentation() const { return m_eDataRepresentation; }
    void SetRepresentationXAxis(const AxisRepresentation_t& eRepresentation);
    AxisRepresentation_t GetRepresentationXAxis() const { return m_eXAxisRepresentation; }
    void SetRepresentationYAxis(const AxisRepresentation_t& eRepresentation);
    AxisRepresentation_t GetRepresentationYAxis() const { return m_eYAxisRepresentation; }
    void SetHelperLineRepresentation(const CGUICommonEnums::AxisAlignment_t& eRepresentation);
    CGUICommonEnums::AxisAlignment_t GetHelperLineRepresentation() const { return m_eHelperLinesRepresentation; }
    void SetShowBarData(const uB_Bool& bShow);
    // The bar-data setting is read back from m_bEnableSelection, so this getter reports that flag.
    uB_Bool GetShowBarData() const { return m_bEnableSelection; }
    void SetImages(const ImageResource_t& eImageBG);
    void SetStandardImages();
    ImageResource_t GetImageBackground() const { return m_eImageBackground; }
    void SetFont(const FontResource_t& eFontId);
    FontResource_t GetFont() const { return m_eFont; }

    // These inline setters only store the value; no chart area, offsets or focus area are
    // recomputed at this point.
    void SetZoomFactorX(const uB_Value& v) { m_vZoomFactorX = v; }
    uB_Value GetZoomFactorX() const { return m_vZoomFactorX; }
    void SetZoomFactorY(const uB_Value& v) { m_vZoomFactorY = v; }
    uB_Value GetZoomFactorY() const { return m_vZoomFactorY; }
    void SetAxisLineWidth(const uB_Value& v) { m_vAxisLineWidth = v; }
    uB_Value GetAxisLineWidth() const { return m_vAxisLineWidth; }
    void SetDrawLineWidth(const uB_Value& v) { m_vDrawLineWidth = v; }
    uB_Value GetDrawLineWidth() const { return m_vDrawLineWidth; }
    void SetScaleLength(const uB_Value& v) { m_vScaleLineLength = v; }
    uB_Value GetScaleLength() const { return m_vScaleLineLength; }
    // Label steps across the area; 0 (a divisor) is ignored with a log line.
    void SetScalingXAxis(const uB_UInt& ui);
    uB_UInt GetScalingXAxis() const { return m_uiScalingXAxis; }
    void SetScalingYAxis(const uB_UInt& ui);
    uB_UInt GetScalingYAxis() const { return m_uiScalingYAxis; }
    // Stored as given, negative values included, and returned unchanged by GetStartLabelValue.
    void SetStartLabelValue(const uB_Int& i) { m_iStartingNumber = i; }
    uB_Int GetStartLabelValue() const { return m_iStartingNumber; }
    // The field holds half of the given size, and GetPointSize doubles it back: a size of 8 is
    // stored as 4 and read back as 8.
    void SetPointSize(const uB_Value& vPointSize) { m_vPointSize = vPointSize * 0.5f; }
    uB_Value GetPointSize() const { return m_vPointSize * 2.0f; }
    void SetPointSelectionTolerance(const uB_Value& v) { m_vPointSelectionTolerance = v; }
    uB_Value GetPointSelectionTolerance() const { return m_vPointSelectionTolerance; }
    void SetRestrictNavigation(const uB_Bool& b) { m_bRestrictNavigation = b; }
    uB_Bool GetRestrictNavigation() const { return m_bRestrictNavigation; }

    // ---- colours
    void SetAxisColor(const uB_UInt& ui) { SetSlot(INDEX_AXISCOLOR, ui); }
    void SetAxisColor(const GlobalProperty_t& e) { SetSlot(INDEX_AXISCOLOR, e); }
    uB_UInt GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    void SetTextLabelColor(const uB_UInt& ui) { SetSlot(INDEX_TEXTCOLOR, ui); }
    void SetTextLabelColor(const GlobalProperty_t& e) { SetSlot(INDEX_TEXTCOLOR, e); }
    uB_UInt GetTextLabelColor() const { return GetColorValue(INDEX_TEXTCOLOR); }
    void SetSelectionColor(const uB_UInt& ui) { SetSlot(INDEX_SELECTIONCOLOR, ui); }
    void SetSelectionColor(const GlobalProperty_t& e) { SetSlot(INDEX_SELECTIONCOLOR, e); }
    uB_UInt GetSelectionColor() const { return GetColorValue(INDEX_SELECTIONCOLOR); }
    void SetHorizontalHelperLineColor(const uB_UInt& ui) { SetSlot(INDEX_HELPERHORCOLOR, ui); }
    void SetHorizontalHelperLineColor(const GlobalProperty_t& e) { SetSlot(INDEX_HELPERHORCOLOR, e); }
    uB_UInt GetHorizontalHelperLineColor() const { return GetColorValue(INDEX_HELPERHORCOLOR); }
    void SetVerticalHelperLineColor(const uB_UInt& ui) { SetSlot(INDEX_HELPERVERCOLOR, ui); }
    void SetVerticalHelperLineColor(const GlobalProperty_t& e) { SetSlot(INDEX_HELPERVERCOLOR, e); }
    uB_UInt GetVerticalHelperLineColor() const { return GetColorValue(INDEX_HELPERVERCOLOR); }

    // Series colours: an index of 10 or more is ignored with a log line; an index beyond the
    // count first fills the slots between with opaque black.
    void SetPointColor(const uB_UInt& uiIndex, const uB_UInt& uiColor);
    void SetPointColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty);
    // Reads slot INDEX_POINTCOLOR + uiIndex, so series 2 reads slot 12; the line and bar getters
    // below use their own bases in the same way.
    uB_UInt GetPointColor(const uB_UInt& uiIndex) const { return GetColorValue(INDEX_POINTCOLOR + uiIndex); }
    void SetLineColor(const uB_UInt& uiIndex, const uB_UInt& uiColor);
    void SetLineColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty);
    uB_UInt GetLineColor(const uB_UInt& uiIndex) const { return GetColorValue(INDEX_LINECOLOR + uiIndex); }
    void SetBarColor(const uB_UInt& uiIndex, const uB_UInt& uiColor);
    void SetBarColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty);
    uB_UInt GetBarColor(const uB_UInt& uiIndex) const { return GetColorValue(INDEX_BARCOLOR + uiIndex); }
    void AddDrawLineColor(const uB_UInt& uiColor);
    void AddDrawPointColor(const uB_UInt& uiColor);
    void AddBarColor(const uB_UInt& uiColor);
    uB_UInt GetNumberLineColors() const { return m_uiNumberLineColors; }
    uB_UInt GetNumberPointColors() const { return m_uiNumberPointColors; }
    uB_UInt GetNumberBarColors() const { return m_uiNumberBarColors; }
    // Static, so the result depends only on the index and the colour array passed in, not on the
    // state of any chart.
    static uB_UInt GetChartColor(const uB_UInt& uiChartIndex, const uB_TArray<uB_UInt>& kColors);

    // ---- values
    // Appends to series uiDimension when bound to the data pool, else to series 0; a series that
    // does not exist is ignored with a log line.
    void AddData(uB_Value vDataValue, uB_UInt uiDimension);
    // Row r of the entry is series r, column c value c. False for an entry without columns.
    uB_Bool SetValue(CDataPoolEntry& rkValue) override;
    void WipeAllData();
    void KeepLastXElemenets(const uB_UInt& uiDataAmountToKepp);
    // The outer vector of m_kAllData has one entry per series, so its size is the series count,
    // narrowed to uB_UInt.
    uB_UInt GetNumberOfSeries() const { return static_cast<uB_UInt>(m_kAllData.size()); }
    uB_UInt GetSeriesLength(uB_UInt uiSeries) const;
    // The value; a position outside the series gives a value of 0.
    Data_t GetData(uB_UInt uiSeries, uB_UInt uiIndex) const;

    // ---- range and visible window
    void SetRangeX(const uB_Int& iMinNumber, const uB_Int& iMaxNumber);
    void GetRangeX(uB_Int& iMin, uB_Int& iMax) const;
    void SetRangeY(const uB_Value& vMinValue, const uB_Value& vMaxValue);
    void GetRangeY(uB_Value& vMin, uB_Value& vMax) const;
    void UpdateFocussedData();
    void SetMinValueY(const uB_Value& vMinNumber);
    void SetMaxValueY(const uB_Value& vMaxNumber);
    // Returns a copy, so later pans or zooms do not change a rectangle the caller already holds;
    // the two getters below return references that follow the chart's later changes.
    CGUIRect GetFocusArea() const { return m_kFocusDataArea; }
    // Moves the focus area; for the application and tests that set up a view.
    void SetFocusArea(const CGUIRect& kArea);
    const CGUIRect& GetDataBoundingBox() const { return m_kDataBoundingBox; }
    const CGUIRect& GetChartArea() const { return m_kChartArea; }
    // Recomputes the bounding box of the data when values or the representation changed.
    void UpdateDataArea();

    // ---- zoom and navigation
    void Zoom(const uB_Value& vZoomFactorX, const uB_Value& vZoomFactorY);
    void ZoomInX();
    void ZoomOutX();
    void ZoomInY();
    void ZoomOutY();
    void JumpToDataPoint(const uB_Int& iMinShownData);
    void JumpToTheEnd();
    // Takes absolute screen positions and reports a series index and a value index through the two
    // references.
    uB_Bool DetectDataEntry(const uB_Value& vXAbsPos, const uB_Value& vYAbsPos, uB_UInt& uiChartIndex,
                            uB_UInt& uiValueIndex);
    uB_Bool IsSelectionShown() const { return m_bShowSelection; }
    // Reads both stored indices whatever the state; IsSelectionShown tells whether they currently
    // describe a shown selection.
    void GetSelection(uB_UInt& uiChart, uB_UInt& uiValue) const
    {
        uiChart = m_uiSelectedChartIndex;
        uiValue = m_uiSelectedDataIndex;
    }
    // Reports m_bDraggingMode, the pan flag the pointer handlers share.
    uB_Bool IsDragging() const { return m_bDraggingMode; }

    // ---- layout and drawing
    void RecalculateChartArea();
    void RecalculateChartOffsets();
    uB_Value TranslateRelXPosToDataPos(uB_Value vPos) const;
    uB_Value TranslateRelYPosToDataPos(uB_Value vPos) const;
    uB_Value TranslateDataPosToAbsXPos(uB_Value vPos) const;
    uB_Value TranslateDataPosToAbsYPos(uB_Value vPos) const;
    uB_Value CalculateYLabelStepSizeInData() const;
    uB_Value CalculateYLabelStepSizeInPixel() const;
    // Shortens a number text: "5.000000" to "5", "12.500000" to "12.5", "2.125000" to "2.125".
    static void FormatString(uB_String& vStringToFormat);
    uB_UInt GetStartValue() const;
    uB_UInt GetEndValue(const uB_UInt& uiMaxValue) const;
    uB_Value GetBarWidth() const { return m_vBarWidth; }

protected:
    // Takes the long constructor's settings in the same order, without parent, position, size and
    // ID.
    void Init(uB_UInt uiAxisColor, uB_UInt uiTextLabelColor, uB_UInt uiDrawLineColor, uB_UInt uiDrawPointColor,
              uB_UInt uiBarColor, uB_Value vAxisLineWidth, uB_Value vDrawLineWidth, uB_Value vScaleLenght,
              uB_Value vPointSize, uB_UInt uiScalingXAxis, uB_UInt uiScalingYAxis, uB_Value vMaxShownNumberY,
              uB_Value vMinShownNumberY, uB_Value vZoomFactorY, uB_UInt uiZoomFactorX);
    void DeInit();
    void CalculateOffsets();

    void DrawXAxis();
    void DrawYAxis();
    void DrawXLabel(const uB_Value& vXPos, const uB_Value& vYPos, const uB_String& kLabel,
                    const uB_UInt& uiPreviousColor);
    void DrawYLabel(const uB_Value& vXPos, const uB_Value& vYPos, const uB_String& kLabel,
                    const uB_UInt& uiPreviousColor);
    // The draw and rectangle members come in plain and stacked pairs, one pair per kind; each
    // takes the series index uiChart, and the rectangle members write into kRect instead of
    // returning a value.
    void DrawAllCharts();
    void DrawPointChart(const uB_UInt& uiChart);
    void DrawStackedPointChart(const uB_UInt& uiChart);
    void DrawLineChart(const uB_UInt& uiChart);
    void DrawStackedLineChart(const uB_UInt& uiChart);
    void DrawBarChart(const uB_UInt& uiChart);
    void DrawStackedBarChart(const uB_UInt& uiChart);
    void DrawSelectionLabel();
    // Because vHalf is a parameter, a caller can get a point's rectangle for any half-extent, not
    // only the stored m_vPointSize.
    void GetPointRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, const uB_Value& vHalf, CGUIRect& kRect) const;
    void GetStackedPointRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, const uB_Value& vHalf,
                             CGUIRect& kRect) const;
    void GetLineRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, CGUIRect& kRect) const;
    void GetStackedLineRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, CGUIRect& kRect) const;
    void GetBarRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, CGUIRect& kRect) const;
    void GetStackedBarRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, CGUIRect& kRect) const;

    // Counts of series colours set for each kind; they are kept apart from the slot bases
    // INDEX_POINTCOLOR, INDEX_LINECOLOR and INDEX_BARCOLOR.
    uB_UInt m_uiNumberPointColors;
    uB_UInt m_uiNumberLineColors;
    uB_UInt m_uiNumberBarColors;
    ImageResource_t m_eImageBackground;
    // The chart area is in screen pixels, while the focus area and the bounding box below are in
    // data coordinates.
    CGUIRect m_kChartArea;
    uB_Bool m_bRestrictNavigation;
    CGUIRect m_kFocusDataArea;
    CGUIRect m_kDataBoundingBox;
    uB_Bool m_bIsDataAreaDirty;
    FontResource_t m_eFont;
    std::vector<std::vector<Data_t> > m_kAllData;  // one vector per series
    DataRepresentation_t m_eDataRepresentation;
    AxisRepresentation_t m_eXAxisRepresentation;
    AxisRepresentation_t m_eYAxisRepresentation;
    uB_Bool m_bDraggingMode;
    CGUICommonEnums::AxisAlignment_t m_eHelperLinesRepresentation;
    uB_Bool m_bEnableSelection;
    uB_UInt m_uiScalingXAxis;
    uB_UInt m_uiScalingYAxis;
    uB_Int m_iPointsOfData;
    uB_Int m_iPointsAvailible;
    // The x zoom factor is held as a uB_Value, although the long constructor and Init take it as
    // uB_UInt.
    uB_Value m_vZoomFactorX;
    uB_Value m_vZoomFactorY;
    uB_Int m_iStartingNumber;
    uB_Value m_vAxisLineWidth;
    uB_Value m_vDrawLineWidth;
    uB_Value m_vScaleLineLength;
    uB_Value m_vBorderSize;
    uB_Value m_vChartOffsetX;
    uB_Value m_vChartOffsetY;
    // Half of the size given to SetPointSize; GetPointSize returns twice this value.
    uB_Value m_vPointSize;
    uB_Value m_vPointSelectionTolerance;
    uB_Value m_vBarWidth;
    uB_Value m_vXUnitWidthInPx;
    // The selected series and value index, returned by GetSelection; m_bShowSelection tells
    // whether they are shown.
    uB_UInt m_uiSelectedChartIndex;
    uB_UInt m_uiSelectedDataIndex;
    uB_Bool m_bShowSelection;
    uB_Value m_vMinYStepSize;
    uB_Value m_vMinX;
    uB_Value m_vMaxX;
    uB_Value m_vMinY;
    uB_Value m_vMaxY;

private:
    // Every colour setter of the chart goes through one of these two overloads, the single colours
    // with their fixed slot and the series colours with base plus index.
    void SetSlot(uB_UInt uiSlot, const uB_UInt& uiColor);
    void SetSlot(uB_UInt uiSlot, const GlobalProperty_t& eProperty);
    // Takes a series and a value index, the same pair that m_uiSelectedChartIndex and
    // m_uiSelectedDataIndex hold.
    uB_Bool IsSelected(uB_UInt uiChart, uB_UInt uiIndex) const;
    // Whether half a pixel still changes the focus area's y edges in float precision.
    uB_Bool FocusHasPrecision() const;
};

#endif
