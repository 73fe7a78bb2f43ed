// tests/world/test_shipped_level_traps.cpp - no shipped level can trap a tank: from every start the exit can be
// reached without a teleporter that a pushed object could shove off its place, and every place a tank can
// get to still leads to the exit (on the arena, back to a start point)
#include "tests/fixtures/game_data.h"

#include "engine/hgerect.h"
#include "world/entities.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

// ---- a level as the check sees it ----

enum ThingKind { THING_CRATE, THING_TELEPORTER, THING_EXIT, THING_KEY, THING_OTHER };

struct Thing
{
    ThingKind kind;
    int key;                     // 0..2 for a key
    float x, y;
    int radius;
    bool links;                  // a teleporter that works on this level
    float toX, toY;              // where it puts a tank
};

struct Wall
{
    hgeRect box;
    int door;                    // 0..2: opened by that key; -1: nothing opens it
};

struct TrapLevel
{
    int width, height, tankRadius;
    std::vector<Wall> walls;     // what stops a tank and cannot be worn or shot away
    std::vector<Thing> things;
    std::vector<std::pair<float, float>> starts;
};

// ---- the check ----

const int STEP = 8;              // tank and object centres are tried on this grid
const float SPARE = 2;           // a tank passes a gap only with this much room on each side
const int KEY_SETS = 8;          // the keys a tank holds, as bits
const int WALL_BIT = 8;          // in a cell's mask beside the three door bits

// how the teleporters that a pushed object can reach behave: they work, they have been shoved off their
// place, or either, as the tank may use one before it is shoved
enum Shove { ALL_WORK, SHOVED, EITHER };

bool Overlap(float ax, float ay, float ar, const hgeRect &b)
{
    return ax - ar < b.x2 && ax + ar > b.x1 && ay - ar < b.y2 && ay + ar > b.y1;
}

hgeRect BoxOf(const Thing &t)
{
    return hgeRect(t.x - t.radius, t.y - t.radius, t.x + t.radius, t.y + t.radius);
}

struct Check
{
    const TrapLevel &level;
    int cols, rows;
    std::vector<unsigned char> blocked;   // per cell: WALL_BIT, or the doors in the way of the tank
    std::vector<unsigned char> keysAt;    // per cell: the keys a tank there picks up
    std::vector<int> portalAt;            // per cell: the thing index of a teleporter a tank there meets, -1
    std::vector<bool> exitAt;
    std::vector<bool> vulnerable;         // per thing: a teleporter that a moving object can reach
    std::vector<bool> reached;            // per node (cell and keys): a tank can get there
    std::vector<bool> good;               // per node: the goal can be reached from there

    explicit Check(const TrapLevel &l) : level(l)
    {
        cols = l.width / STEP + 1;
        rows = l.height / STEP + 1;
        blocked.assign(Cells(), 0);
        keysAt.assign(Cells(), 0);
        portalAt.assign(Cells(), -1);
        exitAt.assign(Cells(), false);
        vulnerable.assign(l.things.size(), false);
        float r = (float)l.tankRadius;
        for (int c = 0; c < Cells(); c++)
            if (X(c) < r || Y(c) < r || X(c) > l.width - r || Y(c) > l.height - r)
                blocked[c] = WALL_BIT;    // the tank is kept inside the level
        for (const Wall &w : l.walls)
            ForCells(w.box, r + SPARE, [&](int c) { blocked[c] |= w.door < 0 ? WALL_BIT : 1 << w.door; });
        for (size_t i = 0; i < l.things.size(); i++)
        {
            const Thing &t = l.things[i];
            ForCells(BoxOf(t), r, [&](int c) {
                if (t.kind == THING_KEY)
                    keysAt[c] |= 1 << t.key;
                else if (t.kind == THING_EXIT)
                    exitAt[c] = true;
                else if (t.kind == THING_TELEPORTER && t.links && portalAt[c] < 0)
                    portalAt[c] = (int)i;
            });
        }
    }

    int Cells() const { return cols * rows; }
    int Nodes() const { return Cells() * KEY_SETS; }
    float X(int c) const { return (float)(c % cols * STEP); }
    float Y(int c) const { return (float)(c / cols * STEP); }

