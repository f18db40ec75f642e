// End-to-end test in a real X11 window (run under xvfb-run): objects drawn through the back end, a PNG image loaded from a file, the presented pixels read back and compared.
#include "GUIComponentManager.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "PngFile.h"
#include "TraceCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
typedef CGUICommonEnums E;

const int ciWidth = 320, ciHeight = 200;
const ImageResource_t ceImage = static_cast<ImageResource_t>(1);
const int ciImageW = 24, ciImageH = 16, ciImageX = 200, ciImageY = 110;

// One thing on the screen: a filled rectangle, or the image at the rectangle's top-left corner.
struct Object_t
{
    CGUIRect kRect;
    uint32_t uiColor;
    bool bImage;
};

// Draws its objects the way the object tree does: each one that meets the invalidated
// rectangle, clipped to itself.
class CSceneWrap : public CGfxWrapuDrw
{
public:
    explicit CSceneWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::LoadImg;
    std::vector<Object_t> m_akObjects;
    std::vector<RefreshCall_t> m_aeRefreshes;

protected:
    void StartHandleDraw(const CGUIRect& kRect) override
    {
        for (const Object_t& o : m_akObjects)
        {
            if (!o.kRect.Overlaps(kRect))
                continue;
            SetCliprect(o.kRect);
            if (o.bImage)
            {
                BlitImg(ceImage, o.kRect.GetX1(), o.kRect.GetY1());
                continue;
            }
            SetForegroundColor(o.uiColor);
            FilledRect(o.kRect);
        }
    }
    uB_Bool Refresh(RefreshCall_t eCall) override
    {
        m_aeRefreshes.push_back(eCall);
        return CGfxWrapuDrw::Refresh(eCall);
    }
};

// Opaque colours on the left half, fully transparent on the right, one half-transparent column.
uint32_t ImagePixel(int x, int y)
{
    if (x == ciImageW / 2)
        return 0x80FFFFFFu;
    if (x > ciImageW / 2)
        return 0x00FF00FFu;
    return 0xFF000000u | (static_cast<uint32_t>(x * 10) << 16) | (static_cast<uint32_t>(y * 15) << 8) | 0x40u;
}

bool Near(uint32_t a, uint32_t b, int iTolerance)
{
    for (int iShift = 0; iShift < 32; iShift += 8)
    {
        const int d = int((a >> iShift) & 0xFF) - int((b >> iShift) & 0xFF);
        if (d < -iTolerance || d > iTolerance)
            return false;
    }
    return true;
}

class GfxSDL2WindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A real X window (xvfb-run provides the display); the software renderer keeps what was
        // presented readable.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("SDL_RENDER_VSYNC", "0", 1);
    }
    void TearDown() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (rkManager.HasGfxWrap())
            rkManager.DeleteGfxWrap();
        if (rkManager.HasGfxEnv())
            rkManager.DeleteGfxEnv();
    }

    std::vector<uint32_t> Presented(CGfxEnvSDL2& rkEnv)
    {
        std::vector<uint32_t> k(ciWidth * ciHeight, 0);
        EXPECT_EQ(SDL_RenderReadPixels(rkEnv.GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, k.data(), ciWidth * 4), 0)
            << SDL_GetError();
        return k;
    }

    CTraceCapture m_kTrace;
    CTempDir m_kDir;
};
}  // namespace

