// Test helper: a writer of the binary stream format (big-endian, 8-bit alignment) into memory, so that tests can stream objects out and read them back with the binary reader.
#ifndef BINARYTESTWRITER_H
#define BINARYTESTWRITER_H

#include "GUIStreamWriter.h"
#include "uB_String.h"

#include <cstring>
#include <string>

// Without padding every value takes its own size; bools take a word, as the reader expects.
// Group tags write nothing. Bytes() is what was written.
class CBinaryTestWriter : public CGUIStreamWriter
{
public:
    CBinaryTestWriter() : CGUIStreamWriter(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT) {}

    const std::string& Bytes() const { return m_kBytes; }

    void WriteUByte(uB_UByte ubValue, const uB_Char*) override { Put(ubValue, 1); }
    void WriteByte(uB_Byte bValue, const uB_Char*) override { Put(static_cast<uB_UByte>(bValue), 1); }
    void WriteUInt(uB_UInt uiValue, const uB_Char*) override { Put(uiValue, 4); }
    void WriteUShort(uB_UShort usValue, const uB_Char*) override { Put(usValue, 2); }
    void WriteInt(uB_Int iValue, const uB_Char*) override { Put(static_cast<uB_UInt>(iValue), 4); }
    void WriteHex(uB_UInt uiValue, const uB_Char*) override { Put(uiValue, 4); }
    void WriteColor(ColorValue_t kValue, const uB_Char*) override
    {
        Put(static_cast<uB_UInt>(kValue.eType), 4);
        Put(kValue.eType == CT_COLOR ? kValue.uiColor : static_cast<uB_UInt>(kValue.iProperty), 4);
    }
    void WriteFloat(uB_Float fValue, const uB_Char*) override
    {
        uB_UInt uiBits;
        std::memcpy(&uiBits, &fValue, sizeof(uiBits));
        Put(uiBits, 4);
    }
    void WriteString(const uB_String& kValue, const uB_Char*) override
    {
        uB_UTF8* pc = kValue.ToUTF8_Alloc();
        m_kBytes += reinterpret_cast<const char*>(pc);
        m_kBytes.push_back('\0');
        delete[] pc;
    }
    void WriteShort(uB_Short sValue, const uB_Char*) override { Put(static_cast<uB_UShort>(sValue), 2); }
    void WriteBool(uB_Bool bValue, const uB_Char*) override { Put(bValue ? 1u : 0u, 4); }
    void WriteBinary(const uB_TArray<unsigned char>& aData, const uB_Char*) override
    {
        Put(aData.GetQuantity(), 4);
        for (uB_UInt i = 0; i < aData.GetQuantity(); ++i)
            m_kBytes.push_back(static_cast<char>(aData[i]));
    }
    void WriteCommentTag(const uB_Char*) override {}
    void WriteCommentTag(const uB_String&) override {}
    // The header word: byte order, alignment and version.
    void WriteStreamingFileHeader(uB_Int iFileVersion) override { Put(static_cast<uB_UInt>(iFileVersion) & 0xFFFFu, 4); }
    uB_Bool SetFileEndianess(FileEndianess_t eFileEndianess) override { return eFileEndianess == FILE_ENDIANESS_BIG; }
    uB_Bool SetFileAlignment(FileAlignment_t eFileAlignment) override { return eFileAlignment == FILE_ALIGNMENT_8BIT; }

private:
    void Put(uB_UInt uiValue, int iBytes)
    {
        for (int i = iBytes - 1; i >= 0; --i)
            m_kBytes.push_back(static_cast<char>((uiValue >> (8 * i)) & 0xFFu));
    }

    std::string m_kBytes;
};

#endif
