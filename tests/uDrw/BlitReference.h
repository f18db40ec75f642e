// Plain reference of the blit rules into the surface formats, and surfaces of any source format for the blit tests.
#ifndef UDRW_BLITREFERENCE_H
#define UDRW_BLITREFERENCE_H

#include "uDrwTestSupport.h"

#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace BlitRef
{
inline int Ch(uint32_t p, int iShift) { return static_cast<int>((p >> iShift) & 0xFF); }
inline int FloorDiv(int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
// a (x) b: a * b / 255 rounded.
inline int Mul255(int a, int b) { return (a * b + ((a * b) >> 8) + 1) >> 8; }
inline uint32_t Argb(int a, int r, int g, int b)
{
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}
// Each colour channel c1 + floor((c2 - c1) * w / iDiv), alpha as given.
inline uint32_t Lerp(uint32_t c1, uint32_t c2, int w, int iDiv, int iAlpha)
{
    uint32_t uiOut = static_cast<uint32_t>(iAlpha) << 24;
    for (int s = 0; s < 24; s += 8)
        uiOut |= static_cast<uint32_t>(Ch(c1, s) + FloorDiv((Ch(c2, s) - Ch(c1, s)) * w, iDiv)) << s;
    return uiOut;
}
// 7-bit mix of the ARGB32 access: colour by (a >> 1) / 128, alpha a + (255 - a) (x) A1.
inline uint32_t MixLinear(uint32_t c1, uint32_t c2, int a) { return Lerp(c1, c2, a >> 1, 128, a + Mul255(255 - a, Ch(c1, 24))); }
// c2 over c1 with its own alpha times a.
inline uint32_t MixLinearSrcAlpha(uint32_t c1, uint32_t c2, int a)
{
    const int e = Mul255(Ch(c2, 24), a);
    const int iA = e + Mul255(255 - e, Ch(c1, 24));
    return Lerp(c1, c2, (iA == 255 ? e : a) >> 1, 128, iA);
}
// The full-precision mix of the plain blits: c2 itself at 255.
inline uint32_t BlitMix(uint32_t c1, uint32_t c2, int a)
{
    return a == 255 ? c2 : Lerp(c1, c2, a, 256, a + Mul255(255 - a, Ch(c1, 24)));
}
// Coverage of an A5_2 byte: mode 2 its expanded value, mode 6 255, modes 0 and 4 nothing.
inline int A52Coverage(int b)
{
    switch (b & 6)
    {
    case 2:
        return b | (b >> 5);
    case 6:
        return 255;
    default:
        return 0;
    }
}

// A source pixel as the rules read it: red, green, blue, its alpha and the value a colour key
// is compared with.
struct SrcPixel
{
    int r, g, b, a;
    uint32_t uiKey;
    uint32_t Rgb() const { return Argb(0, r, g, b); }
};

// Bytes per pixel of the formats the tests build surfaces of.
inline int BytesPerPixel(uB_UInt uiType)
{
    switch (uiType)
    {
    case uDrw::BM_RGB32:
    case uDrw::BM_ARGB32:
        return 4;
    case uDrw::BM_RGB565:
    case uDrw::BM_ARGB4444:
    case uDrw::BM_RGB555:
        return 2;
    default:
        return 1;
    }
}

// A surface of any type over its own bytes, with a padded pitch and guard bytes around it.
class RawSurface : public TestBitmap
{
public:
    static constexpr size_t ctGuard = 64;

    RawSurface(uB_UInt uiType, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiPadBytes = 3)
        : TestBitmap(uiWidth, uiHeight, uiType), m_iBpp(BytesPerPixel(uiType))
    {
        m_uiPitch = uiWidth * m_iBpp + uiPadBytes;
        // Row starts stay aligned to the pixel size.
        m_uiPitch = (m_uiPitch + m_iBpp - 1) / m_iBpp * m_iBpp;
        m_kBytes.assign(ctGuard * 2 + static_cast<size_t>(m_uiPitch) * uiHeight, 0xA5);
        m_pkData = m_kBytes.data() + ctGuard;
    }
    uint32_t Raw(int x, int y) const
    {
        const uint8_t* p = Row(y) + x * m_iBpp;
        uint32_t v = 0;
        std::memcpy(&v, p, m_iBpp);  // little-endian host: the low bytes
        return v;
    }
    void SetRaw(int x, int y, uint32_t v) { std::memcpy(Row(y) + x * m_iBpp, &v, m_iBpp); }
    SrcPixel Read(int x, int y) const
    {
        const uint32_t v = Raw(x, y);
        switch (m_uiType)
        {
        case uDrw::BM_RGB32:
        case uDrw::BM_ARGB32:
            return {Ch(v, 16), Ch(v, 8), Ch(v, 0), Ch(v, 24), v & 0xFFFFFFu};
        case uDrw::BM_RGB565:
        {
            const int r5 = (v >> 11) & 31, g6 = (v >> 5) & 63, b5 = v & 31;
            return {(r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2), 255, v};
        }
        case uDrw::BM_RGB555:
            return {static_cast<int>((v >> 7) & 0xF8), static_cast<int>((v >> 2) & 0xF8), static_cast<int>((v << 3) & 0xF8),
                    255, v};
        case uDrw::BM_ARGB4444:
            return {static_cast<int>((v >> 8) & 15) * 17, static_cast<int>((v >> 4) & 15) * 17,
                    static_cast<int>(v & 15) * 17, static_cast<int>((v >> 12) & 15) * 17, v & 0xFFFu};
        case uDrw::BM_ALPHA5_2:
        {
            const int c = A52Coverage(static_cast<int>(v));
            return {c, c, c, c, static_cast<uint32_t>(c)};
        }
        default:
        {
            const int c = static_cast<int>(v);
            return {c, c, c, c, v};
        }
        }
    }
    // The guard bytes before and after the pixels, and the row padding, are untouched.
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < ctGuard; ++i)
            if (m_kBytes[i] != 0xA5 || m_kBytes[m_kBytes.size() - 1 - i] != 0xA5)
                return false;
        for (uB_UInt y = 0; y < m_uiHeight; ++y)
            for (uB_UInt i = m_uiWidth * m_iBpp; i < m_uiPitch; ++i)
                if (Row(static_cast<int>(y))[i] != 0xA5)
                    return false;
        return true;
    }

private:
    uint8_t* Row(int y) { return static_cast<uint8_t*>(m_pkData) + static_cast<size_t>(y) * m_uiPitch; }
    const uint8_t* Row(int y) const { return static_cast<const uint8_t*>(m_pkData) + static_cast<size_t>(y) * m_uiPitch; }

    int m_iBpp;
    std::vector<uint8_t> m_kBytes;
};

