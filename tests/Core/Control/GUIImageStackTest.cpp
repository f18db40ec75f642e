// The image stack: transitions on the tests' clock, page keys and drags through the event handler, the scaled cross-fade and every stream version.
#include "SelectionTestSupport.h"

#include "Behaviour/GUISingleCmdBehaviour.h"
#include "Control/GUIAnimatedImage.h"
#include "Control/GUIImageStack.h"
#include "GUIStreamingException.h"
#include "Layouter/GUILayouterPercentage.h"

#include <cstdio>

namespace
{
// One recorded blit, read back into numbers.
struct Blit
{
    // Image number and alpha start at -1 in ParseBlit, so a line that fails to parse cannot match
    // an expected value.
    int iImage;
    float x, y, w, h;
    int iAlpha;
};

// Parses one line of the drawing log. All ten fields must convert or the test fails. The source
// rect is read but dropped.
Blit ParseBlit(const std::string& k)
{
    Blit b = {-1, 0, 0, 0, 0, -1};
    unsigned sx = 0, sy = 0, sw = 0, sh = 0;
    if (std::sscanf(k.c_str(), "blit %d src %u,%u %ux%u to %f,%f %fx%f a%d", &b.iImage, &sx, &sy, &sw, &sh, &b.x, &b.y,
                    &b.w, &b.h, &b.iAlpha) != 10)
        ADD_FAILURE() << "not a blit: " << k;
    return b;
}

// Position and size are floats compared to within 0.06, which leaves room for the halves and
// quarters of scaled sizes. Image and alpha must match exactly.
void ExpectBlit(const std::string& k, int iImage, float x, float y, float w, float h, int iAlpha)
{
    SCOPED_TRACE(k);
    const Blit b = ParseBlit(k);
    EXPECT_EQ(b.iImage, iImage);
    EXPECT_NEAR(b.x, x, 0.06);
    EXPECT_NEAR(b.y, y, 0.06);
    EXPECT_NEAR(b.w, w, 0.06);
    EXPECT_NEAR(b.h, h, 0.06);
    EXPECT_EQ(b.iAlpha, iAlpha);
}

// A probe parent (ID 2) holding the stack (ID 5) at (10, 20), 100 x 100, with images 1, 2, 3
// and a transition of 200 ms; its value notifications go to the log.
class GUIImageStackTest : public CSelectionFixture
{
protected:
    void SetUp() override
    {
        CSelectionFixture::SetUp();
        m_pkParent = new TProbe<CGUICompositeObject>(m_kProbes, "parent", &Root(), 0, 0, 400, 300, ID(2));
        // The 200 passed here is the frame delay, the length of every transition below.
        m_pkStack = new CGUIImageStack(m_pkParent, 10, 20, 100, 100, 200, ID(5));
        uB_TArray<ImageResource_t> a;
        FillFrames(a, {1, 2, 3});
        m_pkStack->SetImages(a);
        m_pkObserver.reset(new CLoggingObserver(m_akLog, "values"));
        m_pkStack->AddValueObserver(m_pkObserver.get());
        // Refresh runs first, then the probe log is emptied, so every test starts with no
        // callbacks recorded.
        Refresh();
        m_kProbes.Take();
    }
    void TearDown() override
    {
        // The fixture owns the observer, not the stack, so it is detached before the base
        // tear-down runs.
        m_pkStack->RemoveValueObserver(m_pkObserver.get());
        CSelectionFixture::TearDown();
    }
    void Tick(uB_UInt uiMilliseconds)
    {
        // Advances the clock the timer reads, then lets the timer run whatever is due by the new
        // time.
        m_pkTimer->m_uiNow += uiMilliseconds;
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }
    bool Animating() const { return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkStack); }
    // Takes, and so empties, the probe log. Returns true if any entry starts with "parent."
    // followed by the callback name.
    bool ParentHeard(const std::string& kCallback)
    {
        const std::vector<std::string> ak = m_kProbes.Take();
        return std::any_of(ak.begin(), ak.end(),
                           [&](const std::string& k) { return k.find("parent." + kCallback) == 0; });
    }

