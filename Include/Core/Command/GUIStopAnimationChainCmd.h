// CGUIStopAnimationChainCmd: stops one animation chain by its ID, or every chain.
#ifndef GUISTOPANIMATIONCHAINCMD_H
#define GUISTOPANIMATIONCHAINCMD_H

#include "Command/GUICommand.h"
#include "GUIAnimationHandles.h"

class CGUIStopAnimationChainCmd : public CGUICommand
{
public:
    // The version number of the record layout that this class writes.
    static constexpr uB_UInt STOP_ANIMATIONCHAIN_CMD_CLASS_VERSION = 1;

    CGUIStopAnimationChainCmd();
    // With bStopAllChains true, every chain stops and the chain ID does not choose which; with it
    // false, only the chain with that ID is stopped.
    CGUIStopAnimationChainCmd(const AnimationHandle_t& eAnimationChainID, const uB_Bool& bStopAllChains);
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    AnimationHandle_t GetAnimationChainID() const { return m_eAnimationChainID; }
    uB_Bool GetStopAllChains() const { return m_bStopAllChains; }

private:
    // Names the single chain to stop; it is only needed while the stop-all flag is false.
    AnimationHandle_t m_eAnimationChainID;
    uB_Bool m_bStopAllChains;
};

#endif
