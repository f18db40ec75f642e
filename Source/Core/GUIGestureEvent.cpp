// CGUIGestureEvent: out-of-line destructor (the class is otherwise inline).
#include "GUIGestureEvent.h"

CGUIGestureEvent::~CGUIGestureEvent() {}
