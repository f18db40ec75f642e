// The layer container over the SDL2 environment with a second software layer: children drawn into the layer, the layer's visibility and visible region, the placeholder, and its stream record.
#include "MemoryScreenSupport.h"
#include "SelectionTestSupport.h"

#include "Control/GUIGeometryObject.h"
#include "Control/GUILayerContainer.h"
#include "GUIControlClassID.h"
#include "GfxEnvNull.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "SDLOffscreen.h"

#include <cstring>

namespace
{
// 7 is the software layer that SetUp adds. Layer 0 is the window's frame buffer.
const uB_UInt cuiLayer = 7;
const int W = 200;
const int H = 150;
// Grey and red are the placeholder's fill and diagonal, as the placeholder cases check.
const uB_UInt cuiGrey = 0xFF888888u;
const uB_UInt cuiRed = 0xFFFF0000u;

// The using declaration makes CGfxWrap::SetInvalidatedRect public, so Draw can mark the whole
// screen before drawing.
class CLayerWrap : public CGfxWrapuDrw
{
public:
    explicit CLayerWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::SetInvalidatedRect;
};

// A 200 x 150 SDL2 window (offscreen) with its frame buffer as the main layer 0 and a software
// layer 7 of the same size in memory the test reads.
class GUILayerContainerTest : public ::testing::Test
{
protected:
    // Offscreen SDL is chosen once for the suite, before any window is created in SetUp.
    static void SetUpTestSuite() { UseOffscreenSDL(); }
    void SetUp() override
    {
        // Any event handler left over is removed, so each test starts with a new one.
        CGUIEventHandler::DeleteInstance();
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, W, H, 1, false));
        m_pkEnv = &CGUIComponentManager::GetInstance().GetGfxEnv();
        LayerConfiguration_t k;
        k.m_uiLayerID = cuiLayer;
        k.m_ePixFormat = CGUICommonEnums::ARGB_8888;
        k.m_uiNumBuffers = 1;
        // The layer's only buffer is the fixture's own vector, so InLayer reads drawn pixels from
        // it directly. The vector is a member, so it outlives TearDown's deletion of the
        // environment.
        k.m_pkBuffers[0] = m_akLayer.data();
        // Padded and visible widths equal the width, so a row is exactly W pixels and InLayer can
        // index it with y * W + x.
        k.m_uiWidth = k.m_uiPaddedWidth = k.m_uiVisibleWidth = W;
        k.m_uiHeight = k.m_uiVisibleHeight = H;
        ASSERT_TRUE(m_pkEnv->AddLayer(k));
        // The layers are initialised before the wrap creates its screen.
        m_pkEnv->InitLayers();
        m_pkWrap.reset(new CLayerWrap(m_pkEnv));
        m_pkWrap->CreateScreen();
        m_pkRoot.reset(new CTestRoot(W, H));
    }
    // The root and its objects go first, then the wrap, then the environment they draw through.
    // The event handler and resource manager go last, so the next SetUp builds fresh ones.
    void TearDown() override
    {
        m_pkRoot.reset();
        m_pkWrap.reset();
        CGUIComponentManager::GetInstance().DeleteGfxEnv();
        CGUIEventHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteResourceManager();
    }
    void Draw()
    {
        // Each pass first clears the layer to 0 and the main buffer to opaque black, so any other
        // pixel value was drawn in this pass.
        std::fill(m_akLayer.begin(), m_akLayer.end(), 0u);
        uB_UInt* pui = static_cast<uB_UInt*>(m_pkEnv->GetFrameBuffers()[0]);
        std::fill(pui, pui + W * H, 0xFF000000u);
        m_pkRoot->UpdateInvalidation();
        // The whole screen is marked invalid and set as the clip before the root draws, so every
        // object redraws.
        m_pkWrap->SetInvalidatedRect(0, 0, W, H);
        m_pkWrap->SetCliprect(CGUIRect(0, 0, W, H));
        m_pkRoot->HandleDraw(CGUIRect(0, 0, W, H));
    }
    uB_UInt Main(int x, int y) const { return static_cast<const uB_UInt*>(m_pkEnv->GetFrameBuffers()[0])[y * W + x]; }
    uB_UInt InLayer(int x, int y) const { return m_akLayer[static_cast<size_t>(y) * W + x]; }
    std::string Region() const
    {
        uB_UInt w = 0, h = 0;
        // The visible size comes from one call and the visible origin from the layer's
        // configuration. They are formatted as "x,y wxh", for example "0,0 100x80".
        m_pkEnv->GetLayerVisibleSize(cuiLayer, w, h);
        LayerConfiguration_t k;
        m_pkEnv->GetLayerConfigForID(cuiLayer, k);
        return std::to_string(k.m_iVisibleXPos) + "," + std::to_string(k.m_iVisibleYPos) + " " + std::to_string(w) +
               "x" + std::to_string(h);
    }

    std::vector<uB_UInt> m_akLayer = std::vector<uB_UInt>(static_cast<size_t>(W) * H, 0u);
    CGfxEnv* m_pkEnv = nullptr;
    std::unique_ptr<CLayerWrap> m_pkWrap;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

