// tests/shell/test_resources_atlas.cpp - the ground and dirt atlases: pixel combination, tile placement,
// and pictures that are missing or too small
#include "engine/hge_headless.h"
#include "engine/hgesprite.h"
#include "assets/assets.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>

TEST(AtlasPixel, AlphaFromMaskColourFromGround)
{
    struct Case { const char *what; DWORD mask, ground, want; } cases[] = {
        { "transparent mask hides any ground", 0x00FFFFFF, 0xFF123456, 0x00123456 },
        { "opaque mask keeps the ground colour", 0xFF000000, 0xFF123456, 0xFF123456 },
        { "mask colour is ignored", 0x80ABCDEF, 0x00010203, 0x80010203 },
        { "ground alpha is ignored", 0x7F000000, 0x00FFFFFF, 0x7FFFFFFF },
        { "both empty", 0x00000000, 0x00000000, 0x00000000 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.want, CombineAtlasPixel(c.mask, c.ground)) << c.what;
}

class AtlasTest : public ::testing::Test
{
protected:
    HGEHeadless *engine = 0;
    char folder[64] = "";

    void SetUp() override
    {
        engine = hgeCreateHeadless();
        hge = engine;
        snprintf(folder, sizeof folder, "/tmp/quob_atlas_XXXXXX");
        ASSERT_NE(nullptr, mkdtemp(folder));
        engine->SetDataRoot(folder);
        engine->System_SetState(HGE_LOGFILE, "quob.log");
    }

    void TearDown() override
    {
        DeleteSprites();
        const HTEXTURE made[] = { maskTexture, groundTexture, groundAtlasTexture,
                                  dirtMaskTexture, dirtGroundTexture, dirtAtlasTexture };
        for (HTEXTURE t : made)
            if (t)
                engine->Texture_Free(t);
        maskTexture = groundTexture = groundAtlasTexture = 0;
        dirtMaskTexture = dirtGroundTexture = dirtAtlasTexture = 0;
        std::string cmd = std::string("rm -rf ") + folder;
        EXPECT_EQ(0, system(cmd.c_str()));
        engine->Release();
        hge = 0;
    }

    // a texture whose every pixel tells where it came from
    HTEXTURE Painted(int w, int h, DWORD (*pixel)(int x, int y))
    {
        HTEXTURE t = engine->Texture_Create(w, h);
        DWORD *p = engine->Texture_Lock(t, false, 0, 0, 0, 0);
        if (!p)
            return t;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                p[y * w + x] = pixel(x, y);
        engine->Texture_Unlock(t);
        return t;
    }

    DWORD Pixel(HTEXTURE t, int x, int y)
    {
        DWORD *p = engine->Texture_Lock(t, true, 0, 0, 0, 0);
        DWORD v = p ? p[y * engine->Texture_GetWidth(t) + x] : 0xDEADBEEF;
        engine->Texture_Unlock(t);
        return v;
    }

    std::string Log()
    {
        std::string text;
        FILE *f = fopen((std::string(folder) + "/quob.log").c_str(), "rb");
        if (!f)
            return text;
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        fclose(f);
        return text;
    }
};

// ground g at (x, y): colour 0xggxxyy with noise in the alpha; mask m at (x, y): alpha 20m + y % 5, colour noise
static DWORD GroundPixel(int x, int y) { return ARGB(0x5A, y / 64, x, y % 64); }
static DWORD MaskPixel(int x, int y) { return ARGB(20 * (y / 64) + y % 5, 0xEE, x, 0x11); }
static DWORD DirtGroundPixel(int x, int y) { return ARGB(0x33, x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8)); }
static DWORD DirtMaskPixel(int x, int y) { return ARGB((x + y) & 0xFF, 1, 2, 3); }
static DWORD Clear(int, int) { return 0; }

TEST_F(AtlasTest, GroundTileOfSetAndShapeLandsAt64g64m)
{
    maskTexture = Painted(64, 576, MaskPixel);
    groundTexture = Painted(64, 768, GroundPixel);
    groundAtlasTexture = Painted(1024, 576, Clear);
    EXPECT_TRUE(BuildGroundAtlas());
    const int probes[][2] = { { 0, 0 }, { 63, 0 }, { 0, 63 }, { 63, 63 }, { 17, 42 } };
    for (int g = 0; g < GROUND_SETS; g++)
        for (int m = 0; m < GROUND_SHAPES; m++)
            for (const auto &p : probes)
            {
                int x = p[0], y = p[1];
                DWORD want = CombineAtlasPixel(MaskPixel(x, 64 * m + y), GroundPixel(x, 64 * g + y));
                ASSERT_EQ(want, Pixel(groundAtlasTexture, 64 * g + x, 64 * m + y)) << "g " << g << " m " << m;
            }
    // the last tile covers x 704..767, y 512..575; nothing lands right of the twelve columns
    EXPECT_EQ(CombineAtlasPixel(MaskPixel(63, 575), GroundPixel(63, 767)), Pixel(groundAtlasTexture, 767, 575));
    EXPECT_EQ(0u, Pixel(groundAtlasTexture, 768, 0));
    hgeSprite *last = groundTiles[11][8];
    ASSERT_NE(nullptr, last);
    float x, y, w, h, hx, hy;
    last->GetTextureRect(&x, &y, &w, &h);
    last->GetHotSpot(&hx, &hy);
    EXPECT_EQ(704, x);
    EXPECT_EQ(512, y);
    EXPECT_EQ(64, w);
    EXPECT_EQ(64, h);
    EXPECT_EQ(32, hx);
    EXPECT_EQ(32, hy);
    EXPECT_EQ(BLEND_ALPHABLEND | BLEND_ZWRITE, last->GetBlendMode());
    EXPECT_EQ(groundAtlasTexture, last->GetTexture());
    EXPECT_EQ("", Log());
}

