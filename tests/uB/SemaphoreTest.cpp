// Tests of uB_Semaphore: try-enter, time-outs, unbounded count and blocking waits.
#include "uB_Semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
    const auto kStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(kSema.Enter(0));
    EXPECT_LT(MsSince(kStart), 20.0);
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
