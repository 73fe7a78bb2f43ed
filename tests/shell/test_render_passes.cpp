// tests/shell/test_render_passes.cpp - the render frame: pass order and depths, culling, frame-rate gates,
// the decal purge, debug outlines and DrawCircle
#include "tests/fixtures/render.h"

#include <math.h>

struct DrawnQuad
{
    int mark;
    float z;
};

static std::vector<DrawnQuad> Drawn(HGEHeadless *engine)
{
    std::vector<DrawnQuad> drawn;
    for (const RecordedQuad &q : engine->Quads())
        drawn.push_back(DrawnQuad{ QuadMark(q), QuadZ(q) });
    return drawn;
}

TEST_F(RenderTest, PassesDrawInOrderAtTheirDepths)
{
    maxDecals = 5000;
    AddGroundTile(1, 2, 3, 0, 96.0f, 160.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    AddDirtMap(1, 2, 4, 200.0f, 200.0f);
    AddDecal(5, 300.0f, 300.0f, 0.5f, 1.0f, 0);
    players[0].weapon = 3;
    players[0].keys[1] = 1;
    scrollX = -32;
    scrollY = -64;
    int scenes = engine->SceneCount();

    EXPECT_FALSE(RenderFunc());

    EXPECT_EQ(scenes + 1, engine->SceneCount());
    std::vector<DrawnQuad> want = {
        { MARK_GROUND + 9 * 2 + 3, 1.0f },
        { MARK_DIRT + 4 * 1 + 2, 0.99f },
        { MARK_DECAL + 5, 0.985f },
        { MARK_CURSOR, 0.0f },
        { MARK_INTERFACE + 0, 0.1f },
        { MARK_INTERFACE + 1, 0.1f },   // one filler on each side at 1024 pixels
        { MARK_INTERFACE + 1, 0.1f },
        { MARK_INTERFACE + 5, 0.05f },
        { MARK_INTERFACE + 3, 0.05f },
        { MARK_MINIMAP_FRAME, 0.16f },
        { MARK_MINIMAP, 0.15f },
    };
    std::vector<DrawnQuad> drawn = Drawn(engine);
    ASSERT_GE(drawn.size(), want.size());
    for (size_t i = 0; i < want.size(); i++)
    {
        EXPECT_EQ(want[i].mark, drawn[i].mark) << "quad " << i;
        EXPECT_FLOAT_EQ(want[i].z, drawn[i].z) << "quad " << i;
    }
    for (size_t i = want.size(); i < drawn.size(); i++)   // the rest is the game display's text at z 0
        EXPECT_LT(drawn[i].mark, MARK_GROUND) << "quad " << i;

    // screen = world + scroll: the 64-pixel tile's centre lands at (64, 96)
    const hgeQuad &ground = engine->Quads()[0].quad;
    EXPECT_FLOAT_EQ(64.0f - 32.0f, ground.v[0].x);
    EXPECT_FLOAT_EQ(96.0f - 32.0f, ground.v[0].y);
    // dirt scale 4 is the full 256 pixels; the weapon marker stands in weapon 3's slot
    const hgeQuad &dirt = engine->Quads()[1].quad;
    EXPECT_FLOAT_EQ(256.0f, dirt.v[1].x - dirt.v[0].x);
    EXPECT_FLOAT_EQ(512.0f - 338.0f + 120.0f - 25.0f, engine->Quads()[7].quad.v[0].x);
    EXPECT_FLOAT_EQ(512.0f + 381.0f + 50.0f - 20.0f, engine->Quads()[8].quad.v[0].x);
}

// while the editor panel stands, the game display and the scoreboard stay away; the countdown still runs
TEST_F(RenderTest, EditorPanelFrameSkipsDisplayAndScoreboardButNotCountdown)
{
    void (*saved)(int) = countdownWait;
    countdownWait = [](int) {};
    players[0].x = players[0].y = 5.0f;
    scoreboardShown = 1;
    struct Case { int editor, menu; bool display; } cases[] = { { 0, 0, true }, { 4, 0, false }, { 4, 1, false } };
    for (const Case &c : cases)
    {
        editorLayer = c.editor;
        menuShown = c.menu;
        countdownActive = 1;
        countdownValue = 0;
        RenderFunc();
        std::vector<DrawnText> texts = Texts();
        EXPECT_EQ(c.display, FindText(texts, "---") != 0) << c.editor << c.menu;
        EXPECT_EQ(c.editor == 0 || c.menu != 0, FindText(texts, "Playername  |  Money  |  Points") != 0)
            << c.editor << c.menu;
        EXPECT_TRUE(FindText(texts, "GO !")) << c.editor << c.menu;
    }
    countdownActive = 0;
    countdownWait = saved;
}

TEST_F(RenderTest, EmptyTitleFrameDrawsNothing)
{
    levelNumber = 0;
    menuShown = 1;
    RenderFunc();
    EXPECT_TRUE(engine->Quads().empty());
    EXPECT_TRUE(engine->Lines().empty());
}

// a tile is drawn while its centre lies strictly inside the screen widened by 64 pixels
TEST_F(RenderTest, GroundCullingUsesTheScreenRectangle)
{
    struct Case { const char *what; int scrollX, scrollY; float x, y; bool drawn; } cases[] = {
        { "64 left of the screen", -500, 0, 500.0f - 64.0f, 100.0f, false },
        { "63 left of the screen", -500, 0, 500.0f - 63.0f, 100.0f, true },
        { "63 right of the screen", 0, 0, 1024.0f + 63.0f, 100.0f, true },
        { "64 right of the screen", 0, 0, 1024.0f + 64.0f, 100.0f, false },
        { "64 above the screen", 0, -300, 100.0f, 300.0f - 64.0f, false },
        { "63 below the screen", 0, 0, 100.0f, 768.0f + 63.0f, true },
        { "64 below the screen", 0, 0, 100.0f, 768.0f + 64.0f, false },
        { "narrow level shifted right", 200, 0, 32.0f, 100.0f, true },
        { "narrow level shifted down", 0, 150, 100.0f, 32.0f, true },
        { "far right of a shifted level", 200, 0, 1024.0f - 200.0f + 64.0f, 100.0f, false },
    };
    for (const Case &c : cases)
    {
        restartPending = 1;
        ListEmpty(grounds, RemoveGroundTile);
        restartPending = 0;
        AddGroundTile(1, 0, 0, 0, c.x, c.y, 1.0f, 0.0f, 0.0f, 0.0f);
        scrollX = c.scrollX;
        scrollY = c.scrollY;
        RenderGround();
        EXPECT_EQ(c.drawn, !QuadsMarked(MARK_GROUND).empty()) << c.what;
        engine->ClearRecords();
    }
}

TEST_F(RenderTest, CullingMarginsOfTheLayers)
{
    AddDirtMap(0, 0, 8, -127.0f, 100.0f);    // a 512-pixel map is still culled by its centre
    AddDirtMap(0, 1, 8, -128.0f, 100.0f);
    AddDecal(1, 100.0f, 768.0f + 127.0f, 0.0f, 1.0f, 0);
    AddDecal(2, 100.0f, 768.0f + 128.0f, 0.0f, 1.0f, 0);
    RenderGround();
    RenderDirtMaps();
    RenderDecals();
    EXPECT_EQ(1u, QuadsMarked(MARK_DIRT + 0).size());
    EXPECT_EQ(0u, QuadsMarked(MARK_DIRT + 1).size());
    EXPECT_EQ(1u, QuadsMarked(MARK_DECAL + 1).size());
    EXPECT_EQ(0u, QuadsMarked(MARK_DECAL + 2).size());
}

// each gate: at its lower threshold it stays on, below it goes off, at the upper threshold it stays
// off, above it comes back
TEST_F(RenderTest, FrameRateGatesKeepTheirStateBetweenThresholds)
{
    struct Gate { int gate, lower, upper; } gates[] = {
        { GATE_TANKS, 15, 17 }, { GATE_PROJECTILES, 24, 26 }, { GATE_DECALS, 10, 16 },
        { GATE_OBSTACLES, 26, 28 }, { GATE_OBJECTS, 25, 27 }, { GATE_ENEMIES, 18, 20 },
        { GATE_VEHICLES, 17, 18 }, { GATE_PICKUPS, 19, 21 },
    };
    for (const Gate &g : gates)
    {
        struct Step { int fps, state; } steps[] = {
            { g.lower, 1 }, { g.lower - 1, 0 }, { g.lower, 0 }, { g.upper, 0 }, { g.upper + 1, 1 },
            { g.upper, 1 },
        };
        fpsGates[g.gate] = 1;
        for (const Step &s : steps)
        {
            frameRate = s.fps;
            EXPECT_EQ(s.state, UpdateFpsGate(g.gate)) << "gate " << g.gate << " at " << s.fps;
            EXPECT_EQ(s.state, fpsGates[g.gate]);
        }
    }
}

TEST_F(RenderTest, DecalsArePurgedBelowTenAndHiddenUntilAboveSixteen)
{
    maxDecals = 5000;
    for (int i = 0; i < 3; i++)
        AddDecal(i, 100.0f + 40.0f * i, 100.0f, 0.0f, 1.0f, 0);

    engine->SetFPS(10);   // at the threshold: kept and drawn
    RenderFunc();
    EXPECT_EQ(3, decals.count);
    EXPECT_EQ(3u, QuadsMarked(MARK_DECAL + 0).size() + QuadsMarked(MARK_DECAL + 1).size() +
                      QuadsMarked(MARK_DECAL + 2).size());

    engine->SetFPS(9);
    RenderFunc();
    EXPECT_EQ(0, decals.count);
    EXPECT_EQ(nullptr, decals.head);
    EXPECT_EQ(0, fpsGates[GATE_DECALS]);

    AddDecal(4, 100.0f, 100.0f, 0.0f, 1.0f, 0);
    struct Step { int fps; int count; bool drawn; } steps[] = {
        { 12, 1, false }, { 16, 1, false }, { 17, 1, true }, { 12, 1, true }, { 9, 0, false },
    };
    for (const Step &s : steps)
    {
        engine->SetFPS(s.fps);
        RenderFunc();
        EXPECT_EQ(s.count, decals.count) << "at " << s.fps;
        EXPECT_EQ(s.drawn, !QuadsMarked(MARK_DECAL + 4).empty()) << "at " << s.fps;
    }
}

TEST_F(RenderTest, EditorHidesDecalsButStillPurges)
{
    maxDecals = 5000;
    AddDecal(3, 100.0f, 100.0f, 0.0f, 1.0f, 0);
    editorLayer = 2;
    RenderFunc();
    EXPECT_TRUE(QuadsMarked(MARK_DECAL + 3).empty());
    EXPECT_EQ(1, decals.count);
    engine->SetFPS(5);
    RenderFunc();
    EXPECT_EQ(0, decals.count);
}

TEST_F(RenderTest, DecalIsDrawnWithItsAngleAndWhite)
{
    maxDecals = 5000;
    AddDecal(0, 200.0f, 100.0f, 1.570796325f, 1.0f, 0);
    decalSprites[0]->SetColor(0x12345678);
    RenderDecals();
    std::vector<const RecordedQuad *> q = QuadsMarked(MARK_DECAL);
    ASSERT_EQ(1u, q.size());
    EXPECT_EQ(0xFFFFFFFFu, q[0]->quad.v[0].col);
    // a quarter turn clockwise puts the top-left corner at the right of the top edge
    EXPECT_NEAR(216.0f, q[0]->quad.v[0].x, 0.01f);
    EXPECT_NEAR(84.0f, q[0]->quad.v[0].y, 0.01f);
}

TEST_F(RenderTest, DrawCircleGivesTwentyOneLinesAroundTheCentre)
{
    engine->ClearRecords();
    DrawCircle(100.0f, 50.0f, 10.0f, 20, 0xFF00FF00);
    const std::vector<RecordedLine> &lines = engine->Lines();
    ASSERT_EQ(21u, lines.size());
    EXPECT_FLOAT_EQ(lines[0].x1, lines[0].x2);   // the first line has no length
    EXPECT_FLOAT_EQ(110.0f, lines[0].x1);
    for (size_t i = 0; i < lines.size(); i++)
    {
        EXPECT_EQ(0xFF00FF00u, lines[i].color);
        EXPECT_FLOAT_EQ(0.5f, lines[i].z);
        EXPECT_NEAR(10.0f, hypotf(lines[i].x2 - 100.0f, lines[i].y2 - 50.0f), 0.001f);
        if (i > 0)
        {
            EXPECT_FLOAT_EQ(lines[i - 1].x2, lines[i].x1);
            EXPECT_FLOAT_EQ(lines[i - 1].y2, lines[i].y1);
        }
    }
    EXPECT_NEAR(110.0f, lines.back().x2, 0.001f);
    EXPECT_NEAR(50.0f, lines.back().y2, 0.001f);
}

TEST_F(RenderTest, DebugOverlayOutlines)
{
    maxDecals = 5000;
    AddGroundTile(1, 0, 0, 0, 96.0f, 96.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    AddDecal(0, 300.0f, 300.0f, 0.0f, 1.0f, 0);
    struct Case { int overlay; size_t decalLines, groundLines; } cases[] = {
        { 0, 0, 0 }, { 1, 21, 0 }, { 2, 21, 4 },
    };
    for (const Case &c : cases)
    {
        debugOverlay = c.overlay;
        RenderFunc();
        size_t decalLines = 0, groundLines = 0;
        for (const RecordedLine &l : engine->Lines())
        {
            EXPECT_FLOAT_EQ(0.5f, l.z);
            if (l.color == 0xFFFFFF00)
                decalLines++;
            if (l.color == 0x77CCCCCC)
                groundLines++;
        }
        EXPECT_EQ(c.decalLines, decalLines) << "overlay " << c.overlay;
        EXPECT_EQ(c.groundLines, groundLines) << "overlay " << c.overlay;
    }
}

// the passes index the sprite tables with node fields; a node outside them is skipped, not drawn
TEST_F(RenderTest, NodesOutsideTheSpriteTablesAreSkipped)
{
    GroundTile *tiles[3] = { new GroundTile(), new GroundTile(), new GroundTile() };
    tiles[0]->set = GROUND_SETS;
    tiles[1]->tile = -1;
    tiles[2]->set = 1;
    tiles[2]->tile = 2;
    DirtMap *dirt = new DirtMap();
    dirt->p = DIRT_TILES;
    dirt->scale = 4;
    Decal *decal = new Decal();
    decal->type = DECAL_SPRITES;
    for (GroundTile *t : tiles)
    {
        t->x = t->y = 100.0f;
        ListPush(grounds, t);
    }
    dirt->x = dirt->y = 100.0f;
    ListPush(dirtMaps, dirt);
    decal->x = decal->y = 100.0f;
    ListPush(decals, decal);
    RenderFunc();
    std::vector<const RecordedQuad *> ground;
    for (const RecordedQuad &q : engine->Quads())
        if (QuadMark(q) >= MARK_GROUND && QuadMark(q) < MARK_DIRT + 100)
            ground.push_back(&q);
    ASSERT_EQ(1u, ground.size());
    EXPECT_EQ(MARK_GROUND + 9 + 2, QuadMark(*ground[0]));
    EXPECT_TRUE(QuadsMarked(MARK_DECAL + DECAL_SPRITES).empty());
}
