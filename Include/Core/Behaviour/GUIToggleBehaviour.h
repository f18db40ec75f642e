// CGUIToggleBehaviour: each click switches a state and queues the command of the new state.
#ifndef GUITOGGLEBEHAVIOUR_H
#define GUITOGGLEBEHAVIOUR_H

#include "Behaviour/GUICmdBehaviour.h"

// From the initial state false the first click queues the true command, the second the false
// one, and so on; a click switches the state also when the command of the new state is null.
class CGUIToggleBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr uB_UInt TOGGLE_BEHAVIOUR_CLASS_VERSION = 1;

    CGUIToggleBehaviour();
    ~CGUIToggleBehaviour() override;

    // Sets the current state too.
    void SetInitialState(const uB_Bool& bInitialState);
    uB_Bool GetInitialState() const { return m_bInitialState; }
    void SetTrueCommand(CGUICommandPtr pkCmd) { m_pkCommandTrue = pkCmd; }
    CGUICommandPtr GetTrueCommand() const { return m_pkCommandTrue; }
    void SetFalseCommand(CGUICommandPtr pkCmd) { m_pkCommandFalse = pkCmd; }
    CGUICommandPtr GetFalseCommand() const { return m_pkCommandFalse; }

    // Reacts to BT_CLICK only.
    void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;

    // The same initial state and command objects, starting in the initial state; attached to
    // nothing. Copied composite behaviours rely on it.
    CGUIBehaviourDecorator* Clone() const override;

    // Reading resets the current state to the initial state read; fields are taken over only
    // once the whole record was read.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUIToggleBehaviour(const CGUIToggleBehaviour&);
    CGUIToggleBehaviour& operator=(const CGUIToggleBehaviour&);

    uB_Bool m_bInitialState;
    uB_Bool m_bCurrentState;
    CGUICommandPtr m_pkCommandTrue;
    CGUICommandPtr m_pkCommandFalse;
};

#endif
