// uB_String: the one text type, UTF-16 units with a terminating 0 unit, converting at the borders.
#ifndef UB_STRING_H
#define UB_STRING_H

#include "uB_TArray.h"
#include "uB_Types.h"

// Encoding of 8-bit text handed to or taken from a string; anything else counts as eASCII.
enum eStringFormat_t : uB_UInt
{
    eASCII = 0,
    eUTF8 = 1,
    eUTF16 = 2
};

// Application hook that may rewrite a string's raw storage in place.
class uB_StringConverter
{
public:
    virtual ~uB_StringConverter() {}
    virtual void operator()(uB_TArray<char>& kData, eStringFormat_t eFormat, uB_UInt uiLength) = 0;
};

class uB_String
{
public:
    // Result of a failed search.
    enum : uB_UInt
    {
        notfound = 0xFFFFFFFFu,
        npos = 0xFFFFFFFFu
    };

    static constexpr uB_UInt cuiSurrogateBegin = 0xD800;
    static constexpr uB_UInt cuiSurrogateEnd = 0xDFFF;
    static constexpr uB_UInt cuiTerminatorSizeUTF16 = 2;
    static constexpr uB_UInt cuiTerminatorSizeASCII = 1;
    static constexpr uB_UInt cuiTerminatorSizeUTF8 = 1;

    // Built from an empty text (one terminator unit); operations without a result return a copy.
    static const uB_String ms_ckEmptyString;

    uB_String();
    // uiLength 0 takes the whole text; with eUTF16 pcString points to 16-bit units.
    uB_String(const uB_Char* pcString, uB_UInt uiLength = 0, eStringFormat_t eFormat = eASCII);
    uB_String(const uB_UTF16* pwcString, uB_UInt uiLength = 0);
    // Wide text (UTF-32 on this platform); characters beyond U+FFFF become surrogate pairs.
    explicit uB_String(const uB_Unicode* pString);
    uB_String(const uB_String& rkString);
    // iSize copies of one Latin-1 character; a negative or zero iSize gives the empty string.
    uB_String(uB_Char cData, uB_Int iSize);
    explicit uB_String(const uB_Int& iNumber);
    explicit uB_String(const uB_UInt& uiNumber);
    uB_String(const uB_Float& fNumber, const uB_UByte& ubNumberOfDecimals);
    explicit uB_String(const void* pAddress);
    ~uB_String();

    uB_String& operator=(const uB_String& rkString);

    // Replace the content; return the bytes stored without the terminator. Null empties.
    uB_UInt FromASCII(const uB_Char* pcString);
    uB_UInt FromUTF8(const uB_UTF8* pcString);
    uB_UInt FromUTF16(const uB_UTF16* pwcString);
    void Empty();

    // Each returns the bytes written without the terminator; a null destination only counts.
    uB_UInt ToASCII(uB_Char* pcDest) const;
    uB_Char* ToASCII_Alloc() const;
    uB_UInt ToUTF8(uB_UTF8* pcDest) const;
    uB_UTF8* ToUTF8_Alloc() const;
    uB_UInt ToUTF16(uB_UTF16* pwcDest) const;
    uB_UTF16* ToUTF16_Alloc() const;
    // Returns the number of wide characters written without the terminator.
    uB_UInt ToUnicode(uB_Unicode* pDest) const;
    uB_Unicode* ToUnicode_Alloc() const;

    const uB_UTF16* GetInternalUTF16() const;
    // The storage is UTF-16: these report the mismatch with null.
    const uB_Char* GetInternalASCII() const;
    const uB_UTF8* GetInternalUTF8() const;
    const uB_Unicode* GetInternalUnicode() const;

    uB_Bool ToInt(uB_Int& iRetVal) const;
    uB_Bool ToUInt(uB_UInt& uiRetVal) const;
    uB_Bool ToFloat(uB_Float& fRetVal) const;

