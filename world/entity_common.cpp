// world/entity_common.cpp - what the entity kinds share: removal effects, particle systems, sizes, animations
#include "world/entities.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"

#include <cmath>
#include <new>
#include <stdio.h>
#include <stdlib.h>

bool RemovalEffectsOn()
{
    return editorLayer == 0 && restartPending == 0;
}

float RandomWholeDegrees()
{
    return (rand() % 360) * PI / 180;
}

int WholePixels(float v)
{
    const float limit = 16777216.0f;
    if (std::isnan(v))
        return 0;
    if (v > limit)
        return (int)limit;
    if (v < -limit)
        return -(int)limit;
    return (int)v;
}

void PlayAt(int sound, int volume, float x, float y)
{
    PlayPositionalSound(sound, volume, WholePixels(x + scrollX), WholePixels(y + scrollY), false);
}

hgeRect *NewPointRect(float x, float y)
{
    return new (std::nothrow) hgeRect(x, y, x, y);
}

hgeParticleSystem *CreateParticles(ParticlePreset preset, hgeSprite *sprite)
{
    char path[32];
    snprintf(path, sizeof path, "particles//par%d.psi", (int)preset);
    return new (std::nothrow) hgeParticleSystem(path, sprite);
}

hgeParticleSystem *MakeGlow(ParticlePreset preset, bool start)
{
    hgeParticleSystem *glow = CreateParticles(preset, projectileSprites[1]);
    if (glow && start)
        glow->Fire();
    return glow;
}

int SpriteHalfWidth(hgeSprite *const *table, int count, int index)
{
    if (index < 0 || index >= count || !table[index])
        return 0;
    return (int)(table[index]->GetWidth() / 2);
}

hgeAnimation *MakeRowAnimation(HTEXTURE tex, int frames, float fps, float rowY, float size, int blend, float hotX,
                               float hotY, int startFrame, bool loop)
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

bool EffectAnimationDone(const hgeAnimation *anim, int lastFrame)
{
    // a slow frame can step past lastFrame, so "reached or passed" ends the effect as well
    return !anim || !anim->IsPlaying() || anim->GetFrame() >= lastFrame;
}
