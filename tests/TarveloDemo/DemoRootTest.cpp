// The demo's root object on the real data set: its construction steps, the background and
// skin tables, the info text's fade and the observer that starts it.
#include "Control/GUIGeometryObject.h"
#include "Control/GUIImage.h"
#include "DemoScreensTestSupport.h"
#include "GUIAnimationHandler.h"
#include "GUIBiDiHelper.h"
#include "GUIDataPool.h"
#include "GUIProperties.h"
#include "Menu.h"
#include "MyGUI.h"

namespace
{
// Fixture for the root's tests. The two lookups fetch a dialog's background children, which
// ChangeBackground switches between. They return nullptr instead of failing, so each test checks
// them with ASSERT_NE before use.
class DemoRootTest : public CDemoScreenFixture
{
protected:
    // Every root here is 800 pixels wide; only the height varies, and it is 480 unless a test
    // passes another.
    CMyGUI& Root(uB_Value vHeight = 480) { return CDemoScreenFixture::Root(800, vHeight); }
    // Searches the root's tree for the dialog, then the dialog for its OBJ_BACKGROUND_IMAGE child.
    // Returns nullptr when the dialog is absent or not composite, or when the child is missing or
    // is no CGUIImage. The static_cast is reached only after IsCompositeObject has said yes.
    static CGUIImage* PictureOf(CMyGUI& rkRoot, ObjectHandle_t eDialog)
    {
        CGUIObject* pkDialog = rkRoot.GetObjectByID(eDialog, false);
        if (pkDialog == nullptr || !pkDialog->IsCompositeObject())
            return nullptr;
        return dynamic_cast<CGUIImage*>(
            static_cast<CGUICompositeObject*>(pkDialog)->GetObjectByID(OBJ_BACKGROUND_IMAGE, false));
    }
    // The same lookup for the dialog's OBJ_BACKGROUND_GEO child, the plain colour shape shown when
    // no demo picture is.
    static CGUIGeometryObject* BackgroundOf(CMyGUI& rkRoot, ObjectHandle_t eDialog)
    {
        CGUIObject* pkDialog = rkRoot.GetObjectByID(eDialog, false);
        if (pkDialog == nullptr || !pkDialog->IsCompositeObject())
            return nullptr;
        return dynamic_cast<CGUIGeometryObject*>(
            static_cast<CGUICompositeObject*>(pkDialog)->GetObjectByID(OBJ_BACKGROUND_GEO, false));
    }
    // One period of the fade's timer.
    void Step() { Tick(TextAnimation::STEP_TIME); }
};

TEST_F(DemoRootTest, ConstructionSetsTheDemoUp)
{
    // The capture starts before Root, so messages written while the root is built and the data set
    // streams are counted as well.
    CTraceCapture kTrace;
    CMyGUI& rkRoot = Root();
    // A few frames let the first dialog load and draw before its state is read.
    Run(20);
    EXPECT_EQ(kTrace.Count("ERROR"), 0u) << "the data set streams and draws without a complaint";
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // Guards GetChild(0) below: with fewer than two children the test stops here.
    ASSERT_GE(rkRoot.GetNumberOfChildren(), 2u);
    EXPECT_EQ(rkRoot.GetChild(0)->GetID(), DLG_ANIMATION) << "the configured first dialog";
    EXPECT_EQ(rkRoot.GetSelectedMenu(), CMyGUI::MENU_ANIMATION);
    EXPECT_NE(rkRoot.GetMenu(), nullptr);
    EXPECT_EQ(rk.GetEventHandler().GetDragThreshold(), 40);
    EXPECT_EQ(rk.GetAnimationHandler().GetDeletionPolicy(), CGUIAnimationHandler::DP_STOP);
    EXPECT_TRUE(CGUIBiDiHelper::IsActive());
    // The root is disabled while its first dialog is enabled, so the state is the root's own and
    // is not passed down to its children.
    EXPECT_TRUE(rkRoot.IsDisabled());
    EXPECT_FALSE(rkRoot.GetChild(0)->IsDisabled()) << "only the root itself is disabled";
    // The shared entry must have exactly the two controls as auto-registered observers; the count
    // rules out a third one next to the two looked for.
    const uB_TListDoubleLinked<ObjectHandle_t> kShared =
        CGUIDataPool::GetAutoRegisteredObservers(rkRoot.GetSharedDataPoolEntry());
    EXPECT_TRUE(kShared.Contains(OBJ_SEGMENT_BAR));
    EXPECT_TRUE(kShared.Contains(OBJ_RADIAL_SLIDER));
    EXPECT_EQ(kShared.GetQuantity(), 2u);
}

// A handle that the dialog-to-menu table lacks yields MENU_UNKNOWN, and a known handle on the same
// root maps normally again afterwards.
TEST_F(DemoRootTest, AFirstDialogOutsideTheTableSelectsNoMenu)
{
    CMyGUI& rkRoot = Root();
    rkRoot.InitDialog(static_cast<ObjectHandle_t>(999));
    EXPECT_EQ(rkRoot.GetSelectedMenu(), CMyGUI::MENU_UNKNOWN);
    rkRoot.InitDialog(DLG_EXTRAS);
    EXPECT_EQ(rkRoot.GetSelectedMenu(), CMyGUI::MENU_EXTRAS);
}

// The rows run in order on one root. The last two follow "Animation", so they pass whether a name
// in other case or an unknown name maps to MENU_ANIMATION or leaves the selection as it was.
TEST_F(DemoRootTest, SetTransitionFollowsTheDialogTable)
{
    CMyGUI& rkRoot = Root();
    const struct
    {
        const char* m_pcName;
        CMyGUI::SelectedMenu_t m_eMenu;
    } akRows[] = {{"Controls", CMyGUI::MENU_CONTROLS},     {"Advanced", CMyGUI::MENU_ADVANCED},
                  {"Data", CMyGUI::MENU_DATA},             {"Container", CMyGUI::MENU_CONTAINER},
                  {"Keyboard", CMyGUI::MENU_KEYBOARD},     {"Settings", CMyGUI::MENU_SETTINGS},
                  {"Playground", CMyGUI::MENU_PLAYGROUND}, {"Layer", CMyGUI::MENU_LAYER},
                  {"Extras", CMyGUI::MENU_EXTRAS},         {"Animation", CMyGUI::MENU_ANIMATION},
                  {"animation", CMyGUI::MENU_ANIMATION},   {"Nothing", CMyGUI::MENU_ANIMATION}};
    for (const auto& r : akRows)
    {
        // The call's name is "SetTransition"; the row's name travels as its parameter.
        rkRoot.DoCallAPI(uB_String("SetTransition"), uB_String(r.m_pcName));
        EXPECT_EQ(rkRoot.GetSelectedMenu(), r.m_eMenu) << r.m_pcName;
    }
}

TEST_F(DemoRootTest, TheDemoPictureShowsAndTheColourHides)
{
    CMyGUI& rkRoot = Root();
    CGUIGeometryObject* pkGeo = BackgroundOf(rkRoot, DLG_ANIMATION);
    CGUIImage* pkPicture = PictureOf(rkRoot, DLG_ANIMATION);
    ASSERT_NE(pkGeo, nullptr);
    ASSERT_NE(pkPicture, nullptr);
    // Out of construction the raw demo picture is the background, so the picture shows and the
    // colour shape is hidden.
    EXPECT_EQ(rkRoot.GetBackgroundImage(), IMG_TARVELO_DEMO_BACKGROUND_RAW);
    EXPECT_FALSE(pkPicture->IsInvisible());
    EXPECT_TRUE(pkGeo->IsInvisible());
    // For each of the other demo pictures the visibility is first set the wrong way round, so
    // ChangeBackground has to flip both objects for the checks to pass.
    for (ImageResource_t eImage : {IMG_TARVELO_DEMO_BACKGROUND_RLE, IMG_TARVELO_DEMO_BACKGROUND_NATIVE})
    {
        pkPicture->SetInvisible(true);
        pkGeo->SetInvisible(false);
        rkRoot.SetBackgroundImage(eImage);
        rkRoot.ChangeBackground(DLG_ANIMATION);
        EXPECT_FALSE(pkPicture->IsInvisible()) << eImage;
        EXPECT_TRUE(pkGeo->IsInvisible()) << eImage;
    }
    // The last ChangeBackground chose the native picture, so the frame drawn now shows that
    // picture.
    Run(20);
    // The light set's gradient at the middle of the screen (the native picture, shown last).
    EXPECT_EQ(m_pkScreen->At(400, 300) & 0xFFFFFF, 0xD8DFE5u);
}

// An image id that is none of the demo pictures makes ChangeBackground hide the picture and show
// the colour shape, painted in the demo colour.
TEST_F(DemoRootTest, ABackgroundThatIsNoDemoImageShowsTheColour)
{
    CMyGUI& rkRoot = Root();
    CGUIGeometryObject* pkGeo = BackgroundOf(rkRoot, DLG_ANIMATION);
    CGUIImage* pkPicture = PictureOf(rkRoot, DLG_ANIMATION);
    ASSERT_NE(pkGeo, nullptr);
    ASSERT_NE(pkPicture, nullptr);
    rkRoot.SetBackgroundImage(static_cast<ImageResource_t>(7));
    rkRoot.SetDemoBackgroundColor(0xFF123456);
    // Hidden beforehand, so only ChangeBackground can make it visible.
    pkGeo->SetInvisible(true);
    rkRoot.ChangeBackground(DLG_ANIMATION);
    EXPECT_FALSE(pkGeo->IsInvisible());
    EXPECT_TRUE(pkPicture->IsInvisible());
    EXPECT_EQ(pkGeo->GetColor(), 0xFF123456u);
    Run(20);
    // Unlike the picture check, the whole pixel is compared here, alpha included: the shape fills
    // the middle of the screen with exactly the demo colour.
    EXPECT_EQ(m_pkScreen->At(400, 300), 0xFF123456u);
}

// Neither NO_HANDLE nor a dialog absent from the tree may apply the new colour to the shape of the
// dialog that is shown.
TEST_F(DemoRootTest, ChangeBackgroundIgnoresUnknownAndEmptyIDs)
{
    CMyGUI& rkRoot = Root();
    CGUIGeometryObject* pkGeo = BackgroundOf(rkRoot, DLG_ANIMATION);
    ASSERT_NE(pkGeo, nullptr);
    // Read before the new colour and image are set, so a change by either call below would show
    // up.
    const uB_UInt uiColor = pkGeo->GetColor();
    rkRoot.SetDemoBackgroundColor(0xFF654321);
    rkRoot.SetBackgroundImage(static_cast<ImageResource_t>(7));
    rkRoot.ChangeBackground(NO_HANDLE);
    rkRoot.ChangeBackground(DLG_CONTROLS);  // not in the tree
    EXPECT_EQ(pkGeo->GetColor(), uiColor);
}

// The skin table: the image set after the switch follows the one before it.
struct SkinRow_t
{
    // The image set registered before the switch.
    const char* m_pcBefore;
    // The skin that ChangeSkin is asked for: true for dark, false for light.
    bool m_bDark;
    // The image file name the resource manager reports after the switch.
    const char* m_pcAfter;
};

class DemoSkinTest : public DemoRootTest, public ::testing::WithParamInterface<SkinRow_t>
{
};

TEST_P(DemoSkinTest, SwitchesImagesAndProperties)
{
    const SkinRow_t& r = GetParam();
    CMyGUI& rkRoot = Root();
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // Registering the "before" set first makes the switch start from that set, whatever the
    // fixture loaded.
    ASSERT_TRUE(rk.GetResourceManager().RegisterImageResourcesFromFile(uB_String(r.m_pcBefore)));
    rkRoot.ChangeSkin(r.m_bDark);
    EXPECT_EQ(rkRoot.GetImageMode(), r.m_bDark ? CMyGUI::IM_DARK_MODE : CMyGUI::IM_LIGHT_MODE);
    // The image mode changes at once; the image file name is read only after frames have run.
    Run(20);
    EXPECT_EQ(ToStdString(rk.GetResourceManager().GetImagesFilename()), r.m_pcAfter);
    // The property sets of the data set differ in the text colour.
    EXPECT_EQ(rk.GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR),
              r.m_bDark ? 0xFFF0F0F0u : 0xFF202020u);
}

