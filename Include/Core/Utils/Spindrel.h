// CSpindrel: drawing benchmark that times a fixed family of drawing tests through the registered graphics wrapper.
#ifndef SPINDREL_H
#define SPINDREL_H

#include "GUI.h"
#include "GUIInputMedia.h"
#include "GUIResourceManager.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGfxWrap;

// Built on the screen's frame buffer after the graphics environment and wrapper are registered.
// It puts a root object and an input media of its own in place of the program's, and Run blocks
// the GUI thread until every switched-on test has run and its summaries are written.
class CSpindrel
{
public:
    // The measured values of one test.
    struct TimeData_t
    {
        TimeData_t();
        TimeData_t(const uB_String& kName, uB_Value vTimePerRun, uB_UInt uiOperationsPerSecond, uB_Value vDrawTime,
                   uB_Value vRefreshTime, uB_Bool bHasAdditionalData, uB_Value vFactorX, uB_Value vFactorY,
                   uB_UByte ubAlpha);

        uB_Bool DataPresent;
        uB_String Name;
        uB_Value TimePerRun;  // milliseconds
        uB_UInt OperationsPerSecond;
        uB_Value DrawTime;     // milliseconds per run
        uB_Value RefreshTime;  // milliseconds per run
        uB_Bool HasAdditionalData;
        uB_Value FactorX;
        uB_Value FactorY;
        uB_UByte Alpha;
    };

    // The benchmark's root object: draws through the wrapper and sums draw and refresh times.
    class GUIHelper : public CGUI
    {
    public:
        GUIHelper(const uB_UInt& uiWidth, const uB_UInt& uiHeight);
        ~GUIHelper() override;

        // Invalidates everything and runs one main-loop pass, which presents the frame.
        void Refresh();
        void SetColor(const uB_UInt& uiColor);
        void SetColor(const uB_UByte& ubR, const uB_UByte& ubG, const uB_UByte& ubB, const uB_UByte& ubA);
        void Clear(const uB_UInt& uiColor);
        void Clear(const uB_UByte& ubR, const uB_UByte& ubG, const uB_UByte& ubB, const uB_UByte& ubA);
        void StartDraw();
        void EndDraw();
        void ResetTimer();
        // Draw time in milliseconds (summed in microseconds), refresh time in milliseconds.
        void GetTime(uB_Value& vDrawTime, uB_Value& vRefreshTime) const;

    private:
        uB_UInt m_uiWidth;
        uB_UInt m_uiHeight;
        uB_Time64 m_tDrawTime;
        uB_UInt m_uiDrawTime;     // microseconds
        uB_UInt m_uiRefreshTime;  // milliseconds
    };

    // An input media without events whose poll ends every wait, so that each pass runs at once.
    class InputHelper : public CGUIInputMedia
    {
    public:
        InputHelper();
        ~InputHelper() override;
        void PollEvent() override;
    };

    // Stride 0, bits per pixel 0 and a null frame buffer are taken from the graphics environment.
    CSpindrel(const uB_UInt& uiWidth, const uB_UInt& uiHeight, const uB_UInt& uiStride, const uB_UByte& ubBitsPerPixel,
              uB_UByte* pkFrameBuffer);
    // Deletes the root object (which shuts the framework's services down); the input media stays
    // registered.
    virtual ~CSpindrel();

    void Run();

