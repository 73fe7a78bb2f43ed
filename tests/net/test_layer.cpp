// tests/net/test_layer.cpp - the client and server interfaces over loopback: the wire, departures, bad peers
#include "net/net_hooks.h"
#include "net/raknet.h"
#include "tests/fixtures/net_util.h"
#include "tests/fixtures/raw_enet_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
struct ServerDeleter { void operator()(RakServerInterface *s) { RakNetworkFactory::DestroyRakServerInterface(s); } };
struct ClientDeleter { void operator()(RakClientInterface *c) { RakNetworkFactory::DestroyRakClientInterface(c); } };
typedef std::unique_ptr<RakServerInterface, ServerDeleter> ServerPtr;
typedef std::unique_ptr<RakClientInterface, ClientDeleter> ClientPtr;

std::vector<unsigned char> ClientData(const char *name)
{
    std::vector<unsigned char> b(41, 0);
    strncpy((char *)b.data() + 1, name, 39);
    return b;
}

class Layer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.reset(RakNetworkFactory::GetRakServerInterface());
        for (int attempt = 0; attempt < 5 && !server->IsActive(); attempt++)
        {
            port = FreeUdpPort();
            server->Start(32, 0, 0, port, "127.0.0.1");
        }
        ASSERT_TRUE(server->IsActive());
    }
    void TearDown() override { SetPeerTimeoutForTests(0); }

    // a connected client whose arrival the server has taken; its PlayerID on the server side
    ClientPtr Join(const char *name, PlayerID *id = 0)
    {
        ClientPtr c(RakNetworkFactory::GetRakClientInterface());
        std::vector<unsigned char> data = ClientData(name);
        c->SetStaticClientData(UNASSIGNED_PLAYER_ID, (const char *)data.data(), (int)data.size());
        EXPECT_TRUE(c->Connect("127.0.0.1", port, 0, 0, 0));
        Received arrival = NextPacket(server.get(), 2000);
        EXPECT_EQ(ID_NEW_INCOMING_CONNECTION, arrival.id()) << name;
        Received data28 = NextPacket(server.get(), 2000);
        EXPECT_EQ(ID_RECEIVED_STATIC_DATA, data28.id()) << name;
        EXPECT_TRUE(WaitUntil([&] { return c->IsConnected(); }, 2000));
        if (id)
            *id = arrival.from;
        return c;
    }

    ServerPtr server;
    unsigned short port = 0;
};

bool Send(RakClientInterface *c, std::vector<unsigned char> bytes)
{
    return c->Send((const char *)bytes.data(), (int)bytes.size(), HIGH_PRIORITY, RELIABLE_ORDERED, 1);
}
}

TEST_F(Layer, ArrivalIsReportedWithTheStaticDataBothWays)
{
    unsigned char serverData[90] = "MOTD";
    strcpy((char *)serverData + 50, "Server");
    server->SetStaticServerData((const char *)serverData, 90);

    ClientPtr c(RakNetworkFactory::GetRakClientInterface());
    std::vector<unsigned char> data = ClientData("Bob");
    c->SetStaticClientData(UNASSIGNED_PLAYER_ID, (const char *)data.data(), 41);
    ASSERT_TRUE(c->Connect("127.0.0.1", port, 0, 0, 0));

    Packet *p = 0;
    ASSERT_TRUE(WaitUntil([&] { return (p = server->Receive()) != 0; }, 2000));
    EXPECT_EQ(ID_NEW_INCOMING_CONNECTION, p->data[0]);
    ASSERT_EQ(1u, p->length);
    RakNet::BitStream *bs = server->GetStaticClientData(p->playerId);   // known already at the arrival
    ASSERT_TRUE(bs != 0);
    ASSERT_EQ(41, bs->GetNumberOfBytesUsed());
    EXPECT_STREQ("Bob", (const char *)bs->GetData() + 1);
    server->DeallocatePacket(p);

    Received second = NextPacket(server.get(), 2000);
    ASSERT_EQ(42u, second.bytes.size());
    EXPECT_EQ(ID_RECEIVED_STATIC_DATA, second.id());

    std::vector<Received> got = DrainPackets(c.get(), 200);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(ID_CONNECTION_REQUEST_ACCEPTED, got[0].id());
    EXPECT_EQ(ID_RECEIVED_STATIC_DATA, got[1].id());
    ASSERT_EQ(91u, got[1].bytes.size());
    EXPECT_EQ(0, memcmp(got[1].bytes.data() + 1, serverData, 90));
}

