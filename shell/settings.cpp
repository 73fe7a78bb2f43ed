// shell/settings.cpp - the program's own globals (first level, font, menu manager) and the one reading of
// "main.ini" into them and into the world's settings
#include "shell/shell.h"

#include "assets/assets.h"
#include "world/level.h"
#include "world/world.h"

#include <string.h>

int startLevelNumber = 1;
hgeFont *fnt;
hgeGUI *gui;

// copies at most NAME_LENGTH - 1 characters and always ends the copy with a NUL
static void CopySetting(char (&dst)[NAME_LENGTH], const char *src)
{
    if (!src)
        src = "";
    size_t n = strlen(src);
    if (n > sizeof dst - 1)
        n = sizeof dst - 1;
    memcpy(dst, src, n);
    dst[n] = 0;
}

void ReadSettings()
{
    hge->System_SetState(HGE_INIFILE, "main.ini");
    screenWidth = hge->Ini_GetInt("Screensize", "Width", 1024);
    screenHeight = hge->Ini_GetInt("Screensize", "Height", 768);
    startLevelNumber = hge->Ini_GetInt("Globals", "LevelNumber", 1);
    // a level outside the file names' three digits could never load: the first game takes level 1
    if (startLevelNumber < 1 || startLevelNumber > MAX_LEVEL_NUMBER)
        startLevelNumber = 1;
    maxDecals = hge->Ini_GetInt("Globals", "MaxDecals", 5000);
    godMode = hge->Ini_GetInt("Globals", "GodMode", 0);
    debugMode = hge->Ini_GetInt("Globals", "DebugMode", 0);
    CopySetting(playerName, hge->Ini_GetString("Network", "Name", "UNNAMED CLIENT"));
    serverPort = hge->Ini_GetInt("Network", "ServerPort", 80);
    clientPort = hge->Ini_GetInt("Network", "ClientPort", 60001);
}
