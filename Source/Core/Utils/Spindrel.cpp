// CSpindrel: drawing benchmark that times a fixed family of drawing tests through the registered graphics wrapper.
#include "Spindrel.h"

#include "GUIComponentManager.h"
#include "GUINinePatch.h"
#include "GUIProfiler.h"
#include "GUISaturate.h"
#include "GUITrace.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "uB_Platform.h"

#include <cmath>

namespace
{
// Test texts of growing length, with Latin-1 letters stored as single bytes.
const char* const kacMedium[10] = {
    "\xE4""ranz jagt im komplett verwahrlosten Taxi qu",
    "\xE4""agt im komplett verwahrlosten Taxi quer durch Bayern;",
    "im komplett verwahrlosten Taxi quer durch Bayern; zw\xF6""lf ",
    "komplett verwahrlosten Taxi quer durch Bayern; zw\xF6""lf Boxk",
    "verwahrlosten Taxi quer durch Bayern; zw\xF6""lf Boxk\xE4""mpfer jagen Vik",
    "Taxi quer durch Bayern; zw\xF6""lf Boxk\xE4""mpfer jagen Viktor \xFC""ber den gro\xDF""en S",
    "quer durch Bayern; zw\xF6""lf Boxk\xE4""mpfer jagen Viktor \xFC""ber den gro\xDF""en Sylter Deich",
    "durch Bayern; zw\xF6""lf Boxk\xE4""mpfer jagen Viktor \xFC""ber den gro\xDF""en Sylter Deich! Paragraph",
    "Bayern; zw\xF6""lf Boxk\xE4""mpfer jagen Viktor \xFC""ber den gro\xDF""en Sylter Deich! Paragraph \xA7"" 12, Absat",
    "zw\xF6""lf Boxk\xE4""mpfer jagen Viktor \xFC""ber den gro\xDF""en Sylter Deich! Paragraph \xA7"" 12, Absatz 3: erger, el u",
};

// The filler passage, 573 characters in five pieces of 110, 135, 121, 143 and 64.
const char* const kacLong =
    "Lorem Ipsum is simply dummy text of the printing and typesetting industry. Lorem Ipsum has been the industry's"
    " standard dummy text ever since the 1500s, when an unknown printer took a galley of type and scrambled it to "
    "make a type specimen book."
    " It has survived not only five centuries, but also the leap into electronic typesetting, remaining essentially "
    "unchanged."
    " It was popularised in the 1960s with the release of Letraset sheets containing Lorem Ipsum passages, and more "
    "recently with desktop publishing"
    " software like Aldus PageMaker including versions of Lorem Ipsum";

// Built once at static initialisation from the byte tables. BenchmarkText_Medium picks entry r %
// 10, so with the default 10 runs (r from 9 down to 0) each entry is drawn in exactly one run, and
// the texts grow in length from run to run.
const uB_String kMedium[10] = {uB_String(kacMedium[0]), uB_String(kacMedium[1]), uB_String(kacMedium[2]),
                               uB_String(kacMedium[3]), uB_String(kacMedium[4]), uB_String(kacMedium[5]),
                               uB_String(kacMedium[6]), uB_String(kacMedium[7]), uB_String(kacMedium[8]),
                               uB_String(kacMedium[9])};
// Only index 0 is ever read by the text tests; the four default-constructed entries stay empty.
const uB_String kLong[5] = {uB_String(kacLong), uB_String(), uB_String(), uB_String(), uB_String()};

// Pause handed to uB_Wait after every stored record, so one test does not start directly on the
// heels of the previous one.
const uB_UInt cuiRecordWaitMS = 200;
// Size given to SetTestFont for every font in the font list before the text tests run.
const uB_UInt cuiTestFontSize = 20;
// Size used when SetFontForSummary registers the summary font.
const uB_UInt cuiSummaryFontSize = 10;

// The smallest image whose sub-image rectangle (10, 20) to (w - 10, h - 5) is not empty.
const uB_UInt cuiSubImageMinWidth = 21;
// At exactly 21 x 26 the part spans x 10 to 11 and y 20 to 21. A width of 20 would give 10 to 10,
// which is an empty extent.
const uB_UInt cuiSubImageMinHeight = 26;

// Progress messages and every summary line go through the component manager's trace with an "INFO:
// " prefix; the two trailing strings are left empty.
void LogInfo(const uB_String& kText)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(uB_String("INFO: "), kText, uB_String(), uB_String());
}

// A remainder that wraps instead of dividing by zero when the modulus itself wrapped to 0.
uB_UInt Mod(uB_UInt uiValue, uB_UInt uiModulus)
{
    // Example: Mod(937, 900) is 37, and Mod(37, 0) returns 37 unchanged. A zero modulus can only
    // come from m_uiWidth + 100 or m_uiHeight + 100 wrapping round.
    return uiModulus == 0 ? uiValue : uiValue % uiModulus;
}

// The digit count is handed to the uB_String constructor. Scores use 6 digits and the factors in
// the blit lines use 2.
uB_String Decimals(uB_Value v, uB_UByte ubDigits)
{
    return uB_String(v, ubDigits);
}

// Truncates toward zero through GUITruncToInt, so 2.9 ms is printed as 2.
uB_String Whole(uB_Value v)
{
    return uB_String(GUITruncToInt(v));
}

// Four ';'-separated fields, each followed by its unit, and a closing newline. For example, a
// record with 5 ms per run, 10000 per second, 1.7 ms draw and 2 refresh reads "5;ms/run ;10000;/s
// ;1;ms ;2;ms\n".
uB_String StandardTail(const CSpindrel::TimeData_t& k)
{
    return Whole(k.TimePerRun) + ";ms/run ;" + uB_String(k.OperationsPerSecond) + ";/s ;" + Whole(k.DrawTime) +
           ";ms ;" + Whole(k.RefreshTime) + ";ms\n";
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Records and helpers
// ---------------------------------------------------------------------------------------------

CSpindrel::TimeData_t::TimeData_t()
    : DataPresent(false), Name(), TimePerRun(0.0f), OperationsPerSecond(0), DrawTime(0.0f), RefreshTime(0.0f),
      HasAdditionalData(false), FactorX(0.0f), FactorY(0.0f), Alpha(0)
{
}

// Only this constructor sets DataPresent. Records left from the default constructor are skipped by
// the summaries and by HarmonicScore, so a test that never ran leaves no line and no score term.
CSpindrel::TimeData_t::TimeData_t(const uB_String& kName, uB_Value vTimePerRun, uB_UInt uiOperationsPerSecond,
                                  uB_Value vDrawTime, uB_Value vRefreshTime, uB_Bool bHasAdditionalData,
                                  uB_Value vFactorX, uB_Value vFactorY, uB_UByte ubAlpha)
    : DataPresent(true), Name(kName), TimePerRun(vTimePerRun), OperationsPerSecond(uiOperationsPerSecond),
      DrawTime(vDrawTime), RefreshTime(vRefreshTime), HasAdditionalData(bHasAdditionalData), FactorX(vFactorX),
      FactorY(vFactorY), Alpha(ubAlpha)
{
}

// A GUI covering the whole benchmark area from the origin, with handle 0. Profiling and graphics
// profiling are switched on here because Refresh reads the profiler's refresh duration after every
// pass.
CSpindrel::GUIHelper::GUIHelper(const uB_UInt& uiWidth, const uB_UInt& uiHeight)
    : CGUI(0.0f, 0.0f, static_cast<uB_Value>(uiWidth), static_cast<uB_Value>(uiHeight), static_cast<ObjectHandle_t>(0)),
      m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_tDrawTime(0), m_uiDrawTime(0), m_uiRefreshTime(0)
{
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    rkProfiler.SetActive(true);
    rkProfiler.SetGraphicsProfilingActive(true);
}

CSpindrel::GUIHelper::~GUIHelper()
{
}

// One full redraw pass per call: the whole area is invalidated, RunOnce runs a pass, and the
// profiler's refresh duration for it is added to m_uiRefreshTime. Each test run calls this once,
// so after N runs the sum covers N passes, and MakeRecord divides it by N.
void CSpindrel::GUIHelper::Refresh()
{
    // Without the invalidation the pass would have nothing to redraw, and the clip rectangle would
    // not cover the screen for the next test run.
    InvalidateArea();
    RunOnce();
    m_uiRefreshTime += CGUIComponentManager::GetInstance().GetProfiler().GetRefreshDuration();
}

// The packed colour goes straight to the wrapper's foreground colour. The text tests and the
// summaries pass constants in the same packed form that Clear unpacks.
void CSpindrel::GUIHelper::SetColor(const uB_UInt& uiColor)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(uiColor);
}

