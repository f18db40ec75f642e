// CGUIDelayCmd: runs its additional commands a given time after it was handed to the command handler.
#ifndef GUIDELAYCMD_H
#define GUIDELAYCMD_H

#include "Command/GUICommand.h"

// The handler runs it once its time has run out; Do re-arms the time, so the next Execute waits
// again. As another command's additional command it runs at once and does not wait.
class CGUIDelayCmd : public CGUICommand
{
public:
    static constexpr uB_UInt DELAY_CMD_CLASS_VERSION = 1;

    CGUIDelayCmd();
    explicit CGUIDelayCmd(uB_UInt uiDuration);
    void Do() override;
    // The duration read is also the time until the first execution.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_UInt GetDuration() const { return m_uiDuration; }

private:
    uB_UInt m_uiDuration;
};

#endif
