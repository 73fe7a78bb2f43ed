// tests/world/test_network_handlers.cpp - received records, honest and damaged, against the world they
// leave; remote tanks that fall silent
#include "tests/fixtures/mutations.h"
#include "tests/fixtures/world_entities.h"
#include "world/level.h"
#include "world/network.h"

#include <math.h>

#include <cmath>

#include <functional>
#include <sstream>

namespace
{

unsigned int fakeNow = 0x40000000u;
unsigned int FakeClock() { return fakeNow; }

typedef std::vector<unsigned char> Bytes;

void PutInt(Bytes &b, size_t at, int v)
{
    uint32_t u = (uint32_t)v;
    for (int k = 0; k < 4; k++)
        b[at + k] = (unsigned char)(u >> (8 * k));
}

void PutFloat(Bytes &b, size_t at, float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    PutInt(b, at, (int)u);
}

Bytes StateRecord(int index)
{
    PlayerStateMessage m = {};
    m.index = index;
    m.x = 640.25f;
    m.y = 480.5f;
    m.angle = 1.25f;
    m.turretAngle = -0.0f;
    m.trackFrame = 2;
    m.moving = 1;
    m.firing = 1;
    m.radius = 16;
    m.weapon = 12;
    m.shieldHit = 1;
    m.shieldAlpha = 180;
    m.laserLoopOn = 1;
    m.points = 7;
    m.money = 1300;
    m.keys[0] = 1;
    m.keys[2] = 1;
    m.life = 1.0e-30f;
    m.armor = 200.0f;
    unsigned char out[PLAYER_STATE_LENGTH];
    BuildPlayerState(out, m);
    return Bytes(out, out + sizeof out);
}

Bytes ShotRecord(int owner, int lifetime)
{
    ShotMessage m = { owner, 2, 7, 100.0f, 200.0f, 300.0f, 400.0f, 0.5f, 3.0f, 1.0f, lifetime, 90 };
    unsigned char out[SHOT_LENGTH];
    BuildShot(out, m);
    return Bytes(out, out + sizeof out);
}

Bytes KillRecord(int victim, int killer)
{
    KillMessage m = { victim, killer, 4, 321.0f, 123.0f, 2.5f };
    unsigned char out[KILL_LENGTH];
    BuildKill(out, m);
    return Bytes(out, out + sizeof out);
}

Bytes MarkRecord(int tag, float x, float y)
{
    TargetMarkMessage m = { tag, x, y };
    unsigned char out[TARGET_MARK_LENGTH];
    BuildTargetMark(out, m);
    return Bytes(out, out + sizeof out);
}

Bytes LevelRecord(int level)
{
    unsigned char out[SET_LEVEL_LENGTH];
    BuildSetLevel(out, level);
    return Bytes(out, out + sizeof out);
}

Bytes SlotRecord(int slot)
{
    unsigned char out[SLOT_MESSAGE_LENGTH];
    BuildSlotMessage(out, ID_PLAYER_SLOT, slot);
    return Bytes(out, out + sizeof out);
}

Bytes NamesRecord(const std::function<std::string(int)> &name)
{
    char names[MAX_PLAYERS][NAME_LENGTH] = {};
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        std::string n = name(i);
        memcpy(names[i], n.data(), n.size() < (size_t)NAME_LENGTH ? n.size() : NAME_LENGTH);
    }
    unsigned char out[PLAYER_NAMES_LENGTH];
    BuildPlayerNames(out, names);
    return Bytes(out, out + sizeof out);
}

Bytes ChatRecord(const char *text)
{
    Bytes b(strlen(text) + 2);
    BuildChat(b.data(), (int)b.size(), text);
    return b;
}

Bytes ConsoleRecord(float value)
{
    unsigned char out[CONSOLE_VALUE_LENGTH];
    BuildConsoleValue(out, value);
    return Bytes(out, out + sizeof out);
}

Bytes Resized(Bytes b, size_t n)
{
    b.resize(n, 0);
    return b;
}

Bytes WithInt(Bytes b, size_t at, int v)
{
    PutInt(b, at, v);
    return b;
}

Bytes WithFloat(Bytes b, size_t at, float f)
{
    PutFloat(b, at, f);
    return b;
}

