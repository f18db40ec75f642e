// The polygon fills (ARGB32, A8 and the RGB formats) against cairo's even-odd fill and pixman's nearest-sampled affine transform, on seeded random input.
#include "BlitReference.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_Polydraw.h"
#include "uDrw_Screen.h"
#include "uDrw_Texture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
typedef std::vector<uDrw_Coord2D> Poly;
// Side of every square surface in this file; the cairo copy and the A8 and RGB results are all
// indexed as y * N + x, so rows are taken as N pixels apart.
const int N = 96;

// Each vertex is drawn on its own, so the outline usually crosses itself and leaves holes under
// the even-odd rule. Every call takes 2 * iVertices values from rng, so each later polygon depends
// only on the seed and the calls made before it.
Poly RandomPolygon(std::mt19937& rng, int iVertices, float fMin, float fMax)
{
    std::uniform_real_distribution<float> d(fMin, fMax);
    Poly k;
    for (int i = 0; i < iVertices; ++i)
        k.push_back({d(rng), d(rng)});
    return k;
}

// cairo's even-odd fill of the polygon, white on transparent, as 0..255 per pixel.
std::vector<int> CairoCoverage(const Poly& kPoly, cairo_antialias_t eAA)
{
    // An A8 surface gives one coverage byte per pixel. cairo clears a new image surface, so
    // uncovered pixels read 0.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, N, N);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, eAA);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, kPoly[0].x, kPoly[0].y);
    for (size_t i = 1; i < kPoly.size(); ++i)
        cairo_line_to(cr, kPoly[i].x, kPoly[i].y);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Flushing comes before the direct read of the surface's memory. Without it, pending drawing
    // might not be in the bytes read back.
    cairo_surface_flush(s);
    std::vector<int> k(N * N);
    const unsigned char* p = cairo_image_surface_get_data(s);
    // cairo's stride may be larger than N, so rows are read through iStride and copied into a
    // tightly packed N x N vector.
    const int iStride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            k[y * N + x] = p[y * iStride + x];
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return k;
}

// Projects the point onto the segment and clamps t to [0, 1], so the nearest point stays between a
// and b. A zero-length segment (l2 == 0) uses t = 0, which is the distance to a. Example: a =
// (0,0), b = (4,0), point (6,1): t = 24 / 16 = 1.5, clamped to 1, so the distance is hypot(2, 1) ≈
// 2.24.
double SegmentDistance(double px, double py, const uDrw_Coord2D& a, const uDrw_Coord2D& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / l2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}
// Distance of the pixel centre from the outline.
double EdgeDistance(const Poly& k, int x, int y)
{
    // The 1e9 start loses to any real segment. The modulo index adds the closing edge from the
    // last vertex back to the first, as cairo_close_path does.
    double d = 1e9;
    for (size_t i = 0; i < k.size(); ++i)
        d = std::min(d, SegmentDistance(x + 0.5, y + 0.5, k[i], k[(i + 1) % k.size()]));
    return d;
}

// The polygon filled at 255 on a zeroed A8 surface of N x N.
std::vector<uB_UByte> FillA8(const Poly& kPoly, uB_Flag ulFlags)
{
    // The pixel memory is zeroed with one memset of N * N bytes and copied back as one block. This
    // treats the A8 rows as N bytes apart. DrawPolygon gets a copy of the vertices, so kPoly stays
    // as given for the reference and the edge distances.
    uDrw_BitmapA8 kSurface(nullptr, N, N, uDrw::BBT_UDRW);
    std::memset(kSurface.m_pkData, 0, N * N);
    Poly kWork = kPoly;
    kSurface.DrawPolygon(kWork.data(), static_cast<uB_UInt>(kWork.size()), 255, ulFlags);
    const uB_UByte* pub = static_cast<const uB_UByte*>(kSurface.m_pkData);
    return std::vector<uB_UByte>(pub, pub + N * N);
}

