// fuzz_seeds <folder>: writes every registered target's seeds into <folder>/<target>/.
#include "SeedWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace
{
// Built on first use as a function-local static, so it exists before any registrar in another file
// adds to it during static initialisation, whatever order the files are initialised in.
std::vector<std::pair<const char*, SeedFunction_t>>& Registry()
{
    static std::vector<std::pair<const char*, SeedFunction_t>> s_kRegistry;
    return s_kRegistry;
}

// Writes each seed as a binary file in one target's folder; the using declaration keeps the text
// overload of Add visible beside this override.
class CFolderSink : public CSeedSink
{
public:
    explicit CFolderSink(std::filesystem::path kFolder) : m_kFolder(std::move(kFolder)) {}
    using CSeedSink::Add;
    void Add(const std::string& kName, const SeedBytes& kBytes) override
    {
        std::ofstream kOut(m_kFolder / kName, std::ios::binary);
        kOut.write(reinterpret_cast<const char*>(kBytes.data()), static_cast<std::streamsize>(kBytes.size()));
        // A failed write is reported and flagged but still counted, so main sees it through the
        // flag, not through a zero count.
        if (!kOut)
        {
            std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", (m_kFolder / kName).c_str());
            m_bFailed = true;
        }
        ++m_uiCount;
    }
    bool m_bFailed = false;
    unsigned m_uiCount = 0;

private:
    std::filesystem::path m_kFolder;
};
}  // namespace

CSeedRegistrar::CSeedRegistrar(const char* pcTarget, SeedFunction_t pfnWrite)
{
    Registry().emplace_back(pcTarget, pfnWrite);
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    bool bFailed = false;
    for (const auto& rkEntry : Registry())
    {
        std::filesystem::path kFolder = std::filesystem::path(argv[1]) / rkEntry.first;
        std::error_code kError;
        // The error code stops a throw; the writer still runs, and the target then fails on a
        // folder error, a failed write or no seeds at all.
        std::filesystem::create_directories(kFolder, kError);
        CFolderSink kSink(kFolder);
        rkEntry.second(kSink);
        if (kError || kSink.m_bFailed || kSink.m_uiCount == 0)
        {
            std::fprintf(stderr, "fuzz_seeds: no seeds written for %s\n", rkEntry.first);
            bFailed = true;
        }
    }
    return bFailed ? 1 : 0;
}
