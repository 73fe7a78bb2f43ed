// tests/world/test_near_index.cpp - the grids of the projectile hits and the decal cells change no result
#include "tests/fixtures/world_entities.h"

#include "engine/hgerect.h"
#include "world/near_index.h"

#include <math.h>

#include <sstream>
#include <string>

// a field of obstacles, crates and ground, some of them weak enough to break, under crossing fire. The
// boxes are larger than the gaps, so one shell meets several things, and the two newest obstacles (the
// head of the list) overlap in the middle of the field
static void BuildField()
{
    for (int r = 0; r < 12; r++)
        for (int c = 0; c < 16; c++)
        {
            float x = 40.0f + 48 * c, y = 40.0f + 48 * r;
            int kind = (c + 3 * r) % 7;
            if (kind < 3)
                AddObstacle(kind == 0 ? 3 : (kind == 1 ? 16 : 5), 0, x, y, 0, 20 + 15 * kind, 0, 1.0f);
            else if (kind < 5)
                AddObject(kind == 3 ? 0 : 6, 0, x, y, 0, 0, 0.95f, 25, 0, 1.0f);
            else if (kind == 5)
                AddObstacle(27, 0, x, y, 0, 100, 0, 0);   // a waypoint lets shells pass
        }
    AddObstacle(3, 0, 400, 300, 0, 15, 0, 1.0f);
    AddObstacle(3, 0, 410, 305, 0, 15, 0, 1.0f);
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 13; c++)
            AddGroundTile(1, (c + r) % 3 == 0 ? 7 : 2, 0, 0, 64.0f * c + 32, 64.0f * r + 32, 1.0f, 100, 0, 0);
}

static void Fire(int frame)
{
    for (int i = 0; i < 12; i++)
    {
        float angle = (float)((frame * 37 + i * 53) % 360) * PI / 180;
        float x = 20.0f + (frame * 71 + i * 97) % 760, y = 20.0f + (frame * 43 + i * 61) % 560;
        int type = i % 4 == 0 ? 8 : 4;   // electro bolts park where they hit, shells are removed
        AddProjectile(type == 8 ? 6 : 0, 1, type, x, y, x + 50, y, angle, 6.0f, 1.0f, 40, 10);
    }
}

// what the field holds after frames of fire, in list order
static std::string RunField(int frames)
{
    srand(7);
    BuildField();
    for (int f = 0; f < frames; f++)
    {
        Fire(f);
        UpdateProjectiles();
        UpdateObjects();
        UpdateObstacles();
    }
    std::ostringstream out;
    out.precision(9);
    for (const Obstacle *o = obstacles.head; o; o = o->next)
        out << "O" << o->type << ":" << o->life << " ";
    for (const LevelObject *o = objects.head; o; o = o->next)
        out << "B" << o->type << ":" << o->life << "@" << o->x << "," << o->y << " ";
    for (const Projectile *p = projectiles.head; p; p = p->next)
        out << "P" << p->type << "@" << p->x << "," << p->y << "/" << p->lifeLeft << " ";
    for (const Decal *d = decals.head; d; d = d->next)
        out << "D" << d->type << "@" << d->x << "," << d->y << " ";
    for (const Pickup *p = pickups.head; p; p = p->next)
        out << "K" << p->type << " ";
    out << "rand " << rand();
    return out.str();
}

TEST_F(WorldEntityTest, HitGridsChangeNoResult)
{
    for (int type : { 3, 5, 16 })
    {
        delete obstacleSprites[type];
        obstacleSprites[type] = new hgeSprite(0, 0, 0, 150, 90);
    }
    for (int type : { 0, 6 })
    {
        delete objectSprites[type];
        objectSprites[type] = new hgeSprite(0, 0, 0, 120, 120);
    }
    nearIndexesOff = true;
    std::string walked = RunField(60);
    EmptyAllLists();
    nearIndexesOff = false;
    std::string gridded = RunField(60);
    EXPECT_EQ(walked, gridded);
    // the fire broke things (removals inside the scans were part of the comparison) and left craters
    EXPECT_NE(std::string::npos, walked.find("D0@")) << walked.substr(0, 200);
    EXPECT_NE(std::string::npos, walked.find("D2@")) << walked.substr(0, 200);
}

// the decal cells answer as a walk of the list does: edges count, cell borders and far positions too,
// and a removed decal is gone from them
TEST_F(WorldEntityTest, DecalWithinAPixelAsTheListSays)
{
    struct Case { const char *what; float dx, dy, x, y; bool near; } cases[] = {
        { "same spot", 100, 100, 100, 100, true },
        { "one pixel off on both axes", 101, 99, 100, 100, true },
        { "a little more than a pixel", 101.01f, 100, 100, 100, false },
        { "across a cell border", 8.4f, 15.5f, 7.5f, 16.2f, true },
        { "negative side of the origin", -0.5f, -7.9f, 0.3f, -8.6f, true },
        { "far out", 3e12f, -2e12f, 3e12f, -2e12f, true },
        { "far out, the other way", 3e12f, -2e12f, 100, 100, false },
    };
    for (bool off : { true, false })
        for (const Case &c : cases)
        {
            EmptyAllLists();
            nearIndexesOff = off;
            AddDecal(0, c.dx, c.dy, 0, 1.0f, 0);
            EXPECT_EQ(c.near, DecalWithinAPixel(c.x, c.y)) << c.what << (off ? ", walked" : "");
            RemoveDecal(decals.head->id);
            EXPECT_FALSE(DecalWithinAPixel(c.x, c.y)) << c.what << ", removed";
        }
    nearIndexesOff = false;
}
