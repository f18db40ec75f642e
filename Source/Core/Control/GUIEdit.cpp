// CGUIEdit: construction of the edit control.
#include "Control/GUIEdit.h"

CGUIEdit::CGUIEdit() {}

CGUIEdit::~CGUIEdit() {}
