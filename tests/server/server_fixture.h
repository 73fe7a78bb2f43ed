// tests/server/server_fixture.h - the server's loop run in-process on a free port, with clients of the layer
#ifndef TESTS_SERVER_SERVER_FIXTURE_H
#define TESTS_SERVER_SERVER_FIXTURE_H

#include "net/net_hooks.h"
#include "server/server.h"
#include "tests/fixtures/net_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

extern unsigned int testNow;
unsigned int TestClock();

struct TestClient
{
    std::string name;
    RakClientInterface *client = 0;
    std::vector<Received> inbox;
    int slot = -1;                           // from its ID_PLAYER_SLOT; NO_SLOT when refused

    ~TestClient() { RakNetworkFactory::DestroyRakClientInterface(client); }
    bool Send(const std::vector<unsigned char> &bytes)
    {
        return client->Send((const char *)bytes.data(), (int)bytes.size(), HIGH_PRIORITY, RELIABLE_ORDERED, 1);
    }
    std::vector<Received> Take(unsigned char id)   // removes and returns the received messages of id
    {
        std::vector<Received> got, rest;
        for (Received &r : inbox)
            (r.id() == id ? got : rest).push_back(r);
        inbox = rest;
        return got;
    }
};

class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // runs the server's passes for ms, collecting what every client receives
    void Settle(int ms);
    // settles until no client has received anything for quietMs
    void SettleQuiet(int quietMs);
    // a client that connected and took its slot message (the test fails when none came)
    TestClient *Join(const char *name);
    std::string Output();
    void Console(const char *text) { ASSERT_EQ((ssize_t)strlen(text), write(consoleWrite, text, strlen(text))); }

    std::vector<std::unique_ptr<TestClient>> clients;
    unsigned short port = 0;
    int consoleWrite = -1;
    char *outputBytes = 0;
    size_t outputSize = 0;
};

std::vector<unsigned char> StateBytes(int index, float x);
std::vector<unsigned char> SlotBytes(unsigned char id, int slot);

#endif
