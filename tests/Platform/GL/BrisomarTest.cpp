// The OpenGL bitmap planes on Mesa's software renderer: texture sizes and coordinates, drawing to the screen read back with glReadPixels, and drawing into the planes by copy and through the frame-buffer object.
#include "Feldwinn.h"
#include "GLTestSupport.h"
#include "GUIObject.h"
#include "TraceCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

// WarmUp returns at once while this is null.
CGfxEnvSDL2* CGLWindow::ms_pkEnv = nullptr;

// A filled rectangle and a plane, each drawn once.
void CGLWindow::WarmUp()
{
    // With no created window there is no context to draw with, so nothing happens.
    if (ms_pkEnv == nullptr || !ms_pkEnv->IsCreated())
        return;
    CTestGfxWrapGL kGfx(ms_pkEnv);
    // The whole window is invalidated and used as the clip rectangle, so both draws below reach
    // the screen.
    kGfx.SetInvalidatedRect(0, 0, ciGLWidth, ciGLHeight);
    kGfx.SetCliprect(CGUIRect(0, 0, ciGLWidth, ciGLHeight));
    kGfx.FilledRect(CGUIRect(0.0f, 0.0f, 10.0f, 10.0f));
    CGUIObject kObject(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, NO_HANDLE);
    CFeldwinn kPlane(1, kObject, 10.0f, 10.0f);
    kPlane.DoDraw();
    // glFinish blocks until both draws have completed.
    glFinish();
}
namespace
{
::testing::Environment* const gpkWindow = ::testing::AddGlobalTestEnvironment(new CGLWindow);

// Colours are 0xAARRGGBB, all opaque.
const uint32_t cuiBlack = 0xFF000000u;
const uint32_t cuiRed = 0xFFFF0000u;
const uint32_t cuiGreen = 0xFF00FF00u;
const uint32_t cuiBlue = 0xFF0000FFu;

class BrisomarTest : public GLFixture
{
protected:
    // A plane of the object's size, cleared to the colour.
    CBrisomar& MakePlane(const CGUIObject& kObject, uint32_t uiColour)
    {
        // The plane takes the object's size and is owned by the graphics wrapper, which returns it
        // by ID.
        const GUIBitmapPlaneID_t uiID = m_pkGfx->CreateBitmapPlane(kObject, kObject.GetWidth(), kObject.GetHeight());
        CBrisomar& rkPlane = dynamic_cast<CBrisomar&>(m_pkGfx->GetBitmapPlane(uiID));
        // Splits 0xAARRGGBB into red, green, blue and alpha; 0xFF204060 gives 0x20, 0x40, 0x60 and
        // 0xFF.
        rkPlane.Clear((uiColour >> 16) & 0xFF, (uiColour >> 8) & 0xFF, uiColour & 0xFF, uiColour >> 24);
        return rkPlane;
    }
    // The plane's texels as 0xAARRGGBB, rows from the top of the plane.
    std::vector<uint32_t> PlaneTexels(CBrisomar& rkPlane)
    {
        // The unique_ptr owns and frees the returned array.
        std::unique_ptr<uB_TArray<unsigned char>> pkData(m_pkGfx->GetBitmapPlaneData(rkPlane.GetID()));
        const int iW = static_cast<int>(rkPlane.GetWidth()), iH = static_cast<int>(rkPlane.GetHeight());
        std::vector<uint32_t> aui(static_cast<size_t>(iW) * iH);
        // Missing or short data gives an empty vector, which the callers' size checks then reject.
        if (pkData == nullptr || pkData->GetQuantity() < aui.size() * 4)
            return {};
        for (int y = 0; y < iH; ++y)
            for (int x = 0; x < iW; ++x)
                aui[static_cast<size_t>(y) * iW + x] = ARGB(&(*pkData)[4u * ((iH - 1 - y) * iW + x)]);
        return aui;
    }
};
}  // namespace

