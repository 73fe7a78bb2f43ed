// tests/world/test_projectile_hits.cpp - what a projectile does to tanks, obstacles, turrets, vehicles and objects:
// armour, god mode, spawn protection, kills, pass-through tables, money and the projectile's own fate
#include "tests/world/projectile_world.h"

#include "net/raknet.h"

#include <vector>

// the fate of the projectile after its frame
enum Fate { FLIES, REMOVED, PARKED };

static Fate FateOf(int id)
{
    for (Projectile *p = projectiles.head; p; p = p->next)
        if (p->id == id)
            return p->stopped ? PARKED : FLIES;
    return REMOVED;
}

// a cannon shell of slot 0 standing still where it is put, damage 30. a bullet far away goes in front of
// it, so a mortar shell that ends is not the head and its shrapnel waits for the next frame
static int StillShell(float x, float y, int owner = 1, int type = 4, int sprite = 0, int lifetime = 10)
{
    AddProjectile(sprite, owner, type, x, y, 0, 0, 0, 0, 1.0f, lifetime, 30);
    int id = projectiles.head->id;
    AddProjectile(4, 1, 5, -3000, 3000, 0, 0, 0, 0, 1.0f, 100, 4);
    return id;
}

TEST_F(ProjectileWorldTest, ShieldTakesDamageBeforeLifeUnlessGodModeOrSpawnProtectionHolds)
{
    struct Case
    {
        const char *what;
        float armor;
        int god, connected;
        bool protectedNow;
        float offset;                 // of the shell from the tank centre along x
        float life, armorAfter;
        int shieldHit;
        Fate fate;
    } cases[] = {
        { "armour 20 takes 20 of 30", 20, 0, 0, false, 0, 90, 0, 1, REMOVED },
        { "armour 50 takes all", 50, 0, 0, false, 0, 100, 20, 1, REMOVED },
        { "armour exactly 30", 30, 0, 0, false, 0, 100, 0, 1, REMOVED },
        { "no armour: the hull", 0, 0, 0, false, 0, 70, 0, 0, REMOVED },
        { "no armour, shield box only", 0, 0, 0, false, 24, 100, 0, 0, FLIES },
        { "armour, shield box only", 50, 0, 0, false, 24, 100, 20, 1, REMOVED },
        { "god mode through the shield", 20, 1, 0, false, 0, 100, 20, 1, REMOVED },
        { "god mode on the hull", 0, 1, 0, false, 0, 100, 0, 0, REMOVED },
        { "connected, protected", 20, 0, 1, true, 0, 100, 20, 1, REMOVED },
        { "connected, protection over", 20, 0, 1, false, 0, 90, 0, 1, REMOVED },
        { "offline there is no protection", 20, 0, 0, true, 0, 90, 0, 1, REMOVED },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Player &t = Tank(1, 300, 300, 100, c.armor);
        t.protectedUntil = c.protectedNow ? RakNet::GetTime() + 100000 : RakNet::GetTime() - 1;
        t.shieldHit = 0;
        godMode = c.god;
        connected = (unsigned char)c.connected;
        int id = StillShell(300 + c.offset, 300);
        UpdateProjectiles();
        EXPECT_EQ(c.life, t.life) << c.what;
        EXPECT_EQ(c.armorAfter, t.armor) << c.what;
        EXPECT_EQ(c.shieldHit, t.shieldHit) << c.what;
        EXPECT_EQ(c.fate, FateOf(id)) << c.what;
    }
}

TEST_F(ProjectileWorldTest, WhichShotsATankTakes)
{
    struct Case
    {
        const char *what;
        int sprite, owner, type, lifetime;
        float life;                   // of the tank in slot 1 before
        float lifeLost;
        Fate fate;
    } cases[] = {
        { "a player's cannon shell", 0, 1, 4, 10, 100, 30, REMOVED },
        { "an enemy's shell", 0, 0, 0, 10, 100, 30, REMOVED },
        { "its own shooter's shell", 0, 2, 4, 10, 100, 0, FLIES },
        { "a mortar shell in flight", 0, 1, 11, 4, 100, 0, FLIES },   // lifeLeft 4 at the test
        { "a mortar shell with 3 frames left", 0, 1, 11, 3, 100, 0, FLIES },
        { "a landing mortar shell", 0, 1, 11, 2, 100, 30, REMOVED },
        { "a landing enemy mortar shell", 0, 0, 1, 2, 100, 30, REMOVED },
        { "an electro bolt", 6, 1, 8, 10, 100, 30, PARKED },
        { "a flame", 6, 1, 9, 10, 100, 30, PARKED },
        { "an empty slot", 0, 1, 4, 10, -1, 0, FLIES },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Tank(0, 2000, 2000);
        Player &t = Tank(1, 300, 300, c.life);
        int id = StillShell(300, 300, c.owner, c.type, c.sprite, c.lifetime);
        Projectile *p = projectiles.head->next;
        UpdateProjectiles();
        EXPECT_EQ(c.life - c.lifeLost, t.life) << c.what;
        ASSERT_EQ(c.fate, FateOf(id)) << c.what;
        if (c.fate == PARKED)
        {
            EXPECT_EQ(-100, p->x) << c.what;
            EXPECT_EQ(0, p->speed) << c.what;
            EXPECT_EQ(1, p->trail->info.nEmission) << c.what;   // its trail thins to one particle a second
        }
    }
}

