// shell/render_coronas.cpp - coronas: light blue rings that fade as they grow
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

// fully opaque at scale 0, fully clear at maxScale; a corona past its size, or one without a size, is clear
static DWORD CoronaColour(const Corona &c)
{
    float alpha = 255 - (255 / c.maxScale) * c.scale;
    int a = alpha > 0 ? (alpha < 255 ? (int)alpha : 255) : 0;   // also catches a NaN
    return (DWORD)a << 24 | 0x0084BCD7;
}

void RenderCoronas()
{
    for (Corona *c = coronas.head; c; c = c->next)
    {
        if (c->sprite < 0 || c->sprite >= CORONA_SPRITES)
            continue;
        float sx = c->x + (float)scrollX, sy = c->y + (float)scrollY;
        hgeSprite *s = coronaSprites[c->sprite];
        if (s)
        {
            s->SetZ(0.65f);
            s->SetColor(CoronaColour(*c));
            s->RenderEx(sx, sy, 0.0f, c->scale);
        }
        if (debugOverlay != 0)
            DrawCircle(sx, sy, (float)c->radius, 20, 0xFFFF9966);
    }
}