// A clip rectangle with corners anywhere on the surface, x1 <= x2 and y1 <= y2.
void RandomClip(std::mt19937& rng, int& x1, int& y1, int& x2, int& y2)
{
    // Both corners come from 0..N-1 inclusive and are then ordered. Equal values give a clip one
    // pixel wide or tall, and the tests treat both bounds as inclusive.
    std::uniform_int_distribution<int> c(0, N - 1);
    x1 = c(rng);
    x2 = c(rng);
    y1 = c(rng);
    y2 = c(rng);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
}

class PolyOracleTest : public ::testing::Test
{
protected:
    // An assertion failure in SetUp stops the test before the body uses a library that could not
    // be obtained.
    void SetUp() override { ASSERT_NE(m_kLib.Get(), nullptr); }
    LibraryScope m_kLib;
};
}  // namespace

TEST_F(PolyOracleTest, AliasedFillAgreesWithCairoAwayFromEdges)
{
    // A fixed seed makes a failing run reproducible, and SCOPED_TRACE reports its index.
    std::mt19937 rng(2812);
    for (int iRun = 0; iRun < 12; ++iRun)
    {
        SCOPED_TRACE(iRun);
        const Poly kPoly = RandomPolygon(rng, 40, 1.0f, N - 1.0f);
        const std::vector<uB_UByte> kOurs = FillA8(kPoly, POLY_NONE);
        const uB_UByte* pub = kOurs.data();
        const auto kRef = CairoCoverage(kPoly, CAIRO_ANTIALIAS_NONE);
        int iCompared = 0;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
            {
                // Without POLY_ANTIALIAS, a pixel must be either untouched or fully set.
                ASSERT_TRUE(pub[y * N + x] == 0 || pub[y * N + x] == 255);
                // Pixels whose centre lies within one pixel of any edge are skipped. Only pixels
                // clearly inside or outside must agree with cairo's aliased fill.
                if (EdgeDistance(kPoly, x, y) <= 1.0)
                    continue;
                ++iCompared;
                ASSERT_EQ(pub[y * N + x] != 0, kRef[y * N + x] != 0) << x << "," << y;
            }
        // Guards against the skip hiding almost everything: more than a quarter of the 9216 pixels
        // must be compared in each run.
        EXPECT_GT(iCompared, N * N / 4);
    }
}

TEST_F(PolyOracleTest, AntiAliasedCoverageIsCloseToTheExactArea)
{
    std::mt19937 rng(2813);
    // These totals cover all twelve runs and bound the mean absolute difference on the 0..255
    // scale, edge pixels included.
    double dSum = 0;
    long lPixels = 0;
    for (int iRun = 0; iRun < 12; ++iRun)
    {
        SCOPED_TRACE(iRun);
        const Poly kPoly = RandomPolygon(rng, 40, 1.0f, N - 1.0f);
        const std::vector<uB_UByte> kOurs = FillA8(kPoly, POLY_ANTIALIAS);
        const uB_UByte* pub = kOurs.data();
        const auto kRef = CairoCoverage(kPoly, CAIRO_ANTIALIAS_BEST);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
            {
                const int d = std::abs(pub[y * N + x] - kRef[y * N + x]);
                dSum += d;
                ++lPixels;
                // Interior and exterior exactly; a pixel crossed by one edge within what 30
                // samples resolve (a quarter of full coverage), also where several edges meet.
                const double dEdge = EdgeDistance(kPoly, x, y);
                if (dEdge > 1.5)
                {
                    ASSERT_LE(d, 1) << x << "," << y;
                }
                else
                {
                    ASSERT_LE(d, 64) << x << "," << y;
                }
            }
    }
    // The mean is taken over 12 * 9216 pixels. A few edge pixels near the 64 limit therefore
    // barely move it, but a systematic bias would.
    EXPECT_LT(dSum / lPixels, 2.5);
}

