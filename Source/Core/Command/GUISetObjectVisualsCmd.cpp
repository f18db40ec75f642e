// CGUISetObjectVisualsCmd: immediate or animated changes of position, size and alpha, and its record.
#include "Command/GUISetObjectVisualsCmd.h"

#include "GUI.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationSize.h"
#include "GUICommandClassID.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Registered with the handler at construction, deleted by it once finished.
void StartOwnedByHandler(CGUIAnimation* pkAnimation)
{
    // The animation is told to delete itself when it finishes, and the pointer is not kept here,
    // so nothing in this command frees it. This is set before the animation starts.
    pkAnimation->SetDeletedAfterFinish(true);
    pkAnimation->StartAnimation();
}
}  // namespace

// Delegates with every group switched off and the target set to NO_HANDLE, so Do returns at once
// until ReadFromStream fills the fields.
CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd()
    : CGUISetObjectVisualsCmd(NO_HANDLE, false, 0.0f, 0.0f, false, 0, CGUIEasing::EASE_NONE, false, 0.0f, 0.0f, false,
                              0, CGUIEasing::EASE_NONE, false, 0, false, 0, CGUIEasing::EASE_NONE)
{
}

CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd(
    ObjectHandle_t eTargetObject, uB_Bool bChangePosition, uB_Value vTargetX, uB_Value vTargetY,
    uB_Bool bAnimatePosition, uB_UInt uiPositionDuration, CGUIEasing::EasingType_t ePositionEasing,
    uB_Bool bChangeSize, uB_Value vTargetWidth, uB_Value vTargetHeight, uB_Bool bAnimateSize, uB_UInt uiSizeDuration,
    CGUIEasing::EasingType_t eSizeEasing, uB_Bool bChangeAlpha, uB_UByte ubTargetAlpha, uB_Bool bAnimateAlpha,
    uB_UInt uiAlphaDuration, CGUIEasing::EasingType_t eAlphaEasing)
    : m_eTargetObject(eTargetObject), m_bChangePosition(bChangePosition), m_vTargetX(vTargetX), m_vTargetY(vTargetY),
      m_bAnimatePosition(bAnimatePosition), m_uiPositionDuration(uiPositionDuration),
      m_ePositionEasing(ePositionEasing), m_bChangeSize(bChangeSize), m_vTargetWidth(vTargetWidth),
      m_vTargetHeight(vTargetHeight), m_bAnimateSize(bAnimateSize), m_uiSizeDuration(uiSizeDuration),
      m_eSizeEasing(eSizeEasing), m_bChangeAlpha(bChangeAlpha), m_ubTargetAlpha(ubTargetAlpha),
      m_bAnimateAlpha(bAnimateAlpha), m_uiAlphaDuration(uiAlphaDuration), m_eAlphaEasing(eAlphaEasing)
{
    // The stream uses this tag as the record's name, and WriteStreamingHeader and
    // ReadStreamingHeader work with it.
    SetXMLTag("GUISetObjectVisualsCmd");
}

void CGUISetObjectVisualsCmd::Do()
{
    // A command with no target does nothing. It does not report an error.
    if (m_eTargetObject == NO_HANDLE)
        return;
    // If the object cannot be found, Do also returns without a message and changes nothing.
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(m_eTargetObject, false);
    if (pkObject == nullptr)
        return;
    // The position, size and alpha groups are independent. Each one checks its own flag, so any
    // mix of the three can run in one Do, and each group can be immediate or animated on its own
    // terms.
    if (m_bChangePosition)
    {
        if (m_bAnimatePosition)
        {
            // The start point is read from the object's current relative position when Do runs, so
            // the move starts wherever the object is now. m_ePositionEasing is passed for both
            // easing parameters.
            StartOwnedByHandler(new CGUIAnimationMove(pkObject, m_ePositionEasing, m_ePositionEasing,
                                                      pkObject->GetRelXPos(), pkObject->GetRelYPos(), m_vTargetX,
                                                      m_vTargetY, m_uiPositionDuration, false, ANIMATION_STEP_TIME));
        }
        else
        {
            // The immediate path sets both coordinates and then invalidates once, so the object is
            // redrawn at its new place.
            pkObject->SetRelXPos(m_vTargetX);
            pkObject->SetRelYPos(m_vTargetY);
            pkObject->InvalidateArea();
        }
    }
    if (m_bChangeSize)
    {
        if (m_bAnimateSize)
        {
            // The argument order differs from the move animation: here the false flag comes before
            // the duration. The start size is the object's current width and height.
            StartOwnedByHandler(new CGUIAnimationSize(pkObject, m_eSizeEasing, m_eSizeEasing, pkObject->GetWidth(),
                                                      pkObject->GetHeight(), m_vTargetWidth, m_vTargetHeight, false,
                                                      m_uiSizeDuration, ANIMATION_STEP_TIME));
        }
        else
        {
            pkObject->SetWidth(m_vTargetWidth);
            pkObject->SetHeight(m_vTargetHeight);
            pkObject->InvalidateArea();
        }
    }
    if (m_bChangeAlpha)
    {
        if (m_bAnimateAlpha)
        {
            // Both alpha values are widened to uB_Value for the animation. For example, a current
            // alpha of 255 and a target of 0 become 255.0 and 0.0.
            StartOwnedByHandler(new CGUIAnimationAttribute(pkObject, m_uiAlphaDuration, CGUIAnimatedAttribute::ATTR_ALPHA,
                                                           m_eAlphaEasing, static_cast<uB_Value>(pkObject->GetAlpha()),
                                                           static_cast<uB_Value>(m_ubTargetAlpha)));
        }
        else
        {
            pkObject->SetAlpha(m_ubTargetAlpha);
            pkObject->InvalidateArea();
        }
    }
}

