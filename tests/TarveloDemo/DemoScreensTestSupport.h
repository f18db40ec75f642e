// Test helpers for the demo's screens: the demo root object on the real data set, screens
// switched as the menu switches them, and look-ups of the screens' controls.
#ifndef DEMOSCREENSTESTSUPPORT_H
#define DEMOSCREENSTESTSUPPORT_H

#include "DataPoolConnector.h"
#include "DemoTestSupport.h"
#include "GUIBiDiHelper.h"
#include "Menu.h"
#include "MyGUI.h"

class CDemoScreenFixture : public CDemoFixture
{
protected:
    void SetUp() override
    {
        CDemoFixture::SetUp();
        CGUIBiDiHelper::SetActive(false);
        m_pkInData.reset(new CWorkingDir(FL_DEMO_DATA_DIR));
        ASSERT_TRUE(m_pkInData->Changed());
        ASSERT_TRUE(m_kConfig.LoadConfiguration(uB_String("FootlightConfig.xml")));
        NFootlight::CFootlightGUI::SetConfigurator(&m_kConfig);
    }
    void TearDown() override
    {
        CDemoFixture::TearDown();
        CGUIBiDiHelper::SetActive(false);
    }
    CMyGUI& Root(uB_Value vWidth = 800, uB_Value vHeight = 480)
    {
        m_pkRoot.reset(new CMyGUI(0, 0, vWidth, vHeight, NO_HANDLE));
        return static_cast<CMyGUI&>(*m_pkRoot);
    }
    CMyGUI& Demo() { return static_cast<CMyGUI&>(*m_pkRoot); }
    // The menu's way to another screen: "Clean", "SetTransition", the transition, the screen's call.
    void Show(const char* pcName, ObjectHandle_t eID)
    {
        DialogSwitch kSwitch(nullptr, eID, uB_String(pcName));
        kSwitch.DoClick(0, 0);
        Run(60);
        ASSERT_NE(Demo().GetObjectByID(eID, false), nullptr) << pcName;
    }
    template <class T>
    T* Find(ObjectHandle_t eID)
    {
        return dynamic_cast<T*>(Demo().GetObjectByID(eID, false));
    }
    // The observers tied to a control's value notifications.
    static uB_UInt Observers(CGUIObject* pkControl)
    {
        return pkControl != nullptr && pkControl->DataPoolConnectorExists()
                   ? pkControl->GetDataPoolConnector()->GetObserverList().GetQuantity()
                   : 0;
    }
    // One timer period of uiStep ms, uiTimes times, without drawing.
    void Tick(uB_UInt uiStep, uB_UInt uiTimes = 1)
    {
        for (uB_UInt i = 0; i < uiTimes; ++i)
        {
            m_pkTimer->m_uiNow += uiStep;
            CGUIComponentManager::GetInstance().GetTimer().Process();
        }
    }
    static std::string Text(const CGUIText* pkText)
    {
        return pkText != nullptr && pkText->GetText() != nullptr ? ToStdString(*pkText->GetText()) : std::string();
    }

    NFootlight::Configurator m_kConfig;
    std::unique_ptr<CWorkingDir> m_pkInData;
};

#endif
