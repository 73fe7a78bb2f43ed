// tests/world/test_restart.cpp - level restart and tank spawn: first load, later loads, the title scene,
// silent emptying, God mode and the sound channels
#include "engine/hge_headless.h"
#include "engine/hgeanim.h"
#include "engine/hgerect.h"
#include "engine/hgesprite.h"
#include "net/raknet.h"
#include "assets/assets.h"
#include "world/world.h"
#include "world/entities.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class RestartTest : public ::testing::Test
{
protected:
    HGEHeadless *engine = 0;
    char folder[64] = "";
    std::vector<hgeSprite **> made;

    void Fill(hgeSprite **table, int count, float size)
    {
        for (int i = 0; i < count; i++)
        {
            table[i] = new hgeSprite(0, 0.0f, 0.0f, size, size);
            made.push_back(&table[i]);
        }
    }

    void WriteIni(int level, const char *text)
    {
        char path[128];
        snprintf(path, sizeof path, "%s/levels/level%03d.ini", folder, level);
        FILE *f = fopen(path, "w");
        ASSERT_TRUE(f);
        fputs(text, f);
        fclose(f);
    }

    void SetUp() override
    {
        engine = hgeCreateHeadless();
        hge = engine;
        snprintf(folder, sizeof folder, "/tmp/quob_restart_XXXXXX");
        ASSERT_TRUE(mkdtemp(folder));
        ASSERT_EQ(0, mkdir((std::string(folder) + "/levels").c_str(), 0700));
        engine->SetDataRoot(folder);
        WriteIni(0, "[LevelSize]\nWidth=1280\nHeight=1024\n");
        WriteIni(1, "[LevelSize]\nWidth=2048\nHeight=2048\n[Players]\n100=300\n200=400\n103=640\n203=704\n");

        Fill(tankSprites, TANK_SPRITES, 32.0f);
        Fill(projectileSprites, PROJECTILE_SPRITES, 4.0f);
        Fill(miscSprites, 2, 32.0f);
        Fill(decalSprites, DECAL_SPRITES, 32.0f);
        Fill(objectSprites, OBJECT_SPRITES, 32.0f);
        Fill(enemySprites, ENEMY_SPRITES, 32.0f);
        Fill(vehicleSprites, VEHICLE_SPRITES, 32.0f);
        Fill(obstacleSprites, OBSTACLE_SPRITES, 32.0f);
        Fill(coronaSprites, CORONA_SPRITES, 64.0f);
        Fill(pickupSprites, PICKUP_SPRITES, 16.0f);

        maxDecals = 5000;
        godMode = 0;
        localPlayer = 0;
        editorLayer = 0;
        connected = 0;
        countdownActive = 0;
        countdownValue = 0;
        // the program's first frame: a first load of the title scene
        firstLoad = 1;
        restartPending = 1;
        levelNumber = 0;
        RestartLevel();
    }

    void TearDown() override
    {
        EmptyWorld();
        for (hgeSprite **slot : made)
        {
            delete *slot;
            *slot = 0;
        }
        std::string cmd = std::string("rm -rf ") + folder;
        EXPECT_EQ(0, system(cmd.c_str()));
        engine->Release();
        hge = 0;
    }

    void Restart(int level)
    {
        levelNumber = level;
        levelExitArmed = 0;
        restartPending = 1;
        RestartLevel();
    }

    static void ExpectNoTank(const Player &p, int slot)
    {
        EXPECT_FLOAT_EQ(-150.0f, p.x) << slot;
        EXPECT_FLOAT_EQ(-150.0f, p.y) << slot;
        EXPECT_FLOAT_EQ(-1.0f, p.life) << slot;
        EXPECT_EQ(1, p.dead) << slot;
        EXPECT_EQ(1, p.weapon) << slot;
        EXPECT_FLOAT_EQ(22.0f, p.accel) << slot;
        EXPECT_EQ(0, p.keys[0] + p.keys[1] + p.keys[2]) << slot;
        EXPECT_EQ(16, p.radius) << slot;
        ASSERT_TRUE(p.tankRect && p.shieldRect && p.forcefield) << slot;
    }
};

TEST_F(RestartTest, NothingWithoutAPendingRestart)
{
    players[0].x = 5.0f;
    levelNumber = 1;
    restartPending = 0;
    RestartLevel();
    EXPECT_FLOAT_EQ(5.0f, players[0].x);
    EXPECT_EQ(0, countdownActive);
}

TEST_F(RestartTest, FirstLoadReadsTheTitleSceneAndZeroesScores)
{
    EXPECT_EQ(0, firstLoad);
    EXPECT_EQ(1280, levelWidth);   // level file 0
    EXPECT_EQ(0, restartPending);
    EXPECT_EQ(1, levelExitArmed);

    // a later first load leaves what the lists hold and zeroes everybody's points and money
    AddDecal(1, 10.0f, 10.0f, 0.0f, 1.0f, 0);
    for (Player &p : players)
    {
        p.points = 4;
        p.money = 300;
    }
    firstLoad = 1;
    Restart(3);
    EXPECT_EQ(1, decals.count);
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
    {
        EXPECT_EQ(0, players[slot].points) << slot;
        EXPECT_EQ(0, players[slot].money) << slot;
    }
    EXPECT_EQ(1280, levelWidth);   // file 0 again, whatever levelNumber says
}

