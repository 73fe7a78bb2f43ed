// world/enemies.cpp - the enemy list: turrets standing on the ground or riding a vehicle
#include "world/entities.h"

#include "assets/assets.h"

#include <stdlib.h>

static const float enemyTurnRates[ENEMY_TYPES] = { 0.6f, 0.3f, 0.4f, 0.6f };

void AddEnemy(int type, int ply, int move, int vid, float x, float y, float angle, float speed,
              float shotSpeed, float speedMult, int life, int reserved, float damageFactor,
              int reloadCounter, int reloadLimit, int range)
{
    (void)reserved;
    Enemy *node = NewNodeAt<Enemy>(x, y);
    if (!node)
        return;
    node->type = type;
    node->ply = ply;
    node->move = move;
    node->vid = vid;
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
    node->rect = NewPointRect(x, y);
    ListPush(enemies, node);
}

Enemy *RemoveEnemy(int id)
{
    return RemoveLeavingWreck(enemies, id, DeleteWithRect<Enemy>, [](const Enemy &e, float r) {
        PlayAt(SOUND_ENEMY, 100, e.x, e.y);
        if (e.move == 0)
            AddDecal(DECAL_TURRET_WRECK, e.x, e.y, r, 1.0f, 0);
    });
}

// ---- as the level file gives them ----

struct TurretKind
{
    float shotSpeed;
    int firstReloadBound;        // the first reload counter is drawn below it
    int reloadLimit;
    int range;
};

static const TurretKind turretKinds[ENEMY_TYPES] = {
    { 8.0f, 50, 50, 300 },
    { 7.0f, 60, 60, 650 },
    { 3.0f, 40, 40, 450 },
    { 8.0f, 50, 50, 300 },
};

void AddEnemyFromLevel(int type, int ply, int move, int vid, float x, float y, float angle)
{
    if (type < 0 || type >= ENEMY_TYPES)
        return;
    const TurretKind &k = turretKinds[type];
    AddEnemy(type, ply, move, vid, x, y, angle, 0, k.shotSpeed, 0.99f, 100, 5, 1.0f, rand() % k.firstReloadBound,
             k.reloadLimit, k.range);
}

// ---- per frame ----

void UpdateEnemies()
{
}
