/*
 * Builds the shell's root GUI object from a static Configurator and adds developer tools on the
 * function keys. The constructor first installs a SIGINT handler that only requests a quit. It
 * then runs Init, which reads the background settings, prepares the resource manager, creates the
 * factory manager and a stream reader, and calls StreamGUI to load the resource lists and the
 * configured dialog as the root's only child. Any failure there throws out of the constructor
 * after ReleaseServices has deleted the factory manager, dropped the reader and restored the
 * previous SIGINT disposition; the destructor repeats the same release. SetConfigurator must be
 * called before construction, or the root starts empty with default settings.
 */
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

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace NFootlight
{
namespace
{
// The folder a tool key writes into, for its error line.
uB_String WorkingFolder()
{
    // getcwd fails if the path does not fit in these 4096 bytes or the folder is gone; either case
    // falls through to the readlink attempt.
    char acFolder[4096];
    if (getcwd(acFolder, sizeof(acFolder)) != nullptr)
        return uB_String(acFolder);
    // A folder removed while the program runs in it still has its name here.
    const ssize_t iLength = readlink("/proc/self/cwd", acFolder, sizeof(acFolder) - 1);
    // readlink returns -1 on failure and never writes a terminator, so a placeholder is returned
    // when nothing was read.
    if (iLength <= 0)
        return uB_String("(the working folder)");
    // The buffer size was passed minus one, so index iLength is always inside the array here.
    acFolder[iLength] = '\0';
    return uB_String(acFolder);
}

// Passes writes on to a file and counts the bytes asked for: the file's buffered writes report
// a failure only on the way to the disk, so the size found there is compared with the count.
class CCountingFile : public uB_File
{
public:
    // The wrapped file is not owned: the caller deletes it after this wrapper is gone. The status
    // is set to write access because this object is handed to the writer in place of the file.
    explicit CCountingFile(uB_File* pkFile) : m_pkFile(pkFile), m_ullBytes(0) { m_uiStatus = FS_WRITEACCESS; }
    // Reads are never needed for an export, so every read reports zero items.
    uB_UInt Read8(uB_UByte*, uB_UInt) override { return 0; }
    uB_UInt Read16(uB_UShort*, uB_UInt) override { return 0; }
    uB_UInt Read32(uB_UInt*, uB_UInt) override { return 0; }
    uB_UInt Write8(uB_UByte* pubData, uB_UInt uiCount) override
    {
        // Counts what was asked for, not what the wrapped file returns, so a short write still
        // shows up as a size mismatch later.
        m_ullBytes += uiCount;
        return m_pkFile->Write8(pubData, uiCount);
    }
    uB_UInt Write16(uB_UShort* pusData, uB_UInt uiCount) override
    {
        // The 64-bit product avoids wrap-around: a count of 0x80000000 items would overflow a
        // 32-bit multiply by two.
        m_ullBytes += 2ull * uiCount;
        return m_pkFile->Write16(pusData, uiCount);
    }
    uB_UInt Write32(uB_UInt* puiData, uB_UInt uiCount) override
    {
        m_ullBytes += 4ull * uiCount;
        return m_pkFile->Write32(puiData, uiCount);
    }
    uB_Bool Seek(uB_UInt uiOffset, uB_UInt uiWhence) override { return m_pkFile->Seek(uiOffset, uiWhence); }
    uB_UInt GetFilesize() override { return m_pkFile->GetFilesize(); }
    uB_UInt GetPosition() override { return m_pkFile->GetPosition(); }
    // The byte total expected on disk once the wrapped file is closed.
    unsigned long long GetBytes() const { return m_ullBytes; }

private:
    uB_File* m_pkFile;
    unsigned long long m_ullBytes;
};

// Writes the GUI to "export.xml" through a file beside it, which replaces the export only when
// it was written completely: a failure leaves neither a half-written export nor the side file.
uB_Bool ExportGUI(CGUIObject& rkRoot)
{
    // A fixed relative name, so the side file and the export land in the process's working folder.
    const char* const pcPart = "export.xml.part";
    uB_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(uB_String(pcPart), uB_File::FS_WRITEACCESS);
    // A null handle is also passed to delete here, which does nothing for null.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        delete pkFile;
        return false;
    }
    uB_Bool bWritten = true;
    unsigned long long ullBytes = 0;
    {
        // The counter and writer live in their own block so that both are destroyed before the
        // file they point at is deleted.
        CCountingFile kCounter(pkFile);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kCounter);
        try
        {
            // Any exception while streaming only marks the export as failed, so the steps below
            // still detach the file and remove the side file.
            rkRoot.WriteToStream(true);
        }
        catch (...)
        {
            bWritten = false;
        }
        // Detached before kCounter leaves scope, so the writer keeps no pointer to a destroyed
        // object.
        kWriter.SetStreamingFile(nullptr);
        ullBytes = kCounter.GetBytes();
    }
    // Deleting the file object comes before the size check, so any buffered bytes have been handed
    // on before stat reads the size.
    delete pkFile;
    struct stat kStat;
    // Short-circuit order matters: rename runs only if streaming succeeded and the disk size
    // equals the count. Example: 1000 bytes requested but only 512 stored means no rename and the
    // side file is removed.
    bWritten = bWritten && stat(pcPart, &kStat) == 0 && static_cast<unsigned long long>(kStat.st_size) == ullBytes &&
               std::rename(pcPart, "export.xml") == 0;
    // On failure the side file is removed; export.xml is untouched, since rename is the only step
    // that replaces it.
    if (!bWritten)
        std::remove(pcPart);
    return bWritten;
}
}  // namespace

