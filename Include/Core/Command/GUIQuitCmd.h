// CGUIQuitCmd: the command that ends the root object's main loop.
#ifndef GUIQUITCMD_H
#define GUIQUITCMD_H

#include "Command/GUICommand.h"

// No parameters: its record is the base part of every command.
class CGUIQuitCmd : public CGUICommand
{
public:
    CGUIQuitCmd();
    // The root's Quit: the main loop ends after the current pass.
    void Do() override;
};

#endif
