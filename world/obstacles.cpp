// world/obstacles.cpp - the obstacle list: walls, towers, sandbags, doors, waypoints, trees and rocks
#include "world/entities.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "world/contact.h"

#include <math.h>

NearIndex<Obstacle> obstacleGrid(32);

void AddObstacle(int type, int reserved, float x, float y, float angle, int life, float damage,
                 float damageFactor)
{
    (void)reserved;
    Obstacle *node = NewNodeAt<Obstacle>(x, y);
    if (!node)
        return;
    node->type = type;
    node->angle = angle;
    node->life = (float)life;
    node->damage = damage;
    node->damageFactor = damageFactor;
    node->glowing = type == 0 ? 1 : 0;
    node->glow = node->glowing ? MakeGlow(PAR1, true) : 0;   // an idle glow is never drawn: none is made
    node->rect = NewPointRect(x, y);
    ListPush(obstacles, node);
}

// what a destroyed obstacle leaves: decal (-1 none), whether the decal keeps the obstacle's angle, sound
struct ObstacleWreck
{
    int decal;
    bool ownAngle;
    int sound, volume;
};

static ObstacleWreck ObstacleWreckOf(int type)
{
    switch (type)
    {
    case 0: case 1: case 2: case 5: return { DECAL_RUBBLE, false, SOUND_TOWER, 100 };
    case 3: case 4: return { DECAL_SPLINTERS, false, SOUND_CRATE, 50 };
    case 16: case 17: case 18: return { type - 9, true, SOUND_SANDBAG, 60 };
    case 19: case 20: case 21: return { type - 9, true, SOUND_SANDBAG, 80 };
    case 22: case 23: return { type - 6, true, SOUND_SANDBAG, 60 };
    case 25: case 26: return { type - 7, true, SOUND_SANDBAG, 60 };
    case 29: case 30: case 31: return { type - 16, true, SOUND_TOWER, 80 };
    default: return { -1, false, -1, 0 };
    }
}

static void ReleaseObstacle(Obstacle *node)
{
    NearDropped(obstacleGrid, obstacles, node);
    ForgetBlockedPlacesMeeting(node->rect);
    DeleteWithGlow(node);
}

Obstacle *RemoveObstacle(int id)
{
    return RemoveLeavingWreck(obstacles, id, ReleaseObstacle, [](const Obstacle &o, float r) {
        ObstacleWreck wreck = ObstacleWreckOf(o.type);
        if (wreck.decal < 0)
            return;
        AddDecal(wreck.decal, o.x, o.y, wreck.ownAngle ? o.angle : r, 1.0f, 0);
        PlayAt(wreck.sound, wreck.volume, o.x, o.y);
    });
}

// ---- as the level file gives them ----

struct ObstacleKind
{
    int life;
    float damageFactor;
    float contactDamage;
    bool randomAngle;
};

static ObstacleKind ObstacleKindOf(int type)
{
    switch (type)
    {
    case 3: return { 75, 1.0f, 0, false };
    case 5: return { 90, 1.0f, 0.5f, false };
    case 16: case 17: case 18: return { 45, 1.0f, 0.3f, false };
    case 19: case 20: case 21: return { 450, 1.0f, 0.1f, false };
    case 22: case 23: case 25: case 26: return { 300, 1.0f, 0.4f, true };
    default: return { 100, 0, 0, false };
    }
}

void AddObstacleFromLevel(int type, float x, float y, float &angle)
{
    if (type < 0 || type >= OBSTACLE_TYPES)
        return;
    ObstacleKind k = ObstacleKindOf(type);
    if (k.randomAngle)
        angle = RandomWholeDegrees();
    AddObstacle(type, 0, x, y, angle, k.life, k.contactDamage, k.damageFactor);
}

// ---- per frame ----

