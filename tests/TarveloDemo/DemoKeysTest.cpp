// The demo driven by keys alone (a keyboard or a remote control) on the real data set: the arrows
// walk the focus over each screen, Return and Space press, Escape answers the message box.
#include "Control/GUIAbstractBar.h"
#include "Control/GUIBaseButton.h"
#include "Control/GUIBaseMessageBox.h"
#include "Control/GUIText.h"
#include "Control/GUIWheel.h"
#include "DemoLayer.h"
#include "DemoScreensTestSupport.h"
#include "GUIKeyboardEvent.h"
#include "GfxEnv.h"
#include "Utils/GUIRunTimeTypeName.h"

#include <algorithm>
#include <sstream>

namespace
{
const struct KeysRow_t
{
    const char* m_pcName;
    ObjectHandle_t m_eDialog;
    bool m_bLayers;  // with the layers configuration, whose four layers lie above the screen
} s_akKeysScreens[] = {{"Animation", DLG_ANIMATION, false}, {"Controls", DLG_CONTROLS, false},
                       {"Advanced", DLG_ADVANCED, false},   {"Data", DLG_DATA, false},
                       {"Container", DLG_CONTAINER, false}, {"Keyboard", DLG_KEYBOARD, false},
                       {"Settings", DLG_SETTINGS, false},   {"Playground", DLG_PLAYGROUND, false},
                       {"Layer", DLG_LAYER, true},          {"Extras", DLG_EXTRAS, false}};

const GUIKeyIdentifier_t s_aeArrows[] = {GK_DOWN, GK_UP, GK_LEFT, GK_RIGHT};

class DemoKeysTest : public CDemoScreenFixture
{
protected:
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    static CGUIObject* Focussed() { return Events().GetFocussedObject(); }
    // A key pressed and released, as the keyboard or the remote control sends it.
    static void Key(GUIKeyIdentifier_t eKey)
    {
        CGUIKeyboardEvent kDown(ET_KEYDOWN, 0, eKey, 0);
        Events().HandleEvent(&kDown);
        CGUIKeyboardEvent kUp(ET_KEYUP, 0, eKey, 0);
        Events().HandleEvent(&kUp);
    }
    static std::string Name(const CGUIObject* pk)
    {
        if (pk == nullptr)
            return "nothing";
        std::ostringstream k;
        k << ToStdString(GUIRunTimeTypeName(typeid(*pk))) << " " << pk->GetID() << " at " << pk->GetAbsXPos() << ","
          << pk->GetAbsYPos();
        if (const CGUIBaseButton* pkButton = dynamic_cast<const CGUIBaseButton*>(pk))
            k << " \"" << Text(pkButton->GetLabel()) << "\"";
        return k.str();
    }
    // Every object that the arrow keys reach from the focus the screen starts with, in the order
    // found. The arrows move the cursor of a text field that holds the focus (a stop of the focus
    // walk) until Return ends the typing.
    static std::vector<CGUIObject*> Walk()
    {
        std::vector<CGUIObject*> kReached;
        const auto Note = [&kReached](CGUIObject* pk) {
            if (pk != nullptr && std::find(kReached.begin(), kReached.end(), pk) == kReached.end())
                kReached.push_back(pk);
        };
        Note(Focussed());
        if (Focussed() != nullptr && Focussed()->IsStopFocus())
            Key(GK_ACTION);
        Note(Focussed());
        for (size_t i = 0; i < kReached.size(); ++i)
            for (GUIKeyIdentifier_t eArrow : s_aeArrows)
            {
                // A carousel's item takes the focus only while it stands in front.
                if (!TakesTheFocus(kReached[i]))
                    break;
                Key(eArrow);
                Note(Focussed());
            }
        return kReached;
    }
    static bool TakesTheFocus(CGUIObject* pk)
    {
        pk->RequestFocus();
        return Focussed() == pk;
    }
    // Each object that still takes the focus looks different while it holds it; the number checked.
    int ExpectFocusShown(const std::vector<CGUIObject*>& rkObjects)
    {
        int iChecked = 0;
        for (CGUIObject* pk : rkObjects)
        {
            if (!TakesTheFocus(pk))
                continue;
            ++iChecked;
            const std::vector<uB_UInt> kFocussed = Frame();
            Events().FocusLost();
            EXPECT_GT(Differing(kFocussed, Frame(), pk->GetAbsRect()), 0)
                << Name(pk) << " looks the same with and without the focus";
        }
        return iChecked;
    }
    // The value a control takes from the pointer, when it is such a control.
    static bool ValueOf(const CGUIObject* pk, int& riValue)
    {
        if (const CGUIWheel* pkWheel = dynamic_cast<const CGUIWheel*>(pk))
            riValue = static_cast<int>(pkWheel->GetCurrentIndex());
        else if (const CGUIAbstractBar* pkBar = dynamic_cast<const CGUIAbstractBar*>(pk))
            riValue = pkBar->GetRange().GetValue();
        else
            return false;
        return true;
    }
    static CGUIBaseMessageBox* OpenBox()
    {
        CGUI& rkRoot = CGUI::GetInstance();
        for (uB_UInt i = 0; i < rkRoot.GetNumberOfChildren(); ++i)
            if (CGUIBaseMessageBox* pk = dynamic_cast<CGUIBaseMessageBox*>(rkRoot.GetChild(i)))
                return pk;
        return nullptr;
    }
    // The layers shown now, with the rectangles they cover.
    static std::vector<std::pair<uB_UInt, CGUIRect>> ShownLayers()
    {
        std::vector<std::pair<uB_UInt, CGUIRect>> k;
        CGfxEnv& rkEnv = CGUIComponentManager::GetInstance().GetGfxEnv();
        for (uB_UInt i = 0; i < rkEnv.GetNumberOfLayers(); ++i)
        {
            LayerConfiguration_t kConfig;
            if (!rkEnv.GetLayerConfig(i, kConfig) || kConfig.m_bMainLayer || !rkEnv.IsLayerVisible(kConfig.m_uiLayerID))
                continue;
            uB_Int iX = 0, iY = 0;
            uB_UInt uiW = 0, uiH = 0;
            rkEnv.GetLayerPosition(kConfig.m_uiLayerID, iX, iY);
            rkEnv.GetLayerVisibleSize(kConfig.m_uiLayerID, uiW, uiH);
            k.emplace_back(kConfig.m_uiLayerID, CGUIRect(iX, iY, iX + static_cast<int>(uiW), iY + static_cast<int>(uiH)));
        }
        return k;
    }

