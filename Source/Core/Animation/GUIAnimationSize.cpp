// CGUIAnimationSize: the eased resizing about the top-left corner or the centre, and the stream block of versions 2 to 4.
#include "GUIAnimationSize.h"

#include "GUIAnimationType.h"
#include "GUIAnimationValues.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Tags around this class's block; the constructors also pass the opening one to SetXMLTag.
const uB_Char* const cpcTag = "GUIAnimationSize";
const uB_Char* const cpcEndTag = "/GUIAnimationSize";

// One dimension as version 4 writes it; EASE_NONE leaves that dimension of the object unchanged in
// ApplyAnimation.
struct Dimension_t
{
    CGUIEasing::EasingType_t eEasing;
    uB_Value vStart;
    uB_Value vTarget;
};

// Reads easing, start and target between the given tags, in the order WriteDimension writes them.
Dimension_t ReadDimension(CGUIStreamReader& rkReader, const uB_Char* pcTag, const uB_Char* pcEndTag)
{
    Dimension_t kDimension;
    rkReader.DeleteCommentTag(pcTag);
    kDimension.eEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    kDimension.vStart = rkReader.ReadFloat("StartValue");
    kDimension.vTarget = rkReader.ReadFloat("TargetValue");
    rkReader.DeleteCommentTag(pcEndTag);
    return kDimension;
}

// Writes one attribute's easing, start and target between the given tags; the value names must
// stay equal to those ReadDimension reads.
void WriteDimension(CGUIStreamWriter& rkWriter, const CGUIAnimatedAttribute& rkAttribute, const uB_Char* pcTag,
                    const uB_Char* pcEndTag)
{
    rkWriter.WriteCommentTag(pcTag);
    rkWriter.WriteInt(static_cast<uB_Int>(rkAttribute.GetEasingType()), "EasingType");
    rkWriter.WriteFloat(rkAttribute.GetStartValue(), "StartValue");
    rkWriter.WriteFloat(rkAttribute.GetTargetValue(), "TargetValue");
    rkWriter.WriteCommentTag(pcEndTag);
}

// Here pcTag is the value name, not a tag pair: the flat layouts before version 4 store each
// easing as a plain integer.
CGUIEasing::EasingType_t ReadEasing(CGUIStreamReader& rkReader, const uB_Char* pcTag)
{
    return static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt(pcTag));
}
}  // namespace

// No easing on either dimension and zero sizes, so a default instance changes nothing until
// ReadFromStream or SetAttributes gives it values.
CGUIAnimationSize::CGUIAnimationSize() : CGUIAnimation(), m_bKeepCenterPosition(false)
{
    SetAttributes(CGUIEasing::EASE_NONE, CGUIEasing::EASE_NONE, 0.0f, 0.0f, 0.0f, 0.0f);
    SetXMLTag(cpcTag);
}

// The start sizes are used as given; the object's current size is not read here.
CGUIAnimationSize::CGUIAnimationSize(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingWidth,
                                     CGUIEasing::EasingType_t eEasingHeight, uB_Value vStartWidth,
                                     uB_Value vStartHeight, uB_Value vTargetWidth, uB_Value vTargetHeight,
                                     uB_Bool bKeepCenterPosition, uB_UInt uiDuration, uB_UInt uiStepTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiStepTime, false), m_bKeepCenterPosition(bKeepCenterPosition)
{
    SetAttributes(eEasingWidth, eEasingHeight, vStartWidth, vStartHeight, vTargetWidth, vTargetHeight);
    SetXMLTag(cpcTag);
}

CGUIAnimationSize::~CGUIAnimationSize() {}

void CGUIAnimationSize::SetAttributes(CGUIEasing::EasingType_t eEasingWidth, CGUIEasing::EasingType_t eEasingHeight,
                                      uB_Value vStartWidth, uB_Value vStartHeight, uB_Value vTargetWidth,
                                      uB_Value vTargetHeight)
{
    // Clearing first keeps width at index 0 and height at index 1 after every call; ApplyAnimation
    // and WriteToStream read them by these indices.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, eEasingWidth, vStartWidth, vTargetWidth));
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, eEasingHeight, vStartHeight, vTargetHeight));
}

