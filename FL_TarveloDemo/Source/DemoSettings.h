// DemoSettings: the Settings screen: easing, background and transition choices, the rendering
// switches and the version line.
#ifndef DEMOSETTINGS_H
#define DEMOSETTINGS_H

#include "Command/GUITransitionCmd.h"
#include "Control/GUICheckBox.h"
#include "Control/GUIComboBox.h"
#include "DemoBase.h"
#include "GUIEasing.h"
#include "GUIImageResources.h"

class DemoSettings : public DemoBase, public CGUIObserver
{
public:
    // Nothing in this class changes its image mode after the constructor sets IM_LIGHT_MODE.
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
    static constexpr uB_UInt NOF_EASINGS = 4;
    static constexpr uB_UInt NOF_BACKGROUNDS = 4;
    // These counts size both the member tables and the local tables in Init. A local table given
    // more initialisers than its count does not compile.
    static constexpr uB_UInt NOF_TRANSITIONS = 5;

    DemoSettings();
    ~DemoSettings() override;
    void Init() override;
    // Init and the destructor both call this.
    void DeInit() override {}
    void HandleCallAPI(const uB_String& kAPI, uB_String kParam) override;
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

    // The root calls these setters before Init, which turns the values into the combo preselection
    // and the check box states.
    void SetEasing(CGUIEasing::EasingType_t eEasing) { m_eGaugeEasing = eEasing; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eGaugeEasing; }
    void SetBackgroundImage(ImageResource_t eImage) { m_eBackgroundImage = eImage; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    void SetBackgroundColor(const uB_UInt& uiColor) { m_uiBackgroundColor = uiColor; }
    void SetTransition(CGUITransitionCmd::TransitionType_t eTransition) { m_eTransitionType = eTransition; }
    CGUITransitionCmd::TransitionType_t GetTransition() const { return m_eTransitionType; }
    void SetNeonActive(const uB_Bool& bActive) { m_bNeonActive = bActive; }
    void SetFPSActive(const uB_Bool& bActive) { m_bFPSActive = bActive; }
    void SetInvalidationActive(const uB_Bool& bActive) { m_bInvalidationActive = bActive; }
    ImageMode_t GetImageMode() const { return m_eImageMode; }

    uB_Int GetEasingIndex() const;
    uB_Int GetBackgroundIndex() const;
    uB_Int GetTransitionIndex() const;
    void SelectCheckBox(const ObjectHandle_t& eObjectID, const uB_Bool& bSelected, const uB_Bool& bVisible) const;
    void ChangeBackground(const ObjectHandle_t& eObjectID);

private:
    // Each slot matches the entry at the same position in its combo box.
    CGUIEasing::EasingType_t m_kEasings[NOF_EASINGS];
    ImageResource_t m_kBackground[NOF_BACKGROUNDS];
    CGUITransitionCmd::TransitionType_t m_kTransitions[NOF_TRANSITIONS];
    DemoPtr<CGUIComboBox> m_pkCombo1;
    // The background combo, the only one this object observes.
    DemoPtr<CGUIComboBox> m_pkCombo2;
    DemoPtr<CGUIComboBox> m_pkCombo3;
    // This changes only through the setters, HandleCallAPI("Clean") and, for the background,
    // OnNotification.
    CGUIEasing::EasingType_t m_eGaugeEasing;
    ImageResource_t m_eBackgroundImage;
    CGUITransitionCmd::TransitionType_t m_eTransitionType;
    uB_UInt m_uiBackgroundColor;
    // Read by the root after Clean.
    ImageMode_t m_eImageMode;
    uB_Bool m_bNeonActive;
    uB_Bool m_bFPSActive;
    uB_Bool m_bInvalidationActive;
};

// The entry of a table that a combo box's selection picks, or null when the selection lies
// outside the table (no selection, or more entries in the box than in the table).
template <class T, uB_UInt N>
const T* PickEntry(const T (&akTable)[N], const CGUIComboBox* pkBox)
{
    if (pkBox == nullptr)
        return nullptr;
    const uB_Int iIndex = pkBox->GetSelection();
    // The negative case is checked before the cast, so -1 (no selection) cannot wrap to a large
    // unsigned index. With a table of 4, selection 4 also gives null, and the caller keeps its
    // value.
    if (iIndex < 0 || static_cast<uB_UInt>(iIndex) >= N)
        return nullptr;
    return &akTable[iIndex];
}

#endif
