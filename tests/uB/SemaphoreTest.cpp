// Tests of uB_Semaphore: try-enter, time-outs, unbounded count and blocking waits.
#include "uB_Semaphore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <string>
#include <thread>

namespace
{
double MsSince(std::chrono::steady_clock::time_point kStart)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}
}  // namespace

TEST(Semaphore, UncreatedRefusesEverything)
{
    uB_Semaphore kSema;
    EXPECT_FALSE(kSema.Enter(0));
    EXPECT_FALSE(kSema.Leave());
}

TEST(Semaphore, TryEnterOnTakenReturnsFalseAtOnce)
{
    uB_Semaphore kSema;
    ASSERT_TRUE(kSema.Create("TestSemaphore"));
    EXPECT_TRUE(kSema.Create("again"));  // harmless second create
    EXPECT_TRUE(kSema.Enter(0));
    // The shortest of a few tries: a loaded machine may take the processor away in any one.
    double dShortest = 1e9;
    for (int i = 0; i < 5; ++i)
    {
        const auto kStart = std::chrono::steady_clock::now();
        EXPECT_FALSE(kSema.Enter(0));
        dShortest = std::min(dShortest, MsSince(kStart));
    }
    EXPECT_LT(dShortest, 20.0);
    EXPECT_TRUE(kSema.Leave());
    EXPECT_TRUE(kSema.Enter(0));
    EXPECT_TRUE(kSema.Leave());
}

TEST(Semaphore, TimeoutWaitsAboutTheGivenTime)
{
    uB_Semaphore kSema;
    ASSERT_TRUE(kSema.Create("T"));
    ASSERT_TRUE(kSema.Enter(0));
    const auto kStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(kSema.Enter(60));
    const double dMs = MsSince(kStart);
    EXPECT_GE(dMs, 59.0);
    EXPECT_LT(dMs, 500.0);
    kSema.Leave();
}

// Time-outs whose deadline lies past the next whole second of the monotonic clock (the clock the
// semaphore measures on): the nanoseconds of the deadline must carry into the seconds, else the
// wait fails at once. Each wait starts a little before a second ends and ends a little after.
TEST(Semaphore, TimeoutAcrossASecondBoundaryWaitsItsTime)
{
    constexpr long lNsPerMs = 1000000L;
    constexpr long lLead = 20 * lNsPerMs;  // the wait starts this long before the second ends
    const struct
    {
        uB_UInt uiTimeout;
        int iLeaveAfterMs;  // another thread leaves after this long; 0 for none
        bool bEntered;
    } akCases[] = {
        {40, 0, false},
        {300, 0, false},
        {1060, 0, false},
        {1500, 100, true},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE("time-out " + std::to_string(k.uiTimeout) + " ms, leave after " +
                     std::to_string(k.iLeaveAfterMs) + " ms");
        uB_Semaphore kSema;
        ASSERT_TRUE(kSema.Create("T"));
        ASSERT_TRUE(kSema.Enter(0));
        // Started before the wait is lined up, so that starting it takes nothing of the lead.
        std::promise<void> kGo;
        std::thread kLeaver;
        if (k.iLeaveAfterMs > 0)
            kLeaver = std::thread([&, kStarted = kGo.get_future()] {
                kStarted.wait();
                std::this_thread::sleep_for(std::chrono::milliseconds(k.iLeaveAfterMs));
                kSema.Leave();
            });
        // Sleep to just before a second ends; a late wake-up (a loaded machine) tries the next one.
        timespec kNow = {0, 0};
        for (int iTry = 0; iTry < 10; ++iTry)
        {
            clock_gettime(CLOCK_MONOTONIC, &kNow);
            const timespec kWake = {kNow.tv_sec + (kNow.tv_nsec < 1000000000L - lLead ? 0 : 1), 1000000000L - lLead};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &kWake, nullptr) != 0)
            {
            }
            clock_gettime(CLOCK_MONOTONIC, &kNow);
            if (kNow.tv_nsec >= 1000000000L - lLead && kNow.tv_nsec < 1000000000L - lLead / 2)
                break;
        }
        EXPECT_GE(kNow.tv_nsec, 1000000000L - lLead) << "never woke before a second ended";
        EXPECT_GE(kNow.tv_nsec + static_cast<long>(k.uiTimeout % 1000) * lNsPerMs, 1000000000L)
            << "the case does not cross the second";
        const auto kStart = std::chrono::steady_clock::now();
        kGo.set_value();
        EXPECT_EQ(kSema.Enter(k.uiTimeout), k.bEntered);
        const double dMs = MsSince(kStart);
        const double dWanted = k.bEntered ? k.iLeaveAfterMs : k.uiTimeout;
        EXPECT_GE(dMs, dWanted - 1.0);
        EXPECT_LT(dMs, dWanted + 500.0);
        if (kLeaver.joinable())
            kLeaver.join();
    }
}

TEST(Semaphore, CountHasNoUpperBound)
{
    uB_Semaphore kSema;
    ASSERT_TRUE(kSema.Create("T"));
    EXPECT_TRUE(kSema.Leave());
    EXPECT_TRUE(kSema.Leave());
    EXPECT_TRUE(kSema.Enter(0));
    EXPECT_TRUE(kSema.Enter(0));
    EXPECT_TRUE(kSema.Enter(0));
    EXPECT_FALSE(kSema.Enter(0));
}

TEST(Semaphore, InfiniteWaitBlocksUntilLeave)
{
    uB_Semaphore kSema;
    ASSERT_TRUE(kSema.Create("T"));
    ASSERT_TRUE(kSema.Enter(0));
    std::atomic<bool> bEntered{false};
    std::thread kWaiter([&] {
        EXPECT_TRUE(kSema.Enter(0xFFFFFFFFu));
        bEntered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(bEntered.load());
    EXPECT_TRUE(kSema.Leave());
    kWaiter.join();
    EXPECT_TRUE(bEntered.load());
}

TEST(Semaphore, TimedWaitWakesOnLeave)
{
    uB_Semaphore kSema;
    ASSERT_TRUE(kSema.Create("T"));
    ASSERT_TRUE(kSema.Enter(0));
    std::thread kLeaver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kSema.Leave();
    });
    const auto kStart = std::chrono::steady_clock::now();
    EXPECT_TRUE(kSema.Enter(5000));
    EXPECT_LT(MsSince(kStart), 2000.0);
    kLeaver.join();
}

TEST(Semaphore, MutualExclusionUnderContention)
{
    uB_Semaphore kSema;
    ASSERT_TRUE(kSema.Create("T"));
    int iCounter = 0;
    auto kWork = [&] {
        for (int i = 0; i < 2000; ++i)
        {
            ASSERT_TRUE(kSema.Enter(0xFFFFFFFFu));
            ++iCounter;
            kSema.Leave();
        }
    };
    std::thread a(kWork), b(kWork), c(kWork);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(iCounter, 6000);
}
