// The demo's menu: its layout per root height and per available screens, opening and closing
// through real clicks, and the dialog switch an icon queues.
#include "Control/GUIButton.h"
#include "GUIKeyboardEvent.h"
#include "DemoTestSupport.h"
#include "GfxEnv.h"
#include "Menu.h"
#include "MyGUI.h"

namespace
{
// Records the API calls that reach the root, then answers them as the demo does.
class CRecordingGUI : public CMyGUI
{
public:
    // The root always sits at the origin with no ID. Only its width and height vary, and
    // MenuLayoutTest and OtherHeightsHaveNoMenu show that these two values decide whether there is
    // a menu and how it is laid out.
    CRecordingGUI(uB_Value vWidth, uB_Value vHeight) : CMyGUI(0, 0, vWidth, vHeight, NO_HANDLE) {}
    // Each call is recorded as "API(param)", for example "SetTransition(Controls)". The entry is
    // pushed before the base class handles the call, so the list keeps the order in which the
    // calls reach the root.
    void DoCallAPI(const uB_String& kAPI, const uB_String& kParam) override
    {
        m_akCalls.push_back(ToStdString(kAPI) + "(" + ToStdString(kParam) + ")");
        CMyGUI::DoCallAPI(kAPI, kParam);
    }
    // Tests clear this list right after building the root, so calls made during construction are
    // not compared.
    std::vector<std::string> m_akCalls;
};

class MenuTest : public CDemoFixture
{
protected:
    // The cast holds because m_pkRoot has just been set to a CRecordingGUI. The default 800 x 480
    // is the size that the click coordinates in the switch tests are worked out for.
    CRecordingGUI& Root(uB_Value vWidth = 800, uB_Value vHeight = 480)
    {
        m_pkRoot.reset(new CRecordingGUI(vWidth, vHeight));
        return static_cast<CRecordingGUI&>(*m_pkRoot);
    }
    // The icon buttons of the box, in child order (the box's first child is its background).
    static std::vector<CGUIButton*> Icons(const Menu& rkMenu)
    {
        // The dynamic_cast drops every child that is not a button, such as the background. The
        // index into the result is then the icon's place in the menu, which the tests rely on when
        // they read akIcons[8].
        std::vector<CGUIButton*> ak;
        CGUICompositeObject* pkBox = rkMenu.GetButtonBox();
        for (uB_UInt ui = 0; ui < pkBox->GetNumberOfChildren(); ++ui)
            if (CGUIButton* pk = dynamic_cast<CGUIButton*>(pkBox->GetChild(ui)))
                ak.push_back(pk);
        return ak;
    }
    // The dialog on show: the first child, in child order, that has an ID.
    static ObjectHandle_t CurrentDialog(const CGUI& rkRoot)
    {
        // If no child has an ID, the result is NO_HANDLE. The menu does not count here because the
        // loop returns at the first child whose ID is set, and for the demo root that child is the
        // streamed dialog.
        for (uB_UInt ui = 0; ui < rkRoot.GetNumberOfChildren(); ++ui)
            if (rkRoot.GetChild(ui)->GetID() != NO_HANDLE)
                return rkRoot.GetChild(ui)->GetID();
        return NO_HANDLE;
    }
    static ImageResource_t NormalImage(const CGUIButton& rkButton)
    {
        // GetImages fills five out-parameters. The first four must match and the fifth must
        // differ, so a button that draws its focus with the plain image fails here instead of
        // passing quietly.
        ImageResource_t a, b, c, d, e;
        rkButton.GetImages(a, b, c, d, e);
        EXPECT_TRUE(a == b && b == c && c == d) << "the four states of the pointer show one image";
        EXPECT_TRUE(e != a && e != DUMMY_IMAGE) << "the focus shows a picture of its own";
        return a;
    }
};

// The layout per root height: the box, the first icon and the last one of the first line.
struct LayoutRow_t
{
    // The fields follow the order of the initialisers in the instantiation rows. In the 480 row
    // they are 480, 66, -74, 734, 74, 66, 64, 66, 8, 70.
    uB_Value m_vHeight;
    // The box is placed right of the menu button (x equals the button width) and at y equal to
    // minus its own height. This puts it just above the top edge while the menu is closed: 66 and
    // -74 in the 480 row.
    uB_Value m_vBoxX, m_vBoxY, m_vBoxWidth, m_vBoxHeight;
    uB_Value m_vButtonWidth, m_vButtonHeight;
    uB_Value m_vIconSize;
    // This is the number of icons per line in the grid. Icons past this count wrap to the next
    // line.
    uB_UInt m_uiPerLine;
    // This is the x of the first icon inside the box. Icon i sits at m_vFirstX + (i % m_uiPerLine)
    // * m_vIconSize.
    uB_Value m_vFirstX;
};

class MenuLayoutTest : public MenuTest, public ::testing::WithParamInterface<LayoutRow_t>
{
};

// The root is 1280 wide, so only the height picks the layout row.
TEST_P(MenuLayoutTest, PlacesTheEightIconsOnTheGrid)
{
    const LayoutRow_t& r = GetParam();
    CMyGUI& rkRoot = Root(1280, r.m_vHeight);
    const Menu* pkMenu = rkRoot.GetMenu();
    ASSERT_NE(pkMenu, nullptr);
    EXPECT_EQ(pkMenu->GetParent(), &rkRoot);
    // While the menu is closed, the menu itself is disabled but its button is not, so only the
    // button reacts to input.
    EXPECT_TRUE(pkMenu->IsDisabled());
    EXPECT_FALSE(pkMenu->GetButton()->IsDisabled());
    // When closed, the menu is exactly as high as its button.
    EXPECT_EQ(pkMenu->GetHeight(), r.m_vButtonHeight);
    EXPECT_EQ(pkMenu->GetButton()->GetWidth(), r.m_vButtonWidth);
    EXPECT_EQ(NormalImage(*pkMenu->GetButton()), IMG_MENU_DOWN);
    const CGUICompositeObject* pkBox = pkMenu->GetButtonBox();
    EXPECT_EQ(pkBox->GetRelXPos(), r.m_vBoxX);
    EXPECT_EQ(pkBox->GetRelYPos(), r.m_vBoxY);
    EXPECT_EQ(pkBox->GetWidth(), r.m_vBoxWidth);
    EXPECT_EQ(pkBox->GetHeight(), r.m_vBoxHeight);

    const std::vector<CGUIButton*> akIcons = Icons(*pkMenu);
    ASSERT_EQ(akIcons.size(), 8u);
    for (uB_UInt ui = 0; ui < akIcons.size(); ++ui)
    {
        // Worked example for the 320 row (4 per line, icons of 60, first x 0): icon 5 is in column
        // 1 and row 1. Its x is 0 + 1 * 60 = 60 and its y is 5 + 1 * (60 + 5) = 70.
        const uB_UInt uiColumn = ui % r.m_uiPerLine, uiRow = ui / r.m_uiPerLine;
        EXPECT_EQ(akIcons[ui]->GetRelXPos(), r.m_vFirstX + uiColumn * r.m_vIconSize) << "icon " << ui;
        EXPECT_EQ(akIcons[ui]->GetRelYPos(), 5 + uiRow * (r.m_vIconSize + 5)) << "icon " << ui;
        EXPECT_EQ(akIcons[ui]->GetWidth(), r.m_vIconSize);
        EXPECT_EQ(NormalImage(*akIcons[ui]), MenuIcons[ui]);
    }
}

// Each row lists height, box x, box y, box width, box height, button width, button height, icon
// size, icons per line and first icon x. In the 720 row, 8 icons of 106 from x = 110 end at 110 +
// 8 * 106 = 958, inside the box width of 1174.
INSTANTIATE_TEST_SUITE_P(Heights, MenuLayoutTest,
                         ::testing::Values(LayoutRow_t{480, 66, -74, 734, 74, 66, 64, 66, 8, 70},
                                           LayoutRow_t{320, 40, -200, 240, 200, 40, 40, 60, 4, 0},
                                           LayoutRow_t{272, 39, -48, 442, 48, 39, 38, 38, 8, 49},
                                           LayoutRow_t{720, 106, -116, 1174, 116, 106, 106, 106, 8, 110}),
                         [](const auto& kInfo) { return "Height" + std::to_string(static_cast<int>(kInfo.param.m_vHeight)); });

// Neither 800 x 480 nor any row height applies here. No configurator is set either, so no dialog
// is streamed and the root has no children at all.
TEST_F(MenuTest, OtherHeightsHaveNoMenu)
{
    CMyGUI& rkRoot = Root(800, 600);
    EXPECT_EQ(rkRoot.GetMenu(), nullptr);
    EXPECT_EQ(rkRoot.GetNumberOfChildren(), 0u);
}

// The media reports multiple touches before the root is built, because the menu takes its icon
// count from that flag at construction.
TEST_F(MenuTest, MultipleTouchesAddExtrasInTheNinthPlace)
{
    m_pkMedia->SetMultipleTouches(true);
    CMyGUI& rkRoot = Root();
    const std::vector<CGUIButton*> akIcons = Icons(*rkRoot.GetMenu());
    ASSERT_EQ(akIcons.size(), 9u);
    EXPECT_EQ(NormalImage(*akIcons[8]), IMG_ICON_EXTRAS);
    EXPECT_EQ(akIcons[8]->GetRelXPos(), akIcons[7]->GetRelXPos() + 66);
    // Nine icons of 66 take 594 pixels, and (668 - 594) / 2 = 37.
    EXPECT_EQ(akIcons[0]->GetRelXPos(), 37) << "nine icons of 66 centred in 668";
}

TEST_F(MenuTest, LayersAndTouchesGiveTenIconsLayerBeforeExtras)
{
    // The layer icon only appears once the environment has more than one layer, so a second layer
    // is added before the root is built.
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // A registered environment with one extra layer; the component manager deletes it.
    static uint32_t s_auiFrame[16];
    void* apkBuffers[1] = {s_auiFrame};
    rk.SetGfxEnv(new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, 4, 4, 1, apkBuffers, false));
    const uB_UInt uiBefore = rk.GetGfxEnv().GetNumberOfLayers();
    LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = 42;
    kLayer.m_uiWidth = kLayer.m_uiPaddedWidth = 10;
    kLayer.m_uiHeight = 10;
    kLayer.m_uiNumBuffers = 1;
    ASSERT_TRUE(rk.GetGfxEnv().AddLayer(kLayer));
    // This check guards against AddLayer reporting success without adding a layer. Without a
    // second layer the test would measure the nine-icon case.
    ASSERT_GT(rk.GetGfxEnv().GetNumberOfLayers(), 1u) << "layers before: " << uiBefore;
    m_pkMedia->SetMultipleTouches(true);
    CMyGUI& rkRoot = Root();
    const std::vector<CGUIButton*> akIcons = Icons(*rkRoot.GetMenu());
    ASSERT_EQ(akIcons.size(), 10u);
    EXPECT_EQ(NormalImage(*akIcons[8]), IMG_ICON_LAYER);
    EXPECT_EQ(NormalImage(*akIcons[9]), IMG_ICON_EXTRAS);
    // Ten icons of 66 need 660 of the 668 pixels, which leaves (668 - 660) / 2 = 4 on each side.
    EXPECT_EQ(akIcons[0]->GetRelXPos(), 4) << "660 needed of 668: one line from x = 4";
    EXPECT_EQ(akIcons[9]->GetRelXPos(), 4 + 9 * 66);
}

