// engine/hgerect.cpp - rectangle operations
#include "engine/hgerect.h"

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
