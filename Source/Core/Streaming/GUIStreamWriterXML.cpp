// CGUIStreamWriterXML: value formatting, escaping and Base64 of the XML stream format.
#include "GUIStreamWriterXML.h"

#include "GUIBase64.h"
#include "GUITrace.h"
#include "StringOperations.h"
#include "uB_File.h"
#include "uB_Printf.h"

#include <cstring>

// Zeroing the buffer makes a WriteBufferedField call issued before any formatting write an empty
// value instead of garbage. XML has no byte order or alignment, so both are set to INVALID.
CGUIStreamWriterXML::CGUIStreamWriterXML()
    : CGUIStreamWriter(FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID)
{
    std::memset(m_acWriteBuffer, 0, sizeof(m_acWriteBuffer));
}

CGUIStreamWriterXML::~CGUIStreamWriterXML() {}

const uB_String& CGUIStreamWriterXML::GetFileSuffix() const
{
    static const uB_String kSuffix(".xml");
    return kSuffix;
}

// Without a file the data is dropped after an error is logged and nothing is thrown, unlike the
// binary writer. A length of 0x50000000 goes out as a 0x40000000-byte piece followed by a
// 0x10000000-byte piece.
void CGUIStreamWriterXML::WriteBytes(const char* pcData, size_t tLength)
{
    if (m_pkStreamingFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamWriterXML: No streaming file.\n"));
        return;
    }
    // A text piece is never near 4 GB; write it in pieces that a count of uB_UInt holds anyway.
    while (tLength > 0)
    {
        const uB_UInt uiPiece = tLength > 0x40000000u ? 0x40000000u : static_cast<uB_UInt>(tLength);
        m_pkStreamingFile->Write8(reinterpret_cast<uB_UByte*>(const_cast<char*>(pcData)), uiPiece);
        pcData += uiPiece;
        tLength -= uiPiece;
    }
}

void CGUIStreamWriterXML::WriteStringWithoutTermination(const uB_String& kBuf)
{
    // The text is converted to a newly allocated UTF-8 buffer and its bytes are written up to, but
    // not including, the terminating zero; the buffer is freed with delete[] afterwards.
    uB_UTF8* pcUTF8 = kBuf.ToUTF8_Alloc();
    WriteBytes(reinterpret_cast<const char*>(pcUTF8), std::strlen(reinterpret_cast<const char*>(pcUTF8)));
    delete[] pcUTF8;
}

// The start tag gets no newline and the end tag gets one, so each field ends up on a single line
// as "<tag>value</tag>\n". Tags are written as given, without escaping.
void CGUIStreamWriterXML::WriteStartTag(const uB_Char* pcTag)
{
    WriteBytes("<", 1);
    WriteBytes(pcTag, std::strlen(pcTag));
    WriteBytes(">", 1);
}

void CGUIStreamWriterXML::WriteEndTag(const uB_Char* pcTag)
{
    WriteBytes("</", 2);
    WriteBytes(pcTag, std::strlen(pcTag));
    WriteBytes(">\n", 2);
}

// Writes whatever the calling formatter has just put into m_acWriteBuffer, which is why every
// numeric writer formats into the buffer immediately before calling this.
void CGUIStreamWriterXML::WriteBufferedField(const uB_Char* pcTag)
{
    WriteStartTag(pcTag);
    WriteBytes(m_acWriteBuffer, std::strlen(m_acWriteBuffer));
    WriteEndTag(pcTag);
}

