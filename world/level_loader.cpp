// world/level_loader.cpp - reads the six level files into the world and paints the minimap picture
#include "world/level.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

#include <new>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int startX[MAX_PLAYERS];
int startY[MAX_PLAYERS];
static_assert(LEVEL_START_SLOTS == MAX_PLAYERS, "a level has one start point per player slot");

bool LevelPath(char (&path)[LEVEL_PATH_SIZE], int level, const char *ext)
{
    path[0] = 0;
    if (level < 0 || level > MAX_LEVEL_NUMBER)
        return false;
    snprintf(path, sizeof path, LEVEL_PATH_FORMAT, level, ext);
    return true;
}

// ---- file bytes ----

struct LevelFile
{
    const BYTE *data;            // null when the file is missing
    size_t size;
    char path[LEVEL_PATH_SIZE];  // empty for a level number outside the file names
};

// a level lacks none of its six files, so a missing one gets a line saying what the level goes without;
// a null without asks quietly
static LevelFile LoadLevelFile(int level, const char *ext, const char *without)
{
    LevelFile file = { 0, 0, { 0 } };
    if (!LevelPath(file.path, level, ext))
        return file;
    DWORD size = 0;
    file.data = (const BYTE *)hge->Resource_Load(file.path, &size);
    file.size = file.data ? size : 0;
    if (!file.data && without)
        hge->System_Log("Level file %s is missing: the level has no %s", file.path, without);
    return file;
}

static void FreeLevelFile(LevelFile &file)
{
    if (file.data)
        hge->Resource_Free((void *)file.data);
    file.data = 0;
    file.size = 0;
}

static const char *const levelFileExtensions[] = { "ini", "gnd", "enm", "obs", "dtm", "obj" };

bool LevelExists(int level)
{
    for (const char *ext : levelFileExtensions)
    {
        LevelFile file = LoadLevelFile(level, ext, 0);
        bool there = file.data != 0;
        FreeLevelFile(file);
        if (there)
            return true;
    }
    return false;
}

void LogLevelNotStarted(int level)
{
    char path[LEVEL_PATH_SIZE];
    if (!LevelPath(path, level, levelFileExtensions[0]))
    {
        hge->System_Log("Level %d has no files, levels are numbered 0 to %d: it is not started", level,
                        MAX_LEVEL_NUMBER);
        return;
    }
    for (const char *ext : levelFileExtensions)
    {
        LevelPath(path, level, ext);
        hge->System_Log("Level file %s is missing: level %d is not started", path, level);
    }
}

// ---- grid files ----

// the bytes of cell (c, r) of a grid file whose rows end in one byte; null past the end of a short file
static const BYTE *GridCell(const LevelFile &file, int cols, int cellBytes, int c, int r)
{
    size_t offset = (size_t)r * ((size_t)cols * cellBytes + 1) + (size_t)c * cellBytes;
    if (!file.data || offset + cellBytes > file.size)
        return 0;
    return file.data + offset;
}

// what a grid file held that its grid cannot use
struct GridDamage
{
    int rows;                    // rows of the level's grid
    int endRow;                  // -1, or the row in which the file ends early
    int misplacedRows;           // rows whose end byte lies elsewhere: the file is of another size
    int damagedCells;            // cells with values outside the format
};

// one line when the file is there but its grid does not fit the level or holds unknown values
static void LogGridDamage(const LevelFile &file, const GridDamage &d)
{
    if (!file.data || (d.endRow < 0 && d.misplacedRows == 0 && d.damagedCells == 0))
        return;
    char parts[160] = "";
    size_t n = 0;
    if (d.endRow >= 0)
        n = snprintf(parts, sizeof parts, "it ends in row %d of %d", d.endRow + 1, d.rows);
    if (d.misplacedRows > 0 && n < sizeof parts)
        n += snprintf(parts + n, sizeof parts - n, "%s%d row%s not end where the level's size puts them",
                      n ? ", " : "", d.misplacedRows, d.misplacedRows == 1 ? " does" : "s do");
    if (d.damagedCells > 0 && n < sizeof parts)
        n += snprintf(parts + n, sizeof parts - n, "%s%d cell%s unknown values", n ? ", " : "", d.damagedCells,
                      d.damagedCells == 1 ? " holds" : "s hold");
    hge->System_Log("Level file %s is damaged or not of the level's size %d by %d: %s; those cells are left empty",
                    file.path, levelWidth, levelHeight, parts);
}

