/*
 * Runs one program from start to exit. Tracing is set up in the constructor, ProcessCommandLine
 * matches each argument against a static option table and writes into members through member
 * pointers, and Run then loads the configuration, has the subclass build the platform wrappers,
 * and runs the GUI. Screen size falls back from the command line to the configuration file. Replay
 * mode, when the TARVELO_REPLAY environment variable is set, drives the main loop from the
 * recorded events instead of live input. Run catches every exception, always tears down the
 * wrappers in a fixed order, and maps the outcome to a process exit code.
 */
#include "FootlightBase.h"

#include "FootlightGUI.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIImageLoader.h"
#include "GUIInputCalibration.h"
#include "GUIInputMedia.h"
#include "GUIPlaybackInput.h"
#include "GUIProfiler.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "FntWrap.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "MyGUI.h"
#include "SndWrap.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace NFootlight
{
namespace
{
// Info and warning lines both go through the shared trace object with a fixed prefix and two empty
// extra fields.
void LogInfo(const uB_String& kText)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(uB_String("INFO: "), kText, uB_String(), uB_String());
}

// Warnings mark arguments that were skipped while the run goes on.
void LogWarning(const uB_String& kText)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(uB_String("WARNING: "), kText, uB_String(), uB_String());
}

void CheckDevice(const uB_String& kOption, const uB_String& kDevice)
{
    // The device is only named here; a value that does not open would otherwise go unnoticed.
    uB_UTF8* pcPath = kDevice.ToUTF8_Alloc();
    // O_NONBLOCK keeps open from waiting on a device that is not ready, and O_NOCTTY stops a
    // terminal device from becoming the controlling terminal. The descriptor is closed at once,
    // because this is only a probe.
    const int iFile = open(reinterpret_cast<const char*>(pcPath), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // errno is saved straight after open, so the later delete[] cannot change the value reported
    // by strerror.
    const int iError = errno;
    delete[] pcPath;
    if (iFile >= 0)
    {
        close(iFile);
        return;
    }
    // Failure is only logged: the option's field keeps the device name either way.
    GUI_LOG_ERROR(uB_String("ProcessCommandLine: could not open the device of ") + kOption + uB_String(": ") +
                  kDevice + uB_String(" (") + uB_String(std::strerror(iError)) + uB_String(").\n"));
}

// The kind decides whether the option takes a value and which member pointer of Option_t is used.
enum OptionKind_t
{
    OPT_HELP,
    OPT_STRING,       // stores the value in a string field
    OPT_DEVICE,       // a string field naming an input device, which is tried at once
    OPT_INT,          // stores the value in an integer field
    OPT_SCREEN_SIDE,  // an integer that must be -1 or a usable side of a window
    OPT_FLAG,         // sets a bool field, takes no value
    OPT_RESOURCE_FILE,
    OPT_RESOURCE_PATH
};

// One command-line option: what it stores and what it reports.
struct Option_t
{
    // Matched exactly against a whole argument, so "--config=x" is treated as an unknown option.
    const char* m_pcName;
    OptionKind_t m_eKind;
    // Each option sets at most one of the three member pointers, the one that matches its kind.
    // Help, resource file and resource path options set none, because they store nothing in the
    // object.
    uB_String CFootlightBase::*m_pkString;
    uB_Int CFootlightBase::*m_pkInt;
    uB_Bool CFootlightBase::*m_pkFlag;
    const char* m_pcInfo;  // null: nothing is logged
};
}  // namespace

