// world/buried_tanks.cpp - a tank inside a wall: one that the frame left inside goes back, one that stood
// inside before the frame comes out at the nearest free place, and one with no free place near stays
#include "world/entities.h"

#include "engine/hgerect.h"

#include <math.h>

#include <vector>

const float FREE_PLACE_STEP = 4;      // pixels between the places tried around a buried tank
const float FREE_PLACE_REACH = 512;   // twice the longest obstacle: past it the tank stays where it is

// true when the obstacle blocks tanks and its box overlaps box
static bool SolidOverlap(const Obstacle &o, const hgeRect &box)
{
    bool passable = o.type < 0 || o.type >= OBSTACLE_TYPES || o.type == OBSTACLE_WAYPOINT ||
                    o.type == OBSTACLE_WAYPOINT_DIAGONAL;
    return !passable && o.rect && box.Intersect(o.rect);
}

static bool BeyondLevel(float x, float y, float r)
{
    return x > levelWidth - r || x < r || y > levelHeight - r || y < r;
}

// the box of the first obstacle met that blocks tanks and overlaps box, which lies around (x, y); null when
// none does. A walk answers one question for less than a grid built for it, so the grid serves when it
// stands built already (the projectiles built it this frame) or when many questions follow (buildGrid)
static const hgeRect *SolidBoxMeeting(float x, float y, const hgeRect &box, bool buildGrid)
{
    const hgeRect *met = 0;
    auto test = [&box, &met](Obstacle *o) {
        if (SolidOverlap(*o, box))
            met = o->rect;
        return !met;
    };
    if (buildGrid || NearReady(obstacleGrid, obstacles))
        NearEachInAnyOrder(obstacleGrid, obstacles, x, y, INFINITY, &box, test);
    else
        for (Obstacle *o = obstacles.head; o && !met; o = o->next)
            test(o);
    return met;
}

// true when a tank's box of half side r at (x, y) overlaps a box that blocks tanks
static bool InsideSolidBox(float x, float y, float r)
{
    hgeRect box;
    box.SetRadius(x, y, r);
    return SolidBoxMeeting(x, y, box, false) != 0;
}

// ---- the places blocked for certain ----

// A map of cells around a buried tank's place: a cell is blocked when a tank standing anywhere in it would
// overlap one box that blocks tanks, or stand beyond the level's bounds. It holds until a box within its
// reach comes, goes or changes, the level's size changes or the tank's. The search skips the places it
// shows blocked, and where every cell within reach of a tank is blocked there is no free place to find:
// a tank that stays buried, creeping through the walls or standing still, does not search again
const double BLOCKED_CELL = 8;       // pixels a side
const double BLOCKED_MARGIN = 64;    // around the reach: a tank that moves less keeps the map
const double BLOCKED_SLACK = 0.05;   // pixels every box is taken in by, so rounding never blocks a free place

struct BlockedPlaces
{
    bool held;
    float x, y, r;                   // the place the map is drawn around, and the tank's half side
    int levelWidth, levelHeight;
    double originX, originY;         // the corner of its first cell
    int side;                        // cells a side
    std::vector<unsigned char> blocked;
    hgeRect reach;                   // every box that could block one of its cells overlaps it
    double openDistance;             // from (x, y) to the nearest cell not blocked, or to the map's edge
    bool failedAtPlace;              // a search from (failedX, failedY) found no free place
    float failedX, failedY;
};

static BlockedPlaces blockedPlaces;

void ForgetBlockedPlacesMeeting(const hgeRect *box)
{
    if (blockedPlaces.held && box && box->Intersect(&blockedPlaces.reach))
        blockedPlaces.held = false;
}

// the first and last cell of the map's row or column that lie wholly between from and to, past the slack;
// last < first when none does
static void CellsWithin(double from, double to, double origin, int side, int &first, int &last)
{
    double a = ceil((from + BLOCKED_SLACK - origin) / BLOCKED_CELL);
    double b = floor((to - BLOCKED_SLACK - origin) / BLOCKED_CELL) - 1;
    if (!(a <= b))   // also a bound that is not a number
    {
        first = 0;
        last = -1;
        return;
    }
    first = (int)fmin(fmax(a, 0), side);
    last = (int)fmax(fmin(b, side - 1), -1);
}

static void MarkBlocked(BlockedPlaces &m, double x1, double y1, double x2, double y2)
{
    int c0, c1, r0, r1;
    CellsWithin(x1, x2, m.originX, m.side, c0, c1);
    CellsWithin(y1, y2, m.originY, m.side, r0, r1);
    for (int r = r0; r <= r1; r++)
        for (int c = c0; c <= c1; c++)
            m.blocked[(size_t)r * m.side + c] = 1;
}

// the distance from (x, y) to the nearest point of the span [a, a + BLOCKED_CELL] on one axis
static double DistanceToCell(double v, double a)
{
    return v < a ? a - v : v > a + BLOCKED_CELL ? v - (a + BLOCKED_CELL) : 0;
}

