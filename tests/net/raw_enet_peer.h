// tests/net/raw_enet_peer.h - a bare ENet peer that can say what a client of the layer never would
#ifndef TESTS_NET_RAW_ENET_PEER_H
#define TESTS_NET_RAW_ENET_PEER_H

#include <enet/enet.h>

#include <chrono>
#include <vector>

struct RawEnetPeer
{
    ENetHost *host = 0;
    ENetPeer *peer = 0;
    bool connected = false;
    bool disconnected = false;
    std::vector<std::vector<unsigned char>> received;

    ~RawEnetPeer()
    {
        if (host)
            enet_host_destroy(host);
    }

    // services the host for ms, noting what happens
    void Service(int ms)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do
        {
            ENetEvent e;
            while (enet_host_service(host, &e, 1) > 0)
            {
                if (e.type == ENET_EVENT_TYPE_CONNECT)
                    connected = true;
                else if (e.type == ENET_EVENT_TYPE_DISCONNECT)
                    disconnected = true;
                else if (e.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    received.emplace_back(e.packet->data, e.packet->data + e.packet->dataLength);
                    enet_packet_destroy(e.packet);
                }
            }
        } while (std::chrono::steady_clock::now() < end);
    }

    bool Connect(unsigned short port, enet_uint32 data, int ms = 2000, unsigned short localPort = 0)
    {
        enet_initialize();
        ENetAddress local;
        local.host = ENET_HOST_ANY;
        local.port = localPort;
        host = enet_host_create(localPort ? &local : 0, 1, 2, 0, 0);
        ENetAddress a;
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = port;
        peer = enet_host_connect(host, &a, 2, data);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!connected && std::chrono::steady_clock::now() < end)
            Service(5);
        return connected;
    }

    void Send(enet_uint8 channel, const std::vector<unsigned char> &bytes)
    {
        ENetPacket *p = enet_packet_create(bytes.empty() ? 0 : bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(peer, channel, p) < 0)
            enet_packet_destroy(p);
        enet_host_flush(host);
    }

    // the program dies without a word, to start again from the same port. ENet seeds its connection ids
    // from the host's address and the second, so the dead host stays allocated: a fresh one at the same
    // address would look like a duplicate of the old connection
    void DieKeepingThePort()
    {
        enet_peer_reset(peer);
        enet_socket_destroy(host->socket);
        host->socket = ENET_SOCKET_NULL;
    }

    // the static data packet a client of the layer sends first
    void SendStaticData(const char *name)
    {
        std::vector<unsigned char> b(42, 0);
        b[0] = 28;
        for (int i = 0; name[i] && i < 39; i++)
            b[2 + i] = (unsigned char)name[i];
        Send(0, b);
    }
};

#endif
