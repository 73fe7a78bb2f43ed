// tests/world/test_level_loader.cpp - the loader on small crafted level files, well-formed and damaged
#include "tests/fixtures/level_files.h"

#include <algorithm>
#include <cmath>
#include <map>

using LevelLoaderTest = LevelFileTest;

TEST_F(LevelLoaderTest, SmallLevelLoadsExactly)
{
    Load(SmallLevel());
    EXPECT_EQ(0, firstLoad);
    EXPECT_EQ(128, levelWidth);
    EXPECT_EQ(64, levelHeight);
    EXPECT_EQ(40, startX[0]);
    EXPECT_EQ(40, startY[0]);
    EXPECT_EQ(100, startX[1]);
    EXPECT_EQ(100, startY[31]);
    EXPECT_EQ(500, startX[31]);

    ASSERT_EQ(1, vehicles.count);
    Vehicle *v = vehicles.head;
    EXPECT_EQ(2, v->type);
    EXPECT_EQ(7, v->vid);
    EXPECT_EQ(1, v->move);
    EXPECT_EQ(104, v->x);
    EXPECT_EQ(40, v->y);
    EXPECT_EQ(1.5707964f, v->angle);
    EXPECT_EQ(9, v->accel);
    EXPECT_EQ(150, v->life);

    ASSERT_EQ(2, enemies.count);
    Enemy *fixed = enemies.head, *carried = enemies.head->next;
    EXPECT_EQ(0, fixed->type);
    EXPECT_EQ(0, fixed->move);
    EXPECT_EQ(56, fixed->x);
    EXPECT_EQ(24, fixed->y);
    EXPECT_FLOAT_EQ(3.14159265f, fixed->angle);
    EXPECT_EQ(-1, fixed->carrierType);
    EXPECT_EQ(8.0f, fixed->shotSpeed);
    EXPECT_EQ(50, fixed->reloadLimit);
    EXPECT_EQ(300, fixed->range);
    EXPECT_EQ(1, carried->type);
    EXPECT_EQ(7, carried->vid);
    EXPECT_EQ(1, carried->move);
    EXPECT_EQ(20, carried->offsetDistance);
    EXPECT_FLOAT_EQ(-0.7853982f, carried->offsetAngle);
    // on its carrier at once: 20 pixels from its centre, 45 degrees right of its heading of 90
    EXPECT_NEAR(104 + 20 * M_SQRT1_2, carried->x, 1e-3);
    EXPECT_NEAR(40 + 20 * M_SQRT1_2, carried->y, 1e-3);
    EXPECT_EQ(0, carried->angle);
    EXPECT_EQ(2, carried->carrierType);
    EXPECT_EQ(7.0f, carried->shotSpeed);
    EXPECT_EQ(60, carried->reloadLimit);
    EXPECT_EQ(650, carried->range);
    EXPECT_LT(carried->reloadCounter, 60);
    EXPECT_GE(carried->reloadCounter, 0);
    EXPECT_EQ(0.99f, carried->speedMult);
    EXPECT_EQ(100, carried->life);

    ASSERT_EQ(3, grounds.count);
    GroundTile *base1 = grounds.head, *middle1 = base1->next, *base0 = middle1->next;
    EXPECT_EQ(0, base1->set);
    EXPECT_EQ(4, base1->tile);
    EXPECT_EQ(2, base1->layer);
    EXPECT_EQ(96, base1->x);
    EXPECT_EQ(32, base1->y);
    EXPECT_EQ(0.93f, base1->friction);
    EXPECT_EQ(1, middle1->set);
    EXPECT_EQ(8, middle1->tile);
    EXPECT_EQ(2, middle1->layer);
    EXPECT_EQ(2, base0->set);
    EXPECT_EQ(4, base0->tile);
    EXPECT_EQ(1, base0->layer);
    EXPECT_EQ(32, base0->x);
    EXPECT_EQ(1.0f, base0->friction);

    ASSERT_EQ(1, obstacles.count);
    EXPECT_EQ(2, obstacles.head->type);
    EXPECT_EQ(8, obstacles.head->x);
    EXPECT_EQ(8, obstacles.head->y);
    EXPECT_EQ(0, obstacles.head->angle);
    EXPECT_EQ(100, obstacles.head->life);
    EXPECT_EQ(0, obstacles.head->damageFactor);

    ASSERT_EQ(1, dirtMaps.count);
    EXPECT_EQ(1, dirtMaps.head->p);
    EXPECT_EQ(2, dirtMaps.head->q);
    EXPECT_EQ(4, dirtMaps.head->scale);
    EXPECT_EQ(8, dirtMaps.head->x);

    ASSERT_EQ(1, objects.count);
    EXPECT_EQ(4, objects.head->type);
    EXPECT_EQ(8, objects.head->y);
    EXPECT_EQ(100, objects.head->life);
    EXPECT_EQ(0, objects.head->pushFactor);
    EXPECT_EQ(0.95f, objects.head->friction);

    EXPECT_EQ(ARGB(255, 190, 190, 190), MinimapPixel(0, 0));
    EXPECT_EQ(ARGB(255, 190, 190, 190), MinimapPixel(1, 1));
    EXPECT_EQ(ARGB(255, 0, 255, 0), MinimapPixel(2, 0));
    EXPECT_EQ(ARGB(255, 0, 255, 0), MinimapPixel(3, 1));
    EXPECT_EQ(0u, MinimapPixel(4, 0));      // outside the level: clear

    ASSERT_TRUE(minimapSprite);
    EXPECT_EQ(190, minimapSprite->GetWidth());
    EXPECT_EQ(160, minimapSprite->GetHeight());
    EXPECT_EQ(BLEND_ALPHABLEND | BLEND_ZWRITE, minimapSprite->GetBlendMode());
    EXPECT_EQ(minimapTexture, minimapSprite->GetTexture());
}