    void FromInt(const uB_Int& iNumber);
    void FromUInt(const uB_UInt& uiNumber);
    void FromFloat(const uB_Float& fNumber, const uB_UInt& uiNumberOfDecimals);
    void FromPointer(const void* pAddress);

    // Units (a surrogate pair counts two), bytes without the terminator.
    uB_UInt GetLength() const;
    uB_UInt GetSize() const;
    uB_Bool IsEmpty() const { return m_acData.GetQuantity() < 3; }
    eStringFormat_t GetFormat() const { return eUTF16; }

    uB_UInt Find(const uB_String& kToFind, const uB_UInt& uiOffset = 0, uB_Bool bBackwards = false) const;
    uB_UInt FindFirstOf(const uB_TArray<uB_String*>& wcToFind, const uB_UInt& uiStartPos,
                        uB_UInt& ruiIndexOfFoundStr) const;
    uB_UInt FindLastOf(const uB_TArray<uB_String*>& wcToFind, const uB_UInt& uiStartPos,
                       uB_UInt& ruiIndexOfFoundStr) const;

    uB_String GetCharacterAt(uB_UInt uiIndex) const;
    uB_UTF32 GetCharacterUTF32At(uB_UInt uiIndex) const;
    uB_String SubString(uB_UInt uiStartPos, uB_UInt uiChars = 0, uB_UTF32 utf32UntilChar = 0) const;
    // Either output may be this string; both parts come from the text before the call.
    uB_UInt CutString(uB_UInt uiLength, uB_String* pResultStr, uB_String* pRestStr,
                      uB_UTF32 utf32UntilChar = 0) const;

    uB_String operator+(const uB_String& rkString) const;
    uB_String operator+(const uB_Char* pcString) const;
    uB_String& operator+=(const uB_String& rkString);
    uB_String& operator+=(const uB_Char* pcString);
    // The character or unit 0 appends nothing: a 0 unit only ever terminates.
    uB_String& operator+=(uB_Char cChar);
    uB_String& operator+=(uB_UTF16 wcUnit);

    void ApplyCustomConversion(uB_StringConverter& conv);

    // Ordering helpers for the free comparison operators.
    uB_Bool IsEqual(const uB_String& rkOther) const;
    uB_Bool IsLess(const uB_String& rkOther) const;

private:
    uB_UInt FindOf(const uB_TArray<uB_String*>& wcToFind, const uB_UInt& uiStartPos, uB_Bool bBackwards,
                   uB_UInt& uiIndexOfFoundStr) const;
    const uB_UTF16* Units() const;
    // Builds a fresh block from two runs of units (either may lie in the current block) and
    // then adopts it, so that sources stay valid while they are read.
    // Units are read bytewise, so the sources need no alignment.
    void Compose(const void* pFirst, size_t tFirst, const void* pSecond, size_t tSecond);
    // Units followed by Latin-1 bytes, each zero-extended to one unit.
    void ComposeBytes(const void* pUnits, size_t tUnits, const uB_Char* pcBytes, size_t tBytes);
    void DecodeUTF8(const uB_UTF8* pcText, size_t tLimit);

    uB_TArray<char> m_acData;
};

uB_String operator+(const uB_Char* pcString, const uB_String& rkString);

// Bytes in storage order (low byte of each unit first), shorter prefix first.
inline uB_Bool operator==(const uB_String& a, const uB_String& b) { return a.IsEqual(b); }
inline uB_Bool operator!=(const uB_String& a, const uB_String& b) { return !a.IsEqual(b); }
inline uB_Bool operator<(const uB_String& a, const uB_String& b) { return a.IsLess(b); }
inline uB_Bool operator>(const uB_String& a, const uB_String& b) { return b.IsLess(a); }
inline uB_Bool operator<=(const uB_String& a, const uB_String& b) { return !b.IsLess(a); }
inline uB_Bool operator>=(const uB_String& a, const uB_String& b) { return !a.IsLess(b); }

#endif
