/*
 * The demo's root GUI object, which switches screens and keeps the settings that outlive them.
 * Each screen's controller is created on its first call, set up from the root's state, and deleted
 * by Clean when its screen is left. Before deletion, Clean copies back what the screen changed:
 * clock time, background colour, or the Settings choices. DoCallAPI routes every named call
 * through one table, so the order is Clean, SetTransition, then the destination's name, as the
 * menu sends them. Message boxes share a counter that saves and restores the global button
 * colours. The info box animation hands over to BoxObserver and TextAnimation for the fade.
 */
#include "MyGUI.h"

#include "Command/GUISwitchResourceSetsCmd.h"
#include "Command/GUITransitionCmd.h"
#include "Control/GUIImage.h"
#include "GUIAnimationHandler.h"
#include "GUIBiDiHelper.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIDataPoolResources.h"
#include "GUIEventHandler.h"
#include "Control/GUIGeometryObject.h"
#include "GUIProfiler.h"
#include "GUIResourceManager.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "Menu.h"

#include <cstdlib>

#include "Animation/GUIAnimationStdGUIObject.h"
#include "Control/GUIBaseMessageBox.h"
#include "GUIPlaybackInput.h"
#include "GUIProperties.h"

// These strings are the call names DoCallAPI's screen rows match, and they equal the names the
// menu sends.
const uB_String CMyGUI::DIALOG_NAME_ADVANCED("Advanced");
const uB_String CMyGUI::DIALOG_NAME_ANIMATION("Animation");
const uB_String CMyGUI::DIALOG_NAME_CONTAINER("Container");
const uB_String CMyGUI::DIALOG_NAME_CONTROLS("Controls");
const uB_String CMyGUI::DIALOG_NAME_DATA("Data");
const uB_String CMyGUI::DIALOG_NAME_LAYER("Layer");
const uB_String CMyGUI::DIALOG_NAME_KEYBOARD("Keyboard");
const uB_String CMyGUI::DIALOG_NAME_EXTRAS("Extras");
const uB_String CMyGUI::DIALOG_NAME_PLAYGROUND("Playground");
const uB_String CMyGUI::DIALOG_NAME_SETTINGS("Settings");

namespace
{
struct DialogRow_t
{
    ObjectHandle_t m_eID;
    const uB_String* m_pkName;
    CMyGUI::SelectedMenu_t m_eMenu;
};

// Links each screen's handle, call name and menu value. InitDialog searches it by handle and
// LookUpDialog by name; the first matching row wins.
const DialogRow_t s_akDialogs[] = {
    {DLG_ANIMATION, &CMyGUI::DIALOG_NAME_ANIMATION, CMyGUI::MENU_ANIMATION},
    {DLG_LAYER, &CMyGUI::DIALOG_NAME_LAYER, CMyGUI::MENU_LAYER},
    {DLG_DATA, &CMyGUI::DIALOG_NAME_DATA, CMyGUI::MENU_DATA},
    {DLG_SETTINGS, &CMyGUI::DIALOG_NAME_SETTINGS, CMyGUI::MENU_SETTINGS},
    {DLG_PLAYGROUND, &CMyGUI::DIALOG_NAME_PLAYGROUND, CMyGUI::MENU_PLAYGROUND},
    {DLG_KEYBOARD, &CMyGUI::DIALOG_NAME_KEYBOARD, CMyGUI::MENU_KEYBOARD},
    {DLG_CONTAINER, &CMyGUI::DIALOG_NAME_CONTAINER, CMyGUI::MENU_CONTAINER},
    {DLG_CONTROLS, &CMyGUI::DIALOG_NAME_CONTROLS, CMyGUI::MENU_CONTROLS},
    {DLG_ADVANCED, &CMyGUI::DIALOG_NAME_ADVANCED, CMyGUI::MENU_ADVANCED},
    {DLG_EXTRAS, &CMyGUI::DIALOG_NAME_EXTRAS, CMyGUI::MENU_EXTRAS},
};

uB_UInt Now() { return CGUIComponentManager::GetInstance().GetTimer().GetTime(); }

// Creates the controller when it is missing; the reused one is set up again by the caller.
template <class T>
T& Controller(T*& rpk)
{
    if (rpk == nullptr)
        rpk = new T();
    return *rpk;
}
// The default colours the message boxes set for their buttons are theirs: when the last open box
// closes, the colours the screens had come back, so that the skin's texts stay readable on them.
const struct
{
    GlobalProperty_t m_eID;
    uB_UInt m_uiBoxColour;
} s_akBoxColours[] = {{GUI_PROP_DEFAULT_COLOR, 0xFF989898},
                      {GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFFA5A5A5},
                      {GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFF656565}};
// Three entries, which sizes the saved screen colours.
const uB_UInt cuiBoxColours = sizeof(s_akBoxColours) / sizeof(s_akBoxColours[0]);

// The places of the Layer screen's software layers, which lie above everything the screen draws.
const ObjectHandle_t s_aeLayerPlaces[] = {OBJ_LAYER1, OBJ_LAYER2, OBJ_LAYER3, OBJ_LAYER4};
// Four places. Slot i of m_akHiddenPlaces belongs to s_aeLayerPlaces[i].
const uB_UInt cuiLayerPlaces = sizeof(s_aeLayerPlaces) / sizeof(s_aeLayerPlaces[0]);

// Nested boxes share s_uiOpen. Example: opening A saves the screen colours (count 1); opening B
// only sets the box colours (count 2); closing B stops at count 1; closing A reaches 0 and
// restores the saved colours.
class DemoMessageBox : public CGUIBaseMessageBox
{
public:
    using CGUIBaseMessageBox::CGUIBaseMessageBox;
    ~DemoMessageBox() override
    {
        // The layers hidden for the box show again as they were.
        for (CSafeGUIObjectPtr& rkPlace : m_akHiddenPlaces)
            if (rkPlace.get() != nullptr)
                rkPlace->SetInvisible(false);
        // Predecrement: only the box that brings the count to 0 restores the colours.
        if (--s_uiOpen > 0)
            return;
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (!rkManager.HasProperties())
            return;
        for (uB_UInt i = 0; i < cuiBoxColours; ++i)
            rkManager.GetProperties().SetGlobalColorProperty(s_akBoxColours[i].m_eID, s_auiScreenColours[i]);
    }
    // Sets the boxes' colours for a new box, keeping the screens' colours first if none is open.
    static void Opening()
    {
        CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
        for (uB_UInt i = 0; i < cuiBoxColours; ++i)
        {
            // The screen colours are saved only when no box is open yet, so a second box does not
            // save the first box's colours as the screen's.
            if (s_uiOpen == 0)
                s_auiScreenColours[i] = rkProperties.GetGlobalColorProperty(s_akBoxColours[i].m_eID);
            rkProperties.SetGlobalColorProperty(s_akBoxColours[i].m_eID, s_akBoxColours[i].m_uiBoxColour);
        }
        ++s_uiOpen;
    }

