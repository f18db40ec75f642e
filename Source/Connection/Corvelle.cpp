// Corvelle: non-blocking TCP sockets driven by Process.
#include "Corvelle.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
uB_String Number(long l)
{
    return uB_String(static_cast<uB_Int>(l));
}

// If the flags cannot be read, the socket is left blocking.
void SetNonBlocking(int iSocket)
{
    const int iFlags = fcntl(iSocket, F_GETFL, 0);
    if (iFlags >= 0)
        fcntl(iSocket, F_SETFL, iFlags | O_NONBLOCK);
}

int NewSocket()
{
    const int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    if (iSocket < 0)
        GUI_LOG_ERROR(uB_String("Corvelle::Open: Could not create socket.\n"));
    return iSocket;
}

// These errors mean the call could not finish now; callers leave the state as it is and retry on
// the next Process pass.
bool TryAgain(int iError)
{
    return iError == EAGAIN || iError == EWOULDBLOCK || iError == EINTR;
}
}  // namespace

// Both sockets start at -1, the value Close and DropConnection treat as no socket; nothing is
// opened until Open.
Corvelle::Corvelle(const uB_String& kIPAddress, const uB_UShort& usPort)
    : m_eConnectionMode(CM_CLIENT), m_eConnectionState(CS_DISCONNECTED), m_kIPAddress(kIPAddress), m_usPort(usPort),
      m_kListenSocket(-1), m_kClientSocket(-1), m_uiSendBufferIndex(0), m_uiSendBufferStart(0), m_uiReceiveBufferCount(0)
{
}

Corvelle::Corvelle(const uB_UShort& usPort)
    : m_eConnectionMode(CM_SERVER), m_eConnectionState(CS_DISCONNECTED), m_kIPAddress(), m_usPort(usPort),
      m_kListenSocket(-1), m_kClientSocket(-1), m_uiSendBufferIndex(0), m_uiSendBufferStart(0), m_uiReceiveBufferCount(0)
{
}

Corvelle::~Corvelle()
{
    Close();
}

// Server mode binds to every local interface and only listens; Process accepts peers later. Client
// mode starts a non-blocking connect and returns true whatever its outcome, so callers read the
// result from m_eConnectionState (connected, waiting or disconnected).
uB_Bool Corvelle::Open()
{
    if (m_eConnectionMode == CM_SERVER)
    {
        m_kListenSocket = NewSocket();
        // A port that was just closed may hold connections in TIME_WAIT; reopening must work.
        const int iOn = 1;
        if (m_kListenSocket >= 0)
            setsockopt(m_kListenSocket, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof(iOn));
        sockaddr_in kAddress;
        std::memset(&kAddress, 0, sizeof(kAddress));
        kAddress.sin_family = AF_INET;
        kAddress.sin_addr.s_addr = htonl(INADDR_ANY);
        kAddress.sin_port = htons(m_usPort);
        int iResult = bind(m_kListenSocket, reinterpret_cast<sockaddr*>(&kAddress), sizeof(kAddress));
        if (iResult < 0)
        {
            GUI_LOG_ERROR(uB_String("Corvelle::Open: bind failed with error: ") + Number(iResult) + ".\n");
            Close();
            return false;
        }
        SetNonBlocking(m_kListenSocket);
        iResult = listen(m_kListenSocket, 1);
        if (iResult < 0)
        {
            GUI_LOG_ERROR(uB_String("Corvelle::Open: listen failed with error: ") + Number(iResult) + ".\n");
            Close();
            return false;
        }
        m_eConnectionState = CS_LISTENING;
        return true;
    }
    if (m_eConnectionMode == CM_CLIENT)
    {
        m_kClientSocket = NewSocket();
        SetNonBlocking(m_kClientSocket);
        ClientConnect();
    }
    return true;
}