TEST_F(Layer, SendReachesAllTheOthersOrOne)
{
    PlayerID ida, idb, idc;
    ClientPtr a = Join("a", &ida), b = Join("b", &idb), c = Join("c", &idc);
    DrainPackets(a.get(), 50);
    DrainPackets(b.get(), 0);
    DrainPackets(c.get(), 0);

    const char msg[] = { 84, 1, 2, 3 };
    struct Case { const char *what; PlayerID to; bool broadcast; bool a, b, c; } cases[] = {
        { "to all", UNASSIGNED_PLAYER_ID, true, true, true, true },
        { "to all but a", ida, true, false, true, true },
        { "to b only", idb, false, false, true, false },
    };
    for (const Case &k : cases)
    {
        EXPECT_TRUE(server->Send(msg, 4, HIGH_PRIORITY, RELIABLE_ORDERED, 1, k.to, k.broadcast));
        std::vector<Received> ra = DrainPackets(a.get(), 100), rb = DrainPackets(b.get(), 0),
                              rc = DrainPackets(c.get(), 0);
        EXPECT_EQ(k.a ? 1u : 0u, ra.size()) << k.what;
        EXPECT_EQ(k.b ? 1u : 0u, rb.size()) << k.what;
        EXPECT_EQ(k.c ? 1u : 0u, rc.size()) << k.what;
    }

    ASSERT_TRUE(Send(b.get(), { 88, 9 }));
    Received r = NextPacket(server.get(), 1000);
    EXPECT_TRUE(r.from == idb);
    EXPECT_EQ(std::vector<unsigned char>({ 88, 9 }), r.bytes);
}

TEST_F(Layer, OrderlyLeaveFlushesQueuedAndKeepsStaticDataUntilFreed)
{
    PlayerID id;
    ClientPtr c = Join("Leaver", &id);
    ASSERT_TRUE(Send(c.get(), { 86, 0, 0, 0, 0 }));
    c->Disconnect(300);
    EXPECT_FALSE(c->IsConnected());

    Received leave = NextPacket(server.get(), 2000);
    EXPECT_EQ(86, leave.id());
    Packet *p = 0;
    ASSERT_TRUE(WaitUntil([&] { return (p = server->Receive()) != 0; }, 2000));
    EXPECT_EQ(ID_DISCONNECTION_NOTIFICATION, p->data[0]);
    RakNet::BitStream *bs = server->GetStaticClientData(p->playerId);
    ASSERT_TRUE(bs != 0);
    EXPECT_STREQ("Leaver", (const char *)bs->GetData() + 1);
    server->DeallocatePacket(p);
    EXPECT_TRUE(server->GetStaticClientData(id) == 0);
}

TEST_F(Layer, SilentDepartureIsReportedAsLost)
{
    SetPeerTimeoutForTests(300);
    RawEnetPeer raw;
    ASSERT_TRUE(raw.Connect(port, 0x51554F42));
    raw.SendStaticData("Ghost");
    raw.Service(50);
    EXPECT_EQ(ID_NEW_INCOMING_CONNECTION, NextPacket(server.get(), 2000).id());
    EXPECT_EQ(ID_RECEIVED_STATIC_DATA, NextPacket(server.get(), 2000).id());
    enet_peer_reset(raw.peer);                // gone without a word
    EXPECT_EQ(ID_CONNECTION_LOST, NextPacket(server.get(), 3000).id());
}

