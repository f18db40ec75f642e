// Tests of the drawing benchmark on the software graphics wrapper over SDL's offscreen driver: positions, the
// construction on the frame buffer, the fill test per pixel size, records and scores, the trace of whole runs
// with fonts and images, and the on-screen summary.
#include "Spindrel.h"

#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIProfiler.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "PngFile.h"
#include "SDLOffscreen.h"
#include "TraceCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace
{
typedef CGUICommonEnums E;
const char* const cpcDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Call_t
{
    std::string kName;
    float av[4];
    float vExtra;
    uint32_t uiColor;
};

// The software wrapper, recording what the benchmark asks it to draw.
class CRecordingWrap : public CGfxWrapuDrw
{
public:
    explicit CRecordingWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    std::vector<Call_t> m_akCalls;
    std::vector<float> m_avLineWidths;

    uB_Value SetLineWidth(const uB_Value& vWidth) override
    {
        m_avLineWidths.push_back(vWidth);
        return CGfxWrapuDrw::SetLineWidth(vWidth);
    }

protected:
    void Record(const char* pc, float a, float b, float c, float d, float e = 0.0f)
    {
        m_akCalls.push_back(Call_t{pc, {a, b, c, d}, e, GetForegroundColor()});
    }
    void Line(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        Record("Line", x1, y1, x2, y2);
        CGfxWrapuDrw::Line(x1, y1, x2, y2);
    }
    void FilledRect(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        Record("FilledRect", x1, y1, x2, y2);
        CGfxWrapuDrw::FilledRect(x1, y1, x2, y2);
    }
    void Ring(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2, const uB_Value& w,
              const uB_Value& s, const uB_Value& e, const uB_Value& rot, const uB_Bool& b) override
    {
        Record("Ring", x1, y1, x2, y2, w);
        CGfxWrapuDrw::Ring(x1, y1, x2, y2, w, s, e, rot, b);
    }
    void BlitImgExtImpl(const ImageResource_t& eID, const uB_UInt& sx, const uB_UInt& sy, const uB_UInt& sw,
                        const uB_UInt& sh, const uB_Value& x, const uB_Value& y, const uB_Value& w, const uB_Value& h,
                        const uB_UByte& a, const uB_Value& angle, const uB_Value& cx, const uB_Value& cy) override
    {
        Record("Blit", static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sw), static_cast<float>(sh),
               angle);
        m_akCalls.back().uiColor = static_cast<uint32_t>(w * 1000.0f) ^ static_cast<uint32_t>(h);
        CGfxWrapuDrw::BlitImgExtImpl(eID, sx, sy, sw, sh, x, y, w, h, a, angle, cx, cy);
    }
    using CGfxWrapuDrw::BlitImgExtImpl;
};

// Exposes the records and skips the pause after each record; notes the loaded test resources.
class CTestSpindrel : public CSpindrel
{
public:
    CTestSpindrel(uB_UInt w, uB_UInt h, uB_UInt stride = 0, uB_UByte bpp = 0, uB_UByte* pk = nullptr)
        : CSpindrel(w, h, stride, bpp, pk)
    {
    }
    using CSpindrel::m_eSummaryFontID;
    using CSpindrel::m_pkFrameBuffer;
    using CSpindrel::m_pkInput;
    using CSpindrel::m_ubBitsPerPixel;
    using CSpindrel::m_uiStride;
    using CSpindrel::m_vNextColumn;
    using CSpindrel::m_vNextLine;
    using CSpindrel::m_vRedrawTime;
    using CSpindrel::m_vRefreshTime;
    using CSpindrel::m_kLineData;

    int m_iWaits = 0;
    ImageResource_t m_eSeenImage = DUMMY_IMAGE;
    FontResource_t m_eSeenFont = static_cast<FontResource_t>(0);

protected:
    void WaitAfterRecord() override
    {
        ++m_iWaits;
        if (m_eImageID != DUMMY_IMAGE)
            m_eSeenImage = m_eImageID;
        if (m_eFontID != 0)
            m_eSeenFont = m_eFontID;
    }
};

