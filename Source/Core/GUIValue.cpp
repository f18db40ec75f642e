// CGUIValue: construction, the conversion table between the 15 types, comparison and the value's stream form.
#include "GUIValue.h"

#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "uB_Printf.h"

#include <cstdint>
#include <cstring>

// ToString writes these for a bool, and ToBool of a string is true only for the exact text "true":
// "TRUE" or "1" give false.
const uB_String CGUIValue::ms_TrueString("true");
const uB_String CGUIValue::ms_FalseString("false");

namespace
{
const uB_Char* const pcTagType = "Type";
const uB_Char* const pcTagPropertyType = "PropertyType";
const uB_Char* const pcTagPropertyValue = "PropertyValue";
// Version 2 writes the type under pcTagPropertyType; ReadFromStream takes pcTagType from a stream
// of an older version.
const uB_UInt cuiClassVersion = 2;

// The string class's integer parse; a text beyond the signed range may still be unsigned.
long long ParseInteger(const uB_String& kText)
{
    // Signed first; a text that both parses refuse gives 0, the same as "0".
    uB_Int iValue = 0;
    if (kText.ToInt(iValue))
        return iValue;
    uB_UInt uiValue = 0;
    if (kText.ToUInt(uiValue))
        return uiValue;
    return 0;
}

uB_Float ParseFloat(const uB_String& kText)
{
    uB_Float fValue = 0.0f;
    // A refused text gives 0.
    return kText.ToFloat(fValue) ? fValue : 0.0f;
}

// 2^-16 = 0.0000152587890625: the fraction of a 16.16 number ends after at most 16 decimals.
const int ciFixedDecimals = 16;
// 10^16 / 2^16: 16 decimals divided by it are the fraction in units of 2^-16.
const uint64_t cullDecimalsPerFixedUnit = 152587890625ULL;

// A 16.16 number in full: the sign, the integer part and every decimal of the fraction.
uB_String FixedText(uB_Fixed fixValue)
{
    // In 64 bits the magnitude of the most negative 32-bit value still fits. Example: 0x18000
    // gives integer part 1 and fraction 0x8000; times 10 that is 0x50000, digit 5 and remainder 0,
    // so "1.5".
    const int64_t llValue = fixValue;
    const uint64_t ullMagnitude = static_cast<uint64_t>(llValue < 0 ? -llValue : llValue);
    // At most a sign, five digits, a point, 16 decimals and the terminator: 24 bytes.
    char acText[40];
    int iLength = uB_snprintf(acText, sizeof(acText), "%s%u", llValue < 0 ? "-" : "",
                              static_cast<unsigned>(ullMagnitude >> 16));
    uint32_t uiFraction = static_cast<uint32_t>(ullMagnitude & 0xFFFF);
    if (uiFraction != 0)
        acText[iLength++] = '.';
    // Each step multiplies by 10, which holds a factor 2, so the lowest set bit of the fraction
    // moves up by one and the loop ends after at most 16 digits; -0x4000 gives "-0.25".
    while (uiFraction != 0)
    {
        uiFraction *= 10;
        acText[iLength++] = static_cast<char>('0' + (uiFraction >> 16));
        uiFraction &= 0xFFFF;
    }
    acText[iLength] = '\0';
    return uB_String(acText);
}

// The float parse times 65536, truncated toward zero and saturated, but taken from the digits
// themselves: a float keeps 24 bits, and FixedText of a value with more would not read back.
// A text that the float parse refuses gives 0.
uB_Fixed ParseFixed(const uB_String& kText)
{
    uB_Float fChecked = 0.0f;
    // The float result itself is not used; the parse only decides whether the text is a number at
    // all.
    if (!kText.ToFloat(fChecked))
        return 0;
    // The float parse has checked the form: blanks, a sign, digits with at most one separator.
    const uB_UTF16* pwc = kText.GetInternalUTF16();
    const uB_UInt uiLength = kText.GetLength();
    bool bNegative = false;
    uint64_t ullInteger = 0;   // stops at 65536: from 32768 on the result saturates anyway
    uint64_t ullDecimals = 0;  // the first 16 decimals
    int iDecimals = -1;        // -1 before the separator
    // The walk also stops at a terminating zero inside the length.
    for (uB_UInt i = 0; i < uiLength && pwc[i] != 0; ++i)
    {
        const uB_UTF16 u = pwc[i];
        // A minus anywhere makes the result negative; the float parse has already limited where it
        // can stand.
        if (u == '-')
        {
            bNegative = true;
        }
        else if (u == '.' || u == ',')
        {
            iDecimals = 0;
        }
        else if (u >= '0' && u <= '9')
        {
            if (iDecimals < 0)
            {
                ullInteger = ullInteger * 10 + (u - '0');
                // 65536 already saturates after the shift, so larger integer parts need not be
                // told apart.
                if (ullInteger > 65536)
                    ullInteger = 65536;
            }
            else if (iDecimals < ciFixedDecimals)
            {
                ullDecimals = ullDecimals * 10 + (u - '0');
                ++iDecimals;
            }
        }
    }
    // Example "1.5": integer 1 and decimals 5 with one digit, padded to 5 * 10^15; divided by
    // 152587890625 that is 32768, so the result is 65536 + 32768 = 0x18000.
    for (int iPad = iDecimals < 0 ? 0 : iDecimals; iPad < ciFixedDecimals; ++iPad)
        ullDecimals *= 10;
    // Rounded down to whole units; what follows the 16th decimal is less than 10^-16, which
    // never reaches the next unit.
    const int64_t llMagnitude = static_cast<int64_t>((ullInteger << 16) + ullDecimals / cullDecimalsPerFixedUnit);
    // Below 2^33, so exact in double.
    return GUITruncToInt(static_cast<double>(bNegative ? -llMagnitude : llMagnitude));
}
}  // namespace