// Four rows cross between light and dark and keep a set's "Simple" variant. The fifth asks for the
// dark skin while the dark set is loaded and expects DarkSimple. Names such as "LightSimpleToDark"
// stay unique, because the two rows starting from "Dark" go in different directions.
INSTANTIATE_TEST_SUITE_P(Sets, DemoSkinTest,
                         ::testing::Values(SkinRow_t{"Light", true, "Dark"}, SkinRow_t{"LightSimple", true, "DarkSimple"},
                                           SkinRow_t{"Dark", false, "Light"},
                                           SkinRow_t{"DarkSimple", false, "LightSimple"},
                                           SkinRow_t{"Dark", true, "DarkSimple"}),
                         [](const auto& kInfo) { return RowName(std::string(kInfo.param.m_pcBefore) + (kInfo.param.m_bDark ? "ToDark" : "ToLight")); });

TEST_F(DemoRootTest, FadeInReaches255InSixteenSteps)
{
    CMyGUI& rkRoot = Root();
    CGUIObject* pkText = rkRoot.GetObjectByID(INFO_TEXT, false);
    ASSERT_NE(pkText, nullptr);
    // The fade finds the info text by itself, since its field equals the object found above, and
    // runs from 0 towards 255.
    TextAnimation kFade(0, 255);
    EXPECT_EQ(kFade.GetTextField(), pkText);
    // Each step adds 16, so after step i the alpha is 16 * i; step 15 gives 240.
    for (int i = 1; i <= 15; ++i)
    {
        Step();
        EXPECT_EQ(pkText->GetAlpha(), 16 * i) << "step " << i;
    }
    // Step 16 would give 256, which is past 255, so the alpha stops at the target and the fade
    // ends.
    Step();
    EXPECT_EQ(pkText->GetAlpha(), 255);
    EXPECT_FALSE(kFade.IsAnimating()) << "the callback ends at the target";
    // Once ended, the fade writes no more: an alpha set from outside survives the next step.
    pkText->SetAlpha(7);
    Step();
    EXPECT_EQ(pkText->GetAlpha(), 7);
}

