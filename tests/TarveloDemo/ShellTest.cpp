// The runtime shell: the command line as one table of options, the usage text, the run's exit
// codes and its teardown after a failure, and the Linux start-up on SDL's offscreen driver.
#include "DemoTestSupport.h"
#include "FootlightStartup.h"
#include "GUIException.h"
#include "GfxEnv.h"
#include "GfxEnvSDL2.h"
#include "SDLOffscreen.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
using NFootlight::CFootlightBase;

// The shell with a scripted wrapper step: the test decides what it builds and whether it fails.
class CTestShell : public CFootlightBase
{
public:
    // Counts every call and then runs the scripted step, if one is set; with none set the step
    // builds nothing and returns. The run tests read m_iConstructed to tell whether Run got as far
    // as the wrapper step.
    void ConstructWrapperClasses() override
    {
        ++m_iConstructed;
        if (m_kConstruct)
            m_kConstruct();
    }
    // Counts the call, then hands over to the base teardown so that what the scripted step built
    // is really torn down; AFailedWrapperStepTearsDownWhatWasBuilt checks that the input media are
    // gone afterwards.
    void DestructWrapperClasses() override
    {
        ++m_iDestructed;
        CFootlightBase::DestructWrapperClasses();
    }
    // Feeds the strings to ProcessCommandLine as an argc/argv pair with a program name in front,
    // so {"--config", "a.xml"} arrives as three entries with a count of 3. No test expects a
    // warning about the leading name.
    void Args(const std::vector<std::string>& akArgs)
    {
        // The vector must outlive the call, because ak.data() points into it for the length of
        // ProcessCommandLine.
        std::vector<uB_String> ak;
        ak.push_back(uB_String("TarveloDemo"));
        for (const std::string& k : akArgs)
            ak.push_back(Str(k));
        ProcessCommandLine(static_cast<uB_UInt>(ak.size()), ak.data());
    }
    // Empty by default, so only the tests that set it make the wrapper step do anything or throw.
    std::function<void()> m_kConstruct;
    int m_iConstructed = 0;
    int m_iDestructed = 0;
};

// The usage text, one entry per printed line and in printed order; the tests compare the whole of
// it line by line, so a change here must match the shell's output exactly.
const char* const cpcUsage[] = {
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

// Prefixes each usage line with the trace level, so "Options:\n" becomes "INFO: Options:\n", the
// form the captured trace holds.
std::vector<std::string> UsageLines()
{
    std::vector<std::string> ak;
    for (const char* pc : cpcUsage)
        ak.push_back(std::string("INFO: ") + pc);
    return ak;
}

// The fixture for all shell tests: a fresh CTestShell and trace capture per test, with the
// resource file handler reset on both sides.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resource file handler is deleted before and after each test, so that a resource file
        // or path set by one test is not seen by the next; the trace is cleared so only this
        // test's lines are counted.
        CGUIResourceFileHandler::DeleteInstance();
        m_kTrace.Clear();
    }
    void TearDown() override { CGUIResourceFileHandler::DeleteInstance(); }
    // The lines without the framework's DEBUG chatter.
    std::vector<std::string> Lines() const
    {
        // rfind with position 0 is a prefix test: it matches "DEBUG: " only at the start of a
        // line.
        std::vector<std::string> ak;
        for (const std::string& k : m_kTrace.Lines())
            if (k.rfind("DEBUG: ", 0) != 0)
                ak.push_back(k);
        return ak;
    }
    CTestShell m_kShell;
    CTraceCapture m_kTrace;
};

// These are the values before any option is parsed. GetRuntimeConfig throws because no
// configuration has been loaded yet.
TEST_F(ShellTest, DefaultsBeforeAnyOption)
{
    EXPECT_EQ(ToStdString(m_kShell.GetConfigurationFile()), "FootlightConfig.xml");
    EXPECT_EQ(m_kShell.GetScreenWidth(), -1);
    EXPECT_EQ(m_kShell.GetScreenHeight(), -1);
    EXPECT_EQ(m_kShell.GetTouchSizeX(), 800);
    EXPECT_EQ(m_kShell.GetTouchSizeY(), 480);
    EXPECT_EQ(m_kShell.GetTouchOffsetX(), 0);
    EXPECT_EQ(m_kShell.GetTouchOffsetY(), 0);
    EXPECT_FALSE(m_kShell.IsInputDebugModeEnabled());
    EXPECT_FALSE(m_kShell.IsInputCalibrationEnabled());
    EXPECT_THROW(m_kShell.GetRuntimeConfig(), CGUIException);
}

