// world/effects.cpp - effect lists: decals, coronas, explosions, muzzle flashes, target marks; particle presets
#include "world/entities.h"

#include "engine/hgeanim.h"
#include "engine/hgeparticle.h"
#include "engine/hgerect.h"
#include "engine/hgesprite.h"
#include "shell/resources.h"
#include "shell/shell.h"

#include <new>
#include <stdio.h>
#include <stdlib.h>

hgeParticleSystem *CreateParticles(ParticlePreset preset, hgeSprite *sprite)
{
    char path[32];
    snprintf(path, sizeof path, "particles//par%d.psi", (int)preset);
    return new (std::nothrow) hgeParticleSystem(path, sprite);
}

int SpriteHalfWidth(hgeSprite *const *table, int count, int index)
{
    if (index < 0 || index >= count || !table[index])
        return 0;
    return (int)(table[index]->GetWidth() / 2);
}

bool EffectAnimationDone(const hgeAnimation *anim, int lastFrame)
{
    // a slow frame can step past lastFrame, so "reached or passed" ends the effect as well
    return !anim || !anim->IsPlaying() || anim->GetFrame() >= lastFrame;
}

// an animation over one row of a sheet, played from startFrame; one that runs once stops by itself on its
// last frame, so a slow frame that steps over lastFrame cannot wrap round and keep the effect alive
static hgeAnimation *MakeRowAnimation(HTEXTURE tex, int frames, float fps, float rowY, float size, int blend,
                                      float hotX, float hotY, int startFrame, bool loop)
{
    hgeAnimation *anim = new (std::nothrow) hgeAnimation(tex, frames, fps, 0, rowY, size, size);
    if (!anim)
        return 0;
    if (!loop)
        anim->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
    anim->SetBlendMode(blend);
    anim->SetHotSpot(hotX, hotY);
    anim->Play();
    anim->SetFrame(startFrame);
    return anim;
}

// ---- decals ----

void AddDecal(int type, float x, float y, float angle, float scale, int reserved)
{
    (void)scale;                                  // decals are always drawn at scale 1
    (void)reserved;
    Decal *node = new (std::nothrow) Decal();
    if (!node)
        return;
    node->type = type;
    node->x = x;
    node->y = y;
    node->angle = angle;
    node->radius = SpriteHalfWidth(decalSprites, DECAL_SPRITES, type);
    // wrecks of vehicles and long obstacles go first (drawn under the rest, dropped first); the others
    // keep their order of arrival
    if (type == 10 || type == 11 || type == 12 || !decals.head)
        ListPush(decals, node);
    else
        ListAppend(decals, node);
    if (decals.count >= maxDecals)
        RemoveDecal(decals.head->id);
}

Decal *RemoveDecal(int id)
{
    return ListRemoveById(decals, id, [](Decal *node) { delete node; });
}

// ---- coronas ----

void AddCorona(int sprite, float x, float y, float damage, float scale, float maxScale)
{
    Corona *node = new (std::nothrow) Corona();
    if (!node)
        return;
    node->sprite = sprite;
    node->x = x;
    node->y = y;
    node->damage = damage;
    node->scale = scale;
    node->maxScale = maxScale;
    node->radius = SpriteHalfWidth(coronaSprites, CORONA_SPRITES, sprite);
    node->rect = new (std::nothrow) hgeRect(x, y, x, y);
    ListPush(coronas, node);
}

Corona *RemoveCorona(int id)
{
    return ListRemoveById(coronas, id, DeleteWithRect<Corona>);
}

// ---- explosions ----

static void ReleaseExplosion(Explosion *node)
{
    if (node->type == 2)
        explosions.burningCount--;
    delete node->particles;
    DeleteWithAnim(node);
}

