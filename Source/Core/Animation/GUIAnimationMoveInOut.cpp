// CGUIAnimationMoveInOut: home and out-of-screen positions, the eased movement, hiding and the stream block of versions 2 and 3.
#include "GUIAnimationMoveInOut.h"

#include "GUIAnimationType.h"
#include "GUIAnimationValues.h"
#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Tags around this class's block; Init also passes the opening one to SetXMLTag.
const uB_Char* const cpcTag = "GUIAnimationMoveInOut";
const uB_Char* const cpcEndTag = "/GUIAnimationMoveInOut";

// Reads the one easing integer that version 3 wraps in its own tag pair, such as EasingX and
// /EasingX.
CGUIEasing::EasingType_t ReadTaggedEasing(CGUIStreamReader& rkReader, const uB_Char* pcTag, const uB_Char* pcEndTag)
{
    rkReader.DeleteCommentTag(pcTag);
    const CGUIEasing::EasingType_t eEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    rkReader.DeleteCommentTag(pcEndTag);
    return eEasing;
}

// From one position to the other along the easing, or nothing with EASE_NONE.
void MoveAxis(CGUIObject& rkObject, void (CGUIObject::*pfnSet)(const uB_Value&), CGUIEasing::EasingType_t eEasing,
              uB_Value vFrom, uB_Value vTo, uB_UInt uiElapsedTime, uB_UInt uiDuration)
{
    if (eEasing == CGUIEasing::EASE_NONE)
        return;
    // A temporary attribute carries only the easing and the two ends so that Eased can compute the
    // value; pfnSet then chooses the axis, SetRelXPos or SetRelYPos.
    const CGUIAnimatedAttribute kPath(CGUIAnimatedAttribute::ATTR_NONE, eEasing, vFrom, vTo);
    (rkObject.*pfnSet)(GUIAnimationValues::Eased(kPath, uiElapsedTime, uiDuration));
}
}  // namespace

// Defaults to MOVE_BOTTOM with EASE_NONE on both axes, so a default instance moves nothing until
// ReadFromStream sets the easings.
CGUIAnimationMoveInOut::CGUIAnimationMoveInOut()
    : CGUIAnimation(), m_eDirection(MOVE_BOTTOM), m_vOriginalXPos(0.0f), m_vOriginalYPos(0.0f),
      m_eEasingX(CGUIEasing::EASE_NONE), m_eEasingY(CGUIEasing::EASE_NONE), m_vOutOfScreenX(0.0f),
      m_vOutOfScreenY(0.0f), m_bMoveOut(false)
{
    Init();
}

// bMoveOutOnStart picks the way of travel, home to off screen when true and off screen to home
// when false; the positions are known only after InitAttributes reads the object.
CGUIAnimationMoveInOut::CGUIAnimationMoveInOut(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                                               CGUIEasing::EasingType_t eEasingY, MoveDirection_t eDirection,
                                               uB_Bool bMoveOutOnStart, uB_UInt uiDuration, uB_UInt uiStepTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiStepTime, false), m_eDirection(eDirection), m_vOriginalXPos(0.0f),
      m_vOriginalYPos(0.0f), m_eEasingX(eEasingX), m_eEasingY(eEasingY), m_vOutOfScreenX(0.0f),
      m_vOutOfScreenY(0.0f), m_bMoveOut(bMoveOutOnStart)
{
    Init();
}

CGUIAnimationMoveInOut::~CGUIAnimationMoveInOut() {}

// The attributes copy the member positions as they are at the time of the call; InitAttributes
// later changes the members but not these attributes, and ApplyAnimation reads the members.
void CGUIAnimationMoveInOut::Init()
{
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, m_eEasingX, m_vOriginalXPos, m_vOutOfScreenX));
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, m_eEasingY, m_vOriginalYPos, m_vOutOfScreenY));
    SetXMLTag(cpcTag);
}