// Zeroing the whole union keeps the bytes beyond a narrow member at zero, which GetSlotBits,
// operator= and the stream form depend on.
void CGUIValue::ClearSlot() { std::memset(&m_BaseTypeValue, 0, sizeof(m_BaseTypeValue)); }

// The first uB_UInt-sized bytes of the slot read as an unsigned int; for a narrow type they hold
// its member and the zero bytes ClearSlot left.
uB_UInt CGUIValue::GetSlotBits() const
{
    uB_UInt uiBits = 0;
    std::memcpy(&uiBits, &m_BaseTypeValue, sizeof(uiBits));
    return uiBits;
}

// Cleared first so that bytes beyond the uB_UInt are zero as well.
void CGUIValue::SetSlotBits(uB_UInt uiBits)
{
    ClearSlot();
    std::memcpy(&m_BaseTypeValue, &uiBits, sizeof(uiBits));
}

// A default value is the INT 0.
CGUIValue::CGUIValue() : m_eType(UB_INT)
{
    ClearSlot();
}

CGUIValue::CGUIValue(bool bValue) : m_eType(UB_BOOL)
{
    ClearSlot();
    m_BaseTypeValue.boolValue = bValue;
}

CGUIValue::CGUIValue(signed char byteValue) : m_eType(UB_BYTE)
{
    ClearSlot();
    m_BaseTypeValue.byteValue = byteValue;
}

CGUIValue::CGUIValue(unsigned char ubValue) : m_eType(UB_UBYTE)
{
    ClearSlot();
    m_BaseTypeValue.uByteValue = ubValue;
}

CGUIValue::CGUIValue(char cValue) : m_eType(UB_CHAR)
{
    ClearSlot();
    m_BaseTypeValue.cValue = cValue;
}

CGUIValue::CGUIValue(unsigned short wcValue) : m_eType(UB_WCHAR)
{
    ClearSlot();
    m_BaseTypeValue.wcValue = wcValue;
}

CGUIValue::CGUIValue(short sValue) : m_eType(UB_SHORT)
{
    ClearSlot();
    m_BaseTypeValue.sValue = sValue;
}

CGUIValue::CGUIValue(int iValue) : m_eType(UB_INT)
{
    ClearSlot();
    m_BaseTypeValue.iValue = iValue;
}

