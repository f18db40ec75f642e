// The commands the demo queues: API calls, the dialog transition and resource-set switches.
#ifndef DEMOCOMMANDS_H
#define DEMOCOMMANDS_H

#include "Command/GUICommand.h"
#include "GUIObjectHandles.h"
#include "uB_String.h"

namespace NDemo
{
enum ResourceSet_t
{
    RESOURCE_SET_IMAGES,
    RESOURCE_SET_PROPERTIES
};

// Calls the root object's DoCallAPI(kAPI, kParam) when executed.
CGUICommandPtr MakeCallAPICmd(const uB_String& kAPI, const uB_String& kParam);
// Loads the dialog from its stream file and puts it in place of eSource within uiTime ms.
CGUICommandPtr MakeDialogTransitionCmd(const ObjectHandle_t& eSource, const uB_String& kDestFile, uB_UInt uiTime);
// Switches the image or property set to the named one.
CGUICommandPtr MakeSwitchResourceSetCmd(ResourceSet_t eSet, const uB_String& kName);
}  // namespace NDemo

#endif
