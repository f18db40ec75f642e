// CGUIChart: data model, stream format, layout, drawing, pointer interaction, zoom and navigation of the chart.
#include "Control/GUIChart.h"

#include "GUIChartHelpers_p.h"
#include "GUIControlHelpers_p.h"

#include "DataPoolEntry.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIProperties.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "Utils/GUITrace.h"

#include <cmath>

namespace
{
// Version 2 records carry the X range; version 1 records carry only the Y range, under other
// names.
const uB_UInt cuiStreamVersion = 2;
const uB_UInt cuiMinStreamVersion = 1;
// The largest finite float. FocusHasPrecision refuses focus edges beyond it.
const uB_Value cvFloatMax = 3.4028235e38f;

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }

// The nearest whole number, halves rounded up.
double RoundHalfUp(double d) { return std::floor(d + 0.5); }

// The negated comparisons make zero-size, inverted and NaN rectangles count as empty.
uB_Bool IsEmpty(const CGUIRect& k) { return !(k.GetX1() < k.GetX2()) || !(k.GetY1() < k.GetY2()); }

// Half-open: the right and bottom edges lie outside.
uB_Bool Contains(const CGUIRect& k, uB_Value x, uB_Value y)
{
    return x >= k.GetX1() && x < k.GetX2() && y >= k.GetY1() && y < k.GetY2();
}

// Rectangles mapped from a zero-width focus area or huge values can hold infinities or NaN;
// drawing skips them.
uB_Bool IsFiniteRect(const CGUIRect& k)
{
    return std::isfinite(k.GetX1()) && std::isfinite(k.GetY1()) && std::isfinite(k.GetX2()) &&
           std::isfinite(k.GetY2());
}

void MeasureText(const uB_String& kText, uB_Value& vWidth, uB_Value& vHeight)
{
    vWidth = 0;
    vHeight = 0;
    // A chart made or read without a screen measures nothing.
    if (Manager().HasGfxWrap() && Manager().HasFntWrap())
        Manager().GetGfxWrap().RequiredSpace(&kText, vWidth, vHeight);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CGUIChart::CGUIChart() : CGUIObject()
{
    // The default build shows Y from -50 to 150. The last two arguments are unnamed in Init and
    // have no effect; Init sets both zoom factors to 1.2.
    Init(0xFF000000u, 0xFF9A3001u, 0xFF4B6113u, 0xFF5D06E9u, 0xFF4B6113u, 1, 2, 10, 6, 10, 10, 150, -50, 2.0f, 2);
}

CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // Same colours and widths as the default, but Y from 0 to 100.
    Init(0xFF000000u, 0xFF9A3001u, 0xFF4B6113u, 0xFF5D06E9u, 0xFF4B6113u, 1, 2, 10, 6, 10, 10, 100, 0, 2.0f, 2);
}

CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, uB_Int iScalingXAxis, uB_Int iScalingYAxis, uB_Value vMaxShownNumberY,
                     uB_Value vMinShownNumberY, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // A scaling of 0 becomes 10 in Init.
    Init(0xFF000000u, 0xFF9A3001u, 0xFF4B6113u, 0xFF5D06E9u, 0xFF4B6113u, 1, 2, 10, 6,
         static_cast<uB_UInt>(iScalingXAxis), static_cast<uB_UInt>(iScalingYAxis), vMaxShownNumberY,
         vMinShownNumberY, 2.0f, 2);
}

CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, uB_UInt iAxisColor, uB_UInt TextLabelColor, uB_UInt DrawLineColor,
                     uB_UInt DrawPointColor, uB_UInt BarColor, uB_Value AxisLineWidth, uB_Value DrawLineWidth,
                     uB_Value vScaleLenght, uB_Value vPointSize, uB_UInt uiScalingXAxis, uB_UInt uiScalingYAxis,
                     uB_Value vMaxShownNumberY, uB_Value vMinShownNumberY, uB_Value vZoomFactorY,
                     uB_UInt uiZoomFactorX, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // Every appearance value is passed on; the zoom factors are ignored here as well.
    Init(iAxisColor, TextLabelColor, DrawLineColor, DrawPointColor, BarColor, AxisLineWidth, DrawLineWidth,
         vScaleLenght, vPointSize, uiScalingXAxis, uiScalingYAxis, vMaxShownNumberY, vMinShownNumberY, vZoomFactorY,
         uiZoomFactorX);
}

CGUIChart::~CGUIChart() { DeInit(); }

void CGUIChart::Init(uB_UInt uiAxisColor, uB_UInt uiTextLabelColor, uB_UInt uiDrawLineColor,
                     uB_UInt uiDrawPointColor, uB_UInt uiBarColor, uB_Value vAxisLineWidth, uB_Value vDrawLineWidth,
                     uB_Value vScaleLenght, uB_Value vPointSize, uB_UInt uiScalingXAxis, uB_UInt uiScalingYAxis,
                     uB_Value vMaxShownNumberY, uB_Value vMinShownNumberY, uB_Value, uB_UInt)
{
    SetXMLTag("GUIChart");
    m_eImageBackground = DUMMY_IMAGE;
    if (Manager().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
        SetStandardImages();
    // Zeroed before SetRangeY, since SetMinValueY and SetMaxValueY compare against the current Y
    // edges.
    m_kFocusDataArea = CGUIRect(0, 0, 0, 0);
    m_kDataBoundingBox = CGUIRect(0, 0, 0, 0);
    m_vMinX = m_vMaxX = m_vMinY = m_vMaxY = 0;
    SetRangeX(0, 100);
    SetRangeY(vMinShownNumberY, vMaxShownNumberY);
    m_eFont = DUMMY_FONT;
    // One empty series, so series 0 exists for AddData, WipeAllData and KeepLastXElemenets.
    m_kAllData.assign(1, std::vector<Data_t>());
    AddColorProperty(INDEX_AXISCOLOR, false, uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_TEXTCOLOR, false, uiTextLabelColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_POINTCOLOR, false, uiDrawPointColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, uiDrawLineColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BARCOLOR, false, uiBarColor, DUMMY_PROPERTY);
    // Each series colour family starts with one colour.
    m_uiNumberPointColors = m_uiNumberLineColors = m_uiNumberBarColors = 1;
    m_vAxisLineWidth = vAxisLineWidth;
    m_vDrawLineWidth = vDrawLineWidth;
    m_vScaleLineLength = vScaleLenght;
    // The divisors of the label steps are never 0.
    m_uiScalingXAxis = uiScalingXAxis != 0 ? uiScalingXAxis : 10;
    m_uiScalingYAxis = uiScalingYAxis != 0 ? uiScalingYAxis : 10;
    // Stored as a radius; the given size is a diameter.
    m_vPointSize = vPointSize * 0.5f;
    m_vBorderSize = 10;
    m_vChartOffsetX = m_vChartOffsetY = 0;
    m_vPointSelectionTolerance = 0;
    m_eHelperLinesRepresentation = CGUICommonEnums::AA_BOTH;
    AddColorProperty(INDEX_HELPERHORCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_HELPERVERCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_SELECTIONCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    m_bEnableSelection = false;
    m_eDataRepresentation = POINTS_AND_LINES;
    m_eXAxisRepresentation = LINE_SCALING_AND_TEXT;
    m_eYAxisRepresentation = LINE_SCALING_AND_TEXT;
    m_bRestrictNavigation = true;
    // Each zoom step scales the focus area by 1.2 or its inverse.
    m_vZoomFactorX = m_vZoomFactorY = 1.2f;
    m_iStartingNumber = 0;
    m_vBarWidth = 0;
    m_vXUnitWidthInPx = 0;
    m_bIsDataAreaDirty = false;
    m_uiSelectedChartIndex = m_uiSelectedDataIndex = 0;
    m_bShowSelection = false;
    m_bDraggingMode = false;
    m_iPointsOfData = m_iPointsAvailible = 0;
    m_vMinYStepSize = 0.01f;
    // Offsets come first because the chart area is built from them.
    RecalculateChartOffsets();
    RecalculateChartArea();
}

void CGUIChart::DeInit()
{
    // Image and font are handed back by replacing them with the dummy values through the shared
    // helpers.
    GUIControlHelpers::ReplaceImage(m_eImageBackground, DUMMY_IMAGE);
    GUIControlHelpers::ReplaceFont(m_eFont, DUMMY_FONT);
    // Removes, for each of the three series families, the colour slots that exist, up to
    // MAX_SERIES_COLORS each.
    for (uB_UInt uiBase : {INDEX_POINTCOLOR, INDEX_LINECOLOR, INDEX_BARCOLOR})
        for (uB_UInt i = 0; i < MAX_SERIES_COLORS; ++i)
            if (uiBase + i < GetNOFColorProperties())
                RemoveColorProperty(uiBase + i);
}

// ---------------------------------------------------------------------------------------------
// Appearance and colours

void CGUIChart::SetDataRepresentation(const DataRepresentation_t& eRepresentation)
{
    if (eRepresentation == m_eDataRepresentation)
        return;
    m_eDataRepresentation = eRepresentation;
    // The data box depends on the representation: stacked modes sum the series and bars widen the
    // X range. It is therefore rebuilt on the next draw.
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

void CGUIChart::SetRepresentationXAxis(const AxisRepresentation_t& eRepresentation)
{
    if (eRepresentation == m_eXAxisRepresentation)
        return;
    // Only the drawing follows at once. The margins change when RecalculateChartOffsets next runs,
    // for example after a data change, a zoom or a read.
    m_eXAxisRepresentation = eRepresentation;
    InvalidateArea();
}

void CGUIChart::SetRepresentationYAxis(const AxisRepresentation_t& eRepresentation)
{
    if (eRepresentation == m_eYAxisRepresentation)
        return;
    m_eYAxisRepresentation = eRepresentation;
    InvalidateArea();
}

void CGUIChart::SetHelperLineRepresentation(const CGUICommonEnums::AxisAlignment_t& eRepresentation)
{
    if (eRepresentation == m_eHelperLinesRepresentation)
        return;
    m_eHelperLinesRepresentation = eRepresentation;
    InvalidateArea();
}

void CGUIChart::SetShowBarData(const uB_Bool& bShow)
{
    // The flag is m_bEnableSelection; with it off, no entry is highlighted or labelled.
    if (bShow == m_bEnableSelection)
        return;
    m_bEnableSelection = bShow;
    InvalidateArea();
}

void CGUIChart::SetImages(const ImageResource_t& eImageBG)
{
    GUIControlHelpers::ReplaceImage(m_eImageBackground, eImageBG);
}

void CGUIChart::SetStandardImages() { SetImages(DUMMY_IMAGE); }

void CGUIChart::SetFont(const FontResource_t& eFontId) { GUIControlHelpers::ReplaceFont(m_eFont, eFontId); }

void CGUIChart::SetScalingXAxis(const uB_UInt& ui)
{
    // A scaling of 0 would divide the label spacing by zero, so it is refused with a warning and
    // the old value stays.
    if (ui == 0)
    {
        GUI_LOG_WARNING("CGUIChart::SetScalingXAxis: a scaling of 0 is ignored.\n");
        return;
    }
    m_uiScalingXAxis = ui;
}

void CGUIChart::SetScalingYAxis(const uB_UInt& ui)
{
    if (ui == 0)
    {
        GUI_LOG_WARNING("CGUIChart::SetScalingYAxis: a scaling of 0 is ignored.\n");
        return;
    }
    m_uiScalingYAxis = ui;
}

void CGUIChart::SetSlot(uB_UInt uiSlot, const uB_UInt& uiColor)
{
    // Slot indices are not checked here.
    SetColorProperty(uiSlot, uiColor);
    InvalidateArea();
}

void CGUIChart::SetSlot(uB_UInt uiSlot, const GlobalProperty_t& eProperty)
{
    SetColorProperty(uiSlot, eProperty);
    InvalidateArea();
}

// Each series colour setter: the family's slot, then a redraw.
void CGUIChart::SetPointColor(const uB_UInt& uiIndex, const uB_UInt& uiColor)
{
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_POINTCOLOR, m_uiNumberPointColors, uiIndex, uiColor,
                                     "CGUIChart::SetPointColor"))
        InvalidateArea();
}

void CGUIChart::SetPointColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_POINTCOLOR, m_uiNumberPointColors, uiIndex, eProperty,
                                     "CGUIChart::SetPointColor"))
        InvalidateArea();
}