    CProbeLog m_kProbes;
    TProbe<CGUICompositeObject>* m_pkParent = nullptr;
    CGUIImageStack* m_pkStack = nullptr;
    std::unique_ptr<CLoggingObserver> m_pkObserver;
};

TEST_F(GUIImageStackTest, TransitionsRunOnTheClockAndTellTheObserversAtTheEnd)
{
    struct Case
    {
        const char* pcName;
        unsigned uiStart;
        bool bNext;
        unsigned uiAtOnce;
        float vFirstPercentage;  // after the first tick
        unsigned uiEnd;
    };
    // Images 1, 2 and 3 sit at indices 0 to 2. Next moves the visible index at once and wraps from
    // 2 to 0; previous keeps it until the end and wraps from 0 to 2. The percentage counts down
    // from 100 going next and up from 0 going previous.
    const Case akCases[] = {
        {"next from the last", 2, true, 0, 90, 0},
        {"next", 0, true, 1, 90, 1},
        {"previous from the first", 0, false, 0, 10, 2},
        {"previous", 2, false, 2, 10, 1},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        m_pkStack->SetAnimationIndex(k.uiStart);
        // Clears the observer log, so only this case's notification is checked.
        TakeLog();
        if (k.bNext)
            m_pkStack->ShowNext();
        else
            m_pkStack->ShowPrevious();
        EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), k.uiAtOnce);
        EXPECT_EQ(m_pkStack->GetDirection(), k.bNext ? CGUIImageStack::AD_IN : CGUIImageStack::AD_OUT);
        EXPECT_TRUE(Animating());
        // The image ID stays the old one throughout, even where the index has already moved.
        const ImageResource_t eShownBefore = m_pkStack->GetImageID();
        // A second start while one runs does nothing.
        m_pkStack->ShowNext();
        m_pkStack->ShowPrevious();
        EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), k.uiAtOnce);

        Tick(20);
        EXPECT_FLOAT_EQ(m_pkStack->GetAnimationPercentage(), k.vFirstPercentage) << "10 points a 20 ms tick";
        // Eight more make nine ticks, or 180 ms, so the transition is still running.
        for (int i = 0; i < 8; ++i)
            Tick(20);
        EXPECT_TRUE(TakeLog().empty()) << "nobody hears anything before the end";
        EXPECT_EQ(m_pkStack->GetImageID(), eShownBefore);
        // The tenth tick, at 200 ms, ends the transition and sends the one notification.
        Tick(20);
        EXPECT_FALSE(Animating());
        EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), k.uiEnd);
        // Index plus one, since the image numbers start at 1.
        EXPECT_EQ(m_pkStack->GetImageID(), Img(static_cast<int>(k.uiEnd) + 1));
        EXPECT_EQ(m_pkStack->GetAnimationPercentage(), 0);
        // The value is the final index, sent from the stack's ID 5.
        EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value " + std::to_string(k.uiEnd) + " from 5"}));
    }
}

TEST_F(GUIImageStackTest, ADelayOfZeroEndsOnTheFirstTickAndATickWithoutDirectionChangesNothing)
{
    // With a delay of 0 the stack is not registered with the timer until a transition starts.
    m_pkStack->SetFrameDelay(0);
    EXPECT_FALSE(Animating());
    for (bool bNext : {true, false})
    {
        SCOPED_TRACE(bNext ? "next" : "previous");
        const unsigned uiBefore = m_pkStack->GetIndexOfVisibleImage();
        bNext ? m_pkStack->ShowNext() : m_pkStack->ShowPrevious();
        Tick(20);
        EXPECT_FALSE(Animating());
        EXPECT_EQ(m_pkStack->GetAnimationPercentage(), 0);
        // Previous steps by +2 mod 3, the same as -1 with three images.
        EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), bNext ? (uiBefore + 1) % 3 : (uiBefore + 2) % 3);
        // One notification per step, though no transition time passed.
        EXPECT_EQ(TakeLog().size(), 1u);
    }

    // A new delay registers the stack with the timer again, even with no transition under way.
    m_pkStack->SetFrameDelay(50);
    EXPECT_TRUE(Animating()) << "StartAnimation registers at the frame delay";
    const unsigned uiIndex = m_pkStack->GetIndexOfVisibleImage();
    // 250 ms of ticks with no direction leave the percentage, the index and the log untouched.
    for (int i = 0; i < 5; ++i)
        Tick(50);
    EXPECT_EQ(m_pkStack->GetAnimationPercentage(), 0);
    EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), uiIndex);
    EXPECT_TRUE(TakeLog().empty());
    m_pkStack->StopAnimation();
    EXPECT_FALSE(Animating());
}