// One row per option: its arguments, what it stores and the line it logs.
struct OptionRow_t
{
    // The command-line arguments for the row, without the program name, which Args adds.
    std::vector<std::string> m_akArgs;
    // Reads the stored value back as a string, so that text, integer and flag options can share
    // one column.
    std::function<std::string(const CTestShell&)> m_kStored;
    // The value the row expects, already as a string; flags read back as "1".
    std::string m_kStoredValue;
    std::string m_kLine;  // empty: no line at all
};

class ShellOptionTest : public ShellTest, public ::testing::WithParamInterface<OptionRow_t>
{
};

// Each row is parsed on a fresh shell. The stored value is compared, and then the non-DEBUG trace
// must be exactly the row's one INFO line, or nothing at all.
TEST_P(ShellOptionTest, StoresTheValueAndLogsItsLine)
{
    const OptionRow_t& r = GetParam();
    m_kShell.Args(r.m_akArgs);
    EXPECT_EQ(r.m_kStored(m_kShell), r.m_kStoredValue);
    // An empty expected line means the option logs nothing above DEBUG, as for --remote and for a
    // value option left without its value.
    if (r.m_kLine.empty())
        EXPECT_TRUE(Lines().empty());
    else
        EXPECT_EQ(Lines(), std::vector<std::string>{"INFO: " + r.m_kLine});
    // No row in the table is unknown or --help, so none of them may print the usage.
    EXPECT_FALSE(m_kShell.IsUsagePrinted());
}

// Converts the shell's string type to std::string for comparing in the table.
std::string S(const uB_String& k) { return ToStdString(k); }
// Formats integers and bools alike, so true reads "1".
std::string I(int i) { return std::to_string(i); }

// Test names join the row index and the first argument, because --screenwidth and --config each
// appear in more than one row. The rows show that " 600" is read as 600, that "+240" is stored and
// logged as 240, that -1 is taken for the width, and that a trailing --config or --touchsizex
// leaves the default untouched.
INSTANTIATE_TEST_SUITE_P(
    Options, ShellOptionTest,
    ::testing::Values(
        OptionRow_t{{"--config", "my.xml"}, [](const CTestShell& s) { return S(s.GetConfigurationFile()); }, "my.xml",
                    "using config-file: my.xml\n"},
        OptionRow_t{{"--screenwidth", "1024"}, [](const CTestShell& s) { return I(s.GetScreenWidth()); }, "1024",
                    "using horizontal size: 1024\n"},
        OptionRow_t{{"--screenheight", " 600"}, [](const CTestShell& s) { return I(s.GetScreenHeight()); }, "600",
                    "using vertical size: 600\n"},
        OptionRow_t{{"--screenwidth", "-1"}, [](const CTestShell& s) { return I(s.GetScreenWidth()); }, "-1",
                    "using horizontal size: -1\n"},
        OptionRow_t{{"--keyboard", "/dev/null"}, [](const CTestShell& s) { return S(s.GetKeyboardDevice()); },
                    "/dev/null", "using keyboard-device: /dev/null\n"},
        OptionRow_t{{"--mouse", "/dev/zero"}, [](const CTestShell& s) { return S(s.GetMouseDevice()); }, "/dev/zero",
                    "using MOUSE-device: /dev/zero\n"},
        OptionRow_t{{"--touch", "/dev/null"}, [](const CTestShell& s) { return S(s.GetTouchDevice()); }, "/dev/null",
                    "using TOUCH-device: /dev/null\n"},
        OptionRow_t{{"--remote", "r0"}, [](const CTestShell& s) { return S(s.GetRemoteDevice()); }, "r0", ""},
        OptionRow_t{{"--touchsizex", "-800"}, [](const CTestShell& s) { return I(s.GetTouchSizeX()); }, "-800",
                    "using horizontal size for touch: -800\n"},
        OptionRow_t{{"--touchsizey", "+240"}, [](const CTestShell& s) { return I(s.GetTouchSizeY()); }, "240",
                    "using vertical size for touch: 240\n"},
        OptionRow_t{{"--touchoffsetx", "12"}, [](const CTestShell& s) { return I(s.GetTouchOffsetX()); }, "12",
                    "using horizontal offset for touch: 12\n"},
        OptionRow_t{{"--touchoffsety", "-3"}, [](const CTestShell& s) { return I(s.GetTouchOffsetY()); }, "-3",
                    "using vertical offset for touch: -3\n"},
        OptionRow_t{{"--enableinputdebug"}, [](const CTestShell& s) { return I(s.IsInputDebugModeEnabled()); }, "1",
                    "enabling debug-mode for input\n"},
        OptionRow_t{{"--inputcalibration"}, [](const CTestShell& s) { return I(s.IsInputCalibrationEnabled()); }, "1",
                    "enabling input-calibration\n"},
        // A value option at the end of the line is dropped without a word.
        OptionRow_t{{"--config"}, [](const CTestShell& s) { return S(s.GetConfigurationFile()); },
                    "FootlightConfig.xml", ""},
        OptionRow_t{{"--touchsizex"}, [](const CTestShell& s) { return I(s.GetTouchSizeX()); }, "800", ""}),
    [](const auto& kInfo) { return RowName(std::to_string(kInfo.index) + kInfo.param.m_akArgs[0]); });

