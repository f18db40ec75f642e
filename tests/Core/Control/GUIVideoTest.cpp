// The video control on the real decoder and the software graphics wrapper: Motion-JPEG AVI files built by the test, frames compared with plain libjpeg, playback on the tests' clock, the time bar, failures and the stream record.
#include "../Streaming/StreamRoundTrip.h"
#include "../TempDir.h"
#include "../TraceCapture.h"
#include "../Video/MJPEGTestSupport.h"
#include "Control/GUIVideo.h"
#include "GUIFactoryManager.h"
#include "GUIGeneralResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamingException.h"
#include "MemoryScreenSupport.h"
#include "uDrw_Bitmap.h"
#include "uPic_Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>

// The byte buffers of the video helpers: JPEG data, AVI files and RGB pixels.
typedef FrameBytes Bytes_t;

namespace
{
const int ciScreenW = 48;
const int ciScreenH = 40;
const uB_UInt cuiBlack = 0xFF000000u;
// Frames are 16 x 16, and most controls below use the same size, so a drawn frame fills the
// control exactly.
const unsigned cuiSide = 16;
const GeneralResource_t ceMovie = static_cast<GeneralResource_t>(1);
const GeneralResource_t ceOtherMovie = static_cast<GeneralResource_t>(2);
// SetMovie prints this exact trace line when it loads a file. Counting it shows whether a call
// loaded the movie again or kept the loaded one.
const char* const cpcAllocating = "DEBUG: CGUIVideo::SetMovie: allocating 1024 bytes for memory image\n";

// Frame i of a test video: a detailed picture of its own seed.
Bytes_t FramePicture(unsigned i) { return TestPicture(cuiSide, cuiSide, 10 + i); }
// These are the frames put into the AVI files. Reference encodes the same picture but passes true
// as the last flag.
Bytes_t FrameJpeg(unsigned i) { return EncodeJpeg(FramePicture(i), cuiSide, cuiSide, 3, false); }

// What plain libjpeg makes of frame i, as ARGB words.
std::vector<uB_UInt> Reference(unsigned i)
{
    unsigned w = 0, h = 0;
    // DecodeJpegReference fills w and h and returns packed RGB triples, three bytes per pixel.
    const Bytes_t a = DecodeJpegReference(EncodeJpeg(FramePicture(i), cuiSide, cuiSide, 3, true), w, h);
    std::vector<uB_UInt> ak(size_t(w) * h);
    for (size_t p = 0; p < ak.size(); ++p)
        ak[p] = 0xFF000000u | uB_UInt(a[p * 3]) << 16 | uB_UInt(a[p * 3 + 1]) << 8 | a[p * 3 + 2];
    return ak;
}

// A memory screen with its wrapper, a clock the test sets, the standard factory, and the video
// files in a temporary directory registered as general resources.
class GUIVideoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        // The event handler, resource manager, factory manager and timer are all deleted first, so
        // no test sees resources, timers or factories left over from an earlier one.
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        // The old timer must be gone before the fake clock timer registers itself in its place.
        rk.DeleteTimer();
        m_pkTimer = new CFakeClockTimer();  // registers itself
        // Registering the standard factory lets LoadDialogFromStream and RoundTripControl build a
        // CGUIVideo from a stream.
        rk.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_pkScreen.reset(new CMemoryScreen(ciScreenW, ciScreenH, cuiBlack));
        m_pkRoot.reset(new CTestRoot(ciScreenW, ciScreenH));
    }
    void TearDown() override
    {
        // The root goes first, before the screen and the singletons it was built on.
        m_pkRoot.reset();
        m_pkScreen.reset();
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        CGUIEventHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        rk.DeleteTimer();
    }
    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    // Writes the file and registers it under the ID.
    void Provide(GeneralResource_t eID, const std::string& kName, const Bytes_t& aFile)
    {
        const std::string kPath = m_kDir / kName;
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before it is registered.
        std::ofstream(kPath, std::ios::binary).write(reinterpret_cast<const char*>(aFile.data()), aFile.size());
        Resources().RegisterGeneralResource(uB_String(kPath.c_str()), eID, false);
    }
    // A video of n frames, each its own picture.
    static Bytes_t Video(unsigned uiFrames, uint32_t uiMicroSeconds = 40000)
    {
        std::vector<Bytes_t> akFrames;
        for (unsigned i = 0; i < uiFrames; ++i)
            akFrames.push_back(FrameJpeg(i));
        AviSpec s;
        s.uiWidth = cuiSide;
        s.uiHeight = cuiSide;
        s.uiMicroSecPerFrame = uiMicroSeconds;
        return BuildAvi(s, FrameChunks(akFrames), uiFrames);
    }
    void Tick(uB_UInt uiMilliseconds)
    {
        // The fake clock moves forward and the timer runs once. Playback catches up with the whole
        // elapsed time, so one large tick can skip several frames.
        m_pkTimer->m_uiNow += uiMilliseconds;
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }
    // A video counts as playing exactly when the timer has it registered as animating.
    bool Playing(const CGUIVideo& rk) const { return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(&rk); }
    // Clears the screen and draws the object alone.
    void Draw(CGUIObject& rkObject)
    {
        m_pkRoot->UpdateInvalidation();
        // The screen is cleared before each draw, so only this object's pixels can match.
        m_pkScreen->Clear(cuiBlack);
        EXPECT_TRUE(rkObject.DoDraw());
    }
    // The pixels at (x, y) of the screen with a channel more than iTolerance off the frame's
    // reference, counted (the first few reported).
    int Mismatches(int x, int y, unsigned uiFrame, int iTolerance) const
    {
        // The 16 x 16 block at (x, y) is compared with the reference. Every mismatch counts, but
        // only the first three are reported, which keeps a broken frame from flooding the log.
        const std::vector<uB_UInt> akRef = Reference(uiFrame);
        int iWrong = 0;
        for (unsigned v = 0; v < cuiSide; ++v)
            for (unsigned u = 0; u < cuiSide; ++u)
            {
                const uB_UInt uiGot = m_pkScreen->At(x + int(u), y + int(v));
                const uB_UInt uiWant = akRef[v * cuiSide + u];
                if (Near(uiGot, uiWant, iTolerance))
                    continue;
                if (iWrong < 3)
                    ADD_FAILURE() << "pixel " << u << "," << v << ": " << std::hex << uiGot << " instead of " << uiWant;
                ++iWrong;
            }
        return iWrong;
    }
    static bool Near(uB_UInt uiA, uB_UInt uiB, int iTolerance)
    {
        // All four bytes are checked, alpha included, at shifts 0, 8, 16 and 24.
        for (int s = 0; s < 32; s += 8)
            if (std::abs(static_cast<int>((uiA >> s) & 0xFF) - static_cast<int>((uiB >> s) & 0xFF)) > iTolerance)
                return false;
        return true;
    }
    // The frame image's own pixels (the wrapper's bitmap over the control's buffer) against
    // plain libjpeg: bit for bit. Drawn on the screen, the blit of an image with an alpha channel
    // may round each channel a step or two.
    int FrameImageMismatches(const CGUIVideo& rkVideo, unsigned uiFrame)
    {
        uPic_Bitmap* pkImage = m_pkScreen->m_pkGfx->GetImage(rkVideo.GetImageID());
        // -1 means there is no frame image at all, which keeps it apart from any mismatch count.
        if (pkImage == nullptr || pkImage->m_pkBitmap == nullptr)
            return -1;
        uDrw_Bitmap* pkBitmap = pkImage->m_pkBitmap;
        const uB_UByte* pubPixels = static_cast<const uB_UByte*>(pkBitmap->Lock());
        const std::vector<uB_UInt> akRef = Reference(uiFrame);
        int iWrong = 0;
        for (unsigned v = 0; v < cuiSide; ++v)
            for (unsigned u = 0; u < cuiSide; ++u)
            {
                uB_UInt uiGot = 0;
                // Row v begins at v * pitch in the locked bitmap, with 4 bytes per pixel. memcpy
                // reads each word without relying on alignment.
                std::memcpy(&uiGot, pubPixels + v * pkBitmap->GetPitch() + u * 4, 4);
                // Because of short-circuiting, iWrong goes up only for differing pixels, and only
                // the first three of them are reported.
                if (uiGot != akRef[v * cuiSide + u] && iWrong++ < 3)
                    ADD_FAILURE() << "pixel " << u << "," << v << ": " << std::hex << uiGot << " instead of "
                                  << akRef[v * cuiSide + u];
            }
        pkBitmap->Unlock(0, 0, 0, 0);
        return iWrong;
    }
    // The red diagonal of a control without image, at (x, y), w x h.
    void ExpectRedDiagonal(int x, int y, int w, int h)
    {
        // This checks the top-left corner and the centre (for 20 x 16, the point x + 10, y + 8)
        // for red. A point near the top-right corner must stay black.
        EXPECT_TRUE(Near(m_pkScreen->At(x, y), 0xFFFF0000u, 4)) << std::hex << m_pkScreen->At(x, y);
        EXPECT_TRUE(Near(m_pkScreen->At(x + w / 2, y + h / 2), 0xFFFF0000u, 4));
        EXPECT_EQ(m_pkScreen->At(x + w - 2, y + 1), cuiBlack) << "only the diagonal";
    }

    // The directory is made with the fixture, before SetUp, and holds every file Provide writes.
    CTempDir m_kDir{"flvideo"};
    CFakeClockTimer* m_pkTimer = nullptr;
    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

