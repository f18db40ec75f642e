// The shell configuration reader on files the tests write: every file version with its gates,
// the layer values, and the refusals of bad content.
#include "DemoTestSupport.h"
#include "GUIException.h"
#include "GUIStreamingException.h"

#include <sstream>
#include <sys/stat.h>

namespace
{
// Describes one test file for ConfigXML; the defaults give a version 6 file, 1024 by 600, with
// Resizable, a profiling group and no layer groups.
struct ConfigFile_t
{
    int m_iVersion = 6;
    bool m_bResizableTag = true;  // written when the version has it
    bool m_bProfiling = true;
    std::string m_kLayers;        // the "Layer" groups
    int m_iLayerCount = 0;
    int m_iWidth = 1024;
    int m_iHeight = 600;
};

// One element on its own line; the value is inserted as given, with no escaping.
std::string Element(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}

// A Layer group whose six elements always come in the same order: ID, Width, PaddedWidth, Height,
// ColorFormat, BufferCount.
std::string Layer(unsigned uiID, unsigned uiWidth, unsigned uiPadded, unsigned uiHeight, unsigned uiFormat,
                  unsigned uiBuffers)
{
    return "<Layer>\n" + Element("ID", std::to_string(uiID)) + Element("Width", std::to_string(uiWidth)) +
           Element("PaddedWidth", std::to_string(uiPadded)) + Element("Height", std::to_string(uiHeight)) +
           Element("ColorFormat", std::to_string(uiFormat)) + Element("BufferCount", std::to_string(uiBuffers)) +
           "</Layer>\n";
}

// The file as the table of the format lays it out for the version.
std::string ConfigXML(const ConfigFile_t& k)
{
    // Every gate below compares against this number, so a version above 6 gets the full version 6
    // layout and a negative one the bare top-level layout.
    const int v = k.m_iVersion;
    std::ostringstream s;
    s << "<Configuration>\n" << Element("FileVersion", std::to_string(v));
    // From version 5 on, the screen sizes sit in a Display group and the layers in a Layers group;
    // below 5 there is no layer section, so m_kLayers and m_iLayerCount are not written.
    if (v >= 5)
        s << "<Display>\n";
    s << Element("ScreenWidth", std::to_string(k.m_iWidth)) << Element("ScreenHeight", std::to_string(k.m_iHeight));
    // Resizable is written from version 2 on and also for negative versions, so the
    // negative-version bad-content row carries it too.
    if (k.m_bResizableTag && (v >= 2 || v < 0))
        s << Element("Resizable", "true");
    if (v >= 5)
        s << "</Display>\n<Layers>\n" << Element("LayerCount", std::to_string(k.m_iLayerCount)) << k.m_kLayers
          << "</Layers>\n";
    // The resource names are written for every version; only their Resources wrapper depends on
    // the version.
    s << Element("ResourcePathPrefix", "prefix/");
    if (v >= 5)
        s << "<Resources>\n";
    // Animations appears from version 3 on, which is why the version rows expect an empty name for
    // 0 to 2.
    if (v >= 3)
        s << Element("Animations", "anims");
    s << Element("Images", "imgs") << Element("Fonts", "fnts") << Element("Sounds", "snds")
      << Element("GeneralResources", "gens") << Element("DataPool", "pool") << Element("Properties", "props")
      << Element("Language", "lang");
    if (v >= 5)
        s << "</Resources>\n";
    // StreamingMode 1 is read back as FILE_TYPE_BINARY, and the background colour keeps its alpha
    // byte, 0x80.
    s << Element("BackgroundEnabled", "true") << Element("BackgroundColor", "0x80FF0000") << Element("Dialog", "Main")
      << Element("StreamingMode", "1");
    // Version 5 and 6 only: the profiling flag, then the group only when the flag is true.
    if (v >= 5)
    {
        s << Element("ProfilingActive", k.m_bProfiling ? "true" : "false");
        if (k.m_bProfiling)
        {
            s << "<Profiling>\n"
              << Element("MemoryAvailable", "1000") << Element("MemoryUsageWarning", "600")
              << Element("MemoryUsageAlert", "900");
            // The profiling font exists only from version 6, so version 5 reads it as 0.
            if (v >= 6)
                s << Element("Font", "7");
            s << "</Profiling>\n";
        }
        // The wrapper and FreeType values are written whether or not the profiling group is there.
        s << Element("GfxWrap", "3") << Element("FntWrap", "1") << Element("FTCacheSize", "4096")
          << Element("FTMaxFaces", "5");
    }
    s << "</Configuration>\n";
    return s.str();
}

// Each test reads files written into its own temporary directory through the resource file
// handler.
class ConfiguratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops the handler left by an earlier test before the prefix is set, so no prefix or open
        // file carries over.
        CGUIResourceFileHandler::DeleteInstance();
        // The empty last part ends the prefix with a separator, so a bare name such as "cfg.xml"
        // is read from the temporary directory.
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(Str(m_kDir / ""));
        // Trace counts in the tests then see only lines written during that test.
        m_kTrace.Clear();
    }
    void TearDown() override
    {
        // Checked after every test, including those where LoadConfiguration threw, so a file left
        // open on an error path fails here.
        EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles(), 0u)
            << "the configuration file is closed on every path";
        CGUIResourceFileHandler::DeleteInstance();
    }
    // Reads the text as "cfg.xml"; true when it was read completely.
    bool Load(const std::string& kText)
    {
        // Exceptions from LoadConfiguration are not caught here; the bad-content tests expect them
        // through EXPECT_THROW.
        WriteText(m_kDir / "cfg.xml", kText);
        return m_kConfig.LoadConfiguration(uB_String("cfg.xml"));
    }

    CTempDir m_kDir;
    // A new reader per test, so values from one load never reach another test.
    NFootlight::Configurator m_kConfig;
    CTraceCapture m_kTrace;
};

