// Tests of the BMP writer: file names, header, pixel conversion per format, refusals, exclusive creation, and screenshots of a root on the graphics library back end read back with SDL.
#include "GUIBitmapWriter.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "SDLOffscreen.h"
#include "TempDir.h"
#include "TraceCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Writes pixel buffers and bitmap planes through CGUIBitmapWriter into a fresh temporary
// directory, then reads the files back as raw bytes or through SDL to check names, the 54-byte
// header, the conversion of each format to blue-green-red-alpha bytes and the bottom-up row order.
// BitmapWriterTest gives every test its own directory and a trace capture, so refusals can be
// counted by their log lines. ScreenshotTest adds an offscreen SDL framebuffer and a graphics
// wrapper in SetUp and deletes root, wrapper and environment in TearDown. CTwoColourRoot paints
// red above a lower colour that a test can change, so a picture saved upside down is detected.
typedef CGUICommonEnums E;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so size checks fail instead of throwing.
std::vector<uint8_t> ReadFile(const std::string& kPath)
{
    std::ifstream k(kPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(k), std::istreambuf_iterator<char>());
}

// Creates or truncates the file; used to plant names the writer must skip, or a file it must
// replace.
void WriteText(const std::string& kPath, const std::string& kText)
{
    std::ofstream k(kPath, std::ios::binary);
    k << kText;
}

// BMP header fields and the pixel words are little-endian: the bytes 46 00 00 00 read as 70.
uint32_t LE32(const std::vector<uint8_t>& a, size_t i)
{
    return uint32_t(a[i]) | uint32_t(a[i + 1]) << 8 | uint32_t(a[i + 2]) << 16 | uint32_t(a[i + 3]) << 24;
}

uB_String Str(const std::string& s) { return uB_String(s.c_str()); }

// Every pixel of a BMP file read back through SDL, as ARGB words, top row first.
std::vector<uint32_t> LoadWithSDL(const std::string& kPath, int& riWidth, int& riHeight)
{
    std::vector<uint32_t> a;
    // The file's depth does not matter: converting to ARGB8888 lets every pixel be compared as one
    // 32-bit word.
    SDL_Surface* pkLoaded = SDL_LoadBMP(kPath.c_str());
    if (pkLoaded == nullptr)
    {
        ADD_FAILURE() << "SDL_LoadBMP: " << SDL_GetError();
        return a;
    }
    SDL_Surface* pk = SDL_ConvertSurfaceFormat(pkLoaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(pkLoaded);
    if (pk == nullptr)
    {
        ADD_FAILURE() << "SDL_ConvertSurfaceFormat: " << SDL_GetError();
        return a;
    }
    riWidth = pk->w;
    riHeight = pk->h;
    // Pitch is in bytes and may exceed four times the width, so each row starts at y * pitch / 4
    // words; SDL surfaces hold the top row first.
    for (int y = 0; y < pk->h; ++y)
        for (int x = 0; x < pk->w; ++x)
            a.push_back(static_cast<const uint32_t*>(pk->pixels)[y * (pk->pitch / 4) + x]);
    SDL_FreeSurface(pk);
    return a;
}

// The directory and the trace capture are members, so each test gets fresh ones.
class BitmapWriterTest : public ::testing::Test
{
protected:
    // A solid buffer of 32-bit words.
    bool WriteWords(uint32_t uiWord, uB_UInt w, uB_UInt h, E::ImageType_t eFormat)
    {
        // One word per pixel with 4 bytes per pixel, all holding the same value.
        std::vector<uint32_t> a(size_t(w) * h, uiWord);
        return CGUIBitmapWriter::WriteBufferToBMP(Base(), reinterpret_cast<uB_UByte*>(a.data()), w, h, 4, eFormat);
    }
    // The writer appends "_N.bmp" to this base, which is the name File(i) builds.
    uB_String Base() const { return Str(m_kDir / "shot"); }
    std::string File(int i) const { return m_kDir / ("shot_" + std::to_string(i) + ".bmp"); }

    CTempDir m_kDir;
    CTraceCapture m_kTrace;
};
}  // namespace

