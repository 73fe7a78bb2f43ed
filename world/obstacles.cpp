// world/obstacles.cpp - the obstacle list: walls, towers, sandbags, doors, waypoints, trees and rocks
#include "world/entities.h"

#include "assets/assets.h"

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
    node->glow = MakeGlow(PAR1, node->glowing == 1);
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

Obstacle *RemoveObstacle(int id)
{
    return RemoveLeavingWreck(obstacles, id, DeleteWithGlow<Obstacle>, [](const Obstacle &o, float r) {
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

void UpdateObstacles()
{
}
