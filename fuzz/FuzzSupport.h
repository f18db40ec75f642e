// Shared pieces of the fuzz targets: the input as a named file in memory, and a quiet trace.
#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The input under a file name that the resource file handler opens from memory. The bytes are
// copied into a block of exactly their size, so that a read past the end is caught even by a
// reader that writes into the file, and the name is gone again when the scope ends.
class CFuzzMemoryFile
{
public:
    CFuzzMemoryFile(const char* pcName, const uint8_t* pubData, size_t tSize)
        : m_kName(pcName), m_kBytes(pubData, pubData + tSize)
    {
        Files().AddMemoryResource(m_kName, static_cast<uB_UInt>(m_kBytes.size()), m_kBytes.data());
    }
    ~CFuzzMemoryFile() { Files().RemoveMemoryResource(m_kName); }
    CFuzzMemoryFile(const CFuzzMemoryFile&) = delete;
    CFuzzMemoryFile& operator=(const CFuzzMemoryFile&) = delete;

    const uB_String& Name() const { return m_kName; }
    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }

private:
    uB_String m_kName;
    std::vector<uB_UByte> m_kBytes;
};

// The readers log every refusal; formatting them costs more than the reading, and nobody reads them.
inline void QuietTrace()
{
    CGUIComponentManager::GetInstance().GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
}

#endif
