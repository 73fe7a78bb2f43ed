// engine/quad_batcher.h - a scene's quads and lines gathered into batches, one draw call each: a new one
// joins the latest batch of its texture, blend and kind when nothing drawn after that batch comes near it
// on the screen. Drawn earlier, it then meets no other pixel, so the picture stays the same
#ifndef ENGINE_QUAD_BATCHER_H
#define ENGINE_QUAD_BATCHER_H

#include <stddef.h>

#include <vector>

struct BatchVertex
{
    float x, y, z;
    unsigned char rgba[4];
    float u, v;
};

enum BatchKind { BATCH_QUADS, BATCH_LINES };

struct Batch
{
    int primitive;                   // a BatchKind
    unsigned texture;
    int blend;
    std::vector<BatchVertex> vertices;
};

struct BatchKey
{
    int primitive;
    unsigned texture;
    int blend;
    int latest;                      // index of the latest batch of this key
};

struct QuadBatcher
{
    std::vector<Batch> batches;      // the first batchCount are this scene's, in drawing order
    size_t batchCount = 0;
    std::vector<int> coverCells;     // the latest batch that drew near each cell, -1 none
    int coverCols = 0, coverRows = 0;
    std::vector<BatchKey> keys;      // one for each kind this scene drew
    size_t lastKey = 0;              // the kind of the last submission
};

// a screen of width by height pixels, with nothing waiting
void BatcherStart(QuadBatcher &batcher, int width, int height);
// empties the batches (their storage is kept for the next scene)
void BatcherDrop(QuadBatcher &batcher);
// count screen-pixel vertices of one quad or line into the batch they may join, or into a new one
void BatcherSubmit(QuadBatcher &batcher, int primitive, unsigned texture, int blend, const BatchVertex *v,
                   int count);

#endif
