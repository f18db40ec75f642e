// The demo root object's answers to the dialogs' API calls, on the real data set with a manual
// clock: the dispatch table, the message box, leaving a screen, the info box and playback.
#include "Animation/GUIAnimationStdGUIObject.h"
#include "Control/GUIBaseMessageBox.h"
#include "Control/GUIClock.h"
#include "Control/GUIComboBox.h"
#include "Control/GUIGeometryObject.h"
#include "Control/GUIImage.h"
#include "Control/GUIListBox.h"
#include "Control/GUIListItem.h"
#include "Control/GUIVideo.h"
#include "Control/GUIWheelContainer.h"
#include "DemoScreensTestSupport.h"
#include "GUIPlaybackInput.h"
#include "GUIProperties.h"

#include <vector>

namespace
{
class DemoApiTest : public CDemoScreenFixture
{
protected:
    // Looks at the root's last child, because an opened box is appended there (the count grows by
    // one). Returns null when that child is not a message box, which the callers assert against.
    CGUIBaseMessageBox* LastBox()
    {
        CGUIObject* pkLast = Demo().GetChild(Demo().GetNumberOfChildren() - 1);
        return dynamic_cast<CGUIBaseMessageBox*>(pkLast);
    }
};

// The box's size by the root's height, clamped to the root minus 20, centred.
struct BoxRow_t
{
    // The root size passed to Root() before the API call.
    uB_Value m_vRootWidth, m_vRootHeight;
    const char* m_pcAPI;
    // The expected panel position relative to the root, and its size. For example, 800x480 gives
    // 300x250 at ((800-300)/2, (480-250)/2) = (250, 115). A 150x100 root clamps the box to 130x80
    // at (10, 10).
    uB_Value m_vX, m_vY, m_vWidth, m_vHeight;
};

class DemoMessageBoxTest : public DemoApiTest, public ::testing::WithParamInterface<BoxRow_t>
{
};

TEST_P(DemoMessageBoxTest, OpensCentredWithTheParameterAsText)
{
    const BoxRow_t& r = GetParam();
    CMyGUI& rkRoot = Root(r.m_vRootWidth, r.m_vRootHeight);
    const uB_UInt uiChildren = rkRoot.GetNumberOfChildren();
    // The rows use four different API names, and each of them must add exactly one child.
    rkRoot.DoCallAPI(uB_String(r.m_pcAPI), uB_String("Hello"));
    ASSERT_EQ(rkRoot.GetNumberOfChildren(), uiChildren + 1);
    CGUIBaseMessageBox* pkBox = LastBox();
    ASSERT_NE(pkBox, nullptr);
    ASSERT_NE(pkBox->GetPanel(), nullptr);
    EXPECT_EQ(pkBox->GetPanel()->GetRelXPos(), r.m_vX);
    EXPECT_EQ(pkBox->GetPanel()->GetRelYPos(), r.m_vY);
    EXPECT_EQ(pkBox->GetPanel()->GetWidth(), r.m_vWidth);
    EXPECT_EQ(pkBox->GetPanel()->GetHeight(), r.m_vHeight);
    EXPECT_EQ(ToStdString(pkBox->GetText()), "Hello");
    // Besides the box's own look, opening it sets the global default, highlight and pressed
    // colours to the greys checked below. The next test checks that closing puts the previous
    // values back.
    EXPECT_TRUE(pkBox->IsModal());
    EXPECT_EQ(pkBox->GetBackgroundColor(), 0xFFEFEFEFu);
    EXPECT_EQ(pkBox->GetTextFont(), HEADER_FNT);
    EXPECT_EQ(pkBox->GetButtonFont(), MENU_FONT);
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    EXPECT_EQ(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR), 0xFF989898u);
    EXPECT_EQ(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR), 0xFFA5A5A5u);
    EXPECT_EQ(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR), 0xFF656565u);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, DemoMessageBoxTest,
    ::testing::Values(BoxRow_t{800, 480, "MessageBox", 250, 115, 300, 250},
                      BoxRow_t{800, 320, "ShowMessageBoxNow", 300, 90, 200, 140},
                      BoxRow_t{800, 272, "MessageBoxInfo", 300, 66, 200, 140},
                      BoxRow_t{800, 720, "AMessageBox", 160, 172.5f, 480, 375},
                      BoxRow_t{150, 100, "MessageBox", 10, 10, 130, 80}),
    [](const auto& kInfo) {
        // The root height is appended because "MessageBox" appears in two rows. This keeps the
        // names MessageBox480 and MessageBox100 apart.
        return RowName(std::string(kInfo.param.m_pcAPI) + std::to_string(static_cast<int>(kInfo.param.m_vRootHeight)));
    });

