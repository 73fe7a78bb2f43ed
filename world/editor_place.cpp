// world/editor_place.cpp - the editor's mouse: placing and removing tiles and entities at the cell under it
#include "world/editor.h"

#include "world/entities.h"
#include "world/level.h"
#include "world/world.h"

#include <math.h>

int editLayers = 1;
int editAutoExpand = 1;
int editLayerBTSet = 1;
int editLayerBTTile = 5;
int editLayerMIDSet = 1;
int editLayerMIDTile = 5;
int editLayerTOPSet = 1;
int editLayerTOPTile = 5;
float editGFriction = 1.0f;
float editGLife = 100.0f;
float editGDamage = 0.0f;
float editGDmgMulti = 0.0f;
int editDirtmapA = 1;
int editDirtmapB = 1;
int editMulti = 1;
int editObstacle = 1;
int editObstacleDirection = 1;
int editObject = 1;
int editEnemy = 1;
int editEnemyDirection = 1;
int editAutoAim = 0;
int editBindToVehicle = 0;
int editVehicle = 1;
int editVehicleDirection = 1;
int editMove = 0;
int editVehicleLife = 100;
int editVID = 1;
int editVehicleSpeed = 10;
int editPlayer = 0;

// ---- cells ----

int EditorMouseWorldX()
{
    return (int)mx - scrollX;
}

int EditorMouseWorldY()
{
    return (int)my - scrollY;
}

int EditorCell(int world, int gridSize)
{
    return (world - world % gridSize) / gridSize + 1;
}

float EditorCellCentre(int cell, int gridSize)
{
    return (float)(gridSize * cell - gridSize / 2);
}

// whole degrees to radians, worked in double as the constants are written, then stored as float
static float EditorAngle(int degrees)
{
    return (float)(degrees * 3.14159265 / 180);
}

// removes every node that match(node) picks through the list's remove function; the node that becomes
// the head after a head removal is visited too
template <class T, class Match, class Remove>
static void ClearWhere(EntityList<T> &list, Match match, Remove removeById)
{
    for (T *node = list.head; node;)
        node = match(*node) ? ListRemoveNode(list, node, removeById) : node->next;
}

template <class T, class Remove>
static void ClearCell(EntityList<T> &list, float x, float y, Remove removeById)
{
    ClearWhere(list, [x, y](const T &node) { return node.x == x && node.y == y; }, removeById);
}

// ---- ground, shared with the auto-tiler and the keys ----

void ClearGroundCell(float x, float y)
{
    ClearCell(grounds, x, y, RemoveGroundTile);
}

void AddEditorGround(int layer, int set, int piece, float x, float y)
{
    AddGroundTile(layer, set, piece, 0, x, y, editGFriction, editGLife, editGDamage, editGDmgMulti);
}

// a cell's pieces go in from the top down: the base, added last, is first in list order
static void PaintPlainGround(float x, float y)
{
    ClearGroundCell(x, y);
    if (editLayers == 3)
        AddEditorGround(editLayers, editLayerTOPSet - 1, editLayerTOPTile - 1, x, y);
    if (editLayers >= 2)
        AddEditorGround(editLayers, editLayerMIDSet - 1, editLayerMIDTile - 1, x, y);
    AddEditorGround(editLayers, editLayerBTSet - 1, editLayerBTTile - 1, x, y);
}

// ---- the other tools ----

// a turret riding a vehicle stands wherever its carrier puts it, so it counts within half a cell
static bool TurretInCell(const Enemy &e, float x, float y)
{
    if (e.x == x && e.y == y)
        return true;
    float half = FINE_CELL_SIZE / 2.0f;
    return e.vid > 0 && fabsf(e.x - x) < half && fabsf(e.y - y) < half;
}

static void PlaceTurret(float x, float y)
{
    float angle = EditorAngle((editEnemyDirection - 1) * 45);
    float tx = x, ty = y;
    int vid = 0;
    if (editBindToVehicle > 0)
    {
        const Vehicle *carrier = vehicles.head;
        while (carrier && carrier->vid != editBindToVehicle)
            carrier = carrier->next;
        if (!carrier)
            return;
        // a carried turret keeps its distance and its direction from the carrier's heading
        double dx = x - carrier->x, dy = y - carrier->y;
        tx = (float)sqrt(dx * dx + dy * dy);
        ty = (float)(atan2(dy, dx) - carrier->startAngle);
        vid = editBindToVehicle;
    }
    AddEnemy(editEnemy - 1, 0, editAutoAim, vid, tx, ty, angle, 0, 0, 0, 100, 0, 1.0f, 0, 0, 0);
}

