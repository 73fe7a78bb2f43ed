// world/projectile_hits.cpp - what one projectile does to the tanks, obstacles, turrets, vehicles and objects
#include "world/entities.h"

#include "assets/assets.h"
#include "net/raknet.h"
#include "world/network.h"

static bool ElectroOrFlame(const Projectile *p)
{
    return p->type == 8 || p->type == 9;
}

// mortar shells fly over everything on the ground until they come down
static bool Landing(const Projectile *p, int framesLeft)
{
    return (p->type != 1 && p->type != 11) || p->lifeLeft <= framesLeft;
}

// after a hit on anything but a tank: electro bolts and flames stop and soon end their trail, the
// others are removed at the end of the frame
static void EndAtEntity(Projectile *p, bool &remove)
{
    if (!ElectroOrFlame(p))
    {
        remove = true;
        return;
    }
    ParkProjectile(p);
    if (p->trail)
        p->trail->info.fLifetime = 0.3f;
}

// ---- tanks ----

// armour takes the damage first; what it cannot hold comes off the life
static void ShieldTakes(Player &t, int damage)
{
    if (damage > t.armor)
    {
        t.life -= damage - t.armor;
        t.armor = 0;
    }
    else
        t.armor -= damage;
}

// a tank at or below 0 life that is no wreck yet, met by p. connected, the victim's death goes to the
// server unless this program has already marked it dead, and the echo makes the wreck and the point in
// every program. a remote tank's record is marked dead by every restart and only the spawn of this
// program's own tank clears the flag, so it is the victim's own program that reports the kill, and one
// kill gives the killer one point everywhere
static void TankKilled(const Projectile *p, int victim)
{
    Player &t = players[victim];
    int shooter = ShooterSlot(p);
    if (shooter >= 0)
    {
        if (connected)
        {
            if (t.dead == 0)
                SendKill(victim, shooter, DECAL_WRECK, t.x, t.y, t.angle);
        }
        else
        {
            AddDecal(DECAL_WRECK, t.x, t.y, t.angle, 1.0f, 0);
            t.life = -1.0f;
            t.dead = 1;
        }
    }
    // an enemy's shot leaves the wreck to the next tank update, and its blast is heard at the victim
    const Player &heardAt = shooter >= 0 ? players[shooter] : t;
    PlayAt(SOUND_TANK_EXPLODE, 80, heardAt.x, heardAt.y);
}

static void HitTanks(Projectile *p, bool &remove)
{
    // every slot, also after a hit: one shell can hurt several tanks
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        Player &t = players[i];
        if (!InSquareWindow(t.x, t.y, p->x, p->y, 200.0f))
            continue;
        bool shield = t.shieldRect && p->rect->Intersect(t.shieldRect) && t.armor > 0;
        if (!shield && !(t.tankRect && p->rect->Intersect(t.tankRect)))
            continue;
        if (i + 1 != p->owner && t.life > 0 && Landing(p, 2))
        {
            // spawn protection is a network game's: single-player tanks are never protected
            bool allowed = !connected || RakNet::GetTime() > t.protectedUntil;
            if (godMode == 0 && allowed)
            {
                if (shield)
                    ShieldTakes(t, p->damage);
                else
                    t.life -= p->damage;
            }
            if (shield)
            {
                if (t.armor < 0)
                    t.armor = 0;
                t.shieldHit = 1;
            }
            if (ElectroOrFlame(p))
            {
                ParkProjectile(p);
                if (p->trail)
                    p->trail->info.nEmission = 1;
            }
            else
                remove = true;
        }
        // also when the shot did nothing to the tank: its own shooter's wreck-to-be, a tank hit earlier
        if (t.life <= 0 && t.life != -1.0f)
            TankKilled(p, i);
    }
}

// ---- obstacles, turrets, vehicles and objects ----

// the one test of a node against the projectile: both axes within window, and the boxes meet
template <class T>
static bool Meets(const T *node, const Projectile *p, float window)
{
    // the window reads the position live: a projectile parked earlier in this frame is far away
    return InSquareWindow(node->x, node->y, p->x, p->y, window) && node->rect && node->rect->Intersect(p->rect);
}

// walks list from node for the entities within window of the projectile on both axes whose box meets its
// box; met(node) handles one and returns the node the walk continues from, null to end it. with
// stopWhenStill the walk also ends once the projectile stands still after a meeting
template <class T, class Met>
static void WalkMet(T *node, const Projectile *p, float window, bool stopWhenStill, Met met)
{
    for (; node; node = node->next)
    {
        if (!Meets(node, p, window))
            continue;
        node = met(node);
        if (!node || (stopWhenStill && p->speed == 0))
            break;
    }
}