// everything a received record may change, to compare before and after
struct WorldPicture
{
    std::vector<unsigned char> playerBytes;
    int projectiles, decals, marks;
    int level, restart, exitArmed, local;
    NetworkEnd end;

    static WorldPicture Take()
    {
        WorldPicture w;
        const unsigned char *p = (const unsigned char *)players;
        w.playerBytes.assign(p, p + sizeof players);
        w.projectiles = ::projectiles.count;
        w.decals = ::decals.count;
        w.marks = targetMarks.count;
        w.level = levelNumber;
        w.restart = restartPending;
        w.exitArmed = levelExitArmed;
        w.local = localPlayer;
        w.end = networkEnd;
        return w;
    }
    bool operator==(const WorldPicture &o) const
    {
        return playerBytes == o.playerBytes && projectiles == o.projectiles && decals == o.decals &&
               marks == o.marks && level == o.level && restart == o.restart && exitArmed == o.exitArmed &&
               local == o.local && end == o.end;
    }
};

class NetworkHandlers : public WorldEntityTest
{
protected:
    hgeSprite *savedTank[3] = {};

    void SetUp() override
    {
        WorldEntityTest::SetUp();
        for (int i = 0; i < 3; i++)
        {
            savedTank[i] = tankSprites[i];
            tankSprites[i] = new hgeSprite(0, 0, 0, 32, 32);   // radius 16
        }
        engine->System_SetState(HGE_LOGFILE, "quob.log");
        networkClock = FakeClock;
        fakeNow = 0x40000000u;
        ResetReceivedState();
        networkEnd = NETWORK_RUNNING;
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            Player &p = players[i];
            p = Player();
            p.x = p.y = -150.0f;
            p.life = -1.0f;
            p.dead = 1;
            p.weapon = 1;
            snprintf(p.name, sizeof p.name, "old %d", i);
        }
        localPlayer = 3;
        levelNumber = NETWORK_LEVEL;
        restartPending = 0;
        levelExitArmed = 1;
    }

    void TearDown() override
    {
        for (int i = 0; i < 3; i++)
        {
            delete tankSprites[i];
            tankSprites[i] = savedTank[i];
        }
        for (Player &p : players)
            p = Player();
        networkClock = RakNet::GetTime;
        networkEnd = NETWORK_RUNNING;
        levelNumber = 0;
        levelExitArmed = 0;
        WorldEntityTest::TearDown();
    }

    static bool Handle(const Bytes &bytes)
    {
        Packet p = { UNASSIGNED_PLAYER_ID, (unsigned int)bytes.size(), (unsigned int)bytes.size() * 8,
                     const_cast<unsigned char *>(bytes.data()) };
        return HandlePacket(&p, ReadMessageId(&p));
    }

    int LogLines()
    {
        std::istringstream log(ReadFile("quob.log"));
        int n = 0;
        for (std::string line; std::getline(log, line);)
            n++;
        return n;
    }
};

} // namespace

