// tests/world/test_editor_place.cpp - the editor's mouse: each tool places and clears at the cell under it,
// the key-counter gate, vehicle ids, bound turrets, and clearing past the identifier wrap
#include "tests/fixtures/editor.h"

#include <functional>
#include <math.h>

using EditorPlaceTest = EditorTest;

namespace
{

// the number of nodes at a point, for each list a tool changes
template <class T>
int CountAt(const EntityList<T> &list, float x, float y)
{
    int n = 0;
    for (const T *node = list.head; node; node = node->next)
        n += node->x == x && node->y == y;
    return n;
}

} // namespace

TEST_F(EditorPlaceTest, EachToolPlacesAtTheCellCentreAndTheRightButtonClears)
{
    // world point (100, 40) lies in the 16-pixel cell (7, 3), centre (104, 40)
    struct Case
    {
        const char *what;
        int tool;
        std::function<int()> count;
        std::function<void()> check;   // the values of the node just placed
    } cases[] = {
        { "dirt map", TOOL_DIRT_MAP, [] { return CountAt(dirtMaps, 104, 40); },
          [] {
              EXPECT_EQ(1, dirtMaps.head->p);
              EXPECT_EQ(2, dirtMaps.head->q);
              EXPECT_EQ(6, dirtMaps.head->scale);
          } },
        { "obstacle", TOOL_OBSTACLE, [] { return CountAt(obstacles, 104, 40); },
          [] {
              EXPECT_EQ(6, obstacles.head->type);
              EXPECT_EQ(3.1415927f, obstacles.head->angle);
              EXPECT_EQ(30, obstacles.head->life);
              EXPECT_EQ(1.0f, obstacles.head->damageFactor);
          } },
        { "object", TOOL_OBJECT, [] { return CountAt(objects, 104, 40); },
          [] {
              EXPECT_EQ(11, objects.head->type);
              EXPECT_EQ(0.95f, objects.head->friction);
              EXPECT_EQ(100, objects.head->life);
              EXPECT_EQ(0, objects.head->owner);
          } },
        { "enemy", TOOL_ENEMY, [] { return CountAt(enemies, 104, 40); },
          [] {
              EXPECT_EQ(2, enemies.head->type);
              EXPECT_EQ(0, enemies.head->vid);
              EXPECT_EQ(1, enemies.head->move);
              EXPECT_EQ(2.3561945f, enemies.head->angle);
              EXPECT_EQ(100, enemies.head->life);
          } },
        { "vehicle", TOOL_VEHICLE, [] { return CountAt(vehicles, 104, 40); },
          [] {
              EXPECT_EQ(3, vehicles.head->type);
              EXPECT_EQ(1, vehicles.head->vid);
              EXPECT_EQ(1, vehicles.head->move);
              EXPECT_EQ(3.926990700f, vehicles.head->angle);
              EXPECT_EQ(11, vehicles.head->accel);
              EXPECT_EQ(11, editVehicleSpeed);
              EXPECT_EQ(200, vehicles.head->life);
          } },
    };
    editDirtmapA = 2;
    editDirtmapB = 3;
    editMulti = 6;
    editObstacle = 7;
    editObstacleDirection = 3;
    editObject = 12;
    editEnemy = 3;
    editEnemyDirection = 4;
    editAutoAim = 1;
    editVehicle = 4;
    editVehicleDirection = 6;
    editMove = 1;
    editVehicleLife = 200;
    for (const Case &c : cases)
    {
        Click(c.tool, 100, 40);
        ASSERT_EQ(1, c.count()) << c.what;
        c.check();
        Click(c.tool, 100, 40);   // a second click replaces the node
        EXPECT_EQ(1, c.count()) << c.what;
        Click(c.tool, 100, 40, 2);
        EXPECT_EQ(0, c.count()) << c.what;
    }
}