// Point (33, 32) lies inside the 66 x 64 menu button of the 800 x 480 layout.
TEST_F(MenuTest, ClickingTheButtonOpensAndTwiceRestoresTheClosedLayout)
{
    CMyGUI& rkRoot = Root();
    Menu* pkMenu = rkRoot.GetMenu();
    ASSERT_NE(pkMenu, nullptr);
    Click(33, 32);
    EXPECT_TRUE(pkMenu->IsExpanded());
    EXPECT_EQ(NormalImage(*pkMenu->GetButton()), IMG_MENU_UP);
    // Opening grows the menu to the box height of 74 at once, while the box itself slides in over
    // the following passes.
    EXPECT_EQ(pkMenu->GetHeight(), 74);
    // After 250 ms the slide has started but is not complete, which shows that the box moves step
    // by step rather than jumping.
    Run(250);
    const uB_Value vHalfway = pkMenu->GetButtonBox()->GetRelYPos();
    EXPECT_GT(vHalfway, -74);
    Run(300);
    // Together the two runs give 550 ms, by which time the slide has ended at y = 0.
    EXPECT_EQ(pkMenu->GetButtonBox()->GetRelYPos(), 0);
    // Drawn: the box's background over the root's white, right of the icons.
    EXPECT_EQ(m_pkScreen->At(720, 40), 0xFFD6D6D6u);

    Click(33, 32);
    EXPECT_FALSE(pkMenu->IsExpanded());
    EXPECT_EQ(NormalImage(*pkMenu->GetButton()), IMG_MENU_DOWN);
    // Closing shrinks the menu back to the button height straight away. The box still needs the
    // animation to return to -74.
    EXPECT_EQ(pkMenu->GetHeight(), 64);
    Run(550);
    EXPECT_EQ(pkMenu->GetButtonBox()->GetRelYPos(), -74);
    EXPECT_EQ(m_pkScreen->At(720, 40), 0xFFFFFFFFu) << "the closed box leaves nothing behind";
}

