// CGUIShape: points, the screen transform, drawing and the stream record.
#include "Control/GUIShape.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <cmath>
#include <vector>

namespace
{
// Keeps a shape's points in a list and a screen array of the same count. It turns each listed
// point into screen coordinates and draws the array as a polygon, and it writes or reads the
// shape's stream record. AddPoint and ClearPoints change the list and rebuild the array at once.
// DoDraw recomputes the coordinates in place on every draw, so it uses the position, size and
// transform in effect at draw time. ReadFromStream collects points into a temporary list and takes
// them over only after the whole record has been read.
const uB_UInt cuiClassVersion = 1;
// Passed to ReadStreamingHeader together with cuiClassVersion as the oldest record version
// ReadFromStream accepts.
const uB_UInt cuiMinClassVersion = 0;
const uB_Char* const cpcXMLTag = "GUIShape";
// Multiplies m_vRotation, which is held in degrees, into radians for std::cos and std::sin in
// UpdatePoints.
const uB_Value cvDegreesToRadians = 0.017453292f;
}  // namespace

CGUIShape::CGUIShape(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIShape::CGUIShape()
{
    Init();
}

CGUIShape::~CGUIShape() { DeInit(); }

// Registers the border and fill colour slots with their defaults. Both constructors run this, so
// SetColor, SetBorderColor and DoDraw always find both slots.
void CGUIShape::Init()
{
    SetXMLTag(cpcXMLTag);
    AddColorProperty(INDEX_BORDERCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR, false, 0xFFFFFFFFu, DUMMY_PROPERTY);
}

// The pointer is set to null after delete[] so that a later delete[] in UpdatePoints does not free
// the same array twice.
void CGUIShape::DeInit()
{
    m_kPoints.SetQuantity(0, false);
    m_uiDrawCount = 0;
    delete[] m_pkDrawPoints;
    m_pkDrawPoints = nullptr;
}

void CGUIShape::ClearPoints()
{
    m_kPoints.SetQuantity(0, false);
    // Passing true reallocates the screen array to the new count of zero, so it becomes null and
    // DoDraw draws nothing.
    UpdatePoints(true);
}

void CGUIShape::AddPoint(CGUIPoint kPoint)
{
    m_kPoints.AddElement(kPoint, true);
    UpdatePoints(true);
}

// With bSizeChanged the screen array is reallocated to the list's count first; without it the
// existing array is only refilled. Each point is accumulated (when relative), scaled, rotated
// about the box centre, translated and then offset by the absolute position. Example: half size
// 50x50, scale 1, rotation 90, no translation, point (100,50): sx=50 and sy=0, so x is about 50
// and y about 100 before the absolute position is added.
void CGUIShape::UpdatePoints(const uB_Bool& bSizeChanged)
{
    const uB_UInt n = m_kPoints.GetQuantity();
    if (bSizeChanged)
    {
        delete[] m_pkDrawPoints;
        m_pkDrawPoints = n > 0 ? new CGUIPoint[n] : nullptr;
        m_uiDrawCount = n;
    }
    if (m_pkDrawPoints == nullptr)
        return;

    const uB_Value vHalfWidth = GetHalfWidth();
    const uB_Value vHalfHeight = GetHalfHeight();
    const uB_Value r = m_vRotation * cvDegreesToRadians;
    const uB_Value vCos = std::cos(r);
    const uB_Value vSin = std::sin(r);
    const uB_Value vAbsX = GetAbsXPos();
    const uB_Value vAbsY = GetAbsYPos();
    uB_Value lx = 0.0f;
    uB_Value ly = 0.0f;
    // The screen array holds m_uiDrawCount points: never written past, whatever the list holds.
    const uB_UInt uiCount = n < m_uiDrawCount ? n : m_uiDrawCount;
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        uB_Value x = m_kPoints[i].GetX();
        uB_Value y = m_kPoints[i].GetY();
        // Relative points are offsets from the previous accumulated point, and the first point is
        // taken as given. For example, (10,10), (5,0), (0,5) become (10,10), (15,10), (15,15).
        if (m_bRelative && i > 0)
        {
            x += lx;
            y += ly;
        }
        // The running point is stored before scaling and rotation. Offsets therefore add up in the
        // shape's own space, and the transform is applied to each sum.
        lx = x;
        ly = y;
        if (m_bTransformActive)
        {
            // Scaling works from the local origin. Subtracting the half size then makes the
            // rotation below turn about the centre of the box, and the half size is added back
            // afterwards.
            const uB_Value sx = x * m_kScale.GetX() - vHalfWidth;
            const uB_Value sy = y * m_kScale.GetY() - vHalfHeight;
            x = sx * vCos - sy * vSin + vHalfWidth + m_kTranslate.GetX();
            y = sx * vSin + sy * vCos + vHalfHeight + m_kTranslate.GetY();
        }
        m_pkDrawPoints[i] = CGUIPoint(x + vAbsX, y + vAbsY);
    }
}

void CGUIShape::SetColor(const uB_UInt& uiColor) { SetSlot(INDEX_COLOR, uiColor); }
void CGUIShape::SetColor(const GlobalProperty_t& eColor) { SetSlot(INDEX_COLOR, eColor); }
void CGUIShape::SetBorderColor(const uB_UInt& uiBorderColor) { SetSlot(INDEX_BORDERCOLOR, uiBorderColor); }
void CGUIShape::SetBorderColor(const GlobalProperty_t& eBorderColor) { SetSlot(INDEX_BORDERCOLOR, eBorderColor); }