TEST_F(PolyOracleTest, NothingChangesOutsideARandomClip)
{
    std::mt19937 rng(2814);
    // Every pixel starts at this value. Any pixel outside the clip that no longer holds it was
    // written by the fill.
    const uint32_t cuiGuard = 0xFF123456u;
    long lInsideChanged = 0;
    for (int iRun = 0; iRun < 24; ++iRun)
    {
        SCOPED_TRACE(iRun);
        int x1, y1, x2, y2;
        RandomClip(rng, x1, y1, x2, y2);
        for (uB_Flag ulFlags : {static_cast<uB_Flag>(POLY_NONE), static_cast<uB_Flag>(POLY_ANTIALIAS)})
        {
            // Vertices reach 30 pixels beyond each side, so the fill must also cut at the surface
            // edges, not only at the clip.
            Poly kPoly = RandomPolygon(rng, 40, -30.0f, N + 30.0f);
            uDrw_BitmapARGB32 kSurface(nullptr, N, N, uDrw::BBT_UDRW);
            uint32_t* p = static_cast<uint32_t*>(kSurface.m_pkData);
            std::fill(p, p + N * N, cuiGuard);
            kSurface.SetCliprect(x1, y1, x2, y2);
            // The count 40 matches the vertex count passed to RandomPolygon above.
            kSurface.DrawPolygon(kPoly.data(), 40, 0xFFFFFFFFu, ulFlags);
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x)
                {
                    // The clip bounds are inclusive, so x == x2 and y == y2 are inside.
                    if (x < x1 || x > x2 || y < y1 || y > y2)
                    {
                        ASSERT_EQ(p[y * N + x], cuiGuard) << x << "," << y << " flags " << ulFlags;
                    }
                    else if (p[y * N + x] != cuiGuard)
                        ++lInsideChanged;
                }
        }
    }
    // Keeps the test from passing because nothing was drawn. The count adds up over all 24 clips
    // and both flag settings.
    EXPECT_GT(lInsideChanged, 1000) << "the polygons do draw inside the clip";
}

