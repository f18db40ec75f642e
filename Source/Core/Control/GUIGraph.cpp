// CGUIGraph: axes with labelled ticks, sampling of the application's functions, the movable origin and the stream format.
#include "Control/GUIGraph.h"

#include "GUIChartHelpers_p.h"
#include "GUIControlHelpers_p.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"
#include "Utils/GUITrace.h"

#include <cmath>

namespace
{
// Version written by WriteToStream. ReadFromStream accepts 0 to 1 but reads a single layout for
// every version.
const uB_UInt cuiStreamVersion = 1;
const uB_UInt cuiMinStreamVersion = 0;

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }

// The whole part of vOffset, remainder the spacing, with the offset's sign: ticks fall on whole
// multiples of the spacing from the origin.
uB_Value GridShift(uB_Value vOffset, uB_UInt uiSpacing)
{
    // Truncates first, then takes the remainder with C++ %, whose sign follows the dividend: an
    // offset of 47.8 with spacing 20 gives 7, and an offset of -47.8 gives -7.
    return static_cast<uB_Value>(GUITruncToInt64(vOffset) % static_cast<long long>(uiSpacing));
}

// The first position of start - k x spacing (k >= 0) that is not right of (below) vLimit.
double LowerTo(double dStart, double dSpacing, double dLimit)
{
    // A start at or left of the limit, or a NaN start, is returned unchanged. Otherwise it steps
    // back whole spacings: start 107, spacing 20, limit 0 gives 107 - 6*20 = -13.
    if (!(dStart > dLimit))
        return dStart;
    return dStart - std::ceil((dStart - dLimit) / dSpacing) * dSpacing;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CGUIGraph::CGUIGraph() : CGUIObject()
{
    // SetDefaults must come before Init, because Init requests m_eFontID and seeds the colour
    // slots from the default colour fields.
    SetDefaults();
    Init();
}

CGUIGraph::CGUIGraph(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    SetDefaults();
    Init();
}

// Builds this object's own slots and font request through SetDefaults and Init, then overwrites
// them with the source's values.
CGUIGraph::CGUIGraph(const CGUIGraph& rkOther) : CGUIObject(rkOther), CGUIColorPropertyObserver()
{
    SetDefaults();
    Init();
    CopyFrom(rkOther);
}

// Reuses this object's existing slots and font, so it calls neither DeInit nor Init.
CGUIGraph& CGUIGraph::operator=(const CGUIGraph& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        CopyFrom(rkOther);
    }
    return *this;
}

// Releases the font and removes the line-colour slots that Init and CopyFrom added.
CGUIGraph::~CGUIGraph() { DeInit(); }

// Offsets are in pixels from the object's centre. Scalings are values per pixel, so 0.05 makes 20
// pixels one unit. Spacings are in pixels.
void CGUIGraph::SetDefaults()
{
    m_eAxisStyleX = CGUICommonEnums::AS_LINEAR;
    m_vScalingX = 0.05f;
    m_uiLabelSpacingX = 20;
    m_uiValueSpacingX = 5;
    m_uiLogBaseX = 10;
    m_bFloatForX = false;
    m_ubDecimalsX = 0;
    m_eAxisStyleY = CGUICommonEnums::AS_LINEAR;
    m_vScalingY = 0.05f;
    m_uiLabelSpacingY = 20;
    m_uiLogBaseY = 10;
    m_bFloatForY = false;
    m_ubDecimalsY = 0;
    m_vOffsetX = 0;
    m_vOffsetY = 0;
    m_eFontID = DUMMY_FONT;
    m_uiAxisColor = 0xFF000000u;
    m_vAxisLineWidth = 2.0f;
    m_uiLineColor = 0xFF000000u;
    m_vDrawLineWidth = 1.0f;
    m_eHelpLines = CGUICommonEnums::AA_BOTH;
    m_uiHelpLineColor = 0xFFCCCCCCu;
    m_vHelpLineWidth = 1.0f;
    m_uiNumberLineColors = 1;
    m_bInteractive = true;
}

