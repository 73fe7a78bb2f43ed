// net/server.cpp - the server interface: up to 32 ENet peers, serviced on the layer's own thread
#include "net/net_internal.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// one peer as the server layer knows it; freed only on the program's thread, once no packet of it is
// out and ENet has let it go, so its static data stays readable while its last packet is handled
struct Connection
{
    ENetPeer *peer;                          // 0 once departed
    PlayerID id;
    bool reported;                           // its static data arrived and its arrival was queued
    bool known;                              // the program took its arrival and has not freed its departure
    int refs;                                // queued or handed-out packets that name it
    RakNet::BitStream staticData;
    unsigned long long credit;               // thousandths of a message it may still send now
    unsigned int creditTime;                 // layer clock of the last refill
    unsigned int windowStart;                // the second in which drops are being counted
    unsigned int overBudget;                 // dropped in that second for want of credit
    unsigned int queueFull;                  // dropped in that second because the queue was full
    unsigned int floodSeconds;               // seconds in a row it sent over twice its budget
    Connection *next;
};

namespace
{
// events one service pass takes before it lets the program at the lock again
const int EVENTS_PER_PASS = 64;
const int SERVER_RECEIVE_BUFFER = 4 << 20;
const unsigned int WINDOW_MS = 1000;
// ms after the program last took datagrams in itself during which the thread leaves ENet to it
const unsigned int PROGRAM_SERVICE_SPAN = 10;

// the program's hold on the layer's lock: while the program waits for it, the layer's thread steps
// aside, so a flood the thread is taking in never keeps the program's calls waiting
class ProgramLock
{
public:
    ProgramLock(std::mutex &m, std::atomic<int> &waiting) : mutex(m)
    {
        waiting++;
        mutex.lock();
        waiting--;
    }
    ~ProgramLock() { mutex.unlock(); }

private:
    ProgramLock(const ProgramLock &);
    ProgramLock &operator=(const ProgramLock &);
    std::mutex &mutex;
};

class ServerLayer : public RakServerInterface
{
public:
    ServerLayer();
    ~ServerLayer();
    bool Start(unsigned short allowedPlayers, unsigned int reserved, int threadSleepTimer,
               unsigned short port, const char *forceHostAddress) override;
    int GetStartError() const override;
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
    void SetMessageBudget(unsigned int messagesPerSecond) override;
    void GetQueueStatistics(ServerQueueStatistics &statistics) const override;

    static int ServicePass(void *self, bool &watchSocket);

private:
    void HandleEvent(const ENetEvent &event);
    void HandleConnect(ENetPeer *peer, enet_uint32 data);
    void HandleReceive(ENetPeer *peer, enet_uint8 channel, const ENetPacket *p);
    bool Admit(Connection *c, unsigned int now);
    void EndWindows(unsigned int now);
    void Flooded(Connection *c);
    void Depart(Connection *c, unsigned char notice);
    void ReportDrops(Connection *c);
    void DropQueuedOf(Connection *c);
    bool Queue(Connection *c, const unsigned char *data, unsigned int length, bool ownReport);
    void QueueEmptied();
    bool ServiceLocked(bool untilQueued);
    Connection *LiveConnection(const PlayerID &id) const;
    Connection *KnownConnection(const PlayerID &id) const;
    void FreeUnused();
    int LiveCount() const;

