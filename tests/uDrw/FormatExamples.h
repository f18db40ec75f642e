// The line examples on every surface format: white over black as each format holds it after a store or a weighted mix, a 32 x 32 surface of any format, and a walk over the formats with their template arguments.
#ifndef UDRW_FORMATEXAMPLES_H
#define UDRW_FORMATEXAMPLES_H

#include "ExamplePixels.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace FormatExamples
{
enum Format
{
    ARGB32,
    A8,
    RGB565,
    RGB555,
    RGB32,
    FORMATS
};
const char* const apcNames[FORMATS] = {"ARGB32", "A8", "RGB565", "RGB555", "RGB32"};

// A pixel stored rather than mixed (weights are 0 to 255).
const uint32_t kPut = 256;
// The colour every example draws with, and the black it draws over.
const uint32_t cuiInk = 0xFFFFFFFFu;
const uint32_t auiBlack[FORMATS] = {0xFF000000u, 0, 0, 0, 0};

// White over black, stored or mixed with a weight, as each format holds it: ARGB32 and RGB32
// mix by (a >> 1) / 128 (RGB32 with the top byte cleared), A8 by a / 256, RGB565 on channels
// widened to 8 bits by the even weight ((a + 1) & ~1) / 256, RGB555 on channels read as c x 8 by
// a / 256; the 16-bit formats truncate when they pack. A store keeps what the format takes of
// the colour: RGB555 bit 15 included.
struct WhiteOverBlack
{
    uint32_t uiWeight;
    uint32_t auiPixel[FORMATS];
};
const WhiteOverBlack akWhiteOverBlack[] = {
    // weight     ARGB32    A8    RGB565  RGB555  RGB32
    {kPut, {0xFFFFFFFFu, 0xFF, 0xFFFF, 0xFFFF, 0xFFFFFFFFu}},
    {255, {0xFFFDFDFDu, 0xFE, 0xFFFF, 0x7BDE, 0x00FDFDFDu}},
    {254, {0xFFFDFDFDu, 0xFD, 0xFFFF, 0x7BDE, 0x00FDFDFDu}},
    {243, {0xFFF1F1F1u, 0xF2, 0xF79E, 0x77BD, 0x00F1F1F1u}},
    {239, {0xFFEDEDEDu, 0xEE, 0xEF7D, 0x739C, 0x00EDEDEDu}},
    {204, {0xFFCBCBCBu, 0xCB, 0xCE59, 0x6318, 0x00CBCBCBu}},
    {192, {0xFFBFBFBFu, 0xBF, 0xBDF7, 0x5EF7, 0x00BFBFBFu}},
    {191, {0xFFBDBDBDu, 0xBE, 0xBDF7, 0x5EF7, 0x00BDBDBDu}},
    {186, {0xFFB9B9B9u, 0xB9, 0xBDD7, 0x5AD6, 0x00B9B9B9u}},
    {179, {0xFFB1B1B1u, 0xB2, 0xB596, 0x56B5, 0x00B1B1B1u}},
    {128, {0xFF7F7F7Fu, 0x7F, 0x7BEF, 0x3DEF, 0x007F7F7Fu}},
    {99, {0xFF616161u, 0x62, 0x630C, 0x2D6B, 0x00616161u}},
    {88, {0xFF575757u, 0x57, 0x52AA, 0x294A, 0x00575757u}},
    {76, {0xFF4B4B4Bu, 0x4B, 0x4A49, 0x2529, 0x004B4B4Bu}},
    {64, {0xFF3F3F3Fu, 0x3F, 0x39E7, 0x1CE7, 0x003F3F3Fu}},
    {57, {0xFF373737u, 0x38, 0x39C7, 0x18C6, 0x00373737u}},
    {53, {0xFF333333u, 0x34, 0x31A6, 0x18C6, 0x00333333u}},
    {29, {0xFF1B1B1Bu, 0x1C, 0x18E3, 0x0C63, 0x001B1B1Bu}},
    {24, {0xFF171717u, 0x17, 0x10A2, 0x0842, 0x00171717u}},
    {5, {0xFF030303u, 0x04, 0x0020, 0x0000, 0x00030303u}},
    {0, {0xFF000000u, 0x00, 0x0000, 0x0000, 0x00000000u}},
};

// The pixel white over black leaves in format e with weight uiWeight (kPut: stored).
inline uint32_t Pixel(Format e, uint32_t uiWeight)
{
    for (const WhiteOverBlack& k : akWhiteOverBlack)
        if (k.uiWeight == uiWeight)
            return k.auiPixel[e];
    ADD_FAILURE() << "no pixel for weight " << uiWeight;
    return 0;
}

// The template arguments of each format's line drawing.
template <Format e>
struct Traits;
template <>
struct Traits<ARGB32>
{
    typedef uDrw_PixelARGB32 P;
    typedef uDrw_OffsetARGB32 O;
    typedef uDrw_PixelARGB32_Access A;
    static constexpr bool bMustBlendAA = true;
};
template <>
struct Traits<A8>
{
    typedef uDrw_PixelA8 P;
    typedef uDrw_OffsetA8 O;
    typedef uDrw_PixelA8_Access A;
    static constexpr bool bMustBlendAA = false;
};
template <>
struct Traits<RGB565>
{
    typedef uDrw_PixelRGB565 P;
    typedef uDrw_OffsetRGB565 O;
    typedef uDrw_PixelRGB565_Access A;
    static constexpr bool bMustBlendAA = false;
};
template <>
struct Traits<RGB555>
{
    typedef uDrw_PixelRGB555 P;
    typedef uDrw_OffsetRGB555 O;
    typedef uDrw_PixelRGB555_Access A;
    static constexpr bool bMustBlendAA = false;
};
template <>
struct Traits<RGB32>
{
    typedef uDrw_PixelRGB32 P;
    typedef uDrw_OffsetRGB32 O;
    typedef uDrw_PixelRGB32_Access A;
    static constexpr bool bMustBlendAA = false;
};

// Calls fn once per format, as a std::integral_constant of it, under a trace of its name.
template <class TFn>
void ForEachFormat(TFn fn)
{
    {
        SCOPED_TRACE("ARGB32");
        fn(std::integral_constant<Format, ARGB32>());
    }
    {
        SCOPED_TRACE("A8");
        fn(std::integral_constant<Format, A8>());
    }
    {
        SCOPED_TRACE("RGB565");
        fn(std::integral_constant<Format, RGB565>());
    }
    {
        SCOPED_TRACE("RGB555");
        fn(std::integral_constant<Format, RGB555>());
    }
    {
        SCOPED_TRACE("RGB32");
        fn(std::integral_constant<Format, RGB32>());
    }
}

const int W = 32;

// A 32 x 32 black surface of one format over memory of its own.
class Surface
{
public:
    Surface(Format e, uDrw_Screen* pkScreen = nullptr)
        : m_tBpp(e == A8 ? 1 : (e == RGB565 || e == RGB555 ? 2 : 4)), m_kBytes(static_cast<size_t>(W) * W * 4)
    {
        void* pv = m_kBytes.data();
        switch (e)
        {
        case ARGB32:
            m_pk.reset(new uDrw_BitmapARGB32(pkScreen, W, W, uDrw::BBT_RAM, pv));
            break;
        case A8:
            m_pk.reset(new uDrw_BitmapA8(pkScreen, W, W, uDrw::BBT_RAM, pv));
            break;
        case RGB565:
            m_pk.reset(new uDrw_BitmapRGB565(pkScreen, W, W, uDrw::BBT_RAM, pv));
            break;
        case RGB555:
            m_pk.reset(new uDrw_BitmapRGB555(pkScreen, W, W, uDrw::BBT_RAM, pv));
            break;
        default:
            m_pk.reset(new uDrw_BitmapRGB32(pkScreen, W, W, uDrw::BBT_RAM, pv));
            break;
        }
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < W; ++x)
                std::memcpy(At(x, y), &auiBlack[e], m_tBpp);
    }
    uDrw_Bitmap& B() { return *m_pk; }
    uint32_t Get(int x, int y)
    {
        uint32_t v = 0;
        std::memcpy(&v, At(x, y), m_tBpp);
        return v;
    }
    // The pixels other than uiBack.
    std::set<std::pair<int, int>> Changed(uint32_t uiBack)
    {
        std::set<std::pair<int, int>> k;
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < W; ++x)
                if (Get(x, y) != uiBack)
                    k.insert({x, y});
        return k;
    }