    // A layer shows above the whole GUI: the shown ones that would cover the box are hidden (their
    // layers follow at the screen's next paint) until the box closes.
    void HideLayersOver(CGUICompositeObject& rkRoot)
    {
        // A modal box covers all of its parent.
        const CGUIRect kBox = IsModal() && GetParent() != nullptr ? GetParent()->GetAbsRect() : GetAbsRect();
        for (uB_UInt i = 0; i < cuiLayerPlaces; ++i)
        {
            CGUIObject* pkPlace = rkRoot.GetObjectByID(s_aeLayerPlaces[i], false);
            // Layers that are missing, already hidden or outside the box's area are left alone, so
            // closing the box does not reveal a layer something else had hidden.
            if (pkPlace == nullptr || pkPlace->IsInvisible() || !pkPlace->GetAbsRect().Overlaps(kBox))
                continue;
            pkPlace->SetInvisible(true);
            // Only hidden places are stored; the destructor's null check skips slots left unset.
            m_akHiddenPlaces[i] = pkPlace;
        }
    }

private:
    CSafeGUIObjectPtr m_akHiddenPlaces[cuiLayerPlaces];
    static uB_UInt s_uiOpen;
    static uB_UInt s_auiScreenColours[cuiBoxColours];
};
uB_UInt DemoMessageBox::s_uiOpen = 0;
uB_UInt DemoMessageBox::s_auiScreenColours[cuiBoxColours] = {};
}  // namespace

// A linear search by name. On false, reID and reMenu stay as they were.
uB_Bool CMyGUI::LookUpDialog(const uB_String& kName, ObjectHandle_t& reID, SelectedMenu_t& reMenu)
{
    for (const DialogRow_t& rkRow : s_akDialogs)
    {
        if (*rkRow.m_pkName == kName)
        {
            reID = rkRow.m_eID;
            reMenu = rkRow.m_eMenu;
            return true;
        }
    }
    return false;
}

