// Polygon fills of the ARGB32, A8, 1-bit and RGB surfaces against cairo's even-odd fill (pixman triangles on RGB555), translucent rectangles against pixman's OVER fill, and an affine textured quad against a pixman transform.
#include "uDrw.h"
#include "uDrw_BitmapA1.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_Polydraw.h"
#include "uDrw_Screen.h"
#include "uDrw_Texture.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
// RS names the render-state type, whose keys set alpha and texturing below.
typedef uDrw_RenderState RS;
// A polygon is its vertex list; DrawPolygon takes its data pointer and a vertex count.
typedef std::vector<uDrw_Coord2D> Poly;
const uB_UInt cuiColor = 0xFF3366CCu;

enum Shape
{
    // 40 seeded vertices anywhere in 256 x 256: self-intersecting.
    RANDOM40,
    // A 40-vertex star: 20 points alternating between radius 120 and 50.
    STAR40
};

Poly MakePolygon(Shape eShape)
{
    Poly k;
    if (eShape == RANDOM40)
    {
        // A fixed seed makes the random polygon identical on every run and for every library.
        std::mt19937 rng(20261214);
        // Coordinates from 0 to 255 keep every vertex inside the 256 x 256 surfaces.
        std::uniform_real_distribution<float> d(0.0f, 255.0f);
        for (int i = 0; i < 40; ++i)
            k.push_back({d(rng), d(rng)});
        return k;
    }
    for (int i = 0; i < 40; ++i)
    {
        // Even vertices sit at radius 120 and odd ones at 50, each at i / 40 of a full turn.
        // Vertex 0 is (248, 128), and all coordinates lie between 8 and 248, inside the surface.
        const float r = i % 2 == 0 ? 120.0f : 50.0f, a = 6.2831853f * i / 40.0f;
        k.push_back({128.0f + r * std::cos(a), 128.0f + r * std::sin(a)});
    }
    return k;
}

// A screen of the library whose render state carries the alpha.
struct Screen
{
    // Starts the library and makes an ARGB32 screen of w x h. If Init returns null the screen
    // stays null, which callers check before using it.
    Screen(int w, int h)
    {
        m_pkLib = uDrw::Init();
        m_pkScreen = m_pkLib != nullptr ? m_pkLib->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, w, h, 1, 0) : nullptr;
    }
    // The screen is released before Exit, and Exit runs only when Init succeeded, so each start is
    // paired with one stop.
    ~Screen()
    {
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
        if (m_pkLib != nullptr)
            uDrw::Exit();
    }
    // This needs a non-null screen. Render-state alpha is enabled only for alphas other than 255,
    // so 255 runs without it.
    void SetAlpha(int iAlpha)
    {
        m_pkScreen->RenderState.Set(RS::ALPHA, static_cast<uB_Int>(iAlpha));
        m_pkScreen->RenderState.Set(RS::ALPHAENABLE, iAlpha != 255);
    }
    uDrw* m_pkLib = nullptr;
    uDrw_Screen* m_pkScreen = nullptr;
};

