// tools/datagen/canvas.h - float RGBA canvas and the drawing helpers every picture is made with
#ifndef DATAGEN_CANVAS_H
#define DATAGEN_CANVAS_H

#include <functional>
#include <vector>

struct Color
{
    float r, g, b, a;
};

Color Rgb(int r, int g, int b, float a = 1.0f);
Color Mix(Color c, Color d, float t);          // t 0 gives c, 1 gives d
Color Shade(Color c, float factor);            // scales the colour, keeps alpha

struct Canvas
{
    int w, h;
    std::vector<Color> px;                     // straight (not premultiplied) colour, row-major
};

Canvas MakeCanvas(int w, int h);
Color &At(Canvas &c, int x, int y);
void Blend(Canvas &c, int x, int y, Color col, float coverage);   // "over" compositing, clipped

// a signed distance in pixels: negative inside the shape
typedef std::function<float(float x, float y)> Shape;

Shape Circle(float cx, float cy, float r);
Shape Box(float cx, float cy, float hw, float hh, float corner);   // rounded, axis aligned
Shape RotBox(float cx, float cy, float hw, float hh, float corner, float angle);
Shape Segment(float x1, float y1, float x2, float y2, float thickness);
Shape Ring(float cx, float cy, float r, float thickness);
Shape Polygon(std::vector<float> xy);          // corners as x0, y0, x1, y1, ... in either turning order
Shape Unite(Shape a, Shape b);
Shape Cut(Shape a, Shape b);                   // a without b
Shape Intersect(Shape a, Shape b);

// the light comes from the top left: faces turned that way are brighter
const float LIGHT_X = -0.7071f, LIGHT_Y = -0.7071f;

struct Fill
{
    Color color;
    float bevel;        // width of the lit rim in pixels, 0 for a flat fill
    float strength;     // how much the rim is lit and shaded
    float soft;         // edge softness in pixels (1 is an anti-aliased edge)
    float grain;        // amount of per-pixel noise in the colour
    int seed;
};

Fill Flat(Color c);
Fill Raised(Color c, float bevel, float strength = 0.45f);

// paints the shape: colour, bevel lighting from the top left, grain and an anti-aliased edge
void Draw(Canvas &c, const Shape &s, const Fill &f, int x0, int y0, int x1, int y1);
void Draw(Canvas &c, const Shape &s, const Fill &f);
// a soft dark copy of the shape, shifted down and right, for things that stand above the ground
void DropShadow(Canvas &c, const Shape &s, float dx, float dy, float blur, float alpha);
// a radial glow: alpha falls from `alpha` at the centre to 0 at radius r
void Glow(Canvas &c, float cx, float cy, float r, Color col, float alpha, float falloff = 2.0f);

// deterministic noise: hash noise 0..1 and smooth value noise that repeats every `period` pixels
float Hash(int x, int y, int seed);
float ValueNoise(float x, float y, int period, int seed);
float Fbm(float x, float y, int period, int octaves, int seed);   // 0..1, tileable when period divides

float Clamp01(float v);
float Smooth(float e0, float e1, float v);

// copies a region of one canvas into another at (dx, dy)
void Paste(Canvas &dst, const Canvas &src, int dx, int dy);
// writes the canvas as an 8-bit RGBA PNG; false on a write error
bool SavePng(const Canvas &c, const char *path);

#endif
