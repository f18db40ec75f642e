// Tests of the resource registry on real back ends: request counting per kind, registration, queries, release, dynamic IDs and missing wrappers.
#include "Streaming/StreamTestSupport.h"
#include "FontFiles.h"
#include "ResourceIds.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxTestDoubles.h"
#include "GfxWrapuDrw.h"
#include "PngFile.h"
#include "RecordingSndWrap.h"
#include "TraceCapture.h"
#include "uB_File.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef CGUIResourceManager R;
typedef CGUICommonEnums E;

// The test screen is 64 by 48 pixels, so the frame buffer holds W * H = 3072 values of 32 bits
// each.
const uB_UInt W = 64;
const uB_UInt H = 48;

// These turn a plain int into the kind's ID type, so tests can pass IDs outside every declared
// member, such as -78, 117 or INT_MIN.
FontResource_t Fnt(int i) { return static_cast<FontResource_t>(i); }
SoundResource_t Snd(int i) { return static_cast<SoundResource_t>(i); }
ColorResource_t Col(int i) { return static_cast<ColorResource_t>(i); }

// The software back end over a frame buffer of the test, with its protected image operations open.
class CProbeGfx : public CGfxWrapuDrw
{
public:
    // The screen is created in the constructor, so the graphics wrapper is ready before any test
    // registers or loads an image; the using declarations make LoadImg and GetImageSize callable
    // from the tests.
    explicit CProbeGfx(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) { CreateScreen(); }
    using CGfxWrap::LoadImg;
    using CGfxWrapuDrw::GetImageSize;
};

// Reads the whole content it is given.
class CContentReader : public CGUIGeneralResourceInterpreter
{
public:
    // The string is sized to the file's length first, and then Read8 fills it in place.
    // GeneralContent uses this to show which text the general resource manager holds for an ID.
    void Interpret(uB_File* pkFile) override
    {
        m_kContent.assign(pkFile->GetFilesize(), '\0');
        pkFile->Read8(reinterpret_cast<uB_UByte*>(&m_kContent[0]), pkFile->GetFilesize());
    }
    std::string m_kContent;
};

// Each OnResourceChange call adds one, so tests can count how often the general resource manager
// reports a load of a watched ID.
class CCountingObserver : public CGUIGeneralResourceObserver
{
public:
    void OnResourceChange() override { ++m_iTold; }
    int m_iTold = 0;
};

class GUIResourceManagerTest : public ::testing::Test
{
protected:
    // m_apBuffer points into m_kFrame and m_kEnv reads m_apBuffer. Both are initialised in
    // declaration order, so m_kFrame must stay declared before m_apBuffer and m_kEnv.
    GUIResourceManagerTest()
        : m_kFrame(W * H, 0u),
          m_apBuffer{m_kFrame.data()},
          m_kEnv(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, W, H, 1, m_apBuffer, false)
    {
    }

    // Both singletons left by an earlier test are deleted first, so each test starts from fresh
    // tables. The wrappers are then built before any registry call.
    void SetUp() override
    {
        R::DeleteInstance();
        CGUIGeneralResourceManager::DeleteInstance();
        m_pkGfx.reset(new CProbeGfx(&m_kEnv));
        // Creation must succeed, or the test stops here, because the next line casts the component
        // manager's font wrapper to the FreeType type.
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        // The cast holds only because the font instance was just created as CFntWrapFreeType.
        // Tests that replace the font wrapper stop using m_pkFont.
        m_pkFont = static_cast<CFntWrapFreeType*>(&Manager().GetFntWrap());
        // true lets this sound wrapper grow its table. WrapperThatRefusesToGrowGivesTheDummyID
        // builds one with false to show the refusal.
        m_pkSnd.reset(new CRecordingSndWrap(true));
        m_kSmall = m_kDir.File("small.png");
        m_kLarge = m_kDir.File("large.png");
        // The two PNG files differ in size, 4x4 (16 pixels) and 8x6 (48 pixels), so tests can tell
        // by width or height which file is loaded under an ID.
        ASSERT_TRUE(WritePngFile(m_kSmall, 4, 4, std::vector<uint32_t>(16, 0xFF00FF00u), false));
        ASSERT_TRUE(WritePngFile(m_kLarge, 8, 6, std::vector<uint32_t>(48, 0xFFFF0000u), false));
        // The two XML files have distinct content, so GeneralContent can show which file a general
        // resource holds after a reload.
        m_kLayout = TextFile("layout.xml", "<layout/>");
        m_kOther = TextFile("other.xml", "<other/>");
    }
    // The registry is deleted first, while the wrappers it unloads through still exist. The sound,
    // font and graphics wrappers follow, and the general resource manager goes last.
    void TearDown() override
    {
        R::DeleteInstance();
        m_pkSnd.reset();
        CFntWrap::DeleteInstance();
        m_pkGfx.reset();
        CGUIGeneralResourceManager::DeleteInstance();
    }

    // The registry and the font and general resource managers are all reached through the
    // component manager singleton.
    static CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
    static R& Reg() { return Manager().GetResourceManager(); }
    std::string TextFile(const std::string& kName, const std::string& kContent)
    {
        const std::string kPath = m_kDir.File(kName);
        std::ofstream(kPath, std::ios::binary) << kContent;
        return kPath;
    }

    // An image counts as loaded only if the wrapper knows the ID and reports a non-zero size for
    // it; both conditions must hold.
    bool ImageLoaded(int iID) { return m_pkGfx->ImageExists(Img(iID)) && m_pkGfx->GetImageSize(Img(iID)) > 0; }
    // A font counts as loaded when the FreeType wrapper maps the ID to a font other than
    // DUMMY_FONT.
    bool FontLoaded(int iID) { return m_pkFont->GetReferencedFontID(Fnt(iID)) != DUMMY_FONT; }
    // The content held for the ID, "<none>" when nothing is loaded.
    std::string GeneralContent(int iID)
    {
        CContentReader kReader;
        try
        {
            Manager().GetGeneralResourceManager().ApplyInterpreter(Res(iID), kReader);
        }
        catch (const CGUIException&)
        {
            return "<none>";
        }
        return kReader.m_kContent;
    }
    // Lines that mention the registry.
    size_t RegistryLines() const { return m_kTrace.Count("CGUIResourceManager"); }

    // This collects trace output. Tests clear it before a step and then count the lines or
    // substrings that step produced.
    CTraceCapture m_kTrace;
    // This directory holds the PNG and XML files that SetUp and some tests write.
    CTempDir m_kDir;
    std::vector<uint32_t> m_kFrame;
    void* m_apBuffer[1];
    CGfxEnv m_kEnv;
    // These back ends are owned here. Resetting one inside a test removes that wrapper, to show
    // how the registry acts without it.
    std::unique_ptr<CProbeGfx> m_pkGfx;
    // This pointer is not owned: it points at the font singleton, which CFntWrap::DeleteInstance
    // destroys.
    CFntWrapFreeType* m_pkFont = nullptr;
    std::unique_ptr<CRecordingSndWrap> m_pkSnd;
    std::string m_kSmall, m_kLarge, m_kLayout, m_kOther;
};

