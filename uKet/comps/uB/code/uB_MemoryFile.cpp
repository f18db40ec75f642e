// uB_MemoryFile: reads, writes and seeks inside a caller's memory block, never past its end.
#include "uB_MemoryFile.h"

#include "uB_Platform.h"

uB_MemoryFile::uB_MemoryFile(void* pvData, uB_UInt uiSize, uB_Flag uiMode)
    : uB_File(), m_uiSize(0), m_pubBase(nullptr), m_uiPosition(0)
{
    const uB_Flag uiAccess = uiMode & (FS_READACCESS | FS_WRITEACCESS);
    // Any of these leaves m_uiStatus 0, so every later call fails with ERR_NOTOPEN.
    if (uiAccess == 0 || uiSize == 0 || pvData == nullptr)
    {
        SetError(ERR_NOTOPEN);
        return;
    }
    m_uiSize = uiSize;
    m_pubBase = static_cast<uB_UByte*>(pvData);
    m_uiStatus = uiAccess;
    SetEndian(uiMode);
}

uB_MemoryFile::~uB_MemoryFile()
{
    // The block belongs to the caller.
    m_uiStatus = 0;
}

// Unlike the disk file there is no file-search state to refuse, only the closed and access checks.
uB_Bool uB_MemoryFile::CanAccess(uB_Flag uiAccess)
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return false;
    }
    if ((m_uiStatus & uiAccess) == 0)
    {
        SetError(uiAccess == FS_READACCESS ? ERR_NOREADACCESS : ERR_NOWRITEACCESS);
        return false;
    }
    return true;
}

uB_UInt uB_MemoryFile::ReadBytes(void* pvData, unsigned long long ullBytes)
{
    // At or past the end nothing is copied, and ERR_ENDOFFILE tells the caller why.
    if (m_uiPosition >= m_uiSize)
    {
        SetError(ERR_ENDOFFILE);
        return 0;
    }
    if (pvData == nullptr)
        return 0;
    const uB_UInt uiLeft = m_uiSize - m_uiPosition;
    // Reads are clamped to what is left. Example: size 10, position 8, 4 bytes asked: 2 are
    // copied, the position becomes 10 and ERR_ENDOFFILE is set.
    const uB_UInt uiCopy = ullBytes < uiLeft ? static_cast<uB_UInt>(ullBytes) : uiLeft;
    uB_Memcpy(pvData, m_pubBase + m_uiPosition, uiCopy);
    m_uiPosition += uiCopy;
    // Also set after a complete read that reached the end.
    if (m_uiPosition >= m_uiSize)
        SetError(ERR_ENDOFFILE);
    return uiCopy;
}

uB_UInt uB_MemoryFile::WriteBytes(const void* pvData, unsigned long long ullBytes)
{
    if (m_uiPosition >= m_uiSize)
    {
        SetError(ERR_ENDOFFILE);
        return 0;
    }
    // Writes are all or nothing: with size 10 and position 8, a 4-byte write fails with
    // ERR_NOSPACE and the position stays 8.
    if (ullBytes > static_cast<unsigned long long>(m_uiSize - m_uiPosition))
    {
        SetError(ERR_NOSPACE);
        return 0;
    }
    if (pvData == nullptr)
        return 0;
    const uB_UInt uiBytes = static_cast<uB_UInt>(ullBytes);
    uB_Memcpy(m_pubBase + m_uiPosition, pvData, uiBytes);
    m_uiPosition += uiBytes;
    if (m_uiPosition >= m_uiSize)
        SetError(ERR_ENDOFFILE);
    return uiBytes;
}

uB_UInt uB_MemoryFile::Read8(uB_UByte* pubData, uB_UInt uiCount)
{
    if (!CanAccess(FS_READACCESS))
        return 0;
    // Byte reads go straight to ReadBytes; no byte-order swap applies.
    return ReadBytes(pubData, uiCount);
}

uB_UInt uB_MemoryFile::Read16(uB_UShort* pusData, uB_UInt uiCount)
{
    if (!CanAccess(FS_READACCESS))
        return 0;
    // Widened before multiplying so a large count cannot wrap in 32 bits.
    const uB_UInt uiRead = ReadBytes(pusData, static_cast<unsigned long long>(uiCount) * 2u);
    // Only whole items that came are swapped; the rest of the caller's array is left alone.
    if (uiRead != 0 && m_bNeedSwap)
    {
        for (uB_UInt i = 0; i < uiRead / 2u; ++i)
            pusData[i] = Swap16(pusData[i]);
    }
    return uiRead;
}

