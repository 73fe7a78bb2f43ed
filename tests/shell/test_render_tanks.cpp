// tests/shell/test_render_tanks.cpp - tanks on the recording engine: body, shadow, turret, team ring, shield
// flash and minimap dot with their frames, depths and colours; records that hold no tank
#include "tests/fixtures/render.h"

#include "engine/hgeanim.h"
#include "engine/hgerect.h"
#include "world/level.h"

#include <limits.h>
#include <math.h>

namespace
{

enum
{
    MARK_TANK = 60000,       // + tankSprites index
    MARK_DOT = 61000,
    MARK_SHIELD = 62000,     // + 64 per frame of the animation
};

struct Drawn
{
    int mark;
    float z;
    DWORD colour;
    float cx, cy;            // centre of the quad
    float rotation;          // direction of its top edge
    float width;
};

Drawn Describe(const RecordedQuad &q)
{
    const hgeVertex *v = q.quad.v;
    Drawn d;
    d.mark = QuadMark(q);
    if (d.mark >= MARK_SHIELD && d.mark < MARK_SHIELD + 640)
        d.mark = MARK_SHIELD;
    d.z = v[0].z;
    d.colour = v[0].col;
    d.cx = (v[0].x + v[1].x + v[2].x + v[3].x) / 4;
    d.cy = (v[0].y + v[1].y + v[2].y + v[3].y) / 4;
    d.rotation = atan2f(v[1].y - v[0].y, v[1].x - v[0].x);
    d.width = hypotf(v[1].x - v[0].x, v[1].y - v[0].y);
    return d;
}

} // namespace

class TankRenderTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (int i = 0; i < 3; i++)
            Make(&tankSprites[i], MARK_TANK + i, 32, 32, 16, 16);
        Make(&tankSprites[3], MARK_TANK + 3, 32, 32, 16, 18);
        for (int i = 4; i < 8; i++)
            Make(&tankSprites[i], MARK_TANK + i, 64, 64, 32, 32);
        Make(&minimapDotSprite, MARK_DOT, 4, 4, 2, 2);
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            players[i].tankRect = new hgeRect(5, 5, 9, 9);
            players[i].shieldRect = new hgeRect();
            hgeAnimation *shield = new hgeAnimation(0, 10, 10.0f, (float)MARK_SHIELD, 0, 64, 64);
            shield->SetHotSpot(32, 32);
            shield->Play();
            players[i].forcefield = shield;
            players[i].radius = 16;
        }
        levelWidth = levelHeight = 2048;
        overlayX = 1;
        frameDegrees = 0;
        frameDelta = 1.0f / 30;
    }

    void TearDown() override
    {
        levelWidth = levelHeight = 0;
        connected = 0;
        overlayX = 1;
        RenderTest::TearDown();
    }

    Player &PlaceTank(int slot, float x, float y)
    {
        Player &p = players[slot];
        p.x = x;
        p.y = y;
        p.life = 100;
        p.dead = 0;
        return p;
    }

    std::vector<Drawn> Render()
    {
        engine->ClearRecords();
        RenderPlayers();
        std::vector<Drawn> drawn;
        for (const RecordedQuad &q : engine->Quads())
            drawn.push_back(Describe(q));
        return drawn;
    }

    static const Drawn *Find(const std::vector<Drawn> &drawn, int mark)
    {
        for (const Drawn &d : drawn)
            if (d.mark == mark)
                return &d;
        return 0;
    }
};

TEST_F(TankRenderTest, TankIsDrawnBodyShadowTurretShieldAndDot)
{
    scrollX = -50;
    scrollY = -20;
    Player &p = PlaceTank(0, 300, 200);
    p.angle = 0.3f;
    p.turretAngle = 1.1f;
    p.trackFrame = 1;
    PlaceTank(5, 640, 960);

    std::vector<Drawn> drawn = Render();
    struct Want { int mark; float z; DWORD colour; float cx, cy; float rotation; } want[] = {
        { MARK_TANK + 1, 0.6f, 0x55000000, 251, 182, 0.3f + HALF_PI },   // shadow, shifted by (1, 2)
        { MARK_TANK + 1, 0.6f, 0xFFFFFFFF, 250, 180, 0.3f + HALF_PI },
        { MARK_TANK + 3, 0.597f, 0xFFFFFFFF, 250 + 2 * cosf(1.1f), 180 + 2 * sinf(1.1f), 1.1f + HALF_PI },
        { MARK_SHIELD, 0.595f, 0x00C3DCF5, 250, 180, 0 },                // alpha 0: drawn, unseen
        { MARK_DOT, 0.0f, 0xFFAAEEFF, 1024 - 200 + 300.0f / 32, 80 + 200.0f / 32, 0 },
        { MARK_TANK + 0, 0.6f, 0x55000000, 591, 942, HALF_PI },          // slot 5
        { MARK_TANK + 0, 0.6f, 0xFFFFFFFF, 590, 940, HALF_PI },
        { MARK_TANK + 3, 0.597f, 0xFFFFFFFF, 590 + 2, 940, HALF_PI },
        { MARK_SHIELD, 0.595f, 0x00C3DCF5, 590, 940, 0 },
        { MARK_DOT, 0.0f, 0xFFFF6600, 1024 - 200 + 20, 80 + 30, 0 },     // every other tank in orange
    };
    ASSERT_EQ(sizeof want / sizeof want[0], drawn.size());
    for (size_t i = 0; i < drawn.size(); i++)
    {
        EXPECT_EQ(want[i].mark, drawn[i].mark) << "quad " << i;
        EXPECT_FLOAT_EQ(want[i].z, drawn[i].z) << "quad " << i;
        EXPECT_EQ(want[i].colour, drawn[i].colour) << "quad " << i;
        EXPECT_NEAR(want[i].cx, drawn[i].cx, 1e-3) << "quad " << i;
        EXPECT_NEAR(want[i].cy, drawn[i].cy, 1e-3) << "quad " << i;
        EXPECT_NEAR(remainderf(want[i].rotation - drawn[i].rotation, FULL_TURN), 0, 1e-4) << "quad " << i;
    }
    EXPECT_TRUE(engine->Lines().empty());
}

