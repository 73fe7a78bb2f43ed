// tests/world/test_editor_keys.cpp - the editor's keys through whole frames: every parameter key with its
// wrap, the repeat gates, tools, scrolling, the two level dialogs, F2 and F3, and SHIFT+F6
#include "tests/fixtures/editor.h"

#include <sys/stat.h>

using EditorKeysTest = EditorTest;

TEST_F(EditorKeysTest, EveryParameterKeyStepsItsSelectionAndWrapsAtTheEnds)
{
    struct Case { int tool; int key; int *value; int from, to; } cases[] = {
        { 1, 'R', &editLayers, 3, 1 },          { 1, 'E', &editLayers, 1, 3 },
        { 1, 'W', &editLayerBTSet, 12, 1 },     { 1, 'Q', &editLayerBTSet, 1, 12 },
        { 1, 'Z', &editAutoExpand, 1, 0 },      { 1, 'T', &editAutoExpand, 0, 1 },
        { 1, 'S', &editLayerMIDSet, 11, 1 },    { 1, 'A', &editLayerMIDSet, 1, 11 },
        { 1, 'F', &editLayerMIDTile, 9, 1 },    { 1, 'D', &editLayerMIDTile, 1, 9 },
        { 1, 'X', &editLayerTOPSet, 11, 1 },    { 1, 'Y', &editLayerTOPSet, 1, 11 },
        { 1, 'V', &editLayerTOPTile, 9, 1 },    { 1, 'C', &editLayerTOPTile, 1, 9 },
        { 2, 'W', &editDirtmapA, 4, 1 },        { 2, 'Q', &editDirtmapA, 1, 4 },
        { 2, 'R', &editDirtmapB, 4, 1 },        { 2, 'E', &editDirtmapB, 1, 4 },
        { 2, 'S', &editMulti, 8, 1 },           { 2, 'A', &editMulti, 1, 8 },
        { 3, 'W', &editObstacle, 32, 1 },       { 3, 'Q', &editObstacle, 1, 32 },
        { 3, 'R', &editObstacleDirection, 4, 1 }, { 3, 'E', &editObstacleDirection, 1, 4 },
        { 4, 'W', &editObject, 21, 1 },         { 4, 'Q', &editObject, 1, 21 },
        { 5, 'W', &editEnemy, 4, 1 },           { 5, 'Q', &editEnemy, 1, 4 },
        { 5, 'R', &editEnemyDirection, 8, 1 },  { 5, 'E', &editEnemyDirection, 1, 8 },
        { 5, 'A', &editBindToVehicle, 0, 500 }, { 5, 'S', &editBindToVehicle, 0, 1 },
        { 5, 'S', &editBindToVehicle, 500, 1 }, { 5, 'A', &editBindToVehicle, 1, 500 },
        { 5, 'X', &editAutoAim, 1, 0 },         { 5, 'Y', &editAutoAim, 0, 1 },
        { 6, 'W', &editVehicle, 5, 1 },         { 6, 'Q', &editVehicle, 1, 5 },
        { 6, 'R', &editVehicleDirection, 8, 1 }, { 6, 'E', &editVehicleDirection, 1, 8 },
        { 6, 'S', &editMove, 1, 0 },            { 6, 'A', &editMove, 0, 1 },
        { 6, 'X', &editVehicleLife, 300, 10 },  { 6, 'Y', &editVehicleLife, 10, 300 },
        { 6, 'X', &editVehicleLife, 100, 110 },
        { 6, 'V', &editVID, 500, 1 },           { 6, 'C', &editVID, 1, 500 },
        { 6, 'V', &editVID, 620, 1 },           { 6, 'C', &editVID, 620, 619 },
        { 7, 'W', &editPlayer, 31, 0 },         { 7, 'Q', &editPlayer, 0, 31 },
        { 3, 'W', &editObject, 5, 5 },          { 4, 'W', &editObstacle, 5, 5 },   // another tool's key
    };
    for (const Case &c : cases)
    {
        editorLayer = c.tool;
        *c.value = c.from;
        Arm();
        Press(c.key);
        EXPECT_EQ(c.to, *c.value) << "tool " << c.tool << " key " << (char)c.key << " from " << c.from;
    }
}

