// tools/datagen/level_things.cpp - crates, teleporter, exit, obstacles, wreck decals and pickup icons
#include "tools/datagen/datagen.h"

#include <cmath>

const Color KEY_COLORS[3] = { Rgb(220, 50, 40), Rgb(50, 100, 230), Rgb(230, 200, 40) };

void DrawCrate(Canvas &c, float ox, float oy, float size, Color wood)
{
    float m = size / 2, in = size * 0.44f;
    DropShadow(c, Box(ox + m, oy + m, in, in, 1.5f), 1, 1.5f, 2, 0.35f);
    Draw(c, Box(ox + m, oy + m, in, in, 1.5f), Raised(wood, size * 0.12f, 0.5f));
    Fill plank = Raised(Shade(wood, 0.92f), 1, 0.3f);
    plank.grain = 0.12f;
    Draw(c, Box(ox + m, oy + m, in - size * 0.12f, in - size * 0.12f, 0.5f), plank);
    Draw(c, Segment(ox + m - in + 2, oy + m + in - 2, ox + m + in - 2, oy + m - in + 2, size * 0.11f),
         Raised(Shade(wood, 1.1f), 1, 0.4f));
    for (int i = 1; i < 3; i++)
        Draw(c, Segment(ox + m - in + 3, oy + m - in + i * size * 0.3f, ox + m + in - 3, oy + m - in + i * size * 0.3f, 0.6f),
             Flat(Shade(wood, 0.6f)));
}

void DrawKey(Canvas &c, float cx, float cy, Color col)
{
    Shape key = Unite(Ring(cx - 6, cy, 4.5f, 3), Segment(cx - 2, cy, cx + 10, cy, 2.8f));
    key = Unite(key, Box(cx + 8.5f, cy + 3, 1.2f, 2.5f, 0.3f));
    key = Unite(key, Box(cx + 4.5f, cy + 2.5f, 1.2f, 2, 0.3f));
    DropShadow(c, key, 1, 1.5f, 1.5f, 0.5f);
    Draw(c, key, Raised(col, 1.5f, 0.6f));
}

// long vehicles face left: 1 a goods train, 2 a lorry with trailer, 3 a lorry
void DrawLongVehicle(Canvas &c, float ox, float oy, int kind, bool wreck)
{
    float len = kind == 1 ? 256 : (kind == 2 ? 160 : 96);
    Color body = kind == 1 ? Rgb(120, 50, 40) : (kind == 2 ? Rgb(60, 90, 120) : Rgb(110, 120, 70));
    Color load = kind == 1 ? Rgb(90, 90, 96) : Rgb(150, 140, 110);
    if (wreck)
    {
        body = Mix(body, Rgb(30, 26, 22), 0.75f);
        load = Mix(load, Rgb(36, 32, 28), 0.75f);
    }
    float cab = kind == 1 ? 62 : 30;
    if (kind == 1)
    {
        Draw(c, Box(ox + len / 2, oy + 16, len / 2 - 1, 2, 0.5f), Flat(Rgb(50, 44, 40, 0.8f)));   // couplings
        Draw(c, Box(ox + cab / 2 + 1, oy + 16, cab / 2 - 1, 12, 4), Raised(body, 3));
        Draw(c, Circle(ox + 14, oy + 16, 5), Raised(Rgb(50, 50, 50), 2));   // funnel
        Draw(c, Box(ox + 46, oy + 16, 12, 11, 2), Raised(Shade(body, 0.8f), 2));
        for (int w = 0; w < 3; w++)
        {
            float wx = ox + 66 + w * 63;
            Draw(c, Box(wx + 30, oy + 16, 29, 13, 2), Raised(load, 3));
            Draw(c, Box(wx + 30, oy + 16, 25, 9, 1), Raised(Shade(load, 0.8f), 1.5f, 0.3f));
        }
    }
    else
    {
        for (int i = 0; i < (kind == 2 ? 4 : 2); i++)
        {
            float wx = ox + 12 + i * (kind == 2 ? 38 : 58);
            Draw(c, Box(wx, oy + 3, 5, 2, 0.8f), Flat(Rgb(30, 30, 30)));
            Draw(c, Box(wx, oy + 29, 5, 2, 0.8f), Flat(Rgb(30, 30, 30)));
        }
        Draw(c, Box(ox + cab / 2 + 1, oy + 16, cab / 2 - 1, 12, 5), Raised(body, 3));
        Draw(c, Box(ox + 5, oy + 16, 2.5f, 9, 1), Flat(wreck ? Rgb(20, 20, 20) : Rgb(80, 110, 140)));
        Draw(c, Box(ox + cab + 2 + (len - cab - 4) / 2, oy + 16, (len - cab - 4) / 2, 13, 2), Raised(load, 3));
        for (float x = ox + cab + 8; x < ox + len - 4; x += 8)
            Draw(c, Segment(x, oy + 5, x, oy + 27, 0.8f), Flat(Shade(load, 0.75f)));
    }
    if (wreck)
        for (int i = 0; i < 6; i++)
            Glow(c, ox + len * (0.1f + 0.15f * i), oy + 16 + (i % 2 ? 5 : -5), 9, Rgb(10, 8, 6), 0.6f, 1.5f);
}

