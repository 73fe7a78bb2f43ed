// tools/levelgen.cpp - writes the six files of a level from a short text description (data/levels/README.txt)
#include "world/level_format.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

const int MAX_CELLS = MAX_LEVEL_TILES;   // ground cells across and down, as the loader accepts
const int PLAYER_SLOTS = LEVEL_START_SLOTS;
const int FINE_CELLS_PER_GROUND_CELL = GROUND_CELL_SIZE / FINE_CELL_SIZE;

struct Layer
{
    int set;                             // ground set number 1..12, 0 empty
    int tile;                            // piece number 1..9
};

struct GroundCell
{
    Layer base, middle, top;
};

struct ObstacleCell { int type, dir; };  // type number 1..32, direction number 1..4
struct DirtCell { int p, q, scale; };    // numbers as in the file: 1..4, 1..4, 2..9

struct EnmRecord { int f[ENM_FIELDS]; };

struct Level
{
    int width = 0, height = 0;           // ground cells
    std::map<char, int> legend;          // map character -> ground set number
    std::vector<int> baseSet;            // per ground cell
    std::vector<int> overlaySet;         // per ground cell, 0 none
    std::vector<ObstacleCell> obstacles; // per 16-px cell
    std::vector<DirtCell> dirt;
    std::vector<int> objects;
    std::vector<EnmRecord> vehicles, turrets;
    int startX[PLAYER_SLOTS], startY[PLAYER_SLOTS];
};

struct Reader
{
    const char *file;
    int line;
    bool bad;
};

void Fail(Reader &r, const char *what)
{
    fprintf(stderr, "%s:%d: %s\n", r.file, r.line, what);
    r.bad = true;
}

