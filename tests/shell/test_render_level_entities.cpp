// tests/shell/test_render_level_entities.cpp - the passes of obstacles, vehicles, turrets, objects, coronas and
// pickups: sprite, depth, colour, shadow, rotation, culling, glows, the editor's marks and the debug outlines
#include "tests/fixtures/render.h"

#include "engine/hgeparticle.h"
#include "engine/hgerect.h"

#include <algorithm>
#include <string.h>
#include <sys/stat.h>

namespace
{

enum
{
    MARK_OBSTACLE = 60000,   // + type
    MARK_VEHICLE = 61000,
    MARK_ENEMY = 62000,
    MARK_OBJECT = 63000,
    MARK_CORONA = 64000,
    MARK_PICKUP = 65000,
    MARK_GLOW = 66000,       // the glow particle sprite
};

const DWORD SHADOW = 0x55000000;
const DWORD WHITE = 0xFFFFFFFF;

unsigned int fakeNow = 0x20000000u;
unsigned int FakeClock() { return fakeNow; }

// where and how a recorded quad was drawn: its centre (every test sprite has its hot spot in the middle),
// rotation, scale, depth and colour
struct Drawn
{
    float x, y, rotation, scale, z;
    DWORD colour;
};

Drawn Look(const RecordedQuad &q, float width)
{
    const hgeVertex *v = q.quad.v;
    Drawn d;
    d.x = (v[0].x + v[1].x + v[2].x + v[3].x) / 4;
    d.y = (v[0].y + v[1].y + v[2].y + v[3].y) / 4;
    d.rotation = atan2f(v[1].y - v[0].y, v[1].x - v[0].x);
    d.scale = hypotf(v[1].x - v[0].x, v[1].y - v[0].y) / width;
    d.z = v[0].z;
    d.colour = v[0].col;
    return d;
}

// the same direction, whatever full turns lie between
float TurnDifference(float a, float b)
{
    float d = fmodf(a - b, 6.2831853f);
    if (d > 3.14159265f)
        d -= 6.2831853f;
    if (d < -3.14159265f)
        d += 6.2831853f;
    return fabsf(d);
}

// a glow preset: 60 particles a second for ever, standing still where they were born, fully opaque
std::string GlowPreset()
{
    unsigned char record[PARTICLE_PRESET_SIZE] = { 0 };
    int32_t emission = 60;
    float values[] = { -1, 10, 10 };   // lifetime, particle life min and max
    memcpy(record + 4, &emission, 4);
    memcpy(record + 8, values, sizeof values);
    float size[] = { 1, 1 };
    memcpy(record + 64, size, sizeof size);
    float colour[] = { 1, 1, 1, 1, 1, 1, 1, 1 };   // start and end colour
    memcpy(record + 88, colour, sizeof colour);
    return std::string((const char *)record, sizeof record);
}

} // namespace

