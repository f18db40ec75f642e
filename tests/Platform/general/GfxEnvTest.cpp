// Tests of the graphics environment: layer table, layer setters, active layer, pixel-format sizes, global alpha and the null environment.
#include "GUIObject.h"
#include "GfxEnvNull.h"
#include "GfxTestDoubles.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

namespace
{
typedef CGUICommonEnums E;

// Builds a single-buffer ARGB_8888 layer whose padded and visible sizes equal its size; every
// other field keeps its default value.
LayerConfiguration_t Layer(uB_UInt uiID, uB_UInt uiWidth = 200, uB_UInt uiHeight = 100)
{
    LayerConfiguration_t k;
    k.m_uiLayerID = uiID;
    k.m_ePixFormat = E::ARGB_8888;
    k.m_uiNumBuffers = 1;
    k.m_uiWidth = uiWidth;
    k.m_uiPaddedWidth = uiWidth;
    k.m_uiHeight = uiHeight;
    k.m_uiVisibleWidth = uiWidth;
    k.m_uiVisibleHeight = uiHeight;
    return k;
}

class GfxEnvTest : public ::testing::Test
{
protected:
    // Every fixture test starts with two layers: main layer 0 at index 0 and layer 7 at index 1.
    void SetUp() override { ASSERT_TRUE(m_kEnv.AddLayer(Layer(7))); }

    // Declared before the environment so the capture sees anything the environment traces while it
    // is built.
    CTraceCapture m_kTrace;
    CRecordingGfxEnv m_kEnv;
};
}  // namespace

TEST(GfxEnv, NewEnvironmentHasTheMainLayerOverTheWholeScreen)
{
    // These pointers are only compared by address in this test.
    void* apBuffers[2] = {reinterpret_cast<void*>(0x100), reinterpret_cast<void*>(0x200)};
    CRecordingGfxEnv kEnv(800, 480, E::RGB_565, 2, apBuffers);
    EXPECT_EQ(kEnv.GetNumberOfLayers(), 1u);
    EXPECT_EQ(kEnv.GetMainLayerID(), 0);
    EXPECT_TRUE(kEnv.IsMainLayer(0));
    LayerConfiguration_t k;
    ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(k));
    EXPECT_EQ(k.m_uiLayerID, 0u);
    EXPECT_TRUE(k.m_bMainLayer);
    EXPECT_EQ(k.m_ePixFormat, E::RGB_565);
    EXPECT_EQ(k.m_uiNumBuffers, 2u);
    EXPECT_EQ(k.m_pkBuffers[0], apBuffers[0]);
    EXPECT_EQ(k.m_pkBuffers[1], apBuffers[1]);
    EXPECT_EQ(k.m_uiWidth, 800u);
    EXPECT_EQ(k.m_uiPaddedWidth, 800u);
    EXPECT_EQ(k.m_uiVisibleWidth, 800u);
    EXPECT_EQ(k.m_uiHeight, 480u);
    EXPECT_EQ(k.m_uiVisibleHeight, 480u);
    EXPECT_EQ(k.m_ubAlpha, 255);
    EXPECT_TRUE(k.m_bVisible);
    EXPECT_EQ(k.m_pkRenderBuffer, nullptr);
    EXPECT_FALSE(k.m_bCached);
    EXPECT_EQ(kEnv.GetName(), uB_String("Default"));
    EXPECT_EQ(kEnv.GetBPP(), 16);
    // The new environment reports that it needs manual merging and does not support copying.
    EXPECT_TRUE(kEnv.NeedsManualMerge());
    EXPECT_FALSE(kEnv.SupportsCopy());
    EXPECT_FALSE(kEnv.IsNull());
}

TEST(GfxEnv, BitsPerPixelComeFromTheTopByteOfTheScreenFormat)
{
    const struct
    {
        E::ImageType_t eFormat;
        int iBits;
    } akCases[] = {{E::ARGB_8888, 32}, {E::RGB_565, 16}, {E::ARGB_4444, 16}, {E::RGB_888, 24}, {E::ALPHA_8, 8}};
    for (const auto& c : akCases)
    {
        // The base class is built directly for each case with one buffer and no buffer pointers;
        // only GetBPP is read.
        CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, c.eFormat, 10, 10, 1, nullptr, false);
        EXPECT_EQ(kEnv.GetBPP(), c.iBits) << std::hex << c.eFormat;
    }
}