// Into the screen's ARGB32 buffer, or into a surface of type uiType (A1, A8, RGB565, RGB555, RGB32)
// of that screen, whose render state it reads.
void PolygonsOn(benchmark::State& state, uB_UInt uiType, Shape eShape, uB_Flag ulFlags, int iAlpha)
{
    // The Screen lives for the whole function, so the surfaces made from it and the loop all run
    // while the library is started.
    Screen k(256, 256);
    if (k.m_pkScreen == nullptr)
    {
        state.SkipWithError("no screen");
        return;
    }
    k.SetAlpha(iAlpha);
    // The screen is cleared to white before timing, and each iteration draws the same polygon over
    // the last.
    k.m_pkScreen->Clear(0xFFFFFFFFu);
    // BM_ARGB32 matches no branch below and leaves pkOwn null, which sends the drawing to the
    // screen itself.
    std::unique_ptr<uDrw_Bitmap> pkOwn;
    if (uiType == uDrw::BM_ALPHA1)
        pkOwn.reset(new uDrw_BitmapA1(k.m_pkScreen, 256, 256, uDrw::BBT_UDRW));
    else if (uiType == uDrw::BM_ALPHA8)
        pkOwn.reset(new uDrw_BitmapA8(k.m_pkScreen, 256, 256, uDrw::BBT_UDRW));
    else if (uiType == uDrw::BM_RGB565)
        pkOwn.reset(new uDrw_BitmapRGB565(k.m_pkScreen, 256, 256, uDrw::BBT_UDRW));
    else if (uiType == uDrw::BM_RGB555)
        pkOwn.reset(new uDrw_BitmapRGB555(k.m_pkScreen, 256, 256, uDrw::BBT_UDRW));
    else if (uiType == uDrw::BM_RGB32)
        pkOwn.reset(new uDrw_BitmapRGB32(k.m_pkScreen, 256, 256, uDrw::BBT_UDRW));
    if (pkOwn != nullptr)
        pkOwn->Clear(uiType == uDrw::BM_ALPHA1 ? 0u : 0xFFFFFFFFu);
    const Poly kPoly = MakePolygon(eShape);
    // DrawPolygon receives a pointer into this non-const copy, which leaves kPoly as it was made.
    Poly kWork = kPoly;
    for (auto _ : state)
    {
        if (pkOwn != nullptr)
            pkOwn->DrawPolygon(kWork.data(), 40, cuiColor, ulFlags | POLY_USE_RENDERSTATE);
        else
            k.m_pkScreen->DrawPolygon(kWork.data(), 40, cuiColor, ulFlags | POLY_USE_RENDERSTATE);
        benchmark::ClobberMemory();
    }
    // Counts one item per polygon drawn.
    state.SetItemsProcessed(state.iterations());
}
void BM_uDrw_Polygon(benchmark::State& state, Shape eShape, uB_Flag ulFlags, int iAlpha)
{
    PolygonsOn(state, uDrw::BM_ARGB32, eShape, ulFlags, iAlpha);
}
void BM_uDrw_PolygonA8(benchmark::State& state, Shape eShape, uB_Flag ulFlags, int iAlpha)
{
    PolygonsOn(state, uDrw::BM_ALPHA8, eShape, ulFlags, iAlpha);
}

void BM_uDrw_PolygonA1(benchmark::State& state, Shape eShape, uB_Flag ulFlags, int iAlpha)
{
    PolygonsOn(state, uDrw::BM_ALPHA1, eShape, ulFlags, iAlpha);
}

// Passes the surface type through; it is registered for RGB565, RGB32 and RGB555.
void BM_uDrw_PolygonOf(benchmark::State& state, uB_UInt uiType, Shape eShape, uB_Flag ulFlags, int iAlpha)
{
    PolygonsOn(state, uiType, eShape, ulFlags, iAlpha);
}

void CairoPolygons(benchmark::State& state, cairo_format_t eFormat, Shape eShape, cairo_antialias_t eAntialias,
                   int iAlpha)
{
    const Poly kPoly = MakePolygon(eShape);
    // The cairo surface is 256 x 256, the same as the library side, in the format of the case.
    cairo_surface_t* pkSurface = cairo_image_surface_create(eFormat, 256, 256);
    cairo_t* pkCr = cairo_create(pkSurface);
    cairo_set_source_rgb(pkCr, 1, 1, 1);
    cairo_paint(pkCr);
    // Uses the library's colour 0x3366CC at alpha iAlpha / 255, so 128 gives about 0.502.
    cairo_set_source_rgba(pkCr, 0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0, iAlpha / 255.0);
    cairo_set_antialias(pkCr, eAntialias);
    // With the even-odd rule, regions of the self-intersecting random polygon covered an even
    // number of times stay unfilled.
    cairo_set_fill_rule(pkCr, CAIRO_FILL_RULE_EVEN_ODD);
    for (auto _ : state)
    {
        // The path is rebuilt every iteration because cairo_fill clears it.
        cairo_move_to(pkCr, kPoly[0].x, kPoly[0].y);
        for (size_t i = 1; i < kPoly.size(); ++i)
            cairo_line_to(pkCr, kPoly[i].x, kPoly[i].y);
        cairo_close_path(pkCr);
        cairo_fill(pkCr);
        cairo_surface_flush(pkSurface);
        benchmark::ClobberMemory();
    }
    // The context is destroyed before its surface.
    cairo_destroy(pkCr);
    cairo_surface_destroy(pkSurface);
    state.SetItemsProcessed(state.iterations());
}
void BM_Cairo_Polygon(benchmark::State& state, Shape eShape, cairo_antialias_t eAntialias, int iAlpha)
{
    CairoPolygons(state, CAIRO_FORMAT_ARGB32, eShape, eAntialias, iAlpha);
}
void BM_Cairo_PolygonA8(benchmark::State& state, Shape eShape, cairo_antialias_t eAntialias, int iAlpha)
{
    CairoPolygons(state, CAIRO_FORMAT_A8, eShape, eAntialias, iAlpha);
}