TEST_F(LevelLoaderTest, FirstLoadReadsLevelZeroWhateverTheNumber)
{
    LevelFiles title = { Ini(32, 16), EmptyGnd(1, 1), NO_ENM, Grid(2, 1, 2, {}), Grid(2, 1, 3, {}),
                         Grid(2, 1, 1, { { { 1, 0 }, "1" } }) };
    LevelFiles other = title;
    other.obj = Grid(2, 1, 1, { { { 0, 0 }, "2" } });
    WriteLevel(0, title);
    WriteLevel(42, other);
    for (int number : { 1, 42, 100 })
    {
        EmptyAllLists();
        firstLoad = 1;
        levelNumber = number;
        LoadLevel();
        EXPECT_EQ(0, firstLoad);
        ASSERT_EQ(1, objects.count) << number;
        EXPECT_EQ(0, objects.head->type) << number;
        EXPECT_EQ(24, objects.head->x) << number;
    }
    EmptyAllLists();
    levelNumber = 42;
    LoadLevel();
    ASSERT_EQ(1, objects.count);
    EXPECT_EQ(1, objects.head->type);
}

TEST_F(LevelLoaderTest, GroundCellsMakeTilesAndPaintTheMinimap)
{
    const DWORD GREY = ARGB(255, 190, 190, 190), BLUE = ARGB(255, 0, 0, 255);
    struct Tile { int layer, set, tile; };
    struct Case { const char *what; std::string cell; std::vector<Tile> tiles; float friction, damage; DWORD color; }
    cases[] = {
        { "empty cell keeps the colour before it", "000000", {}, 0, 0, BLUE },
        { "one base tile", "000035", { { 1, 2, 4 } }, 1.0f, 0, GREY },
        { "three layers, top first", "112233", { { 3, 0, 0 }, { 3, 1, 1 }, { 3, 2, 2 } }, 1.0f, 0, GREY },
        { "water", "000085", { { 1, 7, 4 } }, 0.73f, 0.02f, BLUE },
        { "set 11", "0000;1", { { 1, 10, 0 } }, 0.85f, 0, ARGB(255, 255, 255, 0) },
        { "middle and base", "004411", { { 2, 3, 3 }, { 2, 0, 0 } }, 0.93f, 0, ARGB(255, 0, 255, 0) },
        { "set 13 is skipped", "0000=5", {}, 0, 0, BLUE },
        { "tile 0 is skipped", "000030", {}, 0, 0, BLUE },
        { "tile 10 is skipped", "00003:", {}, 0, 0, BLUE },
        { "a byte below '0' is skipped", std::string("0000\x01" "5", 6), {}, 0, 0, BLUE },
        { "a bad top layer is skipped, the base counts alone", "z50035", { { 1, 2, 4 } }, 1.0f, 0, GREY },
    };
    for (const Case &c : cases)
    {
        ClearMinimap();
        // cell 0 is water, so its colour is the one an empty cell 1 carries over
        Load({ Ini(128, 64), "000085|" + c.cell + "|\r....", NO_ENM, MISSING, MISSING, MISSING });
        ASSERT_EQ(1 + (int)c.tiles.size(), grounds.count) << c.what;
        GroundTile *t = grounds.head;
        for (int k = (int)c.tiles.size() - 1; k >= 0; k--, t = t->next)   // newest first
        {
            EXPECT_EQ(c.tiles[k].layer, t->layer) << c.what << " layer " << k;
            EXPECT_EQ(c.tiles[k].set, t->set) << c.what << " layer " << k;
            EXPECT_EQ(c.tiles[k].tile, t->tile) << c.what << " layer " << k;
            EXPECT_EQ(96, t->x) << c.what;
        }
        if (!c.tiles.empty())
        {
            EXPECT_EQ(c.friction, grounds.head->friction) << c.what;
            EXPECT_EQ(c.damage, grounds.head->damage) << c.what;
        }
        EXPECT_EQ(c.color, MinimapPixel(2, 0)) << c.what;
        EXPECT_EQ(c.color, MinimapPixel(3, 1)) << c.what;
    }
}

