// tests/shell/test_render_projectiles.cpp - projectiles with shadows and trails, muzzle flashes, explosions and
// target marks as the recording engine receives them
#include "tests/fixtures/render.h"

#include "engine/hgeanim.h"
#include "engine/hgeparticle.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <functional>

enum
{
    MARK_PROJECTILE = 60000,   // + index; sprites 8 wide and 16 high, hot spot in the middle
    MARK_TANK = 61000,         // + index; 40 by 40
    MARK_ENEMY = 62000,        // + index; 30 by 30
    MARK_SMOKE = 63000,
    MARK_FLAME = 63100,
};

static float CentreX(const RecordedQuad &q) { return (q.quad.v[0].x + q.quad.v[2].x) / 2; }
static float CentreY(const RecordedQuad &q) { return (q.quad.v[0].y + q.quad.v[2].y) / 2; }
static float Width(const RecordedQuad &q) { return hypotf(q.quad.v[1].x - q.quad.v[0].x, q.quad.v[1].y - q.quad.v[0].y); }
static DWORD Colour(const RecordedQuad &q) { return q.quad.v[0].col; }

// a preset whose particles live one second and are born 30 a second
static std::string TrailPreset(float r, float g, float b)
{
    unsigned char record[PARTICLE_PRESET_SIZE] = { 0 };
    int32_t emission = 30;
    float values[] = { -1, 1, 1 };                       // system lifetime, particle life min and max
    memcpy(record + 4, &emission, 4);
    memcpy(record + 8, values, sizeof values);
    float speed[] = { 50, 50, 10, 10, 5, 5, 5, 5 };      // speeds and pulls the drawing sets to 0
    memcpy(record + 32, speed, sizeof speed);
    float sizes[] = { 1, 1, 0 };
    memcpy(record + 64, sizes, sizeof sizes);
    float colours[] = { r, g, b, 0.5f, r, g, b, 1.0f };
    memcpy(record + 88, colours, sizeof colours);
    return std::string((const char *)record, sizeof record);
}

class ProjectileRenderTest : public RenderTest
{
protected:
    float savedFrameDelta = 0;

    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (int i = 0; i < PROJECTILE_SPRITES; i++)
            Make(&projectileSprites[i], MARK_PROJECTILE + i, 8, 16, 4, 8);
        for (int i = 0; i < TANK_SPRITES; i++)
            Make(&tankSprites[i], MARK_TANK + i, 40, 40, 20, 20);
        for (int i = 0; i < ENEMY_SPRITES; i++)
            Make(&enemySprites[i], MARK_ENEMY + i, 30, 30, 15, 15);
        Make(&particleSprite, MARK_SMOKE, 4, 4, 2, 2);
        Make(&flameParticleSprite, MARK_FLAME, 4, 4, 2, 2);
        std::string dir = std::string(folder) + "/particles";
        ASSERT_EQ(0, mkdir(dir.c_str(), 0700));
        for (int n : { 1, 2, 3, 5, 6, 7, 8, 9 })
        {
            std::string path = dir + "/par" + std::to_string(n) + ".psi";
            FILE *f = fopen(path.c_str(), "wb");
            ASSERT_TRUE(f);
            std::string bytes = TrailPreset(0.2f, 0.1f, 0.9f);
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
        savedFrameDelta = frameDelta;
        frameDelta = 1.0f / 30;
        scrollChanged = 0;
        prevScrollX = prevScrollY = 0;
    }

    void TearDown() override
    {
        EmptyLists();
        frameDelta = savedFrameDelta;
        scrollChanged = 0;
        RenderTest::TearDown();
    }

    // silently, as a restart does
    static void EmptyLists()
    {
        restartPending = 1;
        ListEmpty(projectiles, [](int id) { RemoveProjectile(id, 0); });
        ListEmpty(muzzleFlashes, RemoveMuzzleFlash);
        ListEmpty(explosions, RemoveExplosion);
        ListEmpty(enemies, RemoveEnemy);
        while (targetMarks.head)
            RemoveTargetMark(targetMarks.head->tag);
        restartPending = 0;
    }

    Projectile *Shoot(int sprite, int type, float x, float y, float angle, int lifetime = 50)
    {
        AddProjectile(sprite, 1, type, x, y, 0, 0, angle, 8.0f, 1.0f, lifetime, 30);
        return projectiles.head;
    }

    void Frame()
    {
        engine->ClearRecords();
        hge->Gfx_BeginScene(0);
        RenderProjectiles();
        RenderMuzzleFlashes();
        RenderExplosions();
        RenderTargetMarks();
        hge->Gfx_EndScene();
    }
};

