// The shell's root object on a memory screen: the factories it installs, the streaming modes,
// the definition files in order, the first dialog, the background, the function keys and the
// SIGINT handler.
#include "Configurator.h"
#include "CustomExtensionFactory.h"
#include "DemoTestSupport.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUILocalisationHandler.h"
#include "Harrowvane.h"
#include "GfxWrap.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

namespace
{
using NFootlight::CFootlightGUI;
using NFootlight::Configurator;

// The F5 test searches the export for "<ObjectID>7</ObjectID>" and "<ObjectID>8</ObjectID>", so
// changing either ID means changing those strings too.
const ObjectHandle_t ceDialogID = static_cast<ObjectHandle_t>(7);
const ObjectHandle_t ceChildID = static_cast<ObjectHandle_t>(8);

// A class ID no framework factory knows, for the extension factory's own objects.
const int ciCustomClassID = 4711;
// This counter is reset right before construction in the factory test, so it counts only the
// creations made while that root streams its dialog.
int g_iCustomCreated = 0;
int g_iCompositeCreated = 0;
// The object's type is a plain composite. What the test checks is that this creator ran, once, for
// the custom class ID.
CGUIObject* CreateCustom()
{
    ++g_iCustomCreated;
    return new CGUICompositeObject();
}
// This creator is registered under the standard composite class ID. A nonzero count would mean the
// extension factory had been asked before the standard one.
CGUIObject* CreateComposite()
{
    ++g_iCompositeCreated;
    return new CGUICompositeObject();
}

// A composite that writes the class ID of the extension factory's test class.
class CCustomComposite : public CGUICompositeObject
{
public:
    // The geometry and parent match the plain child that WriteDialog writes otherwise. Only the
    // class ID in the stream is different.
    CCustomComposite(CGUICompositeObject* pkParent, ObjectHandle_t eID) : CGUICompositeObject(pkParent, 10, 10, 50, 50, eID) {}
    // The stream header carries class 4711. The object's own fields follow without a second class
    // ID, and then an empty child list with a count of 0. A reader meets an ID that only the
    // extension factory knows, followed by nothing to nest.
    void WriteToStream(uB_Bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciCustomClassID, 1);
        CGUIObject::WriteToStream(false);
        CGUIStreamWriter& rkW = CGUIStreamWriter::GetInstance();
        rkW.WriteCommentTag("Children");
        rkW.WriteInt(0, "ChildCount");
        rkW.WriteCommentTag("/Children");
        WriteStreamingFooter(bWriteClassID);
    }
};