// walks the cells of the level's grid, row by row, handing each cell's bytes to readCell, which returns
// false for a cell holding unknown values. a row whose end byte is not a row end belongs to a file of
// another size (or a damaged one) and is not read: reading it shifted would scatter its cells
template <class ReadCell>
static void ReadGrid(const LevelFile &file, int cellSize, int cellBytes, ReadCell readCell)
{
    int cols = CellsAcross(levelWidth, cellSize), rows = CellsAcross(levelHeight, cellSize);
    GridDamage damage = { rows, -1, 0, 0 };
    size_t rowBytes = (size_t)cols * cellBytes + 1;
    for (int r = 0; r < rows && damage.endRow < 0; r++)
    {
        size_t rowEnd = (size_t)r * rowBytes + rowBytes - 1;
        if (file.data && rowEnd < file.size && file.data[rowEnd] != GRID_ROW_END && file.data[rowEnd] != '\n')
        {
            damage.misplacedRows++;
            continue;
        }
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, cellBytes, c, r);
            if (!cell)
            {
                damage.endRow = r;
                break;
            }
            if (!readCell(cell, c, r))
                damage.damagedCells++;
        }
    }
    LogGridDamage(file, damage);
}

// ---- .ini ----

static int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// a value from a damaged file, fit for a log line: at most 24 bytes, anything unprintable as '?'
static void Printable(char (&out)[25], const char *text)
{
    int n = 0;
    for (; text[n] && n < 24; n++)
        out[n] = text[n] >= 32 && text[n] < 127 ? text[n] : '?';
    out[n] = 0;
}

// an optional sign and decimal digits, nothing else
static bool WholeNumber(const char *text)
{
    if (*text == '-' || *text == '+')
        text++;
    if (*text < '0' || *text > '9')
        return false;
    while (*text >= '0' && *text <= '9')
        text++;
    return *text == 0;
}

// Width or Height of [LevelSize]: a whole number from 0 to MAX_LEVEL_SIZE. anything else makes grids no
// file holds, so the default stands in and what was wrong is added to problems
static int ReadLevelSize(const char *key, int defaultSize, char (&problems)[160])
{
    size_t n = strlen(problems);
    const char *sep = n ? ", " : "";
    const char *text = hge->Ini_GetString(INI_SIZE_SECTION, key, 0);
    if (!text)
    {
        snprintf(problems + n, sizeof problems - n, "%sno %s", sep, key);
        return defaultSize;
    }
    char shown[25];
    Printable(shown, text);
    int size = hge->Ini_GetInt(INI_SIZE_SECTION, key, defaultSize);
    if (!WholeNumber(text))
        snprintf(problems + n, sizeof problems - n, "%s%s \"%s\" is not a whole number", sep, key, shown);
    else if (size < 0 || size > MAX_LEVEL_SIZE)
        snprintf(problems + n, sizeof problems - n, "%s%s %s lies outside 0 to %d", sep, key, shown, MAX_LEVEL_SIZE);
    else
        return size;
    return defaultSize;
}