TEST_F(DemoApiTest, TheMessageBoxClosesWithItsButtonAndGivesTheScreensTheirColoursBack)
{
    CMyGUI& rkRoot = Root();
    const uB_UInt uiChildren = rkRoot.GetNumberOfChildren();
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    const GlobalProperty_t aeColours[] = {GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR,
                                          GUI_PROP_DEFAULT_PRESSED_COLOR};
    // Captured before the box opens, so the comparison after closing shows a restore rather than
    // the box's greys.
    std::vector<uB_UInt> kBefore;
    for (GlobalProperty_t e : aeColours)
        kBefore.push_back(rkProperties.GetGlobalColorProperty(e));
    rkRoot.DoCallAPI(uB_String("MessageBox"), uB_String("Close me"));
    // Lets the box be laid out before its OK button's absolute position is read.
    Run(40);
    CGUIBaseMessageBox* pkBox = LastBox();
    ASSERT_NE(pkBox, nullptr);
    ASSERT_NE(pkBox->GetOKButton(), nullptr);
    CGUIObject* pkOK = pkBox->GetOKButton();
    // Clicks the centre of the OK button in absolute screen coordinates, as a user would.
    Click(static_cast<int>(pkOK->GetAbsXPos() + pkOK->GetWidth() / 2), static_cast<int>(pkOK->GetAbsYPos() + pkOK->GetHeight() / 2));
    Run(40);
    EXPECT_EQ(rkRoot.GetNumberOfChildren(), uiChildren);
    std::vector<uB_UInt> kAfter;
    for (GlobalProperty_t e : aeColours)
        kAfter.push_back(rkProperties.GetGlobalColorProperty(e));
    EXPECT_EQ(kAfter, kBefore);
    // Without this check, the equality above could pass even if the box never changed the colours.
    EXPECT_NE(kBefore[0], 0xFF989898u) << "the screens' colours differ from the box's";
}

// After "Clean", no screen controller exists. Each screen-specific call, an unknown name and the
// empty name must then add no child and create no controller.
TEST_F(DemoApiTest, CallsForAMissingControllerDoNothing)
{
    CMyGUI& rkRoot = Root();
    rkRoot.DoCallAPI(uB_String("Clean"), uB_String());
    ASSERT_EQ(rkRoot.GetAnimation(), nullptr);
    const uB_UInt uiChildren = rkRoot.GetNumberOfChildren();
    // The same argument "2" goes to every name, including the empty one.
    for (const char* pc : {"EnableRichText", "RotateText", "StartAnimation", "Video", "ToggleKnob", "HighWheel",
                           "DecSegment", "IncSegment", "ChartType", "AutoRefresh", "LayerContent", "ToggleFlow",
                           "ToggleDrag", "ToggleCyclic", "NoSuchCall", ""})
        rkRoot.DoCallAPI(uB_String(pc), uB_String("2"));
    EXPECT_EQ(rkRoot.GetNumberOfChildren(), uiChildren);
    EXPECT_EQ(rkRoot.GetAdvanced(), nullptr);
    EXPECT_EQ(rkRoot.GetContainer(), nullptr);
}

// A name that the root itself does not handle reaches the Container screen's controller while that
// screen is shown.
TEST_F(DemoApiTest, UnknownNamesReachTheContainerScreen)
{
    Root();
    Show("Container", DLG_CONTAINER);
    ASSERT_NE(Demo().GetContainer(), nullptr);
    CGUIWheelContainer* pkWheel = Find<CGUIWheelContainer>(OBJ_WHEELCONTAINER);
    ASSERT_NE(pkWheel, nullptr);
    const uB_Bool bCyclic = pkWheel->IsCyclic();
    Demo().DoCallAPI(uB_String("ToggleCyclic"), uB_String());
    EXPECT_NE(pkWheel->IsCyclic(), bCyclic);
    // A name of an earlier row never gets there.
    Demo().DoCallAPI(uB_String("ToggleCyclicMessageBox"), uB_String("x"));
    // Still different from bCyclic: had this call reached the wheel, it would have flipped the
    // value back.
    EXPECT_NE(pkWheel->IsCyclic(), bCyclic);
}

