// CMyGUI: the demo program's root object: input recording, the menu, the shared settings of
// the screens and the answers to the dialogs' API calls.
#ifndef MYGUI_H
#define MYGUI_H

#include "Command/GUITransitionCmd.h"
#include "DemoAdvanced.h"
#include "DemoAnimation.h"
#include "DemoBase.h"
#include "DemoContainer.h"
#include "DemoControls.h"
#include "DemoData.h"
#include "DemoKeyboard.h"
#include "DemoLayer.h"
#include "DemoSettings.h"
#include "FootlightGUI.h"
#include "GUIAnimatable.h"
#include "GUIAnimationObserver.h"
#include "GUIEasing.h"
#include "GUIImageResources.h"
#include "GUIObjectHandles.h"
#include "GUIDataPoolResources.h"
#include "GUIObserver.h"
#include "SafeGUIObjectPtr.h"

class Menu;

// Fades the info text's alpha upwards on a 40 ms timer. The text is held through a safe pointer:
// a dialog deleted while the fade runs leaves the fade inert instead of dangling.
class TextAnimation : public CGUIAnimatable
{
public:
    static constexpr uB_UInt STEP_TIME = 40;
    static constexpr uB_UInt STEP_SIZE = 16;

    TextAnimation(uB_UByte ubStartVal, uB_UByte ubEndVal);
    ~TextAnimation() override;
    void DoAnimate(const uB_Value& vTimes) override;

    uB_UInt GetValue() const { return m_uiCalc; }
    CGUIObject* GetTextField() const { return m_pkTextField.get(); }

private:
    TextAnimation(const TextAnimation&);
    TextAnimation& operator=(const TextAnimation&);

    CSafeGUIObjectPtr m_pkTextField;  // INFO_TEXT; not owned
    uB_UByte m_ubStartVal;
    uB_UByte m_ubEndVal;
    uB_UInt m_uiCalc;
};

// Starts the text fade when the info box's animation has finished; after the box has shrunk
// away (bShow false) it hides the box's container too.
class BoxObserver : public CGUIAnimationObserver
{
public:
    explicit BoxObserver(uB_Bool bShow);
    ~BoxObserver() override;
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override;
    TextAnimation* GetTextAnimation() const { return m_pkTextAnimation; }

private:
    BoxObserver(const BoxObserver&);
    BoxObserver& operator=(const BoxObserver&);

    uB_Bool m_bShow;
    TextAnimation* m_pkTextAnimation;  // owned
};

class CMyGUI : public NFootlight::CFootlightGUI, public CGUIObserver
{
public:
    enum SelectedMenu_t
    {
        MENU_UNKNOWN = 0,
        MENU_ANIMATION = 1,
        MENU_ADVANCED = 2,
        MENU_CONTAINER = 3,
        MENU_CONTROLS = 4,
        MENU_DATA = 5,
        MENU_KEYBOARD = 6,
        MENU_EXTRAS = 7,
        MENU_LAYER = 8,
        MENU_PLAYGROUND = 9,
        MENU_SETTINGS = 10,
        MENU_COUNT = 11
    };
    // The image mode and the languages are the Settings screen's; the root keeps the active ones.
    typedef DemoSettings::ImageMode_t ImageMode_t;
    static constexpr ImageMode_t IM_DARK_MODE = DemoSettings::IM_DARK_MODE;
    static constexpr ImageMode_t IM_LIGHT_MODE = DemoSettings::IM_LIGHT_MODE;
    typedef DemoSettings::Language_t Language_t;
    static constexpr Language_t ENGLISH = DemoSettings::ENGLISH;
    static constexpr Language_t GERMAN = DemoSettings::GERMAN;
    static constexpr Language_t RUSSIAN = DemoSettings::RUSSIAN;
    static constexpr Language_t ARABIC = DemoSettings::ARABIC;
    static const uB_String DIALOG_NAME_ADVANCED;
    static const uB_String DIALOG_NAME_ANIMATION;
    static const uB_String DIALOG_NAME_CONTAINER;
    static const uB_String DIALOG_NAME_CONTROLS;
    static const uB_String DIALOG_NAME_DATA;
    static const uB_String DIALOG_NAME_LAYER;
    static const uB_String DIALOG_NAME_KEYBOARD;
    static const uB_String DIALOG_NAME_EXTRAS;
    static const uB_String DIALOG_NAME_PLAYGROUND;
    static const uB_String DIALOG_NAME_SETTINGS;

    CMyGUI(uB_Value x, uB_Value y, uB_Value width, uB_Value height, ObjectHandle_t eID);
    ~CMyGUI() override;

