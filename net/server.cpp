// net/server.cpp - the server interface: up to 32 ENet peers, serviced on the layer's own thread
#include "net/net_internal.h"

#include <cstring>
#include <mutex>
#include <new>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// one peer as the server layer knows it; freed only on the program's thread, once no packet of it is
// out and ENet has let it go, so its static data stays readable while its last packet is handled
struct Connection
{
    ENetPeer *peer;                          // 0 once departed
    PlayerID id;
    bool reported;                           // its static data arrived and the program was told
    int refs;                                // queued or handed-out packets that name it
    RakNet::BitStream staticData;
    Connection *next;
};

namespace
{
class ServerLayer : public RakServerInterface
{
public:
    ServerLayer();
    ~ServerLayer();
    bool Start(unsigned short allowedPlayers, unsigned int reserved, int threadSleepTimer,
               unsigned short port, const char *forceHostAddress) override;
    void Disconnect(unsigned int blockDuration, unsigned char orderingChannel) override;
    bool Send(const char *data, const int length, PacketPriority priority, PacketReliability reliability,
              char orderingChannel, PlayerID playerId, bool broadcast) override;
    Packet *Receive() override;
    void DeallocatePacket(Packet *packet) override;
    void SetStaticServerData(const char *data, const int length) override;
    RakNet::BitStream *GetStaticClientData(const PlayerID playerId) override;
    void CloseConnection(const PlayerID playerId, bool sendDisconnectionNotification) override;
    bool IsActive() const override;
    int GetPacketWaitHandle() const override;

    static void ServicePass(void *self);

private:
    void HandleEvent(const ENetEvent &event);
    void HandleConnect(ENetPeer *peer, enet_uint32 data);
    void HandleReceive(ENetPeer *peer, enet_uint8 channel, const ENetPacket *p);
    void Depart(Connection *c, unsigned char notice);
    void Queue(Connection *c, const unsigned char *data, unsigned int length);
    void QueueEmptied();
    void ServiceLocked();
    Connection *LiveConnection(const PlayerID &id) const;
    void FreeUnused();
    int LiveCount() const;