TEST_F(GUILayerContainerTest, ChildrenDrawIntoTheLayerWithTheContainersCornerAsOrigin)
{
    CGUILayerContainer* pk = new CGUILayerContainer(m_pkRoot.get(), 30, 20, 100, 80, ID(2));
    pk->SetLayerID(cuiLayer);
    EXPECT_TRUE(pk->IsLayerActive());
    // The child at (5,6) relative to the container fills layer pixels 5..14 by 6..15, so (14,15)
    // is red and (15,16) stays 0.
    new CGUIGeometryObject(pk, 5, 6, 10, 10, cuiRed, CGUIGeometryObject::PS_RECTANGLE, 0, true, ID(3));
    // This root sibling is added after the container and must be drawn on layer 0 at its plain
    // position.
    new CGUIGeometryObject(m_pkRoot.get(), 150, 120, 10, 10, 0xFF00FF00u, CGUIGeometryObject::PS_RECTANGLE, 0, true,
                           ID(4));
    Draw();
    EXPECT_EQ(InLayer(5, 6), cuiRed);
    EXPECT_EQ(InLayer(14, 15), cuiRed);
    EXPECT_EQ(InLayer(15, 16), 0u);
    EXPECT_EQ(Main(35, 26), 0xFF000000u) << "nothing of the child on the main layer";
    EXPECT_EQ(Main(155, 125), 0xFF00FF00u) << "a later sibling draws on the main layer again, without offset";
    // After the container draws, the active layer is back to 0 and the rendering offset back to
    // 0,0, with vX and vY starting at 1 to show the call wrote them.
    EXPECT_EQ(m_pkEnv->GetActiveLayerID(), 0u);
    uB_Value vX = 1, vY = 1;
    m_pkWrap->GetRenderingOffset(vX, vY);
    EXPECT_EQ(vX, 0);
    EXPECT_EQ(vY, 0);
    EXPECT_TRUE(m_pkEnv->IsLayerVisible(cuiLayer));
    EXPECT_EQ(Region(), "0,0 100x80") << "without clipping: the container's size";
}

