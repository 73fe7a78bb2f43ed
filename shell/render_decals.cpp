// shell/render_decals.cpp - the decal layer: wrecks, craters and tracks; dropped when the frame rate falls
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

void RenderDecals()
{
    // too slow: the whole decal layer goes, and stays hidden until the gate opens again
    bool shown = UpdateFpsGate(GATE_DECALS);
    if (BelowFpsGate(GATE_DECALS))
    {
        while (decals.head)
            RemoveDecal(decals.head->id);
    }
    if (!shown || editorLayer != 0)
        return;
    for (Decal *d = decals.head; d; d = d->next)
    {
        if (!OnScreen(d->x, d->y, 128.0f))
            continue;
        if (d->type < 0 || d->type >= DECAL_SPRITES)
            continue;
        float sx = d->x + (float)scrollX, sy = d->y + (float)scrollY;
        hgeSprite *s = decalSprites[d->type];
        if (s)
        {
            s->SetZ(0.985f);
            s->SetColor(0xFFFFFFFF);
            s->RenderEx(sx, sy, d->angle, 1.0f);
        }
        if (debugOverlay != 0)
            DrawCircle(sx, sy, (float)d->radius, 20, 0xFFFFFF00);
    }
}
