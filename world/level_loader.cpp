// world/level_loader.cpp - reads the six level files into the world and paints the minimap picture
#include "world/level.h"

#include "engine/hgesprite.h"
#include "shell/resources.h"
#include "shell/shell.h"
#include "world/entities.h"

#include <new>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

int startX[MAX_PLAYERS];
int startY[MAX_PLAYERS];

static const float PI = 3.14159265f;

bool LevelPath(char (&path)[LEVEL_PATH_SIZE], int level, const char *ext)
{
    path[0] = 0;
    if (level < 0 || level > MAX_LEVEL_NUMBER)
        return false;
    snprintf(path, sizeof path, "levels//level%03d.%s", level, ext);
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

// ---- grid files ----

static int CellsAcross(int pixels, int cellSize)
{
    return pixels / cellSize + (pixels % cellSize ? 1 : 0);
}

// the bytes of cell (c, r) of a grid file whose rows end in one byte; null past the end of a short file
static const BYTE *GridCell(const LevelFile &file, int cols, int cellBytes, int c, int r)
{
    size_t offset = (size_t)r * ((size_t)cols * cellBytes + 1) + (size_t)c * cellBytes;
    if (!file.data || offset + cellBytes > file.size)
        return 0;
    return file.data + offset;
}

// a cell byte as its small number: '0' is 0, ':' is 10; bytes below '0' give negative values
static int CellValue(BYTE b)
{
    return (int)b - '0';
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
        levelWidth = ClampInt(hge->Ini_GetInt("LevelSize", "Width", DEFAULT_LEVEL_WIDTH), 0, MAX_LEVEL_SIZE);
        levelHeight = ClampInt(hge->Ini_GetInt("LevelSize", "Height", DEFAULT_LEVEL_HEIGHT), 0, MAX_LEVEL_SIZE);
    }
    for (int slot = 0; slot < MAX_PLAYERS; slot++)
    {
        startX[slot] = startY[slot] = DEFAULT_START;
        if (!named)
            continue;
        char key[8];
        snprintf(key, sizeof key, "%d", 100 + slot);
        startX[slot] = ClampInt(hge->Ini_GetInt("Players", key, DEFAULT_START), -MAX_LEVEL_SIZE, MAX_LEVEL_SIZE);
        snprintf(key, sizeof key, "%d", 200 + slot);
        startY[slot] = ClampInt(hge->Ini_GetInt("Players", key, DEFAULT_START), -MAX_LEVEL_SIZE, MAX_LEVEL_SIZE);
    }
}

// ---- .enm ----

struct TurretKind
{
    float shotSpeed;             // Cfirespeed
    int firstReloadBound;        // CSTGA
    int reloadLimit;             // CSTGM
    int range;                   // CSight
};

static const TurretKind turretKinds[ENEMY_TYPES] = {
    { 8.0f, 50, 50, 300 },
    { 7.0f, 60, 60, 650 },
    { 3.0f, 40, 40, 450 },
    { 8.0f, 50, 50, 300 },
};

struct VehicleKind
{
    float accel;
    int life;
};

static const VehicleKind vehicleKinds[VEHICLE_TYPES] = {
    { 10, 100 }, { 5, 350 }, { 9, 150 }, { 11, 80 }, { 14, 200 },
};

enum { ENM_TYPE = 1, ENM_ID, ENM_MOVE, ENM_PIC, ENM_PLY, ENM_X, ENM_Y, ENM_ANGLE, ENM_FIELDS = ENM_ANGLE };
const int ENM_MAX_DIGITS = 5;