class SpindrelTest : public ::testing::Test
{
protected:
    void Start(int iWidth, int iHeight, bool bFonts = false)
    {
        UseOffscreenSDL();
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        CGUIProfiler::DeleteInstance();
        rk.DeleteInstances();
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, iWidth, iHeight, 1, false));
        m_pkEnv = &rk.GetGfxEnv();
        m_pkWrap = new CRecordingWrap(m_pkEnv);
        m_pkWrap->CreateScreen();
        if (bFonts)
        {
            ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        }
    }
    void TearDown() override
    {
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        CGUIProfiler::DeleteInstance();
        if (rk.HasInputMedia())
            rk.DeleteInputMedia();
        if (rk.HasFntWrap())
            CFntWrap::DeleteInstance();
        if (rk.HasGfxWrap())
            rk.DeleteGfxWrap();
        if (rk.HasGfxEnv())
            rk.DeleteGfxEnv();
    }
    uint32_t Pixel(int x, int y) const
    {
        const uint32_t* pui = static_cast<const uint32_t*>(m_pkEnv->GetFrameBuffers()[0]);
        return pui[y * static_cast<int>(m_pkEnv->GetWidth()) + x];
    }

    CGfxEnv* m_pkEnv = nullptr;
    CRecordingWrap* m_pkWrap = nullptr;
    CTraceCapture m_kTrace;
};

std::vector<std::string> Info(const CTraceCapture& k)
{
    std::vector<std::string> akOut;
    for (const std::string& s : k.Lines())
        if (s.rfind("INFO: ", 0) == 0)
            akOut.push_back(s.substr(6));
    return akOut;
}
}  // namespace

// Positions for N = 10 on an 800 x 480 screen: the remainders worked out by hand, wrapping of the
// unsigned factors included.
TEST_F(SpindrelTest, PositionsFollowTheIndicesAndWrapUnsigned)
{
    Start(800, 480);
    CTestSpindrel kBench(800, 480);
    struct Case
    {
        uB_UInt r, a;
        float x, y, x1, x2, y1, y2;
    };
    const Case akCases[] = {
        {9, 0, -49.7f, -50.3f, -49.7f, -49.7f, -50.3f, -50.3f},
        {9, 1, 551 - 50.3f, 174 - 49.7f, 836 - 50.3f, 836 - 50.3f + 836, 116 - 49.7f, 116 - 49.7f + 116},
        {0, 4, 600 - 49.7f, 160 - 50.3f, 160 - 49.7f, 160 - 49.7f + 740, 40 - 50.3f, 40 - 50.3f + 80},
        // (N + 5) / 2 - a = 0, and (N + 5) / 3 - a wraps: the vertical extent differs modulo 580 and 900.
        {0, 7, 710 - 50.3f, 0 - 49.7f, 860 - 50.3f, 860 - 50.3f + 860, 316 - 49.7f, 316 - 49.7f + 516},
    };
    for (const Case& c : akCases)
    {
        uB_Value x1, x2, y1, y2;
        kBench.GetX2Pos(c.r, c.a, x1, x2);
        kBench.GetY2Pos(c.r, c.a, y1, y2);
        EXPECT_FLOAT_EQ(kBench.GetXPos(c.r, c.a), c.x) << c.r << "," << c.a;
        EXPECT_FLOAT_EQ(kBench.GetYPos(c.r, c.a), c.y) << c.r << "," << c.a;
        EXPECT_FLOAT_EQ(x1, c.x1) << c.r << "," << c.a;
        EXPECT_FLOAT_EQ(x2, c.x2) << c.r << "," << c.a;
        EXPECT_FLOAT_EQ(y1, c.y1) << c.r << "," << c.a;
        EXPECT_FLOAT_EQ(y2, c.y2) << c.r << "," << c.a;
    }
}