TEST_F(LevelLoaderTest, EnmRecordsAreCheckedOneByOne)
{
    const std::string fixedTurret = "0,0,0,0,0,64,32,180;\r";
    struct Case { const char *what; std::string enm; int vehicles, enemies; } cases[] = {
        { "no records", ";\r|", 0, 0 },
        { "empty file", "", 0, 0 },
        { "one vehicle and two turrets", SmallLevel().enm, 1, 2 },
        { "type 5 ends all creation", ";\r5,0,0,0,0,0,0,0;\r" + fixedTurret + "|", 0, 0 },
        { "records before an unknown type stay", ";\r" + fixedTurret + "3,0,0,0,0,0,0,0;\r" + fixedTurret + "|", 0, 1 },
        { "seven numbers are skipped", ";\r0,0,0,0,0,64,32;\r" + fixedTurret + "|", 0, 1 },
        { "nine numbers are skipped", ";\r0,0,0,0,0,64,32,180,5;\r" + fixedTurret + "|", 0, 1 },
        { "six digits are skipped", ";\r0,0,0,0,0,123456,32,180;\r" + fixedTurret + "|", 0, 1 },
        { "five digits are fine", ";\r0,0,0,0,0,99999,-9999,180;\r|", 0, 1 },
        { "a letter is skipped", ";\r0,0,0,0,0,6a,32,180;\r" + fixedTurret + "|", 0, 1 },
        { "a number without digits is skipped", ";\r0,0,0,0,,64,32,180;\r" + fixedTurret + "|", 0, 1 },
        { "a lone minus is skipped", ";\r0,0,0,0,-,64,32,180;\r" + fixedTurret + "|", 0, 1 },
        { "a minus inside a number is skipped", ";\r0,0,0,0,0,6-4,32,180;\r" + fixedTurret + "|", 0, 1 },
        { "turret picture 4 is skipped", ";\r0,0,0,4,0,64,32,180;\r" + fixedTurret + "|", 0, 1 },
        { "vehicle picture 5 is skipped", ";\r1,0,0,5,0,64,32,180;\r1,0,0,4,0,64,32,180;\r|", 1, 0 },
        { "negative picture is skipped", ";\r2,0,0,-1,0,64,32,180;\r|", 0, 0 },
        { "cut inside a record", ";\r0,0,0,0,0,64,32,18", 0, 0 },
        { "cut after a record", ";\r" + fixedTurret.substr(0, fixedTurret.size() - 1), 0, 1 },
        { "hand-written line ends", ";\r\n0,0,0,0,0,64,32,180;\r\n|", 0, 1 },
        { "nothing after the end mark", ";\r|" + fixedTurret, 0, 0 },
    };
    for (const Case &c : cases)
    {
        Load({ Ini(64, 64), EmptyGnd(1, 1), c.enm, MISSING, MISSING, MISSING });
        EXPECT_EQ(c.vehicles, vehicles.count) << c.what;
        EXPECT_EQ(c.enemies, enemies.count) << c.what;
    }
    Load({ Ini(64, 64), EmptyGnd(1, 1), ";\r0,0,0,0,0,99999,-9999,180;\r|", MISSING, MISSING, MISSING });
    ASSERT_EQ(1, enemies.count);
    EXPECT_EQ(99991, enemies.head->x);
    EXPECT_EQ(-10007, enemies.head->y);
}

TEST_F(LevelLoaderTest, TurretPictureThreeUsesTheValuesOfPictureZero)
{
    Load({ Ini(64, 64), EmptyGnd(1, 1), ";\r0,0,1,3,0,64,32,180;\r|", MISSING, MISSING, MISSING });
    ASSERT_EQ(1, enemies.count);
    EXPECT_EQ(3, enemies.head->type);
    EXPECT_EQ(8.0f, enemies.head->shotSpeed);
    EXPECT_EQ(50, enemies.head->reloadLimit);
    EXPECT_EQ(300, enemies.head->range);
    EXPECT_LT(enemies.head->reloadCounter, 50);
}

