// Language files: loaded through the localisation handler, then every text is fetched.
#include "FuzzSupport.h"
#include "GUIException.h"
#include "GUILocalisationHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CFuzzMemoryFile kFile("fuzz.lng", pubData, tSize);
    CGUILocalisationHandler& rkHandler = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    try
    {
        rkHandler.LoadLocalisationFile(kFile.Name());
        const uB_UInt uiCount = rkHandler.GetNOFLocalisationTexts();
        for (uB_UInt i = 0; i < uiCount; ++i)
            rkHandler.GetText(static_cast<TextResource_t>(i));
    }
    catch (const CGUIException&)
    {
        // a file that cannot be opened, buffered or held by the table is refused by an exception
    }
    CGUILocalisationHandler::DeleteInstance();
    return 0;
}
