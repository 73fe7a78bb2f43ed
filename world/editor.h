// world/editor.h - the level editor: placement with the mouse, its keys and dialogs, and the tool
// selections they change
#ifndef WORLD_EDITOR_H
#define WORLD_EDITOR_H

// editor tools (editorLayer); 0 is play
enum EditorTool
{
    TOOL_GROUND = 1, TOOL_DIRT_MAP, TOOL_OBSTACLE, TOOL_OBJECT, TOOL_ENEMY, TOOL_VEHICLE, TOOL_PLAYER_START,
    EDITOR_TOOLS = TOOL_PLAYER_START
};

// ---- editor_place.cpp ----

// the tool selections: kept for the whole run, never reset by a level load; the keys keep each in its
// range, numbered from 1 where they choose a table entry (entry = value - 1)
extern int editLayers;             // 1..3 ground layers the plain ground tool paints
extern int editAutoExpand;         // 0..1 ground auto-tiling
extern int editLayerBTSet;         // 1..12 ground set of the bottom layer
extern int editLayerBTTile;        // 5: the full piece, nothing changes it
extern int editLayerMIDSet;        // 1..11
extern int editLayerMIDTile;       // 1..9
extern int editLayerTOPSet;        // 1..11
extern int editLayerTOPTile;       // 1..9
extern float editGFriction;        // fixed values every new ground tile gets
extern float editGLife;
extern float editGDamage;
extern float editGDmgMulti;
extern int editDirtmapA;           // 1..4 dirt tile row
extern int editDirtmapB;           // 1..4 dirt tile column
extern int editMulti;              // 1..8 dirt map scale in quarters
extern int editObstacle;           // 1..32
extern int editObstacleDirection;  // 1..4, quarter turns + 1
extern int editObject;             // 1..21
extern int editEnemy;              // 1..4
extern int editEnemyDirection;     // 1..8, eighth turns + 1
extern int editAutoAim;            // 0..1, a new turret's move flag
extern int editBindToVehicle;      // 1..500 the carrier's VID; 0, the start value only, places free turrets
extern int editVehicle;            // 1..5
extern int editVehicleDirection;   // 1..8
extern int editMove;               // 0..1, a new vehicle's move flag
extern int editVehicleLife;        // 10..300 in steps of 10
extern int editVID;                // VID of the next vehicle; 1..500 by keys, placement may raise it further
extern int editVehicleSpeed;       // speed of the last placed vehicle, from its type
extern int editPlayer;             // 0..31 slot whose start point the start tool moves
extern int autoTileInnerCorner;    // set by AutoTileIndex: 1 for the answers that name the one open corner

// the world position under the mouse: the screen position cut toward zero, minus the scroll
int EditorMouseWorldX();
int EditorMouseWorldY();
// the cell, numbered from 1, that holds a world coordinate on a grid of gridSize pixels (cut toward zero)
int EditorCell(int world, int gridSize);
// the world coordinate of the centre of that cell
float EditorCellCentre(int cell, int gridSize);

// places and removes with the mouse while an editor tool is chosen; with any button down (and the menu
// closed) it first resets keyRepeatCounter, in play too. Acts only while keyRepeatCounter is armed
void EditorPlace();

// shared by the editor's files: the ground tiles of one 64-pixel cell, with the values of new tiles
const int FULL_PIECE = 4;          // the ground piece that covers the whole cell
void ClearGroundCell(float x, float y);
void AddEditorGround(int layer, int set, int piece, float x, float y);

// ---- editor_autotile.cpp ----

// paints a full tile of the bottom set at the 64-pixel cell (column, row numbered from 1) and gives its
// eight neighbours the transition pieces; only inside the fixed auto-tiling bounds
void AutoTilePlace(int column, int row);

// the ground piece (0..10) for the corners of a cell that the painted set covers: a upper-left,
// b upper-right, c lower-left, d lower-right. 9 stands for pieces 0 and 8, 10 for pieces 2 and 6; with
// three corners set the answer is the piece of the open corner and autoTileInnerCorner becomes 1.
// Returns -1 when no corner is set (placement never asks)
int AutoTileIndex(int a, int b, int c, int d);

// ---- editor_keys.cpp ----

// what the last save of the save dialog did, for the dialog's line on screen
enum LevelSaveResult { SAVE_NONE = 0, SAVE_DONE, SAVE_FAILED };
extern int levelSaveResult;        // a LevelSaveResult; back to SAVE_NONE when the dialog or its number changes
extern int levelSaveNumber;        // the number the last save wrote

// the number both level dialogs show (dialogLevelNumber), kept to the levels' numbers 0..999; a change
// clears the save result
void SetDialogNumber(int n);
// LEFT or DOWN lowers the dialogs' number by one, RIGHT or UP raises it: one step per press, or per frame
// while held, by the toggle counter
void StepDialogNumber();

// leaving the editor or the game: both level dialogs shut, and the save dialog's result with them
void CloseLevelDialogs();
// F2 debug overlay, F3 test mode, F4 and the keys of the level dialog; the frame driver calls it only
// in frames in which keyRepeatCounter was armed when EditorPlace began. While the menu shows, the dialog
// takes no key: ENTER and the arrows are the menu's
void LevelDialogs();
// scrolling, the save dialog, tools and tool parameters, SHIFT+F6; only while an editor tool is chosen.
// While the menu shows, UP and DOWN do not scroll and the save dialog takes no key
void EditorKeys();

#endif
