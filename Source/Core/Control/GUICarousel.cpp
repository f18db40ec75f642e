// CGUICarousel: arrangement on the tilted circle, selection, turning by animation, drag and keys, and the stream record.
#include "Control/GUICarousel.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"

#include <cmath>

namespace
{
// Serves both as the XML tag and as the name of the comment tags that bracket the carousel's own
// fields in a stream record.
const uB_Char* const cpcCarouselTag = "GUICarousel";
// Records are written at version 4 and read from version 2 up: version 3 added the Vertical field,
// and version 4 puts the base record before the carousel fields instead of after them.
const uB_UInt cuiCarouselClassVersion = 4;
const uB_UInt cuiCarouselMinClassVersion = 2;
// Degrees to radians (pi/180). Angles are kept in degrees, except the tilt, which is stored in
// radians.
const uB_Value cvDegToRad = 0.017453292f;
// Timer intervals: the first for turning to a selection, the second, shorter one for coasting
// after a drag.
const uB_UInt cuiTurnInterval = 40;
const uB_UInt cuiCoastInterval = 20;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
}  // namespace

// Shared by every carousel. When set, DoKeyDown swaps which key selects the next child and which
// the previous one.
uB_Bool CGUICarousel::ms_bInvertInput = false;

CGUICarousel::CGUICarousel() : CGUICompositeObject()
{
    // A default-built carousel ignores cursor keys and uses a fixed radius, since it has no width
    // to derive one from.
    Init(false, 50.0f);
}

CGUICarousel::CGUICarousel(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                           const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // With half the width as radius, a horizontal circle reaches the left and right edges with the
    // children's centres.
    Init(true, 0.5f * vWidth);
}

// Resets every field before SetTiltAngle, which converts to radians and calls ArrangeChildren;
// that call returns at once while there are no children.
void CGUICarousel::Init(uB_Bool bRotateByCursorKeys, uB_Value vRadius)
{
    m_vRotationAngle = 0.0f;
    m_vTargetAngle = 0.0f;
    m_vTiltAngle = 0.0f;
    m_iCarouselItemIndex = 0;
    m_bRotateByCursorKeys = bRotateByCursorKeys;
    m_vRadius = vRadius;
    m_bDragging = false;
    m_vPerspectiveFactor = 0.5f;
    m_bFlowMode = false;
    m_uiNOFEntries = 0;
    m_bKineticAnimation = false;
    m_vDragSpeed = 0.0f;
    m_bVertical = false;
    SetDisabled(false);
    SetFocussable(false);
    SetXMLTag(cpcCarouselTag);
    SetTiltAngle(0.0f);
}

// The children are the composite's to delete; the records only point at them.
CGUICarousel::~CGUICarousel() {}

void CGUICarousel::SetRadius(uB_Value vRadius)
{
    m_vRadius = vRadius;
    ArrangeChildren();
}

void CGUICarousel::SetTiltAngle(uB_Value vDegrees)
{
    // The negated comparison also sends NaN to 0. The tilt is clamped to 0..180 degrees, so 270
    // becomes 180 and -10 becomes 0.
    if (!(vDegrees > 0.0f))
        vDegrees = 0.0f;
    else if (vDegrees > 180.0f)
        vDegrees = 180.0f;
    m_vTiltAngle = vDegrees * cvDegToRad;
    ArrangeChildren();
}

uB_Value CGUICarousel::GetTiltAngle() const
{
    // Converts the stored radians back to degrees, so the result may differ from the value set by
    // float rounding.
    return m_vTiltAngle / cvDegToRad;
}

CGUIObject* CGUICarousel::GetSelectedObject() const
{
    // A negative selection index gives no selected object.
    return m_iCarouselItemIndex >= 0 ? GetChild(static_cast<uB_UInt>(m_iCarouselItemIndex)) : nullptr;
}

