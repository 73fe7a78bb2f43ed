// world/enemies.cpp - the enemy list: turrets standing on the ground or riding a vehicle
#include "world/entities.h"

#include "assets/assets.h"

#include "engine/hgevector.h"

#include <math.h>
#include <stdlib.h>

NearIndex<Enemy> enemyGrid;
NearIndex<Enemy, NearAtCarrier> ridersByCarrier(1);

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

static void ReleaseEnemy(Enemy *node)
{
    NearDropped(enemyGrid, enemies, node);
    NearDropped(ridersByCarrier, enemies, node);
    DeleteWithRect(node);
}

Enemy *RemoveEnemy(int id)
{
    return RemoveLeavingWreck(enemies, id, ReleaseEnemy, [](const Enemy &e, float r) {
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

const int NO_TARGET_BOUND = 30000;        // a tank this far or farther is never chosen
const float AIMED_WITHIN = 0.00872664625f;   // half a degree
const float SNAP_WITHIN = 0.001f;

struct TurretTarget
{
    int slot;                    // -1: no tank in range
    int distance;                // whole pixels
    float aim;                   // direction toward it, 0 .. FULL_TURN
};

// the nearest living tank within range; on equal whole-pixel distances the lower slot wins. the distance
// is worked in double precision and a tank at a position that is not finite is never in range
static TurretTarget ChooseTarget(const Enemy &e)
{
    TurretTarget t = { -1, NO_TARGET_BOUND, 0 };
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        const Player &p = players[i];
        if (!(p.life > 0))
            continue;
        double dx = (double)p.x - e.x, dy = (double)p.y - e.y;
        double d = sqrt(dx * dx + dy * dy);
        // the whole part is compared: d < range + 1 says the same without a cast, and d < best leaves a
        // tank at the same whole distance to the lower slot
        if (!(d < (double)e.range + 1.0) || !(d < (double)t.distance))
            continue;
        t.slot = i;
        t.distance = (int)d;
    }
    if (t.slot >= 0)
    {
        const Player &p = players[t.slot];
        t.aim = hgeVector(p.x - e.x, p.y - e.y).Angle();
        if (t.aim < 0)
            t.aim += FULL_TURN;
    }
    return t;
}

// the turret's own turn: the longer way round loses, equal ways do not move it, and a step that ends
// within SNAP_WITHIN of the aim lands on it
static void TurnTurret(Enemy &e, float aim)
{
    if (e.angle == aim)
        return;
    float down, up;
    if (e.angle > aim)
    {
        down = e.angle - aim;
        up = FULL_TURN - fabsf(aim - e.angle);
    }
    else
    {
        down = FULL_TURN - fabsf(e.angle - aim);
        up = aim - e.angle;
    }
    if (down == up)
        return;
    e.angle += down > up ? e.turnRate * frameDelta : -e.turnRate * frameDelta;
    if (fabsf(e.angle - aim) < SNAP_WITHIN)
        e.angle = aim;
}

// whole frames a shot flies before it ends: the target's distance over the reach, times the frames
static int ShotLifetime(int distance, double reach, double frames)
{
    return (int)(distance / reach * frames);
}

// the shot of a reloaded turret with a target; returns true when it left (a mortar or a rocket turret
// fires only when aimed), and the reload then starts again
static bool FireTurret(Enemy &e, const TurretTarget &t)
{
    bool aimed = e.angle == t.aim || fabsf(e.angle - t.aim) < AIMED_WITHIN;   // no wrapping: 6.28 and 0.001 differ
    switch (e.type)
    {
    case 0:
    case 3:
        // shells go along the facing, aimed or not
        AddProjectile(0, 0, 0, e.x, e.y, e.x, e.y, e.angle, e.shotSpeed, 1.0f, 37, 50);
        AddMuzzleFlash(0, 0, 7, e.x, e.y, e.angle, FLASH_OWNER_TURRET, e.id, 0);
        PlayAt(SOUND_CANNON_SMALL, 100, e.x, e.y);
        return true;
    case 1:
        if (!aimed)
            return false;
        AddProjectile(0, 0, 1, e.x, e.y, e.x, e.y, e.angle, e.shotSpeed, 1.0f, ShotLifetime(t.distance, 650, 92), 50);
        AddMuzzleFlash(0, 0, 7, e.x, e.y, e.angle, FLASH_OWNER_TURRET, e.id, 0);
        PlayAt(SOUND_CANNON_MIDDLE, 100, e.x, e.y);
        return true;
    case 2:
    {
        if (!aimed)
            return false;
        // one rocket from the left or the right barrel, 4.5 pixels beside the centre
        float side = (float)((rand() % 2 - 0.5) * 2);
        float bx = e.x + cosf(e.angle + HALF_PI) * 4.5f * side;
        float by = e.y + sinf(e.angle + HALF_PI) * 4.5f * side;
        // the exhaust follows the rocket made next, whose id is the list's next one
        AddMuzzleFlash(1, 0, 7, bx, by, e.angle, FLASH_OWNER_EXHAUST, projectiles.nextId, 0);
        AddProjectile(2, 0, 2, bx, by, e.x, e.y, e.angle, e.shotSpeed, 1.0f, ShotLifetime(t.distance, 450, 50), 50);
        AddMuzzleFlash(0, 0, 7, e.x, e.y, e.angle, FLASH_OWNER_TURRET, e.id, 0);
        PlayAt(SOUND_ROCKET_LAUNCHER, 100, e.x, e.y);
        return true;
    }
    }
    return false;
}

// a carried turret stands at its offset from the carrier's centre, turned with the carrier; when several
// vehicles share the id the last one in the list decides
static void RideCarrier(Enemy &e)
{
    NearEach(carriersById, vehicles, (float)e.vid, 0, 0.5f, 0, [&e](const Vehicle *v) {
        if (v->vid != e.vid)
            return true;
        float distance = fabsf(e.offsetDistance);
        e.x = v->x + cosf(e.offsetAngle + v->angle) * distance;
        e.y = v->y + sinf(e.offsetAngle + v->angle) * distance;
        return true;
    });
}

static void SetEnemyBox(Enemy &e)
{
    if (e.rect)
        e.rect->SetRadius(e.x, e.y, (float)e.radius);
}

void PlaceRiders()
{
    NearForget(carriersById);
    for (Enemy *e = enemies.head; e; e = e->next)
    {
        if (e->vid <= 0 || e->type < 0 || e->type >= ENEMY_TYPES)
            continue;
        RideCarrier(*e);
        SetEnemyBox(*e);
    }
}

static void UpdateEnemy(Enemy &e)
{
    if (e.angle < 0)
        e.angle += FULL_TURN;
    else if (e.angle > FULL_TURN)
        e.angle -= FULL_TURN;
    // the count also climbs without a target, so a waiting turret fires as soon as one comes
    if (e.reloadCounter < e.reloadLimit)
        e.reloadCounter++;

    TurretTarget t = ChooseTarget(e);
    if (t.slot >= 0)
    {
        if (e.move == 1)
            TurnTurret(e, t.aim);
        // turrets aim in the editor's test mode but never fire there
        if (e.reloadCounter == e.reloadLimit && editorLayer == 0 && FireTurret(e, t))
            e.reloadCounter = 0;
    }

    e.speed *= e.speedMult;
    e.x += cosf(e.angle) * e.speed;
    e.y += sinf(e.angle) * e.speed;
    if (e.vid > 0)
        RideCarrier(e);
    if (editorLayer != 0 && !editorTestMode)
        e.angle = e.startAngle;
    SetEnemyBox(e);
}

void UpdateEnemies()
{
    NearForget(carriersById);
    for (Enemy *e = enemies.head; e; e = e->next)
    {
        if (e->type < 0 || e->type >= ENEMY_TYPES)
            continue;   // a kind the tables do not know does nothing
        UpdateEnemy(*e);
    }
}
