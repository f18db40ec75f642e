// Scene test: ellipses, arcs and rings filled and outlined, opaque and translucent, and a flat and a turned bitmap plane, drawn through the back end into the SDL2 environment on SDL's offscreen driver; checked against cairo (shapes) and pixman (planes) within a tolerance, then against the committed reference PNG.
#include "GUIBitmapPlane_uDrw.h"
#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "CairoEllipse.h"
#include "PlaneProjection.h"
#include "PngFile.h"
#include "SDLOffscreen.h"
#include "TraceCapture.h"

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
typedef CGUICommonEnums E;

const int ciW = 200, ciH = 150;
const uint32_t cuiBackground = 0xFF202830u;

class CSceneWrap : public CGfxWrapuDrw
{
public:
    explicit CSceneWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
    using CGfxWrapuDrw::Arc;
    using CGfxWrapuDrw::Ellipse;
    using CGfxWrapuDrw::Refresh;
    using CGfxWrapuDrw::Ring;
};

// One shape of the scene: what the back end is asked and what cairo draws for it.
struct Shape_t
{
    enum Kind_t
    {
        ELLIPSE,
        ARC,
        RING
    } eKind;
    float x1, y1, x2, y2;  // the back end's rectangle
    float fWidth;          // ring width
    float fStart, fEnd, fRot;
    bool bFilled;
    uint32_t uiColor;
};

const Shape_t akScene[] = {
    {Shape_t::ELLIPSE, 6, 6, 62, 44, 0, 0, 360, 0, true, 0xFFD04030u},
    {Shape_t::ELLIPSE, 40, 20, 90, 60, 0, 0, 360, 0, true, 0x803070F0u},  // translucent over the first
    {Shape_t::ELLIPSE, 100, 6, 150, 50, 0, 0, 360, 0, false, 0xFF60E060u},
    {Shape_t::ELLIPSE, 104, 12, 146, 44, 0, 0, 360, 0, false, 0xA0FFFFFFu},
    {Shape_t::ARC, 152, 4, 196, 48, 0, 30, 300, 0, true, 0xFFE0C020u},
    {Shape_t::ARC, 150, 50, 198, 90, 0, 20, 160, 25, false, 0xFFFFFFFFu},
    {Shape_t::ARC, 8, 60, 60, 104, 0, -45, 120, 10, true, 0x90F040C0u},
    {Shape_t::RING, 64, 64, 120, 120, 9, 0, 360, 0, true, 0xFF40C0C0u},
    {Shape_t::RING, 70, 70, 114, 114, 6, 200, 340, 30, false, 0xFFF0F0F0u},
    {Shape_t::RING, 6, 100, 66, 146, 8, 10, 250, 0, true, 0x70FFD000u},
};

// The ellipse the builders make for a back-end rectangle: they get (x1, y1, x2 - 1, y2 - 1).
void EllipseOf(const Shape_t& s, double& rcx, double& rcy, double& ra, double& rb)
{
    ra = std::fabs((s.x2 - 1) - s.x1) / 2.0;
    rb = std::fabs((s.y2 - 1) - s.y1) / 2.0;
    rcx = std::fmax(s.x1, s.x2 - 1) - ra;
    rcy = std::fmax(s.y1, s.y2 - 1) - rb;
}

