// shell/shell.h - the game program's settings, its engine, font and menu GUI, and the menu functions
#ifndef SHELL_SHELL_H
#define SHELL_SHELL_H

#include "engine/hge.h"

class hgeFont;
class hgeGUI;

// settings from "main.ini", read once at start-up
extern int screenWidth;          // [Screensize] Width, 1024
extern int screenHeight;         // [Screensize] Height, 768
// [Globals] LevelNumber, 1: the level of the first "Single Player"; 1 once that game has started.
// The title screen itself always starts as the title scene (levelNumber 0)
extern int startLevelNumber;
extern int maxDecals;            // [Globals] MaxDecals, 5000
extern int godMode;              // [Globals] GodMode, 0
extern int debugMode;            // [Globals] DebugMode, 0
extern char playerName[40];      // [Network] Name, "UNNAMED CLIENT", at most 39 characters
extern int serverPort;           // [Network] ServerPort, 80
extern int clientPort;           // [Network] ClientPort, 60001

extern HGE *hge;                 // the engine interface
extern hgeFont *fnt;             // the one font of every text
extern hgeGUI *gui;              // the menu manager

// selects "main.ini" and reads the nine start-up settings into the globals; a missing file or key
// gives the default
void ReadSettings();

// adds and enters the items of the current gameState; focuses id 1
void BuildMenu();
// removes and deletes the items of the current gameState from gui
void ClearMenu();

#endif
