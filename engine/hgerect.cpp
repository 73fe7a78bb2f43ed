// engine/hgerect.cpp - rectangle operations
#include "engine/hgerect.h"

void hgeRect::Set(float _x1, float _y1, float _x2, float _y2)
{
    x1 = _x1; y1 = _y1; x2 = _x2; y2 = _y2;
    bClean = false;
}

void hgeRect::SetRadius(float x, float y, float r)
{
    Set(x - r, y - r, x + r, y + r);
}

void hgeRect::Encapsulate(float x, float y)
{
    if (bClean)
    {
        Set(x, y, x, y);
        return;
    }
    if (x < x1) x1 = x;
    if (x > x2) x2 = x;
    if (y < y1) y1 = y;
    if (y > y2) y2 = y;
}

bool hgeRect::TestPoint(float x, float y) const
{
    return x >= x1 && x < x2 && y >= y1 && y < y2;
}
