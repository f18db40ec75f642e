// The demo's screen controllers on the real dialogs of the data set, with a manual clock.
#include "Control/GUICalendar.h"
#include "Control/GUICarousel.h"
#include "Control/GUIChart.h"
#include "Control/GUICheckBox.h"
#include "Control/GUICircularSlider.h"
#include "Control/GUIClock.h"
#include "Control/GUIComboBox.h"
#include "Control/GUIEdit.h"
#include "Control/GUIEditableText.h"
#include "Control/GUIGauge.h"
#include "Control/GUIGeometryObject.h"
#include "Control/GUIGraph.h"
#include "Control/GUIImage.h"
#include "Control/GUIKnob.h"
#include "Control/GUIOnscreenKeyboard.h"
#include "Control/GUIPageContainer.h"
#include "Control/GUIPlot.h"
#include "Control/GUIProgressBar.h"
#include "Control/GUIRadialBar.h"
#include "Control/GUISegmentBar.h"
#include "Control/GUISlider.h"
#include "Control/GUIText.h"
#include "Control/GUITextField.h"
#include "Control/GUIVideo.h"
#include "Control/GUIWheel.h"
#include "Control/GUIWheelContainer.h"
#include "FntWrapFreeType.h"
#include "DemoScreensTestSupport.h"
#include "GUIGestureDetector.h"
#include "GfxEnv.h"
#include "Utils/GUIRunTimeTypeName.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace
{
// Fixture of the screen tests, with helpers that read a control's value and remove a dialog
// without telling its controller.
class DemoScreensTest : public CDemoScreenFixture
{
protected:
    // The control's value as its range holds it.
    template <class T>
    static uB_Int ValueOf(const T* pk)
    {
        // Reads the value through the control's range, which every control checked with this
        // helper has.
        return pk->GetRange().GetValue();
    }
    // The dialog goes away without "Clean", as a transition from a dialog file takes it.
    void DropDialog(ObjectHandle_t eID)
    {
        // The ASSERT returns from this helper only, so a caller carries on after a missing dialog.
        CGUIObject* pkDialog = Demo().GetObjectByID(eID, false);
        ASSERT_NE(pkDialog, nullptr);
        // The dialog is detached first and then freed, so the root never holds a freed child. No
        // "Clean" reaches the controller, which must notice the deletion by itself.
        Demo().RemoveObject(pkDialog);
        delete pkDialog;
    }
};

// The sample phases belong to the whole program: this test comes first, so that it sees the
// program's first samples also when the whole test program runs in one process.
TEST_F(DemoScreensTest, PlotSamplesStartAtZeroAndRunOnAcrossVisits)
{
    Root();
    Show("Data", DLG_DATA);
    CGUIPlot* pkPlot = Find<CGUIPlot>(OBJ_PLOT);
    ASSERT_NE(pkPlot, nullptr);
    // The index that the next sample will be written to, read before the tick that writes it.
    uB_UInt uiAt = pkPlot->GetWriteIndex();
    Tick(DemoData::SAMPLE_TIME);
    EXPECT_FLOAT_EQ(pkPlot->GetSample(0, uiAt), 0.0f);
    // Row 0 starts at phase 0 and row 1 at phase 90, both scaled by 10. std::cos takes radians, so
    // 10 * cos(90) is about -4.48.
    EXPECT_NEAR(pkPlot->GetSample(1, uiAt), 10 * std::cos(90.0), 1e-4);
    EXPECT_NEAR(pkPlot->GetSample(1, uiAt), -4.48, 0.01);
    // Another screen and back: the phases go on from where they were.
    Show("Animation", DLG_ANIMATION);
    // Leaving and coming back sets the controller up again, but the phases are not reset.
    Show("Data", DLG_DATA);
    pkPlot = Find<CGUIPlot>(OBJ_PLOT);
    ASSERT_NE(pkPlot, nullptr);
    uiAt = pkPlot->GetWriteIndex();
    Tick(DemoData::SAMPLE_TIME);
    // The next sample lies at phase 0.25 past the first. One sample was taken on the first visit,
    // and the step per sample is 0.25.
    EXPECT_NEAR(pkPlot->GetSample(0, uiAt), 10 * std::sin(0.25), 1e-4);
    EXPECT_NEAR(pkPlot->GetSample(1, uiAt), 10 * std::cos(90.25), 1e-4);
}

// ---- the controllers in common ----

// A controller set up again (the screen's call repeated) ties its helpers once, not twice.
struct ReuseRow_t
{
    // The call name that sets the screen up, also used as its menu name for Show.
    const char* m_pcScreen;
    // The dialog that Show waits for.
    ObjectHandle_t m_eDialog;
    ObjectHandle_t m_eObserved;  // a control that one of the screen's helpers observes
};

class DemoReuseTest : public DemoScreensTest, public ::testing::WithParamInterface<ReuseRow_t>
{
};

// The observers are counted after the first set-up. The screen's call is then made again on the
// same dialog and must not add any.
TEST_P(DemoReuseTest, ASecondSetUpTiesEachHelperOnce)
{
    const ReuseRow_t& r = GetParam();
    Root();
    Show(r.m_pcScreen, r.m_eDialog);
    CGUIObject* pkControl = Demo().GetObjectByID(r.m_eObserved, false);
    ASSERT_NE(pkControl, nullptr);
    const uB_UInt uiOnce = Observers(pkControl);
    // At least one observer is needed, so that the equality below can catch a helper tied twice.
    EXPECT_GE(uiOnce, 1u);
    Demo().DoCallAPI(uB_String(r.m_pcScreen), uB_String());
    EXPECT_EQ(Observers(pkControl), uiOnce);
}

// Advanced and Controls appear twice each, with different observed controls.
INSTANTIATE_TEST_SUITE_P(Screens, DemoReuseTest,
                         ::testing::Values(ReuseRow_t{"Advanced", DLG_ADVANCED, OBJ_CALENDAR},
                                           ReuseRow_t{"Advanced", DLG_ADVANCED, OBJ_KNOB},
                                           ReuseRow_t{"Container", DLG_CONTAINER, SLIDER_TILT},
                                           ReuseRow_t{"Controls", DLG_CONTROLS, SLIDER_R},
                                           ReuseRow_t{"Controls", DLG_CONTROLS, OBJ_RANGESLIDER},
                                           ReuseRow_t{"Data", DLG_DATA, SLIDER_HORIZONTAL},
                                           ReuseRow_t{"Keyboard", DLG_KEYBOARD, CHK_SHOWPASS},
                                           ReuseRow_t{"Layer", DLG_LAYER, SLIDER_HORIZONTAL}),
                         [](const auto& kInfo) {
                             // The handle's number joins the screen's name, so two rows of one
                             // screen get different names.
                             return RowName(std::string(kInfo.param.m_pcScreen) +
                                            std::to_string(static_cast<int>(kInfo.param.m_eObserved)));
                         });

// A dialog deleted without "Clean" leaves its controller inert.
TEST_F(DemoScreensTest, ADroppedDialogLeavesTheControllersInert)
{
    Root();
    // For each screen, the API calls that reach its controls once its dialog is gone. Settings has
    // none, so only its timers and the checks below run for it.
    const struct
    {
        const char* m_pcScreen;
        ObjectHandle_t m_eDialog;
        std::vector<const char*> m_akCalls;
    } akRows[] = {{"Advanced", DLG_ADVANCED, {"ToggleKnob", "HighWheel"}},
                  {"Controls", DLG_CONTROLS, {"DecSegment", "IncSegment"}},
                  {"Container", DLG_CONTAINER, {"ToggleFlow", "ToggleDrag", "ToggleCyclic"}},
                  {"Data", DLG_DATA, {"ChartType", "SelectData", "ZoomInGraph", "AutoRefresh"}},
                  {"Settings", DLG_SETTINGS, {}},
                  {"Keyboard", DLG_KEYBOARD, {"EnableRichText", "RotateText"}},
                  {"Layer", DLG_LAYER, {"LayerContent"}},
                  {"Animation", DLG_ANIMATION, {"StartAnimation", "Video"}}};
    for (const auto& r : akRows)
    {
        Show(r.m_pcScreen, r.m_eDialog);
        // The dialog goes before any call, so each call below finds its controls deleted.
        DropDialog(r.m_eDialog);
        // Each call gets the parameter "X".
        for (const char* pc : r.m_akCalls)
            Demo().DoCallAPI(uB_String(pc), uB_String("X"));
        // 25 ticks of 100 ms let every timer the controllers started fire on the missing controls.
        Tick(100, 25);
        // The controller may be absent while another screen is set up; then 0 is expected, the
        // same as from an inert controller.
        EXPECT_EQ(Demo().GetAdvanced() != nullptr ? Demo().GetAdvanced()->GetTime() : 0u, 0u) << r.m_pcScreen;
        EXPECT_EQ(Demo().GetControls() != nullptr ? Demo().GetControls()->GetColor() : 0u, 0u) << r.m_pcScreen;
        // Where a Controls controller exists, its colour is set to opaque black before the next
        // row.
        if (Demo().GetControls() != nullptr)
            Demo().GetControls()->SetColor(0xFF000000);
        // Back to a dialog that is there, through the menu's chain ("Clean" included).
        uB_Bool bSnapshot = false;
        // LoadDialog reports through two out-parameters that are not looked at here.
        GUIBitmapPlaneID_t eBitmap = 0;
        // The Animation dialog is added directly, so the menu chain that follows starts from a
        // tree that holds a dialog.
        Demo().AddObject(Demo().LoadDialog(uB_String("Animation"), bSnapshot, eBitmap));
        // Going to Data and back runs "Clean" on the dropped screen's controller and leaves the
        // next row on a working Animation screen.
        Show("Data", DLG_DATA);
        Show("Animation", DLG_ANIMATION);
    }
}

// ---- every control draws ----

// Each control of each screen puts pixels into its rectangle: the screen drawn with it differs
// there from the screen drawn without it. Controls that show nothing on purpose are listed here.
struct Blank_t
{
    const char* m_pcScreen;  // nullptr: on every screen
    // The handle of the control that shows nothing.
    ObjectHandle_t m_eID;
    // Printed when a listed control draws after all.
    const char* m_pcReason;
};
// Blank() takes the first row whose handle matches and whose screen is nullptr or the screen under
// test.
const Blank_t s_akBlank[] = {
    {nullptr, OBJ_BACKGROUND_GEO, "the plain colour stands in when no background picture is chosen"},
    {nullptr, INFO_CONTAINER, "the info box opens only with the Info button"},
    {"Keyboard", RICH_TEXT_FIELD, "the rich text takes the plain text's place only on EnableRichText"},
    {"Settings", IMG_PLATFORM, "the screen empties the platform logo"},
    {"Layer", OBJ_PAGECONTAINER, "the layers' content shows only with layers besides the main one"},
};

// What a screen holds of the controls that the look test examines, so that a screen's part of
// that test cannot pass by finding nothing.
enum ScreenHolds_t : uB_UInt
{
    HOLDS_VALUES = 1,      // controls whose look is their value
    HOLDS_CONTAINERS = 2,  // carousels and wheels
    HOLDS_DATA = 4         // graphs and plots
};

// Every screen that the drawing and look tests walk through, with its dialog and the kinds of
// controls the look test must find there. LookRows doubles this list for both skins.
const struct
{
    const char* m_pcName;
    ObjectHandle_t m_eDialog;
    uB_UInt m_uiHolds;
} s_akScreens[] = {{"Animation", DLG_ANIMATION, 0},
                   {"Controls", DLG_CONTROLS, HOLDS_VALUES},
                   {"Advanced", DLG_ADVANCED, HOLDS_VALUES | HOLDS_CONTAINERS},
                   {"Data", DLG_DATA, HOLDS_VALUES | HOLDS_DATA},
                   {"Container", DLG_CONTAINER, HOLDS_VALUES | HOLDS_CONTAINERS},
                   {"Keyboard", DLG_KEYBOARD, HOLDS_VALUES},
                   {"Settings", DLG_SETTINGS, 0},
                   {"Playground", DLG_PLAYGROUND, HOLDS_VALUES},
                   {"Layer", DLG_LAYER, HOLDS_VALUES},
                   {"Extras", DLG_EXTRAS, 0}};

// Drawing tests: they collect a dialog's controls and tell which of them are expected to draw
// nothing.
class DemoDrawingTest : public DemoScreensTest
{
protected:
    // The controls below a composite: plain groups are looked into unless they are blank as a
    // whole; everything else is a control.
    static void Controls(const std::string& kScreen, CGUICompositeObject* pkParent, std::vector<CGUIObject*>& rkOut)
    {
        // Depth first, in child order.
        for (uB_UInt i = 0; i < pkParent->GetNumberOfChildren(); ++i)
        {
            CGUIObject* pk = pkParent->GetChild(i);
            // typeid matches only a plain CGUICompositeObject, not its subclasses, so composite
            // controls such as containers count as one control. A plain group listed as blank is
            // kept whole, so its emptiness is judged once.
            if (typeid(*pk) == typeid(CGUICompositeObject) && Blank(kScreen, pk) == nullptr)
                Controls(kScreen, static_cast<CGUICompositeObject*>(pk), rkOut);
            else
                rkOut.push_back(pk);
        }
    }
    // The reason why the control shows nothing on this screen, or nullptr.
    static const char* Blank(const std::string& kScreen, const CGUIObject* pk)
    {
        // A linear search in which the first matching row wins.
        for (const Blank_t& r : s_akBlank)
            if (pk->GetID() == r.m_eID && (r.m_pcScreen == nullptr || kScreen == r.m_pcScreen))
                return r.m_pcReason;
        return nullptr;
    }
};

TEST_F(DemoDrawingTest, EveryControlOfEveryScreenDraws)
{
    Root();
    for (const auto& rkScreen : s_akScreens)
    {
        Show(rkScreen.m_pcName, rkScreen.m_eDialog);
        Run(1100);  // the clock's first tick writes its text
        CGUICompositeObject* pkDialog = Find<CGUICompositeObject>(rkScreen.m_eDialog);
        ASSERT_NE(pkDialog, nullptr) << rkScreen.m_pcName;
        // The reference frame, drawn with every control shown.
        const std::vector<uB_UInt> kWith = Frame();
        // Drawing twice must give the same frame. Otherwise later differences could come from
        // animation instead of from the hidden control.
        ASSERT_EQ(Frame(), kWith) << rkScreen.m_pcName << ": the same screen draws alike twice";
        std::vector<CGUIObject*> kControls;
        Controls(rkScreen.m_pcName, pkDialog, kControls);
        for (CGUIObject* pk : kControls)
        {
            // Taken before hiding, as the area that the comparison is limited to.
            const CGUIRect kRect = pk->GetAbsRect();
            // The control's own visibility, put back after the frame without it, so controls
            // hidden from the start stay hidden.
            const bool bInvisible = pk->IsInvisible();
            // A hidden control loses the focus: it takes it back, so that its focus look stays
            // out of its neighbours' comparisons.
            CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
            pk->SetInvisible(true);
            const std::vector<uB_UInt> kWithout = Frame();
            pk->SetInvisible(bInvisible);
            if (pkFocussed != nullptr)
                pkFocussed->RequestFocus();
            const char* pcBlank = Blank(rkScreen.m_pcName, pk);
            // Passes when an unlisted control changes pixels in its rectangle, or when a listed
            // one changes none. A control that is already invisible draws nothing either way, so
            // it has to be listed.
            EXPECT_NE(Differing(kWith, kWithout, kRect) > 0, pcBlank != nullptr)
                << rkScreen.m_pcName << ": " << ToStdString(GUIRunTimeTypeName(typeid(*pk))) << " " << pk->GetID()
                << " at " << kRect.GetX1() << "," << kRect.GetY1() << " " << kRect.GetWidth() << "x"
                << kRect.GetHeight() << (pcBlank != nullptr ? " draws, though listed as blank: " : " draws nothing")
                << (pcBlank != nullptr ? pcBlank : "");
        }
    }
}

// ---- every screen shows its controls at work and reads well, in both skins ----

// WCAG relative luminance of the colour's red, green and blue.
double Luminance(uB_UInt uiColour)
{
    // Channel i sits at bits 8 * i, so index 0 is blue, 1 green and 2 red; alpha is ignored.
    const double adWeight[] = {0.0722, 0.7152, 0.2126};  // blue, green, red
    double dL = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Each channel is scaled to 0..1 and then turned into linear light. For example 0xFF gives
        // 1 and 0 gives 0, so white has luminance 1 and black 0.
        const double c = static_cast<double>((uiColour >> (8 * i)) & 0xFFu) / 255.0;
        dL += adWeight[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return dL;
}

// The lighter luminance over the darker, each plus 0.05, so the argument order does not matter. It
// runs from 1 for equal colours to 21 for white on black (1.05 / 0.05).
double Contrast(uB_UInt uiA, uB_UInt uiB)
{
    const double dA = Luminance(uiA) + 0.05, dB = Luminance(uiB) + 0.05;
    return std::max(dA, dB) / std::min(dA, dB);
}

// The colour laid over the pixel by its alpha.
uB_UInt Over(uB_UInt uiColour, uB_UInt uiPixel)
{
    // The colour's top byte weights each of its channels against the pixel's, with integer
    // division by 255, and the result is opaque. For example, alpha 0x80 with a channel of 0xFF
    // over 0 gives 255 * 128 / 255 = 128. Alpha 0 returns the pixel's colour, alpha 0xFF the
    // colour itself.
    const uB_UInt a = uiColour >> 24;
    uB_UInt uiOut = 0xFF000000u;
    for (int s = 0; s < 24; s += 8)
        uiOut |= ((((uiColour >> s) & 0xFFu) * a + ((uiPixel >> s) & 0xFFu) * (255 - a)) / 255) << s;
    return uiOut;
}

// The font wrapper the demo draws with, noting every text it draws on the memory screen: the
// string, the visible part of its rectangle and how its colour stands out from the pixels it is
// drawn over (the median contrast over that rectangle, taken before the glyphs land).
class CTextRecorder : public CFntWrapFreeType
{
public:
    struct Drawn_t
    {
        std::string m_kText;
        CGUIRect m_kBox;
        uB_UInt m_uiColour;
        double m_dContrast;
    };
    // The recorder keeps a reference to the frame it samples, so that frame must outlive it.
    explicit CTextRecorder(const std::vector<uB_UInt>& rkFrame)
        : CFntWrapFreeType(0x100000, 10, 10), m_rkFrame(rkFrame)
    {
    }
    // Measures before drawing, so the pixels it reads are still the ones under the text.
    void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) override
    {
        // A null text is passed on to the base wrapper without being recorded.
        if (pkText != nullptr)
            Note(vX, vY, *pkText);
        CFntWrapFreeType::Text(vX, vY, pkText);
    }

    std::vector<Drawn_t> m_kDrawn;

private:
    void Note(uB_Value vX, uB_Value vY, const uB_String& kText)
    {
        const std::string k = ToStdString(kText);
        // Texts made only of spaces and line breaks show nothing to read, so they are skipped.
        if (k.find_first_not_of(" \n") == std::string::npos)
            return;
        uB_Value vWidth = 0, vHeight = 0;
        // The width and height of the text as the wrapper lays it out.
        RequiredSpace(&kText, vWidth, vHeight);
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        CGUIRect kClip;
        rkGfx.GetCliprect(kClip);
        // The text's box is cut to the current clip rectangle and to the 800 by 480 screen, and
        // rounded outward. For example, x 10.4 with width 20.2 gives columns 10 up to 31, the end
        // exclusive.
        const int iX1 = std::max(0, static_cast<int>(std::floor(std::max(vX, kClip.GetX1()))));
        const int iY1 = std::max(0, static_cast<int>(std::floor(std::max(vY, kClip.GetY1()))));
        const int iX2 = std::min(800, static_cast<int>(std::ceil(std::min(vX + vWidth, kClip.GetX2()))));
        const int iY2 = std::min(480, static_cast<int>(std::ceil(std::min(vY + vHeight, kClip.GetY2()))));
        if (iX1 >= iX2 || iY1 >= iY2)
            return;  // nothing of it shows
        // The colour the text is drawn with at this moment.
        const uB_UInt uiColour = rkGfx.GetForegroundColor();
        std::vector<double> kContrasts;
        for (int y = iY1; y < iY2; ++y)
            for (int x = iX1; x < iX2; ++x)
            {
                // The frame is stored row by row, 800 pixels to a row.
                const uB_UInt uiUnder = m_rkFrame[static_cast<size_t>(y) * 800 + x];
                // Compares the text colour, laid over the pixel by its own alpha, against the bare
                // pixel. A half-transparent colour therefore stands out less than the same colour
                // drawn opaque.
                kContrasts.push_back(Contrast(Over(uiColour, uiUnder), uiUnder));
            }
        // A partial ordering that puts the median into the middle slot; with an even count that is
        // the upper of the two middle values.
        std::nth_element(kContrasts.begin(), kContrasts.begin() + kContrasts.size() / 2, kContrasts.end());
        m_kDrawn.push_back(Drawn_t{k, CGUIRect(iX1, iY1, iX2, iY2), uiColour, kContrasts[kContrasts.size() / 2]});
    }

    const std::vector<uB_UInt>& m_rkFrame;
};

struct LookRow_t
{
    const char* m_pcScreen;
    ObjectHandle_t m_eDialog;
    uB_UInt m_uiHolds;  // ScreenHolds_t
    bool m_bDark;
};

// Lets gtest print a row as its screen's name and skin instead of as raw bytes.
void PrintTo(const LookRow_t& r, std::ostream* pkOut)
{
    *pkOut << r.m_pcScreen << (r.m_bDark ? " dark" : " light");
}

class DemoLookTest : public DemoDrawingTest, public ::testing::WithParamInterface<LookRow_t>
{
protected:
    void SetUp() override
    {
        DemoDrawingTest::SetUp();
        // The recorder takes the place of the plain font wrapper before the demo loads its fonts.
        CFntWrap::DeleteInstance();
        // The recorder samples the memory screen's own frame.
        m_pkTexts = new CTextRecorder(m_pkScreen->m_akFrame);
        // m_pkTexts is kept so the recorded texts can be read and cleared.
        CGUIComponentManager::GetInstance().SetFntWrap(m_pkTexts);
    }
    // Every object below the composite that shows.
    static void Shown(CGUICompositeObject* pkParent, std::vector<CGUIObject*>& rkOut)
    {
        // Collects only what shows: an invisible object is skipped together with everything below
        // it.
        for (uB_UInt i = 0; i < pkParent->GetNumberOfChildren(); ++i)
        {
            CGUIObject* pk = pkParent->GetChild(i);
            if (pk->IsInvisible())
                continue;
            rkOut.push_back(pk);
            // Visible composites of any class are descended into.
            if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pk))
                Shown(pkComposite, rkOut);
        }
    }
    // Every shown object of type T in the tested dialog. dynamic_cast lets subclasses count, so
    // CGUIAbstractBar finds every kind of bar.
    template <class T>
    std::vector<T*> ShownOf()
    {
        std::vector<CGUIObject*> kAll;
        Shown(Find<CGUICompositeObject>(GetParam().m_eDialog), kAll);
        std::vector<T*> kOut;
        for (CGUIObject* pk : kAll)
            if (T* pkT = dynamic_cast<T*>(pk))
                kOut.push_back(pkT);
        return kOut;
    }
    // The frame once the value or the scrolling has come to rest.
    std::vector<uB_UInt> Settled()
    {
        // 30 ticks of 100 ms, 3 s in all, let value animations and scrolling end before the frame
        // is taken.
        Tick(100, 30);
        return Frame();
    }
    // The texts of a frame drawn now that no earlier state drew alike, checked: none cut with the
    // ellipsis, each reading against what lies under it. Returns how many were checked.
    size_t CheckTexts(const std::string& kState)
    {
        // Only the texts of the frame drawn here are looked at.
        m_pkTexts->m_kDrawn.clear();
        Frame();
        size_t tChecked = 0;
        for (const CTextRecorder::Drawn_t& r : m_pkTexts->m_kDrawn)
        {
            std::ostringstream kWhere;
            kWhere << "\"" << r.m_kText << "\" at " << r.m_kBox.GetX1() << "," << r.m_kBox.GetY1() << " in colour "
                   << std::hex << r.m_uiColour;
            // Texts are keyed by string, place and colour. A text already checked in an earlier
            // state is skipped, so the count tells how many new texts this state drew.
            if (!m_kChecked.insert(kWhere.str()).second)
                continue;
            ++tChecked;
            // The test sets the ellipsis to ms_pcEllipsis, so finding that string in a drawn text
            // means the text was shortened to fit.
            EXPECT_EQ(r.m_kText.find(ms_pcEllipsis), std::string::npos) << kState << ": " << kWhere.str() << " is cut";
            // The median contrast over the text's box must reach 3.
            EXPECT_GE(r.m_dContrast, 3.0) << kState << ": " << kWhere.str() << " does not stand out";
        }
        return tChecked;
    }
    // The rectangle lies inside the area (a quarter pixel of rounding allowed).
    static bool Inside(const CGUIRect& kIn, const CGUIRect& kArea)
    {
        // A quarter pixel of slack on each side absorbs the rounding of sub-pixel positions.
        const uB_Value v = 0.25f;
        return kIn.GetX1() >= kArea.GetX1() - v && kIn.GetY1() >= kArea.GetY1() - v &&
               kIn.GetX2() <= kArea.GetX2() + v && kIn.GetY2() <= kArea.GetY2() + v;
    }
    // Type, handle, and integer position and size, for failure messages.
    static std::string Name(const CGUIObject* pk)
    {
        const CGUIRect k = pk->GetAbsRect();
        return ToStdString(GUIRunTimeTypeName(typeid(*pk))) + " " + std::to_string(pk->GetID()) + " at " +
               std::to_string(int(k.GetX1())) + "," + std::to_string(int(k.GetY1())) + " " +
               std::to_string(int(k.GetWidth())) + "x" + std::to_string(int(k.GetHeight()));
    }
    // Whether what the carousels and wheels show lies inside them: every child the carousel shows,
    // the wheels' current entry or child. Returns how many containers were looked at.
    size_t CheckContainers(const std::string& kWhen)
    {
        size_t tLooked = 0;
        for (CGUICarousel* pk : ShownOf<CGUICarousel>())
        {
            ++tLooked;
            // Every child of the carousel that is visible and has an area must lie inside the
            // carousel's rectangle; hidden or empty children may lie anywhere.
            for (uB_UInt i = 0; i < pk->GetNumberOfChildren(); ++i)
            {
                const CGUIObject* pkChild = pk->GetChild(i);
                const bool bShown = !pkChild->IsInvisible() && pkChild->GetWidth() > 0 && pkChild->GetHeight() > 0;
                EXPECT_TRUE(!bShown || Inside(pkChild->GetAbsRect(), pk->GetAbsRect()))
                    << kWhen << ": child " << i << ", " << Name(pkChild) << ", of " << Name(pk);
            }
        }
        for (CGUIWheelContainer* pk : ShownOf<CGUIWheelContainer>())
        {
            ++tLooked;
            // The wheel container's current child; a missing child fails the check as well.
            const CGUIObject* pkChild = pk->GetCurrentNodeSafeIter().IsValid() ? *pk->GetCurrentNodeSafeIter() : nullptr;
            EXPECT_TRUE(pkChild != nullptr && Inside(pkChild->GetAbsRect(), pk->GetAbsRect()))
                << kWhen << ": the current child " << (pkChild != nullptr ? Name(pkChild) : "(none)") << " of "
                << Name(pk);
        }
        for (CGUIWheel* pk : ShownOf<CGUIWheel>())
        {
            ++tLooked;
            const CGUIWheel::NodeIter_t k = pk->GetCurrentNodeSafeIter();
            // A wheel's current entry is a text whose position is relative to the wheel.
            const CGUIText* pkText = k.IsValid() ? (*k).m_pkGUIText : nullptr;
            EXPECT_NE(pkText, nullptr) << kWhen << ": " << Name(pk) << " has no current entry";
            if (pkText == nullptr)
                continue;
            // The entry's absolute box: the wheel's position plus the text's relative position,
            // extended by the text's width and height.
            const CGUIRect kEntry(pk->GetAbsXPos() + pkText->GetRelXPos(), pk->GetAbsYPos() + pkText->GetRelYPos(),
                                  pk->GetAbsXPos() + pkText->GetRelXPos() + pkText->GetTextWidth(),
                                  pk->GetAbsYPos() + pkText->GetRelYPos() + pkText->GetTextHeight());
            EXPECT_TRUE(Inside(kEntry, pk->GetAbsRect()))
                << kWhen << ": the current entry at " << kEntry.GetX1() << "," << kEntry.GetY1() << " "
                << kEntry.GetWidth() << "x" << kEntry.GetHeight() << " of " << Name(pk);
        }
        // Counts every carousel, wheel container and wheel that was looked at, whether its check
        // passed or not.
        return tLooked;
    }

    static constexpr const char* ms_pcEllipsis = "\xE2\x80\xA6";  // in no text of the demo
    CTextRecorder* m_pkTexts = nullptr;  // the component manager's
    std::set<std::string> m_kChecked;    // the texts checked so far, with place and colour
};