void CGUIGraph::Init()
{
    // The graph only stores the function pointers; nothing in this file deletes them.
    for (CGUIGraphFunction*& rpk : m_apkFunction)
        rpk = nullptr;
    // This request is released again through ReplaceFont in DeInit and SetFontID.
    Manager().GetResourceManager().RequestFontResource(m_eFontID);
    AddColorProperty(INDEX_AXISCOLOR, false, m_uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_HELPERCOLOR, false, m_uiHelpLineColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
    // The first line slot has already been seeded from the earlier value, so drawing uses that
    // slot and not this field. The field is only copied between graphs.
    m_uiLineColor = 0xFFFF0000u;
    m_uiNumberLineColors = 1;
    SetXMLTag("GUIGraph");
}

void CGUIGraph::DeInit()
{
    GUIControlHelpers::ReplaceFont(m_eFontID, DUMMY_FONT);
    // Removes only the slots that exist, so it also works when fewer line colours were added than
    // MAX_FUNCTIONS.
    for (uB_UInt i = 0; i < MAX_FUNCTIONS; ++i)
        if (INDEX_LINECOLOR + i < GetNOFColorProperties())
            RemoveColorProperty(INDEX_LINECOLOR + i);
}

// SetFontID is used instead of a plain copy so the held font resource is swapped. The function
// pointers are copied shallowly, so both graphs call the same function objects.
void CGUIGraph::CopyFrom(const CGUIGraph& rkOther)
{
    m_eAxisStyleX = rkOther.m_eAxisStyleX;
    m_vScalingX = rkOther.m_vScalingX;
    m_uiLabelSpacingX = rkOther.m_uiLabelSpacingX;
    m_uiValueSpacingX = rkOther.m_uiValueSpacingX;
    m_uiLogBaseX = rkOther.m_uiLogBaseX;
    m_bFloatForX = rkOther.m_bFloatForX;
    m_ubDecimalsX = rkOther.m_ubDecimalsX;
    m_eAxisStyleY = rkOther.m_eAxisStyleY;
    m_vScalingY = rkOther.m_vScalingY;
    m_uiLabelSpacingY = rkOther.m_uiLabelSpacingY;
    m_uiLogBaseY = rkOther.m_uiLogBaseY;
    m_bFloatForY = rkOther.m_bFloatForY;
    m_ubDecimalsY = rkOther.m_ubDecimalsY;
    m_vOffsetX = rkOther.m_vOffsetX;
    m_vOffsetY = rkOther.m_vOffsetY;
    SetFontID(rkOther.m_eFontID);
    m_uiAxisColor = rkOther.m_uiAxisColor;
    m_vAxisLineWidth = rkOther.m_vAxisLineWidth;
    m_uiLineColor = rkOther.m_uiLineColor;
    m_vDrawLineWidth = rkOther.m_vDrawLineWidth;
    m_eHelpLines = rkOther.m_eHelpLines;
    m_uiHelpLineColor = rkOther.m_uiHelpLineColor;
    m_vHelpLineWidth = rkOther.m_vHelpLineWidth;
    for (uB_UInt i = 0; i < MAX_FUNCTIONS; ++i)
        m_apkFunction[i] = rkOther.m_apkFunction[i];
    // The slots by their real indices: axis, helper lines, then each line colour.
    SetColorProperty(INDEX_AXISCOLOR, rkOther.GetColorProperty(INDEX_AXISCOLOR));
    SetColorProperty(INDEX_HELPERCOLOR, rkOther.GetColorProperty(INDEX_HELPERCOLOR));
    // Adds and fills one line slot for each of the source's line colours, before the count is
    // taken over.
    for (uB_UInt i = 0; i < rkOther.m_uiNumberLineColors; ++i)
    {
        AddColorProperty(INDEX_LINECOLOR + i, false, 0xFF000000u, DUMMY_PROPERTY);
        SetColorProperty(INDEX_LINECOLOR + i, rkOther.GetColorProperty(INDEX_LINECOLOR + i));
    }
    m_uiNumberLineColors = rkOther.m_uiNumberLineColors;
    m_bInteractive = rkOther.m_bInteractive;
}

// ---------------------------------------------------------------------------------------------
// Settings

void CGUIGraph::SetFunction(const uB_UInt& uiIndex, CGUIGraphFunction* pkFunction)
{
    // An out-of-range index is logged and ignored. A null pointer is accepted and clears the
    // entry, and DrawData then skips that index.
    if (uiIndex >= MAX_FUNCTIONS)
    {
        GUI_LOG_WARNING(uB_String("CGUIGraph::SetFunction: index ") + uB_String(uiIndex) +
                        uB_String(" is not below 10; ignored.\n"));
        return;
    }
    m_apkFunction[uiIndex] = pkFunction;
}

CGUIGraphFunction* CGUIGraph::GetFunction(const uB_UInt& uiIndex) const
{
    // Out-of-range indices yield nullptr, so callers such as DrawData need no range check of their
    // own.
    return uiIndex < MAX_FUNCTIONS ? m_apkFunction[uiIndex] : nullptr;
}

void CGUIGraph::SetAxisStyle(const CGUICommonEnums::AxisStyle_t& eX, const CGUICommonEnums::AxisStyle_t& eY)
{
    m_eAxisStyleX = eX;
    m_eAxisStyleY = eY;
    // Label decimals depend on the style, because logarithmic axes always use float labels.
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::GetAxisStyle(CGUICommonEnums::AxisStyle_t& eX, CGUICommonEnums::AxisStyle_t& eY) const
{
    eX = m_eAxisStyleX;
    eY = m_eAxisStyleY;
}

// Each axis is handled on its own: a scaling that is unchanged, 0 or negative leaves that axis
// untouched. The offset is rescaled so the value at the centre stays the same: 40 px at 0.05 is 2
// units, which becomes 20 px at 0.1.
void CGUIGraph::SetScaling(const uB_Value& vX, const uB_Value& vY)
{
    if (vX != m_vScalingX && vX > 0)
    {
        m_vOffsetX *= m_vScalingX / vX;
        m_vScalingX = vX;
        CalcDecimals();
        InvalidateArea();
    }
    if (vY != m_vScalingY && vY > 0)
    {
        m_vOffsetY *= m_vScalingY / vY;
        m_vScalingY = vY;
        CalcDecimals();
        InvalidateArea();
    }
}

void CGUIGraph::GetScaling(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vScalingX;
    vY = m_vScalingY;
}

void CGUIGraph::SetLabelSpacing(const uB_UInt& uiX, const uB_UInt& uiY)
{
    // Both spacings must be non-zero, since GridShift divides by them.
    if (uiX == 0 || uiY == 0)
    {
        GUI_LOG_WARNING("CGUIGraph::SetLabelSpacing: a spacing of 0 is ignored.\n");
        return;
    }
    m_uiLabelSpacingX = uiX;
    m_uiLabelSpacingY = uiY;
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::GetLabelSpacing(uB_UInt& uiX, uB_UInt& uiY) const
{
    uiX = m_uiLabelSpacingX;
    uiY = m_uiLabelSpacingY;
}

void CGUIGraph::SetValueSpacing(const uB_UInt& uiSpacing)
{
    if (uiSpacing == 0)
    {
        GUI_LOG_WARNING("CGUIGraph::SetValueSpacing: a spacing of 0 is ignored.\n");
        return;
    }
    // Sets the pixel step between samples in DrawData. Only X has a value spacing.
    m_uiValueSpacingX = uiSpacing;
    InvalidateArea();
}

void CGUIGraph::SetLogBase(const uB_UInt& uiX, const uB_UInt& uiY)
{
    // Not checked: a base of 0 or 1 produces non-finite samples, which DrawData leaves out.
    m_uiLogBaseX = uiX;
    m_uiLogBaseY = uiY;
    InvalidateArea();
}

void CGUIGraph::GetLogBase(uB_UInt& uiX, uB_UInt& uiY) const
{
    uiX = m_uiLogBaseX;
    uiY = m_uiLogBaseY;
}

void CGUIGraph::SetOffset(const uB_Value& vX, const uB_Value& vY)
{
    m_vOffsetX = vX;
    m_vOffsetY = vY;
    InvalidateArea();
}

void CGUIGraph::GetOffset(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vOffsetX;
    vY = m_vOffsetY;
}

void CGUIGraph::SetFontID(const FontResource_t& eFont)
{
    if (eFont == m_eFontID)
        return;
    // Swaps the held font resource for the new one, rather than simply overwriting the id.
    GUIControlHelpers::ReplaceFont(m_eFontID, eFont);
    InvalidateArea();
}

void CGUIGraph::SetAxisColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_AXISCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGraph::SetAxisColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_AXISCOLOR, eProperty);
    InvalidateArea();
}

void CGUIGraph::SetHelperLinesColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_HELPERCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGraph::SetHelperLinesColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_HELPERCOLOR, eProperty);
    InvalidateArea();
}