// Open calls this once, then Process calls it on each pass while the state is CS_WAIT_FOR_CONNECT.
// Repeating connect on the non-blocking socket polls the handshake until it succeeds or fails. The
// address is parsed as a dotted IPv4 string.
uB_Bool Corvelle::ClientConnect()
{
    sockaddr_in kAddress;
    std::memset(&kAddress, 0, sizeof(kAddress));
    kAddress.sin_family = AF_INET;
    std::unique_ptr<uB_Char[]> kText(m_kIPAddress.ToASCII_Alloc());
    kAddress.sin_addr.s_addr = inet_addr(kText.get());
    kAddress.sin_port = htons(m_usPort);
    const int iResult = connect(m_kClientSocket, reinterpret_cast<sockaddr*>(&kAddress), sizeof(kAddress));
    // A handshake in progress answers a repeated connect with EALREADY, a finished one with EISCONN.
    if (iResult == 0 || errno == EISCONN)
    {
        GUI_LOG_DEBUG(uB_String("Corvelle::Connect: Connection established\n"));
        m_eConnectionState = CS_CONNECTED;
        return true;
    }
    if (errno == EINPROGRESS)
    {
        GUI_LOG_DEBUG(uB_String("Corvelle::Connect: EINPROGRESS\n"));
        m_eConnectionState = CS_WAIT_FOR_CONNECT;
        return false;
    }
    if (errno == EALREADY || errno == EINTR)
    {
        m_eConnectionState = CS_WAIT_FOR_CONNECT;
        return false;
    }
    // Any other error closes both sockets and leaves CS_DISCONNECTED; after that Process does
    // nothing until Open is called again.
    GUI_LOG_ERROR(uB_String("Corvelle::Connect: connect function failed with error: ") + Number(iResult) + "\n");
    Close();
    return false;
}

// Only queues the bytes; they leave through the socket in Flush, during Process. A false result
// means nothing was queued.
uB_Bool Corvelle::Send(char* pkBuffer, const uB_UInt& uiBufferSize)
{
    if (m_eConnectionState != CS_CONNECTED)
    {
        GUI_LOG_WARNING(uB_String("Corvelle::Send: can not send without connection.\n"));
        return false;
    }
    // The sum is taken in 64 bits, so a huge uiBufferSize cannot wrap round and pass the check.
    const unsigned long long ullQueued = m_uiSendBufferIndex - m_uiSendBufferStart;
    if (ullQueued + uiBufferSize > cuiBufferSize - 1)
    {
        GUI_LOG_WARNING(uB_String("Corvelle::Send: no more space in send-buffer.\n"));
        return false;
    }
    // If the message would run past the end, the queued bytes slide to the front, and the check
    // above guarantees it then fits. With a 100-byte buffer, start 70, index 95 and 30 new bytes:
    // 25 + 30 = 55 passes, but 95 + 30 = 125 overruns, so 25 bytes move to offset 0 and the
    // message goes to 25 to 55.
    if (m_uiSendBufferIndex + static_cast<unsigned long long>(uiBufferSize) > cuiBufferSize)
    {
        std::memmove(m_acSendBuffer, m_acSendBuffer + m_uiSendBufferStart, static_cast<size_t>(ullQueued));
        m_uiSendBufferStart = 0;
        m_uiSendBufferIndex = static_cast<uB_UInt>(ullQueued);
    }
    if (uiBufferSize > 0)
        std::memcpy(m_acSendBuffer + m_uiSendBufferIndex, pkBuffer, uiBufferSize);
    m_uiSendBufferIndex += uiBufferSize;
    return true;
}

// Sends as much of the queue as the socket takes. A partial send advances m_uiSendBufferStart, and
// the rest goes out on a later pass.
void Corvelle::Flush()
{
    if (m_uiSendBufferIndex == m_uiSendBufferStart)
        return;
    // MSG_NOSIGNAL: a peer that has gone gives EPIPE, not a signal that ends the program.
    const ssize_t iSent = send(m_kClientSocket, m_acSendBuffer + m_uiSendBufferStart,
                               m_uiSendBufferIndex - m_uiSendBufferStart, MSG_NOSIGNAL);
    if (iSent >= 0)
    {
        m_uiSendBufferStart += static_cast<uB_UInt>(iSent);
        // Both offsets return to 0 once the queue is empty, so the buffer is reused from the front
        // without a memmove.
        if (m_uiSendBufferStart == m_uiSendBufferIndex)
            m_uiSendBufferStart = m_uiSendBufferIndex = 0;
        return;
    }
    if (TryAgain(errno))
        return;
    GUI_LOG_ERROR(uB_String("Corvelle::Process: send failed ") + Number(static_cast<long>(iSent)) + ".\n");
    // Only a broken or reset peer drops the connection; other errors are logged and the queue is
    // kept.
    if (errno == EPIPE || errno == ECONNRESET)
        DropConnection();
}