TEST_P(DemoLookTest, ControlsShowTheirStateAndEveryTextReads)
{
    const LookRow_t& r = GetParam();
    Root();
    uB_String kEllipsis;
    kEllipsis.FromUTF8(reinterpret_cast<const uB_UTF8*>(ms_pcEllipsis));
    // Cut texts then carry ms_pcEllipsis, which CheckTexts looks for.
    CGUIText::SetEllipsisString(kEllipsis);
    // The skin changes before the screen opens, so the screen loads in the dark set.
    if (r.m_bDark)
    {
        Demo().ChangeSkin(true);
        Run(20);
    }
    Show(r.m_pcScreen, r.m_eDialog);
    Run(1100);  // the clock's first tick writes its text

    // Texts: on the screen as it opens (empty input fields with what a user types), in each opened
    // list and in the info box.
    for (CGUIEdit* pk : ShownOf<CGUIEdit>())
        if (pk->GetLabel() != nullptr && pk->GetLabel()->GetPassword().IsEmpty())
            pk->GetLabel()->SetTextString(uB_String("Typed 123"));
    // Edit fields without a password were given a sample text just above, so the text a user types
    // is measured too. The count must be positive, or the checks would pass by finding nothing.
    const size_t tTexts = CheckTexts("the screen");
    EXPECT_GT(tTexts, 0u) << "texts were found and measured";
    for (CGUIComboBox* pk : ShownOf<CGUIComboBox>())
    {
        // Opening draws the list's entries, which the next CheckTexts meets for the first time.
        pk->Open();
        ASSERT_TRUE(pk->IsOpen());
        EXPECT_GT(CheckTexts("the opened list of " + Name(pk)), 0u) << "the list's entries were measured";
        pk->Close();
    }
    // "InfoText" opens the info box; the second call below closes it again before the container
    // checks.
    Demo().DoCallAPI(uB_String("InfoText"), uB_String());
    Tick(50, 40);  // the backdrop grows, then the text fades in
    EXPECT_GT(CheckTexts("the info box"), 0u) << "the info text was measured";
    Demo().DoCallAPI(uB_String("InfoText"), uB_String());
    Tick(50, 40);

    // Carousels and wheels, as the screen opens and after each of its mode calls (flow twice: on and off).
    size_t tContainers = CheckContainers("at start");
    // ToggleFlow comes twice, so flow ends as it started. Each call is made whatever the screen,
    // and one second lets the containers settle.
    for (const char* pc : {"ToggleFlow", "ToggleCyclic", "ToggleDrag", "ToggleFlow"})
    {
        Demo().DoCallAPI(uB_String(pc), uB_String());
        Run(1000);
        tContainers += CheckContainers(std::string("after ") + pc);
    }
    // Only screens flagged with HOLDS_CONTAINERS must have had a container looked at.
    EXPECT_TRUE((r.m_uiHolds & HOLDS_CONTAINERS) == 0 || tContainers > 0) << "carousels or wheels were found";

    // Controls whose look is their value draw two values differently: the ends of the range (where
    // a full turn would draw them alike), two times of a clock, the first and last entry of a wheel.
    size_t tValues = 0;
    for (CGUIAbstractBar* pk : ShownOf<CGUIAbstractBar>())
    {
        // The value is saved and restored afterwards, so later controls are compared on the screen
        // as it was.
        const uB_Int iWas = pk->GetRange().GetValue();
        const uB_Int iMin = pk->GetRange().GetMinValue(), iMax = pk->GetRange().GetMaxValue();
        pk->SetValue(CGUIValue(iMin));
        const std::vector<uB_UInt> kMin = Settled();
        pk->SetValue(CGUIValue(iMax));
        // The frame at the maximum is taken once the value has settled, and compared with the
        // minimum's frame over the bar's rectangle only.
        EXPECT_GT(Differing(kMin, Settled(), pk->GetAbsRect()), 0)
            << Name(pk) << " looks alike at " << iMin << " and " << iMax;
        pk->SetValue(CGUIValue(iWas));
        ++tValues;
    }
    for (CGUIClock* pk : ShownOf<CGUIClock>())
    {
        const uB_UInt uiWas = pk->GetTimeInSeconds();
        pk->SetTimeInSeconds(0);
        const std::vector<uB_UInt> kMidnight = Settled();
        // 4 * 3600 + 20 * 60 + 30 is 15630 seconds, that is 4:20:30, which differs from midnight
        // in hours, minutes and seconds.
        pk->SetTimeInSeconds(4 * 3600 + 20 * 60 + 30);
        EXPECT_GT(Differing(kMidnight, Settled(), pk->GetAbsRect()), 0) << Name(pk) << " looks alike at two times";
        pk->SetTimeInSeconds(uiWas);
        ++tValues;
    }
    for (CGUIWheel* pk : ShownOf<CGUIWheel>())
    {
        const uB_UInt uiCount = pk->GetNumberOfEntries(), uiWas = pk->GetCurrentIndex();
        // At least two entries are needed, or the first and the last entry would be the same.
        EXPECT_GE(uiCount, 2u) << Name(pk);
        pk->ScrollTo(0u);
        const std::vector<uB_UInt> kFirst = Settled();
        pk->ScrollTo(uiCount - 1);
        EXPECT_GT(Differing(kFirst, Settled(), pk->GetAbsRect()), 0) << Name(pk) << " looks alike at both ends";
        pk->ScrollTo(uiWas);
        ++tValues;
    }
    // Only screens flagged with HOLDS_VALUES must have shown such a control.
    EXPECT_TRUE((r.m_uiHolds & HOLDS_VALUES) == 0 || tValues > 0) << "controls showing a value were found";

    // Graphs and plots: a visible colour of its own for each function and data row, some of each
    // function inside the graph, and the samples the screen feeds (a whole turn of its waves)
    // inside the plot's axis at its scaling.
    // The colour of each line (0 past the object's colours) is visible and not an earlier line's.
    const auto ExpectOwnColours = [](const CGUIObject* pk, const std::vector<uB_UInt>& kColours) {
        // A colour with alpha 0 fails; 0 also marks a line without a colour of its own. Any other
        // colour must not appear among the lines before it.
        for (size_t i = 0; i < kColours.size(); ++i)
            if ((kColours[i] >> 24) == 0)
                ADD_FAILURE() << Name(pk) << ": line " << i << " has no colour and is not drawn";
            else
                EXPECT_EQ(std::count(kColours.begin(), kColours.begin() + static_cast<long>(i), kColours[i]), 0)
                    << Name(pk) << ": line " << i << " has the colour of an earlier one";
    };
    size_t tData = 0;
    for (CGUIGraph* pk : ShownOf<CGUIGraph>())
    {
        std::vector<uB_UInt> kColours;
        uB_Value vScaleX = 0, vScaleY = 0, vOffX = 0, vOffY = 0;
        pk->GetScaling(vScaleX, vScaleY);
        pk->GetOffset(vOffX, vOffY);
        CGUICommonEnums::AxisStyle_t eStyleX, eStyleY;
        pk->GetAxisStyle(eStyleX, eStyleY);
        // Function slots up to MAX_FUNCTIONS; empty slots are skipped and add no colour.
        for (uB_UInt i = 0; i < CGUIGraph::MAX_FUNCTIONS; ++i)
            if (CGUIGraphFunction* pkFunction = pk->GetFunction(i))
            {
                // Line i takes colour i when the graph has that many colours; otherwise 0 marks it
                // as uncoloured.
                kColours.push_back(i < pk->GetNumberLineColors() ? pk->GetLineColor(i) : 0u);
                // Some of the curve lies inside the area, column by column (with linear axes).
                bool bInside = eStyleX != CGUICommonEnums::AS_LINEAR || eStyleY != CGUICommonEnums::AS_LINEAR;
                // With any non-linear axis the check counts as passed. Otherwise pixel column x
                // maps to the function's x = (x - width / 2 - x offset) * x scale; in a graph 200
                // wide with no offset and scale 0.1, column 150 maps to 5. The result goes back to
                // a pixel row from the middle, shifted by the y offset, and one row inside the
                // height suffices.
                for (uB_Value x = 0; x < pk->GetWidth() && !bInside; ++x)
                {
                    const uB_Value y = pk->GetHeight() / 2 + vOffY -
                                       pkFunction->Calculate((x - pk->GetWidth() / 2 - vOffX) * vScaleX) / vScaleY;
                    bInside = y >= 0 && y <= pk->GetHeight();
                }
                EXPECT_TRUE(bInside) << Name(pk) << ": function " << i << " runs outside the area at its scaling";
            }
        // A graph without functions would pass the loop with nothing checked.
        EXPECT_FALSE(kColours.empty()) << Name(pk) << ": the screen sets its functions";
        ExpectOwnColours(pk, kColours);
        ++tData;
    }
    for (CGUIPlot* pk : ShownOf<CGUIPlot>())
    {
        const uB_UInt uiSources = pk->GetNumberOfDataSources();
        EXPECT_GT(uiSources, 0u) << Name(pk);
        std::vector<uB_UInt> kColours;
        for (uB_UInt i = 0; i < uiSources; ++i)
            kColours.push_back(i < pk->GetNumberLineColors() ? pk->GetLineColor(i) : 0u);
        ExpectOwnColours(pk, kColours);
        // Both bounds start at 0, so each row's range always includes zero.
        std::vector<uB_Float> kLow(uiSources, 0.0f), kHigh(uiSources, 0.0f);
        for (int i = 0; i < 26; ++i)  // a whole turn at the screen's step of 0.25
        {
            // The slot that the coming tick fills.
            const uB_UInt uiAt = pk->GetWriteIndex();
            Tick(DemoData::SAMPLE_TIME);
            for (uB_UInt s = 0; s < uiSources; ++s)
            {
                kLow[s] = std::min(kLow[s], pk->GetSample(s, uiAt));
                kHigh[s] = std::max(kHigh[s], pk->GetSample(s, uiAt));
            }
        }
        uB_Value vScaleX = 0, vScaleY = 0, vPadX = 0, vPadY = 0;
        pk->GetScaling(vScaleX, vScaleY);
        pk->GetPadding(vPadX, vPadY);
        // The pixel row of the value 0: half the height, shifted by the plot's offset.
        const uB_Value vZero = pk->GetHeight() / 2 + pk->GetOffset();
        for (uB_UInt s = 0; s < uiSources; ++s)
        {
            // The highest sample, mapped to its row, must lie below the top padding, and the
            // lowest sample above the bottom padding.
            EXPECT_GE(vZero - kHigh[s] / vScaleY, vPadY)
                << Name(pk) << ": row " << s << " reaches " << kHigh[s] << ", above the axis at scaling " << vScaleY;
            EXPECT_LE(vZero - kLow[s] / vScaleY, pk->GetHeight() - vPadY)
                << Name(pk) << ": row " << s << " reaches " << kLow[s] << ", below the axis at scaling " << vScaleY;
        }
        ++tData;
    }
    EXPECT_TRUE((r.m_uiHolds & HOLDS_DATA) == 0 || tData > 0) << "graphs or plots were found";
}