void CSpindrel::GUIHelper::SetColor(const uB_UByte& ubR, const uB_UByte& ubG, const uB_UByte& ubB, const uB_UByte& ubA)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(ubR, ubG, ubB, ubA);
}

// Unpacks the colour as alpha in bits 24-31, red in 16-23, green in 8-15 and blue in 0-7. For
// example, 0xFF000000 becomes R 0, G 0, B 0, A 255.
void CSpindrel::GUIHelper::Clear(const uB_UInt& uiColor)
{
    Clear(static_cast<uB_UByte>(uiColor >> 16), static_cast<uB_UByte>(uiColor >> 8), static_cast<uB_UByte>(uiColor),
          static_cast<uB_UByte>(uiColor >> 24));
}

// Changes the foreground colour as a side effect, so after a clear every test sets its own colour
// before drawing.
void CSpindrel::GUIHelper::Clear(const uB_UByte& ubR, const uB_UByte& ubG, const uB_UByte& ubB, const uB_UByte& ubA)
{
    SetColor(ubR, ubG, ubB, ubA);
    CGUIComponentManager::GetInstance().GetGfxWrap().FilledRect(
        CGUIRect(0.0f, 0.0f, static_cast<uB_Value>(m_uiWidth), static_cast<uB_Value>(m_uiHeight)));
}

// StartDraw and EndDraw must come in pairs. Only the spans between them count as draw time, while
// the test's total duration also covers clears, set-up and refreshes.
void CSpindrel::GUIHelper::StartDraw()
{
    m_tDrawTime = uB_GetTicks64();
}

void CSpindrel::GUIHelper::EndDraw()
{
    // Adds the elapsed ticks, converted to microseconds, to the running sum that ResetTimer
    // zeroes.
    m_uiDrawTime += uB_GetMicroSec(uB_GetTicks64() - m_tDrawTime);
}

// StartTest calls this, so each test's draw and refresh sums begin at zero.
void CSpindrel::GUIHelper::ResetTimer()
{
    m_uiDrawTime = 0;
    m_uiRefreshTime = 0;
}

// Draw time is turned from microseconds into milliseconds; for example, 2500 becomes 2.5. Refresh
// time is passed on in whatever unit the profiler reported.
void CSpindrel::GUIHelper::GetTime(uB_Value& vDrawTime, uB_Value& vRefreshTime) const
{
    vDrawTime = static_cast<uB_Value>(m_uiDrawTime) / 1000.0f;
    vRefreshTime = static_cast<uB_Value>(m_uiRefreshTime);
}

// Registers itself with the component manager as the input media on construction, in polling mode.
// The benchmark constructor creates it before the GUI helper.
CSpindrel::InputHelper::InputHelper() : CGUIInputMedia(false, Polling)
{
    CGUIComponentManager::GetInstance().SetInputMedia(this);
}

CSpindrel::InputHelper::~InputHelper()
{
}

void CSpindrel::InputHelper::PollEvent()
{
    StopIdle();
}

// ---------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------

CSpindrel::CSpindrel(const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& uiStride,
                     const uB_UByte& ubBitsPerPixel, uB_UByte* pkFrameBuffer)
    : m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_uiStride(uiStride), m_ubBitsPerPixel(ubBitsPerPixel),
      m_pkFrameBuffer(pkFrameBuffer), m_uiNumberOfRuns(10), m_uiNumberOfPrimitives(50), m_uiNumberOfTexts(200),
      m_uiNumberOfBlits(50), m_pkGUI(nullptr), m_pkGfxWrap(nullptr), m_pkInput(nullptr), m_eImageID(DUMMY_IMAGE),
      m_uiImageWidth(0), m_uiImageHeight(0), m_eFontID(static_cast<FontResource_t>(0)), m_kSummaryFontName(),
      m_eSummaryFontID(static_cast<FontResource_t>(0)), m_uiWaitTime(0), m_tTime(0), m_uiStartMS(0), m_uiEndMS(0),
      m_vRedrawTime(0.0f), m_vRefreshTime(0.0f), m_bFillScreenActive(true), m_bPrimitiveLineActive(true),
      m_bPrimitiveRectActive(true), m_bPrimitiveEllipseActive(true), m_bPrimitiveArcActive(true),
      m_bPrimitiveRingActive(true), m_bTextSingleActive(false), m_bTextMediumActive(false), m_bTextLongActive(false),
      m_vTextScore(0.0f), m_bBlitImgActive(true), m_bBlitImgNinePatchActive(true), m_bBlitImgExtActive(true),
      m_bBlitSubImageActive(true), m_bRotateActive(true), m_bRotateSubImageActive(true), m_vBlitScore(0.0f),
      m_vNextLine(0.0f), m_vNextColumn(0.0f)
{
    // The order matters. The input media and the GUI exist first, then the wrapper gets a clip
    // over the whole area, and only then does the first pass run.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    m_pkInput = new InputHelper();
    m_pkGUI = new GUIHelper(m_uiWidth, m_uiHeight);
    m_pkGfxWrap = &rkManager.GetGfxWrap();
    m_pkGfxWrap->SetCliprect(
        CGUIRect(0.0f, 0.0f, static_cast<uB_Value>(m_uiWidth), static_cast<uB_Value>(m_uiHeight)));
    // The wrapper clips to the area being redrawn, which is empty outside a pass. The tests draw
    // between passes, so one pass over the whole screen leaves the clip on all of it, as every
    // refresh of the tests does afterwards.
    m_pkGUI->InvalidateArea();
    m_pkGUI->RunOnce();
    CGfxEnv& rkEnv = rkManager.GetGfxEnv();
    // A stride of 0 asks for a derived one. For example, a width of 800 at 32 bits per pixel gives
    // 3200 bytes per row.
    if (m_uiStride == 0)
        m_uiStride = m_uiWidth * rkEnv.GetBPP() / 8;
    // A value of 0 takes the environment's depth. BenchmarkFillScreen only writes pixels for 32,
    // 16 or 8 bits.
    if (m_ubBitsPerPixel == 0)
        m_ubBitsPerPixel = rkEnv.GetBPP();
    // With no buffer given, the environment's first frame buffer is used. If the environment has
    // no buffer list, the pointer stays null and BenchmarkFillScreen returns 0.
    if (m_pkFrameBuffer == nullptr)
    {
        void** ppkBuffers = rkEnv.GetFrameBuffers();
        m_pkFrameBuffer = ppkBuffers != nullptr ? static_cast<uB_UByte*>(ppkBuffers[0]) : nullptr;
    }
    // Set once here and left off for every later test and summary.
    rkEnv.SetVSyncEnabled(false);
}

