/*
 * Backs the Settings screen. Init fills three choice tables, finds the screen's three combo boxes
 * and preselects the entries that match the current easing, background and transition. It also
 * writes the version line and sets the three rendering check boxes. The root copies its state in
 * through the setters before Init, and reads it back through the getters after
 * HandleCallAPI("Clean"), which takes each combo's selection from its table through PickEntry.
 * Only the background combo is observed: a new background shows at once through OnNotification,
 * while easing and transition change only on Clean.
 */
#include "DemoSettings.h"

#include "Control/GUIGeometryObject.h"
#include "Control/GUIImage.h"
#include "Control/GUIText.h"
#include "Control/GUITextField.h"
#include "GUIComponentManager.h"
#include "GfxEnv.h"
#include "GfxWrap.h"

namespace
{
// Linear search over a fixed-size table. A value that is not in the table yields 0, so its combo
// then shows the first entry; before Init fills the tables, every lookup also yields 0.
template <class T, uB_UInt N>
uB_Int IndexOf(const T (&akTable)[N], const T& kValue)
{
    for (uB_UInt i = 0; i < N; ++i)
        if (akTable[i] == kValue)
            return static_cast<uB_Int>(i);
    return 0;
}

// A null box is ignored. The header is made read-only, so only the list entries can set a value.
void ShowEntry(CGUIComboBox* pkBox, uB_Int iIndex)
{
    if (pkBox == nullptr)
        return;
    pkBox->SetSelection(iIndex);
    pkBox->SetHeaderEditable(false);
}
}  // namespace

// Placeholders only: Init overwrites all three tables before any index is looked up for a combo.
// The transition table has five slots, the others four.
DemoSettings::DemoSettings()
    : m_kEasings{CGUIEasing::EASE_NONE, CGUIEasing::EASE_NONE, CGUIEasing::EASE_NONE, CGUIEasing::EASE_NONE},
      m_kBackground{DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE},
      m_kTransitions{CGUITransitionCmd::ENTER_FROM_TOP, CGUITransitionCmd::ENTER_FROM_TOP,
                     CGUITransitionCmd::ENTER_FROM_TOP, CGUITransitionCmd::ENTER_FROM_TOP,
                     CGUITransitionCmd::ENTER_FROM_TOP},
      m_eGaugeEasing(CGUIEasing::EASE_NONE), m_eBackgroundImage(DUMMY_IMAGE),
      m_eTransitionType(CGUITransitionCmd::ENTER_FROM_TOP), m_uiBackgroundColor(0xFFFFFFFF),
      m_eImageMode(IM_LIGHT_MODE), m_bNeonActive(true), m_bFPSActive(false), m_bInvalidationActive(false)
{
}

// DeInit is empty in this class, so this tears down nothing of its own.
DemoSettings::~DemoSettings() { DeInit(); }

// Example after Init: with m_eGaugeEasing at EASE_IN_OUT_SINE, the search hits slot 2 of
// {EASE_OUT_EXPO, EASE_IN_QUAD, EASE_IN_OUT_SINE, EASE_OUT_CIRC}, and the combo shows its third
// entry.
uB_Int DemoSettings::GetEasingIndex() const { return IndexOf(m_kEasings, m_eGaugeEasing); }
uB_Int DemoSettings::GetBackgroundIndex() const { return IndexOf(m_kBackground, m_eBackgroundImage); }
uB_Int DemoSettings::GetTransitionIndex() const { return IndexOf(m_kTransitions, m_eTransitionType); }