TEST_F(LevelLoaderTest, ObstaclesTakeLifeDamageAndAngleFromTheirTable)
{
    struct Case { const char *what; std::string cells; int type, life; float factor, damage; float angle; }
    cases[] = {
        { "type number 1 pointing down", "12", 0, 100, 0, 0, 1.5707964f },
        { "type number 4", "44", 3, 75, 1.0f, 0, 4.712389f },
        { "type number 6", "63", 5, 90, 1.0f, 0.5f, 3.1415927f },
        { "type number 17", "A1", 16, 45, 1.0f, 0.3f, 0 },
        { "type number 22", "F2", 21, 450, 1.0f, 0.1f, 1.5707964f },
        { "type number 32", "P1", 31, 100, 0, 0, 0 },
        { "direction 7 keeps the angle before it", "03" "57", 4, 100, 0, 0, 3.1415927f },
        { "direction 0 keeps the angle before it", "04" "50", 4, 100, 0, 0, 4.712389f },
    };
    for (const Case &c : cases)
    {
        // one 16-pixel cell per two bytes, so each row ends where the level's width puts it
        Load({ Ini(8 * (int)c.cells.size(), 16), EmptyGnd(1, 1), NO_ENM, c.cells + "\r....", MISSING, MISSING });
        ASSERT_EQ(1, obstacles.count) << c.what;
        Obstacle *o = obstacles.head;
        EXPECT_EQ(c.type, o->type) << c.what;
        EXPECT_EQ(c.life, o->life) << c.what;
        EXPECT_EQ(c.factor, o->damageFactor) << c.what;
        EXPECT_EQ(c.damage, o->damage) << c.what;
        EXPECT_EQ(c.angle, o->angle) << c.what;
    }
    for (const char *randomType : { "G1", "H1", "J1", "K1" })   // type numbers 23, 24, 26, 27
    {
        Load({ Ini(16, 16), EmptyGnd(1, 1), NO_ENM, std::string(randomType) + "\r....", MISSING, MISSING });
        ASSERT_EQ(1, obstacles.count) << randomType;
        EXPECT_EQ(300, obstacles.head->life);
        EXPECT_EQ(0.4f, obstacles.head->damage);
        float degrees = obstacles.head->angle * 180 / 3.14159265f;
        EXPECT_NEAR(std::round(degrees), degrees, 1e-3) << randomType;
    }
}

TEST_F(LevelLoaderTest, ObjectsTakeLifeAndPushFromTheirTable)
{
    struct Case { char cell; int type, life; float push; } cases[] = {
        { '1', 0, 30, 1.0f }, { '6', 5, 30, 1.0f }, { ';', 10, 30, 1.0f },
        { '4', 3, 100, 0 },   { '5', 4, 100, 0 },   { '<', 11, 100, 0 }, { 'E', 20, 100, 0 },
    };
    for (const Case &c : cases)
    {
        Load({ Ini(16, 16), EmptyGnd(1, 1), NO_ENM, MISSING, MISSING, std::string(1, c.cell) + "\r...." });
        ASSERT_EQ(1, objects.count) << c.cell;
        EXPECT_EQ(c.type, objects.head->type) << c.cell;
        EXPECT_EQ(c.life, objects.head->life) << c.cell;
        EXPECT_EQ(c.push, objects.head->pushFactor) << c.cell;
        EXPECT_EQ(0, objects.head->owner);
    }
}

TEST_F(LevelLoaderTest, OutOfRangeCellBytesAreSkipped)
{
    struct Case { const char *what; std::string obs, dtm, obj; int obstacles, dirtMaps, objects; } cases[] = {
        { "all in range", "P1", "449", "E", 1, 1, 1 },
        { "type numbers 33 and 22", "Q1", "000", "F", 0, 0, 0 },
        { "bytes below '0'", std::string("\x01" "1", 2), std::string("\x01" "11", 3), "\x01", 0, 0, 0 },
        { "high bytes", "\xff" "1", "\xff" "11", "\xff", 0, 0, 0 },
        { "dirt p 5", "00", "519", "0", 0, 0, 0 },
        { "dirt q 0", "00", "109", "0", 0, 0, 0 },
        { "dirt scale 1 and 10", "00", "111", "0", 0, 0, 0 },
        { "dirt scale 10", "00", "11:", "0", 0, 0, 0 },
        { "dirt scale 2", "00", "112", "0", 0, 1, 0 },
    };
    for (const Case &c : cases)
    {
        Load({ Ini(16, 16), EmptyGnd(1, 1), NO_ENM, c.obs + "\r....", c.dtm + "\r....", c.obj + "\r...." });
        EXPECT_EQ(c.obstacles, obstacles.count) << c.what;
        EXPECT_EQ(c.dirtMaps, dirtMaps.count) << c.what;
        EXPECT_EQ(c.objects, objects.count) << c.what;
    }
}

TEST_F(LevelLoaderTest, ShortAndMissingFilesLoadWhatIsThere)
{
    // 32 by 32 pixels: one ground cell, two by two cells in the 16-pixel files
    const std::string fullObj = "11\r11\r....";
    struct Case { const char *what; LevelFiles files; int grounds, objects, obstacles, dirtMaps; } cases[] = {
        { "complete", { Ini(32, 32), "000011|\r....", NO_ENM, "1111\r1111\r", "112112\r112112\r", fullObj },
          1, 4, 4, 4 },
        { "files cut inside a cell", { Ini(32, 32), "00001", NO_ENM, "1111\r1", "112112\r11", "11\r" },
          0, 2, 2, 2 },
        { "files without row ends", { Ini(32, 32), "000011|", NO_ENM, "1111", "112112", "11" }, 1, 2, 2, 2 },
        { "empty files", { Ini(32, 32), "", "", "", "", "" }, 0, 0, 0, 0 },
        { "data files missing", { Ini(32, 32), MISSING, MISSING, MISSING, MISSING, MISSING }, 0, 0, 0, 0 },
    };
    for (const Case &c : cases)
    {
        Load(c.files);
        EXPECT_EQ(c.grounds, grounds.count) << c.what;
        EXPECT_EQ(c.objects, objects.count) << c.what;
        EXPECT_EQ(c.obstacles, obstacles.count) << c.what;
        EXPECT_EQ(c.dirtMaps, dirtMaps.count) << c.what;
        EXPECT_TRUE(minimapSprite) << c.what;
    }
}