TEST(GfxEnv, BytesPerPixelOfEveryFormat)
{
    const struct
    {
        E::ImageType_t eFormat;
        int iBytes;
    } akCases[] = {
        {E::IMAGE_FORMAT, 0}, {E::ALPHA_8, 1},   {E::ALPHA_4, 1},    {E::LUM_8, 1},      {E::LUM_4, 1},
        {E::RGB_565, 2},      {E::BGR_565, 2},   {E::ABGR_4444, 2},  {E::BGRA_4444, 2},  {E::ARGB_4444, 2},
        {E::RGBA_4444, 2},    {E::RGB_565_A8, 3}, {E::RGB_888, 3},   {E::BGR_888, 3},    {E::ARGB_8888, 4},
        {E::ABGR_8888, 4},    {E::RGBA_8888, 4}, {E::BGRA_8888, 4},  {E::RGB_8888, 4},
        {static_cast<E::ImageType_t>(0x4000005), 0}, {static_cast<E::ImageType_t>(0x5000000), 0}};
    for (const auto& c : akCases)
        EXPECT_EQ(CGfxEnv::GetBytesPerPixel(c.eFormat), c.iBytes) << std::hex << c.eFormat;
}

TEST(GfxEnv, LayerBufferSizeOfA4444LayerHasTwoBytesPerPixel)
{
    CRecordingGfxEnv kEnv;
    LayerConfiguration_t k = Layer(3, 64, 32);
    k.m_ePixFormat = E::ARGB_4444;
    k.m_uiPaddedWidth = 80;
    ASSERT_TRUE(kEnv.AddLayer(k));
    uB_UInt uiW = 0, uiH = 0;
    uB_UByte ubBPP = 0;
    ASSERT_TRUE(kEnv.GetLayerBufferSize(3, uiW, uiH, ubBPP));
    // The reported width is the padded width 80, not the layer width 64.
    EXPECT_EQ(uiW, 80u) << "the padded width";
    EXPECT_EQ(uiH, 32u);
    EXPECT_EQ(ubBPP, 2);
    EXPECT_FALSE(kEnv.GetLayerBufferSize(99, uiW, uiH, ubBPP));
}

TEST_F(GfxEnvTest, DuplicateIDIsRefusedWithWarningAndTableUnchanged)
{
    LayerConfiguration_t k = Layer(0);
    k.m_ubAlpha = 17;
    EXPECT_FALSE(m_kEnv.AddLayer(k));
    EXPECT_EQ(m_kTrace.Count("WARNING: CGfxEnv::AddLayer: Another Layer with ID (0) is already configured! Layer will "
                             "not be added.\n"),
              1u);
    EXPECT_EQ(m_kEnv.GetNumberOfLayers(), 2u);
    // The refused alpha 17 never reaches the table, so the existing layer 0 entry is untouched.
    EXPECT_EQ(m_kEnv.GetLayerAlpha(0), 255) << "the first layer 0 is kept";
}

TEST_F(GfxEnvTest, SecondMainLayerIsWarnedAboutButStillAppended)
{
    LayerConfiguration_t k = Layer(9);
    k.m_bMainLayer = true;
    // AddLayer still returns true and appends the layer, but the main-layer ID stays 0.
    EXPECT_TRUE(m_kEnv.AddLayer(k));
    EXPECT_EQ(m_kTrace.Count("WARNING: CGfxEnv::SetMainLayer: Another Layer with ID (0) has been defined as "
                             "main-layer. ignoring change\n"),
              1u);
    EXPECT_EQ(m_kEnv.GetNumberOfLayers(), 3u);
    EXPECT_EQ(m_kEnv.GetMainLayerID(), 0);

    m_kEnv.SetMainLayerID(0);
    // The trace is not cleared, so 2 means setting the current main ID again warns a second time.
    EXPECT_EQ(m_kTrace.Count("SetMainLayer: Another Layer with ID (0)"), 2u) << "also when the same ID is set again";
}

