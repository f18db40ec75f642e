// The progress bar: the activity timer and its loop modes, the normal fills in colour, revealed image, nine-patch and tiles, the activity band, the clip, sizes, images and every stream version.
#include "ValueBarTestSupport.h"

#include "Control/GUIProgressBar.h"

namespace
{
typedef CGUIProgressBar PB;

// 200 x 20 at (10, 50); background image 3 (40 x 20), foreground images 4 (200 x 20), 5 (10 x 10),
// 6 (20 x 20) and 7 (0 x 10).
class GUIProgressBarTest : public CValueBarFixture
{
protected:
    // The sizes set below decide how each fill case draws: image 4 is exactly the bar's 200 x 20,
    // image 5 is smaller than the bar, image 6 is a 20 x 20 tile and image 7 has no width.
    void SetUp() override
    {
        // The fixture's own setup runs first, and the image sizes are then set on its draw double.
        CValueBarFixture::SetUp();
        m_pkDraw->SetImageSize(Img(3), 40, 20);
        m_pkDraw->SetImageSize(Img(4), 200, 20);
        m_pkDraw->SetImageSize(Img(5), 10, 10);
        m_pkDraw->SetImageSize(Img(6), 20, 20);
        m_pkDraw->SetImageSize(Img(7), 0, 10);
    }
    // The constructor takes the background before the foreground, while this helper takes the
    // foreground first. The bar is a child of the root with ID 7, and each test deletes it itself.
    PB* NewBar(ImageResource_t eForeground = DUMMY_IMAGE, ImageResource_t eBackground = DUMMY_IMAGE)
    {
        return new PB(&Root(), 10, 50, 200, 20, eBackground, eForeground, ID(7));
    }
    // The fill drawn inside the bar clip, without the background and the clip changes.
    std::vector<std::string> Fill(PB& rk)
    {
        // Draws the whole bar, then keeps every line except those that begin with "nine 3 " (the
        // background, image 3, drawn as a nine-patch) or "clip ". A foreground nine-patch such as
        // "nine 5 ..." is kept.
        std::vector<std::string> ak = Draw(rk);
        std::vector<std::string> akFill;
        for (const std::string& k : ak)
            if (k.rfind("nine 3 ", 0) != 0 && k.rfind("clip ", 0) != 0)
                akFill.push_back(k);
        return akFill;
    }
    static int Value(const PB& k) { return k.GetRange().GetValue(); }
};

TEST_F(GUIProgressBarTest, ActivityStepsOnItsOwnTimerByLoopMode)
{
    struct Case
    {
        const char* pcName;
        PB::LoopMode_t eMode;
        std::vector<int> aiValues;
    };
    // With steps of 10, LOOP never shows 100 because the maximum turns into 0. REVERTLOOP shows
    // 100 once and turns, and again at 0. FILL_UP shows 100 and then wraps to 0.
    const Case akCases[] = {
        {"loop: the maximum is replaced by the minimum", PB::LM_LOOP_MODE, {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 10}},
        {"back and forth",
         PB::LM_REVERTLOOP_MODE,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 10}},
        {"fill up wraps past the maximum", PB::LM_FILL_UP, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        PB* pk = NewBar();
        // The step size and loop mode are set before the switch to activity, so the timer starts
        // with both already in place.
        pk->SetStepSize(10);
        pk->SetLoopMode(k.eMode);
        pk->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
        std::vector<int> ai;
        for (size_t i = 0; i < k.aiValues.size(); ++i)
        {
            // Each pass advances the timer by 30 in two ticks and expects exactly one step of 10
            // per pass.
            Tick(29);
            Tick(1);
            ai.push_back(Value(*pk));
        }
        EXPECT_EQ(ai, k.aiValues);
        delete pk;
    }
}

TEST_F(GUIProgressBarTest, TheActivityTimerTakesTheBarsIntervalAndZeroNeverMoves)
{
    PB* pk = NewBar();
    // After 49 the value is still 0, and after 50 it is 1, which is one default step. So the
    // activity timer uses the interval set here.
    pk->SetAnimationInterval(50);
    pk->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    Tick(49);
    EXPECT_EQ(Value(*pk), 0);
    Tick(1);
    EXPECT_EQ(Value(*pk), 1);
    // Switching back to the normal type stops the timer.
    pk->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_NORMAL);
    EXPECT_FALSE(pk->IsAnimating());