TEST_F(GUIVideoTest, FramesAreDecodedAsPlainLibjpegDoesAndPlaybackFollowsTheClock)
{
    Provide(ceMovie, "four.avi", Video(4));
    // The control sits at (4, 6), so column 3 and column 4 + 16 lie outside the frame and stay
    // black.
    CGUIVideo* pkVideo = new CGUIVideo(m_pkRoot.get(), 4, 6, cuiSide, cuiSide, ID(5));
    // The capture starts after construction, so it counts only the load that SetMovie does.
    CTraceCapture kTrace;
    pkVideo->SetMovie(ceMovie);
    EXPECT_EQ(kTrace.Count(cpcAllocating), 1u);
    EXPECT_EQ(pkVideo->GetLengthInFrames(), 4u);
    EXPECT_EQ(pkVideo->GetVideoWidth(), cuiSide);
    EXPECT_EQ(pkVideo->GetVideoHeight(), cuiSide);
    // 4 frames of 40 ms each make 160 ms.
    EXPECT_EQ(pkVideo->GetLengthInMS(), 160u);
    EXPECT_NE(pkVideo->GetImageID(), DUMMY_IMAGE);
    // The loaded control holds exactly one request on the movie resource.
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceMovie), 1);
    Draw(*pkVideo);
    // On the screen a channel may be off by 2, while the frame image is checked bit for bit.
    EXPECT_EQ(Mismatches(4, 6, 0, 2), 0) << "the start frame";
    EXPECT_EQ(FrameImageMismatches(*pkVideo, 0), 0);
    EXPECT_EQ(m_pkScreen->At(3, 6), cuiBlack);
    EXPECT_EQ(m_pkScreen->At(4 + cuiSide, 6), cuiBlack);

    pkVideo->Play();
    EXPECT_TRUE(Playing(*pkVideo));
    Tick(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u);
    Draw(*pkVideo);
    EXPECT_EQ(Mismatches(4, 6, 1, 2), 0);
    EXPECT_EQ(FrameImageMismatches(*pkVideo, 1), 0);
    // Position 1 + 100 / 40 = 3.5, and the frame shown is the whole part, 3.
    Tick(100);  // 2.5 frame durations late: position 3.5 shows frame 3
    EXPECT_FLOAT_EQ(pkVideo->GetPosition(), 3.5f);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 3u);
    Draw(*pkVideo);
    EXPECT_EQ(Mismatches(4, 6, 3, 2), 0);
    EXPECT_EQ(FrameImageMismatches(*pkVideo, 3), 0);
    // 3.5 + 1 = 4.5 goes past the last frame (3). Without loop, playback stops and both position
    // and picture go back to 0.
    Tick(40);  // the end without loop: stopped on frame 0
    EXPECT_FALSE(Playing(*pkVideo));
    EXPECT_EQ(pkVideo->GetPosition(), 0);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    Draw(*pkVideo);
    EXPECT_EQ(Mismatches(4, 6, 0, 2), 0);
}