    mutable std::mutex lock;                 // guards ENet and everything below
    ENetHost *host;
    bool enetAcquired;
    unsigned int allowed;
    ServiceThread thread;
    PacketQueue queue;
    Connection *connections;
    QueuedPacket *handedOut;                 // the packet last given by Receive, until it is freed
    unsigned char serverData[MAX_PACKET_LENGTH];   // byte 0 is ID_RECEIVED_STATIC_DATA
    int serverDataLength;                    // 0: nothing to send
    int packetEvent;                         // an eventfd, readable while the queue holds packets
    int waitHandle;                          // epoll over packetEvent and the socket
};

ServerLayer::ServerLayer()
    : host(0), enetAcquired(false), allowed(0), queue(), connections(0), handedOut(0), serverDataLength(0),
      packetEvent(-1), waitHandle(-1)
{
    thread.running = false;
    serverData[0] = ID_RECEIVED_STATIC_DATA;
}

ServerLayer::~ServerLayer()
{
    Disconnect(0, 0);
    while (Connection *c = connections)
    {
        connections = c->next;
        delete c;
    }
}

bool ServerLayer::Start(unsigned short allowedPlayers, unsigned int, int, unsigned short port,
                        const char *forceHostAddress)
{
    if (host || allowedPlayers == 0)
        return false;
    if (!AcquireEnet())
        return false;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (forceHostAddress && enet_address_set_host_ip(&address, forceHostAddress) != 0)
    {
        ReleaseEnet();
        return false;
    }
    int event = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (event < 0)
    {
        ReleaseEnet();
        return false;
    }
    unsigned int peers = allowedPlayers < MAX_PEERS ? allowedPlayers : (unsigned int)MAX_PEERS;
    // ENet itself refuses a connection beyond the peer count
    ENetHost *h = enet_host_create(&address, peers, CHANNEL_COUNT, 0, 0);
    if (!h)
    {
        close(event);
        ReleaseEnet();
        return false;
    }
    // the program's loop sleeps on both: a queued packet, or a datagram it may take in itself
    int wait = epoll_create1(EPOLL_CLOEXEC);
    epoll_event onEvent = {}, onSocket = {};
    onEvent.events = onSocket.events = EPOLLIN;
    if (wait < 0 || epoll_ctl(wait, EPOLL_CTL_ADD, event, &onEvent) != 0 ||
        epoll_ctl(wait, EPOLL_CTL_ADD, h->socket, &onSocket) != 0)
    {
        if (wait >= 0)
            close(wait);
        enet_host_destroy(h);
        close(event);
        ReleaseEnet();
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        host = h;
        packetEvent = event;
        waitHandle = wait;
        allowed = peers;
        enetAcquired = true;
    }
    if (!StartServiceThread(thread, h, ServicePass, this))
    {
        Disconnect(0, 0);
        return false;
    }
    return true;
}

void ServerLayer::ServicePass(void *self)
{
    ServerLayer *s = (ServerLayer *)self;
    std::lock_guard<std::mutex> guard(s->lock);
    s->ServiceLocked();
}

void ServerLayer::ServiceLocked()
{
    ENetEvent event;
    while (host && enet_host_service(host, &event, 0) > 0)
        HandleEvent(event);
}

void ServerLayer::Queue(Connection *c, const unsigned char *data, unsigned int length)
{
    QueuedPacket *q = NewQueuedPacket(c->id, data, length);
    if (!q)
        return;
    q->from = c;
    c->refs++;
    PushPacket(queue, q);
    if (queue.head == q)
    {
        unsigned long long one = 1;
        if (write(packetEvent, &one, sizeof one) < 0)
            return;                          // cannot fail: the counter is reset whenever the queue empties
    }
}

void ServerLayer::QueueEmptied()
{
    unsigned long long count;
    if (!queue.head && read(packetEvent, &count, sizeof count) < 0)
        return;                              // nothing was signalled
}

Connection *ServerLayer::LiveConnection(const PlayerID &id) const
{
    for (Connection *c = connections; c; c = c->next)
        if (c->peer && c->id == id)
            return c;
    return 0;
}

int ServerLayer::LiveCount() const
{
    int n = 0;
    for (Connection *c = connections; c; c = c->next)
        n += c->peer != 0;
    return n;
}

// the peer is gone; the program hears of it only when it heard of the peer's arrival
void ServerLayer::Depart(Connection *c, unsigned char notice)
{
    if (c->peer)
        c->peer->data = 0;
    c->peer = 0;
    if (c->reported)
        Queue(c, &notice, 1);
}

void ServerLayer::HandleConnect(ENetPeer *peer, enet_uint32 data)
{
    if (data != CONNECT_DATA || LiveCount() >= (int)allowed)
    {
        enet_peer_disconnect_now(peer, 0);
        return;
    }
    PlayerID id = PlayerIdOf(peer->address);
    // the same address and port again: the old connection is dead, and its loss is reported first
    if (Connection *old = LiveConnection(id))
    {
        ENetPeer *oldPeer = old->peer;
        Depart(old, ID_CONNECTION_LOST);
        enet_peer_reset(oldPeer);
    }
    Connection *c = new (std::nothrow) Connection();
    if (!c)
    {
        enet_peer_disconnect_now(peer, 0);
        return;
    }
    c->peer = peer;
    c->id = id;
    c->next = connections;
    connections = c;
    peer->data = c;
    ApplyPeerTimeout(peer);
    if (serverDataLength > 0)
    {
        ENetPacket *p = enet_packet_create(serverData, 1 + serverDataLength, ENET_PACKET_FLAG_RELIABLE);
        if (p && enet_peer_send(peer, STATIC_DATA_CHANNEL, p) < 0)
            enet_packet_destroy(p);
        enet_host_flush(host);
    }
}

void ServerLayer::HandleReceive(ENetPeer *peer, enet_uint8 channel, const ENetPacket *p)
{
    Connection *c = (Connection *)peer->data;
    if (!c || !AcceptableLength(p->dataLength))
        return;
    if (!c->reported)
    {
        // nothing reaches the program before the static data, so the name is known at the arrival
        if (channel != STATIC_DATA_CHANNEL || p->data[0] != ID_RECEIVED_STATIC_DATA)
            return;
        if (!c->staticData.SetData(p->data + 1, (int)p->dataLength - 1))
            return;
        c->reported = true;
        unsigned char arrival = ID_NEW_INCOMING_CONNECTION;
        Queue(c, &arrival, 1);
        Queue(c, p->data, (unsigned int)p->dataLength);
        return;
    }
    if (channel == MESSAGE_CHANNEL && IsUserMessage(p->data, p->dataLength))
        Queue(c, p->data, (unsigned int)p->dataLength);
}

void ServerLayer::HandleEvent(const ENetEvent &event)
{
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
        HandleConnect(event.peer, event.data);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        HandleReceive(event.peer, event.channelID, event.packet);
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (Connection *c = (Connection *)event.peer->data)
            Depart(c, event.data == ORDERLY_DISCONNECT_DATA ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST);
        break;
    default:
        break;
    }
}

void ServerLayer::FreeUnused()
{
    Connection **link = &connections;
    while (Connection *c = *link)
    {
        if (!c->peer && c->refs == 0)
        {
            *link = c->next;
            delete c;
        }
        else
            link = &c->next;
    }
}

