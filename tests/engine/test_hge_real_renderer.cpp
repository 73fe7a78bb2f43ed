// tests/engine/test_hge_real_renderer.cpp - a known scene through the window engine, checked pixel by pixel,
// drawn both ways the renderer can: through the blend program and fixed-function
#include "engine/gl_renderer.h"
#include "engine/hge.h"
#include "tests/fixtures/hge_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

const int SIDE = 64;

static hgeQuad Box(float x1, float y1, float x2, float y2, DWORD col, float z, HTEXTURE tex, int blend)
{
    hgeQuad q;
    const float xs[4] = { x1, x2, x2, x1 }, ys[4] = { y1, y1, y2, y2 };
    const float us[4] = { 0, 1, 1, 0 }, vs[4] = { 0, 0, 1, 1 };
    for (int i = 0; i < 4; i++)
        q.v[i] = hgeVertex{ xs[i], ys[i], z, col, us[i], vs[i] };
    q.tex = tex;
    q.blend = blend;
    return q;
}

static HTEXTURE TextureOf(HGE *hge, int width, const DWORD *pixels)
{
    HTEXTURE tex = hge->Texture_Create(width, 1);
    DWORD *p = hge->Texture_Lock(tex, false, 0, 0, 0, 0);
    for (int i = 0; p && i < width; i++)
        p[i] = pixels[i];
    hge->Texture_Unlock(tex);
    return tex;
}

static DWORD PixelAt(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, SIDE - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return ARGB(0xFF, rgba[0], rgba[1], rgba[2]);
}

struct DrawingPath
{
    const char *name;
    bool blendProgram;
};
const DrawingPath PATHS[] = { { "blend program", true }, { "fixed-function", false } };

// the window engine drawing the path's way; null (and the reason in skipped) when it cannot
static HGE *StartOnPath(const DrawingPath &path, std::string &skipped)
{
    RendererWantBlendProgram(path.blendProgram);
    std::string tried;
    HGE *hge = StartWindowEngine(SIDE, 0, true, &tried);
    RendererWantBlendProgram(true);
    if (!hge)
        skipped += std::string("no OpenGL window on: ") + tried + "; ";
    else if (RendererUsesBlendProgram() != path.blendProgram)
    {
        skipped += std::string("this context cannot draw the ") + path.name + " way; ";
        hge->System_Shutdown();
        hge->Release();
        hge = 0;
    }
    return hge;
}

static bool Near(DWORD a, DWORD b)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        int d = (int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF);
        if (d < -2 || d > 2)
            return false;
    }
    return true;
}

