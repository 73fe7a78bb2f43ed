// tools/datagen/interface.cpp - mouse cursor, interface bar with its parts, minimap frame
#include "tools/datagen/datagen.h"

#include <cmath>

static bool WriteCursor(const std::string &game)
{
    Canvas c = MakeCanvas(64, 64);
    float cx = 16.5f, cy = 16.5f;   // the sprite's hot spot
    Shape cross = Ring(cx, cy, 9, 2);
    for (int k = 0; k < 4; k++)
    {
        float a = k * 1.5707963f;
        cross = Unite(cross, Segment(cx + std::cos(a) * 5, cy + std::sin(a) * 5, cx + std::cos(a) * 15, cy + std::sin(a) * 15, 2));
    }
    Draw(c, cross, Fill{ Rgb(0, 0, 0, 0.6f), 0, 0, 2.5f, 0, 0 });
    Draw(c, cross, Flat(Rgb(120, 255, 120)));
    Draw(c, Circle(cx, cy, 1.3f), Flat(Rgb(255, 255, 255)));
    return SaveImage(c, game, "cursor.png");
}

// brushed dark metal with a lit top edge
static void Panel(Canvas &c, int x0, int y0, int w, int h)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            float n = Fbm(x / 40.0f, y / 3.0f, 0, 3, 600);
            Color col = Shade(Mix(Rgb(44, 48, 54), Rgb(60, 64, 70), n), 1 + 0.25f * Smooth(6, 0, y) - 0.3f * Smooth(60, 71, y));
            col.a = 0.94f;
            At(c, x0 + x, y0 + y) = col;
        }
    for (int x = 0; x < w; x++)
        At(c, x0 + x, y0) = Rgb(120, 126, 134, 0.95f);
}

static void Socket(Canvas &c, float cx, float top, float hw, float hh)
{
    Draw(c, Box(cx, top + hh, hw, hh, 3), Raised(Rgb(26, 28, 32), 2, -0.5f));
}

static bool WriteInterfacePicture(const std::string &game)
{
    Canvas c = MakeCanvas(1024, 256);
    Panel(c, 0, 0, 1024, 72);
    // status fields: life and armour on the left, money and points beside them
    Socket(c, 40, 4, 36, 14);
    Socket(c, 40, 37, 36, 14);
    Socket(c, 115, 4, 35, 14);
    Socket(c, 115, 37, 35, 14);
    Draw(c, Unite(Box(13, 18, 1.8f, 5, 0.5f), Box(13, 18, 5, 1.8f, 0.5f)), Raised(Rgb(230, 50, 50), 1));
    Draw(c, Polygon({ 8, 44, 18, 44, 18, 49, 13, 57, 8, 49 }), Raised(Rgb(90, 170, 255), 1));
    Draw(c, Box(88, 18, 6, 3.5f, 0.8f), Raised(Rgb(90, 170, 80), 1));
    std::vector<float> star;
    for (int i = 0; i < 10; i++)
    {
        float a = -1.5707963f + i * 0.6283185f, r = i % 2 ? 2.5f : 6;
        star.push_back(88 + std::cos(a) * r);
        star.push_back(51 + std::sin(a) * r);
    }
    Draw(c, Polygon(star), Raised(Rgb(240, 210, 60), 1));
    // twelve weapon slots with the weapon's icon; ammunition is written below it
    const int icons[12] = { 4, 5, 6, 12, 13, 14, 15, -1, 16, -1, -1, 17 };
    for (int w = 0; w < 12; w++)
    {
        float cx = 174 + 60 * w;
        Socket(c, cx, 4, 24, 32);
        if (icons[w] >= 0)
            DrawIcon(c, cx, 22, icons[w]);
    }
    // three key sockets on the right
    for (int k = 0; k < 3; k++)
    {
        Socket(c, 893 + 50 * k, 8, 18, 22);
        Draw(c, Ring(893 + 50 * k, 30, 9, 1), Flat(Shade(KEY_COLORS[k], 0.5f)));
    }
    // side filler: the same panel
    Panel(c, 0, 72, 100, 72);
    // key icons, lit
    for (int k = 0; k < 3; k++)
    {
        float cx = 100 + 40 * k + 20;
        Glow(c, cx, 72 + 30, 16, KEY_COLORS[k], 0.5f);
        DrawKey(c, cx, 72 + 30, KEY_COLORS[k]);
    }
    // weapon marker: a bright frame around a slot, open in the middle
    Shape frame = Cut(Box(254, 72 + 36, 24, 34, 4), Box(254, 72 + 36, 21, 31, 3));
    Draw(c, Box(254, 72 + 36, 22, 32, 3), Flat(Rgb(255, 230, 120, 0.12f)));
    Draw(c, frame, Raised(Rgb(255, 210, 80), 1.5f, 0.5f));
    return SaveImage(c, game, "interface.png");
}

static bool WriteMinimapFrame(const std::string &game)
{
    Canvas c = MakeCanvas(256, 256);
    Draw(c, Box(1 + 96, 1 + 81, 96, 81, 2), Flat(Rgb(16, 20, 24, 0.85f)));
    Draw(c, Cut(Box(97, 82, 96, 81, 2), Box(97, 82, 95, 80, 0)), Flat(Rgb(170, 180, 190)));
    return SaveImage(c, game, "minimap.png");
}

bool WriteInterface(const std::string &game)
{
    bool ok = WriteCursor(game);
    ok = WriteInterfacePicture(game) && ok;
    ok = WriteMinimapFrame(game) && ok;
    return ok;
}