TEST_F(GUIImageStackTest, PageKeysThroughTheEventHandler)
{
    // Focus makes the stack receive the keys; the probe log is then emptied of the focus
    // callbacks.
    ASSERT_TRUE(m_pkStack->RequestFocus());
    m_kProbes.Take();
    // Page up steps to the next image, index 0 to 1, and the key is consumed.
    Key(ET_KEYDOWN, GK_PAGEUP);
    EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), 1u);
    EXPECT_TRUE(Animating());
    EXPECT_FALSE(ParentHeard("KeyDown")) << "taken";

    // The key during the transition starts nothing, but registers the tick afresh.
    Tick(10);
    Key(ET_KEYDOWN, GK_PAGEUP);
    EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), 1u);
    // At 20 ms the clock is only 10 past the key that re-registered at 10, so no tick yet and the
    // percentage stays 100.
    Tick(10);
    EXPECT_FLOAT_EQ(m_pkStack->GetAnimationPercentage(), 100) << "the tick is 20 ms after the second key";
    // At 30 ms the first tick lands: 90.
    Tick(10);
    EXPECT_FLOAT_EQ(m_pkStack->GetAnimationPercentage(), 90);
    // Nine more 20 ms ticks finish the ten.
    for (int i = 0; i < 9; ++i)
        Tick(20);
    EXPECT_FALSE(Animating());

    // Page down goes to the previous image; after the full 200 ms, index 1 falls back to 0.
    Key(ET_KEYDOWN, GK_PAGEDOWN);
    EXPECT_EQ(m_pkStack->GetDirection(), CGUIImageStack::AD_OUT);
    for (int i = 0; i < 10; ++i)
        Tick(20);
    EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), 0u);

    m_kProbes.Take();
    // Left is not a paging key, so it reaches the parent.
    Key(ET_KEYDOWN, GK_LEFT);
    EXPECT_TRUE(ParentHeard("KeyDown")) << "other keys are not taken";

    // A single image leaves nothing to page to.
    uB_TArray<ImageResource_t> a;
    FillFrames(a, {4});
    m_pkStack->SetImages(a);
    Key(ET_KEYDOWN, GK_PAGEUP);
    EXPECT_TRUE(ParentHeard("KeyDown")) << "one image: not taken";
    EXPECT_FALSE(Animating());
}

