// engine/hgesprite.h - a rectangle of a texture drawn as one quad, with hot spot, colour, z and blend
#ifndef ENGINE_HGESPRITE_H
#define ENGINE_HGESPRITE_H

#include "engine/hge.h"

// a new sprite has colour 0xFFFFFFFF on all corners, z 0.5, blend BLEND_DEFAULT and its hot spot at (0, 0);
// colour, z and blend stay as last set, drawing never changes them.
// a sprite on texture 0 draws untextured quads with texture coordinates taken as pixels
class hgeSprite
{
public:
    hgeSprite(HTEXTURE tex, float x, float y, float w, float h);   // x, y, w, h: source rectangle in texels
    hgeSprite(const hgeSprite &spr);
    hgeSprite &operator=(const hgeSprite &spr);
    virtual ~hgeSprite();

    void Render(float x, float y);                                  // hot spot at (x, y)
    // rotation in radians about the hot spot, clockwise on the screen; a vscale of 0 means hscale
    void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    void RenderStretch(float x1, float y1, float x2, float y2);     // over that screen rectangle

    void SetTexture(HTEXTURE tex);                                  // keeps the source rectangle in texels
    // adjSize false keeps the drawn width and height (animations step frames this way)
    void SetTextureRect(float x, float y, float w, float h, bool adjSize = true);
    void SetColor(DWORD col, int i = -1);                           // i: corner 0..3 (TL, TR, BR, BL), -1 all
    void SetZ(float z, int i = -1);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetHotSpot(float x, float y) { hotX = x; hotY = y; }

    HTEXTURE GetTexture() const { return quad.tex; }
    void GetTextureRect(float *x, float *y, float *w, float *h) const;
    DWORD GetColor(int i = 0) const;                                // corner i (0 when i is out of range)
    float GetZ(int i = 0) const;
    int GetBlendMode() const { return quad.blend; }
    void GetHotSpot(float *x, float *y) const { *x = hotX; *y = hotY; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

protected:
    HGE *hge;
    hgeQuad quad;
    float tx, ty, width, height;     // source rectangle in texels
    float texWidth, texHeight;       // size of the texture, 1 for texture 0
    float hotX, hotY;

    void SetTexCoords();
};

#endif