TEST_F(RestartTest, TitleSceneHasNoTanksNoCountdownAndKeepsScores)
{
    Restart(1);
    countdownActive = 0;
    scrollX = -400;
    scrollY = -300;
    players[0].points = 9;
    players[0].money = 1250;
    players[6].points = 2;
    players[0].weapon = 7;
    players[0].keys[2] = 1;
    snprintf(players[6].name, sizeof players[6].name, "remote");

    Restart(0);
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
        ExpectNoTank(players[slot], slot);
    EXPECT_EQ(0, scrollX);
    EXPECT_EQ(0, scrollY);
    EXPECT_EQ(0, countdownActive);
    EXPECT_EQ(1, levelExitArmed);
    EXPECT_EQ(9, players[0].points);
    EXPECT_EQ(1250, players[0].money);
    EXPECT_EQ(2, players[6].points);
    EXPECT_STREQ("remote", players[6].name);
    EXPECT_EQ(999, players[0].ammo[11]);   // left from the spawn: a restart never touches ammunition
}

TEST_F(RestartTest, LaterRestartEmptiesEveryListButTargetMarksSilently)
{
    AddProjectile(0, 1, 0, 100.0f, 100.0f, 200.0f, 100.0f, 0.0f, 5.0f, 1.0f, 50, 10);
    AddProjectile(2, 0, 3, 120.0f, 100.0f, 200.0f, 100.0f, 0.0f, 5.0f, 1.0f, 50, 10);
    AddEnemy(0, 1, 0, 0, 300.0f, 300.0f, 0.0f, 0.0f, 5.0f, 1.0f, 0, 0, 1.0f, 0, 50, 400);   // leaves a wreck
    AddVehicle(0, 1, 1, 0, 400.0f, 400.0f, 0.0f, 1.0f, 0);
    AddObstacle(0, 0, 500.0f, 500.0f, 0.0f, 0, 0.5f, 1.0f);
    AddObject(0, 0, 600.0f, 600.0f, 0.0f, 0.0f, 0.95f, 0, 0, 1.0f);
    AddGroundTile(1, 0, 0, 0, 32.0f, 32.0f, 1.0f, 100.0f, 0.0f, 0.0f);
    AddDirtMap(0, 0, 4, 64.0f, 64.0f);
    AddDecal(3, 70.0f, 70.0f, 0.0f, 1.0f, 0);
    AddPickup(1, 80.0f, 80.0f);
    AddCorona(0, 90.0f, 90.0f, 0.0f, 1.0f, 2.0f);
    AddExplosion(0, 0, 15, 95.0f, 95.0f, 0);
    AddMuzzleFlash(0, 0, 4, 99.0f, 99.0f, 0.0f, 1, 0, -1.0f);
    AddTargetMark(0, 9, 150.0f, 150.0f, 0, 0);
    engine->ClearRecords();

    Restart(0);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_EQ(0, enemies.count);
    EXPECT_EQ(0, vehicles.count);
    EXPECT_EQ(0, obstacles.count);
    EXPECT_EQ(0, objects.count);
    EXPECT_EQ(0, grounds.count);
    EXPECT_EQ(0, dirtMaps.count);
    EXPECT_EQ(0, decals.count);     // no wreck of the enemy, no impact decal
    EXPECT_EQ(0, pickups.count);    // nothing released
    EXPECT_EQ(0, coronas.count);
    EXPECT_EQ(0, explosions.count);
    EXPECT_EQ(0, muzzleFlashes.count);
    EXPECT_TRUE(!projectiles.head && !enemies.head && !decals.head && !explosions.head);
    EXPECT_EQ(1, targetMarks.count);
    EXPECT_TRUE(engine->Sounds().empty());
}