TEST_F(ProjectileRenderTest, ShadowThenBodyTurnedToTheHeading)
{
    scrollX = -10;
    scrollY = -20;
    debugOverlay = 1;
    Shoot(0, 4, 100, 50, 0);
    Frame();
    std::vector<const RecordedQuad *> quads = QuadsMarked(MARK_PROJECTILE + 0);
    ASSERT_EQ(2u, quads.size());
    EXPECT_EQ(0x22000000u, Colour(*quads[0]));
    EXPECT_FLOAT_EQ(92, CentreX(*quads[0]));
    EXPECT_FLOAT_EQ(34, CentreY(*quads[0]));
    EXPECT_EQ(0xFFFFFFFFu, Colour(*quads[1]));
    EXPECT_FLOAT_EQ(90, CentreX(*quads[1]));
    EXPECT_FLOAT_EQ(30, CentreY(*quads[1]));
    EXPECT_FLOAT_EQ(0.5f, QuadZ(*quads[1]));
    // heading 0 points the upright sprite to the right: its top edge runs down the screen
    EXPECT_NEAR(0, quads[1]->quad.v[1].x - quads[1]->quad.v[0].x, 1e-4);
    EXPECT_NEAR(8, quads[1]->quad.v[1].y - quads[1]->quad.v[0].y, 1e-4);
    int circle = 0;
    for (const RecordedLine &l : engine->Lines())
        circle += l.color == 0xFFFF00FF;
    EXPECT_EQ(21, circle);
}

// each projectile draws with its own sprite; only trails started at creation are drawn, each with its
// particle sprite
TEST_F(ProjectileRenderTest, EachTypeDrawsItsSpriteAndOnlyStartedTrails)
{
    struct Case { int type, sprite, trailMark; } cases[] = {
        { 0, 0, MARK_PROJECTILE + 1 },  { 1, 0, MARK_PROJECTILE + 1 },  { 2, 2, MARK_PROJECTILE + 3 },
        { 3, 4, 0 },                    { 4, 0, MARK_PROJECTILE + 1 },  { 5, 4, 0 },
        { 6, 2, MARK_PROJECTILE + 3 },  { 7, 2, MARK_PROJECTILE + 3 },  { 8, 6, 0 },
        { 9, 6, MARK_FLAME },           { 10, 6, 0 },                   { 11, 0, MARK_PROJECTILE + 1 },
    };
    for (const Case &c : cases)
    {
        EmptyLists();
        Shoot(c.sprite, c.type, 100, 50, 0);
        Frame();
        EXPECT_EQ(2u, QuadsMarked(MARK_PROJECTILE + c.sprite).size()) << c.type;   // shadow and body
        int trail = 0, others = 0;
        for (const RecordedQuad &q : engine->Quads())
        {
            if (QuadMark(q) == MARK_PROJECTILE + c.sprite)
                continue;
            if (c.trailMark && QuadMark(q) == c.trailMark)
                trail++;
            else
                others++;
        }
        EXPECT_EQ(c.trailMark ? 1 : 0, trail) << c.type;
        EXPECT_EQ(0, others) << c.type;
    }
}

TEST_F(ProjectileRenderTest, ShadowsGoInTheEditorAndBelowTheFrameRateGate)
{
    struct Step { const char *what; int editor, fps; size_t quads; } steps[] = {
        { "play at 30", 0, 30, 2 },
        { "editor", 2, 30, 1 },
        { "25 keeps the gate on", 0, 25, 2 },
        { "23 turns it off", 0, 23, 1 },
        { "25 keeps it off", 0, 25, 1 },
        { "27 turns it on", 0, 27, 2 },
    };
    Shoot(0, 4, 100, 50, 0);
    for (const Step &s : steps)
    {
        editorLayer = s.editor;
        frameRate = s.fps;
        Frame();
        EXPECT_EQ(s.quads, QuadsMarked(MARK_PROJECTILE + 0).size()) << s.what;
    }
}

