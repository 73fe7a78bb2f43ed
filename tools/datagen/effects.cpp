// tools/datagen/effects.cpp - projectiles and particles, corona, explosion, muzzle-flash, forcefield and
// target-mark animation sheets
#include "tools/datagen/datagen.h"

#include <cmath>

static const float PI = 3.14159265f;

static bool WriteWeapons(const std::string &game)
{
    Canvas c = MakeCanvas(64, 64);
    // 0 shell (4 by 8), nose up
    Draw(c, Unite(Box(2, 5, 1.6f, 2.8f, 0.4f), Circle(2, 2.6f, 1.6f)), Raised(Rgb(210, 170, 80), 1, 0.5f), 0, 0, 4, 8);
    // 1 glow particle (4 by 4)
    Glow(c, 2, 10, 2.2f, Rgb(255, 250, 220), 1, 1.2f);
    // 2 rocket (5 by 17), nose up
    Draw(c, Box(6.5f, 8, 1.3f, 6, 0.6f), Raised(Rgb(200, 200, 196), 0.8f, 0.5f), 4, 0, 9, 17);
    Draw(c, Unite(Circle(6.5f, 2.4f, 1.3f), Box(6.5f, 3, 1.3f, 0.8f, 0)), Flat(Rgb(210, 50, 40)), 4, 0, 9, 17);
    Draw(c, Polygon({ 4, 16.9f, 6.5f, 11.5f, 9, 16.9f }), Flat(Rgb(90, 96, 90)), 4, 0, 9, 17);
    Draw(c, Box(6.5f, 15.5f, 0.7f, 1.5f, 0), Flat(Rgb(60, 60, 60)), 4, 0, 9, 17);
    // 3 rocket trail particle (5 by 5)
    Glow(c, 6.5f, 19.5f, 2.7f, Rgb(255, 200, 120), 1, 1.3f);
    // 4 bullet, 5 its trail, 6 energy ball
    Draw(c, Circle(10.5f, 1.5f, 1.3f), Raised(Rgb(250, 220, 120), 0.8f, 0.4f), 9, 0, 12, 3);
    Glow(c, 10.5f, 4.3f, 1.9f, Rgb(255, 220, 140), 0.9f, 1);
    Draw(c, Box(10, 6, 1, 1, 0.3f), Flat(Rgb(180, 240, 255)), 9, 5, 11, 7);
    // 7 spark particle (6 by 6)
    Glow(c, 12, 12, 3.2f, Rgb(200, 230, 255), 1, 1.1f);
    // mine (16 by 16)
    DropShadow(c, Circle(24, 8, 6.5f), 0.8f, 1.2f, 1.5f, 0.5f);
    Draw(c, Circle(24, 8, 6.5f), Raised(Rgb(74, 84, 56), 2.5f, 0.6f));
    Draw(c, Ring(24, 8, 4, 0.7f), Flat(Rgb(50, 56, 40)));
    Draw(c, Circle(24, 8, 1.6f), Raised(Rgb(220, 50, 40), 1, 0.5f));
    // flame particle (16 by 16) and smoke particle (32 by 32), both drawn additive
    Glow(c, 24, 24, 7.8f, Rgb(255, 230, 170), 1, 1.4f);
    for (int y = 32; y < 64; y++)
        for (int x = 0; x < 32; x++)
        {
            float d = std::hypot(x + 0.5f - 16, y + 0.5f - 48) / 15.5f;
            if (d >= 1)
                continue;
            float n = Fbm(x / 6.0f, y / 6.0f, 0, 3, 71);
            Blend(c, x, y, Rgb(220, 220, 220), Clamp01(std::pow(1 - d, 1.5f) * (0.5f + 0.7f * n)));
        }
    return SaveImage(c, game, "weapons.png");
}

static bool WriteCorona(const std::string &game)
{
    Canvas c = MakeCanvas(256, 256);
    for (int y = 1; y < 129; y++)
        for (int x = 1; x < 129; x++)
        {
            float r = std::hypot(x + 0.5f - 65, y + 0.5f - 65);
            float ring = std::exp(-std::pow((r - 54) / 5.5f, 2));
            float inner = Clamp01(1 - r / 58) * 0.25f;
            float a = Clamp01(ring + inner) * Smooth(64, 60, r);
            Blend(c, x, y, Mix(Rgb(255, 150, 60), Rgb(255, 250, 220), ring), a);
        }
    return SaveImage(c, game, "coronas.png");
}