    void AddTestImage(const uB_String& kName);
    void AddTestFont(const uB_String& kName);
    void SetFontForSummary(const uB_String& kName);
    void SetSummaryWaitTime(const uB_UInt& uiSeconds) { m_uiWaitTime = uiSeconds; }
    void SetNumberOfRuns(const uB_UInt& ui) { m_uiNumberOfRuns = ui; }
    void SetNumberOfPrimitives(const uB_UInt& ui) { m_uiNumberOfPrimitives = ui; }
    void SetNumberOfTexts(const uB_UInt& ui) { m_uiNumberOfTexts = ui; }
    void SetNumberOfBlits(const uB_UInt& ui) { m_uiNumberOfBlits = ui; }
    void AllOn() { SetAll(true); }
    void AllOff() { SetAll(false); }
    void SetFillScreen(const uB_Bool& b) { m_bFillScreenActive = b; }
    void SetPrimitiveLine(const uB_Bool& b) { m_bPrimitiveLineActive = b; }
    void SetPrimitiveRect(const uB_Bool& b) { m_bPrimitiveRectActive = b; }
    void SetPrimitiveEllipse(const uB_Bool& b) { m_bPrimitiveEllipseActive = b; }
    void SetPrimitiveArc(const uB_Bool& b) { m_bPrimitiveArcActive = b; }
    void SetPrimitiveRing(const uB_Bool& b) { m_bPrimitiveRingActive = b; }
    void SetTextSingle(const uB_Bool& b) { m_bTextSingleActive = b; }
    void SetTextMedium(const uB_Bool& b) { m_bTextMediumActive = b; }
    void SetTextLong(const uB_Bool& b) { m_bTextLongActive = b; }
    void SetBlitImg(const uB_Bool& b) { m_bBlitImgActive = b; }
    void SetBlitImgNinePatch(const uB_Bool& b) { m_bBlitImgNinePatchActive = b; }
    void SetBlitImgExt(const uB_Bool& b) { m_bBlitImgExtActive = b; }
    void SetBlitSubImage(const uB_Bool& b) { m_bBlitSubImageActive = b; }
    void SetRotate(const uB_Bool& b) { m_bRotateActive = b; }
    void SetRotateSubImage(const uB_Bool& b) { m_bRotateSubImageActive = b; }

    // The tests: each returns its duration in microseconds, 0 when it cannot start.
    uB_UInt BenchmarkFillScreen();
    uB_UInt BenchmarkLine();
    uB_UInt BenchmarkRect(const uB_Bool& bFilled);
    uB_UInt BenchmarkEllipse(const uB_Bool& bFilled);
    uB_UInt BenchmarkArc(const uB_Bool& bFilled);
    uB_UInt BenchmarkRing(const uB_Bool& bFilled);
    uB_UInt BenchmarkText_Single();
    uB_UInt BenchmarkText_Medium();
    uB_UInt BenchmarkText_Long();
    uB_UInt BenchmarkBlitImg_IDXY();
    uB_UInt BenchmarkBlitImgExt_IDXYWHSA(const uB_Value& vFactor, const uB_UByte& ubAlpha);
    uB_UInt BenchmarkBlitImgNinePatch_IDRNA(const uB_Value& vFactorX, const uB_Value& vFactorY, const uB_UByte& ubAlpha);
    uB_UInt BenchmarkBlitImgExt_IDRRA(const uB_Value& vFactor, const uB_UByte& ubAlpha);
    // The source rectangle is drawn only where it lies inside the image and is not empty.
    uB_UInt BenchmarkBlitImgExt_IDXYWHXYWHAAN(uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight,
                                              const uB_Value& vFactor, const uB_UByte& ubAlpha);

    uB_Bool StartTest();
    uB_UInt EndTest();
    uB_UInt GetTime();

    // Positions of the run and action indices: the same pattern on every machine.
    uB_Value GetXPos(const uB_UInt& r, const uB_UInt& a) const;
    uB_Value GetYPos(const uB_UInt& r, const uB_UInt& a) const;
    void GetX2Pos(const uB_UInt& r, const uB_UInt& a, uB_Value& vX1, uB_Value& vX2) const;
    void GetY2Pos(const uB_UInt& r, const uB_UInt& a, uB_Value& vY1, uB_Value& vY2) const;

    uB_Bool SetTestImage(const uB_String& kName);
    uB_Bool SetTestFont(const uB_String& kName, const uB_UInt& uiSize);
    uB_Value CalcTextScore() const;
    uB_Value CalcBlitScore() const;
    void PrintSummaryLine(const uB_String& kText, uB_Value& vNextLine, uB_Value& vNextColumn);
    void PrintPrimitivesSummary();
    void PrintTextSummary();
    void PrintBlitSummary();
    void PrintScores();