TEST_F(GUIVideoTest, PauseResumeStopLoopAndTheStartFrame)
{
    Provide(ceMovie, "four.avi", Video(4));
    CGUIVideo* pkVideo = new CGUIVideo(m_pkRoot.get(), 0, 0, cuiSide, cuiSide, ID(5));
    // The start frame is set before SetMovie, so loading shows frame 2 and sets the position to 2.
    pkVideo->SetStartFrame(2);
    pkVideo->SetMovie(ceMovie);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 2u) << "shown after loading";
    EXPECT_EQ(pkVideo->GetPosition(), 2) << "playback starts from the frame shown";
    pkVideo->GotoFrame(0);
    pkVideo->Play();
    Tick(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u);
    pkVideo->Pause();
    // While paused, 200 ms of clock moves nothing.
    Tick(200);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u);
    pkVideo->Resume();
    EXPECT_TRUE(Playing(*pkVideo));
    Tick(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 2u);
    pkVideo->Stop();
    EXPECT_FALSE(Playing(*pkVideo));
    EXPECT_EQ(pkVideo->GetPosition(), 2);
    // Here the start frame and the frame reached by playing are both 2.
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 2u) << "the start frame";

    pkVideo->Play();
    // Four 40 ms ticks from frame 2 run past the last frame.
    for (int i = 0; i < 3; ++i)
        Tick(40);
    Tick(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u) << "the end without loop shows frame 0";
    EXPECT_FALSE(Playing(*pkVideo));

    pkVideo->SetLoop(true);
    pkVideo->Play();
    // With loop on, the fourth tick from frame 0 reaches position 4, which wraps to 0. Playback
    // goes on, and the next tick shows frame 1.
    for (int i = 0; i < 4; ++i)
        Tick(40);
    EXPECT_TRUE(Playing(*pkVideo)) << "a loop goes on";
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    Tick(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u);

    // A frame beyond the last keeps the current one, decoded and shown again.
    pkVideo->Pause();
    Draw(*pkVideo);
    // The screen is blanked by hand, not through Draw, so the DoDraw below has to paint the frame
    // again.
    std::fill(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end(), cuiBlack);
    // Only frames 0 to 3 exist, so frame 9 is ignored and frame 1 stays.
    pkVideo->GotoFrame(9);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u);
    EXPECT_TRUE(pkVideo->DoDraw());
    EXPECT_EQ(Mismatches(0, 0, 1, 2), 0);

    pkVideo->SetAutoStart(true);
    // The video was paused, and switching auto-start on starts it.
    EXPECT_TRUE(Playing(*pkVideo)) << "turning auto-start on plays";
}