TEST_F(EditorKeysTest, HeldKeysRepeatByTheirFormAndAllHeldKeysActInOneFrame)
{
    struct Case { const char *what; int tool; int key; int *value; int frames, steps; } cases[] = {
        { "parameter: every 5 frames", 3, 'W', &editObstacle, 11, 3 },
        { "fast: every 2 frames", 5, 'S', &editBindToVehicle, 11, 6 },
        { "fast VID", 6, 'V', &editVID, 5, 3 },
    };
    for (const Case &c : cases)
    {
        editorLayer = c.tool;
        *c.value = 1;
        Arm();
        engine->SetKey(c.key, true);
        RunFrames(c.frames);
        engine->SetKey(c.key, false);
        RunFrames(1);
        EXPECT_EQ(1 + c.steps, *c.value) << c.what;
    }

    // the obstacle type and its direction step together
    editorLayer = 3;
    Arm();
    editObstacle = editObstacleDirection = 1;
    engine->SetKey('W', true);
    engine->SetKey('R', true);
    RunFrames(1);
    EXPECT_EQ(2, editObstacle);
    EXPECT_EQ(2, editObstacleDirection);
}

TEST_F(EditorKeysTest, ToolKeysChooseTheHighestDigitHeld)
{
    Arm();
    engine->SetKey('3', true);
    engine->SetKey('6', true);
    RunFrames(1);
    EXPECT_EQ(6, editorLayer);
    engine->SetKey('6', false);
    RunFrames(1);
    EXPECT_EQ(3, editorLayer);
}

TEST_F(EditorKeysTest, AMousePressWithTheEnemyToolHoldsTheArmedKeysFor25Frames)
{
    editorLayer = TOOL_ENEMY;
    engine->SetMousePos(100, 40);
    engine->SetKey(HGEK_LBUTTON, true);
    RunFrames(1);
    engine->SetKey(HGEK_LBUTTON, false);
    EXPECT_EQ(1, enemies.count);
    engine->SetKey('W', true);
    RunFrames(24);
    EXPECT_EQ(1, editEnemy);
    RunFrames(1);
    EXPECT_EQ(2, editEnemy);
}

TEST_F(EditorKeysTest, ScrollingStopsAtTheLevelEdgesAndWaitsWhileADialogIsOpen)
{
    struct Case { const char *what; int width, key; bool shift; int from, frames, to; } cases[] = {
        { "SHIFT+RIGHT on 6080 pixels", 6080, HGEK_RIGHT, true, 0, 110, -5056 },
        { "RIGHT five pixels a frame", 6080, HGEK_RIGHT, false, 0, 3, -15 },
        { "a narrower level goes positive", 800, HGEK_RIGHT, false, 0, 1, 224 },
        { "LEFT back to 0", 800, HGEK_LEFT, false, 224, 1, 0 },
        { "LEFT stops at 0", 6080, HGEK_LEFT, true, -20, 1, 0 },
    };
    for (const Case &c : cases)
    {
        levelWidth = c.width;
        scrollX = c.from;
        engine->SetKey(HGEK_SHIFT, c.shift);
        engine->SetKey(c.key, true);
        RunFrames(c.frames);
        engine->SetKey(c.key, false);
        engine->SetKey(HGEK_SHIFT, false);
        EXPECT_EQ(c.to, scrollX) << c.what;
        RunFrames(1);
    }

    scrollX = scrollY = 0;
    engine->SetKey(HGEK_DOWN, true);
    RunFrames(2);
    EXPECT_EQ(-10, scrollY);
    saveLevelDialog = 1;
    RunFrames(2);
    EXPECT_EQ(-10, scrollY) << "the arrows step the dialog's number instead";
    engine->SetKey(HGEK_DOWN, false);
    saveLevelDialog = 0;
}

TEST_F(EditorKeysTest, SaveDialogOpensOnTheLevelsNumberStepsItWithinThreeDigitsAndF5ClosesIt)
{
    levelNumber = 42;
    Press(HGEK_F1 + 4);   // F5
    EXPECT_EQ(1, saveLevelDialog);
    EXPECT_EQ(42, dialogLevelNumber);

    // a step in every frame the key is held
    engine->SetKey(HGEK_RIGHT, true);
    RunFrames(3);
    EXPECT_EQ(45, dialogLevelNumber);
    engine->SetKey(HGEK_LEFT, true);   // both held: it goes down
    RunFrames(2);
    EXPECT_EQ(43, dialogLevelNumber);
    engine->SetKey(HGEK_RIGHT, false);
    RunFrames(60);
    EXPECT_EQ(0, dialogLevelNumber) << "it stops at 0";
    engine->SetKey(HGEK_LEFT, false);
    dialogLevelNumber = 998;
    engine->SetKey(HGEK_UP, true);
    RunFrames(5);
    engine->SetKey(HGEK_UP, false);
    EXPECT_EQ(999, dialogLevelNumber) << "and at 999";

    // tool and parameter keys still act, the level dialog stays shut
    Press('3');
    EXPECT_EQ(3, editorLayer);
    Press('W');
    EXPECT_EQ(2, editObstacle);
    Arm();
    Press(HGEK_F1 + 3);   // F4
    EXPECT_EQ(0, gotoLevelDialog);

    Arm();
    Press(HGEK_F1 + 4);
    EXPECT_EQ(0, saveLevelDialog);
}

