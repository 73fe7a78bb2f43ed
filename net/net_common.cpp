// net/net_common.cpp - ENet set-up, the clock, static data blocks, the packet queue and the service thread
#include "net/net_hooks.h"
#include "net/net_internal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <mutex>
#include <new>

const PlayerID UNASSIGNED_PLAYER_ID = { 0xFFFFFFFFu, 0xFFFF };

static std::mutex enetUsersLock;
static int enetUsers;
static std::atomic<unsigned int> testPeerTimeout(0);

static unsigned long long MonotonicMilliseconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (unsigned long long)ts.tv_sec * 1000ull + (unsigned long long)ts.tv_nsec / 1000000ull;
}

// the clock starts far from 0, so code that treats 0 as "never" cannot pass by luck
static const unsigned long long clockBase = MonotonicMilliseconds();
static const unsigned int CLOCK_START = 0x10000000u;

unsigned int RakNet::GetTime()
{
    return (unsigned int)(MonotonicMilliseconds() - clockBase) + CLOCK_START;
}

bool RakNet::BitStream::SetData(const void *data, int length)
{
    Reset();
    if (length <= 0 || !data)
        return true;
    bytes = new (std::nothrow) unsigned char[length];
    if (!bytes)
        return false;
    memcpy(bytes, data, length);
    used = length;
    return true;
}

void RakNet::BitStream::Reset()
{
    delete[] bytes;
    bytes = 0;
    used = 0;
}

void SetPeerTimeoutForTests(unsigned int milliseconds)
{
    testPeerTimeout = milliseconds;
}

bool AcquireEnet()
{
    std::lock_guard<std::mutex> guard(enetUsersLock);
    if (enetUsers == 0 && enet_initialize() != 0)
        return false;
    enetUsers++;
    return true;
}

void ReleaseEnet()
{
    std::lock_guard<std::mutex> guard(enetUsersLock);
    if (enetUsers > 0 && --enetUsers == 0)
        enet_deinitialize();
}

void ApplyPeerTimeout(ENetPeer *peer)
{
    unsigned int ms = testPeerTimeout;
    if (!peer || ms == 0)
        return;
    enet_peer_ping_interval(peer, ms / 4 > 0 ? ms / 4 : 1);
    enet_peer_timeout(peer, 2, ms / 2 > 0 ? ms / 2 : 1, ms);
}

PlayerID PlayerIdOf(const ENetAddress &address)
{
    PlayerID id = { address.host, address.port };
    return id;
}

enet_uint32 EnetFlags(PacketReliability reliability)
{
    switch (reliability)
    {
    case UNRELIABLE:
        return ENET_PACKET_FLAG_UNSEQUENCED;
    case UNRELIABLE_SEQUENCED:
        return 0;
    default:
        return ENET_PACKET_FLAG_RELIABLE;        // ENet orders reliable packets within a channel
    }
}

QueuedPacket *NewQueuedPacket(const PlayerID &sender, const unsigned char *data, unsigned int length)
{
    QueuedPacket *q = new (std::nothrow) QueuedPacket();
    if (!q)
        return 0;
    q->packet.data = new (std::nothrow) unsigned char[length > 0 ? length : 1];
    if (!q->packet.data)
    {
        delete q;
        return 0;
    }
    if (length > 0)
        memcpy(q->packet.data, data, length);
    q->packet.playerId = sender;
    q->packet.length = length;
    q->packet.bitSize = length * 8;
    return q;
}

void FreeQueuedPacket(QueuedPacket *q)
{
    if (!q)
        return;
    delete[] q->packet.data;
    delete q;
}

unsigned int QueuedSize(unsigned int length)
{
    const unsigned int allocatorOverhead = 32;   // two heap blocks: the record and its bytes
    return (unsigned int)sizeof(QueuedPacket) + length + allocatorOverhead;
}

void PushPacket(PacketQueue &queue, QueuedPacket *q)
{
    queue.bytes += QueuedSize(q->packet.length);
    q->next = 0;
    if (queue.tail)
        queue.tail->next = q;
    else
        queue.head = q;
    queue.tail = q;
}

QueuedPacket *PopPacket(PacketQueue &queue)
{
    QueuedPacket *q = queue.head;
    if (!q)
        return 0;
    queue.head = q->next;
    if (!queue.head)
        queue.tail = 0;
    queue.bytes -= QueuedSize(q->packet.length);
    q->next = 0;
    return q;
}

int StoreStaticData(unsigned char (&block)[MAX_PACKET_LENGTH], const char *data, int length)
{
    int n = length > 0 && data ? length : 0;
    if (n > (int)MAX_PACKET_LENGTH - 1)
        n = (int)MAX_PACKET_LENGTH - 1;
    if (n > 0)
        memcpy(block + 1, data, n);
    return n;
}

bool AcceptableLength(size_t length)
{
    return length >= 1 && length <= MAX_PACKET_LENGTH;
}

bool IsUserMessage(const unsigned char *data, size_t length)
{
    return AcceptableLength(length) && data && data[0] >= ID_USER_PACKET_ENUM;
}

int EnetTimerWait(const ENetHost *host)
{
    // resends, pings and time-outs are checked on ENet's own ms clock; a 10 ms step is far below them
    const int step = 10;
    for (size_t i = 0; i < host->peerCount; i++)
        if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
            return step;
    return -1;
}

struct ThreadStart
{
    ServiceThread *t;
    ENetHost *host;
    int (*pass)(void *, bool &);
    void *context;
};

static void *ServiceMain(void *arg)
{
    ThreadStart start = *(ThreadStart *)arg;
    delete (ThreadStart *)arg;
    while (!start.t->stop)
    {
        bool watchSocket = true;
        int wait = start.pass(start.context, watchSocket);
        // the wait only polls descriptors and touches no host state, so it runs outside the lock and
        // Receive and Send are never held up by it
        pollfd fds[2] = { { start.t->wake, POLLIN, 0 }, { start.host->socket, POLLIN, 0 } };
        if (poll(fds, watchSocket ? 2 : 1, wait) > 0 && fds[0].revents)
        {
            eventfd_t count;
            eventfd_read(start.t->wake, &count);
        }
    }
    return 0;
}

bool StartServiceThread(ServiceThread &t, ENetHost *host, int (*pass)(void *, bool &), void *context)
{
    t.stop = false;
    t.running = false;
    t.wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (t.wake < 0)
        return false;
    ThreadStart *start = new (std::nothrow) ThreadStart();
    if (!start)
    {
        close(t.wake);
        t.wake = -1;
        return false;
    }
    start->t = &t;
    start->host = host;
    start->pass = pass;
    start->context = context;
    if (pthread_create(&t.thread, 0, ServiceMain, start) != 0)
    {
        delete start;
        close(t.wake);
        t.wake = -1;
        return false;
    }
    t.running = true;
    return true;
}

void StopServiceThread(ServiceThread &t)
{
    if (!t.running)
        return;
    t.stop = true;
    eventfd_write(t.wake, 1);
    pthread_join(t.thread, 0);
    close(t.wake);
    t.wake = -1;
    t.running = false;
}
