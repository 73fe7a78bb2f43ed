// engine/quad_batcher.h - a scene's quads and lines gathered into batches, one draw call each: a new one
// joins the latest batch of its kind when nothing drawn after that batch comes near it on the screen.
// Drawn earlier, it then meets no other pixel, so the picture stays the same
#ifndef ENGINE_QUAD_BATCHER_H
#define ENGINE_QUAD_BATCHER_H

#include <stddef.h>

#include <vector>

const int BATCH_TEXTURES_MOST = 8;   // textures one batch may draw from

struct BatchVertex
{
    float x, y, z;
    unsigned char rgba[4];
    float u, v;
    unsigned char unit;              // which of its batch's textures the vertex samples (set by the batcher)
    unsigned char mode;              // how the drawing side combines and blends it (set by the drawing side)
    unsigned char spare[2];
};

enum BatchKind { BATCH_QUADS, BATCH_LINES };

// what splits batches: quads of blends that differ in splitBlend never share one, and a batch draws
// from at most texturesPerBatch textures (1: every texture change is a new batch)
struct BatchRules
{
    int texturesPerBatch;
    int splitBlend;
};

struct Batch
{
    int primitive;                   // a BatchKind
    int blend;                       // the blend of its first quad; the bits of splitBlend hold for all
    unsigned textures[BATCH_TEXTURES_MOST];
    int textureCount;
    std::vector<BatchVertex> vertices;
};

// the latest batch of a kind (primitive and blend masked by splitBlend), or of a kind and a texture
struct BatchKey
{
    int primitive;
    int blend;
    unsigned texture;                // 0 in the keys of kinds
    int latest;
};

// the keys a scene made, searched from where the last search ended, since runs of one kind are the rule
struct BatchKeys
{
    std::vector<BatchKey> keys;
    size_t last = 0;
};

struct QuadBatcher
{
    BatchRules rules = { 1, ~0 };
    std::vector<Batch> batches;      // the first batchCount are this scene's, in drawing order
    size_t batchCount = 0;
    std::vector<int> coverCells;     // the latest batch that drew near each cell, -1 none
    int coverCols = 0, coverRows = 0;
    BatchKeys kinds, kindTextures;   // of every kind, and every kind and texture, that this scene drew
};

// a screen of width by height pixels, with nothing waiting; texturesPerBatch is held to 1..BATCH_TEXTURES_MOST
void BatcherStart(QuadBatcher &batcher, int width, int height, BatchRules rules);
// empties the batches (their storage is kept for the next scene)
void BatcherDrop(QuadBatcher &batcher);
// counts screen-pixel vertices of one quad or line into the batch they may join, or into a new one
// (texture 0, drawing from no texture, takes a place among a batch's textures like any other)
void BatcherSubmit(QuadBatcher &batcher, int primitive, unsigned texture, int blend, const BatchVertex *v,
                   int count);

#endif
