// tests/shell/test_resources_tables.cpp - the generated pictures loaded into the tables: sizes, every sprite
// inside its picture and not empty, animation frames that move, tear-down; writes the contact sheet
#include "engine/hge_headless.h"
#include "engine/hgesprite.h"
#include "assets/assets.h"
#include "world/world.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

// a named table of sprites, for walking all of them
struct SpriteTable
{
    const char *name;
    hgeSprite **entries;
    int count;
};

static std::vector<SpriteTable> AllTables()
{
    return {
        { "cursorSprite", &cursorSprite, 1 },
        { "tankSprites", tankSprites, TANK_SPRITES },
        { "projectileSprites", projectileSprites, PROJECTILE_SPRITES },
        { "miscSprites", miscSprites, MISC_SPRITES },
        { "decalSprites", decalSprites, DECAL_SPRITES },
        { "objectSprites", objectSprites, OBJECT_SPRITES },
        { "enemySprites", enemySprites, ENEMY_SPRITES },
        { "vehicleSprites", vehicleSprites, VEHICLE_SPRITES },
        { "obstacleSprites", obstacleSprites, OBSTACLE_SPRITES },
        { "groundTiles", &groundTiles[0][0], GROUND_SETS * GROUND_SHAPES },
        { "dirtTiles", &dirtTiles[0][0], DIRT_TILES * DIRT_TILES },
        { "coronaSprites", coronaSprites, CORONA_SPRITES },
        { "pickupSprites", pickupSprites, PICKUP_SPRITES },
        { "interfaceSprites", interfaceSprites, INTERFACE_SPRITES },
    };
}

// a rectangle of a texture: a sprite's, or one animation frame
struct Cut
{
    std::string name;
    HTEXTURE texture;
    int x, y, w, h;
};

// the animation sheets the effect lists cut their frames from: rows of frames starting at x 0
static std::vector<Cut> AnimationFrames()
{
    std::vector<Cut> frames;
    auto row = [&](const char *what, HTEXTURE t, int y, int size, int count) {
        for (int f = 0; f < count; f++)
            frames.push_back({ std::string(what) + " row " + std::to_string(y) + " frame " + std::to_string(f), t,
                               f * size, y, size, size });
    };
    for (int y : { 0, 64, 128 })
        row("explosion", explosionTexture, y, 64, 8);
    for (int y : { 0, 32, 64, 96, 128 })
        row("muzzle flash", muzzleFlashTexture, y, 32, 8);
    row("forcefield", forcefieldTexture, 0, 64, 10);
    row("target mark", targetMarkTexture, 0, 32, 8);
    return frames;
}

// a headless engine on the game folder with every resource loaded, as start-up does it
static HGEHeadless *LoadEverything()
{
    HGEHeadless *engine = hgeCreateHeadless();
    hge = engine;
    engine->SetDataRoot(QUOB_GAME_DIR);
    LoadSounds();
    LoadTextures();
    BuildGroundAtlas();
    BuildDirtAtlas();
    CreateSprites();
    return engine;
}

class LoadedResources : public ::testing::Test
{
protected:
    static HGEHeadless *engine;

    static void SetUpTestSuite() { engine = LoadEverything(); }

    static void TearDownTestSuite()
    {
        DeleteSprites();
        FreeTextures();
        FreeSounds();
        engine->Release();
        hge = 0;
    }

    static Cut CutOf(const std::string &name, const hgeSprite *s)
    {
        float x, y, w, h;
        s->GetTextureRect(&x, &y, &w, &h);
        return { name, s->GetTexture(), (int)x, (int)y, (int)w, (int)h };
    }

    static std::vector<Cut> AllCuts()
    {
        std::vector<Cut> cuts;
        for (const SpriteTable &t : AllTables())
            for (int i = 0; i < t.count; i++)
                if (t.entries[i])
                    cuts.push_back(CutOf(std::string(t.name) + "[" + std::to_string(i) + "]", t.entries[i]));
        return cuts;
    }

    // counts the pixels of the cut with some alpha; -1 when the cut leaves its texture
    static int VisiblePixels(const Cut &c)
    {
        int tw = engine->Texture_GetWidth(c.texture), th = engine->Texture_GetHeight(c.texture);
        if (c.w <= 0 || c.h <= 0 || c.x < 0 || c.y < 0 || c.x + c.w > tw || c.y + c.h > th)
            return -1;
        DWORD *p = engine->Texture_Lock(c.texture, true, 0, 0, 0, 0);
        int n = 0;
        for (int y = c.y; p && y < c.y + c.h; y++)
            for (int x = c.x; x < c.x + c.w; x++)
                n += GETA(p[y * tw + x]) > 8;
        engine->Texture_Unlock(c.texture);
        return n;
    }
};

HGEHeadless *LoadedResources::engine = 0;