void CGUICarousel::GetOriginalSize(uB_UInt uiIndex, uB_Value& rvWidth, uB_Value& rvHeight) const
{
    // Finds the record by its position in add order. An index with no record leaves both outputs
    // as they were.
    uB_TIterator<sSizeStorage> kIter = m_OriginalSizes.GetAt(uiIndex);
    if (!kIter.IsValid())
        return;
    rvWidth = (*kIter).kRect.GetWidth();
    rvHeight = (*kIter).kRect.GetHeight();
}

// In flow mode the circle is divided into m_uiNOFEntries positions, otherwise into one per child;
// 8 children give 45 degrees each. With no positions every child sits at the same angle.
uB_Value CGUICarousel::GetDegreesPerChild() const
{
    const uB_UInt uiPositions = m_bFlowMode ? m_uiNOFEntries : GetNumberOfChildren();
    return uiPositions != 0 ? 360.0f / static_cast<uB_Value>(uiPositions) : 0.0f;
}

void CGUICarousel::EnforceFocusBehaviour()
{
    // Only the child at the selection index may take focus. An index outside the child range
    // leaves none focussable.
    uB_Int i = 0;
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter, ++i)
        (*kIter)->SetFocussable(i == m_iCarouselItemIndex);
}

CGUIObject* CGUICarousel::TopChild() const
{
    // ArrangeChildren puts the frontmost child last in the draw order, so this is the child facing
    // the viewer, or null when there are no children.
    uB_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetEnd();
    return kIter.IsValid() ? *kIter : nullptr;
}

void CGUICarousel::ArrangeChildren()
{
    if (m_kChildObjectsList.IsEmpty())
        return;
    const uB_Value vW2 = 0.5f * GetWidth();
    const uB_Value vH2 = 0.5f * GetHeight();
    const uB_Value vDegrees = GetDegreesPerChild();
    const uB_Value vSinTilt = std::sin(m_vTiltAngle);
    const uB_Value vCosTilt = std::cos(m_vTiltAngle);
    // In flow mode only children within this many positions of the selection are shown: 8 entries
    // show 3 on each side, and 0 entries still show 1.
    const uB_Int iShownAround = static_cast<uB_Int>(m_uiNOFEntries / 4 + 1);

    uB_TListDoubleLinked<ZOrderEntry> kDepthOrder;
    uB_Int i = 0;
    for (uB_TIterator<CGUIObject*> kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter, ++i)
    {
        CGUIObject* pkChild = *kIter;
        // 64 bits: a streamed selection may lie anywhere in the int range.
        if (m_bFlowMode &&
            std::llabs(static_cast<long long>(m_iCarouselItemIndex) - i) > static_cast<long long>(iShownAround))
        {
            // Hidden children stay out of the depth order and keep their last size and place.
            pkChild->SetInvisible(true);
            continue;
        }
        pkChild->SetInvisible(false);
        uB_Value vW0 = 0.0f;
        uB_Value vH0 = 0.0f;
        // The record is found by a key holding only the child pointer. A child without a record is
        // scaled from 0 by 0.
        uB_TIterator<sSizeStorage> kRecord = m_OriginalSizes.GetFind(sSizeStorage{pkChild, CGUIRect()});
        if (kRecord.IsValid())
        {
            vW0 = (*kRecord).kRect.GetWidth();
            vH0 = (*kRecord).kRect.GetHeight();
        }
        // The child's angle in radians. Its cos is 1 at the front and -1 at the back, and serves
        // as depth for both scaling and stacking.
        const uB_Value vAngle = (static_cast<uB_Value>(i) * vDegrees + m_vRotationAngle) * cvDegToRad;
        const uB_Value vCos = std::cos(vAngle);
        const uB_Value vSin = std::sin(vAngle);
        // With tilt 90 degrees and perspective 0.5, the front child grows to 1.5 times its
        // original size and the back one shrinks to 0.5; at tilt 0 every child keeps its size.
        const uB_Value vScale = 1.0f + vSinTilt * vCos * m_vPerspectiveFactor;
        pkChild->SetWidth(vW0 * vScale);
        pkChild->SetHeight(vH0 * vScale);
        // Positions use the size the child reports after resizing, so its centre lands on the
        // circle point.
        const uB_Value vW = pkChild->GetWidth();
        const uB_Value vH = pkChild->GetHeight();
        if (m_bVertical)
        {
            // Vertical: the circle runs up and down, and the tilt narrows its sideways spread.
            pkChild->SetRelXPos(vW2 + m_vRadius * vCos * vCosTilt - 0.5f * vW);
            pkChild->SetRelYPos(vH2 + m_vRadius * vSin - 0.5f * vH);
        }
        else
        {
            // Horizontal: sin spreads children sideways, while cos times the tilt's cosine moves
            // them up or down; at 90 degrees tilt all centres lie on one horizontal line.
            pkChild->SetRelXPos(vW2 + m_vRadius * vSin - 0.5f * vW);
            pkChild->SetRelYPos(vH2 + m_vRadius * vCos * vCosTilt - 0.5f * vH);
        }
        // Ascending depth; an equal key goes after the earlier child.
        uB_TIterator<ZOrderEntry> kAt = kDepthOrder.GetBegin();
        while (kAt.IsValid() && !((*kAt).vScaleFactor > vCos))
            ++kAt;
        if (kAt.IsValid())
            kDepthOrder.AddBefore(ZOrderEntry{pkChild, vCos}, kAt);
        else
            kDepthOrder.AddAtEnd(ZOrderEntry{pkChild, vCos});
        pkChild->InvalidateArea();
    }
    // Raising children in ascending depth leaves the frontmost on top, which TopChild relies on.
    for (uB_TIterator<ZOrderEntry> kIter = kDepthOrder.GetBegin(); kIter.IsValid(); ++kIter)
        DrawOnTop((*kIter).pkObject);
}

