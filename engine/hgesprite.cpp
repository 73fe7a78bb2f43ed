// engine/hgesprite.cpp - sprite quads: placement, rotation, scale, texture rectangle and corner state
#include "engine/hgesprite.h"

#include <math.h>

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
{
    hge = hgeCreate(HGE_VERSION);
    tx = x; ty = y; width = w; height = h;
    hotX = 0; hotY = 0;
    quad.tex = tex;
    quad.blend = BLEND_DEFAULT;
    for (int i = 0; i < 4; i++)
    {
        quad.v[i].x = 0;
        quad.v[i].y = 0;
        quad.v[i].z = 0.5f;
        quad.v[i].col = 0xFFFFFFFF;
    }
    SetTexture(tex);
}

hgeSprite::hgeSprite(const hgeSprite &spr)
{
    hge = hgeCreate(HGE_VERSION);
    quad = spr.quad;
    tx = spr.tx; ty = spr.ty; width = spr.width; height = spr.height;
    texWidth = spr.texWidth; texHeight = spr.texHeight;
    hotX = spr.hotX; hotY = spr.hotY;
}

hgeSprite &hgeSprite::operator=(const hgeSprite &spr)
{
    if (this != &spr)
    {
        quad = spr.quad;   // the engine reference stays this sprite's own
        tx = spr.tx; ty = spr.ty; width = spr.width; height = spr.height;
        texWidth = spr.texWidth; texHeight = spr.texHeight;
        hotX = spr.hotX; hotY = spr.hotY;
    }
    return *this;
}

hgeSprite::~hgeSprite()
{
    hge->Release();
}

void hgeSprite::SetTexCoords()
{
    float u1 = tx / texWidth, v1 = ty / texHeight;
    float u2 = (tx + width) / texWidth, v2 = (ty + height) / texHeight;
    quad.v[0].tx = u1; quad.v[0].ty = v1;
    quad.v[1].tx = u2; quad.v[1].ty = v1;
    quad.v[2].tx = u2; quad.v[2].ty = v2;
    quad.v[3].tx = u1; quad.v[3].ty = v2;
}

void hgeSprite::SetTexture(HTEXTURE tex)
{
    quad.tex = tex;
    texWidth = 1.0f;
    texHeight = 1.0f;
    if (tex)
    {
        int w = hge->Texture_GetWidth(tex), h = hge->Texture_GetHeight(tex);
        if (w > 0 && h > 0)
        {
            texWidth = (float)w;
            texHeight = (float)h;
        }
    }
    SetTexCoords();
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjSize)
{
    float drawnW = width, drawnH = height;
    tx = x; ty = y;
    width = w; height = h;
    SetTexCoords();
    if (!adjSize)
    {
        width = drawnW;
        height = drawnH;
    }
}

void hgeSprite::GetTextureRect(float *x, float *y, float *w, float *h) const
{
    *x = tx; *y = ty;
    *w = width; *h = height;
}

void hgeSprite::SetColor(DWORD col, int i)
{
    if (i == -1)
    {
        for (int k = 0; k < 4; k++)
            quad.v[k].col = col;
    }
    else if (i >= 0 && i < 4)
        quad.v[i].col = col;
}

void hgeSprite::SetZ(float z, int i)
{
    if (i == -1)
    {
        for (int k = 0; k < 4; k++)
            quad.v[k].z = z;
    }
    else if (i >= 0 && i < 4)
        quad.v[i].z = z;
}

DWORD hgeSprite::GetColor(int i) const
{
    return i >= 0 && i < 4 ? quad.v[i].col : quad.v[0].col;
}

float hgeSprite::GetZ(int i) const
{
    return i >= 0 && i < 4 ? quad.v[i].z : quad.v[0].z;
}

void hgeSprite::Render(float x, float y)
{
    float x1 = x - hotX, y1 = y - hotY;
    float x2 = x1 + width, y2 = y1 + height;
    quad.v[0].x = x1; quad.v[0].y = y1;
    quad.v[1].x = x2; quad.v[1].y = y1;
    quad.v[2].x = x2; quad.v[2].y = y2;
    quad.v[3].x = x1; quad.v[3].y = y2;
    hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale)
{
    if (vscale == 0.0f)
        vscale = hscale;
    float x1 = -hotX * hscale, y1 = -hotY * vscale;
    float x2 = (width - hotX) * hscale, y2 = (height - hotY) * vscale;
    if (rot != 0.0f)
    {
        float c = cosf(rot), s = sinf(rot);
        quad.v[0].x = x1 * c - y1 * s + x; quad.v[0].y = x1 * s + y1 * c + y;
        quad.v[1].x = x2 * c - y1 * s + x; quad.v[1].y = x2 * s + y1 * c + y;
        quad.v[2].x = x2 * c - y2 * s + x; quad.v[2].y = x2 * s + y2 * c + y;
        quad.v[3].x = x1 * c - y2 * s + x; quad.v[3].y = x1 * s + y2 * c + y;
    }
    else
    {
        quad.v[0].x = x1 + x; quad.v[0].y = y1 + y;
        quad.v[1].x = x2 + x; quad.v[1].y = y1 + y;
        quad.v[2].x = x2 + x; quad.v[2].y = y2 + y;
        quad.v[3].x = x1 + x; quad.v[3].y = y2 + y;
    }
    hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2)
{
    quad.v[0].x = x1; quad.v[0].y = y1;
    quad.v[1].x = x2; quad.v[1].y = y1;
    quad.v[2].x = x2; quad.v[2].y = y2;
    quad.v[3].x = x1; quad.v[3].y = y2;
    hge->Gfx_RenderQuad(&quad);
}
