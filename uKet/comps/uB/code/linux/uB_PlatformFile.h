// uB_PlatformFile: a disk file on a stdio stream.
#ifndef UB_PLATFORMFILE_H
#define UB_PLATFORMFILE_H

#include "uB_File.h"

class uB_PlatformFile : public uB_File
{
public:
    // Read and write: "r+b" (must exist); write alone: "wb" (creates or truncates); read alone: "rb".
    // Without an access bit, or when the open fails, the file stays closed with ERR_NOTOPEN.
    uB_PlatformFile(const uB_Char* acName, uB_Flag uiMode);
    // A file-search object: every data operation fails with ERR_FILESEARCH.
    uB_PlatformFile();
    ~uB_PlatformFile() override;

    uB_UInt Read8(uB_UByte* pubData, uB_UInt uiCount) override;
    uB_UInt Read16(uB_UShort* pusData, uB_UInt uiCount) override;
    uB_UInt Read32(uB_UInt* puiData, uB_UInt uiCount) override;
    uB_UInt Write8(uB_UByte* pubData, uB_UInt uiCount) override;
    uB_UInt Write16(uB_UShort* pusData, uB_UInt uiCount) override;
    uB_UInt Write32(uB_UInt* puiData, uB_UInt uiCount) override;
    // A read-only file refuses positions beyond its size; files with write access let libc decide.
    uB_Bool Seek(uB_UInt uiOffset, uB_UInt uiWhence) override;
    uB_UInt GetFilesize() override;
    uB_UInt GetPosition() override;

private:
    // Closed, file-search and access guards, in that order.
    uB_Bool CanAccess(uB_Flag uiAccess);
    uB_Bool CanQuery();
    uB_UInt ReadBytes(void* pvData, unsigned long long ullBytes);

    void* m_pvHandle;
};

#endif
