// CGUICommand: the shared, streamable base of every command; CGUICommandPtr holds one.
#ifndef GUICOMMAND_H
#define GUICOMMAND_H

#include "GUIStreamableObject.h"
#include "RefCounted.h"
#include "SharedPtr.h"
#include "uB_Types.h"

// So far only what loading a command through the factory manager needs: the shared ownership
// and the streaming operations. Scheduling, additional commands and execution are still to come.
// A command is created with new and released through its shared pointers.
class CGUICommand : public CGUIStreamableObject, public NSmartPtr::RefCounted
{
public:
    static const uB_Char* const XMLTAG_COMMANDCLASSID;

    ~CGUICommand() override;

protected:
    CGUICommand() {}

private:
    CGUICommand(const CGUICommand&);
    CGUICommand& operator=(const CGUICommand&);
};

typedef NSmartPtr::SharedPtr<CGUICommand> CGUICommandPtr;

#endif