void CGUIChart::SetLineColor(const uB_UInt& uiIndex, const uB_UInt& uiColor)
{
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, uiColor,
                                     "CGUIChart::SetLineColor"))
        InvalidateArea();
}

void CGUIChart::SetLineColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, eProperty,
                                     "CGUIChart::SetLineColor"))
        InvalidateArea();
}

void CGUIChart::SetBarColor(const uB_UInt& uiIndex, const uB_UInt& uiColor)
{
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_BARCOLOR, m_uiNumberBarColors, uiIndex, uiColor,
                                     "CGUIChart::SetBarColor"))
        InvalidateArea();
}

void CGUIChart::SetBarColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_BARCOLOR, m_uiNumberBarColors, uiIndex, eProperty,
                                     "CGUIChart::SetBarColor"))
        InvalidateArea();
}

// Appending is setting the colour one past the count, without a redraw.
void CGUIChart::AddDrawLineColor(const uB_UInt& uiColor)
{
    GUIChartHelpers::SetSeriesColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, m_uiNumberLineColors, uiColor,
                                 "CGUIChart::AddDrawLineColor");
}

void CGUIChart::AddDrawPointColor(const uB_UInt& uiColor)
{
    GUIChartHelpers::SetSeriesColor(*this, INDEX_POINTCOLOR, m_uiNumberPointColors, m_uiNumberPointColors, uiColor,
                                 "CGUIChart::AddDrawPointColor");
}

void CGUIChart::AddBarColor(const uB_UInt& uiColor)
{
    GUIChartHelpers::SetSeriesColor(*this, INDEX_BARCOLOR, m_uiNumberBarColors, m_uiNumberBarColors, uiColor,
                                 "CGUIChart::AddBarColor");
}

uB_UInt CGUIChart::GetChartColor(const uB_UInt& uiChartIndex, const uB_TArray<uB_UInt>& kColors)
{
    // A series without its own colour takes the first one, and an empty list gives a fixed
    // default.
    if (uiChartIndex < kColors.GetQuantity())
        return kColors[uiChartIndex];
    if (kColors.GetQuantity() > 0)
        return kColors[0];
    return 0xFF000000u;
}

// ---------------------------------------------------------------------------------------------
// Values

