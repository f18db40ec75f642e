// CGUIGroupContainer: the frame with its label gap, growing for new children, and the stream record.
#include "Control/GUIGroupContainer.h"

#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// Draws a rectangular frame, inset by the frame margins, whose top edge is broken around a text
// label that the container owns and deletes. Each single-attribute setter stores a new value and
// invalidates the area only when the value differs, while SetFrameMargin always invalidates. With
// auto-size on, each added child makes the container wider or taller, but never smaller, so the
// child fits inside margin plus padding; the label's text width follows the new width. The stream
// record holds the composite part, then the margins, colour, auto-size flag and label between the
// class tags, and reading replaces the label with the one loaded from the stream.
const uB_Char* const cpcGroupTag = "GUIGroupContainer";
const uB_UInt cuiGroupClassVersion = 1;
// Init uses this padding on both axes. The padding is not part of the stream record, so a loaded
// container keeps this value.
const uB_Value cvFramePadding = 5.0f;
}  // namespace

CGUIGroupContainer::CGUIGroupContainer() : CGUICompositeObject()
{
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init();
}

CGUIGroupContainer::~CGUIGroupContainer()
{
    // The container owns its label. SetText and ReadFromStream also delete the previous label
    // before they replace it.
    delete m_pkLabel;
}

void CGUIGroupContainer::Init()
{
    SetXMLTag(cpcGroupTag);
    m_vFrameMarginX = 0.0f;
    m_vFrameMarginY = 0.0f;
    m_vFramePaddingX = cvFramePadding;
    m_vFramePaddingY = cvFramePadding;
    m_uiFrameColor = 0xFF000000;
    m_bAutoSize = false;
    // Every construction path starts with an empty label. It becomes null only after
    // SetText(nullptr) or a stream record whose label loads as null, and SetLabel then creates a
    // new one.
    m_pkLabel = new CGUIText(this, uB_String(), 0.0f, 0.0f, true);
}

void CGUIGroupContainer::SetLabel(const uB_String& kText)
{
    if (m_pkLabel == nullptr)
    {
        m_pkLabel = new CGUIText(this, kText, 0.0f, 0.0f, true);
        InvalidateArea();
        return;
    }
    const uB_String* pkOld = m_pkLabel->GetText();
    // This returns early only when the text matches and the label's text ID is TEXT_START_TAG. A
    // label that holds a resource ID with the same text still gets SetTextString.
    if (pkOld != nullptr && *pkOld == kText && m_pkLabel->GetTextID() == TEXT_START_TAG)
        return;
    m_pkLabel->SetTextString(kText);
    InvalidateArea();
}

void CGUIGroupContainer::SetLabel(const TextResource_t& eTextID)
{
    // An unknown ID is only logged; it is still stored in the label below.
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
        GUI_LOG_ERROR(uB_String("CGUIGroupContainer::SetLabel: unknown text ID ") +
                      uB_String(static_cast<uB_Int>(eTextID)) + "\n");
    if (m_pkLabel == nullptr)
    {
        m_pkLabel = new CGUIText(this, eTextID, 0.0f, 0.0f, true);
        InvalidateArea();
        return;
    }
    if (m_pkLabel->GetTextID() == eTextID)
        return;
    m_pkLabel->SetTextID(eTextID);
    InvalidateArea();
}