TEST_F(GfxSDL2WindowTest, ObjectsAndAnImageAppearInTheWindow)
{
    ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, ciWidth, ciHeight, 1, false));
    CGfxEnvSDL2& rkEnv = dynamic_cast<CGfxEnvSDL2&>(CGUIComponentManager::GetInstance().GetGfxEnv());
    ASSERT_TRUE(rkEnv.IsCreated()) << "no window: " << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    ASSERT_NE(rkEnv.GetRenderer(), nullptr);

    CSceneWrap* pkWrap = new CSceneWrap(&rkEnv);
    pkWrap->CreateScreen();
    pkWrap->SetWindowCaption(uB_String("Footlight end-to-end"));
    EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(rkEnv.GetWindowHandle())), "Footlight end-to-end");

    std::vector<uint32_t> kImage(ciImageW * ciImageH);
    for (int y = 0; y < ciImageH; ++y)
        for (int x = 0; x < ciImageW; ++x)
            kImage[y * ciImageW + x] = ImagePixel(x, y);
    const std::string kPath = m_kDir.File("image.png");
    ASSERT_TRUE(WritePngFile(kPath, ciImageW, ciImageH, kImage, true));
    pkWrap->LoadImg(uB_String(kPath.c_str()), ceImage);
    ASSERT_TRUE(pkWrap->ImageExists(ceImage));

    const uint32_t uiBackground = 0xFF202040u, uiRed = 0xFFC00000u, uiGreen = 0xFF00A000u;
    pkWrap->m_akObjects = {
        {CGUIRect(0, 0, ciWidth, ciHeight), uiBackground, false},
        {CGUIRect(20, 20, 120, 80), uiRed, false},
        {CGUIRect(100, 60, 180, 140), uiGreen, false},
        {CGUIRect(ciImageX, ciImageY, ciImageX + ciImageW, ciImageY + ciImageH), 0, true},
    };
    // Two rectangles: the frame is drawn in two parts and presented once, after the last.
    pkWrap->InvalidateRect(0, 0, ciWidth, 100);
    pkWrap->InvalidateRect(0, 100, ciWidth, ciHeight);
    pkWrap->RedrawGUI();
    EXPECT_EQ(pkWrap->m_aeRefreshes,
              (std::vector<CGfxWrap::RefreshCall_t>{CGfxWrap::FIRST_REFRESH_OF_FRAME, CGfxWrap::LAST_REFRESH_OF_FRAME}));

    // What the window shows is exactly the frame buffer...
    const std::vector<uint32_t> kShown = Presented(rkEnv);
    const uint32_t* puiFrame = static_cast<const uint32_t*>(rkEnv.GetFrameBuffers()[0]);
    ASSERT_EQ(0, std::memcmp(kShown.data(), puiFrame, kShown.size() * 4));

    // ...and the frame buffer holds the scene.
    for (int y = 0; y < ciHeight; ++y)
        for (int x = 0; x < ciWidth; ++x)
        {
            const uint32_t uiShown = kShown[y * ciWidth + x];
            uint32_t uiExpected = uiBackground;
            if (x >= 20 && x < 120 && y >= 20 && y < 80)
                uiExpected = uiRed;
            if (x >= 100 && x < 180 && y >= 60 && y < 140)
                uiExpected = uiGreen;
            const bool bImage = x >= ciImageX && x < ciImageX + ciImageW && y >= ciImageY && y < ciImageY + ciImageH;
            if (!bImage)
            {
                ASSERT_EQ(uiShown, uiExpected) << x << "," << y;
                continue;
            }
            const uint32_t uiSource = ImagePixel(x - ciImageX, y - ciImageY);
            const uint32_t uiAlpha = uiSource >> 24;
            if (uiAlpha == 0)
                ASSERT_EQ(uiShown, uiExpected) << "transparent image pixel at " << x << "," << y;
            else if (uiAlpha == 255)
                ASSERT_TRUE(Near(uiShown, uiSource, 3)) << "opaque image pixel at " << x << "," << y;
            else
                ASSERT_TRUE(Near(uiShown, 0xFF908FA0u, 3)) << "half of white over the background at " << x << "," << y
                                                          << ": " << std::hex << uiShown;
        }

    // A second frame redraws only what was invalidated: the red panel turns blue where the
    // rectangle meets it.
    pkWrap->m_akObjects[1].uiColor = 0xFF0000C0u;
    pkWrap->m_aeRefreshes.clear();
    pkWrap->InvalidateRect(30, 30, 50, 40);
    pkWrap->RedrawGUI();
    EXPECT_EQ(pkWrap->m_aeRefreshes, std::vector<CGfxWrap::RefreshCall_t>{CGfxWrap::SINGLE_REFRESH});
    const std::vector<uint32_t> kSecond = Presented(rkEnv);
    for (int y = 0; y < ciHeight; ++y)
        for (int x = 0; x < ciWidth; ++x)
        {
            const bool bChanged = x >= 30 && x < 50 && y >= 30 && y < 40;
            ASSERT_EQ(kSecond[y * ciWidth + x], bChanged ? 0xFF0000C0u : kShown[y * ciWidth + x]) << x << "," << y;
        }
}