// The name strings were allocated by AddTestImage and AddTestFont, so they are deleted before the
// lists are emptied. The GUI helper was allocated in the constructor.
CSpindrel::~CSpindrel()
{
    for (uB_TIterator<uB_String*> kIter = m_kImageList.GetBegin(); kIter.IsValid(); ++kIter)
        delete *kIter;
    for (uB_TIterator<uB_String*> kIter = m_kFontList.GetBegin(); kIter.IsValid(); ++kIter)
        delete *kIter;
    m_kImageList.RemoveAll();
    m_kFontList.RemoveAll();
    delete m_pkGUI;
}

// The list owns the copy made here until the destructor. Run goes through the images in the order
// they were added.
void CSpindrel::AddTestImage(const uB_String& kName)
{
    m_kImageList.AddAtEnd(new uB_String(kName));
}

void CSpindrel::AddTestFont(const uB_String& kName)
{
    m_kFontList.AddAtEnd(new uB_String(kName));
}

// The name is stored even when it is empty, but an empty name keeps the previous font ID.
// Otherwise the previous summary font is freed and a new one is registered at size 10.
// PrintPrimitivesSummary frees it again after drawing when a name is set.
void CSpindrel::SetFontForSummary(const uB_String& kName)
{
    m_kSummaryFontName = kName;
    if (kName.IsEmpty())
        return;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeFontResource(m_eSummaryFontID);
    m_eSummaryFontID = rkResources.RegisterDynamicFont(kName, cuiSummaryFontSize, CFntWrap::FNT_NORMAL, true);
    rkResources.RequestFontResource(m_eSummaryFontID);
}

// Sets all fifteen test switches at once. By default the constructor turns the three text tests
// off and all the others on.
void CSpindrel::SetAll(uB_Bool b)
{
    m_bFillScreenActive = m_bPrimitiveLineActive = m_bPrimitiveRectActive = m_bPrimitiveEllipseActive = b;
    m_bPrimitiveArcActive = m_bPrimitiveRingActive = b;
    m_bTextSingleActive = m_bTextMediumActive = m_bTextLongActive = b;
    m_bBlitImgActive = m_bBlitImgNinePatchActive = m_bBlitImgExtActive = m_bBlitSubImageActive = b;
    m_bRotateActive = m_bRotateSubImageActive = b;
}

// ---------------------------------------------------------------------------------------------
// Time measurement and positions
// ---------------------------------------------------------------------------------------------

uB_UInt CSpindrel::GetTime()
{
    // Returns the current tick count in microseconds and keeps the raw ticks in m_tTime. EndTest
    // subtracts two of these values, so durations are in microseconds and MakeRecord divides by
    // 1000 for milliseconds per run.
    m_tTime = uB_GetTicks64();
    return uB_GetMicroSec(m_tTime);
}

// When this fails, every test returns a duration of 0, and MakeRecord then stores a rate of 0 for
// it.
uB_Bool CSpindrel::StartTest()
{
    if (m_pkGUI == nullptr || m_pkGfxWrap == nullptr)
    {
        GUI_LOG_ERROR(uB_String("StartTest: either GUI or GFXWwap not initialized.\n"));
        return false;
    }
    m_uiStartMS = GetTime();
    m_pkGUI->ResetTimer();
    return true;
}

// Copies the helper's summed draw and refresh times into the members MakeRecord reads. This must
// run before the record is made.
uB_UInt CSpindrel::EndTest()
{
    m_uiEndMS = GetTime();
    m_pkGUI->GetTime(m_vRedrawTime, m_vRefreshTime);
    return m_uiEndMS - m_uiStartMS;
}

uB_Value CSpindrel::GetXPos(const uB_UInt& r, const uB_UInt& a) const
{
    const uB_UInt N = m_uiNumberOfRuns;
    if (a % 2 != 0)
        return static_cast<uB_Value>(Mod((r + 10) * a * (2 * N + 10 - a), m_uiWidth + 100)) - 50.3f;
    return static_cast<uB_Value>(Mod((r + 20) * a * (2 * N + 14 - a), m_uiWidth + 100)) - 49.7f;
}

// Integer division: for N 10, (N + 5) / 2 is 7. Example: height 480, r 0, a 1 gives 20 * 1 * 6 =
// 120, so y is 70.3.
uB_Value CSpindrel::GetYPos(const uB_UInt& r, const uB_UInt& a) const
{
    const uB_UInt N = m_uiNumberOfRuns;
    if (a % 2 != 0)
        return static_cast<uB_Value>(Mod((r + 20) * a * ((N + 5) / 2 - a), m_uiHeight + 100)) - 49.7f;
    return static_cast<uB_Value>(Mod((r + 10) * a * ((N + 7) / 2 - a), m_uiHeight + 100)) - 50.3f;
}

// The extent is computed once, with the odd-index factor, and is used as the width for both
// parities. Example: N 10, width 800, r 0, a 1 gives 10 * 44 = 440, so X1 is 389.7 and X2 is
// 829.7.
void CSpindrel::GetX2Pos(const uB_UInt& r, const uB_UInt& a, uB_Value& vX1, uB_Value& vX2) const
{
    const uB_UInt N = m_uiNumberOfRuns;
    const uB_UInt uiExtent = Mod((r + 10) * a * (3 * N + 15 - a), m_uiWidth + 100);
    if (a % 2 != 0)
        vX1 = static_cast<uB_Value>(uiExtent) - 50.3f;
    else
        vX1 = static_cast<uB_Value>(Mod((r + 20) * a * (3 * N + 21 - a), m_uiWidth + 100)) - 49.7f;
    vX2 = vX1 + static_cast<uB_Value>(uiExtent);
}

// For N 10, (N + 5) / 3 is 5. Example: height 480, width 800, r 0, a 1 gives uiFactor 20 * 4 = 80,
// so Y1 is 30.3 and Y2 is 110.3.
void CSpindrel::GetY2Pos(const uB_UInt& r, const uB_UInt& a, uB_Value& vY1, uB_Value& vY2) const
{
    const uB_UInt N = m_uiNumberOfRuns;
    const uB_UInt uiFactor = (r + 20) * a * ((N + 5) / 3 - a);
    if (a % 2 != 0)
        vY1 = static_cast<uB_Value>(Mod(uiFactor, m_uiHeight + 100)) - 49.7f;
    else
        vY1 = static_cast<uB_Value>(Mod((r + 10) * a * ((N + 7) / 3 - a), m_uiHeight + 100)) - 50.3f;
    // The extent is taken modulo the width, also for the vertical coordinate.
    vY2 = vY1 + static_cast<uB_Value>(Mod(uiFactor, m_uiWidth + 100));
}

// ---------------------------------------------------------------------------------------------
// The tests
// ---------------------------------------------------------------------------------------------

