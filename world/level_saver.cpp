// world/level_saver.cpp - writes the level in memory to its six files under the save dialog's number
#include "world/level.h"

#include "assets/assets.h"
#include "engine/data_path.h"
#include "world/entities.h"
#include "world/world.h"

#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <string>

// ---- values as the files hold them ----

static int SavedSize(int pixels)
{
    return pixels < 0 ? 0 : (pixels > MAX_LEVEL_SIZE ? MAX_LEVEL_SIZE : pixels);
}

// the whole part of a float, toward zero; an entity driven anywhere in test mode may hold any value, so
// a value that is not finite gives 0 and the rest stays within what the .enm's five digits hold
static long WholePart(double v)
{
    const double bound = 99999;
    if (!isfinite(v))
        return 0;
    return (long)(v < -bound ? -bound : (v > bound ? bound : v));
}

static long WholeDegrees(float radians)
{
    return WholePart((double)radians * 180 / 3.14159265);
}

// the direction numbers of .obs; the bounds lie just below the angles the loader and the editor give,
// and are compared in double: as floats they would equal those angles and turn every obstacle back by
// a quarter
static int DirectionNumber(float angle)
{
    double a = angle;
    if (a > 4.712388975)
        return 4;
    if (a > 3.14159265)
        return 3;
    if (a > 1.570796325)
        return 2;
    return 1;
}

// ---- grid files ----

// the column (or row) of a coordinate that is exactly the centre of one of the cells; false otherwise
static bool CellOf(float v, int cellSize, int cells, int &cell)
{
    if (!(v >= 0) || v >= (float)cells * cellSize)   // also not a number
        return false;
    int c = (int)(v / cellSize);
    if ((float)(cellSize * c + cellSize / 2) != v)
        return false;
    cell = c;
    return true;
}

// the first `depth` nodes of the list, in list order, that stand exactly on each cell's centre; one
// walk of the list instead of one per cell
template <class T>
struct CellIndex
{
    const T **slots;             // depth entries per cell, row by row; null where fewer stand there
    int cols, rows, depth;
};

template <class T, class Valid>
static bool IndexCells(CellIndex<T> &index, const EntityList<T> &list, int cellSize, int depth, Valid valid)
{
    index.cols = CellsAcross(SavedSize(levelWidth), cellSize);
    index.rows = CellsAcross(SavedSize(levelHeight), cellSize);
    index.depth = depth;
    index.slots = new (std::nothrow) const T *[(size_t)index.cols * index.rows * depth + 1]();
    if (!index.slots)
        return false;
    for (const T *node = list.head; node; node = node->next)
    {
        int c, r;
        if (!valid(*node) || !CellOf(node->x, cellSize, index.cols, c) || !CellOf(node->y, cellSize, index.rows, r))
            continue;
        const T **slot = index.slots + ((size_t)r * index.cols + c) * depth;
        for (int k = 0; k < depth; k++)
        {
            if (!slot[k])
            {
                slot[k] = node;
                break;
            }
        }
    }
    return true;
}

// cells row by row, each row ending in its row-end byte, the file in four full stops; put(f, slots)
// writes one cell from the nodes that stand on it. False when memory is short
template <class T, class Valid, class Put>
static bool WriteGrid(FILE *f, const EntityList<T> &list, int cellSize, int depth, Valid valid, Put put)
{
    CellIndex<T> index;
    if (!IndexCells(index, list, cellSize, depth, valid))
        return false;
    for (int r = 0; r < index.rows; r++)
    {
        for (int c = 0; c < index.cols; c++)
            put(f, index.slots + ((size_t)r * index.cols + c) * depth);
        fputc(GRID_ROW_END, f);
    }
    fputs(GRID_FILE_END, f);
    delete[] index.slots;
    return true;
}

// a value outside its table is written as an empty cell, never as an arbitrary byte
static bool WriteGnd(FILE *f)
{
    auto valid = [](const GroundTile &g) {
        return g.set >= 0 && g.set < GROUND_SETS && g.tile >= 0 && g.tile < GROUND_SHAPES;
    };
    // the first tile found is the base layer, the second the middle, the third the top; written top first
    return WriteGrid(f, grounds, GROUND_CELL_SIZE, 3, valid, [](FILE *out, const GroundTile *const *tiles) {
        for (int layer = 2; layer >= 0; layer--)
        {
            fputc(CellByte(tiles[layer] ? tiles[layer]->set + 1 : 0), out);
            fputc(CellByte(tiles[layer] ? tiles[layer]->tile + 1 : 0), out);
        }
        fputc(GND_CELL_END, out);
    });
}

