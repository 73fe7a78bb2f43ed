// tests/engine/test_quad_batcher.cpp - batches join quads of one kind only where no quad drawn in between
// comes near them, so the drawing order of overlapping quads stays; a kind is a texture and a blend, or,
// where a draw call mixes them, a z write and up to a number of textures
#include "engine/quad_batcher.h"

#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

namespace
{

struct Put
{
    unsigned texture;
    int blend;
    float x, y;             // top-left corner of a 16-pixel square
};

const BatchRules ONE_TEXTURE_AND_BLEND = { 1, 7 };
const BatchRules TWO_TEXTURES_SPLIT_BY_Z_WRITE = { 2, 4 };

// each batch as "texture+texture/blend:x,x,..." with its textures, the blend of its first quad and the x
// of its quads in drawing order; where a batch draws from more than one texture, each x is followed by
// the place of its quad's texture ("0@1")
std::vector<std::string> Batches(const std::vector<Put> &puts, BatchRules rules = ONE_TEXTURE_AND_BLEND)
{
    QuadBatcher batcher;
    BatcherStart(batcher, 1024, 768, rules);
    for (const Put &p : puts)
    {
        const float xs[4] = { p.x, p.x + 16, p.x + 16, p.x }, ys[4] = { p.y, p.y, p.y + 16, p.y + 16 };
        BatchVertex v[4];
        for (int i = 0; i < 4; i++)
            v[i] = BatchVertex{ xs[i], ys[i], 0.5f, { 255, 255, 255, 255 }, 0, 0, 9, 0, { 0, 0 } };
        BatcherSubmit(batcher, BATCH_QUADS, p.texture, p.blend, v, 4);
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < batcher.batchCount; i++)
    {
        const Batch &b = batcher.batches[i];
        std::string s;
        for (int t = 0; t < b.textureCount; t++)
            s += (t ? "+" : "") + std::to_string(b.textures[t]);
        s += "/" + std::to_string(b.blend) + ":";
        for (size_t q = 0; q < b.vertices.size(); q += 4)
        {
            s += (q ? "," : "") + (isfinite(b.vertices[q].x) ? std::to_string((int)b.vertices[q].x) : "nan");
            if (b.textureCount > 1)
                s += "@" + std::to_string(b.vertices[q].unit);
        }
        out.push_back(s);
    }
    return out;
}

} // namespace