    // With an interval of 0, the activity type does not start the timer, and 1000 ticks leave the
    // value at 1.
    pk->SetAnimationInterval(0);
    pk->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    EXPECT_FALSE(pk->IsAnimating());
    Tick(1000);
    EXPECT_EQ(Value(*pk), 1);
}

TEST_F(GUIProgressBarTest, NormalStepsAreClampedAndAlwaysTaken)
{
    PB* pk = NewBar();
    pk->SetStepSize(25);
    // 75 + 25 reaches 100. The second Increase would give 125, which is clamped to 100, yet it
    // still returns true.
    pk->SetValue(CGUIValue(75));
    EXPECT_TRUE(pk->Increase());
    EXPECT_TRUE(pk->Increase());
    EXPECT_EQ(Value(*pk), 100) << "clamped, no wrap outside activity";
    EXPECT_TRUE(pk->Decrease());
    EXPECT_EQ(Value(*pk), 75);
    // A progress bar is neither focussable nor highlightable.
    EXPECT_FALSE(pk->GetFocussableFlag());
    EXPECT_FALSE(pk->IsHighlightable());
}

TEST_F(GUIProgressBarTest, TheNormalFillByBaseOrientationAndImage)
{
    struct Case
    {
        const char* pcName;
        bool bVertical;
        CGUIRange::Base_t eBase;
        ImageResource_t eForeground;
        PB::LoopMode_t eMode;
        std::vector<std::string> akFill;
    };
    // The bar is 200 x 20 at (10, 50), and level 0.25 gives 50 pixels across or 5 down. From the
    // minimum the fill is 10..60, and from the maximum it is 160..210. Vertically it is 50..55
    // from the top or 65..70 from the bottom. Image 4 is revealed from source x 0 or x 150. Image
    // 5 is stretched with the borders assigned below. Image 6 is blitted at 10, 30 and 50, the
    // last one reaching past the filled end at 60.
    const Case akCases[] = {
        {"colour from the minimum", false, CGUIRange::BASE_AT_MINIMUM, DUMMY_IMAGE, PB::LM_FILL_UP,
         {"color FF1177FF", "fill 10,50,60,70"}},
        {"colour from the maximum: 150 from the left", false, CGUIRange::BASE_AT_MAXIMUM, DUMMY_IMAGE, PB::LM_FILL_UP,
         {"color FF1177FF", "fill 160,50,210,70"}},
        {"vertical from the minimum grows downwards", true, CGUIRange::BASE_AT_MINIMUM, DUMMY_IMAGE, PB::LM_FILL_UP,
         {"color FF1177FF", "fill 10,50,210,55"}},
        {"vertical from the maximum grows upwards", true, CGUIRange::BASE_AT_MAXIMUM, DUMMY_IMAGE, PB::LM_FILL_UP,
         {"color FF1177FF", "fill 10,65,210,70"}},
        {"the image revealed", false, CGUIRange::BASE_AT_MINIMUM, Img(4), PB::LM_FILL_UP,
         {"blit 4 src 0,0 50x20 to 10,50 50x20 a255"}},
        {"the image revealed from its far end", false, CGUIRange::BASE_AT_MAXIMUM, Img(4), PB::LM_FILL_UP,
         {"blit 4 src 150,0 50x20 to 160,50 50x20 a255"}},
        {"a smaller image as nine-patch", false, CGUIRange::BASE_AT_MINIMUM, Img(5), PB::LM_FILL_UP,
         {"nine 5 10,50,60,70 borders 1,2,3,4 a255"}},
        {"tiles", false, CGUIRange::BASE_AT_MINIMUM, Img(6), PB::LM_FILL_UP_TILE,
         {"blit 6 src 0,0 20x20 to 10,50 20x20 a255", "blit 6 src 0,0 20x20 to 30,50 20x20 a255",
          "blit 6 src 0,0 20x20 to 50,50 20x20 a255"}},
        {"a tile image without width draws no tiles", false, CGUIRange::BASE_AT_MINIMUM, Img(7), PB::LM_FILL_UP_TILE,
         {}},
        {"loop mode in a normal bar draws no fill", false, CGUIRange::BASE_AT_MINIMUM, Img(5), PB::LM_LOOP_MODE, {}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        PB* pk = NewBar(k.eForeground);
        // Only the vertical cases change the orientation; the rest keep the default.
        if (k.bVertical)
            pk->SetVertical(true);
        pk->SetBase(k.eBase);
        pk->SetLoopMode(k.eMode);
        // Every case assigns these borders, but only the nine-patch line shows them.
        pk->GetNinePatch().Assign(1, 2, 3, 4);
        pk->SetValue(CGUIValue(25));
        // An ASSERT here stops the case if the level is wrong, so the fill comparison never runs
        // on a bad level.
        ASSERT_FLOAT_EQ(pk->GetRange().GetLevel(), 0.25f);
        EXPECT_EQ(Fill(*pk), k.akFill);
        delete pk;
    }
}

TEST_F(GUIProgressBarTest, BackgroundThenTheFillUnderTheBarClipWhichIsRestored)
{
    PB* pk = NewBar(DUMMY_IMAGE, Img(3));
    // The bar area is offset inside the control: (10 + 20, 50 + 5) to (30 + 100, 55 + 10), which
    // gives the clip 30,55,130,65. Value 50 fills half of the 100 width: 30..80.
    pk->SetBarXPos(20);
    pk->SetBarYPos(5);
    pk->SetBarWidth(100);
    pk->SetBarHeight(10);
    pk->SetValue(CGUIValue(50));
    // The background covers the whole control, not only the bar area. The last clip line puts back
    // the clip that was in force before the bar drew.
    const std::vector<std::string> akDraw = {"nine 3 10,50,210,70 borders 0,0,19,19 a255",
                                             "clip 30,55,130,65",
                                             "color FF1177FF",
                                             "fill 30,55,80,65",
                                             "clip 0,0,400,300"};
    EXPECT_EQ(Draw(*pk), akDraw);
    pk->SetVertical(true);
    // Only the background borders are checked after the switch to vertical; they change with the
    // orientation.
    EXPECT_EQ(Draw(*pk).at(0), "nine 3 10,50,210,70 borders 9,9,0,0 a255");
}

TEST_F(GUIProgressBarTest, TheActivityBandIsDrawnTwiceOneBarLengthApart)
{
    // Image 5 is drawn as a nine-patch with no borders assigned, so every band line shows 0,0,0,0.
    PB* pk = NewBar(Img(5));
    pk->SetLoopMode(PB::LM_LOOP_MODE);
    // At value 30 the band starts 30% of 200, that is 60, from the left: at 70. It is one bar
    // length, 200, wide. The second copy sits 200 to the left, at about -130.
    pk->SetValue(CGUIValue(30));
    pk->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    // Adding 0.5 and truncating towards zero lifts the negative corner by one.
    EXPECT_EQ(Fill(*pk), std::vector<std::string>({"nine 5 70,50,270,70 borders 0,0,0,0 a255",
                                                   "nine 5 -129,50,71,70 borders 0,0,0,0 a255"}));
    // Vertically the band starts at 1 - 0.3 = 0.7 of the bar height 100: 50 + 70 = 120 down to
    // 220. The second copy is 100 above it, at 20..120.
    pk->SetVertical(true);
    pk->SetBarHeight(100);
    EXPECT_EQ(Fill(*pk), std::vector<std::string>({"nine 5 10,120,210,220 borders 0,0,0,0 a255",
                                                   "nine 5 10,20,210,120 borders 0,0,0,0 a255"}))
        << "vertically from 1 - level";
}

TEST_F(GUIProgressBarTest, TheBarAreaFollowsTheControlsSizeAndTheFullRange)
{
    PB* pk = NewBar();
    // While no bar width has been set, the bar width follows the control width: 150.
    pk->SetWidth(150);
    EXPECT_EQ(pk->GetBarWidth(), 150);
    // The bar width is set 30 short of the control's 150. Widening the control by 50 to 200 moves
    // the bar width by the same 50, to 170.
    pk->SetBarWidth(120);
    pk->SetWidth(200);
    EXPECT_EQ(pk->GetBarWidth(), 170);
    pk->SetHeight(30);
    EXPECT_EQ(pk->GetBarHeight(), 30);
    // A full range size of 100 gives bar x 50, which is (200 - 100) / 2.
    pk->SetFullRangeSize(100);
    EXPECT_EQ(pk->GetBarXPos(), 50);
    EXPECT_EQ(pk->GetFullRangeSize(), 100);
    pk->SetFullRangeSize(500);
    EXPECT_EQ(pk->GetBarWidth(), 200) << "at most the control";
}

TEST_F(GUIProgressBarTest, StandardImagesComeInTheirPairing)
{
    // With the global property on, the constructor without image arguments picks the standard
    // images. GetImages then reports IMG_STDCTRL_PROGRESS_BG in its first argument and
    // IMG_STDCTRL_PROGRESS_H in its second.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    PB kBar(&Root(), 0, 0, 100, 10, ID(7));
    ImageResource_t eForeground = DUMMY_IMAGE, eBackground = DUMMY_IMAGE;
    kBar.GetImages(eForeground, eBackground);
    EXPECT_EQ(eForeground, IMG_STDCTRL_PROGRESS_BG);
    EXPECT_EQ(eBackground, IMG_STDCTRL_PROGRESS_H);
    // Turning the property off again also keeps it off for tests that run later, since the
    // component manager is shared.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    PB kPlain(&Root(), 0, 0, 100, 10, ID(8));
    kPlain.GetImages(eForeground, eBackground);
    EXPECT_EQ(eForeground, DUMMY_IMAGE);
    EXPECT_EQ(eBackground, DUMMY_IMAGE);
}

TEST_F(GUIProgressBarTest, ACopyRunsWhenTheSourceRunsAndTakesThePlainColour)
{
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF445566);
    PB* pk = NewBar(Img(5), Img(3));
    // The foreground colour is bound to the property. The copy below reports CT_COLOR with the
    // property's current value, so it holds a plain colour rather than the binding.
    pk->SetForegroundColor(GUI_PROP_DEFAULT_COLOR);
    pk->SetLoopMode(PB::LM_REVERTLOOP_MODE);
    pk->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    {
        PB kCopy(*pk);
        EXPECT_TRUE(kCopy.IsAnimating());
        EXPECT_EQ(kCopy.GetLoopMode(), PB::LM_REVERTLOOP_MODE);
        EXPECT_EQ(kCopy.GetColorProperty(PB::INDEX_FOREGROUNDCOLOR).eType, CT_COLOR);
        EXPECT_EQ(kCopy.GetForegroundColor(), 0xFF445566u);
        // The source and the copy each hold one request for image 5. The end of the scope releases
        // the copy's request, and deleting the source releases the last one.
        EXPECT_EQ(Requests(5), 2);
    }
    EXPECT_EQ(Requests(5), 1);
    delete pk;
    EXPECT_EQ(Requests(5), 0);
    EXPECT_EQ(Requests(3), 0);
}