TEST_F(GfxEnvTest, LayerWithMoreThanTwoBuffersIsRefused)
{
    LayerConfiguration_t k = Layer(8);
    k.m_uiNumBuffers = 3;
    EXPECT_FALSE(m_kEnv.AddLayer(k));
    // Exactly one error line is traced, and the refused layer is not appended.
    EXPECT_EQ(m_kTrace.Count("ERROR: "), 1u);
    EXPECT_EQ(m_kTrace.Count("CGfxEnv::AddLayer: 3 buffers requested, but a layer holds at most 2.\n"), 1u);
    EXPECT_EQ(m_kEnv.GetNumberOfLayers(), 2u);
    k.m_uiNumBuffers = 2;
    EXPECT_TRUE(m_kEnv.AddLayer(k));
}

TEST(GfxEnv, EnvironmentWithMoreThanTwoBuffersTakesOnlyTwo)
{
    CTraceCapture kTrace;
    // A guard pointer behind the two buffers: the main layer must not take it.
    void* apBuffers[3] = {reinterpret_cast<void*>(0x1), reinterpret_cast<void*>(0x2), reinterpret_cast<void*>(0x3)};
    CRecordingGfxEnv kEnv(100, 100, E::ARGB_8888, 3, apBuffers);
    // The constructor clamps the count instead of failing; the third pointer is never taken.
    EXPECT_EQ(kTrace.Count("CGfxEnv::CGfxEnv: 3 buffers requested, but a layer holds at most 2.\n"), 1u);
    EXPECT_EQ(kEnv.GetBufferCount(), 2u);
    LayerConfiguration_t k;
    ASSERT_TRUE(kEnv.GetLayerConfig(0, k));
    EXPECT_EQ(k.m_uiNumBuffers, 2u);
    EXPECT_EQ(k.m_pkBuffers[1], apBuffers[1]);

    // Cleared so the count below covers only the update.
    kTrace.Clear();
    kEnv.UpdateMainLayer(E::RGB_565, 50, 40, 3, apBuffers);
    EXPECT_EQ(kTrace.Count("CGfxEnv::UpdateMainLayer: 3 buffers requested"), 1u);
    ASSERT_TRUE(kEnv.GetLayerConfig(0, k));
    // An update asking for too many buffers is refused whole, not clamped like the constructor:
    // width, format and buffers all stay.
    EXPECT_EQ(k.m_uiWidth, 100u) << "a refused update changes nothing";

    void* apOther[2] = {reinterpret_cast<void*>(0x10), reinterpret_cast<void*>(0x20)};
    kEnv.UpdateMainLayer(E::RGB_565, 50, 40, 2, apOther);
    ASSERT_TRUE(kEnv.GetLayerConfig(0, k));
    EXPECT_EQ(k.m_ePixFormat, E::RGB_565);
    EXPECT_EQ(k.m_uiWidth, 50u);
    EXPECT_EQ(k.m_uiPaddedWidth, 50u);
    EXPECT_EQ(k.m_uiVisibleWidth, 50u);
    EXPECT_EQ(k.m_uiHeight, 40u);
    EXPECT_EQ(k.m_uiVisibleHeight, 40u);
    EXPECT_EQ(k.m_pkBuffers[0], apOther[0]);
    EXPECT_EQ(k.m_pkBuffers[1], apOther[1]);
}

TEST(GfxEnv, CreateInstanceRegistersOnceAndRefusesTooManyBuffers)
{
    CTraceCapture kTrace;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Clears any registration left by earlier tests, so this test starts with no environment.
    rkManager.SetGfxEnv(nullptr);
    EXPECT_FALSE(CGfxEnv::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, 10, 10, 3, nullptr, false));
    // A refused CreateInstance registers nothing.
    EXPECT_FALSE(rkManager.HasGfxEnv());
    EXPECT_EQ(kTrace.Count("CGfxEnv::CreateInstance: 3 buffers requested"), 1u);

    ASSERT_TRUE(CGfxEnv::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, 10, 20, 1, nullptr, true));
    CGfxEnv* pkFirst = &rkManager.GetGfxEnv();
    EXPECT_EQ(pkFirst->GetHeight(), 20u);
    EXPECT_TRUE(pkFirst->IsResizable());
    EXPECT_FALSE(CGfxEnv::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, 10, 10, 1, nullptr, false));
    // The second CreateInstance fails and leaves the first instance registered.
    EXPECT_EQ(&rkManager.GetGfxEnv(), pkFirst);
    CGfxEnv::DeleteInstance();
    EXPECT_FALSE(rkManager.HasGfxEnv());
}