TEST_F(NetworkHandlers, DamagedRecordsChangeNothingAndLeaveOneLineEach)
{
    const float nan = NAN, inf = INFINITY;
    struct Case { const char *what; Bytes bytes; } cases[] = {
        { "state one byte short", Resized(StateRecord(5), 80) },
        { "state one byte long", Resized(StateRecord(5), 82) },
        { "state of slot 32", WithInt(StateRecord(5), 1, 32) },
        { "state of slot -1", WithInt(StateRecord(5), 1, -1) },
        { "state of this program's own slot", StateRecord(3) },
        { "state x NaN", WithFloat(StateRecord(5), 5, nan) },
        { "state y infinite", WithFloat(StateRecord(5), 9, inf) },
        { "state x far outside every level", WithFloat(StateRecord(5), 5, 1.0e9f) },
        { "state angle NaN", WithFloat(StateRecord(5), 13, nan) },
        { "state tread frame 3", WithInt(StateRecord(5), 21, 3) },
        { "state tread frame -1", WithInt(StateRecord(5), 21, -1) },
        { "state radius beyond the tank", WithInt(StateRecord(5), 33, 17) },
        { "state radius negative", WithInt(StateRecord(5), 33, -1) },
        { "state weapon 0", WithInt(StateRecord(5), 37, 0) },
        { "state weapon 13", WithInt(StateRecord(5), 37, 13) },
        { "state shield alpha 256", WithInt(StateRecord(5), 45, 256) },
        { "state points negative", WithInt(StateRecord(5), 53, -1) },
        { "state money near overflow", WithInt(StateRecord(5), 57, 0x7FFFFFFF) },
        { "state life NaN", WithFloat(StateRecord(5), 73, nan) },
        { "state armour infinite", WithFloat(StateRecord(5), 77, -inf) },
        { "shot one byte short", Resized(ShotRecord(6, 160), 48) },
        { "shot one byte long", Resized(ShotRecord(6, 160), 50) },
        { "shot owner 0", ShotRecord(0, 160) },
        { "shot owner 33", ShotRecord(33, 160) },
        { "shot owner INT_MIN", ShotRecord(INT32_MIN, 160) },
        { "shot sprite 7", WithInt(ShotRecord(6, 160), 5, 7) },
        { "shot sprite -1", WithInt(ShotRecord(6, 160), 5, -1) },
        { "shot type 12", WithInt(ShotRecord(6, 160), 9, 12) },
        { "shot type -1", WithInt(ShotRecord(6, 160), 9, -1) },
        { "shot x NaN", WithFloat(ShotRecord(6, 160), 13, nan) },
        { "shot target infinite", WithFloat(ShotRecord(6, 160), 25, inf) },
        { "shot target far away", WithFloat(ShotRecord(6, 160), 21, -1.0e7f) },
        { "shot angle NaN", WithFloat(ShotRecord(6, 160), 29, nan) },
        { "shot speed 51", WithFloat(ShotRecord(6, 160), 33, 51.0f) },
        { "shot speed factor 1.01", WithFloat(ShotRecord(6, 160), 37, 1.01f) },
        { "shot speed factor negative", WithFloat(ShotRecord(6, 160), 37, -0.5f) },
        { "shot damage negative", WithInt(ShotRecord(6, 160), 45, -1) },
        { "kill one byte short", Resized(KillRecord(5, 6), 24) },
        { "kill one byte long", Resized(KillRecord(5, 6), 26) },
        { "kill victim 32", KillRecord(32, 6) },
        { "kill killer -1", KillRecord(5, -1) },
        { "kill decal 21", WithInt(KillRecord(5, 6), 9, 21) },
        { "kill decal -1", WithInt(KillRecord(5, 6), 9, -1) },
        { "kill x NaN", WithFloat(KillRecord(5, 6), 13, nan) },
        { "kill angle infinite", WithFloat(KillRecord(5, 6), 21, inf) },
        { "mark one byte short", Resized(MarkRecord(5, 1, 2), 12) },
        { "mark one byte long", Resized(MarkRecord(5, 1, 2), 14) },
        { "mark tag 32", MarkRecord(32, 1, 2) },
        { "mark tag -1", MarkRecord(-1, 1, 2) },
        { "mark y NaN", MarkRecord(5, 1, nan) },
        { "mark x far away", MarkRecord(5, 1.0e8f, 2) },
        { "level one byte short", Resized(LevelRecord(3), 4) },
        { "level one byte long", Resized(LevelRecord(3), 6) },
        { "level -1", LevelRecord(-1) },
        { "level 1000", LevelRecord(1000) },
        { "slot one byte short", Resized(SlotRecord(4), 4) },
        { "slot 32", SlotRecord(32) },
        { "slot -1", SlotRecord(-1) },
        { "names one byte short", Resized(NamesRecord([](int) { return "x"; }), PLAYER_NAMES_LENGTH - 1) },
        { "names one byte long", Resized(NamesRecord([](int) { return "x"; }), PLAYER_NAMES_LENGTH + 1) },
        { "chat without its NUL", Resized(ChatRecord("hello"), 6) },
        { "chat with a NUL inside", WithInt(ChatRecord("hello world"), 3, 0) },
        { "console value NaN", ConsoleRecord(nan) },
        { "console value short", Resized(ConsoleRecord(1.6f), 4) },
        { "keep-alive, which only the server takes", Bytes{ ID_KEEP_ALIVE, 3, 0, 0, 0 } },
        { "level change behind a timestamp", [] {
              Bytes b = { ID_TIMESTAMP, 1, 2, 3, 4 };
              Bytes r = LevelRecord(3);
              b.insert(b.end(), r.begin(), r.end());
              return b;
          }() },
    };
    // a world with a mark of slot 5 and a record of slot 5 that records must not change
    AddTargetMark(0, 7, 10.0f, 20.0f, 0, 5);
    players[5].x = 50.0f;
    players[5].life = 80.0f;
    int lines = LogLines();
    for (const Case &c : cases)
    {
        WorldPicture before = WorldPicture::Take();
        EXPECT_FALSE(Handle(c.bytes)) << c.what;
        EXPECT_TRUE(before == WorldPicture::Take()) << c.what;
        EXPECT_EQ(lines + 1, LogLines()) << c.what;
        lines = LogLines();
    }
}