void CGUICarousel::SetSelectedObject(CGUIObject* pkObject)
{
    // Null, objects that are not children, and the current selection change nothing and notify no
    // one.
    if (pkObject == nullptr)
        return;
    const uB_Int iIndex = GetIndexOfChild(pkObject);
    if (iIndex < 0 || pkObject == GetSelectedObject())
        return;
    CGUIObject* pkPrevious = GetSelectedObject();
    m_iCarouselItemIndex = iIndex;
    // Observers learn the new index before focus moves. The previous child loses focussability
    // only after the new one has taken the focus.
    NotifyValueObservers(CGUIValue(static_cast<int>(iIndex)), 0, 0);
    pkObject->SetFocussable(true);
    pkObject->FocusAny();
    if (pkPrevious != nullptr)
        pkPrevious->SetFocussable(false);
}

void CGUICarousel::RotateToObject(CGUIObject* pkObject)
{
    const uB_Int iIndex = GetIndexOfChild(pkObject);
    if (iIndex < 0)
        return;
    SetSelectedObject(pkObject);
    // The child at index i is in front when the rotation equals minus i times the spacing.
    m_vTargetAngle = -(GetDegreesPerChild() * static_cast<uB_Value>(iIndex));
    // Whole turns so that the animation takes the short way: the fewest that bring the rotation
    // within half a turn, counted at once, since a far rotation (a tiny radius turns a drag into
    // huge angles) does not change by 360 in float.
    const double dDiff = static_cast<double>(m_vTargetAngle) - static_cast<double>(m_vRotationAngle);
    // For example, rotation 10 and target -315 differ by -325, so one whole turn is taken off: the
    // rotation becomes -350 and only 35 degrees remain to animate.
    if (dDiff > 180.0)
        m_vRotationAngle = static_cast<uB_Value>(m_vRotationAngle + std::ceil((dDiff - 180.0) / 360.0) * 360.0);
    else if (dDiff < -180.0)
        m_vRotationAngle = static_cast<uB_Value>(m_vRotationAngle - std::ceil((-dDiff - 180.0) / 360.0) * 360.0);
    // The callback is registered only once; a turn already running simply follows the new target.
    if (!Timer().IsAnimating(this))
        Timer().AddAnimationCallback(cuiTurnInterval, this);
    InvalidateArea();
}