TEST_F(GUIImageStackTest, VerticalDragsOfMoreThanHalfTheHeightStepAndRestartTheMeasure)
{
    // The stack covers y 20 to 120, so half its height is 50; the press is at 90.
    Mouse(ET_LBUTTONDOWN, 60, 90);
    // 90 - 40 = 50, which is not more than half.
    Mouse(ET_MOUSEMOVE, 60, 40);
    EXPECT_FALSE(Animating()) << "exactly half the height does nothing";
    // 51 upwards steps to the next image, index 1.
    Mouse(ET_MOUSEMOVE, 60, 39);
    EXPECT_EQ(m_pkStack->GetDirection(), CGUIImageStack::AD_IN);
    EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), 1u);
    for (int i = 0; i < 10; ++i)
        Tick(20);
    ASSERT_FALSE(Animating());
    // The drag origin moved to 39 with the step, and 39 - 0 = 39 is not enough.
    Mouse(ET_MOUSEMOVE, 60, 0);
    EXPECT_FALSE(Animating()) << "measured from 39, where the step was taken";
    // 39 - (-12) = 51 is another step, to index 2, and the origin moves to -12.
    Mouse(ET_MOUSEMOVE, 60, -12);
    EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), 2u);
    for (int i = 0; i < 10; ++i)
        Tick(20);
    // From -12 down to 40 is 52, a step back.
    Mouse(ET_MOUSEMOVE, 60, 40);
    EXPECT_EQ(m_pkStack->GetDirection(), CGUIImageStack::AD_OUT) << "downwards: the previous one";
    for (int i = 0; i < 10; ++i)
        Tick(20);
    EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), 1u);
    Mouse(ET_LBUTTONUP, 60, 40);

    uB_TArray<ImageResource_t> a;
    FillFrames(a, {4});
    m_pkStack->SetImages(a);
    // With one image, drags of 80 and 90 pixels in both directions do nothing.
    Mouse(ET_LBUTTONDOWN, 60, 90);
    Mouse(ET_MOUSEMOVE, 60, 10);
    Mouse(ET_MOUSEMOVE, 60, 100);
    Mouse(ET_LBUTTONUP, 60, 100);
    EXPECT_FALSE(Animating()) << "one image: drags change nothing";
    EXPECT_EQ(m_pkStack->GetIndexOfVisibleImage(), 0u);
}

TEST_F(GUIImageStackTest, TheScaledCrossFade)
{
    // Centre (60, 70), a quarter of the height 25. At rest the previous image (3) waits at scale
    // 0.15, 25 higher, invisible; the current one (1) rests at scale 0.5.
    std::vector<std::string> ak = Draw(*m_pkStack);
    ASSERT_EQ(ak.size(), 2u);
    // Previous image 3 at scale 0.15 has sides of 15 centred at (60, 45): 60 - 7.5 = 52.5 and 45 -
    // 7.5 = 37.5, with alpha 0.
    ExpectBlit(ak[0], 3, 52.5f, 37.5f, 15, 15, 0);
    // Current image 1 at scale 0.5 has sides of 50 around (60, 70), starting at (35, 45).
    ExpectBlit(ak[1], 1, 35, 45, 50, 50, 255);

    // Half way back: p = 50, q = 12.5; the previous at 0.325 and alpha 127, the current at 0.75.
    m_pkStack->ShowPrevious();
    // Five ticks of 20 ms give p = 50 going previous.
    for (int i = 0; i < 5; ++i)
        Tick(20);
    ak = Draw(*m_pkStack);
    ASSERT_EQ(ak.size(), 2u);
    // 0.15 + (0.5 - 0.15) x 0.5 = 0.325. The centre y is 70 - 25 + 12.5 = 57.5, so the top is 57.5
    // - 16.25 = 41.25.
    ExpectBlit(ak[0], 3, 43.75f, 41.25f, 32.5f, 32.5f, 127);
    // 0.5 + (1 - 0.5) x 0.5 = 0.75, with the centre y at 70 + 12.5 = 82.5. The alphas 127 and 128
    // add up to 255.
    ExpectBlit(ak[1], 1, 22.5f, 45, 75, 75, 128);

    // Same p with new factors. The previous image goes from min to static: 0.25 + 0.75 x 0.5 =
    // 0.625. The current one goes from static to max: 1 + 1 x 0.5 = 1.5, sides of 150 starting at
    // (-15, 7.5).
    m_pkStack->SetMaximumZoomFactor(2);
    m_pkStack->SetMinimumZoomFactor(0.25f);
    m_pkStack->SetStaticZoomFactor(1);
    ak = Draw(*m_pkStack);
    ASSERT_EQ(ak.size(), 2u);
    ExpectBlit(ak[0], 3, 28.75f, 26.25f, 62.5f, 62.5f, 127);
    ExpectBlit(ak[1], 1, -15, 7.5f, 150, 150, 128);

    uB_TArray<ImageResource_t> aNone;
    m_pkStack->SetImages(aNone);
    // Empties the draw log, so only DoDraw's calls are seen.
    m_pkDraw->Take();
    EXPECT_FALSE(m_pkStack->DoDraw()) << "without images";
    EXPECT_TRUE(m_pkDraw->Take().empty());
}