void DemoSettings::Init()
{
    // DeInit runs before setting up again; in this class it does nothing.
    DeInit();
    m_pkDialog = FindDialog(DLG_SETTINGS);
    CGUICompositeObject* pkDialog = m_pkDialog;
    // Without the dialog, the tables keep their placeholders and no combo or check box is touched.
    if (pkDialog == nullptr)
        return;

    // The n-th table slot stands for the n-th combo entry: IndexOf turns a value into that
    // position, and PickEntry turns a selection back into a value.
    const CGUIEasing::EasingType_t akEasings[NOF_EASINGS] = {CGUIEasing::EASE_OUT_EXPO, CGUIEasing::EASE_IN_QUAD,
                                                             CGUIEasing::EASE_IN_OUT_SINE, CGUIEasing::EASE_OUT_CIRC};
    // The table is filled before GetEasingIndex runs, so the lookup sees the real values and not
    // the placeholders.
    for (uB_UInt i = 0; i < NOF_EASINGS; ++i)
        m_kEasings[i] = akEasings[i];
    m_pkCombo1 = FindControl<CGUIComboBox>(pkDialog, EASING_TYPES);
    ShowEntry(m_pkCombo1, GetEasingIndex());

    const ImageResource_t akBackgrounds[NOF_BACKGROUNDS] = {IMG_BACKGROUNDIMAGE, IMG_TARVELO_DEMO_BACKGROUND_NATIVE,
                                                            IMG_TARVELO_DEMO_BACKGROUND_RLE,
                                                            IMG_TARVELO_DEMO_BACKGROUND_RAW};
    for (uB_UInt i = 0; i < NOF_BACKGROUNDS; ++i)
        m_kBackground[i] = akBackgrounds[i];
    m_pkCombo2 = FindControl<CGUIComboBox>(pkDialog, BG_TYPES);
    ShowEntry(m_pkCombo2, GetBackgroundIndex());
    // Only this combo gets an observer, so picking a background repaints at once through
    // OnNotification.
    if (m_pkCombo2.get() != nullptr)
        m_pkCombo2->AddSelectionObserver(this);

    const CGUITransitionCmd::TransitionType_t akTransitions[NOF_TRANSITIONS] = {
        CGUITransitionCmd::PUSH_FROM_RIGHT, CGUITransitionCmd::BLEND_ONLY_SIMPLE, CGUITransitionCmd::ENTER_FROM_TOP,
        CGUITransitionCmd::LEAVE_TO_BOTTOM, CGUITransitionCmd::DISSOLVE};
    for (uB_UInt i = 0; i < NOF_TRANSITIONS; ++i)
        m_kTransitions[i] = akTransitions[i];
    m_pkCombo3 = FindControl<CGUIComboBox>(pkDialog, TRANSITION_TYPE);
    ShowEntry(m_pkCombo3, GetTransitionIndex());

    CGUITextField* pkVersion = FindControl<CGUITextField>(pkDialog, TXT_VERSION);
    if (pkVersion != nullptr && pkVersion->GetLabel() != nullptr)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        // Without a graphics wrapper, the wrapper part is empty. The label gets two lines:
        // "Tarvelo V", the version, " GFX: ", the wrapper, the environment in parentheses, then
        // "Platform: " and the platform string.
        const uB_String kWrapper = rkManager.HasGfxWrap() ? rkManager.GetGfxWrap().GetWrapperName() : uB_String();
        const uB_String kEnv = rkManager.GetGfxEnv().GetName();
        pkVersion->GetLabel()->SetTextString(uB_String("Tarvelo V") + CGUI::GetVersionString() + " GFX: " + kWrapper +
                                             "(" + kEnv + ")\nPlatform: " + CGUI::GetPlatformString());
    }
    CGUIImage* pkPlatform = FindControl<CGUIImage>(pkDialog, IMG_PLATFORM);
    if (pkPlatform != nullptr)
        pkPlatform->SetImage(DUMMY_IMAGE, false);

    // The check boxes show the switches the root copied in before Init, and all three are made
    // visible.
    SelectCheckBox(CHK_NEON, m_bNeonActive, true);
    SelectCheckBox(CHK_FPS, m_bFPSActive, true);
    SelectCheckBox(CHK_INVALIDATION, m_bInvalidationActive, true);
}

// A missing box is skipped. bVisible false hides the box, true shows it.
void DemoSettings::SelectCheckBox(const ObjectHandle_t& eObjectID, const uB_Bool& bSelected,
                                  const uB_Bool& bVisible) const
{
    CGUICheckBox* pkBox = FindControl<CGUICheckBox>(m_pkDialog, eObjectID);
    if (pkBox == nullptr)
        return;
    pkBox->SetSelected(bSelected);
    pkBox->SetInvisible(!bVisible);
}

// The arguments are ignored: the background combo's current selection is read again. A selection
// outside the table keeps the old image, but the background is still repainted.
void DemoSettings::OnNotification(const CGUIValue&, const CGUIObject*, uB_UInt, uB_UInt)
{
    if (m_pkCombo2.get() == nullptr)
        return;
    const ImageResource_t* peImage = PickEntry(m_kBackground, m_pkCombo2.get());
    if (peImage != nullptr)
        m_eBackgroundImage = *peImage;
    ChangeBackground(DLG_SETTINGS);
}

// A handle equal to the dialog's own ID paints the dialog itself; any other handle is looked up as
// a composite child. NO_HANDLE, a missing dialog or no match does nothing.
void DemoSettings::ChangeBackground(const ObjectHandle_t& eObjectID)
{
    CGUICompositeObject* pkDialog = m_pkDialog;
    if (eObjectID == NO_HANDLE || pkDialog == nullptr)
        return;
    CGUICompositeObject* pkContainer = pkDialog->GetID() == eObjectID
                                           ? pkDialog
                                           : FindControl<CGUICompositeObject>(pkDialog, eObjectID);
    if (pkContainer == nullptr)
        return;
    ShowBackground(pkContainer, m_eBackgroundImage, m_uiBackgroundColor, true);
}

// Only the "Clean" call acts, and the parameter is unused. Each combo is read on its own: a
// missing combo, or a selection outside its table, leaves that field as it was.
void DemoSettings::HandleCallAPI(const uB_String& kAPI, uB_String)
{
    if (kAPI != uB_String("Clean"))
        return;
    if (const CGUIEasing::EasingType_t* peEasing = PickEntry(m_kEasings, m_pkCombo1.get()))
        m_eGaugeEasing = *peEasing;
    if (const ImageResource_t* peImage = PickEntry(m_kBackground, m_pkCombo2.get()))
        m_eBackgroundImage = *peImage;
    if (const CGUITransitionCmd::TransitionType_t* peTransition = PickEntry(m_kTransitions, m_pkCombo3.get()))
        m_eTransitionType = *peTransition;
}
