// tests/world/test_level_entities.cpp - level entities: values at creation, what their removal leaves behind
#include "tests/fixtures/world_entities.h"

#include "net/raknet.h"

#include <cmath>
#include <functional>

namespace
{

const float PI = 3.14159265f;

bool WholeDegrees(float radians)
{
    float degrees = radians * 180 / PI;
    return std::fabs(degrees - std::round(degrees)) < 1e-3;
}

// one entity of each removable kind, standing at (40, 50)
struct Removal
{
    const char *what;
    std::function<void()> add;
    std::function<void()> remove;
    int decal;                  // -1 none
    float decalAngle;           // NAN: a random whole-degree angle
    int pickup;                 // -1 none
    std::vector<std::pair<int, int>> sounds;
};

void AddCrate(int type) { AddObject(type, 0, 40, 50, 0, 0, 0.95f, 30, 0, 1.0f); }
void AddWall(int type, float angle) { AddObstacle(type, 0, 40, 50, angle, 100, 0, 1.0f); }
void AddTurret(int move) { AddEnemy(1, 0, move, 0, 40, 50, 0, 0, 7, 0.99f, 100, 5, 1.0f, 0, 60, 650); }
void AddCarrier(int type, float angle) { AddVehicle(type, 0, 3, 1, 40, 50, angle, 9, 150); }

std::vector<Removal> Removals()
{
    auto object = [] { RemoveObject(objects.head->id); };
    auto obstacle = [] { RemoveObstacle(obstacles.head->id); };
    auto vehicle = [] { RemoveVehicle(vehicles.head->id); };
    auto enemy = [] { RemoveEnemy(enemies.head->id); };
    return {
        { "crate 15", [] { AddCrate(15); }, object, 0, NAN, 9, { { 13, 60 } } },
        { "crate 0", [] { AddCrate(0); }, object, 0, NAN, 0, { { 13, 60 } } },
        { "crate 10", [] { AddCrate(10); }, object, 0, NAN, 8, { { 13, 60 } } },
        { "crate 20", [] { AddCrate(20); }, object, 0, NAN, 14, { { 13, 60 } } },
        { "mine", [] { AddCrate(14); }, object, 1, NAN, -1, { { 5, 60 } } },
        { "level exit", [] { AddCrate(4); }, object, -1, 0, -1, {} },
        { "key 2", [] { AddCrate(12); }, object, -1, 0, -1, {} },
        { "tower 0", [] { AddWall(0, 1.5f); }, obstacle, 3, NAN, -1, { { 16, 100 } } },
        { "crate wall 4", [] { AddWall(4, 1.5f); }, obstacle, 0, NAN, -1, { { 13, 50 } } },
        { "sandbag 17", [] { AddWall(17, 1.5f); }, obstacle, 8, 1.5f, -1, { { 14, 60 } } },
        { "long wall 20", [] { AddWall(20, 1.5f); }, obstacle, 11, 1.5f, -1, { { 14, 80 } } },
        { "ruin 23", [] { AddWall(23, 1.5f); }, obstacle, 17, 1.5f, -1, { { 14, 60 } } },
        { "ruin 26", [] { AddWall(26, 1.5f); }, obstacle, 19, 1.5f, -1, { { 14, 60 } } },
        { "fence 30", [] { AddWall(30, 1.5f); }, obstacle, 14, 1.5f, -1, { { 16, 80 } } },
        { "waypoint 27", [] { AddWall(27, 1.5f); }, obstacle, -1, 0, -1, {} },
        { "vehicle 2 heading 0.5", [] { AddCarrier(2, 0.5f); }, vehicle, 11, 0.5f + PI, -1, { { 14, 80 } } },
        { "vehicle 4", [] { AddCarrier(4, 0.5f); }, vehicle, 4, NAN, -1, { { 15, 100 } } },
        { "vehicle 0", [] { AddCarrier(0, 0.5f); }, vehicle, 4, NAN, -1, { { 15, 100 } } },
        { "aiming turret", [] { AddTurret(1); }, enemy, -1, 0, -1, { { 15, 100 } } },
        { "fixed turret", [] { AddTurret(0); }, enemy, 6, NAN, -1, { { 15, 100 } } },
        { "pickup", [] { AddPickup(3, 40, 50); }, [] { RemovePickup(pickups.head->id); }, -1, 0, -1, {} },
    };
}

} // namespace

