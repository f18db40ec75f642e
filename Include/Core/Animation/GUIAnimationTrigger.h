// CGUIAnimationTrigger: animates nothing and hands its command to the command handler when it stops.
#ifndef GUIANIMATIONTRIGGER_H
#define GUIANIMATIONTRIGGER_H

#include "Command/GUICommand.h"
#include "GUIAnimation.h"

// A one-shot of duration 0: it stops itself at its first step, one step time after its start,
// and queues its command then; stopped earlier while running, it queues the command at once.
// In a chain it fires the command at its point of the schedule.
class CGUIAnimationTrigger : public CGUIAnimation
{
public:
    static constexpr uB_UInt TRIGGER_ANIMATION_CLASS_VERSION = 2;

    // No object, duration 0, step time 25 ms.
    explicit CGUIAnimationTrigger(CGUICommandPtr pkCommand);
    // No command: a plain one-step animation.
    CGUIAnimationTrigger();
    // Gives up its reference to the command.
    ~CGUIAnimationTrigger() override;

    void ApplyAnimation(uB_UInt uiElapsedTime) override;
    // The duration is 0 after reading, whatever the stream said.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

    CGUICommandPtr GetCommand() const { return m_pkCommand; }

private:
    CGUIAnimationTrigger(const CGUIAnimationTrigger&);
    CGUIAnimationTrigger& operator=(const CGUIAnimationTrigger&);

    CGUICommandPtr m_pkCommand;
};

#endif
