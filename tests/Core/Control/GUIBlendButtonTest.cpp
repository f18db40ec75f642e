// The blend button on the tests' clock: fading between state images, restarts, cross-fading, the placements and the stream record.
#include "ButtonTestSupport.h"

#include "Control/GUIBlendButton.h"
#include "GUIStreamingException.h"
#include "StreamRoundTrip.h"

namespace
{
// A blend button at (20, 10), 100 x 40, images 1 (normal), 2 (pressed), 3 (highlighted), 4
// (grayed out), 5 (focused); the pointer starts away from it.
class GUIBlendButtonTest : public CButtonFixture
{
protected:
    // Images 1 to 5 get a 10 x 10 size before the button takes them, so every state image has an
    // area to draw; Refresh then runs once the images are set.
    void SetUp() override
    {
        CButtonFixture::SetUp();
        for (int i = 1; i <= 5; ++i)
            m_pkDraw->SetImageSize(Img(i), 10, 10);
        m_pkButton = new CGUIBlendButton(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(5));
        m_pkButton->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
        Refresh();
    }
    // The clock goes on in timer steps, the timer runs after each as the main loop would.
    void Advance(uB_UInt uiMs)
    {
        // Time moves only in whole 25 ms steps, and a partial step is rounded up: Advance(125) is
        // 5 timer runs, and Advance(10) still moves the clock 25 ms.
        for (uB_UInt ui = 0; ui < uiMs; ui += 25)
        {
            m_pkTimer->m_uiNow += 25;
            CGUIComponentManager::GetInstance().GetTimer().Process();
        }
    }
    static std::string Nine(int iImage, int iAlpha)
    {
        // The expected nine-patch line for the whole button: it sits at (20, 10) and is 100 x 40,
        // so it spans 20,10 to 120,50, with no borders and the given alpha.
        return "nine " + std::to_string(iImage) + " 20,10,120,50 borders 0,0,0,0 a" + std::to_string(iAlpha);
    }
    // True while the component manager's timer still counts the button among its animations.
    bool Blending() const { return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkButton); }

    CGUIBlendButton* m_pkButton = nullptr;
};

typedef std::vector<std::string> Lines;

TEST_F(GUIBlendButtonTest, TheFirstDrawShowsTheNormalImageAtOnce)
{
    // The defaults are cross-fading on and a 250 ms blend.
    EXPECT_TRUE(m_pkButton->GetCrossFade());
    EXPECT_EQ(m_pkButton->GetBlendDuration(), 250u);
    // There is no earlier image to fade from, so the first draw shows the normal image alone at
    // full alpha.
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(1, 255)}));
    EXPECT_TRUE(Blending()) << "the blend runs, only invalidating";
    Invalidated();
    Advance(125);
    // Half-way through the blend the timer has asked for redraws at least once.
    EXPECT_GT(Invalidated(), 0u);
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(1, 255)}));
    // The second 125 ms completes the 250 ms blend, 10 timer steps in all.
    Advance(125);
    EXPECT_FALSE(Blending()) << "the timer stops at the blend's end";
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(1, 255)}));
}

TEST_F(GUIBlendButtonTest, APressFadesThePressedImageInWhileTheNormalFadesOut)
{
    Draw(*m_pkButton);
    // The first blend is run to its end so that the press below starts a fresh one.
    Advance(250);
    Mouse(ET_LBUTTONDOWN, 30, 20);
    // Right after the press the old image is drawn first at 255 and the pressed image over it at
    // 0.
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(1, 255), Nine(2, 0)}));
    Advance(125);
    // After 125 of 250 ms the new alpha is 255 * 125 / 250 = 127.5, shown as 127, and the
    // cross-faded old image gets the rest: 255 - 127 = 128.
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(1, 128), Nine(2, 127)}));
    Advance(100);
    // After 225 ms the new alpha is 255 * 225 / 250 = 229.5, shown as 229, and the old alpha is
    // 26.
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(1, 26), Nine(2, 229)}));
    EXPECT_TRUE(Blending());
    // The last 25 ms step reaches 250 ms and stops the timer.
    Advance(25);
    EXPECT_FALSE(Blending());
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(2, 255)})) << "the old image is no longer drawn";
}

TEST_F(GUIBlendButtonTest, WithoutCrossFadingTheOldImageStaysOpaque)
{
    m_pkButton->SetCrossFade(false);
    Draw(*m_pkButton);
    Advance(250);
    Mouse(ET_LBUTTONDOWN, 30, 20);
    Draw(*m_pkButton);
    Advance(125);
    // Without cross-fading only the new image's alpha moves, so the old image stays at 255 under
    // the pressed image's 127.
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(1, 255), Nine(2, 127)}));
}