static void DrawBlockedPlaces(float x, float y, float r)
{
    BlockedPlaces &m = blockedPlaces;
    double half = FREE_PLACE_REACH + BLOCKED_MARGIN;
    m.side = (int)ceil(2 * half / BLOCKED_CELL);
    m.originX = x - m.side * BLOCKED_CELL / 2;
    m.originY = y - m.side * BLOCKED_CELL / 2;
    m.blocked.assign((size_t)m.side * m.side, 0);
    m.x = x;
    m.y = y;
    m.r = r;
    m.levelWidth = levelWidth;
    m.levelHeight = levelHeight;
    m.failedAtPlace = false;
    double far = m.side * BLOCKED_CELL + 2 * (double)r;   // past the map on every side: the level's bounds
    double left = m.originX - far, top = m.originY - far, right = m.originX + 2 * far, bottom = m.originY + 2 * far;
    MarkBlocked(m, left, top, (double)r, bottom);
    MarkBlocked(m, (double)levelWidth - r, top, right, bottom);
    MarkBlocked(m, left, top, right, (double)r);
    MarkBlocked(m, left, (double)levelHeight - r, right, bottom);
    // a tank blocked by a box stands inside the box grown by its own half side; a tank without a size
    // overlaps nothing
    m.reach.SetRadius(x, y, (float)(m.side * BLOCKED_CELL / 2) + r + 1);
    if (r > 0)
        NearEachInAnyOrder(obstacleGrid, obstacles, x, y, INFINITY, &m.reach, [&m, r](Obstacle *o) {
            if (SolidOverlap(*o, m.reach))
                MarkBlocked(m, (double)o->rect->x1 - r, (double)o->rect->y1 - r, (double)o->rect->x2 + r,
                            (double)o->rect->y2 + r);
            return true;
        });
    m.openDistance = half;
    for (int row = 0; row < m.side; row++)
        for (int c = 0; c < m.side; c++)
            if (!m.blocked[(size_t)row * m.side + c])
            {
                double dx = DistanceToCell(x, m.originX + c * BLOCKED_CELL);
                double dy = DistanceToCell(y, m.originY + row * BLOCKED_CELL);
                double d = sqrt(dx * dx + dy * dy);
                if (d < m.openDistance)
                    m.openDistance = d;
            }
    m.held = true;
}

// true when the map holds for a tank of half side r and every place the search around (x, y) tries lies on it
static bool BlockedPlacesServe(float x, float y, float r)
{
    const BlockedPlaces &m = blockedPlaces;
    double spare = BLOCKED_MARGIN - 1;
    return m.held && m.r == r && m.levelWidth == levelWidth && m.levelHeight == levelHeight &&
           fabs((double)x - m.x) <= spare && fabs((double)y - m.y) <= spare;
}

// true when the map shows that no place within reach of (x, y) is free, or a search from there found none
static bool NoFreePlaceNear(float x, float y)
{
    const BlockedPlaces &m = blockedPlaces;
    if (m.failedAtPlace && m.failedX == x && m.failedY == y)
        return true;
    return hypot((double)x - m.x, (double)y - m.y) + FREE_PLACE_REACH + 1 <= m.openDistance;
}

static bool BlockedForCertain(float x, float y)
{
    const BlockedPlaces &m = blockedPlaces;
    double c = floor((x - m.originX) / BLOCKED_CELL), r = floor((y - m.originY) / BLOCKED_CELL);
    return c >= 0 && c < m.side && r >= 0 && r < m.side && m.blocked[(size_t)r * m.side + (size_t)c];
}

// the nearest place around (x, y), within FREE_PLACE_REACH, where a tank's box of half side r is inside the
// level and clear of every box that blocks tanks; false when there is none. Places lie on rings
// FREE_PLACE_STEP apart, about as far apart along each ring
static bool NearestFreePlace(float x, float y, float r, float &freeX, float &freeY)
{
    bool mapped = !nearIndexesOff;   // with the grids off the search tries every place against the list
    if (mapped && !BlockedPlacesServe(x, y, r))
        DrawBlockedPlaces(x, y, r);
    if (mapped && NoFreePlaceNear(x, y))
        return false;
    const hgeRect *blocker = 0;   // what blocked the last place tried: 4 pixels on, it mostly blocks the next
    for (float d = FREE_PLACE_STEP; d <= FREE_PLACE_REACH; d += FREE_PLACE_STEP)
    {
        int directions = (int)ceilf(FULL_TURN * d / FREE_PLACE_STEP);
        for (int i = 0; i < directions; i++)
        {
            float a = (float)i * (FULL_TURN / (float)directions);
            float cx = x + d * cosf(a), cy = y + d * sinf(a);
            if (BeyondLevel(cx, cy, r) || (mapped && BlockedForCertain(cx, cy)))
                continue;
            hgeRect box;
            box.SetRadius(cx, cy, r);
            if (blocker && box.Intersect(blocker))
                continue;
            blocker = SolidBoxMeeting(cx, cy, box, true);
            if (!blocker)
            {
                freeX = cx;
                freeY = cy;
                return true;
            }
        }
    }
    if (mapped)
    {
        blockedPlaces.failedAtPlace = true;
        blockedPlaces.failedX = x;
        blockedPlaces.failedY = y;
    }
    return false;
}

void TakeBackFromObstacles(int slot, float fromX, float fromY)
{
    if (!IsPlayerSlot(slot) || !(players[slot].life > 0))
        return;
    Player &p = players[slot];
    float r = (float)p.radius;
    if (!BeyondLevel(p.x, p.y, r) && !InsideSolidBox(p.x, p.y, r))
        return;
    // a tank that began the frame inside already (its start point, or a wall the editor put on it) would go
    // back inside: it comes out at the nearest free place instead
    float toX = fromX, toY = fromY;
    if ((BeyondLevel(toX, toY, r) || InsideSolidBox(toX, toY, r)) && !NearestFreePlace(toX, toY, r, toX, toY))
        return;
    p.x = toX;
    p.y = toY;
    p.speed = 0;
    if (p.tankRect)
        p.tankRect->SetRadius(p.x, p.y, (float)p.radius);
}
