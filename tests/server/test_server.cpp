// tests/server/test_server.cpp - the server over loopback: slots, names, relays, chat, console, watchdog, abuse
#include "tests/server/server_fixture.h"
#include "tests/fixtures/raw_enet_peer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <future>

namespace
{
PlayerNamesMessage LastNames(TestClient *c)
{
    PlayerNamesMessage m = {};
    std::vector<Received> all = c->Take(ID_PLAYER_NAMES);
    EXPECT_FALSE(all.empty()) << c->name;
    if (all.empty())
        return m;
    Packet p = { all.back().from, (unsigned int)all.back().bytes.size(), 0, all.back().bytes.data() };
    EXPECT_TRUE(ReadPlayerNames(&p, m));
    return m;
}

float ValueOf(const Received &r)
{
    Packet p = { r.from, (unsigned int)r.bytes.size(), 0, const_cast<unsigned char *>(r.bytes.data()) };
    ConsoleValueMessage m = { -1.0f };
    EXPECT_TRUE(ReadConsoleValue(&p, m));
    return m.value;
}
}

TEST_F(ServerTest, StartUpTexts)
{
    EXPECT_EQ("Starting QUOB-Server 0.17 (23.06.2007)...\n\nServer started, waiting for connections...\n\n", Output());
}

TEST(ServerStart, PortInUsePrintsTheFailureText)
{
    char *bytes = 0;
    size_t size = 0;
    serverOutput = open_memstream(&bytes, &size);
    RakServerInterface *holder = RakNetworkFactory::GetRakServerInterface();
    unsigned short port = FreeUdpPort();
    ASSERT_TRUE(holder->Start(32, 0, 0, port, 0));
    EXPECT_FALSE(StartServer(port, 0));
    EXPECT_TRUE(serverInterface == 0);
    fflush(serverOutput);
    EXPECT_EQ("Starting QUOB-Server 0.17 (23.06.2007)...\n\n"
              "UDP port " + std::to_string(port) + " is in use by another program (another quob-server?).\n"
              "Server failed to start!  Terminating.\n\n",
              std::string(bytes, size));
    RakNetworkFactory::DestroyRakServerInterface(holder);
    fclose(serverOutput);
    serverOutput = 0;
    free(bytes);
}

TEST_F(ServerTest, SlotsInOrderOnlyToTheNewcomerAndLowestFreeReused)
{
    TestClient *a = Join("Alice"), *b = Join("Bob"), *c = Join("Carol");
    EXPECT_EQ(0, a->slot);
    EXPECT_EQ(1, b->slot);
    EXPECT_EQ(2, c->slot);
    Settle(30);
    for (TestClient *t : { a, b, c })
        EXPECT_TRUE(t->Take(ID_PLAYER_SLOT).empty()) << t->name << " saw another program's slot";
    EXPECT_NE(std::string::npos, Output().find("Player 0: >>Alice<< has connected...\n"
                                               "Player 1: >>Bob<< has connected...\n"
                                               "Player 2: >>Carol<< has connected...\n"));

    ASSERT_TRUE(b->Send(SlotBytes(ID_PLAYER_LEAVE, 1)));
    b->client->Disconnect(300);
    Settle(100);
    std::string out = Output();
    const std::string line = "Player 1: >>Bob<< disconnected!\n";
    size_t first = out.find(line);
    ASSERT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, out.find(line, first + 1));   // the leave freed it; the disconnect finds nothing
    EXPECT_EQ(0, playerSlotUsed[1]);
    a->inbox.clear();
    TestClient *d = Join("Dave");
    EXPECT_EQ(1, d->slot);
    EXPECT_EQ(3, playerSlotUsed[0] + playerSlotUsed[1] + playerSlotUsed[2]);
}

TEST_F(ServerTest, NamesGoToAllOncePerOccupiedSlot)
{
    TestClient *a = Join("Alice"), *b = Join("Bob");
    a->inbox.clear();
    b->inbox.clear();
    TestClient *c = Join("Carol");
    Settle(30);
    EXPECT_EQ(3u, c->Take(ID_PLAYER_NAMES).size() + 0);
    std::vector<Received> seen = b->Take(ID_PLAYER_NAMES);
    EXPECT_EQ(3u, seen.size());
    b->inbox = seen;
    PlayerNamesMessage m = LastNames(b);
    EXPECT_STREQ("Alice", m.names[0]);
    EXPECT_STREQ("Bob", m.names[1]);
    EXPECT_STREQ("Carol", m.names[2]);
    EXPECT_STREQ("", m.names[3]);
    EXPECT_EQ(3u, a->Take(ID_PLAYER_NAMES).size());
}

