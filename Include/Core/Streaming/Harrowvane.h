// CHarrowvane: writes the binary stream format: a header word, then untagged values padded to the file's alignment.
#ifndef HARROWVANE_H
#define HARROWVANE_H

#include "GUIStreamWriter.h"

// Tags are not stored, so group tags and UUIDs write nothing and the tag of a field is ignored.
// 16- and 32-bit values go out in the file's byte order, which follows the writer's; padding
// depends only on the size of the value, never on the position in the file. Every write needs a
// file: without one it logs and throws CGUIException, and nothing is written.
class CHarrowvane : public CGUIStreamWriter
{
public:
    static constexpr uB_UInt cSHIFT_ENDIANESS = 24;
    static constexpr uB_UInt cSHIFT_ALIGNMENT = 16;
    static constexpr uB_UInt cSHIFT_VERSION = 0;
    static constexpr uB_UInt cMASK_ENDIANESS = 0xFF000000u;
    static constexpr uB_UInt cMASK_ALIGNMENT = 0x00FF0000u;
    static constexpr uB_UInt cMASK_VERSION = 0x0000FFFFu;

    // Big-endian with 8-bit alignment, and the active writer until it is destroyed.
    CHarrowvane();
    ~CHarrowvane() override;

    const uB_String& GetFileSuffix() const override;
    void WriteUByte(uB_UByte ubValue, const uB_Char* pcTag) override;
    void WriteByte(uB_Byte bValue, const uB_Char* pcTag) override;
    void WriteUInt(uB_UInt uiValue, const uB_Char* pcTag) override;
    void WriteUShort(uB_UShort usValue, const uB_Char* pcTag) override;
    void WriteInt(uB_Int iValue, const uB_Char* pcTag) override;
    void WriteHex(uB_UInt uiValue, const uB_Char* pcTag) override;
    // The type as a 32-bit value, then the colour or the property ID.
    void WriteColor(ColorValue_t kValue, const uB_Char* pcTag) override;
    void WriteFloat(uB_Float fValue, const uB_Char* pcTag) override;
    // UTF-8 bytes and a zero, then the padding of that many bytes (what the reader skips).
    void WriteString(const uB_String& kValue, const uB_Char* pcTag) override;
    void WriteShort(uB_Short sValue, const uB_Char* pcTag) override;
    // A 32-bit 0 or 1.
    void WriteBool(uB_Bool bValue, const uB_Char* pcTag) override;
    // A 32-bit count, the bytes, then the padding of the count.
    void WriteBinary(const uB_TArray<unsigned char>& aData, const uB_Char* pcTag) override;
    void WriteCommentTag(const uB_Char* pcTag) override;
    void WriteCommentTag(const uB_String& kTag) override;
    // One word, always big-endian and unpadded: byte order in bits 24-31, alignment in bits
    // 16-23, the version's low 16 bits below. The byte order and alignment in force before the
    // call hold again afterwards, also when it throws.
    void WriteStreamingFileHeader(uB_Int iFileVersion) override;
    // Big or little: stored, and the file (if one is set) follows; false for anything else.
    uB_Bool SetFileEndianess(FileEndianess_t eFileEndianess) override;
    // One of the four real alignments: stored; false for anything else, since the reader
    // refuses a header that names another.
    uB_Bool SetFileAlignment(FileAlignment_t eFileAlignment) override;

    // The zero bytes that the alignment puts before (or after) an item of that size.
    void WritePadding(uB_UInt uiAttributeSizeInBytes);

private:
    // Logs "CHarrowvane::<method>: No streaming file set." and throws without a file.
    void RequireFile(const char* pcMethod) const;
    // Padding, then one item of 1, 2 or 4 bytes in the file's byte order.
    void WriteItem(uB_UInt uiSize, uB_UInt uiValue, const char* pcMethod);
};

#endif