void AddExplosion(int type, int startFrame, int lastFrame, float x, float y, int owner)
{
    Explosion *node = new (std::nothrow) Explosion();
    if (!node)
        return;
    node->type = type;
    node->lastFrame = lastFrame;
    node->x = x;
    node->y = y;
    node->owner = owner;
    float rowY, fps;
    if (type == 1 || type == 3)
    {
        node->particles = CreateParticles(PAR7, projectileSprites[7]);
        rowY = 64;
        fps = 20;
    }
    else if (type == 2)
    {
        node->angle = (rand() % 360) * 0.0174532925f;
        node->speed = (rand() % 20) / 20.0f * 0.75f * 0.95f;
        rowY = 128;
        fps = 15;
        explosions.burningCount++;
    }
    else
    {
        node->particles = CreateParticles(PAR6, particleSprite);
        rowY = 0;
        fps = 20;
    }
    if (node->particles)
    {
        node->particles->Fire();
        node->particlesFired = 1;
    }
    node->anim = MakeRowAnimation(explosionTexture, 8, fps, rowY, 64, BLEND_ALPHABLEND | BLEND_ZWRITE, 32, 32,
                                  startFrame, false);
    ListPush(explosions, node);
}

Explosion *RemoveExplosion(int id)
{
    return ListRemoveById(explosions, id, ReleaseExplosion);
}

// ---- muzzle flashes ----

struct MuzzleFlashKind
{
    int frames;
    float fps;
    float rowY;
    int blend;
    float hotX, hotY;
};

static const MuzzleFlashKind muzzleFlashKinds[] = {
    { 8, 20, 0, BLEND_ALPHABLEND | BLEND_ZWRITE, 16, 32 },     // muzzle
    { 8, 20, 32, BLEND_ALPHAADD | BLEND_ZWRITE, 16, 16 },      // rocket exhaust
    { 8, 2, 64, BLEND_DEFAULT, 16, 16 },                       // smoke puff
    { 8, 20, 96, BLEND_ALPHAADD | BLEND_ZWRITE, 16, 16 },      // electro sparks
    { 8, 20, 128, BLEND_ALPHABLEND | BLEND_ZWRITE, 16, 32 },   // charge flash
    { 2, 20, 96, BLEND_ALPHAADD | BLEND_ZWRITE, 16, 16 },      // laser beam piece
};
static_assert(sizeof(muzzleFlashKinds) / sizeof(muzzleFlashKinds[0]) == MUZZLE_FLASH_TYPES,
              "one animation per muzzle flash type");

void AddMuzzleFlash(int type, int startFrame, int lastFrame, float x, float y, float angle, int owner,
                    int ownerId, float distance)
{
    if (type < 0 || type >= MUZZLE_FLASH_TYPES)
        return;
    MuzzleFlash *node = new (std::nothrow) MuzzleFlash();
    if (!node)
        return;
    node->type = type;
    node->lastFrame = lastFrame;
    node->x = x;
    node->y = y;
    node->angle = angle;
    node->owner = owner;
    node->ownerId = ownerId;
    node->distance = distance;
    const MuzzleFlashKind &k = muzzleFlashKinds[type];
    // puffs and exhausts of projectiles loop until the drawing stops them; the others run once
    bool loop = owner == -1 || owner == -2;
    node->anim = MakeRowAnimation(muzzleFlashTexture, k.frames, k.fps, k.rowY, 32, k.blend, k.hotX, k.hotY,
                                  startFrame, loop);
    ListPush(muzzleFlashes, node);
}

MuzzleFlash *RemoveMuzzleFlash(int id)
{
    return ListRemoveById(muzzleFlashes, id, DeleteWithAnim<MuzzleFlash>);
}

// ---- target marks ----

void AddTargetMark(int startFrame, int lastFrame, float x, float y, int reserved, int tag)
{
    (void)lastFrame;                              // a mark animates until it is removed
    (void)reserved;
    TargetMark *node = new (std::nothrow) TargetMark();
    if (!node)
        return;
    node->x = x;
    node->y = y;
    node->tag = tag;
    node->anim = MakeRowAnimation(targetMarkTexture, 8, 10, 0, 32, BLEND_DEFAULT, 16, 16, startFrame, true);
    ListPush(targetMarks, node);
}

TargetMark *RemoveTargetMark(int tag)
{
    return ListRemoveFirst(targetMarks, [tag](const TargetMark *node) { return node->tag == tag; },
                           DeleteWithAnim<TargetMark>);
}
