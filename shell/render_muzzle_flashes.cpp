// shell/render_muzzle_flashes.cpp - muzzle flashes of tanks, turrets and projectiles
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgeanim.h"
#include "world/entities.h"

#include <math.h>

// where a flash is drawn: d pixels from the anchor along the direction
struct FlashPlace
{
    float x, y, angle, distance;
};

static const Projectile *ProjectileWithId(int id)
{
    const Projectile *p = projectiles.head;
    while (p && p->id != id)
        p = p->next;
    return p;
}

static float SpriteHeight(int index)
{
    const hgeSprite *s = index >= 0 && index < PROJECTILE_SPRITES ? projectileSprites[index] : 0;
    return s ? s->GetHeight() : 0.0f;
}

// a laser beam piece fades with its distance from the tank
static DWORD BeamColour(float distance)
{
    float alpha = 255.0f - distance / 2.5f;
    int a = !(alpha > 0.0f) ? 0 : alpha >= 255.0f ? 255 : (int)alpha;
    return ((DWORD)a << 24) + 0xFF6464;
}

// a puff left behind fades away; once nearly transparent it stops, and the frame callback removes it
static void FadePuff(MuzzleFlash *m)
{
    int drop = m->type == 3 ? 8 : m->type == 5 ? 30 : 2;
    int alpha = (int)(m->anim->GetColor() >> 24) - drop;
    if (alpha < 0)
        alpha = 0;
    m->anim->SetColor(((DWORD)alpha << 24) | 0xFFFFFF);
    if (alpha < 10)
        m->anim->Stop();
}

// sets the z and colour of m and where it is drawn; returns false when what it is bound to is gone,
// and the flash is then not drawn
static bool PlaceFlash(MuzzleFlash *m, FlashPlace &at)
{
    hgeAnimation *anim = m->anim;
    if (m->owner > 0)
    {
        if (m->owner > MAX_PLAYERS)
            return false;
        const Player &t = players[m->owner - 1];
        anim->SetZ(0.598f);
        const hgeSprite *body = TankBodySprite(t.trackFrame);
        float muzzle = body ? body->GetWidth() / 2 + 1.0f : 0.0f;
        at = { t.x, t.y, t.turretAngle, m->distance > 0 ? m->distance : muzzle };
        if (m->distance > 0)
            anim->SetColor(BeamColour(m->distance));
        else if (m->distance == -1.0f)
            anim->SetColor(0x5AFFD28C);
        return true;
    }
    if (m->owner == FLASH_OWNER_TURRET)
    {
        const Enemy *e = enemies.head;
        while (e && e->id != m->ownerId)
            e = e->next;
        if (!e)
            return false;
        anim->SetZ(0.61f);
        const hgeSprite *s = e->type >= 0 && e->type < ENEMY_SPRITES ? enemySprites[e->type] : 0;
        at = { e->x, e->y, e->angle, (s ? s->GetWidth() / 2 : 0.0f) + 1.0f };
        return true;
    }
    if (m->owner == FLASH_OWNER_PUFF)
    {
        anim->SetZ(0.62f);
        const Projectile *p = ProjectileWithId(m->ownerId);
        at = { m->x, m->y, m->angle, p ? -SpriteHeight(p->sprite) : 0.0f };
        FadePuff(m);
        return true;
    }
    if (m->owner == FLASH_OWNER_EXHAUST)
    {
        const Projectile *p = ProjectileWithId(m->ownerId);
        if (!p)
        {
            anim->Stop();      // its rocket is gone: the frame callback removes the exhaust
            return false;
        }
        anim->SetZ(0.49f);
        float d = SpriteHeight(p->sprite) / 2 + anim->GetHeight() / 2 - 5.0f;
        // drawn d behind the rocket
        at = { p->x - 2 * d * cosf(p->angle), p->y - 2 * d * sinf(p->angle), p->angle, d };
        return true;
    }
    return false;
}

void RenderMuzzleFlashes()
{
    for (MuzzleFlash *m = muzzleFlashes.head; m; m = m->next)
    {
        // far from the screen a flash is neither advanced nor faded
        if (!m->anim || !OnScreen(m->x, m->y, 320.0f))
            continue;
        FlashPlace at;
        bool shown = PlaceFlash(m, at);
        // a turret's flash runs on to its last frame also when the turret is gone, so that it ends
        m->anim->Update(frameDelta);
        if (!shown)
            continue;
        m->anim->RenderEx(at.x + (float)scrollX + cosf(at.angle) * at.distance,
                          at.y + (float)scrollY + sinf(at.angle) * at.distance, at.angle + HALF_PI, 1.0f);
    }
}
