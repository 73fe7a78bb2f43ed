// engine/quad_batcher.cpp - batches of quads and lines that keep the picture of the order they came in
#include "engine/quad_batcher.h"

#include <math.h>

#include <algorithm>

const int COVER_CELL = 8;            // pixels of a cell side of the grid that tells what drew near what
const size_t KEEP_BATCHES = 4096;    // batches kept with their storage from scene to scene

void BatcherStart(QuadBatcher &batcher, int width, int height, BatchRules rules)
{
    batcher.rules.texturesPerBatch = std::max(1, std::min(rules.texturesPerBatch, BATCH_TEXTURES_MOST));
    batcher.rules.splitBlend = rules.splitBlend;
    batcher.coverCols = (width > 0 ? width : 0) / COVER_CELL + 1;
    batcher.coverRows = (height > 0 ? height : 0) / COVER_CELL + 1;
    batcher.coverCells.assign((size_t)batcher.coverCols * batcher.coverRows, -1);
    batcher.kinds = BatchKeys();
    batcher.kindTextures = BatchKeys();
    batcher.batches.clear();
    batcher.batchCount = 0;
}

void BatcherDrop(QuadBatcher &batcher)
{
    for (size_t i = 0; i < batcher.batchCount; i++)
        batcher.batches[i].vertices.clear();
    batcher.batchCount = 0;
    if (batcher.batches.size() > KEEP_BATCHES)
        batcher.batches.resize(KEEP_BATCHES);
    batcher.kinds.keys.clear();
    batcher.kindTextures.keys.clear();
    std::fill(batcher.coverCells.begin(), batcher.coverCells.end(), -1);
}

// the cells near the points' box: one pixel more on every side, where a line or an edge may still light
// a pixel. False when the box lies off the screen; a point of no place is near every cell
static bool CoveredCells(const QuadBatcher &batcher, const BatchVertex *v, int count, int &c0, int &r0, int &c1,
                         int &r1)
{
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    bool placed = true;
    for (int i = 0; i < count; i++)
    {
        if (!isfinite(v[i].x) || !isfinite(v[i].y))
            placed = false;
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    if (!placed)
    {
        c0 = r0 = 0;
        c1 = batcher.coverCols - 1;
        r1 = batcher.coverRows - 1;
        return batcher.coverCols > 0 && batcher.coverRows > 0;
    }
    double left = floor(((double)minX - 1) / COVER_CELL), right = floor(((double)maxX + 1) / COVER_CELL);
    double top = floor(((double)minY - 1) / COVER_CELL), bottom = floor(((double)maxY + 1) / COVER_CELL);
    if (right < 0 || bottom < 0 || left >= batcher.coverCols || top >= batcher.coverRows)
        return false;
    c0 = left < 0 ? 0 : (int)left;
    r0 = top < 0 ? 0 : (int)top;
    c1 = right >= batcher.coverCols ? batcher.coverCols - 1 : (int)right;
    r1 = bottom >= batcher.coverRows ? batcher.coverRows - 1 : (int)bottom;
    return true;
}

// the cells of rows r0..r1 and columns c0..c1 become at least batch; none of them can hold more
// when batch is the newest, so then they are simply filled
static void MarkCells(QuadBatcher &batcher, int c0, int r0, int c1, int r1, int batch, bool newest)
{
    for (int r = r0; r <= r1; r++)
    {
        int *row = &batcher.coverCells[(size_t)r * batcher.coverCols];
        if (newest)
            std::fill(row + c0, row + c1 + 1, batch);
        else
            for (int c = c0; c <= c1; c++)
                if (row[c] < batch)
                    row[c] = batch;
    }
}

// the latest batch that drew near the cells, or -1; stops as soon as one later than enough is seen
static int NearestCover(const QuadBatcher &batcher, int c0, int r0, int c1, int r1, int enough)
{
    int nearest = -1;
    for (int r = r0; r <= r1; r++)
    {
        const int *row = &batcher.coverCells[(size_t)r * batcher.coverCols];
        for (int c = c0; c <= c1; c++)
            if (row[c] > nearest)
                nearest = row[c];
        if (nearest > enough)
            break;
    }
    return nearest;
}

// the place of texture in the batch's textures, taken when free; -1 when they are all taken by others
static int TextureUnit(Batch &b, unsigned texture, int most)
{
    for (int i = 0; i < b.textureCount; i++)
        if (b.textures[i] == texture)
            return i;
    if (b.textureCount >= most)
        return -1;
    b.textures[b.textureCount] = texture;
    return b.textureCount++;
}

// the latest batch of the key, made with none when the scene has no such key yet
static int &LatestOf(BatchKeys &keys, int primitive, int kind, unsigned texture)
{
    size_t count = keys.keys.size();
    for (size_t i = 0; i < count; i++)
    {
        size_t at = (keys.last + i) % count;
        BatchKey &k = keys.keys[at];
        if (k.primitive == primitive && k.blend == kind && k.texture == texture)
        {
            keys.last = at;
            return k.latest;
        }
    }
    keys.last = count;
    keys.keys.push_back({ primitive, kind, texture, -1 });
    return keys.keys.back().latest;
}

// whether points may go into batch: nothing drawn after it came near them (when it is the newest batch of
// all, nothing was)
static bool ClearAfter(const QuadBatcher &batcher, int batch, bool onScreen, int c0, int r0, int c1, int r1)
{
    if (batch < 0)
        return false;
    return batch == (int)batcher.batchCount - 1 || !onScreen ||
           NearestCover(batcher, c0, r0, c1, r1, batch) <= batch;
}

void BatcherSubmit(QuadBatcher &batcher, int primitive, unsigned texture, int blend, const BatchVertex *v,
                   int count)
{
    if (count <= 0)
        return;
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    bool onScreen = CoveredCells(batcher, v, count, c0, r0, c1, r1);
    int kind = blend & batcher.rules.splitBlend;
    int &ofKind = LatestOf(batcher.kinds, primitive, kind, 0);
    int &withTexture = LatestOf(batcher.kindTextures, primitive, kind, texture);
    // the latest batch of the kind when it has the texture or room for it, else the latest of the kind
    // that has the texture
    int target = -1, unit = -1;
    if (ClearAfter(batcher, ofKind, onScreen, c0, r0, c1, r1))
    {
        unit = TextureUnit(batcher.batches[ofKind], texture, batcher.rules.texturesPerBatch);
        if (unit >= 0)
            target = ofKind;
        else if (ClearAfter(batcher, withTexture, onScreen, c0, r0, c1, r1))
        {
            target = withTexture;
            unit = TextureUnit(batcher.batches[target], texture, batcher.rules.texturesPerBatch);
        }
    }
    if (target < 0)
    {
        target = (int)batcher.batchCount;
        if (batcher.batchCount == batcher.batches.size())
            batcher.batches.push_back(Batch());
        batcher.batchCount++;
        Batch &b = batcher.batches[target];
        b.primitive = primitive;
        b.blend = blend;
        b.textures[0] = texture;
        b.textureCount = 1;
        b.vertices.clear();
        unit = 0;
        ofKind = target;
    }
    if (target > withTexture)
        withTexture = target;
    std::vector<BatchVertex> &into = batcher.batches[target].vertices;
    size_t first = into.size();
    into.insert(into.end(), v, v + count);
    for (size_t i = first; i < into.size(); i++)
        into[i].unit = (unsigned char)unit;
    if (onScreen)
        MarkCells(batcher, c0, r0, c1, r1, target, target == (int)batcher.batchCount - 1);
}