void CGUIGraph::SetLineColor(const uB_UInt& uiIndex, const uB_UInt& uiColor)
{
    // Redraws only when SetSeriesColor reports that it set the colour.
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, uiColor,
                                     "CGUIGraph::SetLineColor"))
        InvalidateArea();
}

void CGUIGraph::SetLineColor(const uB_UInt& uiIndex, const GlobalProperty_t& eProperty)
{
    if (GUIChartHelpers::SetSeriesColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, eProperty,
                                     "CGUIGraph::SetLineColor"))
        InvalidateArea();
}

void CGUIGraph::SetLineWidth(const uB_Value& v)
{
    m_vDrawLineWidth = v;
    InvalidateArea();
}

void CGUIGraph::SetHelperLineWidth(const uB_Value& v)
{
    m_vHelpLineWidth = v;
    InvalidateArea();
}

void CGUIGraph::SetHelperLines(const CGUICommonEnums::AxisAlignment_t& e)
{
    m_eHelpLines = e;
    InvalidateArea();
}

uB_Value CGUIGraph::Lin2Log(const uB_UInt& uiLogFactor, const uB_Value& vValue)
{
    // Returns base to the power of the value: base 10 and value 2 give 100.
    return static_cast<uB_Value>(std::pow(static_cast<double>(uiLogFactor), static_cast<double>(vValue)));
}

