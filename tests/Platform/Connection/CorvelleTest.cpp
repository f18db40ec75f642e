// The TCP device on real loopback sockets, with the test's own sockets as the peers.
#include "Corvelle.h"

#include "../../Core/TraceCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Records what DataReceived is handed and keeps the bytes while told to.
class CDevice : public Corvelle
{
public:
    using Corvelle::Corvelle;
    // Records exactly the bytes handed in; returning false leaves them with the device, which
    // hands them again in front of later bytes.
    uB_Bool DataReceived(char* pcData, const uB_UInt& uiLength) override
    {
        m_akCalls.push_back(std::string(pcData, uiLength));
        return m_bConsume;
    }
    std::vector<std::string> m_akCalls;
    bool m_bConsume = true;
};

// A free loopback port: bound to 0, read back and released.
uint16_t FreePort()
{
    const int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in k{};
    k.sin_family = AF_INET;
    k.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(iSocket, reinterpret_cast<sockaddr*>(&k), sizeof(k));
    socklen_t t = sizeof(k);
    getsockname(iSocket, reinterpret_cast<sockaddr*>(&k), &t);
    close(iSocket);
    return ntohs(k.sin_port);
}

sockaddr_in Loopback(uint16_t usPort)
{
    sockaddr_in k{};
    k.sin_family = AF_INET;
    k.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    k.sin_port = htons(usPort);
    return k;
}

// The test's listening socket; iBacklog 0 lets one handshake wait in the queue.
int Listen(uint16_t usPort, int iBacklog = 4, int iReceiveBuffer = 0)
{
    const int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    const int iOn = 1;
    // Lets a test bind a port that FreePort has just released.
    setsockopt(iSocket, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof(iOn));
    // A small receive buffer makes the test's socket fill quickly once it stops reading.
    if (iReceiveBuffer > 0)
        setsockopt(iSocket, SOL_SOCKET, SO_RCVBUF, &iReceiveBuffer, sizeof(iReceiveBuffer));
    sockaddr_in k = Loopback(usPort);
    EXPECT_EQ(bind(iSocket, reinterpret_cast<sockaddr*>(&k), sizeof(k)), 0);
    EXPECT_EQ(listen(iSocket, iBacklog), 0);
    return iSocket;
}

int Connect(uint16_t usPort)
{
    const int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in k = Loopback(usPort);
    // On loopback this returns once the handshake is queued at the listener, before any accept.
    EXPECT_EQ(connect(iSocket, reinterpret_cast<sockaddr*>(&k), sizeof(k)), 0);
    return iSocket;
}

