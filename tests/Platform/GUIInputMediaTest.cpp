// Tests of the input media: the wait for input, the queue's overload rule and recovery, unqueued mode and settings.
#include "GUIComponentManager.h"
#include "GUIInputMedia.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUITimer.h"
#include "RecordingGfxWrap.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::atomic<int> g_iLiveEvents(0);

// Events that count themselves, so that a test sees which ones the media deleted.
class CMove : public CGUIMouseEvent
{
public:
    explicit CMove(int iX = 0) : CGUIMouseEvent(ET_MOUSEMOVE, iX, 0, false, false, 0, 0.0f) { ++g_iLiveEvents; }
    ~CMove() override { --g_iLiveEvents; }
};

class CKey : public CGUIKeyboardEvent
{
public:
    CKey() : CGUIKeyboardEvent(ET_KEYDOWN, 0, GK_ACTION, 0) { ++g_iLiveEvents; }
    ~CKey() override { --g_iLiveEvents; }
};

class CClick : public CGUIMouseEvent
{
public:
    CClick() : CGUIMouseEvent(ET_LBUTTONDOWN, 0, 0, true, false, 0, 0.0f) { ++g_iLiveEvents; }
    ~CClick() override { --g_iLiveEvents; }
};

// A back end whose polls the test scripts; the clock may move on with every poll.
class CTestMedia : public CGUIInputMedia
{
public:
    CTestMedia(uB_Bool bQueued, AcquisitionType_t eType) : CGUIInputMedia(bQueued, eType) {}

    void PollEvent() override
    {
        ++m_iPolls;
        if (m_kOnPoll)
            m_kOnPoll(m_iPolls);
    }

    CGUIEvent* Retrieve() { return RetrieveEvent(); }
    uB_Bool StopIdleFlag() const { return m_bStopIdle; }

    int m_iPolls = 0;
    std::function<void(int)> m_kOnPoll;
};

// Step mode freezes the clock; the test moves it.
class GUIInputMediaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_iLiveEvents = 0;
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGUITimer::CreateInstance();
        Timer().SetStepMode(true);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteTimer();
        EXPECT_EQ(g_iLiveEvents.load(), 0) << "an event leaked or was deleted twice";
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    static void Advance(uB_UInt uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
    }

    // Takes everything out, oldest first, and deletes it; returns a description ("M3" a move at x 3, "K" a key).
    static std::string Drain(CTestMedia& rkMedia)
    {
        std::string kOut;
        while (CGUIEvent* pk = rkMedia.Retrieve())
        {
            if (pk->GetType() == ET_MOUSEMOVE)
                kOut += "M" + std::to_string(static_cast<CGUIMouseEvent*>(pk)->GetX());
            else if (pk->GetType() == ET_KEYDOWN)
                kOut += "K";
            else
                kOut += "B";
            delete pk;
        }
        return kOut;
    }
};
}  // namespace

TEST_F(GUIInputMediaTest, ConstructionDefaultsAndSemaphoreMessage)
{
    CTraceCapture kCapture;
    {
        CTestMedia kQueued(true, CGUIInputMedia::Polling);
        EXPECT_EQ(kQueued.GetSleepInterval(), 10u);
        EXPECT_EQ(kQueued.GetMaxEventThreshold(), 10u);
        EXPECT_EQ(kQueued.GetMinEventThreshold(), 5u);
        EXPECT_EQ(kQueued.GetRotation(), CGUIInputMedia::ROTATION_0);
        EXPECT_FALSE(kQueued.GetDebugMode());
        EXPECT_FALSE(kQueued.GetMulitpleTouches());
        EXPECT_FALSE(kQueued.IsOverloaded());
    }
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputMedia: Semaphore created\n"), 1u);
    CTestMedia kUnqueued(false, CGUIInputMedia::Polling);
    EXPECT_EQ(kCapture.Count("Semaphore created"), 1u) << "only queued media create the semaphore";
}