// The window in OpenGL mode: a current compatibility context (the modules draw from client-side
// arrays), double-buffered, with a depth buffer for planes that test depth.
TEST(GfxEnvSDL2OpenGL, WindowHasACompatibilityContextWithDepthBuffer)
{
    CGfxEnvSDL2* pkEnv = CGLWindow::Env();
    ASSERT_NE(pkEnv, nullptr);
    ASSERT_TRUE(pkEnv->IsCreated());
    EXPECT_NE(pkEnv->GetWindowFlags() & SDL_WINDOW_OPENGL, 0u);
    ASSERT_NE(SDL_GL_GetCurrentContext(), nullptr);
    int iValue = -1;
    EXPECT_EQ(SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &iValue), 0);
    EXPECT_EQ(iValue, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    EXPECT_EQ(SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &iValue), 0);
    EXPECT_EQ(iValue, 1);
    GLint iDepthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &iDepthBits);
    EXPECT_GE(iDepthBits, 16);
    // GetFrameBuffers returns null in OpenGL mode.
    EXPECT_EQ(pkEnv->GetFrameBuffers(), nullptr);
    EXPECT_TRUE(pkEnv->SwapBuffers());
}

TEST_F(BrisomarTest, TextureIsRoundedToPowersOfTwoAndCoordinatesCoverTheUsedPart)
{
    struct Case_t
    {
        // Used part = size / rounded size: 300 / 512 = 0.5859375 and 200 / 256 = 0.78125; 64 stays
        // 64, so U is 1; 0.5 rounds to 0, giving a U of 0; and a height of 0 gives a V of 0.
        float fWidth, fHeight, fUsedU, fUsedV;
    } akCases[] = {
        {300.0f, 200.0f, 0.5859375f, 0.78125f},
        {64.0f, 33.0f, 1.0f, 33.0f / 64.0f},
        {0.5f, 10.0f, 0.0f, 10.0f / 16.0f},
        {7.0f, 0.0f, 7.0f / 8.0f, 0.0f},
    };
    CGUIObject kObject(nullptr, 0.0f, 0.0f, 300.0f, 200.0f, NO_HANDLE);
    for (const Case_t& k : akCases)
    {
        SCOPED_TRACE(testing::Message() << k.fWidth << " x " << k.fHeight);
        CBrisomar kPlane(1, kObject, k.fWidth, k.fHeight);
        EXPECT_NE(kPlane.GetTextureID(), 0u);
        EXPECT_FLOAT_EQ(kPlane.GetTexUsedU(), k.fUsedU);
        EXPECT_FLOAT_EQ(kPlane.GetTexUsedV(), k.fUsedV);
        EXPECT_EQ(kPlane.GetBytesPerPixel(), 4);
        // Each plane here is stored flipped in Y, as OpenGL's rows run from the bottom.
        EXPECT_TRUE(kPlane.IsYFlipped());
        // Read back as set, whatever the used part (none is kept without one).
        if (k.fUsedV == 0.0f)
            continue;
        EXPECT_FLOAT_EQ(kPlane.GetTopLeftV(), 0.0f);
        EXPECT_FLOAT_EQ(kPlane.GetBottomLeftV(), 1.0f);
        EXPECT_FLOAT_EQ(kPlane.GetBottomRightV(), 1.0f);
        EXPECT_FLOAT_EQ(kPlane.GetTopRightV(), 0.0f);
    }
    // Sizes round up to a power of two; exactly 256 stays, and anything below 1, including
    // negative sizes, gives 0.
    EXPECT_EQ(CBrisomar::RoundedLength(300.0f), 512u);
    EXPECT_EQ(CBrisomar::RoundedLength(200.0f), 256u);
    EXPECT_EQ(CBrisomar::RoundedLength(256.0f), 256u);
    EXPECT_EQ(CBrisomar::RoundedLength(1.0f), 1u);
    EXPECT_EQ(CBrisomar::RoundedLength(0.9f), 0u);
    EXPECT_EQ(CBrisomar::RoundedLength(-5.0f), 0u);
}