namespace
{
// The table is a function-local static, built once and shared by every call. The option count
// comes from the array size, so a new entry needs no other count changed.
const Option_t* OptionsArray(uB_UInt& ruiCount)
{
    typedef CFootlightBase B;
    // The members are protected, so a derived struct is needed to name them. Because they are
    // declared in CFootlightBase, &Access::m has the type of a pointer to a member of
    // CFootlightBase, which can then be applied to any CFootlightBase object.
    struct Access : B
    {
        static uB_String B::*Config() { return &Access::m_kConfigurationFile; }
        static uB_String B::*Keyboard() { return &Access::m_kKeyboardDevice; }
        static uB_String B::*Mouse() { return &Access::m_kMouseDevice; }
        static uB_String B::*Touch() { return &Access::m_kTouchDevice; }
        static uB_String B::*Remote() { return &Access::m_kRemoteDevice; }
        static uB_Int B::*Width() { return &Access::m_iScreenWidth; }
        static uB_Int B::*Height() { return &Access::m_iScreenHeight; }
        static uB_Int B::*TouchX() { return &Access::m_iTouchSizeX; }
        static uB_Int B::*TouchY() { return &Access::m_iTouchSizeY; }
        static uB_Int B::*OffsetX() { return &Access::m_iTouchOffsetX; }
        static uB_Int B::*OffsetY() { return &Access::m_iTouchOffsetY; }
        static uB_Bool B::*Debug() { return &Access::m_bInputDebugMode; }
        static uB_Bool B::*Calibration() { return &Access::m_bInputCalibration; }
    };
    // Entries are searched in order, and the first exact match wins.
    static const Option_t s_akOptions[] = {
        {"--help", OPT_HELP, nullptr, nullptr, nullptr, nullptr},
        {"--config", OPT_STRING, Access::Config(), nullptr, nullptr, "using config-file: "},
        {"--screenwidth", OPT_SCREEN_SIDE, nullptr, Access::Width(), nullptr, "using horizontal size: "},
        {"--screenheight", OPT_SCREEN_SIDE, nullptr, Access::Height(), nullptr, "using vertical size: "},
        {"--keyboard", OPT_DEVICE, Access::Keyboard(), nullptr, nullptr, "using keyboard-device: "},
        {"--mouse", OPT_DEVICE, Access::Mouse(), nullptr, nullptr, "using MOUSE-device: "},
        {"--touch", OPT_DEVICE, Access::Touch(), nullptr, nullptr, "using TOUCH-device: "},
        {"--remote", OPT_STRING, Access::Remote(), nullptr, nullptr, nullptr},
        {"--touchsizex", OPT_INT, nullptr, Access::TouchX(), nullptr, "using horizontal size for touch: "},
        {"--touchsizey", OPT_INT, nullptr, Access::TouchY(), nullptr, "using vertical size for touch: "},
        {"--touchoffsetx", OPT_INT, nullptr, Access::OffsetX(), nullptr, "using horizontal offset for touch: "},
        {"--touchoffsety", OPT_INT, nullptr, Access::OffsetY(), nullptr, "using vertical offset for touch: "},
        {"--resourcefile", OPT_RESOURCE_FILE, nullptr, nullptr, nullptr, "using resource-file: "},
        {"--resourcepath", OPT_RESOURCE_PATH, nullptr, nullptr, nullptr, "using resource-path: "},
        {"--enableinputdebug", OPT_FLAG, nullptr, nullptr, Access::Debug(), "enabling debug-mode for input\n"},
        {"--inputcalibration", OPT_FLAG, nullptr, nullptr, Access::Calibration(), "enabling input-calibration\n"},
    };
    ruiCount = sizeof(s_akOptions) / sizeof(s_akOptions[0]);
    return s_akOptions;
}

// A linear search over the table, with null for anything not listed, including values mistaken for
// options.
const Option_t* FindOption(const uB_String& kArg)
{
    uB_UInt uiCount = 0;
    const Option_t* pkOptions = OptionsArray(uiCount);
    for (uB_UInt ui = 0; ui < uiCount; ++ui)
    {
        if (kArg == uB_String(pkOptions[ui].m_pcName))
            return &pkOptions[ui];
    }
    return nullptr;
}

// The help text is kept by hand next to the option table. An option added to one is not added to
// the other.
const char* const s_apcUsage[] = {
    "Usage:  Footlight [options]\n",
    "Options:\n",
    "     --help: print this message\n",
    "     --config <filename>: specify configuration-file to use\n",
    "     --screenwidth <width>: specify width of screen\n",
    "     --screenheight <height>: specify height of screen\n",
    "     --keyboard <keyboard-device>: specify keyboard-device to use\n",
    "     --mouse <mouse-device>: specify mouse-device to use\n",
    "     --touch <touch-device>: specify touch-device to use\n",
    "     --remote <remote-device>: specify remote-device to use\n",
    "     --touchsizex <size>: specify horizontal size of touch-device (negative value inverts axis)\n",
    "     --touchsizey <size>: specify vertical size of touch-device (negative value inverts axis)\n",
    "     --touchoffsetx <offset>: specify horizontal offset of touch\n",
    "     --touchoffsety <offset>: specify vertical offset of touch\n",
    "     --resourcefile <resource-file>: specify resource-file to use\n",
    "     --resourcepath <resource-path>: specify path for resources\n",
    "     --enableinputdebug: enable debug-mode for input\n",
    "     --inputcalibration: calibrate input\n",
};
}  // namespace