TEST_F(DemoApiTest, SwitchesFlipAndTheSettingsScreenShowsThem)
{
    CMyGUI& rkRoot = Root();
    const struct
    {
        const char* m_pcAPI;
        // The root's getter for the switch that this row's call flips.
        uB_Bool (CMyGUI::*m_pfGet)() const;
        // The value expected before any call, and so after an even number of calls.
        bool m_bStart;
    } akRows[] = {{"ChangeNeon", &CMyGUI::GetUseOptimizedBlit, true},
                  {"ChangeBlitBilinear", &CMyGUI::GetUseFilteredBlit, false},
                  {"ChangeShowFPS", &CMyGUI::GetUseFPS, false},
                  {"ChangeShowInvalidation", &CMyGUI::GetUseInvalidation, false}};
    for (const auto& r : akRows)
    {
        EXPECT_EQ((rkRoot.*r.m_pfGet)(), r.m_bStart) << r.m_pcAPI;
        rkRoot.DoCallAPI(uB_String(r.m_pcAPI), uB_String());
        EXPECT_EQ((rkRoot.*r.m_pfGet)(), !r.m_bStart) << r.m_pcAPI;
    }
    // Opened after one flip of each switch. The check boxes follow the root's state: Neon off, FPS
    // and invalidation on.
    Show("Settings", DLG_SETTINGS);
    EXPECT_FALSE(Find<CGUICheckBox>(CHK_NEON)->IsSelected());
    EXPECT_TRUE(Find<CGUICheckBox>(CHK_FPS)->IsSelected());
    EXPECT_TRUE(Find<CGUICheckBox>(CHK_INVALIDATION)->IsSelected());
    // A second call per row must restore the starting value, so each call flips rather than sets.
    for (const auto& r : akRows)
    {
        rkRoot.DoCallAPI(uB_String(r.m_pcAPI), uB_String());
        EXPECT_EQ((rkRoot.*r.m_pfGet)(), r.m_bStart) << r.m_pcAPI << " twice restores it";
    }
}

TEST_F(DemoApiTest, ToggleSkinGoesDarkFirstThenLight)
{
    CMyGUI& rkRoot = Root();
    // Starting from the light skin, the first toggle must select dark.
    rkRoot.DoCallAPI(uB_String("ToggleSkin"), uB_String());
    EXPECT_EQ(rkRoot.GetImageMode(), CMyGUI::IM_DARK_MODE);
    // The mode changes at once, but the image file is only swapped after the GUI runs.
    Run(20);
    EXPECT_EQ(ToStdString(CGUIComponentManager::GetInstance().GetResourceManager().GetImagesFilename()), "Dark");
    rkRoot.DoCallAPI(uB_String("ToggleSkin"), uB_String());
    EXPECT_EQ(rkRoot.GetImageMode(), CMyGUI::IM_LIGHT_MODE);
    Run(20);
    EXPECT_EQ(ToStdString(CGUIComponentManager::GetInstance().GetResourceManager().GetImagesFilename()), "Light");
}

// "Skin" on the Settings screen keeps the background chosen there, colour or picture.
TEST_F(DemoApiTest, ToggleSkinKeepsTheChosenBackground)
{
    CMyGUI& rkRoot = Root();
    Show("Settings", DLG_SETTINGS);
    CGUIComboBox* pkBox = Find<CGUIComboBox>(BG_TYPES);
    CGUIImage* pkImage = Find<CGUIImage>(OBJ_BACKGROUND_IMAGE);
    CGUIGeometryObject* pkGeo = Find<CGUIGeometryObject>(OBJ_BACKGROUND_GEO);
    ASSERT_TRUE(pkBox != nullptr && pkImage != nullptr && pkGeo != nullptr);
    // An even number of switches: the skin ends where it started.
    const struct
    {
        int m_iEntry;
        ImageResource_t m_eImage;  // DUMMY_IMAGE: the colour shows
    } akRows[] = {{0, DUMMY_IMAGE}, {2, IMG_TARVELO_DEMO_BACKGROUND_RLE}};
    for (const auto& r : akRows)
    {
        pkBox->SetSelection(r.m_iEntry);
        rkRoot.DoCallAPI(uB_String("ToggleSkin"), uB_String());
        Run(20);
        // Exactly one of the image and the geometry object stays visible after each switch.
        const bool bPicture = r.m_eImage != DUMMY_IMAGE;
        EXPECT_EQ(pkImage->IsInvisible(), !bPicture) << "entry " << r.m_iEntry;
        EXPECT_EQ(pkGeo->IsInvisible(), bPicture) << "entry " << r.m_iEntry;
        if (bPicture)
        {
            EXPECT_EQ(pkImage->GetImageID(), r.m_eImage);
        }
    }
}