void CGUIAnimationMoveInOut::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    // Wherever the object stands now is its place, even just after a move-out.
    m_vOriginalXPos = pkObject->GetRelXPos();
    m_vOriginalYPos = pkObject->GetRelYPos();
    m_vOutOfScreenX = m_vOriginalXPos;
    m_vOutOfScreenY = m_vOriginalYPos;
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    // Only the axis of the chosen direction gets an off-screen value, the other keeps its home
    // coordinate and so stays put; e.g. MOVE_LEFT for an object 120 wide at x 30 gives the path 30
    // to -120.
    switch (m_eDirection)
    {
    case MOVE_TOP:
        m_vOutOfScreenY = -pkObject->GetHeight();
        break;
    case MOVE_BOTTOM:
        // Without a parent there is no extent to go past, so the off-screen value stays at home
        // and the axis does not move.
        if (pkParent != nullptr)
            m_vOutOfScreenY = pkParent->GetHeight();
        break;
    case MOVE_LEFT:
        m_vOutOfScreenX = -pkObject->GetWidth();
        break;
    case MOVE_RIGHT:
        if (pkParent != nullptr)
            m_vOutOfScreenX = pkParent->GetWidth();
        break;
    default:
        break;
    }
    // A move-out starts on screen and a move-in must be seen coming in, so the object is shown in
    // both cases; OnStatusChanged hides it after a move-out.
    pkObject->SetInvisible(false);
}

void CGUIAnimationMoveInOut::ApplyAnimation(uB_UInt uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    pkObject->InvalidateArea();
    const uB_UInt uiDuration = GetDuration();
    // m_bMoveOut only swaps the two ends of each axis's path.
    if (m_bMoveOut)
    {
        MoveAxis(*pkObject, &CGUIObject::SetRelXPos, m_eEasingX, m_vOriginalXPos, m_vOutOfScreenX, uiElapsedTime,
                 uiDuration);
        MoveAxis(*pkObject, &CGUIObject::SetRelYPos, m_eEasingY, m_vOriginalYPos, m_vOutOfScreenY, uiElapsedTime,
                 uiDuration);
    }
    else
    {
        MoveAxis(*pkObject, &CGUIObject::SetRelXPos, m_eEasingX, m_vOutOfScreenX, m_vOriginalXPos, uiElapsedTime,
                 uiDuration);
        MoveAxis(*pkObject, &CGUIObject::SetRelYPos, m_eEasingY, m_vOutOfScreenY, m_vOriginalYPos, uiElapsedTime,
                 uiDuration);
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationMoveInOut::OnStatusChanged(AnimationStatus_t eStatus)
{
    // Any status other than ANIMATION_RUNNING hides the object of a move-out, before the base
    // handler runs.
    if (eStatus != ANIMATION_RUNNING && m_bMoveOut && GetAnimatedObject() != nullptr)
        GetAnimatedObject()->SetInvisible(true);
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationMoveInOut::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiVersion =
        ReadStreamingHeader(MOVEINOUT_ANIMATION_CLASS_VERSION, MOVEINOUT_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag(cpcTag);
    CGUIEasing::EasingType_t eEasingX;
    CGUIEasing::EasingType_t eEasingY;
    // From version 3 each easing sits in its own tag pair; older versions have the two values
    // flat.
    if (uiVersion >= 3)
    {
        eEasingX = ReadTaggedEasing(rkReader, "EasingX", "/EasingX");
        eEasingY = ReadTaggedEasing(rkReader, "EasingY", "/EasingY");
    }
    else
    {
        eEasingX = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingTypeX"));
        eEasingY = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingTypeY"));
    }
    const MoveDirection_t eDirection = static_cast<MoveDirection_t>(rkReader.ReadInt("Direction"));
    const uB_Bool bMoveOut = rkReader.ReadBool("MoveOutOfScreen");
    rkReader.DeleteCommentTag(cpcEndTag);
    m_eEasingX = eEasingX;
    m_eEasingY = eEasingY;
    m_eDirection = eDirection;
    m_bMoveOut = bMoveOut;
    // Init rebuilds the attributes with the new easings, then InitAttributes recomputes home and
    // off-screen positions from the object, which it skips when no object is set.
    Init();
    InitAttributes();
}

// Only easings, direction and the move-out flag are written; positions are derived again from the
// object by InitAttributes.
void CGUIAnimationMoveInOut::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_MOVE_IN_OUT,
                         MOVEINOUT_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcTag);
    rkWriter.WriteCommentTag("EasingX");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eEasingX), "EasingType");
    rkWriter.WriteCommentTag("/EasingX");
    rkWriter.WriteCommentTag("EasingY");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eEasingY), "EasingType");
    rkWriter.WriteCommentTag("/EasingY");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eDirection), "Direction");
    rkWriter.WriteBool(m_bMoveOut, "MoveOutOfScreen");
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