TEST_F(EditorKeysTest, LevelDialogChoosesTheNextLevelAndEnterRequestsIt)
{
    levelNumber = 3;
    Press(HGEK_F1 + 3);   // F4
    EXPECT_EQ(1, gotoLevelDialog);
    EXPECT_EQ(3, dialogLevelNumber);
    Press(HGEK_RIGHT);
    Press(HGEK_UP);
    EXPECT_EQ(5, dialogLevelNumber);
    Arm();
    Press(HGEK_F1 + 4);   // F5 does not open over it
    EXPECT_EQ(0, saveLevelDialog);

    restartPending = 0;
    levelExitArmed = 1;
    Arm();
    Press(HGEK_ENTER);
    EXPECT_EQ(0, gotoLevelDialog);
    EXPECT_EQ(5, levelNumber);
    EXPECT_EQ(1, restartPending);
    EXPECT_EQ(0, levelExitArmed);
    restartPending = 0;

    // ESC closes without a request
    Arm();
    Press(HGEK_F1 + 3);
    ASSERT_EQ(1, gotoLevelDialog);
    Arm();
    Press(HGEK_ESCAPE);
    EXPECT_EQ(0, gotoLevelDialog);
    EXPECT_EQ(0, restartPending);
    EXPECT_EQ(5, dialogLevelNumber) << "F4 took the number of the level asked for";
}

TEST_F(EditorKeysTest, F2CyclesTheOverlayEvery25FramesAndF3SwitchesTestMode)
{
    engine->SetKey(HGEK_F1 + 1, true);
    RunFrames(51);
    engine->SetKey(HGEK_F1 + 1, false);
    EXPECT_EQ(0, debugOverlay) << "0 -> 1 -> 2 -> 0 in frames 1, 26 and 51";
    Arm();
    Press(HGEK_F1 + 1);
    EXPECT_EQ(1, debugOverlay);

    // in play only with the debug setting
    editorLayer = 0;
    levelNumber = 1;
    Arm();
    Press(HGEK_F1 + 1);
    EXPECT_EQ(1, debugOverlay);
    debugMode = 1;
    Arm();
    Press(HGEK_F1 + 1);
    EXPECT_EQ(2, debugOverlay);

    editorLayer = TOOL_GROUND;
    Arm();
    Press(HGEK_F1 + 2);
    EXPECT_EQ(1, editorTestMode);
    Arm();
    Press(HGEK_F1 + 2);
    EXPECT_EQ(0, editorTestMode);
}

TEST_F(EditorKeysTest, ShiftF6EmptiesTheLevelAndFillsItWithTheBottomSet)
{
    Load(SmallLevel());
    AddObstacle(1, 0, 8, 8, 0, 100, 0, 1);
    AddDecal(0, 20, 20, 0, 1, 0);
    AddCorona(0, 30, 30, 0, 1, 1);
    levelWidth = DEFAULT_LEVEL_WIDTH;
    levelHeight = DEFAULT_LEVEL_HEIGHT;
    editLayerBTSet = 6;
    editorLayer = TOOL_GROUND;
    engine->SetKey(HGEK_SHIFT, true);
    engine->SetKey(HGEK_F1 + 5, true);
    RunFrames(2);   // held: it empties and fills again in every frame
    engine->SetKey(HGEK_SHIFT, false);
    engine->SetKey(HGEK_F1 + 5, false);
    EXPECT_EQ(95 * 80, grounds.count);
    int wrong = 0;
    for (const GroundTile *g = grounds.head; g; g = g->next)
        wrong += g->layer != 1 || g->set != 5 || g->tile != FULL_PIECE;
    EXPECT_EQ(0, wrong);
    EXPECT_EQ((std::vector<Piece>{ Piece(5, 4, 1) }), Cell(95, 80));
    EXPECT_EQ(0, enemies.count + vehicles.count + obstacles.count + dirtMaps.count + objects.count + decals.count +
                     pickups.count + projectiles.count);
    EXPECT_EQ(1, coronas.count) << "effects stay";
    EXPECT_EQ(40, startX[0]) << "so do the start points";
}