// Defaults for the state that outlives the screens: transition, raw background, sine easing, light
// mode, English, and the clock value the Advanced screen starts from.
CMyGUI::CMyGUI(uB_Value x, uB_Value y, uB_Value width, uB_Value height, ObjectHandle_t eID)
    : NFootlight::CFootlightGUI(x, y, width, height, eID), m_pkDialogAdvanced(nullptr), m_pkDialogAnimation(nullptr),
      m_pkDialogContainer(nullptr), m_pkDialogControls(nullptr), m_pkDialogData(nullptr),
      m_pkDialogKeyboard(nullptr), m_pkDialogLayer(nullptr), m_pkDialogSettings(nullptr), m_pkBoxObserver(nullptr),
      m_eTransitionType(CGUITransitionCmd::ENTER_FROM_TOP), m_eBackgroundImage(IMG_TARVELO_DEMO_BACKGROUND_RAW),
      m_eGaugeEasingType(CGUIEasing::EASE_IN_OUT_SINE), m_eSelectedMenu(MENU_ANIMATION), m_uiBackgroundColor(cuiSkinBackgroundColor),
      m_eImageMode(IM_LIGHT_MODE), m_eActiveLanguage(ENGLISH), m_uiCurrentTime(23400), m_uiCurrentIdleTime(Now()),
      m_bUseOptimizedBlit(true), m_bUseFPS(false), m_bUseFilteredBlit(false), m_bUseInvalidation(false),
      m_pkMenu(nullptr), m_eSharedEntry(DUMMY_DATAPOOLRESOURCE)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Seeds the C random generator with the GUI timer's time.
    srand(Now());
    rkManager.GetEventHandler().SetDragThreshold(40);
    rkManager.GetAnimationHandler().SetDeletionPolicy(CGUIAnimationHandler::DP_STOP);
    // This input is what StartPlayback later looks for through a dynamic_cast on the input media.
    CGUIPlaybackInput::CreateInstance(false, uB_String("other_resources/EventRecord.dat"));

    // The first child's handle picks the start screen. An unknown handle sends an empty name,
    // which matches no row and reaches no controller, since none exists yet.
    CGUIObject* pkFirst = GetNumberOfChildren() > 0 ? GetChild(0) : nullptr;
    InitDialog(pkFirst != nullptr ? pkFirst->GetID() : NO_HANDLE);
    // The idle clock restarts after the first screen is set up; ShowAdvanced adds the time since
    // this point.
    m_uiCurrentIdleTime = Now();
    CGUIBiDiHelper::SetActive(true);

    // One dynamic pool entry is shared by the segment bar and the radial slider, so a change in
    // either shows in the other.
    m_eSharedEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
    CGUIDataPool::AutoRegister(m_eSharedEntry, OBJ_SEGMENT_BAR);
    CGUIDataPool::AutoRegister(m_eSharedEntry, OBJ_RADIAL_SLIDER);

    // If the default font has no path, the profiler uses the small font instead.
    rkManager.GetProfiler().SetFont(rkManager.GetResourceManager().GetFontPath(FNT_DEFAULT).IsEmpty() ? FNT_BEBASNEUE_SMALL
                                                                                                   : FNT_DEFAULT);
    Menu::Sizes_t kSizes;
    // No menu is created for a root height missing from the menu's size table.
    if (Menu::GetSizesForHeight(GetHeight(), kSizes))
        m_pkMenu = new Menu(this, kSizes.m_vMenuWidth, kSizes.m_vMenuHeight, kSizes.m_vButtonWidth,
                            kSizes.m_vButtonHeight, kSizes.m_vIconSize);
    ChangeBackground(DLG_ANIMATION);
    // The root alone: clicks beside the controls do nothing, the children keep their state.
    CGUIObject::SetDisabled(true);
}

// Controllers are deleted before the profiler instance.
CMyGUI::~CMyGUI()
{
    Cleanup();
    CGUIProfiler::DeleteInstance();
}

void CMyGUI::Cleanup()
{
    DeleteAndNull(m_pkDialogAdvanced);
    DeleteAndNull(m_pkDialogAnimation);
    DeleteAndNull(m_pkDialogContainer);
    DeleteAndNull(m_pkDialogControls);
    DeleteAndNull(m_pkDialogData);
    DeleteAndNull(m_pkDialogKeyboard);
    DeleteAndNull(m_pkDialogSettings);
    DeleteAndNull(m_pkDialogLayer);
    DeleteAndNull(m_pkBoxObserver);
}

void CMyGUI::InitDialog(const ObjectHandle_t& eObjectID)
{
    // Set to unknown first, so an unmatched handle leaves no screen selected, and a later Clean
    // deletes no controller.
    m_eSelectedMenu = MENU_UNKNOWN;
    uB_String kName;
    for (const DialogRow_t& rkRow : s_akDialogs)
    {
        if (rkRow.m_eID == eObjectID)
        {
            kName = *rkRow.m_pkName;
            m_eSelectedMenu = rkRow.m_eMenu;
            break;
        }
    }
    DoCallAPI(kName, uB_String());
}

// Only the selected menu changes, so the next Clean tears down the right controller. An unknown
// name leaves the selection unchanged.
void CMyGUI::SetTransition(const uB_String& kText)
{
    ObjectHandle_t eID = NO_HANDLE;
    SelectedMenu_t eMenu = MENU_UNKNOWN;
    if (LookUpDialog(kText, eID, eMenu))
        m_eSelectedMenu = eMenu;
}