// An ARGB32 destination over a buffer with guard words before and after it.
class GuardedARGB32
{
public:
    static constexpr size_t ctGuard = 16;
    static constexpr uint32_t cuiGuard = 0xDEADBEEFu;

    GuardedARGB32(uB_UInt uiWidth, uB_UInt uiHeight)
        : m_kWords(ctGuard * 2 + static_cast<size_t>(uiWidth) * uiHeight, cuiGuard),
          m_kBitmap(nullptr, uiWidth, uiHeight, uDrw::BBT_RAM, m_kWords.data() + ctGuard),
          m_iWidth(static_cast<int>(uiWidth))
    {
    }
    uDrw_BitmapARGB32& Bitmap() { return m_kBitmap; }
    uint32_t& At(int x, int y) { return m_kWords[ctGuard + static_cast<size_t>(y) * m_iWidth + x]; }
    std::vector<uint32_t> Pixels() const
    {
        return std::vector<uint32_t>(m_kWords.begin() + ctGuard, m_kWords.end() - ctGuard);
    }
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < ctGuard; ++i)
            if (m_kWords[i] != cuiGuard || m_kWords[m_kWords.size() - 1 - i] != cuiGuard)
                return false;
        return true;
    }

private:
    std::vector<uint32_t> m_kWords;
    uDrw_BitmapARGB32 m_kBitmap;
    int m_iWidth;
};