void CGUIAnimationSize::ApplyAnimation(uB_UInt uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    pkObject->InvalidateArea();
    // The sizes before this step are kept so that the centre correction uses only this step's
    // change.
    const uB_Value vOldWidth = pkObject->GetWidth();
    const uB_Value vOldHeight = pkObject->GetHeight();
    const CGUIAnimatedAttribute& rkWidth = GetAnimatedAttribute(0);
    const CGUIAnimatedAttribute& rkHeight = GetAnimatedAttribute(1);
    if (rkWidth.GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetWidth(GUIAnimationValues::Eased(rkWidth, uiElapsedTime, GetDuration()));
    if (rkHeight.GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetHeight(GUIAnimationValues::Eased(rkHeight, uiElapsedTime, GetDuration()));
    // Example: width going from 100 to 120 at x 50 moves x to 40, so the centre stays at 100; with
    // the flag off the object grows from its top-left corner.
    if (m_bKeepCenterPosition)
    {
        // Half of each change goes to the other side, so that the centre stays put.
        pkObject->SetRelXPos(pkObject->GetRelXPos() - (pkObject->GetWidth() - vOldWidth) * 0.5f);
        pkObject->SetRelYPos(pkObject->GetRelYPos() - (pkObject->GetHeight() - vOldHeight) * 0.5f);
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationSize::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The returned version picks one of the three layouts below.
    const uB_UInt uiVersion = ReadStreamingHeader(SIZE_ANIMATION_CLASS_VERSION, SIZE_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag(cpcTag);
    Dimension_t kWidth;
    Dimension_t kHeight;
    // Version 4 nests each dimension in its own tags; version 3 lists all width values, then all
    // height values.
    if (uiVersion >= 4)
    {
        kWidth = ReadDimension(rkReader, "Width", "/Width");
        kHeight = ReadDimension(rkReader, "Height", "/Height");
    }
    else if (uiVersion == 3)
    {
        kWidth.eEasing = ReadEasing(rkReader, "EasingTypeWidth");
        kWidth.vStart = rkReader.ReadFloat("StartWidth");
        kWidth.vTarget = rkReader.ReadFloat("TargetWidth");
        kHeight.eEasing = ReadEasing(rkReader, "EasingTypeHeight");
        kHeight.vStart = rkReader.ReadFloat("StartHeight");
        kHeight.vTarget = rkReader.ReadFloat("TargetHeight");
    }
    else
    {
        // Before version 3 the values are interleaved by kind, both easings, then both starts,
        // then both targets, so the reads must keep this order.
        kWidth.eEasing = ReadEasing(rkReader, "EasingTypeWidth");
        kHeight.eEasing = ReadEasing(rkReader, "EasingTypeHeight");
        kWidth.vStart = rkReader.ReadFloat("StartWidth");
        kHeight.vStart = rkReader.ReadFloat("StartHeight");
        kWidth.vTarget = rkReader.ReadFloat("TargetWidth");
        kHeight.vTarget = rkReader.ReadFloat("TargetHeight");
    }
    // KeepCenterPosition follows the dimensions in every layout.
    const uB_Bool bKeepCenter = rkReader.ReadBool("KeepCenterPosition");
    rkReader.DeleteCommentTag(cpcEndTag);
    // Members and attributes change only after the end tag has been removed.
    m_bKeepCenterPosition = bKeepCenter;
    SetAttributes(kWidth.eEasing, kHeight.eEasing, kWidth.vStart, kHeight.vStart, kWidth.vTarget, kHeight.vTarget);
}

void CGUIAnimationSize::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_SIZE, SIZE_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcTag);
    // Always the nested layout that ReadFromStream expects from version 4 on.
    WriteDimension(rkWriter, GetAnimatedAttribute(0), "Width", "/Width");
    WriteDimension(rkWriter, GetAnimatedAttribute(1), "Height", "/Height");
    rkWriter.WriteBool(m_bKeepCenterPosition, "KeepCenterPosition");
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