    // The record of a measured duration: per-run time, rate and per-run draw and refresh times;
    // a zero duration, run count or action count gives a rate of 0.
    TimeData_t MakeRecord(const uB_String& kName, uB_UInt uiDuration, uB_UInt uiActions, uB_Bool bRoundTime,
                          uB_Bool bAdditional = false, uB_Value vFactorX = 0.0f, uB_Value vFactorY = 0.0f,
                          uB_UByte ubAlpha = 0) const;
    static uB_String StandardLine(const TimeData_t& kData);
    static uB_String FillLine(const TimeData_t& kData);
    static uB_String NinePatchLine(const TimeData_t& kData);
    static uB_String ScaledLine(const TimeData_t& kData);
    // n over the sum of 1 / rate; 0 without records, and 0 when one rate is 0.
    static uB_Value HarmonicScore(const TimeData_t* const* ppkData, uB_UInt uiCount);

protected:
    // The pause after each record, letting the screen settle between tests.
    virtual void WaitAfterRecord();

    // One timed test: per run a clear, the per-run set-up and the actions, then a refresh.
    template <class RunSetup, class Action>
    uB_UInt RunTest(uB_UInt uiCount, RunSetup kSetup, Action kAction);
    // Per run the line width r + 1; per action a colour of the indices and one timed call with
    // the rectangle of GetX2Pos and GetY2Pos.
    template <class Draw>
    uB_UInt PrimitiveTest(Draw kDraw);
    // Per action one timed position and call, with the run's set-up first.
    template <class RunSetup, class Draw>
    uB_UInt PlacedTest(uB_UInt uiCount, RunSetup kSetup, Draw kDraw);
    void SetAll(uB_Bool b);

    uB_UInt m_uiWidth;
    uB_UInt m_uiHeight;
    uB_UInt m_uiStride;
    uB_UByte m_ubBitsPerPixel;
    uB_UByte* m_pkFrameBuffer;  // not owned
    uB_UInt m_uiNumberOfRuns;
    uB_UInt m_uiNumberOfPrimitives;
    uB_UInt m_uiNumberOfTexts;
    uB_UInt m_uiNumberOfBlits;
    GUIHelper* m_pkGUI;
    CGfxWrap* m_pkGfxWrap;  // not owned
    InputHelper* m_pkInput;  // left registered, never deleted here
    uB_TListDoubleLinked<uB_String*> m_kImageList;
    ImageResource_t m_eImageID;
    uB_UInt m_uiImageWidth;
    uB_UInt m_uiImageHeight;
    uB_TListDoubleLinked<uB_String*> m_kFontList;
    FontResource_t m_eFontID;
    uB_String m_kSummaryFontName;
    FontResource_t m_eSummaryFontID;
    uB_UInt m_uiWaitTime;
    uB_Time64 m_tTime;
    uB_UInt m_uiStartMS;  // microseconds
    uB_UInt m_uiEndMS;    // microseconds
    uB_Value m_vRedrawTime;
    uB_Value m_vRefreshTime;
    uB_Bool m_bFillScreenActive;
    TimeData_t m_kFillScreenData;
    uB_Bool m_bPrimitiveLineActive;
    TimeData_t m_kLineData;
    uB_Bool m_bPrimitiveRectActive;
    TimeData_t m_kRectData[2];
    uB_Bool m_bPrimitiveEllipseActive;
    TimeData_t m_kEllipseData[2];
    uB_Bool m_bPrimitiveArcActive;
    TimeData_t m_kArcData[2];
    uB_Bool m_bPrimitiveRingActive;
    TimeData_t m_kRingData[2];
    uB_Bool m_bTextSingleActive;
    TimeData_t m_kTextSingleData;
    uB_Bool m_bTextMediumActive;
    TimeData_t m_kTextMediumData;
    uB_Bool m_bTextLongActive;
    TimeData_t m_kTextLongData;
    uB_Value m_vTextScore;
    uB_Bool m_bBlitImgActive;
    TimeData_t m_kBlitImgData;
    uB_Bool m_bBlitImgNinePatchActive;
    TimeData_t m_kBlitImgNinePatchData[10];
    uB_Bool m_bBlitImgExtActive;
    TimeData_t m_kBlitImgExtData[4];
    uB_Bool m_bBlitSubImageActive;
    TimeData_t m_kBlitSubImageData[4];
    uB_Bool m_bRotateActive;
    TimeData_t m_kRotateData;
    uB_Bool m_bRotateSubImageActive;
    TimeData_t m_kRotateSubImageData;
    uB_Value m_vBlitScore;
    uB_Value m_vNextLine;
    uB_Value m_vNextColumn;

private:
    CSpindrel(const CSpindrel&);
    CSpindrel& operator=(const CSpindrel&);
};

#endif
