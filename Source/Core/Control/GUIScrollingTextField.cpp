// CGUIScrollingTextField: the scrolling label, the forwarded settings and the stream format.
#include "Control/GUIScrollingTextField.h"

#include "Control/GUIScrollingText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUITimer.h"

// Init sets this tag on every instance, after the base constructor has run, so streams and lookups
// see this tag and not the plain text field's.
const uB_Char* const CGUIScrollingTextField::XMLTAG_SCROLLINGTEXTFIELD = "GUIScrollingTextField";

namespace
{
// Only this version is read.
const uB_UInt cuiStreamVersion = 4;
const uB_UInt cuiMinStreamVersion = 4;
}  // namespace

// Defaults: animation off, horizontal scrolling, interval 30, step size 1. If the base leaves no
// label, Init returns early and the field stays a plain text field.
CGUIScrollingTextField::CGUIScrollingTextField() : CGUITextField() { Init(false, false, 30, 1); }

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                               const uB_Value& vWidth, const uB_Value& vHeight,
                                               const uB_String& kText, const uB_Bool& bMultiLine,
                                               uB_Bool bAnimationActive, uB_Bool bScrollVertical,
                                               uB_Int iAnimationTime, uB_Int iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, vX, vY, vWidth, vHeight, kText, bMultiLine, eBackgroundImg, eID)
{
    // Init runs after the base constructor, so m_pkText already holds the base's label, which Init
    // swaps for a scrolling copy carrying these animation settings.
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                               const uB_Value& vWidth, const uB_Value& vHeight,
                                               const TextResource_t& eTextID, const uB_Bool& bMultiLine,
                                               uB_Bool bAnimationActive, uB_Bool bScrollVertical,
                                               uB_Int iAnimationTime, uB_Int iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, vX, vY, vWidth, vHeight, eTextID, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const uB_String& kText, const uB_Bool& bMultiLine,
                                               uB_Bool bAnimationActive, uB_Bool bScrollVertical,
                                               uB_Int iAnimationTime, uB_Int iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect, kText, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const TextResource_t& eTextID, const uB_Bool& bMultiLine,
                                               uB_Bool bAnimationActive, uB_Bool bScrollVertical,
                                               uB_Int iAnimationTime, uB_Int iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect, eTextID, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::~CGUIScrollingTextField() {}

void CGUIScrollingTextField::Init(uB_Bool bAnimationActive, uB_Bool bScrollVertical, uB_Int iAnimationTime,
                                  uB_Int iAnimationStepSize)
{
    SetXMLTag(XMLTAG_SCROLLINGTEXTFIELD);
    // Without a base label there is nothing to copy, and every later dynamic_cast in the setters
    // yields null, so they do nothing.
    if (m_pkText == nullptr)
        return;
    // A manual scrolling text: it moves once it is told to.
    CGUIScrollingText* pkLabel = new CGUIScrollingText(*m_pkText);
    SetText(pkLabel);
    // Rotation is cleared here and again after each ReadFromStream, so the scrolling label never
    // keeps a rotation from the copied label or from a stream.
    pkLabel->SetRotation(CGUICommonEnums::RO_0);
    pkLabel->SetScrollVertical(bScrollVertical);
    // A negative interval becomes 0, because casting it straight to unsigned would wrap. For
    // example, -5 would turn into 4294967291.
    pkLabel->SetAnimationInterval(iAnimationTime > 0 ? static_cast<uB_UInt>(iAnimationTime) : 0u);
    pkLabel->SetAnimationStepSize(iAnimationStepSize);
    // Activation comes last, after the interval and step size it runs with are in place.
    pkLabel->SetAnimationActive(bAnimationActive);
}

void CGUIScrollingTextField::SetAnimationActive(uB_Bool bAnimationActive)
{
    // The cast yields null when there is no label or when the label is not a scrolling text, such
    // as one installed later through SetText. The call then does nothing.
    if (CGUIScrollingText* pkLabel = dynamic_cast<CGUIScrollingText*>(m_pkText))
        pkLabel->SetAnimationActive(bAnimationActive);
}

uB_Bool CGUIScrollingTextField::GetAnimationActive() const
{
    const CGUIScrollingText* pkLabel = dynamic_cast<const CGUIScrollingText*>(m_pkText);
    // The answer comes from the component manager's timer, so it is true only while that timer is
    // animating this label, not merely when activation was requested.
    return pkLabel != nullptr && CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkLabel);
}

void CGUIScrollingTextField::SetScrollVertical(uB_Bool bScrollVertical)
{
    if (CGUIScrollingText* pkLabel = dynamic_cast<CGUIScrollingText*>(m_pkText))
        pkLabel->SetScrollVertical(bScrollVertical);
}

void CGUIScrollingTextField::ReadFromStream()
{
    // The order mirrors WriteToStream: this class's header comes first, then the base text field's
    // data.
    ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUITextField::ReadFromStream();
    // The base's stream data may give the label a rotation, so it is cleared again as in Init.
    if (m_pkText != nullptr)
        m_pkText->SetRotation(CGUICommonEnums::RO_0);
}

void CGUIScrollingTextField::WriteToStream(uB_Bool bWriteClassID)
{
    // Only the version and the base's data are recorded; the animation settings are not part of
    // the stream. The base writes without its own class id, so only GUI_SCROLLING_TEXTFIELD is
    // stored.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SCROLLING_TEXTFIELD, cuiStreamVersion);
    CGUITextField::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
