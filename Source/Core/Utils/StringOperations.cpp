// StringOperations: replacements, XML entities and field splitting over UTF-16 units.
#include "StringOperations.h"

namespace
{
// The units [uiStart, uiStart + uiCount) as a string; the empty string for no units (a length of
// 0 would mean "the whole text" to the string's constructor).
uB_String Units(const uB_UTF16* pwcText, uB_UInt uiStart, uB_UInt uiCount)
{
    if (uiCount == 0 || pwcText == nullptr)
        return uB_String();
    return uB_String(pwcText + uiStart, uiCount);
}
}  // namespace

void StringOperations::ReplaceCharacters(uB_String& kString, uB_UInt uiStart, uB_UInt uiCount,
                                         const uB_String& kReplacement)
{
    const uB_UInt uiLength = kString.GetLength();
    if (kString.IsEmpty() || uiStart >= uiLength)
        return;
    const uB_UTF16* pwcText = kString.GetInternalUTF16();
    // 64 bits: a huge count must not wrap back into the text.
    const unsigned long long ullEnd = static_cast<unsigned long long>(uiStart) + uiCount;
    uB_String kResult = Units(pwcText, 0, uiStart);
    kResult += kReplacement;
    if (ullEnd < uiLength)
        kResult += Units(pwcText, static_cast<uB_UInt>(ullEnd), uiLength - static_cast<uB_UInt>(ullEnd));
    kString = kResult;
}

void StringOperations::ReplaceAll(uB_String& kString, const uB_String& kFind, const uB_String& kReplacement)
{
    if (kFind.IsEmpty())
        return;
    // Copies: either argument may be kString itself.
    const uB_String kWhat(kFind);
    const uB_String kWith(kReplacement);
    const uB_UInt uiFindLength = kWhat.GetLength();
    const uB_UInt uiWithLength = kWith.GetLength();
    uB_UInt uiPos = kString.Find(kWhat, 0);
    while (uiPos != uB_String::npos)
    {
        ReplaceCharacters(kString, uiPos, uiFindLength, kWith);
        const unsigned long long ullNext = static_cast<unsigned long long>(uiPos) + uiWithLength;
        if (ullNext >= kString.GetLength())
            break;
        uiPos = kString.Find(kWhat, static_cast<uB_UInt>(ullNext));
    }
}

void StringOperations::EscapeXML(uB_String& kString)
{
    // "&" first, so that the ampersands of the other entities stay as they are.
    ReplaceAll(kString, uB_String("&"), uB_String("&amp;"));
    ReplaceAll(kString, uB_String("<"), uB_String("&lt;"));
    ReplaceAll(kString, uB_String(">"), uB_String("&gt;"));
    ReplaceAll(kString, uB_String("'"), uB_String("&apos;"));
    ReplaceAll(kString, uB_String("\""), uB_String("&quot;"));
    ReplaceAll(kString, uB_String("\\n"), uB_String("&#10;"));
}

void StringOperations::UnescapeXML(uB_String& kString)
{
    ReplaceAll(kString, uB_String("&quot;"), uB_String("\""));
    ReplaceAll(kString, uB_String("&apos;"), uB_String("'"));
    ReplaceAll(kString, uB_String("&gt;"), uB_String(">"));
    ReplaceAll(kString, uB_String("&lt;"), uB_String("<"));
    ReplaceAll(kString, uB_String("&amp;"), uB_String("&"));
    ReplaceAll(kString, uB_String("&#10;"), uB_String("\\n"));
}

uB_TListDoubleLinked<uB_String> StringOperations::TokenizeString(const uB_String& kString, char cSeparator)
{
    uB_TListDoubleLinked<uB_String> kFields;
    // Zero-extended: a byte from 0x80 to 0xFF is the Latin-1 character of that code.
    const uB_UTF16 wcSeparator = static_cast<uB_UTF16>(static_cast<unsigned char>(cSeparator));
    const uB_UTF16* pwcText = kString.GetInternalUTF16();
    uB_UInt uiEnd = pwcText != nullptr ? kString.GetLength() : 0;
    // From the end: each field goes to the front, so the list comes out in text order.
    for (uB_UInt uiPos = uiEnd; uiPos > 0; --uiPos)
    {
        if (pwcText[uiPos - 1] != wcSeparator)
            continue;
        kFields.Add(Units(pwcText, uiPos, uiEnd - uiPos));
        uiEnd = uiPos - 1;
    }
    kFields.Add(Units(pwcText, 0, uiEnd));
    return kFields;
}
