// world/muzzle_flashes.cpp - the muzzle-flash list: flashes, exhausts, puffs and beam pieces
#include "world/entities.h"

#include "assets/assets.h"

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
    MuzzleFlash *node = NewNodeAt<MuzzleFlash>(x, y);
    if (!node)
        return;
    node->type = type;
    node->lastFrame = lastFrame;
    node->angle = angle;
    node->owner = owner;
    node->ownerId = ownerId;
    node->distance = distance;
    const MuzzleFlashKind &k = muzzleFlashKinds[type];
    // puffs and exhausts of projectiles loop until the drawing stops them; the others run once
    bool loop = owner == FLASH_OWNER_PUFF || owner == FLASH_OWNER_EXHAUST;
    node->anim = MakeRowAnimation(muzzleFlashTexture, k.frames, k.fps, k.rowY, 32, k.blend, k.hotX, k.hotY,
                                  startFrame, loop);
    ListPush(muzzleFlashes, node);
}

MuzzleFlash *RemoveMuzzleFlash(int id)
{
    return ListRemoveById(muzzleFlashes, id, DeleteWithAnim<MuzzleFlash>);
}

// ---- per frame ----

// puffs and exhausts keep looping here: the drawing stops them once they faded or their projectile went
void UpdateMuzzleFlashes()
{
    ListWalk(muzzleFlashes, [](MuzzleFlash *m) {
        if (!m->anim || !m->anim->IsPlaying())
        {
            m = RemoveMuzzleFlash(m->id);
            if (!m)
                return m;
        }
        bool loops = m->owner == FLASH_OWNER_PUFF || m->owner == FLASH_OWNER_EXHAUST;
        if (m->anim && !loops && EffectAnimationDone(m->anim, m->lastFrame))
            m->anim->Stop();
        return m;
    });
}
