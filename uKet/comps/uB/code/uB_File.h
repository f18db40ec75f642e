// uB_File: the abstract file of the base library: byte-order aware item reads and writes, error codes.
#ifndef UB_FILE_H
#define UB_FILE_H

#include "uB_Types.h"

class uB_File
{
public:
    // Bits of the mode argument and of the status.
    enum uB_File_Flags : uB_UInt
    {
        FS_READACCESS = 1,
        FS_WRITEACCESS = 2,
        FS_BIGENDIAN = 4,
        FS_LITTLEENDIAN = 8,
        FS_ENUMFILES = 16
    };

    enum uB_File_Errors : uB_UInt
    {
        ERR_NONE = 0,
        ERR_NOTOPEN = 1,
        ERR_NOWRITEACCESS = 2,
        ERR_NOREADACCESS = 3,
        ERR_ENDOFFILE = 4,
        ERR_NOSPACE = 5,
        ERR_FILESEARCH = 6,
        ERR_UNKNOWNPARAM = 7
    };

    uB_File();
    virtual ~uB_File();

    // Item arrays; every count returned is in BYTES. Nothing throws: failures leave their code.
    virtual uB_UInt Read8(uB_UByte* pubData, uB_UInt uiCount) = 0;
    virtual uB_UInt Read16(uB_UShort* pusData, uB_UInt uiCount) = 0;
    virtual uB_UInt Read32(uB_UInt* puiData, uB_UInt uiCount) = 0;
    virtual uB_UInt Write8(uB_UByte* pubData, uB_UInt uiCount) = 0;
    virtual uB_UInt Write16(uB_UShort* pusData, uB_UInt uiCount) = 0;
    virtual uB_UInt Write32(uB_UInt* puiData, uB_UInt uiCount) = 0;
    // uiWhence 0: from the start, 1: from the current position (two's complement moves back), 2: from the end.
    virtual uB_Bool Seek(uB_UInt uiOffset, uB_UInt uiWhence) = 0;
    virtual uB_Bool Reset();
    virtual uB_UInt GetFilesize() = 0;
    virtual uB_UInt GetRemainingBytes();
    virtual uB_UInt GetPosition() = 0;
    // Whole-file data usable in place, or null when the reader must copy.
    virtual void* GetConstantData();

    uB_Bool IsOpen() const { return m_uiStatus != 0; }
    uB_Bool IsEOF() const { return m_eError == ERR_ENDOFFILE; }
    uB_File_Errors GetError() const { return m_eError; }
    uB_Bool IsLittleEndian() const { return (m_uiStatus & FS_LITTLEENDIAN) != 0; }
    uB_Bool IsBigEndian() const { return (m_uiStatus & FS_BIGENDIAN) != 0; }

    // One item each; a failed read yields 0.
    uB_UByte Read8i();
    uB_UShort Read16i();
    uB_UInt Read32i();
    void Write8i(uB_UByte ubValue);
    void Write16i(uB_UShort usValue);
    void Write32i(uB_UInt uiValue);

    // Reads one line (ended by CR, LF, CR LF, LF CR, CR CR or LF LF) or one NUL-terminated string;
    // stores at most uiLen - 1 characters and a 0; returns the characters stored plus 1.
    uB_UInt ReadString(uB_Char* pcBuffer, uB_UInt uiLen);
    void WriteString(const uB_Char* pcBuffer, const uB_Bool& bWithTermination);

    // FS_BIGENDIAN or FS_LITTLEENDIAN; the access bits stay.
    void SetEndian(uB_Flag uiMode);

protected:
    void SetError(uB_File_Errors eError) { m_eError = eError; }
    static uB_UShort Swap16(uB_UShort usValue) { return static_cast<uB_UShort>((usValue >> 8) | (usValue << 8)); }
    static uB_UInt Swap32(uB_UInt uiValue)
    {
        return (uiValue >> 24) | ((uiValue >> 8) & 0xFF00u) | ((uiValue << 8) & 0xFF0000u) | (uiValue << 24);
    }

    uB_Flag m_uiStatus;
    uB_Bool m_bNeedSwap;
    uB_File_Errors m_eError;

private:
    uB_File(const uB_File&);
    uB_File& operator=(const uB_File&);
};

#endif