// How one kind is driven and observed; the request-counting rules are the same for all.
struct Kind_t
{
    const char* pcName;
    int iID;         // an ID with a slot (sounds: a dynamic one, the demo declares none)
    int iBeyond;     // the first ID at the wrapper's count
    // The second argument is the permanent flag passed on to the kind's registration call.
    std::function<void(const std::string&, bool)> fnRegister;
    std::function<void(int)> fnRequest;
    std::function<void(int)> fnFree;
    std::function<int(int)> fnCount;
    std::function<bool(int)> fnLoaded;
    // This loads the ID through the wrapper itself, bypassing the registry, so a free at request
    // count 0 can be tested on a loaded resource.
    std::function<void(int)> fnLoadDirectly;
    std::string kPath;
    // These hold the exact error text for iBeyond. The sound and general request messages carry no
    // ID, while every free message does.
    std::string kInvalidRequest;
    std::string kInvalidFree;
};
}  // namespace

TEST_F(GUIResourceManagerTest, EnumerationsFollowTheOneShapeWithTheDemoSizes)
{
    struct Shape_t
    {
        const char* pcName;
        int iStart, iLowest, iCount, iLast;
        uB_UInt uiTable, uiExpectedTable;
    };
    // Each table size is the count member minus the lowest framework member: images 97 - (-77) =
    // 174, fonts 10 - (-2) = 12, sounds 1 - 0 = 1, general 4 - (-4) = 8 and colours 1 - 0 = 1.
    const Shape_t akShapes[] = {
        {"image", IMG_START_TAG, IMG_STDCTRL_SEGMENT_UNFILLED, NOF_IMAGERESOURCES, TARVELO_INTERNAL_IMG,
         cuiNOFImageResources, 174},
        {"font", FNT_START_TAG, FNT_KEYBOARD, NOF_FONTRESOURCES, TARVELO_INTERNAL_FNT, cuiNOFFontResources, 12},
        {"sound", SND_START_TAG, DUMMY_SOUND, NOF_SOUNDRESOURCES, TARVELO_INTERNAL_SND, cuiNOFSoundResources, 1},
        {"general", RES_START_TAG, KBD_LAYOUT_GERMAN, NOF_GENERALRESOURCES, TARVELO_INTERNAL_RES,
         cuiNOFGeneralResources, 8},
        {"colour", COLOR_START_TAG, DUMMY_COLOR, NOF_COLORRESOURCES, TARVELO_INTERNAL_COLORRESOURCE,
         cuiNOFColorResources, 1},
    };
    for (const Shape_t& rk : akShapes)
    {
        SCOPED_TRACE(rk.pcName);
        EXPECT_EQ(rk.iStart, rk.iLowest - 1) << "the start tag lies one below the lowest framework member";
        // The last member of every kind is 2147483647, the largest 32-bit int.
        EXPECT_EQ(rk.iLast, 2147483647);
        EXPECT_EQ(rk.uiTable, rk.uiExpectedTable);
        EXPECT_EQ(rk.uiTable, static_cast<uB_UInt>(rk.iCount - rk.iLowest)) << "count member + framework members";
    }
    // These spot checks pin a few framework members to their negative values.
    EXPECT_EQ(IMG_STDCTRL_CHECKBOX_SELECTED_GRAYEDOUT, -1);
    EXPECT_EQ(IMG_STDCTRL_KNOB_BG, -75);
    EXPECT_EQ(KBD_LAYOUT_ARABIC, -1);
    EXPECT_EQ(FNT_DEFAULT, -1);
}

// Every query accepts the IDs of the table's whole range (the dummy included) and answers from
// the table; below or beyond it, it logs and gives its fixed result.
TEST_F(GUIResourceManagerTest, QueriesAnswerInsideTheTableAndReportOutOfRange)
{
    struct Query_t
    {
        const char* pcName;
        const char* pcKind;
        int iLowest, iHighest;
        std::function<std::string(int)> fnCall;
        std::string kFresh;       // the answer for an unregistered entry
        std::string kOutOfRange;  // the answer out of range
    };
    // S turns each uB_String into std::string, so every query yields one comparable string.
    auto S = [](const uB_String& k) { return ToStdString(k); };
    // The bounds are the table ends: images -77..96 is 174 entries, fonts -2..9 is 12, sounds and
    // colours only 0, and general -4..3 is 8. Most queries give the same answer fresh and out of
    // range; only IsFontPermanent (1 against 0) and the request counts (0 against -1) tell the two
    // cases apart.
    const std::vector<Query_t> akQueries = {
        {"GetImagePath", "image", -77, 96, [&](int i) { return S(Reg().GetImagePath(Img(i))); }, "", ""},
        {"GetFontPath", "font", -2, 9, [&](int i) { return S(Reg().GetFontPath(Fnt(i))); }, "", ""},
        {"GetSoundPath", "sound", 0, 0, [&](int i) { return S(Reg().GetSoundPath(Snd(i))); }, "", ""},
        {"GetGeneralResourcePath", "resource", -4, 3, [&](int i) { return S(Reg().GetGeneralResourcePath(Res(i))); },
         "", ""},
        {"GetFontSize", "font", -2, 9, [&](int i) { return std::to_string(Reg().GetFontSize(Fnt(i))); }, "0", "0"},
        {"GetFontStyle", "font", -2, 9, [&](int i) { return std::to_string(Reg().GetFontStyle(Fnt(i))); }, "0", "0"},
        {"SetFontStyle", "font", -2, 9,
         [&](int i) {
             // The setter returns nothing, so the lambda returns a fixed "-" and only the logging
             // is checked for it.
             Reg().SetFontStyle(Fnt(i), CFntWrap::FNT_BOLD);
             return std::string("-");
         },
         "-", "-"},
        {"GetColorValue", "resource", 0, 0, [&](int i) { return std::to_string(Reg().GetColorValue(Col(i))); }, "0",
         "0"},
        {"IsImagePermanent", "image", -77, 96, [&](int i) { return std::to_string(Reg().IsImagePermanent(Img(i))); },
         "0", "0"},
        {"IsFontPermanent", "font", -2, 9, [&](int i) { return std::to_string(Reg().IsFontPermanent(Fnt(i))); }, "1",
         "0"},
        {"IsSoundPermanent", "sound", 0, 0, [&](int i) { return std::to_string(Reg().IsSoundPermanent(Snd(i))); },
         "0", "0"},
        {"IsGeneralResourcePermanent", "resource", -4, 3,
         [&](int i) { return std::to_string(Reg().IsGeneralResourcePermanent(Res(i))); }, "0", "0"},
        {"GetImageRequestCount", "image", -77, 96,
         [&](int i) { return std::to_string(Reg().GetImageRequestCount(Img(i))); }, "0", "-1"},
        {"GetFontRequestCount", "font", -2, 9, [&](int i) { return std::to_string(Reg().GetFontRequestCount(Fnt(i))); },
         "0", "-1"},
        {"GetSoundRequestCount", "sound", 0, 0,
         [&](int i) { return std::to_string(Reg().GetSoundRequestCount(Snd(i))); }, "0", "-1"},
        {"GetGeneralResourceRequestCount", "resource", -4, 3,
         [&](int i) { return std::to_string(Reg().GetGeneralResourceRequestCount(Res(i))); }, "0", "-1"},
    };
    for (const Query_t& rk : akQueries)
    {
        SCOPED_TRACE(rk.pcName);
        m_kTrace.Clear();
        EXPECT_EQ(rk.fnCall(rk.iLowest), rk.kFresh);
        EXPECT_EQ(rk.fnCall(rk.iHighest), rk.kFresh);
        EXPECT_EQ(RegistryLines(), 0u) << "inside the table nothing is logged";
        // Three out-of-range IDs are tried per query: one below the table, one above it, and
        // INT_MIN, the most negative int.
        for (int iID : {rk.iLowest - 1, rk.iHighest + 1, INT_MIN})
        {
            m_kTrace.Clear();
            EXPECT_EQ(rk.fnCall(iID), rk.kOutOfRange) << iID;
            const std::vector<std::string> akLines = m_kTrace.Lines();
            ASSERT_EQ(akLines.size(), 1u) << iID;
            // For example, GetFontPath called with 10 must log "ERROR:
            // CGUIResourceManager::GetFontPath: font ID 10 is out of range." on one line.
            const std::string kMessage = "ERROR: CGUIResourceManager::" + std::string(rk.pcName) + ": " + rk.pcKind +
                                         " ID " + std::to_string(iID) + " is out of range.\n";
            EXPECT_NE(akLines[0].find(kMessage), std::string::npos) << akLines[0];
        }
    }
    // SetFontStyle stored the style of the two valid fonts; a path-less font still reads 0.
    EXPECT_EQ(Reg().GetFontStyle(Fnt(-2)), CFntWrap::FNT_NORMAL);
    // The font is registered with FNT_NORMAL and then set to FNT_ITALIC, so the read-back shows
    // that SetFontStyle overrides the registered style.
    Reg().RegisterFontResource(U(cpcDejaVuSans), Fnt(9), 12, CFntWrap::FNT_NORMAL, false);
    Reg().SetFontStyle(Fnt(9), CFntWrap::FNT_ITALIC);
    EXPECT_EQ(Reg().GetFontStyle(Fnt(9)), CFntWrap::FNT_ITALIC);
    EXPECT_FALSE(FontLoaded(9)) << "setting the style loads nothing";
}

