// TarveloDemo: the demo program's entry point.
#include "FootlightStartup.h"

int main(int argc, char** argv)
{
    int iExitCode = 0;
    {
        NFootlight::CFootlightStartup kShell;
        uB_String* pkArgs = nullptr;
        if (argc >= 1)
        {
            pkArgs = new uB_String[static_cast<size_t>(argc)];
            // Byte by byte, as the option names are plain ASCII.
            for (int i = 0; i < argc; ++i)
                pkArgs[i] = uB_String(argv[i], 0, eASCII);
        }
        kShell.ProcessCommandLine(static_cast<uB_UInt>(argc), pkArgs);
        delete[] pkArgs;
        iExitCode = kShell.Run();
    }
    return iExitCode;
}