TEST_F(ServerTest, RelaysGoToTheOthersEchoesGoToAll)
{
    TestClient *a = Join("A"), *b = Join("B"), *c = Join("C");
    ShotMessage shot = {};
    shot.owner = 1;
    shot.speed = 2.5f;
    unsigned char shotBytes[SHOT_LENGTH], killBytes[KILL_LENGTH], markBytes[TARGET_MARK_LENGTH], levelBytes[SET_LEVEL_LENGTH];
    BuildShot(shotBytes, shot);
    KillMessage kill = { 1, 0, 4, 10.0f, 20.0f, 0.5f };
    BuildKill(killBytes, kill);
    TargetMarkMessage mark = { 0, 5.0f, 6.0f };
    BuildTargetMark(markBytes, mark);
    BuildSetLevel(levelBytes, 7);
    struct Case { const char *what; std::vector<unsigned char> bytes; bool backToSender; } cases[] = {
        { "player state", StateBytes(0, 123.25f), false },
        { "shot", std::vector<unsigned char>(shotBytes, shotBytes + sizeof shotBytes), false },
        { "target mark", std::vector<unsigned char>(markBytes, markBytes + sizeof markBytes), false },
        { "kill", std::vector<unsigned char>(killBytes, killBytes + sizeof killBytes), true },
        { "console value", { ID_CONSOLE_VALUE, 0xcd, 0xcc, 0xcc, 0x3f }, true },
        { "set level from slot 0", std::vector<unsigned char>(levelBytes, levelBytes + sizeof levelBytes), true },
    };
    for (const Case &k : cases)
    {
        for (TestClient *t : { a, b, c })
            t->inbox.clear();
        ASSERT_TRUE(a->Send(k.bytes));
        Settle(60);
        for (TestClient *t : { b, c })
        {
            ASSERT_EQ(1u, t->inbox.size()) << k.what << " to " << t->name;
            EXPECT_EQ(k.bytes, t->inbox[0].bytes) << k.what;   // byte for byte
        }
        EXPECT_EQ(k.backToSender ? 1u : 0u, a->inbox.size()) << k.what;
    }
}

TEST_F(ServerTest, ChatIsComposedWithTheSendersName)
{
    TestClient *a = Join("Alice"), *b = Join("Bob");
    a->inbox.clear();
    b->inbox.clear();
    ASSERT_TRUE(b->Send({ ID_CHAT, 'h', 'i', 0 }));
    Settle(60);
    const char want[] = "\x52" "Bob: hi\n";
    for (TestClient *t : { a, b })
    {
        ASSERT_EQ(1u, t->inbox.size()) << t->name;
        EXPECT_EQ(std::vector<unsigned char>(want, want + sizeof want), t->inbox[0].bytes);
    }
    EXPECT_NE(std::string::npos, Output().find("Bob: hi\n"));

    b->inbox.clear();
    ASSERT_TRUE(b->Send({ ID_CHAT, '%', 's', '%', 'n', 0 }));   // text is never a format
    Settle(60);
    ASSERT_EQ(1u, b->inbox.size());
    EXPECT_STREQ("Bob: %s%n\n", (const char *)b->inbox[0].bytes.data() + 1);
}

TEST_F(ServerTest, ConsoleLinesAreValuesOrChat)
{
    TestClient *a = Join("A");
    a->inbox.clear();
    struct Case { const char *line; bool isValue; float value; const char *chat; } cases[] = {
        { "1", true, 0.1f, 0 }, { "2", true, 0.2f, 0 }, { "3", true, 0.4f, 0 }, { "4", true, 0.8f, 0 },
        { "5", true, 1.6f, 0 }, { "6", true, 3.2f, 0 }, { "7", true, 6.4f, 0 }, { "8", true, 12.8f, 0 },
        { "9", true, 25.6f, 0 }, { "10", true, 0.0f, 0 },
        { "11", false, 0, "11" }, { "0", false, 0, "0" }, { "", false, 0, "" }, { "5 ", false, 0, "5 " },
    };
    for (const Case &k : cases)
    {
        a->inbox.clear();
        Console((std::string(k.line) + "\n").c_str());
        Settle(40);
        ASSERT_EQ(1u, a->inbox.size()) << "line '" << k.line << "'";
        if (k.isValue)
        {
            EXPECT_EQ(ID_CONSOLE_VALUE, a->inbox[0].id()) << k.line;
            EXPECT_EQ(k.value, ValueOf(a->inbox[0])) << k.line;
        }
        else
        {
            EXPECT_EQ(ID_CHAT, a->inbox[0].id()) << k.line;
            EXPECT_STREQ(k.chat, (const char *)a->inbox[0].bytes.data() + 1);
        }
    }
}