TEST_F(WorldEntityTest, DestroyedEntitiesLeaveWrecksPickupsAndSounds)
{
    players[0].x = 40;                        // the listener stands on the entities
    players[0].y = 50;
    for (const Removal &c : Removals())
    {
        EmptyAllLists();
        c.add();
        engine->ClearRecords();
        c.remove();
        ASSERT_EQ(c.decal < 0 ? 0 : 1, decals.count) << c.what;
        if (c.decal >= 0)
        {
            EXPECT_EQ(c.decal, decals.head->type) << c.what;
            EXPECT_EQ(40, decals.head->x) << c.what;
            EXPECT_EQ(50, decals.head->y) << c.what;
            if (std::isnan(c.decalAngle))
                EXPECT_TRUE(WholeDegrees(decals.head->angle)) << c.what;
            else
                EXPECT_FLOAT_EQ(c.decalAngle, decals.head->angle) << c.what;
        }
        ASSERT_EQ(c.pickup < 0 ? 0 : 1, pickups.count) << c.what;
        if (c.pickup >= 0)
        {
            EXPECT_EQ(c.pickup, pickups.head->type) << c.what;
            EXPECT_EQ(40, pickups.head->x) << c.what;
            EXPECT_LE(pickups.head->appearTime, (uint32_t)RakNet::GetTime()) << c.what;   // available at once
        }
        EXPECT_EQ(c.sounds, Played()) << c.what;
    }
}

TEST_F(WorldEntityTest, RemovalsAreSilentWhileEditingOrRestarting)
{
    struct Mode { const char *what; int editor, restart; } modes[] = {
        { "restart pending", 0, 1 },
        { "editor tool 4", 4, 0 },
    };
    // turrets, vehicles, objects and obstacles draw their random angle also when they leave nothing
    srand(5);
    const int firstDraw = rand(), secondDraw = rand();
    for (const Mode &m : modes)
        for (const Removal &c : Removals())
        {
            EmptyAllLists();
            c.add();
            engine->ClearRecords();
            editorLayer = m.editor;
            restartPending = m.restart;
            srand(5);
            c.remove();
            int drawn = c.what == std::string("pickup") ? firstDraw : secondDraw;
            EXPECT_EQ(drawn, rand()) << m.what << ", " << c.what;
            editorLayer = 0;
            restartPending = 0;
            EXPECT_EQ(0, decals.count + pickups.count) << m.what << ", " << c.what;
            EXPECT_EQ(0, objects.count + obstacles.count + vehicles.count + enemies.count) << c.what;
            EXPECT_TRUE(Played().empty()) << m.what << ", " << c.what;
        }
}

TEST_F(WorldEntityTest, RemovingAnAbsentIdentifierChangesNothing)
{
    AddCrate(0);
    AddWall(0, 0);
    AddCarrier(1, 0);
    AddTurret(0);
    AddPickup(1, 0, 0);
    AddGroundTile(1, 0, 0, 0, 32, 32, 1, 100, 0, 0);
    AddDirtMap(0, 0, 4, 8, 8);
    engine->ClearRecords();
    const int absent = 32768;
    srand(5);
    rand();
    const int secondDraw = rand();
    srand(5);
    EXPECT_EQ(enemies.head, RemoveEnemy(absent));
    EXPECT_EQ(secondDraw, rand());                     // the angle is drawn on every call
    EXPECT_EQ(objects.head, RemoveObject(absent));
    EXPECT_EQ(obstacles.head, RemoveObstacle(absent));
    EXPECT_EQ(vehicles.head, RemoveVehicle(absent));
    EXPECT_EQ(pickups.head, RemovePickup(absent));
    EXPECT_EQ(grounds.head, RemoveGroundTile(absent));
    EXPECT_EQ(dirtMaps.head, RemoveDirtMap(absent));
    EXPECT_EQ(7, objects.count + obstacles.count + vehicles.count + enemies.count + pickups.count + grounds.count +
                     dirtMaps.count);
    EXPECT_EQ(0, decals.count);
    EXPECT_TRUE(Played().empty());
}

