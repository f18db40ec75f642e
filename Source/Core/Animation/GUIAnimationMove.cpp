// CGUIAnimationMove: the eased movement, its start and its stream block of versions 2 and 3.
#include "GUIAnimationMove.h"

#include "GUIAnimationType.h"
#include "GUIAnimationValues.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Tags around this class's block, written by WriteToStream and removed in the same order by
// ReadFromStream.
const uB_Char* const cpcTag = "GUIAnimationMove";
const uB_Char* const cpcEndTag = "/GUIAnimationMove";

// One axis as version 3 writes it.
struct Axis_t
{
    // EASE_NONE here makes InitAttributes and ApplyAnimation leave that axis of the object where
    // it is.
    CGUIEasing::EasingType_t eEasing;
    uB_Value vStart;
    uB_Value vTarget;
};

// Reads one axis between its two tags in the order easing, start, target, which is the order
// WriteAxis writes them in.
Axis_t ReadAxis(CGUIStreamReader& rkReader, const uB_Char* pcTag, const uB_Char* pcEndTag)
{
    Axis_t kAxis;
    rkReader.DeleteCommentTag(pcTag);
    kAxis.eEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    kAxis.vStart = rkReader.ReadFloat("StartPos");
    kAxis.vTarget = rkReader.ReadFloat("TargetPos");
    rkReader.DeleteCommentTag(pcEndTag);
    return kAxis;
}

// Writes one attribute's easing, start and target between the given tags; the value names must
// stay equal to those ReadAxis asks for.
void WriteAxis(CGUIStreamWriter& rkWriter, const CGUIAnimatedAttribute& rkAttribute, const uB_Char* pcTag,
               const uB_Char* pcEndTag)
{
    rkWriter.WriteCommentTag(pcTag);
    rkWriter.WriteInt(static_cast<uB_Int>(rkAttribute.GetEasingType()), "EasingType");
    rkWriter.WriteFloat(rkAttribute.GetStartValue(), "StartPos");
    rkWriter.WriteFloat(rkAttribute.GetTargetValue(), "TargetPos");
    rkWriter.WriteCommentTag(pcEndTag);
}
}  // namespace

// Both axes start with EASE_NONE and zero positions, so a default instance moves nothing until
// ReadFromStream or SetAttributes gives it values.
CGUIAnimationMove::CGUIAnimationMove() : CGUIAnimation()
{
    SetAttributes(CGUIEasing::EASE_NONE, CGUIEasing::EASE_NONE, 0.0f, 0.0f, 0.0f, 0.0f);
    SetXMLTag(cpcTag);
}

// With bUseCurrentPosition the passed start is replaced by the object's relative position: an
// object at (40, 10) sent to (100, 10) starts at 40 whatever vStartX says.
CGUIAnimationMove::CGUIAnimationMove(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                                     CGUIEasing::EasingType_t eEasingY, uB_Value vStartX, uB_Value vStartY,
                                     uB_Value vTargetX, uB_Value vTargetY, uB_UInt uiDuration,
                                     uB_Bool bUseCurrentPosition, uB_UInt uiStepTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiStepTime, false)
{
    // Without an object there is no current position to take: the given start stays.
    if (bUseCurrentPosition && pAnimatedObject != nullptr)
    {
        vStartX = pAnimatedObject->GetRelXPos();
        vStartY = pAnimatedObject->GetRelYPos();
    }
    SetAttributes(eEasingX, eEasingY, vStartX, vStartY, vTargetX, vTargetY);
    SetXMLTag(cpcTag);
}

CGUIAnimationMove::~CGUIAnimationMove() {}

// The list is cleared before the two entries are added, so repeated calls keep X at index 0 and Y
// at index 1, the indices every other method here reads.
void CGUIAnimationMove::SetAttributes(CGUIEasing::EasingType_t eEasingX, CGUIEasing::EasingType_t eEasingY,
                                      uB_Value vStartX, uB_Value vStartY, uB_Value vTargetX, uB_Value vTargetY)
{
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, eEasingX, vStartX, vTargetX));
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, eEasingY, vStartY, vTargetY));
}

// Changes the two existing entries in place, keeping easings and targets; the constructors have
// already created them through SetAttributes.
void CGUIAnimationMove::SetStartPos(uB_Value vStartX, uB_Value vStartY)
{
    GetAnimatedAttribute(0).SetStartValue(vStartX);
    GetAnimatedAttribute(1).SetStartValue(vStartY);
}

void CGUIAnimationMove::SetTargetPos(uB_Value vTargetX, uB_Value vTargetY)
{
    GetAnimatedAttribute(0).SetTargetValue(vTargetX);
    GetAnimatedAttribute(1).SetTargetValue(vTargetY);
}

// Puts each eased axis of the object at its start value; an axis with EASE_NONE keeps its current
// coordinate, and no object means nothing to do.
void CGUIAnimationMove::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    const CGUIAnimatedAttribute& rkX = GetAnimatedAttribute(0);
    const CGUIAnimatedAttribute& rkY = GetAnimatedAttribute(1);
    if (rkX.GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelXPos(rkX.GetStartValue());
    if (rkY.GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelYPos(rkY.GetStartValue());
    pkObject->InvalidateArea();
}

// Sets each eased axis to the value Eased returns for the elapsed time and the base duration; with
// EASE_NONE on both axes the step only repaints.
void CGUIAnimationMove::ApplyAnimation(uB_UInt uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    // Invalidating before the move covers the old area and the call at the end the new one.
    pkObject->InvalidateArea();
    const CGUIAnimatedAttribute& rkX = GetAnimatedAttribute(0);
    const CGUIAnimatedAttribute& rkY = GetAnimatedAttribute(1);
    if (rkX.GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelXPos(GUIAnimationValues::Eased(rkX, uiElapsedTime, GetDuration()));
    if (rkY.GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelYPos(GUIAnimationValues::Eased(rkY, uiElapsedTime, GetDuration()));
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiVersion = ReadStreamingHeader(MOVE_ANIMATION_CLASS_VERSION, MOVE_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag(cpcTag);
    Axis_t kX;
    Axis_t kY;
    // From version 3 each axis has its own tag group; earlier versions list the values flat.
    if (uiVersion >= 3)
    {
        kX = ReadAxis(rkReader, "XPosition", "/XPosition");
        kY = ReadAxis(rkReader, "YPosition", "/YPosition");
    }
    else
    {
        // The flat layout alternates axes by kind, both easings, then both starts, then both
        // targets, so these reads must keep this order.
        kX.eEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingTypeX"));
        kY.eEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingTypeY"));
        kX.vStart = rkReader.ReadFloat("StartXPos");
        kY.vStart = rkReader.ReadFloat("StartYPos");
        kX.vTarget = rkReader.ReadFloat("TargetXPos");
        kY.vTarget = rkReader.ReadFloat("TargetYPos");
    }
    rkReader.DeleteCommentTag(cpcEndTag);
    // The attributes are rebuilt only after the end tag, from all six values at once.
    SetAttributes(kX.eEasing, kY.eEasing, kX.vStart, kY.vStart, kX.vTarget, kY.vTarget);
}

void CGUIAnimationMove::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_MOVE, MOVE_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcTag);
    // Always the per-axis tag groups, the layout ReadFromStream expects from version 3 on.
    WriteAxis(rkWriter, GetAnimatedAttribute(0), "XPosition", "/XPosition");
    WriteAxis(rkWriter, GetAnimatedAttribute(1), "YPosition", "/YPosition");
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
