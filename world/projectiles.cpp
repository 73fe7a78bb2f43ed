// world/projectiles.cpp - the projectile list: creation with its trail, removal with its impact and shrapnel
#include "world/entities.h"

#include "assets/assets.h"

#include <climits>
#include <cmath>
#include <math.h>
#include <stdlib.h>

struct ProjectileKind
{
    ParticlePreset trail;
    bool started;
    float turnRate;              // 0 where the type's motion never steers
};

static const ProjectileKind projectileKinds[] = {
    { PAR1, true, 0 },           // 0 enemy shell
    { PAR2, true, 0 },           // 1 enemy mortar shell
    { PAR3, true, 0.75f },       // 2 enemy rocket
    { PAR1, false, 0 },          // 3 shrapnel
    { PAR5, true, 0 },           // 4 cannon shell
    { PAR1, false, 0 },          // 5 machine-gun bullet
    { PAR3, true, 0.75f },       // 6 rocket
    { PAR3, true, 0.75f },       // 7 guided missile
    { PAR1, false, 1.85f },      // 8 electro bolt
    { PAR8, true, 0.45f },       // 9 flame
    { PAR1, false, 0.3f },       // 10 laser bolt
    { PAR2, true, 0 },           // 11 mortar shell
};
static_assert(sizeof(projectileKinds) / sizeof(projectileKinds[0]) == PROJECTILE_TYPES,
              "one trail per projectile type");
static const ProjectileKind unknownProjectileKind = { PAR1, false, 0 };

void AddProjectile(int sprite, int owner, int type, float x, float y, float targetX, float targetY,
                   float angle, float speed, float speedMult, int lifetime, int damage)
{
    if (sprite < 0 || sprite + 1 >= PROJECTILE_SPRITES)
        return;
    Projectile *node = NewNodeAt<Projectile>(x, y);
    if (!node)
        return;
    node->sprite = sprite;
    node->owner = owner;
    node->type = type;
    node->targetX = targetX;
    node->targetY = targetY;
    node->angle = angle;
    node->speed = speed;
    node->speedMult = speedMult;
    node->lifetime = lifetime;
    node->lifeLeft = lifetime;
    node->damage = damage;
    node->trailX = x;
    node->trailY = y;
    node->trailUnplaced = 1;

    const ProjectileKind &kind = type >= 0 && type < PROJECTILE_TYPES ? projectileKinds[type]
                                                                      : unknownProjectileKind;
    node->turnRate = kind.turnRate;
    hgeSprite *particle = type == 9 ? flameParticleSprite : projectileSprites[sprite + 1];
    node->trail = CreateParticles(kind.trail, particle);
    if (node->trail && kind.started)
    {
        node->trail->Fire();
        node->trailFired = 1;
    }
    node->rect = NewPointRect(x, y);
    node->radius = SpriteHalfWidth(projectileSprites, PROJECTILE_SPRITES, sprite);
    ListPush(projectiles, node);
}

// what the impact needs of a projectile that is already freed
struct Impact
{
    float x, y;
    int type, sprite, owner;
};

static void PlayImpact(const Impact &p, int leaveDecal)
{
    if (p.sprite == 0 || p.sprite == 2)
    {
        AddCorona(0, p.x, p.y, 0.01f, 0.1f, 1.1f);
        AddExplosion(EXPLOSION_BLAST, 0, 7, p.x, p.y, 0);
        if (leaveDecal == 1)
            AddDecal(DECAL_IMPACT, p.x, p.y, 0, 1.0f, 0);
        PlayAt(SOUND_IMPACT_SMALL, 90, p.x, p.y);
    }
    else if (p.sprite == 4)
    {
        AddCorona(0, p.x, p.y, 0.005f, 0.1f, 0.5f);
        if (leaveDecal == 1)
            AddDecal(DECAL_IMPACT, p.x, p.y, 0, 1.0f, 0);
        PlayAt(SOUND_IMPACT_SMALL, 60, p.x, p.y);
    }
    else if (p.sprite == 6)
    {
        if (p.type == 8)
            AddExplosion(EXPLOSION_ELECTRO, 0, 7, p.x, p.y, 0);
        // the glow follows its owner's turret, so it needs a real player slot behind owner
        else if (p.type == 10 && p.owner >= 1 && p.owner <= MAX_PLAYERS)
            AddExplosion(EXPLOSION_LASER_GLOW, 0, 7, p.x, p.y, p.owner);
    }

    if (p.type == 1 || p.type == 11)
    {
        for (int i = 0; i < 10; i++)
        {
            float a = RandomWholeDegrees();
            int damage = p.type == 1 ? 3 + rand() % 2 : 4 + rand() % 3;
            int lifetime = 8 + rand() % 13;
            AddProjectile(4, p.type == 1 ? 0 : p.owner, 3, p.x, p.y, p.x, p.y, a, 4.0f, 1.0f, lifetime, damage);
        }
    }
}

