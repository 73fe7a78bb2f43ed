// shell/shell.h - the game program: its own settings, font and menu manager, the menus and the frame callback
#ifndef SHELL_SHELL_H
#define SHELL_SHELL_H

#include "engine/hge.h"
#include "engine/window_limits.h"

class hgeFont;
class hgeGUI;

// ---- settings.cpp ----

// [Globals] LevelNumber, 1: the level of the first "Single Player"; 1 once that game has started.
// The title screen itself always starts as the title scene (levelNumber 0). The settings the world runs
// with are world/world.h's
extern int startLevelNumber;
extern hgeFont *fnt;             // the one font of every text
extern hgeGUI *gui;              // the menu manager

// selects "main.ini" and reads the nine start-up settings into the globals; a missing file or key
// gives the default, and so does a window size outside engine/window_limits.h
void ReadSettings();
// writes to the engine's log what ReadSettings replaced (it runs before the log file is set)
void LogSettingNotes();

// ---- resources.cpp ----

// the assets, the font and the menu manager, once the engine runs; false when the font cannot serve (it
// says why on standard error and in the log), and then no menu manager
bool LoadResources();
// everything made since the engine started, in reverse order: the network game, the world (lists, player
// records, minimap sprite), the menu manager with its items, the font, then the assets. Each goes once
void FreeResources();

// ---- menu.cpp ----

// menu item ids: the title menu's, then the in-game and editor menus'
enum { MENU_SINGLE_PLAYER = 1, MENU_NETWORK_GAME = 2, MENU_EDITOR = 3, MENU_EXIT = 4 };
enum { MENU_MAINSCREEN = 1, MENU_EXIT_GAME = 2 };

// adds and enters the items of the current gameState; focuses id 1
void BuildMenu();
// removes and deletes the items of the current gameState from gui
void ClearMenu();

// ---- frame.cpp ----

extern int menuLastId;           // id of the menu item last chosen
const int LEVEL_NOTICE_SIZE = 96;
// why the last choice in the title menu started no level, shown under the menu; empty when it did
extern char levelNotice[LEVEL_NOTICE_SIZE];

// the frame callback; true only when the player chose "Exit" or "Exit Game"
bool FrameFunc();

#endif