template <class RunSetup, class Action>
uB_UInt CSpindrel::RunTest(uB_UInt uiCount, RunSetup kSetup, Action kAction)
{
    // The shared frame of every test except the fill test. Each run is cleared, gets its set-up,
    // does uiCount actions and ends with one refresh. The returned duration spans everything
    // between StartTest and EndTest, clears and refreshes included.
    if (!StartTest())
        return 0;
    // Counts r down from N - 1 to 0, so run 0 is last. With N 0 the body never runs.
    for (uB_UInt r = m_uiNumberOfRuns; r-- > 0;)
    {
        // The clear colour changes per run. For example, r 9 gives (69, 59, 129, 255).
        m_pkGUI->Clear(static_cast<uB_UByte>(r + 60), static_cast<uB_UByte>(r + 50), static_cast<uB_UByte>(r + 120),
                       static_cast<uB_UByte>(255));
        // The set-up runs before the actions because they read what it sets: the line width, the
        // text or the angle.
        kSetup(r);
        for (uB_UInt a = uiCount; a-- > 0;)
            kAction(r, a);
        m_pkGUI->Refresh();
    }
    return EndTest();
}

// Writes pixels directly into the frame buffer without the wrapper. No StartDraw/EndDraw pair is
// used, so the draw time of this record stays 0.
uB_UInt CSpindrel::BenchmarkFillScreen()
{
    if (!StartTest())
        return 0;
    if (m_pkFrameBuffer == nullptr)
        return 0;
    // Writes stay inside the environment's frame buffer: a row must hold the width, and the rows
    // must fit the buffer's bytes.
    const uB_UInt uiBytesPerPixel = m_ubBitsPerPixel == 32 ? 4 : (m_ubBitsPerPixel == 16 ? 2 : 1);
    // The environment's size is the default. The main layer's buffer size replaces it when a main
    // layer ID of 0 or more exists.
    CGfxEnv& rkEnv = CGUIComponentManager::GetInstance().GetGfxEnv();
    uB_UInt uiEnvWidth = rkEnv.GetWidth();
    uB_UInt uiEnvHeight = rkEnv.GetHeight();
    uB_UByte ubEnvBytes = static_cast<uB_UByte>(rkEnv.GetBPP() / 8);
    const uB_Int iMain = rkEnv.GetMainLayerID();
    if (iMain >= 0)
        rkEnv.GetLayerBufferSize(static_cast<uB_UInt>(iMain), uiEnvWidth, uiEnvHeight, ubEnvBytes);
    // Example: 800 x 480 x 4 bytes gives 1,536,000.
    const unsigned long long ullCapacity =
        static_cast<unsigned long long>(uiEnvWidth) * ubEnvBytes * static_cast<unsigned long long>(uiEnvHeight);
    const unsigned long long ullRow = static_cast<unsigned long long>(m_uiWidth) * uiBytesPerPixel;
    // Only the last row is counted as one row width; the rows before it take a full stride each.
    // Example: stride 3200 and height 480 gives 3200 * 479 + 3200 = 1,536,000, which just fits the
    // capacity above. 64-bit products keep this from wrapping.
    const unsigned long long ullNeeded =
        m_uiHeight == 0 ? 0 : static_cast<unsigned long long>(m_uiStride) * (m_uiHeight - 1) + ullRow;
    // A row wider than the stride would run into the next row, so both cases skip the test with 0.
    if (m_uiStride < ullRow || ullNeeded > ullCapacity)
        return 0;

    const uB_UInt N = m_uiNumberOfRuns;
    for (uB_UInt r = N; r-- > 0;)
    {
        // (v mod 256) mod 255: a byte value of 255 is written as 0.
        const uB_UByte ub1 = static_cast<uB_UByte>(((N - r) * 20 % 256) % 255);
        const uB_UByte ub2 = static_cast<uB_UByte>((10 * r % 256) % 255);
        const uB_UByte ub3 = static_cast<uB_UByte>(((N - r) * 30 % 256) % 255);
        for (uB_UInt y = 0; y < m_uiHeight; ++y)
        {
            // Each row starts at a multiple of the stride, so padding bytes after the width are
            // never written.
            uB_UByte* pkRow = m_pkFrameBuffer + static_cast<size_t>(y) * m_uiStride;
            if (m_ubBitsPerPixel == 32)
            {
                // The first byte of every pixel is always 255; the other three take the run's
                // values.
                for (uB_UInt x = 0; x < m_uiWidth; ++x, pkRow += 4)
                {
                    pkRow[0] = 255;
                    pkRow[1] = ub1;
                    pkRow[2] = ub2;
                    pkRow[3] = ub3;
                }
            }
            else if (m_ubBitsPerPixel == 16)
            {
                // Two bytes per pixel, taken from ub1 and ub3; ub2 is not used here.
                for (uB_UInt x = 0; x < m_uiWidth; ++x, pkRow += 2)
                {
                    pkRow[0] = ub1;
                    pkRow[1] = ub3;
                }
            }
            else if (m_ubBitsPerPixel == 8)
            {
                // Every pixel of the run gets the same value, r.
                for (uB_UInt x = 0; x < m_uiWidth; ++x)
                    pkRow[x] = static_cast<uB_UByte>(r % 256);
            }
        }
        // One refresh per filled frame, so the refresh time covers N passes, just as in RunTest.
        m_pkGUI->Refresh();
    }
    return EndTest();
}

// Per run the line width r + 1; per action a colour of the indices and one timed call with the
// rectangle of GetX2Pos and GetY2Pos.
template <class Draw>
uB_UInt CSpindrel::PrimitiveTest(Draw kDraw)
{
    // kDraw is captured by reference, which holds because RunTest finishes before this call
    // returns. The colour channels wrap to bytes. For example, a 49 and r 9 give (47, 47, 25,
    // 243), so translucency varies from shape to shape.
    return RunTest(
        m_uiNumberOfPrimitives, [this](uB_UInt r) { m_pkGfxWrap->SetLineWidth(static_cast<uB_Value>(r + 1)); },
        [this, &kDraw](uB_UInt r, uB_UInt a) {
            uB_Value vX1, vX2, vY1, vY2;
            m_pkGUI->SetColor(static_cast<uB_UByte>(6 * a + r), static_cast<uB_UByte>(6 * a + r),
                              static_cast<uB_UByte>(16 * a + r), static_cast<uB_UByte>(10 * a + r));
            GetX2Pos(r, a, vX1, vX2);
            GetY2Pos(r, a, vY1, vY2);
            const CGUIRect kRect(vX1, vY1, vX2, vY2);
            // Colour and position arithmetic happen before StartDraw, so the draw time covers only
            // the wrapper call.
            m_pkGUI->StartDraw();
            kDraw(r, kRect);
            m_pkGUI->EndDraw();
        });
}

uB_UInt CSpindrel::BenchmarkLine()
{
    return PrimitiveTest([this](uB_UInt, const CGUIRect& kRect) { m_pkGfxWrap->Line(kRect); });
}

// Run stores the outline variant in index 0 and the filled one in index 1.
uB_UInt CSpindrel::BenchmarkRect(const uB_Bool& bFilled)
{
    if (bFilled)
        return PrimitiveTest([this](uB_UInt, const CGUIRect& kRect) { m_pkGfxWrap->FilledRect(kRect); });
    return PrimitiveTest([this](uB_UInt, const CGUIRect& kRect) { m_pkGfxWrap->Rect(kRect); });
}

uB_UInt CSpindrel::BenchmarkEllipse(const uB_Bool& bFilled)
{
    // Captured by value, so the lambda holds a plain bool.
    const uB_Bool bFill = bFilled;
    return PrimitiveTest([this, bFill](uB_UInt, const CGUIRect& kRect) { m_pkGfxWrap->Ellipse(kRect, bFill); });
}

