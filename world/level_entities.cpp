// world/level_entities.cpp - level lists: turrets, vehicles, pickups, objects, obstacles, ground tiles, dirt maps
#include "world/entities.h"

#include "engine/hgeparticle.h"
#include "engine/hgerect.h"
#include "net/raknet.h"
#include "shell/resources.h"

#include <new>
#include <stdlib.h>

static const float PI = 3.14159265f;

// wrecks, released pickups and sounds belong to play; editing and restarting remove silently
static bool RemovalEffectsOn()
{
    return editorLayer == 0 && restartPending == 0;
}

static float RandomWholeDegrees()
{
    return (rand() % 360) * PI / 180;
}

static void PlayAt(int sound, int volume, float x, float y)
{
    PlayPositionalSound(sound, volume, (int)(x + scrollX), (int)(y + scrollY), false);
}

static hgeParticleSystem *MakeGlow(ParticlePreset preset, bool start)
{
    hgeParticleSystem *glow = CreateParticles(preset, projectileSprites[1]);
    if (glow && start)
        glow->Fire();
    return glow;
}

// ---- enemy turrets ----

static const float enemyTurnRates[ENEMY_TYPES] = { 0.6f, 0.3f, 0.4f, 0.6f };

void AddEnemy(int type, int ply, int move, int vid, float x, float y, float angle, float speed,
              float shotSpeed, float speedMult, int life, int reserved, float damageFactor,
              int reloadCounter, int reloadLimit, int range)
{
    (void)reserved;
    Enemy *node = new (std::nothrow) Enemy();
    if (!node)
        return;
    node->type = type;
    node->ply = ply;
    node->move = move;
    node->vid = vid;
    node->x = x;
    node->y = y;
    node->offsetDistance = x;
    node->offsetAngle = y;
    node->startAngle = angle;
    node->angle = angle;
    node->speed = speed;
    node->shotSpeed = shotSpeed;
    node->speedMult = speedMult;
    node->life = (float)life;
    node->damageFactor = damageFactor;
    node->reloadCounter = reloadCounter;
    node->reloadLimit = reloadLimit;
    node->range = range;
    node->turnRate = type >= 0 && type < ENEMY_TYPES ? enemyTurnRates[type] : 0.6f;
    // a carried turret finds its vehicle only when that was added first, as the loader's order ensures
    node->carrierType = -1;
    if (move != 0)
    {
        for (const Vehicle *v = vehicles.head; v; v = v->next)
        {
            if (v->vid == vid)
            {
                node->carrierType = v->type;
                break;
            }
        }
    }
    node->radius = SpriteHalfWidth(enemySprites, ENEMY_SPRITES, type);
    node->rect = new (std::nothrow) hgeRect(x, y, x, y);
    ListPush(enemies, node);
}

Enemy *RemoveEnemy(int id)
{
    float r = RandomWholeDegrees();
    return ListRemoveById(enemies, id, [r](Enemy *node) {
        float x = node->x, y = node->y;
        int move = node->move;
        delete node->rect;
        delete node;
        if (!RemovalEffectsOn())
            return;
        PlayAt(15, 100, x, y);
        if (move == 0)
            AddDecal(6, x, y, r, 1.0f, 0);
    });
}

// ---- vehicles ----

void AddVehicle(int type, int ply, int vid, int move, float x, float y, float angle, float accel, int life)
{
    Vehicle *node = new (std::nothrow) Vehicle();
    if (!node)
        return;
    node->type = type;
    node->ply = ply;
    node->vid = vid;
    node->move = move;
    node->x = x;
    node->y = y;
    node->startAngle = angle;
    node->angle = angle;
    node->targetAngle = angle;
    node->accel = accel;
    node->speed = accel;
    node->life = (float)life;
    node->friction = 0.99f;
    node->turnRate = type == 4 ? 0.3f : 0.8f;
    node->startX = (int)x;
    node->startY = (int)y;
    node->radius = SpriteHalfWidth(vehicleSprites, VEHICLE_SPRITES, type);
    node->rect = new (std::nothrow) hgeRect(x, y, x, y);
    ListPush(vehicles, node);
}

Vehicle *RemoveVehicle(int id)
{
    float r = RandomWholeDegrees();
    return ListRemoveById(vehicles, id, [r](Vehicle *node) {
        float x = node->x, y = node->y, angle = node->angle;
        int type = node->type;
        delete node->rect;
        delete node;
        if (!RemovalEffectsOn())
            return;
        if (type >= 1 && type <= 3)       // the long vehicles leave their own wreck, turned round
        {
            AddDecal(9 + type, x, y, angle + PI, 1.0f, 0);
            PlayAt(14, 80, x, y);
        }
        else
        {
            PlayAt(15, 100, x, y);
            AddDecal(4, x, y, r, 1.0f, 0);
        }
    });
}

// ---- pickups ----

static void ReleasePickup(Pickup *node)
{
    delete node->glow;
    delete node->rect;
    delete node;
}

void AddPickup(int type, float x, float y)
{
    Pickup *node = new (std::nothrow) Pickup();
    if (!node)
        return;
    node->type = type;
    node->x = x;
    node->y = y;
    node->radius = SpriteHalfWidth(pickupSprites, PICKUP_SPRITES, type);
    node->glow = MakeGlow(PAR9, true);
    node->rect = new (std::nothrow) hgeRect(x, y, x, y);
    node->appearTime = RakNet::GetTime() - 1000;      // available at once
    ListPush(pickups, node);
}

