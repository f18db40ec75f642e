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

#include "GUIPlaybackInput.h"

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

template <class T>
void DeleteAndNull(T*& rpk)
{
    delete rpk;
    rpk = nullptr;
}
}  // namespace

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

CMyGUI::CMyGUI(uB_Value x, uB_Value y, uB_Value width, uB_Value height, ObjectHandle_t eID)
    : NFootlight::CFootlightGUI(x, y, width, height, eID), m_pkDialogAdvanced(nullptr), m_pkDialogAnimation(nullptr),
      m_pkDialogContainer(nullptr), m_pkDialogControls(nullptr), m_pkDialogData(nullptr),
      m_pkDialogKeyboard(nullptr), m_pkDialogLayer(nullptr), m_pkDialogSettings(nullptr), m_pkBoxObserver(nullptr),
      m_eTransitionType(CGUITransitionCmd::ENTER_FROM_TOP), m_eBackgroundImage(IMG_TARVELO_DEMO_BACKGROUND_RAW),
      m_eGaugeEasingType(CGUIEasing::EASE_IN_OUT_SINE), m_eSelectedMenu(MENU_ANIMATION), m_uiBackgroundColor(0xFFF5F5F4),
      m_eImageMode(IM_LIGHT_MODE), m_eActiveLanguage(ENGLISH), m_uiCurrentTime(23400), m_uiCurrentIdleTime(Now()),
      m_bUseOptimizedBlit(true), m_bUseFPS(false), m_bUseFilteredBlit(false), m_bUseInvalidation(false),
      m_pkMenu(nullptr), m_eSharedEntry(DUMMY_DATAPOOLRESOURCE)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    srand(Now());
    rkManager.GetEventHandler().SetDragThreshold(40);
    rkManager.GetAnimationHandler().SetDeletionPolicy(CGUIAnimationHandler::DP_STOP);
    CGUIPlaybackInput::CreateInstance(false, uB_String("other_resources/EventRecord.dat"));

    CGUIObject* pkFirst = GetNumberOfChildren() > 0 ? GetChild(0) : nullptr;
    InitDialog(pkFirst != nullptr ? pkFirst->GetID() : NO_HANDLE);
    m_uiCurrentIdleTime = Now();
    CGUIBiDiHelper::SetActive(true);

    m_eSharedEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
    CGUIDataPool::AutoRegister(m_eSharedEntry, OBJ_SEGMENT_BAR);
    CGUIDataPool::AutoRegister(m_eSharedEntry, OBJ_RADIAL_SLIDER);

    rkManager.GetProfiler().SetFont(rkManager.GetResourceManager().GetFontPath(FNT_DEFAULT).IsEmpty() ? FNT_BEBASNEUE_SMALL
                                                                                                   : FNT_DEFAULT);
    Menu::Sizes_t kSizes;
    if (Menu::GetSizesForHeight(GetHeight(), kSizes))
        m_pkMenu = new Menu(this, kSizes.m_vMenuWidth, kSizes.m_vMenuHeight, kSizes.m_vButtonWidth,
                            kSizes.m_vButtonHeight, kSizes.m_vIconSize);
    ChangeBackground(DLG_ANIMATION);
    // The root alone: clicks beside the controls do nothing, the children keep their state.
    CGUIObject::SetDisabled(true);
}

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

void CMyGUI::SetTransition(const uB_String& kText)
{
    ObjectHandle_t eID = NO_HANDLE;
    SelectedMenu_t eMenu = MENU_UNKNOWN;
    if (LookUpDialog(kText, eID, eMenu))
        m_eSelectedMenu = eMenu;
}

void CMyGUI::ShowDialog(const ObjectHandle_t& eDialogID) { ChangeBackground(eDialogID); }