TEST_F(TankRenderTest, TreadFrameChoosesTheBodyAndIsKeptInRange)
{
    struct Case { int trackFrame; int body; } cases[] = {
        { 0, 0 }, { 1, 1 }, { 2, 2 }, { -3, 0 }, { 7, 2 }, { INT_MIN, 0 }, { INT_MAX, 2 },
    };
    for (const Case &c : cases)
    {
        PlaceTank(2, 300, 300).trackFrame = c.trackFrame;
        std::vector<Drawn> drawn = Render();
        ASSERT_FALSE(drawn.empty()) << c.trackFrame;
        EXPECT_EQ(MARK_TANK + c.body, drawn[0].mark) << c.trackFrame;
    }
}

TEST_F(TankRenderTest, TanksAreBoundedByTheLevelNotTheScreen)
{
    struct Case { const char *what; float x, y; bool drawn; } cases[] = {
        { "36 left of the level", -36, 100, false },
        { "just inside the left margin", -35.9f, 100, true },
        { "36 right of the level", 2048 + 36, 100, false },
        { "just inside the right margin", 2048 + 35.9f, 100, true },
        { "36 above", 100, -36, false },
        { "36 below", 100, 2048 + 36, false },
        { "far off the screen, inside the level", 2000, 2000, true },
        { "not a number", NAN, 100, false },
        { "infinitely far", 100, INFINITY, false },
    };
    for (const Case &c : cases)
    {
        Player &p = PlaceTank(4, c.x, c.y);
        p.shieldAlpha = 100;
        std::vector<Drawn> drawn = Render();
        EXPECT_EQ(c.drawn, !drawn.empty()) << c.what;
        EXPECT_EQ(c.drawn ? 95 : 100, p.shieldAlpha) << c.what;   // a tank not drawn is not faded
    }
}

TEST_F(TankRenderTest, TeamRingsInNetworkGames)
{
    struct Case
    {
        const char *what;
        int slot;
        bool isConnected;
        int overlay;
        int degrees;
        int ring;            // -1: none
        DWORD colour;
        float rotation, scale;
    } cases[] = {
        { "alone in the level no ring", 0, false, 1, 0, -1, 0, 0, 0 },
        { "rings switched off", 0, true, 0, 0, -1, 0, 0, 0 },
        { "slot 0: red, frame 0", 0, true, 1, 0, 4, 0xFFFF0000, 0, 0.92f },
        { "slot 9: blue from ring 5, pulse at its top", 9, true, 1, 30, 5, 0xFF0000FF, 30 * PI / 180, 1.0f },
        { "slot 20: purple from ring 6", 20, true, 1, 90, 6, 0xFF800080, HALF_PI, 0.84f },
        { "slot 31: black from ring 7", 31, true, 1, 0, 7, 0xFF000000, 0, 0.92f },
    };
    for (const Case &c : cases)
    {
        for (int i = 0; i < MAX_PLAYERS; i++)
            players[i].life = -1;
        PlaceTank(c.slot, 400, 300);
        connected = c.isConnected;
        overlayX = c.overlay;
        frameDegrees = c.degrees;
        std::vector<Drawn> drawn = Render();
        int rings = 0;
        for (const Drawn &d : drawn)
            rings += d.mark >= MARK_TANK + 4 && d.mark <= MARK_TANK + 7;
        if (c.ring < 0)
        {
            EXPECT_EQ(0, rings) << c.what;
            continue;
        }
        ASSERT_EQ(1, rings) << c.what;
        const Drawn *ring = Find(drawn, MARK_TANK + c.ring);
        ASSERT_TRUE(ring) << c.what;
        EXPECT_EQ(c.colour, ring->colour) << c.what;
        EXPECT_FLOAT_EQ(0.98f, ring->z) << c.what;
        EXPECT_NEAR(c.rotation, ring->rotation, 1e-4) << c.what;
        EXPECT_NEAR(64 * c.scale, ring->width, 1e-3) << c.what;
        EXPECT_NEAR(400, ring->cx, 1e-3) << c.what;
    }
}

