// tools/datagen/canvas.cpp - drawing helpers: shapes as distance functions, lit fills, noise, PNG output
#include "tools/datagen/canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

Color Rgb(int r, int g, int b, float a) { return Color{ r / 255.0f, g / 255.0f, b / 255.0f, a }; }

Color Mix(Color c, Color d, float t)
{
    return Color{ c.r + (d.r - c.r) * t, c.g + (d.g - c.g) * t, c.b + (d.b - c.b) * t, c.a + (d.a - c.a) * t };
}

Color Shade(Color c, float f) { return Color{ c.r * f, c.g * f, c.b * f, c.a }; }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float Smooth(float e0, float e1, float v)
{
    float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Canvas MakeCanvas(int w, int h)
{
    Canvas c;
    c.w = w;
    c.h = h;
    c.px.assign((size_t)w * h, Color{ 0, 0, 0, 0 });
    return c;
}

Color &At(Canvas &c, int x, int y) { return c.px[(size_t)y * c.w + x]; }

void Blend(Canvas &c, int x, int y, Color col, float cov)
{
    if (x < 0 || y < 0 || x >= c.w || y >= c.h || cov <= 0)
        return;
    Color &d = At(c, x, y);
    float sa = Clamp01(col.a * cov);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0)
        return;
    d.r = (Clamp01(col.r) * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (Clamp01(col.g) * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (Clamp01(col.b) * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

Shape Circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

static float BoxDistance(float px, float py, float hw, float hh, float corner)
{
    float qx = std::fabs(px) - hw + corner, qy = std::fabs(py) - hh + corner;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - corner;
}

Shape Box(float cx, float cy, float hw, float hh, float corner)
{
    return [=](float x, float y) { return BoxDistance(x - cx, y - cy, hw, hh, corner); };
}

Shape RotBox(float cx, float cy, float hw, float hh, float corner, float angle)
{
    float c = std::cos(angle), s = std::sin(angle);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        return BoxDistance(dx * c + dy * s, -dx * s + dy * c, hw, hh, corner);
    };
}

Shape Segment(float x1, float y1, float x2, float y2, float thickness)
{
    return [=](float x, float y) {
        float vx = x2 - x1, vy = y2 - y1, wx = x - x1, wy = y - y1;
        float len2 = vx * vx + vy * vy;
        float t = len2 > 0 ? Clamp01((wx * vx + wy * vy) / len2) : 0;
        return std::hypot(wx - vx * t, wy - vy * t) - thickness / 2;
    };
}

Shape Ring(float cx, float cy, float r, float thickness)
{
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; };
}

Shape Polygon(std::vector<float> p)
{
    return [p](float x, float y) {
        size_t n = p.size() / 2;
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
            float vx = xj - xi, vy = yj - yi, wx = x - xi, wy = y - yi;
            float len2 = vx * vx + vy * vy;
            float t = len2 > 0 ? Clamp01((wx * vx + wy * vy) / len2) : 0;
            best = std::min(best, std::hypot(wx - vx * t, wy - vy * t));
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape Unite(Shape a, Shape b) { return [=](float x, float y) { return std::min(a(x, y), b(x, y)); }; }
Shape Cut(Shape a, Shape b) { return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); }; }
Shape Intersect(Shape a, Shape b) { return [=](float x, float y) { return std::max(a(x, y), b(x, y)); }; }

Fill Flat(Color c) { return Fill{ c, 0, 0, 1, 0, 0 }; }
Fill Raised(Color c, float bevel, float strength) { return Fill{ c, bevel, strength, 1, 0.06f, 7 }; }

void Draw(Canvas &c, const Shape &s, const Fill &f, int x0, int y0, int x1, int y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, c.w);
    y1 = std::min(y1, c.h);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
        {
            float px = x + 0.5f, py = y + 0.5f;
            float d = s(px, py);
            float cov = Clamp01(0.5f - d / f.soft);
            if (cov <= 0)
                continue;
            Color col = f.color;
            if (f.bevel > 0 && d > -f.bevel)
            {
                // the outward normal from the distance gradient; a rim facing the light is lit
                float gx = s(px + 0.5f, py) - s(px - 0.5f, py);
                float gy = s(px, py + 0.5f) - s(px, py - 0.5f);
                float gl = std::hypot(gx, gy);
                if (gl > 1e-6f)
                {
                    float facing = -(gx * LIGHT_X + gy * LIGHT_Y) / gl;
                    float rim = 1 - Clamp01(-d / f.bevel);
                    col = Shade(col, 1 + facing * f.strength * rim);
                }
            }
            if (f.grain > 0)
                col = Shade(col, 1 + (Hash(x, y, f.seed) - 0.5f) * 2 * f.grain);
            Blend(c, x, y, col, cov);
        }
}

void Draw(Canvas &c, const Shape &s, const Fill &f) { Draw(c, s, f, 0, 0, c.w, c.h); }

void DropShadow(Canvas &c, const Shape &s, float dx, float dy, float blur, float alpha)
{
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
        {
            float d = s(x + 0.5f - dx, y + 0.5f - dy);
            float cov = Clamp01(0.5f - d / blur) * alpha;
            if (cov > 0)
                Blend(c, x, y, Color{ 0, 0, 0, 1 }, cov);
        }
}

void Glow(Canvas &c, float cx, float cy, float r, Color col, float alpha, float falloff)
{
    for (int y = (int)(cy - r) - 1; y <= (int)(cy + r) + 1; y++)
        for (int x = (int)(cx - r) - 1; x <= (int)(cx + r) + 1; x++)
        {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1)
                continue;
            Blend(c, x, y, col, alpha * std::pow(1 - d, falloff));
        }
}