void BM_Cairo_PolygonA1(benchmark::State& state, Shape eShape, cairo_antialias_t eAntialias, int iAlpha)
{
    CairoPolygons(state, CAIRO_FORMAT_A1, eShape, eAntialias, iAlpha);
}

// The Of variants always use cairo's default antialias.
void BM_Cairo_PolygonOf(benchmark::State& state, cairo_format_t eFormat, Shape eShape, int iAlpha)
{
    CairoPolygons(state, eFormat, eShape, CAIRO_ANTIALIAS_DEFAULT, iAlpha);
}

// RGB555, which cairo lacks: the polygon as a fan of anti-aliased triangles composited at once
// into x1r5g5b5 (overlaps add up rather than cancel: the same edges, a like amount of work).
void BM_Pixman_PolygonRGB555(benchmark::State& state, Shape eShape, int iAlpha)
{
    const Poly kPoly = MakePolygon(eShape);
    auto P = [](const uDrw_Coord2D& c) {
        return pixman_point_fixed_t{pixman_double_to_fixed(c.x), pixman_double_to_fixed(c.y)};
    };
    std::vector<pixman_triangle_t> kFan;
    // Builds a fan from vertex 0: 40 vertices give triangles (0, i, i + 1) for i = 1 to 38, which
    // makes 38 triangles.
    for (size_t i = 1; i + 1 < kPoly.size(); ++i)
        kFan.push_back({P(kPoly[0]), P(kPoly[i]), P(kPoly[i + 1])});
    // 0x7FFF sets all 15 colour bits of x1r5g5b5, a white start; rows are 256 * 2 = 512 bytes.
    std::vector<uint16_t> kPixels(256 * 256, 0x7FFF);
    pixman_image_t* pkDst =
        pixman_image_create_bits(PIXMAN_x1r5g5b5, 256, 256, reinterpret_cast<uint32_t*>(kPixels.data()), 256 * 2);
    // Premultiplied.
    const uint16_t a = static_cast<uint16_t>(iAlpha * 257);
    // Each channel is scaled by iAlpha / 255. At 128, red 0x3333 = 13107 becomes 13107 * 128 / 255
    // = 6579, and alpha is 128 * 257 = 32896.
    const pixman_color_t kColor = {static_cast<uint16_t>(0x3333 * iAlpha / 255), static_cast<uint16_t>(0x6666 * iAlpha / 255),
                                   static_cast<uint16_t>(0xCCCC * iAlpha / 255), a};
    pixman_image_t* pkSrc = pixman_image_create_solid_fill(&kColor);
    for (auto _ : state)
    {
        // All 38 triangles go in one call, rasterised through an a8 mask and composited OVER.
        pixman_composite_triangles(PIXMAN_OP_OVER, pkSrc, pkDst, PIXMAN_a8, 0, 0, 0, 0, static_cast<int>(kFan.size()),
                                   kFan.data());
        benchmark::ClobberMemory();
    }
    // The source and destination images are released after timing, and kPixels outlives both.
    pixman_image_unref(pkSrc);
    pixman_image_unref(pkDst);
    state.SetItemsProcessed(state.iterations());
}