// The width is set to 640 and then to 320, and the last one wins. --config takes the next
// argument, "--help", as its file name, so the usage is never printed.
TEST_F(ShellTest, LaterRepetitionsWinAndAValueMayLookLikeAnOption)
{
    m_kShell.Args({"--screenwidth", "640", "--config", "--help", "--screenwidth", "320"});
    EXPECT_EQ(m_kShell.GetScreenWidth(), 320);
    EXPECT_EQ(ToStdString(m_kShell.GetConfigurationFile()), "--help");
    EXPECT_FALSE(m_kShell.IsUsagePrinted());
}

// A flag does not take the argument after it, so --touchoffsetx and 5 are still parsed as a pair.
TEST_F(ShellTest, FlagsTakeNoValue)
{
    m_kShell.Args({"--enableinputdebug", "--touchoffsetx", "5"});
    EXPECT_TRUE(m_kShell.IsInputDebugModeEnabled());
    EXPECT_EQ(m_kShell.GetTouchOffsetX(), 5);
}

// Three arguments ask for the usage: two unknown options and --help. The expected trace has the
// usage once, before both warnings, and then one warning per unknown option in the order given,
// with no warning for --help.
TEST_F(ShellTest, UnknownOptionsPrintTheUsageOnceThenOneWarningEach)
{
    m_kShell.Args({"--bogus", "--help", "-x"});
    std::vector<std::string> akExpected = UsageLines();
    akExpected.push_back("WARNING: ignoring unknown option: --bogus\n");
    akExpected.push_back("WARNING: ignoring unknown option: -x\n");
    EXPECT_EQ(Lines(), akExpected);
    EXPECT_TRUE(m_kShell.IsUsagePrinted());
    // Once the usage has been printed, LoadConfiguration declines, whatever the configuration file
    // holds.
    EXPECT_FALSE(m_kShell.LoadConfiguration()) << "nothing is loaded after the usage text";
}

// Options after --help are still parsed and logged. Run then returns 0 without building or tearing
// down any wrapper.
TEST_F(ShellTest, HelpThenConfigStillLogsTheConfigLine)
{
    m_kShell.Args({"--help", "--config", "a.xml"});
    std::vector<std::string> akExpected = UsageLines();
    akExpected.push_back("INFO: using config-file: a.xml\n");
    EXPECT_EQ(Lines(), akExpected);
    EXPECT_EQ(m_kShell.Run(), 0);
    EXPECT_EQ(m_kShell.m_iConstructed, 0);
    EXPECT_EQ(m_kShell.m_iDestructed, 0) << "no teardown after the usage text";
}

// Integers that the parser refuses keep the value the option had.
struct RefusedRow_t
{
    // The option under test is set again with a value the parser must refuse.
    std::string m_kOption;
    std::string m_kValue;
};

class ShellRefusedValueTest : public ShellTest, public ::testing::WithParamInterface<RefusedRow_t>
{
};

