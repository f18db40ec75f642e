// The data-pool file, read into the pool as the runtime shell reads it at start-up: with a root
// object whose children carry the handles that the seeds name, so that the auto-registrations
// tie objects at once.
#include "Control/GUICheckBox.h"
#include "Control/GUIImage.h"
#include "FuzzSupport.h"
#include "GUI.h"
#include "GUIDataPool.h"
#include "FuzzGfxSupport.h"
#include "StreamFileReaders.h"

namespace
{
class CFuzzRoot : public CGUI
{
public:
    CFuzzRoot() : CGUI(0.0f, 0.0f, 16.0f, 16.0f, static_cast<ObjectHandle_t>(1)) {}
};

// The tree lives for the whole run, as the application's does.
void MakeTree()
{
    if (!MakeFrameBufferGfx())
        return;
    CFuzzRoot* pkRoot = new CFuzzRoot();
    for (int i = 0; i < 4; ++i)
    {
        const ObjectHandle_t eID = static_cast<ObjectHandle_t>(100 + i);
        if (i % 2 == 0)
            new CGUICheckBox(pkRoot, 0.0f, 0.0f, 4.0f, 4.0f, false, eID);
        else
            new CGUIImage(pkRoot, 0.0f, 0.0f, 4.0f, 4.0f, DUMMY_IMAGE, false, eID);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    MakeTree();
    CFuzzMemoryFile kFile("fuzz.datapool", pubData, tSize);
    WithEachStreamReader([&kFile]() {
        CGUIDataPool::Init();
        // Failures are logged and give false; nothing is thrown.
        CGUIDataPool::ReadDataPoolFromFile(kFile.Name());
        CGUIDataPool::DeInit();
    });
    return 0;
}