void CGUIChart::AddData(uB_Value vDataValue, uB_UInt uiDimension)
{
    // Without a data pool connector every value goes to series 0.
    const uB_UInt uiSeries = m_pkDataPoolConnector != nullptr ? uiDimension : 0;
    if (uiSeries >= static_cast<uB_UInt>(m_kAllData.size()))
    {
        GUI_LOG_WARNING(uB_String("CGUIChart::AddData: series ") + uB_String(uiSeries) +
                        uB_String(" does not exist; value ignored.\n"));
        return;
    }
    std::vector<Data_t>& rkSeries = m_kAllData[uiSeries];
    Data_t kData;
    kData.vData = vDataValue;
    kData.vOffset = 0;
    // Label numbers count from 1, so the third value of a series gets 3.
    kData.iNumberForLabel = static_cast<uB_Int>(static_cast<uB_UInt>(rkSeries.size()) + 1);
    rkSeries.push_back(kData);
    // The new value's stacking offset stays 0 until CalculateOffsets runs; the data box is rebuilt
    // on the next draw.
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

uB_Bool CGUIChart::SetValue(CDataPoolEntry& rkValue)
{
    uB_UInt uiColumns = 0;
    uB_UInt uiRows = 0;
    // Columns are positions within a series, and rows are series.
    rkValue.GetQuantity(uiColumns, uiRows);
    if (uiRows > static_cast<uB_UInt>(m_kAllData.size()))
    {
        // Growing replaces every series with an empty one, so earlier values are dropped and the
        // entry's values fill the series.
        m_kAllData.assign(uiRows, std::vector<Data_t>());
    }
    // Zero columns return false, after any growing above.
    if (uiColumns == 0)
        return false;
    // Series beyond the entry's rows, and values beyond its columns, keep what they had.
    for (uB_UInt r = 0; r < uiRows; ++r)
    {
        for (uB_UInt c = 0; c < uiColumns; ++c)
        {
            const uB_Value v = rkValue.Get(c, r).ToValue();
            if (c < static_cast<uB_UInt>(m_kAllData[r].size()))
            {
                if (m_kAllData[r][c].vData != v)
                    m_kAllData[r][c].vData = v;
            }
            else
            {
                // Appended directly: the entry names the series, bound or not.
                Data_t kData;
                kData.vData = v;
                kData.vOffset = 0;
                kData.iNumberForLabel = static_cast<uB_Int>(static_cast<uB_UInt>(m_kAllData[r].size()) + 1);
                m_kAllData[r].push_back(kData);
            }
        }
    }
    // Offsets are redone for all series, since any value may have changed.
    CalculateOffsets();
    m_bIsDataAreaDirty = true;
    InvalidateArea();
    return true;
}

// A value sits on top of the value at the same position in the previous series: series 0, 1 and 2
// holding 2, 3 and 1 get offsets 0, 2 and 5. A position the previous series lacks gets 0.
void CGUIChart::CalculateOffsets()
{
    for (uB_UInt i = 0; i < static_cast<uB_UInt>(m_kAllData.size()); ++i)
        for (uB_UInt j = 0; j < static_cast<uB_UInt>(m_kAllData[i].size()); ++j)
        {
            uB_Value vOffset = 0;
            if (i > 0 && j < static_cast<uB_UInt>(m_kAllData[i - 1].size()))
                vOffset = m_kAllData[i - 1][j].vData + m_kAllData[i - 1][j].vOffset;
            m_kAllData[i][j].vOffset = vOffset;
        }
}

void CGUIChart::WipeAllData()
{
    // Only series 0 is cleared; other series keep their values.
    m_kAllData[0].clear();
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

void CGUIChart::KeepLastXElemenets(const uB_UInt& uiDataAmountToKepp)
{
    std::vector<Data_t>& rkSeries = m_kAllData[0];
    const uB_UInt uiCount = static_cast<uB_UInt>(rkSeries.size());
    // Only series 0 is trimmed. The last values move to the front and are renumbered from 1, so
    // keeping 2 of 5 moves the 4th and 5th to positions 1 and 2.
    if (uiCount > uiDataAmountToKepp)
    {
        const uB_UInt uiDrop = uiCount - uiDataAmountToKepp;
        for (uB_UInt i = 0; i < uiDataAmountToKepp; ++i)
        {
            rkSeries[i] = rkSeries[i + uiDrop];
            rkSeries[i].iNumberForLabel = static_cast<uB_Int>(i + 1);
        }
        rkSeries.resize(uiDataAmountToKepp);
    }
    InvalidateArea();
}

uB_UInt CGUIChart::GetSeriesLength(uB_UInt uiSeries) const
{
    // A missing series has length 0.
    return uiSeries < static_cast<uB_UInt>(m_kAllData.size()) ? static_cast<uB_UInt>(m_kAllData[uiSeries].size()) : 0;
}

CGUIChart::Data_t CGUIChart::GetData(uB_UInt uiSeries, uB_UInt uiIndex) const
{
    if (uiIndex < GetSeriesLength(uiSeries))
        return m_kAllData[uiSeries][uiIndex];
    // Out-of-range positions give an all-zero value.
    return Data_t{0, 0, 0};
}

// ---------------------------------------------------------------------------------------------
// Range and visible window

void CGUIChart::SetRangeX(const uB_Int& iMinNumber, const uB_Int& iMaxNumber)
{
    // The ends are sorted, so reversed arguments give the same range.
    m_vMinX = static_cast<uB_Value>(iMinNumber < iMaxNumber ? iMinNumber : iMaxNumber);
    m_vMaxX = static_cast<uB_Value>(iMinNumber < iMaxNumber ? iMaxNumber : iMinNumber);
    // Resets the focus area to the ranges, dropping any zoom or drag.
    UpdateFocussedData();
}

void CGUIChart::GetRangeX(uB_Int& iMin, uB_Int& iMax) const
{
    // Truncated towards zero.
    iMin = GUITruncToInt(m_vMinX);
    iMax = GUITruncToInt(m_vMaxX);
}

void CGUIChart::SetRangeY(const uB_Value& vMinValue, const uB_Value& vMaxValue)
{
    m_vMinY = vMinValue < vMaxValue ? vMinValue : vMaxValue;
    m_vMaxY = vMinValue < vMaxValue ? vMaxValue : vMinValue;
    UpdateFocussedData();
}

void CGUIChart::GetRangeY(uB_Value& vMin, uB_Value& vMax) const
{
    vMin = m_vMinY;
    vMax = m_vMaxY;
}

void CGUIChart::UpdateFocussedData()
{
    // The X edges of the focus area come straight from the range, in order.
    m_kFocusDataArea.SetX1(m_vMinX < m_vMaxX ? m_vMinX : m_vMaxX);
    m_kFocusDataArea.SetX2(m_vMinX < m_vMaxX ? m_vMaxX : m_vMinX);
    SetMinValueY(m_vMinY);
    SetMaxValueY(m_vMaxY);
    InvalidateArea();
}

void CGUIChart::SetMinValueY(const uB_Value& vMinNumber)
{
    // Keeps Y1 at most Y2. A minimum above the current top becomes the top and the old top the
    // bottom, so focus 0..10 with a minimum of 20 becomes 10..20.
    if (vMinNumber > m_kFocusDataArea.GetY2())
    {
        m_kFocusDataArea.SetY1(m_kFocusDataArea.GetY2());
        m_kFocusDataArea.SetY2(vMinNumber);
    }
    else
        m_kFocusDataArea.SetY1(vMinNumber);
    InvalidateArea();
}

void CGUIChart::SetMaxValueY(const uB_Value& vMaxNumber)
{
    // The mirror case: focus 5..10 with a maximum of 2 becomes 2..5.
    if (m_kFocusDataArea.GetY1() > vMaxNumber)
    {
        m_kFocusDataArea.SetY2(m_kFocusDataArea.GetY1());
        m_kFocusDataArea.SetY1(vMaxNumber);
    }
    else
        m_kFocusDataArea.SetY2(vMaxNumber);
    InvalidateArea();
}

void CGUIChart::SetFocusArea(const CGUIRect& kArea)
{
    // Taken as given, with no ordering and no restriction.
    m_kFocusDataArea = kArea;
    InvalidateArea();
}

void CGUIChart::UpdateDataArea()
{
    // Rebuilt only after data or representation changed.
    if (!m_bIsDataAreaDirty)
        return;
    // The Y extremes start at 0, so the data box always contains 0.
    uB_Value vX2 = 0;
    uB_Value vY1 = 0;
    uB_Value vY2 = 0;
    const uB_UInt uiSeries = static_cast<uB_UInt>(m_kAllData.size());
    // X reaches the length of the longest series.
    for (uB_UInt i = 0; i < uiSeries; ++i)
        if (static_cast<uB_Value>(static_cast<uB_UInt>(m_kAllData[i].size())) > vX2)
            vX2 = static_cast<uB_Value>(static_cast<uB_UInt>(m_kAllData[i].size()));
    if (m_eDataRepresentation == STACKED_LINES || m_eDataRepresentation == STACKED_BARS)
    {
        // x2 follows the longest series only while series 0 has values.
        if (uiSeries == 0 || static_cast<uB_UInt>(m_kAllData[0].size()) == 0)
            vX2 = 0;
        // Stacked Y extremes come from the sum at each position over all series, for the positions
        // of series 0 only.
        for (uB_UInt j = 0; uiSeries > 0 && j < static_cast<uB_UInt>(m_kAllData[0].size()); ++j)
        {
            uB_Value vSum = 0;
            for (uB_UInt i = 0; i < uiSeries; ++i)
                if (j < static_cast<uB_UInt>(m_kAllData[i].size()))
                    vSum += m_kAllData[i][j].vData;
            vY1 = vSum < vY1 ? vSum : vY1;
            vY2 = vSum > vY2 ? vSum : vY2;
        }
    }
    else
    {
        for (uB_UInt i = 0; i < uiSeries; ++i)
            for (uB_UInt j = 0; j < static_cast<uB_UInt>(m_kAllData[i].size()); ++j)
            {
                const uB_Value v = m_kAllData[i][j].vData;
                vY1 = v < vY1 ? v : vY1;
                vY2 = v > vY2 ? v : vY2;
            }
    }
    // Adds 10 percent headroom at the top and stretches the whole height by 1.1 below it. Values
    // 0..10 give 11 down to -1.1; values -10..0 give 0 down to -11.
    vY2 = 1.1f * vY2;
    vY1 = vY2 - 1.1f * (vY2 - vY1);
    uB_Value vX1 = 0;
    // Bars reach half a unit left of position 0, and at least half a unit to the right.
    if (m_eDataRepresentation == BARS)
    {
        vX1 = -0.5f;
        vX2 = vX2 < 0.5f ? 0.5f : vX2;
    }
    m_kDataBoundingBox = CGUIRect(vX1, vY1, vX2, vY2);
    // Label widths depend on the data box, so the margins are measured again.
    RecalculateChartOffsets();
    m_bIsDataAreaDirty = false;
}

// ---------------------------------------------------------------------------------------------
// Layout and coordinates

void CGUIChart::SetWidth(const uB_Value& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    RecalculateChartArea();
}

void CGUIChart::SetHeight(const uB_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    RecalculateChartArea();
}

void CGUIChart::RecalculateChartArea()
{
    const uB_Value x = GetAbsXPos();
    const uB_Value y = GetAbsYPos();
    // In absolute pixels, with the Y labels in the left margin and the X labels in the bottom one.
    // An object at 0,0 of 200 by 100, with border 10 and offsets 40 and 25, gives 40,10 to 190,75.
    m_kChartArea = CGUIRect(x + m_vChartOffsetX, y + m_vBorderSize, x + GetWidth() - m_vBorderSize,
                            y + GetHeight() - m_vChartOffsetY);
}

void CGUIChart::RecalculateChartOffsets()
{
    // Measures label text for the extremes of the data box and the focus area, each rounded and
    // moved by one step, to find how wide and high a label can get.
    const uB_Value s = CalculateYLabelStepSizeInData();
    const uB_Value avSamples[] = {m_kDataBoundingBox.GetY1(), m_kDataBoundingBox.GetY2(), m_kFocusDataArea.GetY1(),
                                  m_kFocusDataArea.GetY2()};
    uB_Value vWidest = 0;
    uB_Value vHeight = 0;
    // The chart font is selected so the measurement matches the drawn labels.
    if (Manager().HasGfxWrap() && Manager().HasFntWrap())
        Manager().GetGfxWrap().SetFont(m_eFont);
    for (uB_Value v : avSamples)
    {
        uB_String kText(static_cast<uB_Value>(std::trunc(0.5 + v) + s), static_cast<uB_UByte>(6));
        FormatString(kText);
        uB_Value w = 0;
        uB_Value h = 0;
        MeasureText(kText, w, h);
        vWidest = w > vWidest ? w : vWidest;
        // Only the height of the last sample is kept.
        vHeight = h;
    }
    // Text adds the label size plus the tick length, scaling adds only the tick length, and other
    // representations keep just the border. The X representation sets the bottom margin and the Y
    // representation the left one.
    m_vChartOffsetX = m_vChartOffsetY = m_vBorderSize;
    if (m_eXAxisRepresentation == LINE_SCALING_AND_TEXT)
        m_vChartOffsetY = m_vBorderSize + vHeight + m_vScaleLineLength;
    else if (m_eXAxisRepresentation == LINE_AND_SCALING)
        m_vChartOffsetY = m_vBorderSize + m_vScaleLineLength;
    if (m_eYAxisRepresentation == LINE_SCALING_AND_TEXT)
        m_vChartOffsetX = m_vBorderSize + vWidest + m_vScaleLineLength;
    else if (m_eYAxisRepresentation == LINE_AND_SCALING)
        m_vChartOffsetX = m_vBorderSize + m_vScaleLineLength;
}

uB_Value CGUIChart::TranslateRelXPosToDataPos(uB_Value vPos) const
{
    const CGUIRect& F = m_kFocusDataArea;
    // Turns a pixel offset from the chart's left edge into a data X. With focus 0..100 over 200
    // pixels, 50 pixels gives 25.
    return F.GetX1() + (vPos / m_kChartArea.GetWidth()) * (F.GetX2() - F.GetX1());
}

uB_Value CGUIChart::TranslateRelYPosToDataPos(uB_Value vPos) const
{
    const CGUIRect& F = m_kFocusDataArea;
    // Offsets grow downwards while data grows upwards, so a positive offset lowers the value.
    // Offset 0 maps to Y1, and callers use differences, or negated offsets counted upward from the
    // bottom.
    return F.GetY1() - (vPos / m_kChartArea.GetHeight()) * (F.GetY2() - F.GetY1());
}

uB_Value CGUIChart::TranslateDataPosToAbsXPos(uB_Value vPos) const
{
    const CGUIRect& F = m_kFocusDataArea;
    // Inverse of the X mapping, in absolute pixels. A zero-width focus area divides by zero.
    return m_kChartArea.GetX1() + (vPos - F.GetX1()) / (F.GetX2() - F.GetX1()) * m_kChartArea.GetWidth();
}

uB_Value CGUIChart::TranslateDataPosToAbsYPos(uB_Value vPos) const
{
    const CGUIRect& F = m_kFocusDataArea;
    // Data Y2 lands on the chart's top edge. With focus 0..100, a top edge at 10 and a height of
    // 100, the value 25 lands at 85.
    return m_kChartArea.GetY1() + (1 - (vPos - F.GetY1()) / (F.GetY2() - F.GetY1())) * m_kChartArea.GetHeight();
}

uB_Value CGUIChart::CalculateYLabelStepSizeInData() const
{
    // The pixel spacing is the chart height over the scaling, truncated. In data units it is
    // negative, because the pixel offset runs downward.
    const uB_UInt uiPx = GUITruncToSize(m_kChartArea.GetHeight() / static_cast<uB_Value>(m_uiScalingYAxis));
    uB_Value d = TranslateRelYPosToDataPos(static_cast<uB_Value>(uiPx)) - TranslateRelYPosToDataPos(0);
    // Steps smaller than 1 in size are enlarged to a power of two, so -0.2 becomes -0.25. Larger
    // ones are floored, which also enlarges them, so -4.3 becomes -5.
    if (d > -1 && d < 0)
        d = -std::pow(2.0f, std::ceil(std::log2(-d)));
    else
        d = std::floor(d);
    const CGUIRect& F = m_kFocusDataArea;
    // A chart 5 pixels high with a scaling of 10 gets a spacing of 0 pixels and a step of 0. The
    // negated quotient is then minus infinity, so 0 is returned.
    if (-((F.GetY2() - F.GetY1()) / d) / static_cast<uB_Value>(m_uiScalingYAxis) < 0.5f)
        return 0;
    return d;
}

uB_Value CGUIChart::CalculateYLabelStepSizeInPixel() const
{
    return TranslateDataPosToAbsYPos(CalculateYLabelStepSizeInData()) - TranslateDataPosToAbsYPos(0);
}

void CGUIChart::FormatString(uB_String& kText)
{
    // Trims trailing zeros: "3.000000" is cut at ".00000" to "3", and text without a point such as
    // "1000" is kept whole. Otherwise the first "0000" or "000" ends the text, so "12.500000"
    // becomes "12.5".
    const uB_Char* apcCuts[] = {".00000", nullptr, "0000", "000"};
    for (const uB_Char* pcCut : apcCuts)
    {
        if (pcCut == nullptr)
        {
            if (kText.Find(uB_String(".")) == uB_String::npos)
                return;
            continue;
        }
        const uB_UInt uiAt = kText.Find(uB_String(pcCut));
        if (uiAt != uB_String::npos)
        {
            kText = kText.SubString(0, uiAt);
            return;
        }
    }
}

uB_UInt CGUIChart::GetStartValue() const
{
    // Drawing starts one position before the focus, so a line entering from the left is drawn; X1
    // of 5.7 gives 4.
    const uB_Value v = m_kFocusDataArea.GetX1() - 1;
    return GUITruncToSize(v > 0 ? v : 0);
}

uB_UInt CGUIChart::GetEndValue(const uB_UInt& uiMaxValue) const
{
    // Drawing stops two positions past the focus end, capped at the series length; X2 of 9.2 gives
    // 11.
    const uB_UInt uiEnd = GUITruncToSize(static_cast<double>(m_kFocusDataArea.GetX2()) + 2.0);
    return uiEnd < uiMaxValue ? uiEnd : uiMaxValue;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CGUIChart::DrawXAxis()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const CGUIRect& A = m_kChartArea;
    if (m_eXAxisRepresentation != NONE)
    {
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
        rkGfx.Line(CGUIRect(A.GetX1(), A.GetY2(), A.GetX2(), A.GetY2()));
    }
    const uB_Value W = A.GetWidth();
    // The pixel spacing for the scaling becomes whole data units, at least 1. 200 pixels, scaling
    // 10 and focus 0..100 give 20 pixels and a step of 10.
    const uB_UInt uiPx = GUITruncToSize(W / static_cast<uB_Value>(m_uiScalingXAxis));
    uB_Value s = std::floor(TranslateRelXPosToDataPos(static_cast<uB_Value>(uiPx)) - TranslateRelXPosToDataPos(0));
    if (!(s >= 1))
        s = 1;
    // vRest is how far X1 lies past the previous multiple of the step, and vPos the pixel distance
    // from the left edge to the next multiple.
    const uB_Value vRatio = m_kFocusDataArea.GetX1() / s;
    const uB_Value vRest = (vRatio - std::floor(vRatio)) * s;
    const uB_Value vStep = TranslateDataPosToAbsXPos(s) - TranslateDataPosToAbsXPos(0);
    uB_Value vPos = TranslateDataPosToAbsXPos(s) - TranslateDataPosToAbsXPos(vRest);
    // A first tick more than half a spacing and a full step in is moved back one step. With X1 at
    // 0, the first tick sits on the left edge rather than at 20 pixels.
    if (vPos > 0.5f * static_cast<uB_Value>(uiPx) && vPos >= vStep)
        vPos -= vStep;
    const bool bTicks = m_eXAxisRepresentation == LINE_AND_SCALING || m_eXAxisRepresentation == LINE_SCALING_AND_TEXT;
    const bool bHelpers = m_eHelperLinesRepresentation == CGUICommonEnums::AA_VERTICAL ||
                          m_eHelperLinesRepresentation == CGUICommonEnums::AA_BOTH;
    const bool bLabels = m_eXAxisRepresentation == LINE_SCALING_AND_TEXT;
    double dLow = 0;
    double dHigh = 0;
    // Ticks are visited only within the range the helper reports. That range is shifted to offsets
    // from the chart's left edge, with a pixel of slack on each side.
    GUIChartHelpers::VisibleRange(true, dLow, dHigh);
    GUIChartHelpers::Walk(vPos, vStep, W, false, dLow - A.GetX1() - 1, dHigh - A.GetX1() + 1, [&](double dPos) {
        const uB_Value x = A.GetX1() + static_cast<uB_Value>(dPos);
        if (bTicks)
        {
            rkGfx.SetLineWidth(m_vAxisLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
            rkGfx.Line(CGUIRect(x, A.GetY2(), x, A.GetY2() + m_vScaleLineLength));
        }
        if (bHelpers)
        {
            rkGfx.SetLineWidth(m_vDrawLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_HELPERVERCOLOR));
            rkGfx.Line(CGUIRect(x, A.GetY1(), x, A.GetY2()));
        }
        if (bLabels)
        {
            // The label is the data position at the tick, rounded half up, plus m_iStartingNumber;
            // position 10 with a start of 1 reads 11.
            const long long llValue =
                GUITruncToInt64(RoundHalfUp(TranslateRelXPosToDataPos(static_cast<uB_Value>(dPos))));
            uB_String kText(GUITruncToInt(static_cast<double>(llValue) + m_iStartingNumber));
            FormatString(kText);
            DrawXLabel(x, A.GetY2() + m_vScaleLineLength, kText, GetColorValue(INDEX_AXISCOLOR));
        }
    });
}

void CGUIChart::DrawYAxis()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const CGUIRect& A = m_kChartArea;
    if (m_eYAxisRepresentation != NONE)
    {
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
        rkGfx.Line(CGUIRect(A.GetX1(), A.GetY1(), A.GetX1(), A.GetY2()));
    }
    // The step is negative, or 0 in the case CalculateYLabelStepSizeInData describes.
    const uB_Value s = CalculateYLabelStepSizeInData();
    const uB_Value vRatio = m_kFocusDataArea.GetY1() / s;
    const uB_Value vRest = (vRatio - std::floor(vRatio)) * s;
    // The start offset for the walk, counted upward from the bottom edge.
    const uB_Value vPos = TranslateDataPosToAbsYPos(vRest) - TranslateDataPosToAbsYPos(0);
    const uB_Value vStep = TranslateDataPosToAbsYPos(s) - TranslateDataPosToAbsYPos(0);
    const bool bTicks = m_eYAxisRepresentation == LINE_AND_SCALING || m_eYAxisRepresentation == LINE_SCALING_AND_TEXT;
    const bool bHelpers = m_eHelperLinesRepresentation == CGUICommonEnums::AA_HORIZONTAL ||
                          m_eHelperLinesRepresentation == CGUICommonEnums::AA_BOTH;
    const bool bLabels = m_eYAxisRepresentation == LINE_SCALING_AND_TEXT;
    double dLow = 0;
    double dHigh = 0;
    GUIChartHelpers::VisibleRange(false, dLow, dHigh);
    // pos runs upwards from the bottom edge: the visible rows give the range of pos.
    GUIChartHelpers::Walk(vPos, vStep, A.GetHeight(), true, A.GetY2() - dHigh - 1, A.GetY2() - dLow + 1,
                       [&](double dPos) {
        const uB_Value vPosF = static_cast<uB_Value>(dPos);
        const uB_Value y = A.GetY2() - vPosF;
        if (bTicks)
        {
            rkGfx.SetLineWidth(m_vAxisLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
            rkGfx.Line(CGUIRect(A.GetX1() - m_vScaleLineLength, y, A.GetX1(), y));
        }
        if (bHelpers)
        {
            rkGfx.SetLineWidth(m_vDrawLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_HELPERHORCOLOR));
            rkGfx.Line(CGUIRect(A.GetX1(), y, A.GetX2(), y));
        }
        if (bLabels)
        {
            // The label is the nearest multiple of the step, so rounding in the pixel mapping does
            // not show in the text.
            const double n = RoundHalfUp(TranslateRelYPosToDataPos(-vPosF) / s);
            uB_String kText(static_cast<uB_Value>(n * s), static_cast<uB_UByte>(6));
            FormatString(kText);
            DrawYLabel(A.GetX1() - m_vScaleLineLength, y, kText, GetColorValue(INDEX_AXISCOLOR));
        }
    });
}

void CGUIChart::DrawXLabel(const uB_Value& vXPos, const uB_Value& vYPos, const uB_String& kLabel,
                           const uB_UInt& uiPreviousColor)
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    uB_Value w = 0;
    uB_Value h = 0;
    // Measured with the font already selected; DoDraw selects the chart font before the axes are
    // drawn.
    rkGfx.RequiredSpace(&kLabel, w, h);
    rkGfx.SetFont(m_eFont);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    // Centred under the tick, 2 pixels below its end.
    rkGfx.Text(vXPos - w / 2, vYPos + 2, &kLabel);
    // The caller's colour is put back for the next axis line.
    rkGfx.SetForegroundColor(uiPreviousColor);
}