TEST_F(EditorPlaceTest, PlainGroundPaintsItsLayersWithTheBaseFirstAndRepaintingLeavesOnlyTheNewStack)
{
    editAutoExpand = 0;
    editLayers = 3;
    editLayerBTSet = 4;
    editLayerMIDSet = 2;
    editLayerMIDTile = 7;
    editLayerTOPSet = 9;
    editLayerTOPTile = 1;
    Click(TOOL_GROUND, 100, 40);   // cell (2, 1), centre (96, 32)
    EXPECT_EQ((std::vector<Piece>{ Piece(3, 4, 3), Piece(1, 6, 3), Piece(8, 0, 3) }), PiecesAt(96, 32));
    EXPECT_EQ(1.0f, grounds.head->friction);

    editLayers = 1;
    Click(TOOL_GROUND, 70, 10, 2);   // the right button paints too
    EXPECT_EQ((std::vector<Piece>{ Piece(3, 4, 1) }), PiecesAt(96, 32));
    EXPECT_EQ(1, grounds.count);

    // outside the level nothing refuses plain painting
    Click(TOOL_GROUND, 9000, 9000);
    EXPECT_EQ(1u, PiecesAt(64.0f * 141 - 32, 64.0f * 141 - 32).size());
}

TEST_F(EditorPlaceTest, StartToolMovesTheChosenSlotWithEitherButton)
{
    editPlayer = 5;
    Click(TOOL_PLAYER_START, 100, 40);
    EXPECT_EQ(104, startX[5]);
    EXPECT_EQ(40, startY[5]);
    Click(TOOL_PLAYER_START, 17, 33, 2);
    EXPECT_EQ(24, startX[5]);
    EXPECT_EQ(40, startY[5]);
    EXPECT_EQ(0, startX[4]);
}