static bool WriteObjects(const std::string &game)
{
    Canvas c = MakeCanvas(256, 128);
    DrawCrate(c, 1, 1, 32, Rgb(168, 120, 64));
    // teleporter: a round pad with a glowing swirl
    float tx = 35 + 32, ty = 1 + 32;
    Draw(c, Circle(tx, ty, 30), Raised(Rgb(90, 94, 104), 4));
    Draw(c, Circle(tx, ty, 23), Raised(Rgb(40, 44, 60), 2, -0.4f));
    for (int i = 0; i < 3; i++)
    {
        float a = i * 2.0943951f;
        for (float t = 0; t < 1; t += 0.02f)
        {
            float r = 3 + 18 * t, ang = a + t * 3.5f;
            Glow(c, tx + std::cos(ang) * r, ty + std::sin(ang) * r, 3.5f, Rgb(120, 220, 255), 0.5f, 1);
        }
    }
    Glow(c, tx, ty, 14, Rgb(200, 250, 255), 0.8f);
    for (int i = 0; i < 8; i++)
        Draw(c, Circle(tx + std::cos(i * 0.785398f) * 27, ty + std::sin(i * 0.785398f) * 27, 1.5f), Flat(Rgb(120, 240, 255)));
    // level exit: a chequered gate plate with an arrow
    float ex = 103, ey = 1;
    Draw(c, Box(ex + 32, ey + 16, 31, 15, 3), Raised(Rgb(60, 60, 60), 3));
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 10; x++)
            if ((x + y) % 2 == 0)
                Draw(c, Box(ex + 5 + x * 6 + 3, ey + 4 + y * 6 + 3, 3, 3, 0), Flat(Rgb(230, 230, 220)));
    Shape arrow = Polygon({ ex + 20, ey + 11, ex + 36, ey + 11, ex + 36, ey + 6, ex + 47, ey + 16, ex + 36, ey + 26, ex + 36, ey + 21, ex + 20, ey + 21 });
    DropShadow(c, arrow, 1, 1, 1.5f, 0.6f);
    Draw(c, arrow, Raised(Rgb(60, 200, 80), 2, 0.5f));
    return SaveImage(c, game, "objects.png");
}

static void DrawSandbags(Canvas &c, const std::vector<float> &pts, Color sand, bool scattered)
{
    for (size_t i = 0; i + 2 < pts.size(); i += 3)
    {
        float x = pts[i], y = pts[i + 1], a = pts[i + 2];
        if (scattered)
        {
            x += (Hash((int)x, (int)y, 3) - 0.5f) * 6;
            y += (Hash((int)y, (int)x, 4) - 0.5f) * 6;
            a += (Hash((int)x, (int)y, 5) - 0.5f) * 2;
        }
        Shape bag = RotBox(x, y, 6.3f, 4, 3.2f, a);
        DropShadow(c, bag, 1, 1.5f, 1.5f, scattered ? 0.2f : 0.4f);
        Draw(c, bag, Raised(scattered ? Shade(sand, 0.75f) : sand, 2.5f, 0.5f));
    }
}

// the sandbag shapes: 0 an arc, 1 a corner, 2 a straight row (16 by 48)
static std::vector<float> SandbagLayout(int kind, float ox, float oy)
{
    std::vector<float> p;
    if (kind == 0)
        for (int i = 0; i < 7; i++)
        {
            float a = 3.14159265f + i * (1.570796f / 6);
            p.insert(p.end(), { ox + 44 + std::cos(a) * 36, oy + 44 + std::sin(a) * 36, a + 1.570796f });
        }
    else if (kind == 1)
    {
        for (int i = 0; i < 4; i++)
            p.insert(p.end(), { ox + 8 + i * 10.5f, oy + 8, 0 });
        for (int i = 1; i < 4; i++)
            p.insert(p.end(), { ox + 8, oy + 8 + i * 10.5f, 1.570796f });
    }
    else
        for (int i = 0; i < 4; i++)
            p.insert(p.end(), { ox + 8, oy + 6 + i * 12, 1.570796f });
    return p;
}

