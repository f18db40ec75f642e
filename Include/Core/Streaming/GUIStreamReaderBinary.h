// CGUIStreamReaderBinary: reads the binary stream format: a header word, then untagged, padded values.
#ifndef GUISTREAMREADERBINARY_H
#define GUISTREAMREADERBINARY_H

#include "GUIStreamReader.h"

// Tags are not stored: group tags read nothing and the tag of a field is only used in error
// reports. Every count and length is checked against the bytes left in the file before anything
// is allocated or read, and a value past the end throws CGUIStreamingException. Reading without
// a file throws CGUIException.
class CGUIStreamReaderBinary : public CGUIStreamReader
{
public:
    CGUIStreamReaderBinary();
    ~CGUIStreamReaderBinary() override;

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
    // True when bit 0 of the 32-bit word is set.
    uB_Bool ReadBool(const uB_Char* pcTag) override;
    void ReadBinary(uB_TArray<unsigned char>& aData, const uB_Char* pcTag) override;
    void DeleteCommentTag(const uB_Char* pcTag) override;
    void DeleteCommentTag(const uB_String& kTag) override;
    // Byte order and alignment come from the header word; -1 (logged) for a word that names
    // neither a known byte order nor a known alignment.
    uB_Int ReadStreamingFileHeader() override;

    // Big or little: switches the file (when one is set) and stores it; false for anything else.
    uB_Bool SetFileEndianess(FileEndianess_t eFileEndianess);
    // One of the four real alignments: stored; false for anything else.
    uB_Bool SetFileAlignment(FileAlignment_t eFileAlignment);
    // Skips the padding of an item of that size (nothing at 8-bit alignment).
    void ReadPadding(uB_UInt uiAttributeSizeInBytes);

private:
    void RequireFile(const char* pcMethod) const;
    void RequireBytes(unsigned long long ullBytes, const uB_Char* pcTag, const char* pcMethod) const;
    // Padding, then one item of 1, 2 or 4 bytes in the file's byte order.
    uB_UInt ReadItem(uB_UInt uiSize, const uB_Char* pcTag, const char* pcMethod);
};

#endif