// The first two options give the fields non-default values, 700 and -400, so the test can tell a
// kept value from a reset to the defaults.
TEST_P(ShellRefusedValueTest, LogsAWarningAndKeepsTheOldValue)
{
    const RefusedRow_t& r = GetParam();
    m_kShell.Args({"--screenwidth", "700", "--touchsizex", "-400", r.m_kOption, r.m_kValue});
    EXPECT_EQ(m_kShell.GetScreenWidth(), 700);
    EXPECT_EQ(m_kShell.GetTouchSizeX(), -400);
    const std::vector<std::string> ak = Lines();
    // Three lines are expected: the two INFO lines for the accepted values, then one WARNING
    // naming the option that was refused.
    ASSERT_EQ(ak.size(), 3u);
    EXPECT_EQ(ak[2].rfind("WARNING: ", 0), 0u) << ak[2];
    EXPECT_NE(ak[2].find(r.m_kOption), std::string::npos) << ak[2];
}

// The refused values are non-numbers, trailing garbage, a fraction, integers too large or too
// small for the field, and, for the width, 0, -2 and 32768, while the option table accepts -1 and
// 1024.
INSTANTIATE_TEST_SUITE_P(Values, ShellRefusedValueTest,
                         ::testing::Values(RefusedRow_t{"--screenwidth", "abc"}, RefusedRow_t{"--screenwidth", "12abc"},
                                           RefusedRow_t{"--screenwidth", "99999999999"},
                                           RefusedRow_t{"--screenwidth", "0"}, RefusedRow_t{"--screenwidth", "-2"},
                                           RefusedRow_t{"--screenwidth", "32768"},
                                           RefusedRow_t{"--touchsizex", "1.5"},
                                           RefusedRow_t{"--touchsizex", "-9999999999"}),
                         [](const auto& kInfo) { return RowName(kInfo.param.m_kOption + "_" + kInfo.param.m_kValue); });

// A device that does not open is named in an ERROR line after its INFO line; the value is kept,
// since the mouse device also serves as the switch of the software cursor.
struct DeviceRow_t
{
    // The option that names the device.
    std::string m_kOption;
    // The INFO text logged before the path; it differs per device, for example "MOUSE" in
    // capitals.
    std::string m_kInfo;
};

class ShellDeviceTest : public ShellTest, public ::testing::WithParamInterface<DeviceRow_t>
{
};

// The INFO line for the device comes first. The ERROR line follows and names both the option and
// the path, in the form "--mouse: /nonexistent/event7".
TEST_P(ShellDeviceTest, DeviceThatDoesNotOpenIsNamedInAnErrorLine)
{
    const DeviceRow_t& r = GetParam();
    m_kShell.Args({r.m_kOption, "/nonexistent/event7"});
    const std::vector<std::string> ak = Lines();
    ASSERT_EQ(ak.size(), 2u);
    EXPECT_EQ(ak[0], "INFO: " + r.m_kInfo + "/nonexistent/event7\n");
    EXPECT_NE(ak[1].find("ERROR: "), std::string::npos) << ak[1];
    EXPECT_NE(ak[1].find(r.m_kOption + ": /nonexistent/event7"), std::string::npos) << ak[1];
}

INSTANTIATE_TEST_SUITE_P(Devices, ShellDeviceTest,
                         ::testing::Values(DeviceRow_t{"--keyboard", "using keyboard-device: "},
                                           DeviceRow_t{"--mouse", "using MOUSE-device: "},
                                           DeviceRow_t{"--touch", "using TOUCH-device: "}),
                         [](const auto& kInfo) { return RowName(kInfo.param.m_kOption); });

// A resource file that cannot be used is named once, and the files on disk are then opened
// without being looked for in it first.
TEST_F(ShellTest, UnusableResourceFileIsNamedAndDiskFilesOpenQuietly)
{
    // Two bad resource files are tried: one that does not exist and one whose contents are plain
    // text.
    CTempDir kDir;
    WriteText(kDir / "broken.res", "this is no resource file at all");
    WriteText(kDir / "on-disk.xml", "<x/>");
    for (const std::string& kPack : {std::string("/nonexistent/pack.res"), kDir / "broken.res"})
    {
        // The handler and the trace are reset for each pass, so the counts below cover only this
        // pass.
        SCOPED_TRACE(kPack);
        CGUIResourceFileHandler::DeleteInstance();
        m_kTrace.Clear();
        // Parsing goes on past the bad resource file: it must not throw, and the --screenheight
        // after it must still be stored.
        EXPECT_NO_THROW(m_kShell.Args({"--resourcefile", kPack, "--screenheight", "272"}));
        EXPECT_EQ(m_kShell.GetScreenHeight(), 272);
        EXPECT_EQ(m_kTrace.Count("INFO: using resource-file: " + kPack + "\n"), 1u);
        EXPECT_EQ(m_kTrace.Count("ERROR: ProcessCommandLine: the resource file could not be used: " + kPack + "\n"),
                  1u);

        // A plain file on disk must still open through the handler, and no "Could not find file"
        // may be logged, which shows the broken resource file is not searched first.
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        uB_File* pkFile = rkFiles.Open(Str(kDir / "on-disk.xml"), CGUIResourceFileHandler::BUFFERING_DEFAULT);
        ASSERT_NE(pkFile, nullptr);
        rkFiles.Close(pkFile);
        EXPECT_EQ(m_kTrace.Count("Could not find file"), 0u);
    }
}