TEST_F(AtlasTest, UndersizedOrMissingGroundPicturesAreSkippedAndLogged)
{
    struct Case { const char *what; int maskRows, groundRows, atlasRows; bool groundMissing; int lastGoodSet; const char *logged; } cases[] = {
        { "ground picture 704 rows: set 11 has no colour", 576, 704, 576, false, 10, "images//grounds1.png is too small" },
        { "mask picture 500 rows: shape 8 has no alpha", 500, 768, 576, false, -1, "images//masks1.png is too small" },
        { "atlas 520 rows: shape 8 does not fit", 576, 768, 520, false, -1, "images//empty.png is too small" },
        { "ground picture not loaded", 576, 768, 576, true, -1, "images//grounds1.png is missing" },
    };
    for (const Case &c : cases)
    {
        maskTexture = Painted(64, c.maskRows, MaskPixel);
        groundTexture = c.groundMissing ? 0 : Painted(64, c.groundRows, GroundPixel);
        groundAtlasTexture = Painted(1024, c.atlasRows, Clear);
        EXPECT_FALSE(BuildGroundAtlas()) << c.what;
        EXPECT_NE(std::string::npos, Log().find(c.logged)) << c.what << ": " << Log();
        for (int g = 0; g < GROUND_SETS; g++)
            for (int m = 0; m < GROUND_SHAPES; m++)
                EXPECT_NE(nullptr, groundTiles[g][m]) << c.what;   // every sprite exists, empty or not
        if (c.lastGoodSet >= 0)
        {
            EXPECT_EQ(CombineAtlasPixel(MaskPixel(5, 5), GroundPixel(5, 64 * c.lastGoodSet + 5)),
                      Pixel(groundAtlasTexture, 64 * c.lastGoodSet + 5, 5)) << c.what;
            EXPECT_EQ(0u, Pixel(groundAtlasTexture, 64 * 11 + 5, 5)) << c.what;
        }
        DeleteSprites();
        for (HTEXTURE t : { maskTexture, groundTexture, groundAtlasTexture })
            if (t)
                engine->Texture_Free(t);
        maskTexture = groundTexture = groundAtlasTexture = 0;
        unlink((std::string(folder) + "/quob.log").c_str());
    }
}

TEST_F(AtlasTest, DirtAtlasCombinesWholePictureAndCutsSixteenTiles)
{
    dirtMaskTexture = Painted(1024, 1024, DirtMaskPixel);
    dirtGroundTexture = Painted(1024, 1024, DirtGroundPixel);
    dirtAtlasTexture = Painted(1024, 1024, Clear);
    EXPECT_TRUE(BuildDirtAtlas());
    const int probes[][2] = { { 0, 0 }, { 1023, 1023 }, { 300, 700 }, { 255, 256 } };
    for (const auto &p : probes)
        EXPECT_EQ(CombineAtlasPixel(DirtMaskPixel(p[0], p[1]), DirtGroundPixel(p[0], p[1])),
                  Pixel(dirtAtlasTexture, p[0], p[1]));
    for (int p = 0; p < DIRT_TILES; p++)
        for (int q = 0; q < DIRT_TILES; q++)
        {
            ASSERT_NE(nullptr, dirtTiles[p][q]);
            float x, y, w, h, hx, hy;
            dirtTiles[p][q]->GetTextureRect(&x, &y, &w, &h);
            dirtTiles[p][q]->GetHotSpot(&hx, &hy);
            EXPECT_EQ(256 * p, x);
            EXPECT_EQ(256 * q, y);
            EXPECT_EQ(256, w);
            EXPECT_EQ(256, h);
            EXPECT_EQ(128, hx);
            EXPECT_EQ(128, hy);
            EXPECT_EQ(6, dirtTiles[p][q]->GetBlendMode());
        }
}

TEST_F(AtlasTest, UndersizedDirtPictureLeavesAtlasUntouched)
{
    dirtMaskTexture = Painted(1024, 512, DirtMaskPixel);
    dirtGroundTexture = Painted(1024, 1024, DirtGroundPixel);
    dirtAtlasTexture = Painted(1024, 1024, Clear);
    EXPECT_FALSE(BuildDirtAtlas());
    EXPECT_NE(std::string::npos, Log().find("images//dmmasks1.png is too small"));
    EXPECT_EQ(0u, Pixel(dirtAtlasTexture, 10, 10));
    EXPECT_NE(nullptr, dirtTiles[3][3]);
}
