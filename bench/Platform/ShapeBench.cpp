// The back end's ellipses, pie arcs and rings (filled and outlined, radius 10 and 100) against cairo fills and 1-pixel strokes of the same shapes, and a 256 x 256 bitmap plane turned 30 degrees about y against a pixman composite with the same projective transform (nearest sampling).
#include "GUIBitmapPlane_uDrw.h"
#include "GUIObject.h"
#include "GfxEnv.h"
#include "GfxWrapuDrw.h"
#include "CairoEllipse.h"
#include "PlaneProjection.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
typedef CGUICommonEnums E;
const int ciW = 800, ciH = 480;
const int ciCount = 64;
const uint32_t cuiColor = 0xFF3366CCu;

enum Kind_t
{
    FILLED_ELLIPSE,
    ELLIPSE_OUTLINE,
    FILLED_PIE,
    PIE_OUTLINE,
    FILLED_RING,
    RING_OUTLINE
};

// The back end over one caller buffer.
class CBenchEnv : public CGfxEnv
{
public:
    CBenchEnv(void** ppkBuffers) : CGfxEnv(SM_FRAMEBUFFER, E::ARGB_8888, ciW, ciH, 1, ppkBuffers, false) {}
};
class CBenchWrap : public CGfxWrapuDrw
{
public:
    explicit CBenchWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
    using CGfxWrapuDrw::Arc;
    using CGfxWrapuDrw::Ellipse;
    using CGfxWrapuDrw::Ring;
};

// Seeded centres that keep shapes of radius r inside the screen.
std::vector<uDrw_Vector2> Centres(int r)
{
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<float> kX(r + 2.0f, ciW - r - 2.0f), kY(r + 2.0f, ciH - r - 2.0f);
    std::vector<uDrw_Vector2> k;
    for (int i = 0; i < ciCount; ++i)
        k.push_back(uDrw_Vector2(std::floor(kX(rng)), std::floor(kY(rng))));
    return k;
}