TEST(GfxEnv, ComponentManagerFallsBackToARegisteredNullEnvironment)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.SetGfxEnv(nullptr);
    // Asking with none registered creates and registers a null environment, returned by reference
    // on every later call.
    CGfxEnv& rkEnv = rkManager.GetGfxEnv();
    EXPECT_TRUE(rkEnv.IsNull());
    EXPECT_TRUE(rkManager.HasGfxEnv());
    EXPECT_EQ(&rkManager.GetGfxEnv(), &rkEnv);
    EXPECT_EQ(rkEnv.GetSurfaceMode(), CGfxEnv::SM_FRAMEBUFFER);
    EXPECT_EQ(rkEnv.GetColorFormat(), E::RGB_565);
    EXPECT_EQ(rkEnv.GetWidth(), 0u);
    EXPECT_EQ(rkEnv.GetBufferCount(), 1u);
    EXPECT_FALSE(rkEnv.IsResizable());
    // The null environment counts as registered, so a real one can no longer be created through
    // CreateInstance.
    EXPECT_FALSE(CGfxEnv::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, 10, 10, 1, nullptr, false))
        << "the real environment must be created before anything asks for one";
    rkManager.DeleteGfxEnv();
    EXPECT_FALSE(rkManager.HasGfxEnv());
}

// Every setter against the main layer, an unknown layer, an unchanged and a changed value.
TEST_F(GfxEnvTest, SettersRefuseMainAndUnknownLayersAndReportChanges)
{
    // kUnchanged sets layer 7 to the value it already holds and kChanged to a new one. The two
    // flags give the expected return value of the unchanged call and whether it still posts an
    // update.
    struct Case_t
    {
        const char* pcName;
        std::function<uB_Bool(uB_UInt)> kUnchanged;
        std::function<uB_Bool(uB_UInt)> kChanged;
        LayerUpdate_t eReason;
        bool bUnchangedResult;
        bool bUnchangedReported;
    };
    // Short alias used by the lambdas, which capture it by reference.
    CRecordingGfxEnv& e = m_kEnv;
    const Case_t akCases[] = {
        {"visible", [&](uB_UInt id) { return e.SetLayerVisible(id, true); },
         [&](uB_UInt id) { return e.SetLayerVisible(id, false); }, LU_VISIBILITY, false, false},
        {"position", [&](uB_UInt id) { return e.SetLayerPosition(id, 0, 0); },
         [&](uB_UInt id) { return e.SetLayerPosition(id, 5, -6); }, LU_POSITION, true, false},
        {"alpha", [&](uB_UInt id) { return e.SetLayerAlpha(id, 255); },
         [&](uB_UInt id) { return e.SetLayerAlpha(id, 9); }, LU_ALPHA, false, false},
        {"chroma key", [&](uB_UInt id) { return e.SetLayerChromaKey(id, false, 0, 0); },
         [&](uB_UInt id) { return e.SetLayerChromaKey(id, false, 0, 1); }, LU_CHROMAKEY, false, false},
        {"visible size", [&](uB_UInt id) { return e.SetLayerVisibleSize(id, 200, 100); },
         [&](uB_UInt id) { return e.SetLayerVisibleSize(id, 20, 10); }, LU_CLIPRECT, true, true},
        {"visible pos", [&](uB_UInt id) { return e.SetLayerVisiblePos(id, 0, 0); },
         [&](uB_UInt id) { return e.SetLayerVisiblePos(id, 3, 4); }, LU_CLIPRECT, true, true},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        e.m_akUpdates.clear();
        // The main layer and the unknown layer run first, so layer 7 still holds its old value
        // when kUnchanged runs. Running kChanged on 7 first would turn the unchanged call into a
        // change.
        EXPECT_FALSE(c.kChanged(0)) << "the main layer";
        EXPECT_FALSE(c.kChanged(99)) << "an unknown layer";
        EXPECT_TRUE(e.m_akUpdates.empty());
        EXPECT_EQ(c.kUnchanged(7), c.bUnchangedResult);
        // Visible size and visible position post an update even when nothing changes. Position
        // returns true without posting one; visibility, alpha and chroma key return false.
        EXPECT_EQ(e.m_akUpdates.size(), c.bUnchangedReported ? 1u : 0u);
        // Cleared so that only the update from kChanged is counted next.
        e.m_akUpdates.clear();
        EXPECT_TRUE(c.kChanged(7));
        ASSERT_EQ(e.m_akUpdates.size(), 1u);
        EXPECT_EQ(e.m_akUpdates[0].first, 7u);
        EXPECT_EQ(e.m_akUpdates[0].second, c.eReason);
    }
    // After the loop, layer 7 holds each case's changed value.
    uB_Int iX = 0, iY = 0;
    ASSERT_TRUE(e.GetLayerPosition(7, iX, iY));
    EXPECT_EQ(iX, 5);
    EXPECT_EQ(iY, -6);
    EXPECT_FALSE(e.IsLayerVisible(7));
    EXPECT_EQ(e.GetLayerAlpha(7), 9);
    // An unknown layer reads alpha 0.
    EXPECT_EQ(e.GetLayerAlpha(99), 0);
    uB_Bool bKey = true;
    uB_UInt uiKey = 1;
    uB_UByte ubKeyAlpha = 0;
    ASSERT_TRUE(e.GetLayerChromaKey(7, bKey, uiKey, ubKeyAlpha));
    EXPECT_FALSE(bKey);
    EXPECT_EQ(uiKey, 0u);
    EXPECT_EQ(ubKeyAlpha, 1);
    LayerConfiguration_t k;
    ASSERT_TRUE(e.GetLayerConfigForID(7, k));
    EXPECT_EQ(k.m_iVisibleXPos, 3);
    EXPECT_EQ(k.m_iVisibleYPos, 4);
}

