// bench/bench_renderer.cpp - quads per second through the window engine offscreen, and draw calls per frame
#include "engine/gl_renderer.h"
#include "engine/hge.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

const int WIDTH = 1024, HEIGHT = 768;
const int SPRITES = 5000;
const int TEXTURES = 3;

static hgeQuad SpriteQuad(int i, HTEXTURE tex, float side)
{
    hgeQuad q;
    float x = (float)(i * 37 % (WIDTH - 32)), y = (float)(i * 53 % (HEIGHT - 32));
    const float xs[4] = { x, x + side, x + side, x }, ys[4] = { y, y, y + side, y + side };
    const float us[4] = { 0, 1, 1, 0 }, vs[4] = { 0, 0, 1, 1 };
    for (int c = 0; c < 4; c++)
        q.v[c] = hgeVertex{ xs[c], ys[c], 0.5f, 0xFFFFFFFF, us[c], vs[c] };
    q.tex = tex;
    q.blend = BLEND_DEFAULT;
    return q;
}

// draws frames of the sprites, each sprite on texture pick(i); returns seconds per frame
static double TimeFrames(HGE *hge, const HTEXTURE *tex, bool grouped, float side, int frames, int &drawCalls)
{
    Uint64 start = SDL_GetPerformanceCounter();
    for (int f = 0; f < frames; f++)
    {
        hge->Gfx_BeginScene(0);
        hge->Gfx_Clear(0);
        for (int i = 0; i < SPRITES; i++)
        {
            int t = grouped ? i * TEXTURES / SPRITES : i % TEXTURES;
            hgeQuad q = SpriteQuad(i, tex[t], side);
            hge->Gfx_RenderQuad(&q);
        }
        hge->Gfx_EndScene();
        drawCalls = RendererDrawCallsLastScene();
    }
    return (double)(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency() / frames;
}

int main(int argc, char **argv)
{
    int frames = argc > 1 ? atoi(argv[1]) : 200;
    if (frames < 1)
        frames = 1;
    if (!getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    HGE *hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, WIDTH);
    hge->System_SetState(HGE_SCREENHEIGHT, HEIGHT);
    hge->System_SetState(HGE_ZBUFFER, true);
    if (!hge->System_Initiate())
    {
        printf("no OpenGL window (SDL_VIDEODRIVER=%s)\n", getenv("SDL_VIDEODRIVER"));
        hge->Release();
        return 1;
    }
    HTEXTURE tex[TEXTURES];
    for (int t = 0; t < TEXTURES; t++)
    {
        tex[t] = hge->Texture_Create(32, 32);
        DWORD *p = hge->Texture_Lock(tex[t], false, 0, 0, 0, 0);
        for (int i = 0; p && i < 32 * 32; i++)
            p[i] = 0xFF000000 | (0x40 << (8 * t)) | (i & 0xFF);
        hge->Texture_Unlock(tex[t]);
    }

    int calls = 0;
    TimeFrames(hge, tex, true, 32, 5, calls);   // warm-up
    struct Run { const char *what; bool grouped; float side; } runs[] = {
        { "32x32 sprites grouped by texture", true, 32 },
        { "32x32 sprites, textures alternating", false, 32 },
        { "2x2 sprites grouped by texture (submission, little fill)", true, 2 },
    };
    for (const Run &r : runs)
    {
        double seconds = TimeFrames(hge, tex, r.grouped, r.side, frames, calls);
        printf("%d %s over %d textures: %d draw calls per frame, %.2f ms per frame, %.0f quads per second\n",
               SPRITES, r.what, TEXTURES, calls, seconds * 1000, SPRITES / seconds);
    }

    for (int t = 0; t < TEXTURES; t++)
        hge->Texture_Free(tex[t]);
    hge->System_Shutdown();
    hge->Release();
    return 0;
}