void CGUIChart::DrawYLabel(const uB_Value& vXPos, const uB_Value& vYPos, const uB_String& kLabel,
                           const uB_UInt& uiPreviousColor)
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    uB_Value w = 0;
    uB_Value h = 0;
    rkGfx.RequiredSpace(&kLabel, w, h);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    // Right-aligned at the tick's outer end and centred on it vertically.
    rkGfx.Text(vXPos - w, vYPos - h / 2, &kLabel);
    rkGfx.SetForegroundColor(uiPreviousColor);
}

void CGUIChart::DrawAllCharts()
{
    // Clipped to the chart area for the whole loop. Later series paint over earlier ones.
    GUIChartHelpers::CScopedClip kClip(m_kChartArea);
    for (uB_UInt i = 0; i < static_cast<uB_UInt>(m_kAllData.size()); ++i)
    {
        switch (m_eDataRepresentation)
        {
        case POINTS:
            DrawPointChart(i);
            break;
        // Lines are drawn first so the points stay on top.
        case POINTS_AND_LINES:
            DrawLineChart(i);
            DrawPointChart(i);
            break;
        case LINES:
            DrawLineChart(i);
            break;
        case BARS:
            DrawBarChart(i);
            break;
        case STACKED_LINES:
            DrawStackedLineChart(i);
            DrawStackedPointChart(i);
            break;
        case STACKED_BARS:
            DrawStackedBarChart(i);
            break;
        default:  // PIE and RING draw no data
            break;
        }
    }
}

