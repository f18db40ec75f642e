// CGUISplitContainer: laying out the panes from the bar, dragging and centring the bar, drawing it, and the stream record.
#include "Control/GUISplitContainer.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
// Splits its area into two child panes with a bar between them. m_vSplitterPosition is the bar's
// centre along the height for a horizontal bar and along the width for a vertical one.
// AdjustContainers turns that position into the two pane rectangles and the bar rectangle. At most
// two children are kept, tracked as m_pkContainer1 and m_pkContainer2, and each accepted change to
// the position, bar size, orientation, size or children ends in AdjustContainers. The mouse
// handlers track whether the pointer is over the bar, optionally widened by m_uiSplitterEnlarge,
// and drag or centre it. DoPostDraw paints the bar with an image or a colour.
const uB_Char* const cpcSplitTag = "GUISplitContainer";
const uB_UInt cuiSplitClassVersion = 2;
// The bar thickness that Init sets.
const uB_Value cvDefaultBarSize = 5.0f;
// SetWidth and SetHeight ignore any size at or below this value.
const uB_Value cvMinimumSize = 20.0f;
const uB_UInt cuiDefaultColor = 0xFF000000;

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
}  // namespace

CGUISplitContainer::CGUISplitContainer() : CGUICompositeObject()
{
    m_vSplitterPosition = 0.0f;
    Init();
}

CGUISplitContainer::CGUISplitContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // The bar starts halfway along the height because Init makes the orientation horizontal, where
    // the position runs along the height.
    m_vSplitterPosition = vHeight * 0.5f;
    Init();
}

CGUISplitContainer::CGUISplitContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    m_vSplitterPosition = kRect.GetHeight() * 0.5f;
    Init();
}

CGUISplitContainer::~CGUISplitContainer()
{
    DeInit();
}

// Both images start as DUMMY_IMAGE, so DeInit frees DUMMY_IMAGE unless SetHandleImage has replaced
// them.
void CGUISplitContainer::Init()
{
    SetXMLTag(cpcSplitTag);
    m_eSplitterOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_vSplitterSize = cvDefaultBarSize;
    m_eSplitterImage = DUMMY_IMAGE;
    m_eSplitterImageH = DUMMY_IMAGE;
    m_uiSplitterEnlarge = 0;
    m_pkContainer1 = nullptr;
    m_pkContainer2 = nullptr;
    m_bInsideHandle = false;
    m_bDragging = false;
    AddColorProperty(INDEX_COLOR, false, cuiDefaultColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLORHIGHLIGHTED, false, cuiDefaultColor, DUMMY_PROPERTY);
}

void CGUISplitContainer::DeInit()
{
    Resources().FreeImageResource(m_eSplitterImage);
    Resources().FreeImageResource(m_eSplitterImageH);
}

void CGUISplitContainer::OnColorPropertyChange()
{
    InvalidateArea();
}

// The bar covers [floor(pos - size/2), floor(pos + size/2)) across the split, and the panes take
// the rest. Example: height 100, position 50, size 5 gives vStart 47 and vEnd 52. The first pane
// covers y 0 to 47, the bar 47 to 52 and the second pane 52 to 100.
void CGUISplitContainer::AdjustContainers()
{
    const uB_Value vW = GetWidth();
    const uB_Value vH = GetHeight();
    const uB_Value vHalf = m_vSplitterSize * 0.5f;
    const uB_Value vStart = std::floor(m_vSplitterPosition - vHalf);
    const uB_Value vEnd = std::floor(m_vSplitterPosition + vHalf);
    CGUIRect kFirst, kSecond;
    uB_Bool bKnown = true;
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        kFirst = CGUIRect(0.0f, 0.0f, vW, vStart);
        kSecond = CGUIRect(0.0f, vEnd, vW, vH);
        m_kSplitterRect = CGUIRect(0.0f, vStart, vW, vEnd);
    }
    else if (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        kFirst = CGUIRect(0.0f, 0.0f, vStart, vH);
        kSecond = CGUIRect(vEnd, 0.0f, vW, vH);
        m_kSplitterRect = CGUIRect(vStart, 0.0f, vEnd, vH);
    }
    else
        bKnown = false;
    if (bKnown)
    {
        if (m_pkContainer1 != nullptr)
            m_pkContainer1->SetRelRect(kFirst);
        if (m_pkContainer2 != nullptr)
            m_pkContainer2->SetRelRect(kSecond);
    }
    InvalidateChildren();
}