TEST_F(Layer, ReturningFromTheSameAddressReportsTheOldLossFirst)
{
    unsigned short clientPort = FreeUdpPort();
    std::unique_ptr<RawEnetPeer> first(new RawEnetPeer());
    ASSERT_TRUE(first->Connect(port, 0x51554F42, 2000, clientPort));
    first->SendStaticData("Before");
    first->Service(50);
    EXPECT_EQ(ID_NEW_INCOMING_CONNECTION, NextPacket(server.get(), 2000).id());
    EXPECT_EQ(ID_RECEIVED_STATIC_DATA, NextPacket(server.get(), 2000).id());
    first->DieKeepingThePort();

    RawEnetPeer second;
    ASSERT_TRUE(second.Connect(port, 0x51554F42, 2000, clientPort));
    second.SendStaticData("After");
    second.Service(50);
    Packet *p = 0;
    ASSERT_TRUE(WaitUntil([&] { return (p = server->Receive()) != 0; }, 2000));
    EXPECT_EQ(ID_CONNECTION_LOST, p->data[0]);
    RakNet::BitStream *bs = server->GetStaticClientData(p->playerId);   // the departed one's, not the newcomer's
    ASSERT_TRUE(bs != 0);
    EXPECT_STREQ("Before", (const char *)bs->GetData() + 1);
    server->DeallocatePacket(p);
    ASSERT_TRUE(WaitUntil([&] { return (p = server->Receive()) != 0; }, 2000));
    EXPECT_EQ(ID_NEW_INCOMING_CONNECTION, p->data[0]);
    bs = server->GetStaticClientData(p->playerId);
    ASSERT_TRUE(bs != 0);
    EXPECT_STREQ("After", (const char *)bs->GetData() + 1);
    server->DeallocatePacket(p);
}

TEST_F(Layer, ServerClosingAConnectionTellsTheClient)
{
    PlayerID id;
    ClientPtr c = Join("Kicked", &id);
    DrainPackets(c.get(), 50);
    server->CloseConnection(id, true);
    EXPECT_EQ(ID_DISCONNECTION_NOTIFICATION, NextPacket(c.get(), 2000).id());
    EXPECT_TRUE(server->GetStaticClientData(id) == 0);
    EXPECT_TRUE(DrainPackets(server.get(), 200).empty());   // no report of a close the server made itself
}

TEST_F(Layer, StrangersAndTheThirtyThirdAreRefused)
{
    RawEnetPeer stranger;
    stranger.Connect(port, 0x12345678);
    stranger.SendStaticData("Stranger");
    stranger.Service(100);
    EXPECT_TRUE(DrainPackets(server.get(), 100).empty());

    std::vector<ClientPtr> clients;
    for (int i = 0; i < 32; i++)
        clients.push_back(Join("x"));
    SetPeerTimeoutForTests(400);              // only the refused attempt gives up quickly
    ClientPtr extra(RakNetworkFactory::GetRakClientInterface());
    ASSERT_TRUE(extra->Connect("127.0.0.1", port, 0, 0, 0));
    EXPECT_EQ(ID_CONNECTION_ATTEMPT_FAILED, NextPacket(extra.get(), 3000).id());
    EXPECT_TRUE(DrainPackets(server.get(), 50).empty());
}

TEST_F(Layer, JunkFromAPeerNeverReachesTheProgram)
{
    RawEnetPeer raw;
    ASSERT_TRUE(raw.Connect(port, 0x51554F42));
    raw.Send(1, { 84, 1, 2, 3 });             // before its static data
    raw.SendStaticData("Junk");
    raw.Service(50);
    EXPECT_EQ(ID_NEW_INCOMING_CONNECTION, NextPacket(server.get(), 2000).id());
    EXPECT_EQ(ID_RECEIVED_STATIC_DATA, NextPacket(server.get(), 2000).id());

    std::vector<std::vector<unsigned char>> junk = {
        {},                                   // empty
        std::vector<unsigned char>(4097, 84), // over 4 KB
        { ID_NEW_INCOMING_CONNECTION },       // posing as the layer's own reports
        { ID_CONNECTION_LOST },
        { ID_RECEIVED_STATIC_DATA, 0, 'x' },
        { ID_TIMESTAMP, 0, 0, 0, 0, ID_NEW_INCOMING_CONNECTION },
    };
    for (const std::vector<unsigned char> &j : junk)
        raw.Send(1, j);
    raw.Send(0, { 84, 1 });                   // the static data channel carries nothing more
    raw.Send(1, std::vector<unsigned char>(4096, 84));   // exactly 4 KB still passes
    raw.Service(100);
    std::vector<Received> got = DrainPackets(server.get(), 100);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(4096u, got[0].bytes.size());
}