TEST_F(SpindrelTest, ConstructionTakesTheEnvironmentsFrameBufferAndRegistersItsHelpers)
{
    Start(800, 480);
    m_pkEnv->SetVSyncEnabled(true);
    CSpindrel::InputHelper* pkFirstInput = nullptr;
    {
        CTestSpindrel kBench(800, 480, 0, 0, nullptr);
        EXPECT_EQ(kBench.m_uiStride, 3200u);
        EXPECT_EQ(kBench.m_ubBitsPerPixel, 32);
        EXPECT_EQ(kBench.m_pkFrameBuffer, m_pkEnv->GetFrameBuffers()[0]);
        EXPECT_FALSE(m_pkEnv->IsVSyncEnabled());
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        EXPECT_TRUE(rk.GetProfiler().IsActive());
        EXPECT_TRUE(rk.GetProfiler().IsGraphicsProfilingActive());
        EXPECT_EQ(&rk.GetInputMedia(), kBench.m_pkInput);
        pkFirstInput = kBench.m_pkInput;
    }
    // The root's shut-down deleted the wrapper's services, not the wrapper; a second benchmark
    // registers its own input media, and the first one's stays the caller's.
    CTestSpindrel kSecond(800, 480);
    EXPECT_EQ(&CGUIComponentManager::GetInstance().GetInputMedia(), kSecond.m_pkInput);
    EXPECT_NE(kSecond.m_pkInput, pkFirstInput);
    delete pkFirstInput;
}

// Bytes of the last run (r = 0, N = 13) per pixel size, in a buffer with padded rows; sizes the
// buffer cannot hold are refused without a write.
TEST_F(SpindrelTest, FillTestWritesEachPixelSizeOnlyInsideTheBuffer)
{
    Start(16, 8);
    const uB_UInt cuiCapacity = 16 * 4 * 8;
    struct Case
    {
        uB_UByte ubBpp;
        uB_UInt w, h, stride;
        std::vector<uint8_t> kPixel;  // empty: nothing written
        bool bRuns;
    };
    const Case akCases[] = {
        {32, 10, 8, 48, {255, 4, 0, 134}, true},
        {16, 10, 8, 24, {4, 134}, true},
        {8, 10, 8, 12, {0}, true},
        {24, 10, 8, 40, {}, true},
        {32, 10, 8, 36, {}, false},  // a row of 40 bytes does not fit a stride of 36
        {32, 16, 8, 80, {}, false},  // 7 x 80 + 64 bytes exceed the 512 of the buffer
        {32, 16, 9, 64, {}, false},  // one row too many
    };
    for (const Case& c : akCases)
    {
        std::vector<uint8_t> kBuffer(cuiCapacity, 0xEE);
        uB_UInt uiDuration = 0;
        {
            CTestSpindrel kBench(c.w, c.h, c.stride, c.ubBpp, kBuffer.data());
            kBench.SetNumberOfRuns(13);
            uiDuration = kBench.BenchmarkFillScreen();
        }
        // Each benchmark leaves its input media registered for the caller to end.
        CGUIComponentManager::GetInstance().DeleteInputMedia();
        EXPECT_EQ(uiDuration != 0, c.bRuns) << int(c.ubBpp) << " stride " << c.stride;
        const size_t tPixel = c.kPixel.size();
        // Every byte: the pixel's bytes inside the width and height, the fill byte elsewhere.
        for (size_t tAt = 0; tAt < cuiCapacity; ++tAt)
        {
            const size_t y = tAt / c.stride, tInRow = tAt % c.stride;
            const bool bInside = tPixel != 0 && y < c.h && tInRow < c.w * tPixel;
            ASSERT_EQ(kBuffer[tAt], bInside ? c.kPixel[tInRow % tPixel] : 0xEE)
                << int(c.ubBpp) << " stride " << c.stride << " byte " << tAt;
        }
    }
}

