// tools/datagen/vehicles.cpp - the player tank, enemy turrets, vehicles and the team rings
#include "tools/datagen/datagen.h"

#include <cmath>

static const Color OLIVE = Rgb(96, 112, 58);
static const Color STEEL = Rgb(120, 124, 128);
static const Color DARK = Rgb(40, 40, 38);

// a tread seen from above: a dark belt with cleats; `phase` shifts the cleats by a third of their spacing
void DrawTread(Canvas &c, float x, float y, float w, float h, int phase, float spacing)
{
    Draw(c, Box(x + w / 2, y + h / 2, w / 2, h / 2, 1.5f), Raised(Rgb(46, 44, 40), 1.5f, 0.5f));
    float shift = phase * spacing / 3.0f;
    for (float cy = y + 1 + shift; cy < y + h - 1; cy += spacing)
        Draw(c, Box(x + w / 2, cy + 0.75f, w / 2 - 0.5f, 0.75f, 0.3f), Flat(Rgb(88, 86, 80)),
             (int)x, (int)y + 1, (int)(x + w), (int)(y + h - 1));
}

// tank body facing up, 32 by 32 at (ox, oy)
static void DrawTankBody(Canvas &c, float ox, float oy, int phase)
{
    DrawTread(c, ox + 2, oy + 3, 7, 27, phase, 3);
    DrawTread(c, ox + 23, oy + 3, 7, 27, phase, 3);
    Draw(c, Box(ox + 16, oy + 16.5f, 8.5f, 13, 2.5f), Raised(OLIVE, 3));
    Draw(c, Box(ox + 16, oy + 5, 6.5f, 1.2f, 1), Flat(Shade(OLIVE, 1.25f)));   // front glacis
    Draw(c, Box(ox + 16, oy + 28, 6, 1.2f, 0.8f), Flat(Shade(OLIVE, 0.6f)));   // engine deck grille
    Draw(c, Box(ox + 12, oy + 25, 1.5f, 1.5f, 0.5f), Flat(Shade(OLIVE, 0.5f)));
    Draw(c, Box(ox + 20, oy + 25, 1.5f, 1.5f, 0.5f), Flat(Shade(OLIVE, 0.5f)));
}

// turret facing up; its ring centre is the rotation point (16, 18)
static void DrawTurret(Canvas &c, float ox, float oy, Color col, float barrel, float barrelWidth)
{
    DropShadow(c, Unite(Circle(ox + 16, oy + 18, 7), Segment(ox + 16, oy + 18, ox + 16, oy + 18 - barrel, barrelWidth)),
               1, 1.5f, 2, 0.45f);
    Draw(c, Segment(ox + 16, oy + 16, ox + 16, oy + 18 - barrel, barrelWidth), Raised(Shade(col, 0.85f), 1.2f, 0.6f));
    Draw(c, Box(ox + 16, oy + 18.5f - barrel, barrelWidth / 2 + 0.6f, 1.2f, 0.5f), Flat(Shade(col, 0.6f)));
    Draw(c, Circle(ox + 16, oy + 18, 7), Raised(col, 3.5f, 0.55f));
    Draw(c, Circle(ox + 18.5f, oy + 20.5f, 2), Raised(Shade(col, 0.8f), 1, 0.5f));   // hatch
}

static bool WriteTank(const std::string &game)
{
    Canvas c = MakeCanvas(256, 64);
    for (int f = 0; f < 3; f++)
        DrawTankBody(c, 1 + 34 * f, 1, f);
    DrawTurret(c, 103, 1, Shade(OLIVE, 1.1f), 15, 3);
    // track mark: two faint tread prints
    for (int side = 0; side < 2; side++)
        for (int y = 0; y < 32; y += 3)
            Draw(c, Box(137 + 5.5f + side * 21, 1 + y + 1, 3, 0.8f, 0.3f), Flat(Rgb(40, 32, 20, 0.35f)));
    Draw(c, Box(173, 3, 2, 2, 0.6f), Flat(Rgb(255, 255, 255)));   // minimap dot, coloured when drawn
    return SaveImage(c, game, "quob.png");
}