// A screen side of -1 means "not given on the command line". The getters then fall back to the
// configuration file.
CFootlightBase::CFootlightBase()
    : m_bUsagePrinted(false), m_kConfigurationFile("FootlightConfig.xml"), m_iScreenWidth(-1), m_iScreenHeight(-1),
      m_iTouchSizeX(800), m_iTouchSizeY(480), m_iTouchOffsetX(0), m_iTouchOffsetY(0), m_bInputDebugMode(false),
      m_bInputCalibration(false), m_pkConfigurator(nullptr)
{
    CommonInit();
}

// The configurator is owned here and replaced on each LoadConfiguration.
CFootlightBase::~CFootlightBase() { delete m_pkConfigurator; }

void CFootlightBase::CommonInit()
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    // Three trace sinks, a log file, the debugger and standard output, are set up before any
    // option is parsed, so option messages are already recorded.
    rkTrace.CreateFileTrace(uB_String("Footlight.log"));
    rkTrace.CreateDebuggerTrace();
    rkTrace.CreateStdOutTrace();
}

void CFootlightBase::PrintUsage()
{
    // The text is printed at most once per object, however many unknown options or --help
    // arguments appear. The flag it sets also makes LoadConfiguration refuse, so Run exits with
    // EXIT_OK without starting.
    if (m_bUsagePrinted)
        return;
    for (const char* pcLine : s_apcUsage)
        LogInfo(uB_String(pcLine));
    m_bUsagePrinted = true;
}

void CFootlightBase::ProcessCommandLine(uB_UInt uiArgCount, uB_String* pkArgs)
{
    // Index 0 is the program name, so fewer than two entries means there are no options.
    if (uiArgCount < 2 || pkArgs == nullptr)
        return;
    for (uB_UInt ui = 1; ui < uiArgCount; ++ui)
    {
        const uB_String& kArg = pkArgs[ui];
        const Option_t* pkOption = FindOption(kArg);
        if (pkOption == nullptr)
        {
            PrintUsage();
            LogWarning(uB_String("ignoring unknown option: ") + kArg + uB_String("\n"));
            continue;
        }
        if (pkOption->m_eKind == OPT_HELP)
        {
            PrintUsage();
            continue;
        }
        if (pkOption->m_eKind == OPT_FLAG)
        {
            // Flags write true through the member pointer and cannot be turned off again from the
            // command line.
            this->*(pkOption->m_pkFlag) = true;
            LogInfo(uB_String(pkOption->m_pcInfo));
            continue;
        }
        // Every other option takes the next argument, whatever it looks like; at the end of the
        // line it is dropped without a word.
        if (ui + 1 >= uiArgCount)
            break;
        // The value index is advanced here, so the value is skipped by the loop and never read as
        // an option. For example, in "--config --help" the text --help becomes the configuration
        // file name.
        const uB_String& kValue = pkArgs[++ui];
        switch (pkOption->m_eKind)
        {
        case OPT_STRING:
        case OPT_DEVICE:
            this->*(pkOption->m_pkString) = kValue;
            if (pkOption->m_pcInfo != nullptr)
                LogInfo(uB_String(pkOption->m_pcInfo) + kValue + uB_String("\n"));
            if (pkOption->m_eKind == OPT_DEVICE)
                CheckDevice(kArg, kValue);
            break;
        case OPT_INT:
        case OPT_SCREEN_SIDE:
        {
            uB_Int iValue = 0;
            // A value that is not a whole number would silently become 0; keep the old one.
            if (!kValue.ToInt(iValue))
            {
                LogWarning(uB_String("ignoring invalid number for ") + kArg + uB_String(": ") + kValue +
                           uB_String("\n"));
                break;
            }
            // -1 is accepted so the fallback to the configuration can be restored. For example,
            // "--screenwidth 0" is warned about and the previous value is kept.
            if (pkOption->m_eKind == OPT_SCREEN_SIDE && iValue != -1 &&
                (iValue < 1 || iValue > static_cast<uB_Int>(Configurator::MAX_SIDE)))
            {
                LogWarning(uB_String("ignoring screen size out of range for ") + kArg + uB_String(": ") +
                           uB_String(iValue) + uB_String("\n"));
                break;
            }
            this->*(pkOption->m_pkInt) = iValue;
            LogInfo(uB_String(pkOption->m_pcInfo) + uB_String(iValue) + uB_String("\n"));
            break;
        }
        case OPT_RESOURCE_FILE:
        {
            LogInfo(uB_String(pkOption->m_pcInfo) + kValue + uB_String("\n"));
            // Runs before the top-level handler: nothing may escape from here.
            uB_Bool bUsed = false;
            try
            {
                CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
                // Any exception from the handler is treated like a false result: the file is
                // logged as unusable and parsing continues.
                bUsed = rkFiles.SetResourceFile(kValue, false);
                // Files are looked up in the resource file first only when there is one: otherwise
                // every file found on disk would first be reported missing from it.
                if (bUsed)
                    rkFiles.SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_FIRST);
            }
            catch (...)
            {
                bUsed = false;
            }
            if (!bUsed)
                GUI_LOG_ERROR(uB_String("ProcessCommandLine: the resource file could not be used: ") + kValue +
                              uB_String("\n"));
            break;
        }
        case OPT_RESOURCE_PATH:
            LogInfo(uB_String(pkOption->m_pcInfo) + kValue + uB_String("\n"));
            // The prefix is also what Configurator's disk check puts in front of the configuration
            // file name.
            CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(kValue);
            break;
        default:
            break;
        }
    }
}