Pickup *RemovePickup(int id)
{
    return ListRemoveById(pickups, id, ReleasePickup);
}

// ---- objects ----

static bool ObjectIsCrate(int type)
{
    return (type >= 0 && type <= 2) || (type >= 5 && type <= 10) || (type >= 15 && type <= 20);
}

// the pickup a crate holds: 0..2 hold 0..2, 5..10 hold 3..8, 15..20 hold 9..14
static int CratePickup(int type)
{
    if (type <= 2)
        return type;
    if (type <= 10)
        return type - 2;
    return type - 6;
}

void AddObject(int type, int owner, float x, float y, float direction, float baseSpeed, float friction,
               int life, int damage, float pushFactor)
{
    LevelObject *node = new (std::nothrow) LevelObject();
    if (!node)
        return;
    node->type = type;
    node->owner = owner;
    node->x = x;
    node->y = y;
    node->direction = direction;
    node->baseSpeed = baseSpeed;
    node->speed = baseSpeed;
    node->friction = friction;
    node->life = (float)life;
    node->damage = damage;
    node->pushFactor = pushFactor;
    node->glowing = ObjectIsCrate(type) ? 1 : 0;
    node->glow = MakeGlow(PAR1, node->glowing == 1);
    node->radius = SpriteHalfWidth(objectSprites, OBJECT_SPRITES, type);
    node->rect = new (std::nothrow) hgeRect(x, y, x, y);
    ListPush(objects, node);
}

LevelObject *RemoveObject(int id)
{
    float r = RandomWholeDegrees();
    return ListRemoveById(objects, id, [r](LevelObject *node) {
        float x = node->x, y = node->y;
        int type = node->type;
        delete node->glow;
        delete node->rect;
        delete node;
        if (!RemovalEffectsOn())
            return;
        if (ObjectIsCrate(type))
        {
            AddDecal(0, x, y, r, 1.0f, 0);
            AddPickup(CratePickup(type), x, y);
            PlayAt(13, 60, x, y);
        }
        else if (type == 14)              // mine
        {
            AddDecal(1, x, y, r, 1.0f, 0);
            PlayAt(5, 60, x, y);
        }
    });
}

// ---- obstacles ----

void AddObstacle(int type, int reserved, float x, float y, float angle, int life, float damage,
                 float damageFactor)
{
    (void)reserved;
    Obstacle *node = new (std::nothrow) Obstacle();
    if (!node)
        return;
    node->type = type;
    node->x = x;
    node->y = y;
    node->angle = angle;
    node->life = (float)life;
    node->damage = damage;
    node->damageFactor = damageFactor;
    node->glowing = type == 0 ? 1 : 0;
    node->glow = MakeGlow(PAR1, node->glowing == 1);
    node->rect = new (std::nothrow) hgeRect(x, y, x, y);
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
    case 0: case 1: case 2: case 5: return { 3, false, 16, 100 };
    case 3: case 4: return { 0, false, 13, 50 };
    case 16: case 17: case 18: return { type - 9, true, 14, 60 };
    case 19: case 20: case 21: return { type - 9, true, 14, 80 };
    case 22: case 23: return { type - 6, true, 14, 60 };
    case 25: case 26: return { type - 7, true, 14, 60 };
    case 29: case 30: case 31: return { type - 16, true, 16, 80 };
    default: return { -1, false, -1, 0 };
    }
}

Obstacle *RemoveObstacle(int id)
{
    float r = RandomWholeDegrees();
    return ListRemoveById(obstacles, id, [r](Obstacle *node) {
        float x = node->x, y = node->y, angle = node->angle;
        ObstacleWreck wreck = ObstacleWreckOf(node->type);
        delete node->glow;
        delete node->rect;
        delete node;
        if (!RemovalEffectsOn() || wreck.decal < 0)
            return;
        AddDecal(wreck.decal, x, y, wreck.ownAngle ? angle : r, 1.0f, 0);
        PlayAt(wreck.sound, wreck.volume, x, y);
    });
}

// ---- ground tiles and dirt maps ----

GroundTile *AddGroundTile(int layer, int set, int tile, int reserved, float x, float y, float friction,
                          float life, float damage, float damageMult)
{
    (void)reserved;
    (void)life;
    (void)damageMult;
    GroundTile *node = new (std::nothrow) GroundTile();
    if (!node)
        return 0;
    node->layer = layer;
    node->set = set;
    node->tile = tile;
    node->x = x;
    node->y = y;
    node->friction = friction;
    node->damage = damage;
    node->rect = new (std::nothrow) hgeRect(x, y, x, y);
    ListPush(grounds, node);
    return node;
}

GroundTile *RemoveGroundTile(int id)
{
    return ListRemoveById(grounds, id, [](GroundTile *node) {
        delete node->rect;
        delete node;
    });
}

void AddDirtMap(int p, int q, int scale, float x, float y)
{
    DirtMap *node = new (std::nothrow) DirtMap();
    if (!node)
        return;
    node->p = p;
    node->q = q;
    node->scale = scale;
    node->x = x;
    node->y = y;
    ListPush(dirtMaps, node);
}

DirtMap *RemoveDirtMap(int id)
{
    return ListRemoveById(dirtMaps, id, [](DirtMap *node) { delete node; });
}