// A third child is refused. After the base add, a lone child becomes pane 1, and a second
// successful add fills whichever pane slot is empty. The layout is redone even when the base add
// fails.
uB_Bool CGUISplitContainer::AddObject(CGUIObject* pkObject)
{
    if (GetNumberOfChildren() >= 2)
        return false;
    const uB_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (GetNumberOfChildren() == 1)
    {
        m_pkContainer1 = GetChild(0);
        m_pkContainer2 = nullptr;
    }
    else if (GetNumberOfChildren() == 2 && bAdded)
    {
        if (m_pkContainer1 == nullptr)
            m_pkContainer1 = pkObject;
        else if (m_pkContainer2 == nullptr)
            m_pkContainer2 = pkObject;
    }
    AdjustContainers();
    return bAdded;
}

// Index 0 with one child present makes the new object first. The old child is removed, the new one
// is added as pane 1, and the old one is added back as pane 2. Index 1 needs an existing child and
// appends as pane 2. A null object, a full container or an index above 1 returns false.
uB_Bool CGUISplitContainer::AddObject(CGUIObject* pkObject, const uB_UInt& uiIndex)
{
    if (pkObject == nullptr || GetNumberOfChildren() >= 2 || uiIndex > 1)
        return false;
    if (uiIndex == 0)
    {
        if (GetNumberOfChildren() == 1)
        {
            CGUIObject* pkOld = GetChild(0);
            RemoveObject(pkOld);
            AddObject(pkObject);
            AddObject(pkOld);
        }
        else
            AddObject(pkObject);
        return true;
    }
    if (GetNumberOfChildren() == 0)
        return false;
    AddObject(pkObject);
    return true;
}

void CGUISplitContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject == nullptr)
        return;
    // When pane 1 leaves, pane 2 moves up into its slot.
    if (pkObject == m_pkContainer1)
    {
        m_pkContainer1 = m_pkContainer2;
        m_pkContainer2 = nullptr;
    }
    else if (pkObject == m_pkContainer2)
        m_pkContainer2 = nullptr;
    AdjustContainers();
}

void CGUISplitContainer::SetWidth(const uB_Value& vX)
{
    const uB_Value vOld = GetWidth();
    if (vX == vOld || vX <= cvMinimumSize)
        return;
    CGUICompositeObject::SetWidth(vX);
    // For a vertical bar the position keeps its fraction of the width: going from 200 to 400 moves
    // a position of 50 to 100. The check for an old width of zero avoids dividing by zero.
    if (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL && vOld != 0.0f)
        m_vSplitterPosition = m_vSplitterPosition / vOld * vX;
    AdjustContainers();
}

void CGUISplitContainer::SetHeight(const uB_Value& vY)
{
    const uB_Value vOld = GetHeight();
    if (vY == vOld || vY <= cvMinimumSize)
        return;
    CGUICompositeObject::SetHeight(vY);
    // For a horizontal bar the position keeps its fraction of the height, in the same way as
    // SetWidth does for width.
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL && vOld != 0.0f)
        m_vSplitterPosition = m_vSplitterPosition / vOld * vY;
    AdjustContainers();
}

void CGUISplitContainer::SetHandleSize(const uB_Value& vSize)
{
    if (vSize == m_vSplitterSize)
        return;
    m_vSplitterSize = vSize;
    AdjustContainers();
}

void CGUISplitContainer::SetHandleOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    if (eOrientation == m_eSplitterOrientation)
        return;
    m_eSplitterOrientation = eOrientation;
    AdjustContainers();
}

// Clamps the centre so the whole bar stays inside, between half the bar size and the extent less
// half the bar size. Example: height 100 and size 6 keep the position within [3, 97], so 120
// becomes 97. When the extent is smaller than the bar, the upper clamp is applied last and wins.
void CGUISplitContainer::SetHandlePosition(const uB_Value& vPosition)
{
    const uB_Value vHalf = m_vSplitterSize * 0.5f;
    const uB_Value vLimit =
        (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL ? GetWidth() : GetHeight()) - vHalf;
    uB_Value v = vPosition;
    if (v < vHalf)
        v = vHalf;
    if (v > vLimit)
        v = vLimit;
    m_vSplitterPosition = v;
    AdjustContainers();
}

// Converts the absolute pointer coordinate on the axis the position runs along into a position
// relative to the container.
void CGUISplitContainer::SetHandlePosition(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL)
        SetHandlePosition(vAbsY - GetAbsYPos());
    else
        SetHandlePosition(vAbsX - GetAbsXPos());
}