private:
    uB_UByte* At(int x, int y) { return m_kBytes.data() + (static_cast<size_t>(y) * W + x) * m_tBpp; }

    size_t m_tBpp;
    std::vector<uB_UByte> m_kBytes;
    std::unique_ptr<uDrw_Bitmap> m_pk;
};

// fn(format, case, a fresh black surface of the format) for every case of akCases (each with a
// pcName) on every format.
template <class TCases, class TFn>
void EachCaseOnEveryFormat(const TCases& akCases, TFn fn)
{
    ForEachFormat([&](auto kFormat) {
        for (const auto& c : akCases)
        {
            SCOPED_TRACE(c.pcName);
            Surface s(decltype(kFormat)::value);
            fn(decltype(kFormat)::value, c, s);
        }
    });
}

// The weights a drawing leaves, by pixel (kPut: stored), built with ExamplePixels' Row, Rows and
// +; every other pixel stays black.
typedef ExamplePixels::Pixels Weights;
using ExamplePixels::Row;
using ExamplePixels::Rows;
using ExamplePixels::operator+;

// Column x from row y0 with the weights in turn.
inline Weights Column(int x, int y0, std::initializer_list<uint32_t> kWeights)
{
    Weights k;
    int y = y0;
    for (uint32_t w : kWeights)
        k[{x, y++}] = w;
    return k;
}

// The pixels of the surface as the weights have it in format e, and (bOnly) every other one black.
inline void Expect(const char* pcName, Format e, Surface& s, const Weights& kWeights, bool bOnly = true)
{
    ExamplePixels::Pixels kExpected;
    for (const auto& p : kWeights)
        kExpected[p.first] = Pixel(e, p.second);
    ExamplePixels::ExpectPixels(pcName, W, kExpected, bOnly, auiBlack[e], [&](int x, int y) { return s.Get(x, y); });
}
}  // namespace FormatExamples

#endif