// fixed turret: a base plate and a turret; kind picks barrels
static void DrawEnemyTurret(Canvas &c, float ox, float oy, int kind)
{
    Color red = Rgb(130, 58, 48);
    if (kind != 3)
    {
        Shape plate = Box(ox + 16, oy + 16, 13, 13, 4);
        Draw(c, plate, Raised(Rgb(92, 92, 96), 2.5f, 0.5f));
        for (int i = 0; i < 4; i++)
            Draw(c, Circle(ox + 16 + (i % 2 ? 9.5f : -9.5f), oy + 16 + (i / 2 ? 9.5f : -9.5f), 1.2f),
                 Raised(Rgb(60, 60, 62), 1, 0.6f));
    }
    if (kind == 0)
    {
        Draw(c, Segment(ox + 16, oy + 16, ox + 16, oy + 2, 3), Raised(Rgb(70, 66, 64), 1.2f, 0.6f));
        Draw(c, Circle(ox + 16, oy + 16, 7.5f), Raised(red, 3.5f, 0.55f));
    }
    else if (kind == 1)
    {
        // long-range gun: a long thick barrel with a muzzle brake
        Draw(c, Segment(ox + 16, oy + 16, ox + 16, oy + 1, 4), Raised(Rgb(70, 66, 64), 1.2f, 0.6f));
        Draw(c, Box(ox + 16, oy + 2.5f, 3, 1.5f, 0.5f), Flat(Rgb(40, 38, 36)));
        Draw(c, Box(ox + 16, oy + 17, 8, 8, 3), Raised(Shade(red, 0.9f), 3, 0.55f));
    }
    else if (kind == 2)
    {
        // rocket launcher: two tubes beside the body
        for (int k = -1; k <= 1; k += 2)
            Draw(c, Box(ox + 16 + 4.5f * k, oy + 10, 2.2f, 7, 1), Raised(Rgb(80, 84, 70), 1.2f, 0.6f));
        for (int k = -1; k <= 1; k += 2)
            Draw(c, Circle(ox + 16 + 4.5f * k, oy + 3.8f, 1.3f), Flat(Rgb(20, 20, 20)));
        Draw(c, Box(ox + 16, oy + 18, 6, 6, 2.5f), Raised(red, 3, 0.55f));
    }
    else
        DrawTurret(c, ox, oy, red, 14, 3);   // turret without plate, rides on vehicles
}

static bool WriteEnemies(const std::string &game)
{
    Canvas c = MakeCanvas(128, 128);
    DrawEnemyTurret(c, 1, 1, 0);
    DrawEnemyTurret(c, 1, 35, 1);
    DrawEnemyTurret(c, 1, 69, 2);
    DrawEnemyTurret(c, 35, 1, 3);
    return SaveImage(c, game, "enemies.png");
}