TEST_F(GUIInputMediaTest, IdleTimeZeroPollsExactlyOnce)
{
    CTestMedia kMedia(true, CGUIInputMedia::Polling);
    EXPECT_EQ(kMedia.GetEvent(0), nullptr);
    EXPECT_EQ(kMedia.m_iPolls, 1);
    EXPECT_EQ(kMedia.GetIdleTime(), 0u);

    // With an event ready the single poll hands it out.
    kMedia.m_kOnPoll = [&](int) { kMedia.AddEvent(new CKey()); };
    CGUIEvent* pk = kMedia.GetEvent(0);
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->GetType(), ET_KEYDOWN);
    EXPECT_EQ(kMedia.m_iPolls, 2);
    delete pk;
}

// The number of polls of one wait, the clock moving by a fixed step at each poll: the wait ends
// once the clock has passed its end, the last stretch of less than one interval is polled
// without sleeping, and an event ends it at once.
TEST_F(GUIInputMediaTest, PollsUntilTheIdleTimeHasPassed)
{
    struct Case
    {
        uB_UInt uiIdle;
        uB_UInt uiStep;       // ms the clock moves per poll
        int iEventAtPoll;     // 0: none
        int iExpectedPolls;
        bool bEvent;
    };
    const Case akCases[] = {
        {35, 10, 0, 4, false},   // 10, 20, 30 (left 5: no sleep), 40 > end
        {30, 10, 0, 3, false},   // 10, 20 (left 10: no sleep), 30 reaches the end exactly
        {5, 1, 0, 5, false},     // below the interval: polled at every ms
        {1000, 10, 3, 3, true},  // an event ends the wait
        {0, 0, 0, 1, false},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE("idle " + std::to_string(k.uiIdle) + " step " + std::to_string(k.uiStep));
        CTestMedia kMedia(true, CGUIInputMedia::Polling);
        kMedia.m_kOnPoll = [&](int iPoll) {
            Advance(k.uiStep);
            if (iPoll == k.iEventAtPoll)
                kMedia.AddEvent(new CKey());
        };
        CGUIEvent* pk = kMedia.GetEvent(k.uiIdle);
        EXPECT_EQ(pk != nullptr, k.bEvent);
        EXPECT_EQ(kMedia.m_iPolls, k.iExpectedPolls);
        EXPECT_EQ(kMedia.GetIdleTime(), k.uiIdle);
        delete pk;
    }
}

TEST_F(GUIInputMediaTest, CallbackMediaAreNeverPolled)
{
    CTestMedia kMedia(true, CGUIInputMedia::Callback);
    kMedia.AddEvent(new CKey());
    CGUIEvent* pk = kMedia.GetEvent(0);
    EXPECT_NE(pk, nullptr);
    delete pk;
    EXPECT_EQ(kMedia.m_iPolls, 0);
}

TEST_F(GUIInputMediaTest, StopIdleEndsTheWaitAndIsCleared)
{
    Timer().SetStepMode(false);
    CTestMedia kMedia(true, CGUIInputMedia::Polling);

    // Set before the wait: one poll, no event, flag cleared.
    kMedia.StopIdle();
    EXPECT_EQ(kMedia.GetEvent(100000), nullptr);
    EXPECT_EQ(kMedia.m_iPolls, 1);
    EXPECT_FALSE(kMedia.StopIdleFlag());

    // From another thread during a long wait.
    std::thread kWaker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        kMedia.StopIdle();
    });
    const auto kStart = std::chrono::steady_clock::now();
    EXPECT_EQ(kMedia.GetEvent(100000), nullptr);
    const auto kTook = std::chrono::steady_clock::now() - kStart;
    kWaker.join();
    EXPECT_LT(kTook, std::chrono::seconds(5));
    EXPECT_FALSE(kMedia.StopIdleFlag());
    EXPECT_GT(kMedia.m_iPolls, 2) << "the wait polled at each sleep interval";

    // The next wait is not cut short by the old request.
    Timer().SetStepMode(true);
    kMedia.m_iPolls = 0;
    kMedia.m_kOnPoll = [&](int) { Advance(10); };
    EXPECT_EQ(kMedia.GetEvent(50), nullptr);
    EXPECT_EQ(kMedia.m_iPolls, 5);
}

