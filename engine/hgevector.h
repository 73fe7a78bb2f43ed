// engine/hgevector.h - 2D float vector with the arithmetic the game uses
#ifndef ENGINE_HGEVECTOR_H
#define ENGINE_HGEVECTOR_H

#include <math.h>

class hgeVector
{
public:
    float x, y;

    hgeVector() : x(0), y(0) {}
    hgeVector(float _x, float _y) : x(_x), y(_y) {}

    hgeVector operator-() const { return hgeVector(-x, -y); }
    hgeVector operator-(const hgeVector &v) const { return hgeVector(x - v.x, y - v.y); }
    hgeVector operator+(const hgeVector &v) const { return hgeVector(x + v.x, y + v.y); }
    hgeVector operator*(float scalar) const { return hgeVector(x * scalar, y * scalar); }
    hgeVector operator/(float scalar) const { return hgeVector(x / scalar, y / scalar); }
    hgeVector &operator-=(const hgeVector &v) { x -= v.x; y -= v.y; return *this; }
    hgeVector &operator+=(const hgeVector &v) { x += v.x; y += v.y; return *this; }
    hgeVector &operator*=(float scalar) { x *= scalar; y *= scalar; return *this; }
    hgeVector &operator/=(float scalar) { x /= scalar; y /= scalar; return *this; }
    bool operator==(const hgeVector &v) const { return x == v.x && y == v.y; }
    bool operator!=(const hgeVector &v) const { return !(*this == v); }

    float Dot(const hgeVector *v) const { return x * v->x + y * v->y; }
    float Length() const { return sqrtf(x * x + y * y); }
    // without an argument: atan2(y, x) in -pi..pi, and 0 for the zero vector;
    // with one: the unsigned angle between the two vectors, 0..pi
    float Angle(const hgeVector *v = 0) const;
    // unit length; the zero vector stays zero. inline: every particle pulled toward its emitter needs it
    hgeVector *Normalize()
    {
        float len = Length();
        if (len > 0.0f)
        {
            x /= len;
            y /= len;
        }
        return this;
    }
    hgeVector *Rotate(float a);      // by a radians, clockwise on the screen (y grows downwards)
};

inline hgeVector operator*(float s, const hgeVector &v) { return v * s; }

#endif