float Hash(int x, int y, int seed)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0f;
}

float ValueNoise(float x, float y, int period, int seed)
{
    float fx = std::floor(x), fy = std::floor(y);
    int ix = (int)fx, iy = (int)fy;
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto corner = [&](int cx, int cy) {
        if (period > 0)
        {
            cx = ((cx % period) + period) % period;
            cy = ((cy % period) + period) % period;
        }
        return Hash(cx, cy, seed);
    };
    float a = corner(ix, iy), b = corner(ix + 1, iy), c = corner(ix, iy + 1), d = corner(ix + 1, iy + 1);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

float Fbm(float x, float y, int period, int octaves, int seed)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; o++)
    {
        sum += ValueNoise(x, y, period, seed + o * 101) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

void Paste(Canvas &dst, const Canvas &src, int dx, int dy)
{
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++)
        {
            int tx = x + dx, ty = y + dy;
            if (tx >= 0 && ty >= 0 && tx < dst.w && ty < dst.h)
                At(dst, tx, ty) = src.px[(size_t)y * src.w + x];
        }
}

bool SavePng(const Canvas &c, const char *path)
{
    std::vector<unsigned char> bytes((size_t)c.w * c.h * 4);
    for (size_t i = 0; i < c.px.size(); i++)
    {
        const Color &p = c.px[i];
        // fully transparent pixels are written as 0 so the files stay the same on every run
        bool clear = p.a <= 0.5f / 255;
        bytes[i * 4 + 0] = clear ? 0 : (unsigned char)std::lround(Clamp01(p.r) * 255);
        bytes[i * 4 + 1] = clear ? 0 : (unsigned char)std::lround(Clamp01(p.g) * 255);
        bytes[i * 4 + 2] = clear ? 0 : (unsigned char)std::lround(Clamp01(p.b) * 255);
        bytes[i * 4 + 3] = clear ? 0 : (unsigned char)std::lround(Clamp01(p.a) * 255);
    }
    return stbi_write_png(path, c.w, c.h, 4, bytes.data(), c.w * 4) != 0;
}
