// tests/world/test_level_loader_mutations.cpp - the loader on seeded damaged copies of valid level files
#include "tests/fixtures/level_files.h"
#include "tests/fixtures/mutations.h"

#include <cmath>
#include <filesystem>

namespace
{

LevelFiles WideLevel()
{
    LevelFiles f;
    f.ini = "[LevelSize]\r\nWidth=192\r\nHeight=128\r\n[Players]\r\n100=10\r\n200=20\r\n101=-30\r\n";
    f.gnd = "113355|:1:9;1|229988|\r010203|040506|070809|\r....";
    std::string obs, dtm, obj;
    for (int r = 0; r < 8; r++)
    {
        for (int c = 0; c < 12; c++)
        {
            int k = r * 12 + c;
            obs += std::string(1, (char)('0' + k % 33)) + (char)('0' + k % 5);
            dtm += std::string(1, (char)('1' + k % 4)) + (char)('1' + (k / 4) % 4) + (char)('2' + k % 8);
            obj += (char)('0' + k % 22);
        }
        obs += '\r';
        dtm += '\r';
        obj += '\r';
    }
    f.obs = obs + "....";
    f.dtm = dtm + "....";
    f.obj = obj + "....";
    f.enm = ";\r1,1,0,0,0,30,30,0;\r1,2,1,4,0,90,90,359;\r0,0,1,3,0,40,40,45;\r2,2,1,2,0,0,90,270;\r|";
    return f;
}

class LevelMutationTest : public LevelFileTest
{
protected:
    template <class T> static int Walked(const EntityList<T> &list)
    {
        int n = 0;
        for (const T *node = list.head; node; node = node->next)
            n++;
        return n;
    }

    static bool Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

    // every list holds as many nodes as it counts, and every node's kind lies within its table
    static void ExpectConsistentWorld(const std::string &what)
    {
        SCOPED_TRACE(what);
        EXPECT_GE(levelWidth, 0);
        EXPECT_LE(levelWidth, MAX_LEVEL_SIZE);
        EXPECT_GE(levelHeight, 0);
        EXPECT_LE(levelHeight, MAX_LEVEL_SIZE);
        for (int slot = 0; slot < MAX_PLAYERS; slot++)
        {
            EXPECT_LE(abs(startX[slot]), MAX_LEVEL_SIZE);
            EXPECT_LE(abs(startY[slot]), MAX_LEVEL_SIZE);
        }
        EXPECT_TRUE(minimapSprite);
        EXPECT_EQ(Walked(enemies), enemies.count);
        EXPECT_EQ(Walked(vehicles), vehicles.count);
        EXPECT_EQ(Walked(grounds), grounds.count);
        EXPECT_EQ(Walked(obstacles), obstacles.count);
        EXPECT_EQ(Walked(dirtMaps), dirtMaps.count);
        EXPECT_EQ(Walked(objects), objects.count);
        for (const Enemy *e = enemies.head; e; e = e->next)
        {
            EXPECT_TRUE(e->type >= 0 && e->type < ENEMY_TYPES) << e->type;
            EXPECT_TRUE(e->carrierType >= -1 && e->carrierType < VEHICLE_TYPES) << e->carrierType;
            EXPECT_TRUE(Finite(e->x, e->y) && std::isfinite(e->angle));
        }
        for (const Vehicle *v = vehicles.head; v; v = v->next)
        {
            EXPECT_TRUE(v->type >= 0 && v->type < VEHICLE_TYPES) << v->type;
            EXPECT_TRUE(Finite(v->x, v->y) && std::isfinite(v->angle));
        }
        for (const GroundTile *g = grounds.head; g; g = g->next)
        {
            EXPECT_TRUE(g->set >= 0 && g->set < GROUND_SETS) << g->set;
            EXPECT_TRUE(g->tile >= 0 && g->tile < GROUND_SHAPES) << g->tile;
            EXPECT_TRUE(g->layer >= 1 && g->layer <= 3) << g->layer;
            EXPECT_TRUE(g->x >= 0 && g->x < MAX_LEVEL_SIZE && g->y >= 0 && g->y < MAX_LEVEL_SIZE);
        }
        for (const Obstacle *o = obstacles.head; o; o = o->next)
        {
            EXPECT_TRUE(o->type >= 0 && o->type < OBSTACLE_TYPES) << o->type;
            EXPECT_TRUE(o->x >= 0 && o->x < MAX_LEVEL_SIZE && o->y >= 0 && o->y < MAX_LEVEL_SIZE);
        }
        for (const DirtMap *d = dirtMaps.head; d; d = d->next)
        {
            EXPECT_TRUE(d->p >= 0 && d->p < DIRT_TILES && d->q >= 0 && d->q < DIRT_TILES);
            EXPECT_TRUE(d->scale >= 1 && d->scale <= 8) << d->scale;
        }
        for (const LevelObject *o = objects.head; o; o = o->next)
        {
            EXPECT_TRUE(o->type >= 0 && o->type < OBJECT_TYPES) << o->type;
            EXPECT_TRUE(o->x >= 0 && o->x < MAX_LEVEL_SIZE && o->y >= 0 && o->y < MAX_LEVEL_SIZE);
        }
    }
};

} // namespace

