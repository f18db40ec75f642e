// Resource list files: the same bytes as each of the five lists (images, fonts, sounds, general
// resources, colours), into a fresh registry, with the wrappers whose slots the lists grow.
#include "FntWrapFreeType.h"
#include "FuzzGfxSupport.h"
#include "FuzzSupport.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceManager.h"
#include "SndWrapSDL.h"
#include "StreamFileReaders.h"

#include <cstdlib>

namespace
{
// The wrappers live for the whole run, as in the application: their slot tables only grow.
void MakeWrappers()
{
    if (!MakeFrameBufferGfx())
        return;
    CFntWrapFreeType::CreateInstance(0x10000, 4, 4);
    // No sound card is needed: the mixer plays into SDL's dummy device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CSndWrapSDL::CreateInstance();
}

uB_Bool ReadList(CGUIResourceManager& rk, int iList, const uB_String& kName)
{
    switch (iList)
    {
    case 0:
        return rk.RegisterImageResourcesFromFile(kName);
    case 1:
        return rk.RegisterFontResourcesFromFile(kName);
    case 2:
        return rk.RegisterSoundResourcesFromFile(kName);
    case 3:
        return rk.RegisterGeneralResourcesFromFile(kName);
    default:
        return rk.RegisterColorResourcesFromFile(kName);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    MakeWrappers();
    CFuzzMemoryFile kFile("fuzz.list", pubData, tSize);
    WithEachStreamReader([&kFile]() {
        for (int iList = 0; iList < 5; ++iList)
        {
            // The readers log every failure and return false; nothing is thrown.
            CGUIResourceManager::CreateInstance();
            ReadList(CGUIComponentManager::GetInstance().GetResourceManager(), iList, kFile.Name());
            CGUIResourceManager::DeleteInstance();
            CGUIGeneralResourceManager::DeleteInstance();
        }
    });
    return 0;
}
