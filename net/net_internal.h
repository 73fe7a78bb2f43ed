// net/net_internal.h - what the layer's client and server share: ENet set-up, the packet queue, the thread
#ifndef NET_NET_INTERNAL_H
#define NET_NET_INTERNAL_H

#include "net/raknet.h"

#include <enet/enet.h>
#include <pthread.h>

#include <atomic>

const enet_uint32 CONNECT_DATA = 0x51554F42;     // a client of this layer, speaking this wire
const enet_uint32 ORDERLY_DISCONNECT_DATA = 1;
const size_t CHANNEL_COUNT = 2;
const enet_uint8 STATIC_DATA_CHANNEL = 0;
const enet_uint8 MESSAGE_CHANNEL = 1;
const size_t MAX_PEERS = 32;

bool AcquireEnet();                              // enet_initialize once for all layers
void ReleaseEnet();
void ApplyPeerTimeout(ENetPeer *peer);           // the tests' short time-out, when one is set
PlayerID PlayerIdOf(const ENetAddress &address);
enet_uint32 EnetFlags(PacketReliability reliability);

struct Connection;                               // the server's record of one peer

// a received packet as the layer hands it out; packet comes first so a Packet * converts back
struct QueuedPacket
{
    Packet packet;
    QueuedPacket *next;
    Connection *from;
};

struct PacketQueue
{
    QueuedPacket *head;
    QueuedPacket *tail;
    unsigned int bytes;                          // what the queued packets hold, their records included
};

unsigned int QueuedSize(unsigned int length);    // the memory one queued packet of length bytes takes

// returns 0 when out of memory; the bytes are copied
QueuedPacket *NewQueuedPacket(const PlayerID &sender, const unsigned char *data, unsigned int length);
void FreeQueuedPacket(QueuedPacket *q);          // accepts 0
void PushPacket(PacketQueue &queue, QueuedPacket *q);
QueuedPacket *PopPacket(PacketQueue &queue);
// a static data block goes out as one packet: its id byte, then the data, cut to fit; the data's length
int StoreStaticData(unsigned char (&block)[MAX_PACKET_LENGTH], const char *data, int length);
bool AcceptableLength(size_t length);            // 1 to MAX_PACKET_LENGTH bytes
// true when a peer's message may reach the program: it may not pose as one of the layer's own
bool IsUserMessage(const unsigned char *data, size_t length);

// a thread that services one ENet host until asked to stop
struct ServiceThread
{
    pthread_t thread;
    bool running;
    std::atomic<bool> stop;
    int wake;                                    // an eventfd that ends the thread's wait
};
// pass runs whenever data arrives on the socket and returns how many ms may pass before it must run
// again (-1: only when data arrives); it clears watchSocket while the program takes the socket's data in
// itself, and the thread then wakes only when that time is up. false when no thread started
bool StartServiceThread(ServiceThread &t, ENetHost *host, int (*pass)(void *, bool &watchSocket), void *context);
void StopServiceThread(ServiceThread &t);
// ms until ENet's own timers need a service call: -1 while the host has no peer that is not disconnected
int EnetTimerWait(const ENetHost *host);

#endif