TEST(GfxEnv, VisibleSizeBeyondTheBufferIsIgnoredPerDimension)
{
    CRecordingGfxEnv kEnv;
    ASSERT_TRUE(kEnv.AddLayer(Layer(1, 800, 480)));
    // Each dimension is checked against the layer's buffer separately. The width 10000 is dropped
    // and stays 800, and the height 50 is applied; the call still returns true and posts one
    // clip-rectangle update.
    EXPECT_TRUE(kEnv.SetLayerVisibleSize(1, 10000, 50));
    uB_UInt uiW = 0, uiH = 0;
    ASSERT_TRUE(kEnv.GetLayerVisibleSize(1, uiW, uiH));
    EXPECT_EQ(uiW, 800u);
    EXPECT_EQ(uiH, 50u);
    ASSERT_EQ(kEnv.m_akUpdates.size(), 1u);
    EXPECT_EQ(kEnv.m_akUpdates[0].second, LU_CLIPRECT);

    EXPECT_TRUE(kEnv.SetLayerVisibleSize(1, 30, 481));
    ASSERT_TRUE(kEnv.GetLayerVisibleSize(1, uiW, uiH));
    EXPECT_EQ(uiW, 30u);
    // Now the width 30 is applied and the height 481, one beyond 480, is dropped, leaving 50.
    EXPECT_EQ(uiH, 50u);

    EXPECT_TRUE(kEnv.SetLayerVisiblePos(1, -1, 12));
    LayerConfiguration_t k;
    ASSERT_TRUE(kEnv.GetLayerConfigForID(1, k));
    // The same per-axis rule holds for the position: x −1 is dropped and y 12 applied.
    EXPECT_EQ(k.m_iVisibleXPos, 0) << "a negative position is ignored";
    EXPECT_EQ(k.m_iVisibleYPos, 12);
}

