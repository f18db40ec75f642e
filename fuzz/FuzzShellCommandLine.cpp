// The shell's command line: the input split into arguments at NUL and line feed bytes, behind the
// program name, as main hands them to the shell.
#include "FootlightBase.h"
#include "FuzzSupport.h"

#include <string>
#include <vector>

namespace
{
// The shell without platform wrappers: only the command line is run.
class CFuzzShell : public NFootlight::CFootlightBase
{
public:
    void ConstructWrapperClasses() override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    // The shell opens its log file on construction: one that writes nowhere.
    CGUIComponentManager::GetInstance().GetTrace().CreateFileTrace(uB_String("/dev/null"));
    std::vector<uB_String> akArgs;
    akArgs.push_back(uB_String("TarveloDemo"));
    size_t tStart = 0;
    for (size_t t = 0; t <= tSize; ++t)
    {
        if (t < tSize && pubData[t] != 0 && pubData[t] != '\n')
            continue;
        // Byte by byte, as main builds them from argv.
        const std::string kArg(reinterpret_cast<const char*>(pubData) + tStart, t - tStart);
        akArgs.push_back(uB_String(kArg.c_str(), static_cast<uB_UInt>(kArg.size()), eASCII));
        tStart = t + 1;
    }
    {
        CFuzzShell kShell;
        kShell.ProcessCommandLine(static_cast<uB_UInt>(akArgs.size()), akArgs.data());
        kShell.GetScreenWidth();
        kShell.GetScreenHeight();
    }
    // "--resourcefile" and "--resourcepath" reach the file handler at once: a fresh one each time.
    CGUIResourceFileHandler::DeleteInstance();
    return 0;
}
