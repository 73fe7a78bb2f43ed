// shell/render_dirt_maps.cpp - the dirt-map layer: overlays just above the ground
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

void RenderDirtMaps()
{
    for (DirtMap *d = dirtMaps.head; d; d = d->next)
    {
        if (!OnScreen(d->x, d->y, 128.0f))
            continue;
        if (d->p < 0 || d->p >= DIRT_TILES || d->q < 0 || d->q >= DIRT_TILES)
            continue;
        hgeSprite *s = dirtTiles[d->p][d->q];
        if (!s)
            continue;
        s->SetZ(0.99f);
        s->RenderEx(d->x + (float)scrollX, d->y + (float)scrollY, 0.0f, (float)d->scale / 4.0f);
    }
}
