// CGUIStreamWriterXML: writes the XML stream format, one group tag or field per line.
#ifndef GUISTREAMWRITERXML_H
#define GUISTREAMWRITERXML_H

#include "GUIStreamWriter.h"

// No indentation, no carriage returns: each item ends with one line feed. Numbers are formatted
// into a fixed member buffer; only text pieces allocate (their UTF-8 copy).
class CGUIStreamWriterXML : public CGUIStreamWriter
{
public:
    CGUIStreamWriterXML();
    ~CGUIStreamWriterXML() override;

    const uB_String& GetFileSuffix() const override;
    void WriteUByte(uB_UByte ubValue, const uB_Char* pcTag) override;
    void WriteByte(uB_Byte bValue, const uB_Char* pcTag) override;
    void WriteUInt(uB_UInt uiValue, const uB_Char* pcTag) override;
    void WriteUShort(uB_UShort usValue, const uB_Char* pcTag) override;
    void WriteInt(uB_Int iValue, const uB_Char* pcTag) override;
    void WriteHex(uB_UInt uiValue, const uB_Char* pcTag) override;
    void WriteColor(ColorValue_t kValue, const uB_Char* pcTag) override;
    void WriteFloat(uB_Float fValue, const uB_Char* pcTag) override;
    void WriteString(const uB_String& kValue, const uB_Char* pcTag) override;
    void WriteShort(uB_Short sValue, const uB_Char* pcTag) override;
    void WriteBool(uB_Bool bValue, const uB_Char* pcTag) override;
    void WriteBinary(const uB_TArray<unsigned char>& aData, const uB_Char* pcTag) override;
    void WriteCommentTag(const uB_Char* pcTag) override;
    void WriteCommentTag(const uB_String& kTag) override;
    void WriteStreamingFileHeader(uB_Int iFileVersion) override;
    // XML has neither: true only for the INVALID values, nothing is stored.
    uB_Bool SetFileEndianess(FileEndianess_t eFileEndianess) override;
    uB_Bool SetFileAlignment(FileAlignment_t eFileAlignment) override;

    // The text as UTF-8 bytes, without a terminating zero.
    void WriteStringWithoutTermination(const uB_String& kBuf);
    // "<tag>" without a line feed.
    void WriteStartTag(const uB_Char* pcTag);
    // "</tag>" and a line feed.
    void WriteEndTag(const uB_Char* pcTag);

private:
    // Raw bytes to the file; without a file the write is logged and dropped.
    void WriteBytes(const char* pcData, size_t tLength);
    // Start tag, the value text in the write buffer, end tag.
    void WriteBufferedField(const uB_Char* pcTag);

    uB_Char m_acWriteBuffer[1024];
};

#endif