TEST_F(GUILayerContainerTest, AnUnusableLayerShowsThePlaceholderOnlyWithUserContent)
{
    struct Case
    {
        const char* pcName;
        uB_UInt uiLayer;
        bool bUserContent;
        bool bPlaceholder;
    };
    const Case akCases[] = {
        {"main layer, user content", 0, true, true},
        {"unconfigured layer, user content", 42, true, true},
        {"unconfigured layer, no user content", 42, false, false},
        {"configured layer, user content", cuiLayer, true, false},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUILayerContainer* pk = new CGUILayerContainer(m_pkRoot.get(), 30, 20, 100, 80, ID(2));
        pk->SetLayerID(k.uiLayer);
        pk->SetUserContent(k.bUserContent);
        // Only the configured layer 7 is active. Layer 0 and the unconfigured 42 are not.
        EXPECT_EQ(pk->IsLayerActive(), k.uiLayer == cuiLayer);
        Draw();
        // (60,30) is inside the container (30,20 to 130,100) and off its diagonal, so the grey
        // fill shows there.
        EXPECT_EQ(Main(60, 30), k.bPlaceholder ? cuiGrey : 0xFF000000u);
        // (80,60) lies on the diagonal from (30,20) to (130,100): slope 0.8, so 50 across is 40
        // down. The red is checked within 2 per channel.
        EXPECT_PRED3(ChannelsWithin, Main(80, 60), k.bPlaceholder ? cuiRed : 0xFF000000u, 2) << "on the diagonal";
        // (20,10) is outside the container, so it stays black in every case.
        EXPECT_EQ(Main(20, 10), 0xFF000000u);
        delete pk;
    }

    CGUILayerContainer* pk = new CGUILayerContainer(m_pkRoot.get(), 0, 0, 10, 10, ID(2));
    pk->SetLayerID(cuiLayer);
    // Switching from 7 to the unconfigured 42 keeps the active flag of layer 7.
    pk->SetLayerID(42);
    EXPECT_TRUE(pk->IsLayerActive()) << "an unconfigured ID keeps the previous layer's flag";
}

TEST_F(GUILayerContainerTest, WithClippingTheVisibleRegionIsWhatAllAncestorsLeave)
{
    struct Case
    {
        const char* pcName;
        float x, y;  // the container, 100 x 80, in a 150 x 100 parent at (20, 10)
        const char* pcRegion;
    };
    // First the case that sets only the size: the position stays as the layer was configured.
    const Case akCases[] = {
        {"wholly outside", 200, 10, "0,0 0x0"},
        {"inside", 10, 10, "0,0 100x80"},
        {"past the parent's right and bottom", 100, 60, "0,0 50x40"},
        {"past the parent's left and top", -30, -20, "30,20 70x60"},
        {"past the root's edge too", 120, -50, "0,50 30x30"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUICompositeObject* pkParent = new CGUICompositeObject(m_pkRoot.get(), 20, 10, 150, 100, ID(5));
        CGUILayerContainer* pk = new CGUILayerContainer(pkParent, k.x, k.y, 100, 80, ID(2));
        pk->SetLayerID(cuiLayer);
        pk->SetApplyClipping(true);
        Draw();
        // Container at (-30,-20) in the parent at (20,10) starts at (-10,-10), so its first 30
        // columns and 20 rows are cut away, leaving 70x60 from (30,20). At (120,-50) it spans
        // 140..240 by -40..40 and keeps 140..170 by 10..40, which is 30x30 from (0,50).
        EXPECT_EQ(Region(), k.pcRegion);
        delete pkParent;
    }
}

TEST_F(GUILayerContainerTest, HidingTheContainerHidesTheLayerAndAReadOneStartsHidden)
{
    CGUILayerContainer* pk = new CGUILayerContainer(m_pkRoot.get(), 30, 20, 100, 80, ID(2));
    pk->SetLayerID(cuiLayer);
    // The layer's visibility follows SetInvisible at once, without a draw.
    pk->SetInvisible(true);
    EXPECT_FALSE(m_pkEnv->IsLayerVisible(cuiLayer));
    pk->SetInvisible(false);
    EXPECT_TRUE(m_pkEnv->IsLayerVisible(cuiLayer));
    pk->SetUserContent(true);
    pk->SetApplyClipping(true);

    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // A standard factory is registered for each format and deleted at the end of the round.
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        // The read container takes the layer over from the first one.
        m_pkEnv->SetObjectForLayerID(cuiLayer, nullptr);
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUILayerContainer* pkLayer = dynamic_cast<CGUILayerContainer*>(pkRead.get());
        ASSERT_NE(pkLayer, nullptr);
        EXPECT_EQ(pkLayer->GetLayerID(), cuiLayer);
        EXPECT_TRUE(pkLayer->GetUserContent());
        EXPECT_TRUE(pkLayer->GetApplyClipping());
        EXPECT_TRUE(pkLayer->IsLayerActive());
        EXPECT_FALSE(m_pkEnv->IsLayerVisible(cuiLayer)) << "hidden until it draws";
        // Ownership passes from the unique pointer to the root through AddObject, so the container
        // can draw in the root's tree.
        pkRead.release();
        m_pkRoot->AddObject(pkLayer);
        Draw();
        // The layer becomes visible only once the read container has drawn.
        EXPECT_TRUE(m_pkEnv->IsLayerVisible(cuiLayer));
        delete pkLayer;
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
    }
}