TEST_F(EditorKeysTest, EnterInTheSaveDialogSavesOncePerPressAndTheDialogStaysOpen)
{
    Load(SmallLevel());
    editorLayer = TOOL_GROUND;
    saveLevelDialog = 1;
    dialogLevelNumber = 55;
    engine->SetKey(HGEK_ENTER, true);
    RunFrames(1);
    EXPECT_EQ(SAVE_DONE, levelSaveResult);
    EXPECT_EQ(55, levelSaveNumber);
    std::string first = ReadFile("levels/level055.gnd");
    EXPECT_FALSE(first.empty());

    // held: the files on disk stay those of the one save
    std::filesystem::remove(folder + "/levels/level055.gnd");
    RunFrames(3);
    EXPECT_FALSE(std::filesystem::exists(folder + "/levels/level055.gnd"));
    engine->SetKey(HGEK_ENTER, false);
    RunFrames(1);
    engine->SetKey(HGEK_ENTER, true);
    RunFrames(1);
    engine->SetKey(HGEK_ENTER, false);
    EXPECT_EQ(first, ReadFile("levels/level055.gnd"));
    EXPECT_EQ(1, saveLevelDialog);
    EXPECT_EQ(7, levelNumber) << "editing goes on in the same level";

    // the dialog shows a failure until the number changes
    mkdir((folder + "/levels/level056.gnd.tmp").c_str(), 0777);
    Arm();
    Press(HGEK_RIGHT);
    ASSERT_EQ(56, dialogLevelNumber);
    Arm();
    Press(HGEK_ENTER);
    EXPECT_EQ(SAVE_FAILED, levelSaveResult);
    Arm();
    Press(HGEK_RIGHT);
    EXPECT_EQ(SAVE_NONE, levelSaveResult);
}

// the menu over the editor takes UP, DOWN and ENTER for itself; what is no key of the menu still acts
TEST_F(EditorKeysTest, WhileTheMenuShowsItsKeysActOnTheMenuAlone)
{
    Load(SmallLevel());
    struct Case
    {
        const char *what;
        int goto_, save;                     // the dialogs open before the key
        int key;
        int dialogNumber, scrollX, scrollY, gotoAfter, saveAfter, tool;
    } cases[] = {
        { "DOWN does not scroll", 0, 0, HGEK_DOWN, 50, 0, -100, 0, 0, 1 },
        { "UP does not scroll", 0, 0, HGEK_UP, 50, 0, -100, 0, 0, 1 },
        { "RIGHT still scrolls", 0, 0, HGEK_RIGHT, 50, -5, -100, 0, 0, 1 },
        { "F4 opens no dialog under the menu", 0, 0, HGEK_F1 + 3, 50, 0, -100, 0, 0, 1 },
        { "F5 opens no dialog under the menu", 0, 0, HGEK_F1 + 4, 50, 0, -100, 0, 0, 1 },
        { "F5 does not close the save dialog", 0, 1, HGEK_F1 + 4, 50, 0, -100, 0, 1, 1 },
        { "the save dialog's number waits", 0, 1, HGEK_LEFT, 50, 0, -100, 0, 1, 1 },
        { "so does the level dialog's", 1, 0, HGEK_RIGHT, 50, 0, -100, 1, 0, 1 },
        { "ENTER loads no level", 1, 0, HGEK_ENTER, 50, 0, -100, 1, 0, 1 },
        { "the tool keys still act", 0, 1, '3', 50, 0, -100, 0, 1, 3 },
    };
    for (const Case &c : cases)
    {
        editorLayer = TOOL_GROUND;
        levelWidth = levelHeight = DEFAULT_LEVEL_WIDTH;
        scrollX = 0;
        scrollY = -100;
        gotoLevelDialog = c.goto_;
        saveLevelDialog = c.save;
        dialogLevelNumber = 50;
        restartPending = 0;
        menuShown = 1;
        Arm();
        engine->SetKey(c.key, true);
        RunFrames(1);
        engine->SetKey(c.key, false);
        menuShown = 0;
        EXPECT_EQ(c.dialogNumber, dialogLevelNumber) << c.what;
        EXPECT_EQ(c.scrollX, scrollX) << c.what;
        EXPECT_EQ(c.scrollY, scrollY) << c.what;
        EXPECT_EQ(c.gotoAfter, gotoLevelDialog) << c.what;
        EXPECT_EQ(c.saveAfter, saveLevelDialog) << c.what;
        EXPECT_EQ(c.tool, editorLayer) << c.what;
        EXPECT_EQ(0, restartPending) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder + "/levels/level050.gnd")) << c.what << ": nothing saved";
        RunFrames(1);
    }

    // ENTER in the save dialog saves nothing until the menu has closed
    saveLevelDialog = 1;
    dialogLevelNumber = 50;
    menuShown = 1;
    Arm();
    Press(HGEK_ENTER);
    EXPECT_FALSE(std::filesystem::exists(folder + "/levels/level050.gnd"));
    EXPECT_EQ(SAVE_NONE, levelSaveResult);
    menuShown = 0;
    Arm();
    Press(HGEK_ENTER);
    EXPECT_TRUE(std::filesystem::exists(folder + "/levels/level050.gnd"));
    EXPECT_EQ(SAVE_DONE, levelSaveResult);
}
