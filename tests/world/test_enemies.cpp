// tests/world/test_enemies.cpp - turrets per frame: choosing the nearest tank, the turret's own turn, the shot
// of each type with its reload, riding on a vehicle, standing still in the editor
#include "tests/world/test_enemies_fixture.h"

#include "engine/hgerect.h"
#include "engine/hgevector.h"

namespace
{

// the direction from (x, y) to (tx, ty), as a turret measures it: 0 .. FULL_TURN
float AimFrom(float x, float y, float tx, float ty)
{
    float a = hgeVector(tx - x, ty - y).Angle();
    return a < 0 ? a + FULL_TURN : a;
}

struct Tank
{
    int slot;
    float x, y, life;
};

} // namespace

// a mortar turret at the origin that does not turn fires only when it faces its target, and the shell's
// lifetime gives the whole-pixel distance: so a shot shows which tank was chosen. A cannon turret fires
// at any target, so its silence shows that none was chosen
TEST_F(EnemyTest, TurretChoosesTheNearestLivingTankInRange)
{
    struct Case { const char *what; std::vector<Tank> tanks; int target; int distance; } cases[] = {
        { "one tank in range", { { 0, 200, 0, 100 } }, 0, 200 },
        { "300.9 counts as 300", { { 3, 300.9f, 0, 100 } }, 3, 300 },
        { "301 is out of range", { { 3, 301, 0, 100 } }, -1, 0 },
        { "the nearer of two", { { 1, 250, 0, 100 }, { 2, 0, 120, 100 } }, 2, 120 },
        { "equal distances: the lower slot", { { 9, 0, 150, 100 }, { 4, -150, 0, 100 } }, 4, 150 },
        { "equal whole pixels: the lower slot", { { 5, 150.2f, 0, 100 }, { 6, 0, 150.9f, 100 } }, 5, 150 },
        { "life 0 is no target", { { 0, 100, 0, 0 }, { 1, 0, 200, 100 } }, 1, 200 },
        { "a wreck at -1 is no target", { { 0, 100, 0, -1 } }, -1, 0 },
        { "a tank at no finite place is no target", { { 0, NAN, 0, 100 }, { 1, INFINITY, 0, 100 } }, -1, 0 },
        { "slot 31 takes part", { { 31, 0, -80, 50 } }, 31, 80 },
        { "no tank at all", {}, -1, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        for (int i = 0; i < MAX_PLAYERS; i++)
            PlaceTank(i, -5000, -5000, -1);
        float facing = 1.0f;
        for (const Tank &t : c.tanks)
        {
            PlaceTank(t.slot, t.x, t.y, t.life);
            if (t.slot == c.target)
                facing = AimFrom(0, 0, t.x, t.y);
        }
        AddTurret(1, 0, 0, 0, 0, facing, 60, 60, 300, 7);
        UpdateEnemies();
        ASSERT_EQ(c.target >= 0 ? 1 : 0, projectiles.count) << c.what;
        if (c.target >= 0)
        {
            EXPECT_EQ((int)(c.distance / 650.0 * 92), projectiles.head->lifetime) << c.what;
        }
        EmptyAllLists();
        AddTurret(0, 0, 0, 0, 0, 0, 50, 50, 300);
        UpdateEnemies();
        EXPECT_EQ(c.target >= 0 ? 1 : 0, projectiles.count) << c.what << ", cannon";
    }
}

TEST_F(EnemyTest, TurretTurnsTheShorterWayAndLandsOnItsAim)
{
    frameDelta = 0.05f;   // type 0: 0.6 rad/s, 0.03 per frame
    struct Case { const char *what; float angle; float tx, ty; float after; } cases[] = {
        { "up toward the aim", 0.5f, 0, 100, 0.53f },
        { "down toward the aim", 2.0f, 0, 100, 1.97f },
        { "across 0, up", 6.2f, 100, 10, 6.23f },
        { "across 0, down", 0.05f, 100, -10, 0.02f },
        { "a step passing the aim by more than 0.001 stays past it", 1.5708f - 0.025f, 0, 100,
          1.5708f - 0.025f + 0.03f },
        { "on its aim it does not turn", AimFrom(0, 0, 70, 30), 70, 30, AimFrom(0, 0, 70, 30) },
        { "straight behind: both ways equal, no turn", 0, -100, 0, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        PlaceTank(0, c.tx, c.ty);
        Enemy *e = AddTurret(0, 1, 0, 0, 0, c.angle, 0, 50, 300);
        UpdateEnemies();
        EXPECT_NEAR(c.after, e->angle, 1e-5) << c.what;
    }
    // a step that ends 0.0008 past the aim lands exactly on it
    EmptyAllLists();
    PlaceTank(0, 0, 100);
    float aim = AimFrom(0, 0, 0, 100);
    Enemy *snapping = AddTurret(0, 1, 0, 0, 0, aim - 0.03f + 0.0008f, 0, 50, 300);
    UpdateEnemies();
    EXPECT_EQ(aim, snapping->angle);

    // a turret that does not aim keeps its facing
    EmptyAllLists();
    PlaceTank(0, 0, 100);
    Enemy *still = AddTurret(0, 0, 0, 0, 0, 0.5f, 0, 50, 300);
    UpdateEnemies();
    EXPECT_EQ(0.5f, still->angle);
}

TEST_F(EnemyTest, EachTurretTypeFiresItsShot)
{
    struct Case { const char *what; int type; int move; float facing; float tx, ty; int lifetime, projectileType,
                  sprite, sound, volume; } cases[] = {
        // the sound is played at the turret, so the target tank, which listens, hears it fainter with distance
        { "type 0 fires ahead with its target behind", 0, 0, 0, -200, 0, 37, 0, 0, SOUND_CANNON_SMALL, 80 },
        { "type 3 likewise", 3, 0, HALF_PI, 0, -100, 37, 0, 0, SOUND_CANNON_SMALL, 90 },
        { "type 1 at 325: lifetime 46", 1, 1, AimFrom(0, 0, 325, 0), 325, 0, 46, 1, 0, SOUND_CANNON_MIDDLE, 67 },
        { "type 2 at 450: lifetime 50", 2, 1, AimFrom(0, 0, 0, 450), 0, 450, 50, 2, 2, SOUND_ROCKET_LAUNCHER,
          55 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        engine->ClearRecords();
        PlaceTank(0, c.tx, c.ty);
        Enemy *e = AddTurret(c.type, c.move, 0, 0, 0, c.facing, 40, 40, 500, 6.5f);
        UpdateEnemies();
        ASSERT_EQ(1, projectiles.count) << c.what;
        const Projectile &p = *projectiles.head;
        EXPECT_EQ(c.sprite, p.sprite) << c.what;
        EXPECT_EQ(0, p.owner) << c.what;
        EXPECT_EQ(c.projectileType, p.type) << c.what;
        EXPECT_EQ(c.facing, p.angle) << c.what;
        EXPECT_EQ(6.5f, p.speed) << c.what;
        EXPECT_EQ(1.0f, p.speedMult) << c.what;
        EXPECT_EQ(c.lifetime, p.lifetime) << c.what;
        EXPECT_EQ(50, p.damage) << c.what;
        EXPECT_EQ(0.0f, p.targetX) << c.what;   // the turret's own centre
        EXPECT_EQ(0.0f, p.targetY) << c.what;
        // the turret's flash is the newest; a rocket's exhaust came first and follows the rocket
        const MuzzleFlash &flash = *muzzleFlashes.head;
        EXPECT_EQ(0, flash.type) << c.what;
        EXPECT_EQ(FLASH_OWNER_TURRET, flash.owner) << c.what;
        EXPECT_EQ(e->id, flash.ownerId) << c.what;
        EXPECT_EQ(0.0f, flash.x) << c.what;
        EXPECT_EQ(7, flash.lastFrame) << c.what;
        if (c.type == 2)
        {
            ASSERT_EQ(2, muzzleFlashes.count);
            const MuzzleFlash &exhaust = *flash.next;
            EXPECT_EQ(1, exhaust.type);
            EXPECT_EQ(FLASH_OWNER_EXHAUST, exhaust.owner);
            EXPECT_EQ(p.id, exhaust.ownerId);
            // the rocket leaves a side barrel 4.5 pixels across its heading (down the screen: across is x)
            EXPECT_NEAR(4.5f, fabsf(p.x), 1e-4);
            EXPECT_NEAR(0.0f, p.y, 1e-4);
            EXPECT_EQ(p.x, exhaust.x);
        }
        else
        {
            EXPECT_EQ(1, muzzleFlashes.count) << c.what;
            EXPECT_EQ(0.0f, p.x) << c.what;
        }
        EXPECT_EQ((std::vector<std::pair<int, int>>{ { c.sound, c.volume } }), Played()) << c.what;
        EXPECT_EQ(0, e->reloadCounter) << c.what;
    }
}

TEST_F(EnemyTest, RocketsLeaveBothBarrels)
{
    PlaceTank(0, 300, 0);
    Enemy *e = AddTurret(2, 1, 0, 0, 0, 0, 40, 40, 450);
    bool left = false, right = false;
    for (int shot = 0; shot < 40 && !(left && right); shot++)
    {
        e->reloadCounter = e->reloadLimit;
        UpdateEnemies();
        left = left || projectiles.head->y < -4.4f;
        right = right || projectiles.head->y > 4.4f;
    }
    EXPECT_TRUE(left && right);
}

TEST_F(EnemyTest, ReloadCountsUpAndWaitsForATargetOrTheAim)
{
    // the count climbs with no tank in range and the turret stays silent
    Enemy *e = AddTurret(0, 0, 0, 0, 0, 0, 7, 10, 300);
    for (int f = 0; f < 5; f++)
        UpdateEnemies();
    EXPECT_EQ(10, e->reloadCounter);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_TRUE(Played().empty());
    // a target arrives: a shot in that very frame, then ten frames to the next
    PlaceTank(0, 100, 100);
    UpdateEnemies();
    EXPECT_EQ(1, projectiles.count);
    for (int f = 0; f < 9; f++)
        UpdateEnemies();
    EXPECT_EQ(1, projectiles.count);
    UpdateEnemies();
    EXPECT_EQ(2, projectiles.count);

    // a mortar that is reloaded but not aimed keeps its count and fires once its turning brings it round;
    // 6.28 against an aim of 0.001 is not aimed, as the difference is taken without wrapping
    EmptyAllLists();
    frameDelta = 0.01f;   // 0.003 per frame
    PlaceTank(0, 1000, 1);
    Enemy *mortar = AddTurret(1, 1, 0, 0, 0, 6.28f, 60, 60, 1500);
    int frames = 0;
    while (projectiles.count == 0 && frames < 20)
    {
        UpdateEnemies();
        frames++;
        if (projectiles.count == 0)
        {
            EXPECT_EQ(60, mortar->reloadCounter);
            EXPECT_FALSE(fabsf(mortar->angle - 0.001f) < 0.00872664625f) << "aimed but silent at frame " << frames;
        }
    }
    EXPECT_EQ(1, projectiles.count);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(0, mortar->reloadCounter);
}

TEST_F(EnemyTest, TurretsAimButNeverFireInTheEditor)
{
    frameDelta = 0.05f;
    editorLayer = 5;
    PlaceTank(0, 0, 100);
    Enemy *e = AddTurret(0, 1, 0, 0, 0, 0.5f, 50, 50, 300);
    editorTestMode = 1;
    UpdateEnemies();
    EXPECT_NEAR(0.53f, e->angle, 1e-6);   // test mode: it turns
    editorTestMode = 0;
    UpdateEnemies();
    EXPECT_EQ(0.5f, e->angle);            // without: back to its placed facing
    EXPECT_EQ(0, projectiles.count);
    EXPECT_EQ(0, muzzleFlashes.count);
    EXPECT_TRUE(Played().empty());
}

TEST_F(EnemyTest, CarriedTurretRidesItsVehicle)
{
    // offset 20 at -45 degrees on a vehicle at (100, 100) heading 0
    AddCar(0, 4, 100, 100, 0);
    Enemy *e = AddTurret(0, 1, 4, 20, -0.7853982f, 0, 0, 50, 0);
    UpdateEnemies();
    EXPECT_NEAR(114.142f, e->x, 1e-3);
    EXPECT_NEAR(85.858f, e->y, 1e-3);
    EXPECT_FLOAT_EQ(e->x - e->radius, e->rect->x1);

    // a negative distance counts by its size; of two vehicles with the id the last in the list decides
    EmptyAllLists();
    AddCar(0, 4, 500, 500, HALF_PI);         // last in the list
    AddCar(1, 4, 100, 100, 0);
    e = AddTurret(0, 0, 4, -10, 0, 0, 0, 50, 0);
    UpdateEnemies();
    EXPECT_NEAR(500, e->x, 1e-4);
    EXPECT_NEAR(510, e->y, 1e-4);

    // vehicles first, then turrets: a rider stands on its carrier's place of the same frame
    EmptyAllLists();
    Vehicle *v = AddCar(2, 5, 200, 200, 0, 11);
    e = AddTurret(0, 1, 5, 0, 0, 0, 0, 50, 0);
    UpdateVehicles();
    UpdateEnemies();
    EXPECT_EQ(v->x, e->x);
    EXPECT_EQ(v->y, e->y);

    // a turret on the ground keeps its place
    EmptyAllLists();
    AddCar(0, 0, 100, 100, 0);
    e = AddTurret(0, 0, 0, 30, 40, 0, 0, 50, 0);
    UpdateEnemies();
    EXPECT_EQ(30, e->x);
    EXPECT_EQ(40, e->y);
}

TEST_F(EnemyTest, TurretDriftsAndSlowsDown)
{
    AddEnemy(0, 0, 0, 0, 10, 20, HALF_PI, 2.0f, 8, 0.5f, 100, 5, 1.0f, 0, 50, 0);
    Enemy *e = enemies.head;
    UpdateEnemies();
    EXPECT_EQ(1.0f, e->speed);
    EXPECT_NEAR(21.0f, e->y, 1e-5);
    UpdateEnemies();
    EXPECT_NEAR(21.5f, e->y, 1e-5);
}

TEST_F(EnemyTest, TurretOfAnUnknownTypeDoesNothing)
{
    PlaceTank(0, 50, 0);
    for (int type : { -1, ENEMY_TYPES, 77 })
    {
        EmptyAllLists();
        AddEnemy(type, 0, 1, 0, 0, 0, 1.0f, 0, 8, 0.99f, 100, 5, 1.0f, 50, 50, 300);
        UpdateEnemies();
        EXPECT_EQ(1.0f, enemies.head->angle) << type;
        EXPECT_EQ(0, projectiles.count) << type;
        EXPECT_EQ(0, muzzleFlashes.count) << type;
    }
}
