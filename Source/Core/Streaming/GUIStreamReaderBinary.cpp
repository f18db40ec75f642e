// CGUIStreamReaderBinary: header word, padding rules and bounded reads of the binary stream format.
#include "GUIStreamReaderBinary.h"

#include "GUIException.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <cstring>

// Big-endian with 8-bit alignment until ReadStreamingFileHeader reads the file's own values.
CGUIStreamReaderBinary::CGUIStreamReaderBinary()
    : CGUIStreamReader(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT)
{
}

CGUIStreamReaderBinary::~CGUIStreamReaderBinary() {}

// The clone starts with default settings and no file, and its base constructor pushes it, making
// it the active reader.
CGUIStreamReader* CGUIStreamReaderBinary::Clone() const { return new CGUIStreamReaderBinary(); }

const uB_String& CGUIStreamReaderBinary::GetFileSuffix() const
{
    static const uB_String kSuffix(".bin");
    return kSuffix;
}

// Throws CGUIException when no file is attached; every read path calls it before touching the
// file.
void CGUIStreamReaderBinary::RequireFile(const char* pcMethod) const
{
    if (m_pkCurrentInputFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamReaderBinary::") + pcMethod + ": No valid input file.");
        throw CGUIException();
    }
}

// A zero count passes without looking at the file; otherwise the remaining bytes must cover the
// count, or a streaming exception carries the tag and current line.
void CGUIStreamReaderBinary::RequireBytes(unsigned long long ullBytes, const uB_Char* pcTag,
                                          const char* pcMethod) const
{
    if (ullBytes == 0)
        return;
    if (static_cast<unsigned long long>(m_pkCurrentInputFile->GetRemainingBytes()) < ullBytes)
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamReaderBinary::") + pcMethod + ": Unexpected end of file.\n");
        throw CGUIStreamingException(uB_String(), m_uiCurLine, uB_String(pcTag != nullptr ? pcTag : ""), uB_String());
    }
}

void CGUIStreamReaderBinary::ReadPadding(uB_UInt uiAttributeSizeInBytes)
{
    // The unit is 1 << alignment, so alignment values 0 to 3 give 1, 2, 4 or 8 bytes; with a
    // 4-byte unit a 1-byte item skips (4 - 1 % 4) % 4 = 3 bytes and a 4-byte item skips 0,
    // whatever the file position.
    const uB_UInt uiUnit = 1u << static_cast<uB_UInt>(m_eFileAlignment);
    const uB_UInt uiPadding = (uiUnit - uiAttributeSizeInBytes % uiUnit) % uiUnit;
    if (uiPadding == 0)
        return;
    RequireFile("ReadPadding");
    RequireBytes(uiPadding, nullptr, "ReadPadding");
    m_pkCurrentInputFile->Seek(uiPadding, 1);
}

uB_UInt CGUIStreamReaderBinary::ReadItem(uB_UInt uiSize, const uB_Char* pcTag, const char* pcMethod)
{
    RequireFile(pcMethod);
    // Padding is skipped before the value and the length checked before reading, so a truncated
    // file throws instead of reading short; sizes other than 1 and 2 read 4 bytes in the file's
    // byte order.
    ReadPadding(uiSize);
    RequireBytes(uiSize, pcTag, pcMethod);
    if (uiSize == 1)
    {
        uB_UByte ubValue = 0;
        m_pkCurrentInputFile->Read8(&ubValue, 1);
        return ubValue;
    }
    if (uiSize == 2)
    {
        uB_UShort usValue = 0;
        m_pkCurrentInputFile->Read16(&usValue, 1);
        return usValue;
    }
    uB_UInt uiValue = 0;
    m_pkCurrentInputFile->Read32(&uiValue, 1);
    return uiValue;
}

uB_UByte CGUIStreamReaderBinary::ReadUByte(const uB_Char* pcTag)
{
    return static_cast<uB_UByte>(ReadItem(1, pcTag, "ReadUByte"));
}

uB_Byte CGUIStreamReaderBinary::ReadByte(const uB_Char* pcTag)
{
    return static_cast<uB_Byte>(ReadItem(1, pcTag, "ReadByte"));
}

uB_UShort CGUIStreamReaderBinary::ReadUShort(const uB_Char* pcTag)
{
    return static_cast<uB_UShort>(ReadItem(2, pcTag, "ReadUShort"));
}

uB_Short CGUIStreamReaderBinary::ReadShort(const uB_Char* pcTag)
{
    return static_cast<uB_Short>(ReadItem(2, pcTag, "ReadShort"));
}

uB_UInt CGUIStreamReaderBinary::ReadUInt(const uB_Char* pcTag) { return ReadItem(4, pcTag, "ReadUInt"); }

uB_Int CGUIStreamReaderBinary::ReadInt(const uB_Char* pcTag)
{
    return static_cast<uB_Int>(ReadItem(4, pcTag, "ReadInt"));
}

// In the binary format hex is the same 4-byte unsigned read.
uB_UInt CGUIStreamReaderBinary::ReadHex(const uB_Char* pcTag) { return ReadUInt(pcTag); }

uB_Float CGUIStreamReaderBinary::ReadFloat(const uB_Char* pcTag)
{
    const uB_UInt uiBits = ReadItem(4, pcTag, "ReadFloat");
    uB_Float fValue = 0.0f;
    // The 4 bytes are the float's bit pattern; memcpy moves them without breaking aliasing rules.
    std::memcpy(&fValue, &uiBits, sizeof(fValue));
    return fValue;
}