uB_Bool CFootlightBase::LoadConfiguration()
{
    // This stops the run after usage was printed, before any file is touched.
    if (m_bUsagePrinted)
        return false;
    // Any earlier configuration is dropped first, so values from a previous load never mix with
    // the new file.
    delete m_pkConfigurator;
    m_pkConfigurator = new Configurator();
    return m_pkConfigurator->LoadConfiguration(m_kConfigurationFile);
}

// A reference into the object this class owns. It stays valid until the next LoadConfiguration or
// destruction.
Configurator& CFootlightBase::GetRuntimeConfig()
{
    if (m_pkConfigurator == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CFootlightBase::GetRuntimeConfig: no configuration loaded.\n"));
        throw CGUIException();
    }
    return *m_pkConfigurator;
}

uB_Int CFootlightBase::GetScreenWidth() const
{
    // A command-line value wins. For example, a command-line -1 with a configuration width of 1024
    // gives 1024, while -1 with no configuration loaded gives -1.
    if (m_iScreenWidth != -1 || m_pkConfigurator == nullptr)
        return m_iScreenWidth;
    return m_pkConfigurator->GetScreenWidth();
}

uB_Int CFootlightBase::GetScreenHeight() const
{
    if (m_iScreenHeight != -1 || m_pkConfigurator == nullptr)
        return m_iScreenHeight;
    return m_pkConfigurator->GetScreenHeight();
}

uB_Bool CFootlightBase::IsWindowResizable() const
{
    // False until a configuration is loaded.
    return m_pkConfigurator != nullptr && m_pkConfigurator->IsWindowResizable();
}

void CFootlightBase::DestructWrapperClasses()
{
    // Teardown order: input first, then sound, fonts, graphics wrapper, graphics environment, and
    // the image loader last.
    CGUIInputMedia::DeleteInstance();
    CSndWrap::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    CGUIImageLoader::DeleteInstance();
}

namespace
{
uB_Bool RunReplay(CGUI& rkGUI)
{
    // Replays the event record once instead of taking the user's input, and ends the run when it
    // is played out: what a recording does to the whole program can then be run unattended.
    const char* pcReplay = std::getenv("TARVELO_REPLAY");
    // An unset or empty variable means normal interactive running.
    if (pcReplay == nullptr || *pcReplay == '\0')
        return false;
    CGUIPlaybackInput* pkPlayback =
        dynamic_cast<CGUIPlaybackInput*>(&CGUIComponentManager::GetInstance().GetInputMedia());
    if (pkPlayback != nullptr)
        pkPlayback->StartPlayback(false, true);
    if (pkPlayback == nullptr || !pkPlayback->IsPlaying())
    {
        GUI_LOG_ERROR(uB_String("CFootlightBase::RunReplay: TARVELO_REPLAY is set, but there is no event record to "
                                "replay.\n"));
        // The exception reaches Run, which logs it, tears down the wrappers and returns the
        // failure code.
        throw CGUIException();
    }
    GUI_LOG_INFO(uB_String("CFootlightBase::RunReplay: replaying the event record.\n"));
    // The loop stops as soon as the root stops running or the record is used up, whichever comes
    // first.
    while (rkGUI.RunOnce() && pkPlayback->IsPlaying())
    {
    }
    // The passes after the last event let what it started draw, as a user would see it.
    for (int i = 0; i < 3 && CGUI::IsRunning(); ++i)
        rkGUI.RunOnce();
    return true;
}
}  // namespace

