// CGUIPlot: ring buffers of the sources, the timer tick and manual refresh, axes, lines and the stream format of the scrolling plot.
#include "Control/GUIPlot.h"

#include "GUIChartHelpers_p.h"
#include "GUIControlHelpers_p.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GfxWrap.h"
#include "Utils/GUITrace.h"

#include <cmath>

namespace
{
// ReadFromStream hands both versions to ReadStreamingHeader as the current and the lowest
// accepted, so records stamped 0 or 1 load; WriteToStream stamps every record with 1.
const uB_UInt cuiStreamVersion = 1;
const uB_UInt cuiMinStreamVersion = 0;

// Shorthand for the component manager singleton, which supplies the timer, the font resources and
// the graphics wrapper used below.
CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CGUIPlot::CGUIPlot() : CGUIObject()
{
    // SetDefaults must run before Init: Init reads the source count, font and colours, and relies
    // on m_uiBufferSize being 0 and automatic refresh being off so that its SetBufferSize and
    // SetRefresh calls are not skipped as unchanged.
    SetDefaults();
    Init();
}

CGUIPlot::CGUIPlot(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    SetDefaults();
    Init();
}

// Init first registers a default timer entry and colours for this object, then CopyFrom overwrites
// them with the other plot's settings.
CGUIPlot::CGUIPlot(const CGUIPlot& rkOther) : CGUIObject(rkOther), CGUIColorPropertyObserver()
{
    SetDefaults();
    Init();
    CopyFrom(rkOther);
}

// Assignment skips SetDefaults and Init; CopyFrom reuses and updates the timer entry and colour
// properties this object already has.
CGUIPlot& CGUIPlot::operator=(const CGUIPlot& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        CopyFrom(rkOther);
    }
    return *this;
}

// Drops the timer callback, the font and the line colour properties in one place; ReadFromStream
// calls the same routine before it rebuilds.
CGUIPlot::~CGUIPlot() { DeInit(); }

// Plain member values only; no timer, resource or property is touched until Init.
void CGUIPlot::SetDefaults()
{
    m_kData.clear();
    m_uiBufferSize = 0;
    m_uiReadLength = 0;
    m_uiReadIndex = 0;
    m_uiWriteIndex = 0;
    m_bAutomaticRefresh = false;
    m_uiRefreshInterval = 0;
    m_bRetainValues = true;
    m_vScalingX = 10.0f;
    m_vScalingY = 0.05f;
    m_vOffset = 0;
    m_vPaddingX = 50;
    m_vPaddingY = 5;
    m_uiLabelSpacingY = 20;
    m_eFontID = DUMMY_FONT;
    m_uiAxisColor = 0xFF000000u;
    m_vAxisLineWidth = 1.0f;
    m_uiLineColor = 0xFFFF0000u;
    m_vDrawLineWidth = 1.0f;
    m_uiNumberOfDataSources = 1;
    m_uiNumberLineColors = 1;
    m_bInteractive = true;
    m_bFloatForAxis = false;
    m_ubDecimals = 0;
}