// Each test runs in its own process (the program is registered per case in every preset), so the
// name counter starts at 0 in each; it is not reset between calls, so each test writes one sequence.
namespace
{
// Plants 4-byte "keep" files at the numbers in aiPresent, then expects each write to land on the
// next number in aiWritten; every write stores a different pixel word so the content shows which
// call made which file.
void ExpectNames(const std::vector<int>& aiPresent, const std::vector<int>& aiWritten)
{
    CTempDir kDir;
    const uB_String kBase = Str(kDir / "screenshot");
    for (int i : aiPresent)
        WriteText(kDir / ("screenshot_" + std::to_string(i) + ".bmp"), "keep");
    uint32_t uiWord = 0xFF000000u;
    for (int iExpected : aiWritten)
    {
        uiWord += 1;
        ASSERT_TRUE(
            CGUIBitmapWriter::WriteBufferToBMP(kBase, reinterpret_cast<uB_UByte*>(&uiWord), 1, 1, 4, E::ARGB_8888));
        const std::vector<uint8_t> a = ReadFile(kDir / ("screenshot_" + std::to_string(iExpected) + ".bmp"));
        // 58 bytes are the 54-byte header plus one 4-byte pixel.
        ASSERT_EQ(a.size(), 58u) << iExpected;
        EXPECT_EQ(LE32(a, 54), uiWord) << "the file written last holds the last picture";
    }
    for (int i : aiPresent)
        EXPECT_EQ(ReadFile(kDir / ("screenshot_" + std::to_string(i) + ".bmp")).size(), 4u) << "untouched";
    // The file count proves that nothing besides the planted and expected files was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(kDir / ""), fs::directory_iterator()),
              std::ptrdiff_t(aiPresent.size() + aiWritten.size()));
}
}  // namespace

TEST_F(BitmapWriterTest, NamesCountUpFromZero) { ExpectNames({}, {0, 1, 2}); }

// Files 0, 1 and 3 exist, so three writes take 2, then 4, then 5.
TEST_F(BitmapWriterTest, NamesSkipExistingFiles) { ExpectNames({0, 1, 3}, {2, 4, 5}); }

TEST_F(BitmapWriterTest, HeaderOfATwoByTwoPicture)
{
    ASSERT_TRUE(WriteWords(0xFF123456u, 2, 2, E::ARGB_8888));
    const std::vector<uint8_t> a = ReadFile(File(0));
    // 70 = 54 header bytes + 2 × 2 pixels × 4 bytes. The fields: file size 70, offset 54 to the
    // pixels, info header 40, width and height 2, one plane, 32 bits, no compression, 16 bytes of
    // pixels.
    ASSERT_EQ(a.size(), 70u);
    EXPECT_EQ(a[0], 'B');
    EXPECT_EQ(a[1], 'M');
    const struct
    {
        size_t uOffset;
        int iSize;
        uint32_t uiValue;
    } akFields[] = {{2, 4, 70}, {6, 4, 0},  {10, 4, 54}, {14, 4, 40}, {18, 4, 2}, {22, 4, 2}, {26, 2, 1}, {28, 2, 32},
                    {30, 4, 0}, {34, 4, 16}, {38, 4, 0},  {42, 4, 0},  {46, 4, 0}, {50, 4, 0}};
    for (const auto& f : akFields)
    {
        const uint32_t ui = f.iSize == 4 ? LE32(a, f.uOffset) : uint32_t(a[f.uOffset]) | uint32_t(a[f.uOffset + 1]) << 8;
        EXPECT_EQ(ui, f.uiValue) << "field at " << f.uOffset;
    }
    // An ARGB word stored little-endian is exactly the blue, green, red, alpha byte order of the
    // file.
    for (size_t i = 54; i < 70; i += 4)
        EXPECT_EQ(LE32(a, i), 0xFF123456u) << i;
}

