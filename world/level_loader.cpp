// world/level_loader.cpp - reads the six level files into the world and paints the minimap picture
#include "world/level.h"

#include "assets/assets.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

#include <new>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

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
};

static LevelFile LoadLevelFile(int level, const char *ext)
{
    LevelFile file = { 0, 0 };
    char path[LEVEL_PATH_SIZE];
    if (!LevelPath(path, level, ext))
        return file;
    DWORD size = 0;
    file.data = (const BYTE *)hge->Resource_Load(path, &size);
    file.size = file.data ? size : 0;
    return file;
}

static void FreeLevelFile(LevelFile &file)
{
    if (file.data)
        hge->Resource_Free((void *)file.data);
    file.data = 0;
    file.size = 0;
}

bool LevelExists(int level)
{
    static const char *const extensions[] = { "ini", "gnd", "enm", "obs", "dtm", "obj" };
    for (const char *ext : extensions)
    {
        LevelFile file = LoadLevelFile(level, ext);
        bool there = file.data != 0;
        FreeLevelFile(file);
        if (there)
            return true;
    }
    return false;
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

// ---- .ini ----

static int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

static void ReadLevelIni(int level)
{
    char path[LEVEL_PATH_SIZE];
    bool named = LevelPath(path, level, "ini");
    if (named)
        hge->System_SetState(HGE_INIFILE, path);
    // a size beyond the bounds would make grids no file can hold and a minimap nobody can see
    levelWidth = DEFAULT_LEVEL_WIDTH;
    levelHeight = DEFAULT_LEVEL_HEIGHT;
    if (named)
    {
        levelWidth = ClampInt(hge->Ini_GetInt(INI_SIZE_SECTION, INI_WIDTH_KEY, DEFAULT_LEVEL_WIDTH), 0, MAX_LEVEL_SIZE);
        levelHeight =
            ClampInt(hge->Ini_GetInt(INI_SIZE_SECTION, INI_HEIGHT_KEY, DEFAULT_LEVEL_HEIGHT), 0, MAX_LEVEL_SIZE);
    }
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
    {
        startX[slot] = startY[slot] = DEFAULT_START;
        if (!named)
            continue;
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
// digits or another character, or with other than eight numbers, is skipped
static void ReadEnm(const LevelFile &file)
{
    int fields[ENM_FIELDS + 1] = { 0 };
    int field = 0;               // numbers read into the record so far
    bool recordBad = false;
    bool ended = false;          // an unknown record type stops all later records
    int value = 0, digits = 0;
    bool negative = false, numberBad = false, afterSeparator = true;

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
                    if (field == ENM_FIELDS && !recordBad && !ended)
                        ended = !CreateEnmRecord(fields);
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
    int cols = CellsAcross(levelWidth, GROUND_CELL_SIZE), rows = CellsAcross(levelHeight, GROUND_CELL_SIZE);
    DWORD color = 0;             // carries over from cell to cell
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, GND_CELL_BYTES, c, r);
            if (!cell)
                return;
            // top, middle, base; a layer whose set or tile lies outside the tables counts as empty
            int set[3], tile[3];
            for (int k = 0; k < 3; k++)
            {
                set[k] = CellValue(cell[2 * k]);
                tile[k] = CellValue(cell[2 * k + 1]);
                if (set[k] < 1 || set[k] > GROUND_SETS || tile[k] < 1 || tile[k] > GROUND_SHAPES)
                    set[k] = 0;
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
        }
    }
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
    int cols = CellsAcross(levelWidth, FINE_CELL_SIZE), rows = CellsAcross(levelHeight, FINE_CELL_SIZE);
    float angle = 0;             // carries over to cells whose direction byte is not 1..4
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, OBS_CELL_BYTES, c, r);
            if (!cell)
                return;
            int t = CellValue(cell[0]), d = CellValue(cell[1]);
            if (d >= 1 && d <= 4)
                angle = directionAngles[d - 1];
            if (t >= 1)
                AddObstacleFromLevel(t - 1, 16.0f * c + 8, 16.0f * r + 8, angle);
        }
    }
}

// ---- .dtm ----

static void ReadDtm(const LevelFile &file)
{
    int cols = CellsAcross(levelWidth, FINE_CELL_SIZE), rows = CellsAcross(levelHeight, FINE_CELL_SIZE);
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, DTM_CELL_BYTES, c, r);
            if (!cell)
                return;
            int a = CellValue(cell[0]), b = CellValue(cell[1]), s = CellValue(cell[2]);
            if (a < 1 || a > DIRT_TILES || b < 1 || b > DIRT_TILES || s < 2 || s > 9)
                continue;
            AddDirtMap(a - 1, b - 1, s - 1, 16.0f * c + 8, 16.0f * r + 8);
        }
    }
}

// ---- .obj ----

static void ReadObj(const LevelFile &file)
{
    int cols = CellsAcross(levelWidth, FINE_CELL_SIZE), rows = CellsAcross(levelHeight, FINE_CELL_SIZE);
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, OBJ_CELL_BYTES, c, r);
            if (!cell)
                return;
            int t = CellValue(cell[0]);
            if (t >= 1)
                AddObjectFromLevel(t - 1, 16.0f * c + 8, 16.0f * r + 8);
        }
    }
}

// ---- the load ----

void LoadLevel()
{
    int level = firstLoad ? 0 : levelNumber;

    ReadLevelIni(level);

    LevelFile enm = LoadLevelFile(level, "enm");
    ReadEnm(enm);
    FreeLevelFile(enm);

    MinimapPixels map = { 0, 0, 0 };
    map.pixels = hge->Texture_Lock(minimapTexture, false);
    if (map.pixels)
    {
        map.width = hge->Texture_GetWidth(minimapTexture);
        map.height = hge->Texture_GetHeight(minimapTexture);
    }
    LevelFile gnd = LoadLevelFile(level, "gnd");
    ReadGnd(gnd, map);
    FreeLevelFile(gnd);
    MakeMinimapSprite();
    if (map.pixels)
        hge->Texture_Unlock(minimapTexture);

    LevelFile obs = LoadLevelFile(level, "obs");
    ReadObs(obs);
    FreeLevelFile(obs);

    LevelFile dtm = LoadLevelFile(level, "dtm");
    ReadDtm(dtm);
    FreeLevelFile(dtm);

    LevelFile obj = LoadLevelFile(level, "obj");
    ReadObj(obj);
    FreeLevelFile(obj);

    firstLoad = 0;
}
