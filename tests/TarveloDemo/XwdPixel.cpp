// XwdPixel: reads an X window dump (32-bit ZPixmap, as xwd writes for a 24-bit screen).
// Usage: XwdPixel <file.xwd> <x> <y> <RRGGBB> [tolerance]   exit 0 when every channel of the
//          pixel is within the tolerance, 1 when not, 2 for a file it cannot read; prints the pixel.
//        XwdPixel --sum <file.xwd> <x> <y> <w> <h>   prints a checksum of the rectangle's pixels,
//          so that a script can tell whether a part of the screen changed.
//        XwdPixel --png <file.xwd> <out.png> <x> <y> <w> <h>   writes the rectangle as a PNG.
#include "PngWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
uint32_t BigEndian(const std::vector<unsigned char>& ak, size_t tAt)
{
    return (uint32_t(ak[tAt]) << 24) | (uint32_t(ak[tAt + 1]) << 16) | (uint32_t(ak[tAt + 2]) << 8) | ak[tAt + 3];
}

class CDump
{
public:
    bool Read(const char* pcPath)
    {
        std::ifstream kIn(pcPath, std::ios::binary);
        m_ak.assign(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
        if (m_ak.size() < 100)
            return false;
        m_uiHeader = BigEndian(m_ak, 0);
        m_uiWidth = BigEndian(m_ak, 16);
        m_uiHeight = BigEndian(m_ak, 20);
        m_uiByteOrder = BigEndian(m_ak, 28);
        m_uiBytesPerLine = BigEndian(m_ak, 48);
        m_uiColors = BigEndian(m_ak, 76);
        return BigEndian(m_ak, 8) == 2 && BigEndian(m_ak, 44) == 32;
    }
    // False for a rectangle that does not lie within the dump.
    bool Contains(long lX, long lY, long lW, long lH) const
    {
        if (lX < 0 || lY < 0 || lW <= 0 || lH <= 0 || uint64_t(lX) + uint64_t(lW) > m_uiWidth ||
            uint64_t(lY) + uint64_t(lH) > m_uiHeight)
            return false;
        return Offset(uint32_t(lX + lW - 1), uint32_t(lY + lH - 1)) + 4 <= m_ak.size();
    }
    // 0xRRGGBB of a pixel within the dump.
    uint32_t Pixel(uint32_t uiX, uint32_t uiY) const
    {
        const uint64_t ullAt = Offset(uiX, uiY);
        if (ullAt + 4 > m_ak.size())
            return 0;
        if (m_uiByteOrder == 0)  // least significant byte first
            return uint32_t(m_ak[ullAt]) | (uint32_t(m_ak[ullAt + 1]) << 8) | (uint32_t(m_ak[ullAt + 2]) << 16);
        return (uint32_t(m_ak[ullAt + 1]) << 16) | (uint32_t(m_ak[ullAt + 2]) << 8) | m_ak[ullAt + 3];
    }

private:
    uint64_t Offset(uint32_t uiX, uint32_t uiY) const
    {
        return uint64_t(m_uiHeader) + uint64_t(m_uiColors) * 12 + uint64_t(uiY) * m_uiBytesPerLine + uint64_t(uiX) * 4;
    }
    std::vector<unsigned char> m_ak;
    uint32_t m_uiHeader = 0, m_uiWidth = 0, m_uiHeight = 0, m_uiByteOrder = 0, m_uiBytesPerLine = 0, m_uiColors = 0;
};

bool WritePng(const CDump& kDump, const char* pcPath, uint32_t uiX, uint32_t uiY, uint32_t uiW, uint32_t uiH)
{
    return WritePNG(pcPath, int(uiW), int(uiH),
                    [&kDump, uiX, uiY](int x, int y) { return 0xFF000000u | kDump.Pixel(uiX + uint32_t(x), uiY + uint32_t(y)); });
}
}  // namespace

int main(int argc, char** argv)
{
    const bool bSum = argc == 7 && std::strcmp(argv[1], "--sum") == 0;
    const bool bPng = argc == 8 && std::strcmp(argv[1], "--png") == 0;
    if (!bSum && !bPng && argc < 5)
    {
        std::fprintf(stderr, "usage: XwdPixel <file.xwd> <x> <y> <RRGGBB> [tolerance]\n"
                             "       XwdPixel --sum <file.xwd> <x> <y> <w> <h>\n"
                             "       XwdPixel --png <file.xwd> <out.png> <x> <y> <w> <h>\n");
        return 2;
    }
    CDump kDump;
    if (!kDump.Read(argv[bSum || bPng ? 2 : 1]))
        return 2;
    if (bSum || bPng)
    {
        const int iFirst = bSum ? 3 : 4;
        const long lX = std::atol(argv[iFirst]), lY = std::atol(argv[iFirst + 1]), lW = std::atol(argv[iFirst + 2]),
                   lH = std::atol(argv[iFirst + 3]);
        if (!kDump.Contains(lX, lY, lW, lH))
        {
            std::fprintf(stderr, "XwdPixel: rectangle outside the dump\n");
            return 2;
        }
        if (bPng)
            return WritePng(kDump, argv[3], uint32_t(lX), uint32_t(lY), uint32_t(lW), uint32_t(lH)) ? 0 : 2;
        uint64_t ullSum = 1469598103934665603ull;  // FNV-1a over the pixels
        for (long y = lY; y < lY + lH; ++y)
            for (long x = lX; x < lX + lW; ++x)
                ullSum = (ullSum ^ kDump.Pixel(uint32_t(x), uint32_t(y))) * 1099511628211ull;
        std::printf("%016llx\n", static_cast<unsigned long long>(ullSum));
        return 0;
    }
    const long lX = std::atol(argv[2]), lY = std::atol(argv[3]);
    if (!kDump.Contains(lX, lY, 1, 1))
    {
        std::fprintf(stderr, "XwdPixel: unsupported dump or point outside it\n");
        return 2;
    }
    const uint32_t uiPixel = kDump.Pixel(uint32_t(lX), uint32_t(lY));
    const uint32_t uiExpected = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 16));
    const int iTolerance = argc > 5 ? std::atoi(argv[5]) : 0;
    std::printf("%06x\n", uiPixel);
    for (int iShift = 0; iShift < 24; iShift += 8)
    {
        const int iDiff = int((uiPixel >> iShift) & 0xFF) - int((uiExpected >> iShift) & 0xFF);
        if (std::abs(iDiff) > iTolerance)
            return 1;
    }
    return 0;
}