TEST_F(ConfiguratorTest, DefaultsAndEmptyNameKeepThem)
{
    // An empty name is accepted without reading anything and leaves every getter at the defaults
    // checked below.
    EXPECT_TRUE(m_kConfig.LoadConfiguration(uB_String()));
    EXPECT_EQ(m_kConfig.GetVersion(), 0u);
    EXPECT_EQ(m_kConfig.GetScreenWidth(), 0);
    EXPECT_EQ(m_kConfig.GetScreenHeight(), 0);
    EXPECT_FALSE(m_kConfig.IsBackgroundEnabled());
    EXPECT_EQ(m_kConfig.GetBackgroundColor(), 0xFF000000u);
    // The default is XML; a file's StreamingMode 1 turns it into binary.
    EXPECT_EQ(m_kConfig.GetStreamingMode(), FILE_TYPE_XML);
    EXPECT_TRUE(m_kConfig.GetDialogFileName().IsEmpty());
    EXPECT_EQ(m_kConfig.GetGfxWrap(), CGUICommonEnums::UDRW);
    EXPECT_EQ(m_kConfig.GetFntWrap(), CGUICommonEnums::FREETYPE);
    EXPECT_EQ(m_kConfig.GetLayerCount(), 0u);
    // Nothing at all is traced for the empty name, not even an open message.
    EXPECT_TRUE(m_kTrace.Lines().empty());
}

// One row per file version: what each version carries and what stays at its default.
struct VersionRow_t
{
    int m_iVersion;
    bool m_bResizable;
    const char* m_pcAnimations;
    // False below version 5, where the file has no ProfilingActive element.
    bool m_bProfiling;        // read from the file (versions 5 and 6)
    // 0 when no profiling group is read; the warning and alert values are then expected to be 0 as
    // well.
    unsigned m_uiMemory;      // MemoryAvailable
    int m_iFont;              // profiling font
    // 1 where the file has no GfxWrap element, 3 where it writes one; the FreeType values are
    // expected only in the latter case.
    unsigned m_uiGfxWrap;
};

class ConfiguratorVersionTest : public ConfiguratorTest, public ::testing::WithParamInterface<VersionRow_t>
{
};