// Overload rule as a table: the events queued before (one letter each: K key, B button, M mouse
// move at the letter's position), the event added (a move is added at x 99), and what the queue
// then holds, oldest first. With the defaults eleven events queue normally; the twelfth arrival
// overloads the queue and is already treated by the overload rule.
TEST_F(GUIInputMediaTest, OverloadedQueueTakesOnlyMouseMoves)
{
    struct Case
    {
        const char* pcName;
        std::string kBefore;
        char cAdded;
        std::string kExpected;
        bool bOverloaded;
    };
    const Case akCases[] = {
        {"ten, then a key still queues", "KKKKKKKKKK", 'K', "KKKKKKKKKKK", false},
        {"eleven, a key is dropped", "KKKKKKKKKKK", 'K', "KKKKKKKKKKK", true},
        {"eleven, a button is dropped", "KKKKKKKKKKK", 'B', "KKKKKKKKKKK", true},
        {"eleven keys, a move is appended", "KKKKKKKKKKK", 'M', "KKKKKKKKKKKM99", true},
        {"a move replaces the move at the end", "KKKKKKKKKKM", 'M', "KKKKKKKKKKM99", true},
        {"a move replaces every move at the end", "KKKKKKKKKMM", 'M', "KKKKKKKKKM99", true},
        {"moves before a key stay", "MMKKKKKKKKK", 'M', "M0M1KKKKKKKKKM99", true},
        {"only moves: one is left", "MMMMMMMMMMM", 'M', "M99", true},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTestMedia kMedia(true, CGUIInputMedia::Callback);
        for (size_t i = 0; i < k.kBefore.size(); ++i)
        {
            const char c = k.kBefore[i];
            kMedia.AddEvent(c == 'K' ? static_cast<CGUIEvent*>(new CKey())
                                     : c == 'B' ? static_cast<CGUIEvent*>(new CClick()) : new CMove(static_cast<int>(i)));
        }
        EXPECT_FALSE(kMedia.IsOverloaded());
        kMedia.AddEvent(k.cAdded == 'K' ? static_cast<CGUIEvent*>(new CKey())
                                        : k.cAdded == 'B' ? static_cast<CGUIEvent*>(new CClick()) : new CMove(99));
        EXPECT_EQ(kMedia.IsOverloaded(), k.bOverloaded);
        EXPECT_EQ(Drain(kMedia), k.kExpected);
    }
}

