// uB_PlatformFile on Linux: disk files through uB_PlatformFileIO, with byte-order swapping.
#include "uB_PlatformFile.h"

#include "uB_PlatformFileIO.h"

namespace
{
// One stdio call moves at most this many bytes; sizes are 32-bit throughout.
const unsigned long long cullMaxTransfer = 0xFFFFFFFFull;
}  // namespace

uB_PlatformFile::uB_PlatformFile(const uB_Char* acName, uB_Flag uiMode) : uB_File(), m_pvHandle(nullptr)
{
    // Only the two access bits choose the stdio mode; the byte-order bits in uiMode are read later
    // by SetEndian.
    const uB_Flag uiAccess = uiMode & (FS_READACCESS | FS_WRITEACCESS);
    const char* acStdioMode = nullptr;
    if (uiAccess == (FS_READACCESS | FS_WRITEACCESS))
        acStdioMode = "r+b";
    else if (uiAccess == FS_WRITEACCESS)
        acStdioMode = "wb";
    else if (uiAccess == FS_READACCESS)
        acStdioMode = "rb";
    // With neither access bit set no mode is chosen and no open is tried, so the handle stays null
    // and the error path below runs.
    if (acStdioMode != nullptr && acName != nullptr)
        m_pvHandle = uB_PlatformFileIO::uB_PlatformFOpen(acName, acStdioMode);
    if (m_pvHandle == nullptr)
    {
        // m_uiStatus is still 0 from the base constructor, so IsOpen is false and every later call
        // fails at the open guard.
        SetError(ERR_NOTOPEN);
        return;
    }
    // Must come before SetEndian: SetEndian only clears and adds the order bits, so assigning the
    // status afterwards would drop the FS_LITTLEENDIAN or FS_BIGENDIAN bit it set.
    m_uiStatus = uiAccess;
    SetEndian(uiMode);
}

// FS_ENUMFILES makes IsOpen true, while CanQuery still refuses every data call with
// ERR_FILESEARCH.
uB_PlatformFile::uB_PlatformFile() : uB_File(), m_pvHandle(nullptr) { m_uiStatus = FS_ENUMFILES; }

uB_PlatformFile::~uB_PlatformFile()
{
    // A search object and a failed open have no stream to close.
    if (IsOpen() && m_uiStatus != FS_ENUMFILES && m_pvHandle != nullptr)
        uB_PlatformFileIO::uB_PlatformFClose(m_pvHandle);
    m_pvHandle = nullptr;
    m_uiStatus = 0;
}

// Shared guard for calls that need an open stream but no particular access right.
uB_Bool uB_PlatformFile::CanQuery()
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return false;
    }
    if (m_uiStatus == FS_ENUMFILES)
    {
        SetError(ERR_FILESEARCH);
        return false;
    }
    return true;
}

uB_Bool uB_PlatformFile::CanAccess(uB_Flag uiAccess)
{
    if (!CanQuery())
        return false;
    // Example: a file opened read-only has access bit 1 in its status, so a check for
    // FS_WRITEACCESS (2) finds no common bit and fails.
    if ((m_uiStatus & uiAccess) == 0)
    {
        // Any access other than read reports ERR_NOWRITEACCESS.
        SetError(uiAccess == FS_READACCESS ? ERR_NOREADACCESS : ERR_NOWRITEACCESS);
        return false;
    }
    return true;
}

uB_UInt uB_PlatformFile::ReadBytes(void* pvData, unsigned long long ullBytes)
{
    if (pvData == nullptr)
        return 0;
    // A request above 0xFFFFFFFF bytes is cut to that many, since the stdio wrapper takes a 32-bit
    // size.
    const uB_UInt uiAsked = static_cast<uB_UInt>(ullBytes < cullMaxTransfer ? ullBytes : cullMaxTransfer);
    const uB_UInt uiRead = uB_PlatformFileIO::uB_PlatformFRead(m_pvHandle, pvData, uiAsked);
    // The count is compared with the full request, so a short read from stdio reads as end of
    // file; the bytes that did arrive are still returned.
    if (uiRead < ullBytes)
        SetError(ERR_ENDOFFILE);
    return uiRead;
}

uB_UInt uB_PlatformFile::Read8(uB_UByte* pubData, uB_UInt uiCount)
{
    if (!CanAccess(FS_READACCESS))
        return 0;
    return ReadBytes(pubData, uiCount);
}

uB_UInt uB_PlatformFile::Read16(uB_UShort* pusData, uB_UInt uiCount)
{
    if (!CanAccess(FS_READACCESS))
        return 0;
    // Widened before multiplying so the byte count cannot wrap in 32 bits. Example: uiCount 3 asks
    // for 6 bytes; if only 5 arrive, 2 items are swapped and the fifth byte stays as read.
    const uB_UInt uiRead = ReadBytes(pusData, static_cast<unsigned long long>(uiCount) * 2u);
    if (m_bNeedSwap)
    {
        for (uB_UInt i = 0; i < uiRead / 2u; ++i)
            pusData[i] = Swap16(pusData[i]);
    }
    return uiRead;
}

uB_UInt uB_PlatformFile::Read32(uB_UInt* puiData, uB_UInt uiCount)
{
    if (!CanAccess(FS_READACCESS))
        return 0;
    const uB_UInt uiRead = ReadBytes(puiData, static_cast<unsigned long long>(uiCount) * 4u);
    if (m_bNeedSwap)
    {
        for (uB_UInt i = 0; i < uiRead / 4u; ++i)
            puiData[i] = Swap32(puiData[i]);
    }
    return uiRead;
}