Projectile *RemoveProjectile(int id, int leaveDecal)
{
    // the release runs after the unlink, so shrapnel pushed there is the head the walk continues from
    return ListRemoveById(projectiles, id, [leaveDecal](Projectile *node) {
        Impact impact = { node->x, node->y, node->type, node->sprite, node->owner };
        delete node->trail;
        DeleteWithRect(node);
        if (RemovalEffectsOn())
            PlayImpact(impact, leaveDecal);
    });
}

// ---- per frame ----

void ParkProjectile(Projectile *p)
{
    p->x = p->y = -100.0f;
    p->speed = 0.0f;
    p->stopped = 1;
}

static void StraightStep(Projectile *p)
{
    p->x += cosf(p->angle) * p->speed;
    p->y += sinf(p->angle) * p->speed;
}

static float DistanceFrom(const Player &tank, float x, float y)
{
    float dx = x - tank.x, dy = y - tank.y;
    return sqrtf(dx * dx + dy * dy);
}

// the angle of the offset from (x, y) to (toX, toY), in 0 .. FULL_TURN
static float BearingTo(float x, float y, float toX, float toY)
{
    float a = atan2f(toY - y, toX - x);
    return a < 0 ? a + FULL_TURN : a;
}

// a flash left along the path, jittered by spread whole pixels around the projectile; the vertical jitter
// is drawn first
static void PathFlash(const Projectile *p, int type, int lastFrame, int spread, int owner, float distance)
{
    float centre = spread / 2.0f;
    float dy = (float)(rand() % spread) - centre;
    float dx = (float)(rand() % spread) - centre;
    AddMuzzleFlash(type, 0, lastFrame, p->x + dx, p->y + dy, p->angle, owner, p->id, distance);
}

// three steps with a smoke puff after each
static void RocketSteps(Projectile *p)
{
    for (int step = 0; step < 3; step++)
    {
        StraightStep(p);
        PathFlash(p, 2, 7, 2, FLASH_OWNER_PUFF, 0);
    }
}

// straight on until the missile is as far from its shooter's tank as the aim point was, then after its
// shooter's target mark, looked up by tag in every frame; returns true when it homes and there is no mark
static bool GuidedMissileSteps(Projectile *p)
{
    const Player &shooter = players[p->owner - 1];
    const TargetMark *mark = targetMarks.head;
    while (mark && mark->tag != p->owner - 1)
        mark = mark->next;
    for (int step = 0; step < 3; step++)
    {
        StraightStep(p);
        if (p->homing == 0)
        {
            // the turn waits for the next step
            if (DistanceFrom(shooter, p->x, p->y) >= DistanceFrom(shooter, p->targetX, p->targetY))
                p->homing = 1;
        }
        else
        {
            if (!mark)
                return true;
            TurnToward(p->angle, BearingTo(p->x, p->y, mark->x, mark->y), p->turnRate);
        }
        PathFlash(p, 2, 7, 3, FLASH_OWNER_PUFF, 0);
    }
    return false;
}

// fourteen wobbling steps; from its second frame on the bolt is also pulled toward its shooter's turret
// line, so it follows the turret as it swings
static void ElectroSteps(Projectile *p)
{
    const Player &shooter = players[p->owner - 1];
    for (int step = 0; step < 14; step++)
    {
        p->turnRate = 1.85f + (rand() % 130) / 100;
        if (rand() % 2 == 1)
            p->angle -= frameDelta * p->turnRate;
        else
            p->angle += frameDelta * p->turnRate;
        if (p->lifeLeft < p->lifetime)
        {
            float bearing = BearingTo(shooter.x, shooter.y, p->x, p->y);
            float turret = shooter.turretAngle < 0 ? shooter.turretAngle + FULL_TURN : shooter.turretAngle;
            float pull = frameDelta * p->turnRate;
            if (fabsf(bearing - turret) >= PI)
                pull = -pull;                     // the shorter way round crosses 0
            if (bearing < turret)
                p->angle += pull;
            else if (bearing > turret)
                p->angle -= pull;
        }
        StraightStep(p);
        PathFlash(p, 3, 7, 2, FLASH_OWNER_PUFF, 0);
    }
}

