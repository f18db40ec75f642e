// CGUIStreamReaderXML: tag parsing, value conversion and the error rules of the XML stream format.
#include "GUIStreamReaderXML.h"

#include "GUIBase64.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "StringOperations.h"
#include "uB_File.h"
#include "uB_Printf.h"

#include <cstring>

// XML has no byte order or alignment, so both are marked invalid.
CGUIStreamReaderXML::CGUIStreamReaderXML()
    : CGUIStreamReader(FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID)
{
}

CGUIStreamReaderXML::~CGUIStreamReaderXML() {}

// The clone starts without a file and becomes the active reader through the base constructor.
CGUIStreamReader* CGUIStreamReaderXML::Clone() const { return new CGUIStreamReaderXML(); }

const uB_String& CGUIStreamReaderXML::GetFileSuffix() const
{
    static const uB_String kSuffix(".xml");
    return kSuffix;
}

uB_UByte CGUIStreamReaderXML::ReadNextByte()
{
    // The file must be attached; its error state is checked before every byte, and any error
    // throws with the current line.
    const uB_File::uB_File_Errors eError = m_pkCurrentInputFile->GetError();
    if (eError != uB_File::ERR_NONE)
    {
        GUI_LOG_ERROR(uB_String("Error while reading file. uB_File error code: ") +
                      uB_String(static_cast<uB_UInt>(eError)) + "\n");
        throw CGUIStreamingException(uB_String(), m_uiCurLine, uB_String(), uB_String());
    }
    uB_UByte ubByte = 0;
    // A read that returns no byte yields 0.
    if (m_pkCurrentInputFile->Read8(&ubByte, 1) != 1)
        ubByte = 0;
    // Newlines are counted so exceptions can name the line.
    if (ubByte == '\n')
        ++m_uiCurLine;
    return ubByte;
}

void CGUIStreamReaderXML::AppendToBuffer(uB_UInt& ruiPos, uB_UByte ubByte)
{
    // Growth happens before the write, so after each append one slot stays free for the
    // terminating zero: with 128 slots, writing index 127 first doubles to 256.
    if (static_cast<unsigned long long>(ruiPos) + 1ULL >= m_aReadBuffer.GetQuantity())
        ResizeReadBuffer(false);
    m_aReadBuffer[ruiPos] = static_cast<char>(ubByte);
    ++ruiPos;
}

void CGUIStreamReaderXML::DeleteCommentTag(const uB_Char* pcTag)
{
    ResizeReadBuffer(true);
    if (m_pkCurrentInputFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n"));
        throw CGUIStreamingException(uB_String(), m_uiCurLine, uB_String(), uB_String());
    }
    // Everything before the next '<' is dropped.
    while (ReadNextByte() != '<')
    {
    }
    uB_UInt uiLength = 0;
    for (;;)
    {
        // The name is every byte up to '>', attributes included, so <Row a="1"> does not match
        // "Row".
        const uB_UByte ubByte = ReadNextByte();
        if (ubByte == '>')
            break;
        AppendToBuffer(uiLength, ubByte);
    }
    // In range because AppendToBuffer always leaves a free slot.
    m_aReadBuffer[uiLength] = 0;
    m_kLastReadTag.FromUTF8(reinterpret_cast<const uB_UTF8*>(m_aReadBuffer.GetArray()));

    // Without a compare tag any tag is accepted, with a debug note naming it.
    if (pcTag == nullptr)
    {
        GUI_LOG_DEBUG(uB_String("CGUIStreamReaderXML::ParseNode: Warning, no compare tag was passed to read function, "
                                "please add one to your code, found tag: ") +
                      m_kLastReadTag + "\n");
        return;
    }
    // An empty name takes whatever tag stands here (the factory manager learns names so).
    if (*pcTag == 0)
        return;
    // Byte comparison over the whole name: a NUL inside the name cannot cut it short.
    const size_t tExpected = std::strlen(pcTag);
    // A mismatch throws with both the expected and the found name.
    if (tExpected != uiLength || std::memcmp(pcTag, m_aReadBuffer.GetArray(), tExpected) != 0)
        throw CGUIStreamingException(uB_String(), m_uiCurLine, uB_String(pcTag, 0, eUTF8), m_kLastReadTag);
}

void CGUIStreamReaderXML::DeleteCommentTag(const uB_String& kTag)
{
    // The ASCII copy is freed on both the normal and the throwing path, and the exception passes
    // on unchanged.
    uB_Char* pcTag = kTag.ToASCII_Alloc();
    try
    {
        DeleteCommentTag(static_cast<const uB_Char*>(pcTag));
    }
    catch (...)
    {
        delete[] pcTag;
        throw;
    }
    delete[] pcTag;
}

// Reads one element: the opening tag is checked, the value text up to the next '<' stays
// zero-terminated in the read buffer, and the closing tag is skipped, so <Row>3</Row> leaves "3";
// it always returns true.
uB_Bool CGUIStreamReaderXML::ParseNode(const uB_Char* pcTag)
{
    ResizeReadBuffer(true);
    DeleteCommentTag(pcTag);
    uB_UInt uiLength = 0;
    for (;;)
    {
        const uB_UByte ubByte = ReadNextByte();
        if (ubByte == '<')
            break;
        AppendToBuffer(uiLength, ubByte);
    }
    m_aReadBuffer[uiLength] = 0;
    // The end tag's name is not checked.
    while (ReadNextByte() != '>')
    {
    }
    return true;
}

