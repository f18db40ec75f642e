// Test helper for the Linux sound wrappers: WAV files made with sox or by hand, their sample
// bytes, a FIFO drained by a thread of the test, and waiting with a bound.
#ifndef SOUNDTESTSUPPORT_H
#define SOUNDTESTSUPPORT_H

#include "GUISoundResources.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

inline std::string ReadFileBytes(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// sox writes a sine of the given length; the test fails when it cannot.
inline void SoxSine(const std::string& kPath, const std::string& kFormat, double dSeconds)
{
    const std::string kCommand =
        "sox -n " + kFormat + " '" + kPath + "' synth " + std::to_string(dSeconds) + " sine 440 2>/dev/null";
    ASSERT_EQ(std::system(kCommand.c_str()), 0) << kCommand;
}

inline void PutLE(std::string& rk, uint32_t uiValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        rk.push_back(static_cast<char>((uiValue >> (8 * i)) & 0xFF));
}

// A plain PCM file with uiFrames frames of a counting pattern.
inline std::string HandWav(uint16_t usChannels, uint32_t uiRate, uint16_t usBits, uint32_t uiBytes)
{
    std::string kData;
    for (uint32_t i = 0; i < uiBytes; ++i)
        kData.push_back(static_cast<char>(i * 13 + 1));
    std::string k = "RIFF";
    PutLE(k, 36 + uiBytes, 4);
    k += "WAVEfmt ";
    PutLE(k, 16, 4);
    PutLE(k, 1, 2);
    PutLE(k, usChannels, 2);
    PutLE(k, uiRate, 4);
    PutLE(k, uiRate * usChannels * ((usBits + 7) / 8), 4);
    PutLE(k, usChannels * ((usBits + 7) / 8), 2);
    PutLE(k, usBits, 2);
    k += "data";
    PutLE(k, uiBytes, 4);
    return k + kData;
}

// The sample bytes of a well-formed WAV file.
inline std::string SampleBytes(const std::string& kFile)
{
    size_t tAt = 12;
    while (tAt + 8 <= kFile.size())
    {
        uint32_t uiSize = 0;
        std::memcpy(&uiSize, kFile.data() + tAt + 4, 4);
        if (kFile.compare(tAt, 4, "data") == 0)
            return kFile.substr(tAt + 8, uiSize);
        tAt += 8 + uiSize + (uiSize & 1);
    }
    return std::string();
}

// Polls the condition every millisecond for at most the bound; true when it came true.
inline bool WaitFor(const std::function<bool()>& fnCondition, int iMilliseconds = 10000)
{
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    while (!fnCondition())
    {
        if (std::chrono::steady_clock::now() > kEnd)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A FIFO whose reading end the test holds. Until Drain starts, a writer blocks once the pipe is
// full; the drain thread reads slowly, so that a sound stays inside its writes for a while.
class CDrainedFifo
{
public:
    explicit CDrainedFifo(const std::string& kPath) : m_kPath(kPath)
    {
        EXPECT_EQ(mkfifo(kPath.c_str(), 0600), 0);
        m_iReader = open(kPath.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(m_iReader, 0);
    }
    ~CDrainedFifo()
    {
        m_bStop.store(true);
        if (m_kThread.joinable())
            m_kThread.join();
        if (m_iReader >= 0)
            close(m_iReader);
    }
    // A pipe of one page holds back a writer after a few kilobytes, so that a sound stays inside
    // its writes for as long as the drain takes.
    bool ShrinkPipe() { return m_iReader >= 0 && fcntl(m_iReader, F_SETPIPE_SZ, 4096) >= 4096; }
    // Reads at most iBytesPerMs bytes per millisecond until destroyed.
    void Drain(int iBytesPerMs)
    {
        m_iBytesPerMs.store(iBytesPerMs);
        m_kThread = std::thread([this] {
            std::string kBuffer;
            while (!m_bStop.load())
            {
                kBuffer.resize(static_cast<size_t>(m_iBytesPerMs.load()));
                const ssize_t i = read(m_iReader, &kBuffer[0], kBuffer.size());
                if (i > 0)
                {
                    std::lock_guard<std::mutex> kLock(m_kMutex);
                    m_kBytes.append(kBuffer.data(), static_cast<size_t>(i));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                m_uiPasses.fetch_add(1);
            }
        });
    }
    // From now on reads at most iBytesPerMs bytes per millisecond.
    void SetPace(int iBytesPerMs) { m_iBytesPerMs.store(iBytesPerMs); }
    // Waits until the pipe is empty and what was read is kept.
    bool WaitEmpty()
    {
        int iQueued = 1;
        if (!WaitFor([&] { return ioctl(m_iReader, FIONREAD, &iQueued) == 0 && iQueued == 0; }))
            return false;
        const unsigned uiPass = m_uiPasses.load();
        return WaitFor([&] { return m_uiPasses.load() >= uiPass + 2; });
    }
    std::string Bytes() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_kBytes;
    }

private:
    std::string m_kPath;
    int m_iReader = -1;
    std::atomic<bool> m_bStop{false};
    std::atomic<unsigned> m_uiPasses{0};
    std::atomic<int> m_iBytesPerMs{1};
    std::thread m_kThread;
    mutable std::mutex m_kMutex;
    std::string m_kBytes;
};

// Two sound IDs the tests register.
const SoundResource_t eSndA = static_cast<SoundResource_t>(1);
const SoundResource_t eSndB = static_cast<SoundResource_t>(2);

#endif
