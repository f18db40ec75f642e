// uB_ROMFile: the memory file whose constant data readers use without copying.
#include "uB_ROMFile.h"

uB_ROMFile::uB_ROMFile(void* pvData, uB_UInt uiSize, uB_Flag uiMode)
    : uB_MemoryFile(pvData, uiSize, uiMode & ~static_cast<uB_Flag>(FS_WRITEACCESS))
{
}

uB_ROMFile::~uB_ROMFile() {}

void* uB_ROMFile::GetConstantData() { return IsOpen() ? m_pubBase : nullptr; }