TEST_F(TankRenderTest, ShieldFlashRisesAndFades)
{
    struct Case { const char *what; int hit, alpha; int hitAfter, alphaAfter; DWORD colour; } cases[] = {
        { "idle", 0, 0, 0, 0, 0x00C3DCF5 },
        { "fading", 0, 100, 0, 95, 0x5FC3DCF5 },
        { "fading ends at 0", 0, 3, 0, 0, 0x00C3DCF5 },
        { "rising", 1, 0, 1, 20, 0x14C3DCF5 },
        { "passing 180 ends the rise at once", 1, 170, 0, 190, 0xBEC3DCF5 },
        { "a peer's alpha above 255 is drawn opaque", 1, 1000, 0, 1020, 0xFFC3DCF5 },
        { "a peer's negative alpha", 0, -50, 0, 0, 0x00C3DCF5 },
    };
    for (const Case &c : cases)
    {
        Player &p = PlaceTank(1, 200, 200);
        p.shieldHit = c.hit;
        p.shieldAlpha = c.alpha;
        std::vector<Drawn> drawn = Render();
        EXPECT_EQ(c.hitAfter, p.shieldHit) << c.what;
        EXPECT_EQ(c.alphaAfter, p.shieldAlpha) << c.what;
        const Drawn *shield = Find(drawn, MARK_SHIELD);
        ASSERT_TRUE(shield) << c.what;
        EXPECT_EQ(c.colour, shield->colour) << c.what;
    }
    // from nothing a hit takes 9 frames to peak and 36 to fade out
    Player &p = players[1];
    p.shieldHit = 1;
    p.shieldAlpha = 0;
    int frames = 0;
    while (p.shieldHit && frames < 100)
    {
        Render();
        frames++;
    }
    EXPECT_EQ(9, frames);
    for (frames = 0; p.shieldAlpha > 0 && frames < 100; frames++)
        Render();
    EXPECT_EQ(36, frames);
}

TEST_F(TankRenderTest, EditorMinimapAndFrameRateLeaveOutParts)
{
    struct Case { const char *what; int editor; int minimap; int menu; int fps; bool shadow, dot; } cases[] = {
        { "play", 0, 1, 0, 30, true, true },
        { "in the editor: no shadow, no dot", 1, 1, 0, 30, false, false },
        { "minimap off", 0, 0, 0, 30, true, false },
        { "menu open: the dots stay", 0, 1, 1, 30, true, true },
        { "below 15 frames per second: no shadow", 0, 1, 0, 14, false, true },
    };
    for (const Case &c : cases)
    {
        PlaceTank(0, 300, 300);
        editorLayer = c.editor;
        minimapShown = c.minimap;
        menuShown = c.menu;
        frameRate = c.fps;
        fpsGates[GATE_TANKS] = 1;
        std::vector<Drawn> drawn = Render();
        int bodies = 0;
        for (const Drawn &d : drawn)
            bodies += d.mark == MARK_TANK;
        EXPECT_EQ(c.shadow ? 2 : 1, bodies) << c.what;
        EXPECT_EQ(c.dot, Find(drawn, MARK_DOT) != 0) << c.what;
        EXPECT_TRUE(Find(drawn, MARK_TANK + 3)) << c.what;
        EXPECT_TRUE(Find(drawn, MARK_SHIELD)) << c.what;
    }
    editorLayer = 0;
    frameRate = 30;
}

TEST_F(TankRenderTest, DebugOverlayCirclesEachTank)
{
    debugOverlay = 1;
    PlaceTank(0, 300, 300).radius = 12;
    Render();
    ASSERT_EQ(21u, engine->Lines().size());
    for (const RecordedLine &l : engine->Lines())
    {
        EXPECT_EQ(0xFF00FFFFu, l.color);
        EXPECT_NEAR(12, hypotf(l.x2 - 300, l.y2 - 300), 1e-3);
    }
    debugOverlay = 0;
}

TEST_F(TankRenderTest, SlotsWithoutATankDrawNothing)
{
    struct Case { const char *what; float life; bool parked; } cases[] = {
        { "no tank", -1, true },
        { "between -1 and 0", -0.5f, false },
        { "exactly 0", 0, false },
        { "below -1", -2, false },
    };
    for (const Case &c : cases)
    {
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            players[i].life = c.life;
            players[i].x = players[i].y = 300;
            players[i].tankRect->Set(5, 5, 9, 9);
        }
        debugOverlay = 1;
        std::vector<Drawn> drawn = Render();
        debugOverlay = 0;
        EXPECT_TRUE(drawn.empty()) << c.what;
        EXPECT_TRUE(engine->Lines().empty()) << c.what;
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            const hgeRect &r = *players[i].tankRect;
            EXPECT_FLOAT_EQ(c.parked ? 0 : 5, r.x1) << c.what << ", slot " << i;
            EXPECT_FLOAT_EQ(c.parked ? 2 : 9, r.y2) << c.what << ", slot " << i;
        }
    }
}