TEST_F(BrisomarTest, VSettersAndGettersAgreeAndStoreFlipped)
{
    CGUIObject kObject(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, NO_HANDLE);
    CBrisomar kPlane(1, kObject, 100.0f, 100.0f);
    kPlane.SetTopLeftV(0.25f);
    kPlane.SetBottomLeftV(0.75f);
    kPlane.SetBottomRightV(0.5f);
    kPlane.SetTopRightV(0.125f);
    EXPECT_FLOAT_EQ(kPlane.GetTopLeftV(), 0.25f);
    EXPECT_FLOAT_EQ(kPlane.GetBottomLeftV(), 0.75f);
    EXPECT_FLOAT_EQ(kPlane.GetBottomRightV(), 0.5f);
    EXPECT_FLOAT_EQ(kPlane.GetTopRightV(), 0.125f);
    // OpenGL counts rows from the bottom: the stored top-left V is 1 - 0.25 of the used part.
    EXPECT_FLOAT_EQ(kPlane.CGUIBitmapPlane::GetTopLeftV(), 0.75f);
    const uB_TArray<float>& avVertices = kPlane.GetVertices();
    // Four x, y corner pairs at plus or minus half the size around the plane's centre.
    const float afExpected[8] = {-50, 50, -50, -50, 50, -50, 50, 50};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(avVertices[i], afExpected[i]) << i;
    kPlane.SetWidth(40.0f, true);
    // SetWidth with true recomputes the vertices: half of 40 puts the first x at -20.
    EXPECT_FLOAT_EQ(kPlane.GetVertices()[0], -20.0f);
}

TEST_F(BrisomarTest, PlaneDrawnAtItsPlaceCoversExactlyItsRectangle)
{
    CGUIObject kObject(nullptr, 40.0f, 30.0f, 100.0f, 60.0f, NO_HANDLE);
    CBrisomar& rkPlane = MakePlane(kObject, cuiRed);
    rkPlane.SetPos2D(0.0f, 0.0f);
    rkPlane.DoDraw();
    const Box_t k = Find(cuiRed, 8);
    // The box bounds are inclusive: 40 + 100 - 1 = 139 and 30 + 60 - 1 = 89.
    EXPECT_EQ(k.x1, 40);
    EXPECT_EQ(k.y1, 30);
    EXPECT_EQ(k.x2, 139);
    EXPECT_EQ(k.y2, 89);
    // One pixel left of the plane and one pixel above it stay black.
    EXPECT_EQ(Pixel(39, 60), cuiBlack);
    EXPECT_EQ(Pixel(90, 29), cuiBlack);
}

TEST_F(BrisomarTest, PlaneWiderThanTheScreenIsScaledToFitCentred)
{
    CGUIObject kObject(nullptr, 0.0f, 70.0f, 2.0f * ciGLWidth, 100.0f, NO_HANDLE);
    CBrisomar& rkPlane = MakePlane(kObject, cuiGreen);
    rkPlane.SetPos2D(0.0f, 0.0f);
    rkPlane.DoDraw();
    const Box_t k = Find(cuiGreen, 8);
    // The plane is twice the screen width and is shrunk to span the screen edge to edge, while its
    // height stays at 100 rows from y = 70.
    EXPECT_EQ(k.x1, 0);
    EXPECT_EQ(k.x2, ciGLWidth - 1);
    EXPECT_EQ(k.y1, 70);
    EXPECT_EQ(k.y2, 169);
}

TEST_F(BrisomarTest, ZAngleTurnsThePlane)
{
    // Top half red, bottom half blue; turned by 90 degrees the top goes to the right.
    CGUIObject kObject(nullptr, 110.0f, 100.0f, 100.0f, 40.0f, NO_HANDLE);
    CBrisomar& rkPlane = MakePlane(kObject, cuiBlue);
    // While DrawToBitmap is active, FilledRect draws into the plane's top 20 rows; DrawToScreen
    // then switches back to the window.
    ASSERT_TRUE(m_pkGfx->DrawToBitmap(rkPlane.GetID()));
    m_pkGfx->SetForegroundColor(cuiRed);
    m_pkGfx->FilledRect(CGUIRect(0.0f, 0.0f, 100.0f, 20.0f));
    ASSERT_TRUE(m_pkGfx->DrawToScreen());
    ResetScreen(cuiBlack);
    rkPlane.RotateZ(90.0f);
    rkPlane.DoDraw();
    const Box_t kRed = Find(cuiRed, 8), kBlue = Find(cuiBlue, 8);
    // Centre (160, 120): the turned plane spans 140 ... 179 across and 70 ... 169 down.
    EXPECT_NEAR(kRed.x1, 160, 1);
    EXPECT_NEAR(kRed.x2, 179, 1);
    EXPECT_NEAR(kBlue.x1, 140, 1);
    EXPECT_NEAR(kBlue.x2, 159, 1);
    EXPECT_NEAR(kRed.y1, 70, 1);
    EXPECT_NEAR(kRed.y2, 169, 1);
}