static void DrawTree(Canvas &c, float cx, float cy, int seed, bool stump)
{
    if (stump)
    {
        Glow(c, cx, cy, 16, Rgb(30, 26, 20), 0.5f, 1.2f);
        Draw(c, Circle(cx, cy, 5), Raised(Rgb(110, 80, 50), 2));
        Draw(c, Ring(cx, cy, 2.5f, 0.8f), Flat(Rgb(70, 50, 30)));
        Draw(c, RotBox(cx + 12, cy + 6, 10, 2.5f, 2, 0.5f + seed), Raised(Rgb(80, 60, 40), 1.5f));
        return;
    }
    Glow(c, cx + 3, cy + 4, 22, Rgb(0, 0, 0), 0.45f, 1.2f);
    for (int i = 0; i < 7; i++)
    {
        float a = i * 0.897f + seed, r = 9 + 3 * Hash(i, seed, 9);
        Draw(c, Circle(cx + std::cos(a) * r, cy + std::sin(a) * r, 9 + 2 * Hash(seed, i, 2)),
             Raised(Mix(Rgb(40, 90, 36), Rgb(70, 120, 44), Hash(i, seed, 1)), 5, 0.5f));
    }
    Draw(c, Circle(cx - 1, cy - 1, 9), Raised(Rgb(76, 130, 50), 5, 0.6f));
}

static void DrawRock(Canvas &c, float cx, float cy, int seed, bool broken)
{
    std::vector<float> p;
    for (int i = 0; i < 9; i++)
    {
        float a = i * 0.6981317f, r = (broken ? 9 : 18) + 4 * Hash(i, seed, 3);
        p.push_back(cx + std::cos(a) * r);
        p.push_back(cy + std::sin(a) * r * 0.85f);
    }
    Shape rock = Polygon(p);
    if (broken)
    {
        for (int i = 0; i < 6; i++)
        {
            float a = i * 1.047f + seed, r = 14;
            Draw(c, Circle(cx + std::cos(a) * r, cy + std::sin(a) * r, 3 + 2 * Hash(i, seed, 8)), Raised(Rgb(110, 108, 100), 1.5f));
        }
        Draw(c, rock, Raised(Rgb(100, 98, 92), 3));
        return;
    }
    DropShadow(c, rock, 2, 3, 3, 0.45f);
    Fill f = Raised(Rgb(128, 124, 116), 7, 0.55f);
    f.grain = 0.1f;
    Draw(c, rock, f);
    Draw(c, Segment(cx - 6, cy - 2, cx + 4, cy + 5, 0.8f), Flat(Rgb(80, 78, 72, 0.7f)));
}

static void DrawDoor(Canvas &c, float ox, float oy, Color col, bool broken)
{
    if (broken)
    {
        Draw(c, RotBox(ox + 14, oy + 9, 12, 3, 1, 0.25f), Raised(Shade(col, 0.5f), 1.5f));
        Draw(c, RotBox(ox + 42, oy + 7, 14, 3, 1, -0.3f), Raised(Shade(col, 0.45f), 1.5f));
        Draw(c, Box(ox + 59, oy + 8, 4, 6, 1), Raised(Rgb(70, 70, 70), 1.5f));
        return;
    }
    Draw(c, Box(ox + 32, oy + 8, 31, 5, 1.5f), Raised(Rgb(110, 110, 112), 2));
    for (int i = 0; i < 7; i++)
        Draw(c, Box(ox + 6 + i * 8, oy + 8, 2.5f, 4, 0.5f), Flat(i % 2 ? Rgb(30, 30, 30) : col));
    Draw(c, Box(ox + 59, oy + 8, 4, 7.5f, 1), Raised(Rgb(80, 80, 84), 2));   // post
    Draw(c, Circle(ox + 24, oy + 8, 2.5f), Raised(col, 1.2f, 0.6f));          // lock on the pivot
}