TEST_F(GUIProgressBarTest, RoundTripsThroughTheFactoryStartsRunningAndDrawsTheSame)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        PB* pkSource = NewBar(Img(5), Img(3));
        pkSource->SetVertical(true);
        pkSource->SetBarXPos(3);
        pkSource->SetBarHeight(15);
        pkSource->SetLoopMode(PB::LM_LOOP_MODE);
        pkSource->GetNinePatch().Assign(1, 1, 2, 2);
        pkSource->SetForegroundColor(0x80112233u);
        pkSource->SetValue(CGUIValue(40));
        pkSource->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        PB* pk = dynamic_cast<PB*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // The bar read back runs its activity timer as the source did when it was written.
        EXPECT_TRUE(pk->IsAnimating());
        EXPECT_TRUE(pk->IsVertical());
        EXPECT_EQ(pk->GetForegroundColor(), 0x80112233u);
        EXPECT_EQ(pk->GetBarHeight(), 15);
        // Image 5 is requested once by the source and once by the bar read back.
        EXPECT_EQ(Requests(5), 2);
        ExpectDrawnAlike(pkSource, pkRead);
        delete pk;
        EXPECT_EQ(Requests(5), 0);
    }
}

TEST_F(GUIProgressBarTest, OlderRecordsAndARecordThatBreaksOff)
{
    // The abstract bar writes the range part of the record: range 0..100 at value 60. It has no
    // parent because it only serves as a writer.
    CGUIAbstractBar kBar(nullptr, 10, 50, 200, 20, ID(7));
    kBar.SetRange(0, 100);
    kBar.SetValue(CGUIValue(60));
    for (int iVersion : {5, 6})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIProgressBar");
            rkWriter.WriteInt(GUI_PROGRESSBAR, "ControlClassID");
            rkWriter.WriteInt(iVersion, "ClassVersion");
            // Version 6 puts the range part first, ahead of its own tag. Version 5 puts it after
            // the progress bar's fields, at the else branch below.
            if (iVersion == 6)
            {
                kBar.WriteToStream(false);
                rkWriter.WriteCommentTag("GUIProgressBar");
            }
            rkWriter.WriteFloat(1, "BarX");
            rkWriter.WriteFloat(2, "BarY");
            rkWriter.WriteFloat(150, "BarWidth");
            rkWriter.WriteFloat(12, "BarHeight");
            rkWriter.WriteInt(PB::PBT_PROGRESSBAR_TYPE_NORMAL, "ProgressBarType");
            rkWriter.WriteInt(PB::LM_FILL_UP_TILE, "LoopMode");
            rkWriter.WriteImageID(Img(3), "ImageBackground");
            rkWriter.WriteImageID(Img(6), "ImageForeground");
            // The nine-patch writes its four borders through the current writer.
            CGUINinePatch(1, 2, 3, 4).WriteToStream();
            rkWriter.WriteBool(true, "DrawVertical");
            if (iVersion == 6)
                rkWriter.WriteCommentTag("/GUIProgressBar");
            else
                kBar.WriteToStream(false);
            rkWriter.WriteCommentTag("/GUIProgressBar");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        PB* pk = dynamic_cast<PB*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_TRUE(pk->IsVertical());
        EXPECT_EQ(pk->GetBarWidth(), 150);
        EXPECT_EQ(pk->GetLoopMode(), PB::LM_FILL_UP_TILE);
        EXPECT_EQ(pk->GetNinePatch().GetRight(), 4u);
        // The record holds no colour, so the foreground colour is the default that the fill cases
        // draw.
        EXPECT_EQ(pk->GetForegroundColor(), 0xFF1177FFu) << "the default colour";
        EXPECT_EQ(Value(*pk), 60);
        // Each loaded bar holds one request for image 6. It is released when pkRead goes out of
        // scope at the end of the pass, which leaves 0 after the loop.
        EXPECT_EQ(Requests(6), 1);
    }
    EXPECT_EQ(Requests(6), 0);

    PB* pk = NewBar(Img(5), Img(3));
    pk->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    // The record breaks off after BarX, so reading it must throw partway through the progress
    // bar's fields.
    const std::string kBroken = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(5, "ClassVersion");
        rkWriter.WriteFloat(1, "BarX");
    });
    EXPECT_THROW(StreamIn(Xml(), kBroken, [&](CGUIStreamReader&) { pk->ReadFromStream(); }), CGUIStreamingException);
    EXPECT_FALSE(pk->IsAnimating()) << "reading stops the activity first";
    delete pk;
    // Deleting the bar after the failed read releases both images, so no request for image 5 or 3
    // remains.
    EXPECT_EQ(Requests(5), 0);
    EXPECT_EQ(Requests(3), 0);
}
}  // namespace