// creates the entity of one complete record; false for a record type that ends all creation
static bool CreateEnmRecord(const int (&f)[ENM_FIELDS + 1])
{
    int type = f[ENM_TYPE], pic = f[ENM_PIC];
    float angle = f[ENM_ANGLE] * PI / 180;
    if (type == 1)
    {
        if (pic >= 0 && pic < VEHICLE_TYPES)
            AddVehicle(pic, f[ENM_PLY], f[ENM_ID], f[ENM_MOVE], (float)f[ENM_X] - 8, (float)f[ENM_Y] - 8, angle,
                       vehicleKinds[pic].accel, vehicleKinds[pic].life);
        return true;
    }
    if (type == 0 || type == 2)
    {
        if (pic < 0 || pic >= ENEMY_TYPES)
            return true;
        const TurretKind &k = turretKinds[pic];
        float x = type == 0 ? (float)f[ENM_X] - 8 : (float)f[ENM_X];
        float y = type == 0 ? (float)f[ENM_Y] - 8 : f[ENM_Y] * PI / 180;
        AddEnemy(pic, f[ENM_PLY], f[ENM_MOVE], f[ENM_ID], x, y, angle, 0, k.shotSpeed, 0.99f, 100, 5, 1.0f,
                 rand() % k.firstReloadBound, k.reloadLimit, k.range);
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
        if (b == '|')
            break;
        if (b == ';' || b == ',')
        {
            i += b == ';' ? 2 : 1;          // ';' is followed by the CR that opens the next record
            if (field >= 1 || b == ',')
            {
                if (digits == 0 || numberBad)
                    recordBad = true;
                if (field >= 1 && field <= ENM_FIELDS)
                    fields[field] = negative ? -value : value;
                else
                    recordBad = true;
                if (b == ';')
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

struct GroundKind
{
    float friction;
    float damage;
    DWORD color;
};

// by set number 1..12
static const GroundKind groundKinds[GROUND_SETS] = {
    { 0.93f, 0, ARGB(255, 0, 255, 0) },
    { 0.97f, 0, ARGB(255, 195, 80, 30) },
    { 1.0f, 0, ARGB(255, 190, 190, 190) },
    { 1.1f, 0, ARGB(255, 235, 235, 235) },
    { 1.1f, 0, ARGB(255, 235, 235, 235) },
    { 0.93f, 0, ARGB(255, 0, 255, 0) },
    { 0.97f, 0, ARGB(255, 195, 80, 30) },
    { 0.73f, 0.02f, ARGB(255, 0, 0, 255) },
    { 1.0f, 0, ARGB(255, 190, 190, 190) },
    { 1.0f, 0, ARGB(255, 190, 190, 190) },
    { 0.85f, 0, ARGB(255, 255, 255, 0) },
    { 1.0f, 0, ARGB(255, 190, 190, 190) },
};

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
    int cols = CellsAcross(levelWidth, 64), rows = CellsAcross(levelHeight, 64);
    DWORD color = 0;             // carries over from cell to cell
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, 7, c, r);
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
                const GroundKind &g = groundKinds[set[k] - 1];
                color = g.color;
                AddGroundTile(layers, set[k] - 1, tile[k] - 1, 0, x, y, g.friction, 100, g.damage, 0);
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

struct ObstacleKind
{
    int life;
    float damageFactor;
    float contactDamage;
    bool randomAngle;
};

// by type number 1..32
static ObstacleKind ObstacleKindOf(int t)
{
    switch (t)
    {
    case 4: return { 75, 1.0f, 0, false };
    case 6: return { 90, 1.0f, 0.5f, false };
    case 17: case 18: case 19: return { 45, 1.0f, 0.3f, false };
    case 20: case 21: case 22: return { 450, 1.0f, 0.1f, false };
    case 23: case 24: case 26: case 27: return { 300, 1.0f, 0.4f, true };
    default: return { 100, 0, 0, false };
    }
}

static const float directionAngles[4] = { 0, 1.5707964f, 3.1415927f, 4.712389f };

static void ReadObs(const LevelFile &file)
{
    int cols = CellsAcross(levelWidth, 16), rows = CellsAcross(levelHeight, 16);
    float angle = 0;             // carries over to cells whose direction byte is not 1..4
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, 2, c, r);
            if (!cell)
                return;
            int t = CellValue(cell[0]), d = CellValue(cell[1]);
            if (d >= 1 && d <= 4)
                angle = directionAngles[d - 1];
            if (t < 1 || t > OBSTACLE_TYPES)
                continue;
            ObstacleKind k = ObstacleKindOf(t);
            if (k.randomAngle)
                angle = (rand() % 360) * PI / 180;
            AddObstacle(t - 1, 0, 16.0f * c + 8, 16.0f * r + 8, angle, k.life, k.contactDamage, k.damageFactor);
        }
    }
}

// ---- .dtm ----

static void ReadDtm(const LevelFile &file)
{
    int cols = CellsAcross(levelWidth, 16), rows = CellsAcross(levelHeight, 16);
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, 3, c, r);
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
    int cols = CellsAcross(levelWidth, 16), rows = CellsAcross(levelHeight, 16);
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < cols; c++)
        {
            const BYTE *cell = GridCell(file, cols, 1, c, r);
            if (!cell)
                return;
            int t = CellValue(cell[0]);
            if (t < 1 || t > OBJECT_TYPES)
                continue;
            // crates 1..3 and 6..11 can be shot and pushed; exits, teleporters, keys, mines and the
            // crates 12..21 hold out
            bool soft = (t >= 1 && t <= 3) || (t >= 6 && t <= 11);
            AddObject(t - 1, 0, 16.0f * c + 8, 16.0f * r + 8, 0, 0, 0.95f, soft ? 30 : 100, 0, soft ? 1.0f : 0);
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