TEST(QuadBatcher, JoinsOnlyWhereNothingInBetweenComesNear)
{
    const float NaN = nanf("");
    struct Case { const char *what; std::vector<Put> puts; std::vector<std::string> batches; } cases[] = {
        { "apart, textures alternating", { { 1, 6, 0, 0 }, { 2, 6, 100, 0 }, { 1, 6, 200, 0 }, { 2, 6, 300, 0 } },
          { "1/6:0,200", "2/6:100,300" } },
        { "overlapping, the order stays", { { 1, 6, 0, 0 }, { 2, 6, 8, 8 }, { 1, 6, 16, 16 } },
          { "1/6:0", "2/6:8", "1/6:16" } },
        { "clear of what came between, it joins", { { 1, 6, 0, 0 }, { 2, 6, 8, 8 }, { 1, 6, 300, 300 } },
          { "1/6:0,300", "2/6:8" } },
        { "a pixel's gap counts as near", { { 1, 6, 0, 0 }, { 2, 6, 17, 0 }, { 1, 6, 34, 0 } },
          { "1/6:0", "2/6:17", "1/6:34" } },
        { "the blend is part of the kind", { { 1, 6, 0, 0 }, { 1, 4, 100, 0 }, { 1, 6, 200, 0 } },
          { "1/6:0,200", "1/4:100" } },
        { "off the screen, it meets nothing", { { 1, 6, 0, 0 }, { 2, 6, 0, 0 }, { 1, 6, -500, -500 } },
          { "1/6:0,-500", "2/6:0" } },
        { "a quad of no place meets everything", { { 1, 6, 0, 0 }, { 2, 6, 500, 0 }, { 1, 6, NaN, 0 } },
          { "1/6:0", "2/6:500", "1/6:nan" } },
        { "only the latest batch of a kind is joined", { { 1, 6, 0, 0 }, { 2, 6, 8, 0 }, { 1, 6, 16, 0 },
          { 1, 6, 600, 0 } }, { "1/6:0", "2/6:8", "1/6:16,600" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.batches, Batches(c.puts)) << c.what;
}

TEST(QuadBatcher, MixesBlendsAndTexturesWhereADrawCallCan)
{
    struct Case { const char *what; std::vector<Put> puts; std::vector<std::string> batches; } cases[] = {
        { "alpha and additive of one z write mix, in order", { { 1, 6, 0, 0 }, { 1, 4, 8, 8 }, { 1, 5, 16, 16 } },
          { "1/6:0,8,16" } },
        { "a z write apart splits", { { 1, 6, 0, 0 }, { 1, 2, 8, 8 }, { 1, 6, 16, 16 } },
          { "1/6:0", "1/2:8", "1/6:16" } },
        { "textures mix up to the most", { { 1, 6, 0, 0 }, { 2, 6, 8, 8 }, { 1, 6, 16, 16 }, { 3, 6, 24, 24 } },
          { "1+2/6:0@0,8@1,16@0", "3/6:24" } },
        { "no texture takes a place", { { 0, 6, 0, 0 }, { 2, 6, 8, 8 }, { 3, 6, 16, 16 } },
          { "0+2/6:0@0,8@1", "3/6:16" } },
        { "the latest is full: an earlier batch with the texture takes a quad clear of what came after",
          { { 1, 6, 0, 0 }, { 2, 6, 100, 0 }, { 3, 6, 200, 0 }, { 4, 6, 300, 0 }, { 1, 6, 400, 0 } },
          { "1+2/6:0@0,100@1,400@0", "3+4/6:200@0,300@1" } },
        { "the latest is full, and what came after lies near the earlier one",
          { { 1, 6, 0, 0 }, { 2, 6, 100, 0 }, { 3, 6, 200, 0 }, { 4, 6, 0, 0 }, { 1, 6, 8, 0 } },
          { "1+2/6:0@0,100@1", "3+4/6:200@0,0@1", "1/6:8" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.batches, Batches(c.puts, TWO_TEXTURES_SPLIT_BY_Z_WRITE)) << c.what;
}

TEST(QuadBatcher, DroppingEmptiesTheScene)
{
    QuadBatcher batcher;
    BatcherStart(batcher, 64, 64, ONE_TEXTURE_AND_BLEND);
    BatchVertex v[4] = { { 1, 1, 0.5f, { 0, 0, 0, 255 }, 0, 0, 0, 0, { 0, 0 } },
                         { 9, 1, 0.5f, { 0, 0, 0, 255 }, 0, 0, 0, 0, { 0, 0 } },
                         { 9, 9, 0.5f, { 0, 0, 0, 255 }, 0, 0, 0, 0, { 0, 0 } },
                         { 1, 9, 0.5f, { 0, 0, 0, 255 }, 0, 0, 0, 0, { 0, 0 } } };
    BatcherSubmit(batcher, BATCH_LINES, 0, 2, v, 2);
    BatcherSubmit(batcher, BATCH_QUADS, 0, 2, v, 4);
    ASSERT_EQ(2u, batcher.batchCount);   // a line and a quad never share a draw call
    BatcherDrop(batcher);
    EXPECT_EQ(0u, batcher.batchCount);
    BatcherSubmit(batcher, BATCH_QUADS, 0, 2, v, 4);
    ASSERT_EQ(1u, batcher.batchCount);   // nothing of the dropped scene stands in the way
    EXPECT_EQ(4u, batcher.batches[0].vertices.size());
}