void CairoShape(cairo_t* cr, const Shape_t& s)
{
    double cx, cy, a, b;
    EllipseOf(s, cx, cy, a, b);
    const double t0 = std::fmin(s.fStart, s.fEnd), t1 = std::fmax(s.fStart, s.fEnd);
    const bool bFull = std::fmod(t1 - t0, 360.0) == 0.0;
    cairo_save(cr);
    // Lines put pixel centres on whole coordinates, fills at half ones, as cairo does.
    if (!s.bFilled)
        cairo_translate(cr, 0.5, 0.5);
    cairo_new_path(cr);
    switch (s.eKind)
    {
    case Shape_t::ELLIPSE:
        CairoEllipseArc(cr, cx, cy, a, b, s.fRot, 0, 360, true);
        cairo_close_path(cr);
        break;
    case Shape_t::ARC:
        if (!bFull)
            cairo_move_to(cr, cx, cy);
        CairoEllipseArc(cr, cx, cy, a, b, s.fRot, t0, t1, true);
        if (!bFull)
            cairo_close_path(cr);
        break;
    case Shape_t::RING:
        CairoEllipseArc(cr, cx, cy, a, b, s.fRot, t0, t1, true);
        CairoEllipseArc(cr, cx, cy, a - s.fWidth, b - s.fWidth, s.fRot, t0, t1, false);
        cairo_close_path(cr);
        break;
    }
    cairo_set_source_rgba(cr, ((s.uiColor >> 16) & 0xFF) / 255.0, ((s.uiColor >> 8) & 0xFF) / 255.0,
                          (s.uiColor & 0xFF) / 255.0, (s.uiColor >> 24) / 255.0);
    if (s.bFilled)
    {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    }
    else
    {
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DrawShape(CSceneWrap& rkWrap, const Shape_t& s)
{
    rkWrap.SetForegroundColor(s.uiColor);
    switch (s.eKind)
    {
    case Shape_t::ELLIPSE:
        rkWrap.Ellipse(CGUIRect(s.x1, s.y1, s.x2, s.y2), s.bFilled);
        break;
    case Shape_t::ARC:
        rkWrap.Arc(CGUIRect(s.x1, s.y1, s.x2, s.y2), s.fStart, s.fEnd, s.fRot, s.bFilled);
        break;
    case Shape_t::RING:
        rkWrap.Ring(CGUIRect(s.x1, s.y1, s.x2, s.y2), s.fWidth, s.fStart, s.fEnd, s.fRot, s.bFilled);
        break;
    }
}

// The plane's picture: four quadrants and a frame, drawn through the back end into the plane.
void FillPlane(CSceneWrap& rkWrap, GUIBitmapPlaneID_t uiID, float w, float h)
{
    ASSERT_TRUE(rkWrap.DrawToBitmap(uiID));
    const uint32_t auiColor[4] = {0xFFE04040u, 0xFF40E040u, 0xFF4040E0u, 0xFFE0E040u};
    for (int i = 0; i < 4; ++i)
    {
        rkWrap.SetForegroundColor(auiColor[i]);
        const float x = (i & 1) * w / 2, y = (i >> 1) * h / 2;
        rkWrap.FilledRect(CGUIRect(x, y, x + w / 2, y + h / 2));
    }
    rkWrap.SetForegroundColor(0xFFFFFFFFu);
    rkWrap.FilledRect(CGUIRect(0, 0, w, 2));
    rkWrap.FilledRect(CGUIRect(0, h - 2, w, h));
    ASSERT_TRUE(rkWrap.DrawToScreen());
}

std::string DataPath(const std::string& kName)
{
    return std::string(FL_SCENE_DATA_DIR) + "/" + kName;
}

struct Diff_t
{
    int iMaxChannel = 0;     // largest channel difference
    int iOver = 0;           // pixels with a channel difference above the tolerance
};

Diff_t Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int iTolerance,
               std::vector<uint32_t>* pkDiff = nullptr)
{
    Diff_t k;
    if (pkDiff != nullptr)
        pkDiff->assign(a.size(), 0xFF000000u);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        int iMax = 0;
        uint32_t uiDiffPixel = 0xFF000000u;
        for (int s = 0; s < 32; s += 8)
        {
            const int d = std::abs(int((a[i] >> s) & 0xFF) - int((b[i] >> s) & 0xFF));
            iMax = std::max(iMax, d);
            if (s < 24)
                uiDiffPixel |= uint32_t(std::min(255, d * 4)) << s;
        }
        k.iMaxChannel = std::max(k.iMaxChannel, iMax);
        k.iOver += iMax > iTolerance ? 1 : 0;
        if (pkDiff != nullptr)
            (*pkDiff)[i] = uiDiffPixel;
    }
    return k;
}

class ShapeSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UseOffscreenSDL(); }
    void TearDown() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (rkManager.HasGfxEnv())
            rkManager.DeleteGfxEnv();
    }
    CTraceCapture m_kTrace;
};
}  // namespace