static void DrawKnownScene(HGE *hge, const char *path)
{
    SCOPED_TRACE(path);
    const DWORD halfClear[2] = { 0x00FF0000, 0xFFFFFFFF };   // left texel transparent, right opaque white
    const DWORD tint[1] = { 0xFF102030 };
    HTEXTURE cutout = TextureOf(hge, 2, halfClear);
    HTEXTURE tinted = TextureOf(hge, 1, tint);
    ASSERT_NE(0u, cutout);
    ASSERT_NE(0u, tinted);
    const int ZW = BLEND_ALPHABLEND | BLEND_ZWRITE;

    // two textures locked at once; what is written under a read-only lock never reaches the screen
    DWORD *cutoutPixels = hge->Texture_Lock(cutout, true, 0, 0, 0, 0);
    DWORD *tintedPixels = hge->Texture_Lock(tinted, true, 0, 0, 0, 0);
    ASSERT_TRUE(cutoutPixels && tintedPixels);
    tintedPixels[0] = 0xFFFFFFFF;
    hge->Texture_Unlock(tinted);
    hge->Texture_Unlock(cutout);

    ASSERT_TRUE(hge->Gfx_BeginScene(0));
    hge->Gfx_Clear(0);
    hgeQuad quads[] = {
        Box(0, 0, 16, 16, 0xFFFF0000, 0.2f, 0, ZW),                     // near red written first...
        Box(0, 0, 16, 16, 0xFF00FF00, 0.6f, 0, ZW),                     // ...hides the farther green
        Box(16, 0, 32, 16, 0xFF0000FF, 0.6f, 0, BLEND_DEFAULT),         // blue writes no depth...
        Box(16, 0, 32, 16, 0xFFFFFF00, 0.8f, 0, BLEND_DEFAULT),         // ...so farther yellow covers it
        Box(32, 0, 48, 16, 0xFFFFFFFF, 1.0f, 0, ZW),                    // z 1.0 still draws
        Box(0, 16, 32, 32, 0xFFFFFFFF, 0.1f, cutout, ZW),               // alpha-0 half writes no depth
        Box(0, 16, 32, 32, 0xFF00FF00, 0.5f, 0, ZW),
        Box(0, 32, 16, 48, 0xFF400000, 0.5f, 0, BLEND_DEFAULT),
        Box(0, 32, 16, 48, 0xFF004000, 0.5f, 0, BLEND_ALPHAADD),        // additive on top
        Box(16, 32, 32, 48, 0xFF400000, 0.5f, 0, BLEND_DEFAULT),
        Box(16, 32, 32, 48, 0xFF004000, 0.5f, 0, BLEND_ALPHABLEND),     // alpha blend replaces
        Box(32, 32, 48, 48, 0xFF203040, 0.5f, tinted, BLEND_COLORADD | BLEND_ALPHABLEND),
        Box(48, 32, 64, 48, 0xFF808080, 0.5f, tinted, BLEND_COLORMUL | BLEND_ALPHABLEND),
        Box(32, 16, 48, 32, 0xFF800000, 0.5f, 0, BLEND_DEFAULT),
        Box(32, 16, 48, 32, 0x8000FF00, 0.5f, 0, BLEND_DEFAULT),                 // half over dark red
        Box(48, 16, 64, 32, 0xFF400000, 0.5f, 0, BLEND_DEFAULT),
        Box(48, 16, 64, 32, 0x800000FF, 0.5f, 0, BLEND_ALPHAADD),                 // half added
    };
    for (const hgeQuad &q : quads)
        hge->Gfx_RenderQuad(&q);
    hge->Gfx_RenderLine(40, 56, 60, 56, 0xFF00FFFF, 0.5f);
    hge->Gfx_RenderLine(8, 58, 8, 58, 0xFFFF00FF, 0.5f);   // no length: one pixel
    RendererFlush();

    struct Probe { const char *what; int x, y; DWORD want; } probes[] = {
        { "nearer quad wins", 8, 8, 0xFFFF0000 },
        { "no z write lets farther draw", 24, 8, 0xFFFFFF00 },
        { "z 1.0 draws", 40, 8, 0xFFFFFFFF },
        { "alpha-0 texels keep no depth", 4, 24, 0xFF00FF00 },
        { "opaque texels keep depth", 28, 24, 0xFFFFFFFF },
        { "additive adds", 8, 40, 0xFF404000 },
        { "alpha blend replaces", 24, 40, 0xFF004000 },
        { "colour-add adds texture and vertex", 40, 40, 0xFF305070 },
        { "colour-mul multiplies", 56, 40, 0xFF081018 },
        { "half alpha blends", 40, 24, 0xFF3F8000 },
        { "half alpha adds", 56, 24, 0xFF400080 },
        { "line", 50, 56, 0xFF00FFFF },
        { "zero-length line", 8, 58, 0xFFFF00FF },
        { "untouched", 56, 8, 0xFF000000 },
    };
    for (const Probe &p : probes)
        EXPECT_TRUE(Near(p.want, PixelAt(p.x, p.y)))
            << p.what << ": want " << std::hex << p.want << " got " << PixelAt(p.x, p.y);
    hge->Gfx_EndScene();
    EXPECT_GE(RendererDrawCallsLastScene(), 1);

    hge->Texture_Free(cutout);
    hge->Texture_Free(tinted);
}