TEST_F(DemoRootTest, FadeDownwardsEndsAtItsFirstStep)
{
    CMyGUI& rkRoot = Root();
    CGUIObject* pkText = rkRoot.GetObjectByID(INFO_TEXT, false);
    ASSERT_NE(pkText, nullptr);
    // Going downwards, the first step already reaches 0 and the value stays there.
    TextAnimation kFade(255, 0);
    Step();
    EXPECT_EQ(pkText->GetAlpha(), 0);
    EXPECT_EQ(kFade.GetValue(), 0u);
}

TEST_F(DemoRootTest, FadeOfADeletedDialogIsInert)
{
    CMyGUI& rkRoot = Root();
    TextAnimation kFade(0, 255);
    ASSERT_NE(kFade.GetTextField(), nullptr);
    Step();
    // The dialog goes away without "Clean": the fade must not touch it any more.
    CGUIObject* pkDialog = rkRoot.GetChild(0);
    // The dialog is removed before it is deleted, so the root never holds the freed dialog.
    rkRoot.RemoveObject(pkDialog);
    delete pkDialog;
    // The fade notices the deletion and drops its text field.
    EXPECT_EQ(kFade.GetTextField(), nullptr);
    Step();
    // The value runs on without a field: two steps of 16 give 32.
    EXPECT_EQ(kFade.GetValue(), 32u);
}