uB_UInt CSpindrel::BenchmarkArc(const uB_Bool& bFilled)
{
    const uB_Bool bFill = bFilled;
    return PrimitiveTest([this, bFill](uB_UInt r, const CGUIRect& kRect) {
        // The angles grow with the run and are passed unwrapped. r 0 gives 180 to 330; r 9 gives
        // 585 to 735.
        m_pkGfxWrap->Arc(kRect, static_cast<uB_Value>(45 * (r + 4)), static_cast<uB_Value>(45 * (r + 6) + 60), 0.0f,
                         bFill);
    });
}

uB_UInt CSpindrel::BenchmarkRing(const uB_Bool& bFilled)
{
    const uB_Bool bFill = bFilled;
    return PrimitiveTest([this, bFill](uB_UInt r, const CGUIRect& kRect) {
        // The rectangle grows by d on every side; the ring is d - 4 wide.
        const uB_Value d = static_cast<uB_Value>(5 * (r + 1));
        m_pkGfxWrap->Ring(CGUIRect(kRect.GetX1() - d, kRect.GetY1() - d, kRect.GetX2() + d, kRect.GetY2() + d),
                          d - 4.0f, static_cast<uB_Value>(45 * (r + 6)), static_cast<uB_Value>(45 * (r + 4) + 60),
                          0.0f, bFill);
    });
}

// Used by the text and blit tests. Unlike PrimitiveTest, GetXPos and GetYPos are evaluated as
// arguments inside the timed span, so their arithmetic counts toward the draw time.
template <class RunSetup, class Draw>
uB_UInt CSpindrel::PlacedTest(uB_UInt uiCount, RunSetup kSetup, Draw kDraw)
{
    return RunTest(uiCount, kSetup, [this, &kDraw](uB_UInt r, uB_UInt a) {
        m_pkGUI->StartDraw();
        kDraw(GetXPos(r, a), GetYPos(r, a));
        m_pkGUI->EndDraw();
    });
}

// The text tests: a colour and the run's text per run, the text at the action's position per action.
#define SPINDREL_TEXT_SETUP(kTextOfRun)                                                                             \
    [this, &kText](uB_UInt r) {                                                                                     \
        m_pkGUI->SetColor(r % 2 != 0 ? 0x88CC22AAu : 0xFF55BB66u);                                                  \
        kText = (kTextOfRun);                                                                                       \
    },                                                                                                              \
        [this, &kText](uB_Value vX, uB_Value vY) { m_pkGfxWrap->Text(vX, vY, &kText); }

// One character per run, with code 33 + 2r, which ranges from 33 to 51 for the default 10 runs.
uB_UInt CSpindrel::BenchmarkText_Single()
{
    uB_String kText;
    // The set-up writes kText once per run, and every draw then passes a pointer to that same
    // string.
    return PlacedTest(m_uiNumberOfTexts, SPINDREL_TEXT_SETUP([r] {
                          const uB_Char c = static_cast<uB_Char>(33 + 2 * r);
                          return uB_String(&c, 1);
                      }()));
}

// With more than 10 runs the texts repeat.
uB_UInt CSpindrel::BenchmarkText_Medium()
{
    uB_String kText;
    return PlacedTest(m_uiNumberOfTexts, SPINDREL_TEXT_SETUP(kMedium[r % 10]));
}

uB_UInt CSpindrel::BenchmarkText_Long()
{
    uB_String kText;
    // Every run draws the whole passage; the other entries of the table are empty.
    return PlacedTest(m_uiNumberOfTexts, SPINDREL_TEXT_SETUP(kLong[0]));
}

#undef SPINDREL_TEXT_SETUP

// No per-run set-up is needed; the image is drawn at its own size at each scattered point.
uB_UInt CSpindrel::BenchmarkBlitImg_IDXY()
{
    return PlacedTest(
        m_uiNumberOfBlits, [](uB_UInt) {},
        [this](uB_Value vX, uB_Value vY) { m_pkGfxWrap->BlitImg(m_eImageID, vX, vY); });
}

// The target size is the image size times the factor. For example, a 64 x 48 image at 0.25 gives
// 16 x 12.
uB_UInt CSpindrel::BenchmarkBlitImgExt_IDXYWHSA(const uB_Value& vFactor, const uB_UByte& ubAlpha)
{
    const uB_Value vW = static_cast<uB_Value>(m_uiImageWidth) * vFactor;
    const uB_Value vH = static_cast<uB_Value>(m_uiImageHeight) * vFactor;
    const uB_UByte ubA = ubAlpha;
    return PlacedTest(
        m_uiNumberOfBlits, [](uB_UInt) {},
        [this, vW, vH, ubA](uB_Value vX, uB_Value vY) { m_pkGfxWrap->BlitImgExt(m_eImageID, vX, vY, vW, vH, true, ubA); });
}

// The target rectangle starts at the scattered point and has the scaled size. kPatch is captured
// by reference and lives until PlacedTest returns.
uB_UInt CSpindrel::BenchmarkBlitImgNinePatch_IDRNA(const uB_Value& vFactorX, const uB_Value& vFactorY,
                                                   const uB_UByte& ubAlpha)
{
    const uB_Value vW = static_cast<uB_Value>(m_uiImageWidth) * vFactorX;
    const uB_Value vH = static_cast<uB_Value>(m_uiImageHeight) * vFactorY;
    const uB_UByte ubA = ubAlpha;
    const CGUINinePatch kPatch(5, 5, 5, 5);
    return PlacedTest(m_uiNumberOfBlits, [](uB_UInt) {}, [this, vW, vH, ubA, &kPatch](uB_Value vX, uB_Value vY) {
        m_pkGfxWrap->BlitImgNinePatch(m_eImageID, CGUIRect(vX, vY, vX + vW, vY + vH), kPatch, ubA);
    });
}

// Example: a 64 x 48 image gives the source (10, 20) to (54, 43). When bInside is false, the
// record is still made, but it times empty actions.
uB_UInt CSpindrel::BenchmarkBlitImgExt_IDRRA(const uB_Value& vFactor, const uB_UByte& ubAlpha)
{
    const uB_Value vW = static_cast<uB_Value>(m_uiImageWidth) * vFactor;
    const uB_Value vH = static_cast<uB_Value>(m_uiImageHeight) * vFactor;
    const uB_UByte ubA = ubAlpha;
    // The part from (10, 20) to (w - 10, h - 5); a smaller image has no such part and is not drawn.
    const uB_Bool bInside = m_uiImageWidth >= cuiSubImageMinWidth && m_uiImageHeight >= cuiSubImageMinHeight;
    const CGUIRect kSource(10.0f, 20.0f, static_cast<uB_Value>(m_uiImageWidth - 10),
                           static_cast<uB_Value>(m_uiImageHeight - 5));
    return PlacedTest(m_uiNumberOfBlits, [](uB_UInt) {}, [this, vW, vH, ubA, bInside, &kSource](uB_Value vX, uB_Value vY) {
        if (bInside)
            m_pkGfxWrap->BlitImgExt(m_eImageID, kSource, CGUIRect(vX, vY, vX + vW, vY + vH), ubA);
    });
}