std::vector<std::string> Words(const std::string &text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            i++;
        if (i >= text.size() || text[i] == '#')
            break;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t')
            j++;
        words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

// the numbers after the command word; false (and a message) when one is missing, extra or not a number
bool Numbers(Reader &r, const std::vector<std::string> &w, int least, int most, std::vector<int> &out)
{
    int n = (int)w.size() - 1;
    if (n < least || n > most)
    {
        Fail(r, "wrong number of values");
        return false;
    }
    out.clear();
    for (int i = 1; i <= n; i++)
    {
        char *end = 0;
        long v = strtol(w[i].c_str(), &end, 10);
        if (*end || v < -99999 || v > 99999)
        {
            Fail(r, "not a whole number of at most five digits");
            return false;
        }
        out.push_back((int)v);
    }
    return true;
}

bool InRange(Reader &r, int v, int lo, int hi, const char *what)
{
    if (v >= lo && v <= hi)
        return true;
    char message[96];
    snprintf(message, sizeof message, "%s %d is outside %d..%d", what, v, lo, hi);
    Fail(r, message);
    return false;
}

int Cols16(const Level &l) { return l.width * FINE_CELLS_PER_GROUND_CELL; }
int Rows16(const Level &l) { return l.height * FINE_CELLS_PER_GROUND_CELL; }

bool Cell16(Reader &r, const Level &l, int c, int row)
{
    return InRange(r, c, 0, Cols16(l) - 1, "column") && InRange(r, row, 0, Rows16(l) - 1, "row");
}

// a point in pixels must lie inside the level, or the game places its tank or vehicle off the map
bool InLevel(Reader &r, const Level &l, int x, int y)
{
    return InRange(r, x, 0, l.width * GROUND_CELL_SIZE - 1, "x") && InRange(r, y, 0, l.height * GROUND_CELL_SIZE - 1, "y");
}

void PutObstacle(Reader &r, Level &l, int t, int c, int row, int dir)
{
    if (InRange(r, t, 1, 32, "obstacle type") && InRange(r, dir, 1, 4, "direction") && Cell16(r, l, c, row))
        l.obstacles[(size_t)row * Cols16(l) + c] = { t, dir };
}

// reads one map of `height` lines after a map command; every character must be in the legend or '.'
bool ReadMap(Reader &r, FILE *in, Level &l, std::vector<int> &cells, bool dotIsEmpty)
{
    char buf[1024];
    for (int row = 0; row < l.height; row++)
    {
        if (!fgets(buf, sizeof buf, in))
        {
            Fail(r, "the map ends early");
            return false;
        }
        r.line++;
        std::string text = buf;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if ((int)text.size() != l.width)
        {
            Fail(r, "a map line must be as long as the level is wide");
            return false;
        }
        for (int c = 0; c < l.width; c++)
        {
            char ch = text[c];
            if (ch == '.' && dotIsEmpty)
            {
                cells[(size_t)row * l.width + c] = 0;
                continue;
            }
            auto it = l.legend.find(ch);
            if (it == l.legend.end())
            {
                Fail(r, "a map character without a legend line");
                return false;
            }
            cells[(size_t)row * l.width + c] = it->second;
        }
    }
    return true;
}

bool ReadDescription(const char *path, Level &l)
{
    Reader r = { path, 0, false };
    FILE *in = fopen(path, "r");
    if (!in)
    {
        fprintf(stderr, "%s: cannot be read\n", path);
        return false;
    }
    for (int i = 0; i < PLAYER_SLOTS; i++)
        l.startX[i] = l.startY[i] = 100;
    char buf[1024];
    std::vector<int> v;
    while (!r.bad && fgets(buf, sizeof buf, in))
    {
        r.line++;
        std::string text = buf;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        std::vector<std::string> w = Words(text);
        if (w.empty())
            continue;
        const std::string &cmd = w[0];
        bool sized = l.width > 0;
        if (cmd != "size" && cmd != "legend" && !sized)
        {
            Fail(r, "the size must come first");
            break;
        }
        if (cmd == "size")
        {
            if (!Numbers(r, w, 2, 2, v) || !InRange(r, v[0], 1, MAX_CELLS, "width") ||
                !InRange(r, v[1], 1, MAX_CELLS, "height"))
                break;
            l.width = v[0];
            l.height = v[1];
            size_t cells = (size_t)l.width * l.height, cells16 = cells * 16;
            l.baseSet.assign(cells, 0);
            l.overlaySet.assign(cells, 0);
            l.obstacles.assign(cells16, { 0, 1 });
            l.dirt.assign(cells16, { 0, 1, 5 });
            l.objects.assign(cells16, 0);
        }
        else if (cmd == "legend")
        {
            if (w.size() != 3 || w[1].size() != 1 || w[1][0] == '.')
            {
                Fail(r, "legend wants one character (not '.') and a set number");
                break;
            }
            std::vector<std::string> number = { w[0], w[2] };
            if (!Numbers(r, number, 1, 1, v) || !InRange(r, v[0], 1, 12, "ground set"))
                break;
            l.legend[w[1][0]] = v[0];
        }
        else if (cmd == "ground")
            ReadMap(r, in, l, l.baseSet, false);
        else if (cmd == "overlay")
            ReadMap(r, in, l, l.overlaySet, true);
        else if (cmd == "start")
        {
            if (Numbers(r, w, 3, 3, v) && InRange(r, v[0], 0, PLAYER_SLOTS - 1, "slot") && InLevel(r, l, v[1], v[2]))
            {
                l.startX[v[0]] = v[1];
                l.startY[v[0]] = v[2];
            }
        }
        else if (cmd == "starts")        // starts N X Y RADIUS: slots 0..N-1 on a circle
        {
            if (Numbers(r, w, 4, 4, v) && InRange(r, v[0], 1, PLAYER_SLOTS, "start count"))
                for (int i = 0; i < v[0] && !r.bad; i++)
                {
                    double a = 2 * M_PI * i / v[0];
                    l.startX[i] = v[1] + (int)lround(cos(a) * v[3]);
                    l.startY[i] = v[2] + (int)lround(sin(a) * v[3]);
                    InLevel(r, l, l.startX[i], l.startY[i]);
                }
        }
        else if (cmd == "obstacle")      // obstacle TYPE COL ROW [DIR]
        {
            if (Numbers(r, w, 3, 4, v))
                PutObstacle(r, l, v[0], v[1], v[2], v.size() > 3 ? v[3] : 1);
        }
        else if (cmd == "line" || cmd == "box")   // TYPE C1 R1 C2 R2 [DIR] [STEP]
        {
            if (!Numbers(r, w, 5, 7, v))
                break;
            int t = v[0], c1 = v[1], r1 = v[2], c2 = v[3], r2 = v[4];
            int dir = v.size() > 5 ? v[5] : 1, step = v.size() > 6 ? v[6] : 1;
            if (!InRange(r, step, 1, 64, "step"))
                break;
            if (cmd == "line" && c1 != c2 && r1 != r2)
            {
                Fail(r, "a line runs along a row or a column");
                break;
            }
            if (c1 > c2) std::swap(c1, c2);
            if (r1 > r2) std::swap(r1, r2);
            for (int row = r1; row <= r2 && !r.bad; row += (cmd == "line" ? step : 1))
                for (int c = c1; c <= c2 && !r.bad; c += (cmd == "line" ? step : 1))
                    if (cmd == "line" || row == r1 || row == r2 || c == c1 || c == c2)
                        if (cmd == "line" || (c - c1 + row - r1) % step == 0)
                            PutObstacle(r, l, t, c, row, dir);
        }
        else if (cmd == "object")        // object TYPE COL ROW
        {
            if (Numbers(r, w, 3, 3, v) && InRange(r, v[0], 1, 21, "object type") && Cell16(r, l, v[1], v[2]))
                l.objects[(size_t)v[2] * Cols16(l) + v[1]] = v[0];
        }
        else if (cmd == "dirt")          // dirt P Q SCALE COL ROW, numbers as in the file
        {
            if (Numbers(r, w, 5, 5, v) && InRange(r, v[0], 1, 4, "dirt p") && InRange(r, v[1], 1, 4, "dirt q") &&
                InRange(r, v[2], 2, 9, "dirt scale") && Cell16(r, l, v[3], v[4]))
                l.dirt[(size_t)v[4] * Cols16(l) + v[3]] = { v[0], v[1], v[2] };
        }
        else if (cmd == "vehicle")       // vehicle PIC VID MOVE X Y HEADING
        {
            if (Numbers(r, w, 6, 6, v) && InRange(r, v[0], 0, 4, "vehicle picture") &&
                InRange(r, v[1], 1, 99999, "vehicle id") && InLevel(r, l, v[3], v[4]))
                l.vehicles.push_back({ { ENM_VEHICLE, v[1], v[2], v[0], 0, v[3] + 8, v[4] + 8, v[5] } });
        }
        else if (cmd == "turret")        // turret PIC AIM X Y FACING
        {
            if (Numbers(r, w, 5, 5, v) && InRange(r, v[0], 0, 3, "turret picture") && InLevel(r, l, v[2], v[3]))
                l.turrets.push_back({ { ENM_FIXED_TURRET, 0, v[1], v[0], 0, v[2] + 8, v[3] + 8, v[4] } });
        }
        else if (cmd == "carried")       // carried PIC VID AIM DISTANCE ANGLE FACING
        {
            if (Numbers(r, w, 6, 6, v) && InRange(r, v[0], 0, 3, "turret picture"))
                l.turrets.push_back({ { ENM_CARRIED_TURRET, v[1], v[2], v[0], 0, v[3], v[4], v[5] } });
        }
        else
            Fail(r, "unknown command");
    }
    fclose(in);
    if (!r.bad && l.width == 0)
        Fail(r, "no size given");
    // the game binds a carried turret to its vehicle by id; one without a vehicle never moves or shows
    for (const EnmRecord &t : l.turrets)
    {
        bool found = t.f[0] != ENM_CARRIED_TURRET;
        for (const EnmRecord &vehicle : l.vehicles)
            found = found || vehicle.f[1] == t.f[1];
        if (!r.bad && !found)
            Fail(r, "a carried turret names a vehicle id that no vehicle has");
    }
    return !r.bad;
}

// ---- ground with transitions ----

// where two grounds meet, the one higher in this order lays its edge pieces over the other, half a cell
// deep; an overlay cell lies over every base cell. Ground set numbers 1..12, water lowest: the shore is
// the land's edge, and man-made grounds lie over the natural ones
const int LAYER_ORDER[13] = { 0, 8, 5, 10, 3, 2, 7, 6, 1, 11, 9, 4, 12 };
const int OVERLAY_RANK = 100;

int At(const std::vector<int> &cells, const Level &l, int c, int r)
{
    if (c < 0 || r < 0 || c >= l.width || r >= l.height)
        return 0;
    return cells[(size_t)r * l.width + c];
}

// the ground a cell shows when nothing lies over it: its overlay, else its base
int OwnSet(const Level &l, int c, int r)
{
    int over = At(l.overlaySet, l, c, r);
    return over ? over : At(l.baseSet, l, c, r);
}

int Rank(const Level &l, int c, int r)
{
    int set = OwnSet(l, c, r);
    if (!set)
        return -1;
    return LAYER_ORDER[set] + (At(l.overlaySet, l, c, r) ? OVERLAY_RANK : 0);
}

// quarters of a cell: upper-left, upper-right, lower-left, lower-right, as bits 1, 2, 4, 8
const int QUARTER_COUNT = 4;

// the piece (0..8 as the atlas counts them) that covers exactly these quarters; -1 when no one piece does
int PieceCovering(int quarters)
{
    switch (quarters)
    {
    case 1: return 8;
    case 2: return 6;
    case 4: return 2;
    case 8: return 0;
    case 3: return 7;
    case 12: return 1;
    case 10: return 3;
    case 5: return 5;
    case 15: return 4;
    default: return -1;
    }
}

// each quarter of a cell shows the highest ranked ground of the cell and of the three cells that touch
// that corner, so every border between two grounds runs through edge pieces, half a cell inside the lower one
void QuarterSets(const Level &l, int c, int r, int sets[QUARTER_COUNT], int ranks[QUARTER_COUNT])
{
    static const int dx[QUARTER_COUNT] = { -1, 1, -1, 1 }, dy[QUARTER_COUNT] = { -1, -1, 1, 1 };
    for (int q = 0; q < QUARTER_COUNT; q++)
    {
        int best = Rank(l, c, r);
        sets[q] = OwnSet(l, c, r);
        const int around[3][2] = { { dx[q], 0 }, { 0, dy[q] }, { dx[q], dy[q] } };
        for (const auto &n : around)
            if (Rank(l, c + n[0], r + n[1]) > best)
            {
                best = Rank(l, c + n[0], r + n[1]);
                sets[q] = OwnSet(l, c + n[0], r + n[1]);
            }
        ranks[q] = best;
    }
}

// the layers of one cell from its quarters: the ground of most quarters as the full base, the others as
// edge pieces over it (a diagonal pair as two corners); false when they need more than the two layers a
// cell has above its base, the lowest pieces are then left out
bool LayCell(const Level &l, int c, int r, GroundCell &cell)
{
    int sets[QUARTER_COUNT], ranks[QUARTER_COUNT];
    QuarterSets(l, c, r, sets, ranks);
    // the grounds present, each with its quarters, lowest rank first
    struct Present { int set, rank, quarters; };
    std::vector<Present> grounds;
    for (int q = 0; q < QUARTER_COUNT; q++)
    {
        bool found = false;
        for (Present &g : grounds)
            if (g.set == sets[q])
            {
                g.quarters |= 1 << q;
                g.rank = std::max(g.rank, ranks[q]);
                found = true;
            }
        if (!found)
            grounds.push_back({ sets[q], ranks[q], 1 << q });
    }
    std::sort(grounds.begin(), grounds.end(), [](const Present &x, const Present &y) { return x.rank < y.rank; });
    // the base: the ground of most quarters, the lower on a tie, so the higher one's edge is drawn
    auto count = [](int bits) { return __builtin_popcount(bits); };
    size_t base = 0;
    for (size_t i = 1; i < grounds.size(); i++)
        if (count(grounds[i].quarters) > count(grounds[base].quarters))
            base = i;
    cell = { { grounds[base].set, 5 }, { 0, 0 }, { 0, 0 } };
    std::vector<Layer> pieces;
    for (size_t i = 0; i < grounds.size(); i++)
    {
        if (i == base)
            continue;
        int bits = grounds[i].quarters, piece = PieceCovering(bits);
        if (piece >= 0)
            pieces.push_back({ grounds[i].set, piece + 1 });
        else             // a diagonal pair: one corner piece each
            for (int q = 0; q < QUARTER_COUNT; q++)
                if (bits & (1 << q))
                    pieces.push_back({ grounds[i].set, PieceCovering(1 << q) + 1 });
    }
    bool fits = pieces.size() <= 2;
    if (pieces.size() > 0)
        cell.middle = pieces[pieces.size() > 2 ? pieces.size() - 2 : 0];
    if (pieces.size() > 1)
        cell.top = pieces.back();
    return fits;
}

std::vector<GroundCell> BuildGround(const Level &l, const char *path)
{
    std::vector<GroundCell> cells((size_t)l.width * l.height);
    for (int r = 0; r < l.height; r++)
        for (int c = 0; c < l.width; c++)
            if (!LayCell(l, c, r, cells[(size_t)r * l.width + c]))
                fprintf(stderr, "%s: warning: four grounds meet at cell %d %d; one corner stays hard\n", path, c,
                        r);
    return cells;
}

// ---- writing ----

bool WriteBytes(const std::string &path, const std::string &bytes)
{
    FILE *out = fopen(path.c_str(), "wb");
    if (!out)
    {
        fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return false;
    }
    bool ok = fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return fclose(out) == 0 && ok;
}

bool WriteLevel(const Level &l, const std::string &stem, const char *path)
{
    std::string ini = std::string("[") + INI_SIZE_SECTION + "]\r\n" + INI_WIDTH_KEY + "=" +
                      std::to_string(l.width * GROUND_CELL_SIZE) + "\r\n" + INI_HEIGHT_KEY + "=" +
                      std::to_string(l.height * GROUND_CELL_SIZE) + "\r\n\r\n[" + INI_PLAYERS_SECTION + "]\r\n";
    for (int i = 0; i < PLAYER_SLOTS; i++)
        ini += std::to_string(INI_START_X_KEY + i) + "=" + std::to_string(l.startX[i]) + "\r\n" +
               std::to_string(INI_START_Y_KEY + i) + "=" + std::to_string(l.startY[i]) + "\r\n";

    std::vector<GroundCell> ground = BuildGround(l, path);
    std::string gnd;
    for (int r = 0; r < l.height; r++)
    {
        for (int c = 0; c < l.width; c++)
        {
            const GroundCell &g = ground[(size_t)r * l.width + c];
            // a cell is filled from the bottom: a lone top or middle piece moves down
            Layer layers[3] = { g.base, g.middle, g.top };
            Layer filled[3] = { { 0, 0 }, { 0, 0 }, { 0, 0 } };
            int n = 0;
            for (const Layer &layer : layers)
                if (layer.set)
                    filled[n++] = layer;
            gnd += CellByte(filled[2].set);
            gnd += CellByte(filled[2].tile);
            gnd += CellByte(filled[1].set);
            gnd += CellByte(filled[1].tile);
            gnd += CellByte(filled[0].set);
            gnd += CellByte(filled[0].tile);
            gnd += GND_CELL_END;
        }
        gnd += GRID_ROW_END;
    }
    gnd += GRID_FILE_END;

    std::string obs, dtm, obj;
    for (int r = 0; r < Rows16(l); r++)
    {
        for (int c = 0; c < Cols16(l); c++)
        {
            size_t i = (size_t)r * Cols16(l) + c;
            obs += CellByte(l.obstacles[i].type);
            obs += CellByte(l.obstacles[i].dir);
            dtm += CellByte(l.dirt[i].p);
            dtm += CellByte(l.dirt[i].q);
            dtm += CellByte(l.dirt[i].scale);
            obj += CellByte(l.objects[i]);
        }
        obs += GRID_ROW_END;
        dtm += GRID_ROW_END;
        obj += GRID_ROW_END;
    }
    obs += GRID_FILE_END;
    dtm += GRID_FILE_END;
    obj += GRID_FILE_END;

    // every vehicle before every turret, so each carrier exists when its turrets look for it
    std::string enm(1, ENM_RECORD_END);
    for (const std::vector<EnmRecord> *list : { &l.vehicles, &l.turrets })
        for (const EnmRecord &rec : *list)
        {
            enm += '\r';
            for (int k = 0; k < ENM_FIELDS; k++)
                enm += std::to_string(rec.f[k]) + (k < ENM_FIELDS - 1 ? ENM_FIELD_END : ENM_RECORD_END);
        }
    enm += '\r';
    enm += ENM_FILE_END;

    return WriteBytes(stem + ".ini", ini) && WriteBytes(stem + ".gnd", gnd) && WriteBytes(stem + ".enm", enm) &&
           WriteBytes(stem + ".obs", obs) && WriteBytes(stem + ".dtm", dtm) && WriteBytes(stem + ".obj", obj);
}

// "levelNNN" from ".../levelNNN.txt"; empty when the name is not of that form
std::string LevelStem(const char *path)
{
    const char *name = strrchr(path, '/');
    name = name ? name + 1 : path;
    if (strlen(name) != 12 || strncmp(name, "level", 5) != 0 || strcmp(name + 8, ".txt") != 0)
        return "";
    for (int i = 5; i < 8; i++)
        if (name[i] < '0' || name[i] > '9')
            return "";
    return std::string(name, 8);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: levelgen OUTPUT-FOLDER levelNNN.txt...\n");
        return 1;
    }
    int failed = 0;
    for (int i = 2; i < argc; i++)
    {
        std::string stem = LevelStem(argv[i]);
        if (stem.empty())
        {
            fprintf(stderr, "%s: a description is named levelNNN.txt\n", argv[i]);
            failed = 1;
            continue;
        }
        Level level;
        if (!ReadDescription(argv[i], level) || !WriteLevel(level, std::string(argv[1]) + "/" + stem, argv[i]))
            failed = 1;
    }
    return failed;
}
