// CGUIMultiCmdBehaviour: one command slot for each event type.
#ifndef GUIMULTICMDBEHAVIOUR_H
#define GUIMULTICMDBEHAVIOUR_H

#include "Behaviour/GUICmdBehaviour.h"
#include "uB_TArray.h"

// Slot i holds the command of event type i, from BT_CLICK to BT_ONDATAPOOL; the slots are made
// once, in the constructor, and never resized.
class CGUIMultiCmdBehaviour : public CGUICmdBehaviour
{
public:
    static const uB_Char* const XMLTAG_BEHAVIOURTYPE;
    static constexpr uB_UInt MULTI_CMD_BEHAVIOUR_CLASS_VERSION = 3;
    static constexpr uB_UInt MULTI_CMD_BEHAVIOUR_MIN_CLASS_VERSION = 2;
    static constexpr uB_UInt cuiNOFSlots = BT_DUMMY;
    // Version 2 records knew the event types up to BT_ONHIDE only.
    static constexpr uB_UInt cuiNOFSlotsVersion2 = BT_SCALE;

    CGUIMultiCmdBehaviour();
    ~CGUIMultiCmdBehaviour() override;

    // A null command empties the slot; BT_DUMMY and any other type beyond the slots is ignored.
    void SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType);

    void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;

    // The same command objects in the same slots; attached to nothing.
    CGUIBehaviourDecorator* Clone() const override;

    // The command of entry i goes into slot i, whatever type the entry names; slots beyond the
    // entries keep theirs. A count beyond the slots is refused before any slot changes, and a
    // failing entry leaves every slot as it was.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUIMultiCmdBehaviour(const CGUIMultiCmdBehaviour&);
    CGUIMultiCmdBehaviour& operator=(const CGUIMultiCmdBehaviour&);

    uB_TArray<CGUICommandPtr> m_apkCommands;
};

#endif