uB_UInt uB_PlatformFile::Write8(uB_UByte* pubData, uB_UInt uiCount)
{
    if (!CanAccess(FS_WRITEACCESS))
        return 0;
    if (pubData == nullptr)
        return 0;
    const uB_UInt uiWritten = uB_PlatformFileIO::uB_PlatformFWrite(m_pvHandle, pubData, uiCount);
    if (uiWritten != uiCount)
        SetError(ERR_NOSPACE);
    return uiWritten;
}

uB_UInt uB_PlatformFile::Write16(uB_UShort* pusData, uB_UInt uiCount)
{
    if (!CanAccess(FS_WRITEACCESS))
        return 0;
    const unsigned long long ullBytes = static_cast<unsigned long long>(uiCount) * 2u;
    // Example: uiCount 0x80000000 gives 0x100000000 bytes, above the 32-bit limit, so the call
    // writes nothing.
    if (pusData == nullptr || ullBytes > cullMaxTransfer)
    {
        SetError(ERR_NOSPACE);
        return 0;
    }
    uB_UInt uiWritten = 0;
    if (!m_bNeedSwap)
        uiWritten = uB_PlatformFileIO::uB_PlatformFWrite(m_pvHandle, pusData, static_cast<uB_UInt>(ullBytes));
    else
    {
        // The caller's array stays untouched: each item is swapped into a temporary.
        for (uB_UInt i = 0; i < uiCount; ++i)
        {
            // Written one item at a time; a short write does not stop the loop, and the total is
            // checked after it.
            const uB_UShort usSwapped = Swap16(pusData[i]);
            uiWritten += uB_PlatformFileIO::uB_PlatformFWrite(m_pvHandle, &usSwapped, 2);
        }
    }
    if (uiWritten != ullBytes)
        SetError(ERR_NOSPACE);
    return uiWritten;
}

uB_UInt uB_PlatformFile::Write32(uB_UInt* puiData, uB_UInt uiCount)
{
    if (!CanAccess(FS_WRITEACCESS))
        return 0;
    const unsigned long long ullBytes = static_cast<unsigned long long>(uiCount) * 4u;
    if (puiData == nullptr || ullBytes > cullMaxTransfer)
    {
        SetError(ERR_NOSPACE);
        return 0;
    }
    uB_UInt uiWritten = 0;
    if (!m_bNeedSwap)
        uiWritten = uB_PlatformFileIO::uB_PlatformFWrite(m_pvHandle, puiData, static_cast<uB_UInt>(ullBytes));
    else
    {
        for (uB_UInt i = 0; i < uiCount; ++i)
        {
            // Same per-item path as Write16, four bytes per item.
            const uB_UInt uiSwapped = Swap32(puiData[i]);
            uiWritten += uB_PlatformFileIO::uB_PlatformFWrite(m_pvHandle, &uiSwapped, 4);
        }
    }
    if (uiWritten != ullBytes)
        SetError(ERR_NOSPACE);
    return uiWritten;
}

uB_Bool uB_PlatformFile::Seek(uB_UInt uiOffset, uB_UInt uiWhence)
{
    if (!CanQuery())
        return false;
    // The accepted values 0, 1 and 2 are passed on unchanged as the fseek whence.
    if (uiWhence > 2)
    {
        SetError(ERR_UNKNOWNPARAM);
        return false;
    }
    if ((m_uiStatus & FS_WRITEACCESS) == 0)
    {
        // Read-only: a position beyond the data is refused here rather than left to libc.
        const uB_UInt uiSize = GetFilesize();
        uB_Bool bAllowed = false;
        // Example for whence 1: position 10 and offset 0xFFFFFFFC wrap to 6, which passes when the
        // size is at least 6; whence 2 passes only with offset 0.
        if (uiWhence == 0)
            bAllowed = uiOffset <= uiSize;
        else if (uiWhence == 1)
            bAllowed = static_cast<uB_UInt>(GetPosition() + uiOffset) <= uiSize;
        else
            bAllowed = uiOffset == 0;
        if (!bAllowed)
        {
            SetError(ERR_NOSPACE);
            return false;
        }
    }
    // The unsigned offset is reinterpreted as signed, so a two's-complement value moves backwards
    // for whence 1 or 2.
    if (!uB_PlatformFileIO::uB_PlatformFSeek(m_pvHandle, static_cast<uB_Int>(uiOffset), uiWhence))
    {
        SetError(ERR_NOSPACE);
        return false;
    }
    // A successful seek clears an earlier error such as ERR_ENDOFFILE, so IsEOF turns false again.
    SetError(ERR_NONE);
    return true;
}

uB_UInt uB_PlatformFile::GetFilesize()
{
    if (!CanQuery())
        return 0;
    // Leaves the error code as it was.
    const uB_UInt uiPosition = uB_PlatformFileIO::uB_PlatformFTell(m_pvHandle);
    // The position is saved, the stream moved to the end to read the size, and the saved position
    // restored; the seek results are not checked.
    uB_PlatformFileIO::uB_PlatformFSeek(m_pvHandle, 0, 2);
    const uB_UInt uiSize = uB_PlatformFileIO::uB_PlatformFTell(m_pvHandle);
    uB_PlatformFileIO::uB_PlatformFSeek(m_pvHandle, static_cast<uB_Int>(uiPosition), 0);
    return uiSize;
}

uB_UInt uB_PlatformFile::GetPosition()
{
    if (!CanQuery())
        return 0;
    // ftell's value, cut to 32 bits by the wrapper.
    return uB_PlatformFileIO::uB_PlatformFTell(m_pvHandle);
}
