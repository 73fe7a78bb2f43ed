// engine/hgecolor.cpp - colour conversion from and to 32-bit ARGB
#include "engine/hgecolor.h"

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
