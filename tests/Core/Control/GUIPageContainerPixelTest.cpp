// The page container drawn for real: its nine-patch background and page indicators from PNG files, through the software graphics wrapper into a memory ARGB32 screen.
#include "../ResourceIds.h"
#include "Control/GUIPageContainer.h"
#include "MemoryScreenSupport.h"
#include "PngFile.h"

#include <gtest/gtest.h>

namespace
{
// Opaque ARGB32 colours the probes compare against: black screen, red frame, blue inside, green
// active indicator and white inactive indicator.
const uB_UInt cuiBackground = 0xFF000000u;
const uB_UInt cuiFrame = 0xFFFF0000u;
const uB_UInt cuiInside = 0xFF0000FFu;
const uB_UInt cuiActive = 0xFF00FF00u;
const uB_UInt cuiInactive = 0xFFFFFFFFu;


// 100 x 80 screen. Image 1: 10 x 10, a 2-pixel red frame around blue; 2: 4 x 4 green; 3: 4 x 4 white.
class GUIPageContainerPixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both singletons are dropped before each test, so image registrations and event state
        // from an earlier test cannot leak into this one.
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_pkScreen.reset(new CMemoryScreen(100, 80, cuiBackground));
        std::vector<uint32_t> auiFramed(100, cuiInside);
        // Any pixel within two of an edge becomes frame. For example, x = 1 and x = 8 are red, and
        // x = 2..7 at y = 2..7 stay blue.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (x < 2 || x >= 8 || y < 2 || y >= 8)
                    auiFramed[size_t(y) * 10 + x] = cuiFrame;
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        const struct
        {
            const char* pcName;
            int w, h;
            std::vector<uint32_t> aui;
        } akImages[] = {{"framed.png", 10, 10, auiFramed},
                        {"active.png", 4, 4, std::vector<uint32_t>(16, cuiActive)},
                        {"inactive.png", 4, 4, std::vector<uint32_t>(16, cuiInactive)}};
        // Ids are handed out in table order, so Img(1) is the framed image, Img(2) the green one
        // and Img(3) the white one.
        int i = 1;
        for (const auto& k : akImages)
        {
            const std::string kPath = m_kDir.File(k.pcName);
            // ASSERT in SetUp ends the setup at the first PNG that cannot be written, before an
            // unwritten file is registered.
            ASSERT_TRUE(WritePngFile(kPath, k.w, k.h, k.aui, false));
            rkResources.RegisterImageResource(uB_String(kPath.c_str()), Img(i++), false);
        }
        m_pkRoot.reset(new CTestRoot(100, 80));
    }
    void TearDown() override
    {
        // The root is released before the screen, the reverse of the order SetUp creates them in,
        // and the singletons go last.
        m_pkRoot.reset();
        m_pkScreen.reset();
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
    }
    void Draw(CGUIPageContainer& rk)
    {
        m_pkRoot->UpdateInvalidation();
        // Clearing first means every probe sees only this draw, not pixels left from the previous
        // one.
        m_pkScreen->Clear(cuiBackground);
        rk.HandleDraw(CGUIRect(0, 0, 100, 80));
    }
    uB_UInt At(int x, int y) const { return m_pkScreen->At(x, y); }

    CTempDir m_kDir;
    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

TEST_F(GUIPageContainerPixelTest, NinePatchBackgroundAndTheCurrentPagesIndicator)
{
    // 60 x 40 at (10, 10): indicators 4 x 4 from the active image, centred at the bottom:
    // x 34..38, 38..42, 42..46 and y 46..50.
    CGUIPageContainer* pk = new CGUIPageContainer(m_pkRoot.get(), 10, 10, 60, 40, static_cast<ObjectHandle_t>(2));
    pk->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    pk->SetBGImage(Img(1));
    // Borders of 2 match the frame's thickness. The 2-pixel frame therefore stays at every edge of
    // the 60 x 40 area while the blue middle stretches, which (11, 30) and (68, 30) check.
    pk->GetNinePatch().Assign(2, 2, 2, 2);
    pk->SetIndicatorImages(Img(3), Img(2));
    // Three children give three pages and so three indicators. The first page is current before
    // any scroll.
    for (int i = 0; i < 3; ++i)
        new CGUIObject(pk, 0, 0, 5, 5, static_cast<ObjectHandle_t>(10 + i));
    Draw(*pk);
    struct Probe
    {
        int x, y;
        uB_UInt ui;
    };
    // (9, 9) and (70, 50) lie just outside the container's top-left and bottom-right corners. (33,
    // 47) and (46, 47) flank the indicator row, and (40, 45) lies just above it.
    const Probe akFirst[] = {
        {9, 9, cuiBackground},   {10, 10, cuiFrame},   {11, 30, cuiFrame},  {12, 12, cuiInside},
        {67, 47, cuiInside},     {68, 30, cuiFrame},   {69, 49, cuiFrame},  {70, 50, cuiBackground},
        {40, 20, cuiInside},     {34, 46, cuiActive},  {37, 49, cuiActive}, {38, 46, cuiInactive},
        {45, 49, cuiInactive},   {33, 47, cuiInside},  {46, 47, cuiInside}, {40, 45, cuiInside},
    };
    for (const Probe& k : akFirst)
        EXPECT_EQ(At(k.x, k.y), k.ui) << k.x << "," << k.y;

    pk->ScrollTo(1);
    // In step mode the shared timer advances by exactly one tick, so the scroll begun by ScrollTo
    // moves on before the redraw. The mode is switched off again afterwards.
    CGUIComponentManager::GetInstance().GetTimer().SetStepMode(true);
    CGUIComponentManager::GetInstance().GetTimer().NextTick();
    CGUIComponentManager::GetInstance().GetTimer().Process();
    CGUIComponentManager::GetInstance().GetTimer().SetStepMode(false);
    Draw(*pk);
    EXPECT_EQ(At(35, 47), cuiInactive);
    EXPECT_EQ(At(39, 47), cuiActive) << "the second page is current";
    EXPECT_EQ(At(43, 47), cuiInactive);
}
}  // namespace