void CGUIStreamWriterXML::WriteUByte(uB_UByte ubValue, const uB_Char* pcTag)
{
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%d", static_cast<int>(ubValue));
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteByte(uB_Byte bValue, const uB_Char* pcTag)
{
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%d", static_cast<int>(bValue));
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteUInt(uB_UInt uiValue, const uB_Char* pcTag)
{
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%u", uiValue);
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteUShort(uB_UShort usValue, const uB_Char* pcTag)
{
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%d", static_cast<int>(usValue));
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteInt(uB_Int iValue, const uB_Char* pcTag)
{
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%i", iValue);
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteHex(uB_UInt uiValue, const uB_Char* pcTag)
{
    // Always eight upper-case hex digits, so 255 is written as "0x000000FF".
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "0x%08X", uiValue);
    WriteBufferedField(pcTag);
}

// For a property reference, only iProperty is written, as an int, and the type is not written. A
// colour is written in lower-case hex with a prefix, so 0xFF00 becomes "0xff00".
void CGUIStreamWriterXML::WriteColor(ColorValue_t kValue, const uB_Char* pcTag)
{
    if (kValue.eType != CT_COLOR)
    {
        WriteInt(kValue.iProperty, pcTag);
        return;
    }
    // "%#x" gives a bare "0" for 0; the reader needs the prefix to see a colour.
    if (kValue.uiColor == 0)
        uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "0x0");
    else
        uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%#x", kValue.uiColor);
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteFloat(uB_Float fValue, const uB_Char* pcTag)
{
    // Six decimals; beyond +-1e9 all integer digits are written, so the value reads back.
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%f", static_cast<double>(fValue));
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteString(const uB_String& kValue, const uB_Char* pcTag)
{
    // The escaping is done on a copy, so the caller's string is left unchanged; only the value is
    // escaped, never the tag.
    uB_String kEscaped(kValue);
    StringOperations::EscapeXML(kEscaped);
    WriteStartTag(pcTag);
    WriteStringWithoutTermination(kEscaped);
    WriteEndTag(pcTag);
}

void CGUIStreamWriterXML::WriteShort(uB_Short sValue, const uB_Char* pcTag)
{
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%d", static_cast<int>(sValue));
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteBool(uB_Bool bValue, const uB_Char* pcTag)
{
    uB_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%s", bValue ? "true" : "false");
    WriteBufferedField(pcTag);
}

void CGUIStreamWriterXML::WriteBinary(const uB_TArray<unsigned char>& aData, const uB_Char* pcTag)
{
    const unsigned long long ullCount = aData.GetQuantity();
    // Base64 needs about four characters for every three bytes, and the 12 covers rounding and the
    // terminator; 3 bytes gives 3*4/3+12 = 16 characters, of which the encoding uses 4. A size
    // above 0xFFFFFFFF gets no buffer at all.
    const unsigned long long ullTextSize = ullCount * 4ULL / 3ULL + 12ULL;
    char* pcText = nullptr;
    if (ullTextSize <= 0xFFFFFFFFULL)
    {
        pcText = new char[static_cast<size_t>(ullTextSize)];
        if (CGUIBase64::Encode(pcText, static_cast<uB_UInt>(ullTextSize), aData.GetArray(), aData.GetQuantity()) ==
                nullptr &&
            ullCount != 0)
        {
            delete[] pcText;
            pcText = nullptr;
        }
    }
    // The element is written even when encoding failed, so the reader always finds the start and
    // end tags, with empty content in the failure case.
    WriteStartTag(pcTag);
    if (pcText != nullptr)
        WriteBytes(pcText, ullCount != 0 ? std::strlen(pcText) : 0);
    else
        GUI_LOG_ERROR(uB_String("CGUIStreamWriterXML::WriteBinary: Data too large for Base64.\n"));
    WriteEndTag(pcTag);
    delete[] pcText;
}

// Writes "<tag>\n" with no matching end tag. WriteStreamableToFile uses it once to open a group
// and again with a "/" prefix to close it.
void CGUIStreamWriterXML::WriteCommentTag(const uB_Char* pcTag)
{
    WriteBytes("<", 1);
    WriteBytes(pcTag, std::strlen(pcTag));
    WriteBytes(">\n", 2);
}

void CGUIStreamWriterXML::WriteCommentTag(const uB_String& kTag)
{
    WriteBytes("<", 1);
    WriteStringWithoutTermination(kTag);
    WriteBytes(">\n", 2);
}

// In XML the header is nothing more than a FileVersion element.
void CGUIStreamWriterXML::WriteStreamingFileHeader(uB_Int iFileVersion) { WriteInt(iFileVersion, "FileVersion"); }

// XML accepts only INVALID, which it already holds, so any real byte order is refused and nothing
// changes; SetFileAlignment below follows the same rule.
uB_Bool CGUIStreamWriterXML::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    return eFileEndianess == FILE_ENDIANESS_INVALID;
}

uB_Bool CGUIStreamWriterXML::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    return eFileAlignment == FILE_ALIGNMENT_INVALID;
}