// the sprite's box, upright at 0 and 180 whole degrees and turned a quarter at any other angle. A box that
// stands as it stood is left alone: the grid and the map of a buried tank's blocked places know it. A new
// obstacle's first box, or a turned one's, is reported to both, where it stood and where it stands now
static void SetObstacleBox(Obstacle &o)
{
    hgeSprite *sprite = obstacleSprites[o.type];
    float w = sprite ? sprite->GetWidth() : 0, h = sprite ? sprite->GetHeight() : 0;
    double degrees = trunc((double)(o.angle * 180.0f) / 3.14159265);
    bool upright = fmod(degrees, 180) == 0;
    float halfX = (upright ? w : h) / 2, halfY = (upright ? h : w) / 2;
    hgeRect box(o.x - halfX, o.y - halfY, o.x + halfX, o.y + halfY);
    hgeRect &now = *o.rect;
    if (box.x1 == now.x1 && box.y1 == now.y1 && box.x2 == now.x2 && box.y2 == now.y2)
        return;
    hgeRect before = now;
    now.Set(box.x1, box.y1, box.x2, box.y2);
    NearMoved(obstacleGrid, obstacles, &o, o.x, o.y);   // the grid learns how far the box reaches
    ForgetBlockedPlacesMeeting(&before);
    ForgetBlockedPlacesMeeting(&now);
}

// objects bounce off every obstacle, waypoints included, and move on at their speed. Each bounce reads the
// obstacle and the object alone, and the object moves after its own test: the objects near the obstacle
// when it begins are all it meets, in any order
static void BounceObjects(const Obstacle &o)
{
    NearEachInAnyOrder(objectGrid, objects, o.x, o.y, 100, o.rect, [&o](LevelObject *ob) {
        if (!InContact(o.x, o.y, o.rect, ob->x, ob->y, ob->rect, 100))
            return true;
        ContactAxisKind axis = ContactAxis(ob->direction, ContactSlope(o.y - ob->y, o.x - ob->x));
        ob->direction = ReflectedDirection(ob->direction, axis);
        StepObject(*ob, ob->speed);
        return true;
    });
}

static void SteerVehicles(const Obstacle &o)
{
    if (o.type != OBSTACLE_WAYPOINT && o.type != OBSTACLE_WAYPOINT_DIAGONAL)
        return;
    NearEachInAnyOrder(vehicleGrid, vehicles, o.x, o.y, 100, o.rect, [&o](Vehicle *v) {
        if (InContact(o.x, o.y, o.rect, v->x, v->y, v->rect, 100))
            v->targetAngle = o.type == OBSTACLE_WAYPOINT ? o.angle : (float)(o.angle + 0.7853981625);
        return true;
    });
}

// every live tank on the obstacle is set back, turned along its face, hurt, and wears it down; true when
// the obstacle goes: a door met with its key, or its life used up
static bool BlockTanks(Obstacle &o)
{
    if (o.type == OBSTACLE_WAYPOINT || o.type == OBSTACLE_WAYPOINT_DIAGONAL)
        return false;
    bool gone = false;
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        Player &p = players[i];
        if (!(p.life > 0) || !InContact(o.x, o.y, o.rect, p.x, p.y, p.tankRect, 100))
            continue;
        int door = o.type - OBSTACLE_DOOR_1;
        if (door >= 0 && door < 3 && p.keys[door] == 1)
            gone = true;   // the key stays with the tank: it opens every door of its number
        p.life -= o.damage;   // neither armour nor god mode helps
        o.life -= 2 * fabsf(p.speed) * o.damageFactor;
        float slope = ContactSlope(p.y - o.y, p.x - o.x);
        SetTankBack(p);
        TurnAlongContact(p, ContactAxis(p.angle, slope));
        if (o.life <= 0)
            gone = true;
    }
    return gone;
}

void UpdateObstacles()
{
    // objects and vehicles may have moved since their grids were built; the obstacles' own grid stays, for
    // obstacles never move and their boxes are reported as they are set
    NearForget(objectGrid);
    NearForget(vehicleGrid);
    ListWalk(obstacles, [](Obstacle *o) {
        if (o->type < 0 || o->type >= OBSTACLE_TYPES || !o->rect)
            return o;
        SetObstacleBox(*o);
        BounceObjects(*o);
        SteerVehicles(*o);
        return BlockTanks(*o) ? RemoveObstacle(o->id) : o;
    });
}
