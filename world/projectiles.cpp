// world/projectiles.cpp - the projectile list: creation with its trail, removal with its impact and shrapnel
#include "world/entities.h"

#include "assets/assets.h"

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
    int sx = (int)(p.x + scrollX), sy = (int)(p.y + scrollY);
    if (p.sprite == 0 || p.sprite == 2)
    {
        AddCorona(0, p.x, p.y, 0.01f, 0.1f, 1.1f);
        AddExplosion(EXPLOSION_BLAST, 0, 7, p.x, p.y, 0);
        if (leaveDecal == 1)
            AddDecal(DECAL_IMPACT, p.x, p.y, 0, 1.0f, 0);
        PlayPositionalSound(SOUND_IMPACT_SMALL, 90, sx, sy, false);
    }
    else if (p.sprite == 4)
    {
        AddCorona(0, p.x, p.y, 0.005f, 0.1f, 0.5f);
        if (leaveDecal == 1)
            AddDecal(DECAL_IMPACT, p.x, p.y, 0, 1.0f, 0);
        PlayPositionalSound(SOUND_IMPACT_SMALL, 60, sx, sy, false);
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

void UpdateProjectiles()
{
}