// The path reaches the file handler while the command line is parsed, before any configuration is
// loaded.
TEST_F(ShellTest, ResourcePathIsHandedToTheFileHandlerAtOnce)
{
    m_kShell.Args({"--resourcepath", "/data/demo/"});
    EXPECT_EQ(ToStdString(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetResourcePathPrefix()),
              "/data/demo/");
    EXPECT_EQ(Lines(), std::vector<std::string>{"INFO: using resource-path: /data/demo/\n"});
}

// ---- the run ----

class ShellRunTest : public ShellTest
{
protected:
    // Points the resource path prefix at the temporary directory, so the default configuration
    // name resolves to the file that Config writes there.
    void SetUp() override
    {
        ShellTest::SetUp();
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(Str(m_kDir / ""));
    }
    // Writes FootlightConfig.xml with its opening tags; the caller supplies the version number and
    // everything after it, closing tags included.
    void Config(const std::string& kVersionAndRest)
    {
        WriteText(m_kDir / "FootlightConfig.xml", "<Configuration>\n<FileVersion>" + kVersionAndRest);
    }
    CTempDir m_kDir;
};

// A configuration file that cannot be opened ends the run with exit code 1 before the wrapper
// step, and no teardown runs.
TEST_F(ShellRunTest, MissingConfigurationEndsWithExitCode1WithoutTeardown)
{
    m_kShell.Args({"--config", "missing.xml"});
    EXPECT_EQ(m_kShell.Run(), 1);
    EXPECT_EQ(m_kShell.m_iConstructed, 0);
    EXPECT_EQ(m_kShell.m_iDestructed, 0);
    EXPECT_EQ(m_kTrace.Count("Configurator::LoadConfiguration: Could not open file \"missing.xml\".\n"), 1u);
}

// A file version that the loader refuses also gives exit code 1. Here the clean shutdown calls
// DestructWrapperClasses once, although nothing was built, and the shutdown message is the last
// line.
TEST_F(ShellRunTest, BadConfigurationRunsTheCleanShutdownWithExitCode1)
{
    Config("7</FileVersion>\n</Configuration>\n");
    EXPECT_EQ(m_kShell.Run(), 1);
    EXPECT_EQ(m_kShell.m_iConstructed, 0);
    EXPECT_EQ(m_kShell.m_iDestructed, 1);
    const std::vector<std::string> ak = Lines();
    ASSERT_GE(ak.size(), 1u);
    EXPECT_NE(ak.back().find("ERROR: An unrecoverable error occurred. Executing clean shutdown. \n"), std::string::npos);
}

// This version-0 configuration holds every element the loader reads here, so loading succeeds and
// Run reaches the wrapper step.
TEST_F(ShellRunTest, AFailedWrapperStepTearsDownWhatWasBuilt)
{
    Config("0</FileVersion>\n<ScreenWidth>64</ScreenWidth><ScreenHeight>48</ScreenHeight>"
           "<ResourcePathPrefix></ResourcePathPrefix><Images></Images><Fonts></Fonts><Sounds></Sounds>"
           "<GeneralResources></GeneralResources><DataPool></DataPool><Properties></Properties><Language></Language>"
           "<BackgroundEnabled>false</BackgroundEnabled><BackgroundColor>0</BackgroundColor><Dialog></Dialog>"
           "<StreamingMode>0</StreamingMode>\n</Configuration>\n");
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // The step installs input media on the component manager and then throws. Run must catch the
    // exception, tear down once, remove the media and return 1.
    m_kShell.m_kConstruct = [&rk] {
        CScriptedInputMedia* pkMedia = new CScriptedInputMedia();
        rk.SetInputMedia(pkMedia);
        throw CGUIException();
    };
    EXPECT_EQ(m_kShell.Run(), 1);
    EXPECT_EQ(m_kShell.m_iDestructed, 1);
    EXPECT_FALSE(rk.HasInputMedia()) << "the part that was built is torn down";
    // The width of 64 comes from the configuration, because no --screenwidth option was given.
    EXPECT_EQ(m_kShell.GetScreenWidth(), 64) << "the screen size comes from the configuration";
    EXPECT_EQ(m_kTrace.Count("An unrecoverable error occurred. Executing clean shutdown. \n"), 1u);
}