TEST_F(LoadedResources, EverySoundButSlotTwoAndEveryTextureLoads)
{
    for (int i = 0; i < SOUND_COUNT; i++)
        if (i == 2)
            EXPECT_EQ(0u, sounds[i]);
        else
            EXPECT_NE(0u, sounds[i]) << "sound slot " << i;
    const HTEXTURE textures[TEXTURE_COUNT] = {
        cursorTexture, tankTexture, weaponTexture, decalTexture, objectTexture, enemyTexture, vehicleTexture,
        obstacleTexture, groundTexture, maskTexture, dirtGroundTexture, dirtMaskTexture, coronaTexture,
        pickupTexture, explosionTexture, muzzleFlashTexture, forcefieldTexture, groundAtlasTexture,
        dirtAtlasTexture, interfaceTexture, targetMarkTexture, surroundingsTexture, minimapTexture,
        minimapFrameTexture,
    };
    for (int i = 0; i < TEXTURE_COUNT; i++)
        EXPECT_NE(0u, textures[i]) << "texture " << i + 1;
    EXPECT_NE(groundAtlasTexture, minimapTexture);   // one file, two textures
}

TEST_F(LoadedResources, AtlasPicturesHaveTheirLayoutSizes)
{
    struct Case { const char *what; HTEXTURE t; int width, minHeight; bool exactHeight; } cases[] = {
        { "grounds1.png", groundTexture, 64, 768, false },
        { "masks1.png", maskTexture, 64, 576, false },
        { "empty.png (atlas)", groundAtlasTexture, 1024, 576, false },
        { "empty.png (minimap)", minimapTexture, 1024, 576, false },
        { "dmgrounds1.png", dirtGroundTexture, 1024, 1024, true },
        { "dmmasks1.png", dirtMaskTexture, 1024, 1024, true },
        { "dmempty.png", dirtAtlasTexture, 1024, 1024, true },
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(c.width, engine->Texture_GetWidth(c.t)) << c.what;
        if (c.exactHeight)
            EXPECT_EQ(c.minHeight, engine->Texture_GetHeight(c.t)) << c.what;
        else
            EXPECT_LE(c.minHeight, engine->Texture_GetHeight(c.t)) << c.what;
    }
    // the minimap texture starts fully transparent; the level loader paints it
    Cut whole = { "empty.png", minimapTexture, 0, 0, 1024, engine->Texture_GetHeight(minimapTexture) };
    EXPECT_EQ(0, VisiblePixels(whole));
}

TEST_F(LoadedResources, EverySpriteLiesInsideItsPictureAndShowsSomething)
{
    std::vector<Cut> cuts = AllCuts();
    std::vector<Cut> frames = AnimationFrames();
    cuts.insert(cuts.end(), frames.begin(), frames.end());
    EXPECT_EQ(1u + 8 + 8 + 4 + 21 + 21 + 4 + 5 + 32 + 108 + 16 + 1 + 15 + 6 + 24 + 40 + 10 + 8, cuts.size());
    for (const Cut &c : cuts)
    {
        int visible = VisiblePixels(c);
        EXPECT_NE(-1, visible) << c.name << " leaves its picture";
        // the ground tiles of the edge shapes are partly clear by design, but none is empty
        EXPECT_GT(visible, 0) << c.name << " is empty";
    }
    EXPECT_EQ(nullptr, minimapSprite);   // made by the level loader
}

TEST_F(LoadedResources, TablesKeepTheirSpecialCases)
{
    EXPECT_EQ(BLEND_DEFAULT, cursorSprite->GetBlendMode());
    EXPECT_EQ(0.0f, cursorSprite->GetZ());   // in front of the menu texts before any game sets it
    EXPECT_NE(objectSprites[0], objectSprites[15]);   // one picture, separate sprites
    EXPECT_EQ(CutOf("", objectSprites[0]).x, CutOf("", objectSprites[15]).x);
    float hx, hy;
    vehicleSprites[1]->GetHotSpot(&hx, &hy);
    EXPECT_EQ(64, hx);
    obstacleSprites[19]->GetHotSpot(&hx, &hy);
    EXPECT_EQ(128, hx);
    EXPECT_EQ(obstacleTexture, vehicleSprites[1]->GetTexture());
    EXPECT_EQ(4, coronaSprites[0]->GetBlendMode());
    EXPECT_EQ(5, projectileSprites[7]->GetBlendMode());
    EXPECT_EQ(409, CutOf("", pickupSprites[9]).x);    // icons 9 to 11 are the keys
    EXPECT_EQ(579, CutOf("", pickupSprites[14]).x);
    EXPECT_EQ(CutOf("", pickupSprites[0]).texture, CutOf("", objectSprites[11]).texture);
    EXPECT_EQ(tankTexture, decalSprites[20]->GetTexture());
}

TEST_F(LoadedResources, AnimationFramesMove)
{
    std::vector<Cut> frames = AnimationFrames();
    int tw = 0;
    for (size_t i = 1; i < frames.size(); i++)
    {
        const Cut &a = frames[i - 1], &b = frames[i];
        if (a.texture != b.texture || a.y != b.y)
            continue;
        tw = engine->Texture_GetWidth(a.texture);
        DWORD *p = engine->Texture_Lock(a.texture, true, 0, 0, 0, 0);
        int differing = 0;
        for (int y = 0; p && y < a.h; y++)
            for (int x = 0; x < a.w; x++)
                differing += p[(a.y + y) * tw + a.x + x] != p[(b.y + y) * tw + b.x + x];
        engine->Texture_Unlock(a.texture);
        EXPECT_GT(differing, a.w * a.h / 50) << b.name << " looks like the frame before it";
    }
}