TEST_F(WorldEntityTest, TurretFindsItsCarrierOnlyWhenItWasAddedFirst)
{
    struct Case { const char *what; bool vehicleFirst; int move, vid; int carrierType; } cases[] = {
        { "carried turret", true, 1, 3, 4 },
        { "vehicle added after the turret", false, 1, 3, -1 },
        { "another vid", true, 1, 9, -1 },
        { "fixed turret", true, 0, 3, -1 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        if (c.vehicleFirst)
            AddCarrier(4, 0);
        AddEnemy(2, 0, c.move, c.vid, 20, -0.78f, 0.5f, 0, 3, 0.99f, 100, 5, 1.0f, 7, 40, 450);
        if (!c.vehicleFirst)
            AddCarrier(4, 0);
        EXPECT_EQ(c.carrierType, enemies.head->carrierType) << c.what;
    }
    Enemy *e = enemies.head;
    EXPECT_EQ(20, e->offsetDistance);
    EXPECT_EQ(-0.78f, e->offsetAngle);
    EXPECT_EQ(0.5f, e->startAngle);
    EXPECT_EQ(0.5f, e->angle);
    EXPECT_EQ(100, e->life);
    EXPECT_EQ(7, e->reloadCounter);
    EXPECT_EQ(40, e->reloadLimit);
    EXPECT_EQ(450, e->range);
    EXPECT_EQ(0.4f, e->turnRate);
    EXPECT_EQ((int)(TestSpriteWidth(2) / 2), e->radius);
}

TEST_F(WorldEntityTest, VehicleStartsAtItsAccelerationWithATypeTurnRate)
{
    struct Case { int type; float turnRate; } cases[] = { { 0, 0.8f }, { 3, 0.8f }, { 4, 0.3f } };
    for (const Case &c : cases)
    {
        AddVehicle(c.type, 7, 12, 1, 104.9f, -40.5f, 1.5707964f, 9, 150);
        Vehicle *v = vehicles.head;
        EXPECT_EQ(c.turnRate, v->turnRate) << c.type;
        EXPECT_EQ(9, v->speed);
        EXPECT_EQ(9, v->accel);
        EXPECT_EQ(0.99f, v->friction);
        EXPECT_EQ(1.5707964f, v->targetAngle);
        EXPECT_EQ(1.5707964f, v->startAngle);
        EXPECT_EQ(104, v->startX);
        EXPECT_EQ(-40, v->startY);
        EXPECT_EQ(150, v->life);
        EXPECT_EQ(7, v->ply);
        EXPECT_EQ(12, v->vid);
    }
}

TEST_F(WorldEntityTest, OnlyCratesAndTowerZeroGlow)
{
    struct Case { const char *what; bool object; int type; int glowing; } cases[] = {
        { "crate 0", true, 0, 1 },    { "crate 7", true, 7, 1 },     { "crate 19", true, 19, 1 },
        { "teleporter", true, 3, 0 }, { "exit", true, 4, 0 },        { "key 1", true, 11, 0 },
        { "mine", true, 14, 0 },      { "obstacle 0", false, 0, 1 }, { "obstacle 1", false, 1, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        hgeParticleSystem *glow;
        int glowing;
        if (c.object)
        {
            AddObject(c.type, 0, 8, 8, 0, 0, 0.95f, 30, 0, 1.0f);
            glow = objects.head->glow;
            glowing = objects.head->glowing;
        }
        else
        {
            AddObstacle(c.type, 0, 8, 8, 0, 100, 0.5f, 0);
            glow = obstacles.head->glow;
            glowing = obstacles.head->glowing;
            EXPECT_EQ(0.5f, obstacles.head->damage);   // contact damage keeps its fraction
        }
        EXPECT_EQ(c.glowing, glowing) << c.what;
        // a glow that never starts is never drawn, so none is made
        if (c.glowing == 0)
        {
            EXPECT_FALSE(glow) << c.what;
            continue;
        }
        ASSERT_TRUE(glow) << c.what;
        EXPECT_EQ(1, PresetOf(glow)) << c.what;
        EXPECT_EQ(projectileSprites[1], glow->info.sprite) << c.what;
        EXPECT_TRUE(Started(glow)) << c.what;
    }
    AddPickup(14, 8, 8);
    EXPECT_EQ(9, PresetOf(pickups.head->glow));
    EXPECT_TRUE(Started(pickups.head->glow));
    EXPECT_EQ((int)(TestSpriteWidth(14) / 2), pickups.head->radius);
}

TEST_F(WorldEntityTest, GroundTileIsReturnedAndDirtMapOwnsNothing)
{
    GroundTile *tile = AddGroundTile(2, 7, 8, 0, 96, 32, 0.73f, 100, 0.02f, 0);
    ASSERT_EQ(grounds.head, tile);
    EXPECT_EQ(2, tile->layer);
    EXPECT_EQ(7, tile->set);
    EXPECT_EQ(8, tile->tile);
    EXPECT_EQ(0.73f, tile->friction);
    EXPECT_EQ(0.02f, tile->damage);
    ASSERT_TRUE(tile->rect);
    AddDirtMap(1, 2, 4, 8, 24);
    EXPECT_EQ(1, dirtMaps.head->p);
    EXPECT_EQ(2, dirtMaps.head->q);
    EXPECT_EQ(4, dirtMaps.head->scale);
    EXPECT_EQ(24, dirtMaps.head->y);
}
