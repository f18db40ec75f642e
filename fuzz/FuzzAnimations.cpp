// Animations files as the animation handler reads them, with the XML and then the binary reader
// active: the format follows the configuration, so either may meet any file.
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "StreamFuzzSupport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    StreamFactories();
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    CFuzzMemoryFile kFile("fuzz-animations", pubData, tSize);
    for (int iFormat = 0; iFormat < 2; ++iFormat)
    {
        std::unique_ptr<CGUIStreamReader> pkReader;
        if (iFormat == 0)
            pkReader.reset(new CGUIStreamReaderXML());
        else
            pkReader.reset(new CGUIStreamReaderBinary());
        rkHandler.ReadAnimationsFromFile(kFile.Name());
        StreamInputDone();
    }
    return 0;
}