// Each comparison runs before the subtraction it guards, so m_uiImageWidth - uiSrcX and
// m_uiImageHeight - uiSrcY are only evaluated when they cannot go below zero. Example: width 64, x
// 10, width 44 passes because 10 <= 64 and 44 <= 54. The set-up writes the angle 35r per run (315
// down to 0) before the actions read it by reference.
uB_UInt CSpindrel::BenchmarkBlitImgExt_IDXYWHXYWHAAN(uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiSrcWidth,
                                                     uB_UInt uiSrcHeight, const uB_Value& vFactor,
                                                     const uB_UByte& ubAlpha)
{
    const uB_Value vW = static_cast<uB_Value>(m_uiImageWidth) * vFactor;
    const uB_Value vH = static_cast<uB_Value>(m_uiImageHeight) * vFactor;
    const uB_UByte ubA = ubAlpha;
    const uB_Bool bInside = uiSrcWidth > 0 && uiSrcHeight > 0 && uiSrcX <= m_uiImageWidth &&
                            uiSrcWidth <= m_uiImageWidth - uiSrcX && uiSrcY <= m_uiImageHeight &&
                            uiSrcHeight <= m_uiImageHeight - uiSrcY;
    uB_Value vAngle = 0.0f;
    return PlacedTest(
        m_uiNumberOfBlits, [&vAngle](uB_UInt r) { vAngle = static_cast<uB_Value>(35 * r); },
        [&](uB_Value vX, uB_Value vY) {
            if (bInside)
                m_pkGfxWrap->BlitImgExt(m_eImageID, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vX, vY, vW, vH, ubA, vAngle,
                                        0.5f, 0.5f);
        });
}

// ---------------------------------------------------------------------------------------------
// Run, records and scores
// ---------------------------------------------------------------------------------------------

void CSpindrel::WaitAfterRecord()
{
    // Called after every stored record, both through kStep and through kBlitStep.
    uB_Wait(cuiRecordWaitMS, 0);
}

// Example: N 10, duration 50000 us and 50 actions give 5 ms per run and a rate of 1,000,000 /
// (50000 / 500) = 10000 per second. With rounding, 4.2 ms becomes 5. A duration of 0 or no
// actions, as for the fill test, gives a rate of 0. Calls with only four arguments get the
// remaining ones from the declaration's defaults.
CSpindrel::TimeData_t CSpindrel::MakeRecord(const uB_String& kName, uB_UInt uiDuration, uB_UInt uiActions,
                                            uB_Bool bRoundTime, uB_Bool bAdditional, uB_Value vFactorX,
                                            uB_Value vFactorY, uB_UByte ubAlpha) const
{
    const uB_UInt N = m_uiNumberOfRuns;
    const uB_Value vN = static_cast<uB_Value>(N);
    const uB_Value vD = static_cast<uB_Value>(uiDuration);
    uB_Value vTimePerRun = 0.0f;
    uB_Value vDrawTime = 0.0f;
    uB_Value vRefreshTime = 0.0f;
    if (N != 0)
    {
        vTimePerRun = vD / vN / 1000.0f;
        vDrawTime = m_vRedrawTime / vN;
        vRefreshTime = m_vRefreshTime / vN;
    }
    if (bRoundTime)
        vTimePerRun = std::ceil(vTimePerRun);
    uB_UInt uiRate = 0;
    const uB_UInt uiActionsAll = N * uiActions;
    if (uiDuration != 0 && uiActionsAll != 0)
        uiRate = GUITruncToSize(1000000.0f / (vD / static_cast<uB_Value>(uiActionsAll)));
    return TimeData_t(kName, vTimePerRun, uiRate, vDrawTime, vRefreshTime, bAdditional, vFactorX, vFactorY, ubAlpha);
}

// A harmonic mean of the rates of the records present. Example: rates 100 and 300 give 2 / (0.01 +
// 0.00333) = 150. Absent records are skipped, and with none present the score is 0.
uB_Value CSpindrel::HarmonicScore(const TimeData_t* const* ppkData, uB_UInt uiCount)
{
    uB_UInt n = 0;
    uB_Value vSum = 0.0f;
    for (uB_UInt ui = 0; ui < uiCount; ++ui)
    {
        if (!ppkData[ui]->DataPresent)
            continue;
        // A rate of 0 is an infinite term: the score is 0.
        if (ppkData[ui]->OperationsPerSecond == 0)
            return 0.0f;
        ++n;
        vSum += 1.0f / static_cast<uB_Value>(ppkData[ui]->OperationsPerSecond);
    }
    return n == 0 ? 0.0f : static_cast<uB_Value>(n) / vSum;
}

// The three records hold only the font just tested, because Run overwrites them for each font and
// adds this score before the next font.
uB_Value CSpindrel::CalcTextScore() const
{
    const TimeData_t* apk[3] = {&m_kTextSingleData, &m_kTextMediumData, &m_kTextLongData};
    return HarmonicScore(apk, 3);
}

// Filled in this order: the plain blit, the nine-patch records, the scaled, the sub-image and the
// two rotations. With the ten nine-patch and four each scaled and sub-image records that Run
// writes, this reaches 21.
uB_Value CSpindrel::CalcBlitScore() const
{
    const TimeData_t* apk[21];
    uB_UInt n = 0;
    apk[n++] = &m_kBlitImgData;
    for (const TimeData_t& k : m_kBlitImgNinePatchData)
        apk[n++] = &k;
    for (const TimeData_t& k : m_kBlitImgExtData)
        apk[n++] = &k;
    for (const TimeData_t& k : m_kBlitSubImageData)
        apk[n++] = &k;
    apk[n++] = &m_kRotateData;
    apk[n++] = &m_kRotateSubImageData;
    return HarmonicScore(apk, n);
}

uB_String CSpindrel::StandardLine(const TimeData_t& k)
{
    return k.Name + ": ;" + StandardTail(k);
}

// Six decimals, because the fill test's time per run is not rounded up.
uB_String CSpindrel::FillLine(const TimeData_t& k)
{
    return k.Name + ": ;" + Decimals(k.TimePerRun, 6) + "ms/run\n";
}

// Adds both factors and the alpha, since nine-patch records differ only in those.
uB_String CSpindrel::NinePatchLine(const TimeData_t& k)
{
    return k.Name + ": " + Decimals(k.FactorX, 2) + " " + Decimals(k.FactorY, 2) + " " +
           uB_String(static_cast<uB_UInt>(k.Alpha)) + " ;" + StandardTail(k);
}

// Shows only FactorX; scaled and rotated records store 0 for FactorY.
uB_String CSpindrel::ScaledLine(const TimeData_t& k)
{
    return k.Name + ": " + Decimals(k.FactorX, 2) + " " + uB_String(static_cast<uB_UInt>(k.Alpha)) + " ;" +
           StandardTail(k);
}