// the same walk, where the grid names the nodes near the projectile: it meets them in list order and none
// else. Once met removed a node or parked the projectile, the list walk itself goes on from the node met
// returned
template <class T, class Met>
static void ScanMet(EntityList<T> &list, NearIndex<T> &index, const Projectile *p, float window, bool stopWhenStill,
                    Met met)
{
    if (!NearQuery(index, list, p->x, p->y, window, p->rect))
    {
        WalkMet(list.head, p, window, stopWhenStill, met);
        return;
    }
    for (size_t k = 0; k < index.found.size(); k++)
    {
        T *node = index.found[k];
        if (!Meets(node, p, window))
            continue;
        int countBefore = list.count;
        float x = p->x, y = p->y;
        T *next = met(node);
        if (!next || (stopWhenStill && p->speed == 0))
            return;
        if (next != node || list.count != countBefore || p->x != x || p->y != y)
        {
            WalkMet(next->next, p, window, stopWhenStill, met);
            return;
        }
    }
}

// nothing the projectiles hit moves while they fly, but anything may have moved since the last frame
void StartProjectileHits()
{
    NearForget(obstacleGrid);
    NearForget(enemyGrid);
    NearForget(vehicleGrid);
    NearForget(objectGrid);
}

static bool ObstaclePassed(int projectileType, int obstacleType)
{
    bool open = obstacleType == 24 || obstacleType == 27 || obstacleType == 28;
    switch (projectileType)
    {
    case 2: return open || obstacleType == 5 || (obstacleType >= 16 && obstacleType <= 21);
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: return open;
    default: return true;      // enemy shells and mortar shells, and types no weapon fires
    }
}

static bool ObjectPassed(int projectileType, int objectType)
{
    if (projectileType < 3 || projectileType > 11)
        return true;           // enemy shots, and types no weapon fires
    return objectType == 3 || objectType == 4 || (objectType >= 11 && objectType <= 13);
}

static void HitObstacles(Projectile *p, bool &remove)
{
    // several overlapping obstacles take one shell, unless it stopped at one of them
    ScanMet(obstacles, obstacleGrid, p, 100.0f, true, [p, &remove](Obstacle *o) {
        if (ObstaclePassed(p->type, o->type) || !Landing(p, 1))
            return o;
        o->life -= p->damage * o->damageFactor;
        EndAtEntity(p, remove);
        return o->life <= 0 ? RemoveObstacle(o->id) : o;
    });
}

// what the shooter earns for a destroyed turret
static int TurretBounty(int type)
{
    return type == 1 ? 150 : type == 2 ? 200 : 100;
}

// only players' shots hurt turrets and vehicles, mortar shells all along their flight
static void HitEnemiesAndVehicles(Projectile *p, bool &remove)
{
    if (p->owner == 0)
        return;
    ScanMet(enemies, enemyGrid, p, 300.0f, false, [p, &remove](Enemy *e) {
        e->life -= p->damage * e->damageFactor;
        EndAtEntity(p, remove);
        if (e->life > 0)
            return e;
        int shooter = ShooterSlot(p);
        if (shooter >= 0)
            players[shooter].money += TurretBounty(e->type);
        return RemoveEnemy(e->id);
    });
    ScanMet(vehicles, vehicleGrid, p, 300.0f, false, [p, &remove](Vehicle *v) {
        v->life -= p->damage;
        EndAtEntity(p, remove);
        return v->life <= 0 ? RemoveVehicle(v->id) : v;
    });
}

static void HitObjects(Projectile *p, bool &remove)
{
    ScanMet(objects, objectGrid, p, 100.0f, true, [p, &remove](LevelObject *ob) {
        if (ObjectPassed(p->type, ob->type) || !Landing(p, 1))
            return ob;
        ob->life -= p->damage * ob->pushFactor;   // the push factor is the object's damage factor too
        EndAtEntity(p, remove);
        return ob->life <= 0 ? RemoveObject(ob->id) : ob;
    });
}

bool ProjectileHits(Projectile *p)
{
    bool remove = false;
    HitTanks(p, remove);
    HitObstacles(p, remove);
    HitEnemiesAndVehicles(p, remove);
    HitObjects(p, remove);
    return remove;
}