uB_Value CGUIGraph::Log2Lin(const uB_UInt& uiLogFactor, uB_Value vValue)
{
    // Takes the logarithm in the given base as a ratio of log10 values: base 10 and 1000 give 3.
    // Negative values return 0; 0 gives minus infinity, which DrawData filters out.
    if (vValue < 0)
        return 0;
    const double dDivisor = std::log10(static_cast<double>(uiLogFactor));
    return static_cast<uB_Value>(std::log10(static_cast<double>(vValue)) / dDivisor);
}

void CGUIGraph::CalcDecimals()
{
    // Logarithmic labels show fractional powers, so they are always floats with the maximum number
    // of decimals. Linear axes derive their decimals from the label spacing and the scaling.
    if (m_eAxisStyleX == CGUICommonEnums::AS_LOGARITHMIC)
    {
        m_bFloatForX = true;
        m_ubDecimalsX = MAX_NUMBER_OF_DECIMALS;
    }
    else
        m_ubDecimalsX = GUIChartHelpers::CalcDecimals(m_uiLabelSpacingX, m_vScalingX, m_bFloatForX);
    if (m_eAxisStyleY == CGUICommonEnums::AS_LOGARITHMIC)
    {
        m_bFloatForY = true;
        m_ubDecimalsY = MAX_NUMBER_OF_DECIMALS;
    }
    else
        m_ubDecimalsY = GUIChartHelpers::CalcDecimals(m_uiLabelSpacingY, m_vScalingY, m_bFloatForY);
}

// ---------------------------------------------------------------------------------------------
// Drawing and interaction

uB_String CGUIGraph::LabelText(uB_Value vValue, CGUICommonEnums::AxisStyle_t eStyle, uB_Bool bFloat,
                               uB_UByte ubDecimals, uB_UInt uiLogBase) const
{
    if (eStyle == CGUICommonEnums::AS_LINEAR)
        return bFloat ? uB_String(vValue, ubDecimals) : uB_String(GUITruncToInt(vValue));
    if (eStyle == CGUICommonEnums::AS_LOGARITHMIC)
        return uB_String(Lin2Log(uiLogBase, vValue), ubDecimals);
    return uB_String();
}