static void DrawWall(Canvas &c, float ox, float oy, int kind)
{
    Color concrete = Rgb(150, 148, 140);
    Fill f = Raised(concrete, 2.5f, 0.55f);
    f.grain = 0.08f;
    switch (kind)
    {
    case 0: Draw(c, Box(ox + 8, oy + 8, 8, 4, 0.5f), f); break;                                          // straight
    case 1: Draw(c, Unite(Box(ox + 10, oy + 8, 6, 4, 0.5f), Box(ox + 8, oy + 10, 4, 6, 0.5f)), f); break; // corner
    case 2: Draw(c, Unite(Box(ox + 8, oy + 8, 8, 4, 0.5f), Box(ox + 8, oy + 12, 4, 4, 0.5f)), f); break;  // T
    case 3: Draw(c, Unite(Box(ox + 8, oy + 8, 8, 4, 0.5f), Box(ox + 8, oy + 8, 4, 8, 0.5f)), f); break;   // cross
    case 4: Draw(c, Box(ox + 10, oy + 8, 6, 4, 3.5f), f); break;                                          // end
    case 5: Draw(c, Box(ox + 8, oy + 8, 8, 8, 0.5f), f); break;                                           // block
    case 6:                                                                                              // bricks
        Draw(c, Box(ox + 8, oy + 8, 8, 8, 0), Flat(Rgb(90, 50, 40)));
        for (int r = 0; r < 4; r++)
            for (int b = -1; b < 3; b++)
                Draw(c, Box(ox + b * 8 + (r % 2) * 4 + 4, oy + r * 4 + 2, 3.5f, 1.5f, 0.3f), Raised(Rgb(150, 72, 52), 1, 0.4f),
                     (int)ox, (int)oy, (int)ox + 16, (int)oy + 16);
        break;
    case 7:                                                                                              // steel plate
        Draw(c, Box(ox + 8, oy + 8, 8, 8, 1), Raised(Rgb(110, 116, 122), 3, 0.5f));
        for (int i = 0; i < 4; i++)
            Draw(c, Circle(ox + (i % 2 ? 13 : 3), oy + (i / 2 ? 13 : 3), 1), Flat(Rgb(70, 74, 78)));
        break;
    case 8:                                                                                              // wire fence
        Draw(c, Box(ox + 8, oy + 8, 8, 1, 0.5f), Flat(Rgb(80, 80, 80)));
        for (int i = 0; i < 3; i++)
            Draw(c, Circle(ox + 2 + i * 6, oy + 8, 1.8f), Raised(Rgb(100, 90, 70), 1));
        for (float x = 0; x < 16; x += 3)
            Draw(c, Segment(ox + x, oy + 6, ox + x + 3, oy + 10, 0.5f), Flat(Rgb(160, 160, 160)));
        break;
    default:                                                                                             // pipe
        Draw(c, Box(ox + 8, oy + 8, 8, 3.5f, 3.5f), Raised(Rgb(140, 120, 80), 3, 0.6f));
        Draw(c, Box(ox + 8, oy + 8, 1, 4.5f, 0.5f), Raised(Rgb(110, 96, 64), 1, 0.5f));
        break;
    }
}

// the pieces that stand at the same places on the obstacle sheet and, broken, on the decal sheet:
// sandbags, the long vehicles, doors, trees and rocks
static void DrawSharedPieces(Canvas &c, Color sand, bool broken)
{
    DrawSandbags(c, SandbagLayout(0, 1, 55), sand, broken);
    DrawSandbags(c, SandbagLayout(1, 55, 55), sand, broken);
    DrawSandbags(c, SandbagLayout(2, 109, 55), sand, broken);
    DrawLongVehicle(c, 1, 109, 1, broken);
    DrawLongVehicle(c, 1, 145, 2, broken);
    DrawLongVehicle(c, 163, 145, 3, broken);
    for (int k = 0; k < 3; k++)
        DrawDoor(c, 163, 1 + 18 * k, KEY_COLORS[k], broken);
    DrawTree(c, 151, 79, 1, broken);
    DrawTree(c, 205, 79, 4, broken);
    DrawRock(c, 259, 79, 2, broken);
    DrawRock(c, 259, 25, 5, broken);
}