static void ReadLevelIni(int level)
{
    levelWidth = DEFAULT_LEVEL_WIDTH;
    levelHeight = DEFAULT_LEVEL_HEIGHT;
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
        startX[slot] = startY[slot] = DEFAULT_START;
    char path[LEVEL_PATH_SIZE];
    if (!LevelPath(path, level, "ini"))
        return;
    hge->System_SetState(HGE_INIFILE, path);
    void *bytes = hge->Resource_Load(path);
    if (!bytes)
    {
        hge->System_Log("Level file %s is missing: the level is %d by %d pixels and every start point is "
                        "(%d, %d)", path, levelWidth, levelHeight, DEFAULT_START, DEFAULT_START);
        return;
    }
    hge->Resource_Free(bytes);

    char problems[160] = "";
    levelWidth = ReadLevelSize(INI_WIDTH_KEY, DEFAULT_LEVEL_WIDTH, problems);
    levelHeight = ReadLevelSize(INI_HEIGHT_KEY, DEFAULT_LEVEL_HEIGHT, problems);
    if (problems[0])
        hge->System_Log("Level file %s is damaged: %s; the level is %d by %d pixels", path, problems, levelWidth,
                        levelHeight);
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
    {
        char key[8];
        snprintf(key, sizeof key, "%d", INI_START_X_KEY + slot);
        startX[slot] =
            ClampInt(hge->Ini_GetInt(INI_PLAYERS_SECTION, key, DEFAULT_START), -MAX_LEVEL_SIZE, MAX_LEVEL_SIZE);
        snprintf(key, sizeof key, "%d", INI_START_Y_KEY + slot);
        startY[slot] =
            ClampInt(hge->Ini_GetInt(INI_PLAYERS_SECTION, key, DEFAULT_START), -MAX_LEVEL_SIZE, MAX_LEVEL_SIZE);
    }
}

// ---- .enm ----

// creates the entity of one complete record; false for a record type that ends all creation
static bool CreateEnmRecord(const int (&f)[ENM_FIELDS + 1])
{
    int type = f[ENM_TYPE], pic = f[ENM_PIC];
    float angle = f[ENM_ANGLE] * PI / 180;
    switch (type)
    {
    case ENM_VEHICLE:
        AddVehicleFromLevel(pic, f[ENM_PLY], f[ENM_ID], f[ENM_MOVE], (float)f[ENM_X] - 8, (float)f[ENM_Y] - 8,
                            angle);
        return true;
    case ENM_FIXED_TURRET:
        AddEnemyFromLevel(pic, f[ENM_PLY], f[ENM_MOVE], f[ENM_ID], (float)f[ENM_X] - 8, (float)f[ENM_Y] - 8, angle);
        return true;
    case ENM_CARRIED_TURRET:
        // a carried turret stands at a distance and an angle from its vehicle's centre
        AddEnemyFromLevel(pic, f[ENM_PLY], f[ENM_MOVE], f[ENM_ID], (float)f[ENM_X], f[ENM_Y] * PI / 180, angle);
        return true;
    }
    return false;
}

