// tools/datagen/tiles.cpp - ground colours and edge masks (64-pixel tiles that repeat without seams),
// dirt overlays and the empty atlas pictures
#include "tools/datagen/datagen.h"

#include <cmath>

static const int T = 64;

// tileable noise: every period divides 64, so the ground repeats across tile borders
static float TileNoise(int x, int y, int cells, int octaves, int seed)
{
    float s = (float)cells / T;
    return Fbm(x * s, y * s, cells, octaves, seed);
}

// a tile repeats every 64 pixels, so its variation lives in fine grain: features of a quarter tile and
// more are kept faint, or the eye finds the repeat across a screen
static float Faint(float n, float amount) { return 0.5f + (n - 0.5f) * amount; }

// a wave that fits the tile: I and J whole cycles across and down
static float TileWave(int x, int y, int i, int j, float phase)
{
    return std::sin((i * x + j * y) * 6.2831853f / T + phase) * 0.5f + 0.5f;
}

static Color Ground(int g, int x, int y)
{
    float n = Faint(TileNoise(x, y, 8, 4, 10 + g), 0.45f);
    float grain = TileNoise(x, y, 32, 2, 30 + g);
    float fine = Hash(x & 63, y & 63, 50 + g);
    switch (g)
    {
    case 0: case 5:   // grass, and a darker meadow
    {
        Color a = g == 0 ? Rgb(72, 122, 46) : Rgb(52, 96, 40), b = g == 0 ? Rgb(102, 148, 60) : Rgb(78, 118, 50);
        Color c = Mix(a, b, 0.6f * n + 0.4f * grain);
        float blade = Hash(x & 63, y & 63, 77 + g);
        return Shade(c, 0.9f + 0.2f * blade);
    }
    case 1: case 6:   // dirt, and rough earth with pebbles
    {
        Color c = Mix(g == 1 ? Rgb(122, 86, 52) : Rgb(98, 72, 48), Rgb(150, 112, 70), 0.6f * n + 0.4f * grain);
        c = Shade(c, 0.9f + 0.2f * fine);
        if (g == 6 && TileNoise(x, y, 32, 1, 90) > 0.8f)
            c = Mix(c, Rgb(134, 126, 112), 0.55f);
        return c;
    }
    case 2:           // concrete slabs
    {
        Color c = Mix(Rgb(160, 160, 154), Rgb(184, 184, 178), 0.5f * n + 0.5f * grain);
        c = Shade(c, 0.94f + 0.12f * fine);
        int lx = x & 31, ly = y & 31;
        if (lx == 0 || ly == 0)
            c = Shade(c, 0.72f);
        else if (lx == 1 || ly == 1)
            c = Shade(c, 1.08f);
        return c;
    }
    case 3:           // snow
        return Shade(Mix(Rgb(226, 231, 238), Rgb(246, 248, 253), 0.5f * n + 0.5f * grain), 0.97f + 0.05f * fine);
    case 4:           // ice: fine frost lines in place of big cracks
    {
        Color c = Mix(Rgb(200, 224, 236), Rgb(228, 242, 250), 0.5f * n + 0.5f * grain);
        float crack = std::fabs(TileNoise(x, y, 16, 2, 33) - 0.5f);
        return crack < 0.012f ? Shade(c, 1.05f) : Shade(c, 0.98f + 0.04f * fine);
    }
    case 7:           // water: small crossing ripples over an even blue
    {
        float ripple = 0.4f * TileWave(x, y, 3, 5, 6 * grain) + 0.35f * TileWave(x, y, -4, 3, 5 * n) +
                       0.25f * TileWave(x, y, 7, -2, 4 * grain);
        Color c = Mix(Rgb(34, 78, 146), Rgb(52, 100, 170), 0.5f * n + 0.5f * grain);
        return Shade(c, 0.92f + 0.16f * ripple + 0.03f * fine);
    }
    case 8:           // asphalt
        return Shade(Mix(Rgb(58, 58, 60), Rgb(80, 80, 82), n), 0.85f + 0.3f * fine);
    case 9:           // cobblestones
    {
        int cx = x & 15, cy = (y + ((x >> 4) & 1) * 8) & 15;
        float dx = cx - 7.5f, dy = cy - 7.5f;
        float r = std::sqrt(dx * dx + dy * dy);
        Color stone = Mix(Rgb(130, 128, 122), Rgb(166, 160, 150), Hash(x >> 4, (y + ((x >> 4) & 1) * 8) >> 4, 5));
        if (r > 7)
            return Rgb(70, 66, 60);
        return Shade(stone, 1.0f - (dx + dy) * 0.018f);
    }
    case 10:          // sand: faint wind ripples and scattered grains
    {
        float ripple = TileWave(x, y, 1, 6, 5 * grain);
        Color c = Mix(Rgb(212, 190, 124), Rgb(230, 210, 148), 0.5f * n + 0.5f * grain);
        c = Shade(c, 0.96f + 0.05f * ripple + 0.04f * fine);
        return fine > 0.96f ? Shade(c, 0.86f) : c;
    }
    default:          // metal floor plates
    {
        Color c = Mix(Rgb(120, 126, 132), Rgb(140, 146, 150), n);
        int lx = x & 31, ly = y & 31;
        if (lx == 0 || ly == 0)
            return Rgb(60, 64, 68);
        if (lx == 1 || ly == 1)
            return Shade(c, 1.15f);
        if ((lx == 4 || lx == 28) && (ly == 4 || ly == 28))
            return Rgb(180, 186, 190);
        bool tread = ((lx + ly) % 6 == 0) && ((x >> 5) + (y >> 5)) % 2 == 0;
        return tread ? Shade(c, 1.12f) : c;
    }
    }
}

