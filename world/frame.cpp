// world/frame.cpp - the frame callback: its steps in order, the menu actions and the key-arming counters
#include "world/world.h"

#include "engine/hgegui.h"
#include "shell/shell.h"
#include "world/restart.h"

float mx, my;
int mouseButton;
int menuLastId;

// ---- network call points; the network client fills them in ----

static void NetworkKeepAlive()
{
    // SendKeepAlive(localPlayer)
}

// handles one received packet; false when none was waiting
static bool NetworkPump()
{
    return false;
}

static void NetworkConnect()
{
    // ConnectToServer
}

void CloseNetworkGame()
{
    // the leave message and the disconnect go here while connected: SendLeave(localPlayer), then
    // DisconnectFromServer
    connected = 0;
    localPlayer = 0;   // back to the slot of single-player play and the editor, the wait for one ended
}

// ---- key arming ----

static int LimitOf(const int &counter)
{
    return &counter == &toggleRepeatCounter ? toggleRepeatLimit : keyRepeatLimit;
}

bool KeyArmed(const int &counter, KeyForm form)
{
    int limit = LimitOf(counter);
    if (form == KEY_STEP)
        return counter >= limit * 0.06f;
    return counter == limit;
}

void KeyActed(int &counter, KeyForm form)
{
    int limit = LimitOf(counter);
    switch (form)
    {
    case KEY_FULL:
    case KEY_STEP:
        counter = 0;
        break;
    case KEY_PARAMETER:
        counter = (int)(limit * 0.8f);
        break;
    case KEY_FAST:
        counter = (int)(limit * 0.95f);
        break;
    case KEY_PAINT:
        counter = limit;
        break;
    }
}

bool KeyAction(int key, int &counter, KeyForm form)
{
    if (!hge->Input_GetKeyState(key) || !KeyArmed(counter, form))
        return false;
    KeyActed(counter, form);
    return true;
}

// ---- the steps ----

static void UpdateFrameCounters()
{
    frameDelta = hge->Timer_GetDelta();
    frameDegrees++;
    if (frameDegrees > 359)
    {
        frameDegrees = 0;
        if (connected)
            NetworkKeepAlive();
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
    RequestLevel(0);
    ClearMenu();
    menuShown = 1;
    if (gameState == 2)
        editorLayer = 0;
    gameState = 0;
    BuildMenu();
}

// carries out the chosen item once its leave animation ended; true ends the program
static bool CarryOutMenuChoice()
{
    if (gameState == 0)
    {
        switch (menuLastId)
        {
        case 1:   // "Single Player"
            if (levelNumber == 0)
            {
                RequestLevel(startLevelNumber);
                startLevelNumber = 1;   // only the first single-player game takes the setting
            }
            ClearMenu();
            menuShown = 0;
            gameState = 1;
            return false;
        case 2:   // "Network Game"
            if (levelNumber == 0)
            {
                RequestLevel(100);
                localPlayer = NO_SLOT;
                NetworkConnect();
            }
            ClearMenu();
            menuShown = 0;
            gameState = 1;
            return false;
        case 3:   // "Editor": opens on the level that is loaded
            ClearMenu();
            menuShown = 0;
            editorLayer = 1;
            gameState = 2;
            return false;
        case 4:   // "Exit"
            return true;
        }
        return false;
    }
    if (gameState == 1 || gameState == 2)
    {
        if (menuLastId == 1)   // "Mainscreen"
            ReturnToTitle();
        else if (menuLastId == 2)   // "Exit Game"
            return true;
    }
    return false;
}

// ESC, the GUI and the menu actions; true ends the program
static bool UpdateMenu()
{
    bool plainTitle = levelNumber == 0 && editorLayer == 0 && gameState == 0;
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

// the mouse, then every received packet; false while the server has given no slot yet
static bool DrainPackets()
{
    hge->Input_GetMousePos(&mx, &my);
    while (NetworkPump())
    {
    }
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

    // F1 in debug mode switches a running game between play and the ground tool
    if (debugMode != 0 && gameState != 2 && KeyAction(HGEK_F1, keyRepeatCounter, KEY_FULL))
        editorLayer = editorLayer != 0 ? 0 : 1;
}

bool AdvanceRepeatCounters()
{
    if (toggleRepeatCounter < toggleRepeatLimit)
        toggleRepeatCounter++;
    if (keyRepeatCounter < keyRepeatLimit)
        keyRepeatCounter++;
    return false;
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
    // steps 7 to 23 (editor, local tank, simulation, state report) join here in their order
    return AdvanceRepeatCounters();
}