// records of eight numbers between ';' separators; a record with a number of no digits, more than five
// digits or another character, or with other than eight numbers, is skipped. one line tells what of a
// present file was skipped or left unmade
static void ReadEnm(const LevelFile &file)
{
    int fields[ENM_FIELDS + 1] = { 0 };
    int field = 0;               // numbers read into the record so far
    bool recordBad = false;
    bool ended = false;          // an unknown record type stops all later records
    int endingType = 0;
    int value = 0, digits = 0;
    bool negative = false, numberBad = false, afterSeparator = true;
    int skipped = 0, unmade = 0;

    size_t i = 0;
    while (i < file.size)
    {
        BYTE b = file.data[i];
        if (b == ENM_FILE_END)
            break;
        if (b == ENM_RECORD_END || b == ENM_FIELD_END)
        {
            i += b == ENM_RECORD_END ? 2 : 1;   // a record's end is followed by the CR that opens the next one
            if (field >= 1 || b == ENM_FIELD_END)
            {
                if (digits == 0 || numberBad)
                    recordBad = true;
                if (field >= 1 && field <= ENM_FIELDS)
                    fields[field] = negative ? -value : value;
                else
                    recordBad = true;
                if (b == ENM_RECORD_END)
                {
                    if (field != ENM_FIELDS || recordBad)
                        skipped++;
                    else if (ended)
                        unmade++;
                    else if (!CreateEnmRecord(fields))
                    {
                        ended = true;
                        endingType = fields[ENM_TYPE];
                    }
                    field = 0;
                    recordBad = false;
                }
            }
            field++;
            value = digits = 0;
            negative = numberBad = false;
            afterSeparator = true;
            continue;
        }
        if (b == '\r' || b == '\n' || b == ' ' || b == '\t')
        {
            i++;                            // line breaks of hand-written files are not part of a number
            continue;
        }
        if (b == '-' && afterSeparator)
            negative = true;
        else if (b >= '0' && b <= '9' && digits < ENM_MAX_DIGITS)
        {
            value = value * 10 + (b - '0');
            digits++;
        }
        else
            numberBad = true;
        afterSeparator = false;
        i++;
    }
    if (field > 1 || digits > 0)
        skipped++;                          // a record the file ends inside
    if (!file.data || (skipped == 0 && !ended))
        return;
    char parts[160] = "";
    int n = 0;
    if (skipped)
        n = snprintf(parts, sizeof parts, "%d record%s cannot be read", skipped, skipped == 1 ? "" : "s");
    if (ended)
        snprintf(parts + n, sizeof parts - n, "%sa record of the unknown type %d leaves out itself and the %d "
                 "records after it", n ? ", " : "", endingType, unmade);
    hge->System_Log("Level file %s is damaged: %s; the other vehicles and turrets are loaded", file.path, parts);
}

// ---- .gnd and the minimap ----

const int MINIMAP_WIDTH = 190;
const int MINIMAP_HEIGHT = 160;

struct MinimapPixels
{
    DWORD *pixels;               // null when the texture could not be locked
    int width, height;
};

static void PaintMinimap(MinimapPixels &map, int px, int py, DWORD color)
{
    if (map.pixels && px >= 0 && py >= 0 && px < map.width && py < map.height)
        map.pixels[(size_t)py * map.width + px] = color;
}

static void ReadGnd(const LevelFile &file, MinimapPixels &map)
{
    DWORD color = 0;             // carries over from cell to cell
    ReadGrid(file, GROUND_CELL_SIZE, GND_CELL_BYTES, [&](const BYTE *cell, int c, int r) {
        // top, middle, base; a layer whose set or tile lies outside the tables counts as empty
        int set[3], tile[3];
        bool known = true;
        for (int k = 0; k < 3; k++)
        {
            set[k] = CellValue(cell[2 * k]);
            tile[k] = CellValue(cell[2 * k + 1]);
            if (set[k] == 0)
                continue;
            if (set[k] < 1 || set[k] > GROUND_SETS || tile[k] < 1 || tile[k] > GROUND_SHAPES)
            {
                set[k] = 0;
                known = false;
            }
        }
        int layers = set[0] ? 3 : (set[1] ? 2 : 1);
        float x = 64.0f * c + 32, y = 64.0f * r + 32;
        for (int k = 0; k < 3; k++)
        {
            if (!set[k])
                continue;
            color = GroundMinimapColor(set[k] - 1);
            AddGroundTileFromLevel(layers, set[k] - 1, tile[k] - 1, x, y);
        }
        PaintMinimap(map, 2 * c, 2 * r, color);
        PaintMinimap(map, 2 * c + 1, 2 * r, color);
        PaintMinimap(map, 2 * c, 2 * r + 1, color);
        PaintMinimap(map, 2 * c + 1, 2 * r + 1, color);
        return known;
    });
}