static bool WriteObstacles(const std::string &game)
{
    Canvas c = MakeCanvas(512, 256);
    // 0 and 5: a watchtower with a lamp on top
    DropShadow(c, Box(17, 17, 14, 14, 3), 2, 3, 3, 0.4f);
    Draw(c, Box(17, 17, 14, 14, 3), Raised(Rgb(120, 116, 108), 4));
    Draw(c, Box(17, 17, 9, 9, 2), Raised(Rgb(150, 70, 50), 4, 0.6f));
    Glow(c, 17, 17, 6, Rgb(255, 240, 180), 0.9f);
    // 1, 2: small pillars
    Draw(c, Box(9, 45, 6.5f, 6.5f, 1.5f), Raised(Rgb(140, 138, 130), 3));
    Draw(c, Circle(27, 45, 6.5f), Raised(Rgb(140, 138, 130), 3));
    Draw(c, Circle(27, 45, 2.5f), Raised(Rgb(100, 98, 94), 1.5f, -0.4f));
    // 3: a big wooden crate; 4: an oil drum
    DrawCrate(c, 37, 1, 32, Rgb(140, 100, 56));
    Draw(c, Circle(45, 45, 6.8f), Raised(Rgb(60, 110, 70), 2.5f));
    Draw(c, Ring(45, 45, 4.5f, 0.8f), Flat(Rgb(40, 80, 50)));
    Draw(c, Circle(47, 43, 1.2f), Flat(Rgb(30, 30, 30)));
    // 6..15: wall pieces
    const int wx[10] = { 73, 73, 73, 91, 91, 91, 109, 109, 109, 127 };
    const int wy[10] = { 1, 19, 37, 1, 19, 37, 1, 19, 37, 1 };
    for (int i = 0; i < 10; i++)
        DrawWall(c, wx[i], wy[i], i);
    // 16..18 sandbags, 19..21 the parked long vehicles, 22, 23 trees, 25, 26 rocks, 29..31 doors in the
    // colours of keys 1 to 3
    DrawSharedPieces(c, Rgb(176, 156, 104), false);
    // 24: a barrier that only the editor shows: a hatched band
    Draw(c, Box(65, 197, 63, 15, 2), Flat(Rgb(255, 255, 255, 0.35f)));
    for (int x = -32; x < 128; x += 8)
        Draw(c, Segment(1 + x, 212, 1 + x + 30, 182, 2.5f), Flat(Rgb(255, 255, 255, 0.8f)), 1, 181, 129, 213);
    // 27, 28: waypoint arrows, straight ahead and turned by 45 degrees
    Shape right = Polygon({ 149, 193, 163, 193, 163, 187, 175, 197, 163, 207, 163, 201, 149, 201 });
    Draw(c, Circle(161, 197, 14), Flat(Rgb(255, 255, 255, 0.3f)));
    Draw(c, right, Raised(Rgb(255, 255, 255), 1.5f));
    float cx = 197, cy = 197;
    std::vector<float> diag;
    const float pts[14] = { -12, -4, 2, -4, 2, -10, 12, 0, 2, 10, 2, 4, -12, 4 };
    for (int i = 0; i < 7; i++)
    {
        float x = pts[2 * i], y = pts[2 * i + 1];
        diag.push_back(cx + (x - y) * 0.7071f);
        diag.push_back(cy + (x + y) * 0.7071f);
    }
    Draw(c, Circle(cx, cy, 14), Flat(Rgb(255, 255, 255, 0.3f)));
    Draw(c, Polygon(diag), Raised(Rgb(255, 255, 255), 1.5f));
    return SaveImage(c, game, "obstacles.png");
}

static void Debris(Canvas &c, float cx, float cy, float r, Color col, int n, int seed)
{
    Glow(c, cx, cy, r, Rgb(20, 16, 12), 0.55f, 1.3f);
    for (int i = 0; i < n; i++)
    {
        float a = Hash(i, seed, 1) * 6.2831853f, d = Hash(i, seed, 2) * r * 0.8f;
        Draw(c, RotBox(cx + std::cos(a) * d, cy + std::sin(a) * d, 1 + 2.5f * Hash(i, seed, 3), 0.8f + Hash(i, seed, 4),
                       0.3f, Hash(i, seed, 5) * 3),
             Raised(Shade(col, 0.7f + 0.5f * Hash(i, seed, 6)), 1, 0.4f));
    }
}

static void Crater(Canvas &c, float cx, float cy, float r)
{
    Glow(c, cx, cy, r, Rgb(22, 18, 14), 0.85f, 0.9f);
    Draw(c, Ring(cx, cy, r * 0.45f, r * 0.18f), Fill{ Rgb(70, 60, 48, 0.5f), 0, 0, 1.5f, 0.1f, 3 });
    Glow(c, cx, cy, r * 0.35f, Rgb(8, 6, 4), 0.7f, 1);
}