TEST_F(GUIInputMediaTest, OverloadIsLoggedAndBoundsTheQueue)
{
    CTraceCapture kCapture;
    CTestMedia kMedia(true, CGUIInputMedia::Callback);
    for (int i = 0; i < 11; ++i)
        kMedia.AddEvent(new CKey());
    EXPECT_EQ(kCapture.Count("Deactivate"), 0u);
    kMedia.AddEvent(new CMove(1));
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputMedia::AddEvent: Deactivate Queue for Events.\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputMedia::AddEvent: Number of Events: 11.\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputMedia::AddEvent: dropped 0 events.\n"), 1u);
    // A flood of moves keeps the queue at twelve.
    for (int i = 0; i < 100; ++i)
        kMedia.AddEvent(new CMove(2));
    EXPECT_EQ(kMedia.GetNumberOfQueuedEvents(), 12u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputMedia::AddEvent: dropped 1 events.\n"), 100u);
    EXPECT_EQ(kCapture.Count("Deactivate"), 1u) << "the state change is logged once";
    Drain(kMedia);
}

// After an overload the queue takes all events again at the removal that leaves four waiting.
TEST_F(GUIInputMediaTest, OverloadedQueueRecoversBelowTheMinimum)
{
    CTraceCapture kCapture;
    CTestMedia kMedia(true, CGUIInputMedia::Callback);
    for (int i = 0; i < 11; ++i)
        kMedia.AddEvent(new CKey());
    kMedia.AddEvent(new CMove(0));
    ASSERT_TRUE(kMedia.IsOverloaded());
    ASSERT_EQ(kMedia.GetNumberOfQueuedEvents(), 12u);
    for (uB_UInt uiLeft = 11; uiLeft >= 5; --uiLeft)
    {
        delete kMedia.Retrieve();
        EXPECT_EQ(kMedia.GetNumberOfQueuedEvents(), uiLeft);
        EXPECT_TRUE(kMedia.IsOverloaded()) << uiLeft << " waiting";
        kMedia.AddEvent(new CKey());  // still dropped
        EXPECT_EQ(kMedia.GetNumberOfQueuedEvents(), uiLeft);
    }
    EXPECT_EQ(kCapture.Count("Activate Queue"), 0u);
    delete kMedia.Retrieve();
    EXPECT_EQ(kMedia.GetNumberOfQueuedEvents(), 4u);
    EXPECT_FALSE(kMedia.IsOverloaded());
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputMedia::RetrieveEvent: Activate Queue for Events.\n"), 1u);
    kMedia.AddEvent(new CKey());
    EXPECT_EQ(kMedia.GetNumberOfQueuedEvents(), 5u);
    EXPECT_EQ(Drain(kMedia), "KKKM0K");
}

TEST_F(GUIInputMediaTest, ThresholdsAreTheMediasOwn)
{
    CTestMedia kMedia(true, CGUIInputMedia::Callback);
    kMedia.SetMaxEventThreshold(2);
    kMedia.SetMinEventThreshold(1);
    EXPECT_EQ(kMedia.GetMaxEventThreshold(), 2u);
    EXPECT_EQ(kMedia.GetMinEventThreshold(), 1u);
    for (int i = 0; i < 4; ++i)
        kMedia.AddEvent(new CKey());
    EXPECT_TRUE(kMedia.IsOverloaded());
    EXPECT_EQ(kMedia.GetNumberOfQueuedEvents(), 3u);
    delete kMedia.Retrieve();
    delete kMedia.Retrieve();
    EXPECT_TRUE(kMedia.IsOverloaded()) << "one left is not below one";
    delete kMedia.Retrieve();
    EXPECT_FALSE(kMedia.IsOverloaded());
}

TEST_F(GUIInputMediaTest, UnqueuedMediaHoldOnlyTheNewestEvent)
{
    CTestMedia kMedia(false, CGUIInputMedia::Polling);
    kMedia.AddEvent(nullptr);
    EXPECT_EQ(kMedia.GetEvent(0), nullptr);
    kMedia.AddEvent(new CKey());
    kMedia.AddEvent(new CMove(7));
    EXPECT_EQ(g_iLiveEvents.load(), 1) << "the first event was deleted";
    CGUIEvent* pk = kMedia.GetEvent(0);
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->GetType(), ET_MOUSEMOVE);
    delete pk;
    EXPECT_EQ(kMedia.GetEvent(0), nullptr);
    // Unqueued media never overload.
    for (int i = 0; i < 30; ++i)
        kMedia.AddEvent(new CKey());
    EXPECT_FALSE(kMedia.IsOverloaded());
    EXPECT_EQ(g_iLiveEvents.load(), 1);
}

TEST_F(GUIInputMediaTest, NullIsIgnoredAndLeftEventsAreDeletedWithTheMedia)
{
    {
        CTestMedia kMedia(true, CGUIInputMedia::Callback);
        kMedia.AddEvent(nullptr);
        EXPECT_EQ(kMedia.GetNumberOfQueuedEvents(), 0u);
        kMedia.AddEvent(new CKey());
        kMedia.AddEvent(new CMove(1));
        EXPECT_EQ(g_iLiveEvents.load(), 2);
    }
    EXPECT_EQ(g_iLiveEvents.load(), 0);
    {
        CTestMedia kMedia(false, CGUIInputMedia::Callback);
        kMedia.AddEvent(new CKey());
    }
    EXPECT_EQ(g_iLiveEvents.load(), 0);
}

TEST_F(GUIInputMediaTest, SleepIntervalZeroIsRefusedWithAnError)
{
    CTraceCapture kCapture;
    CTestMedia kMedia(true, CGUIInputMedia::Polling);
    kMedia.SetSleepInterval(25);
    EXPECT_EQ(kMedia.GetSleepInterval(), 25u);
    kMedia.SetSleepInterval(0);
    EXPECT_EQ(kMedia.GetSleepInterval(), 25u);
    const std::vector<std::string> akLines = kCapture.Lines();
    size_t uiFound = 0;
    for (const std::string& s : akLines)
    {
        const std::string kTail = "): ERROR: CGUIInputMedia::SetSleepInterval: invalid sleep interval\n";
        if (s.size() > kTail.size() && s.compare(s.size() - kTail.size(), kTail.size(), kTail) == 0)
        {
            ++uiFound;
            EXPECT_NE(s.find("GUIInputMedia.cpp("), std::string::npos) << "with source file and line: " << s;
        }
    }
    EXPECT_EQ(uiFound, 1u);
}