TEST_F(LevelLoaderTest, LevelSizesOutsideTheLimitsAndMissingValuesDefault)
{
    struct Case { const char *what; std::string ini; int width, height, start; } cases[] = {
        { "no ini file", MISSING, 6080, 5120, 100 },
        { "no keys", "[Other]\nx=1\n", 6080, 5120, 100 },
        { "huge sizes", Ini(100000, 2000000000), 6080, 5120, 100 },
        { "just over the bound", Ini(8193, 8192), 6080, 8192, 100 },
        { "negative sizes", Ini(-64, -1), 6080, 5120, 100 },
        { "sizes that are not whole numbers", "[LevelSize]\nWidth=6x4\nHeight=64.5\n", 6080,
          5120, 100 },
        { "largest size", Ini(8192, 8192), 8192, 8192, 100 },
        { "far start points", Ini(64, 64, "100=99999999\n"), 64, 64, 8192 },
        { "far negative start points", Ini(64, 64, "100=-99999999\n"), 64, 64, -8192 },
        { "start point 16 pixels before the first cell", Ini(64, 64, "100=-8\n"), 64, 64, -8 },
    };
    for (const Case &c : cases)
    {
        Load({ c.ini, "000011|\r....", NO_ENM, "11\r....", "111\r....", "1\r...." });
        EXPECT_EQ(c.width, levelWidth) << c.what;
        EXPECT_EQ(c.height, levelHeight) << c.what;
        EXPECT_EQ(c.start, startX[0]) << c.what;
        EXPECT_EQ(100, startY[5]) << c.what;
        // the ground file holds one cell; a bigger grid finds it cut short and reads only that cell
        EXPECT_EQ(levelWidth && levelHeight ? 1 : 0, grounds.count) << c.what;
    }
}

TEST_F(LevelLoaderTest, LevelOfSizeZeroHasNoCells)
{
    ClearMinimap();
    Load({ Ini(0, 0), "000011|\r....", NO_ENM, "11\r....", "112\r....", "1\r...." });
    EXPECT_EQ(0, grounds.count + obstacles.count + dirtMaps.count + objects.count);
    EXPECT_EQ(0u, MinimapPixel(0, 0));
    EXPECT_TRUE(minimapSprite);
}

TEST_F(LevelLoaderTest, CellCountsRoundUp)
{
    // 100 by 50 pixels: 2 by 1 ground cells, 7 by 4 cells of 16 pixels; the last cell of each is filled
    std::string obj = Grid(7, 4, 1, { { { 6, 3 }, "1" } });
    Load({ Ini(100, 50), "000000|000011|\r....", NO_ENM, MISSING, MISSING, obj });
    ASSERT_EQ(1, grounds.count);
    EXPECT_EQ(96, grounds.head->x);
    ASSERT_EQ(1, objects.count);
    EXPECT_EQ(6 * 16 + 8, objects.head->x);
    EXPECT_EQ(3 * 16 + 8, objects.head->y);
}

TEST_F(LevelLoaderTest, LevelNumbersOutsideThreeDigitsLoadAnEmptyLevel)
{
    WriteLevel(0, SmallLevel());
    char path[LEVEL_PATH_SIZE];
    struct Case { int level; bool ok; const char *path; } cases[] = {
        { 7, true, "levels//level007.gnd" }, { 42, true, "levels//level042.gnd" },
        { 100, true, "levels//level100.gnd" }, { 999, true, "levels//level999.gnd" },
        { 1000, false, "" }, { -1, false, "" }, { -2147483647 - 1, false, "" },
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(c.ok, LevelPath(path, c.level, "gnd")) << c.level;
        EXPECT_STREQ(c.path, path) << c.level;
        if (c.ok)
            continue;
        EmptyAllLists();
        firstLoad = 0;
        levelNumber = c.level;
        LoadLevel();
        EXPECT_EQ(0, grounds.count + obstacles.count + dirtMaps.count + objects.count + vehicles.count +
                         enemies.count) << c.level;
        EXPECT_EQ(6080, levelWidth) << c.level;
        EXPECT_EQ(100, startX[0]) << c.level;
        EXPECT_TRUE(minimapSprite) << c.level;
    }
}