static bool WriteDecals(const std::string &game)
{
    Canvas c = MakeCanvas(512, 256);
    Debris(c, 17, 17, 15, Rgb(150, 106, 60), 14, 1);       // 0 crate splinters
    Crater(c, 11, 46.5f, 8.5f);                            // 1 mine crater
    Crater(c, 42, 42, 4.5f);                               // 2 shell crater
    Debris(c, 53, 17, 15, Rgb(140, 136, 128), 16, 2);      // 3 tower rubble
    // 4 burnt tank hull, 6 burnt turret base
    Glow(c, 89, 17, 16, Rgb(10, 8, 6), 0.6f, 1);
    DrawTread(c, 75, 4, 7, 27, 0, 3);
    DrawTread(c, 96, 4, 7, 27, 1, 3);
    Draw(c, Box(89, 17.5f, 8.5f, 13, 2.5f), Raised(Rgb(46, 42, 36), 3));
    Draw(c, Circle(89, 19, 6), Raised(Rgb(36, 32, 28), 2));
    Glow(c, 75.5f, 39.5f, 2.5f, Rgb(20, 16, 12), 0.8f, 1);  // 5 a small spot
    Glow(c, 125, 17, 16, Rgb(10, 8, 6), 0.6f, 1);
    Draw(c, Box(125, 17, 12, 12, 4), Raised(Rgb(50, 48, 46), 2.5f));
    Draw(c, Circle(125, 17, 6.5f), Raised(Rgb(36, 30, 26), 2));
    Draw(c, RotBox(131, 8, 1.5f, 6, 0.5f, 0.7f), Raised(Rgb(40, 38, 36), 1));
    // 7..9 scattered sandbags, 10..12 burnt long vehicles, 13..15 broken doors, 16, 17 felled trees,
    // 18, 19 shattered rocks
    DrawSharedPieces(c, Rgb(150, 132, 90), true);
    return SaveImage(c, game, "decals.png");
}

// one pickup icon on a round metal token, 32 by 32 at (ox, oy)
static void DrawPickup(Canvas &c, float ox, float oy, int icon)
{
    float cx = ox + 16, cy = oy + 16;
    if (icon >= 9 && icon <= 11)
    {
        DrawKey(c, cx, cy, KEY_COLORS[icon - 9]);
        return;
    }
    DropShadow(c, Circle(cx, cy, 13.5f), 1, 1.5f, 2, 0.45f);
    Draw(c, Circle(cx, cy, 13.5f), Raised(Rgb(70, 74, 82), 3, 0.6f));
    Draw(c, Circle(cx, cy, 10.5f), Raised(Rgb(38, 42, 50), 1.5f, -0.5f));
    DrawIcon(c, cx, cy, icon);
}

