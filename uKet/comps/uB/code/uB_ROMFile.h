// uB_ROMFile: a read-only memory file over constant data, which readers may use in place.
#ifndef UB_ROMFILE_H
#define UB_ROMFILE_H

#include "uB_MemoryFile.h"

class uB_ROMFile : public uB_MemoryFile
{
public:
    // Write access is never granted: the data may lie in read-only memory.
    uB_ROMFile(void* pvData, uB_UInt uiSize, uB_Flag uiMode);
    ~uB_ROMFile() override;

    // The start of the block: the whole file's data, to be read in place.
    void* GetConstantData() override;
};

#endif