uB_Bool CGUIChart::IsSelected(uB_UInt uiChart, uB_UInt uiIndex) const
{
    // Highlighting needs a clicked entry, selection enabled, and a match on both series and
    // position.
    return m_bShowSelection && m_bEnableSelection && uiChart == m_uiSelectedChartIndex &&
           uiIndex == m_uiSelectedDataIndex;
}

void CGUIChart::GetPointRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, const uB_Value& r,
                             CGUIRect& kRect) const
{
    // Positions are 0-based data X values. The rectangle is a square of half-side r around the
    // point.
    const uB_Value x = TranslateDataPosToAbsXPos(static_cast<uB_Value>(uiIndex));
    const uB_Value y = TranslateDataPosToAbsYPos(m_kAllData[uiChart][uiIndex].vData);
    kRect = CGUIRect(x - r, y - r, x + r, y + r);
}

void CGUIChart::GetStackedPointRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, const uB_Value& r,
                                    CGUIRect& kRect) const
{
    const Data_t& k = m_kAllData[uiChart][uiIndex];
    const uB_Value x = TranslateDataPosToAbsXPos(static_cast<uB_Value>(uiIndex));
    const uB_Value y = TranslateDataPosToAbsYPos(k.vData + k.vOffset);
    kRect = CGUIRect(x - r, y - r, x + r, y + r);
}

void CGUIChart::GetLineRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, CGUIRect& kRect) const
{
    const std::vector<Data_t>& rk = m_kAllData[uiChart];
    // The rectangle carries a line from the previous value to this one, so uiIndex must be at
    // least 1.
    kRect = CGUIRect(TranslateDataPosToAbsXPos(static_cast<uB_Value>(uiIndex) - 1),
                     TranslateDataPosToAbsYPos(rk[uiIndex - 1].vData),
                     TranslateDataPosToAbsXPos(static_cast<uB_Value>(uiIndex)),
                     TranslateDataPosToAbsYPos(rk[uiIndex].vData));
}