class LevelEntityRenderTest : public RenderTest
{
protected:
    unsigned int (*savedClock)() = 0;
    float savedFrameDelta = 0;

    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (int i = 0; i < OBSTACLE_SPRITES; i++)
            Make(&obstacleSprites[i], MARK_OBSTACLE + i, 32, 16, 16, 8);
        for (int i = 0; i < VEHICLE_SPRITES; i++)
            Make(&vehicleSprites[i], MARK_VEHICLE + i, 40, 20, 20, 10);
        for (int i = 0; i < ENEMY_SPRITES; i++)
            Make(&enemySprites[i], MARK_ENEMY + i, 20, 20, 10, 10);
        for (int i = 0; i < OBJECT_SPRITES; i++)
            Make(&objectSprites[i], MARK_OBJECT + i, 16, 16, 8, 8);
        for (int i = 0; i < PICKUP_SPRITES; i++)
            Make(&pickupSprites[i], MARK_PICKUP + i, 16, 16, 8, 8);
        Make(&coronaSprites[0], MARK_CORONA, 64, 64, 32, 32);
        Make(&projectileSprites[1], MARK_GLOW, 4, 4, 2, 2);
        for (const char *preset : { "par1.psi", "par9.psi" })
            WritePreset(preset);
        savedClock = pickupClock;
        pickupClock = FakeClock;
        savedFrameDelta = frameDelta;
        frameDelta = 1.0f / 30;
        mx = my = -1000;
    }

    void TearDown() override
    {
        ClearEntities();
        editorLayer = 0;
        pickupClock = savedClock;
        frameDelta = savedFrameDelta;
        RenderTest::TearDown();
    }

    static void ClearEntities()
    {
        restartPending = 1;   // silent: nothing is left behind
        EmptyEntityLists();
        restartPending = 0;
    }

    void WritePreset(const char *name)
    {
        std::string dir = std::string(folder) + "/particles";
        mkdir(dir.c_str(), 0700);
        FILE *f = fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_TRUE(f);
        std::string bytes = GlowPreset();
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }

    std::vector<Drawn> Marked(int mark, float width)
    {
        std::vector<Drawn> found;
        for (const RecordedQuad *q : QuadsMarked(mark))
            found.push_back(Look(*q, width));
        return found;
    }

    // the marks of the quads drawn since the last ClearRecords, in order
    std::vector<int> Order()
    {
        std::vector<int> marks;
        for (const RecordedQuad &q : engine->Quads())
            marks.push_back(QuadMark(q));
        return marks;
    }

    size_t LinesOf(DWORD colour)
    {
        size_t n = 0;
        for (const RecordedLine &l : engine->Lines())
            n += l.color == colour;
        return n;
    }

    void Frame(void (*pass)())
    {
        engine->ClearRecords();
        pass();
    }
};

// ---- obstacles ----

TEST_F(LevelEntityRenderTest, ObstacleShadowsLieUnderEveryObstacle)
{
    scrollX = -100;
    scrollY = -50;
    AddObstacle(5, 0, 300, 200, HALF_PI, 100, 0, 1.0f);
    AddObstacle(0, 0, 400, 250, 0, 100, 0, 1.0f);   // the head of the list, drawn first
    Frame(RenderObstacles);
    std::vector<int> order = Order();
    order.erase(std::remove(order.begin(), order.end(), (int)MARK_GLOW), order.end());
    EXPECT_EQ((std::vector<int>{ MARK_OBSTACLE + 0, MARK_OBSTACLE + 5, MARK_OBSTACLE + 0, MARK_OBSTACLE + 5 }),
              order);
    std::vector<Drawn> tower = Marked(MARK_OBSTACLE + 0, 32), wall = Marked(MARK_OBSTACLE + 5, 32);
    ASSERT_EQ(2u, tower.size());
    ASSERT_EQ(2u, wall.size());
    // shadow: the same sprite in translucent black, one right and two down, turned like the obstacle
    EXPECT_EQ(SHADOW, wall[0].colour);
    EXPECT_FLOAT_EQ(0.97f, wall[0].z);
    EXPECT_NEAR(201, wall[0].x, 1e-3);
    EXPECT_NEAR(152, wall[0].y, 1e-3);
    EXPECT_NEAR(HALF_PI, wall[0].rotation, 1e-5);
    EXPECT_EQ(WHITE, wall[1].colour);
    EXPECT_FLOAT_EQ(0.9f, wall[1].z);
    EXPECT_NEAR(200, wall[1].x, 1e-3);
    EXPECT_NEAR(150, wall[1].y, 1e-3);
    EXPECT_FLOAT_EQ(0.8f, tower[1].z);   // type 0 stands in front of the other obstacles
}