TEST_F(DemoApiTest, APlainBackgroundFollowsTheSkinUntilTheUserPicksAColour)
{
    CMyGUI& rkRoot = Root();
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    const auto SkinColour = [&] { return rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_BACKGROUND_COLOR); };
    // Nothing picked: Controls offers the skin's colour, and leaving it untouched picks nothing.
    Show("Controls", DLG_CONTROLS);
    Show("Settings", DLG_SETTINGS);
    CGUIComboBox* pkBox = Find<CGUIComboBox>(BG_TYPES);
    CGUIGeometryObject* pkGeo = Find<CGUIGeometryObject>(OBJ_BACKGROUND_GEO);
    ASSERT_TRUE(pkBox != nullptr && pkGeo != nullptr);
    pkBox->SetSelection(0);
    std::vector<uB_UInt> kSkinColours;
    // Two switches, dark then light. Each time the plain background must take the skin's current
    // default background colour.
    for (int i = 0; i < 2; ++i)
    {
        rkRoot.DoCallAPI(uB_String("ToggleSkin"), uB_String());
        Run(20);
        ASSERT_FALSE(pkGeo->IsInvisible());
        EXPECT_EQ(pkGeo->GetColor(), SkinColour()) << "switch " << i;
        kSkinColours.push_back(pkGeo->GetColor());
    }
    EXPECT_NE(kSkinColours[0], kSkinColours[1]) << "the two skins have backgrounds of their own";
    // A picked colour stays through the switch.
    Show("Controls", DLG_CONTROLS);
    // Setting the colour through the Controls controller counts as a pick. Leaving the screen
    // hands that colour to the root.
    rkRoot.GetControls()->SetColor(0xFF405060);
    Show("Settings", DLG_SETTINGS);
    // Found again, because showing Controls and then Settings builds new screen objects and the
    // earlier pointers belong to the old ones.
    pkBox = Find<CGUIComboBox>(BG_TYPES);
    pkGeo = Find<CGUIGeometryObject>(OBJ_BACKGROUND_GEO);
    ASSERT_TRUE(pkBox != nullptr && pkGeo != nullptr);
    pkBox->SetSelection(0);
    rkRoot.DoCallAPI(uB_String("ToggleSkin"), uB_String());
    Run(20);
    // Only the RGB part is compared; the alpha byte is masked out.
    EXPECT_EQ(pkGeo->GetColor() & 0xFFFFFF, 0x405060u);
}

// The Settings screen stays open across both switches. Each item of its combo box's list must take
// the new skin's default colour as its selected colour.
TEST_F(DemoApiTest, TheListsOfAnOpenScreenTakeTheNewSkinsColours)
{
    CMyGUI& rkRoot = Root();
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    Show("Settings", DLG_SETTINGS);
    CGUIComboBox* pkBox = Find<CGUIComboBox>(BG_TYPES);
    ASSERT_TRUE(pkBox != nullptr && pkBox->GetListBox() != nullptr);
    CGUIListBox* pkList = pkBox->GetListBox();
    ASSERT_GT(pkList->GetItemCount(), 0u);
    for (int i = 0; i < 2; ++i)
    {
        rkRoot.DoCallAPI(uB_String("ToggleSkin"), uB_String());
        Run(20);
        for (uB_UInt ui = 0; ui < pkList->GetItemCount(); ++ui)
            EXPECT_EQ(pkList->GetItem(ui)->GetSelectedColor(), rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR))
                << "switch " << i << ", entry " << ui;
    }
}