// All screens in the light skin first, then all of them in the dark one.
std::vector<LookRow_t> LookRows()
{
    std::vector<LookRow_t> k;
    for (bool bDark : {false, true})
        for (const auto& r : s_akScreens)
            k.push_back(LookRow_t{r.m_pcName, r.m_eDialog, r.m_uiHolds, bDark});
    return k;
}

// Gives names such as "ControlsDark".
INSTANTIATE_TEST_SUITE_P(Screens, DemoLookTest, ::testing::ValuesIn(LookRows()), [](const auto& kInfo) {
    return RowName(std::string(kInfo.param.m_pcScreen) + (kInfo.param.m_bDark ? "Dark" : "Light"));
});

// ---- Advanced ----

TEST_F(DemoScreensTest, AdvancedSetsTheCalendarAndItsNames)
{
    Root();
    Show("Advanced", DLG_ADVANCED);
    CGUICalendar* pkCalendar = Find<CGUICalendar>(OBJ_CALENDAR);
    ASSERT_NE(pkCalendar, nullptr);
    uB_UByte ubDay = 0, ubMonth = 0;
    uB_UInt uiYear = 0;
    // The calendar opens on the 17th of the fourth month of 2021.
    pkCalendar->GetDate(ubDay, ubMonth, uiYear);
    EXPECT_EQ(ubDay, 17);
    EXPECT_EQ(ubMonth, 4);
    EXPECT_EQ(uiYear, 2021u);
    EXPECT_FALSE(Text(Find<CGUITextField>(OBJ_CALENDAR_TEXT)->GetLabel()).empty()) << "the text follows the date";
    // The Arabic row expects the English names.
    const struct
    {
        CMyGUI::Language_t m_eLanguage;
        const char* m_pcSunday;     // UTF-8
        const char* m_pcMarch;      // UTF-8
        const char* m_pcDecember;  // UTF-8
    } akRows[] = {{CMyGUI::GERMAN, "So", "M\xC3\xA4rz", "Dezember"},
                  {CMyGUI::RUSSIAN, "ВС", "Март", "Декабрь"},
                  {CMyGUI::ENGLISH, "Su", "March", "December"},
                  {CMyGUI::ARABIC, "Su", "March", "December"}};
    for (const auto& r : akRows)
    {
        // The controller's language is set directly, not through the menu.
        Demo().GetAdvanced()->SetLanguage(r.m_eLanguage);
        // Day 0 is Sunday, and months count from 0, so 2 is March and 11 is December.
        EXPECT_EQ(ToStdString(pkCalendar->GetDayText(0)), r.m_pcSunday) << r.m_eLanguage;
        EXPECT_EQ(ToStdString(pkCalendar->GetMonthText(2)), r.m_pcMarch) << r.m_eLanguage;
        EXPECT_EQ(ToStdString(pkCalendar->GetMonthText(11)), r.m_pcDecember) << r.m_eLanguage;
    }
    // The German a-umlaut is the single byte 0xE4.
    EXPECT_EQ(DemoAdvanced::Months_German[2].GetCharacterUTF32At(1), 0xE4u);
}