TEST_F(MenuTest, AMenuWithoutParentDoesNothing)
{
    // These are the sizes of the 480-high layout, but with no parent. ExpandCollapse then changes
    // neither the state nor the height.
    Menu kMenu(nullptr, 734, 74, 66, 64, 66);
    kMenu.ExpandCollapse();
    EXPECT_FALSE(kMenu.IsExpanded());
    EXPECT_EQ(kMenu.GetHeight(), 64);
}

// The switch on the real data set: the root streams the first dialog, the icon queues the chain.
class MenuSwitchTest : public MenuTest
{
protected:
    void SetUp() override
    {
        // The working folder is changed before the configuration is loaded because its file name
        // and the demo's data files are relative.
        MenuTest::SetUp();
        m_pkInData.reset(new CWorkingDir(FL_DEMO_DATA_DIR));
        ASSERT_TRUE(m_pkInData->Changed());
        // A failed load stops the test here, before any root is built without a configuration.
        ASSERT_TRUE(m_kConfig.LoadConfiguration(uB_String("FootlightConfig.xml")));
        NFootlight::CFootlightGUI::SetConfigurator(&m_kConfig);
    }
    // The root keeps only a pointer to this configurator. TearDown deletes the root and clears
    // that pointer before the fixture's members are destroyed.
    NFootlight::Configurator m_kConfig;
    // Being a member, this is released only after TearDown, so the root is deleted while the data
    // folder is still the working folder.
    std::unique_ptr<CWorkingDir> m_pkInData;  // the demo's data folder, as the program runs in it
};

