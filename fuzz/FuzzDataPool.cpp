// The data-pool file, read into the pool as the runtime shell reads it at start-up.
#include "FuzzSupport.h"
#include "GUIDataPool.h"
#include "StreamFileReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CFuzzMemoryFile kFile("fuzz.datapool", pubData, tSize);
    WithEachStreamReader([&kFile]() {
        CGUIDataPool::Init();
        // Failures are logged and give false; nothing is thrown.
        CGUIDataPool::ReadDataPoolFromFile(kFile.Name());
        CGUIDataPool::DeInit();
    });
    return 0;
}