static void MakeMinimapSprite()
{
    delete minimapSprite;
    minimapSprite = new (std::nothrow) hgeSprite(minimapTexture, 0, 0, MINIMAP_WIDTH, MINIMAP_HEIGHT);
    if (minimapSprite)
    {
        minimapSprite->SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
        minimapSprite->SetHotSpot(0, 0);
    }
}

// ---- .obs ----

static const float directionAngles[4] = { 0, 1.5707964f, 3.1415927f, 4.712389f };

static void ReadObs(const LevelFile &file)
{
    float angle = 0;             // carries over to cells whose direction byte is not 1..4
    ReadGrid(file, FINE_CELL_SIZE, OBS_CELL_BYTES, [&](const BYTE *cell, int c, int r) {
        int t = CellValue(cell[0]), d = CellValue(cell[1]);
        if (d >= 1 && d <= 4)
            angle = directionAngles[d - 1];
        if (t >= 1)
            AddObstacleFromLevel(t - 1, 16.0f * c + 8, 16.0f * r + 8, angle);
        return t >= 0 && t <= OBSTACLE_TYPES;
    });
}

// ---- .dtm ----

static void ReadDtm(const LevelFile &file)
{
    ReadGrid(file, FINE_CELL_SIZE, DTM_CELL_BYTES, [&](const BYTE *cell, int c, int r) {
        int a = CellValue(cell[0]), b = CellValue(cell[1]), s = CellValue(cell[2]);
        if (a == 0)
            return true;
        if (a < 1 || a > DIRT_TILES || b < 1 || b > DIRT_TILES || s < 2 || s > 9)
            return false;
        AddDirtMap(a - 1, b - 1, s - 1, 16.0f * c + 8, 16.0f * r + 8);
        return true;
    });
}

// ---- .obj ----

static void ReadObj(const LevelFile &file)
{
    ReadGrid(file, FINE_CELL_SIZE, OBJ_CELL_BYTES, [&](const BYTE *cell, int c, int r) {
        int t = CellValue(cell[0]);
        if (t >= 1)
            AddObjectFromLevel(t - 1, 16.0f * c + 8, 16.0f * r + 8);
        return t >= 0 && t <= OBJECT_TYPES;
    });
}

// ---- the load ----

void LoadLevel()
{
    int level = firstLoad ? 0 : levelNumber;
    if (level < 0 || level > MAX_LEVEL_NUMBER)
        hge->System_Log("Level %d has no files, levels are numbered 0 to %d: the level is empty", level,
                        MAX_LEVEL_NUMBER);

    ReadLevelIni(level);

    LevelFile enm = LoadLevelFile(level, "enm", "vehicles or turrets");
    ReadEnm(enm);
    FreeLevelFile(enm);
    PlaceRiders();   // the title scene and the countdown move nothing, so riders start on their carriers

    // the picture starts clear, so a smaller level shows nothing of the level before it
    MinimapPixels map = { 0, 0, 0 };
    map.pixels = hge->Texture_Lock(minimapTexture, false);
    if (map.pixels)
    {
        map.width = hge->Texture_GetWidth(minimapTexture);
        map.height = hge->Texture_GetHeight(minimapTexture);
        memset(map.pixels, 0, (size_t)map.width * map.height * sizeof(DWORD));
    }
    LevelFile gnd = LoadLevelFile(level, "gnd", "ground");
    ReadGnd(gnd, map);
    FreeLevelFile(gnd);
    MakeMinimapSprite();
    if (map.pixels)
        hge->Texture_Unlock(minimapTexture);

    LevelFile obs = LoadLevelFile(level, "obs", "obstacles");
    ReadObs(obs);
    FreeLevelFile(obs);

    LevelFile dtm = LoadLevelFile(level, "dtm", "dirt overlays");
    ReadDtm(dtm);
    FreeLevelFile(dtm);

    LevelFile obj = LoadLevelFile(level, "obj", "objects");
    ReadObj(obj);
    FreeLevelFile(obj);

    firstLoad = 0;
}
