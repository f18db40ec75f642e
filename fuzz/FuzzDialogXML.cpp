// XML dialog files, loaded by name through the factory manager with the XML reader active, once
// failing on the first corrupted element and once skipping it; each dialog loaded is then drawn
// and run for a few passes of the main loop.
#include "DialogRunSupport.h"
#include "GUIException.h"
#include "GUIObject.h"
#include "GUIStreamReaderXML.h"
#include "StreamFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CGUIFactoryManager& rkManager = StreamFactories();
    CFuzzMemoryFile kFile("fuzz-dialog.xml", pubData, tSize);
    CGUIStreamReaderXML kReader;
    for (bool bSkip : {false, true})
    {
        DialogRun::CInput kInput;
        rkManager.SetSkipCorruptedData(bSkip);
        try
        {
            DialogRun::Run(rkManager.LoadDialogFromFile(uB_String("fuzz-dialog")));
        }
        catch (const CGUIException&)
        {
            // only a file that cannot be opened throws: an empty input is registered as no file
        }
        StreamInputDone();
    }
    return 0;
}