// A jump is a transport: playback goes on from the frame it shows, paused or playing, and a
// frame beyond the last moves neither picture nor position.
TEST_F(GUIVideoTest, PlayGoesOnFromTheFrameAJumpShows)
{
    Provide(ceMovie, "eight.avi", Video(8));
    CGUIVideo* pkVideo = new CGUIVideo(m_pkRoot.get(), 0, 0, cuiSide, cuiSide, ID(5));
    pkVideo->SetMovie(ceMovie);
    // GotoFrame on a stopped video sets where Play begins: one tick later it shows frame 6.
    pkVideo->GotoFrame(5);
    pkVideo->Play();
    Tick(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 6u) << "from a stopped video";
    // 6 + 60 / 40 = 7.5 shows frame 7, the last of the 8.
    Tick(60);  // half a frame late: position 7.5
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 7u);
    // The jump sets the position straight away, and the next tick goes on from 2 to 3.
    pkVideo->GotoFrame(2);  // back, while playing
    EXPECT_EQ(pkVideo->GetPosition(), 2);
    Tick(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 3u) << "the next tick does not undo the jump";
    pkVideo->Pause();
    // Only frames 0 to 7 exist, so the position stays at 3.
    pkVideo->GotoFrame(9);
    EXPECT_EQ(pkVideo->GetPosition(), 3);
    pkVideo->GotoFrame(6);
    pkVideo->Resume();
    Tick(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 7u) << "from a paused video";
    Draw(*pkVideo);
    EXPECT_EQ(Mismatches(0, 0, 7, 2), 0);
}