TEST_F(MenuSwitchTest, AnIconQueuesCleanTransitionAndTheDialogsCall)
{
    CRecordingGUI& rkRoot = Root();
    // The first child is the dialog streamed at construction, Animation.
    ASSERT_EQ(rkRoot.GetChild(0)->GetID(), DLG_ANIMATION);
    // Calls made while the root was built are dropped, so the comparison below sees only the
    // switch.
    rkRoot.m_akCalls.clear();
    Click(33, 32);
    // This opens the menu and waits long enough for the box to slide fully into place before an
    // icon is clicked.
    Run(500);
    // "Controls" is the second icon: box at x 66, icons from 70 in it.
    Click(66 + 70 + 66 + 33, 5 + 33);
    EXPECT_FALSE(rkRoot.GetMenu()->IsExpanded()) << "the switch closes the menu";
    EXPECT_TRUE(rkRoot.m_akCalls.empty()) << "the chain is queued, not run at the click";
    Run(600);
    // All three calls arrive during the passes after the click, in this order: the old screen is
    // cleaned, then the transition is set, then the new dialog is called.
    EXPECT_EQ(rkRoot.m_akCalls, (std::vector<std::string>{"Clean()", "SetTransition(Controls)", "Controls()"}));
    EXPECT_EQ(rkRoot.GetSelectedMenu(), CMyGUI::MENU_CONTROLS);
    EXPECT_EQ(CurrentDialog(rkRoot), DLG_CONTROLS);
    EXPECT_EQ(rkRoot.GetNumberOfChildren(), 2u) << "the new dialog and the menu";
    EXPECT_EQ(rkRoot.GetObjectByID(DLG_ANIMATION, false), nullptr) << "the old dialog is gone";
    // The end of the draw order list is the object drawn last, which is the one on top.
    uB_TIterator<CGUIObject*> kTop = rkRoot.GetDrawOrderList().GetEnd();
    ASSERT_TRUE(kTop.IsValid());
    EXPECT_EQ(*kTop, rkRoot.GetMenu()) << "the menu stays on top";
}

