// engine/hgecolor.cpp - colour conversion from and to 32-bit ARGB
#include "engine/hgecolor.h"

static float Clamp01(float v)
{
    if (!(v > 0.0f))                       // NaN ends up 0 too
        return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

void hgeColorRGB::Clamp()
{
    r = Clamp01(r); g = Clamp01(g); b = Clamp01(b); a = Clamp01(a);
}

void hgeColorRGB::SetHWColor(DWORD col)
{
    a = (col >> 24) / 255.0f;
    r = ((col >> 16) & 0xFF) / 255.0f;
    g = ((col >> 8) & 0xFF) / 255.0f;
    b = (col & 0xFF) / 255.0f;
}

DWORD hgeColorRGB::GetHWColor() const
{
    return (DWORD(Clamp01(a) * 255.0f) << 24) + (DWORD(Clamp01(r) * 255.0f) << 16) +
           (DWORD(Clamp01(g) * 255.0f) << 8) + DWORD(Clamp01(b) * 255.0f);
}
