#include "FootlightGUI.h"

#include "Configurator.h"
#include "CustomExtensionFactory.h"
#include "GUIAnimationHandler.h"
#include "GUIBitmapWriter.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIFileSysWrap.h"
#include "GUILocalisationHandler.h"
#include "GUIProfiler.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "uB_File.h"

#include <cstring>

namespace NFootlight
{
Configurator* CFootlightGUI::ms_pkConfigurator = nullptr;

extern "C" void sigint_handler(int)
{
    // A signal handler may not take locks or call virtual members that may: only the request.
    CGUI::RequestQuitFromSignal();
}

void CFootlightGUI::SetConfigurator(Configurator* pkConfigurator) { ms_pkConfigurator = pkConfigurator; }

CFootlightGUI::CFootlightGUI(uB_Value vX, uB_Value vY, uB_Value vWidth, uB_Value vHeight, ObjectHandle_t eID)
    : CGUI(vX, vY, vWidth, vHeight, eID), m_bBackgroundEnabled(true), m_uiBackgroundColor(0xFFFFFFFF),
      m_pkStreamReader(nullptr), m_bSigIntInstalled(false)
{
    std::memset(&m_kPreviousSigInt, 0, sizeof(m_kPreviousSigInt));
    struct sigaction kAction;
    std::memset(&kAction, 0, sizeof(kAction));
    kAction.sa_handler = sigint_handler;
    sigemptyset(&kAction.sa_mask);
    kAction.sa_flags = 0;
    if (sigaction(SIGINT, &kAction, &m_kPreviousSigInt) != 0)
        GUI_LOG_ERROR(uB_String("CFootlightGUI::CFootlightGUI: Could not install signal handler.\n"));
    else
        m_bSigIntInstalled = true;
    try
    {
        Init();
    }
    catch (...)
    {
        ReleaseServices();
        throw;
    }
}

CFootlightGUI::~CFootlightGUI() { ReleaseServices(); }

void CFootlightGUI::ReleaseServices()
{
    CGUIFactoryManager::DeleteInstance();
    m_pkStreamReader = static_cast<CGUIStreamReader*>(nullptr);
    RestoreSignalHandler();
}

void CFootlightGUI::RestoreSignalHandler()
{
    if (!m_bSigIntInstalled)
        return;
    sigaction(SIGINT, &m_kPreviousSigInt, nullptr);
    m_bSigIntInstalled = false;
}

void CFootlightGUI::Init()
{
    Configurator* pkConfig = ms_pkConfigurator;
    if (pkConfig == nullptr)
        return;
    m_bBackgroundEnabled = pkConfig->IsBackgroundEnabled();
    m_uiBackgroundColor = pkConfig->GetBackgroundColor();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!pkConfig->GetResourcePathPrefix().IsEmpty())
        rkManager.GetResourceFileHandler().SetResourcePathPrefix(pkConfig->GetResourcePathPrefix());
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    rkResources.KeepDynamicImages(true);
    rkResources.KeepDynamicFonts(true);
    rkResources.KeepDynamicSounds(true);
    rkResources.KeepDynamicGeneralResources(true);
    SetFocussable(true);

    try
    {
        try
        {
            CGUIFactoryManager::CreateInstance();
            CGUIFactoryManager& rkFactories = rkManager.GetFactoryManager();
            rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
            rkFactories.AddUserFactory(CustomExtensionFactory::GetInstance(), false);
            rkFactories.SetDefaultStreamingMode(pkConfig->GetStreamingMode());
            switch (pkConfig->GetStreamingMode())
            {
            case FILE_TYPE_XML:
                m_pkStreamReader = new CGUIStreamReaderXML();
                break;
            case FILE_TYPE_BINARY:
                m_pkStreamReader = new CGUIStreamReaderBinary();
                break;
            case FILE_TYPE_CUSTOM:
                GUI_LOG_ERROR(uB_String("unknown file-type.\n"));
                break;
            default:
                break;
            }
        }
        catch (...)
        {
            GUI_LOG_ERROR(uB_String("Init: CGUIFactoryManager and StreamReaders could not be created.\n"));
            throw CGUIException();
        }
        StreamGUI();
        CGfxWrap& rkGfx = rkManager.GetGfxWrap();
        rkGfx.InvalidateRect(CGUIRect(0, 0, static_cast<uB_Value>(rkGfx.GetPhysicalScreenWidth()),
                                      static_cast<uB_Value>(rkGfx.GetPhysicalScreenHeight())));
    }
    catch (...)
    {
        RemoveAllChildren();
        throw;
    }
}