// Order: primitives and their summary, then the text tests once per font, the blit tests once per
// image, and finally the averaged scores. Both scores are reset here because the font and image
// loops only add to them.
void CSpindrel::Run()
{
    m_vTextScore = 0.0f;
    m_vBlitScore = 0.0f;
    const uB_UInt P = m_uiNumberOfPrimitives;
    // Logs, runs the test, stores its record and pauses. kTest is generic, so each call passes its
    // own lambda.
    auto kStep = [this](const char* pcInfo, TimeData_t& rkData, auto kTest, const char* pcName, uB_UInt uiActions,
                        uB_Bool bRound) {
        LogInfo(uB_String(pcInfo));
        const uB_UInt uiDuration = kTest();
        rkData = MakeRecord(uB_String(pcName), uiDuration, uiActions, bRound);
        WaitAfterRecord();
    };
    if (m_bFillScreenActive)
        kStep("Fillscreen...\n", m_kFillScreenData, [this] { return BenchmarkFillScreen(); }, "FillScreen", 0, false);
    if (m_bPrimitiveLineActive)
        kStep("Line...\n", m_kLineData, [this] { return BenchmarkLine(); }, "Line", P, true);
    if (m_bPrimitiveRectActive)
    {
        kStep("Rect...\n", m_kRectData[0], [this] { return BenchmarkRect(false); }, "Rect", P, true);
        kStep("FilledRect...\n", m_kRectData[1], [this] { return BenchmarkRect(true); }, "FilledRect", P, true);
    }
    if (m_bPrimitiveEllipseActive)
    {
        kStep("Ellipse...\n", m_kEllipseData[0], [this] { return BenchmarkEllipse(false); }, "Ellipse", P, true);
        kStep("FilledEllipse...\n", m_kEllipseData[1], [this] { return BenchmarkEllipse(true); }, "FilledEllipse", P,
              true);
    }
    if (m_bPrimitiveArcActive)
    {
        kStep("Arc...\n", m_kArcData[0], [this] { return BenchmarkArc(false); }, "Arc", P, true);
        kStep("FilledArc...\n", m_kArcData[1], [this] { return BenchmarkArc(true); }, "FilledArc", P, true);
    }
    if (m_bPrimitiveRingActive)
    {
        kStep("Ring...\n", m_kRingData[0], [this] { return BenchmarkRing(false); }, "Ring", P, true);
        kStep("FilledRing...\n", m_kRingData[1], [this] { return BenchmarkRing(true); }, "FilledRing", P, true);
    }
    PrintPrimitivesSummary();

    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const uB_UInt T = m_uiNumberOfTexts;
    if (m_bTextSingleActive || m_bTextMediumActive || m_bTextLongActive)
    {
        // For each font: load it, run the active text tests, free it, add the score and print the
        // text lines.
        for (uB_TIterator<uB_String*> kIter = m_kFontList.GetBegin(); kIter.IsValid(); ++kIter)
        {
            SetTestFont(**kIter, cuiTestFontSize);
            if (m_bTextSingleActive)
                kStep("Text Single...\n", m_kTextSingleData, [this] { return BenchmarkText_Single(); }, "TextSingle",
                      T, true);
            if (m_bTextMediumActive)
                kStep("Text Medium...\n", m_kTextMediumData, [this] { return BenchmarkText_Medium(); }, "TextMedium",
                      T, true);
            if (m_bTextLongActive)
                kStep("Text Long...\n", m_kTextLongData, [this] { return BenchmarkText_Long(); }, "TextLong", T, true);
            rkResources.FreeFontResource(m_eFontID);
            // Reset so that SetTestFont, which frees only non-zero IDs, does not free this font a
            // second time.
            m_eFontID = static_cast<FontResource_t>(0);
            m_vTextScore += CalcTextScore();
            PrintTextSummary();
        }
    }

    const uB_UInt B = m_uiNumberOfBlits;
    if (m_bBlitImgActive || m_bBlitImgNinePatchActive || m_bBlitImgExtActive || m_bBlitSubImageActive ||
        m_bRotateActive || m_bRotateSubImageActive)
    {
        for (uB_TIterator<uB_String*> kIter = m_kImageList.GetBegin(); kIter.IsValid(); ++kIter)
        {
            // An image that fails to load is skipped, and no score or summary lines are produced
            // for it.
            if (!SetTestImage(**kIter))
                continue;
            // Each record keeps the factors and the alpha it was measured with.
            auto kBlitStep = [this, B](TimeData_t& rkData, uB_UInt uiDuration, const char* pcName, uB_Value vFactorX,
                                       uB_Value vFactorY, uB_UByte ubAlpha) {
                rkData = MakeRecord(uB_String(pcName), uiDuration, B, true, true, vFactorX, vFactorY, ubAlpha);
                WaitAfterRecord();
            };
            if (m_bBlitImgActive)
                kStep("Image...\n", m_kBlitImgData, [this] { return BenchmarkBlitImg_IDXY(); }, "BlitImg", B, true);
            if (m_bBlitImgNinePatchActive)
            {
                static const uB_Value s_avFactors[5][2] = {
                    {1.0f, 1.0f}, {1.52f, 0.56f}, {4.1f, 1.5f}, {0.7f, 4.3f}, {0.52f, 0.71f}};
                LogInfo(uB_String("Image Ninepatch...\n"));
                // Ten records: ui % 5 picks the factor pair, and alpha is 255 for the first five
                // and 127 for the rest. Example: ui 7 uses 4.1 by 1.5 at alpha 127.
                for (uB_UInt ui = 0; ui < 10; ++ui)
                {
                    const uB_Value vFX = s_avFactors[ui % 5][0];
                    const uB_Value vFY = s_avFactors[ui % 5][1];
                    const uB_UByte ubAlpha = ui < 5 ? 255 : 127;
                    kBlitStep(m_kBlitImgNinePatchData[ui], BenchmarkBlitImgNinePatch_IDRNA(vFX, vFY, ubAlpha),
                              "NinePatch", vFX, vFY, ubAlpha);
                }
            }
            // Four records per test: each factor with alpha 255, then again with alpha 64.
            typedef uB_UInt (CSpindrel::*ScaledTest_t)(const uB_Value&, const uB_UByte&);
            // Calls the given member test through the pointer. Index order is small/255,
            // large/255, small/64, large/64.
            auto kScaledSteps = [this, &kBlitStep](const char* pcInfo, TimeData_t* pkData, uB_Value vSmall,
                                                   uB_Value vLarge, const char* pcName, ScaledTest_t pfTest) {
                LogInfo(uB_String(pcInfo));
                for (uB_UInt ui = 0; ui < 4; ++ui)
                {
                    const uB_Value vFactor = ui % 2 == 0 ? vSmall : vLarge;
                    const uB_UByte ubAlpha = ui < 2 ? 255 : 64;
                    kBlitStep(pkData[ui], (this->*pfTest)(vFactor, ubAlpha), pcName, vFactor, 0.0f, ubAlpha);
                }
            };
            if (m_bBlitImgExtActive)
                kScaledSteps("Image Ext...\n", m_kBlitImgExtData, 0.25f, 4.0f, "BlitImgExt",
                             &CSpindrel::BenchmarkBlitImgExt_IDXYWHSA);
            if (m_bBlitSubImageActive)
                kScaledSteps("Image Sub...\n", m_kBlitSubImageData, 0.5f, 2.0f, "BlitSubImage",
                             &CSpindrel::BenchmarkBlitImgExt_IDRRA);
            if (m_bRotateActive)
            {
                LogInfo(uB_String("Image Rotate...\n"));
                // The whole image is the source, so the bounds check in the test always passes for
                // a loaded image.
                kBlitStep(m_kRotateData,
                          BenchmarkBlitImgExt_IDXYWHXYWHAAN(0, 0, m_uiImageWidth, m_uiImageHeight, 1.0f, 255), "Rotate",
                          1.0f, 0.0f, 255);
            }
            if (m_bRotateSubImageActive)
            {
                // The part from (10, 20) to (w - 10, h - 5) as width and height; empty for a smaller image.
                const uB_Bool bFits = m_uiImageWidth >= cuiSubImageMinWidth && m_uiImageHeight >= cuiSubImageMinHeight;
                LogInfo(uB_String("Image Rotate Sub...\n"));
                // Example: a 64 x 48 image gives a 44 x 23 source at (10, 20), the same part
                // BenchmarkBlitImgExt_IDRRA uses. Zero sizes make the test draw nothing.
                kBlitStep(m_kRotateSubImageData,
                          BenchmarkBlitImgExt_IDXYWHXYWHAAN(10, 20, bFits ? m_uiImageWidth - 20 : 0,
                                                            bFits ? m_uiImageHeight - 25 : 0, 1.0f, 255),
                          "RotateSub", 1.0f, 0.0f, 255);
            }
            // Reset so that SetTestImage does not free this image a second time.
            rkResources.FreeImageResource(m_eImageID);
            m_eImageID = DUMMY_IMAGE;
            m_vBlitScore += CalcBlitScore();
            PrintBlitSummary();
        }
    }
    PrintScores();
}

