// CGUIMouseEvent: out-of-line destructor (the class is otherwise inline).
#include "GUIMouseEvent.h"

CGUIMouseEvent::~CGUIMouseEvent() {}