TEST_F(RestartTest, LevelStartSpawnsTheLocalTankAndStartsTheCountdown)
{
    players[0].weapon = 5;
    players[0].points = 3;
    unsigned int before = RakNet::GetTime();
    Restart(1);
    unsigned int after = RakNet::GetTime();

    const Player &p = players[0];
    EXPECT_FLOAT_EQ(300.0f, p.x);
    EXPECT_FLOAT_EQ(400.0f, p.y);
    EXPECT_FLOAT_EQ(100.0f, p.life);
    EXPECT_EQ(0, p.dead);
    EXPECT_EQ(1, p.weapon);
    EXPECT_EQ(3, p.points);
    for (int w = 0; w < 12; w++)
        EXPECT_EQ(999, p.ammo[w]);
    EXPECT_GE(p.protectedUntil, before + 3000);
    EXPECT_LE(p.protectedUntil, after + 3000);
    EXPECT_EQ(1, countdownActive);
    EXPECT_EQ(0, countdownValue);
    EXPECT_EQ(1, levelExitArmed);
    EXPECT_EQ(0, restartPending);
    EXPECT_EQ(2048, levelWidth);
    for (int slot = 1; slot < MAX_PLAYERS; slot++)
        ExpectNoTank(players[slot], slot);

    // the shield animation: ten 64-pixel frames, additive with z write, centred, playing
    ASSERT_TRUE(p.forcefield);
    EXPECT_EQ(10, p.forcefield->GetFrames());
    EXPECT_FLOAT_EQ(10.0f, p.forcefield->GetSpeed());
    EXPECT_EQ(HGEANIM_FWD | HGEANIM_LOOP, p.forcefield->GetMode());
    EXPECT_EQ(BLEND_ZWRITE, p.forcefield->GetBlendMode());
    EXPECT_TRUE(p.forcefield->IsPlaying());
    float hx, hy;
    p.forcefield->GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(32.0f, hx);
    EXPECT_FLOAT_EQ(32.0f, hy);
    EXPECT_FLOAT_EQ(64.0f, p.forcefield->GetWidth());
}

TEST_F(RestartTest, SpawnRevivesAndKeepsWeaponKeysAndBoost)
{
    godMode = 1;
    Restart(1);
    Player &p = players[0];
    EXPECT_FLOAT_EQ(220.0f, p.accel);
    p.weapon = 6;
    p.keys[1] = 1;
    p.money = 77;
    p.life = -1.0f;
    p.dead = 1;
    p.armor = 40.0f;
    p.ammo[3] = 2;
    p.x = 1000.0f;
    SpawnPlayer(0);
    EXPECT_EQ(6, p.weapon);
    EXPECT_EQ(1, p.keys[1]);
    EXPECT_EQ(77, p.money);
    EXPECT_FLOAT_EQ(220.0f, p.accel);
    EXPECT_FLOAT_EQ(4.0f, p.turnRate);
    EXPECT_FLOAT_EQ(100.0f, p.life);
    EXPECT_FLOAT_EQ(0.0f, p.armor);
    EXPECT_EQ(0, p.dead);
    EXPECT_EQ(999, p.ammo[3]);
    EXPECT_FLOAT_EQ(300.0f, p.x);
}

TEST_F(RestartTest, GodModeBoostsOnlyTheLocalTankAndOnlyForOne)
{
    struct Case { int godMode, local; float accel, turnRate; } cases[] = {
        { 0, 0, 22.0f, 2.0f }, { 1, 0, 220.0f, 4.0f }, { 2, 0, 22.0f, 2.0f }, { 1, 3, 220.0f, 4.0f },
    };
    for (const Case &c : cases)
    {
        godMode = c.godMode;
        localPlayer = c.local;
        Restart(1);
        EXPECT_FLOAT_EQ(c.accel, players[c.local].accel) << c.godMode << " slot " << c.local;
        EXPECT_FLOAT_EQ(c.turnRate, players[c.local].turnRate) << c.godMode << " slot " << c.local;
        EXPECT_GT(players[c.local].life, 0.0f);
        if (c.local != 0)
        {
            EXPECT_FLOAT_EQ(22.0f, players[0].accel);   // slot 0 belongs to somebody else
            EXPECT_FLOAT_EQ(640.0f, players[c.local].x);
        }
    }
}

TEST_F(RestartTest, WaitingForASlotSpawnsNothing)
{
    localPlayer = NO_SLOT;
    godMode = 1;
    Restart(100);
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
        ExpectNoTank(players[slot], slot);
    SpawnPlayer(-1);
    SpawnPlayer(MAX_PLAYERS);
    EXPECT_EQ(1, countdownActive);
}

TEST_F(RestartTest, RestartAndSpawnStopTheLoopingChannels)
{
    HEFFECT effect = hge->Effect_Load("loop", 4);   // a sound from memory: a handle without a file
    ASSERT_NE(0u, effect);
    engineChannels[3] = hge->Effect_PlayEx(effect, 100, 0, 1.0f, true);
    weaponChannels[31] = hge->Effect_PlayEx(effect, 100, 0, 1.0f, true);
    Restart(0);
    EXPECT_TRUE(engine->ChannelStopped(engineChannels[3]));
    EXPECT_TRUE(engine->ChannelStopped(weaponChannels[31]));

    engineChannels[0] = hge->Effect_PlayEx(effect, 100, 0, 1.0f, true);
    weaponChannels[0] = hge->Effect_PlayEx(effect, 100, 0, 1.0f, true);
    SpawnPlayer(0);
    EXPECT_TRUE(engine->ChannelStopped(engineChannels[0]));
    EXPECT_TRUE(engine->ChannelStopped(weaponChannels[0]));
    hge->Effect_Free(effect);
}
