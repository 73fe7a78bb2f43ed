// assets/atlas.cpp - the ground and dirt atlases: colour of one picture, alpha of another
#include "assets/assets.h"

#include "engine/hgesprite.h"

#include <cstddef>
#include <new>

hgeSprite *groundTiles[GROUND_SETS][GROUND_SHAPES];
hgeSprite *dirtTiles[DIRT_TILES][DIRT_TILES];

// a locked picture with the size its pixels really have
struct LockedPicture
{
    HTEXTURE texture;
    DWORD *pixels;
    int width, height;
};

static LockedPicture LockPicture(HTEXTURE texture, bool readOnly)
{
    LockedPicture p = { texture, 0, 0, 0 };
    if (!texture)
        return p;
    p.pixels = hge->Texture_Lock(texture, readOnly, 0, 0, 0, 0);
    if (p.pixels)
    {
        p.width = hge->Texture_GetWidth(texture);
        p.height = hge->Texture_GetHeight(texture);
    }
    return p;
}

static void UnlockPicture(const LockedPicture &p)
{
    if (p.pixels)
        hge->Texture_Unlock(p.texture);
}

// true when the w by h block at (x, y) lies inside the locked picture
static bool Holds(const LockedPicture &p, int x, int y, int w, int h)
{
    return p.pixels && x >= 0 && y >= 0 && x + w <= p.width && y + h <= p.height;
}

static hgeSprite *MakeTile(HTEXTURE texture, int x, int y, int size)
{
    hgeSprite *s = new (std::nothrow) hgeSprite(texture, (float)x, (float)y, (float)size, (float)size);
    if (!s)
        return 0;
    s->SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
    s->SetHotSpot(size / 2.0f, size / 2.0f);
    return s;
}

DWORD CombineAtlasPixel(DWORD maskPixel, DWORD groundPixel)
{
    return (maskPixel & 0xFF000000) + (groundPixel & 0x00FFFFFF);
}

// copies a size by size block: alpha from the mask at (mx, my), colour from the ground at (gx, gy)
static void CombineBlock(const LockedPicture &mask, int mx, int my, const LockedPicture &ground, int gx, int gy,
                         const LockedPicture &atlas, int ax, int ay, int size)
{
    for (int y = 0; y < size; y++)
    {
        const DWORD *m = mask.pixels + (size_t)(my + y) * mask.width + mx;
        const DWORD *g = ground.pixels + (size_t)(gy + y) * ground.width + gx;
        DWORD *a = atlas.pixels + (size_t)(ay + y) * atlas.width + ax;
        for (int x = 0; x < size; x++)
            a[x] = CombineAtlasPixel(m[x], g[x]);
    }
}

static const char *WhatIsMissing(const LockedPicture &p)
{
    return p.pixels ? "too small" : "missing or not lockable";
}

bool BuildGroundAtlas()
{
    LockedPicture mask = LockPicture(maskTexture, true);
    LockedPicture ground = LockPicture(groundTexture, true);
    LockedPicture atlas = LockPicture(groundAtlasTexture, false);
    const int T = GROUND_TILE_SIZE;
    bool complete = true;
    for (int g = 0; g < GROUND_SETS; g++)
        for (int m = 0; m < GROUND_SHAPES; m++)
        {
            // a tile whose source or target block is not there is left out; its sprite is made all the same
            bool fits = Holds(mask, 0, T * m, T, T) && Holds(ground, 0, T * g, T, T) && Holds(atlas, T * g, T * m, T, T);
            if (fits)
                CombineBlock(mask, 0, T * m, ground, 0, T * g, atlas, T * g, T * m, T);
            else if (complete)
            {
                complete = false;
                const char *which = "images//empty.png";
                const LockedPicture *p = &atlas;
                if (!Holds(mask, 0, T * m, T, T))
                {
                    which = "images//masks1.png";
                    p = &mask;
                }
                else if (!Holds(ground, 0, T * g, T, T))
                {
                    which = "images//grounds1.png";
                    p = &ground;
                }
                hge->System_Log("Ground atlas: %s is %s, tile %d,%d and the others that need it stay empty", which,
                                WhatIsMissing(*p), g, m);
            }
            groundTiles[g][m] = MakeTile(groundAtlasTexture, T * g, T * m, T);
        }
    UnlockPicture(mask);
    UnlockPicture(ground);
    UnlockPicture(atlas);
    return complete;
}

bool BuildDirtAtlas()
{
    LockedPicture mask = LockPicture(dirtMaskTexture, true);
    LockedPicture ground = LockPicture(dirtGroundTexture, true);
    LockedPicture atlas = LockPicture(dirtAtlasTexture, false);
    const int S = DIRT_ATLAS_SIZE;
    bool complete = Holds(mask, 0, 0, S, S) && Holds(ground, 0, 0, S, S) && Holds(atlas, 0, 0, S, S);
    if (complete)
        CombineBlock(mask, 0, 0, ground, 0, 0, atlas, 0, 0, S);
    else
    {
        const char *which = "images//dmempty.png";
        const LockedPicture *p = &atlas;
        if (!Holds(mask, 0, 0, S, S))
        {
            which = "images//dmmasks1.png";
            p = &mask;
        }
        else if (!Holds(ground, 0, 0, S, S))
        {
            which = "images//dmgrounds1.png";
            p = &ground;
        }
        hge->System_Log("Dirt atlas: %s is %s (1024 by 1024 needed), the dirt overlays stay empty", which,
                        WhatIsMissing(*p));
    }
    for (int p = 0; p < DIRT_TILES; p++)
        for (int q = 0; q < DIRT_TILES; q++)
            dirtTiles[p][q] = MakeTile(dirtAtlasTexture, DIRT_TILE_SIZE * p, DIRT_TILE_SIZE * q, DIRT_TILE_SIZE);
    UnlockPicture(mask);
    UnlockPicture(ground);
    UnlockPicture(atlas);
    return complete;
}