// The record of 29 ms over 10 runs of 50 actions and the lines made of it; zero durations, runs
// and counts give rates of 0 instead of divisions by zero.
TEST_F(SpindrelTest, RecordsAndTheirLines)
{
    Start(64, 48);
    CTestSpindrel kBench(64, 48);
    kBench.m_vRedrawTime = 12.5f;
    kBench.m_vRefreshTime = 31.0f;
    struct Case
    {
        uB_UInt N, d, c;
        float vTime;
        uB_UInt uiRate;
    };
    const Case akCases[] = {
        {10, 29000, 50, 3.0f, 17241},
        {10, 0, 50, 0.0f, 0},
        {0, 29000, 50, 0.0f, 0},
        {10, 29000, 0, 3.0f, 0},
        {100000, 1, 100000, 1.0f, 0xFFFFFFFFu},  // 10^10 actions per microsecond saturate
    };
    for (const Case& k : akCases)
    {
        kBench.SetNumberOfRuns(k.N);
        const CSpindrel::TimeData_t kData = kBench.MakeRecord(uB_String("Line"), k.d, k.c, true);
        EXPECT_TRUE(kData.DataPresent);
        EXPECT_FLOAT_EQ(kData.TimePerRun, k.vTime) << k.N << " " << k.d << " " << k.c;
        EXPECT_EQ(kData.OperationsPerSecond, k.uiRate) << k.N << " " << k.d << " " << k.c;
    }

    kBench.SetNumberOfRuns(10);
    const CSpindrel::TimeData_t kLine = kBench.MakeRecord(uB_String("Line"), 29000, 50, true);
    EXPECT_EQ(ToStdString(CSpindrel::StandardLine(kLine)), "Line: ;3;ms/run ;17241;/s ;1;ms ;3;ms\n");
    const CSpindrel::TimeData_t kFill = kBench.MakeRecord(uB_String("FillScreen"), 29000, 0, false);
    EXPECT_EQ(ToStdString(CSpindrel::FillLine(kFill)), "FillScreen: ;2.900000ms/run\n");
    const CSpindrel::TimeData_t kPatch = kBench.MakeRecord(uB_String("NinePatch"), 29000, 50, true, true, 1.52f, 0.56f, 127);
    EXPECT_EQ(ToStdString(CSpindrel::NinePatchLine(kPatch)), "NinePatch: 1.52 0.56 127 ;3;ms/run ;17241;/s ;1;ms ;3;ms\n");
    const CSpindrel::TimeData_t kExt = kBench.MakeRecord(uB_String("BlitImgExt"), 29000, 50, true, true, 0.25f, 0.0f, 64);
    EXPECT_EQ(ToStdString(CSpindrel::ScaledLine(kExt)), "BlitImgExt: 0.25 64 ;3;ms/run ;17241;/s ;1;ms ;3;ms\n");

    CSpindrel::TimeData_t kA = kLine, kB = kLine, kNone;
    kA.OperationsPerSecond = 100;
    kB.OperationsPerSecond = 300;
    const CSpindrel::TimeData_t* apk[3] = {&kA, &kNone, &kB};
    EXPECT_FLOAT_EQ(CSpindrel::HarmonicScore(apk, 3), 150.0f);
    EXPECT_FLOAT_EQ(CSpindrel::HarmonicScore(apk + 1, 1), 0.0f);
    kB.OperationsPerSecond = 0;
    EXPECT_FLOAT_EQ(CSpindrel::HarmonicScore(apk, 3), 0.0f);
}