// Each of the shapes: the rectangle of radius r (the back end draws a disc only for a filled
// ellipse of equal sides, so the ellipses are a little taller than wide), pie 30 to 300 degrees,
// ring of width r / 3 over 270 degrees.
void BM_Shapes_uDrw(benchmark::State& state)
{
    const Kind_t eKind = static_cast<Kind_t>(state.range(0));
    const int r = static_cast<int>(state.range(1));
    std::vector<uint32_t> kFrame(ciW * ciH, 0xFF000000u);
    void* apBuffer[1] = {kFrame.data()};
    CBenchEnv kEnv(apBuffer);
    {
        CBenchWrap kWrap(&kEnv);
        kWrap.CreateScreen();
        kWrap.SetInvalidatedRect(0, 0, ciW, ciH);
        kWrap.SetCliprect(CGUIRect(0, 0, ciW, ciH));
        kWrap.SetForegroundColor(cuiColor);
        const std::vector<uDrw_Vector2> k = Centres(r);
        const bool bFilled = eKind == FILLED_ELLIPSE || eKind == FILLED_PIE || eKind == FILLED_RING;
        for (auto _ : state)
        {
            for (const uDrw_Vector2& c : k)
            {
                const CGUIRect kRect(c.x - r, c.y - r, c.x + r + 1, c.y + r + 2);
                if (eKind <= ELLIPSE_OUTLINE)
                    kWrap.Ellipse(kRect, bFilled);
                else if (eKind <= PIE_OUTLINE)
                    kWrap.Arc(kRect, 30, 300, 0, bFilled);
                else
                    kWrap.Ring(kRect, r / 3.0f, 0, 270, 0, bFilled);
            }
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * ciCount);
}

void BM_Shapes_Cairo(benchmark::State& state)
{
    const Kind_t eKind = static_cast<Kind_t>(state.range(0));
    const int r = static_cast<int>(state.range(1));
    cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ciW, ciH);
    cairo_t* cr = cairo_create(pkSurface);
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 1.0);
    cairo_set_line_width(cr, 1.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    const std::vector<uDrw_Vector2> k = Centres(r);
    const bool bFilled = eKind == FILLED_ELLIPSE || eKind == FILLED_PIE || eKind == FILLED_RING;
    for (auto _ : state)
    {
        for (const uDrw_Vector2& c : k)
        {
            // The same ellipse as the back end's: half sizes of the rectangle less one pixel.
            const double a = r, b = r + 0.5, cx = c.x - r + a, cy = c.y - r + b;
            cairo_new_path(cr);
            if (eKind <= ELLIPSE_OUTLINE)
                CairoEllipseArc(cr, cx, cy, a, b, 0, 0, 360, true);
            else if (eKind <= PIE_OUTLINE)
            {
                cairo_move_to(cr, cx, cy);
                CairoEllipseArc(cr, cx, cy, a, b, 0, 30, 300, true);
            }
            else
            {
                CairoEllipseArc(cr, cx, cy, a, b, 0, 0, 270, true);
                CairoEllipseArc(cr, cx, cy, a - r / 3.0, b - r / 3.0, 0, 0, 270, false);
            }
            cairo_close_path(cr);
            if (bFilled)
                cairo_fill(cr);
            else
                cairo_stroke(cr);
        }
        cairo_surface_flush(pkSurface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(pkSurface);
    state.SetItemsProcessed(state.iterations() * ciCount);
}

void ShapeArgs(benchmark::internal::Benchmark* b)
{
    for (int iKind = FILLED_ELLIPSE; iKind <= RING_OUTLINE; ++iKind)
        for (int r : {10, 100})
            b->Args({iKind, r});
}
BENCHMARK(BM_Shapes_uDrw)->Apply(ShapeArgs);
BENCHMARK(BM_Shapes_Cairo)->Apply(ShapeArgs);

// A 256 x 256 plane of seeded opaque pixels, centred on the screen and turned 30 degrees about y.
struct PlaneScene
{
    std::vector<uint32_t> kFrame = std::vector<uint32_t>(ciW * ciH, 0xFF000000u);
    void* apBuffer[1] = {kFrame.data()};
    CBenchEnv kEnv{apBuffer};
    CBenchWrap kWrap{&kEnv};
    CGUIObject kObject{nullptr, CGUIRect(272, 112, 528, 368), NO_HANDLE};
    GUIBitmapPlaneID_t uiID = 0;
    CGUIBitmapPlane_uDrw* pkPlane = nullptr;

    PlaneScene()
    {
        kWrap.CreateScreen();
        kWrap.SetInvalidatedRect(0, 0, ciW, ciH);
        kWrap.SetCliprect(CGUIRect(0, 0, ciW, ciH));
        uiID = kWrap.CreateBitmapPlane(kObject, 256, 256);
        pkPlane = dynamic_cast<CGUIBitmapPlane_uDrw*>(&kWrap.GetBitmapPlane(uiID));
        uint32_t* p = static_cast<uint32_t*>(pkPlane->GetInternalBitmap()->m_pkData);
        std::mt19937 rng(7);
        for (int i = 0; i < 256 * 256; ++i)
            p[i] = 0xFF000000u | (rng() & 0xFFFFFFu);
        pkPlane->RotateY(30);
    }
    ~PlaneScene() { kWrap.DeleteBitmapPlane(uiID); }
};

void BM_TurnedPlane_uDrw(benchmark::State& state)
{
    PlaneScene k;
    if (k.pkPlane == nullptr || k.pkPlane->GetInternalBitmap() == nullptr)
    {
        state.SkipWithError("no plane");
        return;
    }
    for (auto _ : state)
    {
        k.pkPlane->DoDraw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_TurnedPlane_uDrw);

void BM_TurnedPlane_Pixman(benchmark::State& state)
{
    PlaneScene k;
    pixman_image_t* pkSrc = PixmanPlaneSource(*k.pkPlane, ciW, ciH);
    pixman_image_t* pkDst = pixman_image_create_bits(PIXMAN_a8r8g8b8, ciW, ciH, k.kFrame.data(), ciW * 4);
    // pixman walks the quad's bounding box; outside the quad the source is transparent.
    const std::array<uDrw_Vector2, 4> kCorners = ProjectedPlaneCorners(*k.pkPlane, ciW, ciH);
    float x0 = ciW, y0 = ciH, x1 = 0, y1 = 0;
    for (const uDrw_Vector2& c : kCorners)
    {
        x0 = std::fmin(x0, c.x), y0 = std::fmin(y0, c.y), x1 = std::fmax(x1, c.x), y1 = std::fmax(y1, c.y);
    }
    const int iX = int(std::floor(x0)), iY = int(std::floor(y0));
    const int iW = int(std::ceil(x1)) - iX, iH = int(std::ceil(y1)) - iY;
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, nullptr, pkDst, iX, iY, 0, 0, iX, iY, iW, iH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(pkSrc);
    pixman_image_unref(pkDst);
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_TurnedPlane_Pixman);
}  // namespace
