// Exception classes of the framework.
#include "GUIException.h"

// Out-of-line destructors of the exception classes and the base class's fixed report text.
CGUIException::~CGUIException() {}

uB_String CGUIException::Report() const
{
    return uB_String("A CGUIException is thrown: ", 0, eASCII);
}

CGUIIllegalChildException::~CGUIIllegalChildException() {}

CGUIStackUnderflowException::~CGUIStackUnderflowException() {}