// RGB_565 0xF800 keeps its five red bits as 0xF8 with zero low bits and gets alpha 0xFF. ABGR_8888
// moves its first byte, the alpha, to the end, and RGBA_8888 swaps red and blue. For LUM_8,
// BGR_565, ARGB_4444 and RGB_888 the expected pixel is opaque red whatever the source bytes.
TEST_F(BitmapWriterTest, EachSourceFormatBecomesBlueGreenRedAlpha)
{
    const struct
    {
        E::ImageType_t eFormat;
        uB_UInt uiBPP;
        std::vector<uint8_t> aSource;  // bytes in memory order; the ARGB words are native words
        uint8_t aubExpected[4];
    } akCases[] = {
        {E::RGB_565, 2, {0x00, 0xF8}, {0x00, 0x00, 0xF8, 0xFF}},
        {E::RGB_565, 2, {0xE0, 0x07}, {0x00, 0xFC, 0x00, 0xFF}},
        {E::RGB_565, 2, {0x1F, 0x00}, {0xF8, 0x00, 0x00, 0xFF}},
        {E::ABGR_8888, 4, {0x80, 0x11, 0x22, 0x33}, {0x11, 0x22, 0x33, 0x80}},
        {E::RGBA_8888, 4, {0x11, 0x22, 0x33, 0x80}, {0x33, 0x22, 0x11, 0x80}},
        {E::BGRA_8888, 4, {0x11, 0x22, 0x33, 0x80}, {0x11, 0x22, 0x33, 0x80}},
        {E::LUM_8, 1, {0x42}, {0x00, 0x00, 0xFF, 0xFF}},
        {E::BGR_565, 2, {0x00, 0xF8}, {0x00, 0x00, 0xFF, 0xFF}},
        {E::ARGB_4444, 2, {0x0F, 0xF0}, {0x00, 0x00, 0xFF, 0xFF}},
        {E::RGB_888, 3, {0x11, 0x22, 0x33}, {0x00, 0x00, 0xFF, 0xFF}},
    };
    for (const auto& c : akCases)
    {
        CTempDir kDir;
        std::vector<uint8_t> aSource = c.aSource;
        ASSERT_TRUE(CGUIBitmapWriter::WriteBufferToBMP(Str(kDir / "f"), aSource.data(), 1, 1, c.uiBPP, c.eFormat));
        const std::vector<uint8_t> a = ReadFile(kDir / "f_0.bmp");
        ASSERT_EQ(a.size(), 58u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a[54 + i], c.aubExpected[i]) << "format " << std::hex << c.eFormat << " byte " << i;
    }
    // ARGB words in the machine's order, with and without alpha of their own.
    const struct
    {
        E::ImageType_t eFormat;
        uint32_t uiWord;
        uint32_t uiExpected;
    } akWords[] = {{E::ARGB_8888, 0xFFFF0000u, 0xFFFF0000u},
                   {E::ARGB_8888, 0x80123456u, 0x80123456u},
                   {E::RGB_8888, 0x00123456u, 0xFF123456u}};
    for (const auto& c : akWords)
    {
        CTempDir kDir;
        uint32_t uiWord = c.uiWord;
        ASSERT_TRUE(CGUIBitmapWriter::WriteBufferToBMP(Str(kDir / "w"), reinterpret_cast<uB_UByte*>(&uiWord), 1, 1, 4,
                                                       c.eFormat));
        const std::vector<uint8_t> a = ReadFile(kDir / "w_0.bmp");
        ASSERT_EQ(a.size(), 58u);
        EXPECT_EQ(LE32(a, 54), c.uiExpected) << std::hex << c.uiWord;
    }
}

