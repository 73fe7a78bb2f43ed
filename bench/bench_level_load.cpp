// bench/bench_level_load.cpp - what a level load costs: the shipped levels, a filled level of the default size
// and the largest filled level the loader accepts, each beside the time of reading its six files into memory
#include "engine/hge_headless.h"
#include "assets/assets.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/world.h"
#include "bench/proc_status.h"

#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef QUOB_GAME_DIR
#define QUOB_GAME_DIR "build/game"
#endif

namespace fs = std::filesystem;

static const int SHIPPED_RUNS = 20;   // the small figures are the best of this many loads
static const int FILLED_RUNS = 3;
static const int DEFAULT_FILLED = 900, LARGEST_FILLED = 901;
static const char *const EXTENSIONS[] = { "ini", "enm", "gnd", "obs", "dtm", "obj" };

static double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// bytes the program holds on the heap, malloc's own bookkeeping included
static double HeapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return (double)(m.uordblks + m.hblkhd);
}

// resident kilobytes now and at the peak since the last reset
static long StatusKb(const char *field)
{
    return StatusKilobytes("/proc/self/status", field);
}

// starts a new peak: the kernel sets the high-water mark back to what is resident now
static bool ResetPeak()
{
    FILE *f = fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    bool ok = fputs("5", f) >= 0;
    return fclose(f) == 0 && ok;
}

// ---- filled levels, written as the editor's saver writes them ----

static std::string GridBytes(int cols, int rows, int cellBytes, void (*cell)(int c, int r, char *out))
{
    std::string bytes;
    bytes.reserve((size_t)rows * (cols * cellBytes + 1) + 4);
    char out[8];
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            cell(c, r, out);
            bytes.append(out, cellBytes);
        }
        bytes += GRID_ROW_END;
    }
    return bytes + GRID_FILE_END;
}

// every layer of every cell holds something, and the kinds cycle so each type of each table appears
static void GroundCell(int c, int r, char *out)
{
    int k = c + 7 * r;
    for (int layer = 0; layer < 3; layer++)
    {
        out[2 * layer] = CellByte(1 + (k + 5 * layer) % GROUND_SETS);
        out[2 * layer + 1] = CellByte(1 + (k + layer) % GROUND_SHAPES);
    }
    out[6] = GND_CELL_END;
}

static void ObstacleCell(int c, int r, char *out)
{
    out[0] = CellByte(1 + (c + 3 * r) % OBSTACLE_TYPES);
    out[1] = CellByte(1 + (c + r) % 4);
}

static void DirtCell(int c, int r, char *out)
{
    out[0] = CellByte(1 + c % DIRT_TILES);
    out[1] = CellByte(1 + r % DIRT_TILES);
    out[2] = CellByte(2 + (c + r) % 8);
}

static void ObjectCell(int c, int r, char *out)
{
    out[0] = CellByte(1 + (c + 5 * r) % OBJECT_TYPES);
}

// vehicles with a carried turret each, and fixed turrets, spread over the level
static std::string EnmBytes(int width, int height, int vehicles)
{
    std::string bytes = ";";
    char record[96];
    for (int v = 0; v < vehicles; v++)
    {
        snprintf(record, sizeof record, "\r1,%d,1,%d,0,%d,%d,%d;", v, v % VEHICLE_TYPES, 40 + v * 97 % (width - 80),
                 40 + v * 61 % (height - 80), v * 45 % 360);
        bytes += record;
    }
    for (int v = 0; v < vehicles; v++)
    {
        snprintf(record, sizeof record, "\r2,%d,1,%d,0,20,-45,0;\r0,0,%d,%d,0,%d,%d,90;", v, v % ENEMY_TYPES,
                 v % 2, v % ENEMY_TYPES, 40 + v * 53 % (width - 80), 40 + v * 89 % (height - 80));
        bytes += record;
    }
    return bytes + "\r|";
}

static bool WriteBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    return (bool)out;
}