// Shared by every instance and read by Init and StreamGUI; it is not owned, so the caller keeps it
// alive while a root object is being built.
Configurator* CFootlightGUI::ms_pkConfigurator = nullptr;

// C linkage matches the plain function pointer that sigaction stores in sa_handler.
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
    // Zeroed so the saved disposition is defined even when sigaction fails and nothing is written
    // into it.
    std::memset(&m_kPreviousSigInt, 0, sizeof(m_kPreviousSigInt));
    struct sigaction kAction;
    std::memset(&kAction, 0, sizeof(kAction));
    kAction.sa_handler = sigint_handler;
    sigemptyset(&kAction.sa_mask);
    // With no SA_RESTART flag, a blocking system call interrupted by SIGINT returns with EINTR
    // instead of resuming.
    kAction.sa_flags = 0;
    // The old disposition is saved here so that RestoreSignalHandler can put it back; on failure
    // the flag stays false and restoring does nothing.
    if (sigaction(SIGINT, &kAction, &m_kPreviousSigInt) != 0)
        GUI_LOG_ERROR(uB_String("CFootlightGUI::CFootlightGUI: Could not install signal handler.\n"));
    else
        m_bSigIntInstalled = true;
    // A destructor never runs for a constructor that throws, so the same release is done here by
    // hand before rethrowing.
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

// Shared by the destructor and the failed-construction path.
void CFootlightGUI::ReleaseServices()
{
    CGUIFactoryManager::DeleteInstance();
    // Resetting the owning pointer to null releases the reader created in Init.
    m_pkStreamReader = static_cast<CGUIStreamReader*>(nullptr);
    RestoreSignalHandler();
}

void CFootlightGUI::RestoreSignalHandler()
{
    // Guarded by the flag, so a second call neither reinstalls the saved disposition nor touches
    // one that was never replaced.
    if (!m_bSigIntInstalled)
        return;
    sigaction(SIGINT, &m_kPreviousSigInt, nullptr);
    m_bSigIntInstalled = false;
}

