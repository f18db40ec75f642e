// CGUISingleCmdBehaviour: queues one command when one chosen event type occurs.
#ifndef GUISINGLECMDBEHAVIOUR_H
#define GUISINGLECMDBEHAVIOUR_H

#include "Behaviour/GUICmdBehaviour.h"

// Until it is configured (BT_DUMMY, no command) it queues nothing.
class CGUISingleCmdBehaviour : public CGUICmdBehaviour
{
public:
    static const uB_Char* const XMLTAG_BEHAVIOURTYPE;
    static constexpr uB_UInt SINGLE_CMD_BEHAVIOUR_CLASS_VERSION = 1;

    CGUISingleCmdBehaviour();
    ~CGUISingleCmdBehaviour() override;

    // Replaces both the event type and the command.
    void SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType);

    void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;

    // The same event type and the same command object; attached to nothing.
    CGUIBehaviourDecorator* Clone() const override;

    // Fields are taken over only once the whole record was read.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUISingleCmdBehaviour(const CGUISingleCmdBehaviour&);
    CGUISingleCmdBehaviour& operator=(const CGUISingleCmdBehaviour&);

    BehaviourType_t m_eBehaviourType;
    CGUICommandPtr m_pkCommand;
};

#endif
