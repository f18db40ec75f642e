// Binary dialog files, loaded by name through the factory manager with the binary reader active;
// a dialog loaded is then drawn and run for a few passes of the main loop.
#include "DialogRunSupport.h"
#include "GUIException.h"
#include "GUIObject.h"
#include "GUIStreamReaderBinary.h"
#include "StreamFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CGUIFactoryManager& rkManager = StreamFactories();
    DialogRun::CInput kInput;
    CFuzzMemoryFile kFile("fuzz-dialog.bin", pubData, tSize);
    CGUIStreamReaderBinary kReader;
    try
    {
        DialogRun::Run(rkManager.LoadDialogFromFile(uB_String("fuzz-dialog")));
    }
    catch (const CGUIException&)
    {
        // only a file that cannot be opened throws: an empty input is registered as no file
    }
    StreamInputDone();
    return 0;
}