TEST_F(MenuSwitchTest, TheIconOfTheShownDialogSendsNothing)
{
    CRecordingGUI& rkRoot = Root();
    rkRoot.m_akCalls.clear();
    Click(33, 32);
    Run(500);
    // The centre of the first icon: box x 66 + icon x 70 + half of 66.
    Click(66 + 70 + 33, 5 + 33);  // "Animation", on show
    Run(100);
    // Clicking the icon of the screen already on show neither closes the menu nor queues any call.
    EXPECT_TRUE(rkRoot.GetMenu()->IsExpanded());
    EXPECT_TRUE(rkRoot.m_akCalls.empty());
    EXPECT_EQ(CurrentDialog(rkRoot), DLG_ANIMATION);
}
// The icons take the focus only while the menu is open; a switch leaves it on the new screen.
TEST_F(MenuSwitchTest, TheFocusNeverRestsOnAHiddenIcon)
{
    CRecordingGUI& rkRoot = Root();
    Menu* pkMenu = rkRoot.GetMenu();
    const CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    // This is true only if the focus is on a descendant of the button box, which holds the icons.
    const auto OnAnIcon = [pkMenu, &rkEvents] {
        const CGUIObject* pk = rkEvents.GetFocussedObject();
        return pk != nullptr && pk->IsDescendantOf(pkMenu->GetButtonBox());
    };
    // Each key is sent as a down event and then an up event through the event handler, as a real
    // key press would be.
    const auto Key = [](GUIKeyIdentifier_t eKey) {
        CGUIKeyboardEvent kDown(ET_KEYDOWN, 0, eKey, 0);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kDown);
        CGUIKeyboardEvent kUp(ET_KEYUP, 0, eKey, 0);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kUp);
    };
    // Closed: the arrow keys walk the screen (and the menu button) only.
    for (GUIKeyIdentifier_t eKey : {GK_UP, GK_RIGHT, GK_RIGHT, GK_RIGHT, GK_RIGHT, GK_RIGHT, GK_RIGHT, GK_RIGHT})
    {
        Key(eKey);
        ASSERT_FALSE(OnAnIcon()) << "key " << eKey;
    }
    Click(33, 32);
    Run(500);
    Click(66 + 70 + 66 + 33, 5 + 33);  // "Controls"
    Run(600);
    ASSERT_EQ(CurrentDialog(rkRoot), DLG_CONTROLS);
    const CGUIObject* pkDialog = rkRoot.GetObjectByID(DLG_CONTROLS, false);
    const CGUIObject* pkFocussed = rkEvents.GetFocussedObject();
    // If the new screen takes no focus, the test ends here, because the next check would
    // dereference a null pointer.
    ASSERT_NE(pkFocussed, nullptr) << "the Controls screen has focusable controls";
    EXPECT_TRUE(pkFocussed->IsDescendantOf(pkDialog)) << "on the new screen";
    // One more arrow key on the new screen must keep the focus inside the dialog, and not move it
    // back into the now closed menu.
    Key(GK_RIGHT);
    EXPECT_TRUE(rkEvents.GetFocussedObject()->IsDescendantOf(pkDialog));
}
}  // namespace
