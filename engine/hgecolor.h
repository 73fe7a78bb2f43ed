// engine/hgecolor.h - colour as four floats 0..1, converted from and to 32-bit ARGB
#ifndef ENGINE_HGECOLOR_H
#define ENGINE_HGECOLOR_H

#include "engine/hge.h"

class hgeColorRGB
{
public:
    float r, g, b, a;

    hgeColorRGB() : r(0), g(0), b(0), a(0) {}
    hgeColorRGB(float _r, float _g, float _b, float _a) : r(_r), g(_g), b(_b), a(_a) {}
    hgeColorRGB(DWORD col) { SetHWColor(col); }

    hgeColorRGB operator-(const hgeColorRGB &c) const { return hgeColorRGB(r - c.r, g - c.g, b - c.b, a - c.a); }
    hgeColorRGB operator+(const hgeColorRGB &c) const { return hgeColorRGB(r + c.r, g + c.g, b + c.b, a + c.a); }
    hgeColorRGB operator*(const hgeColorRGB &c) const { return hgeColorRGB(r * c.r, g * c.g, b * c.b, a * c.a); }
    hgeColorRGB operator*(float s) const { return hgeColorRGB(r * s, g * s, b * s, a * s); }
    hgeColorRGB operator/(float s) const { return hgeColorRGB(r / s, g / s, b / s, a / s); }
    hgeColorRGB &operator-=(const hgeColorRGB &c) { r -= c.r; g -= c.g; b -= c.b; a -= c.a; return *this; }
    hgeColorRGB &operator+=(const hgeColorRGB &c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    hgeColorRGB &operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
    bool operator==(const hgeColorRGB &c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const hgeColorRGB &c) const { return !(*this == c); }

    void Clamp();                    // every component into 0..1
    void SetHWColor(DWORD col);      // each byte divided by 255
    // each component times 255, truncated; components outside 0..1 are clamped first (inline: every
    // particle drawn converts its colour)
    DWORD GetHWColor() const
    {
        return (DWORD(Clamp01(a) * 255.0f) << 24) + (DWORD(Clamp01(r) * 255.0f) << 16) +
               (DWORD(Clamp01(g) * 255.0f) << 8) + DWORD(Clamp01(b) * 255.0f);
    }

private:
    static float Clamp01(float v)
    {
        if (!(v > 0.0f))                   // NaN ends up 0 too
            return 0.0f;
        return v < 1.0f ? v : 1.0f;
    }
};

inline hgeColorRGB operator*(float s, const hgeColorRGB &c) { return c * s; }

#endif