void CGUIChart::GetStackedLineRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, CGUIRect& kRect) const
{
    const std::vector<Data_t>& rk = m_kAllData[uiChart];
    kRect = CGUIRect(TranslateDataPosToAbsXPos(static_cast<uB_Value>(uiIndex) - 1),
                     TranslateDataPosToAbsYPos(rk[uiIndex - 1].vData + rk[uiIndex - 1].vOffset),
                     TranslateDataPosToAbsXPos(static_cast<uB_Value>(uiIndex)),
                     TranslateDataPosToAbsYPos(rk[uiIndex].vData + rk[uiIndex].vOffset));
}

void CGUIChart::GetBarRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, CGUIRect& kRect) const
{
    const uB_Value vLeft = std::floor(TranslateDataPosToAbsXPos(static_cast<uB_Value>(uiIndex)));
    // Series sit side by side within a position. With the left edge at 100 and a bar width of 6,
    // series 1 covers 106 to 112.
    const uB_Value vX1 = std::floor(vLeft + static_cast<uB_Value>(uiChart) * m_vBarWidth);
    const uB_Value vX2 = vLeft + static_cast<uB_Value>(uiChart + 1) * m_vBarWidth;
    const uB_Value vA = std::ceil(TranslateDataPosToAbsYPos(m_kAllData[uiChart][uiIndex].vData));
    // The bar spans between the value and 0, whichever lies higher on screen.
    const uB_Value vB = std::ceil(TranslateDataPosToAbsYPos(0));
    kRect = CGUIRect(vX1, vA < vB ? vA : vB, vX2, vA < vB ? vB : vA);
}

void CGUIChart::GetStackedBarRect(const uB_UInt& uiChart, const uB_UInt& uiIndex, CGUIRect& kRect) const
{
    const Data_t& k = m_kAllData[uiChart][uiIndex];
    const uB_Value vX1 = std::floor(TranslateDataPosToAbsXPos(static_cast<uB_Value>(uiIndex)));
    const uB_Value vA = std::ceil(TranslateDataPosToAbsYPos(k.vData + k.vOffset));
    // A stacked bar runs from the top of the series below it to its own top, at full bar width.
    const uB_Value vB = std::ceil(TranslateDataPosToAbsYPos(k.vOffset));
    kRect = CGUIRect(vX1, vA < vB ? vA : vB, vX1 + m_vBarWidth, vA < vB ? vB : vA);
}

void CGUIChart::DrawPointChart(const uB_UInt& uiChart)
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    // The previous colour is put back afterwards.
    const uB_UInt uiOldColor = rkGfx.GetForegroundColor();
    const uB_UInt uiEnd = GetEndValue(static_cast<uB_UInt>(m_kAllData[uiChart].size()));
    CGUIRect kRect;
    for (uB_UInt j = GetStartValue(); j < uiEnd; ++j)
    {
        // Stacked lines draw their points at value plus offset.
        if (m_eDataRepresentation == STACKED_LINES)
            GetStackedPointRect(uiChart, j, m_vPointSize, kRect);
        else
            GetPointRect(uiChart, j, m_vPointSize, kRect);
        // Points outside the chart area, or with unusable coordinates, are skipped.
        if (!IsFiniteRect(kRect) || !kRect.Overlaps(m_kChartArea))
            continue;
        // Each series uses the slot its index adds to INDEX_POINTCOLOR.
        rkGfx.SetForegroundColor(IsSelected(uiChart, j) ? GetColorValue(INDEX_SELECTIONCOLOR)
                                                        : GetColorValue(INDEX_POINTCOLOR + uiChart));
        rkGfx.Ellipse(kRect, true);
    }
    rkGfx.SetForegroundColor(uiOldColor);
    // The line width is left at the axis width.
    rkGfx.SetLineWidth(m_vAxisLineWidth);
}

// DrawPointChart itself picks stacked positions from the representation.
void CGUIChart::DrawStackedPointChart(const uB_UInt& uiChart) { DrawPointChart(uiChart); }

void CGUIChart::DrawLineChart(const uB_UInt& uiChart)
{
    const uB_UInt uiCount = static_cast<uB_UInt>(m_kAllData[uiChart].size());
    // A line needs at least two values.
    if (uiCount <= 1)
        return;
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_LINECOLOR + uiChart));
    const uB_UInt uiEnd = GetEndValue(uiCount);
    // Each segment ends at position j, so j starts at 1.
    const uB_UInt uiStart = GetStartValue() > 1 ? GetStartValue() : 1;
    CGUIRect kRect;
    for (uB_UInt j = uiStart; j < uiEnd; ++j)
    {
        GetLineRect(uiChart, j, kRect);
        if (IsFiniteRect(kRect))
            rkGfx.Line(kRect);
    }
}

void CGUIChart::DrawStackedLineChart(const uB_UInt& uiChart)
{
    const uB_UInt uiCount = static_cast<uB_UInt>(m_kAllData[uiChart].size());
    if (uiCount <= 1)
        return;
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_LINECOLOR + uiChart));
    const uB_UInt uiEnd = GetEndValue(uiCount);
    const uB_UInt uiStart = GetStartValue() > 1 ? GetStartValue() : 1;
    CGUIRect kRect;
    for (uB_UInt j = uiStart; j < uiEnd; ++j)
    {
        GetStackedLineRect(uiChart, j, kRect);
        if (IsFiniteRect(kRect))
            rkGfx.Line(kRect);
    }
}

void CGUIChart::DrawBarChart(const uB_UInt& uiChart)
{
    const uB_Value vUnit = TranslateDataPosToAbsXPos(1) - TranslateDataPosToAbsXPos(0);
    m_vXUnitWidthInPx = vUnit;
    // Bar width is 90 percent of a unit, shared by all series: 30 pixels and 3 series give 9. It
    // is kept for GetBarRect and for hit tests.
    m_vBarWidth = vUnit * 0.9f / static_cast<uB_Value>(static_cast<uB_UInt>(m_kAllData.size()));
    // At 1 pixel or less, or NaN, the series is drawn as a line instead.
    if (!(m_vBarWidth > 1.0f))
    {
        DrawLineChart(uiChart);
        return;
    }
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const uB_UInt uiEnd = GetEndValue(static_cast<uB_UInt>(m_kAllData[uiChart].size()));
    CGUIRect kRect;
    for (uB_UInt j = GetStartValue(); j < uiEnd; ++j)
    {
        GetBarRect(uiChart, j, kRect);
        if (!IsFiniteRect(kRect) || !kRect.Overlaps(m_kChartArea))
            continue;
        rkGfx.SetForegroundColor(IsSelected(uiChart, j) ? GetColorValue(INDEX_SELECTIONCOLOR)
                                                        : GetColorValue(INDEX_BARCOLOR + uiChart));
        rkGfx.FilledRect(kRect);
    }
}

void CGUIChart::DrawStackedBarChart(const uB_UInt& uiChart)
{
    const uB_Value vUnit = TranslateDataPosToAbsXPos(1) - TranslateDataPosToAbsXPos(0);
    m_vXUnitWidthInPx = vUnit;
    // Stacked bars do not share the unit; each takes 90 percent of it.
    m_vBarWidth = vUnit * 0.9f;
    if (!(m_vBarWidth > 1.0f))
    {
        DrawLineChart(uiChart);
        return;
    }
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const uB_UInt uiEnd = GetEndValue(static_cast<uB_UInt>(m_kAllData[uiChart].size()));
    CGUIRect kRect;
    for (uB_UInt j = GetStartValue(); j < uiEnd; ++j)
    {
        GetStackedBarRect(uiChart, j, kRect);
        if (!IsFiniteRect(kRect) || !kRect.Overlaps(m_kChartArea))
            continue;
        rkGfx.SetForegroundColor(IsSelected(uiChart, j) ? GetColorValue(INDEX_SELECTIONCOLOR)
                                                        : GetColorValue(INDEX_BARCOLOR + uiChart));
        rkGfx.FilledRect(kRect);
    }
}

void CGUIChart::DrawSelectionLabel()
{
    // Drawn only when a click hit an existing entry with selection enabled.
    if (!m_bShowSelection || !m_bEnableSelection || m_uiSelectedDataIndex >= GetSeriesLength(m_uiSelectedChartIndex))
        return;
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    // The index is labelled as the x labels are: signed, from the start number.
    const uB_Int iLabel =
        GUITruncToInt(static_cast<double>(m_iStartingNumber) + static_cast<double>(m_uiSelectedDataIndex));
    // The text reads "(label, value)".
    const uB_String kText = uB_String("(") + uB_String(iLabel) + uB_String(", ") +
                            uB_String(m_kAllData[m_uiSelectedChartIndex][m_uiSelectedDataIndex].vData,
                                      static_cast<uB_UByte>(6)) +
                            uB_String(")");
    uB_Value w = 0;
    uB_Value h = 0;
    rkGfx.RequiredSpace(&kText, w, h);
    rkGfx.SetFont(m_eFont);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    // Centred over the chart area, at the object's top edge.
    rkGfx.Text((m_kChartArea.GetX1() + m_kChartArea.GetX2() - w) / 2, GetAbsYPos(), &kText);
}