void DrawIcon(Canvas &c, float cx, float cy, int icon)
{
    Fill lit = Raised(Rgb(255, 255, 255), 1.2f, 0.5f);
    auto col = [&](Color k) { Fill f = lit; f.color = k; return f; };
    Shape shield = Polygon({ cx - 7, cy - 8, cx + 7, cy - 8, cx + 7, cy - 1, cx, cy + 9, cx - 7, cy - 1 });
    switch (icon)
    {
    case 0: Draw(c, shield, col(Rgb(80, 170, 255))); Draw(c, Box(cx, cy - 2, 1.2f, 4, 0.5f), Flat(Rgb(255, 255, 255))); break;
    case 3: Draw(c, Polygon({ cx - 4.5f, cy - 5, cx + 4.5f, cy - 5, cx + 4.5f, cy, cx, cy + 6, cx - 4.5f, cy }), col(Rgb(120, 190, 255))); break;
    case 1: Draw(c, Unite(Box(cx, cy, 2.8f, 8, 0.6f), Box(cx, cy, 8, 2.8f, 0.6f)), col(Rgb(230, 40, 40))); break;
    case 8: Draw(c, Unite(Box(cx, cy, 1.8f, 5, 0.5f), Box(cx, cy, 5, 1.8f, 0.5f)), col(Rgb(240, 90, 90))); break;
    case 2:
        Draw(c, Box(cx, cy, 8.5f, 5, 1), col(Rgb(90, 170, 80)));
        Draw(c, Circle(cx, cy, 3), col(Rgb(200, 240, 180)));
        break;
    case 4: Draw(c, Unite(Box(cx, cy + 2, 2.5f, 5, 0.5f), Circle(cx, cy - 3, 2.5f)), col(Rgb(220, 180, 70))); break;   // shell
    case 5:                                                                                                          // bullets
        for (int k = -1; k <= 1; k++)
            Draw(c, Unite(Box(cx + k * 4, cy + 2, 1.4f, 4, 0.3f), Circle(cx + k * 4, cy - 2.5f, 1.4f)), col(Rgb(230, 190, 90)));
        break;
    case 6:                                                                                                          // rockets
        for (int k = -1; k <= 1; k += 2)
        {
            float rx = cx + k * 3.5f;
            Draw(c, Polygon({ rx - 2.8f, cy + 8, rx, cy + 3, rx + 2.8f, cy + 8 }), Flat(Rgb(120, 130, 120)));
            Draw(c, Box(rx, cy + 1, 1.6f, 5.5f, 0.5f), col(Rgb(210, 210, 205)));
            Draw(c, Polygon({ rx - 1.6f, cy - 4.2f, rx, cy - 8.5f, rx + 1.6f, cy - 4.2f }), col(Rgb(220, 50, 40)));
        }
        break;
    case 7: Draw(c, Box(cx, cy, 6, 6, 1.5f), col(Rgb(150, 120, 80))); Draw(c, Ring(cx, cy - 1.5f, 2.2f, 1.2f), Flat(Rgb(60, 40, 20))); break;
    case 12:                                                                                                         // guided missile
        Draw(c, Ring(cx, cy, 7, 1.2f), Flat(Rgb(255, 80, 80)));
        Draw(c, Unite(Box(cx, cy + 1.5f, 1.8f, 5, 0.5f), Circle(cx, cy - 3.5f, 1.8f)), col(Rgb(220, 220, 220)));
        break;
    case 13:                                                                                                         // electro
        Draw(c, Polygon({ cx + 2, cy - 9, cx - 5, cy + 1, cx - 0.5f, cy + 1, cx - 3, cy + 9, cx + 5, cy - 2, cx + 0.5f, cy - 2 }), col(Rgb(120, 220, 255)));
        break;
    case 14:                                                                                                         // flame
        Draw(c, Unite(Circle(cx, cy + 3, 5), Polygon({ cx - 5, cy + 3, cx, cy - 9, cx + 5, cy + 3 })), col(Rgb(255, 120, 30)));
        Draw(c, Unite(Circle(cx, cy + 4, 2.5f), Polygon({ cx - 2.5f, cy + 4, cx, cy - 2, cx + 2.5f, cy + 4 })), Flat(Rgb(255, 230, 120)));
        break;
    case 15:                                                                                                         // laser
        Draw(c, Segment(cx - 7, cy + 7, cx + 7, cy - 7, 2.2f), col(Rgb(255, 60, 60)));
        Glow(c, cx + 6, cy - 6, 5, Rgb(255, 200, 200), 0.9f);
        break;
    case 16:                                                                                                         // mortar
        Draw(c, Circle(cx, cy, 5.5f), col(Rgb(90, 96, 90)));
        Draw(c, Polygon({ cx - 5, cy - 9, cx - 2, cy - 5, cx - 6, cy - 4 }), Flat(Rgb(255, 160, 60)));
        break;
    default:                                                                                                         // mine
        Draw(c, Circle(cx, cy, 6), col(Rgb(110, 110, 90)));
        for (int i = 0; i < 4; i++)
            Draw(c, Circle(cx + std::cos(i * 1.5708f + 0.785f) * 6.5f, cy + std::sin(i * 1.5708f + 0.785f) * 6.5f, 1.4f), Flat(Rgb(200, 60, 40)));
        break;
    }
}

static bool WritePickups(const std::string &game)
{
    Canvas c = MakeCanvas(1024, 64);
    for (int i = 0; i < 18; i++)
        DrawPickup(c, 1 + 34 * i, 1, i);
    return SaveImage(c, game, "powerups.png");
}

bool WriteLevelThings(const std::string &game)
{
    bool ok = WriteObjects(game);
    ok = WriteObstacles(game) && ok;
    ok = WriteDecals(game) && ok;
    ok = WritePickups(game) && ok;
    return ok;
}
