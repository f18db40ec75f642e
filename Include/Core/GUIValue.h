// CGUIValue: the framework's tagged value of 15 types, convertible, comparable and streamable.
#ifndef GUIVALUE_H
#define GUIVALUE_H

#include "GUIStreamableObject.h"
#include "uB_String.h"
#include "uB_Types.h"

// Conversions never fail: text that does not parse gives 0, 0.0 or false. The storage slot is
// zeroed before every store, so its first 32 bits always hold exactly the stored value's bits
// (the stream form relies on it).
class CGUIValue : public CGUIStreamableObject
{
public:
    // On uB_Int, so that a type number from outside is a valid value to test and refuse.
    enum GUIValue_t : uB_Int
    {
        UB_INT = 0,
        UB_FLOAT = 1,
        UB_STRING = 2,
        UB_HEX = 3,
        UB_BOOL = 4,
        UB_BYTE = 5,
        UB_UBYTE = 6,
        UB_CHAR = 7,
        UB_WCHAR = 8,
        UB_SHORT = 9,
        UB_USHORT = 10,
        UB_UINT = 11,
        UB_VALUE = 12,
        UB_FIXED = 13,
        UB_POINTER = 14
    };

    static const uB_String ms_TrueString;
    static const uB_String ms_FalseString;

    CGUIValue();
    CGUIValue(bool bValue);
    CGUIValue(signed char byteValue);
    CGUIValue(unsigned char ubValue);
    CGUIValue(char cValue);
    // A UTF-16 unit: UB_WCHAR, not UB_USHORT.
    CGUIValue(unsigned short wcValue);
    CGUIValue(short sValue);
    CGUIValue(int iValue);
    CGUIValue(unsigned int uiValue);
    // Stored as a 32-bit float.
    CGUIValue(double dValue);
    // ASCII text; null gives the empty text.
    CGUIValue(const char* pcValue);
    CGUIValue(void* pValue);
    // UB_STRING keeps the text; UB_HEX parses it (hexadecimal, with or without "0x"); any other
    // type takes the text's conversion to it (a pointer is null). The text is kept in every case.
    CGUIValue(const uB_String& kValue, const GUIValue_t& eType);
    CGUIValue(const CGUIValue& kOther);
    ~CGUIValue() override;

    // The type, the text for UB_STRING (emptied otherwise) and the storage; not the XML tag.
    CGUIValue& operator=(const CGUIValue& kOther);

    GUIValue_t GetType() const { return m_eType; }
    // In place to UB_INT ... UB_FIXED; false and no change for UB_POINTER or beyond.
    uB_Bool ConvertTo(const GUIValue_t& eType);
    uB_Bool IsConvertibleTo(const GUIValue_t&) const { return true; }

    uB_Bool ToBool() const;
    uB_Byte ToByte() const;
    uB_UByte ToUByte() const;
    uB_Char ToChar() const;
    uB_UTF16 ToWChar() const;
    uB_Short ToShort() const;
    uB_UShort ToUShort() const;
    uB_Int ToInt() const;
    uB_UInt ToUInt() const;
    uB_Float ToFloat() const;
    uB_Value ToValue() const;
    uB_Fixed ToFix() const;
    uB_String ToString() const;
    void* ToPointer() const;

    // "ClassVersion" 2, "PropertyType", "PropertyValue". A pointer never comes back from a
    // file as an address: it is written as 0 and read back as null.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    // The source as a 64-bit integer before it is brought to a target width.
    long long ToInteger64() const;
    // The value of a one-character text, for UB_CHAR and UB_WCHAR.
    long long CharacterAsInteger() const;
    // Zeroes the slot.
    void ClearSlot();
    // The first 32 bits of the slot, and storing them (the rest zeroed).
    uB_UInt GetSlotBits() const;
    void SetSlotBits(uB_UInt uiBits);

    GUIValue_t m_eType;
    uB_String m_kStringValue;
    union BaseTypeValue_t
    {
        uB_Bool boolValue;
        uB_Byte byteValue;
        uB_UByte uByteValue;
        uB_Char cValue;
        uB_UTF16 wcValue;
        uB_Short sValue;
        uB_UShort usValue;
        uB_Int iValue;
        uB_UInt uiValue;
        uB_Float fValue;
        uB_Value vValue;
        uB_Fixed fixValue;
        void* pPtr;
        uB_UByte aubRaw[8];
    } m_BaseTypeValue;

    friend uB_Bool operator==(const CGUIValue& kLeft, const CGUIValue& kRight);
    friend uB_Bool operator<(const CGUIValue& kLeft, const CGUIValue& kRight);
    friend uB_Bool operator>(const CGUIValue& kLeft, const CGUIValue& kRight);
};

// Both sides are taken in the LEFT operand's type, so mixed-type comparisons are not symmetric.
uB_Bool operator==(const CGUIValue& kLeft, const CGUIValue& kRight);
uB_Bool operator!=(const CGUIValue& kLeft, const CGUIValue& kRight);
uB_Bool operator<(const CGUIValue& kLeft, const CGUIValue& kRight);
uB_Bool operator>(const CGUIValue& kLeft, const CGUIValue& kRight);

#endif
