// tests/server/server_fixture.cpp - set-up and helpers of the in-process server tests
#include "tests/server/server_fixture.h"

#include <fcntl.h>

unsigned int testNow = 0x20000000u;
unsigned int TestClock() { return testNow; }

void ServerTest::SetUp()
{
    serverOutput = open_memstream(&outputBytes, &outputSize);
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    consoleFd = pipeEnds[0];
    consoleWrite = pipeEnds[1];
    serverClock = TestClock;
    testNow = 0x20000000u;
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; attempt++)
    {
        port = FreeUdpPort();
        started = StartServer(port, "127.0.0.1");
    }
    ASSERT_TRUE(started);
}

void ServerTest::TearDown()
{
    clients.clear();
    StopServer();
    SetPeerTimeoutForTests(0);
    serverClock = RakNet::GetTime;
    close(consoleFd);
    if (consoleWrite >= 0)
        close(consoleWrite);
    consoleFd = 0;
    fclose(serverOutput);
    serverOutput = 0;
    free(outputBytes);
}

void ServerTest::Settle(int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do
    {
        ServerPass(1);
        for (std::unique_ptr<TestClient> &c : clients)
            while (Packet *p = c->client->Receive())
            {
                Received r = { p->playerId, std::vector<unsigned char>(p->data, p->data + p->length) };
                c->inbox.push_back(r);
                c->client->DeallocatePacket(p);
            }
    } while (std::chrono::steady_clock::now() < end);
}

TestClient *ServerTest::Join(const char *name)
{
    clients.emplace_back(new TestClient());
    TestClient *c = clients.back().get();
    c->name = name;
    c->client = RakNetworkFactory::GetRakClientInterface();
    unsigned char data[STATIC_CLIENT_DATA_LENGTH];
    BuildStaticClientData(data, name);
    c->client->SetStaticClientData(UNASSIGNED_PLAYER_ID, (const char *)data, sizeof data);
    EXPECT_TRUE(c->client->Connect("127.0.0.1", port, 0, 0, 0));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (c->slot < 0 && std::chrono::steady_clock::now() < end)
    {
        Settle(2);
        std::vector<Received> slots = c->Take(ID_PLAYER_SLOT);
        if (!slots.empty())
        {
            Packet p = { slots[0].from, (unsigned int)slots[0].bytes.size(), 0, slots[0].bytes.data() };
            SlotMessage m;
            EXPECT_TRUE(ReadSlotMessage(&p, ID_PLAYER_SLOT, m));
            c->slot = m.slot;
        }
    }
    EXPECT_GE(c->slot, 0) << name << " got no slot message";
    SettleQuiet(20);                         // the name tables that follow, however slow the machine
    return c;
}

void ServerTest::SettleQuiet(int quietMs)
{
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;)
    {
        size_t before = 0, after = 0;
        for (std::unique_ptr<TestClient> &c : clients)
            before += c->inbox.size();
        Settle(quietMs);
        for (std::unique_ptr<TestClient> &c : clients)
            after += c->inbox.size();
        if (after == before || std::chrono::steady_clock::now() > giveUp)
            return;
    }
}

std::string ServerTest::Output()
{
    fflush(serverOutput);
    return std::string(outputBytes, outputSize);
}

std::vector<unsigned char> StateBytes(int index, float x)
{
    PlayerStateMessage m = {};
    m.index = index;
    m.x = x;
    m.weapon = 1;
    unsigned char out[PLAYER_STATE_LENGTH];
    BuildPlayerState(out, m);
    return std::vector<unsigned char>(out, out + sizeof out);
}

std::vector<unsigned char> SlotBytes(unsigned char id, int slot)
{
    unsigned char out[SLOT_MESSAGE_LENGTH];
    BuildSlotMessage(out, id, slot);
    return std::vector<unsigned char>(out, out + sizeof out);
}