TEST_F(GfxEnvTest, ConnectedObjectDecidesTheLayerPosition)
{
    CGUIObject kObject(nullptr, CGUIRect(30.7f, 40.2f, 60.0f, 60.0f), NO_HANDLE);
    kObject.UpdateInvalidation();
    m_kEnv.SetObjectForLayerID(7, &kObject);
    // While an object is connected, the layer's position setter is refused with a warning.
    EXPECT_FALSE(m_kEnv.SetLayerPosition(7, 1, 1));
    EXPECT_EQ(m_kTrace.Count("WARNING: CGfxEnv::SetLayerPosition: Layer ID: 7 is currently in use by a CGUIObject!\n"),
              1u);
    m_kEnv.UpdateLayerPositions();
    uB_Int iX = 0, iY = 0;
    ASSERT_TRUE(m_kEnv.GetLayerPosition(7, iX, iY));
    // UpdateLayerPositions copies the object's corner, truncating 30.7 to 30 and 40.2 to 40.
    EXPECT_EQ(iX, 30) << "truncated";
    EXPECT_EQ(iY, 40);

    CGUIObject kOther(nullptr, CGUIRect(0.0f, 0.0f, 5.0f, 5.0f), NO_HANDLE);
    m_kEnv.SetObjectForLayerID(7, &kOther);
    // A second object for the same layer is refused with one error line.
    EXPECT_EQ(m_kTrace.Count("ERROR: "), 1u);
    EXPECT_EQ(m_kTrace.Count("CGfxEnv::SetObjectForLayerID: already registered object for layer-id: 7\n"), 1u);
    LayerConfiguration_t k;
    ASSERT_TRUE(m_kEnv.GetLayerConfigForID(7, k));
    EXPECT_EQ(k.m_pkConnectedObject, &kObject) << "the first object is kept";

    m_kEnv.SetObjectForLayerID(7, nullptr);
    // Passing nullptr disconnects, after which the position setter works again.
    EXPECT_TRUE(m_kEnv.SetLayerPosition(7, 1, 1)) << "disconnected, the setter works again";

    m_kEnv.SetObjectForLayerID(0, &kObject);
    ASSERT_TRUE(m_kEnv.GetLayerConfigForID(0, k));
    // Connecting the main layer is silently ignored.
    EXPECT_EQ(k.m_pkConnectedObject, nullptr) << "the main layer follows no object";
}

TEST_F(GfxEnvTest, ActiveLayerNeedsAWrapperAndFallsBackToTheMainLayer)
{
    // Switching needs a graphics wrapper; without one the active layer stays 0.
    EXPECT_FALSE(m_kEnv.SetActiveLayerID(7, true)) << "without a graphics wrapper";
    EXPECT_EQ(m_kEnv.GetActiveLayerID(), 0u);

    CCallRecordingGfxWrap kWrap;
    m_kEnv.SetGfxWrap(&kWrap);
    EXPECT_TRUE(m_kEnv.SetActiveLayerID(7, true));
    EXPECT_EQ(m_kEnv.GetActiveLayerID(), 7u);
    EXPECT_TRUE(m_kEnv.IsLayerModified(7));
    EXPECT_FALSE(m_kEnv.SetActiveLayerID(7, true)) << "already active";
    // Only one SetTargetLayer call is recorded, because the repeated switch to 7 returns false
    // before reaching the wrapper.
    EXPECT_EQ(kWrap.Calls("SetTargetLayer"), std::vector<std::string>{"SetTargetLayer 7"});

    EXPECT_FALSE(m_kEnv.SetActiveLayerID(42, false));
    // An unknown ID returns false but still retargets the wrapper, to main layer 0.
    EXPECT_EQ(m_kEnv.GetActiveLayerID(), 0u) << "an unknown layer switches to the main layer";
    // With false passed, layer 0 is not marked modified.
    EXPECT_FALSE(m_kEnv.IsLayerModified(0));
    EXPECT_EQ(kWrap.Calls("SetTargetLayer").back(), "SetTargetLayer 0");
    // Detached before kWrap goes out of scope, since the environment is a fixture member and
    // outlives it.
    m_kEnv.SetGfxWrap(nullptr);
}

TEST_F(GfxEnvTest, InvalidateLayerInvalidatesItsScreenRectangle)
{
    ASSERT_TRUE(m_kEnv.SetLayerPosition(7, 10, 20));
    m_kEnv.InvalidateLayer(7);
    // Without a wrapper, InvalidateLayer neither adds a rectangle nor marks the layer modified.
    EXPECT_FALSE(m_kEnv.IsLayerModified(7)) << "nothing without a graphics wrapper";

    CCallRecordingGfxWrap kWrap;
    m_kEnv.SetGfxWrap(&kWrap);
    m_kEnv.InvalidateLayer(99);
    EXPECT_TRUE(kWrap.GetInvalidatedRectList().IsEmpty());
    m_kEnv.InvalidateLayer(7);
    // The rectangle is the layer's position plus its size: 10,20 to 10+200,20+100.
    EXPECT_EQ(ListText(kWrap.GetInvalidatedRectList()), std::vector<std::string>{"10,20,210,120"});
    EXPECT_TRUE(m_kEnv.IsLayerModified(7));
    m_kEnv.SetGfxWrap(nullptr);
}

