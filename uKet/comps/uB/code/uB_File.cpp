// uB_File: the parts shared by every kind of file: single items, strings, byte order, remaining bytes.
#include "uB_File.h"

// Swapping is decided for a little-endian host.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "uB_File assumes a little-endian host");

uB_File::uB_File() : m_uiStatus(0), m_bNeedSwap(false), m_eError(ERR_NONE) {}

uB_File::~uB_File() {}

uB_Bool uB_File::Reset()
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return false;
    }
    return Seek(0, 0);
}

uB_UInt uB_File::GetRemainingBytes()
{
    if (!IsOpen())
    {
        SetError(ERR_NOTOPEN);
        return 0;
    }
    const uB_UInt uiSize = GetFilesize();
    const uB_UInt uiPosition = GetPosition();
    return uiPosition < uiSize ? uiSize - uiPosition : 0;
}

void* uB_File::GetConstantData() { return nullptr; }

uB_UByte uB_File::Read8i()
{
    uB_UByte ubValue = 0;
    Read8(&ubValue, 1);
    return ubValue;
}

uB_UShort uB_File::Read16i()
{
    uB_UShort usValue = 0;
    Read16(&usValue, 1);
    return usValue;
}

uB_UInt uB_File::Read32i()
{
    uB_UInt uiValue = 0;
    Read32(&uiValue, 1);
    return uiValue;
}

void uB_File::Write8i(uB_UByte ubValue) { Write8(&ubValue, 1); }

void uB_File::Write16i(uB_UShort usValue) { Write16(&usValue, 1); }

void uB_File::Write32i(uB_UInt uiValue) { Write32(&uiValue, 1); }

uB_UInt uB_File::ReadString(uB_Char* pcBuffer, uB_UInt uiLen)
{
    if (uiLen == 0 || pcBuffer == nullptr)
        return 0;
    // The loop goes by the bytes that really came, not by the error code: a memory file reports
    // the end as soon as its last byte is read, and that byte still belongs to the line.
    uB_UInt uiStored = 0;
    uB_UInt uiBudget = uiLen;
    uB_UByte ubByte = 0;
    Read8(&ubByte, 1);
    while (ubByte != 0 && ubByte != '\n' && ubByte != '\r')
    {
        if (--uiBudget == 0)
            break;  // the byte just read is consumed and lost
        pcBuffer[uiStored++] = static_cast<uB_Char>(ubByte);
        ubByte = 0;
        Read8(&ubByte, 1);
    }
    if (ubByte == '\n' || ubByte == '\r')
    {
        // A second line-end byte belongs to this line end; anything else is given back.
        uB_UByte ubNext = 0;
        if (Read8(&ubNext, 1) == 1 && ubNext != '\n' && ubNext != '\r')
            Seek(GetPosition() - 1, 0);
    }
    pcBuffer[uiStored] = 0;
    return uiStored + 1;
}

void uB_File::WriteString(const uB_Char* pcBuffer, const uB_Bool& bWithTermination)
{
    if (pcBuffer != nullptr)
    {
        for (const uB_Char* pc = pcBuffer; *pc != 0; ++pc)
        {
            uB_UByte ubByte = static_cast<uB_UByte>(*pc);
            Write8(&ubByte, 1);
        }
    }
    if (bWithTermination)
    {
        uB_UByte ubZero = 0;
        Write8(&ubZero, 1);
    }
}

void uB_File::SetEndian(uB_Flag uiMode)
{
    const uB_Flag uiOrderBits = FS_BIGENDIAN | FS_LITTLEENDIAN;
    m_uiStatus &= ~uiOrderBits;
    if (uiMode & FS_BIGENDIAN)
    {
        m_bNeedSwap = true;  // the host is little-endian
        m_uiStatus |= FS_BIGENDIAN;
    }
    else if (uiMode & FS_LITTLEENDIAN)
    {
        m_bNeedSwap = false;
        m_uiStatus |= FS_LITTLEENDIAN;
    }
    else
    {
        m_uiStatus |= FS_LITTLEENDIAN;
    }
}
