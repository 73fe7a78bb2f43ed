// tests/world/test_objects.cpp - objects per frame: pushes, mines, teleporters, the exit, keys and level edges
#include "tests/fixtures/tanks_on_level.h"

#include "world/contact.h"
#include "world/level.h"

#include <math.h>

namespace
{

const double DEG = 3.14159265 / 180;

class ObjectsPerFrame : public TanksOnLevelTest
{
protected:
    int savedLevel = 0, savedWidth = 0, savedHeight = 0;

    void SetUp() override
    {
        TanksOnLevelTest::SetUp();
        savedLevel = levelNumber;
        savedWidth = levelWidth;
        savedHeight = levelHeight;
        levelNumber = 7;
        levelWidth = levelHeight = 4000;
        levelExitArmed = 1;
        restartPending = 0;
        returnToTitlePending = 0;
        cameraPanActive = cameraPanX = cameraPanY = 0;
    }

    void TearDown() override
    {
        levelNumber = savedLevel;
        levelWidth = savedWidth;
        levelHeight = savedHeight;
        levelExitArmed = 0;
        restartPending = 0;
        returnToTitlePending = 0;
        cameraPanActive = cameraPanX = cameraPanY = 0;
        TanksOnLevelTest::TearDown();
    }

    // a level object with a box of the given half side, resting
    LevelObject *Place(int type, float x, float y, int radius = 16, float friction = 0.95f, int life = 30,
                       int owner = 0, int damage = 0)
    {
        AddObject(type, owner, x, y, 0, 0, friction, life, damage, 1.0f);
        LevelObject *ob = objects.head;
        ob->radius = radius;
        return ob;
    }
};

} // namespace