    // every cell whose centre, grown by r, overlaps the box
    template <class F>
    void ForCells(const hgeRect &box, float r, F f) const
    {
        int x0 = std::max(0, (int)((box.x1 - r) / STEP) - 1), x1 = std::min(cols - 1, (int)((box.x2 + r) / STEP) + 1);
        int y0 = std::max(0, (int)((box.y1 - r) / STEP) - 1), y1 = std::min(rows - 1, (int)((box.y2 + r) / STEP) + 1);
        for (int cy = y0; cy <= y1; cy++)
            for (int cx = x0; cx <= x1; cx++)
                if (Overlap((float)(cx * STEP), (float)(cy * STEP), r, box))
                    f(cy * cols + cx);
    }

    int CellAt(float x, float y) const
    {
        int cx = std::min(std::max((int)(x / STEP + 0.5f), 0), cols - 1);
        int cy = std::min(std::max((int)(y / STEP + 0.5f), 0), rows - 1);
        return cy * cols + cx;
    }

    int StartNode(const std::pair<float, float> &s) const
    {
        int c = CellAt(s.first, s.second);
        return c * KEY_SETS + keysAt[c];
    }

    // whether a tank driving onto the cell is sent away, may be sent away, or stays
    bool Sends(int c, Shove shove) const
    {
        return portalAt[c] >= 0 && (shove == ALL_WORK || !vulnerable[portalAt[c]]);
    }
    bool MaySend(int c, Shove shove) const
    {
        return portalAt[c] >= 0 && (shove != SHOVED || !vulnerable[portalAt[c]]);
    }

    // the nodes a tank comes to in one step from node v
    template <class Visit>
    void Successors(int v, Shove shove, Visit visit) const
    {
        int c = v / KEY_SETS, keys = v % KEY_SETS, cx = c % cols, cy = c / cols;
        if (Sends(c, shove))
            return;   // a tank never stands on a teleporter that works
        const int dx[4] = { 1, -1, 0, 0 }, dy[4] = { 0, 0, 1, -1 };
        for (int k = 0; k < 4; k++)
        {
            int nx = cx + dx[k], ny = cy + dy[k];
            if (nx < 0 || ny < 0 || nx >= cols || ny >= rows)
                continue;
            int n = ny * cols + nx;
            if (blocked[n] & (WALL_BIT | ~keys))
                continue;
            if (MaySend(n, shove))
            {
                const Thing &t = level.things[portalAt[n]];
                int to = CellAt(t.toX, t.toY);
                visit(to * KEY_SETS + (keys | keysAt[to]));
            }
            if (!Sends(n, shove))
                visit(n * KEY_SETS + (keys | keysAt[n]));
        }
    }

    void Reach()
    {
        reached.assign(Nodes(), false);
        std::vector<int> queue;
        for (const auto &s : level.starts)
            queue.push_back(StartNode(s));
        for (int v : queue)
            reached[v] = true;
        for (size_t i = 0; i < queue.size(); i++)
            Successors(queue[i], EITHER, [&](int to) {
                if (!reached[to])
                {
                    reached[to] = true;
                    queue.push_back(to);
                }
            });
    }

    // the centres an object of radius r can be pushed to, as numbered regions of free cells (-1 not free);
    // barriers are the walls and the doors whose key no tank can get
    std::vector<int> ObjectRegions(int r, const bool (&keyObtainable)[3]) const
    {
        std::vector<int> region(Cells(), -1);
        std::vector<bool> freeCell(Cells(), false);
        for (int c = 0; c < Cells(); c++)
            freeCell[c] = X(c) >= r && Y(c) >= r && X(c) <= level.width - r && Y(c) <= level.height - r;
        for (const Wall &w : level.walls)
            if (w.door < 0 || !keyObtainable[w.door])
                ForCells(w.box, (float)r, [&](int c) { freeCell[c] = false; });
        int next = 0;
        for (int first = 0; first < Cells(); first++)
        {
            if (!freeCell[first] || region[first] >= 0)
                continue;
            std::vector<int> queue = { first };
            region[first] = next;
            for (size_t i = 0; i < queue.size(); i++)
            {
                int c = queue[i], cx = c % cols, cy = c / cols;
                const int around[4] = { cx + 1 < cols ? c + 1 : -1, cx > 0 ? c - 1 : -1,
                                        cy + 1 < rows ? c + cols : -1, cy > 0 ? c - cols : -1 };
                for (int n : around)
                    if (n >= 0 && freeCell[n] && region[n] < 0)
                    {
                        region[n] = next;
                        queue.push_back(n);
                    }
            }
            next++;
        }
        return region;
    }