TEST_F(DemoScreensTest, KnobAndCircularSliderFollowEachOther)
{
    Root();
    Show("Advanced", DLG_ADVANCED);
    CGUIKnob* pkKnob = Find<CGUIKnob>(OBJ_KNOB);
    CGUICircularSlider* pkSlider = Find<CGUICircularSlider>(OBJ_CIRC_SLIDER);
    CGUITextField* pkText = Find<CGUITextField>(OBJ_CIRC_TEXT);
    ASSERT_NE(pkKnob, nullptr);
    ASSERT_NE(pkSlider, nullptr);
    ASSERT_NE(pkText, nullptr);
    // Both controls start at -5.
    EXPECT_EQ(ValueOf(pkSlider), -5) << "set up with the knob at -5";
    // Setting the knob moves the slider and writes the slider's value into the text.
    pkKnob->SetValue(CGUIValue(12));
    EXPECT_EQ(ValueOf(pkSlider), 12);
    EXPECT_EQ(Text(pkText->GetLabel()), "12");
    // The coupling also works the other way round.
    pkSlider->SetValue(CGUIValue(-30));
    EXPECT_EQ(ValueOf(pkKnob), -30);
    EXPECT_EQ(Text(pkText->GetLabel()), "-30");
    // Each partner update ties the observer again without doubling it.
    EXPECT_EQ(Observers(pkKnob), 1u) << "the observer is tied again after setting the partner";
    EXPECT_EQ(Observers(pkSlider), 1u);
    const uB_Bool bAxis = pkKnob->GetAxisControl();
    // ToggleKnob flips the knob's axis control.
    Demo().DoCallAPI(uB_String("ToggleKnob"), uB_String());
    EXPECT_NE(pkKnob->GetAxisControl(), bAxis);
}

TEST_F(DemoScreensTest, TheGaugeAnimationDrivesGaugeAndWheel)
{
    Root();
    Show("Advanced", DLG_ADVANCED);
    CGUIGauge* pkGauge = Find<CGUIGauge>(GAUGE_ANIMATED);
    CGUIWheel* pkWheel = Find<CGUIWheel>(VERTICAL_WHEEL);
    ASSERT_NE(pkGauge, nullptr);
    ASSERT_NE(pkWheel, nullptr);
    // The gauge starts from 0, so the timing below is exact.
    pkGauge->SetValue(CGUIValue(0));
    // "HighWheel" moves the gauge towards 300 over 2000 ms at an even rate, so it shows 150 after
    // 10 ticks of 100 ms.
    Demo().DoCallAPI(uB_String("HighWheel"), uB_String());
    Tick(100, 10);
    EXPECT_EQ(ValueOf(pkGauge), 150);
    EXPECT_EQ(ToStdString(pkWheel->GetCurrentValue()), "150") << "the wheel follows the gauge";
    // At 1500 ms it shows 225.
    Tick(100, 5);
    const uB_Int iReached = ValueOf(pkGauge);
    EXPECT_EQ(iReached, 225);
    // "LowWheel" ignores its parameter and starts from the value reached, 225.
    Demo().DoCallAPI(uB_String("LowWheel"), uB_String("ignored"));
    EXPECT_EQ(Demo().GetAdvanced()->GetGaugeAnimation()->GetStartValue(), iReached);
    Tick(100, 10);
    // It heads for 0 over the same time. Halfway is 112, which iReached / 2 gives by integer
    // division.
    EXPECT_EQ(ValueOf(pkGauge), iReached / 2);
    Tick(100, 10);
    EXPECT_EQ(ValueOf(pkGauge), 0);
    // A wheel value reaches the gauge too.
    pkWheel->SetValue(CGUIValue(42));
    EXPECT_EQ(ValueOf(pkGauge), 42) << "the gauge follows the wheel";
    pkGauge->SetValue(CGUIValue(0));
    Demo().DoCallAPI(uB_String("HighWheel"), uB_String());
    Tick(100, 20);
    EXPECT_EQ(ValueOf(pkGauge), 300) << "the target after 2000 ms";
    EXPECT_EQ(ToStdString(pkWheel->GetCurrentValue()), "300");
    Tick(100, 5);
    EXPECT_EQ(ValueOf(pkGauge), 300) << "and no further";
}

TEST_F(DemoScreensTest, LeavingAdvancedStopsTheGaugeAnimation)
{
    Root();
    Show("Advanced", DLG_ADVANCED);
    CGUIGauge* pkGauge = Find<CGUIGauge>(GAUGE_ANIMATED);
    ASSERT_NE(pkGauge, nullptr);
    pkGauge->SetValue(CGUIValue(0));
    Demo().DoCallAPI(uB_String("HighWheel"), uB_String());
    Tick(100, 5);
    // The controller goes; the dialog stays for the moment (the transition replaces it later).
    Demo().DoCallAPI(uB_String("Clean"), uB_String());
    ASSERT_EQ(Demo().GetAdvanced(), nullptr);
    // The value the gauge had when the controller went.
    const uB_Int iValue = ValueOf(pkGauge);
    Tick(100, 10);
    EXPECT_EQ(ValueOf(pkGauge), iValue) << "no animation runs on after its controller";
}

TEST_F(DemoScreensTest, AdvancedWithoutItsDialog)
{
    Root();
    // A controller made directly, with no dialog in the tree.
    DemoAdvanced kAdvanced;
    kAdvanced.Init(100);
    EXPECT_EQ(kAdvanced.GetTime(), 0u);
    // Without a gauge the call still makes an animation, with 150 as this call's target.
    kAdvanced.HandleCallAPI(uB_String("MiddleWheel"), uB_String());
    ASSERT_NE(kAdvanced.GetGaugeAnimation(), nullptr) << "an inert animation";
    EXPECT_EQ(kAdvanced.GetGaugeAnimation()->GetTargetValue(), 150);
    // The ticks run the animation with no gauge to write to.
    Tick(100, 25);
}

// ---- Animation ----

TEST_F(DemoScreensTest, EasingNames)
{
    // Names are matched exactly: other case, an empty string or a trailing space give EASE_NONE.
    const struct
    {
        const char* m_pcName;
        CGUIEasing::EasingType_t m_eEasing;
    } akRows[] = {{"back", CGUIEasing::EASE_IN_BACK},       {"bounce", CGUIEasing::EASE_OUT_BOUNCE},
                  {"circ", CGUIEasing::EASE_IN_CIRC},       {"cube", CGUIEasing::EASE_IN_OUT_CUBIC},
                  {"elastic", CGUIEasing::EASE_OUT_ELASTIC}, {"expo", CGUIEasing::EASE_IN_EXPO},
                  {"quad", CGUIEasing::EASE_IN_QUAD},       {"quart", CGUIEasing::EASE_OUT_QUART},
                  {"sine", CGUIEasing::EASE_IN_OUT_SINE},   {"linear", CGUIEasing::EASE_LINEAR},
                  {"Bounce", CGUIEasing::EASE_NONE},        {"", CGUIEasing::EASE_NONE},
                  {"bounce ", CGUIEasing::EASE_NONE}};
    for (const auto& r : akRows)
        EXPECT_EQ(DemoAnimation::EasingForName(uB_String(r.m_pcName)), r.m_eEasing) << r.m_pcName;
}

TEST_F(DemoScreensTest, BounceDropsTheImageAndGreysTheButtons)
{
    Root();
    Show("Animation", DLG_ANIMATION);
    CGUIImage* pkImage = Find<CGUIImage>(ANIMATION_IMG);
    CGUICompositeObject* pkButtons = Find<CGUICompositeObject>(ANIMATION_CONTAINER);
    ASSERT_NE(pkImage, nullptr);
    ASSERT_NE(pkButtons, nullptr);
    // A real click on the "bounce" button, the last of the column.
    CGUIObject* pkBounce = pkButtons->GetChild(pkButtons->GetNumberOfChildren() - 1);
    Click(static_cast<int>(pkBounce->GetAbsXPos() + 10), static_cast<int>(pkBounce->GetAbsYPos() + 10));
    // Frames while the image falls.
    Run(20, 10);
    // While the image falls, the whole column and the clicked button are greyed out, and the image
    // has not yet reached the bottom.
    EXPECT_TRUE(pkButtons->IsGrayedOut());
    EXPECT_TRUE(pkBounce->IsGrayedOut());
    EXPECT_LT(pkImage->GetRelYPos(), pkImage->GetParent()->GetHeight() - pkImage->GetHeight());
    // After another second the image rests on the bottom of its parent, and the buttons take input
    // again.
    Run(1000, 10);
    EXPECT_EQ(pkImage->GetRelYPos() + pkImage->GetHeight(), pkImage->GetParent()->GetHeight());
    EXPECT_FALSE(pkButtons->IsGrayedOut());
    EXPECT_FALSE(pkBounce->IsGrayedOut());
}

TEST_F(DemoScreensTest, VideoTransport)
{
    Root();
    Show("Animation", DLG_ANIMATION);
    CGUIVideo* pkVideo = Find<CGUIVideo>(OBJ_VIDEO);
    ASSERT_NE(pkVideo, nullptr);
    // 100 frames, numbered 0 to 99.
    ASSERT_EQ(pkVideo->GetLengthInFrames(), 100u);
    // "Rewind" goes back 10 frames and "Forward" 10 frames on, kept within 0 and 99. "Start" and
    // "Stop" go to frame 0, and any other parameter leaves the frame as it is.
    const struct
    {
        uB_UInt m_uiStart;
        const char* m_pcParam;
        uB_UInt m_uiEnd;
    } akRows[] = {{5, "Rewind", 0},  {9, "Rewind", 0},    {10, "Rewind", 0},  {42, "Rewind", 32},
                  {95, "Forward", 99}, {89, "Forward", 99}, {40, "Forward", 50}, {60, "Start", 0},
                  {60, "Stop", 0},    {60, "Unknown", 60}};
    for (const auto& r : akRows)
    {
        // Each row starts from its own frame.
        pkVideo->GotoFrame(r.m_uiStart);
        Demo().DoCallAPI(uB_String("Video"), uB_String(r.m_pcParam));
        EXPECT_EQ(pkVideo->GetCurrentFrame(), r.m_uiEnd) << r.m_pcParam << " at " << r.m_uiStart;
    }
}

// "Play" goes on from the frame "Start", "Rewind" or "Forward" showed, paused or playing.
TEST_F(DemoScreensTest, PlayGoesOnFromTheFrameTheTransportShows)
{
    Root();
    Show("Animation", DLG_ANIMATION);
    CGUIVideo* pkVideo = Find<CGUIVideo>(OBJ_VIDEO);
    ASSERT_NE(pkVideo, nullptr);
    // One tick of this length moves a playing video on by one frame.
    const uB_UInt uiFrame = pkVideo->GetFrameInterval();
    const auto Video = [this](const char* pcParam) { Demo().DoCallAPI(uB_String("Video"), uB_String(pcParam)); };
    // Stop leaves the video stopped at frame 0; five Forwards then give frame 50.
    Video("Stop");
    for (int i = 0; i < 5; ++i)
        Video("Forward");
    ASSERT_EQ(pkVideo->GetCurrentFrame(), 50u);
    Video("Play");
    Tick(uiFrame);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 51u) << "after Forward";
    // Three more frames reach 54 before the pause.
    Tick(uiFrame, 3);
    Video("Pause");
    // Start goes back to frame 0, so playing from there shows frame 1 after one interval.
    Video("Start");
    Video("Play");
    Tick(uiFrame);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u) << "after Start";
    // 19 more frames reach 20. Rewind while playing takes the video to 10, and playback goes on
    // from there.
    Tick(uiFrame, 19);
    Video("Rewind");
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 10u);
    Tick(uiFrame);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 11u) << "Rewind while playing holds";
    Video("Stop");
}