void CGUISplitContainer::CenterSplitterHandle()
{
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL)
        m_vSplitterPosition = (GetHeight() - m_vSplitterSize) * 0.5f;
    else
        m_vSplitterPosition = (GetWidth() - m_vSplitterSize) * 0.5f;
    AdjustContainers();
}

// Each image is swapped only when it differs from the one held; the old image is freed and the new
// one requested.
void CGUISplitContainer::SetHandleImage(const ImageResource_t& eImage, const ImageResource_t& eImageHighlighted)
{
    if (eImage != m_eSplitterImage)
    {
        Resources().FreeImageResource(m_eSplitterImage);
        m_eSplitterImage = eImage;
        Resources().RequestImageResource(m_eSplitterImage);
    }
    if (eImageHighlighted != m_eSplitterImageH)
    {
        Resources().FreeImageResource(m_eSplitterImageH);
        m_eSplitterImageH = eImageHighlighted;
        Resources().RequestImageResource(m_eSplitterImageH);
    }
}

void CGUISplitContainer::GetHandleImage(ImageResource_t& eImage, ImageResource_t& eImageHighlighted) const
{
    eImage = m_eSplitterImage;
    eImageHighlighted = m_eSplitterImageH;
}

void CGUISplitContainer::SetHandleColor(const uB_UInt& uiColor, const uB_UInt& uiColorHighlighted)
{
    SetColorProperty(INDEX_COLOR, uiColor);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, uiColorHighlighted);
}

void CGUISplitContainer::SetHandleColor(const GlobalProperty_t& eColor, const GlobalProperty_t& eColorHighlighted)
{
    SetColorProperty(INDEX_COLOR, eColor);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, eColorHighlighted);
}

void CGUISplitContainer::GetHandleColor(uB_UInt& uiColor, uB_UInt& uiColorHighlighted) const
{
    uiColor = GetColorValue(INDEX_COLOR);
    uiColorHighlighted = GetColorValue(INDEX_COLORHIGHLIGHTED);
}

// Hit test against the bar rectangle, widened by m_uiSplitterEnlarge on both sides across the bar
// and moved to absolute coordinates. The right and bottom edges are exclusive, and an empty or
// inverted rectangle never hits.
uB_Bool CGUISplitContainer::IsInsideSplitter(const uB_Value& vAbsX, const uB_Value& vAbsY) const
{
    CGUIRect kBar = m_kSplitterRect;
    const uB_Value vEnlarge = static_cast<uB_Value>(m_uiSplitterEnlarge);
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        kBar.SetY1(kBar.GetY1() - vEnlarge);
        kBar.SetY2(kBar.GetY2() + vEnlarge);
    }
    else
    {
        kBar.SetX1(kBar.GetX1() - vEnlarge);
        kBar.SetX2(kBar.GetX2() + vEnlarge);
    }
    kBar.Move(GetAbsXPos(), GetAbsYPos());
    if (!(kBar.GetX1() < kBar.GetX2() && kBar.GetY1() < kBar.GetY2()))
        return false;
    return kBar.GetX1() <= vAbsX && vAbsX < kBar.GetX2() && kBar.GetY1() <= vAbsY && vAbsY < kBar.GetY2();
}

uB_Bool CGUISplitContainer::DoMouseEnter(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return DoMouseMove(vAbsX, vAbsY);
}

uB_Bool CGUISplitContainer::DoMouseMove(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // During a drag, hover tracking stops so that m_bInsideHandle keeps the result taken at the
    // button press.
    if (m_bDragging)
        return false;
    m_bInsideHandle = IsInsideSplitter(vAbsX, vAbsY);
    InvalidateArea();
    return m_bInsideHandle;
}

uB_Bool CGUISplitContainer::DoMouseLeave(const uB_Value&, const uB_Value&)
{
    if (m_bDragging)
        return false;
    m_bInsideHandle = false;
    InvalidateArea();
    return false;
}

// A press always enters the dragging state. Whether the bar follows the pointer depends on whether
// the press landed on the bar, which DoDrag checks.
uB_Bool CGUISplitContainer::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    m_bDragging = true;
    m_bInsideHandle = IsInsideSplitter(vAbsX, vAbsY);
    InvalidateArea();
    return m_bInsideHandle;
}

uB_Bool CGUISplitContainer::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (!m_bInsideHandle)
        return false;
    // Invalidating before and after the move repaints both the old and the new bar area.
    InvalidateArea();
    SetHandlePosition(vAbsX, vAbsY);
    InvalidateArea();
    return true;
}