TEST_F(GUIResourceManagerTest, RequestCountingIsTheSameForEveryKind)
{
    // The demo declares no sound: the sound case uses the first dynamic sound.
    ASSERT_EQ(Reg().RegisterDynamicSound(U("click.wav"), false), Snd(1));
    // iBeyond is the count member for images (97), fonts (10) and general resources (4). For
    // sounds it is 11, because the dynamic sound above grew the sound table from 1 to 11 entries.
    const std::vector<Kind_t> akKinds = {
        {"image", 5, 97, [&](const std::string& k, bool b) { Reg().RegisterImageResource(U(k), Img(5), b); },
         [&](int i) { Reg().RequestImageResource(Img(i)); }, [&](int i) { Reg().FreeImageResource(Img(i)); },
         [&](int i) { return Reg().GetImageRequestCount(Img(i)); }, [&](int i) { return ImageLoaded(i); },
         [&](int i) { m_pkGfx->LoadImg(U(m_kSmall), Img(i)); }, m_kSmall,
         "ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID 97.\n",
         "ERROR: CGUIResourceManager::FreeImageResource: Invalid image ID 97.\n"},
        {"font", 1, 10,
         [&](const std::string& k, bool b) { Reg().RegisterFontResource(U(k), Fnt(1), 16, CFntWrap::FNT_NORMAL, b); },
         [&](int i) { Reg().RequestFontResource(Fnt(i)); }, [&](int i) { Reg().FreeFontResource(Fnt(i)); },
         [&](int i) { return Reg().GetFontRequestCount(Fnt(i)); }, [&](int i) { return FontLoaded(i); },
         [&](int i) { m_pkFont->LoadFont(Fnt(i)); }, cpcDejaVuSans,
         "ERROR: CGUIResourceManager::RequestFontResource: Invalid font ID 10.\n",
         "ERROR: CGUIResourceManager::FreeFontResource: Invalid font ID 10.\n"},
        {"sound", 1, 11, [&](const std::string& k, bool b) { Reg().RegisterSoundResource(U(k), Snd(1), b); },
         [&](int i) { Reg().RequestSoundResource(Snd(i)); }, [&](int i) { Reg().FreeSoundResource(Snd(i)); },
         [&](int i) { return Reg().GetSoundRequestCount(Snd(i)); }, [&](int i) { return m_pkSnd->IsLoaded(i); },
         [&](int i) { m_pkSnd->LoadSnd(U("direct.wav"), Snd(i), 0); }, "click.wav",
         "ERROR: CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n",
         "ERROR: CGUIResourceManager::FreeSoundResource: Invalid sound ID 11.\n"},
        {"general", 1, 4, [&](const std::string& k, bool b) { Reg().RegisterGeneralResource(U(k), Res(1), b); },
         [&](int i) { Reg().RequestGeneralResource(Res(i)); }, [&](int i) { Reg().FreeGeneralResource(Res(i)); },
         [&](int i) { return Reg().GetGeneralResourceRequestCount(Res(i)); },
         [&](int i) { return GeneralContent(i) != "<none>"; },
         [&](int i) { Manager().GetGeneralResourceManager().LoadResource(U(m_kLayout), Res(i)); }, m_kLayout,
         "ERROR: CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n",
         "ERROR: CGUIResourceManager::FreeGeneralResource: Invalid general resource ID 4.\n"},
    };
    for (const Kind_t& rk : akKinds)
    {
        SCOPED_TRACE(rk.pcName);
        const int i = rk.iID;
        // The steps below run in sequence for one kind, and the counts and load states carry over
        // from each step to the next.
        rk.fnRegister(rk.kPath, false);
        EXPECT_FALSE(rk.fnLoaded(i)) << "registering alone loads nothing";
        EXPECT_EQ(rk.fnCount(i), 0);

        // The count goes 0, 1, 2 and back to 1: the load happens only on the step from 0 to 1.
        rk.fnRequest(i);
        EXPECT_TRUE(rk.fnLoaded(i)) << "the first request loads";
        rk.fnRequest(i);
        rk.fnFree(i);
        EXPECT_TRUE(rk.fnLoaded(i)) << "two requests and one free keep it loaded";
        EXPECT_EQ(rk.fnCount(i), 1);
        rk.fnFree(i);
        EXPECT_FALSE(rk.fnLoaded(i)) << "the last free unloads";
        EXPECT_EQ(rk.fnCount(i), 0);

        // A free at count 0 unloads again and the count stays at 0.
        rk.fnLoadDirectly(i);
        ASSERT_TRUE(rk.fnLoaded(i));
        rk.fnFree(i);
        EXPECT_FALSE(rk.fnLoaded(i));
        EXPECT_EQ(rk.fnCount(i), 0);

        // The dummy ID does nothing and logs nothing.
        m_kTrace.Clear();
        // ID 0 is used as the dummy for every kind here, and it must leave the count and the trace
        // untouched.
        rk.fnRequest(0);
        rk.fnFree(0);
        EXPECT_EQ(RegistryLines(), 0u);
        EXPECT_EQ(rk.fnCount(0), 0);

        // An ID at the wrapper's count: an error each, nothing changes.
        rk.fnRequest(rk.iBeyond);
        rk.fnFree(rk.iBeyond);
        EXPECT_EQ(m_kTrace.Count(rk.kInvalidRequest), 1u);
        EXPECT_EQ(m_kTrace.Count(rk.kInvalidFree), 1u);
        // An ID at the wrapper's count reads -1 from the count query, the same answer the query
        // table above gives out of range.
        EXPECT_EQ(rk.fnCount(rk.iBeyond), -1);

        // A permanent entry stays loaded after its last free.
        rk.fnRegister(rk.kPath, true);
        // After this request and free the count is back at 0, but the permanent flag keeps the
        // resource loaded.
        rk.fnRequest(i);
        rk.fnFree(i);
        EXPECT_TRUE(rk.fnLoaded(i)) << "permanent";
        EXPECT_EQ(rk.fnCount(i), 0);
    }
}

