// engine/texture_store.cpp - textures as 0xAARRGGBB pixel blocks in memory: decode, lock, unlock
#include "engine/texture_store.h"

#include <stdlib.h>

#include "stb_image.h"

bool TextureDecode(const void *data, DWORD size, int &width, int &height, DWORD *&pixels)
{
    pixels = 0;
    width = height = 0;
    if (!data || size == 0 || size > 0x7FFFFFFF)
        return false;
    int w, h, channels;
    unsigned char *rgba = stbi_load_from_memory((const unsigned char *)data, (int)size, &w, &h, &channels, 4);
    if (!rgba)
        return false;
    if (w < 1 || h < 1 || w > TEXTURE_MAX_SIDE || h > TEXTURE_MAX_SIDE)
    {
        stbi_image_free(rgba);
        return false;
    }
    DWORD *out = (DWORD *)malloc((size_t)w * h * sizeof(DWORD));
    if (!out)
    {
        stbi_image_free(rgba);
        return false;
    }
    const unsigned char *p = rgba;
    for (size_t i = 0; i < (size_t)w * h; i++, p += 4)
        out[i] = ARGB(p[3], p[0], p[1], p[2]);
    stbi_image_free(rgba);
    width = w;
    height = h;
    pixels = out;
    return true;
}

HTEXTURE TextureAddPixels(TextureTable &table, int width, int height, DWORD *pixels)
{
    TextureRecord record = { width, height, pixels, false, false, 0 };
    HTEXTURE tex = HandleAdd(table, record);
    if (!tex)
        free(pixels);
    return tex;
}

HTEXTURE TextureAddBlank(TextureTable &table, int width, int height)
{
    if (width < 1 || height < 1 || width > TEXTURE_MAX_SIDE || height > TEXTURE_MAX_SIDE)
        return 0;
    DWORD *pixels = (DWORD *)calloc((size_t)width * height, sizeof(DWORD));
    if (!pixels)
        return 0;
    return TextureAddPixels(table, width, height, pixels);
}

DWORD *TextureLock(TextureTable &table, HTEXTURE tex, bool readOnly, int left, int top, int width, int height)
{
    TextureRecord *t = HandleFind(table, tex);
    if (!t || t->locked)
        return 0;
    if (width == 0 || height == 0)
    {
        left = top = 0;
        width = t->width;
        height = t->height;
    }
    if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > t->width || top + height > t->height)
        return 0;
    t->locked = true;
    t->lockedReadOnly = readOnly;
    return t->pixels + (size_t)top * t->width + left;
}

bool TextureUnlock(TextureTable &table, HTEXTURE tex)
{
    TextureRecord *t = HandleFind(table, tex);
    if (!t || !t->locked)
        return false;
    t->locked = false;
    return !t->lockedReadOnly;
}

void TextureRemove(TextureTable &table, HTEXTURE tex)
{
    TextureRecord *t = HandleFind(table, tex);
    if (!t)
        return;
    free(t->pixels);
    HandleRemove(table, tex);
}
