// shell/render_pickups.cpp - pickups with their shadows; a taken pickup glows in its last two seconds away
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "net/raknet.h"
#include "world/entities.h"

unsigned int (*pickupClock)() = RakNet::GetTime;

const unsigned int GLOW_BEFORE_RETURN = 2000;   // ms

void RenderPickups()
{
    for (Pickup *p = pickups.head; p; p = p->next)
    {
        if (p->type < 0 || p->type >= PICKUP_TYPES)
            continue;
        float sx = p->x + (float)scrollX, sy = p->y + (float)scrollY;
        if (p->appearTime > pickupClock())
        {
            // waiting: only the glow shows, wherever the pickup lies, in its last two seconds
            unsigned int now = pickupClock();
            unsigned int left = now > p->appearTime ? now - p->appearTime : p->appearTime - now;
            if (left <= GLOW_BEFORE_RETURN)
                DriveGlow(p->glow, sx, sy);
            continue;
        }
        if (!OnScreen(p->x, p->y, 32.0f))
            continue;
        hgeSprite *s = pickupSprites[p->type];
        if (ShadowsShown(GATE_PICKUPS))
            DrawUpright(s, 0.95f, SHADOW_COLOUR, sx + 1, sy + 2);
        DrawUpright(s, 0.61f, 0xFFFFFFFF, sx, sy);
        if (debugOverlay != 0)
            DrawCircle(sx, sy, (float)p->radius, 20, 0xFFFF0000);
    }
}