void CMyGUI::ShowDialog(const ObjectHandle_t& eDialogID)
{
    // The background is painted before the focus is moved.
    ChangeBackground(eDialogID);
    // The keys go on from the screen now shown: its first focusable control takes the focus (or
    // nothing has it), unless the focus is inside the screen already. Left on the menu, the focus
    // would sit on a closed menu's icon or its button.
    CGUIObject* pkDialog = GetObjectByID(eDialogID, false);
    if (pkDialog == nullptr)
        return;
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    const CGUIObject* pkFocussed = rkEvents.GetFocussedObject();
    if (pkFocussed != nullptr && (pkFocussed == pkDialog || pkFocussed->IsDescendantOf(pkDialog)))
        return;
    // If no control of the screen can take the focus, the focus is dropped rather than left where
    // it was.
    if (!pkDialog->FocusAny())
        rkEvents.FocusLost();
}

void CMyGUI::DoCallAPI(const uB_String& kAPI, const uB_String& kParam)
{
    // One row per call, in this order; the first row that matches acts. The message-box row
    // matches any name that contains its name; a name that matches no row goes to the Container
    // screen. A call for a screen whose controller does not exist does nothing.
    typedef void (*Action_t)(CMyGUI& rkRoot, const uB_String& kAPI, const uB_String& kParam);
    struct Row_t
    {
        // Unused name slots are null through aggregate initialisation, and the loop stops at the
        // first null. Nine fits the longest row, the Data row.
        const char* m_apcNames[9];
        uB_Bool m_bContains;
        Action_t m_pfAction;
    };
    static const Row_t s_akRows[] = {
        {{"EnableRichText", "RotateText"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String& p) {
             if (r.m_pkDialogKeyboard != nullptr)
                 r.m_pkDialogKeyboard->HandleCallAPI(a, p);
         }},
        {{"ChangeNeon"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             r.m_bUseOptimizedBlit = !r.m_bUseOptimizedBlit;
             r.UpdateOptimizedBlit();
         }},
        {{"ChangeBlitBilinear"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             r.m_bUseFilteredBlit = !r.m_bUseFilteredBlit;
             r.UpdateFilteredBlit();
         }},
        {{"ChangeShowFPS"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             r.m_bUseFPS = !r.m_bUseFPS;
             r.UpdateShowFPS();
         }},
        {{"ChangeShowInvalidation"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             r.m_bUseInvalidation = !r.m_bUseInvalidation;
             r.UpdateInvalidation();
         }},
        {{"ToggleSkin"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             // The state lasts across calls: the first ToggleSkin switches to dark, the second
             // back to light.
             static uB_Bool s_bToggleSkin = false;
             s_bToggleSkin = !s_bToggleSkin;
             r.ChangeSkin(s_bToggleSkin);
             r.ChangeBackground(DLG_SETTINGS);
         }},
        {{"StartAnimation"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String& p) {
             if (r.m_pkDialogAnimation != nullptr)
                 r.m_pkDialogAnimation->HandleCallAPI(a, p);
         }},
        {{"StartPlayback"}, false, [](CMyGUI& r, const uB_String&, const uB_String&) { r.StartPlayback(); }},
        {{"Video"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String& p) {
             if (r.m_pkDialogAnimation != nullptr)
                 r.m_pkDialogAnimation->HandleCallAPI(a, p);
         }},
        {{"SetArabic", "SetGerman", "SetEnglish", "SetRussian"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String&) {
             // Any name besides the three listed, that is "SetEnglish", selects English.
             r.m_eActiveLanguage = a == uB_String("SetArabic")   ? ARABIC
                                   : a == uB_String("SetGerman") ? GERMAN
                                   : a == uB_String("SetRussian") ? RUSSIAN
                                                                  : ENGLISH;
             r.InvalidateArea();
         }},
        {{"ToggleKnob", "HighWheel", "MiddleWheel", "LowWheel"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String& p) {
             if (r.m_pkDialogAdvanced != nullptr)
                 r.m_pkDialogAdvanced->HandleCallAPI(a, p);
         }},
        {{"DecSegment", "IncSegment"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String& p) {
             if (r.m_pkDialogControls != nullptr)
                 r.m_pkDialogControls->HandleCallAPI(a, p);
         }},
        {{"Advanced"}, false, [](CMyGUI& r, const uB_String&, const uB_String&) { r.ShowAdvanced(); }},
        {{"Animation"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             Controller(r.m_pkDialogAnimation).Init();
             r.ShowDialog(DLG_ANIMATION);
         }},
        {{"Controls"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             DemoControls& rkControls = Controller(r.m_pkDialogControls);
             rkControls.Init();
             // The Controls screen gets the colour actually shown, so the skin colour is passed
             // when no colour was picked.
             rkControls.SetColor(r.ShownBackgroundColor());
             r.ShowDialog(DLG_CONTROLS);
         }},
        {{"Container"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             Controller(r.m_pkDialogContainer).Init();
             r.ShowDialog(DLG_CONTAINER);
         }},
        {{"Data"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             Controller(r.m_pkDialogData).Init();
             r.ShowDialog(DLG_DATA);
         }},
        {{"Keyboard"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             Controller(r.m_pkDialogKeyboard).Init();
             // LoadLayout runs after Init, with the language last chosen through the Set... calls.
             r.m_pkDialogKeyboard->LoadLayout(r.m_eActiveLanguage);
             r.ShowDialog(DLG_KEYBOARD);
         }},
        {{"Extras"}, false, [](CMyGUI& r, const uB_String&, const uB_String&) { r.ShowDialog(DLG_EXTRAS); }},
        {{"Layer"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             Controller(r.m_pkDialogLayer).Init();
             r.ShowDialog(DLG_LAYER);
         }},
        {{"Playground"}, false, [](CMyGUI& r, const uB_String&, const uB_String&) { r.ShowDialog(DLG_PLAYGROUND); }},
        {{"Settings"}, false,
         [](CMyGUI& r, const uB_String&, const uB_String&) {
             // Every setter runs before Init, because Init turns these values into the combo
             // preselection and the check box states.
             DemoSettings& rkSettings = Controller(r.m_pkDialogSettings);
             rkSettings.SetEasing(r.m_eGaugeEasingType);
             rkSettings.SetBackgroundImage(r.m_eBackgroundImage);
             rkSettings.SetBackgroundColor(r.m_uiBackgroundColor);
             rkSettings.SetTransition(r.m_eTransitionType);
             rkSettings.SetNeonActive(r.m_bUseOptimizedBlit);
             rkSettings.SetFPSActive(r.m_bUseFPS);
             rkSettings.SetInvalidationActive(r.m_bUseInvalidation);
             rkSettings.Init();
             r.ShowDialog(DLG_SETTINGS);
         }},
        {{"MessageBox"}, true, [](CMyGUI& r, const uB_String&, const uB_String& p) { r.OpenMessageBox(p); }},
        {{"Clean"}, false, [](CMyGUI& r, const uB_String& a, const uB_String& p) { r.Clean(a, p); }},
        {{"SetTransition"}, false, [](CMyGUI& r, const uB_String&, const uB_String& p) { r.SetTransition(p); }},
        {{"InfoText"}, false, [](CMyGUI& r, const uB_String&, const uB_String&) { r.AnimateInfoTxt(); }},
        {{"Rotate90", "Rotate270"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String&) {
             // Any name in this row besides "Rotate90" rotates by 270.
             r.Rotate(a == uB_String("Rotate90") ? 90 : 270, false);
         }},
        {{"FlipH", "FlipV"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String&) { r.Flip(a == uB_String("FlipV")); }},
        {{"ZoomIn", "ZoomOut", "ChartType", "SelectData", "ZoomInGraph", "ZoomOutGraph", "ZoomInPlot", "ZoomOutPlot",
          "AutoRefresh"},
         false,
         [](CMyGUI& r, const uB_String& a, const uB_String& p) {
             if (r.m_pkDialogData != nullptr)
                 r.m_pkDialogData->HandleCallAPI(a, p);
         }},
        {{"LayerContent"}, false,
         [](CMyGUI& r, const uB_String& a, const uB_String& p) {
             if (r.m_pkDialogLayer != nullptr)
                 r.m_pkDialogLayer->HandleCallAPI(a, p);
         }},
    };
    // Rows are tried top to bottom and names left to right; the first match runs its action and
    // ends the call.
    for (const Row_t& rkRow : s_akRows)
    {
        for (const char* pcName : rkRow.m_apcNames)
        {
            if (pcName == nullptr)
                break;
            const uB_String kName(pcName);
            if (rkRow.m_bContains ? kAPI.Find(kName, 0) != uB_String::npos : kAPI == kName)
            {
                rkRow.m_pfAction(*this, kAPI, kParam);
                return;
            }
        }
    }
    // The Container controller gets every unmatched call, but only while it exists.
    if (m_pkDialogContainer != nullptr)
        m_pkDialogContainer->HandleCallAPI(kAPI, kParam);
}