// an explosion frame: t runs 0..1 over the eight frames
static void ExplosionFrame(Canvas &c, float ox, float oy, int kind, float t, int seed)
{
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
        {
            float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            float r = std::hypot(dx, dy);
            float n = Fbm((x + seed * 13) / 7.0f, (y + t * 20) / 7.0f, 0, 3, 90 + kind);
            float edge = Smooth(30, 26, r);   // nothing reaches the frame border
            Color col;
            float a;
            if (kind == 0)
            {
                float size = 8 + 22 * std::sqrt(t);
                float body = Clamp01((size - r) / 6 + (n - 0.5f) * 2.2f);
                float heat = Clamp01(1 - r / size) * (1 - t);
                col = Mix(Mix(Rgb(60, 50, 45), Rgb(230, 90, 20), Clamp01(heat * 2.2f)), Rgb(255, 240, 160), Clamp01(heat * 2 - 0.8f));
                a = body * (1 - t * t * 0.7f);
            }
            else if (kind == 1)
            {
                float size = 6 + 24 * t;
                float ang = std::atan2(dy, dx);
                float bolts = std::pow(std::fabs(std::sin(ang * 4 + seed * 0.7f + n * 3)), 12.0f) * Clamp01(1 - r / (size + 4));
                float core = Clamp01(1 - r / (size * 0.6f)) * (1 - t);
                col = Mix(Rgb(80, 140, 255), Rgb(235, 245, 255), Clamp01(core * 1.5f + bolts * 0.5f));
                a = Clamp01(core + bolts) * (1 - t * 0.6f);
            }
            else
            {
                // flames licking round a charred lump of debris, flickering frame by frame
                float flick = Fbm(x / 5.0f, (y + t * 64) / 5.0f, 0, 3, 130);
                float shape = Clamp01(1 - std::hypot(dx * 1.1f, (dy - 2) * 0.8f) / 24);
                float flame = Clamp01(shape * 2.7f * flick - 0.3f) * (0.85f + 0.15f * std::sin(t * 19));
                float charred = Smooth(10, 5, r + (n - 0.5f) * 8);
                Color flameColor = Mix(Rgb(190, 40, 5), Rgb(255, 200, 80), Clamp01(flame * 1.3f - 0.25f));
                col = Mix(Rgb(36, 28, 22), flameColor, charred > 0 ? Clamp01(flame * 1.5f - 0.3f) : 1);
                a = std::max(flame, charred * 0.95f);
            }
            Blend(c, (int)ox + x, (int)oy + y, col, a * edge);
        }
}

static bool WriteExplosions(const std::string &game)
{
    Canvas c = MakeCanvas(512, 256);
    for (int kind = 0; kind < 3; kind++)
        for (int f = 0; f < 8; f++)
            ExplosionFrame(c, f * 64, kind * 64, kind, f / 7.0f, f);
    return SaveImage(c, game, "explosions.png");
}

static void FlashFrame(Canvas &c, float ox, float oy, int row, int f)
{
    float t = f / 7.0f;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
        {
            float px = x + 0.5f, py = y + 0.5f, a = 0;
            Color col = Rgb(255, 255, 255);
            if (row == 0 || row == 4)
            {
                // from the muzzle at the bottom centre, pointing up
                float len = row == 0 ? 28 * (1 - t * 0.8f) : 5 + 10 * t + 1.5f * (f % 2);   // the charge glow swells
                float wid = row == 0 ? 7 * (1 - t * 0.6f) : len * 0.7f;
                float dy = 31 - py, dx = px - 16;
                float body = row == 0 ? Clamp01(1 - std::fabs(dx) / (wid * (1 - dy / (len + 1)) + 0.5f)) * Clamp01((len - dy) / 3)
                                      : Clamp01(1 - std::hypot(dx, dy - len * 0.5f) / (wid * 0.8f));
                float side = row == 0 ? Clamp01(1 - std::hypot(std::fabs(dx) - 6 * (1 - t), dy - 4) / 3.5f) * (1 - t) : 0;
                a = Clamp01(body + side) * Smooth(0, 2, py) * (row == 0 ? 1 - t * 0.5f : 1);
                col = row == 0 ? Mix(Rgb(255, 130, 30), Rgb(255, 250, 200), Clamp01(body * 1.5f - 0.3f))
                               : Mix(Rgb(120, 180, 255), Rgb(250, 250, 255), body);
            }
            else if (row == 1)
            {
                // exhaust flame behind a rocket, flickering
                float len = 10 + 3 * std::sin(f * 2.1f);
                float dx = px - 16, dy = py - 12;
                a = Clamp01(1 - std::hypot(dx / 3.5f, dy / len)) * 1.4f;
                col = Mix(Rgb(255, 120, 40), Rgb(255, 250, 210), Clamp01(1 - std::fabs(dy) / 6));
            }
            else if (row == 2)
            {
                // a smoke puff that grows and thins out
                float r = std::hypot(px - 16, py - 16), size = 5 + 9 * t;
                float n = Fbm(x / 4.0f, y / 4.0f, 0, 3, 140 + f);
                a = Clamp01((size - r) / 4 + (n - 0.5f)) * (0.8f - 0.4f * t);
                col = Mix(Rgb(150, 150, 150), Rgb(210, 210, 210), n);
            }
            else
            {
                // electro sparks: a few jagged arcs around the centre that move each frame
                float dx = px - 16, dy = py - 16, r = std::hypot(dx, dy);
                float ang = std::atan2(dy, dx);
                float arcs = std::pow(std::fabs(std::sin(ang * 3 + f * 1.3f + std::sin(r * 0.9f + f) * 0.8f)), 16.0f);
                a = Clamp01(arcs * Clamp01(1 - r / 14) * 1.5f + Clamp01(1 - r / 4));
                col = Mix(Rgb(90, 150, 255), Rgb(240, 250, 255), Clamp01(1 - r / 8));
            }
            Blend(c, (int)ox + x, (int)oy + y, col, a);
        }
}