TEST_F(ProjectileWorldTest, OneShellHurtsEveryTankItOverlapsAndEndsOnce)
{
    Player &a = Tank(1, 300, 300), &b = Tank(2, 310, 300);
    int id = StillShell(305, 300);
    UpdateProjectiles();
    EXPECT_EQ(70, a.life);
    EXPECT_EQ(70, b.life);
    EXPECT_EQ(REMOVED, FateOf(id));
    EXPECT_EQ(1, explosions.count);
}

// the local tank (slot 0) stands at the origin and hears everything: a sound played at its own place has
// the full volume 80, one played at (300, 300), 424 pixels away, 80 - 80 * 424 / 1000 = 46
TEST_F(ProjectileWorldTest, KillsOfflineLeaveAWreckAndConnectedOnlyReportWithTheBlastHeardAtTheShooter)
{
    struct Case
    {
        const char *what;
        int connected, owner, victim;
        float life;
        int shots;
        float lifeAfter;
        int dead, wrecks;
        std::vector<std::pair<int, int>> sounds;
    } cases[] = {
        { "a player's shot offline", 0, 1, 1, 20, 1, -1, 1, 1, { { 12, 80 } } },
        { "a player's shot connected", 1, 1, 1, 20, 1, -10, 0, 0, { { 12, 80 } } },
        { "an enemy's shot, heard at the victim", 0, 0, 1, 20, 1, -10, 0, 0, { { 12, 46 } } },
        // the second shell does no damage but runs the kill once more
        { "two shells in one frame, connected", 1, 1, 1, 20, 2, -10, 0, 0, { { 12, 80 }, { 12, 80 } } },
        { "a shot over its own shooter's dying tank", 0, 2, 1, -5, 1, -1, 1, 1, { { 12, 46 } } },
        { "a wreck", 0, 1, 1, -1, 1, -1, 0, 0, {} },
        // credited to nobody, and left to the tank update like an enemy's kill
        { "a shot that names no player", 0, 33, 1, 20, 1, -10, 0, 0, { { 12, 46 } } },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        engine->ClearRecords();
        connected = (unsigned char)c.connected;
        Tank(0, 0, 0);
        Player &t = Tank(c.victim, 300, 300, c.life);
        t.angle = 0.7f;
        t.protectedUntil = RakNet::GetTime() - 1;
        int points = players[0].points;
        for (int s = 0; s < c.shots; s++)
            StillShell(300, 300, c.owner);
        UpdateProjectiles();
        EXPECT_EQ(c.lifeAfter, t.life) << c.what;
        EXPECT_EQ(c.dead, t.dead) << c.what;
        EXPECT_EQ(points, players[0].points) << c.what;   // points come only with the server's echo
        int wrecks = 0;
        for (Decal *d = decals.head; d; d = d->next)
        {
            if (d->type != DECAL_WRECK)
                continue;
            wrecks++;
            EXPECT_EQ(300, d->x) << c.what;
            EXPECT_EQ(0.7f, d->angle) << c.what;
        }
        EXPECT_EQ(c.wrecks, wrecks) << c.what;
        std::vector<std::pair<int, int>> blasts;
        for (auto &s : Played())
            if (s.first == SOUND_TANK_EXPLODE)
                blasts.push_back(s);
        EXPECT_EQ(c.sounds, blasts) << c.what;
    }
}