// Reports pixels filled per second: w * h per iteration, divided by elapsed time.
void SetPixelRate(benchmark::State& state, int w, int h)
{
    state.counters["px/s"] =
        benchmark::Counter(double(w) * h * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The translucent filled-rectangle path: an opaque colour at render-state alpha 128.
void BM_uDrw_TranslucentRect(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // The screen is the same size as the rectangle, so the four corners below cover it exactly.
    Screen k(w, h);
    if (k.m_pkScreen == nullptr)
    {
        state.SkipWithError("no screen");
        return;
    }
    k.SetAlpha(128);
    k.m_pkScreen->Clear(0xFFFFFFFFu);
    // The corners run in order (0, 0), (w, 0), (w, h), (0, h).
    Poly kRect{{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    for (auto _ : state)
    {
        k.m_pkScreen->DrawPolygon(kRect.data(), 4, cuiColor, POLY_USE_RENDERSTATE);
        benchmark::ClobberMemory();
    }
    SetPixelRate(state, w, h);
}

// pixman's OVER of the colour at alpha 128 over a white image of eFormat.
void PixmanTranslucentRect(benchmark::State& state, pixman_format_code_t eFormat)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // Bytes per pixel come from the format: 32 bits gives 4, and r5g6b5 or x1r5g5b5 gives 2.
    const int iBytes = PIXMAN_FORMAT_BPP(eFormat) / 8;
    // The buffer is rounded up to whole words and filled with all ones for a white start; 800 x
    // 480 x 2 = 768000 bytes is 192000 words.
    std::vector<uint32_t> kPixels((static_cast<size_t>(w) * h * iBytes + 3) / 4, 0xFFFFFFFFu);
    pixman_image_t* pkImage = pixman_image_create_bits(eFormat, w, h, kPixels.data(), w * iBytes);
    // Premultiplied colour at alpha 128.
    const pixman_color_t kColor = {0x3333 / 2, 0x6666 / 2, 0xCCCC / 2, 0x8080};
    // The rectangle covers the whole image, matching the library's polygon.
    const pixman_rectangle16_t kRect = {0, 0, static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
    for (auto _ : state)
    {
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, pkImage, &kColor, 1, &kRect);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(pkImage);
    SetPixelRate(state, w, h);
}
void BM_Pixman_TranslucentRect(benchmark::State& state) { PixmanTranslucentRect(state, PIXMAN_a8r8g8b8); }

// The same translucent rectangle through the polygon path of a 16-bit surface, and pixman's
// OVER of the colour into the same format.
void BM_uDrw_TranslucentRectOf(benchmark::State& state, uB_UInt uiType)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // The 8 x 8 screen only starts the library and carries the render state; the drawing goes to
    // the w x h surface below.
    Screen k(8, 8);
    if (k.m_pkScreen == nullptr)
    {
        state.SkipWithError("no screen");
        return;
    }
    k.SetAlpha(128);
    std::unique_ptr<uDrw_Bitmap> pk;
    // Any type other than RGB565 gets an RGB555 surface.
    if (uiType == uDrw::BM_RGB565)
        pk.reset(new uDrw_BitmapRGB565(k.m_pkScreen, w, h, uDrw::BBT_UDRW));
    else
        pk.reset(new uDrw_BitmapRGB555(k.m_pkScreen, w, h, uDrw::BBT_UDRW));
    pk->Clear(0xFFFFFFFFu);
    Poly kRect{{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    for (auto _ : state)
    {
        pk->DrawPolygon(kRect.data(), 4, cuiColor, POLY_USE_RENDERSTATE);
        benchmark::ClobberMemory();
    }
    SetPixelRate(state, w, h);
}

void BM_Pixman_TranslucentRectOf(benchmark::State& state, pixman_format_code_t eFormat)
{
    PixmanTranslucentRect(state, eFormat);
}

// One rotated and scaled planar texture frame over a 64 x 64 texture.
const float cfOrgX = 17.0f, cfOrgY = -9.0f, cfUX = 90.0f, cfUY = 30.0f, cfVX = -25.0f, cfVY = 80.0f;

void BM_uDrw_TexturedQuad(benchmark::State& state)
{
    Screen k(256, 256);
    if (k.m_pkScreen == nullptr)
    {
        state.SkipWithError("no screen");
        return;
    }
    // Creates a 64 x 64 ARGB32 texture on the screen and fills its first bitmap directly.
    uDrw_Texture* pkTexture = k.m_pkScreen->CreateTexture(uDrw::BM_ARGB32, 64, 64, 0);
    uint32_t* p = static_cast<uint32_t*>(pkTexture->GetBitmap(0)->m_pkData);
    for (uint32_t i = 0; i < 64 * 64; ++i)
        p[i] = 0xFF000000u | (i * 2654435761u >> 8);
    RS& s = k.m_pkScreen->RenderState;
    // The texture is mapped as a plane, and the origin and two axis vectors set below place texel
    // space on the screen.
    s.Set(RS::TEXTUREENABLE, true);
    s.Set(RS::TEXTURE, static_cast<void*>(pkTexture));
    s.Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_PLANE2D));
    s.Set(RS::TEXTUREBLENDING, static_cast<uB_Int>(RS::TB_NORMAL));
    s.Set(RS::TEXORIGINX, cfOrgX);
    s.Set(RS::TEXORIGINY, cfOrgY);
    s.Set(RS::TEXUAXISX, cfUX);
    s.Set(RS::TEXUAXISY, cfUY);
    s.Set(RS::TEXVAXISX, cfVX);
    s.Set(RS::TEXVAXISY, cfVY);
    Poly kQuad{{0, 0}, {256, 0}, {256, 256}, {0, 256}};
    for (auto _ : state)
    {
        // The colour argument is 0, and the render state set above supplies the texture.
        k.m_pkScreen->DrawPolygon(kQuad.data(), 4, 0, POLY_USE_RENDERSTATE);
        benchmark::ClobberMemory();
    }
    // The texture is released before the Screen's destructor stops the library.
    pkTexture->Release();
    SetPixelRate(state, 256, 256);
}

void BM_Pixman_TexturedQuad(benchmark::State& state)
{
    std::vector<uint32_t> kTexels(64 * 64), kPixels(256 * 256);
    // The pixman texture gets the same texel content as the library's texture.
    for (uint32_t i = 0; i < 64 * 64; ++i)
        kTexels[i] = 0xFF000000u | (i * 2654435761u >> 8);
    pixman_image_t* pkSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, 64, 64, kTexels.data(), 64 * 4);
    pixman_image_t* pkDst = pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, 256, kPixels.data(), 256 * 4);
    // With normal repeat and nearest filtering, screen pixels beyond the texture's span wrap
    // around it.
    pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_NORMAL);
    pixman_image_set_filter(pkSrc, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // The inverse of the frame spanned by the two axes, scaled to 64 texels each.
    const double n = double(cfUX) * cfVY - double(cfUY) * cfVX;
    // Here n = 90 * 80 - 30 * (-25) = 7950. pixman maps destination to source, so the screen point
    // origin + U = (107, 21) maps to x = 90a + 30b = 64 and y = 90c + 30d = 0, one texture width
    // along u.
    const double a = cfVY * 64 / n, b = -cfVX * 64 / n, c = -cfUY * 64 / n, d = cfUX * 64 / n;
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(a);
    t.matrix[0][1] = pixman_double_to_fixed(b);
    // The translation column subtracts the transformed origin, so the origin (17, -9) maps to
    // texel (0, 0).
    t.matrix[0][2] = pixman_double_to_fixed(-(a * cfOrgX + b * cfOrgY));
    t.matrix[1][0] = pixman_double_to_fixed(c);
    t.matrix[1][1] = pixman_double_to_fixed(d);
    t.matrix[1][2] = pixman_double_to_fixed(-(c * cfOrgX + d * cfOrgY));
    pixman_image_set_transform(pkSrc, &t);
    for (auto _ : state)
    {
        // SRC writes every destination pixel from the transformed source, with no mask.
        pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, 256, 256);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(pkDst);
    pixman_image_unref(pkSrc);
    SetPixelRate(state, 256, 256);
}
}  // namespace