// ox and oy are the origin: the centre moved by the offset. gx and gy are the centre moved by
// GridShift, so ticks lie whole spacings from the origin. With sx=0, W=200, offset 47 and spacing
// 20, ox=147 and gx=107; the walk starts at LowerTo(107,20,0)=-13 and runs up to 207.
void CGUIGraph::DrawAxis()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const uB_Value sx = GetAbsXPos();
    const uB_Value sy = GetAbsYPos();
    const uB_Value W = GetWidth();
    const uB_Value H = GetHeight();
    const uB_Value ox = sx + W / 2 + m_vOffsetX;
    const uB_Value oy = sy + H / 2 + m_vOffsetY;
    const uB_Value ex = sx + W;
    const uB_Value ey = sy + H;
    const uB_Value gx = sx + W / 2 + GridShift(m_vOffsetX, m_uiLabelSpacingX);
    const uB_Value gy = sy + H / 2 + GridShift(m_vOffsetY, m_uiLabelSpacingY);
    // An origin scaled out of the number range has no axes to draw.
    if (!std::isfinite(ox) || !std::isfinite(oy))
        return;

    rkGfx.SetLineWidth(m_vAxisLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
    rkGfx.Line(CGUIRect(sx, oy, ex, oy));
    rkGfx.Line(CGUIRect(ox, sy, ox, ey));
    rkGfx.SetFont(m_eFontID);

    // Half length of a tick mark, which grows with the axis line width.
    const uB_Value vTick = 2 + m_vAxisLineWidth;
    double dLow = 0;
    double dHigh = 0;
    GUIChartHelpers::VisibleRange(true, dLow, dHigh);
    const double dSpacingX = static_cast<double>(m_uiLabelSpacingX);
    // Limited to the visible range, widened by one spacing on each side.
    GUIChartHelpers::Walk(LowerTo(gx, dSpacingX, sx), dSpacingX, gx + W / 2, true, dLow - dSpacingX, dHigh + dSpacingX,
                       [&](double d) {
        const uB_Value x = static_cast<uB_Value>(d);
        // The value at a tick is its pixel distance from the origin times the scaling: x=107,
        // ox=147 and 0.05 give -2.
        const uB_String kText = LabelText((x - ox) * m_vScalingX, m_eAxisStyleX, m_bFloatForX, m_ubDecimalsX,
                                          m_uiLogBaseX);
        if (m_eHelpLines == CGUICommonEnums::AA_VERTICAL || m_eHelpLines == CGUICommonEnums::AA_BOTH)
        {
            // The helper-line width and colour are set again on every tick, because the label and
            // tick below switch back to the axis width and colour.
            rkGfx.SetLineWidth(m_vHelpLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_HELPERCOLOR));
            rkGfx.Line(CGUIRect(x, sy, x, ey));
        }
        uB_Value w = 0;
        uB_Value h = 0;
        rkGfx.RequiredSpace(&kText, w, h);
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
        // The label is centred under the tick, just below the X axis.
        rkGfx.Text(x - w / 2, oy + 4 + m_vAxisLineWidth, &kText);
        rkGfx.Line(CGUIRect(x, oy - vTick, x, oy + vTick));
    });

    GUIChartHelpers::VisibleRange(false, dLow, dHigh);
    const double dSpacingY = static_cast<double>(m_uiLabelSpacingY);
    GUIChartHelpers::Walk(LowerTo(gy, dSpacingY, sy), dSpacingY, gy + H / 2, true, dLow - dSpacingY, dHigh + dSpacingY,
                       [&](double d) {
        const uB_Value y = static_cast<uB_Value>(d);
        // Negated because screen Y grows downward: a tick 40 px above the origin at 0.05 is
        // labelled 2.
        const uB_String kText = LabelText(-(y - oy) * m_vScalingY, m_eAxisStyleY, m_bFloatForY, m_ubDecimalsY,
                                          m_uiLogBaseY);
        if (m_eHelpLines == CGUICommonEnums::AA_HORIZONTAL || m_eHelpLines == CGUICommonEnums::AA_BOTH)
        {
            rkGfx.SetLineWidth(m_vHelpLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_HELPERCOLOR));
            rkGfx.Line(CGUIRect(sx, y, ex, y));
        }
        uB_Value w = 0;
        uB_Value h = 0;
        rkGfx.RequiredSpace(&kText, w, h);
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_AXISCOLOR));
        // Right-aligned just left of the Y axis and centred vertically on the tick.
        rkGfx.Text(ox - (4 + m_vAxisLineWidth + w), y - h / 2, &kText);
        rkGfx.Line(CGUIRect(ox - vTick, y, ox + vTick, y));
    });
}

