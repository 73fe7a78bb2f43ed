// tests/world/test_editor_autotile.cpp - auto-tiling: the corner table, the transitions around a painted
// cell, two paintings meeting, the fixed bounds, and holes in the ground
#include "tests/fixtures/editor.h"

using AutoTileTest = EditorTest;

namespace
{

// every cell of columns and rows 1..n one full tile of the set, as a loaded level has it
void SolidGround(int set, int n)
{
    for (int r = 1; r <= n; r++)
        for (int c = 1; c <= n; c++)
            AddGroundTile(1, set, FULL_PIECE, 0, 64.0f * c - 32, 64.0f * r - 32, 1, 100, 0, 0);
}

} // namespace

TEST_F(AutoTileTest, CornerTableGivesEachPieceAndMarksTheInnerCorners)
{
    struct Case { int a, b, c, d, piece, inner; } cases[] = {
        { 1, 1, 1, 1, 4, 0 }, { 1, 0, 0, 0, 8, 0 }, { 0, 1, 0, 0, 6, 0 }, { 0, 0, 1, 0, 2, 0 },
        { 0, 0, 0, 1, 0, 0 }, { 1, 1, 0, 0, 7, 0 }, { 0, 0, 1, 1, 1, 0 }, { 0, 1, 0, 1, 3, 0 },
        { 1, 0, 1, 0, 5, 0 }, { 1, 0, 0, 1, 9, 0 }, { 0, 1, 1, 0, 10, 0 }, { 0, 1, 1, 1, 8, 1 },
        { 1, 0, 1, 1, 6, 1 }, { 1, 1, 0, 1, 2, 1 }, { 1, 1, 1, 0, 0, 1 }, { 0, 0, 0, 0, -1, 0 },
    };
    for (const Case &c : cases)
    {
        autoTileInnerCorner = 1 - c.inner;
        EXPECT_EQ(c.piece, AutoTileIndex(c.a, c.b, c.c * 7, c.d)) << c.a << c.b << c.c << c.d;
        EXPECT_EQ(c.inner, autoTileInnerCorner) << c.a << c.b << c.c << c.d;
    }
}

TEST_F(AutoTileTest, PaintedCellIsSolidAndItsNeighboursGetTheirTransitionsOverTheOldGround)
{
    SolidGround(0, 20);
    editLayerBTSet = 5;   // set 4
    editLayers = 3;
    Click(TOOL_GROUND, 64 * 9 + 10, 64 * 9 + 10);   // cell (10, 10)
    EXPECT_EQ(1, editLayers);
    EXPECT_EQ((std::vector<Piece>{ Piece(4, 4, 1) }), Cell(10, 10));
    struct Case { const char *where; int dx, dy, piece; } cases[] = {
        { "upper-left", -1, -1, 0 }, { "up", 0, -1, 1 },   { "upper-right", 1, -1, 2 }, { "left", -1, 0, 3 },
        { "right", 1, 0, 5 },        { "lower-left", -1, 1, 6 }, { "down", 0, 1, 7 },  { "lower-right", 1, 1, 8 },
    };
    for (const Case &c : cases)
        EXPECT_EQ((std::vector<Piece>{ Piece(0, 4, 2), Piece(4, c.piece, 2) }), Cell(10 + c.dx, 10 + c.dy))
            << c.where;
    EXPECT_EQ((std::vector<Piece>{ Piece(0, 4, 1) }), Cell(12, 10)) << "two cells off stays as it was";
    EXPECT_EQ(400 + 8, grounds.count);

    // painting the same cell again changes nothing
    Click(TOOL_GROUND, 64 * 9 + 10, 64 * 9 + 10);
    EXPECT_EQ((std::vector<Piece>{ Piece(0, 4, 2), Piece(4, 3, 2) }), Cell(9, 10));
    EXPECT_EQ(400 + 8, grounds.count);
}