CGUIValue::CGUIValue(unsigned int uiValue) : m_eType(UB_UINT)
{
    ClearSlot();
    m_BaseTypeValue.uiValue = uiValue;
}

// The double is narrowed to uB_Float and typed UB_FLOAT.
CGUIValue::CGUIValue(double dValue) : m_eType(UB_FLOAT)
{
    ClearSlot();
    m_BaseTypeValue.fValue = static_cast<uB_Float>(dValue);
}

// A null pointer is taken as the empty text.
CGUIValue::CGUIValue(const char* pcValue) : m_eType(UB_STRING), m_kStringValue(pcValue != nullptr ? pcValue : "")
{
    ClearSlot();
}

CGUIValue::CGUIValue(void* pValue) : m_eType(UB_POINTER)
{
    ClearSlot();
    m_BaseTypeValue.pPtr = pValue;
}

// The text is kept in m_kStringValue whatever the type, and the slot is filled from it: HEX by
// scanning, the other types between UB_INT and UB_POINTER by converting a STRING copy. POINTER
// keeps a null slot, and a type outside the range becomes STRING.
CGUIValue::CGUIValue(const uB_String& kValue, const GUIValue_t& eType) : m_eType(eType), m_kStringValue(kValue)
{
    ClearSlot();
    if (eType == UB_HEX)
    {
        uB_Char* pcText = kValue.ToASCII_Alloc();
        uB_UInt uiValue = 0;
        // "%u" turns to base 16 behind the prefix; a bare text is hexadecimal all the same.
        if (pcText[0] == '0' && (pcText[1] == 'x' || pcText[1] == 'X'))
            uB_sscanf(pcText, "%u", &uiValue);
        else
            uB_sscanf(pcText, "%x", &uiValue);
        delete[] pcText;
        m_BaseTypeValue.uiValue = uiValue;
    }
    else if (eType >= UB_INT && eType < UB_POINTER && eType != UB_STRING)
    {
        CGUIValue kText(kValue, UB_STRING);
        kText.ConvertTo(eType);
        // Only the slot is taken from the copy; m_kStringValue keeps the original text.
        m_BaseTypeValue = kText.m_BaseTypeValue;
    }
    else if (eType != UB_POINTER)
    {
        // No such type: the text is all there is.
        m_eType = UB_STRING;
    }
}

// Unlike operator=, the copy keeps m_kStringValue for every type.
CGUIValue::CGUIValue(const CGUIValue& kOther)
    : CGUIStreamableObject(kOther), m_eType(kOther.m_eType), m_kStringValue(kOther.m_kStringValue),
      m_BaseTypeValue(kOther.m_BaseTypeValue)
{
}

CGUIValue::~CGUIValue() {}

CGUIValue& CGUIValue::operator=(const CGUIValue& kOther)
{
    if (&kOther == this)
        return *this;
    m_eType = kOther.m_eType;
    // The text is kept only for a STRING, so a numeric value's text from the text constructor is
    // dropped here.
    if (m_eType == UB_STRING)
        m_kStringValue = kOther.m_kStringValue;
    else
        m_kStringValue.Empty();
    // The whole slot: the source's unused bytes are zero, so the stream form stays exact.
    m_BaseTypeValue = kOther.m_BaseTypeValue;
    return *this;
}

// The character is parsed as a one-character text, not taken as a code: '7' gives 7, 'A' gives 0.
long long CGUIValue::CharacterAsInteger() const
{
    if (m_eType == UB_WCHAR)
        return ParseInteger(uB_String(&m_BaseTypeValue.wcValue, 1));
    return ParseInteger(uB_String(&m_BaseTypeValue.cValue, 1));
}