// Fields are read in exactly the order WriteToStream writes them. The reader is positional, so any
// change on one side must be made on the other as well.
void CGUISetObjectVisualsCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Records from version 0 up to the current class version are accepted. There is no other
    // branch by version.
    ReadStreamingHeader(SETOBJECTVISUALS_CMD_CLASS_VERSION, 0);
    m_eTargetObject = rkReader.ReadObjectID("TargetObjectID");
    // What every group has after its own values, up to its closing tag.
    auto ReadTail = [&rkReader](uB_Bool& rbAnimate, uB_UInt& ruiDuration, CGUIEasing::EasingType_t& reEasing,
                                const uB_Char* pcEndTag) {
        rbAnimate = rkReader.ReadBool("Animate");
        ruiDuration = rkReader.ReadUInt("Duration");
        reEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
        rkReader.DeleteCommentTag(pcEndTag);
    };
    // Each group is enclosed by its opening comment tag and its "/" closing tag. These are
    // consumed here so the reader stays in step.
    rkReader.DeleteCommentTag("Position");
    m_bChangePosition = rkReader.ReadBool("Active");
    m_vTargetX = rkReader.ReadFloat("TargetX");
    m_vTargetY = rkReader.ReadFloat("TargetY");
    ReadTail(m_bAnimatePosition, m_uiPositionDuration, m_ePositionEasing, "/Position");
    rkReader.DeleteCommentTag("Size");
    m_bChangeSize = rkReader.ReadBool("Active");
    m_vTargetWidth = rkReader.ReadFloat("TargetWidth");
    m_vTargetHeight = rkReader.ReadFloat("TargetHeight");
    ReadTail(m_bAnimateSize, m_uiSizeDuration, m_eSizeEasing, "/Size");
    rkReader.DeleteCommentTag("Alpha");
    m_bChangeAlpha = rkReader.ReadBool("Active");
    m_ubTargetAlpha = rkReader.ReadUByte("TargetAlpha");
    ReadTail(m_bAnimateAlpha, m_uiAlphaDuration, m_eAlphaEasing, "/Alpha");
    // The base command's fields follow this class's own fields, matching the order used in
    // WriteToStream.
    CGUICommand::ReadFromStream();
}

void CGUISetObjectVisualsCmd::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // When bWriteClassID is set, the header carries CMD_SETOBJECTVISUALS so the record can be
    // rebuilt as this class.
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETOBJECTVISUALS,
                         SETOBJECTVISUALS_CMD_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObjectID");
    rkWriter.WriteCommentTag("Position");
    rkWriter.WriteBool(m_bChangePosition, "Active");
    rkWriter.WriteFloat(m_vTargetX, "TargetX");
    rkWriter.WriteFloat(m_vTargetY, "TargetY");
    rkWriter.WriteBool(m_bAnimatePosition, "Animate");
    rkWriter.WriteUInt(m_uiPositionDuration, "Duration");
    rkWriter.WriteInt(static_cast<uB_Int>(m_ePositionEasing), "EasingType");
    rkWriter.WriteCommentTag("/Position");
    rkWriter.WriteCommentTag("Size");
    rkWriter.WriteBool(m_bChangeSize, "Active");
    rkWriter.WriteFloat(m_vTargetWidth, "TargetWidth");
    rkWriter.WriteFloat(m_vTargetHeight, "TargetHeight");
    rkWriter.WriteBool(m_bAnimateSize, "Animate");
    rkWriter.WriteUInt(m_uiSizeDuration, "Duration");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eSizeEasing), "EasingType");
    rkWriter.WriteCommentTag("/Size");
    rkWriter.WriteCommentTag("Alpha");
    rkWriter.WriteBool(m_bChangeAlpha, "Active");
    rkWriter.WriteUByte(m_ubTargetAlpha, "TargetAlpha");
    rkWriter.WriteBool(m_bAnimateAlpha, "Animate");
    rkWriter.WriteUInt(m_uiAlphaDuration, "Duration");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eAlphaEasing), "EasingType");
    rkWriter.WriteCommentTag("/Alpha");
    // Passing false keeps the base from writing a second header. The footer then closes what the
    // header opened.
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