void CGUIStreamReaderXML::ThrowBadValue(const char* pcMethod, const char* pcWhat)
{
    // Logs the method, the message and the offending text, closing the bracket the message opens.
    uB_String kText;
    kText.FromUTF8(reinterpret_cast<const uB_UTF8*>(m_aReadBuffer.GetArray()));
    GUI_LOG_ERROR(uB_String("CGUIStreamReaderXML::") + pcMethod + pcWhat + kText + ").\n");
    throw CGUIStreamingException(uB_String(), m_uiCurLine, uB_String(), uB_String());
}

// pResult must point to the type the format writes: 32-bit integers for %u, %d and %i, a float for
// %f.
void CGUIStreamReaderXML::ConvertValue(const char* pcFormat, void* pResult, const char* pcMethod)
{
    // An empty text (-1) reads as the zero the caller preset; only "no conversion" is an error.
    if (uB_sscanf(m_aReadBuffer.GetArray(), pcFormat, pResult) == 0)
        ThrowBadValue(pcMethod, ": Could not convert input (");
}

uB_UByte CGUIStreamReaderXML::ReadUByte(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_UInt uiValue = 0;
    ConvertValue("%u", &uiValue, "ReadUByte");
    // Read as 32 bits and cut to 8, so 300 becomes 44.
    return static_cast<uB_UByte>(uiValue);
}

uB_Byte CGUIStreamReaderXML::ReadByte(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_Int iValue = 0;
    ConvertValue("%d", &iValue, "ReadByte");
    return static_cast<uB_Byte>(iValue);
}

uB_UInt CGUIStreamReaderXML::ReadUInt(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_UInt uiValue = 0;
    ConvertValue("%u", &uiValue, "ReadUInt");
    return uiValue;
}

uB_Int CGUIStreamReaderXML::ReadInt(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_Int iValue = 0;
    ConvertValue("%d", &iValue, "ReadInt");
    return iValue;
}

uB_UInt CGUIStreamReaderXML::ReadHex(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_UInt uiValue = 0;
    // %i takes C prefixes: 0x1F and 31 both give 31, and a leading 0 means octal, so 017 gives 15.
    ConvertValue("%i", &uiValue, "ReadHex");
    return uiValue;
}

ColorValue_t CGUIStreamReaderXML::ReadColor(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    const char* pcText = m_aReadBuffer.GetArray();
    ColorValue_t kColor;
    // Text starting with 0x or 0X is a color value; anything else, plain decimals included, is a
    // property ID, and %i applies to both, so 010 names property 8.
    if (pcText[0] == '0' && (pcText[1] == 'x' || pcText[1] == 'X'))
    {
        kColor.eType = CT_COLOR;
        kColor.uiColor = 0;
        ConvertValue("%i", &kColor.uiColor, "ReadColor");
    }
    else
    {
        kColor.eType = CT_PROPERTY;
        kColor.iProperty = 0;
        ConvertValue("%i", &kColor.iProperty, "ReadColor");
    }
    return kColor;
}

uB_Float CGUIStreamReaderXML::ReadFloat(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_Float fValue = 0.0f;
    ConvertValue("%f", &fValue, "ReadFloat");
    return fValue;
}

uB_String CGUIStreamReaderXML::ReadString(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_String kValue;
    // The value stops at the first '<', so markup in strings arrives escaped and is unescaped
    // after UTF-8 decoding.
    kValue.FromUTF8(reinterpret_cast<const uB_UTF8*>(m_aReadBuffer.GetArray()));
    StringOperations::UnescapeXML(kValue);
    return kValue;
}

uB_UShort CGUIStreamReaderXML::ReadUShort(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_UInt uiValue = 0;
    ConvertValue("%u", &uiValue, "ReadUShort");
    // Cut to 16 bits: 70000 becomes 4464.
    return static_cast<uB_UShort>(uiValue);
}

uB_Short CGUIStreamReaderXML::ReadShort(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    uB_Int iValue = 0;
    ConvertValue("%d", &iValue, "ReadShort");
    return static_cast<uB_Short>(iValue);
}

uB_Bool CGUIStreamReaderXML::ReadBool(const uB_Char* pcTag)
{
    ParseNode(pcTag);
    // Only the exact text true is true; True, 1 or a padded value read false.
    return std::strcmp(m_aReadBuffer.GetArray(), "true") == 0;
}

void CGUIStreamReaderXML::ReadBinary(uB_TArray<unsigned char>& aData, const uB_Char* pcTag)
{
    ParseNode(pcTag);
    const unsigned long long ullTextLength = std::strlen(m_aReadBuffer.GetArray());
    // Never more than the text holds, so the size stays below the buffer already read.
    const uB_UInt uiMaxBytes = static_cast<uB_UInt>(ullTextLength * 3ULL / 4ULL);
    // For 8 characters of text the array gets room for 6 bytes.
    aData.SetQuantity(uiMaxBytes, false);
    unsigned char ubNoRoom = 0;
    // With no room the decoder still gets a valid target.
    unsigned char* pubTarget = uiMaxBytes != 0 ? aData.GetArray() : &ubNoRoom;
    const int iDecoded = CGUIBase64::Decode(pubTarget, uiMaxBytes, m_aReadBuffer.GetArray());
    if (iDecoded < 0)
    {
        // Text outside the alphabet is bad data, never an array size.
        aData.SetQuantity(0, false);
        ThrowBadValue("ReadBinary", ": Invalid Base64 data (");
    }
    // The array shrinks to the bytes actually decoded, keeping them.
    aData.SetQuantity(static_cast<uB_UInt>(iDecoded), true);
}

// An XML file holds only a version, in a FileVersion element; byte order and alignment stay unset.
uB_Int CGUIStreamReaderXML::ReadStreamingFileHeader() { return ReadInt("FileVersion"); }
