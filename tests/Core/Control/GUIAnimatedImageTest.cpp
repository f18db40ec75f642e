// The animated image on the tests' clock: the three modes, the frame delay, indices, values from the data pool, frame lists and every stream version.
#include "SelectionTestSupport.h"

#include "Control/GUIAnimatedImage.h"
#include "GUIDataPool.h"
#include "GUIStreamingException.h"

namespace
{
// Fills the list with the images, in order.
class GUIAnimatedImageTest : public CSelectionFixture
{
protected:
    // The clock moves on and the timer calls what is due, as the main loop does.
    void Tick(uB_UInt uiMilliseconds)
    {
        // Each Tick makes a single Process call, so a timer steps at most once for each call,
        // however far the clock jumps.
        m_pkTimer->m_uiNow += uiMilliseconds;
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }
    bool Animating(const CGUIAnimatable& rk) const
    {
        // True while the image is registered with the timer; starting and stopping the animation
        // is checked this way.
        return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(&rk);
    }
    // Frames 1, 2, 3 at 100 ms in a 40 x 30 image at (10, 20).
    CGUIAnimatedImage* MakeThree()
    {
        // FillFrames fills the list in order, so frame index i shows Img(i + 1).
        CGUIAnimatedImage* pk = new CGUIAnimatedImage(&Root(), 10, 20, 40, 30, true, 100, ID(5));
        uB_TArray<ImageResource_t> a;
        FillFrames(a, {1, 2, 3});
        pk->SetImages(a);
        return pk;
    }
};

TEST_F(GUIAnimatedImageTest, TheThreeModesStepThroughTheFramesOnTheClock)
{
    struct Case
    {
        const char* pcName;
        bool bRepeat, bToggle;
        std::vector<int> aiIndices;  // after each tick; -1: stopped before this tick
    };
    // Repeat wraps from 2 back to 0; toggle turns back at each end, 1, 2, 1, 0, 1, 2; without
    // repeat the third tick shows 0 and the timer no longer holds the image.
    const Case akCases[] = {
        {"repeat", true, false, {1, 2, 0, 1, 2, 0}},
        {"toggle", true, true, {1, 2, 1, 0, 1, 2}},
        {"no repeat", false, false, {1, 2, 0, -1}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIAnimatedImage* pkImage = MakeThree();
        pkImage->SetRepeat(k.bRepeat);
        pkImage->SetToggle(k.bToggle);
        // Before the index first changes the image is DUMMY_IMAGE and a draw yields no operations.
        EXPECT_EQ(pkImage->GetImageID(), DUMMY_IMAGE) << "nothing shown until the index first changes";
        EXPECT_TRUE(Draw(*pkImage).empty());
        pkImage->StartAnimation();
        for (int iIndex : k.aiIndices)
        {
            if (iIndex < 0)
            {
                EXPECT_FALSE(Animating(*pkImage));
                break;
            }
            // Invalidated returns the count since its last call, so calling it here makes the
            // check below count only this tick.
            Invalidated();
            Tick(100);
            EXPECT_EQ(static_cast<int>(pkImage->GetIndexOfVisibleImage()), iIndex);
            EXPECT_EQ(pkImage->GetImageID(), Img(iIndex + 1));
            EXPECT_GT(Invalidated(), 0u);
        }
        // After the loop exactly one draw operation remains: the frame last shown.
        EXPECT_EQ(Draw(*pkImage).size(), 1u);
        delete pkImage;
    }
}

TEST_F(GUIAnimatedImageTest, ALateTickStepsOnceAndTheDelayDecidesTheTimer)
{
    CGUIAnimatedImage* pkImage = MakeThree();
    pkImage->StartAnimation();
    // 250 ms is two and a half delays, yet the index only steps from 0 to 1.
    Tick(250);
    EXPECT_EQ(pkImage->GetIndexOfVisibleImage(), 1u) << "one frame per call, however late";

    CGUIAnimatedImage* pkStill = new CGUIAnimatedImage(&Root(), CGUIRect(0, 0, 10, 10), false, 0, ID(6));
    uB_TArray<ImageResource_t> a;
        FillFrames(a, {1, 2});
    pkStill->SetImages(a);
    pkStill->StartAnimation();
    EXPECT_FALSE(Animating(*pkStill)) << "a delay of 0 never registers";
    // Neither StartAnimation nor a delay of 0 registers the image; any later non-zero delay
    // registers it, even after StopAnimation.
    pkStill->SetFrameDelay(0);
    EXPECT_FALSE(Animating(*pkStill));
    pkStill->SetFrameDelay(100);
    EXPECT_TRUE(Animating(*pkStill));
    pkStill->StopAnimation();
    EXPECT_FALSE(Animating(*pkStill));
    pkStill->SetFrameDelay(100);
    EXPECT_TRUE(Animating(*pkStill)) << "setting a delay always starts it";
    EXPECT_EQ(pkStill->GetFrameDelay(), 100u);

    // Without frames a tick stops the animation.
    CGUIAnimatedImage* pkEmpty = new CGUIAnimatedImage(&Root(), CGUIRect(0, 0, 10, 10), false, 50, ID(7));
    // With no frames and a delay of 50, the first due tick unregisters the image and leaves
    // DUMMY_IMAGE shown.
    pkEmpty->StartAnimation();
    Tick(50);
    EXPECT_FALSE(Animating(*pkEmpty));
    EXPECT_EQ(pkEmpty->GetImageID(), DUMMY_IMAGE);
}

TEST_F(GUIAnimatedImageTest, IndicesTakeTheModuloAndValuesComeFromTheDataPool)
{
    CGUIAnimatedImage* pkImage = MakeThree();
    // Index 7 in three frames is 7 mod 3 = 1, which shows Img(2).
    pkImage->SetAnimationIndex(7);
    EXPECT_EQ(pkImage->GetIndexOfVisibleImage(), 1u);
    EXPECT_EQ(pkImage->GetImageID(), Img(2));
    Invalidated();
    pkImage->SetAnimationIndex(7);
    EXPECT_EQ(Invalidated(), 0u) << "the same index changes nothing";
    EXPECT_EQ(pkImage->GetImage(2), Img(3));
    // Out of range, as 3 is here, GetImage gives DUMMY_IMAGE.
    EXPECT_EQ(pkImage->GetImage(3), DUMMY_IMAGE);

    CLoggingObserver kValues(m_akLog, "values");
    pkImage->AddValueObserver(&kValues);
    const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(1);
    CGUIDataPool::Register(eEntry, pkImage);
    CGUIDataPool::ProcessNotifications();
    // A pool value of 5 selects index 5 mod 3 = 2, Img(3), yet the observer hears 5, the value as
    // set, not the index.
    CGUIDataPool::Set(eEntry, CGUIValue(5));
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(pkImage->GetIndexOfVisibleImage(), 2u);
    EXPECT_EQ(pkImage->GetImageID(), Img(3));
    const std::vector<std::string> akHeard = TakeLog();
    ASSERT_FALSE(akHeard.empty());
    EXPECT_EQ(akHeard.back(), "values value 5 from 5") << "the value as given";
    EXPECT_TRUE(pkImage->SetValue(CGUIValue(0)));
    EXPECT_EQ(pkImage->GetIndexOfVisibleImage(), 0u);
    pkImage->RemoveValueObserver(&kValues);
}

TEST_F(GUIAnimatedImageTest, NewFrameListsKeepOrWrapTheIndexAndBalanceTheRequests)
{
    {
        CGUIAnimatedImage kImage(&Root(), 10, 20, 40, 30, true, 100, ID(5));
        uB_TArray<ImageResource_t> a;
        FillFrames(a, {1, 2, 3});
        kImage.SetImages(a);
        kImage.SetAnimationIndex(2);
        // Requests counts the outstanding requests of one image: Img(3) is held once as a frame
        // and once as the image shown.
        EXPECT_EQ(Requests(3), 2) << "the frame and the image shown";

        uB_TArray<ImageResource_t> aLonger;
        FillFrames(aLonger, {4, 5, 6, 7});
        // Index 2 fits the four new frames and is kept; the old frames are released, so Img(3)
        // keeps only its request as the shown image and Img(1) drops to 0.
        kImage.SetImages(aLonger);
        EXPECT_EQ(kImage.GetIndexOfVisibleImage(), 2u);
        EXPECT_EQ(kImage.GetImageID(), Img(3)) << "the previous image until the index next changes";
        EXPECT_EQ(Requests(3), 1);
        EXPECT_EQ(Requests(1), 0);

        kImage.SetAnimationIndex(3);
        uB_TArray<ImageResource_t> aShorter;
        FillFrames(aShorter, {8, 9});
        // Index 3 does not fit two frames and wraps to 3 mod 2 = 1, showing Img(9), which is
        // requested twice; Img(7), shown until now, is released.
        kImage.SetImages(aShorter);
        EXPECT_EQ(kImage.GetIndexOfVisibleImage(), 1u);
        EXPECT_EQ(kImage.GetImageID(), Img(9));
        EXPECT_EQ(Requests(9), 2);
        EXPECT_EQ(Requests(7), 0);
        EXPECT_EQ(kImage.GetNumberOfImages(), 2u);

        kImage.SetToggle(true);
        kImage.SetToggle(false);
        EXPECT_FALSE(kImage.GetToggle());
    }
    // Destroying the image at the end of the block releases each request, so every count returns
    // to 0.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}

// ---- streams ----

TEST_F(GUIAnimatedImageTest, WrittenAndReadBackThroughTheFactoryInEveryFormat)
{
    CGUIAnimatedImage* pkImage = MakeThree();
    pkImage->SetBlitType(CGUIImage::IBT_TILED);
    pkImage->SetRepeat(false);
    pkImage->SetToggle(true);
    pkImage->SetAutoStart(false);
    // Index 1 is not restored from the stream: each copy reads back at index 0 with DUMMY_IMAGE
    // shown, and it does not animate, as auto-start is off.
    pkImage->SetAnimationIndex(1);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkImage);
        CGUIAnimatedImage* pkCopy = dynamic_cast<CGUIAnimatedImage*>(pkRead.get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetNumberOfImages(), 3u);
        EXPECT_EQ(pkCopy->GetImage(2), Img(3));
        EXPECT_EQ(pkCopy->GetBlitType(), CGUIImage::IBT_TILED);
        EXPECT_FALSE(pkCopy->GetRepeat());
        EXPECT_TRUE(pkCopy->GetToggle());
        EXPECT_FALSE(pkCopy->GetAutoStart());
        EXPECT_EQ(pkCopy->GetFrameDelay(), 100u);
        EXPECT_FALSE(Animating(*pkCopy));
        EXPECT_EQ(pkCopy->GetIndexOfVisibleImage(), 0u);
        EXPECT_EQ(pkCopy->GetImageID(), DUMMY_IMAGE) << "nothing shown until the index changes";
        // Released from pkRead so the object is deleted once, by the delete below, after it has
        // been added to the root for drawing.
        Root().AddObject(pkRead.release());
        EXPECT_TRUE(Draw(*pkCopy).empty());
        pkCopy->SetAnimationIndex(1);
        EXPECT_EQ(Draw(*pkCopy), Draw(*pkImage));
        delete pkCopy;
    }
    // Only the original, still at index 1, holds Img(2): once as a frame and once as the image
    // shown.
    EXPECT_EQ(Requests(2), 2);
}

TEST_F(GUIAnimatedImageTest, OlderRecordsAndAutoStart)
{
    CGUIImage kImagePart(&Root(), 10, 20, 40, 30, Img(9), false, ID(5));
    CGUIObject kObject(nullptr, 10, 20, 40, 30, ID(5));
    const auto Images = [](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("Images");
        rkWriter.WriteInt(2, "NumberOfImages");
        rkWriter.WriteImageID(Img(1), "ImageID");
        rkWriter.WriteImageID(Img(2), "ImageID");
        rkWriter.WriteCommentTag("/Images");
    };
    for (int iVersion : {2, 3, 4})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            // Version 2 writes the frames, delay and repeat before the image part; versions 3 and
            // 4 write the image part first and then their own section. Version 3 orders delay,
            // repeat and auto-start; version 4 orders auto-start, repeat, toggle and delay and is
            // the only one to carry toggle.
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIAnimatedImage");
                rkWriter.WriteInt(GUI_ANIMATEDIMAGE, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                if (iVersion == 2)
                {
                    Images(rkWriter);
                    rkWriter.WriteInt(70, "FrameDelay");
                    rkWriter.WriteBool(false, "Repeat");
                    kImagePart.WriteToStream(false);
                }
                else
                {
                    kImagePart.WriteToStream(false);
                    rkWriter.WriteCommentTag("GUIAnimatedImage");
                    Images(rkWriter);
                    if (iVersion == 3)
                    {
                        rkWriter.WriteInt(70, "FrameDelay");
                        rkWriter.WriteBool(false, "Repeat");
                        rkWriter.WriteBool(true, "AutoStart");
                    }
                    else
                    {
                        rkWriter.WriteBool(true, "AutoStart");
                        rkWriter.WriteBool(false, "Repeat");
                        rkWriter.WriteBool(true, "Toggle");
                        rkWriter.WriteInt(70, "FrameDelay");
                    }
                    rkWriter.WriteCommentTag("/GUIAnimatedImage");
                }
                rkWriter.WriteCommentTag("/GUIAnimatedImage");
            });
            // Load builds the control from the ControlClassID through the factory; pkRead is freed
            // each pass, so the counts below do not build up.
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIAnimatedImage* pkImage = dynamic_cast<CGUIAnimatedImage*>(pkRead.get());
            ASSERT_NE(pkImage, nullptr);
            EXPECT_EQ(pkImage->GetNumberOfImages(), 2u);
            EXPECT_EQ(pkImage->GetImage(1), Img(2));
            EXPECT_EQ(pkImage->GetFrameDelay(), 70u);
            EXPECT_FALSE(pkImage->GetRepeat());
            EXPECT_EQ(pkImage->GetToggle(), iVersion == 4);
            // The image shown comes from the image part, Img(9), held once by kImagePart and once
            // by the loaded control; Img(1) is held only as a frame.
            EXPECT_EQ(pkImage->GetImageID(), Img(9)) << "the image part's image";
            EXPECT_EQ(pkImage->GetBlitType(), CGUIImage::IBT_CENTER);
            EXPECT_TRUE(Animating(*pkImage)) << "auto-start";
            EXPECT_EQ(Requests(1), 1);
            EXPECT_EQ(Requests(9), 2);
        }
    // ClassVersion 1 and 6 are both rejected with CGUIStreamingException.
    for (int iVersion : {1, 6})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes =
            Record(Xml(), [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(iVersion, "ClassVersion"); });
        CGUIAnimatedImage kImage;
        EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { kImage.ReadFromStream(); }),
                     CGUIStreamingException);
    }
}