TEST_F(BrisomarTest, AlphaValuesMixThePlaneThroughTheColour)
{
    struct Case_t
    {
        uB_UByte ubAlpha;
        uint32_t uiExpected;
    } akCases[] = {
        {255, 0xFFFF0000u},
        {128, 0xFF80007Fu},
        {0, cuiBlue},
    };
    CGUIObject kObject(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, NO_HANDLE);
    CBrisomar& rkPlane = MakePlane(kObject, cuiRed);
    for (const Case_t& k : akCases)
    {
        SCOPED_TRACE(static_cast<int>(k.ubAlpha));
        ResetScreen(cuiBlue);
        rkPlane.SetAlphaValues(k.ubAlpha, 0, 0, 0);
        EXPECT_EQ(rkPlane.GetAlpha(), k.ubAlpha);
        rkPlane.DoDraw();
        EXPECT_TRUE(Near(Pixel(25, 25), k.uiExpected, 2)) << std::hex << Pixel(25, 25);
    }
    const uB_TArray<uB_UByte>& aubColor = rkPlane.GetColors();
    // After the last case (alpha 0), the 16 colour bytes, four per corner, still hold red 255,
    // while the alpha bytes are 0.
    ASSERT_EQ(aubColor.GetQuantity(), 16u);
    EXPECT_EQ(aubColor[0], 255);
    EXPECT_EQ(aubColor[3], 0);
    EXPECT_EQ(aubColor[7], 0);
}

TEST_F(BrisomarTest, TexelAlphaBlendsWhenThePlaneIsOpaque)
{
    CGUIObject kObject(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, NO_HANDLE);
    // Texel alpha 0x80 on an opaque plane gives the same mix as plane alpha 128.
    CBrisomar& rkPlane = MakePlane(kObject, 0x80FF0000u);
    ResetScreen(cuiBlue);
    rkPlane.DoDraw();
    EXPECT_TRUE(Near(Pixel(25, 25), 0xFF80007Fu, 2)) << std::hex << Pixel(25, 25);
}

// Both kinds of plane: by copy from the frame buffer, and through the frame-buffer object.
class PlaneKindTest : public BrisomarTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PlaneKindTest, ClearThenGetDataGivesTheClearColour)
{
    // true draws the plane by copying from the frame buffer; false draws through the frame-buffer
    // object.
    m_pkGfx->m_bCopyPlanes = GetParam();
    CGUIObject kObject(nullptr, 0.0f, 0.0f, 30.0f, 20.0f, NO_HANDLE);
    CBrisomar& rkPlane = MakePlane(kObject, 0xFF204060u);
    const std::vector<uint32_t> aui = PlaneTexels(rkPlane);
    // 30 * 20 = 600 texels.
    ASSERT_EQ(aui.size(), 600u);
    for (uint32_t ui : aui)
        ASSERT_EQ(ui, 0xFF204060u) << std::hex << ui;
    // Creating and clearing a plane leaves no plane in use, shown as ID 0.
    EXPECT_EQ(m_pkGfx->GetUsedBitmapPlaneID(), 0u);
}