// ARGB4444 written out: a nibble widens by 17 and a byte narrows to its high nibble.
inline int Wide4(uint32_t p, int iShift) { return static_cast<int>((p >> iShift) & 15) * 17; }
inline uint32_t Pack4444(int a, int r, int g, int b)
{
    return static_cast<uint32_t>(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
}
// Colour c1 + floor((c2 - c1) * k / 128) on the widened channels, with the 8-bit alpha given.
inline uint32_t Mix4444(uint32_t c1, uint32_t c2, int k, int iAlpha)
{
    int ac[3];
    for (int i = 0; i < 3; ++i)
    {
        const int iShift = 8 - 4 * i;
        ac[i] = Wide4(c1, iShift) + FloorDiv((Wide4(c2, iShift) - Wide4(c1, iShift)) * k, 128);
    }
    return Pack4444(iAlpha, ac[0], ac[1], ac[2]);
}
inline uint32_t MixLinear4444(uint32_t c1, uint32_t c2, int a)
{
    return Mix4444(c1, c2, a >> 1, a + Mul255(255 - a, Wide4(c1, 12)));
}
// c2 over c1 with its own alpha times a; over a translucent c1 the colour moves by a alone.
inline uint32_t MixLinearSrcAlpha4444(uint32_t c1, uint32_t c2, int a)
{
    const int e = Mul255(Wide4(c2, 12), a);
    const int o = e + Mul255(Wide4(c1, 12), 255 - e);
    return Mix4444(c1, c2, (o == 255 ? e : a) >> 1, o);
}

// The destination formats' own rules, written out per format: a pixel of red, green and blue,
// of a 0xAARRGGBB colour, the colour a pixel reads as, and the access's MixLinear of d toward s.
inline uint32_t DstFromRGB(uB_UInt uiDst, int r, int g, int b)
{
    switch (uiDst)
    {
    case uDrw::BM_RGB565:
        return static_cast<uint32_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
    case uDrw::BM_RGB555:
        return static_cast<uint32_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    case uDrw::BM_RGB32:
        return Argb(0, r, g, b);
    case uDrw::BM_ARGB4444:
        return Pack4444(255, r, g, b);
    default:
        return Argb(255, r, g, b);
    }
}
inline uint32_t DstFromARGB32(uB_UInt uiDst, uint32_t c)
{
    if (uiDst == uDrw::BM_ARGB4444)
        return Pack4444(Ch(c, 24), Ch(c, 16), Ch(c, 8), Ch(c, 0));
    return uiDst == uDrw::BM_RGB32 || uiDst == uDrw::BM_ARGB32 ? c : DstFromRGB(uiDst, Ch(c, 16), Ch(c, 8), Ch(c, 0));
}
inline uint32_t DstToARGB32(uB_UInt uiDst, uint32_t d)
{
    switch (uiDst)
    {
    case uDrw::BM_RGB565:
    {
        const int r5 = (d >> 11) & 31, g6 = (d >> 5) & 63, b5 = d & 31;
        int r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
        // Greys stay grey at green's precision.
        if (r == b && ((r ^ g) & 0xF8) == 0)
            r = b = g;
        return Argb(255, r, g, b);
    }
    case uDrw::BM_RGB555:
        return Argb(255, ((d >> 10) & 31) * 8, ((d >> 5) & 31) * 8, (d & 31) * 8);
    case uDrw::BM_RGB32:
        return d | 0xFF000000u;
    case uDrw::BM_ARGB4444:
        return Argb(255, Wide4(d, 8), Wide4(d, 4), Wide4(d, 0));
    default:
        return d;
    }
}
inline uint32_t DstMix(uB_UInt uiDst, uint32_t d, uint32_t s, int a)
{
    switch (uiDst)
    {
    case uDrw::BM_RGB565:
    {
        // Channels widened by repeating their top bits, mixed by the even weight, truncated.
        auto Wide = [](uint32_t p) {
            const int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
            return Argb(0, (r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2));
        };
        const uint32_t m = Lerp(Wide(d), Wide(s), (a + 1) & ~1, 256, 0);
        return DstFromRGB(uiDst, Ch(m, 16), Ch(m, 8), Ch(m, 0));
    }
    case uDrw::BM_RGB555:
    {
        // Channels read as c * 8, mixed by the full weight, truncated; bit 15 cleared.
        const uint32_t m = Lerp(DstToARGB32(uiDst, d), DstToARGB32(uiDst, s), a, 256, 0);
        return DstFromRGB(uiDst, Ch(m, 16), Ch(m, 8), Ch(m, 0));
    }
    case uDrw::BM_RGB32:
        return Lerp(d, s, a >> 1, 128, 0);
    case uDrw::BM_ARGB4444:
        return MixLinear4444(d, s, a);
    default:
        return MixLinear(d, s, a);
    }
}

// A surface of a destination format over a packed buffer with guard bytes before and after it.
class GuardedSurface
{
public:
    static constexpr size_t ctGuard = 64;

    // Surfaces made with a screen read its render state.
    GuardedSurface(uB_UInt uiType, uB_UInt uiWidth, uB_UInt uiHeight, uDrw_Screen* pkScreen = nullptr)
        : m_iBpp(BytesPerPixel(uiType)),
          m_iWidth(static_cast<int>(uiWidth)),
          m_kBytes(ctGuard * 2 + static_cast<size_t>(uiWidth) * uiHeight * BytesPerPixel(uiType), 0x5A)
    {
        void* pv = m_kBytes.data() + ctGuard;
        switch (uiType)
        {
        case uDrw::BM_RGB565:
            m_pkSurface.reset(new uDrw_BitmapRGB565(pkScreen, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
            break;
        case uDrw::BM_RGB555:
            m_pkSurface.reset(new uDrw_BitmapRGB555(pkScreen, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
            break;
        case uDrw::BM_RGB32:
            m_pkSurface.reset(new uDrw_BitmapRGB32(pkScreen, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
            break;
        case uDrw::BM_ARGB4444:
            m_pkSurface.reset(new uDrw_BitmapARGB4444(pkScreen, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
            break;
        default:
            m_pkSurface.reset(new uDrw_BitmapARGB32(pkScreen, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
            break;
        }
    }
    uDrw_Bitmap& S() { return *m_pkSurface; }
    uint32_t Get(int x, int y) const
    {
        uint32_t v = 0;
        std::memcpy(&v, At(x, y), m_iBpp);
        return v;
    }
    void Set(int x, int y, uint32_t v) { std::memcpy(const_cast<uint8_t*>(At(x, y)), &v, m_iBpp); }
    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> k;
        k.reserve(static_cast<size_t>(m_iWidth) * m_pkSurface->m_uiHeight);
        for (uB_UInt y = 0; y < m_pkSurface->m_uiHeight; ++y)
            for (int x = 0; x < m_iWidth; ++x)
                k.push_back(Get(x, static_cast<int>(y)));
        return k;
    }
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < ctGuard; ++i)
            if (m_kBytes[i] != 0x5A || m_kBytes[m_kBytes.size() - 1 - i] != 0x5A)
                return false;
        return true;
    }

private:
    const uint8_t* At(int x, int y) const
    {
        return m_kBytes.data() + ctGuard + (static_cast<size_t>(y) * m_iWidth + x) * m_iBpp;
    }

    int m_iBpp;
    int m_iWidth;
    std::vector<uint8_t> m_kBytes;
    std::unique_ptr<uDrw_Bitmap> m_pkSurface;
};

struct Rng
{
    uint32_t m_uiState;
    explicit Rng(uint32_t uiSeed = 0x2545F491u) : m_uiState(uiSeed) {}
    uint32_t Next()
    {
        m_uiState ^= m_uiState << 13;
        m_uiState ^= m_uiState >> 17;
        m_uiState ^= m_uiState << 5;
        return m_uiState;
    }
};

// Random content of a source surface; one pixel in four takes the given raw value (for keys).
inline void Fill(RawSurface& rkSurface, Rng& rkRng, uint32_t uiKeyRaw)
{
    const uint32_t uiMask = BytesPerPixel(rkSurface.m_uiType) == 4 ? 0xFFFFFFFFu
                            : BytesPerPixel(rkSurface.m_uiType) == 2 ? 0xFFFFu
                                                                      : 0xFFu;
    for (uB_UInt y = 0; y < rkSurface.m_uiHeight; ++y)
        for (uB_UInt x = 0; x < rkSurface.m_uiWidth; ++x)
        {
            const uint32_t v = rkRng.Next();
            rkSurface.SetRaw(static_cast<int>(x), static_cast<int>(y), (v & 3) == 0 ? uiKeyRaw : (v >> 3) & uiMask);
        }
}
}  // namespace BlitRef

#endif
