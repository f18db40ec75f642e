// CGUIAnimationStdGUIObject: the five switchable attributes, their accessors and the stream block of versions 0 to 2.
#include "GUIAnimationStdGUIObject.h"

#include "GUIAnimationType.h"
#include "GUIAnimationValues.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

namespace
{
// Tags around this class's block, written by WriteToStream and removed by ReadFromStream.
const uB_Char* const cpcTag = "GUIAnimationStdGUIObject";
const uB_Char* const cpcEndTag = "/GUIAnimationStdGUIObject";
}  // namespace

// Group tags in index order; Init casts index i to the attribute type, so the names fit only while
// AnimatedAttribute_t begins with these five in this order.
const uB_Char* const CGUIAnimationStdGUIObject::XMLTAG_ATTRIBUTES[CGUIAnimationStdGUIObject::NOF_ATTRIBUTES] = {
    "XPosition", "YPosition", "Width", "Height", "Alpha"};

// All five attributes ease linearly from 0 to 0 and are enabled; ReadFromStream fills in the real
// values.
CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject() : CGUIAnimation()
{
    const CGUIEasing::EasingType_t aeEasings[NOF_ATTRIBUTES] = {CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR,
                                                                CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR,
                                                                CGUIEasing::EASE_LINEAR};
    Init(aeEasings);
}

// Start and target are both read from the object's current state, so they are equal until targets
// are set, e.g. by SetTargetValues after the object has been changed.
CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject(
    CGUIObject* pkAnimatedObject, const CGUIEasing::EasingType_t& eEasingX, const CGUIEasing::EasingType_t& eEasingY,
    const CGUIEasing::EasingType_t& eEasingWidth, const CGUIEasing::EasingType_t& eEasingHeight,
    const CGUIEasing::EasingType_t& eEasingAlpha, const uB_UInt& uiDuration, const uB_UInt& uiStepTime)
    : CGUIAnimation(pkAnimatedObject, uiDuration, uiStepTime, false)
{
    const CGUIEasing::EasingType_t aeEasings[NOF_ATTRIBUTES] = {eEasingX, eEasingY, eEasingWidth, eEasingHeight,
                                                                eEasingAlpha};
    Init(aeEasings);
    SetStartValues(pkAnimatedObject);
    SetTargetValues(pkAnimatedObject);
}

// Passes one easing to all five attributes.
CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject(CGUIObject* pkAnimatedObject,
                                                     const CGUIEasing::EasingType_t& eEasing,
                                                     const uB_UInt& uiDuration, const uB_UInt& uiStepTime)
    : CGUIAnimationStdGUIObject(pkAnimatedObject, eEasing, eEasing, eEasing, eEasing, eEasing, uiDuration, uiStepTime)
{
}

CGUIAnimationStdGUIObject::~CGUIAnimationStdGUIObject() {}

// Entries are appended without clearing the list, so indices 0 to 4 line up with the attribute
// types only if the list was empty before.
void CGUIAnimationStdGUIObject::Init(const CGUIEasing::EasingType_t* peEasings)
{
    for (uB_UInt i = 0; i < NOF_ATTRIBUTES; ++i)
    {
        m_eType[i] = static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(i);
        m_bEnabled[i] = true;
        AddAnimatedAttribute(CGUIAnimatedAttribute(m_eType[i], peEasings[i], 0.0f, 0.0f));
    }
    SetXMLTag(cpcTag);
}

// Copies all five current values of pkObject as starts, disabled attributes included; a null
// object leaves the starts unchanged.
void CGUIAnimationStdGUIObject::SetStartValues(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return;
    for (uB_UInt i = 0; i < NOF_ATTRIBUTES; ++i)
        GetAnimatedAttribute(i).SetStartValue(GUIAnimationValues::Get(*pkObject, m_eType[i]));
}

// The same snapshot for the targets.
void CGUIAnimationStdGUIObject::SetTargetValues(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return;
    for (uB_UInt i = 0; i < NOF_ATTRIBUTES; ++i)
        GetAnimatedAttribute(i).SetTargetValue(GUIAnimationValues::Get(*pkObject, m_eType[i]));
}

// Indices of NOF_ATTRIBUTES or more never reach the list: the getters give EASE_NONE or 0 and the
// setters do nothing.
CGUIEasing::EasingType_t CGUIAnimationStdGUIObject::GetEasingForNthAttribute(const uB_UInt& uiN) const
{
    return uiN < NOF_ATTRIBUTES ? GetAnimatedAttribute(uiN).GetEasingType() : CGUIEasing::EASE_NONE;
}

void CGUIAnimationStdGUIObject::SetEasingForNthAttribute(const uB_UInt& uiN,
                                                         const CGUIEasing::EasingType_t& eEasingType)
{
    if (uiN < NOF_ATTRIBUTES)
        GetAnimatedAttribute(uiN).SetEasingType(eEasingType);
}

uB_Value CGUIAnimationStdGUIObject::GetStartValueForNthAttribute(const uB_UInt& uiN) const
{
    return uiN < NOF_ATTRIBUTES ? GetAnimatedAttribute(uiN).GetStartValue() : 0.0f;
}

void CGUIAnimationStdGUIObject::SetStartValueForNthAttribute(const uB_UInt& uiN, const uB_Value& vStart)
{
    if (uiN < NOF_ATTRIBUTES)
        GetAnimatedAttribute(uiN).SetStartValue(vStart);
}

uB_Value CGUIAnimationStdGUIObject::GetTargetValueForNthAttribute(const uB_UInt& uiN) const
{
    return uiN < NOF_ATTRIBUTES ? GetAnimatedAttribute(uiN).GetTargetValue() : 0.0f;
}

