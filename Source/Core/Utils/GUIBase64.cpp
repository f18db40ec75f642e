// CGUIBase64: encoder and decoder of the standard Base64 alphabet.
#include "GUIBase64.h"

namespace
{
const char cacAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// sc_map covers only '+' to 'z': it is indexed by the character minus '+', and 255 marks
// characters outside the alphabet.
const unsigned char cubFirstMapped = '+';
const unsigned char cubLastMapped = 'z';
const uB_UInt cuiMaxSourceSize = 0x3FFFFFFE;
}  // namespace

// clang-format off
const unsigned char CGUIBase64::sc_map[80] = {
    62, 255, 255, 255, 63,                                      // + , - . /
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61,                     // 0-9
    255, 255, 255, 255, 255, 255, 255,                          // : ; < = > ? @
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,                   // A-M
    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,         // N-Z
    255, 255, 255, 255, 255, 255,                               // [ \ ] ^ _ `
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,         // a-m
    39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,         // n-z
};
// clang-format on

char* CGUIBase64::Encode(char* pcDest, uB_UInt uiDestSize, const unsigned char* pubSource, uB_UInt uiSourceSize)
{
    // Returns nullptr, writing nothing, on a null pointer, an oversized source or a destination
    // too small.
    if (pcDest == nullptr || pubSource == nullptr || uiSourceSize > cuiMaxSourceSize)
        return nullptr;
    // Four characters per started group of three bytes, plus the terminator, counted in 64 bits: 5
    // bytes need 4 * 2 + 1 = 9.
    const unsigned long long ullNeeded = 4ull * ((static_cast<unsigned long long>(uiSourceSize) + 2) / 3) + 1;
    if (ullNeeded > uiDestSize)
        return nullptr;
    char* pcOut = pcDest;
    uB_UInt i = 0;
    for (; i + 3 <= uiSourceSize; i += 3)
    {
        // Three bytes form a 24-bit group read six bits at a time from the top. 'Man' gives
        // 0x4D616E, whose parts 19, 22, 5 and 46 encode as 'TWFu'.
        const uB_UInt uiGroup = (static_cast<uB_UInt>(pubSource[i]) << 16) |
                                (static_cast<uB_UInt>(pubSource[i + 1]) << 8) | pubSource[i + 2];
        *pcOut++ = cacAlphabet[(uiGroup >> 18) & 0x3F];
        *pcOut++ = cacAlphabet[(uiGroup >> 12) & 0x3F];
        *pcOut++ = cacAlphabet[(uiGroup >> 6) & 0x3F];
        *pcOut++ = cacAlphabet[uiGroup & 0x3F];
    }
    const uB_UInt uiLeft = uiSourceSize - i;
    // One leftover byte gives two characters and '=='; two leftover bytes give three characters
    // and '='.
    if (uiLeft != 0)
    {
        // The remaining bits go to the top of the last character; '=' fills the group.
        uB_UInt uiGroup = static_cast<uB_UInt>(pubSource[i]) << 16;
        if (uiLeft == 2)
            uiGroup |= static_cast<uB_UInt>(pubSource[i + 1]) << 8;
        *pcOut++ = cacAlphabet[(uiGroup >> 18) & 0x3F];
        *pcOut++ = cacAlphabet[(uiGroup >> 12) & 0x3F];
        *pcOut++ = uiLeft == 2 ? cacAlphabet[(uiGroup >> 6) & 0x3F] : '=';
        *pcOut++ = '=';
    }
    *pcOut = 0;
    return pcDest;
}

// Returns the byte count, or -1 on failure; bytes written before a failure stay in pubDest.
int CGUIBase64::Decode(unsigned char* pubDest, uB_UInt uiDestSize, const char* pcSource)
{
    if (pubDest == nullptr || pcSource == nullptr)
        return -1;
    uB_UInt uiWritten = 0;
    uB_UInt uiBits = 0;
    uB_UInt uiInGroup = 0;
    // Decoding stops at the terminator or at the first '=', so nothing after padding is read.
    for (const char* pc = pcSource; *pc != 0 && *pc != '='; ++pc)
    {
        const unsigned char ub = static_cast<unsigned char>(*pc);
        // Any character outside the mapped range, or mapped to 255, fails the whole decode.
        if (ub < cubFirstMapped || ub > cubLastMapped || sc_map[ub - cubFirstMapped] == 255)
            return -1;
        uiBits = (uiBits << 6) | sc_map[ub - cubFirstMapped];
        ++uiInGroup;
        // Characters 2, 3 and 4 of a group each complete one byte.
        if (uiInGroup >= 2)
        {
            // The shifts are 4, 2 and 0 for characters 2, 3 and 4. 'TW' gives bits 19 << 6 | 22 =
            // 1238, and 1238 >> 4 = 77, the byte 'M'.
            const uB_UInt uiShift = 2 * (4 - uiInGroup);
            // Output that does not fit is a failure, never a silent cut.
            if (uiWritten >= uiDestSize || uiWritten >= 0x7FFFFFFFu)
                return -1;
            pubDest[uiWritten++] = static_cast<unsigned char>((uiBits >> uiShift) & 0xFF);
        }
        // After four characters all 24 bits are used and the group resets. A group cut short by
        // the end or by '=' writes only the bytes its characters completed, and a single leftover
        // character writes none.
        if (uiInGroup == 4)
        {
            uiInGroup = 0;
            uiBits = 0;
        }
    }
    return static_cast<int>(uiWritten);
}