void CFootlightGUI::StreamGUI()
{
    Configurator* pkConfig = ms_pkConfigurator;
    if (pkConfig == nullptr)
        return;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    if (pkConfig->GetVersion() >= 4)
    {
        rkResources.SetPredictResourceFileExtension(true);
        rkResources.SetAddResourceFilePrefix(true);
    }
    // A list that the framework reports as unreadable stops the start: a GUI without its
    // resources would only fail later and less clearly.
    auto Require = [](uB_Bool bRead, const uB_String& kName) {
        if (!bRead)
        {
            GUI_LOG_ERROR(uB_String("StreamGUI: could not read \"") + kName + uB_String("\".\n"));
            throw CGUIException();
        }
    };
    if (!pkConfig->GetLanguageFileName().IsEmpty())
        rkManager.GetLocalisationHandler().LoadLocalisationFile(pkConfig->GetLanguageFileName());
    if (!pkConfig->GetPropertyFileName().IsEmpty())
        rkManager.GetProperties().ReadGlobalPropertiesFromFile(pkConfig->GetPropertyFileName());
    if (!pkConfig->GetImageFileName().IsEmpty())
        Require(rkResources.RegisterImageResourcesFromFile(pkConfig->GetImageFileName()), pkConfig->GetImageFileName());
    if (!pkConfig->GetFontFileName().IsEmpty())
        Require(rkResources.RegisterFontResourcesFromFile(pkConfig->GetFontFileName()), pkConfig->GetFontFileName());
    if (!pkConfig->GetSoundFileName().IsEmpty())
        Require(rkResources.RegisterSoundResourcesFromFile(pkConfig->GetSoundFileName()), pkConfig->GetSoundFileName());
    if (!pkConfig->GetGenResFileName().IsEmpty())
        Require(rkResources.RegisterGeneralResourcesFromFile(pkConfig->GetGenResFileName()),
                pkConfig->GetGenResFileName());
    if (!pkConfig->GetDataPoolFileName().IsEmpty())
        Require(CGUIDataPool::ReadDataPoolFromFile(pkConfig->GetDataPoolFileName()), pkConfig->GetDataPoolFileName());
    if (!pkConfig->GetAnimationsFileName().IsEmpty())
        Require(rkManager.GetAnimationHandler().ReadAnimationsFromFile(pkConfig->GetAnimationsFileName()),
                pkConfig->GetAnimationsFileName());

    const uB_String kDialog = pkConfig->GetDialogFileName();
    if (kDialog.IsEmpty())
    {
        GUI_LOG_ERROR(uB_String("StreamGUI: No dialog name configured.\n"));
        return;
    }
    RemoveAllChildren();
    CGUIObject* pkDialog = rkManager.GetFactoryManager().LoadDialogFromFile(kDialog);
    if (pkDialog == nullptr)
    {
        GUI_LOG_ERROR(uB_String("StreamGUI: could not load the dialog \"") + kDialog + uB_String("\".\n"));
        throw CGUIException();
    }
    AddObject(pkDialog);
}

uB_Bool CFootlightGUI::DoDraw()
{
    if (!m_bBackgroundEnabled)
        return false;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The colour's alpha is scaled by the wrapper's global alpha factor on the way in.
    rkGfx.SetForegroundColor(m_uiBackgroundColor);
    rkGfx.FilledRect(GetAbsRect());
    return true;
}

uB_Bool CFootlightGUI::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt&)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    switch (eKeyIdentifier)
    {
    case GK_F1:
        CGUIBitmapWriter::CreateScreenshot(uB_String("screenshot"));
        break;
    case GK_F2:
    {
        CGUIProfiler& rkProfiler = rkManager.GetProfiler();
        const uB_Bool bOn = !rkProfiler.IsCPUProfilingActive();
        rkProfiler.SetCPUProfilingActive(bOn);
        rkProfiler.SetGraphicsProfilingActive(bOn);
        InvalidateArea();
        break;
    }
    case GK_F3:
    {
        CGUIProfiler& rkProfiler = rkManager.GetProfiler();
        const uB_Bool bOn = !rkProfiler.IsMemoryProfilingActive();
        rkProfiler.SetMemoryProfilingActive(bOn);
        rkProfiler.SetMemoryUsageBarActive(bOn);
        InvalidateArea();
        break;
    }
    case GK_F4:
    {
        CGUIProfiler& rkProfiler = rkManager.GetProfiler();
        rkProfiler.SetInvalidationActive(!rkProfiler.IsInvalidationActive());
        InvalidateArea();
        break;
    }
    case GK_F5:
    {
        uB_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(uB_String("export.xml"), uB_File::FS_WRITEACCESS);
        if (pkFile != nullptr && pkFile->IsOpen())
        {
            CGUIStreamWriterXML kWriter;
            kWriter.SetStreamingFile(pkFile);
            try
            {
                WriteToStream(true);
            }
            catch (...)
            {
                // A tool key must not end the program: the partial file is what it is.
                GUI_LOG_ERROR(uB_String("CFootlightGUI::DoKeyDown: export.xml could not be written.\n"));
            }
            kWriter.SetStreamingFile(nullptr);
        }
        delete pkFile;
        break;
    }
    case GK_F6:
    {
        CGfxWrap& rkGfx = rkManager.GetGfxWrap();
        rkGfx.SetFilteredBlit(!rkGfx.GetFilteredBlit());
        InvalidateArea();
        break;
    }
    default:
        break;
    }
    return false;
}
}  // namespace NFootlight