TEST_F(ObjectsPerFrame, TankPushesACrateAlongItsHeading)
{
    struct Case { const char *what; float angle; double degrees; float turned; } cases[] = {
        { "crate 20 degrees off: horizontal contact", 0.5f, 20, 0.5f + 0.2f },
        { "crate 60 degrees off: vertical contact", 0.5f, 60, 0.5f - 0.2f },
        { "heading exactly 0 does not turn", 0.0f, 10, 0.0f },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Player &p = PlaceTank(0, 100, 100, c.angle, 3);
        LevelObject *crate = Place(0, 100 + 20 * (float)cos(c.degrees * DEG), 100 + 20 * (float)sin(c.degrees * DEG));
        float x0 = crate->x, y0 = crate->y;
        UpdateObjects();
        EXPECT_FLOAT_EQ(c.turned, p.angle) << c.what;
        EXPECT_FLOAT_EQ(3 * 0.85f, p.speed) << c.what;                    // the tank keeps its damped speed
        EXPECT_EQ(p.angle, crate->direction) << c.what;
        EXPECT_FLOAT_EQ(3 * 0.95f, crate->speed) << c.what;               // undamped speed times friction
        EXPECT_NEAR(x0 + cosf(p.angle) * 3 * 0.95f, crate->x, 1e-3) << c.what;
        EXPECT_NEAR(y0 + sinf(p.angle) * 3 * 0.95f, crate->y, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(30 - 3 * 0.85f, crate->life) << c.what;
        EXPECT_FLOAT_EQ(crate->x - 16, crate->rect->x1) << c.what;
    }
}

TEST_F(ObjectsPerFrame, ImmovableCrateStopsTheTankWhichStillTurns)
{
    Player &p = PlaceTank(0, 100, 100, 0.5f, 3);
    LevelObject *crate = Place(0, 100 + 20 * (float)cos(20 * DEG), 100 + 20 * (float)sin(20 * DEG), 16, 0);
    float x0 = crate->x;
    UpdateObjects();
    EXPECT_FLOAT_EQ(100 - 3 * cosf(0.5f), p.x);
    EXPECT_FLOAT_EQ(100 - 3 * sinf(0.5f), p.y);
    EXPECT_EQ(0, p.speed);
    EXPECT_FLOAT_EQ(0.7f, p.angle);
    EXPECT_EQ(x0, crate->x);
    EXPECT_EQ(30, crate->life);
    EXPECT_FLOAT_EQ(p.x - 24, p.tankRect->x1);
}

TEST_F(ObjectsPerFrame, MovingCrateBouncesOffAndPushesARestingOne)
{
    LevelObject *resting = Place(0, 0, 0, 10, 1.0f);     // visited after the mover: the list is newest first
    LevelObject *mover = Place(0, 200, 200, 10);
    mover->direction = 0.3f;
    mover->speed = 2;
    mover->baseSpeed = 2;
    float mx1 = 200 + cosf(0.3f) * 1.9f, my1 = 200 + sinf(0.3f) * 1.9f;   // where the mover's step takes it
    resting->x = mx1 + 12 * (float)cos(10 * DEG);          // 10 degrees below its horizontal line
    resting->y = my1 + 12 * (float)sin(10 * DEG);
    resting->rect->SetRadius(resting->x, resting->y, 10);
    float rx0 = resting->x;
    UpdateObjects();
    EXPECT_FLOAT_EQ((float)(3.14159265 - 0.3f), mover->direction);
    EXPECT_EQ(0.0f, resting->direction);
    EXPECT_EQ(2.0f, resting->baseSpeed);
    EXPECT_FLOAT_EQ(1.9f, resting->speed);
    // one step of 1.9, whole pixels until the boxes parted, then its own step of 1.9 in its turn
    float pushed = resting->x - rx0 - 1.9f;
    float gap = rx0 + pushed - mx1;
    EXPECT_GE(gap, 20.0f);
    EXPECT_LT(gap - 1, 20.0f);
    EXPECT_NEAR(pushed - 1.9f, roundf(pushed - 1.9f), 1e-3);
    EXPECT_FALSE(mover->rect->Intersect(resting->rect));
}

TEST_F(ObjectsPerFrame, PushFarBeyondTheLevelEndsTheFrame)
{
    // at 5e7 a float does not move by one pixel: the pixel-by-pixel push must still come to an end
    LevelObject *resting = Place(0, 5e7f, 5e7f, 10, 1.0f);
    LevelObject *mover = Place(0, 5e7f, 5e7f, 10, 1.0f);
    mover->speed = 1;
    UpdateObjects();
    EXPECT_EQ(5e7f, resting->x);
    EXPECT_EQ(2, objects.count);
}

TEST_F(ObjectsPerFrame, DirectionOutsideATurnBouncesNoMoreButStillPasses)
{
    LevelObject *resting = Place(0, 0, 0, 10, 1.0f);
    LevelObject *mover = Place(0, 200, 200, 10, 1.0f);
    mover->direction = (float)(3.14159265 - 5.0);          // left by an earlier horizontal contact
    mover->speed = 2;
    float mx1 = 200 + cosf(mover->direction) * 2, my1 = 200 + sinf(mover->direction) * 2;
    resting->x = mx1 + 15;
    resting->y = my1;
    resting->direction = 1.0f;
    resting->rect->SetRadius(resting->x, resting->y, 10);
    float before = mover->direction, rx0 = resting->x, ry0 = resting->y;
    UpdateObjects();
    EXPECT_EQ(before, mover->direction);
    EXPECT_EQ(1.0f, resting->direction);
    EXPECT_EQ(2.0f, resting->speed);
    // pushed on along its own direction: one step, the pixels that parted the boxes, its own step
    float moved = hypotf(resting->x - rx0, resting->y - ry0);
    EXPECT_GE(moved, 4.0f);
    EXPECT_NEAR(atan2f(resting->y - ry0, resting->x - rx0), 1.0f, 1e-3);
    EXPECT_FALSE(mover->rect->Intersect(resting->rect));
}

TEST_F(ObjectsPerFrame, MinesExplodeUnderLiveTanksButNotTheirLayers)
{
    struct Case { const char *what; int owner, slot; bool explodes; float life, speed; } cases[] = {
        { "level mine under any tank", 0, 0, true, 100 - 23, 2 * 0.85f },
        { "a player's mine under another tank", 1, 1, true, 100 - 23, 2 * 0.85f },
        { "a player's mine under its layer", 1, 0, false, 100, 2 * 0.85f },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        EmptySlots();
        Player &p = PlaceTank(c.slot, 500, 500, 0, 2);
        Place(OBJECT_MINE, 505, 500, 8, 0.6f, 25, c.owner, 23);
        engine->ClearRecords();
        UpdateObjects();
        EXPECT_FLOAT_EQ(c.life, p.life) << c.what;
        EXPECT_FLOAT_EQ(c.speed, p.speed) << c.what;
        EXPECT_EQ(c.explodes ? 0 : 1, objects.count) << c.what;
        EXPECT_EQ(c.explodes ? 1 : 0, explosions.count) << c.what;
        EXPECT_EQ(c.explodes ? 1 : 0, coronas.count) << c.what;
        if (c.explodes)
        {
            EXPECT_EQ(EXPLOSION_BLAST, explosions.head->type) << c.what;
            EXPECT_EQ(505.0f, explosions.head->x) << c.what;
            EXPECT_FLOAT_EQ(1.35f, coronas.head->damage) << c.what;
            EXPECT_FLOAT_EQ(0.1f, coronas.head->scale) << c.what;
            EXPECT_FLOAT_EQ(0.8f, coronas.head->maxScale) << c.what;
            ASSERT_NE(nullptr, decals.head) << c.what;
            EXPECT_EQ(DECAL_MINE_CRATER, decals.head->type) << c.what;
            ASSERT_EQ(1u, Played().size()) << c.what;
            EXPECT_EQ(SOUND_IMPACT_SMALL, Played()[0].first) << c.what;
        }
    }
}

TEST_F(ObjectsPerFrame, DeadTanksAndEmptySlotsTouchNothing)
{
    for (float life : { 0.0f, -1.0f, -5.0f })
    {
        EmptyAllLists();
        Player &p = PlaceTank(0, 500, 500, 0.5f, 2);
        p.life = life;
        Place(OBJECT_MINE, 505, 500, 8, 0.6f, 25, 0, 23);
        LevelObject *crate = Place(0, 470, 470);   // none of the three touches another
        Place(OBJECT_KEY_1, 520, 530);
        UpdateObjects();
        EXPECT_EQ(3, objects.count) << life;
        EXPECT_EQ(470.0f, crate->x) << life;
        EXPECT_EQ(life, p.life) << life;
        EXPECT_EQ(2.0f, p.speed) << life;
        EXPECT_EQ(0, p.keys[0]) << life;
    }
}

TEST_F(ObjectsPerFrame, KeysAreCollectedAndStay)
{
    Player &p = PlaceTank(1, 800, 800);
    for (int key = 0; key < 3; key++)
        Place(OBJECT_KEY_1 + key, 780.0f + 20 * key, 800, 8);
    UpdateObjects();
    EXPECT_EQ(1, p.keys[0]);
    EXPECT_EQ(1, p.keys[1]);
    EXPECT_EQ(1, p.keys[2]);
    EXPECT_EQ(3, objects.count);
}

TEST_F(ObjectsPerFrame, TeleportersOfLevelOneSendTheTankAndPanTheCamera)
{
    struct Case { float x, y; float toX, toY; int panX, panY; } cases[] = {
        { 1800, 552, 2896, 912, -2207, -417 },
        { 2920, 1000, 1808, 464, -1184, 0 },
        { 1960, 3112, 208, 1424, 0, -1015 },
        { 216, 1512, 1936, 3024, -1177, -2615 },
    };
    levelNumber = 1;
    for (const Case &c : cases)
    {
        EmptyAllLists();
        cameraPanActive = 0;
        Player &p = PlaceTank(0, c.x + 10, c.y, 0.5f, 2);
        Place(OBJECT_TELEPORTER, c.x, c.y);
        UpdateObjects();
        EXPECT_EQ(c.toX, p.x) << c.x;
        EXPECT_EQ(c.toY, p.y) << c.x;
        EXPECT_EQ(DIRECTION_UP, p.angle) << c.x;
        EXPECT_FLOAT_EQ(2 * 0.85f, p.speed) << c.x;   // the tank keeps its speed
        EXPECT_EQ(1, cameraPanActive) << c.x;
        EXPECT_EQ(c.panX, cameraPanX) << c.x;
        EXPECT_EQ(c.panY, cameraPanY) << c.x;
    }
}

TEST_F(ObjectsPerFrame, TeleportersElsewhereOnlySlowAndRemoteTanksPanNothing)
{
    struct Case { const char *what; int level; float x; int slot; bool moved; } cases[] = {
        { "level 2", 2, 1800, 0, false },
        { "pushed off its place", 1, 1801, 0, false },
        { "a remote tank", 1, 1800, 1, true },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        EmptySlots();
        levelNumber = c.level;
        cameraPanActive = 0;
        Player &p = PlaceTank(c.slot, 1810, 552, 0.5f, 2);
        Place(OBJECT_TELEPORTER, c.x, 552);
        UpdateObjects();
        EXPECT_EQ(c.moved ? 2896.0f : 1810.0f, p.x) << c.what;
        EXPECT_FLOAT_EQ(2 * 0.85f, p.speed) << c.what;
        EXPECT_EQ(0, cameraPanActive) << c.what;
    }
}

TEST_F(ObjectsPerFrame, ExitStartsTheNextLevelOnce)
{
    WriteFile("levels/level008.ini", "[LevelSize]\nWidth=640\nHeight=640\n");
    PlaceTank(0, 1000, 1000);
    Place(OBJECT_EXIT, 1005, 1000);
    UpdateObjects();
    EXPECT_EQ(8, levelNumber);
    EXPECT_EQ(0, levelExitArmed);
    EXPECT_EQ(1, restartPending);
    EXPECT_EQ(0, returnToTitlePending);
    EXPECT_EQ(1, objects.count);

    restartPending = 0;    // touching it again before the restart does nothing
    UpdateObjects();
    EXPECT_EQ(8, levelNumber);
    EXPECT_EQ(0, restartPending);
}

// each program advances its own level when its own simulation sees a tank at the exit; nothing is sent
TEST_F(ObjectsPerFrame, EveryLiveTankAtTheExitAdvancesThisProgramsLevel)
{
    WriteFile("levels/level008.ini", "[LevelSize]\nWidth=640\nHeight=640\n");
    struct Case { const char *what; int slot; float life; bool advances; } cases[] = {
        { "this program's tank", 0, 100, true },
        { "a remote tank", 1, 100, true },
        { "a remote tank with a sliver of life", 2, 0.5f, true },
        { "a remote wreck", 1, -1, false },
        { "a remote tank at 0 life", 2, 0, false },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        EmptySlots();
        levelNumber = 7;
        levelExitArmed = 1;
        restartPending = 0;
        PlaceTank(c.slot, 1000, 1000).life = c.life;
        Place(OBJECT_EXIT, 1005, 1000);
        UpdateObjects();
        EXPECT_EQ(c.advances ? 8 : 7, levelNumber) << c.what;
        EXPECT_EQ(c.advances ? 1 : 0, restartPending) << c.what;
        EXPECT_EQ(c.advances ? 0 : 1, levelExitArmed) << c.what;
        EXPECT_EQ(0, returnToTitlePending) << c.what;
    }
}

TEST_F(ObjectsPerFrame, ExitOfTheLastLevelEndsTheCampaign)
{
    PlaceTank(1, 1000, 1000);           // a remote tank, as this program's own would: no level 8 here
    Place(OBJECT_EXIT, 1005, 1000);
    UpdateObjects();
    EXPECT_EQ(7, levelNumber);
    EXPECT_EQ(0, restartPending);
    EXPECT_EQ(0, levelExitArmed);
    EXPECT_EQ(1, returnToTitlePending);

    returnToTitlePending = 0;
    levelNumber = MAX_LEVEL_NUMBER;     // no level can follow the last number
    levelExitArmed = 1;
    UpdateObjects();
    EXPECT_EQ(1, returnToTitlePending);
    EXPECT_EQ(MAX_LEVEL_NUMBER, levelNumber);
}

TEST_F(ObjectsPerFrame, ObjectsBeyondAnEdgeTurnBackEveryFrameOrGo)
{
    levelWidth = 1000;
    LevelObject *crate = Place(0, 990, 500, 16, 1.0f);
    crate->direction = 0.25f;
    UpdateObjects();
    EXPECT_FLOAT_EQ((float)(3.14159265 - 0.25f), crate->direction);
    crate->speed = 0;                   // it stays beyond and turns back again
    UpdateObjects();
    EXPECT_NEAR(0.25f, crate->direction, 1e-6);

    LevelObject *bottom = Place(0, 500, 3995, 16, 1.0f);
    bottom->direction = 1.0f;
    UpdateObjects();
    EXPECT_FLOAT_EQ((float)(6.2831853 - 1.0f), bottom->direction);

    crate->life = 0;                    // used up beyond an edge: removed, splinters and its pickup
    UpdateObjects();
    EXPECT_EQ(1, objects.count);
    EXPECT_EQ(1, pickups.count);
}

TEST_F(ObjectsPerFrame, WornCrateBreaksUnderTheTank)
{
    Player &p = PlaceTank(0, 100, 100, 0.5f, 3);
    LevelObject *crate = Place(5, 118, 107, 16, 0.95f, 2);   // type 5 holds pickup 3
    (void)crate;
    UpdateObjects();
    EXPECT_EQ(0, objects.count);
    ASSERT_EQ(1, pickups.count);
    EXPECT_EQ(3, pickups.head->type);
    EXPECT_FLOAT_EQ(3 * 0.85f, p.speed);
}

TEST_F(ObjectsPerFrame, ObjectsOfNoKindDoNothing)
{
    Player &p = PlaceTank(0, 100, 100, 0.5f, 3);
    LevelObject *odd = Place(OBJECT_TYPES + 4, 110, 100);
    odd->speed = 5;
    UpdateObjects();
    EXPECT_EQ(110.0f, odd->x);
    EXPECT_EQ(3.0f, p.speed);
    EXPECT_EQ(100, p.life);
}
