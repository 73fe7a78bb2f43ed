// tests/integration/test_network_play.cpp - the game's network client against the real server loop in one
// process: slot and names, states, shots, kills, level changes, chat, leaving, and the end of the wait
#include "tests/server/server_fixture.h"

#include "assets/assets.h"
#include "engine/hge_headless.h"
#include "engine/hgefont.h"
#include "engine/hgegui.h"
#include "engine/hgesprite.h"
#include "shell/shell.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/network.h"
#include "world/world.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{

unsigned int clockShift;   // added to the network clock, so a test can let ten seconds pass at once
unsigned int ShiftedClock() { return RakNet::GetTime() + clockShift; }
unsigned int frozenNow;    // a clock that moves only when the test says
unsigned int FrozenClock() { return frozenNow; }

bool NoRender() { return false; }

// the game program's side: a headless engine over a data folder with main.ini, the sprites that received
// shots and wrecks need, and the world as "Network Game" leaves it
struct GameSide
{
    HGEHeadless *engine = 0;
    std::string folder;

    void Open(unsigned short port)
    {
        char name[] = "/tmp/quob_netplay_XXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        folder = name;
        std::ofstream(folder + "/main.ini") << "[Network]\nServerIP=127.0.0.1\n";
        engine = hgeCreateHeadless();
        hge = engine;
        engine->SetDataRoot(folder.c_str());
        engine->System_SetState(HGE_LOGFILE, "quob.log");
        engine->System_SetState(HGE_FRAMEFUNC, FrameFunc);
        engine->System_SetState(HGE_RENDERFUNC, NoRender);
        for (int i = 0; i < PROJECTILE_SPRITES; i++)
            Make(&projectileSprites[i], 8);
        for (int i = 0; i < DECAL_SPRITES; i++)
            Make(&decalSprites[i], 32);
        for (int i = 0; i < 3; i++)
            Make(&tankSprites[i], 32);
        fnt = new hgeFont("font1.fnt");
        gui = new hgeGUI();
        serverPort = port;
        clientPort = 0;                      // tests run side by side: any free port
        strcpy(playerName, "Alpha");
        networkClock = ShiftedClock;
        clockShift = 0;
        gameState = GAME_PLAYING;
        menuShown = 0;
        editorLayer = 0;
        levelNumber = NETWORK_LEVEL;
        restartPending = 1;
        firstLoad = 0;
        countdownActive = 0;
        localPlayer = NO_SLOT;
        for (Player &p : players)
        {
            p = Player();
            p.x = p.y = -150.0f;
            p.life = -1.0f;
        }
    }

    void Make(hgeSprite **slot, float width)
    {
        *slot = new hgeSprite(0, 0, 0, width, width);
    }

    void Close()
    {
        FreeResources();
        networkClock = RakNet::GetTime;
        networkNotice[0] = 0;
        localPlayer = 0;
        levelNumber = 0;
        gameState = GAME_TITLE;
        if (engine)
            engine->Release();
        hge = 0;
        std::filesystem::remove_all(folder);
    }

