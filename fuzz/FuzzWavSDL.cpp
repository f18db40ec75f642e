// WAV sounds through the SDL2_mixer sound wrapper on SDL's dummy audio driver: the input is loaded
// as a sound from memory (decoded in place) and from a file on disk (read into a buffer first),
// then unloaded.
#include "FuzzSupport.h"
#include "SndWrapSDL.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Reaches the load and unload that the resource manager calls.
class CFuzzSndWrap : public CSndWrapSDL
{
public:
    using CSndWrapSDL::LoadSnd;
    using CSndWrapSDL::UnloadSnd;
};

CFuzzSndWrap& Wrapper()
{
    static CFuzzSndWrap* s_pkWrap = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return new CFuzzSndWrap();
    }();
    return *s_pkWrap;
}

const std::string& DiskPath()
{
    static const std::string s_kPath = "/dev/shm/fl-fuzz-wav-" + std::to_string(getpid()) + ".wav";
    return s_kPath;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CFuzzSndWrap& rkWrap = Wrapper();
    const SoundResource_t eID = static_cast<SoundResource_t>(0);
    {
        CFuzzMemoryFile kFile("fuzz/sound.wav", pubData, tSize);
        rkWrap.LoadSnd(kFile.Name(), eID, 0);
        rkWrap.UnloadSnd(eID);
    }

    FILE* pkOut = std::fopen(DiskPath().c_str(), "wb");
    if (pkOut == nullptr)
        return 0;
    std::fwrite(pubData, 1, tSize, pkOut);
    std::fclose(pkOut);
    rkWrap.LoadSnd(uB_String(DiskPath().c_str()), eID, 0);
    rkWrap.UnloadSnd(eID);
    std::remove(DiskPath().c_str());
    return 0;
}