// the picture shows only the level being played: what a larger level before it (or the loaded picture)
// painted is cleared to transparent
TEST_F(LevelLoaderTest, ASmallLevelAfterALargeOneShowsOnlyItsOwnCells)
{
    DWORD *pixels = engine->Texture_Lock(minimapTexture, false);
    ASSERT_TRUE(pixels);
    std::fill(pixels, pixels + 1024 * 1024, 0xFF123456u);   // as a loaded picture would stand there
    engine->Texture_Unlock(minimapTexture);
    LevelFiles large = SmallLevel();
    large.ini = Ini(640, 320);
    large.gnd.clear();
    for (int r = 0; r < 5; r++)
    {
        for (int c = 0; c < 10; c++)
            large.gnd += "000011|";
        large.gnd += '\r';
    }
    large.gnd += "....";
    Load(large);
    ASSERT_EQ(ARGB(255, 0, 255, 0), MinimapPixel(19, 9));

    Load(SmallLevel());
    const DWORD *after = engine->Texture_Lock(minimapTexture, true);
    ASSERT_TRUE(after);
    int painted = 0, clear = 0;
    for (int y = 0; y < 1024; y++)
        for (int x = 0; x < 1024; x++)
        {
            DWORD p = after[y * 1024 + x];
            if (x < 4 && y < 2)   // the small level's two cells
                painted += p == (x < 2 ? ARGB(255, 190, 190, 190) : ARGB(255, 0, 255, 0));
            else
                clear += p == 0;
        }
    engine->Texture_Unlock(minimapTexture);
    EXPECT_EQ(8, painted);
    EXPECT_EQ(1024 * 1024 - 8, clear);
}

TEST_F(LevelLoaderTest, EachLoadReplacesTheMinimapSprite)
{
    for (int i = 0; i < 3; i++)
    {
        Load(SmallLevel());
        ASSERT_TRUE(minimapSprite);
        EXPECT_EQ(minimapTexture, minimapSprite->GetTexture());
    }
    // the sanitizer build run with ASAN_OPTIONS=detect_leaks=1 reports the sprites of the first two loads
    // if they were not deleted
}

namespace
{

bool HasObject(int type, float x = -1, float y = -1)
{
    for (LevelObject *o = objects.head; o; o = o->next)
        if (o->type == type && (x < 0 || (o->x == x && o->y == y)))
            return true;
    return false;
}

bool HasObstacle(int type)
{
    for (Obstacle *o = obstacles.head; o; o = o->next)
        if (o->type == type)
            return true;
    return false;
}

} // namespace

TEST_F(LevelLoaderTest, ShippedLevelsLoadWhole)
{
    engine->SetDataRoot(QUOB_GAME_DIR);
    struct Case { int level; int width, height; bool campaign; } cases[] = {
        { 0, 1280, 896, false }, { 1, 3072, 3328, true }, { 2, 2304, 1792, true },
        { 3, 2560, 1920, true }, { 100, 2560, 2560, false },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        firstLoad = 0;
        levelNumber = c.level;
        LoadLevel();
        EXPECT_EQ(c.width, levelWidth) << c.level;
        EXPECT_EQ(c.height, levelHeight) << c.level;
        EXPECT_GE(grounds.count, (c.width / 64) * (c.height / 64)) << c.level;   // every cell has its base
        EXPECT_GT(obstacles.count, 0) << c.level;
        EXPECT_GT(objects.count, 0) << c.level;
        EXPECT_GT(dirtMaps.count, 0) << c.level;
        for (Enemy *e = enemies.head; e; e = e->next)
            EXPECT_TRUE(e->vid <= 0 || e->carrierType != -1) << c.level << ": a carried turret without its vehicle";
        for (int slot = 0; slot < MAX_PLAYERS; slot++)
        {
            EXPECT_GT(startX[slot], 0) << c.level;
            EXPECT_LT(startX[slot], c.width) << c.level;
            EXPECT_GT(startY[slot], 0) << c.level;
            EXPECT_LT(startY[slot], c.height) << c.level;
        }
        if (c.campaign)
        {
            EXPECT_TRUE(HasObject(4)) << c.level << ": no exit";
            EXPECT_GT(enemies.count, 0) << c.level;
            EXPECT_GT(vehicles.count, 0) << c.level;
            for (int door = 29; door <= 31; door++)
                EXPECT_TRUE(!HasObstacle(door) || HasObject(door - 18)) << c.level << ": door " << door
                                                                         << " without its key";
        }
    }
    // the last case was the arena: 32 start points, no two alike
    for (int a = 0; a < MAX_PLAYERS; a++)
        for (int b = a + 1; b < MAX_PLAYERS; b++)
            EXPECT_FALSE(startX[a] == startX[b] && startY[a] == startY[b]) << a << " and " << b;

    EmptyAllLists();
    levelNumber = 1;
    LoadLevel();
    for (auto p : { std::make_pair(1800, 552), std::make_pair(2920, 1000), std::make_pair(1960, 3112),
                    std::make_pair(216, 1512) })
        EXPECT_TRUE(HasObject(3, (float)p.first, (float)p.second)) << p.first << ", " << p.second;
}