    mutable std::mutex lock;                 // guards ENet and everything below
    mutable std::atomic<int> programWaiting;
    ENetHost *host;
    bool enetAcquired;
    unsigned int allowed;
    int startError;
    unsigned int budget;                     // messages a second per connection; 0: none
    ServiceThread thread;
    PacketQueue queue;
    ServerQueueStatistics statistics;
    Connection *connections;
    QueuedPacket *handedOut;                 // the packet last given by Receive, until it is freed
    unsigned char serverData[MAX_PACKET_LENGTH];   // byte 0 is ID_RECEIVED_STATIC_DATA
    int serverDataLength;                    // 0: nothing to send
    int packetEvent;                         // an eventfd, readable while the queue holds packets
    int waitHandle;                          // epoll over packetEvent and the socket
    std::atomic<unsigned int> programServiced;   // layer clock when Receive last took datagrams in itself
};

bool IsArrival(const Packet &p)
{
    return p.length == 1 && p.data[0] == ID_NEW_INCOMING_CONNECTION;
}

bool IsDeparture(const Packet &p)
{
    return p.length == 1 && (p.data[0] == ID_CONNECTION_LOST || p.data[0] == ID_DISCONNECTION_NOTIFICATION ||
                             p.data[0] == ID_CONNECTION_FLOODED);
}

void PutUint32(unsigned char *at, unsigned int value)
{
    for (int i = 0; i < 4; i++)
        at[i] = (unsigned char)(value >> (8 * i));
}

ServerLayer::ServerLayer()
    : programWaiting(0), host(0), enetAcquired(false), allowed(0), startError(0), budget(0), queue(), statistics(), connections(0),
      handedOut(0), serverDataLength(0), packetEvent(-1), waitHandle(-1), programServiced(0)
{
    thread.running = false;
    thread.wake = -1;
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
    startError = 0;
    if (host || allowedPlayers == 0)
        return false;
    if (!AcquireEnet())
        return false;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (forceHostAddress && enet_address_set_host_ip(&address, forceHostAddress) != 0)
    {
        startError = EADDRNOTAVAIL;
        ReleaseEnet();
        return false;
    }
    int event = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (event < 0)
    {
        startError = errno;
        ReleaseEnet();
        return false;
    }
    unsigned int peers = allowedPlayers < MAX_PEERS ? allowedPlayers : (unsigned int)MAX_PEERS;
    // ENet itself refuses a connection beyond the peer count
    errno = 0;
    ENetHost *h = enet_host_create(&address, peers, CHANNEL_COUNT, 0, 0);
    if (!h)
    {
        startError = errno ? errno : ENOMEM;   // the socket's bind leaves its reason behind
        close(event);
        ReleaseEnet();
        return false;
    }
    // room for a flooder's whole window and a few ms of everyone's traffic, so a server that is off the
    // processor for a moment loses no datagram to a full socket (the system's rmem_max may cap it)
    enet_socket_set_option(h->socket, ENET_SOCKOPT_RCVBUF, SERVER_RECEIVE_BUFFER);
    // the program's loop sleeps on both: a queued packet, or a datagram it may take in itself
    int wait = epoll_create1(EPOLL_CLOEXEC);
    epoll_event onEvent = {}, onSocket = {};
    onEvent.events = onSocket.events = EPOLLIN;
    if (wait < 0 || epoll_ctl(wait, EPOLL_CTL_ADD, event, &onEvent) != 0 ||
        epoll_ctl(wait, EPOLL_CTL_ADD, h->socket, &onSocket) != 0)
    {
        startError = errno;
        if (wait >= 0)
            close(wait);
        enet_host_destroy(h);
        close(event);
        ReleaseEnet();
        return false;
    }
    {
        ProgramLock guard(lock, programWaiting);
        host = h;
        packetEvent = event;
        waitHandle = wait;
        allowed = peers;
        enetAcquired = true;
        statistics = ServerQueueStatistics();
    }
    if (!StartServiceThread(thread, h, ServicePass, this))
    {
        Disconnect(0, 0);
        return false;
    }
    return true;
}

int ServerLayer::GetStartError() const
{
    ProgramLock guard(lock, programWaiting);
    return startError;
}

int ServerLayer::ServicePass(void *self, bool &watchSocket)
{
    ServerLayer *s = (ServerLayer *)self;
    // a program that takes datagrams in itself keeps ENet's timers going too: working beside it would
    // only fight it for the lock and the socket. the thread takes over once it has not done so for a
    // while; it looks without the lock, which the program holds for every send
    unsigned int since = RakNet::GetTime() - s->programServiced;
    if (since < PROGRAM_SERVICE_SPAN)
    {
        watchSocket = false;
        return (int)(PROGRAM_SERVICE_SPAN - since);
    }
    while (s->programWaiting > 0)
        sched_yield();
    std::lock_guard<std::mutex> guard(s->lock);
    if (s->ServiceLocked(false))
        return 0;                            // more is waiting: come back at once, after the program had a turn
    return s->host ? EnetTimerWait(s->host) : -1;
}

// returns true when the pass stopped early, at its limit or (untilQueued) at a queued packet, with
// events perhaps still waiting
bool ServerLayer::ServiceLocked(bool untilQueued)
{
    ENetEvent event;
    bool more = true;
    for (int i = 0; i < EVENTS_PER_PASS && more && !(untilQueued && queue.head); i++)
    {
        more = host && enet_host_service(host, &event, 0) > 0;
        if (more)
            HandleEvent(event);
    }
    if (host)
        EndWindows(RakNet::GetTime());
    return more;
}

// returns false when the packet was dropped: the queue is full (a report of the layer's own is always
// taken, so no arrival or departure is ever lost), or out of memory
bool ServerLayer::Queue(Connection *c, const unsigned char *data, unsigned int length, bool ownReport)
{
    if (!ownReport && queue.bytes + QueuedSize(length) > MAX_QUEUED_BYTES)
    {
        c->queueFull++;
        statistics.droppedQueueFull++;
        return false;
    }
    QueuedPacket *q = NewQueuedPacket(c->id, data, length);
    if (!q)
        return false;
    q->from = c;
    c->refs++;
    PushPacket(queue, q);
    if (queue.bytes > statistics.peakQueuedBytes)
        statistics.peakQueuedBytes = queue.bytes;
    if (queue.head == q)
    {
        unsigned long long one = 1;
        if (write(packetEvent, &one, sizeof one) < 0)
            return true;                     // cannot fail: the counter is reset whenever the queue empties
    }
    return true;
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

Connection *ServerLayer::KnownConnection(const PlayerID &id) const
{
    // the sender of the packet in hand first: it may have departed, and a newcomer may share its address
    if (handedOut && handedOut->from && handedOut->from->id == id)
        return handedOut->from;
    for (Connection *c = connections; c; c = c->next)
        if (c->known && c->id == id)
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

// the peer is gone; the program hears of it only when it heard of the peer's arrival, and hears of
// what was dropped of it first
void ServerLayer::Depart(Connection *c, unsigned char notice)
{
    ReportDrops(c);
    if (c->peer)
        c->peer->data = 0;
    c->peer = 0;
    if (c->reported)
        Queue(c, &notice, 1, true);
}

void ServerLayer::ReportDrops(Connection *c)
{
    if (c->reported && (c->overBudget > 0 || c->queueFull > 0))
    {
        unsigned char notice[MESSAGES_DROPPED_LENGTH] = { ID_MESSAGES_DROPPED };
        PutUint32(notice + 1, c->overBudget);
        PutUint32(notice + 5, c->queueFull);
        Queue(c, notice, sizeof notice, true);
    }
    c->overBudget = 0;
    c->queueFull = 0;
}

// drops the messages the peer sent that wait in the queue; the layer's own reports of it stay
void ServerLayer::DropQueuedOf(Connection *c)
{
    QueuedPacket *kept = 0, *last = 0;
    unsigned int keptBytes = 0;
    while (QueuedPacket *q = PopPacket(queue))
    {
        if (q->from == c && q->packet.data[0] >= ID_USER_PACKET_ENUM)
        {
            c->refs--;
            FreeQueuedPacket(q);
            continue;
        }
        keptBytes += QueuedSize(q->packet.length);
        if (last)
            last->next = q;
        else
            kept = q;
        last = q;
    }
    queue.head = kept;
    queue.tail = last;
    queue.bytes = keptBytes;
    QueueEmptied();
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
    unsigned int now = RakNet::GetTime();
    c->peer = peer;
    c->id = id;
    c->credit = budget * 1000ull;            // a newcomer may send its first second's worth at once
    c->creditTime = now;
    c->windowStart = now;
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

// true when the message fits the connection's budget; every message that arrives counts, junk too
bool ServerLayer::Admit(Connection *c, unsigned int now)
{
    if (budget == 0)
        return true;
    const unsigned long long full = budget * 1000ull;
    c->credit += (unsigned long long)(now - c->creditTime) * budget;
    if (c->credit > full)
        c->credit = full;
    c->creditTime = now;
    if (c->credit >= 1000)
    {
        c->credit -= 1000;
        return true;
    }
    c->overBudget++;
    statistics.droppedOverBudget++;
    return false;
}

// once a second per connection: report what was dropped, and close a connection that keeps flooding
void ServerLayer::EndWindows(unsigned int now)
{
    for (Connection *c = connections; c; c = c->next)
    {
        if (!c->peer || now - c->windowStart < WINDOW_MS)
            continue;
        c->floodSeconds = budget > 0 && c->overBudget > budget ? c->floodSeconds + 1 : 0;
        c->windowStart = now;
        if (c->floodSeconds >= FLOOD_SECONDS)
            Flooded(c);                      // its departure reports the last count
        else
            ReportDrops(c);
    }
}

void ServerLayer::Flooded(Connection *c)
{
    DropQueuedOf(c);                         // what it still had queued goes with it
    ENetPeer *peer = c->peer;
    Depart(c, ID_CONNECTION_FLOODED);
    // at once: what the flooder sends after this is refused by ENet without any work of ours
    enet_peer_disconnect_now(peer, ORDERLY_DISCONNECT_DATA);
    statistics.connectionsFlooded++;
}

void ServerLayer::HandleReceive(ENetPeer *peer, enet_uint8 channel, const ENetPacket *p)
{
    Connection *c = (Connection *)peer->data;
    if (!c || !Admit(c, RakNet::GetTime()) || !AcceptableLength(p->dataLength))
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
        Queue(c, &arrival, 1, true);
        Queue(c, p->data, (unsigned int)p->dataLength, true);
        return;
    }
    if (channel == MESSAGE_CHANNEL && IsUserMessage(p->data, p->dataLength))
        Queue(c, p->data, (unsigned int)p->dataLength, false);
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
        ProgramLock guard(lock, programWaiting);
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
        ProgramLock guard(lock, programWaiting);
        bool anyLive = false;
        for (Connection *c = connections; c; c = c->next)
            anyLive = anyLive || c->peer;
        if (!anyLive)
            break;
    }
    StopServiceThread(thread);
    ProgramLock guard(lock, programWaiting);
    while (QueuedPacket *q = PopPacket(queue))
    {
        q->from->refs--;
        FreeQueuedPacket(q);
    }
    for (Connection *c = connections; c; c = c->next)
    {
        c->peer = 0;                         // the peers go with the host
        c->known = false;
    }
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
    ProgramLock guard(lock, programWaiting);
    if (!host)
        return false;
    Connection *named = KnownConnection(playerId);
    if (!broadcast && !named)
        return false;
    ENetPacket *p = enet_packet_create(data, length, EnetFlags(reliability));
    if (!p)
        return false;
    bool sent = false;
    for (Connection *c = connections; c; c = c->next)
    {
        if (!c->peer || !c->reported)
            continue;
        // to all but the named one: a connection the program does not know yet is not excluded by an
        // address it shares with one that has gone
        bool wanted = !broadcast ? c == named : named ? c != named : c->id != playerId;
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
    ProgramLock guard(lock, programWaiting);
    FreeUnused();
    if (!queue.head && host)
    {
        ServiceLocked(true);                 // saves a hand-over from the layer's thread
        programServiced = RakNet::GetTime();
    }
    QueuedPacket *q = PopPacket(queue);
    if (!q)
        return 0;
    QueueEmptied();
    if (q->from && IsArrival(q->packet))
        q->from->known = true;
    handedOut = q;
    return &q->packet;
}

void ServerLayer::DeallocatePacket(Packet *packet)
{
    if (!packet)
        return;
    QueuedPacket *q = reinterpret_cast<QueuedPacket *>(packet);
    ProgramLock guard(lock, programWaiting);
    if (handedOut == q)
        handedOut = 0;
    if (q->from)
    {
        if (IsDeparture(q->packet))
            q->from->known = false;          // from now on its address names only a newcomer
        q->from->refs--;
        FreeUnused();
    }
    FreeQueuedPacket(q);
}

void ServerLayer::SetStaticServerData(const char *data, const int length)
{
    ProgramLock guard(lock, programWaiting);
    serverDataLength = StoreStaticData(serverData, data, length);
}

RakNet::BitStream *ServerLayer::GetStaticClientData(const PlayerID playerId)
{
    ProgramLock guard(lock, programWaiting);
    Connection *c = KnownConnection(playerId);
    return c && c->reported ? &c->staticData : 0;
}

void ServerLayer::CloseConnection(const PlayerID playerId, bool sendDisconnectionNotification)
{
    ProgramLock guard(lock, programWaiting);
    // a connection that has gone already is left alone: its departure is on its way to the program
    Connection *c = KnownConnection(playerId);
    if (!c || !c->peer)
        return;
    DropQueuedOf(c);                         // what it sent and the program has not taken yet goes with it
    ENetPeer *peer = c->peer;
    peer->data = 0;
    c->peer = 0;
    c->known = false;
    if (sendDisconnectionNotification)
        enet_peer_disconnect(peer, ORDERLY_DISCONNECT_DATA);
    else
        enet_peer_reset(peer);
    enet_host_flush(host);
    FreeUnused();
}

bool ServerLayer::IsActive() const
{
    ProgramLock guard(lock, programWaiting);
    return host != 0;
}

int ServerLayer::GetPacketWaitHandle() const
{
    ProgramLock guard(lock, programWaiting);
    return waitHandle;
}

void ServerLayer::SetMessageBudget(unsigned int messagesPerSecond)
{
    ProgramLock guard(lock, programWaiting);
    budget = messagesPerSecond;
    for (Connection *c = connections; c; c = c->next)
        c->credit = budget * 1000ull;
}

void ServerLayer::GetQueueStatistics(ServerQueueStatistics &s) const
{
    ProgramLock guard(lock, programWaiting);
    s = statistics;
    s.queuedBytes = queue.bytes;
}
}

RakServerInterface *NewServerLayer()
{
    return new (std::nothrow) ServerLayer();
}