TEST_F(NetworkHandlers, PlayerStateCopiesItsNineteenFieldsBitForBitIntoTheSendersSlot)
{
    players[5].speed = 3.0f;                 // not in the record: stays
    ASSERT_TRUE(Handle(StateRecord(5)));
    const Player &p = players[5];
    EXPECT_EQ(640.25f, p.x);
    EXPECT_EQ(480.5f, p.y);
    EXPECT_EQ(1.25f, p.angle);
    EXPECT_TRUE(std::signbit(p.turretAngle));
    EXPECT_EQ(2, p.trackFrame);
    EXPECT_EQ(1, p.moving);
    EXPECT_EQ(1, p.firing);
    EXPECT_EQ(16, p.radius);
    EXPECT_EQ(12, p.weapon);
    EXPECT_EQ(1, p.shieldHit);
    EXPECT_EQ(180, p.shieldAlpha);
    EXPECT_EQ(1, p.laserLoopOn);
    EXPECT_EQ(7, p.points);
    EXPECT_EQ(1300, p.money);
    EXPECT_EQ(1, p.keys[0]);
    EXPECT_EQ(0, p.keys[1]);
    EXPECT_EQ(1, p.keys[2]);
    EXPECT_EQ(1.0e-30f, p.life);
    EXPECT_EQ(200.0f, p.armor);
    EXPECT_EQ(3.0f, p.speed);
    EXPECT_EQ(1, p.dead);                    // only a spawn clears it
    EXPECT_STREQ("old 5", p.name);
    for (int i = 0; i < MAX_PLAYERS; i++)
        EXPECT_EQ(i == 5 ? 640.25f : -150.0f, players[i].x) << i;
}

TEST_F(NetworkHandlers, TheFirstSlotIsTakenOnceAndNoSlotEndsTheWait)
{
    localPlayer = NO_SLOT;
    EXPECT_TRUE(Handle(SlotRecord(4)));
    EXPECT_EQ(4, localPlayer);
    EXPECT_TRUE(Handle(SlotRecord(9)));      // meant for somebody else
    EXPECT_TRUE(Handle(SlotRecord(NO_SLOT)));
    EXPECT_EQ(4, localPlayer);
    EXPECT_EQ(NETWORK_RUNNING, networkEnd);

    localPlayer = NO_SLOT;
    EXPECT_TRUE(Handle(SlotRecord(NO_SLOT)));
    EXPECT_EQ(NO_SLOT, localPlayer);
    EXPECT_EQ(NETWORK_SERVER_FULL, networkEnd);
}

TEST_F(NetworkHandlers, ShotAddsTheSameProjectileWithItsLifetimeCapped)
{
    struct Case { int sent, kept; } cases[] = { { 160, 160 }, { 0, 0 }, { MAX_SHOT_LIFETIME, MAX_SHOT_LIFETIME },
                                                { 5000, MAX_SHOT_LIFETIME }, { INT32_MAX, MAX_SHOT_LIFETIME } };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        ASSERT_TRUE(Handle(ShotRecord(6, c.sent))) << c.sent;
        ASSERT_EQ(1, ::projectiles.count);
        const Projectile &p = *::projectiles.head;
        EXPECT_EQ(2, p.sprite);
        EXPECT_EQ(6, p.owner);
        EXPECT_EQ(7, p.type);
        EXPECT_EQ(100.0f, p.x);
        EXPECT_EQ(200.0f, p.y);
        EXPECT_EQ(300.0f, p.targetX);
        EXPECT_EQ(400.0f, p.targetY);
        EXPECT_EQ(0.5f, p.angle);
        EXPECT_EQ(3.0f, p.speed);
        EXPECT_EQ(1.0f, p.speedMult);
        EXPECT_EQ(c.kept, p.lifetime) << c.sent;
        EXPECT_EQ(90, p.damage);
    }
}