    // What the whole table found, so that it cannot pass by finding nothing.
    struct Found_t
    {
        int m_iScreensWithValues = 0;
        int m_iBoxes = 0;
        bool m_bAnimation = false;
    };

    void DriveByKeys(const KeysRow_t& rkRow, Found_t& rkFound)
    {
        SCOPED_TRACE(rkRow.m_pcName);
        Show(rkRow.m_pcName, rkRow.m_eDialog);
        Run(1100);
        const std::vector<CGUIObject*> kReached = Walk();
        ASSERT_GE(kReached.size(), 2u) << "the arrows reach the screen's controls";
        ASSERT_TRUE(std::any_of(kReached.begin(), kReached.end(), [](const CGUIObject* pk) {
            return dynamic_cast<const Menu*>(pk->GetParent()) != nullptr;
        })) << "the menu button";

        // Each reached object shows that it holds the focus, and so does each icon of the menu that
        // Return on the menu button opens.
        ASSERT_EQ(Frame(), Frame()) << "the screen draws alike twice";
        EXPECT_GE(ExpectFocusShown(kReached), 2);
        CGUIObject* pkMenuButton = *std::find_if(kReached.begin(), kReached.end(), [](const CGUIObject* pk) {
            return dynamic_cast<const Menu*>(pk->GetParent()) != nullptr;
        });
        ASSERT_TRUE(TakesTheFocus(pkMenuButton));
        Key(GK_ACTION);
        Run(600);
        std::vector<CGUIObject*> kIcons;
        for (CGUIObject* pk : Walk())
            if (std::find(kReached.begin(), kReached.end(), pk) == kReached.end())
                kIcons.push_back(pk);
        EXPECT_GE(kIcons.size(), 8u) << "the menu's icons";
        ExpectFocusShown(kIcons);
        ASSERT_TRUE(TakesTheFocus(pkMenuButton));
        Key(GK_ACTION);
        Run(600);

        // Return and Space keep the value of every value control.
        bool bValues = false;
        for (CGUIObject* pk : kReached)
        {
            int iBefore = 0;
            if (!ValueOf(pk, iBefore))
                continue;
            bValues = true;
            for (GUIKeyIdentifier_t eKey : {GK_ACTION, GK_SPACE})
            {
                pk->RequestFocus();
                Key(eKey);
                Run(600);
                int iAfter = 0;
                ValueOf(pk, iAfter);
                EXPECT_EQ(iAfter, iBefore) << Name(pk) << " after key " << eKey;
            }
        }
        rkFound.m_iScreensWithValues += bValues;

        // A message box answers Return and Escape; the focus is then back on the button that opened it.
        const auto kMessage = std::find_if(kReached.begin(), kReached.end(), [](const CGUIObject* pk) {
            const CGUIBaseButton* pkButton = dynamic_cast<const CGUIBaseButton*>(pk);
            return pkButton != nullptr && Text(pkButton->GetLabel()) == "Message";
        });
        ASSERT_NE(kMessage, kReached.end()) << "the arrows reach the Message button";
        CGUIObject* pkMessage = *kMessage;
        const std::vector<std::pair<uB_UInt, CGUIRect>> kLayers = ShownLayers();
        EXPECT_EQ(!kLayers.empty(), rkRow.m_bLayers) << "layers shown on the screen";
        for (GUIKeyIdentifier_t eAnswer : {GK_ACTION, GK_ESCAPE, GK_SPACE})
        {
            pkMessage->RequestFocus();
            Key(GK_ACTION);
            Run(200);
            CGUIBaseMessageBox* pkBox = OpenBox();
            ASSERT_NE(pkBox, nullptr) << "Return on Message opens the box";
            ++rkFound.m_iBoxes;
            EXPECT_TRUE(Focussed() != nullptr && (Focussed() == pkBox || Focussed()->IsDescendantOf(pkBox)));
            for (const auto& rkLayer : ShownLayers())
                EXPECT_FALSE(rkLayer.second.Overlaps(pkBox->GetAbsRect())) << "layer " << rkLayer.first << " over the box";
            for (GUIKeyIdentifier_t eArrow : s_aeArrows)
                Key(eArrow);
            EXPECT_EQ(OpenBox(), pkBox) << "the arrows leave the box open";
            Key(eAnswer);
            Run(200);
            EXPECT_EQ(OpenBox(), nullptr) << "key " << eAnswer << " closes the box";
            EXPECT_EQ(Focussed(), pkMessage) << "the focus after key " << eAnswer << ": " << Name(Focussed());
            EXPECT_EQ(ShownLayers(), kLayers) << "the layers show again as they were";
        }

        // After a fall started by Return the focus rests on a control that the user sees and can use.
        if (rkRow.m_eDialog != DLG_ANIMATION)
            return;
        CGUIObject* pkContainer = Find<CGUIObject>(ANIMATION_CONTAINER);
        ASSERT_NE(pkContainer, nullptr);
        const auto kEasing = std::find_if(kReached.begin(), kReached.end(),
                                          [&](const CGUIObject* pk) { return pk->IsDescendantOf(pkContainer); });
        ASSERT_NE(kEasing, kReached.end()) << "the arrows reach the easing buttons";
        (*kEasing)->RequestFocus();
        Key(GK_ACTION);
        Run(100);
        EXPECT_TRUE((*kEasing)->IsGrayedOut()) << "the fall runs";
        Run(2000);
        EXPECT_FALSE((*kEasing)->IsGrayedOut()) << "the fall is over";
        ASSERT_NE(Focussed(), nullptr);
        EXPECT_TRUE(Focussed()->IsClickable()) << "shown and not greyed out: " << Name(Focussed());
        EXPECT_EQ(Focussed(), *kEasing) << Name(Focussed());
        rkFound.m_bAnimation = true;
    }
};

TEST_F(DemoKeysTest, EveryScreenByKeysAlone)
{
    Root();
    Found_t kFound;
    for (const KeysRow_t& rkRow : s_akKeysScreens)
        if (!rkRow.m_bLayers)
            DriveByKeys(rkRow, kFound);
    EXPECT_GE(kFound.m_iScreensWithValues, 4);
    EXPECT_TRUE(kFound.m_bAnimation);
}

// The Layer screen's row runs with the layers configuration, on a demo root of its own.
class DemoKeysLayersTest : public DemoKeysTest
{
protected:
    void SetUp() override
    {
        DemoKeysTest::SetUp();
        UseLayersConfiguration();
    }
};

TEST_F(DemoKeysLayersTest, TheLayerScreenByKeysAloneWithItsLayersOn)
{
    Root();
    Found_t kFound;
    for (const KeysRow_t& rkRow : s_akKeysScreens)
    {
        if (!rkRow.m_bLayers)
            continue;
        Show(rkRow.m_pcName, rkRow.m_eDialog);
        for (const char* pcLayer : {"1", "2", "3", "4"})
            Demo().DoCallAPI(uB_String("LayerContent"), uB_String(pcLayer));
        DriveByKeys(rkRow, kFound);
    }
    EXPECT_GT(kFound.m_iBoxes, 0);
    // The layers' buffers go with this test; their screen goes first.
    Demo().DoCallAPI(uB_String("Clean"), uB_String());
}
}  // namespace