TEST_F(GUIResourceManagerTest, FirstRequestWithoutPathIsAnErrorOnlyForStaticIDs)
{
    struct Case_t
    {
        const char* pcName;
        std::function<void()> fnRequest;
        std::function<int()> fnCount;
        std::string kError;  // "" for none
    };
    // Keep is switched on before the dynamic entry is made. 97 is the first dynamic image ID
    // because the image count member is 97.
    Reg().KeepDynamicImages(true);
    const ImageResource_t eDynamic = Reg().RegisterDynamicImage(U("never.png"), false);
    ASSERT_EQ(eDynamic, Img(97));
    Reg().RegisterImageResource(uB_String(), eDynamic, false);  // a dynamic entry without a path
    // A static general ID with an empty path, compared below with Res(-3), which was never
    // registered.
    Reg().RegisterGeneralResource(uB_String(), Res(2), false);
    // The static image error spans two lines matched as one substring, and only the first line
    // starts with ERROR:. The empty-path general case is matched only up to the ID. The dynamic
    // image and the font expect no error at all.
    const std::vector<Case_t> akCases = {
        {"image", [&] { Reg().RequestImageResource(Img(6)); }, [&] { return Reg().GetImageRequestCount(Img(6)); },
         "ERROR: CGUIResourceManager::RequestImageResource: No path is set for image ID 6.\n"
         "CGUIResourceManager::RequestImageResource: Could not load image.\n"},
        {"framework image", [&] { Reg().RequestImageResource(IMG_STDCTRL_KNOB_BG); },
         [&] { return Reg().GetImageRequestCount(IMG_STDCTRL_KNOB_BG); },
         "ERROR: CGUIResourceManager::RequestImageResource: No path is set for image ID -75.\n"},
        {"general resource", [&] { Reg().RequestGeneralResource(Res(-3)); },
         [&] { return Reg().GetGeneralResourceRequestCount(Res(-3)); },
         "ERROR: CGUIResourceManager::RequestGeneralResource: No path is set for resource ID -3. Could not load "
         "resource.\n"},
        {"general resource with an empty path", [&] { Reg().RequestGeneralResource(Res(2)); },
         [&] { return Reg().GetGeneralResourceRequestCount(Res(2)); },
         "ERROR: CGUIResourceManager::RequestGeneralResource: No path is set for resource ID 2."},
        {"dynamic image", [&] { Reg().RequestImageResource(eDynamic); },
         [&] { return Reg().GetImageRequestCount(eDynamic); }, ""},
        {"font", [&] { Reg().RequestFontResource(Fnt(3)); }, [&] { return Reg().GetFontRequestCount(Fnt(3)); }, ""},
    };
    for (const Case_t& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        m_kTrace.Clear();
        rk.fnRequest();
        EXPECT_EQ(rk.fnCount(), 1) << "counted although nothing was loaded";
        // The number of ERROR: lines is checked first, so no extra error can hide beside the
        // expected one.
        EXPECT_EQ(m_kTrace.Count("ERROR:"), rk.kError.empty() ? 0u : 1u);
        if (!rk.kError.empty())
        {
            EXPECT_EQ(m_kTrace.Count(rk.kError), 1u);
        }
        m_kTrace.Clear();
        rk.fnRequest();
        EXPECT_EQ(rk.fnCount(), 2);
        EXPECT_EQ(m_kTrace.Count("ERROR:"), 0u) << "only the first request tries to load";
    }
}

// Fresh font entries are permanent: freeing a font that nobody registered unloads nothing.
TEST_F(GUIResourceManagerTest, FreeingAnUnregisteredFontUnloadsNothing)
{
    // The FreeType instance is replaced by a recording font wrapper. Registry calls then reach
    // kFonts, and its call log shows each load and unload.
    CFntWrap::DeleteInstance();
    CRecordingFntWrap kFonts;
    // One request and two frees leave only the load in the log. Neither free unloads, because the
    // fresh entry is permanent, and the second free at count 0 changes nothing.
    Reg().RequestFontResource(Fnt(4));
    Reg().FreeFontResource(Fnt(4));
    Reg().FreeFontResource(Fnt(4));
    EXPECT_EQ(kFonts.m_akCalls, std::vector<std::string>{"Load 4"}) << "a request loads even without a path";

    kFonts.m_akCalls.clear();
    // Registering with permanent off while the count is 0 neither unloads nor loads.
    Reg().RegisterFontResource(U(cpcDejaVuSans), Fnt(4), 16, CFntWrap::FNT_NORMAL, false);
    EXPECT_TRUE(kFonts.m_akCalls.empty()) << "no earlier path: nothing to unload; no request: nothing to load";
    // Traced: this request logs Load 4. Re-registering while requested logs Unload 4 and then Load
    // 4. The free then logs Unload 4, since the entry is no longer permanent.
    Reg().RequestFontResource(Fnt(4));
    Reg().RegisterFontResource(U(cpcDejaVuSans), Fnt(4), 32, CFntWrap::FNT_BOLD, false);
    Reg().FreeFontResource(Fnt(4));
    EXPECT_EQ(kFonts.m_akCalls, (std::vector<std::string>{"Load 4", "Unload 4", "Load 4", "Unload 4"}));
    EXPECT_EQ(Reg().GetFontSize(Fnt(4)), 32u);
    EXPECT_EQ(Reg().GetFontStyle(Fnt(4)), CFntWrap::FNT_BOLD);
}

