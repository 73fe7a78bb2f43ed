// shell/render_enemies.cpp - enemy turrets, fixed ones with their shadows, riders just above their carriers
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

// the type of the vehicle the turret rides, -1 for a turret on the ground. the carrier's type is kept at
// creation only for aiming turrets, so a rider that does not aim, or one placed before its vehicle,
// looks its carrier up here
static int CarrierTypeOf(const Enemy &e)
{
    if (e.vid <= 0)
        return -1;
    if (e.carrierType >= 0)
        return e.carrierType;
    for (const Vehicle *v = vehicles.head; v; v = v->next)
        if (v->vid == e.vid)
            return v->type;
    return -1;
}

void RenderEnemies()
{
    for (Enemy *e = enemies.head; e; e = e->next)
    {
        if (!OnScreen(e->x, e->y, 64.0f) || e->type < 0 || e->type >= ENEMY_TYPES)
            continue;
        float sx = e->x + (float)scrollX, sy = e->y + (float)scrollY;
        hgeSprite *s = enemySprites[e->type];
        float rotation = (float)((double)e->angle + 1.570796325);
        // a rider stands on its carrier, which already casts the shadow
        if (ShadowsShown(GATE_ENEMIES) && e->vid <= 0)
            DrawShadow(s, 0.96f, sx, sy, rotation);
        if (s)
        {
            // just in front of the carrier: 0.61 over 0.611, or 0.5 over a hovercraft at 0.501
            s->SetZ(CarrierTypeOf(*e) == 4 ? 0.5f : 0.61f);
            s->SetColor(0xFFFFFFFF);
            s->RenderEx(sx, sy, rotation, 1.0f);
        }
        if (debugOverlay != 0)
            DrawCircle(sx, sy, (float)e->radius, 20, 0xFFFF0000);
    }
}
