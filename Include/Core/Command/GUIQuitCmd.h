// CGUIQuitCmd: the command that ends the root object's main loop.
#ifndef GUIQUITCMD_H
#define GUIQUITCMD_H

#include "Command/GUICommand.h"

// No parameters: its record is its header and the base part of every command.
class CGUIQuitCmd : public CGUICommand
{
public:
    static constexpr uB_UInt QUIT_CMD_CLASS_VERSION = 1;

    CGUIQuitCmd();
    // The root's Quit: the main loop ends after the current pass.
    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
};

#endif