void CGUIPlot::Init()
{
    // One empty vector per source; SetBufferSize then fills each one, so the defaults give a
    // single ring of 300 zeros.
    m_kData.assign(m_uiNumberOfDataSources, std::vector<float>());
    SetBufferSize(300);
    SetRefresh(true, 100);
    Manager().GetResourceManager().RequestFontResource(m_eFontID);
    AddColorProperty(INDEX_AXISCOLOR, false, m_uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
    // Only the first line colour exists after Init, so the count of line colours is pinned to 1 to
    // match.
    m_uiNumberLineColors = 1;
    UpdateWindow();
    SetXMLTag("GUIPlot");
}

void CGUIPlot::DeInit()
{
    // The callback is removed only when the manager still has a timer to remove it from.
    if (Manager().HasTimer())
        Manager().GetTimer().RemoveAnimationCallback(this);
    // The held font is swapped for DUMMY_FONT through the same helper SetFontID uses.
    GUIControlHelpers::ReplaceFont(m_eFontID, DUMMY_FONT);
    // Every possible line colour slot is checked against the current property count, so only
    // colours that exist are removed and the axis colour stays.
    for (uB_UInt i = 0; i < MAX_DATA_SOURCES; ++i)
        if (INDEX_LINECOLOR + i < GetNOFColorProperties())
            RemoveColorProperty(INDEX_LINECOLOR + i);
}

// The indices and sizes are copied before ResetBuffers so the new rings get the other plot's
// shape; ResetBuffers then clamps the read index and UpdateWindow derives read length and write
// index afresh, replacing the copied values.
void CGUIPlot::CopyFrom(const CGUIPlot& rkOther)
{
    m_uiNumberOfDataSources = rkOther.m_uiNumberOfDataSources;
    m_uiBufferSize = rkOther.m_uiBufferSize;
    m_uiReadLength = rkOther.m_uiReadLength;
    m_uiReadIndex = rkOther.m_uiReadIndex;
    m_uiWriteIndex = rkOther.m_uiWriteIndex;
    // Its own zeroed buffers of the same shape; the samples stay with the original.
    ResetBuffers();
    m_bRetainValues = rkOther.m_bRetainValues;
    m_vScalingX = rkOther.m_vScalingX;
    m_vScalingY = rkOther.m_vScalingY;
    m_vOffset = rkOther.m_vOffset;
    m_vPaddingX = rkOther.m_vPaddingX;
    m_vPaddingY = rkOther.m_vPaddingY;
    m_uiLabelSpacingY = rkOther.m_uiLabelSpacingY;
    // Goes through SetFontID so the font resource is swapped rather than just the ID copied.
    SetFontID(rkOther.m_eFontID);
    m_uiAxisColor = rkOther.m_uiAxisColor;
    m_vAxisLineWidth = rkOther.m_vAxisLineWidth;
    m_uiLineColor = rkOther.m_uiLineColor;
    m_vDrawLineWidth = rkOther.m_vDrawLineWidth;
    SetColorProperty(INDEX_AXISCOLOR, rkOther.GetColorProperty(INDEX_AXISCOLOR));
    // One line colour property is added per colour of the other plot, then given its colour or
    // global property.
    for (uB_UInt i = 0; i < rkOther.m_uiNumberLineColors; ++i)
    {
        AddColorProperty(INDEX_LINECOLOR + i, false, 0xFF000000u, DUMMY_PROPERTY);
        SetColorProperty(INDEX_LINECOLOR + i, rkOther.GetColorProperty(INDEX_LINECOLOR + i));
    }
    m_uiNumberLineColors = rkOther.m_uiNumberLineColors;
    m_bInteractive = rkOther.m_bInteractive;
    m_bFloatForAxis = rkOther.m_bFloatForAxis;
    m_ubDecimals = rkOther.m_ubDecimals;
    // Its own timer entry: forced through SetRefresh by leaving the settings first.
    m_bAutomaticRefresh = !rkOther.m_bAutomaticRefresh;
    SetRefresh(rkOther.m_bAutomaticRefresh, rkOther.m_uiRefreshInterval);
}

// ---------------------------------------------------------------------------------------------
// Buffers and timing

void CGUIPlot::ResetBuffers()
{
    // Every ring is refilled with zeros at the current size, so all samples are lost; a read index
    // left outside a shrunken ring restarts at 0 before UpdateWindow places the write index after
    // it.
    m_kData.assign(m_uiNumberOfDataSources, std::vector<float>(m_uiBufferSize, 0.0f));
    if (m_uiReadIndex >= m_uiBufferSize)
        m_uiReadIndex = 0;
    UpdateWindow();
}

void CGUIPlot::SetNumberOfDataSources(const uB_UInt& uiNumber)
{
    // Counts above MAX_DATA_SOURCES and the current count are ignored; 0 is accepted and leaves no
    // rings, so nothing is drawn.
    if (uiNumber > MAX_DATA_SOURCES || uiNumber == m_uiNumberOfDataSources)
        return;
    m_uiNumberOfDataSources = uiNumber;
    ResetBuffers();
}

void CGUIPlot::SetBufferSize(const uB_UInt& uiSize)
{
    // A size of 0 becomes 1, which keeps the modulo in DoAnimate and DrawData from dividing by
    // zero.
    const uB_UInt uiNew = uiSize == 0 ? 1 : uiSize;
    if (uiNew == m_uiBufferSize)
        return;
    m_uiBufferSize = uiNew;
    ResetBuffers();
}

// uiPosition is a raw ring index, not an offset from the read index; any out-of-range source or
// position reads as 0.
uB_Float CGUIPlot::GetSample(uB_UInt uiSource, uB_UInt uiPosition) const
{
    if (uiSource >= m_kData.size() || uiPosition >= m_kData[uiSource].size())
        return 0;
    return m_kData[uiSource][uiPosition];
}

// Writes into the slot at the write index, so several calls for one source before the next Refresh
// or tick overwrite each other; bad indices are ignored.
void CGUIPlot::AddData(const uB_UInt& uiDataIndex, const uB_Float& fValue)
{
    if (uiDataIndex >= m_uiNumberOfDataSources || uiDataIndex >= m_kData.size() ||
        m_uiWriteIndex >= m_kData[uiDataIndex].size())
        return;
    m_kData[uiDataIndex][m_uiWriteIndex] = fValue;
}

// Unchanged settings return early; otherwise the old callback is always removed first so the plot
// never holds two timer entries, and a new one is added only in automatic mode.
void CGUIPlot::SetRefresh(const uB_Bool& bAutomaticRefresh, const uB_UInt& uiRefreshInterval)
{
    if (bAutomaticRefresh == m_bAutomaticRefresh && uiRefreshInterval == m_uiRefreshInterval)
        return;
    CGUITimer& rkTimer = Manager().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    m_bAutomaticRefresh = bAutomaticRefresh;
    m_uiRefreshInterval = uiRefreshInterval;
    if (m_bAutomaticRefresh)
        rkTimer.AddAnimationCallback(m_uiRefreshInterval, this);
}

void CGUIPlot::GetRefresh(uB_Bool& bAutomatic, uB_UInt& uiInterval) const
{
    bAutomatic = m_bAutomaticRefresh;
    uiInterval = m_uiRefreshInterval;
}

// In manual mode the slot just filled becomes the read index and the plot redraws. The write index
// then steps on and wraps: with a ring of 300 and write index 299, read becomes 299 and write 0.
void CGUIPlot::Refresh()
{
    if (!m_bAutomaticRefresh)
    {
        m_uiReadIndex = m_uiWriteIndex >= m_uiBufferSize ? m_uiWriteIndex - m_uiBufferSize : m_uiWriteIndex;
        InvalidateArea();
    }
    ++m_uiWriteIndex;
    if (m_uiWriteIndex >= m_uiBufferSize)
        m_uiWriteIndex -= m_uiBufferSize;
}

// Timer tick: the read index steps one slot around the ring, and the new slot starts with the
// previous slot's value, or 0 when values are not retained. The write index then points at that
// newest slot for AddData. With 300 slots and read index 299, read becomes 0 and slot 0 takes slot
// 299's value.
void CGUIPlot::DoAnimate(const uB_Value&)
{
    const uB_UInt uiLast = m_uiReadIndex;
    m_uiReadIndex = (m_uiReadIndex + 1) % m_uiBufferSize;
    for (std::vector<float>& rk : m_kData)
        if (m_uiReadIndex < rk.size() && uiLast < rk.size())
            rk[m_uiReadIndex] = m_bRetainValues ? rk[uiLast] : 0.0f;
    m_uiWriteIndex = m_uiReadIndex;
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Settings

void CGUIPlot::UpdateWindow()
{
    // Segments that fit beside the padding: width 350, padding 50 and 10 per sample give 30,
    // capped below at 299 for a ring of 300.
    const uB_UInt uiLength = GUITruncToSize((GetWidth() - m_vPaddingX) / m_vScalingX);
    // A ring of n samples shows at most n - 1 segments.
    const uB_UInt uiMax = m_uiBufferSize > 0 ? m_uiBufferSize - 1 : 0;
    m_uiReadLength = uiLength < uiMax ? uiLength : uiMax;
    // The write index is always placed one slot after the read index, whichever refresh mode is
    // active.
    m_uiWriteIndex = m_uiBufferSize > 0 ? (m_uiReadIndex + 1) % m_uiBufferSize : 0;
    InvalidateArea();
}

void CGUIPlot::CalcDecimals()
{
    // The number of label decimals depends on label spacing, vertical scaling and the float-label
    // switch, so it is recomputed whenever one of these changes.
    m_ubDecimals = GUIChartHelpers::CalcDecimals(m_uiLabelSpacingY, m_vScalingY, m_bFloatForAxis);
}

void CGUIPlot::SetScaling(const uB_Value& vScalingX, const uB_Value& vScalingY)
{
    // At least one pixel per sample. Vertical scaling is not clamped: DrawData divides by it, and
    // the resulting infinite or NaN values are skipped there.
    m_vScalingX = vScalingX >= 1.0f ? vScalingX : 1.0f;
    m_vScalingY = vScalingY;
    CalcDecimals();
    UpdateWindow();
}

void CGUIPlot::GetScaling(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vScalingX;
    vY = m_vScalingY;
}

void CGUIPlot::SetPadding(const uB_Value& vPaddingX, const uB_Value& vPaddingY)
{
    m_vPaddingX = vPaddingX;
    m_vPaddingY = vPaddingY;
    UpdateWindow();
}

void CGUIPlot::GetPadding(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vPaddingX;
    vY = m_vPaddingY;
}

void CGUIPlot::SetLabelSpacingY(const uB_UInt& uiSpacing)
{
    // 0 is rejected because DrawAxis uses the spacing both as a modulo divisor and as the step
    // between labels.
    if (uiSpacing == m_uiLabelSpacingY || uiSpacing == 0)
        return;
    m_uiLabelSpacingY = uiSpacing;
    CalcDecimals();
    InvalidateArea();
}

void CGUIPlot::SetFontID(const FontResource_t& eFont)
{
    if (eFont == m_eFontID)
        return;
    // The member is passed to ReplaceFont, which is left to change it; this method never assigns
    // m_eFontID itself.
    GUIControlHelpers::ReplaceFont(m_eFontID, eFont);
    InvalidateArea();
}

void CGUIPlot::SetAxisColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_AXISCOLOR, uiColor);
    InvalidateArea();
}