// With 4 bytes per pixel and RGB_565, the writer steps 4 bytes per pixel but reads only the first
// two; the 0xAA padding must not show.
TEST_F(BitmapWriterTest, BottomRowComesFirstAndWiderPixelsAreStepped)
{
    // 2 x 3 RGB_565 pixels held in 4 bytes each: only the first two bytes of each count.
    const uint16_t aus[3][2] = {{0xF800, 0x07E0}, {0x001F, 0xFFFF}, {0x0000, 0xF81F}};
    std::vector<uint8_t> aSource(2 * 3 * 4, 0xAA);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
        {
            aSource[(y * 2 + x) * 4] = uint8_t(aus[y][x]);
            aSource[(y * 2 + x) * 4 + 1] = uint8_t(aus[y][x] >> 8);
        }
    ASSERT_TRUE(CGUIBitmapWriter::WriteBufferToBMP(Base(), aSource.data(), 2, 3, 4, E::RGB_565));
    const std::vector<uint8_t> a = ReadFile(File(0));
    // 54 header bytes + 2 × 3 pixels × 4 bytes.
    ASSERT_EQ(a.size(), 54u + 24u);
    // Expands 565 by shifting and leaves the low bits zero: 0x07E0 gives green (0x07E0 >> 3) &
    // 0xFC = 0xFC, and 0xF81F gives red 0xF8 and blue 0xF8.
    auto Expect = [](uint16_t us) {
        const uint32_t r = (us >> 8) & 0xF8, g = ((us >> 3) & 0xFC), b = (us << 3) & 0xF8;
        return 0xFF000000u | r << 16 | g << 8 | b;
    };
    // The file stores the bottom row first, so file row 0 holds source row 2.
    for (int iFileRow = 0; iFileRow < 3; ++iFileRow)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(LE32(a, 54 + (iFileRow * 2 + x) * 4), Expect(aus[2 - iFileRow][x]))
                << "file row " << iFileRow << " x " << x;
}

// A null buffer logs only the debug line; every other refusal also logs one ERROR line. 32768 in
// either dimension is refused, 65536 × 65536 is 2^32 pixels, and a bytes-per-pixel value smaller
// than the format needs is refused.
TEST_F(BitmapWriterTest, RefusedBuffersWriteNoFile)
{
    std::vector<uint8_t> a(16, 0xFF);
    const struct
    {
        const char* pcWhat;
        uB_UByte* pub;
        uB_UInt w, h, bpp;
        E::ImageType_t eFormat;
        bool bError;
    } akCases[] = {
        {"null buffer", nullptr, 2, 2, 4, E::ARGB_8888, false},
        {"width 0", a.data(), 0, 2, 4, E::ARGB_8888, true},
        {"height 0", a.data(), 2, 0, 4, E::ARGB_8888, true},
        {"width 32768", a.data(), 32768, 1, 4, E::ARGB_8888, true},
        {"height 32768", a.data(), 1, 32768, 4, E::ARGB_8888, true},
        {"both 65536: 2^32 pixels", a.data(), 65536, 65536, 4, E::ARGB_8888, true},
        {"3 bytes for a 4-byte format", a.data(), 1, 1, 3, E::ARGB_8888, true},
        {"1 byte for RGB_565", a.data(), 1, 1, 1, E::RGB_565, true},
        {"0 bytes per pixel", a.data(), 1, 1, 0, E::LUM_8, true},
    };
    for (const auto& c : akCases)
    {
        m_kTrace.Clear();
        EXPECT_FALSE(CGUIBitmapWriter::WriteBufferToBMP(Base(), c.pub, c.w, c.h, c.bpp, c.eFormat)) << c.pcWhat;
        EXPECT_EQ(m_kTrace.Count("DEBUG: no filled buffer"), 1u) << c.pcWhat;
        EXPECT_EQ(m_kTrace.Count("ERROR: "), c.bError ? 1u : 0u) << c.pcWhat;
        // Every case uses the same base, so the absence of file 0 shows that none of them wrote
        // anything.
        EXPECT_FALSE(fs::exists(File(0))) << c.pcWhat;
    }
}

// Names 0 and 1 are links and 2 is a directory, so the writer must take 3 and leave the 8 bytes of
// the link target as they were.
TEST_F(BitmapWriterTest, PlantedFilesAndLinksAreNeverFollowedOrTruncated)
{
    CTempDir kOther;
    const std::string kTarget = kOther / "victim";
    WriteText(kTarget, "precious");
    // A link to a file, a dangling link (the existence test does not see it), and a directory.
    ASSERT_EQ(symlink(kTarget.c_str(), File(0).c_str()), 0);
    ASSERT_EQ(symlink((kOther / "nothing").c_str(), File(1).c_str()), 0);
    fs::create_directory(File(2));
    ASSERT_TRUE(WriteWords(0xFF00FF00u, 1, 1, E::ARGB_8888));
    EXPECT_EQ(ReadFile(File(3)).size(), 58u) << "the first name nobody holds";
    EXPECT_EQ(ReadFile(kTarget).size(), 8u);
    EXPECT_FALSE(fs::exists(kOther / "nothing")) << "the dangling link was not followed";
    EXPECT_TRUE(fs::is_symlink(File(0)));
    EXPECT_TRUE(fs::is_symlink(File(1)));
}