uB_Bool CGUISplitContainer::DoButtonUp(const uB_Value&, const uB_Value&)
{
    m_bDragging = false;
    const uB_Bool bWasInside = m_bInsideHandle;
    if (bWasInside)
    {
        m_bInsideHandle = false;
        InvalidateArea();
    }
    return bWasInside;
}

// Ends any drag without repainting; a later hover or press repaints.
uB_Bool CGUISplitContainer::DoDragEnd(const uB_Value&, const uB_Value&)
{
    m_bDragging = false;
    m_bInsideHandle = false;
    return true;
}

uB_Bool CGUISplitContainer::DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Only a double click on the bar centres it.
    if (!IsInsideSplitter(vAbsX, vAbsY))
        return false;
    InvalidateArea();
    CenterSplitterHandle();
    InvalidateArea();
    return true;
}

uB_Bool CGUISplitContainer::DoPostDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kBar = m_kSplitterRect;
    kBar.Move(GetAbsXPos(), GetAbsYPos());
    // The image and colour follow the hover state. With no image set, a filled rectangle is drawn
    // in the matching colour.
    const ImageResource_t eImage = m_bInsideHandle ? m_eSplitterImageH : m_eSplitterImage;
    const uB_UInt uiColor = GetColorValue(m_bInsideHandle ? INDEX_COLORHIGHLIGHTED : INDEX_COLOR);
    if (eImage != DUMMY_IMAGE)
        rkGfx.BlitImgExt(eImage, kBar, true, 255);
    else
    {
        // The wrapper multiplies the alpha by its global alpha factor.
        rkGfx.SetForegroundColor(uiColor);
        rkGfx.FilledRect(kBar);
    }
    return true;
}

void CGUISplitContainer::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiSplitClassVersion, 0);
    // The pane pointers are cleared while the composite reads its children, then set from the
    // first two children afterwards.
    m_pkContainer1 = nullptr;
    m_pkContainer2 = nullptr;
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcSplitTag);
    const uB_Int iOrientation = rkReader.ReadInt("Orientation");
    // Any stored value other than vertical reads as horizontal.
    m_eSplitterOrientation = iOrientation == CGUICommonEnums::OR_VERTICAL ? CGUICommonEnums::OR_VERTICAL
                                                                          : CGUICommonEnums::OR_HORIZONTAL;
    const uB_Value vPosition = rkReader.ReadFloat("SplitterPosition");
    m_vSplitterSize = rkReader.ReadFloat("SplitterSize");
    // Version 1 records have no SplitterEnlarge, so the current value is kept.
    if (uiVersion >= 2)
        m_uiSplitterEnlarge = rkReader.ReadUInt("SplitterEnlarge");
    const ImageResource_t eImage = rkReader.ReadImageID("SplitterImage");
    const ImageResource_t eImageH = rkReader.ReadImageID("SplitterImageH");
    SetHandleImage(eImage, eImageH);
    SetColorProperty(INDEX_COLOR, rkReader.ReadColor("SplitterColor"));
    SetColorProperty(INDEX_COLORHIGHLIGHTED, rkReader.ReadColor("SplitterColorH"));
    rkReader.DeleteCommentTag(uB_String("/") + cpcSplitTag);
    m_pkContainer1 = GetChild(0);
    m_pkContainer2 = GetChild(1);
    // The position is applied last through SetHandlePosition, so it is clamped to the size just
    // read and the panes are laid out.
    SetHandlePosition(vPosition);
}

// Always writes the current version with every field, in the order ReadFromStream reads them.
void CGUISplitContainer::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SPLITCONTAINER, cuiSplitClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcSplitTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eSplitterOrientation), "Orientation");
    rkWriter.WriteFloat(m_vSplitterPosition, "SplitterPosition");
    rkWriter.WriteFloat(m_vSplitterSize, "SplitterSize");
    rkWriter.WriteUInt(m_uiSplitterEnlarge, "SplitterEnlarge");
    rkWriter.WriteImageID(m_eSplitterImage, "SplitterImage");
    rkWriter.WriteImageID(m_eSplitterImageH, "SplitterImageH");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "SplitterColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLORHIGHLIGHTED), "SplitterColorH");
    rkWriter.WriteCommentTag(uB_String("/") + cpcSplitTag);
    WriteStreamingFooter(bWriteClassID);
}
