// bench/net_relay.cpp - relay throughput and added latency of the server with 32 clients, against a plain
// ENet relay over the same loopback; idle processor use of the server
#include "server/server.h"

#include <enet/enet.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

static const int CLIENTS = 32;
static const int STATES_PER_SECOND = 30;
static const int RUN_SECONDS = 5;

static long long NowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

static double CpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

static unsigned short FreePort()
{
    ENetAddress a;
    a.host = ENET_HOST_ANY;
    a.port = 0;
    ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    enet_socket_bind(s, &a);
    enet_socket_get_address(s, &a);
    enet_socket_destroy(s);
    return a.port;
}

// a relay that knows nothing of slots: every message on channel 1 goes to every other peer
static void PlainEnetRelay(unsigned short port, std::atomic<bool> *stop)
{
    ENetAddress a;
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    ENetHost *host = enet_host_create(&a, CLIENTS, 2, 0, 0);
    while (!*stop)
    {
        ENetEvent e;
        if (enet_host_service(host, &e, 1) <= 0)
            continue;
        if (e.type == ENET_EVENT_TYPE_CONNECT)
        {
            // an answer on the slot message's shape, so the clients start the same way as with the server
            unsigned char slot[5] = { ID_PLAYER_SLOT, 0, 0, 0, 0 };
            enet_peer_send(e.peer, 1, enet_packet_create(slot, 5, ENET_PACKET_FLAG_RELIABLE));
        }
        else if (e.type == ENET_EVENT_TYPE_RECEIVE)
        {
            if (e.channelID == 1)
                for (size_t i = 0; i < host->peerCount; i++)
                {
                    ENetPeer *p = &host->peers[i];
                    if (p != e.peer && p->state == ENET_PEER_STATE_CONNECTED)
                        enet_peer_send(p, 1, enet_packet_create(e.packet->data, e.packet->dataLength,
                                                                ENET_PACKET_FLAG_RELIABLE));
                }
            enet_packet_destroy(e.packet);
            enet_host_flush(host);
        }
    }
    enet_host_destroy(host);
}

static void ServerLoop(std::atomic<bool> *stop)
{
    while (!*stop)
        ServerPass();
}

struct Result { long long sent, received; std::vector<long long> latencies; };

