// tests/world/test_near_index.cpp - the grids of the projectile hits and the decal cells change no result
#include "tests/fixtures/world_entities.h"

#include "engine/hgerect.h"
#include "world/contact.h"
#include "world/near_index.h"

#include <math.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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

// every node that meets a box near it is among the grid's answer, which is in list order; false names the
// first query that missed one or answered out of order
static ::testing::AssertionResult GridAnswersAsTheListDoes(float x, float y, const hgeRect &box)
{
    if (!NearQuery(objectGrid, objects, x, y, 100, &box))
        return ::testing::AssertionFailure() << "no grid at (" << x << ", " << y << ")";
    std::vector<const LevelObject *> inList;
    for (const LevelObject *o = objects.head; o; o = o->next)
        inList.push_back(o);
    size_t last = 0;
    for (size_t k = 0; k < objectGrid.found.size(); k++)
    {
        size_t at = std::find(inList.begin(), inList.end(), objectGrid.found[k]) - inList.begin();
        if (at == inList.size() || (k > 0 && at <= last))
            return ::testing::AssertionFailure() << "out of list order at (" << x << ", " << y << ")";
        last = at;
    }
    for (const LevelObject *o : inList)
        if (InSquareWindow(x, y, o->x, o->y, 100) && o->rect->Intersect(&box) &&
            std::find(objectGrid.found.begin(), objectGrid.found.end(), o) == objectGrid.found.end())
            return ::testing::AssertionFailure() << "missed the object at (" << o->x << ", " << o->y
                                                 << ") asked at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// the objects' grid follows what happens to them: steps within a cell and across cells, a jump beyond
// where any stood, a place that is no number and one back again, a box that grows, and removals
TEST_F(WorldEntityTest, ObjectGridFollowsMovesBoxesAndRemovals)
{
    for (int i = 0; i < 80; i++)
        AddObject(0, 0, 100.0f + 37 * (i % 10), 100.0f + 29 * (i / 10), 0, 0, 0.95f, 30, 0, 1.0f);
    for (LevelObject *o = objects.head; o; o = o->next)
    {
        o->radius = 8;
        o->rect->SetRadius(o->x, o->y, 8);
    }
    auto nth = [](int n) {
        LevelObject *o = objects.head;
        while (n-- > 0 && o->next)
            o = o->next;
        return o;
    };
    // moves a node by hand and tells the grid, as every mover does
    auto place = [](LevelObject *o, float x, float y, int radius) {
        float fromX = o->x, fromY = o->y;
        o->x = x;
        o->y = y;
        o->radius = radius;
        o->rect->SetRadius(x, y, (float)radius);
        NearMoved(objectGrid, objects, o, fromX, fromY);
    };
    struct Step { const char *what; int node; float x, y; int radius; bool remove; } steps[] = {
        { "a pixel within its cell", 5, 101, 100, 8, false },
        { "across a cell border", 5, 140, 130, 8, false },
        { "far beyond every other", 17, -4000, 9000, 8, false },
        { "to no number", 23, NAN, 200, 8, false },
        { "back from no number", 23, 250, 210, 8, false },
        { "a box that grows past the others' reach", 40, 300, 250, 60, false },
        { "removed where it stands", 41, 0, 0, 0, true },
        { "the head removed", 0, 0, 0, 0, true },
        { "the one beyond every other removed", 16, 0, 0, 0, true },
    };
    hgeRect probe;
    probe.SetRadius(0, 0, 8);
    ASSERT_TRUE(GridAnswersAsTheListDoes(100, 100, probe));   // builds the grid
    for (const Step &s : steps)
    {
        LevelObject *o = nth(s.node);
        if (s.remove)
            RemoveObject(o->id);
        else
            place(o, s.x, s.y, s.radius);
        ASSERT_TRUE(NearSeesList(objectGrid, objects)) << s.what << ": the grid was built anew";
        for (const LevelObject *q = objects.head; q; q = q->next)
        {
            if (!isfinite(q->x))
                continue;
            ASSERT_TRUE(GridAnswersAsTheListDoes(q->x + 3, q->y - 2, *q->rect)) << s.what;
            // a box that meets q's by half a pixel on each axis, from the farthest place that can
            probe.SetRadius(q->x + q->radius + 7.5f, q->y - q->radius - 7.5f, 8);
            ASSERT_TRUE(GridAnswersAsTheListDoes(q->x + q->radius + 7.5f, q->y - q->radius - 7.5f, probe)) << s.what;
        }
        for (float x : { 90.0f, 260.0f, -4000.0f })
        {
            probe.SetRadius(x, 200, 8);
            ASSERT_TRUE(GridAnswersAsTheListDoes(x, 200, probe)) << s.what;
        }
    }
}