TEST_F(GUIInputMediaTest, DeviceSettingsAreStored)
{
    CTestMedia kMedia(true, CGUIInputMedia::Polling);
    uB_Int iX = 0, iY = 0;
    kMedia.SetSize(640, 480);
    kMedia.GetSize(iX, iY);
    EXPECT_EQ(iX, 640);
    EXPECT_EQ(iY, 480);
    kMedia.SetOffset(-3, 0);
    kMedia.GetOffset(iX, iY);
    EXPECT_EQ(iX, -3);
    EXPECT_EQ(iY, 0) << "an offset of 0 stays 0";
    kMedia.SetMultipleTouches(true);
    EXPECT_TRUE(kMedia.GetMulitpleTouches());
    kMedia.SetRotation(CGUIInputMedia::ROTATION_270);
    EXPECT_EQ(kMedia.GetRotation(), CGUIInputMedia::ROTATION_270);
    kMedia.SetDebugMode(true);
    EXPECT_TRUE(kMedia.GetDebugMode());
}

TEST_F(GUIInputMediaTest, SizeZeroStandsForThePhysicalScreen)
{
    CRecordingGfxWrap kGfx;  // 800 x 480
    CTestMedia kMedia(true, CGUIInputMedia::Polling);
    uB_Int iX = 0, iY = 0;
    kMedia.SetSize(0, 0);
    kMedia.GetSize(iX, iY);
    EXPECT_EQ(iX, 800);
    EXPECT_EQ(iY, 480);
    kMedia.SetSize(1024, 0);
    kMedia.GetSize(iX, iY);
    EXPECT_EQ(iX, 1024);
    EXPECT_EQ(iY, 480);
}

TEST_F(GUIInputMediaTest, DeleteInstanceDestroysTheRegisteredMedia)
{
    CTraceCapture kCapture;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CTestMedia* pkMedia = new CTestMedia(true, CGUIInputMedia::Callback);
    pkMedia->AddEvent(new CKey());
    rkManager.SetInputMedia(pkMedia);
    CGUIInputMedia::DeleteInstance();
    EXPECT_FALSE(rkManager.HasInputMedia());
    EXPECT_EQ(g_iLiveEvents.load(), 0) << "the media and its queued event are gone";
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIInputMedia::DeleteInstance: Input media destruction.\n"), 1u);
    CGUIInputMedia::DeleteInstance();  // nothing registered: nothing to delete
    EXPECT_FALSE(rkManager.HasInputMedia());
}

// A callback back end adds from its own thread while the main thread takes events: every event
// is either handed out or deleted by the overload rule, none twice.
TEST_F(GUIInputMediaTest, EventsFromAnotherThreadAreNeitherLostNorDuplicated)
{
    Timer().SetStepMode(false);
    CTestMedia kMedia(true, CGUIInputMedia::Callback);
    const int ciCount = 5000;
    std::atomic<bool> bDone(false);
    std::thread kProducer([&] {
        for (int i = 0; i < ciCount; ++i)
        {
            if (i % 3 == 0)
                kMedia.AddEvent(new CKey());
            else
                kMedia.AddEvent(new CMove(i));
        }
        bDone = true;
    });
    int iTaken = 0;
    int iLastMove = -1;
    bool bOrdered = true;
    while (!bDone || kMedia.GetNumberOfQueuedEvents() > 0)
    {
        CGUIEvent* pk = kMedia.GetEvent(1);
        if (pk == nullptr)
            continue;
        ++iTaken;
        if (pk->GetType() == ET_MOUSEMOVE)
        {
            const int iX = static_cast<CGUIMouseEvent*>(pk)->GetX();
            bOrdered = bOrdered && iX > iLastMove;
            iLastMove = iX;
        }
        delete pk;
    }
    kProducer.join();
    EXPECT_GT(iTaken, 0);
    EXPECT_TRUE(bOrdered) << "moves come out in the order they went in";
    EXPECT_EQ(g_iLiveEvents.load(), 0);
}