// a jittered step; once less than 45 % of its life is left the flame stops where it was last drawn and
// burns there for 60 frames, dropping fire every 20th
static void FlameStep(Projectile *p)
{
    if (rand() % 3 != 0)
    {
        p->x += cosf(p->angle) * p->speed + (rand() % 3 - 1) * 1.5f;
        p->y += sinf(p->angle) * p->speed + (rand() % 3 - 1) * 1.5f;
    }
    else
        StraightStep(p);
    if (p->lifetime * 0.45 > p->lifeLeft)
    {
        if (p->stopped == 0)
            p->lifeLeft = 60;
        ParkProjectile(p);
        if (p->trail)
            p->trail->info.nEmission = 0;
    }
    if (p->stopped == 1 && p->lifeLeft % 20 == 0)
        AddExplosion(EXPLOSION_BURNING, 0, 7, p->trailX, p->trailY, 0);
}

// seven steps, each after a beam piece that knows how far out from its shooter's tank it lies
static void LaserSteps(Projectile *p)
{
    const Player &shooter = players[p->owner - 1];
    for (int step = 0; step < 7; step++)
    {
        PathFlash(p, 5, 1, 2, p->owner, DistanceFrom(shooter, p->x, p->y));
        StraightStep(p);
    }
}

// guided missiles, electro bolts and lasers steer or draw by their shooter's tank
static bool NeedsShooter(int type)
{
    return type == 7 || type == 8 || type == 10;
}

// moves p by the rule of its type; returns true when p is to be removed at the end of the frame
static bool MoveProjectile(Projectile *p)
{
    // only a damaged or foreign shot names no shooter for these; it is not simulated
    if (NeedsShooter(p->type) && ShooterSlot(p) < 0)
        return true;
    switch (p->type)
    {
    case 2: case 6: RocketSteps(p); return false;
    case 7: return GuidedMissileSteps(p);
    case 8: ElectroSteps(p); return false;
    case 9: FlameStep(p); return false;
    case 10: LaserSteps(p); return false;
    default: StraightStep(p); return false;
    }
}

// true when a tile of the cell centred at (cellX, cellY) is of a set but 7
static bool CraterGround(float cellX, float cellY)
{
    bool crater = false;
    ForGroundTilesAt(cellX, cellY, [&crater](const GroundTile *g) {
        crater = g->set != 7;
        return !crater;
    });
    return crater;
}

// a crater is left over ground of any set but 7, and only where none lies within a pixel yet
static int ImpactLeavesDecal(const Projectile *p)
{
    if (!std::isfinite(p->x) || !std::isfinite(p->y))
        return 0;
    int x = WholePixels(p->x), y = WholePixels(p->y);
    float cellX = (float)(((x - x % 64) / 64 + 1) * 64 - 32);
    float cellY = (float)(((y - y % 64) / 64 + 1) * 64 - 32);
    if (!CraterGround(cellX, cellY))
        return 0;
    return DecalWithinAPixel(p->x, p->y) ? 0 : 1;
}

// one frame of one projectile; returns the node the walk continues from
static Projectile *UpdateProjectile(Projectile *p)
{
    p->speed *= p->speedMult;
    bool remove = MoveProjectile(p);
    if (p->rect)
    {
        p->rect->SetRadius(p->x, p->y, 4.0f);
        if (ProjectileHits(p))
            remove = true;
    }
    if (p->lifeLeft > INT_MIN)                    // a lifetime from a peer can be any int
        p->lifeLeft--;
    if (remove || p->lifeLeft <= 0)
        return RemoveProjectile(p->id, ImpactLeavesDecal(p));
    return p;
}

void UpdateProjectiles()
{
    // a mortar that ends leaves its shrapnel at the head. when it was the head itself, the walk goes on
    // after the newest piece, so the nine older pieces already fly in this frame; otherwise the walk has
    // passed the head and the pieces first fly in the next frame
    StartProjectileHits();
    ListWalk(projectiles, UpdateProjectile);
}
