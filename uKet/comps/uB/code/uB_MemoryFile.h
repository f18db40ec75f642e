// uB_MemoryFile: a fixed-size file view over a memory block that the file does not own.
#ifndef UB_MEMORYFILE_H
#define UB_MEMORYFILE_H

#include "uB_File.h"

class uB_MemoryFile : public uB_File
{
public:
    // Stays closed (ERR_NOTOPEN) without an access bit, a size or a block. The block must outlive the file.
    uB_MemoryFile(void* pvData, uB_UInt uiSize, uB_Flag uiMode);
    ~uB_MemoryFile() override;

    // Reads copy only the bytes that lie between the position and the size.
    uB_UInt Read8(uB_UByte* pubData, uB_UInt uiCount) override;
    uB_UInt Read16(uB_UShort* pusData, uB_UInt uiCount) override;
    uB_UInt Read32(uB_UInt* puiData, uB_UInt uiCount) override;
    // Writes are all or nothing: what does not fit is refused with ERR_NOSPACE.
    uB_UInt Write8(uB_UByte* pubData, uB_UInt uiCount) override;
    uB_UInt Write16(uB_UShort* pusData, uB_UInt uiCount) override;
    uB_UInt Write32(uB_UInt* puiData, uB_UInt uiCount) override;
    uB_Bool Seek(uB_UInt uiOffset, uB_UInt uiWhence) override;
    uB_UInt GetFilesize() override;
    uB_UInt GetPosition() override;

protected:
    uB_UInt m_uiSize;
    uB_UByte* m_pubBase;
    uB_UInt m_uiPosition;

private:
    // Closed and access guards shared by every data operation.
    uB_Bool CanAccess(uB_Flag uiAccess);
    // Reads up to ullBytes (64 bits: item counts times item size never wrap) and returns the bytes read.
    uB_UInt ReadBytes(void* pvData, unsigned long long ullBytes);
    uB_UInt WriteBytes(const void* pvData, unsigned long long ullBytes);
};

#endif