// Bytes accumulate after m_uiReceiveBufferCount, and DataReceived sees the whole accumulated
// buffer. True discards it; false keeps it so the next read appends, which lets a handler wait for
// a message that arrives in pieces.
void Corvelle::Receive()
{
    // A zero-length recv would return 0, which the code below reads as the peer closing.
    if (m_uiReceiveBufferCount >= cuiBufferSize)
        return;
    const ssize_t iReceived =
        recv(m_kClientSocket, m_acReceiveBuffer + m_uiReceiveBufferCount, cuiBufferSize - m_uiReceiveBufferCount, 0);
    if (iReceived > 0)
    {
        GUI_LOG_DEBUG(uB_String("Corvelle::Process: Bytes received: ") + Number(static_cast<long>(iReceived)) + ".\n");
        m_uiReceiveBufferCount += static_cast<uB_UInt>(iReceived);
        if (DataReceived(m_acReceiveBuffer, m_uiReceiveBufferCount))
            m_uiReceiveBufferCount = 0;
    }
    else if (iReceived == 0)
    {
        GUI_LOG_DEBUG(uB_String("Corvelle::Process: Connection closed by peer\n"));
        DropConnection();
    }
    else if (!TryAgain(errno))
    {
        GUI_LOG_ERROR(uB_String("Corvelle::Process: recv failed: ") + Number(errno) + "\n");
        DropConnection();
    }
}

// Does one non-blocking step for the current state per call and always returns true.
uB_Bool Corvelle::Process()
{
    switch (m_eConnectionState)
    {
    case CS_WAIT_FOR_CONNECT:
        ClientConnect();
        break;
    case CS_LISTENING:
    {
        sockaddr_in kPeer;
        socklen_t tLength = sizeof(kPeer);
        // The listen socket is non-blocking, so with no peer waiting, accept fails at once and the
        // state stays CS_LISTENING. After an accept the listen socket stays open, but it is not
        // polled again until the connection drops.
        const int iSocket = accept(m_kListenSocket, reinterpret_cast<sockaddr*>(&kPeer), &tLength);
        if (iSocket >= 0)
        {
            m_kClientSocket = iSocket;
            char acAddress[INET_ADDRSTRLEN] = {0};
            inet_ntop(AF_INET, &kPeer.sin_addr, acAddress, sizeof(acAddress));
            GUI_LOG_DEBUG(uB_String("Corvelle::Process: connection accepted ") + uB_String(acAddress) + ":" +
                          Number(ntohs(kPeer.sin_port)) + ".\n");
            SetNonBlocking(m_kClientSocket);
            // Nothing of an earlier peer reaches this one, nor the other way round.
            m_uiSendBufferIndex = m_uiSendBufferStart = 0;
            m_uiReceiveBufferCount = 0;
            m_eConnectionState = CS_CONNECTED;
        }
        break;
    }
    case CS_CONNECTED:
        Flush();
        // Flush may have dropped the connection, so Receive runs only while still connected.
        if (m_eConnectionState == CS_CONNECTED)
            Receive();
        break;
    case CS_DISCONNECTED:
    default:
        break;
    }
    return true;
}

// Clears both queues along with the socket. A server returns to CS_LISTENING on its still-open
// listen socket; a client has nothing to wait for and closes fully.
void Corvelle::DropConnection()
{
    if (m_kClientSocket >= 0)
        close(m_kClientSocket);
    m_kClientSocket = -1;
    m_uiSendBufferIndex = m_uiSendBufferStart = 0;
    m_uiReceiveBufferCount = 0;
    if (m_eConnectionMode == CM_SERVER)
        m_eConnectionState = CS_LISTENING;
    else
        Close();
}

uB_Bool Corvelle::Close()
{
    // Each socket is reset to -1 after closing, so a second Close, as from the destructor after an
    // explicit one, closes nothing twice.
    for (int* piSocket : {&m_kListenSocket, &m_kClientSocket})
    {
        if (*piSocket == -1)
            continue;
        const int iResult = close(*piSocket);
        if (iResult < 0)
            GUI_LOG_ERROR(uB_String("Corvelle::Close: closesocket function failed with error: ") + Number(iResult) + "\n");
        *piSocket = -1;
    }
    m_eConnectionState = CS_DISCONNECTED;
    return true;
}