TEST_F(ProjectileRenderTest, MortarShellsGrowTowardTheMiddleOfTheirFlight)
{
    struct Case { int type, lifetime, lifeLeft; float scale; } cases[] = {
        { 11, 60, 60, 1.0f }, { 11, 60, 45, 1.5f }, { 11, 60, 30, 2.0f }, { 11, 60, 1, 1 + 1.0f / 30 },
        { 1, 60, 30, 2.0f },  { 11, 61, 61, 1 - 1.0f / 30 },   // an odd flight's middle is its half, rounded down
        { 11, 1, 1, 1.0f },   { 11, 0, 0, 1.0f },  { 11, INT_MIN, INT_MIN, 1.0f }, { 4, 60, 30, 1.0f },
    };
    for (const Case &c : cases)
    {
        EmptyLists();
        Projectile *p = Shoot(0, c.type, 100, 50, 0, c.lifetime);
        p->lifeLeft = c.lifeLeft;
        Frame();
        std::vector<const RecordedQuad *> quads = QuadsMarked(MARK_PROJECTILE + 0);
        ASSERT_EQ(2u, quads.size());
        EXPECT_NEAR(8, Width(*quads[0]), 1e-3) << c.type << " " << c.lifetime << " " << c.lifeLeft;   // shadow
        EXPECT_NEAR(8 * c.scale, Width(*quads[1]), 1e-3) << c.type << " " << c.lifetime << " " << c.lifeLeft;
    }
}

// the cannon shell's sprite is 16 high: its trail is emitted 10 pixels behind it. the camera moves in the
// shell's first frame, and no particle is strewn between the place the trail was made and the shell
TEST_F(ProjectileRenderTest, ShellTrailParticlesStayInTheWorldWhereTheyAreBorn)
{
    prevScrollX = -46;
    scrollX = -50;
    scrollY = prevScrollY = -30;
    scrollChanged = 1;
    Projectile *p = Shoot(0, 4, 200, 100, 0);
    Frame();
    float ex, ey, tx, ty;
    p->trail->GetPosition(&ex, &ey);
    EXPECT_FLOAT_EQ(190, ex);
    EXPECT_FLOAT_EQ(100, ey);
    p->trail->GetTransposition(&tx, &ty);
    EXPECT_EQ(-50, tx);
    EXPECT_EQ(-30, ty);
    EXPECT_EQ(0, p->trailUnplaced);
    EXPECT_EQ(0, p->trail->info.fSpeedMax + p->trail->info.fGravityMax + p->trail->info.fRadialAccelMax +
                     p->trail->info.fTangentialAccelMax);
    std::vector<const RecordedQuad *> first = QuadsMarked(MARK_PROJECTILE + 1);
    ASSERT_EQ(1u, first.size());
    EXPECT_FLOAT_EQ(140, CentreX(*first[0]));
    EXPECT_FLOAT_EQ(70, CentreY(*first[0]));
    EXPECT_FLOAT_EQ(0.49f, QuadZ(*first[0]));

    p->x = 230;                                  // the next frame's position, the camera still
    scrollChanged = 0;
    for (int f = 0; f < 2; f++)
        Frame();
    EXPECT_EQ(230, p->trailX);
    std::vector<const RecordedQuad *> later = QuadsMarked(MARK_PROJECTILE + 1);
    ASSERT_EQ(3u, later.size());
    float leftmost = 1e9f;
    for (const RecordedQuad *q : later)
    {
        EXPECT_GE(CentreX(*q), 140 - 1e-3);
        EXPECT_LE(CentreX(*q), 170 + 1e-3);
        EXPECT_FLOAT_EQ(70, CentreY(*q));
        leftmost = std::min(leftmost, CentreX(*q));
    }
    EXPECT_FLOAT_EQ(140, leftmost);              // the first particle has not moved

    // the camera moves on: the particles go with the ground
    prevScrollX = -50;
    scrollX = -54;
    scrollChanged = 1;
    Frame();
    leftmost = 1e9f;
    for (const RecordedQuad *q : QuadsMarked(MARK_PROJECTILE + 1))
        leftmost = std::min(leftmost, CentreX(*q));
    EXPECT_FLOAT_EQ(136, leftmost);

    // parked, the trail stays where the projectile was last drawn
    ParkProjectile(p);
    scrollChanged = 0;
    Frame();
    EXPECT_EQ(230, p->trailX);
    p->trail->GetPosition(&ex, &ey);
    EXPECT_FLOAT_EQ(220, ex);
}