TEST_P(PlaneKindTest, RectanglesDrawnIntoThePlaneLandInItsTextureOverItsImage)
{
    m_pkGfx->m_bCopyPlanes = GetParam();
    CGUIObject kObject(nullptr, 200.0f, 150.0f, 40.0f, 30.0f, NO_HANDLE);
    CBrisomar& rkPlane = MakePlane(kObject, cuiGreen);
    ResetScreen(cuiBlack);
    ASSERT_TRUE(m_pkGfx->DrawToBitmap(rkPlane.GetID()));
    // While drawing to the plane, the virtual screen width is the plane's 40; after DrawToScreen
    // it is the window's width again.
    EXPECT_EQ(m_pkGfx->GetVirtualScreenWidth(), 40u);
    m_pkGfx->SetForegroundColor(cuiRed);
    m_pkGfx->FilledRect(CGUIRect(10.0f, 5.0f, 20.0f, 25.0f));
    ASSERT_TRUE(m_pkGfx->DrawToScreen());
    EXPECT_EQ(m_pkGfx->GetVirtualScreenWidth(), static_cast<uB_UInt>(ciGLWidth));
    if (!GetParam())
    {
        // Through the frame-buffer object the screen is not touched.
        EXPECT_EQ(Find(cuiRed, 0).x2, -1);
        EXPECT_EQ(Find(cuiGreen, 0).x2, -1);
    }
    const std::vector<uint32_t> aui = PlaneTexels(rkPlane);
    ASSERT_EQ(aui.size(), 1200u);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const bool bInside = x >= 10 && x < 20 && y >= 5 && y < 25;
            // PlaneTexels returns rows from the top, so the rectangle's y range 5 to 24 is read as
            // drawn.
            ASSERT_EQ(aui[static_cast<size_t>(y) * 40 + x], bInside ? cuiRed : cuiGreen) << x << ", " << y;
        }
    // Drawn back at its place, the plane shows the same picture.
    ResetScreen(cuiBlack);
    m_pkGfx->SetInvalidatedRect(0, 0, ciGLWidth, ciGLHeight);
    rkPlane.DoDraw();
    // Plane origin (200, 150) plus (15, 15) lies inside the red rectangle; plus (5, 15) lies left
    // of it, on green.
    EXPECT_EQ(Pixel(215, 165), cuiRed);
    EXPECT_EQ(Pixel(205, 165), cuiGreen);
}

INSTANTIATE_TEST_SUITE_P(CopyAndFrameBufferObject, PlaneKindTest, ::testing::Values(true, false));

TEST_F(BrisomarTest, IncompleteFrameBufferObjectIsLoggedAndRefusesDrawing)
{
    CTraceCapture kTrace;
    // A zero width gives the frame-buffer object an attachment it cannot complete.
    CGUIObject kObject(nullptr, 0.0f, 0.0f, 0.0f, 10.0f, NO_HANDLE);
    const GUIBitmapPlaneID_t uiID = m_pkGfx->CreateBitmapPlane(kObject, 0.0f, 10.0f);
    CFeldwinn& rkPlane = dynamic_cast<CFeldwinn&>(m_pkGfx->GetBitmapPlane(uiID));
    EXPECT_FALSE(rkPlane.IsComplete());
    // The render surface exists even though it is incomplete.
    EXPECT_NE(rkPlane.GetRenderSurface(), 0u);
    EXPECT_EQ(kTrace.Count("CFeldwinn::CreateRenderSurface: GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT.\n"), 1u);
    EXPECT_FALSE(m_pkGfx->DrawToBitmap(uiID));
    GLint iBound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &iBound);
    // The refused DrawToBitmap leaves the default frame buffer, 0, bound.
    EXPECT_EQ(iBound, 0);
    m_pkGfx->DrawToScreen();

    CGUIObject kGood(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, NO_HANDLE);
    CFeldwinn& rkGood = dynamic_cast<CFeldwinn&>(m_pkGfx->GetBitmapPlane(m_pkGfx->CreateBitmapPlane(kGood, 10.0f, 10.0f)));
    // A plane of non-zero size is complete, which ties the failure above to the zero width.
    EXPECT_TRUE(rkGood.IsComplete());
}

TEST_F(BrisomarTest, FilledRectIsClippedByTheClipRectangle)
{
    m_pkGfx->SetCliprect(CGUIRect(20.0f, 20.0f, 60.0f, 50.0f));
    m_pkGfx->SetForegroundColor(cuiRed);
    m_pkGfx->FilledRect(CGUIRect(0.0f, 0.0f, 100.0f, 100.0f));
    const Box_t k = Find(cuiRed, 0);
    EXPECT_EQ(k.x1, 20);
    EXPECT_EQ(k.y1, 20);
    // The clip rectangle is 40 by 30 from (20, 20), so filling stops at x = 59 and y = 49
    // inclusive.
    EXPECT_EQ(k.x2, 59);
    EXPECT_EQ(k.y2, 49);
}