void CGUIPlot::SetAxisColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_AXISCOLOR, eProperty);
    InvalidateArea();
}

void CGUIPlot::SetLineColor(const uB_UInt& uiIndex, const uB_UInt& uiColor)
{
    // The plot is redrawn only when the helper reports that it set the colour.
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, uiColor,
                                     "CGUIPlot::SetLineColor"))
        InvalidateArea();
}

void CGUIPlot::SetLineColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, eProperty,
                                     "CGUIPlot::SetLineColor"))
        InvalidateArea();
}

void CGUIPlot::SetLineWidth(const uB_Value& v)
{
    m_vDrawLineWidth = v;
    InvalidateArea();
}

void CGUIPlot::SetWidth(const uB_Value& vWidth)
{
    // A new width changes how many segments fit, so the window is recomputed.
    CGUIObject::SetWidth(vWidth);
    UpdateWindow();
}

void CGUIPlot::SetHeight(const uB_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    UpdateWindow();
}

// ---------------------------------------------------------------------------------------------
// Drawing and interaction

void CGUIPlot::DrawAxis()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const uB_Value sx = GetAbsXPos();
    const uB_Value sy = GetAbsYPos();
    const uB_Value H = GetHeight();
    const uB_Value left = sx + m_vPaddingX;
    const uB_Value top = sy + m_vPaddingY;
    // y0 is the zero line: the vertical middle moved by the drag offset. gy keeps only the
    // offset's remainder modulo the spacing, so labels scroll with a drag yet stay near the
    // middle; height 200, offset 47 and spacing 20 give sy + 107. C++ keeps the sign, so offset
    // -47 gives sy + 93.
    const uB_Value y0 = sy + H / 2 + m_vOffset;
    const uB_Value right = sx + m_vWidthVisible;
    const uB_Value bottom = sy + m_vHeightVisible - m_vPaddingY;
    const uB_Value gy = sy + H / 2 +
                        static_cast<uB_Value>(GUITruncToInt64(m_vOffset) % static_cast<long long>(m_uiLabelSpacingY));

    rkGfx.SetLineWidth(m_vAxisLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
    rkGfx.Line(CGUIRect(left, y0, right, y0));
    rkGfx.Line(CGUIRect(left, top, left, bottom));
    rkGfx.SetFont(m_eFontID);

    double dLow = 0;
    double dHigh = 0;
    GUIChartHelpers::VisibleRange(true, dLow, dHigh);
    // Tick marks on the zero line every m_vScalingX pixels from the axis to the right edge,
    // limited to the visible span widened by one pixel.
    GUIChartHelpers::Walk(left, m_vScalingX, right, true, dLow - 1, dHigh + 1, [&](double d) {
        const uB_Value x = static_cast<uB_Value>(d);
        rkGfx.Line(CGUIRect(x, y0 - 3, x, y0 + 3));
    });

    const double dSpacing = static_cast<double>(m_uiLabelSpacingY);
    // gy is moved up by whole spacings to the first grid line at or above the top padding: with sy
    // 0, gy 107, top 5 and spacing 20, ceil(5.1) = 6 steps give -13.
    double dStart = gy;
    if (dStart > top)
        dStart -= std::ceil((dStart - top) / dSpacing) * dSpacing;
    GUIChartHelpers::VisibleRange(false, dLow, dHigh);
    GUIChartHelpers::Walk(dStart, dSpacing, gy + H / 2 - m_vPaddingY, true, dLow - dSpacing, dHigh + dSpacing,
                       [&](double d) {
        const uB_Value y = static_cast<uB_Value>(d);
        // Negated before truncating: the smallest integer has no negation.
        const uB_String kText = m_bFloatForAxis ? uB_String(-(y - y0) * m_vScalingY, m_ubDecimals)
                                                : uB_String(GUITruncToInt(-((y - y0) * m_vScalingY)));
        uB_Value w = 0;
        uB_Value h = 0;
        rkGfx.RequiredSpace(&kText, w, h);
        rkGfx.Text(left - (5 + w), y - h / 2, &kText);
        rkGfx.Line(CGUIRect(left - 3, y, left + 3, y));
    });
}

