// engine/texture_store.h - textures as 0xAARRGGBB pixel blocks in memory: decode, lock, unlock
#ifndef ENGINE_TEXTURE_STORE_H
#define ENGINE_TEXTURE_STORE_H

#include "engine/handle_table.h"

const int TEXTURE_MAX_SIDE = 16384;

struct TextureRecord
{
    int width, height;
    DWORD *pixels;          // width * height, rows of the texture's width; owned by the record
    bool locked;
    bool lockedReadOnly;
    unsigned glName;        // the drawing side's copy, 0 when it has none
};

typedef HandleTable<TextureRecord> TextureTable;

// a picture file in memory (PNG, and what stb_image reads besides) into a new pixel block;
// false when it is not a picture or too large
bool TextureDecode(const void *data, DWORD size, int &width, int &height, DWORD *&pixels);

// a new texture of transparent black pixels; 0 for sizes outside 1..TEXTURE_MAX_SIDE
HTEXTURE TextureAddBlank(TextureTable &table, int width, int height);
// takes over the pixel block; 0 (and the block freed) when the table is full
HTEXTURE TextureAddPixels(TextureTable &table, int width, int height, DWORD *pixels);

// the pixel at (left, top) with rows of the texture's width; a width or height of 0 means the whole
// texture; null for unknown handles, a texture already locked, or a rectangle outside the texture
DWORD *TextureLock(TextureTable &table, HTEXTURE tex, bool readOnly, int left, int top, int width, int height);
// true when the lock was for writing, so the drawing side must take the new pixels
bool TextureUnlock(TextureTable &table, HTEXTURE tex);

void TextureRemove(TextureTable &table, HTEXTURE tex);

#endif
