// engine/hgerect.h - axis-aligned rectangle: collision boxes and control areas
#ifndef ENGINE_HGERECT_H
#define ENGINE_HGERECT_H

class hgeRect
{
public:
    float x1, y1, x2, y2;

    hgeRect() : x1(0), y1(0), x2(0), y2(0), bClean(true) {}
    hgeRect(float _x1, float _y1, float _x2, float _y2) : x1(_x1), y1(_y1), x2(_x2), y2(_y2), bClean(false) {}

    void Clear() { bClean = true; }                 // the next Encapsulate starts a new box
    bool IsClean() const { return bClean; }
    // inline: every moving body sets its box once a step, and an object pushed apart once a pixel
    void Set(float _x1, float _y1, float _x2, float _y2)
    {
        x1 = _x1; y1 = _y1; x2 = _x2; y2 = _y2;
        bClean = false;
    }
    void SetRadius(float x, float y, float r) { Set(x - r, y - r, x + r, y + r); }   // half side r around (x, y)
    void Encapsulate(float x, float y);             // grows the box to hold the point
    bool TestPoint(float x, float y) const;         // left and top edges inside, right and bottom outside
    // true only for an overlap of positive width and height: touching or degenerate boxes do not intersect
    // (inline: every projectile tests it against every tank near it)
    bool Intersect(const hgeRect *rect) const
    {
        float left = x1 > rect->x1 ? x1 : rect->x1;
        float right = x2 < rect->x2 ? x2 : rect->x2;
        float top = y1 > rect->y1 ? y1 : rect->y1;
        float bottom = y2 < rect->y2 ? y2 : rect->y2;
        return left < right && top < bottom;
    }

private:
    bool bClean;
};

#endif