TEST_F(GUIImageStackTest, ImagesAreRequestedWhileHeld)
{
    // Index 1 shows image 2.
    m_pkStack->SetAnimationIndex(1);
    EXPECT_EQ(Requests(2), 2) << "the image and the image control's own";
    uB_TArray<ImageResource_t> a;
    FillFrames(a, {2, 5});
    // Image 1 leaves the list and is released; image 2 keeps both requests.
    m_pkStack->SetImages(a);
    EXPECT_EQ(Requests(1), 0);
    EXPECT_EQ(Requests(2), 2);
    EXPECT_EQ(m_pkStack->GetImageID(), Img(2)) << "the index stays 1: the image shown stays until it changes";
    EXPECT_EQ(m_pkStack->GetImage(1), Img(5));
    delete m_pkStack;
    // A stack built from a rect with no images requests none. The observer is attached again
    // because TearDown detaches it from m_pkStack.
    m_pkStack = new CGUIImageStack(m_pkParent, CGUIRect(0, 0, 10, 10), 100, ID(6));
    m_pkStack->AddValueObserver(m_pkObserver.get());
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
    EXPECT_TRUE(m_pkStack->IsFocussable());
}

// ---- streams ----

TEST_F(GUIImageStackTest, WrittenAndReadBackThroughTheFactoryInEveryFormat)
{
    // Distinct zoom factors and index 1 show what the stream stores: the factors and the delay
    // come back, but the index comes back as 0.
    m_pkStack->SetMaximumZoomFactor(1.5f);
    m_pkStack->SetMinimumZoomFactor(0.25f);
    m_pkStack->SetStaticZoomFactor(0.75f);
    m_pkStack->SetAnimationIndex(1);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *m_pkStack);
        CGUIImageStack* pkCopy = dynamic_cast<CGUIImageStack*>(pkRead.get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetNumberOfImages(), 3u);
        EXPECT_EQ(pkCopy->GetFrameDelay(), 200u);
        EXPECT_EQ(pkCopy->GetMaximumZoomFactor(), 1.5f);
        EXPECT_EQ(pkCopy->GetMinimumZoomFactor(), 0.25f);
        EXPECT_EQ(pkCopy->GetStaticZoomFactor(), 0.75f);
        EXPECT_EQ(pkCopy->GetIndexOfVisibleImage(), 0u);
        EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkCopy));
        // The parent takes the copy so it draws inside the same tree as the original. It is
        // deleted at the end of each pass.
        m_pkParent->AddObject(pkRead.release());
        // The same index as the original, so the two draws can be compared line by line.
        pkCopy->SetAnimationIndex(1);
        EXPECT_EQ(Draw(*pkCopy), Draw(*m_pkStack));
        delete pkCopy;
    }
    // With every copy deleted, image 3 is requested once.
    EXPECT_EQ(Requests(3), 1);
}

