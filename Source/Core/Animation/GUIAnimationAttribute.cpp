// CGUIAnimationAttribute: the eased value of one attribute, showing the object when not running, and the stream block.
#include "GUIAnimationAttribute.h"

#include "GUIAnimationType.h"
#include "GUIAnimationValues.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Opening and closing comment tags that frame this class's own fields in the stream, after the
// base block.
const uB_Char* const cpcTag = "GUIAnimationAttribute";
const uB_Char* const cpcEndTag = "/GUIAnimationAttribute";
// Step time handed to the base constructor by every attribute animation built with a target.
const uB_UInt cuiStepTime = 10;
}  // namespace

// Adds one default attribute so that index 0 exists for ApplyAnimation and WriteToStream before
// ReadFromStream replaces it.
CGUIAnimationAttribute::CGUIAnimationAttribute() : CGUIAnimation()
{
    AddAnimatedAttribute(CGUIAnimatedAttribute());
    SetXMLTag(cpcTag);
}

CGUIAnimationAttribute::CGUIAnimationAttribute(CGUIObject* pkAnimatedObject, const uB_UInt& uiDuration,
                                               const CGUIAnimatedAttribute::AnimatedAttribute_t& eTargetAttribute,
                                               const CGUIEasing::EasingType_t& eEasingType,
                                               const uB_Value& vStartValue, const uB_Value& vTargetValue)
    : CGUIAnimation(pkAnimatedObject, uiDuration, cuiStepTime, false)
{
    AddAnimatedAttribute(CGUIAnimatedAttribute(eTargetAttribute, eEasingType, vStartValue, vTargetValue));
    SetXMLTag(cpcTag);
}

CGUIAnimationAttribute::~CGUIAnimationAttribute() {}

// Invalidating the area both before and after the change repaints the region the object leaves as
// well as the one it now covers.
void CGUIAnimationAttribute::ApplyAnimation(uB_UInt uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    pkObject->InvalidateArea();
    const CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(0);
    // With EASE_NONE the attribute keeps its value and only the two repaints happen.
    if (rkAttribute.GetEasingType() != CGUIEasing::EASE_NONE)
        GUIAnimationValues::Set(*pkObject, rkAttribute.GetAttributeType(),
                                GUIAnimationValues::Eased(rkAttribute, uiElapsedTime, GetDuration()));
    pkObject->InvalidateArea();
}

// Any status other than running makes the object visible before the base class handles the change,
// so an ended animation never leaves it hidden.
void CGUIAnimationAttribute::OnStatusChanged(AnimationStatus_t eStatus)
{
    if (eStatus != ANIMATION_RUNNING && GetAnimatedObject() != nullptr)
        GetAnimatedObject()->SetInvisible(false);
    CGUIAnimation::OnStatusChanged(eStatus);
}

// Reads in the order WriteToStream writes: header, base block, opening tag, the four attribute
// values, closing tag.
void CGUIAnimationAttribute::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(ANIMATION_ATTRIBUTE_CLASS_VERSION, 0);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag(cpcTag);
    const CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute =
        static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(rkReader.ReadInt("TargetAttribute"));
    const CGUIEasing::EasingType_t eEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    const uB_Value vStart = rkReader.ReadFloat("StartValue");
    const uB_Value vTarget = rkReader.ReadFloat("TargetValue");
    rkReader.DeleteCommentTag(cpcEndTag);
    // Clearing first keeps exactly one attribute, so index 0 is the one just read and not the
    // constructor's default.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(CGUIAnimatedAttribute(eAttribute, eEasing, vStart, vTarget));
}

void CGUIAnimationAttribute::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_ATTRIBUTE,
                         ANIMATION_ATTRIBUTE_CLASS_VERSION);
    // False keeps the base class from writing a second class ID inside this record.
    CGUIAnimation::WriteToStream(false);
    const CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(0);
    rkWriter.WriteCommentTag(cpcTag);
    rkWriter.WriteInt(static_cast<uB_Int>(rkAttribute.GetAttributeType()), "TargetAttribute");
    rkWriter.WriteInt(static_cast<uB_Int>(rkAttribute.GetEasingType()), "EasingType");
    rkWriter.WriteFloat(rkAttribute.GetStartValue(), "StartValue");
    rkWriter.WriteFloat(rkAttribute.GetTargetValue(), "TargetValue");
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