static bool WriteMuzzleFlashes(const std::string &game)
{
    Canvas c = MakeCanvas(256, 256);
    for (int row = 0; row < 5; row++)
        for (int f = 0; f < 8; f++)
            FlashFrame(c, f * 32, row * 32, row, f);
    return SaveImage(c, game, "muzzleflashes.png");
}

// forcefield: a hexagon-patterned bubble whose shimmer turns round over the ten frames
static bool WriteForcefield(const std::string &game)
{
    Canvas c = MakeCanvas(1024, 64);
    for (int f = 0; f < 10; f++)
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
            {
                float dx = x + 0.5f - 32, dy = y + 0.5f - 32, r = std::hypot(dx, dy);
                if (r > 30)
                    continue;
                float ang = std::atan2(dy, dx) + f * (2 * PI / 10);
                float rim = std::exp(-std::pow((r - 27) / 2.5f, 2));
                float sweep = std::pow(0.5f + 0.5f * std::cos(ang), 4.0f);
                // hexagonal cells
                float hx = dx / 6, hy = dy / 6 + (((int)std::floor(dx / 6)) & 1) * 0.5f;
                float cell = std::max(std::fabs(hx - std::floor(hx) - 0.5f), std::fabs(hy - std::floor(hy) - 0.5f));
                float lines = Smooth(0.38f, 0.48f, cell) * Clamp01(r / 28) * 0.5f;
                float a = Clamp01(rim * 0.9f + lines * (0.4f + 0.6f * sweep) + sweep * 0.15f * Clamp01(r / 30));
                Blend(c, f * 64 + x, y, Mix(Rgb(120, 180, 255), Rgb(230, 245, 255), rim), a);
            }
    return SaveImage(c, game, "forcefields.png");
}

// target mark: four red brackets that turn and pulse
static bool WriteTargets(const std::string &game)
{
    Canvas c = MakeCanvas(256, 32);
    for (int f = 0; f < 8; f++)
    {
        float cx = f * 32 + 16, cy = 16, rot = f * (PI / 2 / 8);
        float s = 11 - 1.5f * std::sin(f * PI / 4);
        Color red = Rgb(255, 40, 30);
        for (int k = 0; k < 4; k++)
        {
            float a = rot + k * PI / 2 + PI / 4;
            float bx = cx + std::cos(a) * s, by = cy + std::sin(a) * s;
            float ta = a + PI * 0.75f, tb = a - PI * 0.75f;
            Shape bracket = Unite(Segment(bx, by, bx + std::cos(ta) * 5, by + std::sin(ta) * 5, 1.8f),
                                  Segment(bx, by, bx + std::cos(tb) * 5, by + std::sin(tb) * 5, 1.8f));
            Draw(c, bracket, Flat(Rgb(0, 0, 0, 0.5f)), f * 32, 0, f * 32 + 32, 32);
            Draw(c, bracket, Flat(red), f * 32, 0, f * 32 + 32, 32);
        }
        Draw(c, Circle(cx, cy, 1.5f), Flat(red));
    }
    return SaveImage(c, game, "targets.png");
}

bool WriteEffects(const std::string &game)
{
    bool ok = WriteWeapons(game);
    ok = WriteCorona(game) && ok;
    ok = WriteExplosions(game) && ok;
    ok = WriteMuzzleFlashes(game) && ok;
    ok = WriteForcefield(game) && ok;
    ok = WriteTargets(game) && ok;
    return ok;
}