uB_Bool CGUIChart::DoDraw()
{
    // The data box comes first, since it may change the margins the chart area is built from.
    UpdateDataArea();
    RecalculateChartArea();
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    if (m_eImageBackground != DUMMY_IMAGE)
        rkGfx.BlitImgExt(m_eImageBackground, CGUIRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + GetWidth(),
                                                      GetAbsYPos() + GetHeight()),
                         true, 255);
    rkGfx.SetLineWidth(m_vAxisLineWidth);
    rkGfx.SetFont(m_eFont);
    // Nothing reaches beyond the object, whatever a record's ranges make of the labels; margins
    // wider than the object leave no chart area to draw.
    GUIChartHelpers::CScopedClip kClip(
        CGUIRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + GetWidth(), GetAbsYPos() + GetHeight()));
    if (!IsEmpty(m_kChartArea) && IsFiniteRect(m_kChartArea))
    {
        DrawXAxis();
        DrawYAxis();
        DrawAllCharts();
    }
    // The selection label is drawn even when there is no chart area.
    DrawSelectionLabel();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Interaction, zoom and navigation

uB_Bool CGUIChart::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    RecalculateChartArea();
    // A drag pans the chart only if it starts inside the chart area.
    m_bDraggingMode = !IsEmpty(m_kChartArea) && Contains(m_kChartArea, vAbsX, vAbsY);
    return m_bDraggingMode;
}

uB_Bool CGUIChart::FocusHasPrecision() const
{
    const CGUIRect& F = m_kFocusDataArea;
    // e is half a pixel in data units. The focus is refused when an edge lies beyond the float
    // range, or is so large that half a pixel no longer changes it.
    const uB_Value e = TranslateRelYPosToDataPos(0.5f) - TranslateRelYPosToDataPos(0);
    return !(F.GetY2() > cvFloatMax || F.GetY1() < -cvFloatMax || F.GetY2() + e == F.GetY2() ||
             F.GetY1() - e == F.GetY1());
}

uB_Bool CGUIChart::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value&, const uB_Value&)
{
    if (!m_bDraggingMode)
        return false;
    const CGUIRect kOld = m_kFocusDataArea;
    // The pixel delta becomes a data delta. The sign makes the content follow the pointer, so
    // dragging right shows earlier positions.
    const uB_Value vDX = -(TranslateRelXPosToDataPos(vDeltaX) - TranslateRelXPosToDataPos(0));
    const uB_Value vDY = -(TranslateRelYPosToDataPos(vDeltaY) - TranslateRelYPosToDataPos(0));
    m_kFocusDataArea.Move(vDX, vDY);
    // A move that would lose precision is undone, but the drag is still consumed.
    if (!FocusHasPrecision())
    {
        m_kFocusDataArea = kOld;
        return true;
    }
    if (m_bRestrictNavigation && static_cast<uB_UInt>(m_kAllData.size()) > 0)
    {
        CGUIRect& F = m_kFocusDataArea;
        const CGUIRect& B = m_kDataBoundingBox;
        // Clamped into the data box, right and top edges first, then left and bottom, so a focus
        // larger than the box ends at its left or bottom edge. Box 0..10 and focus 8..14 become
        // 4..10.
        if (F.GetX2() > B.GetX2())
            F.Move(-(F.GetX2() - B.GetX2()), 0);
        if (F.GetX1() < B.GetX1())
            F.Move(B.GetX1() - F.GetX1(), 0);
        if (F.GetY2() > B.GetY2())
            F.Move(0, -(F.GetY2() - B.GetY2()));
        if (F.GetY1() < B.GetY1())
            F.Move(0, B.GetY1() - F.GetY1());
    }
    InvalidateArea();
    return true;
}

uB_Bool CGUIChart::DoDragEnd(const uB_Value&, const uB_Value&)
{
    // Without a pan the end is not consumed.
    if (!m_bDraggingMode)
        return false;
    m_bDraggingMode = false;
    InvalidateArea();
    return true;
}

uB_Bool CGUIChart::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A miss clears the selection flag; only a hit asks for a redraw.
    m_bShowSelection = DetectDataEntry(vAbsX, vAbsY, m_uiSelectedChartIndex, m_uiSelectedDataIndex);
    if (m_bShowSelection)
        InvalidateArea();
    return m_bShowSelection;
}

uB_Bool CGUIChart::DetectDataEntry(const uB_Value& vXAbsPos, const uB_Value& vYAbsPos, uB_UInt& uiChartIndex,
                                   uB_UInt& uiValueIndex)
{
    // Points are hit within the radius plus the tolerance, widened by the tolerance again: radius
    // 3 and tolerance 2 give a square of half-side 7. Bars are widened once by the tolerance.
    const uB_Value t = m_vPointSelectionTolerance;
    const uB_Value r = m_vPointSize;
    // Bar rectangles use the bar width from the last draw.
    m_vXUnitWidthInPx = TranslateDataPosToAbsXPos(1) - TranslateDataPosToAbsXPos(0);
    CGUIRect kRect(0, 0, 0, 0);
    for (uB_UInt c = 0; c < static_cast<uB_UInt>(m_kAllData.size()); ++c)
        for (uB_UInt j = 0; j < static_cast<uB_UInt>(m_kAllData[c].size()); ++j)
        {
            switch (m_eDataRepresentation)
            {
            case BARS:
                GetBarRect(c, j, kRect);
                break;
            case STACKED_BARS:
                GetStackedBarRect(c, j, kRect);
                break;
            case POINTS:
            case POINTS_AND_LINES:
                GetPointRect(c, j, t + r, kRect);
                break;
            case STACKED_LINES:
                GetStackedPointRect(c, j, t + r, kRect);
                break;
            default:  // lines, pie and ring cannot be hit
                break;
            }
            CGUIRect kHit(kRect.GetX1() - t, kRect.GetY1() - t, kRect.GetX2() + t, kRect.GetY2() + t);
            if (!IsEmpty(kHit) && Contains(kHit, vXAbsPos, vYAbsPos))
            {
                // The first hit wins, in series order, then position order.
                uiChartIndex = c;
                uiValueIndex = j;
                return true;
            }
        }
    return false;
}

void CGUIChart::Zoom(const uB_Value& vZoomFactorX, const uB_Value& vZoomFactorY)
{
    CGUIRect& F = m_kFocusDataArea;
    // Zooming in on X stops at a width of 2 data units.
    if (F.GetWidth() <= 2.0f && vZoomFactorX < 1)
        return;
    const CGUIRect kOld = F;
    const uB_Value cx = (F.GetX1() + F.GetX2()) / 2;
    const uB_Value cy = (F.GetY1() + F.GetY2()) / 2;
    const uB_Value w = F.GetWidth();
    const uB_Value h = F.GetHeight();
    // Width and height are scaled about the centre, and factors below 1 zoom in. Focus 0..100 with
    // 1/1.2 becomes about 8.3..91.7.
    F.SetX1(cx - w * vZoomFactorX / 2);
    F.SetY1(cy - h * vZoomFactorY / 2);
    F.SetX2(F.GetX1() + w * vZoomFactorX);
    F.SetY2(F.GetY1() + h * vZoomFactorY);
    // A result that would lose precision is dropped.
    if (!FocusHasPrecision())
    {
        F = kOld;
        return;
    }
    if (static_cast<uB_UInt>(m_kAllData.size()) > 0 && m_bRestrictNavigation)
    {
        const CGUIRect& B = m_kDataBoundingBox;
        const uB_Value BW = B.GetWidth();
        const uB_Value BH = B.GetHeight();
        // Width is kept between 2 and 1.5 times the data box width. A right edge beyond the box
        // width, or a left edge below 0, moves the area to start at 0.
        if (F.GetWidth() > 1.5f * BW)
            F.SetX2(F.GetX1() + 1.5f * BW);
        if (F.GetWidth() < 2.0f)
            F.SetX2(F.GetX1() + 2.0f);
        if (F.GetX2() > BW)
            F.Move(-F.GetX1(), 0);
        if (F.GetX1() < 0)
            F.Move(-F.GetX1(), 0);
        // A data box without height (no values) sets no limit: the focus area keeps its height.
        if (BH > 0 && F.GetHeight() > 1.5f * BH)
            F.SetY2(F.GetY1() + 1.5f * BH);
        // Then clamped vertically into the box, top edge first.
        if (F.GetY2() > B.GetY2())
            F.Move(0, -(F.GetY2() - B.GetY2()));
        if (F.GetY1() < B.GetY1())
            F.Move(0, B.GetY1() - F.GetY1());
    }
    // Zooming changes the label values, and so the margins.
    RecalculateChartOffsets();
    RecalculateChartArea();
}

