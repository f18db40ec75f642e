// Tests of StringOperations: replacing, XML escaping and tokenizing of uB_String texts.
#include "StringOperations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds a uB_String from UTF-16 text; empty text gives a default-constructed string, so no
// pointer with a length of zero is ever passed in.
uB_String S(const std::u16string& k)
{
    return k.empty() ? uB_String() : uB_String(reinterpret_cast<const uB_UTF16*>(k.c_str()), static_cast<uB_UInt>(k.size()));
}

// Reads a uB_String back as UTF-16 so that EXPECT_EQ can compare it with a literal; a null
// internal buffer reads as empty text.
std::u16string U(const uB_String& k)
{
    const uB_UTF16* pwc = k.GetInternalUTF16();
    return pwc != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(pwc), k.GetLength()) : std::u16string();
}

// Gathers the tokens in list order, so that a test sees empty fields and where they fall.
std::vector<std::u16string> Fields(const uB_TListDoubleLinked<uB_String>& kList)
{
    std::vector<std::u16string> kOut;
    for (uB_TIterator<uB_String> it = kList.GetBegin(); it.IsValid(); ++it)
        kOut.push_back(U(*it));
    return kOut;
}
}  // namespace

TEST(StringOperations, ReplaceCharacters)
{
    // Each case replaces uiCount characters from uiStart with kWith; a count past the end stops at
    // the text's length, so start 4 and count 9 on six characters leave "abcd" plus "!".
    struct Case { std::u16string kText; uB_UInt uiStart; uB_UInt uiCount; std::u16string kWith; std::u16string kResult; };
    const Case akCases[] = {
        {u"abcdef", 2, 2, u"XYZ", u"abXYZef"},
        {u"abcdef", 0, 1, u"", u"bcdef"},
        {u"abcdef", 4, 9, u"!", u"abcd!"},
        {u"abcdef", 4, 0xFFFFFFFFu, u"!", u"abcd!"},  // the end must not wrap around
        {u"abcdef", 3, 0, u"-", u"abc-def"},
        {u"abcdef", 6, 1, u"!", u"abcdef"},  // start at the end: nothing
        {u"", 0, 1, u"!", u""},
    };
    // Every case starts from a fresh string, so no result carries over into the next case.
    for (const Case& k : akCases)
    {
        uB_String kString = S(k.kText);
        StringOperations::ReplaceCharacters(kString, k.uiStart, k.uiCount, S(k.kWith));
        EXPECT_EQ(U(kString), k.kResult);
    }
}

TEST(StringOperations, ReplaceAll)
{
    struct Case { std::u16string kText; std::u16string kFind; std::u16string kWith; std::u16string kResult; };
    const Case akCases[] = {
        {u"aaa", u"a", u"aa", u"aaaaaa"},  // inserted text is not searched again
        {u"abcabc", u"b", u"", u"acac"},
        {u"aaaa", u"aa", u"b", u"bb"},
        {u"xyz", u"q", u"r", u"xyz"},
        {u"xyz", u"", u"r", u"xyz"},
        {u"ab", u"abc", u"r", u"ab"},
        {u"end.", u".", u"!!", u"end!!"},
        {u"\u00e9t\u00e9", u"\u00e9", u"e", u"ete"},
    };
    for (const Case& k : akCases)
    {
        uB_String kString = S(k.kText);
        StringOperations::ReplaceAll(kString, S(k.kFind), S(k.kWith));
        EXPECT_EQ(U(kString), k.kResult);
    }
    // The same string serves as text, pattern and replacement. Replacing "ab" by itself leaves
    // "ab", and replacing the whole text by "x" gives "x", so ReplaceAll must cope with its
    // arguments changing under it.
    uB_String kSelf = S(u"ab");
    StringOperations::ReplaceAll(kSelf, kSelf, kSelf);
    EXPECT_EQ(U(kSelf), u"ab");
    StringOperations::ReplaceAll(kSelf, kSelf, S(u"x"));
    EXPECT_EQ(U(kSelf), u"x");
}

TEST(StringOperations, EscapeAndUnescapeRoundTrip)
{
    struct Case { std::u16string kText; std::u16string kEscaped; };
    // "line\\nbreak" holds a backslash followed by n, two characters, which EscapeXML writes as
    // "&#10;"; "&lt;" shows that the ampersand of an existing entity is escaped again.
    const Case akCases[] = {
        {u"a<b & \"c\"", u"a&lt;b &amp; &quot;c&quot;"},
        {u"it's > 1", u"it&apos;s &gt; 1"},
        {u"line\\nbreak", u"line&#10;break"},
        {u"&lt;", u"&amp;lt;"},
        {u"&&", u"&amp;&amp;"},
        {u"plain", u"plain"},
        {u"", u""},
    };
    // Each case checks the escaped form and then that unescaping gives back the original text.
    for (const Case& k : akCases)
    {
        uB_String kString = S(k.kText);
        StringOperations::EscapeXML(kString);
        EXPECT_EQ(U(kString), k.kEscaped);
        StringOperations::UnescapeXML(kString);
        EXPECT_EQ(U(kString), k.kText);
    }
    // "&amp;" goes before "&#10;", so an escaped "&#10;" comes back as the line break.
    uB_String kString = S(u"&amp;#10; &#65;");
    StringOperations::UnescapeXML(kString);
    // "&#65;" is not among the entities handled and stays as written.
    EXPECT_EQ(U(kString), u"\\n &#65;");
}

TEST(StringOperations, TokenizeString)
{
    // cSeparator is a plain char, compared with UTF-16 units.
    struct Case { std::u16string kText; char cSeparator; std::vector<std::u16string> kFields; };
    // Every case gives one field more than it has separators, so empty text gives one empty field,
    // and a leading or trailing separator gives an empty field at that end.
    const Case akCases[] = {
        {u"a,b,,c", ',', {u"a", u"b", u"", u"c"}},
        {u"", ',', {u""}},
        {u"a,", ',', {u"a", u""}},
        {u",a", ',', {u"", u"a"}},
        {u",,", ',', {u"", u"", u""}},
        {u"abc", ',', {u"abc"}},
        {u"one two", ' ', {u"one", u"two"}},
        // A byte 0x80-0xFF is its Latin-1 character, never the sign-extended unit.
        {u"a\u00e9b\uffe9c", '\xE9', {u"a", u"b\uffe9c"}},
        {u"x\u00ffy", '\xFF', {u"x", u"y"}},
    };
    for (const Case& k : akCases)
        EXPECT_EQ(Fields(StringOperations::TokenizeString(S(k.kText), k.cSeparator)), k.kFields);
}