// Only ANIMATION_FINISHED makes the observer start a fade. bShow sets the direction: from 0
// upwards to show, from 255 downwards to hide.
TEST_F(DemoRootTest, BoxObserverStartsTheFadeOnlyWhenTheAnimationFinished)
{
    Root();
    for (bool bShow : {true, false})
    {
        BoxObserver kObserver(bShow);
        for (CGUIAnimation::AnimationStatus_t eStatus :
             {CGUIAnimation::ANIMATION_RUNNING, CGUIAnimation::ANIMATION_PAUSED, CGUIAnimation::ANIMATION_STOPPED,
              CGUIAnimation::ANIMATION_DELETED})
        {
            // No animation pointer is passed; the observer reacts to the status alone.
            kObserver.OnStatusChanged(eStatus, nullptr);
            EXPECT_EQ(kObserver.GetTextAnimation(), nullptr) << eStatus;
        }
        kObserver.OnStatusChanged(CGUIAnimation::ANIMATION_FINISHED, nullptr);
        ASSERT_NE(kObserver.GetTextAnimation(), nullptr);
        EXPECT_EQ(kObserver.GetTextAnimation()->GetValue(), bShow ? 0u : 255u);
        Step();
        // One step after the start: 16 going up, and 0 going down, where the downward fade ends at
        // its first step.
        EXPECT_EQ(kObserver.GetTextAnimation()->GetValue(), bShow ? 16u : 0u);
    }
}

// The "Animation" call applies the current demo colour to the Animation dialog's shape. A colour
// set later is applied neither by "Clean" nor by an unknown call.
TEST_F(DemoRootTest, ADialogNameShowsThatDialogsBackground)
{
    CMyGUI& rkRoot = Root();
    CGUIGeometryObject* pkGeo = BackgroundOf(rkRoot, DLG_ANIMATION);
    ASSERT_NE(pkGeo, nullptr);
    rkRoot.SetBackgroundImage(static_cast<ImageResource_t>(7));
    rkRoot.SetDemoBackgroundColor(0xFF00FF00);
    rkRoot.DoCallAPI(uB_String("Animation"), uB_String());
    EXPECT_EQ(pkGeo->GetColor(), 0xFF00FF00u);
    rkRoot.SetDemoBackgroundColor(0xFF0000FF);
    rkRoot.DoCallAPI(uB_String("Clean"), uB_String());
    rkRoot.DoCallAPI(uB_String("Unknown"), uB_String());
    EXPECT_EQ(pkGeo->GetColor(), 0xFF00FF00u) << "other calls leave the background";
}
}  // namespace