// Draws one straight segment for each step of s pixels. Each segment converts its two end columns
// to values, calls the function at both, and maps the results back to pixels above the origin.
// Function i is drawn in line slot INDEX_LINECOLOR + i.
void CGUIGraph::DrawData(const uB_UInt& uiIndex)
{
    CGUIGraphFunction* pkFunction = GetFunction(uiIndex);
    if (pkFunction == nullptr)
        return;
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const uB_Value sx = GetAbsXPos();
    const uB_Value sy = GetAbsYPos();
    const uB_Value ex = sx + m_vWidthVisible;
    const uB_Value cx = sx + GetWidth() / 2;
    const uB_Value ox = cx + m_vOffsetX;
    const uB_Value oy = sy + GetHeight() / 2 + m_vOffsetY;
    const uB_Value s = static_cast<uB_Value>(m_uiValueSpacingX);
    const bool bLogX = m_eAxisStyleX == CGUICommonEnums::AS_LOGARITHMIC;
    const bool bLogY = m_eAxisStyleY == CGUICommonEnums::AS_LOGARITHMIC;
    if (!std::isfinite(ox) || !std::isfinite(oy))
        return;
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_LINECOLOR + uiIndex));

    auto Height = [&](uB_Float y) -> uB_Value {
        // Converts a function value to a pixel height. A logarithmic Y axis first takes the
        // exponent: 100 with base 10 gives 2, which at 0.05 is 40 px.
        return (bLogY ? Log2Lin(m_uiLogBaseY, y) : y) / m_vScalingY;
    };
    auto Segment = [&](double d) {
        const uB_Value x = static_cast<uB_Value>(d);
        // x=160, ox=140 and scaling 0.05 give d1=1; with s=5, d2=1.25.
        uB_Value d1 = (x - ox) * m_vScalingX;
        uB_Value d2 = (x + s - ox) * m_vScalingX;
        if (bLogX)
        {
            d1 = Lin2Log(m_uiLogBaseX, d1);
            d2 = Lin2Log(m_uiLogBaseX, d2);
        }
        const uB_Value p1 = Height(pkFunction->Calculate(d1));
        const uB_Value p2 = Height(pkFunction->Calculate(d2));
        // Samples that map to no number (a log of 0, a base of 0 or 1) are left out.
        if (std::isfinite(oy - p1) && std::isfinite(oy - p2))
            rkGfx.Line(CGUIRect(x, oy - p1, x + s, oy - p2));
    };
    double dLow = 0;
    double dHigh = 0;
    GUIChartHelpers::VisibleRange(true, dLow, dHigh);
    // Forward from the centre, then backward: only segments that reach the visible columns.
    GUIChartHelpers::Walk(cx, s, ex, true, dLow - s, dHigh, Segment);
    // The backward walk runs on negated positions so the same forward helper can step leftward
    // from the centre; Segment(-d) turns each position back.
    GUIChartHelpers::Walk(-static_cast<double>(cx), s, -static_cast<double>(sx), true, -dHigh, -(dLow - s),
                       [&](double d) { Segment(-d); });
}

uB_Bool CGUIGraph::DoDraw()
{
    // Curves and labels end at the object's edges.
    GUIChartHelpers::CScopedClip kClip(
        CGUIRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + m_vWidthVisible, GetAbsYPos() + m_vHeightVisible));
    // The axes come first, then the functions in index order, so the curves lie over the grid and
    // higher indices over lower ones.
    DrawAxis();
    for (uB_UInt i = 0; i < MAX_FUNCTIONS; ++i)
        DrawData(i);
    return true;
}

// Moves the origin by the drag delta. The return value tells whether the drag was used, so a
// non-interactive graph leaves it unhandled.
uB_Bool CGUIGraph::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value&, const uB_Value&)
{
    if (m_bInteractive)
    {
        m_vOffsetX += vDeltaX;
        m_vOffsetY += vDeltaY;
        InvalidateArea();
    }
    return m_bInteractive;
}