TEST_F(Layer, PeerBlockedForTwoSecondsKeepsItsConnection)
{
    PlayerID id;
    ClientPtr c = Join("Loader", &id);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));   // neither side calls in
    EXPECT_TRUE(c->IsConnected());
    ASSERT_TRUE(Send(c.get(), { 87, 0, 0, 0, 0 }));
    EXPECT_EQ(87, NextPacket(server.get(), 1000).id());
}

TEST(LayerStart, SecondServerOnTheSamePortFails)
{
    ServerPtr a(RakNetworkFactory::GetRakServerInterface());
    ServerPtr b(RakNetworkFactory::GetRakServerInterface());
    unsigned short port = FreeUdpPort();
    ASSERT_TRUE(a->Start(32, 0, 0, port, 0));
    EXPECT_FALSE(b->Start(32, 0, 0, port, 0));
    EXPECT_FALSE(b->IsActive());
}

TEST(LayerClock, MonotonicAndFarFromZero)
{
    unsigned int t0 = RakNet::GetTime();
    EXPECT_GT(t0, 1000000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    unsigned int t1 = RakNet::GetTime();
    EXPECT_GE(t1 - t0, 19u);
    EXPECT_LT(t1 - t0, 1000u);
}

namespace
{
struct DropCounts { unsigned int overBudget = 0, queueFull = 0; int notices = 0; };

unsigned int Uint32At(const std::vector<unsigned char> &b, size_t at)
{
    return (unsigned int)b[at] | (unsigned int)b[at + 1] << 8 | (unsigned int)b[at + 2] << 16 |
           (unsigned int)b[at + 3] << 24;
}

// the game messages among got, by their second byte; the drop reports added up
std::vector<int> Messages(const std::vector<Received> &got, DropCounts &drops)
{
    std::vector<int> numbers;
    for (const Received &r : got)
    {
        if (r.id() == ID_MESSAGES_DROPPED && r.bytes.size() == (size_t)MESSAGES_DROPPED_LENGTH)
        {
            drops.overBudget += Uint32At(r.bytes, 1);
            drops.queueFull += Uint32At(r.bytes, 5);
            drops.notices++;
        }
        else if (r.id() >= ID_USER_PACKET_ENUM && r.bytes.size() >= 3)
            numbers.push_back(r.bytes[1] | r.bytes[2] << 8);
    }
    return numbers;
}
}

TEST_F(Layer, MessagesOverTheBudgetAreDroppedOnArrivalAndCounted)
{
    server->SetMessageBudget(50);
    PlayerID id;
    ClientPtr c = Join("Eager", &id);
    const int sent = 200;
    for (int i = 0; i < sent; i++)
        ASSERT_TRUE(Send(c.get(), { 84, (unsigned char)i, (unsigned char)(i >> 8) }));
    DropCounts drops;
    std::vector<int> passed = Messages(DrainPackets(server.get(), 1500), drops);   // a report a second
    // a newcomer's first second's worth passes at once (its static data took one); the rest of a burst
    // is dropped before it is queued
    EXPECT_GE(passed.size(), 49u);
    EXPECT_LE(passed.size(), 60u);
    EXPECT_TRUE(std::is_sorted(passed.begin(), passed.end()));
    EXPECT_EQ(0, passed[0]);
    EXPECT_GE(drops.notices, 1);
    EXPECT_EQ(sent - (int)passed.size(), (int)drops.overBudget);
    EXPECT_EQ(0u, drops.queueFull);
    ServerQueueStatistics s;
    server->GetQueueStatistics(s);
    EXPECT_EQ((unsigned long long)drops.overBudget, s.droppedOverBudget);
    EXPECT_EQ(0u, s.connectionsFlooded);   // one burst is no flood
    EXPECT_TRUE(c->IsConnected());

    std::this_thread::sleep_for(std::chrono::milliseconds(200));   // credit comes back with time
    ASSERT_TRUE(Send(c.get(), { 84, 1, 1 }));
    EXPECT_EQ(84, NextPacket(server.get(), 1000).id());
}

TEST_F(Layer, FullQueueDropsMessagesButNoReportOfTheLayer)
{
    PlayerID id;
    ClientPtr c = Join("Bulky", &id);
    const int sent = 400;                     // 1.6 MB while the program takes nothing
    std::vector<unsigned char> big(4000, 84);
    for (int i = 0; i < sent; i++)
    {
        big[1] = (unsigned char)i;
        big[2] = (unsigned char)(i >> 8);
        ASSERT_TRUE(Send(c.get(), big));
    }
    ServerQueueStatistics s;
    ASSERT_TRUE(WaitUntil([&] { server->GetQueueStatistics(s); return s.droppedQueueFull > 0; }, 5000));
    c->Disconnect(1000);                      // everything sent arrives first; its departure still finds room
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server->GetQueueStatistics(s);
    EXPECT_LE(s.peakQueuedBytes, MAX_QUEUED_BYTES);

    DropCounts drops;
    std::vector<Received> got = DrainPackets(server.get(), 200);
    std::vector<int> kept = Messages(got, drops);
    EXPECT_EQ(sent, (int)kept.size() + (int)drops.queueFull);
    EXPECT_EQ((unsigned long long)drops.queueFull, s.droppedQueueFull);
    for (size_t i = 0; i < kept.size(); i++)
        EXPECT_EQ((int)i, kept[i]);           // the first ones, in order, until the queue was full
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(ID_DISCONNECTION_NOTIFICATION, got.back().id());
    server->GetQueueStatistics(s);
    EXPECT_EQ(0u, s.queuedBytes);
}

TEST_F(Layer, AnAddressNamesTheConnectionTheProgramKnows)
{
    unsigned short clientPort = FreeUdpPort();
    std::unique_ptr<RawEnetPeer> first(new RawEnetPeer());
    ASSERT_TRUE(first->Connect(port, 0x51554F42, 2000, clientPort));
    first->SendStaticData("Before");
    first->Service(50);
    Received arrival = NextPacket(server.get(), 2000);
    ASSERT_EQ(ID_NEW_INCOMING_CONNECTION, arrival.id());
    EXPECT_EQ(ID_RECEIVED_STATIC_DATA, NextPacket(server.get(), 2000).id());
    const PlayerID id = arrival.from;
    first->DieKeepingThePort();

    RawEnetPeer second;
    ASSERT_TRUE(second.Connect(port, 0x51554F42, 2000, clientPort));
    second.SendStaticData("After");
    ServerQueueStatistics s;
    ASSERT_TRUE(WaitUntil([&] { second.Service(1); server->GetQueueStatistics(s); return s.queuedBytes > 0; }, 2000));
    // the old loss waits untaken: the address still names the departed connection, not the newcomer
    RakNet::BitStream *bs = server->GetStaticClientData(id);
    ASSERT_TRUE(bs != 0);
    EXPECT_STREQ("Before", (const char *)bs->GetData() + 1);
    server->CloseConnection(id, true);
    EXPECT_FALSE(server->Send("\x54\x01", 2, HIGH_PRIORITY, RELIABLE_ORDERED, 1, id, false));
    second.Service(100);
    EXPECT_FALSE(second.disconnected);

    EXPECT_EQ(ID_CONNECTION_LOST, NextPacket(server.get(), 2000).id());
    EXPECT_EQ(ID_NEW_INCOMING_CONNECTION, NextPacket(server.get(), 2000).id());
    bs = server->GetStaticClientData(id);     // now the newcomer's
    ASSERT_TRUE(bs != 0);
    EXPECT_STREQ("After", (const char *)bs->GetData() + 1);
    EXPECT_TRUE(server->Send("\x54\x01", 2, HIGH_PRIORITY, RELIABLE_ORDERED, 1, id, false));
    server->CloseConnection(id, true);
    WaitUntil([&] { second.Service(5); return second.disconnected; }, 2000);
    EXPECT_TRUE(second.disconnected);
}