TEST_F(LevelEntityRenderTest, HiddenWallAndWaypointsShowOnlyToTheDesigner)
{
    struct Case { const char *what; int type; int editor, debug; bool drawn; DWORD colour; } cases[] = {
        { "wall 24 in play", 24, 0, 0, false, 0 },
        { "wall 24 with the debug overlay", 24, 0, 1, true, 0xAAFF9999 },
        { "wall 24 in the editor", 24, 3, 0, true, 0xAAFF9999 },
        { "waypoint 27 in play", 27, 0, 0, false, 0 },
        { "waypoint 27 with the debug overlay", 27, 0, 2, false, 0 },
        { "waypoint 27 in the editor", 27, 3, 0, true, 0xFFFF9999 },
        { "waypoint 28 in the editor", 28, 1, 0, true, 0xFFFF9999 },
        { "wall 13 in play", 13, 0, 0, true, WHITE },
    };
    for (const Case &c : cases)
    {
        ClearEntities();
        AddObstacle(c.type, 0, 300, 300, 0, 100, 0, 1.0f);
        editorLayer = c.editor;
        debugOverlay = c.debug;
        Frame(RenderObstacles);
        std::vector<Drawn> drawn = Marked(MARK_OBSTACLE + c.type, 32);
        // none of the three casts a shadow; the ordinary wall has one in play
        size_t want = (c.drawn ? 1u : 0u) + (c.type == 13 ? 1u : 0u);
        ASSERT_EQ(want, drawn.size()) << c.what;
        if (c.drawn)
        {
            EXPECT_EQ(c.colour, drawn.back().colour) << c.what;
        }
        // the outline shows even where the obstacle does not
        EXPECT_EQ(c.debug ? 4u : 0u, LinesOf(WHITE)) << c.what;
    }
}

TEST_F(LevelEntityRenderTest, ObstacleGlowFollowsTheScreenAndStopsOffIt)
{
    scrollX = -40;
    AddObstacle(1, 0, 500, 300, 0, 100, 0, 1.0f);   // idle glow
    AddObstacle(0, 0, 240, 100, 0, 100, 0, 1.0f);
    Obstacle *tower = obstacles.head;
    Frame(RenderObstacles);
    std::vector<Drawn> glow = Marked(MARK_GLOW, 4);
    ASSERT_FALSE(glow.empty());
    for (const Drawn &g : glow)
    {
        EXPECT_NEAR(200, g.x, 1e-3);
        EXPECT_NEAR(100, g.y, 1e-3);
    }
    int alive = tower->glow->GetParticlesAlive();
    EXPECT_GT(alive, 0);
    // beyond the margin its glow is neither advanced nor drawn
    scrollX = -2000;
    Frame(RenderObstacles);
    EXPECT_TRUE(QuadsMarked(MARK_GLOW).empty());
    EXPECT_EQ(alive, tower->glow->GetParticlesAlive());
}

TEST_F(LevelEntityRenderTest, ObstaclesKeepTheirMarginAndDropShadowsFirst)
{
    AddObstacle(3, 0, -255, 100, 0, 100, 0, 1.0f);
    AddObstacle(4, 0, -256, 100, 0, 100, 0, 1.0f);
    AddObstacle(OBSTACLE_TYPES, 0, 100, 100, 0, 100, 0, 1.0f);   // a type no table knows
    AddObstacle(-1, 0, 120, 100, 0, 100, 0, 1.0f);
    Frame(RenderObstacles);
    EXPECT_EQ(2u, QuadsMarked(MARK_OBSTACLE + 3).size());
    EXPECT_EQ(0u, QuadsMarked(MARK_OBSTACLE + 4).size());
    EXPECT_EQ(2u, engine->Quads().size());
    frameRate = 25;   // below the obstacle gate's 26
    Frame(RenderObstacles);
    EXPECT_EQ(1u, QuadsMarked(MARK_OBSTACLE + 3).size());
    EXPECT_EQ(0, fpsGates[GATE_OBSTACLES]);
}

// ---- vehicles ----