static bool WriteObs(FILE *f)
{
    auto valid = [](const Obstacle &o) { return o.type >= 0 && o.type < OBSTACLE_TYPES; };
    return WriteGrid(f, obstacles, FINE_CELL_SIZE, 1, valid, [](FILE *out, const Obstacle *const *o) {
        fputc(CellByte(*o ? (*o)->type + 1 : 0), out);
        fputc(CellByte(*o ? DirectionNumber((*o)->angle) : 0), out);
    });
}

static bool WriteDtm(FILE *f)
{
    auto valid = [](const DirtMap &d) {
        return d.p >= 0 && d.p < DIRT_TILES && d.q >= 0 && d.q < DIRT_TILES && d.scale >= 1 && d.scale <= 8;
    };
    return WriteGrid(f, dirtMaps, FINE_CELL_SIZE, 1, valid, [](FILE *out, const DirtMap *const *d) {
        fputc(CellByte(*d ? (*d)->p + 1 : 0), out);
        fputc(CellByte(*d ? (*d)->q + 1 : 0), out);
        fputc(CellByte(*d ? (*d)->scale + 1 : 0), out);
    });
}

static bool WriteObj(FILE *f)
{
    auto valid = [](const LevelObject &o) { return o.type >= 0 && o.type < OBJECT_TYPES; };
    return WriteGrid(f, objects, FINE_CELL_SIZE, 1, valid, [](FILE *out, const LevelObject *const *o) {
        fputc(CellByte(*o ? (*o)->type + 1 : 0), out);
    });
}

// ---- .enm ----

static void WriteEnmRecord(FILE *f, const long (&fields)[ENM_FIELDS])
{
    fputc('\r', f);
    for (int k = 0; k < ENM_FIELDS; k++)
    {
        long v = WholePart((double)fields[k]);
        fprintf(f, "%ld%c", v, k < ENM_FIELDS - 1 ? ENM_FIELD_END : ENM_RECORD_END);
    }
}

// every vehicle before every turret, so each carrier exists when the loader binds its turrets to it
static bool WriteEnm(FILE *f)
{
    fputc(ENM_RECORD_END, f);
    for (const Vehicle *v = vehicles.head; v; v = v->next)
    {
        if (v->type < 0 || v->type >= VEHICLE_TYPES)
            continue;
        const long fields[ENM_FIELDS] = { ENM_VEHICLE, v->vid, v->move == 1 ? 1 : 0, v->type, v->ply,
                                          WholePart(v->x) + 8, WholePart(v->y) + 8, WholeDegrees(v->angle) };
        WriteEnmRecord(f, fields);
    }
    for (const Enemy *e = enemies.head; e; e = e->next)
    {
        if (e->type < 0 || e->type >= ENEMY_TYPES)
            continue;
        // a turret that aims keeps the facing it was placed with; the ride on a carrier goes with a VID
        // above 0 in every field, as the type field says
        bool carried = e->vid > 0;
        const long fields[ENM_FIELDS] = {
            carried ? ENM_CARRIED_TURRET : ENM_FIXED_TURRET,
            e->vid,
            e->move == 1 ? 1 : 0,
            e->type,
            e->ply,
            carried ? WholePart(e->offsetDistance) : WholePart(e->x) + 8,
            carried ? WholeDegrees(e->offsetAngle) : WholePart(e->y) + 8,
            WholeDegrees(e->move == 0 ? e->angle : e->startAngle),
        };
        WriteEnmRecord(f, fields);
    }
    fputc('\r', f);
    fputc(ENM_FILE_END, f);
    return true;
}

// ---- .ini ----

// through the engine's ini functions, pointed at the temporary file, which starts as a copy of the old
// .ini so that every other key of it stays; each value is read back, since the engine does not say when
// it could not write. The engine's ini file is the level's again afterwards, saved or not
static bool WriteIni(const char *iniPath, const std::string &final, const std::string &temp)
{
    bool ok = unlink(temp.c_str()) == 0 || errno == ENOENT;   // a directory standing there stays
    FILE *from = ok ? fopen(final.c_str(), "rb") : 0;
    if (ok && !from && errno != ENOENT)
        ok = false;                                            // an old .ini that cannot be read
    if (from)
    {
        FILE *to = fopen(temp.c_str(), "wb");
        char buf[4096];
        size_t n;
        while (to && (n = fread(buf, 1, sizeof buf, from)) > 0)
            ok = ok && fwrite(buf, 1, n, to) == n;
        ok = ok && to && !ferror(from);
        if (to)
            ok = fclose(to) == 0 && ok;
        fclose(from);
    }
    if (ok)
    {
        hge->System_SetState(HGE_INIFILE, temp.c_str());
        auto put = [&ok](const char *section, const char *key, int value) {
            hge->Ini_SetInt(section, key, value);
            ok = ok && hge->Ini_GetInt(section, key, ~value) == value;
        };
        put(INI_SIZE_SECTION, INI_WIDTH_KEY, levelWidth);
        put(INI_SIZE_SECTION, INI_HEIGHT_KEY, levelHeight);
        for (int slot = 0; slot < MAX_PLAYERS; slot++)
        {
            char key[8];
            snprintf(key, sizeof key, "%d", INI_START_X_KEY + slot);
            put(INI_PLAYERS_SECTION, key, startX[slot]);
            snprintf(key, sizeof key, "%d", INI_START_Y_KEY + slot);
            put(INI_PLAYERS_SECTION, key, startY[slot]);
        }
    }
    hge->System_SetState(HGE_INIFILE, iniPath);
    if (!ok)
    {
        hge->System_Log("Level not saved: %s cannot be written", temp.c_str());
        unlink(temp.c_str());
    }
    return ok;
}