void CGUIAnimationStdGUIObject::SetTargetValueForNthAttribute(const uB_UInt& uiN, const uB_Value& vTarget)
{
    if (uiN < NOF_ATTRIBUTES)
        GetAnimatedAttribute(uiN).SetTargetValue(vTarget);
}

// Disabling keeps the stored values but makes ApplyAnimation skip the attribute; an out-of-range
// index reads as disabled.
void CGUIAnimationStdGUIObject::SetEnabledNthAttribute(const uB_UInt& uiN, const uB_Bool& bEnabled)
{
    if (uiN < NOF_ATTRIBUTES)
        m_bEnabled[uiN] = bEnabled;
}

uB_Bool CGUIAnimationStdGUIObject::GetEnabledNthAttribute(const uB_UInt& uiN) const
{
    return uiN < NOF_ATTRIBUTES && m_bEnabled[uiN];
}

// Reads the live value from the object, not the stored start or target; 0 with no object or an
// out-of-range index.
uB_Value CGUIAnimationStdGUIObject::GetAnimatedObjectNthAttribute(const uB_UInt& uiN) const
{
    const CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr || uiN >= NOF_ATTRIBUTES)
        return 0.0f;
    return GUIAnimationValues::Get(*pkObject, m_eType[uiN]);
}

// Writes one live value through GUIAnimationValues::Set; the area is invalidated even when the
// index is out of range, but not without an object.
void CGUIAnimationStdGUIObject::SetAnimatedObjectNthAttribute(const uB_UInt& uiN, const uB_Value& vValue)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    if (uiN < NOF_ATTRIBUTES)
        GUIAnimationValues::Set(*pkObject, m_eType[uiN], vValue);
    pkObject->InvalidateArea();
}

// Each enabled attribute goes to the value Eased returns for this step; disabled ones keep
// whatever the object holds.
void CGUIAnimationStdGUIObject::ApplyAnimation(uB_UInt uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    pkObject->InvalidateArea();
    for (uB_UInt i = 0; i < NOF_ATTRIBUTES; ++i)
    {
        if (m_bEnabled[i])
            SetAnimatedObjectNthAttribute(i, GUIAnimationValues::Eased(GetAnimatedAttribute(i), uiElapsedTime,
                                                                       GetDuration()));
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationStdGUIObject::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // 0 is passed as the minimum version, so the older flat layout below must stay readable.
    const uB_UInt uiVersion = ReadStreamingHeader(STDGUIOBJECT_ANIMATION_CLASS_VERSION, 0);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag(cpcTag);
    // From version 2 each attribute has its own tag group with an enabled flag, read into the
    // existing entries in index order.
    if (uiVersion >= 2)
    {
        for (uB_UInt i = 0; i < NOF_ATTRIBUTES; ++i)
        {
            rkReader.DeleteCommentTag(XMLTAG_ATTRIBUTES[i]);
            m_bEnabled[i] = rkReader.ReadBool("Enabled");
            CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(i);
            rkAttribute.SetEasingType(static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType")));
            rkAttribute.SetStartValue(rkReader.ReadFloat("StartValue"));
            rkAttribute.SetTargetValue(rkReader.ReadFloat("TargetValue"));
            // The closing tag is the group tag with a slash in front, as WriteToStream builds it.
            rkReader.DeleteCommentTag(uB_String("/") + XMLTAG_ATTRIBUTES[i]);
        }
    }
    else
    {
        // The count comes from the file: there are places for five attributes and no more.
        const uB_Int iCount = rkReader.ReadInt("NumOfAttr");
        // E.g. a count of 3 fills entries 0 to 2 and leaves entries 3 and 4 as they were; 6 or -1
        // is logged and throws.
        if (iCount < 0 || iCount > static_cast<uB_Int>(NOF_ATTRIBUTES))
        {
            GUI_LOG_ERROR(uB_String("CGUIAnimationStdGUIObject::ReadFromStream: Invalid number of attributes ") +
                          uB_String(iCount) + ".\n");
            // The exception carries the reader's current line and the value name NumOfAttr.
            throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String("NumOfAttr"), uB_String());
        }
        for (uB_Int i = 0; i < iCount; ++i)
        {
            CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(static_cast<uB_UInt>(i));
            rkAttribute.SetEasingType(static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType")));
            rkAttribute.SetStartValue(rkReader.ReadFloat("StartValue"));
            rkAttribute.SetTargetValue(rkReader.ReadFloat("TargetValue"));
            // The flat layout has no enabled flag, so each attribute read is enabled, while the
            // ones past the count keep their earlier flag.
            m_bEnabled[i] = true;
        }
    }
    rkReader.DeleteCommentTag(cpcEndTag);
}

void CGUIAnimationStdGUIObject::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The class id is written only when bWriteClassID asks for it; the base block is always
    // written without one.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_STDGUIOBJECT,
                         STDGUIOBJECT_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcTag);
    // All five groups are written, disabled ones included, in the layout ReadFromStream expects
    // from version 2 on.
    for (uB_UInt i = 0; i < NOF_ATTRIBUTES; ++i)
    {
        const CGUIAnimatedAttribute& rkAttribute = GetAnimatedAttribute(i);
        rkWriter.WriteCommentTag(XMLTAG_ATTRIBUTES[i]);
        rkWriter.WriteBool(m_bEnabled[i], "Enabled");
        rkWriter.WriteInt(static_cast<uB_Int>(rkAttribute.GetEasingType()), "EasingType");
        rkWriter.WriteFloat(rkAttribute.GetStartValue(), "StartValue");
        rkWriter.WriteFloat(rkAttribute.GetTargetValue(), "TargetValue");
        rkWriter.WriteCommentTag(uB_String("/") + XMLTAG_ATTRIBUTES[i]);
    }
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
