// shell/render_common.cpp - what every pass follows: frame-rate gates, culling and the debug outlines
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgerect.h"
#include "world/world.h"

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

bool BelowFpsGate(int gate)
{
    return gate >= 0 && gate < FPS_GATE_COUNT && frameRate < gateLower[gate];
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