TEST_F(DemoApiTest, LanguagesAreKeptForTheScreens)
{
    CMyGUI& rkRoot = Root();
    const struct
    {
        const char* m_pcAPI;
        CMyGUI::Language_t m_eLanguage;
    } akRows[] = {{"SetGerman", CMyGUI::GERMAN},
                  {"SetRussian", CMyGUI::RUSSIAN},
                  {"SetArabic", CMyGUI::ARABIC},
                  {"SetEnglish", CMyGUI::ENGLISH}};
    for (const auto& r : akRows)
    {
        // Each call takes effect on the root at once, without any screen change.
        rkRoot.DoCallAPI(uB_String(r.m_pcAPI), uB_String());
        EXPECT_EQ(rkRoot.GetActiveLanguage(), r.m_eLanguage) << r.m_pcAPI;
    }
}

TEST_F(DemoApiTest, TheAdvancedClockRunsOnWhileAway)
{
    CMyGUI& rkRoot = Root();
    Show("Advanced", DLG_ADVANCED);
    ASSERT_NE(rkRoot.GetAdvanced(), nullptr);
    CGUIClock* pkClock = Find<CGUIClock>(OBJ_CLOCK);
    ASSERT_NE(pkClock, nullptr);
    // One hour. Leaving the screen hands this value to the root, as checked below.
    pkClock->SetTimeInSeconds(3600);
    Show("Data", DLG_DATA);
    EXPECT_EQ(rkRoot.GetAdvanced(), nullptr) << "Clean deleted the controller";
    EXPECT_EQ(rkRoot.GetCurrentTime(), 3600u);
    // 125.9 s away count as 125 (the switch back itself takes the 60 ms of Show).
    m_pkTimer->m_uiNow += 125900 - 60 - 60;
    Show("Advanced", DLG_ADVANCED);
    pkClock = Find<CGUIClock>(OBJ_CLOCK);
    ASSERT_NE(pkClock, nullptr);
    EXPECT_EQ(pkClock->GetTimeInSeconds(), 3600u + 125u);
}

TEST_F(DemoApiTest, LeavingControlsKeepsItsColour)
{
    CMyGUI& rkRoot = Root();
    // The colour kept on the root must reach the Controls screen's colour shape when it opens.
    rkRoot.SetDemoBackgroundColor(0xFF112233);
    Show("Controls", DLG_CONTROLS);
    CGUIGeometryObject* pkShape = Find<CGUIGeometryObject>(GEO_COLOR);
    ASSERT_NE(pkShape, nullptr);
    EXPECT_EQ(pkShape->GetColor() & 0xFFFFFF, 0x112233u) << "the kept colour comes back";
    rkRoot.GetControls()->SetColor(0xFF405060);
    Show("Animation", DLG_ANIMATION);
    // Leaving Controls writes its current colour back to the root, with the alpha byte masked out
    // here.
    EXPECT_EQ(rkRoot.GetDemoBackgroundColor() & 0xFFFFFF, 0x405060u);
}

TEST_F(DemoApiTest, LeavingSettingsHandsBackItsChoices)
{
    CMyGUI& rkRoot = Root();
    Show("Settings", DLG_SETTINGS);
    // Entry 1 maps to EASE_IN_QUAD, entry 2 to the background picture and entry 4 to DISSOLVE, as
    // checked after leaving.
    Find<CGUIComboBox>(EASING_TYPES)->SetSelection(1);
    Find<CGUIComboBox>(BG_TYPES)->SetSelection(2);
    Find<CGUIComboBox>(TRANSITION_TYPE)->SetSelection(4);
    Show("Data", DLG_DATA);
    EXPECT_EQ(rkRoot.GetSettings(), nullptr);
    EXPECT_EQ(rkRoot.GetGaugeEasingType(), CGUIEasing::EASE_IN_QUAD);
    EXPECT_EQ(rkRoot.GetBackgroundImage(), IMG_TARVELO_DEMO_BACKGROUND_RLE);
    EXPECT_EQ(rkRoot.GetTransitionType(), CGUITransitionCmd::DISSOLVE);
    // Leaving Settings hands back its choices without switching the skin.
    EXPECT_EQ(rkRoot.GetImageMode(), CMyGUI::IM_LIGHT_MODE);
    Show("Settings", DLG_SETTINGS);
    EXPECT_EQ(Find<CGUIComboBox>(EASING_TYPES)->GetSelection(), 1);
    EXPECT_EQ(Find<CGUIComboBox>(BG_TYPES)->GetSelection(), 2);
    EXPECT_EQ(Find<CGUIComboBox>(TRANSITION_TYPE)->GetSelection(), 4);
}