TEST_P(ConfiguratorVersionTest, ReadsEveryItemOfItsVersion)
{
    const VersionRow_t& r = GetParam();
    ConfigFile_t kFile;
    kFile.m_iVersion = r.m_iVersion;
    ASSERT_TRUE(Load(ConfigXML(kFile)));
    EXPECT_EQ(m_kConfig.GetVersion(), static_cast<uB_UInt>(r.m_iVersion));
    EXPECT_EQ(m_kConfig.GetScreenWidth(), 1024);
    EXPECT_EQ(m_kConfig.GetScreenHeight(), 600);
    EXPECT_EQ(m_kConfig.IsWindowResizable(), r.m_bResizable);
    EXPECT_EQ(ToStdString(m_kConfig.GetResourcePathPrefix()), "prefix/");
    EXPECT_EQ(ToStdString(m_kConfig.GetAnimationsFileName()), r.m_pcAnimations);
    EXPECT_EQ(ToStdString(m_kConfig.GetImageFileName()), "imgs");
    EXPECT_EQ(ToStdString(m_kConfig.GetFontFileName()), "fnts");
    EXPECT_EQ(ToStdString(m_kConfig.GetSoundFileName()), "snds");
    EXPECT_EQ(ToStdString(m_kConfig.GetGenResFileName()), "gens");
    EXPECT_EQ(ToStdString(m_kConfig.GetDataPoolFileName()), "pool");
    EXPECT_EQ(ToStdString(m_kConfig.GetPropertyFileName()), "props");
    EXPECT_EQ(ToStdString(m_kConfig.GetLanguageFileName()), "lang");
    EXPECT_TRUE(m_kConfig.IsBackgroundEnabled());
    EXPECT_EQ(m_kConfig.GetBackgroundColor(), 0x80FF0000u);
    EXPECT_EQ(ToStdString(m_kConfig.GetDialogFileName()), "Main");
    EXPECT_EQ(m_kConfig.GetStreamingMode(), FILE_TYPE_BINARY);
    EXPECT_EQ(m_kConfig.IsProfilingActive(), r.m_bProfiling);
    EXPECT_EQ(m_kConfig.GetMemoryAvailable(), r.m_uiMemory);
    EXPECT_EQ(m_kConfig.GetMemoryUsageWarning(), r.m_uiMemory == 0 ? 0u : 600u);
    EXPECT_EQ(m_kConfig.GetMemoryUsageAlert(), r.m_uiMemory == 0 ? 0u : 900u);
    EXPECT_EQ(static_cast<int>(m_kConfig.GetProfilingFont()), r.m_iFont);
    EXPECT_EQ(static_cast<unsigned>(m_kConfig.GetGfxWrap()), r.m_uiGfxWrap);
    EXPECT_EQ(m_kConfig.GetFTCacheSize(), r.m_uiGfxWrap == 3 ? 4096u : 0u);
    EXPECT_EQ(m_kConfig.GetFTMaxFaces(), r.m_uiGfxWrap == 3 ? 5u : 0u);
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
    // Exactly one open message for the single load.
    EXPECT_EQ(m_kTrace.Count("Configurator::LoadConfiguration: Opened file \"cfg.xml\".\n"), 1u);
}

// One row per version 0 to 6; the rows are named V0 to V6 after the version.
INSTANTIATE_TEST_SUITE_P(Versions, ConfiguratorVersionTest,
                         ::testing::Values(VersionRow_t{0, false, "", false, 0, 0, 1},
                                           VersionRow_t{1, false, "", false, 0, 0, 1},
                                           VersionRow_t{2, true, "", false, 0, 0, 1},
                                           VersionRow_t{3, true, "anims", false, 0, 0, 1},
                                           VersionRow_t{4, true, "anims", false, 0, 0, 1},
                                           VersionRow_t{5, true, "anims", true, 1000, 0, 3},
                                           VersionRow_t{6, true, "anims", true, 1000, 7, 3}),
                         [](const auto& kInfo) { return "V" + std::to_string(kInfo.param.m_iVersion); });

// With profiling off, the group and its values are absent, but GfxWrap 3 and FntWrap 1 are still
// read, as OGL and GLYPHLIB.
TEST_F(ConfiguratorTest, Version5WithoutProfilingHasNoGroupButTheWrapperValues)
{
    ConfigFile_t kFile;
    kFile.m_iVersion = 5;
    kFile.m_bProfiling = false;
    ASSERT_TRUE(Load(ConfigXML(kFile)));
    EXPECT_FALSE(m_kConfig.IsProfilingActive());
    EXPECT_EQ(m_kConfig.GetMemoryAvailable(), 0u);
    EXPECT_EQ(m_kConfig.GetGfxWrap(), CGUICommonEnums::OGL);
    EXPECT_EQ(m_kConfig.GetFntWrap(), CGUICommonEnums::GLYPHLIB);
    EXPECT_EQ(m_kConfig.GetFTCacheSize(), 4096u);
    EXPECT_EQ(m_kConfig.GetFTMaxFaces(), 5u);
}

