// CGUIObjectVisualsBehaviour: applying the switched-on parts to the target on a click, the stream record.
#include "Behaviour/GUIObjectVisualsBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// All three groups reuse the "Active" tag, so which flag is read depends only on its position
// between the group's comment tags.
const uB_Char* const cpcTargetObjectID = "TargetObjectID";
const uB_Char* const cpcActive = "Active";
const uB_Char* const cpcPosition = "Position";
const uB_Char* const cpcPositionEnd = "/Position";
const uB_Char* const cpcTargetX = "TargetX";
const uB_Char* const cpcTargetY = "TargetY";
const uB_Char* const cpcSize = "Size";
const uB_Char* const cpcSizeEnd = "/Size";
const uB_Char* const cpcTargetWidth = "TargetWidth";
const uB_Char* const cpcTargetHeight = "TargetHeight";
const uB_Char* const cpcAlpha = "Alpha";
const uB_Char* const cpcAlphaEnd = "/Alpha";
const uB_Char* const cpcTargetAlpha = "TargetAlpha";
}  // namespace

// The default has no target and all three groups switched off, so a click does nothing.
CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour()
    : CGUIObjectVisualsBehaviour(NO_HANDLE, false, 0.0f, 0.0f, false, 0.0f, 0.0f, false, 0)
{
}

// Each of the three groups (position, size, alpha) pairs an on-off flag with its target values.
// Groups that are off keep their values but are not applied.
CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour(ObjectHandle_t eTargetObject, uB_Bool bChangePosition,
                                                       uB_Value vTargetX, uB_Value vTargetY, uB_Bool bChangeSize,
                                                       uB_Value vTargetWidth, uB_Value vTargetHeight,
                                                       uB_Bool bChangeAlpha, uB_UByte ubTargetAlpha)
    : CGUIBehaviourDecorator(nullptr),
      m_eTargetObject(eTargetObject),
      m_bChangePosition(bChangePosition),
      m_vTargetX(vTargetX),
      m_vTargetY(vTargetY),
      m_bChangeSize(bChangeSize),
      m_vTargetWidth(vTargetWidth),
      m_vTargetHeight(vTargetHeight),
      m_bChangeAlpha(bChangeAlpha),
      m_ubTargetAlpha(ubTargetAlpha)
{
    SetXMLTag("GUIObjectVisualsBehaviour");
}

CGUIObjectVisualsBehaviour::~CGUIObjectVisualsBehaviour() {}

uB_Bool CGUIObjectVisualsBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    // The target is looked up on each click, so it may be created after this behaviour or removed
    // again.
    CGUIObject* pkTarget = FindObjectUnderRoot(m_eTargetObject);
    // A missing target leaves everything unchanged.
    if (pkTarget == nullptr)
        return false;
    // Enabled groups are applied independently and in this order; for example, with only size on,
    // the position and alpha of the target stay as they are.
    if (m_bChangePosition)
    {
        // Values are set as positions relative to the parent, not as absolute coordinates.
        pkTarget->SetRelXPos(m_vTargetX);
        pkTarget->SetRelYPos(m_vTargetY);
        // Invalidated once after both coordinates are set, not once per coordinate.
        pkTarget->InvalidateArea();
    }
    if (m_bChangeSize)
    {
        pkTarget->SetWidth(m_vTargetWidth);
        pkTarget->SetHeight(m_vTargetHeight);
        pkTarget->InvalidateArea();
    }
    if (m_bChangeAlpha)
        pkTarget->SetAlpha(m_ubTargetAlpha);  // invalidates the area itself
    // Returning false reports the click as not consumed.
    return false;
}

CGUIBehaviourDecorator* CGUIObjectVisualsBehaviour::Clone() const
{
    return new CGUIObjectVisualsBehaviour(m_eTargetObject, m_bChangePosition, m_vTargetX, m_vTargetY, m_bChangeSize,
                                          m_vTargetWidth, m_vTargetHeight, m_bChangeAlpha, m_ubTargetAlpha);
}

void CGUIObjectVisualsBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(OBJECT_VISUALS_BEHAVIOUR_CLASS_VERSION, 0);
    // Taken over only once the whole record was read.
    CGUIObjectVisualsBehaviour kRead;
    kRead.m_eTargetObject = rkReader.ReadObjectID(cpcTargetObjectID);
    // The group comment tags must be consumed in exactly the sequence WriteToStream emits them;
    // otherwise the next read meets the wrong tag.
    rkReader.DeleteCommentTag(cpcPosition);
    kRead.m_bChangePosition = rkReader.ReadBool(cpcActive);
    kRead.m_vTargetX = rkReader.ReadFloat(cpcTargetX);
    kRead.m_vTargetY = rkReader.ReadFloat(cpcTargetY);
    rkReader.DeleteCommentTag(cpcPositionEnd);
    rkReader.DeleteCommentTag(cpcSize);
    kRead.m_bChangeSize = rkReader.ReadBool(cpcActive);
    kRead.m_vTargetWidth = rkReader.ReadFloat(cpcTargetWidth);
    kRead.m_vTargetHeight = rkReader.ReadFloat(cpcTargetHeight);
    rkReader.DeleteCommentTag(cpcSizeEnd);
    rkReader.DeleteCommentTag(cpcAlpha);
    kRead.m_bChangeAlpha = rkReader.ReadBool(cpcActive);
    // Alpha is stored as an unsigned byte, so it ranges from 0 to 255.
    kRead.m_ubTargetAlpha = rkReader.ReadUByte(cpcTargetAlpha);
    rkReader.DeleteCommentTag(cpcAlphaEnd);
    // The whole record was read, so all nine fields are taken over together.
    m_eTargetObject = kRead.m_eTargetObject;
    m_bChangePosition = kRead.m_bChangePosition;
    m_vTargetX = kRead.m_vTargetX;
    m_vTargetY = kRead.m_vTargetY;
    m_bChangeSize = kRead.m_bChangeSize;
    m_vTargetWidth = kRead.m_vTargetWidth;
    m_vTargetHeight = kRead.m_vTargetHeight;
    m_bChangeAlpha = kRead.m_bChangeAlpha;
    m_ubTargetAlpha = kRead.m_ubTargetAlpha;
}

void CGUIObjectVisualsBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_OBJECT_VISUALS,
                         OBJECT_VISUALS_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eTargetObject, cpcTargetObjectID);
    // This sequence of tags and values must stay in step with ReadFromStream.
    rkWriter.WriteCommentTag(cpcPosition);
    rkWriter.WriteBool(m_bChangePosition, cpcActive);
    rkWriter.WriteFloat(m_vTargetX, cpcTargetX);
    rkWriter.WriteFloat(m_vTargetY, cpcTargetY);
    rkWriter.WriteCommentTag(cpcPositionEnd);
    rkWriter.WriteCommentTag(cpcSize);
    rkWriter.WriteBool(m_bChangeSize, cpcActive);
    rkWriter.WriteFloat(m_vTargetWidth, cpcTargetWidth);
    rkWriter.WriteFloat(m_vTargetHeight, cpcTargetHeight);
    rkWriter.WriteCommentTag(cpcSizeEnd);
    rkWriter.WriteCommentTag(cpcAlpha);
    rkWriter.WriteBool(m_bChangeAlpha, cpcActive);
    rkWriter.WriteUByte(m_ubTargetAlpha, cpcTargetAlpha);
    rkWriter.WriteCommentTag(cpcAlphaEnd);
    WriteStreamingFooter(bWriteClassID);
}
