// tests/net/net_test_util.h - loopback helpers for the layer and server tests: free ports, waiting for packets
#ifndef TESTS_NET_NET_TEST_UTIL_H
#define TESTS_NET_NET_TEST_UTIL_H

#include "net/raknet.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// a udp port on 127.0.0.1 that nobody held a moment ago
inline unsigned short FreeUdpPort()
{
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, (sockaddr *)&a, sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, (sockaddr *)&a, &n);
    close(s);
    return ntohs(a.sin_port);
}

// waits up to ms for cond to hold, checking every millisecond
template <typename F> bool WaitUntil(F cond, int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// a received packet copied out, so tests can keep it after freeing
struct Received
{
    PlayerID from;
    std::vector<unsigned char> bytes;
    unsigned char id() const { return bytes.empty() ? 255 : bytes[0]; }
};

// takes the next packet within ms; an empty record when none came
template <typename Interface> Received NextPacket(Interface *i, int ms)
{
    Received r = { UNASSIGNED_PLAYER_ID, {} };
    Packet *p = 0;
    WaitUntil([&] { return (p = i->Receive()) != 0; }, ms);
    if (!p)
        return r;
    r.from = p->playerId;
    r.bytes.assign(p->data, p->data + p->length);
    i->DeallocatePacket(p);
    return r;
}

// every packet that comes within ms (at least those already waiting)
template <typename Interface> std::vector<Received> DrainPackets(Interface *i, int ms)
{
    std::vector<Received> all;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do
    {
        while (Packet *p = i->Receive())
        {
            Received r = { p->playerId, std::vector<unsigned char>(p->data, p->data + p->length) };
            all.push_back(r);
            i->DeallocatePacket(p);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < end);
    return all;
}

#endif
