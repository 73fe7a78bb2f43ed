// net/client.cpp - the client interface: one ENet connection, serviced on the layer's own thread
#include "net/net_internal.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unistd.h>

namespace
{
class ClientLayer : public RakClientInterface
{
public:
    ClientLayer();
    ~ClientLayer();
    bool Connect(const char *host, unsigned short serverPort, unsigned short clientPort,
                 unsigned int reserved, int threadSleepTimer) override;
    void Disconnect(unsigned int blockDuration, unsigned char orderingChannel) override;
    bool Send(const char *data, const int length, PacketPriority priority, PacketReliability reliability,
              char orderingChannel) override;
    Packet *Receive() override;
    void DeallocatePacket(Packet *packet) override;
    void SetStaticClientData(const PlayerID playerId, const char *data, const int length) override;
    bool IsConnected() const override;

    static int ServicePass(void *self, bool &watchSocket);

private:
    void HandleEvent(const ENetEvent &event);
    void QueueNotice(unsigned char id);
    void Close();

    mutable std::mutex lock;                 // guards ENet and everything below
    ENetHost *host;
    ENetPeer *peer;                          // 0 once ENet reports the connection gone
    bool enetAcquired;
    bool established;
    ServiceThread thread;
    PacketQueue queue;
    PlayerID serverId;
    unsigned char staticData[MAX_PACKET_LENGTH];   // byte 0 is ID_RECEIVED_STATIC_DATA
    int staticLength;                        // bytes after the id
};

ClientLayer::ClientLayer()
    : host(0), peer(0), enetAcquired(false), established(false), queue(), serverId(UNASSIGNED_PLAYER_ID),
      staticLength(0)
{
    thread.running = false;
    staticData[0] = ID_RECEIVED_STATIC_DATA;
}

ClientLayer::~ClientLayer()
{
    Disconnect(0, 0);
}

bool ClientLayer::Connect(const char *hostName, unsigned short serverPort, unsigned short clientPort,
                          unsigned int, int)
{
    if (host || !hostName)
        return false;
    if (!AcquireEnet())
        return false;
    ENetAddress server;
    if (enet_address_set_host(&server, hostName) != 0)
    {
        ReleaseEnet();
        return false;
    }
    server.port = serverPort;
    ENetAddress local;
    local.host = ENET_HOST_ANY;
    local.port = clientPort;
    ENetHost *h = enet_host_create(clientPort ? &local : 0, 1, CHANNEL_COUNT, 0, 0);
    if (!h)
    {
        ReleaseEnet();
        return false;
    }
    ENetPeer *p = enet_host_connect(h, &server, CHANNEL_COUNT, CONNECT_DATA);
    if (!p)
    {
        enet_host_destroy(h);
        ReleaseEnet();
        return false;
    }
    ApplyPeerTimeout(p);
    enet_host_flush(h);
    {
        std::lock_guard<std::mutex> guard(lock);
        host = h;
        peer = p;
        enetAcquired = true;
        established = false;
        serverId = PlayerIdOf(server);
    }
    if (!StartServiceThread(thread, h, ServicePass, this))
    {
        Close();
        return false;
    }
    return true;
}

int ClientLayer::ServicePass(void *self, bool &)
{
    ClientLayer *c = (ClientLayer *)self;
    std::lock_guard<std::mutex> guard(c->lock);
    ENetEvent event;
    while (c->host && enet_host_service(c->host, &event, 0) > 0)
        c->HandleEvent(event);
    return c->host ? EnetTimerWait(c->host) : -1;
}

void ClientLayer::QueueNotice(unsigned char id)
{
    QueuedPacket *q = NewQueuedPacket(serverId, &id, 1);
    if (q)
        PushPacket(queue, q);
}

void ClientLayer::HandleEvent(const ENetEvent &event)
{
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
    {
        established = true;
        ENetPacket *data = enet_packet_create(staticData, 1 + staticLength, ENET_PACKET_FLAG_RELIABLE);
        if (data && enet_peer_send(event.peer, STATIC_DATA_CHANNEL, data) < 0)
            enet_packet_destroy(data);
        enet_host_flush(host);
        QueueNotice(ID_CONNECTION_REQUEST_ACCEPTED);
        break;
    }
    case ENET_EVENT_TYPE_RECEIVE:
    {
        ENetPacket *p = event.packet;
        bool wanted = event.channelID == STATIC_DATA_CHANNEL
                          ? AcceptableLength(p->dataLength) && p->data[0] == ID_RECEIVED_STATIC_DATA
                          : event.channelID == MESSAGE_CHANNEL && IsUserMessage(p->data, p->dataLength);
        if (wanted)
        {
            QueuedPacket *q = NewQueuedPacket(serverId, p->data, (unsigned int)p->dataLength);
            if (q)
                PushPacket(queue, q);
        }
        enet_packet_destroy(p);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
        if (!established)
            QueueNotice(ID_CONNECTION_ATTEMPT_FAILED);
        else
            QueueNotice(event.data == ORDERLY_DISCONNECT_DATA ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST);
        peer = 0;
        established = false;
        break;
    default:
        break;
    }
}

void ClientLayer::Close()
{
    StopServiceThread(thread);
    std::lock_guard<std::mutex> guard(lock);
    if (peer)
        enet_peer_reset(peer);
    peer = 0;
    if (host)
        enet_host_destroy(host);
    host = 0;
    established = false;
    while (QueuedPacket *q = PopPacket(queue))
        FreeQueuedPacket(q);
    if (enetAcquired)
        ReleaseEnet();
    enetAcquired = false;
}

void ClientLayer::Disconnect(unsigned int blockDuration, unsigned char)
{
    bool waiting = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!host)
            return;
        if (peer && established)
        {
            // goes out after everything already queued, so the leave message is not overtaken
            enet_peer_disconnect_later(peer, ORDERLY_DISCONNECT_DATA);
            enet_host_flush(host);
            waiting = true;
        }
    }
    unsigned int start = RakNet::GetTime();
    while (waiting && RakNet::GetTime() - start < blockDuration)
    {
        usleep(1000);
        std::lock_guard<std::mutex> guard(lock);
        waiting = peer != 0;
    }
    Close();
}

bool ClientLayer::Send(const char *data, const int length, PacketPriority, PacketReliability reliability, char)
{
    if (!data || !AcceptableLength(length > 0 ? (size_t)length : 0))
        return false;
    std::lock_guard<std::mutex> guard(lock);
    if (!peer || !established)
        return false;
    ENetPacket *p = enet_packet_create(data, length, EnetFlags(reliability));
    if (!p)
        return false;
    if (enet_peer_send(peer, MESSAGE_CHANNEL, p) < 0)
    {
        enet_packet_destroy(p);              // a refused packet stays with the caller
        return false;
    }
    enet_host_flush(host);
    return true;
}

Packet *ClientLayer::Receive()
{
    std::lock_guard<std::mutex> guard(lock);
    QueuedPacket *q = PopPacket(queue);
    return q ? &q->packet : 0;
}

void ClientLayer::DeallocatePacket(Packet *packet)
{
    FreeQueuedPacket(reinterpret_cast<QueuedPacket *>(packet));
}

void ClientLayer::SetStaticClientData(const PlayerID, const char *data, const int length)
{
    std::lock_guard<std::mutex> guard(lock);
    staticLength = StoreStaticData(staticData, data, length);
}

bool ClientLayer::IsConnected() const
{
    std::lock_guard<std::mutex> guard(lock);
    return peer && established;
}
}

RakClientInterface *NewClientLayer()
{
    return new (std::nothrow) ClientLayer();
}
