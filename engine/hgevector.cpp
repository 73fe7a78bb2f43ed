// engine/hgevector.cpp - vector length, angles, normalising and rotation
#include "engine/hgevector.h"

#include <math.h>

float hgeVector::Angle(const hgeVector *v) const
{
    if (v)
    {
        hgeVector s = *this, t = *v;
        s.Normalize();
        t.Normalize();
        float d = s.Dot(&t);
        if (d > 1.0f) d = 1.0f;            // rounding can leave |d| a little above 1
        if (d < -1.0f) d = -1.0f;
        return acosf(d);
    }
    if (x == 0.0f && y == 0.0f)            // atan2 of a signed zero could give pi
        return 0.0f;
    return atan2f(y, x);
}

hgeVector *hgeVector::Rotate(float a)
{
    float c = cosf(a), s = sinf(a);
    float nx = x * c - y * s;
    float ny = x * s + y * c;
    x = nx;
    y = ny;
    return this;
}