void CGUICarousel::JumpToObject(CGUIObject* pkObject)
{
    const uB_Int iIndex = GetIndexOfChild(pkObject);
    if (iIndex < 0)
        return;
    SetSelectedObject(pkObject);
    // Puts the child in front at once, with no animation. The target angle is left as it was.
    m_vRotationAngle = -(GetDegreesPerChild() * static_cast<uB_Value>(iIndex));
    ArrangeChildren();
}

void CGUICarousel::DoAnimate(const uB_Value& vTimes)
{
    // Elapsed intervals are clamped to 1..10, and a non-positive count counts as one.
    const uB_Value vIntervals = vTimes > 0.0f ? (vTimes < 10.0f ? vTimes : 10.0f) : 1.0f;
    // Each interval covers a tenth of the remaining distance: 90 degrees left and 3 intervals give
    // a step of 27. The step uses the target as it stands before the flow-mode check below.
    const uB_Value vStep = vIntervals * 0.1f * (m_vTargetAngle - m_vRotationAngle);
    // In flow mode with the first or last child selected, the target is reset to that child, which
    // pulls the carousel back after a drag past an end.
    if (m_bFlowMode && (m_iCarouselItemIndex == 0 ||
                        m_iCarouselItemIndex == static_cast<uB_Int>(GetNumberOfChildren()) - 1))
        RotateToObject(GetSelectedObject());
    m_vRotationAngle += vStep;
    // The callback is dropped once within 0.1 degree; the rotation is not snapped onto the target.
    if (std::fabs(m_vTargetAngle - m_vRotationAngle) < 0.1f)
        Timer().RemoveAnimationCallback(this);
    ArrangeChildren();
    // Without children there is nothing on top and nothing to select.
    if (m_bDragging || m_bKineticAnimation)
        SetSelectedObject(TopChild());
    // Coasting ends when a step falls below one degree, and the carousel then turns to whichever
    // child is in front.
    if (m_bKineticAnimation && std::fabs(vStep) < 1.0f)
    {
        m_bKineticAnimation = false;
        RotateToObject(GetSelectedObject());
    }
}

uB_Bool CGUICarousel::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value&, const uB_Value&)
{
    if (!m_bDragging)
    {
        // The first drag event stops any running turn or coast, so only the drag moves the
        // carousel.
        Timer().RemoveAnimationCallback(this);
        m_bDragging = true;
    }
    const uB_Value vDelta = m_bVertical ? vDeltaY : vDeltaX;
    // Running average where each new delta counts half: deltas 10 then 20 give 5 then 12.5.
    // DoDragEnd turns it into the coasting distance.
    m_vDragSpeed = (vDelta + m_vDragSpeed) * 0.5f;
    // 90 degrees per radius of movement; without a radius there is no circle to turn.
    if (vDelta != 0.0f && m_vRadius > 0.0f)
    {
        // A radius of 100 and a delta of 50 turn the carousel by 45 degrees.
        const uB_Value vChange = 180.0f * vDelta / (2.0f * m_vRadius);
        const uB_Int iLast = static_cast<uB_Int>(GetNumberOfChildren()) - 1;
        // In flow mode, dragging past the first child (positive delta) or the last (negative
        // delta) moves only a fifth as far.
        if (m_bFlowMode && ((m_iCarouselItemIndex == 0 && vDelta > 0.0f) ||
                            (m_iCarouselItemIndex == iLast && vDelta < 0.0f)))
        {
            m_vRotationAngle += 0.2f * vChange;  // resistance past an end
        }
        else
        {
            m_vRotationAngle += vChange;
            // Keeps the rotation within -180..180 after a normal step. A step larger than a full
            // turn is reduced only once.
            if (m_vRotationAngle > 180.0f)
                m_vRotationAngle -= 360.0f;
            else if (m_vRotationAngle < -180.0f)
                m_vRotationAngle += 360.0f;
        }
    }
    ArrangeChildren();
    // During a drag the selection follows whichever child is in front.
    SetSelectedObject(TopChild());
    return true;
}