TEST(HgeRealRenderer, KnownSceneGivesKnownPixels)
{
    std::string skipped;
    for (const DrawingPath &path : PATHS)
        if (HGE *hge = StartOnPath(path, skipped))
        {
            DrawKnownScene(hge, path.name);
            hge->System_Shutdown();
            hge->Release();
        }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

// overlapping quads: fixed-function, every change of texture or blend is a draw call; the blend program
// mixes them and splits only where the z write changes
TEST(HgeRealRenderer, BatchesQuadsByWhatADrawCallCanMix)
{
    std::string skipped;
    for (const DrawingPath &path : PATHS)
    {
        HGE *hge = StartOnPath(path, skipped);
        if (!hge)
            continue;
        HTEXTURE a = hge->Texture_Create(4, 4), b = hge->Texture_Create(4, 4);
        hge->Gfx_BeginScene(0);
        hge->Gfx_Clear(0);
        hgeQuad qa = Box(0, 0, 4, 4, 0xFFFFFFFF, 0.5f, a, BLEND_DEFAULT);
        hgeQuad qb = Box(0, 0, 4, 4, 0xFFFFFFFF, 0.5f, b, BLEND_DEFAULT);
        hgeQuad qbAdd = Box(0, 0, 4, 4, 0xFFFFFFFF, 0.5f, b, BLEND_ALPHAADD);
        hgeQuad qbZ = Box(0, 0, 4, 4, 0xFFFFFFFF, 0.5f, b, BLEND_ALPHABLEND | BLEND_ZWRITE);
        for (int i = 0; i < 100; i++)
            hge->Gfx_RenderQuad(&qa);   // one run
        for (int i = 0; i < 100; i++)
            hge->Gfx_RenderQuad(&qb);   // texture changes
        hge->Gfx_RenderQuad(&qbAdd);    // blend changes
        hge->Gfx_RenderQuad(&qbZ);      // z write changes
        hge->Gfx_EndScene();
        EXPECT_EQ(path.blendProgram ? 2 : 4, RendererDrawCallsLastScene()) << path.name;
        hge->System_Shutdown();
        hge->Release();
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

// quads of two textures alternate: where they lie apart each texture takes one draw call (the blend
// program draws both in one), where they overlap the one drawn last stays on top
static void DrawOverlaps(HGE *hge, const DrawingPath &path)
{
    SCOPED_TRACE(path.name);    const DWORD redTexel[1] = { 0xFFFF0000 }, blueTexel[1] = { 0xFF0000FF };
    HTEXTURE red = TextureOf(hge, 1, redTexel), blue = TextureOf(hge, 1, blueTexel);
    ASSERT_TRUE(red && blue);

    ASSERT_TRUE(hge->Gfx_BeginScene(0));
    hge->Gfx_Clear(0);
    for (int i = 0; i < 8; i++)   // apart: two rows of alternating squares
    {
        float x = (i % 4) * 16.0f, y = (i / 4) * 16.0f;
        hgeQuad q = Box(x, y, x + 4, y + 4, 0xFFFFFFFF, 0.5f, i % 2 ? blue : red, BLEND_DEFAULT);
        hge->Gfx_RenderQuad(&q);
    }
    hge->Gfx_EndScene();
    EXPECT_EQ(path.blendProgram ? 1 : 2, RendererDrawCallsLastScene());

    ASSERT_TRUE(hge->Gfx_BeginScene(0));
    hge->Gfx_Clear(0);
    hgeQuad under = Box(0, 16, 32, 48, 0xFFFFFFFF, 0.5f, red, BLEND_DEFAULT);
    hgeQuad over = Box(8, 24, 24, 40, 0xFFFFFFFF, 0.5f, blue, BLEND_DEFAULT);
    hgeQuad top = Box(12, 28, 20, 36, 0xFFFFFFFF, 0.5f, red, BLEND_DEFAULT);
    hgeQuad aside = Box(40, 16, 56, 32, 0xFFFFFFFF, 0.5f, red, BLEND_DEFAULT);   // may join the first red
    hge->Gfx_RenderQuad(&under);
    hge->Gfx_RenderQuad(&over);
    hge->Gfx_RenderQuad(&top);
    hge->Gfx_RenderQuad(&aside);
    RendererFlush();
    struct Probe { const char *what; int x, y; DWORD want; } probes[] = {
        { "first quad, uncovered", 2, 18, 0xFFFF0000 },
        { "second quad over the first", 10, 26, 0xFF0000FF },
        { "third quad over the second", 16, 32, 0xFFFF0000 },
        { "quad apart", 48, 24, 0xFFFF0000 },
    };
    for (const Probe &p : probes)
        EXPECT_TRUE(Near(p.want, PixelAt(p.x, p.y)))
            << p.what << ": want " << std::hex << p.want << " got " << PixelAt(p.x, p.y);
    hge->Gfx_EndScene();
    EXPECT_EQ(path.blendProgram ? 1 : 3, RendererDrawCallsLastScene());

    hge->Texture_Free(red);
    hge->Texture_Free(blue);
}

TEST(HgeRealRenderer, BatchingKeepsWhatOverlappingQuadsShow)
{
    std::string skipped;
    for (const DrawingPath &path : PATHS)
        if (HGE *hge = StartOnPath(path, skipped))
        {
            DrawOverlaps(hge, path);
            hge->System_Shutdown();
            hge->Release();
        }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}