// Bools take 4 bytes and only the lowest bit counts: 2 reads false, 3 reads true.
uB_Bool CGUIStreamReaderBinary::ReadBool(const uB_Char* pcTag) { return (ReadItem(4, pcTag, "ReadBool") & 1u) != 0; }

ColorValue_t CGUIStreamReaderBinary::ReadColor(const uB_Char* pcTag)
{
    ColorValue_t kColor;
    // The type comes first and picks the second read: a hex color for CT_COLOR, a property int for
    // anything else; the type is stored as read either way.
    const uB_Int iType = ReadInt(pcTag);
    if (iType == CT_COLOR)
        kColor.uiColor = ReadHex(pcTag);
    else
        kColor.iProperty = ReadInt(pcTag);
    kColor.eType = static_cast<ColorType_t>(iType);
    return kColor;
}

uB_String CGUIStreamReaderBinary::ReadString(const uB_Char* pcTag)
{
    RequireFile("ReadString");
    // Reads byte by byte up to the zero byte, checking each against the end of file and storing
    // the zero too; "abc" takes 4 bytes, so a 4-byte unit adds no padding and an 8-byte unit adds
    // 4.
    ResizeReadBuffer(true);
    uB_UInt uiLength = 0;
    for (;;)
    {
        RequireBytes(1, pcTag, "ReadString");
        uB_UByte ubByte = 0;
        m_pkCurrentInputFile->Read8(&ubByte, 1);
        // Grows one slot ahead: with 128 slots the buffer doubles to 256 when index 127 is about
        // to be written.
        if (static_cast<unsigned long long>(uiLength) + 1ULL >= m_aReadBuffer.GetQuantity())
            ResizeReadBuffer(false);
        m_aReadBuffer[uiLength] = static_cast<char>(ubByte);
        if (ubByte == 0)
            break;
        ++uiLength;
    }
    // Padding counts the characters and the zero byte; only the size modulo the unit matters.
    ReadPadding(uiLength + 1u);
    uB_String kValue;
    kValue.FromUTF8(reinterpret_cast<const uB_UTF8*>(m_aReadBuffer.GetArray()));
    return kValue;
}

void CGUIStreamReaderBinary::ReadBinary(uB_TArray<unsigned char>& aData, const uB_Char* pcTag)
{
    // The byte count is a 4-byte item, followed by the raw bytes and padding for the count.
    const uB_UInt uiCount = ReadItem(4, pcTag, "ReadBinary");
    // The count comes from the file: it must fit in what the file still holds before any storage is taken.
    RequireBytes(uiCount, pcTag, "ReadBinary");
    aData.SetQuantity(uiCount, false);
    // An empty block reads no bytes; the array is still set to zero length.
    if (uiCount != 0)
        m_pkCurrentInputFile->Read8(aData.GetArray(), uiCount);
    ReadPadding(uiCount);
}

// Binary files have no tags, so there is nothing to skip or check.
void CGUIStreamReaderBinary::DeleteCommentTag(const uB_Char*) {}

void CGUIStreamReaderBinary::DeleteCommentTag(const uB_String&) {}

uB_Int CGUIStreamReaderBinary::ReadStreamingFileHeader()
{
    RequireFile("ReadStreamingFileHeader");
    // The header word itself is always read big-endian with 8-bit alignment, whatever the previous
    // file used.
    SetFileEndianess(FILE_ENDIANESS_BIG);
    SetFileAlignment(FILE_ALIGNMENT_8BIT);
    const uB_UInt uiWord = static_cast<uB_UInt>(ReadInt(nullptr));
    // The top byte is the endianness and may only be 0 or 1, so any word above 0x1FFFFFF fails
    // with -1.
    if (uiWord > 0x1FFFFFFu)
    {
        GUI_LOG_ERROR(uB_String("Streaming header could not be loaded, unknown file endianess\n"));
        return -1;
    }
    // The next byte is the alignment and the low 16 bits the version: 0x01020005 gives endianness
    // 1, alignment 2 and version 5.
    const uB_UInt uiAlignment = (uiWord >> 16) & 0xFFu;
    if (uiAlignment >= 4)
    {
        GUI_LOG_ERROR(uB_String("Streaming header could not be loaded, unknown file alignment\n"));
        return -1;
    }
    SetFileEndianess(static_cast<FileEndianess_t>(uiWord >> 24));
    SetFileAlignment(static_cast<FileAlignment_t>(uiAlignment));
    return static_cast<uB_Int>(uiWord & 0xFFFFu);
}

uB_Bool CGUIStreamReaderBinary::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    // Other values are refused and leave the reader unchanged; an attached file switches at once.
    if (eFileEndianess != FILE_ENDIANESS_BIG && eFileEndianess != FILE_ENDIANESS_LITTLE)
        return false;
    if (m_pkCurrentInputFile != nullptr)
        m_pkCurrentInputFile->SetEndian(eFileEndianess == FILE_ENDIANESS_BIG ? uB_File::FS_BIGENDIAN
                                                                             : uB_File::FS_LITTLEENDIAN);
    m_eFileEndianess = eFileEndianess;
    return true;
}

uB_Bool CGUIStreamReaderBinary::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    // Only the four real units: anything else would make the padding unit meaningless.
    if (eFileAlignment > FILE_ALIGNMENT_64BIT)
        return false;
    m_eFileAlignment = eFileAlignment;
    return true;
}
