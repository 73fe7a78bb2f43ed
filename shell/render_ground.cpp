// shell/render_ground.cpp - the ground layer: every tile of the three layers, farthest back
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgerect.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

void RenderGround()
{
    for (GroundTile *g = grounds.head; g; g = g->next)
    {
        if (!OnScreen(g->x, g->y, 64.0f))
            continue;
        if (g->set < 0 || g->set >= GROUND_SETS || g->tile < 0 || g->tile >= GROUND_SHAPES)
            continue;
        hgeSprite *s = groundTiles[g->set][g->tile];
        if (s)
        {
            s->SetZ(1.0f);
            s->Render(g->x + (float)scrollX, g->y + (float)scrollY);
        }
        if (debugOverlay == 2 && g->rect)
            DrawRectOutline(*g->rect, 0x77CCCCCC);
    }
}