TEST_F(DemoApiTest, InfoTextShowsAndHidesTheBox)
{
    CMyGUI& rkRoot = Root();
    CGUIObject* pkText = rkRoot.GetObjectByID(INFO_TEXT, false);
    CGUIObject* pkBackdrop = rkRoot.GetObjectByID(TEXT_BACKDROP, false);
    CGUIObject* pkBox = rkRoot.GetObjectByID(INFO_CONTAINER, false);
    ASSERT_NE(pkText, nullptr);
    ASSERT_NE(pkBackdrop, nullptr);
    ASSERT_NE(pkBox, nullptr);
    ASSERT_TRUE(pkText->IsInvisible());
    rkRoot.DoCallAPI(uB_String("InfoText"), uB_String());
    EXPECT_FALSE(pkBox->IsInvisible());
    EXPECT_FALSE(pkText->IsInvisible());
    // The text is visible but fully transparent until the backdrop has finished growing.
    EXPECT_EQ(pkText->GetAlpha(), 0);
    // The box is moved to the last child of its parent, which is what puts it on top.
    EXPECT_EQ(pkBox->GetParent()->GetChild(pkBox->GetParent()->GetNumberOfChildren() - 1), pkBox)
        << "the box is drawn on top";
    ASSERT_NE(rkRoot.GetBoxObserver(), nullptr);
    // The backdrop grows out of the text's bottom-right corner in 300 ms (steps of 25 ms).
    Tick(25);
    EXPECT_GT(pkBackdrop->GetRelXPos(), pkText->GetRelXPos());
    EXPECT_LT(pkBackdrop->GetWidth(), pkText->GetWidth());
    // Twelve more steps make 325 ms with the first one, which is past the 300 ms grow.
    Tick(25, 12);
    EXPECT_EQ(pkBackdrop->GetRelXPos(), pkText->GetRelXPos());
    EXPECT_EQ(pkBackdrop->GetRelYPos(), pkText->GetRelYPos());
    EXPECT_EQ(pkBackdrop->GetWidth(), pkText->GetWidth());
    EXPECT_EQ(pkBackdrop->GetHeight(), pkText->GetHeight());
    // Then the text fades in.
    Tick(TextAnimation::STEP_TIME, 16);
    EXPECT_EQ(pkText->GetAlpha(), 255);

    rkRoot.DoCallAPI(uB_String("InfoText"), uB_String());
    // Hiding takes the text away at once. The backdrop then shrinks to zero size over 13 steps of
    // 25 ms.
    EXPECT_TRUE(pkText->IsInvisible());
    Tick(25, 13);
    EXPECT_EQ(pkBackdrop->GetWidth(), 0);
    EXPECT_EQ(pkBackdrop->GetHeight(), 0);
}

// While the info box shows, it catches the clicks in its frame; once hidden, the control under
// it takes them again.
TEST_F(DemoApiTest, AClickUnderTheHiddenInfoBoxReachesTheControl)
{
    CMyGUI& rkRoot = Root();
    CGUIVideo* pkVideo = Find<CGUIVideo>(OBJ_VIDEO);
    CGUIObject* pkBox = rkRoot.GetObjectByID(INFO_CONTAINER, false);
    ASSERT_TRUE(pkVideo != nullptr && pkBox != nullptr);
    // The video's "Forward" button, inside the box's frame.
    const int iX = 690, iY = 384;
    // Guards the premise: the point must lie inside the box's frame for the first click to be
    // caught.
    ASSERT_TRUE(pkBox->GetAbsRect().IsInside(iX, iY));
    pkVideo->GotoFrame(0);
    rkRoot.DoCallAPI(uB_String("InfoText"), uB_String());
    // Lets the show animation finish so the box is fully up when clicked.
    Run(1000);
    Click(iX, iY);
    Run(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u) << "the shown box catches the click";
    rkRoot.DoCallAPI(uB_String("InfoText"), uB_String());
    // 400 ms covers the 300 ms shrink, after which the box is invisible.
    Run(400);
    EXPECT_TRUE(pkBox->IsInvisible());
    Click(iX, iY);
    Run(40);
    // One press of Forward moves the video from frame 0 to frame 10.
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 10u) << "the click reaches Forward";
}

