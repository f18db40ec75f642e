// CGUIStartAnimationChainCmd: starts one animation chain of the animation handler by its ID.
#ifndef GUISTARTANIMATIONCHAINCMD_H
#define GUISTARTANIMATIONCHAINCMD_H

#include "Command/GUICommand.h"
#include "GUIAnimationHandles.h"

class CGUIStartAnimationChainCmd : public CGUICommand
{
public:
    static constexpr uB_UInt START_ANIMATIONCHAIN_CMD_CLASS_VERSION = 2;

    CGUIStartAnimationChainCmd();
    explicit CGUIStartAnimationChainCmd(const AnimationHandle_t& eAnimationChainID);
    void Do() override;
    // Version 1 records carry a flag after the ID that is read and dropped.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    AnimationHandle_t GetAnimationChainID() const { return m_eAnimationChainID; }

private:
    AnimationHandle_t m_eAnimationChainID;
};

#endif
