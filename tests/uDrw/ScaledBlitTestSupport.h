// Shared pieces of the stretched- and rotated-blit tests: guarded surfaces, source bitmaps of any format and plain pixel arithmetic.
#ifndef UDRW_SCALEDBLITTESTSUPPORT_H
#define UDRW_SCALEDBLITTESTSUPPORT_H

#include "BlitReference.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_RotBlitParam.h"
#include "uDrw_StretchBlitParam.h"
#include "uDrw_PixelRGB565_Access.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace scaledblit
{
// A source bitmap of any format over exactly as many bytes as its pixels need (packed rows),
// so that a read past it is a read past the allocation.
class SourceSurface : public TestBitmap
{
public:
    SourceSurface(uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiType, uB_UInt uiBytesPerPixel)
        : TestBitmap(uiWidth, uiHeight, uiType),
          m_uiBytes(uiBytesPerPixel),
          m_kData(new uB_UByte[static_cast<size_t>(uiWidth) * uiHeight * uiBytesPerPixel])
    {
        m_pkData = m_kData.get();
        m_uiPitch = uiWidth * uiBytesPerPixel;
        std::memset(m_kData.get(), 0, static_cast<size_t>(uiWidth) * uiHeight * uiBytesPerPixel);
    }
    // The raw pixel value, in the format's own width.
    uB_UInt Get(uB_UInt x, uB_UInt y) const
    {
        uB_UInt v = 0;
        std::memcpy(&v, m_kData.get() + static_cast<size_t>(y) * m_uiPitch + static_cast<size_t>(x) * m_uiBytes,
                    m_uiBytes);
        return v;
    }
    void Set(uB_UInt x, uB_UInt y, uB_UInt v)
    {
        std::memcpy(m_kData.get() + static_cast<size_t>(y) * m_uiPitch + static_cast<size_t>(x) * m_uiBytes, &v,
                    m_uiBytes);
    }

private:
    uB_UInt m_uiBytes;
    std::unique_ptr<uB_UByte[]> m_kData;
};

// Whether the tGuard values at both ends of rkMem still hold the guard value.
template <class T>
bool GuardsAround(const std::vector<T>& rkMem, size_t tGuard, T guard)
{
    for (size_t i = 0; i < tGuard; ++i)
        if (rkMem[i] != guard || rkMem[rkMem.size() - 1 - i] != guard)
            return false;
    return true;
}

// An ARGB32 destination over memory the test owns, with guard words before and after it.
class GuardedSurface
{
public:
    static constexpr size_t ctGuard = 16;
    static constexpr uB_UInt cuiGuard = 0xDEADBEEFu;

    GuardedSurface(uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSeed)
        : m_uiWidth(uiWidth), m_kMem(2 * ctGuard + static_cast<size_t>(uiWidth) * uiHeight, cuiGuard)
    {
        uB_UInt s = uiSeed | 1u;
        for (size_t i = 0; i < static_cast<size_t>(uiWidth) * uiHeight; ++i)
        {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            m_kMem[ctGuard + i] = s;
        }
        m_pkSurface.reset(new uDrw_BitmapARGB32(nullptr, uiWidth, uiHeight, uDrw::BBT_RAM, &m_kMem[ctGuard]));
    }
    uDrw_BitmapARGB32& S() { return *m_pkSurface; }
    uB_UInt* Pixels() { return &m_kMem[ctGuard]; }
    uB_UInt& At(uB_UInt x, uB_UInt y) { return m_kMem[ctGuard + static_cast<size_t>(y) * m_uiWidth + x]; }
    std::vector<uB_UInt> Copy() const
    {
        return std::vector<uB_UInt>(m_kMem.begin() + ctGuard, m_kMem.end() - ctGuard);
    }
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < ctGuard; ++i)
            if (m_kMem[i] != cuiGuard || m_kMem[m_kMem.size() - 1 - i] != cuiGuard)
                return false;
        return true;
    }
    void Fill(uB_UInt uiColor)
    {
        for (size_t i = ctGuard; i < m_kMem.size() - ctGuard; ++i)
            m_kMem[i] = uiColor;
    }