// 64 bits hold every int and unsigned int value, so signed sources are widened by sign and
// unsigned ones by zero before the narrow accessors cut them.
long long CGUIValue::ToInteger64() const
{
    switch (m_eType)
    {
    case UB_INT:
        return m_BaseTypeValue.iValue;
    case UB_HEX:
    case UB_UINT:
        return m_BaseTypeValue.uiValue;
    case UB_BYTE:
        return m_BaseTypeValue.byteValue;
    case UB_UBYTE:
        return m_BaseTypeValue.uByteValue;
    case UB_SHORT:
        return m_BaseTypeValue.sValue;
    case UB_USHORT:
        return m_BaseTypeValue.usValue;
    case UB_FLOAT:
        return GUITruncToInt64(m_BaseTypeValue.fValue);
    case UB_VALUE:
        return GUITruncToInt64(m_BaseTypeValue.vValue);
    case UB_STRING:
        return ParseInteger(m_kStringValue);
    case UB_BOOL:
        return m_BaseTypeValue.boolValue ? 1 : 0;
    case UB_CHAR:
    case UB_WCHAR:
        return CharacterAsInteger();
    case UB_FIXED:
        // The integer part: the upper 16 bits as a signed number.
        return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uB_UInt>(m_BaseTypeValue.fixValue) >> 16));
    case UB_POINTER:
    default:
        return 0;
    }
}

// Narrowing keeps the low bits; widening already happened in ToInteger64 by the source's sign.
uB_Byte CGUIValue::ToByte() const { return static_cast<uB_Byte>(static_cast<uB_UByte>(ToInteger64())); }
// An INT 300 keeps only its low byte, 44.
uB_UByte CGUIValue::ToUByte() const { return static_cast<uB_UByte>(ToInteger64()); }
uB_Short CGUIValue::ToShort() const { return static_cast<uB_Short>(static_cast<uB_UShort>(ToInteger64())); }
uB_UShort CGUIValue::ToUShort() const { return static_cast<uB_UShort>(ToInteger64()); }
// A UINT 4294967295 arrives here as 4294967295 and comes out as -1.
uB_Int CGUIValue::ToInt() const { return static_cast<uB_Int>(static_cast<uB_UInt>(ToInteger64())); }
uB_UInt CGUIValue::ToUInt() const { return static_cast<uB_UInt>(ToInteger64()); }

// Integers beyond 2^24 are rounded to the nearest float.
uB_Float CGUIValue::ToFloat() const
{
    switch (m_eType)
    {
    case UB_INT:
        return static_cast<uB_Float>(m_BaseTypeValue.iValue);
    case UB_BYTE:
        return static_cast<uB_Float>(m_BaseTypeValue.byteValue);
    case UB_SHORT:
        return static_cast<uB_Float>(m_BaseTypeValue.sValue);
    case UB_HEX:
    case UB_UINT:
        return static_cast<uB_Float>(m_BaseTypeValue.uiValue);
    case UB_UBYTE:
        return static_cast<uB_Float>(m_BaseTypeValue.uByteValue);
    case UB_USHORT:
        return static_cast<uB_Float>(m_BaseTypeValue.usValue);
    case UB_FLOAT:
        return m_BaseTypeValue.fValue;
    case UB_VALUE:
        return m_BaseTypeValue.vValue;
    case UB_STRING:
        return ParseFloat(m_kStringValue);
    case UB_BOOL:
        return m_BaseTypeValue.boolValue ? 1.0f : 0.0f;
    case UB_CHAR:
    case UB_WCHAR:
        return static_cast<uB_Float>(CharacterAsInteger());
    case UB_FIXED:
        // Exact in double, rounded to float once.
        return static_cast<uB_Float>(static_cast<double>(m_BaseTypeValue.fixValue) / 65536.0);
    case UB_POINTER:
    default:
        return 0.0f;
    }
}

// VALUE and FLOAT convert the same way, both through ToFloat.
uB_Value CGUIValue::ToValue() const { return ToFloat(); }