TEST_F(DemoScreensTest, OneVideoAlwaysShowsTheFirst)
{
    Root();
    Show("Animation", DLG_ANIMATION);
    CGUIVideo* pkVideo = Find<CGUIVideo>(OBJ_VIDEO);
    ASSERT_NE(pkVideo, nullptr);
    // Otherwise either video may come; over many set-ups both do.
    bool abSeen[2] = {false, false};
    // The slot is indexed by the comparison: RES_VIDEO2 marks slot 1, any other movie slot 0.
    for (int i = 0; i < 40; ++i)
    {
        // Each set-up picks a video anew.
        Demo().DoCallAPI(uB_String("Animation"), uB_String());
        abSeen[pkVideo->GetMovie() == RES_VIDEO2] = true;
    }
    EXPECT_TRUE(abSeen[0] && abSeen[1]);
    // The same list under the name that asks for one video, read from another folder.
    std::ifstream kIn("other_resources_Videos.xml", std::ios::binary);
    // The list is read from the working directory and copied byte for byte.
    const std::string kList((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    CTempDir kDir;
    // Written under the name that asks for one video, in the same naming pattern as the list it
    // was read from.
    WriteText(kDir / "other_resources_OneVideo.xml", kList);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    const uB_String kPrefix = rkFiles.GetResourcePathPrefix();
    // The prefix points into the temporary folder only while the list is registered. It is
    // restored at once, so later loads read the usual folder.
    rkFiles.SetResourcePathPrefix(Str(kDir / ""));
    ASSERT_TRUE(CGUIComponentManager::GetInstance().GetResourceManager().RegisterGeneralResourcesFromFile(
        uB_String("OneVideo")));
    rkFiles.SetResourcePathPrefix(kPrefix);
    for (int i = 0; i < 40; ++i)
    {
        Demo().DoCallAPI(uB_String("Animation"), uB_String());
        // Once the list is registered, every set-up shows RES_VIDEO1.
        ASSERT_EQ(pkVideo->GetMovie(), RES_VIDEO1);
    }
}

// ---- Container ----

TEST_F(DemoScreensTest, TheCountSliderAddsAndRemovesNumberedItems)
{
    Root();
    // The plain "LightSimple" image set makes the items carry numbers.
    ASSERT_TRUE(CGUIComponentManager::GetInstance().GetResourceManager().RegisterImageResourcesFromFile(
        uB_String("LightSimple")));
    Show("Container", DLG_CONTAINER);
    CGUICarousel* pkCarousel = Find<CGUICarousel>(CAROUSEL_TEST);
    CGUISlider* pkCount = Find<CGUISlider>(NUMBER_OF_ELEMENTS);
    ASSERT_NE(pkCarousel, nullptr);
    ASSERT_NE(pkCount, nullptr);
    ASSERT_EQ(pkCarousel->GetNumberOfChildren(), 5u);
    // An item's label text.
    auto Label = [pkCarousel](uB_UInt i) {
        return Text(static_cast<CGUIButton*>(pkCarousel->GetChild(i))->GetLabel());
    };
    // The first of the five images that GetImages reports for an item.
    auto Image = [pkCarousel](uB_UInt i) {
        ImageResource_t a, b, c, d, e;
        static_cast<CGUIButton*>(pkCarousel->GetChild(i))->GetImages(a, b, c, d, e);
        return a;
    };
    EXPECT_EQ(Label(0), "1") << "a plain image set numbers the items";
    // Raising the count to 7 appends items labelled "6" and "7".
    pkCount->SetValue(CGUIValue(7));
    ASSERT_EQ(pkCarousel->GetNumberOfChildren(), 7u);
    EXPECT_EQ(Label(5), "6");
    EXPECT_EQ(Label(6), "7");
    EXPECT_EQ(Image(5), IMG_CAROUSELIMG2);
    EXPECT_EQ(Image(6), IMG_CAROUSELIMG3);
    // Kept to show which item goes when the count drops.
    CGUIObject* pkSix = pkCarousel->GetChild(5);
    // Lowering the count removes only the last item; the sixth stays the same object.
    pkCount->SetValue(CGUIValue(6));
    ASSERT_EQ(pkCarousel->GetNumberOfChildren(), 6u);
    EXPECT_EQ(pkCarousel->GetChild(5), pkSix) << "the last item goes first";
    pkCount->SetValue(CGUIValue(5));
    EXPECT_EQ(pkCarousel->GetNumberOfChildren(), 5u);
    // Raising the count again makes a new sixth item, labelled "6".
    pkCount->SetValue(CGUIValue(6));
    ASSERT_EQ(pkCarousel->GetNumberOfChildren(), 6u);
    EXPECT_EQ(Label(5), "6");
    // Setting the same count again changes nothing.
    pkCount->SetValue(CGUIValue(6));
    EXPECT_EQ(pkCarousel->GetNumberOfChildren(), 6u);
}

TEST_F(DemoScreensTest, ACountBelowZeroEmptiesTheCarouselAndEnds)
{
    Root();
    Show("Container", DLG_CONTAINER);
    CGUICarousel* pkCarousel = Find<CGUICarousel>(CAROUSEL_TEST);
    CGUISlider* pkCount = Find<CGUISlider>(NUMBER_OF_ELEMENTS);
    ASSERT_NE(pkCarousel, nullptr);
    ASSERT_NE(pkCount, nullptr);
    // The value reaches the observer as it is, outside the slider's range.
    pkCount->NotifyValueObservers(CGUIValue(-1), 0, 0);
    // The observers received -1 directly, without the range check; the observer removed every item
    // and added none.
    EXPECT_EQ(pkCarousel->GetNumberOfChildren(), 0u);
}

TEST_F(DemoScreensTest, TiltAndRadiusFollowTheirSliders)
{
    Root();
    Show("Container", DLG_CONTAINER);
    CGUICarousel* pkCarousel = Find<CGUICarousel>(CAROUSEL_TEST);
    ASSERT_NE(pkCarousel, nullptr);
    Find<CGUISlider>(SLIDER_TILT)->SetValue(CGUIValue(33));
    EXPECT_EQ(pkCarousel->GetTiltAngle(), 33);
    Find<CGUISlider>(SLIDER_RADIUS)->SetValue(CGUIValue(120));
    EXPECT_EQ(pkCarousel->GetRadius(), 120);
}

TEST_F(DemoScreensTest, AMissingSliderIsLogged)
{
    Root();
    Show("Container", DLG_CONTAINER);
    CGUIObject* pkTilt = Demo().GetObjectByID(SLIDER_TILT, false);
    ASSERT_NE(pkTilt, nullptr);
    // The tilt slider is removed and freed before the set-up runs again.
    pkTilt->GetParent()->RemoveObject(pkTilt);
    delete pkTilt;
    // Captured after the removal, so only messages of the repeated set-up count.
    CTraceCapture kTrace;
    Demo().DoCallAPI(uB_String("Container"), uB_String());
    // Exactly one complaint about the tilt slider, and none about the radius slider, which is
    // still there.
    EXPECT_EQ(kTrace.Count("ERROR: TILT_OBSERVER: Slider is missing\n"), 1u);
    EXPECT_EQ(kTrace.Count("RADIUS_OBSERVER"), 0u);
}

TEST_F(DemoScreensTest, ContainerModes)
{
    Root();
    Show("Container", DLG_CONTAINER);
    CGUICarousel* pkCarousel = Find<CGUICarousel>(CAROUSEL_TEST);
    CGUIPageContainer* pkPages = Find<CGUIPageContainer>(OBJ_PAGECONTAINER);
    ASSERT_NE(pkCarousel, nullptr);
    ASSERT_NE(pkPages, nullptr);
    // Flow is forced on without going through the controller.
    pkCarousel->EnableFlowMode(true);
    // The controller's own toggle state decides, not the carousel's. The first toggle gives flow
    // with perspective 1.2, the second turns flow off with 0.5.
    Demo().DoCallAPI(uB_String("ToggleFlow"), uB_String());
    EXPECT_TRUE(pkCarousel->IsFlowMode()) << "the first toggle always switches flow on";
    EXPECT_FLOAT_EQ(pkCarousel->GetPerspectiveFactor(), 1.2f);
    Demo().DoCallAPI(uB_String("ToggleFlow"), uB_String());
    EXPECT_FALSE(pkCarousel->IsFlowMode());
    EXPECT_FLOAT_EQ(pkCarousel->GetPerspectiveFactor(), 0.5f);
    const uB_Bool bDrag = pkPages->GetDragActive();
    // ToggleDrag flips the page container's dragging.
    Demo().DoCallAPI(uB_String("ToggleDrag"), uB_String());
    EXPECT_NE(pkPages->GetDragActive(), bDrag);
}

// ---- Controls ----

TEST_F(DemoScreensTest, TheSliderPicksTheImageByRange)
{
    Root();
    Show("Controls", DLG_CONTROLS);
    CGUISlider* pkSlider = Find<CGUISlider>(SLIDER_HORIZONTAL);
    CGUIRadialProgressBar* pkBar = Find<CGUIRadialProgressBar>(PROGRESS_HORIZONTAL);
    CGUIImage* pkImage = Find<CGUIImage>(IMG_CHANGE);
    ASSERT_NE(pkSlider, nullptr);
    ASSERT_NE(pkBar, nullptr);
    ASSERT_NE(pkImage, nullptr);
    // Both the slider and the bar start at 50.
    EXPECT_EQ(ValueOf(pkSlider), 50);
    EXPECT_EQ(ValueOf(pkBar), 50);
    // Below 75 the image is grey, from 75 to 225 inclusive green, and above 225 blue; 0 gives grey
    // again.
    const struct
    {
        double m_dValue;
        ImageResource_t m_eImage;
    } akRows[] = {{74.9, IMG_ROUND_BUTTON_STD_GRAY},
                  {75, IMG_ROUND_BUTTON_PRESSED_GREEN},
                  {225, IMG_ROUND_BUTTON_PRESSED_GREEN},
                  {225.5, IMG_ROUND_BUTTON_HOVER_BLUE},
                  {0, IMG_ROUND_BUTTON_STD_GRAY}};
    for (const auto& r : akRows)
    {
        // The observers get the fractional value directly, bypassing the slider's range.
        pkSlider->NotifyValueObservers(CGUIValue(r.m_dValue), 0, 0);
        EXPECT_EQ(pkImage->GetImageID(), r.m_eImage) << r.m_dValue;
    }
    // The bar follows the slider's value.
    pkSlider->SetValue(CGUIValue(200));
    EXPECT_EQ(ValueOf(pkBar), 200);
}

TEST_F(DemoScreensTest, WithoutTheImageEveryChangeIsLogged)
{
    Root();
    Show("Controls", DLG_CONTROLS);
    CGUIObject* pkImage = Demo().GetObjectByID(IMG_CHANGE, false);
    pkImage->GetParent()->RemoveObject(pkImage);
    delete pkImage;
    // The set-up runs again after the image has gone, so the controller looks for it anew.
    Demo().DoCallAPI(uB_String("Controls"), uB_String());
    // Captured after the set-up, so only the two value changes count.
    CTraceCapture kTrace;
    CGUISlider* pkSlider = Find<CGUISlider>(SLIDER_HORIZONTAL);
    pkSlider->SetValue(CGUIValue(100));
    pkSlider->SetValue(CGUIValue(101));
    // One message per change, and the bar is updated all the same.
    EXPECT_EQ(kTrace.Count("ERROR: SLIDER_OBSERVER: IMAGE COULD NOT BE FOUND\n"), 2u);
    EXPECT_EQ(ValueOf(Find<CGUIRadialProgressBar>(PROGRESS_HORIZONTAL)), 101) << "the bar still follows";
}

TEST_F(DemoScreensTest, ColourSlidersAndSetColor)
{
    Root();
    Show("Controls", DLG_CONTROLS);
    CGUIGeometryObject* pkShape = Find<CGUIGeometryObject>(GEO_COLOR);
    ASSERT_NE(pkShape, nullptr);
    // A shape alpha of 0x80, which the controller must keep.
    pkShape->SetColor(0x80FFFFFFu);
    // SetColor splits the colour into red 0x10 (16), green 0x20 (32) and blue 0x30 (48) for the
    // sliders. Its alpha byte of 0 is not applied to the shape.
    Demo().GetControls()->SetColor(0x00102030u);
    EXPECT_EQ(ValueOf(Find<CGUISlider>(SLIDER_R)), 16);
    EXPECT_EQ(ValueOf(Find<CGUISlider>(SLIDER_G)), 32);
    EXPECT_EQ(ValueOf(Find<CGUISlider>(SLIDER_B)), 48);
    EXPECT_EQ(pkShape->GetColor(), 0x80102030u) << "the shape keeps its own alpha";
    // A slider change rebuilds the colour from the sliders and the shape's alpha: 0x80, 0x10,
    // 0xFF, 0x30.
    Find<CGUISlider>(SLIDER_G)->SetValue(CGUIValue(255));
    EXPECT_EQ(Demo().GetControls()->GetColor(), 0x8010FF30u);
}

TEST_F(DemoScreensTest, RangeTextAndSegments)
{
    Root();
    Show("Controls", DLG_CONTROLS);
    CGUITextField* pkText = Find<CGUITextField>(OBJ_RANGE_TEXT);
    CGUIRangeSlider* pkRange = Find<CGUIRangeSlider>(OBJ_RANGESLIDER);
    ASSERT_NE(pkText, nullptr);
    ASSERT_NE(pkRange, nullptr);
    // The text shows the lower and the upper value with " - " between them.
    EXPECT_EQ(Text(pkText->GetLabel()), "20 - 80");
    // SetValue moves only the lower value.
    pkRange->SetValue(CGUIValue(35));
    EXPECT_EQ(Text(pkText->GetLabel()), "35 - 80");

    CGUISegmentBar* pkBar = Find<CGUISegmentBar>(OBJ_SEGMENT_BAR);
    ASSERT_NE(pkBar, nullptr);
    // The range reaches below 0, which shows two limits: DecSegment stops at 0 rather than at the
    // minimum of -3, and IncSegment stops at the maximum of 4 and counts up from below 0.
    pkBar->SetRange(-3, 4);
    const struct
    {
        int m_iStart;
        const char* m_pcAPI;
        int m_iEnd;
    } akRows[] = {{2, "DecSegment", 1}, {1, "DecSegment", 0}, {0, "DecSegment", 0},
                  {3, "IncSegment", 4}, {4, "IncSegment", 4}, {-2, "IncSegment", -1}};
    for (const auto& r : akRows)
    {
        pkBar->SetValue(CGUIValue(r.m_iStart));
        Demo().DoCallAPI(uB_String(r.m_pcAPI), uB_String());
        EXPECT_EQ(ValueOf(pkBar), r.m_iEnd) << r.m_pcAPI << " at " << r.m_iStart;
    }
}

// ---- Data ----

TEST_F(DemoScreensTest, GraphFunctions)
{
    TestFunction1 k1;
    TestFunction2 k2;
    TestFunction3 k3;
    EXPECT_FLOAT_EQ(k1.Calculate(2), 6.5f);
    EXPECT_FLOAT_EQ(k1.Calculate(-1), 0.5f);
    EXPECT_FLOAT_EQ(k2.Calculate(-1), -1);
    EXPECT_FLOAT_EQ(k2.Calculate(0), 4);
    EXPECT_FLOAT_EQ(k3.Calculate(0), 0);
    // 1.5707963 is pi / 2.
    EXPECT_NEAR(k3.Calculate(1.5707963f), 20, 1e-4);
}

TEST_F(DemoScreensTest, DataScreenSetsUpAndAnswers)
{
    Root();
    Show("Data", DLG_DATA);
    CGUIChart* pkChart = Find<CGUIChart>(OBJ_CHART);
    CGUIGraph* pkGraph = Find<CGUIGraph>(OBJ_GRAPH);
    CGUIPlot* pkPlot = Find<CGUIPlot>(OBJ_PLOT);
    ASSERT_NE(pkChart, nullptr);
    ASSERT_NE(pkGraph, nullptr);
    ASSERT_NE(pkPlot, nullptr);
    uB_Bool bAuto = true;
    uB_UInt uiInterval = 0;
    pkPlot->GetRefresh(bAuto, uiInterval);
    // The plot starts without automatic refresh, at an interval of 250.
    EXPECT_FALSE(bAuto);
    EXPECT_EQ(uiInterval, 250u);

    // From POINTS, each ChartType call moves one step along the cycle below, and the last step
    // returns to POINTS.
    pkChart->SetDataRepresentation(CGUIChart::POINTS);
    const CGUIChart::DataRepresentation_t aeCycle[] = {CGUIChart::POINTS_AND_LINES, CGUIChart::BARS,
                                                       CGUIChart::STACKED_LINES, CGUIChart::STACKED_BARS,
                                                       CGUIChart::POINTS};
    for (CGUIChart::DataRepresentation_t e : aeCycle)
    {
        Demo().DoCallAPI(uB_String("ChartType"), uB_String());
        EXPECT_EQ(pkChart->GetDataRepresentation(), e);
    }
    // Outside the cycle, LINES goes on to BARS, while PIE and RING go back to POINTS.
    for (CGUIChart::DataRepresentation_t e : {CGUIChart::LINES, CGUIChart::PIE, CGUIChart::RING})
    {
        pkChart->SetDataRepresentation(e);
        Demo().DoCallAPI(uB_String("ChartType"), uB_String());
        EXPECT_EQ(pkChart->GetDataRepresentation(), e == CGUIChart::LINES ? CGUIChart::BARS : CGUIChart::POINTS);
    }

    // The axis is matched exactly. "X" or "Y" halves or doubles that axis's scaling, while a
    // lowercase "x" or an empty string changes nothing.
    const struct
    {
        const char* m_pcAPI;
        const char* m_pcAxis;
        uB_Value m_vX, m_vY;  // factors on the scaling
        bool m_bGraph;
    } akZoom[] = {{"ZoomInGraph", "X", 0.5f, 1, true},  {"ZoomOutGraph", "Y", 1, 2, true},
                  {"ZoomInGraph", "x", 1, 1, true},    {"ZoomInPlot", "Y", 1, 0.5f, false},
                  {"ZoomOutPlot", "X", 2, 1, false},   {"ZoomOutPlot", "", 1, 1, false}};
    for (const auto& r : akZoom)
    {
        uB_Value vX = 0, vY = 0, vX2 = 0, vY2 = 0;
        r.m_bGraph ? pkGraph->GetScaling(vX, vY) : pkPlot->GetScaling(vX, vY);
        Demo().DoCallAPI(uB_String(r.m_pcAPI), uB_String(r.m_pcAxis));
        r.m_bGraph ? pkGraph->GetScaling(vX2, vY2) : pkPlot->GetScaling(vX2, vY2);
        EXPECT_FLOAT_EQ(vX2, vX * r.m_vX) << r.m_pcAPI << " " << r.m_pcAxis;
        EXPECT_FLOAT_EQ(vY2, vY * r.m_vY) << r.m_pcAPI << " " << r.m_pcAxis;
    }

    // AutoRefresh switches refresh on and takes its interval from the slider's value.
    Find<CGUISlider>(SLIDER_HORIZONTAL)->SetValue(CGUIValue(600));
    Demo().DoCallAPI(uB_String("AutoRefresh"), uB_String());
    pkPlot->GetRefresh(bAuto, uiInterval);
    EXPECT_TRUE(bAuto);
    EXPECT_EQ(uiInterval, 600u);
}

// ---- Keyboard ----

TEST_F(DemoScreensTest, ThePasswordIsMaskedWhileTheBoxIsClear)
{
    Root();
    Show("Keyboard", DLG_KEYBOARD);
    CGUIEdit* pkPassword = Find<CGUIEdit>(EDIT_PASSWORD);
    CGUICheckBox* pkShow = Find<CGUICheckBox>(CHK_SHOWPASS);
    ASSERT_NE(pkPassword, nullptr);
    ASSERT_NE(pkShow, nullptr);
    // The box starts clear, with the password masked.
    ASSERT_FALSE(pkShow->IsSelected());
    const int iX = static_cast<int>(pkShow->GetAbsXPos() + 10), iY = static_cast<int>(pkShow->GetAbsYPos() + 10);
    // Each real click toggles the box; the mask is on exactly while the box is clear.
    for (bool bSelected : {true, false, true})
    {
        Click(iX, iY);
        ASSERT_EQ(pkShow->IsSelected(), bSelected);
        EXPECT_EQ(pkPassword->GetLabel()->IsPasswordMode(), !bSelected);
    }
}

TEST_F(DemoScreensTest, TextFieldsRotateSwapAndFollowTheWidth)
{
    Root();
    Show("Keyboard", DLG_KEYBOARD);
    CGUITextField* pkPlain = Find<CGUITextField>(NORMAL_TEXT_FIELD);
    CGUITextField* pkRich = Find<CGUITextField>(RICH_TEXT_FIELD);
    ASSERT_NE(pkPlain, nullptr);
    ASSERT_NE(pkRich, nullptr);
    // Each RotateText call turns both texts a quarter further, so four calls return them to no
    // rotation.
    const CGUICommonEnums::Rotation_t aeTurns[] = {CGUICommonEnums::RO_90, CGUICommonEnums::RO_180,
                                                   CGUICommonEnums::RO_270, CGUICommonEnums::RO_0};
    for (CGUICommonEnums::Rotation_t e : aeTurns)
    {
        Demo().DoCallAPI(uB_String("RotateText"), uB_String());
        EXPECT_EQ(pkPlain->GetLabel()->GetRotation(), e);
        EXPECT_EQ(pkRich->GetLabel()->GetRotation(), e);
    }
    ASSERT_FALSE(pkPlain->IsInvisible());
    ASSERT_TRUE(pkRich->IsInvisible());
    // EnableRichText flips each field's visibility on its own. From plain shown and rich hidden
    // the two swap, and with both shown both hide.
    Demo().DoCallAPI(uB_String("EnableRichText"), uB_String());
    EXPECT_TRUE(pkPlain->IsInvisible());
    EXPECT_FALSE(pkRich->IsInvisible());
    pkPlain->SetInvisible(false);
    Demo().DoCallAPI(uB_String("EnableRichText"), uB_String());
    EXPECT_TRUE(pkPlain->IsInvisible()) << "both shown: both hide";
    EXPECT_TRUE(pkRich->IsInvisible());
    // The width slider sets the width of both fields.
    Find<CGUISlider>(TEXT_WIDTH)->SetValue(CGUIValue(200));
    EXPECT_EQ(pkPlain->GetWidth(), 200);
    EXPECT_EQ(pkRich->GetWidth(), 200);
}

// The labels of the keys in the first row of the keyboard's current page, one after the other.
std::string FirstRow(const CGUIOnscreenKeyboard* pkKeyboard)
{
    // Returns an empty string when there is no layout or no current page.
    const CGUIOnscreenKeyboardLayout* pkLayout = pkKeyboard->GetLayout();
    if (pkLayout == nullptr || pkLayout->GetPage(pkKeyboard->GetPageIndex()) == nullptr)
        return std::string();
    const CGUIOnscreenKeyboardLayout::KeyboardPage_t* pkPage = pkLayout->GetPage(pkKeyboard->GetPageIndex());
    std::string kRow;
    for (uB_UInt ui = 0; pkPage->pkLines.GetQuantity() > 0 && ui < pkPage->pkLines[0]->pkKeys.GetQuantity(); ++ui)
        kRow += ToStdString(pkPage->pkLines[0]->pkKeys[ui]->kString);
    return kRow;
}

TEST_F(DemoScreensTest, TheKeyboardLoadsTheLayoutOfTheLanguage)
{
    Root();
    Show("Keyboard", DLG_KEYBOARD);
    CGUIOnscreenKeyboard* pkKeyboard = Find<CGUIOnscreenKeyboard>(OBJ_KEYBOARD);
    ASSERT_NE(pkKeyboard, nullptr);
    // The first row of each language's layout, by DemoSettings::Language_t.
    const std::string akFirstRows[] = {
        "qwertyuiop", "qwertzuiop\u00FC",
        "\u0439\u0446\u0443\u043A\u0435\u043D\u0433\u0448\u0449\u0437\u0445",
        "\u0636\u0635\u062B\u0642\u0641\u063A\u0639\u0647\u062E\u062D\u062C"};
    // The active language at start is layout 0.
    EXPECT_EQ(FirstRow(pkKeyboard), akFirstRows[0]) << "the screen opens in the active language";
    const struct
    {
        uB_Int m_iLanguage;
        int m_iLayout;
    } akRows[] = {{1, 1}, {2, 2}, {0, 0}, {3, 3}, {7, 0}, {-1, 0}};
    // Languages 0 to 3 load their own layouts; 7 and -1, outside that range, load layout 0.
    for (const auto& r : akRows)
    {
        Demo().GetKeyboard()->LoadLayout(r.m_iLanguage);
        EXPECT_EQ(FirstRow(pkKeyboard), akFirstRows[r.m_iLayout]) << r.m_iLanguage;
    }
    // The menu's way in takes the language chosen before.
    const struct
    {
        const char* m_pcAPI;
        int m_iLayout;
    } akCalls[] = {{"SetRussian", 2}, {"SetArabic", 3}, {"SetGerman", 1}, {"SetEnglish", 0}};
    // Each menu call stores a language, and the next "Keyboard" set-up loads that language's
    // layout; the keyboard is looked up anew each time.
    for (const auto& r : akCalls)
    {
        Demo().DoCallAPI(uB_String(r.m_pcAPI), uB_String());
        Demo().DoCallAPI(uB_String("Keyboard"), uB_String());
        EXPECT_EQ(FirstRow(Find<CGUIOnscreenKeyboard>(OBJ_KEYBOARD)), akFirstRows[r.m_iLayout]) << r.m_pcAPI;
    }
    // Without its dialog the controller reaches no keyboard (ASan sees a freed one).
    DropDialog(DLG_KEYBOARD);
    // Must reach no keyboard, now that the dialog is freed.
    Demo().GetKeyboard()->LoadLayout(1);
}

TEST_F(DemoScreensTest, TheKeysTypeIntoThePassword)
{
    Root();
    Show("Keyboard", DLG_KEYBOARD);
    CGUIOnscreenKeyboard* pkKeyboard = Find<CGUIOnscreenKeyboard>(OBJ_KEYBOARD);
    CGUIEdit* pkPassword = Find<CGUIEdit>(EDIT_PASSWORD);
    ASSERT_NE(pkKeyboard, nullptr);
    ASSERT_NE(pkPassword, nullptr);
    ASSERT_NE(pkKeyboard->GetLayout(), nullptr);
    // The password already in the field, which typing extends.
    const std::string kBefore = ToStdString(pkPassword->GetLabel()->GetPassword());
    // A click in the middle of a key of the current page, by line and key index.
    const auto Press = [&](uB_UInt uiLine, uB_UInt uiKey) {
        const CGUIOnscreenKeyboardLayout::KeyboardPage_t* pkPage =
            pkKeyboard->GetLayout()->GetPage(pkKeyboard->GetPageIndex());
        ASSERT_LT(uiLine, pkPage->pkLines.GetQuantity());
        ASSERT_LT(uiKey, pkPage->pkLines[uiLine]->pkKeys.GetQuantity());
        const CGUIRect& rkRect = pkPage->pkLines[uiLine]->pkKeys[uiKey]->kRect;
        // Key rectangles are relative to the keyboard; the click goes to the key's centre in
        // screen coordinates.
        Click(static_cast<int>(pkKeyboard->GetAbsXPos() + (rkRect.GetX1() + rkRect.GetX2()) / 2),
              static_cast<int>(pkKeyboard->GetAbsYPos() + (rkRect.GetY1() + rkRect.GetY2()) / 2));
    };
    Press(0, 0);  // q
    Press(1, 0);  // a
    Press(2, 0);  // shift
    // Shift switches the page's letters to capitals.
    EXPECT_EQ(FirstRow(pkKeyboard), "QWERTYUIOP");
    Press(0, 1);  // W
    Press(3, 0);  // numbers
    Press(0, 2);  // 3
    Press(3, 1);  // space
    Press(2, 4);  // backspace after ",?!'"
    Press(0, 9);  // 0
    // The space is typed and then erased by backspace, so the password gains "qaW30".
    EXPECT_EQ(ToStdString(pkPassword->GetLabel()->GetPassword()), kBefore + "qaW30");
    EXPECT_TRUE(pkPassword->GetLabel()->IsPasswordMode()) << "typing leaves the mask alone";
}

// ---- Layer ----

TEST_F(DemoScreensTest, LayerPixels)
{
    const struct
    {
        uB_UByte m_ubBPP;
        uB_UByte m_ubValue;
        uB_UInt m_uiPixel;
    } akRows[] = {{4, 0, 0xFF050A00u}, {4, 250, 0x000004FAu}, {4, 1, 0xFF060B01u}, {2, 255, 0xFFFFu}, {2, 3, 0x0303u}};
    for (const auto& r : akRows)
    {
        // Four words of a known pattern. A 2-pixel row takes words 0 and 1 at 4 bytes a pixel, or
        // word 0 alone at 2 bytes, so word 2 shows any write past the row.
        std::vector<uB_UInt> kBuffer(4, 0x12345678u);
        DemoLayer::LayerData_t kLayer;
        kLayer.Width = kLayer.Pitch = 2;
        kLayer.Height = 1;
        kLayer.BPP = r.m_ubBPP;
        DemoLayer::PaintBuffer(kBuffer.data(), kLayer, r.m_ubValue);
        // At 2 bytes a pixel one word holds both pixels, so the 16-bit value appears in each half,
        // hence the factor 0x10001.
        if (r.m_ubBPP == 4)
            EXPECT_EQ(kBuffer[0], r.m_uiPixel) << int(r.m_ubValue);
        else
            EXPECT_EQ(kBuffer[0], r.m_uiPixel * 0x10001u) << int(r.m_ubValue);
        EXPECT_EQ(kBuffer[2], 0x12345678u) << "nothing after the buffer";
    }
}

TEST_F(DemoScreensTest, LayerRowsFollowThePitchAndStayInTheBuffer)
{
    // Rows of 3 pixels in a buffer of 5 per row, 2 rows, and a guard after it.
    std::vector<uB_UInt> kBuffer(11, 0u);
    DemoLayer::LayerData_t kLayer;
    kLayer.Width = 3;
    kLayer.Pitch = 5;
    kLayer.Height = 2;
    kLayer.BPP = 4;
    DemoLayer::PaintBuffer(kBuffer.data(), kLayer, 0);
    const uB_UInt p = 0xFF050A00u;
    // Row 0 fills words 0 to 2 and row 1 words 5 to 7; the padding and the guard stay 0.
    EXPECT_EQ(kBuffer, (std::vector<uB_UInt>{p, p, p, 0, 0, p, p, p, 0, 0, 0}));
    // A layer that claims rows wider than its buffer paints no more than the buffer's rows.
    kLayer.Width = 9;
    std::fill(kBuffer.begin(), kBuffer.end(), 0u);
    // With a width of 9, above the pitch of 5, each row is cut to 5 pixels: words 0 to 9 are
    // painted and the guard at word 10 stays untouched.
    DemoLayer::PaintBuffer(kBuffer.data(), kLayer, 0);
    EXPECT_EQ(kBuffer, (std::vector<uB_UInt>{p, p, p, p, p, p, p, p, p, p, 0}));
}

TEST_F(DemoScreensTest, LayerScreenWithOnlyTheMainLayer)
{
    Root();
    Show("Layer", DLG_LAYER);
    DemoLayer* pkLayer = Demo().GetLayer();
    ASSERT_NE(pkLayer, nullptr);
    // No extra layer exists, so none is active.
    for (uB_UInt i = 0; i < DemoLayer::NOF_LAYERS; ++i)
        EXPECT_FALSE(pkLayer->GetLayerData(i).Active) << i;
    // The layers' content is hidden, and the notice in the rich text field shows instead.
    EXPECT_TRUE(Find<CGUICompositeObject>(OBJ_PAGECONTAINER)->IsInvisible());
    EXPECT_FALSE(Find<CGUITextField>(RICH_TEXT_FIELD)->IsInvisible()) << "the notice shows";
    // A layer that is not active does not start running.
    Demo().DoCallAPI(uB_String("LayerContent"), uB_String("2"));
    EXPECT_FALSE(pkLayer->GetLayerData(2).Running);
    // Ticks with nothing to paint.
    Tick(100, 3);
}

TEST_F(DemoScreensTest, LayerScreenWithExtraLayers)
{
    // A second memory layer of 32-bit pixels with padded rows, and a 16-bit one.
    std::vector<uB_UInt> kLayer2(12 * 4, 0u);
    std::vector<uB_UShort> kLayer3(8 * 2, 0u);
    // The layers are added before Root, so the screen finds them when it is set up.
    CGfxEnv& rkEnv = CGUIComponentManager::GetInstance().GetGfxEnv();
    LayerConfiguration_t kConfig;
    kConfig.m_uiLayerID = 2;
    kConfig.m_ePixFormat = CGUICommonEnums::ARGB_8888;
    kConfig.m_uiNumBuffers = 1;
    kConfig.m_pkBuffers[0] = kConfig.m_pkRenderBuffer = kLayer2.data();
    kConfig.m_uiWidth = 10;
    // 10 pixels wide in rows of 12, so each row ends in 2 padding pixels.
    kConfig.m_uiPaddedWidth = 12;
    kConfig.m_uiHeight = 4;
    ASSERT_TRUE(rkEnv.AddLayer(kConfig));
    // The same configuration is reused, and only the fields that differ are set.
    kConfig.m_uiLayerID = 3;
    kConfig.m_ePixFormat = CGUICommonEnums::RGB_565;
    kConfig.m_pkBuffers[0] = kConfig.m_pkRenderBuffer = kLayer3.data();
    kConfig.m_uiWidth = kConfig.m_uiPaddedWidth = 8;
    kConfig.m_uiHeight = 2;
    ASSERT_TRUE(rkEnv.AddLayer(kConfig));

    Root();
    Show("Layer", DLG_LAYER);
    DemoLayer* pkLayer = Demo().GetLayer();
    ASSERT_NE(pkLayer, nullptr);
    EXPECT_FALSE(Find<CGUICompositeObject>(OBJ_PAGECONTAINER)->IsInvisible());
    EXPECT_TRUE(Find<CGUITextField>(RICH_TEXT_FIELD)->IsInvisible());
    EXPECT_TRUE(pkLayer->GetLayerData(2).Active);
    // The pitch counts pixels, so it equals the padded width.
    EXPECT_EQ(pkLayer->GetLayerData(2).Pitch, 12u);
    EXPECT_EQ(pkLayer->GetLayerData(2).BPP, 4);
    EXPECT_TRUE(pkLayer->GetLayerData(3).Active);
    EXPECT_EQ(pkLayer->GetLayerData(3).BPP, 2);
    // None of these parameters starts any layer.
    for (const char* pc : {"0", "5", "-1", "abc", ""})
    {
        Demo().DoCallAPI(uB_String("LayerContent"), uB_String(pc));
        for (uB_UInt i = 0; i < DemoLayer::NOF_LAYERS; ++i)
            EXPECT_FALSE(pkLayer->GetLayerData(i).Running) << pc;
    }
    // "2" starts layer 2.
    Demo().DoCallAPI(uB_String("LayerContent"), uB_String("2"));
    EXPECT_TRUE(pkLayer->GetLayerData(2).Running);
    // The shade is reset, so the first paint uses the shade for value 0.
    DemoLayer::SetColorValue(0);
    // One paint fills row 0 up to its last pixel, 9, and leaves pixel 10, which is padding.
    Tick(DemoLayer::PAINT_TIME);
    EXPECT_EQ(kLayer2[0], 0xFF050A00u);
    EXPECT_EQ(kLayer2[9], 0xFF050A00u);
    EXPECT_EQ(kLayer2[10], 0u) << "the padding stays";
    // A paint advances the shared value by 5.
    EXPECT_EQ(DemoLayer::GetColorValue(), 5);
    // With layer 3 running as well, one paint gives layer 2 the shade after value 5 and layer 3
    // the shade after that.
    Demo().DoCallAPI(uB_String("LayerContent"), uB_String("3"));
    Tick(DemoLayer::PAINT_TIME);
    EXPECT_EQ(kLayer2[0], 0xFF0A0F05u);
    EXPECT_EQ(kLayer3[0], 0x0A0Au) << "the second running layer gets the next shade";
    // "2" again switches layer 2 off.
    Demo().DoCallAPI(uB_String("LayerContent"), uB_String("2"));
    EXPECT_FALSE(pkLayer->GetLayerData(2).Running);

    CGUISlider* pkAlpha = Find<CGUISlider>(SLIDER_HORIZONTAL);
    ASSERT_NE(pkAlpha, nullptr);
    pkAlpha->SetMaxValue(400);
    pkAlpha->SetValue(CGUIValue(300));
    EXPECT_EQ(rkEnv.GetLayerAlpha(2), 44);
    EXPECT_EQ(rkEnv.GetLayerAlpha(3), 44);
    // The layers' buffers go with this test; their screen goes first.
    Demo().DoCallAPI(uB_String("Clean"), uB_String());
    // The root is released while the local buffers still exist.
    m_pkRoot.reset();
}

// The layers configuration as the program builds it: its layers in the environment, the
// wrapper merging them into the frame that the test reads.
class DemoLayersTest : public DemoScreensTest
{
protected:
    void SetUp() override
    {
        DemoScreensTest::SetUp();
        // Runs after the base SetUp, so the layers configuration replaces the plain one before any
        // root is built.
        UseLayersConfiguration();
    }
    // Reads the merged frame, row by row at 800 pixels a row.
    uB_UInt At(int x, int y) const { return m_akLayersFrame[static_cast<size_t>(y) * 800 + x]; }
};

TEST_F(DemoLayersTest, ASwitchedOnLayerShowsInChangingColoursAndTheSliderFadesIt)
{
    Root();
    Show("Layer", DLG_LAYER);
    Run(200);
    CGUIObject* pkPlace = Find<CGUIObject>(OBJ_LAYER1);
    CGUISlider* pkAlpha = Find<CGUISlider>(SLIDER_HORIZONTAL);
    ASSERT_TRUE(pkPlace != nullptr && pkAlpha != nullptr);
    // A point 90, 100 pixels into the place of layer 1.
    const int iX = static_cast<int>(pkPlace->GetAbsXPos()) + 90, iY = static_cast<int>(pkPlace->GetAbsYPos()) + 100;
    // The pixel before the layer is switched on.
    const uB_UInt uiScreen = At(iX, iY);
    // The layer's shades: red 5 and green 10 above blue, opaque.
    const auto IsShade = [](uB_UInt ui) {
        const uB_UInt b = ui & 0xFF;
        // Opaque, with red 5 and green 10 above the blue value.
        return ui == (0xFF000000u + ((b + 5) << 16) + ((b + 10) << 8) + b);
    };
    // "1" switches layer 1 on.
    Demo().DoCallAPI(uB_String("LayerContent"), uB_String("1"));
    Run(100);
    const uB_UInt uiFirst = At(iX, iY);
    EXPECT_TRUE(IsShade(uiFirst)) << std::hex << uiFirst << " over " << uiScreen;
    Run(100);
    EXPECT_TRUE(IsShade(At(iX, iY)));
    EXPECT_NE(At(iX, iY), uiFirst) << "the colour changes";

    // Switched off, the layer keeps its last colour; the slider fades it over the screen.
    Demo().DoCallAPI(uB_String("LayerContent"), uB_String("1"));
    Run(200);
    const uB_UInt uiOpaque = At(iX, iY);
    // At 128, about half of full alpha, the fade should give roughly the mean of layer and screen
    // in each channel, within 3.
    pkAlpha->SetValue(CGUIValue(128));
    Run(40);
    const uB_UInt uiFaded = At(iX, iY);
    for (int iShift = 0; iShift < 24; iShift += 8)
    {
        const int iLayer = static_cast<int>((uiOpaque >> iShift) & 0xFF);
        const int iUnder = static_cast<int>((uiScreen >> iShift) & 0xFF);
        const int iGot = static_cast<int>((uiFaded >> iShift) & 0xFF);
        EXPECT_NEAR(iGot, (iLayer + iUnder) / 2, 3) << "channel at bit " << iShift << ": " << std::hex << uiFaded;
    }
    // A redraw elsewhere does not lay the faded layer over itself once more.
    Find<CGUIObject>(OBJ_LAYER4)->InvalidateArea();
    pkAlpha->InvalidateArea();
    Run(40);
    // The same pixel after the redraw: the faded layer has not been blended twice.
    EXPECT_EQ(At(iX, iY), uiFaded);
    // Leaving the screen takes the layer away.
    Show("Data", DLG_DATA);
    Run(100);
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetGfxEnv().IsLayerVisible(1));
}

// ---- Playground: no controller; its data-pool file and commands join the controls ----

class DemoPlaygroundTest : public DemoScreensTest
{
protected:
    // iLevel is the first pool entry, shown by the slider, bar, gauge and text; iAngle is the
    // second, shown by the knob, ring and text.
    void Expect(uB_Int iLevel, uB_Int iAngle, const char* pcWhen)
    {
        CGUISlider* pkSlider = Find<CGUISlider>(PG_SLIDER);
        CGUIProgressBar* pkBar = Find<CGUIProgressBar>(PG_PROGRESS);
        CGUIGauge* pkGauge = Find<CGUIGauge>(PG_GAUGE);
        CGUIKnob* pkKnob = Find<CGUIKnob>(PG_KNOB);
        CGUIRadialProgressBar* pkRing = Find<CGUIRadialProgressBar>(PG_RADIAL);
        // The ASSERT returns from Expect only.
        ASSERT_TRUE(pkSlider && pkBar && pkGauge && pkKnob && pkRing) << pcWhen;
        EXPECT_EQ(ValueOf(pkSlider), iLevel) << pcWhen;
        EXPECT_EQ(ValueOf(pkBar), iLevel) << pcWhen;
        EXPECT_EQ(ValueOf(pkGauge), iLevel) << pcWhen;
        EXPECT_EQ(Text(Find<CGUITextField>(PG_VALUE_TEXT)->GetLabel()), std::to_string(iLevel)) << pcWhen;
        EXPECT_EQ(ValueOf(pkKnob), iAngle) << pcWhen;
        EXPECT_EQ(ValueOf(pkRing), iAngle) << pcWhen;
        EXPECT_EQ(Text(Find<CGUITextField>(PG_KNOB_TEXT)->GetLabel()), std::to_string(iAngle)) << pcWhen;
    }
    template <class T>
    T* At(int iX, int iY)
    {
        // The object at the point, or nullptr when it is not a T.
        return dynamic_cast<T*>(Demo().FindObject(static_cast<uB_Value>(iX), static_cast<uB_Value>(iY)));
    }
};

TEST_F(DemoPlaygroundTest, OneEntryJoinsSliderBarGaugeAndTextAnotherKnobRingAndText)
{
    Root();
    Show("Playground", DLG_PLAYGROUND);
    EXPECT_EQ(Demo().GetSelectedMenu(), CMyGUI::MENU_PLAYGROUND);
    Expect(40, 25, "as the data-pool file starts them");
    // After each change, Run lets the pool pass the value on.
    Find<CGUISlider>(PG_SLIDER)->SetValue(CGUIValue(70));
    Run(20);
    Expect(70, 25, "the slider moved");
    Find<CGUIKnob>(PG_KNOB)->SetValue(CGUIValue(90));
    Run(20);
    Expect(70, 90, "the knob turned");
    // The buttons "0", "50" and "100" write the first entry by command.
    CGUIButton* pkHundred = At<CGUIButton>(280, 220);
    // Makes sure the click lands on a button.
    ASSERT_NE(pkHundred, nullptr);
    Click(280, 220);
    Run(20);
    Expect(100, 90, "after the button 100");
    Click(30, 220);
    Run(20);
    Expect(0, 90, "after the button 0");
    // The values live in the pool: another screen and back shows them again.
    Show("Animation", DLG_ANIMATION);
    Show("Playground", DLG_PLAYGROUND);
    Run(20);
    Expect(0, 90, "back on the screen");
}

TEST_F(DemoPlaygroundTest, EachCheckBoxShowsAndHidesItsControl)
{
    Root();
    Show("Playground", DLG_PLAYGROUND);
    const ObjectHandle_t aeTargets[] = {PG_PROGRESS, PG_GAUGE, PG_RADIAL};
    for (int i = 0; i < 3; ++i)
    {
        // Rows are 44 pixels apart starting at 270, and the click lands 18 pixels into each, at y
        // 288, 332 and 376.
        const int iY = 270 + i * 44 + 18;
        CGUICheckBox* pkCheck = At<CGUICheckBox>(38, iY);
        ASSERT_NE(pkCheck, nullptr) << i;
        // The boxes start selected, so the clicks make them clear, selected, clear, selected. Only
        // the box's own control hides, and only while its box is clear.
        for (bool bShown : {false, true, false, true})
        {
            Click(38, iY);
            Run(20);
            EXPECT_EQ(pkCheck->IsSelected(), bShown) << i;
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(Find<CGUIObject>(aeTargets[j])->IsInvisible(), j == i && !bShown) << i << " " << j;
        }
    }
}

// ---- Extras: fingers through the gesture detector, its events through the event handler ----

class DemoExtrasTest : public DemoScreensTest
{
protected:
    // One touch point as the SDL input hands it on: the detector's event, or else a mouse event
    // with the left button held, handled at once.
    static void Touch(CGUIGestureDetector::GestureEventType_t eType, uB_UInt uiFinger, int iX, int iY)
    {
        using D = CGUIGestureDetector;
        // Finger 1 is the primary pointer.
        const D::PointerState_t kPointer(uiFinger, iX, iY, uiFinger == 1);
        // The detector returns an event or nullptr; the unique_ptr frees the event after it is
        // handled.
        std::unique_ptr<CGUIEvent> pkEvent(D::ProcessEvent(eType, kPointer));
        if (pkEvent == nullptr)
        {
            // Downs become left-button downs, moves become mouse moves, and anything else becomes
            // a button up.
            const EventType_t eMouse = eType == D::GET_PRIMARY_DOWN || eType == D::GET_ADDITIONAL_DOWN ? ET_LBUTTONDOWN
                                       : eType == D::GET_MOVE                                          ? ET_MOUSEMOVE
                                                                                                       : ET_LBUTTONUP;
            pkEvent.reset(new CGUIMouseEvent(eMouse, iX, iY, true, false, 0, 0));
        }
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(pkEvent.get());
    }
    // Two fingers down iSpread left and right of (x, y); at each of iSteps moves the left one
    // goes by (iDX1, iDY), the right one by (iDX2, iDY); then both lift.
    static void TwoFingers(int iX, int iY, int iSpread, int iDX1, int iDX2, int iDY, int iSteps)
    {
        using D = CGUIGestureDetector;
        int iX1 = iX - iSpread, iX2 = iX + iSpread;
        Touch(D::GET_PRIMARY_DOWN, 1, iX1, iY);
        // The primary finger goes down first, and the fingers lift in the reverse order.
        Touch(D::GET_ADDITIONAL_DOWN, 2, iX2, iY);
        for (int i = 0; i < iSteps; ++i)
        {
            iX1 += iDX1;
            iX2 += iDX2;
            iY += iDY;
            Touch(D::GET_MOVE, 1, iX1, iY);
            Touch(D::GET_MOVE, 2, iX2, iY);
        }
        Touch(D::GET_ADDITIONAL_UP, 2, iX2, iY);
        Touch(D::GET_PRIMARY_UP, 1, iX1, iY);
    }
};

// The pictures' places in the dialog, which the behaviours change.
CGUIRect Place(const CGUIObject* pk)
{
    // Relative to the parent, since the behaviours move and resize the pictures there.
    return CGUIRect(pk->GetRelXPos(), pk->GetRelYPos(), pk->GetRelXPos() + pk->GetWidth(),
                    pk->GetRelYPos() + pk->GetHeight());
}

TEST_F(DemoExtrasTest, APinchZoomsTheLeftPictureAboutItsCentreAndTwoFingersMoveTheRightOne)
{
    Root();
    Show("Extras", DLG_EXTRAS);
    CGUIImage* pkZoom = Find<CGUIImage>(OBJ_TOUCH_SCALE);
    CGUIImage* pkMove = Find<CGUIImage>(OBJ_TOUCH_SCROLL);
    ASSERT_NE(pkZoom, nullptr);
    ASSERT_NE(pkMove, nullptr);
    // The first gesture puts fingers at 200 and 220 and spreads them by 8 a move, to 120 and 300
    // after 10 moves, around x 210 and y 270.
    const CGUIRect kZoom = Place(pkZoom), kMove = Place(pkMove);
    // Fingers spreading by 4 pixels a move on each side.
    TwoFingers(210, 270, 10, -4, 4, 0, 10);
    const CGUIRect kZoomed = Place(pkZoom);
    EXPECT_GT(kZoomed.GetWidth(), kZoom.GetWidth() + 40) << "the pinch zooms";
    EXPECT_EQ(kZoomed.GetWidth(), kZoomed.GetHeight());
    // The picture's centre stays within a pixel of the pinch's centre.
    EXPECT_NEAR((kZoomed.GetX1() + kZoomed.GetX2()) / 2, 210, 1) << "about its centre";
    EXPECT_NEAR((kZoomed.GetY1() + kZoomed.GetY2()) / 2, 270, 1);
    EXPECT_EQ(Place(pkMove), kMove) << "the other picture stays";
    // Two fingers moving down together by 5 pixels a move.
    TwoFingers(590, 270, 20, 0, 0, 5, 10);
    // The fingers, at 570 and 610, moved down 50 together; the picture follows by more than 30 and
    // keeps its x and width.
    const CGUIRect kMoved = Place(pkMove);
    EXPECT_GT(kMoved.GetY1(), kMove.GetY1() + 30) << "the scroll moves the picture down";
    EXPECT_EQ(kMoved.GetX1(), kMove.GetX1());
    EXPECT_EQ(kMoved.GetWidth(), kMove.GetWidth());
    EXPECT_EQ(Place(pkZoom), kZoomed) << "the other picture stays";
    // Each picture takes only its own gesture.
    TwoFingers(210, 270, 20, 0, 0, 5, 10);
    TwoFingers(590, 300, 10, -4, 4, 0, 10);
    // After the scroll gesture on the left picture and the pinch on the right one, neither picture
    // has changed.
    EXPECT_EQ(Place(pkZoom), kZoomed);
    EXPECT_EQ(Place(pkMove), kMoved);
}

// ---- Settings ----

TEST_F(DemoScreensTest, SettingsShowsTheKeptValues)
{
    CMyGUI& rkRoot = Root();
    DemoSettings kProbe;
    EXPECT_EQ(kProbe.GetTransitionIndex(), 0) << "before Init no table holds anything";
    Show("Settings", DLG_SETTINGS);
    DemoSettings* pkSettings = rkRoot.GetSettings();
    ASSERT_NE(pkSettings, nullptr);
    // The kept values select transition entry 2, background entry 3 and easing entry 2.
    EXPECT_EQ(Find<CGUIComboBox>(TRANSITION_TYPE)->GetSelection(), 2) << "ENTER_FROM_TOP";
    EXPECT_EQ(Find<CGUIComboBox>(BG_TYPES)->GetSelection(), 3) << "the raw background";
    EXPECT_EQ(Find<CGUIComboBox>(EASING_TYPES)->GetSelection(), 2) << "EASE_IN_OUT_SINE";
    EXPECT_EQ(Find<CGUIComboBox>(EASING_TYPES)->GetItemCount(), 4u);
    EXPECT_EQ(Find<CGUIComboBox>(BG_TYPES)->GetItemCount(), 4u);
    EXPECT_EQ(Find<CGUIComboBox>(TRANSITION_TYPE)->GetItemCount(), 5u);

    // A kept transition outside the table shows entry 0 and is stored as that.
    pkSettings->SetTransition(CGUITransitionCmd::ROTATE_X_AXIS_CW);
    // Init shows a kept transition that the table lacks as entry 0, and "Clean" then stores entry
    // 0's transition, PUSH_FROM_RIGHT.
    pkSettings->Init();
    EXPECT_EQ(Find<CGUIComboBox>(TRANSITION_TYPE)->GetSelection(), 0);
    pkSettings->HandleCallAPI(uB_String("Clean"), uB_String());
    EXPECT_EQ(pkSettings->GetTransition(), CGUITransitionCmd::PUSH_FROM_RIGHT);
}

TEST_F(DemoScreensTest, SettingsPreviewsTheBackground)
{
    CMyGUI& rkRoot = Root();
    rkRoot.SetDemoBackgroundColor(0xFF336699);
    Show("Settings", DLG_SETTINGS);
    CGUIComboBox* pkBox = Find<CGUIComboBox>(BG_TYPES);
    CGUIImage* pkImage = Find<CGUIImage>(OBJ_BACKGROUND_IMAGE);
    CGUIGeometryObject* pkGeo = Find<CGUIGeometryObject>(OBJ_BACKGROUND_GEO);
    ASSERT_NE(pkBox, nullptr);
    // Selection 0 previews the plain colour, with the picture hidden and emptied to DUMMY_IMAGE.
    pkBox->SetSelection(0);
    EXPECT_FALSE(pkGeo->IsInvisible());
    EXPECT_TRUE(pkImage->IsInvisible());
    EXPECT_EQ(pkGeo->GetColor(), 0xFF336699u);
    EXPECT_EQ(pkImage->GetImageID(), DUMMY_IMAGE);
    // Selection 2 previews the RLE picture and stores it as the setting.
    pkBox->SetSelection(2);
    EXPECT_TRUE(pkGeo->IsInvisible());
    EXPECT_FALSE(pkImage->IsInvisible());
    EXPECT_EQ(pkImage->GetImageID(), IMG_TARVELO_DEMO_BACKGROUND_RLE);
    EXPECT_EQ(rkRoot.GetSettings()->GetBackgroundImage(), IMG_TARVELO_DEMO_BACKGROUND_RLE);
}

TEST_F(DemoScreensTest, ASelectionOutsideTheTableKeepsTheValue)
{
    CMyGUI& rkRoot = Root();
    Show("Settings", DLG_SETTINGS);
    CGUIComboBox* pkTransitions = Find<CGUIComboBox>(TRANSITION_TYPE);
    CGUIComboBox* pkBackgrounds = Find<CGUIComboBox>(BG_TYPES);
    ASSERT_NE(pkTransitions, nullptr);
    // A dialog whose boxes list more entries than the tables.
    pkTransitions->AddItem(uB_String("Sixth"), true);
    pkBackgrounds->AddItem(uB_String("Fifth"), true);
    // Each selection is one past its table: transitions have 5 entries (0 to 4) and backgrounds 4
    // (0 to 3). Selecting past them leaves the kept values, and "Clean" stores them unchanged.
    pkTransitions->SetSelection(5);
    pkBackgrounds->SetSelection(4);
    EXPECT_EQ(rkRoot.GetSettings()->GetBackgroundImage(), IMG_TARVELO_DEMO_BACKGROUND_RAW);
    rkRoot.GetSettings()->HandleCallAPI(uB_String("Clean"), uB_String());
    EXPECT_EQ(rkRoot.GetSettings()->GetTransition(), CGUITransitionCmd::ENTER_FROM_TOP);
    EXPECT_EQ(rkRoot.GetSettings()->GetBackgroundImage(), IMG_TARVELO_DEMO_BACKGROUND_RAW);
}

TEST_F(DemoScreensTest, SettingsVersionLine)
{
    Root();
    Show("Settings", DLG_SETTINGS);
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // Built from the library's, the wrapper's and the environment's own strings.
    const std::string kExpected = "Tarvelo V" + ToStdString(CGUI::GetVersionString()) + " GFX: " +
                                  ToStdString(rk.GetGfxWrap().GetWrapperName()) + "(" +
                                  ToStdString(rk.GetGfxEnv().GetName()) + ")\nPlatform: " +
                                  ToStdString(CGUI::GetPlatformString());
    EXPECT_EQ(Text(Find<CGUITextField>(TXT_VERSION)->GetLabel()), kExpected);
    EXPECT_EQ(Find<CGUIImage>(IMG_PLATFORM)->GetImageID(), DUMMY_IMAGE);
}
}  // namespace
