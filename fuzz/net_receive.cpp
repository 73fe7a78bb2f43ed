// fuzz/net_receive.cpp - the network layer's receive path: a server of the layer on a loopback port, bare ENet
// peers that send it any bytes on any channel, rejoin with any connect data and any first packet, and bare
// datagrams; whatever the layer hands the program must be what it promises
#include "fuzz/fuzz_common.h"
#include "fuzz/fuzz_ops.h"

#include "net/net_hooks.h"
#include "net/net_internal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>

namespace
{

struct BarePeer
{
    ENetHost *host;
    ENetPeer *peer;
    bool reported;                           // its first packet was static data: the layer passes its messages
};

RakServerInterface *server;
unsigned short port;
BarePeer peers[NET_PEERS];
int rawSocket = -1;
sockaddr_in serverAddress;
unsigned int run;

void Service(BarePeer &p)
{
    ENetEvent e;
    while (p.host && enet_host_service(p.host, &e, 0) > 0)
        if (e.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(e.packet);
        else if (e.type == ENET_EVENT_TYPE_DISCONNECT)
            p.peer = 0;
}

void Send(BarePeer &p, enet_uint8 channel, const std::string &bytes, bool reliable)
{
    if (!p.peer)
        return;
    ENetPacket *packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet && enet_peer_send(p.peer, channel, packet) < 0)
        enet_packet_destroy(packet);
    enet_host_flush(p.host);
}

// every packet the layer hands out is one of its own reports in its own form, or a peer's message of 82 up;
// returns the number of the peer whose end mark of this run it is, else -1
int Take(Packet *packet)
{
    const unsigned char *d = packet->data;
    unsigned int n = packet->length;
    bool report = n >= 1 && (d[0] == ID_NEW_INCOMING_CONNECTION || d[0] == ID_DISCONNECTION_NOTIFICATION ||
                             d[0] == ID_CONNECTION_LOST);
    bool ok = n >= 1 && n <= MAX_PACKET_LENGTH && d &&
              ((report && n == 1) || d[0] == ID_RECEIVED_STATIC_DATA || d[0] >= ID_USER_PACKET_ENUM);
    if (!ok)
    {
        fprintf(stderr, "the layer handed out a packet of %u bytes starting with %d\n", n, n ? d[0] : -1);
        abort();
    }
    server->GetStaticClientData(packet->playerId);
    unsigned int mark;
    if (n == 6 && d[0] == 0xFE && (memcpy(&mark, d + 1, 4), mark == run) && d[5] < NET_PEERS)
        return d[5];
    return -1;
}

// a peer that connects and sends its static data, as the game program does
void Join(BarePeer &p, enet_uint32 connectData, const std::string &first)
{
    if (p.peer)
    {
        enet_peer_disconnect_now(p.peer, 0);
        p.peer = 0;
    }
    ENetAddress a;
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    p.peer = enet_host_connect(p.host, &a, CHANNEL_COUNT, connectData);
    p.reported = false;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    bool connected = false;
    while (p.peer && !connected && std::chrono::steady_clock::now() < end)
    {
        ENetEvent e;
        if (enet_host_service(p.host, &e, 1) > 0)
        {
            if (e.type == ENET_EVENT_TYPE_CONNECT)
                connected = true;
            else if (e.type == ENET_EVENT_TYPE_DISCONNECT)
                p.peer = 0;
            else if (e.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(e.packet);
        }
        while (Packet *packet = server->Receive())
        {
            Take(packet);
            server->DeallocatePacket(packet);
        }
    }
    if (!connected)
        return;
    Send(p, STATIC_DATA_CHANNEL, first, true);
    // the layer passes messages only of a peer whose first packet was static data
    p.reported = !first.empty() && (unsigned char)first[0] == ID_RECEIVED_STATIC_DATA &&
                 first.size() <= MAX_PACKET_LENGTH && connectData == CONNECT_DATA;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enet_initialize();
    // peers left behind by rejoins and stray datagrams must time out within a few inputs, or they fill
    // the server's table and every later connect waits in vain
    SetPeerTimeoutForTests(300);
    server = RakNetworkFactory::GetRakServerInterface();
    bool started = false;
    for (int attempt = 0; attempt < 20 && !started; attempt++)
    {
        port = (unsigned short)(40000 + (getpid() * 7 + attempt * 131) % 20000);
        started = server->Start(MAX_PEERS, 0, 0, port, "127.0.0.1");
    }
    if (!started)
        abort();
    rawSocket = socket(AF_INET, SOCK_DGRAM, 0);
    serverAddress.sin_family = AF_INET;
    serverAddress.sin_port = htons(port);
    serverAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string name(42, '\0');
    name[0] = (char)ID_RECEIVED_STATIC_DATA;
    for (BarePeer &p : peers)
    {
        p.host = enet_host_create(0, 1, CHANNEL_COUNT, 0, 0);
        if (!p.host)
            abort();
        Join(p, CONNECT_DATA, name);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    run++;
    FuzzCursor in(data, size);
    for (int op = 0; in.More() && op < 16; op++)
    {
        int kind = in.Byte() % NET_OPS;
        switch (kind)
        {
        case NET_SEND:
        {
            BarePeer &p = peers[in.Byte() % NET_PEERS];
            int flags = in.Byte();
            Send(p, (enet_uint8)(flags & 1), in.Piece(PIECE_LIMIT), (flags & 2) == 0);
            break;
        }
        case NET_RAW:
        {
            std::string bytes = in.Piece(PIECE_LIMIT);
            sendto(rawSocket, bytes.data(), bytes.size(), 0, (const sockaddr *)&serverAddress, sizeof serverAddress);
            break;
        }
        case NET_REJOIN:
        {
            BarePeer &p = peers[in.Byte() % NET_PEERS];
            int flags = in.Byte();
            enet_uint32 connectData = flags & 1 ? in.U32() : CONNECT_DATA;
            Join(p, connectData, in.Piece(PIECE_LIMIT));
            break;
        }
        }
    }
    // an end mark from each peer the layer listens to; all that was sent before it arrives before it
    bool waiting[NET_PEERS];
    int left = 0;
    for (int i = 0; i < NET_PEERS; i++)
    {
        waiting[i] = peers[i].peer && peers[i].reported;
        if (!waiting[i])
            continue;
        std::string mark(6, '\0');
        mark[0] = (char)0xFE;
        memcpy(&mark[1], &run, 4);
        mark[5] = (char)i;
        Send(peers[i], MESSAGE_CHANNEL, mark, true);
        left++;
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    do
    {
        for (BarePeer &p : peers)
            Service(p);
        while (Packet *packet = server->Receive())
        {
            int from = Take(packet);
            server->DeallocatePacket(packet);
            if (from >= 0 && waiting[from])
            {
                waiting[from] = false;
                left--;
            }
        }
    } while (left > 0 && std::chrono::steady_clock::now() < end);
    return 0;
}