TEST_F(ServerTest, ConsoleValueEndsThePassBeforeWatchdogAndPacket)
{
    TestClient *a = Join("A");
    a->inbox.clear();
    testNow += FIRST_DEADLINE + 1;            // slot 0 is lagging
    ASSERT_TRUE(a->Send(StateBytes(0, 1.0f)));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));   // the packet waits in the layer
    Console("5\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string before = Output();
    ServerPass(0);
    EXPECT_EQ(before, Output());              // no lag line, no packet handled
    EXPECT_EQ(0, playerLagWarnings[0]);
    ServerPass(0);
    EXPECT_EQ(1, playerLagWarnings[0]);
}

TEST_F(ServerTest, ConsoleEndOfInputRunsOnSendingNothing)
{
    TestClient *a = Join("A");
    a->inbox.clear();
    Console("last words");                    // no line break, then the end of input
    close(consoleWrite);
    consoleWrite = -1;
    Settle(100);
    EXPECT_FALSE(consoleOpen);
    ASSERT_EQ(1u, a->inbox.size());
    EXPECT_STREQ("last words", (const char *)a->inbox[0].bytes.data() + 1);
    a->inbox.clear();
    Settle(100);
    EXPECT_TRUE(a->inbox.empty());
    ASSERT_TRUE(a->Send(SlotBytes(ID_KEEP_ALIVE, 0)));   // the loop still serves the network
    Settle(50);
    EXPECT_EQ(testNow + KEEP_ALIVE_DEADLINE, playerDeadline[0]);
}

TEST_F(ServerTest, IdlePassSleepsUntilALineOrADeadline)
{
    auto pass = [] { return std::async(std::launch::async, [] { ServerPass(-1); }); };
    // nobody connected and nothing due: the pass sleeps until the operator types
    std::future<void> asleep = pass();
    EXPECT_EQ(std::future_status::timeout, asleep.wait_for(std::chrono::milliseconds(200)));
    Console("\n");
    EXPECT_EQ(std::future_status::ready, asleep.wait_for(std::chrono::seconds(5)));

    // a used slot's deadline wakes it when it has passed, and the watchdog acts in that pass
    playerSlotUsed[5] = 1;
    playerDeadline[5] = testNow + 50;
    std::future<void> untilDue = pass();
    EXPECT_EQ(std::future_status::ready, untilDue.wait_for(std::chrono::seconds(5)));
    EXPECT_EQ(0, playerLagWarnings[5]);       // the test's clock stood still
    testNow += 51;
    std::future<void> due = pass();
    EXPECT_EQ(std::future_status::ready, due.wait_for(std::chrono::seconds(5)));
    EXPECT_EQ(1, playerLagWarnings[5]);
}

TEST_F(ServerTest, OverlongConsoleLineIsCutAt2047)
{
    TestClient *a = Join("A");
    a->inbox.clear();
    Console((std::string(3000, 'x') + "\nnext\n").c_str());
    Settle(60);
    ASSERT_EQ(2u, a->inbox.size());
    EXPECT_EQ(2047u + 2, a->inbox[0].bytes.size());
    EXPECT_STREQ("next", (const char *)a->inbox[1].bytes.data() + 1);
}