static bool WriteFilledLevel(const fs::path &levels, int number, int width, int height)
{
    char stem[32];
    snprintf(stem, sizeof stem, "level%03d.", number);
    std::string ini = "[LevelSize]\nWidth=" + std::to_string(width) + "\nHeight=" + std::to_string(height) +
                      "\n[Players]\n";
    for (int slot = 0; slot < LEVEL_START_SLOTS; slot++)
        ini += std::to_string(INI_START_X_KEY + slot) + "=" + std::to_string(100 + 32 * slot) + "\n" +
               std::to_string(INI_START_Y_KEY + slot) + "=100\n";
    int groundCols = CellsAcross(width, GROUND_CELL_SIZE), groundRows = CellsAcross(height, GROUND_CELL_SIZE);
    int cols = CellsAcross(width, FINE_CELL_SIZE), rows = CellsAcross(height, FINE_CELL_SIZE);
    std::string s = stem;
    return WriteBytes(levels / (s + "ini"), ini) && WriteBytes(levels / (s + "enm"), EnmBytes(width, height, 64)) &&
           WriteBytes(levels / (s + "gnd"), GridBytes(groundCols, groundRows, GND_CELL_BYTES, GroundCell)) &&
           WriteBytes(levels / (s + "obs"), GridBytes(cols, rows, OBS_CELL_BYTES, ObstacleCell)) &&
           WriteBytes(levels / (s + "dtm"), GridBytes(cols, rows, DTM_CELL_BYTES, DirtCell)) &&
           WriteBytes(levels / (s + "obj"), GridBytes(cols, rows, OBJ_CELL_BYTES, ObjectCell));
}

// ---- the measurements ----

// reads the six files into memory through the engine and frees them, as the baseline of a load
static double ReadSixFiles(int number, double &bytes)
{
    bytes = 0;
    double start = Now();
    for (const char *ext : EXTENSIONS)
    {
        char path[LEVEL_PATH_SIZE];
        LevelPath(path, number, ext);
        DWORD size = 0;
        void *data = hge->Resource_Load(path, &size);
        bytes += size;
        if (data)
            hge->Resource_Free(data);
    }
    return Now() - start;
}

static void EmptyLevel()
{
    restartPending = 1;   // silent, as the level restart empties the lists
    EmptyEntityLists();
    restartPending = 0;
}

struct LoadFigures
{
    double coldS = 0;                                   // the first load, into memory fresh from the system
    double loadS = 1e30, readS = 1e30, emptyS = 1e30;   // best of the runs; later loads reuse freed memory
    double touchS = 0;                                  // writing once into as many fresh bytes as the level holds
    double heldBytes = 0;                               // heap the loaded level holds
    double peakBytes = -1;                              // resident growth during the first load, at its peak
    double fileBytes = 0;
    int nodes = 0;
};

static int NodeCount()
{
    return grounds.count + obstacles.count + dirtMaps.count + objects.count + vehicles.count + enemies.count;
}

// what the machine charges for memory: the time to write one byte into each fresh page of that many bytes
static double TouchFreshBytes(double bytes)
{
    malloc_trim(0);
    size_t n = (size_t)bytes;
    double start = Now();
    volatile char *p = (volatile char *)malloc(n);
    if (!p)
        return 0;
    for (size_t i = 0; i < n; i += 4096)
        p[i] = 1;
    double seconds = Now() - start;
    free((void *)p);
    malloc_trim(0);
    return seconds;
}

static LoadFigures MeasureLevel(int number, int runs)
{
    LoadFigures f;
    EmptyLevel();
    malloc_trim(0);
    for (int run = 0; run < runs; run++)
    {
        double read = ReadSixFiles(number, f.fileBytes);
        if (read < f.readS)
            f.readS = read;

        double heapBefore = HeapInUse();
        long rssBefore = StatusKb("VmRSS");
        bool peakReset = ResetPeak();
        levelNumber = number;
        firstLoad = 0;
        double start = Now();
        LoadLevel();
        double load = Now() - start;
        if (run == 0)
        {
            f.coldS = load;
            f.heldBytes = HeapInUse() - heapBefore;
            long peak = StatusKb("VmHWM");
            if (peakReset && peak >= 0 && rssBefore >= 0)
                f.peakBytes = (double)(peak - rssBefore) * 1024;
            f.nodes = NodeCount();
        }
        else if (load < f.loadS)
            f.loadS = load;
        start = Now();
        EmptyLevel();
        double empty = Now() - start;
        if (empty < f.emptyS)
            f.emptyS = empty;
    }
    if (runs < 2)
        f.loadS = f.coldS;
    f.touchS = TouchFreshBytes(f.heldBytes);
    return f;
}