// The first layer is read in full; the second is checked only by ID, which shows that the index
// follows file order.
TEST_F(ConfiguratorTest, LayersAreReadInFileOrderAndLookedUpByIndex)
{
    ConfigFile_t kFile;
    kFile.m_iLayerCount = 2;
    kFile.m_kLayers = Layer(7, 320, 336, 200, CGUICommonEnums::ARGB_4444, 2) +
                      Layer(9, 100, 100, 50, CGUICommonEnums::ARGB_8888, 1);
    ASSERT_TRUE(Load(ConfigXML(kFile)));
    ASSERT_EQ(m_kConfig.GetLayerCount(), 2u);
    const LayerConfiguration_t& a = m_kConfig.GetLayerConfig(0);
    EXPECT_EQ(a.m_uiLayerID, 7u);
    EXPECT_EQ(a.m_uiWidth, 320u);
    EXPECT_EQ(a.m_uiPaddedWidth, 336u);
    EXPECT_EQ(a.m_uiHeight, 200u);
    EXPECT_EQ(a.m_ePixFormat, CGUICommonEnums::ARGB_4444);
    EXPECT_EQ(a.m_uiNumBuffers, 2u);
    // Main-layer, visibility and alpha are not in the file, so they stay false, false and 255.
    EXPECT_FALSE(a.m_bMainLayer);
    EXPECT_FALSE(a.m_bVisible);
    EXPECT_EQ(a.m_ubAlpha, 255);
    EXPECT_EQ(m_kConfig.GetLayerConfig(1).m_uiLayerID, 9u);

    // Only the out-of-bounds message should be counted for the failing lookup.
    m_kTrace.Clear();
    // The index equals the count, one past the last layer.
    EXPECT_THROW(m_kConfig.GetLayerConfig(2), CGUIException);
    EXPECT_EQ(m_kTrace.Count("Configurator::GetLayerConfig: requested index is out of bounds.\n"), 1u);
}

TEST_F(ConfiguratorTest, LayerCountZeroLeavesNoLayers)
{
    ConfigFile_t kFile;
    // The default file is version 6 with LayerCount 0 and no groups, so index 0 is already out of
    // bounds.
    ASSERT_TRUE(Load(ConfigXML(kFile)));
    EXPECT_EQ(m_kConfig.GetLayerCount(), 0u);
    EXPECT_THROW(m_kConfig.GetLayerConfig(0), CGUIException);
}

TEST_F(ConfiguratorTest, MissingFileLogsAndReturnsFalse)
{
    // A name with no file behind it returns false, with no exception.
    EXPECT_FALSE(m_kConfig.LoadConfiguration(uB_String("absent.xml")));
    EXPECT_EQ(m_kTrace.Count("Configurator::LoadConfiguration: Could not open file \"absent.xml\".\n"), 1u);
}

// A file that is there but cannot serve is named for what it is, not reported as missing.
TEST_F(ConfiguratorTest, EmptyFileOrFolderIsReportedAsSuch)
{
    struct
    {
        const char* m_pcName;
        const char* m_pcProblem;
    } akRows[] = {{"empty.xml", "is empty"}, {"folder.xml", "is a folder, not a file"}};
    WriteText(m_kDir / "empty.xml", "");
    // A directory carrying a file name, to be refused as a folder.
    ASSERT_EQ(mkdir((m_kDir / "folder.xml").c_str(), 0755), 0);
    for (const auto& r : akRows)
    {
        SCOPED_TRACE(r.m_pcName);
        m_kTrace.Clear();
        EXPECT_FALSE(m_kConfig.LoadConfiguration(uB_String(r.m_pcName)));
        EXPECT_EQ(m_kTrace.Count(std::string("ERROR: Configurator::LoadConfiguration: The configuration file \"") +
                                 r.m_pcName + "\" " + r.m_pcProblem + ".\n"),
                  1u);
        EXPECT_EQ(m_kTrace.Count("Could not find file"), 0u);
        // The specific refusal is the only error line for each row.
        EXPECT_EQ(m_kTrace.Count("ERROR"), 1u);
    }
}

