// world/editor_keys.cpp - the editor's keys: scrolling, tools and their parameters, the level dialogs, test mode
#include "world/editor.h"

#include "assets/assets.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/world.h"

int levelSaveResult = SAVE_NONE;
int levelSaveNumber = 0;
static int saveEnterSpent;         // ENTER has saved once and is still held

enum
{
    KEY_F2 = HGEK_F1 + 1, KEY_F3, KEY_F4, KEY_F5, KEY_F6,
};

static bool Down(int key)
{
    return hge->Input_GetKeyState(key);
}

// ---- the dialogs' number ----

// a level number is three digits in the file names
static int DialogNumber(int n)
{
    return n < 0 ? 0 : (n > MAX_LEVEL_NUMBER ? MAX_LEVEL_NUMBER : n);
}

void SetDialogNumber(int n)
{
    n = DialogNumber(n);
    if (n != dialogLevelNumber)
        levelSaveResult = SAVE_NONE;
    dialogLevelNumber = n;
}

// with LEFT and RIGHT both held only LEFT steps, since its step leaves the toggle counter unarmed
void StepDialogNumber()
{
    if (KeyAction(HGEK_LEFT, toggleRepeatCounter, KEY_STEP) || KeyAction(HGEK_DOWN, toggleRepeatCounter, KEY_STEP))
        SetDialogNumber(dialogLevelNumber - 1);
    if (KeyAction(HGEK_RIGHT, toggleRepeatCounter, KEY_STEP) || KeyAction(HGEK_UP, toggleRepeatCounter, KEY_STEP))
        SetDialogNumber(dialogLevelNumber + 1);
}

void CloseLevelDialogs()
{
    gotoLevelDialog = 0;
    saveLevelDialog = 0;
    levelSaveResult = SAVE_NONE;
}

void LevelDialogs()
{
    // the caller judged keyRepeatCounter armed once for this frame: these keys act on that judgement,
    // also after the mouse or F2 reset the counter earlier in the frame
    if ((debugMode != 0 || editorLayer != 0) && Down(KEY_F2))
    {
        debugOverlay = debugOverlay + 1 > 2 ? 0 : debugOverlay + 1;
        keyRepeatCounter = 0;
    }
    if (editorLayer != 0 && Down(KEY_F3))
    {
        editorTestMode = editorTestMode + 1 > 1 ? 0 : editorTestMode + 1;
        keyRepeatCounter = 0;
    }
    // ENTER and the arrows choose in the menu while it shows: the dialog waits for it to close
    if (menuShown != 0)
        return;
    if (saveLevelDialog == 0 && editorLayer != 0 && Down(KEY_F4))
    {
        SetDialogNumber(levelNumber);
        if (KeyAction(KEY_F4, toggleRepeatCounter, KEY_FULL))
            gotoLevelDialog = gotoLevelDialog ? 0 : 1;
    }
    if (gotoLevelDialog != 0)
        StepDialogNumber();
    if (gotoLevelDialog != 0 && editorLayer != 0 && Down(HGEK_ENTER))
    {
        levelNumber = dialogLevelNumber;
        levelExitArmed = 0;
        restartPending = 1;
        gotoLevelDialog = 0;
    }
    // a press lasts a few frames: the menu's ESC waits a toggle interval instead of opening in the next one
    if (gotoLevelDialog != 0 && Down(HGEK_ESCAPE))
    {
        gotoLevelDialog = 0;
        toggleRepeatCounter = 0;
    }
}

// ---- scrolling ----

static void ScrollView()
{
    if (gotoLevelDialog != 0 || saveLevelDialog != 0)
        return;
    int step = Down(HGEK_SHIFT) ? 50 : 5;
    // UP and DOWN move the menu's focus while it shows, not the view behind it
    bool vertical = menuShown == 0;
    // each clamp goes with its own key: a level narrower than the screen scrolls to a positive offset
    if (Down(HGEK_LEFT) && (scrollX += step) > 0)
        scrollX = 0;
    if (Down(HGEK_RIGHT) && (scrollX -= step) < screenWidth - levelWidth)
        scrollX = screenWidth - levelWidth;
    if (vertical && Down(HGEK_UP) && (scrollY += step) > 0)
        scrollY = 0;
    if (vertical && Down(HGEK_DOWN) && (scrollY -= step) < screenHeight - levelHeight)
        scrollY = screenHeight - levelHeight;
}

// ---- tool parameters ----

struct ParameterKey
{
    int tool;
    int down, up;                // the down key subtracts a step, the up key adds one
    int *value;
    int lowest, highest, step;   // leaving the range wraps to its other end
    KeyForm form;
};