static bool WriteVehiclePicture(const std::string &game)
{
    Canvas c = MakeCanvas(256, 128);
    // vehicle 0: a four-wheeled scout car facing up
    Color sand = Rgb(150, 128, 84);
    for (int i = 0; i < 4; i++)
        Draw(c, Box(1 + (i % 2 ? 25.5f : 6.5f), 1 + (i / 2 ? 24 : 8), 2.5f, 4, 1.2f), Raised(DARK, 1.5f));
    Draw(c, Box(17, 17, 8.5f, 14, 3), Raised(sand, 3));
    Draw(c, Box(17, 9, 6.5f, 3, 1.5f), Flat(Rgb(70, 90, 110)));   // windscreen
    Draw(c, Box(17, 22, 6, 6, 1.5f), Raised(Shade(sand, 0.85f), 1.5f));
    // vehicle 4: a big armoured hovercraft facing up; turrets ride on its deck
    float ox = 35, oy = 1;
    Shape skirt = Box(ox + 71, oy + 57, 68, 54, 26);
    Draw(c, skirt, Raised(Rgb(50, 50, 54), 5, 0.5f));
    Shape hull = Polygon({ ox + 71, oy + 8, ox + 122, oy + 30, ox + 126, oy + 96, ox + 16, oy + 96, ox + 20, oy + 30 });
    Draw(c, hull, Raised(Rgb(104, 110, 96), 5));
    Draw(c, Box(ox + 71, oy + 40, 24, 14, 4), Raised(Rgb(120, 126, 110), 3));   // bridge
    Draw(c, Box(ox + 71, oy + 33, 18, 3, 1.5f), Flat(Rgb(70, 90, 110)));
    for (int k = -1; k <= 1; k += 2)
    {
        // ducted propellers at the stern: a raised duct, a dark opening and three blades
        float fx = ox + 71 + 33 * k, fy = oy + 92;
        Draw(c, Ring(fx, fy, 12, 5), Raised(Rgb(140, 146, 134), 2.5f, 0.6f));
        Draw(c, Circle(fx, fy, 9.5f), Flat(Rgb(28, 28, 30)));
        for (int b = 0; b < 3; b++)
        {
            float a = b * 2.0943951f + 0.4f * k;
            Draw(c, RotBox(fx + std::cos(a) * 4.5f, fy + std::sin(a) * 4.5f, 4.5f, 1.6f, 1.2f, a + 0.35f),
                 Raised(Rgb(110, 112, 108), 1, 0.5f));
        }
        Draw(c, Circle(fx, fy, 1.8f), Raised(Rgb(150, 150, 150), 1));
    }
    for (int i = 0; i < 5; i++)
        Draw(c, Box(ox + 71, oy + 60 + i * 5, 30, 0.8f, 0.4f), Flat(Rgb(80, 86, 74)));
    return SaveImage(c, game, "vehicles.png");
}

// team rings: white so the drawing colour tints them; four shapes for the four groups of eight slots
static bool WriteRings(const std::string &game)
{
    Canvas c = MakeCanvas(512, 128);
    for (int k = 0; k < 4; k++)
    {
        float cx = 1 + 66 * k + 32, cy = 33;
        Color white = Rgb(255, 255, 255, 0.85f);
        Glow(c, cx, cy, 31, Rgb(255, 255, 255), 0.0f);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
            {
                float px = 1 + 66 * k + x + 0.5f, py = 1 + y + 0.5f;
                float dx = px - cx, dy = py - cy;
                float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
                float band = 0;
                if (k == 0)
                    band = Clamp01(1.5f - std::fabs(r - 27) / 1.2f);
                else if (k == 1)   // dashed
                    band = Clamp01(1.5f - std::fabs(r - 27) / 1.2f) * (std::sin(a * 12) > -0.2f ? 1 : 0);
                else if (k == 2)   // double
                    band = std::max(Clamp01(1.2f - std::fabs(r - 29) / 0.9f), Clamp01(1.2f - std::fabs(r - 24.5f) / 0.9f));
                else               // triangles pointing out
                {
                    float tooth = std::fabs(std::fmod(a * 8 / 6.2831853f + 16, 1.0f) - 0.5f) * 2;
                    band = Clamp01(1.5f - std::fabs(r - 26) / 1.2f) + (r > 27 && r < 31 - tooth * 4 ? 1 : 0);
                }
                float halo = Clamp01(1 - std::fabs(r - 27) / 5) * 0.25f;
                Blend(c, (int)(px), (int)(py), white, Clamp01(std::max(band, halo)));
            }
    }
    return SaveImage(c, game, "surroundings.png");
}

bool WriteVehicles(const std::string &game)
{
    bool ok = WriteTank(game);
    ok = WriteEnemies(game) && ok;
    ok = WriteVehiclePicture(game) && ok;
    ok = WriteRings(game) && ok;
    return ok;
}
