// CGUIAnimationBlinking: the on/off rhythm, showing the object when not running, and the stream block of versions 0 to 2.
#include "GUIAnimationBlinking.h"

#include "GUIAnimationType.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const uB_Char* const cpcTag = "GUIAnimationBlinking";
const uB_Char* const cpcEndTag = "/GUIAnimationBlinking";
}  // namespace

CGUIAnimationBlinking::CGUIAnimationBlinking() : CGUIAnimation(), m_uiOnTime(0), m_uiOffTime(0) { SetXMLTag(cpcTag); }

CGUIAnimationBlinking::CGUIAnimationBlinking(CGUIObject* pAnimatedObject, uB_UInt uiDuration, uB_UInt uiOnTime,
                                             uB_UInt uiOffTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiOnTime, false), m_uiOnTime(uiOnTime),
      m_uiOffTime(uiOffTime != 0 ? uiOffTime : uiOnTime)
{
    SetXMLTag(cpcTag);
}

CGUIAnimationBlinking::~CGUIAnimationBlinking() {}

void CGUIAnimationBlinking::ApplyAnimation(uB_UInt uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
        return;
    // In 64 bits: two large times must not wrap to a cycle of 0.
    const unsigned long long ullCycle = static_cast<unsigned long long>(m_uiOnTime) + m_uiOffTime;
    if (ullCycle == 0)
    {
        // No rhythm to follow: the object stays as it is shown when the animation ends.
        pkObject->SetInvisible(false);
        return;
    }
    const unsigned long long ullPhase = uiElapsedTime % ullCycle;
    pkObject->SetInvisible(m_uiOnTime < ullPhase);
}

void CGUIAnimationBlinking::OnStatusChanged(AnimationStatus_t eStatus)
{
    if (eStatus != ANIMATION_RUNNING && GetAnimatedObject() != nullptr)
        GetAnimatedObject()->SetInvisible(false);
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationBlinking::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiVersion = ReadStreamingHeader(BLINKING_ANIMATION_CLASS_VERSION, 0);
    uB_UInt uiOnTime;
    uB_UInt uiOffTime;
    if (uiVersion >= 2)
    {
        CGUIAnimation::ReadFromStream();
        rkReader.DeleteCommentTag(cpcTag);
        uiOnTime = static_cast<uB_UInt>(rkReader.ReadInt("OnTime"));
        uiOffTime = static_cast<uB_UInt>(rkReader.ReadInt("OffTime"));
        rkReader.DeleteCommentTag(cpcEndTag);
    }
    else
    {
        // Older records carry the times ahead of the base block and without a frame.
        uiOnTime = static_cast<uB_UInt>(rkReader.ReadInt("OnTime"));
        uiOffTime = static_cast<uB_UInt>(rkReader.ReadInt("OffTime"));
        CGUIAnimation::ReadFromStream();
    }
    m_uiOnTime = uiOnTime;
    m_uiOffTime = uiOffTime;
}

void CGUIAnimationBlinking::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_BLINKING, BLINKING_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiOnTime), "OnTime");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiOffTime), "OffTime");
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