// the ground tool's layer count goes with E/R and its bottom set with Q/W, as the panel names them
static const ParameterKey parameterKeys[] = {
    { TOOL_GROUND, 'E', 'R', &editLayers, 1, 3, 1, KEY_PARAMETER },
    { TOOL_GROUND, 'Q', 'W', &editLayerBTSet, 1, 12, 1, KEY_PARAMETER },
    { TOOL_GROUND, 'T', 'Z', &editAutoExpand, 0, 1, 1, KEY_PARAMETER },
    { TOOL_GROUND, 'A', 'S', &editLayerMIDSet, 1, 11, 1, KEY_PARAMETER },
    { TOOL_GROUND, 'D', 'F', &editLayerMIDTile, 1, 9, 1, KEY_PARAMETER },
    { TOOL_GROUND, 'Y', 'X', &editLayerTOPSet, 1, 11, 1, KEY_PARAMETER },
    { TOOL_GROUND, 'C', 'V', &editLayerTOPTile, 1, 9, 1, KEY_PARAMETER },
    { TOOL_DIRT_MAP, 'Q', 'W', &editDirtmapA, 1, 4, 1, KEY_PARAMETER },
    { TOOL_DIRT_MAP, 'E', 'R', &editDirtmapB, 1, 4, 1, KEY_PARAMETER },
    { TOOL_DIRT_MAP, 'A', 'S', &editMulti, 1, 8, 1, KEY_PARAMETER },
    { TOOL_OBSTACLE, 'Q', 'W', &editObstacle, 1, 32, 1, KEY_PARAMETER },
    { TOOL_OBSTACLE, 'E', 'R', &editObstacleDirection, 1, 4, 1, KEY_PARAMETER },
    { TOOL_OBJECT, 'Q', 'W', &editObject, 1, 21, 1, KEY_PARAMETER },
    { TOOL_ENEMY, 'Q', 'W', &editEnemy, 1, 4, 1, KEY_PARAMETER },
    { TOOL_ENEMY, 'E', 'R', &editEnemyDirection, 1, 8, 1, KEY_PARAMETER },
    { TOOL_ENEMY, 'A', 'S', &editBindToVehicle, 1, 500, 1, KEY_FAST },
    { TOOL_ENEMY, 'Y', 'X', &editAutoAim, 0, 1, 1, KEY_PARAMETER },
    { TOOL_VEHICLE, 'Q', 'W', &editVehicle, 1, 5, 1, KEY_PARAMETER },
    { TOOL_VEHICLE, 'E', 'R', &editVehicleDirection, 1, 8, 1, KEY_PARAMETER },
    { TOOL_VEHICLE, 'A', 'S', &editMove, 0, 1, 1, KEY_PARAMETER },
    { TOOL_VEHICLE, 'Y', 'X', &editVehicleLife, 10, 300, 10, KEY_FAST },
    { TOOL_VEHICLE, 'C', 'V', &editVID, 1, 500, 1, KEY_FAST },
    { TOOL_PLAYER_START, 'Q', 'W', &editPlayer, 0, 31, 1, KEY_PARAMETER },
};

// every held key of the tool acts in this frame, in table order; a value beyond the range on the other
// side (a VID that placement raised past 500) keeps counting toward it
static void StepParameters(int tool)
{
    for (const ParameterKey &k : parameterKeys)
    {
        if (k.tool != tool)
            continue;
        if (Down(k.down))
        {
            *k.value -= k.step;
            if (*k.value < k.lowest)
                *k.value = k.highest;
            KeyActed(keyRepeatCounter, k.form);
        }
        if (Down(k.up))
        {
            *k.value += k.step;
            if (*k.value > k.highest)
                *k.value = k.lowest;
            KeyActed(keyRepeatCounter, k.form);
        }
    }
}

// ---- SHIFT+F6 ----

// everything of the level but the effects and the start points goes, then the level is one ground set
static void RefillGround()
{
    ListEmpty(projectiles, [](int id) { RemoveProjectile(id, 0); });
    ListEmpty(enemies, RemoveEnemy);
    ListEmpty(vehicles, RemoveVehicle);
    ListEmpty(obstacles, RemoveObstacle);
    ListEmpty(dirtMaps, RemoveDirtMap);
    ListEmpty(objects, RemoveObject);
    ListEmpty(grounds, RemoveGroundTile);
    ListEmpty(decals, RemoveDecal);
    ListEmpty(pickups, RemovePickup);
    int cols = levelWidth / GROUND_CELL_SIZE, rows = levelHeight / GROUND_CELL_SIZE;
    for (int r = 1; r <= rows; r++)
        for (int c = 1; c <= cols; c++)
            AddEditorGround(1, editLayerBTSet - 1, editLayerBTTile - 1, EditorCellCentre(c, GROUND_CELL_SIZE),
                            EditorCellCentre(r, GROUND_CELL_SIZE));
}

// ---- the editor's keys ----

// ENTER saves once per press: holding it writes the same files again, so it waits for the next press
static void SaveOnEnter(bool enterDown)
{
    if (!enterDown || saveEnterSpent)
        return;
    saveEnterSpent = 1;
    levelSaveNumber = dialogLevelNumber;
    levelSaveResult = SaveLevel() ? SAVE_DONE : SAVE_FAILED;
}

void EditorKeys()
{
    if (editorLayer == 0)
        return;
    bool enterDown = Down(HGEK_ENTER);
    if (!enterDown)
        saveEnterSpent = 0;
    ScrollView();
    if (!KeyArmed(keyRepeatCounter, KEY_FULL))
        return;

    if (gotoLevelDialog == 0 && menuShown == 0 && Down(KEY_F5))
    {
        SetDialogNumber(levelNumber);
        if (KeyAction(KEY_F5, toggleRepeatCounter, KEY_FULL))
        {
            saveLevelDialog = saveLevelDialog ? 0 : 1;
            levelSaveResult = SAVE_NONE;
        }
    }
    if (saveLevelDialog != 0 && menuShown == 0)
    {
        StepDialogNumber();
        SaveOnEnter(enterDown);
    }

    for (int tool = 1; tool <= EDITOR_TOOLS; tool++)   // the highest digit held wins
        if (Down(HGEK_0 + tool))
            editorLayer = tool;
    StepParameters(editorLayer);

    if (editorLayer == TOOL_GROUND && Down(HGEK_SHIFT) && Down(KEY_F6))
        RefillGround();
}