// --screenwidth 1024 overrides the configuration's 800. A command-line height of -1 counts as not
// set, so the configuration's 480 is used.
TEST_F(ShellRunTest, CommandLineSizeWinsOverTheConfiguration)
{
    Config("0</FileVersion>\n<ScreenWidth>800</ScreenWidth><ScreenHeight>480</ScreenHeight>"
           "<ResourcePathPrefix></ResourcePathPrefix><Images></Images><Fonts></Fonts><Sounds></Sounds>"
           "<GeneralResources></GeneralResources><DataPool></DataPool><Properties></Properties><Language></Language>"
           "<BackgroundEnabled>false</BackgroundEnabled><BackgroundColor>0</BackgroundColor><Dialog></Dialog>"
           "<StreamingMode>0</StreamingMode>\n</Configuration>\n");
    m_kShell.Args({"--screenwidth", "1024", "--screenheight", "-1"});
    ASSERT_TRUE(m_kShell.LoadConfiguration());
    EXPECT_EQ(m_kShell.GetScreenWidth(), 1024);
    EXPECT_EQ(m_kShell.GetScreenHeight(), 480);
    // This version-0 configuration has no Resizable element, and the window is fixed.
    EXPECT_FALSE(m_kShell.IsWindowResizable());
}

// ---- the Linux start-up on SDL's offscreen driver ----

