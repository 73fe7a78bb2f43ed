// shell/settings.cpp - the program's own globals (first level, font, menu manager) and the one reading of
// "main.ini" into them and into the world's settings
#include "shell/shell.h"

#include "assets/assets.h"
#include "world/level.h"
#include "world/world.h"

#include <stdio.h>
#include <string.h>

int startLevelNumber = 1;
hgeFont *fnt;
hgeGUI *gui;

// what the reading replaced, kept until the log is open: the settings are read before the log file is set
static char settingNotes[2][160];
static int settingNoteCount;

// a window size the game can lay out and the platform can open, else the default with a note
static int ReadScreenSize(const char *key, int defaultSize, int smallest, int largest)
{
    int size = hge->Ini_GetInt("Screensize", key, defaultSize);
    if (size >= smallest && size <= largest)
        return size;
    if (settingNoteCount < 2)
        snprintf(settingNotes[settingNoteCount++], sizeof settingNotes[0],
                 "main.ini: Screensize %s=%d lies outside %d to %d; the window is %d pixels %s instead", key, size,
                 smallest, largest, defaultSize, strcmp(key, "Width") == 0 ? "wide" : "high");
    return defaultSize;
}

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
    settingNoteCount = 0;
    screenWidth = ReadScreenSize("Width", 1024, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH);
    screenHeight = ReadScreenSize("Height", 768, MIN_SCREEN_HEIGHT, MAX_SCREEN_HEIGHT);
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

void LogSettingNotes()
{
    for (int i = 0; i < settingNoteCount; i++)
        hge->System_Log("%s", settingNotes[i]);
}
