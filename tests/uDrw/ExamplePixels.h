// The expected pixels of the drawing examples: a map from (x, y) to the value, built by rows.
#ifndef UDRW_EXAMPLEPIXELS_H
#define UDRW_EXAMPLEPIXELS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>

namespace ExamplePixels
{
typedef std::map<std::pair<int, int>, uint32_t> Pixels;

// Pixels x0..x1 of row y, each v.
inline Pixels Row(int y, int x0, int x1, uint32_t v, Pixels k = {})
{
    for (int x = x0; x <= x1; ++x)
        k[{x, y}] = v;
    return k;
}
// a with the pixels of b over it.
inline Pixels operator+(Pixels a, const Pixels& b)
{
    for (const auto& p : b)
        a[p.first] = p.second;
    return a;
}
// Rows y0.. of x0..x1 with the values in turn.
inline Pixels Rows(int y0, int x0, int x1, std::initializer_list<uint32_t> kValues)
{
    Pixels k;
    int y = y0;
    for (uint32_t v : kValues)
        k = Row(y++, x0, x1, v, k);
    return k;
}

// Over a square of iSide x iSide pixels read by fnGet(x, y): each listed pixel as expected and,
// with bOnly, every other one still uiBackground.
template <class TGet>
void ExpectPixels(const char* pcName, int iSide, const Pixels& kExpected, bool bOnly, uint32_t uiBackground,
                  TGet fnGet)
{
    for (int y = 0; y < iSide; ++y)
        for (int x = 0; x < iSide; ++x)
        {
            const auto it = kExpected.find({x, y});
            if (it != kExpected.end())
            {
                EXPECT_EQ(it->second, static_cast<uint32_t>(fnGet(x, y))) << pcName << " at " << x << "," << y;
            }
            else if (bOnly)
            {
                EXPECT_EQ(uiBackground, static_cast<uint32_t>(fnGet(x, y))) << pcName << " at " << x << "," << y;
            }
        }
}
}  // namespace ExamplePixels

#endif