uB_UInt uB_MemoryFile::Read32(uB_UInt* puiData, uB_UInt uiCount)
{
    if (!CanAccess(FS_READACCESS))
        return 0;
    const uB_UInt uiRead = ReadBytes(puiData, static_cast<unsigned long long>(uiCount) * 4u);
    if (uiRead != 0 && m_bNeedSwap)
    {
        for (uB_UInt i = 0; i < uiRead / 4u; ++i)
            puiData[i] = Swap32(puiData[i]);
    }
    return uiRead;
}

uB_UInt uB_MemoryFile::Write8(uB_UByte* pubData, uB_UInt uiCount)
{
    if (!CanAccess(FS_WRITEACCESS))
        return 0;
    return WriteBytes(pubData, uiCount);
}

uB_UInt uB_MemoryFile::Write16(uB_UShort* pusData, uB_UInt uiCount)
{
    if (!CanAccess(FS_WRITEACCESS))
        return 0;
    // Taken before WriteBytes because WriteBytes advances m_uiPosition; this is where the new
    // items start.
    uB_UByte* pubAt = m_pubBase + m_uiPosition;
    const uB_UInt uiWritten = WriteBytes(pusData, static_cast<unsigned long long>(uiCount) * 2u);
    // Swapped inside the block, byte by byte: the block need not be aligned.
    if (uiWritten != 0 && m_bNeedSwap)
    {
        // The data is copied first and then byte-swapped in place, so the caller's array is not
        // changed.
        for (uB_UInt i = 0; i + 1 < uiWritten; i += 2)
        {
            const uB_UByte ub = pubAt[i];
            pubAt[i] = pubAt[i + 1];
            pubAt[i + 1] = ub;
        }
    }
    return uiWritten;
}

uB_UInt uB_MemoryFile::Write32(uB_UInt* puiData, uB_UInt uiCount)
{
    if (!CanAccess(FS_WRITEACCESS))
        return 0;
    uB_UByte* pubAt = m_pubBase + m_uiPosition;
    const uB_UInt uiWritten = WriteBytes(puiData, static_cast<unsigned long long>(uiCount) * 4u);
    if (uiWritten != 0 && m_bNeedSwap)
    {
        // Reverses each 4-byte group: bytes 0 and 3 trade places, then bytes 1 and 2.
        for (uB_UInt i = 0; i + 3 < uiWritten; i += 4)
        {
            uB_UByte ub = pubAt[i];
            pubAt[i] = pubAt[i + 3];
            pubAt[i + 3] = ub;
            ub = pubAt[i + 1];
            pubAt[i + 1] = pubAt[i + 2];
            pubAt[i + 2] = ub;
        }
    }
    return uiWritten;
}

uB_Bool uB_MemoryFile::Seek(uB_UInt uiOffset, uB_UInt uiWhence)
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return false;
    }
    uB_UInt uiNew = 0;
    switch (uiWhence)
    {
    case 0:
        uiNew = uiOffset;
        break;
    case 1:
        uiNew = m_uiPosition + uiOffset;  // modulo 2^32: an offset in two's complement moves back
        break;
    case 2:
        // From the end only offset 0 is accepted, since nothing lies past the block.
        if (uiOffset != 0)
        {
            SetError(ERR_NOSPACE);
            return false;
        }
        uiNew = m_uiSize;
        break;
    default:
        SetError(ERR_UNKNOWNPARAM);
        return false;
    }
    // A position equal to the size is allowed and reads there report end of file. Example:
    // position 2 with offset 0xFFFFFFFC wraps to 0xFFFFFFFE and is refused here.
    if (uiNew > m_uiSize)
    {
        SetError(ERR_NOSPACE);
        return false;
    }
    m_uiPosition = uiNew;
    // Clears ERR_ENDOFFILE and any other earlier error, so IsEOF is false after every successful
    // seek.
    SetError(ERR_NONE);
    return true;
}

uB_UInt uB_MemoryFile::GetFilesize()
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return 0;
    }
    return m_uiSize;
}

uB_UInt uB_MemoryFile::GetPosition()
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return 0;
    }
    return m_uiPosition;
}