// ---- the save ----

struct DataFile
{
    const char *ext;
    bool (*write)(FILE *f);      // false when memory is short
};

static const DataFile dataFiles[] = {
    { "gnd", WriteGnd }, { "obs", WriteObs }, { "dtm", WriteDtm }, { "obj", WriteObj }, { "enm", WriteEnm },
};
const int DATA_FILES = sizeof dataFiles / sizeof dataFiles[0];
const int LEVEL_FILES = DATA_FILES + 1;   // the .ini last

// writes the file whole under its temporary name; false (the reason in the log, and no temporary file
// left) when it could not
static bool WriteTemporary(const DataFile &file, const std::string &temp)
{
    FILE *f = fopen(temp.c_str(), "wb");
    if (!f)
    {
        hge->System_Log("Level not saved: %s cannot be written (%s)", temp.c_str(), strerror(errno));
        return false;
    }
    bool built = file.write(f);
    bool ok = built && !ferror(f);
    int err = errno;
    ok = fclose(f) == 0 && ok;
    if (ok)
        return true;
    hge->System_Log("Level not saved: %s cannot be written (%s)", temp.c_str(),
                    built ? strerror(err ? err : EIO) : "out of memory");
    unlink(temp.c_str());
    return false;
}

// a rename cannot put a file where a folder or another kind of thing stands; found before anything is
// replaced, it leaves the old level whole
static bool Replaceable(const std::string &final)
{
    struct stat info;
    if (stat(final.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return true;
    hge->System_Log("Level not saved: %s is not a file that can be replaced", final.c_str());
    return false;
}

bool SaveLevel()
{
    int level = dialogLevelNumber;
    char paths[LEVEL_FILES][LEVEL_PATH_SIZE];
    bool named = true;
    for (int i = 0; i < LEVEL_FILES; i++)
        named = LevelPath(paths[i], level, i < DATA_FILES ? dataFiles[i].ext : "ini") && named;
    if (!named)
    {
        hge->System_Log("Level %d not saved: level numbers run from 0 to %d", level, MAX_LEVEL_NUMBER);
        return false;
    }
    const char *iniPath = paths[DATA_FILES];

    // the levels folder may be gone; a folder that already stands is kept as it is
    mkdir(DataPath("levels").c_str(), 0777);

    // all six are written beside their old files first; only when every one is whole does any replace
    // its old file, so a failure leaves the old level whole
    std::string finals[LEVEL_FILES], temps[LEVEL_FILES];
    for (int i = 0; i < LEVEL_FILES; i++)
    {
        finals[i] = DataPath(paths[i]);
        temps[i] = finals[i] + ".tmp";
    }
    int written = 0;
    while (written < DATA_FILES && WriteTemporary(dataFiles[written], temps[written]))
        written++;
    if (written == DATA_FILES && WriteIni(iniPath, finals[DATA_FILES], temps[DATA_FILES]))
        written++;
    bool ok = written == LEVEL_FILES;
    for (int i = 0; ok && i < LEVEL_FILES; i++)
        ok = Replaceable(finals[i]);
    // each rename replaces one file at once, the .ini with the level's size last; the first that fails
    // stops the rest
    int renamed = 0;
    while (ok && renamed < LEVEL_FILES)
    {
        if (rename(temps[renamed].c_str(), finals[renamed].c_str()) != 0)
        {
            hge->System_Log("Level not saved: %s cannot be written (%s)", finals[renamed].c_str(), strerror(errno));
            ok = false;
            break;
        }
        renamed++;
    }
    for (int i = renamed; i < written; i++)
        unlink(temps[i].c_str());
    if (ok)
        hge->System_Log("Level %03d saved to %s", level, finals[DATA_FILES].c_str());
    return ok;
}
