// tests/world/test_shipped_level_borders.cpp - the shipped levels (title scene included): wherever two grounds
// meet across a cell border, edge pieces carry the border, so no straight 64-pixel seam is left
#include "world/level_format.h"
#include "tests/fixtures/file_bytes.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace
{

const int SHIPPED_LEVELS[] = { 0, 1, 2, 3, 100 };
const int GROUND_SETS_IN_ATLAS = 12;
const int PIECES_PER_SET = 9;

// the quarters (upper-left, upper-right, lower-left, lower-right as bits 1, 2, 4, 8) each piece 0..8 covers
const int PIECE_QUARTERS[PIECES_PER_SET] = { 8, 12, 4, 10, 15, 5, 2, 3, 1 };

struct Quarters
{
    int set[4];                  // the ground seen in each quarter, 0 none
};

// the cell count of one side from the .ini, or 0
int IniCells(const std::vector<unsigned char> &ini, const char *key)
{
    std::string text(ini.begin(), ini.end()), k = std::string("\n") + key + "=";
    size_t at = text.find(k);
    return at == std::string::npos ? 0 : CellsAcross(atoi(text.c_str() + at + k.size()), GROUND_CELL_SIZE);
}

// what each quarter of every cell shows: the topmost layer whose piece covers it; false on a malformed file
bool ReadQuarters(const std::vector<unsigned char> &gnd, int cols, int rows, std::vector<Quarters> &out)
{
    out.assign((size_t)cols * rows, Quarters{ { 0, 0, 0, 0 } });
    size_t at = 0;
    for (int r = 0; r < rows; r++, at++)
        for (int c = 0; c < cols; c++, at += GND_CELL_BYTES)
        {
            if (at + GND_CELL_BYTES > gnd.size() || gnd[at + GND_CELL_BYTES - 1] != GND_CELL_END)
                return false;
            Quarters &q = out[(size_t)r * cols + c];
            for (int layer = 2; layer >= 0; layer--)   // base first, then middle and top over it
            {
                int set = CellValue(gnd[at + 2 * layer]), piece = CellValue(gnd[at + 2 * layer + 1]) - 1;
                if (set < 1 || set > GROUND_SETS_IN_ATLAS || piece < 0 || piece >= PIECES_PER_SET)
                    continue;
                for (int k = 0; k < 4; k++)
                    if (PIECE_QUARTERS[piece] & (1 << k))
                        q.set[k] = set;
            }
            if (!q.set[0] || !q.set[1] || !q.set[2] || !q.set[3])
                return false;                          // a hole in the ground
        }
    return true;
}

// the hard seams of a level: "column row right|down" for each cell whose border to its right or lower
// neighbour has different grounds on its two sides
std::vector<std::string> HardSeams(const std::vector<Quarters> &q, int cols, int rows)
{
    std::vector<std::string> seams;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
        {
            const Quarters &a = q[(size_t)r * cols + c];
            if (c + 1 < cols)
            {
                const Quarters &b = q[(size_t)r * cols + c + 1];
                if (a.set[1] != b.set[0] || a.set[3] != b.set[2])
                    seams.push_back(std::to_string(c) + " " + std::to_string(r) + " right");
            }
            if (r + 1 < rows)
            {
                const Quarters &b = q[(size_t)(r + 1) * cols + c];
                if (a.set[2] != b.set[0] || a.set[3] != b.set[1])
                    seams.push_back(std::to_string(c) + " " + std::to_string(r) + " down");
            }
        }
    return seams;
}

} // namespace

TEST(ShippedLevelBorders, TheSeamFinderSeesAHardBorderAndNotASoftOne)
{
    // two cells side by side: grass next to water, then grass whose right half is water (piece 3) next to water
    auto cell = [](int set, int tile, int overSet, int overTile) {
        std::string c;
        c += CellByte(0), c += CellByte(0);
        c += CellByte(overSet), c += CellByte(overTile);
        c += CellByte(set), c += CellByte(tile);
        return c + GND_CELL_END;
    };
    struct Case { std::string row; size_t seams; } cases[] = {
        { cell(1, 5, 0, 0) + cell(8, 5, 0, 0), 1 },
        { cell(1, 5, 8, 4) + cell(8, 5, 0, 0), 0 },
        { cell(1, 5, 8, 1) + cell(8, 5, 0, 0), 1 },    // only the lower-right quarter is water
    };
    for (const Case &k : cases)
    {
        std::string text = k.row + GRID_ROW_END + GRID_FILE_END;
        std::vector<unsigned char> gnd(text.begin(), text.end());
        std::vector<Quarters> q;
        ASSERT_TRUE(ReadQuarters(gnd, 2, 1, q));
        EXPECT_EQ(k.seams, HardSeams(q, 2, 1).size());
    }
}

TEST(ShippedLevelBorders, EveryBorderBetweenTwoGroundsRunsThroughEdgePieces)
{
    for (int level : SHIPPED_LEVELS)
    {
        char stem[32];
        snprintf(stem, sizeof stem, "/levels/level%03d.", level);
        SCOPED_TRACE(stem);
        std::vector<unsigned char> ini = FileBytes(std::string(QUOB_GAME_DIR) + stem + "ini");
        std::vector<unsigned char> gnd = FileBytes(std::string(QUOB_GAME_DIR) + stem + "gnd");
        int cols = IniCells(ini, INI_WIDTH_KEY), rows = IniCells(ini, INI_HEIGHT_KEY);
        ASSERT_GT(cols, 0);
        ASSERT_GT(rows, 0);
        std::vector<Quarters> q;
        ASSERT_TRUE(ReadQuarters(gnd, cols, rows, q));
        std::vector<std::string> seams = HardSeams(q, cols, rows);
        std::string listed;
        for (size_t i = 0; i < seams.size() && i < 10; i++)
            listed += seams[i] + "; ";
        EXPECT_TRUE(seams.empty()) << seams.size() << " hard seams, first: " << listed;

        // and the level is not one ground only: the test would pass on a blank level
        bool mixed = false;
        for (const Quarters &cell : q)
            mixed = mixed || cell.set[0] != q[0].set[0];
        EXPECT_TRUE(mixed);
    }
}