uB_Bool CGUICarousel::DoDragEnd(const uB_Value&, const uB_Value&)
{
    // The coast target adds twice the averaged delta, taken as degrees. While the kinetic flag is
    // set, DoAnimate keeps selecting the front child and finally turns to it.
    m_vTargetAngle = m_vRotationAngle + 2.0f * m_vDragSpeed;
    m_bKineticAnimation = true;
    Timer().AddAnimationCallback(cuiCoastInterval, this);
    // Reset so that the next drag starts its average from zero.
    m_vDragSpeed = 0.0f;
    m_bDragging = false;
    return true;
}

uB_Bool CGUICarousel::Increase()
{
    // 64 bits: a streamed selection may be any int.
    long long iNext = static_cast<long long>(m_iCarouselItemIndex) + 1;
    // Past the last child the selection wraps to the first, except in flow mode, where it stays on
    // the last. With 5 children, index 4 goes to 0.
    if (iNext >= static_cast<long long>(GetNumberOfChildren()) && !m_bFlowMode)
        iNext = 0;
    if (iNext >= 0 && iNext < static_cast<long long>(GetNumberOfChildren()))
        SetSelectedObject(GetChild(static_cast<uB_UInt>(iNext)));
    // The turn starts even when the selection did not change, so the carousel settles back onto
    // the current child. The false result leaves reporting to DoKeyDown.
    RotateToObject(GetSelectedObject());
    return false;
}

uB_Bool CGUICarousel::Decrease()
{
    long long iNext = static_cast<long long>(m_iCarouselItemIndex) - 1;
    // Before the first child the selection wraps to the last one, except in flow mode.
    if (iNext < 0 && !m_bFlowMode)
        iNext = static_cast<long long>(GetNumberOfChildren()) - 1;
    if (iNext >= 0 && iNext < static_cast<long long>(GetNumberOfChildren()))
        SetSelectedObject(GetChild(static_cast<uB_UInt>(iNext)));
    RotateToObject(GetSelectedObject());
    return false;
}

uB_Bool CGUICarousel::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt&)
{
    // Without cursor-key rotation no key is consumed.
    if (!m_bRotateByCursorKeys)
        return false;
    // Horizontal carousels use left for the next child and right for the previous one; vertical
    // ones use up and down.
    const GUIKeyIdentifier_t eIncreaseKey = m_bVertical ? GK_UP : GK_LEFT;
    const GUIKeyIdentifier_t eDecreaseKey = m_bVertical ? GK_DOWN : GK_RIGHT;
    if (eKeyIdentifier != eIncreaseKey && eKeyIdentifier != eDecreaseKey)
        return false;
    // Comparing with the shared flag swaps both directions for every carousel at once.
    if ((eKeyIdentifier == eIncreaseKey) != ms_bInvertInput)
        Increase();
    else
        Decrease();
    return true;
}

void CGUICarousel::SetWidth(const uB_Value& vWidth)
{
    // Resizing moves the circle's centre, so the children are placed again.
    CGUIObject::SetWidth(vWidth);
    ArrangeChildren();
}

void CGUICarousel::SetHeight(const uB_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    ArrangeChildren();
}

uB_Bool CGUICarousel::SetValue(const CGUIValue& rkValue)
{
    // The value is taken as a child index. Negative values turn nothing.
    const uB_Int iIndex = rkValue.ToInt();
    if (iIndex >= 0)
        RotateToObject(GetChild(static_cast<uB_UInt>(iIndex)));
    // Observers get the raw value even when no child matched. A turn that changed the selection
    // has already notified them once with the index.
    NotifyValueObservers(rkValue, 0, 0);
    return true;
}

uB_Bool CGUICarousel::AddObject(CGUIObject* pkObject)
{
    if (!CGUICompositeObject::AddObject(pkObject))
        return false;
    // The child's relative rectangle at this moment becomes its original size, the base for all
    // later depth scaling.
    m_OriginalSizes.AddAtEnd(sSizeStorage{pkObject, pkObject->GetRelRect()});
    // A new child is focussable only if it lands on the selection index.
    EnforceFocusBehaviour();
    ArrangeChildren();
    return true;
}