namespace
{

// every carried turret stands on its carrier: at its distance and direction from the carrier's centre and
// heading, its box with it; returns how many riders there are
int ExpectRidersOnCarriers(const std::string &where)
{
    int riders = 0;
    for (const Enemy *e = enemies.head; e; e = e->next)
    {
        if (e->vid <= 0)
            continue;
        const Vehicle *carrier = 0;
        for (const Vehicle *v = vehicles.head; v; v = v->next)
            carrier = v->vid == e->vid ? v : carrier;
        EXPECT_TRUE(carrier) << where;
        if (!carrier)
            continue;
        double dx = e->x - carrier->x, dy = e->y - carrier->y, d = std::hypot(dx, dy);
        EXPECT_NEAR(std::fabs(e->offsetDistance), d, 1e-3) << where << ", vehicle " << e->vid;
        if (d > 0)
        {
            double turn = std::atan2(dy, dx) - e->offsetAngle - carrier->angle;
            EXPECT_NEAR(0, std::remainder(turn, 2 * M_PI), 1e-4) << where << ", vehicle " << e->vid;
        }
        EXPECT_FLOAT_EQ(e->x, (e->rect->x1 + e->rect->x2) / 2) << where << ": its box goes with it";
        EXPECT_FLOAT_EQ(e->y, (e->rect->y1 + e->rect->y2) / 2) << where;
        riders++;
    }
    return riders;
}

} // namespace

// the world stands still in the title scene and in the countdown, so every carried turret stands on its
// carrier from the load on
TEST_F(LevelLoaderTest, ShippedRidersStandOnTheirCarriersFromTheLoad)
{
    engine->SetDataRoot(QUOB_GAME_DIR);
    int titleRiders = 0;
    for (int level : { 0, 1, 2, 3, 100 })
    {
        EmptyAllLists();
        firstLoad = level == 0;   // the title scene, as the program's first load reads it
        levelNumber = level;
        LoadLevel();
        int riders = ExpectRidersOnCarriers("level " + std::to_string(level));
        titleRiders += level == 0 ? riders : 0;
    }
    EXPECT_GT(titleRiders, 0) << "the title scene's lorry carries a gun";
}

// a restart of the level loads its vehicles at their starts again, however far they drove: riders of more
// vehicles than a list walk serves, found through the grid by vehicle id, stand on them again
TEST_F(LevelLoaderTest, ARestartAfterTheVehiclesDroveOffPutsEveryRiderOnItsCarrier)
{
    const int carriers = 40;
    LevelFiles f = SmallLevel();
    f.ini = Ini(4096, 1024);
    f.enm = ";";
    for (int v = 1; v <= carriers; v++)
    {
        // a scout car heading south, and its turret 20 pixels ahead of its centre
        f.enm += "\r1," + std::to_string(v) + ",1,0,0," + std::to_string(100 * v) + ",200,90;";
        f.enm += "\r2," + std::to_string(v) + ",1,0,0,20,0,0;";
    }
    f.enm += "|";
    for (int restart = 0; restart < 3; restart++)
    {
        SCOPED_TRACE("restart " + std::to_string(restart));
        Load(f);   // the lists emptied and the same level loaded, as the level restart does
        ASSERT_EQ(carriers, vehicles.count);
        EXPECT_EQ(carriers, ExpectRidersOnCarriers("at the load"));
        frameDelta = 1.0f / 30;
        for (int frame = 0; frame < 240; frame++)
        {
            UpdateVehicles();
            UpdateEnemies();
        }
        EXPECT_LT(300, vehicles.head->y) << "the vehicles drove off";
        EXPECT_EQ(carriers, ExpectRidersOnCarriers("after driving"));
    }
}

namespace
{

// runs the level writer tool of this build on one description in the test folder; its exit status
int RunLevelWriter(const std::string &folder, const std::string &description)
{
    std::string text = folder + "/levels/level007.txt";
    FILE *f = fopen(text.c_str(), "w");
    if (!f)
        return -1;
    fputs(description.c_str(), f);
    fclose(f);
    std::string command = std::string(QUOB_GAME_DIR) + "/../tools/levelgen " + folder + "/levels " + text +
                          " 2>/dev/null";
    return system(command.c_str());
}

} // namespace