TEST_F(ServerTest, LagWatchdogTimeline)
{
    TestClient *a = Join("Slowpoke");
    const unsigned int joined = testNow;
    auto warnings = [&] { return playerLagWarnings[0]; };

    testNow = joined + FIRST_DEADLINE;
    Settle(5);
    EXPECT_EQ(0, warnings());                 // not yet past
    testNow = joined + FIRST_DEADLINE + 1;
    Settle(5);
    EXPECT_EQ(1, warnings());
    EXPECT_NE(std::string::npos, Output().find("Player 0: >>Slowpoke<< lagging!\n"));
    testNow += LAG_WARNING_INTERVAL;
    Settle(5);
    EXPECT_EQ(1, warnings());
    testNow += 1;
    Settle(5);
    EXPECT_EQ(2, warnings());

    ASSERT_TRUE(a->Send(SlotBytes(ID_KEEP_ALIVE, 0)));
    Settle(50);
    testNow += KEEP_ALIVE_DEADLINE;
    Settle(5);
    EXPECT_EQ(2, warnings());                 // the keep-alive moved the deadline, the count stays
    testNow += 1;
    Settle(5);
    EXPECT_EQ(3, warnings());

    while (warnings() < MAX_LAG_WARNINGS)
    {
        testNow += LAG_WARNING_INTERVAL + 1;
        ServerPass(0);
    }
    EXPECT_EQ(1, playerSlotUsed[0]);
    a->inbox.clear();
    testNow += LAG_WARNING_INTERVAL + 1;
    Settle(100);
    EXPECT_EQ(0, playerSlotUsed[0]);
    EXPECT_EQ(0, playerLagWarnings[0]);
    EXPECT_NE(std::string::npos, Output().find("Player 0: >>Slowpoke<< force disconnected by lagging too much!!!\n"));
    EXPECT_EQ(1u, a->Take(ID_DISCONNECTION_NOTIFICATION).size());   // the connection is closed too

    TestClient *b = Join("Next");
    EXPECT_EQ(0, b->slot);
    b->inbox.clear();
    a->Send(StateBytes(0, 1.0f));             // the old connection can no longer play as slot 0
    Settle(50);
    EXPECT_TRUE(b->inbox.empty());
}

TEST_F(ServerTest, WatchdogSparesANewcomerFromTheLaggardsAddress)
{
    unsigned short clientPort = FreeUdpPort();   // the game connects from a fixed port
    std::unique_ptr<RawEnetPeer> laggard(new RawEnetPeer());
    ASSERT_TRUE(laggard->Connect(port, 0x51554F42, 2000, clientPort));
    laggard->SendStaticData("Laggard");
    ASSERT_TRUE(WaitUntil([&] { laggard->Service(1); Settle(1); return playerSlotUsed[0] == 1; }, 2000));
    Settle(20);
    // the program dies and starts again from the same address and port before its loss is taken
    laggard->DieKeepingThePort();
    RawEnetPeer newcomer;
    ASSERT_TRUE(newcomer.Connect(port, 0x51554F42, 2000, clientPort));
    newcomer.SendStaticData("Newcomer");
    ServerQueueStatistics s;
    ASSERT_TRUE(WaitUntil([&] { newcomer.Service(1); serverInterface->GetQueueStatistics(s); return s.queuedBytes > 0; },
                          2000));                // the old loss waits in the layer, untaken

    playerLagWarnings[0] = MAX_LAG_WARNINGS;
    testNow = playerDeadline[0] + 1;
    RunWatchdog();                               // the slot's time is up while its loss still waits
    EXPECT_EQ(0, playerSlotUsed[0]);
    EXPECT_NE(std::string::npos, Output().find("Player 0: >>Laggard<< force disconnected by lagging too much!!!\n"));

    WaitUntil([&] { newcomer.Service(1); Settle(1); return playerSlotUsed[0] == 1; }, 2000);
    newcomer.Service(50);
    EXPECT_FALSE(newcomer.disconnected);         // the watchdog closed nobody: the laggard had gone
    ASSERT_EQ(1, playerSlotUsed[0]);
    bool gotSlot = false;
    for (const std::vector<unsigned char> &m : newcomer.received)
        gotSlot = gotSlot || m == SlotBytes(ID_PLAYER_SLOT, 0);
    EXPECT_TRUE(gotSlot);
    EXPECT_STREQ("Newcomer", playerNames[0]);
}

