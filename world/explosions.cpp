// world/explosions.cpp - the explosion list: blasts, electric stars, burning debris and laser glows
#include "world/entities.h"

#include "assets/assets.h"

#include <math.h>
#include <stdlib.h>

static void ReleaseExplosion(Explosion *node)
{
    if (node->type == EXPLOSION_BURNING)
        explosions.burningCount--;
    delete node->particles;
    DeleteWithAnim(node);
}

void AddExplosion(int type, int startFrame, int lastFrame, float x, float y, int owner)
{
    Explosion *node = NewNodeAt<Explosion>(x, y);
    if (!node)
        return;
    node->type = type;
    node->lastFrame = lastFrame;
    node->owner = owner;
    float rowY, fps;
    if (type == EXPLOSION_ELECTRO || type == EXPLOSION_LASER_GLOW)
    {
        node->particles = CreateParticles(PAR7, projectileSprites[7]);
        rowY = 64;
        fps = 20;
    }
    else if (type == EXPLOSION_BURNING)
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

// ---- per frame ----

// an animation that shows its last frame is stopped now and its explosion removed in the next frame
void UpdateExplosions()
{
    ListWalk(explosions, [](Explosion *e) {
        e->x += cosf(e->angle) * e->speed;   // burning debris drifts per frame, whatever the frame time
        e->y += sinf(e->angle) * e->speed;
        if (!e->anim || !e->anim->IsPlaying())
        {
            e = RemoveExplosion(e->id);
            if (!e)
                return e;
        }
        // after a removal this looks at the node the walk goes on from, as every walk does
        if (e->anim && EffectAnimationDone(e->anim, e->lastFrame))
            e->anim->Stop();
        return e;
    });
}