TEST_F(GUIVideoTest, TheTimerIntervalIsOneFrameAndNeverZero)
{
    const struct
    {
        uint32_t uiMicroSeconds;
        unsigned uiFrames;
        uB_UInt uiInterval;
        uB_UInt uiLengthMS;
    } akCases[] = {
        {40000, 250, 40, 10000},
        {33367, 3, 33, 100},
        {1000, 2, 1, 2},
        {999, 2, 1, 1},  // would be 0: runs at 1 ms
        {0, 2, 1, 0},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.uiMicroSeconds);
        // Every frame the same picture: only the count matters here.
        std::vector<Bytes_t> akFrames(k.uiFrames, FrameJpeg(0));
        AviSpec s;
        s.uiWidth = cuiSide;
        s.uiHeight = cuiSide;
        s.uiMicroSecPerFrame = k.uiMicroSeconds;
        // Each case overwrites timed.avi and registers it again under the same ID.
        Provide(ceMovie, "timed.avi", BuildAvi(s, FrameChunks(akFrames), k.uiFrames));
        CGUIVideo kVideo(m_pkRoot.get(), 0, 0, cuiSide, cuiSide, ID(5));
        kVideo.SetMovie(ceMovie);
        ASSERT_EQ(kVideo.GetLengthInFrames(), k.uiFrames);
        EXPECT_EQ(kVideo.GetFrameInterval(), k.uiInterval);
        EXPECT_EQ(kVideo.GetLengthInMS(), k.uiLengthMS);
        kVideo.Play();
        // A single interval's tick always moves exactly one frame, even at the 1 ms minimum.
        Tick(k.uiInterval);
        EXPECT_EQ(kVideo.GetCurrentFrame(), 1u) << "one frame per interval";
        // The position stays at or above 0, even for the file with zero duration.
        EXPECT_GE(kVideo.GetPosition(), 0.0f);
    }
}

TEST_F(GUIVideoTest, TheSameMovieIsNotReloadedButAChangedResourceIs)
{
    Provide(ceMovie, "four.avi", Video(4));
    Provide(ceOtherMovie, "two.avi", Video(2));
    {
        CGUIVideo kVideo(m_pkRoot.get(), 0, 0, cuiSide, cuiSide, ID(5));
        kVideo.SetMovie(ceMovie);
        CTraceCapture kTrace;
        // Setting the same ID again neither loads anything nor adds a resource request.
        kVideo.SetMovie(ceMovie);
        EXPECT_EQ(kTrace.Count(cpcAllocating), 0u);
        EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceMovie), 1);
        // A resource change forces one full reload.
        kVideo.OnResourceChange();
        EXPECT_EQ(kTrace.Count(cpcAllocating), 1u);
        EXPECT_EQ(kVideo.GetLengthInFrames(), 4u);

        kVideo.SetMovie(ceOtherMovie);
        EXPECT_EQ(kVideo.GetLengthInFrames(), 2u);
        // Switching movies gives up the old movie's request and takes one on the new movie.
        EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceMovie), 0);
        EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceOtherMovie), 1);
        EXPECT_EQ(kVideo.GetMovie(), ceOtherMovie);
    }
    // The control's destructor released its request when the block closed.
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceOtherMovie), 0);
}

TEST_F(GUIVideoTest, TheTimeBarIsGreyAtFrameZeroAndFillsBlueAfter)
{
    Provide(ceMovie, "four.avi", Video(4));
    // The control is 30 x 20, larger than the 16 x 16 frame. The time bar takes rows 10 to 19, so
    // row 9 and column 30 are not part of it.
    CGUIVideo* pkVideo = new CGUIVideo(m_pkRoot.get(), 0, 0, 30, 20, ID(5));
    pkVideo->SetMovie(ceMovie);
    pkVideo->SetShowTimeBar(true);
    const uB_UInt cuiGrey = 0xFF888888u;
    const uB_UInt cuiBlue = 0xFF0000FFu;
    Draw(*pkVideo);
    for (int x : {0, 15, 29})
    {
        EXPECT_EQ(m_pkScreen->At(x, 10), cuiGrey) << x;
        EXPECT_EQ(m_pkScreen->At(x, 19), cuiGrey) << x;
    }
    EXPECT_NE(m_pkScreen->At(15, 9), cuiGrey) << "10 rows high";
    EXPECT_EQ(m_pkScreen->At(30, 15), cuiBlack);

    // The bar fills by frame over the last frame index: 2 / 3 of 30 is 20, so columns 0 to 19 are
    // blue and 20 to 29 grey.
    pkVideo->GotoFrame(2);  // 2 of 3: two thirds of 30
    Draw(*pkVideo);
    EXPECT_EQ(m_pkScreen->At(0, 15), cuiBlue);
    EXPECT_EQ(m_pkScreen->At(19, 15), cuiBlue);
    EXPECT_EQ(m_pkScreen->At(20, 15), cuiGrey);
    EXPECT_EQ(m_pkScreen->At(29, 15), cuiGrey);
}

