// Test helper: small TrueType fonts written table by table (head, hhea, maxp, cmap, hmtx, loca,
// glyf, post and an optional kern table), with outline and composite glyphs.
#ifndef TRUETYPEWRITER_H
#define TRUETYPEWRITER_H

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace TrueType
{
typedef std::vector<uint8_t> Bytes;

// A closed contour; points are on the curve unless marked in abOffCurve.
struct Contour
{
    std::vector<std::pair<int, int>> akPoints;
    std::vector<bool> abOffCurve;
};

struct Glyph
{
    std::vector<Contour> akContours;  // none and no component: an empty glyph (a space)
    int iComponent = -1;              // >= 0: a composite of that glyph moved by (iDX, iDY)
    int iDX = 0;
    int iDY = 0;
    int iAdvance = 500;
};

struct Font
{
    int iUnitsPerEm = 1000;
    bool bLongLoca = false;
    std::vector<Glyph> akGlyphs;                          // glyph 0 is the missing glyph
    std::vector<std::pair<uint16_t, uint16_t>> akMap;     // character, glyph; ascending characters
    std::vector<std::pair<uint16_t, uint16_t>> akKerned;  // glyph pairs moved together by -80 units
};

inline void Put16(Bytes& a, uint32_t v)
{
    a.push_back(static_cast<uint8_t>(v >> 8));
    a.push_back(static_cast<uint8_t>(v));
}
inline void Put32(Bytes& a, uint32_t v)
{
    Put16(a, v >> 16);
    Put16(a, v & 0xFFFF);
}

inline Bytes GlyphData(const Glyph& g)
{
    Bytes a;
    if (g.iComponent >= 0)
    {
        Put16(a, 0xFFFF);  // -1 contours: composite
        for (int v : {0, 0, 0, 0})
            Put16(a, static_cast<uint16_t>(v));
        Put16(a, 0x0003);  // arguments are 16-bit x/y offsets
        Put16(a, static_cast<uint32_t>(g.iComponent));
        Put16(a, static_cast<uint16_t>(g.iDX));
        Put16(a, static_cast<uint16_t>(g.iDY));
        return a;
    }
    if (g.akContours.empty())
        return a;
    int iMinX = 32767, iMinY = 32767, iMaxX = -32768, iMaxY = -32768;
    for (const Contour& c : g.akContours)
        for (const auto& p : c.akPoints)
        {
            iMinX = std::min(iMinX, p.first);
            iMinY = std::min(iMinY, p.second);
            iMaxX = std::max(iMaxX, p.first);
            iMaxY = std::max(iMaxY, p.second);
        }
    Put16(a, static_cast<uint32_t>(g.akContours.size()));
    for (int v : {iMinX, iMinY, iMaxX, iMaxY})
        Put16(a, static_cast<uint16_t>(v));
    uint32_t uiEnd = 0;
    for (const Contour& c : g.akContours)
    {
        uiEnd += static_cast<uint32_t>(c.akPoints.size());
        Put16(a, uiEnd - 1);
    }
    Put16(a, 0);  // no instructions
    for (const Contour& c : g.akContours)
        for (size_t i = 0; i < c.akPoints.size(); ++i)
            a.push_back(i < c.abOffCurve.size() && c.abOffCurve[i] ? 0x00 : 0x01);
    for (int iAxis = 0; iAxis < 2; ++iAxis)
    {
        int iLast = 0;
        for (const Contour& c : g.akContours)
            for (const auto& p : c.akPoints)
            {
                const int v = iAxis == 0 ? p.first : p.second;
                Put16(a, static_cast<uint16_t>(v - iLast));  // 16-bit deltas
                iLast = v;
            }
    }
    return a;
}

// The table directory's binary-search fields for n entries of the given size.
inline void PutSearchFields(Bytes& a, uint32_t n, uint32_t uiEntry)
{
    uint32_t uiPow = 1, uiLog = 0;
    while (uiPow * 2 <= n)
    {
        uiPow *= 2;
        ++uiLog;
    }
    Put16(a, uiPow * uiEntry);
    Put16(a, uiLog);
    Put16(a, n * uiEntry - uiPow * uiEntry);
}

inline Bytes Write(const Font& f)
{
    const uint32_t uiGlyphs = static_cast<uint32_t>(f.akGlyphs.size());
    Bytes aGlyf, aLoca, aHmtx;
    for (const Glyph& g : f.akGlyphs)
    {
        f.bLongLoca ? Put32(aLoca, static_cast<uint32_t>(aGlyf.size()))
                    : Put16(aLoca, static_cast<uint32_t>(aGlyf.size() / 2));
        const Bytes a = GlyphData(g);
        aGlyf.insert(aGlyf.end(), a.begin(), a.end());
        aGlyf.resize((aGlyf.size() + 3) & ~size_t(3), 0);
        Put16(aHmtx, static_cast<uint32_t>(g.iAdvance));
        Put16(aHmtx, 0);
    }
    f.bLongLoca ? Put32(aLoca, static_cast<uint32_t>(aGlyf.size())) : Put16(aLoca, static_cast<uint32_t>(aGlyf.size() / 2));

    Bytes aHead;
    Put32(aHead, 0x00010000);
    Put32(aHead, 0x00010000);
    Put32(aHead, 0);           // checksum adjustment: FreeType does not check sums
    Put32(aHead, 0x5F0F3CF5);  // magic
    Put16(aHead, 0x000B);
    Put16(aHead, static_cast<uint32_t>(f.iUnitsPerEm));
    for (int i = 0; i < 4; ++i)
        Put32(aHead, 0);  // created, modified
    const int iEm = f.iUnitsPerEm;
    for (int v : {0, -iEm / 5, iEm, iEm * 4 / 5})
        Put16(aHead, static_cast<uint16_t>(v));
    Put16(aHead, 0);  // mac style
    Put16(aHead, 8);  // lowest readable size
    Put16(aHead, 2);
    Put16(aHead, f.bLongLoca ? 1 : 0);
    Put16(aHead, 0);

    Bytes aHhea;
    Put32(aHhea, 0x00010000);
    for (int v : {iEm * 4 / 5, -iEm / 5, iEm / 10, iEm, 0, 0, iEm, 1, 0, 0, 0, 0, 0, 0, 0})
        Put16(aHhea, static_cast<uint16_t>(v));
    Put16(aHhea, uiGlyphs);

    Bytes aMaxp;
    Put32(aMaxp, 0x00010000);
    for (uint32_t v : {uiGlyphs, 64u, 8u, 64u, 8u, 2u, 0u, 0u, 0u, 0u, 0u, 0u, 1u, 1u})
        Put16(aMaxp, v);

    // Unicode BMP map, format 4: one segment per character and the closing one.
    std::vector<std::pair<uint16_t, uint16_t>> akSegments = f.akMap;
    akSegments.push_back({0xFFFF, 0});
    const uint32_t uiSegs = static_cast<uint32_t>(akSegments.size());
    Bytes aCmap;
    Put16(aCmap, 0);
    Put16(aCmap, 1);
    Put16(aCmap, 3);  // Windows
    Put16(aCmap, 1);  // Unicode BMP
    Put32(aCmap, 12);
    Bytes aSub;
    Put16(aSub, 4);
    Put16(aSub, 16 + 8 * uiSegs);
    Put16(aSub, 0);
    Put16(aSub, uiSegs * 2);
    PutSearchFields(aSub, uiSegs, 2);
    for (const auto& s : akSegments)
        Put16(aSub, s.first);
    Put16(aSub, 0);
    for (const auto& s : akSegments)
        Put16(aSub, s.first);
    for (const auto& s : akSegments)
        Put16(aSub, s.first == 0xFFFF ? 1u : static_cast<uint16_t>(s.second - s.first));
    for (uint32_t i = 0; i < uiSegs; ++i)
        Put16(aSub, 0);
    aCmap.insert(aCmap.end(), aSub.begin(), aSub.end());

    Bytes aPost;
    Put32(aPost, 0x00030000);
    Put32(aPost, 0);
    Put16(aPost, static_cast<uint16_t>(-iEm / 10));
    Put16(aPost, static_cast<uint32_t>(iEm / 20));
    for (int i = 0; i < 5; ++i)
        Put32(aPost, 0);

    // Tables in the order of their tags.
    std::vector<std::pair<const char*, Bytes>> akTables = {
        {"cmap", aCmap}, {"glyf", aGlyf}, {"head", aHead}, {"hhea", aHhea}, {"hmtx", aHmtx}};
    if (!f.akKerned.empty())
    {
        Bytes aKern;
        const uint32_t n = static_cast<uint32_t>(f.akKerned.size());
        Put16(aKern, 0);
        Put16(aKern, 1);
        Put16(aKern, 0);           // subtable version
        Put16(aKern, 14 + 6 * n);  // length
        Put16(aKern, 0x0001);      // horizontal, format 0
        Put16(aKern, n);
        PutSearchFields(aKern, n, 6);
        for (const auto& k : f.akKerned)
        {
            Put16(aKern, k.first);
            Put16(aKern, k.second);
            Put16(aKern, static_cast<uint16_t>(-80));
        }
        akTables.push_back({"kern", aKern});
    }
    akTables.push_back({"loca", aLoca});
    akTables.push_back({"maxp", aMaxp});
    akTables.push_back({"post", aPost});

    Bytes a;
    const uint32_t n = static_cast<uint32_t>(akTables.size());
    Put32(a, 0x00010000);
    Put16(a, n);
    PutSearchFields(a, n, 16);
    uint32_t uiOffset = 12 + 16 * n;
    for (const auto& t : akTables)
    {
        a.insert(a.end(), t.first, t.first + 4);
        Put32(a, 0);
        Put32(a, uiOffset);
        Put32(a, static_cast<uint32_t>(t.second.size()));
        uiOffset += (static_cast<uint32_t>(t.second.size()) + 3) & ~3u;
    }
    for (const auto& t : akTables)
    {
        a.insert(a.end(), t.second.begin(), t.second.end());
        a.resize((a.size() + 3) & ~size_t(3), 0);
    }
    return a;
}

// A box of the given corners, as one contour.
inline Contour Box(int x0, int y0, int x1, int y1)
{
    return Contour{{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, {}};
}
}  // namespace TrueType

#endif
