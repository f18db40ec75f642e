// CGUIStreamReaderXML: reads the XML stream format, a flat positional sequence of group tags and fields.
#ifndef GUISTREAMREADERXML_H
#define GUISTREAMREADERXML_H

#include "GUIStreamReader.h"

// Bad data (tag mismatch, unreadable number, invalid Base64, end of file) throws
// CGUIStreamingException. The reader checks the file before every byte, so a file that ends
// inside a tag or value throws instead of looping.
class CGUIStreamReaderXML : public CGUIStreamReader
{
public:
    CGUIStreamReaderXML();
    ~CGUIStreamReaderXML() override;

    CGUIStreamReader* Clone() const override;
    const uB_String& GetFileSuffix() const override;
    uB_UByte ReadUByte(const uB_Char* pcTag) override;
    uB_Byte ReadByte(const uB_Char* pcTag) override;
    uB_UInt ReadUInt(const uB_Char* pcTag) override;
    uB_Int ReadInt(const uB_Char* pcTag) override;
    uB_UInt ReadHex(const uB_Char* pcTag) override;
    ColorValue_t ReadColor(const uB_Char* pcTag) override;
    uB_Float ReadFloat(const uB_Char* pcTag) override;
    uB_String ReadString(const uB_Char* pcTag) override;
    uB_UShort ReadUShort(const uB_Char* pcTag) override;
    uB_Short ReadShort(const uB_Char* pcTag) override;
    // Only the exact text "true" is true; anything else is false, never an error.
    uB_Bool ReadBool(const uB_Char* pcTag) override;
    void ReadBinary(uB_TArray<unsigned char>& aData, const uB_Char* pcTag) override;
    void DeleteCommentTag(const uB_Char* pcTag) override;
    void DeleteCommentTag(const uB_String& kTag) override;
    uB_Int ReadStreamingFileHeader() override;

    // Consumes one field (start tag, value, end tag whose name is not checked) and leaves the
    // value text, zero-terminated, in the read buffer.
    uB_Bool ParseNode(const uB_Char* pcTag);

private:
    // Checks the file for an error first, then reads one byte (0 when none could be read) and
    // counts a line feed.
    uB_UByte ReadNextByte();
    // Stores a byte at ruiPos and advances; always leaves room for the terminator.
    void AppendToBuffer(uB_UInt& ruiPos, uB_UByte ubByte);
    // Scans the value text in the read buffer; a text that gives no conversion is logged and thrown.
    void ConvertValue(const char* pcFormat, void* pResult, const char* pcMethod);
    [[noreturn]] void ThrowBadValue(const char* pcMethod, const char* pcWhat);
};

#endif