TEST_F(ServerTest, LossFreesOnlyThatConnectionsSlot)
{
    TestClient *a = Join("Twin");
    TestClient *c = Join("Third");
    EXPECT_EQ(1, c->slot);
    SetPeerTimeoutForTests(300);              // only the ghost, joining last, is lost quickly
    RawEnetPeer ghost;
    ASSERT_TRUE(ghost.Connect(port, 0x51554F42));
    ghost.SendStaticData("Twin");             // the same name as slot 0
    for (int i = 0; i < 20 && playerSlotUsed[2] == 0; i++)
    {
        ghost.Service(5);
        Settle(5);
    }
    ASSERT_EQ(1, playerSlotUsed[2]);
    enet_peer_reset(ghost.peer);
    WaitUntil([&] { Settle(5); return playerSlotUsed[2] == 0; }, 3000);
    EXPECT_EQ(0, playerSlotUsed[2]);
    EXPECT_EQ(1, playerSlotUsed[0]);
    EXPECT_EQ(1, playerSlotUsed[1]);
    EXPECT_NE(std::string::npos, Output().find("Player 2: >>Twin<< has lagged out!!!\n"));
    EXPECT_EQ(std::string::npos, Output().find("Player 0: >>Twin<< has lagged out"));

    c->client->Disconnect(300);               // gone without a leave message: its slot is freed too
    WaitUntil([&] { Settle(5); return playerSlotUsed[1] == 0; }, 2000);
    EXPECT_EQ(0, playerSlotUsed[1]);
    EXPECT_EQ(1, playerSlotUsed[0]);
    EXPECT_NE(std::string::npos, Output().find("Player 1: >>Third<< disconnected!\n"));
    (void)a;
}

TEST_F(ServerTest, FullNameFieldIsStoredTerminatedAndPrintedBounded)
{
    RawEnetPeer raw;
    ASSERT_TRUE(raw.Connect(port, 0x51554F42));
    std::vector<unsigned char> data(42, 'z');  // 28, the reserved byte, 40 name bytes without a NUL
    data[0] = ID_RECEIVED_STATIC_DATA;
    data[1] = 0;
    raw.Send(0, data);
    for (int i = 0; i < 200 && playerSlotUsed[0] == 0; i++)
    {
        raw.Service(2);
        Settle(2);
    }
    ASSERT_EQ(1, playerSlotUsed[0]);
    Settle(20);                               // the static data's line follows the arrival
    const std::string name(39, 'z');
    EXPECT_EQ(name, std::string(playerNames[0]));
    EXPECT_NE(std::string::npos, Output().find("Player 0: >>" + name + "<< has connected...\n"));
}

TEST_F(ServerTest, WatchdogSurvivesTheClockWrap)
{
    testNow = 0xFFFFFFFFu - 1000;             // the deadline of a newcomer lies beyond the wrap
    Join("Late night");
    testNow += 2000;
    Settle(5);
    EXPECT_EQ(0, playerLagWarnings[0]);
    testNow += FIRST_DEADLINE;
    Settle(5);
    EXPECT_EQ(1, playerLagWarnings[0]);
}

TEST_F(ServerTest, FullServerAnswersNoSlotAndThirtyThirdIsRefused)
{
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        TestClient *t = Join(("p" + std::to_string(i)).c_str());
        ASSERT_EQ(i, t->slot);
    }
    SetPeerTimeoutForTests(400);              // only the refused attempt gives up quickly
    std::unique_ptr<TestClient> extra(new TestClient());
    extra->client = RakNetworkFactory::GetRakClientInterface();
    ASSERT_TRUE(extra->client->Connect("127.0.0.1", port, 0, 0, 0));
    Received r;
    WaitUntil([&] { Settle(5); r = NextPacket(extra->client, 0); return !r.bytes.empty(); }, 3000);
    EXPECT_EQ(ID_CONNECTION_ATTEMPT_FAILED, r.id());
    SetPeerTimeoutForTests(0);

    // a slot table full while a connection is free: the newcomer hears NO_SLOT and nothing else
    clients.back()->client->Disconnect(300);
    Settle(100);
    for (int i = 0; i < MAX_PLAYERS; i++)
        playerSlotUsed[i] = 1;
    clients[0]->inbox.clear();
    TestClient *late = Join("Late");
    EXPECT_EQ(NO_SLOT, late->slot);
    Settle(30);
    EXPECT_TRUE(late->Take(ID_PLAYER_SLOT).empty());
    EXPECT_TRUE(late->Take(ID_PLAYER_NAMES).empty());
    EXPECT_TRUE(clients[0]->Take(ID_PLAYER_NAMES).empty());
    late->inbox.clear();
    late->Send(StateBytes(0, 1.0f));          // it holds no slot, so nothing is relayed
    Settle(50);
    EXPECT_TRUE(clients[1]->Take(ID_PLAYER_STATE).empty());
}

