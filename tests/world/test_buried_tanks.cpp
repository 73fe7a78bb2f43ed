// tests/world/test_buried_tanks.cpp - a tank buried with no free place near stays, and comes out as soon as
// a change opens one within reach; wherever it stands and however it drives, it ends where the plain search
// of every place against the whole list would put it
#include "tests/world/test_tanks_fixture.h"

#include "world/near_index.h"

#include <math.h>

#include <sstream>
#include <string>

namespace
{

const float TOWER = 32;            // towers 32 pixels apart fill a level edge to edge: a tank overlaps one
                                   // wherever it stands
const int TOWER_TYPE = 0;
const int LONG_SANDBAG_TYPE = 19;  // 256 by 32

class BuriedTanks : public TankTest
{
protected:
    void SetUp() override
    {
        TankTest::SetUp();
        engine->System_SetState(HGE_FRAMEFUNC, WorldFrame);
        SizeSprite(TOWER_TYPE, TOWER, TOWER);
        SizeSprite(LONG_SANDBAG_TYPE, 256, 32);
        SizeSprite(12, 16, 16);
        SizeSprite(16, 48, 48);
        SizeSprite(OBSTACLE_DOOR_1, 64, 16);
    }

    void TearDown() override
    {
        nearIndexesOff = false;
        TankTest::TearDown();
    }

    static void SizeSprite(int type, float width, float height)
    {
        delete obstacleSprites[type];
        obstacleSprites[type] = new hgeSprite(0, 0, 0, width, height);
    }

    // towers over the whole level, spacing pixels apart
    static void FillWithTowers(float spacing)
    {
        for (float x = spacing / 2; x < levelWidth; x += spacing)
            for (float y = spacing / 2; y < levelHeight; y += spacing)
                AddObstacle(TOWER_TYPE, 0, x, y, 0, 100000, 0, 0);
    }

    // the towers less than half pixels from (x, y) on both axes go: a pocket
    static void ClearSquare(float x, float y, float half)
    {
        for (Obstacle *o = obstacles.head; o;)
            o = o->type == TOWER_TYPE && fabsf(o->x - x) < half && fabsf(o->y - y) < half ? RemoveObstacle(o->id)
                                                                                          : o->next;
    }

    void PlaceTank(float x, float y)
    {
        Player &p = Local();
        p.x = x;
        p.y = y;
        p.speed = 0;
        p.tankRect->SetRadius(x, y, (float)p.radius);
    }
};

// what opens a way out for a tank buried with none within reach
enum Opening { TOWERS_REMOVED, TANK_MOVED, LEVEL_GROWN, SANDBAG_TURNED };

struct OpeningCase
{
    const char *what;
    Opening opening;
    float spacing;            // of the towers
    float tankX, tankY;       // where it stands buried, the level being 1600 by 1600
    float pocketX, pocketY;   // the towers near it go, at the start or when the way opens
    float outX, outY;         // the nearest free place, once the way is open
};

const OpeningCase openingCases[] = {
    // four towers go: a free square of 64 pixels 200 pixels off
    { "towers removed", TOWERS_REMOVED, TOWER, 800, 800, 1024, 832, 1008, 816 },
    // a pocket 560 pixels off, beyond reach, comes within it when the tank is pushed 56 pixels toward it
    { "the tank moved", TANK_MOVED, TOWER, 800, 800, 1376, 800, 1360, 800 },
    // the same among towers 28 pixels apart, a gap too narrow for the tank: the map of the places blocked
    // for certain cannot show them all, so the search runs and remembers that it found nothing there
    { "the tank moved among gaps too narrow for it", TANK_MOVED, 60, 762, 810, 1350, 810, 1322, 810 },
    // the level's bounds end at the towers' edge, 208 pixels east of the tank: the level grows beyond it
    { "the level grew", LEVEL_GROWN, TOWER, 1200, 800, 0, 0, 1424, 800 },
    // the pocket of the first case lies under a long sandbag, which turns a quarter away from it
    { "a sandbag turned", SANDBAG_TURNED, TOWER, 800, 800, 1024, 832, 1008, 816 },
};

} // namespace

TEST_F(BuriedTanks, ATankWithNoFreePlaceNearStaysUntilAChangeOpensOne)
{
    for (const OpeningCase &c : openingCases)
    {
        SCOPED_TRACE(c.what);
        EmptyAllLists();
        levelWidth = c.opening == LEVEL_GROWN ? 1408 : 1600;
        levelHeight = 1600;
        FillWithTowers(c.spacing);
        Obstacle *sandbag = 0;
        if (c.opening == TANK_MOVED || c.opening == SANDBAG_TURNED)
            ClearSquare(c.pocketX, c.pocketY, c.spacing);
        if (c.opening == SANDBAG_TURNED)
        {
            AddObstacle(LONG_SANDBAG_TYPE, 0, c.pocketX + 100, c.pocketY, 0, 100000, 0, 0);
            sandbag = obstacles.head;
        }
        PlaceTank(c.tankX, c.tankY);
        for (int f = 0; f < 3; f++)
        {
            engine->RunFrame();
            ASSERT_TRUE(SolidBoxUnder(Local())) << "frame " << f << ": the tank came out";
            ASSERT_EQ(c.tankX, Local().x);
            ASSERT_EQ(c.tankY, Local().y);
        }
        switch (c.opening)
        {
        case TOWERS_REMOVED: ClearSquare(c.pocketX, c.pocketY, c.spacing); break;
        case TANK_MOVED: PlaceTank(c.tankX + 56, c.tankY); break;
        case LEVEL_GROWN: levelWidth = 1600; break;
        case SANDBAG_TURNED: sandbag->angle = HALF_PI; break;
        }
        engine->RunFrame();
        EXPECT_FALSE(SolidBoxUnder(Local()));
        EXPECT_GT(6.0f, hypotf(Local().x - c.outX, Local().y - c.outY))
            << "out at (" << Local().x << ", " << Local().y << ")";
    }
}