void CGUIPlot::DrawData(const uB_UInt& uiDataIndex)
{
    if (uiDataIndex >= m_kData.size())
        return;
    const std::vector<float>& rk = m_kData[uiDataIndex];
    const uB_UInt uiSize = static_cast<uB_UInt>(rk.size());
    // Without the size check the index arithmetic below could reach past the ring.
    if (uiSize == 0 || m_uiReadLength > uiSize)
        return;
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_LINECOLOR + uiDataIndex));
    const uB_Value left = GetAbsXPos() + m_vPaddingX;
    const uB_Value y0 = GetAbsYPos() + GetHeight() / 2 + m_vOffset;
    // The newest sample drawn is the one just before the read index. With 300 slots, read index 10
    // and 30 segments, back is 31 and the start is 279, so segments run from slot 279 through slot
    // 9.
    const uB_UInt uiRead = m_uiReadIndex % uiSize;
    // read - (length + 1), wrapped into the ring.
    const uB_UInt uiBack = (m_uiReadLength + 1) % uiSize;
    const uB_UInt uiStart = uiRead >= uiBack ? uiRead - uiBack : uiRead + uiSize - uiBack;
    // Only the segments over the visible columns: a record's padding cannot make a frame walk
    // thousands of segments beside the screen.
    double dLow = 0;
    double dHigh = 0;
    GUIChartHelpers::VisibleRange(true, dLow, dHigh);
    // Visible columns get one extra column of margin on each side, and the end is capped at
    // m_uiReadLength.
    const double dFirst = std::floor((dLow - left) / m_vScalingX) - 1;
    const uB_UInt uiFirst = GUITruncToSize(dFirst);
    const uB_UInt uiLast = GUITruncToSize(std::ceil((dHigh - left) / m_vScalingX) + 1);
    const uB_UInt uiEnd = uiLast < m_uiReadLength ? uiLast : m_uiReadLength;
    for (uB_UInt i = uiFirst; i < uiEnd; ++i)
    {
        const uB_Value a = rk[(uiStart + i) % uiSize] / m_vScalingY;
        const uB_Value b = rk[(uiStart + i + 1) % uiSize] / m_vScalingY;
        // A segment is skipped when either end is infinite or NaN, for example after dividing by a
        // vertical scaling of 0.
        if (!std::isfinite(a) || !std::isfinite(b))
            continue;
        const uB_Value x = left + static_cast<uB_Value>(i) * m_vScalingX;
        rkGfx.Line(CGUIRect(x, y0 - a, x + m_vScalingX, y0 - b));
    }
}