TEST_F(GUIResourceManagerTest, RegisteringANewPathReloadsWhatIsRequested)
{
    // Images: a new file for an image held twice is loaded at once, the count is kept.
    Reg().RegisterImageResource(U(m_kSmall), Img(3), false);
    Reg().RequestImageResource(Img(3));
    Reg().RequestImageResource(Img(3));
    EXPECT_EQ(m_pkGfx->GetImgWidth(Img(3)), 4u);
    Reg().RegisterImageResource(U(m_kLarge), Img(3), false);
    EXPECT_EQ(m_pkGfx->GetImgWidth(Img(3)), 8u);
    EXPECT_EQ(Reg().GetImageRequestCount(Img(3)), 2);
    // An empty path unloads and loads nothing; the holders keep their count.
    Reg().RegisterImageResource(uB_String(), Img(3), false);
    EXPECT_FALSE(ImageLoaded(3));
    EXPECT_EQ(Reg().GetImageRequestCount(Img(3)), 2);

    // A memory image is loaded at registration, whoever holds it.
    std::vector<uint32_t> kPixels(6, 0xFF0000FFu);
    // The image is 3 by 2 pixels taken from the six values in kPixels. The path then reads MEMORY,
    // and the count stays 0 although the image is loaded.
    Reg().RegisterImageResource(kPixels.data(), 3, 2, E::ARGB_8888, Img(4), false);
    EXPECT_TRUE(ImageLoaded(4));
    EXPECT_EQ(m_pkGfx->GetImgWidth(Img(4)), 3u);
    EXPECT_EQ(ToStdString(Reg().GetImagePath(Img(4))), "MEMORY");
    EXPECT_EQ(Reg().GetImageRequestCount(Img(4)), 0);

    // Fonts take size and style and are loaded again.
    Reg().RegisterFontResource(U(cpcDejaVuSans), Fnt(2), 16, CFntWrap::FNT_NORMAL, false);
    Reg().RequestFontResource(Fnt(2));
    ASSERT_TRUE(FontLoaded(2));
    // Re-registering while requested with size 24, italic and permanent reloads the font at once
    // and keeps its count of 1.
    Reg().RegisterFontResource(U(cpcDejaVuSans), Fnt(2), 24, CFntWrap::FNT_ITALIC, true);
    EXPECT_TRUE(FontLoaded(2));
    EXPECT_EQ(Reg().GetFontSize(Fnt(2)), 24u);
    EXPECT_EQ(Reg().GetFontStyle(Fnt(2)), CFntWrap::FNT_ITALIC);
    EXPECT_TRUE(Reg().IsFontPermanent(Fnt(2)));
    EXPECT_EQ(Reg().GetFontRequestCount(Fnt(2)), 1);

    // Sounds are unloaded by every registration and loaded when requested.
    const SoundResource_t eSound = Reg().RegisterDynamicSound(U("a.wav"), false);
    Reg().RequestSoundResource(eSound);
    Reg().RegisterSoundResource(U("b.wav"), eSound, false);
    Reg().FreeSoundResource(eSound);
    Reg().RegisterSoundResource(U("c.wav"), eSound, false);
    // Reading from the end: the c.wav registration and the last free each log one unload, and
    // b.wav, registered while requested, logs an unload followed by its load.
    EXPECT_EQ(m_pkSnd->m_akCalls, (std::vector<std::string>{"grow 11", "unload 1", "unload 1", "load 1 a.wav 0",
                                                             "unload 1", "load 1 b.wav 0", "unload 1", "unload 1"}));
    EXPECT_EQ(ToStdString(Reg().GetSoundPath(eSound)), "c.wav") << "the last free of a dynamic sound dropped b.wav";

    // General resources: a requested one is read again and its observers are told.
    CCountingObserver kObserver;
    // The observer is added before registration so every notification for ID 3 is counted.
    Manager().GetGeneralResourceManager().AddObserver(Res(3), &kObserver);
    Reg().RegisterGeneralResource(U(m_kLayout), Res(3), false);
    EXPECT_EQ(kObserver.m_iTold, 0);
    Reg().RequestGeneralResource(Res(3));
    EXPECT_EQ(GeneralContent(3), "<layout/>");
    Reg().RegisterGeneralResource(U(m_kOther), Res(3), false);
    EXPECT_EQ(GeneralContent(3), "<other/>");
    // There are two notifications: one from the load on the first request, and one from the reload
    // of other.xml while the entry is requested.
    EXPECT_EQ(kObserver.m_iTold, 2);
    Reg().FreeGeneralResource(Res(3));
    EXPECT_EQ(GeneralContent(3), "<none>");
    EXPECT_EQ(kObserver.m_iTold, 2) << "unloading tells nobody";
    Manager().GetGeneralResourceManager().RemoveObserver(Res(3), &kObserver);

    // Registrations with a bad ID are ignored silently.
    m_kTrace.Clear();
    // Each ID here lies outside its table. 97 is past 96, -78 is below -77, -3 is below -2, 11
    // equals the sound count after the growth above, INT_MIN is below -4, and Col(1) is past the
    // one-entry colour table. The dummy colour cannot be set.
    Reg().RegisterImageResource(U(m_kSmall), Img(97), false);
    Reg().RegisterImageResource(U(m_kSmall), DUMMY_IMAGE, false);
    Reg().RegisterImageResource(kPixels.data(), 3, 2, E::ARGB_8888, Img(-78), false);
    Reg().RegisterFontResource(U(cpcDejaVuSans), Fnt(-3), 16, CFntWrap::FNT_NORMAL, false);
    Reg().RegisterSoundResource(U("x.wav"), Snd(11), false);
    Reg().RegisterGeneralResource(U(m_kLayout), Res(INT_MIN), false);
    Reg().RegisterColorResource(0xFFFFFFFFu, Col(1));
    Reg().SetGlobalColor(DUMMY_COLOR, 0xFFFFFFFFu);
    EXPECT_EQ(RegistryLines(), 0u);
    EXPECT_EQ(Reg().GetColorValue(DUMMY_COLOR), 0u);
    EXPECT_TRUE(Reg().GetImagePath(DUMMY_IMAGE).IsEmpty());
}

TEST_F(GUIResourceManagerTest, GeneralResourcesAreValidOnlyBelowTheManagersCount)
{
    Reg().RegisterGeneralResource(U(m_kLayout), Res(1), false);
    // The manager's table shrinks below the registry's: the ID loses its slot but keeps its path.
    ASSERT_TRUE(Manager().GetGeneralResourceManager().SetNOFResources(5));
    Reg().RequestGeneralResource(Res(1));
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n"), 1u);
    // The refused request leaves the count at 0.
    EXPECT_EQ(Reg().GetGeneralResourceRequestCount(Res(1)), 0);
    EXPECT_EQ(ToStdString(Reg().GetGeneralResourcePath(Res(1))), m_kLayout) << "queries answer from the table";
    Reg().RequestGeneralResource(KBD_LAYOUT_GERMAN);  // index 0 still has its slot
    EXPECT_EQ(Reg().GetGeneralResourceRequestCount(KBD_LAYOUT_GERMAN), 1);
}

TEST_F(GUIResourceManagerTest, PreloadingLoadsPermanentEntriesAtRegistration)
{
    // With preloading on, registering a permanent entry loads it at once.
    Reg().EnablePreloading(true);
    Reg().RegisterImageResource(U(m_kSmall), Img(8), true);
    EXPECT_TRUE(ImageLoaded(8)) << "loaded before any request";
    Reg().RegisterImageResource(U(m_kLarge), Img(9), false);
    EXPECT_FALSE(ImageLoaded(9)) << "only permanent entries are preloaded";
    // A permanent general resource is read at registration, so its content is there without any
    // request.
    Reg().RegisterGeneralResource(U(m_kLayout), Res(2), true);
    EXPECT_EQ(GeneralContent(2), "<layout/>");
    CCountingObserver kObserver;
    Manager().GetGeneralResourceManager().AddObserver(Res(2), &kObserver);
    Reg().RequestGeneralResource(Res(2));
    EXPECT_EQ(kObserver.m_iTold, 0) << "the first request of a preloaded entry loads nothing more";
    Manager().GetGeneralResourceManager().RemoveObserver(Res(2), &kObserver);
}

