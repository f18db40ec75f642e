// CHarrowvane: header word, padding rules and padded item writes of the binary stream format.
#include "Harrowvane.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <cstring>
#include <memory>

namespace
{
// Enough zeros for the widest padding (7 bytes at 64-bit alignment).
uB_UByte aubZeros[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// Puts the writer back to the byte order and alignment it had when the guard was made.
class CFormatRestorer
{
public:
    // The byte order and alignment in force are captured at construction.
    explicit CFormatRestorer(CHarrowvane& rkWriter)
        : m_rkWriter(rkWriter), m_eEndianess(rkWriter.GetFileEndianess()), m_eAlignment(rkWriter.GetFileAlignment())
    {
    }
    // The destructor also runs when WriteInt throws because no file is set, so a failed header
    // write still leaves the writer's format as it was.
    ~CFormatRestorer()
    {
        m_rkWriter.SetFileEndianess(m_eEndianess);
        m_rkWriter.SetFileAlignment(m_eAlignment);
    }

private:
    // These are declared private and never defined, so the guard cannot be copied and then restore
    // the format twice.
    CFormatRestorer(const CFormatRestorer&);
    CFormatRestorer& operator=(const CFormatRestorer&);

    CHarrowvane& m_rkWriter;
    const FileEndianess_t m_eEndianess;
    const FileAlignment_t m_eAlignment;
};
}  // namespace

// Starts as big-endian with 8-bit alignment, and 8-bit alignment adds no padding, since
// WritePadding leaves it to its default case.
CHarrowvane::CHarrowvane() : CGUIStreamWriter(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT) {}

CHarrowvane::~CHarrowvane() {}

const uB_String& CHarrowvane::GetFileSuffix() const
{
    static const uB_String kSuffix(".bin");
    return kSuffix;
}

// A missing file is fatal here: the error is logged and CGUIException is thrown, whereas the XML
// writer only logs.
void CHarrowvane::RequireFile(const char* pcMethod) const
{
    if (m_pkStreamingFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CHarrowvane::") + pcMethod + ": No streaming file set.\n");
        throw CGUIException();
    }
}

// The padding depends only on the given size, never on the file position. WriteItem pads before a
// value and WriteString and WriteBinary pad after their data. At 32-bit alignment a size of 2
// gives (4-2)%4 = 2 zero bytes and a size of 4 gives 0; at 64-bit a size of 5 gives 3; at 16-bit a
// size of 1 gives 1.
void CHarrowvane::WritePadding(uB_UInt uiAttributeSizeInBytes)
{
    RequireFile("WritePadding");
    uB_UInt uiPadding = 0;
    switch (m_eFileAlignment)
    {
    case FILE_ALIGNMENT_16BIT:
        uiPadding = uiAttributeSizeInBytes % 2u;
        break;
    case FILE_ALIGNMENT_32BIT:
        uiPadding = (4u - uiAttributeSizeInBytes % 4u) % 4u;
        break;
    case FILE_ALIGNMENT_64BIT:
        uiPadding = (8u - uiAttributeSizeInBytes % 8u) % 8u;
        break;
    default:
        break;
    }
    if (uiPadding != 0)
        m_pkStreamingFile->Write8(aubZeros, uiPadding);
}

// A size of 1 or 2 takes the low byte or the low 16 bits of uiValue; every other size is written
// as a 32-bit word in the file's byte order.
void CHarrowvane::WriteItem(uB_UInt uiSize, uB_UInt uiValue, const char* pcMethod)
{
    RequireFile(pcMethod);
    WritePadding(uiSize);
    if (uiSize == 1)
    {
        uB_UByte ubValue = static_cast<uB_UByte>(uiValue);
        m_pkStreamingFile->Write8(&ubValue, 1);
    }
    else if (uiSize == 2)
    {
        uB_UShort usValue = static_cast<uB_UShort>(uiValue);
        m_pkStreamingFile->Write16(&usValue, 1);
    }
    else
    {
        m_pkStreamingFile->Write32(&uiValue, 1);
    }
}

void CHarrowvane::WriteUByte(uB_UByte ubValue, const uB_Char*) { WriteItem(1, ubValue, "WriteUByte"); }

void CHarrowvane::WriteByte(uB_Byte bValue, const uB_Char*)
{
    // The casts to unsigned keep the bit pattern, so a byte of -1 is written as 0xFF and a short
    // of -1 as 0xFFFF.
    WriteItem(1, static_cast<uB_UByte>(bValue), "WriteByte");
}

void CHarrowvane::WriteUShort(uB_UShort usValue, const uB_Char*) { WriteItem(2, usValue, "WriteUShort"); }

void CHarrowvane::WriteShort(uB_Short sValue, const uB_Char*)
{
    WriteItem(2, static_cast<uB_UShort>(sValue), "WriteShort");
}

void CHarrowvane::WriteUInt(uB_UInt uiValue, const uB_Char*) { WriteItem(4, uiValue, "WriteUInt"); }

void CHarrowvane::WriteInt(uB_Int iValue, const uB_Char*) { WriteItem(4, static_cast<uB_UInt>(iValue), "WriteInt"); }

void CHarrowvane::WriteHex(uB_UInt uiValue, const uB_Char* pcTag) { WriteUInt(uiValue, pcTag); }

// A colour becomes two 4-byte words, the type followed by either the colour or the property. The
// XML writer stores only one value.
void CHarrowvane::WriteColor(ColorValue_t kValue, const uB_Char* pcTag)
{
    WriteInt(static_cast<uB_Int>(kValue.eType), pcTag);
    if (kValue.eType == CT_COLOR)
        WriteHex(kValue.uiColor, pcTag);
    else
        WriteInt(kValue.iProperty, pcTag);
}

void CHarrowvane::WriteFloat(uB_Float fValue, const uB_Char*)
{
    // The float's raw bits are copied into an integer and written as an ordinary 32-bit word, so
    // they take on the file's byte order.
    uB_UInt uiBits = 0;
    std::memcpy(&uiBits, &fValue, sizeof(uiBits));
    WriteItem(4, uiBits, "WriteFloat");
}

// A bool takes a full padded 4-byte word holding 1 or 0.
void CHarrowvane::WriteBool(uB_Bool bValue, const uB_Char*) { WriteItem(4, bValue ? 1u : 0u, "WriteBool"); }

void CHarrowvane::WriteString(const uB_String& kValue, const uB_Char*)
{
    RequireFile("WriteString");
    const std::unique_ptr<uB_UTF8[]> pcUTF8(kValue.ToUTF8_Alloc());
    // The UTF-8 byte count, not the character count: the reader pads by what it read.
    const size_t tLength = std::strlen(reinterpret_cast<const char*>(pcUTF8.get()));
    const uB_UInt uiWithZero = static_cast<uB_UInt>(tLength + 1u);
    // The terminating zero is written as well, so at 32-bit alignment "abc" fills exactly 4 bytes
    // with no padding, while "ab" takes 3 bytes plus 1 zero byte of padding.
    m_pkStreamingFile->Write8(pcUTF8.get(), uiWithZero);
    WritePadding(uiWithZero);
}

void CHarrowvane::WriteBinary(const uB_TArray<unsigned char>& aData, const uB_Char*)
{
    const uB_UInt uiCount = aData.GetQuantity();
    // The count goes out first as a padded 4-byte word, and WriteItem throws here if no file is
    // set, before any raw byte is written. An empty array writes only the count.
    WriteItem(4, uiCount, "WriteBinary");
    if (uiCount != 0)
        m_pkStreamingFile->Write8(aData.GetArray(), uiCount);
    WritePadding(uiCount);
}

// The binary format has no group markers, so an empty group from WriteStreamableToFile is reduced
// to its 4-byte class ID of 0.
void CHarrowvane::WriteCommentTag(const uB_Char*) {}

void CHarrowvane::WriteCommentTag(const uB_String&) {}

void CHarrowvane::WriteStreamingFileHeader(uB_Int iFileVersion)
{
    // The word is built from the byte order and alignment chosen so far, before the guard switches
    // them, so the header records the format that the values after it use.
    const uB_UInt uiWord = (static_cast<uB_UInt>(m_eFileEndianess) << cSHIFT_ENDIANESS) +
                           ((static_cast<uB_UInt>(m_eFileAlignment) << cSHIFT_ALIGNMENT) & cMASK_ALIGNMENT) +
                           ((static_cast<uB_UInt>(iFileVersion) << cSHIFT_VERSION) & cMASK_VERSION);
    // The word itself is always big-endian and unpadded; whatever happens, the values after it
    // go out in the format chosen before.
    const CFormatRestorer kRestorer(*this);
    SetFileEndianess(FILE_ENDIANESS_BIG);
    SetFileAlignment(FILE_ALIGNMENT_8BIT);
    WriteInt(static_cast<uB_Int>(uiWord), "FileVersion");
}

// Only big or little endian is accepted; anything else returns false and leaves the format
// unchanged.
uB_Bool CHarrowvane::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    if (eFileEndianess != FILE_ENDIANESS_BIG && eFileEndianess != FILE_ENDIANESS_LITTLE)
        return false;
    m_eFileEndianess = eFileEndianess;
    // Setting the file again hands it the stored byte order (nothing happens without a file).
    SetStreamingFile(m_pkStreamingFile);
    return true;
}

uB_Bool CHarrowvane::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    // Any alignment up to FILE_ALIGNMENT_64BIT is accepted, and only values beyond it are refused.
    if (eFileAlignment > FILE_ALIGNMENT_64BIT)
        return false;
    m_eFileAlignment = eFileAlignment;
    return true;
}
