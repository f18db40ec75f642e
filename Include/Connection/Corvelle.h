// Corvelle: a communication device that carries a raw byte stream over one TCP connection.
#ifndef CORVELLE_H
#define CORVELLE_H

#include "ComDevice.h"
#include "uB_String.h"
#include "uB_Types.h"

// A server listens on a port and serves one client at a time; a client connects to an IPv4
// address. All socket work is non-blocking and happens in Process, once per main-loop pass on the
// GUI thread; Send only queues. A subclass supplies DataReceived, which sees the stream without
// framing. The two buffers live inside the object (a little over 1 MB): create it on the heap.
class Corvelle : public ComDevice
{
public:
    enum ConnectionMode_t
    {
        CM_SERVER = 0,
        CM_CLIENT = 1
    };
    enum ConnectionState_t
    {
        CS_DISCONNECTED = 0,
        CS_LISTENING = 1,
        CS_WAIT_FOR_CONNECT = 2,
        CS_CONNECTED = 3
    };

    static const uB_UInt cuiBufferSize = 512000;

    // Client of the server at kIPAddress (dotted IPv4) and usPort.
    Corvelle(const uB_String& kIPAddress, const uB_UShort& usPort);
    // Server on usPort.
    explicit Corvelle(const uB_UShort& usPort);
    ~Corvelle();

    uB_Bool Open() override;
    uB_Bool Close() override;
    // Queues the bytes for the next Process; false (nothing queued) without a connection or when
    // more than cuiBufferSize - 1 bytes would be queued.
    uB_Bool Send(char* pkBuffer, const uB_UInt& uiBufferSize) override;
    // Always true.
    uB_Bool Process() override;
    uB_Bool ClientConnect();
    uB_Bool IsConnected() const { return m_eConnectionState == CS_CONNECTED; }
    ConnectionState_t GetConnectionState() const { return m_eConnectionState; }

private:
    Corvelle(const Corvelle&);
    Corvelle& operator=(const Corvelle&);

    void Flush();
    void Receive();
    // Closes the connected socket and forgets both buffers; a server listens again.
    void DropConnection();

    ConnectionMode_t m_eConnectionMode;
    ConnectionState_t m_eConnectionState;
    uB_String m_kIPAddress;
    uB_UShort m_usPort;
    int m_kListenSocket;
    int m_kClientSocket;
    // Queued bytes lie from m_uiSendBufferStart to m_uiSendBufferIndex: a partial send only moves
    // the start, and the tail is moved to the front only when an append would not fit behind it.
    char m_acSendBuffer[cuiBufferSize];
    uB_UInt m_uiSendBufferIndex;
    uB_UInt m_uiSendBufferStart;
    char m_acReceiveBuffer[cuiBufferSize];
    uB_UInt m_uiReceiveBufferCount;
};

#endif
