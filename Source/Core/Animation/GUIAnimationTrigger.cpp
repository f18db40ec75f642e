// CGUIAnimationTrigger: stopping at the first step, queueing the command on every stop, and the stream block.
#include "GUIAnimationTrigger.h"

#include "GUIAnimationType.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const uB_Char* const cpcTag = "GUIAnimationTrigger";
const uB_Char* const cpcEndTag = "/GUIAnimationTrigger";
// Step time for the command constructor; the default constructor leaves it to the base class.
const uB_UInt cuiStepTime = 25;
}  // namespace

// No object and a duration of 0: the trigger only waits for its first step.
CGUIAnimationTrigger::CGUIAnimationTrigger(CGUICommandPtr pkCommand)
    : CGUIAnimation(nullptr, 0, cuiStepTime, false), m_pkCommand(pkCommand)
{
    SetXMLTag(cpcTag);
}

CGUIAnimationTrigger::CGUIAnimationTrigger() : CGUIAnimation() { SetXMLTag(cpcTag); }

CGUIAnimationTrigger::~CGUIAnimationTrigger() {}

// Ignores the elapsed time and stops at the first step it gets.
void CGUIAnimationTrigger::ApplyAnimation(uB_UInt) { StopAnimation(); }

void CGUIAnimationTrigger::OnStatusChanged(AnimationStatus_t eStatus)
{
    // The command runs on each change to ANIMATION_STOPPED; without a command nothing runs.
    if (eStatus == ANIMATION_STOPPED && m_pkCommand)
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationTrigger::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(TRIGGER_ANIMATION_CLASS_VERSION, 0);
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag(cpcTag);
    // The factory manager reads the command block, and its result replaces any earlier command.
    m_pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    rkReader.DeleteCommentTag(cpcEndTag);
    // A trigger is a point in time, whatever the block said.
    SetDuration(0);
}

void CGUIAnimationTrigger::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ANIMATION_TRIGGER, TRIGGER_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcTag);
    // Written as a command block, for LoadCommandFromStream to read back.
    rkWriter.WriteCommandToFile(m_pkCommand);
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