// Frees the previous test font only when its ID is non-zero. The new one is registered with false
// as the last argument and made the wrapper's current font. Always returns true.
uB_Bool CSpindrel::SetTestFont(const uB_String& kName, const uB_UInt& uiSize)
{
    LogInfo(uB_String("Using Font: ") + kName + "\n");
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    if (m_eFontID != 0)
        rkResources.FreeFontResource(m_eFontID);
    m_eFontID = rkResources.RegisterDynamicFont(kName, uiSize, CFntWrap::FNT_NORMAL, false);
    rkResources.RequestFontResource(m_eFontID);
    m_pkGfxWrap->SetFont(m_eFontID);
    return true;
}

// Width and height are read before the existence check. On failure the image is freed and the ID
// reset, and Run skips the image's tests.
uB_Bool CSpindrel::SetTestImage(const uB_String& kName)
{
    LogInfo(uB_String("Using Image: ") + kName + "\n");
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    if (m_eImageID != DUMMY_IMAGE)
        rkResources.FreeImageResource(m_eImageID);
    // Not permanent: freeing the image after its tests unloads it.
    m_eImageID = rkResources.RegisterDynamicImage(kName, false);
    rkResources.RequestImageResource(m_eImageID);
    m_uiImageWidth = m_pkGfxWrap->GetImgWidth(m_eImageID);
    m_uiImageHeight = m_pkGfxWrap->GetImgHeight(m_eImageID);
    if (m_pkGfxWrap->ImageExists(m_eImageID))
        return true;
    rkResources.FreeImageResource(m_eImageID);
    m_eImageID = DUMMY_IMAGE;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Summaries
// ---------------------------------------------------------------------------------------------

void CSpindrel::PrintSummaryLine(const uB_String& kText, uB_Value& vNextLine, uB_Value& vNextColumn)
{
    // Every line is always logged, but it is drawn only when a summary font is set. The cursor
    // advances by the measured height plus 4. Example: height 480 and 12-pixel lines advance 16
    // each, so the 31st line is still drawn at 480, and the next one starts at the top of a column
    // 400 further right.
    LogInfo(kText);
    if (m_eSummaryFontID == 0)
        return;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    uB_Value vWidth = 0.0f;
    uB_Value vHeight = 0.0f;
    rkGfx.RequiredSpace(&kText, vWidth, vHeight);
    rkGfx.Text(vNextColumn, vNextLine, &kText);
    vNextLine += vHeight + 4.0f;
    if (vNextLine > static_cast<uB_Value>(m_uiHeight))
    {
        vNextLine = 0.0f;
        vNextColumn += 400.0f;
    }
}

// Clears to opaque black and restarts the cursor. The text and blit summaries then continue from
// where this one leaves it.
void CSpindrel::PrintPrimitivesSummary()
{
    m_pkGUI->Clear(0xFF000000u);
    m_vNextLine = 0.0f;
    m_vNextColumn = 0.0f;
    // Without a summary font the lines go to the trace only, and no font wrapper is needed.
    if (m_eSummaryFontID != 0)
        m_pkGfxWrap->SetFont(m_eSummaryFontID);
    m_pkGUI->SetColor(0xFFFFFFFFu);
    PrintSummaryLine(uB_String("Test Summary:\n"), m_vNextLine, m_vNextColumn);
    if (m_kFillScreenData.DataPresent)
        PrintSummaryLine(FillLine(m_kFillScreenData), m_vNextLine, m_vNextColumn);
    const TimeData_t* apk[9] = {&m_kLineData,       &m_kRectData[0], &m_kRectData[1], &m_kEllipseData[0],
                                &m_kEllipseData[1], &m_kArcData[0],  &m_kArcData[1],  &m_kRingData[0],
                                &m_kRingData[1]};
    uB_Bool bAny = false;
    for (const TimeData_t* pk : apk)
    {
        if (!pk->DataPresent)
            continue;
        PrintSummaryLine(StandardLine(*pk), m_vNextLine, m_vNextColumn);
        bAny = true;
    }
    // The score is printed only when some primitive record is present; the fill test is not part
    // of it. The 0.205 factor scales the harmonic mean.
    if (bAny)
        PrintSummaryLine(uB_String("Primitive Score: ") + Decimals(HarmonicScore(apk, 9) * 0.205f, 6) + "\n",
                         m_vNextLine, m_vNextColumn);
    m_pkGUI->Refresh();
    // m_uiWaitTime is multiplied by 1000 for uB_Wait, unlike the fixed pause after each record.
    if (m_uiWaitTime != 0)
        uB_Wait(m_uiWaitTime * 1000, 0);
    if (!m_kSummaryFontName.IsEmpty())
        CGUIComponentManager::GetInstance().GetResourceManager().FreeFontResource(m_eSummaryFontID);
}

void CSpindrel::PrintTextSummary()
{
    for (const TimeData_t* pk : {&m_kTextSingleData, &m_kTextMediumData, &m_kTextLongData})
        if (pk->DataPresent)
            PrintSummaryLine(StandardLine(*pk), m_vNextLine, m_vNextColumn);
}

void CSpindrel::PrintBlitSummary()
{
    if (m_kBlitImgData.DataPresent)
        PrintSummaryLine(StandardLine(m_kBlitImgData), m_vNextLine, m_vNextColumn);
    for (const TimeData_t& k : m_kBlitImgNinePatchData)
        if (k.DataPresent)
            PrintSummaryLine(NinePatchLine(k), m_vNextLine, m_vNextColumn);
    for (const TimeData_t& k : m_kBlitImgExtData)
        if (k.DataPresent)
            PrintSummaryLine(ScaledLine(k), m_vNextLine, m_vNextColumn);
    for (const TimeData_t& k : m_kBlitSubImageData)
        if (k.DataPresent)
            PrintSummaryLine(ScaledLine(k), m_vNextLine, m_vNextColumn);
    for (const TimeData_t* pk : {&m_kRotateData, &m_kRotateSubImageData})
        if (pk->DataPresent)
            PrintSummaryLine(ScaledLine(*pk), m_vNextLine, m_vNextColumn);
}

// Each total is divided by the number of list entries. For example, two fonts scoring 300 and 500
// print 400.
void CSpindrel::PrintScores()
{
    const uB_UInt uiFonts = m_kFontList.GetQuantity();
    if (uiFonts != 0)
        PrintSummaryLine(uB_String("TextScore: ") + Decimals(m_vTextScore / static_cast<uB_Value>(uiFonts), 6) + "\n",
                         m_vNextLine, m_vNextColumn);
    const uB_UInt uiImages = m_kImageList.GetQuantity();
    if (uiImages != 0)
        PrintSummaryLine(uB_String("BlitScore: ") + Decimals(m_vBlitScore / static_cast<uB_Value>(uiImages), 6) + "\n",
                         m_vNextLine, m_vNextColumn);
}