// Axis first, then sources in index order, so curves cover the axis and later sources cover
// earlier ones.
uB_Bool CGUIPlot::DoDraw()
{
    // Curves and labels end at the object's edges.
    GUIChartHelpers::CScopedClip kClip(
        CGUIRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + m_vWidthVisible, GetAbsYPos() + m_vHeightVisible));
    DrawAxis();
    for (uB_UInt i = 0; i < m_uiNumberOfDataSources; ++i)
        DrawData(i);
    return true;
}

// Only the vertical delta is used: dragging moves the zero line. The return value reports whether
// the drag was taken.
uB_Bool CGUIPlot::DoDrag(const uB_Value&, const uB_Value& vDeltaY, const uB_Value&, const uB_Value&)
{
    if (m_bInteractive)
    {
        m_vOffset += vDeltaY;
        InvalidateArea();
    }
    return m_bInteractive;
}

// A double click puts the zero line back in the middle.
uB_Bool CGUIPlot::DoDoubleClick(const uB_Value&, const uB_Value&)
{
    if (m_bInteractive)
    {
        m_vOffset = 0;
        InvalidateArea();
    }
    return m_bInteractive;
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIPlot::WriteToStream(uB_Bool bWriteClassID)
{
    // The order of fields must match ReadFromStream's reads. Samples and the read and write
    // indices are not stored, so a loaded plot starts with zeroed rings.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PLOT, cuiStreamVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
    w.WriteCommentTag("GUIPlot");
    w.WriteUInt(m_uiNumberOfDataSources, "NumberOfDataSources");
    w.WriteUInt(m_uiBufferSize, "BufferSize");
    w.WriteBool(m_bAutomaticRefresh, "AutomaticRefresh");
    w.WriteUInt(m_uiRefreshInterval, "RefreshInterval");
    w.WriteBool(m_bRetainValues, "RetainValues");
    w.WriteUInt(m_uiLabelSpacingY, "Label-Spacing");
    w.WriteFloat(m_vScalingX, "ScalingX");
    w.WriteFloat(m_vScalingY, "ScalingY");
    w.WriteFloat(m_vOffset, "Offset");
    w.WriteFloat(m_vPaddingX, "PaddingX");
    w.WriteFloat(m_vPaddingY, "PaddingY");
    w.WriteFontID(m_eFontID, "Font");
    w.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    w.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    GUIChartHelpers::WriteColors(*this, INDEX_LINECOLOR, m_uiNumberLineColors, "LineColors");
    w.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    w.WriteBool(m_bInteractive, "Interactive");
    w.WriteCommentTag("/GUIPlot");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIPlot::ReadFromStream()
{
    // DeInit drops the timer entry, the font and the line colours before the record rebuilds them.
    DeInit();
    ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& r = CGUIStreamReader::GetInstance();
    r.DeleteCommentTag("GUIPlot");
    const uB_UInt uiSources = r.ReadUInt("NumberOfDataSources");
    const uB_UInt uiBufferSize = r.ReadUInt("BufferSize");
    // The size is checked before anything is allocated from it, and the reader's current line goes
    // into the exception.
    if (uiBufferSize > MAX_STREAMED_BUFFER_SIZE)
        throw CGUIStreamingException(uB_String(), r.GetCurLine(), uB_String("BufferSize"), uB_String(uiBufferSize));
    const uB_Bool bAutomatic = r.ReadBool("AutomaticRefresh");
    const uB_UInt uiInterval = r.ReadUInt("RefreshInterval");
    m_bRetainValues = r.ReadBool("RetainValues");
    // The helper rejects a zero spacing, which DrawAxis could not step by.
    m_uiLabelSpacingY = GUIChartHelpers::ReadNonZeroUInt("Label-Spacing");
    const uB_Value vScalingX = r.ReadFloat("ScalingX");
    const uB_Value vScalingY = r.ReadFloat("ScalingY");
    m_vOffset = r.ReadFloat("Offset");
    m_vPaddingX = r.ReadFloat("PaddingX");
    m_vPaddingY = r.ReadFloat("PaddingY");
    const FontResource_t eFont = r.ReadFontID("Font");
    SetColorProperty(INDEX_AXISCOLOR, r.ReadColor("AxisColor"));
    m_vAxisLineWidth = r.ReadFloat("AxisLineWidth");
    GUIChartHelpers::ReadColors(*this, INDEX_LINECOLOR, m_uiNumberLineColors, "LineColors");
    m_vDrawLineWidth = r.ReadFloat("DrawLineWidth");
    m_bInteractive = r.ReadBool("Interactive");
    r.DeleteCommentTag("/GUIPlot");

    // Buffer shape and scaling are applied through their setters only after the whole record is
    // read, so rings, decimals and window are derived from the final values.
    SetNumberOfDataSources(uiSources);
    SetBufferSize(uiBufferSize);
    SetScaling(vScalingX, vScalingY);
    UpdateWindow();
    GUIControlHelpers::ReplaceFont(m_eFontID, eFont);
    // The timer is registered directly, not through SetRefresh: DeInit removed the callback but
    // kept the old flags, so SetRefresh could return early as unchanged and leave the plot
    // unregistered.
    m_bAutomaticRefresh = bAutomatic;
    m_uiRefreshInterval = uiInterval;
    if (m_bAutomaticRefresh)
        Manager().GetTimer().AddAnimationCallback(m_uiRefreshInterval, this);
}