void CMyGUI::DoCallAPI(const uB_String& kAPI, const uB_String& kParam)
{
    // The screens' own calls and controllers come with the screens; the menu's switch works now.
    if (kAPI == uB_String("Clean"))
    {
        DeleteAndNull(m_pkBoxObserver);
        return;
    }
    if (kAPI == uB_String("SetTransition"))
    {
        SetTransition(kParam);
        return;
    }
    ObjectHandle_t eID = NO_HANDLE;
    SelectedMenu_t eMenu = MENU_UNKNOWN;
    if (LookUpDialog(kAPI, eID, eMenu))
        ShowDialog(eID);
}

void CMyGUI::ChangeBackground(const ObjectHandle_t& eObjectID)
{
    if (eObjectID == NO_HANDLE)
        return;
    CGUIObject* pkDialogObject = GetObjectByID(eObjectID, false);
    if (pkDialogObject == nullptr || !pkDialogObject->IsCompositeObject())
        return;
    CGUICompositeObject* pkDialog = static_cast<CGUICompositeObject*>(pkDialogObject);
    CGUIGeometryObject* pkGeo = dynamic_cast<CGUIGeometryObject*>(pkDialog->GetObjectByID(OBJ_BACKGROUND_GEO, false));
    CGUIImage* pkImage = dynamic_cast<CGUIImage*>(pkDialog->GetObjectByID(OBJ_BACKGROUND_IMAGE, false));
    const uB_Bool bDemoImage = m_eBackgroundImage == IMG_TARVELO_DEMO_BACKGROUND_NATIVE ||
                               m_eBackgroundImage == IMG_TARVELO_DEMO_BACKGROUND_RAW ||
                               m_eBackgroundImage == IMG_TARVELO_DEMO_BACKGROUND_RLE;
    if (bDemoImage)
    {
        if (pkImage != nullptr)
        {
            pkImage->SetImage(m_eBackgroundImage, false);
            pkImage->SetInvisible(false);
            pkImage->InvalidateArea();
        }
        if (pkGeo != nullptr)
            pkGeo->SetInvisible(true);
        return;
    }
    if (pkImage != nullptr)
        pkImage->SetInvisible(true);
    if (pkGeo != nullptr)
    {
        pkGeo->SetColor(m_uiBackgroundColor);
        pkGeo->SetInvisible(false);
        pkGeo->InvalidateArea();
    }
}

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
    if (m_bUseInvalidation)
    {
        rkProfiler.SetInvalidationActive(true);
        return;
    }
    rkProfiler.SetInvalidationActive(false);
    InvalidateArea();
}

TextAnimation::TextAnimation(uB_UByte ubStartVal, uB_UByte ubEndVal)
    : m_pkTextField(CGUI::IsCreated() ? CGUI::GetInstance().GetObjectByID(INFO_TEXT, false) : nullptr),
      m_ubStartVal(ubStartVal), m_ubEndVal(ubEndVal), m_uiCalc(ubStartVal)
{
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(STEP_TIME, this);
}

TextAnimation::~TextAnimation() { CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this); }

void TextAnimation::DoAnimate(const uB_Value& vTimes)
{
    m_uiCalc += static_cast<uB_UInt>(static_cast<uB_Value>(STEP_SIZE) * vTimes);
    if (m_uiCalc >= m_ubEndVal)
    {
        m_uiCalc = m_ubEndVal;
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    CGUIObject* pkText = m_pkTextField.get();
    if (pkText != nullptr)
    {
        pkText->SetAlpha(static_cast<uB_UByte>(m_uiCalc & 0xFF));
        pkText->InvalidateArea();
    }
}

BoxObserver::BoxObserver(uB_Bool bShow) : m_bShow(bShow), m_pkTextAnimation(nullptr) {}

BoxObserver::~BoxObserver()
{
    delete m_pkTextAnimation;
    CGUIComponentManager::GetInstance().GetAnimationHandler().NotifyOfDestruction(this);
}

void BoxObserver::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation*)
{
    if (eStatus != CGUIAnimation::ANIMATION_FINISHED)
        return;
    delete m_pkTextAnimation;
    m_pkTextAnimation = m_bShow ? new TextAnimation(0, 255) : new TextAnimation(255, 0);
    if (CGUI::IsCreated())
        CGUI::GetInstance().InvalidateChildren();
}