TEST_F(GUIResourceManagerTest, DeInitReleasesEverythingAndReportsWhatWasNeverFreed)
{
    // The working directory is switched to the temp directory so a relative path "a.png" can be
    // registered and appear verbatim in the DeInit report. It is restored right after DeInit.
    const std::filesystem::path kOld = std::filesystem::current_path();
    const std::string kAPng = m_kDir.File("a.png");
    ASSERT_TRUE(WritePngFile(kAPng, 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu), false));
    std::filesystem::current_path(std::filesystem::path(kAPng).parent_path());
    Reg().RegisterImageResource(U("a.png"), Img(5), false);
    Reg().RequestImageResource(Img(5));
    Reg().RequestImageResource(Img(5));
    ASSERT_TRUE(ImageLoaded(5));
    // Image 6 is permanent and ends at count 0, so DeInit must not report it even though it is
    // still loaded.
    Reg().RegisterImageResource(U(m_kSmall), Img(6), true);
    Reg().RequestImageResource(Img(6));
    Reg().FreeImageResource(Img(6));
    ASSERT_TRUE(ImageLoaded(6)) << "permanent";
    Reg().RegisterFontResource(U(cpcDejaVuSans), Fnt(1), 16, CFntWrap::FNT_NORMAL, false);
    Reg().RequestFontResource(Fnt(1));
    const SoundResource_t eSound = Reg().RegisterDynamicSound(U("s.wav"), false);
    Reg().RequestSoundResource(eSound);
    Reg().RegisterGeneralResource(U(m_kLayout), Res(-4), false);
    Reg().RequestGeneralResource(Res(-4));
    Reg().RegisterColorResource(0xFF123456u, Col(0));
    // The trace is cleared here, so only lines written by DeInit are counted below.
    m_kTrace.Clear();

    Reg().DeInit();
    std::filesystem::current_path(kOld);
    // Only the image report states the count, 2. The other kinds only say the count is not 0, and
    // the general one spells it "Request count".
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent image with ID 5 (path = "
                             "'a.png') should be 0 but is 2. Forgot to free the resource?\n"),
              1u);
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent font with ID 1 ('" +
                             std::string(cpcDejaVuSans) + "') is not 0. Forgot to free the resource?\n"),
              1u);
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent sound with ID 1 "
                             "(path = 's.wav') is not 0. Forgot to free the resource?\n"),
              1u);
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::DeInit: Request count for non-permanent general resource "
                             "with ID -4 (path = '" + m_kLayout + "') is not 0. Forgot to free the resource?\n"),
              1u);
    // Four reports are expected: image 6 is permanent at count 0, and the colour entry is not
    // reported.
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::DeInit:"), 4u) << "only entries still requested";
    EXPECT_FALSE(ImageLoaded(5));
    EXPECT_FALSE(ImageLoaded(6)) << "permanent images are unloaded too";
    EXPECT_FALSE(FontLoaded(1));
    EXPECT_FALSE(m_pkSnd->IsLoaded(1));
    EXPECT_FALSE(Manager().HasGeneralResourceManager()) << "the general resource manager is deleted";

    // Every table is empty: every request and free is refused.
    m_kTrace.Clear();
    Reg().RequestImageResource(Img(5));
    Reg().FreeImageResource(Img(-77));
    // FNT_DEFAULT is -1, which the font error below shows.
    Reg().RequestFontResource(FNT_DEFAULT);
    // eSound is 1, but the sound request message carries no ID.
    Reg().RequestSoundResource(eSound);
    // KBD_LAYOUT_GERMAN is -4, as the free message below shows.
    Reg().FreeGeneralResource(KBD_LAYOUT_GERMAN);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID 5.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::FreeImageResource: Invalid image ID -77.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RequestFontResource: Invalid font ID -1.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::FreeGeneralResource: Invalid general resource ID -4.\n"), 1u);
    EXPECT_FALSE(Manager().HasGeneralResourceManager()) << "an empty registry asks no wrapper";
    EXPECT_EQ(Reg().GetImageRequestCount(Img(5)), -1);
    EXPECT_EQ(Reg().GetColorValue(Col(0)), 0u);
    // The font table is empty after DeInit, so its size is 0.
    EXPECT_EQ(Reg().GetFontTableSize(), 0u);

    // The destructor runs it again on empty tables.
    m_kTrace.Clear();
    R::DeleteInstance();
    // Empty tables leave nothing to report, so the second DeInit logs no line.
    EXPECT_EQ(m_kTrace.Count("CGUIResourceManager::DeInit"), 0u);
}

// ---------------------------------------------------------------------------------------------
// Dynamic IDs

TEST_F(GUIResourceManagerTest, DynamicImagesGrowTheTablesInStepsOfTen)
{
    EXPECT_FALSE(Reg().IsDynamicImage(DUMMY_IMAGE));
    EXPECT_FALSE(Reg().IsDynamicImage(Img(97))) << "no dynamic range yet";
    // 174 is the image table from the enumeration test. The first dynamic registration grows it by
    // ten to 184 and hands out 97, which makes 97..106 the dynamic range.
    ASSERT_EQ(m_pkGfx->GetNOFImages(), 174u);
    EXPECT_EQ(Reg().RegisterDynamicImage(U("d0.png"), false), Img(97));
    EXPECT_EQ(m_pkGfx->GetNOFImages(), 184u);
    EXPECT_TRUE(Reg().IsDynamicImage(Img(97)));
    EXPECT_TRUE(Reg().IsDynamicImage(Img(106)));
    EXPECT_FALSE(Reg().IsDynamicImage(Img(107)));
    EXPECT_FALSE(Reg().IsDynamicImage(Img(96)));
    // IDs 98..106 fill the rest of the first block without growth.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Reg().RegisterDynamicImage(U("d" + std::to_string(i) + ".png"), false), Img(97 + i));
    EXPECT_EQ(m_pkGfx->GetNOFImages(), 184u);
    // The eleventh registration takes 107 and grows the table to 194, so 107..116 become valid and
    // 117 reads -1.
    EXPECT_EQ(Reg().RegisterDynamicImage(U("d10.png"), false), Img(107));
    EXPECT_EQ(m_pkGfx->GetNOFImages(), 194u);
    EXPECT_EQ(ToStdString(Reg().GetImagePath(Img(97))), "d0.png") << "earlier entries survive the growth";
    EXPECT_EQ(ToStdString(Reg().GetImagePath(Img(107))), "d10.png");
    EXPECT_EQ(Reg().GetImageRequestCount(Img(116)), 0);
    EXPECT_EQ(Reg().GetImageRequestCount(Img(117)), -1);

    // A dynamic image is requested and drawn like any other.
    const ImageResource_t eID = Reg().RegisterDynamicImage(U(m_kLarge), false);
    EXPECT_EQ(eID, Img(108));
    Reg().RequestImageResource(eID);
    EXPECT_EQ(m_pkGfx->GetImgHeight(eID), 6u);
}

