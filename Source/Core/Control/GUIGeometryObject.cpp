// CGUIGeometryObject: shapes, colours, drawing and the stream record.
#include "Control/GUIGeometryObject.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// Version that WriteToStream stamps on every record. ReadFromStream branches on older versions:
// records below 2 hold their own fields before the object part, 2 holds a single colour, 3 has no
// angles and 4 has no ring width.
const uB_UInt cuiClassVersion = 5;
const uB_UInt cuiMinClassVersion = 0;  // every older version is still read
const uB_Char* const cpcXMLTag = "GUIGeometryObject";
const uB_Char* const cpcGroupEndTag = "/GUIGeometryObject";
// Border colour used by the shorter constructor, and both colours used by the default constructor.
const uB_UInt cuiBlack = 0xFF000000u;
const uB_UInt cuiWhite = 0xFFFFFFFFu;
}  // namespace

// Delegates to the full constructor with the border colour fixed to cuiBlack, so only the fill
// colour comes from the caller.
CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const uB_UInt& uiColor,
                                       PrimitiveShape_t eShape, const uB_Value& vThickness, const uB_Bool& bFilled,
                                       const ObjectHandle_t& eID)
    : CGUIGeometryObject(pkParent, vX, vY, vWidth, vHeight, uiColor, cuiBlack, eShape, vThickness, bFilled, eID)
{
}

CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const uB_UInt& uiColor,
                                       const uB_UInt& uiBorderColor, PrimitiveShape_t eShape,
                                       const uB_Value& vThickness, const uB_Bool& bFilled, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eShape(eShape), m_vThickness(vThickness), m_bFilled(bFilled)
{
    // Init must come first: it adds the two colour slots, seeded black for the border and white
    // for the fill, and the two setters below then overwrite those slots with the caller's
    // colours.
    Init();
    SetBorderColor(uiBorderColor);
    SetColor(uiColor);
}

CGUIGeometryObject::CGUIGeometryObject()
{
    Init();
    SetBorderColor(cuiBlack);
    SetColor(cuiBlack);
}

CGUIGeometryObject::CGUIGeometryObject(const CGUIGeometryObject& kSource)
    : CGUIObject(kSource), CGUIColorPropertyObserver()
{
    // The copied object part brings no colour slots: they are made here, then filled from the source.
    Init();
    CopyAttributes(kSource);
}