// Integer types shift their bits into the upper half with no saturation: INT 3 gives 0x30000, INT
// -1 gives -65536, and INT 40000 comes out negative. Float types are scaled by 65536 and truncated
// through GUITruncToInt.
uB_Fixed CGUIValue::ToFix() const
{
    switch (m_eType)
    {
    case UB_INT:
    case UB_HEX:
    case UB_UINT:
        return static_cast<uB_Fixed>(m_BaseTypeValue.uiValue << 16);
    case UB_FLOAT:
        return GUITruncToInt(static_cast<double>(m_BaseTypeValue.fValue) * 65536.0);
    case UB_VALUE:
        return GUITruncToInt(static_cast<double>(m_BaseTypeValue.vValue) * 65536.0);
    case UB_STRING:
        return ParseFixed(m_kStringValue);
    case UB_BOOL:
        // true is 1.0 in 16.16.
        return m_BaseTypeValue.boolValue ? 0x10000 : 0;
    case UB_BYTE:
    case UB_UBYTE:
    case UB_SHORT:
    case UB_USHORT:
    case UB_CHAR:
    case UB_WCHAR:
        return static_cast<uB_Fixed>(static_cast<uB_UInt>(ToInteger64()) << 16);
    case UB_FIXED:
        return m_BaseTypeValue.fixValue;
    case UB_POINTER:
    default:
        return 0;
    }
}

// The four 32-bit types share the uiValue test, and a narrow type reads only the width of its own
// member. A NaN float counts as true, since it is not equal to 0.
uB_Bool CGUIValue::ToBool() const
{
    switch (m_eType)
    {
    case UB_INT:
    case UB_HEX:
    case UB_UINT:
    case UB_FIXED:
        return m_BaseTypeValue.uiValue != 0;
    case UB_FLOAT:
        return !(m_BaseTypeValue.fValue == 0.0f);
    case UB_VALUE:
        return !(m_BaseTypeValue.vValue == 0.0f);
    case UB_STRING:
        return m_kStringValue == ms_TrueString;
    case UB_BOOL:
        return m_BaseTypeValue.boolValue;
    // BYTE, UBYTE and CHAR occupy the same byte of the slot, so one member tests all three.
    case UB_BYTE:
    case UB_UBYTE:
    case UB_CHAR:
        return m_BaseTypeValue.uByteValue != 0;
    case UB_WCHAR:
    case UB_SHORT:
    case UB_USHORT:
        return m_BaseTypeValue.usValue != 0;
    case UB_POINTER:
    default:
        return false;
    }
}

// This text is also what ToChar, ToWChar and a STRING target of ConvertTo start from.
uB_String CGUIValue::ToString() const
{
    switch (m_eType)
    {
    case UB_INT:
        return uB_String(m_BaseTypeValue.iValue);
    case UB_BYTE:
        return uB_String(static_cast<uB_Int>(m_BaseTypeValue.byteValue));
    case UB_SHORT:
        return uB_String(static_cast<uB_Int>(m_BaseTypeValue.sValue));
    case UB_UBYTE:
        return uB_String(static_cast<uB_UInt>(m_BaseTypeValue.uByteValue));
    case UB_USHORT:
        return uB_String(static_cast<uB_UInt>(m_BaseTypeValue.usValue));
    case UB_UINT:
        return uB_String(m_BaseTypeValue.uiValue);
    case UB_FLOAT:
        return uB_String(m_BaseTypeValue.fValue, static_cast<uB_UByte>(6));
    case UB_VALUE:
        return uB_String(m_BaseTypeValue.vValue, static_cast<uB_UByte>(6));
    case UB_STRING:
        return m_kStringValue;
    case UB_HEX:
    case UB_POINTER:
    {
        // Only the low 32 bits of an address are shown.
        const uB_UInt uiBits = m_eType == UB_HEX
                                   ? m_BaseTypeValue.uiValue
                                   : static_cast<uB_UInt>(reinterpret_cast<uintptr_t>(m_BaseTypeValue.pPtr));
        // "%#x" prints a zero without the prefix, so zero gets its own 8-digit form.
        if (uiBits == 0)
            return uB_String("0x00000000");
        char acText[16];
        uB_snprintf(acText, sizeof(acText), "%#x", uiBits);
        return uB_String(acText);
    }
    case UB_BOOL:
        return m_BaseTypeValue.boolValue ? ms_TrueString : ms_FalseString;
    case UB_CHAR:
        return uB_String(&m_BaseTypeValue.cValue, 1);
    case UB_WCHAR:
        return uB_String(&m_BaseTypeValue.wcValue, 1);
    case UB_FIXED:
        return FixedText(m_BaseTypeValue.fixValue);
    default:
        return uB_String();
    }
}