TEST_F(GUIAnimatedImageTest, ImageCountsFromTheStreamAreCheckedAndRequestsBalance)
{
    CGUIObject kObject(nullptr, 10, 20, 40, 30, ID(5));
    struct Case
    {
        const char* pcName;
        int iCount;
        int iIDs;  // image IDs actually in the record
    };
    // The most negative int is written as -2147483647 - 1 because 2147483648 does not fit in an
    // int literal.
    const Case akCases[] = {{"negative", -1, 2}, {"most negative", -2147483647 - 1, 0},
                            {"more than there are", 2147483647, 3}, {"one more than there are", 3, 2}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // A version 5 record whose count disagrees with the IDs that follow; each case must throw.
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteInt(5, "ClassVersion");
            kObject.WriteToStream(false);
            rkWriter.WriteCommentTag("GUIAnimatedImage");
            rkWriter.WriteCommentTag("Images");
            rkWriter.WriteInt(k.iCount, "NumberOfImages");
            for (int i = 0; i < k.iIDs; ++i)
                rkWriter.WriteImageID(Img(i + 1), "ImageID");
            rkWriter.WriteCommentTag("/Images");
        });
        {
            CGUIAnimatedImage kImage;
            uB_TArray<ImageResource_t> a;
        FillFrames(a, {4, 5});
            kImage.SetImages(a);
            EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { kImage.ReadFromStream(); }),
                         CGUIStreamingException);
            // The frames 4 and 5 set earlier are released before the count is read, and after a
            // failed read the list holds no more than the IDs actually present.
            EXPECT_EQ(Requests(4), 0) << "freed before reading";
            EXPECT_LE(kImage.GetNumberOfImages(), static_cast<uB_UInt>(k.iIDs)) << "grown by the IDs read";
        }
        // Once kImage is destroyed, no request for any of images 1 to 5 remains.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Requests(i), 0) << i;
    }
}
}  // namespace
