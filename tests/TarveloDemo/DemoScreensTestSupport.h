// Test helpers for the demo's screens: the demo root object on the real data set, screens
// switched as the menu switches them, and look-ups of the screens' controls.
#ifndef DEMOSCREENSTESTSUPPORT_H
#define DEMOSCREENSTESTSUPPORT_H

#include "DataPoolConnector.h"
#include "DemoTestSupport.h"
#include "GUIBiDiHelper.h"
#include "GfxEnv.h"
#include "Menu.h"
#include "MyGUI.h"

#include <algorithm>
#include <vector>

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
        m_pkRoot.reset();
        m_pkLayersGfx.reset();
        CDemoFixture::TearDown();
        CGUIBiDiHelper::SetActive(false);
    }
    // The layers configuration as the program builds it, in place of the memory screen: its layers
    // in the environment, the wrapper merging them into m_akLayersFrame. For a fixture's SetUp.
    void UseLayersConfiguration()
    {
        ASSERT_TRUE(m_kConfig.LoadConfiguration(uB_String("FootlightConfigLayers.xml")));
        m_pkScreen.reset();
        CGfxEnv* pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, 800, 480, 1,
                                     m_apkLayersFrame, false);
        CGUIComponentManager::GetInstance().SetGfxEnv(pkEnv);  // deleted by the base fixture
        ASSERT_GT(m_kConfig.GetLayerCount(), 0u);
        for (uB_UInt ui = 0; ui < m_kConfig.GetLayerCount(); ++ui)
            ASSERT_TRUE(pkEnv->AddLayer(m_kConfig.GetLayerConfig(ui)));
        pkEnv->InitLayers();
        m_pkLayersGfx.reset(new CMemoryWrap(pkEnv));
        m_pkLayersGfx->CreateScreen();
    }
    // The whole screen drawn anew, as it is now.
    std::vector<uB_UInt> Frame()
    {
        if (m_pkScreen)
            m_pkScreen->Clear(0xFF000000u);
        else
            std::fill(m_akLayersFrame.begin(), m_akLayersFrame.end(), 0xFF000000u);
        Demo().InvalidateArea();
        CGUIComponentManager::GetInstance().GetGfxWrap().RedrawGUI();
        return m_pkScreen ? m_pkScreen->m_akFrame : m_akLayersFrame;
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
    // The pixels inside the rectangle (clipped to the screen) that differ between two frames.
    static int Differing(const std::vector<uB_UInt>& kA, const std::vector<uB_UInt>& kB, const CGUIRect& kRect)
    {
        int iCount = 0;
        const int iX1 = std::max(0, static_cast<int>(kRect.GetX1()));
        const int iX2 = std::min(800, static_cast<int>(kRect.GetX2()));
        const int iY1 = std::max(0, static_cast<int>(kRect.GetY1()));
        const int iY2 = std::min(480, static_cast<int>(kRect.GetY2()));
        for (int y = iY1; y < iY2; ++y)
            for (int x = iX1; x < iX2; ++x)
                iCount += kA[static_cast<size_t>(y) * 800 + x] != kB[static_cast<size_t>(y) * 800 + x];
        return iCount;
    }
    static std::string Text(const CGUIText* pkText)
    {
        return pkText != nullptr && pkText->GetText() != nullptr ? ToStdString(*pkText->GetText()) : std::string();
    }

    NFootlight::Configurator m_kConfig;
    std::unique_ptr<CWorkingDir> m_pkInData;
    std::vector<uB_UInt> m_akLayersFrame = std::vector<uB_UInt>(800 * 480, 0xFF000000u);
    void* m_apkLayersFrame[1] = {m_akLayersFrame.data()};
    std::unique_ptr<CMemoryWrap> m_pkLayersGfx;
};

#endif