    // objects set moving: crates a tank can touch, objects lying on each other at the start, and every
    // object that a moving one can be pushed into; the teleporters among them can be shoved off their
    // place. True when that found more than before
    bool FindVulnerable()
    {
        bool keyObtainable[3] = { false, false, false };
        std::vector<bool> reachedCell(Cells(), false);
        for (int v = 0; v < Nodes(); v++)
            if (reached[v])
            {
                reachedCell[v / KEY_SETS] = true;
                for (int k = 0; k < 3; k++)
                    keyObtainable[k] = keyObtainable[k] || (v % KEY_SETS & (1 << k));
            }
        const std::vector<Thing> &things = level.things;
        std::map<int, std::vector<int>> regions;   // by radius
        std::vector<bool> moving(things.size(), false);
        for (size_t i = 0; i < things.size(); i++)
        {
            if (!regions.count(things[i].radius))
                regions[things[i].radius] = ObjectRegions(things[i].radius, keyObtainable);
            if (things[i].kind == THING_CRATE)
                ForCells(BoxOf(things[i]), (float)level.tankRadius, [&](int c) {
                    moving[i] = moving[i] || reachedCell[c];
                });
            for (size_t j = 0; j < things.size(); j++)
                moving[i] = moving[i] || (j != i && Overlap(things[i].x, things[i].y, (float)things[i].radius,
                                                            BoxOf(things[j])));
        }
        for (bool grew = true; grew;)
        {
            grew = false;
            for (size_t m = 0; m < things.size(); m++)
            {
                if (!moving[m])
                    continue;
                const std::vector<int> &region = regions[things[m].radius];
                int own = region[CellAt(things[m].x, things[m].y)];
                for (size_t i = 0; i < things.size() && own >= 0; i++)
                    if (!moving[i])
                        ForCells(BoxOf(things[i]), (float)things[m].radius, [&](int c) {
                            if (region[c] == own && !moving[i])
                                moving[i] = grew = true;
                        });
            }
        }
        bool more = false;
        for (size_t i = 0; i < things.size(); i++)
            if (moving[i] && things[i].kind == THING_TELEPORTER && things[i].links && !vulnerable[i])
                vulnerable[i] = more = true;
        return more;
    }

    // every node from which a goal cell can be reached while every vulnerable teleporter is shoved
    void Good(const std::vector<bool> &goalCell)
    {
        int nodes = Nodes();
        std::vector<int> first(nodes + 1, 0);
        for (int v = 0; v < nodes; v++)
            Successors(v, SHOVED, [&](int to) { first[to + 1]++; });
        for (int v = 0; v < nodes; v++)
            first[v + 1] += first[v];
        std::vector<int> from(first[nodes]), fill(first.begin(), first.end() - 1);
        for (int v = 0; v < nodes; v++)
            Successors(v, SHOVED, [&](int to) { from[fill[to]++] = v; });
        good.assign(nodes, false);
        std::vector<int> queue;
        for (int v = 0; v < nodes; v++)
            if (goalCell[v / KEY_SETS])
            {
                good[v] = true;
                queue.push_back(v);
            }
        for (size_t i = 0; i < queue.size(); i++)
            for (int k = first[queue[i]]; k < first[queue[i] + 1]; k++)
                if (!good[from[k]])
                {
                    good[from[k]] = true;
                    queue.push_back(from[k]);
                }
    }
};

struct TrapReport
{
    bool exitFromEveryStart;     // without a teleporter that a pushed object could shove
    std::string pocket;          // the first place a tank can get to that no longer leads to the goal
    std::string shoved;          // the teleporters that a pushed object can shove
};

// on a level without an exit the start points are the goal: every place must lead back to one
TrapReport FindTraps(const TrapLevel &level)
{
    Check check(level);
    do
        check.Reach();           // the tank may use a teleporter before it is shoved, and get farther
    while (check.FindVulnerable());
    std::vector<bool> goal = check.exitAt;
    if (std::find(goal.begin(), goal.end(), true) == goal.end())
        for (const auto &s : level.starts)
            goal[check.CellAt(s.first, s.second)] = true;
    check.Good(goal);

    TrapReport report = { true, "", "" };
    for (const auto &s : level.starts)
        report.exitFromEveryStart = report.exitFromEveryStart && check.good[check.StartNode(s)];
    for (int v = 0; v < check.Nodes() && report.pocket.empty(); v++)
        if (check.reached[v] && !check.good[v])
            report.pocket = "(" + std::to_string((int)check.X(v / KEY_SETS)) + ", " +
                            std::to_string((int)check.Y(v / KEY_SETS)) + ") holding keys " +
                            std::to_string(v % KEY_SETS);
    for (size_t i = 0; i < level.things.size(); i++)
        if (check.vulnerable[i])
            report.shoved += "(" + std::to_string((int)level.things[i].x) + ", " +
                             std::to_string((int)level.things[i].y) + ") ";
    return report;
}