// One past the highest version ConfigXML knows, laid out like version 6.
TEST_F(ConfiguratorTest, Version7GivesThreeErrorLinesAndAStreamingException)
{
    ConfigFile_t kFile;
    kFile.m_iVersion = 7;
    EXPECT_THROW(Load(ConfigXML(kFile)), CGUIStreamingException);
    EXPECT_EQ(m_kTrace.Count("ERROR: "), 3u);
    EXPECT_EQ(m_kTrace.Count("Configurator::LoadConfiguration: Invalid file version 7.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("Caught an exception while reading the configuration file.\n"), 1u);
    // The failing load leaves the version at its default of 0.
    EXPECT_EQ(m_kConfig.GetVersion(), 0u) << "the refused version is not stored";
}

// Content that must not reach the rest of the program: each refused like a malformed file.
struct BadRow_t
{
    const char* m_pcWhat;
    // A function, so each row's text is built only when that row runs.
    std::function<std::string()> m_kText;
};

class ConfiguratorBadContentTest : public ConfiguratorTest, public ::testing::WithParamInterface<BadRow_t>
{
};

TEST_P(ConfiguratorBadContentTest, FailsWithAStreamingException)
{
    EXPECT_THROW(Load(GetParam().m_kText()), CGUIStreamingException) << GetParam().m_pcWhat;
    // Every refusal goes through the same catch message, once per load.
    EXPECT_EQ(m_kTrace.Count("Caught an exception while reading the configuration file.\n"), 1u);
}

// A default version 6 file with one layer group and a LayerCount of 1 to match it.
ConfigFile_t WithLayer(const std::string& kLayer)
{
    ConfigFile_t k;
    k.m_iLayerCount = 1;
    k.m_kLayers = kLayer;
    return k;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConfiguratorBadContentTest,
    ::testing::Values(
        BadRow_t{"version 1 with Resizable",
                 [] {
                     ConfigFile_t k;
                     k.m_iVersion = 1;
                     std::string s = ConfigXML(k);
                     // Inserted just after the screen sizes, where version 2 and later put it,
                     // because ConfigXML leaves it out below version 2.
                     s.insert(s.find("<ResourcePathPrefix>"), Element("Resizable", "true"));
                     return s;
                 }},
        BadRow_t{"negative version", [] {
                     ConfigFile_t k;
                     k.m_iVersion = -1;
                     return ConfigXML(k);
                 }},
        BadRow_t{"layer count beyond the groups", [] {
                     ConfigFile_t k = WithLayer(Layer(1, 10, 10, 10, CGUICommonEnums::ARGB_8888, 1));
                     // Claims two layers where only one group follows.
                     k.m_iLayerCount = 2;
                     return ConfigXML(k);
                 }},
        BadRow_t{"layer width 0", [] { return ConfigXML(WithLayer(Layer(1, 0, 0, 10, CGUICommonEnums::ARGB_8888, 1))); }},
        BadRow_t{"layer height 32768",
                 [] { return ConfigXML(WithLayer(Layer(1, 10, 10, 32768, CGUICommonEnums::ARGB_8888, 1))); }},
        BadRow_t{"padded width below width",
                 [] { return ConfigXML(WithLayer(Layer(1, 100, 99, 10, CGUICommonEnums::ARGB_8888, 1))); }},
        BadRow_t{"buffer count 0", [] { return ConfigXML(WithLayer(Layer(1, 10, 10, 10, CGUICommonEnums::ARGB_8888, 0))); }},
        BadRow_t{"buffer count 3", [] { return ConfigXML(WithLayer(Layer(1, 10, 10, 10, CGUICommonEnums::ARGB_8888, 3))); }},
        BadRow_t{"unknown colour format", [] { return ConfigXML(WithLayer(Layer(1, 10, 10, 10, 0x4000099, 1))); }},
        BadRow_t{"screen width 0", [] {
                     ConfigFile_t k;
                     k.m_iWidth = 0;
                     return ConfigXML(k);
                 }},
        BadRow_t{"screen height 40000", [] {
                     ConfigFile_t k;
                     k.m_iHeight = 40000;
                     return ConfigXML(k);
                 }},
        BadRow_t{"misnamed tag", [] {
                     std::string s = ConfigXML(ConfigFile_t());
                     const size_t t = s.find("<Images>");
                     // 8 and 9 are the lengths of the opening and closing Images tags, so only the
                     // name changes.
                     s.replace(t, 8, "<Imagez>");
                     s.replace(s.find("</Images>"), 9, "</Imagez>");
                     return s;
                 }},
        BadRow_t{"truncated", [] {
                     const std::string s = ConfigXML(ConfigFile_t());
                     // Ends just before Dialog, so the rest of the items and the closing
                     // Configuration tag are missing.
                     return s.substr(0, s.find("<Dialog>"));
                 }}),
    [](const auto& kInfo) { return RowName(kInfo.param.m_pcWhat); });

TEST_F(ConfiguratorTest, ValuesReadBeforeAFailureStay)
{
    // A buffer count of 5 fails after the screen sizes have already been read.
    ConfigFile_t kFile = WithLayer(Layer(1, 10, 10, 10, CGUICommonEnums::ARGB_8888, 5));
    EXPECT_THROW(Load(ConfigXML(kFile)), CGUIStreamingException);
    EXPECT_EQ(m_kConfig.GetScreenWidth(), 1024);
    // The failing layer is not kept, while the screen width read before it is.
    EXPECT_EQ(m_kConfig.GetLayerCount(), 0u);
}
}  // namespace