TEST_F(GUIResourceManagerTest, OverwriteKeepAndMustExistSwitches)
{
    // Overwrite off: every registration takes a new entry.
    const ImageResource_t eFirst = Reg().RegisterDynamicImage(U(m_kSmall), false);
    // With overwrite off, two registrations of one path yield two IDs.
    EXPECT_NE(Reg().RegisterDynamicImage(U(m_kSmall), false), eFirst);
    // Overwrite on: one path, one ID; a requested image is loaded again under it.
    Reg().OverwriteDynamicImages(true);
    Reg().RequestImageResource(eFirst);
    ASSERT_TRUE(ImageLoaded(eFirst));
    // With overwrite on, the same path returns eFirst. The new permanent flag is taken over and
    // the count of 1 is kept.
    EXPECT_EQ(Reg().RegisterDynamicImage(U(m_kSmall), true), eFirst);
    EXPECT_TRUE(ImageLoaded(eFirst));
    EXPECT_EQ(Reg().GetImageRequestCount(eFirst), 1);
    EXPECT_TRUE(Reg().IsImagePermanent(eFirst));
    Reg().OverwriteDynamicImages(false);

    // Keep off: the last free hands the ID out again, even for a permanent image, which stays loaded.
    Reg().FreeImageResource(eFirst);
    // The last free under keep off clears the path at once. The permanent image stays loaded until
    // the slot is registered again.
    EXPECT_TRUE(Reg().GetImagePath(eFirst).IsEmpty());
    EXPECT_TRUE(ImageLoaded(eFirst));
    // eFirst is handed out again because its path is empty.
    EXPECT_EQ(Reg().RegisterDynamicImage(U(m_kLarge), false), eFirst);
    Reg().RequestImageResource(eFirst);
    EXPECT_EQ(m_pkGfx->GetImgWidth(eFirst), 8u) << "registering the slot unloaded the permanent image it held";
    Reg().FreeImageResource(eFirst);

    // Keep on: the ID stays taken until keeping is switched off.
    Reg().KeepDynamicImages(true);
    const ImageResource_t eKept = Reg().RegisterDynamicImage(U(m_kLarge), false);
    Reg().RequestImageResource(eKept);
    Reg().FreeImageResource(eKept);
    EXPECT_FALSE(ImageLoaded(eKept));
    EXPECT_EQ(ToStdString(Reg().GetImagePath(eKept)), m_kLarge);
    // With keep on, eKept is not reused while its path is set, so a new ID is taken.
    const ImageResource_t eNext = Reg().RegisterDynamicImage(U("next.png"), false);
    EXPECT_NE(eNext, eKept);
    Reg().RequestImageResource(eNext);  // still requested when keeping is switched off
    Reg().KeepDynamicImages(true);      // the same value: nothing happens
    EXPECT_EQ(ToStdString(Reg().GetImagePath(eKept)), m_kLarge);
    // Switching keep off frees every dynamic entry at count 0. eKept loses its path, while eNext,
    // at count 1, keeps it.
    Reg().KeepDynamicImages(false);
    EXPECT_TRUE(Reg().GetImagePath(eKept).IsEmpty()) << "unrequested entries are free at once";
    EXPECT_EQ(ToStdString(Reg().GetImagePath(eNext)), "next.png") << "requested ones keep their path";
    m_kTrace.Clear();
    // eKept has no path now. Requesting it loads nothing and, being a dynamic ID, logs no error,
    // unlike the static IDs in the no-path test.
    Reg().RequestImageResource(eKept);
    EXPECT_FALSE(ImageLoaded(eKept));
    EXPECT_EQ(RegistryLines(), 0u) << "a dynamic ID without path logs nothing";
    Reg().FreeImageResource(eKept);

    // Must exist: a missing file is refused and nothing grows.
    Reg().DynamicImagesMustExist(true);
    const uB_UInt uiCount = m_pkGfx->GetNOFImages();
    // The missing file gives DUMMY_IMAGE, one error line, and an unchanged image count.
    EXPECT_EQ(Reg().RegisterDynamicImage(U(m_kDir.File("missing.png")), false), DUMMY_IMAGE);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RegisterDynamicImage: file for dynamic image not found, but "
                             "file must exist.\n"),
              1u);
    EXPECT_EQ(m_pkGfx->GetNOFImages(), uiCount);
    // An existing file is still accepted with must-exist on.
    EXPECT_NE(Reg().RegisterDynamicImage(U(m_kSmall), false), DUMMY_IMAGE);
}

TEST_F(GUIResourceManagerTest, DynamicMemoryImagesReuseMemorySlots)
{
    Reg().KeepDynamicImages(true);
    std::vector<uint32_t> kPixels(4, 0xFF00FF00u);
    // A 2 by 2 image takes the four values in kPixels. Memory images are loaded at registration,
    // without a request.
    const ImageResource_t eFirst = Reg().RegisterDynamicImage(kPixels.data(), 2, 2, E::ARGB_8888, false);
    EXPECT_EQ(eFirst, Img(97));
    EXPECT_TRUE(ImageLoaded(eFirst)) << "loaded at once";
    Reg().RequestImageResource(eFirst);
    const ImageResource_t eSecond = Reg().RegisterDynamicImage(kPixels.data(), 2, 2, E::ARGB_8888, false);
    EXPECT_EQ(eSecond, Img(98)) << "a requested memory slot is taken";
    Reg().FreeImageResource(eFirst);
    EXPECT_EQ(Reg().RegisterDynamicImage(kPixels.data(), 2, 2, E::ARGB_8888, false), eFirst)
        << "an unrequested memory slot is taken back although keep is on";
    // A path registration does not take a memory slot.
    EXPECT_EQ(Reg().RegisterDynamicImage(U("file.png"), false), Img(99));
}