// Other types give the first character of their text: INT 42 gives '4', a BOOL true gives 't', and
// an empty text gives 0.
uB_Char CGUIValue::ToChar() const
{
    if (m_eType == UB_CHAR)
        return m_BaseTypeValue.cValue;
    const uB_String kText = ToString();
    if (kText.IsEmpty())
        return 0;
    uB_Char* pcText = kText.ToASCII_Alloc();
    const uB_Char cFirst = pcText[0];
    delete[] pcText;
    return cFirst;
}

uB_UTF16 CGUIValue::ToWChar() const
{
    if (m_eType == UB_WCHAR)
        return m_BaseTypeValue.wcValue;
    const uB_String kText = ToString();
    if (kText.IsEmpty())
        return 0;
    return kText.GetInternalUTF16()[0];
}

// Only a POINTER gives an address; every other type gives null.
void* CGUIValue::ToPointer() const { return m_eType == UB_POINTER ? m_BaseTypeValue.pPtr : nullptr; }

uB_Bool CGUIValue::ConvertTo(const GUIValue_t& eType)
{
    // POINTER and types outside the range are refused with false, and the value stays as it was.
    if (eType < UB_INT || eType >= UB_POINTER)
        return false;
    // Computed from the current value before the slot is touched.
    BaseTypeValue_t kNew;
    std::memset(&kNew, 0, sizeof(kNew));
    switch (eType)
    {
    case UB_INT:
        kNew.iValue = ToInt();
        break;
    case UB_FLOAT:
        kNew.fValue = ToFloat();
        break;
    case UB_STRING:
        // m_kStringValue is written only when STRING is the target, and the slot then ends zeroed.
        m_kStringValue = ToString();
        break;
    case UB_HEX:
    case UB_UINT:
        kNew.uiValue = ToUInt();
        break;
    case UB_BOOL:
        kNew.boolValue = ToBool();
        break;
    case UB_BYTE:
        kNew.byteValue = ToByte();
        break;
    case UB_UBYTE:
        kNew.uByteValue = ToUByte();
        break;
    case UB_CHAR:
        kNew.cValue = ToChar();
        break;
    case UB_WCHAR:
        kNew.wcValue = ToWChar();
        break;
    case UB_SHORT:
        kNew.sValue = ToShort();
        break;
    case UB_USHORT:
        kNew.usValue = ToUShort();
        break;
    case UB_VALUE:
        kNew.vValue = ToValue();
        break;
    case UB_FIXED:
        kNew.fixValue = ToFix();
        break;
    default:
        return false;
    }
    // kNew was zeroed, so the slot's unused bytes stay zero.
    m_BaseTypeValue = kNew;
    m_eType = eType;
    return true;
}

// Writes a header without class ID, the type, then the value in the form its type needs. A float
// holds 24 bits, so a FIXED with more significant bits is rounded on the way out.
void CGUIValue::WriteToStream(uB_Bool)
{
    WriteStreamingHeader(false, "", 0, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<uB_Int>(m_eType), pcTagPropertyType);
    switch (m_eType)
    {
    case UB_FLOAT:
        rkWriter.WriteFloat(m_BaseTypeValue.fValue, pcTagPropertyValue);
        break;
    case UB_STRING:
        rkWriter.WriteString(m_kStringValue, pcTagPropertyValue);
        break;
    case UB_HEX:
        rkWriter.WriteHex(m_BaseTypeValue.uiValue, pcTagPropertyValue);
        break;
    case UB_FIXED:
        rkWriter.WriteFloat(static_cast<uB_Float>(static_cast<double>(m_BaseTypeValue.fixValue) / 65536.0),
                            pcTagPropertyValue);
        break;
    case UB_POINTER:
        // An address means nothing in a file.
        rkWriter.WriteInt(0, pcTagPropertyValue);
        break;
    default:
        // VALUE lands here too: its float bits travel as an integer, and the reader's default
        // branch puts them back unchanged.
        rkWriter.WriteInt(static_cast<uB_Int>(GetSlotBits()), pcTagPropertyValue);
        break;
    }
    WriteStreamingFooter(false);
}