void CMyGUI::ShowAdvanced()
{
    DemoAdvanced& rkAdvanced = Controller(m_pkDialogAdvanced);
    // Example: idle clock set at 10000, now 70000, so (70000 - 10000) / 1000 = 60 is added, and
    // 23400 becomes 23460.
    m_uiCurrentTime += (Now() - m_uiCurrentIdleTime) / 1000;
    rkAdvanced.Init(m_uiCurrentTime);
    rkAdvanced.SetLanguage(m_eActiveLanguage);
    ShowDialog(DLG_ADVANCED);
}

void CMyGUI::Clean(const uB_String& kAPI, const uB_String& kParam)
{
    // Any running info box observer goes first, taking its text fade with it.
    DeleteAndNull(m_pkBoxObserver);
    switch (m_eSelectedMenu)
    {
    case MENU_ADVANCED:
        if (m_pkDialogAdvanced != nullptr)
        {
            // The clock value is kept and the idle clock restarts, so the next visit continues
            // from here.
            m_uiCurrentTime = m_pkDialogAdvanced->GetTime();
            m_uiCurrentIdleTime = Now();
        }
        DeleteAndNull(m_pkDialogAdvanced);
        break;
    case MENU_ANIMATION:
        DeleteAndNull(m_pkDialogAnimation);
        break;
    case MENU_CONTROLS:
        // The skin's colour stays the background until the user picks another.
        if (m_pkDialogControls != nullptr)
        {
            const uB_UInt uiColor = m_pkDialogControls->GetColor();
            // A colour equal to the one shown counts as no choice: m_uiBackgroundColor stays at
            // cuiSkinBackgroundColor and keeps following the skin.
            if (uiColor != ShownBackgroundColor())
                m_uiBackgroundColor = uiColor;
        }
        DeleteAndNull(m_pkDialogControls);
        break;
    case MENU_CONTAINER:
        DeleteAndNull(m_pkDialogContainer);
        break;
    case MENU_DATA:
        DeleteAndNull(m_pkDialogData);
        break;
    case MENU_KEYBOARD:
        DeleteAndNull(m_pkDialogKeyboard);
        break;
    case MENU_LAYER:
        DeleteAndNull(m_pkDialogLayer);
        break;
    case MENU_SETTINGS:
        if (m_pkDialogSettings != nullptr)
        {
            // The "Clean" call makes the Settings controller copy its combo selections into its
            // fields before the getters read them.
            m_pkDialogSettings->HandleCallAPI(kAPI, kParam);
            m_eTransitionType = m_pkDialogSettings->GetTransition();
            m_eBackgroundImage = m_pkDialogSettings->GetBackgroundImage();
            m_eGaugeEasingType = m_pkDialogSettings->GetEasing();
            m_eImageMode = m_pkDialogSettings->GetImageMode();
        }
        DeleteAndNull(m_pkDialogSettings);
        break;
    default:
        break;
    }
}