// mask m: pieces laid out as a 3 by 3 block around a painted cell; 4 is the full tile. A corner piece is a
// quarter disc around the tile's corner, so where edges turn (outside or inside) the border is round
static float MaskAlpha(int m, int x, int y)
{
    float px = x + 0.5f, py = y + 0.5f, d;
    auto disc = [&](float cx, float cy) { return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - 32; };
    switch (m)
    {
    case 0: d = disc(T, T); break;                   // lower-right corner
    case 1: d = 32 - py; break;                      // lower half
    case 2: d = disc(0, T); break;                   // lower-left corner
    case 3: d = 32 - px; break;                      // right half
    case 5: d = px - 32; break;                      // left half
    case 6: d = disc(T, 0); break;                   // upper-right corner
    case 7: d = py - 32; break;                      // upper half
    case 8: d = disc(0, 0); break;                   // upper-left corner
    default: return 1;
    }
    // the border wobbles inside the tile but meets the tile's edges unmoved: the same piece lies with
    // its own ground inside (an outer corner) or the other one (an inner corner), so a wobble at the edge
    // would move the two sides of one border apart
    float edge = std::min(std::min(px, T - px), std::min(py, T - py));
    float wobble = (TileNoise(x, y, 2, 4, 321) - 0.5f) * 24 * Smooth(0, 16, edge);
    return 1 - Smooth(-4, 4, d + wobble);
}

static bool WriteGrounds(const std::string &game)
{
    Canvas grounds = MakeCanvas(T, T * 12);
    for (int g = 0; g < 12; g++)
        for (int y = 0; y < T; y++)
            for (int x = 0; x < T; x++)
            {
                Color c = Ground(g, x, y);
                c.a = 1;
                At(grounds, x, g * T + y) = c;
            }
    Canvas masks = MakeCanvas(T, T * 9);
    for (int m = 0; m < 9; m++)
        for (int y = 0; y < T; y++)
            for (int x = 0; x < T; x++)
                At(masks, x, m * T + y) = Color{ 1, 1, 1, MaskAlpha(m, x, y) };
    return SaveImage(grounds, game, "grounds1.png") && SaveImage(masks, game, "masks1.png");
}

// dirt overlays: column p picks the kind (mud, scorch, grass tufts, gravel), row q the blob
static Color DirtColor(int p, int x, int y)
{
    float n = Fbm(x / 24.0f, y / 24.0f, 0, 4, 400 + p);
    float fine = Hash(x, y, 410 + p);
    switch (p)
    {
    case 0: return Shade(Mix(Rgb(70, 50, 30), Rgb(110, 80, 50), n), 0.9f + 0.2f * fine);
    case 1: return Shade(Mix(Rgb(20, 18, 16), Rgb(60, 50, 40), n), 0.9f + 0.2f * fine);
    case 2: return Shade(Mix(Rgb(50, 100, 30), Rgb(110, 150, 50), n), 0.75f + 0.5f * fine);
    default: return Shade(Mix(Rgb(120, 116, 106), Rgb(170, 164, 150), n), 0.7f + 0.6f * fine);
    }
}

static float DirtAlpha(int p, int q, int lx, int ly)
{
    float cx = lx - 128.0f, cy = ly - 128.0f;
    float r = std::sqrt(cx * cx + cy * cy);
    float a = std::atan2(cy, cx);
    int seed = 500 + p * 4 + q;
    float edge = 70 + 30 * ValueNoise(a * 2.5f + 10, 0, 0, seed) + 20 * q;
    edge = std::min(edge, 116.0f);
    float n = Fbm(lx / 20.0f, ly / 20.0f, 0, 4, seed + 50);
    float alpha = (1 - Smooth(edge - 30, edge, r + (n - 0.5f) * 50)) * (0.55f + 0.45f * n);
    if (p == 2)   // grass grows in tufts
        alpha *= Smooth(0.35f, 0.55f, Fbm(lx / 6.0f, ly / 6.0f, 0, 3, seed + 70));
    if (p == 3)   // gravel is grainy
        alpha *= 0.6f + 0.4f * Hash(lx, ly, seed);
    // nothing reaches the border, so overlays never show a cut edge
    float border = std::min(std::min(lx, ly), std::min(255 - lx, 255 - ly));
    return Clamp01(alpha) * Smooth(0, 10, border);
}

static bool WriteDirt(const std::string &game)
{
    Canvas colour = MakeCanvas(1024, 1024), mask = MakeCanvas(1024, 1024);
    for (int y = 0; y < 1024; y++)
        for (int x = 0; x < 1024; x++)
        {
            int p = x / 256, q = y / 256;
            Color c = DirtColor(p, x, y);
            c.a = 1;
            At(colour, x, y) = c;
            At(mask, x, y) = Color{ 1, 1, 1, DirtAlpha(p, q, x & 255, y & 255) };
        }
    return SaveImage(colour, game, "dmgrounds1.png") && SaveImage(mask, game, "dmmasks1.png");
}

bool WriteTiles(const std::string &game)
{
    bool ok = WriteGrounds(game);
    ok = WriteDirt(game) && ok;
    Canvas empty = MakeCanvas(1024, 1024);
    ok = SaveImage(empty, game, "empty.png") && ok;
    ok = SaveImage(empty, game, "dmempty.png") && ok;
    return ok;
}