private:
    uB_UInt m_uiWidth;
    std::vector<uB_UInt> m_kMem;
    std::unique_ptr<uDrw_BitmapARGB32> m_pkSurface;
};

// Plain per-channel forms of the mixing rules, written from their definitions.
inline int Ch(uB_UInt p, int iShift) { return static_cast<int>((p >> iShift) & 0xFF); }
inline int FloorDiv(int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
inline int Mul255(int a, int b) { return (a * b + ((a * b) >> 8) + 1) >> 8; }
inline uB_UInt Argb(int a, int r, int g, int b)
{
    return (static_cast<uB_UInt>(a) << 24) | (static_cast<uB_UInt>(r) << 16) | (static_cast<uB_UInt>(g) << 8) |
           static_cast<uB_UInt>(b);
}

// c1 + floor((c2 - c1) * w / 128) per colour channel with w = a >> 1; alpha a + (255 - a) (x) A1.
inline uB_UInt RefMixLinear(uB_UInt c1, uB_UInt c2, int a)
{
    const int w = a >> 1;
    uB_UInt uiOut = static_cast<uB_UInt>(a + Mul255(255 - a, Ch(c1, 24))) << 24;
    for (int s = 0; s < 24; s += 8)
        uiOut |= static_cast<uB_UInt>(Ch(c1, s) + FloorDiv((Ch(c2, s) - Ch(c1, s)) * w, 128)) << s;
    return uiOut;
}
// c2 over c1 by its own alpha times a.
inline uB_UInt RefMixLinearSrcAlpha(uB_UInt c1, uB_UInt c2, int a)
{
    const int e = Mul255(Ch(c2, 24), a);
    const int A = e + Mul255(255 - e, Ch(c1, 24));
    const int w = (A == 255 ? e : a) >> 1;
    uB_UInt uiOut = static_cast<uB_UInt>(A) << 24;
    for (int s = 0; s < 24; s += 8)
        uiOut |= static_cast<uB_UInt>(Ch(c1, s) + FloorDiv((Ch(c2, s) - Ch(c1, s)) * w, 128)) << s;
    return uiOut;
}
// The ARGB32 bilinear filter: all four channels, 7-bit weights, x first.
inline uB_UInt RefBilinear7(uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int fx, int fy)
{
    const int wx = fx >> 1, wy = fy >> 1;
    uB_UInt uiOut = 0;
    for (int s = 0; s < 32; s += 8)
    {
        const int t = Ch(p1, s) + FloorDiv((Ch(p2, s) - Ch(p1, s)) * wx, 128);
        const int b = Ch(p3, s) + FloorDiv((Ch(p4, s) - Ch(p3, s)) * wx, 128);
        uiOut |= static_cast<uB_UInt>(t + FloorDiv((b - t) * wy, 128)) << s;
    }
    return uiOut;
}
// The ARGB4444 bilinear filter: each nibble widened by 17, mixed along x with 7-bit weights, red and
// blue cut to their top four bits and widened again before the mix along y, the result's top
// nibbles kept.
inline uB_UInt RefBilinear4444(uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int fx, int fy)
{
    const int wx = fx >> 1, wy = fy >> 1;
    uB_UInt uiOut = 0;
    for (int s = 0; s < 16; s += 4)
    {
        auto N = [s](uB_UInt p) { return static_cast<int>((p >> s) & 15) * 17; };
        int t = N(p1) + FloorDiv((N(p2) - N(p1)) * wx, 128);
        int b = N(p3) + FloorDiv((N(p4) - N(p3)) * wx, 128);
        if (s == 0 || s == 8)
            t = (t >> 4) * 17, b = (b >> 4) * 17;
        uiOut |= static_cast<uB_UInt>((t + FloorDiv((b - t) * wy, 128)) >> 4) << s;
    }
    return uiOut;
}
// The byte bilinear filter of the 8-bit alpha and A5_2 formats: 8-bit weights over 256.
inline int RefBilinear8(int b1, int b2, int b3, int b4, int fx, int fy)
{
    const int t = b1 + FloorDiv((b2 - b1) * fx, 256);
    const int b = b3 + FloorDiv((b4 - b3) * fx, 256);
    return t + FloorDiv((b - t) * fy, 256);
}
// The coverage an A5_2 byte reads as: mode 2 its expanded value, mode 6 255, else 0.
inline int DecodeA5_2(int b)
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
// An RGB565 pixel widened to an opaque ARGB32 colour (top bits repeated).
inline uB_UInt Widen565(uB_UInt p)
{
    const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return Argb(255, (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

// A stretched blit's geometry: source size and position, destination size and position.
struct Geometry
{
    int SW, SH, SX, SY, DW, DH, DX, DY;
};

// Filtered blits onto a 300 x 40 destination wider than the strips of columns the separable
// walk mixes a source row for (from a 90 x 30 source): strips end mid-row, rows are reused and
// replaced, and reductions skip source rows.
inline const Geometry akWideFiltered[] = {
    {70, 9, 3, 2, 290, 37, 4, 1},    // enlarged, three strips
    {88, 29, 1, 0, 260, 11, -7, 3},  // reduced vertically, clipped on the left
    {40, 20, 10, 5, 129, 40, 0, 0},  // one column past a strip
};

// Walks the destination pixels of a stretched blit as CalcParams lays them out, handing each
// its destination position, the integer source pixel and the 8-bit fractions.
inline bool ForEachSample(const uDrw_Bitmap& kSrc, const uDrw_Bitmap* pkMask, const uDrw_Bitmap& kDst, const Geometry& g,
                   uB_Flag ulFlags, const std::function<void(int, int, int, int, int, int)>& fn)
{
    uB_Fixed sl, st, sr, sb, dl, dt, dr, db, dx, dy;
    uB_Int w, h;
    if (!uDrw_StretchBlitParam::CalcParams(&kSrc, pkMask, &kDst, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY,
                                           ulFlags, sl, st, sr, sb, dl, dt, dr, db, dx, dy, w, h))
        return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
        {
            const int64_t x = static_cast<int64_t>(sl) + int64_t(i) * dx;
            const int64_t y = static_cast<int64_t>(st) + int64_t(j) * dy;
            fn((dl >> 16) + i, (dt >> 16) + j, static_cast<int>(x >> 16), static_cast<int>(y >> 16),
               static_cast<int>((x >> 8) & 0xFF), static_cast<int>((y >> 8) & 0xFF));
        }
    return true;
}

// A rotated blit at angle 0 with a scale, whose sample positions follow from the set-up alone.
struct RotGeometry
{
    uB_UInt SX, SY, RW, RH;
    float vDX, vDY, vScaleX, vScaleY;
};

// Walks the destination pixels of such a blit as the scan does: row j samples the left edge's
// u + j du, column k the left edge's v, then v + the sub-pixel step + (k - 1) av. fn gets the
// destination position, the source pixel and the 8-bit fractions. False when the set-up refuses.
inline bool ForEachRotSample(const uDrw_Bitmap& kDst, const RotGeometry& g, uB_Flag ulFlags,
                             const std::function<void(int, int, int, int, int, int)>& fn)
{
    uDrw_RotBlitEdgeLeft akL[3];
    uDrw_RotBlitEdgeRight akR[3];
    uB_Int iL = 0, iR = 0, iEy = 0;
    uB_Fixed au = 0, av = 0;
    if (!uDrw_RotBlitParam::RotBlitCalc(&kDst, g.RW, g.RH, g.SX, g.SY, g.vDX, g.vDY, 0, ulFlags, g.vScaleX, g.vScaleY,
                                        0, 0, akL, akR, iL, iR, iEy, au, av) ||
        iL != 1)
        return false;
    const uDrw_RotBlitEdgeLeft& e = akL[0];
    const int iLeft = e.sx >> 16, iRight = akR[0].sx >> 16;
    const int F = 0x10000 - (e.sx & 0xFFFF);
    const int iSub = static_cast<int>(static_cast<float>(F) / 65536.0f * static_cast<float>(av));
    for (int y = e.y1; y < iEy; ++y)
    {
        const int u = e.u + (y - e.y1) * e.du;
        for (int x = iLeft; x < iRight; ++x)
        {
            const int v = x == iLeft ? e.v : e.v + iSub + (x - iLeft - 1) * av;
            fn(x, y, v >> 16, u >> 16, (v >> 8) & 0xFF, (u >> 8) & 0xFF);
        }
    }
    return true;
}

// An A8 destination over memory the test owns, with guard bytes before and after it; pixels
// read back widened to words, to compare like the ARGB32 destination's.
class GuardedA8
{
public:
    static constexpr size_t ctGuard = 32;
    static constexpr uB_UByte cubGuard = 0xA5;

    GuardedA8(uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSeed)
        : m_uiWidth(uiWidth), m_kMem(2 * ctGuard + static_cast<size_t>(uiWidth) * uiHeight, cubGuard)
    {
        uB_UInt s = uiSeed | 1u;
        for (size_t i = 0; i < static_cast<size_t>(uiWidth) * uiHeight; ++i)
        {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            m_kMem[ctGuard + i] = static_cast<uB_UByte>(s >> 7);
        }
        m_pkSurface.reset(new uDrw_BitmapA8(nullptr, uiWidth, uiHeight, uDrw::BBT_RAM, &m_kMem[ctGuard]));
    }
    uDrw_BitmapA8& S() { return *m_pkSurface; }
    uB_UByte& At(uB_UInt x, uB_UInt y) { return m_kMem[ctGuard + static_cast<size_t>(y) * m_uiWidth + x]; }
    std::vector<uB_UInt> Copy() const
    {
        return std::vector<uB_UInt>(m_kMem.begin() + ctGuard, m_kMem.end() - ctGuard);
    }
    bool GuardsIntact() const { return GuardsAround(m_kMem, ctGuard, cubGuard); }

private:
    uB_UInt m_uiWidth;
    std::vector<uB_UByte> m_kMem;
    std::unique_ptr<uDrw_BitmapA8> m_pkSurface;
};

// The rules of the A8 destination: the grey of a colour, a byte blend (divided by 256, so a
// weight of 255 stops one step short of a brighter target) and the colour mix through ARGB32.
inline int Grey(uB_UInt c) { return (Ch(c, 16) + 2 * Ch(c, 8) + Ch(c, 0)) >> 2; }
inline int Blend8(int d, int v, int a) { return d + FloorDiv((v - d) * a, 256); }
// d read as an opaque grey, each channel moved toward c by w / 256 (c itself at 255), read back
// by the grey rule.
inline int MixToward(int d, uB_UInt c, int w)
{
    if (w == 255)
        return Grey(c);
    return (Blend8(d, Ch(c, 16), w) + 2 * Blend8(d, Ch(c, 8), w) + Blend8(d, Ch(c, 0), w)) >> 2;
}

// A source format: bitmap type and bytes a pixel.
struct Format
{
    uB_UInt uiType;
    uB_UInt uiBytes;
    const char* acName;
};
const Format fRGB32 = {uDrw::BM_RGB32, 4, "RGB32"};
const Format fARGB32 = {uDrw::BM_ARGB32, 4, "ARGB32"};
const Format fA8 = {uDrw::BM_ALPHA8, 1, "A8"};
const Format fRGB565 = {uDrw::BM_RGB565, 2, "RGB565"};
const Format fA5_2 = {uDrw::BM_ALPHA5_2, 1, "A5_2"};
const Format fRGB555 = {uDrw::BM_RGB555, 2, "RGB555"};
const Format fARGB4444 = {uDrw::BM_ARGB4444, 2, "ARGB4444"};

// ARGB4444 widened to 0xAARRGGBB, each nibble n as n * 17.
inline uB_UInt Widen4444(uB_UInt p)
{
    return Argb(((p >> 12) & 15) * 17, ((p >> 8) & 15) * 17, ((p >> 4) & 15) * 17, (p & 15) * 17);
}
// RGB555 read opaque, each field f as f * 8.
inline uB_UInt Widen555(uB_UInt p) { return Argb(255, ((p >> 10) & 31) << 3, ((p >> 5) & 31) << 3, (p & 31) << 3); }

// How the reference reads a source of one format.
struct SourceModel
{
    const SourceSurface& s;
    Format f;

    uB_UInt Raw(int c, int r) const { return s.Get(c, r); }
    // The pixel as 0xAARRGGBB, alpha as the format's access reads it.
    uB_UInt Reading(uB_UInt raw) const
    {
        switch (f.uiType)
        {
        case uDrw::BM_ALPHA8:
            return Argb(raw, raw, raw, raw);
        case uDrw::BM_ALPHA5_2:
        {
            const int d = DecodeA5_2(raw);
            return Argb(d, d, d, d);
        }
        case uDrw::BM_RGB565:
            return Widen565(raw);
        case uDrw::BM_RGB555:
            return Widen555(raw);
        case uDrw::BM_ARGB4444:
            return Widen4444(raw);
        default:
            return raw;
        }
    }
    uB_UInt Nearest(int c, int r) const { return Reading(Raw(c, r)); }
    // The bilinear sample of the 2x2 neighbourhood at (c, r), as 0xAARRGGBB.
    uB_UInt Filtered(int c, int r, int fx, int fy, bool bRGB32Opaque = true) const
    {
        const uB_UInt p1 = Raw(c, r), p2 = Raw(c + 1, r), p3 = Raw(c, r + 1), p4 = Raw(c + 1, r + 1);
        switch (f.uiType)
        {
        case uDrw::BM_ALPHA8:
        {
            const int v = RefBilinear8(p1, p2, p3, p4, fx, fy);
            return Argb(v, v, v, v);
        }
        case uDrw::BM_ALPHA5_2:
        {
            const int v = RefBilinear8(DecodeA5_2(p1), DecodeA5_2(p2), DecodeA5_2(p3), DecodeA5_2(p4), fx, fy);
            return Argb(v, v, v, v);
        }
        case uDrw::BM_RGB565:
            return Widen565(uDrw_PixelRGB565_Access::MixBilinear(p1, p2, p3, p4, fx, fy));
        case uDrw::BM_RGB555:
        {
            // Full 8-bit fractions on the fields times 8, kept at 8 bits until the end.
            uB_UInt uiOut = 0xFF000000u;
            for (int s = 0; s < 24; s += 8)
                uiOut |= static_cast<uB_UInt>(RefBilinear8(Ch(Widen555(p1), s), Ch(Widen555(p2), s), Ch(Widen555(p3), s),
                                                           Ch(Widen555(p4), s), fx, fy))
                         << s;
            return uiOut;
        }
        case uDrw::BM_ARGB4444:
            return Reading(RefBilinear4444(p1, p2, p3, p4, fx, fy));
        case uDrw::BM_RGB32:
            // The stretched blits count filtered RGB32 samples as opaque; the rotated ones mix the
            // top bytes like ARGB32.
            return RefBilinear7(p1, p2, p3, p4, fx, fy) | (bRGB32Opaque ? 0xFF000000u : 0u);
        default:
            return RefBilinear7(p1, p2, p3, p4, fx, fy);
        }
    }
    // What a colour key is compared with (the access's PixelToColor).
    uB_UInt KeyOf(uB_UInt raw) const
    {
        switch (f.uiType)
        {
        case uDrw::BM_RGB32:
        case uDrw::BM_ARGB32:
            return raw & 0x00FFFFFFu;
        case uDrw::BM_ALPHA5_2:
            return static_cast<uB_UInt>(DecodeA5_2(raw));
        case uDrw::BM_ARGB4444:
            return raw & 0x0FFFu;
        default:
            return raw;
        }
    }
    // The key as filtered rows compare it: narrowed to the source pixel type.
    uB_UInt NarrowKey(uB_UInt key) const
    {
        return f.uiBytes == 4 ? key : (key & ((1u << (8 * f.uiBytes)) - 1));
    }
    bool KeyIn4(int c, int r, uB_UInt key) const
    {
        const uB_UInt k = NarrowKey(key);
        return KeyOf(Raw(c, r)) == k || KeyOf(Raw(c + 1, r)) == k || KeyOf(Raw(c, r + 1)) == k ||
               KeyOf(Raw(c + 1, r + 1)) == k;
    }
};

// Seeded content; a few pixels carry the key.
inline void Seed(SourceSurface& rkSrc, const Format& f, uB_UInt uiKeyPixel, uB_UInt uiSeed)
{
    uB_UInt s = uiSeed | 1u;
    for (uB_UInt y = 0; y < rkSrc.m_uiHeight; ++y)
        for (uB_UInt x = 0; x < rkSrc.m_uiWidth; ++x)
        {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            uB_UInt v = f.uiBytes == 4 ? s : (s & ((1u << (8 * f.uiBytes)) - 1));
            if ((x * 7 + y * 3) % 11 == 0)
                v = uiKeyPixel;
            rkSrc.Set(x, y, v);
        }
}

// The key a test uses per format, and the raw pixel that carries it.
inline void KeyFor(const Format& f, uB_UInt& ruiKey, uB_UInt& ruiPixel)
{
    switch (f.uiType)
    {
    case uDrw::BM_ALPHA8:
        ruiKey = 0x37;
        ruiPixel = 0x37;
        break;
    case uDrw::BM_ALPHA5_2:
        ruiKey = 255;  // the decoded value of the inside
        ruiPixel = 0x06;
        break;
    case uDrw::BM_RGB565:
    case uDrw::BM_RGB555:
        ruiKey = 0x1234;
        ruiPixel = 0x1234;
        break;
    case uDrw::BM_ARGB4444:
        ruiKey = 0x0234;
        ruiPixel = 0x5234;  // the alpha nibble is not compared
        break;
    default:
        ruiKey = 0x00123456;
        ruiPixel = 0x7F123456;  // the top byte is not compared
        break;
    }
}
// A source of format f, seeded, a few of its pixels carrying the format's key (ruiKey).
inline std::unique_ptr<SourceSurface> KeyedSource(const Format& f, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSeed,
                                                  uB_UInt& ruiKey)
{
    uB_UInt uiKeyPixel;
    KeyFor(f, ruiKey, uiKeyPixel);
    std::unique_ptr<SourceSurface> pk(new SourceSurface(uiWidth, uiHeight, f.uiType, f.uiBytes));
    Seed(*pk, f, uiKeyPixel, uiSeed);
    return pk;
}
// The two-colour rule of an A5_2 byte b: outline edge (mode 4) weight v and c1, inside (6) 255
// and c2, inner edge (2) 255 and c1 mixed toward c2 by v (fnMix, the destination's mix),
// outside 0 and 0; v = b | (b >> 5).
template <class TMix>
void TwoColorDecode(int b, uB_UInt c1, uB_UInt c2, int& rw, uB_UInt& rcol, TMix fnMix)
{
    const int v = b | (b >> 5);
    switch (b & 6)
    {
    case 4:
        rw = v, rcol = c1;
        break;
    case 6:
        rw = 255, rcol = c2;
        break;
    case 2:
        rw = 255, rcol = fnMix(c1, c2, v);
        break;
    default:
        rw = 0, rcol = 0;
    }
}
// A two-colour sample of the code bytes at (c, r) drawn into d at global alpha a, with the
// destination's mix and bilinear filter of colours.
template <class TMix, class TBilinear>
void TwoColorSample(uB_UInt& d, const SourceSurface& s, int c, int r, int fx, int fy, bool bFiltered, uB_UInt c1,
                    uB_UInt c2, int a, TMix fnMix, TBilinear fnBilinear)
{
    int w;
    uB_UInt col;
    if (!bFiltered)
    {
        const int b = static_cast<int>(s.Get(c, r));
        if (b <= 1 || (b & 6) == 0)
            return;
        TwoColorDecode(b, c1, c2, w, col, fnMix);
    }
    else
    {
        const int ab[4] = {static_cast<int>(s.Get(c, r)), static_cast<int>(s.Get(c + 1, r)),
                           static_cast<int>(s.Get(c, r + 1)), static_cast<int>(s.Get(c + 1, r + 1))};
        if (((ab[0] | ab[1] | ab[2] | ab[3]) & 0xFE) == 0)
            return;
        int aw[4];
        uB_UInt acol[4];
        for (int i = 0; i < 4; ++i)
            TwoColorDecode(ab[i], c1, c2, aw[i], acol[i], fnMix);
        w = RefBilinear8(aw[0], aw[1], aw[2], aw[3], fx, fy);
        col = fnBilinear(acol[0], acol[1], acol[2], acol[3], fx, fy);
    }
    if (a != 255)
        w = (w * a) >> 8;
    d = fnMix(d, col, w);
}
// Into ARGB32.
inline void Ref2Color(uB_UInt& d, const SourceSurface& s, int c, int r, int fx, int fy, bool bFiltered, uB_UInt c1,
                      uB_UInt c2, int a)
{
    TwoColorSample(d, s, c, r, fx, fy, bFiltered, c1, c2, a, RefMixLinear, RefBilinear7);
}

// The rules of the formats without alpha as rotated-blit destinations, written from their
// definitions: a pixel's channels as 8-bit values, the packing of 8-bit channels, the mix by a
// weight and the bilinear filter.
const Format akDestFormats[] = {fRGB565, fRGB32, fRGB555};

// Channel 0 red, 1 green, 2 blue: RGB565 repeats the top bits, RGB555 reads the field times 8.
inline int DstCh(const Format& f, uB_UInt p, int iChannel)
{
    if (f.uiType == uDrw::BM_RGB32)
        return Ch(p, 16 - 8 * iChannel);
    if (f.uiType == uDrw::BM_RGB555)
        return static_cast<int>((p >> (10 - 5 * iChannel)) & 31) << 3;
    const int aiShift[3] = {11, 5, 0}, aiBits[3] = {5, 6, 5};
    const int c = static_cast<int>(p >> aiShift[iChannel]) & ((1 << aiBits[iChannel]) - 1);
    return aiBits[iChannel] == 5 ? (c << 3) | (c >> 2) : (c << 2) | (c >> 4);
}
// 8-bit channels packed by keeping their top bits; top byte and bit 15 0.
inline uB_UInt DstPack(const Format& f, int r, int g, int b)
{
    if (f.uiType == uDrw::BM_RGB32)
        return Argb(0, r, g, b);
    if (f.uiType == uDrw::BM_RGB555)
        return static_cast<uB_UInt>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    return static_cast<uB_UInt>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
inline uB_UInt DstFromArgb(const Format& f, uB_UInt c) { return DstPack(f, Ch(c, 16), Ch(c, 8), Ch(c, 0)); }
// The weight of a byte a over the format's divisor: RGB565 the even weight (a + 1) & ~1 over
// 256, RGB555 a over 256, RGB32 a >> 1 over 128.
inline void DstWeight(const Format& f, int a, int& rw, int& rdiv)
{
    rw = f.uiType == uDrw::BM_RGB565 ? (a + 1) & ~1 : (f.uiType == uDrw::BM_RGB555 ? a : a >> 1);
    rdiv = f.uiType == uDrw::BM_RGB32 ? 128 : 256;
}
// d + floor((s - d) * weight) per channel.
inline uB_UInt DstMix(const Format& f, uB_UInt d, uB_UInt s, int a)
{
    int w, iDiv;
    DstWeight(f, a, w, iDiv);
    int c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = DstCh(f, d, i) + FloorDiv((DstCh(f, s, i) - DstCh(f, d, i)) * w, iDiv);
    return DstPack(f, c[0], c[1], c[2]);
}
// Along x on both rows, then along y, on 8-bit channels; packed once.
inline uB_UInt DstBilinear(const Format& f, uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int fx, int fy)
{
    int wx, wy, iDiv;
    DstWeight(f, fx, wx, iDiv);
    DstWeight(f, fy, wy, iDiv);
    int c[3];
    for (int i = 0; i < 3; ++i)
    {
        const int t = DstCh(f, p1, i) + FloorDiv((DstCh(f, p2, i) - DstCh(f, p1, i)) * wx, iDiv);
        const int b = DstCh(f, p3, i) + FloorDiv((DstCh(f, p4, i) - DstCh(f, p3, i)) * wx, iDiv);
        c[i] = t + FloorDiv((b - t) * wy, iDiv);
    }
    return DstPack(f, c[0], c[1], c[2]);
}
// The two-colour rules into format f.
inline void DstTwoColorDecode(const Format& f, int b, uB_UInt c1, uB_UInt c2, int& rw, uB_UInt& rcol)
{
    TwoColorDecode(b, c1, c2, rw, rcol, [&f](uB_UInt x, uB_UInt y, int a) { return DstMix(f, x, y, a); });
}
inline void DstTwoColor(const Format& f, uB_UInt& d, const SourceSurface& s, int c, int r, int fx, int fy,
                        bool bFiltered, uB_UInt c1, uB_UInt c2, int a)
{
    TwoColorSample(
        d, s, c, r, fx, fy, bFiltered, c1, c2, a, [&f](uB_UInt x, uB_UInt y, int w) { return DstMix(f, x, y, w); },
        [&f](uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int fx, int fy) {
            return DstBilinear(f, p1, p2, p3, p4, fx, fy);
        });
}

// The own bilinear filter of the destination type uiDst (RGB565, RGB32 or RGB555): DstBilinear
// of its format.
inline uB_UInt RefDstFilter(uB_UInt uiDst, uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int fx, int fy)
{
    const Format& f = uiDst == uDrw::BM_RGB565 ? fRGB565 : (uiDst == uDrw::BM_RGB555 ? fRGB555 : fRGB32);
    return DstBilinear(f, p1, p2, p3, p4, fx, fy);
}

// A surface of format f over memory the test owns, seeded, with guard bytes before and after
// it; pixels read back as their raw values.
class GuardedDest
{
public:
    static constexpr size_t ctGuard = 32;
    static constexpr uB_UByte cubGuard = 0x5A;

    GuardedDest(const Format& f, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSeed)
        : m_kF(f), m_uiWidth(uiWidth), m_kMem(2 * ctGuard + static_cast<size_t>(uiWidth) * uiHeight * f.uiBytes, cubGuard)
    {
        uB_UInt s = uiSeed | 1u;
        for (size_t i = 0; i < static_cast<size_t>(uiWidth) * uiHeight * f.uiBytes; ++i)
        {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            m_kMem[ctGuard + i] = static_cast<uB_UByte>(s >> 7);
        }
        void* pv = &m_kMem[ctGuard];
        if (f.uiType == uDrw::BM_RGB565)
            m_pkSurface.reset(new uDrw_BitmapRGB565(nullptr, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
        else if (f.uiType == uDrw::BM_RGB32)
            m_pkSurface.reset(new uDrw_BitmapRGB32(nullptr, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
        else if (f.uiType == uDrw::BM_ARGB4444)
            m_pkSurface.reset(new uDrw_BitmapARGB4444(nullptr, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
        else
            m_pkSurface.reset(new uDrw_BitmapRGB555(nullptr, uiWidth, uiHeight, uDrw::BBT_RAM, pv));
    }
    uDrw_Bitmap& S() { return *m_pkSurface; }
    uB_UInt Get(uB_UInt x, uB_UInt y) const
    {
        uB_UInt v = 0;
        std::memcpy(&v, &m_kMem[Index(x, y)], m_kF.uiBytes);
        return v;
    }
    void Set(uB_UInt x, uB_UInt y, uB_UInt v) { std::memcpy(&m_kMem[Index(x, y)], &v, m_kF.uiBytes); }
    void Fill(uB_UInt v)
    {
        for (uB_UInt i = 0; i < m_uiWidth * m_pkSurface->m_uiHeight; ++i)
            Set(i % m_uiWidth, i / m_uiWidth, v);
    }
    std::vector<uB_UInt> Copy() const
    {
        std::vector<uB_UInt> k;
        for (uB_UInt i = 0; i < m_uiWidth * m_pkSurface->m_uiHeight; ++i)
            k.push_back(Get(i % m_uiWidth, i / m_uiWidth));
        return k;
    }
    bool GuardsIntact() const { return GuardsAround(m_kMem, ctGuard, cubGuard); }

private:
    size_t Index(uB_UInt x, uB_UInt y) const { return ctGuard + (static_cast<size_t>(y) * m_uiWidth + x) * m_kF.uiBytes; }

    Format m_kF;
    uB_UInt m_uiWidth;
    std::vector<uB_UByte> m_kMem;
    std::unique_ptr<uDrw_Bitmap> m_pkSurface;
};
}  // namespace scaledblit

#endif