TEST_F(ProjectileRenderTest, FlameTrailGrowsDarkerAndLargerAndThickensWhileItFlies)
{
    scrollX = -300;
    scrollY = -200;
    Projectile *p = Shoot(6, 9, 500, 400, 0, 70);
    p->lifeLeft = 69;
    hgeParticleSystemInfo &info = p->trail->info;
    int emission = info.nEmission;
    Frame();
    EXPECT_EQ(emission, info.nEmission);         // odd lifeLeft
    std::vector<const RecordedQuad *> quads = QuadsMarked(MARK_FLAME);
    ASSERT_EQ(1u, quads.size());
    EXPECT_FLOAT_EQ(190, CentreX(*quads[0]));    // 10 behind the flame, on the screen
    EXPECT_FLOAT_EQ(200, CentreY(*quads[0]));
    p->lifeLeft = 68;
    Frame();
    EXPECT_EQ(emission + 1, info.nEmission);
    // the first frame's particle has not jumped by the scroll
    for (const RecordedQuad *q : QuadsMarked(MARK_FLAME))
        EXPECT_NEAR(190, CentreX(*q), 1e-3);
    EXPECT_FLOAT_EQ(1 + 2 * 0.008f, info.fSizeStart);
    EXPECT_NEAR(0.070588f, info.colColorEnd.a, 1e-6);

    ParkProjectile(p);                           // no more thickening once it stopped
    emission = info.nEmission;
    for (int f = 0; f < 300; f++)
        Frame();
    EXPECT_EQ(emission, info.nEmission);
    EXPECT_NEAR(0.58730161f, info.colColorStart.r, 1e-3);
    EXPECT_NEAR(0.26190478f, info.colColorStart.g, 1e-3);
    EXPECT_NEAR(0.1031746f, info.colColorStart.b, 1e-3);
    EXPECT_NEAR(0.75f, info.colColorStart.a, 0.051f);   // raised while at most 0.7
    EXPECT_NEAR(1 + 302 * 0.008f, info.fSizeStart, 1e-3);
}