TEST_F(NetworkHandlers, EveryKillGivesAPointAndAWreckAndMarksTheVictimDead)
{
    players[3].life = 40.0f;                 // the local tank
    players[3].dead = 0;
    ASSERT_TRUE(Handle(KillRecord(3, 6)));
    ASSERT_TRUE(Handle(KillRecord(3, 6)));   // a second program saw the same death
    EXPECT_EQ(2, players[6].points);
    EXPECT_EQ(-1.0f, players[3].life);
    EXPECT_EQ(1, players[3].dead);
    ASSERT_EQ(2, ::decals.count);
    for (const Decal *d = ::decals.head; d; d = d->next)
    {
        EXPECT_EQ(4, d->type);
        EXPECT_EQ(321.0f, d->x);
        EXPECT_EQ(123.0f, d->y);
        EXPECT_EQ(2.5f, d->angle);
    }
}

TEST_F(NetworkHandlers, NamesOverwriteAllThirtyTwoAndAreAlwaysEnded)
{
    std::string full(NAME_LENGTH, 'F');      // no NUL in its field
    ASSERT_TRUE(Handle(NamesRecord([&](int i) {
        return i == 0 ? std::string(39, 'N') : i == 1 ? full : i == 2 ? std::string("two") : std::string();
    })));
    EXPECT_EQ(std::string(39, 'N'), players[0].name);
    EXPECT_EQ(std::string(39, 'F'), players[1].name);
    EXPECT_STREQ("two", players[2].name);
    for (int i = 3; i < MAX_PLAYERS; i++)
        EXPECT_STREQ("", players[i].name) << i;
}

TEST_F(NetworkHandlers, TargetMarkReplacesOnlyTheSendersMark)
{
    AddTargetMark(0, 7, 1.0f, 1.0f, 0, 3);   // the local player's own
    ASSERT_TRUE(Handle(MarkRecord(5, 10.0f, 20.0f)));
    ASSERT_TRUE(Handle(MarkRecord(5, 30.0f, 40.0f)));
    ASSERT_EQ(2, targetMarks.count);
    int fives = 0;
    for (const TargetMark *m = targetMarks.head; m; m = m->next)
        if (m->tag == 5)
        {
            fives++;
            EXPECT_EQ(30.0f, m->x);
            EXPECT_EQ(40.0f, m->y);
        }
    EXPECT_EQ(1, fives);
}

TEST_F(NetworkHandlers, LevelChangeRequestsTheRestart)
{
    for (int level : { 0, 3, MAX_LEVEL_NUMBER })
    {
        levelExitArmed = 1;
        restartPending = 0;
        ASSERT_TRUE(Handle(LevelRecord(level)));
        EXPECT_EQ(level, levelNumber);
        EXPECT_EQ(0, levelExitArmed);
        EXPECT_EQ(1, restartPending);
    }
}

TEST_F(NetworkHandlers, ChatConsoleValuesAndStaticDataAreTakenAndChangeNothing)
{
    WorldPicture before = WorldPicture::Take();
    EXPECT_TRUE(Handle(ChatRecord("Server: hello %s %n")));
    EXPECT_TRUE(Handle(ChatRecord("")));
    EXPECT_TRUE(Handle(ConsoleRecord(1.6f)));
    EXPECT_TRUE(Handle(Bytes{ ID_RECEIVED_STATIC_DATA, 'M', 'O', 'T', 'D', 0 }));
    EXPECT_TRUE(before == WorldPicture::Take());
}

TEST_F(NetworkHandlers, AFloodOfDamagedRecordsStopsWritingToTheLog)
{
    int lines = LogLines();
    for (int i = 0; i < 1000; i++)
        Handle(LevelRecord(-1));
    EXPECT_EQ(lines + 101, LogLines());      // a hundred drops, then one line that says so
    ResetReceivedState();                    // a new connection writes again
    Handle(LevelRecord(-1));
    EXPECT_EQ(lines + 102, LogLines());
}

