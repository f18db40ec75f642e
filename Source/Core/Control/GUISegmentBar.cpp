// CGUISegmentBar: segment layout, pointer to value, the segment drawing and the stream record.
#include "Control/GUISegmentBar.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
const uB_Char* const cpcSegmentBarTag = "SegmentBar";
// This group name opens the class's fields as a comment tag and, with a leading slash, closes
// them, both when writing and when reading.
const uB_Char* const cpcSegmentBarGroup = "GUISegmentBar";
// ReadFromStream passes this as both the current and the minimum version, so only version 1 is
// accepted.
const uB_UInt cuiSegmentBarClassVersion = 1;
}  // namespace

// Both images start as DUMMY_IMAGE, so FreeImages and SetImages always have a defined handle to
// release.
CGUISegmentBar::CGUISegmentBar() : CGUIAbstractBar(), m_eInactiveImage(DUMMY_IMAGE), m_eActiveImage(DUMMY_IMAGE)
{
    Init();
}

CGUISegmentBar::CGUISegmentBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), m_eInactiveImage(DUMMY_IMAGE), m_eActiveImage(DUMMY_IMAGE)
{
    Init();
}

// The destructor releases the two image requests this bar holds.
CGUISegmentBar::~CGUISegmentBar() { FreeImages(); }

// Defaults are horizontal orientation, auto-stretch on, no margins, 16x16 segments, no gap and a
// zero nine-patch. UpdateValues then sizes the segments from the base's range.
void CGUISegmentBar::Init()
{
    m_kSegmentNinePatch.Assign(0, 0, 0, 0);
    m_eOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_bAutoStretch = true;
    m_vMarginX = m_vMarginY = 0.0f;
    m_vSegmentWidth = m_vSegmentHeight = 16.0f;
    m_vGapBetweenSegments = 0.0f;
    UpdateValues();
    SetXMLTag(cpcSegmentBarTag);
}

void CGUISegmentBar::FreeImages()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeImageResource(m_eInactiveImage);
    rkResources.FreeImageResource(m_eActiveImage);
    // Resetting to DUMMY_IMAGE keeps a later SetImages or destructor from freeing the same handles
    // a second time.
    m_eInactiveImage = DUMMY_IMAGE;
    m_eActiveImage = DUMMY_IMAGE;
}

void CGUISegmentBar::SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Each image is freed and requested again only when it changes. Passing the current images
    // leaves their requests untouched.
    if (eInactive != m_eInactiveImage)
    {
        rkResources.FreeImageResource(m_eInactiveImage);
        m_eInactiveImage = eInactive;
        rkResources.RequestImageResource(eInactive);
    }
    if (eActive != m_eActiveImage)
    {
        rkResources.FreeImageResource(m_eActiveImage);
        m_eActiveImage = eActive;
        rkResources.RequestImageResource(eActive);
    }
}

void CGUISegmentBar::GetImages(ImageResource_t& eInactive, ImageResource_t& eActive) const
{
    eInactive = m_eInactiveImage;
    eActive = m_eActiveImage;
}

void CGUISegmentBar::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    // Orientations other than horizontal and vertical are ignored here, as is a repeat of the
    // current one, which skips the relayout.
    if (eOrientation == m_eOrientation ||
        (eOrientation != CGUICommonEnums::OR_HORIZONTAL && eOrientation != CGUICommonEnums::OR_VERTICAL))
        return;
    m_eOrientation = eOrientation;
    UpdateValues();
}

void CGUISegmentBar::SetAutoStretch(const uB_Bool& bAutoStretch)
{
    if (bAutoStretch == m_bAutoStretch)
        return;
    m_bAutoStretch = bAutoStretch;
    UpdateValues();
}

void CGUISegmentBar::SetMargin(const uB_Value& vX, const uB_Value& vY)
{
    // Writing the test as !(v >= 0) rejects NaN as well as negative values, since any comparison
    // with NaN is false.
    if (!(vX >= 0.0f) || !(vY >= 0.0f))
        return;
    m_vMarginX = vX;
    m_vMarginY = vY;
    UpdateValues();
}

void CGUISegmentBar::GetMargin(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vMarginX;
    vY = m_vMarginY;
}

void CGUISegmentBar::SetSegmentSize(const uB_Value& vWidth, const uB_Value& vHeight)
{
    // As in SetMargin, negative or NaN sizes are ignored and the old size stays.
    if (!(vWidth >= 0.0f) || !(vHeight >= 0.0f))
        return;
    m_vSegmentWidth = vWidth;
    m_vSegmentHeight = vHeight;
    UpdateValues();
}

void CGUISegmentBar::GetSegmentSize(uB_Value& vWidth, uB_Value& vHeight) const
{
    vWidth = m_vSegmentWidth;
    vHeight = m_vSegmentHeight;
}

void CGUISegmentBar::SetGap(const uB_Value& vGap)
{
    // Any gap is accepted, including a negative one, which makes the segments overlap. Only an
    // unchanged value skips the relayout.
    if (vGap == m_vGapBetweenSegments)
        return;
    m_vGapBetweenSegments = vGap;
    UpdateValues();
}