// Each library case is followed by its cairo counterpart with the same shape and alpha. POLY_NONE
// pairs with CAIRO_ANTIALIAS_NONE, and POLY_ANTIALIAS with the default.
BENCHMARK_CAPTURE(BM_uDrw_Polygon, random40_aliased_opaque, RANDOM40, POLY_NONE, 255);
BENCHMARK_CAPTURE(BM_Cairo_Polygon, random40_aliased_opaque, RANDOM40, CAIRO_ANTIALIAS_NONE, 255);
BENCHMARK_CAPTURE(BM_uDrw_Polygon, random40_aliased_alpha128, RANDOM40, POLY_NONE, 128);
BENCHMARK_CAPTURE(BM_Cairo_Polygon, random40_aliased_alpha128, RANDOM40, CAIRO_ANTIALIAS_NONE, 128);
BENCHMARK_CAPTURE(BM_uDrw_Polygon, random40_aa_opaque, RANDOM40, POLY_ANTIALIAS, 255);
BENCHMARK_CAPTURE(BM_Cairo_Polygon, random40_aa_opaque, RANDOM40, CAIRO_ANTIALIAS_DEFAULT, 255);
BENCHMARK_CAPTURE(BM_uDrw_Polygon, random40_aa_alpha128, RANDOM40, POLY_ANTIALIAS, 128);
BENCHMARK_CAPTURE(BM_Cairo_Polygon, random40_aa_alpha128, RANDOM40, CAIRO_ANTIALIAS_DEFAULT, 128);
BENCHMARK_CAPTURE(BM_uDrw_PolygonA8, random40_aa_opaque, RANDOM40, POLY_ANTIALIAS, 255);
BENCHMARK_CAPTURE(BM_Cairo_PolygonA8, random40_aa_opaque, RANDOM40, CAIRO_ANTIALIAS_DEFAULT, 255);
BENCHMARK_CAPTURE(BM_uDrw_PolygonA1, random40_aliased_opaque, RANDOM40, POLY_NONE, 255);
BENCHMARK_CAPTURE(BM_Cairo_PolygonA1, random40_aliased_opaque, RANDOM40, CAIRO_ANTIALIAS_NONE, 255);
// RGB565 and RGB32 pair with cairo's RGB16_565 and RGB24 formats.
BENCHMARK_CAPTURE(BM_uDrw_PolygonOf, rgb565_random40_aa_opaque, uDrw::BM_RGB565, RANDOM40, POLY_ANTIALIAS, 255);
BENCHMARK_CAPTURE(BM_uDrw_PolygonOf, rgb565_random40_aa_alpha128, uDrw::BM_RGB565, RANDOM40, POLY_ANTIALIAS, 128);
BENCHMARK_CAPTURE(BM_Cairo_PolygonOf, rgb16_565_random40_aa_opaque, CAIRO_FORMAT_RGB16_565, RANDOM40, 255);
BENCHMARK_CAPTURE(BM_Cairo_PolygonOf, rgb16_565_random40_aa_alpha128, CAIRO_FORMAT_RGB16_565, RANDOM40, 128);
BENCHMARK_CAPTURE(BM_uDrw_PolygonOf, rgb32_random40_aa_opaque, uDrw::BM_RGB32, RANDOM40, POLY_ANTIALIAS, 255);
BENCHMARK_CAPTURE(BM_uDrw_PolygonOf, rgb32_random40_aa_alpha128, uDrw::BM_RGB32, RANDOM40, POLY_ANTIALIAS, 128);
BENCHMARK_CAPTURE(BM_Cairo_PolygonOf, rgb24_random40_aa_opaque, CAIRO_FORMAT_RGB24, RANDOM40, 255);
BENCHMARK_CAPTURE(BM_Cairo_PolygonOf, rgb24_random40_aa_alpha128, CAIRO_FORMAT_RGB24, RANDOM40, 128);
BENCHMARK_CAPTURE(BM_uDrw_PolygonOf, rgb555_random40_aa_opaque, uDrw::BM_RGB555, RANDOM40, POLY_ANTIALIAS, 255);
BENCHMARK_CAPTURE(BM_uDrw_PolygonOf, rgb555_random40_aa_alpha128, uDrw::BM_RGB555, RANDOM40, POLY_ANTIALIAS, 128);
// RGB555 is compared against the pixman triangle fan rather than cairo.
BENCHMARK_CAPTURE(BM_Pixman_PolygonRGB555, random40_aa_opaque, RANDOM40, 255);
BENCHMARK_CAPTURE(BM_Pixman_PolygonRGB555, random40_aa_alpha128, RANDOM40, 128);
// Long translucent interior runs on the 16-bit formats.
BENCHMARK_CAPTURE(BM_uDrw_PolygonOf, rgb565_star40_aa_alpha128, uDrw::BM_RGB565, STAR40, POLY_ANTIALIAS, 128);
BENCHMARK_CAPTURE(BM_Cairo_PolygonOf, rgb16_565_star40_aa_alpha128, CAIRO_FORMAT_RGB16_565, STAR40, 128);
BENCHMARK_CAPTURE(BM_uDrw_PolygonOf, rgb555_star40_aa_alpha128, uDrw::BM_RGB555, STAR40, POLY_ANTIALIAS, 128);
BENCHMARK_CAPTURE(BM_Pixman_PolygonRGB555, star40_aa_alpha128, STAR40, 128);
BENCHMARK_CAPTURE(BM_uDrw_Polygon, star40_aliased_opaque, STAR40, POLY_NONE, 255);
BENCHMARK_CAPTURE(BM_Cairo_Polygon, star40_aliased_opaque, STAR40, CAIRO_ANTIALIAS_NONE, 255);
BENCHMARK_CAPTURE(BM_uDrw_Polygon, star40_aliased_alpha128, STAR40, POLY_NONE, 128);
BENCHMARK_CAPTURE(BM_Cairo_Polygon, star40_aliased_alpha128, STAR40, CAIRO_ANTIALIAS_NONE, 128);
BENCHMARK_CAPTURE(BM_uDrw_Polygon, star40_aa_opaque, STAR40, POLY_ANTIALIAS, 255);
BENCHMARK_CAPTURE(BM_Cairo_Polygon, star40_aa_opaque, STAR40, CAIRO_ANTIALIAS_DEFAULT, 255);
BENCHMARK_CAPTURE(BM_uDrw_Polygon, star40_aa_alpha128, STAR40, POLY_ANTIALIAS, 128);
BENCHMARK_CAPTURE(BM_Cairo_Polygon, star40_aa_alpha128, STAR40, CAIRO_ANTIALIAS_DEFAULT, 128);
// The translucent rectangles run at a small size and at screen size.
BENCHMARK(BM_uDrw_TranslucentRect)->Args({64, 64})->Args({800, 480});
BENCHMARK(BM_Pixman_TranslucentRect)->Args({64, 64})->Args({800, 480});
// The 16-bit cases run only at 800 x 480.
BENCHMARK_CAPTURE(BM_uDrw_TranslucentRectOf, rgb565, uDrw::BM_RGB565)->Args({800, 480});
BENCHMARK_CAPTURE(BM_Pixman_TranslucentRectOf, r5g6b5, PIXMAN_r5g6b5)->Args({800, 480});
BENCHMARK_CAPTURE(BM_uDrw_TranslucentRectOf, rgb555, uDrw::BM_RGB555)->Args({800, 480});
BENCHMARK_CAPTURE(BM_Pixman_TranslucentRectOf, x1r5g5b5, PIXMAN_x1r5g5b5)->Args({800, 480});
// Both textured-quad cases fill a fixed 256 x 256, so they take no arguments.
BENCHMARK(BM_uDrw_TexturedQuad);
BENCHMARK(BM_Pixman_TexturedQuad);