// an obstacle of life 100 and damage factor 0.5 under a still projectile of damage 30
TEST_F(ProjectileWorldTest, ObstaclesThatEachProjectileTypePassesOrBreaks)
{
    struct Case { int type, sprite, lifetime, obstacle; bool hit; Fate fate; } cases[] = {
        { 0, 0, 10, 3, false, FLIES },     { 1, 0, 10, 3, false, FLIES },     { 1, 0, 1, 3, false, REMOVED },
        { 2, 2, 10, 5, false, FLIES },     { 2, 2, 10, 16, false, FLIES },    { 2, 2, 10, 21, false, FLIES },
        { 2, 2, 10, 24, false, FLIES },    { 2, 2, 10, 28, false, FLIES },    { 2, 2, 10, 3, true, REMOVED },
        { 2, 2, 10, 22, true, REMOVED },   { 3, 4, 10, 3, true, REMOVED },    { 4, 0, 10, 24, false, FLIES },
        { 4, 0, 10, 27, false, FLIES },    { 4, 0, 10, 28, false, FLIES },    { 4, 0, 10, 5, true, REMOVED },
        { 5, 4, 10, 16, true, REMOVED },   { 6, 2, 10, 0, true, REMOVED },    { 10, 6, 10, 31, true, REMOVED },
        { 11, 0, 10, 3, false, FLIES },    { 11, 0, 2, 3, false, FLIES },     { 11, 0, 1, 3, true, REMOVED },
        { 8, 6, 10, 3, true, PARKED },     { 9, 6, 10, 19, true, PARKED },    { 8, 6, 10, 24, false, FLIES },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Tank(0, 2000, 2000);
        AddObstacle(c.obstacle, 0, 300, 300, 0, 100, 0, 0.5f);
        Obstacle *o = obstacles.head;
        o->rect->SetRadius(300, 300, 16);
        int id = StillShell(300, 300, 1, c.type, c.sprite, c.lifetime);
        Projectile *p = projectiles.head->next;
        UpdateProjectiles();
        EXPECT_EQ(c.hit ? 85 : 100, o->life) << c.type << " on " << c.obstacle;
        ASSERT_EQ(c.fate, FateOf(id)) << c.type << " on " << c.obstacle;
        if (c.fate == PARKED)
        {
            EXPECT_FLOAT_EQ(0.3f, p->trail->info.fLifetime) << c.type;   // the trail soon ends
        }
    }
}

// three overlapping obstacles in list order; -1 is a destroyed one. the scan goes on after the node that a
// removal returns, so when the head breaks its successor, the new head, is passed over in that frame
TEST_F(ProjectileWorldTest, OneShellDamagesEveryOverlappingObstacleUnlessItStopsAtOne)
{
    struct Case { const char *what; int type, sprite; int lives[3]; float after[3]; } cases[] = {
        { "a cannon shell", 4, 0, { 100, 100, 100 }, { 70, 70, 70 } },
        { "a cannon shell breaking the middle one", 4, 0, { 100, 20, 100 }, { 70, -1, 70 } },
        { "a cannon shell breaking the head", 4, 0, { 20, 100, 100 }, { -1, 100, 70 } },
        { "an electro bolt stops at the first", 8, 6, { 100, 100, 100 }, { 70, 100, 100 } },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Tank(0, 2000, 2000);
        int ids[3];
        for (int k = 2; k >= 0; k--)
        {
            AddObstacle(1, 0, 300 + 5.0f * k, 300, 0, c.lives[k], 0, 1.0f);
            obstacles.head->rect->SetRadius(300 + 5.0f * k, 300, 16);
            ids[k] = obstacles.head->id;
        }
        // moving: a projectile that stands still ends the scan at the first obstacle it meets
        AddProjectile(c.sprite, 1, c.type, 304, 300, 0, 0, 0, 1.0f, 1.0f, 10, 30);
        UpdateProjectiles();
        for (int k = 0; k < 3; k++)
        {
            Obstacle *o = obstacles.head;
            while (o && o->id != ids[k])
                o = o->next;
            EXPECT_EQ(c.after[k], o ? o->life : -1) << c.what << " " << k;
        }
    }
}

