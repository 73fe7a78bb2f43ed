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

// unlinks and frees the node; then, while in play, wreck(copy of the node, r) leaves what it leaves. r is a
// random whole-degree angle drawn on every call, also when nothing is left behind
template <class T, class Wreck>
static T *RemoveLeavingWreck(EntityList<T> &list, int id, void (*release)(T *), Wreck wreck)
{
    float r = RandomWholeDegrees();
    return ListRemoveById(list, id, [release, wreck, r](T *node) {
        const T gone = *node;         // its owned pointers are freed with it and not used
        release(node);
        if (RemovalEffectsOn())
            wreck(gone, r);
    });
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
    return RemoveLeavingWreck(enemies, id, DeleteWithRect<Enemy>, [](const Enemy &e, float r) {
        PlayAt(15, 100, e.x, e.y);
        if (e.move == 0)
            AddDecal(6, e.x, e.y, r, 1.0f, 0);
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
    return RemoveLeavingWreck(vehicles, id, DeleteWithRect<Vehicle>, [](const Vehicle &v, float r) {
        if (v.type >= 1 && v.type <= 3)   // the long vehicles leave their own wreck, turned round
        {
            AddDecal(9 + v.type, v.x, v.y, v.angle + PI, 1.0f, 0);
            PlayAt(14, 80, v.x, v.y);
        }
        else
        {
            PlayAt(15, 100, v.x, v.y);
            AddDecal(4, v.x, v.y, r, 1.0f, 0);
        }
    });
}

// ---- pickups ----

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
    return ListRemoveById(pickups, id, DeleteWithGlow<Pickup>);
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
    return RemoveLeavingWreck(objects, id, DeleteWithGlow<LevelObject>, [](const LevelObject &o, float r) {
        if (ObjectIsCrate(o.type))
        {
            AddDecal(0, o.x, o.y, r, 1.0f, 0);
            AddPickup(CratePickup(o.type), o.x, o.y);
            PlayAt(13, 60, o.x, o.y);
        }
        else if (o.type == 14)            // mine
        {
            AddDecal(1, o.x, o.y, r, 1.0f, 0);
            PlayAt(5, 60, o.x, o.y);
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
    return RemoveLeavingWreck(obstacles, id, DeleteWithGlow<Obstacle>, [](const Obstacle &o, float r) {
        ObstacleWreck wreck = ObstacleWreckOf(o.type);
        if (wreck.decal < 0)
            return;
        AddDecal(wreck.decal, o.x, o.y, wreck.ownAngle ? o.angle : r, 1.0f, 0);
        PlayAt(wreck.sound, wreck.volume, o.x, o.y);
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
    return ListRemoveById(grounds, id, DeleteWithRect<GroundTile>);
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

// ---- emptying ----

void EmptyEntityLists()
{
    ListEmpty(projectiles, [](int id) { RemoveProjectile(id, 0); });
    ListEmpty(enemies, RemoveEnemy);
    ListEmpty(vehicles, RemoveVehicle);
    ListEmpty(obstacles, RemoveObstacle);
    ListEmpty(objects, RemoveObject);
    ListEmpty(grounds, RemoveGroundTile);
    ListEmpty(dirtMaps, RemoveDirtMap);
    ListEmpty(decals, RemoveDecal);
    ListEmpty(pickups, RemovePickup);
    ListEmpty(coronas, RemoveCorona);
    ListEmpty(explosions, RemoveExplosion);
    ListEmpty(muzzleFlashes, RemoveMuzzleFlash);
}
