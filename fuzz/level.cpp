// fuzz/level.cpp - LoadLevel on the headless engine: one level file from the fuzzer and the other five of the
// title scene, or (FUZZ_LEVEL_PART "all") all six from the fuzzer, cut apart at FILE_SEPARATOR
#include "fuzz/fuzz_world.h"

#include "world/level.h"

#include <cmath>
#include <vector>

static const char *const EXTENSIONS[] = { "ini", "gnd", "enm", "obs", "dtm", "obj" };
static const std::string FILE_SEPARATOR("\0QUOB\0", 6);   // no level file holds a NUL

static std::string folder;
static std::string baseFiles[6];

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = StartWorldEngine("quob_fuzz_level");
    for (int i = 0; i < 6; i++)
        baseFiles[i] = ReadWhole(std::string(QUOB_GAME_DIR) + "/levels/level000." + EXTENSIONS[i]);
    return 0;
}

template <class T> static int Walked(const EntityList<T> &list)
{
    int n = 0;
    for (const T *node = list.head; node; node = node->next)
        n++;
    return n;
}

// what must hold after any load: lists as long as they count, kinds inside their tables, finite places
static void CheckWorld()
{
    bool ok = levelWidth >= 0 && levelWidth <= MAX_LEVEL_SIZE && levelHeight >= 0 && levelHeight <= MAX_LEVEL_SIZE;
    ok = ok && minimapSprite;
    ok = ok && Walked(enemies) == enemies.count && Walked(vehicles) == vehicles.count &&
         Walked(grounds) == grounds.count && Walked(obstacles) == obstacles.count &&
         Walked(dirtMaps) == dirtMaps.count && Walked(objects) == objects.count;
    for (const Enemy *e = enemies.head; ok && e; e = e->next)
        ok = e->type >= 0 && e->type < ENEMY_TYPES && std::isfinite(e->x) && std::isfinite(e->y) &&
             std::isfinite(e->angle);
    for (const Vehicle *v = vehicles.head; ok && v; v = v->next)
        ok = v->type >= 0 && v->type < VEHICLE_TYPES && std::isfinite(v->x) && std::isfinite(v->y);
    for (const GroundTile *g = grounds.head; ok && g; g = g->next)
        ok = g->set >= 0 && g->set < GROUND_SETS && g->tile >= 0 && g->tile < GROUND_SHAPES;
    for (const Obstacle *o = obstacles.head; ok && o; o = o->next)
        ok = o->type >= 0 && o->type < OBSTACLE_TYPES;
    for (const LevelObject *o = objects.head; ok && o; o = o->next)
        ok = o->type >= 0 && o->type < OBJECT_TYPES;
    for (const DirtMap *d = dirtMaps.head; ok && d; d = d->next)
        ok = d->p >= 0 && d->p < DIRT_TILES && d->q >= 0 && d->q < DIRT_TILES;
    if (!ok)
    {
        fprintf(stderr, "the world is not whole after the load\n");
        abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string input((const char *)data, size);
    std::string files[6];
    bool present[6];
    if (std::string(FUZZ_LEVEL_PART) == "all")
    {
        size_t at = 0;
        for (int i = 0; i < 6; i++)
        {
            present[i] = at <= input.size();
            if (!present[i])
                continue;
            size_t cut = input.find(FILE_SEPARATOR, at);
            files[i] = input.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
            at = cut == std::string::npos ? input.size() + 1 : cut + FILE_SEPARATOR.size();
        }
    }
    else
        for (int i = 0; i < 6; i++)
        {
            present[i] = true;
            files[i] = std::string(FUZZ_LEVEL_PART) == EXTENSIONS[i] ? input : baseFiles[i];
        }
    for (int i = 0; i < 6; i++)
    {
        std::string path = folder + "/levels/level007." + EXTENSIONS[i];
        if (present[i])
            WriteWholeFile(path, files[i].data(), files[i].size());
        else
            unlink(path.c_str());
    }
    srand(1);
    firstLoad = 0;
    levelNumber = 7;
    LoadLevel();
    CheckWorld();
    EmptyWorldQuietly();
    return 0;
}