TEST_F(GUIResourceManagerTest, DynamicFontsSoundsGeneralResourcesAndColours)
{
    // Fonts match by path, size and style under overwrite.
    Reg().OverwriteDynamicFonts(true);
    // The first dynamic font is 10, the font count member, and the font table grows by ten, from
    // 12 to 22.
    const FontResource_t eFont = Reg().RegisterDynamicFont(U(cpcDejaVuSans), 16, CFntWrap::FNT_NORMAL, false);
    EXPECT_EQ(eFont, Fnt(10));
    EXPECT_EQ(m_pkFont->GetNOFFonts(), 22u);
    EXPECT_TRUE(Reg().IsDynamicFont(eFont));
    // The same path, size and style return eFont. A new size or a new style each get the next ID.
    EXPECT_EQ(Reg().RegisterDynamicFont(U(cpcDejaVuSans), 16, CFntWrap::FNT_NORMAL, false), eFont);
    EXPECT_EQ(Reg().RegisterDynamicFont(U(cpcDejaVuSans), 20, CFntWrap::FNT_NORMAL, false), Fnt(11));
    EXPECT_EQ(Reg().RegisterDynamicFont(U(cpcDejaVuSans), 16, CFntWrap::FNT_BOLD, false), Fnt(12));
    // The request loads font 10. The free at count 0 both unloads it and clears the dynamic entry.
    Reg().RequestFontResource(eFont);
    EXPECT_TRUE(FontLoaded(10));
    Reg().FreeFontResource(eFont);
    EXPECT_FALSE(FontLoaded(10));
    EXPECT_EQ(Reg().GetFontSize(eFont), 0u) << "a freed dynamic font is free again";

    // Sounds: the first dynamic sound is ID 1 (the demo's count member).
    const SoundResource_t eSound = Reg().RegisterDynamicSound(U("beep.wav"), false);
    EXPECT_EQ(eSound, Snd(1));
    // The sound table grows by ten, from 1 to 11.
    EXPECT_EQ(m_pkSnd->GetNOFSounds(), 11u);
    EXPECT_TRUE(Reg().IsDynamicSound(eSound));
    EXPECT_FALSE(Reg().IsDynamicSound(DUMMY_SOUND));

    // General resources: the first dynamic ID is 4; must exist checks the file.
    Reg().DynamicGeneralResourcesMustExist(true);
    // The missing file gives DUMMY_RESOURCE and exactly one error line.
    EXPECT_EQ(Reg().RegisterDynamicGeneralResource(U(m_kDir.File("none.xml")), false), DUMMY_RESOURCE);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RegisterDynamicGeneralResource: file for dynamic general "
                             "resource not found, but file must exist.\n"),
              1u);
    const GeneralResource_t eGeneral = Reg().RegisterDynamicGeneralResource(U(m_kLayout), false);
    // The general table grows from 8 to 18, and the first dynamic ID is 4.
    EXPECT_EQ(eGeneral, Res(4));
    EXPECT_EQ(Manager().GetGeneralResourceManager().GetNOFResources(), 18u);
    Reg().RequestGeneralResource(eGeneral);
    EXPECT_EQ(GeneralContent(4), "<layout/>");
    Reg().FreeGeneralResource(eGeneral);
    EXPECT_EQ(GeneralContent(4), "<none>");

    // Colours: a free entry has the value 0.
    const ColorResource_t eZero = Reg().RegisterDynamicColor(0);
    // Value 0 fills entry 1, but an entry holding 0 still counts as free, so the next two
    // registrations land on 1 again. Only the non-zero value makes it taken.
    EXPECT_EQ(eZero, Col(1));
    EXPECT_EQ(Reg().RegisterDynamicColor(0), eZero) << "a colour of value 0 leaves its entry free";
    EXPECT_EQ(Reg().RegisterDynamicColor(0xFF112233u), eZero);
    EXPECT_EQ(Reg().RegisterDynamicColor(0xFF445566u), Col(2));
    EXPECT_EQ(Reg().GetColorValue(Col(2)), 0xFF445566u);
    // Colours 3..10 fill the first grown block of eleven entries, 0..10. Col(11) then needs the
    // table to grow again.
    for (int i = 3; i <= 10; ++i)
        EXPECT_EQ(Reg().RegisterDynamicColor(0xFF000000u + static_cast<uB_UInt>(i)), Col(i));
    EXPECT_EQ(Reg().RegisterDynamicColor(1), Col(11)) << "the colour table grows by ten";
    EXPECT_EQ(Reg().GetColorValue(Col(1)), 0xFF112233u);
    // SetGlobalColor overwrites the value of a dynamic entry in place.
    Reg().SetGlobalColor(Col(11), 7);
    EXPECT_EQ(Reg().GetColorValue(Col(11)), 7u);
}

// A wrapper that cannot grow: the dummy ID, and nothing changes.
TEST_F(GUIResourceManagerTest, WrapperThatRefusesToGrowGivesTheDummyID)
{
    // A sound wrapper built with false refuses to grow. The registry returns DUMMY_SOUND, two
    // warnings are logged, and the count stays at 1.
    m_pkSnd.reset(new CRecordingSndWrap(false));
    EXPECT_EQ(Reg().RegisterDynamicSound(U("beep.wav"), false), DUMMY_SOUND);
    EXPECT_EQ(m_kTrace.Count("WARNING:  Total number of sounds is fix for this SndWrapper. \n"), 1u);
    EXPECT_EQ(m_kTrace.Count("WARNING:  Request for a total of 11 sounds has been ignored. \n"), 1u);
    EXPECT_EQ(m_pkSnd->GetNOFSounds(), cuiNOFSoundResources);
    EXPECT_EQ(Reg().GetSoundRequestCount(Snd(1)), -1) << "the sound table did not grow";
    // Only the grow attempt reaches the wrapper, and no unload follows it.
    EXPECT_EQ(m_pkSnd->m_akCalls, std::vector<std::string>{"grow 11"});

    // The font wrapper's base refuses as well.
    CFntWrap::DeleteInstance();
    CRecordingFntWrap kFonts;
    // The recording font wrapper does not grow, so no slot for font 10 appears and no call reaches
    // it.
    EXPECT_EQ(Reg().RegisterDynamicFont(U(cpcDejaVuSans), 16, CFntWrap::FNT_NORMAL, false), DUMMY_FONT);
    EXPECT_EQ(Reg().GetFontRequestCount(Fnt(10)), -1);
    EXPECT_TRUE(kFonts.m_akCalls.empty());
}

// ---------------------------------------------------------------------------------------------
// Missing wrappers

TEST_F(GUIResourceManagerTest, KindWithoutItsWrapperHasNoSlots)
{
    // With no sound wrapper the sound table has no slots. Registering the dummy and a dynamic
    // sound both give nothing usable.
    m_pkSnd.reset();
    Reg().RegisterSoundResource(U("x.wav"), DUMMY_SOUND, false);
    EXPECT_EQ(Reg().RegisterDynamicSound(U("x.wav"), false), DUMMY_SOUND);
    m_kTrace.Clear();
    // Two requests and one free give one request error and one free error, and only the free
    // message names the ID.
    Reg().RequestSoundResource(DUMMY_SOUND);
    Reg().RequestSoundResource(Snd(1));
    Reg().FreeSoundResource(Snd(1));
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::FreeSoundResource: Invalid sound ID 1.\n"), 1u);

    // Images requested while the graphics wrapper lives; the wrapper goes first at shut-down.
    Reg().RegisterImageResource(U(m_kSmall), Img(1), true);
    Reg().RequestImageResource(Img(1));
    Reg().RequestFontResource(FNT_DEFAULT);
    // The font and graphics wrappers go away while image 1 is requested and font -1 is held, so
    // the registry has no image slots left.
    CFntWrap::DeleteInstance();
    m_pkGfx.reset();
    m_kTrace.Clear();
    // The registration is ignored and the free of image 1 is refused, since the table is gone.
    Reg().RegisterImageResource(U(m_kLarge), Img(2), false);
    EXPECT_TRUE(Reg().GetImagePath(Img(2)).IsEmpty()) << "no slots: the registration is ignored";
    Reg().FreeImageResource(Img(1));
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIResourceManager::FreeImageResource: Invalid image ID 1.\n"), 1u);
    EXPECT_EQ(Reg().RegisterDynamicImage(U(m_kLarge), false), DUMMY_IMAGE);
    // Deleting the registry with the wrappers gone must not throw, and its DeInit still logs one
    // report for image 1.
    EXPECT_NO_THROW(R::DeleteInstance());
    EXPECT_EQ(m_kTrace.Count("DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent image with ID 1"), 1u);
    // After DeleteInstance the component manager no longer holds a resource manager.
    EXPECT_FALSE(Manager().HasResourceManager());
}