TEST_F(DemoApiTest, InfoTextHidesTheLayersWhileShown)
{
    CMyGUI& rkRoot = Root();
    Show("Layer", DLG_LAYER);
    // Each layer object is checked by its handle: hidden while the info box is shown, visible
    // again once it is hidden.
    const ObjectHandle_t aeLayers[] = {OBJ_LAYER1, OBJ_LAYER2, OBJ_LAYER3, OBJ_LAYER4};
    rkRoot.DoCallAPI(uB_String("InfoText"), uB_String());
    for (ObjectHandle_t e : aeLayers)
        EXPECT_TRUE(rkRoot.GetObjectByID(e, false)->IsInvisible()) << e;
    rkRoot.DoCallAPI(uB_String("InfoText"), uB_String());
    for (ObjectHandle_t e : aeLayers)
        EXPECT_FALSE(rkRoot.GetObjectByID(e, false)->IsInvisible()) << e;
}

TEST_F(DemoApiTest, RotateAndFlipMoveTheContent)
{
    CMyGUI& rkRoot = Root();
    CGUIObject* pkDialog = rkRoot.GetObjectByID(DLG_ANIMATION, false);
    CGUIObject* pkImage = rkRoot.GetObjectByID(ANIMATION_IMG, false);
    ASSERT_NE(pkImage, nullptr);
    const uB_Value vX = pkImage->GetRelXPos(), vY = pkImage->GetRelYPos();
    const uB_Value vW = pkImage->GetWidth(), vH = pkImage->GetHeight();
    // "FlipH" mirrors the rows (the image at the top goes to the bottom), "FlipV" the columns.
    rkRoot.DoCallAPI(uB_String("FlipH"), uB_String());
    // Mirrored inside the dialog, so the new top is dialog height minus old top minus image
    // height. For example, a 480-high dialog with the image at 40 and 100 high gives 340.
    EXPECT_EQ(pkImage->GetRelYPos(), pkDialog->GetHeight() - vY - vH);
    EXPECT_EQ(pkImage->GetRelXPos(), vX);
    rkRoot.DoCallAPI(uB_String("FlipH"), uB_String());
    EXPECT_EQ(pkImage->GetRelYPos(), vY);
    rkRoot.DoCallAPI(uB_String("FlipV"), uB_String());
    EXPECT_EQ(pkImage->GetRelXPos(), pkDialog->GetWidth() - vX - vW);
    rkRoot.DoCallAPI(uB_String("FlipV"), uB_String());
    // FlipV twice restored the columns. Rotate90 swaps the 800x480 root to 480x800, and Rotate270
    // swaps it back.
    rkRoot.DoCallAPI(uB_String("Rotate90"), uB_String());
    EXPECT_EQ(rkRoot.GetWidth(), 480);
    EXPECT_EQ(rkRoot.GetHeight(), 800);
    rkRoot.DoCallAPI(uB_String("Rotate270"), uB_String());
    EXPECT_EQ(rkRoot.GetWidth(), 800);
    EXPECT_EQ(rkRoot.GetHeight(), 480);
}

TEST_F(DemoApiTest, StartPlaybackReplaysOnlyThroughThePlaybackInput)
{
    CMyGUI& rkRoot = Root();
    // The cast succeeds only if the installed input media is a playback input.
    CGUIPlaybackInput* pkInput =
        dynamic_cast<CGUIPlaybackInput*>(&CGUIComponentManager::GetInstance().GetInputMedia());
    ASSERT_NE(pkInput, nullptr) << "the demo root wraps the input";
    rkRoot.DoCallAPI(uB_String("StartPlayback"), uB_String());
    EXPECT_NE(rkRoot.GetMouseCursor(), nullptr) << "the replay shows the mouse";
    // Stopping and hiding the cursor leaves no cursor behind, so the null check further down tests
    // only the second call.
    pkInput->StopPlayback();
    rkRoot.DisableMouseCursor();

    // Another input media in its place: the call does nothing.
    CGUIComponentManager::GetInstance().SetInputMedia(nullptr);
    CScriptedInputMedia* pkPlain = new CScriptedInputMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkPlain);
    rkRoot.DoCallAPI(uB_String("StartPlayback"), uB_String());
    EXPECT_EQ(&CGUIComponentManager::GetInstance().GetInputMedia(), pkPlain);
    EXPECT_EQ(rkRoot.GetMouseCursor(), nullptr);
    // The playback input is put back before pkPlain is deleted, so the manager never holds the
    // deleted object.
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    delete pkPlain;
}
}  // namespace
