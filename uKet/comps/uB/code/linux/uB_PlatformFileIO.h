// uB_PlatformFileIO: the only place where the file code touches libc's stdio.
#ifndef UB_PLATFORMFILEIO_H
#define UB_PLATFORMFILEIO_H

#include "uB_Types.h"

struct FILE_FIND_DATA
{
    uB_WChar pwcFileName[256];
};

class uB_PlatformFileIO
{
public:
    // The stdio stream, or null.
    static void* uB_PlatformFOpen(const uB_Char* acName, const char* acMode);
    // Wide file names are not supported on Linux: always null.
    static void* uB_PlatformFOpen(const uB_WChar* acName, const uB_WChar* acMode);
    static void uB_PlatformFClose(void* pvFile);
    // True when fseek succeeded.
    static uB_Bool uB_PlatformFSeek(void* pvFile, uB_Int iOffset, uB_UInt uiFlag);
    // ftell cut to 32 bits.
    static uB_UInt uB_PlatformFTell(void* pvFile);
    // Single bytes; the results are the bytes transferred.
    static uB_UInt uB_PlatformFWrite(void* pvFile, const void* pvData, uB_UInt uiSize);
    static uB_UInt uB_PlatformFRead(void* pvFile, void* pvData, uB_UInt uiSize);
    // No file search on Linux: null and false.
    static void* uB_PlatformFindFirstFile(const uB_WChar* acName, FILE_FIND_DATA& fileData);
    static uB_Bool uB_PlatformFindNextFile(void* pvFile, FILE_FIND_DATA& fileData);
    static uB_Bool uB_PlatformFindClose(void* pvFile);
};

#endif