void CGUISegmentBar::GetScaledSegmentSize(uB_Value& vWidth, uB_Value& vHeight) const
{
    vWidth = m_vScaledSegmentWidth;
    vHeight = m_vScaledSegmentHeight;
}

void CGUISegmentBar::GetAdvance(uB_Value& vX, uB_Value& vY) const
{
    vX = m_vAdvanceX;
    vY = m_vAdvanceY;
}

// With auto-stretch on, the segment size follows the bar's size, so each resize lays the segments
// out again.
void CGUISegmentBar::SetWidth(const uB_Value& vWidth)
{
    CGUIAbstractBar::SetWidth(vWidth);
    UpdateValues();
}

void CGUISegmentBar::SetHeight(const uB_Value& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    UpdateValues();
}

// The number of segments follows the range, so any value change triggers a new layout and a
// repaint.
uB_Bool CGUISegmentBar::OnValueChange()
{
    UpdateValues();
    return true;
}

uB_Bool CGUISegmentBar::IsHighlightable() const
{
    // Segment bars never show a highlight state.
    return false;
}

void CGUISegmentBar::UpdateValues()
{
    Layout();
    InvalidateArea();
}

void CGUISegmentBar::Layout()
{
    // The segment count is max minus min, computed in long long so the difference of two ints
    // cannot overflow. For example, a range of 0..10 gives 10 segments.
    const long long llCount = static_cast<long long>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    m_uiNumberOfSegments = static_cast<uB_UInt>(llCount);
    const double dCount = static_cast<double>(llCount);
    // n segments have n-1 gaps between them. For example, 10 segments with a gap of 2 take up 18.
    const double dGaps = (dCount - 1.0) * m_vGapBetweenSegments;
    m_vScaledSegmentWidth = m_vSegmentWidth;
    m_vScaledSegmentHeight = m_vSegmentHeight;
    if (m_bAutoStretch)
    {
        // Without segments there is nothing to share the length among.
        const bool bVertical = m_eOrientation == CGUICommonEnums::OR_VERTICAL;
        // The length along the bar is shared equally among the segments. For example, horizontal,
        // width 200, margin 5, 10 segments and gap 2 give (200 - 10 - 18) / 10 = 17.2.
        const uB_Value vAlong = llCount == 0 ? 0.0f
                                             : static_cast<uB_Value>(
                                                   ((bVertical ? GetHeight() - 2.0 * m_vMarginY
                                                               : GetWidth() - 2.0 * m_vMarginX) -
                                                    dGaps) /
                                                   dCount);
        if (bVertical)
        {
            // Across the bar, a segment fills the width between the margins and ignores
            // m_vSegmentWidth.
            m_vScaledSegmentWidth = GetWidth() - 2 * m_vMarginX;
            m_vScaledSegmentHeight = vAlong;
        }
        else
        {
            m_vScaledSegmentWidth = vAlong;
            m_vScaledSegmentHeight = GetHeight() - 2 * m_vMarginY;
        }
    }
    // The advance is the step from one segment's origin to the next. For any other orientation
    // both stay 0, which DoDraw treats as all segments on one spot.
    m_vAdvanceX = m_vAdvanceY = 0.0f;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
        m_vAdvanceX = m_vScaledSegmentWidth + m_vGapBetweenSegments;
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
        m_vAdvanceY = m_vScaledSegmentHeight + m_vGapBetweenSegments;
}

void CGUISegmentBar::CalculateValue(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Layout runs first, so the pitch matches the bar's current size and range.
    Layout();
    double dPos = 0.0;
    double dMargin = 0.0;
    double dPitch = 0.0;
    if (m_eOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        dPos = vAbsX - GetCurrentAbsXPos();
        dMargin = m_vMarginX;
        dPitch = static_cast<double>(m_vGapBetweenSegments) + m_vScaledSegmentWidth;
    }
    else if (m_eOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        dPos = vAbsY - GetCurrentAbsYPos();
        dMargin = m_vMarginY;
        dPitch = static_cast<double>(m_vGapBetweenSegments) + m_vScaledSegmentHeight;
    }
    double dValue = 0.0;
    // A pitch of nothing (or less) has no segment under any point: the minimum.
    if (dPitch > 0.0 && dPos >= dMargin)
        dValue = std::floor((dPos - dMargin) / dPitch) + 1.0;
    SetValue(CGUIValue(GUITruncToInt(dValue)));
    InvalidateArea();
}

uB_Bool CGUISegmentBar::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A press sets the value at once, without waiting for the release.
    CalculateValue(vAbsX, vAbsY);
    return true;
}

uB_Bool CGUISegmentBar::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A click without a place (a key's) lies on no segment: the value stays.
    if (!IsClickWithoutPosition(vAbsX, vAbsY))
        CalculateValue(vAbsX, vAbsY);
    return true;
}

uB_Bool CGUISegmentBar::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Only the current absolute position counts; the first two arguments are ignored.
    CalculateValue(vAbsX, vAbsY);
    return true;
}