TEST_F(GUIBlendButtonTest, AChangeMidBlendRestartsFromTheImageDrawnLast)
{
    Draw(*m_pkButton);
    Advance(250);
    Mouse(ET_LBUTTONDOWN, 30, 20);
    Draw(*m_pkButton);
    Advance(125);
    Draw(*m_pkButton);
    // Half-way through the press blend the release starts a second blend, from image 2 to image 5.
    Mouse(ET_LBUTTONUP, 30, 20);  // released: the focussed image
    // The blend restarts from the pressed image at full alpha, not from the half-faded mix of
    // images 1 and 2.
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(2, 255), Nine(5, 0)}));
    Advance(50);
    // 50 of 250 ms gives 255 * 50 / 250 = 51 for the focused image and 204 for the pressed one.
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(2, 204), Nine(5, 51)}));
}

TEST_F(GUIBlendButtonTest, ZeroOrShortenedDurationsShowTheNewImageWithoutWrapping)
{
    Draw(*m_pkButton);
    Advance(250);
    // With a zero duration a change shows the new image at once, and no animation stays on the
    // timer.
    m_pkButton->SetBlendDuration(0);
    Mouse(ET_LBUTTONDOWN, 30, 20);
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(2, 255)}));
    Advance(25);
    EXPECT_FALSE(Blending());

    m_pkButton->SetBlendDuration(250);
    Mouse(ET_LBUTTONUP, 30, 20);
    Draw(*m_pkButton);
    Advance(200);
    // 200 ms have run, so with 100 ms the progress would be 2.0; the draw clamps it and shows the
    // focused image at 255 alone.
    m_pkButton->SetBlendDuration(100);  // the factor now lies past the end
    EXPECT_EQ(Draw(*m_pkButton), Lines({Nine(5, 255)}));
    EXPECT_EQ(m_pkButton->GetNewImageAlpha(), 255);
}

TEST_F(GUIBlendButtonTest, CentredAndTiledBlendsCutThePreviousImageToTheCurrentOne)
{
    m_pkDraw->SetImageSize(Img(1), 30, 20);
    m_pkDraw->SetImageSize(Img(2), 20, 10);
    m_pkButton->SetBlitType(CGUIButton::BBT_CENTER);
    // Centred, the 30 x 20 normal image goes to 20 + (100 - 30) / 2 = 55 and 10 + (40 - 20) / 2 =
    // 20.
    EXPECT_EQ(Draw(*m_pkButton), Lines({"blit 1 src 0,0 30x20 to 55,20 30x20 a255"}));
    Advance(250);
    Mouse(ET_LBUTTONDOWN, 30, 20);
    Draw(*m_pkButton);
    Advance(125);
    // Mid-blend, both images take the current image's 20 x 10 size, so each is centred at 20 +
    // (100 - 20) / 2 = 60 and 10 + (40 - 10) / 2 = 25, and the previous image's source is cut to
    // 20 x 10.
    EXPECT_EQ(Draw(*m_pkButton), Lines({"blit 1 src 0,0 20x10 to 60,25 20x10 a128",
                                         "blit 2 src 0,0 20x10 to 60,25 20x10 a127"}));

    // Tiles of the pressed image's 20 x 10 from (20, 10): 5 columns, 4 rows, both images at each.
    m_pkButton->SetBlitType(CGUIButton::BBT_TILED);
    // The object's alpha is set to a value that differs from both blend alphas, so the tile lines
    // show which alpha they use.
    m_pkButton->SetAlpha(10);
    const Lines ak = Draw(*m_pkButton);
    // 100 / 20 = 5 columns and 40 / 10 = 4 rows make 20 tiles, with an old and a new blit at each:
    // 40 lines.
    ASSERT_EQ(ak.size(), 40u);
    EXPECT_EQ(ak[0], "blit 1 src 0,0 20x10 to 20,10 20x10 a128") << "the object's alpha is not used";
    EXPECT_EQ(ak[1], "blit 2 src 0,0 20x10 to 20,10 20x10 a127");
    // The last line is the new image at the last tile, column 20 + 4 * 20 = 100 and row 10 + 3 *
    // 10 = 40.
    EXPECT_EQ(ak[39], "blit 2 src 0,0 20x10 to 100,40 20x10 a127");

    m_pkButton->SetBlitType(CGUIButton::BBT_MANUAL_LAYOUT);
    m_pkButton->SetBlitRect(CGUIRect(1, 2, 11, 12));
    // The manual blit rect is relative to the button, so (1, 2, 11, 12) plus the origin (20, 10)
    // gives 21,12,31,22.
    EXPECT_EQ(Draw(*m_pkButton), Lines({"nine 1 21,12,31,22 borders 0,0,0,0 a128",
                                         "nine 2 21,12,31,22 borders 0,0,0,0 a127"}));
}