TEST_F(LevelEntityRenderTest, VehiclesTurnTheirPicturesAndLieAtTheirDepths)
{
    struct Case { int type; float turn; float z, shadowZ; } cases[] = {
        { 0, HALF_PI, 0.611f, 0.961f }, { 1, PI, 0.611f, 0.961f }, { 2, PI, 0.611f, 0.961f },
        { 3, PI, 0.611f, 0.961f }, { 4, HALF_PI, 0.501f, 0.502f },
    };
    scrollY = -20;
    for (const Case &c : cases)
    {
        ClearEntities();
        AddVehicle(c.type, 0, 1, 1, 300, 220, 0.3f, 10, 100);
        Frame(RenderVehicles);
        std::vector<Drawn> drawn = Marked(MARK_VEHICLE + c.type, 40);
        ASSERT_EQ(2u, drawn.size()) << c.type;
        EXPECT_EQ(SHADOW, drawn[0].colour) << c.type;
        EXPECT_FLOAT_EQ(c.shadowZ, drawn[0].z) << c.type;
        EXPECT_NEAR(301, drawn[0].x, 1e-3) << c.type;
        EXPECT_NEAR(202, drawn[0].y, 1e-3) << c.type;
        EXPECT_EQ(WHITE, drawn[1].colour) << c.type;
        EXPECT_FLOAT_EQ(c.z, drawn[1].z) << c.type;
        EXPECT_NEAR(0, TurnDifference(0.3f + c.turn, drawn[1].rotation), 1e-5) << c.type;
        EXPECT_NEAR(0, TurnDifference(0.3f + c.turn, drawn[0].rotation), 1e-5) << c.type;
    }
    // the editor shows no shadows; a type no table knows draws nothing
    editorLayer = 6;
    AddVehicle(VEHICLE_TYPES, 0, 2, 1, 300, 300, 0, 10, 100);
    Frame(RenderVehicles);
    EXPECT_EQ(1u, engine->Quads().size());
}

TEST_F(LevelEntityRenderTest, VehicleIdShowsUnderTheMouseWithTheEnemyAndVehicleTools)
{
    AddVehicle(0, 0, 42, 1, 300, 200, 0, 10, 100);
    struct Case { const char *what; int tool; float mouseX, mouseY; bool shown; } cases[] = {
        { "vehicle tool, mouse on it", 6, 300, 200, true },
        { "enemy tool, 9.5 off on both axes", 5, 309.5f, 190.5f, true },
        { "exactly 10 off sideways", 6, 310, 200, false },
        { "exactly 10 off downwards", 5, 300, 210, false },
        { "object tool", 4, 300, 200, false },
        { "in play", 0, 300, 200, false },
    };
    for (const Case &c : cases)
    {
        editorLayer = c.tool;
        mx = c.mouseX;
        my = c.mouseY;
        Frame(RenderVehicles);
        std::vector<DrawnText> texts = Texts();
        const DrawnText *label = FindText(texts, "42");
        EXPECT_EQ(c.shown, label != 0) << c.what;
        if (label)
        {
            EXPECT_FLOAT_EQ(300, (label->left + label->right) / 2) << c.what;   // centred on the vehicle
            EXPECT_FLOAT_EQ(195, label->top) << c.what;
            EXPECT_EQ(WHITE, label->colour) << c.what;
            EXPECT_FLOAT_EQ(0, label->z) << c.what;
        }
    }
}

// ---- enemy turrets ----

TEST_F(LevelEntityRenderTest, TurretsCastShadowsOnlyOnTheGround)
{
    struct Case { const char *what; int move, vid, carrier; bool shadow; float z; } cases[] = {
        { "fixed turret", 0, 0, -1, true, 0.61f },
        { "fixed turret that aims", 1, 0, -1, true, 0.61f },
        { "aiming rider on a car", 1, 3, 0, false, 0.61f },
        { "aiming rider on the hovercraft", 1, 3, 4, false, 0.5f },
        { "rider that does not aim, on the hovercraft", 0, 3, 4, false, 0.5f },
        { "rider that does not aim, on a lorry", 0, 3, 2, false, 0.61f },
    };
    for (const Case &c : cases)
    {
        ClearEntities();
        if (c.carrier >= 0)
            AddVehicle(c.carrier, 0, 3, 1, 300, 200, 0, 10, 100);
        AddEnemy(1, 0, c.move, c.vid, 300, 200, 0.25f, 0, 7, 0.99f, 100, 5, 1.0f, 0, 60, 650);
        enemies.head->x = 300;   // where the ride would put it
        enemies.head->y = 200;
        Frame(RenderVehicles);
        RenderEnemies();
        std::vector<Drawn> drawn = Marked(MARK_ENEMY + 1, 20);
        ASSERT_EQ(c.shadow ? 2u : 1u, drawn.size()) << c.what;
        const Drawn &body = drawn.back();
        EXPECT_FLOAT_EQ(c.z, body.z) << c.what;
        EXPECT_NEAR(0.25f + HALF_PI, body.rotation, 1e-5) << c.what;
        if (c.shadow)
        {
            EXPECT_EQ(SHADOW, drawn[0].colour) << c.what;
            EXPECT_FLOAT_EQ(0.96f, drawn[0].z) << c.what;
            EXPECT_NEAR(301, drawn[0].x, 1e-3) << c.what;
            EXPECT_NEAR(202, drawn[0].y, 1e-3) << c.what;
        }
        if (c.carrier >= 0)
        {
            // the rider lies just in front of its carrier
            std::vector<Drawn> carrier = Marked(MARK_VEHICLE + c.carrier, 40);
            ASSERT_FALSE(carrier.empty()) << c.what;
            EXPECT_LT(body.z, carrier.back().z) << c.what;
            EXPECT_GT(body.z, carrier.back().z - 0.002f) << c.what;
        }
    }
}