TEST_F(LevelMutationTest, ValidLevelsLoadWhole)
{
    Load(SmallLevel());
    ExpectConsistentWorld("small");
    EXPECT_EQ(2, enemies.count);
    EXPECT_EQ(1, vehicles.count);
    Load(WideLevel());
    ExpectConsistentWorld("wide");
    EXPECT_EQ(192, levelWidth);
    EXPECT_EQ(-30, startX[1]);
    EXPECT_GT(obstacles.count, 50);
    EXPECT_GT(objects.count, 50);
    EXPECT_GT(dirtMaps.count, 50);
}

// damaged inputs found by the seeded runs, kept so they stay covered
TEST_F(LevelMutationTest, DamagedFilesKeepTheWorldWhole)
{
    struct Case { const char *what; std::string LevelFiles::*file; std::string bytes; };
    const Case cases[] = {
        { "size far out of range", &LevelFiles::ini, "[LevelSize]\nWidth=99999999999\nHeight=-5\n" },
        { "size as text", &LevelFiles::ini, "[LevelSize]\nWidth=nan\nHeight=1e39\n[Players]\n100=inf\n" },
        { "enemy record of huge numbers", &LevelFiles::enm, ";\r1,99999999,1,2,0,99999999999,48,90;\r|" },
        { "enemy record without separators", &LevelFiles::enm, ";\r1 7 1 2 0 112 48 90\r|" },
        { "enemy records without an end", &LevelFiles::enm, ";\r0,0,0,0,0,64,32,180;\r0,0,0,3,0,-9999,-9999," },
        { "enemy field count past the record", &LevelFiles::enm, ";\r0,0,0,0,0,64,32,180,1,2,3,4;\r|" },
        { "ground bytes below the digits", &LevelFiles::gnd, std::string("\0\0\0\0\0\0|\xff\xff\xff\xff\xff\xff|", 14) },
        { "short ground row", &LevelFiles::gnd, "00003" },
        { "obstacle rows of one byte", &LevelFiles::obs, "3\r3\r3\r" },
        { "empty dirt file", &LevelFiles::dtm, "" },
        { "object bytes above the types", &LevelFiles::obj, "\xff\xfe\x7f:;<=>?@ABCDE\r" },
    };
    for (const Case &c : cases)
    {
        LevelFiles files = SmallLevel();
        files.*c.file = c.bytes;
        Load(files);
        ExpectConsistentWorld(c.what);
    }
}

TEST_F(LevelMutationTest, SeededMutationsKeepTheWorldWhole)
{
    std::string LevelFiles::*const parts[] = { &LevelFiles::ini, &LevelFiles::gnd, &LevelFiles::enm,
                                               &LevelFiles::obs, &LevelFiles::dtm, &LevelFiles::obj };
    MutationRandom rnd(1105);
    int rounds = MutationRounds(150);
    for (int round = 0; round < rounds; round++)
    {
        LevelFiles files = round % 2 ? WideLevel() : SmallLevel();
        // one file damaged most rounds, several now and then
        int damaged = rnd.Below(5) == 0 ? 6 : 1;
        for (int k = 0; k < damaged; k++)
        {
            std::string LevelFiles::*part = parts[rnd.Below(6)];
            files.*part = Mutate(files.*part, rnd);
        }
        Load(files);
        ExpectConsistentWorld("round " + std::to_string(round));
        if (HasFailure())
            break;
    }
}