void CGUIValue::ReadFromStream()
{
    // Without a tag, errors from the header check would name no object.
    if (m_kXMLTag.IsEmpty())
        SetXMLTag(uB_String("GUIValue"));
    // A minimum of 0 accepts any version up to 2.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_Int iType = rkReader.ReadInt(uiVersion < 2 ? pcTagType : pcTagPropertyType);
    // Unlike ConvertTo, POINTER is accepted here.
    if (iType < UB_INT || iType > UB_POINTER)
    {
        GUI_LOG_ERROR(uB_String("CGUIValue::ReadFromStream: Unknown value type ") + uB_String(iType) + ".\n");
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    const GUIValue_t eType = static_cast<GUIValue_t>(iType);
    // The reads go into locals, so the members change only once every read has returned.
    uB_String kText;
    BaseTypeValue_t kNew;
    std::memset(&kNew, 0, sizeof(kNew));
    switch (eType)
    {
    case UB_FLOAT:
        kNew.fValue = rkReader.ReadFloat(pcTagPropertyValue);
        break;
    case UB_STRING:
        kText = rkReader.ReadString(pcTagPropertyValue);
        break;
    case UB_HEX:
        kNew.uiValue = rkReader.ReadHex(pcTagPropertyValue);
        break;
    case UB_FIXED:
        // The float is scaled by 65536 and truncated through GUITruncToInt; 1.5 gives 0x18000.
        kNew.fixValue = GUITruncToInt(static_cast<double>(rkReader.ReadFloat(pcTagPropertyValue)) * 65536.0);
        break;
    case UB_POINTER:
        // Consumed, never taken as an address.
        (void)rkReader.ReadInt(pcTagPropertyValue);
        kNew.pPtr = nullptr;
        break;
    default:
    {
        const uB_UInt uiBits = static_cast<uB_UInt>(rkReader.ReadInt(pcTagPropertyValue));
        // Only the bits of the type's own width are kept, and a bool is only ever 0 or 1.
        if (eType == UB_BOOL)
            kNew.boolValue = uiBits != 0;
        else if (eType == UB_BYTE || eType == UB_UBYTE || eType == UB_CHAR)
            kNew.uByteValue = static_cast<uB_UByte>(uiBits);
        else if (eType == UB_WCHAR || eType == UB_SHORT || eType == UB_USHORT)
            kNew.usValue = static_cast<uB_UShort>(uiBits);
        else
            kNew.uiValue = uiBits;
        break;
    }
    }
    // Type, text and slot change together, so the value never mixes the old type with the new
    // data.
    m_eType = eType;
    m_kStringValue = kText;
    m_BaseTypeValue = kNew;
}

// The left operand's type decides the conversion of both sides, so the operator is not symmetric:
// BOOL true == INT 5 is true, as 5 turns into true, but INT 5 == BOOL true compares 5 with 1 and
// is false.
uB_Bool operator==(const CGUIValue& kLeft, const CGUIValue& kRight)
{
    switch (kLeft.m_eType)
    {
    case CGUIValue::UB_INT:
        return kLeft.ToInt() == kRight.ToInt();
    case CGUIValue::UB_FLOAT:
    case CGUIValue::UB_VALUE:
        // IEEE equality: a NaN equals nothing.
        return kLeft.ToFloat() == kRight.ToFloat();
    case CGUIValue::UB_STRING:
        // Any right operand is compared by its text: STRING "1" equals INT 1.
        return kLeft.ToString() == kRight.ToString();
    case CGUIValue::UB_HEX:
    case CGUIValue::UB_UINT:
        return kLeft.ToUInt() == kRight.ToUInt();
    case CGUIValue::UB_BOOL:
        return kLeft.ToBool() == kRight.ToBool();
    case CGUIValue::UB_BYTE:
        return kLeft.ToByte() == kRight.ToByte();
    case CGUIValue::UB_UBYTE:
        return kLeft.ToUByte() == kRight.ToUByte();
    case CGUIValue::UB_CHAR:
        return kLeft.ToChar() == kRight.ToChar();
    case CGUIValue::UB_WCHAR:
        return kLeft.ToWChar() == kRight.ToWChar();
    case CGUIValue::UB_SHORT:
        return kLeft.ToShort() == kRight.ToShort();
    case CGUIValue::UB_USHORT:
        return kLeft.ToUShort() == kRight.ToUShort();
    case CGUIValue::UB_FIXED:
        return kLeft.ToFix() == kRight.ToFix();
    case CGUIValue::UB_POINTER:
        return kLeft.ToPointer() == kRight.ToPointer();
    default:
        return false;
    }
}

uB_Bool operator!=(const CGUIValue& kLeft, const CGUIValue& kRight) { return !(kLeft == kRight); }

namespace
{
// One ordering for < and > so that both read the operands the same way.
template <class Less>
uB_Bool CompareLess(const CGUIValue& kLeft, const CGUIValue& kRight, CGUIValue::GUIValue_t eType, Less kLess)
{
    // As in operator==, the left operand's type picks the conversion for both sides.
    switch (eType)
    {
    case CGUIValue::UB_INT:
        return kLess(kLeft.ToInt(), kRight.ToInt());
    case CGUIValue::UB_FLOAT:
    case CGUIValue::UB_VALUE:
        return kLess(kLeft.ToFloat(), kRight.ToFloat());
    case CGUIValue::UB_STRING:
        return kLess(kLeft.ToString(), kRight.ToString());
    case CGUIValue::UB_HEX:
    case CGUIValue::UB_UINT:
        return kLess(kLeft.ToUInt(), kRight.ToUInt());
    // A BOOL compares as a byte, so false < true.
    case CGUIValue::UB_BOOL:
    case CGUIValue::UB_BYTE:
        return kLess(kLeft.ToByte(), kRight.ToByte());
    case CGUIValue::UB_UBYTE:
        return kLess(kLeft.ToUByte(), kRight.ToUByte());
    case CGUIValue::UB_CHAR:
        // Cast to signed char so the order does not hang on the platform's char sign: a character
        // above 127 sorts below 'A'.
        return kLess(static_cast<signed char>(kLeft.ToChar()), static_cast<signed char>(kRight.ToChar()));
    case CGUIValue::UB_WCHAR:
        return kLess(kLeft.ToWChar(), kRight.ToWChar());
    case CGUIValue::UB_SHORT:
        return kLess(kLeft.ToShort(), kRight.ToShort());
    case CGUIValue::UB_USHORT:
        return kLess(kLeft.ToUShort(), kRight.ToUShort());
    case CGUIValue::UB_FIXED:
        return kLess(kLeft.ToFix(), kRight.ToFix());
    case CGUIValue::UB_POINTER:
        // Pointers compare by their numeric address.
        return kLess(reinterpret_cast<uintptr_t>(kLeft.ToPointer()), reinterpret_cast<uintptr_t>(kRight.ToPointer()));
    default:
        return false;
    }
}

struct CLess
{
    template <class T>
    bool operator()(const T& a, const T& b) const { return a < b; }
};

struct CGreater
{
    template <class T>
    bool operator()(const T& a, const T& b) const { return a > b; }
};
}  // namespace

uB_Bool operator<(const CGUIValue& kLeft, const CGUIValue& kRight)
{
    return CompareLess(kLeft, kRight, kLeft.m_eType, CLess());
}

// The predicate is swapped, not the operands, so kLeft > kRight converts by kLeft's type, while
// kRight < kLeft would convert by kRight's.
uB_Bool operator>(const CGUIValue& kLeft, const CGUIValue& kRight)
{
    return CompareLess(kLeft, kRight, kLeft.m_eType, CGreater());
}