TEST_F(LevelLoaderTest, WriterToolOutputLoadsBackExactly)
{
    WriteFile("levels/placeholder", "");
    ASSERT_EQ(0, RunLevelWriter(folder, "size 2 2\nlegend g 1\nlegend w 8\nground\ngg\ngg\noverlay\n.w\n..\n"
                                        "start 0 40 56\nstart 31 100 20\n"
                                        "obstacle 6 1 2 2\nobstacle 23 3 3\nobject 5 7 7\ndirt 2 3 5 4 1\n"
                                        "vehicle 2 7 1 96 32 90\nturret 1 1 64 48 180\ncarried 0 7 1 20 -45 0\n"));
    levelNumber = 7;
    firstLoad = 0;
    ClearMinimap();
    LoadLevel();

    EXPECT_EQ(128, levelWidth);
    EXPECT_EQ(128, levelHeight);
    EXPECT_EQ(40, startX[0]);
    EXPECT_EQ(56, startY[0]);
    EXPECT_EQ(100, startX[31]);
    EXPECT_EQ(20, startY[31]);
    EXPECT_EQ(100, startX[15]);

    // the water cell is one full tile; each grass cell beside it is grass under the water's edge piece
    ASSERT_EQ(7, grounds.count);
    struct Cell { float x, y; int edge; } cells[] = { { 96, 32, -1 }, { 32, 32, 3 }, { 32, 96, 6 }, { 96, 96, 7 } };
    for (const Cell &c : cells)
    {
        std::vector<GroundTile *> stack;
        for (GroundTile *t = grounds.head; t; t = t->next)
            if (t->x == c.x && t->y == c.y)
                stack.push_back(t);
        int layers = c.edge < 0 ? 1 : 2;
        ASSERT_EQ((size_t)layers, stack.size()) << c.x << " " << c.y;
        EXPECT_EQ(layers, stack[0]->layer);
        EXPECT_EQ(4, stack[0]->tile);                  // the base comes first in list order
        EXPECT_EQ(c.edge < 0 ? 7 : 0, stack[0]->set);
        if (c.edge < 0)
            EXPECT_EQ(0.73f, stack[0]->friction);
        else
        {
            EXPECT_EQ(7, stack[1]->set);
            EXPECT_EQ(c.edge, stack[1]->tile);
        }
    }
    EXPECT_EQ(ARGB(255, 0, 255, 0), MinimapPixel(0, 0));
    EXPECT_EQ(ARGB(255, 0, 0, 255), MinimapPixel(3, 1));

    ASSERT_EQ(2, obstacles.count);
    Obstacle *random = obstacles.head, *post = random->next;   // newest first: the later cell
    EXPECT_EQ(22, random->type);
    EXPECT_EQ(56, random->x);
    EXPECT_EQ(300, random->life);
    EXPECT_EQ(5, post->type);
    EXPECT_EQ(24, post->x);
    EXPECT_EQ(40, post->y);
    EXPECT_EQ(1.5707964f, post->angle);
    EXPECT_EQ(90, post->life);
    EXPECT_EQ(0.5f, post->damage);

    ASSERT_EQ(1, objects.count);
    EXPECT_EQ(4, objects.head->type);
    EXPECT_EQ(120, objects.head->x);
    EXPECT_EQ(120, objects.head->y);
    ASSERT_EQ(1, dirtMaps.count);
    EXPECT_EQ(1, dirtMaps.head->p);
    EXPECT_EQ(2, dirtMaps.head->q);
    EXPECT_EQ(4, dirtMaps.head->scale);
    EXPECT_EQ(72, dirtMaps.head->x);
    EXPECT_EQ(24, dirtMaps.head->y);

    ASSERT_EQ(1, vehicles.count);
    EXPECT_EQ(2, vehicles.head->type);
    EXPECT_EQ(7, vehicles.head->vid);
    EXPECT_EQ(96, vehicles.head->x);
    EXPECT_EQ(32, vehicles.head->y);
    EXPECT_EQ(1.5707964f, vehicles.head->angle);
    ASSERT_EQ(2, enemies.count);
    Enemy *carried = enemies.head, *fixed = carried->next;      // turrets are written in their order
    EXPECT_EQ(0, carried->type);
    EXPECT_EQ(7, carried->vid);
    EXPECT_EQ(20, carried->offsetDistance);
    EXPECT_FLOAT_EQ(-0.7853982f, carried->offsetAngle);
    EXPECT_NEAR(96 + 20 * M_SQRT1_2, carried->x, 1e-3);
    EXPECT_NEAR(32 + 20 * M_SQRT1_2, carried->y, 1e-3);
    EXPECT_EQ(2, carried->carrierType);
    EXPECT_EQ(1, fixed->type);
    EXPECT_EQ(1, fixed->move);
    EXPECT_EQ(64, fixed->x);
    EXPECT_EQ(48, fixed->y);
    EXPECT_FLOAT_EQ(3.14159265f, fixed->angle);
}

TEST_F(LevelLoaderTest, WriterToolRefusesWhatTheGameCannotPlace)
{
    WriteFile("levels/placeholder", "");
    const std::string head = "size 2 2\nlegend g 1\nground\ngg\ngg\n";
    struct Case { const char *what; std::string lines; int ok; } cases[] = {
        { "all inside", "start 0 127 127\nvehicle 0 1 0 0 0 0\nturret 0 0 10 10 0\ncarried 0 1 0 9 9 0\n", 1 },
        { "start outside", "start 0 128 40\n", 0 },
        { "start ring outside", "starts 32 64 64 80\n", 0 },
        { "vehicle outside", "vehicle 0 1 0 40 -1 0\n", 0 },
        { "turret outside", "turret 0 0 200 10 0\n", 0 },
        { "carried turret without its vehicle", "vehicle 0 1 0 40 40 0\ncarried 0 2 0 9 9 0\n", 0 },
        { "legend set with trailing letters", "legend x 3a\n", 0 },
        { "obstacle outside", "obstacle 1 8 0\n", 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.ok, RunLevelWriter(folder, head + c.lines) == 0) << c.what;
}