void CGUICarousel::RemoveObject(CGUIObject* pkObject)
{
    // Before the composite lets the child go, the child gets back the size it had when added.
    uB_TIterator<sSizeStorage> kRecord = m_OriginalSizes.GetFind(sSizeStorage{pkObject, CGUIRect()});
    if (kRecord.IsValid())
    {
        const CGUIRect kRect = (*kRecord).kRect;
        pkObject->SetWidth(kRect.GetWidth());
        pkObject->SetHeight(kRect.GetHeight());
        m_OriginalSizes.Remove(sSizeStorage{pkObject, CGUIRect()});
    }
    CGUICompositeObject::RemoveObject(pkObject);
    // A selection past the end falls back to the first child. Removing a child before the
    // selection leaves the index unchanged, so the selection moves to the following child.
    if (m_iCarouselItemIndex >= static_cast<uB_Int>(GetNumberOfChildren()))
        m_iCarouselItemIndex = 0;
    EnforceFocusBehaviour();
    ArrangeChildren();
}

void CGUICarousel::RestoreOriginalSizes()
{
    // Writes each child's recorded size back, undoing the depth scaling.
    for (uB_TIterator<sSizeStorage> kIter = m_OriginalSizes.GetBegin(); kIter.IsValid(); ++kIter)
    {
        (*kIter).pObj->SetWidth((*kIter).kRect.GetWidth());
        (*kIter).pObj->SetHeight((*kIter).kRect.GetHeight());
    }
}

void CGUICarousel::WriteToStream(uB_Bool bWriteClassID)
{
    // Sizes are restored before the base record writes the children, and ArrangeChildren at the
    // end applies the carousel sizes again.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CAROUSEL, cuiCarouselClassVersion);
    // Children are stored with the sizes they came with, not their carousel sizes.
    RestoreOriginalSizes();
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcCarouselTag);
    rkWriter.WriteInt(m_iCarouselItemIndex, "SelectedItemIndex");
    rkWriter.WriteBool(m_bRotateByCursorKeys, "RotateByCursorKeys");
    rkWriter.WriteFloat(m_vRadius, "Radius");
    // The tilt is stored in degrees.
    rkWriter.WriteFloat(GetTiltAngle(), "TiltAngle");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiNOFEntries), "NumberOfEntries");
    rkWriter.WriteBool(m_bFlowMode, "FlowMode");
    rkWriter.WriteFloat(m_vPerspectiveFactor, "PerspectiveFactor");
    rkWriter.WriteBool(m_bVertical, "Vertical");
    rkWriter.WriteCommentTag(uB_String("/") + cpcCarouselTag);
    WriteStreamingFooter(bWriteClassID);
    ArrangeChildren();
}

void CGUICarousel::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiCarouselClassVersion, cuiCarouselMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 4 the base record and children come first; older records put the carousel
    // fields first and the base record after them.
    if (uiVersion >= 4)
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcCarouselTag);
    }
    const uB_Int iSelected = rkReader.ReadInt("SelectedItemIndex");
    m_bRotateByCursorKeys = rkReader.ReadBool("RotateByCursorKeys");
    m_vRadius = rkReader.ReadFloat("Radius");
    const uB_Value vTilt = rkReader.ReadFloat("TiltAngle");
    m_uiNOFEntries = static_cast<uB_UInt>(rkReader.ReadInt("NumberOfEntries"));
    m_bFlowMode = rkReader.ReadBool("FlowMode");
    m_vPerspectiveFactor = rkReader.ReadFloat("PerspectiveFactor");
    // Version 2 records have no Vertical field, so the current value stays.
    if (uiVersion >= 3)
        m_bVertical = rkReader.ReadBool("Vertical");
    if (uiVersion >= 4)
        rkReader.DeleteCommentTag(uB_String("/") + cpcCarouselTag);
    else
        CGUICompositeObject::ReadFromStream();
    // The tilt is set only once the children exist, so its layout call places them. The selection
    // index is taken from the record unchecked.
    SetTiltAngle(vTilt);
    m_iCarouselItemIndex = iSelected;
    EnforceFocusBehaviour();
    // JumpToObject finds the child already selected, so observers are not notified. A negative
    // index leaves the carousel unturned.
    JumpToObject(GetSelectedObject());
}