// Per run a clear in the run's colour and the line width r + 1; the ring grows by 5 (r + 1) and
// is 5 (r + 1) - 4 wide; with no actions a run only clears and refreshes.
TEST_F(SpindrelTest, RunsClearSetTheirLineWidthAndGrowTheRing)
{
    Start(80, 48);
    CTestSpindrel kBench(80, 48);
    kBench.SetNumberOfPrimitives(2);
    m_pkWrap->m_akCalls.clear();
    ASSERT_GT(kBench.BenchmarkLine(), 0u);
    EXPECT_EQ(m_pkWrap->m_avLineWidths, (std::vector<float>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    ASSERT_FALSE(m_pkWrap->m_akCalls.empty());
    EXPECT_EQ(m_pkWrap->m_akCalls[0].kName, "FilledRect");
    EXPECT_EQ(m_pkWrap->m_akCalls[0].uiColor, 0xFF453B81u);  // (69, 59, 129, 255)
    EXPECT_EQ(m_pkWrap->m_akCalls[1].kName, "Line");
    // r = 9, a = 1: colour (15, 15, 25, 19).
    EXPECT_EQ(m_pkWrap->m_akCalls[1].uiColor, 0x130F0F19u);

    m_pkWrap->m_akCalls.clear();
    kBench.SetNumberOfRuns(2);
    ASSERT_GT(kBench.BenchmarkRing(true), 0u);
    std::vector<Call_t> kRings;
    for (const Call_t& k : m_pkWrap->m_akCalls)
        if (k.kName == "Ring")
            kRings.push_back(k);
    ASSERT_EQ(kRings.size(), 4u);
    uB_Value x1, x2, y1, y2;
    kBench.GetX2Pos(0, 1, x1, x2);
    kBench.GetY2Pos(0, 1, y1, y2);
    const Call_t& kLast = kRings.back();  // r = 0, a = 0 comes last; a = 1 before it
    EXPECT_FLOAT_EQ(kLast.vExtra, 1.0f);
    EXPECT_FLOAT_EQ(kRings[2].av[0], x1 - 5);
    EXPECT_FLOAT_EQ(kRings[2].av[3], y2 + 5);
    EXPECT_FLOAT_EQ(kRings[0].vExtra, 6.0f);  // r = 1

    m_pkWrap->m_akCalls.clear();
    kBench.SetNumberOfPrimitives(0);
    ASSERT_GT(kBench.BenchmarkEllipse(false), 0u);
    ASSERT_EQ(m_pkWrap->m_akCalls.size(), 2u);
    EXPECT_EQ(m_pkWrap->m_akCalls[0].kName, "FilledRect");
    EXPECT_EQ(m_pkWrap->m_akCalls[1].uiColor, 0xFF3C3278u);  // r = 0: (60, 50, 120)
    EXPECT_EQ(Pixel(40, 24), 0xFF3C3278u) << "the frame shows the last clear";
}

// The default switches without fonts and images: ten steps, the primitives summary with a score
// that the printed rates give back, and no text or blit score.
TEST_F(SpindrelTest, RunWithTheDefaultsLogsTenStepsAndThePrimitivesSummary)
{
    Start(64, 48);
    CTestSpindrel kBench(64, 48);
    kBench.SetNumberOfRuns(2);
    kBench.SetNumberOfPrimitives(3);
    kBench.SetTextSingle(true);  // on, but without a font nothing runs
    kBench.Run();
    EXPECT_EQ(kBench.m_iWaits, 10);

    const std::vector<std::string> kInfo = Info(m_kTrace);
    const std::vector<std::string> kSteps = {"Fillscreen...\n", "Line...\n",   "Rect...\n",     "FilledRect...\n",
                                             "Ellipse...\n",    "FilledEllipse...\n", "Arc...\n", "FilledArc...\n",
                                             "Ring...\n",       "FilledRing...\n"};
    ASSERT_EQ(kInfo.size(), 10u + 1 + 1 + 9 + 1);
    EXPECT_EQ(std::vector<std::string>(kInfo.begin(), kInfo.begin() + 10), kSteps);
    EXPECT_EQ(kInfo[10], "Test Summary:\n");
    EXPECT_TRUE(std::regex_match(kInfo[11], std::regex("FillScreen: ;[0-9]+\\.[0-9]{6}ms/run\n"))) << kInfo[11];
    const char* const apcNames[9] = {"Line",          "Rect", "FilledRect", "Ellipse", "FilledEllipse",
                                     "Arc",           "FilledArc", "Ring", "FilledRing"};
    double dSum = 0.0;
    const std::regex kStandard("([A-Za-z]+): ;([0-9]+);ms/run ;([0-9]+);/s ;([0-9]+);ms ;([0-9]+);ms\n");
    for (int i = 0; i < 9; ++i)
    {
        std::smatch m;
        const std::string& s = kInfo[static_cast<size_t>(12 + i)];
        ASSERT_TRUE(std::regex_match(s, m, kStandard)) << s;
        EXPECT_EQ(m[1].str(), apcNames[i]);
        const double dRate = std::stod(m[3].str());
        ASSERT_GT(dRate, 0.0) << s;
        dSum += 1.0 / dRate;
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_match(kInfo[21], m, std::regex("Primitive Score: ([0-9]+\\.[0-9]{6})\n"))) << kInfo[21];
    EXPECT_NEAR(std::stod(m[1].str()), 9.0 / dSum * 0.205, 9.0 / dSum * 0.205 * 1e-4);
    EXPECT_EQ(m_kTrace.Count("TextScore"), 0u);
    EXPECT_EQ(m_kTrace.Count("BlitScore"), 0u);
}

// One font and two images, the second of which cannot load: three text records and their score,
// 21 blit records of the first image and a blit score divided by both; nothing stays loaded.
TEST_F(SpindrelTest, RunWithAFontAndTwoImagesOfWhichOneFails)
{
    Start(64, 48, true);
    std::vector<uint32_t> kPixels(40 * 30);
    for (size_t i = 0; i < kPixels.size(); ++i)
        kPixels[i] = (i % 7 == 0) ? 0x80FF2040u : 0xFF10A0E0u;
    CTempDir kFiles;
    const std::string kImage = kFiles.File("image.png");
    ASSERT_TRUE(WritePngFile(kImage, 40, 30, kPixels, true));
    const std::string kMissing = kFiles.File("missing.png");

    CTestSpindrel kBench(64, 48);
    kBench.SetNumberOfRuns(1);
    kBench.SetNumberOfPrimitives(1);
    kBench.SetNumberOfTexts(2);
    kBench.SetNumberOfBlits(2);
    kBench.SetTextSingle(true);
    kBench.SetTextMedium(true);
    kBench.SetTextLong(true);
    kBench.AddTestFont(uB_String(cpcDejaVu));
    kBench.AddTestImage(uB_String(kImage.c_str()));
    kBench.AddTestImage(uB_String(kMissing.c_str()));
    m_pkWrap->m_akCalls.clear();
    kBench.Run();
    EXPECT_EQ(kBench.m_iWaits, 10 + 3 + 21);

    const std::vector<std::string> kInfo = Info(m_kTrace);
    auto kAt = [&kInfo](const std::string& s) {
        for (size_t i = 0; i < kInfo.size(); ++i)
            if (kInfo[i] == s)
                return static_cast<int>(i);
        return -1;
    };
    const int iFont = kAt(std::string("Using Font: ") + cpcDejaVu + "\n");
    ASSERT_GE(iFont, 0);
    EXPECT_EQ(kInfo[static_cast<size_t>(iFont) + 1], "Text Single...\n");
    EXPECT_EQ(kInfo[static_cast<size_t>(iFont) + 2], "Text Medium...\n");
    EXPECT_EQ(kInfo[static_cast<size_t>(iFont) + 3], "Text Long...\n");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::regex_match(kInfo[static_cast<size_t>(iFont + 4 + i)],
                                     std::regex(std::string(i == 0 ? "TextSingle" : i == 1 ? "TextMedium" : "TextLong") +
                                                ": ;[0-9]+;ms/run ;[1-9][0-9]*;/s ;.*\n")))
            << kInfo[static_cast<size_t>(iFont + 4 + i)];
    const int iFirst = kAt("Using Image: " + kImage + "\n");
    const int iSecond = kAt("Using Image: " + kMissing + "\n");
    ASSERT_GT(iFirst, iFont);
    ASSERT_GT(iSecond, iFirst);
    // Six step lines and the 21 records between the two images.
    std::vector<std::string> kBlitLines(kInfo.begin() + iFirst + 1, kInfo.begin() + iSecond);
    ASSERT_EQ(kBlitLines.size(), 6u + 21u);
    EXPECT_EQ(kBlitLines[0], "Image...\n");
    // The six step lines, then the summary of the 21 records in their order.
    EXPECT_EQ(std::vector<std::string>(kBlitLines.begin(), kBlitLines.begin() + 6),
              (std::vector<std::string>{"Image...\n", "Image Ninepatch...\n", "Image Ext...\n", "Image Sub...\n",
                                        "Image Rotate...\n", "Image Rotate Sub...\n"}));
    const std::pair<int, const char*> akPrefixes[] = {
        {6, "BlitImg: ;"},           {8, "NinePatch: 1.52 0.56 255 ;"}, {12, "NinePatch: 1.00 1.00 127 ;"},
        {16, "NinePatch: 0.52 0.71 127 ;"}, {19, "BlitImgExt: 0.25 64 ;"},   {22, "BlitSubImage: 2.00 255 ;"},
        {25, "Rotate: 1.00 255 ;"},  {26, "RotateSub: 1.00 255 ;"}};
    for (const auto& k : akPrefixes)
        EXPECT_EQ(kBlitLines[static_cast<size_t>(k.first)].rfind(k.second, 0), 0u) << kBlitLines[static_cast<size_t>(k.first)];

    // The scores: the text score over one font, the blit score of the one loaded image over two.
    std::smatch m;
    ASSERT_EQ(kInfo.size(), static_cast<size_t>(iSecond) + 3);
    ASSERT_TRUE(std::regex_match(kInfo[static_cast<size_t>(iSecond) + 1], m, std::regex("TextScore: ([0-9.]+)\n")));
    EXPECT_NEAR(std::stod(m[1].str()), kBench.CalcTextScore(), kBench.CalcTextScore() * 1e-5);
    ASSERT_TRUE(std::regex_match(kInfo[static_cast<size_t>(iSecond) + 2], m, std::regex("BlitScore: ([0-9.]+)\n")));
    EXPECT_GT(kBench.CalcBlitScore(), 0.0f);
    EXPECT_NEAR(std::stod(m[1].str()), kBench.CalcBlitScore() / 2, kBench.CalcBlitScore() * 1e-5);

    // The rotated sub-image is the part from (10, 20) to (30, 25), read as x, y, width and height.
    bool bSub = false;
    for (const Call_t& k : m_pkWrap->m_akCalls)
        if (k.kName == "Blit" && k.av[0] == 10 && k.av[1] == 20)
        {
            EXPECT_EQ(k.av[2], 20);
            EXPECT_EQ(k.av[3], 5);
            bSub = true;
        }
    EXPECT_TRUE(bSub);

    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    ASSERT_NE(kBench.m_eSeenImage, DUMMY_IMAGE);
    EXPECT_FALSE(m_pkWrap->ImageExists(kBench.m_eSeenImage));
    ASSERT_NE(kBench.m_eSeenFont, 0);
    EXPECT_EQ(rkResources.GetFontRequestCount(kBench.m_eSeenFont), 0);
}

// An image too small for the sub-image rectangle gets no sub-image blit at all.
TEST_F(SpindrelTest, SmallImagesGetNoSubImageBlit)
{
    Start(64, 48);
    CTempDir kFiles;
    const std::string kImage = kFiles.File("small.png");
    ASSERT_TRUE(WritePngFile(kImage, 20, 25, std::vector<uint32_t>(20 * 25, 0xFF808080u), false));
    CTestSpindrel kBench(64, 48);
    kBench.SetNumberOfRuns(1);
    kBench.SetNumberOfBlits(1);
    ASSERT_TRUE(kBench.SetTestImage(uB_String(kImage.c_str())));
    for (int iPass = 0; iPass < 2; ++iPass)
    {
        m_pkWrap->m_akCalls.clear();
        if (iPass == 0)
            kBench.BenchmarkBlitImgExt_IDRRA(2.0f, 255);
        else
            kBench.BenchmarkBlitImgExt_IDXYWHXYWHAAN(10, 20, 0, 0, 1.0f, 255);
        for (const Call_t& k : m_pkWrap->m_akCalls)
            EXPECT_NE(k.kName, "Blit") << iPass;
    }
    // The whole image rotated: drawn, with its own size as source.
    m_pkWrap->m_akCalls.clear();
    kBench.BenchmarkBlitImgExt_IDXYWHXYWHAAN(0, 0, 20, 25, 1.0f, 255);
    ASSERT_EQ(m_pkWrap->m_akCalls.size(), 2u);
    EXPECT_EQ(m_pkWrap->m_akCalls[1].av[2], 20);
    EXPECT_EQ(m_pkWrap->m_akCalls[1].av[3], 25);
}

// With a summary font the summary is white on black from the top left; the cursor moves down by
// each line's height plus 4 and past the height into a column 400 pixels further right.
TEST_F(SpindrelTest, SummaryFontDrawsTheSummaryAndMovesTheCursor)
{
    Start(200, 60, true);
    CTestSpindrel kBench(200, 60);
    kBench.AllOff();
    kBench.SetFontForSummary(uB_String(cpcDejaVu));
    ASSERT_NE(kBench.m_eSummaryFontID, 0);
    kBench.Run();
    std::vector<uint32_t> kShown(200 * 60);
    ASSERT_EQ(SDL_RenderReadPixels(dynamic_cast<CGfxEnvSDL2*>(m_pkEnv)->GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   kShown.data(), 200 * 4), 0);
    auto Pixel = [&kShown](int x, int y) { return kShown[static_cast<size_t>(y * 200 + x)]; };
    int iWhite = 0, iOther = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 100; ++x)
        {
            const uint32_t ui = Pixel(x, y);
            iWhite += ui == 0xFFFFFFFFu;
            iOther += ui != 0xFFFFFFFFu && (ui & 0x00FFFFFFu) != 0 && (ui & 0xFF) != ((ui >> 8) & 0xFF);
        }
    EXPECT_GT(iWhite, 20) << "the header in white";
    EXPECT_EQ(iOther, 0) << "white and grey on black only";
    EXPECT_EQ(Pixel(150, 50), 0xFF000000u);

    CGUIComponentManager::GetInstance().GetResourceManager().RequestFontResource(kBench.m_eSummaryFontID);
    CGUIComponentManager::GetInstance().GetGfxWrap().SetFont(kBench.m_eSummaryFontID);
    const uB_String kLine("Line: ;3;ms/run\n");
    uB_Value vW = 0, vH = 0;
    CGUIComponentManager::GetInstance().GetGfxWrap().RequiredSpace(&kLine, vW, vH);
    ASSERT_GT(vH, 0.0f);
    uB_Value vLine = 0, vColumn = 0;
    int iLines = 0;
    while (vColumn == 0 && iLines < 100)
    {
        const uB_Value vBefore = vLine;
        kBench.PrintSummaryLine(kLine, vLine, vColumn);
        ++iLines;
        if (vColumn == 0)
            EXPECT_FLOAT_EQ(vLine, vBefore + vH + 4);
        else
            EXPECT_GT(vBefore + vH + 4, 60.0f);
    }
    EXPECT_EQ(iLines, static_cast<int>(std::floor(60.0f / (vH + 4))) + 1);
    EXPECT_FLOAT_EQ(vLine, 0.0f);
    EXPECT_FLOAT_EQ(vColumn, 400.0f);
    CGUIComponentManager::GetInstance().GetResourceManager().FreeFontResource(kBench.m_eSummaryFontID);
}
