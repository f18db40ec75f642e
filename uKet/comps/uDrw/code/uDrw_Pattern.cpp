// uDrw_Pattern: interpolation of the key colours into one pattern repetition.
#include "uDrw_Pattern.h"

const uB_Fixed g_fxWeights[64] = {
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     1,     3,     5,     10,    17,
    29,    46,    71,    106,   156,   223,   313,   431,   584,   779,   1023,  1325,  1695,  2144,  2679,  3312,
    4053,  4913,  5900,  7023,  8291,  9707,  11278, 13004, 14887, 16924, 19109, 21436, 23893, 26463, 29137, 31890,
    34703, 37548, 40399, 43232, 46019, 48726, 51324, 53786, 56076, 58169, 60047, 61673, 63041, 64120, 64904, 65375};

uDrw_Pattern::uDrw_Pattern(uDrw_ColorARGB32* puiRGB32Colors, uB_UInt uiNbOfColors, uDrw_Bitmap* pkBitmap)
{
    if (puiRGB32Colors == nullptr || uiNbOfColors == 0 || pkBitmap == nullptr)
    {
        for (uB_UInt i = 0; i < 256; ++i)
        {
            aclColors[i] = 0;
            aclColors2[i] = 0;
        }
        return;
    }
    const unsigned long long ullCount = uiNbOfColors;
    for (uB_UInt i = 0; i < 256; ++i)
    {
        // The position i * n / 256 in whole numbers: its integer part picks the key colour, the
        // 1/64 step of its fraction the weight. Exact for every count, where stepping a float
        // position would drift for large ones.
        const unsigned long long ullPos = ullCount * i;
        const uB_UInt k = static_cast<uB_UInt>(ullPos >> 8);
        const uB_UInt a = puiRGB32Colors[k];
        const uB_UInt b = puiRGB32Colors[(k + 1) % uiNbOfColors];
        const uB_Int w = g_fxWeights[(ullPos & 0xFF) >> 2];
        uB_UByte aubChannel[4];
        for (int c = 0; c < 4; ++c)
        {
            const uB_Int iA = static_cast<uB_Int>((a >> (24 - 8 * c)) & 0xFF);
            const uB_Int iB = static_cast<uB_Int>((b >> (24 - 8 * c)) & 0xFF);
            // Floors toward minus infinity; the value stays within 0..255.
            aubChannel[c] = static_cast<uB_UByte>(((iB - iA) * w + iA * 65536) >> 16);
        }
        aclColors[i] = pkBitmap->ColorFromARGB(aubChannel[0], aubChannel[1], aubChannel[2], aubChannel[3]);
    }
    for (uB_UInt i = 0; i < 256; ++i)
        aclColors2[255 - i] = aclColors[i];
}

uDrw_Pattern::~uDrw_Pattern() {}
