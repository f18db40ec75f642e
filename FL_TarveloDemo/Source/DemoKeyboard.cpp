/*
 * Sets up the Keyboard dialog. ObsvShowPassword switches the password field's masking from a check
 * box, and ObsvTextWidth copies a slider's value into the width of a plain and a rich text field.
 * DemoKeyboard owns both observers, loads the keyboard layout for a language and answers text API
 * calls. Init runs DeInit first and creates both observers even when controls are missing, since
 * each observer checks its targets on every notification.
 */
#include "DemoKeyboard.h"

#include "Control/GUIEditableText.h"
#include "Control/GUIText.h"
#include "DemoSettings.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "GUIValue.h"

ObsvShowPassword::ObsvShowPassword(CGUIEdit* pkPasswordField, CGUIBaseCheckBox* pkCheckbox)
{
    m_pkPasswordField = pkPasswordField;
    m_pkCheckbox = pkCheckbox;
    AttachTo(pkCheckbox, this);
}

void ObsvShowPassword::OnNotification(const CGUIValue&, const CGUIObject*, uB_UInt, uB_UInt)
{
    CGUIEdit* pkField = m_pkPasswordField;
    CGUIBaseCheckBox* pkBox = m_pkCheckbox;
    if (pkField == nullptr || pkBox == nullptr || pkField->GetLabel() == nullptr)
        return;
    // Masking is the inverse of the check box: selected shows the password in clear.
    pkField->GetLabel()->SetPasswordMode(!pkBox->IsSelected());
    pkField->InvalidateArea();
}

ObsvTextWidth::ObsvTextWidth(CGUITextField* pkField, CGUITextField* pkFieldRich, CGUIBaseSlider* pkSlider)
{
    m_pkTargetObject = pkField;
    m_pkTargetObjectRich = pkFieldRich;
    AttachTo(pkSlider, this);
}

void ObsvTextWidth::OnNotification(const CGUIValue& kObservedValue, const CGUIObject*, uB_UInt, uB_UInt)
{
    CGUITextField* pkField = m_pkTargetObject;
    CGUITextField* pkRich = m_pkTargetObjectRich;
    // Both fields must exist; with one missing, neither width changes.
    if (pkField == nullptr || pkRich == nullptr)
        return;
    const uB_Value vWidth = kObservedValue.ToValue();
    for (CGUITextField* pk : {pkField, pkRich})
    {
        pk->SetWidth(vWidth);
        pk->InvalidateArea();
    }
}

DemoKeyboard::DemoKeyboard() : m_pkShowPassword(nullptr), m_pkWidthSlider(nullptr) {}

DemoKeyboard::~DemoKeyboard() { DeInit(); }

void DemoKeyboard::Init()
{
    DeInit();
    m_pkDialog = FindDialog(DLG_KEYBOARD);
    CGUICompositeObject* pkDialog = m_pkDialog;
    if (pkDialog == nullptr)
        return;
    GUI_LOG_DEBUG(uB_String("DEMO_KEYBOARD: get Password-field\n"));
    m_pkShowPassword = new ObsvShowPassword(FindControl<CGUIEdit>(pkDialog, EDIT_PASSWORD),
                                            FindControl<CGUIBaseCheckBox>(pkDialog, CHK_SHOWPASS));
    m_pkKeyboard = FindControl<CGUIOnscreenKeyboard>(pkDialog, OBJ_KEYBOARD);
    GUI_LOG_DEBUG(uB_String("DEMO_TEXT:Fetching the normal textfield Object\n"));
    m_pkTextField = FindControl<CGUITextField>(pkDialog, NORMAL_TEXT_FIELD);
    GUI_LOG_DEBUG(uB_String("DEMO_TEXT:Fetching the rich textfield Object\n"));
    m_pkRichTextField = FindControl<CGUITextField>(pkDialog, RICH_TEXT_FIELD);
    GUI_LOG_DEBUG(uB_String("DEMO_TEXT:Fetching the width slider Object\n"));
    m_pkWidthSlider = new ObsvTextWidth(m_pkTextField, m_pkRichTextField,
                                        FindControl<CGUIBaseSlider>(pkDialog, TEXT_WIDTH));
}

void DemoKeyboard::DeInit()
{
    DeleteAndNull(m_pkShowPassword);
    DeleteAndNull(m_pkWidthSlider);
}

void DemoKeyboard::LoadLayout(uB_Int iActiveLanguage)
{
    CGUIOnscreenKeyboard* pkKeyboard = m_pkKeyboard;
    if (pkKeyboard == nullptr)
        return;
    // English is kept for any language value not listed below.
    GeneralResource_t eLayout = KBD_LAYOUT_ENGLISH;
    switch (iActiveLanguage)
    {
    case DemoSettings::GERMAN:
        eLayout = KBD_LAYOUT_GERMAN;
        break;
    case DemoSettings::RUSSIAN:
        eLayout = KBD_LAYOUT_RUSSIAN;
        break;
    case DemoSettings::ARABIC:
        eLayout = KBD_LAYOUT_ARABIC;
        break;
    default:
        break;
    }
    pkKeyboard->LoadLayout(eLayout);
    pkKeyboard->InvalidateArea();
}

void DemoKeyboard::HandleCallAPI(const uB_String& kAPI, const uB_String&)
{
    CGUITextField* pkField = m_pkTextField;
    CGUITextField* pkRich = m_pkRichTextField;
    if (kAPI == uB_String("EnableRichText"))
    {
        if (pkField == nullptr || pkRich == nullptr)
            return;
        // Each field's visibility flips on its own: with the plain field shown and the rich one
        // hidden, one press swaps them.
        pkField->SetInvisible(!pkField->IsInvisible());
        pkRich->SetInvisible(!pkRich->IsInvisible());
    }
    else if (kAPI == uB_String("RotateText"))
    {
        if (pkField == nullptr || pkField->GetLabel() == nullptr)
            return;
        CGUICommonEnums::Rotation_t eRotation = pkField->GetLabel()->GetRotation();
        // Steps the plain field a quarter turn, 0 to 90 to 180 to 270 and back to 0; an unknown
        // value is kept.
        switch (eRotation)
        {
        case CGUICommonEnums::RO_0:
            eRotation = CGUICommonEnums::RO_90;
            break;
        case CGUICommonEnums::RO_90:
            eRotation = CGUICommonEnums::RO_180;
            break;
        case CGUICommonEnums::RO_180:
            eRotation = CGUICommonEnums::RO_270;
            break;
        case CGUICommonEnums::RO_270:
            eRotation = CGUICommonEnums::RO_0;
            break;
        default:
            break;
        }
        pkField->GetLabel()->SetRotation(eRotation);
        pkField->InvalidateArea();
        // The rich field takes the plain field's new rotation instead of stepping its own, so
        // after one press both match.
        if (pkRich != nullptr && pkRich->GetLabel() != nullptr)
        {
            pkRich->GetLabel()->SetRotation(eRotation);
            pkRich->InvalidateArea();
        }
    }
}