TEST_F(GfxEnvTest, LookupsByIndexAndID)
{
    uB_UInt uiIndex = 99;
    ASSERT_TRUE(m_kEnv.GetLayerIndexForID(7, uiIndex));
    EXPECT_EQ(uiIndex, 1u);
    EXPECT_FALSE(m_kEnv.GetLayerIndexForID(8, uiIndex));
    LayerConfiguration_t k;
    // GetLayerConfig takes a table index, whereas GetLayerConfigForID takes a layer ID; index 2 is
    // past the two layers.
    EXPECT_TRUE(m_kEnv.GetLayerConfig(1, k));
    EXPECT_EQ(k.m_uiLayerID, 7u);
    EXPECT_FALSE(m_kEnv.GetLayerConfig(2, k));
    EXPECT_FALSE(m_kEnv.GetLayerConfigForID(8, k));

    int iBuffer = 0;
    // The render and display buffers are set by ID and read back as the same addresses.
    EXPECT_TRUE(m_kEnv.UpdateLayerBuffers(7, &iBuffer, &uiIndex, 1, 1));
    EXPECT_EQ(m_kEnv.GetRenderBuffer(7), &iBuffer);
    EXPECT_EQ(m_kEnv.GetDisplayBuffer(7), &uiIndex);
    EXPECT_FALSE(m_kEnv.UpdateLayerBuffers(8, &iBuffer, &iBuffer, 1, 1));
    EXPECT_EQ(m_kEnv.GetRenderBuffer(8), nullptr);

    m_kEnv.InitLayers();
    // InitLayers visits the layers in table order, as recorded by the test environment.
    EXPECT_EQ(m_kEnv.m_aiInitialised, (std::vector<uB_UInt>{0, 7}));
}

TEST_F(GfxEnvTest, MainLayerPropertiesAndMissingMainLayer)
{
    // Renames the main layer's ID to 5 and marks it cached, without adding a layer.
    m_kEnv.SetMainLayerProperties(5, true);
    EXPECT_EQ(m_kEnv.GetMainLayerID(), 5);
    LayerConfiguration_t k;
    ASSERT_TRUE(m_kEnv.GetLayerConfigForMainLayer(k));
    EXPECT_EQ(k.m_uiLayerID, 5u);
    EXPECT_TRUE(k.m_bCached);
    EXPECT_FALSE(m_kEnv.SetLayerAlpha(5, 3)) << "the renamed main layer is still refused";

    // Clears the main flag directly through the test environment's table access, so the main-layer
    // lookup finds nothing and warns.
    m_kEnv.Layer(0).m_bMainLayer = false;
    EXPECT_FALSE(m_kEnv.GetLayerConfigForMainLayer(k));
    EXPECT_EQ(m_kTrace.Count("WARNING: CGfxEnv::GetLayerConfigForMainLayer: no main-layer found.\n"), 1u);
}

TEST(GfxEnv, GlobalAlphaIsAppliedTruncated)
{
    CRecordingGfxEnv kEnv;
    EXPECT_EQ(kEnv.GetGlobalAlpha(), 255);
    // The default global alpha of 255 leaves a value unchanged.
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(77), 77);
    kEnv.SetGlobalAlpha(128);
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(255), 128);
    // The expected values match alpha × global / 255 with the fraction dropped: 128 × 128/255 =
    // 64.25 gives 64, and 1 × 128/255 gives 0.
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(128), 64);
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(1), 0);
}

TEST(GfxEnv, RefreshOfAListRefreshesEveryRectangleInOrder)
{
    CRecordingGfxEnv kEnv;
    uB_TListDoubleLinked<CGUIRect> kList;
    kList.AddAtEnd(CGUIRect(0, 0, 1, 1));
    kList.AddAtEnd(CGUIRect(5, 5, 6, 7));
    EXPECT_TRUE(kEnv.RefreshScreen(kList));
    // The list overload refreshes each rectangle once, in list order.
    EXPECT_EQ(kEnv.m_akRefreshed, (std::vector<std::string>{"0,0,1,1", "5,5,6,7"}));
    CGfxEnv kBase(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, 1, 1, 1, nullptr, false);
    EXPECT_FALSE(kBase.RefreshScreen(CGUIRect(0, 0, 1, 1)));
    // The base class refuses a single rectangle, yet its list overload still returns true.
    EXPECT_TRUE(kBase.RefreshScreen(kList));
}