void CMyGUI::OpenMessageBox(const uB_String& kText)
{
    // The colours are saved and set before the box is built, so the box starts with the box
    // colours.
    DemoMessageBox::Opening();
    // Examples: a root 480 high gets a 300 x 250 box and one 720 high gets 480 x 375; other
    // heights get 200 x 140. A box larger than the root shrinks to the root size minus 20. In an
    // 800-wide root, a 300-wide box sits at x = (800 - 300) * 0.5 = 250.
    uB_Value vWidth = 200, vHeight = 140;
    if (GetHeight() == 480)
    {
        vWidth = 300;
        vHeight = 250;
    }
    else if (GetHeight() == 720)
    {
        vWidth = 480;
        vHeight = 375;
    }
    if (vWidth > GetWidth())
        vWidth = GetWidth() - 20;
    if (vHeight > GetHeight())
        vHeight = GetHeight() - 20;
    const uB_Value vX = (GetWidth() - vWidth) * 0.5f;
    const uB_Value vY = (GetHeight() - vHeight) * 0.5f;
    DemoMessageBox* pkBox = new DemoMessageBox(this, vX, vY, vWidth, vHeight, uB_String(), true, NO_HANDLE);
    // Runs after construction, since the covered area comes from the box or its parent.
    pkBox->HideLayersOver(*this);
    pkBox->SetBackgroundColor(0xFFEFEFEF);
    pkBox->SetTextFont(HEADER_FNT);
    pkBox->SetText(kText);
    pkBox->SetButtonFont(MENU_FONT);
}

void CMyGUI::StartPlayback()
{
    // Only the recording and playback input can replay the record.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIPlaybackInput* pkInput =
        rkManager.HasInputMedia() ? dynamic_cast<CGUIPlaybackInput*>(&rkManager.GetInputMedia()) : nullptr;
    if (pkInput == nullptr)
        return;
    // The cursor is enabled before the replay starts.
    EnableMouseCursor();
    pkInput->StartPlayback(true, true);
}