// Runs passes of the device until the condition holds, at most 3 s.
bool ProcessUntil(Corvelle& rk, const std::function<bool()>& fn)
{
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!fn())
    {
        if (std::chrono::steady_clock::now() > kEnd)
            return false;
        // One device pass, then a short sleep, so the loop yields between passes.
        rk.Process();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Bytes depend on position and seed, so loss, reordering or mixing shows in a comparison; for
// example i=1 with seed 1 gives (31+1)^0=32.
std::string Pattern(size_t tSize, unsigned uiSeed)
{
    std::string k(tSize, '\0');
    for (size_t i = 0; i < tSize; ++i)
        k[i] = static_cast<char>((i * 31 + uiSeed) ^ (i >> 8));
    return k;
}

// Loops because send may take only part of the data; MSG_NOSIGNAL makes a closed peer return an
// error instead of raising SIGPIPE. A failed ASSERT_GT returns from SendAll only.
void SendAll(int iSocket, const std::string& k)
{
    size_t tAt = 0;
    while (tAt < k.size())
    {
        const ssize_t i = send(iSocket, k.data() + tAt, k.size() - tAt, MSG_NOSIGNAL);
        ASSERT_GT(i, 0);
        tAt += static_cast<size_t>(i);
    }
}

// A client device connected to a listening socket of the test, and the test's end of it.
struct Pair
{
    // The members are initialised in declaration order: Listen and the device both use usPort, so
    // it must stay first.
    uint16_t usPort = FreePort();
    int iListen = Listen(usPort);
    std::unique_ptr<CDevice> pkDevice{new CDevice(uB_String("127.0.0.1"), usPort)};
    int iPeer = -1;
    Pair()
    {
        // Open only starts the connect; ProcessUntil drives it, and accept then takes the queued
        // connection.
        pkDevice->Open();
        EXPECT_TRUE(ProcessUntil(*pkDevice, [&] { return pkDevice->IsConnected(); }));
        iPeer = accept(iListen, nullptr, nullptr);
        EXPECT_GE(iPeer, 0);
    }
    ~Pair()
    {
        // The device goes first, before the sockets the test holds.
        pkDevice.reset();
        if (iPeer >= 0)
            close(iPeer);
        close(iListen);
    }
};

// With no Process between the sends, 300000 queued plus 300000 is refused with one warning, 211999
// more fills the queue to 511999, and one more byte is refused; a fresh device takes 511999 at
// once but not 512000.
TEST(Corvelle, SendQueuesAtMostOneByteLessThanTheBuffer)
{
    Pair kPair;
    CTraceCapture kCapture;
    std::string k = Pattern(511999, 1);
    EXPECT_TRUE(kPair.pkDevice->Send(&k[0], 300000));
    EXPECT_FALSE(kPair.pkDevice->Send(&k[0], 300000));
    EXPECT_EQ(kCapture.Count("WARNING: Corvelle::Send: no more space in send-buffer.\n"), 1u);
    EXPECT_TRUE(kPair.pkDevice->Send(&k[0], 211999));
    EXPECT_FALSE(kPair.pkDevice->Send(&k[0], 1));

    Pair kEmpty;
    EXPECT_TRUE(kEmpty.pkDevice->Send(&k[0], 511999));
    Pair kFull;
    std::string kMore = Pattern(512000, 2);
    EXPECT_FALSE(kFull.pkDevice->Send(&kMore[0], 512000));
}

TEST(Corvelle, SendWithoutAConnectionWarns)
{
    // A device built from a port alone listens on Open, so it is in CS_LISTENING and has no
    // connection to send on.
    CDevice kServer(FreePort());
    ASSERT_TRUE(kServer.Open());
    EXPECT_EQ(kServer.GetConnectionState(), Corvelle::CS_LISTENING);
    CTraceCapture kCapture;
    char ac[4] = {1, 2, 3, 4};
    EXPECT_FALSE(kServer.Send(ac, 4));
    // Never opened, so it warns in the same way; two warnings in all.
    CDevice kNeverOpened(uB_String("127.0.0.1"), 1);
    EXPECT_FALSE(kNeverOpened.Send(ac, 4));
    EXPECT_EQ(kCapture.Count("WARNING: Corvelle::Send: can not send without connection.\n"), 2u);
}

// Bytes that DataReceived keeps are handed again with the next ones behind them.
TEST(Corvelle, KeptBytesComeAgainWithTheNextOnes)
{
    Pair kPair;
    CDevice& rk = *kPair.pkDevice;
    rk.m_bConsume = false;
    SendAll(kPair.iPeer, "0123456789");
    // With m_bConsume false, the first call keeps all 10 bytes.
    ASSERT_TRUE(ProcessUntil(rk, [&] { return rk.m_akCalls.size() == 1; }));
    EXPECT_EQ(rk.m_akCalls[0], "0123456789");
    rk.m_bConsume = true;
    SendAll(kPair.iPeer, "abcdefghij");
    // Waits for the 20-byte call: the 10 kept bytes followed by the 10 new ones.
    ASSERT_TRUE(ProcessUntil(rk, [&] { return rk.m_akCalls.size() == 2 && rk.m_akCalls[1].size() == 20; }));
    EXPECT_EQ(rk.m_akCalls[1], "0123456789abcdefghij");
    SendAll(kPair.iPeer, "XY");
    ASSERT_TRUE(ProcessUntil(rk, [&] { return rk.m_akCalls.size() == 3; }));
    // The 20 bytes were consumed, so only the new "XY" is handed.
    EXPECT_EQ(rk.m_akCalls[2], "XY");
}

TEST(Corvelle, AFullReceiveBufferTakesNoMore)
{
    Pair kPair;
    CDevice& rk = *kPair.pkDevice;
    rk.m_bConsume = false;
    const std::string kBulk = Pattern(511000, 3);
    // The writer runs on its own thread because SendAll may block until the device reads, and the
    // device only reads inside ProcessUntil here.
    std::thread kWriter([&] { SendAll(kPair.iPeer, kBulk); });
    const bool bHeld = ProcessUntil(rk, [&] { return !rk.m_akCalls.empty() && rk.m_akCalls.back().size() == 511000; });
    kWriter.join();
    ASSERT_TRUE(bHeld);
    EXPECT_TRUE(rk.m_akCalls.back() == kBulk);
    // The buffer takes 512000, so only 1000 of these 5000 bytes fit on top of the 511000 held.
    SendAll(kPair.iPeer, Pattern(5000, 4));
    // Gives the bytes time to reach the device's socket before the single pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const size_t tCalls = rk.m_akCalls.size();
    rk.Process();
    ASSERT_EQ(rk.m_akCalls.size(), tCalls + 1);
    EXPECT_EQ(rk.m_akCalls.back().size(), 512000u);
    rk.Process();
    // A second pass with the buffer full hands nothing, so no new call is recorded.
    EXPECT_EQ(rk.m_akCalls.size(), tCalls + 1) << "a full buffer receives nothing";
}

// A server serves one client after the other; nothing of the first reaches the second.
TEST(Corvelle, AServerListensAgainWhenItsClientLeaves)
{
    const uint16_t usPort = FreePort();
    CDevice kServer(usPort);
    ASSERT_TRUE(kServer.Open());
    // The first client's bytes stay kept; the later check that the second call is exactly "two"
    // shows they were dropped when that client left.
    kServer.m_bConsume = false;
    CTraceCapture kCapture;
    const int iFirst = Connect(usPort);
    ASSERT_TRUE(ProcessUntil(kServer, [&] { return kServer.IsConnected(); }));
    EXPECT_EQ(kCapture.Count("DEBUG: Corvelle::Process: connection accepted 127.0.0.1:"), 1u);
    SendAll(iFirst, "first");
    ASSERT_TRUE(ProcessUntil(kServer, [&] { return kServer.m_akCalls.size() == 1; }));
    close(iFirst);
    // After its peer closes, the server goes back to listening on its own.
    ASSERT_TRUE(ProcessUntil(kServer, [&] { return kServer.GetConnectionState() == Corvelle::CS_LISTENING; }));
    EXPECT_EQ(kCapture.Count("DEBUG: Corvelle::Process: Connection closed by peer\n"), 1u);

    const int iSecond = Connect(usPort);
    ASSERT_TRUE(ProcessUntil(kServer, [&] { return kServer.IsConnected(); }));
    SendAll(iSecond, "two");
    ASSERT_TRUE(ProcessUntil(kServer, [&] { return kServer.m_akCalls.size() == 2; }));
    EXPECT_EQ(kServer.m_akCalls[1], "two");
    close(iSecond);
}

TEST(Corvelle, ARefusedConnectEndsDisconnected)
{
    // Nothing listens on this free port, so the connect is refused. Open still returns true, and
    // the refusal only shows up in a later pass.
    CDevice kClient(uB_String("127.0.0.1"), FreePort());
    CTraceCapture kCapture;
    EXPECT_TRUE(kClient.Open());
    ASSERT_TRUE(ProcessUntil(kClient, [&] { return kClient.GetConnectionState() == Corvelle::CS_DISCONNECTED; }));
    EXPECT_EQ(kCapture.Count("Corvelle::Connect: connect function failed with error: -1\n"), 1u);
}

// A listener whose queue is full leaves the handshake pending over passes; it completes once
// the queue has room.
TEST(Corvelle, AHandshakeThatOutlastsAPassKeepsWaiting)
{
    const uint16_t usPort = FreePort();
    // With backlog 0, iQueued takes the one queued slot, so the device's handshake stays pending
    // through the 20 passes of about 2 ms each.
    const int iListen = Listen(usPort, 0);
    const int iQueued = Connect(usPort);
    CDevice kClient(uB_String("127.0.0.1"), usPort);
    kClient.Open();
    for (int i = 0; i < 20; ++i)
    {
        kClient.Process();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(kClient.GetConnectionState(), Corvelle::CS_WAIT_FOR_CONNECT);
    // Accepting iQueued frees the slot, and the pending handshake then completes.
    const int iAccepted = accept(iListen, nullptr, nullptr);
    EXPECT_TRUE(ProcessUntil(kClient, [&] { return kClient.IsConnected(); }));
    close(iAccepted);
    close(iQueued);
    close(iListen);
}

TEST(Corvelle, AClosedServerOpensAgainOnItsPort)
{
    const uint16_t usPort = FreePort();
    CDevice kServer(usPort);
    ASSERT_TRUE(kServer.Open());
    const int iPeer = Connect(usPort);
    ASSERT_TRUE(ProcessUntil(kServer, [&] { return kServer.IsConnected(); }));
    kServer.Close();  // this side closes first: its end of the connection waits in TIME_WAIT
    close(iPeer);
    EXPECT_EQ(kServer.GetConnectionState(), Corvelle::CS_DISCONNECTED);
    CTraceCapture kCapture;
    // Reopening on the same port must bind even while the old connection is in TIME_WAIT.
    EXPECT_TRUE(kServer.Open());
    EXPECT_EQ(kCapture.Count("bind failed"), 0u);
}

// A peer that stops reading fills the socket, so that passes send only part of the queue; once
// it reads again the whole stream arrives in order.
TEST(Corvelle, UnsentBytesGoOutInOrderOnLaterPasses)
{
    const uint16_t usPort = FreePort();
    // The 4096-byte receive buffer, and a peer that does not read yet, make the device's socket
    // fill quickly.
    const int iListen = Listen(usPort, 4, 4096);
    CDevice kClient(uB_String("127.0.0.1"), usPort);
    kClient.Open();
    ASSERT_TRUE(ProcessUntil(kClient, [&] { return kClient.IsConnected(); }));
    const int iPeer = accept(iListen, nullptr, nullptr);
    // 40u << 20 is 41943040 bytes, far more than the sockets can hold, so the queue fills before
    // the stream ends.
    const std::string kStream = Pattern(40u << 20, 5);
    std::string kReceived;
    size_t tQueued = 0;
    int iRefused = 0;
    CTraceCapture kCapture;
    // Until the queue stays full: the socket takes no more.
    while (iRefused < 50 && tQueued < kStream.size())
    {
        const size_t tChunk = std::min<size_t>(100000, kStream.size() - tQueued);
        if (kClient.Send(const_cast<char*>(kStream.data() + tQueued), static_cast<uB_UInt>(tChunk)))
        {
            tQueued += tChunk;
            iRefused = 0;
        }
        else
            ++iRefused;
        kClient.Process();
    }
    ASSERT_EQ(iRefused, 50) << "the socket never filled";
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Interleaves passes with non-blocking reads for up to 5 s, so the device keeps sending the
    // rest of its queue as the peer drains.
    while (kReceived.size() < tQueued && std::chrono::steady_clock::now() < kEnd)
    {
        kClient.Process();
        char ac[65536];
        const ssize_t i = recv(iPeer, ac, sizeof(ac), MSG_DONTWAIT);
        if (i > 0)
            kReceived.append(ac, static_cast<size_t>(i));
    }
    ASSERT_EQ(kReceived.size(), tQueued);
    // Order is checked against the prefix that was actually queued.
    EXPECT_TRUE(kReceived == kStream.substr(0, tQueued));
    EXPECT_EQ(kCapture.Count("ERROR"), 0u) << "a full socket is no error";
    close(iPeer);
    close(iListen);
}

// A peer that resets the connection never ends the program; the client drops it.
TEST(Corvelle, APeerThatGoesAwayIsDropped)
{
    Pair kPair;
    // Linger on with timeout 0 makes close reset the connection instead of ending it normally.
    const linger kLinger = {1, 0};
    setsockopt(kPair.iPeer, SOL_SOCKET, SO_LINGER, &kLinger, sizeof(kLinger));
    close(kPair.iPeer);
    kPair.iPeer = -1;
    std::string k = Pattern(1000, 6);
    CDevice& rk = *kPair.pkDevice;
    ASSERT_TRUE(ProcessUntil(rk, [&] {
        // Sending inside the predicate makes the device write to the reset connection; the test
        // passes only if the process survives and the state ends in CS_DISCONNECTED.
        rk.Send(&k[0], static_cast<uB_UInt>(k.size()));
        return rk.GetConnectionState() == Corvelle::CS_DISCONNECTED;
    }));
}
}  // namespace