void CGUIChart::ZoomInX()
{
    // Each press scales by m_vZoomFactorX; when zooming out, 1.2 turns a width of 100 into 120.
    Zoom(1 / m_vZoomFactorX, 1);
    InvalidateArea();
}

void CGUIChart::ZoomOutX()
{
    Zoom(m_vZoomFactorX, 1);
    InvalidateArea();
}

void CGUIChart::ZoomInY()
{
    Zoom(1, 1 / m_vZoomFactorY);
    InvalidateArea();
}

void CGUIChart::ZoomOutY()
{
    Zoom(1, m_vZoomFactorY);
    InvalidateArea();
}

void CGUIChart::JumpToDataPoint(const uB_Int& iMinShownData)
{
    // Moves X1 to the given position and keeps the width. No restriction applies.
    m_kFocusDataArea.Move(static_cast<uB_Value>(iMinShownData) - m_kFocusDataArea.GetX1(), 0);
    InvalidateArea();
}

void CGUIChart::JumpToTheEnd()
{
    // The data box is brought up to date so the focus ends at the current last position.
    UpdateDataArea();
    m_kFocusDataArea.Move(m_kDataBoundingBox.GetX2() - m_kFocusDataArea.GetX2(), 0);
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIChart::WriteToStream(uB_Bool bWriteClassID)
{
    // Fields must stay in the order ReadFromStream reads them.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CHART, cuiStreamVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
    w.WriteCommentTag("GUIChart");
    w.WriteImageID(m_eImageBackground, "ImageIDBackground");
    w.WriteCommentTag("Representation");
    w.WriteInt(m_eDataRepresentation, "DataRepresentation");
    w.WriteInt(m_eXAxisRepresentation, "X-Axis-Representation");
    w.WriteInt(m_eYAxisRepresentation, "Y-Axis-Representation");
    w.WriteFontID(m_eFont, "TextFontID");
    w.WriteColor(GetColorProperty(INDEX_TEXTCOLOR), "TextColor");
    w.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    w.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    w.WriteFloat(GetPointSize(), "PointSize");
    w.WriteCommentTag("/Representation");
    w.WriteCommentTag("HelperLines");
    w.WriteInt(m_eHelperLinesRepresentation, "AxisAlignment");
    w.WriteColor(GetColorProperty(INDEX_HELPERHORCOLOR), "HorizontalColor");
    w.WriteColor(GetColorProperty(INDEX_HELPERVERCOLOR), "VerticalColor");
    w.WriteCommentTag("/HelperLines");
    w.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    w.WriteCommentTag("DrawLineColor");
    // Each colour family is written together with its count.
    GUIChartHelpers::WriteColors(*this, INDEX_LINECOLOR, m_uiNumberLineColors, "LineColors");
    w.WriteCommentTag("/DrawLineColor");
    w.WriteCommentTag("DrawPointColor");
    GUIChartHelpers::WriteColors(*this, INDEX_POINTCOLOR, m_uiNumberPointColors, "PointColors");
    w.WriteCommentTag("/DrawPointColor");
    w.WriteCommentTag("BarColor");
    GUIChartHelpers::WriteColors(*this, INDEX_BARCOLOR, m_uiNumberBarColors, "BarColors");
    w.WriteCommentTag("/BarColor");
    w.WriteFloat(m_vMinX, "MinValueX");
    w.WriteFloat(m_vMaxX, "MaxValueX");
    w.WriteFloat(m_vMinY, "MinValueY");
    w.WriteFloat(m_vMaxY, "MaxValueY");
    w.WriteBool(m_bRestrictNavigation, "RestrictNavigation");
    w.WriteUInt(m_uiScalingXAxis, "ScalingXAxis");
    w.WriteUInt(m_uiScalingYAxis, "ScalingYAxis");
    w.WriteFloat(m_vScaleLineLength, "LengthOfScaling");
    w.WriteFloat(m_vZoomFactorX, "ZoomFactorX");
    w.WriteFloat(m_vZoomFactorY, "ZoomFactorY");
    w.WriteInt(m_iStartingNumber, "StartValueX");
    w.WriteCommentTag("Selection");
    w.WriteBool(m_bEnableSelection, "EnableSelection");
    w.WriteColor(GetColorProperty(INDEX_SELECTIONCOLOR), "SelectionColor");
    w.WriteFloat(m_vPointSelectionTolerance, "PointSelectionTolerance");
    w.WriteCommentTag("/Selection");
    w.WriteCommentTag("/GUIChart");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIChart::ReadFromStream()
{
    // Releases image, font and the series colour slots before the colour families are read again.
    DeInit();
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& r = CGUIStreamReader::GetInstance();
    r.DeleteCommentTag("GUIChart");
    // Image and font are held only once the whole record is read.
    const ImageResource_t eImage = r.ReadImageID("ImageIDBackground");
    r.DeleteCommentTag("Representation");
    m_eDataRepresentation = static_cast<DataRepresentation_t>(r.ReadInt("DataRepresentation"));
    m_eXAxisRepresentation = static_cast<AxisRepresentation_t>(r.ReadInt("X-Axis-Representation"));
    m_eYAxisRepresentation = static_cast<AxisRepresentation_t>(r.ReadInt("Y-Axis-Representation"));
    const FontResource_t eFont = r.ReadFontID("TextFontID");
    SetColorProperty(INDEX_TEXTCOLOR, r.ReadColor("TextColor"));
    m_vAxisLineWidth = r.ReadFloat("AxisLineWidth");
    SetColorProperty(INDEX_AXISCOLOR, r.ReadColor("AxisColor"));
    SetPointSize(r.ReadFloat("PointSize"));
    r.DeleteCommentTag("/Representation");
    r.DeleteCommentTag("HelperLines");
    m_eHelperLinesRepresentation = static_cast<CGUICommonEnums::AxisAlignment_t>(r.ReadInt("AxisAlignment"));
    SetColorProperty(INDEX_HELPERHORCOLOR, r.ReadColor("HorizontalColor"));
    SetColorProperty(INDEX_HELPERVERCOLOR, r.ReadColor("VerticalColor"));
    r.DeleteCommentTag("/HelperLines");
    m_vDrawLineWidth = r.ReadFloat("DrawLineWidth");
    r.DeleteCommentTag("DrawLineColor");
    GUIChartHelpers::ReadColors(*this, INDEX_LINECOLOR, m_uiNumberLineColors, "LineColors");
    r.DeleteCommentTag("/DrawLineColor");
    r.DeleteCommentTag("DrawPointColor");
    GUIChartHelpers::ReadColors(*this, INDEX_POINTCOLOR, m_uiNumberPointColors, "PointColors");
    r.DeleteCommentTag("/DrawPointColor");
    r.DeleteCommentTag("BarColor");
    GUIChartHelpers::ReadColors(*this, INDEX_BARCOLOR, m_uiNumberBarColors, "BarColors");
    r.DeleteCommentTag("/BarColor");
    // Version 1 records keep the current X range.
    if (uiVersion >= 2)
    {
        m_vMinX = r.ReadFloat("MinValueX");
        m_vMaxX = r.ReadFloat("MaxValueX");
        m_vMinY = r.ReadFloat("MinValueY");
        m_vMaxY = r.ReadFloat("MaxValueY");
    }
    else
    {
        m_vMinY = r.ReadFloat("MinValue");
        m_vMaxY = r.ReadFloat("MaxValue");
    }
    // The focus area is reset to the ranges just read.
    UpdateFocussedData();
    m_bRestrictNavigation = r.ReadBool("RestrictNavigation");
    m_uiScalingXAxis = GUIChartHelpers::ReadNonZeroUInt("ScalingXAxis");
    m_uiScalingYAxis = GUIChartHelpers::ReadNonZeroUInt("ScalingYAxis");
    m_vScaleLineLength = r.ReadFloat("LengthOfScaling");
    m_vZoomFactorX = r.ReadFloat("ZoomFactorX");
    m_vZoomFactorY = r.ReadFloat("ZoomFactorY");
    m_iStartingNumber = r.ReadInt("StartValueX");
    r.DeleteCommentTag("Selection");
    m_bEnableSelection = r.ReadBool("EnableSelection");
    SetColorProperty(INDEX_SELECTIONCOLOR, r.ReadColor("SelectionColor"));
    m_vPointSelectionTolerance = r.ReadFloat("PointSelectionTolerance");
    r.DeleteCommentTag("/Selection");
    r.DeleteCommentTag("/GUIChart");
    // Image and font are applied only now.
    SetImages(eImage);
    SetFont(eFont);
    // Margins and chart area are rebuilt from the new fields.
    RecalculateChartOffsets();
    RecalculateChartArea();
}