class RootTest : public CDemoFixture
{
protected:
    // The temporary folder with a trailing separator becomes the resource prefix, so relative
    // resource and dialog names resolve inside it. The trace is cleared so that counts cover only
    // the test body.
    void SetUp() override
    {
        CDemoFixture::SetUp();
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(Str(m_kDir / ""));
        m_kTrace.Clear();
    }
    void TearDown() override
    {
        // The base TearDown deletes the root first. The factory manager is deleted after that, so
        // the next test starts with a fresh manager.
        CDemoFixture::TearDown();
        CGUIFactoryManager::DeleteInstance();
    }
    // A version-0 configuration: the seven list names, background, dialog and streaming mode.
    void Config(int iVersion, const std::string& kLists, const std::string& kDialog, int iMode = 0,
                const std::string& kBackground = "<BackgroundEnabled>true</BackgroundEnabled>"
                                                 "<BackgroundColor>0xFF102030</BackgroundColor>")
    {
        // The version decides which tags are written. From 2 on it adds Resizable, and from 3 on
        // it adds Animations. Config(0, ...) writes neither, while Config(4, ...) writes both.
        WriteText(m_kDir / "cfg.xml", "<Configuration>\n<FileVersion>" + std::to_string(iVersion) +
                                          "</FileVersion>\n<ScreenWidth>800</ScreenWidth><ScreenHeight>480</ScreenHeight>" +
                                          (iVersion >= 2 ? "<Resizable>false</Resizable>" : "") +
                                          "<ResourcePathPrefix></ResourcePathPrefix>" +
                                          (iVersion >= 3 ? "<Animations></Animations>" : "") + kLists + kBackground +
                                          "<Dialog>" + kDialog + "</Dialog><StreamingMode>" + std::to_string(iMode) +
                                          "</StreamingMode>\n</Configuration>\n");
        // ASSERT in a void helper returns only from the helper. The caller goes on, and would then
        // build a root with whatever configurator was set before.
        ASSERT_TRUE(m_kConfig.LoadConfiguration(uB_String("cfg.xml")));
        // The root reads this pointer when it is constructed, so Config must run before Root().
        CFootlightGUI::SetConfigurator(&m_kConfig);
    }
    static std::string NoLists()
    {
        // Every list name is empty, so the root has no resource file to read and fail on.
        return "<Images></Images><Fonts></Fonts><Sounds></Sounds><GeneralResources></GeneralResources>"
               "<DataPool></DataPool><Properties></Properties><Language></Language>";
    }
    // A dialog of one composite with one child, written in the format of the writer given.
    void WriteDialog(const std::string& kFile, bool bBinary = false, bool bCustomChild = false)
    {
        std::unique_ptr<CGUIStreamWriter> pkWriter;
        // The binary writer's output is the file that streaming mode 1 reads back as Main.bin.
        if (bBinary)
            pkWriter.reset(new CHarrowvane());
        else
            pkWriter.reset(new CGUIStreamWriterXML());
        // The dialog is 400 x 300 at the origin, which leaves (600, 400) outside it for the
        // background tests.
        CGUICompositeObject kDialog(nullptr, 0, 0, 400, 300, ceDialogID);
        if (bCustomChild)
            new CCustomComposite(&kDialog, ceChildID);
        else
            new CGUICompositeObject(&kDialog, 10, 10, 50, 50, ceChildID);
        // The file lands in the temporary folder, under the same name that Config's dialog name
        // and the streaming mode lead the root to.
        CGUIComponentManager::GetInstance().GetResourceManager().WriteDialogToFile(Str(m_kDir / kFile), &kDialog);
    }
    CFootlightGUI& Root()
    {
        // Construction streams the configured dialog and can throw. In that case m_pkRoot keeps
        // its old value, and the tests then check CGUI::IsCreated.
        m_pkRoot.reset(new CFootlightGUI(0, 0, 800, 480, NO_HANDLE));
        return static_cast<CFootlightGUI&>(*m_pkRoot);
    }

    CTempDir m_kDir;
    // The root keeps a pointer to this configurator, so it must outlive m_pkRoot.
    // RootTest::TearDown runs the base TearDown, which deletes the root and clears the pointer
    // first.
    Configurator m_kConfig;
    // This captures trace output for the test, so that ERROR lines can be counted.
    CTraceCapture m_kTrace;
};