uB_Bool CGUISegmentBar::DoDraw()
{
    // The range may have changed without moving the value.
    Layout();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kVisible = GetAbsRect();
    // The first segment's origin is the bar's top-left corner moved in by the margins.
    uB_Value vX = kVisible.GetX1() + m_vMarginX;
    uB_Value vY = kVisible.GetY1() + m_vMarginY;
    const long long llValue = m_kRange.GetValue();
    long long llFirst = 0;
    // Segments that all fall on one spot: only the last one shows.
    if (m_vAdvanceX == 0.0f && m_vAdvanceY == 0.0f && m_uiNumberOfSegments > 1)
        llFirst = static_cast<long long>(m_uiNumberOfSegments) - 1;
    // Segments finer than a quarter pixel overlap beyond recognition; a layout read from a file
    // may make billions of them start inside the bar, so at most this many are drawn.
    const double dExtent = m_eOrientation == CGUICommonEnums::OR_VERTICAL ? kVisible.GetHeight() : kVisible.GetWidth();
    // This caps the segments drawn at four per pixel of extent. For example, a 100-pixel bar draws
    // at most 404.
    const long long llBudget = GUITruncToInt64(4.0 * dExtent) + 4;
    long long llDrawn = 0;
    for (long long i = llFirst; i < static_cast<long long>(m_uiNumberOfSegments) && llDrawn < llBudget; ++i, ++llDrawn)
    {
        // Segments wholly past the visible rectangle end the row: a range read from a file may
        // hold billions of them.
        if ((m_vAdvanceX > 0.0f && vX >= kVisible.GetX2()) || (m_vAdvanceY > 0.0f && vY >= kVisible.GetY2()) ||
            (m_vAdvanceX < 0.0f && vX + m_vScaledSegmentWidth <= kVisible.GetX1()) ||
            (m_vAdvanceY < 0.0f && vY + m_vScaledSegmentHeight <= kVisible.GetY1()))
            break;
        // Segments with an index below the range's value use the active image, the rest the
        // inactive one. All are drawn fully opaque through the segment nine-patch.
        rkGfx.BlitImgNinePatch(i < llValue ? m_eActiveImage : m_eInactiveImage,
                               CGUIRect(CGUIPoint(vX, vY), m_vScaledSegmentWidth, m_vScaledSegmentHeight),
                               m_kSegmentNinePatch, 255);
        vX += m_vAdvanceX;
        vY += m_vAdvanceY;
    }
    return true;
}

void CGUISegmentBar::ReadFromStream()
{
    // Freeing first leaves both fields at DUMMY_IMAGE, so the SetImages call below requests the
    // images just read even when they equal the old ones.
    FreeImages();
    // Fields are read in the exact order WriteToStream writes them: header, base bar, group tag,
    // images, nine-patch, orientation, margins, gap, segment size, auto-stretch, closing tag.
    ReadStreamingHeader(cuiSegmentBarClassVersion, cuiSegmentBarClassVersion);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcSegmentBarGroup);
    // The image ids are kept in locals and handed to SetImages only once the group has been read,
    // so they are requested through the resource manager.
    const ImageResource_t eInactive = rkReader.ReadImageID("InactiveImage");
    const ImageResource_t eActive = rkReader.ReadImageID("ActiveImage");
    m_kSegmentNinePatch.ReadFromStream();
    m_eOrientation = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    m_vMarginX = rkReader.ReadFloat("MarginX");
    m_vMarginY = rkReader.ReadFloat("MarginY");
    m_vGapBetweenSegments = rkReader.ReadFloat("Gap");
    m_vSegmentWidth = rkReader.ReadFloat("SegmentWidth");
    m_vSegmentHeight = rkReader.ReadFloat("SegmentHeight");
    m_bAutoStretch = rkReader.ReadBool("AutoStretch");
    rkReader.DeleteCommentTag(uB_String("/") + cpcSegmentBarGroup);
    SetImages(eInactive, eActive);
    // The segments are laid out with the values just read and the bar is repainted.
    UpdateValues();
}

void CGUISegmentBar::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SEGMENTBAR, cuiSegmentBarClassVersion);
    // The base bar writes without its own class id, so only GUI_SEGMENTBAR heads the record.
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcSegmentBarGroup);
    rkWriter.WriteImageID(m_eInactiveImage, "InactiveImage");
    rkWriter.WriteImageID(m_eActiveImage, "ActiveImage");
    m_kSegmentNinePatch.WriteToStream();
    rkWriter.WriteUInt(static_cast<uB_UInt>(m_eOrientation), "Orientation");
    rkWriter.WriteFloat(m_vMarginX, "MarginX");
    rkWriter.WriteFloat(m_vMarginY, "MarginY");
    rkWriter.WriteFloat(m_vGapBetweenSegments, "Gap");
    rkWriter.WriteFloat(m_vSegmentWidth, "SegmentWidth");
    rkWriter.WriteFloat(m_vSegmentHeight, "SegmentHeight");
    rkWriter.WriteBool(m_bAutoStretch, "AutoStretch");
    rkWriter.WriteCommentTag(uB_String("/") + cpcSegmentBarGroup);
    // The footer closes the class id block when one was written.
    WriteStreamingFooter(bWriteClassID);
}