void CFootlightBase::CreateGUI()
{
    // The pointer is handed over before the root object exists, so its construction can already
    // read the configuration.
    CFootlightGUI::SetConfigurator(m_pkConfigurator);
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (m_bInputCalibration)
    {
        CGfxWrap& rkGfx = rkManager.GetGfxWrap();
        // The calibration object is owned here and deleted on both the normal path and the
        // exception path. The exception is rethrown so Run still reports a failure.
        CGUIInputCalibration* pkCalibration = new CGUIInputCalibration(rkGfx.GetPhysicalScreenWidth(), rkGfx.GetPhysicalScreenHeight());
        try
        {
            pkCalibration->Run();
            uB_Int iSizeX = 0, iSizeY = 0, iOffsetX = 0, iOffsetY = 0;
            pkCalibration->GetSize(iSizeX, iSizeY);
            pkCalibration->GetOffset(iOffsetX, iOffsetY);
            // The measured size and offset replace the touch values for the input media.
            rkManager.GetInputMedia().SetSize(iSizeX, iSizeY);
            rkManager.GetInputMedia().SetOffset(iOffsetX, iOffsetY);
        }
        catch (...)
        {
            delete pkCalibration;
            throw;
        }
        delete pkCalibration;
    }
    if (m_bInputDebugMode)
        rkManager.GetInputMedia().SetDebugMode(true);

    // The root object lives on the stack, so it is destroyed when this function returns, after the
    // main loop ends. Its size comes from the screen getters, with command-line values taking
    // priority.
    CMyGUI kGUI(0, 0, static_cast<uB_Value>(GetScreenWidth()), static_cast<uB_Value>(GetScreenHeight()), NO_HANDLE);
    UpdateWindowTitle();
    // The cursor is shown only when a mouse device was named on the command line.
    if (!m_kMouseDevice.IsEmpty())
        kGUI.EnableMouseCursor();
    // Profiling settings apply only when the loaded file turned profiling on; otherwise the
    // profiler is left untouched.
    if (m_pkConfigurator != nullptr && m_pkConfigurator->IsProfilingActive())
    {
        CGUIProfiler& rkProfiler = rkManager.GetProfiler();
        rkProfiler.SetActive(true);
        rkProfiler.SetDisplayActive(true);
        rkProfiler.SetMemoryAvailable(static_cast<size_t>(m_pkConfigurator->GetMemoryAvailable()));
        rkProfiler.SetMemoryThresholds(static_cast<size_t>(m_pkConfigurator->GetMemoryUsageWarning()),
                                       static_cast<size_t>(m_pkConfigurator->GetMemoryUsageAlert()));
        rkProfiler.SetFont(m_pkConfigurator->GetProfilingFont());
    }
    // Replay, when requested, replaces the interactive loop entirely.
    if (!RunReplay(kGUI))
        kGUI.Run();
}

void CFootlightBase::UpdateWindowTitle()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The caption joins the GUI version, the platform and the graphics wrapper's name.
    rkGfx.SetWindowCaption(uB_String("Tarvelo ") + CGUI::GetVersionString() + uB_String(" (") +
                           CGUI::GetPlatformString() + uB_String("/") + rkGfx.GetWrapperName() + uB_String(")"));
}

void CFootlightBase::DeInit() {}

int CFootlightBase::Run()
{
    int iExitCode = EXIT_OK;
    try
    {
        // On this path the wrappers were never built, so returning straight away skips the
        // teardown. After usage was printed the exit code is EXIT_OK, and when the file cannot be
        // opened it is EXIT_FAILURE_CODE.
        if (!LoadConfiguration())
            return m_bUsagePrinted ? EXIT_OK : EXIT_FAILURE_CODE;
        ConstructWrapperClasses();
        CreateGUI();
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("An unrecoverable error occurred. Executing clean shutdown. \n"));
        iExitCode = EXIT_FAILURE_CODE;
    }
    // This runs both after a normal end of the GUI and after any caught exception, so the wrappers
    // are always released once they were constructed.
    DestructWrapperClasses();
    DeInit();
    return iExitCode;
}

// Uses whichever root object is current, so a root object must already exist.
void RunOnce() { CGUI::GetInstance().RunOnce(); }
}  // namespace NFootlight
