// CGUIKeyboardEvent: out-of-line destructor (the class is otherwise inline).
#include "GUIKeyboardEvent.h"

CGUIKeyboardEvent::~CGUIKeyboardEvent() {}
