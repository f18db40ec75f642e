// The shell's configuration file: the input is read as the configuration, as the program does at
// start-up before anything else exists.
#include "Configurator.h"
#include "FuzzSupport.h"
#include "GUIStreamingException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CFuzzMemoryFile kFile("FootlightConfig.xml", pubData, tSize);
    NFootlight::Configurator kConfig;
    try
    {
        if (kConfig.LoadConfiguration(kFile.Name()))
        {
            // What the shell asks of the values it builds the wrappers from.
            for (uB_UInt ui = 0; ui < kConfig.GetLayerCount(); ++ui)
                kConfig.GetLayerConfig(ui);
        }
    }
    catch (const CGUIStreamingException&)
    {
        // bad content is refused by a streaming exception, after the log lines
    }
    return 0;
}