namespace
{
// Textured fills of random affine frames in TM_PLANE2D into a surface of type uiType (the
// screen's own ARGB32 buffer, or an RGB surface over the screen's render state) against
// pixman's nearest SRC of the same texture in the pixman format eFormat, away from texel
// borders; texel bits outside uiTexelMask stay clear (bits no pixman format keeps).
void AffineTexturedSpansOn(uDrw_Screen* pkScreen, uB_UInt uiType, pixman_format_code_t eFormat, uint32_t uiTexelMask)
{
    typedef uDrw_RenderState RS;
    // Byte width of one texel and one pixel: 2 for the 16-bit formats, 4 otherwise. The texture,
    // the pixman images and the destination all use it.
    const size_t tBpp = uiType == uDrw::BM_RGB565 || uiType == uDrw::BM_RGB555 ? 2 : 4;
    uDrw_Texture* pkTexture = pkScreen->CreateTexture(uiType, 32, 16, 0);
    ASSERT_NE(pkTexture, nullptr);
    // The seed depends on the format, so each format gets different texels and frames.
    std::mt19937 rng(2815 + uiType);
    uB_UByte* pubTexels = static_cast<uB_UByte*>(pkTexture->GetBitmap(0)->m_pkData);
    for (int i = 0; i < 32 * 16; ++i)
    {
        // Copies tBpp bytes of t, the width pixman reads per texel from the same buffer.
        const uint32_t t = static_cast<uint32_t>(rng()) & uiTexelMask;
        std::memcpy(pubTexels + i * tBpp, &t, tBpp);
    }
    RS& kState = pkScreen->RenderState;
    kState.Set(RS::TEXTUREENABLE, true);
    kState.Set(RS::TEXTURE, static_cast<void*>(pkTexture));
    kState.Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_PLANE2D));
    kState.Set(RS::TEXTUREBLENDING, static_cast<uB_Int>(RS::TB_NORMAL));
    // pixman's source wraps the texture's own texel memory with a pitch of 32 * tBpp, so both
    // sides sample identical data. PIXMAN_REPEAT_NORMAL matches the tiling outside the texture.
    pixman_image_t* pkSrc = pixman_image_create_bits(eFormat, 32, 16, reinterpret_cast<uint32_t*>(pubTexels),
                                                     static_cast<int>(32 * tBpp));
    pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_NORMAL);
    pixman_image_set_filter(pkSrc, PIXMAN_FILTER_NEAREST, nullptr, 0);
    std::vector<uB_UByte> kRef(N * N * tBpp);
    pixman_image_t* pkDst = pixman_image_create_bits(eFormat, N, N, reinterpret_cast<uint32_t*>(kRef.data()),
                                                     static_cast<int>(N * tBpp));
    std::unique_ptr<BlitRef::GuardedSurface> pkRgb;
    if (uiType != uDrw::BM_ARGB32)
        pkRgb.reset(new BlitRef::GuardedSurface(uiType, N, N, pkScreen));
    // The ARGB32 case draws into the screen's own buffer. The other formats draw into a guarded
    // surface created with the screen, whose render state holds the texture settings.
    uDrw_Bitmap& kDest = pkRgb ? pkRgb->S() : *pkScreen->GetBuffer(0);
    // Reads through m_uiPitch rather than N * tBpp, so a padded destination row is still read
    // correctly.
    auto Ours = [&](int x, int y) {
        uint32_t v = 0;
        std::memcpy(&v, static_cast<const uB_UByte*>(kDest.m_pkData) + y * kDest.m_uiPitch + x * tBpp, tBpp);
        return v;
    };
    std::uniform_real_distribution<float> kAngle(0.0f, 6.2831853f), kLen(20.0f, 120.0f), kOrg(-50.0f, 150.0f);
    for (int iRun = 0; iRun < 8; ++iRun)
    {
        SCOPED_TRACE(iRun);
        // The V axis is turned by a + s rather than a + 90 degrees with s at most 0.05 * 2π ≈ 0.31
        // radians, so the frame is skewed and not only rotated. Axis lengths run from 20 to 120
        // pixels.
        const float a = kAngle(rng), lu = kLen(rng), lv = kLen(rng), s = kAngle(rng) * 0.05f;
        kState.Set(RS::TEXORIGINX, kOrg(rng));
        kState.Set(RS::TEXORIGINY, kOrg(rng));
        kState.Set(RS::TEXUAXISX, lu * std::cos(a));
        kState.Set(RS::TEXUAXISY, lu * std::sin(a));
        kState.Set(RS::TEXVAXISX, -lv * std::sin(a + s));
        kState.Set(RS::TEXVAXISY, lv * std::cos(a + s));
        // Cleared row by row through the pitch before each run, so every compared pixel comes from
        // this run's fill.
        for (int y = 0; y < N; ++y)
            std::memset(static_cast<uB_UByte*>(kDest.m_pkData) + y * kDest.m_uiPitch, 0, N * tBpp);
        // One square covering the whole surface, so every pixel goes through the textured fill.
        const Poly kAll{{0, 0}, {N, 0}, {N, N}, {0, N}};
        kDest.DrawPolygon(kAll.data(), 4, 0, POLY_USE_RENDERSTATE);

        // The same affine map for pixman: its transform takes a pixel centre to the texel
        // position our frame gives at the pixel's column and row.
        const auto* f = static_cast<const uDrw_Polygon_TextureFrame*>(kState.GetPtr(RS::I_TEXMATCACHE));
        // The frame is read after the draw, when the render state holds the values the fill used.
        pixman_transform_t t;
        pixman_transform_init_identity(&t);
        t.matrix[0][0] = f->m_fxUX;
        t.matrix[0][1] = f->m_fxUY;
        // The frame gives u = U0 + UX * x + UY * y at column x and row y. pixman samples at the
        // pixel centre (x + 0.5, y + 0.5), so half of UX + UY is taken off to cancel the extra
        // half pixel. Example: UX = 0x10000, UY = 0 gives U0 + 0x8000 - 0x8000 = U0 at pixel 0.
        t.matrix[0][2] = f->m_fxU0 - (f->m_fxUX + f->m_fxUY) / 2;
        t.matrix[1][0] = f->m_fxVX;
        t.matrix[1][1] = f->m_fxVY;
        t.matrix[1][2] = f->m_fxV0 - (f->m_fxVX + f->m_fxVY) / 2;
        // pixman_image_set_transform returns false when it cannot apply the matrix. The comparison
        // would then be meaningless.
        ASSERT_TRUE(pixman_image_set_transform(pkSrc, &t));
        pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, N, N);
        int iCompared = 0;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
            {
                // 64-bit arithmetic keeps the products of 16.16 steps and coordinates up to 95
                // from overflowing.
                const int64_t u = int64_t(f->m_fxU0) + int64_t(f->m_fxUX) * x + int64_t(f->m_fxUY) * y;
                const int64_t v = int64_t(f->m_fxV0) + int64_t(f->m_fxVX) * x + int64_t(f->m_fxVY) * y;
                // Away from texel borders, where rounding of either side could tip the choice.
                const int64_t fu = u & 0xFFFF, fv = v & 0xFFFF;
                // Skips any pixel whose u or v fraction lies within 8/65536 of a texel edge.
                if (fu < 8 || fu > 0xFFFF - 8 || fv < 8 || fv > 0xFFFF - 8)
                    continue;
                ++iCompared;
                uint32_t uiRef = 0;
                std::memcpy(&uiRef, kRef.data() + (y * N + x) * tBpp, tBpp);
                ASSERT_EQ(Ours(x, y), uiRef & uiTexelMask) << x << "," << y;
            }
        // The margins exclude about 16/65536 of each axis, so at least 90% of the pixels must
        // remain compared.
        EXPECT_GT(iCompared, N * N * 9 / 10);
    }
    if (pkRgb)
    {
        EXPECT_TRUE(pkRgb->GuardsIntact());
    }
    pixman_image_unref(pkDst);
    pixman_image_unref(pkSrc);
    // Clears the texture from the shared render state before the texture is released, so the next
    // format never sees a released pointer.
    kState.Set(RS::TEXTUREENABLE, false);
    kState.Set(RS::TEXTURE, static_cast<void*>(nullptr));
    pkTexture->Release();
}
}  // namespace