TEST_F(AutoTileTest, PaintingsThatMeetShareTheirTransitions)
{
    SolidGround(0, 20);
    editLayerBTSet = 5;
    Click(TOOL_GROUND, 64 * 9 + 1, 64 * 9 + 1);     // (10, 10)
    Click(TOOL_GROUND, 64 * 10 + 1, 64 * 10 + 1);   // (11, 11)
    EXPECT_EQ((std::vector<Piece>{ Piece(4, 4, 1) }), Cell(10, 10));
    EXPECT_EQ((std::vector<Piece>{ Piece(4, 4, 1) }), Cell(11, 11));
    // three corners painted: a full tile of the painted set under the open corner of the old set
    EXPECT_EQ((std::vector<Piece>{ Piece(4, 4, 2), Piece(0, 6, 2) }), Cell(11, 10));
    EXPECT_EQ((std::vector<Piece>{ Piece(4, 4, 2), Piece(0, 2, 2) }), Cell(10, 11));

    // two opposite corners: both pieces over the old ground
    EmptyAllLists();
    SolidGround(0, 20);
    Click(TOOL_GROUND, 64 * 9 + 1, 64 * 9 + 1);     // (10, 10)
    Click(TOOL_GROUND, 64 * 11 + 1, 64 * 11 + 1);   // (12, 12)
    EXPECT_EQ((std::vector<Piece>{ Piece(0, 4, 3), Piece(4, 8, 3), Piece(4, 0, 3) }), Cell(11, 11));

    // side by side the two cells merge: their shared neighbours are solid corners of one patch
    EmptyAllLists();
    SolidGround(0, 20);
    Click(TOOL_GROUND, 64 * 9 + 1, 64 * 9 + 1);     // (10, 10)
    Click(TOOL_GROUND, 64 * 10 + 1, 64 * 9 + 1);    // (11, 10)
    EXPECT_EQ((std::vector<Piece>{ Piece(4, 4, 1) }), Cell(10, 10));
    EXPECT_EQ((std::vector<Piece>{ Piece(0, 4, 2), Piece(4, 1, 2) }), Cell(10, 9));
    EXPECT_EQ((std::vector<Piece>{ Piece(0, 4, 2), Piece(4, 1, 2) }), Cell(11, 9));
}

TEST_F(AutoTileTest, OutsideTheFixedBoundsOnlyTheLayerCountChanges)
{
    struct Case { int column, row; bool paints; } cases[] = {
        { 1, 10, false }, { 2, 10, true }, { 94, 10, true }, { 95, 10, false },
        { 10, 1, false }, { 10, 2, true }, { 10, 79, true }, { 10, 80, false }, { 200, 200, false },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        editLayers = 2;
        Click(TOOL_GROUND, 64.0f * c.column - 32, 64.0f * c.row - 32);
        EXPECT_EQ(1, editLayers) << c.column << "," << c.row;
        EXPECT_EQ(c.paints, grounds.count > 0) << c.column << "," << c.row;
    }
}

TEST_F(AutoTileTest, NeighboursOverHolesTakeThePaintedSet)
{
    // no ground at all, as beyond the edge of a small level: no set has been met yet
    editLayerBTSet = 8;
    Click(TOOL_GROUND, 64 * 4 + 1, 64 * 4 + 1);   // (5, 5)
    ASSERT_EQ(1 + 8 * 2, grounds.count);
    for (const GroundTile *g = grounds.head; g; g = g->next)
        EXPECT_EQ(7, g->set) << g->x << "," << g->y;
    EXPECT_EQ((std::vector<Piece>{ Piece(7, 4, 2), Piece(7, 8, 2) }), Cell(6, 6));

    // a hole among old ground takes the set met before it
    EmptyAllLists();
    SolidGround(2, 20);
    RemoveGroundTile(grounds.head->id);   // the last cell added, (20, 20)
    Click(TOOL_GROUND, 64 * 18 + 1, 64 * 18 + 1);   // (19, 19)
    EXPECT_EQ((std::vector<Piece>{ Piece(2, 4, 2), Piece(7, 8, 2) }), Cell(20, 20));
}
