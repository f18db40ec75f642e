// Tests of CGUIBase64: RFC 4648 vectors both ways, destination sizes and rejected input.
#include "GUIBase64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Encodes kBytes into a buffer sized exactly for the result: four characters for each started
// group of three bytes, plus the terminator, so Encode must manage with no more room than that.
std::string Encode(const std::string& kBytes)
{
    // For 4 bytes: 4 * ((4 + 2) / 3) + 1 = 9, which is eight characters and the 0.
    std::vector<char> kOut(4 * ((kBytes.size() + 2) / 3) + 1, 'Z');
    const char* pc = CGUIBase64::Encode(kOut.data(), static_cast<uB_UInt>(kOut.size()),
                                        reinterpret_cast<const unsigned char*>(kBytes.data()),
                                        static_cast<uB_UInt>(kBytes.size()));
    // On success Encode hands back the destination itself.
    EXPECT_EQ(pc, kOut.data());
    // A null result becomes "<null>" so that a failing case shows up as a readable mismatch.
    return pc != nullptr ? std::string(pc) : std::string("<null>");
}
}  // namespace

TEST(GUIBase64, Rfc4648VectorsBothWays)
{
    struct Case { std::string kPlain; std::string kEncoded; };
    const Case akCases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"Man", "TWFu"},
        {"M", "TQ=="},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},
        {std::string("\x00\x00", 2), "AAA="},
    };
    for (const Case& k : akCases)
    {
        EXPECT_EQ(Encode(k.kPlain), k.kEncoded) << k.kPlain;
        unsigned char aubOut[16];
        // Filling with 0xEE lets the check below see whether Decode wrote past the decoded bytes.
        std::memset(aubOut, 0xEE, sizeof(aubOut));
        EXPECT_EQ(CGUIBase64::Decode(aubOut, sizeof(aubOut), k.kEncoded.c_str()), static_cast<int>(k.kPlain.size()))
            << k.kEncoded;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(aubOut), k.kPlain.size()), k.kPlain) << k.kEncoded;
        // For "Zm9v" three bytes decode, so aubOut[3] must still hold 0xEE; for "" the byte
        // checked is aubOut[0].
        EXPECT_EQ(aubOut[k.kPlain.size()], 0xEE) << k.kEncoded;
    }
}

TEST(GUIBase64, EveryByteValueRoundTrips)
{
    // Lengths 0 to 70 pass through every remainder of division by three, so every amount of
    // padding is decoded back.
    for (size_t n = 0; n <= 70; ++n)
    {
        std::string kBytes;
        for (size_t i = 0; i < n; ++i)
            kBytes.push_back(static_cast<char>((i * 37 + n * 11) & 0xFF));
        const std::string kText = Encode(kBytes);
        EXPECT_EQ(kText.size() % 4, 0u);
        std::vector<unsigned char> kOut(n + 1, 0xEE);
        // The destination is exactly n bytes, so a result that fits exactly must still be
        // accepted; kOut[n] catches a write past it.
        ASSERT_EQ(CGUIBase64::Decode(kOut.data(), static_cast<uB_UInt>(n), kText.c_str()), static_cast<int>(n)) << n;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(kOut.data()), n), kBytes) << n;
        EXPECT_EQ(kOut[n], 0xEE) << n;
    }
}

TEST(GUIBase64, EncodeRefusesWhatDoesNotFit)
{
    const unsigned char aubSource[] = {'M', 'a', 'n', 'M'};
    char acDest[12];
    struct Case { uB_UInt uiDestSize; uB_UInt uiSourceSize; bool bOk; };
    const Case akCases[] = {
        {4, 3, false},  // no room for the terminating 0
        {5, 3, true},
        {8, 4, false},
        {9, 4, true},
        {0, 0, false},
        {1, 0, true},
    };
    for (const Case& k : akCases)
    {
        std::memset(acDest, 'Z', sizeof(acDest));
        const char* pc = CGUIBase64::Encode(acDest, k.uiDestSize, aubSource, k.uiSourceSize);
        // Encode signals a refusal by returning null.
        EXPECT_EQ(pc != nullptr, k.bOk) << k.uiDestSize << " " << k.uiSourceSize;
        // Nothing is written beyond the destination, and nothing at all on failure.
        for (uB_UInt i = k.bOk ? k.uiDestSize : 0; i < sizeof(acDest); ++i)
            EXPECT_EQ(acDest[i], 'Z') << k.uiDestSize << " " << i;
    }
    EXPECT_EQ(CGUIBase64::Encode(nullptr, 10, aubSource, 1), nullptr);
    EXPECT_EQ(CGUIBase64::Encode(acDest, 10, nullptr, 1), nullptr);
    // A huge source length is refused even when the destination claims the largest size.
    EXPECT_EQ(CGUIBase64::Encode(acDest, 0xFFFFFFFFu, aubSource, 0x3FFFFFFFu), nullptr);
}

TEST(GUIBase64, DecodeFailures)
{
    // iResult is the return value and uiWritten the number of leading bytes changed; the rows show
    // that bytes decoded before a bad character stay written, e.g. "TW Fu" leaves one byte and
    // returns -1.
    struct Case { const char* pcText; uB_UInt uiDestSize; int iResult; uB_UInt uiWritten; };
    const Case akCases[] = {
        {"TWFu", 3, 3, 3},
        {"TWFu", 2, -1, 2},  // does not fit: failure, not a silent cut
        {"TWFuTWFu", 4, -1, 4},
        {"TQ==", 0, -1, 0},
        {"", 0, 0, 0},
        {"TQ", 1, 1, 1},
        {"TQ==anything after the pad", 4, 1, 1},
        {"TW\nFu", 4, -1, 1},
        {"TW Fu", 4, -1, 1},
        {"TW-u", 4, -1, 1},   // inside '+'..'z' but not in the alphabet
        {"TW{u", 4, -1, 1},   // past 'z'
        {"TW\x80u", 4, -1, 1},
    };
    for (const Case& k : akCases)
    {
        unsigned char aubOut[8];
        std::memset(aubOut, 0xEE, sizeof(aubOut));
        EXPECT_EQ(CGUIBase64::Decode(aubOut, k.uiDestSize, k.pcText), k.iResult) << k.pcText;
        uB_UInt uiWritten = 0;
        // Counting stops at the first untouched 0xEE; none of the bytes these texts decode to is
        // 0xEE.
        while (uiWritten < sizeof(aubOut) && aubOut[uiWritten] != 0xEE)
            ++uiWritten;
        EXPECT_EQ(uiWritten, k.uiWritten) << k.pcText;
    }
    // ub only serves as a valid one-byte destination.
    unsigned char ub;
    // A null destination and a null text both give -1.
    EXPECT_EQ(CGUIBase64::Decode(nullptr, 4, "TQ=="), -1);
    EXPECT_EQ(CGUIBase64::Decode(&ub, 1, nullptr), -1);
}
