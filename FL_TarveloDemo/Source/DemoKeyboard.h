// DemoKeyboard: the Keyboard screen: an on-screen keyboard in the active language, a password field
// that the check box shows in clear, and a plain and a rich text field whose width, rotation and
// visibility change.
#ifndef DEMOKEYBOARD_H
#define DEMOKEYBOARD_H

#include "Control/GUIBaseCheckBox.h"
#include "Control/GUIBaseSlider.h"
#include "Control/GUIEdit.h"
#include "Control/GUIOnscreenKeyboard.h"
#include "Control/GUITextField.h"
#include "DemoBase.h"

// Masks the password exactly while the check box is clear.
class ObsvShowPassword : public CGUIObserver
{
public:
    ObsvShowPassword(CGUIEdit* pkPasswordField, CGUIBaseCheckBox* pkCheckbox);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

private:
    DemoPtr<CGUIBaseCheckBox> m_pkCheckbox;
    DemoPtr<CGUIEdit> m_pkPasswordField;
};

// The slider's value becomes the width of both text fields.
class ObsvTextWidth : public CGUIObserver
{
public:
    ObsvTextWidth(CGUITextField* pkField, CGUITextField* pkFieldRich, CGUIBaseSlider* pkSlider);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

private:
    DemoPtr<CGUITextField> m_pkTargetObject;
    DemoPtr<CGUITextField> m_pkTargetObjectRich;
};

class DemoKeyboard : public DemoBase
{
public:
    DemoKeyboard();
    ~DemoKeyboard() override;
    void Init() override;
    void DeInit() override;
    // A slot of its own beside the inherited HandleCallAPI, which it leaves as it is: the root calls
    // this one on the keyboard controller directly.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    virtual void HandleCallAPI(const uB_String& kAPI, const uB_String& kParam);
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    // The layout of a DemoSettings::Language_t; a value outside the languages gets English.
    void LoadLayout(uB_Int iActiveLanguage);

private:
    ObsvShowPassword* m_pkShowPassword;
    ObsvTextWidth* m_pkWidthSlider;
    DemoPtr<CGUIOnscreenKeyboard> m_pkKeyboard;
    DemoPtr<CGUITextField> m_pkTextField;
    DemoPtr<CGUITextField> m_pkRichTextField;
};

#endif
