// tests/shell/test_entry_settings.cpp - the start-up settings from "main.ini": defaults, partial files, limits
#include "assets/assets.h"
#include "shell/shell.h"
#include "world/world.h"

#include "engine/hge_headless.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace
{

struct Settings
{
    int width, height, level, decals, god, debug;
    std::string name;
    int serverPort, clientPort;
};

const Settings defaults = { 1024, 768, 1, 5000, 0, 0, "UNNAMED CLIENT", 80, 60001 };

// reads the settings from a data folder holding iniText as "main.ini" (none when iniText is null);
// log gets what the program then writes of them to its log
Settings ReadFrom(const char *iniText, std::string *log = 0)
{
    char root[] = "/tmp/quob_settings_XXXXXX";
    EXPECT_NE(nullptr, mkdtemp(root));
    std::string ini = std::string(root) + "/main.ini";
    if (iniText)
    {
        FILE *f = fopen(ini.c_str(), "w");
        EXPECT_NE(nullptr, f);
        fputs(iniText, f);
        fclose(f);
    }
    HGEHeadless *engine = hgeCreateHeadless();
    EXPECT_NE(nullptr, engine);
    hge = engine;
    engine->SetDataRoot(root);
    // values that no case expects, so a setting left unread shows
    screenWidth = screenHeight = startLevelNumber = maxDecals = godMode = debugMode = -7;
    serverPort = clientPort = -7;
    strcpy(playerName, "stale");
    ReadSettings();
    Settings got = { screenWidth, screenHeight, startLevelNumber, maxDecals, godMode, debugMode, playerName,
                     serverPort, clientPort };
    engine->System_SetState(HGE_LOGFILE, "quob.log");
    LogSettingNotes();
    std::string logPath = std::string(root) + "/quob.log";
    if (log)
    {
        log->clear();
        if (FILE *f = fopen(logPath.c_str(), "r"))
        {
            for (int c; (c = fgetc(f)) != EOF;)
                *log += (char)c;
            fclose(f);
        }
    }
    engine->System_SetState(HGE_LOGFILE, "");
    unlink(logPath.c_str());
    engine->SetDataRoot(0);
    engine->Release();
    hge = 0;
    unlink(ini.c_str());
    rmdir(root);
    return got;
}

void ExpectSettings(const Settings &want, const Settings &got, const char *what)
{
    EXPECT_EQ(want.width, got.width) << what;
    EXPECT_EQ(want.height, got.height) << what;
    EXPECT_EQ(want.level, got.level) << what;
    EXPECT_EQ(want.decals, got.decals) << what;
    EXPECT_EQ(want.god, got.god) << what;
    EXPECT_EQ(want.debug, got.debug) << what;
    EXPECT_EQ(want.name, got.name) << what;
    EXPECT_EQ(want.serverPort, got.serverPort) << what;
    EXPECT_EQ(want.clientPort, got.clientPort) << what;
}

} // namespace

TEST(Settings, DefaultsWithoutMainIni)
{
    ExpectSettings(defaults, ReadFrom(0), "no main.ini");
}

TEST(Settings, PartialFileChangesOnlyWhatItSets)
{
    Settings want = defaults;
    want.serverPort = 60000;
    ExpectSettings(want, ReadFrom("[Network]\nServerPort=60000\n"), "server port only");

    want = defaults;
    want.width = 800;
    want.height = 600;
    want.level = 12;
    want.debug = 1;
    ExpectSettings(want, ReadFrom("[Screensize]\nWidth=800\nHeight=600\n[Globals]\nLevelNumber=12\nDebugMode=1\n"),
                   "screen and globals");
}

TEST(Settings, NameIsCutTo39Characters)
{
    std::string name(50, 'N');
    Settings want = defaults;
    want.name = name.substr(0, 39);
    ExpectSettings(want, ReadFrom(("[Network]\nName=" + name + "\n").c_str()), "long name");
}

TEST(Settings, LevelNumberOutsideTheLevelFilesStartsLevelOne)
{
    for (const char *value : { "0", "-3", "1000" })
    {
        Settings got = ReadFrom((std::string("[Globals]\nLevelNumber=") + value + "\n").c_str());
        EXPECT_EQ(1, got.level) << value;
    }
    EXPECT_EQ(999, ReadFrom("[Globals]\nLevelNumber=999\n").level);
}

TEST(Settings, ScreenSizesTheGameCannotUseTakeTheDefaults)
{
    struct Case { const char *ini; int width, height; const char *log; } cases[] = {
        { "Width=0", 1024, 768, "main.ini: Screensize Width=0 lies outside 800 to 7680; the window is 1024 pixels wide "
                                "instead\n" },
        { "Width=-640\nHeight=-480", 1024, 768,
          "main.ini: Screensize Width=-640 lies outside 800 to 7680; the window is 1024 pixels wide instead\n"
          "main.ini: Screensize Height=-480 lies outside 600 to 4320; the window is 768 pixels high instead\n" },
        { "Width=100000", 1024, 768, "main.ini: Screensize Width=100000 lies outside 800 to 7680" },
        { "Width=799\nHeight=599", 1024, 768, "main.ini: Screensize Width=799 lies outside" },
        { "Height=4321", 1024, 768, "main.ini: Screensize Height=4321 lies outside 600 to 4320; the window is 768 "
                                    "pixels high instead\n" },
        { "Width=800\nHeight=600", 800, 600, "" },
        { "Width=7680\nHeight=4320", 7680, 4320, "" },
        { "Width=1280", 1280, 768, "" },
        { "Width=abc", 1024, 768, "" },   // not a number: as good as absent, the default without a word
    };
    for (const Case &c : cases)
    {
        std::string log;
        Settings got = ReadFrom((std::string("[Screensize]\n") + c.ini + "\n").c_str(), &log);
        EXPECT_EQ(c.width, got.width) << c.ini;
        EXPECT_EQ(c.height, got.height) << c.ini;
        if (!*c.log)
            EXPECT_EQ("", log) << c.ini;
        else
            EXPECT_EQ(0u, log.find(c.log)) << c.ini << ": " << log;
    }
}