// Puts the origin back at the object's centre.
uB_Bool CGUIGraph::DoDoubleClick(const uB_Value&, const uB_Value&)
{
    if (m_bInteractive)
    {
        m_vOffsetX = 0;
        m_vOffsetY = 0;
        InvalidateArea();
    }
    return m_bInteractive;
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUIGraph::WriteToStream(uB_Bool bWriteClassID)
{
    // The order below must match ReadFromStream field for field.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GRAPH, cuiStreamVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
    w.WriteCommentTag("GUIGraph");
    w.WriteCommentTag("X-Axis");
    w.WriteUInt(static_cast<uB_UInt>(m_eAxisStyleX), "AxisStyle");
    w.WriteFloat(m_vScalingX, "Scaling");
    w.WriteUInt(m_uiLabelSpacingX, "Label-Spacing");
    w.WriteUInt(m_uiLogBaseX, "LogBase");
    w.WriteUInt(m_uiValueSpacingX, "Value-Spacing");
    w.WriteCommentTag("/X-Axis");
    w.WriteCommentTag("Y-Axis");
    w.WriteUInt(static_cast<uB_UInt>(m_eAxisStyleY), "AxisStyle");
    w.WriteFloat(m_vScalingY, "Scaling");
    w.WriteUInt(m_uiLabelSpacingY, "Label-Spacing");
    w.WriteUInt(m_uiLogBaseY, "LogBase");
    w.WriteCommentTag("/Y-Axis");
    w.WriteFloat(m_vOffsetX, "OffsetX");
    w.WriteFloat(m_vOffsetY, "OffsetY");
    w.WriteFontID(m_eFontID, "Font");
    w.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    w.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    w.WriteCommentTag("HelperLines");
    w.WriteUInt(static_cast<uB_UInt>(m_eHelpLines), "AxisAlignment");
    w.WriteColor(GetColorProperty(INDEX_HELPERCOLOR), "HelperColor");
    w.WriteFloat(m_vHelpLineWidth, "HelperLineWidth");
    w.WriteCommentTag("/HelperLines");
    GUIChartHelpers::WriteColors(*this, INDEX_LINECOLOR, m_uiNumberLineColors, "LineColors");
    w.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    w.WriteBool(m_bInteractive, "Interactive");
    w.WriteCommentTag("/GUIGraph");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIGraph::ReadFromStream()
{
    // DeInit first releases the font and removes the line slots, so ReadColors can rebuild the
    // slots from the record. The version from the header is not used.
    DeInit();
    ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& r = CGUIStreamReader::GetInstance();
    r.DeleteCommentTag("GUIGraph");
    r.DeleteCommentTag("X-Axis");
    m_eAxisStyleX = static_cast<CGUICommonEnums::AxisStyle_t>(r.ReadUInt("AxisStyle"));
    m_vScalingX = r.ReadFloat("Scaling");
    // Both spacings become divisors in GridShift, so they are read through the helper for non-zero
    // values.
    m_uiLabelSpacingX = GUIChartHelpers::ReadNonZeroUInt("Label-Spacing");
    m_uiLogBaseX = r.ReadUInt("LogBase");
    m_uiValueSpacingX = GUIChartHelpers::ReadNonZeroUInt("Value-Spacing");
    r.DeleteCommentTag("/X-Axis");
    r.DeleteCommentTag("Y-Axis");
    m_eAxisStyleY = static_cast<CGUICommonEnums::AxisStyle_t>(r.ReadUInt("AxisStyle"));
    m_vScalingY = r.ReadFloat("Scaling");
    m_uiLabelSpacingY = GUIChartHelpers::ReadNonZeroUInt("Label-Spacing");
    m_uiLogBaseY = r.ReadUInt("LogBase");
    r.DeleteCommentTag("/Y-Axis");
    m_vOffsetX = r.ReadFloat("OffsetX");
    m_vOffsetY = r.ReadFloat("OffsetY");
    // The font is held only once the whole record is read.
    const FontResource_t eFont = r.ReadFontID("Font");
    SetColorProperty(INDEX_AXISCOLOR, r.ReadColor("AxisColor"));
    m_vAxisLineWidth = r.ReadFloat("AxisLineWidth");
    r.DeleteCommentTag("HelperLines");
    m_eHelpLines = static_cast<CGUICommonEnums::AxisAlignment_t>(r.ReadUInt("AxisAlignment"));
    SetColorProperty(INDEX_HELPERCOLOR, r.ReadColor("HelperColor"));
    m_vHelpLineWidth = r.ReadFloat("HelperLineWidth");
    r.DeleteCommentTag("/HelperLines");
    GUIChartHelpers::ReadColors(*this, INDEX_LINECOLOR, m_uiNumberLineColors, "LineColors");
    m_vDrawLineWidth = r.ReadFloat("DrawLineWidth");
    m_bInteractive = r.ReadBool("Interactive");
    r.DeleteCommentTag("/GUIGraph");
    GUIControlHelpers::ReplaceFont(m_eFontID, eFont);
    // Decimals are not stored in the record, so they are derived again from the styles, spacings
    // and scalings just read.
    CalcDecimals();
    InvalidateArea();
}