TEST_F(LevelEntityRenderTest, TurretsKeepTheirMarginAndDrawTheirCircles)
{
    AddEnemy(0, 0, 0, 0, 1024 + 63, 300, 0, 0, 8, 0.99f, 100, 5, 1.0f, 0, 50, 300);
    AddEnemy(2, 0, 0, 0, 1024 + 64, 300, 0, 0, 8, 0.99f, 100, 5, 1.0f, 0, 50, 300);
    AddEnemy(ENEMY_TYPES, 0, 0, 0, 500, 300, 0, 0, 8, 0.99f, 100, 5, 1.0f, 0, 50, 300);
    debugOverlay = 1;
    editorLayer = 5;   // and no shadows in the editor
    Frame(RenderEnemies);
    EXPECT_EQ(1u, QuadsMarked(MARK_ENEMY + 0).size());
    EXPECT_EQ(1u, engine->Quads().size());
    EXPECT_EQ(21u, LinesOf(0xFFFF0000));
}

// ---- objects ----

TEST_F(LevelEntityRenderTest, CrateShowsShadowBodyAndGlowAtItsDepth)
{
    scrollX = -10;
    AddObject(6, 0, 210, 100, 0, 0, 0.95f, 100, 0, 1.0f);
    objectSprites[6]->SetZ(0.1f);   // another user left another depth in the shared sprite
    Frame(RenderObjects);
    std::vector<Drawn> drawn = Marked(MARK_OBJECT + 6, 16);
    ASSERT_EQ(2u, drawn.size());
    EXPECT_EQ(SHADOW, drawn[0].colour);
    EXPECT_FLOAT_EQ(0.7f, drawn[0].z);
    EXPECT_NEAR(201, drawn[0].x, 1e-3);
    EXPECT_NEAR(102, drawn[0].y, 1e-3);
    EXPECT_EQ(WHITE, drawn[1].colour);
    EXPECT_FLOAT_EQ(0.7f, drawn[1].z);
    EXPECT_FLOAT_EQ(0, drawn[1].rotation);
    std::vector<Drawn> glow = Marked(MARK_GLOW, 4);
    ASSERT_FALSE(glow.empty());
    EXPECT_NEAR(200, glow[0].x, 1e-3);
    // a teleporter has no glow
    ClearEntities();
    AddObject(3, 0, 210, 100, 0, 0, 0, 100, 0, 1.0f);
    Frame(RenderObjects);
    EXPECT_TRUE(QuadsMarked(MARK_GLOW).empty());
    EXPECT_EQ(2u, QuadsMarked(MARK_OBJECT + 3).size());
}