void ServerLayer::Disconnect(unsigned int blockDuration, unsigned char)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!host)
            return;
        for (Connection *c = connections; c; c = c->next)
            if (c->peer)
                enet_peer_disconnect(c->peer, ORDERLY_DISCONNECT_DATA);
        enet_host_flush(host);
    }
    unsigned int start = RakNet::GetTime();
    while (RakNet::GetTime() - start < blockDuration)
    {
        usleep(1000);
        std::lock_guard<std::mutex> guard(lock);
        bool anyLive = false;
        for (Connection *c = connections; c; c = c->next)
            anyLive = anyLive || c->peer;
        if (!anyLive)
            break;
    }
    StopServiceThread(thread);
    std::lock_guard<std::mutex> guard(lock);
    while (QueuedPacket *q = PopPacket(queue))
    {
        q->from->refs--;
        FreeQueuedPacket(q);
    }
    for (Connection *c = connections; c; c = c->next)
        c->peer = 0;                         // the peers go with the host
    FreeUnused();                            // records of packets still held stay until those are freed
    enet_host_destroy(host);
    host = 0;
    close(waitHandle);
    waitHandle = -1;
    close(packetEvent);
    packetEvent = -1;
    allowed = 0;
    if (enetAcquired)
        ReleaseEnet();
    enetAcquired = false;
}

bool ServerLayer::Send(const char *data, const int length, PacketPriority, PacketReliability reliability, char,
                       PlayerID playerId, bool broadcast)
{
    if (!data || !AcceptableLength(length > 0 ? (size_t)length : 0))
        return false;
    std::lock_guard<std::mutex> guard(lock);
    if (!host)
        return false;
    ENetPacket *p = enet_packet_create(data, length, EnetFlags(reliability));
    if (!p)
        return false;
    bool sent = false;
    for (Connection *c = connections; c; c = c->next)
    {
        if (!c->peer || !c->reported)
            continue;
        bool wanted = broadcast ? c->id != playerId : c->id == playerId;
        if (wanted && enet_peer_send(c->peer, MESSAGE_CHANNEL, p) == 0)
            sent = true;
    }
    if (p->referenceCount == 0)
        enet_packet_destroy(p);              // nobody took it
    enet_host_flush(host);
    return sent || broadcast;
}

Packet *ServerLayer::Receive()
{
    std::lock_guard<std::mutex> guard(lock);
    FreeUnused();
    if (!queue.head)
        ServiceLocked();                     // saves a hand-over from the layer's thread
    QueuedPacket *q = PopPacket(queue);
    if (!q)
        return 0;
    QueueEmptied();
    handedOut = q;
    return &q->packet;
}

void ServerLayer::DeallocatePacket(Packet *packet)
{
    if (!packet)
        return;
    QueuedPacket *q = reinterpret_cast<QueuedPacket *>(packet);
    std::lock_guard<std::mutex> guard(lock);
    if (handedOut == q)
        handedOut = 0;
    if (q->from)
    {
        q->from->refs--;
        FreeUnused();
    }
    FreeQueuedPacket(q);
}

void ServerLayer::SetStaticServerData(const char *data, const int length)
{
    std::lock_guard<std::mutex> guard(lock);
    serverDataLength = StoreStaticData(serverData, data, length);
}

RakNet::BitStream *ServerLayer::GetStaticClientData(const PlayerID playerId)
{
    std::lock_guard<std::mutex> guard(lock);
    // the sender of the packet in hand first: it may have departed, and a newcomer may share its address
    if (handedOut && handedOut->from && handedOut->from->id == playerId)
        return handedOut->from->reported ? &handedOut->from->staticData : 0;
    Connection *c = LiveConnection(playerId);
    return c && c->reported ? &c->staticData : 0;
}

void ServerLayer::CloseConnection(const PlayerID playerId, bool sendDisconnectionNotification)
{
    std::lock_guard<std::mutex> guard(lock);
    Connection *c = LiveConnection(playerId);
    if (!c)
        return;
    // what it sent and the program has not taken yet is dropped with it
    QueuedPacket *kept = 0, *last = 0;
    while (QueuedPacket *q = PopPacket(queue))
    {
        if (q->from == c)
        {
            c->refs--;
            FreeQueuedPacket(q);
            continue;
        }
        q->next = 0;
        if (last)
            last->next = q;
        else
            kept = q;
        last = q;
    }
    queue.head = kept;
    queue.tail = last;
    QueueEmptied();
    ENetPeer *peer = c->peer;
    peer->data = 0;
    c->peer = 0;
    if (sendDisconnectionNotification)
        enet_peer_disconnect(peer, ORDERLY_DISCONNECT_DATA);
    else
        enet_peer_reset(peer);
    enet_host_flush(host);
    FreeUnused();
}

bool ServerLayer::IsActive() const
{
    std::lock_guard<std::mutex> guard(lock);
    return host != 0;
}

int ServerLayer::GetPacketWaitHandle() const
{
    std::lock_guard<std::mutex> guard(lock);
    return waitHandle;
}
}

RakServerInterface *NewServerLayer()
{
    return new (std::nothrow) ServerLayer();
}
