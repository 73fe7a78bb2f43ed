// tests/world/test_tank_walls.cpp - a tank driven into walls, towers, doors, sandbags and the level's edges,
// at the normal and the boosted acceleration and on slow and fast ground, never stays inside a solid box
#include "tests/world/test_tanks_fixture.h"

#include <math.h>

#include <string>

namespace
{

// what stands in the tank's way; every kind is a row along the level's height, so a tank driving east meets
// its face head-on or at an angle
enum Barrier { WALL, TOWERS, DOORS, SANDBAGS, LONG_SANDBAGS, CRATE_BEFORE_WALL, BORDER_WALL, BARE_EDGE };

struct BarrierKind
{
    const char *what;
    int type;                 // obstacle type, -1 none
    float width, height;      // its picture
    float angle;              // as placed
    float spacing;            // along the row
};

const BarrierKind barrierKinds[] = {
    { "wall", 12, 16, 16, 0, 16 },
    { "towers", 0, 32, 32, 0, 32 },
    { "doors without their key", OBSTACLE_DOOR_1, 64, 16, HALF_PI, 64 },
    { "sandbags", 16, 48, 48, 0, 48 },
    { "long sandbags, turned", 19, 256, 32, HALF_PI, 256 },
    { "a crate before a wall", 12, 16, 16, 0, 16 },
    { "the level's edge behind a border wall", 12, 16, 16, 0, 16 },
    { "the level's bare edge", -1, 0, 0, 0, 0 },
};

const float ROW_X = 900;      // the row's centre line; the level's edge for the last two kinds
const float START_X = 700;

class TankWalls : public TankTest
{
protected:
    void SetUp() override
    {
        TankTest::SetUp();
        engine->System_SetState(HGE_FRAMEFUNC, WorldFrame);
    }

    // the row, and the level's size it needs
    void Build(Barrier b)
    {
        const BarrierKind &k = barrierKinds[b];
        levelWidth = b >= BORDER_WALL ? (int)ROW_X + 8 : 2048;
        levelHeight = 2048;
        if (k.type < 0)
            return;
        delete obstacleSprites[k.type];
        obstacleSprites[k.type] = new hgeSprite(0, 0, 0, k.width, k.height);
        for (float y = k.spacing / 2; y < levelHeight; y += k.spacing)
            AddObstacle(k.type, 0, ROW_X, y, k.angle, 100000, 0, 0);
        if (b == CRATE_BEFORE_WALL)
        {
            delete objectSprites[0];
            objectSprites[0] = new hgeSprite(0, 0, 0, 32, 32);
            AddObject(0, 0, ROW_X - 40, 400, 0, 0, 0.95f, 100000, 0, 0);
        }
    }

    // the ground under the tank's way, one friction for every cell
    void Pave(float friction)
    {
        if (friction == 1.0f)
            return;   // no tile: the neutral factor
        for (float x = 32; x < levelWidth; x += 64)
            for (float y = 32; y < levelHeight; y += 64)
                AddGroundTile(1, 3, 0, 0, x, y, friction, 100, 0, 0);
    }

    // frames with key held; false at the first frame that ends with the tank inside a box or off the level
    ::testing::AssertionResult Drive(int key, int frames)
    {
        Hold(key);
        for (int f = 0; f < frames; f++)
        {
            engine->RunFrame();
            const Player &p = Local();
            const Obstacle *o = SolidBoxUnder(p);
            float r = (float)p.radius;
            if (o || p.x > levelWidth - r || p.x < r || p.y > levelHeight - r || p.y < r)
            {
                Release(key);
                return ::testing::AssertionFailure() << "frame " << f << " ends with the tank at (" << p.x << ", "
                                                     << p.y << ")" << (o ? " inside the box of an obstacle at " : "")
                                                     << (o ? std::to_string(o->x) + ", " + std::to_string(o->y) : "");
            }
        }
        Release(key);
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(TankWalls, NeverStaysInsideASolidBoxAndDrivesAwayAgain)
{
    const float boosts[] = { 22.0f, 220.0f };
    const float grounds[] = { 0.73f, 1.0f, 1.1f };   // water, neutral, snow and ice
    const float headings[] = { 0.0f, 0.5f, 1.1f, FULL_TURN - 0.7f };
    for (int b = WALL; b <= BARE_EDGE; b++)
        for (float accel : boosts)
            for (float ground : grounds)
                for (float heading : headings)
                {
                    std::string what = std::string(barrierKinds[b].what) + ", accel " + std::to_string((int)accel) +
                                       ", ground " + std::to_string(ground) + ", heading " + std::to_string(heading);
                    SCOPED_TRACE(what);
                    EmptyAllLists();
                    Build((Barrier)b);
                    Pave(ground);
                    startX[0] = (int)START_X;
                    startY[0] = 400;
                    SpawnPlayer(0);
                    Player &p = Local();
                    p.accel = accel;
                    p.angle = heading;
                    p.tankRect->SetRadius(p.x, p.y, (float)p.radius);
                    ASSERT_TRUE(Drive('W', 90));   // three seconds against it
                    float x = p.x, y = p.y;
                    ASSERT_TRUE(Drive('S', 30));   // one second back
                    EXPECT_LT(30.0f, hypotf(p.x - x, p.y - y));
                }
}

// a start point inside a wall, or a wall the editor put on the tank: the first frame brings it out
TEST_F(TankWalls, ATankThatBeginsInsideComesOutAndDrivesAway)
{
    for (int b = WALL; b <= LONG_SANDBAGS; b++)
        for (float heading : { 0.0f, 1.1f })
        {
            SCOPED_TRACE(std::string(barrierKinds[b].what) + ", heading " + std::to_string(heading));
            EmptyAllLists();
            Build((Barrier)b);
            startX[0] = (int)START_X;
            startY[0] = 400;
            SpawnPlayer(0);
            engine->RunFrame();   // the obstacles set their boxes
            Player &p = Local();
            p.x = ROW_X;
            p.angle = heading;
            p.tankRect->SetRadius(p.x, p.y, (float)p.radius);
            ASSERT_TRUE(SolidBoxUnder(p)) << "the fixture buries the tank";
            engine->RunFrame();
            EXPECT_FALSE(SolidBoxUnder(p));
            EXPECT_GT(200.0f, hypotf(p.x - ROW_X, p.y - 400)) << "the nearest free place, not a far one";
            ASSERT_TRUE(Drive('S', 30));
            float x = p.x, y = p.y;
            ASSERT_TRUE(Drive('W', 30));
            EXPECT_LT(10.0f, hypotf(p.x - x, p.y - y));
        }
}
