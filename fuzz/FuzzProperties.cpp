// The global properties file, read as the runtime shell and the resource-set switch read it.
#include "FuzzSupport.h"
#include "GUIProperties.h"
#include "StreamFileReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CFuzzMemoryFile kFile("fuzz.properties", pubData, tSize);
    WithEachStreamReader([&kFile]() {
        // The reader logs every failure and throws nothing to its caller.
        CGUIComponentManager::GetInstance().GetProperties().ReadGlobalPropertiesFromFile(kFile.Name());
        CGUIProperties::DeleteInstance();
    });
    return 0;
}
