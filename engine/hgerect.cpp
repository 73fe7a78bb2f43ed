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

bool hgeRect::Intersect(const hgeRect *rect) const
{
    float left = x1 > rect->x1 ? x1 : rect->x1;
    float right = x2 < rect->x2 ? x2 : rect->x2;
    float top = y1 > rect->y1 ? y1 : rect->y1;
    float bottom = y2 < rect->y2 ? y2 : rect->y2;
    return left < right && top < bottom;
}