// every sprite and frame on one sheet, each table on its own rows, over a grey chequer so alpha shows
TEST_F(LoadedResources, WritesContactSheet)
{
    std::vector<Cut> cuts = AllCuts();
    std::vector<Cut> frames = AnimationFrames();
    cuts.insert(cuts.end(), frames.begin(), frames.end());
    const int W = 2200, H = 3200, GAP = 4;
    std::vector<unsigned char> sheet((size_t)W * H * 4);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
        {
            unsigned char v = ((x / 8 + y / 8) % 2) ? 96 : 112;
            unsigned char *d = &sheet[((size_t)y * W + x) * 4];
            d[0] = d[1] = d[2] = v;
            d[3] = 255;
        }
    int penX = GAP, penY = GAP, rowHeight = 0;
    std::string group;
    for (const Cut &c : cuts)
    {
        std::string g = c.name.substr(0, c.name.find_first_of("[ "));
        int scale = c.w <= 32 && c.h <= 32 ? 2 : 1;
        int w = c.w * scale, h = c.h * scale;
        if (penX + w + GAP > W || (g != group && !group.empty()))
        {
            penX = GAP;
            penY += rowHeight + GAP * (g != group ? 3 : 1);
            rowHeight = 0;
        }
        group = g;
        if (penY + h > H)
            break;
        int tw = engine->Texture_GetWidth(c.texture);
        DWORD *p = engine->Texture_Lock(c.texture, true, 0, 0, 0, 0);
        for (int y = 0; p && y < h; y++)
            for (int x = 0; x < w; x++)
            {
                DWORD s = p[(c.y + y / scale) * tw + c.x + x / scale];
                unsigned char *d = &sheet[((size_t)(penY + y) * W + penX + x) * 4];
                unsigned a = GETA(s);
                d[0] = (unsigned char)((GETR(s) * a + d[0] * (255 - a)) / 255);
                d[1] = (unsigned char)((GETG(s) * a + d[1] * (255 - a)) / 255);
                d[2] = (unsigned char)((GETB(s) * a + d[2] * (255 - a)) / 255);
            }
        engine->Texture_Unlock(c.texture);
        penX += w + GAP;
        rowHeight = std::max(rowHeight, h);
    }
    // each ground set as a painted cell with its eight edge pieces round it, over the next set: the
    // pieces must join without seams
    penX = GAP;
    penY += rowHeight + 3 * GAP;
    int atlasWidth = engine->Texture_GetWidth(groundAtlasTexture);
    DWORD *atlas = engine->Texture_Lock(groundAtlasTexture, true, 0, 0, 0, 0);
    for (int g = 0; atlas && g < GROUND_SETS && penY + 192 <= H; g++)
    {
        if (penX + 192 > W)
        {
            penX = GAP;
            penY += 192 + GAP;
        }
        int under = (g + 1) % GROUND_SETS;
        for (int y = 0; y < 192; y++)
            for (int x = 0; x < 192; x++)
            {
                int piece = (y / 64) * 3 + x / 64;
                DWORD top = atlas[(64 * piece + y % 64) * atlasWidth + 64 * g + x % 64];
                DWORD base = atlas[(64 * 4 + y % 64) * atlasWidth + 64 * under + x % 64];
                unsigned a = GETA(top);
                unsigned char *d = &sheet[((size_t)(penY + y) * W + penX + x) * 4];
                d[0] = (unsigned char)((GETR(top) * a + GETR(base) * (255 - a)) / 255);
                d[1] = (unsigned char)((GETG(top) * a + GETG(base) * (255 - a)) / 255);
                d[2] = (unsigned char)((GETB(top) * a + GETB(base) * (255 - a)) / 255);
            }
        penX += 192 + GAP;
    }
    engine->Texture_Unlock(groundAtlasTexture);
    rowHeight = 192;
    std::string path = std::string(QUOB_GAME_DIR) + "/../contact_sheet.png";
    EXPECT_NE(0, stbi_write_png(path.c_str(), W, std::min(H, penY + rowHeight + GAP), 4, sheet.data(), W * 4));
}

TEST(ResourceTearDown, FreesEveryEntryOnceAndClearsTheTables)
{
    HGEHeadless *engine = LoadEverything();
    minimapSprite = new hgeSprite(minimapTexture, 0, 0, 190, 160);   // as the level loader leaves it
    DeleteSprites();
    for (const SpriteTable &t : AllTables())
        for (int i = 0; i < t.count; i++)
            EXPECT_EQ(nullptr, t.entries[i]) << t.name << " " << i;
    EXPECT_EQ(nullptr, minimapSprite);
    FreeTextures();
    FreeSounds();
    EXPECT_EQ(0u, tankTexture);
    EXPECT_EQ(0u, sounds[0]);
    // a second tear-down finds nothing left to free
    DeleteSprites();
    FreeTextures();
    FreeSounds();
    engine->Release();
    hge = 0;
}