static void Print(const char *what, const LoadFigures &f, double goalMs, double goalMb)
{
    printf("%-26s %8d nodes | first load %8.2f ms, later %8.2f ms (goal %4.0f) | read %7.3f ms, x%5.1f | "
           "fresh memory %7.2f ms | empty %7.2f ms | held %6.1f MB, peak %6.1f MB (goal %4s), %4.0f B/node | "
           "files %5.2f MB\n",
           what, f.nodes, f.coldS * 1000, f.loadS * 1000, goalMs, f.readS * 1000, f.loadS / f.readS,
           f.touchS * 1000, f.emptyS * 1000, f.heldBytes / 1e6, f.peakBytes / 1e6, goalMb > 0 ? std::to_string((int)goalMb).c_str() : "-",
           f.nodes ? f.heldBytes / f.nodes : 0.0, f.fileBytes / 1e6);
}

int main(int argc, char **argv)
{
    fs::path game = argc > 1 ? argv[1] : QUOB_GAME_DIR;
    if (!fs::exists(game / "levels" / "level100.gnd") || !fs::exists(game / "images"))
    {
        printf("no built game data in %s (build first, or name the game folder)\n", game.c_str());
        return 1;
    }
    char name[] = "/tmp/quob_bench_levels_XXXXXX";
    if (!mkdtemp(name))
        return 1;
    fs::path folder = name;
    fs::path levels = folder / "levels";
    fs::create_directories(levels);
    for (const char *dir : { "images", "particles" })
        fs::create_directory_symlink(fs::absolute(game / dir), folder / dir);
    for (const fs::directory_entry &e : fs::directory_iterator(game / "levels"))
        fs::create_symlink(fs::absolute(e.path()), levels / e.path().filename());
    if (!WriteFilledLevel(levels, DEFAULT_FILLED, DEFAULT_LEVEL_WIDTH, DEFAULT_LEVEL_HEIGHT) ||
        !WriteFilledLevel(levels, LARGEST_FILLED, MAX_LEVEL_SIZE, MAX_LEVEL_SIZE))
    {
        printf("cannot write the filled levels into %s\n", levels.c_str());
        fs::remove_all(folder);
        return 1;
    }

    mallopt(M_TRIM_THRESHOLD, 1 << 30);   // as the game does: freed level memory stays for the next load
    HGEHeadless *engine = hgeCreateHeadless();
    engine->SetDataRoot(folder.c_str());
    hge = engine;
    LoadTextures();
    BuildGroundAtlas();
    BuildDirtAtlas();
    CreateSprites();
    editorLayer = 0;
    srand(1);

    printf("level loads on the headless engine, %d runs of each shipped level and %d of each filled one:\n"
           "  first load: into memory fresh from the system; later: best of the loads that follow a restart's\n"
           "  emptying; read: best time to read the six files into memory, x = later load / read;\n"
           "  fresh memory: the time this machine takes to hand out and touch as many fresh bytes as the level\n"
           "  holds; held: heap after the load; peak: resident growth during the first load\n",
           SHIPPED_RUNS, FILLED_RUNS);
    const int shipped[] = { 0, 1, 2, 3, 100 };
    for (int number : shipped)
    {
        char what[40];
        snprintf(what, sizeof what, "shipped level %03d", number);
        Print(what, MeasureLevel(number, SHIPPED_RUNS), 5, 0);
    }
    char what[64];
    snprintf(what, sizeof what, "filled %dx%d", DEFAULT_LEVEL_WIDTH, DEFAULT_LEVEL_HEIGHT);
    Print(what, MeasureLevel(DEFAULT_FILLED, FILLED_RUNS), 500, 300);
    snprintf(what, sizeof what, "filled %dx%d largest", MAX_LEVEL_SIZE, MAX_LEVEL_SIZE);
    Print(what, MeasureLevel(LARGEST_FILLED, FILLED_RUNS), 2000, 1000);

    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    printf("process peak resident: %.1f MB\n", usage.ru_maxrss / 1024.0);

    EmptyWorld();
    DeleteSprites();
    FreeTextures();
    hge = 0;
    engine->Release();
    fs::remove_all(folder);
    return 0;
}
