// uB_PlatformFileIO on Linux: thin wrappers around fopen, fread, fwrite, fseek and ftell.
#include "uB_PlatformFileIO.h"

#include <cstdio>

void* uB_PlatformFileIO::uB_PlatformFOpen(const uB_Char* acName, const char* acMode)
{
    if (acName == nullptr || acMode == nullptr)
        return nullptr;
    // The FILE pointer is handed out as void* so callers need no stdio header; the other wrappers
    // cast it back.
    return std::fopen(acName, acMode);
}

void* uB_PlatformFileIO::uB_PlatformFOpen(const uB_WChar*, const uB_WChar*) { return nullptr; }

void uB_PlatformFileIO::uB_PlatformFClose(void* pvFile)
{
    // fclose is skipped for a null stream.
    if (pvFile != nullptr)
        std::fclose(static_cast<FILE*>(pvFile));
}

uB_Bool uB_PlatformFileIO::uB_PlatformFSeek(void* pvFile, uB_Int iOffset, uB_UInt uiFlag)
{
    // uiFlag goes straight to fseek as whence, relying on glibc's SEEK_SET, SEEK_CUR and SEEK_END
    // being 0, 1 and 2.
    return std::fseek(static_cast<FILE*>(pvFile), iOffset, static_cast<int>(uiFlag)) == 0;
}

uB_UInt uB_PlatformFileIO::uB_PlatformFTell(void* pvFile)
{
    // A failing ftell returns -1, which this cast turns into 0xFFFFFFFF.
    return static_cast<uB_UInt>(std::ftell(static_cast<FILE*>(pvFile)));
}

uB_UInt uB_PlatformFileIO::uB_PlatformFWrite(void* pvFile, const void* pvData, uB_UInt uiSize)
{
    // Element size 1 makes fwrite's item count equal the bytes written; FRead below does the same.
    return static_cast<uB_UInt>(std::fwrite(pvData, 1, uiSize, static_cast<FILE*>(pvFile)));
}

uB_UInt uB_PlatformFileIO::uB_PlatformFRead(void* pvFile, void* pvData, uB_UInt uiSize)
{
    return static_cast<uB_UInt>(std::fread(pvData, 1, uiSize, static_cast<FILE*>(pvFile)));
}

void* uB_PlatformFileIO::uB_PlatformFindFirstFile(const uB_WChar*, FILE_FIND_DATA&) { return nullptr; }

uB_Bool uB_PlatformFileIO::uB_PlatformFindNextFile(void*, FILE_FIND_DATA&) { return false; }

uB_Bool uB_PlatformFileIO::uB_PlatformFindClose(void*) { return false; }
