// Exception classes of the framework. They carry no data: the reason is logged before the throw.
#ifndef GUIEXCEPTION_H
#define GUIEXCEPTION_H

#include "uB_String.h"

class CGUIException
{
public:
    CGUIException() {}
    virtual ~CGUIException();
    virtual uB_String Report() const;
};

// A container was given a child of a class it does not accept.
class CGUIIllegalChildException : public CGUIException
{
public:
    CGUIIllegalChildException() {}
    ~CGUIIllegalChildException() override;
};

// The top of an empty uB_TArrayStack was read or popped.
class CGUIStackUnderflowException : public CGUIException
{
public:
    CGUIStackUnderflowException() {}
    ~CGUIStackUnderflowException() override;
};

#endif
