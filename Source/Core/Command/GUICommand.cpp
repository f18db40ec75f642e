// CGUICommand: the tag constants and the virtual destructor.
#include "Command/GUICommand.h"

const uB_Char* const CGUICommand::XMLTAG_COMMANDCLASSID = "CommandClassID";

CGUICommand::~CGUICommand() {}