TEST_F(GUIImageStackTest, OlderRecordsGoThroughATemporaryAnimatedImage)
{
    // The animated image whose record the older versions hold, with a behaviour and a layouter.
    CGUIAnimatedImage kOld(nullptr, 12, 14, 80, 60, false, 90, ID(7));
    uB_TArray<ImageResource_t> a;
    FillFrames(a, {6, 7});
    kOld.SetImages(a);
    kOld.SetAutoStart(false);
    kOld.SetGrayedOut(true);
    kOld.SetClickThrough(true);
    kOld.SetAlpha(120);
    kOld.SetFocussable(false);
    kOld.SetBehaviour(new CGUISingleCmdBehaviour());
    kOld.SetLayouter(new CGUILayouterPercentage(&kOld, 0.1f, 0.2f, 0.3f, 0.4f));
    // Versions 0 and 1 write the scales before the animated image's record. Version 2 writes that
    // record first, then the scales in their own tagged block.
    for (int iVersion : {0, 1, 2})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIImageStack");
                rkWriter.WriteInt(GUI_IMAGE_STACK, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                const auto Scales = [&] {
                    rkWriter.WriteFloat(1.25f, "MaxScale");
                    rkWriter.WriteFloat(0.125f, "MinScale");
                    rkWriter.WriteFloat(0.625f, "StaticScale");
                };
                if (iVersion == 2)
                {
                    kOld.WriteToStream(false);
                    rkWriter.WriteCommentTag("GUIImageStack");
                    Scales();
                    rkWriter.WriteCommentTag("/GUIImageStack");
                }
                else
                {
                    Scales();
                    kOld.WriteToStream(false);
                }
                rkWriter.WriteCommentTag("/GUIImageStack");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIImageStack* pkStack = dynamic_cast<CGUIImageStack*>(pkRead.get());
            ASSERT_NE(pkStack, nullptr);
            EXPECT_EQ(pkStack->GetMaximumZoomFactor(), 1.25f);
            EXPECT_EQ(pkStack->GetMinimumZoomFactor(), 0.125f);
            EXPECT_EQ(pkStack->GetStaticZoomFactor(), 0.625f);
            EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkStack));
            EXPECT_EQ(Requests(6), iVersion == 2 ? 2 : 1) << "the temporary's requests are gone with it";
            // Before version 2 only the scales are taken over from the record.
            if (iVersion < 2)
            {
                EXPECT_EQ(pkStack->GetNumberOfImages(), 0u) << "nothing taken over";
                EXPECT_EQ(pkStack->GetID(), NO_HANDLE);
                EXPECT_EQ(pkStack->GetBehaviour(), nullptr);
                continue;
            }
            EXPECT_EQ(pkStack->GetNumberOfImages(), 2u);
            EXPECT_EQ(pkStack->GetImage(1), Img(7));
            EXPECT_EQ(pkStack->GetFrameDelay(), 90u);
            EXPECT_TRUE(pkStack->GetStretchBlit());
            EXPECT_EQ(pkStack->GetID(), ID(7));
            EXPECT_EQ(pkStack->GetRelXPos(), 12);
            EXPECT_EQ(pkStack->GetHeight(), 60);
            EXPECT_TRUE(pkStack->IsGrayedOut());
            EXPECT_TRUE(pkStack->IsClickThrough());
            EXPECT_FALSE(pkStack->GetFocussableFlag());
            EXPECT_EQ(pkStack->GetAlpha(), 120);
            EXPECT_NE(dynamic_cast<CGUISingleCmdBehaviour*>(pkStack->GetBehaviour()), nullptr)
                << "moved over, and alive after the temporary went";
            ASSERT_NE(pkStack->GetLayouter(), nullptr);
            // The layouter now points at the stack, not at the temporary it was read for.
            EXPECT_EQ(pkStack->GetLayouter()->GetAssociatedObject(), pkStack);
        }
    // Each read stack is freed at the end of its pass, so only kOld's own request of image 6
    // remains.
    EXPECT_EQ(Requests(6), 1);

    // The version 3 layout: the bare object part, then the stack's block with a negative image
    // count.
    const std::string kNegative = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(3, "ClassVersion");
        kOld.CGUIObject::WriteToStream(false);
        rkWriter.WriteCommentTag("GUIImageStack");
        rkWriter.WriteCommentTag("Images");
        rkWriter.WriteInt(-3, "NumberOfImages");
    });
    CTraceCapture kTrace;
    // Reading into the existing stack fails on the count, after the stack has already dropped its
    // three images and their requests.
    EXPECT_THROW(StreamIn(Xml(), kNegative, [&](CGUIStreamReader&) { m_pkStack->ReadFromStream(); }),
                 CGUIStreamingException);
    // Exactly one error line, naming the count.
    EXPECT_EQ(kTrace.Count("ERROR: CGUIImageStack::ReadFromStream: Negative number of images -3.\n"), 1u);
    EXPECT_EQ(m_pkStack->GetNumberOfImages(), 0u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}
}  // namespace