TEST_F(BitmapWriterTest, AnUnwritablePlaceWritesNothingAndSaysNothing)
{
    uint32_t uiWord = 0xFF000000u;
    // The parent directories are not created, and the failure leaves no trace line at all.
    EXPECT_FALSE(CGUIBitmapWriter::WriteBufferToBMP(Str(m_kDir / "missing/dir/shot"), reinterpret_cast<uB_UByte*>(&uiWord),
                                                    1, 1, 4, E::ARGB_8888));
    EXPECT_TRUE(m_kTrace.Lines().empty());
}

namespace
{
// An even height, so the two halves are 15 rows each.
const int ciW = 40, ciH = 30;

// A root whose upper half is red and lower half blue: the picture shows which way up it was saved.
class CTwoColourRoot : public CGUI
{
public:
    CTwoColourRoot() : CGUI(0, 0, ciW, ciH, NO_HANDLE) {}
    // Draws through the manager's wrapper, which ScreenshotTest creates before any root exists.
    uB_Bool DoDraw() override
    {
        CGfxWrap& rk = CGUIComponentManager::GetInstance().GetGfxWrap();
        rk.SetForegroundColor(0xFFFF0000u);
        rk.FilledRect(CGUIRect(0, 0, ciW, ciH / 2));
        rk.SetForegroundColor(m_uiLower);
        rk.FilledRect(CGUIRect(0, ciH / 2, ciW, ciH));
        return true;
    }
    uint32_t m_uiLower = 0xFF0000FFu;
};

class ScreenshotTest : public BitmapWriterTest
{
protected:
    // Runs once before the suite, ahead of every SetUp that creates the SDL environment.
    static void SetUpTestSuite() { UseOffscreenSDL(); }
    void SetUp() override
    {
        // The framebuffer has the root's size, so a screenshot covers it exactly; the wrapper is
        // built on the manager's environment and then fetched back from the manager.
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, ciW, ciH, 1, false));
        ASSERT_TRUE(CGfxWrapuDrw::CreateInstance(&CGUIComponentManager::GetInstance().GetGfxEnv()));
        m_pkWrap = &CGUIComponentManager::GetInstance().GetGfxWrap();
    }
    void TearDown() override
    {
        // The root goes before the wrapper and the environment last; tests that made no root
        // delete a null pointer, which does nothing.
        delete m_pkRoot;
        delete m_pkWrap;
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (rkManager.HasGfxEnv())
            rkManager.DeleteGfxEnv();
    }
    CGfxWrap* m_pkWrap = nullptr;
    CTwoColourRoot* m_pkRoot = nullptr;
};
}  // namespace

// The first screenshot has a blue lower half, the second is red all over; they get names 0 and 1.
// SDL returns the top row first, so rows 0 to 14 must be red in both.
TEST_F(ScreenshotTest, RootSavedThroughABitmapPlaneReadsBackTheRightWayUp)
{
    m_pkRoot = new CTwoColourRoot();
    const uB_String kBase = Base();
    ASSERT_TRUE(CGUIBitmapWriter::CreateScreenshot(kBase));
    m_pkRoot->m_uiLower = 0xFFFF0000u;
    ASSERT_TRUE(CGUIBitmapWriter::CreateScreenshot(kBase));
    for (const auto& c : {std::make_pair(0, 0xFF0000FFu), std::make_pair(1, 0xFFFF0000u)})
    {
        int w = 0, h = 0;
        const std::vector<uint32_t> a = LoadWithSDL(File(c.first), w, h);
        ASSERT_EQ(w, ciW);
        ASSERT_EQ(h, ciH);
        for (int y = 0; y < ciH; ++y)
            for (int x = 0; x < ciW; ++x)
                ASSERT_EQ(a[y * ciW + x], y < ciH / 2 ? 0xFFFF0000u : c.second)
                    << "screenshot " << c.first << " at " << x << "," << y;
    }
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
    // The plane was deleted again: the next one gets the first ID once more.
    const GUIBitmapPlaneID_t uiID = m_pkWrap->CreateBitmapPlane(*m_pkRoot, 2, 2);
    EXPECT_EQ(uiID, 1u);
    m_pkWrap->DeleteBitmapPlane(uiID);
}