// With no configurator it returns at once: white background, no factories, no reader and no
// children.
void CFootlightGUI::Init()
{
    Configurator* pkConfig = ms_pkConfigurator;
    if (pkConfig == nullptr)
        return;
    m_bBackgroundEnabled = pkConfig->IsBackgroundEnabled();
    m_uiBackgroundColor = pkConfig->GetBackgroundColor();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // An empty prefix leaves whatever prefix the resource file handler already has.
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
            // The factory manager is created before it is fetched from the component manager and
            // before the factories are added to it.
            CGUIFactoryManager::CreateInstance();
            CGUIFactoryManager& rkFactories = rkManager.GetFactoryManager();
            rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
            rkFactories.AddUserFactory(CustomExtensionFactory::GetInstance(), false);
            rkFactories.SetDefaultStreamingMode(pkConfig->GetStreamingMode());
            // Only XML and binary get a reader; the custom type logs an error and any other value
            // is silently ignored, leaving GetStreamReader returning null in both cases.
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
            // Any exception from creating factories or readers is replaced by a plain
            // CGUIException after this log line.
            GUI_LOG_ERROR(uB_String("Init: CGUIFactoryManager and StreamReaders could not be created.\n"));
            throw CGUIException();
        }
        // Runs outside the inner try, so its own exceptions keep their type and reach only the
        // outer handler.
        StreamGUI();
        CGfxWrap& rkGfx = rkManager.GetGfxWrap();
        // Invalidates the whole physical screen so that the first frame paints everything, not
        // only the dialog's area.
        rkGfx.InvalidateRect(CGUIRect(0, 0, static_cast<uB_Value>(rkGfx.GetPhysicalScreenWidth()),
                                      static_cast<uB_Value>(rkGfx.GetPhysicalScreenHeight())));
    }
    catch (...)
    {
        // Drops any dialog already added before rethrowing, so a failed start leaves no half-built
        // tree.
        RemoveAllChildren();
        throw;
    }
}

// Loads, in order, localisation, global properties, the image, font, sound and general resource
// lists, the data pool and the animations, and finally the dialog; each step whose file name is
// empty is skipped.
void CFootlightGUI::StreamGUI()
{
    Configurator* pkConfig = ms_pkConfigurator;
    if (pkConfig == nullptr)
        return;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    // Configuration versions from 4 upward turn on extension prediction and prefixing for resource
    // file names; older ones keep the resource manager's existing settings.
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
    // The localisation and property loads are not passed to Require, so a failure there does not
    // stop the start.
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

    // Copied once so the same name is used in the check, the load and the error message.
    const uB_String kDialog = pkConfig->GetDialogFileName();
    if (kDialog.IsEmpty())
    {
        GUI_LOG_ERROR(uB_String("StreamGUI: No dialog name configured.\n"));
        // Returns before RemoveAllChildren, so a missing dialog name keeps any children the root
        // already had and does not throw.
        return;
    }
    // Clears the old tree first, so the loaded dialog becomes the root's only child; if loading
    // then fails, the root is left empty.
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
    // A disabled background draws nothing and returns false instead of true.
    if (!m_bBackgroundEnabled)
        return false;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The colour's alpha is scaled by the wrapper's global alpha factor on the way in.
    rkGfx.SetForegroundColor(m_uiBackgroundColor);
    // Fills the root's full absolute rectangle, so each dialog is drawn over a fresh background.
    rkGfx.FilledRect(GetAbsRect());
    return true;
}

// Returns false for every key, the mapped function keys included, so no key is reported as
// handled.
uB_Bool CFootlightGUI::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt&)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    switch (eKeyIdentifier)
    {
    case GK_F1:
        // A relative base name, so the screenshot is written into the working folder that the
        // error line names.
        if (!CGUIBitmapWriter::CreateScreenshot(uB_String("screenshot")))
            GUI_LOG_ERROR(uB_String("CFootlightGUI::DoKeyDown: the screenshot could not be written to the folder ") +
                          WorkingFolder() + uB_String(".\n"));
        break;
    case GK_F2:
    {
        CGUIProfiler& rkProfiler = rkManager.GetProfiler();
        // Both switches follow the CPU state: with CPU profiling on and graphics profiling off,
        // one press turns both off.
        const uB_Bool bOn = !rkProfiler.IsCPUProfilingActive();
        rkProfiler.SetCPUProfilingActive(bOn);
        rkProfiler.SetGraphicsProfilingActive(bOn);
        // Invalidated so that the profiler overlay is drawn or cleared at once.
        InvalidateArea();
        break;
    }
    case GK_F3:
    {
        CGUIProfiler& rkProfiler = rkManager.GetProfiler();
        // The memory bar follows memory profiling, so the two are always switched together by this
        // key.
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
        if (!ExportGUI(*this))
            GUI_LOG_ERROR(uB_String("CFootlightGUI::DoKeyDown: export.xml could not be written to the folder ") +
                          WorkingFolder() + uB_String(".\n"));
        break;
    case GK_F6:
    {
        CGfxWrap& rkGfx = rkManager.GetGfxWrap();
        // Flips the blit filtering and redraws the root so the change is visible at once.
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
