// tools/datagen/font.cpp - the game font: DejaVu Sans Bold rasterised into "font1.png" with its "font1.fnt"
#include "tools/datagen/datagen.h"

#include <stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <vector>

static const float PIXEL_HEIGHT = 24;
static const int OUTLINE = 1;   // a dark rim keeps letters readable on light ground

static bool ReadFile(const char *path, std::vector<unsigned char> &out)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    fclose(f);
    return !out.empty();
}

bool WriteFont(const std::string &game)
{
    const char *candidates[] = { "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
    std::vector<unsigned char> ttf;
    for (const char *path : candidates)
        if (ReadFile(path, ttf))
            break;
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    {
        fprintf(stderr, "datagen: no DejaVu font found (package fonts-dejavu-core)\n");
        return false;
    }
    float scale = stbtt_ScaleForPixelHeight(&info, PIXEL_HEIGHT);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    int baseline = (int)std::ceil(ascent * scale) + OUTLINE;
    int cellHeight = baseline + (int)std::ceil(-descent * scale) + OUTLINE;

    Canvas sheet = MakeCanvas(256, 256);
    std::string fnt = "[HGEFONT]\r\nBitmap=font1.png\r\n";
    int penX = 0, penY = 0;
    for (int ch = 32; ch < 127; ch++)
    {
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
        int cellWidth = (int)std::ceil(advance * scale) + 2 * OUTLINE;
        if (penX + cellWidth > sheet.w)
        {
            penX = 0;
            penY += cellHeight + 1;
        }
        if (cellWidth > sheet.w || penY + cellHeight > sheet.h)
        {
            fprintf(stderr, "datagen: the font's letters do not fit its 256 by 256 picture\n");
            return false;
        }
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char *glyph = stbtt_GetCodepointBitmap(&info, scale, scale, ch, &w, &h, &xoff, &yoff);
        int gx = penX + OUTLINE + xoff;
        int gy = penY + baseline + yoff;
        // coverage into a small grid, then an outline by taking the largest coverage around each pixel
        std::vector<float> cover((size_t)cellWidth * cellHeight, 0.0f);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
            {
                int cx = gx - penX + x, cy = gy - penY + y;
                if (cx >= 0 && cy >= 0 && cx < cellWidth && cy < cellHeight)
                    cover[(size_t)cy * cellWidth + cx] = glyph[y * w + x] / 255.0f;
            }
        stbtt_FreeBitmap(glyph, 0);
        for (int y = 0; y < cellHeight; y++)
            for (int x = 0; x < cellWidth; x++)
            {
                float rim = 0;
                for (int dy = -OUTLINE; dy <= OUTLINE; dy++)
                    for (int dx = -OUTLINE; dx <= OUTLINE; dx++)
                    {
                        int sx = x + dx, sy = y + dy;
                        if (sx >= 0 && sy >= 0 && sx < cellWidth && sy < cellHeight)
                            rim = std::max(rim, cover[(size_t)sy * cellWidth + sx]);
                    }
                float a = cover[(size_t)y * cellWidth + x];
                Color out = Mix(Color{ 0, 0, 0, 1 }, Color{ 1, 1, 1, 1 }, rim > 0 ? a / rim : 0);
                out.a = Clamp01(std::max(a, rim * 0.75f));
                if (out.a > 0)
                    At(sheet, penX + x, penY + y) = out;
            }
        char line[96];
        snprintf(line, sizeof line, "Char=%02X,%d,%d,%d,%d,%d,%d\r\n", ch, penX, penY, cellWidth, cellHeight, -OUTLINE, -OUTLINE);
        fnt += line;
        penX += cellWidth + 1;
    }
    std::string picture = game + "/font1.png";
    if (!SavePng(sheet, picture.c_str()))
    {
        fprintf(stderr, "datagen: cannot write %s\n", picture.c_str());
        return false;
    }
    std::string path = game + "/font1.fnt";
    FILE *f = fopen(path.c_str(), "wb");
    bool ok = f && fwrite(fnt.data(), 1, fnt.size(), f) == fnt.size();
    if (f && fclose(f) != 0)
        ok = false;
    if (!ok)
        fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return ok;
}