TEST_F(RootTest, WithoutConfigurationTheRootStaysEmpty)
{
    // No configurator is set here, because the previous TearDown set it to null.
    CFootlightGUI& rkRoot = Root();
    EXPECT_EQ(rkRoot.GetNumberOfChildren(), 0u);
    EXPECT_TRUE(rkRoot.IsBackgroundEnabled());
    // These are the values a root has without configuration: a white background that is enabled
    // and no stream reader.
    EXPECT_EQ(rkRoot.GetBackgroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(rkRoot.GetStreamReader(), nullptr);
}

TEST_F(RootTest, StreamsTheFirstDialogAsTheOnlyChild)
{
    WriteDialog("Main.xml");
    Config(0, NoLists(), "Main");
    CFootlightGUI& rkRoot = Root();
    ASSERT_EQ(rkRoot.GetNumberOfChildren(), 1u);
    EXPECT_EQ(rkRoot.GetChild(0)->GetID(), ceDialogID);
    EXPECT_NE(rkRoot.GetObjectByID(ceChildID, false), nullptr);
    EXPECT_NE(dynamic_cast<CGUIStreamReaderXML*>(rkRoot.GetStreamReader()), nullptr);
    EXPECT_EQ(rkRoot.GetBackgroundColor(), 0xFF102030u);
    // A clean start writes no line that contains "ERROR".
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
}

TEST_F(RootTest, BinaryStreamingModeReadsTheBinaryDialog)
{
    WriteDialog("Main.bin", true);
    // Streaming mode 1 reads the binary file Main.bin, which is written above by the binary
    // writer.
    Config(0, NoLists(), "Main", 1);
    CFootlightGUI& rkRoot = Root();
    EXPECT_NE(dynamic_cast<CGUIStreamReaderBinary*>(rkRoot.GetStreamReader()), nullptr);
    ASSERT_EQ(rkRoot.GetNumberOfChildren(), 1u);
    EXPECT_EQ(rkRoot.GetChild(0)->GetID(), ceDialogID);
}

TEST_F(RootTest, CustomStreamingModeCreatesNoReaderAndSaysSo)
{
    WriteDialog("Main.xml");
    Config(0, NoLists(), "Main", 2);
    // The active reader of the surroundings serves the streaming, as for any mode without one.
    CGUIStreamReaderXML kOuter;
    CFootlightGUI& rkRoot = Root();
    EXPECT_EQ(rkRoot.GetStreamReader(), nullptr);
    EXPECT_EQ(m_kTrace.Count("ERROR: unknown file-type.\n"), 1u);
    EXPECT_EQ(rkRoot.GetNumberOfChildren(), 1u);
    // The root is released here, before kOuter goes out of scope, rather than in TearDown.
    m_pkRoot.reset();
}

TEST_F(RootTest, NoDialogConfiguredLogsAndRunsEmpty)
{
    // An empty dialog name is logged once, and the root then runs with no children.
    Config(0, NoLists(), "");
    CFootlightGUI& rkRoot = Root();
    EXPECT_EQ(rkRoot.GetNumberOfChildren(), 0u);
    EXPECT_EQ(m_kTrace.Count("ERROR: StreamGUI: No dialog name configured.\n"), 1u);
}

TEST_F(RootTest, AMissingDialogFailsTheConstructionAndRestoresSigint)
{
    // SIGINT is set to be ignored before the root is built, so the handler the root finds is known
    // and can be checked afterwards.
    struct sigaction kMine;
    std::memset(&kMine, 0, sizeof(kMine));
    kMine.sa_handler = SIG_IGN;
    struct sigaction kOld;
    ASSERT_EQ(sigaction(SIGINT, &kMine, &kOld), 0);
    Config(0, NoLists(), "Absent");
    // The dialog "Absent" has no file, so construction throws and no root instance remains.
    EXPECT_ANY_THROW(Root());
    EXPECT_FALSE(CGUI::IsCreated());
    struct sigaction kNow;
    sigaction(SIGINT, nullptr, &kNow);
    EXPECT_EQ(kNow.sa_handler, SIG_IGN) << "a failed construction leaves the handler it found";
    // The handler that was in place before the test is restored.
    sigaction(SIGINT, &kOld, nullptr);
}

TEST_F(RootTest, ListsAreReadByPredictedNamesFromVersion4)
{
    WriteDialog("Main.xml");
    // From version 4 the list name "set" is read as images_set.xml. An image list with no images
    // is enough here.
    WriteText(m_kDir / "images_set.xml", "<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>1</IDofFirstImage>\n"
                                         "<ImageCount>0</ImageCount>\n</Images>\n");
    // The language file starts with a UTF-8 byte-order mark and ends in CRLF. Text 1 must still
    // read "Hello", with neither of them included.
    WriteText(m_kDir / "lang.lng", "\xEF\xBB\xBFHello\r\n");
    const std::string kLists = "<Images>set</Images><Fonts></Fonts><Sounds></Sounds><GeneralResources></GeneralResources>"
                               "<DataPool></DataPool><Properties></Properties><Language>lang</Language>";
    Config(4, kLists, "Main");
    Root();
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    EXPECT_EQ(ToStdString(rk.GetResourceManager().GetImagesFilename()), "set");
    // These two flags are what make version 4 add the prefix and the predicted extension to the
    // list names.
    EXPECT_TRUE(rk.GetResourceManager().GetPredictResourceFileExtension());
    EXPECT_TRUE(rk.GetResourceManager().GetAddResourceFilePrefix());
    EXPECT_EQ(ToStdString(*rk.GetLocalisationHandler().GetText(static_cast<TextResource_t>(1))), "Hello");
}

TEST_F(RootTest, Version3ReadsListsByTheirPlainNames)
{
    WriteDialog("Main.xml");
    // From version 3 down, the list is read by the plain name "set", with no prefix and no
    // extension.
    WriteText(m_kDir / "set", "<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>1</IDofFirstImage>\n"
                              "<ImageCount>0</ImageCount>\n</Images>\n");
    const std::string kLists = "<Images>set</Images><Fonts></Fonts><Sounds></Sounds><GeneralResources></GeneralResources>"
                               "<DataPool></DataPool><Properties></Properties><Language></Language>";
    Config(3, kLists, "Main");
    Root();
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    EXPECT_EQ(ToStdString(rkResources.GetImagesFilename()), "set");
    EXPECT_FALSE(rkResources.GetPredictResourceFileExtension());
}

TEST_F(RootTest, AnUnreadableListFailsTheConstruction)
{
    WriteDialog("Main.xml");
    const std::string kLists = "<Images>nothere</Images><Fonts></Fonts><Sounds></Sounds>"
                               "<GeneralResources></GeneralResources><DataPool></DataPool><Properties></Properties>"
                               "<Language></Language>";
    Config(0, kLists, "Main");
    // A list that cannot be read is an error thrown from the constructor, not just a logged line,
    // and it leaves no root behind.
    EXPECT_THROW(Root(), CGUIException);
    EXPECT_FALSE(CGUI::IsCreated());
}

TEST_F(RootTest, TheStandardFactoryWinsAndTheExtensionFactoryCreatesTheRest)
{
    CustomExtensionFactory* pkFactory = CustomExtensionFactory::GetInstance();
    // The factory is a singleton: both calls return the same object.
    EXPECT_EQ(pkFactory, CustomExtensionFactory::GetInstance());
    pkFactory->RegisterControl(ControlDescriptor(GUI_COMPOSITEOBJECT, "Composite", CreateComposite));
    // The creator for the standard composite ID is registered too, so the counters show which
    // factory is asked first for a class that both of them know.
    pkFactory->RegisterControl(ControlDescriptor(ciCustomClassID, "Custom", CreateCustom));
    g_iCustomCreated = g_iCompositeCreated = 0;
    WriteDialog("Main.xml", false, true);
    Config(0, NoLists(), "Main");
    CFootlightGUI& rkRoot = Root();
    EXPECT_EQ(g_iCompositeCreated, 0) << "the standard factory is asked first";
    EXPECT_EQ(g_iCustomCreated, 1);
    EXPECT_NE(rkRoot.GetObjectByID(ceChildID, false), nullptr);
    m_pkRoot.reset();
    // The manager did not own the extension factory: it is still the same, usable object.
    EXPECT_EQ(CustomExtensionFactory::GetInstance(), pkFactory);
    // The factory outlives the test, so its registrations are removed here and do not leak into
    // later tests.
    pkFactory->UnregisterControl(GUI_COMPOSITEOBJECT);
    pkFactory->UnregisterControl(ciCustomClassID);
}

TEST_F(RootTest, BackgroundFillsWithAlphaTimesTheGlobalFactor)
{
    WriteDialog("Main.xml");
    Config(0, NoLists(), "Main", 0,
           "<BackgroundEnabled>true</BackgroundEnabled><BackgroundColor>0x80FF0000</BackgroundColor>");
    // The frame starts out opaque blue, so a blend shows up in both the red and the blue channels.
    std::fill(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end(), 0xFF0000FFu);
    Root();
    Run(20);
    // Beside the dialog: red at alpha 128 over the blue the frame held.
    const uB_UInt uiPixel = m_pkScreen->At(600, 400);
    // Red at alpha 0x80 over blue: red is 255 * 128 / 255 = 128 and blue is 255 * 127 / 255 = 127,
    // with 2 allowed for rounding.
    EXPECT_NEAR(static_cast<int>((uiPixel >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(uiPixel & 0xFF), 127, 2);
}

TEST_F(RootTest, DisabledBackgroundDrawsNothing)
{
    WriteDialog("Main.xml");
    Config(0, NoLists(), "Main", 0, "<BackgroundEnabled>false</BackgroundEnabled><BackgroundColor>0xFFFF0000</BackgroundColor>");
    std::fill(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end(), 0xFF0000FFu);
    CFootlightGUI& rkRoot = Root();
    Run(20);
    EXPECT_FALSE(rkRoot.DoDraw());
    // The pixel at (600, 400) lies outside the 400 x 300 dialog, so with the background off it
    // keeps the blue it was filled with.
    EXPECT_EQ(m_pkScreen->At(600, 400), 0xFF0000FFu);
}

TEST_F(RootTest, FunctionKeysToggleTheToolsAndPassEveryKeyOn)
{
    CFootlightGUI& rkRoot = Root();
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    // Graphics profiling is turned on by itself first, so the check below shows that F2 sets it to
    // the new CPU state rather than flipping it.
    rkProfiler.SetGraphicsProfilingActive(true);  // on by itself: F2 makes it follow the CPU flag
    const bool bCPU = rkProfiler.IsCPUProfilingActive();
    // Every function key returns false, so it also passes on to other handlers.
    EXPECT_FALSE(rkRoot.DoKeyDown(GK_F2, 0));
    EXPECT_EQ(rkProfiler.IsCPUProfilingActive(), !bCPU);
    EXPECT_EQ(rkProfiler.IsGraphicsProfilingActive(), !bCPU);
    EXPECT_FALSE(rkRoot.DoKeyDown(GK_F2, 0));
    EXPECT_EQ(rkProfiler.IsCPUProfilingActive(), bCPU);
    EXPECT_EQ(rkProfiler.IsGraphicsProfilingActive(), bCPU);

    const bool bMemory = rkProfiler.IsMemoryProfilingActive();
    EXPECT_FALSE(rkRoot.DoKeyDown(GK_F3, 0));
    EXPECT_EQ(rkProfiler.IsMemoryProfilingActive(), !bMemory);
    EXPECT_EQ(rkProfiler.IsMemoryUsageBarActive(), !bMemory);

    const bool bInvalidation = rkProfiler.IsInvalidationActive();
    EXPECT_FALSE(rkRoot.DoKeyDown(GK_F4, 0));
    EXPECT_EQ(rkProfiler.IsInvalidationActive(), !bInvalidation);

    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const bool bFiltered = rkGfx.GetFilteredBlit();
    EXPECT_FALSE(rkRoot.DoKeyDown(GK_F6, 0));
    EXPECT_EQ(rkGfx.GetFilteredBlit(), !bFiltered);

    // Keys that have no tool behind them are passed on in the same way, GK_NONE included.
    for (GUIKeyIdentifier_t eKey : {GK_ACTION, GK_UP, GK_NONE})
        EXPECT_FALSE(rkRoot.DoKeyDown(eKey, 0));
}

TEST_F(RootTest, F5ExportsTheRunningGUIToExportXml)
{
    WriteDialog("Main.xml");
    Config(0, NoLists(), "Main");
    CFootlightGUI& rkRoot = Root();
    char acOld[4096];
    ASSERT_NE(getcwd(acOld, sizeof(acOld)), nullptr);
    // The export is written to the working folder, so the test moves into the temporary folder for
    // the key press and moves back before checking anything.
    ASSERT_EQ(chdir((m_kDir / "").c_str()), 0);
    // Placing "old" in the file first shows that the export replaces the file instead of appending
    // to it.
    WriteText(m_kDir / "export.xml", "old");
    EXPECT_FALSE(rkRoot.DoKeyDown(GK_F5, 0));
    ASSERT_EQ(chdir(acOld), 0);
    std::ifstream kIn(m_kDir / "export.xml");
    const std::string kText((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(kText.find("<ObjectID>7</ObjectID>"), std::string::npos) << "the dialog is in the export";
    EXPECT_NE(kText.find("<ObjectID>8</ObjectID>"), std::string::npos);
    EXPECT_EQ(kText.find("old"), std::string::npos) << "the file is overwritten";
}

// F1 and F5 in a folder that cannot take their files: an ERROR line names the folder, and no
// file, whole or half-written, is left there.
struct ToolKeyRow_t
{
    // This name is only used as the name of the test case.
    const char* m_pcName;
    GUIKeyIdentifier_t m_eKey;
    // The message must match the trace text exactly. It is checked inside "ERROR:
    // CFootlightGUI::DoKeyDown: ... to the folder <path>".
    const char* m_pcError;
};

class RootToolKeyTest : public RootTest, public ::testing::WithParamInterface<ToolKeyRow_t>
{
protected:
    void SetUp() override
    {
        RootTest::SetUp();
        // The test leaves the working folder in a removed or size-limited folder. TearDown returns
        // to the folder saved here before the base TearDown runs.
        ASSERT_NE(getcwd(m_acOld, sizeof(m_acOld)), nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir(m_acOld), 0);
        RootTest::TearDown();
    }
    static std::vector<std::string> Files(const std::string& kDir)
    {
        std::vector<std::string> ak;
        // The error_code overload makes an unreadable folder give an empty list instead of
        // throwing.
        std::error_code kError;
        for (const auto& rkEntry : std::filesystem::directory_iterator(kDir, kError))
            ak.push_back(rkEntry.path().filename().string());
        return ak;
    }
    char m_acOld[4096];
};

TEST_P(RootToolKeyTest, FolderThatCannotTakeTheFileIsNamedAndNothingIsLeft)
{
    const ToolKeyRow_t& r = GetParam();
    WriteDialog("Main.xml");
    Config(0, NoLists(), "Main");
    CFootlightGUI& rkRoot = Root();

    // A working folder that was removed.
    const std::string kGone = m_kDir / "gone";
    ASSERT_EQ(mkdir(kGone.c_str(), 0755), 0);
    ASSERT_EQ(chdir(kGone.c_str()), 0);
    // The process now stands in a folder that no longer exists, so any file it creates there
    // fails.
    ASSERT_EQ(rmdir(kGone.c_str()), 0);
    m_kTrace.Clear();
    EXPECT_FALSE(rkRoot.DoKeyDown(r.m_eKey, 0));
    EXPECT_EQ(m_kTrace.Count(std::string("ERROR: CFootlightGUI::DoKeyDown: ") + r.m_pcError + " to the folder " +
                             kGone),
              1u);

    // A folder that takes only the first bytes of a file (the limit stands for a full disk).
    const std::string kSmall = m_kDir / "small";
    ASSERT_EQ(mkdir(kSmall.c_str(), 0755), 0);
    ASSERT_EQ(chdir(kSmall.c_str()), 0);
    m_kTrace.Clear();
    struct rlimit kOld;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kOld), 0);
    struct rlimit kSmallLimit = kOld;
    kSmallLimit.rlim_cur = 100;
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Once the
    // signal is ignored, the write fails with an error instead.
    void (*pfnOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &kSmallLimit), 0);
    EXPECT_FALSE(rkRoot.DoKeyDown(r.m_eKey, 0));
    // The limit and the old handler are restored right after the key press, before any check that
    // could stop the test.
    setrlimit(RLIMIT_FSIZE, &kOld);
    signal(SIGXFSZ, pfnOldHandler);
    EXPECT_EQ(m_kTrace.Count(std::string("ERROR: CFootlightGUI::DoKeyDown: ") + r.m_pcError + " to the folder " +
                             kSmall + ".\n"),
              1u);
    // An empty folder shows that the file cut short at 100 bytes was removed and not left
    // half-written.
    EXPECT_EQ(Files(kSmall), std::vector<std::string>{});

    // The same key in a folder that takes it writes its file.
    m_kTrace.Clear();
    // The same folder without the limit takes the file, so the failure above came from the limit
    // and not from the folder.
    EXPECT_FALSE(rkRoot.DoKeyDown(r.m_eKey, 0));
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
    EXPECT_EQ(Files(kSmall).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, RootToolKeyTest,
                         ::testing::Values(ToolKeyRow_t{"F1", GK_F1, "the screenshot could not be written"},
                                           ToolKeyRow_t{"F5", GK_F5, "export.xml could not be written"}),
                         [](const auto& kInfo) { return std::string(kInfo.param.m_pcName); });

TEST_F(RootTest, SigintEndsTheLoopAndTheOldHandlerReturnsAfterwards)
{
    // SIGINT is set to be ignored first, so the handler the root replaces is known.
    struct sigaction kMine;
    std::memset(&kMine, 0, sizeof(kMine));
    kMine.sa_handler = SIG_IGN;
    struct sigaction kOld;
    ASSERT_EQ(sigaction(SIGINT, &kMine, &kOld), 0);
    {
        CFootlightGUI& rkRoot = Root();
        (void)rkRoot;
        struct sigaction kNow;
        sigaction(SIGINT, nullptr, &kNow);
        // While the root lives, SIGINT goes to the shell's handler.
        EXPECT_EQ(kNow.sa_handler, &NFootlight::sigint_handler);
        raise(SIGINT);
        // The signal only takes effect at the next pass: RunOnce then returns false, which ends
        // the main loop.
        EXPECT_FALSE(CGUI::GetInstance().RunOnce()) << "the pass after the signal ends the loop";
        // Deleting the root inside the block is what puts the handler it found back in place, and
        // the check below verifies that.
        m_pkRoot.reset();
    }
    struct sigaction kNow;
    sigaction(SIGINT, nullptr, &kNow);
    EXPECT_EQ(kNow.sa_handler, SIG_IGN);
    sigaction(SIGINT, &kOld, nullptr);
}
}  // namespace