TEST_F(PolyOracleTest, AffineTexturedSpansMatchPixmanNearest)
{
    // One N x N ARGB32 screen serves all four formats. Its render state carries the texture
    // settings between the calls.
    uDrw_Screen* pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, N, N, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    const struct
    {
        uB_UInt uiType;
        pixman_format_code_t eFormat;
        // For each destination format: the matching pixman format and the texel bits it stores.
        // The top bit of RGB555 and the alpha byte of RGB32 are kept clear.
        uint32_t uiTexelMask;
    } akSurfaces[] = {
        {uDrw::BM_ARGB32, PIXMAN_a8r8g8b8, 0xFFFFFFFFu},
        {uDrw::BM_RGB565, PIXMAN_r5g6b5, 0xFFFFu},
        {uDrw::BM_RGB555, PIXMAN_x1r5g5b5, 0x7FFFu},
        {uDrw::BM_RGB32, PIXMAN_x8r8g8b8, 0x00FFFFFFu},
    };
    for (const auto& k : akSurfaces)
    {
        SCOPED_TRACE(k.uiType);
        AffineTexturedSpansOn(pkScreen, k.uiType, k.eFormat, k.uiTexelMask);
    }
    pkScreen->Release();
}

namespace
{
// The polygon filled white on a black RGB surface of type uiType, guard bytes around its memory
// and a clip rectangle (x1, y1)-(x2, y2), as its pixels.
std::vector<uint32_t> FillRgb(uB_UInt uiType, const Poly& kPoly, uB_Flag ulFlags, int x1 = 0, int y1 = 0,
                              int x2 = N - 1, int y2 = N - 1)
{
    // Created without a screen, unlike the textured case. This fill needs no render state.
    BlitRef::GuardedSurface kSurface(uiType, N, N);
    kSurface.S().Clear(0);
    kSurface.S().SetCliprect(x1, y1, x2, y2);
    // A copy goes to DrawPolygon, so kPoly stays as given for the caller's reference and edge
    // distances.
    Poly kWork = kPoly;
    kSurface.S().DrawPolygon(kWork.data(), static_cast<uB_UInt>(kWork.size()), 0xFFFFFFFFu, ulFlags);
    EXPECT_TRUE(kSurface.GuardsIntact());
    return kSurface.Pixels();
}
}  // namespace