    std::string Log()
    {
        std::ifstream in(folder + "/quob.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// every packet the game takes, with its end of the frame judged as the frame driver does
int PumpGame()
{
    int taken = 0;
    while (PumpNetwork())
        taken++;
    return taken;
}

class NetworkPlay : public ServerTest
{
protected:
    GameSide game;
    int taken = 0;                           // packets the game took in the last Play
    bool ended = false;                      // NetworkGameEnded said so in the last Play

    void SetUp() override
    {
        ServerTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        game.Open(port);
    }
    void TearDown() override
    {
        game.Close();
        ServerTest::TearDown();
    }

    // server passes and the game's pump for ms, or until cond holds
    template <typename F> bool Play(int ms, F cond)
    {
        taken = 0;
        ended = false;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do
        {
            Settle(1);
            taken += PumpGame();
            ended = NetworkGameEnded() || ended;
            if (cond())
                return true;
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    void Play(int ms)
    {
        Play(ms, [] { return false; });
    }

    // "Network Game": connects and waits for the slot
    void JoinGame()
    {
        ConnectToServer();
        ASSERT_EQ(1, connected);
        ASSERT_TRUE(Play(3000, [] { return localPlayer != NO_SLOT; })) << "no slot came";
        Play(20);                            // the name tables that follow
    }

    // the client has received a message of id
    static bool Has(const TestClient *c, unsigned char id)
    {
        for (const Received &r : c->inbox)
            if (r.id() == id)
                return true;
        return false;
    }

    static Packet AsPacket(Received &r)
    {
        return Packet{ r.from, (unsigned int)r.bytes.size(), (unsigned int)r.bytes.size() * 8, r.bytes.data() };
    }
};

} // namespace

TEST_F(NetworkPlay, TheGameTakesItsSlotAndEveryName)
{
    JoinGame();
    EXPECT_EQ(0, localPlayer);
    TestClient *bravo = Join("Bravo");
    EXPECT_EQ(1, bravo->slot);
    Play(3000, [] { return strcmp(players[1].name, "Bravo") == 0; });
    EXPECT_STREQ("Alpha", players[0].name);
    EXPECT_STREQ("Bravo", players[1].name);
    EXPECT_NE(std::string::npos, Output().find("Player 0: >>Alpha<< has connected...\n"));
}

TEST_F(NetworkPlay, StatesTravelBothWaysBitForBit)
{
    JoinGame();
    TestClient *bravo = Join("Bravo");
    Player &me = players[localPlayer];
    me.x = 1234.5f;
    me.y = 0.1f;
    me.angle = -0.0f;
    me.turretAngle = 3.14159265f;
    me.trackFrame = 1;
    me.radius = 16;
    me.weapon = 7;
    me.points = 3;
    me.money = 250;
    me.keys[1] = 1;
    me.life = 99.9f;
    me.armor = 12.25f;
    ReportPlayerState();
    Play(3000, [&] { return Has(bravo, ID_PLAYER_STATE); });
    std::vector<Received> states = bravo->Take(ID_PLAYER_STATE);
    ASSERT_EQ(1u, states.size());
    PlayerStateMessage m;
    Packet p = AsPacket(states[0]);
    ASSERT_TRUE(ReadPlayerState(&p, m));
    EXPECT_EQ(0, m.index);
    EXPECT_EQ(0, memcmp(&me.x, &m.x, 4));
    EXPECT_EQ(0, memcmp(&me.y, &m.y, 4));
    EXPECT_TRUE(std::signbit(m.angle));
    EXPECT_EQ(me.turretAngle, m.turretAngle);
    EXPECT_EQ(1, m.trackFrame);
    EXPECT_EQ(7, m.weapon);
    EXPECT_EQ(3, m.points);
    EXPECT_EQ(250, m.money);
    EXPECT_EQ(1, m.keys[1]);
    EXPECT_EQ(99.9f, m.life);
    EXPECT_EQ(12.25f, m.armor);

    ASSERT_TRUE(bravo->Send(StateBytes(1, 777.75f)));
    ASSERT_TRUE(Play(3000, [] { return players[1].x == 777.75f; }));
    EXPECT_EQ(0.0f, players[1].y);
    EXPECT_EQ(1234.5f, me.x);                // its own record stays its own
}

TEST_F(NetworkPlay, AShotLandsInTheOtherProgramsList)
{
    JoinGame();
    TestClient *bravo = Join("Bravo");
    ShotMessage m = { 2, 0, 4, 50.0f, 60.0f, 70.0f, 80.0f, 1.5f, 8.0f, 1.0f, 50, 30 };
    unsigned char out[SHOT_LENGTH];
    BuildShot(out, m);
    ASSERT_TRUE(bravo->Send(std::vector<unsigned char>(out, out + sizeof out)));
    ASSERT_TRUE(Play(3000, [] { return projectiles.count == 1; }));
    const Projectile &p = *projectiles.head;
    EXPECT_EQ(2, p.owner);
    EXPECT_EQ(4, p.type);
    EXPECT_EQ(50.0f, p.x);
    EXPECT_EQ(1.5f, p.angle);
    EXPECT_EQ(50, p.lifetime);

    SendShot(6, 1, 10, 5.0f, 6.0f, 7.0f, 8.0f, 0.25f, 4.8f, 1.0f, 13, 13);
    std::vector<Received> shots;
    Play(3000, [&] { shots = bravo->Take(ID_SHOT); return !shots.empty(); });
    ASSERT_EQ(1u, shots.size());
    Packet p2 = AsPacket(shots[0]);
    ShotMessage got;
    ASSERT_TRUE(ReadShot(&p2, got));
    EXPECT_EQ(1, got.owner);
    EXPECT_EQ(6, got.sprite);
    EXPECT_EQ(10, got.type);
    EXPECT_EQ(4.8f, got.speed);
    EXPECT_EQ(13, got.lifetime);
    Play(50);
    EXPECT_EQ(1, projectiles.count);         // the server sends no shot back to its shooter
}

TEST_F(NetworkPlay, AKillGivesTheKillerOnePointInEveryProgram)
{
    JoinGame();
    TestClient *bravo = Join("Bravo");
    players[1].life = -20.0f;
    SendKill(1, 0, 4, 300.0f, 400.0f, 0.5f);
    ASSERT_TRUE(Play(3000, [] { return players[0].points == 1; }));
    Play(3000, [&] { return Has(bravo, ID_KILL); });
    EXPECT_EQ(1, players[0].points);
    EXPECT_EQ(-1.0f, players[1].life);
    EXPECT_EQ(1, players[1].dead);
    ASSERT_EQ(1, decals.count);
    EXPECT_EQ(4, decals.head->type);
    EXPECT_EQ(1u, bravo->Take(ID_KILL).size());   // the echo reaches everybody
}

TEST_F(NetworkPlay, TheLevelChangesFromSlotZeroOnlyAndRestartsInTheFrameItArrives)
{
    JoinGame();
    TestClient *bravo = Join("Bravo");
    SetLevelMessage m;
    unsigned char out[SET_LEVEL_LENGTH];
    BuildSetLevel(out, 5);
    ASSERT_TRUE(bravo->Send(std::vector<unsigned char>(out, out + sizeof out)));   // slot 1
    Play(200);
    EXPECT_EQ(NETWORK_LEVEL, levelNumber);

    restartPending = 0;
    SendLevel(3);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (levelNumber != 3 && std::chrono::steady_clock::now() < end)
    {
        Settle(1);
        game.engine->RunFrame();             // the frame driver drains the echo, then restarts
    }
    ASSERT_EQ(3, levelNumber);
    EXPECT_EQ(0, restartPending);            // the restart ran in the same frame
    EXPECT_EQ(1, countdownActive);
    Play(3000, [&] { return Has(bravo, ID_SET_LEVEL); });
    std::vector<Received> echoes = bravo->Take(ID_SET_LEVEL);
    ASSERT_EQ(1u, echoes.size());
    Packet p = AsPacket(echoes[0]);
    ASSERT_TRUE(ReadSetLevel(&p, m));
    EXPECT_EQ(3, m.level);
}

TEST_F(NetworkPlay, ChatAndConsoleValuesArriveAndChangeNothing)
{
    JoinGame();
    TestClient *bravo = Join("Bravo");
    Play(50);
    bravo->inbox.clear();
    int level = levelNumber, local = localPlayer;
    Console("hello all\n");
    Play(3000, [&] { return taken >= 1 && bravo->inbox.size() >= 1; });
    int chats = taken;
    Play(50);
    chats += taken;
    Console("5\n");
    Play(3000, [&] { return taken >= 1 && bravo->inbox.size() >= 2; });
    int values = taken;
    Play(50);
    values += taken;
    EXPECT_EQ(1, chats);
    EXPECT_EQ(1, values);
    EXPECT_EQ(1u, bravo->Take(ID_CHAT).size());
    EXPECT_EQ(1u, bravo->Take(ID_CONSOLE_VALUE).size());
    EXPECT_EQ(level, levelNumber);
    EXPECT_EQ(local, localPlayer);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_FALSE(ended);
}

TEST_F(NetworkPlay, LeavingFreesTheSlotAndASecondGameStartsFromAClosedConnection)
{
    JoinGame();
    ASSERT_EQ(0, localPlayer);
    CloseNetworkGame();
    EXPECT_EQ(0, connected);
    EXPECT_EQ(nullptr, client);
    Play(3000, [] { return playerSlotUsed[0] == 0; });
    EXPECT_EQ(0, playerSlotUsed[0]);
    EXPECT_NE(std::string::npos, Output().find("Player 0: >>Alpha<< disconnected!\n"));

    localPlayer = NO_SLOT;
    JoinGame();
    EXPECT_EQ(0, localPlayer);               // the freed slot again
    // a new connect while one is open closes the old one first
    localPlayer = NO_SLOT;
    JoinGame();
    Play(3000, [] { return playerSlotUsed[1] == 0; });
    EXPECT_EQ(1, playerSlotUsed[0] + playerSlotUsed[1]);
}

TEST_F(NetworkPlay, AFullServerEndsTheWaitWithItsNotice)
{
    for (int i = 0; i < MAX_PLAYERS; i++)
        playerSlotUsed[i] = 1;               // every slot taken, as the server's table says
    ConnectToServer();
    ASSERT_TRUE(Play(3000, [&] { return ended; }));
    EXPECT_EQ(0, connected);
    EXPECT_EQ(nullptr, client);
    EXPECT_EQ(0, localPlayer);
    EXPECT_NE(nullptr, strstr(networkNotice, "is full")) << networkNotice;
    EXPECT_NE(std::string::npos, game.Log().find("Network game ended: The server at 127.0.0.1:"));
}

TEST_F(NetworkPlay, ThirtyTwoPlayersLeaveNoAnswerForTheThirtyThird)
{
    for (int i = 0; i < MAX_PLAYERS; i++)
        Join(("P" + std::to_string(i)).c_str());
    ConnectToServer();
    ASSERT_EQ(1, connected);
    Play(300);
    EXPECT_EQ(NO_SLOT, localPlayer);
    EXPECT_FALSE(ended);
    clockShift = SLOT_WAIT_LIMIT;            // ten seconds pass
    ASSERT_TRUE(Play(3000, [&] { return ended; }));
    EXPECT_NE(nullptr, strstr(networkNotice, "No server answered at 127.0.0.1:")) << networkNotice;
    EXPECT_EQ(0, localPlayer);
}

TEST_F(NetworkPlay, AServerThatGoesAwayEndsTheGame)
{
    JoinGame();
    StopServer();                            // it says goodbye to every connection
    ASSERT_TRUE(Play(2000, [&] { return ended; }));
    EXPECT_NE(nullptr, strstr(networkNotice, "closed the connection")) << networkNotice;
    EXPECT_EQ(nullptr, client);
}

// a bare server of the layer sees exactly what the game sends
class GameSends : public ::testing::Test
{
protected:
    GameSide game;
    RakServerInterface *server = 0;
    unsigned short port = 0;

    void SetUp() override
    {
        server = RakNetworkFactory::GetRakServerInterface();
        for (int attempt = 0; attempt < 5; attempt++)
        {
            port = FreeUdpPort();
            if (server->Start(MAX_PLAYERS, 0, 0, port, "127.0.0.1"))
                break;
            port = 0;
        }
        ASSERT_NE(0, port);
        game.Open(port);
    }
    void TearDown() override
    {
        game.Close();
        server->Disconnect(0);
        RakNetworkFactory::DestroyRakServerInterface(server);
    }
    std::vector<Received> Drain(int ms)
    {
        PumpGame();
        std::vector<Received> got = DrainPackets(server, ms);
        PumpGame();
        return got;
    }
    static std::vector<unsigned char> Ids(const std::vector<Received> &all)
    {
        std::vector<unsigned char> ids;
        for (const Received &r : all)
            ids.push_back(r.id());
        return ids;
    }
};

TEST_F(GameSends, NothingButItsNameBeforeTheSlotAndTheLeaveAtTheEnd)
{
    ConnectToServer();
    std::vector<Received> got;
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<Received> more = Drain(5);
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= 2;
    }, 3000));
    EXPECT_EQ((std::vector<unsigned char>{ ID_NEW_INCOMING_CONNECTION, ID_RECEIVED_STATIC_DATA }), Ids(got));
    EXPECT_STREQ("Alpha", (const char *)got[1].bytes.data() + 2);

    // still waiting: no keep-alive, state, shot or leave goes out
    SendKeepAlive(localPlayer);
    ReportPlayerState();
    SendShot(0, 1, 4, 1, 2, 3, 4, 0, 8, 1, 50, 30);
    SendChat("hi");
    EXPECT_TRUE(Drain(100).empty());

    // the slot, only to this connection, then the game speaks
    unsigned char slot[SLOT_MESSAGE_LENGTH];
    BuildSlotMessage(slot, ID_PLAYER_SLOT, 2);
    server->Send((const char *)slot, sizeof slot, HIGH_PRIORITY, RELIABLE_ORDERED, 1, got[0].from, false);
    ASSERT_TRUE(WaitUntil([] { PumpGame(); return localPlayer == 2; }, 2000));
    SendKeepAlive(localPlayer);
    SendChat("hi");
    CloseNetworkGame();
    got.clear();
    WaitUntil([&] {
        std::vector<Received> more = DrainPackets(server, 5);
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= 4;
    }, 3000);
    ASSERT_EQ((std::vector<unsigned char>{ ID_KEEP_ALIVE, ID_CHAT, ID_PLAYER_LEAVE, ID_DISCONNECTION_NOTIFICATION }),
              Ids(got));
    EXPECT_EQ((std::vector<unsigned char>{ ID_KEEP_ALIVE, 2, 0, 0, 0 }), got[0].bytes);
    EXPECT_EQ((std::vector<unsigned char>{ ID_CHAT, 'h', 'i', 0 }), got[1].bytes);
    EXPECT_EQ((std::vector<unsigned char>{ ID_PLAYER_LEAVE, 2, 0, 0, 0 }), got[2].bytes);
}

TEST(GameWaits, NoServerEndsTheWaitWithItsNoticeAfterTenSeconds)
{
    GameSide game;
    unsigned short port = FreeUdpPort();
    game.Open(port);
    networkClock = FrozenClock;
    frozenNow = 0xFFFFF000u;                 // the wait is timed across the clock's wrap
    ConnectToServer();
    EXPECT_EQ(1, connected);
    EXPECT_FALSE(NetworkGameEnded());
    frozenNow += SLOT_WAIT_LIMIT - 1;
    PumpGame();
    EXPECT_FALSE(NetworkGameEnded());
    frozenNow += 1;
    PumpGame();
    EXPECT_TRUE(NetworkGameEnded());
    EXPECT_FALSE(NetworkGameEnded());        // said once
    EXPECT_EQ(0, connected);
    EXPECT_EQ(0, localPlayer);
    char want[128];
    snprintf(want, sizeof want, "No server answered at 127.0.0.1:%u\n", port);
    EXPECT_EQ(0, strncmp(networkNotice, want, strlen(want))) << networkNotice;

    // an address that cannot be a host, and ports outside 0..65535, end it at once
    struct Case { const char *ini; int serverPort, clientPort; } cases[] = {
        { "[Network]\nServerIP=\n", port, 0 },
        { "[Network]\nServerIP=no host.invalid..\n", port, 0 },
        { "[Network]\nServerIP=127.0.0.1\n", 65536 + port, 0 },
        { "[Network]\nServerIP=127.0.0.1\n", 0, 0 },
        { "[Network]\nServerIP=127.0.0.1\n", port, -1 },
    };
    for (const Case &c : cases)
    {
        std::ofstream(game.folder + "/main.ini") << c.ini;
        serverPort = c.serverPort;
        clientPort = c.clientPort;
        localPlayer = NO_SLOT;
        ConnectToServer();
        EXPECT_EQ(0, connected) << c.ini << c.serverPort;
        EXPECT_EQ(nullptr, client);
        EXPECT_TRUE(NetworkGameEnded()) << c.ini << c.serverPort;
        EXPECT_NE(nullptr, strstr(networkNotice, "Cannot connect to")) << networkNotice;
        EXPECT_EQ(0, localPlayer);
    }
    game.Close();
}