// Unlike the copy constructor, this does not call Init, because this object already holds both
// colour slots; the self-check keeps CopyAttributes from reading the fields it is writing.
CGUIGeometryObject& CGUIGeometryObject::operator=(const CGUIGeometryObject& kSource)
{
    if (this != &kSource)
    {
        CGUIObject::operator=(kSource);
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIGeometryObject::~CGUIGeometryObject() {}

// Called by every constructor. It registers the slots INDEX_BORDERCOLOR and INDEX_COLOR, which
// GetColorValue in DoDraw reads back. It also refreshes m_vDimensionAdjustment, which DoDraw uses
// to inset the outline.
void CGUIGeometryObject::Init()
{
    SetFocussable(false);
    SetXMLTag(cpcXMLTag);
    AddColorProperty(INDEX_BORDERCOLOR, false, cuiBlack, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR, false, cuiWhite, DUMMY_PROPERTY);
    UpdateDimensionAdjustment();
}

// Copies the colour properties themselves rather than their resolved values, so a colour tied to a
// global property stays tied. The inset is recomputed because the thickness may have changed, and
// the area is invalidated because any field may differ.
void CGUIGeometryObject::CopyAttributes(const CGUIGeometryObject& kSource)
{
    m_eShape = kSource.m_eShape;
    m_bFilled = kSource.m_bFilled;
    m_vThickness = kSource.m_vThickness;
    m_vStartAngle = kSource.m_vStartAngle;
    m_vEndAngle = kSource.m_vEndAngle;
    m_vRotationAngle = kSource.m_vRotationAngle;
    m_vRingWidth = kSource.m_vRingWidth;
    SetColorProperty(INDEX_BORDERCOLOR, kSource.GetColorProperty(INDEX_BORDERCOLOR));
    SetColorProperty(INDEX_COLOR, kSource.GetColorProperty(INDEX_COLOR));
    UpdateDimensionAdjustment();
    InvalidateArea();
}

// Writes and invalidates only when the value really changes, so setting the same value again never
// triggers a redraw. T needs operator==.
template <class T>
void CGUIGeometryObject::Change(T& rtField, const T& tValue)
{
    if (rtField == tValue)
        return;
    rtField = tValue;
    InvalidateArea();
}

void CGUIGeometryObject::SetShape(PrimitiveShape_t eShape) { Change(m_eShape, eShape); }

// Does not use Change because a new thickness also moves the outline inset, so
// UpdateDimensionAdjustment must run before the redraw.
void CGUIGeometryObject::SetThickness(const uB_Value& vThickness)
{
    if (m_vThickness == vThickness)
        return;
    m_vThickness = vThickness;
    UpdateDimensionAdjustment();
    InvalidateArea();
}

void CGUIGeometryObject::SetFilled(const uB_Bool& bFilled) { Change(m_bFilled, bFilled); }
void CGUIGeometryObject::SetStartAngle(const uB_Value& vStartAngle) { Change(m_vStartAngle, vStartAngle); }
void CGUIGeometryObject::SetEndAngle(const uB_Value& vEndAngle) { Change(m_vEndAngle, vEndAngle); }
void CGUIGeometryObject::SetRotationAngle(const uB_Value& vRotationAngle) { Change(m_vRotationAngle, vRotationAngle); }
void CGUIGeometryObject::SetRingWidth(const uB_Value& vRingWidth) { Change(m_vRingWidth, vRingWidth); }

// Each colour has two overloads: one takes a literal colour value, the other a global property.
// Both overloads of a colour write the same slot.
void CGUIGeometryObject::SetColor(const uB_UInt& uiColor) { SetSlot(INDEX_COLOR, uiColor); }
void CGUIGeometryObject::SetColor(const GlobalProperty_t& eColor) { SetSlot(INDEX_COLOR, eColor); }
void CGUIGeometryObject::SetBorderColor(const uB_UInt& uiBorderColor) { SetSlot(INDEX_BORDERCOLOR, uiBorderColor); }
void CGUIGeometryObject::SetBorderColor(const GlobalProperty_t& eBorderColor)
{
    SetSlot(INDEX_BORDERCOLOR, eBorderColor);
}

// Lines are stroked in the fill colour. Closed shapes run up to two passes: a fill over the whole
// rectangle in the fill colour, then an outline over the inset rectangle in the border colour. The
// method returns true for every shape, including an unknown one, which is only logged.
uB_Bool CGUIGeometryObject::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const uB_UInt uiFillColor = GetColorValue(INDEX_COLOR);
    const uB_UInt uiBorderColor = GetColorValue(INDEX_BORDERCOLOR);
    rkGfx.SetForegroundColor(uiFillColor);
    rkGfx.SetLineWidth(m_vThickness);

    const uB_Value vX = GetAbsXPos();
    const uB_Value vY = GetAbsYPos();
    const uB_Value vW = m_vWidthVisible;
    const uB_Value vH = m_vHeightVisible;
    const uB_Value a = m_vDimensionAdjustment;
    // The wrapper reads the corners only, so a line's rectangle may be empty or turned around.
    const CGUIRect kInner(vX + a, vY + a, vX + vW - a, vY + vH - a);
    const CGUIRect kWhole(vX, vY, vX + vW, vY + vH);
    // A thickness of exactly 0 suppresses every stroke: all lines and every outline. Fills are
    // still drawn.
    const uB_Bool bLine = m_vThickness != 0.0f;

    switch (m_eShape)
    {
    case PS_LINE1:
        if (bLine)
            rkGfx.Line(kInner);
        break;
    // Swaps the Y corners to draw the other diagonal: an inner rectangle (10,10)-(50,30) gives a
    // line from (10,30) to (50,10).
    case PS_LINE2:
        if (bLine)
            rkGfx.Line(CGUIRect(kInner.GetX1(), kInner.GetY2(), kInner.GetX2(), kInner.GetY1()));
        break;
    case PS_VERTICAL_LINE:
        if (bLine)
        {
            // Half a pixel before the centre: the pixel column left of it on even widths.
            const uB_Value vCenter = vX + 0.5f * vW - 0.5f;
            // For example, vX=100 and vW=10 give a centre of 104.5.
            rkGfx.Line(CGUIRect(vCenter, vY, vCenter, vY + vH));
        }
        break;
    case PS_HORIZONTAL_LINE:
        if (bLine)
        {
            // Same rule along Y: vY=20 and vH=7 give a line at 23.
            const uB_Value vCenter = vY + 0.5f * vH - 0.5f;
            rkGfx.Line(CGUIRect(vX, vCenter, vX + vW, vCenter));
        }
        break;
    case PS_ELLIPSE:
    case PS_RECTANGLE:
    case PS_ARC:
    case PS_RING:
        // The fill covers the whole rectangle, the outline lies on the inset one.
        for (const uB_Bool bFill : {true, false})
        {
            // Skips the fill pass when the shape is not filled, and the outline pass when the
            // thickness is 0. The fill always runs first, so the outline lies on top of it.
            if (bFill ? !m_bFilled : !bLine)
                continue;
            const CGUIRect& kRect = bFill ? kWhole : kInner;
            // The colour is switched only before the outline, because the fill pass already uses
            // the fill colour set at the top. After the loop the foreground colour stays at the
            // border colour.
            if (!bFill)
                rkGfx.SetForegroundColor(uiBorderColor);
            if (m_eShape == PS_ELLIPSE)
                rkGfx.Ellipse(kRect, bFill);
            else if (m_eShape == PS_RECTANGLE)
                bFill ? rkGfx.FilledRect(kRect) : rkGfx.Rect(kRect);
            else if (m_eShape == PS_ARC)
                rkGfx.Arc(kRect, m_vStartAngle, m_vEndAngle, m_vRotationAngle, bFill);
            else
                rkGfx.Ring(kRect, m_vRingWidth, m_vStartAngle, m_vEndAngle, m_vRotationAngle, bFill);
        }
        break;
    default:
        GUI_LOG_ERROR(uB_String("CGUIGeometryObject::DoDraw: Illegal shape. \n"));
        break;
    }
    return true;
}

// The field order here must match the version-5 path of ReadFromStream. The border colour is
// written before the fill colour, and both are written as properties.
void CGUIGeometryObject::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GEOMETRYOBJECT, cuiClassVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcXMLTag);
    rkWriter.WriteInt(m_eShape, "PrimitiveShape");
    rkWriter.WriteFloat(m_vThickness, "Thickness");
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "FillColor");
    rkWriter.WriteBool(m_bFilled, "Filled");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteFloat(m_vRotationAngle, "RotationAngle");
    rkWriter.WriteFloat(m_vRingWidth, "RingWidth");
    rkWriter.WriteCommentTag(cpcGroupEndTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIGeometryObject::ReadFromStream()
{
    // Returns the record's version, which selects the layout below. Versions down to
    // cuiMinClassVersion are accepted.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // These records have a single colour, which goes to the fill only; the border keeps its
    // current value. Angles and ring width are not read.
    if (uiVersion < 2)
    {
        // The oldest records hold their own fields first and the object part last.
        SetColor(rkReader.ReadHex("Color"));
        m_eShape = static_cast<PrimitiveShape_t>(rkReader.ReadInt("PrimitiveShape"));
        m_vThickness = rkReader.ReadFloat("Thickness");
        m_bFilled = rkReader.ReadBool("Filled");
        CGUIObject::ReadFromStream();
    }
    else
    {
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcXMLTag);
        // Version 2 stored one colour that served as both fill and border.
        if (uiVersion == 2)
        {
            const uB_UInt uiColor = rkReader.ReadHex("Color");
            SetColor(uiColor);
            SetBorderColor(uiColor);
        }
        m_eShape = static_cast<PrimitiveShape_t>(rkReader.ReadInt("PrimitiveShape"));
        m_vThickness = rkReader.ReadFloat("Thickness");
        if (uiVersion >= 3)
        {
            SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadColor("BorderColor"));
            SetColorProperty(INDEX_COLOR, rkReader.ReadColor("FillColor"));
        }
        m_bFilled = rkReader.ReadBool("Filled");
        // Version-3 records have no angles; they get a 0 to 90 degree span with no rotation.
        if (uiVersion == 3)
        {
            m_vStartAngle = 0.0f;
            m_vEndAngle = 90.0f;
            m_vRotationAngle = 0.0f;
        }
        if (uiVersion >= 4)
        {
            m_vStartAngle = rkReader.ReadFloat("StartAngle");
            m_vEndAngle = rkReader.ReadFloat("EndAngle");
            m_vRotationAngle = rkReader.ReadFloat("RotationAngle");
        }
        // Records older than 5 leave the ring width at its current value.
        if (uiVersion >= 5)
            m_vRingWidth = rkReader.ReadFloat("RingWidth");
        rkReader.DeleteCommentTag(cpcGroupEndTag);
    }
    // The fields above were assigned directly, bypassing the setters, so the inset and the redraw
    // are done here once for the whole record.
    UpdateDimensionAdjustment();
    InvalidateArea();
}
