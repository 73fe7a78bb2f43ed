// shell/render_explosions.cpp - explosions with their smoke and sparks; laser glows follow their turret
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgeanim.h"
#include "engine/hgeparticle.h"
#include "world/entities.h"

#include <math.h>

// a laser glow keeps its distance from its tank and swings with the turret
static void FollowTurret(Explosion *e)
{
    if (e->owner < 1 || e->owner > MAX_PLAYERS)
        return;
    const Player &t = players[e->owner - 1];
    float dx = e->x - t.x, dy = e->y - t.y;
    float d = sqrtf(dx * dx + dy * dy);
    e->x = t.x + cosf(t.turretAngle) * d;
    e->y = t.y + sinf(t.turretAngle) * d;
}

void RenderExplosions()
{
    for (Explosion *e = explosions.head; e; e = e->next)
    {
        if (!e->anim)
            continue;
        if (e->type == EXPLOSION_BURNING)
            e->anim->SetZ(0.4f);
        else
            e->anim->SetZ(0.63f);
        if (e->type == EXPLOSION_LASER_GLOW)
        {
            FollowTurret(e);
            e->anim->SetColor(0xFFFF6464);
        }
        float sx = e->x + (float)scrollX, sy = e->y + (float)scrollY;
        e->anim->Update(frameDelta);
        e->anim->RenderEx(sx, sy, e->angle, 1.05f);

        if (e->particlesFired != 1 || !e->particles)
            continue;
        if (e->type == EXPLOSION_LASER_GLOW)
        {
            e->particles->info.colColorStart = hgeColorRGB(0xFFFF6464);
            e->particles->info.colColorEnd = hgeColorRGB(0x12FF6464);
        }
        // the sparks of electro bolts and laser glows keep the z their sprite holds
        if (e->type != EXPLOSION_ELECTRO && e->type != EXPLOSION_LASER_GLOW && particleSprite)
            particleSprite->SetZ(0.56f);
        e->particles->MoveTo(sx, sy, true);
        e->particles->Update(frameDelta);
        e->particles->Render();
    }
}