TEST_F(LevelEntityRenderTest, MinesHideFromEveryoneButTheirLayer)
{
    players[0].x = 500;
    players[0].y = 500;
    players[0].life = 100;
    struct Case { const char *what; int owner; float x, y; bool drawn; DWORD colour; } cases[] = {
        { "the local tank's own mine, far off", 1, 900, 100, true, WHITE },
        { "a level mine 63 away", 0, 563, 437, true, 0x44FFFFFF },
        { "a level mine 64 away sideways", 0, 564, 500, false, 0 },
        { "a level mine 64 away upwards", 0, 500, 436, false, 0 },
        { "another player's mine close by", 3, 510, 510, true, 0x44FFFFFF },
        { "another player's mine far off", 3, 900, 100, false, 0 },
    };
    for (const Case &c : cases)
    {
        ClearEntities();
        AddObject(OBJECT_MINE, c.owner, c.x, c.y, 0, 0, 0, 1, 40, 1.0f);
        Frame(RenderObjects);
        std::vector<Drawn> drawn = Marked(MARK_OBJECT + OBJECT_MINE, 16);
        ASSERT_EQ(c.drawn ? 1u : 0u, drawn.size()) << c.what;   // never a shadow
        if (c.drawn)
        {
            EXPECT_EQ(c.colour, drawn[0].colour) << c.what;
        }
    }
    // a network game still waiting for its slot has no tank to see mines from
    localPlayer = NO_SLOT;
    Frame(RenderObjects);
    EXPECT_TRUE(QuadsMarked(MARK_OBJECT + OBJECT_MINE).empty());
}

TEST_F(LevelEntityRenderTest, EditorShowsWhatEachCrateHolds)
{
    editorLayer = 4;
    debugOverlay = 1;
    int marks[OBJECT_TYPES] = { 0, 1, 2, -1, -1, 3, 4, 5, 6, 7, 8, -1, -1, -1, -1, 9, 10, 11, 12, 13, 14 };
    for (int type = 0; type < OBJECT_TYPES; type++)
    {
        ClearEntities();
        AddObject(type, 0, 300, 300, 0, 0, 0.95f, 100, 0, 1.0f);
        Frame(RenderObjects);
        std::vector<int> order = Order();
        order.erase(std::remove(order.begin(), order.end(), (int)MARK_GLOW), order.end());
        std::vector<int> want;
        if (type != OBJECT_MINE)
            want.push_back(MARK_OBJECT + type);   // a level mine is hidden, the local tank being far away
        if (marks[type] >= 0)
            want.push_back(MARK_PICKUP + marks[type]);
        EXPECT_EQ(want, order) << "object " << type;
        if (marks[type] >= 0)
        {
            EXPECT_FLOAT_EQ(0.69f, Marked(MARK_PICKUP + marks[type], 16)[0].z) << "object " << type;
        }
        EXPECT_EQ(4u, LinesOf(WHITE)) << "object " << type;   // the outline of its box
    }
    editorLayer = 0;   // in play no marks
    Frame(RenderObjects);
    EXPECT_TRUE(QuadsMarked(MARK_PICKUP + 14).empty());
}

// ---- coronas ----

TEST_F(LevelEntityRenderTest, CoronasFadeAsTheyGrow)
{
    struct Case { const char *what; float scale, maxScale; DWORD alpha; } cases[] = {
        { "at scale 0", 0, 1.1f, 255 },
        { "at half its size", 0.55f, 1.1f, 127 },
        { "at its size", 0.5f, 0.5f, 0 },
        { "past its size", 0.9f, 0.8f, 0 },
        { "without a size", 0.3f, 0, 0 },
    };
    debugOverlay = 1;
    for (const Case &c : cases)
    {
        ClearEntities();
        AddCorona(0, -3000, 5000, 0.01f, c.scale, c.maxScale);   // far off the screen: never culled
        Frame(RenderCoronas);
        std::vector<Drawn> drawn = Marked(MARK_CORONA, 64);
        ASSERT_EQ(1u, drawn.size()) << c.what;
        EXPECT_EQ(c.alpha << 24 | 0x0084BCD7, drawn[0].colour) << c.what;
        EXPECT_FLOAT_EQ(0.65f, drawn[0].z) << c.what;
        EXPECT_NEAR(c.scale, drawn[0].scale, 1e-5) << c.what;
        EXPECT_NEAR(-3000, drawn[0].x, 1e-2) << c.what;
        EXPECT_EQ(21u, LinesOf(0xFFFF9966)) << c.what;
    }
}