// ---- small levels the check must judge right ----

const int ROOM = 16;             // wall thickness of the made-up levels

// the four walls around (x1, y1)-(x2, y2), with a gap of `gap` pixels in the middle of the left wall,
// where a door of number `door` stands when door >= 0
void AddRoom(TrapLevel &l, float x1, float y1, float x2, float y2, float gap, int door)
{
    float mid = (y1 + y2) / 2;
    l.walls.push_back({ hgeRect(x1, y1, x2, y1 + ROOM), -1 });
    l.walls.push_back({ hgeRect(x1, y2 - ROOM, x2, y2), -1 });
    l.walls.push_back({ hgeRect(x2 - ROOM, y1, x2, y2), -1 });
    l.walls.push_back({ hgeRect(x1, y1, x1 + ROOM, mid - gap / 2), -1 });
    l.walls.push_back({ hgeRect(x1, mid + gap / 2, x1 + ROOM, y2), -1 });
    if (door >= 0)
        l.walls.push_back({ hgeRect(x1, mid - gap / 2, x1 + ROOM, mid + gap / 2), door });
}

Thing Crate(float x, float y)
{
    return { THING_CRATE, 0, x, y, 16, false, 0, 0 };
}

Thing Key(int key, float x, float y)
{
    return { THING_KEY, key, x, y, 16, false, 0, 0 };
}

Thing Teleporter(float x, float y, float toX, float toY)
{
    return { THING_TELEPORTER, 0, x, y, 32, true, toX, toY };
}

} // namespace

TEST(ShippedLevelTraps, TheCheckFindsPrisonsAndLockedExits)
{
    // a room from (400, 100) to (760, 460) beside an open field with the start and the exit; teleporter A in
    // the field sends a tank into the room, teleporter B in the room sends it back out
    const Thing exitThing = { THING_EXIT, 0, 100, 700, 32, false, 0, 0 };
    auto level = [&](float gap, int door, std::vector<Thing> more) {
        TrapLevel l = { 800, 800, 16, {}, { exitThing }, { { 100, 100 } } };
        AddRoom(l, 400, 100, 760, 460, gap, door);
        l.things.push_back(Teleporter(200, 300, 560, 160));
        l.things.push_back(Teleporter(600, 400, 200, 200));
        l.things.insert(l.things.end(), more.begin(), more.end());
        return l;
    };
    struct Case { const char *what; TrapLevel level; bool exitFromEveryStart, pocket; } cases[] = {
        { "no crate in the room", level(0, -1, {}), true, false },
        { "a crate in the room can shove its only way out", level(0, -1, { Crate(500, 300) }), true, true },
        { "a crate in the field can shove the way in", level(0, -1, { Crate(300, 600) }), true, false },
        { "the room has a gate", level(64, -1, { Crate(500, 300) }), true, false },
        { "a gate narrower than a tank", level(32, -1, { Crate(500, 300) }), true, true },
        { "a door whose key lies in the room", level(64, 0, { Crate(500, 300), Key(0, 600, 200) }), true, false },
        // a tank that came in by the teleporter before it fetched the key is caught
        { "a door whose key lies in the field", level(64, 1, { Crate(500, 300), Key(1, 300, 700) }), true, true },
        { "a door that no key opens", level(64, 2, { Crate(500, 300), Key(1, 300, 700) }), true, true },
    };
    for (const Case &c : cases)
    {
        TrapReport r = FindTraps(c.level);
        EXPECT_EQ(c.exitFromEveryStart, r.exitFromEveryStart) << c.what;
        EXPECT_EQ(c.pocket, !r.pocket.empty()) << c.what << ": " << r.pocket;
    }

    // the exit in a room that only a teleporter reaches, and a crate that can be pushed onto that teleporter
    TrapLevel locked = { 800, 800, 16, {}, {}, { { 100, 100 } } };
    AddRoom(locked, 400, 100, 760, 460, 0, -1);
    locked.things = { { THING_EXIT, 0, 650, 300, 32, false, 0, 0 }, Teleporter(200, 300, 560, 160) };
    EXPECT_TRUE(FindTraps(locked).exitFromEveryStart);
    locked.things.push_back(Crate(200, 600));
    EXPECT_FALSE(FindTraps(locked).exitFromEveryStart);
    EXPECT_EQ("(200, 300) ", FindTraps(locked).shoved);

    // the same exit behind a door whose key lies behind it
    TrapLevel behind = { 800, 800, 16, {}, { { THING_EXIT, 0, 650, 300, 32, false, 0, 0 }, Key(0, 600, 200) },
                         { { 100, 100 } } };
    AddRoom(behind, 400, 100, 760, 460, 64, 0);
    EXPECT_FALSE(FindTraps(behind).exitFromEveryStart);
}

