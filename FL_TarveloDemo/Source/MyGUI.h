// CMyGUI: the demo program's root object: input recording, the menu, the shared settings of
// the screens and the answers to the dialogs' API calls.
#ifndef MYGUI_H
#define MYGUI_H

#include "Command/GUITransitionCmd.h"
#include "DemoBase.h"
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

// Starts the text fade when the info box's animation has finished.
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
    enum ImageMode_t
    {
        IM_DARK_MODE = 0,
        IM_LIGHT_MODE = 1
    };
    enum Language_t
    {
        ENGLISH = 0,
        GERMAN = 1,
        RUSSIAN = 2,
        ARABIC = 3
    };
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

    SelectedMenu_t GetSelectedMenu() const { return m_eSelectedMenu; }
    ImageMode_t GetImageMode() const { return m_eImageMode; }
    Menu* GetMenu() const { return m_pkMenu; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    void SetBackgroundImage(ImageResource_t eImage) { m_eBackgroundImage = eImage; }
    uB_UInt GetDemoBackgroundColor() const { return m_uiBackgroundColor; }
    void SetDemoBackgroundColor(uB_UInt uiColor) { m_uiBackgroundColor = uiColor; }
    DataPoolResource_t GetSharedDataPoolEntry() const { return m_eSharedEntry; }

    // Maps a dialog name to its ID and menu entry; false for names outside the table.
    static uB_Bool LookUpDialog(const uB_String& kName, ObjectHandle_t& reID, SelectedMenu_t& reMenu);

private:
    CMyGUI(const CMyGUI&);
    CMyGUI& operator=(const CMyGUI&);

    // Screen controllers; created by the screens' API calls.
    DemoBase* m_pkDialogAdvanced;
    DemoBase* m_pkDialogAnimation;
    DemoBase* m_pkDialogContainer;
    DemoBase* m_pkDialogControls;
    DemoBase* m_pkDialogData;
    DemoBase* m_pkDialogKeyboard;
    DemoBase* m_pkDialogLayer;
    DemoBase* m_pkDialogSettings;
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
