// shell/frame.cpp - the frame callback: the menu and its actions, the wait for a slot, and the world's steps
// in their order
#include "shell/shell.h"

#include "assets/assets.h"
#include "engine/hgegui.h"
#include "world/editor.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/network.h"
#include "world/tanks.h"
#include "world/world.h"

#include <stdio.h>

int menuLastId;
char levelNotice[LEVEL_NOTICE_SIZE];

// ---- the steps ----

static void UpdateFrameCounters()
{
    frameDelta = hge->Timer_GetDelta();
    frameDegrees++;
    if (frameDegrees > 359)
    {
        frameDegrees = 0;
        if (connected)
            SendKeepAlive(localPlayer);
    }
}

static void RequestLevel(int level)
{
    levelNumber = level;
    levelExitArmed = 0;
    restartPending = 1;
}

// "Mainscreen": the title scene and the title menu; the editor's menu also drops the editor tool
static void ReturnToTitle()
{
    if (connected || localPlayer == NO_SLOT)
        CloseNetworkGame();
    CloseLevelDialogs();
    RequestLevel(0);
    ClearMenu();
    menuShown = 1;
    if (gameState == GAME_EDITOR)
        editorLayer = 0;
    gameState = GAME_TITLE;
    BuildMenu();
}

// a level with none of its six files would start as a black void: the title menu comes back instead,
// with the reason under it and a line in quob.log for each file; true when the level can start
static bool LevelCanStart(int level)
{
    if (LevelExists(level))
        return true;
    LogLevelNotStarted(level);
    snprintf(levelNotice, sizeof levelNotice, "Level %d has no files in levels/: see quob.log", level);
    ClearMenu();
    BuildMenu();
    return false;
}

// carries out the chosen item once its leave animation ended; true ends the program
static bool CarryOutMenuChoice()
{
    if (gameState == GAME_TITLE)
    {
        // the notices of the last network game or level stay until the next choice
        networkNotice[0] = 0;
        levelNotice[0] = 0;
        switch (menuLastId)
        {
        case MENU_SINGLE_PLAYER:
            if (levelNumber == 0)
            {
                if (!LevelCanStart(startLevelNumber))
                    return false;
                RequestLevel(startLevelNumber);
                startLevelNumber = 1;   // only the first single-player game takes the setting
            }
            ClearMenu();
            menuShown = 0;
            gameState = GAME_PLAYING;
            return false;
        case MENU_NETWORK_GAME:
            if (levelNumber == 0)
            {
                if (!LevelCanStart(NETWORK_LEVEL))
                    return false;
                RequestLevel(NETWORK_LEVEL);
                localPlayer = NO_SLOT;
                ConnectToServer();
            }
            ClearMenu();
            menuShown = 0;
            gameState = GAME_PLAYING;
            return false;
        case MENU_EDITOR:   // opens on the level that is loaded
            ClearMenu();
            menuShown = 0;
            editorLayer = 1;
            gameState = GAME_EDITOR;
            return false;
        case MENU_EXIT:
            return true;
        }
        return false;
    }
    if (gameState == GAME_PLAYING || gameState == GAME_EDITOR)
    {
        if (menuLastId == MENU_MAINSCREEN)
            ReturnToTitle();
        else if (menuLastId == MENU_EXIT_GAME)
        {
            CloseLevelDialogs();
            return true;
        }
    }
    return false;
}

// ESC, the GUI and the menu actions; true ends the program
static bool UpdateMenu()
{
    bool plainTitle = levelNumber == 0 && editorLayer == 0 && gameState == GAME_TITLE;
    if (gotoLevelDialog == 0 && !plainTitle && KeyAction(HGEK_ESCAPE, toggleRepeatCounter, KEY_FULL))
    {
        if (menuShown)
        {
            menuShown = 0;
            gui->Leave();
            ClearMenu();
        }
        else
        {
            menuShown = 1;
            BuildMenu();
        }
    }

    int result = gui->Update(frameDelta);
    if (result == -1)
    {
        if (menuShown)
            return CarryOutMenuChoice();
    }
    else if (result != 0)
    {
        menuLastId = result;
        gui->Leave();   // the action follows when the leave animation has ended
    }
    return false;
}

// the mouse, then every received packet; false while the server has given no slot yet. A network game
// that ended by itself (no server, no slot, the connection gone) goes back to the title menu with its notice
static bool DrainPackets()
{
    hge->Input_GetMousePos(&mx, &my);
    while (PumpNetwork())
    {
    }
    if (NetworkGameEnded())
        ReturnToTitle();
    return localPlayer != NO_SLOT;
}

static void ReadMouseButtons()
{
    if (hge->Input_GetKeyState(HGEK_LBUTTON))
        mouseButton = 1;
    else if (hge->Input_GetKeyState(HGEK_RBUTTON))
        mouseButton = 2;
    else
        mouseButton = 0;

    // F1 in debug mode switches a running game between play and the ground tool; the dialogs of the one
    // it leaves close
    if (debugMode != 0 && gameState != GAME_EDITOR && KeyAction(HGEK_F1, keyRepeatCounter, KEY_FULL))
    {
        editorLayer = editorLayer != 0 ? 0 : 1;
        CloseLevelDialogs();
    }
}

bool FrameFunc()
{
    UpdateFrameCounters();
    if (UpdateMenu())
        return true;
    // while waiting for a slot nothing reads the local record; the pending restart waits too
    if (!DrainPackets())
        return AdvanceRepeatCounters();
    RestartLevel();
    ReadMouseButtons();
    // during the countdown, and in the title scene without an editor tool, the world stands still
    if (countdownActive || (levelNumber == 0 && editorLayer == 0))
        return AdvanceRepeatCounters();
    // the editor's mouse and its debug and dialog keys wait for the key counter, judged once for both
    if (KeyArmed(keyRepeatCounter, KEY_FULL))
    {
        EditorPlace();
        LevelDialogs();
    }
    SlideInterfaceBar();
    if (editorLayer != 0)
        EditorKeys();
    else
        ControlLocalPlayer();
    UpdateFireSound();
    UpdateWorld();
    ReportPlayerState();
    // the exit of the campaign's last level leads back to the title scene and its menu, as "Mainscreen" does
    if (returnToTitlePending)
    {
        returnToTitlePending = 0;
        ReturnToTitle();
    }
    return AdvanceRepeatCounters();
}