// 32 clients of the layer, each sending 30 player states a second, with its send time inside
static Result RunClients(unsigned short port)
{
    Result r = { 0, 0, {} };
    std::vector<RakClientInterface *> clients;
    std::vector<int> slots(CLIENTS, -1);
    for (int i = 0; i < CLIENTS; i++)
    {
        RakClientInterface *c = RakNetworkFactory::GetRakClientInterface();
        unsigned char data[STATIC_CLIENT_DATA_LENGTH];
        char name[16];
        snprintf(name, sizeof name, "bench%d", i);
        BuildStaticClientData(data, name);
        c->SetStaticClientData(UNASSIGNED_PLAYER_ID, (const char *)data, sizeof data);
        c->Connect("127.0.0.1", port, 0, 0, 0);
        clients.push_back(c);
    }
    long long giveUp = NowMicros() + 5000000;
    for (int ready = 0; ready < CLIENTS && NowMicros() < giveUp;)
    {
        ready = 0;
        for (int i = 0; i < CLIENTS; i++)
        {
            while (Packet *p = clients[i]->Receive())
            {
                SlotMessage m;
                if (slots[i] < 0 && ReadSlotMessage(p, ID_PLAYER_SLOT, m))
                    slots[i] = m.slot;
                clients[i]->DeallocatePacket(p);
            }
            ready += slots[i] >= 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (RakClientInterface *c : clients)
        while (Packet *p = c->Receive())
            c->DeallocatePacket(p);

    const long long period = 1000000 / STATES_PER_SECOND;
    long long start = NowMicros(), end = start + RUN_SECONDS * 1000000LL;
    std::vector<long long> nextSend(CLIENTS);
    for (int i = 0; i < CLIENTS; i++)
        nextSend[i] = start + period * i / CLIENTS;   // spread over the period, as real programs are
    while (NowMicros() < end + 300000)
    {
        long long now = NowMicros();
        for (int i = 0; i < CLIENTS && now < end; i++)
            if (now >= nextSend[i])
            {
                PlayerStateMessage m = {};
                m.index = slots[i] == NO_SLOT ? 0 : slots[i];
                m.money = (int)(now - start);
                unsigned char out[PLAYER_STATE_LENGTH];
                BuildPlayerState(out, m);
                if (clients[i]->Send((const char *)out, sizeof out, HIGH_PRIORITY, RELIABLE_ORDERED, 1))
                    r.sent++;
                nextSend[i] += period;
            }
        for (RakClientInterface *c : clients)
            while (Packet *p = c->Receive())
            {
                PlayerStateMessage m;
                if (ReadPlayerState(p, m))
                {
                    r.received++;
                    r.latencies.push_back(NowMicros() - start - m.money);
                }
                c->DeallocatePacket(p);
            }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (RakClientInterface *c : clients)
    {
        c->Disconnect(0);
        RakNetworkFactory::DestroyRakClientInterface(c);
    }
    return r;
}

static void Report(const char *what, Result &r)
{
    std::sort(r.latencies.begin(), r.latencies.end());
    size_t n = r.latencies.size();
    double mean = 0;
    for (long long l : r.latencies)
        mean += l;
    mean = n ? mean / n : 0;
    printf("%-22s sent %lld, delivered %lld of %lld (%.1f%%), %.0f deliveries/s; latency us: mean %.0f, "
           "p50 %lld, p99 %lld, max %lld\n",
           what, r.sent, r.received, r.sent * (CLIENTS - 1), 100.0 * r.received / (r.sent * (CLIENTS - 1.0)),
           r.received / (double)RUN_SECONDS, mean, n ? r.latencies[n / 2] : 0, n ? r.latencies[n * 99 / 100] : 0,
           n ? r.latencies[n - 1] : 0);
}

int main()
{
    enet_initialize();
    serverOutput = fopen("/dev/null", "w");
    consoleFd = -1;                          // no console: the server runs on without one

    unsigned short port = FreePort();
    if (!StartServer(port, "127.0.0.1"))
        return 1;
    std::atomic<bool> stop(false);
    std::thread server(ServerLoop, &stop);

    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    double cpu0 = CpuSeconds();
    long long wall0 = NowMicros();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    double idle = (CpuSeconds() - cpu0) / ((NowMicros() - wall0) / 1e6);
    printf("idle server: %.2f%% of one processor over 3 s (loop and network thread)\n", idle * 100);

    // what waking every millisecond costs on this machine by itself, for comparison
    std::atomic<bool> stopSleeper(false);
    std::thread sleeper([&] { while (!stopSleeper) std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    stop = true;                             // the server's loop pauses meanwhile
    server.join();
    cpu0 = CpuSeconds();
    wall0 = NowMicros();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    double bare = (CpuSeconds() - cpu0) / ((NowMicros() - wall0) / 1e6);
    stopSleeper = true;
    sleeper.join();
    printf("a bare 1 ms sleep loop: %.2f%% of one processor (the server's network thread idles meanwhile)\n",
           bare * 100);
    stop = false;
    server = std::thread(ServerLoop, &stop);

    Result viaServer = RunClients(port);
    stop = true;
    server.join();
    StopServer();

    unsigned short echoPort = FreePort();
    std::atomic<bool> stopEcho(false);
    std::thread echo(PlainEnetRelay, echoPort, &stopEcho);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Result viaEnet = RunClients(echoPort);
    stopEcho = true;
    echo.join();

    printf("%d clients, %d player states per second each, %d s\n", CLIENTS, STATES_PER_SECOND, RUN_SECONDS);
    Report("quob-server relay:", viaServer);
    Report("plain ENet relay:", viaEnet);
    enet_deinitialize();
    return 0;
}