TEST_F(ShapeSceneTest, SceneMatchesCairoAndPixmanAndTheReferencePicture)
{
    ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, ciW, ciH, 1, false));
    CGfxEnvSDL2& rkEnv = dynamic_cast<CGfxEnvSDL2&>(CGUIComponentManager::GetInstance().GetGfxEnv());
    std::vector<uint32_t> kOurs, kPeer(ciW * ciH, cuiBackground);
    {
        CSceneWrap kWrap(&rkEnv);
        kWrap.CreateScreen();
        kWrap.InvalidateRect(0, 0, ciW, ciH);
        kWrap.SetInvalidatedRect(0, 0, ciW, ciH);
        kWrap.SetCliprect(CGUIRect(0, 0, ciW, ciH));
        kWrap.SetForegroundColor(cuiBackground);
        kWrap.FilledRect(CGUIRect(0, 0, ciW, ciH));
        for (const Shape_t& s : akScene)
            DrawShape(kWrap, s);

        // A flat plane, and a translucent one turned 30 degrees about y (objects whose picture
        // the planes hold, at the places the planes show).
        CGUIObject kFlatObject(nullptr, CGUIRect(130, 100, 162, 116), NO_HANDLE);
        CGUIObject kTurnedObject(nullptr, CGUIRect(130, 118, 194, 150), NO_HANDLE);
        const GUIBitmapPlaneID_t uiFlat = kWrap.CreateBitmapPlane(kFlatObject, 32, 16);
        const GUIBitmapPlaneID_t uiTurned = kWrap.CreateBitmapPlane(kTurnedObject, 64, 32);
        auto& rkFlat = dynamic_cast<CGUIBitmapPlane_uDrw&>(kWrap.GetBitmapPlane(uiFlat));
        auto& rkTurned = dynamic_cast<CGUIBitmapPlane_uDrw&>(kWrap.GetBitmapPlane(uiTurned));
        FillPlane(kWrap, uiFlat, 32, 16);
        FillPlane(kWrap, uiTurned, 64, 32);
        rkTurned.RotateY(30);
        rkTurned.SetAlphaValue(200);
        rkFlat.DoDraw();
        rkTurned.DoDraw();
        ASSERT_TRUE(kWrap.Refresh(CGfxWrap::SINGLE_REFRESH));

        // What SDL shows is what the back end drew.
        kOurs.assign(ciW * ciH, 0);
        ASSERT_EQ(SDL_RenderReadPixels(rkEnv.GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, kOurs.data(), ciW * 4),
                  0)
            << SDL_GetError();
        const uint32_t* puiFrame = static_cast<const uint32_t*>(rkEnv.GetFrameBuffers()[0]);
        ASSERT_TRUE(std::equal(kOurs.begin(), kOurs.end(), puiFrame));

        // The peers: cairo's fills and 1-pixel strokes, the flat plane as a plain copy, the
        // turned one through pixman with the same projective transform.
        cairo_surface_t* pkSurface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(kPeer.data()), CAIRO_FORMAT_ARGB32, ciW, ciH, ciW * 4);
        cairo_t* cr = cairo_create(pkSurface);
        for (const Shape_t& s : akScene)
            CairoShape(cr, s);
        cairo_destroy(cr);
        cairo_surface_flush(pkSurface);
        cairo_surface_destroy(pkSurface);
        const uDrw_Bitmap* pkFlatTexture = rkFlat.GetInternalBitmap();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                kPeer[(100 + y) * ciW + 130 + x] = static_cast<const uint32_t*>(pkFlatTexture->m_pkData)[y * 32 + x];
        PixmanDrawPlane(rkTurned, kPeer.data(), ciW, ciH);
        kWrap.DeleteBitmapPlane(uiFlat);
        kWrap.DeleteBitmapPlane(uiTurned);
    }

    // Anti-aliased edges are computed differently, and the turned plane's edges may fall a pixel
    // apart: when this was written, 897 pixels differed by more than 8 and 165 by more than 48
    // (outline and plane edges). Drawing a translucent shape with its alpha applied twice, or a
    // shape in the wrong place, changes well over a thousand pixels by more than 48.
    const Diff_t kLoose = Compare(kOurs, kPeer, 8);
    EXPECT_LE(kLoose.iOver, 1200) << "pixels differing from cairo and pixman by more than 8";
    const Diff_t kEdges = Compare(kOurs, kPeer, 48);
    EXPECT_LE(kEdges.iOver, 220) << "pixels differing from cairo and pixman by more than 48";

    const std::string kReference = DataPath("ShapeScene.png");
    std::vector<uint32_t> kWant;
    int iW = 0, iH = 0;
    if (std::getenv("FL_UPDATE_REFERENCE_PICTURES") != nullptr)
    {
        ASSERT_TRUE(WritePngFile(kReference, ciW, ciH, kOurs, false));
    }
    ASSERT_TRUE(ReadPngFile(kReference, iW, iH, kWant)) << kReference;
    ASSERT_EQ(iW, ciW);
    ASSERT_EQ(iH, ciH);
    std::vector<uint32_t> kDiff;
    const Diff_t kRefDiff = Compare(kOurs, kWant, 0, &kDiff);
    if (kRefDiff.iOver != 0)
    {
        WritePngFile(DataPath("ShapeScene.actual.png"), ciW, ciH, kOurs, false);
        WritePngFile(DataPath("ShapeScene.diff.png"), ciW, ciH, kDiff, false);
        ADD_FAILURE() << kRefDiff.iOver << " pixels differ from " << kReference << " (largest channel difference "
                      << kRefDiff.iMaxChannel << "); ShapeScene.actual.png and ShapeScene.diff.png are beside it";
    }
}
