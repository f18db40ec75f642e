// The TCP device on loopback: messages through Send and Process against a plain non-blocking
// send/recv loop over the same kind of connection. The receiving end is a plain socket read in the
// same loop in both cases.
#include "Corvelle.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Device whose DataReceived accepts and drops anything that arrives by returning true; these
// benchmarks only send through it.
class CSink : public Corvelle
{
public:
    using Corvelle::Corvelle;
    uB_Bool DataReceived(char*, const uB_UInt&) override { return true; }
};

struct Loop
{
    int iListen = -1;
    uint16_t usPort = 0;
    Loop()
    {
        iListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in k{};
        k.sin_family = AF_INET;
        k.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(iListen, reinterpret_cast<sockaddr*>(&k), sizeof(k));
        listen(iListen, 4);
        socklen_t t = sizeof(k);
        getsockname(iListen, reinterpret_cast<sockaddr*>(&k), &t);
        usPort = ntohs(k.sin_port);
    }
    ~Loop() { close(iListen); }
};

// Reads without blocking until recv returns 0 or -1 (-1 once nothing is waiting) and adds each
// chunk's size to rtReceived. Both benchmarks share the static 128 KiB buffer, and what it holds
// is thrown away.
void Drain(int iSocket, size_t& rtReceived)
{
    static char s_ac[1 << 17];
    for (;;)
    {
        const ssize_t i = recv(iSocket, s_ac, sizeof(s_ac), MSG_DONTWAIT);
        if (i <= 0)
            return;
        rtReceived += static_cast<size_t>(i);
    }
}

void BM_DeviceSendProcess(benchmark::State& rkState)
{
    const size_t tMessage = static_cast<size_t>(rkState.range(0));
    Loop kLoop;
    CSink kDevice(uB_String("127.0.0.1"), kLoop.usPort);
    kDevice.Open();
    // Process is polled until IsConnected turns true, and accept runs only after that, when the
    // connection is already queued on the listener.
    while (!kDevice.IsConnected())
        kDevice.Process();
    const int iPeer = accept(kLoop.iListen, nullptr, nullptr);
    std::string kMessage(tMessage, 'x');
    size_t tSent = 0;
    size_t tReceived = 0;
    for (auto _ : rkState)
    {
        if (kDevice.Send(&kMessage[0], static_cast<uB_UInt>(tMessage)))
            tSent += tMessage;
        kDevice.Process();
        Drain(iPeer, tReceived);
    }
    // The count comes from what the peer read, so the rate is what reached the other end and not
    // what Send accepted.
    rkState.SetBytesProcessed(static_cast<int64_t>(tReceived));
    close(iPeer);
}

void BM_PlainSendRecv(benchmark::State& rkState)
{
    const size_t tMessage = static_cast<size_t>(rkState.range(0));
    Loop kLoop;
    const int iSender = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in k{};
    k.sin_family = AF_INET;
    k.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    k.sin_port = htons(kLoop.usPort);
    connect(iSender, reinterpret_cast<sockaddr*>(&k), sizeof(k));
    // connect runs while the socket still blocks, so the connection exists before the socket is
    // made non-blocking for the loop.
    fcntl(iSender, F_SETFL, fcntl(iSender, F_GETFL, 0) | O_NONBLOCK);
    const int iPeer = accept(kLoop.iListen, nullptr, nullptr);
    std::string kMessage(tMessage, 'x');
    size_t tReceived = 0;
    size_t tPending = 0;  // unsent bytes of the current message
    for (auto _ : rkState)
    {
        // A new message starts only once the last one is fully out. A partial send resumes at
        // offset tMessage - tPending: with 262144 bytes and 100000 sent, the next send starts at
        // 100000 with 162144 left. A send that returns -1 leaves tPending unchanged.
        if (tPending == 0)
            tPending = tMessage;
        const ssize_t i = send(iSender, kMessage.data() + (tMessage - tPending), tPending, MSG_NOSIGNAL);
        if (i > 0)
            tPending -= static_cast<size_t>(i);
        Drain(iPeer, tReceived);
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(tReceived));
    close(iPeer);
    close(iSender);
}
}  // namespace

BENCHMARK(BM_DeviceSendProcess)->Arg(1024)->Arg(256 * 1024);
BENCHMARK(BM_PlainSendRecv)->Arg(1024)->Arg(256 * 1024);