TEST_F(ProjectileWorldTest, DestroyedTurretsPayTheShooterByTypeAndVehiclesPayNothing)
{
    struct Case
    {
        const char *what;
        int owner, type, sprite, lifetime, enemyType;
        int enemyLife;
        float lifeAfter;              // -1000: destroyed
        int money;
        Fate fate;
    } cases[] = {
        { "turret type 0", 5, 4, 0, 10, 0, 20, -1000, 100, REMOVED },
        { "turret type 1", 5, 4, 0, 10, 1, 20, -1000, 150, REMOVED },
        { "turret type 2", 5, 4, 0, 10, 2, 20, -1000, 200, REMOVED },
        { "turret type 3", 5, 4, 0, 10, 3, 20, -1000, 100, REMOVED },
        { "a turret that holds", 5, 4, 0, 10, 1, 100, 70, 0, REMOVED },
        { "a mortar shell in flight", 5, 11, 0, 50, 1, 100, 70, 0, REMOVED },
        { "an electro bolt", 5, 8, 6, 10, 0, 100, 70, 0, PARKED },
        { "an enemy's shell", 0, 0, 0, 10, 0, 100, 100, 0, FLIES },
        { "a shot that names no player", 33, 4, 0, 10, 2, 20, -1000, 0, REMOVED },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Tank(4, 2000, 2000).money = 0;
        AddEnemy(c.enemyType, 0, 0, 0, 300, 300, 0, 0, 8, 1, c.enemyLife, 0, 1.0f, 0, 50, 300);
        Enemy *e = enemies.head;
        e->rect->SetRadius(300, 300, 16);
        int id = StillShell(300, 300, c.owner, c.type, c.sprite, c.lifetime);
        UpdateProjectiles();
        if (c.lifeAfter == -1000)
        {
            EXPECT_EQ(0, enemies.count) << c.what;
        }
        else
        {
            EXPECT_EQ(c.lifeAfter, e->life) << c.what;
        }
        EXPECT_EQ(c.money, players[4].money) << c.what;
        EXPECT_EQ(c.fate, FateOf(id)) << c.what;
    }

    for (int life : { 20, 100 })
    {
        EmptyAllLists();
        players[4].money = 0;
        AddVehicle(0, 0, 0, 0, 300, 300, 0, 0, life);
        vehicles.head->rect->SetRadius(300, 300, 16);
        int id = StillShell(300, 300, 5);
        UpdateProjectiles();
        EXPECT_EQ(life == 20 ? 0 : 1, vehicles.count) << life;
        if (life == 100)
        {
            EXPECT_EQ(70, vehicles.head->life);
        }
        EXPECT_EQ(0, players[4].money) << life;
        EXPECT_EQ(REMOVED, FateOf(id)) << life;
    }
}

// an object of life 100 and push factor 0.5; a crate that breaks leaves its pickup
TEST_F(ProjectileWorldTest, ObjectsThatEachProjectileTypePassesOrBreaks)
{
    struct Case { int type, sprite, lifetime, object; Fate fate; } cases[] = {
        { 0, 0, 10, 0, FLIES },     { 1, 0, 10, 0, FLIES },     { 2, 2, 10, 0, FLIES },
        { 4, 0, 10, 3, FLIES },     { 4, 0, 10, 4, FLIES },     { 4, 0, 10, 11, FLIES },
        { 4, 0, 10, 12, FLIES },    { 4, 0, 10, 13, FLIES },    { 4, 0, 10, 14, REMOVED },
        { 4, 0, 10, 0, REMOVED },   { 3, 4, 10, 20, REMOVED },  { 6, 2, 10, 5, REMOVED },
        { 11, 0, 2, 0, FLIES },     { 11, 0, 1, 0, REMOVED },   { 8, 6, 10, 0, PARKED },
        { 9, 6, 10, 13, FLIES },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Tank(0, 2000, 2000);
        AddObject(c.object, 0, 300, 300, 0, 0, 0.95f, 100, 0, 0.5f);
        LevelObject *ob = objects.head;
        ob->rect->SetRadius(300, 300, 16);
        int id = StillShell(300, 300, 1, c.type, c.sprite, c.lifetime);
        UpdateProjectiles();
        EXPECT_EQ(c.fate == FLIES ? 100 : 85, ob->life) << c.type << " on " << c.object;
        EXPECT_EQ(c.fate, FateOf(id)) << c.type << " on " << c.object;
    }

    EmptyAllLists();
    AddObjectFromLevel(7, 300, 300);              // a crate of life 30 holding pickup 5
    objects.head->rect->SetRadius(300, 300, 16);
    StillShell(300, 300);
    UpdateProjectiles();
    EXPECT_EQ(0, objects.count);
    ASSERT_EQ(1, pickups.count);
    EXPECT_EQ(5, pickups.head->type);
}

TEST_F(ProjectileWorldTest, AParkedElectroBoltHitsNothingMore)
{
    Tank(0, 2000, 2000);
    AddObstacle(1, 0, 300, 300, 0, 100, 0, 1.0f);
    obstacles.head->rect->SetRadius(300, 300, 16);
    int id = StillShell(300, 300, 1, 8, 6, 20);
    UpdateProjectiles();
    UpdateProjectiles();
    UpdateProjectiles();
    EXPECT_EQ(70, obstacles.head->life);
    EXPECT_EQ(PARKED, FateOf(id));
}
