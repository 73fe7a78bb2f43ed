// shell/render_projectiles.cpp - projectiles with their shadows and trails
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgeparticle.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

#include <math.h>

// a mortar shell rises toward the middle of its flight: 1.0 at launch and landing, 2.0 half way. a flight
// of 0 or 1 frame has no middle and stays at 1.0
static float MortarScale(int lifeLeft, int lifetime)
{
    int half = lifetime / 2;
    if (half <= 0)
        return 1.0f;
    double h = half;
    return (float)(1.0 + (h - fabs((double)lifeLeft - h)) / h);
}

// shells, rockets and missiles draw a smoke trail; the flame has its own look
static bool SmokeTrail(int type)
{
    return type == 0 || type == 1 || type == 2 || type == 4 || type == 6 || type == 7 || type == 11;
}

// a colour part moves a thirteenth of the way to its target, from below or from above only
static void RiseTo(float &part, float target)
{
    if (part <= target)
        part += fabsf(part - target) / 13;
}

static void FallTo(float &part, float target)
{
    if (part >= target)
        part -= fabsf(part - target) / 13;
}

static void AgeColour(hgeColorRGB &c, float red, float green, float blue)
{
    RiseTo(c.r, red);
    RiseTo(c.g, green);
    FallTo(c.b, blue);
}

// the flame grows and darkens toward a deep orange, and thickens while it flies
static void AgeFlameLook(const Projectile *p, hgeParticleSystemInfo &info)
{
    info.fSizeStart += 0.008f;
    info.fSizeEnd += 0.008f;
    if (info.colColorStart.a <= 0.7f)
        info.colColorStart.a += 0.05f;
    AgeColour(info.colColorStart, 0.58730161f, 0.26190478f, 0.1031746f);
    info.colColorEnd.a = 0.070588f;
    AgeColour(info.colColorEnd, 0.91269839f, 0.55317463f, 0.24603175f);
    if (p->lifeLeft % 2 == 0 && p->stopped == 0)
        info.nEmission += 1;
}

// the trail's particles stay where they are born, in the world: the emitter moves in world pixels and the
// whole system is drawn shifted by the scroll. the first placement takes the particles along from where
// the system was made, so none are strewn on the way from there. (emitting in screen pixels instead, a
// first frame with a moving camera strews a line of particles from the screen's corner, and the trail
// slides over the ground with the camera)
static void RenderTrail(Projectile *p, const hgeSprite *body)
{
    hgeParticleSystem *trail = p->trail;
    hgeParticleSystemInfo &info = trail->info;
    if (p->type == 9)
        AgeFlameLook(p, info);
    else if (!SmokeTrail(p->type))
        return;                // these types never start a trail
    if (info.sprite)
        info.sprite->SetZ(0.49f);
    info.fSpeedMin = info.fSpeedMax = 0;
    info.fGravityMin = info.fGravityMax = 0;
    info.fRadialAccelMin = info.fRadialAccelMax = 0;
    info.fTangentialAccelMin = info.fTangentialAccelMax = 0;

    // a parked projectile's trail stays where it was last drawn
    if (p->stopped == 0)
    {
        p->trailX = p->x;
        p->trailY = p->y;
    }
    float behind = -((body ? body->GetHeight() : 0.0f) / 2 + 2.0f);
    trail->MoveTo(p->trailX + cosf(p->angle) * behind, p->trailY + sinf(p->angle) * behind, p->trailUnplaced == 1);
    p->trailUnplaced = 0;
    trail->Transpose((float)scrollX, (float)scrollY);
    trail->Update(frameDelta);
    trail->Render();
}

void RenderProjectiles()
{
    for (Projectile *p = projectiles.head; p; p = p->next)
    {
        hgeSprite *s = p->sprite >= 0 && p->sprite < PROJECTILE_SPRITES ? projectileSprites[p->sprite] : 0;
        float sx = p->x + (float)scrollX, sy = p->y + (float)scrollY;
        float rotation = p->angle + HALF_PI;
        bool shadow = UpdateFpsGate(GATE_PROJECTILES) == 1 && editorLayer == 0;
        if (s)
        {
            s->SetZ(0.5f);
            if (shadow)
            {
                s->SetColor(0x22000000);
                s->RenderEx(sx + 2.0f, sy + 4.0f, rotation, 1.0f);
            }
            s->SetColor(0xFFFFFFFF);
            bool mortar = p->type == 1 || p->type == 11;
            s->RenderEx(sx, sy, rotation, mortar ? MortarScale(p->lifeLeft, p->lifetime) : 1.0f);
        }
        if (debugOverlay > 0)
            DrawCircle(sx, sy, (float)p->radius, 20, 0xFFFF00FF);
        if (p->trailFired == 1 && p->trail)
            RenderTrail(p, s);
    }
}