// Toggles the info box. When the text is hidden, the backdrop grows from the text's bottom-right
// corner to the text's area; when shown, the text hides and the backdrop shrinks back to that
// corner. BoxObserver then fades the text in or hides the container.
void CMyGUI::AnimateInfoTxt()
{
    CGUIObject* pkText = GetObjectByID(INFO_TEXT, false);
    CGUIObject* pkBackdrop = GetObjectByID(TEXT_BACKDROP, false);
    CGUIObject* pkContainer = GetObjectByID(INFO_CONTAINER, false);
    // The container is raised above its siblings before it shows.
    if (pkContainer != nullptr && pkContainer->GetParent() != nullptr)
        pkContainer->GetParent()->DrawOnTop(pkContainer);
    // The previous observer is deleted first, together with its text fade, so two fades never run
    // at once.
    DeleteAndNull(m_pkBoxObserver);
    if (pkText == nullptr)
        return;
    const uB_Value vX = pkText->GetRelXPos(), vY = pkText->GetRelYPos();
    const uB_Value vWidth = pkText->GetWidth(), vHeight = pkText->GetHeight();
    const uB_Bool bInvisible = pkText->IsInvisible();
    // On the Layer screen the layers take the text's current visibility: they hide while the info
    // box opens and show again when it closes.
    if (m_eSelectedMenu == MENU_LAYER)
    {
        for (ObjectHandle_t eLayer : s_aeLayerPlaces)
            if (CGUIObject* pkLayer = GetObjectByID(eLayer, false))
                pkLayer->SetInvisible(bInvisible);
    }
    CGUIAnimationStdGUIObject* pkAnimation =
        new CGUIAnimationStdGUIObject(pkBackdrop, CGUIEasing::EASE_IN_CUBIC, 300, 25);
    const uB_UInt uiAlpha = 4;
    // Example: text at (10, 20), 100 x 30, gives start or target values (110, 50, 0, 0), a
    // zero-size point at the text's bottom-right corner.
    if (bInvisible)
    {
        if (pkContainer != nullptr)
            pkContainer->SetInvisible(false);
        if (pkBackdrop != nullptr)
            pkBackdrop->SetInvisible(false);
        pkText->SetInvisible(false);
        // The text starts fully transparent, so TextAnimation can fade it in.
        pkText->SetAlpha(0);
        pkAnimation->SetTargetValues(pkText);
        // Attribute 4 is switched off, so the backdrop animation leaves alpha alone.
        pkAnimation->SetEnabledNthAttribute(uiAlpha, false);
        const uB_Value akStart[] = {vX + vWidth, vY + vHeight, 0, 0};
        for (uB_UInt i = 0; i < 4; ++i)
            pkAnimation->SetStartValueForNthAttribute(i, akStart[i]);
    }
    else
    {
        pkText->SetInvisible(true);
        pkText->SetAlpha(255);
        pkAnimation->SetStartValues(pkBackdrop);
        pkAnimation->SetEnabledNthAttribute(uiAlpha, false);
        const uB_Value akTarget[] = {vX + vWidth, vY + vHeight, 0, 0};
        for (uB_UInt i = 0; i < 4; ++i)
            pkAnimation->SetTargetValueForNthAttribute(i, akTarget[i]);
    }
    // true makes the observer fade the text in; false makes it hide the container.
    m_pkBoxObserver = new BoxObserver(bInvisible);
    pkAnimation->SetAnimationObserver(m_pkBoxObserver);
    pkAnimation->SetDeletedAfterFinish(true);
    pkAnimation->StartAnimation();
}

uB_UInt CMyGUI::ShownBackgroundColor() const
{
    // cuiSkinBackgroundColor marks "follow the skin", and the skin's default background colour is
    // returned for it.
    if (m_uiBackgroundColor != cuiSkinBackgroundColor)
        return m_uiBackgroundColor;
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_BACKGROUND_COLOR);
}

void CMyGUI::ChangeBackground(const ObjectHandle_t& eObjectID)
{
    if (eObjectID == NO_HANDLE)
        return;
    CGUIObject* pkDialogObject = GetObjectByID(eObjectID, false);
    // Only composite objects can carry a background; anything else is skipped.
    if (pkDialogObject == nullptr || !pkDialogObject->IsCompositeObject())
        return;
    ShowBackground(static_cast<CGUICompositeObject*>(pkDialogObject), m_eBackgroundImage, m_uiBackgroundColor, false);
}