TEST_F(GUIBlendButtonTest, CopiesStartWithoutBlendAndCrossFading)
{
    m_pkButton->SetBlendDuration(400);
    Draw(*m_pkButton);
    // The copy takes the duration but starts with cross-fading off and with no blend running, so
    // its new image alpha is 255.
    CGUIBlendButton kCopy(*m_pkButton);
    EXPECT_FALSE(kCopy.GetCrossFade());
    EXPECT_EQ(kCopy.GetBlendDuration(), 400u);
    EXPECT_EQ(kCopy.GetNewImageAlpha(), 255);

    CGUIBlendButton kTarget(&Root(), 20, 60, 100, 40, Txt(3), CGUICommandPtr(), ID(7));
    kTarget.SetCrossFade(true);
    // Assignment copies only the duration and leaves the target's cross-fade setting as it was.
    kTarget = kCopy;
    EXPECT_EQ(kTarget.GetBlendDuration(), 400u);
    EXPECT_TRUE(kTarget.GetCrossFade()) << "assignment takes the duration only";
    // Image 1 is held three times: by the fixture's button, by the copy and by the target after
    // assignment.
    EXPECT_EQ(Requests(1), 3);
}

TEST_F(GUIBlendButtonTest, StreamsKeepDurationAndCrossFadeButNoBlendState)
{
    m_pkButton->SetBlendDuration(300);
    m_pkButton->SetCrossFade(false);
    m_pkButton->SetLabel(uB_String("Go"));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Each stream format writes the button and reads it back through the factory as a new
        // object.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *m_pkButton);
        CGUIBlendButton* pkButton = dynamic_cast<CGUIBlendButton*>(pkRead.get());
        ASSERT_NE(pkButton, nullptr);
        EXPECT_EQ(pkButton->GetBlendDuration(), 300u);
        EXPECT_FALSE(pkButton->GetCrossFade());
        EXPECT_EQ(Utf8(*pkButton->GetLabel()->GetText()), "Go");
        // The root takes ownership so the read button can be drawn within the tree; it is then
        // deleted by hand before the next format.
        Root().AddObject(pkRead.release());
        const Lines ak = Draw(*pkButton);
        ASSERT_FALSE(ak.empty());
        // The read button starts with no blend state, so its first line is the normal image at
        // full alpha.
        EXPECT_EQ(ak[0], "nine 1 20,10,120,50 borders 0,0,0,0 a255");
        delete pkButton;
    }

    // A plain button that supplies the base part of the hand-written blend record, with image 4 as
    // its normal image.
    CGUIButton kModel(&Root(), 20, 10, 100, 40, uB_String(), CGUICommandPtr(), ID(8));
    kModel.SetImages(Img(4), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    for (int iVersion : {0, 1})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            // For versions 0 and 1, the record holds the class ID, the version, the blend duration
            // and cross-fade, followed by the plain button's record.
            const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIBlendButton");
                rkWriter.WriteInt(GUI_BLENDBUTTON, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                rkWriter.WriteInt(90, "BlendDuration");
                rkWriter.WriteBool(false, "CrossFade");
                kModel.WriteToStream(false);
                rkWriter.WriteCommentTag("/GUIBlendButton");
            });
            std::unique_ptr<CGUIObject> pkRead;
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead.reset(Factories().LoadDialogFromStream()); });
            CGUIBlendButton* pkButton = dynamic_cast<CGUIBlendButton*>(pkRead.get());
            ASSERT_NE(pkButton, nullptr);
            EXPECT_EQ(pkButton->GetBlendDuration(), 90u);
            EXPECT_FALSE(pkButton->GetCrossFade());
            // The ID comes from the embedded plain button record, that is from the model.
            EXPECT_EQ(pkButton->GetID(), ID(8));
            EXPECT_EQ(Requests(4), 3) << "the fixture's button, the model and the button read";
        }

    const StreamFormat kXml = AllStreamFormats()[0];
    const std::string kBytes = StreamOut(kXml, [](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(3, "ClassVersion"); });
    CGUIBlendButton kButton;
    // Version 3 is not accepted and reading it throws.
    EXPECT_THROW(StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { kButton.ReadFromStream(); }), CGUIStreamingException);
}

}  // namespace