TEST_F(NetworkHandlers, ATankWhoseProgramFellSilentLeavesTheFieldUntilItsNextState)
{
    ASSERT_TRUE(Handle(StateRecord(5)));
    HideSilentTanks(fakeNow + SILENT_TANK_LIMIT - 1);
    EXPECT_EQ(640.25f, players[5].x);

    players[3].x = 77.0f;                    // the local tank is never hidden
    players[3].life = 100.0f;
    HideSilentTanks(fakeNow + SILENT_TANK_LIMIT);
    const Player &p = players[5];
    EXPECT_EQ(-150.0f, p.x);
    EXPECT_EQ(-150.0f, p.y);
    EXPECT_EQ(-1.0f, p.life);
    EXPECT_EQ(0, p.moving);
    EXPECT_EQ(0, p.firing);
    EXPECT_EQ(77.0f, players[3].x);
    EXPECT_EQ(100.0f, players[3].life);

    fakeNow += SILENT_TANK_LIMIT + 100;
    ASSERT_TRUE(Handle(StateRecord(5)));
    EXPECT_EQ(640.25f, players[5].x);
    EXPECT_EQ(1.0e-30f, players[5].life);
    HideSilentTanks(fakeNow + 10);
    EXPECT_EQ(640.25f, players[5].x);
}

// seeded damaged copies of honest records: whatever is taken leaves the world as its rules need it
TEST_F(NetworkHandlers, SeededDamagedRecordsLeaveAWorldThatKeepsItsRules)
{
    std::vector<Bytes> honest = { StateRecord(5), ShotRecord(6, 160), KillRecord(5, 6), MarkRecord(5, 1, 2),
                                  LevelRecord(3), SlotRecord(4), NamesRecord([](int i) { return std::to_string(i); }),
                                  ChatRecord("hello"), ConsoleRecord(0.8f) };
    MutationRandom rnd(13);
    int rounds = MutationRounds(20000), taken = 0;
    for (int round = 0; round < rounds; round++)
    {
        const Bytes &valid = honest[rnd.Below(honest.size())];
        std::string damaged = Mutate(std::string(valid.begin(), valid.end()), rnd);
        Bytes bytes(damaged.begin(), damaged.end());
        if (bytes.empty())
            continue;
        localPlayer = round % 2 ? 3 : NO_SLOT;
        taken += Handle(bytes);
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            const Player &p = players[i];
            ASSERT_TRUE(p.trackFrame >= 0 && p.trackFrame <= 2) << round;
            ASSERT_TRUE(p.weapon >= 1 && p.weapon <= WEAPON_COUNT) << round;
            ASSERT_TRUE(p.radius >= 0 && p.radius <= 16) << round;
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.life)) << round;
            ASSERT_TRUE(memchr(p.name, 0, NAME_LENGTH)) << round;
        }
        ASSERT_TRUE(localPlayer == NO_SLOT || IsPlayerSlot(localPlayer)) << round;
        ASSERT_TRUE(levelNumber >= 0 && levelNumber <= MAX_LEVEL_NUMBER) << round;
        ASSERT_LE(targetMarks.count, MAX_PLAYERS) << round;
        for (const TargetMark *m = targetMarks.head; m; m = m->next)
            ASSERT_TRUE(IsPlayerSlot(m->tag)) << round;
        for (const Projectile *q = ::projectiles.head; q; q = q->next)
        {
            ASSERT_TRUE(q->owner >= 1 && q->owner <= MAX_PLAYERS) << round;
            ASSERT_TRUE(q->lifetime <= MAX_SHOT_LIFETIME && q->speedMult <= 1.0f) << round;
        }
        for (const Decal *d = ::decals.head; d; d = d->next)
            ASSERT_TRUE(d->type >= 0 && d->type < DECAL_TYPES) << round;
        if (::projectiles.count > 50 || ::decals.count > 50)
            EmptyAllLists();
        networkEnd = NETWORK_RUNNING;
    }
    EXPECT_GT(taken, rounds / 20);           // some damage lies in values the records may carry
}