TEST_F(EditorPlaceTest, TheKeyCounterGatesAndEveryToolButTheEnemyToolRearmsIt)
{
    struct Case { const char *what; int tool, counter, menu, button; bool placed; int counterAfter; } cases[] = {
        { "armed", TOOL_OBSTACLE, 25, 0, 1, true, 25 },
        { "not armed", TOOL_OBSTACLE, 24, 0, 1, false, 24 },
        { "menu open", TOOL_OBSTACLE, 25, 1, 1, false, 25 },
        { "no button", TOOL_OBSTACLE, 25, 0, 0, false, 25 },
        { "enemy tool waits 25 frames", TOOL_ENEMY, 25, 0, 1, true, 0 },
        { "play: a press only resets the counter", 0, 25, 0, 1, false, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        editorLayer = c.tool;
        keyRepeatCounter = c.counter;
        menuShown = c.menu;
        mouseButton = c.button;
        mx = 100;
        my = 40;
        EditorPlace();
        EXPECT_EQ(c.placed, obstacles.count + enemies.count == 1) << c.what;
        EXPECT_EQ(c.counterAfter, keyRepeatCounter) << c.what;
    }
    menuShown = 0;
}

TEST_F(EditorPlaceTest, MousePositionIsCutTowardZeroAndTheScrollTakenOff)
{
    scrollX = -160;
    scrollY = -32;
    editorLayer = TOOL_OBJECT;
    mx = 15.9f;   // world x 175, cell 11, centre 168
    my = 0.5f;    // world y 32, cell 3, centre 40
    mouseButton = 1;
    EditorPlace();
    EXPECT_EQ(1, CountAt(objects, 168, 40));
}

TEST_F(EditorPlaceTest, VehicleToolStepsPastATakenIdAndAHeldButtonPlacesAgainWithTheSameId)
{
    AddVehicle(0, 0, 3, 0, 500, 500, 0, 10, 100);
    editVID = 3;
    Click(TOOL_VEHICLE, 100, 40);
    EXPECT_EQ(4, editVID);
    EXPECT_EQ(0, CountAt(vehicles, 104, 40));
    Click(TOOL_VEHICLE, 100, 40);
    ASSERT_EQ(1, CountAt(vehicles, 104, 40));
    EXPECT_EQ(4, vehicles.head->vid);
    // the button held in the same cell: cleared and placed again
    Click(TOOL_VEHICLE, 100, 40);
    EXPECT_EQ(2, vehicles.count);
    EXPECT_EQ(4, vehicles.head->vid);
    // dragged into the next cell: the id steps on first, then a vehicle follows there
    Click(TOOL_VEHICLE, 120, 40);
    EXPECT_EQ(5, editVID);
    Click(TOOL_VEHICLE, 120, 40);
    EXPECT_EQ(5, vehicles.head->vid);
    EXPECT_EQ(3, vehicles.count);

    struct Speed { int vehicle, speed; } speeds[] = { { 1, 10 }, { 2, 5 }, { 3, 9 }, { 4, 11 }, { 5, 14 } };
    for (const Speed &s : speeds)
    {
        editVehicle = s.vehicle;
        editVID = 100 + s.vehicle;
        Click(TOOL_VEHICLE, 300, 300);
        EXPECT_EQ(s.speed, editVehicleSpeed) << s.vehicle;
        EXPECT_EQ((float)s.speed, vehicles.head->accel) << s.vehicle;
    }
}

TEST_F(EditorPlaceTest, EnemyToolBindsTurretsToAVehicleByIdAndClearsTheCarriedTurretItPlaced)
{
    editBindToVehicle = 7;
    Click(TOOL_ENEMY, 100, 40);
    EXPECT_EQ(0, enemies.count) << "no vehicle carries VID 7";

    AddVehicle(1, 0, 7, 0, 64, 10, 0.5f, 5, 100);
    editAutoAim = 1;
    Click(TOOL_ENEMY, 100, 40);
    ASSERT_EQ(1, enemies.count);
    const Enemy &e = *enemies.head;
    EXPECT_EQ(7, e.vid);
    EXPECT_EQ(1, e.carrierType);
    EXPECT_FLOAT_EQ(50.0f, e.offsetDistance);   // (40, 30) from the vehicle
    EXPECT_FLOAT_EQ((float)(atan2(30.0, 40.0) - 0.5f), e.offsetAngle);

    // the ride puts it back on the cell, give or take the float error of the turn
    enemies.head->x = 104.0001f;
    enemies.head->y = 39.9998f;
    Click(TOOL_ENEMY, 100, 40, 2);
    EXPECT_EQ(0, enemies.count);

    // a free turret is cleared only on its exact centre
    editBindToVehicle = 0;
    Click(TOOL_ENEMY, 100, 40);
    enemies.head->x = 104.0001f;
    Click(TOOL_ENEMY, 100, 40, 2);
    EXPECT_EQ(1, enemies.count);
}

TEST_F(EditorPlaceTest, ClearingACellEmptiesItWhateverItsNodesOrder)
{
    // two overlays at the centre lead the list, one elsewhere between them
    AddDirtMap(0, 0, 1, 104, 40);
    AddDirtMap(0, 0, 1, 200, 40);
    AddDirtMap(0, 0, 1, 104, 40);
    AddDirtMap(0, 0, 1, 104, 40);
    Click(TOOL_DIRT_MAP, 100, 40, 2);
    EXPECT_EQ(0, CountAt(dirtMaps, 104, 40));
    EXPECT_EQ(1, dirtMaps.count);
}

TEST_F(EditorPlaceTest, ClearingRemovesTheNodeItFoundWhenANewerNodeSharesItsIdentifier)
{
    editAutoExpand = 0;
    Click(TOOL_GROUND, 32, 32);   // cell (1, 1)
    GroundTile *old = grounds.head;
    int id = old->id;
    // a long session: identifiers wrap, and a newer tile elsewhere gets the same one
    while (grounds.nextId != id)
    {
        AddGroundTile(1, 0, 4, 0, -1000, -1000, 1, 100, 0, 0);
        RemoveGroundTile(grounds.head->id);
    }
    Click(TOOL_GROUND, 96, 32);   // cell (2, 1)
    ASSERT_EQ(id, grounds.head->id);

    editLayerBTSet = 3;
    Click(TOOL_GROUND, 32, 32);
    EXPECT_EQ((std::vector<Piece>{ Piece(2, 4, 1) }), Cell(1, 1));
    EXPECT_EQ((std::vector<Piece>{ Piece(0, 4, 1) }), Cell(2, 1)) << "the newer tile stays";
    EXPECT_EQ(2, grounds.count);
}