class StartupTest : public ShellRunTest
{
protected:
    // SDL is switched to its offscreen video driver and dummy audio driver, so these tests need
    // neither a display nor a sound device; setenv's third argument overwrites any value already
    // in the environment.
    void SetUp() override
    {
        ShellRunTest::SetUp();
        UseOffscreenSDL();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Tears the wrappers down before the base teardown deletes the resource handler. Some tests
    // have already done this themselves, so here the call must cope with nothing built.
    void TearDown() override
    {
        m_kStartup.DestructWrapperClasses();
        ShellRunTest::TearDown();
    }
    // Writes a version-2 configuration, which carries a Resizable element, and loads it; an
    // assertion failure stops the calling test.
    void Load(int iWidth, int iHeight, bool bResizable)
    {
        Config("2</FileVersion>\n<ScreenWidth>" + std::to_string(iWidth) + "</ScreenWidth><ScreenHeight>" +
               std::to_string(iHeight) + "</ScreenHeight><Resizable>" + (bResizable ? "true" : "false") +
               "</Resizable><ResourcePathPrefix></ResourcePathPrefix><Images></Images><Fonts></Fonts>"
               "<Sounds></Sounds><GeneralResources></GeneralResources><DataPool></DataPool><Properties></Properties>"
               "<Language></Language><BackgroundEnabled>false</BackgroundEnabled><BackgroundColor>0</BackgroundColor>"
               "<Dialog></Dialog><StreamingMode>0</StreamingMode>\n</Configuration>\n");
        ASSERT_TRUE(m_kStartup.LoadConfiguration());
    }
    NFootlight::CFootlightStartup m_kStartup;
};

// Builds everything from a 320 by 240 resizable configuration, checks that the graphics
// environment, wrappers and input media exist, and then checks that the teardown removes each of
// them, the image loader and sound wrapper included.
TEST_F(StartupTest, BuildsEveryWrapperAndTearsThemDown)
{
    Load(320, 240, true);
    m_kStartup.ConstructWrapperClasses();
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    ASSERT_TRUE(rk.HasGfxEnv());
    EXPECT_TRUE(rk.GetGfxEnv().IsCreated());
    EXPECT_EQ(rk.GetGfxEnv().GetWidth(), 320u);
    EXPECT_EQ(rk.GetGfxEnv().GetHeight(), 240u);
    // The cast confirms that the Linux start-up chose the SDL2 graphics environment; a null result
    // fails the test.
    const CGfxEnvSDL2* pkSDL = dynamic_cast<const CGfxEnvSDL2*>(&rk.GetGfxEnv());
    ASSERT_NE(pkSDL, nullptr);
    EXPECT_NE(pkSDL->GetWindowFlags() & SDL_WINDOW_RESIZABLE, 0u);
    ASSERT_TRUE(rk.HasGfxWrap());
    EXPECT_EQ(rk.GetGfxWrap().GetPhysicalScreenWidth(), 320u);
    EXPECT_TRUE(rk.HasFntWrap());
    EXPECT_TRUE(rk.HasInputMedia());
    EXPECT_EQ(m_kTrace.Count("DEBUG: CFootlightStartupLinux::ConstructWrapperClasses \n"), 1u);

    m_kStartup.DestructWrapperClasses();
    EXPECT_FALSE(rk.HasInputMedia());
    EXPECT_FALSE(rk.HasSndWrap());
    EXPECT_FALSE(rk.HasFntWrap());
    EXPECT_FALSE(rk.HasGfxWrap());
    EXPECT_FALSE(rk.HasGfxEnv());
    EXPECT_FALSE(rk.HasImageLoader());
}

// Runs from the demo's data directory with an empty resource prefix, so the relative paths in its
// configuration resolve there.
TEST_F(StartupTest, CreateGUIRunsTheDemoOnTheDataSetAndCaptionsTheWindow)
{
    CWorkingDir kInData(FL_DEMO_DATA_DIR);
    ASSERT_TRUE(kInData.Changed());
    CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(uB_String());
    ASSERT_TRUE(m_kStartup.LoadConfiguration());
    m_kStartup.ConstructWrapperClasses();
    // Asked before the loop starts: the first pass ends it, as SIGINT would.
    CGUI::RequestQuitFromSignal();
    m_kTrace.Clear();
    m_kStartup.CreateGUI();
    EXPECT_FALSE(CGUI::IsCreated()) << "the root object is gone when CreateGUI returns";
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
    SDL_Window* pkWindow = static_cast<SDL_Window*>(CGUIComponentManager::GetInstance().GetGfxEnv().GetWindowHandle());
    ASSERT_NE(pkWindow, nullptr);
    const std::string kCaption = SDL_GetWindowTitle(pkWindow);
    // The caption is "Tarvelo", the version, and then the platform and graphics wrapper names in
    // parentheses, joined by a slash; the wrapper here must be uDrw.
    const std::string kExpected = "Tarvelo " + ToStdString(CGUI::GetVersionString()) + " (" +
                                  ToStdString(CGUI::GetPlatformString()) + "/" +
                                  ToStdString(CGUIComponentManager::GetInstance().GetGfxWrap().GetWrapperName()) + ")";
    EXPECT_EQ(kCaption, kExpected);
    EXPECT_NE(kCaption.find("/uDrw)"), std::string::npos);
}

// Only ConstructWrapperClasses is called, so the screen size stays at -1. Creating the graphics
// wrapper fails with one ERROR line and an exception, and no graphics environment is left behind.
TEST_F(StartupTest, WithoutAUsableScreenSizeNoWindowIsMade)
{
    // No configuration: the size is the command line's -1, which no window can have.
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    EXPECT_THROW(m_kStartup.ConstructWrapperClasses(), CGUIException);
    EXPECT_FALSE(rk.HasGfxEnv());
    EXPECT_EQ(m_kTrace.Count("ERROR: CMyGui::Init: Could not allocate graphics wrapper.\n"), 1u);
}

// With Resizable false in a version-2 configuration, the SDL window must not have
// SDL_WINDOW_RESIZABLE set.
TEST_F(StartupTest, AFixedSizeWindowUnlessTheConfigurationAsksForResizing)
{
    Load(200, 100, false);
    m_kStartup.ConstructWrapperClasses();
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    ASSERT_TRUE(rk.HasGfxEnv());
    EXPECT_EQ(rk.GetGfxEnv().GetWidth(), 200u);
    const CGfxEnvSDL2* pkSDL = dynamic_cast<const CGfxEnvSDL2*>(&rk.GetGfxEnv());
    ASSERT_NE(pkSDL, nullptr);
    EXPECT_EQ(pkSDL->GetWindowFlags() & SDL_WINDOW_RESIZABLE, 0u);
}

}  // namespace