void CGUIGroupContainer::SetText(CGUIText* pkText)
{
    // Passing the current label does nothing; otherwise the delete below would destroy the object
    // being installed.
    if (pkText == m_pkLabel)
        return;
    InvalidateArea();
    // SetText takes ownership of pkText, and the old label is destroyed.
    delete m_pkLabel;
    m_pkLabel = pkText;
    if (m_pkLabel != nullptr)
        m_pkLabel->SetContainingObject(this);
    // The area is invalidated both before the old label goes and after the new one is attached.
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameMarginX(const uB_Value& vMargin)
{
    if (vMargin == m_vFrameMarginX)
        return;
    m_vFrameMarginX = vMargin;
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameMarginY(const uB_Value& vMargin)
{
    if (vMargin == m_vFrameMarginY)
        return;
    m_vFrameMarginY = vMargin;
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameMargin(const uB_Value& vMarginX, const uB_Value& vMarginY)
{
    // Unlike the single-axis setters, this has no equality check and always invalidates.
    m_vFrameMarginX = vMarginX;
    m_vFrameMarginY = vMarginY;
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameColor(const uB_UInt& uiColor)
{
    if (uiColor == m_uiFrameColor)
        return;
    m_uiFrameColor = uiColor;
    InvalidateArea();
}

uB_Bool CGUIGroupContainer::AddObject(CGUIObject* pkObject)
{
    const uB_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    // Growth ignores bAdded, so a child is measured even when the base did not add it.
    if (!m_bAutoSize || pkObject == nullptr)
        return bAdded;
    // Example: padding 5 and margin 0 give vHX = 5. A child at relative x 100 with width 60 has
    // its right edge at 160. That is more than 150 − 5, so a container of width 150 grows to 165.
    const uB_Value vHX = m_vFramePaddingX + m_vFrameMarginX;
    const uB_Value vRight = pkObject->GetRelXPos() + pkObject->GetWidth();
    if (vRight > GetWidth() - vHX)
    {
        CGUICompositeObject::SetWidth(vRight + vHX);
        if (m_pkLabel != nullptr)
            m_pkLabel->SetTextWidth(GetWidth() - 2.0f * vHX);
    }
    const uB_Value vHY = m_vFramePaddingY + m_vFrameMarginY;
    const uB_Value vBottom = pkObject->GetRelYPos() + pkObject->GetHeight();
    // Height is grown the same way from the child's bottom edge. It is checked separately, so one
    // child can grow both axes.
    if (vBottom > GetHeight() - vHY)
        CGUICompositeObject::SetHeight(vBottom + vHY);
    return bAdded;
}

// This is called again after the label prints, because printing changes the wrapper's colour.
void CGUIGroupContainer::SetFrameColorOnWrapper() const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The wrapper multiplies the alpha by the global alpha factor.
    rkGfx.SetForegroundColor(m_uiFrameColor);
}

uB_Bool CGUIGroupContainer::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const uB_Value vX1 = GetAbsXPos();
    const uB_Value vY1 = GetAbsYPos();
    const uB_Value vX2 = GetAbsXPosREdge();
    const uB_Value vY2 = GetAbsYPosBEdge();
    const uB_Value mX = m_vFrameMarginX;
    const uB_Value mY = m_vFrameMarginY;
    SetFrameColorOnWrapper();
    rkGfx.SetLineWidth(1.0f);
    // These are the left, right and bottom edges, each inset by the margins. When the label is
    // null, no top edge is drawn at all.
    rkGfx.Line(CGUIRect(vX1 + mX, vY1 + mY, vX1 + mX, vY2 - mY));
    rkGfx.Line(CGUIRect(vX2 - mX, vY1 + mY, vX2 - mX, vY2 - mY));
    rkGfx.Line(CGUIRect(vX1 + mX, vY2 - mY, vX2 - mX, vY2 - mY));
    if (m_pkLabel != nullptr)
    {
        uB_Value vW = 0.0f;
        uB_Value vH = 0.0f;
        m_pkLabel->GetRequiredTextSpace(vW, vH);
        const uB_Value vLabelX = m_pkLabel->GetRelXPos();
        // The top edge runs from the left inset to the label's relative x, and then from the
        // label's end to the right inset. With a label at x 10 that needs 40 units of width, the
        // gap covers x1 + 10 to x1 + 50.
        rkGfx.Line(CGUIRect(vX1 + mX, vY1 + mY, vX1 + vLabelX, vY1 + mY));
        m_pkLabel->PrintText();
        // Printing sets its own colour.
        SetFrameColorOnWrapper();
        // The line width is reset together with the colour before the second top segment is drawn.
        rkGfx.SetLineWidth(1.0f);
        rkGfx.Line(CGUIRect(vX1 + vLabelX + vW, vY1 + mY, vX2 - mX, vY1 + mY));
    }
    return true;
}

void CGUIGroupContainer::ReadFromStream()
{
    ReadStreamingHeader(cuiGroupClassVersion, 0);
    // The label is deleted and nulled before the base part is read, so the container holds no
    // label while the rest of the record is read.
    delete m_pkLabel;
    m_pkLabel = nullptr;
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcGroupTag);
    // These fields are read in the same order WriteToStream writes them; any change must be made
    // in both places.
    m_vFrameMarginX = rkReader.ReadFloat("FrameMarginX");
    m_vFrameMarginY = rkReader.ReadFloat("FrameMarginY");
    m_uiFrameColor = rkReader.ReadHex("FrameColor");
    m_bAutoSize = rkReader.ReadBool("AutoSize");
    m_pkLabel = CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream();
    // A null result leaves the container without a label, and DoDraw then skips the top edge.
    if (m_pkLabel != nullptr)
        m_pkLabel->SetContainingObject(this);
    rkReader.DeleteCommentTag(uB_String("/") + cpcGroupTag);
}

void CGUIGroupContainer::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GROUPCONTAINER, cuiGroupClassVersion);
    // The composite part is written without its class ID; only this header carries one.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcGroupTag);
    rkWriter.WriteFloat(m_vFrameMarginX, "FrameMarginX");
    rkWriter.WriteFloat(m_vFrameMarginY, "FrameMarginY");
    rkWriter.WriteHex(m_uiFrameColor, "FrameColor");
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteTextToFile(m_pkLabel);
    rkWriter.WriteCommentTag(uB_String("/") + cpcGroupTag);
    WriteStreamingFooter(bWriteClassID);
}