TEST_F(ScreenshotTest, RedBufferAndRedPlaneReadBackRed)
{
    // The 7 × 5 buffer takes shot_0, so the plane goes to a path of its own.
    ASSERT_TRUE(WriteWords(0xFFFF0000u, 7, 5, E::ARGB_8888));
    m_pkRoot = new CTwoColourRoot();
    m_pkRoot->m_uiLower = 0xFFFF0000u;
    const GUIBitmapPlaneID_t uiID = m_pkWrap->CreateBitmapPlane(*m_pkRoot, ciW, ciH);
    m_pkRoot->RenderToBitmap(uiID, 0, 0);
    const std::string kPlaneFile = m_kDir / "plane.bmp";
    // WriteBitmapPlaneToBMP takes the complete path, and an existing regular file there is
    // replaced.
    WriteText(kPlaneFile, "an older picture that is replaced");
    ASSERT_TRUE(CGUIBitmapWriter::WriteBitmapPlaneToBMP(Str(kPlaneFile), uiID));
    m_pkWrap->DeleteBitmapPlane(uiID);
    const struct
    {
        std::string kPath;
        int w, h;
    } akFiles[] = {{File(0), 7, 5}, {kPlaneFile, ciW, ciH}};
    for (const auto& f : akFiles)
    {
        int w = 0, h = 0;
        const std::vector<uint32_t> a = LoadWithSDL(f.kPath, w, h);
        EXPECT_EQ(w, f.w);
        EXPECT_EQ(h, f.h);
        ASSERT_EQ(a.size(), size_t(f.w * f.h));
        for (uint32_t ui : a)
            ASSERT_EQ(ui, 0xFFFF0000u) << f.kPath;
    }
}

TEST_F(ScreenshotTest, PlanesWithoutPixelsOrBehindALinkWriteNoFile)
{
    m_pkRoot = new CTwoColourRoot();
    // A 0 × 0 plane has no pixels, so it must be refused with its own debug line.
    const GUIBitmapPlaneID_t uiEmpty = m_pkWrap->CreateBitmapPlane(*m_pkRoot, 0, 0);
    EXPECT_FALSE(CGUIBitmapWriter::WriteBitmapPlaneToBMP(Str(m_kDir / "empty.bmp"), uiEmpty));
    EXPECT_EQ(m_kTrace.Count("DEBUG: no filled bitmapplane"), 1u);
    EXPECT_FALSE(fs::exists(m_kDir / "empty.bmp"));
    m_pkWrap->DeleteBitmapPlane(uiEmpty);

    // A complete path that is a link: the link is not followed, its target keeps its content.
    const GUIBitmapPlaneID_t uiID = m_pkWrap->CreateBitmapPlane(*m_pkRoot, 4, 4);
    const std::string kTarget = m_kDir / "victim";
    WriteText(kTarget, "precious");
    ASSERT_EQ(symlink(kTarget.c_str(), (m_kDir / "link.bmp").c_str()), 0);
    // A complete path that is a link is refused, and the file it points to keeps its 8 bytes.
    EXPECT_FALSE(CGUIBitmapWriter::WriteBitmapPlaneToBMP(Str(m_kDir / "link.bmp"), uiID));
    EXPECT_EQ(ReadFile(kTarget).size(), 8u);
    m_pkWrap->DeleteBitmapPlane(uiID);
}
