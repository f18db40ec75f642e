// XwdPixel: reads one pixel of an X window dump (32-bit ZPixmap, as xwd writes for a 24-bit
// screen) and compares it with an expected colour.
// Usage: XwdPixel <file.xwd> <x> <y> <RRGGBB> [tolerance]   exit 0 when every channel is
// within the tolerance, 1 when not, 2 for a file it cannot read. Prints the pixel either way.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
uint32_t BigEndian(const std::vector<unsigned char>& ak, size_t tAt)
{
    return (uint32_t(ak[tAt]) << 24) | (uint32_t(ak[tAt + 1]) << 16) | (uint32_t(ak[tAt + 2]) << 8) | ak[tAt + 3];
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf(stderr, "usage: XwdPixel <file.xwd> <x> <y> <RRGGBB> [tolerance]\n");
        return 2;
    }
    std::ifstream kIn(argv[1], std::ios::binary);
    const std::vector<unsigned char> ak((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    if (ak.size() < 100)
        return 2;
    const uint32_t uiHeader = BigEndian(ak, 0), uiFormat = BigEndian(ak, 8), uiWidth = BigEndian(ak, 16),
                   uiHeight = BigEndian(ak, 20), uiByteOrder = BigEndian(ak, 28), uiBitsPerPixel = BigEndian(ak, 44),
                   uiBytesPerLine = BigEndian(ak, 48), uiColors = BigEndian(ak, 76);
    const long lX = std::atol(argv[2]), lY = std::atol(argv[3]);
    if (uiFormat != 2 || uiBitsPerPixel != 32 || lX < 0 || lY < 0 || uint32_t(lX) >= uiWidth || uint32_t(lY) >= uiHeight)
    {
        std::fprintf(stderr, "XwdPixel: unsupported dump or point outside it\n");
        return 2;
    }
    const uint64_t ullAt = uint64_t(uiHeader) + uint64_t(uiColors) * 12 + uint64_t(lY) * uiBytesPerLine + uint64_t(lX) * 4;
    if (ullAt + 4 > ak.size())
        return 2;
    uint32_t uiPixel;
    if (uiByteOrder == 0)  // least significant byte first
        uiPixel = uint32_t(ak[ullAt]) | (uint32_t(ak[ullAt + 1]) << 8) | (uint32_t(ak[ullAt + 2]) << 16);
    else
        uiPixel = (uint32_t(ak[ullAt + 1]) << 16) | (uint32_t(ak[ullAt + 2]) << 8) | ak[ullAt + 3];
    const uint32_t uiExpected = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 16));
    const int iTolerance = argc > 5 ? std::atoi(argv[5]) : 0;
    std::printf("%06x\n", uiPixel & 0xFFFFFF);
    for (int iShift = 0; iShift < 24; iShift += 8)
    {
        const int iDiff = int((uiPixel >> iShift) & 0xFF) - int((uiExpected >> iShift) & 0xFF);
        if (std::abs(iDiff) > iTolerance)
            return 1;
    }
    return 0;
}
