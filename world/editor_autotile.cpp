// world/editor_autotile.cpp - auto-tiling painted ground: a full tile and transition pieces around it
#include "world/editor.h"

#include "world/entities.h"
#include "world/level.h"
#include "world/world.h"

int autoTileInnerCorner = 0;

// pieces for the corner combinations a b c d, by 8a + 4b + 2c + d; -1 where no corner is set
struct CornerAnswer
{
    int piece;
    int inner;
};

enum { PIECES_0_AND_8 = 9, PIECES_2_AND_6 = 10 };

static const CornerAnswer cornerAnswers[16] = {
    { -1, 0 },                  // none
    { 0, 0 },                   // lower-right
    { 2, 0 },                   // lower-left
    { 1, 0 },                   // both lower
    { 6, 0 },                   // upper-right
    { 3, 0 },                   // both right
    { PIECES_2_AND_6, 0 },      // upper-right and lower-left
    { 8, 1 },                   // all but upper-left
    { 8, 0 },                   // upper-left
    { PIECES_0_AND_8, 0 },      // upper-left and lower-right
    { 5, 0 },                   // both left
    { 6, 1 },                   // all but upper-right
    { 7, 0 },                   // both upper
    { 2, 1 },                   // all but lower-left
    { 0, 1 },                   // all but lower-right
    { FULL_PIECE, 0 },          // all four
};

int AutoTileIndex(int a, int b, int c, int d)
{
    const CornerAnswer &answer = cornerAnswers[(a ? 8 : 0) | (b ? 4 : 0) | (c ? 2 : 0) | (d ? 1 : 0)];
    autoTileInnerCorner = answer.inner;
    return answer.piece;
}

// the fixed bounds of auto-tiling: a level of 95 by 80 cells, whatever the size of the loaded one
const int AUTO_TILE_FIRST = 2, AUTO_TILE_LAST_COLUMN = 94, AUTO_TILE_LAST_ROW = 79;

static float GroundCentre(int cell)
{
    return EditorCellCentre(cell, GROUND_CELL_SIZE);
}

static bool SolidTile(const GroundTile &g, int set)
{
    return g.set == set && g.tile == FULL_PIECE && g.layer == 1;
}

// the cell is exactly one full tile of the set
static bool CellSolidIn(int column, int row, int set)
{
    float x = GroundCentre(column), y = GroundCentre(row);
    for (const GroundTile *g = grounds.head; g; g = g->next)
        if (g->x == x && g->y == y && SolidTile(*g, set))
            return true;
    return false;
}

// what a neighbour had before it is rebuilt: the sets below and beside its pieces carry on from one
// neighbour to the next
struct NeighbourSets
{
    int background;              // set of the last full tile met
    int other;                   // set of the last transition piece met
};

static void RebuildNeighbour(int column, int row, int painted, NeighbourSets &sets)
{
    int a = 0, b = 0, c = 0, d = 0;
    for (int ey = -1; ey <= 1; ey++)
        for (int ex = -1; ex <= 1; ex++)
        {
            if ((ex == 0 && ey == 0) || !CellSolidIn(column + ex, row + ey, painted))
                continue;
            // each solid cell around covers the corners of this cell that it touches
            a |= ex <= 0 && ey <= 0;
            b |= ex >= 0 && ey <= 0;
            c |= ex <= 0 && ey >= 0;
            d |= ex >= 0 && ey >= 0;
        }

    float x = GroundCentre(column), y = GroundCentre(row);
    for (const GroundTile *g = grounds.head; g; g = g->next)
    {
        if (g->x != x || g->y != y)
            continue;
        if (SolidTile(*g, painted))
            a = b = c = d = 1;   // a solid neighbour stays solid
        if (g->tile == FULL_PIECE)
            sets.background = g->set;
        else
            sets.other = g->set;
    }
    ClearGroundCell(x, y);

    int piece = AutoTileIndex(a, b, c, d);
    int over = painted, under = sets.background;
    if (autoTileInnerCorner)
    {
        // the painted set fills the cell; the open corner shows the cell's other set over it
        over = sets.background != painted ? sets.background : sets.other;
        under = painted;
    }
    // upper pieces first, the base last: it is then first in list order
    switch (piece)
    {
    case PIECES_2_AND_6:
        AddEditorGround(3, over, 2, x, y);
        AddEditorGround(3, over, 6, x, y);
        AddEditorGround(3, under, FULL_PIECE, x, y);
        break;
    case PIECES_0_AND_8:
        AddEditorGround(3, over, 0, x, y);
        AddEditorGround(3, over, 8, x, y);
        AddEditorGround(3, under, FULL_PIECE, x, y);
        break;
    case FULL_PIECE:
        AddEditorGround(1, over, FULL_PIECE, x, y);
        break;
    default:
        AddEditorGround(2, over, piece, x, y);
        AddEditorGround(2, under, FULL_PIECE, x, y);
        break;
    }
}

void AutoTilePlace(int column, int row)
{
    editLayers = 1;
    if (column < AUTO_TILE_FIRST || column > AUTO_TILE_LAST_COLUMN || row < AUTO_TILE_FIRST ||
        row > AUTO_TILE_LAST_ROW)
        return;
    int painted = editLayerBTSet - 1;
    ClearGroundCell(GroundCentre(column), GroundCentre(row));
    AddEditorGround(1, painted, FULL_PIECE, GroundCentre(column), GroundCentre(row));

    // a neighbour over a hole has no sets of its own: it counts as the painted set
    NeighbourSets sets = { painted, painted };
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (dx != 0 || dy != 0)
                RebuildNeighbour(column + dx, row + dy, painted, sets);
}
