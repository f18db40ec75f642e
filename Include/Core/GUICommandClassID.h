// CommandClassID_t: the class IDs of streamed commands, by which the factories create them.
#ifndef GUICOMMANDCLASSID_H
#define GUICOMMANDCLASSID_H

#include "uB_Types.h"

// Negative IDs and 0 belong to the framework; applications number their own classes from 1.
enum CommandClassID_t : uB_Int
{
    COMMAND_START_TAG = -14,
    CMD_SETDATAPOOL = -13,
    CMD_STOP_ANIMATIONCHAIN = -12,
    CMD_CALLAPI = -11,
    CMD_DELAY = -10,
    CMD_SETOBJECTVISUALS = -9,
    CMD_SWITCH_RESOURCESETS = -8,
    CMD_START_ANIMATIONCHAIN = -7,
    CMD_LOAD_ANIMATIONS = -6,
    CMD_SETOBJECTSTATE = -5,
    CMD_DIALOG_TRANSITION = -4,
    CMD_PLAYBACK_SOUND = -3,
    CMD_LOAD_DIALOG = -2,
    CMD_QUIT = -1,
    DUMMY_COMMAND = 0,
    NOF_COMMANDCLASSES = 1,
    TARVELO_INTERNAL_CMD = 2147483647
};

#endif
