// tests/world/test_projectile_motion.cpp - each projectile type's motion per frame, its expiry and crater, and
// the walk over a list that shrapnel grows
#include "tests/world/projectile_world.h"

#include <climits>
#include <math.h>

#include <algorithm>
#include <vector>

TEST_F(ProjectileWorldTest, StraightTypesStepOnceAndRocketsThreeTimesWithAPuffAfterEach)
{
    struct Case { int type, sprite, steps, puffs; } cases[] = {
        { 0, 0, 1, 0 }, { 1, 0, 1, 0 }, { 3, 4, 1, 0 }, { 4, 0, 1, 0 }, { 5, 4, 1, 0 },
        { 11, 0, 1, 0 }, { 12, 0, 1, 0 }, { 2, 2, 3, 3 }, { 6, 2, 3, 3 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        AddProjectile(c.sprite, 1, c.type, 500, 400, 0, 0, 0.6f, 5.0f, 0.9f, 10, 30);
        Projectile *p = projectiles.head;
        UpdateProjectiles();
        ASSERT_EQ(p, projectiles.head) << c.type;
        EXPECT_FLOAT_EQ(4.5f, p->speed) << c.type;            // the multiplier acts before the steps
        float dx = cosf(0.6f) * 4.5f, dy = sinf(0.6f) * 4.5f;
        EXPECT_NEAR(500 + c.steps * dx, p->x, 1e-3) << c.type;
        EXPECT_NEAR(400 + c.steps * dy, p->y, 1e-3) << c.type;
        EXPECT_EQ(9, p->lifeLeft) << c.type;
        EXPECT_FLOAT_EQ(p->x - 4, p->rect->x1) << c.type;     // the hit box follows the end position
        EXPECT_FLOAT_EQ(p->y + 4, p->rect->y2) << c.type;
        ASSERT_EQ(c.puffs, muzzleFlashes.count) << c.type;
        // newest first: puff k lies within a pixel up and left of the position after step k
        int k = c.puffs;
        for (MuzzleFlash *m = muzzleFlashes.head; m; m = m->next, k--)
        {
            EXPECT_EQ(2, m->type) << c.type;
            EXPECT_EQ(FLASH_OWNER_PUFF, m->owner) << c.type;
            EXPECT_EQ(p->id, m->ownerId) << c.type;
            EXPECT_EQ(7, m->lastFrame) << c.type;
            float ox = m->x - (500 + k * dx), oy = m->y - (400 + k * dy);
            EXPECT_TRUE(ox >= -1.001f && ox <= 0.001f && oy >= -1.001f && oy <= 0.001f) << c.type << " " << k;
        }
    }
}

// the missile flies 9 pixels a frame: it reaches the aim point 300 pixels out in the first step of frame
// 34 and turns by 0.025 in each of that frame's two later steps
TEST_F(ProjectileWorldTest, GuidedMissileFliesStraightToTheAimDistanceThenHomesOnItsShootersMark)
{
    Tank(0, 0, 0);
    AddTargetMark(0, 7, 300, 300, 0, 0);
    AddTargetMark(0, 7, 300, -300, 0, 1);     // another player's mark is not followed
    Projectile *p = Shoot(2, 1, 7, 0, 0, 0, 3.0f, 160, 90, 300, 0);
    for (int frame = 1; frame <= 33; frame++)
        UpdateProjectiles();
    EXPECT_EQ(297, p->x);
    EXPECT_EQ(0, p->homing);
    EXPECT_EQ(0, p->angle);
    EXPECT_EQ(3 * 33, CountFlashes(2, FLASH_OWNER_PUFF));

    UpdateProjectiles();
    EXPECT_EQ(1, p->homing);
    EXPECT_NEAR(0.05f, p->angle, 1e-5);       // toward the mark below

    // a mark that its shooter moves is followed from the next frame on
    RemoveTargetMark(0);
    AddTargetMark(0, 7, 600, -300, 0, 0);
    UpdateProjectiles();
    EXPECT_LT(sinf(p->angle), 0.0f);
    EXPECT_EQ(1, projectiles.count);
}

TEST_F(ProjectileWorldTest, GuidedMissileMeasuresBothDistancesFromWhereItsShooterStandsNow)
{
    struct Case { const char *what; float tankX; bool mark; int framesAlive; float angle; } cases[] = {
        // aim point 300 out, the tank now beyond it: the missile is farther from it than the aim point
        { "tank drove past the aim point", 600, true, -1, 0.05f },
        { "no mark: removed once it homes", 600, false, 0, 0 },
        { "no mark, shooter behind the launch point", -100, false, 33, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Tank(0, c.tankX, 0);
        if (c.mark)
            AddTargetMark(0, 7, 300, 300, 0, 0);
        int id = Shoot(2, 1, 7, 0, 0, 0, 3.0f, 160, 90, 300, 0)->id;
        int frames = 0;
        while (Exists(id) && frames < 60)
        {
            UpdateProjectiles();
            frames++;
            if (c.framesAlive < 0)
                break;
        }
        if (c.framesAlive < 0)
        {
            ASSERT_TRUE(Exists(id)) << c.what;
            EXPECT_NEAR(c.angle, projectiles.head->angle, 1e-5) << c.what;
        }
        else
        {
            EXPECT_EQ(c.framesAlive + 1, frames) << c.what;   // removed in the frame after framesAlive
        }
    }
}

// the bolt's wobble draws the same random numbers wherever the turret points, so two bolts fired with
// the same seed differ only by the pull toward the turret
TEST_F(ProjectileWorldTest, ElectroBoltWobblesAndFromItsSecondFrameFollowsTheTurret)
{
    auto angleAfter = [this](float turret, int frames) {
        EmptyAllLists();
        Tank(0, 0, 0).turretAngle = turret;
        srand(7);
        Projectile *p = Shoot(6, 1, 8, 22.5f, 0, 0, 4.5f, 5, 13);
        for (int f = 0; f < frames; f++)
            UpdateProjectiles();
        EXPECT_EQ(14 * frames, CountFlashes(3, FLASH_OWNER_PUFF));
        EXPECT_TRUE(p->turnRate == 1.85f || p->turnRate == 2.85f) << p->turnRate;
        return p->angle;
    };
    float first = angleAfter(1.0f, 1);
    EXPECT_NE(0.0f, first);                                   // it wobbles
    EXPECT_EQ(first, angleAfter(5.5f, 1));                    // but is not pulled yet
    float towardLeft = angleAfter(1.0f, 2), towardRight = angleAfter(5.5f, 2);
    EXPECT_GT(towardLeft - towardRight, 14 * 2 * 1.85f / 30 * 0.9f);
}

TEST_F(ProjectileWorldTest, FlameFliesJitteredThenBurnsSixtyFramesWhereItWasLastDrawn)
{
    Projectile *p = Shoot(6, 1, 9, 100, 100, 0, 7.6f, 70, 20);
    int id = p->id;
    float lastX = 100, lastY = 100;
    int frame = 0;
    while (p->stopped == 0)
    {
        frame++;
        UpdateProjectiles();
        if (p->stopped)
            break;
        float dx = p->x - lastX, dy = p->y - lastY;
        EXPECT_TRUE(fabsf(dx - 7.6f) < 1e-3 || fabsf(dx - 6.1f) < 1e-3 || fabsf(dx - 9.1f) < 1e-3) << dx;
        EXPECT_LE(fabsf(dy), 1.5f + 1e-3) << frame;
        lastX = p->trailX = p->x;                             // as the drawing keeps it
        lastY = p->trailY = p->y;
    }
    EXPECT_EQ(40, frame);                                      // flew while lifeLeft was 70 .. 32
    EXPECT_EQ(59, p->lifeLeft);
    EXPECT_EQ(-100, p->x);
    EXPECT_EQ(0, p->speed);
    EXPECT_EQ(0, p->trail->info.nEmission);
    while (Exists(id))
    {
        frame++;
        UpdateProjectiles();
    }
    EXPECT_EQ(40 + 59, frame);
    ASSERT_EQ(3, explosions.count);                            // at lifeLeft 60, 40 and 20
    EXPECT_EQ(3, explosions.burningCount);
    for (Explosion *e = explosions.head; e; e = e->next)
    {
        EXPECT_EQ(EXPLOSION_BURNING, e->type);
        EXPECT_EQ(lastX, e->x);
        EXPECT_EQ(lastY, e->y);
    }
}

TEST_F(ProjectileWorldTest, LaserLeavesSevenBeamPiecesPerFrameEachWithItsDistanceFromTheTank)
{
    Tank(0, 0, 0);
    int id = Shoot(6, 1, 10, 22.5f, 0, 0, 4.8f, 13, 13)->id;
    UpdateProjectiles();
    std::vector<float> distances;
    for (MuzzleFlash *m = muzzleFlashes.head; m; m = m->next)
    {
        EXPECT_EQ(5, m->type);
        EXPECT_EQ(1, m->owner);
        EXPECT_EQ(1, m->lastFrame);
        distances.push_back(m->distance);
    }
    ASSERT_EQ(7u, distances.size());
    std::sort(distances.begin(), distances.end());
    for (int k = 0; k < 7; k++)
        EXPECT_NEAR(22.5f + 4.8f * k, distances[k], 1e-3) << k;   // measured before each step
    for (int frame = 2; frame <= 12; frame++)
        UpdateProjectiles();
    EXPECT_EQ(7 * 12, CountFlashes(5, 1));
    EXPECT_TRUE(Exists(id));
    UpdateProjectiles();
    EXPECT_FALSE(Exists(id));
}

// a bullet that ends where it stands; the crater is decal 2, the ground's own marks are splinters
TEST_F(ProjectileWorldTest, ExpiryLeavesACraterOnlyOnMarkableGroundWithoutOneNearby)
{
    struct Tile { int set; float x, y; };
    struct Case
    {
        const char *what;
        float x, y;
        std::vector<Tile> tiles;
        std::vector<std::pair<float, float>> marks;
        int craters;
    } cases[] = {
        { "over ground", 100, 100, { { 0, 96, 96 } }, {}, 1 },
        { "over ground of set 7 only", 100, 100, { { 7, 96, 96 } }, {}, 0 },
        { "set 7 with another layer's tile", 100, 100, { { 7, 96, 96 }, { 3, 96, 96 } }, {}, 1 },
        { "a tile of the next cell", 100, 100, { { 0, 160, 96 } }, {}, 0 },
        { "outside the map", 100, 100, {}, {}, 0 },
        { "a mark within a pixel", 100, 100, { { 0, 96, 96 } }, { { 101, 99 } }, 0 },
        { "a mark 1.5 pixels off on one axis", 100, 100, { { 0, 96, 96 } }, { { 100, 101.5f } }, 1 },
        // the cell takes whole pixels truncated toward zero: just left of the map is still cell 1
        { "just left of the map", -10, -10, { { 0, 32, 32 } }, {}, 1 },
        { "a position that is not a number", NAN, 100, { { 0, 32, 96 } }, {}, 0 },
        { "far beyond the map", 1e30f, -1e30f, { { 0, 32, 32 } }, {}, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        for (const Tile &t : c.tiles)
            AddGroundTile(1, t.set, 0, 0, t.x, t.y, 1.0f, 0, 0, 0);
        for (auto &m : c.marks)
            AddDecal(DECAL_SPLINTERS, m.first, m.second, 0, 1.0f, 0);
        Shoot(4, 1, 5, c.x, c.y, 0, 0, 1, 4);
        UpdateProjectiles();
        EXPECT_EQ(0, projectiles.count) << c.what;
        int craters = 0;
        for (Decal *d = decals.head; d; d = d->next)
            craters += d->type == DECAL_IMPACT;
        EXPECT_EQ(c.craters, craters) << c.what;
    }
}

TEST_F(ProjectileWorldTest, ProjectileEndsInTheFrameItsLifeRunsOut)
{
    struct Case { int lifetime, lastFrame; } cases[] = { { 3, 3 }, { 1, 1 }, { 0, 1 }, { -5, 1 }, { INT_MIN, 1 } };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        int id = Shoot(0, 1, 4, 100, 100, 0, 1, c.lifetime, 30)->id;
        int frames = 0;
        while (Exists(id) && frames < 10)
        {
            UpdateProjectiles();
            frames++;
        }
        EXPECT_EQ(c.lastFrame, frames) << c.lifetime;
    }
}

TEST_F(ProjectileWorldTest, ShotsThatSteerByTheirShooterButNameNoneEndInTheirFirstFrame)
{
    for (int type : { 7, 8, 10 })
        for (int owner : { 0, 33, -1, INT_MIN })
        {
            EmptyAllLists();
            Shoot(type == 7 ? 2 : 6, owner, type, 100, 100, 0, 3, 50, 10, 300, 0);
            UpdateProjectiles();
            EXPECT_EQ(0, projectiles.count) << type << " " << owner;
            EXPECT_EQ(0, muzzleFlashes.count) << type << " " << owner;
        }
}

// shrapnel enters at the head: after the head itself ended the walk goes on behind the newest piece
TEST_F(ProjectileWorldTest, ShrapnelOfAMortarAtTheHeadFliesInTheSameFrameButTheNewestPiece)
{
    struct Case { const char *what; bool behindABullet; int moved; } cases[] = {
        { "mortar at the head", false, 9 },
        { "mortar behind a bullet", true, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Shoot(0, 1, 11, 200, 200, 0, 0, 1, 30);
        if (c.behindABullet)
            Shoot(4, 1, 5, 900, 900, 0, 0, 5, 4);
        UpdateProjectiles();
        int pieces = 0, moved = 0;
        for (Projectile *p = projectiles.head; p; p = p->next)
        {
            if (p->type != 3)
                continue;
            pieces++;
            float d = hypotf(p->x - 200, p->y - 200);
            EXPECT_TRUE(fabsf(d) < 1e-3 || fabsf(d - 4) < 1e-3) << c.what << " " << d;
            moved += d > 1;
        }
        EXPECT_EQ(10, pieces) << c.what;
        EXPECT_EQ(c.moved, moved) << c.what;
        if (!c.behindABullet)
        {
            EXPECT_EQ(200, projectiles.head->x) << c.what;   // the newest piece waits for the next frame
        }
    }
}