namespace
{

class ShippedLevels : public GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        CreateSprites();   // the sizes the game gives obstacles, objects and tanks
    }

    void TearDown() override
    {
        EmptyWorld();
        DeleteSprites();
        GameDataTest::TearDown();
    }

    // the level as a restart starts it: lists filled, the local tank at its start
    void Start(int level)
    {
        levelNumber = level;
        firstLoad = 0;
        restartPending = 1;
        RestartLevel();
    }

    static bool Wall(const Obstacle &o, int &door)
    {
        door = o.type - OBSTACLE_DOOR_1;
        if (door >= 0 && door < 3)
            return true;
        door = -1;
        // a waypoint lets tanks pass; anything that shots or tanks can wear down is no lasting wall
        return o.damageFactor == 0 && o.type != OBSTACLE_WAYPOINT && o.type != OBSTACLE_WAYPOINT_DIAGONAL;
    }

    TrapLevel Describe()
    {
        UpdateObstacles();   // the game sets every obstacle's box from its sprite and angle
        TrapLevel l = { levelWidth, levelHeight, players[0].radius, {}, {}, {} };
        for (const Obstacle *o = obstacles.head; o; o = o->next)
        {
            int door;
            if (Wall(*o, door))
                l.walls.push_back({ *o->rect, door });
        }
        for (const LevelObject *o = objects.head; o; o = o->next)
        {
            ThingKind kind = ObjectIsCrate(o->type) ? THING_CRATE
                             : o->type == OBJECT_TELEPORTER ? THING_TELEPORTER
                             : o->type == OBJECT_EXIT ? THING_EXIT
                             : o->type >= OBJECT_KEY_1 && o->type < OBJECT_KEY_1 + 3 ? THING_KEY
                                                                                  : THING_OTHER;
            l.things.push_back({ kind, o->type - OBJECT_KEY_1, o->x, o->y, o->radius, false, 0, 0 });
        }
        for (int slot = 0; slot < MAX_PLAYERS; slot++)
            l.starts.push_back({ (float)startX[slot], (float)startY[slot] });

        // where each teleporter sends a tank, found by the game's own rule: one tank on each, one frame
        std::vector<size_t> teleporters;
        for (size_t i = 0; i < l.things.size(); i++)
            if (l.things[i].kind == THING_TELEPORTER && teleporters.size() < (size_t)MAX_PLAYERS)
                teleporters.push_back(i);
        for (size_t k = 0; k < teleporters.size(); k++)
        {
            Player &p = players[k];
            p.x = l.things[teleporters[k]].x;
            p.y = l.things[teleporters[k]].y;
            p.life = 100;
            p.speed = 0;
            p.tankRect->SetRadius(p.x, p.y, (float)p.radius);
        }
        UpdateObjects();
        for (size_t k = 0; k < teleporters.size(); k++)
        {
            Thing &t = l.things[teleporters[k]];
            t.links = players[k].x != t.x || players[k].y != t.y;
            t.toX = players[k].x;
            t.toY = players[k].y;
        }
        return l;
    }
};

} // namespace

TEST_F(ShippedLevels, NoneCanTrapATank)
{
    for (int level : { 1, 2, 3, 100 })
    {
        SCOPED_TRACE("level " + std::to_string(level));
        Start(level);
        TrapLevel l = Describe();
        ASSERT_GT(l.walls.size(), 0u);
        TrapReport r = FindTraps(l);
        EXPECT_TRUE(r.exitFromEveryStart) << "teleporters a pushed object can shove: " << r.shoved;
        EXPECT_EQ("", r.pocket) << "teleporters a pushed object can shove: " << r.shoved;
        if (level == 1)
        {
            int links = 0;
            for (const Thing &t : l.things)
                links += t.links;
            EXPECT_EQ(4, links) << "the check saw the teleporters work";
        }
    }
}
