// The seed program's registry: each Seeds*.cpp registers writers of valid files for its targets.
#ifndef SEEDWRITER_H
#define SEEDWRITER_H

#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> SeedBytes;

// Collects the seeds of one target; the program writes them to <folder>/<target>/<name>.
class CSeedSink
{
public:
    virtual ~CSeedSink() = default;
    virtual void Add(const std::string& kName, const SeedBytes& kBytes) = 0;
    void Add(const std::string& kName, const std::string& kText) { Add(kName, SeedBytes(kText.begin(), kText.end())); }
};

typedef void (*SeedFunction_t)(CSeedSink& rkSink);

// Registers a writer for a target at static initialisation.
struct CSeedRegistrar
{
    CSeedRegistrar(const char* pcTarget, SeedFunction_t pfnWrite);
};

#endif
