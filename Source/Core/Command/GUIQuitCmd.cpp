// CGUIQuitCmd: quitting through the root object.
#include "Command/GUIQuitCmd.h"

#include "GUI.h"

CGUIQuitCmd::CGUIQuitCmd() {}

void CGUIQuitCmd::Do() { CGUI::GetInstance().Quit(); }