TEST_F(GUIVideoTest, FilesThatCannotBeLoadedLeaveTheRedDiagonal)
{
    const Bytes_t aGood = Video(3);
    // The first half of a valid three-frame file.
    Bytes_t aCut(aGood.begin(), aGood.begin() + aGood.size() / 2);
    Bytes_t aDamaged = aGood;
    // The first 40 bytes are left alone. From there on, every seventh byte becomes b * 31 + 17
    // modulo 256, the same bytes every run.
    for (size_t i = 40; i < aDamaged.size(); i += 7)
        aDamaged[i] = static_cast<uint8_t>(aDamaged[i] * 31 + 17);
    AviSpec kHuge;
    // The control is expected to refuse a width of 40000 and fail to load this file.
    kHuge.uiWidth = 40000;
    kHuge.uiHeight = 16;
    AviSpec kEmpty;
    kEmpty.uiWidth = 0;
    const struct
    {
        const char* pcName;
        Bytes_t aFile;
        bool bMayLoad;  // scattered damage may spare every part the decoder needs
    } akCases[] = {
        {"cut in half", aCut, false},
        {"damaged", aDamaged, true},
        {"too wide", BuildAvi(kHuge, FrameChunks({FrameJpeg(0)}), 1), false},
        {"no width", BuildAvi(kEmpty, FrameChunks({FrameJpeg(0)}), 1), false},
        {"not a video", Bytes_t(300, 0x41), false},
        {"empty", Bytes_t(), false},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Each case loads a good movie and plays it, then switches to the bad file. The failure
        // has to drop a video that is loaded and playing.
        Provide(ceMovie, "good.avi", aGood);
        Provide(ceOtherMovie, "bad.avi", k.aFile);
        CGUIVideo* pkVideo = new CGUIVideo(m_pkRoot.get(), 2, 4, 20, 16, ID(5));
        pkVideo->SetMovie(ceMovie);
        ASSERT_NE(pkVideo->GetImageID(), DUMMY_IMAGE);
        const ImageResource_t eImage = pkVideo->GetImageID();
        pkVideo->Play();
        pkVideo->SetMovie(ceOtherMovie);
        if (k.bMayLoad && pkVideo->GetImageID() != DUMMY_IMAGE)
        {
            // Damage that spares what the decoder needs may still load; it must then play safely.
            for (int i = 0; i < 5; ++i)
                Tick(40);
            Draw(*pkVideo);
            delete pkVideo;
            continue;
        }
        // Once loading fails, no request remains on the previous frame image.
        EXPECT_EQ(Resources().GetImageRequestCount(eImage) <= 0, true) << "the old frame image is gone";
        Draw(*pkVideo);
        ExpectRedDiagonal(2, 4, 20, 16);
        // Ticks, a jump and Play on the failed control must leave it without an image.
        for (int i = 0; i < 5; ++i)
            Tick(40);
        pkVideo->GotoFrame(1);
        pkVideo->Play();
        Tick(40);
        EXPECT_EQ(pkVideo->GetImageID(), DUMMY_IMAGE);
        delete pkVideo;
    }

    // A missing file and an ID without a path: the same.
    CGUIVideo* pkVideo = new CGUIVideo(m_pkRoot.get(), 2, 4, 20, 16, ID(5));
    // SetMovie by path also accepts a file that does not exist, and ID 3 was never registered.
    // Both end like the bad files.
    pkVideo->SetMovie(uB_String((m_kDir / "missing.avi").c_str()));
    EXPECT_EQ(pkVideo->GetImageID(), DUMMY_IMAGE);
    pkVideo->SetMovie(static_cast<GeneralResource_t>(3));
    Draw(*pkVideo);
    ExpectRedDiagonal(2, 4, 20, 16);
}

// ---- streams ----