namespace
{

// the barrier kinds a random field is made of, with their pictures
struct FieldKind
{
    int type;
    float width, height, angle;
};

const FieldKind fieldKinds[] = {
    { 12, 16, 16, 0 },   { TOWER_TYPE, 32, 32, 0 },          { 16, 48, 48, 0 },
    { OBSTACLE_DOOR_1, 64, 16, 0 }, { LONG_SANDBAG_TYPE, 256, 32, 0 }, { LONG_SANDBAG_TYPE, 256, 32, HALF_PI },
    { OBSTACLE_WAYPOINT, 32, 32, 0 },
};

// a small generator of its own, so the field does not draw from the world's random numbers
struct FieldRandom
{
    unsigned state;
    int Below(int n)
    {
        state = state * 1103515245u + 12345u;
        return (int)((state >> 16) % (unsigned)n);
    }
};

struct FieldCase
{
    unsigned seed;
    int gap;                 // the widest gap between neighbours along a row, in pixels
    int pockets;             // squares cleared of every obstacle
    float tankX, tankY;
};

// fields with no gap, with seams narrower than the tank and with gaps it fits through, the tank in the middle
// and near the level's edges; the level is 1400 by 1400
const FieldCase fieldCases[] = {
    { 1, 0, 0, 700, 700 },  { 2, 0, 1, 700, 700 },   { 3, 12, 0, 700, 700 }, { 4, 24, 1, 700, 700 },
    { 5, 40, 0, 700, 700 }, { 6, 0, 2, 40, 700 },    { 7, 20, 1, 1370, 30 }, { 8, 8, 3, 300, 1100 },
    { 9, 30, 0, 20, 20 },   { 10, 0, 1, 1000, 400 },
};

class BuriedTankFields : public BuriedTanks
{
protected:
    // rows of random kinds with random gaps over the level, then the pockets
    static void BuildField(const FieldCase &c)
    {
        FieldRandom random = { c.seed };
        levelWidth = levelHeight = 1400;
        for (float y = 0; y < levelHeight;)
        {
            const FieldKind &k = fieldKinds[random.Below((int)(sizeof fieldKinds / sizeof fieldKinds[0]))];
            bool turned = k.angle != 0;
            float w = turned ? k.height : k.width, h = turned ? k.width : k.height;
            for (float x = w / 2; x < levelWidth; x += w + (c.gap ? random.Below(c.gap + 1) : 0))
                AddObstacle(k.type, 0, x, y + h / 2, k.angle, 100000, 0, 0);
            y += h + (c.gap ? random.Below(c.gap + 1) : 0);
        }
        for (int n = 0; n < c.pockets; n++)
        {
            float px = (float)(c.tankX - 500 + random.Below(1000)), py = (float)(c.tankY - 500 + random.Below(1000));
            for (Obstacle *o = obstacles.head; o;)
                o = fabsf(o->x - px) < 40 && fabsf(o->y - py) < 40 ? RemoveObstacle(o->id) : o->next;
        }
    }

    struct Drive
    {
        std::string places;     // after every frame, and whether the tank was inside a box there
        bool cameOut;           // the first frame, with the tank standing still, moved it
        bool stayedBuried;      // every frame ended with the tank inside a box
    };

    // the tank's places over frames of standing, driving and reversing, buried where the case puts it
    Drive Run(const FieldCase &c, bool walked)
    {
        EmptyAllLists();
        srand(5);
        nearIndexesOff = walked;
        BuildField(c);
        startX[0] = (int)c.tankX;
        startY[0] = (int)c.tankY;
        SpawnPlayer(0);
        Local().angle = 0.6f;
        PlaceTank(c.tankX, c.tankY);
        Drive d = { "", false, true };
        std::ostringstream out;
        out.precision(9);
        for (int f = 0; f < 8; f++)
        {
            engine->SetKey('W', f >= 2 && f < 6);
            engine->SetKey('S', f >= 6);
            engine->RunFrame();
            bool inside = SolidBoxUnder(Local());
            out << Local().x << "," << Local().y << (inside ? " buried " : " free ");
            if (f == 0)
                d.cameOut = Local().x != c.tankX || Local().y != c.tankY;
            d.stayedBuried = d.stayedBuried && inside;
        }
        engine->SetKey('W', false);
        engine->SetKey('S', false);
        nearIndexesOff = false;
        d.places = out.str();
        return d;
    }
};

} // namespace

TEST_F(BuriedTankFields, EveryWayOutIsTheOneThePlainSearchFinds)
{
    int stayedBuried = 0, cameOut = 0;
    for (const FieldCase &c : fieldCases)
    {
        SCOPED_TRACE("field " + std::to_string(c.seed));
        Drive walked = Run(c, true);
        Drive mapped = Run(c, false);
        EXPECT_EQ(walked.places, mapped.places);
        stayedBuried += walked.stayedBuried;
        cameOut += walked.cameOut;
    }
    // what the fields covered: tanks that stayed buried and tanks that came out
    EXPECT_LT(0, stayedBuried);
    EXPECT_LT(0, cameOut);
}
