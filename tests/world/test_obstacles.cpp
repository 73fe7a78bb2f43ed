// tests/world/test_obstacles.cpp - obstacles per frame: boxes, blocking and wear, doors, waypoints, bouncing
#include "tests/fixtures/tanks_on_level.h"


#include <math.h>

namespace
{

class ObstaclesPerFrame : public TanksOnLevelTest
{
protected:
    void SetUp() override
    {
        TanksOnLevelTest::SetUp();
        // every obstacle picture 32 wide and 16 high
        for (int i = 0; i < OBSTACLE_SPRITES; i++)
        {
            delete obstacleSprites[i];
            obstacleSprites[i] = new hgeSprite(0, 0, 0, 32, 16);
        }
    }

    Player &PlaceTank(int slot, float x, float y, float angle = 0, float speed = 0)
    {
        return TanksOnLevelTest::PlaceTank(slot, x, y, angle, speed, 16);
    }

    Obstacle *Place(int type, float x, float y, float angle = 0, int life = 100, float damage = 0)
    {
        AddObstacle(type, 0, x, y, angle, life, damage, 1.0f);
        return obstacles.head;
    }
};

} // namespace

TEST_F(ObstaclesPerFrame, BoxIsUprightOnlyAtWholeHalfTurns)
{
    struct Case { const char *what; float angle; float width, height; } cases[] = {
        { "0", 0.0f, 32, 16 },
        { "PI", 3.1415927f, 32, 16 },
        { "PI / 2", 1.5707964f, 16, 32 },
        { "3 PI / 2", 4.712389f, 16, 32 },
        { "45 degrees", 45 * 3.14159265f / 180, 16, 32 },
        { "200 degrees", 200 * 3.14159265f / 180, 16, 32 },
        { "180.5 degrees, whole degrees count", 180.5f * 3.14159265f / 180, 32, 16 },
        { "-180 degrees", -3.1415927f, 32, 16 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Obstacle *o = Place(1, 100, 200, c.angle);
        UpdateObstacles();
        EXPECT_FLOAT_EQ(c.width, o->rect->x2 - o->rect->x1) << c.what;
        EXPECT_FLOAT_EQ(c.height, o->rect->y2 - o->rect->y1) << c.what;
        EXPECT_FLOAT_EQ(100 - c.width / 2, o->rect->x1) << c.what;
    }
}

TEST_F(ObstaclesPerFrame, WallBlocksHurtsAndTurnsATankAndWearsDown)
{
    Obstacle *wall = Place(1, 120, 100, 0, 100, 0.5f);
    Player &p = PlaceTank(0, 100, 103, 0.25f, 3);   // the wall lies about 9 degrees off: a horizontal face
    UpdateObstacles();
    EXPECT_FLOAT_EQ(99.5f, p.life);
    EXPECT_FLOAT_EQ(100 - 6, wall->life);
    EXPECT_FLOAT_EQ(100 - 3 * cosf(0.25f), p.x);
    EXPECT_FLOAT_EQ(103 - 3 * sinf(0.25f), p.y);
    EXPECT_EQ(0, p.speed);
    EXPECT_FLOAT_EQ(0.25f + 0.2f, p.angle);
    EXPECT_FLOAT_EQ(p.x - 16, p.tankRect->x1);

    p.armor = 200;                                // armour does not help; a standing tank wears nothing
    UpdateObstacles();
    EXPECT_FLOAT_EQ(99.0f, p.life);
    EXPECT_FLOAT_EQ(94, wall->life);
}

TEST_F(ObstaclesPerFrame, TanksWearAWallDownTogetherUntilItBreaks)
{
    Place(1, 120, 100, 0, 10);   // a tower: rubble and its sound
    PlaceTank(0, 100, 100, 0.1f, 3);
    PlaceTank(1, 140, 100, 3.2f, 3);
    UpdateObstacles();
    EXPECT_EQ(0, obstacles.count);
    EXPECT_EQ(0, players[0].speed);
    EXPECT_EQ(0, players[1].speed);          // both were blocked in the frame it broke
    ASSERT_NE(nullptr, decals.head);
    EXPECT_EQ(DECAL_RUBBLE, decals.head->type);
    ASSERT_EQ(1u, Played().size());
    EXPECT_EQ(SOUND_TOWER, Played()[0].first);
}

TEST_F(ObstaclesPerFrame, DoorOpensForItsKeyAfterBlockingOnce)
{
    struct Case { const char *what; int door; int key; bool opens; } cases[] = {
        { "door 2 with key 2", OBSTACLE_DOOR_1 + 1, 1, true },
        { "door 1 without key 1", OBSTACLE_DOOR_1, 1, false },
        { "door 3 with key 3", OBSTACLE_DOOR_1 + 2, 2, true },
        { "a wall ignores keys", 1, 0, false },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        engine->ClearRecords();
        Obstacle *door = Place(c.door, 120, 100, 0, 500);
        Player &p = PlaceTank(0, 100, 100, 0.1f, 2);
        p.keys[0] = p.keys[1] = p.keys[2] = 0;
        p.keys[c.key] = 1;
        float angle = door->angle;
        UpdateObstacles();
        EXPECT_EQ(c.opens ? 0 : 1, obstacles.count) << c.what;
        EXPECT_EQ(0, p.speed) << c.what;                 // blocked all the same
        EXPECT_FLOAT_EQ(100 - 2 * cosf(0.1f), p.x) << c.what;
        EXPECT_EQ(1, p.keys[c.key]) << c.what;           // the key stays
        if (c.opens)
        {
            ASSERT_NE(nullptr, decals.head) << c.what;
            EXPECT_EQ(13 + c.door - OBSTACLE_DOOR_1, decals.head->type) << c.what;
            EXPECT_EQ(angle, decals.head->angle) << c.what;
            ASSERT_EQ(1u, Played().size()) << c.what;
            EXPECT_EQ(SOUND_TOWER, Played()[0].first) << c.what;
        }
    }
}

TEST_F(ObstaclesPerFrame, OneKeyOpensEveryDoorOfItsNumber)
{
    Place(OBSTACLE_DOOR_1 + 1, 120, 100);
    Place(OBSTACLE_DOOR_1 + 1, 500, 500);
    Player &p = PlaceTank(0, 100, 100);
    p.keys[1] = 1;
    UpdateObstacles();
    EXPECT_EQ(1, obstacles.count);
    PlaceTank(0, 480, 500);
    UpdateObstacles();
    EXPECT_EQ(0, obstacles.count);
}

TEST_F(ObstaclesPerFrame, WaypointsSteerVehiclesAndLetTanksPass)
{
    struct Case { int type; float target; } cases[] = {
        { OBSTACLE_WAYPOINT, 1.5707964f },
        { OBSTACLE_WAYPOINT_DIAGONAL, (float)(1.5707964f + 0.7853981625) },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Place(c.type, 300, 300, 1.5707964f);
        AddVehicle(0, 0, 1, 1, 305, 300, 0, 10, 100);
        Vehicle *v = vehicles.head;
        v->rect->SetRadius(v->x, v->y, 20);
        AddVehicle(0, 0, 2, 1, 500, 300, 0, 10, 100);   // one that is not on it
        Vehicle *far = vehicles.head;
        far->rect->SetRadius(far->x, far->y, 20);
        Player &p = PlaceTank(0, 300, 305, 0.5f, 3);
        UpdateObstacles();
        EXPECT_EQ(c.target, v->targetAngle) << c.type;
        EXPECT_EQ(0.0f, far->targetAngle) << c.type;
        EXPECT_EQ(3.0f, p.speed) << c.type;
        EXPECT_EQ(100, p.life) << c.type;
        EXPECT_EQ(1, obstacles.count) << c.type;
    }
    EmptyAllLists();
    Place(1, 300, 300);                  // other obstacles do not steer
    AddVehicle(0, 0, 1, 1, 305, 300, 0.5f, 10, 100);
    vehicles.head->rect->SetRadius(305, 300, 20);
    UpdateObstacles();
    EXPECT_EQ(0.5f, vehicles.head->targetAngle);
}

TEST_F(ObstaclesPerFrame, SlidingCrateIsReflectedAndMovesOn)
{
    Place(1, 120, 100);
    AddObject(0, 0, 100, 102, 0.2f, 0, 0.95f, 30, 0, 1.0f);
    LevelObject *crate = objects.head;
    crate->radius = 8;
    crate->speed = 2;
    crate->rect->SetRadius(crate->x, crate->y, 8);
    UpdateObstacles();
    float bounced = (float)(3.14159265 - 0.2f);
    EXPECT_FLOAT_EQ(bounced, crate->direction);
    EXPECT_EQ(2.0f, crate->speed);
    EXPECT_FLOAT_EQ(100 + 2 * cosf(bounced), crate->x);
    EXPECT_FLOAT_EQ(102 + 2 * sinf(bounced), crate->y);

    AddObject(0, 0, 300, 300, 0.2f, 0, 0.95f, 30, 0, 1.0f);   // waypoints bounce objects too
    LevelObject *other = objects.head;
    other->radius = 8;
    other->rect->SetRadius(300, 300, 8);
    Place(OBSTACLE_WAYPOINT, 310, 300);
    UpdateObstacles();
    EXPECT_FLOAT_EQ(bounced, other->direction);
}

TEST_F(ObstaclesPerFrame, DeadTanksEmptySlotsAndUnknownTypesAreLeftAlone)
{
    Place(1, 120, 100, 0, 100, 0.5f);
    for (float life : { 0.0f, -1.0f })
    {
        Player &p = PlaceTank(0, 100, 100, 0.1f, 3);
        p.life = life;
        UpdateObstacles();
        EXPECT_EQ(3.0f, p.speed) << life;
        EXPECT_EQ(life, p.life) << life;
        EXPECT_EQ(100, obstacles.head->life) << life;
    }
    EmptyAllLists();
    Obstacle *odd = Place(OBSTACLE_TYPES + 3, 120, 100);
    Player &p = PlaceTank(0, 100, 100, 0.1f, 3);
    UpdateObstacles();
    EXPECT_EQ(3.0f, p.speed);
    EXPECT_EQ(120, odd->rect->x1);       // never given a box
}