static int VehicleSpeedOf(int vehicle)
{
    switch (vehicle)
    {
    case 2: return 5;
    case 3: return 9;
    case 4: return 11;
    case 5: return 14;
    default: return 10;
    }
}

static bool VehicleIdTaken(int vid)
{
    for (const Vehicle *v = vehicles.head; v; v = v->next)
        if (v->vid == vid)
            return true;
    return false;
}

// a taken VID steps on and nothing is placed: a held button moves on to the next free VID, so dragging
// into another cell leaves the vehicle behind and places a new one there
static void PlaceVehicle(float x, float y)
{
    if (VehicleIdTaken(editVID))
    {
        editVID++;
        return;
    }
    editVehicleSpeed = VehicleSpeedOf(editVehicle);
    AddVehicle(editVehicle - 1, 0, editVID, editMove, x, y, EditorAngle((editVehicleDirection - 1) * 45),
               (float)editVehicleSpeed, editVehicleLife);
}

static void UseTool(int tool, bool left)
{
    int wx = EditorMouseWorldX(), wy = EditorMouseWorldY();
    if (tool == TOOL_GROUND)
    {
        int c = EditorCell(wx, GROUND_CELL_SIZE), r = EditorCell(wy, GROUND_CELL_SIZE);
        if (editAutoExpand)
            AutoTilePlace(c, r);
        else
            PaintPlainGround(EditorCellCentre(c, GROUND_CELL_SIZE), EditorCellCentre(r, GROUND_CELL_SIZE));
        return;
    }
    int c = EditorCell(wx, FINE_CELL_SIZE), r = EditorCell(wy, FINE_CELL_SIZE);
    float x = EditorCellCentre(c, FINE_CELL_SIZE), y = EditorCellCentre(r, FINE_CELL_SIZE);
    switch (tool)
    {
    case TOOL_DIRT_MAP:
        ClearCell(dirtMaps, x, y, RemoveDirtMap);
        if (left)
            AddDirtMap(editDirtmapA - 1, editDirtmapB - 1, editMulti, x, y);
        break;
    case TOOL_OBSTACLE:
        ClearCell(obstacles, x, y, RemoveObstacle);
        if (left)
            AddObstacle(editObstacle - 1, 0, x, y, EditorAngle((editObstacleDirection - 1) * 90), 30, 0, 1.0f);
        break;
    case TOOL_OBJECT:
        ClearCell(objects, x, y, RemoveObject);
        if (left)
            AddObject(editObject - 1, 0, x, y, 0, 0, 0.95f, 100, 0, 1.0f);
        break;
    case TOOL_ENEMY:
        ClearWhere(enemies, [x, y](const Enemy &e) { return TurretInCell(e, x, y); }, RemoveEnemy);
        if (left)
            PlaceTurret(x, y);
        break;
    case TOOL_VEHICLE:
        ClearCell(vehicles, x, y, RemoveVehicle);
        if (left)
            PlaceVehicle(x, y);
        break;
    case TOOL_PLAYER_START:
        if (IsPlayerSlot(editPlayer))
        {
            startX[editPlayer] = (int)x;
            startY[editPlayer] = (int)y;
        }
        break;
    }
}

void EditorPlace()
{
    if (!KeyArmed(keyRepeatCounter, KEY_FULL) || mouseButton == 0 || menuShown)
        return;
    // any press holds back the keys that wait for the armed counter, in play as well
    keyRepeatCounter = 0;
    if (editorLayer < TOOL_GROUND || editorLayer > EDITOR_TOOLS)
        return;
    UseTool(editorLayer, mouseButton == 1);
    // painting and placing repeat in every frame; turrets wait 25 frames between two
    if (editorLayer != TOOL_ENEMY)
        keyRepeatCounter = keyRepeatLimit;
}