// one flash drawn at a time; tank 0 stands at (300, 200) with its turret to the right, tread frame 1
TEST_F(ProjectileRenderTest, MuzzleFlashesFollowWhatTheyAreBoundTo)
{
    struct Case
    {
        const char *what;
        std::function<void()> add;
        bool drawn;
        float x, y, z;                // the quad's centre: flashes of types 0 and 4 hang from their muzzle
        DWORD colour;
        int frame;                    // after 0.06 s
    } cases[] = {
        { "charge flash tinted at the muzzle", [] { AddMuzzleFlash(4, 0, 7, 0, 0, 0, 1, 1, -1); },
          true, 337, 200, 0.598f, 0x5AFFD28C, 1 },
        { "muzzle flash untinted", [] { AddMuzzleFlash(0, 0, 7, 0, 0, 0, 1, 1, 0); },
          true, 337, 200, 0.598f, 0xFFFFFFFF, 1 },
        { "laser piece 100 out", [] { AddMuzzleFlash(5, 0, 1, 0, 0, 0, 1, 1, 100); },
          true, 400, 200, 0.598f, 0xD7FF6464, 1 },
        { "laser piece too far to show", [] { AddMuzzleFlash(5, 0, 1, 0, 0, 0, 1, 1, 1000); },
          true, 1300, 200, 0.598f, 0x00FF6464, 1 },
        // a peer's tread frame reads the body through the body's clamp, never another tank sprite
        { "a tread frame outside the table", [] {
              players[0].trackFrame = 99;
              AddMuzzleFlash(0, 0, 7, 0, 0, 0, 1, 1, 0);
          },
          true, 337, 200, 0.598f, 0xFFFFFFFF, 1 },
        { "a tread frame of a ring sprite", [] {
              players[0].trackFrame = 5;
              tankSprites[5]->SetTextureRect(MARK_TANK + 5, 0, 100, 40);
              AddMuzzleFlash(0, 0, 7, 0, 0, 0, 1, 1, 0);
          },
          true, 337, 200, 0.598f, 0xFFFFFFFF, 1 },
        { "a tread frame below the table", [] {
              players[0].trackFrame = -3;
              AddMuzzleFlash(0, 0, 7, 0, 0, 0, 1, 1, 0);
          },
          true, 337, 200, 0.598f, 0xFFFFFFFF, 1 },
        { "a slot that does not exist", [] { AddMuzzleFlash(0, 0, 7, 0, 0, 0, 40, 1, 0); },
          false, 0, 0, 0, 0, 1 },
        { "turret flash at its barrel", [] {
              AddEnemy(2, 0, 1, 0, 500, 500, HALF_PI, 0, 3, 1, 100, 0, 1, 0, 40, 450);
              AddMuzzleFlash(0, 0, 7, 500, 500, 0, FLASH_OWNER_TURRET, enemies.head->id, 0);
          },
          true, 500, 532, 0.61f, 0xFFFFFFFF, 1 },
        { "turret gone", [] { AddMuzzleFlash(0, 0, 7, 500, 500, 0, FLASH_OWNER_TURRET, 999, 0); },
          false, 0, 0, 0, 0, 1 },
        { "exhaust behind its rocket", [] {
              AddProjectile(2, 1, 6, 600, 300, 0, 0, 0, 3.2f, 1, 60, 50);
              AddMuzzleFlash(1, 0, 7, 600, 300, 0, FLASH_OWNER_EXHAUST, projectiles.head->id, 0);
          },
          true, 581, 300, 0.49f, 0xFFFFFFFF, 1 },
        { "exhaust of a rocket that is gone", [] { AddMuzzleFlash(1, 0, 7, 600, 300, 0, FLASH_OWNER_EXHAUST, 999, 0); },
          false, 0, 0, 0, 0, 1 },
        { "puff behind its rocket, fading", [] {
              AddProjectile(2, 1, 6, 600, 300, 0, 0, 0, 3.2f, 1, 60, 50);
              AddMuzzleFlash(2, 0, 7, 700, 300, 0, FLASH_OWNER_PUFF, projectiles.head->id, 0);
          },
          true, 684, 300, 0.62f, 0xFDFFFFFF, 0 },
        { "puff after its rocket ended", [] { AddMuzzleFlash(2, 0, 7, 700, 300, 0, FLASH_OWNER_PUFF, 999, 0); },
          true, 700, 300, 0.62f, 0xFDFFFFFF, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyLists();
        players[0].x = 300;
        players[0].y = 200;
        players[0].turretAngle = 0;
        players[0].trackFrame = 1;
        c.add();
        MuzzleFlash *m = muzzleFlashes.head;
        frameDelta = 0.06f;                      // 20 frames a second: one frame on
        engine->ClearRecords();
        hge->Gfx_BeginScene(0);
        RenderMuzzleFlashes();
        hge->Gfx_EndScene();
        frameDelta = 1.0f / 30;
        const std::vector<RecordedQuad> &quads = engine->Quads();
        ASSERT_EQ(c.drawn ? 1u : 0u, quads.size()) << c.what;
        bool exhaustGone = m->owner == FLASH_OWNER_EXHAUST && !c.drawn;
        EXPECT_EQ(exhaustGone, !m->anim->IsPlaying()) << c.what;   // stopped for the frame callback to remove
        if (!exhaustGone)
        {
            EXPECT_EQ(c.frame, m->anim->GetFrame()) << c.what;  // advanced, also when not drawn
        }
        if (!c.drawn)
            continue;
        EXPECT_NEAR(c.x, CentreX(quads[0]), 1e-3) << c.what;
        EXPECT_NEAR(c.y, CentreY(quads[0]), 1e-3) << c.what;
        EXPECT_FLOAT_EQ(c.z, QuadZ(quads[0])) << c.what;
        EXPECT_EQ(c.colour, Colour(quads[0])) << c.what;
    }
}

TEST_F(ProjectileRenderTest, PuffsFadeUntilTheyStopAndFlashesFarOffScreenWait)
{
    struct Case { int type; int frames; DWORD lastAlpha; } cases[] = { { 2, 123, 9 }, { 3, 31, 7 } };
    for (const Case &c : cases)
    {
        EmptyLists();
        AddMuzzleFlash(c.type, 0, 7, 100, 100, 0, FLASH_OWNER_PUFF, 999, 0);
        MuzzleFlash *m = muzzleFlashes.head;
        for (int f = 1; f < c.frames; f++)
            RenderMuzzleFlashes();
        EXPECT_TRUE(m->anim->IsPlaying()) << c.type;
        RenderMuzzleFlashes();
        EXPECT_EQ(c.lastAlpha, m->anim->GetColor() >> 24) << c.type;
        EXPECT_FALSE(m->anim->IsPlaying()) << c.type;
    }

    // the margin is 320 pixels around the screen, measured at the flash's place of creation
    scrollX = -1000;
    AddMuzzleFlash(2, 0, 7, 1000 - 320, 100, 0, FLASH_OWNER_PUFF, 999, 0);
    MuzzleFlash *outside = muzzleFlashes.head;
    AddMuzzleFlash(2, 0, 7, 1000 - 319, 100, 0, FLASH_OWNER_PUFF, 999, 0);
    MuzzleFlash *inside = muzzleFlashes.head;
    RenderMuzzleFlashes();
    EXPECT_EQ(0xFFu, outside->anim->GetColor() >> 24);
    EXPECT_EQ(0xFDu, inside->anim->GetColor() >> 24);
}

TEST_F(ProjectileRenderTest, ExplosionsAnimateAtTheirDepthsWithTheirParticles)
{
    struct Case { int type; float z; int particles; } cases[] = {
        { EXPLOSION_BLAST, 0.63f, MARK_SMOKE }, { EXPLOSION_ELECTRO, 0.63f, MARK_PROJECTILE + 7 },
        { EXPLOSION_BURNING, 0.4f, 0 },
    };
    scrollX = -10;
    scrollY = -20;
    for (const Case &c : cases)
    {
        EmptyLists();
        projectileSprites[7]->SetZ(0.5f);
        AddExplosion(c.type, 0, 7, 100, 100, 0);
        Explosion *e = explosions.head;
        frameDelta = 0.07f;                      // one frame on at 20 and at 15 frames a second
        Frame();
        EXPECT_EQ(1, e->anim->GetFrame()) << c.type;
        std::vector<const RecordedQuad *> blast;
        for (const RecordedQuad &q : engine->Quads())
            if (QuadMark(q) < MARK_PROJECTILE)
                blast.push_back(&q);
        ASSERT_EQ(1u, blast.size()) << c.type;
        EXPECT_FLOAT_EQ(c.z, QuadZ(*blast[0])) << c.type;
        EXPECT_NEAR(64 * 1.05f, Width(*blast[0]), 1e-3) << c.type;
        EXPECT_FLOAT_EQ(90, CentreX(*blast[0])) << c.type;
        EXPECT_FLOAT_EQ(80, CentreY(*blast[0])) << c.type;
        if (c.particles)
        {
            std::vector<const RecordedQuad *> parts = QuadsMarked(c.particles);
            ASSERT_FALSE(parts.empty()) << c.type;
            EXPECT_FLOAT_EQ(90, CentreX(*parts[0])) << c.type;
            EXPECT_FLOAT_EQ(80, CentreY(*parts[0])) << c.type;
            // smoke at its own depth; the sparks keep the z their sprite holds
            EXPECT_FLOAT_EQ(c.type == EXPLOSION_BLAST ? 0.56f : 0.5f, QuadZ(*parts[0])) << c.type;
        }
    }
}

TEST_F(ProjectileRenderTest, LaserGlowSwingsWithItsTurretAtAFixedDistance)
{
    players[2].x = 300;
    players[2].y = 300;
    players[2].turretAngle = 0;
    AddExplosion(EXPLOSION_LASER_GLOW, 0, 7, 340, 300, 3);
    Explosion *e = explosions.head;
    Frame();
    EXPECT_NEAR(340, e->x, 1e-3);
    players[2].turretAngle = HALF_PI;
    Frame();
    EXPECT_NEAR(300, e->x, 1e-3);
    EXPECT_NEAR(340, e->y, 1e-3);
    EXPECT_EQ(0xFFFF6464u, e->anim->GetColor());
    const hgeColorRGB &start = e->particles->info.colColorStart, &end = e->particles->info.colColorEnd;
    EXPECT_EQ(1.0f, start.a);
    EXPECT_EQ(1.0f, start.r);
    EXPECT_NEAR(100 / 255.0f, start.g, 1e-6);
    EXPECT_NEAR(18 / 255.0f, end.a, 1e-6);
    EXPECT_NEAR(100 / 255.0f, end.b, 1e-6);
}

TEST_F(ProjectileRenderTest, TargetMarksTurnNearTheScreenOnly)
{
    AddTargetMark(0, 7, 100, 100, 0, 0);
    TargetMark *near = targetMarks.head;
    AddTargetMark(0, 7, 1024 + 64, 100, 0, 1);
    TargetMark *far = targetMarks.head;
    frameDelta = 0.11f;                          // 10 frames a second
    Frame();
    EXPECT_EQ(1, near->anim->GetFrame());
    EXPECT_EQ(0, far->anim->GetFrame());
    ASSERT_EQ(1u, engine->Quads().size());
    EXPECT_FLOAT_EQ(0.35f, QuadZ(engine->Quads()[0]));
    EXPECT_FLOAT_EQ(100, CentreX(engine->Quads()[0]));
    for (int f = 0; f < 7; f++)
        Frame();
    EXPECT_EQ(0, near->anim->GetFrame());        // round and round while the mark stands
    EXPECT_TRUE(near->anim->IsPlaying());
}