// The null environment (as the component manager makes one when none is registered), with layer 7
// configured in it all the same.
class GUILayerContainerNullEnvTest : public CSelectionFixture
{
protected:
    void SetUp() override
    {
        CSelectionFixture::SetUp();
        // The null environment gets layer 7 configured with a 100x100 size, yet a container on it
        // does not report the layer as active.
        CGfxEnvNull* pkEnv = new CGfxEnvNull();
        LayerConfiguration_t k;
        k.m_uiLayerID = cuiLayer;
        k.m_uiWidth = k.m_uiHeight = 100;
        pkEnv->AddLayer(k);
        CGUIComponentManager::GetInstance().SetGfxEnv(pkEnv);
    }
    void TearDown() override
    {
        CSelectionFixture::TearDown();
        CGUIComponentManager::GetInstance().DeleteGfxEnv();
    }
};

TEST_F(GUILayerContainerNullEnvTest, ThePlaceholderIsDrawnEvenForAFoundLayer)
{
    CGUILayerContainer* pk = new CGUILayerContainer(&Root(), 30, 20, 100, 80, ID(2));
    pk->SetLayerID(cuiLayer);
    EXPECT_FALSE(pk->IsLayerActive());
    EXPECT_EQ(Draw(*pk), std::vector<std::string>{}) << "nothing without user content";
    pk->SetUserContent(true);
    // Global alpha 128 turns the placeholder's full alpha FF into 80 for both the fill and the
    // diagonal.
    m_pkDraw->SetGlobalAlpha(128);
    EXPECT_EQ(Draw(*pk), (std::vector<std::string>{"color 80888888", "fill 30,20,130,100", "color 80FF0000",
                                                    "line 30,20,130,100"}))
        << "grey with a red diagonal, at alpha 255 times the global factor";
}

// Versions 0 to 2 hold no tags; "ApplyClipping" comes from version 2 on.
TEST_F(GUILayerContainerNullEnvTest, ReadsTheOlderVersions)
{
    // Each format is tried with versions 0 to 3. Only version 3 wraps the container's fields in an
    // inner tag pair, and ApplyClipping is written only from version 2 on.
    for (const StreamFormat& kFormat : AllStreamFormats())
        for (int iVersion = 0; iVersion <= 3; ++iVersion)
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            CGUICompositeObject kBody(nullptr, 1, 2, 30, 40, ID(8));
            new CGUIObject(&kBody, 1, 1, 5, 5, ID(9));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
                w.WriteCommentTag("GUILayerContainer");
                w.WriteInt(GUI_LAYERCONTAINER, "ControlClassID");
                w.WriteInt(iVersion, "ClassVersion");
                // The composite body with its one child supplies the container's composite part,
                // so the read container must have exactly one child.
                kBody.WriteToStream(false);
                if (iVersion == 3)
                    w.WriteCommentTag("GUILayerContainer");
                w.WriteInt(5, "LayerID");
                w.WriteBool(true, "UserContent");
                if (iVersion >= 2)
                    w.WriteBool(true, "ApplyClipping");
                if (iVersion == 3)
                    w.WriteCommentTag("/GUILayerContainer");
                w.WriteCommentTag("/GUILayerContainer");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUILayerContainer* pk = dynamic_cast<CGUILayerContainer*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->GetLayerID(), 5u);
            EXPECT_TRUE(pk->GetUserContent());
            // ApplyClipping reads false for versions 0 and 1, where the record does not hold it.
            EXPECT_EQ(pk->GetApplyClipping(), iVersion >= 2);
            EXPECT_EQ(pk->GetNumberOfChildren(), 1u);
        }
}
}  // namespace