// Refreshes the screen coordinates from the current state, fills with the fill colour when
// m_bFilled is set, then outlines with the border colour and line width. It returns true even when
// nothing was drawn.
uB_Bool CGUIShape::DoDraw()
{
    UpdatePoints(false);
    if (m_pkDrawPoints == nullptr)
        return true;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_bFilled)
    {
        rkGfx.SetForegroundColor(GetColorValue(INDEX_COLOR));
        rkGfx.Polygon(m_pkDrawPoints, m_uiDrawCount, true);
    }
    rkGfx.SetForegroundColor(GetColorValue(INDEX_BORDERCOLOR));
    rkGfx.SetLineWidth(m_vLineWidth);
    // Shapes with fewer than three points get no outline.
    if (m_uiDrawCount >= 3)
        rkGfx.Polygon(m_pkDrawPoints, m_uiDrawCount, false);
    return true;
}

// Writes the base object, then the colours, the line width, the points as a count followed by X/Y
// pairs, the fill flag and the transform. ReadFromStream reads the same fields in the same order.
void CGUIShape::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SHAPE, cuiClassVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcXMLTag);
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "FillColor");
    rkWriter.WriteFloat(m_vLineWidth, "LineWidth");
    rkWriter.WriteCommentTag("Points");
    rkWriter.WriteBool(m_bRelative, "Relative");
    rkWriter.WriteInt(static_cast<uB_Int>(m_kPoints.GetQuantity()), "PointCount");
    for (uB_UInt i = 0; i < m_kPoints.GetQuantity(); ++i)
    {
        rkWriter.WriteFloat(m_kPoints[i].GetX(), "X");
        rkWriter.WriteFloat(m_kPoints[i].GetY(), "Y");
    }
    rkWriter.WriteCommentTag("/Points");
    rkWriter.WriteBool(m_bFilled, "Filled");
    rkWriter.WriteCommentTag("Transform");
    rkWriter.WriteBool(m_bTransformActive, "Active");
    rkWriter.WriteFloat(m_kScale.GetX(), "ScaleX");
    rkWriter.WriteFloat(m_kScale.GetY(), "ScaleY");
    rkWriter.WriteFloat(m_vRotation, "Rotation");
    rkWriter.WriteFloat(m_kTranslate.GetX(), "TranslateX");
    rkWriter.WriteFloat(m_kTranslate.GetY(), "TranslateY");
    rkWriter.WriteCommentTag("/Transform");
    rkWriter.WriteCommentTag("/GUIShape");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIShape::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiMinClassVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcXMLTag);
    SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadColor("BorderColor"));
    SetColorProperty(INDEX_COLOR, rkReader.ReadColor("FillColor"));
    m_vLineWidth = rkReader.ReadFloat("LineWidth");
    rkReader.DeleteCommentTag("Points");
    m_bRelative = rkReader.ReadBool("Relative");
    // A negative count is logged and thrown as a streaming exception naming PointCount and the
    // reader's current line. The colours, line width and Relative flag read before it keep their
    // new values, while the points stay as they were.
    const uB_Int iCount = rkReader.ReadInt("PointCount");
    if (iCount < 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIShape::ReadFromStream: Invalid point count ") + uB_String(iCount) + ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String("PointCount"), uB_String());
    }
    // The count is only a promise of the file: the list grows with the points really read, so a
    // huge count ends at the end of the data instead of in one huge allocation.
    std::vector<CGUIPoint> akRead;
    for (uB_Int i = 0; i < iCount; ++i)
    {
        const uB_Value vX = rkReader.ReadFloat("X");
        const uB_Value vY = rkReader.ReadFloat("Y");
        akRead.push_back(CGUIPoint(vX, vY));
    }
    rkReader.DeleteCommentTag("/Points");
    m_bFilled = rkReader.ReadBool("Filled");
    rkReader.DeleteCommentTag("Transform");
    m_bTransformActive = rkReader.ReadBool("Active");
    const uB_Value vScaleX = rkReader.ReadFloat("ScaleX");
    const uB_Value vScaleY = rkReader.ReadFloat("ScaleY");
    m_kScale = CGUIPoint(vScaleX, vScaleY);
    m_vRotation = rkReader.ReadFloat("Rotation");
    const uB_Value vTranslateX = rkReader.ReadFloat("TranslateX");
    const uB_Value vTranslateY = rkReader.ReadFloat("TranslateY");
    m_kTranslate = CGUIPoint(vTranslateX, vTranslateY);
    rkReader.DeleteCommentTag("/Transform");
    rkReader.DeleteCommentTag("/GUIShape");
    // Taken over once the record is read whole: a record that breaks off leaves the points and
    // the screen array as they were, their counts equal.
    const uB_UInt uiOldCount = m_kPoints.GetQuantity();
    const uB_UInt uiNewCount = static_cast<uB_UInt>(akRead.size());
    // The list is resized and overwritten element by element. The screen array is rebuilt only
    // when the count changes, because with equal counts the UpdatePoints(false) call in DoDraw
    // refills the existing array.
    m_kPoints.SetQuantity(uiNewCount, false);
    for (uB_UInt i = 0; i < uiNewCount; ++i)
        m_kPoints[i] = akRead[i];
    if (uiNewCount != uiOldCount)
        UpdatePoints(true);
}