// The RGB surfaces against cairo's coverage: read back through the green channel, interiors and
// exteriors exact (the colour as the format stores it, or untouched), edge pixels within what
// the coverage and the format's precision allow; nothing outside a random clip.
TEST_F(PolyOracleTest, RgbSurfacesAgreeWithCairoAndKeepTheClip)
{
    for (const uB_UInt uiType : {uDrw::BM_RGB565, uDrw::BM_RGB555, uDrw::BM_RGB32})
    {
        SCOPED_TRACE(uiType);
        // White is every bit of the pixel's width set: 16 bits for 565 and 555, 32 bits for RGB32.
        const uint32_t uiWhite = uiType == uDrw::BM_RGB32 ? 0xFFFFFFFFu : 0xFFFFu;
        // iFull is white's green channel as widened to 8 bits. Later green readings are scaled by
        // 255 / iFull, so full coverage reads 255 in every format.
        const int iFull = BlitRef::Ch(BlitRef::DstToARGB32(uiType, uiWhite), 8);
        std::mt19937 rng(2815 + uiType);
        double dSum = 0;
        long lPixels = 0;
        for (int iRun = 0; iRun < 6; ++iRun)
        {
            const Poly kPoly = RandomPolygon(rng, 40, 1.0f, N - 1.0f);
            const std::vector<uint32_t> kOurs = FillRgb(uiType, kPoly, POLY_ANTIALIAS);
            const auto kRef = CairoCoverage(kPoly, CAIRO_ANTIALIAS_BEST);
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x)
                {
                    const uint32_t px = kOurs[y * N + x];
                    // Green is used because it is the channel the comparison reads in all three
                    // formats.
                    const int g = BlitRef::Ch(BlitRef::DstToARGB32(uiType, px), 8) * 255 / iFull;
                    const int d = std::abs(g - kRef[y * N + x]);
                    dSum += d;
                    ++lPixels;
                    if (EdgeDistance(kPoly, x, y) > 1.5)
                    {
                        // Far from edges, cairo's coverage is decided, so the pixel must be
                        // exactly the stored white or still 0. Above 127 selects white.
                        ASSERT_EQ(px, kRef[y * N + x] > 127 ? uiWhite : 0u) << x << "," << y;
                    }
                    else
                    {
                        // Allows a quarter of full coverage plus one step of the channel's
                        // precision. With iFull = 255 that is 64 + 255 / 31 = 72.
                        ASSERT_LE(d, 64 + 255 / (iFull >> 3)) << x << "," << y;
                    }
                }
        }
        // A looser mean than the A8 test's 2.5, since the RGB formats also lose precision in the
        // channel itself.
        EXPECT_LT(dSum / lPixels, 4.0);

        long lInsideChanged = 0;
        for (int iRun = 0; iRun < 8; ++iRun)
        {
            int x1, y1, x2, y2;
            RandomClip(rng, x1, y1, x2, y2);
            for (uB_Flag ulFlags : {static_cast<uB_Flag>(POLY_NONE), static_cast<uB_Flag>(POLY_ANTIALIAS)})
            {
                // The surface starts at 0, so any nonzero pixel outside the clip was written by
                // the fill. The polygon reaches beyond the surface on all sides.
                const std::vector<uint32_t> kOurs =
                    FillRgb(uiType, RandomPolygon(rng, 40, -30.0f, N + 30.0f), ulFlags, x1, y1, x2, y2);
                for (int y = 0; y < N; ++y)
                    for (int x = 0; x < N; ++x)
                    {
                        // Inclusive bounds, matching the SetCliprect arguments; a bool counts as 1
                        // in the sum below.
                        const bool bIn = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                        if (!bIn)
                        {
                            ASSERT_EQ(kOurs[y * N + x], 0u) << x << "," << y << " flags " << ulFlags;
                        }
                        lInsideChanged += bIn && kOurs[y * N + x] != 0;
                    }
            }
        }
        // Adds up over 8 clips and both flag settings for the current format, showing the polygons
        // did draw inside the clips.
        EXPECT_GT(lInsideChanged, 500);
    }
}