// ---- pickups ----

TEST_F(LevelEntityRenderTest, TakenPickupGlowsInItsLastTwoSecondsThenShows)
{
    scrollY = -100;
    AddPickup(4, 300, 400);
    Pickup *p = pickups.head;
    struct Step { const char *what; unsigned int waiting; bool glow, sprite; } steps[] = {
        { "2001 ms before it comes back", 2001, false, false },
        { "2000 ms before", 2000, true, false },
        { "1 ms before", 1, true, false },
        { "back", 0, false, true },
    };
    for (const Step &s : steps)
    {
        p->appearTime = fakeNow + s.waiting;
        Frame(RenderPickups);
        std::vector<Drawn> glow = Marked(MARK_GLOW, 4);
        EXPECT_EQ(s.glow, !glow.empty()) << s.what;
        if (!glow.empty())
        {
            EXPECT_NEAR(300, glow[0].x, 1e-3) << s.what;
            EXPECT_NEAR(300, glow[0].y, 1e-3) << s.what;
        }
        std::vector<Drawn> drawn = Marked(MARK_PICKUP + 4, 16);
        ASSERT_EQ(s.sprite ? 2u : 0u, drawn.size()) << s.what;
        if (s.sprite)
        {
            EXPECT_EQ(SHADOW, drawn[0].colour);
            EXPECT_FLOAT_EQ(0.95f, drawn[0].z);
            EXPECT_NEAR(301, drawn[0].x, 1e-3);
            EXPECT_NEAR(302, drawn[0].y, 1e-3);
            EXPECT_EQ(WHITE, drawn[1].colour);
            EXPECT_FLOAT_EQ(0.61f, drawn[1].z);
        }
    }
}

TEST_F(LevelEntityRenderTest, WaitingGlowIsNotCulledButAPresentPickupIs)
{
    AddPickup(0, 3000, 3000);
    pickups.head->appearTime = fakeNow + 500;
    Frame(RenderPickups);
    EXPECT_FALSE(QuadsMarked(MARK_GLOW).empty());
    pickups.head->appearTime = fakeNow;
    Frame(RenderPickups);
    EXPECT_TRUE(engine->Quads().empty());
    // inside the 32-pixel margin it shows; in the editor without its shadow, with the debug circle
    pickups.head->x = 1024 + 31;
    pickups.head->y = 300;
    editorLayer = 2;
    debugOverlay = 1;
    Frame(RenderPickups);
    EXPECT_EQ(1u, QuadsMarked(MARK_PICKUP + 0).size());
    EXPECT_EQ(21u, LinesOf(0xFFFF0000));
    pickups.head->x = 1024 + 32;
    Frame(RenderPickups);
    EXPECT_TRUE(engine->Quads().empty());
}

// ---- the whole frame ----

TEST_F(LevelEntityRenderTest, FrameDrawsEveryLevelEntityKind)
{
    players[0].x = 100;
    players[0].y = 100;
    AddObstacle(2, 0, 100, 100, 0, 100, 0, 1.0f);
    AddVehicle(3, 0, 1, 1, 200, 100, 0, 10, 100);
    AddEnemy(0, 0, 1, 0, 300, 100, 0, 0, 8, 0.99f, 100, 5, 1.0f, 0, 50, 300);
    AddObject(1, 0, 400, 100, 0, 0, 0.95f, 100, 0, 1.0f);
    AddCorona(0, 500, 100, 0.01f, 0.1f, 1.1f);
    AddPickup(7, 600, 100);
    pickups.head->appearTime = fakeNow - 1000;
    RenderFunc();
    for (int mark : { MARK_OBSTACLE + 2, MARK_VEHICLE + 3, MARK_ENEMY + 0, MARK_OBJECT + 1, (int)MARK_CORONA,
                      MARK_PICKUP + 7, (int)MARK_GLOW })
        EXPECT_FALSE(QuadsMarked(mark).empty()) << mark;
}
