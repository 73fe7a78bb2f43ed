// shell/ground_layers.cpp - render conventions (culling, frame-rate gates, debug outlines) and the ground,
// dirt-map and decal layers
#include "shell/render.h"
#include "shell/resources.h"
#include "shell/shell.h"
#include "world/world.h"
#include "world/entities.h"
#include "engine/hgerect.h"
#include "engine/hgesprite.h"

#include <math.h>

int fpsGates[FPS_GATE_COUNT] = { 1, 1, 1, 1, 1, 1, 1, 1 };

// off below the lower threshold, on above the upper one, unchanged in between
static const int gateLower[FPS_GATE_COUNT] = { 15, 24, 10, 26, 25, 18, 17, 19 };
static const int gateUpper[FPS_GATE_COUNT] = { 17, 26, 16, 28, 27, 20, 18, 21 };

int UpdateFpsGate(int gate)
{
    if (gate < 0 || gate >= FPS_GATE_COUNT)
        return 0;
    if (frameRate < gateLower[gate])
        fpsGates[gate] = 0;
    if (frameRate > gateUpper[gate])
        fpsGates[gate] = 1;
    return fpsGates[gate];
}

// the screen rectangle widened by the margin; the comparisons are strict. working on the screen
// position keeps levels that are narrower than the screen (positive scroll) fully drawn
bool OnScreen(float x, float y, float margin)
{
    float sx = x + (float)scrollX;
    float sy = y + (float)scrollY;
    return sx > -margin && sx < (float)screenWidth + margin && sy > -margin && sy < (float)screenHeight + margin;
}

void DrawCircle(float x, float y, float r, int segments, DWORD colour)
{
    if (segments < 1)
        return;
    const float fullTurn = 6.2831855f;
    float step = fullTurn / (float)segments;
    float prevX = r, prevY = 0.0f;
    for (float a = 0.0f; a <= step + fullTurn; a += step)
    {
        float curX = r * cosf(a);
        float curY = r * sinf(a);
        hge->Gfx_RenderLine(x + prevX, y + prevY, x + curX, y + curY, colour, 0.5f);
        prevX = curX;
        prevY = curY;
    }
}

void DrawRectOutline(const hgeRect &rect, DWORD colour)
{
    float x1 = rect.x1 + (float)scrollX, y1 = rect.y1 + (float)scrollY;
    float x2 = rect.x2 + (float)scrollX, y2 = rect.y2 + (float)scrollY;
    hge->Gfx_RenderLine(x1, y1, x2, y1, colour, 0.5f);
    hge->Gfx_RenderLine(x2, y1, x2, y2, colour, 0.5f);
    hge->Gfx_RenderLine(x2, y2, x1, y2, colour, 0.5f);
    hge->Gfx_RenderLine(x1, y2, x1, y1, colour, 0.5f);
}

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

void RenderDecals()
{
    if (frameRate < 10)
    {
        // too slow: the whole decal layer goes, and stays hidden until the rate recovers above 16
        fpsGates[GATE_DECALS] = 0;
        while (decals.head)
            RemoveDecal(decals.head->id);
    }
    if (frameRate > 16)
        fpsGates[GATE_DECALS] = 1;
    if (!fpsGates[GATE_DECALS] || editorLayer != 0)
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