TEST_F(GUIVideoTest, WrittenAndReadBackThroughTheFactoryInEveryFormat)
{
    Provide(ceMovie, "four.avi", Video(4));
    CGUIVideo* pkVideo = new CGUIVideo(m_pkRoot.get(), 4, 6, cuiSide, cuiSide, ID(5));
    // Each setting is given a value that differs from its default, so the read-back copy proves
    // the record carries it.
    pkVideo->SetStartFrame(1);
    pkVideo->SetMovie(ceMovie);
    pkVideo->SetLoop(true);
    pkVideo->SetShowTimeBar(true);
    pkVideo->SetAutoStart(true);
    // Pause happens after auto-start has begun playing. The copy's state below shows that the
    // pause is not carried over.
    pkVideo->Pause();
    Draw(*pkVideo);
    // The pixels of the original are kept as a reference; each copy must draw the same pixels.
    const std::vector<uB_UInt> akDrawn = m_pkScreen->m_akFrame;
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkVideo);
        CGUIVideo* pkCopy = dynamic_cast<CGUIVideo*>(pkRead.get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetMovie(), ceMovie);
        EXPECT_EQ(pkCopy->GetStartFrame(), 1u);
        EXPECT_TRUE(pkCopy->GetLoop());
        EXPECT_TRUE(pkCopy->GetShowTimeBar());
        EXPECT_TRUE(pkCopy->GetAutoStart());
        EXPECT_TRUE(Playing(*pkCopy)) << "auto-start";
        EXPECT_EQ(pkCopy->GetCurrentFrame(), 1u);
        // Each copy holds its own request on the movie, in addition to the original's.
        EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceMovie), 2);
        // The copy is put under the root so Draw's invalidation covers it, and it is deleted by
        // hand at the end of the iteration.
        m_pkRoot->AddObject(pkRead.release());
        Draw(*pkCopy);
        EXPECT_EQ(m_pkScreen->m_akFrame, akDrawn);
        delete pkCopy;
    }
    // Deleting every copy leaves only the original's request.
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceMovie), 1);
}

TEST_F(GUIVideoTest, TheOlderRecordAndRefusedVersions)
{
    Provide(ceMovie, "four.avi", Video(4));
    CGUIObject kObject(nullptr, 4, 6, cuiSide, cuiSide, ID(5));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // A hand-written version 1 record: the class ID, version 1, the base object's fields, then
        // the movie, the start frame 3, the auto-start and loop flags, and no time-bar field.
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIVideo");
            rkWriter.WriteInt(GUI_VIDEO, "ControlClassID");
            rkWriter.WriteInt(1, "ClassVersion");
            kObject.WriteToStream(false);
            rkWriter.WriteCommentTag("GUIVideo");
            rkWriter.WriteGeneralResourceID(ceMovie, "VideoID");
            rkWriter.WriteUInt(3, "StartFrame");
            rkWriter.WriteBool(false, "AutoStart");
            rkWriter.WriteBool(true, "Loop");
            rkWriter.WriteCommentTag("/GUIVideo");
            rkWriter.WriteCommentTag("/GUIVideo");
        });
        std::unique_ptr<CGUIObject> pkRead;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
            pkRead.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream());
        });
        CGUIVideo* pkVideo = dynamic_cast<CGUIVideo*>(pkRead.get());
        ASSERT_NE(pkVideo, nullptr);
        // The version 1 record shows its start frame when loaded. The time bar stays off, and with
        // auto-start false nothing plays.
        EXPECT_EQ(pkVideo->GetCurrentFrame(), 3u);
        EXPECT_TRUE(pkVideo->GetLoop());
        EXPECT_FALSE(pkVideo->GetShowTimeBar());
        EXPECT_FALSE(Playing(*pkVideo));
    }
    const StreamFormat kXml = AllStreamFormats()[0];
    // Versions 0 and 3 are outside what ReadFromStream accepts. A stream holding only the version
    // makes it throw CGUIStreamingException.
    for (int iVersion : {0, 3})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes =
            StreamOut(kXml, [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(iVersion, "ClassVersion"); });
        CGUIVideo kVideo;
        EXPECT_THROW(StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { kVideo.ReadFromStream(); }),
                     CGUIStreamingException);
    }
}
}  // namespace