// With bToggle true, "Light" becomes "Dark" and any other image set becomes "DarkSimple". With
// bToggle false, "Dark" becomes "Light" and any other becomes "LightSimple". The properties set
// follows the mode.
void CMyGUI::ChangeSkin(const uB_Bool& bToggle)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    const uB_String kCurrent = rkManager.GetResourceManager().GetImagesFilename();
    uB_String kImages;
    uB_String kProperties;
    if (bToggle)
    {
        m_eImageMode = IM_DARK_MODE;
        kImages = kCurrent == uB_String("Light") ? uB_String("Dark") : uB_String("DarkSimple");
        kProperties = uB_String("Dark");
    }
    else
    {
        m_eImageMode = IM_LIGHT_MODE;
        kImages = kCurrent == uB_String("Dark") ? uB_String("Light") : uB_String("LightSimple");
        kProperties = uB_String("Light");
    }
    CGUICommandHandler& rkCommands = rkManager.GetCommandHandler();
    rkCommands.Execute(CGUICommandPtr(new CGUISwitchResourceSetsCmd(RT_IMAGE, kImages)));
    rkCommands.Execute(CGUICommandPtr(new CGUISwitchResourceSetsCmd(RT_PROPERTY, kProperties)));
    // The Settings screen may hold a background the root has not been told of yet.
    if (m_pkDialogSettings != nullptr)
        m_eBackgroundImage = m_pkDialogSettings->GetBackgroundImage();
    InvalidateArea();
}

void CMyGUI::UpdateOptimizedBlit()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetOptimizedBlit(m_bUseOptimizedBlit);
    InvalidateArea();
}

void CMyGUI::UpdateFilteredBlit()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetFilteredBlit(m_bUseFilteredBlit);
    InvalidateArea();
}

void CMyGUI::UpdateShowFPS()
{
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    rkProfiler.SetActive(m_bUseFPS);
    rkProfiler.SetDisplayActive(m_bUseFPS);
    rkProfiler.SetFPSActive(m_bUseFPS);
    InvalidateArea();
}

void CMyGUI::UpdateInvalidation()
{
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    // Turning the overlay on only switches the profiler; turning it off also repaints everything,
    // so no overlay marks stay on screen.
    if (m_bUseInvalidation)
    {
        rkProfiler.SetInvalidationActive(true);
        return;
    }
    rkProfiler.SetInvalidationActive(false);
    InvalidateArea();
}

// The info text is looked up once and kept through a safe pointer. The timer calls DoAnimate every
// STEP_TIME until the end value is reached.
TextAnimation::TextAnimation(uB_UByte ubStartVal, uB_UByte ubEndVal)
    : m_pkTextField(CGUI::IsCreated() ? CGUI::GetInstance().GetObjectByID(INFO_TEXT, false) : nullptr),
      m_ubStartVal(ubStartVal), m_ubEndVal(ubEndVal), m_uiCalc(ubStartVal)
{
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(STEP_TIME, this);
}

// Removing the callback here stops the timer from calling an object that is gone.
TextAnimation::~TextAnimation() { CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this); }

void TextAnimation::DoAnimate(const uB_Value& vTimes)
{
    // Each tick adds STEP_SIZE times the number of steps due, with any fraction cut off. For a
    // fade from 255 to 0, the start value is already at or above the end value, so the first tick
    // sets alpha 0 and deregisters.
    m_uiCalc += static_cast<uB_UInt>(static_cast<uB_Value>(STEP_SIZE) * vTimes);
    if (m_uiCalc >= m_ubEndVal)
    {
        m_uiCalc = m_ubEndVal;
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    CGUIObject* pkText = m_pkTextField.get();
    if (pkText != nullptr)
    {
        // m_uiCalc is clamped to the byte-sized end value, so the mask keeps that value unchanged.
        pkText->SetAlpha(static_cast<uB_UByte>(m_uiCalc & 0xFF));
        pkText->InvalidateArea();
    }
}

BoxObserver::BoxObserver(uB_Bool bShow) : m_bShow(bShow), m_pkTextAnimation(nullptr) {}

// Deleting the text fade unregisters it from the timer. The animation handler is told this
// observer is gone.
BoxObserver::~BoxObserver()
{
    delete m_pkTextAnimation;
    CGUIComponentManager::GetInstance().GetAnimationHandler().NotifyOfDestruction(this);
}

void BoxObserver::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation*)
{
    // Only the finished status acts; starts and stops are ignored.
    if (eStatus != CGUIAnimation::ANIMATION_FINISHED)
        return;
    delete m_pkTextAnimation;
    // A shown box fades the text from 0 to 255; a hidden box sets alpha 0 at the first tick.
    m_pkTextAnimation = m_bShow ? new TextAnimation(0, 255) : new TextAnimation(255, 0);
    if (!CGUI::IsCreated())
        return;
    // The shrunk box goes away as a whole: a visible container would keep catching the clicks
    // meant for the controls under it.
    if (!m_bShow)
    {
        if (CGUIObject* pkContainer = CGUI::GetInstance().GetObjectByID(INFO_CONTAINER, false))
            pkContainer->SetInvisible(true);
    }
    // Repaints all of the root's children after the change.
    CGUI::GetInstance().InvalidateChildren();
}