    void DoCallAPI(const uB_String& kAPI, const uB_String& kParam) override;

    void InitDialog(const ObjectHandle_t& eObjectID);
    void SetTransition(const uB_String& kText);
    void ShowDialog(const ObjectHandle_t& eDialogID);
    void ChangeBackground(const ObjectHandle_t& eObjectID);
    void ChangeSkin(const uB_Bool& bToggle);
    void UpdateOptimizedBlit();
    void UpdateFilteredBlit();
    void UpdateShowFPS();
    void UpdateInvalidation();
    void Cleanup();
    void AnimateInfoTxt();

    SelectedMenu_t GetSelectedMenu() const { return m_eSelectedMenu; }
    ImageMode_t GetImageMode() const { return m_eImageMode; }
    Menu* GetMenu() const { return m_pkMenu; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    void SetBackgroundImage(ImageResource_t eImage) { m_eBackgroundImage = eImage; }
    uB_UInt GetDemoBackgroundColor() const { return m_uiBackgroundColor; }
    void SetDemoBackgroundColor(uB_UInt uiColor) { m_uiBackgroundColor = uiColor; }
    // The background colour as it shows: the picked one, or else the skin's.
    uB_UInt ShownBackgroundColor() const;
    DataPoolResource_t GetSharedDataPoolEntry() const { return m_eSharedEntry; }
    Language_t GetActiveLanguage() const { return m_eActiveLanguage; }
    uB_UInt GetCurrentTime() const { return m_uiCurrentTime; }
    CGUITransitionCmd::TransitionType_t GetTransitionType() const { return m_eTransitionType; }
    CGUIEasing::EasingType_t GetGaugeEasingType() const { return m_eGaugeEasingType; }
    uB_Bool GetUseOptimizedBlit() const { return m_bUseOptimizedBlit; }
    uB_Bool GetUseFilteredBlit() const { return m_bUseFilteredBlit; }
    uB_Bool GetUseFPS() const { return m_bUseFPS; }
    uB_Bool GetUseInvalidation() const { return m_bUseInvalidation; }
    BoxObserver* GetBoxObserver() const { return m_pkBoxObserver; }
    DemoAdvanced* GetAdvanced() const { return m_pkDialogAdvanced; }
    DemoAnimation* GetAnimation() const { return m_pkDialogAnimation; }
    DemoContainer* GetContainer() const { return m_pkDialogContainer; }
    DemoControls* GetControls() const { return m_pkDialogControls; }
    DemoData* GetData() const { return m_pkDialogData; }
    DemoKeyboard* GetKeyboard() const { return m_pkDialogKeyboard; }
    DemoLayer* GetLayer() const { return m_pkDialogLayer; }
    DemoSettings* GetSettings() const { return m_pkDialogSettings; }

    // Maps a dialog name to its ID and menu entry; false for names outside the table.
    static uB_Bool LookUpDialog(const uB_String& kName, ObjectHandle_t& reID, SelectedMenu_t& reMenu);

private:
    CMyGUI(const CMyGUI&);
    CMyGUI& operator=(const CMyGUI&);

    // Leaves the current screen: keeps what the root keeps of it and deletes its controller.
    void Clean(const uB_String& kAPI, const uB_String& kParam);
    void ShowAdvanced();
    void OpenMessageBox(const uB_String& kText);
    void StartPlayback();

    // Screen controllers; created by the screens' API calls.
    DemoAdvanced* m_pkDialogAdvanced;
    DemoAnimation* m_pkDialogAnimation;
    DemoContainer* m_pkDialogContainer;
    DemoControls* m_pkDialogControls;
    DemoData* m_pkDialogData;
    DemoKeyboard* m_pkDialogKeyboard;
    DemoLayer* m_pkDialogLayer;
    DemoSettings* m_pkDialogSettings;
    BoxObserver* m_pkBoxObserver;
    CGUITransitionCmd::TransitionType_t m_eTransitionType;
    ImageResource_t m_eBackgroundImage;
    CGUIEasing::EasingType_t m_eGaugeEasingType;
    SelectedMenu_t m_eSelectedMenu;
    uB_UInt m_uiBackgroundColor;
    ImageMode_t m_eImageMode;
    Language_t m_eActiveLanguage;
    uB_UInt m_uiCurrentTime;
    uB_UInt m_uiCurrentIdleTime;
    uB_Bool m_bUseOptimizedBlit;
    uB_Bool m_bUseFPS;
    uB_Bool m_bUseFilteredBlit;
    uB_Bool m_bUseInvalidation;
    Menu* m_pkMenu;  // child of the root; null for heights without a menu
    DataPoolResource_t m_eSharedEntry;
};

#endif