TEST_F(ServerTest, SpoofedShortAndJunkRecordsAreDroppedWhileHonestPlayGoesOn)
{
    TestClient *a = Join("Honest"), *b = Join("Cheat");
    ShotMessage shot = {};
    shot.owner = 1;                           // slot 0's shot
    unsigned char shotBytes[SHOT_LENGTH], markBytes[TARGET_MARK_LENGTH], levelBytes[SET_LEVEL_LENGTH], killBytes[KILL_LENGTH];
    BuildShot(shotBytes, shot);
    ShotMessage lowest = {};
    lowest.owner = INT_MIN;                   // owner - 1 would overflow
    unsigned char lowestBytes[SHOT_LENGTH];
    BuildShot(lowestBytes, lowest);
    TargetMarkMessage mark = { 0, 1.0f, 1.0f };
    BuildTargetMark(markBytes, mark);
    BuildSetLevel(levelBytes, 3);
    KillMessage kill = { 40, 1, 4, 0, 0, 0 };
    BuildKill(killBytes, kill);
    std::vector<unsigned char> shortState = StateBytes(1, 1.0f);
    shortState.pop_back();
    std::vector<unsigned char> nanState = StateBytes(1, NAN);
    struct Case { const char *what; std::vector<unsigned char> bytes; bool printed; } cases[] = {
        { "state as slot 0", StateBytes(0, 1.0f), true },
        { "state as slot 77", StateBytes(77, 1.0f), true },
        { "leave of slot 0", SlotBytes(ID_PLAYER_LEAVE, 0), true },
        { "keep-alive of slot 0", SlotBytes(ID_KEEP_ALIVE, 0), true },
        { "shot of slot 0", std::vector<unsigned char>(shotBytes, shotBytes + sizeof shotBytes), true },
        { "shot of the lowest owner", std::vector<unsigned char>(lowestBytes, lowestBytes + sizeof lowestBytes), true },
        { "mark of slot 0", std::vector<unsigned char>(markBytes, markBytes + sizeof markBytes), true },
        { "level from slot 1", std::vector<unsigned char>(levelBytes, levelBytes + sizeof levelBytes), true },
        { "victim 40", std::vector<unsigned char>(killBytes, killBytes + sizeof killBytes), true },
        { "state one byte short", shortState, true },
        { "state with NaN", nanState, true },
        { "chat without NUL", { ID_CHAT, 'h', 'i' }, true },
        { "chat with NUL inside", { ID_CHAT, 'h', 0, 'i', 0 }, true },
        { "unknown id", { 200, 1, 2, 3 }, false },
        { "slot message from a client", SlotBytes(ID_PLAYER_SLOT, 0), false },
        { "layer's arrival report", { ID_NEW_INCOMING_CONNECTION }, false },
    };
    unsigned int deadline0 = playerDeadline[0];
    for (const Case &k : cases)
    {
        a->inbox.clear();
        testNow += 1000;                      // a second apart, so every drop gets its own line
        std::string before = Output();
        size_t lines = std::count(before.begin(), before.end(), '\n');
        ASSERT_TRUE(b->Send(k.bytes));
        Settle(40);
        EXPECT_TRUE(a->inbox.empty()) << k.what;
        std::string after = Output();
        EXPECT_EQ(k.printed ? lines + 1 : lines, (size_t)std::count(after.begin(), after.end(), '\n')) << k.what;
        EXPECT_EQ(1, playerSlotUsed[0]) << k.what;
        EXPECT_EQ(1, playerSlotUsed[1]) << k.what;
        EXPECT_EQ(deadline0, playerDeadline[0]) << k.what;
    }
    EXPECT_EQ(2, playerSlotUsed[0] + playerSlotUsed[1] + playerSlotUsed[2]);

    a->inbox.clear();
    ASSERT_TRUE(b->Send(StateBytes(1, 42.0f)));
    Settle(40);
    ASSERT_EQ(1u, a->inbox.size());
    EXPECT_EQ(StateBytes(1, 42.0f), a->inbox[0].bytes);
}
